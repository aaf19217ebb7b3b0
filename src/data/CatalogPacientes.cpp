// Patients (cad_paciente) and the receivables of their appointments (recebimentos of origin
// "AGD" joined to consulta).
#include "CatalogGroups.h"

namespace CatalogSql {

// The patients of the clinic and status whose name is LIKE :pPacNome or whose code is
// :pPacCodigo, by name, 20 at most. Written as two halves so that each reads its own index: an
// OR of the two would walk the whole (Cli_ID, Pac_Status, Pac_Nome) index in name order. The
// name half is a range of that index (read from the index alone); the code half is the primary
// key and leaves out a patient the name half already lists, so nobody comes twice. Only codes
// and names go through the union (a union of whole rows, text columns included, is sorted on
// disk); the 20 rows are then read by their key. A null name (a search by code) is said to be
// impossible in so many words: the server would otherwise read the whole table for it.
QString pacienteBusca()
{
    return QStringLiteral(
        "SELECT P.* FROM ("
        "(SELECT Pac_Codigo, Pac_Nome FROM vestrel35_clientes.cad_paciente "
        "WHERE Cli_ID=:pCLIID AND Pac_Status=:pPacStatus AND Pac_Nome LIKE :pPacNome AND :pPacNome IS NOT NULL "
        "ORDER BY Pac_Nome LIMIT 20) "
        "UNION ALL "
        "(SELECT Pac_Codigo, Pac_Nome FROM vestrel35_clientes.cad_paciente "
        "WHERE Pac_Codigo=:pPacCodigo AND Cli_ID=:pCLIID AND Pac_Status=:pPacStatus "
        "AND (Pac_Nome LIKE :pPacNome) IS NOT TRUE) "
        "ORDER BY Pac_Nome LIMIT 20) K "
        "JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo=K.Pac_Codigo ORDER BY K.Pac_Nome");
}

} // namespace CatalogSql

void CatalogGroups::pacientes(Definitions &defs)
{
    defs << Define(Ds::dsVestrelPaciente, CatalogSql::pacienteBusca())
                .param("pCLIID", 1)
                .param("pPacNome", "%")
                .param("pPacCodigo", -1)
                .param("pPacStatus", "A")
                .postsTo(QStringLiteral("vestrel35_clientes.cad_paciente"), {QStringLiteral("Pac_Codigo")})
                .limit(20);

    defs << Define(Ds::dsPacienteGuia,
                   "SELECT Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Pac_Matricula, Pac_Plano, Pac_Validade, Pac_Via, "
                   "Op_CodOP, Pac_Matricula2, Pac_Plano2, Pac_Validade2, Pac_Via2, Op_CodOP2, Pac_SUS "
                   "FROM vestrel35_clientes.cad_paciente WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo")
                .param("pCliID", 1)
                .param("pPacCodigo", 35001)
                .postsTo(QStringLiteral("vestrel35_clientes.cad_paciente"), {QStringLiteral("Pac_Codigo")});

    // Unpaid front-desk receivables of the patient's appointments in the clinic.
    defs << Define(Ds::dsInadimplentes,
                   "SELECT R.rec_Codigo, R.Cli_ID, R.rec_OrigemID, R.rec_OrigemInfo, R.rec_Status, R.rec_DataDocumento, "
                   "R.rec_Descricao FROM vestrel35_clientes.recebimentos R "
                   "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo=R.rec_OrigemID AND C.Cli_ID=R.Cli_ID "
                   "WHERE R.Cli_ID=:pCLi_ID AND R.rec_OrigemInfo='AGD' AND R.rec_Status='N' AND C.Pac_Codigo=:pPacCodigo "
                   "ORDER BY R.rec_DataDocumento, R.rec_Codigo")
                .param("pCLi_ID", 1)
                .param("pPacCodigo", 35002); // an instalment not received (db/demo/35)

    // Every front-desk receivable of the patient's appointments, with the patient's name and
    // the form of payment in words.
    defs << Define(Ds::dsFinanceiroPaciente,
                   "SELECT P.Pac_Nome, R.*, "
                   "CASE R.rec_TipoRecebimento WHEN 'D' THEN 'Dinheiro' WHEN 'C' THEN 'Cartão' "
                   "WHEN 'E' THEN 'Cartão Credito' WHEN 'Q' THEN 'Cheque' WHEN 'T' THEN 'Transferencia' "
                   "WHEN 'O' THEN 'Outro' ELSE 'Não Informado' END AS `Tipo de Recebimento` "
                   "FROM vestrel35_clientes.recebimentos R "
                   "LEFT OUTER JOIN vestrel35_clientes.consulta C ON R.rec_OrigemID=C.Con_Codigo AND C.Cli_ID=R.Cli_ID "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON C.Pac_Codigo=P.Pac_Codigo AND P.Cli_ID=C.Cli_ID "
                   "WHERE R.Cli_ID=:pCliID AND R.rec_OrigemInfo='AGD' AND C.Pac_Codigo=:pPacCodigo "
                   "ORDER BY R.rec_DataAReceber, R.rec_Descricao")
                .param("pCliID", 1)
                .param("pPacCodigo", 35001);
}
