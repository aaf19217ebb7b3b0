/*
 * Runs the dialog that lists, previews, opens, downloads, deletes, annotates and uploads a
 * patient's files on a remote archive. The first show sets the buttons and logs in; the token from
 * that login is kept in m_cliente, and the listing needs it. A listing fills m_entradas and the
 * rows together, and the row actions go from the selected row through its stored index to an entry
 * of m_entradas. Deleting, saving a summary and finishing an upload list again, which replaces
 * those entries. Uploads run beside the window and report through a queue that processaAvisos
 * empties one notice at a time.
 */
#include "frmArquivamento.h"

#include "ArquivoConfiguracao.h"

#include "Session.h"
#include "Guarded.h"
#include "Clock.h"
#include "DeferredTimer.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "myProcsSistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The column numbers follow the order of the header labels and of the widths in buildLayout; a
// column added or moved has to change in all three places.
constexpr int ColNome = 0;
constexpr int ColTamanho = 1;
constexpr int ColData = 2;
constexpr int ColResumo = 3;
constexpr int ColThumb = 4;
constexpr int ColFullResumo = 5;
constexpr int ColMatricula = 6;
constexpr int ColTipo = 7;
// Holds the row's position in m_entradas. It sits one past Qt::UserRole because that role of the
// same column already holds the entry's id.
constexpr int RoleIndice = Qt::UserRole + 1;

// Pairs of label and patterns, all separated by "|". The first pair is the union of the three
// below it, so a new extension goes into its own group and into the first.
const QString FiltroEnvio = QStringLiteral(
    "Todos os Ficheiros Suportados|*.jpg;*.jpeg;*.png;*.bmp;*.pdf;*.doc;*.docx;*.rtf;*.txt;*.zip;*.rar|"
    "Imagens (*.jpg, *.png, *.bmp)|*.jpg;*.jpeg;*.png;*.bmp|"
    "Documentos (*.pdf, *.doc, *.docx, *.rtf, *.txt)|*.pdf;*.doc;*.docx;*.rtf;*.txt|"
    "Arquivos Compactados (*.zip, *.rar)|*.zip;*.rar");

