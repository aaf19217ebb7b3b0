/*
 * Records what was received or refused on a guide's items and expenses, and reads the guide and
 * its lines back. The steps that touch lines, and the closing, go through passo(): it locks the
 * guide row, runs the caller's lambda, sums the totals again and updates the guide before one
 * commit. The lambda answers with a Fim to go on, or with nullopt after putting the outcome in
 * Resultado, which leaves before the commit. Reopening, setting the date and adding an observation
 * are single UPDATEs on the guide that skip passo() and its closed-guide check.
 */
#include "RecebimentoGuiaGravacao.h"

#include "ChangeLog.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "DinheiroBanco.h"
#include "GuiaCodigos.h"
#include "DmClinicaDados.h"
#include "RecebimentoGuiaRegras.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

using namespace RecebimentoGuia;

namespace {

// Mind the key names: items point to their guide through GuiID, while the guide and the expenses
// use GuID. Item statements carry no Cli_ID filter, so the clinic has to be checked through the
// guide row, by the lock in passo() or by the join in leItens().
const QString kGuia = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");
const QString kItens = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");
const QString kDespesas = QStringLiteral("vestrel35_guias.consulta_outrasdespesas");
// The listed expense kinds (tiposDespesaListados), as a condition.
const QString kDespesaListada = QStringLiteral(" AND Out_dm_outrasDespesas IN ('01', '05', '07')");
// The IS NULL test is needed because NULL <> 'F' is not true in SQL: without it, lines that never
// had a mark would be left out of the update.
const QString kSemMarca = QStringLiteral(" AND (PRepasseF IS NULL OR PRepasseF <> 'F')");

// Any other value, including the "A" that reabre() writes and an empty one, leaves the guide open
// to the guarded steps.
bool encerrada(const QString &situacao)
{
    return situacao == QLatin1String("R") || situacao == QLatin1String("P") || situacao == QLatin1String("G");
}

// What a step's lines leave for the guide's statement.
struct Fim
{
    QString log;                   // the lines to put on top (newest first), empty: none
    std::optional<QString> estado; // set GuRecSitua by the closing rule ("" = by the rule) when present
    bool data = false;             // GuDtRecebido = today
};

} // namespace

// The connection is kept by reference, so it must outlive this object.
RecebimentoGuiaGravacao::RecebimentoGuiaGravacao(DbConnection &conn, qint64 cliId, QString usuario)
    : m_conn(conn), m_cliId(cliId), m_usuario(std::move(usuario))
{}

// Clinic and user are taken from the session at this call; an object kept after the session
// changes would still write under the earlier ones.
RecebimentoGuiaGravacao RecebimentoGuiaGravacao::forSession()
{
    return RecebimentoGuiaGravacao(*DmClinica->UniConnectionCliente, Session.cliId(), Session.LoginPor);
}

