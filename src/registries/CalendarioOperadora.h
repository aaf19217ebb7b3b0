#pragma once
// The billing calendar of an operator (calendario_operadora): on which days the clinic
// delivers its billing. The form works on an option (0 to 7) and 31 day slots; the table holds
// one row of seven fields, or none. These functions turn one into the other; they never
// throw, and a row written elsewhere that they cannot read gives released days.
#include <QString>

#include <array>
#include <optional>

namespace CalendarioOperadora {

// The options of the calendar, in the order of the form's choice.
enum Opcao {
    NenhumaOpcao = 0, // no row
    QualquerDia = 1,
    TodaSegunda = 2,
    TodaTerca = 3,
    TodaQuarta = 4,
    TodaQuinta = 5,
    TodaSexta = 6,
    DiasSelecionados = 7,
};

// The 31 day slots: slot d-1 holds day d written with two digits ("05") when the day is
// chosen, "00" when not.
using Datas = std::array<QString, 31>;

// Every slot "00".
Datas LimpaArray();
// The slots of the pressed day buttons (pressed[d-1] for day d).
Datas datasDosDias(const std::array<bool, 31> &pressed);
// Whether day d (1 to 31) is chosen in the slots.
bool diaEscolhido(const Datas &datas, int dia);

// A row of calendario_operadora, as text ("" for null).
struct Campos
{
    QString calTodosDias;
    QString calTodaSeg;
    QString calTodaTer;
    QString calTodaQua;
    QString calTodaQui;
    QString calTodaSex;
    QString calDias;
    bool operator==(const Campos &) const = default;
};

struct Calendario
{
    int opcao = NenhumaOpcao;
    Datas datas = LimpaArray();
};

// Reading a row: the fields are tested in table order and each one that holds selects its
// option, so the last that holds wins ("X" in calTodosDias, then Monday to Friday, then a
// calDias that is not empty). With "Dias selecionados", day d is chosen when its slot
// (characters 2d-1 and 2d of calDias) is d with two digits; a slot holding anything else, or
// missing from a short text, leaves the day released. No row gives "Nenhuma opção".
Calendario ler(const std::optional<Campos> &row);

// The row that stores a calendar: the chosen field "X" and the others empty; for "Dias
// selecionados" the six day fields empty and calDias the 31 slots in day order (62
// characters). "Nenhuma opção" (or an option out of range) has no row.
std::optional<Campos> gravar(const Calendario &calendario);

// The 31 slots in day order, 62 characters.
QString textoDias(const Datas &datas);

} // namespace CalendarioOperadora
