// The agenda (consulta): one doctor's day through its routine, the slot row the agenda's actions
// and the booking write, the day's counts per status and the days that still have free slots.
#include "CatalogGroups.h"

#include <QDate>

void CatalogGroups::agenda(Definitions &defs)
{
    // A doctor's (or group's) day: the routine leaves out the statuses pConStatus and
    // pConStatus2 ("C", "T", or "Y", "Y" to show everything) and always the appeal copies.
    defs << Define(Ds::dsAgendaConsulta,
                   "CALL sp_agendaconsultalistav4(:pCliID, :pMedID, :pConData, :pConStatus, :pConStatus2)")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate())
                .param("pConStatus", "C")
                .param("pConStatus2", "T")
                .cached();

    // The one slot row an action re-opens before it writes (every column).
    defs << Define(Ds::dsEditaConsulta,
                   "SELECT * FROM vestrel35_clientes.consulta WHERE Cli_ID=:pCliID AND Con_Codigo=:pConCodigo")
                .param("pCliID", 1)
                .param("pConCodigo", 30001)
                .postsTo(QStringLiteral("vestrel35_clientes.consulta"), {QStringLiteral("Con_Codigo")});

    // The counters of a doctor's day: rows per status, cancelled and transferred ones included,
    // appeal copies left out.
    defs << Define(Ds::dsSomaAgenda,
                   "SELECT Con_Status, COUNT(*) AS `Soma do Status` FROM vestrel35_clientes.consulta "
                   "WHERE Cli_ID=:pCliID AND Med_ID=:pMedID AND Con_Data=:pConData AND Con_Status<>'G' "
                   "GROUP BY Con_Status ORDER BY Con_Status")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate())
                .cached();

    // The days around the chosen one that still have free slots (the calendar's marks).
    defs << Define(Ds::dsAgendaDiaLivre, "CALL sp_agendadatalivre(:pCliID, :pMedID, :pConData)")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate());

    // --- a patient's appointments and an appointment's history ---------------------------------

    // Appointments by the patient's name (the search replaces the text; this is its stored form).
    defs << Define(Ds::dsPesquisaConsulta,
                   "SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, "
                   "C.Pac_Codigo, C.Con_Tipo, C.Op_ID, C.Con_PriVez, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, "
                   "C.Con_Data_Horario, P.Pac_Nome, P.Pac_Fone1, P.Pac_Fone2, O.Op_Nome, M.Med_Nome "
                   "FROM vestrel35_clientes.consulta C "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo=C.Pac_Codigo "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID=C.Op_ID "
                   "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID=C.Med_ID "
                   "WHERE C.Cli_ID=:pCliID AND C.Con_Status<>:pConStatus AND P.Pac_Nome LIKE :pPacNome "
                   "AND C.Con_Origem=:pCon_Origem ORDER BY C.Con_Hora")
                .param("pCliID", 1)
                .param("pConStatus", "Z")
                .param("pPacNome", "%Maria%")
                .param("pCon_Origem", "C");

    // Who booked and who last changed an appointment, and its change over the internet.
    defs << Define(Ds::dsInfoConsulta,
                   "SELECT FunNomeIncluiu, FunNomeAlterou, PelaInternet, PelaInternetDataHora "
                   "FROM vestrel35_clientes.consulta WHERE Con_Codigo=:pConCodigo AND Cli_ID=:pCliID")
                .param("pConCodigo", 42002)
                .param("pCliID", 1)
                .cached();

    // The reminder messages sent for an appointment, in the order they were sent.
    defs << Define(Ds::dsListaControleConsultas,
                   "SELECT * FROM vestrel35_mensagens.controledeconsultas "
                   "WHERE Con_Codigo=:pConCodigo AND Cli_ID=:pCliID ORDER BY Con_CstDataHoraEnvia, Cst_ID")
                .param("pConCodigo", 30001)
                .param("pCliID", 1)
                .cached();
}
