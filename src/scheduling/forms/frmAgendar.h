#pragma once
// The booking form ("Agendar", heading "AGENDAMENTO"): gives a free slot to a patient, or
// alters a booked appointment. The agenda's "Agendar" and "Alterar" open it modally after
// putting the slot row (DmClinica->dsEditaConsulta) in edit state, positioning
// DmClinica->dsVestrelPaciente on the patient, loading the doctor's specialties
// (dsCBOMedico) and the form's operators (carregaOperadoras), and setting the texts of the slot
// and opening it with its struct (frmAgendar::Abertura). The controls edit the pending row; "Salvar" checks them and
// writes everything through Agendar::grava (AgendarGravacao.h), one transaction; "Fechar" writes
// nothing (the opener discards the row's pending edit).
//
//   auto *f = new TAgendar({.MedID = medId, .OrAltera = false, .pCodigoEsperaAgendar = 0}, agenda);
//   f->editData->setText(...); ... f->carregaOperadoras(medId); f->preparaAgendamento();
//   Forms::execModal(f);
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

#include "AgendarGravacao.h"
#include "AgendarRegras.h"

class CatalogDataset;
class DataLink;
class Dataset;
class DatasetGrid;
class LookupComboBinding;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QAction;
class QPlainTextEdit;
class QTextEdit;
class TAgendar;

namespace frmAgendar {
inline QPointer<TAgendar> Agendar;
struct Abertura
{
    // The agenda's doctor (or group): the patient's last appointments are those with it.
    qint64 MedID = 0;
    // False: booking a free slot; true: altering a booked appointment.
    bool OrAltera = false;
    // The waiting-list entry being booked (above 0 shows "Agendamento de paciente da lista de
    // espera" and is the entry the booking marks booked); 0 none.
    qint64 pCodigoEsperaAgendar = 0;
};

// An exam appointment's older SP/SADT guide as the booking form hands it to its line actions.
struct GuiaSADT
{
    qint64 cliId = 0;
    qint64 conCodigo = 0;
    QDate conData;
    qint64 opId = 0;
    qint64 medId = 0;
};

// The actions of the booking form's SP/SADT lines box, filled by the older guides at start-up
// (the form shows the lines after each); an action not filled does nothing.
struct AcoesLinhasSADT
{
    std::function<void(QWidget *, const GuiaSADT &)> inclui;                // "Incluir"
    std::function<void(QWidget *, const GuiaSADT &, qint64 conId)> altera; // "Alterar", the current line
    std::function<void(QWidget *, const GuiaSADT &)> incluiProcedimento;    // "Incluir procedimento"
};
void defineAcoesLinhasSADT(AcoesLinhasSADT acoes);
// "Antes de incluir um procedimento, preencha todo o cabeçalho da guia e salve."
QString mensagemAgendamentoNovo();
} // namespace frmAgendar

class TAgendar : public QDialog
{
    Q_OBJECT

public:
    explicit TAgendar(const frmAgendar::Abertura &abertura, QWidget *parent = nullptr);
    const frmAgendar::Abertura &abertura() const { return m_abertura; }
    ~TAgendar() override;

