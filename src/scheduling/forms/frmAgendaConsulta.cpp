/*
 * Shows the appointments of one doctor on the day picked in the calendar, with counters, calendar
 * marks, a waiting-list notice and a context menu. btnPesquisaClick is the hub: opening the form,
 * choosing a day and choosing a doctor all lead to it, and it opens the datasets for the same
 * doctor and day, paints the calendar and starts the refresh timer. Several labels are not set by
 * the search but follow signals of their datasets. The listing, the doctors and the free slots
 * live in DmClinica, so they are shared state and not the form's own. Menu actions are registered
 * from outside in a table that executaAcao looks up. The database is read from the first show on,
 * not in the constructor.
 */
#include "frmAgendaConsulta.h"

#include "AgendaCalculos.h"
#include "AgendaIcones.h"
#include "AgendaConexao.h"
#include "AgendaConsultas.h"
#include "AppError.h"
#include "ChegadaOrdem.h"
#include "Clock.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DeferredTimer.h"
#include "PrivateFiles.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FlowLayout.h"
#include "Folders.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "RegistryKit.h"
#include "SafeFileName.h"
#include "ScrollHelpers.h"
#include "Session.h"
#include "meusProcedimentos.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace frmAgendaConsulta {

namespace {
// One table for the whole process, shared by all agenda forms. Being a static inside the function,
// it is built on the first call, so an action can be registered even while other statics are still
// being initialised.
QHash<AgendaMenu::Item, AcaoMenu> &acoes()
{
    static QHash<AgendaMenu::Item, AcaoMenu> table;
    return table;
}
} // namespace

// Registering an item a second time replaces its earlier action, because the hash keeps one value
// per key.
void defineAcao(AgendaMenu::Item item, AcaoMenu acao)
{
    acoes().insert(item, std::move(acao));
}

// An item that has no entry is ignored. After the removal the menu entry stays in the menu, and
// choosing it shows the "not available" message of executaAcao.
void removeAcao(AgendaMenu::Item item)
{
    acoes().remove(item);
}

// Tells whether an entry exists, not whether it can run: an empty action that was registered also
// counts here, while executaAcao treats it like a missing one.
bool temAcao(AgendaMenu::Item item)
{
    return acoes().contains(item);
}

} // namespace frmAgendaConsulta

using namespace frmAgendaConsulta;
using AgendaMenu::Item;

namespace {

const QString kNaoDisponivel = QStringLiteral("Este recurso ainda não está disponível nesta versão.");

// Connects for the length of a step and disconnects after it, unless the connection was held
// already (an outer step keeps it).
using Conexao = Agenda::ConexaoDaAcao;

// Sets a parameter that the statement names (catalogue texts name theirs as they like).
void param(Dataset *ds, const char *name, const QVariant &value)
{
    // A name the statement lacks is skipped without an error, so a misspelt name at a call leaves
    // the parameter unset and says nothing.
    if (ds->hasParam(QString::fromLatin1(name)))
        ds->setParam(QString::fromLatin1(name), value);
}

// Collects the distinct valid dates of one column. A null or closed dataset, or one without the
// field, gives an empty set, so callers may ask before the first search. Rows are read by index,
// which leaves the dataset's current row where it is.
QSet<QDate> datasDe(Dataset *ds, const char *field)
{
    QSet<QDate> dates;
    if (!ds || !ds->isOpen() || !ds->hasField(QString::fromLatin1(field)))
        return dates;
    const int col = ds->fieldIndex(QString::fromLatin1(field));
    for (int i = 0; i < ds->recordCount(); ++i) {
        const QVariant v = ds->valueAt(i, col);
        // The column may come as a date or as a date with time. Only the day is kept, so 10 May
        // 14:30 and 10 May 08:00 become one entry that can be compared with a calendar day.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        if (d.isValid())
            dates.insert(d);
    }
    return dates;
}

// The width of a column of `grid` that shows a phone number whole, "(11) 98765-4321" with its
// widest digits, in the grid's font: the text and the cell's margins as the grid's style draws
// a cell, and the grid line.
int larguraFone(const QTableView *grid)
{
    const QFontMetrics fm(grid->font());
    // Digits can differ in width in a proportional font, so the widest is looked for, starting
    // from 0. On a tie the earlier digit stays.
    QChar digito = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(digito))
            digito = QChar(c);
    QStyleOptionViewItem opt;
    opt.initFrom(grid);
    opt.font = grid->font();
    opt.fontMetrics = fm;
    opt.features = QStyleOptionViewItem::HasDisplay;
    // If 8 is the widest digit, the sample is "(88) 88888-8888": two, five and four digits. A real
    // number of this shape cannot need more room for its digits.
    opt.text = QStringLiteral("(%1) %2-%3").arg(QString(2, digito), QString(5, digito), QString(4, digito));
    const QSize cell = grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), grid);
    // The grid line takes one pixel of the column's width, so it is added when the grid draws
    // lines.
    return cell.width() + (grid->showGrid() ? 1 : 0);
}

