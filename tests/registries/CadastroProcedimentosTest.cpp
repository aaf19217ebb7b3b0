// The procedure registry of an operator's price table, driven offscreen over the demo tables.
#include "frmCadastroProcedimentos.h"

#include "FormRegistrations.h"
#include "frmCadastroOperadoras.h"

#include "DatasetCatalog.h"
#include "FormDriver.h"
#include "ProcedimentosTestSupport.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ProcedimentosTeste;

namespace {

// Today as ISO text, the form in which rows() gives dates back (an older row reads "2025-02-03").
// It is taken once, when the program starts, and compared with the dates that a save stamps on the
// row.
const QString kHojeProcedimentos = QDate::currentDate().toString(Qt::ISODate);

// The tests drive a real form and check it in up to three places: the widgets through FormDriver,
// the shared dataset through ds(), and the stored rows through SQL. The dataset belongs to
// DmClinica and not to the form, so its state can still be read after the form has closed. Answers
// to dialogs are queued in ScriptedDialogs before the action that raises them.
class CadastroProcedimentos : public Fixture
{
protected:
    // The registry as the operator registry's "Tabela de Procedimentos" opens it.
    std::unique_ptr<TCadastroProcedimentos> abre(qint64 opId, qint64 cliId = TestSession::Matriz)
    {
        // The order matters: the operator has to be current before its list is prepared, and the
        // list has to be prepared before the form is built and shown over it. The form takes
        // neither as an argument; both reach it through shared state.
        operadoraAtual(opId, cliId);
        frmCadastroProcedimentos::PreparaTabelaDoOperador();
        auto form = std::make_unique<TCadastroProcedimentos>();
        form->show();
        // Qt gives keyboard focus only inside the active window. Without this call the checks on
        // hasFocus() could fail, and so could the steps that rely on a box losing the focus.
        QApplication::setActiveWindow(form.get());
        return form;
    }
    // The same dataset serves each form opened here, so a row that one form left pending would be
    // met by the next.
    static Dataset *ds() { return DmClinica->dsCadProcedimentos; }
};

TEST_F(CadastroProcedimentos, NewProcedureTakesTheCurrentTableAndSavesItsTotal)
{
    ScriptedDialogs dialogs;
    auto form = abre(SaudeVida);
    FormDriver drive(form.get());
    EXPECT_EQ(drive.text("lbOperadora"), QStringLiteral("Saúde Vida"));
    ASSERT_EQ(form->GrListaOperadora->model()->rowCount(), 20); // 22 in the table, the first 20 by name
    EXPECT_EQ(drive.text("lbInformacao"), QStringLiteral("Exibindo os 20 primeiros registros, utilize o campo localizar "
                                                         "para buscar mais procedimentos."));
    EXPECT_FALSE(form->pnlDados->isEnabled());

    // Starting an insert swaps what is enabled: the data panel opens, while the list and the bulk
    // change are locked, so the user cannot move to another row in the middle of the entry.
    drive.click("btnIncluir");
    EXPECT_TRUE(form->pnlDados->isEnabled());
    EXPECT_FALSE(form->GrListaOperadora->isEnabled());
    EXPECT_FALSE(form->btnTrocarTabela->isEnabled());
    // The new row starts with the table code "22", and the combo shows that table's description
    // instead of the code. The next test covers an operator with no rows to take a table from.
    EXPECT_EQ(ds()->value("Pro_TabelaTISS").toString(), QStringLiteral("22"));
    EXPECT_EQ(drive.text("lkpTabela"), QStringLiteral("TUSS - Procedimentos e eventos em saúde"));

    drive.type("editCodigo", QStringLiteral("40301150"));
    drive.type("editDescricao", QStringLiteral("Exame de teste"));
    drive.type("editVrMedico", QStringLiteral("100"));
    drive.type("editVrFilme", QStringLiteral("20"));
    // The three amounts add up to the total, 100 + 20 + 30 = 150. Nothing is typed into the
    // total's own box.
    drive.type("editUcoValor", QStringLiteral("30"));
    // Moving the focus ends the entry in the last box before the field is read. The same step
    // comes before the other checks of the total.
    drive.focus("editDescricao");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrTotal").toDouble(), 150.0);

    // The film value cleared: 130.
    drive.replace("editVrFilme", QString());
    // An empty text gives the driver nothing to type over the old amount, so the Delete key is
    // sent to empty the box.
    drive.key("editVrFilme", Qt::Key_Delete);
    drive.focus("editDescricao");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrTotal").toDouble(), 130.0);

    // The expected message is queued before the click because the dialog comes up while the click
    // is still being handled.
    dialogs.acceptMessage(QStringLiteral("Registro gravado."));
    drive.click("btnSalvar");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Message)->text, QStringLiteral("VESTREL DIZEZURI\r\nRegistro gravado."));
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    // The row shows what the save fills in by itself: today's date, 0 for both "porte" columns,
    // user 1 and origin "F". The cleared film value is stored as null and not as 0, and the total
    // leaves it out: 100 + 30 = 130.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT Op_ID, Pro_Nome, Pro_Data, Pro_PorteSala, Pro_PorteAnest, Pro_VrMedico, Pro_VrFilme, "
                  "pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS, pro_IDUsuario, pro_OrigemUsuario "
                  "FROM cad_procedimentos WHERE Pro_Codigo = '40301150'")),
              (QList<QStringList>{{"30001", "Exame de teste", kHojeProcedimentos, "0", "0", "100", "<null>", "30",
                                   "130", "22", "1", "F"}}));
}

