// The older SP/SADT guide's line and expense dialogs, opened through their openers on fixture
// guides: what they write (units priced one after the other, expenses with their factor), the
// checks in order, and the refusals of a guide put in a lot meanwhile, with nothing written.
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "LinhasGuiaFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmIncluiProcedimentosSADT.h"
#include "frmIncluiTaxasSADT.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>

namespace LinhasGuiaAntigaCasos {

using LinhasGuiaFixture::kMedico;
using LinhasGuiaFixture::kMedicoSemCPF;
using LinhasGuiaFixture::kOperadora;

namespace {

constexpr qint64 kGuia = 968501;     // clinic 1, open
constexpr qint64 kGuiaLote = 968502; // clinic 1, in lot 5

// Rows come in the order of the table's own key, which is con_ID for the procedures and Out_ID for
// any other name, so in practice only the two tables used here fit. Table and column names are
// placed into the text because a bound parameter cannot stand for an identifier.
QList<QSqlRecord> linhasDa(qint64 conCodigo, const char *tabela = "consulta_procedimentos")
{
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT * FROM vestrel35_clientes.%1 WHERE Con_Codigo=%2 ORDER BY %3")
                                         .arg(QLatin1String(tabela))
                                         .arg(conCodigo)
                                         .arg(QLatin1String(std::string_view(tabela) == "consulta_procedimentos"
                                                                ? "con_ID"
                                                                : "Out_ID")));
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

// Reads one column of the guide's header. A missing guide and a NULL column look alike to the
// caller: both give a null value.
QVariant daGuia(const char *coluna, qint64 conCodigo = kGuia)
{
    QSqlQuery q = TestDatabase::exec(
        QStringLiteral("SELECT %1 FROM vestrel35_clientes.consulta WHERE Con_Codigo=%2").arg(QLatin1String(coluna)).arg(conCodigo));
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

// Opens the real dialogs through their openers and drives them with scripted steps. Afterwards the
// tests read the tables directly, so they check what was written and not only what the dialog
// shows.
class LinhasGuiaAntigaTest : public ::testing::Test
{
protected:
    // The reset comes first, as it would otherwise wipe what the fixture loads. The price table is
    // in the list because one test blanks a TISS table in it, which must not reach the next test.
    // Neither guide is given any totals.
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas", "vestrel35_clientes.cad_procedimentos"});
        LinhasGuiaFixture::carrega();
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, "
            "Med_ID, Con_Status, Con_Origem, Op_ID, ID_Lote) VALUES "
            "(1, 968501, '2026-03-10', '08:00', '2026-03-10 08:00', 968001, 'R', 'E', 968001, NULL), "
            "(1, 968502, '2026-03-10', '09:00', '2026-03-10 09:00', 968001, 'R', 'E', 968001, 5)"));
        TestSession::loginAs(TestSession::User::Administrador);
    }

    using Passos = std::function<void(TIncluiProcedimentosSADT &, FormDriver &)>;
    // The steps are registered before abre is called, since the dialog takes over until it is
    // closed and nothing after the call could drive it. The steps end with the click on btnFecha;
    // without it the dialog would stay open. The references captured by the handler stay valid
    // because abre returns before they go out of scope.
    void abreLinhas(const Passos &passos, qint64 guia = kGuia, qint64 medico = kMedico)
    {
        bool rodou = false;
        dialogs.onModal("TIncluiProcedimentosSADT", [&](QWidget *w) {
            auto &d = *static_cast<TIncluiProcedimentosSADT *>(w);
            FormDriver drive(&d);
            passos(d, drive);
            rodou = true;
            drive.click("btnFecha");
        });
        frmIncluiProcedimentosSADT::abre(nullptr, {{1, guia, QDate(2026, 3, 10), kOperadora}, medico});
        // Without this check a dialog that never opened would let the test pass with none of its
        // steps run.
        EXPECT_TRUE(rodou);
        EXPECT_EQ(frmIncluiProcedimentosSADT::SOrigemChamadaS, "SADT");
    }
    using PassosTaxas = std::function<void(TIncluiTaxasSADT &, FormDriver &)>;
    // Same pattern as for the procedures, except that this dialog is closed with reject and no
    // button.
    void abreTaxas(const PassosTaxas &passos, qint64 guia = kGuia)
    {
        bool rodou = false;
        dialogs.onModal("TIncluiTaxasSADT", [&](QWidget *w) {
            auto &d = *static_cast<TIncluiTaxasSADT *>(w);
            FormDriver drive(&d);
            passos(d, drive);
            rodou = true;
            d.reject();
        });
        frmIncluiTaxasSADT::abre(nullptr, {1, guia, QDate(2026, 3, 10), kOperadora});
        EXPECT_TRUE(rodou);
    }
    // Typing alone does not search; the query is started by the button.
    static void busca(FormDriver &drive, const QString &texto)
    {
        drive.replace("editBusca", texto);
        drive.click("btnBusca");
    }
    // Brings the form to a state that can be saved: one procedure found, route 1 marked and the
    // quantity set. The technique is not touched, because the form already opens with one. The
    // assertion only leaves this helper, so after a failure the calling steps still go on.
    static void prepara(TIncluiProcedimentosSADT &d, FormDriver &drive, const QString &codigo, int qtde)
    {
        busca(drive, codigo);
        ASSERT_EQ(DmClinica->dsProcedimento->recordCount(), 1);
        drive.click("rbVia1");
        d.editQtde->setValue(qtde);
    }
    // Return is what looks the fee up and fills in the form. Replacing the text alone leaves the
    // code typed but not looked up, a difference the expense test makes use of.
    static void codigoComEnter(FormDriver &drive, const QString &codigo)
    {
        drive.replace("editTaxCodigo", codigo);
        drive.key("editTaxCodigo", Qt::Key_Return);
    }

