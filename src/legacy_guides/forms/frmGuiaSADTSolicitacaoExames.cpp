/*
 * Builds the exam-request dialog in code, fills it on the first show and passes each user action
 * to the SolicitacaoExames functions. The header travels as one column map: mostraCabecalho writes
 * it to the widgets and cabecalho reads it back, for saving and for printing alike. The exams live
 * in one of two places, chosen by guiId(): m_pendentes while it is 0, the database once it is
 * above 0. Every change to the exams ends in mostraLinhas, which rebuilds m_mostradas, the sorted
 * list that the grid, the row actions, the printout and "Salvar como Modelo" share.
 */
#include "frmGuiaSADTSolicitacaoExames.h"

#include "AppError.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "EntradaExame.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "ImpSADTR300.h"
#include "RegistryKit.h"
#include "Session.h"
#include "Clock.h"
#include "frmCadastroModelosGuiaExames.h"
#include "ScrollHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace SolicitacaoExames;

namespace {

// Capital MM is the month in Qt's formats, where mm would mean minutes. Showing and parsing use
// the same pattern, so a date written into a box can be read back from it.
const QString kData = QStringLiteral("dd/MM/yyyy");

// Returns the pointer it was given, with its own type, so that a widget can be created, named and
// assigned to its field in one expression.
template <typename W>
W *namedSolicitacao(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Dereferences the data module's pointer on each call, so DmClinica and its connection must exist
// before any method here reads or stores.
DbConnection &conexaoSolicitacao()
{
    return *DmClinica->UniConnectionCliente;
}

// A null or invalid date gives an empty box, which dataDe reads back as a null date, so an absent
// date survives a trip through the screen.
QString textoDataSolicitacao(const QVariant &v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(kData) : QString();
}

// A date box: blank is no date; anything else must be a day.
QVariant dataDe(const QLineEdit *box, bool *ok)
{
    // ok is set on each call, so one flag can serve several boxes in turn. "05/03/2024" gives that
    // day; "31/02/2024" or a half-typed date gives an invalid QDate with ok false, and the caller
    // must check ok before using the result.
    const QString t = box->text().trimmed();
    *ok = true;
    // A null of type QDate, not an untyped QVariant, so the column keeps its type when it has no
    // value.
    if (t.isEmpty())
        return QVariant(QMetaType(QMetaType::QDate));
    const QDate d = QDate::fromString(t, kData);
    *ok = d.isValid();
    return d;
}

// Shows a stored letter on a pair of radio buttons. With "S" as the first letter, "S" checks the
// first button, "N" checks the second, and a null or blank value leaves both unchecked.
void escolheLetra(QRadioButton *primeiro, QRadioButton *segundo, const QVariant &letra, const QString &letraPrimeiro)
{
    const QString l = letra.toString().trimmed();
    // While auto-exclusive, Qt does not let the checked button of a group be unchecked by
    // setChecked(false). Exclusivity is therefore lifted while both states are set, or a blank
    // letter could not clear an earlier choice; it returns afterwards for the user's clicks.
    primeiro->setAutoExclusive(false);
    segundo->setAutoExclusive(false);
    primeiro->setChecked(l == letraPrimeiro);
    segundo->setChecked(!l.isEmpty() && l != letraPrimeiro);
    primeiro->setAutoExclusive(true);
    segundo->setAutoExclusive(true);
}

// The inverse of escolheLetra: a for the first button, b for the second, and a null string when
// neither is checked, so an unanswered question stays unanswered in the header.
QVariant letraDe(const QRadioButton *primeiro, const QRadioButton *segundo, const QString &a, const QString &b)
{
    if (primeiro->isChecked())
        return a;
    if (segundo->isChecked())
        return b;
    return QVariant(QMetaType(QMetaType::QString));
}

} // namespace

// Takes the appointment from the shared agenda dataset at its current row. The guide is loaded
// before the form is built, so when there is none the exception leaves no half-made window behind.
// The form is created without a parent, so its lifetime is up to the caller.
QWidget *frmGuiaSADTSolicitacaoExames::daAgenda(const Aberturas::SolicitacaoExames &a)
{
    Dataset *agenda = DmClinica->dsAgendaConsulta;
    // A closed or empty agenda has no current row to read, so the key becomes 0.
    const qint64 con =
        agenda->isOpen() && !agenda->isEmpty() ? agenda->value(QStringLiteral("Con_Codigo")).toLongLong() : 0;
    const Abertura abertura{a.OigemGuiSolExames, con};
    const auto guia = TGuiaSADTSolicitacaoExames::carrega(abertura);
    if (!guia)
        throw AppError(QStringLiteral("Consulta não encontrada."));
    return new TGuiaSADTSolicitacaoExames(abertura, *guia);
}

// Tells two failures apart: an origin text that origem does not know throws, while a key that abre
// finds nothing for comes back as an empty optional, which the caller must test before building
// the form.
std::optional<SolicitacaoExames::Abertura>
TGuiaSADTSolicitacaoExames::carrega(const frmGuiaSADTSolicitacaoExames::Abertura &abertura)
{
    const std::optional<Origem> o = origem(abertura.OigemGuiSolExames);
    if (!o)
        throw AppError(QStringLiteral("Origem da guia desconhecida."));
    return abre(conexaoSolicitacao(), Session.cliId(), *o, abertura.chave);
}

// Keeps its own copy of the opened guide, and Button1Click later updates that copy. Only widgets
// and connections are made here; the datasets are opened and the fields filled by FormShow, on the
// first show.
TGuiaSADTSolicitacaoExames::TGuiaSADTSolicitacaoExames(const frmGuiaSADTSolicitacaoExames::Abertura &abertura,
                                                       const SolicitacaoExames::Abertura &guia, QWidget *parent)
    : QDialog(parent), m_abertura(abertura), m_guia(guia), m_conjunto(DmClinica->UniConnectionCliente, this)
{
    setObjectName(QStringLiteral("TGuiaSADTSolicitacaoExames"));
    setWindowTitle(QStringLiteral("Guia SADT Solicitação de Exames"));
    // The global is a QPointer, so it turns null by itself when the form is destroyed. A form
    // built later takes the place of an earlier one.
    frmGuiaSADTSolicitacaoExames::GuiaSADTSolicitacaoExames = this;
    buildLayout();
    connectHandlers();
}

TGuiaSADTSolicitacaoExames::~TGuiaSADTSolicitacaoExames() = default;

// Creates the widgets first and lays them out afterwards. It must run before connectHandlers,
// which uses these pointers and looks up the grid's actions by name.
void TGuiaSADTSolicitacaoExames::buildLayout()
{
    auto *titulo =
        namedSolicitacao(new QLabel(QStringLiteral("GUIA DE SP/SADT PARA SOLICITAÇÃO DE EXAMES"), this), "lblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);

    Button1 = namedSolicitacao(new QPushButton(QStringLiteral("Salvar"), this), "Button1");
    Button2 = namedSolicitacao(new QPushButton(QStringLiteral("Cancelar"), this), "Button2");
    btnConImprime = namedSolicitacao(new QPushButton(QStringLiteral("Imprimir"), this), "btnConImprime");
    Button3 = namedSolicitacao(new QPushButton(QStringLiteral("Fechar"), this), "Button3");

    auto *abas = namedSolicitacao(new QTabWidget(this), "pgGuia");
    auto *guia = namedSolicitacao(new QWidget(abas), "tsGuia");
    abas->addTab(guia, QStringLiteral("Guia"));

    lblConCodigo = namedSolicitacao(new QLabel(guia), "lblConCodigo");
    lblOpRegANS = namedSolicitacao(new QLabel(guia), "lblOpRegANS");
    lblOpNome = namedSolicitacao(new QLabel(guia), "lblOpNome");
    imgLogo = namedSolicitacao(new QLabel(guia), "imgLogo");
    imgLogo->setFixedSize(140, 48);
    // Stretches the pixmap to the label's fixed 140 by 48, whatever the size of the stored logo.
    imgLogo->setScaledContents(true);
    lblPacNome = namedSolicitacao(new QLabel(guia), "lblPacNome");
    lblPacCodigo = namedSolicitacao(new QLabel(guia), "lblPacCodigo");
    editSADTCat = namedSolicitacao(new QLineEdit(guia), "editSADTCat");
    editSADTCat->setMaxLength(20);
    editSADTCatValid = namedSolicitacao(new QLineEdit(guia), "editSADTCatValid");
    editSADTCatValid->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    editSADTCatValid->setMaxLength(10);
    // Auto-exclusive radio buttons exclude each other among the children of one parent. Giving
    // each question its own group box keeps the answer here from clearing the one in
    // rgSADTCarAtend.
    auto *rn = namedSolicitacao(new QGroupBox(QStringLiteral("12-Atendimento do Recem Nato"), guia), "rgSADTRecemNato");
    rgSADTRecemNato_0 = namedSolicitacao(new QRadioButton(QStringLiteral("Sim"), rn), "rgSADTRecemNato_0");
    rgSADTRecemNato_1 = namedSolicitacao(new QRadioButton(QStringLiteral("Não"), rn), "rgSADTRecemNato_1");
    auto *rnLayout = new QHBoxLayout(rn);
    rnLayout->addWidget(rgSADTRecemNato_0);
    rnLayout->addWidget(rgSADTRecemNato_1);

    editSADTContratadoSolCNPJ = namedSolicitacao(new QLineEdit(guia), "editSADTContratadoSolCNPJ");
    editSADTContratadoSolCNPJ->setMaxLength(14);
    editSADTContratSolic = namedSolicitacao(new QLineEdit(guia), "editSADTContratSolic");
    // The limit comes from the shared constant for this field, so the box does not take more
    // characters than that width.
    editSADTContratSolic->setMaxLength(kLarguraContratado);
    lkpSolicitante = namedSolicitacao(new QComboBox(guia), "lkpSolicitante");
    lkpSolicitante->setMinimumWidth(260);
    lblMedConselho = namedSolicitacao(new QLabel(guia), "lblMedConselho");
    lblMedCRMNum = namedSolicitacao(new QLabel(guia), "lblMedCRMNum");
    lblMedCRMUF = namedSolicitacao(new QLabel(guia), "lblMedCRMUF");
    lkpCBO = namedSolicitacao(new QComboBox(guia), "lkpCBO");
    lkpCBO->setMinimumWidth(260);

    auto *carater =
        namedSolicitacao(new QGroupBox(QStringLiteral("21-Caráter de atendimento:"), guia), "rgSADTCarAtend");
    rgSADTCarAtend_0 = namedSolicitacao(new QRadioButton(QStringLiteral("Eletiva"), carater), "rgSADTCarAtend_0");
    rgSADTCarAtend_1 = namedSolicitacao(new QRadioButton(QStringLiteral("Urgência"), carater), "rgSADTCarAtend_1");
    auto *carLayout = new QHBoxLayout(carater);
    carLayout->addWidget(rgSADTCarAtend_0);
    carLayout->addWidget(rgSADTCarAtend_1);
    editSADTDataSol = namedSolicitacao(new QLineEdit(guia), "editSADTDataSol");
    editSADTDataSol->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    editSADTDataSol->setMaxLength(10);
    editSADTIndClinica = namedSolicitacao(new QPlainTextEdit(guia), "editSADTIndClinica");
    editSADTIndClinica->setMaximumHeight(70);

    auto *g = new QGridLayout(guia);
    auto rotulo = [guia](const QString &t, QWidget *buddy) {
        auto *l = new QLabel(t, guia);
        l->setBuddy(buddy);
        return l;
    };
    // r is the current grid row, raised after each line of fields, so a line can be inserted
    // without renumbering those after it.
    int r = 0;
    g->addWidget(rotulo(QStringLiteral("Código:"), lblConCodigo), r, 0);
    g->addWidget(lblConCodigo, r, 1);
    g->addWidget(rotulo(QStringLiteral("1-Registro ANS:"), lblOpRegANS), r, 2);
    g->addWidget(lblOpRegANS, r, 3);
    // Spans two rows, this one and the operator's name below it, so column 4 must stay free in the
    // next row.
    g->addWidget(imgLogo, r, 4, 2, 1);
    ++r;
    g->addWidget(rotulo(QStringLiteral("Operadora:"), lblOpNome), r, 0);
    g->addWidget(lblOpNome, r, 1, 1, 3);
    ++r;
    g->addWidget(rotulo(QStringLiteral("10-Nome:"), lblPacNome), r, 0);
    g->addWidget(lblPacNome, r, 1, 1, 2);
    g->addWidget(lblPacCodigo, r, 3);
    ++r;
    g->addWidget(rotulo(QStringLiteral("8-Nº Cat:"), editSADTCat), r, 0);
    g->addWidget(editSADTCat, r, 1);
    g->addWidget(rotulo(QStringLiteral("9-Validade:"), editSADTCatValid), r, 2);
    g->addWidget(editSADTCatValid, r, 3);
    g->addWidget(rn, r, 4);
    ++r;
    g->addWidget(rotulo(QStringLiteral("13-Código na operadora:"), editSADTContratadoSolCNPJ), r, 0);
    g->addWidget(editSADTContratadoSolCNPJ, r, 1);
    g->addWidget(rotulo(QStringLiteral("14-Contratado"), editSADTContratSolic), r, 2);
    g->addWidget(editSADTContratSolic, r, 3, 1, 2);
    ++r;
    g->addWidget(rotulo(QStringLiteral("15-Profissional Solicitante:"), lkpSolicitante), r, 0);
    g->addWidget(lkpSolicitante, r, 1);
    auto *conselho = new QHBoxLayout;
    conselho->addWidget(rotulo(QStringLiteral("16-Conselho"), lblMedConselho));
    conselho->addWidget(lblMedConselho);
    conselho->addWidget(rotulo(QStringLiteral("17-Número"), lblMedCRMNum));
    conselho->addWidget(lblMedCRMNum);
    conselho->addWidget(rotulo(QStringLiteral("18-UF"), lblMedCRMUF));
    conselho->addWidget(lblMedCRMUF);
    g->addLayout(conselho, r, 2, 1, 3);
    ++r;
    g->addWidget(rotulo(QStringLiteral("19-Código CBO:"), lkpCBO), r, 0);
    g->addWidget(lkpCBO, r, 1, 1, 2);
    ++r;
    g->addWidget(carater, r, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("22-Data da Solicitação:"), editSADTDataSol), r, 2);
    g->addWidget(editSADTDataSol, r, 3);
    ++r;
    g->addWidget(rotulo(QStringLiteral("23-Indicação Clínica:"), editSADTIndClinica), r, 0);
    g->addWidget(editSADTIndClinica, r, 1, 1, 4);
    g->setColumnStretch(3, 1);

    lkpModelo = namedSolicitacao(new QComboBox(this), "lkpModelo");
    lkpModelo->setMinimumWidth(260);
    btnCarregarModelo = namedSolicitacao(new QPushButton(QStringLiteral("Carregar"), this), "btnCarregarModelo");
    Button5 = namedSolicitacao(new QPushButton(QStringLiteral("Alterar Modelo"), this), "Button5");
    Button6 = namedSolicitacao(new QPushButton(QStringLiteral("Excluir Modelo"), this), "Button6");

    // The two callbacks read m_guia.opId when they are called, not now, and they capture this;
    // entrada is a child of the form and so does not outlive it as a widget.
    entrada = new EntradaExame({[this] { return m_guia.opId; }, [this] { return m_guia.opId; }}, this);
    btnSalvaProced = namedSolicitacao(new QPushButton(QStringLiteral("Salvar"), entrada), "btnSalvaProced");
    Button7 = namedSolicitacao(new QPushButton(QStringLiteral("Salvar como Modelo"), entrada), "Button7");
    entrada->linha->addWidget(btnSalvaProced);
    entrada->linha->addWidget(Button7);
    GrProcedimentos =
        EntradaExame::grade(this, QStringLiteral("GrProcedimentos"),
                            {QStringLiteral("21-Código"), QStringLiteral("22-Descrição"), QStringLiteral("23-Qtde")});
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
    // With this off, Enter while typing does not save, close or load a model by accident. A button
    // added to the form belongs in this list too.
    for (QPushButton *b :
         {Button1, Button2, btnConImprime, Button3, btnCarregarModelo, Button5, Button6, btnSalvaProced, Button7})
        b->setAutoDefault(false);

    auto *principal = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(titulo, 1);
    for (QPushButton *b : {Button1, Button2, btnConImprime, Button3})
        topo->addWidget(b);
    principal->addLayout(topo);
    principal->addWidget(abas);
    auto *modelos = new QHBoxLayout;
    auto *lblModelo = new QLabel(QStringLiteral("Modelo:"), this);
    lblModelo->setBuddy(lkpModelo);
    modelos->addWidget(lblModelo);
    modelos->addWidget(lkpModelo, 1);
    modelos->addWidget(btnCarregarModelo);
    modelos->addWidget(Button5);
    modelos->addWidget(Button6);
    principal->addLayout(modelos);
    principal->addWidget(new QLabel(QStringLiteral("Para incluir procedimento informe o código ou o nome:"), this));
    principal->addWidget(entrada);
    principal->addWidget(GrProcedimentos, 1);
    Forms::resizeWithin(this, 1000, 760);
}

// The handlers are public methods without arguments, so each signal goes through a lambda that
// drops the signal's own parameters.
void TGuiaSADTSolicitacaoExames::connectHandlers()
{
    Forms::connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Forms::connectHandler(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    Forms::connectHandler(btnConImprime, &QPushButton::clicked, this, [this] { btnConImprimeClick(); });
    Forms::connectHandler(Button3, &QPushButton::clicked, this, [this] { accept(); });
    Forms::connectHandler(btnCarregarModelo, &QPushButton::clicked, this, [this] { btnCarregarModeloClick(); });
    Forms::connectHandler(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Forms::connectHandler(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Forms::connectHandler(btnSalvaProced, &QPushButton::clicked, this, [this] { btnSalvaProcedClick(); });
    Forms::connectHandler(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    // activated is emitted when the user picks an item, not when code calls setCurrentIndex.
    // Loading a header therefore does not run lkpSolicitanteExit, which could choose a CBO that
    // the stored guide does not have.
    Forms::connectHandler(lkpSolicitante, &QComboBox::activated, this, [this] { lkpSolicitanteExit(); });
    // The grid's actions are found by object name, so these two strings must match the names given
    // where EntradaExame::grade creates them; otherwise findChild returns null.
    Forms::connectHandler(GrProcedimentos->findChild<QAction *>(QStringLiteral("Excluirprocedimento1")),
                          &QAction::triggered, this, [this] { Excluirprocedimento1Click(); });
    Forms::connectHandler(GrProcedimentos->findChild<QAction *>(QStringLiteral("Alterarquantidade1")),
                          &QAction::triggered, this, [this] { Alterarquantidade1Click(); });
    // The indication holds what its column holds: typing past it is not taken.
    connect(editSADTIndClinica, &QPlainTextEdit::textChanged, this, [this] {
        // A length limit done by hand, because QPlainTextEdit has no maxLength. It also covers
        // pasted text: whatever goes beyond kLarguraIndicacao characters is cut from the end.
        const QString t = editSADTIndClinica->toPlainText();
        if (t.size() <= kLarguraIndicacao)
            return;
        // setPlainText would emit textChanged again and re-enter this handler, so the signals are
        // held until the blocker goes out of scope.
        QSignalBlocker bloqueio(editSADTIndClinica);
        editSADTIndClinica->setPlainText(t.left(kLarguraIndicacao));
        // setPlainText puts the cursor back at the start; without this the next key typed would
        // land before the text.
        editSADTIndClinica->moveCursor(QTextCursor::End);
    });
}

// Loads the data once. Spontaneous show events come from the window system, for example when a
// minimized window is restored, and must not reload the form over what the user has typed.
void TGuiaSADTSolicitacaoExames::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_aberta)
        return;
    // Set before FormShow runs, so a show event arriving while it works, or after it has failed,
    // does not start the loading again.
    m_aberta = true;
    Forms::guarded([this] { FormShow(); });
}

// Fills the form in a fixed order: the datasets, then the lists, then the header, which selects
// items in those lists, and last the exams.
void TGuiaSADTSolicitacaoExames::FormShow()
{
    // Lives until the method returns, so its scope spans the reads below.
    const LeituraContinua leitura(conexaoSolicitacao());
    const qint64 cli = Session.cliId();
    entrada->limpa();

    m_conjunto.abre(cli, m_guia);
    const CatalogDataset *pac = m_conjunto.paciente;
    if (!pac->isEmpty()) {
        lblPacNome->setText(pac->value(QStringLiteral("Pac_Nome")).toString());
        lblPacCodigo->setText(QString::number(m_guia.pacCodigo));
    }
    const CatalogDataset *op = m_conjunto.operadora;
    if (!op->isEmpty()) {
        // The name and the logo bytes are kept as members because btnConImprimeClick hands them to
        // the printout; the logo is kept even when it cannot be decoded for the screen.
        m_opNome = op->value(QStringLiteral("Op_Nome")).toString();
        m_logo = op->value(QStringLiteral("Op_Logomarca")).toByteArray();
        lblOpNome->setText(m_opNome);
        lblOpRegANS->setText(op->value(QStringLiteral("Op_RegANS")).toString());
        QPixmap logo;
        if (!m_logo.isEmpty() && logo.loadFromData(m_logo))
            imgLogo->setPixmap(logo);
    }
    // A guide without an appointment has no positive code, and the label then stays empty instead
    // of showing 0.
    lblConCodigo->setText(m_guia.guia.conCodigo > 0 ? QString::number(m_guia.guia.conCodigo) : QString());
    carregaModelos();

    // The requesters must be in the combo box before mostraCabecalho, which finds the guide's
    // doctor by the Med_ID stored as item data.
    CatalogDataset *medicos = m_conjunto.solicitantes;
    lkpSolicitante->clear();
    for (medicos->first(); !medicos->eof(); medicos->next())
        lkpSolicitante->addItem(medicos->value(QStringLiteral("Med_Nome")).toString(),
                                medicos->value(QStringLiteral("Med_ID")));
    if (medicos->isEmpty())
        Dialogs::showMessage(QStringLiteral("Não encontrado medicos"));

    // The baseline that "Cancelar" returns to; Button1Click moves it forward after each successful
    // save.
    m_gravado = m_guia.guia.colunas;
    mostraCabecalho(m_gravado);
    mostraLinhas();
}

// Writes a column map to the widgets. Used for the opened guide and again by Button2Click, so it
// sets every header field, blanks included, and nothing is left over from the values shown before.
void TGuiaSADTSolicitacaoExames::mostraCabecalho(const QVariantMap &c)
{
    editSADTCat->setText(c.value(QStringLiteral("Pac_Matricula")).toString());
    editSADTCatValid->setText(textoDataSolicitacao(c.value(QStringLiteral("Pac_Validade"))));
    escolheLetra(rgSADTRecemNato_0, rgSADTRecemNato_1, c.value(QStringLiteral("Con_AtendRN")), QStringLiteral("S"));
    editSADTContratadoSolCNPJ->setText(c.value(QStringLiteral("Con_ContratSolOpCNPJ")).toString());
    editSADTContratSolic->setText(c.value(QStringLiteral("Con_ContratadoSol")).toString());
    escolheLetra(rgSADTCarAtend_0, rgSADTCarAtend_1, c.value(QStringLiteral("Con_CaraterAtend")), QStringLiteral("E"));
    editSADTDataSol->setText(textoDataSolicitacao(c.value(QStringLiteral("Con_DataSolicitacao"))));
    editSADTIndClinica->setPlainText(c.value(QStringLiteral("Con_IndicacaoClinica")).toString());
    const QVariant med = c.value(QStringLiteral("Med_IDSolicitante"));
    // -1 selects nothing; findData gives the same result when the doctor is not in the list.
    lkpSolicitante->setCurrentIndex(med.isNull() ? -1 : lkpSolicitante->findData(med.toLongLong()));
    // The order matters: both this and carregaCbos read the requester just selected in
    // lkpSolicitante.
    mostraSolicitante();
    carregaCbos(c.value(QStringLiteral("Cbo_CodigoSolicitante")));
}

// Reads the widgets under the same keys that mostraCabecalho uses, so a column added to one must
// be added to the other. Throws AppError on an invalid date, which stops saving or printing before
// anything is done.
QVariantMap TGuiaSADTSolicitacaoExames::cabecalho() const
{
    QVariantMap c;
    // Blank text becomes a null string and other text is trimmed: "  123 " is stored as "123", and
    // a box of spaces as null.
    const auto texto = [](const QString &t) {
        return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
    };
    c[QStringLiteral("Pac_Matricula")] = texto(editSADTCat->text());
    bool ok = true;
    c[QStringLiteral("Pac_Validade")] = dataDe(editSADTCatValid, &ok);
    if (!ok)
        throw AppError(QStringLiteral("9-Validade: data inválida."));
    c[QStringLiteral("Con_AtendRN")] =
        letraDe(rgSADTRecemNato_0, rgSADTRecemNato_1, QStringLiteral("S"), QStringLiteral("N"));
    c[QStringLiteral("Con_ContratSolOpCNPJ")] = texto(editSADTContratadoSolCNPJ->text());
    c[QStringLiteral("Con_ContratadoSol")] = texto(editSADTContratSolic->text());
    c[QStringLiteral("Con_CaraterAtend")] =
        letraDe(rgSADTCarAtend_0, rgSADTCarAtend_1, QStringLiteral("E"), QStringLiteral("U"));
    c[QStringLiteral("Con_DataSolicitacao")] = dataDe(editSADTDataSol, &ok);
    if (!ok)
        throw AppError(QStringLiteral("22-Data da Solicitação: data inválida."));
    c[QStringLiteral("Con_IndicacaoClinica")] = texto(editSADTIndClinica->toPlainText());
    c[QStringLiteral("Med_IDSolicitante")] =
        lkpSolicitante->currentIndex() >= 0 ? lkpSolicitante->currentData() : QVariant(QMetaType(QMetaType::LongLong));
    c[QStringLiteral("Cbo_CodigoSolicitante")] =
        lkpCBO->currentIndex() >= 0 ? lkpCBO->currentData() : QVariant(QMetaType(QMetaType::QString));
    return c;
}

// Reads the models again and keeps the user's choice by its id, since positions can shift when a
// model is added or removed. If the chosen model is gone, findData returns -1 and nothing is
// selected.
void TGuiaSADTSolicitacaoExames::carregaModelos()
{
    // Must be read before clear(), which empties the selection as well.
    const QVariant antes = lkpModelo->currentData();
    m_conjunto.abreModelos(Session.cliId());
    CatalogDataset *ds = m_conjunto.modelos;
    lkpModelo->clear();
    for (ds->first(); !ds->eof(); ds->next())
        lkpModelo->addItem(ds->value(QStringLiteral("guiaTitulo")).toString(), ds->value(QStringLiteral("idguia")));
    lkpModelo->setCurrentIndex(antes.isValid() ? lkpModelo->findData(antes) : -1);
}

// Lists the CBOs of the selected requester and selects the given code if he has it. Without a
// requester the list stays empty; with a blank or unlisted code nothing is selected.
void TGuiaSADTSolicitacaoExames::carregaCbos(const QVariant &escolhido)
{
    lkpCBO->clear();
    if (lkpSolicitante->currentIndex() >= 0)
        for (const Cbo &c :
             cbosDoMedico(conexaoSolicitacao(), Session.cliId(), lkpSolicitante->currentData().toLongLong()))
            lkpCBO->addItem(c.descricao, c.codigo);
    const QString codigo = escolhido.toString().trimmed();
    lkpCBO->setCurrentIndex(codigo.isEmpty() ? -1 : lkpCBO->findData(codigo));
}

// Moves the requesters' dataset to the selected doctor and copies his council data. When no doctor
// is found the fields are emptied, so the previous doctor's number cannot stay beside another
// name.
void TGuiaSADTSolicitacaoExames::mostraSolicitante()
{
    CatalogDataset *medicos = m_conjunto.solicitantes;
    const bool achou = lkpSolicitante->currentIndex() >= 0 && medicos->isOpen()
                       && medicos->locate(QStringLiteral("Med_ID"), lkpSolicitante->currentData());
    lblMedConselho->setText(achou ? medicos->value(QStringLiteral("Med_Conselho")).toString() : QString());
    // Kept apart from the label, which shows Med_Conselho, because the printout takes its council
    // from this column.
    m_medCRM = achou ? medicos->value(QStringLiteral("Med_CRM")).toString() : QString();
    lblMedCRMNum->setText(achou ? medicos->value(QStringLiteral("Med_CRMNum")).toString() : QString());
    lblMedCRMUF->setText(achou ? medicos->value(QStringLiteral("Med_CRMUF")).toString() : QString());
}

void TGuiaSADTSolicitacaoExames::lkpSolicitanteExit()
{
    if (lkpSolicitante->currentIndex() < 0)
        return;
    mostraSolicitante();
    // The old code is offered to the new requester and stays selected if he has it too.
    // currentData returns a copy, so it outlasts the clear() in carregaCbos. If the new doctor has
    // two CBOs and neither is the old one, the choice is left to the user.
    carregaCbos(lkpCBO->currentData());
    // the requester's only CBO is taken at once (and stored with the next "Salvar")
    if (lkpCBO->count() == 1 && lkpCBO->currentIndex() < 0)
        lkpCBO->setCurrentIndex(0);
}

// The one place that decides where the exams come from. Once the guide has an id the database is
// read again on each call, and m_pendentes no longer counts.
QList<Linha> TGuiaSADTSolicitacaoExames::linhasDaGuia() const
{
    return guiId() > 0 ? linhas(conexaoSolicitacao(), Session.cliId(), guiId()) : m_pendentes;
}

// Must run after every change to the exams. It replaces m_mostradas, so pointers obtained from
// linhaAtual before it are no longer valid.
void TGuiaSADTSolicitacaoExames::mostraLinhas()
{
    m_mostradas = linhasDaGuia();
    // Sorted by name in the user's locale, so accented letters fall where a reader expects them; a
    // stable sort keeps exams of equal name in the order they came. m_mostradas itself is sorted,
    // not a copy, because linhaAtual uses the grid's row as an index into it.
    std::stable_sort(m_mostradas.begin(), m_mostradas.end(),
                     [](const Linha &a, const Linha &b) { return a.nome.localeAwareCompare(b.nome) < 0; });
    EntradaExame::mostra(GrProcedimentos, m_mostradas);
}

// Null when no row is current (Qt gives -1) or the row is outside the list. The pointer leads into
// m_mostradas and is good only until the next mostraLinhas.
const Linha *TGuiaSADTSolicitacaoExames::linhaAtual() const
{
    const int r = GrProcedimentos->currentRow();
    return r >= 0 && r < m_mostradas.size() ? &m_mostradas[r] : nullptr;
}

// 0 means that no model is chosen, and the callers test for it before doing anything.
qint64 TGuiaSADTSolicitacaoExames::modeloEscolhido() const
{
    return lkpModelo->currentIndex() >= 0 ? lkpModelo->currentData().toLongLong() : 0;
}

// Stores the header, and for a new guide its exams too. With guiId 0 and three pending exams,
// grava receives all three; with a guide already stored it receives an empty list, since those
// exams are in the database and would otherwise be sent again.
void TGuiaSADTSolicitacaoExames::Button1Click()
{
    // Works on a copy, so a date error or a refusal leaves m_guia and the pending exams as they
    // were, and the user can correct the form and save again.
    SolicitacaoExames::Guia g = m_guia.guia;
    g.colunas = cabecalho();
    const Gravacao gravada =
        grava(conexaoSolicitacao(), Session.cliId(), g, g.guiId > 0 ? QList<Linha>() : m_pendentes);
    if (!gravada.recusa.isEmpty()) {
        RegistryKit::info(gravada.recusa);
        return;
    }
    // From here guiId() is above 0 and the form reads its exams from the database. The id must be
    // set before mostraLinhas, and m_pendentes emptied only once the save has succeeded.
    m_guia.guia.guiId = gravada.guiId;
    m_guia.guia.colunas = g.colunas;
    m_gravado = g.colunas;
    m_pendentes.clear();
    mostraLinhas();
    RegistryKit::info(QStringLiteral("A guia foi salva."));
}

// Restores only the header, from the last stored or opened values. Exams added, changed or removed
// meanwhile stay as they are.
void TGuiaSADTSolicitacaoExames::Button2Click()
{
    mostraCabecalho(m_gravado);
    RegistryKit::info(QStringLiteral("Alterações descartadas."));
}

void TGuiaSADTSolicitacaoExames::btnSalvaProcedClick()
{
    const std::optional<Linha> l = entrada->exame();
    if (!l) {
        RegistryKit::info(QStringLiteral("Informe um procedimento."));
        return;
    }
    // A stored guide gets the exam at once. m_guia.guia carries the columns as last saved or
    // opened, not the screen's, so header edits still waiting for "Salvar" are not written along
    // with it.
    if (guiId() > 0) {
        if (!grava(conexaoSolicitacao(), Session.cliId(), m_guia.guia, {*l}).recusa.isEmpty())
            return;
    } else {
        Linha nova = *l;
        // Pending exams are numbered -1, -2, -3 and so on. The sign tells the row actions that the
        // exam is only in memory, and since the counter only goes down, a number is not used twice
        // in the same form, even after removals.
        nova.id = m_proximoPendente--;
        m_pendentes << nova;
    }
    entrada->limpa();
    mostraLinhas();
}

// The sign of the id decides where to delete: below zero the exam is taken out of m_pendentes,
// otherwise out of the database.
void TGuiaSADTSolicitacaoExames::Excluirprocedimento1Click()
{
    const Linha *l = linhaAtual();
    if (!l)
        return;
    if (l->id < 0) {
        const qint64 id = l->id;
        m_pendentes.removeIf([id](const Linha &p) { return p.id == id; });
    } else {
        excluiLinha(conexaoSolicitacao(), Session.cliId(), l->id);
    }
    mostraLinhas();
}

void TGuiaSADTSolicitacaoExames::Alterarquantidade1Click()
{
    const Linha *l = linhaAtual();
    if (!l)
        return;
    // A copy, since the question to the user comes between here and the use of the id, and a
    // pointer into m_mostradas would not survive a refresh of the list.
    const Linha atual = *l;
    const std::optional<int> qtde = EntradaExame::perguntaQuantidade(atual);
    if (!qtde)
        return;
    if (atual.id < 0) {
        // The pending exam is looked up by id because the grid's row follows the sorted
        // m_mostradas, not the order of m_pendentes.
        for (Linha &p : m_pendentes)
            if (p.id == atual.id)
                p.qtde = *qtde;
    } else {
        alteraQuantidade(conexaoSolicitacao(), Session.cliId(), atual.id, *qtde);
    }
    mostraLinhas();
}

// Adds a model's exams to the guide or puts them in place of the present ones. Yes replaces, No
// appends, and Cancel leaves everything untouched; with an empty grid there is nothing to replace,
// so the question is skipped and the exams are appended.
void TGuiaSADTSolicitacaoExames::btnCarregarModeloClick()
{
    const qint64 modelo = modeloEscolhido();
    if (modelo == 0)
        return;
    Carga modo = Carga::Acrescenta;
    if (!m_mostradas.isEmpty()) {
        const Dialogs::Button r = Dialogs::messageBox(perguntaCarga(), RegistryKit::Caption, Dialogs::Icon::Question,
                                                      Dialogs::Yes | Dialogs::No | Dialogs::Cancel, Dialogs::Yes);
        if (r == Dialogs::Cancel)
            return;
        modo = r == Dialogs::Yes ? Carga::Substitui : Carga::Acrescenta;
    }
    if (guiId() > 0) {
        carregaModelo(conexaoSolicitacao(), Session.cliId(), guiId(), modelo, modo);
    } else {
        if (modo == Carga::Substitui)
            m_pendentes.clear();
        // Each line is taken by value because its code and id are changed. The id from the model
        // must give way to a negative one, or the row actions would take the pending exam for a
        // stored one and go to the database.
        for (Linha l : linhasModelo(conexaoSolicitacao(), Session.cliId(), modelo)) {
            l.codigo = codigoGravado(l.codigo);
            l.id = m_proximoPendente--;
            m_pendentes << l;
        }
    }
    mostraLinhas();
}

// Saves the exams as listed in the grid, stored or still pending, so a model can be made from a
// guide that has not been saved. It does nothing when the grid is empty or the title prompt is
// cancelled.
void TGuiaSADTSolicitacaoExames::Button7Click()
{
    if (m_mostradas.isEmpty())
        return;
    QString titulo;
    if (!Dialogs::inputQuery(QStringLiteral("Modelo de Exames"), QStringLiteral("Informe um título para este modelo."),
                             titulo))
        return;
    // Checked before saving, with a message, so that a title of 51 characters is turned down whole
    // instead of being cut.
    if (titulo.size() > 50) {
        RegistryKit::info(QStringLiteral("O título do modelo aceita no máximo 50 caracteres."));
        return;
    }
    // Without an operator the model gets a null operator, not the number 0.
    const QVariant op = m_guia.opId > 0 ? QVariant(m_guia.opId) : QVariant(QMetaType(QMetaType::LongLong));
    if (!salvaModelo(conexaoSolicitacao(), Session.cliId(), op, titulo, m_mostradas, Clock::today())) {
        RegistryKit::info(mensagemSemTitulo());
        return;
    }
    carregaModelos();
    RegistryKit::info(QStringLiteral("Modelo foi gravado com sucesso."));
}

void TGuiaSADTSolicitacaoExames::Button5Click()
{
    // The models may have been changed in that window, so the list is read again once it closes.
    Forms::execModal(new TCadastroModelosGuiaExames(this));
    carregaModelos();
}

void TGuiaSADTSolicitacaoExames::Button6Click()
{
    const qint64 modelo = modeloEscolhido();
    if (modelo == 0 || !RegistryKit::ask(QStringLiteral("Remover este modelo?")))
        return;
    removeModelo(conexaoSolicitacao(), Session.cliId(), modelo);
    // Clears the selection first, so carregaModelos finds no earlier choice and does not look for
    // the model just removed.
    lkpModelo->setCurrentIndex(-1);
    carregaModelos();
    RegistryKit::info(QStringLiteral("O Modelo foi removido."));
}

// Prints what is on the screen, unsaved edits included, and stores nothing. Going through
// cabecalho applies the same trimming and date checks as saving, so an invalid date stops the
// printout with the same message.
void TGuiaSADTSolicitacaoExames::btnConImprimeClick()
{
    const QVariantMap c = cabecalho();
    GuiaSolicitacaoImpressa g;
    g.logo = m_logo;
    g.nomeOperadora = m_opNome;
    g.registroANS = lblOpRegANS->text();
    g.conCodigo = m_guia.guia.conCodigo;
    g.carteira = c.value(QStringLiteral("Pac_Matricula")).toString();
    // A null date becomes an invalid QDate here, which is how an empty date box reaches the
    // printout.
    g.validade = c.value(QStringLiteral("Pac_Validade")).toDate();
    g.nomePaciente = lblPacNome->text();
    g.recemNato = c.value(QStringLiteral("Con_AtendRN")).toString();
    g.codigoContratado = c.value(QStringLiteral("Con_ContratSolOpCNPJ")).toString();
    g.nomeContratado = c.value(QStringLiteral("Con_ContratadoSol")).toString();
    g.nomeSolicitante = lkpSolicitante->currentIndex() >= 0 ? lkpSolicitante->currentText() : QString();
    g.conselho = m_medCRM;
    g.numeroConselho = lblMedCRMNum->text();
    g.ufConselho = lblMedCRMUF->text();
    g.cbo = c.value(QStringLiteral("Cbo_CodigoSolicitante")).toString();
    g.carater = c.value(QStringLiteral("Con_CaraterAtend")).toString();
    g.dataSolicitacao = c.value(QStringLiteral("Con_DataSolicitacao")).toDate();
    g.indicacao = c.value(QStringLiteral("Con_IndicacaoClinica")).toString();
    // The same sorted list as the grid, so the sheet receives the exams in the order the user
    // sees.
    g.linhas = m_mostradas;
    TTISSImpSADTR300 imp(g);
    imp.preview(this);
}
