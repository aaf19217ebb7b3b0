// The two replications of price tables driven offscreen: between the clinic's operators, and
// from the head office to an operator of one of its branch accounts.
#include "frmReplicaTableMatrizFilial.h"
#include "frmReplicacaoTabelas.h"

#include "DataBindings.h"
#include "FormDriver.h"
#include "ProcedimentosTestSupport.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ProcedimentosTeste;

namespace {

// The tests compare kOrigemVazia, kDestinoVazio and kSemProcedimentos with the whole text of the
// boxes shown, so they must match the forms' wording letter for letter, accents included.
const QString kOrigemVazia = QStringLiteral("Selecione a tabela da qual a cópia será feita.");
const QString kDestinoVazio = QStringLiteral("Selecione a tabela para qual a cópia será feita.");
const QString kSemProcedimentos = QStringLiteral("Não há procedimentos a serem copiados");
const QString kDemorado = QStringLiteral("não feche o aplicativo");
const QString kDiagnosticos = QStringLiteral("Procedimentos Diagnósticos e Terapêuticos");

// Each test opens one of the two forms, scripts the answers to its message boxes, presses its
// buttons, and then checks both the grids and the rows stored in cad_procedimentos.
class Replicacao : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // The head office test inserts two clients into this table. Resetting it before each test
        // keeps them out of the next one and lets the same fixed ids be inserted again.
        TestDatabase::reset({QStringLiteral("vestrel35_administradores.cad_clientes")});
    }
    // The caller owns the form. It is made the active window because a widget reports hasFocus()
    // only inside one, which the missing TISS table check relies on. Tests declare their
    // ScriptedDialogs first, so the form is destroyed before the script that answers it.
    template <class F>
    std::unique_ptr<F> abre()
    {
        auto form = std::make_unique<F>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }
    // The grid must already have a model, as it is dereferenced directly.
    static int linhas(QTableView *grid) { return grid->model()->rowCount(); }
    // Counts in the database rather than in a grid, so a copy is checked even when the list on
    // screen is filtered. The result is text, hence comparisons with "22" and not 22.
    static QString contagem(qint64 opId)
    {
        return one(QStringLiteral("SELECT COUNT(*) FROM cad_procedimentos WHERE Op_ID = %1").arg(opId));
    }
    // The message boxes shown, in order.
    static QStringList mensagens(const ScriptedDialogs &dialogs)
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text;
        return out;
    }
};

// The first flag asks for the whole table and the second for the values. The kind is 2 when the
// first is false, plus 1 when the second is true: (false, true) gives 2 + 1 = 3. The stored
// procedure takes the same four numbers, so changing one here would make it run another kind of
// copy.
TEST(TabelasReplica, CopyKindsFollowTheCheckBox)
{
    EXPECT_EQ(TTabelasReplica::subParametros(false, true), 3);
    EXPECT_EQ(TTabelasReplica::subParametros(false, false), 2);
    EXPECT_EQ(TTabelasReplica::subParametros(true, true), 1);
    EXPECT_EQ(TTabelasReplica::subParametros(true, false), 0);
}

