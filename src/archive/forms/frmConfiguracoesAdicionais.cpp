/*
 * Files, downloads, removes and describes patient documents in the cloud drive, with the questions
 * and messages that go with it. The work on the drive goes through DriveArquivamento, while the
 * found item, the transfer progress and the connection flag are shared through namespace
 * variables. Download, removal and details begin with the same lookup, whose item belongs to the
 * client's find cache and must not be used after a connect clears it. Creating the client does not
 * sign it in; ConectaGoogleDrive does that.
 */
#include "frmConfiguracoesAdicionais.h"

#include "ArquivamentoRegras.h"
#include "DriveArquivamento.h"
#include "DriveCliente.h"
#include "frmAuthWaitDialog.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "LocalSettings.h"
#include "WriteFailure.h"
#include "Desktop.h"
#include "Dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QUrl>

namespace frmConfiguracoesAdicionais {

bool shiftPressionadoAgora()
{
    // Calling an empty std::function throws, so the keyboard is asked unless a replacement was
    // set.
    if (ShiftPressionado)
        return ShiftPressionado();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace frmConfiguracoesAdicionais

using namespace frmConfiguracoesAdicionais;

namespace {

const QString kCaptionRemocao = QStringLiteral("Vestrel Clínica");

Dialogs::Button pergunta(const QString &texto, const QString &caption, Dialogs::Button padrao)
{
    return Dialogs::messageBox(texto, caption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, padrao);
}

} // namespace

TConfiguracoesAdicionais::TConfiguracoesAdicionais(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TConfiguracoesAdicionais"));
    setWindowTitle(QStringLiteral("Configurações adicionais"));
    dsDadosConexao = new Dataset(QStringLiteral("dsDadosConexão"), DmClinica->UniConnectionCliente, this);
    dsRefToken = new Dataset(QStringLiteral("dsRefToken"), DmClinica->UniConnectionCliente, this);
    // The flag is namespace-wide and outlives a form, while m_drive belongs to this one, so a new
    // form starts with it lowered.
    CompGerado = false;
}

TConfiguracoesAdicionais::~TConfiguracoesAdicionais()
{
    PParentFI = nullptr; // it lived in the client's cache
}

void TConfiguracoesAdicionais::CriaComponentes()
{
    // A repeated call returns here and keeps the client with its handlers and the items it has
    // cached, PParentFI among them.
    if (CompGerado && m_drive)
        return;
    m_drive = std::make_unique<TGoogleDrive>();
    const auto progresso = [this](TGoogleDrive &, qint64 position, qint64 total, bool &cancel) {
        OnProgress(position, total, cancel);
    };
    m_drive->setOnUploadProgress(progresso);
    m_drive->setOnDownloadProgress(progresso);
    m_drive->setLogFileName(LocalSettings::value(QStringLiteral("Drive"), QStringLiteral("ArquivoLog")).toString());
    m_drive->setOnLogRefused([](TGoogleDrive &, const QString &mensagem) { Dialogs::showMessage(mensagem); });
    CompGerado = true;
}

void TConfiguracoesAdicionais::OnProgress(qint64 position, qint64 total, bool &cancel)
{
    PgMax = int(total);
    PgPosition = int(position);
    // This runs inside the blocking transfer. Processing events lets windows repaint between two
    // steps, but it also lets other handlers run while the transfer is still on the stack.
    QCoreApplication::processEvents();
    cancel = FCancel;
}

void TConfiguracoesAdicionais::OnAuthCodeRequest(TGoogleDrive &drive, const DriveConsentimento &consentimento,
                                                 QString &code)
{
    frmAuthWaitDialog::OnAuthCodeRequest(drive, consentimento, code);
}

bool TConfiguracoesAdicionais::ConectaGoogleDrive()
{
    // Lowered before the attempt, so that both a false return and an exception from the connect
    // leave it false.
    PDriveConectado = false;
    CriaComponentes();
    PParentFI = nullptr; // the connect clears the find cache it lived in
    // Set before the connect, which may need an authorization code while it runs.
    m_drive->setOnAuthorizationCodeRequest(&TConfiguracoesAdicionais::OnAuthCodeRequest);
    if (!DriveArquivamento::conecta(*m_drive, *dsDadosConexao, *dsRefToken, Session.cliId()))
        return false;
    PDriveConectado = true;
    return true;
}

QString TConfiguracoesAdicionais::LocalizaeConfirmaExistencia(const QString &pNomeArqu, qint64 pProntNumDef)
{
    CriaComponentes();
    const DriveArquivamento::Achado a =
        DriveArquivamento::localizaArquivo(*m_drive, Session.cliId(), pProntNumDef, pNomeArqu);
    // PParentFI keeps its earlier value on "False", and after "Dir" it points to a folder. Callers
    // therefore read it only after comparing the answer with "File".
    if (a.tipo == DriveArquivamento::Existe::Nao)
        return QStringLiteral("False");
    PParentFI = a.item;
    return a.tipo == DriveArquivamento::Existe::Pasta ? QStringLiteral("Dir") : QStringLiteral("File");
}

void TConfiguracoesAdicionais::EnviaArquivo(qint64 pNumProntuario, const QString &pDescricaoArquivo,
                                            const QString &pCaminho)
{
    CriaComponentes();
    // The returned name is dropped; the call stands before the folder step so that a refused
    // number stops the filing before the drive is asked for anything.
    DriveArquivamento::arquivoNuvem(Session.cliId(), pNumProntuario, QString()); // a number too long stops here
    const DriveArquivamento::PastaProntuario pasta =
        DriveArquivamento::pastaDoProntuario(*m_drive, Session.cliId(), pNumProntuario);
    // An empty id means the patient's folder could not be had; erro then holds the text for the
    // user and nothing is uploaded.
    if (pasta.id.isEmpty()) {
        Dialogs::showMessage(pasta.erro);
        return;
    }
    UploadArquivo(pasta.id, pNumProntuario, pDescricaoArquivo, pCaminho);
}

bool TConfiguracoesAdicionais::UploadArquivo(const QString &pastaId, qint64 prontuario, const QString &descricao,
                                             const QString &caminho)
{
    FCancel = false;
    DriveArquivamento::Registro r;
    // Clinic, user, user kind and login are taken from the session here, so callers bring only the
    // document's own data.
    r.cliId = Session.cliId();
    r.prontuario = prontuario;
    r.descricao = descricao;
    r.usuario = Session.usuIDLogin;
    r.tipoUsuario = Session.TipoAcessoLiberado;
    r.loginPor = Session.LoginPor;
    const DriveArquivamento::Envio e =
        DriveArquivamento::sobe(*m_drive, *DmClinica->UniConnectionCliente, r, pastaId, caminho);
    Dialogs::showMessage(e.mensagem);
    return e.enviado;
}

bool TConfiguracoesAdicionais::LocalizaeBaixa(const QString &pNomeArqu, qint64 pProntNumDef)
{
    // A folder with the document's name ("Dir") counts as not found here.
    if (LocalizaeConfirmaExistencia(pNomeArqu, pProntNumDef) != QLatin1String("File"))
        return false;
    // The title begins with kPrefixo characters that are not part of the proposed name, and mid()
    // drops them below.
    TGDFileInfo *arquivo = PParentFI;
    // the server's title is offered bare: no folder of its own, no separator, no NUL
    const QString destino =
        Dialogs::saveFile(QStringLiteral("Salvar como"), QString(), QString(),
                          ArquivamentoRegras::nomeSeguro(arquivo->Title().mid(DriveArquivamento::kPrefixo)));
    // Giving up the save dialog still returns true: the result says that the cloud file exists,
    // not that it was downloaded.
    if (destino.isEmpty())
        return true;
    QSaveFile saida(destino); // the chosen file replaced only by a whole download
    if (!saida.open(QIODevice::WriteOnly))
        throw AppError(WriteFailure::message(saida, destino));
    FCancel = false;
    m_drive->Download(arquivo, &saida);
    // commit() also fails when an earlier write failed, so errors during the download surface here
    // and the file already at destino stays as it was.
    if (!saida.commit())
        throw AppError(WriteFailure::message(saida, destino));
    if (pergunta(QStringLiteral("O download terminou, deseja abrir o local onde o arquivo foi gravado?"),
                 QStringLiteral("VESTREL DIZEZURI"), Dialogs::Yes)
        == Dialogs::Yes)
        AbrePasta(destino);
    return true;
}

void TConfiguracoesAdicionais::AbrePasta(const QString &caminho)
{
    // Opens the folder, not the document: for "/docs/x.pdf" the path handed over is "/docs".
    Desktop::openUrl(QUrl::fromLocalFile(QFileInfo(caminho).absolutePath()));
}

bool TConfiguracoesAdicionais::RemoveArquivo(const QString &pNomeArqu, qint64 pProntNumDef, qint64 pNumControle)
{
    // Shift is read before the lookup and the questions, since the user may have let go of the key
    // by the time they are answered.
    const bool paraSempre = shiftPressionadoAgora();
    if (LocalizaeConfirmaExistencia(pNomeArqu, pProntNumDef) == QLatin1String("File")) {
        if (pergunta(QStringLiteral("Tem certeza que deseja remover este arquivo?, após a remoção este arquivo não "
                                    "poderá ser recuperado."),
                     kCaptionRemocao, Dialogs::No)
            != Dialogs::Yes)
            return false;
        // The second question is put only for a permanent removal. Both default to No, and any
        // answer other than Yes leaves file and row alone.
        if (paraSempre
            && pergunta(QStringLiteral("O arquivo será excluído definitivamente, sem passar pela lixeira. Deseja "
                                       "continuar?"),
                        kCaptionRemocao, Dialogs::No)
                   != Dialogs::Yes)
            return false;
        TGDFileInfo *arquivo = PParentFI;
        // The shared pointer is cleared before the removal, so it cannot go on naming an item that
        // is gone; the local copy serves this one call.
        PParentFI = nullptr;
        return DriveArquivamento::remove(*m_drive, *DmClinica->UniConnectionCliente, Session.cliId(), pNumControle,
                                         arquivo, paraSempre, Session.LoginPor);
    }
    // Reached for "Dir" as well as "False". The null item passed below means there is no cloud
    // file to delete, only the row, so the Shift state plays no part.
    if (pergunta(QStringLiteral("O arquivo não se encontra mais na nuvem, deseja remover a referência?"),
                 kCaptionRemocao, Dialogs::No)
        != Dialogs::Yes)
        return false;
    return DriveArquivamento::remove(*m_drive, *DmClinica->UniConnectionCliente, Session.cliId(), pNumControle, nullptr,
                                     false, Session.LoginPor);
}

void TConfiguracoesAdicionais::FileInfo(const QString &pNomeArqu, qint64 pProntNumDef)
{
    if (LocalizaeConfirmaExistencia(pNomeArqu, pProntNumDef) != QLatin1String("File"))
        return;
    Dialogs::showMessage(DriveArquivamento::detalhes(*m_drive, PParentFI));
}
