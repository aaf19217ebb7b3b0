/*
 * Finds a patient by name, prontuário or CPF and leaves the result as the current row of the
 * shared DmClinica->dsVestrelPaciente, which the grid displays directly. A search goes from the
 * text box through localizar() to PacienteRegras::buscar, and the outcome is either a message or a
 * filled grid. Beside it runs the waiting-list path: agendarListaEspera() records an entry and its
 * patient as a pair of ids, and a later search that lands on somebody else drops the pair. The
 * caller reads the dataset and pCodigoEspera() once the dialog ends.
 */
#include "frmLocalizarPaciente.h"

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "PacienteRegras.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmCadastroPacientes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmLocalizarPaciente;

// Delegates with a default Abertura, whose empty pPacienteListaEspera keeps the waiting-list
// controls hidden in showEvent().
TLocalizarPaciente::TLocalizarPaciente(QWidget *parent) : TLocalizarPaciente(frmLocalizarPaciente::Abertura{}, parent)
{}

// Builds the widgets and wires them; the search mode and the visibility of the waiting-list
// controls are settled later, in showEvent(). The opening data is copied into the dialog, so the
// caller may pass a temporary.
TLocalizarPaciente::TLocalizarPaciente(const frmLocalizarPaciente::Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("LocalizarPaciente"));
    setWindowTitle(QStringLiteral("Localizar Paciente"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("LOCALIZAR PACIENTE"));

    auto *busca = new QHBoxLayout;
    editLocalizar = new QLineEdit(this);
    editLocalizar->setObjectName(QStringLiteral("editLocalizar"));
    btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the search
    // box would then press one of them as well as run the search. The other buttons below are
    // switched off for the same reason.
    btnLocalizar->setAutoDefault(false);
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnLocalizar);
    root->addLayout(busca);

    rgTipoBusca = new QGroupBox(QStringLiteral("Tipo de busca"), this);
    rgTipoBusca->setObjectName(QStringLiteral("rgTipoBusca"));
    auto *tipos = new QHBoxLayout(rgTipoBusca);
    rbNome = new QRadioButton(QStringLiteral("Nome"), rgTipoBusca);
    rbNome->setObjectName(QStringLiteral("rgTipoBusca_0"));
    rbProntuario = new QRadioButton(QStringLiteral("Prontuário"), rgTipoBusca);
    rbProntuario->setObjectName(QStringLiteral("rgTipoBusca_1"));
    rbCPF = new QRadioButton(QStringLiteral("CPF"), rgTipoBusca);
    rbCPF->setObjectName(QStringLiteral("rgTipoBusca_2"));
    tipos->addWidget(rbNome);
    tipos->addWidget(rbProntuario);
    tipos->addWidget(rbCPF);
    rbNome->setChecked(true);
    root->addWidget(rgTipoBusca);

    GrListaPaciente = new QTableView(this);
    GrListaPaciente->setObjectName(QStringLiteral("GrListaPaciente"));
    GrListaPaciente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(GrListaPaciente, 1);
    auto *legenda = new QHBoxLayout;
    auto *cor = new QLabel(this);
    cor->setObjectName(QStringLiteral("shpRemovido"));
    cor->setFixedSize(14, 14);
    cor->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); border: 1px solid black;"));
    legenda->addWidget(cor);
    legenda->addWidget(new QLabel(QStringLiteral("Paciente removido"), this));
    legenda->addStretch();
    root->addLayout(legenda);

    lbListaEspera1 = new QLabel(QStringLiteral("Existe(m) paciente(s) na lista de espera, clique"), this);
    lbListaEspera1->setObjectName(QStringLiteral("lbListaEspera1"));
    lbListaEspera2 = new QLabel(QStringLiteral("no botão abaixo para localizar."), this);
    lbListaEspera2->setObjectName(QStringLiteral("lbListaEspera2"));
    btnListaEspera = new QPushButton(QStringLiteral("Agendar um paciente da lista de espera"), this);
    btnListaEspera->setObjectName(QStringLiteral("btnListaEspera"));
    btnListaEspera->setAutoDefault(false);
    root->addWidget(lbListaEspera1);
    root->addWidget(lbListaEspera2);
    root->addWidget(btnListaEspera);

    auto *botoes = new QHBoxLayout;
    btnCadastrarAlterar = new QPushButton(QStringLiteral("Cadastrar/Alterar o selecionado"), this);
    btnCadastrarAlterar->setObjectName(QStringLiteral("btnCadastrarAlterar"));
    btnCadastrarAlterar->setAutoDefault(false);
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    btnSelecionar->setAutoDefault(false);
    botoes->addWidget(btnCadastrarAlterar);
    botoes->addStretch();
    botoes->addWidget(btnSelecionar);
    root->addLayout(botoes);

    // The grid works on the shared dataset, not on a copy, so moving through the rows moves the
    // current record that the opener will read.
    m_grid = new DatasetGrid(GrListaPaciente, DmClinica->dsVestrelPaciente, this);
    GridColumn nascimento(QStringLiteral("Pac_Nascimento"), QStringLiteral("Data Nascimento"), 110);
    nascimento.displayFormat = QStringLiteral("dd/mm/yyyy");
    m_grid->setColumns({{QStringLiteral("Pac_Codigo"), QStringLiteral("Código"), 70},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Nome"), 260},
                        {QStringLiteral("Pac_CPF"), QStringLiteral("CPF"), 110},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1"), 110},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2"), 110},
                        nascimento});
    // Keyed on the letter in Pac_Status: "R" paints the row red with black text. The red is the
    // one of the legend square shpRemovido, so the two must change together.
    m_grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Pac_Status"), {{QStringLiteral("R"), {QColor(255, 0, 0), Qt::black}}}));

    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, [this] { localizar(); });
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, [this] { localizar(); });
    // The clicked signal comes from the user alone; setChecked() does not emit it. Switching
    // therefore runs the handler once, where toggled would fire for both the button left and the
    // one chosen.
    for (QRadioButton *rb : {rbNome, rbProntuario, rbCPF})
        Forms::connectHandler(rb, &QRadioButton::clicked, this, [this] { tipoBuscaMudou(); });
    // Accepts without checking for a row, so an opener has to test whether the dataset is empty
    // before using the patient.
    Forms::connectHandler(btnSelecionar, &QPushButton::clicked, this, [this] { accept(); });
    Forms::connectHandler(btnCadastrarAlterar, &QPushButton::clicked, this, [this] { cadastrarAlterar(); });
    Forms::connectHandler(btnListaEspera, &QPushButton::clicked, this, [this] { agendarListaEspera(); });
    resize(820, 520);
    LocalizarPaciente = this;
}

