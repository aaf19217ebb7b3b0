/*
 * Finds patients by name, record number or CPF and shows the record text of the chosen one, with a
 * chooser to switch specialty. A search fills the shared patient dataset; the first row found, or
 * a clicked row, goes through carregaProntuario, which loads the record rows and the specialties.
 * Choosing a specialty then only moves within the rows already loaded. The list's context menu
 * opens entry windows that outlive this dialog, and the patient registration form. The datasets
 * belong to DmClinica, so their current rows are state shared with other forms.
 */
#include "frmProntuario.h"

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ProntuarioGravacao.h"
#include "ProntuarioRegras.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmCadastroPacientes.h"
#include "frmProntuarioInclusao.h"
#include "frmVestrelClinicaMenu.h"
#include "ScrollHelpers.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shown by the menu commands that need a patient when the list has none.
const QString kNenhumNaLista = QStringLiteral("Nenhum paciente na lista, utilize a pesquisa para encontrar um.");

// Returns the pointer with its own type, so a widget or action can be created, named and assigned
// in one expression.
template <class W>
W *namedProntuario(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TProntuario::TProntuario(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TProntuario"));
    setWindowTitle(QStringLiteral("Prontuário"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("INFORMAÇÕES DO PRONTUÁRIO"));

    auto *busca = new QHBoxLayout;
    rgTipoBusca = namedProntuario(new QGroupBox(QStringLiteral("Tipo de busca"), this), "rgTipoBusca");
    rbNome = namedProntuario(new QRadioButton(QStringLiteral("Nome"), rgTipoBusca), "rbNome");
    rbProntuario = namedProntuario(new QRadioButton(QStringLiteral("Prontuário"), rgTipoBusca), "rbProntuario");
    rbCPF = namedProntuario(new QRadioButton(QStringLiteral("CPF"), rgTipoBusca), "rbCPF");
    auto *grupo = new QButtonGroup(rgTipoBusca);
    // The ids 0, 1 and 2 must match tipoBusca(), whose result is cast to
    // ProntuarioGravacao::TipoBusca; a new search type has to be added in all of these places.
    grupo->addButton(rbNome, 0);
    grupo->addButton(rbProntuario, 1);
    grupo->addButton(rbCPF, 2);
    rbNome->setChecked(true);
    auto *tipos = new QHBoxLayout(rgTipoBusca);
    tipos->addWidget(rbNome);
    tipos->addWidget(rbProntuario);
    tipos->addWidget(rbCPF);
    busca->addWidget(rgTipoBusca);
    auto *texto = new QVBoxLayout;
    texto->addWidget(new QLabel(QStringLiteral("Informe Nome para pesquisar um paciente."), this));
    editLocalizar = namedProntuario(new QLineEdit(this), "editLocalizar");
    editLocalizar->setToolTip(QStringLiteral("Informe uma parte ou todo o nome do paciente"));
    texto->addWidget(editLocalizar);
    busca->addLayout(texto, 1);
    btnPesquisa = namedProntuario(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisa");
    btnPesquisa->setToolTip(QStringLiteral("Pesquisar nome ou prontuário"));
    // A QDialog clicks an auto-default button on Enter. As returnPressed already starts the
    // search, leaving this on could run it twice.
    btnPesquisa->setAutoDefault(false);
    busca->addWidget(btnPesquisa, 0, Qt::AlignBottom);
    root->addLayout(busca);

    auto *corpo = new QSplitter(Qt::Vertical, this);
    auto *lista = new QWidget(corpo);
    auto *listaL = new QVBoxLayout(lista);
    listaL->setContentsMargins(0, 0, 0, 0);
    listaL->addWidget(new QLabel(
        QStringLiteral("Lista de Pacientes (Clique com o botão direito no paciente para opções)"), lista));
    GrListaPaciente = namedProntuario(new QTableView(lista), "GrListaPaciente");
    GrListaPaciente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaPaciente->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrListaPaciente->setContextMenuPolicy(Qt::CustomContextMenu);
    listaL->addWidget(GrListaPaciente);
    auto *registro = new QWidget(corpo);
    auto *regL = new QVBoxLayout(registro);
    regL->setContentsMargins(0, 0, 0, 0);
    regL->addWidget(new QLabel(QStringLiteral("Escolha a especialidade:"), registro));
    lkpEspecialidade = namedProntuario(new QComboBox(registro), "lkpEspecialidade");
    regL->addWidget(lkpEspecialidade);
    regL->addWidget(new QLabel(QStringLiteral("Prontuário"), registro));
    MemProntuario = namedProntuario(new QPlainTextEdit(registro), "MemProntuario");
    // The text is only displayed here; new data goes in through the TProntuarioInclusao window.
    MemProntuario->setReadOnly(true);
    regL->addWidget(MemProntuario, 1);
    corpo->addWidget(lista);
    corpo->addWidget(registro);
    root->addWidget(corpo, 1);
    Forms::resizeWithin(this, 1000, 700);

    m_grid = new DatasetGrid(GrListaPaciente, DmClinica->dsVestrelPaciente, this);
    // The birth date column is built apart because its display format is set after construction;
    // the others need only field, heading and width.
    GridColumn nascimento(QStringLiteral("Pac_Nascimento"), QStringLiteral("Data Nascimento"), 110);
    nascimento.displayFormat = QStringLiteral("dd/mm/yyyy");
    m_grid->setColumns({{QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuario"), 80},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Nome"), 280},
                        {QStringLiteral("Pac_CPF"), QStringLiteral("CPF"), 110},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1"), 110},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2"), 110},
                        nascimento});

    PopupMenu1 = namedProntuario(new QMenu(this), "PopupMenu1");
    Incluirdadosnopronturio1 = namedProntuario(PopupMenu1->addAction(QStringLiteral("Incluir dados no prontuário")),
                                               "Incluirdadosnopronturio1");
    Arquivo1 = namedProntuario(PopupMenu1->addAction(QStringLiteral("Arquivo")), "Arquivo1");
    Cadastrarumpaciente1 =
        namedProntuario(PopupMenu1->addAction(QStringLiteral("Cadastrar um paciente")), "Cadastrarumpaciente1");

    Forms::connectHandler(btnPesquisa, &QPushButton::clicked, this, &TProntuario::btnPesquisaClick);
    Forms::connectHandler(editLocalizar, &QLineEdit::returnPressed, this, &TProntuario::btnPesquisaClick);
    Forms::connectHandler(grupo, &QButtonGroup::idClicked, this, &TProntuario::rgTipoBuscaClick);
    // Clicking the patient already selected also reloads the record.
    Forms::connectHandler(GrListaPaciente, &QTableView::clicked, this, &TProntuario::carregaProntuario);
    // activated fires only on a choice by the user, so filling the chooser in carregaProntuario
    // does not call mostraEspecialidade. The item's data holds the specialty code, its text the
    // description.
    Forms::connectHandler(lkpEspecialidade, &QComboBox::activated, this,
                          [this] { mostraEspecialidade(lkpEspecialidade->currentData().toString()); });
    Forms::connectHandler(Incluirdadosnopronturio1, &QAction::triggered, this,
                          &TProntuario::Incluirdadosnopronturio1Click);
    Forms::connectHandler(Arquivo1, &QAction::triggered, this, &TProntuario::Arquivo1Click);
    Forms::connectHandler(Cadastrarumpaciente1, &QAction::triggered, this, &TProntuario::Cadastrarumpaciente1Click);
    // The permissions are refreshed just before the menu appears. A scroll area reports this
    // position relative to its viewport, so the viewport, not the table, maps it to the screen.
    Forms::connectHandler(GrListaPaciente, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupMenu1Popup();
        PopupMenu1->popup(GrListaPaciente->viewport()->mapToGlobal(p));
    });
}

