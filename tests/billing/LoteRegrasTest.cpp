// The new-standard lots' rules without the database: kinds, display texts, the version of a new
// lot, the state transitions, the editor's buttons and the log texts.
#include "LoteRegras.h"

#include <gtest/gtest.h>

namespace LoteRegrasCasos {

using namespace LoteRegras;

// Feeds tables of inputs to the pure functions of LoteRegras and compares their results, with no
// state kept between tests. A lot's kind letter leads to the guides it takes and the name used in
// the log. Its state letter, with an event, the number of guides and the receipt flag, leads to a
// new state or a refusal text. The state and the row counts also decide the editor's buttons.
TEST(LoteRegras, KindsAndTheGuidesEachTakes)
{
    struct Caso
    {
        const char *letra, *guia, *reg1, *reg2, *recurso, *log;
    };
    // The lot's letter is not always its guides' letter: a lot E takes guides S. The last
    // registration letter follows the second one for C and E, but the first one for H.
    const Caso casos[] = {{"C", "C", "O", "Q", "Q", "CONSULTAS"},
                          {"E", "S", "O", "U", "U", "SADT EXAMES"},
                          {"H", "H", "N", "H", "N", "HONORÁRIO INDIVIDUAL"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.letra);
        const std::optional<TipoLote> t = tipoLote(QString::fromLatin1(c.letra));
        // Must stop the test here, since the lines below dereference the optional.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->tipoGuia, QString::fromLatin1(c.guia));
        EXPECT_EQ(t->regTipo1, QString::fromLatin1(c.reg1));
        EXPECT_EQ(t->regTipo2, QString::fromLatin1(c.reg2));
        EXPECT_EQ(t->recurso, QString::fromLatin1(c.recurso));
        EXPECT_EQ(t->descricaoLog, QString::fromUtf8(c.log));
    }
    for (const char *outra : {"", "S", "I", "c", "X", "CE"})
        EXPECT_FALSE(tipoLote(QString::fromLatin1(outra))) << outra;
}

TEST(LoteRegras, DisplayTexts)
{
    const std::pair<const char *, const char *> tipos[] = {{"C", "Consulta"},
                                                           {"E", "SADT Exames"},
                                                           {"S", "SADT Peq. Procedimentos"},
                                                           {"I", "Internação"},
                                                           {"H", "Honorário Individual"},
                                                           {"X", ""},
                                                           {"", ""}};
    for (const auto &[l, t] : tipos)
        EXPECT_EQ(DescreveTipo(QString::fromLatin1(l)), QString::fromUtf8(t)) << l;
    // The same letter reads differently by table: E is "SADT Exames" as a kind and "Enviado" as a
    // state.
    const std::pair<const char *, const char *> estados[] = {
        {"A", "Aberto"}, {"R", "Removido"}, {"E", "Enviado"}, {"F", "Finalizado"}, {"S", ""}, {"I", ""}, {"", ""}};
    for (const auto &[l, t] : estados)
        EXPECT_EQ(StatusLote(QString::fromLatin1(l)), QString::fromLatin1(t)) << l;
    // The position is the stored number less one, so the order is part of the rule: a new version
    // goes at the end.
    const char *versoes[] = {"3.03.01", "3.03.02", "3.03.03", "3.04.00", "3.04.01",
                             "3.05.00", "4.00.00", "4.00.01", "4.01.00"};
    // Checks both directions, number to text and text to number: 8 gives 4.00.01 and 4.00.01 gives
    // 8.
    for (int v = 1; v <= 9; ++v) {
        EXPECT_EQ(VersaoTISSDesc(v), QString::fromLatin1(versoes[v - 1]));
        EXPECT_EQ(versaoDaOperadora(QString::fromLatin1(versoes[v - 1])), v);
    }
    // The numbers just outside the range give an empty text.
    EXPECT_EQ(VersaoTISSDesc(0), QString());
    EXPECT_EQ(VersaoTISSDesc(10), QString());
}

TEST(LoteRegras, AnOperatorWithoutOneOfTheNineVersionsGetsNoLot)
{
    // Nothing is completed or guessed: 4.01 is not read as 4.01.00, and 3.02.00 is well formed but
    // not in the table.
    for (const char *texto : {"", "Nenhuma", "4.01", "3.02.00", "4.01.00a", "lixo"})
        EXPECT_FALSE(versaoDaOperadora(QString::fromLatin1(texto))) << texto;
    // Spaces around the text are dropped before the comparison.
    EXPECT_EQ(versaoDaOperadora(QStringLiteral(" 4.00.01 ")), 8);
    EXPECT_TRUE(kVersaoNaoInformada.startsWith(QStringLiteral("A versão do TISS utilizada por este convênio")));
}

TEST(LoteRegras, EveryTransitionAndItsRefusals)
{
    struct Caso
    {
        // The state before the event; empty when there is no lot yet, which only the three
        // creating events accept.
        const char *de;
        Evento evento;
        int guias;
        bool recibo;
        const char *para; // "" when refused
        QString recusa;
    };
    // Closing a lot that still has guides is no refusal: it keeps its state, A with 4 guides or F
    // with 3, and only an empty one goes to R. Renumbering removes the lot even with 5 guides, but
    // not a finalised one. Reopening depends on the receipt flag. A removed lot refuses each event
    // tried here.
    const Caso casos[] = {
        {"", Evento::NovoLote, 0, false, "A", {}},
        {"", Evento::Sucessor, 0, false, "A", {}},
        {"", Evento::LoteDaGuia, 0, false, "A", {}},
        {"", Evento::Finaliza, 3, false, "", kLoteNaoEncontrado},
        {"A", Evento::NovoLote, 0, false, "", kLoteNaoEncontrado},
        {"A", Evento::ProtocoloDado, 1, false, "E", {}},
        {"E", Evento::ProtocoloLimpo, 1, false, "A", {}},
        {"E", Evento::ProtocoloDado, 1, false, "E", {}},
        {"F", Evento::ProtocoloDado, 1, false, "", kFinalizado},
        {"A", Evento::Finaliza, 2, false, "F", {}},
        {"E", Evento::Finaliza, 2, false, "F", {}},
        {"A", Evento::Finaliza, 0, false, "", kSemGuiasParaFinalizar},
        {"F", Evento::Reabre, 2, false, "A", {}},
        {"F", Evento::Reabre, 2, true, "", kReciboEncerrado},
        {"A", Evento::FechaSemGuias, 0, false, "R", {}},
        {"E", Evento::FechaSemGuias, 0, false, "R", {}},
        {"A", Evento::FechaSemGuias, 4, false, "A", {}},
        {"F", Evento::FechaSemGuias, 0, false, "R", {}},
        {"F", Evento::FechaSemGuias, 3, false, "F", {}},
        {"A", Evento::Renumera, 0, false, "R", {}},
        {"E", Evento::Renumera, 5, false, "R", {}},
        {"F", Evento::Renumera, 5, false, "", kFinalizado},
        {"R", Evento::Renumera, 5, false, "", kRemovido},
        {"R", Evento::Reabre, 5, false, "", kRemovido},
        {"R", Evento::ProtocoloDado, 5, false, "", kRemovido},
        {"R", Evento::Finaliza, 5, false, "", kRemovido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.de) + " event " + std::to_string(int(c.evento)));
        const Transicao t = transicao(QString::fromLatin1(c.de), c.evento, {c.guias, c.recibo});
        // Both halves are checked in each row: a refusal leaves the new state empty, and an
        // accepted event leaves the refusal empty, even when the state does not change.
        EXPECT_EQ(t.para, QString::fromLatin1(c.para));
        EXPECT_EQ(t.recusa, c.recusa);
    }
}

