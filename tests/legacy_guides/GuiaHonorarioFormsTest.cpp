// The fee guide's screens driven offscreen: the line dialog (its checks in order, the 20-row
// label, lines with or without the professional, a procedure's quantity, an exam's units,
// removals and a guide taken into a lot by another desk), the editor (locks, a refused header,
// the line dialog only after a passing save, a removal and its total, "Fechar" after a refused
// save, the print) and the copy to another professional opened through the form registry.
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "FormRegistry.h"
#include "GuiaAntigaConjunto.h"
#include "ImpHonorario.h"
#include "PdfProbe.h"
#include "RegisteredForms.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaHonorarioIndividual.h"
#include "frmIncluiProcedimentosHonorarios.h"
#include "frmIncluiProcedimentosSADTv400.h"
#include "frmReplicarHonorario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GuiaHonorarioFormsCasos {

namespace {

// The guide inserted by SetUp. The SQL texts below repeat 97201 literally, so both must change
// together.
constexpr qint64 kHon = 97201;
constexpr qint64 kOp = 30002; // surgeon 100 %, first assistant 30 %, anaesthetist 0, UCO "X"

// First column of the first row. Without a row the result is an invalid variant, which also
// answers true to isNull() and 0 to toLongLong(); a null check therefore means something only once
// the row is known to exist.
QVariant valor(const QString &sql, const QVariantList &v = {})
{
    QSqlQuery q = TestDatabase::exec(sql, v);
    return q.next() ? q.value(0) : QVariant();
}

// Counts in the table itself, so it shows what was really written, whatever the grids display.
qint64 linhas(qint64 hon = kHon)
{
    return valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = ?", {hon})
        .toLongLong();
}

class HonorarioTelas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The procedures and doctors are reset along with the guides because tests here change
        // them too: one inserts procedures, another clears a doctor's CPF.
        TestDatabase::reset({"vestrel35_clientes.guia_honorario", "vestrel35_clientes.guia_honorario_procedimentos",
                             "vestrel35_clientes.cad_procedimentos", "vestrel35_clientes.cad_medicos"});
        // The header is complete, so a save passes until a test empties a box. Lot, finalisation
        // flag and password are left out of the insert, and the total starts at 0.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.guia_honorario (Cli_ID, Hon_Codigo, Pac_Codigo, Op_ID, Pac_Matricula, "
            "Hon_NumGuia, Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
            "Hon_ContratadoExecutadoCnes, Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, "
            "Hon_ContratadoExecutanteCNES, Hon_DataInicioFat, Hon_DataFinalFat, Hon_RecemNato, Hon_Atendimento, "
            "Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_Tipo) VALUES "
            "(1, 97201, 35001, 30002, 'CART1', '0000097201', 'SOL1', '111', 'Hospital Central', '1234567', '222', "
            "'Clínica', '7654321', '2026-03-01', '2026-03-02', 'N', 'A', 0, '2026-03-03', 'L', 'N')"));
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        // A static, so the zero stays in force after this test as well.
        frmImpHonorario::PausaPreviaMs = 0;
    }

    // Writes a line straight into the table, with quantity 1 and the same figure as unit and
    // total. The guide's Hon_TotalGuia is not touched and stays 0. The repasse argument goes into
    // the SQL as it is, so a text needs its own quotes, as in "'S'".
    static void linha(const QString &codigo, double total, const char *repasse = "NULL")
    {
        TestDatabase::execAsRoot(
            QStringLiteral("INSERT INTO vestrel35_clientes.guia_honorario_procedimentos (Hon_Codigo, Pro_Codigo, "
                           "Pro_Nome, Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, "
                           "Hon_Seq, Med_ID, Med_Nome, Grau_ID, Hon_CodOpCPF, Con_Repasse) VALUES (97201, '%1', "
                           "'Linha %1', '22', 1, %2, %2, 1, 1, 1, 32001, 'Dra. Marina Lopes', '00', '111', %3)")
                .arg(codigo)
                .arg(total)
                .arg(QLatin1String(repasse)));
    }

    // Later than the guide's billing dates, so a line dated 1 March got its date from the opening
    // data and not from today.
    FixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(10, 0))};
    // Answers are scripted before the action that raises the box, since a modal box holds that
    // action until it is answered.
    ScriptedDialogs dialogs;
};

