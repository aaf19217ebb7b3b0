#pragma once
// "Receber de Consulta": an appointment's receivables (the shared dsRecebimentos and its totals
// dsRecebimentosSoma, pointed to the appointment's "AGD" rows by the opener), and the edit panel
// that adds one receivable or a series of monthly instalments, alters one receivable or removes
// open ones; the popup settles the selected one (TEfetuaRecebimento) and "Recibo" prints a
// receipt (TEmitirRecibo). The writes are Recebimentos::RecebimentoGravacao; the dataset's insert
// and edit states only drive the buttons and the panel.
//
//   RegisteredForms::openModal(Aberturas::kRecebeConsulta, {.ConsultaCodigoRecebe = conCodigo});
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class ButtonStates;
class Dataset;
class DatasetGrid;
class QAction;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;
class TRecebedeConsulta;

namespace frmRecebedeConsulta {
// The edit panel's mode: "INCLUIR" or "ALTERAR".
inline QString IncluiAltera;
inline QPointer<TRecebedeConsulta> RecebedeConsulta;

// dsRecebimentos and dsRecebimentosSoma of the data module pointed to the appointment's
// receivables of the session clinic, and opened.
void AbreRecebimentosDaConsulta(qint64 conCodigo);
} // namespace frmRecebedeConsulta

class TRecebedeConsulta : public QDialog
{
    Q_OBJECT

public:
    // Opened on the appointment (Con_Codigo) whose receivables it shows.
    explicit TRecebedeConsulta(const Aberturas::RecebeConsulta &abertura, QWidget *parent = nullptr);

    const Aberturas::RecebeConsulta &abertura() const { return m_abertura; }
    ~TRecebedeConsulta() override;

    // The list and its totals.
    QTableView *GrRecebimentos = nullptr;
    QLabel *lbTotalAReceber = nullptr;
    QLabel *lbTotalRecebido = nullptr;
    QPushButton *btnIncluir = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnExcluir = nullptr;
    QPushButton *btnRecibo = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *EfetuarRecebimento1 = nullptr;

    // The edit panel.
    QWidget *pnlEdicao = nullptr;
    QGroupBox *rgFormaRecebimento = nullptr;
    QRadioButton *rbForma[6] = {};
    QGroupBox *rgNotaFiscal = nullptr;
    QRadioButton *rbNFSim = nullptr;
    QRadioButton *rbNFNao = nullptr;
    QWidget *pnlOutroMeio = nullptr;
    QLineEdit *editOutroMeio = nullptr;
    QDateEdit *dtpRecebimento = nullptr;
    QLineEdit *editTotal = nullptr;
    QLineEdit *editObservacao = nullptr;
    QCheckBox *cbParcelado = nullptr;
    QWidget *pnlParcelas = nullptr;
    QLineEdit *editQtdeParcelas = nullptr;
    QPushButton *btnGerarParcelas = nullptr;
    QTableWidget *GrParcelas = nullptr;
    QWidget *pnlParcela = nullptr;
    QLineEdit *editParcelaNum = nullptr;
    QDateEdit *dtpVencimento = nullptr;
    QLineEdit *editValorParcela = nullptr;
    QPushButton *btnSalvarParcela = nullptr;

    // The appointment and its patient (the form's own query).
    Dataset *dsAgendaPesquisa = nullptr;

private:
    void buildLayout();
    void bindControls();
    void connectHandlers();

    void incluir();
    void alterar();
    void salvar();
    void cancelar();
    void excluir();
    void recibo();
    void efetuarRecebimento();
    void gerarParcelas();
    void escolheForma();
    void parceladoMudou();
    void abreParcela(int row);
    void salvarParcela();

    int formaEscolhida() const;
    void escolheFormaPorLetra(const QString &letra);
    void limpaParcelas();
    void mostraTotais();
    void releLista(qint64 posicionaEm = 0);
    void foca(int controle);
    void salvaInclusao();
    void salvaAlteracao();

    Dataset *ds = nullptr; // DmClinica->dsRecebimentos
    DatasetGrid *grid = nullptr;
    ButtonStates *buttons = nullptr;
    QButtonGroup *grupoForma = nullptr;
    QButtonGroup *grupoNF = nullptr;
    QString m_statusLido; // the status of the row being altered, as it was read
    QString m_letraLida;
    Aberturas::RecebeConsulta m_abertura;
};
