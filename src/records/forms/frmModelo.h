#pragma once
// TModelo: the modal form in which a doctor writes one document of one appointment (a
// prescription, a certificate, an exam-request justification or an attendance certificate),
// usually from a saved model whose placeholders are filled with the appointment's patient,
// doctor and appointment data. The document is one row of evolucao per appointment and kind,
// edited through the shared dsEvolucao; it is saved, printed and saved as a new model.
//
// Opener (the agenda, once it found the appointment's patient), through the form registry:
//   // the kind R, A, J or C (DocumentKind) and the appointment's Con_Codigo
//   RegisteredForms::openModal(Aberturas::kModelo, {.TipoChamada = QStringLiteral("R"), .CodConsultaModelo = con});
// Patient, doctor and appointment are read by the appointment's code in the session clinic:
// the form never follows a shared list's current row.
//
// The signature panel beside the editor exports the stored document to a PDF in the
// temporary folder, runs the PDF reader of the local settings on it (LocalAdobeReader) and
// stores the file when the reader changed it (ModArquivo, ModHash, ModNome, ...); it views the
// stored file again and mails it to the patient through the installation's SMTP server.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include "DocumentoVariaveis.h"
#include "SmtpMail.h"

class DataLink;
class QLabel;
class QPushButton;
class QHBoxLayout;
class TModelBar;
class TPatientStrip;

namespace PrivateFiles {
class Folder;
}
namespace RichEdit {
class TRichEditorFrame;
}

class TModelo : public QDialog
{
    Q_OBJECT
public:
    explicit TModelo(const Aberturas::Modelo &abertura, QWidget *parent = nullptr);

    // What the form was opened with.
    const Aberturas::Modelo &abertura() const { return m_abertura; }
    ~TModelo() override;

    // The operations of the form, under their names.
    void FormShow();
    void btnCarregaModeloClick();
    void btnCadastraClick();
    void btnSalvaClick();
    void btnSalvaModeloClick();
    void btnImprimeClick();
    void btnFecharClick();
    // The signature panel: its refresh (end of the opening, after signing, viewing and
    // mailing) and its four buttons.
    void AtualizaAssinaturaEnvioEmail();
    void btnAssinarDigitalmenteClick();
    void btnVizualizarArquivoClick();
    void btnLerManualClick();
    void btnEnviaClick();

    QLabel *lbtitulo = nullptr;
    TModelBar *barraModelos = nullptr;
    TPatientStrip *faixaPaciente = nullptr;
    RichEdit::TRichEditorFrame *editor = nullptr;
    QPushButton *btnSalvaModelo = nullptr;
    QWidget *pnlAssinatura = nullptr; // beside the editor: the signature panel
    QLabel *jvLbInformaArquivo = nullptr;
    QLabel *jvSituaDoEmail = nullptr;
    QLabel *dbPacEmail = nullptr;
    QPushButton *btnAssinarDigitalmente = nullptr;
    QPushButton *btnVizualizarArquivo = nullptr;
    QPushButton *btnLerManual = nullptr;
    QPushButton *btnEnvia = nullptr;

    // What the form was opened for (read at opening).
    const DocumentoVariaveis::Fontes &fontes() const { return m_fontes; }
    QString tipo() const { return m_tipo; }
    qint64 conCodigo() const { return m_conCodigo; }
    // The mail account the panel prepared from the settings (valid while sending is enabled).
    const SmtpMail::Account &contaEmail() const { return m_conta; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    // "Salvar": false when nothing was stored.
    bool salvar();
    void abrirDocumento();
    QVariant medicoDaConsulta() const;
    void montarPainelAssinatura(QHBoxLayout *area);
    // The reader checks of signing and viewing: false (after the message) when unusable.
    bool leitorConfigurado() const;
    // Prepares the mail account from the settings; false when there are none.
    bool preparaClienteEmail();
    // The name of the stored PDF in the temporary folder (ModNome made a bare name).
    QString nomeTemporario() const;
    // Removes a file left in the temporary folder (through its handle); false (after the
    // message) when it stays.
    static bool liberaArquivo(const PrivateFiles::Folder &pasta, const QString &nome, const QString &emUso);
    QString pacCodigo() const;

    DataLink *m_link = nullptr;
    DocumentoVariaveis::Fontes m_fontes;
    QString m_tipo;
    qint64 m_conCodigo = 0;
    bool m_shown = false;
    SmtpMail::Account m_conta;
    Aberturas::Modelo m_abertura;
};

namespace frmModelo {
inline QPointer<TModelo> Modelo;
} // namespace frmModelo
