#include "frmRelatoriosGeraisEmpresa.h"

#include "AppError.h"
#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "ExportacaoEscrita.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QComboBox>
#include <cstdlib>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace frmRelatoriosGeraisEmpresa;

namespace {

const QStringList kRelatorios = {
    QStringLiteral("00 - Pacientes"),
    QStringLiteral("01 - Médicos"),
    QStringLiteral("02 - Convênios"),
    QStringLiteral("03 - Fornecedores"),
    QStringLiteral("04 - Agenda (Necessário selecionar o médico e o intervalo de data)"),
    QStringLiteral("05 - Prontuário "),
    QStringLiteral("06 - Procedimentos (Necessário escolher o convênio)"),
};
// The kind letter the writers take, by index of rgRelatDiversos.
const QStringList kLetras = {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("F"),
                             QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("O")};
const QStringList kTiposArquivo = {
    QStringLiteral("00 - TXT separado por tabulação"),
    QStringLiteral("01 - TXT separado por ';'"),
    QStringLiteral("02 - EXCEL"),
};

const QString kTituloSalvar = QStringLiteral("Escolha onde salvar o arquivo");
const QString kFiltroTxt = QStringLiteral("Arquivos de Texto|*.txt");
const QString kFiltroCsv = QStringLiteral("Arquivos Excel (CSV)|*.csv");
const QString kIndisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");
const QString kDatasInvalidas =
    QStringLiteral("Alguns campos possuem dados inválidos, a diferença entre as datas não pode ultrapassar 1 ano");

// The server's "table doesn't exist".
constexpr int kTabelaInexistente = 1146;

// The select list of an export: every column named with an alias, so that the header reads
// exactly so whatever the server's spelling.
QString colunas(const QString &tabela, const char *nomes)
{
    QStringList partes;
    for (const QString &n : QString::fromLatin1(nomes).split(QStringLiteral(", ")))
        partes << (tabela.isEmpty() ? n : tabela + u'.' + n) + QStringLiteral(" AS `") + n + u'`';
    return partes.join(QStringLiteral(", "));
}

// The columns of each export, in the order of its header line.
const char kColunasPacientes[] =
    "Pac_Codigo, Pac_Data, Pac_DataAlteracao, Pac_Nome, Pac_Status, Pac_Fone1, Pac_Fone2, Pac_Email, Pac_Endereco, "
    "Pac_Num, Pac_Comp, Pac_Bairro, Pac_Cidade, Pac_Estado, Pac_CEP, Pac_CPF, pac_estrangeiro, Pac_RG, Pac_Pai, "
    "Pac_Mae, Pac_Sexo, Pac_Nascimento, Op_CodOP, Pac_Matricula, Pac_Plano, Pac_Validade, Pac_Via, Op_CodOP2, "
    "Pac_Matricula2, Pac_Plano2, Pac_Validade2, Pac_Via2, Pac_SUS, PacIDRef, pac_nacionalidade, pac_estadocivil, "
    "pac_profissao, pac_Observacao, FunNomeIncluiu, FunNomeAlterou";
const char kColunasMedicos[] =
    "Med_ID, Med_Data, Med_DataAlteracao, Med_DataExclusao, Med_EnviaEmail, Med_Nome, Med_Fone1, Med_Fone2, "
    "Med_Mail, Med_Status, Med_RG, Med_CPF, Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_CRM, Med_Conselho, Med_Adm, "
    "Cbo_Codigo, Cbo_Codigo2";
// The site user names and passwords included, as stored.
const char kColunasConvenios[] =
    "Op_ID, Op_Data, Op_DataAlteracao, Op_SomenteGuiaSADT, Op_Nome, Op_Fantasia, Op_Fone1, Op_Fone2, Op_CNPJ, "
    "Op_Status, Op_RegANS, Op_Particular, Op_CodOP, Op_EMail, Op_Site, Con_SiteFaturamento, Op_EmailFaturamento, "
    "Con_Usuario, Con_Senha, Con_SiteAtendimento, Op_EmailAtendimento, Con_UsuarioAtendimento, "
    "Con_SenhaAtendimento, Op_versaoTiss, Op_Observacao, OpTempoRetorno, Op_Cirurgiao, Op_1Auxlilio, "
    "Op_2Auxlilio, Op_3Auxlilio, Op_4Auxlilio, Op_Instrumentador, Op_Anestesista, Op_UCO, Op_Padrao, Op_Zip, "
    "Op_DiasRecebimento, Op_DescreveEntrega";
const char kColunasFornecedores[] =
    "For_Codigo, ForPagNome, For_status, For_Data, For_Fone1, For_Fone2, For_Mail, For_Endereco, For_Num, "
    "For_Comp, For_Bairro, For_Cidade, For_Estado, For_CEP, For_Tipo, For_CNPJCPF, For_Observacao";
// The appointment's own columns; the patient's and operator's names and the computed ones follow.
const char kColunasAgendaConsulta[] = "Con_Codigo, Con_Data, Med_ID, Con_Hora, Con_Status, Pac_Codigo, Con_Tipo, "
                                      "Op_ID, Con_PriVez, Con_Observ, Con_Encaixe, Con_Origem";
const char kColunasProcedimentos[] =
    "Pro_ID, Op_ID, Pro_Codigo, Pro_Data, pro_DataAlteracao, pro_ValorSegundoProced, Pro_Nome, Pro_PorteSala, "
    "Pro_PorteAnest, Pro_Aux, Pro_VrMedico, Pro_VrFilme, pro_Uco, pro_UcoPorc, pro_UcoValor, Pro_VrTotal, "
    "Pro_TabelaTISS";

// The SQL of one kind. The patients' CSV starts with the clinic's Cli_ID.
QString sqlDoTipo(const QString &tipo, bool excel)
{
    if (tipo == u"P") {
        const QString cli = excel ? QStringLiteral("Cli_ID AS `Cli_ID`, ") : QString();
        return QStringLiteral("SELECT ") + cli + colunas({}, kColunasPacientes)
               + QStringLiteral(" FROM vestrel35_clientes.cad_paciente "
                                "WHERE Cli_ID = :pCliID AND Pac_Status = :pStatus ORDER BY Pac_Nome");
    }
    if (tipo == u"M")
        return QStringLiteral("SELECT ") + colunas({}, kColunasMedicos)
               + QStringLiteral(" FROM vestrel35_clientes.cad_medicos "
                                "WHERE Cli_ID = :pCliID AND Med_Status = :pStatus ORDER BY Med_Nome");
    if (tipo == u"C")
        return QStringLiteral("SELECT ") + colunas({}, kColunasConvenios)
               + QStringLiteral(" FROM vestrel35_clientes.cad_operadoras "
                                "WHERE Cli_ID = :pCliID AND Op_Status = :pStatus ORDER BY Op_Nome");
    if (tipo == u"F")
        return QStringLiteral("SELECT ") + colunas({}, kColunasFornecedores)
               + QStringLiteral(" FROM vestrel35_clientes.fornecedor_financeiro "
                                "WHERE Cli_ID = :pCliID AND For_status = :pStatus ORDER BY ForPagNome");
    if (tipo == u"A")
        return QStringLiteral("SELECT ") + colunas(QStringLiteral("c"), kColunasAgendaConsulta)
               + QStringLiteral(
                   ", p.Pac_Nome AS `Pac_Nome`, o.Op_Fantasia AS `Op_Fantasia`, "
                   "CASE c.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia' "
                   "ELSE 'Nenhuma' END AS `Tipo`, "
                   "CASE c.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS `PrimeiraVez`, "
                   "CASE c.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS `TipoAtendimento`, "
                   "CASE a.ada_Espera WHEN 'S' THEN 'SIM' WHEN 'N' THEN 'NÃO' ELSE ' ' END AS `AguardaDesistencia`, "
                   "s.Seq_Numero AS `OrdemChegada` "
                   "FROM vestrel35_clientes.consulta c "
                   "LEFT JOIN vestrel35_clientes.cad_paciente p ON p.Pac_Codigo = c.Pac_Codigo AND p.Cli_ID = c.Cli_ID "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras o ON o.Op_ID = c.Op_ID AND o.Cli_ID = c.Cli_ID "
                   "LEFT JOIN vestrel35_clientes.aguarda_desistencia_agenda a ON a.Con_Codigo = c.Con_Codigo "
                   "LEFT JOIN vestrel35_clientes.lista_sequenciachegada s ON s.Con_Codigo = c.Con_Codigo "
                   "WHERE c.Cli_ID = :pCliID AND c.Med_ID = :pMedID "
                   "AND c.Con_Data BETWEEN :pDataIni AND :pDataFim "
                   "AND c.Con_Status NOT IN (:pStatusLivre, :pStatusRecurso) AND c.con_codigoref IS NULL "
                   "ORDER BY c.Con_Data, c.Con_Hora");
    if (tipo == u"D")
        return QStringLiteral("SELECT pr.Pac_Cod AS `Pac_Cod`, p.Pac_Nome AS `Pac_Nome`, pr.CBOS AS `CBOS`, "
                              "pr.Pront_Texto AS `Pront_Texto` "
                              "FROM vestrel35_clientes.prontuario pr "
                              "LEFT JOIN vestrel35_clientes.cad_paciente p ON p.Pac_Codigo = pr.Pac_Cod "
                              "WHERE p.Cli_ID = :pCliID AND p.Pac_Status = :pStatus ORDER BY p.Pac_Nome");
    if (tipo == u"O")
        return QStringLiteral("SELECT ") + colunas(QStringLiteral("pr"), kColunasProcedimentos)
               + QStringLiteral(" FROM vestrel35_clientes.cad_procedimentos pr "
                                "JOIN vestrel35_clientes.cad_operadoras o ON o.Op_ID = pr.Op_ID "
                                "WHERE o.Cli_ID = :pCliID AND pr.Op_ID = :pOpID ORDER BY pr.Pro_Nome");
    throw AppError(QStringLiteral("Tipo de relatório desconhecido: %1").arg(tipo));
}

QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    auto *box = new QVBoxLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto *rb = new QRadioButton(items.at(i), group);
        rb->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        rb->setChecked(i == 0);
        box->addWidget(rb);
    }
    return group;
}

