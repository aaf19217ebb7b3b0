// The operator's guide rules form, driven offscreen: an operator without rows shows both tabs
// cleared and "Salvar" creates both rows (today, Funcionario "", the other kind's columns NULL);
// what is saved comes back; the default code is checked as typed (with or without Enter), and a
// refused consultation tab says so while the SP/SADT rules are saved; another clinic's operator
// is neither read nor written; two desks creating the same rows never collide.
#include "ConfiguraGuias.h"
#include "DataTestConnection.h"
#include "DbConnection.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmConfigurarGuias.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace ConfigurarGuiasCasos {

namespace {

constexpr qint64 kOp = 30001;    // Saúde Vida, head office
// Clinic 2 can read this operator's rows and clinic 1 cannot, which the isolation test relies on.
// The id is repeated as a literal in the SetUp DELETE and in that test's INSERT, so the three
// change together.
constexpr qint64 kOutra = 30006; // an operator of the branch
// Differs from the '2025-01-01' of the rows inserted by hand, so finding this date in a row proves
// that the save wrote it.
const QDate kHoje(2026, 3, 5);
const QString kGravadas = QStringLiteral("Configurações gravadas.");
// The closing box of a save whose consultation tab was refused; it comes after the box that gives
// the reason.
const QString kSoSADT =
    QStringLiteral("Configurações da Guia SP/SADT gravadas. As configurações da Guia de Consulta não foram gravadas.");

class ConfigurarGuiasTest : public ::testing::Test
{
protected:
    // Also called directly by the default code test, to start each of its cases from no rows.
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.configura_guias"});
        // Runs after the reset, so whatever rows that leaves for the two operators, a test starts
        // with none.
        TestDatabase::execAsRoot(
            QStringLiteral("DELETE FROM vestrel35_clientes.configura_guias WHERE Op_ID IN (30001, 30006)"));
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }

