#pragma once
// The agenda ("Agenda" > "Agenda", tab "TAgenda"): one doctor or group of care, one day, a row
// per slot coloured by status, the month calendar with its day marks, the counters per status,
// the waiting-list notice, the WhatsApp credits, the automatic refresh, and the right-click
// menu that carries every action on the day's slots.
//
// The menu's items are wired one by one: an item nobody wired tells the user that the feature
// is not available in this version. A unit that builds an action wires it once, e.g. from the
// program body (app/FormRegistrations.cpp):
//
//   frmAgendaConsulta::defineAcao(AgendaMenu::Item::Cancelar, [](TAgendaConsulta &agenda) {
//       TAgendaConsulta::PausaAtualizacao pausa(agenda);   // the refresh waits for the action
//       ... agenda.linhaAtual() ... agenda.medicoEscolhido() ... agenda.dataCalendario() ...
//       agenda.RecarregaLista();
//       agenda.TotaisAgendamentos();
//   });
#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

#include "AgendaMenu.h"

class CatalogDataset;
class Dataset;
class DatasetGrid;
class DeferredTimer;
class LookupComboBinding;
class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class TAgendaConsulta;

namespace frmAgendaConsulta {

// The single agenda; cleared when it closes.
inline QPointer<TAgendaConsulta> AgendaConsulta;
// "C" consultations (set by the main window), "E" exams.
inline QString TipoAgenda;
// Con_Codigo of the appointment copied for a transfer; 0 when none.
inline qint64 CCodigoTransfere = 0;

// What a menu item does, on the agenda whose menu was used.
using AcaoMenu = std::function<void(TAgendaConsulta &)>;
// Wires a menu item (replacing what it did before).
void defineAcao(AgendaMenu::Item item, AcaoMenu acao);
// Leaves the item unwired again.
void removeAcao(AgendaMenu::Item item);
bool temAcao(AgendaMenu::Item item);

} // namespace frmAgendaConsulta

// A place of attendance: the clinic (ID_PK 0) and its branches (1, 2, 3 ...).
struct LocalAtendimento
{
    qint64 ID_PK = 0;
    qint64 Cli_ID = 0;
    QString Nome;
};

class TAgendaConsulta : public QWidget
{
    Q_OBJECT

public:
    explicit TAgendaConsulta(QWidget *parent = nullptr);
    ~TAgendaConsulta() override;

    // --- the named components ---
    QTabWidget *PageControl1 = nullptr; // the agenda's own pages (the records open beside it)
    QWidget *TabAgenda = nullptr;
    QLabel *lbTitulo = nullptr;
    QPushButton *btnAjuda = nullptr;
    QComboBox *lkpLocal = nullptr;
    QComboBox *lkpMedico = nullptr;
    QPushButton *btnPesquisa = nullptr;
    QCalendarWidget *Calendario = nullptr;
    QCheckBox *ckbExibeExcluido = nullptr;
    QTableView *GrListaConsulta = nullptr;
    QLabel *lbDataAgenda = nullptr;
    QLabel *lbMedico = nullptr;
    QLabel *lbLivres = nullptr;
    QLabel *lbAgendados = nullptr;
    QLabel *lbConfirmados = nullptr;
    QLabel *lbEsperas = nullptr;
    QLabel *lbPresentes = nullptr;
    QLabel *lbRealizados = nullptr;
    QLabel *lbFaltas = nullptr;
    QLabel *lbCancelados = nullptr;
    QLabel *lbTransferidos = nullptr;
    QLabel *lbTotalAgendado = nullptr;
    QLabel *lbTempo = nullptr;
    QLabel *lbQtdeWhats = nullptr;
    QLabel *lbListaEspera = nullptr;
    QFrame *ShapeLista = nullptr;
    QMenu *PopupMenu1 = nullptr;
    DeferredTimer *TimerAtualizaConsulta = nullptr;
    DeferredTimer *TimerListaEspera = nullptr;

    // --- the form's own datasets ---
    Dataset *dsAgendaOcupadaano = nullptr;
    Dataset *dsAgendaBloqueioMeses = nullptr;
    Dataset *dsFeriados = nullptr;
    Dataset *dsConsultaEspera = nullptr;
    Dataset *dsTotalCreditos = nullptr;
    Dataset *dsQuery = nullptr; // scratch query (the places of attendance)
    QList<LocalAtendimento> dsLocalAtendimento;

