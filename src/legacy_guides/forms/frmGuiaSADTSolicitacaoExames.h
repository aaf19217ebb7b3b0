#pragma once
// "Guia SADT Solicitação de Exames": the modal editor of an exam-request guide (an SP/SADT guide
// filled only in its request part, never billed), opened from the agenda for an appointment
// ("AGENDA"), and from the patient's list for a new guide ("PACIENTEINCLUIR") or a listed one
// ("PACIENTEALTERAR"). Nothing is written on opening: a new guide is stored by its first "Salvar",
// together with the exams entered before it; from then on each exam is stored as it is made.
// "Fechar" drops the header changes not saved. Exams come from the operator's price table or from
// a named exam model; "Imprimir" previews the SP/SADT sheet with the values on the screen.
// Patient, operator, requesting doctors, models and the exam search are datasets of the form's own
// (SolicitacaoExames::Conjunto, EntradaExame): the data module's shared ones are never read for it.
#include <QDialog>
#include <QPointer>
#include <QVariantMap>

#include "Aberturas.h"
#include "SolicitacaoExames.h"
#include "SolicitacaoExamesConjunto.h"

class EntradaExame;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TGuiaSADTSolicitacaoExames;

namespace frmGuiaSADTSolicitacaoExames {

// How the editor is opened: OigemGuiSolExames and the opener's key (the appointment's Con_Codigo,
// the patient's Pac_Codigo or the listed guide's gui_ID).
struct Abertura
{
    QString OigemGuiSolExames;
    qint64 chave = 0;
};

inline QPointer<TGuiaSADTSolicitacaoExames> GuiaSADTSolicitacaoExames;

// The agenda's "Guia de Solicitação de Exames (Não Fatura)": the editor of the appointment under
// the agenda's cursor, its guide opened here; AppError "Consulta não encontrada." when there is
// none of the clinic.
QWidget *daAgenda(const Aberturas::SolicitacaoExames &a);

} // namespace frmGuiaSADTSolicitacaoExames

class TGuiaSADTSolicitacaoExames : public QDialog
{
public:
    // The guide as it opens in the session clinic; none for a key that is not the clinic's (or a
    // listed guide deleted meanwhile).
    static std::optional<SolicitacaoExames::Abertura> carrega(const frmGuiaSADTSolicitacaoExames::Abertura &abertura);

    TGuiaSADTSolicitacaoExames(const frmGuiaSADTSolicitacaoExames::Abertura &abertura,
                               const SolicitacaoExames::Abertura &guia, QWidget *parent = nullptr);
    ~TGuiaSADTSolicitacaoExames() override;

    qint64 guiId() const { return m_guia.guia.guiId; }

    QLabel *lblConCodigo = nullptr, *lblOpRegANS = nullptr, *lblOpNome = nullptr, *imgLogo = nullptr;
    QLabel *lblPacNome = nullptr, *lblPacCodigo = nullptr;
    QLineEdit *editSADTCat = nullptr, *editSADTCatValid = nullptr;
    QRadioButton *rgSADTRecemNato_0 = nullptr, *rgSADTRecemNato_1 = nullptr;
    QLineEdit *editSADTContratadoSolCNPJ = nullptr, *editSADTContratSolic = nullptr;
    QComboBox *lkpSolicitante = nullptr, *lkpCBO = nullptr;
    QLabel *lblMedConselho = nullptr, *lblMedCRMNum = nullptr, *lblMedCRMUF = nullptr;
    QRadioButton *rgSADTCarAtend_0 = nullptr, *rgSADTCarAtend_1 = nullptr;
    QLineEdit *editSADTDataSol = nullptr;
    QPlainTextEdit *editSADTIndClinica = nullptr;
    QComboBox *lkpModelo = nullptr;
    QPushButton *btnCarregarModelo = nullptr, *Button5 = nullptr, *Button6 = nullptr;
    EntradaExame *entrada = nullptr;
    QPushButton *btnSalvaProced = nullptr, *Button7 = nullptr;
    QTableWidget *GrProcedimentos = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *btnConImprime = nullptr, *Button3 = nullptr;

    void Button1Click();           // "Salvar"
    void Button2Click();           // "Cancelar"
    void btnConImprimeClick();     // "Imprimir"
    void btnCarregarModeloClick(); // "Carregar"
    void Button5Click();           // "Alterar Modelo"
    void Button6Click();           // "Excluir Modelo"
    void btnSalvaProcedClick();    // the exam's "Salvar"
    void Button7Click();           // "Salvar como Modelo"
    void lkpSolicitanteExit();     // the CBO list of the requester chosen
    void Excluirprocedimento1Click();
    void Alterarquantidade1Click();

    // The header as the screen shows it, in the guide's columns.
    QVariantMap cabecalho() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void FormShow();
    void mostraCabecalho(const QVariantMap &colunas);
    void carregaModelos();
    void carregaCbos(const QVariant &escolhido);
    void mostraSolicitante();
    void mostraLinhas();
    QList<SolicitacaoExames::Linha> linhasDaGuia() const;
    const SolicitacaoExames::Linha *linhaAtual() const;
    qint64 modeloEscolhido() const;

    frmGuiaSADTSolicitacaoExames::Abertura m_abertura;
    SolicitacaoExames::Abertura m_guia;
    SolicitacaoExames::Conjunto m_conjunto;      // patient, operator, requesters, models: the form's own
    QVariantMap m_gravado;                       // the header as stored (or as opened)
    QList<SolicitacaoExames::Linha> m_pendentes; // exams of a guide not saved yet (ids < 0)
    QList<SolicitacaoExames::Linha> m_mostradas; // as the grid shows them
    qint64 m_proximoPendente = -1;
    QByteArray m_logo;
    QString m_opNome;
    QString m_medCRM; // the requester's Med_CRM, printed as his council
    bool m_aberta = false;
};
