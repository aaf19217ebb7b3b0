// The receivables' rules without a database: the instalment plan in cents, the payment rule, the
// save checks in their order and which settled rows an alteration refuses.
#include "Recebimentos.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Recebimentos;

namespace {
// Feeds literal input to the receivables' rules and compares what they return, with no window or
// stored row involved. Most tests hold a table of cases and run one loop over it, so a new edge
// case is a new row. Amounts go in as whole cents, which keeps the comparisons exact. This helper
// reduces a plan to its amounts in order, so that a whole plan compares with one expected list.
QList<qint64> valores(const Plano &p)
{
    QList<qint64> v;
    for (const Parcela &x : p.parcelas)
        v << x.centavos;
    return v;
}
} // namespace

TEST(RecebimentosRegras, PlanDividesInCentsWithTheRemainderOnTheLast)
{
    struct Case
    {
        const char *quantidade;
        qint64 total;
        QList<qint64> esperado;
    };
    // The last instalment takes the integer quotient plus the remainder: 100000 / 7 is 14285 with
    // 5 left over, so the last is 14290.
    const QList<Case> cases = {
        {"3", 10000, {3333, 3333, 3334}},
        {"3", 3, {1, 1, 1}},
        {"7", 100000, {14285, 14285, 14285, 14285, 14285, 14285, 14290}},
        {"2", 1999, {999, 1000}},
    };
    for (const Case &c : cases) {
        const Plano p = geraParcelas(QString::fromLatin1(c.quantidade), c.total, QDate(2026, 3, 10));
        ASSERT_TRUE(p.ok()) << p.erro.toStdString();
        EXPECT_EQ(valores(p), c.esperado) << c.total;
        qint64 soma = 0;
        for (qint64 v : valores(p))
            soma += v;
        // Checked apart from the list, so a mistyped expected row cannot hide a lost cent.
        EXPECT_EQ(soma, c.total);
        for (int i = 0; i < p.parcelas.size(); ++i)
            EXPECT_EQ(p.parcelas.at(i).numero, i + 1);
    }
}

TEST(RecebimentosRegras, PlanRefusesWhatItCannotDivide)
{
    struct Case
    {
        const char *quantidade;
        qint64 total;
        QString erro;
        Controle foco;
    };
    // Two cents over three instalments would give a quotient of 0, so a plan needs at least one
    // cent for each. A quantity of 1, an empty one and one with a stray letter share one message,
    // as do a zero and a negative total.
    const QList<Case> cases = {
        {"3", 2, kMsgParcelaMinima, Controle::Quantidade}, // 0,02 in 3
        {"1", 10000, kMsgQuantidadeGerar, Controle::Quantidade},
        {"", 10000, kMsgQuantidadeGerar, Controle::Quantidade},
        {"2a", 10000, kMsgQuantidadeGerar, Controle::Quantidade},
        {"3", 0, kMsgTotalGerar, Controle::Total},
        {"3", -500, kMsgTotalGerar, Controle::Total},
    };
    for (const Case &c : cases) {
        const Plano p = geraParcelas(QString::fromLatin1(c.quantidade), c.total, QDate(2026, 3, 10));
        EXPECT_EQ(p.erro, c.erro) << c.quantidade << " " << c.total;
        EXPECT_EQ(p.foco, c.foco);
        EXPECT_TRUE(p.parcelas.isEmpty());
    }
}

TEST(RecebimentosRegras, DueDatesStepAMonthFromThePreviousOne)
{
    // From 31 January: the end of February, then the 28th/29th of March (not the 31st).
    for (int ano : {2026, 2028}) {
        const Plano p = geraParcelas(QStringLiteral("3"), 9000, QDate(ano, 1, 31));
        ASSERT_TRUE(p.ok());
        // Counting two months from 31 January would give 31 March; stepping from the shortened
        // February date keeps its day, so 2028 gives 29 February and 29 March.
        const int fev = QDate::isLeapYear(ano) ? 29 : 28;
        EXPECT_EQ(p.parcelas.at(0).vencimento, QDate(ano, 1, 31));
        EXPECT_EQ(p.parcelas.at(1).vencimento, QDate(ano, 2, fev));
        EXPECT_EQ(p.parcelas.at(2).vencimento, QDate(ano, 3, fev));
    }
}

