// The 3.x SP/SADT guide editor driven offscreen on fixture guides (the agenda's doctor is another
// one): the shown defaults, the locks at opening, "Salvar" refused and passing, "Cancelar",
// "Fechar", a guide put in a lot after opening, the values kept out of sight, the removal of a
// line, an over-long cooperative, and what reached the database.
#include "DmClinicaDados.h"
#include "GuiaAntigaConjunto.h"
#include "FormDriver.h"
#include "LinhasGuiaFixture.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmGuiaSADTFaturamento.h"
#include "frmIncluiProcedimentosSADTv400.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace GuiaSADTFaturamentoCasos {

namespace {

// One guide serves all the tests of this file. daGuia() and linhas() read it from the database,
// and each SetUp writes it anew.
constexpr qint64 kGuia = 969901;
constexpr qint64 kMedicoGuia = 968001;  // the guide's doctor, in the cooperative
constexpr qint64 kMedicoAgenda = 968003; // the agenda's current row's doctor

// Reads one column of the stored guide, past the form, so a test can tell what is shown from what
// was saved. The column name is put into the text because a name cannot be bound as a parameter. A
// missing guide gives an invalid QVariant, for which isNull() is true as well.
QVariant daGuia(const char *coluna)
{
    QSqlQuery q = TestDatabase::exec(
        QStringLiteral("SELECT %1 FROM vestrel35_clientes.consulta WHERE Con_Codigo = ?").arg(QLatin1String(coluna)),
        {kGuia});
    return q.next() ? q.value(0) : QVariant();
}

// Counts the stored lines. The -1 keeps a query without a result apart from a guide that has 0
// lines.
int linhas()
{
    QSqlQuery q = TestDatabase::exec(
        QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.consulta_procedimentos WHERE Con_Codigo = ?"), {kGuia});
    return q.next() ? q.value(0).toInt() : -1;
}

// Opens the real editor on a stored guide, with the message boxes answered by a script. A test
// prepares rows, queues the answers, creates an Editor, acts on its widgets and then compares both
// the boxes and the database.
class GuiaSADTFaturamentoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"vestrel35_clientes.consulta", "vestrel35_clientes.consulta_procedimentos",
                             "vestrel35_clientes.consulta_outrasdespesas", "vestrel35_clientes.cad_procedimentos",
                             "vestrel35_clientes.cad_paciente", "vestrel35_clientes.configura_guias",
                             "vestrel35_clientes.cad_cooperativa", "vestrel35_clientes.rel_coopoperadora1",
                             "vestrel35_clientes.rel_coopmedico"});
        LinhasGuiaFixture::carrega();
        // The rows are linked so that each default has one source. The guide's operator 968001 is
        // the patient's second slot, and the cooperative is tied to that operator and to doctor
        // 968001. The agenda's doctor 968003 gets no cooperative link here, so defaults taken from
        // the wrong doctor would show.
        TestDatabase::execAsRoot(QStringLiteral(
            "INSERT INTO vestrel35_clientes.cad_paciente (Cli_ID, Pac_Codigo, Pac_Data, Pac_Nome, Pac_Status, Op_CodOP, "
            "Pac_Matricula, Op_CodOP2, Pac_Matricula2, Pac_Validade2) VALUES "
            "(1, 969901, '2026-01-02', 'Paciente do Editor', 'A', 1, 'SLOT1', 968001, 'SLOT2', '2027-06-30');"
            "INSERT INTO vestrel35_clientes.consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
            "Con_Status, Con_Origem, Op_ID, Pac_Codigo, Cbo_Codigo, Con_TotalProced, Con_TotalGeral) VALUES "
            "(1, 969901, '2026-03-10', '08:00', '2026-03-10 08:00', 968001, 'R', 'E', 968001, 969901, '225125', 0, 0);"
            "INSERT INTO vestrel35_clientes.cad_cooperativa (cop_ID, Cli_ID, cop_Nome, cop_CNPJ, cop_DataInclui, "
            "cop_Status) VALUES (969901, 1, 'Cooperativa dos Médicos', '11222333000144', '2026-01-02', 'A');"
            "INSERT INTO vestrel35_clientes.rel_coopoperadora1 (Op_ID, cop_ID, rel_Status) VALUES (968001, 969901, 'A');"
            "INSERT INTO vestrel35_clientes.rel_coopmedico (Med_ID, Cop_ID, rel_Status) VALUES (968001, 969901, 'A');"
            "INSERT INTO vestrel35_clientes.configura_guias (Op_ID, CfgOrigem, CfgDataAtualiza, CfgDiretaLote, "
            "CfgCaraterAtendPadrao, CfgNumCartao) VALUES (968001, 'E', '2026-01-02', 'S', 3, 'S');"));
        TestSession::loginAs(TestSession::User::Administrador);
        // The flag lives outside the form and keeps its value between tests. One test below sets
        // it to false, so it is set back here before each test.
        frmGuiaSADTFaturamento::ValoresVisiveisSADT = true;
    }

    // Writes a line straight into the table, past the editor. The payout flag and the total can be
    // chosen, because the removal test needs a paid-out line beside a free one with another value.
    void linha(const char *repasse = "N", double total = 46.2)
    {
        TestDatabase::exec(QStringLiteral("INSERT INTO vestrel35_clientes.consulta_procedimentos (Con_Codigo, Pro_Codigo, "
                                          "Pro_Nome, Pro_Qtde, Pro_Aut, Pro_ValorUnit, Pro_ValorTotal, Pro_Red, Pro_Porte, "
                                          "Pro_Seq, Con_repasse) VALUES (?, '40805018', 'RX', 1, 1, ?, ?, 1, 0, 1, ?)"),
                           {kGuia, total, total, repasse});
        // Since the line bypassed the editor, the guide's totals are brought in step here.
        // Otherwise the header would keep the 0 of SetUp while lines exist.
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_TotalProced = "
                                          "(SELECT SUM(Pro_ValorTotal) FROM vestrel35_clientes.consulta_procedimentos "
                                          "WHERE Con_Codigo = ?), Con_TotalGeral = Con_TotalProced WHERE Con_Codigo = ?"),
                           {kGuia, kGuia});
    }

    // The editor as the agenda opens it (the agenda's row is another doctor's).
    struct Editor
    {
        // Opening may already show messages, so a test that expects one must queue its answer
        // before it creates the Editor.
        Editor() : form(Aberturas::Guia3x{kGuia, kMedicoAgenda, false, false}), drive(&form)
        {
            form.show();
        }
        // Declared before the driver, which takes its address. Members are destroyed in reverse
        // order, so the driver goes first and does not outlive the form.
        TGuiaSADTFaturamento form;
        FormDriver drive;
    };

    // Holds the prepared answers. An answer is queued before the action that opens the box,
    // because a modal box keeps the caller waiting until it is closed.
    ScriptedDialogs dialogs;
};

} // namespace

