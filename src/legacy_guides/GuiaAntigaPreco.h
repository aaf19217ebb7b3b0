#pragma once
// Pricing of the older (3.x) guide lines, without widgets: the price of one unit of a procedure
// (SP/SADT and fee guides), the line a unit becomes, the other-expense row and the line the
// booking form writes. Every price goes through the one line rule (meusProcedimentos::calculaLinha,
// through LinhaProcedimento::precoUnidade): the unit value holds base + UCO share + film with
// factor 1, the total is round2(unit x quantity x factor), so the factor counts once.
//
//   const auto op = LinhaProcedimento::lePercentuais(conn, cliId, opId);
//   auto linhas = GuiaAntigaPreco::leLinhas(conn, cliId, Tabela::Consulta, conCodigo);
//   const auto u = GuiaAntigaPreco::precifica(entrada, linhas);      // u.preco.vrUnit ...
//   QVariantMap linha = GuiaAntigaPreco::linhaDaUnidade(Tabela::Consulta, unidade, u);
//   linhas << GuiaAntigaPreco::contada(Tabela::Consulta, linha);       // the next unit repeats it
#include "GuiaAntigaAlteracao.h"
#include "LinhaProcedimento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class DbConnection;
class QSqlRecord;

namespace GuiaAntigaPreco {

using Tabela = GuiaAntigaAlteracao::Tabela;
using LinhaProcedimento::EntradaUnidade;
using LinhaProcedimento::LinhaContada;
using LinhaProcedimento::PercentuaisOperadora;
using LinhaProcedimento::PrecoUnidade;
using LinhaProcedimento::Procedimento;
using LinhaProcedimento::Profissional;

// The degree's percentage on an older guide: "00" to "06" the operator's percentage when it is
// above 0, else 0 (the line is then worth its UCO share and film only); any other degree 100.
double percentualDoGrau(const QString &grau, const PercentuaisOperadora &op);

// --- repetitions ---

// A stored line (consulta_procedimentos or guia_honorario_procedimentos) as the count sees it:
// every row counts, whatever its quantity.
LinhaContada contada(Tabela t, const QSqlRecord &linha);
LinhaContada contada(Tabela t, const QVariantMap &linha);
QList<LinhaContada> contadas(Tabela t, const QList<QSqlRecord> &linhas);
// The lines stored on the clinic's guide (empty for another clinic's guide).
QList<LinhaContada> leLinhas(DbConnection &conn, qint64 cliId, Tabela t, qint64 chave);

// One unit priced over the guide's lines: the degree percentage as above, the kind by the code
// (an exam takes route item 1 and counts the code's lines of any professional; a procedure keeps
// its route and counts the lines of the professional code, all of the code when it is blank),
// the route percentage, then calculaLinha with quantity 1.
PrecoUnidade precifica(const EntradaUnidade &e, const QList<LinhaContada> &linhas);

// --- the line of a unit ---

struct Unidade
{
    Procedimento procedimento; // code, name, table, Pro_PorteSala
    EntradaUnidade entrada;    // what the unit was priced from (film, factor)
    int itemTecnica = -1;
    int quantidadeDigitada = 1; // Pro_Aut of an SP/SADT line
    QDate data;
    QString horaInicio, horaFim; // "HH:MM"; "00:00", blank or not a time: none
    std::optional<Profissional> profissional;
};

// The refusal of a procedure a line cannot be written with (one whose row in the operator's price
// table has no TISS table), naming the procedure and what is missing; empty when it can.
QString confereProcedimento(const Procedimento &p);

// The refusal of a professional whose name or code does not fit the older line's columns
// (Med_Nome 100, the CPF or code 20 in stored form), naming the field; empty when both fit.
QString confereProfissional(const Profissional &p);

// The columns of the line (quantity 1) the unit becomes: Pro_Porte from Pro_PorteSala (0 when it
// is empty or not a number), route and technique items 1-3 or NULL, the professional's columns
// only with one (the code without "." and "-"). The parent key is left to the change primitive.
QVariantMap linhaDaUnidade(Tabela t, const Unidade &u, const PrecoUnidade &preco);

// A time box's text as stored: NULL for "00:00", a blank box or a text that is not a time.
QVariant horaGravada(const QString &hhmm);

// --- other expenses ---

struct EntradaDespesa
{
    QString codigo;    // the fee code typed (tax_codigo)
    QString descricao; // the fee's description (tax_descricao); empty: no fee chosen
    QString tipoTaxa;  // tax_tipo: "G", "T", "A"
    double quantidade = 1;
    Dinheiro vrUnit;
    Dinheiro vrTotalDigitado; // the total box, kept when the unit value is 0
    double fator = 1;
    QDate data;
    QString tabela;  // term_Codigo
    QString unidade; // UndNumero of the fee's unit; empty when none was found
};

enum class CampoDespesa { Codigo, Taxa, Quantidade, Fator, Tabela, Unidade, Descricao };

struct RecusaDespesa
{
    CampoDespesa campo;
    QString mensagem;
};

// unit x quantity x factor to the cent; the typed total when the unit value is 0.
Dinheiro totalDespesa(Dinheiro vrUnit, double quantidade, double fator, Dinheiro totalDigitado);

// The checks in the screen's order, then what the columns cannot hold: none when the row may be
// written.
std::optional<RecusaDespesa> confereDespesa(const EntradaDespesa &e);
QString mensagemUnidadeDesconhecida(); // "A unidade de medida desta taxa não foi encontrada, ..."

// The expense row (Out_sequencialItem 0, renumbered by the primitive; Cli_ID and Con_Codigo are
// set there).
QVariantMap despesa(const EntradaDespesa &e);

// --- the booking form's line ---

struct EntradaAgendamento
{
    Procedimento procedimento;
    int quantidade = 1;
    Dinheiro vrUnit; // the base unit value (the table's total rounded, or typed), factor 1
    double fator = 1;
    int itemVia = -1;
    int itemTecnica = -1;
    QDate data; // the appointment's date
    QString horaInicio, horaFim;
    std::optional<Profissional> profissional;
};

// unit x quantity x factor to the cent (the line rule).
Dinheiro totalAgendamento(Dinheiro vrUnit, int quantidade, double fator);

// The columns of the booking form's line: Pro_Qtde the quantity, and Pro_Aut too when the line
// is new (an alteration keeps the stored one); the professional's columns NULL without one.
QVariantMap linhaAgendamento(const EntradaAgendamento &e, bool nova);

} // namespace GuiaAntigaPreco