    // Answers are queued here before the click that raises the message, because the box blocks
    // until it is answered.
    ScriptedDialogs dialogs;
};

TEST_F(LinhasGuiaAntigaTest, SearchBlankNoQueryTwentyRowsNoticeLikeCharactersLiteral)
{
    abreLinhas([&](TIncluiProcedimentosSADT &d, FormDriver &drive) {
        EXPECT_EQ(d.windowTitle(), "Procedimentos de Guias SADT");
        // The degree and the CPF are filled in on opening from the guide's doctor. The CPF is
        // shown with its punctuation here but is stored as digits only.
        EXPECT_EQ(d.lkpGrauPart->currentText(), QString::fromUtf8("12 Clínico"));
        EXPECT_EQ(d.editCPFCodigoOP->text(), "123.456.789-09");
        dialogs.answerMessageBox(Dialogs::Ok, "Informe o que deseja procurar no campo de busca.");
        // Has to be the first search: a dataset that is still closed proves that no query ran,
        // which could not be seen after a successful one.
        busca(drive, "   ");
        EXPECT_FALSE(DmClinica->dsProcedimento->isOpen());
        // The list stops at 20 rows, and the notice tells the user so.
        busca(drive, "999");
        EXPECT_EQ(DmClinica->dsProcedimento->recordCount(), 20);
        EXPECT_FALSE(d.lbMaxRegistros->isHidden());
        // One row under the limit: the list is complete, so the notice left by the previous search
        // has to go away.
        busca(drive, "9991");
        EXPECT_EQ(DmClinica->dsProcedimento->recordCount(), 19);
        EXPECT_TRUE(d.lbMaxRegistros->isHidden());
        // In a LIKE pattern "_" stands for any single character, so unescaped "10_" would match
        // codes with anything after 10. Taken literally it finds "10_501" alone.
        busca(drive, "10_");
        ASSERT_EQ(DmClinica->dsProcedimento->recordCount(), 1);
        EXPECT_EQ(DmClinica->dsProcedimento->value("Pro_Codigo").toString(), "10_501");
    });
}