// Opens a guide that has none of these values stored and checks where each default comes from: the
// guide's code, the rule row, the patient's slot or the cooperative. The last checks make sure
// that showing the defaults does not save them.
TEST_F(GuiaSADTFaturamentoTest, AGuideShowsItsDefaultsFromTheGuideItsDoctorAndTheOperatorsRules)
{
    Editor e;
    auto &f = e.form;
    // The code 969901 padded with zeros to 15 digits.
    EXPECT_EQ(f.editSADTNumGuia->text(), "000000000969901");
    EXPECT_EQ(f.rgSADTRecemNato->itemIndex(), 1);  // "N"
    EXPECT_EQ(f.rgSADTStatus->itemIndex(), 1);     // CfgDiretaLote: "L"
    EXPECT_EQ(f.rgSADTTpSaida->itemIndex(), 4);    // "5"
    EXPECT_EQ(f.rgSADTCarAtend->itemIndex(), 0);   // "E"
    // Comes from CfgCaraterAtendPadrao = 3 in the rule row; when that default is 0, as in a later
    // test, the list starts with nothing chosen.
    EXPECT_EQ(f.lkpTipoAtendimento->currentData().toString(), "03");
    EXPECT_EQ(f.editSADTCat->text(), "SLOT2");     // the second slot is this operator's
    EXPECT_EQ(f.editSADTContratSolic->text(), QString::fromUtf8("Cooperativa dos Médicos"));
    EXPECT_EQ(f.editSADTContratadoSolCNPJ->text(), "11222333000144");
    EXPECT_EQ(f.lbCboSolicitante->text(), "225125");
    EXPECT_EQ(f.lbSolicitante->text(), QString::fromUtf8("Dra. Lívia Linhas")); // the guide's doctor
    EXPECT_TRUE(f.Button1->isEnabled());
    // nothing stored by showing
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());
    EXPECT_TRUE(daGuia("Con_ContratadoSol").isNull());
}

