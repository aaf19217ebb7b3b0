#include "LoteGravacao.h"

#include "LoteRegistro.h"
#include "myProcsSistema.h"
#include "DbConnection.h"
#include "TransactionGuard.h"
#include "Clock.h"
#include "FolderSync.h"
#include "PrivateFiles.h"
#include "ResumoRapido.h"
#include "WriteFailure.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace LoteGravacao {

namespace {

using Tipo = Resultado::Tipo;

Resultado falha(Tipo tipo, const QString &mensagem)
{
    Resultado r;
    r.tipo = tipo;
    r.mensagem = mensagem;
    return r;
}

// `criadas`: the folders made for the file, kept across the attempts of one save (the next
// attempt finds them there and makes none).
Resultado umaVez(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido,
                 QStringList &criadas)
{
    LoteRegistro::Exportacao exportacao;
    TransactionGuard tx(conn);
    const qint64 numero = sequencia.reserva(conn, mensagem.numeroLote());
    LoteRegistro::passo("numero");
    const QDateTime momento = Clock::now();
    const TissMensagem::Arquivo arq = mensagem.prepara(numero, momento);
    if (arq.hash.isEmpty())
        return falha(Tipo::Falha, QStringLiteral("Não foi possível montar o arquivo XML."));

    const myProcs::PastaXML pasta = pedido.pasta ? pedido.pasta() : myProcs::PastaXML();
    if (!pasta.isOpen())
        return falha(Tipo::Pasta, mensagemPasta(pasta.motivo));
    criadas << pasta.criadas;
    // the folders made now durable in their parents at once, whatever becomes of this save: a
    // later save finds them there and makes none
    if (const QString erro = sincronizaCriadas(criadas, pasta); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    const QString caminho = pasta.caminho() + arq.nome;
    if (caminho.size() > kCaminhoMax)
        return falha(Tipo::Falha,
                     QStringLiteral("O caminho do arquivo passa de %1 caracteres: %2").arg(kCaminhoMax).arg(caminho));

    // every file written under a temporary name and synced first, so the record knows each one's
    // bytes before any takes its name; written, packed and flushed through the folder kept open (a
    // link put in place of a level since it was checked is never written through)
    QByteArray bytes; // the XML's, when it is packed too
    if (pedido.zip)
        bytes = mensagem.bytes();
    Preparado xml = pedido.zip ? preparaBytes(bytes, pasta.pasta, arq.nome) : preparaArquivo(mensagem, pasta.pasta, arq.nome);
    if (!xml.erro.isEmpty())
        return falha(Tipo::Falha, xml.erro);
    exportacao.preparado(pasta.pasta, std::move(xml.arquivo), arq.nome, xml.hash);
    LoteRegistro::passo("xml escrito");
    if (pedido.zip) {
        const QString nomeZip = arq.nome.left(arq.nome.size() - 4) + QStringLiteral(".zip");
        QString erro;
        const std::optional<QByteArray> zip = myProcs::Compacta(bytes, caminho, momento, &erro);
        if (!zip) {
            qWarning("%s", qPrintable(erro));
            return falha(Tipo::Falha, QStringLiteral("Não foi possível compactar o arquivo %1.").arg(caminho));
        }
        Preparado z = preparaBytes(*zip, pasta.pasta, nomeZip);
        if (!z.erro.isEmpty())
            return falha(Tipo::Falha, z.erro);
        exportacao.preparado(pasta.pasta, std::move(z.arquivo), nomeZip, z.hash);
        LoteRegistro::passo("zip escrito");
    }

    // the export's record before any file takes its name: a kill or a power cut from here on
    // leaves it, and nothing of the export is in place without it
    const LoteRegistro::Prova prova{LoteRegistro::Prova::Tipo::ArquivoNovo, pedido.cliId, pedido.lote, numero, caminho};
    if (const QString motivo = exportacao.anuncia(conn, prova, pasta.pasta.path()); !motivo.isEmpty())
        return falha(Tipo::Falha, LoteRegistro::mensagemSemRegistro(pedido.lote, motivo));
    if (const QString erro = exportacao.poeNoLugar(); !erro.isEmpty())
        return falha(Tipo::Falha, erro);

    sequencia.registraArquivo(conn, numero, caminho);
    if (pedido.escritas)
        pedido.escritas(conn, caminho);
    LoteRegistro::passo("banco");
    // the new names durable before the number's row says the file is there
    if (const QString erro = sincronizaPasta(pasta.pasta, caminho); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    LoteRegistro::passo("pasta sincronizada");
    Resultado r;
    r.tipo = Tipo::Gravado;
    const LoteRegistro::Desfecho d = exportacao.confirma(tx, conn, QStringLiteral("arquivo ") + caminho);
    if (d.tipo == LoteRegistro::Desfecho::Tipo::Incerto) {
        r.tipo = Tipo::Incerto;
        r.mensagem = d.mensagem;
    }

    r.caminho = caminho;
    r.hash = arq.hash;
    r.numero = numero;
    return r;
}

} // namespace

namespace {

// A private file of its own beside the name (0600, made new: never a link planted there), its
// bytes written by `escreve` (which adds them to the hash as it goes) and synced here, the result
// checked; not yet renamed.
Preparado prepara(const PrivateFiles::Folder &pasta, const QString &nome,
                  const std::function<bool(QFileDevice &, ResumoRapido &)> &escreve)
{
    Preparado p;
    p.arquivo = std::make_unique<PrivateFiles::SaveFile>(pasta, nome);
    PrivateFiles::SaveFile &arquivo = *p.arquivo;
    const QString caminho = pasta.filePath(nome);
    ResumoRapido resumo;
    if (!arquivo.open() || !escreve(arquivo.device(), resumo)) {
        const QString motivo = WriteFailure::reason(arquivo, caminho);
        p.arquivo.reset();
        p.erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(caminho, motivo);
        return p;
    }
    if (const FolderSync::Result r = FolderSync::syncFile(arquivo.device(), caminho); !r.ok) {
        qWarning("Sincronização de %s: %s", qPrintable(caminho), qPrintable(r.systemText));
        p.arquivo.reset();
        p.erro = QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
                     .arg(caminho, motivoSincronizacao(r.errorNumber));
        return p;
    }
    p.hash = resumo.hex();
    return p;
}

} // namespace

Preparado preparaArquivo(TissMensagem &mensagem, const PrivateFiles::Folder &pasta, const QString &nome)
{
    return prepara(pasta, nome,
                   [&](QFileDevice &arquivo, ResumoRapido &resumo) { return mensagem.escreve(arquivo, &resumo); });
}

Preparado preparaBytes(const QByteArray &bytes, const PrivateFiles::Folder &pasta, const QString &nome)
{
    return prepara(pasta, nome, [&](QFileDevice &arquivo, ResumoRapido &resumo) {
        resumo.adiciona(bytes);
        return arquivo.write(bytes) == bytes.size();
    });
}

QString escreveArquivo(TissMensagem &mensagem, const PrivateFiles::Folder &pasta, const QString &nome)
{
    // written and synced under a name of its own, then renamed over the name, which replaces a
    // link at the name instead of writing through it
    Preparado p = preparaArquivo(mensagem, pasta, nome);
    if (!p.erro.isEmpty())
        return p.erro;
    if (!p.arquivo->commit())
        return WriteFailure::message(*p.arquivo, pasta.filePath(nome));
    return {};
}

QString sincronizaPasta(const PrivateFiles::Folder &pasta, const QString &caminho)
{
    FolderSync::Result r = FolderSync::sync(pasta.handle(), pasta.path());
    // the record will name the file by its path: the folder flushed must still be the one its
    // name holds (a folder taken away or swapped for a link since is no place the record may name)
    struct stat aberta = {}, peloNome = {};
    if (r.ok && pasta.handle() >= 0) {
        const int erro = ::stat(QFile::encodeName(pasta.path()).constData(), &peloNome) != 0      ? errno
                         : ::fstat(pasta.handle(), &aberta) != 0                                  ? errno
                         : (aberta.st_dev != peloNome.st_dev || aberta.st_ino != peloNome.st_ino) ? ENOENT
                                                                                                  : 0;
        if (erro != 0) {
            r.ok = false;
            r.errorNumber = erro;
            r.systemText = QString::fromLocal8Bit(std::strerror(erro));
        }
    }
    if (r.ok)
        return {};
    qWarning("Sincronização da pasta %s: %s", qPrintable(pasta.path()), qPrintable(r.systemText));
    return QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
        .arg(caminho, motivoSincronizacao(r.errorNumber));
}

QString sincronizaCriadas(const QStringList &criadas, const myProcs::PastaXML &pasta)
{
    QStringList feitas;
    // the deepest first: each new folder's name lives in the folder above it
    for (auto it = criadas.crbegin(); it != criadas.crend(); ++it) {
        const QString acima = QFileInfo(*it).absolutePath();
        if (feitas.contains(acima))
            continue;
        feitas << acima;
        // the levels kept open through their handles; the one above "VestrelXML" (not the
        // program's) by its name
        const PrivateFiles::Folder *aberta = nullptr;
        for (const PrivateFiles::Folder *f : {&pasta.xml, &pasta.dia})
            if (f->isOpen() && f->path() == acima)
                aberta = f;
        const FolderSync::Result r = aberta ? FolderSync::sync(aberta->handle(), acima) : FolderSync::sync(acima);
        if (!r.ok) {
            qWarning("Sincronização da pasta %s: %s", qPrintable(acima), qPrintable(r.systemText));
            return QStringLiteral("Não foi possível confirmar no disco a criação da pasta %1: %2.")
                .arg(*it, motivoSincronizacao(r.errorNumber));
        }
    }
    return {};
}

QString motivoArquivo(QFileDevice::FileError erro, const QString &caminho)
{
    return WriteFailure::reason(erro, caminho);
}

QString motivoArquivo(const QFileDevice &arquivo, const QString &caminho)
{
    return WriteFailure::reason(arquivo, caminho);
}

QString motivoSincronizacao(int numeroErro)
{
    return WriteFailure::syncReason(numeroErro);
}

std::function<myProcs::PastaXML()> pastaDaOperadora(const QString &fantasia)
{
    return [fantasia] { return myProcs::AbreDirXML(fantasia); };
}

QString mensagemPasta(const QString &motivo)
{
    if (motivo.isEmpty())
        return QStringLiteral("Não foi possível criar o diretório.");
    return QStringLiteral("Não foi possível criar o diretório: %1.").arg(motivo);
}

Resultado grava(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido)
{
    const QList<TissProblema> problemas = mensagem.problemas();
    if (!problemas.isEmpty())
        return falha(Tipo::Problemas, TissProblema::mensagem(problemas));
    // every file is checked against its version's schema before a number is taken
    const TissMensagem::Conferencia conferencia = mensagem.confereEsquema();
    if (!conferencia.falha.isEmpty())
        return falha(Tipo::Falha, conferencia.falha);
    if (!conferencia.problemas.isEmpty())
        return falha(Tipo::Problemas, TissProblema::mensagem(conferencia.problemas));

    // a conflict with another desk undid the whole transaction: the save runs again, whole (a
    // lost answer to COMMIT is no conflict: it is read again, never run again)
    QStringList criadas;
    return TransactionGuard::retrying(conn, [&] { return umaVez(conn, mensagem, sequencia, pedido, criadas); });
}

} // namespace LoteGravacao
