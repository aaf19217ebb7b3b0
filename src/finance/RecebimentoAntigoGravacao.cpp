/*
 * Records what was received for a guide or a whole lot and keeps the guide rows, the lot's state
 * and one receivable in step. A guide is closed alone by salvaGuia (Con_FinalizOrigem 'I') or with
 * its lot by marcaLote ('L'), and reabreLote undoes only the second. These three each work in one
 * retried transaction that locks the lot before its guides and commits at the end, so a refusal
 * returns before the commit. gravaLinha relies on a single guarded UPDATE instead. Table and
 * column names come from especie and especieLote, which lets the same statements serve the
 * different kinds.
 */
#include "RecebimentoAntigoGravacao.h"

#include "Clock.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "LotesAntigosSql.h"
#include "Session.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "TransactionGuard.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace RecebimentoAntigo;

namespace {

const QString kConsulta = QStringLiteral("vestrel35_clientes.consulta");
const QString kHonorario = QStringLiteral("vestrel35_clientes.guia_honorario");
const QString kLotes = QStringLiteral("vestrel35_clientes.lotes_cabecalho");
const QString kRecebimentos = QStringLiteral("vestrel35_clientes.recebimentos");

// What differs between the guide kinds a receipt form saves.
struct Especie
{
    QString tabela;
    QString chave;
    QString lote;
    // Names a column, not an amount; salvaGuia reads it from the form's values or, failing that,
    // from the stored row.
    QString total;    // the value denial + received must make to finish
    QString data;     // the receivable's document date
    QString medico;   // the doctor named in the receivable's description, empty: none
    QString nota;     // the receipt note column
    int maxNota;
};

// SADT and Consulta guides share the consulta table and differ in the total column (Con_TotalGeral
// or Pro_Valor) and in the doctor column. A change to one of the two entries usually needs a look
// at the other.
Especie especie(TipoGuia t)
{
    switch (t) {
    case TipoGuia::SADT:
        return {kConsulta,
                QStringLiteral("Con_Codigo"),
                QStringLiteral("ID_Lote"),
                QStringLiteral("Con_TotalGeral"),
                QStringLiteral("Con_Data"),
                QStringLiteral("Med_IDSolicitante"),
                QStringLiteral("Con_ObservacaoGuia"),
                kMaxObservacaoConsulta};
    case TipoGuia::Consulta:
        return {kConsulta,
                QStringLiteral("Con_Codigo"),
                QStringLiteral("ID_Lote"),
                QStringLiteral("Pro_Valor"),
                QStringLiteral("Con_Data"),
                QStringLiteral("Med_ID"),
                QStringLiteral("Con_ObservacaoGuia"),
                kMaxObservacaoConsulta};
    case TipoGuia::Honorario:
        break;
    }
    // The doctor column is left empty for this kind, and salvaGuia then selects NULL in its place.
    return {kHonorario,
            QStringLiteral("Hon_Codigo"),
            QStringLiteral("Hon_Lote"),
            QStringLiteral("Hon_TotalGuia"),
            QStringLiteral("Hon_DataEmissao"),
            QString(),
            QStringLiteral("Hon_ObservacaoGuia"),
            kMaxObservacaoHonorario};
}

// What differs between the lot kinds: the guide table and the total a guide receives.
struct EspecieLote
{
    // Passed on to especie, so a lot action gets table, key and lot column from the same place as
    // salvaGuia.
    TipoGuia guia;
    QString recebido; // SQL of the value a guide receives: its total less its recorded denial
};

// Gives the received value as SQL, so that one UPDATE can work it out for every guide of a lot. A
// total of 100.00 with a denial of 30.00 gives 70.00; a denial of 120.00 gives 0 through GREATEST,
// and a NULL on either side counts as 0.
EspecieLote especieLote(TipoLote t)
{
    switch (t) {
    case TipoLote::SADT:
        return {TipoGuia::SADT, SqlDinheiro::aoCentavo(QStringLiteral(
                                    "GREATEST(COALESCE(Con_TotalGeral, 0) - COALESCE(Rec_ValorGlosa, 0), 0)"))};
    case TipoLote::Consulta:
        return {TipoGuia::Consulta, SqlDinheiro::aoCentavo(QStringLiteral(
                                        "GREATEST(COALESCE(Pro_Valor, 0) - COALESCE(Rec_ValorGlosa, 0), 0)"))};
    case TipoLote::Honorario:
        break;
    }
    return {TipoGuia::Honorario, SqlDinheiro::aoCentavo(QStringLiteral(
                                     "GREATEST(COALESCE(Hon_TotalGuia, 0) - COALESCE(Rec_ValorGlosa, 0), 0)"))};
}

// The same calculation for a single line. %1 takes the name of the line's total column, and L must
// be the alias of the line table in the statement that uses it.
const QString kLinhaRecebida =
    SqlDinheiro::aoCentavo(QStringLiteral("GREATEST(COALESCE(L.%1, 0) - COALESCE(L.Rec_ValorGlosa, 0), 0)"));

// Money values of a guide's columns rounded to cents before they are stored.
QVariantMap arredonda(const QVariantMap &valores)
{
    // Only floating-point values are touched; texts, dates, integers and untyped nulls go through
    // as they came, so the map can hold columns that are not money.
    QVariantMap m;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const QVariant &v = it.value();
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            m.insert(it.key(), reais(centavos(v)));
        else
            m.insert(it.key(), v);
    }
    return m;
}

