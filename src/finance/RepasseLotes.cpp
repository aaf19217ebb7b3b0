/*
 * Keeps the older payout lots of one clinic: creating, deleting and totalling them, and adding
 * typed extras. The free functions turn stored letters and dates into texts, signs and row colours
 * without touching the database. The writes go through one connection and filter lots by the
 * clinic number held in the object. criaLote and incluiExtra first lock a row, then test, then
 * write, and commit only at the end, so a refusal on the way leaves nothing behind. Stored totals
 * come from atualizaTotais, which must run after the items have changed and inside the same
 * transaction.
 */
#include "RepasseLotes.h"

#include "AppError.h"
#include "Dinheiro.h"
#include "ContasGravacao.h"
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "Session.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <cmath>

namespace Repasse {

QString letra(Origem o)
{
    return o == Origem::Particular ? QStringLiteral("P") : QStringLiteral("C");
}

// Blanks around the stored letter are ignored, and an unknown letter gives a text rather than an
// error, so a list can show whatever row it reads.
QString textoOrigem(const QString &l)
{
    const QString t = l.trimmed();
    if (t == QLatin1String("P"))
        return QStringLiteral("Particular");
    if (t == QLatin1String("C"))
        return QStringLiteral("Convênio");
    return QStringLiteral("Nenhuma");
}

// The table is static, so the pointer handed out stays valid and the caller must not free it. Its
// order is the order of the screen's choices: moving a row would change both the letter stored and
// the sign applied for an index.
const TipoExtra *tipoExtra(int indice)
{
    static const TipoExtra tipos[] = {{"A", QStringLiteral("Cobrança"), -1},
                                      {"B", QStringLiteral("Recebimento"), 1},
                                      {"I", QStringLiteral("Impostos"), -1}};
    return indice >= 0 && indice < 3 ? &tipos[indice] : nullptr;
}

Cor corPendente(const QString &conOrigem)
{
    const QString o = conOrigem.trimmed();
    if (o == QLatin1String("E"))
        return Cor::Oliva;
    if (o == QLatin1String("C"))
        return Cor::Verde;
    if (o == QLatin1String("H"))
        return Cor::Laranja;
    return Cor::Nenhuma;
}

// The same letter need not mean the same colour as in corPendente: this set also has the typed
// kinds "I", "A" and "B", and gives "P" the green of "C".
Cor corItem(const QString &conTipo)
{
    const QString t = conTipo.trimmed();
    if (t == QLatin1String("E"))
        return Cor::Oliva;
    if (t == QLatin1String("P") || t == QLatin1String("C"))
        return Cor::Verde;
    if (t == QLatin1String("H"))
        return Cor::Laranja;
    if (t == QLatin1String("I"))
        return Cor::Vermelha;
    if (t == QLatin1String("A"))
        return Cor::Azul;
    if (t == QLatin1String("B"))
        return Cor::Verdeazulado;
    return Cor::Nenhuma;
}

// Only an open lot gets a colour. The release day itself is still in time: with release on the
// 10th, the row is olive on the 10th and red from the 11th. A lot without a valid date stays
// olive.
Cor corLote(const QString &status, const QDate &liberacao, const QDate &hoje)
{
    if (status.trimmed() != QLatin1String("A"))
        return Cor::Nenhuma;
    return liberacao.isValid() && liberacao < hoje ? Cor::Vermelha : Cor::Oliva;
}

// Works on cents throughout, so the result needs no scaling: 12.5 percent of 20050 cents is
// 2506.25, which gives 2506. TBRound does the rounding; llround then only turns the whole double
// into an integer.
qint64 percentualCentavos(double percentual, qint64 totalCentavos)
{
    return qint64(std::llround(myProcs::TBRound(percentual * double(totalCentavos) / 100.0, 0)));
}

} // namespace Repasse

using namespace Repasse;

namespace {
const QString kLotesRepasse = QStringLiteral("vestrel35_clientes.repasse_lote");
const QString kItens = QStringLiteral("vestrel35_clientes.repasse_medico");
} // namespace

// The connection is kept by reference and must outlive this object.
RepasseLotes::RepasseLotes(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId) {}

// Throws when the data module or its client connection does not exist yet. The clinic number is
// copied now, so a later change of session does not reach an object already made.
RepasseLotes RepasseLotes::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RepasseLotes(*DmClinica->UniConnectionCliente, Session.cliId());
}