// Locks the guide, checks the guard, runs the step's lines (which may refuse), sums the totals
// again from the stored lines and writes totals, state, date and log in one statement.
template <class Linhas>
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::passo(qint64 guId, bool guarda, Linhas &&linhas)
{
    // Resultado and the transaction are created inside the lambda, so if it is run again nothing
    // of the earlier attempt leaks into the answer. For the same reason the step's lambda should
    // keep no state of its own between runs.
    return TransactionGuard::retrying(m_conn, [&] {
        Resultado r;
        TransactionGuard tx(m_conn);
        // FOR UPDATE makes a second step on the same guide wait here until this one ends, so
        // neither sums totals from lines the other is halfway through changing. The Cli_ID
        // condition also keeps the step off another clinic's guide, on which the item statements
        // rely.
        QSqlQuery g = SqlComando::seleciona(m_conn, QStringLiteral("SELECT GuRecSitua, VrTotalGerarl FROM vestrel35_guias.guia_tuss_novopadrao "
                                                                       "WHERE GuID = :guia AND Cli_ID = :cli FOR UPDATE"))
                          .param(QStringLiteral("guia"), guId)
                          .param(QStringLiteral("cli"), m_cliId)
                          .abre();
        if (!g.next()) {
            r.encontrada = false;
            return r;
        }
        // The state is copied before the guard is tested, so a refusal also tells the caller which
        // state the guide was in.
        r.estado = g.value(0).toString();
        // Money is compared and summed in whole cents, where 0.10 plus 0.20 is exactly 30, which
        // binary fractions do not guarantee.
        const qint64 faturado = DinheiroBanco::le(g.value(1)).centavos();
        if (guarda && encerrada(r.estado)) {
            r.recusa = kMsgEncerrada;
            return r;
        }
        // A missing Fim means the step refused or did not find its line; the reason is already in
        // r, and neither totals nor log are written.
        const std::optional<Fim> fim = linhas(r);
        if (!fim)
            return r;

        // The lines are read after the step's own writes and in the same transaction, so the sums
        // include them. Lines the step did not touch are read too, such as items marked "F",
        // because the guide's totals are replaced and not adjusted by a difference.
        QList<Linha> itens, despesas;
        QSqlQuery li = SqlComando::seleciona(m_conn, QStringLiteral("SELECT VrTotal, PValorRec, Qtde FROM ") + kItens
                                                         + QStringLiteral(" WHERE GuiID = :guia"))
                           .param(QStringLiteral("guia"), guId)
                           .abre();
        while (li.next())
            itens.append({li.value(0), li.value(1), li.value(2)});
        QSqlQuery ld =
            SqlComando::seleciona(m_conn, QStringLiteral("SELECT Out_valorTotal, Rec_ValorFinal FROM ") + kDespesas
                                              + QStringLiteral(" WHERE GuID = :guia AND Cli_ID = :cli"))
                .param(QStringLiteral("guia"), guId)
                .param(QStringLiteral("cli"), m_cliId)
                .abre();
        // The expense query brings no quantity, so a fixed 1 fills the place that Qtde has for an
        // item.
        while (ld.next())
            despesas.append({ld.value(0), ld.value(1), 1});
        const Totais t = totais(itens, despesas);

        SqlComando u = SqlComando::altera(m_conn, kGuia);
        u.valor(QStringLiteral("GuTotalGlosa"), QVariant::fromValue(Dinheiro::deCentavos(t.glosaCentavos)))
            .valor(QStringLiteral("GuRecTotRecebido"), QVariant::fromValue(Dinheiro::deCentavos(t.recebidoCentavos)))
            .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:linha, GuiLog)"))
            .param(QStringLiteral("linha"), fim->log);
        // Three cases: no value leaves GuRecSitua alone, an empty string asks estadoAoEncerrar()
        // to decide, and any other text is stored as it is. The decision has to come after the
        // sum, since it weighs the new totals against the billed amount.
        if (fim->estado) {
            r.estado = fim->estado->isEmpty() ? estadoAoEncerrar(t, faturado) : *fim->estado;
            u.valor(QStringLiteral("GuRecSitua"), r.estado);
        }
        if (fim->data)
            u.valor(QStringLiteral("GuDtRecebido"), Clock::today());
        u.onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
            .param(QStringLiteral("guia"), guId)
            .param(QStringLiteral("cli"), m_cliId)
            .executa();
        tx.commit();
        // Set after the commit, so feito is true only when the commit has returned without
        // throwing.
        r.feito = true;
        return r;
    });
}

