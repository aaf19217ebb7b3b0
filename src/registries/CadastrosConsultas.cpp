/*
 * Builds the datasets behind several registry lists, reading the client, administration and
 * messaging schemas. The factories give a new dataset its connection, name, SQL and Qt parent, and
 * leave it unopened, so the caller must set the named parameters before opening it. The branch
 * dataset alone is reused with two statements: listaTodasFiliais and preparaPesquisaFiliais put in
 * the SQL first and then the parameters that go with it.
 */
#include "CadastrosConsultas.h"

#include "Dataset.h"
#include "DatasetSql.h"

namespace CadastrosConsultas {

namespace {

const QString kFiliaisTodas =
    QStringLiteral("SELECT * FROM vestrel35_clientes.filial WHERE Cli_ID=:pCliID ORDER BY Cli_Nome");
const QString kFiliaisPesquisa = QStringLiteral(
    "SELECT * FROM vestrel35_clientes.filial WHERE Cli_ID=:pCliID AND Cli_Status=:pCliStatus AND Cli_Fantasia LIKE "
    ":pCliFantasia ORDER BY Cli_Nome");

// Sets no update table, so of the datasets built here only the one from criaFiliais, which does
// not come through this helper, is told where to post.
Dataset *cria(const char *nome, const QString &sql, DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(conn, parent);
    ds->setObjectName(QLatin1String(nome));
    DatasetSql::setSql(*ds, sql);
    return ds;
}

} // namespace

Dataset *criaFiliais(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsFilial"), conn, parent);
    DatasetSql::setSql(*ds, kFiliaisTodas);
    // Posting finds the row by Fil_ID. Both branch statements select every column, so a narrower
    // column list would have to keep this key.
    DatasetSql::setUpdateTable(*ds, QStringLiteral("vestrel35_clientes.filial"), {QStringLiteral("Fil_ID")});
    return ds;
}

void listaTodasFiliais(Dataset &filiais, qint64 cliId)
{
    // The dataset may still be open on the search, which has three parameters; it is closed before
    // the one-parameter statement replaces it.
    filiais.close();
    DatasetSql::setSql(filiais, kFiliaisTodas);
    filiais.setParam(QStringLiteral("pCliID"), cliId);
    filiais.open();
}

void preparaPesquisaFiliais(Dataset &filiais, qint64 cliId, const QString &status, const QString &texto)
{
    DatasetSql::setSql(filiais, kFiliaisPesquisa);
    filiais.setParam(QStringLiteral("pCliID"), cliId);
    filiais.setParam(QStringLiteral("pCliStatus"), status);
    // The wildcard is added after escaping. In the other order it would be escaped too and match
    // only a literal percent sign. Typing "Cen" binds "Cen%", which finds "Centro".
    filiais.setParam(QStringLiteral("pCliFantasia"), QString(Dataset::escapeLike(texto) + QLatin1Char('%')));
}

Dataset *criaPacienteImplante(DbConnection *conn, QObject *parent)
{
    return cria("dsPaciente",
                QStringLiteral("SELECT Cli_ID, Pac_Codigo, Pac_Nome, Pac_Fone1, Pac_Fone2 FROM "
                               "vestrel35_clientes.cad_paciente WHERE Cli_ID=:pCLIID AND Pac_Codigo=:pPacCodigo"),
                conn, parent);
}

Dataset *criaMedicosImplante(DbConnection *conn, QObject *parent)
{
    return cria("dsMedicoImp",
                QStringLiteral("SELECT Med_ID, Med_Nome FROM vestrel35_clientes.cad_medicos "
                               "WHERE Cli_ID=:pCliID ORDER BY Med_Nome"),
                conn, parent);
}

// Shares the object name "dsFilial" with criaFiliais but reads clients whose Cli_IDMatriz is the
// head office, not the filial table. Under one parent, a lookup by name could not tell the two
// apart. Without ORDER BY the row order is left to the server.
Dataset *criaFiliaisDaMatriz(DbConnection *conn, QObject *parent)
{
    return cria("dsFilial",
                QStringLiteral("SELECT Cli_ID, Cli_Nome, Cli_Fantasia FROM vestrel35_administradores.cad_clientes "
                               "WHERE Cli_IDMatriz=:pCLIIDMatriz AND Cli_Status='A'"),
                conn, parent);
}

Dataset *criaConfiguraMensagens(DbConnection *conn, QObject *parent)
{
    return cria("dsConfiguraMensagens",
                QStringLiteral("SELECT Cli_ID, MenAtiva, MenPergMotCancelamento "
                               "FROM vestrel35_mensagens.mensagenscofiguracaoclientes WHERE Cli_ID=:pCliID"),
                conn, parent);
}

} // namespace CadastrosConsultas
