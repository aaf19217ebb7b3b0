/*
 * Moves pieces of work into and out of payout lots. A piece in a lot is recorded twice, as a mark
 * with the lot's number on its source row and as an item in repasse_medico, and both sides must
 * change in the same transaction. Each operation first locks the lot through travaLote, then works
 * on the marks and items, then has RepasseLotes recompute the totals, and commits last. Inclusion
 * and full removal work on whole sets; when a set does not go through cleanly, slower code goes
 * piece by piece to find the message to show. Kind letters ('P', 'C', 'E', 'H') choose the tables,
 * keys and conditions, and the SQL builders must agree on them.
 */
#include "RepasseMovimento.h"

#include "AppError.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "GuiaCodigos.h"
#include "RepasseLotes.h"
#include "Session.h"
#include "SqlComando.h"
#include "SqlDinheiro.h"
#include "TransactionGuard.h"
#include "myProcsNumeros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <set>
#include <tuple>

#include <string_view>

using namespace Repasse;

namespace Repasse {

// A code missing from the list is returned as it was given, so it stays visible. rotuloEmSql
// repeats these three cases in SQL; a change here must be made there as well.
QString rotuloParticipacao(const QString &grau)
{
    const QString g = grau.trimmed();
    if (g.isEmpty())
        return QStringLiteral("Não Informado");
    const QString rotulo = GuiaCodigos::texto(GuiaCodigos::Conjunto::GrauParticipacao, g);
    return rotulo.isEmpty() ? grau : rotulo;
}

} // namespace Repasse

