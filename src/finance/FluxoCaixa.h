#pragma once
// The clinic's cash flow without widgets: the months that have payables or receivables (newest
// first), and the search of one month or of a typed text: payable instalments as outflows
// (values negated) and receivable instalments as inflows in one list by date, with the six
// totals summed over exactly the listed rows.
//
//   FluxoCaixa::Consulta c(conn, cliId);
//   auto r = c.pesquisa({.receberTodos = true, .mes = FluxoCaixa::Mes{3, 2025}});
#include "Dinheiro.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DbConnection;

namespace FluxoCaixa {

struct Mes
{
    int mes = 0, ano = 0;
    QString data() const; // "3/2025": the month without leading zero
    bool operator==(const Mes &) const = default;
};
// The month of a day.
Mes mesDe(const QDate &dia);

// What a search takes. Without a month the typed text is searched over every month and status.
struct Filtro
{
    bool receberTodos = false; // "Incluir a receber": every receivable, else received ones ("R")
    bool pagarTodos = false;   // "Incluir a pagar": every payable, else paid ones ("P")
    std::optional<Mes> mes;
    QString texto; // begins-with, "%" and "_" matching themselves
};

struct Linha
{
    QString tipo; // "P" payable, "R" receivable
    QDateTime data;
    QString descricao, descricao2;
    int parcela = 0, totalParcela = 0;
    std::optional<Dinheiro> valor, final; // payables negated; NULL stays none
};

// A sum over no rows is none (shown empty).
struct Totais
{
    std::optional<Dinheiro> entradas, entradasRecebidas; // receivables listed: instalments, received
    std::optional<Dinheiro> saidas, saidasPagas;         // payables listed: instalments, paid (negative)
    std::optional<Dinheiro> caixa, caixaPagosRecebidos;  // all listed: instalments, executed
};

struct Resultado
{
    QList<Linha> linhas;
    Totais totais;
};

// "Tipo" as printed: "Pagamento" for "P", "Recebimento" for "R".
QString textoTipo(const QString &tipo);

class Consulta
{
public:
    Consulta(DbConnection &connection, qint64 cliId);

    // The months having rows, newest first (year, then month number).
    QList<Mes> meses() const;
    Resultado pesquisa(const Filtro &f) const;

private:
    DbConnection &m_connection;
    qint64 m_cliId;
};

inline const QString kCaption = QStringLiteral("VESTREL DIZEZURI");
inline const QString kMsgSemMes = QStringLiteral("Selecione a data para pesquisar.");
inline const QString kMsgSemTexto = QStringLiteral("Informe o que deseja pesquisar");

} // namespace FluxoCaixa
