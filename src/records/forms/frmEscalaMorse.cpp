/*
 * Records, alters, removes and prints a patient's Morse fall-scale assessments. The list picks an
 * assessment, a second dataset reads it in full by its code, and mostra copies it to the details;
 * answers being edited live only in the radio buttons until they are saved. m_modo separates
 * browsing from including and altering, and carregaSelecionada does nothing during an edit, so
 * handlers return to browsing before they reload. Writing goes through MorseGravacao with a log
 * line prepared when the edit began, after which the list is read again.
 */
#include "frmEscalaMorse.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "AnamneseComum.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "ScrollHelpers.h"
#include "Guarded.h"
#include "MorseGravacao.h"
#include "MorseImpressao.h"
#include "MorseRegras.h"
#include "ProntuarioConsultas.h"
#include "RegistryKit.h"
#include "Session.h"
#include "ScrollHelpers.h"

using AnamneseComum::linhaAtual;

namespace {

// Returns the pointer it was given, with its type, so a widget can be created, named and assigned
// in one expression.
template <class W>
W *namedMorse(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

TEscalaMorse::TEscalaMorse(const frmEscalaMorse::Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TEscalaMorse"));
    setWindowTitle(QStringLiteral("Escala de Morse"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("ESCALA DE MORSE"));
    faixaPaciente = new TPatientStrip(TPatientStrip::Idade::AnosMeses, this);
    root->addWidget(faixaPaciente);

    auto *corpo = new QHBoxLayout;
    auto *listaL = new QVBoxLayout;
    listaL->addWidget(new QLabel(QStringLiteral("Últimas Registros"), this));
    GrListaMorse = namedMorse(new QTableView(this), QStringLiteral("GrListaMorse"));
    GrListaMorse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrListaMorse->setSelectionBehavior(QAbstractItemView::SelectRows);
    listaL->addWidget(GrListaMorse, 1);
    for (const QString &linha : MorseRegras::legenda())
        listaL->addWidget(new QLabel(linha, this));
    corpo->addLayout(listaL, 2);

    gbDetalhes = namedMorse(new QGroupBox(QStringLiteral("Detalhes"), this), QStringLiteral("gbDetalhes"));
    auto *det = new QVBoxLayout(gbDetalhes);
    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("ID:"), gbDetalhes));
    lbID = namedMorse(new QLabel(gbDetalhes), QStringLiteral("lbID"));
    cab->addWidget(lbID);
    cab->addWidget(new QLabel(QStringLiteral("Data:"), gbDetalhes));
    lbData = namedMorse(new QLabel(gbDetalhes), QStringLiteral("lbData"));
    cab->addWidget(lbData);
    cab->addWidget(new QLabel(QStringLiteral("Total:"), gbDetalhes));
    lbTotal = namedMorse(new QLabel(gbDetalhes), QStringLiteral("lbTotal"));
    cab->addWidget(lbTotal);
    lbClasse = namedMorse(new QLabel(gbDetalhes), QStringLiteral("lbClasse"));
    cab->addWidget(lbClasse);
    cab->addStretch(1);
    det->addLayout(cab);
    // Builds one box and one exclusive button group for each question. grupos keeps the order of
    // questoes(), and mostra and respostasMarcadas rely on that: the same index gives the group
    // and its column.
    for (const MorseRegras::Questao &q : MorseRegras::questoes()) {
        auto *box = namedMorse(new QGroupBox(q.titulo, gbDetalhes), q.objeto);
        auto *boxL = new QVBoxLayout(box);
        auto *grupo = new QButtonGroup(box);
        grupo->setExclusive(true);
        for (int i = 0; i < q.respostas.size(); ++i) {
            auto *rb = namedMorse(new QRadioButton(q.respostas.at(i).impresso, box), q.objeto + QString::number(i + 1));
            // Ids start at 1 because the id is the digit that is stored: the third answer has i =
            // 2, id 3 and is saved as "3". It also keeps them apart from -1, which checkedId()
            // returns when nothing is marked.
            grupo->addButton(rb, i + 1);
            boxL->addWidget(rb);
        }
        grupos << grupo;
        det->addWidget(box);
        // idClicked comes from user clicks only. When mostra marks buttons by program the sum does
        // not run, and the stored total stays on display.
        Forms::connectHandler(grupo, &QButtonGroup::idClicked, this, &TEscalaMorse::SomaEscala);
    }
    det->addWidget(new QLabel(QStringLiteral("Log de alterações:"), gbDetalhes));
    memLog = namedMorse(new QPlainTextEdit(gbDetalhes), QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    memLog->setMaximumHeight(90);
    det->addWidget(memLog);
    corpo->addWidget(Forms::verticalScroll(this, gbDetalhes), 3); // the questions scroll on a short screen
    root->addLayout(corpo, 1);

    auto *barra = new QHBoxLayout;
    auto botao = [&](const char *nome, const QString &texto) {
        auto *b = namedMorse(new QPushButton(texto, this), QString::fromLatin1(nome));
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    btnNova = botao("btnNova", QStringLiteral("Nova"));
    btnAlterar = botao("btnAlterar", QStringLiteral("Alterar"));
    btnDesfazer = botao("btnDesfazer", QStringLiteral("Desfazer"));
    btnRemover = botao("btnRemover", QStringLiteral("Remover"));
    btnSalvar = botao("btnSalvar", QStringLiteral("Salvar"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"));
    barra->addStretch(1);
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    root->addLayout(barra);
    Forms::resizeWithin(this, 1000, 720);

    // Separate datasets keep the roles apart: the list, the assessment in the details, the one
    // being printed and the patient. Closing or reopening one leaves the position of the others
    // alone.
    m_lista = ProntuarioConsultas::novaListaMorse(DmClinica->UniConnectionCliente, this);
    m_morse = ProntuarioConsultas::novaMorse(DmClinica->UniConnectionCliente, this);
    m_imprime = ProntuarioConsultas::novaMorseImpressao(DmClinica->UniConnectionCliente, this);
    m_paciente = AnamneseComum::novoPacienteP(this);

    m_grid = new DatasetGrid(GrListaMorse, m_lista, this);
    GridColumn data(QStringLiteral("Mor_Data"), QStringLiteral("Datas dos Registros"), 130);
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    m_grid->setColumns({data,
                        {QStringLiteral("MorTotal"), QStringLiteral("Escala"), 60},
                        {QStringLiteral("Med_Nome"), QStringLiteral("Médico"), 220}});

    Forms::connectHandler(btnNova, &QPushButton::clicked, this, &TEscalaMorse::btnNovaClick);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TEscalaMorse::btnAlterarClick);
    Forms::connectHandler(btnDesfazer, &QPushButton::clicked, this, &TEscalaMorse::btnDesfazerClick);
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, &TEscalaMorse::btnRemoverClick);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TEscalaMorse::btnSalvarClick);
    Forms::connectHandler(btnImprimir, &QPushButton::clicked, this, &TEscalaMorse::btnImprimirClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    Forms::connectHandler(GrListaMorse, &QTableView::clicked, this, &TEscalaMorse::carregaSelecionada);
    // Covers row changes made without a click, such as with the arrow keys. During an edit the
    // signal is ignored, since loading another row would overwrite the marked answers.
    connect(m_lista, &Dataset::currentRowChanged, this, [this] {
        if (!editando())
            Forms::guarded([this] { carregaSelecionada(); });
    });
    // Comes last because it reads m_morse and touches the buttons and groups created above.
    atualizaEstados();
}

void TEscalaMorse::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag limits the loading to the first show; a later show event would otherwise move the
    // list back to its first row.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { abrir(); });
}

void TEscalaMorse::abrir()
{
    abreLista(0);
    faixaPaciente->mostrar(AnamneseComum::carregaPaciente(*m_paciente, m_abertura.PacCodigoIDMorse),
                           Clock::today());
}

// Reads the list again and shows `morId` when it is listed, otherwise the first assessment.
void TEscalaMorse::abreLista(qint64 morId)
{
    m_lista->close();
    m_lista->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_lista->setParam(QStringLiteral("pPacCodigo"), m_abertura.PacCodigoIDMorse);
    m_lista->open();
    // A code of 0 means no preference. After an insert that returned 57 the cursor goes to row 57;
    // after a removal, or if 57 is no longer listed, it goes to the first row.
    if (morId == 0 || !m_lista->locate(QStringLiteral("MorID"), morId))
        m_lista->first();
    // Called directly as well as through the row signal, so that the details are also brought up
    // to date when the list is empty.
    carregaSelecionada();
}

// Loads the list's current assessment into m_morse and shows it. An empty or closed list leaves
// m_morse closed, which the other handlers read as "nothing to alter, remove or print".
void TEscalaMorse::carregaSelecionada()
{
    if (editando())
        return;
    if (!m_lista->isOpen() || m_lista->isEmpty()) {
        m_morse->close();
    } else {
        m_morse->close();
        m_morse->setParam(QStringLiteral("pCliID"), Session.cliId());
        m_morse->setParam(QStringLiteral("pMorID"), m_lista->value(QStringLiteral("MorID")));
        m_morse->open();
    }
    mostra();
}

// The stored assessment in the details (or empty details with none).
void TEscalaMorse::mostra()
{
    const QVariantMap linha = linhaAtual(m_morse);
    for (int i = 0; i < grupos.size(); ++i) {
        QButtonGroup *g = grupos.at(i);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the marks are cleared. Otherwise a question without a stored answer would
        // keep the mark of the previous assessment.
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
        const QString r = linha.value(MorseRegras::questoes().at(i).coluna).toString().trimmed();
        // Turns the stored digit into a button id: "2" gives 2 and marks the second answer. Empty
        // or longer text marks nothing, and a character without a matching id gives a null button.
        if (QAbstractButton *b = r.size() == 1 ? g->button(r.at(0).unicode() - u'0') : nullptr)
            b->setChecked(true);
    }
    lbID->setText(linha.isEmpty() ? QString() : linha.value(QStringLiteral("MorID")).toString());
    lbData->setText(linha.isEmpty()
                        ? QString()
                        : linha.value(QStringLiteral("Mor_Data")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The stored total is shown as it is, not summed again from the answers; SomaEscala takes over
    // once the user clicks one.
    const int total = linha.isEmpty() ? 0 : linha.value(QStringLiteral("MorTotal")).toInt();
    lbTotal->setText(QString::number(total));
    lbClasse->setText(MorseRegras::classe(total));
    lbClasse->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(MorseRegras::corClasse(total).name()));
    QString log = linha.value(QStringLiteral("Mor_log")).toString();
    // The editor works with bare line feeds, so stored CR LF pairs are reduced to them.
    memLog->setPlainText(log.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    atualizaEstados();
}

// Gives the answers keyed by column, in the form MorseGravacao receives. Every question has an
// entry; an unanswered one holds an empty string, which lets the completeness check find it.
QVariantMap TEscalaMorse::respostasMarcadas() const
{
    QVariantMap r;
    for (int i = 0; i < grupos.size(); ++i) {
        const int id = grupos.at(i)->checkedId();
        r.insert(MorseRegras::questoes().at(i).coluna, id > 0 ? QString::number(id) : QString());
    }
    return r;
}

// Updates total, class and colour from the marks on screen while the user is answering; nothing is
// written to a dataset.
void TEscalaMorse::SomaEscala()
{
    const int total = MorseRegras::total(respostasMarcadas());
    lbTotal->setText(QString::number(total));
    lbClasse->setText(MorseRegras::classe(total));
    lbClasse->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(MorseRegras::corClasse(total).name()));
}

void TEscalaMorse::atualizaEstados()
{
    // During an inclusion m_morse is closed, so the mode has to stand in for "there is an
    // assessment". The date test applies only to a stored one, hence hoje is false for a new one.
    const bool mostrada = m_morse && m_morse->isOpen() && !m_morse->isEmpty();
    const bool hoje = mostrada && m_morse->value(QStringLiteral("Mor_Data")).toDate() == Clock::today();
    const MorseRegras::Estados e = MorseRegras::estados(mostrada || m_modo == Modo::Incluindo, editando(), hoje);
    btnImprimir->setEnabled(e.imprimir);
    btnAlterar->setEnabled(e.alterar);
    btnRemover->setEnabled(e.remover);
    btnNova->setEnabled(e.nova);
    btnDesfazer->setEnabled(e.desfazer);
    btnSalvar->setEnabled(e.salvar);
    // The buttons are switched one by one, because QButtonGroup is not a widget and has no enabled
    // state of its own.
    for (QButtonGroup *g : std::as_const(grupos))
        for (QAbstractButton *b : g->buttons())
            b->setEnabled(e.detalhes);
    memLog->setEnabled(e.detalhes);
    GrListaMorse->setEnabled(e.lista);
}

void TEscalaMorse::btnNovaClick()
{
    // The mode is set before mostra, so the states it computes are already those of an inclusion.
    // The list keeps its row, which is how btnDesfazerClick can bring the earlier assessment back.
    m_modo = Modo::Incluindo;
    m_morse->close();
    mostra(); // every answer empty, total 0
    lbData->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    // The log line is made when the inclusion starts and kept until saving, so it carries this
    // moment and not that of the saving.
    m_logPendente = MorseRegras::linhaLog(Clock::now(), Session.LoginPor, MorseRegras::Acao::Incluiu);
    memLog->setPlainText(m_logPendente);
    atualizaEstados();
}

// Needs an open m_morse with a row, which both callers test first. The decision rests on the
// assessment's date and doctor against today and the logged doctor; a refusal is reported here, so
// callers just return.
bool TEscalaMorse::confereRegra()
{
    if (!MorseRegras::podeAlterar(m_morse->value(QStringLiteral("Mor_Data")).toDate(),
                                  m_morse->value(QStringLiteral("Med_ID")), AnamneseComum::medicoLogado(),
                                  Clock::today())) {
        RegistryKit::info(MorseRegras::kAlteracaoNegada);
        return false;
    }
    return true;
}

void TEscalaMorse::btnAlterarClick()
{
    if (!m_morse->isOpen() || m_morse->isEmpty() || !confereRegra())
        return;
    m_modo = Modo::Alterando;
    m_logPendente = MorseRegras::linhaLog(Clock::now(), Session.LoginPor, MorseRegras::Acao::Alterou);
    // This only shows the line. What gets saved is m_logPendente, not the contents of the memo.
    memLog->appendPlainText(m_logPendente);
    atualizaEstados();
}

void TEscalaMorse::btnDesfazerClick()
{
    // Must precede carregaSelecionada, which returns at once during an edit and would leave the
    // discarded answers on screen.
    m_modo = Modo::Navegando;
    m_logPendente.clear();
    carregaSelecionada();
}

void TEscalaMorse::btnRemoverClick()
{
    if (!m_morse->isOpen() || m_morse->isEmpty() || !confereRegra())
        return;
    // The code is copied from m_morse before abreLista reopens that dataset on another row.
    const MorseGravacao::Condicao c{Session.cliId(), m_morse->value(QStringLiteral("MorID")).toLongLong(),
                                    MorseRegras::idOuZero(AnamneseComum::medicoLogado()), Clock::today()};
    const bool ok =
        MorseGravacao::remover(DmClinica->UniConnectionCliente, c,
                               MorseRegras::linhaLog(Clock::now(), Session.LoginPor, MorseRegras::Acao::Removeu));
    // The list is read again whether or not the removal succeeded, so when the message about
    // another station appears the screen already shows what is stored now.
    abreLista(0);
    if (!ok)
        RegistryKit::info(MorseRegras::kAlteradaEmOutraEstacao);
}

void TEscalaMorse::btnSalvarClick()
{
    if (!editando())
        return;
    const QVariantMap respostas = respostasMarcadas();
    // With a question unanswered the edit stays open and the marks are kept.
    if (!MorseRegras::completa(respostas)) {
        Dialogs::showMessage(MorseRegras::lembrete());
        return;
    }
    // An inclusion gets its code from the insert and an alteration takes it from the row; either
    // way abreLista uses it to select the saved assessment again. ok can become false only through
    // an alteration.
    qint64 morId = 0;
    bool ok = true;
    if (m_modo == Modo::Incluindo) {
        MorseGravacao::Nova n;
        n.cliId = Session.cliId();
        n.pacCodigo = m_abertura.PacCodigoIDMorse;
        n.medId = MorseRegras::idOuZero(AnamneseComum::medicoLogado());
        n.data = Clock::today();
        n.respostas = respostas;
        n.linhaLog = m_logPendente;
        morId = MorseGravacao::incluir(DmClinica->UniConnectionCliente, n);
    } else {
        morId = m_morse->value(QStringLiteral("MorID")).toLongLong();
        const MorseGravacao::Condicao c{Session.cliId(), morId, MorseRegras::idOuZero(AnamneseComum::medicoLogado()),
                                        Clock::today()};
        ok = MorseGravacao::alterar(DmClinica->UniConnectionCliente, c, respostas, m_logPendente);
    }
    // Reached only once the write has returned: an exception above leaves the mode and the pending
    // log line as they were, so the edit is still open. The mode must change before abreLista,
    // which could not load the details otherwise.
    m_modo = Modo::Navegando;
    m_logPendente.clear();
    abreLista(morId);
    if (!ok)
        RegistryKit::info(MorseRegras::kAlteradaEmOutraEstacao);
}

void TEscalaMorse::btnImprimirClick()
{
    if (!m_morse->isOpen() || m_morse->isEmpty())
        return;
    m_morse->refresh();
    m_imprime->close();
    m_imprime->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_imprime->setParam(QStringLiteral("pMorID"), m_morse->value(QStringLiteral("MorID")));
    m_imprime->open();
    QVariantMap linha = linhaAtual(m_imprime);
    // The print query reads the assessment again by its code, so it comes back empty if the row
    // has since been removed, and nothing is printed.
    if (linha.isEmpty())
        return;
    // Replaces each stored answer with its printed wording, under the same column name, in the
    // copied map only.
    for (const MorseRegras::Questao &q : MorseRegras::questoes())
        linha.insert(q.coluna, MorseRegras::textoImpresso(q, linha.value(q.coluna).toString()));
    const ReportLayouts::ClinicHeading cab = DocumentModels::cabecalhoClinica();
    MorseImpressao imp(linha, linhaAtual(DmClinica->dsEmpresa), cab.logo);
    // The class text is taken from the label, so the report words it as the screen does.
    imp.report().setVariable(QStringLiteral("pResultado"), lbClasse->text());
    imp.preview();
}
