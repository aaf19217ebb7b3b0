/*
 * Creates, deletes and fills billing lots in the database, and decides what the lot screen enables
 * and which portal address may open. Each action runs inside `protegido`, which turns a database
 * failure into a user message, and returns a `Resultado`. A guide move takes the lot row's lock
 * with `trava`, judges that row with `confere`, changes the guides' link, then calls `recalcula`
 * before the commit. That order matters: the count, the limit and the totals hold only while the
 * lot row stays locked. `botoes` and `portal` touch no database and depend on their arguments
 * alone.
 */
#include "LoteAntigo.h"

#include "DbConnection.h"
#include "LoteAntigoExportacao.h"
#include "LotesAntigosSql.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "TransactionGuard.h"
#include "AppError.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace LoteAntigo {

namespace {

// For refusals and outcomes the user can understand, such as a full lot; `erro` is kept for
// failures and for a lot or guide that is not as the screen believed.
UserNotice info(const QString &texto)
{
    return UserNotice{UserNotice::Kind::Information, texto, kTitulo};
}

UserNotice erro(const QString &texto)
{
    return UserNotice{UserNotice::Kind::Error, texto, kTitulo};
}

// The result keeps `feito` false, so a refusal can return this directly; an action that did
// succeed and still has something to say must set `feito` itself, as `apaga` does.
Resultado aviso(const UserNotice &n)
{
    Resultado r;
    r.aviso = n;
    return r;
}

// A database failure of an action: its own failure message (the server's text is in the log).
template <class F>
Resultado protegido(const QString &falha, F &&acao)
{
    // Only `AppError` is caught; another exception type passes through to the caller. In the
    // actions that use `TransactionGuard::retrying`, that call sits inside `acao`, so a failure
    // becomes a message only once it has left the retrying.
    try {
        return acao();
    } catch (const AppError &e) {
        // The text goes in as an argument to "%s" because a percent sign in a server message would
        // otherwise be read as a format directive.
        qWarning("%s", qPrintable(e.message()));
        return aviso(erro(falha));
    }
}

// `trava` spells the same table name inside its own SELECT, so a change of table has to be made in
// both places.
const QString kLotes = QStringLiteral("vestrel35_clientes.lotes_cabecalho");

} // namespace

// The value is written to the lot by `cria` and compared by `confere`, so changing a letter here
// would make existing lots of that origin fail the check. Fee guides leave the switch and get the
// final return.
QString tipoLote(Origem origem)
{
    switch (origem) {
    case Origem::SADT:
        return QStringLiteral("E");
    case Origem::Consulta:
        return QStringLiteral("C");
    case Origem::Honorario:
        break;
    }
    return QStringLiteral("H");
}

// The empty result for fee guides is never bound: their statements take no `:pConOrigem`, and the
// callers pass it only on the branch of the `consulta` table.
QString conOrigem(Origem origem)
{
    switch (origem) {
    case Origem::SADT:
        return QStringLiteral("E");
    case Origem::Consulta:
        return QStringLiteral("C");
    case Origem::Honorario:
        break;
    }
    return {};
}

QString mensagemNaoIncluidas(int n)
{
    return QStringLiteral("Guias não incluídas por não estarem mais disponíveis: %1.").arg(n);
}

// --- the service ---

Resultado Servico::cria(qint64 opId, Origem origem, const QDate &hoje)
{
    return protegido(kMsgFalhaCriar, [&] {
        TransactionGuard tx(m_conn);
        Resultado r;
        r.lotCod = SqlComando::insere(m_conn, kLotes)
                       .valor("Cli_ID", m_cliId)
                       .valor("Op_ID", opId)
                       .valor("Lot_DataIni", hoje)
                       .valor("Lot_DataFim", hoje)
                       .valor("Lot_Data", hoje)
                       .valor("Lot_Tipo", tipoLote(origem))
                       .valor("Lot_VersaoXML", QStringLiteral("3"))
                       .valor("Lot_Status", QStringLiteral("A"))
                       .valor("Lot_QtdeGuias", 0)
                       .valor("Lot_ValorTotal", 0.0)
                       .executaNovaChave();
        tx.commit();
        // Set after the commit, so a commit that throws can't leave a result that claims success.
        r.feito = true;
        return r;
    });
}

