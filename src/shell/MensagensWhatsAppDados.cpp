/*
 * Holds the SQL of the WhatsApp credits screen and runs its writes. criaListas turns the statement
 * constants into read-only datasets and opens none of them, so the caller sets their parameters
 * first. Each write function prepares a local Dataset on the caller's connection, binds the named
 * parameters and executes. gravaConfiguracao only updates, so it needs the row that
 * criaConfiguracaoInicial inserts.
 */
#include "MensagensWhatsAppDados.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetSql.h"

namespace MensagensWhatsAppDados {

namespace {

// SUM over no matching rows gives one row whose Total is NULL, not zero, so a clinic with no
// credits left reads NULL. Credits with 30, 20 and 0 left give 50.
const char kSqlTotal[] = "SELECT SUM(idQtdeDisponivel) AS Total FROM vestrel35_mensagens.creditos "
                         "WHERE idQtdeDisponivel > 0 AND Cli_ID = :pCliID";
const char kSqlPrevisao[] = "CALL sp_retornaqtdeconsultas15dias(:pCliID)";
const char kSqlPacotes[] =
    "SELECT pacID, pacData, pacDescricao, pacQtdeMensagens, pacValor, pacStatus, pacValidadeMeses "
    "FROM vestrel35_mensagens.pacotesmensagens WHERE pacStatus = 'A' ORDER BY pacDescricao";
// The LEFT JOIN keeps a pending request whose package row is gone: the columns read from p then
// come as NULL, while pacID is still there because it is read from the request.
const char kSqlSolicitacoes[] =
    "SELECT s.solID, s.pacID, s.solDataHoraSolicitacao, s.solStatus, s.Cli_ID, s.solMotivoRecusa, "
    "p.pacDescricao, p.pacQtdeMensagens, p.pacValor, p.pacValidadeMeses "
    "FROM vestrel35_mensagens.solicitapacmensagens s "
    "LEFT JOIN vestrel35_mensagens.pacotesmensagens p ON p.pacID = s.pacID "
    "WHERE s.solStatus = 'S' AND s.Cli_ID = :pCliID ORDER BY s.solDataHoraSolicitacao";
const char kSqlCreditos[] =
    "SELECT idCreditos, Cli_ID, idDataHoraadquirido, idQtdeAdquirida, idQtdeDisponivel, idUltimaUtilizacao "
    "FROM vestrel35_mensagens.creditos WHERE Cli_ID = :pCliID ORDER BY idDataHoraadquirido DESC LIMIT 5";
const char kSqlConfigura[] = "SELECT Cli_ID, MenAtiva, MenPergMotCancelamento, MemPersonalizada, MemLog "
                             "FROM vestrel35_mensagens.mensagenscofiguracaoclientes WHERE Cli_ID = :pCliID";
const char kSqlRelatorio[] = "CALL sp_relatoriousowhatsapp(:pCliID, :pMes, :pAno)";

Dataset *lista(const char *sql, DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(conn, parent);
    DatasetSql::setReadingSql(*ds, QString::fromUtf8(sql)); // lists: the routines they call only read
    ds->setReadOnly(true);
    return ds;
}

} // namespace

Listas criaListas(DbConnection *conn, QObject *parent)
{
    // The order must follow the fields of Listas, which are filled by position: they all have the
    // same type, so a swap would compile and show one list's rows in another's place.
    return {lista(kSqlTotal, conn, parent),    lista(kSqlPrevisao, conn, parent),
            lista(kSqlPacotes, conn, parent),  lista(kSqlSolicitacoes, conn, parent),
            lista(kSqlCreditos, conn, parent), lista(kSqlConfigura, conn, parent),
            lista(kSqlRelatorio, conn, parent)};
}

void criaConfiguracaoInicial(DbConnection &conn, qint64 cliId, const QString &linhaLog)
{
    Dataset q(&conn);
    DatasetSql::setSql(
        q, QStringLiteral("INSERT IGNORE INTO vestrel35_mensagens.mensagenscofiguracaoclientes "
                          "(Cli_ID, MenAtiva, MenPergMotCancelamento, MemPersonalizada, MemLog) VALUES (:pCliID, "
                          "'D', 'D', '', :pLog)"));
    q.setParam(QStringLiteral("pCliID"), cliId);
    q.setParam(QStringLiteral("pLog"), linhaLog);
    q.execute();
}

void gravaConfiguracao(DbConnection &conn, qint64 cliId, const Configuracao &configuracao)
{
    Dataset q(&conn);
    // CONCAT gives NULL when any part is NULL, so COALESCE turns a missing log into empty text and
    // the new line is kept. Nothing is put between the two: a line end must come with linhaLog.
    DatasetSql::setSql(
        q, QStringLiteral("UPDATE vestrel35_mensagens.mensagenscofiguracaoclientes SET MenAtiva=:pMenAtiva, "
                          "MenPergMotCancelamento=:pPerg, MemPersonalizada=:pTexto, "
                          "MemLog=CONCAT(:pLinha, COALESCE(MemLog, '')) WHERE Cli_ID=:pCliID"));
    q.setParam(QStringLiteral("pMenAtiva"), configuracao.ativa);
    q.setParam(QStringLiteral("pPerg"), configuracao.pergunta);
    q.setParam(QStringLiteral("pTexto"), configuracao.personalizada);
    q.setParam(QStringLiteral("pLinha"), configuracao.linhaLog);
    q.setParam(QStringLiteral("pCliID"), cliId);
    // A count other than 1 is taken as a missing row and told to the user, instead of passing for
    // a save.
    if (q.execute() != 1)
        throw AppError(
            QStringLiteral("As configurações da clínica não foram encontradas; feche e abra a tela novamente."));
}

void solicitaPacote(DbConnection &conn, qint64 cliId, const QVariant &pacId)
{
    Dataset q(&conn);
    DatasetSql::setSql(
        q, QStringLiteral("INSERT INTO vestrel35_mensagens.solicitapacmensagens (pacID, solDataHoraSolicitacao, "
                          "solStatus, Cli_ID) VALUES (:ppacID, NOW(), :psolStatus, :pCli_ID) "));
    q.setParam(QStringLiteral("ppacID"), pacId);
    q.setParam(QStringLiteral("psolStatus"), QStringLiteral("S"));
    q.setParam(QStringLiteral("pCli_ID"), cliId);
    q.execute();
}

int cancelaSolicitacao(DbConnection &conn, qint64 cliId, const QVariant &solId, const QDateTime &agora)
{
    Dataset q(&conn);
    // The test of solStatus in the WHERE makes check and change one step: a request answered after
    // the list was read matches no row, keeps its status and reason, and gives 0.
    DatasetSql::setSql(q, QStringLiteral("UPDATE vestrel35_mensagens.solicitapacmensagens SET solStatus=:psolStatus, "
                                         "solMotivoRecusa=:psolMotivoRecusa WHERE solID=:psolID AND Cli_ID=:pCliID "
                                         "AND solStatus='S' "));
    q.setParam(QStringLiteral("psolStatus"), QStringLiteral("R"));
    q.setParam(QStringLiteral("psolMotivoRecusa"), QString(QStringLiteral("Pedido cancelado pelo cliente em: ")
                                                           + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    q.setParam(QStringLiteral("psolID"), solId);
    q.setParam(QStringLiteral("pCliID"), cliId);
    return q.execute();
}

} // namespace MensagensWhatsAppDados
