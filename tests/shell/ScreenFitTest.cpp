// Every window of the program on the two common screens (1366 x 768, the front desk's, and
// 1920 x 1080), each opened offscreen through its real opener: no window and nothing in a window
// leaves the area the screen has for windows (its size less a 40-pixel task bar; the main window
// keeps its 768-pixel minimum height), no grid title, label or button text is cut, a grid shows its
// header and three rows, a registry's list takes the free height, and on the larger screen the
// grids of a tab grow.
#include "AberturasHonorario.h"
#include "AppError.h"
#include "CadastroBase.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "MenuAcoes.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

constexpr int kTaskBar = 40;
// The offscreen platform draws no frames: a dialog's frame is its size and a title bar of this height.
constexpr int kTitleBar = 30;

// The offscreen platform's screen, for as long as this lives, as a desktop of `size` whose task bar
// takes 40 pixels at the bottom: the platform's screen is the area left for windows, so that Qt
// places, centres and maximises them there as on that desktop. The earlier configuration comes
// back after.
class VirtualScreen
{
public:
    explicit VirtualScreen(QSize size)
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        m_read = reinterpret_cast<Read>(native->nativeResourceForIntegration("configuration"));
        m_write = reinterpret_cast<Write>(native->nativeResourceForIntegration("setConfiguration"));
        if (!m_read || !m_write)
            return;
        m_before = m_read(native);
        QJsonObject config = m_before;
        QJsonArray screens = config[QStringLiteral("screens")].toArray();
        QJsonObject first = screens.isEmpty() ? QJsonObject{} : screens.first().toObject();
        first[QStringLiteral("x")] = 0;
        first[QStringLiteral("y")] = 0;
        first[QStringLiteral("width")] = size.width();
        first[QStringLiteral("height")] = size.height() - kTaskBar;
        if (screens.isEmpty())
            screens.append(first);
        else
            screens[0] = first;
        config[QStringLiteral("screens")] = screens;
        config[QStringLiteral("windowFrameMargins")] = false;
        m_write(config, native);
        QCoreApplication::processEvents();
    }
    ~VirtualScreen()
    {
        if (m_write) {
            m_write(m_before, QGuiApplication::platformNativeInterface());
            QCoreApplication::processEvents();
        }
    }
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    // What the windows have: the screen less the task bar.
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

private:
    using Read = QJsonObject (*)(QPlatformNativeInterface *);
    using Write = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    Read m_read = nullptr;
    Write m_write = nullptr;
    QJsonObject m_before;
};

// "TCadastroX > GrLista" for the messages.
QString pathOf(const QWidget *w, const QWidget *top)
{
    QStringList names;
    for (; w && w != top; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    if (names.isEmpty())
        names << QString::fromLatin1(w ? w->metaObject()->className() : "?");
    return names.join(QStringLiteral(" > "));
}

// A widget inside a scrolled area's viewport may lie outside its window: the area shows it
// by scrolling.
bool scrolled(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p)
            return true;
    }
    return false;
}

QString sizeText(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What is wrong with `root` and the visible widgets inside it, `window` being its window.
QStringList widgetFaults(QWidget *root, QWidget *window)
{
    QStringList faults;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    const QRect bounds = window->rect();
    for (QWidget *w : widgets) {
        if (!w->isVisible() || (w->isWindow() && w != window))
            continue;
        const QString where = pathOf(w, window);
        if (!scrolled(w, window)) {
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            if (!bounds.contains(r))
                faults << QStringLiteral("%1 lies outside its window (%2,%3 %4 in %5)")
                              .arg(where)
                              .arg(r.x())
                              .arg(r.y())
                              .arg(sizeText(r.size()), sizeText(bounds.size()));
        }
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->wordWrap() && !label->text().trimmed().isEmpty()
                && label->width() < label->sizeHint().width())
                faults << QStringLiteral("%1 cuts its text \"%2\" (%3 of %4 pixels)")
                              .arg(where, label->text())
                              .arg(label->width())
                              .arg(label->sizeHint().width());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A check box or radio button needs its indicator too; a push or tool button its text.
            const bool box = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
            const int needed = box ? button->minimumSizeHint().width()
                                   : button->fontMetrics().horizontalAdvance(button->text().split(u'\n').first());
            if (!button->text().trimmed().isEmpty() && button->width() < needed)
                faults << QStringLiteral("%1 cuts its text \"%2\" (%3 of %4 pixels)")
                              .arg(where, button->text())
                              .arg(button->width())
                              .arg(needed);
        } else if (auto *grid = qobject_cast<QTableView *>(w)) {
            const QHeaderView *header = grid->horizontalHeader();
            if (!header->isVisible() || !grid->model())
                continue;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString title = grid->model()->headerData(i, Qt::Horizontal).toString();
                if (title.trimmed().isEmpty())
                    continue;
                if (header->sectionSize(i) < header->sectionSizeHint(i))
                    faults << QStringLiteral("%1 cuts its column title \"%2\" (%3 of %4 pixels)")
                                  .arg(where, title)
                                  .arg(header->sectionSize(i))
                                  .arg(header->sectionSizeHint(i));
            }
            const int row = qMax(1, grid->verticalHeader()->defaultSectionSize());
            if (grid->viewport()->height() < 3 * row)
                faults << QStringLiteral("%1 shows its header and %2 rows")
                              .arg(where)
                              .arg(grid->viewport()->height() / row);
        }
    }
    return faults;
}

