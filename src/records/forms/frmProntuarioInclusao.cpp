/*
 * Builds the window in which a doctor writes a new entry for one patient beside the record already
 * stored. The constructor only creates datasets and widgets; the first show event copies the
 * opening arguments, then picks the layout, clears the fields and loads patient, record and
 * specialties. Saving gathers the widgets into an Entrada, checks it, turns it into a text block,
 * stores that under the chosen CBO and reloads the display. Handlers share m_pacCodigo, zeroed by
 * limpaPaciente and set by carregar, and the current row of dsProntuarioP, which
 * mostraEspecialidade positions and printing reads.
 */
#include "frmProntuarioInclusao.h"

#include "AgendamentoGravacao.h"
#include "ArquivamentoAcesso.h"
#include "Clock.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ProntuarioConsultas.h"
#include "ProntuarioGravacao.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmImpProntuario.h"
#include "frmPesquisaCID.h"
#include "frmfrmLayoutProntuario.h"
#include "ScrollHelpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ProntuarioRegras;

namespace {

// Hands the same pointer back with its own type, so a widget can be created, named and assigned to
// its member in one expression.
template <class W>
W *namedProntuarioInclusao(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Returns its argument so it can wrap a creation expression. A read-only field, unlike a disabled
// one, still takes clicks and allows selection, which the select-all filter relies on.
QLineEdit *somenteLeitura(QLineEdit *e)
{
    e->setReadOnly(true);
    return e;
}

// Holds the shared connection open while the form loads, and lets it go on every way out.
using ProntuarioConsultas::Conectado;

// The logged doctor's row; none for an employee or an administrator (the dataset may still
// hold the row of a doctor who logged out before).
Dataset *medicoLogin()
{
    if (Session.usuSistemaLogin != QLatin1String("M"))
        return nullptr;
    Dataset *ds = DmClinica->dsMedicoLogin;
    // A closed or empty dataset counts as no doctor, so callers have to test for null only and may
    // then read the current row.
    return ds->isOpen() && !ds->isEmpty() ? ds : nullptr;
}

// Gives an empty string when there is no logged doctor, so a comparison such as Med_TipoProntuario
// with "O" fails and the standard layout is used. The value is trimmed, so blanks around a code do
// not spoil such comparisons.
QString doMedico(const char *campo)
{
    Dataset *ds = medicoLogin();
    return ds ? ds->value(QString::fromLatin1(campo)).toString().trimmed() : QString();
}

// A click in a line edit selects its whole text.
class SelecionaTudo : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release because the press before it places the cursor and would drop a
        // selection made then. A drag ends in a release too, so it also leaves the whole text
        // selected.
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto *e = qobject_cast<QLineEdit *>(watched))
                e->selectAll();
        // Returning false passes the event on, so the line edit still does its own handling.
        return false;
    }
};

// The text of a record as the memo shows it.
QString paraTela(QString texto)
{
    // Works on a copy, so the dataset's value keeps its line ends. "a\r\nb" becomes "a\nb", while
    // a lone \r stays as it is.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return texto;
}

// In Qt's mask syntax the > turns what follows to upper case and the character after the
// semicolon, a space, marks blank positions. Typing a010 gives A01.0. The point belongs to the
// mask, so text() of an untouched field is "." and not an empty string.
const QString kCidMascara = QStringLiteral(">a00.0; ");

} // namespace

// Creates the form without loading a patient: the opening arguments wait in m_abertura until the
// first show event.
TProntuarioInclusao::TProntuarioInclusao(const Aberturas::ProntuarioInclusao &abertura, QWidget *parent)
    : QWidget(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TProntuarioInclusao"));
    setWindowTitle(QStringLiteral("Inclusão de dados em prontuário"));
    // The six lists share the client connection but are this form's own datasets, apart from the
    // shared ones in DmClinica, so moving their cursors does not disturb the rows other windows
    // work on.
    DbConnection *conn = DmClinica->UniConnectionCliente;
    using ProntuarioConsultas::ListaInclusao;
    dsVestrelPacienteP = ProntuarioConsultas::novaListaInclusao(ListaInclusao::Paciente, conn, this);
    dsAgendaConsultaP = ProntuarioConsultas::novaListaInclusao(ListaInclusao::Consulta, conn, this);
    dsProntuarioP = ProntuarioConsultas::novaListaInclusao(ListaInclusao::Prontuario, conn, this);
    dsEspecProntuarioP = ProntuarioConsultas::novaListaInclusao(ListaInclusao::EspecProntuario, conn, this);
    dsEspecialidadeP = ProntuarioConsultas::novaListaInclusao(ListaInclusao::Especialidade, conn, this);
    dsCBOMedicoP = ProntuarioConsultas::novaListaInclusao(ListaInclusao::CboMedico, conn, this);

    // The order matters: connectHandlers uses the widgets that buildLayout creates, and
    // setPainelExpandido needs the second row and its toggle button.
    buildLayout();
    connectHandlers();
    setPainelExpandido(false);
    // Tab 0 is the standard page and tab 1 the ophthalmology page. Hiding tab 1 here leaves one
    // page visible until aplicaLayout knows the doctor's layout type.
    PageControl1->setTabVisible(1, false);
}

// A form that was never shown has no real pane heights to store, and m_layoutSalvo keeps a close
// followed by destruction from writing twice. The child widgets still exist at this point, since
// Qt deletes them in the base class destructor, so the splitter can still be read.
TProntuarioInclusao::~TProntuarioInclusao()
{
    // Closing the agenda's tab destroys the form without a close event.
    if (m_mostrado && !m_layoutSalvo)
        SalvaDadosPosIni();
}

