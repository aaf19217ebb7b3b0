/*
 * Composes a doctor's council columns from the council code and number. ComporIdentidade
 * normalises the code, asks the two lookup functions for their texts and writes what they return.
 * Both accept the same codes, so the two columns change together or not at all.
 */
#include "ConselhoProfissional.h"

#include "Dataset.h"

#include <array>

namespace Conselho {

namespace {
// Prefix of Med_CRM and abbreviation of codes 1..9 (code 10: no prefix, "N/A").
constexpr std::array<const char *, 9> kSiglas = {"CRAS", "COREM", "CRF", "CRFA", "CREFITO", "CRM", "CRN", "CRO", "CRP"};
// Sits just past the nine prefixes. The table bound is tested before this value, so a tenth prefix
// would take over code 10.
constexpr int kOutros = 10;
} // namespace

int CodigoConselho(const QVariant &conCodigo)
{
    bool ok = false;
    // Null or non-numeric content fails the conversion and becomes 0, which lies outside 1..10 and
    // so composes nothing.
    const int codigo = conCodigo.toString().trimmed().toInt(&ok);
    return ok ? codigo : 0;
}

std::optional<QString> PreencherCRMCompleto(int codigo, const QString &numero)
{
    if (codigo >= 1 && codigo <= int(kSiglas.size()))
        return QString::fromLatin1(kSiglas[std::size_t(codigo - 1)]) + numero;
    if (codigo == kOutros)
        return numero;
    return std::nullopt;
}

std::optional<QString> DefinirConselho(int codigo)
{
    if (codigo >= 1 && codigo <= int(kSiglas.size()))
        return QString::fromLatin1(kSiglas[std::size_t(codigo - 1)]);
    if (codigo == kOutros)
        return QStringLiteral("N/A");
    return std::nullopt;
}

void ComporIdentidade(Dataset &medicos)
{
    const int codigo = CodigoConselho(medicos.value(QStringLiteral("Med_CRMTabTISS")));
    if (const auto crm = PreencherCRMCompleto(codigo, medicos.value(QStringLiteral("Med_CRMNum")).toString()))
        medicos.setValue(QStringLiteral("Med_CRM"), *crm);
    if (const auto conselho = DefinirConselho(codigo))
        medicos.setValue(QStringLiteral("Med_Conselho"), *conselho);
}

} // namespace Conselho
