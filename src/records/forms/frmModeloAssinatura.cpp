// The signature panel of TModelo: signing the stored document in the outside PDF reader,
// viewing the signed file, the signature manual and mailing the signed file to the patient.
#include "frmModelo.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppError.h"
#include "Clock.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "SmtpMailWaiting.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "DocumentKind.h"
#include "DocumentoAssinado.h"
#include "Folders.h"
#include "LocalSettings.h"
#include "ProgramWait.h"
#include "PrivateFiles.h"
#include "ProntuarioConsultas.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmImpressaoReceituarioAtestado.h"
#include "WriteFailure.h"
#include "myProcs.h"

namespace {

const QString kDica = QStringLiteral("Leia as instruções ao clicar");
const QString kAguardaLeitor = QStringLiteral("Aguardando o fechamento do Adobe Reader...");
const QString kErroPdf = QStringLiteral("Um erro foi encontrado ao gerar o arquivo PDF para assinatura.");
const QString kNaoEncontrado = QStringLiteral("O arquivo não foi encontrado.");
constexpr int kTamanhoPacEmail = 50; // cad_paciente.Pac_Email

// Style shared by the panel's two status labels. Word wrap is needed because the panel has a fixed
// width and the texts change with the document's state.
QLabel *rotuloGrande(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *label = new QLabel(texto, parent);
    label->setObjectName(nome);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPointSize(14);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: silver;"));
    return label;
}

QPushButton *botao(const QString &nome, const QString &texto, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nome);
    b->setToolTip(kDica);
    // Keeps Return in the dialog from pressing a panel button and starting a signature or a
    // mailing by accident.
    b->setAutoDefault(false);
    return b;
}

// A null field becomes empty text, so callers can test and show it without handling null apart.
QString textoCampo(const QVariantMap &row, const char *name)
{
    const QVariant v = DocumentoVariaveis::campo(row, QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

// Copies the current row into a map that stays valid when the dataset moves or closes. A closed or
// empty dataset gives an empty map.
QVariantMap linhaAtual(Dataset *ds)
{
    QVariantMap row;
    if (!ds->isOpen() || ds->isEmpty())
        return row;
    for (const QString &name : ds->fieldNames())
        row.insert(name, ds->value(name));
    return row;
}

// The address box: caption, prompt, proposal; at most `limite` characters. False when cancelled.
bool perguntaEmail(const QString &caption, const QString &prompt, QString &valor, int limite)
{
    // There is no form at hand in this free function, so the active window becomes the parent and
    // the box opens over it.
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("InputQuery"));
    dlg.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dlg);
    auto *label = new QLabel(prompt, &dlg);
    label->setObjectName(QStringLiteral("lbPrompt"));
    layout->addWidget(label);
    auto *edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("edtValor"));
    // Set before the text, because QLineEdit cuts a proposal to the limit: with 50, a stored
    // address of 60 characters shows its first 50.
    edit->setMaxLength(limite);
    edit->setText(valor);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);
    if (Dialogs::execModal(&dlg) != QDialog::Accepted)
        return false;
    // Written only after OK, so a cancelled box leaves the caller's value unchanged.
    valor = edit->text();
    return true;
}

// The temporary folder, kept open: every file of the panel is written, read and removed
// through its handle, so a link swapped in for its name meanwhile is never followed.
PrivateFiles::Folder pastaTemporaria()
{
    PrivateFiles::Folder pasta = Folders::tempFolder();
    // Throws instead of handing back a closed folder, so callers can use the result without
    // testing it.
    if (!pasta.isOpen())
        throw AppError(Folders::tempFolderMessage(pasta));
    return pasta;
}

// The bytes of `nome` in the folder, read through its handle without following a link; false
// when it cannot be read.
bool lePelaPasta(const PrivateFiles::Folder &pasta, const QString &nome, QByteArray *bytes)
{
    QFile f;
    QString porque;
    // The reason goes to the log only; each caller shows the user a message that fits its own
    // step.
    if (!PrivateFiles::openToRead(pasta, nome, f, &porque)) {
        qWarning("Leitura de %s: %s", qPrintable(pasta.filePath(nome)), qPrintable(porque));
        return false;
    }
    *bytes = f.readAll();
    // readAll returns whatever it got even when reading breaks off, so the error state is what
    // tells a whole file from a partial one.
    return f.error() == QFile::NoError;
}