// Prepares the dialog on its first real show. Spontaneous events, such as restoring a minimized
// window, and later shows of the same instance are skipped by way of the vestrelShown property, so
// they do not wipe the search or the picked entry.
void TLocalizarPaciente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    setProperty("vestrelShown", true);
    // A waiting-list entry of an earlier use never carries over into this one.
    m_pCodigoEspera = -1;
    m_pPacienteEspera = -1;
    rbNome->setChecked(true);
    // Called directly because setChecked() above emits no clicked signal; without it the box would
    // not be cleared and focused for the first search.
    tipoBuscaMudou();
    // The match is exact and case-sensitive: another value, an empty one included, hides the three
    // controls.
    const bool espera = m_abertura.pPacienteListaEspera == QLatin1String("SIMX");
    lbListaEspera1->setVisible(espera);
    lbListaEspera2->setVisible(espera);
    btnListaEspera->setVisible(espera);
}

// Adapts the search box to the chosen type. The text goes first, since a typed name would not
// satisfy the digits-only rule of the other two types. setValidator() does not take ownership,
// which is why the validator gets the box as its parent.
void TLocalizarPaciente::tipoBuscaMudou()
{
    editLocalizar->clear();
    if (rbNome->isChecked())
        editLocalizar->setValidator(nullptr);
    else
        editLocalizar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editLocalizar));
    editLocalizar->setFocus();
}

