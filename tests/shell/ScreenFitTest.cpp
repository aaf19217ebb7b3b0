// Every window of the program on the two common screens (1366 x 768, the front desk's, and
// 1920 x 1080), each opened offscreen through its real opener: no window and nothing in a window
// leaves the area the screen has for windows (its size less a 40-pixel task bar; the main window
// keeps its 768-pixel minimum height), no grid title, label or button text is cut, a grid shows its
// header and three rows, a registry's list takes the free height, and on the larger screen the
// grids and memos free to grow are taller. The screenshots of three busy windows at 1366 x 768 go
// to the test's output folder (VESTREL_TEST_OUTPUT, else beside the test program).
#include "AberturasHonorario.h"
#include "DatasetSql.h"
#include "AppError.h"
#include "CadastroBase.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "FlowLayout.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "LegendaColuna.h"
#include "MenuAcoes.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestDatabase.h"
#include "AgendaMenu.h"
#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "FaturamentoDados.h"
#include "RelatoriosFaturamentoSql.h"
#include "frmAgendaConsulta.h"
#include "FormOpening.h"
#include "LoteEntregaDialogos.h"
#include "frmAgendamentoAgrupado.h"
#include "frmAgendamentoSessoes.h"
#include "frmBuscaProcedimentoSADTFaturamento.h"
#include "frmCadastroMedicoSolicitante.h"
#include "frmContratadoExecutante.h"
#include "ParagraphFormatFormU.h"
#include "frmEditarValoresTabelas.h"
#include "frmEfetuaPagamento.h"
#include "frmEfetuaRecebimento.h"
#include "frmEmitirRecibo.h"
#include "frmRecebimento.h"
#include "frmpagamentos.h"
#include "frmMedicosAssociadosGrupos.h"
#include "frmbuscaProcedimento.h"
#include "frmEscalaMorse.h"
#include "frmEscrevermensagem.h"
#include "frmExemploMensagemWhatsAPP.h"
#include "frmFinanceiroPaciente.h"
#include "frmGeraNovaGuia.h"
#include "frmIncluiProcedimentosHonorarios.h"
#include "frmIncluiProcedimentosSADT.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmIncluiTaxasSADT.h"
#include "frmIncluiTaxasSADTv400.h"
#include "frmInformarData.h"
#include "frmLocalizarPaciente.h"
#include "frmLoteNovoPadrao.h"
#include "frmLoteRepassev400.h"
#include "frmModeloPadrao.h"
#include "frmModeloSelecionarNP.h"
#include "frmPagamentoInclusaoAlteracao.h"
#include "frmPesquisaCID.h"
#include "frmRecebimentoInclusaoAlteracao.h"
#include "frmSelecionaContratadoSolicitante.h"
#include "frmSelecionaProfissional.h"
#include "frmSelecioneClinica.h"
#include "frmSobre.h"
#include "frmImpRelatorioAtendimentoDia.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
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
        // A wrapping row given less height than its rows need overlaps what lies below it.
        if (auto *fluxo = dynamic_cast<Forms::FlowLayout *>(w->layout())) {
            const int needed = fluxo->heightForWidth(w->width());
            if (w->height() < needed)
                faults << QStringLiteral("%1 is squeezed to %2 of the %3 pixels of height it needs")
                              .arg(where)
                              .arg(w->height())
                              .arg(needed);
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

// No box, label, button or group shows a design text: the name of a control of its window (a
// line edit opened holding "editLocalizar", a label reading "lbTotal").
QStringList designTextFaults(QWidget *root)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    QSet<QString> nomes;
    for (const QWidget *w : widgets)
        if (!w->objectName().isEmpty())
            nomes.insert(w->objectName());
    QStringList faults;
    for (QWidget *w : widgets) {
        QString texto;
        if (const auto *edit = qobject_cast<QLineEdit *>(w))
            texto = edit->text();
        else if (const auto *label = qobject_cast<QLabel *>(w))
            texto = label->text();
        else if (const auto *button = qobject_cast<QAbstractButton *>(w))
            texto = button->text();
        else if (const auto *group = qobject_cast<QGroupBox *>(w))
            texto = group->title();
        texto = texto.trimmed();
        if (!texto.isEmpty() && nomes.contains(texto))
            faults << QStringLiteral("%1 shows the design text \"%2\"").arg(pathOf(w, root), texto);
    }
    return faults;
}

