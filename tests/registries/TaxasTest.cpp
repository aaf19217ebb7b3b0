// The registry of an operator's fees, gases, rentals and daily rates: its rules, and the form
// driven offscreen over the demo items of Saúde Vida (head office).
#include "frmcadTaxas.h"

#include "DataBindings.h"
#include "common/Dinheiro.h"
#include "FormDriver.h"
#include "ProcedimentosTestSupport.h"
#include "TaxasRegras.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace ProcedimentosTeste;

namespace {

// VerificaCadastro returns the first field that fails, with its message, or nothing when all are
// filled. In the first case all fields are blank and the code is the one reported, which fixes
// where the checks begin; the cases after it move the gap one field further. A text of spaces
// counts as blank, as the code and description cases show.
TEST(TaxasRegras, SaveChecksRunInOrder)
{
    using TaxasRegras::Campo;
    const TaxasRegras::Textos completo{"60023058", "Taxa de sala", "Unidade", "T", "TUSS - Taxas"};
    const struct
    {
        const char *what;
        TaxasRegras::Textos textos;
        // Without a value the record passes and no message is expected.
        std::optional<Campo> campo;
        QString mensagem;
    } casos[] = {
        {"everything blank", {}, Campo::Codigo, "Informe o nome código."},
        {"blank code, rest filled", {"  ", "Taxa", "Unidade", "T", "TUSS"}, Campo::Codigo, "Informe o nome código."},
        {"no description", {"60023058", " ", "Unidade", "T", "TUSS"}, Campo::Descricao, "Informe uma descrição."},
        {"no unit", {"60023058", "Taxa", "", "T", "TUSS"}, Campo::Unidade, "Informe a unidade."},
        {"no kind",
         {"60023058", "Taxa", "Unidade", "", "TUSS"},
         Campo::Tipo,
         "Informe o tipo o campo TIPO DE CADASTRO."},
        {"no TISS table", {"60023058", "Taxa", "Unidade", "D", ""}, Campo::TabelaTISS, "Informe a tabela."},
        {"complete", completo, std::nullopt, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.what);
        const auto falha = TaxasRegras::VerificaCadastro(c.textos);
        // This has to be an ASSERT: if only one side held a value, the comparison below would read
        // an empty optional.
        ASSERT_EQ(falha.has_value(), c.campo.has_value());
        if (falha) {
            EXPECT_EQ(falha->campo, *c.campo);
            EXPECT_EQ(falha->mensagem, c.mensagem);
        }
    }
}

// LeValor has three outcomes: an amount, a null QVariant for a blank text, and no value at all for
// a text it refuses. Callers must keep the last two apart, because a blank is a legitimate reading
// and a refusal is an error. The third decimal is rounded, so "12,345" becomes 1235 cents. Without
// the option for thousands a point is refused even where it would group correctly, as in
// "1.500,00".
TEST(TaxasRegras, ValueIsReadStrictlyAndKeptInCents)
{
    // LeValor gives its amount inside a QVariant, so the expected one is wrapped in the same way.
    // Working in whole cents keeps binary fractions out of the comparison.
    const auto centavos = [](qint64 c) { return QVariant::fromValue(Dinheiro::deCentavos(c)); };
    const struct
    {
        QString texto;
        // No value means refused; a null QVariant means read as blank.
        std::optional<QVariant> valor;
    } casos[] = {
        {"12,5", centavos(1250)}, {"12,345", centavos(1235)}, {"R$ 45,00", centavos(4500)},
        {" 7 ", centavos(700)},   {"0", centavos(0)},         {"", QVariant()},
        {"   ", QVariant()},      {"1.500", std::nullopt},    {"1.500,00", std::nullopt},
        {"12,3,4", std::nullopt}, {"abc", std::nullopt},      {"10 reais", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto lido = TaxasRegras::LeValor(c.texto);
        ASSERT_EQ(lido.has_value(), c.valor.has_value());
        if (lido) {
            EXPECT_EQ(*lido, *c.valor);
        }
    }
}

// The same reader with thousands accepted. "1.500" is now fifteen hundred, 150000 cents, but a
// point must be followed by exactly three digits: "1.5" and "1.50" are refused and not taken as
// decimals. "1.234.567,891" gives 123456789 cents, its last digit rounded down. "1,500.00" fails
// because the two signs have changed places.
TEST(TaxasRegras, ABoxShowingThousandsReadsThemInGroupsOfThree)
{
    const auto centavos = [](qint64 c) { return QVariant::fromValue(Dinheiro::deCentavos(c)); };
    const struct
    {
        QString texto;
        std::optional<QVariant> valor;
    } casos[] = {
        {"R$ 1.500,00", centavos(150000)},
        {"1.500", centavos(150000)},
        {"1.234.567,891", centavos(123456789)},
        {"999,99", centavos(99999)},
        {"", QVariant()},
        {"1.5", std::nullopt},
        {"1.50", std::nullopt},
        {"15.00,00", std::nullopt},
        {"1,500.00", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const auto lido = TaxasRegras::LeValor(c.texto, Dinheiro::Milhares::Aceita);
        ASSERT_EQ(lido.has_value(), c.valor.has_value());
        if (lido) {
            EXPECT_EQ(*lido, *c.valor);
        }
    }
}

TEST(TaxasRegras, EachKindHasItsColour)
{
    // "T" and "A" share one colour on purpose of this check, so the colour alone does not tell
    // these two kinds apart in the list.
    EXPECT_EQ(TaxasRegras::CorDoTipo("T"), QColor(128, 255, 128));
    EXPECT_EQ(TaxasRegras::CorDoTipo("A"), QColor(128, 255, 128));
    EXPECT_EQ(TaxasRegras::CorDoTipo("G"), QColor(255, 128, 128));
    EXPECT_EQ(TaxasRegras::CorDoTipo("D"), QColor(128, 255, 255));
    // A letter without a colour gives an invalid QColor and not some default one, which a caller
    // can test with isValid.
    EXPECT_FALSE(TaxasRegras::CorDoTipo("E").isValid());
}

// Fixture for the form. A test opens it with abre, fills a list with pesquisa, reads the grid with
// listadas and linhaDe, and checks the stored rows by SQL. The tables are put back both before and
// after a test, so the edits made here reach neither the next test nor those of other fixtures.
class Taxas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        limpa();
        // The form is opened by the tests under this user, so the login has to be in place before
        // abre is called.
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override
    {
        // The session ends before the tables are put back, the reverse of the order in SetUp.
        TestSession::logout();
        limpa();
    }
    static void limpa()
    {
        TestDatabase::reset({QStringLiteral("taxasmatmed_convenio"), QStringLiteral("cad_operadoras")});
    }

    std::unique_ptr<TcadTaxas> abre()
    {
        auto form = std::make_unique<TcadTaxas>();
        form->show();
        // hasFocus is true only in the active window, and several tests check where the focus
        // lands after a refused save.
        QApplication::setActiveWindow(form.get());
        return form;
    }
    // Reads the text as the grid shows it, in the grid's order. Column 1, the default, holds the
    // description.
    static QStringList listadas(QTableView *grid, int coluna = 1)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, coluna).data().toString();
        return out;
    }
    // Gives -1 when the description is not listed, so the text must match the grid exactly,
    // accents included.
    static int linhaDe(QTableView *grid, const QString &descricao) { return int(listadas(grid).indexOf(descricao)); }
    // Both steps are needed: choosing an operator leaves the list empty until "Pesquisar" is
    // clicked. The click also makes an item current when the list has any.
    static void pesquisa(TcadTaxas *form, const QString &operadora)
    {
        choose(form->lkpOperadora, operadora);
        FormDriver(form).click("btnPesquisar");
    }
};

