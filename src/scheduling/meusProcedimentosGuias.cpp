/*
 * Finds an operator's procedures for a coding standard and checks whether an appointment's guide
 * already carries one of them. PadroesCodificacao turns standard and guide kind into code
 * prefixes, which padraoDosCodigos joins into one regular expression for the query.
 * RetornaCodificacaoPadrao leaves its rows in the shared dsLocalizarProced, and
 * VerificaSeTemConsulta compares against those rows, so it must run after it, with no other use of
 * that dataset in between.
 */
#include "meusProcedimentosGuias.h"

#include "DatasetCatalog.h"
#include "DmClinicaDados.h"
#include "Session.h"

#include <QRegularExpression>
#include <QSet>

namespace meusProcedimentos {

namespace {

// The exam groups of the third standard ("03"): four digits each, in their parameters' order.
constexpr const char *kExames03[] = {
    "0102", "0103", "0104", "0201", "0301", "1202", "1501", "1502", "1503", "1601", "1603", "1604", "1701", "2001",
    "2002", "2101", "2201", "2202", "2301", "2401", "2402", "2403", "2501", "2502", "2503", "2506", "2507", "2510",
    "2512", "2513", "2601", "2602", "2603", "2604", "2702", "2703", "2704", "2801", "2802", "2803", "2804", "2805",
    "2806", "2807", "2808", "2809", "2810", "2811", "2812", "2813", "2814", "2815", "2816", "2817", "2902", "3001",
    "3002", "3101", "3102", "3103", "3104", "3105", "3106", "3107", "3108", "3109", "3110", "3111", "3201", "3202",
    "3203", "3204", "3205", "3206", "3207", "3208", "3209", "3210", "3211", "3212", "3213", "3301", "3401", "3501",
    "3502", "3601", "3701", "3702", "3703", "3704", "3705", "3706", "3801", "3802", "3803", "3901", "3902",
};
// Stops the build when a group is added or dropped without changing this count.
static_assert(std::size(kExames03) == 97);

// The pattern of the codes that begin with one of the LIKE prefixes ("101%" -> "^(101)"); no
// prefix: null, every code.
QVariant padraoDosCodigos(const QStringList &prefixos)
{
    if (prefixos.isEmpty())
        return QVariant();
    QStringList partes;
    for (QString p : prefixos) {
        // Removes the last character unchecked, so every prefix must end in "%": a bare "40" would
        // become "4" and match far more codes.
        p.chop(1); // the trailing "%"
        partes << QRegularExpression::escape(p);
    }
    // The three exam prefixes of "01" give "^(201|40|41)". Without the parentheses "^" would bind
    // to 201 only, and 40 or 41 would match anywhere in a code.
    return QString(QStringLiteral("^(") + partes.join(QLatin1Char('|')) + QLatin1Char(')'));
}

} // namespace

std::optional<QStringList> PadroesCodificacao(const QString &codificacao, const QString &tipoGuia)
{
    const bool consulta = tipoGuia == QLatin1String("CONSULTA");
    const bool exames = tipoGuia == QLatin1String("EXAMES");
    if (codificacao == QLatin1String("01") || codificacao == QLatin1String("02")) {
        if (consulta)
            return QStringList{QStringLiteral("101%")};
        if (exames)
            return QStringList{QStringLiteral("201%"), QStringLiteral("40%"), QStringLiteral("41%")};
        // An empty list means no restriction on the code, unlike the nullopt below, which stops
        // the search.
        return QStringList{};
    }
    if (codificacao == QLatin1String("03")) {
        if (consulta)
            return QStringList{QStringLiteral("0101%")};
        if (exames) {
            QStringList l;
            for (const char *p : kExames03)
                l << QString::fromLatin1(p) + QLatin1Char('%');
            return l;
        }
        return QStringList{};
    }
    return std::nullopt;
}

int RetornaCodificacaoPadrao(const QString &codificacao, const QString &tipoGuia, qint64 opId)
{
    CatalogDataset &ds = *DmClinica->dsLocalizarProced;
    // Closed before the standard is checked, so an unknown one cannot leave an earlier operator's
    // rows for VerificaSeTemConsulta.
    ds.close();
    const std::optional<QStringList> padroes = PadroesCodificacao(codificacao, tipoGuia);
    if (!padroes)
        return 0;
    ds.setParam(QStringLiteral("pCliID"), Session.cliId());
    ds.setParam(QStringLiteral("pOpID"), opId);
    ds.setParam(QStringLiteral("pProCodigos"), padraoDosCodigos(*padroes));
    ds.open();
    return ds.recordCount();
}

bool VerificaSeTemConsulta(qint64 conNumero)
{
    CatalogDataset &guia = *DmClinica->dsProcedGuiaExames;
    guia.close();
    guia.setParam(QStringLiteral("pCliID"), Session.cliId());
    guia.setParam(QStringLiteral("pGuRegOrigem"), conNumero);
    guia.setParam(QStringLiteral("pGuTipoGuia"), QStringLiteral("S"));
    guia.setParam(QStringLiteral("pGuRegTipo"), QStringLiteral("O"));
    guia.open();
    if (guia.isEmpty())
        return false;
    // Codes are read by position, so Pro_Codigo must stay the first column of dsProcedGuiaExames;
    // repeated lines collapse into one entry.
    QSet<QString> codigos;
    for (int i = 0; i < guia.recordCount(); ++i)
        codigos.insert(guia.valueAt(i, 0).toString());
    CatalogDataset &proced = *DmClinica->dsLocalizarProced;
    // Closed here when the last standard was unknown, in which case there is nothing to compare
    // with.
    if (!proced.isOpen())
        return false;
    const int col = proced.fieldIndex(QStringLiteral("Pro_Codigo"));
    for (int i = 0; i < proced.recordCount(); ++i)
        if (codigos.contains(proced.valueAt(i, col).toString()))
            return true;
    return false;
}

} // namespace meusProcedimentos