namespace {

// Every unmarked item line of the guide as the action leaves it; true when marked lines were
// skipped. The lines are locked first, so a payout lot marking one meanwhile is seen.
bool escreveItens(DbConnection &conn, qint64 guId, RecebimentoGuiaGravacao::Acao acao, const QString &motivo)
{
    QSqlQuery m = SqlComando::seleciona(conn, QStringLiteral("SELECT GuiProcedID, PRepasseF FROM ") + kItens
                                                  + QStringLiteral(" WHERE GuiID = :guia AND Qtde > 0 FOR UPDATE"))
                      .param(QStringLiteral("guia"), guId)
                      .abre();
    // The marks are looked at before the update because the update passes over those lines without
    // saying so. A null mark reads as an empty string and does not count as "F".
    bool pulou = false;
    while (m.next())
        pulou = pulou || m.value(1).toString() == QLatin1String("F");
    SqlComando u = SqlComando::altera(conn, kItens);
    switch (acao) {
    // Copying the column inside the UPDATE gives each line its own full amount in one statement.
    // An earlier refusal reason is erased, so a line received in full does not keep it.
    case RecebimentoGuiaGravacao::Acao::Recebe:
        u.expressao(QStringLiteral("PValorRec"), QStringLiteral("VrTotal"))
            .valor(QStringLiteral("PTipoRec"), QStringLiteral("T"))
            .valor(QStringLiteral("PMotivoNaoRecebeGlosa"), QVariant());
        break;
    case RecebimentoGuiaGravacao::Acao::Glosa:
        u.valor(QStringLiteral("PValorRec"), 0.0)
            .valor(QStringLiteral("PTipoRec"), QStringLiteral("G"))
            .valor(QStringLiteral("PMotivoNaoRecebeGlosa"), motivo);
        break;
    // Refused and cleared lines both have 0 received; PTipoRec tells them apart, "G" for refused
    // and null for cleared.
    case RecebimentoGuiaGravacao::Acao::Limpa:
        u.valor(QStringLiteral("PValorRec"), 0.0)
            .valor(QStringLiteral("PTipoRec"), QVariant())
            .valor(QStringLiteral("PMotivoNaoRecebeGlosa"), QVariant());
        break;
    }
    // The same lines that were locked above, less the marked ones, whose received amount stays as
    // it was.
    u.onde(QStringLiteral("GuiID = :guia AND Qtde > 0") + kSemMarca).param(QStringLiteral("guia"), guId).executa();
    return pulou;
}

// Expenses are written with no mark to respect and no type column, so nothing is skipped and there
// is nothing to report back. The condition on the listed kinds leaves expenses of other kinds as
// they are.
void escreveDespesas(DbConnection &conn, qint64 guId, qint64 cliId, RecebimentoGuiaGravacao::Acao acao,
                     const QString &motivo)
{
    SqlComando u = SqlComando::altera(conn, kDespesas);
    switch (acao) {
    case RecebimentoGuiaGravacao::Acao::Recebe:
        u.expressao(QStringLiteral("Rec_ValorFinal"), QStringLiteral("Out_valorTotal"));
        break;
    case RecebimentoGuiaGravacao::Acao::Glosa:
        u.valor(QStringLiteral("Rec_ValorFinal"), 0.0).valor(QStringLiteral("Out_RecMotivo"), motivo);
        break;
    case RecebimentoGuiaGravacao::Acao::Limpa:
        u.valor(QStringLiteral("Rec_ValorFinal"), 0.0).valor(QStringLiteral("Out_RecMotivo"), QVariant());
        break;
    }
    u.onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli") + kDespesaListada)
        .param(QStringLiteral("guia"), guId)
        .param(QStringLiteral("cli"), cliId)
        .executa();
}

// Limpa leaves the switch and meets the final return, which also gives the function a value on
// every path.
QString logDaAcao(RecebimentoGuiaGravacao::Acao acao)
{
    switch (acao) {
    case RecebimentoGuiaGravacao::Acao::Recebe:
        return kLogRecebeu;
    case RecebimentoGuiaGravacao::Acao::Glosa:
        return kLogGlosouTodos;
    case RecebimentoGuiaGravacao::Acao::Limpa:
        break;
    }
    return kLogLimpou;
}

} // namespace