// The line dialog on the saved guide, as the editor opens it.
struct Dialogo
{
    explicit Dialogo(const QString &atendimento = QStringLiteral("A"))
    {
        const QString a = atendimento;
        // Both flags are statics that outlive the dialog. They are assigned on every construction,
        // before the form exists, so one test's kind of attendance does not carry over to the
        // next.
        frmIncluiProcedimentosHonorarios::SDobraS = a == "A";
        frmIncluiProcedimentosHonorarios::SHospDiaS = a == "D";
        // the set the editor hands the dialog, open on the guide
        EXPECT_TRUE(conjunto.abre(1, kHon));
        // The form receives a pointer to the set, not a copy, so the set must be open by now and
        // outlive the form.
        form = std::make_unique<TIncluiProcedimentosHonorarios>(
            frmIncluiProcedimentosHonorarios::Abertura{kHon, kOp, QDate(2026, 3, 1), a, &conjunto});
        drive = std::make_unique<FormDriver>(form.get());
        form->show();
    }
    void busca(const QString &texto, int linha = 0)
    {
        drive->replace("editBusca", texto);
        drive->click("btnBusca");
        // The search results sit in the data module's shared dataset, and its current row is the
        // selected procedure.
        DmClinica->dsProcedimento->moveTo(linha);
    }
    void profissional(qint64 medId, int grau = 0)
    {
        // No list is closed by a user here, so the close-up handler is called by hand. The grade
        // is set last, so that the index given is the one that stands.
        form->setProfissional(medId);
        form->lkpProfissionalCloseUp();
        form->lkpGrauPart->setCurrentIndex(grau);
    }
    // Members are destroyed in reverse order: the driver first, then the form it drives, then the
    // set the form points to, and this owner last. Reordering them would leave dangling pointers.
    QObject dono;
    GuiaAntigaConjunto conjunto{GuiaAntigaConjunto::Tipo::Honorario, DmClinica->UniConnectionCliente, &dono};
    std::unique_ptr<TIncluiProcedimentosHonorarios> form;
    std::unique_ptr<FormDriver> drive;
};

