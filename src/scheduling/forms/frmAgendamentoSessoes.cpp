/*
 * Books a series of sessions for one patient with one doctor, a slot at a time. On the first show
 * the dialog copies the patient, operator and specialty codes from the agenda's current
 * appointment and loads the calendar's selected day. Clicking a date reloads that day's slots and
 * marks in bold the month's days returned by a second query. The context menu then either books
 * the selected free slot with the copied values or adds a fit-in slot at a time the user types.
 * The datasets belong to DmClinica and are shared, so the dialog keeps its own copy of the values
 * that must not change between bookings.
 */
#include "frmAgendamentoSessoes.h"

#include "AbreAgendaRegras.h"
#include "AgendaAcoesRegras.h"
#include "AgendaIcones.h"
#include "AgendamentoGravacao.h"
#include "Clock.h"
#include "ColorCodes.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmAgendaConsultaAcoes.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

using AgendaAcoesUi::ConexaoDaAcao;

namespace {

// The legend and the row colours both use these two constants, so they cannot disagree. They are
// Windows colour values and must pass through ColorCodes::fromWindows before Qt can use them.
constexpr qint64 kCorLivreSessoes = 15793151;
constexpr qint64 kCorAgendado = 16643299;

// Returns the same pointer with its own type, so a widget or action can be created, named and
// stored in one expression.
template <typename W>
W *namedSessoes(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

const QString kMsgHorarioOcupado =
    QStringLiteral("Ocorreu um erro ao agendar, o horário foi ocupado por outro agendamento.");

} // namespace

// The doctor is fixed for the life of the dialog: the day query, the month query and new fit-in
// slots all use MedIDSessao. The layout has to come before the handlers, which connect to the
// widgets it creates.
TAgendamentoSessoes::TAgendamentoSessoes(qint64 medIdSessao, QWidget *parent)
    : QDialog(parent), MedIDSessao(medIdSessao)
{
    setObjectName(QStringLiteral("TAgendamentoSessoes"));
    setWindowTitle(QStringLiteral("Agendamento de Sessões"));
    buildLayout();
    connectHandlers();
}

TAgendamentoSessoes::~TAgendamentoSessoes() = default;

void TAgendamentoSessoes::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    lbTitulo = Forms::addTitle(root, this, QStringLiteral("AGENDAMENTO DE SESSÕES"));
    auto *dados = new QFormLayout;
    editProntuario = namedSessoes(new QLineEdit(this), "editProntuario");
    editPaciente = namedSessoes(new QLineEdit(this), "editPaciente");
    editMedNome = namedSessoes(new QLineEdit(this), "editMedNome");
    for (QLineEdit *e : {editProntuario, editPaciente, editMedNome})
        e->setReadOnly(true);
    dados->addRow(QStringLiteral("Código do Prontuário"), editProntuario);
    dados->addRow(QStringLiteral("Paciente:"), editPaciente);
    dados->addRow(QStringLiteral("Médico:"), editMedNome);
    root->addLayout(dados);

    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("01 - Selecione a data."), this));
    Calendario = namedSessoes(new QCalendarWidget(this), "Calendario");
    Calendario->setToolTip(QStringLiteral("Datas em negrito possuem agendamento"));
    esquerda->addWidget(Calendario);
    esquerda->addWidget(new QLabel(QStringLiteral("03 - Repita os passos para agendar mais sessões"), this));
    esquerda->addWidget(
        new QLabel(QStringLiteral("04 - Para incluir um novo horário clique com o botão direito do mouse."), this));
    corpo->addLayout(esquerda);

    auto *meio = new QVBoxLayout;
    meio->addWidget(new QLabel(QStringLiteral("02 - Clique no horário disponível na lista ao lado:"
                                              "com o botão direito do mouse para opções"),
                               this));
    GrAgenda = namedSessoes(new QTableView(this), "GrAgenda");
    GrAgenda->setContextMenuPolicy(Qt::CustomContextMenu);
    meio->addWidget(GrAgenda, 1);
    auto *legenda = new QHBoxLayout;
    for (const auto &[cor, texto] : {std::pair{kCorLivreSessoes, QStringLiteral("Horário Livre")},
                                     std::pair{kCorAgendado, QStringLiteral("Agendado")}}) {
        auto *l = new QLabel(texto, this);
        // A label does not paint its background by default, so without this the Window colour set
        // below would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ColorCodes::fromWindows(cor));
        l->setPalette(p);
        legenda->addWidget(l);
    }
    meio->addLayout(legenda);
    corpo->addLayout(meio, 1);

    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Agendamentos deste paciente"), this));
    GrSessoes = namedSessoes(new QTableView(this), "GrSessoes");
    direita->addWidget(GrSessoes, 1);
    corpo->addLayout(direita);
    root->addLayout(corpo, 1);

    PopupMenu1 = namedSessoes(new QMenu(this), "PopupMenu1");
    Agendar1 = namedSessoes(PopupMenu1->addAction(QStringLiteral("Agendar")), "Agendar1");
    IncluirEncaixe1 =
        namedSessoes(PopupMenu1->addAction(QStringLiteral("Incluir Horário de Encaixe")), "IncluirHorariodeEncaixe1");

    grid = new DatasetGrid(GrAgenda, DmClinica->dsAgendaSessao, this);
    QList<GridColumn> cols;
    cols << GridColumn::iconColumn(QStringLiteral("Tipo"), QStringLiteral("Tipo"), [](const GridRow &r) {
        return AgendaIcones::tipoColumn(r.text(QStringLiteral("Con_Status")), r.text(QStringLiteral("Con_Cirurgia")),
                                        r.text(QStringLiteral("Con_Origem")));
    });
    cols << GridColumn(QStringLiteral("Con_Hora"), QStringLiteral("Hora Marcada"))
         << GridColumn(QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 220)
         << GridColumn(QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuário"))
         << GridColumn(QStringLiteral("Con_Codigo"), QStringLiteral("Código Consulta"))
         << GridColumn(QStringLiteral("Con_Encaixe"), QStringLiteral("Encaixe"))
         << GridColumn(QStringLiteral("FunNomeIncluiu"), QStringLiteral("Agendado por:"))
         << GridColumn(QStringLiteral("FunNomeAlterou"), QStringLiteral("Alterado por último:"));
    grid->setColumns(cols);
    grid->model()->setImageList(&DmClinica->ImageList1);
    // Status "H" marks a free slot, the same letter that enables Agendar. Any other status gets
    // the booked colour.
    grid->model()->setRowColors([](const GridRow &r) {
        const bool livre = r.text(QStringLiteral("Con_Status")) == QLatin1String("H");
        return RowColors{ColorCodes::fromWindows(livre ? kCorLivreSessoes : kCorAgendado), Qt::black};
    });
    gridSessoes = new DatasetGrid(GrSessoes, DmClinica->dsSessoesAgenda, this);
    gridSessoes->setColumns({{QStringLiteral("Con_Data"), QStringLiteral("Data")}});
}

