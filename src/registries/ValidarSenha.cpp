/*
 * Judges a typed password by a chain of tests in which the first failure decides the verdict, and
 * hashes it only when all pass. ValidarSenha trims once and uses that same text for the length,
 * the classes, the comparison and the hash, so surrounding blanks cannot make these steps
 * disagree.
 */
#include "ValidarSenha.h"

#include "Hashes.h"
#include "myProcsTexto.h"

namespace Senha {

const QString &CaracteresEspeciais()
{
    static const QString especiais = QStringLiteral("!@#$%^&*()_+-=[]{};:'\"|,.<>/?`~");
    return especiais;
}

bool TemTodasAsClasses(const QString &senha)
{
    bool maiuscula = false, minuscula = false, digito = false, especial = false;
    // The ranges are plain ASCII, so "Á" sets no flag. "Abcdefg12!" sets all four, while
    // "Abcdefg123" leaves `especial` false and fails.
    for (const QChar c : senha) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            maiuscula = true;
        else if (u >= u'a' && u <= u'z')
            minuscula = true;
        else if (u >= u'0' && u <= u'9')
            digito = true;
        else if (CaracteresEspeciais().contains(c))
            especial = true;
    }
    return maiuscula && minuscula && digito && especial;
}

Resultado ValidarSenha(const QString &senha, const QString &repeticao, bool incluindo)
{
    const QString s = myProcs::Alltrim(senha);
    if (s.isEmpty())
        return {incluindo ? Veredito::Informar : Veredito::Manter, {}};
    if (s.size() < TamanhoMinimo)
        return {Veredito::Curta, {}};
    if (!TemTodasAsClasses(s))
        return {Veredito::SemClasse, {}};
    if (myProcs::Alltrim(repeticao) != s)
        return {Veredito::Diferente, {}};
    return {Veredito::Nova, Hashes::SHA1FromString(s)};
}

} // namespace Senha
