// The extras of a 4.00 payout lot: the kind's sign rule, the sums and the percentage entry; the
// service's writes with their log lines, refused once the lot left "A" (also against a desk
// releasing it); and "Adicionar extras a um repasse" driven offscreen from the lot editor.
#include "DataTestConnection.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "RepasseExtras.h"
#include "RepasseNovoFixture.h"
#include "RepasseNovoLotes.h"
#include "ScriptedDialogs.h"
#include "Session.h"
#include "TestSession.h"
#include "frmAdicionaExtrasRepassev400.h"
#include "frmLoteRepassev400.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <array>
#include <cstdlib>

namespace RepasseExtrasCasos {

using namespace RepasseNovoTeste;

namespace {

TEST(RepasseExtras, KindsGiveTheirSignAndTheSumsCountEachExtraOnce)
{
    const struct
    {
        const char *tipo;
        double digitado, gravado;
    } sinais[] = {{"00", 10, -10}, {"00", -10, -10},  {"01", 5, -5},  {"02", 0, 0},    {"03", -50, -50},
                  {"03", 50, 50},  {"04", 800, -800}, {"05", 30, 30}, {"05", -30, -30}};
    for (const auto &s : sinais)
        EXPECT_DOUBLE_EQ(RepasseExtras::valorComSinal(s.tipo, Dinheiro::deReais(s.digitado)).emReais(), s.gravado)
            << s.tipo << " " << s.digitado;

    // 3 x -20 is -60 everywhere; an addition of -50 and an extra of 0 are deductions
    const auto R = [](double v) { return Dinheiro::deReais(v); };
    const auto s = RepasseExtras::somas(R(1000), {{R(-20), 3}, {R(15), 2}, {R(-50), 1}, {R(0), 1}});
    EXPECT_DOUBLE_EQ(s.totalExtras.emReais(), -80);
    EXPECT_DOUBLE_EQ(s.totAcres.emReais(), 30);
    EXPECT_DOUBLE_EQ(s.dedu.emReais(), -110);
    EXPECT_DOUBLE_EQ(s.acres.emReais(), 1030);
    EXPECT_DOUBLE_EQ(s.vrFinal.emReais(), 920);

    EXPECT_EQ(RepasseExtras::recusa("", ""), RepasseExtras::kMsgSemTipo);
    EXPECT_EQ(RepasseExtras::recusa("05", "   "), RepasseExtras::kMsgOutraSemDescricao);
    EXPECT_EQ(RepasseExtras::recusa("05", "Estacionamento"), std::nullopt);
    EXPECT_EQ(RepasseExtras::logIncluiu("00", R(-10)), " - Incluiu o extra: Imposto, -R$ 10,00. ");
}

// A typed percentage is read with every decimal it holds and the unit value worked out in whole
// numbers, to the cent, halves away from zero; what is not a plain number with a decimal comma is
// not read at all, never taken for another number.
TEST(RepasseExtras, APercentageIsReadWithEveryDecimalOrNotAtAll)
{
    const auto C = [](qint64 c) { return std::optional<Dinheiro>(Dinheiro::deCentavos(c)); };
    const std::optional<Dinheiro> nada;
    const struct
    {
        const char *texto;
        qint64 base; // cents
        std::optional<Dinheiro> unitario;
    } casos[] = {
        {"5", 100000, C(5000)},
        {"3,333", 10000, C(333)},
        {"12,345", 100000, C(12345)}, // not cut to 12,34
        {"12,3456789", 100000, C(12346)},
        {"0,0005", 100000, C(1)}, // 0,005: a half, away from zero
        {"-0,0005", 100000, C(-1)},
        {"0,0004999", 100000, C(0)},
        {" 7,5 ", 100000, C(7500)},
        {",5", 100000, C(500)},
        {"10", -5000, C(-500)},                        // of the deductions
        {"12,50000000000000000000", 100000, C(12500)}, // zeros after the digits count for nothing
        {"33,3333333333333333", 100000, C(33333)},     // 18 digits
        {"", 100000, C(0)},
        {"1.5", 100000, nada},
        {"1e20", 100000, nada},
        {"1.500", 100000, nada},
        {"1,5%", 100000, nada},
        {"1 000", 100000, nada},
        {"abc", 100000, nada},
        {"-", 100000, nada},
        {",", 100000, nada},
        {"1234567890123456789", 100000, nada},    // beyond 64-bit cents
        {"999999999999999999", 9999999999, nada}, // beyond 64-bit cents
        // however many digits, every one counts
        {"0,00000000000000000001", 100000, C(0)}, // worth nothing
        {"-0,00000000000000000001", 100000, C(0)},
        {"0,1234567890123456789", 100000, C(123)},
        {"0000000000000000000012,5", 100000, C(12500)},
        {"12,3450000000000000000000000000000000000001", 100000, C(12345)},
        {"0,000000000000000000000000000000000000000000000000000000000000000000000000000000000005", 2, C(0)},
        {"922337203685477580,7", 100000, nada},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RepasseExtras::unitarioPercentual(QString::fromLatin1(c.texto), Dinheiro::deCentavos(c.base)),
                  c.unitario)
            << c.texto;
    const Dinheiro mil = Dinheiro::deCentavos(100000);
    EXPECT_EQ(RepasseExtras::recusaPercentual("12,345", mil), std::nullopt);
    EXPECT_EQ(RepasseExtras::recusaPercentual(" 1.5 ", mil), RepasseExtras::kMsgPercentualInvalido.arg("1.5"));
    EXPECT_EQ(RepasseExtras::recusaPercentual("9999999,99", mil), std::nullopt); // R$ 99.999.999,90
    EXPECT_EQ(RepasseExtras::recusaPercentual("10000000", mil), RepasseExtras::kMsgPercentualAcima);
    EXPECT_EQ(RepasseExtras::recusaPercentual("1234567890123456789", mil), RepasseExtras::kMsgPercentualAcima);
    // worth R$ 0,00 or a few reais, not beyond the limit
    EXPECT_EQ(RepasseExtras::recusaPercentual("0,00000000000000000001", mil), std::nullopt);
    EXPECT_EQ(RepasseExtras::recusaPercentual("0,1234567890123456789", mil), std::nullopt);
}

constexpr qint64 kLote = 966001;
constexpr qint64 kFechada = 966101, kL1 = 966201;

class RepasseExtrasBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(kTabelas);
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        medicos();
        guia({.id = kFechada});
        linha({.id = kL1, .guia = kFechada, .total = 1000, .lote = kLote, .pago = 1000});
        lote(kLote, "A");
        conn = makeTestConnection();
    }
    RepasseNovoLotes servico(qint64 cli = 1) { return RepasseNovoLotes(*conn, cli); }
    // An addition of R$ 200,00 and a deduction of R$ 50,00 in the lot
    void acrescimoEDeducao()
    {
        ASSERT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "03", "", Dinheiro::deCentavos(20000), 1}),
                  std::nullopt);
        ASSERT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "04", "", Dinheiro::deCentavos(5000), 1}),
                  std::nullopt);
    }
    static QString extras()
    {
        return valor(
                   QStringLiteral("SELECT GROUP_CONCAT(CONCAT(TipoAdicional, ':', ROUND(Valor, 2), 'x', Qtde) ORDER BY "
                                  "IdAdicionais) FROM vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = %1")
                       .arg(kLote))
            .toString();
    }

    FixedClock relogio{QDateTime(QDate(2025, 3, 20), QTime(10, 0))};
    std::unique_ptr<DbConnection> conn;
};