// Runs its tests from cheapest to last: a doctor chosen, the doctor found in this clinic, no open
// lot of the same origin, pending work, a valid release day. A string in the result is the
// refusal; a number is the new lot.
std::variant<qint64, QString> RepasseLotes::criaLote(const NovoLote &n)
{
    if (n.medId <= 0)
        return kMsgSemMedico;
    // Declared before the guard so that it is destroyed after it: the connection stays leased
    // until the transaction has ended.
    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    // desks creating this doctor's lot queue here
    const QVariant medico = SqlComando::seleciona(m_connection, QStringLiteral(
                                                                    "SELECT Med_ID FROM vestrel35_clientes.cad_medicos "
                                                                    "WHERE Cli_ID = :cli AND Med_ID = :med FOR UPDATE"))
                                .param(QStringLiteral("cli"), m_cliId)
                                .param(QStringLiteral("med"), n.medId)
                                .primeiroValor();
    if (medico.isNull())
        return kMsgSemMedico;
    // This test has to follow the lock on the doctor's row. Without that order two desks could
    // both find no open lot and both insert one; a lot that does not exist yet has no row of its
    // own to lock.
    const QVariant aberto =
        SqlComando::seleciona(m_connection, QStringLiteral("SELECT Rep_Codigo FROM vestrel35_clientes.repasse_lote "
                                                           "WHERE Cli_ID = :cli AND Med_ID = :med AND Rep_Status = 'A' "
                                                           "AND Rep_Origem = :origem LIMIT 1"))
            .param(QStringLiteral("cli"), m_cliId)
            .param(QStringLiteral("med"), n.medId)
            .param(QStringLiteral("origem"), letra(n.origem))
            .primeiroValor();
    if (!aberto.isNull())
        return Repasse::kMsgLoteAberto;

    // the pending list the tab shows, read again here
    CatalogDataset pendentes(n.origem == Origem::Particular ? QStringLiteral("dsRepassePendente")
                                                             : QStringLiteral("dsConvenioRepassePendente"),
                             &m_connection);
    pendentes.setParam(QStringLiteral("pCliID"), m_cliId);
    pendentes.setParam(QStringLiteral("pMedID"), n.medId);
    // Only the insurance list takes an interval; the private list is limited by clinic and doctor
    // alone.
    if (n.origem == Origem::Convenio) {
        pendentes.setParam(QStringLiteral("pDataIni"), n.de.toString(Qt::ISODate));
        pendentes.setParam(QStringLiteral("pDataFim"), n.ate.toString(Qt::ISODate));
    }
    pendentes.open();
    // The list is used only to learn whether there is work. The lot starts without items, and the
    // pieces are added later by a separate call.
    if (pendentes.isEmpty())
        return kMsgSemPendentes;
    // Releasing on the same day is accepted; a missing date is refused together with a past one.
    if (!n.liberacao.isValid() || n.liberacao < n.hoje)
        return kMsgLiberacaoPassada;

    // The lot begins open with zero count and amounts, and the release day goes into
    // RepDataPagamento, the column later read to tell whether the lot is overdue.
    const qint64 lote = SqlComando::insere(m_connection, kLotesRepasse)
                            .valor(QStringLiteral("Rep_DataLote"), n.hoje.startOfDay())
                            .valor(QStringLiteral("Rep_Status"), QStringLiteral("A"))
                            .valor(QStringLiteral("Med_ID"), n.medId)
                            .valor(QStringLiteral("Cli_ID"), m_cliId)
                            .valor(QStringLiteral("Rep_QtdeProcedimentos"), 0)
                            .valor(QStringLiteral("RepVrTotal"), 0.0)
                            .valor(QStringLiteral("RepDesconto"), 0.0)
                            .valor(QStringLiteral("RepVrLiquido"), 0.0)
                            .valor(QStringLiteral("RepDataPagamento"), n.liberacao.startOfDay())
                            .valor(QStringLiteral("Rep_Origem"), letra(n.origem))
                            .executaNovaChave();
    tx.commit();
    return lote;
}

// The conditions are part of the DELETE itself, so there is no gap between testing and deleting.
// Typed extras count as items too. False does not tell whether the lot was unknown, of another
// clinic, no longer open or not empty.
bool RepasseLotes::removeLote(qint64 lote)
{
    return SqlComando::exclui(m_connection, kLotesRepasse)
               .onde(QStringLiteral("Cli_ID = :cli AND Rep_Codigo = :lote AND Rep_Status = 'A' AND NOT EXISTS "
                                    "(SELECT 1 FROM vestrel35_clientes.repasse_medico I WHERE I.Rep_Lote = :lote)"))
               .param(QStringLiteral("cli"), m_cliId)
               .param(QStringLiteral("lote"), lote)
               .executa()
           > 0;
}

