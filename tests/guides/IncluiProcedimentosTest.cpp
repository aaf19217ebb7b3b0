// The procedure line dialog, opened through its protocol by test editors of both SP/SADT sides
// on fixture guides.
#include "ConnectionKiller.h"
#include "DmClinicaDados.h"
#include "FormDriver.h"
#include "LinhasGuiaFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "myProcsNumeros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace inclui_procedimentos_test {

using namespace LinhasGuiaFixture;
using TDialogo = TIncluiProcedimentosSADTv400;

namespace {

// Reads the stored lines through a query of its own, so expectations compare what reached the
// table and not what an editor's dataset happens to hold. The order by GuiProcedID matters to the
// tests that check line i against the i-th expected price.
QList<QSqlRecord> linhasDa(qint64 guId)
{
    QSqlQuery q(TestDatabase::connection());
    q.exec(QStringLiteral("SELECT * FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1 "
                          "ORDER BY GuiProcedID")
               .arg(guId));
    QList<QSqlRecord> r;
    while (q.next())
        r << q.record();
    return r;
}

} // namespace

// The tests open the dialog with abre, work in it inside the steps callback and, once it is
// closed, read the table again with linhasDa. Messages are scripted through dialogs before the
// click that raises them. What the dialog hands back to its opener is checked on the m_linhas
// dataset of the editor that opened it.
class IncluiProcedimentosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carrega();
        TestSession::loginAs(TestSession::User::Administrador);
        // The editors come last, after the fixture rows and the login. A test that adds lines
        // later has to call m_linhas.refresh() itself before the dialog works on them. The
        // different date of editorP makes a line written with the other editor's data show up in
        // DataRealizacao.
        editorC = std::make_unique<EditorTeste>(kGuiaC);
        editorP = std::make_unique<EditorTeste>(kGuiaP, QDate(2026, 3, 11));
    }
    // Opens the dialog through its protocol as an editor of the origin does ("P": editorP, else
    // editorC, unless another is given), runs the steps, then "Fechar".
    void abre(const QString &origem, const std::function<void(TDialogo &, FormDriver &)> &passos,
              qint64 medId = kMedico, EditorTeste *editor = nullptr)
    {
        if (!editor)
            editor = origem == QLatin1String("P") ? editorP.get() : editorC.get();
        // Most expectations live inside the steps, so a dialog that never opened would otherwise
        // pass unnoticed. A failing ASSERT in the steps returns from that lambda only: the flag is
        // still set and "Fechar" still clicked, so the modal loop ends.
        bool rodou = false;
        // Registered before the call that opens the dialog, because that call returns after the
        // dialog has closed. The cast is unchecked and relies on the class name given here.
        dialogs.onModal("TIncluiProcedimentosSADTv400", [&](QWidget *w) {
            auto &d = *static_cast<TDialogo *>(w);
            FormDriver drive(&d);
            passos(d, drive);
            rodou = true;
            drive.click("btnFecha");
        });
        frmIncluiProcedimentosSADTv400::abre(nullptr, editor->abertura(origem, medId, kOperadora));
        EXPECT_TRUE(rodou);
    }
    // The rows found land in DmClinica->dsProcedimento, a dataset shared with the dialog, which is
    // where the tests count and read them.
    static void busca(FormDriver &drive, const QString &texto)
    {
        drive.replace("editBusca", texto);
        drive.click("btnBusca");
    }
    // Search for one code and make it ready to save: route, quantity.
    static void prepara(TDialogo &d, FormDriver &drive, const QString &codigo, int qtde, int via = 1)
    {
        busca(drive, codigo);
        // Exactly one row means the wanted procedure is the current one. A failure here leaves
        // this helper only; the caller's steps go on.
        ASSERT_EQ(DmClinica->dsProcedimento->recordCount(), 1);
        drive.click(QStringLiteral("rbVia%1").arg(via));
        // Has to follow the search: a newly chosen row puts the quantity back to 0, so a value set
        // earlier would be lost. Passing 0 is how a test gets a dialog that is ready but for its
        // quantity.
        d.editQtde->setValue(qtde);
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<EditorTeste> editorC, editorP;
};