// Follows values in both directions between the boxes and the data set's current row, which stays
// in edit state from the opening. "Cancelar" must then reset the row, the boxes and the sign of
// pending changes together.
TEST_F(GuiaSADTFaturamentoTest, TheHeaderBoxesShowTheSetsRowInEditUntilCancelled)
{
    linha();
    Editor e;
    auto &f = e.form;
    // A reference to the editor's own data set, so the checks see its unsaved row, while daGuia()
    // sees the stored one.
    const CatalogDataset &g = *f.conjunto().guia;
    // the defaults are in the row, not stored
    EXPECT_EQ(g.state(), Dataset::State::Edit);
    EXPECT_EQ(g.value("Con_ContratadoSol").toString(), QString::fromUtf8("Cooperativa dos Médicos"));
    EXPECT_EQ(g.value("Con_TipoAtendimento").toString(), "03");
    EXPECT_EQ(f.editSADTContratadoSolCNPJ->maxLength(), 14); // the box keeps its own width
    // what is typed or chosen goes into the row
    e.drive.replace("editSADTNumGuiaPrin", "5566");
    // Set through the widgets themselves, as a date box and a radio group have no text to type.
    // The row must follow each kind of widget, not just the line edits.
    f.editSADTDataSol->setDate(QDate(2026, 3, 9));
    f.rgIndicAcidente->setItemIndex(1);
    EXPECT_EQ(g.value("Con_NumGuiaPrincipal").toString(), "5566");
    EXPECT_EQ(g.value("Con_DataSolicitacao").toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(g.value("Con_IndicaAcidente").toString(), "1");
    // "Cancelar": the stored row, its boxes blank again
    dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8("Alterações descartadas."));
    // Called directly, as the button would do. The message answered above appears during this
    // call.
    f.Button2Click();
    EXPECT_EQ(g.state(), Dataset::State::Browse);
    EXPECT_TRUE(f.editSADTNumGuiaPrin->text().isEmpty());
    EXPECT_EQ(f.editSADTDataSol->date(), QDate(1900, 1, 1)); // shown blank
    EXPECT_EQ(f.rgIndicAcidente->itemIndex(), -1);
    // After cancelling, nothing may count as pending, or closing would ask about changes that are
    // already gone.
    EXPECT_FALSE(f.alterada());
    EXPECT_TRUE(daGuia("Con_NumGuiaPrincipal").isNull());
}

// A guide that is both finished and in a lot has two reasons to be locked. One message is shown,
// the one for finished, and the second is left out.
TEST_F(GuiaSADTFaturamentoTest, AFinishedGuideInALotShowsOneMessageAndLocks)
{
    // Both states are stored before the editor exists, because the lock is decided while the form
    // opens.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.consulta SET Con_FatFinaliz = 'F', ID_Lote = 4 WHERE Con_Codigo = 969901"));
    dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8("Esta guia já se encontra finalizada."));
    Editor e;
    EXPECT_FALSE(e.form.Button1->isEnabled());
    EXPECT_FALSE(e.form.actIncluirProcedimento->isEnabled());
    // The lock covers the changes to the guide; printing stays possible.
    EXPECT_TRUE(e.form.btnConImprime->isEnabled());
    EXPECT_FALSE(dialogs.sawText(QString::fromUtf8("em um lote")));
}

// Saves twice with the same open editor: first refused for want of a line, then accepted. In
// between the guide must stay unsaved, although its defaults are already on the screen.
TEST_F(GuiaSADTFaturamentoTest, SaveIsRefusedWithoutLinesThenStoresTheHeaderReleased)
{
    Editor e;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Pelo menos um procedimento deve ser informado."));
    EXPECT_FALSE(e.form.Button1Click());
    // Con_NumGuia is filled by default and is null in the stored row, so it serves in these tests
    // as the sign of whether a save has written anything.
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());
    // The line is written while the editor is open. The second save finds it, so the line check
    // does not rest on what was loaded at opening.
    linha();
    e.form.rgSADTStatus->setItemIndex(0); // "Aguardando": the rule forces "L" at every save
    e.drive.replace("editSADTNumGuiaPrin", "7788");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    EXPECT_TRUE(e.form.Button1Click());
    EXPECT_EQ(daGuia("Con_LiberaLote").toString(), "L");
    EXPECT_EQ(daGuia("Con_NumGuia").toString(), "000000000969901");
    EXPECT_EQ(daGuia("Con_NumGuiaPrincipal").toString(), "7788");
    EXPECT_EQ(daGuia("Con_TipoAtendimento").toString(), "03");
    EXPECT_EQ(daGuia("Pac_Matricula").toString(), "SLOT2");
    EXPECT_EQ(daGuia("Con_ContratadoSol").toString(), QString::fromUtf8("Cooperativa dos Médicos"));
    // The sum of the single line, 46.20, which the save must keep in the guide's total.
    EXPECT_DOUBLE_EQ(daGuia("Con_TotalGeral").toDouble(), 46.2);
    EXPECT_FALSE(e.form.alterada());
}