// The checks run in the order procedure, quantity, access route, technique, operator code or CPF.
// After a refusal the test repairs just that input, so the next click has to stop at the next
// check.
TEST_F(HonorarioTelas, LineDialogChecksInOrderAndWritesPricedLines)
{
    Dialogo d;
    dialogs.answerMessageBox(Dialogs::Ok, "Selecione um procedimento.");
    d.drive->click("Button2");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o que deseja procurar no campo de busca.");
    // Blanks count as an empty search.
    d.drive->replace("editBusca", "   ");
    d.drive->click("btnBusca");

    d.busca("Colecist"); // 880: 800 doctor, 20 film, 60 UCO
    EXPECT_EQ(d.form->lbNomeProcedimentoSelecionado->text(), "Colecistectomia com colangiografia");
    EXPECT_DOUBLE_EQ(d.form->editredAcres->value(), 2.0);
    dialogs.answerMessageBox(Dialogs::Ok, "Informe a quantidade");
    d.drive->click("Button2");
    d.form->editQtde->setValue(1);
    dialogs.answerMessageBox(Dialogs::Ok, "Marque a via de acesso utilizada.");
    // Index -1 leaves no button of the group marked.
    d.form->rbVia->setItemIndex(-1);
    d.drive->click("Button2");
    d.form->rbVia->setItemIndex(1);
    d.form->rbTecnica->setItemIndex(-1);
    dialogs.answerMessageBox(Dialogs::Ok, "Marque a técnica utilizada.");
    d.drive->click("Button2");
    d.form->rbTecnica->setItemIndex(1);
    d.profissional(32001);
    // The code box is emptied and the doctor chosen by index, without the close-up handler. The
    // doctor's CPF is then removed from the table, so the save finds a code neither in the box nor
    // in the register.
    d.form->editCPFCodigoOP->clear();
    d.form->lkpProfissional->setCurrentIndex(d.form->lkpProfissional->findData(32001));
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_medicos SET Med_CPF = NULL WHERE Med_ID = 32001");
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o código na operadora ou o CPF.");
    d.drive->click("Button2");
    // None of the refused saves left a line behind.
    EXPECT_EQ(linhas(), 0);
    d.form->editCPFCodigoOP->setText("11111111111");
    // Called directly so the amounts can be read before saving: 800 + 20 + 60 = 880 per unit,
    // times the factor 2 gives 1.760,00.
    d.form->CalculaTotal();
    EXPECT_EQ(d.form->editValorUnit->text(), "880,00");
    EXPECT_EQ(d.form->editValorTotal->text(), "1.760,00");
    d.drive->click("Button2");
    ASSERT_EQ(linhas(), 1);
    QSqlQuery q = TestDatabase::exec("SELECT * FROM vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = ?",
                                     {kHon});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value("Pro_ValorUnit").toDouble(), 880);
    EXPECT_DOUBLE_EQ(q.value("Pro_ValorTotal").toDouble(), 1760);
    EXPECT_DOUBLE_EQ(q.value("Pro_VrUCO").toDouble(), 60);
    EXPECT_DOUBLE_EQ(q.value("Pro_Red").toDouble(), 2);
    EXPECT_EQ(q.value("Med_ID").toLongLong(), 32001);
    EXPECT_EQ(q.value("Grau_ID").toString(), "00");
    EXPECT_EQ(q.value("Pro_Data").toDate(), QDate(2026, 3, 1));
    // Saving a line also brings the header's total up to date.
    EXPECT_DOUBLE_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {kHon})
                         .toDouble(),
                     1760);
    // the same code again: a repetition, without UCO
    EXPECT_EQ(d.form->editValorUnit->text(), "820,00");
}

TEST_F(HonorarioTelas, LineDialogQuantitiesProfessionalAndTheTwentyRowLabel)
{
    // Codes ZZ00 to ZZ24. Searching "ZZ" finds 25, more than the 20 rows shown, so the label
    // appears; "ZZ0" narrows it to ZZ00 to ZZ09, ten rows, and the label goes away.
    QStringList linhasSql;
    for (int i = 0; i < 25; ++i)
        linhasSql << QStringLiteral("(30002, 'ZZ%1', 'Proc ZZ %1', '2026-01-01', 10, 10, '22')").arg(i, 2, 10, QChar('0'));
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, "
                             "Pro_Data, Pro_VrMedico, Pro_VrTotal, Pro_TabelaTISS) VALUES "
                             + linhasSql.join(','));
    // The exam's price is 30 for the doctor and 10 of UCO; the UCO share is what varies from unit
    // to unit further down.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.cad_procedimentos (Op_ID, Pro_Codigo, Pro_Nome, "
                             "Pro_Data, Pro_VrMedico, pro_UcoValor, Pro_VrTotal, Pro_TabelaTISS) VALUES "
                             "(30002, '40301010', 'Exame X', '2026-01-01', 30, 10, 40, '22')");
    Dialogo d(QStringLiteral("E"));
    d.busca("ZZ");
    EXPECT_TRUE(d.form->lbMaxRegistros->isVisibleTo(d.form.get()));
    d.busca("ZZ0");
    EXPECT_FALSE(d.form->lbMaxRegistros->isVisibleTo(d.form.get()));

    // without the professional: no professional columns
    d.form->editQtde->setValue(1);
    d.form->rbVia->setItemIndex(1);
    // The professional is chosen before the box is ticked, so the null columns show that the tick
    // overrides a filled choice.
    d.profissional(32001);
    d.form->ckbMedicoNao->setChecked(true);
    d.drive->click("Button2");
    // Must hold before the null checks, which would also pass if no line existed.
    ASSERT_EQ(linhas(), 1);
    EXPECT_TRUE(valor("SELECT Med_ID FROM vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = ?",
                      {kHon})
                    .isNull());
    EXPECT_TRUE(valor("SELECT Grau_ID FROM vestrel35_clientes.guia_honorario_procedimentos WHERE Hon_Codigo = ?",
                      {kHon})
                    .isNull());

    // a procedure with quantity 2: the message, one line
    d.form->ckbMedicoNao->setChecked(false);
    d.form->editCPFCodigoOP->setText("11111111111");
    d.form->editQtde->setValue(2);
    // The script is optional, so what this step firmly checks is the count below: one more line,
    // not two.
    dialogs.answerMessageBox(Dialogs::Ok, "Para procedimentos com a quantidade maior do que 1").times(2).optional();
    d.drive->click("Button2");
    EXPECT_EQ(linhas(), 2);

    // an exam of quantity 3: three lines, UCO whole, 70 %, none
    d.busca("Exame X");
    d.form->editQtde->setValue(3);
    d.form->rbTecnica->setItemIndex(1);
    d.drive->click("Button2");
    // Two lines from before plus one for each of the three units.
    EXPECT_EQ(linhas(), 5);
    // The order matters, as the expected list goes unit by unit: 10, then 70 % of it, 7, then 0.
    QSqlQuery q = TestDatabase::exec("SELECT Pro_VrUCO FROM vestrel35_clientes.guia_honorario_procedimentos "
                                     "WHERE Hon_Codigo = ? AND Pro_Codigo = '40301010' ORDER BY Hon_ProCodigo",
                                     {kHon});
    QList<double> uco;
    while (q.next())
        uco << q.value(0).toDouble();
    EXPECT_EQ(uco, (QList<double>{10, 7, 0}));
}