int escolhido(const QGroupBox *group)
{
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            return i;
    return -1;
}

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The box of a failed check is painted red (255, 0, 0); the normal colour when it passes.
void marca(QWidget *w, bool falhou)
{
    if (falhou)
        RegistryKit::paint(w, QColor(255, 0, 0));
    else
        RegistryKit::unpaint(w);
}

} // namespace

TRelatoriosGeraisEmpresa::TRelatoriosGeraisEmpresa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RelatoriosGeraisEmpresa"));
    setWindowTitle(QStringLiteral("Relatorios gerais da empresa"));

    DbConnection *conexao = DmClinica ? DmClinica->UniConnectionCliente : nullptr;
    UniQuery1 = new Dataset(QStringLiteral("UniQuery1"), conexao, this);
    dsCadOperadora = new Dataset(QStringLiteral("dsCadOperadora"), conexao, this);
    dsCadOperadora->setSql(QStringLiteral("SELECT * FROM vestrel35_clientes.cad_operadoras "
                                          "WHERE Cli_ID = :pCliID AND Op_Status = :pOpStatus ORDER BY Op_Fantasia"));
    dsMedicos = new Dataset(QStringLiteral("dsMedicos"), conexao, this);
    dsMedicos->setSql(QStringLiteral("SELECT Med_ID, Med_Nome FROM vestrel35_clientes.cad_medicos "
                                     "WHERE Cli_ID = :pCliID AND Med_Status = 'A' ORDER BY Med_Nome"));

    buildLayout();
    Forms::connectHandler(btnGerarRelatorio, &QPushButton::clicked, this, &TRelatoriosGeraisEmpresa::GerarRelatorio);
    RelatoriosGeraisEmpresa = this;
}