// The operator's attendance rule (CfgCaraterAtend) asks for box 32, the attendance type: without
// one "Salvar" paints that box and writes nothing, whatever box 21 holds; with one it saves.
TEST_F(GuiaSADTFaturamentoTest, TheAttendanceRuleAsksForTheAttendanceType)
{
    // The default is set to 0 along with the rule. With the 3 from SetUp the box would open at
    // "03", and the rule would have nothing to complain about.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.configura_guias SET CfgCaraterAtend = 'S', "
                                            "CfgCaraterAtendPadrao = 0 WHERE Op_ID = 968001 AND CfgOrigem = 'E'"));
    linha();
    Editor e;
    auto &f = e.form;
    EXPECT_EQ(f.lkpTipoAtendimento->currentIndex(), -1);
    EXPECT_EQ(f.rgSADTCarAtend->itemIndex(), 0); // "Eletiva", preset
    EXPECT_FALSE(f.Button1Click());
    // The three numbers are the colour painted on a refused box. No message box is queued here,
    // because a missing required field is marked without a text.
    EXPECT_TRUE(f.lkpTipoAtendimento->styleSheet().contains(QStringLiteral("240, 79, 83")));
    EXPECT_TRUE(f.rgSADTCarAtend->styleSheet().isEmpty());
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());
    // Chosen by its code through findData, not by position, so the test does not depend on the
    // order of the list.
    f.lkpTipoAtendimento->setCurrentIndex(f.lkpTipoAtendimento->findData(QStringLiteral("05")));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    EXPECT_TRUE(f.Button1Click());
    EXPECT_EQ(daGuia("Con_TipoAtendimento").toString(), "05");
    // A successful save must also take the paint off again.
    EXPECT_TRUE(f.lkpTipoAtendimento->styleSheet().isEmpty());
}

// A password typed without its validity: "Salvar" says why in an error box naming the box
// ("6-Validade"), paints it and writes nothing; with the validity typed it saves both.
TEST_F(GuiaSADTFaturamentoTest, APasswordWithoutItsValidityIsRefusedNamingTheBox)
{
    linha();
    Editor e;
    auto &f = e.form;
    // The password alone meets no other obstacle here: the guide has a line, and the rule row of
    // SetUp sets no password rule.
    e.drive.replace("editSADTSenha", QStringLiteral("778899"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("6-Validade: a validade da senha deve ser informada"));
    EXPECT_FALSE(f.Button1Click());
    const auto *box = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    // The scripted answer above gives just the beginning of the text, so the complete wording is
    // compared here.
    EXPECT_EQ(box->text, QStringLiteral("6-Validade: a validade da senha deve ser informada junto com a senha."));
    EXPECT_EQ(box->icon, Dialogs::Icon::Error);
    EXPECT_EQ(dialogs.texts().size(), 1); // that one box, and no "A guia foi salva."
    EXPECT_TRUE(f.editSADTValidadeSenha->styleSheet().contains(QStringLiteral("240, 79, 83")));
    EXPECT_TRUE(daGuia("Con_Senha").isNull());
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());

    // The same editor is used again: the refused save has to leave the typed password in place, so
    // adding the date is all that is needed.
    f.editSADTValidadeSenha->setDate(QDate(2026, 4, 10));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    EXPECT_TRUE(f.Button1Click());
    EXPECT_EQ(daGuia("Con_Senha").toString(), "778899");
    EXPECT_EQ(daGuia("Con_Validade_Senha").toDate(), QDate(2026, 4, 10));
    EXPECT_TRUE(f.editSADTValidadeSenha->styleSheet().isEmpty());
}