TEST_F(RepasseExtrasBancoTest, ExtrasAreWrittenWithTheirLogLinesOnlyWhileTheLotIsOpen)
{
    EXPECT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "00", "ISS", Dinheiro::deReais(10), 1}), std::nullopt);
    EXPECT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "03", "", Dinheiro::deReais(25), 2}), std::nullopt);
    EXPECT_EQ(extras(), "00:-10.00x1,03:25.00x2");
    EXPECT_TRUE(logLote(kLote).startsWith("20/03/2025 10:00:00 - " + Session.LoginPor
                                          + " - Incluiu o extra: Acréscimo, R$ 50,00. \r\n"));
    const auto lidos = servico().extras(kLote);
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(servico().removeExtra(kLote, lidos[0].id), std::nullopt);
    EXPECT_EQ(extras(), "03:25.00x2");
    EXPECT_EQ(logLote(kLote).section("\r\n", 0, 0).section(" - ", 2), "Removeu o extra: Imposto, -R$ 10,00. ");
    // another clinic's desk
    EXPECT_EQ(servico(2).removeExtra(kLote, lidos[1].id), RepasseNovo::kMsgLoteAlterado);
    // released meanwhile
    sql(QStringLiteral("UPDATE vestrel35_guias.loterepassenovo SET LoteSituacao = 'F' WHERE IdLote = %1").arg(kLote));
    const QString log = logLote(kLote);
    EXPECT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "00", "", Dinheiro::deReais(5), 1}), RepasseNovo::kMsgLoteAlterado);
    EXPECT_EQ(servico().removeExtra(kLote, lidos[1].id), RepasseNovo::kMsgLoteAlterado);
    EXPECT_EQ(extras(), "03:25.00x2");
    EXPECT_EQ(logLote(kLote), log);
}