TEST_F(CadastroProcedimentos, NewProcedureInAnEmptyTableHasNoTable)
{
    ScriptedDialogs dialogs;
    // Horizonte starts with no procedures, so only btnIncluir has something to do: altering and
    // the bulk change both need a row. The hint about the first 20 records stays empty as well.
    auto form = abre(Horizonte);
    FormDriver drive(form.get());
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0);
    EXPECT_TRUE(form->btnIncluir->isEnabled());
    EXPECT_FALSE(form->btnAlterar->isEnabled());
    EXPECT_FALSE(form->btnTrocarTabela->isEnabled());
    EXPECT_EQ(drive.text("lbInformacao"), QString());

    drive.click("btnIncluir");
    // With no row to take a table from, the field is null and the combo has no selection. The save
    // accepts this, as the null table in the stored row shows.
    EXPECT_TRUE(ds()->value("Pro_TabelaTISS").isNull());
    EXPECT_EQ(form->lkpTabela->currentIndex(), -1);
    drive.type("editCodigo", QStringLiteral("01010840"));
    drive.type("editDescricao", QStringLiteral("Consulta"));
    // The decimal sign is a comma, so "80,5" is stored as 80.5. It is also the whole total, since
    // the film and UCO values are blank.
    drive.type("editVrMedico", QStringLiteral("80,5"));
    dialogs.acceptMessage(QStringLiteral("Registro gravado."));
    drive.click("btnSalvar");
    EXPECT_EQ(rows(QStringLiteral("SELECT Pro_Codigo, Pro_VrTotal, Pro_TabelaTISS FROM cad_procedimentos WHERE Op_ID = 30004")),
              (QList<QStringList>{{"01010840", "80.5", "<null>"}}));
}

