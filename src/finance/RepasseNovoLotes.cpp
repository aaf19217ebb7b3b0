/*
 * Moves a doctor's payout lots through their life for one clinic: a lot is created in state A,
 * filled with procedure lines and extras, released to F, paid to P, reopened to A, or retired to
 * R. The reading methods fill lists and totals for display and take no locks. A method that
 * changes an existing lot locks that lot's row first, checks its state, writes the data and the
 * log, and commits once. Refusals the user can act on come back as messages, with an empty result
 * meaning success, while invalid arguments are thrown as AppError. Receipts and the payable hang
 * on the lot's id, and a payment needs at least one receipt.
 */
#include "RepasseNovoLotes.h"

#include "RepasseExtras.h"
#include "RepasseLotes.h"
#include "RepasseNovoPagamento.h"

#include "AppError.h"
#include "ContasGravacao.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DinheiroBanco.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>

using namespace RepasseNovo;

namespace {

// The UPDATE and INSERT builders take their table from these constants, but the SELECT texts spell
// the same tables out, so a renamed table has to be changed in both places.
const QString kLotesRepasseNovo = QStringLiteral("vestrel35_guias.loterepassenovo");
const QString kLinhas = QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos");
// Passed as pTipoCobranca both when doctors are listed and when their lines are listed, so the two
// lists are drawn by the same criterion.
const QString kCobrancaConvenio = QStringLiteral("C");

// The returned function holds a reference to the query and reads whatever row it stands on at the
// time of the call. It must be used before the query moves on or goes out of scope.
Campos deQuery(const QSqlQuery &q)
{
    return [&q](const char *n) { return q.value(QLatin1String(n)); };
}

// Same contract as deQuery, for rows that come from a stored procedure. With both wrapped as
// Campos, the row builders need not know which kind of source they read.
Campos deDataset(const Dataset &d)
{
    return [&d](const char *n) { return d.value(QLatin1String(n)); };
}

} // namespace

RepasseNovoLotes::RepasseNovoLotes(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId)
{}

// The clinic id is taken from the session once, here. An object kept while the session moves to
// another clinic would go on working for the old one, so build a fresh one when needed.
RepasseNovoLotes RepasseNovoLotes::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RepasseNovoLotes(*DmClinica->UniConnectionCliente, Session.cliId());
}

// The clinic is part of the search, so the id of another clinic's doctor gives an empty result,
// just like an id that does not exist.
std::optional<RepasseNovoLotes::Medico> RepasseNovoLotes::medico(qint64 medId) const
{
    QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT Med_ID, Med_Nome FROM "
                                                                     "vestrel35_clientes.cad_medicos WHERE Med_ID = "
                                                                     ":med AND Cli_ID = :cli"))
                      .param(QStringLiteral("med"), medId)
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    return Medico{q.value(0).toLongLong(), q.value(1).toString()};
}

// The stored procedure decides which doctors belong to the given situation. This method only fixes
// the clinic and the charge type and keeps the order in which the rows arrive.
QList<RepasseNovoLotes::Medico> RepasseNovoLotes::medicos(const QString &situacao) const
{
    Dataset ds(&m_connection);
    DatasetSql::setReadingSql(
        ds, QStringLiteral("CALL vestrel35_clientes.sp_listamedicorepasse (:pCliId, :pTipoCobranca, :pSituacao) "));
    ds.setParam(QStringLiteral("pCliId"), m_cliId);
    ds.setParam(QStringLiteral("pTipoCobranca"), kCobrancaConvenio);
    ds.setParam(QStringLiteral("pSituacao"), situacao);
    ds.open();
    QList<Medico> r;
    for (ds.first(); !ds.eof(); ds.next())
        r << Medico{ds.value(QStringLiteral("Med_ID")).toLongLong(),
                    ds.value(QStringLiteral("Profissional")).toString()};
    return r;
}

// Runs two procedures with identical parameters, one for the lines and one for their sums. A new
// filter must go to both, or the totals shown would no longer describe the lines above them.
RepasseNovoLotes::Linhas RepasseNovoLotes::linhas(qint64 medId, const QString &situacao, qint64 lote) const
{
    Linhas r;
    // A routine name cannot be a bound parameter, so it is put into the text with arg. Pass only
    // literals from this method as rotina; values from outside belong in setParam.
    auto chama = [&](const QString &rotina, const std::function<void(const Dataset &)> &cada) {
        Dataset ds(&m_connection);
        DatasetSql::setReadingSql(
            ds, QStringLiteral("CALL vestrel35_clientes.%1(:pCliId, :pTipoCobranca, :pSituacao, :pMedIDSis1, "
                               ":pCodLote)")
                    .arg(rotina));
        ds.setParam(QStringLiteral("pCliId"), m_cliId);
        ds.setParam(QStringLiteral("pTipoCobranca"), kCobrancaConvenio);
        ds.setParam(QStringLiteral("pSituacao"), situacao);
        ds.setParam(QStringLiteral("pMedIDSis1"), medId);
        ds.setParam(QStringLiteral("pCodLote"), lote);
        ds.open();
        for (ds.first(); !ds.eof(); ds.next())
            cada(ds);
    };
    chama(QStringLiteral("sp_listamedicorepasseprocedimentos"),
          [&](const Dataset &d) { r.linhas << linhaOfertada(deDataset(d)); });
    // The sums are assigned, not added up: the procedure is expected to give one row. With no row
    // they keep their initial values, and with several the last one would win.
    chama(QStringLiteral("sp_listamedicorepasseprocedsoma"), [&](const Dataset &d) {
        r.somas = {DinheiroBanco::le(d.value(QStringLiteral("Total"))),
                   DinheiroBanco::le(d.value(QStringLiteral("Recebido"))),
                   DinheiroBanco::le(d.value(QStringLiteral("UCO")))};
    });
    return r;
}

