/*
 * Opens the lists a lot screen shows and carries out its four changes: a new lot, guides put in,
 * guides taken out, and a lot replaced by one with a new number. The reads fill a Dataset with a
 * fixed statement and its parameters, bound to the clinic given at construction. The changes to an
 * existing lot share one path inside a transaction: lock the lot row, judge its state, deal with
 * its guide rows, write the log lines, commit. Keep that order, because the lot's lock is what
 * makes two desks working on one lot take turns. A refusal by a business rule comes back as text
 * in the result, while a write that misses its rows throws EDatabaseError before the commit.
 */
#include "LoteEdicao.h"

#include "AppError.h"
#include "ChangeLog.h"
#include "Clock.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "GuiaDominios.h"
#include "LoteRegras.h"
#include "LoteVinculo.h"
#include "ServerErrors.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "TransactionGuard.h"

#include <QDateTime>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <limits>
#include <optional>
#include <utility>

namespace {

// These two names feed the write statements. The condition in inclui also spells
// guia_tuss_novopadrao inside its subquery, so a change to the guide table's name has to reach
// that text too.
const QString kLotes = QStringLiteral("vestrel35_guias.lotenovopadrao");
const QString kGuias = QStringLiteral("vestrel35_guias.guia_tuss_novopadrao");

// The guide columns both grids show after the appointment's.
const QString kColunasGuia = QStringLiteral(
    "G.GuID, G.GuData, G.GuRegOrigem, G.GuRegTipo, G.GuTipoGuia, G.GuiStatus, G.GuiFaturada, G.GuValida, "
    "G.VrTotalGerarl, G.CodigoLote, G.NumGuiaPrestador");

// A guide that is free for a lot (G: the guide row): released, in no lot, not charged to a
// cooperative, of the lot's operator and guide kind. Shared by the free list and by the statement
// that puts a guide in, so what is offered is what the statement accepts.
const QString kGuiaLivre =
    QStringLiteral("G.Cli_ID = :pCliID AND G.GuiStatus = 'A' AND G.GuValida = 'F' AND G.CodigoLote IS NULL "
                   "AND COALESCE(G.GuTipoCobranca, '') <> 'O' AND G.OpNumero = :pOpNumero "
                   "AND G.GuTipoGuia = :pGuTipoGuia");
// Its appointment (C), for a guide made from one: done, not a return visit, an accepted origin kind.
const QString kConsultaLivre =
    QStringLiteral("C.Cli_ID = :pCliID AND C.Con_Status = 'R' AND COALESCE(C.Con_Tipo, '') <> 'R' "
                   "AND G.GuRegTipo IN (:pGuRegTipo1, :pGuRegTipo2)");

// Each half takes its own first rows in the list's order, so the server reads an operator's free
// guides by the index in date order and stops, instead of sorting all of them.
const QString kSqlLivres =
    QStringLiteral("(SELECT C.Con_Codigo, C.Con_Data, M.Med_Nome, C.Con_Hora, P.Pac_Nome, O.Op_Fantasia, C.Con_Status, ")
    + kColunasGuia
    + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                     "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem "
                     "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
                     "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                     "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID WHERE ")
    + kGuiaLivre + QStringLiteral(" AND G.GuRegOrigem <> -1 AND ") + kConsultaLivre
    + QStringLiteral(" ORDER BY C.Con_Data, C.Con_Hora, G.GuID LIMIT :pLimite)"
                     " UNION ALL (SELECT -1, G.DataAtendimento, M.Med_Nome, '', P.Pac_Nome, O.Op_Fantasia, '', ")
    + kColunasGuia
    + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                     "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.OpNumero "
                     "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.PacCodigo "
                     "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = G.Med_ID WHERE ")
    + kGuiaLivre
    + QStringLiteral(" AND G.GuRegOrigem = -1 ORDER BY G.DataAtendimento, G.GuID LIMIT :pLimite)"
                     " ORDER BY Con_Data, Con_Hora, GuID LIMIT :pLimite");

// The lot's guides: from the guide, so a guide whose appointment or patient is gone still shows.
const QString kSqlGuiasDoLote =
    QStringLiteral("SELECT G.GuRegOrigem AS Con_Codigo, C.Con_Data, M.Med_Nome, C.Con_Hora, "
                   "COALESCE(P.Pac_Nome, G.NomePaciente) AS Pac_Nome, O.Op_Fantasia, C.Con_Status, ")
    + kColunasGuia
    + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                     "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem AND C.Cli_ID = G.Cli_ID "
                     "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
                     "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                     "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID "
                     "WHERE G.CodigoLote = :pCodigoLote AND G.Cli_ID = :pCliID AND G.GuRegOrigem <> -1 "
                     "UNION ALL SELECT -1, G.DataAtendimento, M.Med_Nome, '', COALESCE(P.Pac_Nome, G.NomePaciente), "
                     "O.Op_Fantasia, '', ")
    + kColunasGuia
    + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                     "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = G.OpNumero "
                     "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.PacCodigo "
                     "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = G.Med_ID "
                     "WHERE G.CodigoLote = :pCodigoLote AND G.Cli_ID = :pCliID AND G.GuRegOrigem = -1 "
                     "ORDER BY Con_Data, Con_Hora, GuID LIMIT :pLimite");

