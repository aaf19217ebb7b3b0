#pragma once
// The check of a procedure line before it is written, one rule for every dialog that enters
// one: the 4.00 SP/SADT and fee guides' line dialog, the older SP/SADT and fee guides' and the
// booking form's line editor. No widgets: the dialog describes what is entered, the rule answers
// with the field that refuses it and the message, and the dialog puts the focus on its box.
//
//   LinhaProcedimento::EntradaLinha e;  // what the dialog shows
//   if (const auto r = LinhaProcedimento::confereLinha(e, regras)) { info(r->mensagem); focus(r->campo); }
#include "LinhaProcedimento.h"

#include <QString>

#include <functional>
#include <optional>

namespace LinhaProcedimento {

enum class CampoLinha {
    Busca,        // the search (no procedure, none chosen, one that cannot be written)
    Quantidade,   // the quantity
    Via,          // the access route
    Tecnica,      // the technique
    Grau,         // the degree of participation
    CodigoOpCPF,  // the professional's CPF or code at the operator
    Profissional, // the professional
};

struct RecusaLinha
{
    CampoLinha campo;
    QString mensagem;
};

// What the dialog shows when "Salvar" is pressed.
struct EntradaLinha
{
    bool listaComLinhas = false; // the procedure search is open and found something
    bool escolhido = false;      // a procedure of the list was chosen (its name is shown)
    Procedimento procedimento;   // the current procedure of the list
    int quantidade = 0;
    int itemVia = -1;     // -1: none chosen
    int itemTecnica = -1; // -1: none chosen
    // A professional goes with the line (one is chosen and "without the doctor" is not marked).
    bool comProfissional = false;
    QString grau;        // the degree list's text ("12 Clínico"); only with a professional
    QString codigoOpCPF; // as typed; only with a professional
    // The chosen professional's columns, when he was found in the dialog's list.
    std::optional<Profissional> profissional;
};

// What one dialog checks beyond the checks every line has.
struct RegrasLinha
{
    // A procedure must have been chosen in the list, not only found.
    bool exigeEscolha = true;
    // The procedure's own refusal (empty: it may be written) and when it is asked: right after
    // the list, or last of all.
    std::function<QString(const Procedimento &)> confereProcedimento;
    bool procedimentoPorUltimo = false;
    // The professional's refusal (what the line's columns cannot hold); empty: not checked.
    std::function<QString(const Profissional &)> confereProfissional;
};

// The checks in the dialogs' order: a list with procedures ("Selecione um procedimento."), a
// chosen one, the quantity, the route, the technique, then with a professional the degree (two
// digits) and the CPF or code, and the professional's and the procedure's own refusals. None when
// the line may be written. A professional's refusal that speaks of the CPF names that box.
std::optional<RecusaLinha> confereLinha(const EntradaLinha &e, const RegrasLinha &regras);

// --- an other-expense row of a 4.00 SP/SADT guide ---

enum class CampoDespesa { Codigo, Taxa, Quantidade, Fator, Tabela };

struct RecusaDespesa
{
    CampoDespesa campo;
    QString mensagem;
};

// What the expense dialog shows when "Salvar" is pressed.
struct EntradaDespesa
{
    QString codigo; // the code box
    QString taxa;   // the fee list's text
    double quantidade = 0;
    double fator = 0;
    QString tabela; // the TISS table list's text
};

// A fee of the operator's registry: its letter (tax_tipo), description and unit (UndNumero of the
// registry's unit; none when that unit is not known).
struct TaxaCadastrada
{
    QString tipoTaxa;
    QString descricao;
    std::optional<QString> unidade;
};
using BuscaTaxa = std::function<std::optional<TaxaCadastrada>(const QString &codigo)>;

// The row the checks accepted: the kind written (tipoDespesa), the fee's description and unit.
struct DespesaConferida
{
    QString tipo;
    QString descricao;
    QString unidade;
};

// The checks in the screen's order (code, fee, quantity, factor, TISS table), then the fee of the
// code, asked of `busca` only when they pass: registered with a letter this guide writes, its
// unit known, its description within the row's 150 characters. None when the row may be
// written, *aceita then holding what is written.
std::optional<RecusaDespesa> confereDespesa(const EntradaDespesa &e, const BuscaTaxa &busca,
                                            DespesaConferida *aceita);

} // namespace LinhaProcedimento
