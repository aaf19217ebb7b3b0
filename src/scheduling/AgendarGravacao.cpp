/*
 * Saves a new booking or an alteration as a single transaction. The appointment row is locked and
 * checked first, then guides are cancelled if asked, the columns are gathered into one map and
 * written through AgendamentoGravacao, and last come the waiting flag and the waiting list. A
 * return before the final commit leaves the transaction uncommitted, which is how a refused save
 * also takes back the guides it had cancelled. The two waiting steps run in nested guards, so
 * their failure does not undo the appointment.
 */
#include "AgendarGravacao.h"

#include "AppError.h"
#include "AgendamentoGravacao.h"
#include "DbConnection.h"
#include "TransactionGuard.h"
#include "meusProcedimentos.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace Agendar {

namespace {

QString num(qint64 v)
{
    return QString::number(v);
}

// A step whose failure the save ignores: its own savepoint, undone alone when it fails.
template <typename Work>
void semFalha(DbConnection &conn, Work &&work)
{
    try {
        // The guard lives inside the try block, so when work() throws it is destroyed uncommitted
        // before the handler runs, and the outer transaction can go on.
        TransactionGuard passo(conn);
        work();
        passo.commit();
    } catch (const std::exception &) {
        // ignored, as the booking's waiting flag and waiting entry are; a lost connection still
        // fails the commit of the whole save
    }
}

} // namespace