TEST(LoteRegras, ButtonsByStateAndRows)
{
    struct Caso
    {
        const char *oque;
        // No value means that no lot is loaded, which turns off every button whatever the row
        // counts.
        std::optional<QString> situacao;
        // Rows in the two grids: free guides and guides already in the lot.
        int livres, noLote;
        const char *descricao;
        Botoes esperado;
    };
    // Including needs an open or sent lot and free guides, so the removed lot with 4 free ones
    // does not offer it. The alert depends on the description: two spaces count as none, and "obs"
    // raises nothing without a loaded lot.
    const Caso casos[] = {
        {"none loaded", std::nullopt, 5, 5, "obs", {}},
        {"open, both grids", QStringLiteral("A"), 3, 2, "", {true, true, true, true, true, true, false}},
        {"open, no free", QStringLiteral("A"), 0, 2, "  ", {false, true, true, true, true, true, false}},
        {"open, empty", QStringLiteral("A"), 3, 0, "", {true, false, true, false, false, false, false}},
        {"sent (no free list)", QStringLiteral("E"), 0, 2, "x", {false, true, true, true, true, true, true}},
        {"finalised", QStringLiteral("F"), 0, 2, "", {false, false, false, true, true, false, false}},
        {"removed", QStringLiteral("R"), 4, 2, "x", {false, false, false, true, false, false, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.oque);
        // The fields are compared one by one so that a failure names the button.
        const Botoes b = AtualizaBotoes(c.situacao, c.livres, c.noLote, QString::fromLatin1(c.descricao));
        EXPECT_EQ(b.incluir, c.esperado.incluir);
        EXPECT_EQ(b.remover, c.esperado.remover);
        EXPECT_EQ(b.alterarNumero, c.esperado.alterarNumero);
        EXPECT_EQ(b.imprimir, c.esperado.imprimir);
        EXPECT_EQ(b.finalizar, c.esperado.finalizar);
        EXPECT_EQ(b.xml, c.esperado.xml);
        EXPECT_EQ(b.alerta, c.esperado.alerta);
    }
    // The first argument, a lot being created, decides between the two texts for the same open
    // state.
    EXPECT_EQ(infoLote(true, QStringLiteral("A")), kCriandoLote);
    EXPECT_EQ(infoLote(false, QStringLiteral("A")), kEditandoLote);
    for (const char *s : {"E", "F", "R"})
        EXPECT_EQ(infoLote(false, QString::fromLatin1(s)), kNaoPermiteIncluir);
    // Without a lot the text is empty, not the one that forbids including.
    EXPECT_EQ(infoLote(false, std::nullopt), QString());
}

TEST(LoteRegras, LogTextsNameTheLotsOwnKind)
{
    // The log uses the upper-case names of tipoLote's descricaoLog, not those of DescreveTipo. The
    // space after the final full stop is part of the text.
    EXPECT_EQ(textoNovoLote(QStringLiteral("Saúde Vida"), QStringLiteral("C")),
              QStringLiteral("Gerou um novo lote para o convênio: Saúde Vida para: CONSULTAS. "));
    EXPECT_EQ(textoNovoLote(QStringLiteral("Saúde Vida"), QStringLiteral("E")),
              QStringLiteral("Gerou um novo lote para o convênio: Saúde Vida para: SADT EXAMES. "));
    EXPECT_EQ(textoNovoLote(QStringLiteral("Saúde Vida"), QStringLiteral("H")),
              QStringLiteral("Gerou um novo lote para o convênio: Saúde Vida para: HONORÁRIO INDIVIDUAL. "));
    // A negative registration number is written as it is, sign included.
    EXPECT_EQ(textoIncluiuGuia(-1, QStringLiteral("Ana")),
              QStringLiteral("Incluiu a guia da consulta: -1 do paciente: Ana"));
    EXPECT_EQ(textoRemoveuGuia(57001, QStringLiteral("Ana")),
              QStringLiteral("Removeu a guia da consulta: 57001 do paciente: Ana"));
    // These two name the lot by number, while the pair above names the registration and the
    // patient.
    EXPECT_EQ(textoGuiaIncluida(12), QStringLiteral("Incluiu a guia no lote nº: 12"));
    EXPECT_EQ(textoGuiaRemovida(12), QStringLiteral("Removeu a guia do lote nº: 12"));
    // The old number comes first, then the new one. The text below, for the removed lot, takes the
    // new number, 13.
    EXPECT_EQ(textoSucessor(12, 13), QStringLiteral("Alterou o número do lote de: 12 para: 13"));
    EXPECT_EQ(textoRenumerado(13), QStringLiteral("Lote removido devido ao pedido de troca de número para o lote: 13"));
}

} // namespace LoteRegrasCasos