// One row for an existing lot, even an empty one, thanks to the left joins. COUNT takes the joined
// column and not the rows: a lot without guides has one joined row whose CodigoLote is null, which
// counts as 0, where COUNT(*) would say 1.
const QString kSqlDetalhes =
    QStringLiteral("SELECT L.IdLote, C.Op_Fantasia, COUNT(G.CodigoLote) AS Total_Guias, ")
    + SqlDinheiro::aoCentavo(QStringLiteral("SUM(G.VrTotalGerarl)"))
    + QStringLiteral(
        " AS Valor_Total "
        "FROM vestrel35_guias.lotenovopadrao L "
        "LEFT JOIN vestrel35_clientes.cad_operadoras C ON L.OpCodigo = C.Op_ID AND C.Cli_ID = L.Cli_ID "
        "LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G ON L.IdLote = G.CodigoLote AND G.Cli_ID = L.Cli_ID "
        "WHERE L.IdLote = :pIdLote AND L.Cli_ID = :pCliID GROUP BY L.IdLote, C.Op_Fantasia");

// Reads the whole row, the log text included. Another clinic's lot number gives no row.
const QString kSqlLote =
    QStringLiteral("SELECT * FROM vestrel35_guias.lotenovopadrao WHERE IdLote = :pIdLote AND Cli_ID = :pCliID");

// The operator's version, delivery and access data for one clinic. Its key parameter is called
// pCvnCodigo, though it is compared with Op_ID, and abreConvenio binds it under that name.
const QString kSqlConvenio = QStringLiteral(
    "SELECT Op_ID, Op_Fantasia, Op_versaoTiss, Op_DiasRecebimento, Op_DescreveEntrega, Con_SiteFaturamento, "
    "Op_EmailFaturamento, Con_Usuario, Con_Senha, Con_SiteAtendimento, Con_UsuarioAtendimento, Con_SenhaAtendimento, "
    "Op_CodOP, Op_CNPJ, Op_RegANS, Op_Zip FROM vestrel35_clientes.cad_operadoras "
    "WHERE Op_ID = :pCvnCodigo AND Cli_ID = :pCliID");

// Cuts the fraction instead of leaving it to the server, which rounds when it stores into a
// DATETIME without fraction: 14:05:09.870 becomes 14:05:09 here, where the server would store
// 14:05:10. Each change takes this value once and uses it for all its log lines.
QDateTime agora()
{
    QDateTime t = Clock::now();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second())); // DATETIME keeps seconds
    return t;
}

// The lot row, locked until the transaction ends; none when the clinic has no such lot. With it
// either its log, or the count of its guides (for putting guides in, whose lines go on top of a
// log never read). The count is a plain read made after the row is locked, the transaction's
// first: every desk that puts guides into a lot holds its row first, so it sees every guide
// committed into the lot.
struct LoteTravado
{
    // The member order matters: travaLote fills the struct by position, and situacao and tipoLote
    // are both strings, so swapping them would still compile.
    QString situacao, tipoLote, log;
    qint64 opId = 0;
    int versao = 0;
    // Filled only when the lot is locked with ComLote::Contagem, as log is filled only with
    // ComLote::Log. The one not asked for keeps its default, so reading it would show an empty
    // history or a lot with 0 guides.
    int guias = 0;
};

// Says which extra value travaLote reads along with the lock. The history can be long, and a
// caller that only adds lines on top of it has no need to fetch it.
enum class ComLote { Log, Contagem };

// Has to run inside an open transaction, since the row lock of FOR UPDATE lasts until that
// transaction ends. The callers decide on the returned state and then write, and the lock keeps
// that state true in between.
std::optional<LoteTravado> travaLote(DbConnection &conn, qint64 cliId, qint64 idLote, ComLote com = ComLote::Log)
{
    // Both variants supply exactly one column, the fifth, so the value is read at index 4 below
    // whichever was asked for.
    const QString extra = com == ComLote::Log
                              ? QStringLiteral("LotLog")
                              : QStringLiteral("(SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao G "
                                               "WHERE G.Cli_ID = L.Cli_ID AND G.CodigoLote = L.IdLote)");
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT LoteSituacao, TipoGuia, OpCodigo, VersaoTISS, ") + extra
                                        + QStringLiteral(" FROM vestrel35_guias.lotenovopadrao L "
                                                         "WHERE L.IdLote = :lote AND L.Cli_ID = :cli FOR UPDATE"))
            .param(QStringLiteral("lote"), idLote)
            .param(QStringLiteral("cli"), cliId)
            .abre();
    // No row means that the number does not exist or belongs to another clinic. The callers answer
    // both cases with the same text.
    if (!q.next())
        return std::nullopt;
    // The empty QString() holds the place of log, which comes before opId in the struct but is not
    // among the first four columns. guias is left out and stays 0.
    LoteTravado l{q.value(0).toString(), q.value(1).toString(), QString(), q.value(2).toLongLong(), q.value(3).toInt()};
    if (com == ComLote::Log)
        l.log = q.value(4).toString();
    else
        l.guias = q.value(4).toInt();
    return l;
}