// What gravaRecebivel needs for one receivable. origem and origemId, together with the clinic, are
// the key by which the row is found again, so they must be the same when it is written and when it
// is deleted.
struct Recebivel
{
    QString origem;
    qint64 origemId = 0;
    QString descreveOrigem;
    QString descricao;
    QDate documento;
    // In cents; it becomes reais only when bound.
    qint64 valor = 0;
    QVariant observacao; // null: the column is not written
};

// Edits the clinic's first receivable of the origin, or inserts one.
void gravaRecebivel(DbConnection &conn, qint64 cliId, const Recebivel &r)
{
    // The row found stays locked until the transaction ends, so the update below hits the row that
    // was read. rec_Codigo closes the sort order, which makes the choice definite when several
    // rows share date and description. A null result means that there is no receivable yet.
    const QVariant codigo =
        SqlComando::seleciona(conn, QStringLiteral("SELECT rec_Codigo FROM vestrel35_clientes.recebimentos "
                                                   "WHERE Cli_ID = :cli AND rec_OrigemID = :id AND rec_OrigemInfo = :o "
                                                   "ORDER BY rec_DataAReceber, rec_Descricao, rec_Codigo LIMIT 1 "
                                                   "FOR UPDATE"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("id"), r.origemId)
            .param(QStringLiteral("o"), r.origem)
            .primeiroValor();
    // Due date and received date are both set to today, on an update too, so saving a finalised
    // guide again moves its receivable to the current day.
    const QDate hoje = Clock::today();
    // The receivable is a single instalment already received: 1 of 1, the same amount in all three
    // value columns, and status 'R', which is what the cash flow search takes as received.
    QVariantMap v{{QStringLiteral("Cli_ID"), cliId},
                  {QStringLiteral("rec_OrigemInfo"), r.origem},
                  {QStringLiteral("rec_OrigemID"), r.origemId},
                  {QStringLiteral("rec_DescreveOrigem"), r.descreveOrigem},
                  {QStringLiteral("rec_Descricao"), r.descricao},
                  {QStringLiteral("rec_DataDocumento"), QDateTime(r.documento, QTime(0, 0))},
                  {QStringLiteral("rec_DataAReceber"), QDateTime(hoje, QTime(0, 0))},
                  {QStringLiteral("rec_DataRecebido"), QDateTime(hoje, QTime(0, 0))},
                  {QStringLiteral("rec_parcela"), 1},
                  {QStringLiteral("rec_parcelaTotal"), 1},
                  {QStringLiteral("rec_ParcelaID"), 0},
                  {QStringLiteral("rec_ValorTotal"), reais(r.valor)},
                  {QStringLiteral("rec_ValorParcela"), reais(r.valor)},
                  {QStringLiteral("rec_ValorRecebido"), reais(r.valor)},
                  {QStringLiteral("rec_TipoRecebimento"), QStringLiteral("O")},
                  {QStringLiteral("rec_Status"), QStringLiteral("R")},
                  {QStringLiteral("rec_ObservacaoOutroMeio"), kOutroMeio}};
    // The column is left out of the map when there is no note, so an update keeps the note the row
    // already has.
    if (!r.observacao.isNull())
        v.insert(QStringLiteral("rec_Observacao"), r.observacao);
    if (codigo.isNull()) {
        SqlComando::insere(conn, kRecebimentos).valores(v).executa();
        return;
    }
    // The code alone is enough as the condition, because it was read above with the clinic in the
    // WHERE clause.
    SqlComando::altera(conn, kRecebimentos)
        .valores(v)
        .onde(QStringLiteral("rec_Codigo = :codigo"))
        .param(QStringLiteral("codigo"), codigo)
        .executa();
}

// Deletes every receivable of the origin, while gravaRecebivel edits only the first. Finding none
// is a normal case: salvaGuia calls this on each save that does not finalise.
void apagaRecebivel(DbConnection &conn, qint64 cliId, const QString &origem, qint64 origemId)
{
    SqlComando::exclui(conn, kRecebimentos)
        .onde(QStringLiteral("Cli_ID = :cli AND rec_OrigemID = :id AND rec_OrigemInfo = :o"))
        .param(QStringLiteral("cli"), cliId)
        .param(QStringLiteral("id"), origemId)
        .param(QStringLiteral("o"), origem)
        .executa();
}

// The lot row of the clinic, locked: its receipt state and date; nothing when there is no such
// lot of that kind.
struct LoteLido
{
    QString estado;
    QDate data;
};

// The lock lasts only as long as the surrounding transaction, so the caller must have opened one.
// With an empty letra the kind is not checked; salvaGuia calls it that way, while the lot actions
// pass the letter of their kind.
std::optional<LoteLido> travaLote(DbConnection &conn, qint64 cliId, qint64 lotCod, const QString &letra)
{
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT Con_FatFinaliz, Lot_Data, Lot_Tipo FROM ") + kLotes
                                                  + QStringLiteral(" WHERE Lot_Cod = :lote AND Cli_ID = :cli FOR UPDATE"))
                      .param(QStringLiteral("lote"), lotCod)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    if (!q.next())
        return std::nullopt;
    // A lot of another kind is reported like a missing one, which keeps marcaLote from updating
    // the guide table of the wrong kind.
    if (!letra.isEmpty() && q.value(2).toString() != letra)
        return std::nullopt;
    // A NULL state reads as an empty text, so callers need to compare only with 'F'.
    return LoteLido{q.value(0).toString().trimmed(), q.value(1).toDate()};
}