// The reader is handed the file's path only while that path leads to the file held.
void confereParaAbrir(const myProcs::ArquivoParaAbrir &arquivo)
{
    if (const QString recusa = arquivo.recusa(); !recusa.isEmpty())
        throw AppError(recusa);
}

} // namespace

// Builds the panel and adds it to the layout beside the editor. It is called from the form's
// constructor, before a document is open, so the labels start with the texts for no file and no
// mail sent.
void TModelo::montarPainelAssinatura(QHBoxLayout *area)
{
    pnlAssinatura = new QWidget(this);
    pnlAssinatura->setObjectName(QStringLiteral("pnlAssinatura"));
    pnlAssinatura->setFixedWidth(260);
    auto *col = new QVBoxLayout(pnlAssinatura);
    jvLbInformaArquivo = rotuloGrande(QStringLiteral("jvLbInformaArquivo"),
                                      QString::fromUtf8(DocumentoAssinado::kSemArquivo), pnlAssinatura);
    jvSituaDoEmail = rotuloGrande(QStringLiteral("jvSituaDoEmail"),
                                  QString::fromUtf8(DocumentoAssinado::kEmailNaoEnviado), pnlAssinatura);
    dbPacEmail = new QLabel(pnlAssinatura);
    dbPacEmail->setObjectName(QStringLiteral("dbPacEmail"));
    dbPacEmail->setAlignment(Qt::AlignCenter);
    dbPacEmail->setWordWrap(true);
    QFont bold = dbPacEmail->font();
    bold.setBold(true);
    dbPacEmail->setFont(bold);
    dbPacEmail->setStyleSheet(QStringLiteral("color: navy;"));
    btnAssinarDigitalmente =
        botao(QStringLiteral("btnAssinarDigitalmente"), QStringLiteral("Assinar Digitalmente"), pnlAssinatura);
    btnVizualizarArquivo =
        botao(QStringLiteral("btnVizualizarArquivo"), QStringLiteral("Visualizar arquivo assinado"), pnlAssinatura);
    btnLerManual = botao(QStringLiteral("btnLerManual"), QStringLiteral("Ler o Manual de Assinatura"), pnlAssinatura);
    btnEnvia = botao(QStringLiteral("btnEnvia"), QStringLiteral("Enviar PDF Assinado por E-Mail"), pnlAssinatura);
    col->addWidget(jvLbInformaArquivo);
    col->addWidget(jvSituaDoEmail);
    col->addWidget(dbPacEmail);
    col->addSpacing(12);
    for (QPushButton *b : {btnAssinarDigitalmente, btnVizualizarArquivo, btnLerManual, btnEnvia})
        col->addWidget(b);
    col->addStretch(1);
    // Viewing and mailing need a stored file, which is not known yet. AtualizaAssinaturaEnvioEmail
    // sets the real state once the document is open.
    btnVizualizarArquivo->setEnabled(false);
    btnEnvia->setEnabled(false);
    area->addWidget(pnlAssinatura);
}

// Takes the code from the patient's row and falls back to the appointment's row when it is null
// there. Empty text means neither has it. The result is used in the PDF's name and to store the
// patient's address.
QString TModelo::pacCodigo() const
{
    QVariant v = DocumentoVariaveis::campo(m_fontes.paciente, QStringLiteral("Pac_Codigo"));
    if (v.isNull())
        v = DocumentoVariaveis::campo(m_fontes.atendimento, QStringLiteral("Pac_Codigo"));
    return v.isNull() ? QString() : v.toString();
}