// Without a glosa the line is received in full; with one, the given cents are stored as received,
// along with the reason. On a line of 100.00, a glosa with 4000 cents stores 40.00, and
// tipoGlosa(4000) supplies the type.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::item(qint64 guId, qint64 guiProcedId,
                                                                 const std::optional<Glosa> &glosa)
{
    return passo(guId, true, [&](Resultado &r) -> std::optional<Fim> {
        // Asking for the guide together with the line proves that the line belongs to the guide
        // just locked, and so to the clinic. That is what lets the UPDATE further down go by
        // GuiProcedID alone.
        QSqlQuery l =
            SqlComando::seleciona(m_conn, QStringLiteral("SELECT VrTotal, PRepasseF, CodigoProcedimento FROM ") + kItens
                                              + QStringLiteral(" WHERE GuiProcedID = :linha AND GuiID = :guia "
                                                               "AND Qtde > 0 FOR UPDATE"))
                .param(QStringLiteral("linha"), guiProcedId)
                .param(QStringLiteral("guia"), guId)
                .abre();
        if (!l.next()) {
            r.encontrada = false;
            return std::nullopt;
        }
        // A line picked by hand is refused when marked, whereas itens() and recebeTudo() skip such
        // lines and carry on with the others.
        if (l.value(1).toString() == QLatin1String("F")) {
            r.recusa = kMsgLinhaRepassada;
            return std::nullopt;
        }
        SqlComando u = SqlComando::altera(m_conn, kItens);
        QString log = kLogRecebeu;
        if (glosa) {
            // The bounds are inclusive. For a line of 100.00, both 0 and 10000 cents pass, 10001
            // gets kMsgValorAcima and -1 gets kMsgValorInvalido.
            if (glosa->recebidoCentavos > DinheiroBanco::le(l.value(0)).centavos() || glosa->recebidoCentavos < 0) {
                r.recusa = glosa->recebidoCentavos < 0 ? kMsgValorInvalido : kMsgValorAcima;
                return std::nullopt;
            }
            // An empty answer from recusaMotivo() means the reason is accepted, so r.recusa is
            // left empty when the step goes on.
            r.recusa = recusaMotivo(glosa->motivo, kMaxMotivoItem);
            if (!r.recusa.isEmpty())
                return std::nullopt;
            u.valor(QStringLiteral("PValorRec"), QVariant::fromValue(Dinheiro::deCentavos(glosa->recebidoCentavos)))
                .valor(QStringLiteral("PTipoRec"), tipoGlosa(glosa->recebidoCentavos))
                .valor(QStringLiteral("PMotivoNaoRecebeGlosa"), glosa->motivo);
            log = logGlosaItem(l.value(2).toString());
        } else {
            u.expressao(QStringLiteral("PValorRec"), QStringLiteral("VrTotal"))
                .valor(QStringLiteral("PTipoRec"), QStringLiteral("T"))
                .valor(QStringLiteral("PMotivoNaoRecebeGlosa"), QVariant());
        }
        u.onde(QStringLiteral("GuiProcedID = :linha")).param(QStringLiteral("linha"), guiProcedId).executa();
        // No state and no date: changing a single line updates totals and log but does not close
        // the guide.
        return Fim{ChangeLog::line(Clock::now(), m_usuario, log), std::nullopt, false};
    });
}

// The reason is checked only for Glosa, as the other two actions store none, and before any line
// is written.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::itens(qint64 guId, Acao acao, const QString &motivo)
{
    return passo(guId, true, [&](Resultado &r) -> std::optional<Fim> {
        if (acao == Acao::Glosa) {
            r.recusa = recusaMotivo(motivo, kMaxMotivoItem);
            if (!r.recusa.isEmpty())
                return std::nullopt;
        }
        // Skipped lines are not a failure: the step still commits, and linhasPuladas lets the
        // caller tell the user that some lines stayed as they were.
        r.linhasPuladas = escreveItens(m_conn, guId, acao, motivo);
        return Fim{ChangeLog::line(Clock::now(), m_usuario, logDaAcao(acao)), std::nullopt, false};
    });
}

