// The entry forms' rules without a database: the instalment plan in cents (both bases), the
// dates a month apart, "Calculado", the normalised names, the "Salvar" checks in their order and
// the amounts an altered payable shows.
#include "ContasCodigos.h"
#include "ContasRegras.h"

#include <gtest/gtest.h>

namespace ContasRegrasCasos {

using namespace ContasRegras;

namespace {

// The quantity is text, as typed in the form, and the base and values are in cents. An accepted
// plan needs its values listed, because an empty list is read as an expected refusal.
struct CasoPlano
{
    const char *nome;
    QString quantidade;
    qint64 base;
    QDate primeiro;
    QList<qint64> valores; // empty: refused
    QList<QDate> datas;    // checked when given
};

class PlanoTest : public ::testing::TestWithParam<CasoPlano>
{};

TEST_P(PlanoTest, DividesInCentsTheRemainderOnTheLastAMonthApart)
{
    const CasoPlano &c = GetParam();
    const Plano p = geraParcelas(c.quantidade, c.base, c.primeiro);
    // Refusal is checked first and ends the test, since a refused plan has no instalments to
    // compare.
    if (c.valores.isEmpty()) {
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.erro, Recebimentos::kMsgParcelaMinima);
        return;
    }
    ASSERT_TRUE(p.ok()) << p.erro.toStdString();
    QList<qint64> valores;
    QList<QDate> datas;
    qint64 soma = 0;
    for (const Parcela &x : p.parcelas) {
        valores << x.centavos;
        datas << x.vencimento;
        soma += x.centavos;
    }
    EXPECT_EQ(valores, c.valores);
    // This guards the remainder: three times 3333 would lose a cent of 10000. It holds for
    // whatever values the case lists, so a mistyped expectation is noticed too.
    EXPECT_EQ(soma, c.base) << "the instalments add up to the base";
    if (!c.datas.isEmpty()) {
        EXPECT_EQ(datas, c.datas);
    }
}

// Year, month and day, in that order, to keep the table below short.
const QDate d(int a, int m, int dia)
{
    return QDate(a, m, dia);
}

// The division rounds down and the last instalment takes the remainder: 100000 in 7 is six of
// 14285 and one of 14290. 3 cents in 3 is the smallest plan allowed; 2 cents in 3 would give
// instalments of zero. Each date follows from the one before, so a day lost in a short month stays
// lost: 31/01, 28/02, then 28/03 and not 31/03. The names become part of the test names, so they
// must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, PlanoTest,
    ::testing::Values(
        CasoPlano{"cem_em_tres", "3", 10000, d(2026, 5, 10), {3333, 3333, 3334}, {}},
        CasoPlano{"tres_centavos", "3", 3, d(2026, 5, 10), {1, 1, 1}, {}},
        CasoPlano{"dois_centavos_recusados", "3", 2, d(2026, 5, 10), {}, {}},
        CasoPlano{"mil_em_sete", "7", 100000, d(2026, 5, 10), {14285, 14285, 14285, 14285, 14285, 14285, 14290}, {}},
        // a payable of 100,00 + 10,00 - 5,00: "Calculado" is the base
        CasoPlano{"pagar_calculado", "2", calculado(10000, 1000, 500), d(2026, 5, 10), {5250, 5250}, {}},
        CasoPlano{"de_31_01", "4", 400, d(2026, 1, 31), {100, 100, 100, 100},
                  {d(2026, 1, 31), d(2026, 2, 28), d(2026, 3, 28), d(2026, 4, 28)}},
        CasoPlano{"de_31_01_bissexto", "4", 400, d(2028, 1, 31), {100, 100, 100, 100},
                  {d(2028, 1, 31), d(2028, 2, 29), d(2028, 3, 29), d(2028, 4, 29)}},
        CasoPlano{"de_30_11", "4", 400, d(2026, 11, 30), {100, 100, 100, 100},
                  {d(2026, 11, 30), d(2026, 12, 30), d(2027, 1, 30), d(2027, 2, 28)}},
        CasoPlano{"de_15_12", "3", 300, d(2026, 12, 15), {100, 100, 100},
                  {d(2026, 12, 15), d(2027, 1, 15), d(2027, 2, 15)}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ContasRegrasTest, NamesAreNormalisedWordsAndSingleBlanks)
{
    // Blanks at the ends go, inner runs shrink to one, and words get a capital, except "de", which
    // stays in lower case.
    EXPECT_EQ(normaliza(QStringLiteral("  conta  de luz ")), QStringLiteral("Conta de Luz"));
    EXPECT_EQ(normaliza(QStringLiteral("cemig  distribuição")), QStringLiteral("Cemig Distribuição"));
}

// The field is compared on refusal alone; in accepted cases Campo::Total just fills the place.
struct CasoSalvar
{
    const char *nome;
    EntradaValores e;
    QString mensagem; // empty: accepted
    Campo campo;
};

class SalvarTest : public ::testing::TestWithParam<CasoSalvar>
{};

TEST_P(SalvarTest, ChecksInTheirOrder)
{
    const CasoSalvar &c = GetParam();
    const auto f = checaValores(c.e);
    if (c.mensagem.isEmpty()) {
        // GoogleTest evaluates the streamed text when the check fails, which is exactly when f
        // holds a value, so reading f there does not touch an empty optional.
        EXPECT_FALSE(f.has_value()) << f->mensagem.toStdString();
        return;
    }
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->mensagem, c.mensagem);
    EXPECT_EQ(f->campo, c.campo);
}

// The side is left at its default, the receivable one; pagar below has to switch it off.
// Parameters that default to nothing describe a payment in one go, with no list of instalments
// made.
EntradaValores receber(int forma, std::optional<qint64> total, bool parcelado = false, QString qtde = {}, int geradas = 0,
                       QString outro = {})
{
    EntradaValores e;
    e.forma = forma;
    e.total = total;
    e.parcelado = parcelado;
    e.quantidade = qtde;
    e.parcelasGeradas = geradas;
    e.outroMeio = outro;
    return e;
}

// No form is set, because a payable is accepted without one, as pagar_sem_forma_ok shows. The
// amounts are optional so that a case can pass std::nullopt for a text that could not be read as
// money.
EntradaValores pagar(std::optional<qint64> total, std::optional<qint64> adicional, std::optional<qint64> desconto,
                     bool parcelado = false, QString qtde = {}, int geradas = 0)
{
    EntradaValores e;
    e.receber = false;
    e.total = total;
    e.adicional = adicional;
    e.desconto = desconto;
    e.parcelado = parcelado;
    e.quantidade = qtde;
    e.parcelasGeradas = geradas;
    return e;
}

// Some cases break two rules to show which comes first: sem_forma also has total 0, yet the form
// is reported. In pagar_total_zero the additional 500 would make the result positive, but the
// typed total is refused by itself. In pagar_calculado_zero, 100 + 0 - 100 leaves 0, below one
// cent, and the discount is the field pointed at. Item 5 is the form that needs its own text, so
// receber_ok gives one, along with a list of 2 already made.
INSTANTIATE_TEST_SUITE_P(
    Casos, SalvarTest,
    ::testing::Values(
        CasoSalvar{"sem_forma", receber(-1, 0), QStringLiteral("Informe a forma de recebimento."), Campo::Forma},
        CasoSalvar{"outro_vazio", receber(5, 100), QStringLiteral("Especifique qual o outro meio de recebimento."),
                   Campo::OutroMeio},
        CasoSalvar{"total_ilegivel", receber(1, std::nullopt), QStringLiteral("Valor inválido."), Campo::Total},
        CasoSalvar{"total_negativo", receber(1, -100), QStringLiteral("O valor não pode ser negativo."), Campo::Total},
        CasoSalvar{"total_zero", receber(1, 0), QStringLiteral("Informe o valor total."), Campo::Total},
        CasoSalvar{"sem_quantidade", receber(1, 100, true), QStringLiteral("Informe a quantidade de parcelas."),
                   Campo::Quantidade},
        CasoSalvar{"quantidade_um", receber(1, 100, true, QStringLiteral("1")),
                   QStringLiteral("A quantidade de parcelas não pode ser inferior a 2."), Campo::Quantidade},
        CasoSalvar{"sem_lista", receber(1, 100, true, QStringLiteral("2")),
                   QStringLiteral("Clique no botão Gerar Parcelas e confira as datas de vencimento e valores."),
                   Campo::Lista},
        CasoSalvar{"receber_ok", receber(5, 100, true, QStringLiteral("2"), 2, QStringLiteral("Pix")), {}, Campo::Total},
        CasoSalvar{"pagar_sem_forma_ok", pagar(100, 0, 0), {}, Campo::Total},
        CasoSalvar{"pagar_total_zero", pagar(0, 500, 0), QStringLiteral("Informe o valor total."), Campo::Total},
        CasoSalvar{"pagar_adicional_ilegivel", pagar(100, std::nullopt, 0), QStringLiteral("Valor inválido."),
                   Campo::Adicional},
        CasoSalvar{"pagar_desconto_negativo", pagar(100, 0, -1), QStringLiteral("O valor não pode ser negativo."),
                   Campo::Desconto},
        CasoSalvar{"pagar_calculado_zero", pagar(100, 0, 100),
                   QStringLiteral("O valor de cada parcela deve ser de pelo menos R$ 0,01."), Campo::Desconto},
        CasoSalvar{"pagar_sem_lista", pagar(100, 0, 0, true, QStringLiteral("3")),
                   QStringLiteral("Clique no botão Gerar Parcelas e confira as datas de vencimento e valores."),
                   Campo::Lista}),
    [](const auto &info) { return std::string(info.param.nome); });

// "Gerar Parcelas" reads the typed total first, then a payable's "Calculado": the quantity given,
// the first check that refuses, or the instalments made.
struct CasoGerar
{
    const char *nome;
    EntradaValores e;
    QString mensagem;       // empty: made
    Campo campo;
    QList<qint64> valores;  // when made
};

// Unlike PlanoTest, which gives the base directly, these cases start from the form's values, so
// the choice of the base and the field blamed are tested as well.
class GerarTest : public ::testing::TestWithParam<CasoGerar>
{};

TEST_P(GerarTest, RefusesInOrderOrDividesTheBase)
{
    const CasoGerar &c = GetParam();
    // The first due date is the same for all cases and the dates are not compared; the plan's own
    // cases cover them.
    const Geracao g = geraParcelas(c.e, QDate(2026, 5, 10));
    if (!c.mensagem.isEmpty()) {
        ASSERT_FALSE(g.ok());
        EXPECT_EQ(g.falha->mensagem, c.mensagem);
        EXPECT_EQ(g.falha->campo, c.campo);
        // A refusal must hand back no instalments at all, so that a list cannot be shown next to
        // an error.
        EXPECT_TRUE(g.parcelas.isEmpty());
        return;
    }
    ASSERT_TRUE(g.ok()) << g.falha->mensagem.toStdString();
    QList<qint64> valores;
    for (const Parcela &p : g.parcelas)
        valores << p.centavos;
    EXPECT_EQ(valores, c.valores);
}

// These differ from the messages of "Salvar" for the same fields, except kCadaParcela, which both
// use. Changing one text for the other would fail the cases below.
const QString kTotalGerar = QStringLiteral("O valor total deve ser informado para gerar as parcelas.");
const QString kCadaParcela = QStringLiteral("O valor de cada parcela deve ser de pelo menos R$ 0,01.");
const QString kQuantidadeGerar = QStringLiteral("Informe a quantidade de parcelas, mínimo de 2.");

// The quantity is checked before the total: with 1 and 0 the quantity is reported. An unreadable
// total gets the same message as zero here, unlike in "Salvar", and an additional value of 5000
// does not make up for it. The last message points at two different fields: 10000 - 15000 is
// negative, so the discount is to blame, while 10000 - 9999 leaves 1 cent, a valid base that
// cannot be split in 2, so the quantity is.
INSTANTIATE_TEST_SUITE_P(
    Casos, GerarTest,
    ::testing::Values(
        CasoGerar{"quantidade_antes_do_total", pagar(0, 0, 0, true, QStringLiteral("1")), kQuantidadeGerar,
                  Campo::Quantidade, {}},
        CasoGerar{"pagar_total_zero_com_adicional", pagar(0, 5000, 0, true, QStringLiteral("2")), kTotalGerar,
                  Campo::Total, {}},
        CasoGerar{"pagar_total_ilegivel", pagar(std::nullopt, 5000, 0, true, QStringLiteral("2")), kTotalGerar,
                  Campo::Total, {}},
        CasoGerar{"pagar_calculado_negativo", pagar(10000, 0, 15000, true, QStringLiteral("2")), kCadaParcela,
                  Campo::Desconto, {}},
        CasoGerar{"pagar_desconto_ilegivel", pagar(10000, 0, std::nullopt, true, QStringLiteral("2")),
                  QStringLiteral("Valor inválido."), Campo::Desconto, {}},
        CasoGerar{"pagar_um_centavo_em_dois", pagar(10000, 0, 9999, true, QStringLiteral("2")), kCadaParcela,
                  Campo::Quantidade, {}},
        CasoGerar{"pagar_calculado", pagar(10000, 1000, 500, true, QStringLiteral("2")), {}, Campo::Total,
                  {5250, 5250}},
        CasoGerar{"receber_total_zero", receber(1, 0, true, QStringLiteral("2")), kTotalGerar, Campo::Total, {}},
        CasoGerar{"receber_total", receber(1, 10000, true, QStringLiteral("3")), {}, Campo::Total,
                  {3333, 3333, 3334}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ContasRegrasTest, AlteredPayableShowsWhatKeepsItsAmounts)
{
    // a single row: the total before additional value and discount, so "Calculado" is the stored total
    PagamentoLido um{10500, 10500, 1000, 500, 1};
    // The total shown is worked back from the stored one: 10500 - 1000 + 500 = 10000. Showing
    // 10500 would add the additional value a second time when "Calculado" is worked out on saving.
    const TelaPagamento t1 = telaAlteracao(um);
    EXPECT_EQ(t1.total, 10000);
    EXPECT_EQ(calculado(t1.total, t1.adicional, t1.desconto), um.total);
    EXPECT_FALSE(t1.documentoSomenteLeitura);
    // an instalment: its own value; the document's amounts shown read-only
    PagamentoLido parcela{10500, 5250, 1000, 500, 2};
    // With 2 instalments nothing is worked back: 5250 is shown as stored, although the same 1000
    // and 500 are there. They belong to the whole document of 10500, so applying them to one
    // instalment would be wrong, hence read-only.
    const TelaPagamento t2 = telaAlteracao(parcela);
    EXPECT_EQ(t2.total, 5250);
    EXPECT_EQ(t2.adicional, 1000);
    EXPECT_TRUE(t2.documentoSomenteLeitura);
}

TEST(ContasRegrasTest, FormOfReceiptLettersItemsAndTexts)
{
    // The position in both lists is the item number in the form, so the order ties items to stored
    // letters. The loop checks both directions, letter from item and item from letter, which have
    // to stay inverse to each other.
    const QStringList letras = {"D", "C", "E", "Q", "T", "O"};
    const QStringList textos = {"Dinheiro", "Cartão Debito", "Cartão Credito", "Cheque", "Transferencia", "Outro"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ContasCodigos::letraDoItem(i), letras.at(i));
        EXPECT_EQ(ContasCodigos::itemDaForma(letras.at(i)), i);
        EXPECT_EQ(ContasCodigos::textoForma(letras.at(i)), textos.at(i));
    }
    // An unknown letter gives -1, the same value with which the sem_forma case above says that no
    // form is chosen, while its text still has something to display.
    EXPECT_EQ(ContasCodigos::itemDaForma(QStringLiteral("X")), -1);
    EXPECT_EQ(ContasCodigos::textoForma(QStringLiteral("X")), QStringLiteral("Não Informado"));
    EXPECT_EQ(ContasCodigos::textoOrigem(QStringLiteral("AGD")), QStringLiteral("Agenda"));
    EXPECT_EQ(ContasCodigos::textoOrigem(QStringLiteral("PGR")), QStringLiteral("Repasse"));
}

} // namespace

} // namespace ContasRegrasCasos