// Each case satisfies the checks that come before its own and fails at that one, so the message
// shows both the check and its place in the order.
TEST_F(LinhasGuiaAntigaTest, SaveChecksInOrderWriteNothing)
{
    const struct
    {
        const char *mensagem;
        Passos prepara;
        // Cases use the usual doctor unless they name another; the one about the missing CPF does.
        qint64 medico = kMedico;
    } casos[] = {
        {"Selecione um procedimento.", [](auto &, auto &) {}},
        {"Informe a quantidade", [](auto &d, auto &drive) { prepara(d, drive, "31009174", 0); }},
        {"Marque a via de acesso utilizada.",
         [](auto &d, auto &drive) {
             // Searches and sets the quantity by hand instead of calling prepara, which would also
             // mark the route.
             busca(drive, "31009174");
             d.editQtde->setValue(1);
         }},
        {"Marque a técnica utilizada.",
         [](auto &d, auto &drive) {
             prepara(d, drive, "31009174", 1);
             // Clears the technique the form opened with; it is unset only if someone unsets it.
             d.rbTecnica->setItemIndex(-1);
         }},
        {"Informe o código na operadora ou o CPF.", [](auto &d, auto &drive) { prepara(d, drive, "31009174", 1); },
         kMedicoSemCPF},
        // last: a procedure whose price row has no TISS table, named before anything is written
        {"O procedimento \"31009174 - Herniorrafia inguinal unilateral\" não tem a tabela TISS no cadastro de "
         "procedimentos da operadora. Informe a tabela no cadastro antes de incluí-lo na guia.",
         [](auto &d, auto &drive) {
             // Changed before the search, so that the dialog reads the price row without its
             // table. The change stays for the rest of the test, and a case placed after this one
             // would meet it too.
             TestDatabase::execAsRoot(QStringLiteral(
                 "UPDATE vestrel35_clientes.cad_procedimentos SET Pro_TabelaTISS = NULL WHERE Pro_ID = 968002"));
             prepara(d, drive, "31009174", 2);
         }},
    };
    for (const auto &c : casos) {
        // A new dialog for each case, so that no choice made in one is still there in the next.
        abreLinhas(
            [&](TIncluiProcedimentosSADT &d, FormDriver &drive) {
                c.prepara(d, drive);
                dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
                drive.click("Button2");
            },
            kGuia, c.medico);
        EXPECT_TRUE(dialogs.sawText(QString::fromUtf8(c.mensagem))) << c.mensagem;
        // Checked after each case, so that a line written too early is reported against the case
        // that wrote it.
        EXPECT_TRUE(linhasDa(kGuia).isEmpty()) << c.mensagem;
    }
}

// Saves an exam with quantity 3 and then a single procedure, and follows prices, order and total
// into the tables.
TEST_F(LinhasGuiaAntigaTest, UnitsPricedOneAfterAnotherInOneChange)
{
    // the agenda's and the editor's datasets are not the dialog's
    DmClinica->dsMedicos->close();
    DmClinica->dsMedicoGuia->close();
    abreLinhas([&](TIncluiProcedimentosSADT &d, FormDriver &drive) {
        // The form is asked for 3 units and writes three rows, each priced with those before it
        // already counted.
        prepara(d, drive, "40805018", 3); // an exam: V 25, film 12.40, UCO 8.80, operator "X"
        drive.click("Button2");
        EXPECT_EQ(d.dsLinhas->recordCount(), 3);
        prepara(d, drive, "31009174", 1); // a procedure without the doctor
        drive.click(d.ckbMedicoNao);
        drive.click("Button2");
    });
    const auto l = linhasDa(kGuia);
    ASSERT_EQ(l.size(), 4);
    // First unit 25 + 12.40 + 8.80 = 46.20; the second has 70 % of the UCO, 25 + 12.40 + 6.16 =
    // 43.56; the third has none, 25 + 12.40 = 37.40. The film is charged in full on each of them.
    const double unit[] = {46.20, 43.56, 37.40};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(l[i].value("Pro_ValorUnit").toDouble(), unit[i]) << i;
        EXPECT_DOUBLE_EQ(l[i].value("Pro_ValorTotal").toDouble(), unit[i]) << i;
        // Pro_Aut keeps the quantity that was asked for, while each row stands for one unit.
        EXPECT_EQ(l[i].value("Pro_Aut").toInt(), 3);
        EXPECT_EQ(l[i].value("Pro_Qtde").toInt(), 1);
        EXPECT_EQ(l[i].value("Pro_Via").toInt(), 1);
        // Stored without the dots and dash that the dialog shows.
        EXPECT_EQ(l[i].value("Con_CodOpCPF").toString(), "12345678909");
        EXPECT_EQ(l[i].value("Grau_ID").toString(), "12");
        EXPECT_EQ(l[i].value("Med_ID").toLongLong(), kMedico);
        EXPECT_EQ(l[i].value("Pro_Data").toDate(), QDate(2026, 3, 10));
    }
    // The second save marked the line as done without the doctor, so Med_ID stays empty.
    EXPECT_TRUE(l[3].value("Med_ID").isNull());
    EXPECT_EQ(l[3].value("Pro_Porte").toInt(), 10);
    // degree 12 at 100 %: 520.00 + the whole UCO 18.50
    EXPECT_DOUBLE_EQ(l[3].value("Pro_ValorTotal").toDouble(), 538.50);
    // This row was inserted last and still gets number 1, so a save numbers all lines of the guide
    // again instead of adding at the end.
    EXPECT_EQ(l[3].value("Pro_Seq").toInt(), 1); // the larger porte first
    // 127.16 for the three exam units plus 538.50 gives 665.66, the sum over both saves.
    EXPECT_DOUBLE_EQ(daGuia("Con_TotalProced").toDouble(), 46.20 + 43.56 + 37.40 + 538.50);
    // Both datasets were closed before the dialog opened. Finding them still closed shows that it
    // reads the doctor without borrowing them.
    EXPECT_FALSE(DmClinica->dsMedicos->isOpen());
    EXPECT_FALSE(DmClinica->dsMedicoGuia->isOpen());
}