TEST(RecebimentosRegras, PaymentRuleByLetter)
{
    const QDate consulta(2026, 5, 4), prevista(2026, 5, 20);
    // D settles at once: the whole total is received (15050 cents become 150.5) and both dates are
    // the consultation's, so the expected date passed in has no effect.
    const Pagamento d = regraPagamento(QStringLiteral("D"), 15050, consulta, prevista);
    EXPECT_EQ(d.status, QStringLiteral("R"));
    EXPECT_EQ(d.tipo, QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(d.valorRecebido.toDouble(), 150.5);
    EXPECT_EQ(d.dataAReceber, consulta);
    EXPECT_EQ(d.dataRecebido.toDate(), consulta);
    // The other letters stay open, due on the expected date, with null rather than 0 or a date in
    // the received fields.
    for (const char *l : {"C", "E", "Q", "T", "O"}) {
        const Pagamento p = regraPagamento(QString::fromLatin1(l), 15050, consulta, prevista);
        EXPECT_EQ(p.status, QStringLiteral("A")) << l;
        EXPECT_EQ(p.tipo, QString::fromLatin1(l));
        EXPECT_TRUE(p.valorRecebido.isNull()) << l;
        EXPECT_TRUE(p.dataRecebido.isNull()) << l;
        EXPECT_EQ(p.dataAReceber, prevista) << l;
    }
}

TEST(RecebimentosRegras, SaveChecksRunInOrder)
{
    EntradaSalvar base;
    // This base passes the checks, so a refusal comes from what the case changes in its own copy.
    base.forma = 2;
    base.totalCentavos = 10000;
    struct Case
    {
        std::function<void(EntradaSalvar &)> muda;
        std::optional<Falha> esperado;
    };
    const QList<Case> cases = {
        {[](EntradaSalvar &) {}, std::nullopt},
        // every check fails: the first one wins
        {[](EntradaSalvar &e) {
             e.forma = -1;
             e.totalCentavos = 0;
             e.parcelado = true;
         },
         Falha{QStringLiteral("Informe a forma de recebimento."), Controle::Forma}},
        {[](EntradaSalvar &e) {
             e.forma = 5;
             // Form 5 needs a description, and blanks count as empty. The zero total set with it
             // shows that this check comes before the total's.
             e.outroMeio = QStringLiteral("   ");
             e.totalCentavos = 0;
         },
         Falha{QStringLiteral("Especifique qual o outro meio de recebimento."), Controle::OutroMeio}},
        {[](EntradaSalvar &e) { e.totalCentavos = 0; },
         Falha{QStringLiteral("Informe o valor total."), Controle::Total}},
        {[](EntradaSalvar &e) { e.totalCentavos = -100; }, Falha{kMsgValorNegativo, Controle::Total}},
        {[](EntradaSalvar &e) { e.totalCentavos = std::nullopt; }, Falha{kMsgValorInvalido, Controle::Total}},
        {[](EntradaSalvar &e) { e.parcelado = true; },
         Falha{QStringLiteral("Informe a quantidade de parcelas."), Controle::Quantidade}},
        {[](EntradaSalvar &e) {
             e.parcelado = true;
             e.quantidade = QStringLiteral("1");
         },
         Falha{QStringLiteral("A quantidade de parcelas não pode ser inferior a 2."), Controle::Quantidade}},
        {[](EntradaSalvar &e) {
             e.parcelado = true;
             // A valid quantity is not enough: until the instalments are generated the save is
             // refused. The next case sets parcelasGeradas to 3 and passes.
             e.quantidade = QStringLiteral("3");
         },
         Falha{QStringLiteral("Clique no botão Gerar Parcelas e confira as datas de vencimento e valores."),
               Controle::ListaParcelas}},
        {[](EntradaSalvar &e) {
             e.parcelado = true;
             e.quantidade = QStringLiteral("3");
             e.parcelasGeradas = 3;
         },
         std::nullopt},
        {[](EntradaSalvar &e) {
             e.forma = 5;
             e.outroMeio = QStringLiteral("Pix");
         },
         std::nullopt},
    };
    for (int i = 0; i < cases.size(); ++i) {
        EntradaSalvar e = base;
        cases.at(i).muda(e);
        EXPECT_EQ(checaSalvar(e), cases.at(i).esperado) << "case " << i;
    }
}

TEST(RecebimentosRegras, AlterationRefusesWhatWouldEraseASettlement)
{
    struct Case
    {
        const char *letra;
        const char *status;
        bool recusa;
    };
    // regraPagamento gives D the status R from the start, so R does not block D, while N does. In
    // the rows of the other letters A passes, and R and N are refused.
    const QList<Case> cases = {
        {"D", "R", false}, {"D", "A", false}, {"D", "N", true}, {"C", "A", false}, {"C", "R", true},
        {"C", "N", true},  {"E", "R", true},  {"Q", "N", true}, {"T", "A", false}, {"O", "R", true},
    };
    for (const Case &c : cases) {
        const auto r = recusaAlteracao(QString::fromLatin1(c.letra), QString::fromLatin1(c.status));
        EXPECT_EQ(r.has_value(), c.recusa) << c.letra << c.status;
        if (r) {
            EXPECT_EQ(*r, QStringLiteral("Este recebimento só poderá ser alterado após reabrir."));
        }
    }
}

TEST(RecebimentosRegras, MoneyBoxesReadStrictlyInCents)
{
    EXPECT_EQ(leCentavos(QStringLiteral("100,00")), 10000);
    // The currency sign is skipped and a third decimal rounds to the cent: 33,335 becomes 3334.
    EXPECT_EQ(leCentavos(QStringLiteral("R$ 33,335")), 3334);
    // An empty box reads as zero, not as an error; checaSalvar reports a zero total as not
    // informed.
    EXPECT_EQ(leCentavos(QStringLiteral("")), 0);
    EXPECT_EQ(leCentavos(QStringLiteral("-5,00")), -500);
    // Without the thousands option a point is refused even where it groups the digits correctly.
    EXPECT_FALSE(leCentavos(QStringLiteral("1.500")));
    EXPECT_FALSE(leCentavos(QStringLiteral("abc")));
    EXPECT_EQ(textoValor(123450), QStringLiteral("1.234,50"));
    // a box filled by textoValor reads what it shows; a point out of its place is still refused
    for (const qint64 c : {qint64(150000), qint64(-123450), qint64(99999999000), qint64(99)})
        EXPECT_EQ(leCentavos(textoValor(c), Dinheiro::Milhares::Aceita), c);
    // With the option, the point needs a full group after it: 1.500 is 150000 cents, while 1.50
    // has two digits there and is refused.
    EXPECT_EQ(leCentavos(QStringLiteral("1.500"), Dinheiro::Milhares::Aceita), 150000);
    EXPECT_FALSE(leCentavos(QStringLiteral("1.50"), Dinheiro::Milhares::Aceita));
    EXPECT_EQ(textoTipo(QStringLiteral("C")), QStringLiteral("Cartão Debito"));
    EXPECT_EQ(textoTipo(QStringLiteral("X")), QStringLiteral("Não Informado"));
}