// Lists the doctor's lots as the procedure returns them, without locking. The rows may be stale by
// the time the user acts, which is why the changing methods read the state again.
QList<RepasseNovoLotes::Lote> RepasseNovoLotes::lotes(qint64 medId) const
{
    Dataset ds(&m_connection);
    DatasetSql::setReadingSql(ds,
                              QStringLiteral("CALL vestrel35_clientes.sp_repasselotesmedico(:pCliId, :pMedIDSis1)"));
    ds.setParam(QStringLiteral("pCliId"), m_cliId);
    ds.setParam(QStringLiteral("pMedIDSis1"), medId);
    ds.open();
    QList<Lote> r;
    for (ds.first(); !ds.eof(); ds.next()) {
        // Looks the column up in the current row on each call, so it is valid only within this
        // turn of the loop.
        auto v = [&](const char *n) { return ds.value(QLatin1String(n)); };
        Lote l;
        l.id = v("IdLote").toLongLong();
        l.medId = v("Med_ID").toLongLong();
        l.nomeMedico = v("NomeMedico").toString();
        // Trimmed because states are compared with single letters such as "A", and a padded "A "
        // would match none of them.
        l.situacao = v("LoteSituacao").toString().trimmed();
        l.situacaoD = v("SituacaoD").toString();
        l.formaPGD = v("FormaPGD").toString();
        l.lookup = v("LoteCampoLookup").toString();
        l.formaPgtDetalhes = v("FormaPgtDetalhes").toString();
        l.lotLog = v("LotLog").toString();
        // Dates that are NULL in the database become invalid QDateTime values here. That is
        // normal: reabre, for one, sets both the availability and the payment date to NULL.
        l.dataGerado = v("DataGerado").toDateTime();
        l.dataDisponivel = v("DataDisponivel").toDateTime();
        l.dataPagamento = v("DataPagamento").toDateTime();
        l.vrTotalPago = DinheiroBanco::le(v("VrTotalPago"));
        r << l;
    }
    return r;
}

// Builds the full content of a lot from two tables: procedure lines first, then extras turned into
// lines of the same type. The doctor's id and name on the extras come from the lote argument, so
// it must be a filled Lote and not just an id.
RepasseNovoLotes::Carga RepasseNovoLotes::carregaLote(const Lote &lote) const
{
    Carga c;
    // The clinic is checked through the guide, since the lines are tied to it by GuiID. The
    // operator is a LEFT JOIN with its clinic test inside ON; moved to WHERE, that test would drop
    // lines whose operator is not registered.
    QSqlQuery q =
        SqlComando::seleciona(
            m_connection,
            QStringLiteral(
                "SELECT P.NomeProfissional AS Profissional, P.Med_ID, P.GuiProcedID, P.TipoItem, P.DataRealizacao, "
                "G.NomePaciente, P.CodigoProcedimento, P.Descricao, P.Qtde, P.Via, P.Tecnica, P.FatRedAcresc, "
                "P.VrUnit, P.VrTotal, P.GrauPart, P.VrUCO, P.VrFilme, P.PValorRec, P.PTipoRec, "
                "P.PMotivoNaoRecebeGlosa, P.PRepasseF, P.PRepasseLote, G.GuID, J.Op_Fantasia, P.VrPgMedico "
                "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P "
                "JOIN vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = :cli "
                "LEFT JOIN vestrel35_clientes.cad_operadoras J ON J.Op_ID = G.OpNumero AND J.Cli_ID = :cli "
                "WHERE P.PRepasseLote = :lote ORDER BY Profissional, P.Med_ID"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("lote"), lote.id)
            .abre();
    // faturado adds up the billed VrTotal of procedure lines alone. Two lines of 100.00 and 50.00
    // with an extra of -30.00 in the lot still give 150.00; the extra counts only in what totais
    // receives below.
    while (q.next()) {
        c.linhas << linhaDoLote(deQuery(q));
        c.faturado += DinheiroBanco::le(q.value(QStringLiteral("VrTotal")));
    }
    // The database computes the extra's total as unit value times quantity, so a stored -50.00
    // with Qtde 2 arrives as -100.00. The sign is already in Valor and must not be applied again.
    QSqlQuery e = SqlComando::seleciona(m_connection, QStringLiteral("SELECT A.*, A.Valor * A.Qtde AS ValorTotal FROM "
                                                                     "vestrel35_guias.loteadicionaisrepassenovo A "
                                                                     "WHERE A.Cli_ID = :cli AND A.IdLote = :lote "
                                                                     "ORDER BY A.IdAdicionais"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("lote"), lote.id)
                      .abre();
    while (e.next())
        c.linhas << extraDoLote(deQuery(e), lote.medId, lote.nomeMedico, lote.id);
    // The ORDER BY of the first query covers procedures only, so the combined list is sorted once
    // more after the extras are appended. Totals are taken from that complete list.
    ordenaLote(c.linhas);
    c.totais = totais(c.linhas);
    return c;
}

// The lot's state, read locked; none when the lot is not this clinic's and doctor's.
std::optional<QString> RepasseNovoLotes::travaLote(qint64 medId, qint64 lote)
{
    // A medId of 0 switches the doctor test off, for callers that know only the lot. The row lock
    // lasts until the transaction ends, so this has to run inside a TransactionGuard; outside one
    // the state could change right after it was read. A NULL state comes back as an empty string,
    // distinct from a missing lot.
    QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT LoteSituacao FROM "
                                                                     "vestrel35_guias.loterepassenovo WHERE IdLote = "
                                                                     ":lote AND Cli_ID = :cli AND (:med = 0 OR "
                                                                     "Med_ID = :med) FOR UPDATE"))
                      .param(QStringLiteral("lote"), lote)
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("med"), medId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString().trimmed();
}

