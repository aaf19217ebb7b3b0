/*
 * Checks and conversions for a fee entry that work only on the values passed in and keep no state.
 * The text of the value box goes through LeValor first; RecusaValor then takes that text with the
 * result and turns its outcomes (unreadable, blank, amount) into a message or none.
 */
#include "TaxasRegras.h"

#include "Dinheiro.h"

#include <QVariant>

namespace TaxasRegras {

std::optional<Falha> VerificaCadastro(const Textos &t)
{
    // Code, description and kind are trimmed before the test, unit and table are not: a single
    // space passes for those two.
    if (t.codigo.trimmed().isEmpty())
        return Falha{Campo::Codigo, QStringLiteral("Informe o nome código.")};
    if (t.descricao.trimmed().isEmpty())
        return Falha{Campo::Descricao, QStringLiteral("Informe uma descrição.")};
    if (t.unidade.isEmpty())
        return Falha{Campo::Unidade, QStringLiteral("Informe a unidade.")};
    if (t.tipo.trimmed().isEmpty())
        return Falha{Campo::Tipo, QStringLiteral("Informe o tipo o campo TIPO DE CADASTRO.")};
    if (t.tabelaTiss.isEmpty())
        return Falha{Campo::TabelaTISS, QStringLiteral("Informe a tabela.")};
    return std::nullopt;
}

QColor CorDoTipo(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == QLatin1String("T") || t == QLatin1String("A"))
        return QColor(128, 255, 128);
    if (t == QLatin1String("G"))
        return QColor(255, 128, 128);
    if (t == QLatin1String("D"))
        return QColor(128, 255, 255);
    return {};
}

std::optional<QVariant> LeValor(const QString &texto, Dinheiro::Milhares milhares)
{
    // "R$ 12,50" loses its first two characters and is trimmed again to "12,50"; a lone "R$" ends
    // up blank.
    QString s = texto.trimmed();
    if (s.startsWith(QLatin1String("R$")))
        s = s.mid(2).trimmed();
    // Blank is a successful read: the optional holds a null QVariant, which RecusaValor tells
    // apart from std::nullopt.
    if (s.isEmpty())
        return QVariant();
    const std::optional<Dinheiro> lido = Dinheiro::deTexto(s, milhares);
    if (!lido)
        return std::nullopt;
    return QVariant::fromValue(*lido);
}

std::optional<QString> RecusaValor(const QString &texto, const std::optional<QVariant> &lido)
{
    // Must come first, because the tests below dereference `lido`.
    if (!lido)
        return QStringLiteral("Valor: '%1' não é um valor válido.").arg(texto.trimmed());
    if (lido->isNull())
        return QStringLiteral("Valor: informe o valor.");
    if (lido->value<Dinheiro>() < Dinheiro())
        return QStringLiteral("Valor: o valor não pode ser negativo.");
    return std::nullopt;
}

} // namespace TaxasRegras