TEST_F(Replicacao, SearchChecksTheChoicesInOrder)
{
    ScriptedDialogs dialogs;
    auto form = abre<TReplicacaoTabelas>();
    FormDriver drive(form.get());
    const QStringList operadoras = {QStringLiteral("Bem Estar Saúde"),
                                    "Horizonte Azul",
                                    "Horizonte Coop",
                                    "Particular",
                                    "Rio Claro 3.x",
                                    QStringLiteral("Saúde Vida"),
                                    "Serra Azul 3.x",
                                    "Servidor Municipal",
                                    QStringLiteral("Vale Saúde 3.x"),
                                    QStringLiteral("Vitalis Saúde"),
                                    QStringLiteral("Vitta Coop"),
                                    QStringLiteral("Zelo Particular"),
                                    QStringLiteral("Zênite Saúde 3.x")};
    // The comparison includes the order, which ignores accents: "Zelo Particular" comes before
    // "Zênite Saúde 3.x".
    EXPECT_EQ(items(form->lkpTabelaReferencia), operadoras);
    EXPECT_EQ(items(form->lkpOperadora), operadoras);
    EXPECT_EQ(form->ckbCopiarComValor->toolTip(), QStringLiteral("Copia também o valor do médico, uco, filme e total"));

    drive.type("editPesquisar", QStringLiteral("Consulta"));
    // Answers are scripted before the click because the box opens while the click is still being
    // handled.
    dialogs.answerMessageBox(Dialogs::Ok, kOrigemVazia);
    drive.click("btnLocalizar");
    choose(form->lkpTabelaReferencia, QStringLiteral("Saúde Vida"));
    dialogs.answerMessageBox(Dialogs::Ok, kDestinoVazio);
    // No classification is chosen yet, but the message is about the destination: the operators are
    // checked first, whichever search button is pressed.
    drive.click("btnFiltrarClassificacao");
    EXPECT_EQ(mensagens(dialogs), (QStringList{kOrigemVazia, kDestinoVazio}));

    choose(form->lkpOperadora, QStringLiteral("Bem Estar Saúde"));
    drive.click("btnLocalizar");
    // One search fills both grids, each for its own operator: three matches for Saúde Vida and two
    // for Bem Estar Saúde.
    EXPECT_EQ(linhas(form->GrOrigem), 3);
    EXPECT_EQ(linhas(form->GrDestino), 2);
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("L"));
    // The test has not touched this choice, so the form must fill in a TISS table by itself. The
    // whole-table copy tests depend on that.
    EXPECT_FALSE(form->lkpTrocaTabela->currentText().isEmpty());

    // Typed "%" and "_" match themselves: no description holds them.
    for (const QString &texto : {QStringLiteral("%"), QStringLiteral("_")}) {
        drive.replace("editPesquisar", texto);
        drive.click("btnLocalizar");
        // As a wildcard, "%" would list all 22 procedures of Saúde Vida, so zero rows shows that
        // the typed sign was escaped.
        EXPECT_EQ(linhas(form->GrOrigem), 0) << texto.toStdString();
    }

    // Subclassification search: kind "F", the group of the chosen subclassification.
    choose(form->lkpClassificacao, kDiagnosticos);
    choose(form->lkpSubClassificacao, QStringLiteral("Ultrassonografia"));
    drive.click("btnFiltrarSubClassificacao");
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("F"));
    // The box still holds "_", which listed nothing a moment ago. Two rows here show that the
    // subclassification filter ignores the typed text.
    EXPECT_EQ(linhas(form->GrOrigem), 2);
    EXPECT_EQ(linhas(form->GrDestino), 1);
}

TEST_F(Replicacao, CopySelectedCarriesValuesOnlyWhenAsked)
{
    ScriptedDialogs dialogs;
    auto form = abre<TReplicacaoTabelas>();
    FormDriver drive(form.get());
    choose(form->lkpTabelaReferencia, QStringLiteral("Saúde Vida"));
    choose(form->lkpOperadora, QStringLiteral("Horizonte Coop"));
    choose(form->lkpTrocaTabela, QStringLiteral("Tabela Própria das Operadoras"));

    drive.type("editPesquisar", QStringLiteral("ECG"));
    drive.click("btnLocalizar");
    ASSERT_EQ(linhas(form->GrOrigem), 1);
    // This click turns the values on for the ECG copy. The same click after the "Glicose" search
    // turns them off again, so the two copies differ in this option.
    drive.click("ckbCopiarComValor");
    drive.click("btnCopiarSelecionado");
    EXPECT_EQ(linhas(form->GrDestino), 1); // read again after the copy

    drive.replace("editPesquisar", QStringLiteral("Glicose"));
    drive.click("btnLocalizar");
    drive.click("ckbCopiarComValor");
    drive.pickRow("GrOrigem", 0);
    drive.click("btnCopiarSelecionado");
    // Only the first code was copied with values: 18.5 for the doctor plus 16.8 for the UCO gives
    // the total of 35.3. The second has nulls, not zeros. Both carry "00", the chosen TISS table,
    // which is stamped with or without values.
    EXPECT_EQ(rows(QStringLiteral("SELECT Pro_Codigo, Pro_VrMedico, pro_Uco, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS "
                                  "FROM cad_procedimentos WHERE Op_ID = 30004 ORDER BY Pro_Codigo")),
              (QList<QStringList>{{"40101010", "18.5", "1.5", "16.8", "35.3", "00"},
                                  {"40302040", "<null>", "<null>", "<null>", "<null>", "00"}}));
    EXPECT_TRUE(dialogs.shown().isEmpty()); // one procedure: no question
}

