/*
 * Builds the SELECT texts for a clinic's cooperative report and for the listing of one lot; it
 * runs none of them. Values stay as named parameters (:pCliID, :pIDLote, the date range, the CNPJ)
 * for the caller to bind, and only fixed text is joined in. The cooperative report is put together
 * from two shared fragments, one of derived columns and one of joins. Each lot listing picks its
 * tables by lotTipo but returns the same column names in the same order, so one reader can take
 * the rows of any type.
 */
#include "RelatoriosLotesSql.h"

namespace RelatoriosLotesSql {

// The appointment columns both the attendance and the cooperative report print.
QString textosDerivados()
{
    // NULL matches no WHEN and falls to the ELSE: an appointment without origin prints 'Nenhuma',
    // the other two columns a blank. No comma ends the fragment, so the caller adds its own. A
    // percent sign followed by a digit must stay out of it, as cooperativa() runs arg() over the
    // joined text.
    return QStringLiteral(
        "CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia' "
        "ELSE 'Nenhuma' END AS Tipo, "
        "CASE C.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS `Primeira Vez`, "
        "CASE C.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS `Tipo de Atendimento`");
}

QString pacienteOperadoraMedico()
{
    // LEFT JOINs, so an appointment whose patient, operadora or doctor has no record still gives
    // its row, with NULL names. The text needs consulta as C before it and ends in a blank, so
    // that a JOIN or WHERE can follow directly.
    return QStringLiteral(
        "LEFT JOIN vestrel35_clientes.cad_paciente A ON C.Pac_Codigo = A.Pac_Codigo "
        "LEFT JOIN vestrel35_clientes.cad_operadoras O ON C.Op_ID = O.Op_ID "
        "LEFT JOIN vestrel35_clientes.cad_medicos M ON C.Med_ID = M.Med_ID ");
}

QString cooperativa()
{
    // Both halves of the union grow from this text, which keeps their columns equal in number and
    // order, as UNION needs. %1 to %3 take the code, name and quantity of the procedure, which the
    // halves read from different tables.
    const QString comum =
        QStringLiteral("SELECT C.Con_Codigo, C.COn_Data, C.Con_Hora AS HORA, C.Con_Status, C.Pac_Codigo, C.Con_Tipo, "
                       "C.Con_PriVez, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, A.Pac_Nome, O.Op_Nome, A.Pac_Fone1, "
                       "A.Pac_Fone2, C.Con_Cirurgia, ")
        + textosDerivados()
        + QStringLiteral(", %1 AS Pro_Codigo, %2 AS Pro_Nome, %3 AS Qtde, M.Med_Nome FROM vestrel35_clientes.consulta C ")
        + pacienteOperadoraMedico();
    // Both end dates are included. A NULL CNPJ never satisfies LIKE, so such appointments drop
    // out; a partial match needs its wildcard in the bound value, as none is added here.
    const QString filtro = QStringLiteral(
        "WHERE C.Cli_ID=:pCliID AND (C.Con_Data>=:pConDataDe AND C.Con_Data<=:pConDataAte) AND (C.Con_Status='R') "
        "AND C.Pac_Codigo IS NOT NULL AND C.Con_ContratSolOpCNPJ LIKE :pCooperativaCNPJ ");
    // The inner JOIN gives a line per procedure: an exam with three coded procedures is three
    // lines, one with none is absent.
    const QString exames =
        comum.arg(QStringLiteral("P.Pro_Codigo"), QStringLiteral("P.Pro_Nome"), QStringLiteral("P.Pro_Qtde"))
        + QStringLiteral("JOIN vestrel35_clientes.consulta_procedimentos P ON C.Con_Codigo = P.Con_Codigo ") + filtro
        + QStringLiteral("AND C.Con_Origem='E' AND P.Pro_Codigo IS NOT NULL");
    // A consultation holds its procedure in its own row, hence the fixed quantity of 1. Origin 'I'
    // fits neither half and is not listed.
    const QString consulta = comum.arg(QStringLiteral("C.Pro_Codigo"), QStringLiteral("C.Pro_Nome"), QStringLiteral("1"))
                             + filtro + QStringLiteral("AND C.Con_Origem='C' AND C.Pro_Codigo IS NOT NULL");
    // UNION ALL: two equal lines of one appointment are two lines (the selects never overlap).
    return exames + QStringLiteral(" UNION ALL ") + consulta + QStringLiteral(" ORDER BY HORA, Con_Codigo, Pro_Nome");
}

// Type 'H' reads guia_honorario and renames its columns to those of consulta, with an empty
// Con_Tipo as filler; any other type, a lowercase 'h' included, reads consulta. The code ends both
// sort orders, so that guides equal in the fields before it keep a fixed order.
QString capaSimples(const QString &lotTipo, bool porNome)
{
    if (lotTipo == QLatin1String("H"))
        return QStringLiteral(
                   "SELECT H.Pac_Matricula, H.Cli_ID, H.Hon_Codigo AS Con_Codigo, H.Hon_ContratadoExecutado AS "
                   "Con_ContratadoSol, '' AS Con_Tipo, H.Hon_TotalGuia AS Con_TotalGeral, H.Hon_NumGuia AS Con_NumGuia, "
                   "H.Hon_DataEmissao AS COn_Data, H.Hon_Senha AS Con_Senha, P.Pac_Nome, M.Med_Nome "
                   "FROM vestrel35_clientes.guia_honorario H "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON H.Pac_Codigo = P.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON H.Med_ID = M.Med_ID "
                   "WHERE H.Hon_Lote=:pIDLote AND H.Cli_ID=:pCliID ")
               + (!porNome ? QStringLiteral("ORDER BY H.Hon_DataEmissao, P.Pac_Nome, H.Hon_Codigo")
                                           : QStringLiteral("ORDER BY P.Pac_Nome, H.Hon_Codigo"));
    return QStringLiteral("SELECT C.Pac_Matricula, C.Cli_ID, C.Con_Codigo, C.Con_ContratadoSol, C.Con_Tipo, "
                          "C.Con_TotalGeral, C.Con_NumGuia, C.COn_Data, C.Con_Senha, P.Pac_Nome, M.Med_Nome "
                          "FROM vestrel35_clientes.consulta C "
                          "LEFT JOIN vestrel35_clientes.cad_paciente P ON C.Pac_Codigo = P.Pac_Codigo "
                          "LEFT JOIN vestrel35_clientes.cad_medicos M ON C.Med_ID = M.Med_ID "
                          "WHERE C.ID_Lote=:pIDLote AND C.Cli_ID=:pCliID ")
           + (!porNome ? QStringLiteral("ORDER BY C.COn_Data, P.Pac_Nome, C.Con_Codigo")
                                       : QStringLiteral("ORDER BY P.Pac_Nome, C.Con_Codigo"));
}

// Takes the same lots as capaSimples(), with the procedures added. An 'H' or 'E' guide with three
// procedures gives three rows that repeat Con_TotalGeral, so adding that column up over the rows
// would count the guide three times.
QString capaCompleta(const QString &lotTipo, bool porNome)
{
    const bool data = !porNome;
    // Here P is the patient and O the procedure, while in cooperativa() P is the procedure and O
    // the operadora. The LEFT JOIN keeps a guide without procedures, with NULL in its O columns.
    if (lotTipo == QLatin1String("H"))
        return QStringLiteral(
                   "SELECT H.Pac_Matricula, H.Cli_ID, H.Hon_Codigo AS Con_Codigo, H.Hon_ContratadoExecutado AS "
                   "Con_ContratadoSol, '' AS Con_Tipo, H.Hon_TotalGuia AS Con_TotalGeral, H.Hon_NumGuia AS Con_NumGuia, "
                   "H.Hon_DataEmissao AS COn_Data, H.Hon_Senha AS Con_Senha, P.Pac_Nome, M.Med_Nome, "
                   "O.Pro_Codigo, O.Pro_Nome, O.Pro_Qtde AS Qtde "
                   "FROM vestrel35_clientes.guia_honorario H "
                   "LEFT JOIN vestrel35_clientes.guia_honorario_procedimentos O ON H.Hon_Codigo = O.Hon_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON H.Pac_Codigo = P.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON H.Med_ID = M.Med_ID "
                   "WHERE H.Hon_Lote=:pIDLote AND H.Cli_ID=:pCliID ")
               + (data ? QStringLiteral("ORDER BY H.Hon_DataEmissao, P.Pac_Nome, H.Hon_Codigo, O.Hon_ProCodigo")
                       : QStringLiteral("ORDER BY P.Pac_Nome, H.Hon_Codigo, O.Hon_ProCodigo"));
    // Con_Codigo sorts before O.con_ID, which keeps the lines of one guide together when a patient
    // has two guides on one date.
    if (lotTipo == QLatin1String("E"))
        return QStringLiteral("SELECT C.Pac_Matricula, C.Cli_ID, C.Con_Codigo, C.Con_ContratadoSol, C.Con_Tipo, "
                              "C.Con_TotalGeral, C.Con_NumGuia, C.COn_Data, C.Con_Senha, P.Pac_Nome, M.Med_Nome, "
                              "O.Pro_Codigo, O.Pro_Nome, O.Pro_Qtde AS Qtde "
                              "FROM vestrel35_clientes.consulta C "
                              "LEFT JOIN vestrel35_clientes.consulta_procedimentos O ON C.Con_Codigo = O.Con_Codigo "
                              "LEFT JOIN vestrel35_clientes.cad_paciente P ON C.Pac_Codigo = P.Pac_Codigo "
                              "LEFT JOIN vestrel35_clientes.cad_medicos M ON C.Med_ID = M.Med_ID "
                              "WHERE C.ID_Lote=:pIDLote AND C.Cli_ID=:pCliID ")
               + (data ? QStringLiteral("ORDER BY C.COn_Data, P.Pac_Nome, C.Con_Codigo, O.con_ID")
                       : QStringLiteral("ORDER BY P.Pac_Nome, C.Con_Codigo, O.con_ID"));
    // The procedure stands in consulta itself for the remaining types, so no procedure table is
    // joined and Qtde is constant.
    return QStringLiteral("SELECT C.Pac_Matricula, C.Cli_ID, C.Con_Codigo, C.Con_ContratadoSol, C.Con_Tipo, "
                          "C.Con_TotalGeral, C.Con_NumGuia, C.COn_Data, C.Con_Senha, P.Pac_Nome, M.Med_Nome, "
                          "C.Pro_Codigo, C.Pro_Nome, 1 AS Qtde "
                          "FROM vestrel35_clientes.consulta C "
                          "LEFT JOIN vestrel35_clientes.cad_paciente P ON C.Pac_Codigo = P.Pac_Codigo "
                          "LEFT JOIN vestrel35_clientes.cad_medicos M ON C.Med_ID = M.Med_ID "
                          "WHERE C.ID_Lote=:pIDLote AND C.Cli_ID=:pCliID ")
           + (data ? QStringLiteral("ORDER BY C.COn_Data, P.Pac_Nome, C.Con_Codigo")
                   : QStringLiteral("ORDER BY P.Pac_Nome, C.Con_Codigo"));
}

} // namespace RelatoriosLotesSql