// Compared as whole lists, so the order counts as well: it is the one in which the grid shows
// them, by description.
const QStringList kSaudeVidaAtivas = {
    QStringLiteral("Aluguel de monitor cardíaco"), QStringLiteral("Ar comprimido medicinal (por hora)"),
    QStringLiteral("Diária de apartamento"),       QStringLiteral("Oxigênio medicinal (por hora)"),
    QStringLiteral("Taxa de oxímetro de pulso"),   QStringLiteral("Taxa de sala de procedimento ambulatorial")};

TEST_F(Taxas, ListsTheChosenOperatorsActiveItemsOfTheClinicOnly)
{
    // An item of the branch account filed under a head-office operator never shows.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_clientes.taxasmatmed_convenio (tax_ID, Cli_ID, op_ID, tax_codigo, tax_descricao, "
        "tax_dataCadastro, undCodigo, tax_status, tax_tipo, tax_VrUnit, Pro_TabelaTISS) VALUES "
        "(38990, 2, 30001, '60099999', 'Taxa de outra clínica', '2025-01-01', '036', 'A', 'T', 1, '18')"));
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    EXPECT_EQ(items(form->lkpOperadora),
              (QStringList{QStringLiteral("Bem Estar Saúde"), "Horizonte Azul", "Horizonte Coop", "Particular", "Rio Claro 3.x",
                           QStringLiteral("Saúde Vida"), "Serra Azul 3.x", "Servidor Municipal", QStringLiteral("Vale Saúde 3.x"), QStringLiteral("Vitalis Saúde"),
                           QStringLiteral("Vitta Coop"), QStringLiteral("Zelo Particular"), QStringLiteral("Zênite Saúde 3.x")}));
    // No operator: "Pesquisar" does nothing and nothing can be included.
    EXPECT_FALSE(form->btnIncluir->isEnabled());
    drive.click("btnPesquisar");
    EXPECT_FALSE(DmClinica->dsCadTaxas->isOpen());
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0);

    choose(form->lkpOperadora, QStringLiteral("Saúde Vida"));
    // Including needs just an operator, while changing needs a current item, which exists only
    // after the search below.
    EXPECT_TRUE(form->btnIncluir->isEnabled());
    EXPECT_FALSE(form->btnAlterar->isEnabled());
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0); // nothing until "Pesquisar"
    drive.click("btnPesquisar");
    EXPECT_EQ(listadas(form->GrListaOperadora), kSaudeVidaAtivas);
    EXPECT_TRUE(form->btnAlterar->isEnabled());
    // The fields show the current item but stay locked until "Incluir" or "Alterar" is used.
    EXPECT_FALSE(form->pnlDados->isEnabled());

    // Each kind in its colour, black text.
    const struct
    {
        QString descricao;
        QColor cor;
    } cores[] = {{"Diária de apartamento", QColor(128, 255, 255)},
                 {QStringLiteral("Oxigênio medicinal (por hora)"), QColor(255, 128, 128)},
                 {"Aluguel de monitor cardíaco", QColor(128, 255, 128)},
                 {"Taxa de sala de procedimento ambulatorial", QColor(128, 255, 128)}};
    for (const auto &c : cores) {
        // The row is looked up by its description, so these checks do not depend on the sort
        // order. The colour is read from the model and not from painted pixels.
        const QModelIndex i = form->GrListaOperadora->model()->index(linhaDe(form->GrListaOperadora, c.descricao), 0);
        EXPECT_EQ(i.data(Qt::BackgroundRole).value<QBrush>().color(), c.cor) << c.descricao.toStdString();
        EXPECT_EQ(i.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
    }

    // Another operator's list, from the branch's data too: none of it here.
    pesquisa(form.get(), QStringLiteral("Bem Estar Saúde"));
    // The previous operator's six rows must be gone, not left in the grid by a search that finds
    // nothing.
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0);
    EXPECT_TRUE(form->btnIncluir->isEnabled());
}