namespace {

// The two helpers differ only in the flag: false for a state of the lot or the work that the user
// may simply meet, true for work that cannot be found or handled.
Aviso info(const QString &t)
{
    return {t, false};
}
Aviso erro(const QString &t)
{
    return {t, true};
}

// The source row of each kind of work, read and locked through the clinic and the lot's doctor:
// whether it (and, for a line, its line) exists, the item's columns and the mark it carries.
// The patient and the operator are found by their keys: left to itself the server reads them
// through the clinic's name index (it holds every column wanted), all the clinic's patients or
// operators for each line.
const QString kLePatiente = QStringLiteral(
    "LEFT JOIN vestrel35_clientes.cad_paciente P FORCE INDEX (PRIMARY) ON P.Cli_ID = %1.Cli_ID "
    "AND P.Pac_Codigo = %1.Pac_Codigo "
    "LEFT JOIN vestrel35_clientes.cad_operadoras O FORCE INDEX (PRIMARY) ON O.Cli_ID = %1.Cli_ID "
    "AND O.Op_ID = %1.Op_ID ");

// The %1 is the alias of the table holding the patient's code. The joins to patient and operator
// are LEFT JOINs, so a missing name must become a text here instead of a NULL.
const QString kColunasPessoa =
    QStringLiteral("COALESCE(%1.Pac_Codigo, -1) AS Pac_Codigo, COALESCE(P.Pac_Nome, '') AS Pac_Nome, "
                   "COALESCE(O.Op_Fantasia, '') AS Op_Fantasia, ");

// The four queries return the same column names, so confereUm can read any of them without knowing
// the kind. Each must begin with exactly "SELECT ", because confereUm cuts those seven characters
// off to put a column in front.
QString leFonte(char tipo)
{
    switch (tipo) {
    // A receivable reaches the doctor through the consultation it came from. It is the only kind
    // with a real status; the others return a fixed 'R' so that they pass the same test.
    case 'P':
        return QStringLiteral("SELECT 1 AS linha, C.Con_Data, C.Con_Hora, ") + kColunasPessoa.arg(QLatin1Char('C')) +
               QStringLiteral("NULL AS Pro_Codigo, NULL AS Pro_Nome, R.rec_ValorRecebido AS valor, NULL AS grau, "
                              "COALESCE(R.Con_RepasseParticular, '') AS marca, R.rec_Status AS situacao "
                              "FROM vestrel35_clientes.recebimentos R JOIN vestrel35_clientes.consulta C ON "
                              "C.Cli_ID = R.Cli_ID AND C.Con_Codigo = R.rec_OrigemID ") +
               kLePatiente.arg(QLatin1Char('C')) +
               QStringLiteral("WHERE R.Cli_ID = :cli AND R.rec_Codigo = :codigo AND R.rec_OrigemInfo = 'AGD' "
                              "AND C.Med_ID = :med FOR UPDATE");
    case 'C':
        return QStringLiteral("SELECT 1 AS linha, C.Con_Data, C.Con_Hora, ") + kColunasPessoa.arg(QLatin1Char('C')) +
               QStringLiteral("C.Pro_Codigo, C.Pro_Nome, C.Pro_Valor AS valor, NULL AS grau, "
                              "COALESCE(C.Con_repasse, '') AS marca, 'R' AS situacao "
                              "FROM vestrel35_clientes.consulta C ") +
               kLePatiente.arg(QLatin1Char('C')) +
               QStringLiteral("WHERE C.Cli_ID = :cli AND C.Con_Codigo = :codigo AND C.Con_Origem = 'C' "
                              "AND C.Med_ID = :med FOR UPDATE");
    // The line is joined with LEFT JOIN on purpose: when the consultation exists but the line does
    // not, a row still comes back with a NULL linha, and confereUm can tell the two cases apart.
    // The value leaves out film and UCO: 150,00 with 20,00 and 10,00 of those gives 120,00.
    case 'E':
        return QStringLiteral("SELECT E.con_ID AS linha, C.Con_Data, C.Con_Hora, ") +
               kColunasPessoa.arg(QLatin1Char('C')) +
               QStringLiteral("E.Pro_Codigo, E.Pro_Nome, COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - "
                              "COALESCE(E.Pro_VrUCO, 0) AS valor, E.Grau_ID AS grau, "
                              "COALESCE(E.Con_repasse, '') AS marca, 'R' AS situacao "
                              "FROM vestrel35_clientes.consulta C "
                              "LEFT JOIN vestrel35_clientes.consulta_procedimentos E ON E.Con_Codigo = C.Con_Codigo "
                              "AND E.con_ID = :id ") +
               kLePatiente.arg(QLatin1Char('C')) +
               QStringLiteral("WHERE C.Cli_ID = :cli AND C.Con_Codigo = :codigo AND C.Med_ID = :med FOR UPDATE");
    // Here the doctor is tested on the line and not on its header, and :codigo is the line's own
    // number. The header supplies the clinic, the date and the patient; it has no time, so '00:00'
    // stands in.
    default: // 'H'
        return QStringLiteral("SELECT 1 AS linha, H.Hon_DataEmissao AS Con_Data, '00:00' AS Con_Hora, ") +
               kColunasPessoa.arg(QLatin1Char('H')) +
               QStringLiteral("E.Pro_Codigo, E.Pro_Nome, COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - "
                              "COALESCE(E.Pro_VrUCO, 0) AS valor, E.Grau_ID AS grau, "
                              "COALESCE(E.Con_Repasse, '') AS marca, 'R' AS situacao "
                              "FROM vestrel35_clientes.guia_honorario_procedimentos E "
                              "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo ") +
               kLePatiente.arg(QLatin1Char('H')) +
               QStringLiteral("WHERE H.Cli_ID = :cli AND E.Hon_ProCodigo = :codigo AND E.Med_ID = :med "
                              " FOR UPDATE");
    }
}

// The source's table, its mark and lot columns, and the row named by :codigo / :id of the clinic.
struct Marca
{
    // The first three are names placed straight into the SQL text, so they must come from marcaDe
    // and not from input; the last is the WHERE text with its placeholders.
    QString tabela, marca, lote, onde;
};

// Used when one item is taken out. The conditions find the source row by clinic and key but do not
// test the lot; removeUm adds that part.
Marca marcaDe(char tipo)
{
    switch (tipo) {
    case 'P':
        return {QStringLiteral("vestrel35_clientes.recebimentos"), QStringLiteral("Con_RepasseParticular"),
                QStringLiteral("Rep_LoteParticular"),
                QStringLiteral("Cli_ID = :cli AND rec_Codigo = :codigo")};
    case 'C':
        return {QStringLiteral("vestrel35_clientes.consulta"), QStringLiteral("Con_repasse"),
                QStringLiteral("Rep_Lote"), QStringLiteral("Cli_ID = :cli AND Con_Codigo = :codigo ")};
    // The line's condition names no clinic column, so the clinic is proved through its
    // consultation. Without the EXISTS, a line of another clinic could be reached by number alone.
    case 'E':
        return {QStringLiteral("vestrel35_clientes.consulta_procedimentos"), QStringLiteral("Con_repasse"),
                QStringLiteral("Rep_Lote"),
                QStringLiteral("con_ID = :id AND Con_Codigo = :codigo AND EXISTS (SELECT 1 FROM "
                               "vestrel35_clientes.consulta C WHERE C.Cli_ID = :cli AND C.Con_Codigo = :codigo)")};
    // The outer table has no alias in this UPDATE, so its column is qualified by the full table
    // name; a bare Hon_Codigo inside the subquery would mean the header's own column and match any
    // header of the clinic.
    default:
        return {QStringLiteral("vestrel35_clientes.guia_honorario_procedimentos"), QStringLiteral("Con_Repasse"),
                QStringLiteral("Rep_Lote"),
                QStringLiteral("Hon_ProCodigo = :codigo  AND EXISTS (SELECT 1 FROM "
                               "vestrel35_clientes.guia_honorario H WHERE H.Cli_ID = :cli AND "
                               "H.Hon_Codigo = guia_honorario_procedimentos.Hon_Codigo)")};
    }
}

// An item of this lot already holding the piece of work.
QString duplicado(char tipo)
{
    // The text expects the items table under the alias D. Consultations and receivables are
    // recognised by Con_Codigo, lines by Pro_ID. In a private lot an item of kind 'E' also carries
    // a receivable's number in Con_Codigo, so 'P' looks for both letters.
    switch (tipo) {
    case 'P':
        return QStringLiteral("D.Con_Tipo IN ('P', 'E') AND D.Con_Codigo = :codigo");
    case 'C':
        return QStringLiteral("D.Con_Tipo = 'C' AND D.Con_Codigo = :codigo");
    case 'E':
        return QStringLiteral("D.Con_Tipo = 'E' AND D.Pro_ID = :id");
    default:
        return QStringLiteral("D.Con_Tipo = 'H' AND D.Pro_ID = :id");
    }
}

const QString kItensMovimento = QStringLiteral("vestrel35_clientes.repasse_medico");

// The list of work as a table of the statement: its place in the list, kind, code and line.
const QString kTrabalhos =
    QStringLiteral("JSON_TABLE(:trabalhos, '$[*]' COLUMNS (pos FOR ORDINALITY, tipo CHAR(1) PATH '$[0]', "
                   "codigo BIGINT PATH '$[1]', id BIGINT PATH '$[2]')) T ");

// The conditional mark of every listed piece of one kind: the source row as leFonte finds it
// (clinic, the lot's doctor), free, not an item of this lot, marked with the lot.
QString marcaTodos(char tipo)
{
    // The closing parenthesis is missing here because each kind appends its own test and closes
    // the subquery.
    const QString livre = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.repasse_medico D WHERE "
                                         "D.Rep_Lote = :lote AND ");
    // The affected rows of these statements are compared with the number of pieces listed, so each
    // condition that fails shows up as a missing row. Testing and marking in one UPDATE leaves no
    // moment in which two desks both see the work as free. STRAIGHT_JOIN makes the server start
    // from the short list and look up each source row from there.
    switch (tipo) {
    // Besides being free, a receivable must have status 'R' and come from 'AGD'. Its mark and lot
    // columns have names of their own, apart from those of the insurance work.
    case 'P':
        return QStringLiteral("UPDATE ") + kTrabalhos +
               QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.recebimentos R ON R.rec_Codigo = T.codigo "
                              "STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Cli_ID = R.Cli_ID AND "
                              "C.Con_Codigo = R.rec_OrigemID "
                              "SET R.Con_RepasseParticular = 'S', R.Rep_LoteParticular = :lote "
                              "WHERE T.tipo = 'P' AND R.Cli_ID = :cli AND R.rec_OrigemInfo = 'AGD' AND C.Med_ID = :med "
                              "AND COALESCE(R.Con_RepasseParticular, '') = '' AND R.rec_Status = 'R'") +
               livre + QStringLiteral("D.Con_Tipo IN ('P', 'E') AND D.Con_Codigo = T.codigo)");
    case 'C':
        return QStringLiteral("UPDATE ") + kTrabalhos +
               QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = T.codigo "
                              "SET C.Con_repasse = 'S', C.Rep_Lote = :lote "
                              "WHERE T.tipo = 'C' AND C.Cli_ID = :cli AND C.Con_Origem = 'C' AND C.Med_ID = :med "
                              "AND COALESCE(C.Con_repasse, '') = ''") +
               livre + QStringLiteral("D.Con_Tipo = 'C' AND D.Con_Codigo = T.codigo)");
    // Both con_ID and Con_Codigo must match, so a line number paired with the wrong consultation
    // marks nothing.
    case 'E':
        return QStringLiteral("UPDATE ") + kTrabalhos +
               QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.consulta_procedimentos E ON E.con_ID = T.id AND "
                              "E.Con_Codigo = T.codigo "
                              "STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = E.Con_Codigo "
                              "SET E.Con_repasse = 'S', E.Rep_Lote = :lote "
                              "WHERE T.tipo = 'E' AND C.Cli_ID = :cli AND C.Med_ID = :med "
                              "AND COALESCE(E.Con_repasse, '') = ''") +
               livre + QStringLiteral("D.Con_Tipo = 'E' AND D.Pro_ID = T.id)");
    // The source is found by codigo but the duplicate test uses id, which is also what the item
    // stores in Pro_ID and what removal later looks up in Hon_ProCodigo. For this kind the caller
    // therefore has to give the line's number in both fields.
    default: // 'H'
        return QStringLiteral("UPDATE ") + kTrabalhos +
               QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.guia_honorario_procedimentos E ON "
                              "E.Hon_ProCodigo = T.codigo "
                              "STRAIGHT_JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo "
                              "SET E.Con_Repasse = 'S', E.Rep_Lote = :lote "
                              "WHERE T.tipo = 'H' AND H.Cli_ID = :cli AND E.Med_ID = :med "
                              "AND COALESCE(E.Con_Repasse, '') = ''") +
               livre + QStringLiteral("D.Con_Tipo = 'H' AND D.Pro_ID = T.id)");
    }
}