// The lot's log lines of a series, put on top of the stored log in one statement.
void gravaLogLote(DbConnection &conn, qint64 cliId, qint64 idLote, const QString &linhas)
{
    // A run that moved no guide has nothing to tell, so the lot row is not written at all.
    if (linhas.isEmpty())
        return;
    // The join happens on the server, so the old history need not be read first. CONCAT gives NULL
    // when one of its arguments is NULL, so this relies on LotLog having a text, which criaLote
    // and renumera store from the insert on.
    const int n = SqlComando::altera(conn, kLotes)
                      .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:linhas, LotLog)"))
                      .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli"))
                      .param(QStringLiteral("linhas"), linhas)
                      .param(QStringLiteral("lote"), idLote)
                      .param(QStringLiteral("cli"), cliId)
                      .executa();
    // The lines are not empty here, so a row that was found has also changed, and any count but 1
    // means the lot was not reached. The exception leaves the caller before its commit, so guides
    // are not moved without their trace in the lot.
    if (n != 1)
        throw EDatabaseError(QStringLiteral("O histórico do lote não foi gravado."));
}

// The appointment number (-1 without one) and patient name a lot line names for each guide.
QHash<qint64, std::pair<qint64, QString>> consultasEPacientes(DbConnection &conn, qint64 cliId, const QVariantList &guias)
{
    // The patient is looked for in three steps: the appointment's, then the one on the guide, then
    // the name typed on the guide. The search goes by guide key and not by lot, so remove can call
    // this after it has emptied CodigoLote.
    QSqlQuery q = SqlComando::seleciona(
                      conn, QStringLiteral("SELECT G.GuID, G.GuRegOrigem, COALESCE(P.Pac_Nome, G.NomePaciente) "
                                           "FROM vestrel35_guias.guia_tuss_novopadrao G "
                                           "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.GuRegOrigem "
                                           "AND C.Cli_ID = G.Cli_ID LEFT JOIN vestrel35_clientes.cad_paciente P "
                                           "ON P.Pac_Codigo = COALESCE(C.Pac_Codigo, G.PacCodigo) "
                                           "WHERE G.GuID IN (:guias) AND G.Cli_ID = :cli"))
                      .param(QStringLiteral("guias"), guias)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    QHash<qint64, std::pair<qint64, QString>> r;
    // A guide without a row gets no entry in the map; remove supplies -1 and an empty name for it.
    while (q.next())
        r.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toString()});
    return r;
}

} // namespace

// Keeps a reference to the connection, not a copy, so the connection must outlive this object. The
// clinic is fixed here and goes into each statement below, which is why no method takes it as an
// argument.
LoteEdicao::LoteEdicao(DbConnection &conn, qint64 cliId, QString usuario)
    : m_conn(conn), m_cliId(cliId), m_usuario(std::move(usuario))
{}

void LoteEdicao::abreLivres(Dataset &ds, qint64 opId, const QString &tipoLote) const
{
    // Closing comes before the check of the kind, so an unknown kind leaves the dataset closed
    // instead of showing the rows of the operator chosen before.
    ds.close();
    const std::optional<LoteRegras::TipoLote> t = LoteRegras::tipoLote(tipoLote);
    if (!t)
        return;
    DatasetSql::setSql(ds, kSqlLivres);
    ds.setParam(QStringLiteral("pCliID"), m_cliId);
    ds.setParam(QStringLiteral("pOpNumero"), opId);
    // One lot kind becomes three filters: the kind of guide, and the two origin kinds accepted for
    // a guide made from an appointment. A guide without an appointment is not tested against the
    // origin kinds.
    ds.setParam(QStringLiteral("pGuTipoGuia"), t->tipoGuia);
    ds.setParam(QStringLiteral("pGuRegTipo1"), t->regTipo1);
    ds.setParam(QStringLiteral("pGuRegTipo2"), t->regTipo2);
    // The list stops at the number of guides a lot can hold. The limit acts three times, in each
    // half and on the union: with a limit of 3 the halves give at most 3 rows each, and the final
    // sort keeps the first 3 of those 6.
    ds.setParam(QStringLiteral("pLimite"), LoteVinculo::kMaximoGuiasLote);
    ds.open();
}

// Opens the guides of a lot in the order of date, time and key, whatever the lot's state.
void LoteEdicao::abreGuiasDoLote(Dataset &ds, qint64 idLote, bool todas) const
{
    ds.close();
    DatasetSql::setSql(ds, kSqlGuiasDoLote);
    ds.setParam(QStringLiteral("pCliID"), m_cliId);
    ds.setParam(QStringLiteral("pCodigoLote"), idLote);
    // The statement always has a LIMIT, so asking for all rows is done with the largest int.
    // Without todas, a lot that holds more than the limit shows its first guides in date order.
    ds.setParam(QStringLiteral("pLimite"), todas ? std::numeric_limits<int>::max() : LoteVinculo::kMaximoGuiasLote);
    ds.open();
}

// Leaves the dataset open with at most one row, because the statement groups by the lot and names
// a single one. No row means the clinic has no such lot.
void LoteEdicao::abreDetalhes(Dataset &ds, qint64 idLote) const
{
    ds.close();
    DatasetSql::setSql(ds, kSqlDetalhes);
    ds.setParam(QStringLiteral("pCliID"), m_cliId);
    ds.setParam(QStringLiteral("pIdLote"), idLote);
    ds.open();
}