// Stacks the toolbar, the patient panel and a splitter with the entry tabs on the left and the
// stored record on the right. The widgets end up with Qt parents, which delete them, so the
// members are plain pointers that nobody frees by hand.
void TProntuarioInclusao::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("PRONTUÁRIO"));

    // toolbar
    auto *bar = new QHBoxLayout;
    auto *lbCbo = new QLabel(QStringLiteral("Informe para qual especialidade será o atendimento."), this);
    lkpCBO = namedProntuarioInclusao(new QComboBox(this), "lkpCBO");
    lkpCBO->setToolTip(QStringLiteral("Informe a especialidade para o atendimento"));
    lkpCBO->setMinimumWidth(260);
    lbCbo->setBuddy(lkpCBO);
    auto *cbo = new QVBoxLayout;
    cbo->addWidget(lbCbo);
    cbo->addWidget(lkpCBO);
    bar->addLayout(cbo);
    bar->addStretch(1);
    btnCancelar = Forms::barButton(this, bar, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    btnLayoutProntuario =
        Forms::barButton(this, bar, "btnLayoutProntuario", QStringLiteral("Layout"), Forms::BarButtonNoAutoDefault);
    btnLayoutProntuario->setToolTip(QStringLiteral("Permite escolher o layout do prontuário"));
    btnSalvar = Forms::barButton(this, bar, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnArquivo = Forms::barButton(this, bar, "btnArquivo", QStringLiteral("Arquivo"), Forms::BarButtonNoAutoDefault);
    btnArquivo->setToolTip(QStringLiteral("Acessar documentos arquivados deste paciente"));
    btnAnamnese = Forms::barButton(this, bar, "btnAnamnese", QStringLiteral("Anamnese"), Forms::BarButtonNoAutoDefault);
    btnPropedeutica =
        Forms::barButton(this, bar, "btnPropedeutica", QStringLiteral("Propedêutica"), Forms::BarButtonNoAutoDefault);
    btnProcedExames =
        Forms::barButton(this, bar, "btnProcedExames", QStringLiteral("Proced/Exames"), Forms::BarButtonNoAutoDefault);
    btnimprimir = Forms::barButton(this, bar, "btnimprimir", QStringLiteral("Imprimir"), Forms::BarButtonNoAutoDefault);
    btnimprimir->setToolTip(QStringLiteral("Para imprimir somente uma parte do prontuário, selecione o texto abaixo e "
                                           "clique em imprimir"));
    // Stays off until mostraEspecialidade finds a stored text to print.
    btnimprimir->setEnabled(false);
    root->addLayout(bar);

    // patient panel: one row (36 pixels) or both (72), toggled by the small button
    pnlPaciente = namedProntuarioInclusao(new QWidget(this), "pnlPaciente");
    auto *pac = new QVBoxLayout(pnlPaciente);
    pac->setContentsMargins(0, 0, 0, 0);
    pac->setSpacing(2);
    auto *linha1 = new QWidget(pnlPaciente);
    // Kept as a member, unlike the first row, because setPainelExpandido shows and hides it later.
    m_linha2 = new QWidget(pnlPaciente);
    auto *l1 = new QHBoxLayout(linha1);
    auto *l2 = new QHBoxLayout(m_linha2);
    l1->setContentsMargins(0, 0, 0, 0);
    l2->setContentsMargins(0, 0, 0, 0);
    btnExpandePaciente = namedProntuarioInclusao(new QToolButton(linha1), "btnExpandePaciente");
    l1->addWidget(btnExpandePaciente);
    // Adds a label and a read-only field to one row and returns the field. The stretch shares out
    // the spare width: with 4 for the name and 1 for its neighbours, the name gets four times as
    // much as each of them. Labels carry accents and are read as UTF-8; object names are plain
    // ASCII.
    const auto campo = [&](QWidget *linha, QHBoxLayout *box, const char *rotulo, const char *nome, int stretch) {
        box->addWidget(new QLabel(QString::fromUtf8(rotulo), linha));
        auto *e = somenteLeitura(namedProntuarioInclusao(new QLineEdit(linha), nome));
        box->addWidget(e, stretch);
        return e;
    };
    editProntuario = campo(linha1, l1, "Prontuario", "editProntuario", 1);
    editPaciente = campo(linha1, l1, "Paciente", "editPaciente", 4);
    editNascimento = campo(linha1, l1, "Data de Nascimento", "editNascimento", 1);
    editIdade = campo(linha1, l1, "Idade", "editIdade", 1);
    editSexo = campo(linha1, l1, "Sexo", "editSexo", 1);
    editFone1 = campo(linha1, l1, "Telefone 1", "editFone1", 1);
    editFone2 = campo(linha1, l1, "Telefone 2", "editFone2", 1);
    editProfissao = campo(m_linha2, l2, "Profissão", "editProfissao", 1);
    editEndereco = campo(m_linha2, l2, "Endereço", "editEndereco", 4);
    editBairro = campo(m_linha2, l2, "Bairro", "editBairro", 1);
    editCidade = campo(m_linha2, l2, "Cidade", "editCidade", 1);
    editEstado = campo(m_linha2, l2, "Estado", "editEstado", 1);
    pac->addWidget(linha1);
    pac->addWidget(m_linha2);
    root->addWidget(pnlPaciente);

    auto *corpo = new QSplitter(Qt::Horizontal, this);
    corpo->setObjectName(QStringLiteral("SplitterCorpo"));
    PageControl1 = namedProntuarioInclusao(new QTabWidget(corpo), "PageControl1");

    // standard tab
    TabSheet1 = namedProntuarioInclusao(new QWidget, "TabSheet1");
    auto *padrao = new QVBoxLayout(TabSheet1);
    // Builds the code, description and search button for either tab. The widgets are created in
    // here, so the member pointers come in by reference and are set before the row is returned.
    // The returned layout has no parent until the caller adds it to the page.
    const auto linhaCid = [&](QWidget *tab, QLineEdit *&codigo, const char *nomeCodigo, QLineEdit *&descricao,
                              const char *nomeDescricao, QPushButton *&pesquisa, const char *nomePesquisa) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("CID"), tab));
        codigo = namedProntuarioInclusao(new QLineEdit(tab), nomeCodigo);
        // a letter, two digits, the fixed point and a digit, each position optional ("A01.0")
        codigo->setInputMask(kCidMascara);
        codigo->setMaximumWidth(80);
        descricao = somenteLeitura(namedProntuarioInclusao(new QLineEdit(tab), nomeDescricao));
        pesquisa = namedProntuarioInclusao(new QPushButton(QStringLiteral("Pesquisar"), tab), nomePesquisa);
        pesquisa->setAutoDefault(false);
        linha->addWidget(codigo);
        linha->addWidget(descricao, 1);
        linha->addWidget(pesquisa);
        return linha;
    };
    padrao->addLayout(linhaCid(TabSheet1, editCodCid, "editCodCid", editCIDDescricao, "editCIDDescricao",
                               btnPesquisaCID, "btnPesquisaCID"));
    padrao->addWidget(new QLabel(QStringLiteral("Passe o cursor do mouse sobre as bordas dos campos de evolução para "
                                                "alterar seu tamanho"),
                                 TabSheet1));
    SplitterPadrao = namedProntuarioInclusao(new QSplitter(Qt::Vertical, TabSheet1), "SplitterPadrao");
    // Dragging a border stops at a pane's minimum height, so no section can be closed by accident
    // and disappear with its text.
    SplitterPadrao->setChildrenCollapsible(false);
    // Adds one labelled memo as a pane of the splitter and sets the member by reference. The order
    // of the calls below is the order of the panes, and alturas and setAlturas address them by
    // position. A pane moved or added here has to be moved or added there too, or the stored
    // heights land on the wrong sections.
    const auto secao = [&](const char *painel, const char *rotulo, const char *memo, QPlainTextEdit *&m, int minimo) {
        auto *p = namedProntuarioInclusao(new QWidget(SplitterPadrao), painel);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QString::fromUtf8(rotulo), p));
        m = namedProntuarioInclusao(new QPlainTextEdit(p), memo);
        l->addWidget(m, 1);
        p->setMinimumHeight(minimo);
        SplitterPadrao->addWidget(p);
        return p;
    };
    PanQueixaDuraHist = secao("PanQueixaDuraHist", "Queixa / Duração / Histórico", "MemQueixa", MemQueixa,
                              ProntuarioLayout::kMinimoQueixa);
    PanExameFisico = secao("PanExameFisico", "Exame Físico", "MemExame", MemExame, ProntuarioLayout::kMinimoOutras);
    PanHipotesesDiag =
        secao("PanHipotesesDiag", "Hipótese Diagnóstica", "MemHipotese", MemHipotese, ProntuarioLayout::kMinimoOutras);
    PanConduta = secao("PanConduta", "Conduta", "MemConduta", MemConduta, ProntuarioLayout::kMinimoOutras);
    PanInformaEssencial =
        secao("PanInformaEssencial", "Informações Essenciais:", "MemInfo", MemInfo, ProntuarioLayout::kMinimoOutras);
    padrao->addWidget(SplitterPadrao, 1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Padrão"));

    // ophthalmology tab
    TabSheet2 = namedProntuarioInclusao(new QWidget, "TabSheet2");
    auto *oft = new QVBoxLayout(TabSheet2);
    oft->addLayout(linhaCid(TabSheet2, editCodCIDOft, "editCodCIDOft", editCodCidDescOft, "editCodCidDescOft",
                            btnPesquisaCIDOft, "btnPesquisaCIDOft"));
    // Same idea as the sections of the standard tab but without a splitter: the memos share the
    // height of their box and do not go below 40 pixels.
    const auto memo = [&](QBoxLayout *box, const char *rotulo, const char *nome) {
        box->addWidget(new QLabel(QString::fromUtf8(rotulo), TabSheet2));
        auto *m = namedProntuarioInclusao(new QPlainTextEdit(TabSheet2), nome);
        m->setMinimumHeight(40);
        box->addWidget(m, 1);
        return m;
    };
    // Only creates the field; the caller places it in a grid or row afterwards.
    const auto edit = [&](const char *nome) {
        auto *e = namedProntuarioInclusao(new QLineEdit(TabSheet2), nome);
        e->setMaximumWidth(90);
        return e;
    };
    auto *historia = new QHBoxLayout;
    auto *hma = new QVBoxLayout, *hp = new QVBoxLayout, *hf = new QVBoxLayout;
    MemHMA = memo(hma, "HMA:", "MemHMA");
    MemHP = memo(hp, "HP:", "MemHP");
    MemHF = memo(hf, "HF:", "MemHF");
    historia->addLayout(hma);
    historia->addLayout(hp);
    historia->addLayout(hf);
    oft->addLayout(historia, 2);

    // Columns 0 to 3 hold the AV DIN fields and columns 4 and 5 the AV CICLO fields, so both
    // blocks line up on the same OD and OE rows.
    auto *acuidade = new QGridLayout;
    editavdirOD = edit("editavdirOD");
    editavdirOD20 = edit("editavdirOD20");
    editavdirOE = edit("editavdirOE");
    editavdirOE20 = edit("editavdirOE20");
    editavdirAd = edit("editavdirAd");
    editavdirJ = edit("editavdirJ");
    editavclicloOD = edit("editavclicloOD");
    editavclicloOE = edit("editavclicloOE");
    const auto rotulo = [&](const char *t) { return new QLabel(QString::fromUtf8(t), TabSheet2); };
    acuidade->addWidget(rotulo("AV DIN"), 0, 0);
    acuidade->addWidget(rotulo("OD:"), 1, 0);
    acuidade->addWidget(editavdirOD, 1, 1);
    acuidade->addWidget(rotulo("20/"), 1, 2);
    acuidade->addWidget(editavdirOD20, 1, 3);
    acuidade->addWidget(rotulo("OE:"), 2, 0);
    acuidade->addWidget(editavdirOE, 2, 1);
    acuidade->addWidget(rotulo("20/"), 2, 2);
    acuidade->addWidget(editavdirOE20, 2, 3);
    acuidade->addWidget(rotulo("Adição: +"), 3, 0);
    acuidade->addWidget(editavdirAd, 3, 1);
    acuidade->addWidget(rotulo("J"), 3, 2);
    acuidade->addWidget(editavdirJ, 3, 3);
    acuidade->addWidget(rotulo("AV CICLO"), 0, 4);
    acuidade->addWidget(rotulo("OD:"), 1, 4);
    acuidade->addWidget(editavclicloOD, 1, 5);
    acuidade->addWidget(rotulo("OE:"), 2, 4);
    acuidade->addWidget(editavclicloOE, 2, 5);
    // The empty column 6 takes up the spare width, which keeps the short fields packed to the
    // left.
    acuidade->setColumnStretch(6, 1);
    oft->addLayout(acuidade);

    auto *bio = new QGroupBox(QStringLiteral("Biomicroscopia"), TabSheet2);
    auto *bioL = new QHBoxLayout(bio);
    ckbBioNenhum = namedProntuarioInclusao(new QCheckBox(QStringLiteral("Nenhum"), bio), "ckbBioNenhum");
    ckbBioFisio =
        namedProntuarioInclusao(new QCheckBox(QStringLiteral("Fisiológico para a idade"), bio), "ckbBioFisio");
    ckbBioAlterado = namedProntuarioInclusao(new QCheckBox(QStringLiteral("Alterado"), bio), "ckbBioAlterado");
    auto *bioOpcoes = new QVBoxLayout;
    bioOpcoes->addWidget(ckbBioNenhum);
    bioOpcoes->addWidget(ckbBioFisio);
    bioOpcoes->addWidget(ckbBioAlterado);
    bioL->addLayout(bioOpcoes);
    auto *bioObs = new QVBoxLayout;
    bioObs->addWidget(new QLabel(QStringLiteral("Observações:"), bio));
    MemBioObserv = namedProntuarioInclusao(new QPlainTextEdit(bio), "MemBioObserv");
    bioObs->addWidget(MemBioObserv);
    bioL->addLayout(bioObs, 1);
    oft->addWidget(bio, 1);

    auto *fundo = new QGroupBox(QStringLiteral("Fundoscopia: (Biomicroscopia de Fundo):"), TabSheet2);
    auto *fundoL = new QGridLayout(fundo);
    rbFundRetina = namedProntuarioInclusao(
        new QRadioButton(QStringLiteral("Retina aplicada, papilas planas e coradas, com escavação de"), fundo),
        "rbFundRetina");
    // Qt makes radio buttons with the same parent exclusive by default, and then the chosen one
    // cannot be unchecked. With that off, limpaCampos can clear both, and the exclusivity, which
    // here includes the Nenhum check box, is handled in connectHandlers.
    rbFundRetina->setAutoExclusive(false);
    editFundescavaOD = namedProntuarioInclusao(new QLineEdit(fundo), "editFundescavaOD");
    editFundescavaOE = namedProntuarioInclusao(new QLineEdit(fundo), "editFundescavaOE");
    editFundescavaOD->setMaximumWidth(60);
    editFundescavaOE->setMaximumWidth(60);
    rbFundAlterado = namedProntuarioInclusao(new QRadioButton(QStringLiteral("Alterado:"), fundo), "rbFundAlterado");
    rbFundAlterado->setAutoExclusive(false);
    MemFundoAlterado = namedProntuarioInclusao(new QPlainTextEdit(fundo), "MemFundoAlterado");
    ckbNenhumFund = namedProntuarioInclusao(new QCheckBox(QStringLiteral("Nenhum"), fundo), "ckbNenhumFund");
    auto *retina = new QHBoxLayout;
    retina->addWidget(rbFundRetina);
    retina->addWidget(editFundescavaOD);
    retina->addWidget(new QLabel(QStringLiteral("OD e"), fundo));
    retina->addWidget(editFundescavaOE);
    retina->addWidget(new QLabel(QStringLiteral("OE."), fundo));
    retina->addStretch(1);
    fundoL->addLayout(retina, 0, 0, 1, 2);
    fundoL->addWidget(rbFundAlterado, 1, 0);
    fundoL->addWidget(MemFundoAlterado, 1, 1);
    fundoL->addWidget(ckbNenhumFund, 2, 0);
    oft->addWidget(fundo, 1);

    auto *ton = new QHBoxLayout;
    editTonOD = edit("editTonOD");
    editTonOE = edit("editTonOE");
    ton->addWidget(rotulo("Tonometria de Aplanação  OD:"));
    ton->addWidget(editTonOD);
    ton->addWidget(rotulo("mmHg   OE:"));
    ton->addWidget(editTonOE);
    ton->addWidget(rotulo("mmHg"));
    ton->addStretch(1);
    oft->addLayout(ton);
    auto *fim = new QHBoxLayout;
    auto *outros = new QVBoxLayout, *conduta = new QVBoxLayout;
    MemOutrosExames = memo(outros, "Outros Exames:", "MemOutrosExames");
    MemCondutaOftalmo = memo(conduta, "Conduta:", "MemCondutaOftalmo");
    fim->addLayout(outros);
    fim->addLayout(conduta);
    oft->addLayout(fim, 2);
    PageControl1->addTab(TabSheet2, QStringLiteral("Oftalmo"));

    // record display
    auto *registro = new QWidget(corpo);
    auto *reg = new QVBoxLayout(registro);
    reg->setContentsMargins(0, 0, 0, 0);
    auto *lbEsp = new QLabel(QStringLiteral("Escolha a especialidade:"), registro);
    lkpEspecialidade = namedProntuarioInclusao(new QComboBox(registro), "lkpEspecialidade");
    lbEsp->setBuddy(lkpEspecialidade);
    MemProntuario = namedProntuarioInclusao(new QPlainTextEdit(registro), "MemProntuario");
    // The text can still be selected, which printing a part of it depends on, but it changes only
    // through mostraEspecialidade.
    MemProntuario->setReadOnly(true);
    reg->addWidget(lbEsp);
    reg->addWidget(lkpEspecialidade);
    reg->addWidget(MemProntuario, 1);
    corpo->addWidget(PageControl1);
    corpo->addWidget(registro);
    // Of the width gained when the window grows, the entry side takes about three parts and the
    // record side two.
    corpo->setStretchFactor(0, 3);
    corpo->setStretchFactor(1, 2);
    root->addWidget(corpo, 1);
    Forms::resizeWithin(this, 1200, 800);
}