TEST_F(RepasseExtrasBancoTest, AnExtraAddedWhileAnotherDeskReleasesTheLot)
{
    RepasseNovoLotes::Resultado extra, liberacao;
    const auto erros = onThreads(2, [&](int i, DbConnection &c) {
        RepasseNovoLotes s(c, 1);
        if (i == 0)
            extra = s.incluiExtra(kLote, {QDate(2025, 3, 20), "00", "", Dinheiro::deReais(10), 1});
        else
            liberacao = s.libera(kMed, kLote, QDate(2025, 4, 1));
    });
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(liberacao, std::nullopt);
    EXPECT_EQ(situacaoLote(kLote), "F");
    EXPECT_EQ(extras().isEmpty(), extra.has_value());
    if (extra) {
        EXPECT_EQ(*extra, RepasseNovo::kMsgLoteAlterado);
    }
}

TEST_F(RepasseExtrasBancoTest, TheDialogAddsAPercentageTaxAndTheLotsFinalValueDrops)
{
    ScriptedDialogs dialogs;
    FormRegistry::add(Aberturas::kAdicionaExtrasRepassev400, frmAdicionaExtrasRepassev400::AdicionaExtrasRepassev400);
    TLoteRepassev400 lote({.pMedID = kMed});
    lote.show();
    FormDriver dl(&lote);
    ASSERT_EQ(dl.text("lbValorFinal"), "R$ 1.000,00");
    dialogs.onModal("TAdicionaExtrasRepassev400", [&](QWidget *w) {
        auto *x = static_cast<TAdicionaExtrasRepassev400 *>(w);
        FormDriver d(x);
        EXPECT_EQ(d.text("lbValorTotalRep"), "R$ 1.000,00");
        EXPECT_EQ(d.text("lbNomeMedico"), "Listando dados para o médico(a): Dra. Clara Repasse");
        EXPECT_FALSE(x->pnlEntrada->isVisibleTo(x));
        dialogs.answerMessageBox(Dialogs::Ok, RepasseExtras::kMsgSemTipo);
        d.click("btnIncluir");
        FormDriver::click(x->tipos[5]); // "Outra (Detalhar)" needs a description
        EXPECT_FALSE(x->editPerc->isVisibleTo(x));
        dialogs.answerMessageBox(Dialogs::Ok, RepasseExtras::kMsgOutraSemDescricao);
        d.click("btnIncluir");
        FormDriver::click(x->tipos[0]);
        EXPECT_TRUE(x->editPerc->isVisibleTo(x));
        d.replace("editPerc", "5");
        EXPECT_EQ(x->editVrUnit->text(), "50,00");
        d.click("btnIncluir");
        EXPECT_EQ(x->editVrUnit->text(), "-50,00");
        EXPECT_EQ(d.text("lbVrFinal"), "R$ 950,00");
        EXPECT_EQ(d.text("lbDedu"), "-R$ 50,00");
        EXPECT_EQ(d.text("lbTotalItens"), "1");
        // removing asks first
        d.pickRow("gdExtras", 0);
        dialogs.answerMessageBox(Dialogs::No, RepasseExtras::kMsgRemover);
        d.click("btnRemover");
        EXPECT_EQ(d.text("lbTotalItens"), "1");
        x->reject();
    });
    dl.click("btnAdicionarExtras");
    EXPECT_EQ(extras(), "00:-50.00x1");
    EXPECT_EQ(dl.text("lbValorFinal"), "R$ 950,00");
    EXPECT_EQ(dl.text("lbValoresExtras"), "-R$ 50,00");
    FormRegistry::remove(Aberturas::kAdicionaExtrasRepassev400.nome);
}