TEST_F(HonorarioTelas, LineDialogOpenedWithoutASetOpensTheGuidesOwn)
{
    linha("1", 50);
    linha("2", 70);
    // Closed first, so that a dialog leaning on the data module's dataset would show by finding no
    // rows or by opening it again.
    DmClinica->dsExibeProcedHonorario->close();
    TIncluiProcedimentosHonorarios d(frmIncluiProcedimentosHonorarios::Abertura{kHon, kOp, QDate(2026, 3, 1), "A"});
    d.show();
    // Stops here if the grid has no model, as the next line dereferences it.
    ASSERT_NE(d.DBGrid2->model(), nullptr);
    EXPECT_EQ(d.DBGrid2->model()->rowCount(), 2);
    EXPECT_FALSE(DmClinica->dsExibeProcedHonorario->isOpen());
}

TEST_F(HonorarioTelas, LineDialogRemovalsAndAGuideTakenIntoALot)
{
    linha("1", 50, "'S'");
    linha("2", 70);
    Dialogo d;
    CatalogDataset &l = *d.conjunto.linhas; // the set the dialog was handed
    // Makes the line current, since the removal button acts on the current row of this set. An
    // ASSERT inside a lambda leaves just the lambda, so a failed search is reported while the test
    // goes on.
    auto vaiPara = [&](const char *codigo) { ASSERT_TRUE(l.locate("Pro_Codigo", QString::fromLatin1(codigo))); };
    vaiPara("1");
    dialogs.answerMessageBox(Dialogs::Ok, "O repasse deste procedimento já foi feito, alteração não permitida.");
    d.drive->click("Button1");
    vaiPara("2");
    dialogs.answerMessageBox(Dialogs::No, "Deseja exluir este procedimento?");
    d.drive->click("Button1");
    // Covers two attempts: the paid-out line that was refused and the removal answered with No.
    EXPECT_EQ(linhas(), 2);
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
    d.drive->click("Button1");
    EXPECT_EQ(linhas(), 1);
    // The total is summed from the remaining lines. It was still 0 in the header at this point, so
    // subtracting the removed 70 would have given -70 and not 50.
    EXPECT_DOUBLE_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {kHon})
                         .toDouble(),
                     50);

    // another desk puts the guide in a lot: "Salvar" is refused, nothing inserted
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = 7 WHERE Hon_Codigo = 97201");
    // The dialog was opened while the guide was still free, so the refusal depends on the save
    // reading the lot from the database again.
    d.busca("Colecist");
    d.form->editQtde->setValue(1);
    d.form->rbVia->setItemIndex(1);
    // Without a professional, the code or CPF check cannot stop the save before the lot does.
    d.form->ckbMedicoNao->setChecked(true);
    dialogs.answerMessageBox(Dialogs::Ok, "A guia está em um lote, retire antes de alterar.");
    d.drive->click("Button2");
    EXPECT_EQ(linhas(), 1);
}