void TProntuarioInclusao::connectHandlers()
{
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TProntuarioInclusao::btnSalvarClick);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TProntuarioInclusao::btnCancelarClick);
    Forms::connectHandler(btnLayoutProntuario, &QPushButton::clicked, this,
                          &TProntuarioInclusao::btnLayoutProntuarioClick);
    Forms::connectHandler(btnimprimir, &QPushButton::clicked, this, &TProntuarioInclusao::btnimprimirClick);
    Forms::connectHandler(btnArquivo, &QPushButton::clicked, this, &TProntuarioInclusao::btnArquivoClick);
    // This button and the next open the same window and differ only in the type letter, D or E.
    Forms::connectHandler(btnAnamnese, &QPushButton::clicked, this, [this] { abreAnamnese(QStringLiteral("D")); });
    Forms::connectHandler(btnPropedeutica, &QPushButton::clicked, this, [this] { abreAnamnese(QStringLiteral("E")); });
    Forms::connectHandler(btnProcedExames, &QPushButton::clicked, this, &TProntuarioInclusao::btnProcedExamesClick);
    Forms::connectHandler(btnPesquisaCID, &QPushButton::clicked, this, [this] { pesquisaCid(false); });
    Forms::connectHandler(btnPesquisaCIDOft, &QPushButton::clicked, this, [this] { pesquisaCid(true); });
    // The code is looked up on Enter, and on leaving the field after changing it.
    for (bool oftalmo : {false, true}) {
        QLineEdit *codigo = oftalmo ? editCodCIDOft : editCodCid;
        Forms::connectHandler(codigo, &QLineEdit::returnPressed, this, [this, oftalmo] { localizaCid(oftalmo); });
        // Enter emits returnPressed first and editingFinished after it. localizaCid resets the
        // modified flag at its start, so the second signal finds it unset and the code is not
        // looked up twice. Passing through the field without typing does nothing either.
        Forms::connectHandler(codigo, &QLineEdit::editingFinished, this, [this, codigo, oftalmo] {
            if (codigo->isModified())
                localizaCid(oftalmo);
        });
    }
    // The activated signal comes only from a choice by the user. The setCurrentIndex inside
    // mostraEspecialidade does not raise it, so the handler cannot call itself.
    Forms::connectHandler(lkpEspecialidade, &QComboBox::activated, this,
                          [this] { mostraEspecialidade(lkpEspecialidade->currentData().toString()); });
    // The button inverts m_expandido, which setPainelExpandido stores on each call.
    connect(btnExpandePaciente, &QToolButton::clicked, this, [this] { setPainelExpandido(!m_expandido); });

    // Biomicroscopy: one option at a time; fundoscopy likewise among its three.
    const auto exclusivos = [this](std::initializer_list<QAbstractButton *> botoes) {
        // The lambdas keep a copy in a QList because the array behind the initializer list is gone
        // once this call ends.
        const QList<QAbstractButton *> lista(botoes);
        for (QAbstractButton *b : lista)
            connect(b, &QAbstractButton::toggled, this, [b, lista](bool on) {
                // Ends the chain of signals. With Nenhum checked, checking Alterado raises
                // toggled(true), which unchecks Nenhum; that raises toggled(false) and returns
                // here. Unchecking therefore never selects another option, and a group may have
                // none checked.
                if (!on)
                    return;
                for (QAbstractButton *o : lista)
                    if (o != b)
                        o->setChecked(false);
            });
    };
    exclusivos({ckbBioNenhum, ckbBioFisio, ckbBioAlterado});
    // This group mixes two radio buttons and a check box, which is why it is handled through
    // QAbstractButton.
    exclusivos({rbFundRetina, rbFundAlterado, ckbNenhumFund});

    // Read-only patient fields and code fields select their whole text on a click.
    auto *selecao = new SelecionaTudo(this);
    for (QLineEdit *e : {editProntuario, editPaciente, editNascimento, editIdade, editSexo, editFone1, editFone2,
                         editProfissao, editEndereco, editBairro, editCidade, editEstado, editCodCid, editCodCIDOft})
        e->installEventFilter(selecao);
}

