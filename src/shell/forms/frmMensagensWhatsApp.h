#pragma once
// The clinic's WhatsApp reminder settings, credits and package requests, and the monthly usage
// report (tab "TWhatsapp"). The first opening for a clinic writes its settings row (both
// options off, one log line). "Salvar" writes the two switches and the clinic's own text
// (at most 255 characters once its line ends are counted) and puts its log line on top of the
// stored log in the same statement. A package request is inserted pending ("S"); cancelling is
// one update that finds the request only while it is still pending.
#include <QPointer>
#include <QWidget>

class Dataset;
class DatasetGrid;
class QAction;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TMensagensWhatsApp : public QWidget
{
    Q_OBJECT

public:
    explicit TMensagensWhatsApp(QWidget *parent = nullptr);

    // Painel de controle
    QLabel *lbTotalCreditos = nullptr;
    QLabel *lbTotalPrevisto = nullptr;
    QDateEdit *dtMesRelatorio = nullptr;
    QPushButton *btnGerar = nullptr;
    QGroupBox *rgControleEnvio = nullptr;
    QRadioButton *rbEnvioDesativado = nullptr, *rbEnvioAtivado = nullptr;
    QGroupBox *rgMotivoCancelamento = nullptr;
    QRadioButton *rbMotivoDesativado = nullptr, *rbMotivoAtivado = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnPreVisualizar = nullptr;
    QPlainTextEdit *memoPersonalizada = nullptr;
    // Painel de compras
    QTableView *GridPacotes = nullptr;
    QAction *actSolicitarPacote = nullptr;
    QLabel *lbCodigo = nullptr, *lbCreditos = nullptr, *lbValor = nullptr, *lbDescricao = nullptr;
    QTableView *GridSolicitacoes = nullptr;
    QAction *actCancelarSolicitacao = nullptr;
    QTableView *GridCreditos = nullptr;

    // The form's datasets (session clinic as pCliID).
    Dataset *dsTotalCreditosDisponiveis = nullptr;
    Dataset *dsPrevisao = nullptr;
    Dataset *dsPacotesMensagens = nullptr;
    Dataset *dsSolicitacoesMen = nullptr;
    Dataset *dsCreditosClinica = nullptr;
    Dataset *dsConfiguraMensagens = nullptr;
    Dataset *dsRelatorio = nullptr;

    void abre();
    void salvar();
    void preVisualizar();
    void solicitarPacote();
    void cancelarSolicitacao();
    void gerar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void mostraConfiguracao();
    void mostraPacote();
    void atualizaAcoes();

    bool m_aberto = false;
};

namespace frmMensagensWhatsApp {
inline QPointer<TMensagensWhatsApp> MensagensWhatsApp;
} // namespace frmMensagensWhatsApp
