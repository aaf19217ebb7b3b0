/*
 * Builds the main window in code, menu bar and home page, and moves it between its logged-out and
 * logged-in looks. The constructor makes the menus, then the widgets, then sets the starting
 * state; the first show links the data module, fills the status labels and later adds the news
 * browser. Menu clicks go by item name through AbreItemMenu, which opens a registered form as a
 * tab, a modal dialog or a window. Login and logout are handed to m_login, and small public
 * methods change the labels, menu rights and panels. Session and DmClinica are the state shared
 * with the rest of the program.
 */
#include "frmVestrelClinicaMenu.h"

#include "AppError.h"
#include "AvisosEntrega.h"
#include "BibliotecaDinamica.h"
#include "BlockingHttp.h"
#include "DataBindings.h"
#include "Desktop.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "PrimeiraPintura.h"
#include "FormRegistry.h"
#include "FormOpening.h"
#include "grafico/GraficoAtendimentoFabrica.h"
#include "Guarded.h"
#include "InstaladorAtualizacao.h"
#include "ConexoesPrograma.h"
#include "ConfiguracaoLocal.h"
#include "LocalSettings.h"
#include "MenuAcoes.h"
#include "MenuDireitos.h"
#include "NavegadorWeb.h"
#include "web/NavegadorWebFabrica.h"
#include "RegistryKit.h"
#include "myProcsSistema.h"
#include "uBtnTabSheet.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// The chart module, loaded the first time there is a chart to show.
struct GraficoModulo
{
    // The pointer types are taken from the module's own declarations, so they follow any change of
    // signature there.
    decltype(&vestrel_grafico_criar) criar = nullptr;
    decltype(&vestrel_grafico_mostrar) mostrar = nullptr;
    // Empty when the module can be used. Callers check it before calling either pointer.
    QString erro;
};

const GraficoModulo &graficoModulo()
{
    // The static local runs its initialiser once, on the first call, so a failed load is kept for
    // the rest of the run and not tried again. The library object is static too, since the
    // function pointers must not outlive it.
    static const GraficoModulo m = [] {
        GraficoModulo r;
        static BibliotecaDinamica modulo(BibliotecaDinamica::moduloDoPrograma(QStringLiteral("libvestrel_grafico.so"),
                                                                             QStringLiteral(VESTREL_GRAFICO_MODULE)));
        modulo.resolve("vestrel_grafico_criar", r.criar);
        modulo.resolve("vestrel_grafico_mostrar", r.mostrar);
        r.erro = modulo.erro();
        return r;
    }();
    return m;
}

const QColor kDarkGrey(45, 47, 50);
const QColor kOrange(255, 128, 0);
const QColor kRed(255, 74, 74);

// Marks a window opened by a menu item as one of the main window's own (the logout does not
// wait for it).
const char kOwnWindow[] = "vestrelJanelaPropria";

// The login box: upper case always; digits only for employees and administrators.
class LoginValidator : public QValidator
{
public:
    explicit LoginValidator(QObject *parent) : QValidator(parent) {}
    // Starts true to agree with the employee button, which is checked when the panel is built;
    // applyLoginKind changes it afterwards.
    bool digitsOnly = true;

    State validate(QString &input, int &) const override
    {
        // The text is changed in place and the line edit takes over the result, so a typed "a"
        // arrives as "A". An empty text passes, which lets the user clear the box.
        input = input.toUpper();
        if (digitsOnly) {
            // QChar::isDigit also accepts the digits of other scripts, so the second test narrows
            // it to ASCII 0 to 9. One wrong character makes the whole input Invalid, and the line
            // edit refuses that keystroke.
            for (QChar c : std::as_const(input))
                if (!c.isDigit() || c.unicode() > 127)
                    return Invalid;
        }
        return Acceptable;
    }
};

// A line of the notice board: a light grey background when selected, white otherwise; the
// text in dark grey, 5 pixels from the left edge, at the top.
class AvisoDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class is not called, so no icon, check box or focus frame is drawn. Saving and
        // restoring keeps this row's pen and font from leaking into the next one, as the view uses
        // one painter for its rows.
        painter->save();
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? QColor(245, 245, 245) : QColor(Qt::white));
        painter->setPen(kDarkGrey);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// The full URL of a web peer of the local settings ([Web]); empty when not set.
QUrl webUrl(const char *key)
{
    const QString text =
        LocalSettings::text(QString::fromLatin1(LocalSettings::Keys::Web), QString::fromLatin1(key)).trimmed();
    // Blank text counts as not set. StrictMode refuses a malformed address instead of repairing it
    // into some other one.
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QFrame *panel(const char *name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

QString rgb(const QColor &c)
{
    // Gives the form that style sheets take, for example "rgb(255,128,0)" for kOrange. Alpha is
    // left out.
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The product's picture: an orange rounded badge with the initial.
QPixmap productPicture(int side)
{
    QPixmap pix(side, side);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(kOrange);
    p.setPen(Qt::NoPen);
    // The corner radius is a fifth of the side: 11.2 pixels for the 56 pixel badge of the home
    // page.
    p.drawRoundedRect(QRectF(0, 0, side, side), side / 5.0, side / 5.0);
    QFont f(QStringLiteral("Segoe UI"));
    // The multiplication comes first because this is integer arithmetic: 56 * 2 / 3 gives 37,
    // while 2 / 3 on its own would be 0.
    f.setPixelSize(side * 2 / 3);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("V"));
    return pix;
}

// The messages icon: an envelope.
QIcon messagesIcon()
{
    QPixmap pix(59, 64);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(4, 14, 51, 36);
    p.setPen(QPen(kDarkGrey, 2));
    p.setBrush(QColor(255, 236, 214));
    p.drawRoundedRect(body, 4, 4);
    // The two lines run from the upper corners to one point 4 pixels below the centre, here (29.5,
    // 36), and form the flap.
    p.drawLine(body.topLeft(), QPointF(body.center().x(), body.center().y() + 4));
    p.drawLine(body.topRight(), QPointF(body.center().x(), body.center().y() + 4));
    return QIcon(pix);
}

} // namespace

TVestrelClinicaMenu::TVestrelClinicaMenu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("VestrelClinicaMenu"));
    setWindowTitle(QStringLiteral("Vestrel"));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(13);
    setFont(font);
    resize(1026, 654);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());

    // The list keeps the order of the standard images, because the image number of a menu item is
    // used as an index into it in abreAba.
    const ImageList standard = ImageList::standard();
    for (int i = 0; i < standard.count(); ++i)
        GraficosAtend.append(standard.icon(i));

    // The order matters: FormCreate switches menu items off and clears widgets, so both builders
    // must have run before it.
    buildMenus();
    buildHome();
    FormCreate();
    // Only the first window takes the global pointer; another one created while it lives leaves it
    // alone.
    if (!frmVestrelClinicaMenu::VestrelClinicaMenu)
        frmVestrelClinicaMenu::VestrelClinicaMenu = this;
}

