// The valuation of an operator's price table and its value dialog, driven offscreen.
#include "frmValorizaProcedimento.h"

#include "FormDriver.h"
#include "ProcedimentosTestSupport.h"
#include "ScriptedDialogs.h"
#include "frmEditarValoresTabelas.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace ProcedimentosTeste;

namespace {

// Taken once at start-up, in ISO form because rows() returns database values as strings to
// compare.
const QString kHoje = QDate::currentDate().toString(Qt::ISODate);

// Each test opens the window with abre(), lists one procedure with listaGlicose() and opens its
// value dialog with duploClique(). The window and the dialog work on the same dataset, which
// lista() reaches without going through either of them.
class ValorizaProcedimento : public Fixture
{
protected:
    std::unique_ptr<TValorizaProcedimento> abre()
    {
        auto form = std::make_unique<TValorizaProcedimento>();
        form->show();
        // Widgets take keyboard focus only in the active window, and the steps that follow type
        // into fields and move between them.
        QApplication::setActiveWindow(form.get());
        return form;
    }
    // A double click on a row of the list.
    static void duploClique(QTableView *grid, int row)
    {
        // As the window system gives it: press, release, double click, release.
        const QPoint p = grid->visualRect(grid->model()->index(row, 0)).center();
        // visualRect() gives viewport coordinates, so the events go to the viewport and not to the
        // table itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
    }
    // Static, so a dialog handler that captures nothing can still read the record being edited.
    static Dataset *lista() { return DmClinica->dsProcedimentosLista; }
    // Lists Saúde Vida's "Glicose" (Pro_ID 33012).
    static void listaGlicose(TValorizaProcedimento &form)
    {
        FormDriver drive(&form);
        // Operator and search text must both be set before the click; with either one missing the
        // list stays closed or closes.
        choose(form.lkpOperadora, QStringLiteral("Saúde Vida"));
        drive.type("editPesquisar", QStringLiteral("Glicose"));
        drive.click("btnLocalizar");
    }
};

// One window goes through all the steps, so each starts from the fields and the list the previous
// one left.
TEST_F(ValorizaProcedimento, ListsTheChosenOperatorsProcedures)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    // The comparison covers the order too: accented names stand among the others, "Zelo
    // Particular" before "Zênite Saúde 3.x".
    EXPECT_EQ(items(form->lkpOperadora),
              (QStringList{QStringLiteral("Bem Estar Saúde"), "Horizonte Azul", "Horizonte Coop", "Particular", "Rio Claro 3.x",
                           QStringLiteral("Saúde Vida"), "Serra Azul 3.x", "Servidor Municipal", QStringLiteral("Vale Saúde 3.x"), QStringLiteral("Vitalis Saúde"),
                           QStringLiteral("Vitta Coop"), QStringLiteral("Zelo Particular"), QStringLiteral("Zênite Saúde 3.x")}));
    // No operator chosen: nothing happens.
    drive.type("editPesquisar", QStringLiteral("Consulta"));
    drive.click("btnLocalizar");
    EXPECT_FALSE(lista()->isOpen());