void LoteEdicao::abreLote(Dataset &ds, qint64 idLote) const
{
    ds.close();
    DatasetSql::setSql(ds, kSqlLote);
    ds.setParam(QStringLiteral("pCliID"), m_cliId);
    ds.setParam(QStringLiteral("pIdLote"), idLote);
    ds.open();
}

// An operator of another clinic opens an empty dataset and raises no error, so the caller has to
// look for a row.
void LoteEdicao::abreConvenio(Dataset &ds, qint64 opId) const
{
    ds.close();
    DatasetSql::setSql(ds, kSqlConvenio);
    ds.setParam(QStringLiteral("pCliID"), m_cliId);
    ds.setParam(QStringLiteral("pCvnCodigo"), opId);
    ds.open();
}

// Needs no transaction of its own, because the lot and its first log line go in by one insert. The
// kind, the operator and its version are checked before that, so a refusal writes nothing and
// leaves idLote without a new number.
LoteEdicao::Criacao LoteEdicao::criaLote(qint64 opId, const QString &tipoLote)
{
    DbConnection::Lease lease(m_conn);
    Criacao c;
    if (!LoteRegras::tipoLote(tipoLote)) {
        c.recusa = LoteRegras::kLoteNaoEncontrado;
        return c;
    }
    QSqlQuery op = SqlComando::seleciona(m_conn, QStringLiteral("SELECT Op_Fantasia, Op_versaoTiss FROM "
                                                                "vestrel35_clientes.cad_operadoras "
                                                                "WHERE Op_ID = :op AND Cli_ID = :cli"))
                       .param(QStringLiteral("op"), opId)
                       .param(QStringLiteral("cli"), m_cliId)
                       .abre();
    if (!op.next()) {
        c.recusa = LoteVinculo::kOperadoraNaoEncontrada;
        return c;
    }
    // The name and the version are copied out before finish(), since the query gives no values
    // once it has been finished.
    const QString fantasia = op.value(0).toString();
    const std::optional<int> versao = LoteRegras::versaoDaOperadora(op.value(1).toString());
    op.finish();
    // The version is stored in the lot, and inclui later checks the codes of the guides against
    // it. An operator whose version gives no number therefore cannot have a lot.
    if (!versao) {
        c.recusa = LoteRegras::kVersaoNaoInformada;
        return c;
    }
    const QDateTime quando = agora();
    // Situation "A" is the one inclui asks for, so the new lot takes guides at once. DataGerado
    // and the log line share one instant, so the row and its history agree.
    c.idLote = SqlComando::insere(m_conn, kLotes)
                   .valor(QStringLiteral("Cli_ID"), m_cliId)
                   .valor(QStringLiteral("OpCodigo"), opId)
                   .valor(QStringLiteral("TipoGuia"), tipoLote)
                   .valor(QStringLiteral("DataGerado"), quando)
                   .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                   .valor(QStringLiteral("VersaoTISS"), *versao)
                   .valor(QStringLiteral("LotLog"),
                          ChangeLog::line(quando, m_usuario, LoteRegras::textoNovoLote(fantasia, tipoLote)))
                   .executaNovaChave();
    // The caller goes on to use this number to open the lot and put guides in, so a missing key is
    // raised as an error and not handed back as lot 0.
    if (c.idLote <= 0)
        throw EDatabaseError(QStringLiteral("O servidor não informou o número do lote gravado."));
    return c;
}