// Takes a QVariant so that reabreLote can store NULL, where the other callers store a text. The
// row should already be locked by travaLote in the same transaction.
void gravaEstadoLote(DbConnection &conn, qint64 cliId, qint64 lotCod, const QVariant &estado)
{
    SqlComando::altera(conn, kLotes)
        .valor(QStringLiteral("Con_FatFinaliz"), estado)
        .onde(QStringLiteral("Lot_Cod = :lote AND Cli_ID = :cli"))
        .param(QStringLiteral("lote"), lotCod)
        .param(QStringLiteral("cli"), cliId)
        .executa();
}

// The condition naming the guides of one of the clinic's lots (`g`: the guide table's alias and its
// dot, when the statement names one); doLote gives its :cli and :lote.
QString ondeLote(const Especie &e, const QString &g = QString())
{
    // For a SADT lot this gives "Cli_ID = :cli AND ID_Lote = :lote", and with "G." both columns
    // are qualified. The joined updates need the prefix, since consulta_outrasdespesas has a
    // Cli_ID of its own and the bare name would be ambiguous.
    return g + QStringLiteral("Cli_ID = :cli AND ") + g + e.lote + QStringLiteral(" = :lote");
}

// Binds exactly the two placeholders that ondeLote writes; the two have to change together.
SqlComando doLote(SqlComando c, qint64 cliId, qint64 lotCod)
{
    c.param(QStringLiteral("cli"), cliId).param(QStringLiteral("lote"), lotCod);
    return c;
}

using Resultado = RecebimentoAntigoGravacao::Resultado;

// A lot action: one transaction, run again on a conflict with another desk, that locks the
// clinic's lot of that kind first (refused when there is none) and then runs `corpo`, which
// commits what it writes or leaves a refusal in the result.
Resultado acaoDeLote(DbConnection &conn, qint64 cliId, TipoLote tipo, qint64 lotCod,
                     const std::function<void(Resultado &, const LoteLido &, TransactionGuard &)> &corpo)
{
    // The lambda can run more than once, so the result is built anew in each attempt and nothing
    // carries over from a failed one. For the same reason corpo should change nothing beyond the
    // database and the result it is given.
    return TransactionGuard::retrying(conn, [&] {
        Resultado r;
        TransactionGuard tx(conn);
        const std::optional<LoteLido> lote = travaLote(conn, cliId, lotCod, letraLote(tipo));
        if (!lote) {
            r.recusa = kMsgLoteNaoEncontrado;
            return r;
        }
        // Set before corpo runs, so a refusal from there still tells the caller the state read
        // under the lock.
        r.estadoLote = lote->estado;
        corpo(r, *lote, tx);
        return r;
    });
}

// The query's current row, every column by its name.
QVariantMap registro(const QSqlQuery &q)
{
    // When two columns have the same name the later one stays, because insert replaces the earlier
    // value. That matters for selects that join G.* with columns of other tables.
    const QSqlRecord rec = q.record();
    QVariantMap m;
    for (int i = 0; i < rec.count(); ++i)
        m.insert(rec.fieldName(i), q.value(i));
    return m;
}

// Every row the query still has.
QList<QVariantMap> linhasDe(QSqlQuery &q)
{
    // Begins with next(), so a row the caller has already stepped onto is not included.
    QList<QVariantMap> r;
    while (q.next())
        r << registro(q);
    return r;
}

} // namespace

// COALESCE lets an empty :pEstado find the lots whose state is NULL, which is how reabreLote
// leaves them, along with those holding an empty text.
const QString RecebimentoAntigoGravacao::kSqlLotes =
    QStringLiteral("SELECT * FROM vestrel35_clientes.lotes_cabecalho WHERE Cli_ID = :pCliID AND Op_ID = :pOpID "
                   "AND Lot_Tipo = :pTipo AND COALESCE(Con_FatFinaliz, '') = :pEstado ORDER BY Lot_Cod DESC");
// The quoted aliases become the keys of the map that somaLote returns, so renaming one changes
// what its readers must look up. SADT and Consulta lots both use this statement.
const QString RecebimentoAntigoGravacao::kSqlSomaConsulta =
    QStringLiteral("SELECT SUM(Con_TotalGeral) AS `Total Faturado`, SUM(Rec_ValorGlosa) AS `Total Glosa`, "
                   "SUM(Rec_ValorFinal) AS `Total Recebido` FROM vestrel35_clientes.consulta "
                   "WHERE Cli_ID = :pCliID AND ID_Lote = :pLote");
const QString RecebimentoAntigoGravacao::kSqlSomaHonorario =
    QStringLiteral("SELECT SUM(Hon_TotalGuia) AS `Total Faturado`, SUM(Rec_ValorGlosa) AS `Total Glosa`, "
                   "SUM(Rec_ValorFinal) AS `Total Recebido` FROM vestrel35_clientes.guia_honorario "
                   "WHERE Cli_ID = :pCliID AND Hon_Lote = :pLote");

RecebimentoAntigoGravacao::RecebimentoAntigoGravacao(DbConnection &conn, qint64 cliId) : m_conn(conn), m_cliId(cliId)
{}

RecebimentoAntigoGravacao RecebimentoAntigoGravacao::forSession()
{
    // Dereferences the shared connection, so DmClinica and its UniConnectionCliente must exist
    // before this is called. The clinic is the session's at this moment.
    return RecebimentoAntigoGravacao(*DmClinica->UniConnectionCliente, Session.cliId());
}

