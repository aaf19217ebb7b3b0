// The receipt rules of 3.x guides and lots, without database.
#include "RecebimentoAntigoRegras.h"

#include <gtest/gtest.h>

namespace RecebimentoAntigoRegrasCasos {

using namespace RecebimentoAntigo;

namespace {

// Lines of 100,00 in each state.
const Linha kNaoInformada{1, 10000, 0, 0};
// Amounts are whole cents in the order id, total, denied, received, so 10000 reads 100,00. Where
// something is informed, denied plus received equals the total, as in 2500 + 7500 below.
const Linha kRecebida{2, 10000, 0, 10000};
const Linha kComGlosa{3, 10000, 2500, 7500};
const Linha kGlosaTotal{4, 10000, 10000, 0};

} // namespace

// No state is stored in the line: it is worked out from the denied and received cents alone. Zero
// in both means not informed, which differs from a full denial only by the denied amount.
TEST(RecebimentoAntigoRegras, EstadoDaLinhaPelosValores)
{
    EXPECT_EQ(estado(kNaoInformada), Estado::NaoInformada);
    EXPECT_EQ(estado(kRecebida), Estado::Recebida);
    EXPECT_EQ(estado(kComGlosa), Estado::ComGlosa);
    EXPECT_EQ(estado(kGlosaTotal), Estado::GlosaTotal);
}

// Runs one table of list, action and line through acao and compares the whole step. The list
// changes only the wording; the line's present amounts decide whether the step warns, asks or goes
// straight to new values.
TEST(RecebimentoAntigoRegras, AcoesDeLinhaPorEstado)
{
    struct Caso
    {
        Lista lista;
        Acao acao;
        Linha linha;
        QString aviso;
        QString pergunta;
        std::optional<Valores> valores;
    };
    // Valores holds denied first and received second, so swapping the pair would turn a full
    // receipt into a full denial.
    const Valores recebe{0, 10000}, glosa{10000, 0}, limpa{0, 0};
    const Lista P = Lista::Procedimentos, D = Lista::Despesas;
    // A question appears where the action would replace amounts already informed with different
    // ones. Denying a line already denied in full asks nothing, and receiving one already received
    // gives a warning and no values at all. Clearing a fully denied line also passes without a
    // question.
    const Caso casos[] = {
        {P, Acao::Recebida, kNaoInformada, {}, {}, recebe},
        {P, Acao::Recebida, kRecebida, kMsgProcedimentoRecebido, {}, std::nullopt},
        {D, Acao::Recebida, kRecebida, kMsgItemRecebido, {}, std::nullopt},
        {P, Acao::Recebida, kComGlosa, {}, kPerguntaProcedimentoGlosaRecebe, recebe},
        {D, Acao::Recebida, kGlosaTotal, {}, kPerguntaItemGlosaRecebe, recebe},
        {P, Acao::GlosaTotal, kNaoInformada, {}, {}, glosa},
        {P, Acao::GlosaTotal, kComGlosa, {}, kPerguntaProcedimentoGlosaTotal, glosa},
        {D, Acao::GlosaTotal, kRecebida, {}, kPerguntaItemGlosaTotal, glosa},
        {P, Acao::GlosaTotal, kGlosaTotal, {}, {}, glosa},
        {P, Acao::NaoRecebida, kRecebida, {}, kPerguntaProcedimentoLimpa, limpa},
        {D, Acao::NaoRecebida, kComGlosa, {}, kPerguntaItemLimpa, limpa},
        {P, Acao::NaoRecebida, kGlosaTotal, {}, {}, limpa},
    };
    for (const Caso &c : casos) {
        const Passo p = acao(c.lista, c.acao, c.linha);
        // The loop shares three assertions among all rows, so the trace names list, action and
        // line id to show which row failed.
        SCOPED_TRACE(testing::Message() << int(c.lista) << "/" << int(c.acao) << "/" << c.linha.id);
        EXPECT_EQ(p.aviso, c.aviso);
        EXPECT_EQ(p.pergunta, c.pergunta);
        EXPECT_EQ(p.valores, c.valores);
    }
}

// Pins which message wins when a line is both paid out and in a guide the lot has closed. An empty
// string means the action may go on.
TEST(RecebimentoAntigoRegras, GuardasNaOrdem)
{
    Linha repassada = kNaoInformada;
    repassada.repassada = true;
    EXPECT_EQ(guarda(Lista::Procedimentos, repassada, true), kMsgRepasseLinha);
    // With the fourth argument false, the same line and the same closed guide give the lot's
    // message instead of the payout's.
    EXPECT_EQ(guarda(Lista::Procedimentos, repassada, true, false), kMsgFechadaPeloLote);
    // The payout mark has no effect on an expense line; only the lot's closing stops it.
    EXPECT_EQ(guarda(Lista::Despesas, repassada, false), QString());
    EXPECT_EQ(guarda(Lista::Despesas, kNaoInformada, true), kMsgFechadaPeloLote);
    EXPECT_EQ(guarda(Lista::ProcedimentosHonorario, repassada, false), kMsgRepasseLinha);
    // A fee line: the lot before the payout mark.
    EXPECT_EQ(guarda(Lista::ProcedimentosHonorario, repassada, true), kMsgFechadaPeloLote);
}

// A walk returns one step per line to be handled, in the order of the input list, and carries the
// same warnings, questions and values as the single actions.
TEST(RecebimentoAntigoRegras, CaminhadasPulamRecebidasEAvisamRepassadas)
{
    // The fifth field is the payout mark, and the total is 5000 so that this line's values can't
    // be mistaken for another's.
    Linha repassada{5, 5000, 0, 0, true};
    const QList<Linha> linhas{kRecebida, repassada, kComGlosa, kNaoInformada};

    const QList<Passo> recebe = caminhada(Lista::Procedimentos, Acao::Recebida, linhas);
    ASSERT_EQ(recebe.size(), 3); // the line received in full is left out
    EXPECT_EQ(recebe[0].id, 5);
    EXPECT_EQ(recebe[0].aviso, kMsgRepasseLinha);
    // A warned step carries no values, so there is nothing to write for that line, yet the steps
    // after it still follow.
    EXPECT_FALSE(recebe[0].valores);
    EXPECT_EQ(recebe[1].pergunta, kPerguntaProcedimentoGlosaRecebe);
    // The partial denial of 2500 and 7500 is replaced as a whole: denied falls to 0 and received
    // rises to the full 10000.
    EXPECT_EQ(recebe[1].valores, (Valores{0, 10000}));
    EXPECT_TRUE(recebe[2].pergunta.isEmpty());

    // Expenses have no payout guard; their denial walk asks with a small "í".
    const QList<Passo> glosa = caminhada(Lista::Despesas, Acao::GlosaTotal, linhas);
    // Unlike the receiving walk, the denial walk leaves no line out: the one received in full is
    // there too, with a question.
    ASSERT_EQ(glosa.size(), 4);
    EXPECT_EQ(glosa[0].pergunta, kPerguntaItensGlosaTotal);
    EXPECT_TRUE(glosa[1].aviso.isEmpty());
    EXPECT_EQ(glosa[1].valores, (Valores{5000, 0}));
    // The last line had nothing informed, so there is nothing to overwrite and no question is
    // needed.
    EXPECT_TRUE(glosa[3].pergunta.isEmpty());
}

TEST(RecebimentoAntigoRegras, GlosaDigitadaEFinalizacao)
{
    struct Caso
    {
        QString texto;
        std::optional<qint64> glosa;
        QString recusa;
    };
    // Each row is read against a total of 10000 cents. Either the denial or the refusal is filled,
    // and a refused text yields no amount rather than zero.
    const Caso casos[] = {
        {"25,00", 2500, {}},
        {"100", 10000, {}},         // equal to the total: accepted, received 0
        {"100,01", std::nullopt, kMsgGlosaAcima},
        {"-1", std::nullopt, kMsgGlosaNegativa},
        {"1.500", std::nullopt, kMsgValorInvalido}, // no silent thousand-fold change
        {"abc", std::nullopt, kMsgValorInvalido},
    };
    for (const Caso &c : casos) {
        const GlosaLida l = leGlosa(c.texto, 10000);
        EXPECT_EQ(l.glosa, c.glosa) << c.texto.toStdString();
        EXPECT_EQ(l.recusa, c.recusa) << c.texto.toStdString();
    }
    // Adding as whole cents makes 10 + 20 equal 30; as doubles, 0.1 + 0.2 is not exactly 0.3 and a
    // correct guide would be refused.
    EXPECT_EQ(recusaFinalizar(centavos(0.1), centavos(0.2), centavos(0.3)), QString());
    // The arguments are denied, received and total: 2500 + 7400 gives 9900, which is 100 cents
    // short.
    EXPECT_EQ(recusaFinalizar(2500, 7400, 10000), kMsgFinalizarSoma);
}

TEST(RecebimentoAntigoRegras, RecalculoPorGrupo)
{
    // Lines 100,00 and 50,00; expenses "01" 30,00 and "07" 20,00, "05" 10,00 and one of another
    // kind. Panel denial 25 on line 1, "Recebida" on line 2, every expense received.
    const QList<Linha> procedimentos{{1, 10000, 2500, 7500}, {2, 5000, 0, 5000}};
    // The last field is the group that picks the total a line adds to. The 9900 of group "03" must
    // appear in none of the sums below.
    const QList<Linha> despesas{{10, 3000, 0, 3000, false, "01"},
                                {11, 2000, 0, 2000, false, "07"},
                                {12, 1000, 200, 800, false, "05"},
                                {13, 9900, 0, 9900, false, "03"}};
    // The stored 999 for procedures and 7 for denied gases are deliberately out of step with the
    // lines, to show that both get replaced by line sums.
    QVariantMap gravada{{"Con_TotalProced", 999.0},   {"Con_TotalGases", 30.0},  {"Con_TotalTaxasAlu", 25.0},
                        {"Con_TotalDiaria", 10.0},    {"Con_TotalMateriais", 5.0}, {"Con_TotalMateriais_Recebido", 5.0},
                        {"Con_TotalGases_Glosa", 7.0}};
    // The stored columns are the starting point, the lines then override what they can supply, and
    // colunas turns the result back into column names and values.
    const Totais t = recalcula(procedimentos, despesas, totaisGravados(gravada));
    const QVariantMap c = colunas(t);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalProced").toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalProced_Glosa").toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalProced_Recebido").toDouble(), 125.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalGases_Recebido").toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalGases_Glosa").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalTaxasAlu_Recebido").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalDiaria_Recebido").toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalDiaria_Glosa").toDouble(), 2.0);
    // Billed expense totals as stored (fees 25 though the line says 20), materials kept.
    EXPECT_DOUBLE_EQ(c.value("Con_TotalGeral").toDouble(), 150 + 30 + 25 + 10 + 5.0);
    // Only two lines carry a denial that counts: 25 on a procedure and 2 on the "05" expense.
    EXPECT_DOUBLE_EQ(c.value("Con_TotalGeral_Glosa").toDouble(), 27.0);
    EXPECT_DOUBLE_EQ(c.value("Con_TotalGeral_Recebido").toDouble(), 125 + 30 + 20 + 8 + 5.0);
    EXPECT_DOUBLE_EQ(c.value("Rec_ValorGlosa").toDouble(), 27.0);
    // The guide's final value equals the general received total: 125 + 30 + 20 + 8 + 5 = 188.
    EXPECT_DOUBLE_EQ(c.value("Rec_ValorFinal").toDouble(), 188.0);
    EXPECT_FALSE(c.contains("Con_TotalGases")); // billed expense totals are not written
}

