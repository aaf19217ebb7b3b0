/*
 * Creates the two datasets of a patient's archive and gives each its SQL text. Neither function
 * sets parameters or opens the dataset, so the caller must supply the clinic and patient codes
 * before opening it.
 */
#include "ArquivoProntuarioConsultas.h"

#include "Dataset.h"
#include "DatasetSql.h"

namespace ArquivoProntuarioConsultas {

// Filters by clinic as well as patient code. The clinic parameter is spelled pCLIID here and
// pCliID in the other statement.
Dataset *criaPaciente(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsPacienteArquivo"), conn, parent);
    DatasetSql::setSql(
        *ds, QStringLiteral("select Pac_Codigo, Cli_ID, Pac_Data, Pac_DataAlteracao, Pac_Nome, Pac_Nascimento "
                            "from vestrel35_clientes.cad_paciente Where Cli_ID=:pCLIID AND Pac_Codigo=:pPacCodigo"));
    return ds;
}

Dataset *criaArquivos(DbConnection *conn, QObject *parent)
{
    auto *ds = new Dataset(QStringLiteral("dsArquivoControle"), conn, parent);
    // The computed columns come on top of the table's own. A null Usu_Tipo matches no WHEN and so
    // falls to 'Não informado', like an unknown letter. Con_Descricao only orders files with the
    // same inclusion date.
    DatasetSql::setSql(*ds, QStringLiteral("select *,\n"
                                           "CASE Usu_Tipo\n"
                                           "WHEN 'M' THEN 'Médico'\n"
                                           "WHEN 'F' THEN 'Funcionário'\n"
                                           "WHEN 'A' THEN 'Administrador'\n"
                                           "ELSE 'Não informado'\n"
                                           "END AS 'LoginTipo',\n"
                                           "Con_TamanhoBytes / 1024 AS Con_TamanhoKb\n"
                                           "from vestrel35_arquivo.controle_drive\n"
                                           "WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo AND Con_status='A'\n"
                                           "ORDER BY ConDataInclusao Desc, Con_Descricao"));
    return ds;
}

} // namespace ArquivoProntuarioConsultas