// --- lines -----------------------------------------------------------------------------------------

QList<QVariantMap> RecebimentoAntigoGravacao::leLinhas(Lista lista, qint64 guia) const
{
    // The three statements take the same two parameters, which is why they can be bound once after
    // the switch. Procedure lines are tied to the clinic through their guide, expenses through
    // their own Cli_ID, and each sort order ends in the line's id so that equal lines keep a
    // steady order.
    QString sql;
    switch (lista) {
    case Lista::Procedimentos:
        sql = QStringLiteral("SELECT L.* FROM vestrel35_clientes.consulta_procedimentos L "
                             "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = L.Con_Codigo "
                             "WHERE C.Cli_ID = :cli AND L.Con_Codigo = :guia "
                             "ORDER BY L.Pro_Porte DESC, L.Pro_Nome, L.con_ID");
        break;
    case Lista::Despesas:
        // Only expenses with one of these three codes are listed; others of the guide do not
        // appear.
        sql = QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                             "WHERE Cli_ID = :cli AND Con_Codigo = :guia AND Out_dm_outrasDespesas IN ('01', '05', '07') "
                             "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID");
        break;
    case Lista::ProcedimentosHonorario:
        sql = QStringLiteral("SELECT L.* FROM vestrel35_clientes.guia_honorario_procedimentos L "
                             "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = L.Hon_Codigo "
                             "WHERE H.Cli_ID = :cli AND L.Hon_Codigo = :guia "
                             "ORDER BY L.Pro_Porte DESC, L.Pro_Nome, L.Hon_ProCodigo");
        break;
    }
    QSqlQuery q = SqlComando::seleciona(m_conn, sql)
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("guia"), guia)
                      .abre();
    return linhasDe(q);
}

QList<Linha> RecebimentoAntigoGravacao::linhas(Lista lista, qint64 guia) const
{
    QList<Linha> r;
    for (const QVariantMap &m : leLinhas(lista, guia))
        r << linhaDe(lista, m);
    return r;
}

// Saves the denial and the received value of one line. The conditions sit in the UPDATE itself, so
// no other desk can close the guide between a check and the write; only when no row was updated
// does a second query look for the reason.
RecebimentoAntigoGravacao::Resultado RecebimentoAntigoGravacao::gravaLinha(Lista lista, qint64 guia, qint64 linha,
                                                                           const Valores &v,
                                                                           const std::optional<QString> &motivo)
{
    Resultado r;
    // Checked before any statement runs: 45 characters pass, 46 are refused.
    if (motivo && motivo->size() > 45) {
        r.recusa = QStringLiteral("Motivo da Glosa: o texto passa do limite de 45 caracteres.");
        return r;
    }
    // repasse and extra stay empty where the list has no such column, and the statement is then
    // built without that part.
    QString tabelas, chave, repasse, extra;
    switch (lista) {
    case Lista::Procedimentos:
        tabelas = QStringLiteral("vestrel35_clientes.consulta_procedimentos L JOIN vestrel35_clientes.consulta G "
                                 "ON G.Con_Codigo = L.Con_Codigo");
        chave = QStringLiteral("L.con_ID = :linha AND L.Con_Codigo = :guia");
        repasse = QStringLiteral("L.Con_repasse");
        break;
    case Lista::Despesas:
        tabelas = QStringLiteral("vestrel35_clientes.consulta_outrasdespesas L JOIN vestrel35_clientes.consulta G "
                                 "ON G.Con_Codigo = L.Con_Codigo AND G.Cli_ID = L.Cli_ID");
        chave = QStringLiteral("L.Out_ID = :linha AND L.Con_Codigo = :guia");
        // Without a reason the column is not named in the UPDATE, so the stored reason stays.
        if (motivo)
            extra = QStringLiteral(", L.Out_RecMotivo = :motivo");
        break;
    case Lista::ProcedimentosHonorario:
        tabelas = QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos L JOIN "
                                 "vestrel35_clientes.guia_honorario G ON G.Hon_Codigo = L.Hon_Codigo");
        chave = QStringLiteral("L.Hon_ProCodigo = :linha AND L.Hon_Codigo = :guia");
        repasse = QStringLiteral("L.Con_Repasse");
        break;
    }
    // Shared by the UPDATE and the query that explains a miss, so both look at the same line of
    // the same clinic's guide.
    const QString onde = chave + QStringLiteral(" AND G.Cli_ID = :cli");
    // Both flags go through COALESCE because NULL <> 'L' is NULL in SQL, not true: without it,
    // lines of a guide that was never finalised would not match.
    SqlComando u = SqlComando::comando(
        m_conn, QStringLiteral("UPDATE ") + tabelas
                    + QStringLiteral(" SET L.Rec_ValorGlosa = :glosa, L.Rec_ValorFinal = :recebido") + extra
                    + QStringLiteral(" WHERE ") + onde
                    + QStringLiteral(" AND COALESCE(G.Con_FinalizOrigem, '') <> 'L'")
                    + (repasse.isEmpty() ? QString() : QStringLiteral(" AND COALESCE(") + repasse
                                                           + QStringLiteral(", '') <> 'S'")));
    u.param(QStringLiteral("glosa"), reais(v.glosa))
        .param(QStringLiteral("recebido"), reais(v.recebido))
        .param(QStringLiteral("linha"), linha)
        .param(QStringLiteral("guia"), guia)
        .param(QStringLiteral("cli"), m_cliId);
    if (motivo)
        u.param(QStringLiteral("motivo"), *motivo);
    if (u.executa() > 0) {
        r.feito = true;
        return r;
    }
    // Why nothing matched: read the line and its guide again.
    QSqlQuery q = SqlComando::seleciona(m_conn, QStringLiteral("SELECT COALESCE(G.Con_FinalizOrigem, ''), ")
                                                    + (repasse.isEmpty() ? QStringLiteral("''") : repasse)
                                                    + QStringLiteral(" FROM ") + tabelas + QStringLiteral(" WHERE ")
                                                    + onde)
                      .param(QStringLiteral("linha"), linha)
                      .param(QStringLiteral("guia"), guia)
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre();
    // Goes through the conditions in turn: no row means that the line or its guide is not there
    // for this clinic, 'S' means that the line was passed on, and what remains is put down to a
    // guide closed by its lot. Expenses select '' as the second column, so they cannot reach the
    // middle case.
    if (!q.next())
        r.recusa = kMsgFalhaValores;
    else if (q.value(1).toString() == QLatin1String("S"))
        r.recusa = kMsgRepasseLinha;
    else
        r.recusa = kMsgFechadaPeloLote;
    return r;
}