// The participation's label (rotuloParticipacao) of a line's Grau_ID, from the :grauN / :rotuloN
// values of the code list.
QString rotuloEmSql(const QString &coluna)
{
    // Builds a CASE with one branch for each code, for example WHEN TRIM(E.Grau_ID) = :grau0 THEN
    // :rotulo0. The blank test comes first and ELSE keeps an unknown code as it is, as
    // rotuloParticipacao does.
    QString caso = QStringLiteral("CASE WHEN TRIM(COALESCE(") + coluna +
                   QStringLiteral(", '')) = '' THEN :naoInformado ");
    // The number of branches comes from the same list that incluiTodos walks to bind the values,
    // so placeholders and values agree in count and index.
    const qsizetype n = GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao).size();
    for (qsizetype i = 0; i < n; ++i)
        caso += QStringLiteral("WHEN TRIM(") + coluna + QStringLiteral(") = :grau%1 THEN :rotulo%1 ").arg(i);
    return caso + QStringLiteral("ELSE ") + coluna + QStringLiteral(" END");
}

// The items of every listed piece of the kinds given, written from the source rows this lot's
// mark now names, in the list's order: the lot's doctor, the patient, the operator, the
// participation's label and the value rounded to cents.
QString itensTodos(const QSet<QChar> &tipos)
{
    // The -1 and the blank names keep an item complete when the source has no patient or the joins
    // find no row.
    const QString pessoa = QStringLiteral(
        "COALESCE(%1.Pac_Codigo, -1) AS Pac_Codigo, COALESCE(P.Pac_Nome, '') AS Pac_Nome, "
        "COALESCE(O.Op_Fantasia, '') AS Op_Fantasia, ");
    // The parts are joined by UNION ALL, which matches columns by position, so each SELECT must
    // list the same columns in the same order. At least one kind must be present, which inclui
    // ensures by leaving early on an empty list.
    QStringList partes;
    // The doctor, the status and the free mark are not tested again: the lot's number in
    // Rep_LoteParticular already proves that marcaTodos accepted the row. This is why the marks
    // must be written first.
    if (tipos.contains(QLatin1Char('P')))
        partes << QStringLiteral("SELECT T.pos, T.codigo, T.tipo, C.Con_Data, C.Con_Hora, ") + pessoa.arg(QLatin1Char('C')) +
                      QStringLiteral("NULL AS Pro_Codigo, NULL AS Pro_Nome, 'Particular' AS equipe, "
                                     "R.rec_ValorRecebido AS valor, NULL AS Pro_ID FROM ") +
                      kTrabalhos +
                      QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.recebimentos R ON R.rec_Codigo = T.codigo "
                                     "STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Cli_ID = R.Cli_ID AND "
                                     "C.Con_Codigo = R.rec_OrigemID ") +
                      kLePatiente.arg(QLatin1Char('C')) +
                      QStringLiteral("WHERE T.tipo = 'P' AND R.Cli_ID = :cli AND R.Rep_LoteParticular = :lote");
    if (tipos.contains(QLatin1Char('C')))
        partes << QStringLiteral("SELECT T.pos, T.codigo, T.tipo, C.Con_Data, C.Con_Hora, ") + pessoa.arg(QLatin1Char('C')) +
                      QStringLiteral("C.Pro_Codigo, C.Pro_Nome, 'Consulta' AS equipe, C.Pro_Valor AS valor, "
                                     "NULL AS Pro_ID FROM ") +
                      kTrabalhos + QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = T.codigo ") +
                      kLePatiente.arg(QLatin1Char('C')) +
                      QStringLiteral("WHERE T.tipo = 'C' AND C.Cli_ID = :cli AND C.Rep_Lote = :lote");
    // The label is computed in SQL from the line's Grau_ID, so this part brings in the
    // :naoInformado, :grauN and :rotuloN placeholders, which the receivable and consultation parts
    // do not have.
    if (tipos.contains(QLatin1Char('E')))
        partes << QStringLiteral("SELECT T.pos, T.codigo, T.tipo, C.Con_Data, C.Con_Hora, ") + pessoa.arg(QLatin1Char('C')) +
                      QStringLiteral("E.Pro_Codigo, E.Pro_Nome, ") + rotuloEmSql(QStringLiteral("E.Grau_ID")) +
                      QStringLiteral(" AS equipe, COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - "
                                     "COALESCE(E.Pro_VrUCO, 0) AS valor, T.id AS Pro_ID FROM ") +
                      kTrabalhos +
                      QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.consulta_procedimentos E ON E.con_ID = T.id AND "
                                     "E.Con_Codigo = T.codigo "
                                     "STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = E.Con_Codigo ") +
                      kLePatiente.arg(QLatin1Char('C')) +
                      QStringLiteral("WHERE T.tipo = 'E' AND C.Cli_ID = :cli AND E.Rep_Lote = :lote");
    // Pro_ID takes the id from the list, not the code; removeTodos and removeUm find the line
    // again through that column.
    if (tipos.contains(QLatin1Char('H')))
        partes << QStringLiteral("SELECT T.pos, T.codigo, T.tipo, H.Hon_DataEmissao AS Con_Data, '00:00' AS Con_Hora, ") +
                      pessoa.arg(QLatin1Char('H')) + QStringLiteral("E.Pro_Codigo, E.Pro_Nome, ") +
                      rotuloEmSql(QStringLiteral("E.Grau_ID")) +
                      QStringLiteral(" AS equipe, COALESCE(E.Pro_ValorTotal, 0) - COALESCE(E.Pro_VrFilme, 0) - "
                                     "COALESCE(E.Pro_VrUCO, 0) AS valor, T.id AS Pro_ID FROM ") +
                      kTrabalhos +
                      QStringLiteral("STRAIGHT_JOIN vestrel35_clientes.guia_honorario_procedimentos E ON "
                                     "E.Hon_ProCodigo = T.codigo "
                                     "STRAIGHT_JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo ") +
                      kLePatiente.arg(QLatin1Char('H')) +
                      QStringLiteral("WHERE T.tipo = 'H' AND H.Cli_ID = :cli AND E.Rep_Lote = :lote");
    // the value to the cent by the rule the pending lists and their sums show (SqlDinheiro)
    const QString valor = SqlDinheiro::aoCentavo(QStringLiteral("X.valor"));
    // The time is cut to five characters, so '08:30:00' becomes '08:30' and a missing one '00:00'.
    // The quantity is fixed at 1, so unit value and total are the same expression. Rounding
    // happens here, after film and UCO were taken off, so each item is rounded only once.
    return QStringLiteral("INSERT INTO ") + kItensMovimento
           + QStringLiteral(" (Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, Con_Hora, Med_ID, MedNome, Pac_Codigo, "
                            "Pac_Nome, Op_Fantasia, Pro_Codigo, Pro_Nome, Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, "
                            "Pro_VrTotal, Pro_ID) "
                            "SELECT :lote, X.codigo, X.tipo, X.Con_Data, COALESCE(NULLIF(LEFT(X.Con_Hora, 5), ''), "
                            "'00:00'), :med, :medNome, X.Pac_Codigo, X.Pac_Nome, X.Op_Fantasia, X.Pro_Codigo, "
                            "X.Pro_Nome, X.equipe, ")
           + valor + QStringLiteral(", 1, ") + valor + QStringLiteral(", X.Pro_ID FROM (")
           + partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") X ORDER BY X.pos");
}

