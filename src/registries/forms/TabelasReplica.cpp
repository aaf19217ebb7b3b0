/*
 * Fills the layout of a price-table replication and runs its three copy buttons. Each handler
 * checks that the source list has a row and that a TISS table is chosen, works out a copy kind and
 * two patterns, and passes them to copia(), which runs the stored routine and then reads the
 * destination list again. The two copies that can cover many procedures ask for confirmation
 * first; the copy of one selected procedure does not.
 */
#include "TabelasReplica.h"

#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosGravacao.h"
#include "ProcedimentosTela.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

using ProcedimentosTela::named;

TTabelasCopia::Config TTabelasReplica::configuracaoReplica(Dataset *operadorasOrigem, Dataset *listaOrigem,
                                                           Dataset *operadorasDestino, Dataset *listaDestino)
{
    Config c;
    c.textoLocalizar = QStringLiteral("Localizar por Descr/Código");
    c.textoFiltrarClassificacao = QStringLiteral("FiltrarClassificação");
    c.textoFiltrarSubclassificacao = QStringLiteral("Filtrar Subclassificação");
    c.textoOrigem = QStringLiteral("Selecione a tabela de qual operadora será feita a cópia");
    c.textoCopiarSelecionado = QStringLiteral("Copiar Selecionado >>");
    c.textoCopiarTabela = QStringLiteral("Copiar toda a tabela");
    c.perguntaRemoverTudo = QStringLiteral("Deseja remover todos os procedimento listados?");
    c.letraSubclassificacao = QStringLiteral("F");
    c.escolhaOrigem = operadorasOrigem;
    c.chaveOrigem = QStringLiteral("Op_ID");
    c.textoEscolhaOrigem = QStringLiteral("Op_Fantasia");
    c.listaOrigem = listaOrigem;
    // Money columns share one format and are right-aligned; built here so the three price columns
    // below cannot drift apart.
    auto moeda = [](const char *field, const QString &caption) {
        GridColumn col(QString::fromLatin1(field), caption);
        col.displayFormat = ProcedimentosTela::FormatoMoeda;
        col.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return col;
    };
    c.colunasOrigem = {{"Pro_Codigo", "Código"},
                       {"Pro_Nome", QStringLiteral("Descrição")},
                       {"Pro_Aux", "Aux"},
                       {"Pro_PorteAnest", "Porte Anest"},
                       {"Pro_PorteSala", "Porte Sala"},
                       moeda("Pro_VrFilme", QStringLiteral("Valor Filme")),
                       moeda("Pro_VrMedico", QStringLiteral("Valor Médico")),
                       moeda("Pro_VrTotal", QStringLiteral("Valor Total"))};
    c.operadoras = operadorasDestino;
    c.listaDestino = listaDestino;
    // Both lists show the same columns, so a field added above must exist in the source and the
    // destination dataset.
    c.colunasDestino = c.colunasOrigem;
    return c;
}

TTabelasReplica::TTabelasReplica(const Config &config, QWidget *parent) : TTabelasCopia(config, parent)
{
    ckbCopiarComValor = named(new QCheckBox(QStringLiteral("Copiar com Valor"), this), "ckbCopiarComValor");
    ckbCopiarComValor->setToolTip(QStringLiteral("Copia também o valor do médico, uco, filme e total"));
    // Between "Remover Tudo" and "Copiar toda a tabela".
    botoes->insertWidget(botoes->indexOf(btnCopiarTabela), ckbCopiarComValor);

    // The base constructor has already created the buttons and their row; what a click does is
    // decided here.
    Forms::connectHandler(btnCopiarSelecionado, &QPushButton::clicked, this, &TTabelasReplica::copiarSelecionado);
    Forms::connectHandler(btnCopiarPesquisados, &QPushButton::clicked, this, &TTabelasReplica::copiarPesquisados);
    Forms::connectHandler(btnCopiarTabela, &QPushButton::clicked, this, &TTabelasReplica::copiarTabela);
}

// Adds two independent choices into one number: whole table without values 0, with values 1; by
// patterns without values 2, with values 3.
int TTabelasReplica::subParametros(bool todaTabela, bool comValor)
{
    return (todaTabela ? 0 : 2) + (comValor ? 1 : 0);
}

// Shows the warning itself, so a caller only has to return on false.
bool TTabelasReplica::haProcedimentos()
{
    if (origemTemLinha())
        return true;
    ProcedimentosTela::aviso(QStringLiteral("Não há procedimentos a serem copiados"));
    return false;
}

void TTabelasReplica::copiarSelecionado()
{
    // With no current row this returns without a message, unlike the other two copies, which go
    // through haProcedimentos().
    if (!origemTemLinha() || !tabelaTissInformada())
        return;
    // The current procedure's code, matched as it is (the routine reads a LIKE pattern).
    const QString codigo = Dataset::escapeLike(listaOrigem()->value(QStringLiteral("Pro_Codigo")).toString());
    copia(subParametros(false, ckbCopiarComValor->isChecked()), codigo, QStringLiteral(""));
}

void TTabelasReplica::copiarPesquisados()
{
    if (!haProcedimentos() || !tabelaTissInformada())
        return;
    // Asked only after the checks, so the user is not made to confirm a copy that cannot start.
    if (!ProcedimentosTela::pergunta(ProcedimentosTela::AvisoDemorado, Dialogs::Yes))
        return;
    const auto [codigo, nome] = padroesDaPesquisa();
    copia(subParametros(false, ckbCopiarComValor->isChecked()), codigo, nome);
}

void TTabelasReplica::copiarTabela()
{
    // Must run before haProcedimentos(): an override may search again and so change whether the
    // list has a row.
    antesDeCopiarTabela();
    if (!haProcedimentos() || !tabelaTissInformada())
        return;
    if (!ProcedimentosTela::pergunta(ProcedimentosTela::AvisoDemorado, Dialogs::Yes))
        return;
    copia(subParametros(true, ckbCopiarComValor->isChecked()), QStringLiteral(""), QStringLiteral(""));
}

void TTabelasReplica::copia(int subParametros, const QString &codigo, const QString &nome)
{
    // The braces fill the parameters by position: source operator first, destination second.
    // Swapping them would turn the copy round. If the routine throws, the destination list is not
    // read again.
    ProcedimentosGravacao::copiaTabela(
        *DmClinica->UniConnectionCliente, ProcedimentosGravacao::Origem::Operadora,
        {origemEscolhida(), operadoraEscolhida(), tabelaTissEscolhida(), subParametros, codigo, nome});
    releDestino();
}