// Row visibility, panel height and arrow change together: shrinking the height alone would squeeze
// both rows into 36 pixels. The arrow points the way the next click moves the panel, up to
// collapse it and down to open it.
void TProntuarioInclusao::setPainelExpandido(bool expandido)
{
    m_expandido = expandido;
    m_linha2->setVisible(expandido);
    pnlPaciente->setFixedHeight(expandido ? 72 : 36);
    btnExpandePaciente->setArrowType(expandido ? Qt::UpArrow : Qt::DownArrow);
}

// --- opening ---

void TProntuarioInclusao::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget becomes visible, for instance when its tab is
    // selected again. Without this test a return to the tab would run FormShow again and wipe a
    // half-written entry.
    if (m_mostrado)
        return;
    // Set before loading, so a show event that arrives while a message is open cannot start a
    // second load. The destructor also reads it.
    m_mostrado = true;
    // These values steer the rest of the form: origin "C" makes saving complete the appointment, a
    // call origin of "A" makes carregar take the patient from appointment m_conNumero, and any
    // non-empty call origin sends closing back to the first tab.
    m_origem = m_abertura.OrigemChamada;
    m_chamadaOrigem = m_abertura.ChamadaOrigemPront;
    m_conNumero = m_abertura.ConNumero;
    Forms::guarded([this] { FormShow(); });
}

