#pragma once
// The waiting-list search of a booking ("Localizar paciente em lista de espera"), opened by the
// patient lookup's "Agendar um paciente da lista de espera": the doctor's waiting entries that
// the slot's day can serve (sp_localizaemespera, oldest first). "Selecionar" puts the patient
// dataset (DmClinica->dsVestrelPaciente) on the entry's patient, when active, and leaves the
// entry in frmLocalizaPacienteEspera::pCodigoEsperalocaliza (-1: none chosen). Its globals are
// in PacienteFormulariosVizinhos.h, where the lookup dialog sets them.
#include "PacienteFormulariosVizinhos.h"

#include <QDialog>
#include <QPointer>

class Dataset;
class DatasetGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TLocalizaPacienteEspera;

namespace frmLocalizaPacienteEspera {
inline QPointer<TLocalizaPacienteEspera> LocalizaPacienteEspera;
} // namespace frmLocalizaPacienteEspera

class TLocalizaPacienteEspera : public QDialog
{
    Q_OBJECT

public:
    explicit TLocalizaPacienteEspera(QWidget *parent = nullptr);

    QLineEdit *editLocalizar;
    QPushButton *btnLocalizar;
    QTableView *GrListaEspera;
    QLabel *lbTotal;
    QPlainTextEdit *memoObservacao;
    QPushButton *btnSelecionar;

    Dataset *dsListaEspera;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abre(const QString &nome);
    void listaMudou();
    void localizar();
    void selecionar();

    DatasetGrid *m_grid = nullptr;
};