    // The row of one operator and kind, or an empty record when there is none. Reading a column of
    // an empty record gives an invalid value, which looks like "" and like NULL, so check
    // isEmpty() before trusting such a match.
    static QSqlRecord linha(qint64 op, const QString &origem)
    {
        QSqlQuery q = TestDatabase::exec(
            QStringLiteral("SELECT * FROM vestrel35_clientes.configura_guias WHERE Op_ID = ? AND CfgOrigem = ?"),
            {op, origem});
        return q.next() ? q.record() : QSqlRecord();
    }
    // Counts both kinds together, which also exposes duplicates that linha(), returning a single
    // row, would hide. COUNT(*) yields a row even for no match, so next() needs no check.
    static int linhas(qint64 op)
    {
        QSqlQuery q = TestDatabase::exec(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.configura_guias WHERE Op_ID = ?"), {op});
        q.next();
        return q.value(0).toInt();
    }

    FixedClock clock{kHoje};
};

// The form on screen with its driver. The setters change the widgets through setChecked and
// setValue, so the form sees the change signals but no mouse click; typing, keys and the save
// button go through the driver.
struct Tela
{
    explicit Tela(qint64 op = kOp) : form({op, QStringLiteral("Saúde Vida")}), drive(&form) { form.show(); }
    bool marcado(const char *n) const { return drive.get<QCheckBox>(QLatin1String(n))->isChecked(); }
    int tamanho(const char *n) const { return drive.get<QSpinBox>(QLatin1String(n))->value(); }
    bool radio(const char *n) const { return drive.get<QRadioButton>(QLatin1String(n))->isChecked(); }
    void marca(const char *n, bool v = true) { drive.get<QCheckBox>(QLatin1String(n))->setChecked(v); }
    void poeTamanho(const char *n, int v) { drive.get<QSpinBox>(QLatin1String(n))->setValue(v); }
    // The number that ends a radio button's name is the value stored for it: choosing
    // rgSADTCaraterAtendimento_22 saves 22.
    void escolhe(const char *n) { drive.get<QRadioButton>(QLatin1String(n))->setChecked(true); }
    // Must stay declared before the driver, which receives its address: members are built in this
    // order and destroyed in reverse.
    TConfigurarGuias form;
    FormDriver drive;
};

TEST_F(ConfigurarGuiasTest, WithoutRowsBothTabsAreClearedAndSaveCreatesBothRows)
{
    ScriptedDialogs dialogs;
    Tela t;
    EXPECT_EQ(t.drive.text("lbOperadora"), QStringLiteral("Operadora: Saúde Vida"));
    EXPECT_FALSE(t.marcado("ckbConNumcatObrig"));
    EXPECT_FALSE(t.marcado("ckbSADTSenhaObrigatoria"));
    EXPECT_EQ(t.tamanho("editConCatTamMax"), 1);
    EXPECT_EQ(t.tamanho("editSenhaMinNum"), 1);
    EXPECT_TRUE(t.radio("rgConIndicaAcidente_0"));
    EXPECT_TRUE(t.radio("rgSADTCaraterAtendimento_0"));
    EXPECT_TRUE(t.drive.text("editConCodigoPadrao").isEmpty());
    EXPECT_EQ(t.drive.text("lbNomeProcedimento"), ConfiguraGuias::semProcedimento());

    // Queued before the click, because the box appears while the click is still being handled.
    dialogs.answerMessageBox(Dialogs::Ok, kGravadas);
    t.drive.click("btnSalvar");
    const QSqlRecord c = linha(kOp, "C");
    const QSqlRecord e = linha(kOp, "E");
    ASSERT_FALSE(c.isEmpty());
    ASSERT_FALSE(e.isEmpty());
    for (const QSqlRecord &r : {c, e}) {
        EXPECT_EQ(r.value("CfgDataAtualiza").toDate(), kHoje);
        // A NULL also reads as "", so the next check is what tells an empty name from a missing
        // one.
        EXPECT_EQ(r.value("Funcionario").toString(), QString());
        EXPECT_FALSE(r.value("Funcionario").isNull());
        EXPECT_EQ(r.value("CfgNumCartao").toString(), "N");
        EXPECT_EQ(r.value("CfgNumCatTamMaxNum").toInt(), 1);
        EXPECT_TRUE(r.value("CfgDataValidSenha").isNull());
    }
    // each kind's columns only
    EXPECT_TRUE(c.value("CfgSenha").isNull());
    EXPECT_TRUE(c.value("CfgTipoAtendimentoPadrao").isNull());
    EXPECT_EQ(c.value("CfgIndicaAcidentePadrao").toInt(), 0);
    EXPECT_EQ(c.value("CfgCodigoProcedimentoNum").toString(), QString());
    // NULL here because the SP/SADT tab keeps its accident rule in CfgTipoAtendimento and
    // CfgTipoAtendimentoPadrao, as the next test shows.
    EXPECT_TRUE(e.value("CfgIndicaAcidente").isNull());
    EXPECT_TRUE(e.value("CfgCodigoProcedPadrao").isNull());
    EXPECT_EQ(e.value("CfgSenha").toString(), "N");
}

TEST_F(ConfigurarGuiasTest, SavedRulesComeBackAndTheSadtAccidentRuleKeepsItsOwnColumns)
{
    // a row the SP/SADT tab does not own entirely: foreign and never-written columns stay
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, Funcionario, "
        "CfgIndicaAcidente, CfgTipoConsulta, CfgDataValidSenha, CfgCaraterAtendPadrao) "
        "VALUES (30001, 'E', '2025-01-01', 'Antigo', 'S', 'S', 'X', 99)"));
    {
        // The block destroys the first form before another is opened below, so the values checked
        // there can only come from the database.
        ScriptedDialogs dialogs;
        Tela t;
        EXPECT_TRUE(t.radio("rgSADTCaraterAtendimento_0")); // an index outside the list loads as 0
        t.marca("ckbConcarteirinhaSomenteNumeros");
        t.marca("ckbConCarteirinhaTamMax");
        t.poeTamanho("editConCatTamMax", 17);
        // The minimum is set while its own box stays unticked: the 10 is still stored and comes
        // back beside an unticked box.
        t.poeTamanho("editConCatTamMin", 10);
        t.escolhe("rgConIndicaAcidente_4");
        t.escolhe("rbConTipoConsulta_2");
        t.marca("ckbSADTIndicaAcidente");
        t.escolhe("rbIndicaAcidente_3");
        t.escolhe("rbTipoConsulta_1");
        t.escolhe("rgSADTCaraterAtendimento_22");
        t.marca("ckbSenhaMax");
        t.poeTamanho("editSenhaMaxNum", 9);
        dialogs.answerMessageBox(Dialogs::Ok, kGravadas);
        t.drive.click("btnSalvar");
    }
    const QSqlRecord e = linha(kOp, "E");
    // The accident box and its option 3 land in these two columns, while the consultation type
    // chosen on the same tab goes to CfgTipoCstPadrao.
    EXPECT_EQ(e.value("CfgTipoAtendimento").toString(), "S");
    EXPECT_EQ(e.value("CfgTipoAtendimentoPadrao").toInt(), 3);
    EXPECT_EQ(e.value("CfgTipoCstPadrao").toInt(), 1);
    EXPECT_EQ(e.value("CfgCaraterAtendPadrao").toInt(), 22);
    EXPECT_EQ(e.value("CfgIndicaAcidente").toString(), "S"); // not the SP/SADT tab's
    EXPECT_EQ(e.value("CfgTipoConsulta").toString(), "S");
    EXPECT_EQ(e.value("CfgDataValidSenha").toString(), "X");
    // Updating an existing row keeps its name and renews only the date; the empty name belongs to
    // rows the save creates.
    EXPECT_EQ(e.value("Funcionario").toString(), "Antigo");
    EXPECT_EQ(e.value("CfgDataAtualiza").toDate(), kHoje);
    const QSqlRecord c = linha(kOp, "C");
    EXPECT_EQ(c.value("CfgIndicaAcidentePadrao").toInt(), 4);
    EXPECT_EQ(c.value("CfgTipoConsultaPadrao").toInt(), 2);

    ScriptedDialogs dialogs;
    Tela t;
    EXPECT_TRUE(t.marcado("ckbConcarteirinhaSomenteNumeros"));
    EXPECT_TRUE(t.marcado("ckbConCarteirinhaTamMax"));
    EXPECT_FALSE(t.marcado("ckbConCarteirinhaTamMin"));
    EXPECT_EQ(t.tamanho("editConCatTamMax"), 17);
    EXPECT_EQ(t.tamanho("editConCatTamMin"), 10);
    EXPECT_TRUE(t.radio("rgConIndicaAcidente_4"));
    EXPECT_TRUE(t.radio("rbConTipoConsulta_2"));
    EXPECT_TRUE(t.radio("rbIndicaAcidente_3"));
    EXPECT_TRUE(t.radio("rgSADTCaraterAtendimento_22"));
    EXPECT_TRUE(t.marcado("ckbSADTIndicaAcidente"));
    EXPECT_EQ(t.tamanho("editSenhaMaxNum"), 9);
}