TVestrelClinicaMenu::~TVestrelClinicaMenu()
{
    // The hosted forms go before the window's own children they may still use.
    Forms::closeTabsAfterFirst(PageControl1);
}

// ---------------------------------------------------------------------------------------------
// Building the window
// ---------------------------------------------------------------------------------------------

void TVestrelClinicaMenu::buildMenus()
{
    action = new QMenuBar(this);
    action->setObjectName(QStringLiteral("action"));
    setMenuBar(action);
    // Submenus made so far, by name. Items are read in table order, so a submenu must stand before
    // its children: looking up a name not yet inserted yields a null menu.
    QHash<QString, QMenu *> menus;
    for (const MenuAcoes::Item &item : MenuAcoes::items()) {
        if (!item.parent)
            continue; // not in the menu bar
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        if (item.opens == MenuAcoes::Opens::Submenu) {
            // An empty parent name puts the submenu directly in the menu bar, whereas the null
            // parent tested above leaves the item out altogether.
            QMenu *m = *item.parent ? menus.value(QString::fromLatin1(item.parent))->addMenu(caption)
                                    : action->addMenu(caption);
            m->setObjectName(name);
            // The action gets the name as well, so that menuItem, which searches for a QAction,
            // finds submenus as it finds plain items.
            m->menuAction()->setObjectName(name);
            menus.insert(name, m);
            continue;
        }
        QAction *a = menus.value(QString::fromLatin1(item.parent))->addAction(caption);
        a->setObjectName(name);
        // The name is captured by value, since the loop's variable is gone by the time the item is
        // clicked.
        Forms::connectHandler(a, &QAction::triggered, this, [this, name] { AbreItemMenu(name); });
    }
}

void TVestrelClinicaMenu::buildHome()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setIconSize(QSize(24, 24));
    PageControl1->tabBar()->setAttribute(Qt::WA_Hover); // hot tracking
    PageControl1->setDocumentMode(true);
    setCentralWidget(PageControl1);

    // The home page has to be the first tab: FechaAbas and the destructor close the tabs after the
    // first and leave this one.
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *sheetLayout = new QVBoxLayout(TabSheet1);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(TabSheet1, QStringLiteral("Inicio"));

    Inicio = panel("Inicio", TabSheet1);
    Inicio->setAutoFillBackground(true);
    QPalette white = Inicio->palette();
    white.setColor(QPalette::Window, Qt::white);
    Inicio->setPalette(white);
    sheetLayout->addWidget(Inicio);
    auto *inicioLayout = new QVBoxLayout(Inicio);
    inicioLayout->setContentsMargins(0, 0, 0, 0);
    inicioLayout->setSpacing(0);

    GridPanel1 = new QWidget(Inicio);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    auto *grid = new QGridLayout(GridPanel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < 2; ++i) { // every cell half of the page
        grid->setRowStretch(i, 1);
        grid->setColumnStretch(i, 1);
    }
    inicioLayout->addWidget(GridPanel1, 1);

    ProgressoUpdate = new QProgressBar(Inicio);
    ProgressoUpdate->setObjectName(QStringLiteral("ProgressoUpdate"));
    ProgressoUpdate->setFixedHeight(12);
    ProgressoUpdate->setTextVisible(false);
    ProgressoUpdate->setValue(0);
    inicioLayout->addWidget(ProgressoUpdate);

    // Top left: product, clinic, logo and the logged user.
    PainelEsqTop = panel("PainelEsqTop", GridPanel1);
    {
        auto *v = new QVBoxLayout(PainelEsqTop);
        v->setContentsMargins(24, 16, 16, 8);
        auto *product = new QHBoxLayout;
        imgProduto = label("imgProduto", QString(), PainelEsqTop);
        imgProduto->setPixmap(productPicture(56));
        product->addWidget(imgProduto);
        lbProduto = label("lbProduto", QStringLiteral("Vestrel"), PainelEsqTop);
        QFont pf = font();
        pf.setPixelSize(30);
        pf.setBold(true);
        lbProduto->setFont(pf);
        lbProduto->setStyleSheet(QStringLiteral("color: %1;").arg(rgb(kDarkGrey)));
        product->addWidget(lbProduto);
        product->addStretch(1);
        v->addLayout(product);

        lbClinica = label("lbClinica", QStringLiteral("CLÍNICA"), PainelEsqTop);
        // Plain text, so that a clinic name holding characters such as "<" is shown as written and
        // not read as markup. The user name and the server labels are treated the same way.
        lbClinica->setTextFormat(Qt::PlainText);
        QFont cf = font();
        cf.setPixelSize(22);
        cf.setBold(true);
        lbClinica->setFont(cf);
        v->addWidget(lbClinica);
        lbInfo = label("lbInfo", QStringLiteral("Informações:"), PainelEsqTop);
        lbInfo->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(rgb(kRed)));
        lbInfo->hide();
        v->addWidget(lbInfo);
        dbImageLogo = label("dbImageLogo", QString(), PainelEsqTop);
        dbImageLogo->setFixedSize(70, 70);
        dbImageLogo->hide();
        v->addWidget(dbImageLogo);
        v->addStretch(1);
        auto *user = new QHBoxLayout;
        lbNomeUsuario = label("lbNomeUsuario", QStringLiteral("Faça login para mais opções"), PainelEsqTop);
        lbNomeUsuario->setTextFormat(Qt::PlainText);
        user->addWidget(lbNomeUsuario);
        // Created here but connected in buildLoginPanel, as is the messages button. Both must
        // therefore exist before the bottom left quarter is built.
        btnSair = new QPushButton(QStringLiteral("Sair"), PainelEsqTop);
        btnSair->setObjectName(QStringLiteral("btnSair"));
        user->addWidget(btnSair);
        user->addStretch(1);
        v->addLayout(user);
    }
    grid->addWidget(PainelEsqTop, 0, 0);

    // Top right: the messages icon and the chart.
    PainelDirTop = panel("PainelDirTop", GridPanel1);
    {
        auto *v = new QVBoxLayout(PainelDirTop);
        v->setContentsMargins(8, 8, 16, 8);
        auto *top = new QHBoxLayout;
        top->addStretch(1);
        JvGIFAnimator1 = new QToolButton(PainelDirTop);
        JvGIFAnimator1->setObjectName(QStringLiteral("JvGIFAnimator1"));
        JvGIFAnimator1->setFixedSize(59, 64);
        JvGIFAnimator1->setIcon(messagesIcon());
        JvGIFAnimator1->setIconSize(QSize(59, 64));
        JvGIFAnimator1->setAutoRaise(true);
        JvGIFAnimator1->setCursor(Qt::PointingHandCursor);
        JvGIFAnimator1->setToolTip(QStringLiteral("Mensagens"));
        top->addWidget(JvGIFAnimator1);
        v->addLayout(top);

        // An empty holder for the chart. CarregaDadosGraficos creates the chart in it the first
        // time there are rows to show, and hides or shows the holder from then on.
        PanGrafico = new QWidget(PainelDirTop);
        PanGrafico->setObjectName(QStringLiteral("PanGrafico"));
        auto *g = new QVBoxLayout(PanGrafico);
        g->setContentsMargins(0, 0, 0, 0);
        v->addWidget(PanGrafico, 1);
    }
    grid->addWidget(PainelDirTop, 0, 1);

    // Bottom left: the login panel and the news.
    PainelEsqBotton = panel("PainelEsqBotton", GridPanel1);
    {
        auto *h = new QHBoxLayout(PainelEsqBotton);
        h->setContentsMargins(24, 8, 8, 16);
        h->addWidget(buildLoginPanel(PainelEsqBotton), 0, Qt::AlignTop);
        // The news browser goes in here once the window has been painted (criaNovidades).
        pnlNovidades = new QWidget(PainelEsqBotton);
        pnlNovidades->setObjectName(QStringLiteral("pnlNovidades"));
        auto *n = new QVBoxLayout(pnlNovidades);
        n->setContentsMargins(0, 0, 0, 0);
        h->addWidget(pnlNovidades, 1);
    }
    grid->addWidget(PainelEsqBotton, 1, 0);

    // Bottom right: the notice board and the status panel. The board's left edge inside its
    // quarter is the login panel's (same margin).
    PainelDirBotton = panel("PainelDirBotton", GridPanel1);
    {
        auto *h = new QHBoxLayout(PainelDirBotton);
        h->setContentsMargins(24, 8, 16, 16);
        Panel3 = panel("Panel3", PainelDirBotton);
        Panel3->setFixedWidth(264);
        // The selector names this one panel. A plain QFrame rule would also reach the labels
        // inside, because QLabel is a QFrame.
        Panel3->setStyleSheet(
            QStringLiteral("QFrame#Panel3 { background-color: %1; border-radius: 16px; }").arg(rgb(kOrange)));
        auto *b = new QVBoxLayout(Panel3);
        b->setContentsMargins(10, 8, 10, 10);
        lbQuadroAvisos = label("lbQuadroAvisos", QStringLiteral("QUADRO DE AVISOS"), Panel3);
        lbQuadroAvisos->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 16px;"));
        lbQuadroAvisos->setAlignment(Qt::AlignCenter);
        b->addWidget(lbQuadroAvisos);
        listBoxAviso = new QListWidget(Panel3);
        listBoxAviso->setObjectName(QStringLiteral("listBoxAviso"));
        listBoxAviso->setUniformItemSizes(true);
        listBoxAviso->setItemDelegate(new AvisoDelegate(listBoxAviso));
        b->addWidget(listBoxAviso, 1);
        h->addWidget(Panel3, 0);
        h->addWidget(buildStatusPanel(PainelDirBotton), 1);
    }
    grid->addWidget(PainelDirBotton, 1, 1);
}

