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
                .readsOnly()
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
                .readsOnly()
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
                .readsOnly()
                .param("pCli_ID", 1)
                .param("pMed_ID", 1)
                .param("pAno", QDate::currentDate().toString(QStringLiteral("yyyy")))
                .param("pMes", QDate::currentDate().toString(QStringLiteral("MM")));

    // The active block of a doctor's day; a new block is inserted and a block lifted through
    // it (cached, applied inside the caller's transaction).
    // (The sample day is the demo block of db/demo/40: the Monday two weeks ahead.)
    const QDate hoje = QDate::currentDate();
    defs << Define(Ds::dsAgendaBloqueio, "CALL sp_agendabloqueadadia(:pCliID, :pMedID, :pData)")
                .readsOnly()
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pData", hoje.addDays(14 - (hoje.dayOfWeek() - 1)))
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

    // The booking's reads: a patient's last appointments with the doctor (at most 12, most
    // recent first), the patient's latest appointment with the doctor that counts for the
    // first-visit mark, and the slot while it is still free.
    defs << Define(Ds::dsUltimasConsultasPac, "CALL sp_obterultimasconsultaspac(:pCliID, :pPacCodigo, :pMedID)")
                .readsOnly()
                .param("pCliID", 1)
                .param("pPacCodigo", 35001)
                .param("pMedID", 1)
                .cached();
    defs << Define(Ds::dsUltimaConsultaRealizada,
                   "SELECT Con_Codigo FROM vestrel35_clientes.consulta WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo "
                   "AND Med_ID=:pMedID AND Con_Status IN ('R','A','P','E','J') ORDER BY Con_Data DESC LIMIT 1")
                .param("pCliID", 1)
                .param("pPacCodigo", 35001)
                .param("pMedID", 1)
                .cached();
    defs << Define(Ds::dsVerificaAgendado, "SELECT Con_Codigo, Con_Data, Con_Hora FROM vestrel35_clientes.consulta "
                                           "WHERE Cli_ID=:pCliID AND Con_Codigo=:pConCodigo AND Con_Status='H'")
                .param("pCliID", 1)
                .param("pConCodigo", 40000);

    // --- grouped appointments and the complete agenda print ---

    // A group: the main appointment (pConCodigo) and those grouped under it (con_codigoref =
    // pconcodigoref), with what the group's list, its colours, icons and menu read.
    defs << Define(Ds::dsAgendaGrupo,
                   "SELECT C.Cli_ID, C.Con_Codigo, C.Con_Data AS COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, "
                   "C.Pac_Codigo, C.Con_Tipo, C.Op_ID, C.Con_PriVez, C.Con_repasse, C.Con_RepasseParticular, "
                   "C.ID_Lote AS ID_lote, C.Con_FatFinaliz, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, "
                   "C.Con_Data_Horario, C.Cbo_Codigo, C.Con_Cirurgia, C.con_ref, C.con_codigoref, "
                   "C.ConHoraPresente, C.ConHoraInicioAtendimento, C.ConHoraFimAtendimento, C.FunNomeIncluiu, "
                   "C.FunNomeAlterou, P.Pac_Nome, P.Pac_Fone1, P.Pac_Fone2, O.Op_Fantasia, O.Op_Particular, "
                   "O.Op_SomenteGuiaSADT, B.Cbo_Descricao, "
                   "CAST(CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia' "
                   "ELSE 'Nenhuma' END AS CHAR(8)) AS `Tipo`, "
                   "CAST(CASE C.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS CHAR(3)) "
                   "AS `Primeira Vez`, "
                   "CAST(CASE C.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS CHAR(7)) "
                   "AS `Tipo de Atendimento` "
                   "FROM vestrel35_clientes.consulta C "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID "
                   "LEFT JOIN vestrel35_clientes.tiss_cbo B ON B.Cbo_Codigo = C.Cbo_Codigo "
                   "WHERE C.Cli_ID=:pCliID AND (C.con_codigoref=:pconcodigoref OR C.Con_Codigo=:pConCodigo) "
                   "ORDER BY C.Con_Hora, C.Con_Codigo")
                .param("pCliID", 1)
                .param("pconcodigoref", 30001)
                .param("pConCodigo", 30001)
                .cached();

    // The complete agenda of a doctor's day: one row per procedure of each appointment with a
    // patient (exam lines of the 3.x guide, the consultation's own procedure, the lines of the
    // appointment's 4.00 guides that are not cancelled), the statuses pConStatus, pConStatus2
    // and "G" left out. Con_Codigo keeps two appointments of one patient apart.
    const auto selecao = [](const QString &procedimento, const QString &juncao, const QString &filtro) -> QString {
        return QStringLiteral(
                   "SELECT C.Con_Data AS COn_Data, C.Con_Hora AS HORA, C.Con_Codigo, C.Con_Status, C.Pac_Codigo, "
                   "C.Con_Tipo, C.Con_PriVez, C.Con_Observ, C.Con_Encaixe, C.Con_Origem, C.Con_Cirurgia, P.Pac_Nome, "
                   "O.Op_Fantasia, P.Pac_Fone1, P.Pac_Fone2, "
                   "CAST(CASE C.Con_Origem WHEN 'C' THEN 'Consulta' WHEN 'E' THEN 'Exame' WHEN 'I' THEN 'Cirurgia' "
                   "ELSE 'Nenhuma' END AS CHAR(8)) AS `Tipo`, "
                   "CAST(CASE C.Con_PriVez WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' ELSE ' ' END AS CHAR(3)) AS "
                   "`Primeira Vez`, "
                   "CAST(CASE C.Con_Tipo WHEN 'N' THEN 'Normal' WHEN 'R' THEN 'Retorno' ELSE ' ' END AS CHAR(7)) "
                   "AS `Tipo de Atendimento`, ")
               + procedimento
               + QStringLiteral(
                   " "
                   "FROM vestrel35_clientes.consulta C "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Cli_ID = C.Cli_ID AND P.Pac_Codigo = C.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Cli_ID = C.Cli_ID AND O.Op_ID = C.Op_ID ")
               + juncao
               + QStringLiteral(
                   " "
                   "WHERE C.Cli_ID=:pCliID AND C.Med_ID=:pMedID AND C.Con_Data=:pConData AND C.Pac_Codigo IS NOT NULL "
                   "AND C.Con_Status<>:pConStatus AND C.Con_Status<>:pConStatus2 AND C.Con_Status<>'G' ")
               + filtro;
    };
    const QString completa =
        selecao(QStringLiteral("L.Pro_Codigo AS Pro_Codigo, L.Pro_Nome AS Pro_Nome, "
                               "CAST(L.Pro_Qtde AS SIGNED) AS Qtde"),
                QStringLiteral("JOIN vestrel35_clientes.consulta_procedimentos L ON L.Con_Codigo = C.Con_Codigo"),
                QStringLiteral("AND C.Con_Origem='E'"))
        + QStringLiteral(" UNION ALL ")
        + selecao(QStringLiteral("C.Pro_Codigo AS Pro_Codigo, C.Pro_Nome AS Pro_Nome, CAST(1 AS SIGNED) AS Qtde"),
                  QString(), QStringLiteral("AND C.Con_Origem='C'"))
        + QStringLiteral(" UNION ALL ")
        + selecao(QStringLiteral("L.CodigoProcedimento AS Pro_Codigo, L.Descricao AS Pro_Nome, "
                                 "CAST(L.Qtde AS SIGNED) AS Qtde"),
                  QStringLiteral("JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.Cli_ID = C.Cli_ID "
                                 "AND G.GuRegOrigem = C.Con_Codigo AND G.GuRegTipo='O' AND G.GuiStatus<>'E' "
                                 "JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos L ON L.GuiID = G.GuID"),
                  QString())
        + QStringLiteral(" ORDER BY HORA, Con_Codigo, Pro_Nome");
    defs << Define(Ds::dsImprimeAgendaCompleta, completa)
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate())
                .param("pConStatus", "C")
                .param("pConStatus2", "T");

    // A patient's coming sessions with the doctor: booked or confirmed, from a day on.
    defs << Define(Ds::dsSessoesAgenda,
                   "SELECT DISTINCT Con_Data FROM vestrel35_clientes.consulta WHERE Cli_ID=:pCliID "
                   "AND Med_ID=:pMedID AND Con_Data>=:pConData AND Con_Status IN ('A','J') AND Pac_Codigo=:pPacCodigo "
                   "ORDER BY Con_Data")
                .param("pCliID", 1)
                .param("pMedID", 1)
                .param("pConData", QDate::currentDate())
                .param("pPacCodigo", 35001);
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
