// The copy from a standard table into an operator's price table, driven offscreen.
#include "frmTabelasOperadoras.h"

#include "DataBindings.h"
#include "FormDriver.h"
#include "ProcedimentosTestSupport.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ProcedimentosTeste;

namespace {

const QString kTabela = QStringLiteral("TUSS - Procedimentos e eventos em saúde (amostra)");
// The name shown in lkpTrocaTabela for the table stored as "22". It differs from kTabela, the
// source of the copy, just by the missing "(amostra)".
const QString kTuss22 = QStringLiteral("TUSS - Procedimentos e eventos em saúde");
const QString kDiagnosticos = QStringLiteral("Procedimentos Diagnósticos e Terapêuticos");

// The tests open the form, drive it by widget name and then check both the grids and the rows in
// cad_procedimentos. One search fills two lists: GrOrigem from the standard table and GrDestino
// from the chosen operator's own. Copies go from the first to the second and removals act on the
// second. tipoPesquisa tells which search ran last: "L" for typed text, "C" for classification and
// "S" for subclassification.
class TabelasOperadoras : public Fixture
{
protected:
    std::unique_ptr<TTabelasOperadoras> abre()
    {
        auto form = std::make_unique<TTabelasOperadoras>();
        form->show();
        // Keyboard focus belongs to the active window, so the form is made active for the focus
        // changes and the hasFocus checks to work.
        QApplication::setActiveWindow(form.get());
        return form;
    }
    static int linhas(QTableView *grid) { return grid->model()->rowCount(); }
    // Counts in the database and not in the grid, which holds just the rows of the last search.
    // The number comes back as text.
    static QString contagem(qint64 opId)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = %1").arg(opId));
    }
};

TEST_F(TabelasOperadoras, SearchesCheckTheChoicesInOrder)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    // The clinic's active operators only: no removed one, none of the branch.
    EXPECT_EQ(items(form->lkpOperadora),
              (QStringList{QStringLiteral("Bem Estar Saúde"), "Horizonte Azul", "Horizonte Coop", "Particular", "Rio Claro 3.x",
                           QStringLiteral("Saúde Vida"), "Serra Azul 3.x", "Servidor Municipal", QStringLiteral("Vale Saúde 3.x"), QStringLiteral("Vitalis Saúde"),
                           QStringLiteral("Vitta Coop"), QStringLiteral("Zelo Particular"), QStringLiteral("Zênite Saúde 3.x")}));
    EXPECT_EQ(items(form->lkpTabelaReferencia), QStringList{kTabela});

    drive.type("editPesquisar", QStringLiteral("Consulta"));
    // The answer is queued before the click, because the box opens and waits while the click is
    // still being handled.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a tabela de Referência."));
    drive.click("btnLocalizar");
    choose(form->lkpTabelaReferencia, kTabela);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a tabela para qual a cópia será feita."));
    // The reference table is now chosen, so the next missing choice is reported. A different
    // search button is used this time, which shows that both make the same checks.
    drive.click("btnFiltrarClassificacao");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Information);

    choose(form->lkpOperadora, QStringLiteral("Saúde Vida"));
    drive.click("btnLocalizar");
    // "Consulta" finds three rows on both sides, so the later checks can tell which of the two
    // lists was closed.
    EXPECT_EQ(linhas(form->GrOrigem), 3);
    EXPECT_EQ(linhas(form->GrDestino), 3);
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("L"));
    // The test has not touched this combo: the form gives it a value by itself.
    EXPECT_FALSE(form->lkpTrocaTabela->currentText().isEmpty());

    // An empty criterion closes the destination list and leaves the source list as it was.
    drive.replace("editPesquisar", QString());
    drive.key("editPesquisar", Qt::Key_Delete);
    drive.click("btnLocalizar");
    EXPECT_EQ(linhas(form->GrDestino), 0);
    EXPECT_FALSE(DmClinica->dsCadProcedimentos->isOpen());
    EXPECT_EQ(linhas(form->GrOrigem), 3);
    drive.click("btnFiltrarSubClassificacao"); // no subclassification chosen
    EXPECT_FALSE(DmClinica->dsCadProcedimentos->isOpen());
    // A filter that could not run does not count as the last search, so the kind stays that of the
    // text search.
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("L"));

    // The subclassifications follow the chosen classification.
    choose(form->lkpClassificacao, kDiagnosticos);
    EXPECT_EQ(items(form->lkpSubClassificacao),
              (QStringList{"Endoscopia", "Medicina laboratorial", QStringLiteral("Métodos diagnósticos por especialidades"),
                           "Ultrassonografia"}));
    // This classification has no subclassifications, so the four of the previous choice must be
    // gone and not left on offer.
    choose(form->lkpClassificacao, QStringLiteral("Consultas"));
    EXPECT_EQ(form->lkpSubClassificacao->count(), 0);

    // Leaving the operator choice closes the destination list.
    drive.type("editPesquisar", QStringLiteral("Consulta"));
    drive.click("btnLocalizar");
    EXPECT_EQ(linhas(form->GrDestino), 3);
    // The list was just seen open with three rows, so moving the focus into the operator combo and
    // out again is what closes it.
    drive.focus("lkpOperadora");
    drive.focus("editPesquisar");
    EXPECT_FALSE(DmClinica->dsCadProcedimentos->isOpen());
}

