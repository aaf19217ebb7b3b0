#pragma once
// "Gerar nova guia": the assistant that collects, in four pages, the kind, the patient and
// operator, the doctor and specialty, and the date of a guide made without appointment. It
// creates nothing: the opener reads the results below after it closes (CNGM true only when the
// last page was confirmed; any other way of closing leaves it false).
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>

class Dataset;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TGeraNovaGuia;

namespace frmGeraNovaGuia {
inline QPointer<TGeraNovaGuia> GeraNovaGuia;
inline bool CNGM = false;
inline QString CNGTPGUIA; // "C", "S" or "H"
inline QDateTime CNGDATA;
inline qint64 CNGConvenio = 0;     // Op_ID
inline qint64 CNGProfissional = 0; // Med_ID
inline QString CNGEspecialidade;   // the doctor's chosen CBO code
inline qint64 CNGProntuario = 0;   // Pac_Codigo
} // namespace frmGeraNovaGuia

class TGeraNovaGuia : public QDialog
{
    Q_OBJECT

public:
    explicit TGeraNovaGuia(QWidget *parent = nullptr);
    ~TGeraNovaGuia() override;

    QLabel *lbCabecalho;
    QStackedWidget *pgPaginas;
    QWidget *tsGuia;
    QWidget *tsPaciente;
    QWidget *tsProfissional;
    QWidget *tsData;
    QPushButton *btnProximo;
    QPushButton *btnAnterior;
    QPushButton *btnCancelar;
    // "Guia"
    QRadioButton *rbConsulta;
    QRadioButton *rbSADT;
    QRadioButton *rbHonorario;
    // "Paciente"
    QLineEdit *editPac_Nome;
    QLineEdit *editPac_Codigo;
    QLineEdit *editPac_Fone1;
    QLineEdit *editPac_Fone2;
    QLabel *lbIdade;
    QPushButton *btnLocalizarPaciente;
    QComboBox *lkpOperadora;
    // "Profissional"
    QComboBox *lkpMedico;
    QRadioButton *rbEspecialidade1;
    QRadioButton *rbEspecialidade2;
    // "Data"
    QLineEdit *editData;

    Dataset *dsPacConv;
    Dataset *dsMedicos;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void proximo();
    void anterior();
    void cancelar();
    void localizarPaciente();
    void mostraPaciente();
    void carregaOperadoras();
    void mudouMedico();
    void confirma();

    QButtonGroup *m_tipos;
    QButtonGroup *m_especialidades;
};