TEST_F(Replicacao, CopyWholeTableNeedsNoSearchBetweenOperators)
{
    ScriptedDialogs dialogs;
    auto form = abre<TReplicacaoTabelas>();
    FormDriver drive(form.get());
    // No source operator: the search's message, then the copy's.
    dialogs.answerMessageBox(Dialogs::Ok, kOrigemVazia);
    dialogs.answerMessageBox(Dialogs::Ok, kSemProcedimentos);
    // The copy runs the search itself. That stops for want of a source, and the copy then finds an
    // empty list, so one click shows two boxes in this order.
    drive.click("btnCopiarTabela");
    EXPECT_EQ(mensagens(dialogs), (QStringList{kOrigemVazia, kSemProcedimentos}));

    choose(form->lkpTabelaReferencia, QStringLiteral("Saúde Vida"));
    choose(form->lkpOperadora, QStringLiteral("Horizonte Coop"));
    dialogs.answerMessageBox(Dialogs::Yes, kDemorado);
    drive.click("btnCopiarTabela");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::Yes);
    // To list the whole table the copy writes "%" in the search box and searches with it, which
    // brings all 22 procedures.
    EXPECT_EQ(form->editPesquisar->text(), QStringLiteral("%"));
    EXPECT_EQ(linhas(form->GrOrigem), 22);
    EXPECT_EQ(linhas(form->GrDestino), 22);
    // COUNT of a column skips nulls, so "0" beside "22" means that no copy carries the doctor's
    // value.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COUNT(Pro_VrMedico) FROM cad_procedimentos WHERE Op_ID = 30004")),
              (QList<QStringList>{{"22", "0"}}));

    // The "%" the copy put in the box stays a wildcard for "Copiar Todos Pesquisados"; typed,
    // it is a percent sign.
    choose(form->lkpOperadora, QStringLiteral("Bem Estar Saúde"));
    drive.click("btnLocalizar");
    dialogs.answerMessageBox(Dialogs::Yes, kDemorado);
    drive.click("btnCopiarPesquisados");
    // Codes the destination already holds are skipped. Bem Estar Saúde starts with 8, of which 6
    // are shared, so 16 are added: 8 + 16 = 24.
    EXPECT_EQ(contagem(BemEstar), QStringLiteral("24")); // Saúde Vida's 22 codes and its own 2
    // The text is the same "%" as before but now comes from the user, so the form has to go by who
    // wrote it and not by the content of the box.
    drive.replace("editPesquisar", QStringLiteral("%"));
    drive.click("btnLocalizar");
    EXPECT_EQ(linhas(form->GrOrigem), 0);
}

