/*
 * Exports one of the company's lists to a text or CSV file chosen by the user. GerarRelatorio()
 * reads the two radio groups, validates the reports that need a doctor, dates or an operator, and
 * passes through a thin wrapper to exportar(), which asks for the path, runs the query, copies its
 * rows and writes the file. The first show loads the lists behind the two combos, whose keys later
 * feed both the validation and the query. Exports started from the button share the single dataset
 * UniQuery1.
 */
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
#include "RelatoriosGerais.h"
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

// The position in this list is the report's index: it selects the letter in kLetras and is
// compared with Agenda and Procedimentos. A new or moved entry needs the same change in all of
// them; index 4, the agenda, gives "A".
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
// The position is matched against TxtTabulacao, TxtPontoEVirgula and Excel in GerarRelatorio(), so
// the order must agree with those constants.
const QStringList kTiposArquivo = {
    QStringLiteral("00 - TXT separado por tabulação"),
    QStringLiteral("01 - TXT separado por ';'"),
    QStringLiteral("02 - EXCEL"),
};

const QString kTituloSalvar = QStringLiteral("Escolha onde salvar o arquivo");
const QString kFiltroTxt = QStringLiteral("Arquivos de Texto|*.txt");
const QString kFiltroCsv = QStringLiteral("Arquivos Excel (CSV)|*.csv");
const QString kIndisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// The server's "table doesn't exist".
constexpr int kTabelaInexistente = 1146;

// Buttons are created in list order with the group as their direct parent, which escolhido()
// relies on to turn a button back into its index. The first one starts checked.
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

// Counts through the group's direct children, which Qt returns in creation order, so the loop
// position equals the item's index: the third button checked gives 2. With none checked the result
// is -1, which callers must handle before indexing a list.
int escolhido(const QGroupBox *group)
{
    const QList<QRadioButton *> buttons = group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons.at(i)->isChecked())
            return i;
    return -1;
}

QDateEdit *dateEditGerais(QWidget *parent, const char *name)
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

    // Without the data module the datasets are created with a null connection.
    DbConnection *conexao = DmClinica ? DmClinica->UniConnectionCliente : nullptr;
    UniQuery1 = new Dataset(QStringLiteral("UniQuery1"), conexao, this);
    dsCadOperadora = RelatoriosGerais::criaOperadoras(conexao, this);
    dsMedicos = RelatoriosGerais::criaMedicos(conexao, this);

    // Has to run between the two steps around it: it hands dsMedicos and dsCadOperadora to the
    // combo bindings, and it creates the button connected next.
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
    dtIni = dateEditGerais(tsRelatorios, "dtIni");
    dtFim = dateEditGerais(tsRelatorios, "dtFim");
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
    // Parented to its combo, the binding is deleted together with it and needs no delete in the
    // destructor; the operator binding below works the same way.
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
    // Limits the loading to the first show that does not come from the window system, so dates and
    // choices made by the user survive hiding and showing the form again.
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
    // Closed first so that open() runs the query with the current clinic's id.
    dsMedicos->close();
    dsMedicos->setParam(QStringLiteral("pCliID"), cliId);
    dsMedicos->open();
    dsCadOperadora->close();
    dsCadOperadora->setParam(QStringLiteral("pCliID"), cliId);
    dsCadOperadora->setParam(QStringLiteral("pOpStatus"), QStringLiteral("A"));
    dsCadOperadora->open();
    // Clearing the keys after the lists are open leaves no doctor or operator chosen at the start.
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

// Fills a request with just what the agenda check needs and leaves the rules to
// RelatoriosGerais::verificaPedido(). The pairs say which box stands for which refused column: a
// refusal naming "Con_Data" paints the end date.
bool TRelatoriosGeraisEmpresa::ValidarCampos()
{
    RelatoriosGerais::Pedido pedido{kLetras.at(Agenda)};
    pedido.medId = m_medico->keyValue();
    pedido.dataIni = dtIni->date();
    pedido.dataFim = dtFim->date();
    // The start date is not among the boxes passed on, so its colour is reset here.
    RegistryKit::unpaint(dtIni);
    return verificaPedido(pedido, {{QStringLiteral("Med_ID"), lkpMedico}, {QStringLiteral("Con_Data"), dtFim}});
}

// The same check for the procedures report, where the operator is the one value passed.
bool TRelatoriosGeraisEmpresa::ValidarCampos2()
{
    RelatoriosGerais::Pedido pedido{kLetras.at(Procedimentos)};
    pedido.opId = m_convenio->keyValue();
    return verificaPedido(pedido, {{QStringLiteral("Op_ID"), lkpConvenio}});
}