// Two ways for a save to fail after the form is already filled in: the guide enters a lot, or the
// database stops it partway.
TEST_F(LinhasGuiaAntigaTest, AGuideLockedMeanwhileOrAFailedUnitWritesNothing)
{
    abreLinhas([&](TIncluiProcedimentosSADT &d, FormDriver &drive) {
        prepara(d, drive, "40805018", 2);
        // The lot is set while the dialog is open, after it has read the guide as free. The save
        // therefore has to check the guide again and cannot rely on what was true on opening.
        TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote=9 WHERE Con_Codigo=968501"));
        dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
        drive.click("Button2");
    });
    EXPECT_TRUE(dialogs.sawText("A guia está em um lote, retire antes de alterar."));
    EXPECT_TRUE(linhasDa(kGuia).isEmpty());

    // First takes the guide out of the lot, or the save would be refused before reaching the
    // trigger. The trigger lets a guide's first line in and rejects the next, so the failure comes
    // after one unit has been written.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.consulta SET ID_Lote=NULL WHERE Con_Codigo=968501; "
        "CREATE TRIGGER vestrel35_clientes.tst_segunda_unidade BEFORE INSERT ON vestrel35_clientes.consulta_procedimentos "
        "FOR EACH ROW BEGIN IF (SELECT COUNT(*) FROM vestrel35_clientes.consulta_procedimentos "
        "WHERE Con_Codigo = NEW.Con_Codigo) >= 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'cortada'; "
        "END IF; END"));
    abreLinhas([&](TIncluiProcedimentosSADT &d, FormDriver &drive) {
        prepara(d, drive, "40805018", 3);
        // The database's own message reaches the user here and has to be expected before the
        // click.
        dialogs.acceptError("cortada");
        drive.click("Button2");
    });
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER IF EXISTS vestrel35_clientes.tst_segunda_unidade"));
    // The first unit had been accepted when the second failed. An empty table shows that the units
    // are one change and are undone together.
    EXPECT_TRUE(linhasDa(kGuia).isEmpty());
    // The total is still NULL as in the fixture: it was not even set to 0.
    EXPECT_TRUE(daGuia("Con_TotalProced").isNull());
}

// The rows go in by plain SQL with their sequence already set and no total in the header, so the
// number and total found afterwards come from the removal.
TEST_F(LinhasGuiaAntigaTest, RemoveRefusesPaidOutAndLotAsksThenRenumbers)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, Pro_Aut, "
        "Pro_Porte, Pro_Seq, Pro_ValorTotal, Con_repasse) VALUES "
        "(968501, '1', 'A pago', 1, 1, 9, 1, 10, 'S'), (968501, '2', 'B', 1, 1, 5, 2, 20, NULL), "
        "(968501, '3', 'C', 1, 1, 1, 3, 30, NULL), (968502, '4', 'D', 1, 1, 1, 1, 5, NULL)"));
    abreLinhas([&](TIncluiProcedimentosSADT &d, FormDriver &drive) {
        ASSERT_EQ(d.dsLinhas->recordCount(), 3);
        dialogs.answerMessageBox(Dialogs::Ok, "O repasse deste procedimento já foi feito, alteração não permitida.");
        // For a paid-out line the refusal comes in place of the question; no confirmation is
        // scripted here.
        drive.click("Button1"); // the first row, paid out
        // Moves to an unpaid line, answered first with No, which must leave all three rows, and
        // then with Yes.
        d.dsLinhas->locate("Pro_Codigo", "2");
        dialogs.answerMessageBox(Dialogs::No, "Deseja exluir este procedimento?");
        drive.click("Button1");
        EXPECT_EQ(d.dsLinhas->recordCount(), 3);
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
        drive.click("Button1");
        EXPECT_EQ(d.dsLinhas->recordCount(), 2);
    });
    const auto l = linhasDa(kGuia);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].value("Pro_Codigo").toString(), "3");
    EXPECT_EQ(l[1].value("Pro_Seq").toInt(), 2);
    // 10 for the paid-out line plus 30 for the one that is left.
    EXPECT_DOUBLE_EQ(daGuia("Con_TotalProced").toDouble(), 40);

    // On a guide in a lot the refusal also comes before the question, so only the message is
    // scripted.
    abreLinhas(
        [&](TIncluiProcedimentosSADT &, FormDriver &drive) {
            dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
            drive.click("Button1");
        },
        kGuiaLote);
    EXPECT_EQ(linhasDa(kGuiaLote).size(), 1);
}

