#include "LocalizaConsultaPesquisa.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"

namespace {

QString colunas()
{
    return QStringLiteral(
        "C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, C.Pac_Codigo, C.Con_Tipo, "
        "C.Op_ID, C.Con_PriVez, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, C.Con_Data_Horario, P.Pac_Nome, "
        "P.Pac_Fone1, P.Pac_Fone2, O.Op_Nome, M.Med_Nome ");
}

} // namespace

// By patient: the patients of the clinic whose name matches drive the search, read along the
// clinic's part of the name index (a leading wildcard cannot seek in it, but the name is tested
// inside the index and only the matching patients' rows are read; the CPF index, which the
// server may pick on its own, reads every patient's row); each one's appointments come from the
// patient index of consulta. By date: the clinic's appointments are read newest first from their
// date index, each one's patient checked, until the limit is reached.
QString frmLocalizaConsulta::sqlPesquisa(Percurso percurso)
{
    const QString juncoes = QStringLiteral(
        "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID=C.Op_ID "
        "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID=C.Med_ID "
        "WHERE C.Cli_ID=:pCliID AND C.Con_Status<>:pConStatus AND P.Pac_Nome LIKE :pPacNome "
        "ORDER BY C.Con_Data DESC, C.Con_Hora DESC LIMIT :pLimite");
    if (percurso == Percurso::PorData)
        return QStringLiteral("SELECT STRAIGHT_JOIN ") + colunas()
            + QStringLiteral("FROM vestrel35_clientes.consulta C FORCE INDEX (") + QLatin1String(IndiceConsultasData)
            + QStringLiteral(") JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo=C.Pac_Codigo AND P.Cli_ID=C.Cli_ID ")
            + juncoes;
    return QStringLiteral("SELECT STRAIGHT_JOIN ") + colunas()
        + QStringLiteral("FROM vestrel35_clientes.cad_paciente P FORCE INDEX (") + QLatin1String(IndiceNomesPacientes)
        + QStringLiteral(") JOIN vestrel35_clientes.consulta C FORCE INDEX (") + QLatin1String(IndiceConsultasPaciente)
        + QStringLiteral(") ON C.Cli_ID=P.Cli_ID AND C.Pac_Codigo=P.Pac_Codigo ") + juncoes;
}

QString frmLocalizaConsulta::padraoPesquisa(const QString &texto)
{
    const QString t = Dataset::escapeLike(texto) + QLatin1Char('%');
    return texto.size() < 3 ? t : QLatin1Char('%') + t;
}

// The sample is read along the CPF index (then the record number), an order that has nothing
// to do with the names: its cost does not grow with the clinic, where counting every patient
// cost more than the search itself.
frmLocalizaConsulta::Percurso frmLocalizaConsulta::percursoPara(DbConnection &conn, qint64 cliId, const QString &padrao)
{
    Dataset conta(&conn);
    DatasetSql::setSql(
        conta,
        QStringLiteral("SELECT COUNT(*) AS total, COUNT(IF(Pac_Nome LIKE :pPacNome, 1, NULL)) AS achados "
                       "FROM (SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente FORCE INDEX (ix_cad_paciente_cpf) "
                       "WHERE Cli_ID=:pCliID ORDER BY Pac_CPF LIMIT :pAmostra) A"));
    conta.setParam(QStringLiteral("pCliID"), cliId);
    conta.setParam(QStringLiteral("pPacNome"), padrao);
    conta.setParam(QStringLiteral("pAmostra"), AmostraPacientes);
    conta.open();
    const qint64 total = conta.value(QStringLiteral("total")).toLongLong();
    const qint64 achados = conta.value(QStringLiteral("achados")).toLongLong();
    return achados > 0 && achados * 100 >= total ? Percurso::PorData : Percurso::PorPaciente;
}

bool frmLocalizaConsulta::pesquisa(Dataset &ds, qint64 cliId, const QString &texto)
{
    const QString padrao = padraoPesquisa(texto);
    ds.close();
    ds.setFiltered(false);
    ds.setFilterPredicate({});
    DatasetSql::setSql(ds, sqlPesquisa(percursoPara(*ds.connection(), cliId, padrao)));
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.setParam(QStringLiteral("pConStatus"), QStringLiteral("Z")); // no appointment has it: every status
    ds.setParam(QStringLiteral("pPacNome"), padrao);
    ds.setParam(QStringLiteral("pLimite"), LimiteConsultas + 1); // one more tells that there are more
    ds.open();
    if (ds.recordCount() <= LimiteConsultas)
        return false;
    // The row past the limit only told that there are more: it is not listed.
    ds.last();
    const QVariant alem = ds.value(QStringLiteral("Con_Codigo"));
    ds.setFilterPredicate([alem](const DatasetRow &r) { return r.value(QStringLiteral("Con_Codigo")) != alem; });
    ds.setFiltered(true);
    ds.first();
    return true;
}
