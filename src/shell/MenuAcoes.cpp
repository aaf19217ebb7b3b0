/*
 * Holds the menu as one flat list of items and answers questions about it. build() writes the
 * entries, through menu, modal and tab or as plain Items, and items() keeps the result; the tree
 * exists only in the parent names, which find() resolves back to entries. From an Item, tabCaption
 * and panelName work out the texts of a tab, and captionPath climbs the parents. Names serve as
 * keys because captions repeat: "Agenda", "Financeiro" and "Repasse" each occur more than once.
 */
#include "MenuAcoes.h"

#include <QStringList>

namespace MenuAcoes {

namespace {

using O = Opens;

Item menu(const char *name, const char *parent, const char *caption)
{
    return Item{name, parent, caption, O::Submenu};
}

Item modal(const char *name, const char *parent, const char *caption)
{
    return Item{name, parent, caption, O::Modal};
}

// The optional arguments are positional: to get 8 blanks after its caption, "Agenda2" must also
// spell out -1 for the image and 0 for the blanks before.
Item tab(const char *name, const char *parent, const char *caption, const char *tabName, const char *tabText,
         int image = -1, int blanksBefore = 0, int blanksAfter = 7, const char *panelName = nullptr)
{
    return Item{name, parent, caption, O::Tab, tabName, tabText, image, blanksBefore, blanksAfter, panelName};
}

QList<Item> build()
{
    QList<Item> t;
    // One item a line, in menu order.
    // clang-format off
    t << menu("AgendadeConsulta1", "", "Agenda")
      << tab("Agenda1", "AgendadeConsulta1", "Agenda", "TAgenda", "Agenda", 1, 2, 8)
      << modal("GerarAgenda1", "AgendadeConsulta1", "Gerar");

    t << menu("Pacientes1", "", "Pacientes")
      << modal("Pronturios1", "Pacientes1", "Cadastrar Paciente")
      << modal("Prontuario1", "Pacientes1", "Prontuário")
      << modal("Anamnese1", "Pacientes1", "Anamnese/Exame/Escala de Morse");

    t << menu("Modelos1", "", "Modelos")
      << modal("CadastrarModelos1", "Modelos1", "Cadastrar Modelos")
      << modal("GuiadeSolicitaodeExames1", "Modelos1", "Guia de Solicitação de Exames")
      << modal("CadastrodeExamesparaGuiaSPSADT1", "Modelos1", "Cadastro de Exames para Guia SP/SADT")
      << modal("ContratoseInformativos1", "Modelos1", "Contratos e Informativos");

    // The entries of "abelas1" stand among those of "Cadastros1". The parent name, not the place
    // in the list, says which menu an item belongs to, so "Clnica1" after them is back in the
    // outer one.
    t << menu("Cadastros1", "", "Cadastros")
      << tab("Agenda2", "Cadastros1", "Agenda", "TAgendaTel", "Agenda Telefônica", -1, 0, 8)
      << tab("Funcionrio1", "Cadastros1", "Funcionário", "TFuncionario", "Funcionário", 9)
      << tab("Mdico1", "Cadastros1", "Médico", "TMedico", "Médico", 8)
      << tab("GruposdeAtendimento1", "Cadastros1", "Grupos de Atendimento", "TGrupoAtend", "Grupo de Atendimento")
      << tab(OperadorasConvenios, "Cadastros1", "Operadoras/Convênios", "TOperadora", "Convênio", 10)
      << tab("Fornecedorr1", "Cadastros1", "Fornecedor", "TFornecedor", "Fornecedor")
      << tab("Cooperativas1", "Cadastros1", "Cooperativas", "TCooperativa", "Cooperativa")
      << tab("FeriadoseRecessos1", "Cadastros1", "Feriados e Recessos", "TFeriadoRecesso", "Feriados/Recessos")
      << tab("Filiais1", "Cadastros1", "Filiais", "TFilial", "Filial")
      << tab("MensagensWhatsApp1", "Cadastros1", "Mensagens WhatsApp", "TWhatsapp", "WhatsApp")
      << menu("abelas1", "Cadastros1", "Tabelas")
      << modal("abelasOperadoras1", "abelas1", "Tabelas Operadoras")
      << modal("ReplicaodeTabelas1", "abelas1", "Replicação de Tabelas")
      << modal("ReplicarTabelaMatrizparaFilial1", "abelas1", "Replicar Tabela Matriz para Filial")
      << modal("ValorizaodeTabelas1", "abelas1", "Valorização de Tabelas")
      << modal("axasGasesAluguis1", "abelas1", "Taxas/Gases/Aluguéis")
      << Item{"MateriaiseMedicamentos1", "abelas1", "Materiais e Medicamentos", O::Nothing}
      << Item{"Pacotes1", "abelas1", "Pacotes", O::Nothing}
      << tab("Clnica1", "Cadastros1", "Clínica/Consultório", "TClinica", "Clínica")
      << tab("Configuraes1", "Cadastros1", "Configurações", "TConfiguracao", "Configuração");

    // "Pendentes1" and "Guias2" both show the tab text "Faturar" and are told apart by their tab
    // names, TFatura and TFatGuiaNova. The last tab gives its panel name outright, because
    // panelName would otherwise make PRepassev2 of TRepassev2.
    t << menu("Faturamento1", "", "Faturamento")
      << menu("FaturarGuias1", "Faturamento1", "Faturar Guias")
      << menu("Guias1", "FaturarGuias1", "Guias")
      << tab("Pendentes1", "Guias1", "Pendentes", "TFatura", "Faturar")
      << tab("Recurso1", "Guias1", "Recurso", "TRecurso", "Recurso")
      << tab("Lotes1", "FaturarGuias1", "Lotes", "TLote", "Lote")
      << tab("Relatrio1", "FaturarGuias1", "Relatório", "TRelatFatura", "Relatório Faturamento")
      << tab("InformarRecebimentoGlosa1", "FaturarGuias1", "Informar Recebimento/Glosa", "TRecebeGlosa",
             "Recebimento/Glosa")
      << menu("FaturarGuiasNovo1", "Faturamento1", "Faturar Guias Novo")
      << tab("Guias2", "FaturarGuiasNovo1", "Guias", "TFatGuiaNova", "Faturar")
      << menu("Repasse1", "Faturamento1", "Repasse")
      << tab("RepasseNovo1", "Repasse1", "Repasse Novo", "TRepasseN", "Repasse Novo")
      << tab("RepasseAntigo1", "Repasse1", "Repasse Antigo", "TRepAntigo", "Repasse")
      << tab("Repasseerelatriosdepagamento1", "Repasse1", "Repasse e relatórios de pagamento", "TRepassev2",
             "Repasse e relatório de pagamentos", -1, 0, 7, "PRepasseNv2");

    t << menu("Financeiro1", "", "Financeiro")
      << tab("Pagamentos1", "Financeiro1", "Pagamentos", "TPagamento", "Pagamento")
      << tab("Recebimentos1", "Financeiro1", "Recebimentos", "TRecebimento", "Recebimento")
      << tab("FluxodeCaixa1", "Financeiro1", "Fluxo de Caixa", "TFluxoCaixa", "Fluxo de Caixa");

    t << menu("Relatorios1", "", "Relatorios")
      << modal("Faturamento2", "Relatorios1", "Faturamento")
      << menu("Financeiro2", "Relatorios1", "Financeiro")
      << tab("Repasse2", "Financeiro2", "Repasse", "TRelRepasseV1", "Relatório de repasse médico")
      << modal("Implantes1", "Relatorios1", "Implantes")
      << Item{"Atendimentos1", "Relatorios1", "Acessar relatórios", O::Window};

    t << menu("DadosPessoais1", "", "Dados Pessoais")
      << modal("Alterar1", "DadosPessoais1", "Alterar")
      << tab("RelatriosdaEmpresa1", "DadosPessoais1", "Relatórios da Empresa", "TRelEmpresaV1",
             "Relatórios gerais da empresa");

    // The messages icon of the home page opens its form as the menu items do.
    t << Item{MensagensIcone, nullptr, "Mensagens", O::Modal};
    // clang-format on
    return t;
}

} // namespace

const QList<Item> &items()
{
    // Built on the first call and constant afterwards, so the pointers find() returns stay valid
    // until the program exits. The language guarantees a single build even when several threads
    // make the first call.
    static const QList<Item> table = build();
    return table;
}

// Walks the list from the start and gives the first exact match, case included, so a duplicated
// name would hide the later entry. The entry still belongs to the table; the caller must not free
// it.
const Item *find(const QString &name)
{
    for (const Item &item : items())
        if (name == QLatin1String(item.name))
            return &item;
    return nullptr;
}

QString tabCaption(const Item &item)
{
    if (!item.tabText)
        return {};
    // For "Agenda1" this gives 2 blanks, the 6 letters and 8 blanks, 16 characters in all; a count
    // of 0 adds nothing.
    return QString(item.blanksBefore, u' ') + QString::fromUtf8(item.tabText) + QString(item.blanksAfter, u' ');
}

QString panelName(const Item &item)
{
    if (item.panelName)
        return QString::fromUtf8(item.panelName);
    if (!item.tabName)
        return {};
    // Drops the first character, whatever it is, and puts P in its place: TAgenda becomes PAgenda.
    return u'P' + QString::fromUtf8(item.tabName).mid(1);
}

QString captionPath(const Item &item)
{
    QStringList parts{QString::fromUtf8(item.caption)};
    // The null test must come before the dereference, since the messages icon has a null parent;
    // an empty parent ends the climb at a top menu. For "Pendentes1" the steps prepend Guias,
    // Faturar Guias and Faturamento, giving "Faturamento > Faturar Guias > Guias > Pendentes".
    // Parents must not form a circle, or the loop would not end.
    for (const Item *p = item.parent && *item.parent ? find(QString::fromUtf8(item.parent)) : nullptr; p;
         p = p->parent && *p->parent ? find(QString::fromUtf8(p->parent)) : nullptr)
        parts.prepend(QString::fromUtf8(p->caption));
    return parts.join(QStringLiteral(" > "));
}

} // namespace MenuAcoes
