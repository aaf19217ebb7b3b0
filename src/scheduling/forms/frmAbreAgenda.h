#pragma once
// "Abrir agenda" (heading "EDITAR AGENDA"): creates a doctor's free slots for a day or for weeks
// of chosen weekdays, removes free ones, blocks and unblocks a day. Opened modally from
// "Agenda" > "Gerar" and from the agenda's "Editar Agenda"; the opener sets the globals below.
// The rules without widgets are AbreAgendaRegras.h.
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>

class DatasetGrid;
class LookupComboBinding;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TAbreAgenda;

namespace frmAbreAgenda {

inline QPointer<TAbreAgenda> AbreAgenda;
// How the form is opened: the menu's "Gerar" opens it with the defaults.
struct Abertura
{
    // "C" consultations, "E" exams: the heading only.
    QString TipoChamado = QStringLiteral("C");
    // "AGENDA": preselect MedicoChamado and DataChamado.
    QString OrigemChamado;
    qint64 MedicoChamado = 0;
    QDate DataChamado;
};

} // namespace frmAbreAgenda

class TAbreAgenda : public QDialog
{
    Q_OBJECT

public:
    explicit TAbreAgenda(const frmAbreAgenda::Abertura &abertura, QWidget *parent = nullptr);
    const frmAbreAgenda::Abertura &abertura() const { return m_abertura; }
    ~TAbreAgenda() override;

    QLabel *lbTitulo = nullptr;
    QPushButton *btnAjuda = nullptr;
    QComboBox *lkpMedico = nullptr;
    QCalendarWidget *Calendario = nullptr;
    QRadioButton *rbConsulta = nullptr;
    QRadioButton *rbExame = nullptr;
    QLineEdit *editHoraInicial = nullptr;
    QLineEdit *editIntervalo = nullptr;
    QComboBox *cbHoraDe = nullptr;
    QComboBox *cbHoraAte = nullptr;
    QCheckBox *ckbSomenteDia = nullptr;
    QCheckBox *ckbDias[7] = {}; // ckbSegunda .. ckbDomingo
    QLineEdit *editSemanas = nullptr;
    QRadioButton *rbFeriadoTodos = nullptr;
    QRadioButton *rbFeriadoNacionais = nullptr;
    QRadioButton *rbFeriadoClinica = nullptr;
    QRadioButton *rbFeriadoGerar = nullptr;
    QPlainTextEdit *memoInfo = nullptr;
    QTableView *GrAgenda = nullptr;
    QLabel *lbBloqueada = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnBloquear = nullptr;
    QPushButton *btnDesbloquear = nullptr;

    // Reads what the form shows (the doctors, the chosen doctor's day). The opener that must not
    // show the window on data that were not read calls it before the run, with the connection
    // failing as an exception (and nothing shown); otherwise the first show runs it.
    void FormShow();
    // Clicking the calendar (or choosing the doctor): the day's slots, the month's bold days and
    // the block state.
    void SelecionaDia();
    void MontaHorarios();
    void GerarAgenda();
    void ExcluirAgenda();
    void BloquearAgenda();
    void DesbloquearAgenda();

    qint64 medicoEscolhido() const;
    // The calendar's bold days as the form last set them ("yyyyMM=d,d,...").
    QString diasNegrito() const { return m_negrito; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void marcaMes();
    void carregaBloqueio();
    void escolheMedico(qint64 medId);

    DatasetGrid *grid = nullptr;
    LookupComboBinding *medicos = nullptr;
    QString m_negrito;
    bool m_shown = false;
    bool m_lido = false; // FormShow ran to its end
    frmAbreAgenda::Abertura m_abertura;
};