TRelatoriosGeraisEmpresa::~TRelatoriosGeraisEmpresa() = default;

void TRelatoriosGeraisEmpresa::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("RELATÓRIOS GERAIS"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1, 1);
    tsRelatorios = new QWidget(PageControl1);
    tsRelatorios->setObjectName(QStringLiteral("tsRelatorios"));
    PageControl1->addTab(tsRelatorios, QStringLiteral("Relatórios"));

    auto *pagina = new QHBoxLayout(tsRelatorios);
    auto *esquerda = new QVBoxLayout;
    pagina->addLayout(esquerda);
    rgRelatDiversos = radioGroup(tsRelatorios, "rgRelatDiversos", QStringLiteral("Relatórios:"), kRelatorios);
    esquerda->addWidget(rgRelatDiversos);
    rgTipoarquivo = radioGroup(tsRelatorios, "rgTipoarquivo", QStringLiteral("Tipos de arquivos:"), kTiposArquivo);
    esquerda->addWidget(rgTipoarquivo);
    esquerda->addStretch();

    auto *direita = new QVBoxLayout;
    pagina->addLayout(direita, 1);
    auto *nota = new QLabel(QStringLiteral("Informe o intervalo a ser pesquisado. (O intervalo máximo deverá ser de 1 "
                                           "ano entre a data inicial e final)"),
                            tsRelatorios);
    nota->setWordWrap(true);
    direita->addWidget(nota);

    auto *campos = new QGridLayout;
    direita->addLayout(campos);
    dtIni = dateEdit(tsRelatorios, "dtIni");
    dtFim = dateEdit(tsRelatorios, "dtFim");
    lkpMedico = new QComboBox(tsRelatorios);
    lkpMedico->setObjectName(QStringLiteral("lkpMedico"));
    lkpConvenio = new QComboBox(tsRelatorios);
    lkpConvenio->setObjectName(QStringLiteral("lkpConvenio"));
    campos->addWidget(new QLabel(QStringLiteral("De:"), tsRelatorios), 0, 0);
    campos->addWidget(dtIni, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("até:"), tsRelatorios), 0, 2);
    campos->addWidget(dtFim, 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Profissional:"), tsRelatorios), 1, 0);
    campos->addWidget(lkpMedico, 1, 1, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Convênio:"), tsRelatorios), 2, 0);
    campos->addWidget(lkpConvenio, 2, 1, 1, 3);
    campos->setColumnStretch(3, 1);

    m_medico = new LookupComboBinding(lkpMedico, QString(), dsMedicos,
                                      QStringLiteral("Med_ID"), QStringLiteral("Med_Nome"));
    m_medico->setParent(lkpMedico);
    m_convenio = new LookupComboBinding(lkpConvenio, QString(), dsCadOperadora, QStringLiteral("Op_ID"),
                                        QStringLiteral("Op_Nome"));
    m_convenio->setParent(lkpConvenio);

    auto *aviso = new QLabel(
        QStringLiteral("Alguns relatórios podem levar algum tempo para serem gerados dependendo da quantidade de "
                       "registros."),
        tsRelatorios);
    aviso->setWordWrap(true);
    direita->addWidget(aviso);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnGerarRelatorio = Forms::barButton(tsRelatorios, barra, "btnGerarRelatorio", QStringLiteral("Gerar Relatório"),
                                         Forms::BarButtonNoAutoDefault);
    direita->addLayout(barra);
    direita->addStretch();
}

void TRelatoriosGeraisEmpresa::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    setProperty("vestrelShown", true);
    Forms::guarded([this] { aoMostrar(); });
}