// Whether the text names `:nome` (not a longer name that starts with it).
bool nomeia(const QString &texto, const QString &nome)
{
    // A plain search would find "med" inside ":medNome" and "grau1" inside ":grau10". A hit counts
    // only when the next character cannot continue a name or the text ends there; otherwise the
    // search goes on from the next colon.
    for (qsizetype i = texto.indexOf(QLatin1Char(':') + nome); i >= 0;
         i = texto.indexOf(QLatin1Char(':') + nome, i + 1)) {
        const qsizetype fim = i + 1 + nome.size();
        if (fim >= texto.size() || !(texto.at(fim).isLetterOrNumber() || texto.at(fim) == QLatin1Char('_')))
            return true;
    }
    return false;
}

// The values a text names, and only those.
SqlComando &comValores(SqlComando &c, const QString &texto, const QVariantMap &valores)
{
    // Lets one map of values serve the texts of all kinds, though each text uses only some of the
    // names. The command is changed in place and returned by reference, so it must be a variable
    // that outlives the call.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (nomeia(texto, it.key()))
            c.param(it.key(), it.value());
    return c;
}

} // namespace

// The lot as read under its lock. It is true only for the transaction that read it and must be
// read again by the next one.
struct RepasseMovimento::Lote
{
    qint64 codigo = 0;
    QString status, origem;
    QDate liberacao;
    qint64 medId = 0;
    QString medNome;
};

// The connection is held by reference and must outlive this object.
RepasseMovimento::RepasseMovimento(DbConnection &connection, qint64 cliId) : m_connection(connection), m_cliId(cliId) {}

// Throws when the data module or its client connection is missing, and fixes the clinic number at
// the moment of the call.
RepasseMovimento RepasseMovimento::forSession()
{
    if (!DmClinica || !DmClinica->UniConnectionCliente)
        throw AppError(QStringLiteral("O módulo de dados não foi criado."));
    return RepasseMovimento(*DmClinica->UniConnectionCliente, Session.cliId());
}

// Must run inside a transaction, since the lock lasts only as long as that does. The operations
// here and RepasseLotes::incluiExtra lock this same row first, so changes to one lot follow one
// another and the totals count settled items. The doctor is joined with LEFT JOIN, so a lot whose
// doctor is gone is still found, with a blank name.
std::optional<RepasseMovimento::Lote> RepasseMovimento::travaLote(qint64 lote)
{
    QSqlQuery q = SqlComando::seleciona(m_connection,
                                        QStringLiteral("SELECT L.Rep_Status, L.Rep_Origem, L.RepDataPagamento, L.Med_ID, "
                                                       "COALESCE(M.Med_Nome, '') FROM vestrel35_clientes.repasse_lote L "
                                                       "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Cli_ID = L.Cli_ID "
                                                       "AND M.Med_ID = L.Med_ID WHERE L.Cli_ID = :cli AND "
                                                       "L.Rep_Codigo = :lote FOR UPDATE"))
                      .param(QStringLiteral("cli"), m_cliId)
                      .param(QStringLiteral("lote"), lote)
                      .abre();
    // The lot does not exist or belongs to another clinic; the callers treat both like a lot that
    // is not open.
    if (!q.next())
        return std::nullopt;
    // Status and origin are trimmed here so that the callers can compare them with single letters
    // directly. A missing release date becomes an invalid QDate, which inclui refuses.
    return Lote{lote,
                q.value(0).toString().trimmed(),
                q.value(1).toString().trimmed(),
                q.value(2).toDateTime().date(),
                q.value(3).toLongLong(),
                q.value(4).toString()};
}