Resultado grava(DbConnection &conn, qint64 cliId, const QString &usuario, const Pedido &p)
{
    if (p.pacCodigo <= 0)
        return Resultado::SemPaciente;
    // Declared before the transaction so that it is destroyed after it: the connection stays
    // leased until the transaction has ended.
    DbConnection::Lease lease(conn);
    TransactionGuard tx(conn);

    // The row, locked until the end: a second desk waits here and then sees it taken.
    QSqlQuery linha = conn.exec(QStringLiteral("SELECT Con_Status, Pac_Codigo, FunNomeIncluiu, Med_ID, Con_Data "
                                               "FROM vestrel35_clientes.consulta WHERE Cli_ID=%1 AND Con_Codigo=%2 "
                                               "FOR UPDATE")
                                    .arg(num(cliId), num(p.conCodigo)));
    // A missing row means different things to the two callers: an alteration has lost its
    // appointment, while for a new booking the slot is simply no longer available.
    if (!linha.next())
        return p.alteracao ? Resultado::NaoEncontrado : Resultado::HorarioOcupado;
    // Free needs both conditions. Only a null patient counts as none, so a stored 0 makes the slot
    // taken.
    const bool livre = linha.value(0).toString().trimmed() == QLatin1String("H") && linha.value(1).isNull();
    if (!p.alteracao && !livre)
        return Resultado::HorarioOcupado;
    const QString incluiu = linha.value(2).toString();
    const qint64 medId = linha.value(3).toLongLong();
    const QDate data = linha.value(4).toDate();

    // Runs after the row is locked and found usable, so guides are not touched for a slot that is
    // already refused.
    if (p.cancelaGuias && !meusProcedimentos::CancelaGuiasDeUmaConsulta(conn, cliId, p.conCodigo))
        return Resultado::FalhaGuias;

    QVariantMap cols;
    cols[QStringLiteral("Op_ID")] = p.opId;
    cols[QStringLiteral("Cbo_Codigo")] = p.cboCodigo;
    cols[QStringLiteral("Pac_Codigo")] = p.pacCodigo;
    cols[QStringLiteral("Con_Tipo")] = letraTipo(p.tipo);
    cols[QStringLiteral("Con_TipoConsulta")] = conTipoConsulta(p.tipo);
    cols[QStringLiteral("Con_Origem")] = p.origem;
    cols[QStringLiteral("Con_Cirurgia")] = p.cirurgia;
    cols[QStringLiteral("Con_Observ")] = p.observacao;
    // An absent optional leaves the column out of the map, whereas one holding a null QVariant
    // puts a null into it. The two must not be merged.
    if (p.matricula)
        cols[QStringLiteral("Pac_Matricula")] = *p.matricula;
    if (p.validade)
        cols[QStringLiteral("Pac_Validade")] = *p.validade;
    // The stamp goes into FunNomeIncluiu while that is empty, else into FunNomeAlterou.
    const QString stamp = carimbo(p.agora, usuario);
    if (incluiu.trimmed().isEmpty()) {
        cols[QStringLiteral("FunNomeIncluiu")] = stamp;
    } else {
        cols[QStringLiteral("FunNomeIncluiu")] = incluiu;
        cols[QStringLiteral("FunNomeAlterou")] = stamp;
    }
    const std::pair<const char *, const std::optional<QTime> *> horas[] = {
        {"ConHoraPresente", &p.presenca},
        {"ConHoraInicioAtendimento", &p.inicio},
        {"ConHoraFimAtendimento", &p.fim},
    };
    // An unchecked box has two outcomes. With no p.fim, a new booking puts a null time in
    // ConHoraFimAtendimento, while an alteration omits the column so the stored time survives.
    for (const auto &[coluna, hora] : horas) {
        if (hora->has_value())
            cols[QString::fromLatin1(coluna)] = **hora;
        else if (!p.alteracao)
            cols[QString::fromLatin1(coluna)] = QVariant(QMetaType(QMetaType::QTime));
    }

    Agenda::AgendamentoGravacao writes(conn, cliId, usuario);
    if (p.alteracao) {
        if (!writes.alterBooking(p.conCodigo, cols).won())
            return Resultado::NaoEncontrado;
    } else {
        // Has to run before bookFreeSlot(): once booked, this same row would carry the patient and
        // could be found as an earlier appointment. Only the existence of a row matters, and there
        // is no date limit, so a later appointment with the same doctor also makes Con_PriVez "N".
        QSqlQuery anterior = conn.exec(
            QStringLiteral("SELECT Con_Codigo FROM vestrel35_clientes.consulta WHERE Cli_ID=%1 AND Pac_Codigo=%2 "
                           "AND Med_ID=%3 AND Con_Status IN ('R','A','P','E','J') ORDER BY Con_Data DESC LIMIT 1")
                .arg(num(cliId), num(p.pacCodigo), num(medId)));
        cols[QStringLiteral("Con_PriVez")] = primeiraVez(anterior.next());
        if (!writes.bookFreeSlot(p.conCodigo, cols).won())
            return Resultado::HorarioOcupado;
    }

    if (p.esperaDesistencia) {
        semFalha(conn, [&] {
            // Stores the user's choice whether or not the slot already has its flag row; on a
            // duplicate key just ada_Espera changes.
            conn.execute(
                QStringLiteral("INSERT INTO vestrel35_clientes.aguarda_desistencia_agenda (Cli_ID, Con_Codigo, "
                               "ada_Espera) VALUES (%1, %2, %3) ON DUPLICATE KEY UPDATE "
                               "ada_Espera=VALUES(ada_Espera)")
                    .arg(num(cliId), num(p.conCodigo), conn.formatValue(*p.esperaDesistencia)));
        });
    }
    if (!p.alteracao) {
        semFalha(conn, [&] {
            // The patient and the status "A" are part of the condition, so an entry that belongs
            // to someone else or was already used matches no row and the booking still goes
            // through.
            if (p.codigoEspera > 0) {
                conn.execute(QStringLiteral("UPDATE vestrel35_clientes.lista_espera SET Esp_Status='E', Con_Codigo=%1 "
                                            "WHERE Cli_ID=%2 AND Espera_Codigo=%3 AND Pac_Codigo=%4 AND Esp_Status='A'")
                                 .arg(num(p.conCodigo), num(cliId), num(p.codigoEspera), num(p.pacCodigo)));
            } else {
                // Doctor and date come from the locked row, not from the request, so they describe
                // the slot actually booked.
                conn.execute(conn.callSql(QStringLiteral("vestrel35_clientes.sp_alterastatusespera"),
                                          {cliId, medId, p.pacCodigo, p.conCodigo, data}));
            }
        });
    }
    tx.commit();
    return Resultado::Gravado;
}

} // namespace Agendar