// Tests the ways to leave without saving in one sitting: "Cancelar", then "Fechar" answered with
// No, then with Yes. The stored row is read after the editor is gone.
TEST_F(GuiaSADTFaturamentoTest, CancelAndCloseLeaveTheStoredRow)
{
    linha();
    {
        Editor e;
        e.drive.replace("editSADTNumGuiaPrin", "1234");
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8("Alterações descartadas."));
        e.form.Button2Click();
        EXPECT_TRUE(e.form.editSADTNumGuiaPrin->text().isEmpty());
        // Typed again, because "Cancelar" has just discarded the first entry and closing would
        // otherwise have no typed change to ask about.
        e.drive.replace("editSADTNumGuiaPrin", "1234");
        dialogs.answerMessageBox(Dialogs::No, QStringLiteral("A guia foi alterada e não foi salva"));
        e.form.Button3Click();
        // No must leave the form open with its changes; the second Button3Click depends on them to
        // ask again.
        EXPECT_TRUE(e.form.isVisible());
        dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("A guia foi alterada e não foi salva"));
        e.form.Button3Click();
        EXPECT_FALSE(e.form.isVisible());
    }
    EXPECT_TRUE(daGuia("Con_NumGuiaPrincipal").isNull());
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());
    // printing asks for a save first while edits are pending
    Editor e;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Para imprimir a guia clique em salvar antes."));
    e.form.btnConImprimeClick();
}

// The editor opens while the guide is free, so its buttons are not locked. The three writes must
// therefore look at the stored state again when they are called, and each refuses with a message
// of its own.
TEST_F(GuiaSADTFaturamentoTest, AGuidePutInALotAfterOpeningRefusesEveryWrite)
{
    linha();
    Editor e;
    // Changes the row behind the open form, as another user could do. The form gets no signal of
    // it.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote = 9 WHERE Con_Codigo = 969901"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Esta guia já se encontra em um lote, para alterar, remova do lote."));
    EXPECT_FALSE(e.form.Button1Click());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia está em um lote, retire antes de recalcular."));
    e.form.Recalcular();
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia está em um lote, retire antes de alterar."));
    e.form.IncluirProcedimento();
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());
    // Neither the recalculation nor the inclusion touched the single line, and the save left the
    // header as it was.
    EXPECT_EQ(linhas(), 1);
}

// Combines two things on one guide: the value columns hidden by the shared flag, and the removal
// of lines, where a paid-out line is refused and a free one is removed after a question.
TEST_F(GuiaSADTFaturamentoTest, RemovingLinesAndValuesOutOfSight)
{
    // The two lines have different totals, 46.20 for the paid-out one and 10.00 for the free one,
    // so the total at the end tells which of them was removed.
    linha("S");
    linha("N", 10);
    // Has to be set before the Editor is created, since the columns are checked right after
    // opening.
    frmGuiaSADTFaturamento::ValoresVisiveisSADT = false;
    Editor e;
    EXPECT_TRUE(e.form.grdProcedimentos->isColumnHidden(4)); // "27-Vr. Unit"
    EXPECT_TRUE(e.form.grdProcedimentos->isColumnHidden(6)); // "28-Vr. Tot"
    EXPECT_FALSE(e.form.grdProcedimentos->isColumnHidden(2));
    EXPECT_TRUE(e.form.lbTotalGeral->isHidden());
    CatalogDataset &l = *e.form.conjunto().linhas; // the editor's own lines
    // the paid-out line is refused
    for (l.first(); !l.eof() && l.value(QStringLiteral("Con_repasse")).toString() != QLatin1String("S"); l.next()) {
    }
    dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8("O repasse deste procedimento já foi feito"));
    e.form.ExcluirProcedimento();
    EXPECT_EQ(linhas(), 2);
    // No keeps it; Yes removes it and the total follows the line that remains
    for (l.first(); !l.eof() && l.value(QStringLiteral("Con_repasse")).toString() != QLatin1String("N"); l.next()) {
    }
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja exluir este procedimento?"));
    e.form.ExcluirProcedimento();
    EXPECT_EQ(linhas(), 2);
    // The free line is searched again, so that this step does not depend on where the answer No
    // left the current row.
    for (l.first(); !l.eof() && l.value(QStringLiteral("Con_repasse")).toString() != QLatin1String("N"); l.next()) {
    }
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja exluir este procedimento?"));
    e.form.ExcluirProcedimento();
    EXPECT_EQ(linhas(), 1);
    // The removal recalculates the guide's total: 56.20 - 10.00 = 46.20, the paid-out line that
    // remains.
    EXPECT_DOUBLE_EQ(daGuia("Con_TotalProced").toDouble(), 46.2);
}