QWidget *TVestrelClinicaMenu::buildLoginPanel(QWidget *parent)
{
    // Besides the panel this connects the logout button and the messages button, which buildHome
    // has already made elsewhere on the page, and creates the tray icon.
    PanLogin = panel("PanLogin", parent);
    PanLogin->setFixedSize(264, 245);
    PanLogin->setAttribute(Qt::WA_StyledBackground); // its own colour, not the parent's
    PanLogin->setFrameShape(QFrame::NoFrame);        // no border
    PanLogin->setStyleSheet(
        QStringLiteral("QFrame#PanLogin { background-color: %1; border-radius: 16px; }"
                       "QRadioButton { color: %2; }"
                       "QLineEdit { background: white; border: none; color: %2; padding: 3px; }"
                       "QPushButton#btnEntrar { color: white; background-color: %2; border: none;"
                       " border-radius: 6px; padding: 6px 14px; font-weight: bold; }"
                       "QPushButton#btnEsqueceuSenha { color: %2; background: transparent; border: none; }")
            .arg(rgb(kOrange), rgb(kDarkGrey)));
    auto *v = new QVBoxLayout(PanLogin);
    v->setContentsMargins(14, 8, 14, 12);
    v->setSpacing(5);
    lbLogin = label("lbLogin", QStringLiteral("LOGIN"), PanLogin);
    lbLogin->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 18px;"));
    lbLogin->setAlignment(Qt::AlignCenter);
    v->addWidget(lbLogin);

    rbClinica = new QRadioButton(QStringLiteral("Sou Funcionário(a)"), PanLogin);
    rbClinica->setObjectName(QStringLiteral("rbClinica"));
    // Checked before the toggled handlers are connected, so nothing runs while the panel is half
    // built. FormCreate calls applyLoginKind itself to bring the session and the validator in
    // line.
    rbClinica->setChecked(true);
    rbAdministrativo = new QRadioButton(QStringLiteral("Sou Administrador(a)"), PanLogin);
    rbAdministrativo->setObjectName(QStringLiteral("rbAdministrativo"));
    rbMedico = new QRadioButton(QStringLiteral("Sou Médico(a)"), PanLogin);
    rbMedico->setObjectName(QStringLiteral("rbMedico"));
    v->addWidget(rbClinica);
    v->addWidget(rbAdministrativo);
    v->addWidget(rbMedico);

    editlogin = new QLineEdit(PanLogin);
    editlogin->setObjectName(QStringLiteral("editlogin"));
    editlogin->setPlaceholderText(QStringLiteral("Digite seu login"));
    editlogin->setFrame(false);
    editlogin->setValidator(new LoginValidator(editlogin));
    v->addWidget(editlogin);
    editSenha = new QLineEdit(PanLogin);
    editSenha->setObjectName(QStringLiteral("editSenha"));
    editSenha->setPlaceholderText(QStringLiteral("Digite sua senha"));
    editSenha->setFrame(false);
    editSenha->setEchoMode(QLineEdit::Password);
    editSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    v->addWidget(editSenha);

    auto *buttons = new QHBoxLayout;
    btnEsqueceuSenha = new QPushButton(QStringLiteral("Recuperar\nSenha"), PanLogin);
    btnEsqueceuSenha->setObjectName(QStringLiteral("btnEsqueceuSenha"));
    btnEsqueceuSenha->setCursor(Qt::PointingHandCursor);
    btnEntrar = new QPushButton(QStringLiteral("Entrar"), PanLogin);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnEntrar->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(btnEsqueceuSenha);
    buttons->addStretch(1);
    buttons->addWidget(btnEntrar);
    v->addLayout(buttons);

    // A change of choice emits toggled twice, once for the button going off and once for the one
    // going on. Acting only on the second runs applyLoginKind once per change.
    for (QRadioButton *rb : {rbClinica, rbAdministrativo, rbMedico})
        Forms::connectHandler(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyLoginKind();
        });
    Forms::connectHandler(editSenha, &QLineEdit::returnPressed, this, [this] { btnEntrarClick(); });
    Forms::connectHandler(btnEntrar, &QPushButton::clicked, this, [this] { btnEntrarClick(); });
    Forms::connectHandler(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    Forms::connectHandler(btnEsqueceuSenha, &QPushButton::clicked, this, [this] {
        if (Dialogs::messageBox(QStringLiteral("O sistema irá abrir uma página da Vestrel."), RegistryKit::Caption,
                                Dialogs::Icon::Information, Dialogs::Ok | Dialogs::Cancel)
            == Dialogs::Ok)
            openWebKey(LocalSettings::Keys::RecuperarSenha);
    });
    Forms::connectHandler(JvGIFAnimator1, &QToolButton::clicked, this,
                          [this] { AbreItemMenu(QString::fromLatin1(MenuAcoes::MensagensIcone)); });
    // The tray icon is never shown; were it activated, it opens the messages as the icon does.
    TrayIconMem = new QSystemTrayIcon(messagesIcon(), this);
    TrayIconMem->setObjectName(QStringLiteral("TrayIconMem"));
    TrayIconMem->setToolTip(QStringLiteral("Mensagens"));
    Forms::connectHandler(TrayIconMem, &QSystemTrayIcon::activated, this,
                          [this] { AbreItemMenu(QString::fromLatin1(MenuAcoes::MensagensIcone)); });
    return PanLogin;
}