// A total typed into its box stays until the medical, film or UCO value or the second-procedure
// percentage changes.
TEST_F(CadastroProcedimentos, TypedTotalStaysUntilOneOfTheFourValuesChanges)
{
    ScriptedDialogs dialogs;
    auto form = abre(Horizonte);
    FormDriver drive(form.get());
    drive.click("btnIncluir");
    drive.type("editVrMedico", QStringLiteral("100"));
    drive.focus("editCodigo");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrTotal").toDouble(), 100.0);

    // The typed total differs from the calculated one, 99,9 against 100, so a recalculation in any
    // of the next steps would show up as 100.
    drive.replace("editVrTotal", QStringLiteral("99,9"));
    drive.focus("editDescricao");
    drive.type("editDescricao", QStringLiteral("Outro texto"));
    drive.type("editUco", QStringLiteral("3"));     // the UCO quantity is not one of the four
    drive.type("editUcoPorc", QStringLiteral("50")); // nor its percentage
    drive.focus("editCodigo");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrTotal").toDouble(), 99.9);

    // This percentage is one of the four values, so the total is worked out again and the typed
    // 99,9 is lost. The result is the medical value alone, 100, because there is no film or UCO
    // value to add.
    drive.type("editSegundoProced", QStringLiteral("70"));
    drive.focus("editCodigo");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrTotal").toDouble(), 100.0);

    // Cents: 0,10 + 0,20 is 0,30 exactly.
    drive.replace("editVrMedico", QStringLiteral("0,1"));
    // Added as doubles, 0.1 + 0.2 gives 0.30000000000000004, the next double above 0.3. EXPECT_EQ
    // compares exactly, where EXPECT_DOUBLE_EQ would let that difference pass, so a plain sum of
    // doubles is not enough here.
    drive.type("editVrFilme", QStringLiteral("0,2"));
    drive.focus("editCodigo");
    EXPECT_EQ(ds()->value("Pro_VrTotal").toDouble(), 0.3);
}

TEST_F(CadastroProcedimentos, SaveChecksStopAtTheFirstBlankBoxAndPaintIt)
{
    // The third case leaves two things wrong, a percentage without its UCO value and a blank
    // description, and expects only the first message, which fixes the order of those two checks.
    // The case that saves has to stay last: its row remains under operator 30004 and would break
    // the count of 0 that the refused cases expect.
    const struct
    {
        const char *caso;
        QList<std::pair<const char *, const char *>> digitado; // box, text
        const char *mensagem;   // nullptr: saved
        const char *pintado;    // the box painted and focused
    } casos[] = {
        {"no code", {{"editDescricao", "Sem código"}, {"editVrMedico", "10"}}, "Informe o código do procedimento.",
         "editCodigo"},
        {"no medical value", {{"editCodigo", "1"}, {"editDescricao", "X"}}, "Informe o valor médico.", "editVrMedico"},
        {"percentage without UCO value, before the blank description",
         {{"editCodigo", "1"}, {"editVrMedico", "10"}, {"editSegundoProced", "70"}},
         "Foi informada a porcentagem do segundo procedimento sobre o valor da UCO, mas nenhum valor foi informado para a "
         "UCO.",
         "editUcoValor"},
        {"no description", {{"editCodigo", "1"}, {"editVrMedico", "10"}}, "Informe a descrição do procedimento.",
         "editDescricao"},
        {"a total of 0 passes", {{"editCodigo", "ZERO1"}, {"editDescricao", "Zero"}, {"editVrMedico", "0"}}, nullptr,
         nullptr},
    };
    // Each case gets its own dialogs and its own form, so the paint and the pending insert of one
    // case do not reach the next.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ScriptedDialogs dialogs;
        auto form = abre(Horizonte);
        FormDriver drive(form.get());
        drive.click("btnIncluir");
        for (const auto &[box, text] : c.digitado)
            drive.type(QString::fromLatin1(box), QString::fromUtf8(text));
        // editPorteSala is none of the checked boxes, so when the expected box has the focus later
        // on, it was the save that put it there.
        drive.focus("editPorteSala");
        dialogs.acceptMessage(QString::fromUtf8(c.mensagem ? c.mensagem : "Registro gravado."));
        drive.click("btnSalvar");
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Message)->text,
                  QStringLiteral("VESTREL DIZEZURI\r\n") + QString::fromUtf8(c.mensagem ? c.mensagem : "Registro gravado."));
        if (c.pintado) {
            auto *box = drive.get(QString::fromLatin1(c.pintado));
            EXPECT_TRUE(RegistryKit::isPainted(box));
            EXPECT_TRUE(box->hasFocus());
            // The checks stop at one box, so the others must stay unpainted even when they are
            // blank too, as the description is in the third case.
            for (QLineEdit *other : {form->editCodigo, form->editVrMedico, form->editSegundoProced, form->editUcoValor,
                                     form->editVrTotal, form->editDescricao})
                if (other != box) {
                    EXPECT_FALSE(RegistryKit::isPainted(other)) << other->objectName().toStdString();
                }
            // A refused save keeps the insert open and writes nothing, so the user can fill in the
            // box and save again.
            EXPECT_EQ(ds()->state(), Dataset::State::Insert);
            EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = 30004")), QStringLiteral("0"));
        } else {
            // A medical value of 0 counts as filled in: the check looks for a blank box, not for a
            // zero amount. The total follows as 0, and the two "porte" columns get 0 although one
            // was only visited and the other never touched.
            EXPECT_EQ(rows(QStringLiteral("SELECT Pro_VrTotal, Pro_PorteSala, Pro_PorteAnest FROM cad_procedimentos "
                                          "WHERE Op_ID = 30004")),
                      (QList<QStringList>{{"0", "0", "0"}}));
        }
        form->close(); // the pending insert goes with the form
    }
}

