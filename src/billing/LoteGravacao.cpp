#include "LoteGravacao.h"

#include "myProcsSistema.h"
#include "DbConnection.h"
#include "TransactionGuard.h"
#include "AppError.h"
#include "Clock.h"
#include "FolderSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>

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

// The files written by a save, removed unless the save commits.
class Arquivos
{
public:
    ~Arquivos()
    {
        if (m_guardar)
            return;
        for (const QString &c : m_caminhos)
            QFile::remove(c);
    }
    void escrito(const QString &caminho) { m_caminhos << caminho; }
    void guarda() { m_guardar = true; }

private:
    QStringList m_caminhos;
    bool m_guardar = false;
};

Resultado umaVez(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido)
{
    Arquivos arquivos;
    TransactionGuard tx(conn);
    const qint64 numero = sequencia.reserva(conn, mensagem.numeroLote());
    const TissMensagem::Arquivo arq = mensagem.prepara(numero, Clock::now());
    if (arq.hash.isEmpty())
        return falha(Tipo::Falha, QStringLiteral("Não foi possível montar o arquivo XML."));

    const QString pasta = pedido.pasta ? pedido.pasta() : QStringLiteral("F");
    if (pasta == QLatin1String("F") || pasta.isEmpty())
        return falha(Tipo::Pasta, mensagemPasta());
    const QString caminho = pasta + arq.nome;
    if (caminho.size() > kCaminhoMax)
        return falha(Tipo::Falha, QStringLiteral("O caminho do arquivo passa de %1 caracteres: %2")
                                      .arg(kCaminhoMax)
                                      .arg(caminho));

    if (const QString erro = escreveArquivo(mensagem, caminho); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    arquivos.escrito(caminho);
    if (pedido.zip) {
        const QString zip = caminho.left(caminho.size() - 4) + QStringLiteral(".zip");
        QString erro;
        arquivos.escrito(zip);
        if (!myProcs::Comprimir(zip, caminho, &erro)) {
            qWarning("%s", qPrintable(erro));
            return falha(Tipo::Falha, QStringLiteral("Não foi possível compactar o arquivo %1.").arg(caminho));
        }
    }

    sequencia.registraArquivo(conn, numero, caminho);
    if (pedido.escritas)
        pedido.escritas(conn, caminho);
    // the new names durable before the number's row says the file is there
    if (const QString erro = sincronizaPasta(caminho); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    tx.commit();
    arquivos.guarda();

    Resultado r;
    r.tipo = Tipo::Gravado;
    r.caminho = caminho;
    r.hash = arq.hash;
    r.numero = numero;
    return r;
}

} // namespace

QString escreveArquivo(TissMensagem &mensagem, const QString &caminho)
{
    // QSaveFile writes a temporary file beside the name, syncs it on commit and renames it
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || !mensagem.escreve(arquivo) || !arquivo.commit()) {
        const QFileDevice::FileError erro = arquivo.error();
        qWarning("Gravação de %s: %s", qPrintable(caminho), qPrintable(arquivo.errorString()));
        arquivo.cancelWriting();
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(caminho, motivoArquivo(erro, caminho));
    }
    return {};
}

QString sincronizaPasta(const QString &caminho)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    const FolderSync::Result r = FolderSync::sync(pasta);
    if (r.ok)
        return {};
    qWarning("Sincronização da pasta %s: %s", qPrintable(pasta), qPrintable(r.systemText));
    return QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
        .arg(caminho, motivoSincronizacao(r.errorNumber));
}

QString motivoArquivo(QFileDevice::FileError erro, const QString &caminho)
{
    // what the folder shows says more than the error's kind
    const QFileInfo arquivo(caminho);
    const QString pasta = arquivo.absolutePath();
    if (!QFileInfo(pasta).isDir())
        return QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(pasta));
    if (arquivo.isDir())
        return QStringLiteral("já existe uma pasta com o nome do arquivo");
    switch (erro) {
    case QFileDevice::ResourceError:
        return QStringLiteral("não há espaço livre no disco");
    case QFileDevice::PermissionsError:
        return QStringLiteral("sem permissão para gravar na pasta %1").arg(QDir::toNativeSeparators(pasta));
    case QFileDevice::OpenError:
        if (!QFileInfo(pasta).isWritable())
            return QStringLiteral("sem permissão para gravar na pasta %1").arg(QDir::toNativeSeparators(pasta));
        return QStringLiteral("o sistema não permitiu criar o arquivo na pasta %1")
            .arg(QDir::toNativeSeparators(pasta));
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QStringLiteral("o disco recusou a gravação (pode estar cheio ou com defeito)");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
        return QStringLiteral("o arquivo não pôde ser colocado no seu nome final");
    case QFileDevice::AbortError:
        return QStringLiteral("a gravação foi interrompida");
    case QFileDevice::TimeOutError:
        return QStringLiteral("o disco não respondeu a tempo");
    case QFileDevice::NoError:
    case QFileDevice::ReadError:
    case QFileDevice::FatalError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::PositionError:
    case QFileDevice::CopyError:
        break;
    }
    return QStringLiteral("erro do sistema de arquivos");
}

QString motivoSincronizacao(int numeroErro)
{
    switch (numeroErro) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe mais");
    case EACCES:
    case EPERM:
        return QStringLiteral("sem permissão para abrir a pasta");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("não há espaço livre no disco");
    case EROFS:
        return QStringLiteral("o disco só permite leitura");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        break;
    }
    return QStringLiteral("o sistema não confirmou a gravação (erro %1)").arg(numeroErro);
}

std::function<QString()> pastaDaOperadora(const QString &fantasia)
{
    return [fantasia] { return myProcs::CriaDirXML(fantasia); };
}

QString mensagemPasta()
{
    return QStringLiteral("Não foi possível criar o diretório.");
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

    // a conflict with another desk undid the whole transaction: the save runs again, whole
    return TransactionGuard::retrying(conn, [&] { return umaVez(conn, mensagem, sequencia, pedido); });
}

} // namespace LoteGravacao