QWidget *TVestrelClinicaMenu::buildStatusPanel(QWidget *parent)
{
    Panel1 = panel("Panel1", parent);
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral("QFrame#Panel1 { background-color: %1; border-radius: 16px; }"
                                         "QLabel { color: %2; }")
                              .arg(rgb(kOrange), rgb(kDarkGrey)));
    auto *v = new QVBoxLayout(Panel1);
    v->setContentsMargins(14, 10, 14, 10);
    v->setSpacing(3);
    lbBeta = label("lbBeta", QStringLiteral("Participante do programa BETA"), Panel1);
    lbBeta->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(rgb(kRed)));
    lbMatriz = label("lbMatriz", QStringLiteral("Informações da Matriz"), Panel1);
    lbMatriz->setTextFormat(Qt::PlainText);
    lbConected = label("lbConected", QStringLiteral("Status do servidor:"), Panel1);
    lbConected->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lbIpdoServidor = label("lbIpdoServidor", QString(), Panel1);
    lbIpdoServidor->setTextFormat(Qt::PlainText);
    lbSeusIPs = label("lbSeusIPs", QStringLiteral("Seus IPs:"), Panel1);
    lbSeusIPs->setStyleSheet(QStringLiteral("font-weight: bold;"));
    lbIpExterno = label("lbIpExterno", QString(), Panel1);
    lbIpExterno->setTextFormat(Qt::PlainText); // the lookup service's answer is shown as text
    lbIPInterno = label("lbIPInterno", QString(), Panel1);
    lbIPInterno->setTextFormat(Qt::PlainText);
    lbControleVersao = label("lbControleVersao", QStringLiteral("Controle de versão"), Panel1);
    lbControleVersao->setTextFormat(Qt::PlainText);
    lbControleVersao->setWordWrap(true);
    for (QLabel *l :
         {lbBeta, lbMatriz, lbConected, lbIpdoServidor, lbSeusIPs, lbIpExterno, lbIPInterno, lbControleVersao})
        v->addWidget(l);
    v->addStretch(1);

    // Each entry carries the address of the member that will hold its label, so a single loop can
    // create, connect and store the three links.
    const struct
    {
        QLabel **target;
        const char *name;
        const char *text;
        const char *key;
    } links[] = {
        {&LinkLabel1, "LinkLabel1", "Visite nosso site clicando aqui.", LocalSettings::Keys::Site},
        {&LinkLabel2, "LinkLabel2", "Envie um e-mail para o suporte.", LocalSettings::Keys::EmailSuporte},
        {&LinkLabel3, "LinkLabel3", "Precisa de ajuda? Clique aqui.", LocalSettings::Keys::VideosAjuda},
    };
    for (const auto &link : links) {
        // The "#" target only serves to make the label emit linkActivated. The real address is
        // looked up from the settings at the click, in openWebKey.
        QLabel *l = label(link.name,
                          QStringLiteral("<a href=\"#\" style=\"color:%1;\">%2</a>")
                              .arg(rgb(kDarkGrey), QString::fromUtf8(link.text).toHtmlEscaped()),
                          Panel1);
        l->setTextFormat(Qt::RichText);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        l->setCursor(Qt::PointingHandCursor);
        // Copied into a local so that the lambda holds the key's own pointer and not a reference
        // into the links table, which ends with this function.
        const char *key = link.key;
        Forms::connectHandler(l, &QLabel::linkActivated, this, [this, key] { openWebKey(key); });
        *link.target = l;
        v->addWidget(l);
    }
    // This label and Label6 stay hidden but still receive the times of the last connect and
    // disconnect, through the observers set in ligaModuloDeDados.
    lbStatusConexao = label("lbStatusConexao", QString(), Panel1);
    lbStatusConexao->hide();
    Label6 = label("Label6", QString(), Panel1);
    Label6->hide();
    v->addWidget(lbStatusConexao);
    v->addWidget(Label6);
    return Panel1;
}

