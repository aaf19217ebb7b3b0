#pragma once
// "Agendamento de Sessões": books further free slots of one doctor for the patient of the
// appointment selected in the agenda (its operator and specialty copied), one at a time, and
// adds fit-in slots. Opened modally from the agenda's "Agendar sessão", which leaves
// dsAgendaConsulta on the model appointment, sets MedIDSessao, the doctor's name, the calendar's
// day and opens dsSessoesAgenda.
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QVariantMap>

class DatasetGrid;
class QAction;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QTableView;
class TAgendamentoSessoes;

namespace frmAgendamentoSessoes {
inline QPointer<TAgendamentoSessoes> AgendamentoSessoes;
} // namespace frmAgendamentoSessoes

class TAgendamentoSessoes : public QDialog
{
    Q_OBJECT

public:
    // MedIDSessao: the doctor whose slots are shown and written.
    explicit TAgendamentoSessoes(qint64 MedIDSessao, QWidget *parent = nullptr);
    qint64 medIdSessao() const { return MedIDSessao; }
    ~TAgendamentoSessoes() override;

    QLabel *lbTitulo = nullptr;
    QLineEdit *editProntuario = nullptr;
    QLineEdit *editPaciente = nullptr;
    QLineEdit *editMedNome = nullptr;
    QCalendarWidget *Calendario = nullptr;
    QTableView *GrAgenda = nullptr;
    QTableView *GrSessoes = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Agendar1 = nullptr;
    QAction *IncluirEncaixe1 = nullptr;

    // At opening and on every click of the calendar: the day's slots and the month's bold days.
    void SelecionaDia();
    // Enables the context menu's items for the selected row.
    void PopupMenu1Popup();
    void Agendar();
    void IncluirEncaixe();
    QString diasNegrito() const { return m_negrito; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void marcaMes();
    void releSessoes();

    DatasetGrid *grid = nullptr;
    DatasetGrid *gridSessoes = nullptr;
    QVariantMap m_modelo; // Pac_Codigo, Op_ID, Cbo_Codigo of the model appointment
    QString m_negrito;
    bool m_shown = false;
    qint64 MedIDSessao = 0;
};