// True when the lot holds at least one procedure line or one extra. Either is enough: a lot with
// only an extra can be released by libera and cannot be retired by exclui.
bool RepasseNovoLotes::loteTemLinhas(qint64 lote) const
{
    // DUAL gives one row holding 1 when either EXISTS is true and no row otherwise, so a null
    // first value means the lot is empty. Both halves are limited to the clinic, one through the
    // guide and one directly.
    return !SqlComando::seleciona(m_connection,
                                  QStringLiteral("SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM "
                                                 "vestrel35_guias.guia_tuss_novopadraoprocedimentos P JOIN "
                                                 "vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND "
                                                 "G.Cli_ID = :cli WHERE P.PRepasseLote = :lote) OR EXISTS (SELECT 1 "
                                                 "FROM vestrel35_guias.loteadicionaisrepassenovo A WHERE A.Cli_ID = "
                                                 ":cli AND A.IdLote = :lote)"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("lote"), lote)
                .primeiroValor()
                .isNull();
}

// Puts the new entry in front of the existing log, so the latest action is read first. Call it
// inside the transaction that does the change: it throws when the lot row is not updated, and the
// exception must take the other writes back with it.
void RepasseNovoLotes::registra(qint64 lote, const QString &acao)
{
    const int n = SqlComando::altera(m_connection, kLotesRepasseNovo)
                      .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:log, COALESCE(LotLog, ''))"))
                      .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli"))
                      .param(QStringLiteral("log"), linhaLog(acao))
                      .param(QStringLiteral("lote"), lote)
                      .param(QStringLiteral("cli"), m_cliId)
                      .executa();
    if (n != 1)
        throw AppError(kMsgLoteAlterado);
}

// Puts free procedure lines into an open lot and fixes the amount each pays the doctor. It is all
// or nothing: if one of ten lines was taken by another lot, none of the ten goes in and the user
// gets a message.
RepasseNovoLotes::Resultado RepasseNovoLotes::inclui(qint64 medId, qint64 lote, const QList<qint64> &linhas,
                                                     const QString &acao)
{
    if (linhas.isEmpty())
        return kMsgSemDisponiveis;
    // Declared outside the retried function so that it spans all attempts. Everything that depends
    // on the database is read inside the function, so a repeated attempt starts from current data.
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        // value_or turns a missing lot into an empty string, so one comparison refuses both an
        // unknown lot and one that is no longer open. The lot is locked before its lines, the same
        // order remove uses.
        if (travaLote(medId, lote).value_or(QString()) != QLatin1String("A"))
            return kMsgLoteAlterado;
        QVariantList ids;
        for (qint64 id : linhas)
            ids << id;
        // the lines as they are now, locked: of the clinic, of the lot's doctor, in no lot
        QSqlQuery q = SqlComando::seleciona(
                          m_connection,
                          QStringLiteral("SELECT P.GuiProcedID, P.PValorRec, P.PTipoRec, P.VrTotal, P.VrUCO, P.VrFilme "
                                         "FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P JOIN "
                                         "vestrel35_guias.guia_tuss_novopadrao G ON G.GuID = P.GuiID AND G.Cli_ID = "
                                         ":cli WHERE P.GuiProcedID IN (:ids) AND P.Med_ID = :med AND P.PRepasseLote "
                                         "IS NULL FOR UPDATE"))
                          .param(QStringLiteral("cli"), m_cliId)
                          .param(QStringLiteral("ids"), ids)
                          .param(QStringLiteral("med"), medId)
                          .abre();
        // The amount is worked out from the locked rows and not from what the screen showed, so a
        // value edited since the list was loaded is taken as it is now.
        QHash<qint64, Dinheiro> valores;
        while (q.next())
            valores.insert(q.value(0).toLongLong(),
                           valorRepasse(q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)));
        // Ends the SELECT before the same connection runs the next statement. The row locks stay,
        // as they belong to the transaction.
        q.finish();
        // Compares distinct ids on both sides, so this test finds only lines that are missing,
        // taken or of another doctor. For 7, 7, 9 it sees two rows against two ids and passes; the
        // repeated 7 is caught by the row count after the update.
        if (valores.size() != QSet<qint64>(linhas.begin(), linhas.end()).size())
            return kMsgProcedimentoAlterado; // nothing written yet; the guard rolls back the locks
        // every line at once, each with its value, by one conditional statement: a line named
        // twice, or taken meanwhile, makes the count short and the guard undoes the move
        QJsonArray lista;
        // Each element is a pair such as [7,120.5], which JSON_TABLE turns into a row with id 7
        // and valor 120.5. The order inside the pair must follow the '$[0]' and '$[1]' paths in
        // the statement.
        for (qint64 id : linhas)
            lista.append(QJsonArray{id, valores.value(id).emReais()});
        // STRAIGHT_JOIN makes MySQL read the short JSON list first and look up each line by its
        // id. Clinic and doctor are not tested again because the SELECT above has already matched
        // and locked these same lines.
        const int n =
            SqlComando::comando(m_connection,
                                QStringLiteral("UPDATE JSON_TABLE(:linhas, '$[*]' COLUMNS (id BIGINT PATH '$[0]', valor "
                                               "DOUBLE PATH '$[1]')) V STRAIGHT_JOIN ") +
                                    kLinhas +
                                    QStringLiteral(" P ON P.GuiProcedID = V.id SET P.PRepasseLote = :lote, P.PRepasseF = "
                                                   "'F', P.VrPgMedico = V.valor WHERE P.PRepasseLote IS NULL"))
                .param(QStringLiteral("linhas"), QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact)))
                .param(QStringLiteral("lote"), lote)
                .executa();
        // Compared with the full list, repeats included: 7, 7, 9 updates two rows against a size
        // of three and is refused. Leaving here without commit undoes the update.
        if (n != linhas.size())
            return kMsgProcedimentoAlterado;
        registra(lote, acao);
        tx.commit();
        return std::nullopt;
    });
}

