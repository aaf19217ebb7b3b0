#pragma once
// The one way the older (3.x) guide content is written: the SP/SADT and consultation guides on
// the appointment row (consulta, its lines consulta_procedimentos and other expenses
// consulta_outrasdespesas) and the fee guides (guia_honorario, guia_honorario_procedimentos).
// Every later writer of 3.x guide content goes through aplica() (the receipts do not).
//
// In one transaction guard aplica():
//   1. locks the guide row by clinic and key (SELECT ... FOR UPDATE) and reads its lines and
//      expenses;
//   2. refuses, writing nothing: the guide gone ("Erro ao localizar guia para edição, ..."),
//      finished (Con_FatFinaliz "F": "Esta guia já se encontra finalizada."), in a lot (ID_Lote /
//      Hon_Lote > 0; 0 or NULL is none: the caller's text, mensagemLote), or a paid-out line
//      (payout mark "S") among the lines to delete ("O repasse deste procedimento já foi feito,
//      alteração não permitida.");
//   3. asks the caller's calculation for the change, given the locked row, lines and expenses;
//   4. writes the removed, changed and new lines and expenses, the guide's columns, renumbers
//      the lines (Pro_Seq / Hon_Seq by Pro_Porte descending, Pro_Nome, key) and the expenses
//      (Out_sequencialItem by kind, description, key) and stores the totals from the stored lines
//      and expenses, in cents, whenever lines or expenses changed (or when asked);
//   5. commits. A conflict with another desk runs it all again (TransactionGuard::retrying).
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class DbConnection;

namespace GuiaAntigaAlteracao {

enum class Tabela { Consulta, Honorario };

struct Alvo
{
    DbConnection *conn = nullptr;
    qint64 cliId = 0;
    qint64 chave = 0; // Con_Codigo or Hon_Codigo
    Tabela tabela = Tabela::Consulta;
    QString mensagemLote = mensagemEmLote(); // the screen's text for a guide in a lot

    static QString mensagemEmLote(); // "Esta guia já se encontra em um lote, para alterar, remova do lote."
};

// The locked row, lines and expenses a calculation is given (GuiaAntigaTravada.h: the rules that
// read them include it; a screen only hands a calculation over).
struct GuiaTravada;

struct LinhaAlterada
{
    qint64 id = 0;
    QVariantMap colunas;
};

struct Alteracao
{
    QVariantMap colunas; // guide columns
    QList<qint64> linhasRemovidas;
    QList<LinhaAlterada> linhasAlteradas;
    QList<QVariantMap> linhasNovas; // the parent key is set here
    QList<qint64> despesasRemovidas;
    QList<LinhaAlterada> despesasAlteradas;
    QList<QVariantMap> despesasNovas; // Cli_ID and Con_Codigo are set here
    bool renumera = false;            // also without a change of lines
    bool somaTotais = false;          // also without a change of lines
};

using Calculo = std::function<Alteracao(const GuiaTravada &)>;

struct Resultado
{
    bool gravada = false;
    QString recusa; // the refusal's message when not written
};

QString mensagemNaoEncontrada();
QString mensagemFinalizada();
QString mensagemRepasse();

// Throws EDatabaseError (server) or the calculation's AppError; either way nothing is written.
Resultado aplica(const Alvo &alvo, const Calculo &calculo);

} // namespace GuiaAntigaAlteracao