TEST_F(Replicacao, CopySearchedTakesTheLastFilterAsTheControlsShowIt)
{
    ScriptedDialogs dialogs;
    auto form = abre<TReplicacaoTabelas>();
    FormDriver drive(form.get());
    choose(form->lkpTabelaReferencia, QStringLiteral("Saúde Vida"));
    choose(form->lkpOperadora, QStringLiteral("Horizonte Coop"));
    choose(form->lkpClassificacao, kDiagnosticos);
    choose(form->lkpSubClassificacao, QStringLiteral("Medicina laboratorial"));
    drive.click("btnFiltrarSubClassificacao");
    ASSERT_EQ(linhas(form->GrOrigem), 11);
    drive.type("editPesquisar", QStringLiteral("Consulta")); // typed after the filter: not used
    drive.click("ckbCopiarComValor");

    dialogs.answerMessageBox(Dialogs::No, kDemorado);
    drive.click("btnCopiarPesquisados");
    // Answering No must leave the destination as it was, still empty.
    EXPECT_EQ(contagem(Horizonte), QStringLiteral("0"));
    dialogs.answerMessageBox(Dialogs::Yes, kDemorado);
    drive.click("btnCopiarPesquisados");
    // MIN of the LIKE test is 1 only when every copied code starts with 403, and the last count
    // shows that all 11 have a total. A copy that used "Consulta" would fail both the count and
    // the prefix.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT COUNT(*), MIN(Pro_Codigo LIKE '403%'), COUNT(Pro_VrTotal) FROM cad_procedimentos "
                            "WHERE Op_ID = 30004")),
        (QList<QStringList>{{"11", "1", "11"}}));
    EXPECT_EQ(linhas(form->GrDestino), 11);

    // No TISS table: the copy stops with its message and the focus on the choice.
    form->lkpTrocaTabela->findChild<LookupComboBinding *>()->setKeyValue(QVariant());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe a tabela TUSS"));
    // Only the TUSS message is scripted, without the question about the delay, so the table has to
    // be checked before the user is asked to confirm.
    drive.click("btnCopiarPesquisados");
    EXPECT_TRUE(form->lkpTrocaTabela->hasFocus());
}

// "Remover Tudo" removes the listed procedures in one transaction: a failure removes none.
TEST_F(Replicacao, RemoveAllIsOneTransaction)
{
    ScriptedDialogs dialogs;
    auto form = abre<TReplicacaoTabelas>();
    FormDriver drive(form.get());
    // The operator whose rows are to go is chosen as the destination, since the removal acts on
    // the destination list and leaves the source alone.
    choose(form->lkpTabelaReferencia, QStringLiteral("Horizonte Coop"));
    choose(form->lkpOperadora, QStringLiteral("Saúde Vida"));
    choose(form->lkpClassificacao, kDiagnosticos);
    choose(form->lkpSubClassificacao, QStringLiteral("Medicina laboratorial"));
    drive.click("btnFiltrarSubClassificacao");
    ASSERT_EQ(linhas(form->GrDestino), 11);

    // Makes the server refuse to delete one of the 11 listed codes, so the removal fails partway.
    recusa("BEFORE DELETE", QStringLiteral("40316521"));
    dialogs.answerMessageBox(Dialogs::Yes, kDemorado);
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover todos os procedimento listados?"));
    dialogs.acceptError(QStringLiteral("recusado pelo servidor"));
    drive.click("btnRemoverTudo");
    // All 22 must still be there: any row deleted before the refusal has to be rolled back.
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("22"));
    // With the trigger left in place the second removal would be refused as well.
    TestDatabase::execAsRoot(QStringLiteral("DROP TRIGGER vestrel35_clientes.tst_recusa_procedimento"));

    dialogs.answerMessageBox(Dialogs::Yes, kDemorado);
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja remover todos os procedimento listados?"));
    drive.click("btnRemoverTudo");
    // Only the 11 listed procedures go, leaving 22 - 11 = 11.
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("11"));
    EXPECT_EQ(linhas(form->GrDestino), 0);
}