// The typed fields are checked before the connection is leased, so a plain entry mistake costs no
// lock. The lot's own state can only be judged once its row is locked.
std::optional<QString> RepasseLotes::incluiExtra(const Extra &e)
{
    const TipoExtra *tipo = tipoExtra(e.tipo);
    if (!tipo)
        return kMsgSemTipo;
    if (e.descricao.isEmpty())
        return kMsgSemDescricao;
    // The user types a positive amount; the sign comes from the kind, so a negative entry would
    // turn a charge into a credit.
    if (e.unitarioCentavos <= 0)
        return kMsgSemUnitario;
    if (e.quantidade <= 0)
        return kMsgSemQuantidade;
    // An empty description is refused above, but one made only of blanks is stored as a single
    // point. Any other text is kept as typed, blanks included.
    const QString descricao = e.descricao.trimmed().isEmpty() ? QStringLiteral(".") : e.descricao;
    if (descricao.size() > kMaxDescricao)
        return kMsgSemDescricao;

    DbConnection::Lease lease(m_connection);
    TransactionGuard tx(m_connection);
    QSqlQuery q = SqlComando::seleciona(m_connection, QStringLiteral("SELECT Rep_Status, RepDataPagamento FROM "
                                                                     "vestrel35_clientes.repasse_lote WHERE Cli_ID = :cli "
                                                                     "AND Rep_Codigo = :lote FOR UPDATE"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("lote"), e.lote)
                      .abre();
    // An unknown lot, one of another clinic and one no longer open all give the same answer.
    if (!q.next() || q.value(0).toString().trimmed() != QLatin1String("A"))
        return kMsgLoteNaoAberto;
    // The release day itself still accepts extras. A lot without a date compares as earlier than
    // today and counts as overdue.
    if (e.hoje > q.value(1).toDateTime().date())
        return kMsgLoteVencido;
    q.finish();

    // The sign is applied once, to the unit value, and the total follows from it: a charge of 1000
    // cents with quantity 3 stores -10,00 and -30,00.
    const qint64 unit = tipo->sinal * e.unitarioCentavos;
    // An extra has no source work and no patient, so both codes are -1 and the description takes
    // the place of the patient's name.
    SqlComando::insere(m_connection, kItens)
        .valor(QStringLiteral("Rep_Lote"), e.lote)
        .valor(QStringLiteral("Con_Codigo"), -1)
        .valor(QStringLiteral("Con_Tipo"), QString::fromLatin1(tipo->conTipo))
        .valor(QStringLiteral("Con_Data"), e.hoje)
        .valor(QStringLiteral("Con_Hora"), QStringLiteral("00:00"))
        .valor(QStringLiteral("Med_ID"), e.medId)
        .valor(QStringLiteral("MedNome"), e.medNome)
        .valor(QStringLiteral("Pac_Codigo"), -1)
        .valor(QStringLiteral("Pac_Nome"), descricao)
        .valor(QStringLiteral("Op_Fantasia"), QStringLiteral("."))
        .valor(QStringLiteral("Rep_TipoEquipe"), tipo->equipe)
        .valor(QStringLiteral("Pro_VrUnit"), QVariant::fromValue(Dinheiro::deCentavos(unit)))
        .valor(QStringLiteral("Pro_Qtde"), e.quantidade)
        .valor(QStringLiteral("Pro_VrTotal"), QVariant::fromValue(Dinheiro::deCentavos(unit).vezes(e.quantidade)))
        .executa();
    atualizaTotais(e.lote);
    tx.commit();
    return std::nullopt;
}

// Opens no transaction of its own: callers that change items must call it before their commit. The
// aggregate has no GROUP BY, so it yields one row even for an empty lot and the lot is still
// updated. A charge of -30,00 with quantity 3 beside a consultation of 200,00 gives count 4 and
// total 170,00. The discount and net columns are left alone.
void RepasseLotes::atualizaTotais(qint64 lote)
{
    // the lot's items read once for both totals
    SqlComando::comando(m_connection,
                        QStringLiteral("UPDATE ") + kLotesRepasse
                            + QStringLiteral(" L JOIN (SELECT COALESCE(SUM(I.Pro_Qtde), 0) AS qtde, ")
                            + SqlDinheiro::aoCentavo(QStringLiteral("SUM(I.Pro_VrTotal)"))
                            + QStringLiteral(" AS total "
                                             "FROM vestrel35_clientes.repasse_medico I WHERE I.Rep_Lote = :lote) S "
                                             "SET L.Rep_QtdeProcedimentos = S.qtde, L.RepVrTotal = S.total "
                                             "WHERE L.Cli_ID = :cli AND L.Rep_Codigo = :lote"))
        .param(QStringLiteral("cli"), m_cliId)
        .param(QStringLiteral("lote"), lote)
        .executa();
}

void RepasseLotes::registraGuardaPagamentos()
{
    // For payables of origin "PGR" the origin number is the lot's number. The clinic comes with
    // each call, since the guard is registered without any RepasseLotes object.
    ContasGravacao::registraGuardaRemocao(
        QStringLiteral("PGR"), [](DbConnection &conn, qint64 cliId, qint64 origemId) -> std::optional<QString> {
            // The lock keeps the status from changing between this answer and the end of the
            // transaction it runs in. A lot that no longer exists gives a null status and does not
            // block the removal.
            const QVariant status =
                SqlComando::seleciona(conn, QStringLiteral("SELECT Rep_Status FROM vestrel35_clientes.repasse_lote "
                                                           "WHERE Cli_ID = :cli AND Rep_Codigo = :lote FOR UPDATE"))
                    .param(QStringLiteral("cli"), cliId)
                    .param(QStringLiteral("lote"), origemId)
                    .primeiroValor();
            if (status.toString().trimmed() == QLatin1String("P"))
                return kMsgLotePago;
            return std::nullopt;
        });
}
