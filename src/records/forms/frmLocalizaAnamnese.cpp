/*
 * Searches for patients and opens a clinical form for the one chosen in the grid. The results live
 * in DmClinica->dsVestrelPaciente, which the dialog shares and does not own; the grid, the menu's
 * enabling and the openers all work from it. The button or Return leads to btnPesquisaClick, which
 * leaves the search to ProntuarioGravacao and moves to the first row found. The context menu then
 * leads to abreLista or abreMorse, which take Pac_Codigo from the dataset's current row.
 */
#include "frmLocalizaAnamnese.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ProntuarioGravacao.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmAnamnese.h"
#include "frmEscalaMorse.h"

namespace {

// Names an object and hands it back with its own type, so creation, naming and assignment fit in
// one expression for widgets and actions alike. The name is read as Latin-1.
template <class W>
W *namedLocalizaAnamnese(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TLocalizaAnamnese::TLocalizaAnamnese(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLocalizaAnamnese"));
    setWindowTitle(QStringLiteral("Localizar Anamnese, Exames ou Escala de Morse"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("LOCALIZA ANAMNESE/EXAME/ESCALA DE MORSE"));

    auto *busca = new QHBoxLayout;
    rgTipoBusca = namedLocalizaAnamnese(new QGroupBox(QStringLiteral("Tipo de busca"), this), "rgTipoBusca");
    rbNome = namedLocalizaAnamnese(new QRadioButton(QStringLiteral("Nome"), rgTipoBusca), "rbNome");
    rbProntuario = namedLocalizaAnamnese(new QRadioButton(QStringLiteral("Prontuário"), rgTipoBusca), "rbProntuario");
    rbCPF = namedLocalizaAnamnese(new QRadioButton(QStringLiteral("CPF"), rgTipoBusca), "rbCPF");
    // The group makes the three choices exclusive. Its ids are the numbers tipoBusca returns,
    // although tipoBusca asks the buttons themselves; keep both in step.
    auto *grupo = new QButtonGroup(rgTipoBusca);
    grupo->addButton(rbNome, 0);
    grupo->addButton(rbProntuario, 1);
    grupo->addButton(rbCPF, 2);
    // One choice is checked from the start, and an exclusive group does not let the user uncheck
    // it without picking another, so a search has a type.
    rbNome->setChecked(true);
    auto *tipos = new QHBoxLayout(rgTipoBusca);
    tipos->addWidget(rbNome);
    tipos->addWidget(rbProntuario);
    tipos->addWidget(rbCPF);
    busca->addWidget(rgTipoBusca);
    auto *texto = new QVBoxLayout;
    texto->addWidget(new QLabel(QStringLiteral("Informe Nome para pesquisar um paciente."), this));
    editLocalizar = namedLocalizaAnamnese(new QLineEdit(this), "editLocalizar");
    editLocalizar->setToolTip(QStringLiteral("Informe uma parte ou todo o nome do paciente"));
    texto->addWidget(editLocalizar);
    busca->addLayout(texto, 1);
    btnPesquisa = namedLocalizaAnamnese(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisa");
    btnPesquisa->setToolTip(QStringLiteral("Pesquisar nome ou prontuário"));
    // Return in the edit already starts the search through returnPressed. As an auto-default
    // button this one could be pressed by the same key and search twice.
    btnPesquisa->setAutoDefault(false);
    busca->addWidget(btnPesquisa, 0, Qt::AlignBottom);
    root->addLayout(busca);

    root->addWidget(
        new QLabel(QStringLiteral("Lista de Pacientes (Clique com o botão direito no paciente para opções)"), this));
    GrListaPaciente = namedLocalizaAnamnese(new QTableView(this), "GrListaPaciente");
    GrListaPaciente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaPaciente->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this policy the view emits customContextMenuRequested, which the last connection below
    // relies on to open the menu.
    GrListaPaciente->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(GrListaPaciente, 1);
    resize(900, 560);

    // Bound to the shared dataset, so rows it already holds when the dialog is built can be listed
    // before any search.
    m_grid = new DatasetGrid(GrListaPaciente, DmClinica->dsVestrelPaciente, this);
    GridColumn nascimento(QStringLiteral("Pac_Nascimento"), QStringLiteral("Data Nascimento"), 110);
    nascimento.displayFormat = QStringLiteral("dd/mm/yyyy");
    m_grid->setColumns({{QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuario"), 80},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Nome"), 280},
                        {QStringLiteral("Pac_CPF"), QStringLiteral("CPF"), 110},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1"), 110},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2"), 110},
                        nascimento});

    PopupMenu1 = namedLocalizaAnamnese(new QMenu(this), "PopupMenu1");
    VisualizarAnamnese1 =
        namedLocalizaAnamnese(PopupMenu1->addAction(QStringLiteral("Visualizar Anamnese")), "VisualizarAnamnese1");
    VisualizarExame1 =
        namedLocalizaAnamnese(PopupMenu1->addAction(QStringLiteral("Visualizar Exame")), "VisualizarExame1");
    EscalaMorse1 = namedLocalizaAnamnese(PopupMenu1->addAction(QStringLiteral("Escala de Morse")), "EscalaMorse1");

    Forms::connectHandler(btnPesquisa, &QPushButton::clicked, this, &TLocalizaAnamnese::btnPesquisaClick);
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, &TLocalizaAnamnese::btnPesquisaClick);
    // The letter becomes AnamTipo of the list form: D for the anamnesis entry here, E for the exam
    // entry below. abreLista also uses it to decide on the writing buttons.
    Forms::connectHandler(VisualizarAnamnese1, &QAction::triggered, this, [this] { abreLista(QStringLiteral("D")); });
    Forms::connectHandler(VisualizarExame1, &QAction::triggered, this, [this] { abreLista(QStringLiteral("E")); });
    Forms::connectHandler(EscalaMorse1, &QAction::triggered, this, &TLocalizaAnamnese::abreMorse);
    // The enabling is worked out just before the menu appears, since a search may have changed the
    // rows. The point comes in viewport coordinates, so it is mapped from the viewport; mapping
    // from the view itself would shift the menu by the headers.
    Forms::connectHandler(GrListaPaciente, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1Popup();
        PopupMenu1->popup(GrListaPaciente->viewport()->mapToGlobal(p));
    });
}