// The emptiness test is part of the DELETE itself and looks at both guide tables whatever the
// lot's type, without relying on the stored `Lot_QtdeGuias`. Neither the origin nor the status is
// checked here, so an empty lot that is no longer "A" can be deleted too.
Resultado Servico::apaga(qint64 lotCod)
{
    return protegido(kMsgFalhaRemover, [&] {
        return TransactionGuard::retrying(m_conn, [&] {
            TransactionGuard tx(m_conn);
            // the moves lock the lot row first: holding it, no guide can join the lot meanwhile
            if (!trava(lotCod).existe)
                return aviso(erro(kMsgFalhaRemover));
            const int n = SqlComando::exclui(m_conn, kLotes)
                              .onde("Cli_ID = :cli AND Lot_Cod = :lot "
                                    "AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.consulta C "
                                    "WHERE C.Cli_ID = :cli AND C.ID_Lote = :lot) "
                                    "AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.guia_honorario H "
                                    "WHERE H.Cli_ID = :cli AND H.Hon_Lote = :lot)")
                              .param("cli", m_cliId)
                              .param("lot", lotCod)
                              .executa();
            tx.commit();
            // The row was found and locked just above, so zero deleted rows means that one of the
            // two NOT EXISTS conditions failed: some guide still carries the lot.
            if (n == 0)
                return aviso(info(kMsgComGuias));
            Resultado r = aviso(info(kMsgExcluido));
            r.feito = true;
            return r;
        });
    });
}

Resultado Servico::protocolo(qint64 lotCod, const QString &valor)
{
    return texto(lotCod, "LotProtocolo", valor, kTamanhoProtocolo, kMsgProtocoloLongo);
}

Resultado Servico::notaFiscal(qint64 lotCod, const QString &valor)
{
    return texto(lotCod, "LotNotaFiscal", valor, kTamanhoNotaFiscal, kMsgNotaLonga);
}

// Shared by `protocolo` and `notaFiscal`, which supply the column, the limit and the message for a
// value that is too long. The lot's status is not consulted, so both texts can still be written
// after the lot has left "A".
Resultado Servico::texto(qint64 lotCod, const char *coluna, const QString &valor, int maximo, const QString &longo)
{
    // Trimming serves this test only. The length is measured on the value as typed, since that is
    // what gets stored: 48 characters with 3 outer blanks count as 51 and are refused for the
    // protocol's limit of 50.
    if (valor.trimmed().isEmpty())
        return {};
    if (valor.size() > maximo)
        return aviso(info(longo));
    return protegido(kMsgFalhaAlterar, [&] {
        TransactionGuard tx(m_conn);
        const int n = SqlComando::altera(m_conn, kLotes)
                          .valor(coluna, valor)
                          .onde("Cli_ID = :cli AND Lot_Cod = :lot")
                          .param("cli", m_cliId)
                          .param("lot", lotCod)
                          .executa();
        // No row matched this clinic and lot, so the function returns before the commit and
        // reports the failure.
        if (n != 1)
            return aviso(erro(kMsgFalhaAlterar));
        tx.commit();
        Resultado r;
        r.feito = true;
        return r;
    });
}

// Must be called inside an open transaction, because the FOR UPDATE lock lasts only as long as
// that transaction. Moves on the same lot therefore queue here, one after another.
Servico::Travado Servico::trava(qint64 lotCod)
{
    QSqlQuery q = SqlComando::seleciona(m_conn, QStringLiteral("SELECT Op_ID, Lot_Tipo, Lot_Status FROM "
                                                               "vestrel35_clientes.lotes_cabecalho WHERE Cli_ID = :cli "
                                                               "AND Lot_Cod = :lot FOR UPDATE"))
                      .param("cli", m_cliId)
                      .param("lot", lotCod)
                      .abre();
    // Stays at `existe` false when no row comes back; a lot of another clinic gives the same
    // answer as a missing one, because the query filters on `Cli_ID`.
    Travado t;
    if (q.next()) {
        t.existe = true;
        t.opId = q.value(0).toLongLong();
        t.tipo = q.value(1).toString();
        t.status = q.value(2).toString();
    }
    return t;
}