// Fills m_conta from two sources: server, port and TLS mode from the first row of dsEmail, user
// and password from the clinic's row in dsEmpresa. With no mail settings it returns false before
// changing m_conta.
bool TModelo::preparaClienteEmail()
{
    Dataset *ds = DmClinica->dsEmail;
    // Read again at every refresh: settings changed meanwhile are used.
    ds->close();
    ds->open();
    if (ds->isEmpty())
        return false;
    ds->first();
    Dataset *empresa = DmClinica->dsEmpresa;
    // Reads one field of the clinic's row and gives empty text when that dataset is closed or has
    // no row.
    const auto clinica = [empresa](const char *name) {
        return empresa->isOpen() && !empresa->isEmpty() ? empresa->value(QString::fromLatin1(name)).toString()
                                                        : QString();
    };
    m_conta.host = ds->value(QStringLiteral("servidorsaida")).toString();
    m_conta.port = ds->value(QStringLiteral("portasaida")).toInt();
    m_conta.user = clinica("Cli_MailUsuario");
    m_conta.password = clinica("Cli_MailSenha");
    m_conta.tls = DocumentoAssinado::modoTls(ds->value(QStringLiteral("tipoautenticacao")).toString(), m_conta.tls);
    return true;
}

// Recomputes the whole panel from the document's current row. The decisions are left to
// DocumentoAssinado::estadoPainel; this method gathers its input and applies the outcome, so it
// has to run after each change to the Mod fields.
void TModelo::AtualizaAssinaturaEnvioEmail()
{
    Dataset *doc = DmClinica->dsEvolucao;
    // A new document counts as a row while it is still being inserted. Without any row the three
    // values stay empty and the panel shows an unsigned document.
    const bool linha = doc->isOpen() && (doc->state() == Dataset::State::Insert || !doc->isEmpty());
    const QString hash = linha ? doc->value(QStringLiteral("ModHash")).toString() : QString();
    const QString enviado = linha ? doc->value(QStringLiteral("ModEmailEnviado")).toString() : QString();
    const QDateTime quando = linha ? doc->value(QStringLiteral("ModDataEmailEnviado")).toDateTime() : QDateTime();
    // The mail settings are read only when a signature digest is stored; for an unsigned document
    // the right side is skipped and configurado is false.
    const bool configurado = !hash.trimmed().isEmpty() && preparaClienteEmail();
    const DocumentoAssinado::EstadoPainel e = DocumentoAssinado::estadoPainel(hash, configurado, enviado, quando);
    btnAssinarDigitalmente->setEnabled(e.assinar);
    btnVizualizarArquivo->setEnabled(e.visualizar);
    btnEnvia->setEnabled(e.enviar);
    // The labels are optional results: when one is absent, the text already shown is kept.
    if (e.rotuloArquivo)
        jvLbInformaArquivo->setText(*e.rotuloArquivo);
    if (e.rotuloEmail)
        jvSituaDoEmail->setText(*e.rotuloEmail);
    dbPacEmail->setText(textoCampo(m_fontes.paciente, "Pac_Email"));
    // Paints at once instead of waiting for the event loop to come round.
    pnlAssinatura->repaint();
}

// Tests the configured path in two steps, each with its own message: first that one is set, then
// that it exists on this machine. Signing and viewing call it before they touch any file.
bool TModelo::leitorConfigurado() const
{
    const QString leitor = Session.LocalAdobeReader;
    if (leitor.trimmed().isEmpty()) {
        RegistryKit::info(
            QStringLiteral("O Adobe Reader não esta configurado no sistema, informe ao administrador do sistema."));
        return false;
    }
    if (!QFileInfo::exists(leitor)) {
        RegistryKit::info(QStringLiteral(
            "O Adobe Reader não foi encontrado no local configurado no sistema, informe ao administrador do sistema."));
        return false;
    }
    return true;
}

bool TModelo::liberaArquivo(const PrivateFiles::Folder &pasta, const QString &nome, const QString &emUso)
{
    // a folder at the name stays (removeFile leaves it), and holds the name as a file in use would
    QFile resta;
    QString porque;
    // Both tests are needed. The removal may fail outright, or it may report success while
    // something at the name can still be opened; either way the name is not free, the caller's
    // message is shown and the operation stops.
    if (!PrivateFiles::removeFile(pasta, nome) || PrivateFiles::openToRead(pasta, nome, resta, &porque)) {
        RegistryKit::error(emUso);
        return false;
    }
    return true;
}

// Viewing and mailing reuse the name stored at signing. The name built from the title and the
// patient code is passed along as the default for nomeSeguro.
QString TModelo::nomeTemporario() const
{
    const QString padrao = DocumentoAssinado::nomeArquivo(lbtitulo->text(), pacCodigo());
    return DocumentoAssinado::nomeSeguro(DmClinica->dsEvolucao->value(QStringLiteral("ModNome")).toString(), padrao);
}

