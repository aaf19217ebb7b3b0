#pragma once
// What the finance prints share: the font, a day and an amount as printed, and the clinic's
// heading (logo, trade name, heading text, date of issue).
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "Report.h"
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

// The clinic's heading at the top of a title band `largura` wide: the logo in its frame, the
// trade name and the heading text beside it, the date and time of issue on the right.
inline void cabecalhoClinica(ReportBand &t, double largura)
{
    t.box({0, 0, 42, 24}, 0.2);
    t.image({1, 1, 40, 22}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    t.expr({45, 1, largura - 100, 5}, [](const ReportContext &c) {
         return c.variable(QStringLiteral("Cli_Fantasia")).toString();
     }).setFont(arial(10, true));
    t.expr({45, 6, largura - 100, 8}, [](const ReportContext &c) {
         return c.variable(QStringLiteral("Cli_Cabecalho")).toString();
     }).setFont(arial(8));
    t.text({largura - 55, 1, 55, 5}, QStringLiteral("Emissão: [Date] [Time]")).setFont(arial(7)).alignRight();
}

} // namespace FinanceiroImpressao
