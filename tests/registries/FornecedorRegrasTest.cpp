// The supplier registry's required fields (the clinic's "F" settings row), without the form.
#include "FornecedorRegras.h"

#include <gtest/gtest.h>

namespace {

// A supplier that passes with all four switches on (the "all filled" case), so a case below fails
// only through the fields it overrides.
QVariantMap completo()
{
    return {{"For_CNPJCPF", "11.222.333/0001-81"}, {"For_Fone1", "(11)3333-1001"},
            {"For_Mail", "contato@exemplo.example"}, {"For_CEP", "01310100"},
            {"For_Endereco", "Avenida Paulista"}, {"For_Bairro", "Bela Vista"},
            {"For_Cidade", "São Paulo"}, {"For_Estado", "SP"}};
}

// Builds the settings row as a map. "S" makes a rule apply and "N" turns it off: c1 covers the
// CNPJ or CPF, c2 the first phone, c3 the e-mail and c4 the address fields, from CEP to state.
QVariantMap linha(const QString &c1, const QString &c2, const QString &c3, const QString &c4)
{
    return {{"c1", c1}, {"c2", c2}, {"c3", c3}, {"c4", c4}};
}

} // namespace

TEST(FornecedorRegras, CnpjOrCpf)
{
    // The rejected numbers ending in 82 and 26 differ from accepted ones only in the last check
    // digit, so the right length is not enough. Empty and blank texts are invalid too, which lets
    // one check serve both "missing" and "wrong".
    const struct
    {
        const char *texto;
        bool valido;
    } casos[] = {
        {"11.222.333/0001-81", true}, // punctuated CNPJ
        {"11222333000181", true},
        {"52998224725", true},        // CPF
        {"529.982.247-25", true},     // punctuated CPF
        {"11.222.333/0001-82", false},
        {"52998224726", false},
        {"11.222.333/OOO1-81", false}, // letters for zeros
        {"5299822472A", false},
        {"ABCDEFGHIJKLMN", false},
        {"", false},
        {"   ", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FornecedorRegras::cnpjOuCpfValido(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

TEST(FornecedorRegras, RequiredFieldsInOrder)
{
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    // Each case is the complete supplier with `mudancas` laid over it. Where two fields fail, the
    // expected one shows the order of checking: with c2 and c3 on, a blank phone and an empty
    // e-mail report For_Fone1 alone. In the c4 cases a missing CEP is reported before a missing
    // state.
    const struct
    {
        const char *oQue;
        QVariantMap linhaF;
        std::vector<std::pair<const char *, QVariant>> mudancas;
        const char *campo; // nullptr: passes
        const char *mensagemContem;
    } casos[] = {
        {"nothing required", linha(N, N, N, N), {{"For_CNPJCPF", ""}, {"For_Fone1", ""}, {"For_CEP", ""}}, nullptr, ""},
        {"all filled", linha(S, S, S, S), {}, nullptr, ""},
        {"c1 letters", linha(S, N, N, N), {{"For_CNPJCPF", "11.222.333/0001-8X"}}, "For_CNPJCPF",
         "O CNPJ ou CPF deve ser informado ou não é válido de acordo com as configurações aplicadas."},
        {"c1 empty", linha(S, N, N, N), {{"For_CNPJCPF", QVariant()}}, "For_CNPJCPF", "O CNPJ ou CPF"},
        {"c1 plain CPF", linha(S, N, N, N), {{"For_CNPJCPF", "52998224725"}}, nullptr, ""},
        {"c2 before c3", linha(N, S, S, N), {{"For_Fone1", "  "}, {"For_Mail", ""}}, "For_Fone1",
         "O telefone 1 é obrigatório de acordo com as configurações aplicadas."},
        {"c3 invalid", linha(N, N, S, N), {{"For_Mail", "sem-arroba"}}, "For_Mail",
         "O E-mail é obrigatório ou está digitado de forma incorreta de acordo com as configurações aplicadas."},
        {"c4 CEP first", linha(N, N, N, S), {{"For_CEP", ""}, {"For_Estado", ""}}, "For_CEP",
         "Informe o CEP, o preenchimento do endereço é obrigatório de acordo com as configurações aplicadas."},
        {"c4 street", linha(N, N, N, S), {{"For_Endereco", ""}}, "For_Endereco", "Informe o endereço, o preenchimento"},
        {"c4 district", linha(N, N, N, S), {{"For_Bairro", ""}}, "For_Bairro", "Informe o bairro, o preenchimento"},
        {"c4 city", linha(N, N, N, S), {{"For_Cidade", ""}}, "For_Cidade", "Informe a cidade, o preenchimento"},
        {"c4 only the state", linha(N, N, N, S), {{"For_Estado", QVariant()}}, "For_Estado",
         "Informe o estado, o preenchimento do endereço é obrigatório de acordo com as configurações aplicadas."},
        {"c1 before c4", linha(S, N, N, S), {{"For_CNPJCPF", "x"}, {"For_CEP", ""}}, "For_CNPJCPF", "CNPJ"},
    };
    for (const auto &c : casos) {
        // A fresh copy for each case, so changes do not leak into the next one.
        QVariantMap f = completo();
        // Inserting under an existing key replaces its value, so a null QVariant stands for a
        // field left empty.
        for (const auto &m : c.mudancas)
            f.insert(QString::fromUtf8(m.first), m.second);
        const auto falta = FornecedorRegras::ValidaCamposObrigFornecedor(f, c.linhaF);
        // Without an expected field the result must be empty, and the loop moves on before
        // anything reads through it.
        if (!c.campo) {
            EXPECT_FALSE(falta.has_value()) << c.oQue << ": " << qPrintable(falta ? falta->mensagem : QString());
            continue;
        }
        // Fatal on purpose: the lines below dereference the optional, which must hold a value by
        // then.
        ASSERT_TRUE(falta.has_value()) << c.oQue;
        EXPECT_EQ(falta->campo, QString::fromUtf8(c.campo)) << c.oQue;
        // Only a fragment is compared, since some cases give just the start of the message.
        EXPECT_TRUE(falta->mensagem.contains(QString::fromUtf8(c.mensagemContem))) << c.oQue << ": "
                                                                                   << qPrintable(falta->mensagem);
    }
    // Without a row for the clinic nothing is required.
    EXPECT_FALSE(FornecedorRegras::ValidaCamposObrigFornecedor({}, std::nullopt).has_value());
}