// Returns nothing when the move may go on, otherwise the notice to show. The row must come from
// `trava` in the same transaction, or its status could change between the check and the move.
std::optional<UserNotice> Servico::confere(const Travado &lote, Origem origem) const
{
    // Tested before the status, so a lot of another origin gives the error even if it is closed as
    // well. Without it, a lot of type "E" could be handled as "C", as both keep their guides in
    // `consulta`.
    if (!lote.existe || lote.tipo != tipoLote(origem))
        return erro(kMsgErroAtualizar);
    if (lote.status != QLatin1String("A"))
        return info(kMsgXmlGerado);
    return std::nullopt;
}

// Counts the guide rows themselves, not the stored `Lot_QtdeGuias`, so the limit is judged on the
// real links. The number is dependable only while the caller holds the lot row's lock.
int Servico::guiasDoLote(qint64 lotCod, Origem origem)
{
    const QString sql = honorario(origem)
                            ? QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario "
                                             "WHERE Cli_ID = :cli AND Hon_Lote = :lot")
                            : QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta "
                                             "WHERE Cli_ID = :cli AND ID_Lote = :lot");
    return SqlComando::seleciona(m_conn, sql).param("cli", m_cliId).param("lot", lotCod).primeiroValor().toInt();
}

// True only when exactly one row changed. The parameters `:pCLIID`, `:pOPID` and, for `consulta`,
// `:pConOrigem` belong to the appended free-guide condition; a change of that condition's
// parameters must be followed here, in `livres` and in `vinculaLivres`.
bool Servico::vinculaLivre(qint64 lotCod, qint64 opId, Origem origem, qint64 guia)
{
    if (honorario(origem)) {
        return SqlComando::comando(m_conn, QStringLiteral("UPDATE vestrel35_clientes.guia_honorario H "
                                                          "SET H.Hon_Lote = :pIDLote WHERE H.Hon_Codigo = :pGuia AND ") +
                                               LotesAntigosSql::kLivreHonorario)
                   .param("pIDLote", lotCod)
                   .param("pGuia", guia)
                   .param("pCLIID", m_cliId)
                   .param("pOPID", opId)
                   .executa() == 1;
    }
    return SqlComando::comando(m_conn, QStringLiteral("UPDATE vestrel35_clientes.consulta C "
                                                      "SET C.ID_Lote = :pIDLote WHERE C.Con_Codigo = :pGuia AND ") +
                                           LotesAntigosSql::kLivreConsulta)
               .param("pIDLote", lotCod)
               .param("pGuia", guia)
               .param("pCLIID", m_cliId)
               .param("pOPID", opId)
               .param("pConOrigem", conOrigem(origem))
               .executa() == 1;
}

// Both figures are computed afresh from the linked guides, not adjusted by a difference, so an
// earlier mismatch is corrected too. Two guides of 150.25 and 80.50 give a count of 2 and a total
// of 230.75. Call it after the link has changed and before the commit, with the lot row locked.
void Servico::recalcula(qint64 lotCod, Origem origem)
{
    const bool hon = honorario(origem);
    const int n =
        SqlComando::altera(m_conn, kLotes)
            .expressao("Lot_QtdeGuias",
                       hon ? QStringLiteral("(SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario G "
                                            "WHERE G.Cli_ID = :cli AND G.Hon_Lote = :lot)")
                           : QStringLiteral("(SELECT COUNT(*) FROM vestrel35_clientes.consulta G "
                                            "WHERE G.Cli_ID = :cli AND G.ID_Lote = :lot)"))
            .expressao("Lot_ValorTotal", hon ? QStringLiteral("(SELECT ")
                                                   + SqlDinheiro::aoCentavo(QStringLiteral("SUM(G.Hon_TotalGuia)"))
                                                   + QStringLiteral(" FROM vestrel35_clientes.guia_honorario G "
                                                                    "WHERE G.Cli_ID = :cli AND G.Hon_Lote = :lot)")
                                             : QStringLiteral("(SELECT ")
                                                   + SqlDinheiro::aoCentavo(QStringLiteral("SUM(G.Con_TotalGeral)"))
                                                   + QStringLiteral(" FROM vestrel35_clientes.consulta G "
                                                                    "WHERE G.Cli_ID = :cli AND G.ID_Lote = :lot)"))
            .onde("Cli_ID = :cli AND Lot_Cod = :lot")
            .param("cli", m_cliId)
            .param("lot", lotCod)
            .executa();
    // Throwing, not returning, makes the caller's lambda end before its commit, so the guide's new
    // link is not kept with old totals.
    if (n != 1)
        throw AppError(kMsgFalhaAlterar);
}