TEST_F(CadastroProcedimentos, AlterStampsTheUserAndTheDate)
{
    // The origin column follows this session value. The altered row ends with "A", while the
    // insert in the first test, which leaves the value alone, ends with "F".
    Session.TipoAcessoLiberado = QStringLiteral("A"); // as if an administrator altered it
    ScriptedDialogs dialogs;
    auto form = abre(SaudeVida);
    FormDriver drive(form.get());
    drive.replace("editLocalizar", QStringLiteral("Glicose"));
    // Return in the search box runs the search just as btnLocalizar does. The assertion that
    // follows makes sure a single row is left, so the alteration can only fall on that one.
    drive.key("editLocalizar", Qt::Key_Return);
    ASSERT_EQ(form->GrListaOperadora->model()->rowCount(), 1);
    drive.click("btnAlterar");
    drive.replace("editVrMedico", QStringLiteral("5,5"));
    drive.focus("editDescricao");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrTotal").toDouble(), 5.5);
    dialogs.acceptMessage(QStringLiteral("Registro gravado."));
    drive.click("btnSalvar");
    // Altering keeps the original Pro_Data, 2025-02-03, and puts today's date in
    // pro_DataAlteracao. The total was worked out again from the new medical value, as it is for
    // an insert.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pro_Data, pro_DataAlteracao, Pro_VrTotal, pro_IDUsuario, pro_OrigemUsuario "
                                  "FROM cad_procedimentos WHERE Pro_ID = 33012")),
              (QList<QStringList>{{"2025-02-03", kHojeProcedimentos, "5.5", "1", "A"}}));
}

TEST_F(CadastroProcedimentos, SearchMatchesPercentAndUnderscoreAsTyped)
{
    // Only a literal reading tells these two rows apart. As SQL wildcards, "A_" would also match
    // AB1, and "Taxa 10%" would also match "Taxa 100 sala". They are inserted before the form
    // opens, so that its first read already lists them.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, Pro_Data, Pro_VrMedico, Pro_VrTotal) "
        "VALUES (30004, 'A_1', 'Taxa 10% sala', '2025-01-01', 1, 1), (30004, 'AB1', 'Taxa 100 sala', '2025-01-01', 1, 1)"));
    ScriptedDialogs dialogs;
    auto form = abre(Horizonte);
    FormDriver drive(form.get());
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 2);
    // The counts fix the other rules of the search as well: it looks at both code and name,
    // ignores case ("taxa" finds two), and matches from the start only ("sala" finds none, though
    // both names end with it). An empty text lists everything again.
    const struct
    {
        const char *texto;
        int linhas;
    } casos[] = {{"A_", 1}, {"Taxa 10%", 1}, {"Taxa 10", 2}, {"taxa", 2}, {"", 2}, {"sala", 0}};
    for (const auto &c : casos) {
        drive.replace("editLocalizar", QString::fromUtf8(c.texto));
        if (!*c.texto)
            drive.key("editLocalizar", Qt::Key_Delete);
        drive.click("btnLocalizar");
        EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), c.linhas) << c.texto;
    }
}

