#pragma once
// The patient lookup dialog ("Localizar Paciente"): other forms let the user pick an active
// patient with it. It searches through DmClinica->dsVestrelPaciente and leaves the picked
// patient as that dataset's current row (an empty dataset: no patient chosen). The agenda opens
// it with its day and doctor when the day has patients waiting, and reads the waiting-list
// entry picked with the patient:
//
//   qint64 entrada = -1;
//   Forms::execModal(new TLocalizarPaciente({.pPacienteListaEspera = "SIMX", .DataInilistaE = dia,
//                                            .MedCodigolistaE = med}, this),
//                    [&](TLocalizarPaciente &l, int) { entrada = l.pCodigoEspera(); });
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
struct Abertura
{
    // "SIMX" when the opener's day has patients waiting: the waiting-list controls show.
    QString pPacienteListaEspera;
    QDateTime DataInilistaE;    // the agenda's day for the waiting-list search
    qint64 MedCodigolistaE = 0; // the agenda's doctor
};
} // namespace frmLocalizarPaciente

class TLocalizarPaciente : public QDialog
{
    Q_OBJECT

public:
    explicit TLocalizarPaciente(QWidget *parent = nullptr);
    explicit TLocalizarPaciente(const frmLocalizarPaciente::Abertura &abertura, QWidget *parent = nullptr);

    // The waiting-list entry the booking refers to (-1: none): the entry picked through the
    // waiting-list search, while the patient found is the one picked with it.
    qint64 pCodigoEspera() const { return m_pCodigoEspera; }
    // The patient picked through the waiting-list search (-1: none).
    qint64 pPacienteEspera() const { return m_pPacienteEspera; }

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

    frmLocalizarPaciente::Abertura m_abertura;
    qint64 m_pCodigoEspera = -1;
    qint64 m_pPacienteEspera = -1;
    DatasetGrid *m_grid = nullptr;
};