TEST_F(Taxas, LocateFindsTheTextInsideDescriptionsLiterally)
{
    ScriptedDialogs dialogs;
    // Puts a percent sign into one description, so that a search for "%" has something to find.
    // The renamed item was "Taxa de sala de procedimento ambulatorial"; under its new name it
    // sorts before "Taxa de oxímetro de pulso".
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.taxasmatmed_convenio SET tax_descricao = 'Taxa 100% de sala' WHERE tax_ID = 38001"));
    auto form = abre();
    FormDriver drive(form.get());
    // Before the first "Pesquisar" there is no list to search in.
    drive.type("editLocalizar", QStringLiteral("oxi"));
    drive.click("btnLocalizar");
    EXPECT_FALSE(DmClinica->dsCadTaxas->isOpen());

    pesquisa(form.get(), QStringLiteral("Saúde Vida"));
    // "oxi" is found at the start of one description and inside another, where it matches "oxí":
    // accents are ignored as well as case. "%" finds only the description that holds the sign.
    // "a_o" finds nothing, although as a wildcard it would match the "aco" of "cardíaco". Spaces
    // alone bring back the full list.
    const struct
    {
        QString texto;
        QStringList achadas;
    } casos[] = {
        {"oxi", {QStringLiteral("Oxigênio medicinal (por hora)"), QStringLiteral("Taxa de oxímetro de pulso")}},
        {"MEDICINAL", {"Ar comprimido medicinal (por hora)", QStringLiteral("Oxigênio medicinal (por hora)")}},
        {"100%", {"Taxa 100% de sala"}},
        {"%", {"Taxa 100% de sala"}},
        {"_", {}},
        {"a_o", {}},
        {"  ",
         {"Aluguel de monitor cardíaco", "Ar comprimido medicinal (por hora)", QStringLiteral("Diária de apartamento"),
          QStringLiteral("Oxigênio medicinal (por hora)"), "Taxa 100% de sala",
          QStringLiteral("Taxa de oxímetro de pulso")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // A search looks through all the operator's items and not just those found before: the
        // blank case comes after two that found nothing and still lists six.
        drive.replace("editLocalizar", c.texto);
        drive.click("btnLocalizar");
        EXPECT_EQ(listadas(form->GrListaOperadora), c.achadas);
    }
}

TEST_F(Taxas, RemovedItemStaysListedUntilTheNextSearch)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Saúde Vida"));
    drive.pickRow("GrListaOperadora", linhaDe(form->GrListaOperadora, QStringLiteral("Diária de apartamento")));

    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja excluir esta taxa?"));
    drive.click("btnExcluir");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);
    // The database is asked directly, because the grid would look the same after a removal too.
    EXPECT_EQ(one("SELECT tax_status FROM taxasmatmed_convenio WHERE tax_ID = 38005"), QStringLiteral("A"));

    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir esta taxa?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Status alterado para removido."));
    drive.click("btnExcluir");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Information);
    // Removing is an update: the row stays with status "E" and today's date as its change date,
    // and its price of 350 is untouched.
    EXPECT_EQ(rows("SELECT tax_status, tax_dataAlteracao, tax_VrUnit FROM taxasmatmed_convenio WHERE tax_ID = 38005"),
              (QList<QStringList>{{"E", QDate::currentDate().toString(Qt::ISODate), "350"}}));
    // The list is not read again after the removal, so the item is still in it although its stored
    // status has changed.
    EXPECT_EQ(listadas(form->GrListaOperadora), kSaudeVidaAtivas);

    drive.click("btnPesquisar");
    QStringList restantes = kSaudeVidaAtivas;
    restantes.removeAll(QStringLiteral("Diária de apartamento"));
    EXPECT_EQ(listadas(form->GrListaOperadora), restantes);
    // The item was listed until the last search; "Localizar" must not bring it back either.
    drive.type("editLocalizar", QStringLiteral("Diária"));
    drive.click("btnLocalizar");
    EXPECT_EQ(form->GrListaOperadora->model()->rowCount(), 0);
}