TEST_F(TabelasOperadoras, CopiesOneTheGroupSearchedAndTheWholeTableOnce)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    choose(form->lkpTabelaReferencia, kTabela);
    choose(form->lkpOperadora, QStringLiteral("Horizonte Coop"));
    choose(form->lkpClassificacao, kDiagnosticos);
    drive.click("btnFiltrarClassificacao");
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("C"));
    EXPECT_EQ(linhas(form->GrOrigem), 16);
    // Horizonte Coop starts without procedures, so what appears in this list later was put there
    // by the copies.
    EXPECT_EQ(linhas(form->GrDestino), 0);
    choose(form->lkpTrocaTabela, kTuss22);

    // The text typed after the filter does not change what "Copiar Todos Pesquisados" copies.
    drive.type("editPesquisar", QStringLiteral("Consulta"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("não feche o aplicativo"));
    drive.click("btnCopiarPesquisados");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::Yes);
    EXPECT_EQ(linhas(form->GrDestino), 16);
    // The aggregates check all rows at once. MIN of the LIKE test is 1 only if every code starts
    // with 4, equal MAX and MIN mean a single TISS table, and COUNT of a column skips NULL, so 0
    // means that no row has a price.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(Pro_Codigo LIKE '4%'), MAX(Pro_TabelaTISS), MIN(Pro_TabelaTISS), "
                                  "COUNT(Pro_VrMedico), COUNT(Pro_VrTotal) FROM cad_procedimentos WHERE Op_ID = 30004")),
              (QList<QStringList>{{"16", "1", "22", "22", "0", "0"}}));

    // One procedure: the current row of the source list.
    drive.click("btnLocalizar");
    ASSERT_EQ(linhas(form->GrOrigem), 3);
    drive.pickRow("GrOrigem", 1);
    // The code is read from the data set's current record, the one "Copiar Selecionado" takes, so
    // the test does not depend on which procedure stands in the second row.
    const QString codigo = DmClinica->dsTabelaRefProced->value(QStringLiteral("Pro_Codigo")).toString();
    choose(form->lkpTrocaTabela, QStringLiteral("Tabela Própria das Operadoras"));
    drive.click("btnCopiarSelecionado");
    // The sixteen rows copied earlier start with 4, so this condition leaves just the single copy.
    // Its "00" shows that the table chosen last is used, while the earlier rows keep "22".
    EXPECT_EQ(rows(QStringLiteral("SELECT Pro_Codigo, Pro_TabelaTISS FROM cad_procedimentos WHERE Op_ID = 30004 "
                                  "AND Pro_Codigo LIKE '1%'")),
              (QList<QStringList>{{codigo, "00"}}));
    EXPECT_EQ(linhas(form->GrDestino), 1); // the destination list, searched by "Consulta", read again

    // The whole table, twice: 22 procedures, none twice.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("não feche o aplicativo")).times(2);
    // Seventeen of the 22 codes are already there, sixteen from the group and one from the single
    // copy. The first click adds the other five and the second adds nothing.
    drive.click("btnCopiarTabela");
    drive.click("btnCopiarTabela");
    EXPECT_EQ(contagem(Horizonte), QStringLiteral("22"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(DISTINCT Pro_Codigo) FROM cad_procedimentos WHERE Op_ID = 30004")),
              QStringLiteral("22"));
    // No other operator gained anything.
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("22"));
    EXPECT_EQ(contagem(BemEstar), QStringLiteral("8"));
}

