#pragma once
// The guides of the new-standard lots as lot-file elements: the consultation (guiaConsulta), the
// SP/SADT (guiaSP-SADT) and the individual fee (guiaHonorarios) guide, from the rows their
// routines return, in every TISS version of the lot files. Each leaf carries its caption and its
// TISS length, so the writing is the check: a value that cannot make a valid file (missing, too
// long, over the standard's limit, an item number that is no number) becomes a problem of the
// message, named by guide and field ("item <SeqRef>: " in front of a line's field), and the
// message is never saved. Families (guide types identical inside each): 3.03.01-3.03.03,
// 3.04.00-3.05.00 (items and expenses carry sequencialItem), 4.00.00-4.01.00.
#include "TissMensagem.h"
#include "common/Dinheiro.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace LoteNovoGuias {

// One row of a routine or query, by column name.
using Linha = QVariantMap;

struct Guia
{
    // Named in a problem when the routine returned nothing.
    QString numero;
    QString paciente;
    // The routine's row (sp_guiaconsulta, sp_guiaexame, sp_guiahonorario); nothing: "Guia não
    // encontrada."
    std::optional<Linha> linha;
    // Consultation: its lines (the one with the lowest GuiProcedID is written); SP/SADT and fee:
    // the executed lines in the routine's order.
    QList<Linha> itens;
    // SP/SADT: the other expenses (consulta_outrasdespesas), by Out_sequencialItem.
    QList<Linha> despesas;
};

// How a problem names the guide: "Guia <NumGuiaPrestador> - <NomePaciente>" of its row, else of
// the lot's list.
QString ondeGuia(const Guia &guia);

// The lot's kind ("C", "E", "H") and its guide element.
const char *elementoGuia(const QString &tipoGuia);

// Appends the guide to the message (kind "C", "E" or "H").
void escreve(TissMensagem &msg, const QString &tipoGuia, const Guia &guia);
void escreveConsulta(TissMensagem &msg, const Guia &guia);
void escreveExame(TissMensagem &msg, const Guia &guia);
void escreveHonorario(TissMensagem &msg, const Guia &guia);

// The largest values the standard takes: an item's money (8 digits, 2 of them decimals), a
// guide's totals (10, 2), a quantity (3 digits), a reduction or increase factor (3, 2).
inline constexpr Dinheiro kMaxValorItem = Dinheiro::deCentavos(99999999);    // 999999,99
inline constexpr Dinheiro kMaxValorTotal = Dinheiro::deCentavos(9999999999); // 99999999,99
inline constexpr int kMaxQuantidade = 999;
inline constexpr double kMaxFator = 9.99;

} // namespace LoteNovoGuias
