/*
 * Compares the values of a chosen party with the widths GuiaLarguras gives for their guide
 * columns; recusa words the first excess and confere throws that text, while a typed CPF or code
 * is stripped of its punctuation before it is measured.
 */
#include "GuiaContratado.h"

#include "AppError.h"
#include "GuiaLarguras.h"

namespace GuiaContratado {

QString recusa(const Contratado &c)
{
    const struct
    {
        const QString &valor;
        const char *campo;
        const char *coluna;
    } campos[] = {
        {c.nome, "Nome do Contratado", "NomeContratadoExecutante"},
        {c.codigo, "Código na Operadora ou CNPJ", "CodigoOperadora"},
        {c.cnes, "CNES", "CnesExecutante"},
    };
    for (const auto &f : campos) {
        const int limite = GuiaLarguras::largura(QString::fromLatin1(f.coluna));
        // A width of zero or less sets no limit, so such a column refuses nothing; an exact fit
        // passes.
        if (limite > 0 && f.valor.size() > limite)
            return GuiaLarguras::mensagem(QString::fromUtf8(f.campo), limite, int(f.valor.size()));
    }
    return {};
}

void confere(const Contratado &c)
{
    const QString r = recusa(c);
    if (!r.isEmpty())
        throw AppError(r);
}

QString codigoOpCPF(const QString &digitado)
{
    QString t = digitado.trimmed();
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('-'));
    return t;
}

QString recusaCodigoOpCPF(const QString &digitado)
{
    const QString t = codigoOpCPF(digitado);
    // Measured after the cleaning: "123.456.789-01" counts as 11 characters, not 14.
    if (t.size() > kLarguraCodigoOpCPF)
        return GuiaLarguras::mensagem(QStringLiteral("CPF ou Código na operadora"), kLarguraCodigoOpCPF, int(t.size()));
    return {};
}

} // namespace GuiaContratado
