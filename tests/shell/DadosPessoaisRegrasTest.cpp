// The checks of the personal-data forms without widgets: the password rule, and the first rule
// a row breaks, by the column of its kind of user.
#include "DadosPessoaisRegras.h"

#include <gtest/gtest.h>

using DadosPessoais::Senha;

TEST(ValidaSenha, EightCharactersWithALetterAndADigitBothTypedAlike)
{
    struct Case
    {
        const char *senha, *repeticao;
        Senha expected;
    };
    const Case cases[] = {
        {"abcdefg1", "abcdefg1", Senha::Ok},      {"abcdef1", "abcdef1", Senha::Fraca}, // 7 characters
        {"abcdefgh", "abcdefgh", Senha::Fraca},                                         // no digit
        {"12345678", "12345678", Senha::Fraca},                                         // no letter
        {"abcdefg1 ", "abcdefg1", Senha::Ok},     // trailing blank: compared trimmed
        {"  abcdef1  ", "abcdef1", Senha::Fraca}, // 7 once trimmed
        {"çãõéíóú1", "çãõéíóú1", Senha::Fraca},   // accents are no letters A-Z
        {"çãõéíóa1", "çãõéíóa1", Senha::Ok},      {"abcdefg1", "abcdefg2", Senha::NaoConferem}, {"", "", Senha::Fraca},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DadosPessoais::ValidaSenha(QString::fromUtf8(c.senha), QString::fromUtf8(c.repeticao)), c.expected)
            << c.senha << " / " << c.repeticao;
    EXPECT_EQ(DadosPessoais::mensagem(Senha::NaoConferem), QStringLiteral("As senhas não conferem."));
}

// The administrator's columns, both requirements on; each case breaks the rules from the one
// expected onwards, so the order of the checks shows.
TEST(DadosPessoaisRegras, TheFirstBrokenRuleNamesItsColumn)
{
    const QString fraca =
        QStringLiteral("A senha deve ter no mínimo 8 caracteres incluindo pelo menos uma letra e um número.");
    struct Case
    {
        const char *nome, *senha, *repeticao, *fone, *email;
        const char *coluna; // nullptr: saved
        QString mensagem;
        bool erro;
    };
    const Case cases[] = {
        {"  ", "curta", "curta", "", "nada", "Usu_Nome", QStringLiteral("Informe o nome do usuário administrativo."),
         false},
        {"Helena", "curta1", "curta1", " ", "nada", "Usu_Senha", fraca, false},
        {"Helena", "Admin2027x", "Admin2027y", " ", "nada", "Usu_Senha", QStringLiteral("As senhas não conferem."),
         false},
        {"Helena", "Admin2027x", " Admin2027x ", " ", "nada", "Usu_Fone",
         QStringLiteral("Informe o telefone de contato."), false},
        {"Helena", "   ", "", "(11) 99999-0000", "helena@", "Usu_Email",
         QStringLiteral("Um e-mail válido é necessário."), true},
        {"Helena", "", "outra", "(11) 99999-0000", "helena@clinica.example", nullptr, QString(), false},
        {"Helena", "Admin2027x", "Admin2027x", "(11) 99999-0000", "helena@clinica.example", nullptr, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.coluna ? c.coluna : "saved");
        DadosPessoais::Dados d;
        d.colunaNome = QStringLiteral("Usu_Nome");
        d.colunaSenha = QStringLiteral("Usu_Senha");
        d.colunaFone = QStringLiteral("Usu_Fone");
        d.colunaEmail = QStringLiteral("Usu_Email");
        d.nome = QString::fromUtf8(c.nome);
        d.senha = QString::fromUtf8(c.senha);
        d.repeticao = QString::fromUtf8(c.repeticao);
        d.fone = QString::fromUtf8(c.fone);
        d.email = QString::fromUtf8(c.email);
        d.checaNome = d.checaFone = true;
        const auto recusa = DadosPessoais::verifica(d);
        ASSERT_EQ(recusa.has_value(), c.coluna != nullptr);
        if (recusa) {
            EXPECT_EQ(recusa->coluna, QLatin1String(c.coluna));
            EXPECT_EQ(recusa->mensagem, c.mensagem);
            EXPECT_EQ(recusa->erro, c.erro);
        }
    }
}

// The employee and the doctor need neither a name nor a telephone; the address is wanted of
// every kind.
TEST(DadosPessoaisRegras, NameAndTelephoneOnlyWhenTheKindRequiresThem)
{
    DadosPessoais::Dados d;
    d.colunaNome = QStringLiteral("Fun_Nome");
    d.colunaSenha = QStringLiteral("Fun_Senha");
    d.colunaFone = QStringLiteral("Fun_Fone1");
    d.colunaEmail = QStringLiteral("Fun_EMail");
    d.email = QStringLiteral("ana@clinica.example");
    EXPECT_FALSE(DadosPessoais::verifica(d));
    d.email.clear();
    const auto semEmail = DadosPessoais::verifica(d);
    ASSERT_TRUE(semEmail);
    EXPECT_EQ(semEmail->coluna, QStringLiteral("Fun_EMail"));
}
