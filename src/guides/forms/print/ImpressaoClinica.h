#pragma once
// The clinic's title block the list and lot prints share: logo, trade name, address with its
// postal code, documents and phone, the moment of printing and "Sistema DormIAN", filled from
// the clinic row (frxEmpresa) when the print is bound.
#include <QString>
#include <QVariant>

class Report;
class ReportBand;
class ReportRowSource;

namespace ImpressaoClinica {

// Height of the band the block needs.
inline constexpr double kAltura = 40;

// Puts the block at the top of `band` (at least kAltura high) with `titulo` under it.
void titulo(ReportBand &band, double largura, const QString &titulo);
// The block's values from the clinic row (nothing when there is none).
void vincula(Report &report, ReportRowSource *empresa);

// The digits of a value put into a mask's "0" places ("00.000-000"); a value whose digits are
// not as many as the mask's places prints its digits unmasked.
QString mascara(const QVariant &valor, const QString &mask);
// "dd/MM/yyyy" of a date or date-time; empty for none.
QString dia(const QVariant &valor);
// "R$ 1.234,56"; empty for none.
QString dinheiro(const QVariant &valor);

} // namespace ImpressaoClinica