TEST_F(Taxas, NewItemTakesTheCurrentTissTableAndIsSavedInCents)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Saúde Vida"));
    // The item made current here matters: the new one takes its TISS table, which is why "Tabela
    // Própria das Operadoras" is shown before anything is chosen.
    drive.pickRow("GrListaOperadora", linhaDe(form->GrListaOperadora, QStringLiteral("Taxa de oxímetro de pulso")));
    drive.click("btnIncluir");
    EXPECT_EQ(form->lkpTabela->currentText(), QStringLiteral("Tabela Própria das Operadoras"));
    // While an item is being entered the list and the operator are locked, so neither the current
    // record nor the operator it belongs to can change under the half-filled form.
    EXPECT_FALSE(form->GrListaOperadora->isEnabled());
    EXPECT_FALSE(form->pnlOperadora->isEnabled());
    EXPECT_TRUE(form->editCodigo->hasFocus());

    drive.type("editCodigo", QStringLiteral("60023090"));
    drive.type("editDescricao", QStringLiteral("Taxa de nebulização"));
    choose(form->lkpUnidade, QStringLiteral("Unidade"));
    drive.click("rbTaxa");
    drive.type("editPorte", QStringLiteral("3"));
    drive.type("editValor", QStringLiteral("12,345"));
    drive.type("editObservacao", QStringLiteral("Por sessão"));
    drive.click("btnSalvar");
    // Several of these values were not typed. The clinic comes from the session and the operator
    // from the search, the status starts as "A", the TISS table "00" was inherited and the
    // creation date is today's. The change date stays NULL for a new item. The typed 12,345 is
    // stored as 12.35, rounded to cents.
    EXPECT_EQ(rows("SELECT Cli_ID, op_ID, tax_codigo, undCodigo, tax_porte, tax_status, tax_tipo, tax_VrUnit, "
                   "tax_Observacao, Pro_TabelaTISS, tax_dataCadastro = CURDATE(), tax_dataAlteracao "
                   "FROM taxasmatmed_convenio WHERE tax_descricao = 'Taxa de nebulização'"),
              (QList<QStringList>{
                  {"1", "30001", "60023090", "036", "3", "A", "T", "12.35", "Por sessão", "00", "1", "<null>"}}));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // saved without a message
    EXPECT_TRUE(form->btnIncluir->isEnabled());

    // Without a current item the new one has no TISS table.
    pesquisa(form.get(), QStringLiteral("Horizonte Coop"));
    // Horizonte Coop has no items, so there is no current one to take a table from. The table of
    // the previous operator's item must not be carried over.
    drive.click("btnIncluir");
    EXPECT_TRUE(form->lkpTabela->currentText().isEmpty());
}

