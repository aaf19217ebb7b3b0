/*
 * Inserts, changes and removes assessments in the morse table. The answer columns, their
 * placeholders and their values are generated from MorseRegras::questoes(), so a question added
 * there reaches both the insert and the update. Change and removal share one log expression, one
 * WHERE text and condicao(), which binds both. A removal keeps the row and sets its status to 'R'.
 */
#include "MorseGravacao.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "MorseRegras.h"

namespace MorseGravacao {

namespace {

// Appends the line with CR LF before it unless the log is empty.
const QString kAcrescentaLog =
    QStringLiteral("Mor_log = CONCAT(IF(COALESCE(Mor_log, '') = '', '', CONCAT(Mor_log, :pSep)), :pLinha)");
// incluir() stores NULL when there is no doctor. COALESCE turns that NULL into 0, so such a row
// matches pMedID = 0; a plain Med_ID = :pMedID would not match it.
const QString kCondicao = QStringLiteral(" WHERE Cli_ID = :pCliID AND MorID = :pMorID AND MorStatus = 'A' "
                                         "AND COALESCE(Med_ID, 0) = :pMedID AND Mor_Data = :pHoje");

void condicao(Dataset &ds, const Condicao &c, const QString &linhaLog)
{
    ds.setParam(QStringLiteral("pCliID"), c.cliId);
    ds.setParam(QStringLiteral("pMorID"), c.morId);
    ds.setParam(QStringLiteral("pMedID"), c.medId);
    ds.setParam(QStringLiteral("pHoje"), c.hoje);
    ds.setParam(QStringLiteral("pSep"), QStringLiteral("\r\n"));
    ds.setParam(QStringLiteral("pLinha"), linhaLog);
}

// A blank or missing answer is written as NULL, not as an empty string.
QVariant resposta(const QVariantMap &respostas, const QString &coluna)
{
    const QString r = respostas.value(coluna).toString().trimmed();
    return r.isEmpty() ? QVariant() : QVariant(r);
}

} // namespace

qint64 incluir(DbConnection *conn, const Nova &n)
{
    Dataset ds(conn);
    QStringList colunas, valores;
    for (const MorseRegras::Questao &q : MorseRegras::questoes()) {
        colunas << q.coluna;
        valores << QStringLiteral(":p") + q.coluna;
    }
    DatasetSql::setSql(
        ds, QStringLiteral("INSERT INTO vestrel35_clientes.morse (Pac_Codigo, Cli_ID, Med_ID, Mor_Data, Mor_log, "
                           "MorTotal, MorStatus, ")
                + colunas.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (:pPac, :pCliID, :pMedID, :pData, :pLog, :pTotal, 'A', ")
                + valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    ds.setParam(QStringLiteral("pPac"), n.pacCodigo);
    ds.setParam(QStringLiteral("pCliID"), n.cliId);
    ds.setParam(QStringLiteral("pMedID"), n.medId == 0 ? QVariant() : QVariant(n.medId));
    ds.setParam(QStringLiteral("pData"), n.data);
    ds.setParam(QStringLiteral("pLog"), n.linhaLog);
    // Computed from the answers being stored: "2" for MorHistoricoQueda and "3" for MorMarcha, the
    // rest blank, give 25 + 20 = 45.
    ds.setParam(QStringLiteral("pTotal"), MorseRegras::total(n.respostas));
    for (const MorseRegras::Questao &q : MorseRegras::questoes())
        ds.setParam(QStringLiteral("p") + q.coluna, resposta(n.respostas, q.coluna));
    ds.execute();
    // LAST_INSERT_ID() is kept per connection, so this query must use the same conn and run before
    // another insert on it.
    Dataset id(conn);
    DatasetSql::setSql(id, QStringLiteral("SELECT LAST_INSERT_ID() AS id"));
    id.open();
    return id.value(QStringLiteral("id")).toLongLong();
}

bool alterar(DbConnection *conn, const Condicao &c, const QVariantMap &respostas, const QString &linhaLog)
{
    Dataset ds(conn);
    QStringList sets;
    for (const MorseRegras::Questao &q : MorseRegras::questoes())
        sets << q.coluna + QStringLiteral(" = :p") + q.coluna;
    DatasetSql::setSql(ds, QStringLiteral("UPDATE vestrel35_clientes.morse SET ") + sets.join(QStringLiteral(", "))
                               + QStringLiteral(", MorTotal = :pTotal, ") + kAcrescentaLog + kCondicao);
    condicao(ds, c, linhaLog);
    for (const MorseRegras::Questao &q : MorseRegras::questoes())
        ds.setParam(QStringLiteral("p") + q.coluna, resposta(respostas, q.coluna));
    ds.setParam(QStringLiteral("pTotal"), MorseRegras::total(respostas));
    // The appended log line alters the row even when the answers are the same, so a matching row
    // still counts as 1.
    return ds.execute() == 1;
}

bool remover(DbConnection *conn, const Condicao &c, const QString &linhaLog)
{
    Dataset ds(conn);
    // WHERE sees the status before SET changes it: the first removal matches 'A', a second one
    // finds 'R' and returns false.
    DatasetSql::setSql(ds, QStringLiteral("UPDATE vestrel35_clientes.morse SET MorStatus = 'R', ") + kAcrescentaLog
                               + kCondicao);
    condicao(ds, c, linhaLog);
    return ds.execute() == 1;
}

} // namespace MorseGravacao
