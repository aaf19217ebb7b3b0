// Patients (cad_paciente) and the receivables of their appointments (recebimentos of origin
// "AGD" joined to consulta).
#include "CatalogGroups.h"

namespace CatalogSql {

// The patients of the clinic and status whose name is LIKE :pPacNome or whose code is
// :pPacCodigo, by name, 20 at most. An OR of the two would walk the whole (Cli_ID, Pac_Status,
// Pac_Nome) index in name order, filtering row by row. Here the first condition says the same
// thing in terms of that index alone: the name is LIKE the pattern, or it is the name of the
// patient of that code (read first by the primary key). The server reads it as at most two
// ranges of the index in name order and stops at the 20th row; the second condition then keeps,
// of the patients sharing that name, only the one of the code. A null name (a search by code)
// is said to be impossible in so many words, so that only the code's row is read.
QString pacienteBusca()
{
    return QStringLiteral(
        "SELECT * FROM vestrel35_clientes.cad_paciente "
        "WHERE Cli_ID=:pCLIID AND Pac_Status=:pPacStatus "
        "AND (:pPacNome IS NOT NULL AND Pac_Nome LIKE :pPacNome "
        "OR Pac_Nome=(SELECT N.Pac_Nome FROM vestrel35_clientes.cad_paciente N "
        "WHERE N.Pac_Codigo=:pPacCodigo AND N.Cli_ID=:pCLIID AND N.Pac_Status=:pPacStatus)) "
        "AND (:pPacNome IS NOT NULL AND Pac_Nome LIKE :pPacNome OR Pac_Codigo=:pPacCodigo) "
        "ORDER BY Pac_Nome LIMIT 20");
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
                .limit(20)
                // as the patient registry labels them, for a row another window posts
                .caption("Pac_Fone1", "Telefone 1")
                .caption("Pac_Mae", "Nome da Mãe")
                .caption("pac_estadocivil", "Estado Civil")
                .caption("pacNaoEnviaMensagem", "Não receber mensagens por WhatsApp");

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
