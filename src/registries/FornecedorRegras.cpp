/*
 * Decides whether a supplier's values meet the requirements that a clinic's settings row switches
 * on. linhaConfiguracaoF reads that row through a dataset into a plain map;
 * ValidaCamposObrigFornecedor takes the map with the supplier's values and stops at the first
 * requirement that fails. Nothing is kept between calls, so the check is as fresh as the map it is
 * given.
 */
#include "FornecedorRegras.h"

#include "Dataset.h"
#include "myProcs.h"

namespace FornecedorRegras {

namespace {

QString texto(const QVariantMap &m, const char *campo)
{
    return m.value(QLatin1String(campo)).toString().trimmed();
}

// A column missing from the row, or null, reads as empty text, so its requirement is off.
bool exigido(const QVariantMap &linha, const char *coluna)
{
    return linha.value(QLatin1String(coluna)).toString().trimmed() == QLatin1String("S");
}

const QString kSufixoEndereco =
    QStringLiteral(", o preenchimento do endereço é obrigatório de acordo com as configurações aplicadas.");

} // namespace

bool cnpjOuCpfValido(const QString &entrada)
{
    const QString t = entrada.trimmed();
    if (t.isEmpty())
        return false;
    QString digitos;
    for (QChar c : t) {
        if (c == u'.' || c == u'-' || c == u'/')
            continue;
        if (c < u'0' || c > u'9')
            return false; // letters and anything else fail both checks
        digitos += c;
    }
    // The CNPJ check gets the trimmed text with its punctuation, the CPF check only the digits:
    // "12.3-4" goes to the first unchanged and to the second as "1234".
    return myProcs::CnpjOK(t) || myProcs::CpfOK(digitos);
}

std::optional<Falta> ValidaCamposObrigFornecedor(const QVariantMap &f, const std::optional<QVariantMap> &linhaF)
{
    if (!linhaF)
        return std::nullopt;
    const QVariantMap &l = *linhaF;
    if (exigido(l, "c1") && !cnpjOuCpfValido(texto(f, "For_CNPJCPF")))
        return Falta{QStringLiteral("For_CNPJCPF"),
                     QStringLiteral("O CNPJ ou CPF deve ser informado ou não é válido de acordo com as configurações "
                                    "aplicadas.")};
    if (exigido(l, "c2") && texto(f, "For_Fone1").isEmpty())
        return Falta{QStringLiteral("For_Fone1"),
                     QStringLiteral("O telefone 1 é obrigatório de acordo com as configurações aplicadas.")};
    if (exigido(l, "c3")) {
        const QString mail = texto(f, "For_Mail");
        if (mail.isEmpty() || !myProcs::ValidarEMail(mail))
            return Falta{QStringLiteral("For_Mail"),
                         QStringLiteral("O E-mail é obrigatório ou está digitado de forma incorreta de acordo com as "
                                        "configurações aplicadas.")};
    }
    if (exigido(l, "c4")) {
        // The table's order decides which gap is told first: with both the CEP and the city blank,
        // only the CEP is reported.
        const struct
        {
            const char *campo;
            const char *nome;
        } endereco[] = {{"For_CEP", "o CEP"},
                        {"For_Endereco", "o endereço"},
                        {"For_Bairro", "o bairro"},
                        {"For_Cidade", "a cidade"},
                        {"For_Estado", "o estado"}};
        for (const auto &e : endereco)
            if (texto(f, e.campo).isEmpty())
                return Falta{QLatin1String(e.campo), QStringLiteral("Informe ") + QString::fromUtf8(e.nome) + kSufixoEndereco};
    }
    return std::nullopt;
}

std::optional<QVariantMap> linhaConfiguracaoF(Dataset &ds, qint64 cliId)
{
    // The caller's dataset is reused: whatever rows it held are replaced, and it stays open on
    // return.
    ds.close();
    ds.setParam(QStringLiteral("pCliID"), cliId);
    ds.setParam(QStringLiteral("pOrigem"), QStringLiteral("F"));
    ds.open();
    if (ds.isEmpty())
        return std::nullopt;
    // The keys are the dataset's own field names and QVariantMap lookups are case-sensitive, so a
    // column named "C1" would leave the "c1" requirement off.
    QVariantMap m;
    for (const QString &n : ds.fieldNames())
        m.insert(n, ds.value(n));
    return m;
}

} // namespace FornecedorRegras
