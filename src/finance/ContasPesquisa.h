#pragma once
// The searches of the receivables and payables browsers: each one set of values for the fixed
// condition of the shared lists (dsRecebimentos/dsPagamentos) and their sums (the clinic always
// bound, dates as values, typed text escaped for LIKE, the parts a search leaves out null), so
// that the footer sums exactly the rows listed. A month is the range of its days; "Vencidos" and
// "A Vencer" count whole days.
//
//   using namespace ContasPesquisa;
//   const Condicao c = mes(Conta::Receber, cliId, 5, 2024);
//   aplica(*DmClinica->dsRecebimentos, *DmClinica->dsRecebimentosSoma, c);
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
    // The parameters of the search (pCLiID, pDe, pAteExclusive, pStatus, pGrupo, pTexto); any
    // other parameter of the list is null.
    QVariantMap parametros;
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

// Gives the list and its sums (the catalogue's dsRecebimentos and dsRecebimentosSoma, or the
// payables' pair) the condition's values, every other parameter null, and opens both.
void aplica(Dataset &lista, Dataset &soma, const Condicao &c);

} // namespace ContasPesquisa