// Follows the same course as item(), with its own limit for the reason and no payout mark to test.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::despesa(qint64 guId, qint64 outId,
                                                                    const std::optional<Glosa> &glosa)
{
    return passo(guId, true, [&](Resultado &r) -> std::optional<Fim> {
        // An expense of a kind outside the listed ones is answered as not found, just like one of
        // another guide or clinic, so it cannot be changed through here.
        QSqlQuery l = SqlComando::seleciona(m_conn, QStringLiteral("SELECT Out_valorTotal, pro_codigo FROM ") + kDespesas
                                                        + QStringLiteral(" WHERE Out_ID = :linha AND GuID = :guia "
                                                                         "AND Cli_ID = :cli")
                                                        + kDespesaListada + QStringLiteral(" FOR UPDATE"))
                          .param(QStringLiteral("linha"), outId)
                          .param(QStringLiteral("guia"), guId)
                          .param(QStringLiteral("cli"), m_cliId)
                          .abre();
        if (!l.next()) {
            r.encontrada = false;
            return std::nullopt;
        }
        SqlComando u = SqlComando::altera(m_conn, kDespesas);
        QString log = kLogRecebeu;
        if (glosa) {
            // The limit is the expense's stored total, read under the lock, and not a figure sent
            // by the caller. Zero is accepted and records the whole amount as refused.
            if (glosa->recebidoCentavos > DinheiroBanco::le(l.value(0)).centavos() || glosa->recebidoCentavos < 0) {
                r.recusa = glosa->recebidoCentavos < 0 ? kMsgValorInvalido : kMsgValorAcima;
                return std::nullopt;
            }
            r.recusa = recusaMotivo(glosa->motivo, kMaxMotivoDespesa);
            if (!r.recusa.isEmpty())
                return std::nullopt;
            u.valor(QStringLiteral("Rec_ValorFinal"),
                    QVariant::fromValue(Dinheiro::deCentavos(glosa->recebidoCentavos)))
                .valor(QStringLiteral("Out_RecMotivo"), glosa->motivo);
            log = logGlosaItem(l.value(1).toString());
        } else {
            u.expressao(QStringLiteral("Rec_ValorFinal"), QStringLiteral("Out_valorTotal"))
                .valor(QStringLiteral("Out_RecMotivo"), QVariant());
        }
        u.onde(QStringLiteral("Out_ID = :linha")).param(QStringLiteral("linha"), outId).executa();
        return Fim{ChangeLog::line(Clock::now(), m_usuario, log), std::nullopt, false};
    });
}

// The reason is held to the expense limit, not the item one. A guide with no listed expense still
// gets its totals summed and its log line, since no matching line is not treated as an error.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::despesas(qint64 guId, Acao acao, const QString &motivo)
{
    return passo(guId, true, [&](Resultado &r) -> std::optional<Fim> {
        if (acao == Acao::Glosa) {
            r.recusa = recusaMotivo(motivo, kMaxMotivoDespesa);
            if (!r.recusa.isEmpty())
                return std::nullopt;
        }
        escreveDespesas(m_conn, guId, m_cliId, acao, motivo);
        return Fim{ChangeLog::line(Clock::now(), m_usuario, logDaAcao(acao)), std::nullopt, false};
    });
}

// Items and expenses are written inside one passo(), so a failure in either leaves neither
// received nor the guide closed.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::recebeTudo(qint64 guId, bool automatico)
{
    return passo(guId, true, [&](Resultado &r) -> std::optional<Fim> {
        r.linhasPuladas = escreveItens(m_conn, guId, Acao::Recebe, {});
        escreveDespesas(m_conn, guId, m_cliId, Acao::Recebe, {});
        // One reading of the clock serves both log lines, so they cannot show different times. The
        // finishing line comes first because the log runs newest first.
        const QDateTime agora = Clock::now();
        // The empty state leaves the outcome to the closing rule instead of assuming full receipt:
        // items marked "F" keep their old amounts, so the received total can still fall short of
        // the billed one.
        return Fim{ChangeLog::line(agora, m_usuario, kLogFinalizou)
                       + ChangeLog::line(agora, m_usuario, automatico ? kLogRecebeuAutomatico : kLogRecebeu),
                   QString(), true};
    });
}