TEST_F(TabelasOperadoras, CopyNeedsASourceRowAndATissTable)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    // No search yet: the copy buttons do nothing.
    drive.click("btnCopiarSelecionado");
    drive.click("btnCopiarPesquisados");
    drive.click("btnCopiarTabela");

    choose(form->lkpTabelaReferencia, kTabela);
    choose(form->lkpOperadora, QStringLiteral("Horizonte Coop"));
    drive.type("editPesquisar", QStringLiteral("Glicose"));
    drive.click("btnLocalizar");
    // The search has filled this combo, so its choice is emptied through the binding to reach the
    // check for a missing table.
    form->lkpTrocaTabela->findChild<LookupComboBinding *>()->setKeyValue(QVariant());
    // Three answers, one for each of the copy buttons clicked below.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe a tabela TUSS")).times(3);
    drive.click("btnCopiarSelecionado");
    EXPECT_TRUE(form->lkpTrocaTabela->hasFocus());
    drive.click("btnCopiarPesquisados");
    drive.click("btnCopiarTabela");
    EXPECT_EQ(contagem(Horizonte), QStringLiteral("0"));

    // Answered No, the bulk copies copy nothing.
    choose(form->lkpTrocaTabela, kTuss22);
    // Each bulk copy asks once, so two refusals are queued. The count below must still be zero
    // after both.
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("não feche o aplicativo")).times(2);
    drive.click("btnCopiarPesquisados");
    drive.click("btnCopiarTabela");
    EXPECT_EQ(contagem(Horizonte), QStringLiteral("0"));
}

// "Remover Tudo" removes the listed procedures only, all in one transaction: a failure on one
// of them removes none.
TEST_F(TabelasOperadoras, RemoveAllRemovesTheListedOnesOrNone)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    choose(form->lkpTabelaReferencia, kTabela);
    choose(form->lkpOperadora, QStringLiteral("Saúde Vida"));
    choose(form->lkpClassificacao, kDiagnosticos);
    choose(form->lkpSubClassificacao, QStringLiteral("Medicina laboratorial"));
    drive.click("btnFiltrarSubClassificacao");
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("S"));
    ASSERT_EQ(linhas(form->GrDestino), 11);

    // recusa makes the server refuse to delete this code, by means of the trigger dropped further
    // down. With rows deleted ahead of it, the failure comes halfway through, which is where a
    // missing rollback would show.
    recusa("BEFORE DELETE", QStringLiteral("40316521")); // near the end of the list: others go first
    // The boxes are scripted in the order they appear: the warning, the question and then the
    // server's error.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("não feche o aplicativo"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover todos os procedimentos listados?"));
    dialogs.acceptError(QStringLiteral("recusado pelo servidor"));
    drive.click("btnRemoverTudo");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    // Still 22: the deletions made before the refused one were rolled back, and the list below
    // shows its eleven rows again.
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("22"));
    EXPECT_EQ(linhas(form->GrDestino), 11);

    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_clientes.tst_recusa_procedimento"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("não feche o aplicativo"));
    // Going past the warning is not yet consent; No to the second question must leave everything
    // in place.
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja remover todos os procedimentos listados?"));
    drive.click("btnRemoverTudo");
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("22"));

    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("não feche o aplicativo"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover todos os procedimentos listados?"));
    drive.click("btnRemoverTudo");
    EXPECT_EQ(linhas(form->GrDestino), 0);
    // Eleven of the 22 were listed and removed, so the eleven outside the filter remain.
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("11"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = 30001 AND Pro_Codigo LIKE '403%'")),
              QStringLiteral("0"));
    EXPECT_EQ(contagem(BemEstar), QStringLiteral("8"));
    // The branch has an operator of the same name, with rows of its own that must not be touched.
    EXPECT_EQ(contagem(SaudeVidaFilial), QStringLiteral("6"));
}

TEST_F(TabelasOperadoras, RemoveSelectionAsksWithNoAsTheDefault)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    choose(form->lkpTabelaReferencia, kTabela);
    choose(form->lkpOperadora, QStringLiteral("Bem Estar Saúde"));
    drive.type("editPesquisar", QStringLiteral("Hemograma"));
    drive.click("btnLocalizar");
    // A single row is listed, so it is clear which procedure the button will remove.
    ASSERT_EQ(linhas(form->GrDestino), 1);

    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja remover este procedimento?"));
    drive.click("btnRemoverSelecao");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    EXPECT_EQ(contagem(BemEstar), QStringLiteral("8"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover este procedimento?"));
    drive.click("btnRemoverSelecao");
    EXPECT_EQ(contagem(BemEstar), QStringLiteral("7"));
    // The count alone would also drop if another procedure had gone, so the row is checked by its
    // id.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_ID = 33027")), QStringLiteral("0"));
}

} // namespace