    choose(form->lkpOperadora, QStringLiteral("Bem Estar Saúde"));
    // "Consulta" is still in the search box, so the operator is all that changed since the click
    // that did nothing.
    drive.click("btnLocalizar");
    EXPECT_EQ(form->GrProcedimentos->model()->rowCount(), 2);
    // Sections count from 0, so this is the eleventh column.
    EXPECT_EQ(form->GrProcedimentos->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Valor Total"));

    // By subclassification: its code prefix; without one the list closes.
    choose(form->lkpClassificacao, QStringLiteral("Procedimentos Diagnósticos e Terapêuticos"));
    choose(form->lkpSubClassificacao, QStringLiteral("Ultrassonografia"));
    drive.click("btnFiltrar");
    EXPECT_EQ(form->GrProcedimentos->model()->rowCount(), 1);
    choose(form->lkpClassificacao, QStringLiteral("Consultas"));
    drive.click("btnFiltrar");
    EXPECT_FALSE(lista()->isOpen());

    // An empty search text closes the list.
    choose(form->lkpOperadora, QStringLiteral("Saúde Vida"));
    // Reopens the list the filter closed, again with "Consulta" as the text.
    drive.click("btnLocalizar");
    EXPECT_EQ(form->GrProcedimentos->model()->rowCount(), 3);
    drive.replace("editPesquisar", QString());
    drive.key("editPesquisar", Qt::Key_Delete);
    drive.click("btnLocalizar");
    EXPECT_FALSE(lista()->isOpen());
}

TEST_F(ValorizaProcedimento, ValueDialogSumsPostsAndDatesTheValuation)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    listaGlicose(*form);
    // Stops the test here if the search fails, since the double click needs a row 0.
    ASSERT_EQ(form->GrProcedimentos->model()->rowCount(), 1);
    // Registered before the double click, because the modal dialog opens and closes inside
    // duploClique().
    dialogs.onModal(QStringLiteral("TEditaValoresTabelas"), [](QWidget *w) {
        QApplication::setActiveWindow(w);
        FormDriver d(w);
        EXPECT_EQ(d.text("editCodigo"), QStringLiteral("40302040"));
        d.replace("editVrMedico", QStringLiteral("80"));
        d.replace("editVrFilme", QStringLiteral("0"));
        d.replace("editUcoValor", QStringLiteral("20"));
        // Leaving editUcoValor hands over its value; the total is then 80 + 0 + 20 = 100, already
        // before saving.
        d.focus("editDescricao");
        EXPECT_DOUBLE_EQ(lista()->value(QStringLiteral("Pro_VrTotal")).toDouble(), 100.0);
        d.click("btnSalvar");
    });
    duploClique(form->GrProcedimentos, 0);
    EXPECT_TRUE(frmEditarValoresTabelas::EditaValoresTabelas.isNull()); // freed by its opener
    EXPECT_EQ(lista()->state(), Dataset::State::Browse);
    // Read from the table, so the values were really posted. Pro_Data becomes today while
    // pro_DataAlteracao stays null.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pro_VrMedico, Pro_VrFilme, pro_UcoValor, Pro_VrTotal, Pro_Data, pro_DataAlteracao, "
                                  "pro_IDUsuario, pro_OrigemUsuario FROM cad_procedimentos WHERE Pro_ID = 33012")),
              (QList<QStringList>{{"80", "0", "20", "100", kHoje, "<null>", "1", "F"}}));
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Registro gravado.")));
}

TEST_F(ValorizaProcedimento, MissingTissTableIsRefusedAndTheWindowButtonCancels)
{
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_procedimentos SET Pro_TabelaTISS = NULL "
                                            "WHERE Pro_ID = 33012"));
    // Taken after the update and over every column, so a write of any field by the refused save or
    // the close would show.
    const auto antes = rows(QStringLiteral("SELECT * FROM cad_procedimentos WHERE Pro_ID = 33012"));
    ScriptedDialogs dialogs;
    auto form = abre();
    listaGlicose(*form);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe a tabela de acordo com o TISS."));
    dialogs.onModal(QStringLiteral("TEditaValoresTabelas"), [](QWidget *w) {
        // The hasFocus() check below holds only in the active window.
        QApplication::setActiveWindow(w);
        FormDriver d(w);
        d.replace("editVrMedico", QStringLiteral("7"));
        d.click("btnSalvar");
        // The refusal keeps the dialog open and moves the focus to the field to fill in.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(d.get("lkpTabela")->hasFocus());
        w->close(); // the window's close button
    });
    duploClique(form->GrProcedimentos, 0);
    // Closing dropped the edit; the 7 typed above is not left pending.
    EXPECT_EQ(lista()->state(), Dataset::State::Browse);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM cad_procedimentos WHERE Pro_ID = 33012")), antes);
    // Nothing is left to post by whoever uses the list next.
    lista()->refresh();
    EXPECT_DOUBLE_EQ(lista()->value(QStringLiteral("Pro_VrMedico")).toDouble(), 4.9);
}

TEST_F(ValorizaProcedimento, CancelAsksAndStaysOpenOnNo)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    listaGlicose(*form);
    // The answers are used in order: No for the first click on btnCancelar, Yes for the second.
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    dialogs.onModal(QStringLiteral("TEditaValoresTabelas"), [&](QWidget *w) {
        QApplication::setActiveWindow(w);
        FormDriver d(w);
        d.replace("editVrMedico", QStringLiteral("7"));
        d.focus("editDescricao");
        d.click("btnCancelar");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
        // After No the record is still being edited, so the second click has something to cancel.
        EXPECT_EQ(lista()->state(), Dataset::State::Edit);
        d.click("btnCancelar");
    });
    duploClique(form->GrProcedimentos, 0);
    EXPECT_EQ(lista()->state(), Dataset::State::Browse);
    EXPECT_EQ(one(QStringLiteral("SELECT Pro_VrMedico FROM cad_procedimentos WHERE Pro_ID = 33012")), QStringLiteral("4.9"));
}

} // namespace
