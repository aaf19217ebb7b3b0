#pragma once
// The rules of the executed-procedure lines of a TISS 4.00 SP/SADT or fee guide, shared by the
// procedure line dialog, the recalculation and the fee guide: the degree percentage, the count
// of a code's lines already on the guide, the access-route and technique tables, the price of
// one unit, the line a unit becomes, and the other-expense row. No widgets.
//
//   const auto op = LinhaProcedimento::lePercentuais(conn, cliId, opId);
//   const auto u = LinhaProcedimento::precoUnidade(entrada, [&](const QString &cod, const QString &prof) {
//       return LinhaProcedimento::RetornaQtdeProcedRepeteSADT(conn, cliId, cod, prof, guId);
//   });
//   // u.preco.vrUnit, u.preco.vrTotal, u.preco.vrUco, u.itemVia ...
#include "LinhaPreco.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class DbConnection;

namespace LinhaProcedimento {

// The operator's participation percentages per degree and its UCO flag (cad_operadoras).
struct PercentuaisOperadora
{
    double cirurgiao = 0;      // Op_Cirurgiao, degree "00"
    double auxiliar1 = 0;      // Op_1Auxlilio, "01"
    double auxiliar2 = 0;      // Op_2Auxlilio, "02"
    double auxiliar3 = 0;      // Op_3Auxlilio, "03"
    double auxiliar4 = 0;      // Op_4Auxlilio, "04"
    double instrumentador = 0; // Op_Instrumentador, "05"
    double anestesista = 0;    // Op_Anestesista, "06"
    QString flagUco;           // Op_UCO: "X" = an exam counted once gets 70 % of its UCO
};

// The operator's row of the clinic; zeros and an empty flag when the clinic has no such operator.
PercentuaisOperadora lePercentuais(DbConnection &conn, qint64 cliId, qint64 opId);

// The degree's participation percentage: "00" to "06" the operator's percentage when it is
// above 0, else semPercentual (100 on the 4.00 guides, 0 on the older ones); every other degree
// (also an empty or unknown one) 100.
double percentualGrau(const QString &grau, const PercentuaisOperadora &op, double semPercentual = 100);

// The guide's lines (Qtde > 0) of the code and, when the professional's text is not blank, of
// that professional: code and professional compared in their stored form (trimmed, "." and
// "-" removed from the professional). Reads the database, so it sees every line already
// written, also those of the caller's open transaction. Only guides of the clinic count.
int RetornaQtdeProcedRepeteSADT(DbConnection &conn, qint64 cliId, const QString &codigo, const QString &profissional,
                                qint64 guId);

// The same count over lines at hand (a locked guide's lines and the units added to them).
struct LinhaContada
{
    QString codigo;      // CodigoProcedimento
    QString codigoOpCPF; // CodigoOpCPF as stored
    int qtde = 0;
};
int contaRepeticoes(const QList<LinhaContada> &linhas, const QString &codigo, const QString &profissional);

// The access route (TISS table 61) and the technique (TISS table 48) by the radio item; -1 is
// "none chosen".
struct ItemVia
{
    int item;
    QString texto;
    int percentual;
    QString via; // the stored Via, empty for none
};
struct ItemTecnica
{
    int item;
    QString texto;
    QString tecnica; // the stored Tecnica, empty for none
};
const QList<ItemVia> &vias();
const QList<ItemTecnica> &tecnicas();
int percentualVia(int item);     // 100 for none, 0 and 1; 50 for 2; 70 for 3
QString codigoVia(int item);     // "1", "2", "3"; empty otherwise
QString codigoTecnica(int item); // "1", "2", "3"; empty otherwise

// What the dialog shows for one unit of the loaded procedure.
struct EntradaUnidade
{
    QString grau;        // the degree's two-digit code (the first two characters of the list's text)
    QString codigo;      // the procedure's code (trimmed here)
    QString codOpCPF;    // the professional's CPF or code as typed
    double vrMedico = 0; // professional value (a rate of the price table, see EntradaLinha)
    double vrUco = 0;    // likewise
    Dinheiro vrFilme;
    double fator = 1; // reduction or increase factor
    int itemVia = -1; // the chosen route item
    PercentuaisOperadora operadora;
    double semPercentual = 100; // the percentage of a degree "00"-"06" the operator leaves at 0
};

struct PrecoUnidade
{
    QString tipo;     // "E" exam, "P" procedure
    int itemVia = -1; // the route after the rule: item 1 for an exam
    int percVia = 100;
    double percGrau = 100;
    int repeticoes = 0;                  // the count the price took
    meusProcedimentos::LinhaPreco preco; // quantity 1: vrUnit (with the film), vrTotal = unit x factor
};

// The count: (code, professional) -> lines already on the guide.
using Contagem = std::function<int(const QString &codigo, const QString &profissional)>;

// One unit priced: an exam ("E") takes route item 1 and counts the code's lines whoever the
// professional; a procedure keeps its route and counts the professional's lines.
PrecoUnidade precoUnidade(const EntradaUnidade &e, const Contagem &contagem);

// The procedure a unit is of (a row of the operator's price table).
struct Procedimento
{
    qint64 proId = 0;
    QString codigo;    // Pro_Codigo
    QString nome;      // Pro_Nome
    QString tabela;    // Pro_TabelaTISS
    QString porteSala; // Pro_PorteSala
};

// The executing professional written with the line.
struct Profissional
{
    qint64 medId = 0;
    QString nome;        // NomeProfissional
    QString grau;        // GrauPart
    QString codigoOpCPF; // as typed; stored without "." and "-"
    QString conselho;    // Med_CRMTabTISS
    QString numeroConselho;
    QString uf;
    QString cbo;
};

// The refusal of a professional whose name or CPF/code does not fit the line's columns
// (NomeProfissional 70, CodigoOpCPF 14), naming the field; empty when both fit.
QString recusaProfissional(const Profissional &p);

using Colunas = QList<QPair<QString, QVariant>>;

// The columns of the line one unit becomes (quantity 1); the professional's columns only with
// a professional. Columns not named stay null.
Colunas linhaDaUnidade(qint64 guId, const QDate &guData, const Procedimento &pro, const PrecoUnidade &u,
                       int itemTecnica, double fator, const std::optional<Profissional> &profissional);

// --- other expenses ---

// The expense kind written for a registry letter: "G" -> "01", "T" and "A" -> "07"; empty for
// any other letter (a daily rate "D" is not entered here).
QString tipoDespesa(const QString &taxTipo);
// The line rule's total (meusProcedimentos::totalLinha): the unit to the cent x quantity x
// factor, rounded to the cent.
Dinheiro totalDespesa(Dinheiro vrUnit, double quantidade, double fator);

} // namespace LinhaProcedimento