// Puts in as many of the listed guides as the rules allow and counts the rest by reason; one guide
// left out does not stop the others. With todas only the wording about unavailable guides changes,
// not the choice.
LoteEdicao::Inclusao LoteEdicao::inclui(qint64 idLote, const QList<qint64> &guias, bool todas)
{
    DbConnection::Lease lease(m_conn);
    return TransactionGuard::retrying(m_conn, [&] {
        // The result and the lists are declared inside the callable, so when it is run again the
        // counts start from zero and are not added to those of a failed attempt.
        Inclusao r;
        TransactionGuard tx(m_conn);
        const std::optional<LoteTravado> lote = travaLote(m_conn, m_cliId, idLote, ComLote::Contagem);
        // The early returns leave without a commit. Nothing has been written up to there, so only
        // the locks are given up.
        if (!lote) {
            r.mensagem = LoteRegras::kLoteNaoEncontrado;
            return r;
        }
        const std::optional<LoteRegras::TipoLote> tipo = LoteRegras::tipoLote(lote->tipoLote);
        // Guides go in only while the situation is "A". The kind must also be known, because the
        // conditions for a free guide take their values from it.
        if (lote->situacao != QLatin1String("A") || !tipo) {
            r.mensagem = LoteRegras::kNaoPermiteIncluir;
            return r;
        }
        // Starts at what the lot already holds, so the limit covers old and new guides together.
        // With room for two and five free guides listed, two go in and the third sets cheio.
        int noLote = lote->guias;
        QVariantList lista;
        for (const qint64 guId : guias)
            lista << guId;
        // Binds the values that kGuiaLivre and kConsultaLivre need. The locked read and the update
        // both pass through here, so the two judge a guide by the same values.
        const auto comCondicoes = [&](SqlComando c) {
            c.param(QStringLiteral("pCliID"), m_cliId)
                .param(QStringLiteral("pOpNumero"), lote->opId)
                .param(QStringLiteral("pGuTipoGuia"), tipo->tipoGuia)
                .param(QStringLiteral("pGuRegTipo1"), tipo->regTipo1)
                .param(QStringLiteral("pGuRegTipo2"), tipo->regTipo2);
            return c;
        };
        // Every listed guide of the clinic, read locked, and whether it is still free for this
        // lot: a desk reading after another put one of them in waits for it and then finds it
        // taken. With each free one come the appointment number and the patient's name the
        // lot's log names it by (plain reads of the appointment and the patient, which stay
        // unlocked); with every one, the columns the check of its codes reads.
        QHash<qint64, std::pair<qint64, QString>> livres;
        // Holds every guide that was read, free or not, while livres holds the free ones only. A
        // guide of another clinic is in neither, so it ends up counted as unavailable.
        QHash<qint64, QVariantMap> lidas;
        if (!lista.isEmpty()) {
            // The whole condition is selected as a value and not used as a filter, so guides that
            // are not free are read and locked too. The columns go by position: 0 the key, 1 the
            // condition, 2 the appointment, 3 the patient, and from 4 on those of the code check.
            // A new column has to respect this.
            QSqlQuery q =
                comCondicoes(
                    SqlComando::seleciona(
                        m_conn,
                        QStringLiteral("SELECT G.GuID, ") + kGuiaLivre
                            + QStringLiteral(" AND (G.GuRegOrigem = -1 OR EXISTS (SELECT 1 FROM "
                                             "vestrel35_clientes.consulta C WHERE C.Con_Codigo = G.GuRegOrigem AND ")
                            + kConsultaLivre
                            + QStringLiteral(
                                ")), G.GuRegOrigem, COALESCE((SELECT P.Pac_Nome FROM vestrel35_clientes.cad_paciente P "
                                "WHERE P.Pac_Codigo = COALESCE((SELECT C.Pac_Codigo FROM vestrel35_clientes.consulta C "
                                "WHERE C.Con_Codigo = G.GuRegOrigem AND C.Cli_ID = G.Cli_ID), G.PacCodigo)), "
                                "G.NomePaciente), ")
                            + GuiaDominios::colunasDaConferencia()
                            + QStringLiteral(" FROM vestrel35_guias.guia_tuss_novopadrao G "
                                             "WHERE G.GuID IN (:guias) AND G.Cli_ID = :pCliID FOR UPDATE"))
                        .param(QStringLiteral("guias"), lista))
                    .abre();
            QStringList colunas;
            while (q.next()) {
                // The column names are the same for every row, so they are taken from the first
                // one only.
                if (colunas.isEmpty()) {
                    const QSqlRecord registro = q.record();
                    for (int i = 0; i < registro.count(); ++i)
                        colunas << registro.fieldName(i);
                }
                const qint64 guId = q.value(0).toLongLong();
                // A condition that comes out NULL, for instance with no operator on the guide,
                // converts to 0 and counts as not free.
                if (q.value(1).toInt() == 1)
                    livres.insert(guId, {q.value(2).toLongLong(), q.value(3).toString()});
                QVariantMap &guia = lidas[guId];
                // Starts at 4 to skip the four columns read above, which the code check did not
                // ask for.
                for (int i = 4; i < colunas.size(); ++i)
                    guia.insert(colunas.at(i), q.value(i));
            }
        }
        // The codes each listed guide holds that the lot's version refuses, checked for all at once.
        const QHash<qint64, QString> codigosRecusados = GuiaDominios::recusasNoLote(m_conn, m_cliId, lidas, lote->versao);
        // The choice, in the list's order, up to the lot's limit; a guide no longer free (or
        // named again) is skipped and counted.
        QList<qint64> escolhidas;
        // Runs parallel to escolhidas and is filled in the same pass, so the log lines follow the
        // order of the choice.
        QList<std::pair<qint64, QString>> nomes; // of the chosen ones, in order
        QStringList recusas;
        for (const qint64 guId : guias) {
            // Comes before the other tests, so once the lot is full the remaining guides are not
            // examined and enter neither recusadas nor indisponiveis.
            if (noLote >= LoteVinculo::kMaximoGuiasLote) {
                r.cheio = true;
                break;
            }
            // a code the lot's version refuses would make the whole lot's file invalid
            const QString codigos = codigosRecusados.value(guId);
            // Comes before the test for being free, so a guide that is both taken and refused for
            // its codes is reported with the codes, which tell the user more.
            if (!codigos.isEmpty()) {
                ++r.recusadas;
                recusas << codigos;
                continue;
            }
            const auto nome = livres.constFind(guId);
            if (nome == livres.cend()) {
                ++r.indisponiveis;
                continue;
            }
            escolhidas << guId;
            // The name is copied before the erase on the next line, which makes the iterator
            // invalid.
            nomes << *nome;
            // Taking the guide out of livres is what handles repeats: for the list 7, 7 the first
            // is chosen, and the second is not found and counts as unavailable.
            livres.erase(nome);
            ++noLote;
        }
        const QDateTime quando = agora();
        QString linhasLote;
        // With no guide chosen the update is skipped, which also avoids an IN over an empty list.
        // The run still ends normally and tells why nothing went in.
        if (!escolhidas.isEmpty()) {
            QVariantList ids;
            for (const qint64 guId : escolhidas)
                ids << guId;
            // Every chosen guide goes in by one statement, its conditions checked again on the
            // rows it writes.
            SqlComando move = SqlComando::altera(m_conn, kGuias);
            // An update has no alias G, so the shared conditions are rewritten as text: "G." is
            // dropped for the guide's own columns, and inside the subquery it becomes the table's
            // name, to point at the outer row. A condition added to kGuiaLivre or kConsultaLivre
            // must write the guide's columns with "G." and contain those two characters nowhere
            // else.
            move.valor(QStringLiteral("CodigoLote"), idLote)
                .valor(QStringLiteral("GuiStatus"), QStringLiteral("F"))
                .valor(QStringLiteral("GuValida"), QStringLiteral("F"))
                .valor(QStringLiteral("GuiFaturada"), QStringLiteral("S"))
                .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:linha, GuiLog)"))
                .onde(QStringLiteral("GuID IN (:escolhidas) AND ")
                      + QString(kGuiaLivre).replace(QStringLiteral("G."), QString())
                      + QStringLiteral(" AND (GuRegOrigem = -1 OR EXISTS (SELECT 1 FROM vestrel35_clientes.consulta C "
                                       "WHERE C.Con_Codigo = guia_tuss_novopadrao.GuRegOrigem AND ")
                      + QString(kConsultaLivre).replace(QStringLiteral("G."), QStringLiteral("guia_tuss_novopadrao."))
                      + QStringLiteral("))"))
                .param(QStringLiteral("linha"),
                       ChangeLog::line(quando, m_usuario, LoteRegras::textoGuiaIncluida(idLote)))
                .param(QStringLiteral("escolhidas"), ids);
            // the read holds the chosen guides' locks: each one is still free
            if (comCondicoes(std::move(move)).executa() != escolhidas.size())
                throw EDatabaseError(QStringLiteral("A guia não foi incluída no lote."));
            r.incluidas = int(escolhidas.size());
            // the lot's log names each guide moved, the appointment and the patient, in order
            for (const auto &nome : std::as_const(nomes))
                linhasLote.prepend(ChangeLog::line(quando, m_usuario, LoteRegras::textoIncluiuGuia(nome.first, nome.second)));
        }
        // The lines were put in front of one another, so the newest is on top, as in the stored
        // log: for guides 5 and 8 the text reads 8, then 5, then the older history.
        gravaLogLote(m_conn, m_cliId, idLote, linhasLote);
        tx.commit();
        // The texts about codes come first, then at most one closing text; a full lot takes
        // precedence over unavailable guides. When everything went in, the list is empty and so is
        // the message.
        if (r.cheio)
            recusas << LoteVinculo::kLoteCheio;
        else if (r.indisponiveis > 0)
            recusas << (todas ? LoteRegras::kAlgumasIndisponiveis : LoteRegras::kGuiaIndisponivel);
        r.mensagem = recusas.join(QLatin1Char('\n'));
        return r;
    });
}

