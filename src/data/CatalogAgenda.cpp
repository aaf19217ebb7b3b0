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

    // The booking's reads: a patient's last appointments with the doctor (at most 12, most
    // recent first), the patient's latest appointment with the doctor that counts for the
    // first-visit mark, and the slot while it is still free.
    defs << Define(Ds::dsUltimasConsultasPac, "CALL sp_obterultimasconsultaspac(:pCliID, :pPacCodigo, :pMedID)")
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
}