// The editor of an existing guide, as the older lots open it.
struct Editor
{
    explicit Editor(qint64 hon = kHon)
        : form(Aberturas::GuiaHonorario3x{hon}), drive(&form)
    {
        form.show();
    }
    // Declared before the driver, which is built with its address.
    TGuiaHonorarioIndividual form;
    FormDriver drive;
};

TEST_F(HonorarioTelas, EditorLocksAtOpening)
{
    struct Caso
    {
        const char *preparo;
        const char *mensagem;
    };
    // The second statement also clears the lot set by the first, so the finalised guide is tested
    // by itself.
    const Caso casos[] = {
        {"UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = 3 WHERE Hon_Codigo = 97201",
         "Esta guia já se encontra em um lote, para alterar, remova do lote."},
        {"UPDATE vestrel35_clientes.guia_honorario SET Hon_Lote = NULL, Con_FatFinaliz = 'F' WHERE Hon_Codigo = 97201",
         "Esta guia já se encontra finalizada."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        TestDatabase::execAsRoot(QString::fromLatin1(c.preparo));
        // Scripted before the editor is built, because the message comes up while it opens.
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.mensagem));
        Editor e;
        EXPECT_FALSE(e.form.Button1->isEnabled());
        EXPECT_FALSE(e.form.actIncluir->isEnabled());
        // A locked guide can still be printed.
        EXPECT_TRUE(e.form.btnConImprime->isEnabled());
    }
}

