/*
 * Keeps a doctor's waiting list: a grid of entries above a panel that shows the current one and
 * doubles as the edit form. The mode decides which role the panel has: in Modo::Lista it follows
 * the grid row, in Modo::Edicao it holds unsaved input and row changes leave it alone. incluir and
 * alterar prepare the panel and enter edit mode, salvar or cancelar leaves it, and excluir works
 * straight from the list. Two pieces of state link these steps: TipoListaIncluiAltera tells salvar
 * whether to insert or update, and m_carregada holds the status, appointment and log as loaded,
 * which an update hands to Gravacao.
 */
#include "frmListaEspera.h"

#include "Clock.h"
#include "DatasetTableModel.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ListaEsperaConsultas.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmCadastroPacientes.h"
#include "frmLocalizarPaciente.h"
#include "ScrollHelpers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmListaEspera;
using ListaEspera::Modo;

namespace {

QLineEdit *somenteLeituraEspera(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

QDateEdit *campoData(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Radio buttons with the same parent exclude one another, so the group box is their parent. That
// is what lets the limit question and the status choice sit in one panel without unchecking each
// other.
QRadioButton *radio(QGroupBox *group, QLayout *layout, const char *name, const QString &text)
{
    auto *rb = new QRadioButton(text, group);
    rb->setObjectName(QLatin1String(name));
    layout->addWidget(rb);
    return rb;
}

// These colours repeat the row colours set on the grid in buildLayout: #FFFBF0 is the "A" row,
// #E3F4FD the "E" row and #FFD5FF the "C" row. Change them together.
QWidget *legendaEspera(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pnlLegenda"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, const char *> itens[] = {
        {"#FFFBF0", "Aguardando"}, {"#E3F4FD", "Agendado"}, {"#FFD5FF", "Cancelado"}};
    for (const auto &[cor, texto] : itens) {
        auto *shape = new QLabel(box);
        shape->setFixedSize(14, 14);
        shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(QLatin1String(cor)));
        row->addWidget(shape);
        row->addWidget(new QLabel(QString::fromUtf8(texto), box));
    }
    row->addStretch();
    return box;
}

void exclusivo(std::initializer_list<QRadioButton *> botoes)
{
    // Unchecks every button of a group (a plain setChecked(false) is refused by an exclusive group).
    for (QRadioButton *rb : botoes) {
        // Qt puts a checked button back when it is the last one of an exclusive group, hence the
        // switch off and on around the change. Afterwards no button of the group is checked, and
        // statusEscolhido returns an empty string until one is set.
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
}

} // namespace

// The order is fixed: buildLayout binds the grid to dsListaEspera, and connectHandlers needs both
// the datasets and the widgets. No data is read here; the first load waits for showEvent.
TListaEspera::TListaEspera(const Aberturas::ListaEspera &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("ListaEspera"));
    setWindowTitle(QStringLiteral("Lista de espera"));
    dsListaEspera = ListaEspera::novaListaEspera(DmClinica->UniConnectionCliente, this);
    dsEditaEspera = ListaEspera::novaEdicaoEspera(DmClinica->UniConnectionCliente, this);
    dsVerificaSeEstanaListaEspera = ListaEspera::novaVerificacaoEspera(DmClinica->UniConnectionCliente, this);
    buildLayout();
    connectHandlers();
    Forms::resizeWithin(this, 980, 720);
    // The name is qualified because ListaEspera on its own also names the namespace with the
    // waiting-list functions.
    frmListaEspera::ListaEspera = this;
}

