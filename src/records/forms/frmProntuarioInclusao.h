#pragma once
// The medical record entry: a doctor writes a new dated block into a patient's record of one
// specialty, in the standard or the ophthalmology layout. Opened by the agenda for an
// appointment (in a tab of the agenda; saving also marks the appointment and its grouped ones
// done) or by the record browser for a patient (a window of its own).
#include "Aberturas.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "ProntuarioLayout.h"
#include "ProntuarioRegras.h"

class Dataset;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolButton;

class TProntuarioInclusao : public QWidget
{
    Q_OBJECT

public:
    // Opened with its origin: OrigemChamada "C" and ChamadaOrigemPront "A" with the appointment
    // ConNumero from the agenda, "O", empty and 0 from the record browser.
    explicit TProntuarioInclusao(const Aberturas::ProntuarioInclusao &abertura, QWidget *parent = nullptr);
    ~TProntuarioInclusao() override;

    // toolbar
    QComboBox *lkpCBO = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnLayoutProntuario = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnArquivo = nullptr;
    QPushButton *btnAnamnese = nullptr;
    QPushButton *btnPropedeutica = nullptr;
    QPushButton *btnProcedExames = nullptr;
    QPushButton *btnimprimir = nullptr;

    // patient panel (read only)
    QWidget *pnlPaciente = nullptr;
    QToolButton *btnExpandePaciente = nullptr;
    QLineEdit *editProntuario = nullptr, *editPaciente = nullptr, *editNascimento = nullptr, *editIdade = nullptr,
              *editSexo = nullptr, *editFone1 = nullptr, *editFone2 = nullptr;
    QLineEdit *editProfissao = nullptr, *editEndereco = nullptr, *editBairro = nullptr, *editCidade = nullptr,
              *editEstado = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;

    // standard tab
    QLineEdit *editCodCid = nullptr;
    QLineEdit *editCIDDescricao = nullptr;
    QPushButton *btnPesquisaCID = nullptr;
    QSplitter *SplitterPadrao = nullptr;
    QWidget *PanQueixaDuraHist = nullptr, *PanExameFisico = nullptr, *PanHipotesesDiag = nullptr,
            *PanConduta = nullptr, *PanInformaEssencial = nullptr;
    QPlainTextEdit *MemQueixa = nullptr, *MemExame = nullptr, *MemHipotese = nullptr, *MemConduta = nullptr,
                   *MemInfo = nullptr;

    // ophthalmology tab
    QLineEdit *editCodCIDOft = nullptr;
    QLineEdit *editCodCidDescOft = nullptr;
    QPushButton *btnPesquisaCIDOft = nullptr;
    QPlainTextEdit *MemHMA = nullptr, *MemHP = nullptr, *MemHF = nullptr;
    QLineEdit *editavdirOD = nullptr, *editavdirOD20 = nullptr, *editavdirOE = nullptr, *editavdirOE20 = nullptr,
              *editavdirAd = nullptr, *editavdirJ = nullptr;
    QLineEdit *editavclicloOD = nullptr, *editavclicloOE = nullptr;
    QCheckBox *ckbBioNenhum = nullptr, *ckbBioFisio = nullptr, *ckbBioAlterado = nullptr;
    QPlainTextEdit *MemBioObserv = nullptr;
    QRadioButton *rbFundRetina = nullptr, *rbFundAlterado = nullptr;
    QCheckBox *ckbNenhumFund = nullptr;
    QLineEdit *editFundescavaOD = nullptr, *editFundescavaOE = nullptr;
    QPlainTextEdit *MemFundoAlterado = nullptr;
    QLineEdit *editTonOD = nullptr, *editTonOE = nullptr;
    QPlainTextEdit *MemOutrosExames = nullptr;
    QPlainTextEdit *MemCondutaOftalmo = nullptr;

    // record display
    QComboBox *lkpEspecialidade = nullptr;
    QPlainTextEdit *MemProntuario = nullptr;

    // The form's datasets (on the shared connection).
    Dataset *dsVestrelPacienteP = nullptr;
    Dataset *dsAgendaConsultaP = nullptr;
    Dataset *dsProntuarioP = nullptr;
    Dataset *dsEspecProntuarioP = nullptr;
    Dataset *dsEspecialidadeP = nullptr;
    Dataset *dsCBOMedicoP = nullptr;

    // The start of the attendance: when the form was shown.
    QDateTime RegistraHoraInicio;

    // The heights of the five standard sections, and setting them (the layout file's values).
    ProntuarioLayout::Alturas alturas() const;
    void setAlturas(const ProntuarioLayout::Alturas &alturas);
    // The file this form writes on closing.
    QString arquivoLayout() const;
    // What the visible tab holds.
    ProntuarioRegras::Entrada entrada() const;
    bool patientLoaded() const { return m_pacCodigo > 0; }
    qint64 pacCodigo() const { return m_pacCodigo; }

    void SalvaDadosPosIni();
    void LeDadosPosIni();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void FormShow();
    bool carregar();
    bool FiltraEspecialidade();
    void preencheEspecialidades();
    void preencheCboMedico();
    void mostraEspecialidade(const QString &cbo);
    void limpaCampos();
    void limpaPaciente();
    void mostraPaciente();
    void setPainelExpandido(bool expandido);
    void aplicaLayout();
    void pesquisaCid(bool oftalmo);
    void localizaCid(bool oftalmo);

    void btnSalvarClick();
    void btnCancelarClick();
    void btnLayoutProntuarioClick();
    void btnimprimirClick();
    void btnArquivoClick();
    void abreAnamnese(const QString &tipo);
    void btnProcedExamesClick();

    // What the opener set, taken when the form is first shown.
    QString m_origem;         // OrigemChamada
    QString m_chamadaOrigem;  // ChamadaOrigemPront
    qint64 m_conNumero = 0;   // ConNumero
    qint64 m_pacCodigo = 0;   // the patient loaded, 0 when none
    QString m_pacNome;
    bool m_mostrado = false;
    bool m_layoutSalvo = false;
    bool m_expandido = false;
    QWidget *m_linha2 = nullptr; // the panel's second row
    Aberturas::ProntuarioInclusao m_abertura;
};

namespace frmProntuarioInclusao {
inline QPointer<TProntuarioInclusao> ProntuarioInclusao;
} // namespace frmProntuarioInclusao