// ---------------------------------------------------------------------------------------------
// Creation and first show
// ---------------------------------------------------------------------------------------------

void TVestrelClinicaMenu::FormCreate()
{
    // 1. The news page is loaded once the login panel has been painted (showEvent).
    // 2.
    setMinimumSize(1024, 768);
    // The flag is added to the current state, so other state bits are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
    // 3.
    PanGrafico->hide();
    // Nobody is logged in yet, so the window starts with the same menu rights that a logout brings
    // back.
    DesabilitaMenus();
    listBoxAviso->clear();
    // 4.
    editSenha->clear();
    editlogin->clear();
    lbClinica->clear();
    lbIpdoServidor->clear();
    btnSair->hide();
    // 5. and 6. are the login panel's and the notice board's construction.
    applyLoginKind();
}

void TVestrelClinicaMenu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the work below is limited to
    // the first one. The flag is set before FormShow, so that a show event arriving while it runs
    // cannot start it a second time.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
    // The web engine takes seconds to start: the news browser is made only when there is a news
    // page, and only after the login panel has been painted.
    if (!webUrl(LocalSettings::Keys::Novidades).isEmpty())
        Forms::depoisDaPrimeiraPintura(PanLogin, this, [this] { criaNovidades(); });
    Q_EMIT formShown();
}

void TVestrelClinicaMenu::criaNovidades()
{
    // One browser per window: a further call finds the view and returns.
    if (WebBrowserNovidades)
        return;
    // the first navigation of the run
    QString erro;
    const NavegadorWeb::Novidades n = NavegadorWeb::novidades(pnlNovidades, webUrl(LocalSettings::Keys::Novidades), &erro);
    // Without a view the reason goes to the log and a short text takes the browser's place. The
    // members stay null and novidadesCriadas is not emitted, so a listener hears only of success.
    if (!n.view) {
        // no browser on this machine: the news read as a page that did not load
        qWarning("Navegador de novidades indisponível: %s", qUtf8Printable(erro));
        pnlNovidades->layout()->addWidget(new QLabel(QStringLiteral("Erro ao carregar."), pnlNovidades));
        return;
    }
    WebBrowserNovidades = n.view;
    novidadesPage = n.page;
    Q_EMIT novidadesCriadas();
}

void TVestrelClinicaMenu::FormShow()
{
    // Linked first, so the status labels and the logo are bound before the rest of the page is
    // set.
    ligaModuloDeDados();
    // 1.
    lbMatriz->hide();
    lbBeta->hide();
    Panel3->hide();
    lbInfo->hide();
    Session.LoginPor.clear();
    // 2.
    Session.VersaoControle = myProcs::GetVersao();
    // This replaces the whole text; appendLbControleVersao adds to it later. The same Session
    // value is what the about box shows.
    lbControleVersao->setText(QStringLiteral("Versão do aplicativo: ") + Session.VersaoControle);
    // 3.
    JvGIFAnimator1->hide();
    // 4.
    lbIPInterno->setText(myProcs::getIPs().join(u'\n'));
    // 5.
    consultaIpExterno();
}

void TVestrelClinicaMenu::consultaIpExterno()
{
    const QUrl url = webUrl(LocalSettings::Keys::MeuIP);
    if (url.isEmpty() || !BlockingHttp::isAllowedUrl(url))
        return; // not set, or an address the program may not reach: as an unreachable service
    // The answer is used on the next line, so the window waits for it here; FormShow therefore
    // makes this its last step. A failed request leaves the label empty and raises no message.
    const BlockingHttp::Response r = BlockingHttp::get(url);
    if (r.ok())
        lbIpExterno->setText(QString::fromUtf8(r.body).trimmed());
}

void TVestrelClinicaMenu::ligaModuloDeDados()
{
    // Without a data module there is nothing to observe. The links below are renewed only when the
    // status object or the dataset differs from the one already linked, so a repeated call does
    // not double them.
    if (!DmClinica)
        return;
    QObject *status = ConexoesPrograma::objetoStatus();
    if (status && status != m_status) {
        // The previous object is cut off first; otherwise two sources would write to the same
        // labels.
        if (m_status)
            disconnect(m_status, nullptr, this, nullptr);
        m_status = status;
        // The callbacks report later changes only, which is why the present values are read and
        // written once right after.
        ConexoesPrograma::observaStatus(status, this,
                                        {[this] { mostraStatusServidor(); },
                                         [this](const QString &s) { lbStatusConexao->setText(s); },
                                         [this](const QString &s) { Label6->setText(s); },
                                         [this](const QString &s) { lbIpdoServidor->setText(s); }});
        // what happened before the window was shown (the start-up connect)
        mostraStatusServidor();
        const ConexoesPrograma::StatusConexao agora = ConexoesPrograma::leStatus(status);
        lbStatusConexao->setText(agora.connectedAt);
        Label6->setText(agora.disconnectedAt);
        lbIpdoServidor->setText(agora.serverAddress);
    }
    // The link belongs to one dataset, so another dsEmpresa needs a new link. Deleting a null
    // pointer on the first call does nothing.
    if (!dEmpresa || dEmpresa->dataset() != DmClinica->dsEmpresa) {
        delete dEmpresa;
        dEmpresa = new DataLink(DmClinica->dsEmpresa, this);
        dEmpresa->setObjectName(QStringLiteral("dEmpresa"));
        dEmpresa->bindImage(dbImageLogo, QStringLiteral("Cli_Logomarca"));
    }
}

