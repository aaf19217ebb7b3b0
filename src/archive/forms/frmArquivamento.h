#pragma once
// The archive window of a patient ("Arquivamento"): the files kept on the archive server with
// their thumbnails, sizes, dates, summaries and senders; search by text and date, open,
// download, send in the background, edit a summary, delete, and the clinic's used space.
// Every call waits behind the wait overlay; uploads run on threads of their own and report
// back here (after any call the window is waiting on). Closing stops every upload.
#include "ArquivamentoRegras.h"
#include "ArquivoEnvio.h"
#include "ArquivoLeitura.h"
#include "ArquivoRestCliente.h"
#include "Aberturas.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class DeferredTimer;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TArquivamento;

namespace ArquivamentoFormUnit {
inline QPointer<TArquivamento> Arquivamento;
} // namespace ArquivamentoFormUnit

class TArquivamento : public QDialog
{
    Q_OBJECT
public:
    // Opened with the patient and the button mode; the logged user, his password digest and kind
    // come from the session. `opcoes`: the archive server and its checks; the local settings
    // when not given.
    explicit TArquivamento(const Aberturas::Arquivamento &valores, QWidget *parent = nullptr,
                           std::optional<ArquivoRestCliente::Opcoes> opcoes = std::nullopt);
    ~TArquivamento() override;

    // The file a row shows (by row index of ListView1).
    const ArquivoLeitura::Entrada *entradaDaLinha(const QTreeWidgetItem *item) const;
    QString token() const { return m_cliente->token(); }
    int uploadsEmCurso() const;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();

    void FormShow();
    void TrataBotoes(const QString &modo);
    void PerformLoginAndLoadData();
    void btnListarClick();
    void btnSearchClick();
    void btnClearSearchClick();
    void ExecuteListFilesRequest(const ArquivoFiltro &filtro);
    void UpdateDetailsView(QTreeWidgetItem *item);
    void UpdateSpaceUsageDisplay();
    QString GetFormattedUsageString();
    void btnAbrirClick();
    void btnDownloadClick();
    void btnDeleteClick();
    void btnSaveSummaryClick();
    void btnUploadClick();
    void JvImage1Click();

    void recebeAviso(const ArquivoEnvio *envio, const ArquivoEnvio::Aviso &aviso);
    void processaAvisos();
    void HandleUploadProgress();
    void HandleUploadComplete();

    void ShowError(const QString &mensagem, const ArquivoResposta &resposta);
    void ShowWaitPanel(const QString &texto);
    void HideWaitPanel();
    QImage GetIconForFile(const QString &nome) const;
    ArquivoFiltro filtroBase() const;
    QTreeWidgetItem *linhaSelecionada() const;

    // Window fields.
    qint64 FCurrentClinicaID = 0;
    qint64 FCurrentPacienteID = 0;
    qint64 FCurrentUsuarioID = 0;
    QString FCurrentTipoUsuario;
    QString FCurrentSenha;
    qint64 FCurrentEspacoUsado = 0;
    qint64 FCurrentEspacoContratado = 0;
    Aberturas::Arquivamento m_valores;
    ArquivamentoRegras::Botoes m_botoes;
    bool m_mostrada = false;

    std::unique_ptr<ArquivoRestCliente> m_cliente;
    QList<ArquivoLeitura::Entrada> m_entradas;
    std::vector<std::unique_ptr<ArquivoEnvio>> m_envios;
    QList<std::pair<const ArquivoEnvio *, ArquivoEnvio::Aviso>> m_avisosPendentes;
    DeferredTimer *m_avisos = nullptr;

    QLabel *JvImage1 = nullptr;
    QLabel *JvImage2 = nullptr;
    QLabel *lblTitulo = nullptr;
    QPushButton *btnUpload = nullptr;
    QPushButton *btnDownload = nullptr;
    QPushButton *btnAbrir = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnListar = nullptr;
    QLabel *lblPaciente = nullptr;
    QLineEdit *edtSearch = nullptr;
    QDateEdit *dtpSearch = nullptr;
    QCheckBox *chkDtpSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClearSearch = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QLabel *Image1 = nullptr;
    QPlainTextEdit *memoResumo = nullptr;
    QProgressBar *barEspaco = nullptr;
    QLabel *lblSpaceUsage = nullptr;
    QPushButton *btnSaveSummary = nullptr;
    QLabel *lblProgressStatus = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QFrame *pnlWait = nullptr;
    QLabel *lblWaitMessage = nullptr;
};