    // --- the named components ---
    QLabel *lbTitulo = nullptr;
    QPushButton *btnAjuda = nullptr;
    QLineEdit *editPac_Codigo = nullptr;
    QLineEdit *editPac_Nome = nullptr;
    QLineEdit *editPac_Fone1 = nullptr;
    QLineEdit *editPac_Fone2 = nullptr;
    QLabel *lbIdade = nullptr;
    QTextEdit *memPendencias = nullptr;
    QPlainTextEdit *MemObservacao = nullptr; // the unpaid receivables
    QPushButton *btnAlterarPaciente = nullptr;
    QLineEdit *editData = nullptr;
    QLineEdit *editHora = nullptr;
    QLineEdit *editMedico = nullptr;
    QLineEdit *editCodigoConsulta = nullptr;
    QComboBox *lkpOperadora = nullptr;
    QComboBox *lkpCBO = nullptr;
    QGroupBox *rgTipoConsulta = nullptr;
    QRadioButton *rbNormal = nullptr;
    QRadioButton *rbRetorno = nullptr;
    QGroupBox *rgOrigem = nullptr;
    QRadioButton *rbConsulta = nullptr;
    QRadioButton *rbExame = nullptr;
    QCheckBox *ckbCirurgia = nullptr;
    QLineEdit *editObservacao = nullptr; // Con_Observ, up to 200 characters
    QGroupBox *rgAguardaDesistencia = nullptr;
    QRadioButton *rbEsperaNao = nullptr;
    QRadioButton *rbEsperaSim = nullptr;
    QCheckBox *ckbPresenca = nullptr;
    QLineEdit *editHoraPresenca = nullptr;
    QCheckBox *ckbInicioAtendimento = nullptr;
    QLineEdit *editHoraInicio = nullptr;
    QCheckBox *ckbFimAtendimento = nullptr;
    QLineEdit *editHoraFim = nullptr;
    QTableView *GrUltimasConsultas = nullptr;
    QLabel *lbListaEspera = nullptr;
    QLabel *lbAltoIndice = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;
    // The SP/SADT lines of an exam appointment
    QGroupBox *gbProcedimentosSADT = nullptr;
    QTableView *GrProcedimentosSADT = nullptr;
    QPushButton *btnIncluiProcedimento = nullptr;
    QPushButton *btnAlteraProcedimento = nullptr;
    QAction *Incluirprocedimento1 = nullptr; // the lines' pop-up "Incluir procedimento"

    // --- the form's own datasets ---
    Dataset *dsOpMed = nullptr;       // the operators offered in "Convênio"
    Dataset *dsDesistencia = nullptr; // the slot's aguarda_desistencia_agenda row
    Dataset *UniQueryFalta = nullptr; // the patient's cancellations, absences and transfers
    Dataset *dsExibeProcedSADT = nullptr; // the appointment's SP/SADT lines (the form's own)

    // The operators linked to the doctor (medico_operadora), or every active operator of the
    // clinic when the doctor has none; opened.
    void carregaOperadoras(qint64 medId);
    // The opener's presets of a booking (last appointments, unpaid receivables, operator with the
    // kind rule, card number, specialty) for the patient current in dsVestrelPaciente.
    void preparaAgendamento();

    // The opening (under "Recebendo dados ..."); runs once, when the form is first shown.
    void FormShow();
    // "Salvar": the checks, then the save. The form closes when it saved (or the slot was taken).
    void btnSalvarClick();
    void btnIncluiProcedimentoClick();
    void btnAlteraProcedimentoClick();
    void Incluirprocedimento1Click();
    // What the last "Salvar" came to (nullopt: stopped by a check or not run).
    std::optional<Agendar::Resultado> resultado() const { return m_resultado; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void bindControls();
    void connectHandlers();

    CatalogDataset *consulta() const;
    CatalogDataset *paciente() const;
    bool temPaciente() const;
    // The patient load: last appointments, unpaid receivables, the operator preset (origin rule
    // when asked, kind rule), the specialty preset.
    void carregaPaciente(bool aplicaOrigem);
    void preencheInadimplentes();
    void aplicaRegraOrigem();
    void aplicaRegraTipo();
    void operadoraEscolhida();
    void defineTipo(Agendar::Tipo tipo);
    qint64 operadoraMostrada() const;
    void mostraIdade();
    void alterarPaciente();
    void focaCampo(Agendar::Foco foco);
    void mostraLinhasSADT();
    // The appointment's guide, or none (after the refusal) while the booking is not saved.
    std::optional<frmAgendar::GuiaSADT> guiaSADT();

    DataLink *m_link = nullptr;         // dsEditaConsulta
    DataLink *m_linkPaciente = nullptr; // dsVestrelPaciente (read only)
    DataLink *m_linkDesistencia = nullptr;
    LookupComboBinding *m_operadora = nullptr;
    LookupComboBinding *m_cbo = nullptr;
    DatasetGrid *m_ultimas = nullptr;
    bool m_aberto = false;
    std::optional<Agendar::Resultado> m_resultado;
    frmAgendar::Abertura m_abertura;
    // The operator shown when the form opened with a patient; 0 when the patient was chosen
    // inside the form. A save with another operator cancels the appointment's active guides
    // (asked first).
    qint64 pCvnCodigoAG = 0;
};