// The unit value box keeps every key typed and "Incluir" reads it as every money box without
// thousands points does: what it cannot read, zero, an empty box or an amount beyond what the TISS
// money element holds is refused naming the field, and nothing is stored.
TEST_F(RepasseExtrasBancoTest, TheUnitValueIsStoredAsTypedOrRefusedNamingTheField)
{
    using namespace RepasseExtras;
    const QString quatorzeNoves(14, QLatin1Char('9'));
    const QString trezentos = QStringLiteral("1") + QString(299, QLatin1Char('0'));
    const struct
    {
        QString texto;
        int qtde;
        QString gravado; // the extra stored, or empty when refused
        QString recusa;
    } casos[] = {
        {"1.50", 1, "", kMsgValorInvalido.arg("1.50")},
        {"15.00,00", 1, "", kMsgValorInvalido.arg("15.00,00")},
        {"1e20", 1, "", kMsgValorInvalido.arg("1e20")},
        {quatorzeNoves, 1, "", kMsgValorAcima},
        {trezentos, 1, "", kMsgValorAcima},
        {"abc", 1, "", kMsgValorInvalido.arg("abc")},
        {"", 1, "", kMsgValorZero},
        {"0", 1, "", kMsgValorZero},
        {"0,001", 1, "", kMsgValorZero},
        {"1.500,00", 1, "", kMsgValorInvalido.arg("1.500,00")}, // the box shows no thousands point
        {"R$ 1.500,00", 1, "", kMsgValorInvalido.arg("R$ 1.500,00")},
        {"1.500", 1, "", kMsgValorInvalido.arg("1.500")},
        {"100000000,00", 1, "", kMsgValorAcima},
        {"99999999,99", 2, "", kMsgTotalAcima},
        {"-0,01", 1, "03:-0.01x1", {}}, // an addition keeps its sign
        {"12,34", 1, "03:12.34x1", {}},
        {"R$ 1500", 3, "03:1500.00x3", {}},
        {"99999999,99", 1, "03:99999999.99x1", {}},
        {"-99999999,99", 1, "03:-99999999.99x1", {}},
    };
    ScriptedDialogs dialogs;
    TAdicionaExtrasRepassev400 form({.pIDLoteAd = kLote, .pValorTotalRep = Dinheiro::deCentavos(100000)});
    form.show();
    QApplication::setActiveWindow(&form);
    FormDriver d(&form);
    FormDriver::click(form.tipos[3]); // "Acréscimo": stored as typed
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.left(20).toStdString());
        TestDatabase::exec(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = ?"),
                           {kLote});
        form.editQtde->setValue(c.qtde);
        d.replace("editVrUnit", c.texto);
        if (c.texto.isEmpty())
            d.key("editVrUnit", Qt::Key_Delete);
        EXPECT_EQ(form.editVrUnit->text(), c.texto); // no key dropped
        if (!c.recusa.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.recusa);
        d.click("btnIncluir");
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->text, c.recusa);
            EXPECT_TRUE(c.recusa.startsWith("Vr. Unit: ") || c.recusa.startsWith("Vr. Total: "));
            EXPECT_TRUE(form.editVrUnit->hasFocus());
        }
        EXPECT_EQ(extras(), c.gravado);
    }
    // A deduction entered positive is stored negative, within the same limit.
    FormDriver::click(form.tipos[0]);
    TestDatabase::exec(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = ?"),
                       {kLote});
    form.editQtde->setValue(1);
    d.replace("editVrUnit", "99999999,99");
    d.click("btnIncluir");
    EXPECT_EQ(extras(), "00:-99999999.99x1");
    EXPECT_EQ(form.editVrUnit->text(), "-99999999,99");

    // The service itself refuses what the dialog refuses.
    EXPECT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "03", "", Dinheiro(), 1}), kMsgValorZero);
    EXPECT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "03", "", Dinheiro::deCentavos(10'000'000'000), 1}),
              kMsgValorAcima);
    EXPECT_EQ(extras(), "00:-99999999.99x1");
}