void TVestrelClinicaMenu::mostraStatusServidor()
{
    if (!m_status)
        return;
    // The label says whether the server answers; the program's own close of an idle connection
    // is no news for the user. The tool tip keeps the detail: why the last attempt failed, the
    // connection's own state and the times of the last connect and disconnect.
    const ConexoesPrograma::StatusConexao status = ConexoesPrograma::leStatus(m_status);
    const QString summary = status.summary;
    lbConected->setText(summary.isEmpty() ? QStringLiteral("Status do servidor:") : summary);
    // Only parts that have a value are added, so the tool tip has no blank lines, and with no
    // parts at all it is empty.
    QStringList detail;
    if (!status.reason.isEmpty())
        detail << QStringLiteral("Motivo: ") + status.reason;
    if (!status.state.isEmpty()) {
        QString state = QStringLiteral("Conexão: ") + status.state;
        // Explains what looks like a contradiction: with the summary "CONECTADO" and the state
        // "DESCONECTADO", the server answers while the program has closed its idle connection. The
        // tool tip then reads "Conexão: DESCONECTADO" followed by this note.
        if (status.state == QLatin1String("DESCONECTADO") && summary == QLatin1String("CONECTADO"))
            state += QStringLiteral(" (fechada enquanto o programa não usa o banco; reabre no próximo uso)");
        detail << state;
    }
    if (!status.connectedAt.isEmpty())
        detail << QStringLiteral("Última conexão: ") + status.connectedAt;
    if (!status.disconnectedAt.isEmpty())
        detail << QStringLiteral("Última desconexão: ") + status.disconnectedAt;
    lbConected->setToolTip(detail.join(u'\n'));
}

QString TVestrelClinicaMenu::noticiasErro()
{
    return novidadesErroHtml();
}

// ---------------------------------------------------------------------------------------------
// Home page
// ---------------------------------------------------------------------------------------------

void TVestrelClinicaMenu::applyLoginKind()
{
    // The kind of user follows the checked radio button.
    Session.loginKind = rbMedico->isChecked()           ? LoginKind::Medico
                        : rbAdministrativo->isChecked() ? LoginKind::Administrativo
                        : rbClinica->isChecked()        ? LoginKind::Clinica
                                                        : LoginKind::None;
    // Employees and administrators log in with their number, doctors with their registration.
    auto *validator = static_cast<LoginValidator *>(const_cast<QValidator *>(editlogin->validator()));
    // The cast holds only while the box keeps the LoginValidator set in buildLoginPanel; another
    // kind of validator there would break it. The const is cast away because QLineEdit hands its
    // validator out as const.
    validator->digitsOnly = !rbMedico->isChecked();
    if (validator->digitsOnly) {
        // A validator checks new input, not text already in the box, so what was typed as a doctor
        // is cleaned here: "AB123" becomes "123". The pattern keeps the same ASCII digits that the
        // validator accepts. The box is written only when something changed.
        QString digits = editlogin->text();
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (digits != editlogin->text())
            editlogin->setText(digits);
    }
    // FormCreate calls this before the window is visible, when there is no point in moving the
    // focus.
    if (isVisible())
        editlogin->setFocus();
}

void TVestrelClinicaMenu::openWebKey(const char *key)
{
    const QUrl url = webUrl(key);
    if (url.isEmpty())
        return;
    // The support address is the one key that must be a mailto: link; the others must pass the
    // HTTP check. An address of the wrong kind is dropped without a message, as is one that is not
    // set.
    const bool mail = qstrcmp(key, LocalSettings::Keys::EmailSuporte) == 0;
    const bool allowed = mail ? url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0
                              : BlockingHttp::isAllowedUrl(url);
    if (allowed)
        Desktop::openUrl(url);
}

void TVestrelClinicaMenu::CarregaDadosGraficos(const QString &kind, qint64 id)
{
    // Hidden first and shown again only on the last line, so that an empty result or an error on
    // the way never leaves the previous chart on view.
    PanGrafico->hide();
    if (GraficoAtend) // the slices of before go; the chart module is loaded since the chart exists
        graficoModulo().mostrar(GraficoAtend, Series2, {}, font());
    CatalogDataset *ds = DmClinica->dsGraficoAtendimento;
    // Closed before the parameters change, so that open() runs the query again with the new
    // values.
    ds->close();
    const bool medico = kind == QLatin1String("M");
    try {
        ds->setParam(QStringLiteral("pCliID"), Session.cliId());
        // With kind "M" and id 12 the query gets doctor 12; with another kind the id is ignored.
        ds->setParam(QStringLiteral("pMedID"), medico ? id : 0); // 0: every doctor of the clinic
        ds->open();
    } catch (const AppError &e) {
        // The original message is kept behind a prefix that tells the user which step failed.
        throw AppError(QStringLiteral("Erro ao carregar dados gráficos: ") + e.message());
    }
    if (ds->isEmpty())
        return;
    double total = 0;
    // The total needs a pass of its own, since the percentage of the first slice already depends
    // on the rows after it.
    for (ds->first(); !ds->eof(); ds->next())
        total += ds->value(QStringLiteral("TotalConsultas")).toDouble();
    QFont markFont = font();
    markFont.setPixelSize(10);
    // Inside a slice only its percentage, which fits there; the legend on the right carries
    // the operator's name with it. A name inside the slice would run out of the chart.
    QList<GraficoFatia> fatias;
    for (ds->first(); !ds->eof(); ds->next()) {
        const double count = ds->value(QStringLiteral("TotalConsultas")).toDouble();
        const QString name = ds->value(QStringLiteral("Operadora")).toString();
        // For example, 30 of 120 consultations give 25.0, written "25,0%" where the locale uses a
        // decimal comma. If the counts add up to 0 the division is skipped and each slice reads
        // zero per cent.
        const QString percent = QLocale().toString(total > 0 ? 100.0 * count / total : 0.0, 'f', 1) + u'%';
        fatias.append({percent, count, name + u' ' + percent});
    }
    // Reached only when there are rows, so a clinic without consultations never loads the module.
    // The error test must precede any use of the function pointers.
    const GraficoModulo &modulo = graficoModulo();
    if (!modulo.erro.isEmpty())
        throw AppError(QStringLiteral("Não foi possível carregar o gráfico: ") + modulo.erro);
    // The chart is created once and reused. The module also fills in Series2, which later calls
    // pass back along with the chart to replace its slices.
    if (!GraficoAtend) {
        QFont legendFont = font();
        legendFont.setPixelSize(11);
        GraficoAtend = modulo.criar(PanGrafico, QStringLiteral("ATENDIMENTO 30 DIAS TOP 10 (EM TESTE)"), legendFont,
                                    &Series2);
    }
    modulo.mostrar(GraficoAtend, Series2, fatias, markFont);
    PanGrafico->show();
}