// Takes lines out of an open lot and clears what inclui wrote to them. With PRepasseLote back to
// NULL they can be picked by inclui again, and their amount is then worked out anew.
RepasseNovoLotes::Resultado RepasseNovoLotes::remove(qint64 medId, qint64 lote, const QList<qint64> &linhas,
                                                     const QString &acao)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        if (travaLote(medId, lote).value_or(QString()) != QLatin1String("A"))
            return kMsgLoteAlterado;
        // An empty list is accepted, unlike in inclui: nothing is unlinked but the action is still
        // logged. The test also keeps an empty list out of IN.
        if (!linhas.isEmpty()) {
            // every line at once; one named twice, or no longer in this lot, makes the count short
            QVariantList ids;
            for (qint64 id : linhas)
                ids << id;
            const int n = SqlComando::altera(m_connection, kLinhas)
                              .valor(QStringLiteral("PRepasseLote"), QVariant())
                              .valor(QStringLiteral("PRepasseF"), QVariant())
                              .valor(QStringLiteral("VrPgMedico"), 0.0)
                              .onde(QStringLiteral("GuiProcedID IN (:ids) AND PRepasseLote = :lote"))
                              .param(QStringLiteral("ids"), ids)
                              .param(QStringLiteral("lote"), lote)
                              .executa();
            if (n != linhas.size())
                return kMsgProcedimentoAlterado;
        }
        registra(lote, acao);
        tx.commit();
        return std::nullopt;
    });
}

// Gives either the id of the new lot or the refusal text, so the caller must ask which alternative
// the variant holds before using it.
std::variant<qint64, QString> RepasseNovoLotes::novo(qint64 medId)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::variant<qint64, QString> {
        TransactionGuard tx(m_connection);
        // desks creating this doctor's lot queue here
        QSqlQuery m = SqlComando::seleciona(m_connection, QStringLiteral("SELECT Med_Nome FROM "
                                                                         "vestrel35_clientes.cad_medicos WHERE Cli_ID "
                                                                         "= :cli AND Med_ID = :med FOR UPDATE"))
                          .param(QStringLiteral("cli"), m_cliId)
                          .param(QStringLiteral("med"), medId)
                          .abre();
        if (!m.next())
            return kMsgMedicoNaoEncontrado;
        const QString nome = m.value(0).toString();
        m.finish();
        // A lot in A or F blocks a new one, while lots in P or R do not. The test is reliable
        // between desks only because the doctor's row was locked above; without it two of them
        // could both find no lot and both insert one.
        const QVariant aberto =
            SqlComando::seleciona(m_connection, QStringLiteral("SELECT IdLote FROM vestrel35_guias.loterepassenovo "
                                                               "WHERE Cli_ID = :cli AND Med_ID = :med AND "
                                                               "LoteSituacao IN ('A', 'F') LIMIT 1"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("med"), medId)
                .primeiroValor();
        if (!aberto.isNull())
            return kMsgAnteriorPago;
        // The doctor's name is copied into the lot, and paga later reads it from there. Later
        // changes to the doctor's record do not reach lots that already exist through this class.
        const qint64 id = SqlComando::insere(m_connection, kLotesRepasseNovo)
                              .valor(QStringLiteral("DataGerado"), Clock::now())
                              .valor(QStringLiteral("Cli_ID"), m_cliId)
                              .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                              .valor(QStringLiteral("Med_ID"), medId)
                              .valor(QStringLiteral("NomeMedico"), nome)
                              .valor(QStringLiteral("LotLog"), linhaLog(kLogCriou))
                              .valor(QStringLiteral("VrTotalPago"), 0.0)
                              .executaNovaChave();
        tx.commit();
        return id;
    });
}

