/*
 * Decides, from values the caller has already read, which guide check an appointment takes,
 * whether a guide counts as filled and which sentence tells the user what is missing. The result
 * of checagemGuia selects the check to run, and the same value given to mensagemGuia yields the
 * refusal. No function keeps state, so they can be called in any order. Codes are trimmed before
 * they are compared, but the comparison is case-sensitive.
 */
#include "PresencaRegras.h"

namespace Presenca {

namespace {
// NULL, an empty text and blanks alone all count as not filled; a numeric 0 becomes "0" and so
// counts as filled.
bool vazio(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

QString mensagemCampos(Acao acao, const QStringList &campos)
{
    QString frase = acao == Acao::Presente
                        ? QStringLiteral("Alguns campos do cadastro do paciente precisam ser preenchidos para continuar.")
                        : QStringLiteral("Alguns campos do cadastro do paciente precisam ser completados para continuar.");
    if (campos.isEmpty())
        return frase;
    // Both sentences end in a full stop, which is removed here so that the colon and the list can
    // follow; a sentence without one would lose its last letter.
    frase.chop(1);
    return frase + QStringLiteral(": ") + campos.join(QStringLiteral(", ")) + QLatin1Char('.');
}

ChecagemGuia checagemGuia(bool temNumGuia, const QString &conTipo, const QString &conCirurgia, const QString &conOrigem)
{
    const QString tipo = conTipo.trimmed();
    const QString origem = conOrigem.trimmed();
    // Without a 3.x number only type "N" is checked and the surgery flag plays no part; with one,
    // any type but "R" goes on to the origin, even a blank one.
    if (!temNumGuia) {
        if (tipo != QLatin1String("N"))
            return ChecagemGuia::Nenhuma;
        if (origem == QLatin1String("C"))
            return ChecagemGuia::Tiss400Consulta;
        if (origem == QLatin1String("E"))
            return ChecagemGuia::Tiss400SADT;
        return ChecagemGuia::Nenhuma;
    }
    if (conCirurgia.trimmed() == QLatin1String("S") || tipo == QLatin1String("R"))
        return ChecagemGuia::Nenhuma;
    if (origem == QLatin1String("C"))
        return ChecagemGuia::Consulta3x;
    if (origem == QLatin1String("E"))
        return ChecagemGuia::SADT3x;
    return ChecagemGuia::Nenhuma;
}

QString mensagemGuia(ChecagemGuia checagem)
{
    switch (checagem) {
    case ChecagemGuia::Tiss400Consulta:
        return QStringLiteral("A guia de consulta deve ser preenchida e estar válida para que o atendimento continue.");
    case ChecagemGuia::Tiss400SADT:
        return QStringLiteral("A guia de SP/SADT deve ser preenchida e estar válida para que o atendimento continue.");
    case ChecagemGuia::Consulta3x:
        return QStringLiteral("A guia de consulta deve ser preenchida para que o atendimento continue.");
    case ChecagemGuia::SADT3x:
        return QStringLiteral("A guia de SP/SADT deve ser preenchida para que o atendimento continue.");
    case ChecagemGuia::Nenhuma:
        break;
    }
    return {};
}

QString origemConfiguracao(const QString &tipo)
{
    return tipo.trimmed() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("E");
}

// Differs from origemConfiguracao in the fallback: kind "E" gives "E" there and "S" here, so the
// two results are not interchangeable.
QString tipoGuia(const QString &tipo)
{
    return tipo.trimmed() == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("S");
}

bool guiaObrigatoria(bool temConfiguracao, const QVariant &cfgObrigatorioPreenche)
{
    return temConfiguracao && cfgObrigatorioPreenche.toString().trimmed() == QLatin1String("S");
}

bool guiaConsulta3xPreenchida(const QVariant &pacMatricula, const QVariant &conNumGuia, const QVariant &proCodigo)
{
    return !vazio(pacMatricula) && !vazio(conNumGuia) && !vazio(proCodigo);
}

bool guiaSADT3xPreenchida(const QVariant &pacMatricula, const QVariant &conNumGuia, bool temLinha)
{
    return !vazio(pacMatricula) && !vazio(conNumGuia) && temLinha;
}

} // namespace Presenca
