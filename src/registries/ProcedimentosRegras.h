#pragma once
// Rules of an operator's price table, without widgets: the total of a procedure, the save
// checks of the procedure registry and of the value dialog, and the code typed into the CID
// picker's code box.
#include "Dinheiro.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ProcedimentosRegras {

// Pro_VrTotal: the medical value + the film value + the UCO value, an empty (null or blank)
// value counting as 0. The three are the table's rates (a UCO value may carry fractions of a
// cent): they are added as they are and the sum is brought to the cent once.
Dinheiro TotalProcedimento(const QVariant &vrMedico, const QVariant &vrFilme, const QVariant &ucoValor);

// The fields whose change recomputes the total while a row is included or altered: the
// procedure registry also recomputes on the second-procedure percentage, the value dialog
// only on the three values.
QStringList CamposDoTotal(bool comSegundoProcedimento);

// The boxes the save checks look at.
enum class Campo { Codigo, VrMedico, SegundoProcedimento, UcoValor, VrTotal, Descricao, TabelaTISS };

// The boxes' texts (a box is blank when its text, trimmed, is empty).
struct Textos
{
    QString codigo;
    QString vrMedico;
    QString segundoProcedimento;
    QString ucoValor;
    QString vrTotal;
    QString descricao;
    QString tabelaTiss;
};

struct Falha
{
    Campo campo;       // the box that gets the focus (and the colour in the registry)
    QString mensagem;
};

// The procedure registry's save checks, in order; the first that fails. A total of 0 passes
// (only a blank box fails); the TISS table is not checked.
std::optional<Falha> VerificaCadastro(const Textos &t);

// The value dialog's save checks, in order: code, medical value, total, description, TISS table.
std::optional<Falha> VerificaValorizacao(const Textos &t);

// The code the CID picker looks up for the text of its code box ("A01.0" mask): the whole
// text when the digit after the point is filled, otherwise its first three characters
// ("A01" for "A01." or "A01"). Blanks of the mask are not part of the code.
QString CodigoCIDDigitado(const QString &texto);

} // namespace ProcedimentosRegras
