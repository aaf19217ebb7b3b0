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

    // --- slot generation, day blocks and sessions ---

    // The day's slots of the generation form: everything but cancelled, transferred, appeal
    // copies and grouped appointments.
    defs << Define(Ds::dsGeraAgenda,
                   "SELECT Cli_ID, Con_Codigo, Con_Data AS COn_Data, Con_Hora, Con_Status, Con_Origem "
                   "FROM vestrel35_clientes.consulta WHERE Cli_ID=:pCliID AND Med_ID=:pMedID AND Con_Data=:pConData "
                   "AND Con_Status NOT IN ('C','T','G') AND con_codigoref IS NULL ORDER BY Con_Hora")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate());

    // The days of a month ("yyyy", "mm") that have slots for the doctor: Dia and con_data.
    defs << Define(Ds::dsListaDiasAgendaConsulta, "CALL sp_listadiasagendaocupada(:pCli_ID, :pMed_ID, :pAno, :pMes)")
                .param("pCli_ID", 1)
                .param("pMed_ID", 1)
                .param("pAno", QDate::currentDate().toString(QStringLiteral("yyyy")))
                .param("pMes", QDate::currentDate().toString(QStringLiteral("MM")));

    // The active block of a doctor's day; a new block is inserted and a block lifted through
    // it (cached, applied inside the caller's transaction).
    defs << Define(Ds::dsAgendaBloqueio, "CALL sp_agendabloqueadadia(:pCliID, :pMedID, :pData)")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pData", QDate::currentDate())
                .postsTo(QStringLiteral("vestrel35_clientes.agenda_bloqueio"), {QStringLiteral("blo_ID")})
                .cached();

    // The generation of slots: the routine's 18 arguments; one row, TOTALHORARIOS. (The
    // samples end before they start, so opening them creates nothing.)
    defs << Define(Ds::dsGravaAgenda,
                   "CALL sp_geraagendamendica(:pCliID, :pMedID, :pConData, :pHoraIni, :pHoraFim, :pIntervalo, :pTipo, "
                   ":pFeriadoClinica, :pFeriadoNacional, :pTodosOuSemana, :pSeg, :pTer, :pQua, :pQui, :pSex, :pSab, "
                   ":pDom, :pQtdeSem)")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate(2000, 1, 3))
                .param("pHoraIni", "08:00:00")
                .param("pHoraFim", "07:00:00")
                .param("pIntervalo", "00:30:00")
                .param("pTipo", "C")
                .param("pFeriadoClinica", 1)
                .param("pFeriadoNacional", 0)
                .param("pTodosOuSemana", 0)
                .param("pSeg", 0)
                .param("pTer", 0)
                .param("pQua", 0)
                .param("pQui", 0)
                .param("pSex", 0)
                .param("pSab", 0)
                .param("pDom", 0)
                .param("pQtdeSem", 0);

    // A doctor's day for the sessions form, with the patient's and the operator's names and the
    // kind as text; the statuses pConStatus and pConStatus2 and the appeal copies left out.
    defs << Define(Ds::dsAgendaSessao,
                   "SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, "
                   "C.Pac_Codigo, C.Con_Tipo, C.Op_ID, C.Con_PriVez, C.Con_repasse, C.Con_RepasseParticular, "
                   "C.ID_Lote AS ID_lote, C.Con_FatFinaliz, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, "
                   "C.Con_Data_Horario, C.FunNomeIncluiu, C.FunNomeAlterou, C.Con_Cirurgia, C.Cbo_Codigo, "
                   "P.Pac_Nome, O.Op_Nome, CAST(CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' "
                   "WHEN 'I' THEN 'Cirurgia' ELSE 'Nenhuma' END AS CHAR(8)) AS Tipo "
                   "FROM vestrel35_clientes.consulta C "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID=C.Cli_ID AND P.Pac_Codigo=C.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID=C.Cli_ID AND O.Op_ID=C.Op_ID "
                   "WHERE C.Cli_ID=:pCliID AND C.Med_ID=:pMedID AND C.Con_Data=:pConData "
                   "AND C.Con_Status<>:pConStatus AND C.Con_Status<>:pConStatus2 AND C.Con_Status<>'G' "
                   "ORDER BY C.Con_Hora")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate())
                .param("pConStatus", "C")
                .param("pConStatus2", "T");

    // A patient's coming sessions with the doctor: booked or confirmed, from a day on.
    defs << Define(Ds::dsSessoesAgenda,
                   "SELECT Con_Data FROM vestrel35_clientes.consulta WHERE Cli_ID=:pCliID AND Med_ID=:pMedID "
                   "AND Con_Data>=:pConData AND Con_Status IN ('A','J') AND Pac_Codigo=:pPacCodigo ORDER BY Con_Data")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate())
                .param("pPacCodigo", 35001);
}