// --- the guide ---------------------------------------------------------------------------------------

QVariantMap RecebimentoAntigoGravacao::leGuia(TipoGuia tipo, qint64 codigo) const
{
    // Reads one guide with its patient, operator and doctor. The LEFT JOINs keep the guide when
    // one of these is missing, and an empty map means that the clinic has no such guide.
    const Especie e = especie(tipo);
    // Chosen here and not taken from especie, whose doctor column is empty for Honorario guides,
    // while this query joins on Med_ID for them.
    const QString medico = tipo == TipoGuia::SADT ? QStringLiteral("Med_IDSolicitante") : QStringLiteral("Med_ID");
    QSqlQuery q = SqlComando::seleciona(
                      m_conn, QStringLiteral("SELECT G.*, P.Pac_Nome, P.Pac_Matricula, P.Pac_Validade, O.Op_Nome, "
                                             "O.Op_RegANS, O.Op_Logomarca, M.Med_Nome AS Med_NomeGuia FROM ")
                                  + e.tabela
                                  + QStringLiteral(" G LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = "
                                                   "G.Pac_Codigo AND P.Cli_ID = G.Cli_ID "
                                                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.Op_ID "
                                                   "AND O.Cli_ID = G.Cli_ID "
                                                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = G.")
                                  + medico + QStringLiteral(" WHERE G.") + e.chave
                                  + QStringLiteral(" = :guia AND G.Cli_ID = :cli"))
                      .param(QStringLiteral("guia"), codigo)
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre();
    return q.next() ? registro(q) : QVariantMap();
}

// Stores the form's values, sets or clears the guide's finalised mark, brings its receivable into
// line and works out the lot's state again, all in one transaction. A guide closed by its lot is
// refused, since its amount is already part of the lot's receivable.
RecebimentoAntigoGravacao::Resultado RecebimentoAntigoGravacao::salvaGuia(const GuiaSalva &g)
{
    const Especie e = especie(g.tipo);
    // Rounded before anything else, so the amounts compared further down are the amounts stored.
    const QVariantMap valores = arredonda(g.valores);
    {
        // Needs no database, so it is settled before the transaction and its locks. A form that
        // does not send the note column is checked as an empty text.
        const QString nota = valores.value(e.nota).toString();
        Resultado r;
        r.recusa = recusaObservacao(nota, e.maxNota);
        if (!r.recusa.isEmpty())
            return r;
    }
    return TransactionGuard::retrying(m_conn, [&] {
        Resultado r;
        TransactionGuard tx(m_conn);
        // The lot first, then the guide: the lot actions lock in the same order.
        const std::optional<LoteLido> lote = travaLote(m_conn, m_cliId, g.lote, {});
        // A scalar subquery gives NULL when the doctor is not found and still returns the guide.
        // Because NULL stands in for kinds without a doctor, the name is at index 6 in every case.
        const QString medico =
            e.medico.isEmpty() ? QStringLiteral("NULL")
                               : QStringLiteral("(SELECT M.Med_Nome FROM vestrel35_clientes.cad_medicos M WHERE "
                                                "M.Med_ID = G.")
                                     + e.medico + QStringLiteral(")");
        QSqlQuery q =
            SqlComando::seleciona(m_conn, QStringLiteral("SELECT COALESCE(G.Con_FinalizOrigem, ''), G.") + e.lote
                                              + QStringLiteral(", G.") + e.total
                                              + QStringLiteral(", G.Rec_ValorGlosa, G.Rec_ValorFinal, G.") + e.data
                                              + QStringLiteral(", ") + medico + QStringLiteral(" FROM ") + e.tabela
                                              + QStringLiteral(" G WHERE G.") + e.chave
                                              + QStringLiteral(" = :guia AND G.Cli_ID = :cli FOR UPDATE"))
                .param(QStringLiteral("guia"), g.codigo)
                .param(QStringLiteral("cli"), m_cliId)
                .abre();
        // The guide must belong to the lot that was locked; otherwise the count below would
        // refresh the state of a lot the guide is not in. The order of the tests matters too, as
        // the value may be read only after next() has succeeded.
        if (!lote || !q.next() || q.value(1).toLongLong() != g.lote) {
            r.recusa = kMsgGuiaNaoEncontrada;
            return r;
        }
        if (q.value(0).toString() == QLatin1String("L")) {
            r.recusa = kMsgFechadaPeloLote;
            return r;
        }
        // A value sent by the form wins over the stored one, which fills in for columns the form
        // leaves out. If only Rec_ValorFinal comes, as 70.00, and the row holds a total of 100.00
        // and a denial of 30.00, the check gets 7000, 3000 and 10000 cents.
        const auto valor = [&](const QString &coluna, int indice) {
            return centavos(valores.contains(coluna) ? valores.value(coluna) : q.value(indice));
        };
        const qint64 total = valor(e.total, 2);
        const qint64 glosa = valor(QStringLiteral("Rec_ValorGlosa"), 3);
        const qint64 recebido = valor(QStringLiteral("Rec_ValorFinal"), 4);
        // Only finalising demands that the amounts fit; a guide can be saved with partial values
        // as long as it stays open. Whole cents make the comparison exact.
        if (g.finalizar) {
            r.recusa = recusaFinalizar(glosa, recebido, total);
            if (!r.recusa.isEmpty())
                return r;
        }
        const QDate data = q.value(5).toDate();
        const QString nomeMedico = q.value(6).toString();

        // Without finalizar both marks are blanked, so saving a guide that was finalised on its
        // own opens it again. They are written here and not left to the form's values.
        SqlComando::altera(m_conn, e.tabela)
            .valores(valores)
            .valor(QStringLiteral("Con_FatFinaliz"), g.finalizar ? QStringLiteral("F") : QString())
            .valor(QStringLiteral("Con_FinalizOrigem"), g.finalizar ? QStringLiteral("I") : QString())
            .onde(e.chave + QStringLiteral(" = :guia AND Cli_ID = :cli"))
            .param(QStringLiteral("guia"), g.codigo)
            .param(QStringLiteral("cli"), m_cliId)
            .executa();

        // The receivable exists only while the guide is finalised on its own: it is written or
        // refreshed in one case and removed in the other, in the same transaction as the mark.
        if (g.finalizar) {
            Recebivel rec{origem(g.tipo), g.codigo,  descreveOrigem(g.tipo), descricaoGuia(g.tipo, data, nomeMedico),
                          data,           recebido, QVariant()};
            // With no denial the note stays null and gravaRecebivel does not write the column.
            if (glosa > 0)
                rec.observacao = observacaoGlosa(glosa);
            gravaRecebivel(m_conn, m_cliId, rec);
        } else {
            apagaRecebivel(m_conn, m_cliId, origem(g.tipo), g.codigo);
        }

        // Runs after the update, so it counts the guide's new mark. The comparison gives 1 or 0
        // and SUM skips NULL: marks 'F', 'F' and NULL give a count of 3 and a sum of 2. COALESCE
        // covers a lot where all marks are NULL.
        QSqlQuery c =
            doLote(SqlComando::seleciona(m_conn, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Con_FatFinaliz = "
                                                                "'F'), 0) FROM ")
                                                     + e.tabela + QStringLiteral(" WHERE ") + ondeLote(e)),
                   m_cliId, g.lote)
                .abre();
        c.next();
        // The arguments are in the opposite order to the columns: finalised guides first, then all
        // guides.
        r.estadoLote = estadoLote(c.value(1).toInt(), c.value(0).toInt());
        gravaEstadoLote(m_conn, m_cliId, g.lote, r.estadoLote);
        tx.commit();
        r.feito = true;
        return r;
    });
}

