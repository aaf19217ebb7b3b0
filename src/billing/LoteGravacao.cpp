#include "LoteGravacao.h"

#include "myProcsSistema.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"
#include "AppError.h"
#include "Clock.h"
#include "FolderSync.h"
#include "LocalSettings.h"
#include "PrivateFiles.h"
#include "WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        // every wait for the server bounded: the connect, and each read and write after it (a
        // server that accepts the connection and then answers nothing)
        for (int *espera : {&s.connectTimeoutSeconds, &s.readTimeoutSeconds, &s.writeTimeoutSeconds})
            *espera = *espera > 0 ? std::min(*espera, kEsperaConfirmacao) : kEsperaConfirmacao;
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

// The device and the node a name holds, without following a link; zeros when nothing is there.
std::pair<quint64, quint64> identidade(const QString &caminho)
{
    struct stat st = {};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {0, 0};
    return {quint64(st.st_dev), quint64(st.st_ino)};
}

QString noDe(const QString &caminho)
{
    const auto [dispositivo, no] = identidade(caminho);
    return QStringLiteral("%1:%2").arg(dispositivo).arg(no);
}

// "<one>" or "<one> and <other>" by their names, their folder named once.
QString nomeiaArquivos(const QStringList &arquivos, const QString &um, const QString &dois)
{
    const QString pasta = QDir::toNativeSeparators(QFileInfo(arquivos.value(0)).absolutePath());
    if (arquivos.size() > 1)
        return dois.arg(QFileInfo(arquivos.first()).fileName(), QFileInfo(arquivos.last()).fileName(), pasta);
    return um.arg(QFileInfo(arquivos.value(0)).fileName(), pasta);
}

// A doubt kept in the user's private data: the proof to read, the lot, the files kept.
struct Duvida
{
    Prova prova;
    QStringList arquivos;
    QStringList nos;   // what each name held when kept ("device:node")
    qint64 quando = 0; // when it was kept (ms since the epoch): the order doubts are told
    QString registro;  // the record's file
};

QString nomeDoTipo(Prova::Tipo tipo)
{
    return tipo == Prova::Tipo::LoteAntigo ? QStringLiteral("antigo") : QStringLiteral("novo");
}

// Keeps the doubt, 0600 in the user's private data folder; the reason goes to the log when it
// cannot.
void guardaDuvida(const Prova &prova, const QStringList &arquivos)
{
    QJsonObject o;
    o.insert(QStringLiteral("tipo"), nomeDoTipo(prova.tipo));
    o.insert(QStringLiteral("cli"), QString::number(prova.cliId));
    o.insert(QStringLiteral("lote"), QString::number(prova.lote));
    o.insert(QStringLiteral("numero"), QString::number(prova.numero));
    o.insert(QStringLiteral("marca"), prova.marca);
    o.insert(QStringLiteral("arquivos"), QJsonArray::fromStringList(arquivos));
    QStringList nos;
    for (const QString &a : arquivos)
        nos << noDe(a);
    o.insert(QStringLiteral("nos"), QJsonArray::fromStringList(nos));
    o.insert(QStringLiteral("quando"), QString::number(QDateTime::currentMSecsSinceEpoch()));
    const QString pasta = pastaDuvidas();
    const QString caminho = pasta
                            + QStringLiteral("/%1-%2-%3-%4.json")
                                  .arg(nomeDoTipo(prova.tipo))
                                  .arg(prova.cliId)
                                  .arg(prova.lote)
                                  .arg(prova.numero);
    PrivateFiles::SaveFile f(caminho);
    if (!PrivateFiles::makeFolder(pasta, LocalSettings::folder())
        || !f.writeWhole(QJsonDocument(o).toJson(QJsonDocument::Compact)))
        qWarning("Não foi possível guardar a dúvida sobre a gravação do lote %lld em %s: %s", prova.lote,
                 qPrintable(caminho), qPrintable(f.errorString()));
}