// ---------------------------------------------------------------------------------------------
// Tabs and menu dispatch
// ---------------------------------------------------------------------------------------------

QAction *TVestrelClinicaMenu::menuItem(const QString &name) const
{
    // Searches the window's children by object name, the name given in buildMenus, and returns
    // null when there is no such item.
    return findChild<QAction *>(name);
}

void TVestrelClinicaMenu::setMenuItemEnabled(const QString &name, bool enabled)
{
    // Uses the same path as the rights of a login, with a list of one entry, so a single item
    // follows the same rules as a whole grant.
    MenuDireitos::apply(action, {{name, enabled ? MenuDireitos::State::On : MenuDireitos::State::Off}});
}

void TVestrelClinicaMenu::DesabilitaMenus()
{
    MenuDireitos::apply(action, MenuDireitos::loggedOut());
}

bool TVestrelClinicaMenu::VerificaseAbaExiste(const QString &name)
{
    return Forms::activateTab(PageControl1, name);
}

void TVestrelClinicaMenu::FechaAbas()
{
    Forms::closeTabsAfterFirst(PageControl1);
}

void TVestrelClinicaMenu::GravaLog(const QString &)
{}

void TVestrelClinicaMenu::AbreItemMenu(const QString &name)
{
    const MenuAcoes::Item *item = MenuAcoes::find(name);
    // Unknown names, and items that open nothing themselves, end here quietly. The messages button
    // and the tray icon come through this method too, not only the menu.
    if (!item || item->opens == MenuAcoes::Opens::Nothing || item->opens == MenuAcoes::Opens::Submenu)
        return;
    // This test also protects the three openers below, which use the result of FormRegistry::find
    // without checking it. They must not be called for an item that has no registered form.
    if (!FormRegistry::find(name)) {
        Dialogs::messageBox(QStringLiteral("Este recurso ainda não está disponível nesta versão."),
                            RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
    } else {
        switch (item->opens) {
        case MenuAcoes::Opens::Tab:
            abreAba(*item);
            break;
        case MenuAcoes::Opens::Modal:
            abreModal(*item);
            break;
        case MenuAcoes::Opens::Window:
            abreJanela(*item);
            break;
        default:
            break;
        }
    }
    // The operators' registry also refreshes the notice board, whether its tab was opened now
    // or found open.
    if (name == QLatin1String(MenuAcoes::OperadorasConvenios))
        CarregaAvisos();
}

void TVestrelClinicaMenu::abreAba(const MenuAcoes::Item &item)
{
    const FormRegistry::Factory &factory = *FormRegistry::find(QString::fromLatin1(item.name));
    Forms::TabPage page{QString::fromLatin1(item.tabName), MenuAcoes::tabCaption(item), MenuAcoes::panelName(item)};
    // A negative image number means a tab without an icon.
    if (item.image >= 0)
        page.icon = GraficosAtend.icon(item.image);
    page.makePage = [](QTabWidget *tabs) { return new TBtnTabSheet(tabs); };
    // An item never opens a second tab of its own: an open one is only brought forward.
    // A preparation that fails takes its new tab away again and reaches the error box.
    Forms::openInTab(PageControl1, page, [&](QWidget *panel) {
        panel->setWindowTitle(QString::number(PageControl1->indexOf(panel->parentWidget()))); // its tab index
        // The order is prepare, create, finish: before() runs ahead of the form's constructor, and
        // after() gets the finished form. A null form is turned into an error, since the tab would
        // otherwise stay empty.
        if (factory.before)
            factory.before();
        QWidget *form = factory.create();
        if (!form)
            throw AppError(QStringLiteral("O formulário de \"%1\" não foi criado.").arg(MenuAcoes::captionPath(item)));
        if (factory.after)
            factory.after(form);
        GravaLog(QStringLiteral("Entrou em ") + MenuAcoes::captionPath(item));
        return form;
    });
}

void TVestrelClinicaMenu::abreModal(const MenuAcoes::Item &item)
{
    const FormRegistry::Factory &factory = *FormRegistry::find(QString::fromLatin1(item.name));
    if (factory.before)
        factory.before();
    // Held by a smart pointer until it is handed over, so an exception from the test below or from
    // after() does not leak the form.
    std::unique_ptr<QWidget> form(factory.create());
    // The cast of a null pointer is null as well, so a factory that made nothing and one that made
    // something other than a dialog end in the same error.
    auto *dialog = qobject_cast<QDialog *>(form.get());
    if (!dialog)
        throw AppError(QStringLiteral("O formulário de \"%1\" não é um diálogo.").arg(MenuAcoes::captionPath(item)));
    if (factory.after)
        factory.after(dialog);
    GravaLog(QStringLiteral("Entrou em ") + MenuAcoes::captionPath(item));
    // Ownership is given up only after the last step that may throw, just before execModal takes
    // the dialog over; otherwise it would be deleted twice.
    form.release();
    Forms::execModal(dialog); // run, then deleted by its opener
}

void TVestrelClinicaMenu::abreJanela(const MenuAcoes::Item &item)
{
    const FormRegistry::Factory &factory = *FormRegistry::find(QString::fromLatin1(item.name));
    if (factory.before)
        factory.before();
    QWidget *window = factory.create();
    // Unlike a tab or a dialog, a window that was not created is passed over without an error.
    if (!window)
        return;
    // A window of the main window's own: a new one per click, left open by the logout.
    window->setParent(this, Qt::Window);
    // VerificaFormsAbertos looks for this mark, so it is set before the window can be seen. As a
    // child of the main window it is also deleted with it, even if after() throws.
    window->setProperty(kOwnWindow, true);
    if (factory.after)
        factory.after(window);
    GravaLog(QStringLiteral("Entrou em ") + MenuAcoes::captionPath(item));
    // Setting a new parent hides a widget, so the window needs this explicit show, last of all,
    // when it is fully prepared.
    window->show();
}

// ---------------------------------------------------------------------------------------------
// Login and logout
// ---------------------------------------------------------------------------------------------

void TVestrelClinicaMenu::btnEntrarClick()
{
    // Read again from the radio buttons, so the kind stored in Session matches what is on the
    // screen even if other code changed it since the last click.
    applyLoginKind();
    m_login.btnEntrarClick(Session.loginKind, editlogin->text(), editSenha->text());
}

void TVestrelClinicaMenu::btnSairClick()
{
    m_login.btnSairClick();
}

bool TVestrelClinicaMenu::VerificaFormsAbertos() const
{
    const QWidget *waitBand = TDialogMessage::waitForm();
    // True at the first visible top-level window that is none of the exceptions; a message box or
    // a modal dialog counts. The main window, the wait band and windows marked by abreJanela are
    // passed over.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || w == waitBand || !w->isVisible() || w->property(kOwnWindow).toBool())
            continue;
        const Qt::WindowType type = w->windowType();
        // These types are menus, hints and the like, which come and go by themselves and are not
        // forms left open by the user.
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen)
            continue;
        return true;
    }
    return false;
}

