#include "LoteGravacao.h"

#include "myProcsSistema.h"
#include "DbConnection.h"
#include "TransactionGuard.h"
#include "AppError.h"
#include "Clock.h"
#include "FolderSync.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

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
    // a private file of its own beside the name (0600, made new: never a link planted there),
    // its bytes synced here, the result checked, then renamed over the name, which replaces a
    // link at the name instead of writing through it
    PrivateFiles::SaveFile arquivo(caminho);
    const auto naoGravou = [&] {
        const QString motivo = WriteFailure::reason(arquivo, caminho);
        arquivo.cancel();
        return QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(caminho, motivo);
    };
    if (!arquivo.open() || !mensagem.escreve(arquivo.device()))
        return naoGravou();
    if (const FolderSync::Result r = FolderSync::syncFile(arquivo.device(), caminho); !r.ok) {
        qWarning("Sincronização de %s: %s", qPrintable(caminho), qPrintable(r.systemText));
        arquivo.cancel();
        return QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
            .arg(caminho, motivoSincronizacao(r.errorNumber));
    }
    if (!arquivo.commit())
        return naoGravou();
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