// Each box of the check painted when its column is refused, back to its colours when not; the
// message after the paint.
bool TRelatoriosGeraisEmpresa::verificaPedido(const RelatoriosGerais::Pedido &pedido,
                                              const QList<QPair<QString, QWidget *>> &caixas)
{
    const std::optional<RelatoriosGerais::Recusa> recusa = RelatoriosGerais::verificaPedido(pedido);
    // Goes through the boxes even when the request is accepted, which removes the red left by an
    // earlier refusal.
    for (const auto &[coluna, caixa] : caixas)
        marca(caixa, recusa && recusa->colunas.contains(coluna));
    if (recusa) {
        RegistryKit::error(recusa->mensagem);
        return false;
    }
    return true;
}

void TRelatoriosGeraisEmpresa::GerarRelatorio()
{
    const int relatorio = relatorioEscolhido();
    // Stops -1, the result when no button is checked, before kLetras.at(), which requires a valid
    // index.
    if (relatorio < 0 || relatorio >= kLetras.size())
        return;
    // The check runs for this report alone; for the others the doctor and the dates are not
    // validated. The procedures check below follows the same pattern with the operator.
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
    // Reached when no file type is checked; nothing is exported.
    default:
        break;
    }
}

void TRelatoriosGeraisEmpresa::ExportarDadosParaTxt(Dataset *query, qint64 cliId, const QString &tipo,
                                                    const QString &separador)
{
    // Only "TAB" selects tabs; another text, such as the "PON" sent by GerarRelatorio(), means
    // semicolons.
    exportar(query, cliId, tipo, separador == u"TAB" ? TxtTabulacao : TxtPontoEVirgula);
}

void TRelatoriosGeraisEmpresa::ExportarDadosParaExcel(Dataset *query, qint64 cliId, const QString &tipo)
{
    exportar(query, cliId, tipo, Excel);
}

// The path is asked for before the query runs, so cancelling costs no database work. The file is
// written only after all rows have been read, so a failed query leaves no partial file behind.
void TRelatoriosGeraisEmpresa::exportar(Dataset *query, qint64 cliId, const QString &tipo, int formato)
{
    // The Excel option is saved as CSV, so it changes both the dialog's filter and the default
    // extension.
    const bool excel = formato == Excel;
    const QString caminho = Dialogs::saveFile(kTituloSalvar, excel ? kFiltroCsv : kFiltroTxt, QString(), QString(),
                                              excel ? QStringLiteral("csv") : QStringLiteral("txt"));
    // An empty path means the user cancelled.
    if (caminho.isEmpty())
        return;

    RelatoriosGerais::Pedido pedido{tipo, excel, cliId};
    // Just the agenda ("A") and the procedures ("O") take values from the form; the other letters
    // run with the clinic's id alone.
    if (tipo == u"A") {
        pedido.medId = m_medico->keyValue();
        pedido.dataIni = dtIni->date();
        pedido.dataFim = dtFim->date();
    } else if (tipo == u"O") {
        pedido.opId = m_convenio->keyValue();
    }
    RelatoriosGerais::prepara(*query, pedido);
    try {
        query->open();
    } catch (const EDatabaseError &e) {
        // Only the missing-table error becomes a friendly notice. Other database errors are
        // rethrown unchanged, so a real failure is not mistaken for an unavailable report.
        if (e.nativeCode() != kTabelaInexistente)
            throw;
        Dialogs::messageBox(kIndisponivel, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }

    const QStringList nomes = query->fieldNames();
    QList<QVariantList> linhas;
    const int n = query->recordCount();
    linhas.reserve(n);
    // Copies the result into memory by row and column index, with the values in the order of
    // nomes: 2 rows of 3 fields become two lists of three. The writer depends on that order to
    // match values with headings.
    for (int i = 0; i < n; ++i) {
        QVariantList valores;
        valores.reserve(nomes.size());
        for (int c = 0; c < nomes.size(); ++c)
            valores << query->valueAt(i, c);
        linhas << valores;
    }
    // Everything needed is already copied, so the shared query does not stay open while the file
    // is written.
    query->close();

    // Translates the form's own number into the writer's type; a value that is neither of the two
    // text formats becomes Excel.
    const auto tipoArquivo = formato == TxtTabulacao       ? ExportacaoEscrita::Formato::TxtTabulacao
                             : formato == TxtPontoEVirgula ? ExportacaoEscrita::Formato::TxtPontoEVirgula
                                                           : ExportacaoEscrita::Formato::Excel;
    ExportacaoEscrita::gravar(caminho, ExportacaoEscrita::conteudo(tipoArquivo, nomes, linhas));
    // Reached only if gravar() returns normally; an exception there skips the success message.
    Dialogs::showMessage(QStringLiteral("Arquivo salvo com sucesso em: ") + QFileInfo(caminho).absoluteFilePath());
}