// One dialog serves for the opening state and a series of searches, each replacing the result of
// the one before.
TEST_F(IncluiProcedimentosTest, SearchBlankNoQueryTwentyRowsNoticeLikeCharactersLiteral)
{
    abre("C", [&](TDialogo &d, FormDriver &drive) {
        EXPECT_EQ(d.windowTitle(), "Procedimentos de Guias SADT");
        EXPECT_EQ(d.lkpGrauPart->currentText(), QString::fromUtf8("12 Clínico"));
        EXPECT_EQ(d.lkpProfissional->currentData().toLongLong(), kMedico);
        EXPECT_EQ(d.editCPFCodigoOP->text(), "123.456.789-09"); // the protocol's close-up
        EXPECT_EQ(d.editQtde->value(), 1);
        EXPECT_EQ(d.editQtde->maximum(), 99); // the boxes' ranges
        EXPECT_EQ(d.editQtde->minimum(), 0);
        EXPECT_EQ(d.editredAcres->minimum(), 1.0);
        EXPECT_EQ(d.editredAcres->maximum(), 99.9);
        EXPECT_EQ(d.editredAcres->decimals(), 1);
        // "Nenhum" is also the text by which "Salvar" recognises that no row was clicked, as the
        // save checks below show.
        EXPECT_EQ(d.lbNomeProcedimentoSelecionado->text(), "Nenhum");

        // Three spaces count as blank. This has to be the first search of the test, since any
        // later one leaves the dataset open and isOpen() would prove nothing.
        dialogs.answerMessageBox(Dialogs::Ok, "Informe o que deseja procurar no campo de busca.");
        busca(drive, "   ");
        EXPECT_FALSE(DmClinica->dsProcedimento->isOpen());

        // The two searches lie on either side of the limit: "999" fills the twenty rows and shows
        // the notice, "9991" finds 19 and must hide it again.
        busca(drive, "999");
        EXPECT_EQ(DmClinica->dsProcedimento->recordCount(), 20);
        EXPECT_FALSE(d.lbMaxRegistros->isHidden());
        busca(drive, "9991");
        EXPECT_EQ(DmClinica->dsProcedimento->recordCount(), 19);
        EXPECT_TRUE(d.lbMaxRegistros->isHidden());

        // In a LIKE pattern "_" stands for any one character and "%" for any run of them. Passed
        // on unescaped, "10_" would match "10%502" as well as "10_501", so one row for each search
        // shows that both are taken literally.
        busca(drive, "10_");
        ASSERT_EQ(DmClinica->dsProcedimento->recordCount(), 1);
        EXPECT_EQ(DmClinica->dsProcedimento->value("Pro_Codigo").toString(), "10_501");
        busca(drive, "10%");
        ASSERT_EQ(DmClinica->dsProcedimento->recordCount(), 1);
        EXPECT_EQ(DmClinica->dsProcedimento->value("Pro_Codigo").toString(), "10%502");
        busca(drive, "40805018"); // the operator's table only
        ASSERT_EQ(DmClinica->dsProcedimento->recordCount(), 1);
        EXPECT_EQ(DmClinica->dsProcedimento->value("Pro_ID").toLongLong(), 968001);
    });
}