// Adds all the listed pieces or none of them. No value returned means success; a notice means that
// nothing was kept.
std::optional<Aviso> RepasseMovimento::inclui(qint64 lote, const QList<Trabalho> &trabalhos, const QDate &hoje)
{
    // An empty list succeeds without looking at the lot, and spares the later SQL from being built
    // without any part.
    if (trabalhos.isEmpty())
        return std::nullopt;
    DbConnection::Lease lease(m_connection);
    // The body may be run again, so it keeps nothing from an earlier try: the lot is locked and
    // read afresh each time.
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<Aviso> {
        TransactionGuard tx(m_connection);
        const auto l = travaLote(lote);
        if (!l || l->status != QLatin1String("A"))
            return info(kMsgLoteNaoAberto);
        const bool particular = l->origem == QLatin1String("P");
        // The whole list is judged before the first write. An unknown letter has to stop here,
        // because the switches further down treat any other letter as 'H'.
        for (const Trabalho &t : trabalhos) {
            if (std::string_view("PCEH").find(t.tipo) == std::string_view::npos)
                return erro(kMsgSemConsulta);
            // A private lot takes only receivables, and a lot of another origin takes only the
            // other kinds: a 'C' offered to a lot of origin "P" is refused, and so is a 'P'
            // offered to one of origin "C".
            if ((t.tipo == 'P') != particular)
                return info(kMsgLoteNaoAberto);
        }
        // The release day itself is still accepted; a lot without a valid release day is treated
        // as overdue.
        if (!l->liberacao.isValid() || hoje > l->liberacao)
            return info(kMsgLoteVencido);
        if (auto aviso = incluiTodos(*l, trabalhos))
            return aviso; // the guard undoes whatever was written
        // Runs after the items are in and before the commit, so no other desk sees items and
        // totals that disagree.
        RepasseLotes(m_connection, m_cliId).atualizaTotais(lote);
        tx.commit();
        return std::nullopt;
    });
}

// The checks of one piece of work against its source row, read locked, in the order the screen
// has always told them: the row (and its line) found through the clinic and the lot's doctor,
// free of any mark, not an item of this lot already. Writes nothing.
std::optional<Aviso> RepasseMovimento::confereUm(const Lote &l, const Trabalho &t)
{
    // The full set of values a source query may name. Kinds without a line simply do not name id,
    // and comValores leaves it out.
    const QVariantMap valores = {{QStringLiteral("cli"), m_cliId},
                                 {QStringLiteral("codigo"), t.codigo},
                                 {QStringLiteral("id"), t.id},
                                 {QStringLiteral("med"), l.medId},
                                 {QStringLiteral("lote"), l.codigo}};
    // the source row, with whether this lot already holds the piece of work
    const QString textoFonte = QStringLiteral("SELECT (SELECT COUNT(*) FROM ") + kItensMovimento
                               + QStringLiteral(" D WHERE D.Rep_Lote = :lote AND ") + duplicado(t.tipo)
                               + QStringLiteral(") AS duplicado, ") + leFonte(t.tipo).mid(7);
    // The text takes leFonte's query without its leading "SELECT " and puts the duplicate count
    // before its first column, so one round trip brings the row, its mark and that count.
    SqlComando le = SqlComando::seleciona(m_connection, textoFonte);
    QSqlQuery fonte = comValores(le, textoFonte, valores).abre();
    // No row means the code, the clinic or the doctor did not match. For 'E' it means the
    // consultation, since a missing line still returns a row.
    if (!fonte.next())
        return erro(t.tipo == 'P'   ? kMsgSemRecebimento
                    : t.tipo == 'H' ? kMsgSemHonorario
                                    : kMsgSemConsulta);
    // Only the LEFT JOIN of kind 'E' can leave linha NULL: the consultation is there, the line is
    // not.
    if (fonte.value(QStringLiteral("linha")).isNull())
        return erro(kMsgSemProcedimento);
    // Any mark counts as taken, even one that names this same lot, and so does a receivable whose
    // status is not 'R'. Testing this before the duplicate count decides which message wins when
    // both apply.
    if (!fonte.value(QStringLiteral("marca")).toString().trimmed().isEmpty() ||
        fonte.value(QStringLiteral("situacao")).toString().trimmed() != QLatin1String("R"))
        return info(kMsgOutraEstacao);
    // Reached only for work whose source row is free while an item for it is still in this lot.
    if (fonte.value(QStringLiteral("duplicado")).toInt() > 0)
        return info(kMsgNoLote);
    return std::nullopt;
}