TEST_F(Taxas, SaveStopsAtTheFirstMissingFieldInOrder)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Horizonte Coop")); // an empty list: nothing inherited
    drive.click("btnIncluir");
    // Each step fills what the previous check asked for.
    const struct
    {
        // The actions use drive and form by reference and are run inside this test, while both
        // still exist. The first does nothing, so the first save meets an empty form.
        std::function<void()> preenche;
        QString mensagem;
        // The box that must hold the focus after the message. A missing kind sends it to rbTaxa,
        // one of the radio buttons that set the kind.
        QWidget *foco;
    } passos[] = {
        {[] {}, "Informe o nome código.", form->editCodigo},
        {[&] { drive.type("editCodigo", "60001038"); }, QStringLiteral("Informe uma descrição."), form->editDescricao},
        {[&] { drive.type("editDescricao", QStringLiteral("Diária de UTI")); }, "Informe a unidade.", form->lkpUnidade},
        {[&] { choose(form->lkpUnidade, "Unidade"); }, "Informe o tipo o campo TIPO DE CADASTRO.", form->rbTaxa},
        {[&] { drive.click("rbDiaria"); }, "Informe a tabela.", form->lkpTabela},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.mensagem.toStdString());
        p.preenche();
        dialogs.answerMessageBox(Dialogs::Ok, p.mensagem);
        drive.click("btnSalvar");
        EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_TRUE(p.foco->hasFocus());
        // A refused save keeps the new record open, so the next step fills in the same one and
        // what was typed before is kept.
        EXPECT_EQ(DmClinica->dsCadTaxas->state(), Dataset::State::Insert);
    }
    // With the last missing field filled, the same record saves: "D" comes from the radio button
    // and "18" from the table chosen here.
    choose(form->lkpTabela, QStringLiteral("TUSS - Taxas hospitalares, diárias e gases medicinais"));
    drive.type("editValor", QStringLiteral("900"));
    drive.click("btnSalvar");
    EXPECT_EQ(rows("SELECT tax_tipo, Pro_TabelaTISS, tax_VrUnit FROM taxasmatmed_convenio WHERE op_ID = 30004"),
              (QList<QStringList>{{"D", "18", "900"}}));
}