// A registry form's list takes the free height of its window: it shows at least five rows, and
// no empty band is left under the form's lowest control.
QStringList listFaults(QWidget *root)
{
    QStringList faults;
    for (CadastroBase *base : root->findChildren<CadastroBase *>()) {
        auto *form = qobject_cast<QWidget *>(base->parent());
        if (!form || !form->isVisible() || !form->layout())
            continue;
        bool list = false;
        for (QTableView *grid : form->findChildren<QTableView *>()) {
            if (!grid->isVisible() || grid->sizePolicy().verticalStretch() == 0)
                continue; // not the form's list
            list = true;
            const int rows = grid->viewport()->height() / qMax(1, grid->verticalHeader()->defaultSectionSize());
            if (rows < 5)
                faults << QStringLiteral("%1 shows %2 rows of its list").arg(pathOf(grid, form)).arg(rows);
        }
        if (!list)
            continue;
        int bottom = 0;
        for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !child->isWindow())
                bottom = qMax(bottom, child->geometry().bottom() + 1);
        const int band = form->height() - form->layout()->contentsMargins().bottom() - bottom;
        if (band > 2)
            faults << QStringLiteral("%1 leaves %2 empty pixels under its controls").arg(form->objectName()).arg(band);
    }
    return faults;
}

// A window of its own (a dialog) on the screen: with its title bar it fits the area, and so does
// the least size it asks for. Where it stands is the window manager's part (the offscreen
// platform has none).
QStringList windowFaults(QWidget *window, const VirtualScreen &screen)
{
    QStringList faults;
    const QSize room = screen.area().size();
    const QSize frame = window->frameGeometry().size() + QSize(0, kTitleBar);
    if (frame.width() > room.width() || frame.height() > room.height())
        faults << QStringLiteral("the window (%1 with its title bar) is larger than the area %2")
                      .arg(sizeText(frame), sizeText(room));
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize()) + QSize(0, kTitleBar);
    if (least.width() > room.width() || least.height() > room.height())
        faults << QStringLiteral("the window asks for at least %1 with its title bar, more than the area %2")
                      .arg(sizeText(least), sizeText(room));
    return faults;
}

// The main window, maximised: it keeps the area's size (or its own minimum height, the whole
// screen's), and what its pages ask for fits the area.
QStringList mainWindowFaults(TVestrelClinicaMenu &window, const VirtualScreen &screen)
{
    QStringList faults;
    const QRect area = screen.area();
    const QSize frame = window.frameGeometry().size();
    if (frame.width() > area.width() || frame.height() > qMax(area.height(), window.minimumHeight()))
        faults
            << QStringLiteral("the main window (%1) grew past the area %2").arg(sizeText(frame), sizeText(area.size()));
    const QSize least = window.layout()->totalMinimumSize();
    if (least.width() > area.width() || least.height() > area.height())
        faults << QStringLiteral("the main window's pages ask for at least %1, more than the area %2")
                      .arg(sizeText(least), sizeText(area.size()));
    return faults;
}

// The tallest grid of a page (0 when it has none).
int tallestGrid(QWidget *page)
{
    int tallest = 0;
    for (QTableView *grid : page->findChildren<QTableView *>())
        if (grid->isVisible())
            tallest = qMax(tallest, grid->viewport()->height());
    return tallest;
}

// Where the screenshots go: beside the test program, never in the sources.
QString shotsFolder()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screen-fit");
    QDir().mkpath(dir);
    return dir;
}

// A window of the table: its name in the form registry and its real opener. A window that does
// not yet fit, or opens only on rows the test database lacks, says why (`pendente`): it is listed,
// not measured.
struct Janela
{
    QString nome;
    std::function<void(TVestrelClinicaMenu &)> abre;
    QString pendente = {};
};