void TAgendamentoSessoes::connectHandlers()
{
    // The signal comes from a user's click on a date. Selecting a date from code does not emit it,
    // so such code would have to call SelecionaDia() itself.
    Forms::connectHandler(Calendario, &QCalendarWidget::clicked, this, [this] { SelecionaDia(); });
    // The item states are set before the menu opens, since they depend on the row selected at that
    // moment. The position is relative to the viewport, hence the mapping through it.
    Forms::connectHandler(GrAgenda, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PopupMenu1Popup();
        PopupMenu1->popup(GrAgenda->viewport()->mapToGlobal(pos));
    });
    Forms::connectHandler(Agendar1, &QAction::triggered, this, [this] { Agendar(); });
    Forms::connectHandler(IncluirEncaixe1, &QAction::triggered, this, [this] { IncluirEncaixe(); });
}

// Qt can send several show events in a window's life, for example after it was minimised. The flag
// limits the loading to the first one, so a later show neither replaces the copied patient nor
// reloads the day.
void TAgendamentoSessoes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    frmAgendamentoSessoes::AgendamentoSessoes = this;
    // The model appointment as the agenda left it: every session copies these.
    CatalogDataset *modelo = DmClinica->dsAgendaConsulta;
    // Without an open, non-empty agenda dataset m_modelo stays empty, and Agendar() then stops at
    // its patient check. Copying the values here also means that later movement in
    // dsAgendaConsulta cannot change who gets booked.
    if (modelo->isOpen() && !modelo->isEmpty()) {
        for (const char *f : {"Pac_Codigo", "Op_ID", "Cbo_Codigo"})
            m_modelo.insert(QLatin1String(f), modelo->value(QLatin1String(f)));
        editProntuario->setText(modelo->value(QStringLiteral("Pac_Codigo")).toString());
        editPaciente->setText(modelo->value(QStringLiteral("Pac_Nome")).toString());
    }
    // This call does not pass through connectHandler, so it is wrapped here directly; Qt does not
    // support exceptions leaving an event handler.
    Forms::guarded([this] { SelecionaDia(); });
}