// The box shows the amount as the list does ("R$ 1.500,00"), so a new procedure's box reads a
// thousands point too, in groups of three only: "1.5" is never 1,5 nor 15.
TEST_F(CadastroProcedimentos, MoneyBoxReadsAThousandsPointOnlyInGroupsOfThree)
{
    ScriptedDialogs dialogs;
    auto form = abre(Horizonte);
    FormDriver drive(form.get());
    drive.click("btnIncluir");
    // A point followed by a single digit is refused, and the field stays null instead of taking a
    // guess at the amount.
    dialogs.acceptError(QStringLiteral("'1.5' não é um valor válido."));
    drive.type("editVrMedico", QStringLiteral("1.5"));
    drive.focus("editDescricao");
    EXPECT_TRUE(ds()->value("Pro_VrMedico").isNull());
    drive.replace("editVrMedico", QStringLiteral("1.500"));
    drive.focus("editDescricao");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrMedico").toDouble(), 1500.0);
    // Amounts are rounded to cents, with the half going up here: 1500,005 becomes 1500.01. The
    // thousands point is optional, since 1500 is read without one.
    drive.replace("editVrMedico", QStringLiteral("1500,005"));
    drive.focus("editDescricao");
    EXPECT_DOUBLE_EQ(ds()->value("Pro_VrMedico").toDouble(), 1500.01);
}

TEST_F(CadastroProcedimentos, ApplyChangesEveryProcedureOfTheOperatorOnly)
{
    ScriptedDialogs dialogs;
    auto form = abre(SaudeVida);
    FormDriver drive(form.get());
    // The bulk change takes two steps: its combo and btnAplicar stay hidden until btnTrocarTabela
    // is clicked.
    EXPECT_FALSE(form->lkpTrocaTabela->isVisible());
    EXPECT_FALSE(form->btnAplicar->isVisible());

    // A search hides the bulk change again.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a tabela e clique em aplicar"));
    drive.click("btnTrocarTabela");
    EXPECT_TRUE(form->lkpTrocaTabela->isVisible());
    EXPECT_TRUE(form->btnAplicar->isVisible());
    drive.replace("editLocalizar", QStringLiteral("Consulta"));
    drive.click("btnLocalizar");
    EXPECT_FALSE(form->lkpTrocaTabela->isVisible());
    // The search leaves 3 of the operator's 22 rows in the list. That makes the final counts
    // telling, because the change has to reach all 22 and not just the rows on screen.
    ASSERT_EQ(form->GrListaOperadora->model()->rowCount(), 3);

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a tabela e clique em aplicar"));
    drive.click("btnTrocarTabela");
    // No table is chosen yet, so btnAplicar only asks for one and does not reach the confirmation.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a nova tabela para aplicar."));
    drive.click("btnAplicar");

    choose(form->lkpTrocaTabela, QStringLiteral("Tabela Própria das Operadoras"));
    // Answering No has to leave the data as it was. No is also the default button, so a stray
    // Enter does not rewrite the operator's whole price table.
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja alterar a tabela TISS de todos os procedimentos?"));
    drive.click("btnAplicar");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_TabelaTISS = '00' AND Op_ID <> 55001")),
              QStringLiteral("0")); // 55001's own table is "00" in the demo rows

    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja alterar a tabela TISS de todos os procedimentos?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alterações efetuadas com sucesso."));
    drive.click("btnAplicar");
    // Grouping by operator and table checks all the procedures at once: the 22 rows of 30001 are
    // on "00", and the other operators keep their codes. A change that leaked to another operator
    // would show as a different code or an extra group.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT Op_ID, Pro_TabelaTISS, COUNT(*) FROM cad_procedimentos GROUP BY Op_ID, Pro_TabelaTISS "
                  "ORDER BY Op_ID")),
              (QList<QStringList>{{"30001", "00", "22"},
                                  {"30002", "22", "8"},
                                  {"30006", "22", "6"},
                                  {"55001", "00", "6"},
                                  {"55002", "22", "31"},
                                  {"56002", "22", "1"},
                                  {"56003", "22", "1"},
                                  {"68001", "22", "24"},
                                  {"71001", "22", "1"},
                                  {"87001", "22", "1"}}));
    // The list was read again, with its search.
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 3);
    // The current row was read again too, so the dataset holds the new code and not the one loaded
    // before the change.
    EXPECT_EQ(ds()->value("Pro_TabelaTISS").toString(), QStringLiteral("00"));
}

