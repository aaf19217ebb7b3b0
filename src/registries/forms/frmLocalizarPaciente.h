#pragma once
// The patient lookup dialog ("Localizar Paciente"): other forms let the user pick an active
// patient with it. It searches through DmClinica->dsVestrelPaciente and leaves the picked
// patient as that dataset's current row (an empty dataset: no patient chosen).
//
//   frmLocalizarPaciente::pPacienteListaEspera = temEspera ? "SIMX" : "";   // the agenda only
//   Forms::execModal(frmLocalizarPaciente::LocalizarPaciente = new TLocalizarPaciente(this));
//   if (!DmClinica->dsVestrelPaciente->isEmpty()) ... frmLocalizarPaciente::pCodigoEspera ...
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>

class DatasetGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;
class QRadioButton;
class QTableView;
class TLocalizarPaciente;

namespace frmLocalizarPaciente {
inline QPointer<TLocalizarPaciente> LocalizarPaciente;
// "SIMX" when the opener's day has patients waiting: the waiting-list controls show.
inline QString pPacienteListaEspera;
inline QDateTime DataInilistaE;     // the agenda's day for the waiting-list search
inline qint64 MedCodigolistaE = 0;  // the agenda's doctor
// The waiting-list entry the booking refers to (-1: none). Set to -1 when the dialog shows;
// it takes the entry picked through the waiting-list search.
inline qint64 pCodigoEspera = -1;
// The patient picked through the waiting-list search (-1: none).
inline qint64 pPacienteEspera = -1;
} // namespace frmLocalizarPaciente

class TLocalizarPaciente : public QDialog
{
    Q_OBJECT

public:
    explicit TLocalizarPaciente(QWidget *parent = nullptr);

    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QGroupBox *rgTipoBusca;
    QRadioButton *rbNome;
    QRadioButton *rbProntuario;
    QRadioButton *rbCPF;
    QTableView *GrListaPaciente;
    QPushButton *btnSelecionar;
    QPushButton *btnCadastrarAlterar;
    QPushButton *btnListaEspera;
    QLabel *lbListaEspera1;
    QLabel *lbListaEspera2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tipoBuscaMudou();
    void localizar();
    void cadastrarAlterar();
    void agendarListaEspera();

    DatasetGrid *m_grid = nullptr;
};
