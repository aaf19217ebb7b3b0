/*
 * Supplies the data of the payout report: checa() validates the chosen doctor and dates, medicos()
 * lists the doctors to choose from, and linhas() runs the stored procedure for one of them.
 * percentualLiberado() then formats a share from values of a line. The queries do not call checa()
 * themselves, so the caller has to.
 */
#include "RelatorioRepasse.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DinheiroBanco.h"
#include "SqlComando.h"
#include "myProcsNumeros.h"

#include <QSqlQuery>

#include <cstdlib>

namespace RelatorioRepasse {

Checagem checa(const QString &textoMedico, const QDate &dataIni, const QDate &dataFim)
{
    Checagem c;
    c.medico = !textoMedico.trimmed().isEmpty();
    // Validity is tested before the distance is taken. The limit is inclusive: 1 January to 1
    // February is 31 days and passes, 2 February does not.
    c.datas = dataIni.isValid() && dataFim.isValid() && std::llabs(dataIni.daysTo(dataFim)) <= kMaxDias;
    return c;
}

QList<Medico> medicos(DbConnection &connection, qint64 cliId)
{
    QSqlQuery q = SqlComando::seleciona(connection, QStringLiteral("SELECT Med_ID, Med_Nome FROM "
                                                                   "vestrel35_clientes.cad_medicos WHERE Cli_ID = :cli "
                                                                   "AND Med_Status = 'A' ORDER BY Med_Nome"))
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    QList<Medico> r;
    while (q.next())
        r << Medico{q.value(0).toLongLong(), q.value(1).toString()};
    return r;
}

QList<QVariantMap> linhas(DbConnection &connection, qint64 cliId, const QDate &dataIni, const QDate &dataFim,
                          qint64 medId)
{
    Dataset ds(&connection);
    DatasetSql::setReadingSql(
        ds, QStringLiteral("CALL vestrel35_clientes.sp_RelatorioRepasse(:pDataIni, :pDataFim, :pMedID, :pCLiID);"));
    ds.setParam(QStringLiteral("pDataIni"), dataIni);
    ds.setParam(QStringLiteral("pDataFim"), dataFim);
    ds.setParam(QStringLiteral("pMedID"), medId);
    ds.setParam(QStringLiteral("pCLiID"), cliId);
    ds.open();
    QList<QVariantMap> r;
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantMap linha;
        // Values are keyed by column name, so if two columns shared a name the later one would
        // win.
        for (int i = 0; i < ds.fieldCount(); ++i)
            linha.insert(ds.field(i).fieldName(), ds.field(i).value());
        r << linha;
    }
    return r;
}

QString percentualLiberado(const QVariant &lote, const QVariant &vrPgMedico, const QVariant &vrTotal)
{
    const Dinheiro total = DinheiroBanco::le(vrTotal);
    // The zero test also guards the division below.
    if (lote.isNull() || lote.toLongLong() <= 0 || vrTotal.isNull() || total.ehZero())
        return {};
    // Both amounts are in cents, so the unit cancels out: 80,00 of 100,00 is 8000 * 100 / 10000 =
    // 80, shown as "80,00%".
    const double p =
        myProcs::TBRound(double(DinheiroBanco::le(vrPgMedico).centavos()) * 100.0 / double(total.centavos()), 2);
    return QString::number(p, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

} // namespace RelatorioRepasse