// The clearing has to come before carregar, because limpaPaciente zeroes m_pacCodigo and empties
// the panel that carregar fills. When loading fails, the form stays open with empty fields and
// m_pacCodigo at 0.
void TProntuarioInclusao::FormShow()
{
    setPainelExpandido(false);
    aplicaLayout();
    limpaCampos();
    limpaPaciente();
    // The time the entry was begun; btnSalvarClick hands it on as the start time of the
    // appointment.
    RegistraHoraInicio = Clock::now();
    carregar();
}

// Loads in dependent steps: the patient code, the patient's row, the record rows, the specialties,
// and last the doctor's own CBO list. It returns false after a message when the appointment or the
// patient is not found. Because m_pacCodigo is assigned only once the row is located, a failed
// first load leaves it at 0.
bool TProntuarioInclusao::carregar()
{
    Conectado conectado;
    const qint64 cliId = Session.cliId();
    qint64 pacCodigo = 0;
    if (m_chamadaOrigem == QLatin1String("A")) {
        // Closed first so that the query runs afresh with the parameters set below.
        dsAgendaConsultaP->close();
        dsAgendaConsultaP->setParam(QStringLiteral("pCliID"), cliId);
        dsAgendaConsultaP->setParam(QStringLiteral("pConCodigo"), m_conNumero);
        dsAgendaConsultaP->open();
        if (dsAgendaConsultaP->isEmpty()) {
            RegistryKit::info(kErroCarregar);
            return false;
        }
        pacCodigo = dsAgendaConsultaP->value(QStringLiteral("Pac_Codigo")).toLongLong();
    } else {
        // Without an appointment the patient is the current row of the shared patient list. If
        // that list is closed or empty the code stays 0 and goes into the lookup below as such.
        Dataset *shared = DmClinica->dsVestrelPaciente;
        if (shared->isOpen() && !shared->isEmpty())
            pacCodigo = shared->value(QStringLiteral("Pac_Codigo")).toLongLong();
    }
    dsVestrelPacienteP->setParam(QStringLiteral("pCLIID"), cliId);
    dsVestrelPacienteP->setParam(QStringLiteral("pPacNome"), QString());
    dsVestrelPacienteP->setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    dsVestrelPacienteP->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    dsVestrelPacienteP->refreshOrOpen();
    // The locate is more than a test: it leaves the cursor on the patient's row, from which
    // mostraPaciente reads.
    if (dsVestrelPacienteP->isEmpty() || !dsVestrelPacienteP->locate(QStringLiteral("Pac_Codigo"), pacCodigo)) {
        RegistryKit::info(kPacienteNaoEncontrado);
        return false;
    }
    m_pacCodigo = pacCodigo;
    mostraPaciente();

    // Reopened for the new patient before anything is shown, since mostraEspecialidade searches
    // these rows.
    dsProntuarioP->close();
    dsProntuarioP->setParam(QStringLiteral("pCliID"), cliId);
    dsProntuarioP->setParam(QStringLiteral("pPacCodigo"), m_pacCodigo);
    dsProntuarioP->open();
    if (!FiltraEspecialidade())
        dsEspecProntuarioP->close();
    preencheCboMedico();
    // A single specialty leaves nothing to choose, so it is selected and its text shown at once.
    // With none or several, say two codes, the combo stays at -1 and the doctor has to pick one
    // before saving.
    if (lkpCBO->count() == 1) {
        lkpCBO->setCurrentIndex(0);
        mostraEspecialidade(lkpCBO->currentData().toString());
    } else {
        mostraEspecialidade(QString());
    }
    return true;
}

// Refills the combo whatever the outcome, so it reflects the present state of the list, and
// returns whether specialties were found. carregar uses the result; btnSalvarClick calls it only
// for the refill.
bool TProntuarioInclusao::FiltraEspecialidade()
{
    const bool tem = ProntuarioGravacao::FiltraEspecialidade(*dsEspecProntuarioP, *dsEspecialidadeP, Session.cliId(),
                                                             m_pacCodigo);
    preencheEspecialidades();
    return tem;
}

void TProntuarioInclusao::preencheEspecialidades()
{
    // Remembers the choice by code rather than by position, because the refill can shift the rows.
    // A code at index 2 that comes back at index 3 is selected again; one that is gone makes
    // findData return -1, which leaves nothing selected.
    const QString atual = lkpEspecialidade->currentData().toString();
    lkpEspecialidade->clear();
    if (dsEspecialidadeP->isOpen())
        for (int i = 0; i < dsEspecialidadeP->recordCount(); ++i) {
            // Moves the dataset's own cursor, which is left on the last row after the loop.
            dsEspecialidadeP->moveTo(i);
            lkpEspecialidade->addItem(dsEspecialidadeP->value(QStringLiteral("Cbo_Descricao")).toString(),
                                      dsEspecialidadeP->value(QStringLiteral("Cbo_Codigo")).toString());
        }
    lkpEspecialidade->setCurrentIndex(lkpEspecialidade->findData(atual));
}