TEST_F(ConfigurarGuiasTest, TheDefaultCodeIsCheckedAsTypedAndARefusalSavesOnlyTheSadtRules)
{
    struct Caso
    {
        QString codigo;
        bool enter;
        QString recusa; // empty: saved
    } casos[] = {
        {"", false,
         "Foi informado que um código de procedimento padrão será utilizado nas configurações da Guia de Consulta, mas "
         "o código não foi informado."},
        {"999", true, "O código padrão do procedimento em Guia de Consulta foi removido ou não existe mais."},
        {"10101012", false, ""},
    };
    for (const Caso &c : casos) {
        // Without a fresh start, the SP/SADT row saved by one case would already hold "S" in
        // CfgDiretaLote and the next case's check would prove nothing.
        SetUp();
        ScriptedDialogs dialogs;
        Tela t;
        t.marca("ckbConCodigoProPadrao");
        t.marca("ckbSADTDiretoLote");
        if (!c.codigo.isEmpty())
            t.drive.type("editConCodigoPadrao", c.codigo);
        if (c.enter)
            t.drive.key("editConCodigoPadrao", Qt::Key_Return);
        // Scripted after Enter was sent, so both answers are meant for the save. A refused code
        // takes two boxes, the reason and then the partial result; "10101012" takes only the
        // success box.
        if (!c.recusa.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.recusa);
        dialogs.answerMessageBox(Dialogs::Ok, c.recusa.isEmpty() ? kGravadas : kSoSADT);
        t.drive.click("btnSalvar");
        // The consultation row is missing exactly when the case expects a refusal; the SP/SADT row
        // must exist in every case.
        EXPECT_EQ(linha(kOp, "C").isEmpty(), !c.recusa.isEmpty()) << c.codigo.toStdString();
        EXPECT_EQ(linha(kOp, "E").value("CfgDiretaLote").toString(), "S") << c.codigo.toStdString();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(linha(kOp, "C").value("CfgCodigoProcedimentoNum").toString(), c.codigo);
            // This case never presses Enter, so the name on the label comes from the check made by
            // the save.
            EXPECT_EQ(t.drive.text("lbNomeProcedimento"),
                      QStringLiteral("Consulta em consultório (no horário normal ou preestabelecido)"));
        }
    }
}