bool leDuvida(const QString &caminho, Duvida &d)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QString tipo = o.value(QStringLiteral("tipo")).toString();
    if (tipo != QLatin1String("antigo") && tipo != QLatin1String("novo"))
        return false;
    d.prova.tipo = tipo == QLatin1String("antigo") ? Prova::Tipo::LoteAntigo : Prova::Tipo::ArquivoNovo;
    d.prova.cliId = o.value(QStringLiteral("cli")).toString().toLongLong();
    d.prova.lote = o.value(QStringLiteral("lote")).toString().toLongLong();
    d.prova.numero = o.value(QStringLiteral("numero")).toString().toLongLong();
    d.prova.marca = o.value(QStringLiteral("marca")).toString();
    for (const QJsonValue &a : o.value(QStringLiteral("arquivos")).toArray())
        d.arquivos << a.toString();
    for (const QJsonValue &n : o.value(QStringLiteral("nos")).toArray())
        d.nos << n.toString();
    d.quando = o.value(QStringLiteral("quando")).toString().toLongLong();
    d.registro = caminho;
    return !d.arquivos.isEmpty() && !d.prova.marca.isEmpty();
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
        return falha(Tipo::Falha, QStringLiteral("O caminho do arquivo passa de %1 caracteres: %2")
                                      .arg(kCaminhoMax)
                                      .arg(caminho));

    // written, packed and flushed through the folder kept open: a link put in place of a level
    // since it was checked is never written through
    if (const QString erro = escreveArquivo(mensagem, pasta.pasta, arq.nome); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    arquivos.escrito(pasta.pasta, arq.nome);
    if (pedido.zip) {
        const QString nomeZip = arq.nome.left(arq.nome.size() - 4) + QStringLiteral(".zip");
        QString erro;
        const bool compactou = myProcs::Comprimir(pasta.pasta, nomeZip, arq.nome, &erro);
        arquivos.escrito(pasta.pasta, nomeZip);
        if (!compactou) {
            qWarning("%s", qPrintable(erro));
            return falha(Tipo::Falha, QStringLiteral("Não foi possível compactar o arquivo %1.").arg(caminho));
        }
    }

    sequencia.registraArquivo(conn, numero, caminho);
    if (pedido.escritas)
        pedido.escritas(conn, caminho);
    // the new names durable before the number's row says the file is there
    if (const QString erro = sincronizaPasta(pasta.pasta, caminho); !erro.isEmpty())
        return falha(Tipo::Falha, erro);
    Resultado r;
    r.tipo = Tipo::Gravado;
    const Prova prova{Prova::Tipo::ArquivoNovo, pedido.cliId, pedido.lote, numero, caminho};
    if (!confirmaCommit(tx, conn, prova, arquivos, QStringLiteral("arquivo ") + caminho)) {
        r.tipo = Tipo::Incerto;
        r.mensagem = mensagemIncerta(pedido.lote, arquivos.caminhos());
    }

    r.caminho = caminho;
    r.hash = arq.hash;
    r.numero = numero;
    return r;
}

} // namespace

namespace {

// Writes the message through `arquivo`, the file at `caminho`: see escreveArquivo.
QString escreve(TissMensagem &mensagem, PrivateFiles::SaveFile &arquivo, const QString &caminho)
{
    // a private file of its own beside the name (0600, made new: never a link planted there),
    // its bytes synced here, the result checked, then renamed over the name, which replaces a
    // link at the name instead of writing through it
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

QString sincronizada(const FolderSync::Result &r, const QString &pasta, const QString &caminho)
{
    if (r.ok)
        return {};
    qWarning("Sincronização da pasta %s: %s", qPrintable(pasta), qPrintable(r.systemText));
    return QStringLiteral("Não foi possível confirmar no disco a gravação do arquivo %1: %2.")
        .arg(caminho, motivoSincronizacao(r.errorNumber));
}

} // namespace

QString escreveArquivo(TissMensagem &mensagem, const QString &caminho)
{
    PrivateFiles::SaveFile arquivo(caminho);
    return escreve(mensagem, arquivo, caminho);
}

QString escreveArquivo(TissMensagem &mensagem, const PrivateFiles::Folder &pasta, const QString &nome)
{
    PrivateFiles::SaveFile arquivo(pasta, nome);
    return escreve(mensagem, arquivo, pasta.filePath(nome));
}

QString sincronizaPasta(const QString &caminho)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    return sincronizada(FolderSync::sync(pasta), pasta, caminho);
}