// The checks run from the lot to the guide: state, room, availability, then what the export would
// refuse. Each refusal returns before the commit with nothing written.
Resultado Servico::inclui(qint64 lotCod, Origem origem, qint64 guia)
{
    return protegido(kMsgFalhaAlterar, [&] {
        return TransactionGuard::retrying(m_conn, [&] {
            TransactionGuard tx(m_conn);
            const Travado lote = trava(lotCod);
            if (auto recusa = confere(lote, origem))
                return aviso(*recusa);
            // With 99 guides one more is accepted and the lot reaches 100; with 100 it is refused.
            // The count comes after `trava`, since otherwise two desks could both read 99 and both
            // add a guide.
            if (guiasDoLote(lotCod, origem) >= kMaximoGuias)
                return aviso(info(kMsgMaximo));
            // a guide no longer free is told so before what it lacks (read locked: it stays free)
            if (!livres(lote.opId, origem, {guia}).contains(guia))
                return aviso(info(kMsgIndisponivel));
            // a lot holds only guides its export can write (what the file needs, the codes the
            // operator's version takes), checked as the export writes them
            if (const QString recusa =
                    LoteAntigoExportacao::recusasNaInclusao(m_conn, m_cliId, origem, lote.opId, {guia}).value(guia);
                !recusa.isEmpty())
                return aviso(info(recusa));
            // The update tests the free condition again, so the link never rests on the earlier
            // read alone; the totals are recomputed only if it took hold.
            if (!vinculaLivre(lotCod, lote.opId, origem, guia))
                return aviso(info(kMsgIndisponivel));
            recalcula(lotCod, origem);
            tx.commit();
            Resultado r;
            r.feito = true;
            r.movidas = 1;
            return r;
        });
    });
}

// The guides of the list still free for the lot, read locked: a desk that reads after another
// moved one of them waits for it and then finds it taken.
QSet<qint64> Servico::livres(qint64 opId, Origem origem, const QList<qint64> &guias)
{
    // The whole list is bound as the single parameter of the IN. An id that is unknown, or that
    // fails the free condition, is simply absent from the result.
    QVariantList ids;
    for (qint64 g : guias)
        ids << g;
    SqlComando c = SqlComando::seleciona(
        m_conn, honorario(origem) ? QStringLiteral("SELECT H.Hon_Codigo FROM vestrel35_clientes.guia_honorario H WHERE "
                                                   "H.Hon_Codigo IN (:pGuias) AND ") +
                                        LotesAntigosSql::kLivreHonorario + QStringLiteral(" FOR UPDATE")
                                  : QStringLiteral("SELECT C.Con_Codigo FROM vestrel35_clientes.consulta C WHERE "
                                                   "C.Con_Codigo IN (:pGuias) AND ") +
                                        LotesAntigosSql::kLivreConsulta + QStringLiteral(" FOR UPDATE"));
    c.param("pGuias", ids).param("pCLIID", m_cliId).param("pOPID", opId);
    // Only the condition for `consulta` gets the origin, which separates the two kinds of guide
    // kept in that table.
    if (!honorario(origem))
        c.param("pConOrigem", conOrigem(origem));
    QSqlQuery q = c.abre();
    // A set drops the order of the list, so `incluiTodas` walks its own list and uses this one
    // only to look guides up.
    QSet<qint64> r;
    while (q.next())
        r.insert(q.value(0).toLongLong());
    return r;
}