// Takes guides out of the lot. Without todas the first guide that must stay refuses the whole
// request, and as the update comes after the loop, those accepted before it stay in the lot too.
// With todas such a guide is counted in mantidas and the others leave.
LoteEdicao::Remocao LoteEdicao::remove(qint64 idLote, const QList<qint64> &guias, bool todas)
{
    DbConnection::Lease lease(m_conn);
    return TransactionGuard::retrying(m_conn, [&] {
        Remocao r;
        TransactionGuard tx(m_conn);
        const std::optional<LoteTravado> lote = travaLote(m_conn, m_cliId, idLote);
        if (!lote) {
            r.mensagem = LoteRegras::kLoteNaoEncontrado;
            r.recusada = true;
            return r;
        }
        const std::optional<LoteRegras::TipoLote> tipo = LoteRegras::tipoLote(lote->tipoLote);
        // Unlike inclui, which asks for "A", this refuses just "F" and "R", so a lot in another
        // situation can still lose guides. The kind is needed for the value of recurso bound in
        // the read below.
        if (lote->situacao == QLatin1String("F") || lote->situacao == QLatin1String("R") || !tipo) {
            r.mensagem = LoteRegras::kFinalizado;
            r.recusada = true;
            return r;
        }
        QVariantList lista;
        for (const qint64 guId : guias)
            lista << guId;
        // Every listed guide of the clinic, read locked: its lot, its receipt's state and whether
        // an appeal copy made of it, not cancelled, keeps it in its lot.
        struct Lida
        {
            // 0 stands for a guide in no lot. It cannot match a real lot, since criaLote and
            // renumera accept only keys above 0.
            qint64 lote = 0;
            QString recibo;
            bool recurso = false;
        };
        QHash<qint64, Lida> lidas;
        if (!lista.isEmpty()) {
            // The appeal copy is another row of the same table that points back through
            // GuIDRecursoOrigem. Another clinic's guide gives no row and is treated as one that is
            // not in this lot.
            QSqlQuery g = SqlComando::seleciona(
                              m_conn, QStringLiteral("SELECT CodigoLote, GuRecSitua, GuID, EXISTS (SELECT 1 FROM "
                                                     "vestrel35_guias.guia_tuss_novopadrao R WHERE R.Cli_ID = :cli AND "
                                                     "R.GuIDRecursoOrigem = G.GuID AND R.GuRegTipo = :recurso AND "
                                                     "R.GuiStatus <> 'E') FROM vestrel35_guias.guia_tuss_novopadrao G "
                                                     "WHERE G.GuID IN (:guias) AND G.Cli_ID = :cli FOR UPDATE"))
                              .param(QStringLiteral("guias"), lista)
                              .param(QStringLiteral("cli"), m_cliId)
                              .param(QStringLiteral("recurso"), tipo->recurso)
                              .abre();
            while (g.next())
                lidas.insert(g.value(2).toLongLong(), {g.value(0).isNull() ? 0 : g.value(0).toLongLong(),
                                                       g.value(1).toString().trimmed(), g.value(3).toInt() != 0});
        }
        QList<qint64> escolhidas;
        // Needed because lidas still shows the lot as it was read: for the list 7, 7 with todas,
        // the first leaves and the second counts in mantidas.
        QSet<qint64> vistas;
        bool encerradas = false;
        for (const qint64 guId : guias) {
            const auto it = lidas.constFind(guId);
            // a guide named again is out of the lot by then
            const bool nesteLote = it != lidas.cend() && it->lote == idLote && !vistas.contains(guId);
            const QString recibo = nesteLote ? it->recibo : QString();
            if (!nesteLote) {
                ++r.mantidas;
                encerradas = true;
                if (!todas) {
                    r.mensagem = LoteRegras::kGuiaIndisponivel;
                    r.recusada = true;
                    return r;
                }
                continue;
            }
            // A receipt in one of these three states keeps the guide in its lot. The column was
            // trimmed when read, so padding does not hide a match.
            if (recibo == QLatin1String("R") || recibo == QLatin1String("P") || recibo == QLatin1String("G")) {
                ++r.mantidas;
                encerradas = true;
                if (!todas) {
                    r.mensagem = LoteRegras::kGuiaEncerrada;
                    r.recusada = true;
                    return r;
                }
                continue;
            }
            // The iterator can be read here because a guide that was not found has already left
            // the loop's pass through nesteLote.
            if (it->recurso) {
                ++r.mantidas;
                if (!todas) {
                    r.mensagem = LoteRegras::kGuiaComRecurso;
                    r.recusada = true;
                    return r;
                }
                continue;
            }
            vistas.insert(guId);
            escolhidas << guId;
        }
        const QDateTime quando = agora();
        QString linhasLote;
        if (!escolhidas.isEmpty()) {
            QVariantList ids;
            for (const qint64 guId : escolhidas)
                ids << guId;
            // Gives back the values kGuiaLivre looks for: no lot, status "A", GuValida "F". The
            // guide can then be offered again if the other conditions hold. An empty QVariant is
            // stored as NULL, which the IS NULL test on CodigoLote depends on.
            const int n = SqlComando::altera(m_conn, kGuias)
                              .valor(QStringLiteral("CodigoLote"), QVariant())
                              .valor(QStringLiteral("GuiStatus"), QStringLiteral("A"))
                              .valor(QStringLiteral("GuValida"), QStringLiteral("F"))
                              .valor(QStringLiteral("GuiFaturada"), QVariant())
                              .expressao(QStringLiteral("GuiLog"), QStringLiteral("CONCAT(:linha, GuiLog)"))
                              .onde(QStringLiteral("GuID IN (:guias) AND Cli_ID = :cli AND CodigoLote = :lote"))
                              .param(QStringLiteral("linha"),
                                     ChangeLog::line(quando, m_usuario, LoteRegras::textoGuiaRemovida(idLote)))
                              .param(QStringLiteral("guias"), ids)
                              .param(QStringLiteral("cli"), m_cliId)
                              .param(QStringLiteral("lote"), idLote)
                              .executa();
            // Each row found also changes, since its lot goes from a number to NULL, so the count
            // must equal the choice. A difference throws before the commit and no guide leaves.
            if (n != escolhidas.size())
                throw EDatabaseError(QStringLiteral("A guia não foi removida do lote."));
            r.removidas = n;
            // the lot's log names each guide taken out, the appointment and the patient, in order
            const QHash<qint64, std::pair<qint64, QString>> nomes = consultasEPacientes(m_conn, m_cliId, ids);
            for (const qint64 guId : escolhidas) {
                // A guide without a name still gets its line, with -1 as the appointment, the same
                // value that marks a guide made without one.
                const auto nome = nomes.value(guId, {-1, QString()});
                linhasLote.prepend(ChangeLog::line(quando, m_usuario, LoteRegras::textoRemoveuGuia(nome.first, nome.second)));
            }
        }
        gravaLogLote(m_conn, m_cliId, idLote, linhasLote);
        tx.commit();
        // Reached with the flag set only when todas is true, since otherwise the loop has already
        // returned. It comes with removidas and mantidas, so part of the list may have left.
        if (encerradas)
            r.mensagem = LoteRegras::kAlgumasEncerradas;
        return r;
    });
}