// The percentage box keeps every key typed; each change enters the unit value it reads, and
// "Incluir" stores the tax on what was typed, with every decimal, or refuses naming the field and
// stores nothing.
TEST_F(RepasseExtrasBancoTest, ATypedPercentageIsStoredAsTypedOrRefusedNamingTheField)
{
    using namespace RepasseExtras;
    const struct
    {
        QString texto;
        QString unitario; // the unit value box after the typing
        QString gravado;  // the extra stored, or empty when refused
        QString recusa;
    } casos[] = {
        {"1.5", "", "", kMsgPercentualInvalido.arg("1.5")},
        {"1e20", "", "", kMsgPercentualInvalido.arg("1e20")},
        {"1.500", "", "", kMsgPercentualInvalido.arg("1.500")},
        {"abc", "", "", kMsgPercentualInvalido.arg("abc")},
        {"10000000", "100000000,00", "", kMsgPercentualAcima},
        {"12,345", "123,45", "00:-123.45x1", {}},
        {"0,0005", "0,01", "00:-0.01x1", {}},
        {"2,5", "25,00", "00:-25.00x1", {}},
        {"-7", "-70,00", "00:-70.00x1", {}},
        {"0,0004", "0,00", "", kMsgValorZero},
        {"0,00000000000000000001", "0,00", "", kMsgValorZero}, // worth nothing, not beyond the limit
        {"0,1234567890123456789", "1,23", "00:-1.23x1", {}},
    };
    ScriptedDialogs dialogs;
    TAdicionaExtrasRepassev400 form({.pIDLoteAd = kLote, .pValorTotalRep = Dinheiro::deCentavos(100000)});
    form.show();
    QApplication::setActiveWindow(&form);
    FormDriver d(&form);
    FormDriver::click(form.tipos[0]); // "Imposto", on the lot's total of R$ 1.000,00
    ASSERT_TRUE(form.editPerc->isVisibleTo(&form));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        TestDatabase::exec(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = ?"),
                           {kLote});
        d.replace("editPerc", c.texto);
        EXPECT_EQ(form.editPerc->text(), c.texto); // no key dropped
        EXPECT_EQ(form.editVrUnit->text(), c.unitario);
        if (!c.recusa.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.recusa);
        d.click("btnIncluir");
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->text, c.recusa);
            EXPECT_EQ(form.editPerc->text(), c.texto);
        }
        EXPECT_EQ(extras(), c.gravado);
    }
    // The unit value may still be typed by hand over a readable percentage.
    TestDatabase::exec(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = ?"),
                       {kLote});
    d.replace("editPerc", "5");
    d.replace("editVrUnit", "45,50");
    d.click("btnIncluir");
    EXPECT_EQ(extras(), "00:-45.50x1");
}

