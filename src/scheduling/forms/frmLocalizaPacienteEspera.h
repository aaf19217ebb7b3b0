#pragma once
// The waiting-list search of a booking ("Localizar paciente em lista de espera"), opened by the
// patient lookup's "Agendar um paciente da lista de espera": the doctor's waiting entries that
// the slot's day can serve (sp_localizaemespera, oldest first). "Selecionar" puts the patient
// dataset (DmClinica->dsVestrelPaciente) on the entry's patient, when active, and hands the
// entry back (pCodigoEsperalocaliza; -1: none chosen). Opened with the day and the doctor:
//   RegisteredForms::escolhe(Aberturas::kLocalizaPacienteEspera, {.DataIniLocaliza = dia, .MedCodigoLocaliza = med});
#include "Aberturas.h"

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

class TLocalizaPacienteEspera : public QDialog, public Aberturas::Resposta<qint64>
{
    Q_OBJECT

public:
    explicit TLocalizaPacienteEspera(const Aberturas::LocalizaPacienteEspera &abertura, QWidget *parent = nullptr);

    // After "Selecionar": the entry picked (-1 when the list had none current); closed: none.
    std::optional<qint64> resposta() const override { return m_pCodigoEsperalocaliza; }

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

    Aberturas::LocalizaPacienteEspera m_abertura;
    std::optional<qint64> m_pCodigoEsperalocaliza;
    DatasetGrid *m_grid = nullptr;
};