// On show: both dates today; the clinic's active doctors and operators.
void TRelatoriosGeraisEmpresa::aoMostrar()
{
    const QDate hoje = Clock::today();
    dtIni->setDate(hoje);
    dtFim->setDate(hoje);
    const qint64 cliId = Session.cliId();
    dsMedicos->close();
    dsMedicos->setParam(QStringLiteral("pCliID"), cliId);
    dsMedicos->open();
    dsCadOperadora->close();
    dsCadOperadora->setParam(QStringLiteral("pCliID"), cliId);
    dsCadOperadora->setParam(QStringLiteral("pOpStatus"), QStringLiteral("A"));
    dsCadOperadora->open();
    m_medico->setKeyValue(QVariant());
    m_convenio->setKeyValue(QVariant());
}

int TRelatoriosGeraisEmpresa::relatorioEscolhido() const
{
    return escolhido(rgRelatDiversos);
}

int TRelatoriosGeraisEmpresa::tipoArquivoEscolhido() const
{
    return escolhido(rgTipoarquivo);
}

bool TRelatoriosGeraisEmpresa::ValidarCampos()
{
    const bool semMedico = m_medico->keyValue().isNull();
    marca(lkpMedico, semMedico);
    const bool intervaloLongo = std::abs(dtIni->date().daysTo(dtFim->date())) >= 367;
    marca(dtFim, intervaloLongo);
    RegistryKit::unpaint(dtIni);
    if (semMedico || intervaloLongo) {
        RegistryKit::error(kDatasInvalidas);
        return false;
    }
    return true;
}

