/*
 * Gives the billing screens and reports their datasets and a few direct lookups. The functions
 * named "prepara" only set the statement, leaving parameters and opening to the caller, while
 * those named "abre" close the dataset, set text and parameters, and open it. Most statement texts
 * come from the rule and report modules; the rest are written here.
 */
#include "FaturamentoDados.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "NovaGuiaRegras.h"
#include "RelatoriosLotesSql.h"
#include "SqlComando.h"

#include <QSqlQuery>

namespace FaturamentoDados {

namespace {

// Shared by both cover reports, whose statements must therefore use the placeholders pIDLote and
// pCliID.
void abreCapa(Dataset &ds, const QString &sql, qint64 idLote, qint64 cliId)
{
    ds.close();
    DatasetSql::setSql(ds, sql);
    ds.setParam(QStringLiteral("pIDLote"), idLote);
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.open();
}

} // namespace

void preparaConveniosDoPaciente(Dataset &ds)
{
    DatasetSql::setSql(ds, NovaGuia::kSqlPacConv);
}

void preparaMedicosNovaGuia(Dataset &ds)
{
    DatasetSql::setSql(ds, NovaGuia::kSqlMedicos);
}

// Returns pairs of id and display name, ordered by name; no active operator gives an empty list.
QList<QPair<qint64, QString>> operadorasAtivas(DbConnection &conn, qint64 cliId)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT Op_ID, Op_Fantasia FROM vestrel35_clientes.cad_operadoras "
                                                             "WHERE Op_Status = 'A' AND Cli_ID = :cli ORDER BY Op_Fantasia"))
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    QList<QPair<qint64, QString>> operadoras;
    while (q.next())
        operadoras.append({q.value(0).toLongLong(), q.value(1).toString()});
    return operadoras;
}

void abreCapaSimples(Dataset &ds, const QString &tipoLote, bool porNome, qint64 idLote, qint64 cliId)
{
    abreCapa(ds, RelatoriosLotesSql::capaSimples(tipoLote, porNome), idLote, cliId);
}

void abreCapaCompleta(Dataset &ds, const QString &tipoLote, bool porNome, qint64 idLote, qint64 cliId)
{
    abreCapa(ds, RelatoriosLotesSql::capaCompleta(tipoLote, porNome), idLote, cliId);
}

// The caller must set pCliID before opening.
void preparaMedicosAtivos(Dataset &ds)
{
    DatasetSql::setSql(ds, QStringLiteral("SELECT Med_ID, Med_Nome FROM vestrel35_clientes.cad_medicos "
                                          "WHERE Cli_ID=:pCliID AND Med_Status='A' ORDER BY Med_Nome"));
}

void abrePorOperadora(Dataset &ds, RelatoriosFaturamento::Base base, const QVariantMap &parametros)
{
    // one statement: the lines per operator, each carrying the totals line
    ds.close();
    DatasetSql::setSql(ds, RelatoriosFaturamento::porOperadora(base));
    // The map's keys serve as placeholder names, so they must match those in the statement for the
    // chosen base.
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

void abreAtendimento(Dataset &ds, qint64 cliId, const QDate &dia, qint64 medId, bool todosMedicos)
{
    ds.close();
    DatasetSql::setSql(ds, RelatoriosFaturamento::atendimento(todosMedicos));
    const QVariantMap p = RelatoriosFaturamento::parametrosAtendimento(cliId, dia, medId, todosMedicos);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

QString cnpjCpfDaClinica(DbConnection &conn, qint64 cliId)
{
    return SqlComando::seleciona(conn, QStringLiteral("SELECT Cli_CNPJ_CPF FROM vestrel35_administradores.cad_clientes "
                                                      "WHERE Cli_ID = :cli"))
        .param(QStringLiteral("cli"), cliId)
        .primeiroValor()
        .toString();
}

} // namespace FaturamentoDados