// This body runs before QObject deletes the children, which is the last chance to detach the entry
// windows. Without it they would be destroyed along with the browser, including text still being
// typed.
TProntuario::~TProntuario()
{
    // The entries opened here are windows of their own: they stay open after the browser.
    for (const QPointer<TProntuarioInclusao> &e : std::as_const(m_entradas))
        if (e && e->parent() == this) {
            // Visibility and geometry are read before setParent(), which hides a widget and can
            // lose its place; both are restored afterwards. Entries already closed are null in the
            // list and are skipped by the test above.
            const bool visivel = e->isVisible();
            const QRect geometria = e->geometry();
            e->setParent(nullptr, Qt::Window);
            e->setGeometry(geometria);
            if (visivel)
                e->show();
        }
}

void TProntuario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // There is no first-show flag here: each show event empties the search field, while the search
    // type and the patient list stay as they were.
    editLocalizar->clear();
}

int TProntuario::tipoBusca() const
{
    // Gives the button's id: CPF 2, Prontuário 1, otherwise 0, so the name search is also the
    // fallback when neither of the others is checked.
    return rbCPF->isChecked() ? 2 : (rbProntuario->isChecked() ? 1 : 0);
}

void TProntuario::rgTipoBuscaClick()
{
    // Cleared before the validator changes, as a name typed earlier would not fit a digits-only
    // field. The pattern accepts an empty field and keeps leading zeros, so "00123" stays as
    // typed.
    editLocalizar->clear();
    // "Prontuário" and "CPF" take digits only
    if (tipoBusca() == 0)
        editLocalizar->setValidator(nullptr);
    else
        editLocalizar->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editLocalizar));
    // The click left the focus on the radio button; this lets the user type at once.
    editLocalizar->setFocus();
}