QString sincronizaPasta(const PrivateFiles::Folder &pasta, const QString &caminho)
{
    FolderSync::Result r = FolderSync::sync(pasta.handle(), pasta.path());
    // the record will name the file by its path: the folder flushed must still be the one its
    // name holds (a folder taken away or swapped for a link since is no place the record may name)
    struct stat aberta = {}, peloNome = {};
    if (r.ok && pasta.handle() >= 0) {
        const int erro = ::stat(QFile::encodeName(pasta.path()).constData(), &peloNome) != 0 ? errno
                         : ::fstat(pasta.handle(), &aberta) != 0                            ? errno
                         : (aberta.st_dev != peloNome.st_dev || aberta.st_ino != peloNome.st_ino) ? ENOENT
                                                                                                  : 0;
        if (erro != 0) {
            r.ok = false;
            r.errorNumber = erro;
            r.systemText = QString::fromLocal8Bit(std::strerror(erro));
        }
    }
    return sincronizada(r, pasta.path(), caminho);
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

bool confirmaCommit(TransactionGuard &tx, DbConnection &conn, const Prova &prova, Arquivos &arquivos,
                    const QString &oQue)
{
    try {
        tx.commit();
        arquivos.guarda();
        return true;
    } catch (const EDatabaseError &) {
        if (!tx.commitOutcomeUnknown())
            throw; // refused and rolled back: the files go with their guard
        // the server may have committed: the files stay until a new connection tells
        switch (releGravacao(conn, [&](DbConnection &c) { return consta(c, prova); })) {
        case Confirmacao::Gravado:
            qWarning("A resposta à confirmação do %s se perdeu, mas o servidor o registrou.", qPrintable(oQue));
            arquivos.guarda();
            return true;
        case Confirmacao::NaoGravado:
            throw;
        case Confirmacao::Desconhecido:
            break;
        }
    }
    arquivos.guarda();
    guardaDuvida(prova, arquivos.caminhos());
    return false;
}

QString mensagemIncerta(qint64 lote, const QStringList &arquivos)
{
    return QStringLiteral("A conexão com o servidor caiu durante a gravação do lote %1, e não foi possível saber se "
                          "ela foi concluída.\n")
               .arg(lote)
           + nomeiaArquivos(arquivos, QStringLiteral("O arquivo %1 foi mantido na pasta %2."),
                            QStringLiteral("Os arquivos %1 e %2 foram mantidos na pasta %3."))
           + QStringLiteral("\nNão apague nenhum arquivo.\nO sistema vai conferir a gravação quando o servidor "
                            "responder e avisará o resultado.");
}

QString novaMarca()
{
    quint32 bits[4];
    QRandomGenerator::system()->fillRange(bits);
    QString marca;
    for (const quint32 b : bits)
        marca += QStringLiteral("%1").arg(b, 8, 16, QLatin1Char('0'));
    return marca;
}

QString marcaNoLote()
{
    // each mark 32 digits and a blank
    return QStringLiteral("LEFT(CONCAT(:marca, ' ', COALESCE(Lot_Exportacoes, '')), %1)").arg(kMarcasGuardadas * 33);
}

bool consta(DbConnection &conn, const Prova &prova)
{
    if (prova.tipo == Prova::Tipo::ArquivoNovo)
        return SequencialGuiaReserva().registrado(conn, prova.numero, prova.marca);
    const QVariant marcas =
        SqlComando::seleciona(conn, QStringLiteral("SELECT Lot_Exportacoes FROM vestrel35_clientes.lotes_cabecalho "
                                                   "WHERE Cli_ID = :cli AND Lot_Cod = :lote LOCK IN SHARE MODE"))
            .param(QStringLiteral("cli"), prova.cliId)
            .param(QStringLiteral("lote"), prova.lote)
            .primeiroValor();
    return !prova.marca.isEmpty() && marcas.toString().split(QLatin1Char(' ')).contains(prova.marca);
}

Arquivos::~Arquivos()
{
    if (m_guardar)
        return;
    for (const Feito &f : m_feitos) {
        if (*f.pasta < 0) {
            if (f.no != 0 && identidade(f.caminho) != std::pair(f.dispositivo, f.no))
                continue;
            QFile::remove(f.caminho);
            continue;
        }
        const QByteArray nome = QFile::encodeName(f.nome);
        struct stat st = {};
        const bool ha = ::fstatat(*f.pasta, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        // another desk's file renamed over this name since is not this save's to remove
        if (!ha || (f.no != 0 && std::pair(quint64(st.st_dev), quint64(st.st_ino)) != std::pair(f.dispositivo, f.no)))
            continue;
        ::unlinkat(*f.pasta, nome.constData(), 0);
    }
}

void Arquivos::escrito(const PrivateFiles::Folder &pasta, const QString &nome)
{
    Feito f{pasta.filePath(nome), nome, pasta.handle(), nullptr};
    // one handle of its own per folder, shared by the files written in it
    if (!m_feitos.isEmpty() && m_feitos.last().origem == f.origem && f.origem >= 0)
        f.pasta = m_feitos.last().pasta;
    else
        f.pasta = std::shared_ptr<const int>(
            new int(pasta.handle() >= 0 ? ::fcntl(pasta.handle(), F_DUPFD_CLOEXEC, 0) : -1), [](const int *fd) {
                if (*fd >= 0)
                    ::close(*fd);
                delete fd;
            });
    struct stat st = {};
    const bool lido = *f.pasta >= 0
                          ? ::fstatat(*f.pasta, QFile::encodeName(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
                          : ::lstat(QFile::encodeName(f.caminho).constData(), &st) == 0;
    if (lido) {
        f.dispositivo = quint64(st.st_dev);
        f.no = quint64(st.st_ino);
    }
    m_feitos.append(f);
}

QStringList Arquivos::caminhos() const
{
    QStringList l;
    for (const Feito &f : m_feitos)
        l << f.caminho;
    return l;
}

QString pastaDuvidas()
{
    return LocalSettings::folder() + QStringLiteral("/LotesEmDuvida");
}

QList<Conferencia> confereDuvidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    QList<Duvida> duvidas;
    const QDir pasta(pastaDuvidas());
    for (const QFileInfo &f : pasta.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        Duvida d;
        if (!leDuvida(f.absoluteFilePath(), d))
            continue;
        if (d.prova.tipo == tipo && d.prova.cliId == cliId && (lote == 0 || d.prova.lote == lote))
            duvidas << d;
    }
    std::sort(duvidas.begin(), duvidas.end(), [](const Duvida &a, const Duvida &b) { return a.quando < b.quando; });
    QList<Conferencia> feitas;
    bool semResposta = false; // once the server did not answer, the others are not tried now
    for (const Duvida &d : duvidas) {
        Conferencia c;
        c.lote = d.prova.lote;
        const Confirmacao lida = semResposta
                                     ? Confirmacao::Desconhecido
                                     : releGravacao(conn, [&](DbConnection &c2) { return consta(c2, d.prova); });
        semResposta = lida == Confirmacao::Desconhecido;
        switch (lida) {
        case Confirmacao::Gravado:
            c.estado = Conferencia::Estado::Exportado;
            c.mensagem =
                QStringLiteral("A gravação do lote %1 foi conferida: o lote foi exportado.\n").arg(d.prova.lote)
                + nomeiaArquivos(d.arquivos, QStringLiteral("Mantenha o arquivo %1, na pasta %2."),
                                 QStringLiteral("Mantenha os arquivos %1 e %2, na pasta %3."));
            QFile::remove(d.registro);
            break;
        case Confirmacao::NaoGravado: {
            c.estado = Conferencia::Estado::NaoExportado;
            QStringList ficaram;
            for (int i = 0; i < d.arquivos.size(); ++i) {
                const QString &a = d.arquivos.at(i);
                // another desk's file renamed over the name since is not this save's to remove
                if (i < d.nos.size() && d.nos.at(i) != QLatin1String("0:0") && noDe(a) != d.nos.at(i))
                    continue;
                if (!QFile::remove(a) && QFileInfo::exists(a))
                    ficaram << a;
            }
            c.mensagem =
                QStringLiteral("A gravação do lote %1 foi conferida: o lote não foi exportado.\n").arg(d.prova.lote)
                + (ficaram.isEmpty()
                       ? nomeiaArquivos(d.arquivos, QStringLiteral("O sistema apagou o arquivo %1, da pasta %2."),
                                        QStringLiteral("O sistema apagou os arquivos %1 e %2, da pasta %3."))
                       : nomeiaArquivos(ficaram,
                                        QStringLiteral("O sistema não conseguiu apagar o arquivo %1, da "
                                                       "pasta %2, que não vale: apague este arquivo."),
                                        QStringLiteral("O sistema não conseguiu apagar os arquivos %1 e %2, "
                                                       "da pasta %3, que não valem: apague estes arquivos.")))
                + QStringLiteral("\nGere o XML novamente.");
            if (!ficaram.isEmpty())
                qWarning("Arquivos de uma gravação não concluída que não puderam ser apagados: %s",
                         qPrintable(ficaram.join(QStringLiteral(", "))));
            QFile::remove(d.registro);
            break;
        }
        case Confirmacao::Desconhecido:
            c.estado = Conferencia::Estado::Pendente;
            c.mensagem = QStringLiteral(
                             "A gravação anterior do lote %1 ainda não pôde ser conferida: o servidor não respondeu.\n")
                             .arg(d.prova.lote)
                         + nomeiaArquivos(d.arquivos, QStringLiteral("O arquivo %1 continua mantido na pasta %2."),
                                          QStringLiteral("Os arquivos %1 e %2 continuam mantidos na pasta %3."))
                         + QStringLiteral("\nNão apague nenhum arquivo e tente de novo mais tarde.");
            break;
        }
        feitas << c;
    }
    return feitas;
}

QStringList conferidas(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    QStringList l;
    for (const Conferencia &c : confereDuvidas(conn, tipo, cliId, lote))
        if (c.estado != Conferencia::Estado::Pendente)
            l << c.mensagem;
    return l;
}

AntesDeExportar antesDeExportar(DbConnection &conn, Prova::Tipo tipo, qint64 cliId, qint64 lote)
{
    AntesDeExportar a;
    QStringList textos;
    for (const Conferencia &c : confereDuvidas(conn, tipo, cliId, lote)) {
        textos << c.mensagem;
        a.pendente = a.pendente || c.estado == Conferencia::Estado::Pendente;
    }
    a.texto = textos.join(QStringLiteral("\n\n"));
    return a;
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