// Every piece at once: per kind one conditional statement marks the source rows that are still
// free, of the clinic and the lot's doctor and not items of this lot (the desk whose statement
// marks a row first wins it; the others' statements no longer match it), then one INSERT ...
// SELECT writes the items from the marked rows, in the list's order. A count short of the list
// undoes the marks and the checks of confereUm, piece by piece in the list's order, name the
// piece that failed (a piece named twice is marked once: its second place is told as taken).
std::optional<Aviso> RepasseMovimento::incluiTodos(const Lote &l, const QList<Trabalho> &trabalhos)
{
    // The list travels as one JSON value, so the statements keep the same text whatever its
    // length.
    QJsonArray lista;
    QSet<QChar> tipos;
    for (const Trabalho &t : trabalhos) {
        lista.append(QJsonArray{QString(QLatin1Char(t.tipo)), t.codigo, t.id});
        tipos.insert(QLatin1Char(t.tipo));
    }
    const QString json = QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact));
    // Binds the list and, of the three common values, only those the text names; the marking
    // statements need the doctor, and the INSERT uses it as well.
    const auto comLista = [&](SqlComando &&c, const QString &texto) {
        c.param(QStringLiteral("trabalhos"), json);
        for (const auto &[nome, valor] : {std::pair{QStringLiteral("cli"), QVariant(m_cliId)},
                                          std::pair{QStringLiteral("med"), QVariant(l.medId)},
                                          std::pair{QStringLiteral("lote"), QVariant(l.codigo)}})
            if (nomeia(texto, nome))
                c.param(nome, valor);
        return std::move(c);
    };
    {
        // The block ends the savepoint before the checks below. If the marks were still there,
        // confereUm would read this call's own marks and report free work as taken.
        TransactionGuard marcas(m_connection); // a savepoint: a short count undoes only this
        bool completo = true;
        // The kinds run in the same order whatever the order of the list, and those absent from it
        // cost no statement.
        for (const char tipo : {'P', 'C', 'E', 'H'}) {
            if (!tipos.contains(QLatin1Char(tipo)))
                continue;
            const QString texto = marcaTodos(tipo);
            const int marcados = comLista(SqlComando::comando(m_connection, texto), texto).executa();
            // With three 'E' pieces listed and one already marked elsewhere, the statement marks
            // two, and two against three ends the attempt. A piece listed twice also falls short,
            // since its row is marked once but counted twice here.
            if (marcados != int(std::count_if(trabalhos.begin(), trabalhos.end(),
                                              [tipo](const Trabalho &t) { return t.tipo == tipo; }))) {
                // The remaining kinds need not be tried, because the marks made so far will be
                // undone anyway.
                completo = false;
                break;
            }
        }
        if (completo) {
            // Built only when each kind reached its full count; the INSERT reads the source rows
            // through the marks just written.
            const QString texto = itensTodos(tipos);
            SqlComando insere = comLista(SqlComando::comando(m_connection, texto), texto);
            // Bound apart from the common values because the marking statements do not name it.
            insere.param(QStringLiteral("medNome"), l.medNome);
            // The placeholder appears only when 'E' or 'H' is in the list, so its presence tells
            // whether the labels have to be bound at all.
            if (nomeia(texto, QStringLiteral("naoInformado"))) { // the lines' participation labels
                insere.param(QStringLiteral("naoInformado"), QStringLiteral("Não Informado"));
                const QList<GuiaCodigos::Item> &graus = GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao);
                // Index i here must be the same entry as index i in rotuloEmSql, or a code would
                // be stored with another code's label.
                for (qsizetype i = 0; i < graus.size(); ++i)
                    insere.param(QStringLiteral("grau%1").arg(i), graus[i].codigo)
                        .param(QStringLiteral("rotulo%1").arg(i), graus[i].texto);
            }
            // The join could still yield fewer or more rows than the list holds, so marks and
            // items are kept only when the counts agree. The commit ends the savepoint; the work
            // becomes lasting with the commit in inclui.
            if (insere.executa() == trabalhos.size()) {
                marcas.commit();
                return std::nullopt;
            }
        }
    }
    // which piece failed, told as it always was
    std::set<std::tuple<char, qint64, qint64>> vistos;
    // Walks the list in its own order, so the message is about the first piece that fails and not
    // about the first kind that fell short.
    for (const Trabalho &t : trabalhos) {
        // The insertion fails on the second place of an identical piece. Its first place has
        // passed confereUm by then, as the marks were undone and the row reads as free.
        if (!vistos.insert({t.tipo, t.codigo, t.id}).second)
            return info(kMsgOutraEstacao);
        if (auto aviso = confereUm(l, t))
            return aviso;
    }
    return info(kMsgOutraEstacao); // taken by another desk between the statements
}

// An item number that is not in this lot finds no row: nothing is removed, no notice is given, and
// the totals are only computed again.
std::optional<Aviso> RepasseMovimento::remove(qint64 lote, qint64 item)
{
    return removeItens(lote, item);
}