TEST_F(Taxas, BadValueOrSizeIsRefusedAndNothingIsSaved)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Saúde Vida"));
    drive.pickRow("GrListaOperadora", linhaDe(form->GrListaOperadora, QStringLiteral("Aluguel de monitor cardíaco")));
    drive.click("btnAlterar");
    // The change date is filled in when editing starts, not when the item is saved.
    EXPECT_EQ(form->editDataAlteracao->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // A size beyond 16 bits cannot be written into "Porte": "Salvar" says so, once (leaving the
    // box says nothing), with the focus on the box.
    const QString porte = QStringLiteral("Porte: '70000' não é um número inteiro válido.");
    dialogs.answerMessageBox(Dialogs::Ok, porte);
    drive.replace("editPorte", QStringLiteral("70000"));
    drive.click("btnSalvar");
    ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
    EXPECT_EQ(dialogs.shown().first().text, porte);
    EXPECT_TRUE(form->editPorte->hasFocus());
    // The stored size is still 2: the refused number has not reached the table, either as it was
    // typed or cut to fit.
    EXPECT_EQ(one("SELECT tax_porte FROM taxasmatmed_convenio WHERE tax_ID = 38004"), QStringLiteral("2"));

    // The largest number that 16 bits with a sign can hold, and so accepted. With the size valid,
    // the next refusal can only be about the amount.
    drive.replace("editPorte", QStringLiteral("32767"));
    // A point outside groups of three is not read as one: "1.5" is refused, never stored as 1,5
    // or 15, though the box shows "R$ 60,00" without a thousands point.
    dialogs.clearShown();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Valor: '1.5' não é um valor válido."));
    drive.replace("editValor", QStringLiteral("1.5"));
    drive.click("btnSalvar");
    ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
    // The size typed just before was valid, yet it is not stored either: a record is saved whole
    // or not at all.
    EXPECT_EQ(rows("SELECT tax_porte, tax_VrUnit FROM taxasmatmed_convenio WHERE tax_ID = 38004"),
              (QList<QStringList>{{"2", "60"}}));

    // The record is still being edited, so no new "Alterar" is needed. 1500,004 is rounded to
    // 1500.00, and the size typed earlier is saved along with it.
    drive.replace("editValor", QStringLiteral("1500,004"));
    drive.click("btnSalvar");
    EXPECT_EQ(rows("SELECT tax_porte, tax_VrUnit, tax_dataAlteracao = CURDATE() FROM taxasmatmed_convenio "
                   "WHERE tax_ID = 38004"),
              (QList<QStringList>{{"32767", "1500", "1"}}));
}

TEST_F(Taxas, AnAmountShownWithItsThousandsPointIsSavedAgainAsItWas)
{
    // The demo amount is 60, too small for a thousands point, so it is raised before the form
    // reads the item.
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.taxasmatmed_convenio SET tax_VrUnit = 1500.00 WHERE tax_ID = 38004"));
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Saúde Vida"));
    drive.pickRow("GrListaOperadora", linhaDe(form->GrListaOperadora, QStringLiteral("Aluguel de monitor cardíaco")));
    EXPECT_EQ(form->editValor->text(), QStringLiteral("R$ 1.500,00"));

    // Saved again untouched: the amount stays, no message.
    drive.click("btnAlterar");
    // The box now holds "R$ 1.500,00". Saving reads that text back, so a reader that refused the
    // point, or took it for a decimal one, would block the save or change the amount.
    drive.click("btnSalvar");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(DmClinica->dsCadTaxas->state(), Dataset::State::Browse);
    EXPECT_EQ(one("SELECT tax_VrUnit FROM taxasmatmed_convenio WHERE tax_ID = 38004"), QStringLiteral("1500"));

    // Typed into the box that shows thousands: its points read in groups of three; anything
    // else is refused once, by "Salvar" (leaving the box says nothing), and nothing is written.
    const struct
    {
        QString texto;
        QString gravado; // empty: refused
    } casos[] = {
        {"1.234,56", "1234.56"}, {"R$ 2.000", "2000"}, {"1500,5", "1500.5"}, {"1.5", ""}, {"15.00,00", ""},
    };
    // Holds the amount last stored. A refused case is compared with it: after "1500,5" is saved,
    // both "1.5" and "15.00,00" must leave 1500.5 in place.
    QString atual = QStringLiteral("1500");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        dialogs.clearShown();
        const QString recusa = QStringLiteral("'%1' não é um valor válido.").arg(c.texto);
        if (c.gravado.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Valor: ") + recusa); // "Salvar"
        // A refused save leaves the item in edit, so "Alterar" is clicked only when the previous
        // case was saved.
        if (DmClinica->dsCadTaxas->state() == Dataset::State::Browse)
            drive.click("btnAlterar");
        drive.replace("editValor", c.texto);
        drive.click("btnSalvar");
        if (c.gravado.isEmpty()) {
            ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
            EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Valor: ") + recusa);
        } else {
            // A text that is accepted is saved without any box, and its amount becomes the one
            // that later refusals must preserve.
            EXPECT_TRUE(dialogs.shown().isEmpty());
            atual = c.gravado;
        }
        EXPECT_EQ(one("SELECT tax_VrUnit FROM taxasmatmed_convenio WHERE tax_ID = 38004"), atual);
    }
}