// Opens the list from the appointment's specialty, when the form was called from the agenda, and
// the doctor's two codes. Outside the agenda the description is passed empty.
void TProntuarioInclusao::preencheCboMedico()
{
    QString descricao;
    if (m_chamadaOrigem == QLatin1String("A") && dsAgendaConsultaP->isOpen() && !dsAgendaConsultaP->isEmpty())
        descricao = dsAgendaConsultaP->value(QStringLiteral("Cbo_Descricao")).toString();
    ProntuarioConsultas::abreCboMedico(*dsCBOMedicoP, descricao, doMedico("Cbo_Codigo"), doMedico("Cbo_Codigo2"));
    lkpCBO->clear();
    for (int i = 0; i < dsCBOMedicoP->recordCount(); ++i) {
        dsCBOMedicoP->moveTo(i);
        lkpCBO->addItem(dsCBOMedicoP->value(QStringLiteral("Cbo_Descricao")).toString(),
                        dsCBOMedicoP->value(QStringLiteral("Cbo_Codigo")).toString());
    }
    // A combo box selects its first item by itself when it is filled from empty. Undoing that
    // keeps an unchosen specialty from looking chosen; carregar then selects the item if it is the
    // only one.
    lkpCBO->setCurrentIndex(-1);
}

// Positions the record rows on a specialty (a CBO code as tiss_cbo spells it) and shows its text.
void TProntuarioInclusao::mostraEspecialidade(const QString &cbo)
{
    lkpEspecialidade->setCurrentIndex(lkpEspecialidade->findData(cbo));
    // The record rows hold the specialty as a number in CBOS, so the code has to be converted
    // before the search. When it gives no number, the locate is skipped and the display is
    // emptied.
    const std::optional<int> numero = cboNumero(cbo);
    // On success the cursor stays on the row whose text is shown. btnimprimirClick later prints
    // from that row, so code that moves this cursor must call this method again.
    const bool achou = numero && dsProntuarioP->isOpen() && dsProntuarioP->locate(QStringLiteral("CBOS"), *numero);
    MemProntuario->setPlainText(achou ? paraTela(dsProntuarioP->value(QStringLiteral("Pront_Texto")).toString())
                                      : QString());
    btnimprimir->setEnabled(achou);
}

// Clears both tabs, including the hidden one, but leaves the patient panel, the chosen CBO and the
// stored record alone. That is why it can serve both the opening and btnCancelarClick.
void TProntuarioInclusao::limpaCampos()
{
    for (QLineEdit *e : {editCodCid, editCIDDescricao, editCodCIDOft, editCodCidDescOft, editavdirOD, editavdirOD20,
                         editavdirOE, editavdirOE20, editavdirAd, editavdirJ, editavclicloOD, editavclicloOE,
                         editFundescavaOD, editFundescavaOE, editTonOD, editTonOE})
        e->clear();
    for (QPlainTextEdit *m : {MemQueixa, MemExame, MemHipotese, MemConduta, MemInfo, MemHMA, MemHP, MemHF,
                              MemBioObserv, MemFundoAlterado, MemOutrosExames, MemCondutaOftalmo})
        m->clear();
    // The element type is spelled out because the buttons are of two classes, and the compiler
    // could not deduce a common one for the list.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{ckbBioNenhum, ckbBioFisio, ckbBioAlterado,
                                                                      rbFundRetina, rbFundAlterado, ckbNenhumFund})
        b->setChecked(false);
}

// Run before loading, never after it: a zero code stands for no patient, and the archive, exam and
// saving handlers pass m_pacCodigo on.
void TProntuarioInclusao::limpaPaciente()
{
    for (QLineEdit *e : {editProntuario, editPaciente, editNascimento, editIdade, editSexo, editFone1, editFone2,
                         editProfissao, editEndereco, editBairro, editCidade, editEstado})
        e->clear();
    m_pacCodigo = 0;
    m_pacNome.clear();
}

// Expects dsVestrelPacienteP to be on the patient's row, as carregar leaves it.
void TProntuarioInclusao::mostraPaciente()
{
    Dataset *p = dsVestrelPacienteP;
    const auto texto = [p](const char *campo) { return p->field(QString::fromLatin1(campo)).displayText(); };
    m_pacNome = p->value(QStringLiteral("Pac_Nome")).toString();
    editProntuario->setText(texto("Pac_Codigo"));
    editPaciente->setText(m_pacNome);
    // A missing or invalid birth date gives an empty field. In the format, MM is the month;
    // lower-case mm would print minutes.
    const QVariant nascimento = p->value(QStringLiteral("Pac_Nascimento"));
    editNascimento->setText(nascimento.toDate().isValid() ? nascimento.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                          : QString());
    // The age is worked out against today's date when the patient is loaded, and btnSalvarClick
    // puts this displayed text into the saved block.
    editIdade->setText(textoIdade(nascimento, Clock::today()));
    editSexo->setText(textoSexo(p->value(QStringLiteral("Pac_Sexo")).toString()));
    editFone1->setText(texto("Pac_Fone1"));
    editFone2->setText(texto("Pac_Fone2"));
    editProfissao->setText(texto("pac_profissao"));
    editEndereco->setText(texto("Pac_Endereco"));
    editBairro->setText(texto("Pac_Bairro"));
    editCidade->setText(texto("Pac_Cidade"));
    editEstado->setText(texto("Pac_Estado"));
}

// --- layout ---

void TProntuarioInclusao::aplicaLayout()
{
    // Only "O" selects the ophthalmology page. Any other value, and the empty string of a login
    // that is not a doctor, gives the standard page.
    const bool oftalmo = doMedico("Med_TipoProntuario") == QLatin1String("O");
    // The stored heights belong to the splitter on the standard page, so they are read only when
    // that page is used.
    if (!oftalmo)
        LeDadosPosIni();
    // Exactly one of the two pages is visible after this, and entrada relies on it to tell which
    // kind of entry is being written. Only visibility changes, so text typed on either page
    // survives a switch.
    PageControl1->setTabVisible(0, !oftalmo);
    PageControl1->setTabVisible(1, oftalmo);
    PageControl1->setCurrentIndex(oftalmo ? 1 : 0);
}

ProntuarioLayout::Alturas TProntuarioInclusao::alturas() const
{
    const QList<int> s = SplitterPadrao->sizes();
    ProntuarioLayout::Alturas a;
    // Reads the panes in the order buildLayout added them. With any other count the structure goes
    // back as it was constructed, rather than indexing past the end.
    if (s.size() == 5) {
        a.qdh = s[0];
        a.ef = s[1];
        a.hd = s[2];
        a.cd = s[3];
        a.ie = s[4];
    }
    return a;
}

void TProntuarioInclusao::setAlturas(const ProntuarioLayout::Alturas &a)
{
    // Must keep the order used in alturas. QSplitter does not resize itself to fit: it shares the
    // difference by weight, so five heights of 100 in a splitter with 600 pixels for its panes
    // become about 120 each.
    SplitterPadrao->setSizes({a.qdh, a.ef, a.hd, a.cd, a.ie});
}

QString TProntuarioInclusao::arquivoLayout() const
{
    return ProntuarioLayout::caminho(Session.LoginPor);
}