// The registry over a branch operator while the session is the head office: "Aplicar" says so
// and changes nothing.
TEST_F(CadastroProcedimentos, AnOperatorOfAnotherClinicShowsNoProcedureToChange)
{
    ScriptedDialogs dialogs;
    // The session is the head office's; the operator is the branch's.
    auto form = abre(SaudeVidaFilial, TestSession::Filial);
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0) << "another clinic's price table is not listed";
    // With no rows listed the bulk change cannot even be started, and the count below confirms
    // that no row moved to "00".
    EXPECT_FALSE(form->btnTrocarTabela->isEnabled());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_TabelaTISS = '00' AND Op_ID <> 55001")),
              QStringLiteral("0")); // 55001's own table is "00" in the demo rows
}

TEST_F(CadastroProcedimentos, ClassificationLabelFollowsTheCodeAndTheStandard)
{
    const struct
    {
        const char *padrao, *codigo, *classe;
    } casos[] = {
        {"01", "10101012", "Consultas"},
        {"02", "1.01.03.01-5", "Recém-Nascido"},
        {"01", "40302040", "Procedimentos Diagnósticos e Terapêuticos"},
        {"03", "01010840", "Procedimentos Ambulatoriais"},
        {"03", "10101012", "Não identificado."},
        {"01", "ABC", "Não identificado."},
        {"01", "4030X040", "Não identificado."},
    };
    ScriptedDialogs dialogs;
    auto form = abre(Horizonte);
    FormDriver drive(form.get());
    EXPECT_EQ(drive.text("lbClassificacao"), QString()); // no row: emptied on show
    drive.click("btnIncluir");
    for (const auto &c : casos) {
        // The standard is in place before the code is typed, so the label is worked out from this
        // case's own pair. No focus change follows, because the label has to keep up with the text
        // as it is typed.
        form->CodigoTipoClasse = QString::fromLatin1(c.padrao);
        drive.replace("editCodigo", QString::fromLatin1(c.codigo));
        EXPECT_EQ(drive.text("lbClassificacao"), QString::fromUtf8(c.classe)) << c.padrao << " " << c.codigo;
    }
    // A code emptied while typing leaves the label as it was.
    drive.replace("editCodigo", QString());
    drive.key("editCodigo", Qt::Key_Delete);
    drive.focus("editDescricao");
    EXPECT_EQ(drive.text("lbClassificacao"), QStringLiteral("Não identificado."));
    // This form still has an insert pending on the shared dataset, so it is closed before another
    // one opens over the same data.
    form->close();

    // Shown over a table: the current procedure's classification in its operator's standard.
    auto tabela = abre(SaudeVida);
    EXPECT_EQ(tabela->CodigoTipoClasse, QStringLiteral("01"));
    EXPECT_EQ(FormDriver(tabela.get()).text("lbClassificacao"), QStringLiteral("Recém-Nascido"));
}