// Replaces a lot by a new one with the same operator, kind, version and history, moves its guides
// over and retires the old one. It is all one transaction, so the guides are not seen split
// between two lots or left in a retired one.
LoteEdicao::Renumeracao LoteEdicao::renumera(qint64 idLote)
{
    DbConnection::Lease lease(m_conn);
    return TransactionGuard::retrying(m_conn, [&] {
        Renumeracao r;
        TransactionGuard tx(m_conn);
        // Uses the default, which reads the log: the whole history is copied into the new lot
        // below. With ComLote::Contagem it would arrive empty and be lost there.
        const std::optional<LoteTravado> lote = travaLote(m_conn, m_cliId, idLote);
        if (!lote) {
            r.recusa = LoteRegras::kLoteNaoEncontrado;
            return r;
        }
        // The rule table decides both things: whether a lot in this situation may be renumbered,
        // and which situation the old one gets, written further down as t.para.
        const LoteRegras::Transicao t = LoteRegras::transicao(lote->situacao, LoteRegras::Evento::Renumera);
        if (!t.ok()) {
            r.recusa = t.recusa;
            return r;
        }
        // The old log was read under the lot's lock: no one changes it before this commit.
        const QDateTime quando = agora();
        // The first log line cannot name the new number, because the server gives it only with
        // this insert. A general line is stored for the moment, so the row has a history from the
        // start.
        r.novoLote =
            SqlComando::insere(m_conn, kLotes)
                .valor(QStringLiteral("Cli_ID"), m_cliId)
                .valor(QStringLiteral("OpCodigo"), lote->opId)
                .valor(QStringLiteral("TipoGuia"), lote->tipoLote)
                .valor(QStringLiteral("DataGerado"), quando)
                .valor(QStringLiteral("LoteSituacao"), QStringLiteral("A"))
                .valor(QStringLiteral("VersaoTISS"), lote->versao)
                .valor(QStringLiteral("LotLog"),
                       QString(ChangeLog::line(quando, m_usuario, QStringLiteral("Alterou lote.")) + lote->log))
                .executaNovaChave();
        if (r.novoLote <= 0)
            throw EDatabaseError(QStringLiteral("O servidor não informou o número do lote gravado."));
        // Writes the full text again instead of adding on top: the general line of the insert
        // disappears, and the log becomes the line with both numbers followed by the old history.
        SqlComando::altera(m_conn, kLotes)
            .valor(
                QStringLiteral("LotLog"),
                QString(ChangeLog::line(quando, m_usuario, LoteRegras::textoSucessor(idLote, r.novoLote)) + lote->log))
            .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli"))
            .param(QStringLiteral("lote"), r.novoLote)
            .param(QStringLiteral("cli"), m_cliId)
            .executa();
        // Moves by the old lot's number, without a list, so whatever it holds goes along. The
        // count is not checked because a lot without guides is valid and gives 0. Another desk's
        // inclui waits for the old lot's lock, so no guide joins it in the meantime.
        SqlComando::altera(m_conn, kGuias)
            .valor(QStringLiteral("CodigoLote"), r.novoLote)
            .onde(QStringLiteral("CodigoLote = :anterior AND Cli_ID = :cli"))
            .param(QStringLiteral("anterior"), idLote)
            .param(QStringLiteral("cli"), m_cliId)
            .executa();
        // The old lot keeps its row and its history, with a line on top that names its successor,
        // so the trail can be followed from either number.
        const int n = SqlComando::altera(m_conn, kLotes)
                          .valor(QStringLiteral("LoteSituacao"), t.para)
                          .expressao(QStringLiteral("LotLog"), QStringLiteral("CONCAT(:linha, LotLog)"))
                          .onde(QStringLiteral("IdLote = :lote AND Cli_ID = :cli"))
                          .param(QStringLiteral("linha"),
                                 ChangeLog::line(quando, m_usuario, LoteRegras::textoRenumerado(r.novoLote)))
                          .param(QStringLiteral("lote"), idLote)
                          .param(QStringLiteral("cli"), m_cliId)
                          .executa();
        // Without this row the guides would have moved while the old lot kept its situation, so
        // the failure is raised before the commit.
        if (n != 1)
            throw EDatabaseError(QStringLiteral("O lote anterior não foi retirado."));
        tx.commit();
        return r;
    });
}