QString TVestrelClinicaMenu::lbIpExternoText() const
{
    return lbIpExterno->text();
}

void TVestrelClinicaMenu::resetLbInfo()
{
    lbInfo->hide();
    // Back to the heading given in buildHome, so the next session does not start with the text of
    // the last one.
    lbInfo->setText(QStringLiteral("Informações:"));
}

void TVestrelClinicaMenu::focusEditLogin()
{
    editlogin->setFocus();
}

void TVestrelClinicaMenu::focusEditSenha()
{
    editSenha->setFocus();
}

void TVestrelClinicaMenu::setLbBetaVisible(bool visible)
{
    lbBeta->setVisible(visible);
}

void TVestrelClinicaMenu::appendLbControleVersao(const QString &text)
{
    // Added without a separator, so the caller's text must bring its own space or line break.
    lbControleVersao->setText(lbControleVersao->text() + text);
}

void TVestrelClinicaMenu::setLbMatriz(const QString &text, int visible)
{
    lbMatriz->setText(text);
    // Three cases: a negative value leaves the label shown or hidden as it was, 0 hides it and a
    // positive value shows it.
    if (visible >= 0)
        lbMatriz->setVisible(visible != 0);
}

void TVestrelClinicaMenu::setLbMatrizVisible(bool visible)
{
    lbMatriz->setVisible(visible);
}

void TVestrelClinicaMenu::setDbImageLogoVisible(bool visible)
{
    dbImageLogo->setVisible(visible);
}

void TVestrelClinicaMenu::showSession(const QString &clinica, const QString &nomeUsuario)
{
    lbClinica->setText(clinica);
    lbNomeUsuario->setText(nomeUsuario);
    // The panel is hidden, not destroyed, and showLoggedOut brings the same one back with the
    // radio button still on the last choice.
    PanLogin->hide();
    btnSair->show();
}

void TVestrelClinicaMenu::applyMenuRights(const MenuDireitos::Grant &grant)
{
    MenuDireitos::apply(action, grant.items);
    // The messages button lies outside the menu bar, so the grant carries a separate flag for it.
    JvGIFAnimator1->setVisible(grant.showsMessagesIcon);
}

void TVestrelClinicaMenu::startNoticeBoard()
{
    CarregaAvisos();
}

void TVestrelClinicaMenu::startInstallerDownload(const QString &version, const QString &url)
{
    BaixaAtualizacao(version, url);
}

void TVestrelClinicaMenu::showLoggedOut()
{
    // Undoes what showSession, applyMenuRights and the other setters put on the page. It touches
    // only widgets; Session and the open tabs are not changed here.
    lbBeta->hide();
    lbMatriz->hide();
    resetLbInfo();
    Panel3->hide();
    editlogin->clear();
    editSenha->clear();
    lbClinica->clear();
    lbNomeUsuario->setText(QStringLiteral("Efetue login para mais opções."));
    PanLogin->show();
    PanGrafico->hide();
    // Comes after PanLogin is shown, because a box inside a hidden panel cannot take the keyboard
    // focus.
    editlogin->setFocus();
    dbImageLogo->hide();
    btnSair->hide();
    DesabilitaMenus();
    listBoxAviso->clear();
    JvGIFAnimator1->hide();
}

// ---------------------------------------------------------------------------------------------
// Entry points of the periphery
// ---------------------------------------------------------------------------------------------

void TVestrelClinicaMenu::CarregaAvisos()
{
    // A call made while a load is running is ignored and not queued. The flag is cleared in both
    // callbacks; a way out that left it set would stop the board from being refreshed again.
    if (m_avisosRunning)
        return;
    listBoxAviso->clear();
    Panel3->hide();
    // The clinic is noted at the start, so that the result can be compared with the clinic of the
    // moment it arrives.
    const qint64 cliId = Session.cliId();
    m_avisosRunning = true;
    // The window may be destroyed before the answer comes; the guarded pointer then turns null and
    // the callback returns.
    QPointer<TVestrelClinicaMenu> self(this);
    AvisosEntrega::carrega(
        this, cliId,
        [self, cliId](const QStringList &nomes) {
            if (!self)
                return;
            // Cleared before the session test, so a result that is thrown away still allows the
            // next load.
            self->m_avisosRunning = false;
            // A logout (or another clinic) since the start: the lines are not this session's.
            const bool mesmaSessao = Session.loginKind != LoginKind::None && DmClinica->dsEmpresa->isOpen()
                && !DmClinica->dsEmpresa->isEmpty()
                && DmClinica->dsEmpresa->value(QStringLiteral("Cli_ID")).toLongLong() == cliId;
            // For example, a load started for clinic 7 that ends after a login to clinic 9, or
            // after a logout, is dropped and the board stays as the newer state left it.
            if (!mesmaSessao)
                return;
            self->listBoxAviso->clear();
            self->Panel3->hide();
            // The panel is shown from inside the loop, so an empty list leaves it hidden. A name
            // "Ana" gives the line "Entregar Ana".
            for (const QString &nome : nomes) {
                self->listBoxAviso->addItem(QStringLiteral("Entregar ") + nome);
                self->Panel3->show();
            }
        },
        [self](const QString &message) {
            // Only the flag needs the window; the error is shown even when the window is already
            // gone.
            if (self)
                self->m_avisosRunning = false;
            Dialogs::showError(message);
        });
}

void TVestrelClinicaMenu::BaixaAtualizacao(const QString &version, const QString &url)
{
    // Made on the first download and reused afterwards. It is tied to this window's progress bar
    // and is given the routine that saves the local settings as a callback.
    if (!m_update)
        m_update = new InstaladorAtualizacao(
            ProgressoUpdate, [] { return ConfiguracaoLocal::SalvaDadosConfigIni(); }, this);
    m_update->start(version, url);
}