TEST(RecebimentoAntigoRegras, TextosDoRecebivel)
{
    EXPECT_EQ(observacaoGlosa(2500), "Glosa no valor de: R$25");
    // Trailing zeros of the cents are dropped, and the next case shows that thousands get no
    // separator.
    EXPECT_EQ(observacaoGlosa(1250), "Glosa no valor de: R$12,5");
    EXPECT_EQ(observacaoGlosa(123456), "Glosa no valor de: R$1234,56");
    EXPECT_EQ(descricaoLote(57, QDate(2024, 3, 5)), "Lote nº: 57 de 05/03/2024");
    EXPECT_EQ(descricaoGuia(TipoGuia::SADT, QDate(2024, 3, 5), "Dr. A"), "Consulta data: 05/03/2024, médico Dr. A");
    // The fee guide's text leaves the doctor out, even though a name is passed.
    EXPECT_EQ(descricaoGuia(TipoGuia::Honorario, QDate(2024, 3, 5), "x"), "Guia data: 05/03/2024");
    EXPECT_EQ(origem(TipoGuia::Consulta), "GUI");
    EXPECT_EQ(origem(TipoGuia::Honorario), "GUH");
    EXPECT_EQ(descreveOrigem(TipoGuia::Honorario), "Guia de Honorário");
}

TEST(RecebimentoAntigoRegras, EstadoDoLoteComoGravado)
{
    struct Caso
    {
        int finalizadas, guias;
        QString estado;
    };
    // Equal counts give "F" only when there is at least one guide: the empty lot, 0 of 0, stays
    // blank.
    const Caso casos[] = {
        {2, 2, "F"}, // the last open guide finished
        {1, 3, "P"}, // others open
        {1, 2, "P"}, // one un-finished, the other still finished
        {0, 2, ""},  // un-finished, none finished
        {0, 1, ""},  // a one-guide lot un-finished
        {0, 0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(estadoLote(c.finalizadas, c.guias), c.estado) << c.finalizadas << "/" << c.guias;
}

} // namespace RecebimentoAntigoRegrasCasos