// The chosen guides into the lot by one conditional statement (each still free); the count of
// those it moved.
int Servico::vinculaLivres(qint64 lotCod, qint64 opId, Origem origem, const QList<qint64> &guias)
{
    // The list must not be empty, as it fills an IN; `incluiTodas` skips the call when it chose
    // nothing.
    QVariantList ids;
    for (qint64 g : guias)
        ids << g;
    if (honorario(origem)) {
        return SqlComando::comando(m_conn, QStringLiteral("UPDATE vestrel35_clientes.guia_honorario H "
                                                          "SET H.Hon_Lote = :pIDLote WHERE H.Hon_Codigo IN (:pGuias) AND ") +
                                               LotesAntigosSql::kLivreHonorario)
            .param("pIDLote", lotCod)
            .param("pGuias", ids)
            .param("pCLIID", m_cliId)
            .param("pOPID", opId)
            .executa();
    }
    return SqlComando::comando(m_conn, QStringLiteral("UPDATE vestrel35_clientes.consulta C "
                                                      "SET C.ID_Lote = :pIDLote WHERE C.Con_Codigo IN (:pGuias) AND ") +
                                           LotesAntigosSql::kLivreConsulta)
        .param("pIDLote", lotCod)
        .param("pGuias", ids)
        .param("pCLIID", m_cliId)
        .param("pOPID", opId)
        .param("pConOrigem", conOrigem(origem))
        .executa();
}

// One read of the list's free guides (locked), the choice made in the list's order up to the
// lot's limit (a guide not free, or named again, is counted as not included), then one
// conditional statement moves the chosen ones.
Resultado Servico::incluiTodas(qint64 lotCod, Origem origem, const QList<qint64> &guias)
{
    return protegido(kMsgFalhaAlterar, [&] {
        return TransactionGuard::retrying(m_conn, [&] {
            TransactionGuard tx(m_conn);
            const Travado lote = trava(lotCod);
            if (auto recusa = confere(lote, origem))
                return aviso(*recusa);
            // Runs ahead of the database: it starts at the guides already linked and grows with
            // each one chosen, so the limit holds before anything is written.
            int noLote = guiasDoLote(lotCod, origem);
            // An empty list skips the read, which would otherwise have an IN with no values. The
            // set is then used up by the loop: each guide is taken out when it is handled.
            QSet<qint64> livresAgora = guias.isEmpty() ? QSet<qint64>() : livres(lote.opId, origem, guias);
            QList<qint64> escolhidas;
            int indisponiveis = 0;
            bool cheio = false;
            // what the free ones lack or carry refused (the others are only counted)
            const QHash<qint64, QString> recusadas =
                livresAgora.isEmpty()
                    ? QHash<qint64, QString>()
                    : LoteAntigoExportacao::recusasNaInclusao(m_conn, m_cliId, origem, lote.opId, livresAgora.values());
            QStringList textosRecusa;
            for (qint64 guia : guias) {
                // With 98 guides in the lot and five free ones listed, two are chosen and the
                // third stops the loop. The guides left over are not counted as unavailable; the
                // message about the maximum speaks for them. A list that ends exactly at 100 never
                // gets here, so it gives no such message.
                if (noLote >= kMaximoGuias) {
                    cheio = true;
                    break;
                }
                // Removing the guide from the set as its refusal is noted keeps the text from
                // appearing twice. If the list names it again, the removal fails, both tests fall
                // through and it is counted as unavailable.
                if (const QString recusa = recusadas.value(guia); !recusa.isEmpty() && livresAgora.remove(guia)) {
                    textosRecusa << recusa;
                    continue;
                }
                // `remove` is true only the first time, so this one call tests that the guide is
                // free and keeps a repeated id from taking two places in the lot.
                if (livresAgora.remove(guia)) {
                    escolhidas << guia;
                    ++noLote;
                } else {
                    ++indisponiveis;
                }
            }
            const int incluidas = escolhidas.isEmpty() ? 0 : vinculaLivres(lotCod, lote.opId, origem, escolhidas);
            indisponiveis += int(escolhidas.size()) - incluidas; // none while the read holds the locks
            // With nothing moved the stored figures are left alone; the commit below still runs
            // and ends the transaction with its locks.
            if (incluidas > 0)
                recalcula(lotCod, origem);
            tx.commit();
            Resultado r;
            r.feito = incluidas > 0;
            r.movidas = incluidas;
            // One notice carries everything: the refusals in list order, then the number not
            // included, then the full lot. It can accompany `feito` true, so a caller must not
            // read a notice as a failure.
            QStringList textos = textosRecusa;
            if (indisponiveis > 0)
                textos << mensagemNaoIncluidas(indisponiveis);
            if (cheio)
                textos << kMsgMaximo;
            if (!textos.isEmpty())
                r.aviso = info(textos.join(QLatin1Char('\n')));
            return r;
        });
    });
}