void TProntuarioInclusao::SalvaDadosPosIni()
{
    // Set before the write, so an attempt that fails on closing is not repeated by the destructor.
    // Everything is caught below also because an exception leaving a destructor would end the
    // program.
    m_layoutSalvo = true;
    try {
        ProntuarioLayout::Janela j;
        // The geometry is that of the top-level window. When the entry lives in a tab, this is the
        // window around the tabs and not the form itself.
        const QWidget *w = window();
        j.altura = w->height();
        j.largura = w->width();
        j.topo = w->y();
        j.esquerda = w->x();
        j.maximizada = w->isMaximized();
        ProntuarioLayout::salva(arquivoLayout(), alturas(), j);
    } catch (...) {
        // the layout file is a convenience: a failure to write it changes nothing else
    }
}

void TProntuarioInclusao::LeDadosPosIni()
{
    // The present heights go in along with the path, and the splitter is touched only if the
    // result differs from them.
    const ProntuarioLayout::Alturas atuais = alturas();
    const ProntuarioLayout::Alturas lidas = ProntuarioLayout::le(arquivoLayout(), atuais);
    if (!(lidas == atuais))
        setAlturas(lidas);
}

void TProntuarioInclusao::closeEvent(QCloseEvent *event)
{
    // Saved while the window is still open, so its position, size and maximized state are those
    // the user left.
    SalvaDadosPosIni();
    QWidget::closeEvent(event);
    // The walk starts at the parent and stops at the nearest QTabWidget above the form, so
    // PageControl1, which is a child, is not matched. With no tab widget above, nothing happens.
    if (!m_chamadaOrigem.isEmpty()) {
        // back to the agenda: the first page of the page control the entry lives in
        for (QWidget *p = parentWidget(); p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                tabs->setCurrentIndex(0);
                break;
            }
    }
}

// --- entry ---

ProntuarioRegras::Entrada TProntuarioInclusao::entrada() const
{
    // Copies the widgets of both pages without checking them. The flag tells the later steps which
    // half counts, so the hidden page's values may be filled in without harm to this structure.
    Entrada e;
    // Derived from what is on screen and not from the doctor's row: tab 1 visible with tab 0
    // hidden gives true, the standard layout gives false.
    e.oftalmologico = PageControl1->isTabVisible(1) && !PageControl1->isTabVisible(0);
    e.padrao.cidCodigo = editCodCid->text();
    e.padrao.cidDescricao = editCIDDescricao->text();
    e.padrao.queixa = MemQueixa->toPlainText();
    e.padrao.exame = MemExame->toPlainText();
    e.padrao.hipotese = MemHipotese->toPlainText();
    e.padrao.conduta = MemConduta->toPlainText();
    e.padrao.info = MemInfo->toPlainText();
    EntradaOftalmo &o = e.oftalmo;
    o.cidCodigo = editCodCIDOft->text();
    o.cidDescricao = editCodCidDescOft->text();
    o.hma = MemHMA->toPlainText();
    o.hp = MemHP->toPlainText();
    o.hf = MemHF->toPlainText();
    o.avdirOD = editavdirOD->text();
    o.avdirOD20 = editavdirOD20->text();
    o.avdirOE = editavdirOE->text();
    o.avdirOE20 = editavdirOE20->text();
    o.avdirAd = editavdirAd->text();
    o.avdirJ = editavdirJ->text();
    o.avcicloOD = editavclicloOD->text();
    o.avcicloOE = editavclicloOE->text();
    o.bioNenhum = ckbBioNenhum->isChecked();
    o.bioFisio = ckbBioFisio->isChecked();
    o.bioAlterado = ckbBioAlterado->isChecked();
    o.bioObserv = MemBioObserv->toPlainText();
    o.tonOD = editTonOD->text();
    o.tonOE = editTonOE->text();
    o.outrosExames = MemOutrosExames->toPlainText();
    o.fundRetina = rbFundRetina->isChecked();
    o.fundescavaOD = editFundescavaOD->text();
    o.fundescavaOE = editFundescavaOE->text();
    o.fundAlterado = rbFundAlterado->isChecked();
    o.fundoAlterado = MemFundoAlterado->toPlainText();
    o.fundNenhum = ckbNenhumFund->isChecked();
    o.conduta = MemCondutaOftalmo->toPlainText();
    return e;
}

// Runs the checks before any write, so a refused entry leaves the database and the typed text
// untouched. Only then does it store the block, reload the record and, for an appointment, mark it
// as completed.
void TProntuarioInclusao::btnSalvarClick()
{
    const Entrada e = entrada();
    // A combo with no selection has index -1 and yields an empty code, which goes to the check
    // like any other choice.
    const QString escolhido = lkpCBO->currentIndex() >= 0 ? lkpCBO->currentData().toString() : QString();
    if (const std::optional<Falha> falha = verificaGravacao(e, doMedico("Cbo_Codigo"), escolhido)) {
        RegistryKit::info(mensagem(*falha));
        if (*falha == Falha::EspecialidadeNaoEscolhida)
            lkpCBO->setFocus();
        return;
    }
    if (!patientLoaded()) {
        RegistryKit::info(kPacienteNaoEncontrado);
        return;
    }
    // A chosen code that gives no number cannot be stored in CBOS, so it is answered in the same
    // way as no choice at all.
    const std::optional<int> cbos = cboNumero(escolhido);
    if (!cbos) {
        RegistryKit::info(mensagem(Falha::EspecialidadeNaoEscolhida));
        lkpCBO->setFocus();
        return;
    }
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    const qint64 cliId = Session.cliId();
    // The block opens with today's date, the doctor's name and the age as displayed, followed by
    // the entry's content.
    const QString bloco = montaBloco({Clock::today(), doMedico("Med_Nome"), editIdade->text()}, e);
    ProntuarioGravacao::gravaBloco(conn, cliId, m_pacCodigo, *cbos, bloco);
    // The rows have to be read again before showing them, as the memo takes its text from the
    // dataset and not from the block just built.
    dsProntuarioP->refreshOrOpen();
    mostraEspecialidade(escolhido);
    RegistryKit::info(kGravado);

    // Completing the appointment comes after the text is stored: if gravaBloco throws, this part
    // is not reached and the appointment is not marked as done.
    if (m_origem == QLatin1String("C")) {
        const QTime inicio = RegistraHoraInicio.time();
        const QTime agora = Clock::now().time();
        Agenda::AgendamentoGravacao writes(conn, cliId, Session.LoginPor);
        // The times are rebuilt from hour, minute and second to drop the milliseconds:
        // 14:05:09.730 is passed as 14:05:09.
        const Agenda::WriteResult r =
            writes.completeMedicalRecord(m_conNumero, QTime(inicio.hour(), inicio.minute(), inicio.second()),
                                         QTime(agora.hour(), agora.minute(), agora.second()));
        if (r.outcome == Agenda::WriteOutcome::NotFound)
            RegistryKit::error(kErroCarregar);
        dsAgendaConsultaP->refreshOrOpen();
    }
    // The first entry in a specialty adds that specialty to the patient's list, so the combo is
    // refilled. The first mostraEspecialidade could not select a code that was not yet in the
    // combo; the second one can.
    FiltraEspecialidade();
    mostraEspecialidade(escolhido);
}

