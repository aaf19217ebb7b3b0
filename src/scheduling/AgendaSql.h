#pragma once
// The statements of the agenda form's own datasets (kept here so the routines' tests and the
// benchmark read the same texts the form runs).
#include <QString>

namespace AgendaSql {

// Days of the doctor with slots, in the twelve months the routine derives from pData.
inline const QString agendaOcupadaAno =
    QStringLiteral("CALL sp_listadiasagendaocupada12meses(:pCli_ID, :pMed_ID, :pData)");
// Blocked days of the doctor (blo_Data), same window.
inline const QString agendaBloqueioMeses = QStringLiteral("CALL sp_agendabloqueadameses(:pCliID, :pMedID, :pData)");
// Holidays of the clinic (pCliID) and national ones (pCliID2 = 0) in the year pAno.
inline const QString feriados =
    QStringLiteral("SELECT FeriadoID, FerData, Cli_ID, FerDescri FROM vestrel35_clientes.feriadosrecessos "
                   "WHERE (Cli_ID=:pCliID OR Cli_ID=:pCliID2) AND FerData>=MAKEDATE(:pAno, 1) "
                   "AND FerData<MAKEDATE(:pAno + 1, 1) ORDER BY FerData");
// Waiting-list entries of the doctor that the day (text "yyyy-mm-dd") can serve.
inline const QString consultaEspera = QStringLiteral("CALL sp_verificalistaespinfo (:pCliID, :pMedID, :pDataID)");
// The clinic's available WhatsApp messages ("Resultado"), or "Não ativado".
inline const QString totalCreditos = QStringLiteral("CALL sp_totaldispcredwhats (:pCliID)");
// The clinic's branches for the place list.
inline const QString filiais =
    QStringLiteral("SELECT Fil_ID, Cli_Fantasia FROM vestrel35_clientes.filial WHERE Cli_ID=:pCliID ORDER BY Cli_Nome ");

} // namespace AgendaSql