Resultado Servico::remove(qint64 lotCod, Origem origem, qint64 guia)
{
    return protegido(kMsgFalhaAlterar, [&] {
        return TransactionGuard::retrying(m_conn, [&] {
            TransactionGuard tx(m_conn);
            if (auto recusa = confere(trava(lotCod), origem))
                return aviso(*recusa);
            const bool hon = honorario(origem);
            // The conditions on the lot and on the receipt are in the update itself, so a guide
            // that has moved or been finished is left as it is. COALESCE is needed because a NULL
            // `Con_FatFinaliz` compared with 'F' gives NULL, and a guide never finished would then
            // not match.
            const int n = SqlComando::altera(m_conn, hon ? QStringLiteral("vestrel35_clientes.guia_honorario")
                                                         : QStringLiteral("vestrel35_clientes.consulta"))
                              .expressao(hon ? "Hon_Lote" : "ID_Lote", QStringLiteral("NULL"))
                              .onde(hon ? "Cli_ID = :cli AND Hon_Codigo = :guia AND Hon_Lote = :lot "
                                          "AND COALESCE(Con_FatFinaliz, '') <> 'F'"
                                        : "Cli_ID = :cli AND Con_Codigo = :guia AND ID_Lote = :lot "
                                          "AND COALESCE(Con_FatFinaliz, '') <> 'F'")
                              .param("cli", m_cliId)
                              .param("guia", guia)
                              .param("lot", lotCod)
                              .executa();
            if (n != 1) {
                // finished meanwhile, or no longer in this lot
                const QVariant fin =
                    SqlComando::seleciona(m_conn, hon ? QStringLiteral("SELECT Con_FatFinaliz FROM "
                                                                       "vestrel35_clientes.guia_honorario WHERE Cli_ID "
                                                                       "= :cli AND Hon_Codigo = :guia AND Hon_Lote = :lot")
                                                      : QStringLiteral("SELECT Con_FatFinaliz FROM "
                                                                       "vestrel35_clientes.consulta WHERE Cli_ID = :cli "
                                                                       "AND Con_Codigo = :guia AND ID_Lote = :lot"))
                        .param("cli", m_cliId)
                        .param("guia", guia)
                        .param("lot", lotCod)
                        .primeiroValor();
                // Reached with nothing changed and nothing committed. An "F" on a guide still in
                // this lot explains the refusal; any other answer means the screen's view no
                // longer fits, hence the error text.
                return aviso(fin.toString() == QLatin1String("F") ? info(kMsgFinalizada) : erro(kMsgErroAtualizar));
            }
            recalcula(lotCod, origem);
            tx.commit();
            Resultado r;
            r.feito = true;
            r.movidas = 1;
            return r;
        });
    });
}