// Sets every choice to something other than its opening value first, so that a value kept can be
// told from a default put back.
TEST_F(IncluiProcedimentosTest, AChosenRowSetsQuantityZeroAndNoTechniqueKeepingRouteDegreeProfessional)
{
    abre("C", [&](TDialogo &d, FormDriver &drive) {
        drive.click("rbVia3");
        d.lkpGrauPart->setCurrentIndex(1); // "01 Primeiro Auxiliar": the operator's 30 %
        // Overwrites the CPF filled in at opening; the search must not fetch the professional's
        // own number again.
        drive.replace("editCPFCodigoOP", "555");
        busca(drive, "999");
        // Technique and quantity are changed between two searches, so the second one has something
        // to reset.
        drive.click("rbTecnica2");
        d.editQtde->setValue(4);
        busca(drive, "31009174");
        EXPECT_EQ(d.editQtde->value(), 0);
        EXPECT_EQ(d.rbTecnica->itemIndex(), 0);
        EXPECT_EQ(d.rbVia->itemIndex(), 3);
        EXPECT_EQ(d.lkpGrauPart->currentIndex(), 1);
        EXPECT_EQ(d.lkpProfissional->currentData().toLongLong(), kMedico);
        EXPECT_EQ(d.editCPFCodigoOP->text(), "555");
        EXPECT_EQ(d.lbNomeProcedimentoSelecionado->text(), "Herniorrafia inguinal unilateral");
        // The value boxes hold the full amounts of the procedure; the percentages act on the
        // totals below and leave these untouched.
        EXPECT_EQ(d.editVrMedico->value(), 520);
        EXPECT_EQ(d.editVrUCO->value(), 18.5);
        // 520 x 30 % = 156, x 70 % (different routes) = 109,20; a first assistant takes no UCO
        EXPECT_EQ(d.lbPorcMedico->text(), "30%");
        EXPECT_EQ(d.lbPorcVia->text(), "70%");
        EXPECT_EQ(d.lbPorcUco->text(), "0%");
        // Both boxes show the price of one unit, although the quantity is still 0 at this point.
        EXPECT_EQ(d.editTotalProced->text(), "109,20");
        EXPECT_EQ(d.editValorUnit->text(), "109,20");

        d.lkpGrauPart->setCurrentIndex(0); // the surgeon: the operator's 0 counts as 100
        EXPECT_EQ(d.lbPorcMedico->text(), "100%");
        EXPECT_EQ(d.lbPorcUco->text(), "100%");
        // The route's 70 % applies to the doctor's part alone: 520 x 100 % x 70 % = 364,00, and
        // the UCO is added whole. Reduced as well, it would be 12,95 and the sum 376,95.
        EXPECT_EQ(d.editValorUnit->text(), "382,50"); // 364,00 + 18,50

        // Route 3 has survived the earlier search, so the change to 1 comes from the kind of
        // procedure and not from a general reset.
        busca(drive, "40805018"); // an exam takes route 1
        EXPECT_EQ(d.rbVia->itemIndex(), 1);
    });
}