// --- lots ------------------------------------------------------------------------------------------

RecebimentoAntigoGravacao::Resultado RecebimentoAntigoGravacao::marcaLote(TipoLote tipo, qint64 lotCod)
{
    const EspecieLote el = especieLote(tipo);
    const Especie e = especie(el.guia);
    return acaoDeLote(m_conn, m_cliId, tipo, lotCod, [&](Resultado &r, const LoteLido &lote, TransactionGuard &tx) {
        if (lote.estado == QLatin1String("F")) {
            r.recusa = kMsgLoteFinalizado;
            return;
        }
        // The guides are locked as they are read, so none can be finalised on its own between this
        // check and the update.
        QSqlQuery gs = doLote(SqlComando::seleciona(m_conn, QStringLiteral("SELECT COALESCE(Con_FatFinaliz, '') FROM ")
                                                                + e.tabela + QStringLiteral(" WHERE ") + ondeLote(e)
                                                                + QStringLiteral(" FOR UPDATE")),
                              m_cliId, lotCod)
                           .abre();
        while (gs.next()) {
            // One finalised guide stops the whole lot: it already has its own receivable, and the
            // lot's sum would count its amount a second time.
            if (gs.value(0).toString() == QLatin1String("F")) {
                r.recusa = kMsgGuiasFinalizadasMarcar;
                return;
            }
        }
        SqlComando u = SqlComando::altera(m_conn, e.tabela);
        u.expressao(QStringLiteral("Rec_ValorFinal"), el.recebido);
        // guia_honorario guides are left out of this column; reabreLote clears it under the same
        // condition.
        if (el.guia != TipoGuia::Honorario)
            u.expressao(QStringLiteral("Con_TotalGeral_Recebido"), el.recebido);
        // Origin 'L' is what makes gravaLinha and salvaGuia refuse these guides until the lot is
        // reopened.
        u.valor(QStringLiteral("Con_FatFinaliz"), QStringLiteral("F"))
            .valor(QStringLiteral("Con_FinalizOrigem"), QStringLiteral("L"))
            .onde(ondeLote(e));
        doLote(u, m_cliId, lotCod).executa();
        // Fills the received value of one line table. The text passed in must name the lines L and
        // the guides G, as both the calculation and the condition use these aliases.
        const auto linhas = [&](const QString &tabelasEJuncao, const QString &coluna) {
            doLote(SqlComando::comando(m_conn, QStringLiteral("UPDATE ") + tabelasEJuncao
                                                   + QStringLiteral(" SET L.Rec_ValorFinal = ")
                                                   + kLinhaRecebida.arg(coluna) + QStringLiteral(" WHERE ")
                                                   + ondeLote(e, QStringLiteral("G."))),
                   m_cliId, lotCod)
                .executa();
        };
        // Consulta lots fall through both branches: for them only the guide itself carries a
        // received value.
        if (tipo == TipoLote::SADT) {
            linhas(QStringLiteral("vestrel35_clientes.consulta_procedimentos L JOIN vestrel35_clientes.consulta G "
                                  "ON G.Con_Codigo = L.Con_Codigo"),
                   QStringLiteral("Pro_ValorTotal"));
            linhas(QStringLiteral("vestrel35_clientes.consulta_outrasdespesas L JOIN vestrel35_clientes.consulta G "
                                  "ON G.Con_Codigo = L.Con_Codigo AND G.Cli_ID = L.Cli_ID"),
                   QStringLiteral("Out_valorTotal"));
        } else if (tipo == TipoLote::Honorario) {
            linhas(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos L JOIN "
                                  "vestrel35_clientes.guia_honorario G ON G.Hon_Codigo = L.Hon_Codigo"),
                   QStringLiteral("Pro_ValorTotal"));
        }
        gravaEstadoLote(m_conn, m_cliId, lotCod, QStringLiteral("F"));
        // Read after the update, so it adds up the values just stored: guides of 70.00 and 50.00
        // give 120.00, passed on as 12000 cents. COALESCE turns the sum of a lot without guides
        // into 0.
        const QVariant soma =
            doLote(SqlComando::seleciona(m_conn, QStringLiteral("SELECT COALESCE(SUM(Rec_ValorFinal), 0) FROM ")
                                                     + e.tabela + QStringLiteral(" WHERE ") + ondeLote(e)),
                   m_cliId, lotCod)
                .primeiroValor();
        // kOrigemLote keeps the lot's receivable apart from that of a guide whose code happens to
        // be the same number. The lot's own date serves as the document date.
        gravaRecebivel(m_conn, m_cliId,
                       {kOrigemLote, lotCod, kDescreveLote, descricaoLote(lotCod, lote.data), lote.data, centavos(soma),
                        QString(QLatin1String(""))});
        tx.commit();
        r.feito = true;
        r.estadoLote = QStringLiteral("F");
    });
}