// A cooperative name one character longer than the guide's column is refused with its message
// while the editor opens, and the opening goes on: the stored guide is shown (its contracted
// party kept) and locked as its state says.
TEST_F(GuiaSADTFaturamentoTest, ALongerCooperativeIsRefusedAndTheStoredGuideOpensLockedAsItsState)
{
    // 51 characters, one more than the 50 that the guide's column holds, so the test sits right at
    // the limit.
    TestDatabase::execAsRoot(QStringLiteral("UPDATE vestrel35_clientes.cad_cooperativa SET cop_Nome = '%1' "
                                            "WHERE cop_ID = 969901")
                                 .arg(QString(51, QLatin1Char('C'))));
    // The guide gets its own values, each different from the default that the editor would offer.
    // If the opening stopped at the refusal, or defaults replaced the stored values, the checks
    // below would show it.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.consulta SET Con_NumGuia = 'G-555', Pac_Matricula = 'CARD9', "
        "Con_ContratadoSol = 'Contratado Guardado', Con_ContratSolOpCNPJ = '99887766000155', "
        "Con_ContratadoExec = 'Executante Guardado', Con_TipoAtendimento = '05' WHERE Con_Codigo = 969901"));
    linha();
    const QString recusa =
        QString::fromUtf8("O campo \"Nome do Contratado\" aceita no máximo 50 caracteres na guia (51 informados).");
    const struct
    {
        const char *nome;
        // 0 stands for no lot. The open guide is the first case, so its save runs before the row
        // is put in a lot for the second.
        qint64 lote;
    } casos[] = {{"open guide", 0}, {"guide in a lot", 4}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // NULLIF turns the 0 into NULL, the value SetUp leaves in ID_Lote when the guide is in no
        // lot.
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET ID_Lote = NULLIF(?, 0) "
                                          "WHERE Con_Codigo = 969901"),
                           {c.lote});
        // A script of its own for each case, so its list of shown messages starts empty and the
        // first entry belongs to this opening.
        ScriptedDialogs d;
        // Queued in the order of appearance: the refused name comes first, and for a guide in a
        // lot the lock message follows.
        d.answerMessageBox(Dialogs::Ok, recusa);
        if (c.lote > 0)
            d.answerMessageBox(Dialogs::Ok, QStringLiteral("Esta guia já se encontra em um lote, para alterar, remova do lote."));
        Editor e;
        auto &f = e.form;
        // Stops the test here if no message came, because first() on an empty list is not allowed.
        ASSERT_FALSE(d.shown().isEmpty());
        EXPECT_EQ(d.shown().first().text, recusa);
        EXPECT_EQ(d.shown().first().icon, Dialogs::Icon::Information);
        EXPECT_EQ(f.editSADTNumGuia->text(), "G-555");
        EXPECT_EQ(f.editSADTCat->text(), "CARD9");
        EXPECT_EQ(f.editSADTContratSolic->text(), "Contratado Guardado");
        EXPECT_EQ(f.editSADTContratadoSolCNPJ->text(), "99887766000155");
        EXPECT_EQ(f.editSADTContExec->text(), "Executante Guardado");
        EXPECT_EQ(f.lkpTipoAtendimento->currentData().toString(), "05");
        EXPECT_EQ(f.lbSolicitante->text(), QString::fromUtf8("Dra. Lívia Linhas"));
        EXPECT_EQ(f.lbCodigo->text(), "969901");
        // The lock follows the lot alone: the refused cooperative name must not lock the open
        // guide.
        EXPECT_EQ(f.Button1->isEnabled(), c.lote == 0);
        EXPECT_EQ(f.actIncluirProcedimento->isEnabled(), c.lote == 0);
        if (c.lote == 0) {
            // saved as shown: the stored party stays, nothing is cut
            d.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
            // The stored party is kept by the save as well: the over-long name neither replaces it
            // nor reaches the column in a shortened form.
            EXPECT_TRUE(f.Button1Click());
            EXPECT_EQ(daGuia("Con_ContratadoSol").toString(), "Contratado Guardado");
            EXPECT_EQ(daGuia("Con_ContratSolOpCNPJ").toString(), "99887766000155");
        }
    }
}

