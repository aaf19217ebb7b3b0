// The procedure and CID-10 pickers, opened directly as their openers will open them.
#include "frmPesquisaCID.h"
#include "frmbuscaProcedimento.h"

#include "FormDriver.h"
#include "ProcedimentosTestSupport.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ProcedimentosTeste;

namespace {

// Opens the two pickers without an opener, types and clicks in them as a user would, and checks
// what an opener reads afterwards: salvou or escolha, and the current row of the shared dataset.
// abre builds, shows and activates a form that the test then owns, and FormDriver works its
// widgets by name. Message boxes are answered through ScriptedDialogs, and an answer has to be set
// before the action that brings up the box.
class Pickers : public Fixture
{
protected:
    template <class F, class... Args>
    std::unique_ptr<F> abre(Args &&...args)
    {
        auto form = std::make_unique<F>(std::forward<Args>(args)...);
        form->show();
        // hasFocus is true only in the active window, so the focus checks need this.
        QApplication::setActiveWindow(form.get());
        return form;
    }
    // What an opener opens the procedure picker with.
    static frmbuscaProcedimento::Abertura prepara(qint64 opId, const QString &codigo) { return {opId, codigo}; }
    // Takes the first column, the code, in the order shown.
    static QStringList codigos(QTableView *grid)
    {
        QStringList out;
        for (int i = 0; i < grid->model()->rowCount(); ++i)
            out << grid->model()->index(i, 0).data().toString();
        return out;
    }
};

TEST_F(Pickers, ProcedurePickerOpenedWithACodeSearchesAtOnce)
{
    ScriptedDialogs dialogs;
    // The dataset is shared, so it is closed to make sure that the rows checked come from this
    // picker's own search.
    DmClinica->dsProcedimento->close();
    auto form = abre<TbuscaProcedimento>(prepara(SaudeVida, QStringLiteral(" 4030 ")));
    FormDriver drive(form.get());
    EXPECT_EQ(drive.text("editBusca"), QStringLiteral("4030"));
    QStringList achados = codigos(form->GrProcedimentos);
    // Sorted here because this check is about which procedures are found, not their order.
    achados.sort();
    EXPECT_EQ(achados, (QStringList{"40301583", "40301630", "40302040", "40302318", "40302423", "40302547", "40302580",
                                    "40304361"}));
    // Eight rows are below the twenty that bring up the note.
    EXPECT_FALSE(form->lbAviso->isVisible());
    form.reset();

    // Opened with no code: an empty box, no search; "Procurar" asks for a text.
    DmClinica->dsProcedimento->close();
    form = abre<TbuscaProcedimento>(prepara(SaudeVida, QString()));
    FormDriver vazio(form.get());
    EXPECT_EQ(vazio.text("editBusca"), QString());
    // The dataset was closed before this picker opened, so rows here would mean that it searched
    // with no text.
    EXPECT_EQ(form->GrProcedimentos->model()->rowCount(), 0);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o que deseja procurar no campo de busca."));
    vazio.click("btnProcurar");
    // After the message the cursor is back in the box, ready for the missing text.
    EXPECT_TRUE(form->editBusca->hasFocus());

    // Names too, from their start, and only the operator's.
    vazio.type("editBusca", QStringLiteral("hemo"));
    vazio.key("editBusca", Qt::Key_Return);
    EXPECT_EQ(codigos(form->GrProcedimentos), QStringList{"40304361"});
    EXPECT_EQ(DmClinica->dsProcedimento->value(QStringLiteral("Op_ID")).toLongLong(), SaudeVida);
}

TEST_F(Pickers, TwentyRowsShowTheNoteNineteenDoNot)
{
    QString valores;
    // Codes X01 to X21, named "Exame 01" to "Exame 21"; a comma goes before each row but the
    // first.
    for (int i = 1; i <= 21; ++i)
        valores += QStringLiteral("%1(30004, 'X%2', 'Exame %2', '2025-01-01', 1, 1)").arg(i > 1 ? "," : "").arg(i, 2, 10, QLatin1Char('0'));
    TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, "
                                            "Pro_Data, Pro_VrMedico, Pro_VrTotal) VALUES ") +
                             valores);
    ScriptedDialogs dialogs;
    auto form = abre<TbuscaProcedimento>(prepara(Horizonte, QStringLiteral("Exame")));
    FormDriver drive(form.get());
    EXPECT_EQ(form->GrProcedimentos->model()->rowCount(), 20); // 21 match
    EXPECT_TRUE(form->lbAviso->isVisible());

    // The deletions add up: 21 matches become 20, then 19. The note follows the rows shown, so
    // exactly twenty matches still bring it up although nothing was left out.
    const struct
    {
        const char *apaga;
        int linhas;
        bool aviso;
    } casos[] = {{"X21", 20, true}, {"X20", 19, false}};
    for (const auto &c : casos) {
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.cad_procedimentos WHERE Pro_Codigo = '%1'")
                                     .arg(QLatin1String(c.apaga)));
        drive.click("btnProcurar");
        EXPECT_EQ(form->GrProcedimentos->model()->rowCount(), c.linhas);
        EXPECT_EQ(form->lbAviso->isVisible(), c.aviso) << c.linhas;
    }
}