// Takes back marcaLote: clears received values and marks, empties the lot's state and deletes its
// receivable. All refusals are decided before the first write.
RecebimentoAntigoGravacao::Resultado RecebimentoAntigoGravacao::reabreLote(TipoLote tipo, qint64 lotCod)
{
    const EspecieLote el = especieLote(tipo);
    const Especie e = especie(el.guia);
    // The two guide tables spell this column differently.
    const QString repasseGuia =
        el.guia == TipoGuia::Honorario ? QStringLiteral("Con_Repasse") : QStringLiteral("Con_repasse");
    return acaoDeLote(m_conn, m_cliId, tipo, lotCod, [&](Resultado &r, const LoteLido &lote, TransactionGuard &tx) {
        // One pass over the locked guides gathers both facts, and a single matching guide is
        // enough to set either of them.
        bool individual = false, repassada = false;
        QSqlQuery gs =
            doLote(SqlComando::seleciona(m_conn, QStringLiteral("SELECT COALESCE(Con_FinalizOrigem, ''), COALESCE(")
                                                     + repasseGuia + QStringLiteral(", '') FROM ") + e.tabela
                                                     + QStringLiteral(" WHERE ") + ondeLote(e)
                                                     + QStringLiteral(" FOR UPDATE")),
                   m_cliId, lotCod)
                .abre();
        while (gs.next()) {
            individual = individual || gs.value(0).toString() == QLatin1String("I");
            repassada = repassada || gs.value(1).toString() == QLatin1String("S");
        }
        // Tested before the lot's state, so a lot with guides finalised one by one gets this
        // message even when the lot itself is not 'F'.
        if (individual) {
            r.recusa = kMsgGuiasFinalizadasReabrir;
            return;
        }
        if (lote.estado != QLatin1String("F")) {
            r.recusa = kMsgLoteAberto;
            return;
        }
        // A Consulta lot has no lines that could be kept, so an amount already passed on blocks
        // the reopening. The other kinds go on and spare the lines concerned.
        if (tipo == TipoLote::Consulta && repassada) {
            r.recusa = kMsgRepasseConsultas;
            return;
        }
        SqlComando u = SqlComando::altera(m_conn, e.tabela);
        // Rec_ValorGlosa is not cleared, so the denials outlast the reopening: a guide of 100.00
        // with a denial of 30.00 comes to 70.00 again when the lot is next marked.
        u.valor(QStringLiteral("Rec_ValorFinal"), QVariant())
            .valor(QStringLiteral("Con_FatFinaliz"), QVariant())
            .valor(QStringLiteral("Con_FinalizOrigem"), QVariant());
        if (el.guia != TipoGuia::Honorario)
            u.valor(QStringLiteral("Con_TotalGeral_Recebido"), QVariant());
        u.onde(ondeLote(e));
        doLote(u, m_cliId, lotCod).executa();
        // condicao is appended to the WHERE clause as it is, so it must be empty or start with "
        // AND".
        const auto limpa = [&](const QString &tabelasEJuncao, const QString &condicao) {
            doLote(SqlComando::comando(m_conn, QStringLiteral("UPDATE ") + tabelasEJuncao
                                                   + QStringLiteral(" SET L.Rec_ValorFinal = NULL WHERE ")
                                                   + ondeLote(e, QStringLiteral("G.")) + condicao),
                   m_cliId, lotCod)
                .executa();
        };
        // A line is cleared only when neither its guide nor the line itself is marked as passed
        // on; a NULL mark counts as not passed on. %1 takes the line's column, whose spelling
        // differs between the two procedure tables.
        const QString semRepasse = QStringLiteral(" AND COALESCE(G.") + repasseGuia
                                   + QStringLiteral(", '') <> 'S' AND COALESCE(L.%1, 'N') = 'N'");
        if (tipo == TipoLote::SADT) {
            limpa(QStringLiteral("vestrel35_clientes.consulta_procedimentos L JOIN vestrel35_clientes.consulta G "
                                 "ON G.Con_Codigo = L.Con_Codigo"),
                  semRepasse.arg(QStringLiteral("Con_repasse")));
            // Expenses are cleared without a condition, even those of a guide marked 'S'.
            limpa(QStringLiteral("vestrel35_clientes.consulta_outrasdespesas L JOIN vestrel35_clientes.consulta G "
                                 "ON G.Con_Codigo = L.Con_Codigo AND G.Cli_ID = L.Cli_ID"),
                  QString());
            // Tells the caller that a guide of the lot carried 'S', so its procedure lines kept
            // their received value.
            r.linhasMantidas = repassada;
        } else if (tipo == TipoLote::Honorario) {
            limpa(QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos L JOIN "
                                 "vestrel35_clientes.guia_honorario G ON G.Hon_Codigo = L.Hon_Codigo"),
                  semRepasse.arg(QStringLiteral("Con_Repasse")));
            r.linhasMantidas = repassada;
        }
        // The state goes back to NULL and the receivable goes with it in the same transaction, so
        // the cash flow does not count a lot that is open again.
        gravaEstadoLote(m_conn, m_cliId, lotCod, QVariant());
        apagaRecebivel(m_conn, m_cliId, kOrigemLote, lotCod);
        tx.commit();
        r.feito = true;
        r.estadoLote.clear();
    });
}