void TListaEspera::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    root->addLayout(topo);
    auto *titulo = new QVBoxLayout;
    topo->addLayout(titulo, 1);
    Forms::addTitle(titulo, this, QStringLiteral("LISTA DE ESPERA"));
    btnAjuda = new QPushButton(this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setIcon(DmClinica->ImageList1.icon(15));
    btnAjuda->setAutoDefault(false);
    topo->addWidget(btnAjuda);

    auto *medico = new QHBoxLayout;
    editCodigoMedico = somenteLeituraEspera(this, "editCodigoMedico");
    editNomeMedico = somenteLeituraEspera(this, "editNomeMedico");
    medico->addWidget(new QLabel(QStringLiteral("Código"), this));
    medico->addWidget(editCodigoMedico);
    medico->addWidget(new QLabel(QStringLiteral("Médico"), this));
    medico->addWidget(editNomeMedico, 1);
    root->addLayout(medico);

    auto *busca = new QHBoxLayout;
    rgLocalizarStatus = new QGroupBox(QStringLiteral("Localizar pelo status:"), this);
    rgLocalizarStatus->setObjectName(QStringLiteral("rgLocalizarStatus"));
    auto *bl = new QHBoxLayout(rgLocalizarStatus);
    // None of the three search buttons starts checked; localizar treats that as "Aguardando".
    rbLocAguardando = radio(rgLocalizarStatus, bl, "rbLocAguardando", QStringLiteral("Aguardando"));
    rbLocAgendado = radio(rgLocalizarStatus, bl, "rbLocAgendado", QStringLiteral("Agendado"));
    rbLocCancelado = radio(rgLocalizarStatus, bl, "rbLocCancelado", QStringLiteral("Cancelado"));
    busca->addWidget(rgLocalizarStatus);
    btnLocalizar =
        Forms::barButton(this, busca, "btnLocalizar", QStringLiteral("Localizar um paciente na lista de espera"),
                         Forms::BarButtonNoAutoDefault);
    btnLimparFiltro = Forms::barButton(this, busca, "btnLimparFiltro", QStringLiteral("Limpar filtro da busca"),
                                       Forms::BarButtonNoAutoDefault);
    busca->addStretch();
    root->addLayout(busca);

    GrListaEspera = new QTableView(this);
    GrListaEspera->setObjectName(QStringLiteral("GrListaEspera"));
    root->addWidget(GrListaEspera, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(legendaEspera(this), 1);
    rodape->addWidget(new QLabel(QStringLiteral("Total de pacientes em espera para o médico no periodo:"), this));
    lbTotal = new QLabel(QStringLiteral("0"), this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    rodape->addWidget(lbTotal);
    root->addLayout(rodape);

    // Everything that can be edited sits inside this one widget, so defineModo can lock or release
    // the whole form by enabling a single parent.
    pnlEdicao = new QWidget(this);
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    root->addWidget(pnlEdicao);
    auto *painel = new QHBoxLayout(pnlEdicao);
    painel->setContentsMargins(0, 0, 0, 0);

    auto *paciente = new QGroupBox(QStringLiteral("Dados do Paciente:"), pnlEdicao);
    auto *pg = new QGridLayout(paciente);
    editPac_Codigo = somenteLeituraEspera(paciente, "editPac_Codigo");
    editPac_Nome = somenteLeituraEspera(paciente, "editPac_Nome");
    editPac_Fone1 = somenteLeituraEspera(paciente, "editPac_Fone1");
    editPac_Fone2 = somenteLeituraEspera(paciente, "editPac_Fone2");
    pg->addWidget(new QLabel(QStringLiteral("Prontuário"), paciente), 0, 0);
    pg->addWidget(editPac_Codigo, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("Nome"), paciente), 1, 0);
    pg->addWidget(editPac_Nome, 1, 1);
    pg->addWidget(new QLabel(QStringLiteral("Fone 1"), paciente), 2, 0);
    pg->addWidget(editPac_Fone1, 2, 1);
    pg->addWidget(new QLabel(QStringLiteral("Fone 2"), paciente), 3, 0);
    pg->addWidget(editPac_Fone2, 3, 1);
    btnAlterarPaciente = new QPushButton(QStringLiteral("Alterar dados do paciente"), paciente);
    btnAlterarPaciente->setObjectName(QStringLiteral("btnAlterarPaciente"));
    btnAlterarPaciente->setAutoDefault(false);
    pg->addWidget(btnAlterarPaciente, 4, 0, 1, 2);
    painel->addWidget(paciente);

    auto *espera = new QGroupBox(QStringLiteral("Dados da espera:"), pnlEdicao);
    auto *eg = new QGridLayout(espera);
    eg->addWidget(new QLabel(QStringLiteral("Este paciente foi agendado para a data:"), espera), 0, 0);
    lbConData = new QLabel(espera);
    lbConData->setObjectName(QStringLiteral("lbConData"));
    eg->addWidget(lbConData, 0, 1);
    eg->addWidget(new QLabel(QStringLiteral("A partir da data:"), espera), 1, 0);
    dtDataIni = campoData(espera, "dtDataIni");
    eg->addWidget(dtDataIni, 1, 1);
    rgTemLimite = new QGroupBox(QStringLiteral("Possui data limite de espera?"), espera);
    rgTemLimite->setObjectName(QStringLiteral("rgTemLimite"));
    auto *tl = new QHBoxLayout(rgTemLimite);
    rbLimiteSim = radio(rgTemLimite, tl, "rbLimiteSim", QStringLiteral("Sim"));
    rbLimiteNao = radio(rgTemLimite, tl, "rbLimiteNao", QStringLiteral("Não"));
    eg->addWidget(rgTemLimite, 2, 0, 1, 2);
    lbDataFim = new QLabel(QStringLiteral("até a data limite de:"), espera);
    eg->addWidget(lbDataFim, 3, 0);
    dtDataFim = campoData(espera, "dtDataFim");
    eg->addWidget(dtDataFim, 3, 1);
    rgStatusEspera = new QGroupBox(QStringLiteral("Status da espera:"), espera);
    rgStatusEspera->setObjectName(QStringLiteral("rgStatusEspera"));
    auto *sl = new QHBoxLayout(rgStatusEspera);
    rbAguardando = radio(rgStatusEspera, sl, "rbAguardando", QStringLiteral("Aguardando"));
    rbAgendado = radio(rgStatusEspera, sl, "rbAgendado", QStringLiteral("Agendado"));
    rbCancelado = radio(rgStatusEspera, sl, "rbCancelado", QStringLiteral("Cancelado"));
    eg->addWidget(rgStatusEspera, 4, 0, 1, 2);
    painel->addWidget(espera);

    auto *textos = new QVBoxLayout;
    textos->addWidget(new QLabel(QStringLiteral("Observações:"), pnlEdicao));
    memoObservacao = new QPlainTextEdit(pnlEdicao);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoObservacao->setMaximumHeight(70);
    textos->addWidget(memoObservacao);
    textos->addWidget(new QLabel(QStringLiteral("Log de alterações:"), pnlEdicao));
    memoLog = new QPlainTextEdit(pnlEdicao);
    memoLog->setObjectName(QStringLiteral("memoLog"));
    memoLog->setReadOnly(true);
    textos->addWidget(memoLog);
    painel->addLayout(textos, 1);

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoAutoDefault);
    };
    btnIncluir = button("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    bar->addStretch();
    btnFechar = button("btnFechar", QStringLiteral("Fechar"));
    root->addLayout(bar);

    m_grid = new DatasetGrid(GrListaEspera, dsListaEspera, this);
    m_grid->setColumns({{QStringLiteral("Esp_Status"), QStringLiteral("NiV"), 30},
                        {QStringLiteral("Esp_DataIni"), QStringLiteral("A partir de:")},
                        {QStringLiteral("Esp_DataFim"), QStringLiteral("Até a data de:")},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 240},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1")},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2")},
                        {QStringLiteral("TemDataFim"), QStringLiteral("Possui data limite?")},
                        {QStringLiteral("Con_Data"), QStringLiteral("Foi agendado para a data")}});
    // The letters are the status codes written by statusEscolhido: A waiting, E scheduled, C
    // cancelled.
    m_grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("Esp_Status"),
                                                    {{QStringLiteral("A"), {QColor(0xFF, 0xFB, 0xF0), Qt::black}},
                                                     {QStringLiteral("E"), {QColor(0xE3, 0xF4, 0xFD), Qt::black}},
                                                     {QStringLiteral("C"), {QColor(0xFF, 0xD5, 0xFF), Qt::black}}}));
}