// The menu's forms, each opened by a click on its item.
QList<Janela> janelasDoMenu()
{
    QList<Janela> janelas;
    for (const MenuAcoes::Item &item : MenuAcoes::items()) {
        const bool tab = item.opens == MenuAcoes::Opens::Tab;
        if ((!tab && item.opens != MenuAcoes::Opens::Modal) || !item.parent)
            continue; // not a form, or not in the menu bar
        const char *name = item.name;
        janelas.append({QString::fromLatin1(name), [name](TVestrelClinicaMenu &w) { clickItem(w, name); }});
    }
    // The home page's messages icon, and the reports portal (a browser window of its own).
    janelas.append({QString::fromLatin1(MenuAcoes::MensagensIcone),
                    [](TVestrelClinicaMenu &w) { w.AbreItemMenu(QString::fromLatin1(MenuAcoes::MensagensIcone)); }});
    janelas.append({QStringLiteral("Atendimentos1"), [](TVestrelClinicaMenu &w) { clickItem(w, "Atendimentos1"); },
                    QStringLiteral("the reports portal: a browser window of its own, sized by the browser")});
    return janelas;
}

// A window another part of the program opens by name with its values.
template <class A>
Janela porNome(const Aberturas::Janela<A> &janela, A valores = {}, const char *pendente = nullptr)
{
    return {janela.nome, [janela, valores](TVestrelClinicaMenu &) { RegisteredForms::openModal(janela, valores); },
            QString::fromUtf8(pendente)};
}
Janela porNome(const QString &nome, const char *pendente = nullptr)
{
    return {nome, [nome](TVestrelClinicaMenu &) { RegisteredForms::openModal(nome); }, QString::fromUtf8(pendente)};
}
constexpr const char *kSemGuia = "opens only on a guide of its kind, which the test database lacks";
// A 3.x SP/SADT guide of the demo rows, neither released nor in a lot.
constexpr qint64 kGuiaSADT3x = 73504;
// A 3.x consultation guide of the demo rows, neither released nor in a lot.
constexpr qint64 kGuiaConsulta3x = 73501;

// The windows the program opens by name, outside the menu.
QList<Janela> janelasPorNome()
{
    return {
        porNome(Aberturas::kConsultaV400),
        porNome(Aberturas::kSADTV400),
        porNome(Aberturas::kConsultaFaturamentoV400),
        porNome(Aberturas::kSADTFaturamentoV400),
        porNome(Aberturas::kHonorarioV400),
        porNome(Aberturas::kConsulta3x, {.Con_Codigo = kGuiaConsulta3x}),
        porNome(Aberturas::kSADT3x, {.Con_Codigo = kGuiaSADT3x}),
        porNome(Aberturas::kHonorario3x),
        porNome(Aberturas::kRecebimentoConsulta3x, {}, kSemGuia),
        porNome(Aberturas::kRecebimentoHonorario3x),
        porNome(Aberturas::kGuiasAgenda),
        porNome(Aberturas::kConsulteExames),
        porNome(Aberturas::kListaEspera),
        porNome(Aberturas::kListaEsperaForm2),
        porNome(Aberturas::kRecebeConsulta),
        porNome(Aberturas::kLocalizaConsulta),
        porNome(Aberturas::kSolicitacaoExames, {}, "opens only from a guide of known origin"),
        porNome(Aberturas::kInfoAgendamento),
        porNome(Aberturas::kProntuarioInclusao, {}, "a window of its own, not a dialog: opened by the records"),
        porNome(Aberturas::kAnamnese),
        porNome(Aberturas::kAnamneseEvoluir),
        porNome(Aberturas::kListagemExames, {}, "opens only on a patient"),
        porNome(Aberturas::kModelo),
        porNome(Aberturas::kContratosTermos),
        porNome(Aberturas::kArquivamento, {}, "opens only with an archive server set"),
        porNome(Aberturas::kImplantesPaciente),
        porNome(Aberturas::kEdicaoLotesNovo),
        porNome(Aberturas::kLoteNovoPadrao),
        porNome(Aberturas::kLogAlteracoesLote),
        porNome(Aberturas::kAdicionaExtrasRepassev400),
        porNome(Aberturas::kPagamentoRepassev400),
        porNome(Aberturas::kRepasseComprovantesv400),
        porNome(Aberturas::kImpressaoFinanceira, {}, "opens only on a payout lot"),
        porNome(Aberturas::kAssistenteRecebimentoGuia),
        porNome(QStringLiteral("TConfigurarGuias")),
        porNome(QStringLiteral("TListaGuiasDeSolicitacaoExames"), "opens only on a patient"),
        porNome(QStringLiteral("TCadastroModelo")),
        porNome(QStringLiteral("TCadastroExamesguiasSPSADT")),
        porNome(QStringLiteral("TCadastroProcedimentos")),
        porNome(Aberturas::kHonorario3xNova),
        porNome(Aberturas::kReplicarHonorario),
        porNome(Aberturas::kLocalizaPacienteEspera),
        porNome(Aberturas::kImpAgenConR, {}, "a print preview of a day's agenda: opens only on one"),
        porNome(Aberturas::kImpAgenConCompletaR, {}, "a print preview of a day's agenda: opens only on one"),
        porNome(QStringLiteral("TAgendamentoAgrupado"), "opens only on a grouped appointment"),
        porNome(QStringLiteral("TImpRelatorioAtendimentoDia"), "a print preview: opens only on a day's appointments"),
    };
}

