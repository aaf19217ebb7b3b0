/*
 * Reads the guides of one appointment and cancels a single guide. The two factories only create a
 * named dataset and give it its statement, so the caller must set the parameters before opening
 * it. The cancel runs its own statement at once and answers with the number of rows written. All
 * three statements also filter by Cli_ID, so a number that belongs to another clinic finds
 * nothing.
 */
#include "AgendaGuias.h"

#include "Dataset.h"
#include "DatasetSql.h"

namespace AgendaGuias {

namespace {

// The left join keeps a guide whose operator is not registered, with Op_Fantasia null. VersaoTISS
// 7 reads as '4.00.00'; a null or unlisted number gives blank text. Active guides ('A') come
// before closed ones ('F').
const QString kGuias = QStringLiteral(
    "SELECT G.GuID, G.GuData, G.GuRegOrigem, G.GuRegTipo, G.GuTipoGuia, G.GuiStatus, G.VersaoTISS, G.OpNumero, "
    "G.NumGuiaPrestador, G.NumGuiaOperadora, C.Op_Fantasia, G.GuiFaturada, G.GuValida, "
    "CAST(CASE G.VersaoTISS WHEN 1 THEN '3.03.01' WHEN 2 THEN '3.03.02' WHEN 3 THEN '3.03.03' "
    "WHEN 4 THEN '3.04.00' WHEN 5 THEN '3.04.01' WHEN 6 THEN '3.05.00' WHEN 7 THEN '4.00.00' "
    "WHEN 8 THEN '4.00.01' WHEN 9 THEN '4.01.00' ELSE ' ' END AS CHAR(7)) AS VersaoDescGuia "
    "FROM vestrel35_guias.guia_tuss_novopadrao G "
    "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras C ON C.Cli_ID = G.Cli_ID AND G.OpNumero = C.Op_ID "
    "WHERE G.GuRegOrigem=:pConNumero AND (G.GuiStatus='A' OR G.GuiStatus='F') AND G.GuRegTipo='O' "
    "AND G.Cli_ID=:pCliID ORDER BY G.GuiStatus, G.GuID");

// An appointment without an operator still gives its row, with Op_Padrao and Op_ID null.
const QString kConsulta =
    QStringLiteral("SELECT C.Con_Codigo, O.Op_Padrao, O.Op_ID FROM vestrel35_clientes.consulta C "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
                   "WHERE C.Cli_ID=:pCliID AND C.Con_Codigo=:pConCodigo");

// The cancel, one statement: only while the guide is still active, not in a lot and the clinic's.
const QString kCancela =
    QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiStatus='E' WHERE GuID=:pGuID AND Cli_ID=:pCliID "
                   "AND GuiStatus='A' AND COALESCE(GuiFaturada, '')<>'S'");

} // namespace

Dataset *novaListaGuias(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(QStringLiteral("dsGuias"), conn, owner);
    DatasetSql::setSql(*ds, kGuias);
    return ds;
}

Dataset *novaConsulta(DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(QStringLiteral("dsConsulta"), conn, owner);
    DatasetSql::setSql(*ds, kConsulta);
    return ds;
}

int cancelaGuia(DbConnection &conn, qint64 cliId, qint64 guid)
{
    // The conditions sit in the UPDATE itself, so nothing can change between a check and the
    // write. COALESCE lets a null GuiFaturada count as not in a lot; a bare comparison with null
    // would match no row.
    Dataset cancela(QStringLiteral("dsGuiaCancela"), &conn);
    DatasetSql::setSql(cancela, kCancela);
    cancela.setParam(QStringLiteral("pGuID"), guid);
    cancela.setParam(QStringLiteral("pCliID"), cliId);
    return cancela.execute();
}

} // namespace AgendaGuias