TEST_F(ConfigurarGuiasTest, EnterLooksTheCodeUpAndUntickingEmptiesIt)
{
    ScriptedDialogs dialogs;
    Tela t;
    t.drive.key("editConCodigoPadrao", Qt::Key_Return); // blank: nothing
    EXPECT_EQ(t.drive.text("lbNomeProcedimento"), ConfiguraGuias::semProcedimento());
    t.marca("ckbConCodigoProPadrao");
    t.drive.type("editConCodigoPadrao", "10101020");
    t.drive.key("editConCodigoPadrao", Qt::Key_Return);
    EXPECT_EQ(t.drive.text("lbNomeProcedimento"), QStringLiteral("Consulta em domicílio"));
    // the box takes digits only, at most 10
    t.drive.replace("editConCodigoPadrao", "12A34567890123");
    // The letter is dropped first and the rest cut to ten: "12A34567890123" becomes
    // "1234567890123", then "1234567890".
    EXPECT_EQ(t.drive.text("editConCodigoPadrao"), QStringLiteral("1234567890"));
    // Unticking also removes the leftover code, so the save below has no code to check and stores
    // "N" with an empty string.
    t.marca("ckbConCodigoProPadrao", false);
    EXPECT_TRUE(t.drive.text("editConCodigoPadrao").isEmpty());
    EXPECT_EQ(t.drive.text("lbNomeProcedimento"), ConfiguraGuias::semProcedimento());
    dialogs.answerMessageBox(Dialogs::Ok, kGravadas);
    t.drive.click("btnSalvar");
    EXPECT_EQ(linha(kOp, "C").value("CfgCodigoProcedPadrao").toString(), "N");
    EXPECT_EQ(linha(kOp, "C").value("CfgCodigoProcedimentoNum").toString(), QString());
}

TEST_F(ConfigurarGuiasTest, AnotherClinicsOperatorIsNeitherReadNorWritten)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, Funcionario, CfgNumCartao) "
        "VALUES (30006, 'C', '2025-01-01', '', 'S')"));
    auto conn = makeTestConnection();
    // The same row is asked for twice: clinic 1 finds nothing and clinic 2 finds it, so it is the
    // clinic that decides and not a missing row.
    EXPECT_FALSE(ConfiguraGuia::le(*conn, 1, kOutra, "C").existe());
    EXPECT_TRUE(ConfiguraGuia::le(*conn, 2, kOutra, "C").sim("CfgNumCartao"));
    // A foreign operator is reported by a false return here; the form turns the same situation
    // into the error box scripted below.
    EXPECT_FALSE(ConfiguraGuias::grava(*conn, 1, kOutra, "E", {}, kHoje));

    ScriptedDialogs dialogs;
    Tela t(kOutra);
    // Shown cleared although the stored row has "S" in CfgNumCartao.
    EXPECT_FALSE(t.marcado("ckbConNumcatObrig"));
    dialogs.acceptError(QStringLiteral("Operadora não encontrada nesta clínica."));
    t.drive.click("btnSalvar");
    // Still the one inserted row: neither the direct call nor the form added an "E" row.
    EXPECT_EQ(linhas(kOutra), 1);
    EXPECT_EQ(linha(kOutra, "C").value("CfgNumCartao").toString(), "S");
}

TEST_F(ConfigurarGuiasTest, TwoDesksCreatingTheSameRowsAtOnceBothSucceed)
{
    // Both desks connect first and then wait here, so their writes start together and not one
    // after the other.
    std::barrier largada(2);
    std::atomic<int> falhas = 0;
    auto mesa = [&](const QString &marca) {
        // An exception leaving a thread function would end the whole program, so it is counted and
        // checked after the joins.
        try {
            auto conn = makeTestConnection();
            largada.arrive_and_wait();
            for (const QString &origem : {QStringLiteral("C"), QStringLiteral("E")})
                ConfiguraGuias::grava(*conn, 1, kOp, origem, {{"CfgNumCartao", marca}}, kHoje);
        } catch (...) {
            ++falhas;
        }
    };
    std::thread a(mesa, QStringLiteral("S"));
    std::thread b(mesa, QStringLiteral("N"));
    // Both joins must come before the checks and before the locals that the lambda captures by
    // reference go out of scope.
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    // One "C" and one "E" row, not four. Which desk's mark remains depends on timing, so it is not
    // checked.
    EXPECT_EQ(linhas(kOp), 2);
}

} // namespace

} // namespace ConfigurarGuiasCasos