// Every case spoils one thing in a dialog that could otherwise be saved, so the message tells
// which check stopped it. The first case also lacks a route, which shows that the missing
// procedure is reported before it.
TEST_F(IncluiProcedimentosTest, SaveChecksInOrderWriteNothing)
{
    struct Caso
    {
        const char *mensagem;
        // Inside the lambdas of the table, the plain name prepara is the fixture's helper; this
        // member is reached through c.prepara.
        std::function<void(TDialogo &, FormDriver &)> prepara;
        // The default lets a case leave the doctor out; the cases about the professional's own
        // data name another one.
        qint64 medico = kMedico;
    };
    const Caso casos[] = {
        {"Selecione um procedimento.", [](TDialogo &, FormDriver &) {}},
        {"Selecione um procedimento.", [](TDialogo &, FormDriver &drive) { busca(drive, "nada disso"); }},
        {"Selecione um procedimento na lista clicando sobre o mesmo.",
         [](TDialogo &d, FormDriver &drive) {
             prepara(d, drive, "31009174", 1);
             // The row found is still current in the dataset. Changing the label alone is enough
             // to be refused, so the label decides whether a procedure counts as chosen.
             d.lbNomeProcedimentoSelecionado->setText("Nenhum");
         }},
        {"Informe a quantidade", [](TDialogo &d, FormDriver &drive) { prepara(d, drive, "31009174", 0); }},
        {"Marque a via de acesso utilizada.",
         [](TDialogo &d, FormDriver &drive) {
             // Searches without prepara, which would click a route. The dialog is new for each
             // case, so no route is left over from an earlier one.
             busca(drive, "31009174");
             d.editQtde->setValue(1);
         }},
        {"Marque a técnica utilizada.",
         [](TDialogo &d, FormDriver &drive) {
             prepara(d, drive, "31009174", 1);
             // Index 0 is a valid answer, "no technique", and is saved as NULL; -1 means that
             // nothing is marked and is refused.
             d.rbTecnica->setItemIndex(-1);
         }},
        {"Informe o grau de participação.",
         [](TDialogo &d, FormDriver &drive) {
             prepara(d, drive, "31009174", 1);
             d.lkpGrauPart->setCurrentIndex(-1);
         }},
        {"Informe o código na operadora ou o CPF.",
         [](TDialogo &d, FormDriver &drive) {
             prepara(d, drive, "31009174", 1);
             // Emptied explicitly, so the case does not depend on what the opening put there for a
             // doctor without CPF.
             d.editCPFCodigoOP->clear();
         },
         kMedicoSemCPF},
        {"\"Profissional\" aceita no máximo 70",
         [](TDialogo &d, FormDriver &drive) { prepara(d, drive, "31009174", 1); }, kMedicoLongo},
        {"\"CPF ou Código na operadora\" aceita no máximo 14",
         [](TDialogo &d, FormDriver &drive) {
             prepara(d, drive, "31009174", 1);
             // Fifteen digits, one more than the column's limit of 14.
             drive.replace("editCPFCodigoOP", "123456789012345");
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        abre(
            "C",
            [&](TDialogo &d, FormDriver &drive) {
                c.prepara(d, drive);
                // Scripted after the preparation and just before "Salvar", so the answer is meant
                // for the save and not for something the preparation raised.
                dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
                drive.click("Button2");
            },
            c.medico);
        // Checked after each case, so a line written in spite of the message is reported under the
        // case that caused it.
        EXPECT_TRUE(linhasDa(kGuiaC).isEmpty());
    }
}

// Three units of an exam with the "X" operator: 100 %, 70 %, then 0 % of the UCO, each unit
// priced with the lines written before it; "Salvar" again adds the units again.
TEST_F(IncluiProcedimentosTest, ThreeUnitsOfAnExamAreThreeLinesPricedWithTheLinesBeforeThem)
{
    abre("C", [&](TDialogo &d, FormDriver &drive) {
        // Route 3 is clicked after the search has put the exam on route 1, yet the lines below
        // carry route 1 and an unreduced price: for an exam the save does not follow the button.
        prepara(d, drive, "40805018", 3, 3);
        d.editredAcres->setValue(1.5);
        drive.click("Button2");
        EXPECT_EQ(editorC->m_linhas.recordCount(), 3); // the editor's lines read again
        // Nothing is entered again: the quantity of 3 is still in the box after the first save, so
        // six lines are expected.
        drive.click("Button2");
    });
    const auto l = linhasDa(kGuiaC);
    ASSERT_EQ(l.size(), 6);
    // 8,80 is the whole UCO and 6,16 is 70 % of it. From the third unit on nothing is left, and
    // the second "Salvar" starts with three lines already written, so its units get 0 too.
    const double uco[] = {8.8, 6.16, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The quantity is spread over the lines: each carries 1, never the 3 of the box.
        EXPECT_EQ(l[i].value("Qtde").toInt(), 1);
        EXPECT_EQ(l[i].value("QtdeSol").toInt(), 1);
        EXPECT_EQ(l[i].value("TipoItem").toString(), "P");
        EXPECT_EQ(l[i].value("Via").toString(), "1");
        EXPECT_TRUE(l[i].value("Tecnica").isNull());
        EXPECT_EQ(l[i].value("CodigoProcedimento").toString(), "40805018");
        EXPECT_EQ(l[i].value("DataRealizacao").toDate(), QDate(2026, 3, 10));
        EXPECT_EQ(l[i].value("Pro_ID").toLongLong(), 968001);
        EXPECT_EQ(l[i].value("Tabela").toString(), "22");
        EXPECT_DOUBLE_EQ(l[i].value("VrUCO").toDouble(), uco[i]);
        EXPECT_DOUBLE_EQ(l[i].value("VrUnit").toDouble(), 25 + uco[i] + 12.4);
        // The factor acts on the total and leaves VrUnit alone. First line: 25 + 8,80 + 12,40 =
        // 46,20, x 1,5 = 69,30; second: 43,56 x 1,5 = 65,34; the other four: 37,40 x 1,5 = 56,10.
        EXPECT_DOUBLE_EQ(l[i].value("VrTotal").toDouble(), myProcs::TBRound((25 + uco[i] + 12.4) * 1.5, 2));
        EXPECT_DOUBLE_EQ(l[i].value("FatRedAcresc").toDouble(), 1.5);
        EXPECT_TRUE(l[i].value("VrFilme").isNull());
        EXPECT_TRUE(l[i].value("SeqRef").isNull());
        // The box shows "123.456.789-09"; the dots and the dash are dropped on the way to the
        // table.
        EXPECT_EQ(l[i].value("CodigoOpCPF").toString(), "12345678909");
        EXPECT_EQ(l[i].value("NomeProfissional").toString(), "Dra. Lívia Linhas");
        EXPECT_EQ(l[i].value("GrauPart").toString(), "12");
        EXPECT_EQ(l[i].value("Med_ID").toLongLong(), kMedico);
        EXPECT_EQ(l[i].value("ConselhoProfissional").toString(), "06");
        EXPECT_EQ(l[i].value("NumeroConselho").toString(), "968001");
        EXPECT_EQ(l[i].value("UFProfissional").toString(), "SP");
        EXPECT_EQ(l[i].value("CodigoCBO").toString(), "225125");
    }
    EXPECT_TRUE(linhasDa(kGuiaP).isEmpty());
    // the guide re-summed in the same change, open for validation again, no log line
    double soma = 0;
    // 69,30 + 65,34 + 4 x 56,10 = 359,04. Adding doubles can leave a tiny remainder, hence the
    // rounding to two places before comparing with the guide.
    for (const QSqlRecord &r : l)
        soma += r.value("VrTotal").toDouble();
    QSqlQuery g(TestDatabase::connection());
    g.exec("SELECT VrTotalProced, VrTotalGerarl, GuValida, GuiLog FROM vestrel35_guias.guia_tuss_novopadrao "
           "WHERE GuID=968001");
    ASSERT_TRUE(g.next());
    EXPECT_DOUBLE_EQ(g.value(0).toDouble(), myProcs::TBRound(soma, 2));
    // The general total equals that of the procedures because this guide has no other expenses.
    EXPECT_DOUBLE_EQ(g.value(1).toDouble(), myProcs::TBRound(soma, 2));
    EXPECT_EQ(g.value(2).toString(), "A");
    EXPECT_EQ(g.value(3).toString(), "Gerou a guia.\r\n");
}

// The billing-side editor gets the lines of its own guide; without the doctor the professional's
// columns stay empty; the two-character porte is kept.
TEST_F(IncluiProcedimentosTest, BillingSideEditorWithoutTheDoctorKeepsTheWholePorte)
{
    abre("P", [&](TDialogo &d, FormDriver &drive) {
        prepara(d, drive, "31009174", 2, 2);
        drive.click("rbTecnica2");
        // Clicked after prepara, while the dialog still shows the doctor it was opened with; the
        // columns must stay empty in spite of that.
        drive.click("ckbMedicoNao");
        drive.click("Button2");
        // The lines go back to the editor that opened the dialog, and the other one, alive at the
        // same time, must not receive them.
        EXPECT_EQ(editorP->m_linhas.recordCount(), 2);
        EXPECT_EQ(editorC->m_linhas.recordCount(), 0);
    });
    const auto l = linhasDa(kGuiaP);
    ASSERT_EQ(l.size(), 2);
    for (const QSqlRecord &r : l) {
        EXPECT_EQ(r.value("ProPorte").toString(), "10");
        EXPECT_EQ(r.value("Via").toString(), "2");
        EXPECT_EQ(r.value("Tecnica").toString(), "2");
        EXPECT_EQ(r.value("DataRealizacao").toDate(), QDate(2026, 3, 11));
        // "12 Clínico" prices as an exam: full UCO on the first unit, then 70 % ("X")
        for (const char *c : {"GrauPart", "CodigoOpCPF", "NomeProfissional", "ConselhoProfissional", "NumeroConselho",
                              "UFProfissional", "CodigoCBO", "Med_ID"})
            EXPECT_TRUE(r.value(c).isNull()) << c;
    }
    // The doctor's part is 260 on both lines, half of the 520 listed for this procedure. Repeating
    // the unit lowers the UCO alone: 18,50, then 18,50 x 70 % = 12,95.
    EXPECT_DOUBLE_EQ(l[0].value("VrUnit").toDouble(), 260 + 18.5);
    EXPECT_DOUBLE_EQ(l[1].value("VrUnit").toDouble(), 260 + 12.95);
    EXPECT_TRUE(linhasDa(kGuiaC).isEmpty());
}

TEST_F(IncluiProcedimentosTest, RemovalPayoutFirstThenLotThenTheQuestion)
{
    // The "F" marks this line as paid out; the second line has no mark. Both are inserted behind
    // the editor's back, hence the refresh.
    linha(kGuiaC, "40805018", 1, "12345678909", "F");
    linha(kGuiaC, "31009174", 1);
    editorC->m_linhas.refresh();
    // the displayed guide in a lot
    EditorTeste emLote(kGuiaC, QDate(2026, 3, 10), 5);
    abre(
        "C",
        [&](TDialogo &, FormDriver &drive) {
            Dataset &l = emLote.m_linhas;
            // "Button1" acts on the current row of the editor's dataset, so each removal starts by
            // moving to the line it is about. This one is both paid out and in a lot, which is
            // what makes the order of the two checks visible.
            ASSERT_TRUE(l.locate("CodigoProcedimento", "40805018"));
            // the payout mark is told first
            dialogs.answerMessageBox(Dialogs::Ok, "O repasse deste procedimento já foi feito, alteração não permitida.");
            drive.click("Button1");
            ASSERT_TRUE(l.locate("CodigoProcedimento", "31009174"));
            dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
            drive.click("Button1");
        },
        kMedico, &emLote);
    EXPECT_EQ(linhasDa(kGuiaC).size(), 2);
    abre("C", [&](TDialogo &d, FormDriver &drive) {
        Dataset &l = editorC->m_linhas;
        ASSERT_TRUE(l.locate("CodigoProcedimento", "31009174"));
        dialogs.answerMessageBox(Dialogs::No, "Deseja exluir este procedimento?");
        drive.click("Button1");
        EXPECT_EQ(linhasDa(kGuiaC).size(), 2);
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
        drive.click("Button1");
        // The dialog has the editor's dataset read again after the removal; the test calls no
        // refresh here.
        EXPECT_EQ(l.recordCount(), 1);

        // marked for a payout after it was listed: refused at the write
        TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseF=NULL "
                                 "WHERE GuiID=968001");
        // The refresh between the two updates is the point: the editor reads the line as unpaid
        // and keeps that copy while the table already says "F".
        l.refresh();
        TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadraoprocedimentos SET PRepasseF='F' "
                                 "WHERE GuiID=968001");
        // Two boxes come from one click: the stale copy lets the question through, then the write
        // finds the mark and refuses.
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
        dialogs.answerMessageBox(Dialogs::Ok, "O repasse deste procedimento já foi feito");
        drive.click("Button1");

        // Delete in the professional box empties it and the CPF
        drive.key("lkpProfissional", Qt::Key_Delete);
        EXPECT_EQ(d.lkpProfissional->currentIndex(), -1);
        EXPECT_EQ(d.editCPFCodigoOP->text(), "");
    });
    const auto l = linhasDa(kGuiaC);
    // The line left is the one paid out; its removal was refused each time it was tried.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value("CodigoProcedimento").toString(), "40805018");
}