TEST_F(Replicacao, HeadOfficeCopiesToAnOperatorOfItsBranch)
{
    // Another head office's branch, and an inactive branch of this one: neither is offered.
    TestDatabase::execAsRoot(QStringLiteral(
        "INSERT INTO vestrel35_administradores.cad_clientes (Cli_ID, Cli_Nome, Cli_Fantasia, Cli_CNPJ_CPF, "
        "Cli_NomeContato, Cli_FoneContato, Cli_Status, Cli_Data, Cli_Endereco, Cli_Num, Cli_Bairro, Cli_Cidade, "
        "Cli_Estado, Cli_CEP, Cli_Fone1, Cli_IDMatriz) VALUES "
        "(38901, 'Filial de outra', 'Outra Filial', '11444777000161', 'Rita', '(11) 3000-0000', 'A', '2025-01-01', "
        "'Rua A', '1', 'Centro', 'São Paulo', 'SP', '01000000', '(11) 3000-0000', 38900), "
        "(38902, 'Filial fechada', 'Filial Fechada', '11444777000242', 'Rita', '(11) 3000-0000', 'R', '2025-01-01', "
        "'Rua B', '2', 'Centro', 'São Paulo', 'SP', '01000000', '(11) 3000-0000', 1)"));
    ScriptedDialogs dialogs;
    auto form = abre<TReplicaTableMatrizFilial>();
    FormDriver drive(form.get());
    EXPECT_EQ(form->lbNomeMatriz->text(), QStringLiteral("Clínica São Lucas"));
    // Each inserted client breaks just one condition: 38901 is active but belongs to head office
    // 38900, while 38902 belongs to this one but has status 'R'.
    EXPECT_EQ(items(form->lkpFilial), QStringList{QStringLiteral("São Lucas Campinas")});
    // Destination operators belong to a branch, so the list stays empty until one is chosen.
    EXPECT_EQ(form->lkpOperadora->count(), 0);
    // The shared lists are not touched.
    EXPECT_NE(form->dsCadProcedimentos, DmClinica->dsCadProcedimentos);

    // Without a search the whole-table copy has nothing to copy.
    dialogs.answerMessageBox(Dialogs::Ok, kSemProcedimentos);
    // Here the copy does not start a search of its own, so a single box appears, where the form
    // between operators shows two.
    drive.click("btnCopiarTabela");

    drive.type("editPesquisar", QStringLiteral("Consulta"));
    dialogs.answerMessageBox(Dialogs::Ok, kOrigemVazia);
    drive.click("btnLocalizar");
    choose(form->lkpTabelaReferencia, QStringLiteral("Saúde Vida"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a filial."));
    // The branch is asked for after the source and before the destination operator, whose list
    // depends on it.
    drive.click("btnLocalizar");
    choose(form->lkpFilial, QStringLiteral("São Lucas Campinas"));
    EXPECT_EQ(items(form->lkpOperadora), (QStringList{"Campinas Med", QStringLiteral("Saúde Vida")}));
    dialogs.answerMessageBox(Dialogs::Ok, kDestinoVazio);
    drive.click("btnLocalizar");
    EXPECT_EQ(mensagens(dialogs),
              (QStringList{kSemProcedimentos, kOrigemVazia, QStringLiteral("Selecione a filial."), kDestinoVazio}));

    choose(form->lkpOperadora, QStringLiteral("Campinas Med"));
    drive.click("btnLocalizar");
    EXPECT_EQ(form->tipoPesquisa(), QStringLiteral("L"));
    EXPECT_EQ(linhas(form->GrOrigem), 3);
    EXPECT_EQ(linhas(form->GrDestino), 0);

    drive.click("ckbCopiarComValor");
    dialogs.answerMessageBox(Dialogs::Yes, kDemorado);
    drive.click("btnCopiarTabela");
    // All 22 procedures reach operator 30007, Campinas Med, although the search listed only 3: the
    // whole-table copy does not follow the filter.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COUNT(Pro_VrTotal) FROM cad_procedimentos WHERE Op_ID = 30007")),
              (QList<QStringList>{{"22", "22"}}));
    EXPECT_EQ(linhas(form->GrDestino), 3); // the destination list, searched by "Consulta", read again
    // The branch has an operator named Saúde Vida too. Its 6 rows must not change, which would
    // expose a copy sent to the wrong operator, and the source keeps its 22.
    EXPECT_EQ(contagem(SaudeVidaFilial), QStringLiteral("6"));
    EXPECT_EQ(contagem(SaudeVida), QStringLiteral("22"));
}

TEST_F(Replicacao, BranchAccountHasNoBranchesToOffer)
{
    TestSession::logout();
    // The account must change before the form is opened, because its name and lists come from the
    // session in force at that point.
    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    ScriptedDialogs dialogs;
    auto form = abre<TReplicaTableMatrizFilial>();
    EXPECT_EQ(form->lbNomeMatriz->text(), QStringLiteral("São Lucas Campinas"));
    EXPECT_EQ(form->lkpFilial->count(), 0);
    // The source list follows the account: these are the two operators the head office sees as
    // destinations after choosing this branch.
    EXPECT_EQ(items(form->lkpTabelaReferencia), (QStringList{"Campinas Med", QStringLiteral("Saúde Vida")}));
}

} // namespace
