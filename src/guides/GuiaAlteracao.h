#pragma once
// The one way the 4.00 guide editors change a guide: every field edit, line change, total,
// charge-kind switch, "Validar"/"Liberar" and lot link goes through aplica(). Without widgets:
// the outcome is a Resultado; the editors show its message (GuiaTela.h, aplicaNaTela).
//
// In one transaction guard aplica():
//   1. locks the guide row by GuID and clinic (SELECT ... FOR UPDATE; optionally only a guide
//      of one kind), and reads its lines;
//   2. no row: Resultado::NaoEncontrada, nothing written; GuiFaturada "S" (the guide is in a
//      lot): Resultado::EmLote, nothing written (unless Opcoes::aceitaEmLote);
//   3. asks the caller's calculation for the change, giving it the locked row and lines (so
//      the log's "old" values are those of the row as it is now, never a stale view);
//   4. writes the changed columns, the new, changed and removed lines, optionally re-sums the
//      totals from the lines, puts the change's log line(s) on top of the row's current GuiLog
//      in the same UPDATE, and sets GuValida (by default "A");
//   5. commits. The caller refreshes its view afterwards.
//
//   using namespace GuiaAlteracao;
//   const Resultado r = aplica({conn, cliId, guId, "C"}, [&](const GuiaTravada &g) {
//       Alteracao a;
//       a.colunas["NumGuiaOperadora"] = novo;
//       a.log << "Alterou o número da guia na operadora de: " + g.texto("NumGuiaOperadora") + " para " + novo;
//       return a;
//   });
//
// The calculation may throw (AppError for a refusal, e.g. GuiaLarguras::confere): the whole
// change is undone and the error goes on to the caller. It runs inside the transaction, with
// the row locked: it must not show dialogs (ask before calling aplica).
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class DbConnection;

namespace GuiaAlteracao {

// The guide to change.
struct Alvo
{
    DbConnection *conn = nullptr; // the connection to write on (DmClinica->UniConnectionCliente)
    qint64 cliId = 0;             // the session clinic: a guide of another clinic is "not found"
    qint64 guId = -1;
    QString tipoGuia;             // "C", "S", "H": only a guide of that kind; empty: any kind
    QString usuario;              // the log's user; empty: the session's LoginPor
};

// The locked guide as the calculation sees it.
struct GuiaTravada
{
    QSqlRecord guia;          // every column of guia_tuss_novopadrao
    QList<QSqlRecord> linhas; // every column of its guia_tuss_novopadraoprocedimentos rows, by GuiProcedID

    QVariant valor(const QString &coluna) const { return guia.value(coluna); }
    QString texto(const QString &coluna) const { return guia.value(coluna).toString(); }
    // The line with this GuiProcedID; an empty record when the guide has none such.
    QSqlRecord linha(qint64 guiProcedId) const;
};

// One changed line: its GuiProcedID and the columns to write.
struct LinhaAlterada
{
    qint64 guiProcedId = 0;
    QVariantMap colunas;
};

// What one change writes. Money columns (names starting with "Vr") are rounded to cents.
struct Alteracao
{
    QVariantMap colunas;                 // guide column -> new value
    QStringList log;                     // action texts, in the order they happen: each becomes a
                                         // stamped line put on top (the last one ends up first)
    QList<LinhaAlterada> linhasAlteradas;
    QList<QVariantMap> linhasNovas;      // new lines (GuiID is set here)
    QList<qint64> linhasRemovidas;       // GuiProcedIDs of lines to delete
    // After the lines are written: VrTotalProced := the lines' VrTotal summed, VrTotalGerarl :=
    // VrTotalProced + the other totals (gases, fees and rents, daily rates, materials, OPME,
    // medicines; null counts 0), both in cents.
    bool somaTotais = false;
    // GuValida after the change: "A" for every edit; "V"/"F" for a passed check; empty: unchanged.
    QString guValida = QStringLiteral("A");
    // Further writes of the same change on the same connection and transaction (another table,
    // e.g. a lot's row), run after the lines and before the totals.
    std::function<void(DbConnection &, qint64 guId)> depois;

    // Nothing to write: no column, line, log text or extra write.
    bool vazia() const;
};

using Calculo = std::function<Alteracao(const GuiaTravada &)>;

enum class Resultado {
    Gravada,      // written and committed
    SemAlteracao, // the calculation gave an empty change: nothing written
    NaoEncontrada,
    EmLote,
};

struct Opcoes
{
    bool aceitaEmLote = false; // the billing lots' own moves of a guide already in a lot
};

// Throws EDatabaseError (server), AppError (the calculation's refusal); either way nothing is written.
// A conflict with another desk (deadlock, lock wait timed out) runs the whole change again
// (TransactionGuard::retrying; inside a caller's transaction the caller's action is the one run again).
Resultado aplica(const Alvo &alvo, const Calculo &calculo, const Opcoes &opcoes = {});

// The editors' messages.
QString mensagemNaoEncontrada(); // "Erro ao localizar guia para edição, ..."
QString mensagemEmLote();        // "Esta guia esta em um lote, este campo não pode ser alterado."
QString tituloPadrao();          // "VESTREL DIZEZURI"

// A column name of the table quoted for SQL text (names come from code, never from the user;
// checked all the same): AppError naming it when the table has no such column (SqlNames::coluna).
QString coluna(DbConnection &conn, const QString &tabela, const QString &nome);

// The locked-row read alone (no change): the guide and lines as aplica() gives them to the
// calculation; an empty guia record when not found. For tests and read-before-ask callers.
GuiaTravada le(const Alvo &alvo);

} // namespace GuiaAlteracao