// Moves a lot from A to F and sets the day it becomes available for payment. From then on lines
// and extras cannot be changed until reabre brings the lot back to A.
RepasseNovoLotes::Resultado RepasseNovoLotes::libera(qint64 medId, qint64 lote, const QDate &data)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        // An empty lot is refused with the same message as a changed one. The contents are tested
        // after the lock, and adding or removing lines needs that same lock, so the answer holds
        // until commit.
        if (travaLote(medId, lote).value_or(QString()) != QLatin1String("A") || !loteTemLinhas(lote))
            return kMsgLoteAlterado;
        // The log entry goes into the same UPDATE as the state, so registra is not called here.
        // Payment fields are reset as well, leaving nothing from an earlier round.
        const int n =
            SqlComando::altera(m_connection, kLotesRepasseNovo)
                .valor(QStringLiteral("LoteSituacao"), QStringLiteral("F"))
                .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:log, COALESCE(LotLog, ''))"))
                .valor(QStringLiteral("VrTotalPago"), 0.0)
                .valor(QStringLiteral("DataDisponivel"), data.startOfDay())
                .valor(QStringLiteral("FormaPgt"), QString(""))
                .valor(QStringLiteral("FormaPgtDetalhes"), QString(""))
                .valor(QStringLiteral("DataPagamento"), QVariant())
                .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli AND LoteSituacao = 'A'"))
                .param(QStringLiteral("log"), linhaLog(kLogLiberou + data.toString(QStringLiteral("dd/MM/yyyy"))))
                .param(QStringLiteral("lote"), lote)
                .param(QStringLiteral("cli"), m_cliId)
                .executa();
        if (n != 1)
            return kMsgLoteAlterado;
        tx.commit();
        return std::nullopt;
    });
}

// Brings a released or paid lot back to A, so its contents can be edited again. Lines, extras and
// receipts stay attached; only the payment data and the payable are dropped.
RepasseNovoLotes::Resultado RepasseNovoLotes::reabre(qint64 medId, qint64 lote)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        const QString s = travaLote(medId, lote).value_or(QString());
        if (s != QLatin1String("F") && s != QLatin1String("P"))
            return kMsgLoteAlterado;
        const int n = SqlComando::altera(m_connection, kLotesRepasseNovo)
                          .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                          .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:log, COALESCE(LotLog, ''))"))
                          .valor(QStringLiteral("VrTotalPago"), 0.0)
                          .valor(QStringLiteral("DataDisponivel"), QVariant())
                          .valor(QStringLiteral("FormaPgt"), QString(""))
                          .valor(QStringLiteral("FormaPgtDetalhes"), QString(""))
                          .valor(QStringLiteral("DataPagamento"), QVariant())
                          .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli AND LoteSituacao IN ('F', 'P')"))
                          .param(QStringLiteral("log"), linhaLog(kLogReabriu))
                          .param(QStringLiteral("lote"), lote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .executa();
        if (n != 1)
            return kMsgLoteAlterado;
        // Deletes the payable paga created, so that a later payment inserts a new one. The row
        // count is not checked because a lot reopened from F may have no payable. The lot leaves P
        // in the same transaction, so neither change stands without the other.
        SqlComando::exclui(m_connection, QStringLiteral("vestrel35_clientes.pagamentos"))
            .onde(QStringLiteral("Cli_ID = :cli AND pag_OrigemID = :lote AND pag_OrigemInfo = 'R40'"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("lote"), lote)
            .executa();
        tx.commit();
        return std::nullopt;
    });
}

// Retires a lot by setting state R; the row and its log are kept. Only an empty lot in A
// qualifies, so its lines and extras must be taken out first. No method here brings a lot back
// from R.
RepasseNovoLotes::Resultado RepasseNovoLotes::exclui(qint64 medId, qint64 lote)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        if (travaLote(medId, lote).value_or(QString()) != QLatin1String("A") || loteTemLinhas(lote))
            return kMsgLoteAlterado;
        const int n = SqlComando::altera(m_connection, kLotesRepasseNovo)
                          .valor(QStringLiteral("LoteSituacao"), QStringLiteral("R"))
                          .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:log, COALESCE(LotLog, ''))"))
                          .valor(QStringLiteral("VrTotalPago"), 0.0)
                          .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli AND LoteSituacao = 'A'"))
                          .param(QStringLiteral("log"), linhaLog(kLogRemoveuLote))
                          .param(QStringLiteral("lote"), lote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .executa();
        if (n != 1)
            return kMsgLoteAlterado;
        tx.commit();
        return std::nullopt;
    });
}

// Lists the extras in order of inclusion by id. Valor is the signed unit value as stored, not
// multiplied by Qtde.
QList<RepasseNovoLotes::ExtraLido> RepasseNovoLotes::extras(qint64 lote) const
{
    QSqlQuery q =
        SqlComando::seleciona(m_connection, QStringLiteral("SELECT IdAdicionais, DataInclusao, TipoAdicional, "
                                                           "TipoAdicionalObserv, Valor, Qtde FROM "
                                                           "vestrel35_guias.loteadicionaisrepassenovo WHERE "
                                                           "IdLote = :lote AND Cli_ID = :cli ORDER BY "
                                                           "IdAdicionais"))
            .param(QStringLiteral("lote"), lote)
            .param(QStringLiteral("cli"), m_cliId)
            .abre();
    QList<ExtraLido> r;
    while (q.next())
        r << ExtraLido{q.value(0).toLongLong(), q.value(1).toDateTime(), q.value(2).toString().trimmed(),
                       q.value(3).toString(),   DinheiroBanco::le(q.value(4)), q.value(5).toInt()};
    return r;
}