// The clinical indication and the observation stop at their columns' 255 characters, typed or
// pasted, so "Salvar" never meets a longer text.
TEST_F(GuiaSADTFaturamentoTest, TheMemosStopAtTheirColumnsWidth)
{
    linha();
    Editor e;
    // Both boxes are found by their object names, so one loop can test them in the same way.
    for (const char *nome : {"editSADTIndClinica", "MemSADTObserv"}) {
        SCOPED_TRACE(nome);
        auto *m = e.form.findChild<QPlainTextEdit *>(QLatin1String(nome));
        ASSERT_NE(m, nullptr);
        m->setFocus();
        m->clear();
        // 250 characters leave room for 5. Of the ten letters typed next, "bcdef" gets in and
        // "ghij" is dropped, which gives 255 and the ending checked below.
        m->insertPlainText(QString(250, QLatin1Char('a'))); // pasted
        QTest::keyClicks(m, QStringLiteral("bcdefghij"));    // typed past the end
        EXPECT_EQ(m->toPlainText().size(), 255);
        EXPECT_EQ(m->toPlainText().right(5), "bcdef");
        // A paste into a full box must not lengthen the text either.
        m->insertPlainText(QString(300, QLatin1Char('z')));
        EXPECT_EQ(m->toPlainText().size(), 255);
    }
    // The save succeeds with both boxes full, and the stored lengths show that the database took
    // all 255 characters.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    EXPECT_TRUE(e.form.Button1Click());
    EXPECT_EQ(daGuia("Con_IndicacaoClinica").toString().size(), 255);
    EXPECT_EQ(daGuia("Con_ObservacaoGuia").toString().size(), 255);
}

// Opens the doctor registry from the editor and changes the name meanwhile. The label must show
// the new name after the dialog closes, and the guide itself must not be saved by it.
TEST_F(GuiaSADTFaturamentoTest, TheRequestersRegistryOpensAndTheCorrectedNameShowsWithoutTouchingTheGuide)
{
    Editor e;
    bool aberto = false;
    // Registered before the click, because the click does not return while the registry is open.
    // The handler does its work inside that time and closes the dialog.
    dialogs.onModal(QStringLiteral("TCadastroMedicoSolicitante"), [&](QWidget *w) {
        aberto = true;
        // the name is corrected in the registry while the guide is open
        TestDatabase::execAsRoot(QStringLiteral(
            "UPDATE vestrel35_clientes.cad_medicos SET Med_Nome = 'Dra. Lívia Linhas Corrigida' WHERE Med_ID = 968001"));
        // Closed with reject(), so the new name shows even when the dialog does not end with an
        // acceptance.
        static_cast<QDialog *>(w)->reject();
    });
    e.drive.click(QStringLiteral("btnCadSolicitante"));
    // Proves that the registry did open; without this flag a button that does nothing would be
    // harder to recognise.
    EXPECT_TRUE(aberto);
    EXPECT_EQ(e.form.lbSolicitante->text(), QString::fromUtf8("Dra. Lívia Linhas Corrigida"));
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull());
}