// Works by the lot alone, not by a list from the screen, so it also frees guides linked since the
// screen was loaded.
Resultado Servico::removeTodas(qint64 lotCod, Origem origem)
{
    return protegido(kMsgFalhaAlterar, [&] {
        return TransactionGuard::retrying(m_conn, [&] {
            TransactionGuard tx(m_conn);
            if (auto recusa = confere(trava(lotCod), origem))
                return aviso(*recusa);
            const bool hon = honorario(origem);
            const QString tabela =
                hon ? QStringLiteral("vestrel35_clientes.guia_honorario") : QStringLiteral("vestrel35_clientes.consulta");
            const char *lote = hon ? "Cli_ID = :cli AND Hon_Lote = :lot" : "Cli_ID = :cli AND ID_Lote = :lot";
            // Counted before any guide is touched, because one finished guide stops the whole
            // action: with 1 finished among 40, all 40 stay. No COALESCE is needed here, as a NULL
            // just isn't counted.
            const int finalizadas =
                SqlComando::seleciona(m_conn, hon ? QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario "
                                                                   "WHERE Cli_ID = :cli AND Hon_Lote = :lot "
                                                                   "AND Con_FatFinaliz = 'F'")
                                                  : QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta "
                                                                   "WHERE Cli_ID = :cli AND ID_Lote = :lot "
                                                                   "AND Con_FatFinaliz = 'F'"))
                    .param("cli", m_cliId)
                    .param("lot", lotCod)
                    .primeiroValor()
                    .toInt();
            if (finalizadas > 0)
                return aviso(info(kMsgFinalizadas));
            const int n = SqlComando::altera(m_conn, tabela)
                              .expressao(hon ? "Hon_Lote" : "ID_Lote", QStringLiteral("NULL"))
                              .onde(lote)
                              .param("cli", m_cliId)
                              .param("lot", lotCod)
                              .executa();
            // A lot that was already empty gives zero: the totals are not rewritten, and the
            // result has `feito` false with no notice.
            if (n > 0)
                recalcula(lotCod, origem);
            tx.commit();
            Resultado r;
            r.feito = n > 0;
            r.movidas = n;
            return r;
        });
    });
}

// --- the screen ---

Botoes botoes(const EstadoTela &e)
{
    Botoes b;
    if (e.listaVazia) {
        b.gerarLote = true;
    } else if (e.emEdicao) {
        // While a lot is being edited, undoing is the one enabled action; the others wait until
        // the edit ends.
        b.desfazer = true;
    } else {
        b.gerarLote = b.gerarXml = b.capaSimples = b.capaCompleta = b.alterar = b.desfazer = true;
        // Uses the count the screen last loaded, so it is only a hint; `apaga` decides by the
        // guide tables.
        b.apagar = e.qtdeGuias < 1;
    }
    // Rights change visibility and not the enabled flags, so a restricted user can have
    // `gerarLote` enabled yet hidden. The screen has to apply both.
    const bool restrito = e.liberadAcessoT == QLatin1String("N");
    b.gerarLoteVisivel = b.alterarVisivel = !restrito;
    const bool preenche = e.modo == Modo::Preenchimento;
    // The two modes are exact opposites: browsing offers the choice of insurance, origin and lot,
    // while filling locks that choice and opens the two guide lists.
    b.convenio = b.origem = b.lotes = !preenche;
    b.guiasLivres = b.guiasDoLote = preenche;
    return b;
}

// --- the portal ---

Portal portal(const QString &site)
{
    Portal p;
    const QString s = site.trimmed();
    if (s.isEmpty())
        return p;
    // Set before the checks, so each early return below already means refused and only the last
    // lines can change it.
    p.tipo = Portal::Tipo::Invalido;
    // a scheme is letters before ":" that is not a port (digits after a host name)
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = esquema.match(s);
    QString texto = s;
    if (m.hasMatch()) {
        const QString nome = m.captured(1).toLower();
        if (nome != QLatin1String("http") && nome != QLatin1String("https"))
            return p;
    } else {
        texto = QStringLiteral("http://") + s;
    }
    // Strict parsing reports malformed text as invalid, where the tolerant mode would try to
    // repair it and might open something other than what was stored.
    const QUrl url(texto, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return p;
    p.tipo = Portal::Tipo::Abrir;
    p.url = url;
    return p;
}

} // namespace LoteAntigo