// Checks the input before any lock is taken, then inserts the extra and its log entry together.
// Texts the user can correct are returned as messages; a quantity below 1 or an overlong
// description is thrown as an error.
RepasseNovoLotes::Resultado RepasseNovoLotes::incluiExtra(qint64 lote, const NovoExtra &e)
{
    if (const auto r = RepasseExtras::recusa(e.tipo, e.descricao))
        return r;
    if (e.qtde < 1 || e.descricao.size() > RepasseExtras::kMaxDescricao)
        throw AppError(QStringLiteral("Extra inválido."));
    // The limit is tested on the value as typed, and the sign given by the type is applied only
    // afterwards. So callers pass the typed amount and leave the sign to valorComSinal.
    if (const auto r = RepasseExtras::recusaValor(e.valor, e.qtde))
        return r;
    const Dinheiro valor = RepasseExtras::valorComSinal(e.tipo, e.valor);
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        // The doctor is not known here, hence the 0; the lot is still held to the clinic.
        if (travaLote(0, lote).value_or(QString()) != QLatin1String("A"))
            return kMsgLoteAlterado;
        SqlComando::insere(m_connection, QStringLiteral("vestrel35_guias.loteadicionaisrepassenovo"))
            .valor(QStringLiteral("Cli_ID"), m_cliId)
            .valor(QStringLiteral("DataInclusao"), e.data.startOfDay())
            .valor(QStringLiteral("IdLote"), lote)
            .valor(QStringLiteral("TipoAdicional"), e.tipo)
            .valor(QStringLiteral("TipoAdicionalObserv"), e.descricao)
            .valor(QStringLiteral("Valor"), QVariant::fromValue(valor))
            .valor(QStringLiteral("Qtde"), e.qtde)
            .executa();
        // Logs the signed total, not the unit value: if the signed value is -50.00 and the
        // quantity 2, the entry is built from -100.00. removeExtra logs the same product, so the
        // two entries match.
        registra(lote, RepasseExtras::logIncluiu(e.tipo, valor.vezes(e.qtde)));
        tx.commit();
        return std::nullopt;
    });
}

// Deletes one extra from an open lot and logs what it was worth. An id that belongs to another lot
// or clinic is answered as a changed lot.
RepasseNovoLotes::Resultado RepasseNovoLotes::removeExtra(qint64 lote, qint64 idAdicionais)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        if (travaLote(0, lote).value_or(QString()) != QLatin1String("A"))
            return kMsgLoteAlterado;
        // Type and total are read before the delete, since the log entry needs them and the row
        // will be gone by then.
        QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT TipoAdicional, Valor * Qtde FROM "
                                                                         "vestrel35_guias.loteadicionaisrepassenovo "
                                                                         "WHERE IdAdicionais = :id AND IdLote = :lote "
                                                                         "AND Cli_ID = :cli"))
                          .param(QStringLiteral("id"), idAdicionais)
                          .param(QStringLiteral("lote"), lote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .abre();
        if (!q.next())
            return kMsgLoteAlterado;
        const QString tipo = q.value(0).toString().trimmed();
        const Dinheiro total = DinheiroBanco::le(q.value(1));
        q.finish();
        const int n = SqlComando::exclui(m_connection, QStringLiteral("vestrel35_guias.loteadicionaisrepassenovo"))
                          .onde(QStringLiteral("IdAdicionais = :id AND IdLote = :lote AND Cli_ID = :cli"))
                          .param(QStringLiteral("id"), idAdicionais)
                          .param(QStringLiteral("lote"), lote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .executa();
        if (n != 1)
            return kMsgLoteAlterado;
        registra(lote, RepasseExtras::logRemoveu(tipo, total));
        tx.commit();
        return std::nullopt;
    });
}

// ---- payment and receipts ----

namespace {
const QString kArquivos = QStringLiteral("vestrel35_arquivo.arquivamento");
const QString kPagamentos = QStringLiteral("vestrel35_clientes.pagamentos");
} // namespace