// Every item at once: one read tells whether any item is of a kind the lot cannot take back or
// lacks its source row (then the items go one by one, as removeItens does, so the first of them
// in the list's order is told and nothing is removed); otherwise, per kind of work, one statement
// clears the marks that name this lot, and one DELETE takes every item out.
std::optional<Aviso> RepasseMovimento::removeTodos(qint64 lote)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<Aviso> {
        TransactionGuard tx(m_connection);
        const auto l = travaLote(lote);
        // A lot that is unknown, of another clinic or no longer open is left as it is, without a
        // notice.
        if (!l || l->status != QLatin1String("A"))
            return std::nullopt;
        const bool particular = l->origem == QLatin1String("P");
        const bool convenio = l->origem == QLatin1String("C");
        // the kinds this lot's items may have: charges, credits and taxes; receivables (an
        // SP/SADT one among them) or the insurance work
        const QString aceitos = particular ? QStringLiteral("'A', 'B', 'I', 'P', 'E'")
                                : convenio ? QStringLiteral("'A', 'B', 'I', 'C', 'E', 'H'")
                                           : QStringLiteral("'A', 'B', 'I'");
        // Counts an item as lacking its source only by key and clinic; whose mark the row carries
        // is not looked at here. For a private lot both 'P' and 'E' items lead to a receivable
        // through Con_Codigo.
        const QString semFonte =
            particular
                ? QStringLiteral("(D.Con_Tipo IN ('P', 'E') AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.recebimentos R "
                                 "WHERE R.Cli_ID = :cli AND R.rec_Codigo = D.Con_Codigo))")
                : QStringLiteral(
                      "(D.Con_Tipo = 'C' AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.consulta C WHERE C.Cli_ID = :cli "
                      "AND C.Con_Codigo = D.Con_Codigo)) OR (D.Con_Tipo = 'E' AND NOT EXISTS (SELECT 1 FROM "
                      "vestrel35_clientes.consulta_procedimentos E JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = "
                      "E.Con_Codigo AND C.Cli_ID = :cli WHERE E.Con_Codigo = D.Con_Codigo AND E.con_ID = D.Pro_ID)) OR "
                      "(D.Con_Tipo = 'H' AND NOT EXISTS (SELECT 1 FROM vestrel35_clientes.guia_honorario_procedimentos E "
                      "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo AND H.Cli_ID = :cli WHERE "
                      "E.Hon_ProCodigo = D.Pro_ID))");
        // IF gives NULL when its condition fails and COUNT skips NULL, so one pass over the items
        // yields five separate counts: the refused ones, then one count for each group of marks to
        // clear.
        QSqlQuery q =
            SqlComando::seleciona(m_connection,
                                  QStringLiteral("SELECT COUNT(IF(D.Con_Tipo NOT IN (") + aceitos
                                      + QStringLiteral(") OR ") + semFonte
                                      + QStringLiteral(", 1, NULL)), COUNT(IF(D.Con_Tipo IN ('P', 'E'), 1, NULL)), "
                                                       "COUNT(IF(D.Con_Tipo = 'C', 1, NULL)), COUNT(IF(D.Con_Tipo "
                                                       "= 'E', 1, NULL)), COUNT(IF(D.Con_Tipo = 'H', 1, NULL)) "
                                                       "FROM ")
                                      + kItensMovimento + QStringLiteral(" D WHERE D.Rep_Lote = :lote"))
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("lote"), lote)
                .abre();
        // A query of aggregates without GROUP BY returns one row even for an empty lot, so the
        // counts can be read directly.
        q.next();
        const bool recusado = q.value(0).toInt() > 0;
        const bool comP = q.value(1).toInt() > 0, comC = q.value(2).toInt() > 0, comE = q.value(3).toInt() > 0,
                   comH = q.value(4).toInt() > 0;
        // Closes the result before the next statements run on the same connection.
        q.finish();
        if (recusado) { // one by one: the first refused item is told and nothing is removed
            // removeItens locks and reads the lot again inside this transaction. The outer commit
            // follows only when it gave no notice; otherwise leaving without a commit undoes it
            // all.
            auto aviso = removeItens(lote, std::nullopt);
            if (!aviso)
                tx.commit();
            return aviso;
        }
        // the marks that name this lot, cleared through its items (a mark of another lot stays)
        const auto limpa = [&](const QString &texto) {
            // Shared by the four statements below. They reach the source rows by joining through
            // the lot's items, so they have to run before the DELETE; afterwards there would be
            // nothing left to join.
            SqlComando::comando(m_connection, texto)
                .param(QStringLiteral("cli"), m_cliId)
                .param(QStringLiteral("lote"), lote)
                .executa();
        };
        // An 'E' item in a private lot stands for a receivable, so it is released in recebimentos
        // and not in consulta_procedimentos. Both columns return to NULL, which marcaTodos reads
        // as free.
        if (particular && comP)
            limpa(QStringLiteral("UPDATE ") + kItensMovimento
                  + QStringLiteral(" D STRAIGHT_JOIN vestrel35_clientes.recebimentos R ON R.rec_Codigo = D.Con_Codigo "
                                   "SET R.Con_RepasseParticular = NULL, R.Rep_LoteParticular = NULL WHERE D.Rep_Lote = "
                                   ":lote AND D.Con_Tipo IN ('P', 'E') AND R.Cli_ID = :cli AND R.Rep_LoteParticular = "
                                   ":lote"));
        if (convenio && comC)
            limpa(QStringLiteral("UPDATE ") + kItensMovimento
                  + QStringLiteral(" D STRAIGHT_JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = D.Con_Codigo SET "
                                   "C.Con_repasse = NULL, C.Rep_Lote = NULL WHERE D.Rep_Lote = :lote AND D.Con_Tipo = "
                                   "'C' AND C.Cli_ID = :cli AND C.Rep_Lote = :lote"));
        // The line is found by its own number and its consultation's together, the same pair that
        // was used to mark it.
        if (convenio && comE)
            limpa(
                QStringLiteral("UPDATE ") + kItensMovimento
                + QStringLiteral(" D STRAIGHT_JOIN vestrel35_clientes.consulta_procedimentos E ON E.con_ID = D.Pro_ID "
                                 "AND E.Con_Codigo = D.Con_Codigo STRAIGHT_JOIN vestrel35_clientes.consulta C ON "
                                 "C.Con_Codigo = E.Con_Codigo SET E.Con_repasse = NULL, E.Rep_Lote = NULL WHERE "
                                 "D.Rep_Lote = :lote AND D.Con_Tipo = 'E' AND C.Cli_ID = :cli AND E.Rep_Lote = :lote"));
        // Joins on Pro_ID, not Con_Codigo, in line with the source test above.
        if (convenio && comH)
            limpa(
                QStringLiteral("UPDATE ") + kItensMovimento
                + QStringLiteral(" D STRAIGHT_JOIN vestrel35_clientes.guia_honorario_procedimentos E ON "
                                 "E.Hon_ProCodigo = D.Pro_ID STRAIGHT_JOIN vestrel35_clientes.guia_honorario H ON "
                                 "H.Hon_Codigo = E.Hon_Codigo SET E.Con_Repasse = NULL, E.Rep_Lote = NULL WHERE "
                                 "D.Rep_Lote = :lote AND D.Con_Tipo = 'H' AND H.Cli_ID = :cli AND E.Rep_Lote = :lote"));
        // Takes out charges, credits and taxes together with the work; those have no source row,
        // so no mark had to be cleared for them.
        SqlComando::exclui(m_connection, kItensMovimento)
            .onde(QStringLiteral("Rep_Lote = :lote"))
            .param(QStringLiteral("lote"), lote)
            .executa();
        // With no items left, the lot's count goes back to 0 and the lot can then be deleted by
        // RepasseLotes::removeLote.
        RepasseLotes(m_connection, m_cliId).atualizaTotais(lote);
        tx.commit();
        return std::nullopt;
    });
}