// Writes no line, yet passo() still sums the stored ones, and that sum decides the closing state.
// The guard refuses a guide that is already closed, so its receipt date is not moved to today by
// closing it twice.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::encerra(qint64 guId)
{
    return passo(guId, true, [&](Resultado &) -> std::optional<Fim> {
        return Fim{ChangeLog::line(Clock::now(), m_usuario, kLogEncerrou), QString(), true};
    });
}

// Going through passo() with the guard on would refuse the very guides this is meant for. A single
// UPDATE needs no lock beforehand; totals and receipt date stay as the closing left them.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::reabre(qint64 guId)
{
    Resultado r;
    r.encontrada = SqlComando::altera(m_conn, kGuia)
                       .valor(QStringLiteral("GuRecSitua"), QStringLiteral("A"))
                       .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:linha, GuiLog)"))
                       .param(QStringLiteral("linha"), ChangeLog::line(Clock::now(), m_usuario, kLogReabriu))
                       .onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
                       .param(QStringLiteral("guia"), guId)
                       .param(QStringLiteral("cli"), m_cliId)
                       .executa()
                   > 0;
    // An update that touches no row means the guide is not this clinic's or does not exist;
    // r.estado has a meaning only when encontrada is true.
    r.feito = r.encontrada;
    r.estado = QStringLiteral("A");
    return r;
}

// Puts the given day in place of the one that closing writes, whatever the guide's state, and
// leaves that state and the totals alone.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::informaData(qint64 guId, const QDate &dia)
{
    Resultado r;
    // The fixed pattern keeps the log text the same under any locale, with day and month padded:
    // day 5 of month 3 reads 05/03 before the year.
    const QString texto = dia.toString(QStringLiteral("dd/MM/yyyy"));
    r.encontrada = SqlComando::altera(m_conn, kGuia)
                       .valor(QStringLiteral("GuDtRecebido"), dia)
                       .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:linha, GuiLog)"))
                       .param(QStringLiteral("linha"),
                              ChangeLog::line(Clock::now(), m_usuario, logDataRecebimento(texto)))
                       .onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
                       .param(QStringLiteral("guia"), guId)
                       .param(QStringLiteral("cli"), m_cliId)
                       .executa()
                   > 0;
    r.feito = r.encontrada;
    return r;
}

// The new entry goes on top of the earlier ones. COALESCE is needed for the first observation:
// CONCAT with a NULL gives NULL, and the entry would be lost. GuiLog gets no line for this.
RecebimentoGuiaGravacao::Resultado RecebimentoGuiaGravacao::incluiObservacao(qint64 guId, const QString &texto)
{
    Resultado r;
    r.encontrada =
        SqlComando::altera(m_conn, kGuia)
            .expressao(QStringLiteral("GuObservacoes"), QStringLiteral("CONCAT(:entrada, COALESCE(GuObservacoes, ''))"))
            .param(QStringLiteral("entrada"), entradaObservacao(Clock::now(), m_usuario, texto))
            .onde(QStringLiteral("GuID = :guia AND Cli_ID = :cli"))
            .param(QStringLiteral("guia"), guId)
            .param(QStringLiteral("cli"), m_cliId)
            .executa()
        > 0;
    r.feito = r.encontrada;
    return r;
}

namespace {

// Copies the rows out, in the query's order, so callers hold no open cursor. Values are keyed by
// column name or alias, which must therefore be unique in the SELECT: a repeated name would
// overwrite the earlier value.
QList<QVariantMap> linhas(QSqlQuery q)
{
    QList<QVariantMap> l;
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q.value(i));
        l.append(m);
    }
    return l;
}

} // namespace