// Another desk puts the guide into a lot while the dialog is open: both writes are refused.
TEST_F(IncluiProcedimentosTest, AGuidePutInALotMeanwhileRefusesSaveAndRemoval)
{
    linha(kGuiaC, "31009174", 1);
    editorC->m_linhas.refresh();
    abre("C", [&](TDialogo &d, FormDriver &drive) {
        // Prepared before the guide changes, so the dialog and the editor still believe it is in
        // no lot and the refusal has to come from the stored guide.
        prepara(d, drive, "31009174", 2);
        TestDatabase::execAsRoot("UPDATE vestrel35_guias.guia_tuss_novopadrao SET CodigoLote=9, GuiFaturada='S' "
                                 "WHERE GuID=968001");
        dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
        drive.click("Button2");
        // The save is refused straight away, whereas the removal asks first and is refused after
        // the "Yes".
        dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
        dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
        drive.click("Button1");
    });
    EXPECT_EQ(linhasDa(kGuiaC).size(), 1);
}

// A guide of another clinic is never written.
TEST_F(IncluiProcedimentosTest, AnotherClinicsGuideIsNotWritten)
{
    // The dialog opens and searches normally on this guide; the clinic comes into play when the
    // line is written.
    EditorTeste filial(kGuiaFilial);
    abre(
        "C",
        [&](TDialogo &d, FormDriver &drive) {
            prepara(d, drive, "31009174", 1);
            // This refusal arrives as an error, not as one of the message boxes scripted
            // elsewhere, so it needs acceptError.
            dialogs.acceptError("A guia não foi encontrada.");
            drive.click("Button2");
        },
        kMedico, &filial);
    EXPECT_TRUE(linhasDa(kGuiaFilial).isEmpty());
}