bool TRelatoriosGeraisEmpresa::ValidarCampos2()
{
    const bool semConvenio = m_convenio->keyValue().isNull();
    marca(lkpConvenio, semConvenio);
    if (semConvenio) {
        RegistryKit::error(QStringLiteral("Selecione o convênio."));
        return false;
    }
    return true;
}

void TRelatoriosGeraisEmpresa::GerarRelatorio()
{
    const int relatorio = relatorioEscolhido();
    if (relatorio < 0 || relatorio >= kLetras.size())
        return;
    if (relatorio == Agenda && !ValidarCampos())
        return;
    if (relatorio == Procedimentos && !ValidarCampos2())
        return;
    const qint64 cliId = Session.cliId();
    const QString letra = kLetras.at(relatorio);
    switch (tipoArquivoEscolhido()) {
    case TxtTabulacao:
        ExportarDadosParaTxt(UniQuery1, cliId, letra, QStringLiteral("TAB"));
        break;
    case TxtPontoEVirgula:
        ExportarDadosParaTxt(UniQuery1, cliId, letra, QStringLiteral("PON"));
        break;
    case Excel:
        ExportarDadosParaExcel(UniQuery1, cliId, letra);
        break;
    default:
        break;
    }
}

void TRelatoriosGeraisEmpresa::ExportarDadosParaTxt(Dataset *query, qint64 cliId, const QString &tipo,
                                                    const QString &separador)
{
    exportar(query, cliId, tipo, separador == u"TAB" ? TxtTabulacao : TxtPontoEVirgula);
}

void TRelatoriosGeraisEmpresa::ExportarDadosParaExcel(Dataset *query, qint64 cliId, const QString &tipo)
{
    exportar(query, cliId, tipo, Excel);
}

void TRelatoriosGeraisEmpresa::exportar(Dataset *query, qint64 cliId, const QString &tipo, int formato)
{
    const bool excel = formato == Excel;
    const QString caminho = Dialogs::saveFile(kTituloSalvar, excel ? kFiltroCsv : kFiltroTxt, QString(), QString(),
                                              excel ? QStringLiteral("csv") : QStringLiteral("txt"));
    if (caminho.isEmpty())
        return;

    query->close();
    query->setSql(sqlDoTipo(tipo, excel));
    query->setParam(QStringLiteral("pCliID"), cliId);
    if (query->hasParam(QStringLiteral("pStatus")))
        query->setParam(QStringLiteral("pStatus"), QStringLiteral("A"));
    if (tipo == u"A") {
        query->setParam(QStringLiteral("pMedID"), m_medico->keyValue());
        query->setParam(QStringLiteral("pDataIni"), dtIni->date());
        query->setParam(QStringLiteral("pDataFim"), dtFim->date());
        query->setParam(QStringLiteral("pStatusLivre"), QStringLiteral("H"));
        query->setParam(QStringLiteral("pStatusRecurso"), QStringLiteral("G"));
    } else if (tipo == u"O") {
        query->setParam(QStringLiteral("pOpID"), m_convenio->keyValue());
    }
    try {
        query->open();
    } catch (const EDatabaseError &e) {
        if (e.nativeCode() != kTabelaInexistente)
            throw;
        Dialogs::messageBox(kIndisponivel, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }

    const QStringList nomes = query->fieldNames();
    QList<QVariantList> linhas;
    const int n = query->recordCount();
    linhas.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVariantList valores;
        valores.reserve(nomes.size());
        for (int c = 0; c < nomes.size(); ++c)
            valores << query->valueAt(i, c);
        linhas << valores;
    }
    query->close();

    const auto tipoArquivo = formato == TxtTabulacao       ? ExportacaoEscrita::Formato::TxtTabulacao
                             : formato == TxtPontoEVirgula ? ExportacaoEscrita::Formato::TxtPontoEVirgula
                                                           : ExportacaoEscrita::Formato::Excel;
    ExportacaoEscrita::gravar(caminho, ExportacaoEscrita::conteudo(tipoArquivo, nomes, linhas));
    Dialogs::showMessage(QStringLiteral("Arquivo salvo com sucesso em: ") + QFileInfo(caminho).absoluteFilePath());
}