void TListaEspera::connectHandlers()
{
    // Two signals are needed: one for moving between rows, the other for a reload, which can
    // change the total without a move the user made.
    Forms::connectHandler(dsListaEspera, &Dataset::currentRowChanged, this, [this] { listaMudou(); });
    Forms::connectHandler(dsListaEspera, &Dataset::rowsReset, this, [this] { listaMudou(); });
    // The limit buttons use clicked, which setChecked does not emit. Code that sets them, such as
    // mostraEntrada and limpaPainel, therefore has to show or hide the limit date itself.
    Forms::connectHandler(rbLimiteSim, &QRadioButton::clicked, this, [this] { defineLimite(true); });
    Forms::connectHandler(rbLimiteNao, &QRadioButton::clicked, this, [this] { defineLimite(false); });
    // Unlike clicked, dateChanged also fires when code sets a new date, so filling the panel can
    // run inicioMudou too. This is why mostraEntrada sets the start date first and the limit
    // date's minimum and value after it.
    Forms::connectHandler(dtDataIni, &QDateEdit::dateChanged, this, [this] { inicioMudou(); });
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, [this] { localizar(); });
    Forms::connectHandler(btnLimparFiltro, &QPushButton::clicked, this, [this] { limparFiltro(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    Forms::connectHandler(btnAlterarPaciente, &QPushButton::clicked, this, [this] { alterarPaciente(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Lista de Espera.pdf")); });
}

void TListaEspera::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends further show events, spontaneous ones when the window system restores the window
    // and others when it is hidden and shown again. The property limits the load to the first
    // showing, so edits in progress are not wiped.
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    setProperty("vestrelShown", true);
    Forms::guarded([this] {
        ShowWaitMessage(QStringLiteral("Recebendo dados ..."), [this] {
            editCodigoMedico->setText(QString::number(m_abertura.MedIDEspera));
            editNomeMedico->setText(m_abertura.MedNomeEspera);
            limpaPainel();
            // The list is opened before defineModo because the button states depend on whether it
            // is empty and on the current row's status.
            carregaLista(QStringLiteral("A"), QString());
            defineModo(Modo::Lista);
        });
    });
}

// Opens the list for one status and one name text, within the session's clinic and the doctor the
// form was opened for. An empty name is what the callers pass when they want no name filter. The
// mode and the buttons are left as they are; defineModo takes care of those.
void TListaEspera::carregaLista(const QString &status, const QString &nome)
{
    dsListaEspera->close();
    dsListaEspera->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsListaEspera->setParam(QStringLiteral("pMedID"), m_abertura.MedIDEspera);
    dsListaEspera->setParam(QStringLiteral("pStatus"), status);
    dsListaEspera->setParam(QStringLiteral("pPacnome"), nome);
    dsListaEspera->open();
    // Called directly as well as by the signals, so the total and the panel are right after every
    // load, including one that finds nothing.
    listaMudou();
}

void TListaEspera::listaMudou()
{
    const bool aberta = dsListaEspera->isOpen();
    lbTotal->setText(QString::number(aberta ? dsListaEspera->recordCount() : 0));
    // The total above is refreshed in both modes, but in edit mode the panel holds what the user
    // is typing and must not be overwritten by a row change.
    if (m_modo != Modo::Lista)
        return;
    if (aberta && !dsListaEspera->isEmpty() && dsListaEspera->recNo() >= 0)
        mostraEntrada();
    else
        limpaPainel();
}

// Copies the current row into the panel and takes the snapshot that a later update is given. It
// expects a current row, so its callers check for one or have just located it.
void TListaEspera::mostraEntrada()
{
    Dataset *d = dsListaEspera;
    editPac_Codigo->setText(d->field(QStringLiteral("Pac_Codigo")).toString());
    editPac_Nome->setText(d->field(QStringLiteral("Pac_Nome")).toString());
    editPac_Fone1->setText(d->field(QStringLiteral("Pac_Fone1")).toString().trimmed());
    editPac_Fone2->setText(d->field(QStringLiteral("Pac_Fone2")).toString().trimmed());
    // The appointment's code decides, not its date: a null Con_Codigo means the entry has not been
    // turned into an appointment.
    lbConData->setText(d->value(QStringLiteral("Con_Codigo")).isNull()
                           ? QStringLiteral("Não agendado")
                           : d->field(QStringLiteral("Con_Data")).toString());
    const QDate ini = d->field(QStringLiteral("Esp_DataIni")).toDate();
    QDate fim = d->field(QStringLiteral("Esp_DataFim")).toDate();
    // An entry without a limit date gets its start date here, so the hidden picker still holds a
    // date that is not before the start.
    if (!fim.isValid())
        fim = ini;
    // The minimum has to move before the date. If the picker still had a minimum of 10/03 from
    // another entry, setting 01/03 first would be clamped to 10/03, and saving would then write
    // the wrong start date.
    dtDataIni->setMinimumDate(ini);
    dtDataIni->setDate(ini);
    dtDataFim->setMinimumDate(fim);
    dtDataFim->setDate(fim);
    const QString status = d->field(QStringLiteral("Esp_Status")).toString().trimmed();
    exclusivo({rbAguardando, rbAgendado, rbCancelado});
    // The group was cleared just before, so a status that indiceStatus does not map to 0, 1 or 2
    // leaves all three buttons unchecked instead of showing the previous entry's status.
    switch (ListaEspera::indiceStatus(status)) {
    case 0:
        rbAguardando->setChecked(true);
        break;
    case 1:
        rbAgendado->setChecked(true);
        break;
    case 2:
        rbCancelado->setChecked(true);
        break;
    default:
        break;
    }
    memoObservacao->setPlainText(d->field(QStringLiteral("Esp_Observacao")).toString());
    const QString log = d->field(QStringLiteral("Esp_log")).toString();
    memoLog->setPlainText(log);
    m_log = log;
    // Only "N" means no limit; an empty or null Esp_TemFim is shown as having one.
    const bool temLimite = d->field(QStringLiteral("Esp_TemFim")).toString().trimmed() != QLatin1String("N");
    (temLimite ? rbLimiteSim : rbLimiteNao)->setChecked(true);
    dtDataFim->setVisible(temLimite);
    lbDataFim->setVisible(temLimite);
    // The loaded state is kept apart from the widgets: the status buttons may change during the
    // edit, while salvar still needs the values the edit started from. The appointment code is
    // stored as a QVariant, so null stays distinct from 0.
    m_carregada = {status, d->value(QStringLiteral("Con_Codigo")), log};
}

// Brings the panel back to a blank entry starting today and drops the log and the snapshot. It
// does not change the mode: incluir uses it to prepare a new entry, other callers to empty the
// panel once they are back in the list.
void TListaEspera::limpaPainel()
{
    for (QLineEdit *e : {editPac_Codigo, editPac_Nome, editPac_Fone1, editPac_Fone2})
        e->clear();
    lbConData->clear();
    memoObservacao->clear();
    memoLog->clear();
    m_log.clear();
    const QDate hoje = Clock::today();
    // As in mostraEntrada, the minimum goes first: a minimum left over from an entry starting
    // later than today would otherwise push today's date forward.
    dtDataIni->setMinimumDate(hoje);
    dtDataIni->setDate(hoje);
    dtDataFim->setMinimumDate(hoje);
    dtDataFim->setDate(hoje);
    exclusivo({rbAguardando, rbAgendado, rbCancelado});
    rbLimiteNao->setChecked(true);
    dtDataFim->setVisible(false);
    lbDataFim->setVisible(false);
    m_carregada = {};
}

// Sets the mode and derives every button state from it, from whether the list is empty and from
// the current row's status. Call it after the list has been loaded, or the states describe the
// rows that were there before.
void TListaEspera::defineModo(Modo modo)
{
    m_modo = modo;
    const bool vazia = !dsListaEspera->isOpen() || dsListaEspera->isEmpty();
    const QString status = vazia ? QString() : dsListaEspera->field(QStringLiteral("Esp_Status")).toString().trimmed();
    const ListaEspera::Botoes b = ListaEspera::botoes(modo, vazia, status);
    btnIncluir->setEnabled(b.incluir);
    // The value is optional: when ListaEspera::botoes gives none, "Alterar" and "Excluir" keep the
    // state they had.
    if (b.alterarExcluir) {
        btnAlterar->setEnabled(*b.alterarExcluir);
        btnExcluir->setEnabled(*b.alterarExcluir);
    }
    btnSalvar->setEnabled(b.salvarCancelar);
    btnCancelar->setEnabled(b.salvarCancelar);
    pnlEdicao->setEnabled(b.painel);
    GrListaEspera->setEnabled(b.lista);
}

// Hiding the limit date does not reset it. The picker keeps its value, which salvar still passes
// along together with temLimite set to false.
void TListaEspera::defineLimite(bool temLimite)
{
    dtDataFim->setVisible(temLimite);
    lbDataFim->setVisible(temLimite);
    // Recomputed from the current start date, replacing the minimum mostraEntrada took from the
    // stored limit. An entry from 01/03 to 20/03 loads with a minimum of 20/03; clicking "Sim" or
    // changing the start date bases it on the start date instead.
    if (temLimite)
        dtDataFim->setMinimumDate(ListaEspera::limiteMinimo(dtDataIni->date()));
}

void TListaEspera::inicioMudou()
{
    // The limit date never comes before the start date (the picker moves it along).
    dtDataFim->setMinimumDate(ListaEspera::limiteMinimo(dtDataIni->date()));
}

// The reverse of the switch in mostraEntrada. The result is empty when no button is checked, which
// happens after limpaPainel or for an entry with an unknown status.
QString TListaEspera::statusEscolhido() const
{
    if (rbAguardando->isChecked())
        return QStringLiteral("A");
    if (rbAgendado->isChecked())
        return QStringLiteral("E");
    if (rbCancelado->isChecked())
        return QStringLiteral("C");
    return {};
}

void TListaEspera::localizar()
{
    const QString status = rbLocAgendado->isChecked()    ? QStringLiteral("E")
                           : rbLocCancelado->isChecked() ? QStringLiteral("C")
                                                         : QStringLiteral("A");
    QString nome;
    // Dismissing the name box leaves the current list untouched. Confirming it with blanks gives
    // an empty name after trimming, so the search goes by status alone.
    if (!Dialogs::inputQuery(QStringLiteral("Nome parcial ou completo."),
                             QStringLiteral("Informe o nome do paciente para pesquisa:"), nome))
        return;
    carregaLista(status, nome.trimmed());
}

void TListaEspera::limparFiltro()
{
    carregaLista(QStringLiteral("A"), QString());
}

// Starts an update of the current row, whose contents mostraEntrada must already have put in the
// panel and in m_carregada. The key is stored now because salvar writes to this code and does not
// ask the grid again.
void TListaEspera::iniciaAlteracao()
{
    CodigoRegistroListaEspera = dsListaEspera->value(QStringLiteral("Espera_Codigo")).toLongLong();
    // Here "A" stands for an alteration and "I" for an inclusion; it has nothing to do with the
    // status letter "A" of an entry.
    TipoListaIncluiAltera = QStringLiteral("A");
    defineModo(Modo::Edicao);
    dtDataIni->setFocus();
}

// Reads the current row of the patient dataset shared through DmClinica, so callers make sure
// there is one. It fills just the four patient fields and leaves dates, status and notes alone,
// which lets alterarPaciente use it in the middle of an edit.
void TListaEspera::pacienteDoDataset()
{
    Dataset *p = DmClinica->dsVestrelPaciente;
    editPac_Codigo->setText(p->field(QStringLiteral("Pac_Codigo")).toString());
    editPac_Nome->setText(p->field(QStringLiteral("Pac_Nome")).toString());
    editPac_Fone1->setText(p->field(QStringLiteral("Pac_Fone1")).toString().trimmed());
    editPac_Fone2->setText(p->field(QStringLiteral("Pac_Fone2")).toString().trimmed());
}

// Picks a patient, checks whether that patient is already waiting for this doctor, and then either
// edits the entry found or prepares a new one. Nothing is written to the waiting list here: the
// new entry exists in the panel and in m_log until salvar.
void TListaEspera::incluir()
{
    using namespace ListaEspera;
    carregaLista(QStringLiteral("A"), QString());
    // The patient search without its waiting-list controls.
    const auto busca = [this] {
        Forms::execModal(new TLocalizarPaciente(this));
    };
    Dataset *p = DmClinica->dsVestrelPaciente;
    // Whether a patient was picked is read from the shared patient dataset, as the dialog's own
    // result is not looked at.
    const auto escolhido = [p] { return p->isOpen() && !p->isEmpty() && p->recNo() >= 0; };
    busca();
    // The user gets one more search after confirming. "No", the default answer, ends the inclusion
    // with the list already back on the waiting entries.
    if (!escolhido()) {
        if (Dialogs::messageBox(kMsgPerguntaLocalizar, RegistryKit::Caption, Dialogs::Icon::Question,
                                Dialogs::Yes | Dialogs::No, Dialogs::No)
            != Dialogs::Yes) {
            RegistryKit::info(kMsgNenhumPaciente);
            return;
        }
        busca();
    }

    limpaPainel();
    lbConData->clear();
    // limpaPainel leaves no status checked, so a new entry is set to waiting here and is saved as
    // "A" unless the user changes it.
    rbAguardando->setChecked(true);
    // -1 stands for no current patient, so the check below still runs with a defined parameter.
    const qint64 pac = escolhido() ? p->value(QStringLiteral("Pac_Codigo")).toLongLong() : -1;
    if (escolhido())
        pacienteDoDataset();

    QString aviso;
    dsVerificaSeEstanaListaEspera->close();
    dsVerificaSeEstanaListaEspera->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsVerificaSeEstanaListaEspera->setParam(QStringLiteral("pMedID"), m_abertura.MedIDEspera);
    dsVerificaSeEstanaListaEspera->setParam(QStringLiteral("pPacCodigo"), pac);
    dsVerificaSeEstanaListaEspera->open();
    if (!dsVerificaSeEstanaListaEspera->isEmpty()) {
        Dataset *v = dsVerificaSeEstanaListaEspera;
        v->first();
        aviso = avisoDuplicado(
            v->field(QStringLiteral("Pac_Nome")).toString(), v->field(QStringLiteral("Esp_DataIni")).toDate(),
            v->field(QStringLiteral("Esp_TemFim")).toString(), v->field(QStringLiteral("Esp_DataFim")).toDate());
        // Three answers, three paths: "Yes" edits the entry that already exists, "No" goes on and
        // creates a second one with the warning kept in its log, and "Cancel" goes back to the
        // list.
        const Dialogs::Button r = Dialogs::messageBox(aviso, RegistryKit::Caption, Dialogs::Icon::Question,
                                                      Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
        if (r == Dialogs::Yes) {
            // The code and the name come from the verification dataset, which carregaLista does
            // not reopen, so both can still be read while the list is being replaced.
            const QVariant codigo = v->value(QStringLiteral("Espera_Codigo"));
            carregaLista(QStringLiteral("A"), v->field(QStringLiteral("Pac_Nome")).toString());
            // The list now holds entries of status "A" matching the name, so the entry found may
            // be absent from it. Without a located row there is nothing to load, and the edit is
            // given up.
            if (!dsListaEspera->locate(QStringLiteral("Espera_Codigo"), codigo)) {
                Dialogs::messageBox(kMsgErroLocalizarAlteracao, RegistryKit::Caption, Dialogs::Icon::Error,
                                    Dialogs::Ok);
                defineModo(Modo::Lista);
                limpaPainel();
                return;
            }
            // Loads the panel and the snapshot from the located row before edit mode starts, since
            // from then on listaMudou no longer fills the panel.
            mostraEntrada();
            iniciaAlteracao();
            return;
        }
        // Anything but an explicit "No" counts as cancelling, so dismissing the box does not
        // create a duplicate.
        if (r != Dialogs::No) {
            defineModo(Modo::Lista);
            limpaPainel();
            return;
        }
    }

    // The log starts with who began the inclusion and for which patient. If the user went on
    // despite the warning, the warning text becomes a second line, and salvar adds the line about
    // the saving itself.
    QString log = acrescenta(QString(), linhaInicioInclusao(Autor::daSessao(), pac, editPac_Nome->text()));
    if (!aviso.isEmpty())
        log = acrescenta(log, linhaAlerta(aviso));
    memoLog->setPlainText(log);
    m_log = log;
    m_carregada = {};
    // Edit mode and the "I" below belong together: salvar does nothing outside edit mode and takes
    // the insert path on "I".
    defineModo(Modo::Edicao);
    TipoListaIncluiAltera = QStringLiteral("I");
    dtDataIni->setFocus();
}

void TListaEspera::alterar()
{
    if (!dsListaEspera->isOpen() || dsListaEspera->isEmpty() || dsListaEspera->recNo() < 0)
        return;
    // The panel shows the entry (also after "Cancelar" cleared it on the same row).
    mostraEntrada();
    iniciaAlteracao();
}

// Can be used during an edit: it reloads the patient fields from the registry afterwards and
// leaves the waiting data typed so far in place.
void TListaEspera::alterarPaciente()
{
    // The registry edits the panel's own patient: the patient dataset is put on it first.
    CatalogDataset *p = DmClinica->dsVestrelPaciente;
    const QString nome = editPac_Nome->text();
    bool ok = false;
    const qint64 pac = editPac_Codigo->text().toLongLong(&ok);
    p->close();
    p->setParam(QStringLiteral("pCLIID"), Session.cliId());
    p->setParam(QStringLiteral("pPacNome"), QString());
    // An empty or non-numeric code leaves ok false; the query then gets -1 and the locate below is
    // skipped.
    p->setParam(QStringLiteral("pPacCodigo"), ok ? pac : -1);
    p->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    p->open();
    if (ok)
        p->locate(QStringLiteral("Pac_Codigo"), pac);
    auto *form = new TCadastroPacientes({.OrigemChamadaCADPAC = frmCadastroPacientes::Origem::AlterarAgenda}, this);
    frmCadastroPacientes::CadastroPacientes = form;
    form->editLocalizar->setText(nome);
    Forms::execModal(form);
    // The registry works on the same dataset, so finding no current row after it closes is taken
    // to mean the patient was deleted. The edit then ends, as the entry would have no patient to
    // refer to.
    if (!p->isOpen() || p->isEmpty() || p->recNo() < 0) {
        Dialogs::messageBox(ListaEspera::kMsgPacienteExcluido, RegistryKit::Caption, Dialogs::Icon::Error, Dialogs::Ok);
        defineModo(Modo::Lista);
        return;
    }
    pacienteDoDataset();
}

// Validates the panel, writes it as an insert or an update, and shows the saved entry in a
// reloaded list. The mode changes only after the write has succeeded, so a refusal, a failed
// update or an exception leaves the typed data on screen.
void TListaEspera::salvar()
{
    using namespace ListaEspera;
    if (m_modo != Modo::Edicao)
        return;
    // Copied now because limpaPainel empties the field before the name is needed to reload the
    // list.
    const QString nome = editPac_Nome->text();
    const QString observacao = memoObservacao->toPlainText();
    const bool inclusao = TipoListaIncluiAltera == QLatin1String("I");
    // A refusal carries its message, whether it is shown as an error or as information, and the
    // column concerned; controleDe turns that column into the widget to focus, or null for none.
    if (const auto recusa =
            verificaGravacao(editPac_Codigo->text(), observacao, inclusao, dtDataIni->date(), dtDataFim->date())) {
        if (recusa->erro)
            Dialogs::messageBox(recusa->mensagem, RegistryKit::Caption, Dialogs::Icon::Error, Dialogs::Ok);
        else
            RegistryKit::info(recusa->mensagem);
        if (QWidget *controle = controleDe(recusa->coluna))
            controle->setFocus();
        return;
    }
    const qint64 pac = editPac_Codigo->text().trimmed().toLongLong();
    const bool temLimite = rbLimiteSim->isChecked();
    Entrada e;
    e.medId = m_abertura.MedIDEspera;
    e.pacCodigo = pac;
    e.inicio = dtDataIni->date();
    // The limit picker's date is passed even when the user chose no limit; temLimite is what tells
    // the two cases apart.
    e.limite = dtDataFim->date();
    e.temLimite = temLimite;
    e.status = statusEscolhido();
    e.observacao = observacao;
    Gravacao g(*DmClinica->UniConnectionCliente, Session.cliId());
    qint64 salvo = 0;
    if (inclusao) {
        // A new entry continues m_log, which incluir started, while the update below continues the
        // log as loaded in m_carregada. Both add to the text and do not replace it.
        e.log = acrescenta(m_log, linhaSalvouInclusao(Autor::daSessao(), temLimite, e.inicio, e.limite));
        salvo = g.inclui(e);
        defineModo(Modo::Lista);
        limpaPainel();
        RegistryKit::info(kMsgIncluido);
    } else {
        e.log = acrescenta(m_carregada.log, linhaSalvouAlteracao(Autor::daSessao(), temLimite, e.inicio, e.limite));
        // For any result but Gravado the form stays in edit mode with the input intact, so the
        // user can copy it, try again or cancel.
        if (g.altera(CodigoRegistroListaEspera, e, m_carregada) != Resultado::Gravado) {
            Dialogs::messageBox(kMsgErroAlteracao, RegistryKit::Caption, Dialogs::Icon::Error, Dialogs::Ok);
            return;
        }
        salvo = CodigoRegistroListaEspera;
        defineModo(Modo::Lista);
        limpaPainel();
        RegistryKit::info(kMsgAlterado);
    }
    // The reload asks for waiting entries with the patient's name. An entry just saved as "E" or
    // "C" may therefore not be in the list; the locate result is ignored and the list keeps the
    // row it has.
    carregaLista(QStringLiteral("A"), nome);
    dsListaEspera->locate(QStringLiteral("Espera_Codigo"), salvo);
    // Called a second time because the call above worked out the buttons from the old list; this
    // one uses the reloaded rows and the row located in them.
    defineModo(Modo::Lista);
}

QWidget *TListaEspera::controleDe(const QString &coluna) const
{
    // Only the note takes the focus back; the patient and the dates leave it where it is.
    return coluna == QLatin1String("Esp_Observacao") ? memoObservacao : nullptr;
}

// Cancels the entry through Gravacao with a log line naming the session's author, and then
// refreshes the list whatever the outcome, since a refusal can mean that the rows shown are out of
// date.
void TListaEspera::excluir()
{
    using namespace ListaEspera;
    if (!dsListaEspera->isOpen() || dsListaEspera->isEmpty())
        return;
    if (Dialogs::messageBox(kMsgPerguntaCancelar, RegistryKit::Caption, Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;
    // The key is taken before the write and the refresh, because it is what finds the entry again
    // afterwards.
    CodigoRegistroListaEspera = dsListaEspera->value(QStringLiteral("Espera_Codigo")).toLongLong();
    Gravacao g(*DmClinica->UniConnectionCliente, Session.cliId());
    switch (g.cancela(CodigoRegistroListaEspera, linhaCancelou(Autor::daSessao()))) {
    // An entry that is gone and one that has changed get the same message; an entry already
    // scheduled gets its own, as it may not be cancelled from here.
    case Resultado::NaoEncontrado:
    case Resultado::Mudou:
        Dialogs::messageBox(kMsgErroLocalizarRegistro, RegistryKit::Caption, Dialogs::Icon::Error, Dialogs::Ok);
        break;
    case Resultado::Agendado:
        Dialogs::messageBox(kMsgCancelamentoRecusado, RegistryKit::Caption, Dialogs::Icon::Error, Dialogs::Ok);
        break;
    case Resultado::Gravado:
        break;
    }
    // The position is remembered in case the entry drops out of the filtered list. Cancelling
    // index 2 of five waiting entries leaves four, and index 2 is then the entry that followed it,
    // so the user stays in the same place.
    const int linha = dsListaEspera->recNo();
    dsListaEspera->refresh();
    if (!dsListaEspera->locate(QStringLiteral("Espera_Codigo"), CodigoRegistroListaEspera) && !dsListaEspera->isEmpty())
        dsListaEspera->moveTo(linha);
    // The refreshed row may have the same position but other contents, so the total and the panel
    // are updated explicitly.
    listaMudou();
}

// Throws away the input after a confirmation that defaults to "No". There is nothing to undo in
// the waiting list, because both inclusion and alteration write only in salvar. The panel stays
// blank even though the grid is still on a row, until the row changes or "Alterar" loads it.
void TListaEspera::cancelar()
{
    if (Dialogs::messageBox(ListaEspera::kMsgPerguntaCancelarEdicao, RegistryKit::Caption, Dialogs::Icon::Question,
                            Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;
    defineModo(Modo::Lista);
    limpaPainel();
}