// A new rate, whose box shows nothing yet, reads "Valor" as the box would show it ("R$ 1.500,00",
// as the list does): thousands points in groups of three; what it cannot read, a blank box or a
// negative rate is refused naming the field, and nothing is stored.
TEST_F(Taxas, ANewRateReadsTheValueAsTheBoxShowsMoney)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Horizonte Coop")); // an empty list
    const auto invalido = [](const QString &t) { return QStringLiteral("Valor: '%1' não é um valor válido.").arg(t); };
    // In cents this is about 1e16, which still fits a 64-bit integer, so the refusal has to come
    // from a limit on amounts and not from an overflow.
    const QString quatorzeNoves(14, QLatin1Char('9'));
    // A 1 followed by 299 zeros. It is far beyond any integer type but still within the range of a
    // double, so a reader that merely checked whether the conversion worked would let it pass.
    const QString trezentos = QStringLiteral("1") + QString(299, QLatin1Char('0'));
    const struct
    {
        QString texto;
        QString gravado; // empty: refused, nothing stored
        QString recusa;  // the one box "Salvar" shows (leaving the box shows none)
    } casos[] = {
        {"1.50", "", invalido("1.50")},
        {"15.00,00", "", invalido("15.00,00")},
        {"1e20", "", invalido("1e20")},
        {quatorzeNoves, "", invalido(quatorzeNoves)}, // beyond any amount
        {trezentos, "", invalido(trezentos)},
        {"abc", "", invalido("abc")},
        {"", "", "Valor: informe o valor."},
        {"-0,01", "", "Valor: o valor não pode ser negativo."},
        {"0", "0", {}},
        {"1.500,00", "1500", {}},
        {"R$ 1.500,00", "1500", {}},
        {"1.500", "1500", {}},
        {"12,34", "12.34", {}},
        {"R$ 1.234.567,891", "1234567.89", {}},
    };
    int n = 0;
    for (const auto &c : casos) {
        // Cut to twenty characters, so the case with 300 digits does not flood the output of a
        // failure.
        SCOPED_TRACE(c.texto.left(20).toStdString());
        // The number goes up for refused cases too, so no two cases share a code and the row of
        // each can be looked for by its code alone.
        const QString codigo = QString::number(60090000 + n++);
        dialogs.clearShown();
        // After a refusal the same new record is still open, so "Incluir" is clicked only after a
        // case that was saved. For the same reason the boxes are replaced and not typed into: they
        // may still hold the text of the case before.
        if (DmClinica->dsCadTaxas->state() != Dataset::State::Insert)
            drive.click("btnIncluir");
        drive.replace("editCodigo", codigo);
        drive.replace("editDescricao", QStringLiteral("Taxa ") + codigo);
        // All the other fields are valid, so the amount is the only thing that can stop the save.
        choose(form->lkpUnidade, QStringLiteral("Unidade"));
        drive.click("rbTaxa");
        choose(form->lkpTabela, QStringLiteral("TUSS - Taxas hospitalares, diárias e gases medicinais"));
        if (!c.recusa.isEmpty())
            dialogs.answerMessageBox(Dialogs::Ok, c.recusa);
        drive.replace("editValor", c.texto);
        if (c.texto.isEmpty())
            drive.key("editValor", Qt::Key_Delete);
        drive.click("btnSalvar");
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(dialogs.shown().isEmpty());
            // Looked up by this case's own code. The amount comes back without trailing zeros, so
            // 1.500,00 is compared as "1500" and 1.234.567,891 as "1234567.89", rounded to cents.
            EXPECT_EQ(
                one("SELECT tax_VrUnit FROM taxasmatmed_convenio WHERE tax_codigo = " + TestDatabase::literal(codigo)),
                c.gravado);
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
            EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->text, c.recusa);
            EXPECT_TRUE(form->editValor->hasFocus());
            // Still a new record and not stored: the user can correct the amount without entering
            // the rest again.
            EXPECT_EQ(DmClinica->dsCadTaxas->state(), Dataset::State::Insert);
            EXPECT_EQ(
                one("SELECT COUNT(*) FROM taxasmatmed_convenio WHERE tax_codigo = " + TestDatabase::literal(codigo)),
                QStringLiteral("0"));
        }
    }
    // Six of the fourteen cases are accepted. The total by operator would also show a row saved
    // under a code other than the one looked for.
    EXPECT_EQ(one("SELECT COUNT(*) FROM taxasmatmed_convenio WHERE op_ID = 30004"), QStringLiteral("6"));
}