// Removes one item, or all of them when item has no value. It is all or nothing: the first refusal
// leaves without a commit and undoes the removals made before it.
std::optional<Aviso> RepasseMovimento::removeItens(qint64 lote, std::optional<qint64> item)
{
    DbConnection::Lease lease(m_connection);
    return TransactionGuard::retrying(m_connection, [&]() -> std::optional<Aviso> {
        TransactionGuard tx(m_connection);
        const auto l = travaLote(lote);
        if (!l || l->status != QLatin1String("A"))
            return std::nullopt;
        QList<Item> itens;
        // One text serves both uses: a typed NULL in :item makes the first half of the condition
        // true for each row. The sort order decides which refusal is told when several items would
        // be refused.
        QSqlQuery q =
            SqlComando::seleciona(m_connection, QStringLiteral("SELECT Rep_Codigo, Con_Tipo, Con_Codigo, "
                                                               "Pro_ID FROM ")
                                                    + kItensMovimento
                                                    + QStringLiteral(" WHERE Rep_Lote = :lote AND "
                                                                     "(:item IS NULL OR Rep_Codigo = :item) "
                                                                     "ORDER BY Con_Data, Con_Hora, Rep_Codigo "
                                                                     "FOR UPDATE"))
                .param(QStringLiteral("lote"), lote)
                .param(QStringLiteral("item"), item ? QVariant(*item) : QVariant(QMetaType(QMetaType::LongLong)))
                .abre();
        // The rows are copied out first because removeUm runs further statements on the same
        // connection. A NULL Pro_ID, as receivables and consultations have, reads as 0 and is not
        // used for them.
        while (q.next())
            itens << Item{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toLongLong(),
                          q.value(3).toLongLong()};
        q.finish();
        for (const Item &i : itens)
            if (auto aviso = removeUm(*l, i))
                return aviso;
        // Computed once after the loop, not once per item.
        RepasseLotes(m_connection, m_cliId).atualizaTotais(lote);
        tx.commit();
        return std::nullopt;
    });
}

// Releases the source row of one item and then deletes the item. The caller holds the lock on the
// lot and owns the transaction, so a notice returned here must make it leave without a commit.
std::optional<Aviso> RepasseMovimento::removeUm(const Lote &l, const Item &it)
{
    const QString &tipoItem = it.tipo;
    const qint64 codigo = it.codigo;
    const qint64 proId = it.proId;
    const qint64 item = it.rep;

    // Turns the item's letter into the kind of source to release. 'X' means a typed extra, with no
    // source. An 'E' becomes 'P' in a private lot and stays 'E' in an insurance lot. Any other
    // pairing of letter and origin is refused before anything is written.
    char tipo = 0;
    if (tipoItem == QLatin1String("A") || tipoItem == QLatin1String("B") || tipoItem == QLatin1String("I"))
        tipo = 'X';
    else if (l.origem == QLatin1String("P") && (tipoItem == QLatin1String("P") || tipoItem == QLatin1String("E")))
        tipo = 'P';
    else if (l.origem == QLatin1String("C") && (tipoItem == QLatin1String("C") || tipoItem == QLatin1String("E") ||
                                                 tipoItem == QLatin1String("H")))
        tipo = tipoItem.at(0).toLatin1();
    else
        return erro(kMsgExclusaoNaoProcessada);

    if (tipo != 'X') {
        // A line item with Con_Codigo 501 and Pro_ID 77 gives codigo 501 and id 77. An 'H' item
        // with Pro_ID 9 gives 9 for both, because marcaDe looks its line up by :codigo.
        const qint64 id = tipo == 'E' || tipo == 'H' ? proId : codigo;
        const qint64 fonteCodigo = tipo == 'H' ? proId : codigo;
        const QVariantMap valores = {{QStringLiteral("cli"), m_cliId},
                                     {QStringLiteral("codigo"), fonteCodigo},
                                     {QStringLiteral("id"), id},
                                     {QStringLiteral("lote"), l.codigo}};
        // Tells whether the query returns a row; the queries select the constant 1, so a null
        // first value can only mean that none was found.
        const auto existe = [&](const QString &sql) {
            SqlComando c = SqlComando::seleciona(m_connection, sql);
            return !comValores(c, sql, valores).primeiroValor().isNull();
        };
        // the mark is cleared only where it names this lot
        const Marca m = marcaDe(tipo);
        // The same text is passed to comValores below, which must see the placeholders of both the
        // key and the lot.
        const QString condicao = m.onde + QStringLiteral(" AND ") + m.lote + QStringLiteral(" = :lote");
        SqlComando limpa = SqlComando::altera(m_connection, m.tabela);
        // Typed NULLs put the row back to the unmarked state, so the work can be included in a lot
        // again.
        limpa.valor(m.marca, QVariant(QMetaType(QMetaType::QString)))
            .valor(m.lote, QVariant(QMetaType(QMetaType::LongLong)))
            .onde(condicao);
        // nothing cleared: the source row is gone (its message) or its mark names another lot
        if (comValores(limpa, condicao, valores).executa() == 0) {
            // When the source row still exists, its mark names no lot or another one. That mark is
            // left as it is, and the item is deleted all the same.
            switch (tipo) {
            case 'P':
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.recebimentos WHERE Cli_ID = :cli AND "
                                           "rec_Codigo = :codigo ")))
                    return erro(kMsgSemRecebimento);
                break;
            case 'C':
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND "
                                           "Con_Codigo = :codigo ")))
                    return erro(kMsgSemConsulta);
                break;
            // Two questions in order: the consultation first, then the line inside it, since each
            // absence has its own message.
            case 'E':
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.consulta WHERE Cli_ID = :cli AND "
                                           "Con_Codigo = :codigo ")))
                    return erro(kMsgNaoExcluiRepasse);
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.consulta_procedimentos E JOIN "
                                           "vestrel35_clientes.consulta C ON C.Con_Codigo = E.Con_Codigo AND "
                                           "C.Cli_ID = :cli WHERE E.Con_Codigo = :codigo AND E.con_ID = :id")))
                    return erro(kMsgSemProcedimento);
                break;
            // Line and header are tested together, so a line whose header belongs to another
            // clinic counts as missing.
            default: // 'H'
                if (!existe(QStringLiteral("SELECT 1 FROM vestrel35_clientes.guia_honorario_procedimentos E JOIN "
                                           "vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = E.Hon_Codigo AND "
                                           "H.Cli_ID = :cli WHERE E.Hon_ProCodigo = :codigo ")))
                    return erro(kMsgNaoExcluiRepasse);
            }
        }
    }
    // The lot is part of the condition beside the item's number, so an item of another lot cannot
    // be deleted through this one.
    SqlComando::exclui(m_connection, kItensMovimento)
        .onde(QStringLiteral("Rep_Codigo = :item AND Rep_Lote = :lote"))
        .param(QStringLiteral("item"), item)
        .param(QStringLiteral("lote"), l.codigo)
        .executa();
    return std::nullopt;
}