// Exports the stored document to a PDF, waits while the user signs it in the reader, and stores
// the file only if its bytes changed. The stages depend on each other: name freed, text saved, row
// read again, PDF written, reader closed, bytes compared, row posted.
void TModelo::btnAssinarDigitalmenteClick()
{
    if (!leitorConfigurado())
        return;
    const QString leitor = Session.LocalAdobeReader;
    const PrivateFiles::Folder pasta = pastaTemporaria();
    const QString nome = DocumentoAssinado::nomeArquivo(lbtitulo->text(), pacCodigo());
    const QString arquivo = pasta.filePath(nome);
    // Done before saving and exporting, so a copy still open in the reader stops the work before
    // the document is touched.
    if (!liberaArquivo(pasta, nome,
                       QStringLiteral("Não foi possível gerar o arquivo para assinatura, ele se encontra em "
                                      "uso, feche qualquer arquivo aberto no Adobe Reader.")))
        return;

    Dataset *doc = DmClinica->dsEvolucao;
    if (doc->state() == Dataset::State::Edit || doc->state() == Dataset::State::Insert)
        salvar();

    // The PDF is made from the row as stored, read through the print dataset with the same
    // parameters as the preview, and not from the editor.
    Dataset *imp = DmClinica->dsEvolucaoImprime;
    imp->close();
    imp->setParam(QStringLiteral("pCliID"), Session.cliId());
    imp->setParam(QStringLiteral("pConCodigo"), m_conCodigo);
    imp->setParam(QStringLiteral("pEvolTipo"), m_tipo);
    imp->open();
    if (imp->isEmpty()) {
        RegistryKit::info(kErroPdf);
        return;
    }
    {
        // The block ends the report and the SaveFile before the PDF is read back and passed to the
        // reader.
        TImpressaoReceituarioAtestado impressao(linhaAtual(imp), DocumentModels::cabecalhoClinica());
        impressao.setTitulo(DocumentKind::printTitle(m_tipo));
        impressao.setOid(DocumentKind::oid(m_tipo));
        // The signature notice is switched on for this PDF, while the ordinary print preview
        // switches it off.
        impressao.setAvisoAssinatura(true);
        // A failed export starts no reader. The document waits in the temporary folder, its
        // user's alone: the report writes a new private file of its own, which then takes the
        // name (a link at the name is replaced, never written through).
        PrivateFiles::SaveFile pdf(pasta, nome);
        // Each step runs only if the one before it succeeded, and the PDF gets its final name only
        // at commit. Only an error of the file itself is logged; a failed report has no file error
        // to tell, and the user gets the same message in both cases.
        if (!pdf.open() || impressao.exportPdf(pdf.temporaryPath()) != ReportResult::Done || !pdf.commit()) {
            if (pdf.error() != QFileDevice::NoError)
                qWarning("PDF para assinatura %s: %s", qPrintable(arquivo), qPrintable(pdf.errorString()));
            RegistryKit::info(kErroPdf);
            return;
        }
    }
    // Holds the PDF as exported. It has to be read before the reader starts, as it is the only
    // reference for telling whether the user changed the file.
    QByteArray antes;
    myProcs::ArquivoParaAbrir paraAssinar;
    QString mensagem;
    if (!lePelaPasta(pasta, nome, &antes) || !paraAssinar.segura(pasta, nome, &mensagem)) {
        RegistryKit::info(kErroPdf);
        return;
    }
    confereParaAbrir(paraAssinar);

    // The file is one argument, whatever blanks or accents its name holds.
    ProgramWait::runAndWait(leitor, {QDir::toNativeSeparators(arquivo)}, kAguardaLeitor);

    // Read once, through the folder written (the reader may have saved a new file under the
    // name): the digest stored is the one of the bytes stored.
    QByteArray bytes;
    if (!lePelaPasta(pasta, nome, &bytes)) {
        RegistryKit::info(kNaoEncontrado);
        return;
    }
    // Closing the reader without saving leaves the same bytes. Nothing is written then, so the row
    // keeps the signature data it had.
    if (bytes == antes) {
        RegistryKit::info(QStringLiteral("O arquivo não foi alterado, ele não será gravado no formulário."));
        return;
    }

    // After a save the row is in Browse, and values can be set only once it is in Edit.
    if (doc->state() != Dataset::State::Edit && doc->state() != Dataset::State::Insert)
        doc->edit();
    doc->setValue(QStringLiteral("ModData"), Clock::today());
    // Stored as 32 hexadecimal characters. Any text here that is not blank is also what makes the
    // panel go on to look for mail settings, so it belongs together with ModArquivo.
    doc->setValue(QStringLiteral("ModHash"),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    // Kept so that viewing and mailing can write the file out again under the same name.
    doc->setValue(QStringLiteral("ModNome"), nome);
    doc->setValue(QStringLiteral("ModArquivo"), bytes);
    doc->setValue(QStringLiteral("ModTamanhoArquivoKb"), DocumentoAssinado::tamanhoKb(bytes.size()));
    doc->post();

    // Removed only after the post, so if storing fails with an exception the signed file is still
    // in the temporary folder.
    PrivateFiles::removeFile(pasta, nome);
    AtualizaAssinaturaEnvioEmail();
}

// Writes the stored file to the temporary folder, shows it in the reader and removes it. Nothing
// is read back, so changes saved in the reader do not reach the document.
void TModelo::btnVizualizarArquivoClick()
{
    if (!leitorConfigurado())
        return;
    const PrivateFiles::Folder pasta = pastaTemporaria();
    const QString nome = nomeTemporario();
    if (!liberaArquivo(pasta, nome,
                       QStringLiteral("Não foi possível gerar o arquivo para visualizar, ele se encontra em "
                                      "uso, feche qualquer arquivo aberto no Adobe Reader.")))
        return;
    // a document of the temporary folder: its user's alone, as the folder is, written through
    // the folder's handle under a new name then renamed over its own (a link at the name is
    // replaced, never written through)
    myProcs::ArquivoParaAbrir arquivo;
    QString mensagem;
    // The bytes come from ModArquivo in the database. When they cannot be written, the exception
    // ends the handler before the reader is started.
    if (!arquivo.grava(pasta, nome, DmClinica->dsEvolucao->value(QStringLiteral("ModArquivo")).toByteArray(),
                       &mensagem))
        throw AppError(mensagem);
    confereParaAbrir(arquivo);
    // The wait is needed because the file is deleted right after it; otherwise it could vanish
    // while the reader is still loading it.
    ProgramWait::runAndWait(Session.LocalAdobeReader, {QDir::toNativeSeparators(arquivo.caminho())}, kAguardaLeitor);
    PrivateFiles::removeFile(pasta, nome);
    AtualizaAssinaturaEnvioEmail();
}

void TModelo::btnLerManualClick()
{
    RegistryKit::openHelp(QStringLiteral("Manual de Assinatura Digital.pdf"));
}

// Asks for the address, stores it on the patient, writes the signed file out, mails it and marks
// the document as sent. The mark comes last, so it appears only for a message whose sending
// succeeded.
void TModelo::btnEnviaClick()
{
    const QString atual = textoCampo(m_fontes.paciente, "Pac_Email");
    const bool temEmail = !atual.trimmed().isEmpty();
    QString email = atual;
    // Cancelling sends nothing and writes nothing.
    if (!perguntaEmail(QStringLiteral("VESTREL DIZEZURI"),
                       temEmail ? QStringLiteral("Confirme o e-mail para envio.")
                                : QStringLiteral("Informe o e-mail para envio."),
                       email, kTamanhoPacEmail))
        return;
    // Trimmed before the check, so blanks around a pasted address neither fail the validation nor
    // get stored.
    email = email.trimmed();
    if (!myProcs::ValidarEMail(email)) {
        RegistryKit::error(QStringLiteral("O E-mail informado não é válido."));
        return;
    }

    // The address goes to the document's own patient, in the session clinic.
    const QString pac = pacCodigo();
    {
        // Stored before the mail is built, so a confirmed address stays on the patient even when
        // the sending fails later.
        ProntuarioConsultas::gravaEmailPaciente(*DmClinica->UniConnectionCliente, Session.cliId(), pac.toLongLong(),
                                                email);
    }
    // The copy in memory must follow the database: the panel refresh at the end writes the label
    // from m_fontes and would otherwise bring the old address back.
    m_fontes.paciente.insert(QStringLiteral("Pac_Email"), email);
    dbPacEmail->setText(email);

    Dataset *doc = DmClinica->dsEvolucao;
    const PrivateFiles::Folder pasta = pastaTemporaria();
    const QString nome = nomeTemporario();
    if (!liberaArquivo(pasta, nome,
                       QStringLiteral("Não foi possível gerar o arquivo para enviar, ele se encontra em "
                                      "uso, feche qualquer arquivo aberto no Adobe Reader.")))
        return;
    // The attachment is made from these bytes, not from the file written below, so what is mailed
    // is exactly what is stored.
    const QByteArray bytes = doc->value(QStringLiteral("ModArquivo")).toByteArray();
    {
        const QString arquivo = pasta.filePath(nome);
        PrivateFiles::SaveFile f(pasta, nome);
        // A failed write throws, and the handler ends before any message is sent.
        if (!f.writeWhole(bytes))
            throw AppError(WriteFailure::message(f, arquivo));
    }

    Dataset *empresa = DmClinica->dsEmpresa;
    // The same copy of the clinic's row serves the body, the sender and the subject, so the three
    // agree.
    const QVariantMap clinica = linhaAtual(empresa);
    DocumentoAssinado::DadosCorpo dados;
    dados.pacNome = textoCampo(m_fontes.paciente, "Pac_Nome");
    dados.medNome = textoCampo(m_fontes.medico, "Med_Nome");
    dados.medCrm = textoCampo(m_fontes.medico, "Med_CRM");
    // Only the day is kept here; the hour travels as separate text in conHora.
    dados.conData = DocumentoVariaveis::campo(m_fontes.atendimento, QStringLiteral("Con_Data")).toDate();
    dados.conHora = textoCampo(m_fontes.atendimento, "Con_Hora");
    dados.clinica = clinica;
    dados.tipo = m_tipo;
    dados.siteValidacao = QString::fromUtf8(frmImpressaoReceituarioAtestado::EnderecoValidacaoAssinatura);
    dados.siteFabricante = LocalSettings::text(QString::fromLatin1(LocalSettings::Keys::Web),
                                               QString::fromLatin1(LocalSettings::Keys::Site));
    dados.suporte = DocumentoAssinado::enderecoDeLink(LocalSettings::text(
        QString::fromLatin1(LocalSettings::Keys::Web), QString::fromLatin1(LocalSettings::Keys::EmailSuporte)));

    SmtpMail::Message msg;
    // The sender shown in the message has its own field, apart from the user name with which
    // m_conta logs in to the server.
    msg.from = textoCampo(clinica, "Cli_EmailAssinatura");
    msg.to = email;
    msg.subject = DocumentoAssinado::assunto(textoCampo(clinica, "Cli_Fantasia"));
    msg.body = DocumentoAssinado::corpo(dados);
    msg.attachment = bytes;
    msg.attachmentName = nome;

    // The account is the one prepared by the last panel refresh; it is not read again here. That
    // refresh passes on whether settings were found when it decides if this button is enabled.
    const SmtpMail::Result r = SmtpMail::sendWaiting(m_conta, msg, QStringLiteral("Enviando e-mail..."));
    if (!r.ok()) {
        // Nothing is marked; the file stays for the next mailing to replace.
        Dialogs::showError(r.error);
        return;
    }

    // The sent mark is an ordinary edit of the document's row, so a browsed row first has to enter
    // Edit.
    if (doc->state() != Dataset::State::Edit && doc->state() != Dataset::State::Insert)
        doc->edit();
    doc->setValue(QStringLiteral("ModEmailEnviado"), QStringLiteral("S"));
    // Holds date and time, unlike ModData. The panel refresh reads it together with the S above to
    // build the mail label.
    doc->setValue(QStringLiteral("ModDataEmailEnviado"), Clock::now());
    doc->post();

    // As after signing, the file is removed only once the row is posted, and the refresh then
    // shows the new state.
    PrivateFiles::removeFile(pasta, nome);
    AtualizaAssinaturaEnvioEmail();
}