// Reloads the slots of the calendar's selected date for the session's clinic and this doctor. The
// dataset is closed first so that the new parameters apply when it opens again.
void TAgendamentoSessoes::SelecionaDia()
{
    // Held until the method returns, so it also spans the query in marcaMes(), which takes no
    // connection object of its own.
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    CatalogDataset *dia = DmClinica->dsAgendaSessao;
    dia->close();
    dia->setParam(QStringLiteral("pCliID"), Session.cliId());
    dia->setParam(QStringLiteral("pMedID"), MedIDSessao);
    dia->setParam(QStringLiteral("pConData"), Calendario->selectedDate());
    dia->setParam(QStringLiteral("pConStatus"), QStringLiteral("C"));
    dia->setParam(QStringLiteral("pConStatus2"), QStringLiteral("T"));
    dia->open();
    marcaMes();
}

// Queries the days of the selected date's month and shows them in bold. For 15 March 2024 the
// query gets year "2024" and month "03"; if it returns days 5 and 12, those two dates of March
// 2024 turn bold. The result is kept as text in m_negrito, which the next call needs to undo the
// marking.
void TAgendamentoSessoes::marcaMes()
{
    const QDate d = Calendario->selectedDate();
    CatalogDataset *dias = DmClinica->dsListaDiasAgendaConsulta;
    dias->close();
    dias->setParam(QStringLiteral("pCli_ID"), Session.cliId());
    dias->setParam(QStringLiteral("pMed_ID"), MedIDSessao);
    dias->setParam(QStringLiteral("pAno"), d.toString(QStringLiteral("yyyy")));
    // The two-letter pattern keeps the leading zero, so March is sent as "03" and not "3".
    dias->setParam(QStringLiteral("pMes"), d.toString(QStringLiteral("MM")));
    dias->open();
    QList<int> lista;
    for (dias->first(); !dias->eof(); dias->next())
        lista << dias->value(QStringLiteral("Dia")).toInt();
    dias->close();
    // Date formats stay on the calendar until they are replaced. The old days must be reset while
    // m_negrito still holds them; otherwise days of the previous month, or days no longer returned
    // by the query, would remain bold.
    for (const QDate &antigo : AbreAgenda::diasDoTexto(m_negrito))
        Calendario->setDateTextFormat(antigo, QTextCharFormat());
    m_negrito = AbreAgenda::textoDiasNegrito(d.year(), d.month(), lista);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    for (const QDate &dia : AbreAgenda::diasDoTexto(m_negrito))
        Calendario->setDateTextFormat(dia, negrito);
}

// Booking needs a current row with status "H". A fit-in creates its own slot, so it stays
// available even on a day with no rows.
void TAgendamentoSessoes::PopupMenu1Popup()
{
    const CatalogDataset *dia = DmClinica->dsAgendaSessao;
    Agendar1->setEnabled(dia->isOpen() && !dia->isEmpty()
                         && dia->value(QStringLiteral("Con_Status")).toString().trimmed() == QLatin1String("H"));
    IncluirEncaixe1->setEnabled(true);
}

// Brings the patient's appointment list up to date after a booking. A closed dataset is left
// closed, not opened here.
void TAgendamentoSessoes::releSessoes()
{
    CatalogDataset *sessoes = DmClinica->dsSessoesAgenda;
    if (sessoes->isOpen())
        sessoes->refresh();
}