// Closing the form never leaves an insert or an edit open on the shared list.
TEST_F(CadastroProcedimentos, ClosingWithAPendingInsertOrEditWritesNothing)
{
    ScriptedDialogs dialogs;
    {
        // Two ways out are tried: close() here with an insert pending, and reject() in the next
        // block with an edit pending. Both must drop the pending row, because the dataset outlives
        // the form.
        auto form = abre(SaudeVida);
        FormDriver drive(form.get());
        drive.click("btnIncluir");
        drive.type("editCodigo", QStringLiteral("99999999"));
        drive.type("editDescricao", QStringLiteral("Pendente"));
        drive.type("editVrMedico", QStringLiteral("10"));
        form->close();
        EXPECT_NE(ds()->state(), Dataset::State::Insert);
    }
    {
        auto form = abre(SaudeVida);
        FormDriver drive(form.get());
        drive.click("btnAlterar");
        drive.replace("editDescricao", QStringLiteral("Alterada"));
        drive.key("editDescricao", Qt::Key_Escape); // Escape keeps the form open
        EXPECT_TRUE(form->isVisible());
        form->reject(); // the window's close button
        EXPECT_NE(ds()->state(), Dataset::State::Edit);
    }
    // Whatever opens the shared list next finds nothing to post.
    operadoraAtual(SaudeVida);
    frmCadastroProcedimentos::PreparaTabelaDoOperador();
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    // One query covers both blocks: the code typed into the new row and the name typed over an
    // existing one.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_Codigo = '99999999' "
                                 "OR Pro_Nome = 'Alterada'")),
              QStringLiteral("0"));
    // The registry's 20 are a parameter of the shared list, not its text: after the registry,
    // the list as the price-table tools open it gives every row.
    DmClinica->dsCadProcedimentos->close();
    // The SQL text is kept from before the form opens and compared after it has closed. A limit
    // written into the text itself would stay behind for whatever opens the list next.
    const QString texto = DatasetSql::sql(*DmClinica->dsCadProcedimentos);
    {
        auto form = abre(SaudeVida);
        EXPECT_EQ(ds()->recordCount(), 20);
    }
    Dataset *lista = DmClinica->dsCadProcedimentos;
    EXPECT_EQ(DatasetSql::sql(*lista), texto);
    // The list is closed before its parameters change and opened afterwards, so the query runs
    // with the new values. "%" lets any code and name through and kTodasAsLinhas lifts the limit,
    // which gives 22 rows instead of 20.
    lista->close();
    lista->setParam(QStringLiteral("pCliID"), Session.cliId());
    lista->setParam(QStringLiteral("pOpID"), SaudeVida);
    lista->setParam(QStringLiteral("pProCodigo"), QStringLiteral("%"));
    lista->setParam(QStringLiteral("pProNome"), QStringLiteral("%"));
    lista->setParam(QStringLiteral("pLimite"), CatalogSql::kTodasAsLinhas);
    lista->open();
    EXPECT_EQ(lista->recordCount(), 22);
}

TEST_F(CadastroProcedimentos, RemoveDeletesTheRowAndSaysSoOnlyAfterSuccess)
{
    ScriptedDialogs dialogs;
    auto form = abre(SaudeVida);
    FormDriver drive(form.get());
    drive.replace("editLocalizar", QStringLiteral("Glicose"));
    drive.click("btnLocalizar");

    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja excluir este procedimento?"));
    drive.click("btnExcluir");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_ID = 33012")), QStringLiteral("1"));

    // Refused by the server: the error box, no "Procedimento excluído.", the row stays.
    recusa("BEFORE DELETE", QStringLiteral("40302040"));
    // The refusal is tied to code 40302040, the row that the "Glicose" search found. The user has
    // confirmed, but success may be announced only once the server has deleted the row, so the
    // error takes the place of the closing message.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir este procedimento?"));
    dialogs.acceptError(QStringLiteral("recusado pelo servidor"));
    drive.click("btnExcluir");
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Procedimento excluído.")));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_ID = 33012")), QStringLiteral("1"));

    // With the trigger gone the same delete can go through. The search is run again first, so the
    // second attempt starts from a freshly read list.
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_clientes.tst_recusa_procedimento"));
    drive.click("btnLocalizar");
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir este procedimento?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Procedimento excluído."));
    drive.click("btnExcluir");
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Pro_ID = 33012")), QStringLiteral("0"));
    // The "Glicose" search is still in force and its only row is gone, so the list is empty
    // although the operator has other procedures.
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0);
}