// The unit value is what the percentage gives on the basis shown: choosing another basis after
// typing the percentage works it out again, and so does a basis an added extra changed, so
// "Incluir" stores what the dialog reads ("10 % sobre R$ 0,00" is 0,00, refused).
TEST_F(RepasseExtrasBancoTest, ChangingTheBasisAfterThePercentageWorksTheUnitValueOutAgain)
{
    using namespace RepasseExtras;
    const auto ultimo = [] {
        return valor(QStringLiteral("SELECT CONCAT(TipoAdicional, ':', ROUND(Valor, 2), 'x', Qtde) FROM "
                                    "vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = %1 ORDER BY "
                                    "IdAdicionais DESC LIMIT 1")
                         .arg(kLote))
            .toString();
    };
    const auto semExtras = [] {
        TestDatabase::exec(QStringLiteral("DELETE FROM vestrel35_guias.loteadicionaisrepassenovo WHERE IdLote = ?"),
                           {kLote});
    };
    ScriptedDialogs dialogs;
    const Dinheiro mil = Dinheiro::deCentavos(100000);
    {
        // a percentage typed first, then a basis with nothing added yet, so "Valor do acréscimo" is R$ 0,00
        semExtras();
        TAdicionaExtrasRepassev400 form({.pIDLoteAd = kLote, .pValorTotalRep = mil});
        form.show();
        FormDriver d(&form);
        FormDriver::click(form.tipos[0]);
        d.replace("editPerc", "10");
        ASSERT_EQ(form.editVrUnit->text(), "100,00");
        FormDriver::click(form.bases[1]);
        EXPECT_EQ(d.text("lbBase"), "R$ 0,00");
        EXPECT_EQ(form.editVrUnit->text(), "0,00");
        dialogs.answerMessageBox(Dialogs::Ok, kMsgValorZero);
        d.click("btnIncluir");
        EXPECT_EQ(extras(), "");
    }
    // With an addition of R$ 200,00 and a deduction of R$ 50,00 already in the lot, 10 % typed on
    // the lot's total and then each basis chosen.
    const struct
    {
        int base;
        const char *mostrada, *unitario, *gravado;
    } casos[] = {
        {0, "R$ 1.000,00", "100,00", "00:-100.00x1"}, {1, "R$ 200,00", "20,00", "00:-20.00x1"},
        {2, "-R$ 50,00", "-5,00", "00:-5.00x1"},      {3, "R$ 1.200,00", "120,00", "00:-120.00x1"},
        {4, "R$ 1.150,00", "115,00", "00:-115.00x1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.base);
        semExtras();
        ASSERT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "03", "", Dinheiro::deCentavos(20000), 1}),
                  std::nullopt);
        ASSERT_EQ(servico().incluiExtra(kLote, {QDate(2025, 3, 20), "04", "", Dinheiro::deCentavos(5000), 1}),
                  std::nullopt);
        TAdicionaExtrasRepassev400 form({.pIDLoteAd = kLote, .pValorTotalRep = mil});
        form.show();
        FormDriver d(&form);
        FormDriver::click(form.tipos[0]);
        d.replace("editPerc", "10");
        ASSERT_EQ(form.editVrUnit->text(), "100,00");
        FormDriver::click(form.bases[c.base]);
        EXPECT_EQ(d.text("lbBase"), c.mostrada);
        EXPECT_EQ(form.editVrUnit->text(), c.unitario);
        d.click("btnIncluir");
        EXPECT_EQ(ultimo(), c.gravado);
        if (c.base == 2) {
            // the tax just added is a deduction too: the basis shown grows and the unit value
            // follows it
            EXPECT_EQ(d.text("lbBase"), "-R$ 55,00");
            EXPECT_EQ(form.editVrUnit->text(), "-5,50");
            d.click("btnIncluir");
            EXPECT_EQ(ultimo(), "00:-5.50x1");
        }
    }
}

// The kinds and the bases are two sets of choices of their own: within one opening of the dialog
// the basis goes back and forth, each click leaves that basis alone chosen and the kind as it was,
// a click on the chosen basis keeps it, and the unit value and what "Incluir" stores follow the
// basis shown each time.
TEST_F(RepasseExtrasBancoTest, TheBasisGoesBackAndForthWithinOneOpening)
{
    // R$ 1.000,00 of the lot, an addition of R$ 200,00 and a deduction of R$ 50,00
    ASSERT_NO_FATAL_FAILURE(acrescimoEDeducao());
    ScriptedDialogs dialogs;
    TAdicionaExtrasRepassev400 form({.pIDLoteAd = kLote, .pValorTotalRep = Dinheiro::deCentavos(100000)});
    form.show();
    QApplication::setActiveWindow(&form);
    FormDriver d(&form);
    FormDriver::click(form.tipos[0]); // "Imposto"
    d.replace("editPerc", "10");
    ASSERT_EQ(form.editVrUnit->text(), "100,00");
    const struct
    {
        int base;
        const char *mostrada, *unitario;
        const char *gravado; // "Incluir" then stores it; nullptr: not clicked
    } passos[] = {
        {1, "R$ 200,00", "20,00", nullptr},
        {0, "R$ 1.000,00", "100,00", nullptr}, // back to the first basis
        {0, "R$ 1.000,00", "100,00", nullptr}, // the chosen one clicked again stays chosen
        {2, "-R$ 50,00", "-5,00", nullptr},
        {1, "R$ 200,00", "20,00", nullptr},
        {4, "R$ 1.150,00", "115,00", "00:-115.00x1"},
        // the tax just stored is a deduction: the final value and the deductions moved
        {4, "R$ 1.035,00", "103,50", nullptr},
        {2, "-R$ 165,00", "-16,50", nullptr},
        {3, "R$ 1.200,00", "120,00", nullptr},
        {0, "R$ 1.000,00", "100,00", "00:-100.00x1"},
        {1, "R$ 200,00", "20,00", "00:-20.00x1"},
    };
    QStringList gravados{"03:200.00x1", "04:-50.00x1"};
    for (const auto &p : passos) {
        SCOPED_TRACE(testing::Message() << "basis " << p.base << " " << p.mostrada);
        FormDriver::click(form.bases[p.base]);
        for (int b = 0; b < form.bases.size(); ++b)
            EXPECT_EQ(form.bases[b]->isChecked(), b == p.base) << "basis " << b;
        for (int t = 0; t < form.tipos.size(); ++t)
            EXPECT_EQ(form.tipos[t]->isChecked(), t == 0) << "kind " << t;
        EXPECT_EQ(d.text("lbBase"), p.mostrada);
        EXPECT_EQ(form.editVrUnit->text(), p.unitario);
        if (p.gravado) {
            d.click("btnIncluir");
            gravados << p.gravado;
        }
        EXPECT_EQ(extras(), gravados.join(','));
    }
    // A kind chosen after the bases leaves the basis chosen.
    FormDriver::click(form.tipos[2]);
    FormDriver::click(form.tipos[0]);
    EXPECT_TRUE(form.bases[1]->isChecked());
    EXPECT_FALSE(form.tipos[2]->isChecked());
    EXPECT_TRUE(form.tipos[0]->isChecked());
}

