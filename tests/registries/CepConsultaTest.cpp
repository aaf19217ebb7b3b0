// The postal-code client against a local double of the service.
#include "HttpDouble.h"
#include "platform/LocalSettings.h"
#include "registries/CepConsulta.h"

#include <gtest/gtest.h>

namespace {

using CepConsulta::Situacao;

// The body of a successful answer, shared by several cases. It has a field the tests do not look
// at, "ibge", and writes the code with its dash although the request goes out without one.
const char kEncontradoCep[] =
    R"({"cep":"01310-100","logradouro":"Avenida Paulista","complemento":"de 612 a 1510 - lado par",)"
    R"("bairro":"Bela Vista","localidade":"São Paulo","uf":"SP","ibge":"3550308"})";

// One answer of the service and the outcome it must lead to. nome becomes part of the test's name,
// so it has to be unique and made of letters, digits and underscores only, as GoogleTest requires.
struct Caso {
    const char *nome;
    HttpDouble::Response resposta;
    Situacao esperada;
};

class CepConsultaTabela : public ::testing::TestWithParam<Caso> {};

TEST_P(CepConsultaTabela, SaysWhatTheServiceAnswered)
{
    const Caso &c = GetParam();
    HttpDouble servico;
    // Only this path is given an answer. The code is passed below as "01.310-100", so the request
    // matches the route only if the point and the dash are removed first.
    servico.route("/ws/01310100/json", c.resposta);
    const QString base = servico.url(QString()).toString();

    // A silent service is given a short time limit here, not the program's 3 s.
    const CepConsulta::Resultado r = CepConsulta::consultar(base, QStringLiteral("01.310-100"),
                                                            c.resposta.held ? 200 : CepConsulta::kTempoLimiteMs);
    EXPECT_EQ(r.situacao, c.esperada);
    EXPECT_EQ(servico.hits("/ws/01310100/json"), 1) << "the URL holds the 8 digits only";
    if (c.esperada == Situacao::Encontrado) {
        EXPECT_EQ(r.endereco.logradouro, "Avenida Paulista");
        EXPECT_EQ(r.endereco.complemento, "de 612 a 1510 - lado par");
        EXPECT_EQ(r.endereco.bairro, "Bela Vista");
        EXPECT_EQ(r.endereco.localidade, "São Paulo");
        EXPECT_EQ(r.endereco.uf, "SP");
    } else {
        // Outcomes other than Encontrado must leave the address blank, so a caller does not fill
        // in a form from a failed lookup.
        EXPECT_TRUE(r.endereco.logradouro.isEmpty());
    }
    if (c.esperada == Situacao::Falhou) {
        EXPECT_FALSE(r.erro.isEmpty()) << "a failure carries its text";
    }
}

// "erro" means not found whether it comes as a boolean or as the text "true". A 200 answer that is
// not a JSON object is RespostaInvalida, while HTTP errors, 404 included, and a service that stays
// silent are Falhou.
INSTANTIATE_TEST_SUITE_P(
    Respostas, CepConsultaTabela,
    ::testing::Values(Caso{"encontrado", {200, kEncontradoCep}, Situacao::Encontrado},
                      Caso{"erro_booleano", {200, R"({"erro": true})"}, Situacao::NaoEncontrado},
                      Caso{"erro_texto", {200, R"({"erro": "true"})"}, Situacao::NaoEncontrado},
                      Caso{"nao_json", {200, "<html>manutenção</html>", "text/html"}, Situacao::RespostaInvalida},
                      Caso{"json_nao_objeto", {200, R"(["a","b"])"}, Situacao::RespostaInvalida},
                      Caso{"nao_encontrada_404", {404, "not found", "text/plain"}, Situacao::Falhou},
                      Caso{"erro_servidor", {500, "falhou", "text/plain"}, Situacao::Falhou},
                      Caso{"tempo_esgotado", {200, kEncontradoCep, "application/json", true}, Situacao::Falhou}),
    [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

TEST(CepConsulta, AskTheServiceOfTheSettingOnlyWhenItIsSet)
{
    HttpDouble servico;
    servico.route("/ws/01310100/json", {200, kEncontradoCep});

    // An empty setting and a removed one must behave alike: SemServico, with no request sent, as
    // the count of 0 hits shows.
    LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep, QString());
    EXPECT_EQ(CepConsulta::consultar(QStringLiteral("01310100")).situacao, Situacao::SemServico);
    LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
    EXPECT_EQ(CepConsulta::consultar(QStringLiteral("01310100")).situacao, Situacao::SemServico);
    EXPECT_EQ(servico.hits("/ws/01310100/json"), 0);

    // The address is given here with the path "/", and the request still has to arrive at
    // /ws/01310100/json, without a doubled slash.
    LocalSettings::setValue(LocalSettings::Keys::Web, LocalSettings::Keys::Cep, servico.url(QStringLiteral("/")).toString());
    EXPECT_EQ(CepConsulta::consultar(QStringLiteral("01310100")).situacao, Situacao::Encontrado);
    EXPECT_EQ(servico.hits("/ws/01310100/json"), 1);
    // The double ends with this test, so its address must not stay in the settings for a later
    // test to call.
    LocalSettings::remove(LocalSettings::Keys::Web, LocalSettings::Keys::Cep);
}

TEST(CepConsulta, OnlyEightDigitsReachTheUrl)
{
    HttpDouble servico;
    const QString base = servico.url(QString()).toString();
    // Counting digits is not enough: "01310100/../x" and "01310?100" both contain exactly eight,
    // yet they are refused because of their other characters. None of these values may cause a
    // request.
    for (const char *cep : {"0131010", "013101000", "01310100/../x", "01310?100", "", "abcdefgh"}) {
        EXPECT_EQ(CepConsulta::consultar(base, QString::fromUtf8(cep)).situacao, Situacao::NaoEncontrado) << cep;
    }
    EXPECT_TRUE(servico.requests().isEmpty());
    EXPECT_EQ(CepConsulta::digitos(QStringLiteral(" 01.310-100 ")), "01310100");
}

TEST(CepConsulta, PlainHttpAwayFromThisMachineIsRefused)
{
    const CepConsulta::Resultado r = CepConsulta::consultar(QStringLiteral("http://viacep.com.br"), QStringLiteral("01310100"));
    EXPECT_EQ(r.situacao, Situacao::Falhou);
    EXPECT_FALSE(r.erro.isEmpty());
}

TEST(CepConsulta, AValueLongerThanItsColumnIsNamed)
{
    // The widths follow the order of the address fields, so the complement has room for 10
    // characters. "Apto 7" fits with 6, while the text set below has 24 and must be reported by
    // field name and width.
    const CepConsulta::Larguras larguras{80, 10, 50, 40, 2};
    CepConsulta::Endereco e{"Avenida Paulista", "Apto 7", "Bela Vista", "São Paulo", "SP"};
    EXPECT_TRUE(CepConsulta::valorLongo(e, larguras).isEmpty());
    e.complemento = QStringLiteral("de 612 a 1510 - lado par");
    const QString m = CepConsulta::valorLongo(e, larguras);
    EXPECT_TRUE(m.contains("Complemento")) << m.toStdString();
    EXPECT_TRUE(m.contains("10")) << m.toStdString();
}

} // namespace