// A box the user types a value into (a line edit, a memo, an editable combo box).
bool caixaDigitada(const QWidget *w)
{
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    const auto *memo = qobject_cast<const QPlainTextEdit *>(w);
    const auto *rich = qobject_cast<const QTextEdit *>(w);
    const auto *combo = qobject_cast<const QComboBox *>(w);
    return (edit && !edit->isReadOnly()) || (memo && !memo->isReadOnly()) || (rich && !rich->isReadOnly())
           || (combo && combo->isEditable());
}

// Every box a user types a field's value into is named as the form labels it (the label whose
// buddy it is, a radio group's title) or by its dataset's caption: the messages about a value
// the field or the server refuses name it so, never by its column.
QStringList captionFaults(QWidget *root)
{
    QStringList faults;
    for (const DataLink *link : root->findChildren<DataLink *>()) {
        for (const FieldBinding *b : link->bindings()) {
            QWidget *w = b->widget();
            if (!w || b->isReadOnly() || !link->dataset())
                continue;
            if (caixaDigitada(w) && b->label().isEmpty() && !link->dataset()->hasFieldCaption(b->fieldName()))
                faults << QStringLiteral("%1 (field %2 of %3) has no label nor caption")
                              .arg(pathOf(w, root), b->fieldName(), link->dataset()->objectName());
        }
    }
    return faults;
}

// Every field a message about a window's data may name reads as a user writes it, accents and
// all (never "Endereco", "Situacao", "nao"): the label of a box the user types it into, and for
// a field no control labels, the caption its dataset gives it or its column's readable name. The
// titles of choices (radio groups, check boxes) keep the words their guides print.
QStringList legendaFaults(QWidget *root)
{
    QStringList faults;
    for (const DataLink *link : root->findChildren<DataLink *>()) {
        const Dataset *ds = link->dataset();
        if (!ds)
            continue;
        QSet<QString> rotulados;
        for (const FieldBinding *b : link->bindings()) {
            const QString rotulo = b->label();
            if (rotulo.isEmpty())
                continue;
            rotulados.insert(b->fieldName().toLower());
            if (!b->isReadOnly() && caixaDigitada(b->widget()))
                if (const QStringList sem = LegendaColuna::palavrasSemAcento(rotulo); !sem.isEmpty())
                    faults << QStringLiteral("%1 (field %2 of %3) is labelled \"%4\", without the accent of %5")
                                  .arg(pathOf(b->widget(), root), b->fieldName(), ds->objectName(), rotulo,
                                       sem.join(QStringLiteral(", ")));
        }
        for (const QString &field : ds->fieldNames()) {
            if (rotulados.contains(field.toLower()))
                continue;
            const QString caption = ds->fieldCaption(field);
            if (const QStringList sem = LegendaColuna::palavrasSemAcento(caption); !sem.isEmpty())
                faults << QStringLiteral("field %1 of %2 is named \"%3\", without the accent of %4")
                              .arg(field, ds->objectName(), caption, sem.join(QStringLiteral(", ")));
        }
    }
    faults.removeDuplicates();
    return faults;
}