// An operator on TISS 3.03.01 has no attendance kind "22": the list offers it only while the guide
// holds it, and "Salvar" refuses it naming the field; another operator's version changes nothing.
TEST_F(GuiaSADTFaturamentoTest, AnAttendanceKindTheOperatorsVersionRefusesIsNotOfferedAndStopsTheSave)
{
    // The operator table is not among those that SetUp resets, so the version must be put back
    // here. The guard also runs when an ASSERT leaves the test early.
    const auto restaura = qScopeGuard([] {
        TestDatabase::execAsRoot(QStringLiteral(
            "UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss = '4.01.00' WHERE Op_ID = 968001"));
    });
    TestDatabase::execAsRoot(
        QStringLiteral("UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss = '3.03.01' WHERE Op_ID = 968001"));
    linha();
    {
        Editor e;
        // findData gives -1 for a code that is not in the list. The next check finds "21", so the
        // list is filled and just the refused code is missing.
        EXPECT_EQ(e.form.lkpTipoAtendimento->findData(QStringLiteral("22")), -1);
        EXPECT_GE(e.form.lkpTipoAtendimento->findData(QStringLiteral("21")), 0);
        e.form.close();
    }
    // Stored directly, because the list of this operator no longer offers "22" and it could not be
    // chosen in the form.
    TestDatabase::exec(QStringLiteral("UPDATE vestrel35_clientes.consulta SET Con_TipoAtendimento = '22' "
                                      "WHERE Con_Codigo = ?"),
                       {kGuia});
    Editor e;
    ASSERT_EQ(e.form.lkpTipoAtendimento->currentData().toString(), "22"); // the guide's own code stays listed
    dialogs.acceptMessage(
        QString::fromUtf8("32-Tipo de Atendime.: o código \"22\" não é aceito na versão 3.03.01 do TISS."));
    EXPECT_FALSE(e.form.Button1Click());
    EXPECT_TRUE(daGuia("Con_NumGuia").isNull()); // nothing stored
    // Replacing the refused code by one that the version accepts is enough; the same editor then
    // saves without being opened again.
    e.form.lkpTipoAtendimento->setCurrentIndex(e.form.lkpTipoAtendimento->findData(QStringLiteral("21")));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    EXPECT_TRUE(e.form.Button1Click());
    EXPECT_EQ(daGuia("Con_TipoAtendimento").toString(), "21");
}

} // namespace GuiaSADTFaturamentoCasos

namespace GuiaSADTFaturamentoCasos {

// The requesting doctor's council, state and CBO reach the file from the doctor registry: a
// council the operator's version refuses stops "Salvar" naming the field and the registry to
// correct, and the same guide saves once the registry holds a council the version accepts.
TEST_F(GuiaSADTFaturamentoTest, ARequestersRegistryCouncilTheVersionRefusesStopsTheSaveNamingTheRegistry)
{
    // Both tables changed by this test are put back, the operator's version and the doctor's
    // council and state, whichever way the test ends.
    const auto restaura = qScopeGuard([] {
        TestDatabase::execAsRoot(QStringLiteral(
            "UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss = '4.01.00' WHERE Op_ID = 968001;"
            "UPDATE vestrel35_clientes.cad_medicos SET Med_CRMTabTISS = '06', Med_CRMUF = 'SP' WHERE Med_ID = 968001"));
    });
    // Two values of the same doctor are made wrong together, the council "11" and the state "XX",
    // to see that one save reports both.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.cad_operadoras SET Op_versaoTiss = '3.05.00' WHERE Op_ID = 968001;"
        "UPDATE vestrel35_clientes.cad_medicos SET Med_CRMTabTISS = '11', Med_CRMUF = 'XX' WHERE Med_ID = 968001"));
    linha();
    {
        Editor e;
        // Two answers are queued for a single click: the save does not stop at the council but
        // goes on to report the state as well.
        dialogs.acceptMessage(QString::fromUtf8("16-Conselho: o código \"11\" não é aceito na versão 3.05.00 do TISS. "
                                                "Corrija o cadastro do médico Dra. Lívia Linhas."));
        dialogs.acceptMessage(QString::fromUtf8("18-UF: o código \"XX\" não é aceito na versão 3.05.00 do TISS. "
                                                "Corrija o cadastro do médico Dra. Lívia Linhas."));
        EXPECT_FALSE(e.form.Button1Click());
        EXPECT_TRUE(daGuia("Con_NumGuia").isNull()); // nothing stored
        // The rule row asks for release at each save, so a null here shows that the refusal came
        // before the release was written.
        EXPECT_TRUE(daGuia("Con_LiberaLote").isNull());
        e.form.close();
    }
    // Just the registry is corrected; the operator stays on 3.05.00 and the guide is not touched.
    // The save that follows passes because of this change alone.
    TestDatabase::execAsRoot(QStringLiteral(
        "UPDATE vestrel35_clientes.cad_medicos SET Med_CRMTabTISS = '06', Med_CRMUF = 'SP' WHERE Med_ID = 968001"));
    // A new editor on the same guide, opened after the correction, so it starts with the registry
    // as it stands now.
    Editor e;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    EXPECT_TRUE(e.form.Button1Click());
    // The release that the refused save did not write is stored now, as CfgDiretaLote = "S" asks.
    EXPECT_EQ(daGuia("Con_LiberaLote").toString(), "L");
}

} // namespace GuiaSADTFaturamentoCasos
