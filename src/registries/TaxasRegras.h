#pragma once
// Rules of an operator's list of fees, gases, rentals and daily rates, without widgets: the
// save checks of the fee registry, the colour of each kind in its list, and the value read from
// the "Valor" box.
#include "Dinheiro.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

namespace TaxasRegras {

// The boxes the save checks look at.
enum class Campo { Codigo, Descricao, Unidade, Tipo, TabelaTISS };

// What the boxes show: a text is blank when, trimmed, it is empty; the unit and the TISS table
// by the text their choice shows; the kind by its letter (empty when no kind is chosen).
struct Textos
{
    QString codigo;
    QString descricao;
    QString unidade;
    QString tipo;
    QString tabelaTiss;
};

struct Falha
{
    Campo campo; // the box that gets the focus
    QString mensagem;
};

// The registry's save checks, in order: code, description, unit, kind, TISS table; the first
// that fails.
std::optional<Falha> VerificaCadastro(const Textos &t);

// The list's colour of a kind: "T" fee and "A" rental green, "G" gas red, "D" daily rate
// cyan; an invalid colour for anything else (the list's own).
QColor CorDoTipo(const QString &tipo);

// The unit value typed into "Valor": a decimal comma, rounded to cents and held as a Dinheiro;
// a thousands point only when the box shows them (Milhares::Aceita: "1.500,00" is 1500, "1.5"
// nothing). Null when the box is blank; nothing (std::nullopt) when the text does not read as
// money.
std::optional<QVariant> LeValor(const QString &texto, Dinheiro::Milhares milhares = Dinheiro::Milhares::Recusa);

// Why "Save" refuses the text of "Valor" (a required column) as LeValor read it (`lido`), naming
// the field: a text it could not read ("Valor: '1.5' não é um valor válido."), a blank box
// ("Valor: informe o valor.") or a negative rate ("Valor: o valor não pode ser negativo."); none
// when it may be stored.
std::optional<QString> RecusaValor(const QString &texto, const std::optional<QVariant> &lido);

} // namespace TaxasRegras