// Pays a released lot: marks it P and writes its entry in the accounts payable, both in one
// transaction. A failure in either leaves the lot in F with no new payable.
RepasseNovoLotes::Resultado RepasseNovoLotes::paga(const Pagamento &p)
{
    if (const auto r = RepasseNovoPagamento::recusa(p.forma, p.descricao))
        return r;
    if (p.descricao.size() > RepasseNovoPagamento::kMaxDescricao || !p.data.isValid())
        throw AppError(QStringLiteral("Pagamento inválido."));
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT LoteSituacao, NomeMedico FROM "
                                                                         "vestrel35_guias.loterepassenovo WHERE "
                                                                         "IdLote = :lote AND Cli_ID = :cli FOR UPDATE"))
                          .param(QStringLiteral("lote"), p.lote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .abre();
        // Only F can be paid. A lot already in P stops here, so a second click or a second desk
        // does not pay it twice: the later one waits for the lock and then reads P.
        if (!q.next() || q.value(0).toString().trimmed() != QLatin1String("F"))
            return kMsgLoteAlterado;
        const QString nome = q.value(1).toString();
        q.finish();
        // Runs under the lot's lock, which removeComprovante also takes, so the last receipt
        // cannot be removed through it between this test and the commit.
        if (comprovantes(p.lote).isEmpty())
            return RepasseNovoPagamento::kMsgSemComprovante;
        // One amount, pag.valor, feeds both the lot's total and the payable's three value fields
        // below. Using p.valor in one of them could make the two records disagree.
        const auto pag = RepasseNovoPagamento::pagavel(nome, p.forma, p.descricao, p.valor);
        const int n = SqlComando::altera(m_connection, kLotesRepasseNovo)
                          .valor(QStringLiteral("FormaPgt"), p.forma)
                          .valor(QStringLiteral("FormaPgtDetalhes"), p.descricao)
                          .valor(QStringLiteral("DataPagamento"), p.data.startOfDay())
                          .valor(QStringLiteral("VrTotalPago"), QVariant::fromValue(pag.valor))
                          .valor(QStringLiteral("LoteSituacao"), QStringLiteral("P"))
                          .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:log, COALESCE(LotLog, ''))"))
                          .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli AND LoteSituacao = 'F'"))
                          .param(QStringLiteral("log"), linhaLog(RepasseNovoPagamento::kLogPagou))
                          .param(QStringLiteral("lote"), p.lote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .executa();
        if (n != 1)
            return kMsgLoteAlterado;
        // the lot's payable: the one that exists (a reopening deletes it), else a new one
        const QVariant existente =
            SqlComando::seleciona(m_connection, QStringLiteral("SELECT pag_Codigo FROM vestrel35_clientes.pagamentos "
                                                               "WHERE Cli_ID = :cli AND pag_OrigemInfo = 'R40' AND "
                                                               "pag_OrigemID = :lote ORDER BY pag_Codigo LIMIT 1 FOR "
                                                               "UPDATE"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("lote"), p.lote)
                .primeiroValor();
        const QDateTime hoje = Clock::today().startOfDay();
        // Insert and update share the same list of values, so a reused payable is fully
        // overwritten and cannot keep amounts or texts from before.
        SqlComando c = existente.isNull() ? SqlComando::insere(m_connection, kPagamentos)
                                          : SqlComando::altera(m_connection, kPagamentos);
        // The payable is written as a single instalment, 1 of 1, already settled with status P.
        // Its due date is the date given for the payment, while the document and payment dates are
        // today, so they differ when the user enters another day.
        c.valor(QStringLiteral("Cli_ID"), m_cliId)
            .valor(QStringLiteral("pag_OrigemID"), p.lote)
            .valor(QStringLiteral("pag_OrigemInfo"), RepasseNovoPagamento::kOrigem)
            .valor(QStringLiteral("pag_DescreveOrigem"), QStringLiteral("Repasse"))
            .valor(QStringLiteral("pag_NotaNumero"), QStringLiteral("Repasse"))
            .valor(QStringLiteral("pag_Fornecedor"), pag.fornecedor)
            .valor(QStringLiteral("pag_Descricao"), pag.descricao)
            .valor(QStringLiteral("pag_Observacao"), pag.observacao)
            .valor(QStringLiteral("pag_parcela"), 1)
            .valor(QStringLiteral("pag_parcelaTotal"), 1)
            .valor(QStringLiteral("pag_parcelaID"), 0)
            .valor(QStringLiteral("pag_ValorParcela"), QVariant::fromValue(pag.valor))
            .valor(QStringLiteral("pag_ValorTotal"), QVariant::fromValue(pag.valor))
            .valor(QStringLiteral("pag_ValorPago"), QVariant::fromValue(pag.valor))
            .valor(QStringLiteral("pag_ValorAdicional"), 0.0)
            .valor(QStringLiteral("pag_ValorDesconto"), 0.0)
            .valor(QStringLiteral("pag_Multa"), 0.0)
            .valor(QStringLiteral("pag_DataDocumento"), hoje)
            .valor(QStringLiteral("pag_DataVencimento"), p.data.startOfDay())
            .valor(QStringLiteral("pag_DataPagamento"), hoje)
            .valor(QStringLiteral("pag_Status"), QStringLiteral("P"));
        if (existente.isNull()) {
            c.executa();
        } else {
            // Only the update needs a condition; without it the values would be written over other
            // payables too.
            c.onde(QStringLiteral("pag_Codigo = :pag AND Cli_ID = :cli"))
                .param(QStringLiteral("pag"), existente)
                .param(QStringLiteral("cli"), m_cliId)
                .executa();
        }
        tx.commit();
        return std::nullopt;
    });
}

// An unlocked reading for display. Do not base a write on it, as the state may change at once; the
// writing methods use travaLote for that. A missing lot and a NULL state both give an empty
// result.
std::optional<QString> RepasseNovoLotes::situacaoLote(qint64 lote) const
{
    const QVariant s =
        SqlComando::seleciona(m_connection, QStringLiteral("SELECT LoteSituacao FROM vestrel35_guias.loterepassenovo "
                                                           "WHERE IdLote = :lote AND Cli_ID = :cli"))
            .param(QStringLiteral("lote"), lote)
            .param(QStringLiteral("cli"), m_cliId)
            .primeiroValor();
    if (s.isNull())
        return std::nullopt;
    return s.toString().trimmed();
}

// Newest receipts first, and by name when the dates are equal. The file content is left out, so
// listing does not load the binaries; comprovante fetches one when it is opened. paga also relies
// on this list to know whether a receipt exists.
QList<RepasseNovoLotes::Comprovante> RepasseNovoLotes::comprovantes(qint64 lote) const
{
    QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT ArqID, ArqData, ArqFuncionario, ArqNome, "
                                                                     "ArqTipo, ArqTamanho FROM "
                                                                     "vestrel35_arquivo.arquivamento WHERE Cli_ID = "
                                                                     ":cli AND ArqOrigemLocal = 'CR' AND "
                                                                     "ArqOrigemCodigo = :lote ORDER BY ArqData DESC, "
                                                                     "ArqNome"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("lote"), lote)
                      .abre();
    QList<Comprovante> r;
    while (q.next())
        r << Comprovante{q.value(0).toLongLong(), q.value(1).toDateTime(), q.value(2).toString(),
                         q.value(3).toString(),   q.value(4).toString(),   q.value(5).toString()};
    return r;
}

// Fetches the name and content of one file by its id. The clinic is part of the condition, so an
// id from another clinic gives an empty result.
std::optional<RepasseNovoLotes::Arquivo> RepasseNovoLotes::comprovante(qint64 arqId) const
{
    QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT ArqNome, ArqBinario FROM "
                                                                     "vestrel35_arquivo.arquivamento WHERE ArqID = "
                                                                     ":id AND Cli_ID = :cli"))
                      .param(QStringLiteral("id"), arqId)
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    return Arquivo{q.value(0).toString(), q.value(1).toByteArray()};
}