// Every field a window's dataset posts has a name a person chose, so that a message about a
// value the server refuses names it as a user would: the label of the box that shows it, the
// caption its dataset gives it, or else its line in the reviewed table of names
// (LegendaColuna::revisada), never a name worked out of the column's words alone. No two posted
// fields of a dataset share a name (the two insurance cards' "Carteira").
QStringList nomeFaults(QWidget *root)
{
    QStringList faults;
    QSet<const Dataset *> vistos;
    for (const DataLink *link : root->findChildren<DataLink *>()) {
        Dataset *ds = link->dataset();
        if (!ds || vistos.contains(ds))
            continue;
        vistos.insert(ds);
        // a shared list the window has not read yet: its columns as its definition reads them
        auto *catalogo = dynamic_cast<CatalogDataset *>(ds);
        const bool abriu =
            !ds->isOpen() && catalogo && catalogo->isDefined() && DatasetSql::definition(*catalogo)->needs.isEmpty();
        if (abriu) {
            DatasetSql::restoreDefinition(*catalogo);
            for (const auto &[nome, exemplo] : DatasetSql::definition(*catalogo)->samples)
                catalogo->setParam(nome, exemplo);
            catalogo->open();
        }
        const auto fecha = qScopeGuard([&] {
            if (abriu)
                catalogo->close();
        });
        if (!ds->isOpen())
            continue;
        QHash<QString, QString> nomes; // name (lower case) -> field
        for (const QString &field : ds->postedFields()) {
            if (!ds->hasFieldCaption(field) && LegendaColuna::revisada(field).isEmpty())
                faults << QStringLiteral("field %1 of %2 is posted and named only by its column's words (\"%3\")")
                              .arg(field, ds->objectName(), ds->fieldCaption(field));
            const QString nome = ds->fieldCaption(field).toLower();
            if (nomes.contains(nome))
                faults << QStringLiteral("fields %1 and %2 of %3 are both named \"%4\"")
                              .arg(nomes.value(nome), field, ds->objectName(), ds->fieldCaption(field));
            else
                nomes.insert(nome, field);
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
    // a maximised window's title bar is inside the area it fills
    const bool maximizada = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const QSize frame = window->frameGeometry().size() + QSize(0, maximizada ? 0 : kTitleBar);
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

// The grids and memos of `root` free to take more height (not kept to a height of their own), by
// their path, with the height each has.
QMap<QString, int> livres(QWidget *root, QWidget *window)
{
    QMap<QString, int> alturas;
    for (QAbstractScrollArea *area : root->findChildren<QAbstractScrollArea *>()) {
        const bool grade = qobject_cast<QTableView *>(area) != nullptr;
        const bool memo = qobject_cast<QPlainTextEdit *>(area) || qobject_cast<QTextEdit *>(area);
        // a calendar's day table is not a grid of rows
        const bool calendario = area->parentWidget() && qobject_cast<QCalendarWidget *>(area->parentWidget());
        if ((grade || memo) && !calendario && area->isVisible() && area->maximumHeight() >= QWIDGETSIZE_MAX
            && area->sizePolicy().verticalPolicy() != QSizePolicy::Fixed)
            alturas[pathOf(area, window)] = area->height();
    }
    return alturas;
}

// On the larger screen the grids and memos that were free to grow on the smaller one are taller.
QStringList growthFaults(const QMap<QString, int> &antes, const QMap<QString, int> &agora)
{
    QStringList faults;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (agora.contains(it.key()) && agora.value(it.key()) <= it.value())
            faults << QStringLiteral("%1 keeps %2 pixels of height on the larger screen (%3 on the smaller)")
                          .arg(it.key())
                          .arg(agora.value(it.key()))
                          .arg(it.value());
    return faults;
}

// What the screenshots show a user of the front desk: the widgets named, visible and whole
// inside the screen's area.
QStringList shownFaults(QWidget *root, const QStringList &names, const VirtualScreen &screen)
{
    QStringList faults;
    for (const QString &name : names) {
        auto *w = root->findChild<QWidget *>(name);
        if (!w || !w->isVisible()) {
            faults << QStringLiteral("%1 is not shown").arg(name);
            continue;
        }
        // inside the screen, and not cut by a parent
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        bool cortado = false;
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            cortado = cortado || !QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(r);
        if (!screen.area().contains(r) || cortado)
            faults << QStringLiteral("%1 is not whole inside the screen (%2,%3 %4)")
                          .arg(name)
                          .arg(r.x())
                          .arg(r.y())
                          .arg(sizeText(r.size()));
    }
    return faults;
}

// Where the screenshots go: the folder VESTREL_TEST_OUTPUT names, else beside the test program;
// never in the sources.
QString shotsFolder()
{
    const QString base = qEnvironmentVariableIsEmpty("VESTREL_TEST_OUTPUT")
                             ? QCoreApplication::applicationDirPath()
                             : qEnvironmentVariable("VESTREL_TEST_OUTPUT");
    const QString dir = base + QStringLiteral("/screen-fit");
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
    // A window the registry does not know, opened by another window: its objectName, which the
    // test must measure.
    bool interna = false;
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
    janelas.append({QStringLiteral("Atendimentos1"), [](TVestrelClinicaMenu &w) { clickItem(w, "Atendimentos1"); }});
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
// A 3.x SP/SADT guide of the demo rows, neither released nor in a lot.
constexpr qint64 kGuiaSADT3x = 73504;
// A 3.x consultation guide of the demo rows, neither released nor in a lot.
constexpr qint64 kGuiaConsulta3x = 73501;
// Today's appointments of the head office's doctor (Med_ID 1) in the demo rows: one of a patient
// with an operator, and the head of a group of appointments.
constexpr qint64 kHoje = 40850;
constexpr qint64 kGrupo = 50001;
// The demo patient with an exam-request guide and exam lines, and the doctor's paid payout lot.
constexpr qint64 kPaciente = 35002;
constexpr qint64 kLoteRepassePago = 89202;

// The agenda's list on the head office's doctor's day, its cursor on appointment `con`, as the
// agenda leaves it for the windows it opens.
void agendaEm(qint64 con)
{
    CatalogDataset *agenda = DmClinica->dsAgendaConsulta;
    agenda->close();
    agenda->setParam(QStringLiteral("pCliID"), TestSession::Matriz);
    agenda->setParam(QStringLiteral("pMedID"), 1);
    agenda->setParam(QStringLiteral("pConData"), QDate::currentDate());
    agenda->setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
    agenda->setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
    agenda->open();
    if (!agenda->locate(QStringLiteral("Con_Codigo"), con))
        throw AppError(QStringLiteral("the agenda does not list appointment %1").arg(con));
}

// The patient registry's list with its cursor on patient `pac`, as the registry leaves it.
void pacienteEm(qint64 pac)
{
    CatalogDataset *pacientes = DmClinica->dsVestrelPaciente;
    pacientes->close();
    pacientes->setParam(QStringLiteral("pCLIID"), TestSession::Matriz);
    pacientes->setParam(QStringLiteral("pPacNome"), QStringLiteral("%"));
    pacientes->setParam(QStringLiteral("pPacCodigo"), -1);
    pacientes->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
    pacientes->open();
    if (!pacientes->locate(QStringLiteral("Pac_Codigo"), pac))
        throw AppError(QStringLiteral("the patient list does not hold patient %1").arg(pac));
}

// The agenda's tab listing the head office's doctor's day.
TAgendaConsulta *agendaDoDia(TVestrelClinicaMenu &w)
{
    clickItem(w, "Agenda1");
    TAgendaConsulta *agenda = frmAgendaConsulta::AgendaConsulta;
    if (!agenda)
        throw AppError(QStringLiteral("the agenda did not open"));
    const int medico = agenda->lkpMedico->findText(QStringLiteral("Dr. José Araújo"));
    if (medico < 0)
        throw AppError(QStringLiteral("the agenda does not list the head office's doctor"));
    agenda->Calendario->setSelectedDate(QDate::currentDate());
    agenda->lkpMedico->setCurrentIndex(medico);
    Q_EMIT agenda->lkpMedico->activated(medico);
    QCoreApplication::processEvents();
    agenda->btnPesquisaClick();
    return agenda;
}

// The agenda's tab on the doctor's day, and `item` of its right-click menu on the first row whose
// `campo` holds `valor`.
void menuDaAgenda(TVestrelClinicaMenu &w, AgendaMenu::Item item, const QString &campo, const QVariant &valor)
{
    TAgendaConsulta *agenda = agendaDoDia(w);
    if (!DmClinica->dsAgendaConsulta->locate(campo, valor))
        throw AppError(QStringLiteral("the agenda lists no row of %1 %2").arg(campo, valor.toString()));
    agenda->PopupMenu1Popup();
    agenda->acao(item)->trigger();
}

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
        porNome(Aberturas::kRecebimentoConsulta3x, {.Cli_ID = TestSession::Matriz, .codigo = kGuiaConsulta3x}),
        porNome(Aberturas::kRecebimentoHonorario3x),
        porNome(Aberturas::kGuiasAgenda),
        porNome(Aberturas::kConsulteExames),
        porNome(Aberturas::kListaEspera),
        porNome(Aberturas::kListaEsperaForm2),
        porNome(Aberturas::kRecebeConsulta),
        porNome(Aberturas::kLocalizaConsulta),
        {Aberturas::kSolicitacaoExames.nome,
         [](TVestrelClinicaMenu &) {
             agendaEm(kHoje);
             RegisteredForms::openModal(Aberturas::kSolicitacaoExames, {.OigemGuiSolExames = QStringLiteral("AGENDA")});
         }},
        porNome(Aberturas::kInfoAgendamento),
        // The agenda's "Prontuario": the record entry in a tab of the agenda's own pages.
        {Aberturas::kProntuarioInclusao.nome,
         [](TVestrelClinicaMenu &w) {
             menuDaAgenda(w, AgendaMenu::Item::Prontuario, QStringLiteral("Con_Codigo"), kGrupo);
         }},
        porNome(Aberturas::kAnamnese),
        porNome(Aberturas::kAnamneseEvoluir),
        porNome(Aberturas::kListagemExames, {.PPacCodigoExameProced = kPaciente}),
        porNome(Aberturas::kModelo),
        porNome(Aberturas::kContratosTermos),
        // Without an archive server set it tells so and stays open, empty.
        porNome(Aberturas::kArquivamento, {.IDCurrentPacienteID = kPaciente,
                                           .IDCurrentPacienteNome = QStringLiteral("[35002] João Pedro Oliveira"),
                                           .IDTrataBotoes = QStringLiteral("C")}),
        porNome(Aberturas::kImplantesPaciente),
        porNome(Aberturas::kEdicaoLotesNovo),
        porNome(Aberturas::kLoteNovoPadrao),
        porNome(Aberturas::kLogAlteracoesLote),
        porNome(Aberturas::kAdicionaExtrasRepassev400),
        porNome(Aberturas::kPagamentoRepassev400),
        porNome(Aberturas::kRepasseComprovantesv400),
        // A print: its preview is the window.
        porNome(Aberturas::kImpressaoFinanceira,
                {.pIdLote = kLoteRepassePago, .pMedID = 1, .pVRep02 = QStringLiteral("R$ 150,00"),
                 .pVRep03 = QStringLiteral("R$ 0,00"), .pVRep04 = QStringLiteral("R$ 0,00"),
                 .pTotRep = QStringLiteral("R$ 150,00")}),
        porNome(Aberturas::kAssistenteRecebimentoGuia),
        porNome(QStringLiteral("TConfigurarGuias")),
        {QStringLiteral("TListaGuiasDeSolicitacaoExames"),
         [](TVestrelClinicaMenu &) {
             pacienteEm(kPaciente);
             RegisteredForms::openModal(QStringLiteral("TListaGuiasDeSolicitacaoExames"));
         }},
        porNome(QStringLiteral("TCadastroModelo")),
        porNome(QStringLiteral("TCadastroExamesguiasSPSADT")),
        porNome(QStringLiteral("TCadastroProcedimentos")),
        porNome(Aberturas::kHonorario3xNova),
        porNome(Aberturas::kReplicarHonorario),
        porNome(Aberturas::kLocalizaPacienteEspera),
        // The agenda's prints of the day: their previews are the windows.
        {Aberturas::kImpAgenConR.nome,
         [](TVestrelClinicaMenu &) {
             agendaEm(kHoje);
             RegisteredForms::openModal(Aberturas::kImpAgenConR, {.qrTitulo = QStringLiteral("Agenda Médica"),
                                                                  .MedNome = QStringLiteral("Dr. José Araújo")});
         }},
        {Aberturas::kImpAgenConCompletaR.nome,
         [](TVestrelClinicaMenu &) {
             agendaEm(kHoje);
             RegisteredForms::openModal(Aberturas::kImpAgenConCompletaR,
                                        {.qrTitulo = QStringLiteral("Agenda Médica Completa"),
                                         .MedNome = QStringLiteral("Dr. José Araújo")});
         }},
        {QStringLiteral("TAgendamentoAgrupado"),
         [](TVestrelClinicaMenu &) {
             TAgendamentoAgrupado::AbreLista(kGrupo);
             RegisteredForms::openModal(QStringLiteral("TAgendamentoAgrupado"));
         }},
        // The billing reports' attendance of the day, all doctors.
        {QStringLiteral("TImpRelatorioAtendimentoDia"),
         [](TVestrelClinicaMenu &) {
             frmImpRelatorioAtendimentoDia::ImprimeAtendimentos([](Dataset &ds) {
                 FaturamentoDados::abreAtendimento(ds, TestSession::Matriz, QDate::currentDate(), 0, true);
             });
         }},
    };
}

// The demo 3.x SP/SADT guide's operator, the demo 3.x fee guide, the demo 4.00 SP/SADT guide with
// its lines, and the doctor's open payout lot.
constexpr qint64 kOperadoraSADT3x = 87001;
constexpr qint64 kHonorario3x = 72001;
constexpr qint64 kGuiaSADTV400 = 63001;
constexpr qint64 kLoteRepasseAberto = 89201;

// A finance browser on the first month it lists, its cursor on the month's first row.
void mesDaLista(TContasLista *lista)
{
    if (!lista || lista->lkpListaData->count() == 0)
        throw AppError(QStringLiteral("the finance browser lists no month"));
    lista->lkpListaData->setCurrentIndex(0);
    lista->btnPesquisarMes->click();
    QCoreApplication::processEvents();
}

// A window another window opens (not by name), made and run as its opener does.
template <class F>
Janela interna(const char *nome, F abre)
{
    return {QString::fromLatin1(nome), [abre](TVestrelClinicaMenu &w) { abre(w); }, {}, true};
}
template <class D>
void roda(D *dialogo)
{
    Forms::execModal(dialogo);
}

// The windows that other windows open: the line dialogs, the lot and payout dialogs, the finance
// entry forms, the choosers and pickers, the clinic chooser.
QList<Janela> janelasInternas()
{
    const QDate inicioDoMes(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    return {
        // the clinic chooser of the login
        interna("TSelecioneClinica", [](auto &) { roda(new TSelecioneClinica(DmClinica->dsEmpresa)); }),
        interna("Sobre", [](auto &) { roda(new TSobre); }),
        // the line dialogs of the guide editors
        interna("TIncluiProcedimentosSADT",
                [=](auto &) {
                    frmIncluiProcedimentosSADT::abre(
                        nullptr, {{TestSession::Matriz, kGuiaSADT3x, inicioDoMes, kOperadoraSADT3x}, 1});
                }),
        interna("TIncluiTaxasSADT",
                [=](auto &) {
                    frmIncluiTaxasSADT::abre(nullptr, {TestSession::Matriz, kGuiaSADT3x, inicioDoMes, kOperadoraSADT3x});
                }),
        interna("TIncluiProcedimentosHonorarios",
                [](auto &) {
                    frmIncluiProcedimentosHonorarios::abre(
                        nullptr, {kHonorario3x, 30002, QDate(2026, 3, 3), QStringLiteral("A")});
                }),
        interna("TIncluiProcedimentosSADTv400",
                [](auto &) {
                    Dataset linhas(QStringLiteral("dsExecutados"), DmClinica->UniConnectionCliente);
                    DatasetSql::setSql(linhas, frmIncluiProcedimentosSADTv400::kSqlExecutados);
                    linhas.setParam(QStringLiteral("pGuiID"), kGuiaSADTV400);
                    linhas.open();
                    frmIncluiProcedimentosSADTv400::abre(
                        nullptr, {QStringLiteral("C"), 1, 30001, &linhas, kGuiaSADTV400, QDate::currentDate(), 0});
                }),
        interna("TIncluiTaxasSADTv400",
                [](auto &) {
                    frmIncluiTaxasSADTv400::abre({.pIDGuiaTax = kGuiaSADTV400,
                                                  .pOpIDTax = 30001,
                                                  .pDataExecucaoTaxa = QDate::currentDate()},
                                                 nullptr);
                }),
        // the pickers of the guide editors
        interna("TSelecionaProfissional", [](auto &) { roda(new TSelecionaProfissional); }),
        interna("TSelecionaContratadoSolicitante", [](auto &) { roda(new TSelecionaContratadoSolicitante); }),
        interna("TContratadoExecutante", [](auto &) { roda(new TContratadoExecutante); }),
        interna("TModeloSelecionarNP",
                [](auto &) { roda(new TModeloSelecionarNP({.POpIDM = 30001, .PCliIDM = TestSession::Matriz})); }),
        interna("TInformarData", [](auto &) { roda(new TInformarData(QDate::currentDate())); }),
        interna("TBuscaProcedimentoSADTFaturamento", [](auto &) { roda(new TBuscaProcedimentoSADTFaturamento); }),
        // the billing worklist's new guide, the lot list's new lot and the lot editor's delivery dialogs
        interna("GeraNovaGuia", [](auto &) { roda(new TGeraNovaGuia); }),
        interna("TTipoGuiaGeraLote", [](auto &) { roda(new TTipoGuiaGeraLote); }),
        interna("TObservacoesLote", [](auto &) { roda(new TObservacoesLote(false)); }),
        interna("TNumeroProtocoloEDataEntrega",
                [](auto &) { roda(new TNumeroProtocoloEDataEntrega(QString(), QDate::currentDate())); }),
        // the doctor's payout lot, as "Repasse Novo" opens it
        interna("TLoteRepassev400",
                [](auto &) { roda(new TLoteRepassev400({.pMedID = 1, .pLoteID = kLoteRepasseAberto})); }),
        // the finance entry forms, from their browsers
        interna("TRecebimentoInclusaoAlteracao",
                [](TVestrelClinicaMenu &w) {
                    clickItem(w, "Recebimentos1");
                    frmRecebimentoInclusaoAlteracao::AbreInclusao();
                }),
        interna("TPagamentoInclusaoAlteracao",
                [](TVestrelClinicaMenu &w) {
                    clickItem(w, "Pagamentos1");
                    frmPagamentoInclusaoAlteracao::AbreInclusao();
                }),
        // the patient registry's finance, the records' pickers
        interna("FinanceiroPaciente",
                [](auto &) {
                    pacienteEm(kPaciente);
                    roda(new TFinanceiroPaciente);
                }),
        interna("TPesquisaCID", [](auto &) { roda(new TPesquisaCID); }),
        interna("TEscalaMorse", [](auto &) { roda(new TEscalaMorse({.PacCodigoIDMorse = kPaciente})); }),
        interna("TModeloPadrao", [](auto &) { roda(new TModeloPadrao(QStringLiteral("R"))); }),
        interna("LocalizarPaciente", [](auto &) { roda(new TLocalizarPaciente); }),
        interna("TEditaValoresTabelas", [](auto &) { roda(new TEditaValoresTabelas); }),
        interna("TCadastroMedicoSolicitante", [](auto &) { roda(new TCadastroMedicoSolicitante); }),
        // the receipts and payments of the finance browsers and the appointment's receipt print
        interna("TEfetuaRecebimento",
                [](TVestrelClinicaMenu &w) {
                    clickItem(w, "Recebimentos1");
                    mesDaLista(frmRecebimento::Recebimento);
                    frmEfetuaRecebimento::AbreEfetuaRecebimento(nullptr, true);
                }),
        interna("TEfetuaPagamento",
                [](TVestrelClinicaMenu &w) {
                    clickItem(w, "Pagamentos1");
                    mesDaLista(frmpagamentos::pagamentos);
                    frmEfetuaPagamento::AbreEfetuaPagamento();
                }),
        interna("TEmitirRecibo",
                [](auto &) { roda(new TEmitirRecibo(DmClinica->dsRecebimentos, QStringLiteral("João Pedro Oliveira"))); }),
        // the 3.x editors' procedure search, the lot editor's delivery data, the group's doctors
        interna("TbuscaProcedimento", [](auto &) { roda(new TbuscaProcedimento({.LCodigoOp = 30001})); }),
        interna("TeditaFormaEnvioFaturamento",
                [](auto &) {
                    roda(new TeditaFormaEnvioFaturamento({}, [](const LoteEntrega::DadosEnvio &) { return true; }));
                }),
        interna("TMedicosAssociadosGrupos",
                [](auto &) {
                    roda(new TMedicosAssociadosGrupos({.GrupoIDAssociado = 1, .GrupoIDNomeAssociado = QStringLiteral("Grupo")}));
                }),
        // the record editor's paragraph format
        interna("ParagraphFormatForm", [](auto &) { roda(new ParagraphFormatFormU::TParagraphFormatForm); }),
        // the agenda's sessions, the messages' writer and the WhatsApp sample
        interna("TAgendamentoSessoes", [](auto &) { roda(new TAgendamentoSessoes(1)); }),
        interna("TEscrevermensagem", [](auto &) { roda(new TEscrevermensagem); }),
        interna("TExemploMensagemWhatsAPP", [](auto &) { roda(new TExemploMensagemWhatsAPP); }),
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
    // The screenshots at 1366 x 768, each with what it must show: the billing worklist's count and
    // total line and legend, the doctor registry's search, the agenda's legend.
    const QMap<QString, QStringList> shots = {
        {QStringLiteral("Guias2"), {QStringLiteral("lbTotalG"), QStringLiteral("lbTotal"), QStringLiteral("pnlLegendas")}},
        {QStringLiteral("Mdico1"), {QStringLiteral("editLocalizar"), QStringLiteral("btnLocalizar")}},
        {QStringLiteral("Agenda1"), {QStringLiteral("pnlLegenda")}},
    };
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    const QList<Janela> menu = janelasDoMenu();
    const QList<Janela> janelas = menu + janelasPorNome() + janelasInternas();
    const QStringList registered = FormRegistry::items();
    // The free grids and memos of each window on the smaller screen: the tabs', and those of the
    // dialogs the smaller screen held to its size.
    QMap<QString, QMap<QString, int>> livresAt1366;
    for (const QSize &size : screens) {
        VirtualScreen screen(size);
        ASSERT_EQ(screen.area().size(), size - QSize(0, kTaskBar)) << "the offscreen screen did not take the size";
        for (const Janela &janela : janelas) {
            if (!janela.interna && !registered.contains(janela.nome))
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
            QStringList medidas; // the windows measured

            dialogs
                .onAnyModal([&](QWidget *dialog) {
                    opened = true;
                    medidas << dialog->objectName();
                    faults << windowFaults(dialog, screen) << widgetFaults(dialog, dialog) << listFaults(dialog)
                           << captionFaults(dialog) << designTextFaults(dialog) << legendaFaults(dialog)
                           << nomeFaults(dialog);
                    const QString chave = janela.nome + u'/' + dialog->objectName();
                    const QSize frame = dialog->frameGeometry().size() + QSize(0, kTitleBar);
                    if (size.width() == 1366) {
                        if (frame.height() >= screen.area().height() - 1 || frame.width() >= screen.area().width() - 1)
                            livresAt1366[chave] = livres(dialog, dialog);
                    } else {
                        faults << growthFaults(livresAt1366.value(chave), livres(dialog, dialog));
                    }
                    if (auto *d = qobject_cast<QDialog *>(dialog)) {
                        d->reject();
                        if (d->isVisible())
                            d->done(QDialog::Rejected); // a dialog whose only way out is its "OK"
                    } else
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
            // A window of its own that stays open (the reports portal's browser).
            for (QWidget *w : window->findChildren<QWidget *>()) {
                const Qt::WindowType tipo = w->windowType();
                if (w->isWindow() && w->isVisible() && (tipo == Qt::Window || tipo == Qt::Dialog)) {
                    opened = true;
                    medidas << w->objectName();
                    faults << windowFaults(w, screen) << widgetFaults(w, w);
                }
            }
            if (window->PageControl1->count() > pages) {
                opened = true;
                QWidget *page = window->PageControl1->currentWidget();
                faults << mainWindowFaults(*window, screen) << widgetFaults(page, window.get()) << listFaults(page)
                       << captionFaults(page) << designTextFaults(page) << legendaFaults(page) << nomeFaults(page);
                if (size.width() == 1366) {
                    livresAt1366[janela.nome] = livres(page, window.get());
                    if (shots.contains(janela.nome)) {
                        faults << shownFaults(page, shots.value(janela.nome), screen);
                        window->grab().save(shotsFolder() + QStringLiteral("/%1-1366x768.png").arg(janela.nome));
                    }
                } else {
                    faults << growthFaults(livresAt1366.value(janela.nome), livres(page, window.get()));
                }
            }
            EXPECT_TRUE(opened) << "nothing opened";
            if (janela.interna) {
                EXPECT_TRUE(medidas.contains(janela.nome)) << "measured " << medidas.join(u',').toStdString();
            }
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            window.reset();
        }
    }
}

// The receptionist dials from the agenda's list: on the front desk's screen its phone columns show
// a whole number, "(11) 98765-4321" and every number of the doctor's day, inside the list without
// scrolling it sideways; also when the layout file an earlier version left keeps them narrower.
TEST_F(ScreenFit, TheAgendaShowsWholePhoneNumbersAtTheFrontDesk)
{
    TestSession::loginAs(TestSession::User::FuncionarioTodos, TestSession::Matriz);
    const QString layoutFile = TAgendaConsulta::arquivoLayout();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(layoutFile).absolutePath()));
    {
        QFile f(layoutFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Columns]\n1\\Field=Pac_Nome\n1\\Width=222\n1\\Visible=true\n"
                "2\\Field=Pac_Fone1\n2\\Width=100\n2\\Visible=true\n"
                "3\\Field=Pac_Fone2\n3\\Width=100\n3\\Visible=true\nsize=3\n");
    }
    VirtualScreen screen({1366, 768});
    ASSERT_EQ(screen.area().size(), QSize(1366, 768 - kTaskBar)) << "the offscreen screen did not take the size";
    auto window = makeMainWindow(false);
    window->showMaximized();
    QCoreApplication::processEvents();
    TAgendaConsulta *agenda = nullptr;
    ASSERT_NO_THROW(agenda = agendaDoDia(*window));
    QCoreApplication::processEvents();
    QTableView *grid = agenda->GrListaConsulta;
    auto *model = static_cast<DatasetTableModel *>(grid->model());
    ASSERT_GT(model->rowCount(), 0);

    // What a cell needs to show `text` whole: the text and the margins the style gives a cell, and
    // the grid line.
    auto needs = [grid](const QString &text) {
        QStyleOptionViewItem opt;
        opt.initFrom(grid);
        opt.font = grid->font();
        opt.fontMetrics = QFontMetrics(grid->font());
        opt.features = QStyleOptionViewItem::HasDisplay;
        opt.text = text;
        return grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), grid).width()
               + (grid->showGrid() ? 1 : 0);
    };
    for (const char *field : {"Pac_Fone1", "Pac_Fone2"}) {
        SCOPED_TRACE(field);
        const int col = model->columnOf(QString::fromLatin1(field));
        ASSERT_GE(col, 0);
        const int width = grid->columnWidth(col);
        EXPECT_GE(width, needs(QStringLiteral("(11) 98765-4321")));
        int numbers = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, col).data().toString();
            if (text.isEmpty())
                continue;
            ++numbers;
            EXPECT_GE(width, needs(text)) << text.toStdString();
        }
        if (QLatin1String(field) == QLatin1String("Pac_Fone1")) {
            EXPECT_GT(numbers, 0) << "the doctor's day lists no phone";
        }
        grid->horizontalScrollBar()->setValue(0);
        const QHeaderView *header = grid->horizontalHeader();
        EXPECT_LE(header->sectionViewportPosition(col) + width, grid->viewport()->width())
            << "the column lies outside the list's " << grid->viewport()->width() << " pixels";
    }
    window.reset();
    QFile::remove(layoutFile);
}