// --- the lot screen's lists -------------------------------------------------------------------------

QList<QVariantMap> RecebimentoAntigoGravacao::operadoras() const
{
    // Only operators with status 'A' are offered.
    QSqlQuery q = SqlComando::seleciona(m_conn, QStringLiteral("SELECT Op_ID, Op_Fantasia FROM "
                                                               "vestrel35_clientes.cad_operadoras WHERE Cli_ID = :cli "
                                                               "AND Op_Status = 'A' ORDER BY Op_Fantasia"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .abre();
    return linhasDe(q);
}

QList<QVariantMap> RecebimentoAntigoGravacao::lotes(qint64 opId, TipoLote tipo, const QString &estado) const
{
    QSqlQuery q = SqlComando::seleciona(m_conn, kSqlLotes)
                      .param(QStringLiteral("pCliID"), m_cliId)
                      .param(QStringLiteral("pOpID"), opId)
                      .param(QStringLiteral("pTipo"), letraLote(tipo))
                      .param(QStringLiteral("pEstado"), estado)
                      .abre();
    return linhasDe(q);
}

QList<QVariantMap> RecebimentoAntigoGravacao::guiasDoLote(TipoLote tipo, qint64 lotCod) const
{
    // SADT and Consulta guides live in the same table, so one statement serves both. The
    // placeholders are spelled pCLIID and pIDLote here, unlike in the statements of this class,
    // and must match the text in LotesAntigosSql.
    QSqlQuery q = SqlComando::seleciona(m_conn, tipo == TipoLote::Honorario ? LotesAntigosSql::kDoLoteHonorario
                                                                             : LotesAntigosSql::kDoLoteConsulta)
                      .param(QStringLiteral("pCLIID"), m_cliId)
                      .param(QStringLiteral("pIDLote"), lotCod)
                      .abre();
    return linhasDe(q);
}

QVariantMap RecebimentoAntigoGravacao::somaLote(TipoLote tipo, qint64 lotCod) const
{
    QSqlQuery q = SqlComando::seleciona(m_conn, tipo == TipoLote::Honorario ? kSqlSomaHonorario : kSqlSomaConsulta)
                      .param(QStringLiteral("pCliID"), m_cliId)
                      .param(QStringLiteral("pLote"), lotCod)
                      .abre();
    const QList<QVariantMap> r = linhasDe(q);
    // A sum without GROUP BY returns one row even for a lot without guides, with NULL in its
    // columns. value(0) would give an empty map if there were no row, where an index would be out
    // of range.
    return r.value(0);
}