// Where the dialog shows `words`, in the dialog's own coordinates: the text of the button that
// carries them, or the label that shows them (an empty rectangle when neither does).
QRect ondeEstaoAsPalavras(QWidget &form, const QString &words)
{
    for (QRadioButton *r : form.findChildren<QRadioButton *>())
        if (r->text() == words) {
            QStyleOptionButton opt;
            opt.initFrom(r);
            opt.text = r->text();
            const QRect texto = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, r);
            return QRect(r->mapTo(&form, texto.topLeft()), texto.size());
        }
    for (QLabel *l : form.findChildren<QLabel *>())
        if (l->text() == words)
            return QRect(l->mapTo(&form, QPoint(0, 0)), l->size());
    return {};
}

// Clicking a basis's words, as a clerk does in every dialog, chooses that basis (and its value
// becomes the one the percentage is taken of).
TEST_F(RepasseExtrasBancoTest, TheBasisIsChosenByClickingItsWords)
{
    ASSERT_NO_FATAL_FAILURE(acrescimoEDeducao());
    ScriptedDialogs dialogs;
    TAdicionaExtrasRepassev400 form({.pIDLoteAd = kLote, .pValorTotalRep = Dinheiro::deCentavos(100000)});
    form.show();
    QApplication::setActiveWindow(&form);
    FormDriver d(&form);
    FormDriver::click(form.tipos[0]); // "Imposto"
    d.replace("editPerc", "10");
    const struct
    {
        int base;
        const char *words, *mostrada, *unitario;
    } cases[] = {
        {3, "Valor total + acréscimos:", "R$ 1.200,00", "120,00"},
        {1, "Valor do acréscimo:", "R$ 200,00", "20,00"},
        {4, "Valor final do repasse:", "R$ 1.150,00", "115,00"},
        {2, "Valor das deduções:", "-R$ 50,00", "-5,00"},
        {0, "Valor total do repasse:", "R$ 1.000,00", "100,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        const QRect palavras = ondeEstaoAsPalavras(form, QString::fromUtf8(c.words));
        ASSERT_FALSE(palavras.isEmpty());
        QWidget *alvo = form.childAt(palavras.center());
        ASSERT_NE(alvo, nullptr);
        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFrom(&form, palavras.center()));
        for (int b = 0; b < form.bases.size(); ++b)
            EXPECT_EQ(form.bases[b]->isChecked(), b == c.base) << "basis " << b;
        EXPECT_EQ(d.text("lbBase"), c.mostrada);
        EXPECT_EQ(form.editVrUnit->text(), c.unitario);
        // the value stays beside its words, on the same line, within reach of the eye
        const QLabel *valor = form.findChild<QLabel *>(
            QString::fromLatin1(std::array{"lbValorTotalRep", "lbTotAcres", "lbDedu", "lbAcres", "lbVrFinal"}[c.base]));
        ASSERT_NE(valor, nullptr);
        const QRect v(valor->mapTo(&form, QPoint(0, 0)), valor->size());
        EXPECT_LT(std::abs(v.center().y() - palavras.center().y()), palavras.height());
        EXPECT_LT(v.left() - palavras.right(), 200);
    }
}

} // namespace

} // namespace RepasseExtrasCasos