// The connection dies while the second unit's insert waits in a test-only trigger: no line of
// that "Salvar" remains and the error is shown.
TEST_F(IncluiProcedimentosTest, ALostConnectionInAThreeUnitSaveLeavesNoLine)
{
    // The trigger counts the guide's lines before each insert: 0 for the first unit, which passes
    // at once, and 1 for the second, which sleeps for 20 seconds. That gives the killer a moment
    // when one line is written and two are not. It relies on the guide starting without lines.
    TestDatabase::execAsRoot(
        "CREATE OR REPLACE TRIGGER vestrel35_guias.teste_dorme_linha BEFORE INSERT ON "
        "vestrel35_guias.guia_tuss_novopadraoprocedimentos FOR EACH ROW SET @teste_dormiu = "
        "IF((SELECT COUNT(*) FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos P WHERE P.GuiID = NEW.GuiID) = 1, "
        "SLEEP(20), 0)");
    // The trigger would outlive the test and slow down later inserts. A destructor drops it even
    // when an ASSERT leaves the test early.
    struct Limpa
    {
        ~Limpa() { TestDatabase::execAsRoot("DROP TRIGGER IF EXISTS vestrel35_guias.teste_dorme_linha"); }
    } limpa;
    abre("C", [&](TDialogo &d, FormDriver &drive) {
        prepara(d, drive, "40805018", 3);
        // Has to be watching before the click, which does not return until the save has ended. The
        // pattern accepts either the sleeping statement or the insert that fired it.
        ConnectionKiller vigia(QStringLiteral("INFO LIKE '%SLEEP(20)%' OR INFO LIKE 'INSERT INTO "
                                              "vestrel35_guias.guia_tuss_novopadraoprocedimentos%'"));
        // No text is required, since the wording of a lost connection is not the dialog's own.
        dialogs.acceptError();
        drive.click("Button2");
        // Confirms that the connection was really killed; a save failing for another reason would
        // leave the table just as empty.
        EXPECT_TRUE(vigia.join()) << vigia.error().toStdString();
    });
    // The first unit had already been inserted when the connection died, so an empty guide means
    // that the units of one "Salvar" are kept or undone together.
    EXPECT_TRUE(linhasDa(kGuiaC).isEmpty());
}

} // namespace inclui_procedimentos_test