// A coloured label used in the legends and beside the counters. The background must be filled
// explicitly, since a label does not paint its own by default, and the text is set to black so
// that a theme with light text stays readable on these colours.
QLabel *legenda(QWidget *parent, const QColor &color, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setContentsMargins(4, 1, 4, 1);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TAgendaConsulta::PausaAtualizacao::PausaAtualizacao(TAgendaConsulta &agenda)
    : m_timer(agenda.TimerAtualizaConsulta), m_wasActive(agenda.TimerAtualizaConsulta->isActive())
{
    // Whether the timer was running is recorded in the initialiser list, before this stop. Moving
    // the stop ahead of it would always record false, and the timer would not come back.
    m_timer->stop();
}

// Restarts the timer only if this pause found it running. With nested pauses the inner one found
// it stopped, so it leaves the restart to the outer one.
TAgendaConsulta::PausaAtualizacao::~PausaAtualizacao()
{
    if (m_timer && m_wasActive)
        m_timer->start();
}

// ---------------------------------------------------------------------------------------------

TAgendaConsulta::TAgendaConsulta(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AgendaConsulta"));
    setWindowTitle(QStringLiteral("Agenda"));
    // DmClinica must already exist when the form is created: its connection goes to the form's
    // datasets here, and its image list and datasets are used while the controls are built and
    // bound.
    auto *conn = DmClinica->UniConnectionCliente;
    using AgendaConsultas::Lista;
    dsAgendaOcupadaano = AgendaConsultas::novaLista(Lista::OcupadaAno, conn, this);
    dsAgendaBloqueioMeses = AgendaConsultas::novaLista(Lista::BloqueioMeses, conn, this);
    dsFeriados = AgendaConsultas::novaLista(Lista::Feriados, conn, this);
    dsConsultaEspera = AgendaConsultas::novaLista(Lista::ConsultaEspera, conn, this);
    dsTotalCreditos = AgendaConsultas::novaLista(Lista::TotalCreditos, conn, this);
    // A general query without a statement of its own here; CarregaListaLocal uses it for the
    // branches and closes it afterwards.
    dsQuery = new Dataset(QStringLiteral("dsQuery"), conn, this);

    TimerAtualizaConsulta = new DeferredTimer(this);
    TimerAtualizaConsulta->setObjectName(QStringLiteral("TimerAtualizaConsulta"));
    // 60000 ms: the listing and the credits are refreshed once a minute. The timer is not started
    // here but at the end of a search.
    TimerAtualizaConsulta->setInterval(60000);
    TimerListaEspera = new DeferredTimer(this);
    TimerListaEspera->setObjectName(QStringLiteral("TimerListaEspera"));
    // 1000 ms per colour change, so the waiting-list notice takes two seconds for a full blink.
    // mostraListaEspera starts and stops it.
    TimerListaEspera->setInterval(1000);

    // The order matters: bindControls needs the doctor box and the table view from buildLayout,
    // and connectHandlers needs the menu, the doctor binding, the timers and the datasets to
    // exist.
    buildLayout();
    buildMenu();
    bindControls();
    connectHandlers();
}

// The child objects are deleted later, by the base class, so the grid and both timers still exist
// when FormClose uses them. If FormClose ran before, its m_closed test makes this call do nothing.
TAgendaConsulta::~TAgendaConsulta()
{
    // Closing the tab deletes the form: its layout is saved on the way out.
    FormClose();
}

// --- layout -------------------------------------------------------------------------------------

void TAgendaConsulta::buildLayout()
{
    // Gives the widget its object name and returns it with its own type, so that a member can be
    // created, named and assigned in one expression.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    root->addWidget(PageControl1);
    TabAgenda = named(new QWidget(PageControl1), "TabAgenda");
    PageControl1->addTab(TabAgenda, QStringLiteral("Agenda"));
    QWidget *page = TabAgenda;

    lbTitulo = named(new QLabel(page), "lbTitulo");
    QFont tf = lbTitulo->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    lbTitulo->setFont(tf);
    btnAjuda = named(new QPushButton(page), "btnAjuda");
    btnAjuda->setIconSize(QSize(24, 24));
    btnAjuda->setFlat(true);
    btnAjuda->setToolTip(QStringLiteral("Ajuda"));

    lkpLocal = named(new QComboBox(page), "lkpLocal");
    // The box shows the place but cannot be changed by the user. The searches take the clinic from
    // Session.cliId() and do not read this box.
    lkpLocal->setEnabled(false);
    lkpMedico = named(new QComboBox(page), "lkpMedico");
    lkpMedico->setMinimumWidth(260);
    btnPesquisa = named(new QPushButton(QStringLiteral("Pesquisar"), page), "btnPesquisa");
    btnPesquisa->setVisible(false); // the search runs from the calendar and the doctor box
    Calendario = named(new QCalendarWidget(page), "Calendario");
    Calendario->setMinimumDate(QDate(2005, 1, 1));
    Calendario->setGridVisible(true);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ckbExibeExcluido =
        named(new QCheckBox(QStringLiteral("Exibir consultas canceladas/transferidas"), page), "ckbExibeExcluido");
    GrListaConsulta = named(new QTableView(page), "GrListaConsulta");
    // With this policy the view emits customContextMenuRequested instead of handling the menu
    // itself; connectHandlers answers that signal by opening PopupMenu1.
    GrListaConsulta->setContextMenuPolicy(Qt::CustomContextMenu);
    GrListaConsulta->setIconSize(QSize(24, 24));
    // The user can drag columns into another order, so a column's place on the screen says nothing
    // about its index. Code that needs a column finds it by field name, as FormShow does for the
    // phones.
    GrListaConsulta->horizontalHeader()->setSectionsMovable(true);
    lbDataAgenda = named(new QLabel(page), "lbDataAgenda");
    lbMedico = named(new QLabel(page), "lbMedico");
    for (QLabel *l : {lbDataAgenda, lbMedico}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    lbTempo = named(new QLabel(page), "lbTempo");
    lbQtdeWhats = named(new QLabel(QStringLiteral("N/D"), page), "lbQtdeWhats");
    ShapeLista = named(new QFrame(page), "ShapeLista");
    // Without the fill, the bar colour that TimerListaEsperaTimer puts in this frame's palette
    // would not be painted.
    ShapeLista->setAutoFillBackground(true);
    lbListaEspera = named(new QLabel(QStringLiteral("HÁ PACIENTES NA LISTA DE ESPERA"), ShapeLista), "lbListaEspera");
    lbListaEspera->setAlignment(Qt::AlignCenter);
    QFont lf = lbListaEspera->font();
    lf.setBold(true);
    lbListaEspera->setFont(lf);
    auto *shapeLayout = new QHBoxLayout(ShapeLista);
    shapeLayout->setContentsMargins(4, 2, 4, 2);
    shapeLayout->addWidget(lbListaEspera);

    // Heading: title, help.
    auto *heading = new QHBoxLayout;
    heading->addWidget(lbTitulo);
    heading->addStretch(1);
    heading->addWidget(lbQtdeWhats);
    heading->addWidget(btnAjuda);

    // Left column: place, doctor, calendar and its legend, the check box, the counters; it
    // scrolls where the screen is too short for it.
    auto *leftColumn = new QWidget(page);
    leftColumn->setObjectName(QStringLiteral("pnlEsquerda"));
    auto *left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(new QLabel(QStringLiteral("Local de Atendimento:"), page));
    left->addWidget(lkpLocal);
    left->addWidget(new QLabel(QStringLiteral("Médico ou Grupo de Atendimento:"), page));
    auto *doctorRow = new QHBoxLayout;
    doctorRow->addWidget(lkpMedico, 1);
    doctorRow->addWidget(btnPesquisa);
    left->addLayout(doctorRow);
    left->addWidget(Calendario);
    left->addWidget(buildCalendarLegend());
    left->addWidget(ckbExibeExcluido);
    left->addWidget(buildCounters());
    left->addStretch(1);

    // Right column: the header labels, the waiting-list notice, the grid and its legends.
    auto *header = new QHBoxLayout;
    header->addWidget(lbDataAgenda);
    header->addSpacing(16);
    header->addWidget(lbMedico, 1);
    header->addWidget(lbTempo);
    auto *right = new QVBoxLayout;
    right->addLayout(header);
    right->addWidget(ShapeLista);
    right->addWidget(GrListaConsulta, 1);
    right->addWidget(buildLegends());

    auto *body = new QHBoxLayout;
    body->addWidget(Forms::verticalScroll(page, leftColumn));
    body->addLayout(right, 1);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(heading);
    pageLayout->addLayout(body, 1);
}

// Builds one row per status from a table: a coloured caption at the left and the number at the
// right. The colours come from the same map as the grid's rows, so a status looks the same in both
// places. The numbers stay at 0 until TotaisAgendamentos fills them.
QWidget *TAgendaConsulta::buildCounters()
{
    auto *box = new QFrame(TabAgenda);
    box->setObjectName(QStringLiteral("pnlTotais"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(box);
    const QHash<QString, RowColors> &colors = appointmentStatusColors();
    struct Counter
    {
        // Address of the member that receives the new label. The loop writes through it, so a
        // status added to the table needs a member of its own, and a line in TotaisAgendamentos to
        // fill it.
        QLabel **label;
        const char *name;
        const char *letter;
        const char *caption;
    };
    const Counter counters[] = {
        {&lbLivres, "lbLivres", "H", "Livres"},
        {&lbAgendados, "lbAgendados", "A", "Agendados"},
        {&lbConfirmados, "lbConfirmados", "J", "Confirmados"},
        {&lbEsperas, "lbEsperas", "E", "Em Espera"},
        {&lbPresentes, "lbPresentes", "P", "Presentes"},
        {&lbRealizados, "lbRealizados", "R", "Realizados"},
        {&lbFaltas, "lbFaltas", "F", "Faltas"},
        {&lbCancelados, "lbCancelados", "C", "Cancelados"},
        {&lbTransferidos, "lbTransferidos", "T", "Transferidos"},
    };
    int row = 0;
    for (const Counter &c : counters) {
        g->addWidget(legenda(box, colors.value(QString::fromLatin1(c.letter)).background, QString::fromUtf8(c.caption)),
                     row, 0);
        *c.label = new QLabel(QStringLiteral("0"), box);
        (*c.label)->setObjectName(QLatin1String(c.name));
        (*c.label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(*c.label, row, 1);
        ++row;
    }
    lbTotalAgendado = new QLabel(QStringLiteral("Total agendado: 0"), box);
    lbTotalAgendado->setObjectName(QStringLiteral("lbTotalAgendado"));
    QFont f = lbTotalAgendado->font();
    f.setBold(true);
    lbTotalAgendado->setFont(f);
    // After the loop, row is the first unused one: the nine counters take rows 0 to 8, and the
    // total goes to row 9 across both columns.
    g->addWidget(lbTotalAgendado, row, 0, 1, 2);
    return box;
}

// The legend below the grid uses the same nine status letters as buildCounters, with captions in
// the singular. The two tables are separate, so a new status has to be added to both.
QWidget *TAgendaConsulta::buildLegends()
{
    auto *box = new QWidget(TabAgenda);
    box->setObjectName(QStringLiteral("pnlLegenda"));
    auto *h = new Forms::FlowLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    const QHash<QString, RowColors> &colors = appointmentStatusColors();
    const std::pair<const char *, const char *> captions[] = {
        {"H", "Horário Livre"}, {"A", "Agendado"}, {"J", "Confirmado"}, {"E", "Em Espera"},   {"P", "Presente"},
        {"R", "Realizado"},     {"F", "Falta"},    {"C", "Cancelado"},  {"T", "Transferido"},
    };
    for (const auto &[letter, caption] : captions)
        h->addWidget(legenda(box, colors.value(QString::fromLatin1(letter)).background, QString::fromUtf8(caption)));
    h->addWidget(new QLabel(QStringLiteral("Campo 'OD' = Ordem de chegada"), box));
    auto *wa = new QLabel(box);
    wa->setPixmap(DmClinica->ImageList1.icon(AgendaIcones::WhatsApp).pixmap(16, 16));
    h->addWidget(Forms::FlowLayout::together(box, {wa, new QLabel(QStringLiteral("Por WhatsApp"), box)}));
    return box;
}

// The colours are written out here, while pintaCalendario takes its own from Agenda::dayStyle.
// Nothing ties the two together, so a colour changed in one place must be changed in the other for
// the legend to stay true.
QWidget *TAgendaConsulta::buildCalendarLegend()
{
    auto *box = new QWidget(TabAgenda);
    box->setObjectName(QStringLiteral("pnlLegendaCalendario"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(legenda(box, QColor(0xC4, 0xEC, 0xBD), QStringLiteral("A agenda possui horários livres")));
    v->addWidget(legenda(box, QColor(0xFF, 0xA2, 0x75), QStringLiteral("Todos os horários estão agendados")));
    v->addWidget(legenda(box, QColor(0xFF, 0xB9, 0xB9), QStringLiteral("A data esta bloqueada")));
    v->addWidget(legenda(box, palette().color(QPalette::Highlight).lighter(160),
                         QStringLiteral("Data atual ou dia selecionado")));
    v->addWidget(legenda(box, QColor(0xFF, 0xFF, 0x9F), QStringLiteral("Feriado")));
    return box;
}

// Builds the menu in one pass over the entry list and keeps every entry's action in m_acoes,
// separators and submenus included, so that visibility and enabling can later be set by item.
void TAgendaConsulta::buildMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QHash<Item, QMenu *> submenus;
    for (const AgendaMenu::Entry &e : AgendaMenu::entries()) {
        // A submenu must come before its children in the list. For a parent not yet met the lookup
        // gives null, and the calls on it below would fail.
        QMenu *into = e.parent ? submenus.value(*e.parent) : PopupMenu1;
        QAction *a = nullptr;
        if (e.separator) {
            a = into->addSeparator();
        } else if (e.submenu) {
            QMenu *sub = into->addMenu(QString::fromUtf8(e.caption));
            sub->setObjectName(QLatin1String(e.objectName));
            submenus.insert(e.item, sub);
            // The submenu is represented by its own menu action, so hiding or disabling that one
            // item covers the whole submenu.
            a = sub->menuAction();
        } else {
            a = into->addAction(QString::fromUtf8(e.caption));
            // The item is copied into the handler by value; the loop's entry is not kept for the
            // time when the user clicks.
            const Item item = e.item;
            Forms::connectHandler(a, &QAction::triggered, this, [this, item] { executaAcao(item); });
        }
        a->setObjectName(QLatin1String(e.objectName));
        m_acoes.insert(e.item, a);
    }
}

// --- bindings and handlers ------------------------------------------------------------------

void TAgendaConsulta::bindControls()
{
    // The binding shows Med_Nome in the box and yields Med_ID as its key, which medicoEscolhido
    // reads.
    medicos = ProcedimentosTela::escolha(lkpMedico, DmClinica->dsMedicos, QStringLiteral("Med_ID"),
                                         QStringLiteral("Med_Nome"));

    grid = new DatasetGrid(GrListaConsulta, DmClinica->dsAgendaConsulta, this);
    auto text = [](const GridRow &r, const char *f) { return r.text(QString::fromLatin1(f)); };
    QList<GridColumn> cols;
    cols << GridColumn::iconColumn(
        QStringLiteral("Con_Status"), QStringLiteral("NiV"),
        [this](const GridRow &r) {
            // The column itself can hold one icon, so it gets the first of the list, or -1 when
            // the row has none. The cell painter set further down draws the full list over the
            // same cell.
            const QList<int> icons = iconesStatus(r.row());
            return icons.isEmpty() ? -1 : icons.first();
        },
        24);
    cols << GridColumn::iconColumn(
        QStringLiteral("Tipo"), QStringLiteral("Tipo"),
        [text](const GridRow &r) {
            return AgendaIcones::tipoColumn(text(r, "Con_Status"), text(r, "Con_Cirurgia"), text(r, "Con_Origem"));
        },
        24);
    cols << GridColumn::iconColumn(
        QStringLiteral("con_ref"), QStringLiteral("GRP"),
        [text](const GridRow &r) { return AgendaIcones::grupoColumn(text(r, "con_ref")); }, 24);
    cols << GridColumn::iconColumn(
        QStringLiteral("PelaInternet"), QStringLiteral("WA"),
        [text](const GridRow &r) { return AgendaIcones::internetColumn(text(r, "PelaInternet")); }, 24);
    cols << GridColumn(QStringLiteral("Con_Hora"), QStringLiteral("Hora Marcada"));
    cols << GridColumn(QStringLiteral("Ordem Chegada"), QStringLiteral("OD"), 27);
    cols << GridColumn(QStringLiteral("ConHoraPresente"), QStringLiteral("Hora Chegada"), 77);
    cols << GridColumn(QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 222);
    cols << GridColumn(QStringLiteral("Idade"), QStringLiteral("Idade"), 36);
    // The receptionist dials from here: the whole number shows (see FormShow).
    const int fone = larguraFone(GrListaConsulta);
    cols << GridColumn(QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1"), fone);
    cols << GridColumn(QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2"), fone);
    cols << GridColumn(QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio/Operadora"), 140);
    cols << GridColumn::iconColumn(
        QStringLiteral("Tipo de Atendimento"), QStringLiteral("Retorno"),
        [text](const GridRow &r) { return AgendaIcones::tipoAtendimentoColumn(text(r, "Con_Tipo")); }, 24);
    cols << GridColumn::iconColumn(
        QStringLiteral("Primeira Vez"), QStringLiteral("1ª Vez"),
        [text](const GridRow &r) { return AgendaIcones::primeiraVezColumn(text(r, "Con_PriVez")); }, 24);
    cols << GridColumn(QStringLiteral("Aguarda desistência?"), QStringLiteral("Aguarda Desistência?"));
    cols << GridColumn(QStringLiteral("Con_Observ"), QStringLiteral("Observações"), 500);
    cols << GridColumn(QStringLiteral("ConHoraInicioAtendimento"), QStringLiteral("Hora Inicio Atend."));
    cols << GridColumn(QStringLiteral("ConHoraFimAtendimento"), QStringLiteral("Hora Fim Atend."));
    cols << GridColumn(QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuário"), 73);
    cols << GridColumn(QStringLiteral("Con_Codigo"), QStringLiteral("Código Consulta"), 73);
    cols << GridColumn(QStringLiteral("Con_Encaixe"), QStringLiteral("Encaixe"));
    cols << GridColumn(QStringLiteral("Cbo_Descricao"), QStringLiteral("Especialidade"), 200);
    grid->setColumns(cols);
    grid->model()->setImageList(&DmClinica->ImageList1);
    // Rows are coloured by the letter in Con_Status, from the map that also colours the counters
    // and the legend.
    grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("Con_Status"), appointmentStatusColors()));
    // The status column draws its face and, over it, the clock of a present patient.
    grid->model()->setCellPainter(
        [this](QPainter *p, const QStyleOptionViewItem &opt, const GridRow &row, const GridColumn &col) {
            if (col.field != QLatin1String("Con_Status"))
                return false;
            p->save();
            const bool selected = opt.state & QStyle::State_Selected;
            // The painter draws this cell entirely by itself, so the selection or the row's colour
            // must be filled in first; otherwise a selected row would show a gap in this column.
            p->fillRect(opt.rect, selected ? opt.palette.brush(QPalette::Highlight) : opt.backgroundBrush);
            for (int index : iconesStatus(row.row())) {
                // Every icon gets the same rectangle at the cell's top left, so a later icon lies
                // over an earlier one and the order of iconesStatus decides what is on top. The
                // height is limited by the row: a row of 20 pixels gives 24 by 20.
                const QRect r(opt.rect.topLeft(), QSize(24, qMin(24, opt.rect.height())));
                DmClinica->ImageList1.icon(index).paint(p, r, Qt::AlignLeft | Qt::AlignTop);
            }
            p->restore();
            return true;
        });
}

// Choices made in the calendar or the doctor box search under a wait message, while leaving a box
// calls btnPesquisaClick directly. One gesture may therefore ask for the same search more than
// once; step 2 of btnPesquisaClick ends the repeated ones.
void TAgendaConsulta::connectHandlers()
{
    Forms::connectHandler(TimerAtualizaConsulta, &DeferredTimer::timeout, this,
                          &TAgendaConsulta::TimerAtualizaConsultaTimer);
    Forms::connectHandler(TimerListaEspera, &DeferredTimer::timeout, this, &TAgendaConsulta::TimerListaEsperaTimer);
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Agendamento.pdf")); });
    Forms::connectHandler(btnPesquisa, &QPushButton::clicked, this, &TAgendaConsulta::btnPesquisaClick);
    Forms::connectHandler(Calendario, &QCalendarWidget::clicked, this, &TAgendaConsulta::pesquisaCarregando);
    Forms::connectHandler(Calendario, &QCalendarWidget::activated, this, &TAgendaConsulta::pesquisaCarregando);
    // Turning the calendar's page only repaints from the datasets already open. No query runs
    // until a day is chosen.
    Forms::connectHandler(Calendario, &QCalendarWidget::currentPageChanged, this, [this] { pintaCalendario(); });
    Forms::connectHandler(medicos, &LookupComboBinding::keyChosen, this, &TAgendaConsulta::pesquisaCarregando);
    ProcedimentosTela::aoSair(lkpMedico, [this] { btnPesquisaClick(); });
    ProcedimentosTela::aoSair(lkpLocal, [this] { btnPesquisaClick(); });
    Forms::connectHandler(ckbExibeExcluido, &QCheckBox::clicked, this, &TAgendaConsulta::ckbExibeExcluidoClick);
    Forms::connectHandler(GrListaConsulta, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A table view reports this position relative to its viewport, not to its frame and
        // headers, so it is the viewport that converts it to screen coordinates.
        PopupMenu1->popup(GrListaConsulta->viewport()->mapToGlobal(pos));
    });
    Forms::connectHandler(PopupMenu1, &QMenu::aboutToShow, this, &TAgendaConsulta::PopupMenu1Popup);

    Dataset *lista = DmClinica->dsAgendaConsulta;
    // Both signals are needed: moving to another row can change the date shown, and a listing that
    // is reopened or closed can change it without a row being chosen.
    Forms::connectHandler(lista, &Dataset::currentRowChanged, this, &TAgendaConsulta::mostraCabecalho);
    Forms::connectHandler(lista, &Dataset::rowsReset, this, &TAgendaConsulta::mostraCabecalho);
    Forms::connectHandler(dsConsultaEspera, &Dataset::rowsReset, this, &TAgendaConsulta::mostraListaEspera);
    Forms::connectHandler(dsTotalCreditos, &Dataset::rowsReset, this, &TAgendaConsulta::mostraCreditos);
}

// Qt sends a show event each time the form becomes visible, for example when its tab is chosen
// again, so m_shown limits the opening work to the first. The flag is set before FormShow, so an
// error there is not followed by a new attempt at the next show.
void TAgendaConsulta::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    AgendaConsulta = this;
    Forms::guarded([this] { FormShow(); });
}

// --- opening ----------------------------------------------------------------------------------

void TAgendaConsulta::FormShow()
{
    ShapeLista->setVisible(false);
    lbListaEspera->setVisible(false);
    btnAjuda->setIcon(DmClinica->ImageList1.icon(AgendaIcones::Ajuda));
    lbTitulo->setText(QStringLiteral("AGENDA MÉDICA"));
    // The listing belongs to DmClinica and may still hold rows from an earlier opening; closing it
    // keeps them from showing under the new form.
    DmClinica->dsAgendaConsulta->close();
    // A missing or unreadable layout file leaves the designed columns.
    grid->loadLayout(arquivoLayout());
    // The phone columns show a whole number whatever width the layout file keeps (the file of an
    // earlier version has them narrower), in the font the list is shown in: its window's, known
    // only now.
    const int fone = larguraFone(GrListaConsulta);
    for (const char *field : {"Pac_Fone1", "Pac_Fone2"}) {
        const int col = grid->model()->columnOf(QString::fromLatin1(field));
        // The column index is negative when the grid has no such column. The width is only ever
        // raised, so a wider column chosen by the user is kept.
        if (col >= 0 && GrListaConsulta->columnWidth(col) < fone)
            GrListaConsulta->setColumnWidth(col, fone);
    }

    // Holds the connection until FormShow ends. The steps below, the search included, create their
    // own Conexao, find the connection held and leave it open.
    Conexao conexao(Agenda::Acao::Leitura);
    CarregaListaLocal();
    Calendario->setSelectedDate(Clock::today());
    // Forgets the last search. Step 1 of btnPesquisaClick refuses doctor 0, so a real choice
    // cannot equal this value and the first search is not taken for a repeated one.
    MedIDAgenda = 0;
    // Zero means that no appointment is waiting to be copied; PopupMenu1Popup passes this on as
    // copyWaiting.
    CCodigoTransfere = 0;
    // The order counts: the doctors are loaded first, then the box takes its items from them, and
    // only then can a key be set in it below.
    meusProcedimentos::CarregaTabelaMedicoLkp();
    medicos->reloadItems();
    const AgendaMenu::UserKind kind = AgendaMenu::userKindOf(Session.TipoAcessoLiberado);
    CatalogDataset *lista = DmClinica->dsMedicos;
    // Staff start on the first doctor of the list; the other kinds of user start on the doctor of
    // their login. If the dataset concerned is closed or empty, no key is set here.
    if (kind == AgendaMenu::UserKind::Funcionario) {
        if (lista->isOpen() && !lista->isEmpty()) {
            lista->first();
            medicos->setKeyValue(lista->value(QStringLiteral("Med_ID")));
        }
    } else {
        CatalogDataset *login = DmClinica->dsMedicoLogin;
        if (login->isOpen() && !login->isEmpty())
            medicos->setKeyValue(login->value(QStringLiteral("Med_ID")));
    }
    // The kind's menu first, so that a search that fails leaves no item of another kind shown;
    // the search then applies the group's items (step 8).
    aplicaVisibilidade(AgendaMenu::visibility(kind, Session.LiberadAcessoT.trimmed() == QLatin1String("S")));
    // The search has its own guard, so that an error in it is reported and the credits below are
    // still read.
    Forms::guarded([this] { btnPesquisaClick(); });
    abreCreditos();
}

void TAgendaConsulta::CarregaListaLocal()
{
    // Fills the place box with the clinic first, under number 0, followed by its branches. The
    // list therefore has at least one entry, even for a clinic without branches.
    dsLocalAtendimento.clear();
    CatalogDataset *empresa = DmClinica->dsEmpresa;
    dsLocalAtendimento << LocalAtendimento{0, Session.cliId(),
                                           empresa->value(QStringLiteral("Cli_Fantasia")).toString()};
    AgendaConsultas::abreFiliais(*dsQuery, Session.cliId());
    // The numbers are positions made up here, not database keys: a clinic with two branches gives
    // 0, 1 and 2. The branch's own Fil_ID is kept beside the number.
    qint64 pk = 1;
    for (dsQuery->first(); !dsQuery->eof(); dsQuery->next())
        dsLocalAtendimento << LocalAtendimento{pk++, dsQuery->value(QStringLiteral("Fil_ID")).toLongLong(),
                                               dsQuery->value(QStringLiteral("Cli_Fantasia")).toString()};
    dsQuery->close();
    lkpLocal->clear();
    // The box keeps the made-up number as its item data, not the id of the clinic or branch.
    for (const LocalAtendimento &l : std::as_const(dsLocalAtendimento))
        lkpLocal->addItem(l.Nome, l.ID_PK);
    lkpLocal->setCurrentIndex(dsLocalAtendimento.isEmpty() ? -1 : 0);
}

// --- the search -------------------------------------------------------------------------------

qint64 TAgendaConsulta::medicoEscolhido() const
{
    // Zero stands for "no doctor" throughout the form. It is returned when nothing is selected and
    // also while the binding does not exist yet.
    if (!medicos || lkpMedico->currentIndex() < 0)
        return 0;
    return medicos->keyValue().toLongLong();
}

QString TAgendaConsulta::nomeMedicoEscolhido() const
{
    return lkpMedico->currentIndex() < 0 ? QString() : lkpMedico->currentText();
}

// Tells whether the choice is a group of care, marked by "G" in Med_Status. Any doubt, such as no
// choice or an empty list, gives false.
bool TAgendaConsulta::medicoEhGrupo() const
{
    CatalogDataset *lista = DmClinica->dsMedicos;
    if (medicoEscolhido() == 0 || !lista->isOpen() || lista->isEmpty())
        return false;
    // Med_Status is read from the current row of the shared doctors' dataset. If that row is
    // another doctor, his status must not be taken for the chosen one's, so the answer is false.
    if (lista->value(QStringLiteral("Med_ID")).toLongLong() != medicoEscolhido())
        return false;
    return lista->value(QStringLiteral("Med_Status")).toString().trimmed() == QLatin1String("G");
}

QDate TAgendaConsulta::dataCalendario() const
{
    return Calendario->selectedDate();
}

CatalogDataset *TAgendaConsulta::linhaAtual() const
{
    // Returns the shared listing itself and not a copy of the row: moving or closing it through
    // this pointer changes what the form shows.
    return DmClinica->dsAgendaConsulta;
}

void TAgendaConsulta::pesquisaCarregando()
{
    ShowWaitMessage(QStringLiteral("Carregando ..."), [this] { btnPesquisaClick(); });
}

// Runs the whole search in numbered steps. The order is a rule: the checks come first, then the
// remembered doctor and day, then the datasets, and the calendar is painted only after the ones it
// reads are open.
void TAgendaConsulta::btnPesquisaClick()
{
    // 1
    if (lkpMedico->currentIndex() < 0 || medicoEscolhido() == 0) {
        // With no doctor there is nothing to refresh, so the minute timer stops until a search
        // succeeds.
        TimerAtualizaConsulta->stop();
        RegistryKit::info(QStringLiteral("Selecione o médico."));
        return;
    }
    // 2
    const QDate dia = dataCalendario();
    // The same doctor and day are already shown, so nothing is read again. Code that needs fresh
    // rows for the same choice must call RecarregaLista instead.
    if (medicoEscolhido() == MedIDAgenda && dia == DataAgenda)
        return;
    // 3
    const QString fmt = QStringLiteral("dd/MM/yyyy");
    // The date must survive being written as dd/MM/yyyy and read back. An invalid date becomes an
    // empty text, which does not read back.
    if (!QDate::fromString(dia.toString(fmt), fmt).isValid()) {
        DmClinica->dsAgendaConsulta->close();
        // The calendar starts at 1 January 2005, so this day cannot be selected there. The next
        // search therefore cannot be mistaken for a repeated one in step 2.
        DataAgenda = QDate(2000, 1, 1);
        return;
    }
    // 4
    MedIDAgenda = medicoEscolhido();
    DataAgenda = dia;
    // One connection serves all the steps that follow; the methods called from here find it held
    // and do not close it between one query and the next.
    Conexao conexao(Agenda::Acao::Leitura);
    // 5
    abreLista();
    // 6
    CatalogDataset *livres = DmClinica->dsAgendaDiaLivre;
    livres->close();
    param(livres, "pCliID", Session.cliId());
    param(livres, "pMedID", MedIDAgenda);
    param(livres, "pConData", dia);
    livres->open();
    // 7
    FiltraBloqueio();
    // The blocks, the holidays, the free slots and the occupied days must all be open before
    // pintaCalendario, which runs no query and would paint a closed dataset as having no days.
    DestacaAgendaNoCalendario();
    TotaisAgendamentos();
    pintaCalendario();
    // 8
    AplicaMenuGrupo();
    // 9
    dsConsultaEspera->close();
    dsConsultaEspera->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsConsultaEspera->setParam(QStringLiteral("pMedID"), MedIDAgenda);
    // Here the day goes as text, so 5 March 2024 is sent as 2024-03-05, unlike the listing, which
    // receives a date value. Opening this dataset makes mostraListaEspera show or hide the notice.
    dsConsultaEspera->setParam(QStringLiteral("pDataID"), dia.toString(QStringLiteral("yyyy-MM-dd")));
    dsConsultaEspera->open();
    // 10
    Calendario->setFocus();
    TimerAtualizaConsulta->start();
}

// The listing of the chosen doctor and the calendar's day, with the check box's filter.
void TAgendaConsulta::abreLista()
{
    CatalogDataset *lista = DmClinica->dsAgendaConsulta;
    const bool todas = ckbExibeExcluido->isChecked();
    // Painting is suspended while the rows are replaced. The local object turns it on again when
    // the method is left, also by an exception; otherwise a failed query would leave the grid
    // frozen.
    GrListaConsulta->setUpdatesEnabled(false);
    struct Resume
    {
        QTableView *view;
        ~Resume() { view->setUpdatesEnabled(true); }
    } resume{GrListaConsulta};
    lista->close();
    lista->setParam(QStringLiteral("pCliID"), Session.cliId());
    lista->setParam(QStringLiteral("pMedID"), medicoEscolhido());
    lista->setParam(QStringLiteral("pConData"), dataCalendario());
    // The two parameters carry status letters. With the box unticked they are C and T, cancelled
    // and transferred. With it ticked both are Y, which is none of the nine letters in the legend.
    lista->setParam(QStringLiteral("pConStatus"), todas ? QStringLiteral("Y") : QStringLiteral("C"));
    lista->setParam(QStringLiteral("pConStatus2"), todas ? QStringLiteral("Y") : QStringLiteral("T"));
    lista->open();
}

// Reads the listing again for the same doctor and day, which btnPesquisaClick would refuse. A
// closed listing is opened if a doctor is chosen; without one nothing happens. Counters and
// calendar marks are not touched, so a caller that changed a status has to refresh those
// separately.
void TAgendaConsulta::RecarregaLista()
{
    CatalogDataset *lista = DmClinica->dsAgendaConsulta;
    Conexao conexao(Agenda::Acao::Leitura);
    if (lista->isOpen())
        lista->refresh();
    else if (medicoEscolhido() != 0)
        abreLista();
}

// Applied on top of the user kind's visibility set in FormShow: aplicaVisibilidade changes only
// the items it is given, so the two sets add up and the later one wins where they overlap.
void TAgendaConsulta::AplicaMenuGrupo()
{
    aplicaVisibilidade(AgendaMenu::groupOfCare(medicoEhGrupo()));
}

// The doctor and the day have not changed, so btnPesquisaClick would return at step 2. The listing
// is therefore reopened here directly, with the new filter.
void TAgendaConsulta::ckbExibeExcluidoClick()
{
    if (lkpMedico->currentIndex() < 0 || medicoEscolhido() == 0) {
        TimerAtualizaConsulta->stop();
        RegistryKit::info(QStringLiteral("Selecione o médico."));
        return;
    }
    Conexao conexao(Agenda::Acao::Leitura);
    abreLista();
    DestacaAgendaNoCalendario();
    pintaCalendario();
    TimerAtualizaConsulta->start();
}

// Opens the two datasets behind the blocked days and the holidays; it paints nothing. The holidays
// are asked for by the year of the selected day, the blocks by doctor and date. diaBloqueado and
// pintaCalendario read what was opened here.
void TAgendaConsulta::FiltraBloqueio()
{
    dsAgendaBloqueioMeses->close();
    dsAgendaBloqueioMeses->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsAgendaBloqueioMeses->setParam(QStringLiteral("pMedID"), medicoEscolhido());
    dsAgendaBloqueioMeses->setParam(QStringLiteral("pData"), dataCalendario());
    dsAgendaBloqueioMeses->open();
    dsFeriados->close();
    dsFeriados->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsFeriados->setParam(QStringLiteral("pCliID2"), 0);
    dsFeriados->setParam(QStringLiteral("pAno"), dataCalendario().year());
    dsFeriados->open();
}

// Opens the days that have slots for the chosen doctor. The marks themselves are drawn by
// pintaCalendario, which has to be called afterwards.
void TAgendaConsulta::DestacaAgendaNoCalendario()
{
    Calendario->setUpdatesEnabled(false);
    // Turns the calendar's painting on again on every way out, including a query that throws.
    struct Resume
    {
        QCalendarWidget *c;
        ~Resume() { c->setUpdatesEnabled(true); }
    } resume{Calendario};
    dsAgendaOcupadaano->close();
    dsAgendaOcupadaano->setParam(QStringLiteral("pCli_ID"), Session.cliId());
    dsAgendaOcupadaano->setParam(QStringLiteral("pMed_ID"), medicoEscolhido());
    dsAgendaOcupadaano->setParam(QStringLiteral("pData"), dataCalendario());
    dsAgendaOcupadaano->open();
}

// Answers from the blocks already loaded, without a query. Before the first search the dataset is
// closed and each day counts as not blocked.
bool TAgendaConsulta::diaBloqueado(const QDate &day) const
{
    return datasDe(dsAgendaBloqueioMeses, "blo_Data").contains(day);
}

// The calendar's day marks, later marks winning: Sundays in red; holidays; days with slots
// (green while some are free, orange when all are taken); blocked days.
void TAgendaConsulta::pintaCalendario()
{
    // A null date clears the formats of all dates. Without this, days marked for the previous
    // doctor would keep their colour.
    Calendario->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat domingo;
    domingo.setForeground(Agenda::kCorDomingo);
    Calendario->setWeekdayTextFormat(Qt::Sunday, domingo);
    Agenda::DayMarkSets sets;
    sets.feriados = datasDe(dsFeriados, "FerData");
    sets.ocupados = datasDe(dsAgendaOcupadaano, "con_data");
    sets.livres = datasDe(DmClinica->dsAgendaDiaLivre, "Con_Data");
    sets.bloqueados = datasDe(dsAgendaBloqueioMeses, "blo_Data");
    // The days to visit are the holidays, the days with slots and the blocked ones. The free days
    // are not added: they go to dayStyle within sets, to tell a day with free slots from a full
    // one.
    QSet<QDate> marcados = sets.feriados;
    marcados.unite(sets.ocupados).unite(sets.bloqueados);
    for (const QDate &d : std::as_const(marcados)) {
        const Agenda::DayStyle style = Agenda::dayStyle(d, sets);
        // An invalid background means that the day gets no mark, so it keeps the calendar's normal
        // look.
        if (!style.background.isValid())
            continue;
        QTextCharFormat f;
        f.setBackground(style.background);
        if (style.sunday)
            f.setForeground(Agenda::kCorDomingo);
        Calendario->setDateTextFormat(d, f);
    }
}

// --- counters ---------------------------------------------------------------------------------

void TAgendaConsulta::TotaisAgendamentos()
{
    // Without a doctor the counters keep their last values; they are not set back to zero.
    if (medicoEscolhido() == 0)
        return;
    CatalogDataset *soma = DmClinica->dsSomaAgenda;
    // Inside a search this finds the connection held. It is here so that the method can also be
    // called alone, for example after a status change.
    Conexao conexao(Agenda::Acao::Leitura);
    soma->close();
    param(soma, "pCliID", Session.cliId());
    param(soma, "pMedID", medicoEscolhido());
    param(soma, "pConData", dataCalendario());
    soma->open();
    using S = Agenda::AppointmentStatus;
    const Agenda::AgendaCounters c = Agenda::AgendaCounters::fromRows(*soma);
    lbAgendados->setText(c.text(S::Agendado));
    lbCancelados->setText(c.text(S::Cancelado));
    lbFaltas->setText(c.text(S::Falta));
    lbLivres->setText(c.text(S::Livre));
    lbConfirmados->setText(c.text(S::Confirmado));
    lbPresentes->setText(c.text(S::Presente));
    lbRealizados->setText(c.text(S::Realizado));
    lbEsperas->setText(c.text(S::EmEspera));
    lbTransferidos->setText(c.text(S::Transferido));
    lbTotalAgendado->setText(c.totalText());
}

// --- timers -----------------------------------------------------------------------------------

// The automatic refresh: only today's listing is re-read; the credits every time. A failure
// shows one error box, and the timer starts again only once the box is closed.
void TAgendaConsulta::TimerAtualizaConsultaTimer()
{
    // Stopped first, so that no further tick can arrive while the refresh runs or its error box is
    // open.
    TimerAtualizaConsulta->stop();
    {
        // The inner block ends before the timer starts again, so the connection is not held
        // between two ticks unless an outer step holds it.
        Conexao conexao(Agenda::Acao::Leitura);
        Forms::guarded([this] {
            CatalogDataset *lista = DmClinica->dsAgendaConsulta;
            // These returns leave only the guarded function, not the method: the credits are still
            // read and the timer still restarts when the listing is closed, empty or of another
            // day.
            if (!lista->isOpen() || lista->isEmpty() || lista->recNo() < 0)
                return;
            if (lista->value(QStringLiteral("COn_Data")).toDate() != Clock::today())
                return;
            lista->refresh();
            // Placed after the refresh, so a refresh that fails leaves the time of the last good
            // one on the screen.
            lbTempo->setText(QStringLiteral("Atualizado: ") + Clock::now().time().toString(QStringLiteral("HH:mm:ss")));
        });
        abreCreditos();
    }
    TimerAtualizaConsulta->start();
}

// Swaps the notice between white on red and black on white. The palette itself holds the state:
// text that is not white turns white, and white turns black, so no separate flag has to be kept in
// step.
void TAgendaConsulta::TimerListaEsperaTimer()
{
    QPalette text = lbListaEspera->palette();
    QPalette bar = ShapeLista->palette();
    if (text.color(QPalette::WindowText) != QColor(Qt::white)) {
        text.setColor(QPalette::WindowText, Qt::white);
        bar.setColor(QPalette::Window, QColor(0xFF, 0, 0));
    } else {
        text.setColor(QPalette::WindowText, Qt::black);
        bar.setColor(QPalette::Window, Qt::white);
    }
    lbListaEspera->setPalette(text);
    ShapeLista->setPalette(bar);
}

// --- labels that follow their datasets --------------------------------------------------------

void TAgendaConsulta::mostraCabecalho()
{
    CatalogDataset *lista = DmClinica->dsAgendaConsulta;
    // The rows can be reset before a current row is chosen, so a filled listing may still have no
    // row to read. The labels are then cleared, and the currentRowChanged signal fills them.
    if (lista->isOpen() && !lista->isEmpty() && lista->recNo() >= 0) {
        lbDataAgenda->setText(lista->field(QStringLiteral("COn_Data")).displayText());
        lbMedico->setText(nomeMedicoEscolhido());
    } else {
        lbDataAgenda->clear();
        lbMedico->clear();
    }
}

// Runs on each reset of the waiting-list dataset. The notice and its blinking go together, so the
// timer does not run for a hidden label; closing the dataset hides both.
void TAgendaConsulta::mostraListaEspera()
{
    const bool on = dsConsultaEspera->isOpen() && !dsConsultaEspera->isEmpty();
    lbListaEspera->setVisible(on);
    ShapeLista->setVisible(on);
    if (on)
        TimerListaEspera->start();
    else
        TimerListaEspera->stop();
}

// The clinic's WhatsApp credits; a failure leaves the label as it was.
void TAgendaConsulta::abreCreditos()
{
    // Only database errors are swallowed, so that a failed count of messages does not disturb the
    // agenda; other exceptions still reach the caller.
    try {
        dsTotalCreditos->close();
        dsTotalCreditos->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsTotalCreditos->open();
    } catch (const EDatabaseError &) {
    }
}

void TAgendaConsulta::mostraCreditos()
{
    if (!dsTotalCreditos->isOpen())
        return; // "N/D" until the credits were read once; a failure leaves the label as it was
    // (read by position: the rows are reset before a current row is chosen)
    const int col = dsTotalCreditos->fieldIndex(QStringLiteral("Resultado"));
    const QString resultado =
        dsTotalCreditos->isEmpty() || col < 0 ? QString() : dsTotalCreditos->valueAt(0, col).toString();
    // The result is either this fixed text or the number of messages as text. A result of "120"
    // shows "Você possui 120 mensagens disponíveis para WhatsAPP".
    if (resultado == QStringLiteral("Não ativado"))
        lbQtdeWhats->setText(QStringLiteral("Envio de mensagens pelo WhatsAPP está desativado"));
    else
        lbQtdeWhats->setText(QStringLiteral("Você possui ") + resultado
                             + QStringLiteral(" mensagens disponíveis para WhatsAPP"));
}

// --- status icons -----------------------------------------------------------------------------

bool TAgendaConsulta::exibeCarinhas() const
{
    // The setting is read from the current row of the doctors' dataset. When the list is closed or
    // empty, or lacks the field, showFaces gets an empty flag and decides from that and the kind
    // of user.
    CatalogDataset *lista = DmClinica->dsMedicos;
    QString flag;
    if (lista->isOpen() && !lista->isEmpty() && lista->hasField(QStringLiteral("Med_ExibeCarinhas")))
        flag = lista->value(QStringLiteral("Med_ExibeCarinhas")).toString();
    return AgendaIcones::showFaces(flag, Session.TipoAcessoLiberado);
}

// Works for the row given, which need not be the current one, because the grid asks for the icons
// of each row it draws. The present time is passed along, so a row's icons can change with time
// although its data did not.
QList<int> TAgendaConsulta::iconesStatus(int row) const
{
    const GridRow r(DmClinica->dsAgendaConsulta, row);
    AgendaIcones::StatusRow s;
    s.status = r.text(QStringLiteral("Con_Status"));
    s.cirurgia = r.text(QStringLiteral("Con_Cirurgia"));
    const QVariant data = r.value(QStringLiteral("COn_Data"));
    s.data = data.typeId() == QMetaType::QDateTime ? data.toDateTime().date() : data.toDate();
    s.hora = r.text(QStringLiteral("Con_Hora"));
    return AgendaIcones::statusColumn(s, exibeCarinhas(), Clock::now());
}

// --- the menu ---------------------------------------------------------------------------------

QAction *TAgendaConsulta::acao(Item item) const
{
    // Gives null for an item that the menu does not contain, so callers have to test the result.
    return m_acoes.value(item);
}

// Items absent from the map keep their visibility, and items the menu lacks are skipped. This is
// why a small map can be laid over a full one.
void TAgendaConsulta::aplicaVisibilidade(const QHash<Item, bool> &visible)
{
    for (auto it = visible.cbegin(); it != visible.cend(); ++it)
        if (QAction *a = m_acoes.value(it.key()))
            a->setVisible(it.value());
}

// Runs just before each opening of the menu, so the items follow the row, the day's block and the
// pending copy of that moment. It sets what is enabled; what is visible was decided by
// aplicaVisibilidade.
void TAgendaConsulta::PopupMenu1Popup()
{
    using K = AgendaMenu::ListingState::Kind;
    CatalogDataset *lista = DmClinica->dsAgendaConsulta;
    AgendaMenu::ListingState state;
    if (!lista->isOpen()) {
        state.kind = K::NotOpen;
    } else if (lista->isEmpty() || lista->recNo() < 0) {
        state.kind = K::Empty;
    } else {
        auto v = [lista](const char *f) {
            // A field that the listing does not have gives an empty text, so rowState must cope
            // with empty values.
            return lista->hasField(QString::fromLatin1(f)) ? lista->value(QString::fromLatin1(f)).toString()
                                                           : QString();
        };
        state = AgendaMenu::rowState(v("Con_Status"), v("Con_repasse"), v("Con_RepasseParticular"), v("Con_Tipo"));
    }
    state.dayBlocked = diaBloqueado(dataCalendario());
    state.copyWaiting = CCodigoTransfere != 0;
    const QHash<Item, bool> enabled = AgendaMenu::enabling(state);
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it)
        if (QAction *a = m_acoes.value(it.key()))
            a->setEnabled(it.value());
}

void TAgendaConsulta::executaAcao(Item item)
{
    const auto &table = acoes();
    const auto it = table.constFind(item);
    // A missing entry and an empty action are treated alike: the user gets a message and nothing
    // runs.
    if (it == table.cend() || !*it) {
        Dialogs::messageBox(kNaoDisponivel, RegistryKit::Caption, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    const AcaoMenu acao = *it; // the table may change while the action runs
    acao(*this);
}

// --- the arrival order ------------------------------------------------------------------------

void TAgendaConsulta::GeraSequenciaChegada(const QString &comando, qint64 medId, qint64 conCodigo)
{
    // Renumbers the arrival order on the server. Only database errors are held back here; anything
    // else passes to the caller.
    try {
        Agenda::ChegadaOrdem::gera(*DmClinica->UniConnectionCliente, Session.cliId(), comando, medId, conCodigo);
    } catch (const EDatabaseError &) {
        // The status change that called it stands; the order stays as the server has it.
    }
}

// --- closing ----------------------------------------------------------------------------------

QString TAgendaConsulta::arquivoLayout()
{
    // Each login name has its own file: the name, made fit for a file name, followed directly by
    // the fixed ending. FormShow and FormClose both ask here, so the file saved is the one loaded
    // next time.
    return Folders::appDataDir() + QStringLiteral("/Vestrel/") + Common::safeFileName(Session.LoginPor)
           + QStringLiteral("AGTCF2024.INI");
}

void TAgendaConsulta::FormClose()
{
    // The form may be closed explicitly and then destroyed, and both paths come here; the flag
    // lets the work be done once.
    if (m_closed)
        return;
    m_closed = true;
    TimerAtualizaConsulta->stop();
    TimerListaEspera->stop();
    // A form that was not shown did not load the user's layout. Saving it would replace the stored
    // columns with the designed ones.
    if (m_shown) {
        // Errors while saving are ignored: the next opening shows the designed columns.
        // written through the folder checked (a link there is not followed)
        const QFileInfo path(arquivoLayout());
        // An empty path means that the folder or file was not accepted, and the layout is then not
        // written.
        if (const QString pelaPasta = PrivateFiles::settingsPath(path.absolutePath(), path.fileName(), true);
            !pelaPasta.isEmpty())
            grid->saveLayout(pelaPasta);
    }
    // Another agenda form may have been shown meanwhile and have put itself here. Only the form's
    // own entry is cleared, so that one stays reachable.
    if (AgendaConsulta == this)
        AgendaConsulta = nullptr;
}
