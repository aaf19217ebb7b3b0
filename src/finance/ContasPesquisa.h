#pragma once
// The searches of the receivables and payables browsers: each one condition with its bound
// values (the clinic always bound, dates as values, typed text escaped for LIKE), used by the list
// and by its sums, so that the footer sums exactly the rows listed. A month is the range of its
// days; "Vencidos" and "A Vencer" count whole days.
//
//   using namespace ContasPesquisa;
//   const Condicao c = mes(Conta::Receber, cliId, 5, 2024);
//   aplica(*DmClinica->dsRecebimentos, *DmClinica->dsRecebimentosSoma, Conta::Receber, c);
//   auto r = combinada(Conta::Pagar, cliId, filtro);   // a Condicao, or the message to show
#include <QDate>
#include <QString>
#include <QVariantMap>

#include <variant>

class Dataset;

namespace ContasPesquisa {

enum class Conta { Receber, Pagar };

struct Condicao
{
    QString where;          // "WHERE Cli_ID=:pCLiID AND ..."
    QVariantMap parametros; // every :name of `where`
};

inline constexpr int kMaxTextoPesquisa = 150;
inline const QString kMsgSemOpcao = QStringLiteral("Selecione uma das opções de pesquisa");
inline const QString kMsgSemTexto = QStringLiteral("Informe o que deseja pesquisar");

// The month's rows (by the date to receive or the due date).
Condicao mes(Conta conta, qint64 cliId, int mes, int ano);
// Open rows due before today.
Condicao vencidos(Conta conta, qint64 cliId, const QDate &hoje);
// Receivables: every open row, of any date.
Condicao aReceber(qint64 cliId);
// Payables: open rows due from today to today + 7, whole days.
Condicao aVencer(qint64 cliId, const QDate &hoje);
// The rows of one instalment group; a key of 0 (single rows) lists nothing.
Condicao grupo(Conta conta, qint64 cliId, qint64 grupoId);

struct Filtro
{
    bool comTexto = false;
    QString texto;
    enum class Periodo { Nenhum, Intervalo, Dia } periodo = Periodo::Nenhum;
    QDate de, ate; // "Do intervalo:", both days whole
    QDate dia;     // "Do dia:"
};
// The combined search: its condition, or the message that refuses it (what to focus is the
// caller's: the text for kMsgSemTexto).
std::variant<Condicao, QString> combinada(Conta conta, qint64 cliId, const Filtro &f);

// The list's and the sums' statements for a condition.
QString sqlLista(Conta conta, const Condicao &c);
QString sqlSoma(Conta conta, const Condicao &c);
// Points the list and its sums to the condition and opens both.
void aplica(Dataset &lista, Dataset &soma, Conta conta, const Condicao &c);

} // namespace ContasPesquisa