void TProntuarioInclusao::btnCancelarClick()
{
    // Without a yes nothing changes. With it only the typed fields are emptied; the form stays
    // open with its patient, and blocks already saved remain.
    if (!RegistryKit::ask(QStringLiteral("Deseja cancelar as alterações?")))
        return;
    limpaCampos();
    RegistryKit::info(QStringLiteral("Alterações canceladas"));
}

void TProntuarioInclusao::pesquisaCid(bool oftalmo)
{
    std::optional<QString> escolha;
    // The choice is copied out in the callback, while the dialog can still be asked for it. It
    // stays empty when nothing was chosen, and the code field then keeps its text.
    Forms::execModal(new TPesquisaCID(this), [&](TPesquisaCID &p, int) { escolha = p.escolha(); });
    if (!escolha)
        return;
    (oftalmo ? editCodCIDOft : editCodCid)->setText(*escolha);
    // Called by hand because setText resets the modified flag, so leaving the field would not
    // trigger the lookup.
    localizaCid(oftalmo);
}

// Fills in the description of the typed code. An unknown code empties both fields, so code and
// description never disagree, and the focus moves on to the first memo of the page in use.
void TProntuarioInclusao::localizaCid(bool oftalmo)
{
    QLineEdit *codigo = oftalmo ? editCodCIDOft : editCodCid;
    QLineEdit *descricao = oftalmo ? editCodCidDescOft : editCIDDescricao;
    // Reset first because the message further down can take the focus from the field, which raises
    // editingFinished. With the flag still set, that would start a second lookup inside this one.
    codigo->setModified(false);
    const std::optional<QString> achada = ProntuarioGravacao::descricaoCid(*DmClinica->dsCID, codigo->text());
    if (achada) {
        descricao->setText(*achada);
        return;
    }
    descricao->clear();
    RegistryKit::info(kCidNaoEncontrado);
    codigo->clear();
    // Clearing the field counts as an edit and can set the flag again. Without this reset, moving
    // the focus to the memo would look up the emptied code.
    codigo->setModified(false);
    (oftalmo ? MemHMA : MemQueixa)->setFocus();
}

void TProntuarioInclusao::btnLayoutProntuarioClick()
{
    const bool eraOftalmo = doMedico("Med_TipoProntuario") == QLatin1String("O");
    // Stays at -1 unless the dialog is accepted, which is how cancelling is told apart from
    // choosing item 0.
    int escolha = -1;
    auto *dialogo = new TfrmLayoutProntuario(this);
    dialogo->setItemIndex(eraOftalmo ? 1 : 0);
    Forms::execModal(dialogo, [&](TfrmLayoutProntuario &f, int resultado) {
        if (resultado == QDialog::Accepted)
            escolha = f.itemIndex();
    });
    if (escolha >= 0) {
        Dataset *medico = medicoLogin();
        const qint64 medId = medico ? medico->value(QStringLiteral("Med_ID")).toLongLong() : 0;
        // The item index maps to the stored letter the same way the dialog was preset above: 1 is
        // "O", 0 is "P".
        ProntuarioGravacao::gravaTipoProntuario(*DmClinica->UniConnectionCliente, Session.cliId(), medId,
                                                escolha == 1 ? QStringLiteral("O") : QStringLiteral("P"));
        // The layout type is read from this row, so without the refresh aplicaLayout below would
        // still see the old letter and show the old page.
        if (medico)
            medico->refresh();
        RegistryKit::info(QStringLiteral("O layout foi alterado, se estiver com vários prontuários abertos, será "
                                         "necessário sair e entrar novamente para aplicação do layout novo."));
    }
    aplicaLayout();
}

void TProntuarioInclusao::btnimprimirClick()
{
    // Prefers the stored text of the current row, the one mostraEspecialidade positioned, and
    // falls back on the memo if the dataset has no row.
    QString texto = dsProntuarioP->isOpen() && !dsProntuarioP->isEmpty()
                        ? dsProntuarioP->value(QStringLiteral("Pront_Texto")).toString()
                        : MemProntuario->toPlainText();
    const QTextCursor cursor = MemProntuario->textCursor();
    // The question is asked only when something is selected; answering no prints the whole text.
    if (cursor.hasSelection() &&
        Dialogs::messageBox(QStringLiteral("Deseja imprimir somente o texto selecionado?"), kCaption,
                            Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No) == Dialogs::Yes) {
        texto = cursor.selectedText();
        // Qt returns a selection with U+2029 between paragraphs and U+2028 for line breaks inside
        // them, not with newlines. Both are turned into \n so the printed part keeps its lines.
        texto.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    }
    frmImpProntuario::Dados d;
    Dataset *empresa = DmClinica->dsEmpresa;
    if (empresa->isOpen() && !empresa->isEmpty()) {
        // An empty or unreadable image field gives a null QImage, not an error.
        d.logo = QImage::fromData(empresa->value(QStringLiteral("Cli_Logomarca")).toByteArray());
        d.fantasia = empresa->value(QStringLiteral("Cli_Fantasia")).toString();
        d.cabecalho = empresa->value(QStringLiteral("Cli_Cabecalho")).toString();
    }
    d.prontuario = editProntuario->text();
    d.paciente = editPaciente->text();
    d.nascimento = editNascimento->text();
    d.telefone = editFone1->text() + QLatin1Char(' ') + editFone2->text();
    d.texto = texto;
    // TImpProntuario is called as a function here and returns a report owned by this handler,
    // which destroys it on return.
    const std::unique_ptr<Report> report = frmImpProntuario::TImpProntuario(d);
    report->preview(this);
    window()->raise();
}

void TProntuarioInclusao::btnArquivoClick()
{
    // Access is tested before the window opens; a refusal carries its own notice, which is shown
    // in its place.
    if (const auto recusa = ArquivamentoAcesso::recusa(Session)) {
        Dialogs::showNotice(*recusa);
        return;
    }
    // The name goes over with the code in front: code 42 gives "[42] " followed by the patient's
    // name.
    RegisteredForms::openModal(Aberturas::kArquivamento,
                               {.IDCurrentPacienteID = m_pacCodigo,
                                .IDCurrentPacienteNome = QStringLiteral("[") + QString::number(m_pacCodigo) +
                                                         QStringLiteral("] ") + m_pacNome,
                                .IDTrataBotoes = QStringLiteral("C")});
}

void TProntuarioInclusao::abreAnamnese(const QString &tipo)
{
    // The window is opened for a stored patient code, so without a loaded patient the user gets a
    // message instead.
    if (!patientLoaded()) {
        ProntuarioConsultas::desconecta();
        RegistryKit::info(kPacienteNaoEncontrado);
        return;
    }
    // the appointment is 0 when opened from the record browser
    RegisteredForms::openModal(Aberturas::kAnamnese,
                               {.AnamTipo = tipo, .PacCodigoIDAnam = m_pacCodigo, .ConCodigoAnam = m_conNumero});
}

void TProntuarioInclusao::btnProcedExamesClick()
{
    // Passes the patient code alone, without the appointment that abreAnamnese sends along.
    RegisteredForms::openModal(Aberturas::kListagemExames, {.PPacCodigoExameProced = m_pacCodigo});
}
