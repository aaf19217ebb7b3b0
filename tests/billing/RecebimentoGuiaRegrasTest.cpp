// The receipt rules without a database: the totals, the state of a closed account (in cents),
// the received value as typed, and the log texts.
#include "RecebimentoGuiaRegras.h"

#include <gtest/gtest.h>

namespace RecebimentoGuiaRegrasCasos {

using namespace RecebimentoGuia;

namespace {

// Quantity defaults to 1 so that a case mentions it only when it matters; a null recebido stands
// for a line not yet informed, a 0.0 for one denied in full.
Linha item(QVariant faturado, QVariant recebido, int qtde = 1)
{
    return {std::move(faturado), std::move(recebido), qtde};
}
// The quantity is a null QVariant, not 0: an expense must still count, whereas an item with
// quantity 0 is left out.
Linha despesa(QVariant faturado, QVariant recebido)
{
    return {std::move(faturado), std::move(recebido), QVariant()};
}

} // namespace

// Expected values are {denied, received} in cents. An informed line adds its received value to one
// side and the rest of the billed value to the other; a line with null received adds to neither.
TEST(RecebimentoGuiaRegras, TotalsCountInformedLinesOnceAndLeaveQuantityZeroOut)
{
    struct Caso
    {
        const char *nome;
        QList<Linha> itens;
        QList<Linha> despesas;
        Totais esperado;
    };
    // In the expense case 3 + 2.5 = 5.5 is denied and 10 + 2.5 = 12.5 received, while the 7 not
    // informed stays out. In the quantity 0 case, counting the second item would have added 3000
    // to the denied side.
    const Caso casos[] = {
        {"nothing informed", {item(100.0, QVariant()), item(50.0, QVariant())}, {despesa(10.0, QVariant())}, {0, 0}},
        {"quantity 0 left out", {item(100.0, 100.0), item(30.0, 0.0, 0)}, {}, {0, 10000}},
        {"denied and received", {item(100.0, 30.0), item(50.0, 50.0)}, {}, {7000, 8000}},
        // every expense kind counts ("01", "02", "05", "07" alike)
        {"expenses of every kind", {}, {despesa(10.0, 10.0), despesa(3.0, 0.0), despesa(5.0, 2.5), despesa(7.0, QVariant())},
         {550, 1250}},
        {"no lines", {}, {}, {0, 0}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(totais(c.itens, c.despesas), c.esperado) << c.nome;
}

// R needs the received total to equal the billed one, G is given when everything is denied or
// nothing was billed, and P covers the rest, including an account with open lines.
TEST(RecebimentoGuiaRegras, TheClosingStateComparesCents)
{
    struct Caso
    {
        const char *nome;
        QList<Linha> itens;
        QList<Linha> despesas;
        double faturado;
        const char *estado;
    };
    // As doubles 0.1 + 0.2 is not equal to 0.3, but 10 + 20 cents equal 30, so the account closes
    // as R. The marked line of 20 is in the billed 120 and in neither total, hence P.
    const Caso casos[] = {
        {"all received", {item(100.0, 100.0), item(50.0, 50.0)}, {}, 150.0, "R"},
        {"all denied", {item(100.0, 0.0), item(50.0, 0.0)}, {}, 150.0, "G"},
        {"100 received at 30 plus 50 in full", {item(100.0, 30.0), item(50.0, 50.0)}, {}, 150.0, "P"},
        {"billed 0", {}, {}, 0.0, "G"},
        {"untouched", {item(100.0, QVariant())}, {}, 100.0, "P"},
        {"0.1 + 0.2 against 0,30", {item(0.1, 0.1), item(0.2, 0.2)}, {}, 0.3, "R"},
        {"a marked line kept", {item(100.0, 100.0), item(20.0, QVariant())}, {}, 120.0, "P"},
        {"a kind 02 expense left", {item(100.0, 100.0)}, {despesa(3.0, QVariant())}, 103.0, "P"},
    };
    // Billed values are written in reais for reading and rounded to cents here, since a plain cast
    // could cut 0.3 * 100 or its like one cent short.
    for (const Caso &c : casos)
        EXPECT_EQ(estadoAoEncerrar(totais(c.itens, c.despesas), qRound64(c.faturado * 100)), c.estado) << c.nome;
    // Checks the totals by field name, which pins down the order the unnamed braces of the totals
    // table rely on.
    const Totais t = totais({item(100.0, 30.0), item(50.0, 50.0)}, {});
    EXPECT_EQ(t.glosaCentavos, 7000);
    EXPECT_EQ(t.recebidoCentavos, 8000);
}

TEST(RecebimentoGuiaRegras, TheReceivedValueIsReadStrictlyAndNeverAboveTheBilledOne)
{
    struct Caso
    {
        const char *texto;
        // Exactly one of the two results is filled: a value with an empty refusal, or no value and
        // a message.
        std::optional<qint64> centavos;
        QString recusa;
    };
    // The limit is 10000 cents, set in the loop: 100,00 is still accepted and 100,01 is not. A
    // point is refused, so "1.500" is never taken for 1,5 or 1500. Spaces around the number are
    // dropped.
    const Caso casos[] = {
        {"30,5", 3050, {}},
        {"0", 0, {}},
        {"100,00", 10000, {}},
        {"100,01", std::nullopt, kMsgValorAcima},
        {"abc", std::nullopt, kMsgValorInvalido},
        {"1.500", std::nullopt, kMsgValorInvalido},
        {"-5", std::nullopt, kMsgValorInvalido},
        {"", std::nullopt, kMsgValorInvalido},
        {"R$ 30,50", std::nullopt, kMsgValorInvalido}, // a plain number only
        {" 30,505 ", 3051, {}},                        // to the cent, halves away from zero
    };
    for (const Caso &c : casos) {
        const ValorLido v = leValorRecebido(QString::fromUtf8(c.texto), 10000);
        EXPECT_EQ(v.centavos, c.centavos) << c.texto;
        EXPECT_EQ(v.recusa, c.recusa) << c.texto;
    }
    // One cent is enough to make a denial partial.
    EXPECT_EQ(tipoGlosa(0), "G");
    EXPECT_EQ(tipoGlosa(1), "P");
}

TEST(RecebimentoGuiaRegras, LogAndRemarkTexts)
{
    // The text alone, without stamp or line end, while the remark entry below comes complete with
    // both and keeps the remark's own line end.
    EXPECT_EQ(logGlosaItem(QStringLiteral("40301010")), "Informou glosa no item: 40301010");
    EXPECT_EQ(logDataRecebimento(QStringLiteral("05/04/2026")), "Informou a data de recebimento: 05/04/2026");
    EXPECT_EQ(entradaObservacao(QDateTime(QDate(2026, 4, 5), QTime(9, 8, 7)), QStringLiteral("Ana"),
                                QStringLiteral("pago em duas vezes\r\n")),
              "05/04/2026 09:08:07 - Ana - Incluiu a observação: \r\npago em duas vezes\r\n");
    EXPECT_EQ(tituloGuia(QStringLiteral("H")), "GUIA DE HONORÁRIO");
    // An empty answer means the reason is accepted. Items and expenses have separate limits: 150
    // characters pass for an item, 46 are already too many for an expense.
    EXPECT_TRUE(recusaMotivo(QString(150, u'x'), kMaxMotivoItem).isEmpty());
    EXPECT_FALSE(recusaMotivo(QString(46, u'x'), kMaxMotivoDespesa).isEmpty());
}

} // namespace RecebimentoGuiaRegrasCasos