class ScreenFit : public ::testing::Test
{
protected:
    void SetUp() override { registerForms(); }
    void TearDown() override
    {
        for (const QString &item : FormRegistry::items())
            FormRegistry::remove(item);
        TestSession::logout();
    }
};

} // namespace

// Every registered form has its row: a window added later is measured too.
TEST_F(ScreenFit, EveryRegisteredFormHasARow)
{
    QStringList rows;
    for (const Janela &j : janelasDoMenu() + janelasPorNome())
        rows << j.nome;
    QStringList missing;
    for (const QString &name : FormRegistry::items())
        if (!rows.contains(name))
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << "registered forms the screen test does not open: "
                                   << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(ScreenFit, EveryWindowFitsTheCommonScreens)
{
    const QSize screens[] = {{1366, 768}, {1920, 1080}};
    const QStringList shots = {QStringLiteral("Guias2"), QStringLiteral("Mdico1"), QStringLiteral("Agenda1")};
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    const QList<Janela> menu = janelasDoMenu();
    const QList<Janela> janelas = menu + janelasPorNome();
    const QStringList registered = FormRegistry::items();
    QMap<QString, int> gridAt1366;
    for (const QSize &size : screens) {
        VirtualScreen screen(size);
        ASSERT_EQ(screen.area().size(), size - QSize(0, kTaskBar)) << "the offscreen screen did not take the size";
        for (const Janela &janela : janelas) {
            if (!registered.contains(janela.nome))
                continue; // an item of the menu that no form answers yet
            if (!janela.pendente.isEmpty()) {
                if (size.width() == 1366)
                    std::cout << "[ pending  ] " << janela.nome.toStdString() << ": " << janela.pendente.toStdString()
                              << std::endl;
                continue;
            }
            const QString what = QStringLiteral("%1 at %2").arg(janela.nome, sizeText(size));
            SCOPED_TRACE(what.toStdString());
            auto window = makeMainWindow(false);
            window->show();
            QCoreApplication::processEvents();
            const int pages = window->PageControl1->count();

            ScriptedDialogs dialogs;
            QStringList faults;
            bool opened = false;
            dialogs
                .onAnyModal([&](QWidget *dialog) {
                    opened = true;
                    faults << windowFaults(dialog, screen) << widgetFaults(dialog, dialog) << listFaults(dialog);
                    if (auto *d = qobject_cast<QDialog *>(dialog))
                        d->reject();
                    else
                        dialog->close();
                })
                .optional();
            const bool porNome =
                std::none_of(menu.begin(), menu.end(), [&](const Janela &j) { return j.nome == janela.nome; });
            if (porNome) {
                // Opened with sample values the test database may lack: its refusal is answered.
                dialogs.answerMessageBox(Dialogs::Ok).always();
                dialogs.acceptError().always();
            }
            try {
                janela.abre(*window);
            } catch (const AppError &e) {
                faults << QStringLiteral("its opener failed: %1").arg(e.message());
            } catch (const std::exception &e) {
                faults << QStringLiteral("its opener failed: %1").arg(QString::fromLocal8Bit(e.what()));
            }
            QCoreApplication::processEvents();
            if (window->PageControl1->count() > pages) {
                opened = true;
                QWidget *page = window->PageControl1->currentWidget();
                faults << mainWindowFaults(*window, screen) << widgetFaults(page, window.get()) << listFaults(page);
                const int grid = tallestGrid(page);
                if (size.width() == 1366) {
                    gridAt1366[janela.nome] = grid;
                    if (shots.contains(janela.nome))
                        window->grab().save(shotsFolder() + QStringLiteral("/%1-1366x768.png").arg(janela.nome));
                } else if (grid > 0 && grid <= gridAt1366.value(janela.nome)) {
                    faults << QStringLiteral("its grid keeps %1 pixels of height on the larger screen").arg(grid);
                }
            }
            EXPECT_TRUE(opened) << "nothing opened";
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            window.reset();
        }
    }
}