TEST_F(CadastroProcedimentos, SaveRefusedByTheServerReachesTheErrorBox)
{
    // The row typed below fills in the code, description and medical value that the form checks
    // for, so the refusal comes from the server and not from the form.
    recusa("BEFORE INSERT", QStringLiteral("FALHA"));
    ScriptedDialogs dialogs;
    auto form = abre(Horizonte);
    FormDriver drive(form.get());
    drive.click("btnIncluir");
    drive.type("editCodigo", QStringLiteral("FALHA"));
    drive.type("editDescricao", QStringLiteral("Recusado"));
    drive.type("editVrMedico", QStringLiteral("10"));
    dialogs.acceptError(QStringLiteral("recusado pelo servidor"));
    drive.click("btnSalvar");
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Registro gravado.")));
    // The insert stays open and btnSalvar stays enabled, so what was typed is kept and can be
    // saved again. Going back to browsing would throw it away.
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    EXPECT_TRUE(form->btnSalvar->isEnabled());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = 30004")), QStringLiteral("0"));
}

// The operator registry's "Tabela de Procedimentos" opens the registry over the operator it
// shows, with that operator's priced table and coding standard.
TEST_F(CadastroProcedimentos, OperatorRegistryOpensItsPricedTable)
{
    registerForms();
    ScriptedDialogs dialogs;
    TCadastroOperadoras::prepararDados();
    TCadastroOperadoras operadoras;
    operadoras.resize(1200, 800);
    operadoras.show();
    QApplication::setActiveWindow(&operadoras);
    FormDriver drive(&operadoras);
    drive.replace(QStringLiteral("editLocalizar"), QStringLiteral("Bem"));
    drive.click(QStringLiteral("btnLocalizar"));
    // The procedure registry opens over whichever operator is current, so the rest means nothing
    // unless the search has landed on BemEstar.
    ASSERT_EQ(DmClinica->dsCadOperadora->value("Op_ID").toLongLong(), BemEstar);

    bool aberto = false;
    // A modal form holds the click until it closes, so the checks on it run in this handler,
    // queued beforehand. The handler has to close the form itself, or the click would not return.
    dialogs.onModal(QStringLiteral("TCadastroProcedimentos"), [&](QWidget *w) {
        aberto = true;
        FormDriver tabela(w);
        EXPECT_EQ(tabela.text("lbOperadora"), QStringLiteral("Bem Estar Saúde"));
        EXPECT_EQ(tabela.get<QTableView>("GrListaOperadora")->model()->rowCount(), 8);
        // This operator uses standard "02" where Saúde Vida has "01", so the value has to come
        // from the operator and cannot be a fixed default.
        EXPECT_EQ(static_cast<TCadastroProcedimentos *>(w)->CodigoTipoClasse, QStringLiteral("02"));
        EXPECT_EQ(tabela.text("lbClassificacao"), QStringLiteral("Abdome, Parede e Cavidade")); // "Colecistectomia com colangiografia", first by name
        w->close();
    });
    drive.click(QStringLiteral("btnTabelaProcedimentos"));
    // Expectations inside a handler that is never called cannot fail, so this flag proves that the
    // form did open.
    EXPECT_TRUE(aberto);
    // The global pointer to the registry must be null once the modal form is gone, so that later
    // code does not take a closed form for an open one.
    EXPECT_TRUE(frmCadastroProcedimentos::CadastroProcedimentos.isNull());
}

} // namespace