// Runs a step that may go without the server. An empty optional means the step finished, and a
// text means the server could not be reached. The caller must test for the presence of the text
// and not for its content, because an empty message is a failure too.
std::optional<QString> LoteEdicao::semExigirServidor(const std::function<void()> &passo) const
{
    // one box at most, and here none: the notice waits for the next action that needs the server
    const bool avisa = m_conn.showsConnectErrorMessage();
    // The flag belongs to the shared connection, so its earlier value is read first and put back
    // by the guard on every way out, including the rethrow. Putting back that value, and not
    // simply true, lets calls be nested.
    m_conn.setShowConnectErrorMessage(false);
    const auto devolve = qScopeGuard([this, avisa] { m_conn.setShowConnectErrorMessage(avisa); });
    try {
        passo();
    } catch (const EDatabaseError &e) {
        // The codes are those of the MySQL client library and not of the server, which is how a
        // missing server is told apart from a statement it refused.
        const int codigo = e.nativeCode();
        // nothing at the server's socket or address, a name the network does not know, a loss
        const bool semServidor =
            codigo == 2002 || codigo == 2003 || codigo == 2005 || ServerErrors::isLostConnection(codigo);
        // Any other database error is not about reaching the server, so the same exception goes on
        // to the caller unchanged.
        if (!semServidor)
            throw;
        return e.message();
    }
    return std::nullopt;
}