// Stores a receipt for the lot and logs it. The size is tested first, so a refused file costs no
// transaction.
RepasseNovoLotes::Resultado RepasseNovoLotes::anexa(qint64 lote, const QString &nome, const QByteArray &bytes)
{
    if (!RepasseNovoPagamento::tamanhoAceito(bytes.size()))
        return RepasseNovoPagamento::kMsgTamanho;
    // Drops any folder from the name: "C:/docs/recibo.pdf" is stored as "recibo.pdf". The suffix
    // is the part after the last dot, so "a.tar.gz" gives "gz", saved as ".gz".
    const QString arquivo = QFileInfo(nome).fileName();
    const QString sufixo = QFileInfo(arquivo).suffix();
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        // Only the lot's existence is tested, not its state, so receipts are accepted at any
        // stage. The lock is still needed to keep this in order with paga and removeComprovante.
        if (!travaLote(0, lote))
            return kMsgLoteAlterado;
        SqlComando::insere(m_connection, kArquivos)
            .valor(QStringLiteral("Cli_ID"), m_cliId)
            .valor(QStringLiteral("ArqData"), Clock::now())
            .valor(QStringLiteral("ArqFuncionario"), Session.LoginPor.left(100))
            .valor(QStringLiteral("ArqNome"), arquivo.left(255))
            .valor(QStringLiteral("ArqTipo"), sufixo.isEmpty() ? QString() : QString(QLatin1Char('.') + sufixo).left(10))
            .valor(QStringLiteral("ArqTamanho"), QString::number(bytes.size()))
            .valor(QStringLiteral("ArqOrigemCodigo"), lote)
            .valor(QStringLiteral("ArqOrigemLocal"), RepasseNovoPagamento::kOrigemComprovante)
            .valor(QStringLiteral("ArqBinario"), bytes)
            .executa();
        registra(lote, RepasseNovoPagamento::kLogIncluiuArquivo + arquivo);
        tx.commit();
        return std::nullopt;
    });
}

// Deletes a receipt if the caller's role fits the lot's state. The name is read before the delete
// because the log entry needs it.
RepasseNovoLotes::Resultado RepasseNovoLotes::removeComprovante(qint64 lote, qint64 arqId, Remocao quem)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> Resultado {
        TransactionGuard tx(m_connection);
        const auto s = travaLote(0, lote);
        if (!s)
            return kMsgLoteAlterado;
        const bool liberado = *s == QLatin1String("F");
        // The payment side may remove receipts only while the lot is in F, and the other side only
        // when it is in neither F nor P. In P nobody may, so a paid lot keeps its receipts until
        // it is reopened.
        const bool permitido = quem == Remocao::Pagamento ? liberado : !liberado && *s != QLatin1String("P");
        if (!permitido)
            return kMsgLoteAlterado;
        const QVariant nome = SqlComando::seleciona(m_connection, QStringLiteral("SELECT ArqNome FROM "
                                                                                 "vestrel35_arquivo.arquivamento "
                                                                                 "WHERE ArqID = :id AND Cli_ID = :cli "
                                                                                 "AND ArqOrigemLocal = 'CR' AND "
                                                                                 "ArqOrigemCodigo = :lote FOR UPDATE"))
                                  .param(QStringLiteral("id"), arqId)
                                  .param(QStringLiteral("cli"), m_cliId)
                                  .param(QStringLiteral("lote"), lote)
                                  .primeiroValor();
        // Also reached when the file exists but belongs to another lot or is not a receipt, since
        // the search asks for both.
        if (nome.isNull())
            return kMsgLoteAlterado;
        registra(lote, RepasseNovoPagamento::kLogRemoveuArquivo + nome.toString());
        // The id and the clinic are enough here: the SELECT above confirmed that the file is this
        // lot's receipt and locked it.
        SqlComando::exclui(m_connection, kArquivos)
            .onde(QStringLiteral("ArqID = :id AND Cli_ID = :cli"))
            .param(QStringLiteral("id"), arqId)
            .param(QStringLiteral("cli"), m_cliId)
            .executa();
        tx.commit();
        return std::nullopt;
    });
}

// Registers the test that stops a payable of this origin from being removed while its lot is paid.
// The way out is reabre, which takes the lot out of P and deletes the payable itself. The function
// captures nothing and uses the connection and clinic it is handed, so it does not depend on an
// object of this class.
void RepasseNovoLotes::registraGuardaPagamentos()
{
    ContasGravacao::registraGuardaRemocao(
        RepasseNovoPagamento::kOrigem,
        [](DbConnection &conn, qint64 cliId, qint64 origemId) -> std::optional<QString> {
            // Locks the lot so its state cannot change before the removal, provided the caller is
            // in a transaction on the same connection. If the lot no longer exists the status is
            // null, compares as an empty string, and the removal is allowed.
            const QVariant status =
                SqlComando::seleciona(conn, QStringLiteral("SELECT LoteSituacao FROM vestrel35_guias.loterepassenovo "
                                                           "WHERE Cli_ID = :cli AND IdLote = :lote FOR UPDATE"))
                    .param(QStringLiteral("cli"), cliId)
                    .param(QStringLiteral("lote"), origemId)
                    .primeiroValor();
            if (status.toString().trimmed() == QLatin1String("P"))
                return Repasse::kMsgLotePago;
            return std::nullopt;
        });
}
