// The doctors' rules without widgets: the council identity and the password rule.
#include <gtest/gtest.h>

#include "ConselhoProfissional.h"
#include "ValidarSenha.h"

namespace {

// Each code goes through CodigoConselho, and the resulting number feeds both other functions, so
// the cases cover the conversion and the two lookups together. "6" and " 8" give the same councils
// as "06" and "08". Code 10 is known but adds no prefix: its number stays 12345 and its council
// reads N/A.
TEST(ConselhoProfissional, CodesOneToTenAndAnUnknownOne)
{
    const struct {
        // A QVariant rather than a string, so that the last case can be a null value.
        QVariant codigo; // as Med_CRMTabTISS holds it
        // A null pointer here means that the code is unknown and both lookups must come back
        // without a value.
        const char *crm;
        const char *conselho;
    } cases[] = {
        {"01", "CRAS12345", "CRAS"},       {"02", "COREM12345", "COREM"}, {"03", "CRF12345", "CRF"},
        {"04", "CRFA12345", "CRFA"},       {"05", "CREFITO12345", "CREFITO"}, {"06", "CRM12345", "CRM"},
        {"07", "CRN12345", "CRN"},         {"08", "CRO12345", "CRO"},     {"09", "CRP12345", "CRP"},
        {"10", "12345", "N/A"},            {"6", "CRM12345", "CRM"},      {" 8", "CRO12345", "CRO"},
        {"11", nullptr, nullptr},          {"00", nullptr, nullptr},      {"", nullptr, nullptr},
        {"AB", nullptr, nullptr},          {QVariant(), nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codigo.toString().toStdString());
        const int codigo = Conselho::CodigoConselho(c.codigo);
        const auto crm = Conselho::PreencherCRMCompleto(codigo, QStringLiteral("12345"));
        const auto conselho = Conselho::DefinirConselho(codigo);
        if (c.crm) {
            // Fatal, because both results are dereferenced right below.
            ASSERT_TRUE(crm && conselho);
            EXPECT_EQ(*crm, QString::fromLatin1(c.crm));
            EXPECT_EQ(*conselho, QString::fromLatin1(c.conselho));
        } else {
            EXPECT_FALSE(crm);
            EXPECT_FALSE(conselho);
        }
    }
}

// Leading zeros and the state suffix survive, since the prefix is simply put in front. With code
// 10 and no number the result is an empty text that still counts as a value, unlike the missing
// result of an unknown code.
TEST(ConselhoProfissional, TheNumberIsTakenAsTyped)
{
    EXPECT_EQ(Conselho::PreencherCRMCompleto(6, QStringLiteral("0042-SP")), QStringLiteral("CRM0042-SP"));
    EXPECT_EQ(Conselho::PreencherCRMCompleto(10, QString()), QString());
}

// The rows fix the order of the checks: blank first, then length, then character classes, then the
// repetition. "abc" lacks classes too but is reported as short, and "abcdefg1!x" with an empty
// repetition is reported for its missing capital.
TEST(ValidarSenha, Verdicts)
{
    using V = Senha::Veredito;
    const struct {
        const char *what;
        QString senha;
        QString repeticao;
        // Decides what a blank password means: on include one must be given, on edit the stored
        // one is kept, whatever the repetition holds.
        bool incluindo;
        V veredito;
    } cases[] = {
        {"blank on include", "", "", true, V::Informar},
        {"blanks only on include", "   ", "   ", true, V::Informar},
        {"blank on edit keeps the hash", "", "Outra!2026", false, V::Manter},
        {"blanks only on edit", " \t ", "", false, V::Manter},
        {"9 characters with every class", "Ab1!efghi", "Ab1!efghi", true, V::Curta},
        {"9 characters once trimmed", "  Ab1!efghi  ", "Ab1!efghi", false, V::Curta},
        {"short goes before a missing class", "abc", "abc", true, V::Curta},
        {"10 with the four classes", "Abcdefg1!x", "Abcdefg1!x", true, V::Nova},
        {"no upper-case letter", "abcdefg1!x", "abcdefg1!x", true, V::SemClasse},
        {"no lower-case letter", "ABCDEFG1!X", "ABCDEFG1!X", true, V::SemClasse},
        {"no digit", "Abcdefgh!x", "Abcdefgh!x", true, V::SemClasse},
        {"no special character", "Abcdefgh1x", "Abcdefgh1x", true, V::SemClasse},
        {"a backslash is no special character", "Abcdefg1\\x", "Abcdefg1\\x", true, V::SemClasse},
        {"a blank inside is no special character", "Abcd efg1x", "Abcd efg1x", true, V::SemClasse},
        {"an accented capital is no upper-case letter", QStringLiteral("Ábcdefg1!x"), QStringLiteral("Ábcdefg1!x"),
         true, V::SemClasse},
        {"an accented small letter is no lower-case letter", QStringLiteral("ABCDÉFG1!X"),
         QStringLiteral("ABCDÉFG1!X"), true, V::SemClasse},
        {"a differing repetition", "Senha!2026", "Senha!2027", true, V::Diferente},
        {"the repetition differs in case", "Senha!2026", "senha!2026", false, V::Diferente},
        {"an empty repetition", "Senha!2026", "", false, V::Diferente},
        {"the class check goes before the repetition", "abcdefg1!x", "", true, V::SemClasse},
        {"blanks around both are ignored", "  Senha!2026 ", "\tSenha!2026  ", true, V::Nova},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Senha::Resultado r = Senha::ValidarSenha(c.senha, c.repeticao, c.incluindo);
        EXPECT_EQ(r.veredito, c.veredito);
        // Two verdicts are accepted, but only Nova brings a hash. Manter is accepted with an empty
        // one, so a caller must look at the verdict before it stores the hash.
        EXPECT_EQ(r.aceita(), c.veredito == V::Nova || c.veredito == V::Manter);
        EXPECT_EQ(r.hash.isEmpty(), c.veredito != V::Nova);
    }
}

// Blanks around the password are removed before hashing, so the result is the plain SHA-1 of the
// inner text in lower-case hexadecimal. These values tie the code to hashes already stored;
// changing the trimming or the encoding would stop them from matching.
TEST(ValidarSenha, TheNewHashIsTheTrimmedPasswords)
{
    // printf %s 'Senha!2026' | sha1sum
    EXPECT_EQ(Senha::ValidarSenha(QStringLiteral(" Senha!2026  "), QStringLiteral("Senha!2026"), true).hash,
              QStringLiteral("8ccfdcb21b9bd541eb61c30927c9a74cc585febb"));
    // An accented letter hashes as "?": printf %s 'Senha!2026?' | sha1sum
    EXPECT_EQ(Senha::ValidarSenha(QStringLiteral("Senha!2026é"), QStringLiteral("Senha!2026é"), false).hash,
              QStringLiteral("01652ab6a67b10921feb17c2edda5fbf7cce1dab"));
}

// Each password is "Abcdefg1", the character under test and "x": 8 + 1 + 1 = 10 characters, just
// the minimum length. Capital, small letter and digit are already there, so the verdict depends on
// that one character alone.
TEST(ValidarSenha, EachOfTheThirtyOneSpecialCharactersCounts)
{
    EXPECT_EQ(Senha::CaracteresEspeciais().size(), 31);
    for (const QChar c : Senha::CaracteresEspeciais()) {
        const QString senha = QStringLiteral("Abcdefg1") + c + QStringLiteral("x");
        EXPECT_EQ(Senha::ValidarSenha(senha, senha, true).veredito, Senha::Veredito::Nova) << senha.toStdString();
    }
    // These go straight to the class check, which answers for the classes without length or
    // repetition playing a part.
    for (const char *outro : {"\\", " ", "§", "¨", "´", "ç"}) {
        const QString senha = QStringLiteral("Abcdefg1") + QString::fromUtf8(outro) + QStringLiteral("x");
        EXPECT_FALSE(Senha::TemTodasAsClasses(senha)) << outro;
    }
}

} // namespace
