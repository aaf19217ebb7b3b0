#pragma once
// What the payout and cash-flow prints share: the font, a day and an amount as printed.
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "ReportFonts.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <optional>

namespace FinanceiroImpressao {

inline QFont arial(double pontos, bool negrito = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), pontos, negrito);
}

// "dd/MM/yyyy", empty for NULL.
inline QString dia(const QVariant &v)
{
    if (v.isNull())
        return {};
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// "R$ 1.234,50", empty for NULL.
inline QString dinheiro(const QVariant &v)
{
    return v.isNull() ? QString() : Forms::textoMoeda(DinheiroBanco::le(v));
}
inline QString dinheiro(const std::optional<Dinheiro> &v)
{
    return v ? Forms::textoMoeda(*v) : QString();
}

} // namespace FinanceiroImpressao