// Goes through the expense dialog in one opening: first the refusals, then three expenses of
// different kinds, and after closing the rows and the gas total.
TEST_F(LinhasGuiaAntigaTest, ExpensesByCodeWithTheirFactorKindsColoursAndChecks)
{
    abreTaxas([&](TIncluiTaxasSADT &d, FormDriver &drive) {
        EXPECT_EQ(d.windowTitle(), "Taxas de Guia SP/SADT");
        EXPECT_EQ(d.lbLegendaGas->text(), QString::fromUtf8("Gás"));
        // An unknown code leaves the fee list without a choice and raises no message by itself.
        codigoComEnter(drive, "nada");
        EXPECT_TRUE(d.lkpTaxa->currentText().isEmpty());
        // the checks in order, nothing written
        const struct
        {
            // Each case prepares the form so that the earlier checks pass. A code replaced without
            // Return stops at the fee check; the later cases look up a valid fee first and then
            // spoil one field.
            std::function<void()> prepara;
            const char *mensagem;
        } casos[] = {
            {[&] { drive.replace("editTaxCodigo", "  "); }, "O campo código é obrigatório."},
            {[&] { drive.replace("editTaxCodigo", "nada"); }, "O campo TAXA é obrigatório."},
            {[&] {
                 codigoComEnter(drive, "968G01");
                 d.editTaxQtde->setValue(0);
             },
             "A quantidade está incorreta."},
            {[&] {
                 // Looking the code up again also repairs the form: the quantity was 0 in the case
                 // before, and this case must get past that check to reach its own message.
                 codigoComEnter(drive, "968G01");
                 d.editTaxRedAcresc->setValue(0);
             },
             "A redução ou acréscimo está incorreta."},
            {[&] {
                 codigoComEnter(drive, "968G01");
                 // Index -1 takes away the choice that came with the fee.
                 d.lkpTaxTabela->setCurrentIndex(-1);
             },
             "A tabela TISS de terminologia deve ser informada."},
            {[&] { codigoComEnter(drive, "968T02"); },
             "A unidade de medida desta taxa não foi encontrada, confira o cadastro de taxas."},
        };
        for (const auto &c : casos) {
            c.prepara();
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
            drive.click("Button4");
            EXPECT_TRUE(dialogs.sawText(QString::fromUtf8(c.mensagem))) << c.mensagem;
        }
        // Checked once after all the refusals, while the dialog is still open and before the first
        // expense is really saved.
        EXPECT_TRUE(linhasDa(kGuia, "consulta_outrasdespesas").isEmpty());

        codigoComEnter(drive, "968G01"); // gas, 12.50
        EXPECT_EQ(d.lkpTaxa->currentText(), QString::fromUtf8("Oxigênio do teste"));
        EXPECT_EQ(d.editTaxVrUnit->value(), 12.5);
        d.editTaxQtde->setValue(2.5);
        d.editTaxRedAcresc->setValue(1.5);
        // 12.50 × 2.5 × 1.5 = 46.875, which is rounded up to 46.88.
        EXPECT_DOUBLE_EQ(d.editTaxVrTotal->value(), 46.88);
        drive.click("Button4");
        // a rental chosen in the list, then a fee's code typed without Enter: the code's fee is written
        d.lkpTaxa->setCurrentIndex(d.lkpTaxa->findData("968A01"));
        // Setting the index from code does not make the field lose focus, so the handler for
        // leaving it is called by hand, as if the user had tabbed out.
        d.lkpTaxaExit();
        drive.replace("editTaxCodigo", "968T01");
        // The list still holds the rental chosen before, while the code field names the fee; the
        // row written must be that of the code, with its name and kind.
        drive.click("Button4");
        codigoComEnter(drive, "968A01");
        d.editTaxVrUnit->setValue(0);
        // Typed last, since the total follows the other fields when they change. The value entered
        // by hand is kept although the unit price is 0.
        d.editTaxVrTotal->setValue(33.33);
        drive.click("Button4");
        EXPECT_EQ(d.dsTaxasGuia->value("pro_codigo").toString(), "968A01"); // the new row is current
        const QModelIndex primeira = d.GrListaTaxas->model()->index(0, 0);
        // Only asks that the first row has a background colour, not which one.
        EXPECT_TRUE(d.GrListaTaxas->model()->data(primeira, Qt::BackgroundRole).isValid());
    });
    const auto l = linhasDa(kGuia, "consulta_outrasdespesas");
    ASSERT_EQ(l.size(), 3);
    // Gas is written as kind 01, the fee and the rental both as 07.
    EXPECT_EQ(l[0].value("Out_dm_outrasDespesas").toString(), "01");
    EXPECT_DOUBLE_EQ(l[0].value("Out_valorTotal").toDouble(), 46.88);
    // The unit of measure was not entered by the test; it comes with the fee that was looked up.
    EXPECT_EQ(l[0].value("Out_unidadeMedida").toString(), "019");
    EXPECT_EQ(l[1].value("pro_codigo").toString(), "968T01");
    EXPECT_EQ(l[1].value("Out_descricaoProcedimento").toString(), "Taxa de sala do teste");
    EXPECT_EQ(l[1].value("Out_dm_outrasDespesas").toString(), "07");
    EXPECT_EQ(l[2].value("Out_dm_outrasDespesas").toString(), "07");
    EXPECT_DOUBLE_EQ(l[2].value("Out_valorTotal").toDouble(), 33.33);
    // Only the gas row counts in this total; the fee and the rental stay out of it.
    EXPECT_DOUBLE_EQ(daGuia("Con_TotalGases").toDouble(), 46.88);
}

