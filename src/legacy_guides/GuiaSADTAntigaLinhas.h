#pragma once
// The older (3.x) SP/SADT guide's lines filled from a saved model ("Carregar") or repriced from
// the operator's price table ("Recalcular"), each as one call of the change primitive
// (GuiaAntigaAlteracao::aplica: one transaction that re-checks the guide's locks on the locked
// row). Both are refused, writing nothing, while any line is paid out.
//
// "Recalcular" reprices in place: the lines and their ids stay; a line of quantity n > 1 keeps
// its id at quantity 1 and gets n - 1 copies; every unit's Pro_Aut is its line's former
// quantity; unit, total, UCO and film (the price table's) are written; route, technique,
// factor, times, porte, professional, payout and receipt columns are kept. Units are priced in
// list order (Pro_Porte descending, Pro_Nome, con_ID), each counting the units before it. A
// line whose code the operator's price table does not hold stays as it is.
//
// "Carregar" adds each model procedure pro_qtde times (lines of quantity 1, Pro_Aut pro_qtde),
// priced one after the other over the lines already there; a code gone from the price table
// gives an empty name and 0, a procedure whose price row has no TISS table refuses the load
// (naming it). With `substitui` the guide's lines are deleted first, in the same transaction.
#include "GuiaAntigaAlteracao.h"
#include "LinhaProcedimento.h"

#include <QString>
#include <optional>

class DbConnection;

namespace GuiaSADTAntigaLinhas {

using GuiaAntigaAlteracao::Resultado;

QString mensagemLoteRecalculo(); // "A guia está em um lote, retire antes de recalcular."
QString mensagemLoteAlteracao(); // "A guia está em um lote, retire antes de alterar."
QString mensagemSemLinhas();     // "Não existem procedimentos para recalcular."

Resultado recalcula(DbConnection &conn, qint64 cliId, qint64 conCodigo);

struct Carga
{
    qint64 idGuia = 0;      // the model
    bool substitui = false; // the guide's lines are deleted first
    // the professional chosen in the dialog: his degree and code price the units; his columns
    // are written unless the model is loaded without professional
    LinhaProcedimento::Profissional profissional;
    bool incluiProfissional = true;
};

// A model of another clinic or another operator than the guide's loads nothing (refused).
Resultado carregaModelo(DbConnection &conn, qint64 cliId, qint64 conCodigo, const Carga &c);

} // namespace GuiaSADTAntigaLinhas