TEST_F(Taxas, CancelDiscardsWithoutAsking)
{
    ScriptedDialogs dialogs;
    auto form = abre();
    FormDriver drive(form.get());
    pesquisa(form.get(), QStringLiteral("Saúde Vida"));
    drive.pickRow("GrListaOperadora", 0);
    drive.click("btnAlterar");
    // Changes a field without saving, so there is something to lose when the edit is cancelled.
    drive.replace("editDescricao", QStringLiteral("Outra descrição"));
    drive.click("btnCancelar");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(DmClinica->dsCadTaxas->state(), Dataset::State::Browse);
    // The list shows the old description again as well: the edit is dropped from the data set and
    // not merely left unsaved.
    EXPECT_EQ(listadas(form->GrListaOperadora), kSaudeVidaAtivas);
    EXPECT_EQ(one("SELECT COUNT(*) FROM taxasmatmed_convenio WHERE tax_descricao = 'Outra descrição'"),
              QStringLiteral("0"));

    // The same for a new item, cancelled with just its code filled in. The count covers the whole
    // table, so an unfinished row would show under any operator.
    drive.click("btnIncluir");
    drive.type("editCodigo", QStringLiteral("1"));
    drive.click("btnCancelar");
    EXPECT_EQ(one("SELECT COUNT(*) FROM taxasmatmed_convenio"), QStringLiteral("22"));
}

TEST_F(Taxas, UnitsAreTheSixtyOneTissUnits)
{
    CatalogDataset *u = DmClinica->dsUnidadeTUSS;
    // The data set belongs to DmClinica, which the forms share, so it may already be open. Closing
    // it first makes open read the table anew.
    u->close();
    u->open();
    EXPECT_EQ(u->recordCount(), 61);
    // Samples from near the start, further on and the very end of the list. They include accents,
    // a code with a space in it and the "³" sign, which would come out wrong if the text had been
    // loaded in another encoding.
    EXPECT_EQ(rows("SELECT UndNumero, UndCodigo, UndNome FROM unidade_tuss WHERE UndNumero IN ('002', '050', '061') "
                   "ORDER BY UndNumero"),
              (QList<QStringList>{{"002", "BUI", QStringLiteral("Bilhões de Unidades Internacionais")},
                                  {"050", "COM EFEV", "Comprimido Efervecente"},
                                  {"061", QStringLiteral("CM³"), QStringLiteral("CM³")}}));
    // Closed again, because the data set outlives this test.
    u->close();
}

} // namespace