TEST_F(HonorarioTelas, EditorRefusedHeaderOpensNoDialogAndFecharLeavesTheRow)
{
    Editor e;
    // A good change next to a bad one: the new password is valid, the emptied card is not, and the
    // save must reject both together.
    e.drive.replace("editSenha", "NOVA");
    e.form.editCat->clear();
    // the dialog is not opened after a refused save (no script for it: it would fail the test)
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o número da carteira do paciente.");
    e.form.actIncluir->trigger();
    // Closing tries to save as well, so the same message comes a second time; the form then closes
    // in spite of the refusal.
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o número da carteira do paciente.");
    e.drive.click("Button3");
    EXPECT_FALSE(e.form.isVisible());
    EXPECT_EQ(valor("SELECT Pac_Matricula FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {kHon})
                  .toString(),
              "CART1");
    EXPECT_TRUE(valor("SELECT Hon_Senha FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {kHon}).isNull());
}

TEST_F(HonorarioTelas, EditorSavesAndOpensTheLineDialogThenRemovesTheOnlyLine)
{
    Editor e;
    e.drive.replace("editSenha", "NOVA");
    // Registered before the action is triggered, because the modal dialog blocks until it is
    // closed. The handler therefore has to end with btnFecha, or the trigger would not return.
    dialogs.onModal("TIncluiProcedimentosHonorarios", [](QWidget *w) {
        auto *d = static_cast<TIncluiProcedimentosHonorarios *>(w);
        FormDriver dd(d);
        dd.replace("editBusca", "Colecist");
        dd.click("btnBusca");
        d->editQtde->setValue(1);
        d->rbVia->setItemIndex(1);
        d->ckbMedicoNao->setChecked(true);
        dd.click("Button2");
        dd.click("btnFecha");
    });
    e.form.actIncluir->trigger();
    // The password was typed but not saved by hand, so finding it in the table proves that opening
    // the line dialog saved the header.
    EXPECT_EQ(valor("SELECT Hon_Senha FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {kHon}).toString(),
              "NOVA");
    ASSERT_EQ(linhas(), 1);
    // The editor reads the total again once the dialog has closed.
    EXPECT_EQ(e.form.DBText33->text(), "R$ 1.760,00");

    // Puts the set on a row, because the removal works on the current line.
    e.form.conjunto().linhas->first(); // the editor's own lines
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
    dialogs.answerMessageBox(Dialogs::Ok, "Procedimento excluído.");
    e.form.actExcluir->trigger();
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(e.form.DBText33->text(), "R$ 0,00");
    EXPECT_DOUBLE_EQ(valor("SELECT Hon_TotalGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {kHon})
                         .toDouble(),
                     0);

    // a paid-out line stays
    linha("9", 40, "'S'");
    // The paid-out line was inserted behind the editor's back, so its set must be refreshed before
    // that line can become current.
    e.form.conjunto().linhas->refresh();
    e.form.conjunto().linhas->first();
    dialogs.answerMessageBox(Dialogs::Ok, "O repasse deste procedimento já foi feito, alteração não permitida.");
    e.form.actExcluir->trigger();
    EXPECT_EQ(linhas(), 1);
}

TEST_F(HonorarioTelas, ALineRemovedKeepsTheChosenPatientAndTheTypedHeader)
{
    linha("2", 70);
    const QString outro =
        valor("SELECT Pac_Nome FROM vestrel35_clientes.cad_paciente WHERE Cli_ID = 1 AND Pac_Codigo = 35002").toString();
    // An empty name would make the comparisons below meaningless, so the test stops here without
    // it.
    ASSERT_FALSE(outro.isEmpty());
    Editor e;
    ASSERT_NE(e.form.editPacNome->text(), outro);
    // another patient found by the search: the name box follows the editor's patient row
    dialogs.onModal("LocalizarPaciente", [&outro](QWidget *w) {
        // Plays the part of the user's search by loading the shared patient dataset. Closing with
        // reject() is enough, as the editor then shows the row this dataset holds.
        CatalogDataset &busca = *DmClinica->dsVestrelPaciente;
        // Closed before the parameters change and opened afterwards, so the query runs with the
        // new ones.
        busca.close();
        busca.setParam("pCLIID", 1);
        busca.setParam("pPacNome", outro);
        busca.setParam("pPacCodigo", -1);
        busca.setParam("pPacStatus", "A");
        busca.open();
        static_cast<QDialog *>(w)->reject();
    });
    e.drive.click("btnPaciente");
    EXPECT_EQ(e.form.editPacNome->text(), outro);
    e.drive.replace("editSenha", "DIGITADA");
    // a line removed: the lines and the total are read again, the rest stays as it was
    e.form.conjunto().linhas->first();
    dialogs.answerMessageBox(Dialogs::Yes, "Deseja exluir este procedimento?");
    dialogs.answerMessageBox(Dialogs::Ok, "Procedimento excluído.");
    e.form.actExcluir->trigger();
    // It was the guide's single line, hence the total of zero next.
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(e.form.DBText33->text(), "R$ 0,00");
    EXPECT_EQ(e.form.editPacNome->text(), outro);
    EXPECT_EQ(e.form.editSenha->text(), "DIGITADA");
}

TEST_F(HonorarioTelas, NewGuideWithoutCardIsNotSavedAndTakesNoLine)
{
    const qint64 antes = valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong();
    // Opened from an operator and a patient alone, with no row in the table yet.
    TGuiaHonorarioIndividual form(Aberturas::GuiaHonorario3xNova{kOp, 35001});
    form.show();
    // The order of the two answers matters: the save complains about the card first, then the
    // inclusion refuses because there is still no saved guide.
    dialogs.answerMessageBox(Dialogs::Ok, "Informe o número da carteira do paciente.");
    dialogs.answerMessageBox(Dialogs::Ok, "Antes de incluir um procedimento, preencha todo o cabeçalho da guia e salve.");
    form.actIncluir->trigger();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong(), antes);

    // filled in: the first save inserts the row with its number
    FormDriver drive(&form);
    drive.replace("editCat", "C1");
    drive.replace("editNumGuiaSol", "S1");
    drive.replace("editExecutadoCNPJ", "1");
    drive.replace("editExecutado", "Hospital");
    drive.replace("editExecutadoCnes", "1");
    drive.replace("editExecutanteCNPJ", "2");
    drive.replace("editExecutante", "Clínica");
    drive.replace("editExecutanteCNES", "2");
    form.rgAtendimento->setItemIndex(0);
    drive.click("Button1");
    // The key turns positive with the insert, and the queries below depend on it.
    ASSERT_GT(form.chave(), 0);
    // The guide number comes from the new key, padded with zeros to 10 digits: key 97202 would
    // give "0000097202".
    EXPECT_EQ(valor("SELECT Hon_NumGuia FROM vestrel35_clientes.guia_honorario WHERE Hon_Codigo = ?", {form.chave()})
                  .toString(),
              QString::number(form.chave()).rightJustified(10, '0'));
    EXPECT_EQ(form.editNumGuia->text(), QString::number(form.chave()).rightJustified(10, '0'));
}

TEST_F(HonorarioTelas, PrintIsLandscapeWithTheLinesInBothBands)
{
    linha("31009336", 200);
    Editor e;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("honorario.pdf");
    // The file name is answered in advance, as the export asks for it from inside the preview.
    dialogs.answerSaveFile(pdf);
    // The preview is modal too: the handler exports first and then closes it, which lets the click
    // on the print button return.
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    e.drive.click("btnConImprime");
    // Without the file there is no text to probe, so the test stops here.
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = PdfProbe::flatText(pdf);
    EXPECT_TRUE(texto.contains("GUIA DE HONORÁRIO INDIVIDUAL"));
    EXPECT_TRUE(texto.contains("Registro: 97201"));
    EXPECT_TRUE(texto.contains("Linha 31009336"));
    EXPECT_TRUE(texto.contains("Dra. Marina Lopes"));
    EXPECT_TRUE(texto.contains("Identificação do(s) Profissiona(is) Executante(s)"));

    // Built directly from a minimal header and no lines, so the page orientation is checked
    // without a preview.
    TTISSImpHonorario semLinhas({{"Hon_Codigo", 1}}, {});
    EXPECT_EQ(semLinhas.RepTissGuia.pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(HonorarioTelas, ReplicationThroughTheRegistry)
{
    linha("31009336", 200);
    // The registry is shared by the whole process, so the entry is taken out again after the form
    // has closed.
    FormRegistry::add(Aberturas::kReplicarHonorario, frmReplicarHonorario::ReplicarHonorario);
    // the form reads the guide's lines itself: nothing of the data module's is loaded for it
    DmClinica->dsExibeProcedHonorario->close();
    const qint64 antes = valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong();
    qint64 medico = 0;
    dialogs.onModal("TReplicarHonorario", [&medico](QWidget *w) {
        auto *r = static_cast<TReplicarHonorario *>(w);
        ASSERT_GT(r->lkpProfissional->count(), 0);
        r->lkpProfissional->setCurrentIndex(0);
        // Kept outside the handler, because the query at the end looks for the copied line by this
        // doctor.
        medico = r->lkpProfissional->currentData().toLongLong();
        // Index 1 is grade "01", the first assistant.
        r->lkpGrauPart->setCurrentIndex(1);
        FormDriver(r).click("Button1");
    });
    dialogs.answerMessageBox(Dialogs::Ok, "Conta replicada.");
    RegisteredForms::openModal(Aberturas::kReplicarHonorario, {.Hon_Codigo = kHon});
    FormRegistry::remove(Aberturas::kReplicarHonorario.nome);
    // Exactly one new guide, so the original was copied and not moved.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vestrel35_clientes.guia_honorario").toLongLong(), antes + 1);
    // The source guide is excluded, leaving the copy's line: the first assistant earns 30 % of
    // 200, which is 60.
    EXPECT_EQ(valor("SELECT MAX(Pro_ValorUnit) FROM vestrel35_clientes.guia_honorario_procedimentos P JOIN "
                    "vestrel35_clientes.guia_honorario G ON G.Hon_Codigo = P.Hon_Codigo WHERE G.Hon_Codigo <> 97201 "
                    "AND P.Grau_ID = '01' AND P.Med_ID = ?",
                    {medico})
                  .toDouble(),
              60.0);
}

} // namespace

} // namespace GuiaHonorarioFormsCasos