// Covers removal in the expense dialog, for an open guide and for one in a lot.
TEST_F(LinhasGuiaAntigaTest, RemovingTheSecondOfThreeRenumbersAndALotIsRefused)
{
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.consulta_outrasdespesas (Cli_ID, Con_Codigo, Out_sequencialItem, "
        "Out_dm_outrasDespesas, Out_dataExecucao, term_Codigo, pro_codigo, Out_descricaoProcedimento, "
        "Out_quantidadeExecutada, Out_unidadeMedida, Out_reducaoAcrescimo, Out_valorUnitario, Out_valorTotal) VALUES "
        "(1, 968501, 1, '07', '2026-03-10', '18', 'A', 'Taxa A', 1, '036', 1, 1, 1), "
        "(1, 968501, 2, '07', '2026-03-10', '18', 'B', 'Taxa B', 1, '036', 1, 2, 2), "
        "(1, 968501, 3, '07', '2026-03-10', '18', 'C', 'Taxa C', 1, '036', 1, 3, 3), "
        "(1, 968502, 1, '07', '2026-03-10', '18', 'D', 'Taxa D', 1, '036', 1, 4, 4)"));
    abreTaxas([&](TIncluiTaxasSADT &d, FormDriver &drive) {
        d.dsTaxasGuia->locate("pro_codigo", "B");
        // No answer is scripted: unlike the procedures, an expense is removed without a question.
        drive.click("btnRemove");
    });
    const auto l = linhasDa(kGuia, "consulta_outrasdespesas");
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].value("Out_sequencialItem").toInt(), 1);
    EXPECT_EQ(l[1].value("pro_codigo").toString(), "C");
    // C had sequence 3 and closes the gap left by B.
    EXPECT_EQ(l[1].value("Out_sequencialItem").toInt(), 2);
    // 1 for A plus 3 for C. The header had no total before, so it was summed from the rows that
    // are left.
    EXPECT_DOUBLE_EQ(daGuia("Con_TotalTaxasAlu").toDouble(), 4);

    abreTaxas(
        [&](TIncluiTaxasSADT &, FormDriver &drive) {
            dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
            drive.click("btnRemove");
        },
        kGuiaLote);
    // The refused row D is still there.
    EXPECT_EQ(linhasDa(kGuiaLote, "consulta_outrasdespesas").size(), 1);
}

} // namespace LinhasGuiaAntigaCasos