// Runs the search and keeps the waiting-list pair consistent with what it found.
// ResultadoBusca::Nada leaves the pair as it was, while a CPF failure, an empty result or one at
// the limit sets the entry to -1, so the opener does not book against it.
void TLocalizarPaciente::localizar()
{
    using namespace PacienteRegras;
    const TipoBusca tipo = rbNome->isChecked() ? TipoBusca::Nome : rbProntuario->isChecked() ? TipoBusca::Prontuario : TipoBusca::CPF;
    Dataset *ds = DmClinica->dsVestrelPaciente;
    const ResultadoBusca r = buscar(*ds, Session.cliId(), tipo, editLocalizar->text(), QStringLiteral("A"));
    switch (r) {
    case ResultadoBusca::Nada:
        return;
    case ResultadoBusca::CpfNaoEncontrado:
        RegistryKit::info(mensagemCpfNaoEncontrado());
        m_pCodigoEspera = -1;
        return;
    case ResultadoBusca::CpfRemovido:
        RegistryKit::info(mensagemCpfRemovido());
        m_pCodigoEspera = -1;
        return;
    case ResultadoBusca::Aberto:
        break;
    }
    const int linhas = ds->recordCount();
    // Reaching the limit already counts as too many: a result of exactly kLimiteBusca rows brings
    // the message and drops the entry.
    if (linhas >= kLimiteBusca) {
        RegistryKit::info(mensagemLimite());
        m_pCodigoEspera = -1;
    } else if (linhas == 0) {
        RegistryKit::info(mensagemNenhum());
        // With a single row the patient is known and can be compared. If entry 7 was picked with
        // patient 50, finding 50 keeps both ids, while finding 81 sets both to -1.
        m_pCodigoEspera = -1;
    } else if (linhas == 1 && m_pCodigoEspera >= 0 && ds->value(QStringLiteral("Pac_Codigo")).toLongLong() != m_pPacienteEspera) {
        // The patient found is not the one picked from the waiting list.
        m_pPacienteEspera = -1;
        m_pCodigoEspera = -1;
    }
}

// Opens the patient registry on top of this dialog. The global pointer and the search text are set
// before the form runs, so both are in place when it starts.
void TLocalizarPaciente::cadastrarAlterar()
{
    // The registry opens as from the menu: search enabled, nothing enforced.
    auto *form = new TCadastroPacientes(this);
    frmCadastroPacientes::CadastroPacientes = form;
    form->editLocalizar->setText(editLocalizar->text());
    Forms::execModal(form);
}

// Lets the user pick a waiting-list entry for the day and doctor given by the opener, then pairs
// it with the patient that is current in the shared dataset afterwards.
void TLocalizarPaciente::agendarListaEspera()
{
    const std::optional<qint64> escolhida = RegisteredForms::escolhe(
        Aberturas::kLocalizaPacienteEspera,
        {.DataIniLocaliza = m_abertura.DataInilistaE, .MedCodigoLocaliza = m_abertura.MedCodigolistaE});
    // Read after the selection form returns, because the patient is taken from the dataset and not
    // from the returned value, which carries the entry alone. A closed or empty dataset gives -1.
    Dataset *ds = DmClinica->dsVestrelPaciente;
    m_pPacienteEspera = ds->isOpen() && !ds->isEmpty() ? ds->value(QStringLiteral("Pac_Codigo")).toLongLong() : -1;
    // The entry picked there is the one the booking refers to; closed there, the earlier one stays.
    if (escolhida)
        m_pCodigoEspera = *escolhida;
    // An entry without a patient is of no use to the booking, so even one just picked is dropped
    // here.
    if (m_pPacienteEspera < 0)
        m_pCodigoEspera = -1;
}
