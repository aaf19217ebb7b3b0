/*
 * Checks the code lists of the guides in both directions, from code to text and description and
 * from text back to code, and the width check for values going into guide columns. The functions
 * are called without any database or session set up, so the tests need no fixture and can run in
 * any order. A lookup that finds nothing gives an empty text, whereas a value too wide for its
 * column throws an AppError.
 */
#include "AppError.h"
#include "GuiaCodigos.h"
#include "GuiaLarguras.h"

#include <gtest/gtest.h>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_codigos_test {

using namespace GuiaCodigos;

TEST(GuiaCodigos, TextsAndDescriptionsOfEachSet)
{
    // One code with its text alone and with its description, which has the code in front.
    struct Caso
    {
        Conjunto c;
        const char *codigo;
        const char *texto;
        const char *descricao;
    };
    // In some sets the text already starts with the code, so text and description are equal; in
    // others, such as Conselho, the text is "CRM" and the description "06 - CRM". Texts are
    // compared letter for letter, spelling and accents included.
    const Caso casos[] = {
        {Conjunto::IndicacaoAcidente, "9", "9 - Não Acidente", "9 - Não Acidente"},
        {Conjunto::TipoAtendimento, "04", "04 - Consulta", "04 - Consulta"},
        {Conjunto::TipoAtendimento, "06", "06 - Atedimento Domiciliar", "06 - Atedimento Domiciliar"},
        {Conjunto::TipoAtendimento, "08", "08 - Quimioterapiaa", "08 - Quimioterapiaa"},
        {Conjunto::TipoAtendimento, "23", "23 - Exames (A partir do TISS 4.00)", "23 - Exames (A partir do TISS 4.00)"},
        {Conjunto::MotivoEncerramento, "43",
         "43 - Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO.",
         "43 - Óbito com declaração de Óbito fornecida pelo Serviço de Verificação de Óbito - SVO."},
        {Conjunto::CaraterAtendimento, "2", "2 - Urgência/Emergência", "2 - Urgência/Emergência"},
        {Conjunto::Conselho, "06", "CRM", "06 - CRM"},
        {Conjunto::Conselho, "11", "CRBio", "11 - CRBio"},
        {Conjunto::UF, "35", "SP", "35 - SP"},
        {Conjunto::UF, "98", "EX", "98 - EX"},
        {Conjunto::VersaoTiss, "9", "4.01.00", "9 - 4.01.00"},
        {Conjunto::OrigemGuia, "U", "Recurso de SP/SADT", "U - Recurso de SP/SADT"},
        {Conjunto::Validacao, "A", "Em aberto, aguardando validação", "A - Em aberto, aguardando validação"},
        {Conjunto::GrauParticipacao, "10", "Pediatra na sala de parto", "10 - Pediatra na sala de parto"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(nome(k.c).toStdString() + " " + k.codigo);
        EXPECT_EQ(texto(k.c, k.codigo), QString::fromUtf8(k.texto));
        EXPECT_EQ(descricao(k.c, k.codigo), QString::fromUtf8(k.descricao));
        // The way back from text to code works only while a text belongs to one code of its set.
        EXPECT_EQ(codigo(k.c, QString::fromUtf8(k.texto)), QString::fromUtf8(k.codigo));
    }
}

TEST(GuiaCodigos, EmptyAndUnknownCodesGiveTheEmptyText)
{
    // Runs over conjuntos(), so a set added there is checked without touching this test.
    for (Conjunto c : conjuntos()) {
        SCOPED_TRACE(nome(c).toStdString());
        EXPECT_FALSE(itens(c).isEmpty());
        // Codes must match exactly: "0 " and "12 " show that a trailing blank is not trimmed. A
        // set that came to use "X" or "99" would fail here.
        for (const char *cod : {"", "X", "99", "0 ", "12 "}) {
            EXPECT_TRUE(texto(c, cod).isEmpty()) << cod;
            EXPECT_TRUE(descricao(c, cod).isEmpty()) << cod;
        }
        EXPECT_TRUE(codigo(c, "").isEmpty());
        EXPECT_TRUE(codigo(c, "texto nenhum").isEmpty());
    }
    EXPECT_TRUE(texto(Conjunto::VersaoTiss, "0").isEmpty());
    // Checked for versions alone, because "10" is a valid code elsewhere, for instance in
    // GrauParticipacao.
    EXPECT_TRUE(texto(Conjunto::VersaoTiss, "10").isEmpty());
}

TEST(GuiaCodigos, CareKindHasTwentyTwoCodesAndNoTwelve)
{
    const QList<Item> &l = itens(Conjunto::TipoAtendimento);
    EXPECT_EQ(l.size(), 22);
    EXPECT_TRUE(texto(Conjunto::TipoAtendimento, "12").isEmpty());
    // In this set every text carries its own code, so a text paired with the wrong code is caught.
    for (const Item &i : l)
        EXPECT_TRUE(i.texto.startsWith(i.codigo + " - ")) << i.texto.toStdString();
}

TEST(GuiaCodigos, StateLettersToTissCode)
{
    EXPECT_EQ(codigoUF("SP"), "35");
    // More lenient than the lookups by code: lower case and a trailing blank are accepted.
    EXPECT_EQ(codigoUF("sp "), "35");
    EXPECT_EQ(codigoUF("DF"), "53");
    EXPECT_EQ(codigoUF("EX"), "98");
    EXPECT_TRUE(codigoUF("XX").isEmpty());
    EXPECT_TRUE(codigoUF("").isEmpty());
    // The 26 states, the Federal District and "EX".
    EXPECT_EQ(itens(Conjunto::UF).size(), 28);
}

TEST(GuiaLarguras, RefusesValuesLongerThanTheirColumnNamingFieldAndLimit)
{
    // The second argument is the name shown to the user; the third is the column that sets the
    // limit. The same seven characters fit CnesExecutante and are refused for RegANS below.
    EXPECT_NO_THROW(GuiaLarguras::confere("1234567", "Registro ANS", "CnesExecutante"));
    EXPECT_NO_THROW(GuiaLarguras::confere(QString(70, 'a'), "Nome do paciente", "NomePaciente"));
    // GuiLog has no limit here, so a long log passes.
    EXPECT_NO_THROW(GuiaLarguras::confere(QString(900, 'a'), "Sem limite", "GuiLog"));
    // Caught by hand to compare the whole message: field name, limit of 6 and the 7 characters
    // given.
    try {
        GuiaLarguras::confere("1234567", "Registro ANS da operadora", "RegANS");
        FAIL() << "no refusal";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8(
                      "O campo \"Registro ANS da operadora\" aceita no máximo 6 caracteres na guia (7 informados)."));
    }
    // The other side of the limit tried above: 70 characters pass and 71 don't.
    EXPECT_THROW(GuiaLarguras::confere(QString(71, 'a'), "Nome do paciente", "NomePaciente"), AppError);
    EXPECT_THROW(GuiaLarguras::confere(QString(15, '1'), "Código na operadora", "CodigoOperadora"), AppError);
}

} // namespace guia_codigos_test