// An empty map is the answer for a guide that gave no row, so the caller must test for it before
// using a field. If the procedure returns more than one row, just the first is used.
QVariantMap RecebimentoGuiaGravacao::leGuia(qint64 guId) const
{
    Dataset ds(&m_conn);
    DatasetSql::setReadingSql(ds, QStringLiteral("CALL vestrel35_clientes.sp_listaguiarecedimento(:pCliID, :pGuID)"));
    ds.setParam(QStringLiteral("pCliID"), m_cliId);
    ds.setParam(QStringLiteral("pGuID"), guId);
    ds.open();
    QVariantMap m;
    if (ds.isEmpty())
        return m;
    ds.first();
    for (const QString &c : ds.fieldNames())
        m.insert(c, ds.value(c));
    return m;
}

// The join with the guide is there for the clinic check. The terminology join is a left one so
// that an item with an unknown table code still appears, with a fixed text in TabelaD. VrRepasse
// is worked out on reading: 100.00 received with a VrUCO of 30.00 gives 70.00, and a null in
// either gives null.
QList<QVariantMap> RecebimentoGuiaGravacao::leItens(qint64 guId) const
{
    QList<QVariantMap> l = linhas(
        SqlComando::seleciona(
            m_conn, QStringLiteral("SELECT P.GuiProcedID, P.SeqRef, P.CodigoProcedimento, P.Descricao, P.VrUnit, P.Qtde, "
                                   "P.VrUCO, P.VrFilme, P.VrTotal, P.PValorRec, P.PTipoRec, P.PMotivoNaoRecebeGlosa, "
                                   "P.PRepasseF, P.PRepasseLote, P.Via, P.FatRedAcresc, P.Tecnica, P.Tabela, P.GrauPart, "
                                   "P.CodigoOpCPF, P.NomeProfissional, P.ConselhoProfissional, P.NumeroConselho, "
                                   "P.UFProfissional, P.PValorRec - P.VrUCO AS VrRepasse, "
                                   "CASE WHEN T.term_Codigo IS NULL THEN 'Tabela não informada' "
                                   "ELSE CONCAT(T.term_Codigo, ' - ', T.term_Descricao) END AS TabelaD "
                                   "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
                                   "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = :cli "
                                   "LEFT JOIN vestrel35_clientes.cad_terminologias T ON T.term_Codigo = P.Tabela "
                                   "WHERE P.GuiID = :guia AND P.Qtde > 0 ORDER BY P.GuiProcedID"))
            .param(QStringLiteral("guia"), guId)
            .param(QStringLiteral("cli"), m_cliId)
            .abre());
    // The description is added here because it comes from the program's code lists and not from a
    // table. The loop takes each map by reference; a copy would lose the new key.
    for (QVariantMap &m : l)
        m.insert(QStringLiteral("GrauPartDescreve"),
                 GuiaCodigos::texto(GuiaCodigos::Conjunto::GrauParticipacao, m.value(QStringLiteral("GrauPart")).toString()));
    return l;
}

// Applies the same kind filter as the writing steps, so the expenses listed are the ones that can
// be received or refused. With SELECT *, the map keys are the table's own column names, and
// renaming a column there changes what callers must look up.
QList<QVariantMap> RecebimentoGuiaGravacao::leDespesas(qint64 guId) const
{
    return linhas(SqlComando::seleciona(m_conn, QStringLiteral("SELECT * FROM ") + kDespesas
                                                    + QStringLiteral(" WHERE GuID = :guia AND Cli_ID = :cli")
                                                    + kDespesaListada
                                                    + QStringLiteral(" ORDER BY Out_dm_outrasDespesas, "
                                                                     "Out_descricaoProcedimento"))
                      .param(QStringLiteral("guia"), guId)
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre());
}