void TLocalizaAnamnese::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the typed text is reset on a show; the chosen search type and the listed patients stay.
    editLocalizar->clear();
}

// Gives 2 for CPF, 1 for Prontuário and 0 otherwise, so the name search is the fallback.
// btnPesquisaClick casts the number to ProntuarioGravacao::TipoBusca, so the values must agree
// with that enumeration.
int TLocalizaAnamnese::tipoBusca() const
{
    return rbCPF->isChecked() ? 2 : rbProntuario->isChecked() ? 1 : 0;
}

// True when there is a row to read. The open test comes first, so a closed dataset is not asked
// whether it is empty.
bool TLocalizaAnamnese::temPaciente() const
{
    const Dataset *p = DmClinica->dsVestrelPaciente;
    return p->isOpen() && !p->isEmpty();
}

void TLocalizaAnamnese::PopupMenu1Popup()
{
    const bool tem = temPaciente();
    VisualizarAnamnese1->setEnabled(tem);
    VisualizarExame1->setEnabled(tem);
    EscalaMorse1->setEnabled(tem);
}

void TLocalizaAnamnese::btnPesquisaClick()
{
    const ProntuarioGravacao::ResultadoBusca r = ProntuarioGravacao::pesquisaPaciente(
        *DmClinica->dsVestrelPaciente, Session.cliId(),
        static_cast<ProntuarioGravacao::TipoBusca>(tipoBusca()), editLocalizar->text());
    // Listing and message are handled separately, so one result may both fill the grid and carry a
    // message. The move to the first row is made only when there is one.
    if (r.listou && temPaciente())
        DmClinica->dsVestrelPaciente->first();
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
}

void TLocalizaAnamnese::abreLista(const QString &tipo)
{
    // Checked again although the menu entries are disabled without a patient, because the code
    // below reads the current row.
    if (!temPaciente())
        return;
    // no appointment from the search
    auto *lista = new TAnamnese(
        {.AnamTipo = tipo,
         .PacCodigoIDAnam = DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Codigo")).toLongLong(),
         .ConCodigoAnam = 0},
        this);
    // Both conditions are needed: type D with login type M shows the two buttons, while type E
    // with M, or D with another login type, hides them. It is set before the modal call, so the
    // list appears with the right buttons.
    const bool escreve = tipo == u"D" && Session.usuSistemaLogin == u"M";
    lista->btnNova->setVisible(escreve);
    lista->btnAltera->setVisible(escreve);
    Forms::execModal(lista);
}

void TLocalizaAnamnese::abreMorse()
{
    if (!temPaciente())
        return;
    // Read before the form is opened, so the Morse form gets a fixed patient code and does not
    // depend on the shared current row.
    const qint64 pac = DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Codigo")).toLongLong();
    Forms::execModal(new TEscalaMorse({.PacCodigoIDMorse = pac}, this));
}