// Books the selected free slot for the model appointment's patient. The slot is written only
// while it is still free: a slot another desk booked after the day was listed is refused, never
// overwritten.
void TAgendamentoSessoes::Agendar()
{
    CatalogDataset *dia = DmClinica->dsAgendaSessao;
    // Repeats the menu's condition, so calling this without a free row selected does nothing.
    if (!dia->isOpen() || dia->isEmpty()
        || dia->value(QStringLiteral("Con_Status")).toString().trimmed() != QLatin1String("H"))
        return;
    // Taken before the write and the refresh, because it is needed afterwards to find the same row
    // again.
    const qint64 conCodigo = dia->value(QStringLiteral("Con_Codigo")).toLongLong();
    // A missing patient code converts to 0 just like an empty one, so both end here before
    // anything is written.
    if (m_modelo.value(QStringLiteral("Pac_Codigo")).toLongLong() == 0)
        return;
    // Created only after the checks have passed, and alive until the end so that it spans the
    // write and the reloads.
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    Agenda::AgendamentoGravacao w = Agenda::AgendamentoGravacao::forSession();
    // Patient, operator and specialty come from the copied model; type, first-visit mark and
    // origin are the same for each session. Three bookings in a row thus differ only in the slot,
    // whose code is the first argument.
    const Agenda::WriteResult r =
        w.bookFreeSlot(conCodigo, {{QStringLiteral("Cbo_Codigo"), m_modelo.value(QStringLiteral("Cbo_Codigo"))},
                                   {QStringLiteral("Pac_Codigo"), m_modelo.value(QStringLiteral("Pac_Codigo"))},
                                   {QStringLiteral("Con_Tipo"), QStringLiteral("N")},
                                   {QStringLiteral("Op_ID"), m_modelo.value(QStringLiteral("Op_ID"))},
                                   {QStringLiteral("Con_PriVez"), QStringLiteral("N")},
                                   {QStringLiteral("Con_Origem"), QStringLiteral("C")},
                                   {QStringLiteral("FunNomeIncluiu"), Session.LoginPor}});
    // A refused booking does not return early. The refresh below then replaces the outdated row,
    // so the user sees what the slot holds now.
    if (!r.won())
        RegistryKit::info(kMsgHorarioOcupado);
    dia->refresh();
    // Puts the selection back on the slot just handled, by code, because a refresh may add or
    // remove rows around it.
    dia->locate(QStringLiteral("Con_Codigo"), conCodigo);
    releSessoes();
}

// A fit-in slot on the selected day: the time is asked until it passes ValidaHora; dismissing
// the question creates nothing.
void TAgendamentoSessoes::IncluirEncaixe()
{
    CatalogDataset *dia = DmClinica->dsAgendaSessao;
    // Nothing is asked or created unless the agenda dataset this dialog starts from is open.
    if (!DmClinica->dsAgendaConsulta->isOpen())
        return;
    QString hora;
    // Leaves in two ways only: dismissing the prompt ends the method, and an accepted time ends
    // the loop. The suggestion is reset to "00:00" on each round, so a rejected answer is not
    // offered again.
    for (;;) {
        QString resposta = QStringLiteral("00:00");
        if (!Dialogs::inputQuery(RegistryKit::Caption, QStringLiteral("Informe a hora no formato HH:MM"), resposta))
            return;
        if (const auto h = AgendaAcoes::horaInformada(resposta)) {
            // Keeps the value returned by horaInformada, not the raw text the user typed.
            hora = *h;
            break;
        }
    }
    // Taken after the prompt, so no write connection is held while the user is still typing.
    ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
    const Agenda::WriteResult r = Agenda::AgendamentoGravacao::forSession().addSlot(
        MedIDSessao, Calendario->selectedDate(), hora, QLatin1Char('C'), true);
    if (!r.won())
        return;
    // An open list only needs a refresh to pick up the new slot; a closed one has to be opened
    // with its parameters, which SelecionaDia() does.
    if (dia->isOpen())
        dia->refresh();
    else
        SelecionaDia();
    // Shown last, when the list behind the message has already been reloaded.
    RegistryKit::info(AgendaAcoes::kMsgEncaixe);
}