void TProntuario::btnPesquisaClick()
{
    // The rows arrive in the patient dataset passed by reference; the result only tells whether a
    // list was produced and which message to show.
    const ProntuarioGravacao::ResultadoBusca r = ProntuarioGravacao::pesquisaPaciente(
        *DmClinica->dsVestrelPaciente, Session.cliId(),
        static_cast<ProntuarioGravacao::TipoBusca>(tipoBusca()), editLocalizar->text());
    // When nothing was listed, the record on screen is left as it was and only the message, if
    // there is one, appears.
    if (!r.listou) {
        if (!r.mensagem.isEmpty())
            RegistryKit::info(r.mensagem);
        return;
    }
    // A search that finds nobody must also clear the record, or the text of the previous patient
    // would remain under an empty list.
    if (DmClinica->dsVestrelPaciente->isEmpty()) {
        fechaProntuario();
    } else {
        // The first patient found is loaded without waiting for a click.
        DmClinica->dsVestrelPaciente->first();
        carregaProntuario();
    }
    // This message comes last, so list and record are already up to date when it appears.
    if (!r.mensagem.isEmpty())
        RegistryKit::info(r.mensagem);
}

bool TProntuario::temPaciente()
{
    Dataset *p = DmClinica->dsVestrelPaciente;
    // The open test comes first, so isEmpty() is asked only of an open dataset.
    return p->isOpen() && !p->isEmpty();
}

// Empties the record side only; the patient list is not touched.
void TProntuario::fechaProntuario()
{
    DmClinica->dsProntuario->close();
    DmClinica->dsEspecProntuario->close();
    lkpEspecialidade->clear();
    MemProntuario->clear();
}

// Reloads everything that depends on the current patient: record rows, specialties, chooser and
// memo. Both a search and a click on the list end here, so the parts are always replaced together.
void TProntuario::carregaProntuario()
{
    if (!temPaciente()) {
        fechaProntuario();
        return;
    }
    const qint64 cliId = Session.cliId();
    const qint64 pacCodigo = DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Codigo")).toLongLong();
    Dataset *pront = DmClinica->dsProntuario;
    // The parameters are changed while the dataset is closed, so open() reads the rows of the new
    // client and patient pair.
    pront->close();
    pront->setParam(QStringLiteral("pCliID"), cliId);
    pront->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    pront->open();
    // The result says whether there are specialties to offer for this patient. If so, the chooser
    // is filled from dsEspecialidade; if not, dsEspecProntuario is closed and the chooser stays
    // empty.
    const bool tem = ProntuarioGravacao::FiltraEspecialidade(*DmClinica->dsEspecProntuario, *DmClinica->dsEspecialidade,
                                                             cliId, pacCodigo);
    if (!tem)
        DmClinica->dsEspecProntuario->close();
    // Cleared in both cases, so no specialty of the previous patient can be chosen.
    lkpEspecialidade->clear();
    Dataset *esp = DmClinica->dsEspecialidade;
    if (tem)
        for (int i = 0; i < esp->recordCount(); ++i) {
            // Walking the rows moves the cursor of the shared dataset, which ends on its last row.
            esp->moveTo(i);
            lkpEspecialidade->addItem(esp->value(QStringLiteral("Cbo_Descricao")).toString(),
                                      esp->value(QStringLiteral("Cbo_Codigo")).toString());
        }
    // The memo starts on the patient's first record row, the chooser on the first specialty.
    pront->first();
    // An empty chooser gets index -1, no selection. Setting the index in code does not emit
    // activated, so the memo is filled directly below.
    lkpEspecialidade->setCurrentIndex(lkpEspecialidade->count() > 0 ? 0 : -1);
    // A patient without record rows gets an empty memo instead of a read from a missing row.
    QString texto = pront->isEmpty() ? QString() : pront->value(QStringLiteral("Pront_Texto")).toString();
    // Stored line breaks of two characters become a single line feed before display.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemProntuario->setPlainText(texto);
}

