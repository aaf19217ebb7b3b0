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
#include <QStringList>

#include <algorithm>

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
    const QStringList &caminhos() const { return m_caminhos; }

private:
    QStringList m_caminhos;
    bool m_guardar = false;
};

// What a read on a new connection tells of a save whose answer to COMMIT was lost.
enum class Confirmacao {
    Gravado,     // committed: the files are the save's
    NaoGravado,  // rolled back: nothing of it is on the server
    Desconhecido // the server could not be reached or did not answer in time
};

// The longest wait, in seconds, for the new connection and for the lost transaction's locks.
constexpr int kEsperaConfirmacao = 10;

// Reads the state again on a new connection of `conn`'s settings: see confirmaCommit. Never
// throws: a failure of the connection or of the read is Desconhecido (the reason goes to the log).
Confirmacao releGravacao(DbConnection &conn, const std::function<bool(DbConnection &)> &gravou)
{
    try {
        DbConnectionSettings s = conn.settings();
        s.connectTimeoutSeconds = std::min(s.connectTimeoutSeconds, kEsperaConfirmacao);
        DbConnection nova;
        nova.setSettings(s);
        nova.connectToServer();
        // a lost transaction still open on the server holds its locks: the read waits that long
        nova.execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(kEsperaConfirmacao));
        bool gravado = false;
        {
            TransactionGuard tx(nova);
            gravado = gravou(nova);
            tx.rollback();
        }
        nova.disconnectFromServer();
        return gravado ? Confirmacao::Gravado : Confirmacao::NaoGravado;
    } catch (const std::exception &e) {
        qWarning("Não foi possível ler de novo o estado de uma gravação cuja confirmação se perdeu: %s", e.what());
        return Confirmacao::Desconhecido;
    }
}

// `criadas`: the folders made for the file, kept across the attempts of one save (the next
// attempt finds them there and makes none).
Resultado umaVez(DbConnection &conn, TissMensagem &mensagem, LoteSequencia &sequencia, const Pedido &pedido,
                 QStringList &criadas)
{
    Arquivos arquivos;
    TransactionGuard tx(conn);
    const qint64 numero = sequencia.reserva(conn, mensagem.numeroLote());
    const TissMensagem::Arquivo arq = mensagem.prepara(numero, Clock::now());
    if (arq.hash.isEmpty())
        return falha(Tipo::Falha, QStringLiteral("Não foi possível montar o arquivo XML."));

    const QString pasta = pedido.pasta ? pedido.pasta(criadas) : QStringLiteral("F");
    if (pasta == QLatin1String("F") || pasta.isEmpty())
        return falha(Tipo::Pasta, mensagemPasta());
    // the folders made now durable in their parents at once, whatever becomes of this save: a
    // later save finds them there and makes none
    if (const QString erro = sincronizaCriadas(criadas); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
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
    Resultado r;
    r.tipo = Tipo::Gravado;
    if (!confirmaCommit(
            tx, conn, [&](DbConnection &c) { return sequencia.registrado(c, numero, caminho); },
            QStringLiteral("arquivo ") + caminho)) {
        r.tipo = Tipo::Incerto;
        r.mensagem = mensagemIncerta(arquivos.caminhos());
    }
    arquivos.guarda();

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

QString sincronizaCriadas(const QStringList &criadas)
{
    QStringList feitas;
    // the deepest first: each new folder's name lives in the folder above it
    for (auto it = criadas.crbegin(); it != criadas.crend(); ++it) {
        const QString acima = QFileInfo(*it).absolutePath();
        if (feitas.contains(acima))
            continue;
        feitas << acima;
        const FolderSync::Result r = FolderSync::sync(acima);
        if (!r.ok) {
            qWarning("Sincronização da pasta %s: %s", qPrintable(acima), qPrintable(r.systemText));
            return QStringLiteral("Não foi possível confirmar no disco a criação da pasta %1: %2.")
                .arg(*it, motivoSincronizacao(r.errorNumber));
        }
    }
    return {};
}

bool confirmaCommit(TransactionGuard &tx, DbConnection &conn, const std::function<bool(DbConnection &)> &gravou,
                    const QString &oQue)
{
    try {
        tx.commit();
        return true;
    } catch (const EDatabaseError &) {
        if (!tx.commitOutcomeUnknown())
            throw; // refused and rolled back: the caller's files go
        // the server may have committed: the files stay until a new connection tells
        switch (releGravacao(conn, gravou)) {
        case Confirmacao::Gravado:
            qWarning("A resposta à confirmação do %s se perdeu, mas o servidor o registrou.", qPrintable(oQue));
            return true;
        case Confirmacao::NaoGravado:
            throw;
        case Confirmacao::Desconhecido:
            break;
        }
    }
    return false;
}

QString mensagemIncerta(const QStringList &arquivos)
{
    const QString mantidos =
        arquivos.size() > 1
            ? QStringLiteral("Os arquivos %1 e %2 foram mantidos.").arg(arquivos.first(), arquivos.last())
            : QStringLiteral("O arquivo %1 foi mantido.").arg(arquivos.value(0));
    return QStringLiteral(
               "A conexão com o servidor foi perdida durante a gravação do lote e não foi possível confirmar "
               "se ela foi concluída. ")
           + mantidos;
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

std::function<QString(QStringList &criadas)> pastaDaOperadora(const QString &fantasia)
{
    return [fantasia](QStringList &criadas) { return myProcs::CriaDirXML(fantasia, &criadas); };
}

QString mensagemPasta()
{
    const QString motivo = myProcs::MotivoDirXML();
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