void aviso(const QString &texto)
{
    Dialogs::messageBox(texto, QStringLiteral("Aviso"), Dialogs::Icon::Warning, Dialogs::Ok);
}
void erro(const QString &texto)
{
    Dialogs::messageBox(texto, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
}
void informacao(const QString &texto)
{
    Dialogs::messageBox(texto, QStringLiteral("Informação"), Dialogs::Icon::Information, Dialogs::Ok);
}
// True for an explicit Yes; whatever else the box returns counts as a refusal.
bool confirma(const QString &texto)
{
    return Dialogs::messageBox(texto, QStringLiteral("Confirmação"), Dialogs::Icon::Question,
                               Dialogs::Yes | Dialogs::No, Dialogs::Yes)
           == Dialogs::Yes;
}

// The text of a call that ended without a usable answer: the failure's own message, or the HTTP status.
QString textoDaFalha(const ArquivoResposta &r)
{
    // A failure has its own text; the other kinds that reach this point are told by their status,
    // such as "HTTP 500".
    if (r.tipo == ArquivoResposta::Tipo::Falha)
        return r.falha;
    return QStringLiteral("HTTP %1").arg(r.status);
}

// Callers ask this before they test the status for 200 and read the body as a result.
bool semResposta(const ArquivoResposta &r)
{
    return r.tipo != ArquivoResposta::Tipo::Resposta;
}

// Writes `bytes` to the file the user chose through the save dialog (replacing it, whole or not
// at all; its mode is the user's own setting). The reason in Portuguese when it could not (the
// system's text goes to the log).
bool grava(const QString &caminho, const QByteArray &bytes, QString *falha)
{
    // QSaveFile writes to a temporary file and renames it in commit(), so an earlier file at this
    // path stays whole until all the bytes are down.
    QSaveFile f(caminho);
    // The steps run in order and stop at the first that fails; a short write counts as a failure
    // too. The message is built before cancelWriting(), which puts its own error in the place of
    // the real one.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *falha = WriteFailure::message(f, caminho);
        f.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

// The order matters: the widgets must exist before the handlers are connected, and m_cliente must
// exist before the usage text is asked for, since that reads its token. The login waits for the
// first show.
TArquivamento::TArquivamento(const Aberturas::Arquivamento &valores, QWidget *parent,
                             std::optional<ArquivoRestCliente::Opcoes> opcoesDadas)
    : QDialog(parent), m_valores(valores)
{
    setObjectName(QStringLiteral("Arquivamento"));
    setWindowTitle(QStringLiteral("Arquivamento"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    buildLayout();
    connectHandlers();

    // FormCreate
    HideWaitPanel();
    FCurrentClinicaID = Session.cliId();
    // Options given by the caller replace the local ones as a whole; the notice callback is then
    // set in either case, so notices reach the user as dialogs.
    ArquivoRestCliente::Opcoes opcoes = opcoesDadas ? *opcoesDadas : ArquivoRestCliente::opcoesLocais();
    opcoes.aviso = [](const UserNotice &n) { Dialogs::showNotice(n); };
    m_cliente = std::make_unique<ArquivoRestCliente>(std::move(opcoes));
    lblProgressStatus->hide();
    ProgressBar1->hide();
    edtSearch->clear();
    dtpSearch->setDate(Clock::now().date());
    chkDtpSearch->setChecked(false);
    lblSpaceUsage->setText(GetFormattedUsageString());
}

TArquivamento::~TArquivamento()
{
    // Covers a window destroyed without passing through done(). Clearing here, in the body, ends
    // the uploads while the members their receivers use still exist.
    m_envios.clear(); // each stops and waits for its thread
}

// Creates the widgets and the notice timer, with no connections apart from the list's event
// filter. The object names are set one by one, and the style sheets of the header and of the wait
// panel select by them.
void TArquivamento::buildLayout()
{
    auto *raiz = new QVBoxLayout(this);

    auto *cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    cabecalho->setStyleSheet(QStringLiteral("QFrame#pnlCabecalho { background: #1e5aa0; } QLabel { color: white; }"));
    auto *lc = new QHBoxLayout(cabecalho);
    JvImage1 = new QLabel(cabecalho);
    JvImage1->setObjectName(QStringLiteral("JvImage1"));
    JvImage1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    JvImage1->setCursor(Qt::PointingHandCursor);
    lblTitulo = new QLabel(QStringLiteral("ARQUIVO"), cabecalho);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont ft = lblTitulo->font();
    ft.setPointSize(ft.pointSize() + 8);
    ft.setBold(true);
    lblTitulo->setFont(ft);
    lblTitulo->setAlignment(Qt::AlignCenter);
    JvImage2 = new QLabel(cabecalho);
    JvImage2->setObjectName(QStringLiteral("JvImage2"));
    JvImage2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    JvImage2->setCursor(Qt::PointingHandCursor);
    lc->addWidget(JvImage1);
    lc->addWidget(lblTitulo, 1);
    lc->addWidget(JvImage2);
    raiz->addWidget(cabecalho);

    // Makes a button whose object name equals the member's name.
    const auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    auto *barra = new QHBoxLayout;
    btnUpload = botao("btnUpload", QStringLiteral("Enviar"));
    btnDownload = botao("btnDownload", QStringLiteral("Baixar"));
    btnAbrir = botao("btnAbrir", QStringLiteral("Abrir"));
    btnDelete = botao("btnDelete", QStringLiteral("Apagar"));
    btnListar = botao("btnListar", QStringLiteral("Listar"));
    // Never shown to the user, though its handler is the common way to refresh: the login, the
    // cleared search, the delete, the saved summary and the finished upload all call
    // btnListarClick().
    btnListar->hide();
    for (QPushButton *b : {btnUpload, btnDownload, btnAbrir, btnDelete, btnListar})
        barra->addWidget(b);
    barra->addStretch(1);
    raiz->addLayout(barra);

    auto *pesquisa = new QHBoxLayout;
    lblPaciente = new QLabel(this);
    lblPaciente->setObjectName(QStringLiteral("lblPaciente"));
    lblPaciente->setStyleSheet(QStringLiteral("color: #1e5aa0; font-weight: bold;"));
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    chkDtpSearch = new QCheckBox(this);
    chkDtpSearch->setObjectName(QStringLiteral("chkDtpSearch"));
    dtpSearch = new QDateEdit(this);
    dtpSearch->setObjectName(QStringLiteral("dtpSearch"));
    dtpSearch->setCalendarPopup(true);
    dtpSearch->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btnSearch = botao("btnSearch", QStringLiteral("Pesquisar"));
    btnClearSearch = botao("btnClearSearch", QStringLiteral("Limpar Pesquisa"));
    pesquisa->addWidget(lblPaciente);
    pesquisa->addSpacing(12);
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisar por texto:"), this));
    pesquisa->addWidget(edtSearch, 1);
    pesquisa->addWidget(new QLabel(QStringLiteral("Data:"), this));
    pesquisa->addWidget(chkDtpSearch);
    pesquisa->addWidget(dtpSearch);
    pesquisa->addWidget(btnSearch);
    pesquisa->addWidget(btnClearSearch);
    raiz->addLayout(pesquisa);

    auto *meio = new QGridLayout;
    meio->addWidget(new QLabel(QStringLiteral("Lista:"), this), 0, 0);
    meio->addWidget(new QLabel(QStringLiteral("Prévia:"), this), 0, 1);
    meio->addWidget(new QLabel(QStringLiteral("Resumo:"), this), 0, 2);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(64, 64));
    ListView1->setTextElideMode(Qt::ElideRight);
    ListView1->setHeaderLabels({QStringLiteral("Ficheiro"), QStringLiteral("Tamanho"), QStringLiteral("Data de Adição"),
                                QStringLiteral("Resumo"), QStringLiteral("ThumbBase64"), QStringLiteral("FullResumo"),
                                QStringLiteral("Matrícula"), QStringLiteral("Tipo")});
    // One width per column, in the order of the Col constants; the two zeros belong to the columns
    // hidden just below.
    const int larguras[] = {200, 80, 140, 250, 0, 0, 80, 80};
    for (int c = 0; c < 8; ++c)
        ListView1->setColumnWidth(c, larguras[c]);
    ListView1->setColumnHidden(ColThumb, true);
    ListView1->setColumnHidden(ColFullResumo, true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // This width is also the limit UpdateDetailsView gives the preview when it scales it.
    Image1->setFixedWidth(216);
    Image1->setAlignment(Qt::AlignCenter);
    memoResumo = new QPlainTextEdit(this);
    memoResumo->setObjectName(QStringLiteral("memoResumo"));
    memoResumo->setFixedWidth(263);
    memoResumo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoResumo->setReadOnly(true);
    meio->addWidget(ListView1, 1, 0);
    meio->addWidget(Image1, 1, 1);
    meio->addWidget(memoResumo, 1, 2);
    meio->setColumnStretch(0, 1);
    meio->setRowStretch(1, 1);
    raiz->addLayout(meio, 1);

    // A child of the list and in no layout, so that it can cover the list. Its geometry is set by
    // hand, in ShowWaitPanel and whenever the list is resized.
    pnlWait = new QFrame(ListView1);
    pnlWait->setObjectName(QStringLiteral("pnlWait"));
    pnlWait->setStyleSheet(QStringLiteral("QFrame#pnlWait { background: #c0c0c0; }"));
    auto *lw = new QVBoxLayout(pnlWait);
    lblWaitMessage = new QLabel(QStringLiteral("Aguarde, a processar..."), pnlWait);
    lblWaitMessage->setObjectName(QStringLiteral("lblWaitMessage"));
    lblWaitMessage->setAlignment(Qt::AlignCenter);
    auto *marquee = new QProgressBar(pnlWait);
    marquee->setObjectName(QStringLiteral("pbWait"));
    // A range of 0 to 0 turns the bar into a busy indicator without a percentage.
    marquee->setRange(0, 0);
    lw->addStretch(1);
    lw->addWidget(lblWaitMessage);
    lw->addWidget(marquee);
    lw->addStretch(1);
    // Installed after pnlWait is created, because the filter uses pnlWait at the list's first
    // resize.
    ListView1->installEventFilter(this);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Tamanho máximo dos arquivos para envio é de 50 Megas."), this));
    barEspaco = new QProgressBar(this);
    barEspaco->setObjectName(QStringLiteral("barEspaco"));
    // A thousand steps let the bar show tenths of a percent; the value comes from parteDaBarra.
    barEspaco->setRange(0, 1000);
    barEspaco->setValue(0);
    barEspaco->setTextVisible(false);
    lblSpaceUsage = new QLabel(this);
    lblSpaceUsage->setObjectName(QStringLiteral("lblSpaceUsage"));
    lblSpaceUsage->setStyleSheet(QStringLiteral("font-weight: bold;"));
    btnSaveSummary = botao("btnSaveSummary", QStringLiteral("Salvar Resumo"));
    btnSaveSummary->setEnabled(false);
    rodape->addWidget(barEspaco);
    rodape->addWidget(lblSpaceUsage);
    rodape->addStretch(1);
    rodape->addWidget(btnSaveSummary);
    raiz->addLayout(rodape);

    lblProgressStatus = new QLabel(this);
    lblProgressStatus->setObjectName(QStringLiteral("lblProgressStatus"));
    lblProgressStatus->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 14pt;"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    raiz->addWidget(lblProgressStatus);
    raiz->addWidget(ProgressBar1);

    // A single shot with no delay: it fires once the event loop is reached again, and several
    // starts before that lead to one run of processaAvisos, which takes the whole queue.
    m_avisos = new DeferredTimer(this);
    m_avisos->setSingleShot(true);
    m_avisos->setInterval(0);
}

void TArquivamento::connectHandlers()
{
    Forms::connectHandler(btnListar, &QPushButton::clicked, this, [this] { btnListarClick(); });
    Forms::connectHandler(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    Forms::connectHandler(btnClearSearch, &QPushButton::clicked, this, [this] { btnClearSearchClick(); });
    Forms::connectHandler(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    Forms::connectHandler(btnDownload, &QPushButton::clicked, this, [this] { btnDownloadClick(); });
    Forms::connectHandler(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    Forms::connectHandler(btnSaveSummary, &QPushButton::clicked, this, [this] { btnSaveSummaryClick(); });
    Forms::connectHandler(btnUpload, &QPushButton::clicked, this, [this] { btnUploadClick(); });
    // Follows the keyboard as well as the mouse. The click handler below is needed besides, since
    // clicking the row that is already current does not emit currentItemChanged.
    Forms::connectHandler(ListView1, &QTreeWidget::currentItemChanged, this,
                          [this](QTreeWidgetItem *atual) { UpdateDetailsView(atual); });
    Forms::connectHandler(ListView1, &QTreeWidget::itemClicked, this,
                          [this] { UpdateDetailsView(linhaSelecionada()); });
    Forms::connectHandler(m_avisos, &DeferredTimer::timeout, this, [this] { processaAvisos(); });
    // A QLabel has no clicked signal, so both pictures go through eventFilter.
    JvImage1->installEventFilter(this);
    JvImage2->installEventFilter(this);
}

// Serves two purposes: it keeps the wait panel as large as the list, and it turns the header
// pictures into buttons. The resize is passed on, since the list still has to handle it itself.
bool TArquivamento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView1 && event->type() == QEvent::Resize)
        pnlWait->setGeometry(ListView1->rect());
    // Acts on the release of any mouse button and consumes it; both pictures lead to the same help
    // video.
    if ((watched == JvImage1 || watched == JvImage2) && event->type() == QEvent::MouseButtonRelease) {
        Forms::guarded([this] { JvImage1Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TArquivamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; the maximizing and the login belong to the
    // first time alone.
    if (m_mostrada)
        return;
    // Set before FormShow, so that a show event arriving while the login is under way does not
    // start a second one.
    m_mostrada = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    Forms::guarded([this] { FormShow(); });
}

// QDialog leads accept, reject and the close button here, so this is the common way out.
void TArquivamento::done(int resultado)
{
    // Stops every upload (the file in flight is abandoned) and waits for its end; no notice
    // reaches the window afterwards.
    for (auto &e : m_envios)
        e->cancel();
    // All uploads were told to stop before the first is destroyed, so they wind down side by side
    // instead of one after another. The queue is emptied after this step, because an upload could
    // still add a notice until it is gone.
    m_envios.clear();
    m_avisosPendentes.clear();
    m_avisos->stop();
    QDialog::done(resultado);
}

// The size of m_envios would not do: an upload that has ended stays there until its last notice is
// handled.
int TArquivamento::uploadsEmCurso() const
{
    int n = 0;
    for (const auto &e : m_envios)
        if (e->isRunning())
            ++n;
    return n;
}

// The buttons are set first, so that the rules of the mode already hold while the login and the
// first listing run.
void TArquivamento::FormShow()
{
    TrataBotoes(m_valores.IDTrataBotoes);
    lblPaciente->setText(QStringLiteral("Paciente: ") + m_valores.IDCurrentPacienteNome);
    PerformLoginAndLoadData();
}

// Keeps the result in m_botoes as well as on the buttons, because deleting and saving a summary
// ask podeApagar and podeAlterarResumo with it again at the click.
void TArquivamento::TrataBotoes(const QString &modo)
{
    m_botoes = ArquivamentoRegras::trataBotoes(modo);
    btnUpload->setEnabled(m_botoes.enviar);
    btnSearch->setEnabled(m_botoes.pesquisar);
    btnClearSearch->setEnabled(m_botoes.pesquisar);
    btnSaveSummary->setEnabled(m_botoes.salvarResumo);
    btnDownload->setEnabled(m_botoes.baixar);
    btnDelete->setEnabled(m_botoes.apagar);
    btnAbrir->setEnabled(m_botoes.abrir);
    btnListar->hide();
}

// Logs in with the session's user and, given a token, goes on to list the files. Each other
// outcome ends with a message or in silence and sets no token.
void TArquivamento::PerformLoginAndLoadData()
{
    ShowWaitPanel(QStringLiteral("A efetuar login..."));
    // Hides the panel on each way out, the early returns included.
    const auto fim = qScopeGuard([this] { HideWaitPanel(); });
    // These fields outlive the login: the filters, the permission checks and the uploads read them
    // later, so they are filled before the call.
    FCurrentUsuarioID = Session.usuIDLogin;
    FCurrentSenha = Session.UserIDID;
    // Just the first character is kept: "ABC" would become "A", and an empty text stays empty.
    FCurrentTipoUsuario = Session.TipoAcessoLiberado.left(1);
    FCurrentPacienteID = m_valores.IDCurrentPacienteID;

    const ArquivoResposta r = m_cliente->login(FCurrentUsuarioID, FCurrentSenha, FCurrentTipoUsuario);
    if (semResposta(r)) {
        // The login does not catch it: the default error box, and no token.
        Dialogs::showError(r.tipo == ArquivoResposta::Tipo::Falha
                               ? r.falha
                               : QStringLiteral("Falha no login. (HTTP %1)\r\n%2").arg(r.status).arg(QString::fromUtf8(r.corpo)));
        return;
    }
    // An answer did arrive, but with another status than 200; its body is shown and not parsed.
    if (r.status != 200) {
        ShowError(QStringLiteral("Falha no login."), r);
        return;
    }
    const ArquivoLeitura::Login l = ArquivoLeitura::login(r.corpo);
    switch (l.caso) {
    case ArquivoLeitura::Login::Caso::Token:
        // The token goes in before the listing, which refuses to run while it is empty.
        m_cliente->setToken(l.token);
        // The listing shows and hides the panel with its own text; the guard above then hides it
        // once more, which changes nothing.
        HideWaitPanel();
        btnListarClick();
        break;
    case ArquivoLeitura::Login::Caso::SemToken:
        Dialogs::showMessage(QStringLiteral("Erro: A resposta do login não contém um token válido."));
        break;
    case ArquivoLeitura::Login::Caso::Inesperado:
        Dialogs::showMessage(QStringLiteral("Erro: Formato de resposta de login inesperado."));
        break;
    case ArquivoLeitura::Login::Caso::Silencioso:
        break;
    }
}

// The values are given by position, so they depend on the order of ArquivoFiltro's members. The
// two left empty are the search text and the date, which btnSearchClick fills in.
ArquivoFiltro TArquivamento::filtroBase() const
{
    return {FCurrentClinicaID, FCurrentPacienteID, FCurrentUsuarioID, FCurrentTipoUsuario, {}, {}};
}

void TArquivamento::btnListarClick()
{
    ExecuteListFilesRequest(filtroBase());
}

void TArquivamento::btnSearchClick()
{
    ArquivoFiltro f = filtroBase();
    // Trimming serves the test alone: three spaces add no text filter, while " raio " is sent with
    // its spaces.
    if (!edtSearch->text().trimmed().isEmpty())
        f.texto = edtSearch->text();
    // The date field always holds some date, so the check box decides whether it counts. Text and
    // date can be set together in one filter.
    if (chkDtpSearch->isChecked())
        f.data = dtpSearch->date();
    ExecuteListFilesRequest(f);
}

// Puts the fields back as the constructor left them, then lists with the base filter, so the
// screen and the list agree again.
void TArquivamento::btnClearSearchClick()
{
    edtSearch->clear();
    dtpSearch->setDate(Clock::now().date());
    chkDtpSearch->setChecked(false);
    btnListarClick();
}

// Replaces the list with the server's answer to the filter. The rows and m_entradas change
// together, and only once a usable listing is in hand; a failure before that leaves the old rows
// and entries in place.
void TArquivamento::ExecuteListFilesRequest(const ArquivoFiltro &filtro)
{
    ShowWaitPanel(QStringLiteral("A carregar lista de ficheiros..."));
    const auto fim = qScopeGuard([this] { HideWaitPanel(); });
    if (m_cliente->token().isEmpty()) {
        erro(QStringLiteral("Não autenticado. Por favor, faça o login primeiro."));
        return;
    }
    const ArquivoResposta r = m_cliente->listar(filtro);
    // Created after the request, so that the usage is refreshed on each later exit, errors
    // included, but not when there is no token. Guards end in reverse order: the usage is asked
    // for while the wait panel is still up, and the panel goes last.
    const auto espaco = qScopeGuard([this] { UpdateSpaceUsageDisplay(); });
    if (semResposta(r)) {
        ShowError(QStringLiteral("Erro HTTP ao listar ficheiros."), r);
        return;
    }
    if (r.status != 200) {
        ShowError(QStringLiteral("Erro ao listar ficheiros."), r);
        return;
    }
    const ArquivoLeitura::Lista lista = ArquivoLeitura::listagem(r.corpo);
    // Ends without a message and keeps the rows already shown.
    if (lista.caso == ArquivoLeitura::Lista::Caso::NaoJson)
        return;
    if (lista.caso == ArquivoLeitura::Lista::Caso::Inesperado) {
        ShowError(QStringLiteral("Resposta inesperada do servidor."), r);
        return;
    }
    {
        // Clearing would emit currentItemChanged and look up old rows in the middle of the
        // exchange. With the signals held back, the details are emptied by the explicit
        // UpdateDetailsView(nullptr) below.
        const QSignalBlocker bloqueio(ListView1);
        ListView1->clear();
    }
    // From here on, pointers that entradaDaLinha returned earlier are no longer valid.
    m_entradas = lista.entradas;
    UpdateDetailsView(nullptr);
    for (qsizetype i = 0; i < m_entradas.size(); ++i) {
        const ArquivoLeitura::Entrada &e = m_entradas[i];
        auto *item = new QTreeWidgetItem;
        item->setText(ColNome, e.nome);
        item->setToolTip(ColNome, e.nome);
        item->setText(ColTamanho, e.tamanho);
        item->setText(ColData, e.dataHora);
        // The visible column gets the form made by colunaResumo, the hidden one the full text.
        item->setText(ColResumo, ArquivamentoRegras::colunaResumo(e.resumo));
        item->setText(ColThumb, e.miniatura);
        item->setText(ColFullResumo, e.resumo);
        item->setText(ColMatricula, QString::number(e.idUsuario));
        item->setText(ColTipo, e.tipoUsuario);
        // The id is what the server knows the file by; the index leads back to the entry in
        // m_entradas.
        item->setData(ColNome, Qt::UserRole, e.id);
        item->setData(ColNome, RoleIndice, int(i));
        // A thumbnail that is no readable JPEG shows the extension's icon, like none.
        QImage imagem;
        // The limits match the list's icon size of 64 by 64.
        if (!e.miniatura.isEmpty())
            imagem = ArquivamentoRegras::miniaturaProporcional(ArquivoBase64::decodifica(e.miniatura), 64, 64);
        if (imagem.isNull())
            imagem = GetIconForFile(e.nome);
        item->setIcon(ColNome, QIcon(QPixmap::fromImage(imagem)));
        ListView1->addTopLevelItem(item);
    }
}

// Turns a row into its entry, or nullptr for no row or an index outside the list. The pointer goes
// into m_entradas and lasts until the next listing, so a caller must not use it after
// btnListarClick().
const ArquivoLeitura::Entrada *TArquivamento::entradaDaLinha(const QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const int i = item->data(ColNome, RoleIndice).toInt();
    return i >= 0 && i < m_entradas.size() ? &m_entradas[i] : nullptr;
}

// The list allows a single selection, so the first item is the only one there can be.
QTreeWidgetItem *TArquivamento::linhaSelecionada() const
{
    const auto sel = ListView1->selectedItems();
    return sel.isEmpty() ? nullptr : sel.first();
}

// Shows the entry of a row, or empties the panel when there is none. Both fields are cleared
// first, so nothing of the previous file remains.
void TArquivamento::UpdateDetailsView(QTreeWidgetItem *item)
{
    Image1->clear();
    memoResumo->clear();
    const ArquivoLeitura::Entrada *e = entradaDaLinha(item);
    if (!e) {
        memoResumo->setReadOnly(true);
        btnSaveSummary->setEnabled(false);
        return;
    }
    memoResumo->setReadOnly(false);
    // Follows the selection alone; whether this user may change the summary is decided in
    // btnSaveSummaryClick.
    btnSaveSummary->setEnabled(true);
    memoResumo->setPlainText(e->resumo);
    QImage previa;
    // The stored thumbnail is scaled again for the wider preview. The height depends on the layout
    // and may be 0, hence the minimum of 1.
    if (!e->miniatura.isEmpty())
        previa = ArquivamentoRegras::miniaturaProporcional(ArquivoBase64::decodifica(e->miniatura), Image1->width(),
                                                           std::max(1, Image1->height()));
    // The same fallback as in the list, so both show the same icon for a file without a readable
    // thumbnail.
    if (previa.isNull())
        previa = GetIconForFile(e->nome);
    Image1->setPixmap(QPixmap::fromImage(previa));
}

// Asks the server for the space used and contracted and returns the text for the label. Errors
// come back as text too, not as boxes, because this runs on its own after each listing.
QString TArquivamento::GetFormattedUsageString()
{
    // Reset before anything can fail, so that after an error the bar is worked out from zeros and
    // not from the last good answer.
    FCurrentEspacoUsado = 0;
    FCurrentEspacoContratado = 0;
    if (m_cliente->token().isEmpty())
        return QStringLiteral("Espaço: Não autenticado");
    const ArquivoResposta r = m_cliente->espaco(FCurrentClinicaID);
    if (semResposta(r))
        return QStringLiteral("Espaço: Erro de comunicação.");
    if (r.status != 200)
        return QStringLiteral("Espaço: Erro ") + QString::number(r.status);
    const ArquivoLeitura::Espaco e = ArquivoLeitura::espaco(r.corpo);
    // Each case but the last returns its own text; Espaco goes on to the values below.
    switch (e.caso) {
    case ArquivoLeitura::Espaco::Caso::NaoJson: return QStringLiteral("Espaço: Erro de resposta");
    case ArquivoLeitura::Espaco::Caso::SemResultado: return QStringLiteral("Espaço: Estrutura de resposta inválida.");
    case ArquivoLeitura::Espaco::Caso::Vazio: return QStringLiteral("Espaço: Resposta vazia do servidor.");
    case ArquivoLeitura::Espaco::Caso::Formato: return QStringLiteral("Espaço: Resposta com formato inesperado.");
    case ArquivoLeitura::Espaco::Caso::Espaco: break;
    }
    FCurrentEspacoUsado = e.usado;
    FCurrentEspacoContratado = e.contratado;
    return ArquivamentoRegras::textoEspaco(e.usado, e.contratado);
}

// The text has to come first: getting it also sets the two fields from which the bar's value is
// worked out.
void TArquivamento::UpdateSpaceUsageDisplay()
{
    lblSpaceUsage->setText(GetFormattedUsageString());
    barEspaco->setValue(ArquivamentoRegras::parteDaBarra(FCurrentEspacoUsado, FCurrentEspacoContratado));
}

// Fetches the selected file, writes it to the temporary folder and hands it to the system's
// viewer. The viewer is started as the last step, after the folder, the writing and the path have
// each passed their check.
void TArquivamento::btnAbrirClick()
{
    QTreeWidgetItem *item = linhaSelecionada();
    const ArquivoLeitura::Entrada *e = entradaDaLinha(item);
    if (!e) {
        aviso(QStringLiteral("Selecione um ficheiro para abrir."));
        return;
    }
    ShowWaitPanel(QStringLiteral("A preparar ficheiro para visualização..."));
    const auto fim = qScopeGuard([this] { HideWaitPanel(); });
    const ArquivoResposta r = m_cliente->baixar(e->id);
    if (semResposta(r)) {
        erro(QStringLiteral("Erro de comunicação ao abrir o ficheiro: ") + textoDaFalha(r));
        return;
    }
    if (r.status != 200) {
        ShowError(QStringLiteral("Erro ao obter o ficheiro."), r);
        return;
    }
    const ArquivoLeitura::Download d = ArquivoLeitura::download(r.corpo);
    switch (d.caso) {
    case ArquivoLeitura::Download::Caso::Ficheiro: {
        // the folder checked is the folder written: the file goes through its handle, under a
        // new name of its own renamed over its name (a link planted there is replaced); the
        // viewer opens it by its path, handed over only while that path leads to the file
        // written and no other user can change where it leads
        const PrivateFiles::Folder pasta = Folders::tempFolder();
        if (!pasta.isOpen()) {
            erro(Folders::tempFolderMessage(pasta));
            return;
        }
        myProcs::ArquivoParaAbrir aberto;
        QString mensagem;
        if (!aberto.grava(pasta, ArquivamentoRegras::nomeSeguro(d.nome), d.conteudo, &mensagem)) {
            erro(mensagem);
            return;
        }
        // Asked after the writing and right before the path is handed over; a text that is not
        // empty is the reason for not opening.
        if (const QString recusa = aberto.recusa(); !recusa.isEmpty()) {
            erro(recusa);
            return;
        }
        Desktop::openFile(aberto.caminho());
        break;
    }
    // The status was 200 here: the server can also report an error inside the body.
    case ArquivoLeitura::Download::Caso::ErroServidor:
        Dialogs::showMessage(QStringLiteral("O servidor retornou um erro: ") + d.erro);
        break;
    case ArquivoLeitura::Download::Caso::SemMembros:
        Dialogs::showMessage(QStringLiteral("Resposta inesperada do servidor ao tentar abrir o ficheiro."));
        break;
    case ArquivoLeitura::Download::Caso::PrimeiroNaoObjeto:
        erro(QStringLiteral("Erro de comunicação ao abrir o ficheiro: resposta sem o ficheiro."));
        break;
    case ArquivoLeitura::Download::Caso::Inesperado:
    case ArquivoLeitura::Download::Caso::NaoJson:
        Dialogs::showMessage(QStringLiteral("Formato de resposta inesperado do servidor."));
        break;
    }
}

// Fetches the selected file and lets the user choose where to keep it. The save dialog comes after
// the fetch, because the suggested name is taken from the answer.
void TArquivamento::btnDownloadClick()
{
    QTreeWidgetItem *item = linhaSelecionada();
    const ArquivoLeitura::Entrada *e = entradaDaLinha(item);
    if (!e) {
        aviso(QStringLiteral("Selecione um ficheiro para baixar."));
        return;
    }
    ShowWaitPanel(QStringLiteral("A baixar ficheiro..."));
    // The size is not known in advance, so the bar shows activity and no share.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->show();
    lblProgressStatus->setText(QStringLiteral("A baixar..."));
    lblProgressStatus->show();
    // Paints the changes now, since the request below starts before control returns to the event
    // loop.
    repaint();
    // Also runs when the save dialog is cancelled. The range is set back from 0 to 0, which would
    // leave the bar in its busy state.
    const auto fim = qScopeGuard([this] {
        ProgressBar1->setRange(0, 100);
        ProgressBar1->hide();
        lblProgressStatus->hide();
        HideWaitPanel();
    });
    const ArquivoResposta r = m_cliente->baixar(e->id);
    if (semResposta(r)) {
        // A message from the server in the body is preferred; without one, ShowError tells the
        // failure or the status.
        const QString mensagem = ArquivoLeitura::mensagemErro(r.corpo);
        if (!mensagem.isEmpty())
            erro(QStringLiteral("Erro do Servidor: ") + mensagem);
        else
            ShowError(QStringLiteral("Erro ao baixar ficheiro."), r);
        return;
    }
    if (r.status != 200) {
        ShowError(QStringLiteral("Erro ao baixar ficheiro."), r);
        return;
    }
    const ArquivoLeitura::Download d = ArquivoLeitura::download(r.corpo);
    switch (d.caso) {
    case ArquivoLeitura::Download::Caso::Ficheiro: {
        const QString nome = ArquivamentoRegras::nomeSeguro(d.nome);
        // The name came from the server, so it passes through nomeSeguro before it is suggested.
        const QString destino = Dialogs::saveFile(QStringLiteral("Guardar ficheiro"), QString(), QString(), nome);
        // An empty path means the user cancelled: nothing is written and nothing is said.
        if (destino.isEmpty())
            return;
        QString falha;
        if (!grava(destino, d.conteudo, &falha)) {
            erro(falha);
            return;
        }
        informacao(QStringLiteral("Download de \"%1\" concluído!").arg(nome));
        // Opens the folder that holds the new file, not the file itself.
        Desktop::openUrl(QUrl::fromLocalFile(QFileInfo(destino).absolutePath()));
        break;
    }
    case ArquivoLeitura::Download::Caso::ErroServidor:
        Dialogs::showMessage(QStringLiteral("O servidor retornou um erro: ") + d.erro);
        break;
    case ArquivoLeitura::Download::Caso::SemMembros:
        Dialogs::showMessage(QStringLiteral("Resposta inesperada do servidor ao tentar baixar o ficheiro."));
        break;
    case ArquivoLeitura::Download::Caso::PrimeiroNaoObjeto:
        erro(QStringLiteral("Erro de comunicação ao baixar: resposta sem o ficheiro."));
        break;
    case ArquivoLeitura::Download::Caso::Inesperado:
        Dialogs::showMessage(QStringLiteral("Formato de resposta inesperado do servidor."));
        break;
    case ArquivoLeitura::Download::Caso::NaoJson:
        Dialogs::showMessage(QStringLiteral("Resposta inválida do servidor."));
        break;
    }
}

// Deletes the selected file after two checks, first the permission and then the user's
// confirmation, so nobody is asked to confirm what would be refused. The list is fetched again
// after a success.
void TArquivamento::btnDeleteClick()
{
    QTreeWidgetItem *item = linhaSelecionada();
    const ArquivoLeitura::Entrada *e = entradaDaLinha(item);
    if (!e) {
        aviso(QStringLiteral("Selecione um ficheiro para excluir."));
        return;
    }
    // The rule takes the button mode, the entry, the user and today's date. A date that cannot be
    // read refuses the deletion with its own message.
    switch (ArquivamentoRegras::podeApagar(m_botoes, *e, FCurrentUsuarioID, FCurrentTipoUsuario, Clock::now().date())) {
    case ArquivamentoRegras::Permissao::DataInvalida:
        erro(QStringLiteral("Formato de data inválido no ficheiro selecionado."));
        return;
    case ArquivamentoRegras::Permissao::NaoPermitida:
        aviso(QStringLiteral("Ação não permitida. Ficheiros só podem ser excluídos pelo próprio utilizador no mesmo dia do envio."));
        return;
    case ArquivamentoRegras::Permissao::Permitida: break;
    }
    if (!confirma(QStringLiteral("Tem certeza que deseja excluir permanentemente o ficheiro \"%1\"?").arg(e->nome)))
        return;
    ShowWaitPanel(QStringLiteral("A excluir ficheiro..."));
    const auto fim = qScopeGuard([this] { HideWaitPanel(); });
    const ArquivoResposta r = m_cliente->apagar(e->id);
    if (semResposta(r)) {
        erro(QStringLiteral("Erro de comunicação ao excluir: ") + textoDaFalha(r));
        return;
    }
    if (r.status != 200) {
        ShowError(QStringLiteral("Erro ao tentar excluir o ficheiro."), r);
        return;
    }
    // Status 200 says that the call was answered; whether the file is gone is read from the body.
    switch (ArquivoLeitura::apagar(r.corpo).caso) {
    case ArquivoLeitura::Apagar::Caso::Apagado:
        informacao(QStringLiteral("Ficheiro excluído com sucesso."));
        // This replaces m_entradas, so e must not be used below this line.
        btnListarClick();
        break;
    case ArquivoLeitura::Apagar::Caso::NaoApagado:
        ShowError(QStringLiteral("O servidor não conseguiu excluir o ficheiro (retornou falso)."), r);
        break;
    case ArquivoLeitura::Apagar::Caso::Inesperado:
        ShowError(QStringLiteral("Formato de resposta inesperado do servidor para o Delete."), r);
        break;
    case ArquivoLeitura::Apagar::Caso::SemResultado:
        ShowError(QStringLiteral("Resposta do servidor para o Delete não contém um resultado válido."), r);
        break;
    case ArquivoLeitura::Apagar::Caso::NaoJson:
        ShowError(QStringLiteral("Resposta inválida do servidor para o Delete."), r);
        break;
    }
}

// Sends the text of the summary box for the selected file, under the same kind of check as the
// deletion. The box can be edited whatever the user's rights, so the refusal has to happen here.
void TArquivamento::btnSaveSummaryClick()
{
    QTreeWidgetItem *item = linhaSelecionada();
    const ArquivoLeitura::Entrada *e = entradaDaLinha(item);
    if (!e) {
        aviso(QStringLiteral("Por favor, selecione um ficheiro primeiro."));
        return;
    }
    switch (ArquivamentoRegras::podeAlterarResumo(m_botoes, *e, FCurrentUsuarioID, FCurrentTipoUsuario,
                                                  Clock::now().date())) {
    case ArquivamentoRegras::Permissao::DataInvalida:
        erro(QStringLiteral("Formato de data inválido no ficheiro selecionado."));
        return;
    case ArquivamentoRegras::Permissao::NaoPermitida:
        aviso(QStringLiteral("Ação não permitida. Resumos só podem ser alterados pelo próprio utilizador no mesmo dia do envio."));
        return;
    case ArquivamentoRegras::Permissao::Permitida: break;
    }
    ShowWaitPanel(QStringLiteral("A guardar resumo..."));
    const auto fim = qScopeGuard([this] { HideWaitPanel(); });
    QString texto = memoResumo->toPlainText();
    // The box separates lines with "\n" alone, so each one becomes a full pair: "a\nb" is sent as
    // "a\r\nb".
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const ArquivoResposta r = m_cliente->resumo(e->id, texto);
    if (semResposta(r)) {
        erro(QStringLiteral("Erro de comunicação ao guardar o resumo: ") + textoDaFalha(r));
        return;
    }
    if (r.status != 200) {
        ShowError(QStringLiteral("Não foi possível atualizar o resumo."), r);
        return;
    }
    informacao(QStringLiteral("Resumo atualizado com sucesso!"));
    // Fetches the new text into m_entradas, from which the details panel and the list are filled.
    btnListarClick();
}

// Starts one upload for all the files chosen and returns without waiting for it. Progress and end
// arrive later as notices, through recebeAviso and processaAvisos.
void TArquivamento::btnUploadClick()
{
    const QStringList ficheiros = Dialogs::openFiles(QStringLiteral("Selecione um ou mais ficheiros"), FiltroEnvio);
    if (ficheiros.isEmpty())
        return;
    lblProgressStatus->setText(QStringLiteral("A preparar o upload..."));
    lblProgressStatus->show();
    // The bar counts files, not bytes: three files give a range of 0 to 3.
    ProgressBar1->setRange(0, int(ficheiros.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    repaint();
    ArquivoEnvio::Parametros p{ficheiros, FCurrentClinicaID, FCurrentPacienteID, FCurrentUsuarioID,
                               FCurrentTipoUsuario, m_cliente->token()};
    // Built with an empty receiver, because the real one needs the address of this object to tell
    // whose notice it is. It is set before start(), so no notice is missed.
    auto envio = std::make_unique<ArquivoEnvio>(this, ArquivoEnvio::Receptor(), std::move(p), m_cliente->opcoes());
    envio->setReceptor([this, de = envio.get()](const ArquivoEnvio::Aviso &a) { recebeAviso(de, a); });
    envio->start();
    // Moving the unique_ptr leaves the object where it is, so the address held by the receiver
    // stays good. The last notice is handled from the timer, by which time the upload is in this
    // list.
    m_envios.push_back(std::move(envio));
}

// Puts the notice in the queue and handles nothing itself. The queue has no lock, so this has to
// be called in the window's own thread.
void TArquivamento::recebeAviso(const ArquivoEnvio *envio, const ArquivoEnvio::Aviso &a)
{
    // Runs after whatever call the window waits on, in order.
    m_avisosPendentes.append({envio, a});
    m_avisos->start();
}

void TArquivamento::processaAvisos()
{
    while (!m_avisosPendentes.isEmpty()) {
        // Checked before each notice, not just once, because handling one can open a box or make a
        // request. While another call waits, the rest of the queue stays as it is and the timer
        // tries again.
        if (NestedWait::active()) {
            m_avisos->start();
            return;
        }
        // Taken out, as a copy, before it is handled: the boxes below run an event loop, in which
        // this method can be entered again or the queue be cleared. The pointer serves for
        // comparison and is not followed.
        const auto [envio, a] = m_avisosPendentes.takeFirst();
        // Removed before the message of completion, so the finished upload is no longer held while
        // that box is open.
        if (a.tipo == ArquivoEnvio::Aviso::Tipo::Fim) // its last notice: the upload goes
            std::erase_if(m_envios, [de = envio](const std::unique_ptr<ArquivoEnvio> &e) { return e.get() == de; });
        switch (a.tipo) {
        case ArquivoEnvio::Aviso::Tipo::Progresso: HandleUploadProgress(); break;
        case ArquivoEnvio::Aviso::Tipo::Grande:
            aviso(QStringLiteral("O ficheiro \"%1\" excede o limite de 50 MB e não será enviado.").arg(a.ficheiro));
            break;
        case ArquivoEnvio::Aviso::Tipo::Falha:
            ShowError(QStringLiteral("Falha no upload do ficheiro ") + a.ficheiro, a.resposta);
            break;
        case ArquivoEnvio::Aviso::Tipo::Fim: HandleUploadComplete(); break;
        case ArquivoEnvio::Aviso::Tipo::Certificado: Dialogs::showNotice(a.aviso); break;
        }
    }
}

// One notice moves the bar by one file: with three files, the first gives 1 and "Enviando ficheiro
// 1 de 3...". QProgressBar ignores a value above its maximum, so the count stops at 3.
void TArquivamento::HandleUploadProgress()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    lblProgressStatus->setText(
        QStringLiteral("Enviando ficheiro %1 de %2...").arg(ProgressBar1->value()).arg(ProgressBar1->maximum()));
}

// The message comes first, so the bar and its text stay on screen until the user closes the box;
// then the list is fetched to show the new files.
void TArquivamento::HandleUploadComplete()
{
    informacao(QStringLiteral("Upload(s) concluído(s)."));
    lblProgressStatus->hide();
    ProgressBar1->hide();
    btnListarClick();
}

void TArquivamento::JvImage1Click()
{
    const QString video = LocalSettings::text(QString::fromLatin1(ArquivoConfiguracao::Secao), QStringLiteral("VideoAjuda")).trimmed();
    // Without an address in the settings, or with blanks alone, the click does nothing.
    if (!video.isEmpty())
        Desktop::openUrl(QUrl(video));
}

// Adds the cause to the message: the failure's own text if the call failed, else the status and
// the body, as in "Erro ao listar ficheiros. (HTTP 500)" followed by the body on the next line.
void TArquivamento::ShowError(const QString &mensagem, const ArquivoResposta &r)
{
    if (r.tipo == ArquivoResposta::Tipo::Falha) {
        erro(mensagem + QStringLiteral("\r\n") + r.falha);
        return;
    }
    erro(mensagem + QStringLiteral(" (HTTP ") + QString::number(r.status) + QStringLiteral(")\r\n")
         + QString::fromUtf8(r.corpo));
}

// Covers the list with a message. There is one panel and no count of calls, so the first
// HideWaitPanel hides it even when an outer step is still at work; a later step has to show it
// again.
void TArquivamento::ShowWaitPanel(const QString &texto)
{
    lblWaitMessage->setText(texto);
    pnlWait->setGeometry(ListView1->rect());
    pnlWait->show();
    // Brings the panel above the list's other child widgets, which would otherwise be able to
    // cover it.
    pnlWait->raise();
    // The callers go straight on to a request, so the panel is painted here and not left to the
    // event loop.
    repaint();
}

void TArquivamento::HideWaitPanel()
{
    pnlWait->hide();
}

// Draws a 64 by 64 icon for a file name. It serves where an entry has no usable thumbnail.
QImage TArquivamento::GetIconForFile(const QString &nome) const
{
    // Goes by the extension alone, since the file is on the server and there is no local content
    // to look into.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(nome, QMimeDatabase::MatchExtension);
    // Tries the type's own icon, then the one of its general kind, then the style's plain file
    // icon: for "a.pdf" that is the PDF icon first and a generic document next.
    QIcon icone = QIcon::fromTheme(tipo.iconName(), QIcon::fromTheme(tipo.genericIconName()));
    if (icone.isNull())
        icone = style()->standardIcon(QStyle::SP_FileIcon);
    QImage imagem(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill they would show around and through the
    // icon.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    icone.paint(&p, QRect(0, 0, 64, 64));
    // The painter has to let go of the image before it is returned.
    p.end();
    return imagem;
}
