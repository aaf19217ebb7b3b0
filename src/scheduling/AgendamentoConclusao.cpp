// The medical-record entry's write of the appointment it was opened for (AgendamentoGravacao).
#include "AgendamentoGravacao.h"

#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QVariant>

namespace Agenda {

WriteResult AgendamentoGravacao::completeMedicalRecord(qint64 conCodigo, const QTime &inicio, const QTime &fim,
                                                       int *grouped)
{
    DbConnection &c = m_connection;
    const QString feito = statusText(*transition(AppointmentAction::ProntuarioGravado).to);
    WriteResult result;
    if (grouped)
        *grouped = 0;
    TransactionGuard tx(c);
    QSqlQuery head = SqlComando::seleciona(c, QStringLiteral("SELECT con_ref, Pac_Codigo, Med_ID, Con_Data "
                                                             "FROM vestrel35_clientes.consulta "
                                                             "WHERE Cli_ID = :cli AND Con_Codigo = :con FOR UPDATE"))
                         .param(QStringLiteral("cli"), m_cliId)
                         .param(QStringLiteral("con"), conCodigo)
                         .abre();
    if (!head.next()) {
        result.outcome = WriteOutcome::NotFound;
        return result;
    }
    const bool headsGroup = head.value(0).toString().trimmed() == QLatin1String("X");
    const QVariant pacCodigo = head.value(1), medId = head.value(2), conData = head.value(3);
    head.finish();

    const QString tabela = QStringLiteral("vestrel35_clientes.consulta");
    SqlComando::altera(c, tabela)
        .valor(QStringLiteral("Con_Status"), feito)
        .valor(QStringLiteral("ConHoraInicioAtendimento"), inicio)
        .valor(QStringLiteral("ConHoraFimAtendimento"), fim)
        .onde(QStringLiteral("Cli_ID = :cli AND Con_Codigo = :con"))
        .param(QStringLiteral("cli"), m_cliId)
        .param(QStringLiteral("con"), conCodigo)
        .executa();
    int marcadas = 0;
    if (headsGroup)
        marcadas =
            SqlComando::altera(c, tabela)
                .valor(QStringLiteral("Con_Status"), feito)
                .valor(QStringLiteral("FunNomeAlterou"), m_user)
                .valor(QStringLiteral("ConHoraInicioAtendimento"), inicio)
                .valor(QStringLiteral("ConHoraFimAtendimento"), fim)
                .onde(QStringLiteral("Cli_ID = :cli AND con_codigoref = :con AND Pac_Codigo = :pac "
                                     "AND Med_ID = :med AND Con_Data = :dia"))
                // not a surgery: "N", empty or null
                .onde(QStringLiteral("Con_Cirurgia IS NULL OR Con_Cirurgia IN ('N', '')"))
                // not at once paid out, paid out as private, in a lot and finalized
                .onde(QStringLiteral("Con_repasse IS NULL OR Con_repasse <> 'S' OR Con_RepasseParticular IS NULL "
                                     "OR Con_RepasseParticular <> 'S' OR ID_Lote IS NULL OR ID_Lote < 1 "
                                     "OR Con_FatFinaliz IS NULL OR Con_FatFinaliz <> 'F'"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("con"), conCodigo)
                .param(QStringLiteral("pac"), pacCodigo)
                .param(QStringLiteral("med"), medId)
                .param(QStringLiteral("dia"), conData)
                .executa();
    tx.commit();
    if (grouped)
        *grouped = marcadas;
    result.outcome = WriteOutcome::Won;
    return result;
}

} // namespace Agenda