TEST_F(Pickers, LSituaTellsTheOpenerHowThePickerClosed)
{
    ScriptedDialogs dialogs;
    const struct
    {
        const char *caso;
        std::function<void(TbuscaProcedimento &)> fecha;
        bool salvou;
    } casos[] = {
        {"Salvar", [](TbuscaProcedimento &f) { FormDriver(&f).click("btnSalvar"); }, true},
        {"Fechar", [](TbuscaProcedimento &f) { FormDriver(&f).click("btnFechar"); }, false},
        {"window button", [](TbuscaProcedimento &f) { f.close(); }, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto form = abre<TbuscaProcedimento>(prepara(SaudeVida, QStringLiteral("Consulta")));
        // The third row, so that the comparison at the end cannot pass just because the first row
        // is current by default.
        FormDriver(form.get()).pickRow("GrProcedimentos", 2);
        // Read before the picker closes, to compare with what the dataset holds afterwards.
        const QString escolhido = form->GrProcedimentos->model()->index(2, 0).data().toString();
        c.fecha(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->salvou(), c.salvou);
        // The row picked stays current for the opener to read.
        EXPECT_EQ(DmClinica->dsProcedimento->value(QStringLiteral("Pro_Codigo")).toString(), escolhido);
    }
}

TEST_F(Pickers, CidCodeBoxLooksUpTheCategoryOrTheSubcategory)
{
    ScriptedDialogs dialogs;
    auto form = abre<TPesquisaCID>();
    FormDriver drive(form.get());
    EXPECT_EQ(form->escolha(), std::nullopt);

    const struct
    {
        const char *digitado;
        bool enter;               // Enter, or leaving the box
        QStringList achados;      // empty: "CID Não encontrado" and the box emptied
    } casos[] = {
        {"a01", true, {"A01"}},
        {"A010", false, {"A01.0"}},
        {"A01.0", true, {"A01.0"}},
        {"A09", false, {"A09"}},
        {"Z99", true, {}},
        {"A0", false, {}},   // a partial code: not found, never an input error
        {"A", true, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // An answer is set only for the cases that must end in the message; a code that is found
        // shows none.
        if (c.achados.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("CID Não encontrado"));
        drive.replace("editCodigo", QString::fromLatin1(c.digitado));
        if (c.enter)
            drive.key("editCodigo", Qt::Key_Return);
        else
            drive.focus("editDescricao");
        EXPECT_EQ(codigos(form->GrCID), c.achados);
        if (c.achados.isEmpty()) {
            // The dot is dropped before comparing, so a box that shows only its separator still
            // counts as empty.
            EXPECT_EQ(form->editCodigo->text().remove(QLatin1Char('.')), QString());
        }
    }
    // "Salvar" with the empty list: False. Leaving the empty code box for it looks it up too.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("CID Não encontrado"));
    drive.click("btnSalvar");
    EXPECT_EQ(form->escolha(), std::nullopt);
}

TEST_F(Pickers, CidDescriptionSearchAndSalvar)
{
    ScriptedDialogs dialogs;
    auto form = abre<TPesquisaCID>();
    FormDriver drive(form.get());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Utilize o campo para pesquisar."));
    drive.click("btnLocalizar");

    drive.type("editDescricao", QStringLiteral("febre"));
    drive.key("editDescricao", Qt::Key_Return);
    // In order of description, which is why A01 comes last, after its subcategories.
    EXPECT_EQ(codigos(form->GrCID), (QStringList{"A01.1", "A01.4", "A01.0", "A01"})); // by description
    // "_" typed is itself: no description starts with "_ebre".
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("CID Não encontrado"));
    drive.replace("editDescricao", QStringLiteral("_ebre"));
    drive.click("btnLocalizar");
    EXPECT_TRUE(form->editDescricao->hasFocus());

    drive.replace("editDescricao", QStringLiteral("Febre tif"));
    drive.click("btnLocalizar");
    // "Salvar" takes the current row, so the test stops here unless A01.0 is the only one.
    ASSERT_EQ(codigos(form->GrCID), QStringList{"A01.0"});
    drive.click("btnSalvar");
    EXPECT_EQ(form->escolha(), QStringLiteral("A01.0"));
    EXPECT_EQ(DmClinica->dsCID->value(QStringLiteral("CID_Codigo")).toString(), QStringLiteral("A01.0"));

    // Shown again: both boxes empty, no choice.
    auto outra = abre<TPesquisaCID>();
    EXPECT_EQ(outra->escolha(), std::nullopt);
    EXPECT_EQ(outra->editDescricao->text(), QString());
}

} // namespace
