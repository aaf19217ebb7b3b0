/*
 * Classifies worklist rows by guide kind and lot, cancels appeal copies and lists the guides of a
 * lot. The row tests read only the map they are given, while both SQL statements are bound to one
 * clinic and skip guides with status "E". Rows from guiasDoLote carry GuRegTipo, so recebivel
 * works on them, but no CodigoLote, so emLote would answer false.
 */
#include "FaturaGuiasAcoes.h"

#include "ChangeLog.h"
#include "Clock.h"
#include "DbConnection.h"
#include "SqlComando.h"

#include <QSqlQuery>
#include <QStringList>

namespace FaturaGuias {

bool recebivel(const QVariantMap &linha)
{
    static const QStringList tipos{QStringLiteral("O"), QStringLiteral("Q"), QStringLiteral("U"), QStringLiteral("H")};
    return tipos.contains(linha.value(QStringLiteral("GuRegTipo")).toString());
}

bool ehRecurso(const QVariantMap &linha)
{
    static const QStringList tipos{QStringLiteral("Q"), QStringLiteral("U"), QStringLiteral("N")};
    return tipos.contains(linha.value(QStringLiteral("GuRegTipo")).toString());
}

bool emLote(const QVariantMap &linha)
{
    // A missing or null lot converts to 0 and so counts as no lot.
    return linha.value(QStringLiteral("CodigoLote")).toLongLong() > 0;
}

// The WHERE clause repeats what ehRecurso and emLote test, because a row on screen can be older
// than the database. The count of changed rows is the answer, so removing the same guide twice
// gives true and then false.
bool removeRecurso(DbConnection &conn, qint64 cliId, const QString &usuario, qint64 guId)
{
    return SqlComando::altera(conn, QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"))
               .valor(QStringLiteral("GuiStatus"), QStringLiteral("E"))
               .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:linha, GuiLog)"))
               .param(QStringLiteral("linha"), ChangeLog::line(Clock::now(), usuario, kLogRemoveuRecurso))
               .onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli AND CodigoLote IS NULL AND GuiStatus <> 'E' "
                                    "AND GuRegTipo IN ('Q', 'U', 'N')"))
               .param(QStringLiteral("guia"), guId)
               .param(QStringLiteral("cli"), cliId)
               .executa()
           > 0;
}

QList<QVariantMap> guiasDoLote(DbConnection &conn, qint64 cliId, qint64 idLote)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT GuID, GuRegTipo FROM vestrel35_guias.guia_tuss_novopadrao "
                                                             "WHERE Cli_ID = :cli AND CodigoLote = :lote AND GuiStatus <> 'E' "
                                                             "ORDER BY GuID"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("lote"), idLote)
                      .abre();
    QList<QVariantMap> guias;
    // The positions 0 and 1 follow the column order of the SELECT.
    while (q.next())
        guias.append({{QStringLiteral("GuID"), q.value(0)}, {QStringLiteral("GuRegTipo"), q.value(1)}});
    return guias;
}

} // namespace FaturaGuias