// Shows the record text of one specialty by moving the already open record dataset to its row; no
// query is run again.
void TProntuario::mostraEspecialidade(const QString &cbo)
{
    Dataset *pront = DmClinica->dsProntuario;
    const std::optional<int> numero = ProntuarioRegras::cboNumero(cbo);
    QString texto;
    // The first operand tests whether the code gave a number, not whether it is nonzero. If there
    // is no number, the dataset is closed or no row matches, texto stays empty and the memo is
    // cleared, so it never shows another specialty's text.
    if (numero && pront->isOpen() && pront->locate(QStringLiteral("CBOS"), *numero))
        texto = pront->value(QStringLiteral("Pront_Texto")).toString();
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    MemProntuario->setPlainText(texto);
}

void TProntuario::PopupMenu1Popup()
{
    // Adding to the record is offered only when the session's access type is exactly "M".
    Incluirdadosnopronturio1->setEnabled(Session.TipoAcessoLiberado == QLatin1String("M"));
    // The right to register patients is taken from the main menu's own item, so the rule is kept
    // in one place. Without a main menu, or without that item, the command is disabled.
    QAction *cadastrar = frmVestrelClinicaMenu::VestrelClinicaMenu
                             ? frmVestrelClinicaMenu::VestrelClinicaMenu->menuItem(QStringLiteral("Pronturios1"))
                             : nullptr;
    Cadastrarumpaciente1->setEnabled(cadastrar && cadastrar->isEnabled());
}

void TProntuario::Incluirdadosnopronturio1Click()
{
    // The context menu can be opened over an empty list, so the patient is checked here, before
    // the entry window is created.
    if (!temPaciente()) {
        RegistryKit::info(kNenhumNaLista);
        editLocalizar->setFocus();
        return;
    }
    // A window of its own, held by the browser while it is open (so the modal browser does not
    // block it) and let go when the browser closes.
    auto *entrada = new TProntuarioInclusao({.OrigemChamada = QStringLiteral("O"), .ChamadaOrigemPront = QString(), .ConNumero = 0}, this);
    // The Window flag makes it a top-level window while this dialog remains its parent, which is
    // what the destructor tests. It is set before show() because changing flags hides a widget.
    entrada->setWindowFlags(Qt::Window);
    // Closing the window deletes it, and its QPointer in m_entradas then becomes null by itself.
    entrada->setAttribute(Qt::WA_DeleteOnClose);
    // The name is fixed when the window opens, so the title does not follow a later choice in the
    // list.
    entrada->setWindowTitle(QStringLiteral("Prontuário de: ") +
                            DmClinica->dsVestrelPaciente->value(QStringLiteral("Pac_Nome")).toString());
    entrada->resize(width(), height());
    // This global holds just the newest entry window; m_entradas keeps track of all those opened
    // from here.
    frmProntuarioInclusao::ProntuarioInclusao = entrada;
    m_entradas << entrada;
    // The new window takes the browser's size, or is maximized when the browser is.
    if (isMaximized())
        entrada->showMaximized();
    else
        entrada->show();
}

void TProntuario::Arquivo1Click()
{
    if (!temPaciente()) {
        RegistryKit::info(kNenhumNaLista);
        editLocalizar->setFocus();
        return;
    }
    Dialogs::showMessage(QStringLiteral(
        "Em breve a função de arquivar estará disponível, com ela poderá ser arquivado qualquer tipo de documento do "
        "paciente, de imagens, laudos ou o que for necessário, para mais informações entre em contato com o suporte."));
}

void TProntuario::Cadastrarumpaciente1Click()
{
    // The permission is worked out again because this handler can be called without the menu
    // having been shown; the action's enabled state then serves as the answer.
    PopupMenu1Popup();
    if (!Cadastrarumpaciente1->isEnabled()) {
        RegistryKit::info(QStringLiteral("Sem permissão para cadastrar pacientes."));
        return;
    }
    // The dataset is reopened for the session's client before the registration form is built.
    Dataset *op = DmClinica->dsOperadora;
    op->close();
    op->setParam(QStringLiteral("pCliID"), Session.cliId());
    op->open();
    Forms::execModal(new TCadastroPacientes(this));
}