    // --- the form's routines ---
    void FormShow();
    void CarregaListaLocal();
    // The search of the chosen doctor and the calendar's day.
    void btnPesquisaClick();
    void ckbExibeExcluidoClick();
    void TotaisAgendamentos();
    void FiltraBloqueio();
    void DestacaAgendaNoCalendario();
    // Search step 8: the items a group of care does not offer.
    void AplicaMenuGrupo();
    void TimerAtualizaConsultaTimer();
    void TimerListaEsperaTimer();
    // Saves the grid's column layout into the user's layout file (errors ignored).
    void FormClose();
    // The arrival order of an appointment ("insert" or "delete"); a database failure is
    // ignored, so it never stops the status change that called it.
    void GeraSequenciaChegada(const QString &comando, qint64 medId, qint64 conCodigo);
    // Re-reads the day listing (same doctor, day and filter), keeping the current row.
    void RecarregaLista();
    // Enables the menu's items for the listing's state (each time the menu opens).
    void PopupMenu1Popup();

    // --- what the actions read ---
    // The chosen doctor or group (0 when none) and its row of dsMedicos.
    // The doctor or group of the last search.
    qint64 medIdAgenda() const { return MedIDAgenda; }
    qint64 medicoEscolhido() const;
    QString nomeMedicoEscolhido() const;
    bool medicoEhGrupo() const;
    QDate dataCalendario() const;
    // The day listing (DmClinica->dsAgendaConsulta), its current row being the selected slot.
    CatalogDataset *linhaAtual() const;
    // The day is among the blocked days of the calendar.
    bool diaBloqueado(const QDate &day) const;
    // The menu item's QAction (a submenu's own action for a submenu).
    QAction *acao(AgendaMenu::Item item) const;
    // Runs what a menu item is wired to, or says that it is not available yet.
    void executaAcao(AgendaMenu::Item item);
    // The status column's pictures of a listing row (ImageList1 indexes, drawn in order).
    QList<int> iconesStatus(int row) const;
    // The per-user layout file of the grid's columns.
    static QString arquivoLayout();

    // --- the checks before "Presente" and "Realizado" (frmAgendaConsultaAgendamento.cpp) ---
    // The selected appointment's patient fills what the clinic's "P" row requires. The captions
    // of the fields the patient registry's save would refuse, as the last check found them, are
    // camposPaciente() (the message names them).
    bool ValidaCamposObrigPacientes();
    const QStringList &camposPaciente() const { return m_camposPaciente; }
    // tipo "C" (consultation) or "E" (exam): an active 4.00 guide of that kind made from the
    // appointment, when the operator's configuration requires a filled guide.
    bool ValidaGuiaSV400(const QString &tipo, qint64 opId, qint64 conCodigo);
    // The appointment's 3.x consultation / SP/SADT guide filled, when the operator requires it.
    bool ValidaGuiaConsulta(qint64 opId, qint64 conCodigo);
    bool ValidaGuiaSADT(qint64 opId, qint64 conCodigo);

    // Pauses the refresh timer for an action and resumes it however the action ends (when it
    // was running).
    class PausaAtualizacao
    {
    public:
        explicit PausaAtualizacao(TAgendaConsulta &agenda);
        ~PausaAtualizacao();
        PausaAtualizacao(const PausaAtualizacao &) = delete;
        PausaAtualizacao &operator=(const PausaAtualizacao &) = delete;

    private:
        QPointer<DeferredTimer> m_timer;
        bool m_wasActive;
    };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    QWidget *buildCounters();
    QWidget *buildLegends();
    QWidget *buildCalendarLegend();
    void buildMenu();
    void bindControls();
    void connectHandlers();

    void abreLista();
    void pesquisaCarregando();
    void abreCreditos();
    void mostraCreditos();
    void mostraCabecalho();
    void mostraListaEspera();
    void pintaCalendario();
    void aplicaVisibilidade(const QHash<AgendaMenu::Item, bool> &visible);
    bool exibeCarinhas() const;

    DatasetGrid *grid = nullptr;
    LookupComboBinding *medicos = nullptr;
    QHash<AgendaMenu::Item, QAction *> m_acoes;
    bool m_shown = false;
    // Doctor or group and day of the last search (0 after the form is shown).
    qint64 MedIDAgenda = 0;
    QDate DataAgenda;
    bool m_closed = false;
    QStringList m_camposPaciente;
};
