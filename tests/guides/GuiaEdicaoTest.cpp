// The consultation editor's check and field edits offscreen: the operator's required values
// painted at load, "Validar" listing the failures, every click target answered by script (the
// column, the log line on top, the guide open again), cancels writing nothing, the limits and the
// provider number's uniqueness, the procedure and the patient data, refusals, and the race on one
// provider number.
#include "AppError.h"
#include "CapturedPrinter.h"
#include "CliqueTeste.h"
#include "ColorCodes.h"
#include "DataTestConnection.h"
#include "DmClinicaDados.h"
#include "GuiaEdicao.h"
#include "FormDriver.h"
#include "GuiaAlteracao.h"
#include "GuiaConsultaGravacao.h"
#include "GuiaEditorFixture.h"
#include "ScriptedDialogs.h"
#include "CodigoSeletor.h"
#include "Session.h"
#include "frmSelecionaProcedimentoConsulta.h"
#include "frmTISSGuiaConsultaV400.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <gtest/gtest.h>
#include <array>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <mutex>

// Named so that the unity build never mixes this file's helpers with another file's.
namespace guia_edicao_test {

namespace {

// Appointment ids in the demo rows. A new guide of ConSaudeVida passes validation straight away,
// while one of ConExigeCarteira opens without the card number and validity that are required
// there. The same two numbers appear below as Pac_Codigo when a test changes the patient's row.
enum : qint64 { ConSaudeVida = 56001, ConExigeCarteira = 60001 };

// Tables put back to their demo rows before each test. The configuration and patient tables are
// listed because tests here update them; a test that starts writing to another table has to add
// it, or its changes reach the next test.
const QStringList kTabelasGuiaEdicao{
    "vestrel35_guias.guia_tuss_novopadrao", "vestrel35_guias.guia_tuss_novopadraoprocedimentos",
    "vestrel35_guias.guia_numprestador", "vestrel35_clientes.configura_guias", "vestrel35_clientes.cad_paciente"};

using CliqueTeste::clica;

// Holds one editor and the id of the guide it shows. A test queues the dialog answers, clicks in
// the editor, then reads the stored row back, so the assertions judge what reached the database
// and not only what the view displays.
class EdicaoTest : public ::testing::Test
{
protected:
    void SetUp() override { conn = GuiaEditorFixture::entraNaMatriz(kTabelasGuiaEdicao); }
    // Queries again on every call, so two calls around a click give the row before and after it. A
    // deleted guide gives an empty record.
    QSqlRecord guia() { return GuiaEditorFixture::guia(*conn, guId); }
    QList<QSqlRecord> linhas() { return GuiaEditorFixture::linhas(*conn, guId); }
    // The log keeps its newest entry on top, and this cuts at the first line break. An entry that
    // itself contains a break is therefore returned only up to that break.
    QString primeiraLinhaLog() { return GuiaEditorFixture::topo(guia()); }
    // Opens the editor on a new guide, or on the one in guId. The new editor is built before the
    // assignment to f destroys the former one, so tests that change the row in between close the
    // old editor first.
    void abre(qint64 con, bool nova)
    {
        f = std::make_unique<TTISSGuiaConsultaV400>(Aberturas::GuiaConsultaV400{
            .CstNumeroAGUIAConsultaA = con, .IDDaGuiaC = nova ? -1 : guId, .NovaGuiaConsulta = nova});
        f->show();
        // A new guide is requested with id -1, so its real id is known only from the editor.
        // guia() and linhas() depend on this value.
        guId = f->abertura().IDDaGuiaC;
    }
    // A new, validated guide of the Saúde Vida appointment.
    void abreValidada()
    {
        abre(ConSaudeVida, true);
        FormDriver(f.get()).click("btnSave");
        // A fatal assertion leaves only this helper, not the test that called it: the test is
        // marked failed but its remaining steps still run.
        ASSERT_EQ(guia().value("GuValida").toString(), "V");
    }
    // Destroys the editor without going through its close button.
    void fecha() { f.reset(); }

    // Members are destroyed in reverse order: the dialog script first, then the editor, then this
    // connection.
    std::unique_ptr<DbConnection> conn;
    std::unique_ptr<TTISSGuiaConsultaV400> f;
    // Id of the guide under test; -1 until abre() has run.
    int guId = -1;
    ScriptedDialogs dialogs;
};

// Selects the item of the code and clicks "Selecionar".
std::function<void(QWidget *)> escolhe(const QString &item)
{
    // The item name is captured by value because the function runs later, when the modal dialog
    // opens. Names count from zero: "item2" is the picker's third entry, matching itens.value(2).
    return [item](QWidget *w) {
        FormDriver(w).click(item);
        FormDriver(w).click("btnSelecionar");
    };
}

} // namespace

TEST_F(EdicaoTest, OpeningPaintsTheRequiredEmptiesAndValidateListsEveryFailure)
{
    abre(ConExigeCarteira, true);
    EXPECT_TRUE(f->marcado("Número da carteira:"));
    EXPECT_TRUE(f->marcado("Validade da Carteira:"));
    EXPECT_FALSE(f->marcado("Nome:"));
    // The answer is queued before the click, since the click does not return while a modal dialog
    // waits.
    dialogs.acceptMessage("O número da carteirinha do paciente é obrigatório.");
    FormDriver(f.get()).click("btnSave");
    // Only the two card lines are expected together. In the log the operator number's line comes
    // between the heading and them, so the check below uses mid(9), which drops the 9 characters
    // of "Erros: " (7) plus the line break (2).
    const QString esperado = "Erros: \r\nO número da carteirinha do paciente é obrigatório.\r\n"
                             "A validade da carteirinha é obrigatória.\r\n";
    const QSqlRecord r = guia();
    // A failed validation leaves the guide at "A"; "V" is stored only when no error remains.
    EXPECT_EQ(r.value("GuValida").toString(), "A");
    // the provider number is not the operator's here (CfgNumGuiaAtOp "N"), so it is required too
    EXPECT_TRUE(r.value("GuiLog").toString().contains(" - Erro ao validar.: Erros: \r\nO número da guia na operadora "
                                                      "é obrigatório.\r\n"));
    EXPECT_TRUE(r.value("GuiLog").toString().contains(esperado.mid(9)));
    EXPECT_TRUE(f->marcado("Nº Guia operadora:"));

    // one fix: only the others stay painted; the section's colour comes back
    dialogs.answerInput("12345", "Informe o código da operadora");
    // The click opens the input already answered above, and the number is stored even though the
    // guide still has other errors.
    clica(f.get(), "DBText7");
    EXPECT_EQ(guia().value("NumGuiaOperadora").toString(), "12345");
    dialogs.acceptMessage("carteirinha");
    FormDriver(f.get()).click("btnSave");
    EXPECT_FALSE(f->marcado("Nº Guia operadora:"));
    // Both sides are compared as Windows colour numbers, because the view's constants are kept in
    // that form. Without this check a field could lose its mark yet keep a wrong background.
    EXPECT_EQ(ColorCodes::toWindows(f->valor("Nº Guia operadora:")->palette().color(QPalette::Window)),
              GuiaVista::kCorIdentificacao);
    EXPECT_TRUE(f->marcado("Número da carteira:"));
    EXPECT_EQ(ColorCodes::toWindows(f->DBMemoLog->palette().color(QPalette::Base)), GuiaVista::kCorLog);
}

// Runs one table of edits against a single guide. Each row names the click target, the scripted
// answer, the column and the log text, so a new editable field needs one more row here.
TEST_F(EdicaoTest, EveryFieldEditWritesItsColumnAndLogLineAndOpensTheGuideAgain)
{
    struct Linha
    {
        QString clicado;
        // Queues the answer and returns; it must run before the click that opens the dialog.
        std::function<void(ScriptedDialogs &)> responde;
        QString coluna;
        QString valor;
        QString log; // the whole action text; "%old" stands for the old value
    };
    // Expected codes are read from the pickers' own lists, so the table follows them if an entry
    // changes. Only the position has to agree with the "itemN" clicked.
    const QString acidente3 = SeletoresCodigo::indicacaoAcidente().itens.value(2).first;
    const QString tipo2 = SeletoresCodigo::tipodeConsulta().itens.value(1).first;
    const QString regime0 = SeletoresCodigo::regimeInternacao().itens.value(0).first;
    const QString saude1 = SeletoresCodigo::saudeOcupacional().itens.value(1).first;
    const QString cobertura1 = SeletoresCodigo::indicadorCoberturaEspecial().itens.value(1).first;
    // Row order matters, because each row starts from what the earlier ones stored: the newborn
    // flag goes from Não to Sim in one row and back in the next. The first row also proves
    // trimming (" PR-77 " is stored as "PR-77"), and the 70-character social name sits exactly on
    // its limit.
    const QList<Linha> tabela{
        {"DBText6", [](ScriptedDialogs &d) { d.answerInput(" PR-77 ", "Informe o código do prestador"); },
         "NumGuiaPrestador", "PR-77", "Alterou o código do prestador de: %old para: PR-77"},
        {"lblNumGuiaPrestador", [](ScriptedDialogs &d) { d.answerInput("PR-78", "código do prestador"); },
         "NumGuiaPrestador", "PR-78", "Alterou o código do prestador de: %old para: PR-78"},
        {"lblNumGuiaOperadora", [](ScriptedDialogs &d) { d.answerInput("ABC-9", "código da operadora"); },
         "NumGuiaOperadora", "ABC-9", "Alterou o código da operadora de: %old para: ABC-9"},
        {"DBText11", [](ScriptedDialogs &d) { d.answerInput(QString(70, 'n'), "nome social"); }, "NomeSocial",
         QString(70, 'n'), "Alterou o nome social de: %old para: " + QString(70, 'n')},
        {"Label21", [=](ScriptedDialogs &d) { d.onModal("TIndicacaoAcidente", escolhe("item2")); }, "IndicacaoAcidente",
         acidente3, "Alterou a indicação de acidente de: %old para: " + acidente3},
        {"txtIndicacaoAcidenteD", [=](ScriptedDialogs &d) { d.onModal("TIndicacaoAcidente", escolhe("item0")); },
         "IndicacaoAcidente", SeletoresCodigo::indicacaoAcidente().itens.value(0).first,
         "Alterou a indicação de acidente de: %old para: " + SeletoresCodigo::indicacaoAcidente().itens.value(0).first},
        {"DBText20", [=](ScriptedDialogs &d) { d.onModal("TIndicadorCoberturaEspecial", escolhe("item1")); },
         "CoberturaEspecial", cobertura1, "Alterou o indicador de cobertura especial de: %old para: " + cobertura1},
        {"Label23", [=](ScriptedDialogs &d) { d.onModal("TRegimeInternacao", escolhe("item0")); }, "RegimeAtendimento",
         regime0, "Alterou o regime de atendimento de: %old para: " + regime0},
        {"Label24", [=](ScriptedDialogs &d) { d.onModal("TSaudeOcupacional", escolhe("item1")); }, "SaudeOcupacional",
         saude1, "Alterou a Saúde Ocupacional de: %old para: " + saude1},
        {"DBText24", [=](ScriptedDialogs &d) { d.onModal("TTipodeConsulta", escolhe("item1")); }, "TipoConsulta", tipo2,
         "Alterou o tipo de consulta de: %old para: " + tipo2},
        {"lblObservacaoJustificativa",
         [](ScriptedDialogs &d) {
             d.onModal("TObservacaoJustificativa", [](QWidget *w) {
                 w->findChild<QPlainTextEdit *>("memObservacao")->setPlainText("Paciente em jejum.");
                 FormDriver(w).click("btnAplicar");
             });
         },
         "ObservacaoJustificativa", "Paciente em jejum.",
         "Alterou a Observação/Justificativa de: %old para: Paciente "
         "em jejum."},
        {"DBMemo1",
         [](ScriptedDialogs &d) {
             d.onModal("TObservacaoJustificativa", [](QWidget *w) {
                 w->findChild<QPlainTextEdit *>("memObservacao")->setPlainText("Sem jejum.");
                 FormDriver(w).click("btnAplicar");
             });
         },
         "ObservacaoJustificativa", "Sem jejum.", "Alterou a Observação/Justificativa de: %old para: Sem jejum."},
        {"DBText25",
         [](ScriptedDialogs &d) { d.answerMessageBox(Dialogs::Yes, "Alterar recem nascido de Não para Sim?"); },
         "AtendimentoRN", "S", "Alterou o recem nascido de: NÃO para: SIM. "},
        {"lblRecemNascido",
         [](ScriptedDialogs &d) { d.answerMessageBox(Dialogs::Yes, "Alterar recem nascido de Sim para Não?"); },
         "AtendimentoRN", "N", "Alterou o recem nascido de: SIM para: NÃO. "},
    };
    abreValidada();
    for (const Linha &l : tabela) {
        SCOPED_TRACE(l.clicado.toStdString());
        // Every edit leaves the guide at "A". Setting "V" again makes the "A" checked below the
        // work of this row's edit and not a leftover of the previous one.
        conn->execute(
            QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuValida='V' WHERE GuID=%1").arg(guId));
        dialogs.clearShown();
        FormDriver(f.get()).click("btnClose"); // nothing written on close; reopen on the stored row
        abre(ConSaudeVida, false);
        // Read before the click, as the log line has to quote the value being replaced. A null
        // column gives an empty text, so the expected line then has two spaces: "de:  para:".
        const QString antigo = guia().value(l.coluna).toString();
        l.responde(dialogs);
        clica(f.get(), l.clicado);
        const QSqlRecord r = guia();
        EXPECT_EQ(r.value(l.coluna).toString(), l.valor);
        // replace() changes the string in place, hence the copy of the constant row's text.
        // endsWith leaves out whatever the entry carries before " - ".
        EXPECT_TRUE(primeiraLinhaLog().endsWith(" - " + QString(l.log).replace("%old", antigo)))
            << primeiraLinhaLog().toStdString();
        EXPECT_EQ(r.value("GuValida").toString(), "A");
        // The edited guide has to be validated again before it can be printed, so the two buttons
        // swap their state.
        EXPECT_TRUE(f->btnSave->isEnabled());
        EXPECT_FALSE(f->btnImprime->isEnabled());
    }
}

TEST_F(EdicaoTest, CancelsEmptyAndOverLongAnswersWriteNothing)
{
    abreValidada();
    // Gives the accident picker a known stored code, so leaving it without a choice can be seen to
    // keep that code.
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET IndicacaoAcidente='9' WHERE GuID=%1")
                      .arg(guId));
    // Taken after the direct update above. The whole record is the reference, so an unwanted log
    // line or a lost "V" fails the comparison as much as a changed field.
    const QSqlRecord antes = guia();
    // Each pair is a click target and the script queued for it. The limits are passed by one
    // character: 21 against 20 for the provider number, 71 against 70 for the social name. The
    // pickers are left in three ways (their button, reject and close), which must all count as a
    // cancel.
    const QList<std::pair<QString, std::function<void()>>> casos{
        {"DBText6", [&] { dialogs.cancelInput("código do prestador"); }},
        {"DBText6", [&] { dialogs.answerInput("   ", "código do prestador"); }},
        {"DBText6",
         [&] {
             dialogs.answerInput(QString(21, '1'), "código do prestador");
             dialogs.answerMessageBox(Dialogs::Ok, "O tamanho máximo para este campo é de 20.");
         }},
        {"DBText11",
         [&] {
             dialogs.answerInput(QString(71, 'x'), "nome social");
             dialogs.answerMessageBox(Dialogs::Ok, "O tamanho máximo para este campo é de 70.");
         }},
        {"Label21",
         [&] { dialogs.onModal("TIndicacaoAcidente", [](QWidget *w) { FormDriver(w).click("btnFechar"); }); }},
        {"Label21",
         [&] { dialogs.onModal("TIndicacaoAcidente", [](QWidget *w) { static_cast<QDialog *>(w)->reject(); }); }},
        {"DBText24",
         [&] { dialogs.onModal("TTipodeConsulta", [](QWidget *w) { static_cast<QDialog *>(w)->close(); }); }},
        {"lblObservacaoJustificativa",
         [&] { dialogs.onModal("TObservacaoJustificativa", [](QWidget *w) { FormDriver(w).click("btnFechar"); }); }},
        {"DBText25", [&] { dialogs.answerMessageBox(Dialogs::No, "recem nascido"); }},
        {"DBText26",
         [&] {
             dialogs.onModal("TSelecionaProcedimentoConsulta", [](QWidget *w) { FormDriver(w).click("btnFechar"); });
         }},
    };
    for (const auto &[alvo, responde] : casos) {
        SCOPED_TRACE(alvo.toStdString());
        responde();
        clica(f.get(), alvo);
        EXPECT_EQ(guia(), antes);
    }
    // the consultation editors ask the newborn question under their own caption
    dialogs.answerMessageBox(Dialogs::No, "recem nascido");
    clica(f.get(), "DBText25");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, "DORIMAN");
    // The view has to agree with the row: after all these cancels it still shows the guide as
    // validated.
    EXPECT_EQ(f->valor("A situação desta guia é de:")->text(), "Validada");
}

TEST_F(EdicaoTest, ProviderNumberIsUniqueInTheClinicAndOperatorRulesApplyToThePrompt)
{
    abreValidada();
    // Kept under its own name to exclude this guide, together with the second one, from the update
    // further down.
    const int minha = guId;
    // another guide of this clinic and one of another clinic
    const int outra = GuiaConsultaGravacao::cria(*conn, GuiaConsultaGravacao::leConsulta(*conn, 1, 56003),
                                                 GuiaConsultaGravacao::leClinica(*conn, 1), "mesa");
    // Same clinic as the edited guide, so typing this number there must be refused.
    conn->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaPrestador='CASA-1' WHERE GuID=%1")
            .arg(outra));
    // Moves the highest-numbered guide other than these two to clinic 2. The inner SELECT is
    // wrapped in a derived table because MySQL rejects a subquery that reads directly from the
    // table being updated.
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET NumGuiaPrestador='FORA-1', "
                                 "GuRegOrigem=0, Cli_ID=2 WHERE GuID=(SELECT * FROM (SELECT MAX(GuID) FROM "
                                 "vestrel35_guias.guia_tuss_novopadrao WHERE GuID<>%1 AND GuID<>%2) x)")
                      .arg(minha)
                      .arg(outra));
    const QString antes = guia().value("NumGuiaPrestador").toString();
    dialogs.answerInput("CASA-1", "código do prestador");
    // The refusal may arrive as an error dialog or as a message box. Both answers are optional so
    // that either one serves, and sawText below then demands that the text was really shown.
    dialogs.acceptError(GuiaEdicao::mensagemNumeroEmUso()).optional();
    dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemNumeroEmUso()).optional();
    clica(f.get(), "DBText6");
    EXPECT_TRUE(dialogs.sawText(GuiaEdicao::mensagemNumeroEmUso()));
    EXPECT_EQ(guia().value("NumGuiaPrestador").toString(), antes);
    // A refused number must not cost the guide its validation either.
    EXPECT_EQ(guia().value("GuValida").toString(), "V");

    // the operator's number rules apply although Saúde Vida does not require the number
    conn->execute("UPDATE vestrel35_clientes.configura_guias SET CfgNumGuiaAtOpObrig='N', CfgNumGuiaAtOpNum='S' "
                  "WHERE Op_ID=30001 AND CfgOrigem='C'");
    // One letter is enough for a refusal once CfgNumGuiaAtOpNum is "S", even with the number
    // itself optional ("N" in CfgNumGuiaAtOpObrig).
    dialogs.answerInput("12A", "código da operadora");
    dialogs.answerMessageBox(Dialogs::Ok, "O número da guia na operadora só pode conter números.");
    clica(f.get(), "DBText7");
    // Twenty digits exceed a signed 64-bit integer, so this passes only if the digits rule and the
    // column treat the number as text. No message is scripted, since none is expected.
    dialogs.answerInput("12345678901234567890", "código da operadora");
    clica(f.get(), "DBText7");
    EXPECT_EQ(guia().value("NumGuiaOperadora").toString(), "12345678901234567890");
}

TEST_F(EdicaoTest, ProcedureChoiceReplacesOrCreatesTheLineAndTheTotalsFollow)
{
    abreValidada();
    // Kept before the line is replaced; the log entry must quote the old description.
    const QString antiga = linhas().value(0).value("Descricao").toString();
    // Finds the entry by the code in its user data, not by its position, so the order of the list
    // does not matter. It is used twice: for replacing a line and for creating one.
    const auto escolhe39 = [](QWidget *w) {
        auto *d = static_cast<TSelecionaProcedimentoConsulta *>(static_cast<QDialog *>(w));
        for (int i = 0; i < d->lkpConsultas->count(); ++i)
            if (d->lkpConsultas->item(i)->data(Qt::UserRole).toString() == "10101039")
                d->lkpConsultas->setCurrentRow(i);
        FormDriver(w).click("btnSelecionar");
    };
    dialogs.onModal("TSelecionaProcedimentoConsulta", escolhe39);
    clica(f.get(), "DBText26");
    // Still one line: the choice overwrites the existing procedure and does not add a second.
    // Fatal, because the next checks index the list.
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_EQ(linhas()[0].value("CodigoProcedimento").toString(), "10101039");
    // With a single line of 130, the line total, the procedures total and the guide's grand total
    // must all be 130. A total left from the former procedure would show here.
    EXPECT_DOUBLE_EQ(linhas()[0].value("VrTotal").toDouble(), 130.0);
    EXPECT_DOUBLE_EQ(guia().value("VrTotalProced").toDouble(), 130.0);
    EXPECT_DOUBLE_EQ(guia().value("VrTotalGerarl").toDouble(), 130.0);
    EXPECT_EQ(guia().value("GuValida").toString(), "A");
    // Searched in the whole log because this entry spans several lines, with the new description
    // after a line break.
    EXPECT_TRUE(guia().value("GuiLog").toString().contains(" - Alterou a consulta de: " + antiga
                                                           + " para \r\nConsulta em pronto socorro\r\n"));
    EXPECT_EQ(f->valor("Valor:")->text(), "R$ 130,00");

    // a guide without a line gets one
    conn->execute(
        QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadraoprocedimentos WHERE GuiID=%1").arg(guId));
    // The editor is still open on the guide whose line was just deleted, so the edit has to look
    // at the stored lines and insert one.
    dialogs.onModal("TSelecionaProcedimentoConsulta", escolhe39);
    clica(f.get(), "lblDescricao");
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_EQ(linhas()[0].value("TipoItem").toString(), "P");
    EXPECT_EQ(linhas()[0].value("Qtde").toInt(), 1);
    EXPECT_EQ(linhas()[0].value("Med_ID").toInt(), 1);
    // There was no old description, hence the two spaces after "de:". The line ends at "para "
    // because the new description follows a line break, where primeiraLinhaLog() cuts.
    EXPECT_TRUE(primeiraLinhaLog().endsWith(" - Alterou a consulta de:  para "));
}

TEST_F(EdicaoTest, PatientDataComesFromTheAppointmentsPatientWithoutALogLine)
{
    abreValidada();
    // Reference for the end of this step: unlike the field edits, refreshing the patient data must
    // leave the log as it was.
    const QString log = guia().value("GuiLog").toString();
    // the registry changes the name and the card of the appointment's operator (second slot)
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        // The row is changed while the registry dialog is open, as its user would do. The dialog
        // is then rejected, so the new data must be read after it closes, whatever its result.
        conn->execute("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Iolanda V. Prado', "
                      "Pac_Matricula2='3000100999', Pac_Validade2='2029-01-31' WHERE Pac_Codigo=56001");
        static_cast<QDialog *>(w)->reject();
    });
    clica(f.get(), "Label7");
    QSqlRecord r = guia();
    EXPECT_EQ(r.value("NomePaciente").toString(), "Iolanda V. Prado");
    EXPECT_EQ(r.value("NumCarteira").toString(), "3000100999");
    EXPECT_EQ(r.value("ValidadeCarteira").toDate(), QDate(2029, 1, 31));
    // The copied data has not been validated, so the guide drops back to "A" although no log line
    // is written.
    EXPECT_EQ(r.value("GuValida").toString(), "A");
    EXPECT_EQ(r.value("GuiLog").toString(), log);

    // no card of the operator any more: the message, nothing written (the name neither)
    const QSqlRecord antes = guia();
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        // Clearing the second slot's operator leaves the patient without a card for this
        // appointment. The name changes in the same statement, so a partial copy would be noticed.
        conn->execute("UPDATE vestrel35_clientes.cad_paciente SET Pac_Nome='Outro Nome', Op_CodOP2=NULL "
                      "WHERE Pac_Codigo=56001");
        static_cast<QDialog *>(w)->reject();
    });
    dialogs.answerMessageBox(Dialogs::Ok, GuiaEdicao::mensagemSemCarteira());
    clica(f.get(), "lblNumCarteira");
    // Comparing the whole record proves that the card is checked before anything is stored, the
    // new name included.
    EXPECT_EQ(guia(), antes);
}

TEST_F(EdicaoTest, EditsOfAGuidePutInALotOrRemovedMeanwhileWriteNothing)
{
    abreValidada();
    // A second connection plays another desk. The open editor is not told and still shows the
    // guide as it was loaded, so the refusal has to come from the stored row.
    auto outra = makeTestConnection();
    outra->execute(
        QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET GuiFaturada='S', CodigoLote=9 WHERE GuID=%1")
            .arg(guId));
    const QSqlRecord antes = guia();
    // One case for each kind of answer: two inputs, a picker and a yes/no question. The list is
    // run twice, first with the guide in a lot and then with it deleted.
    const QList<std::pair<QString, std::function<void()>>> casos{
        {"DBText6", [&] { dialogs.answerInput("NOVO-1", "código do prestador"); }},
        {"DBText11", [&] { dialogs.answerInput("Ana", "nome social"); }},
        {"DBText24", [&] { dialogs.onModal("TTipodeConsulta", escolhe("item0")); }},
        {"DBText25", [&] { dialogs.answerMessageBox(Dialogs::Yes, "recem nascido"); }},
    };
    for (const auto &[alvo, responde] : casos) {
        SCOPED_TRACE(alvo.toStdString());
        responde();
        // Queued after the edit's own answer because the dialogs come in that order: the user
        // answers first, and the state of the guide is refused afterwards.
        dialogs.answerMessageBox(Dialogs::Ok, GuiaAlteracao::mensagemEmLote());
        clica(f.get(), alvo);
        EXPECT_EQ(guia(), antes);
    }
    // With the row gone the same edits must report a guide not found, a different message from the
    // lot's, and must not bring the row back.
    outra->execute(QStringLiteral("DELETE FROM vestrel35_guias.guia_tuss_novopadrao WHERE GuID=%1").arg(guId));
    for (const auto &[alvo, responde] : casos) {
        SCOPED_TRACE(alvo.toStdString());
        responde();
        dialogs.answerMessageBox(Dialogs::Ok, GuiaAlteracao::mensagemNaoEncontrada());
        clica(f.get(), alvo);
        EXPECT_TRUE(guia().isEmpty());
    }
}

TEST_F(EdicaoTest, AProviderNumberWithAPercentSignIsSavedAsTyped)
{
    abreValidada();
    // Goes straight to the write routine, without the view: the prompt's calculation is passed to
    // aplica() for this target.
    const GuiaAlteracao::Alvo alvo{conn.get(), 1, guId, QStringLiteral("C"), QStringLiteral("mesa")};
    // "%1" and "%0" look like QString::arg() placeholders. If the typed number were placed in a
    // text that later goes through arg(), part of it would be replaced and the stored value would
    // differ.
    EXPECT_EQ(GuiaAlteracao::aplica(alvo, GuiaEdicao::calculoPrompt(alvo, GuiaEdicao::promptPrestador(), "P%1-%0")),
              GuiaAlteracao::Resultado::Gravada);
    EXPECT_EQ(guia().value("NumGuiaPrestador").toString(), "P%1-%0");
}

TEST_F(EdicaoTest, EightDesksTypingOneProviderNumberGiveItToExactlyOneGuide)
{
    // One guide per desk, all made from the same appointment, so the desks compete for the number
    // and not for a row.
    QList<int> guias;
    for (int i = 0; i < 8; ++i)
        guias << GuiaConsultaGravacao::cria(*conn, GuiaConsultaGravacao::leConsulta(*conn, 1, ConSaudeVida),
                                            GuiaConsultaGravacao::leClinica(*conn, 1), "mesa");
    constexpr int kRodadas = 20;
    // The count must equal the number of threads: with fewer arrivals every waiting thread would
    // stay blocked.
    std::barrier juntos(8);
    // One counter per round, starting at zero. They are atomic because several desks may add to
    // the same round at once.
    std::array<std::atomic<int>, kRodadas> gravadas{};
    std::array<std::atomic<int>, kRodadas> recusadas{};
    std::mutex m;
    QStringList outrosErros; // anything but the in-use message: the server's text, a conflict...
    std::vector<std::unique_ptr<QThread>> ts;
    // The thread index is captured by value because the loop variable moves on while the thread
    // runs; the rest is shared by reference, which holds since the test waits for all threads
    // before leaving.
    for (int t = 0; t < 8; ++t)
        ts.emplace_back(QThread::create([&, t] {
            // Opened inside the thread because a Qt SQL connection may be used only from the
            // thread that created it.
            auto c = makeTestConnection();
            for (int rodada = 0; rodada < kRodadas; ++rodada) {
                const GuiaAlteracao::Alvo alvo{c.get(), 1, guias[t], QStringLiteral("C"), QStringLiteral("mesa")};
                const QString numero = QStringLiteral("R-%1").arg(rodada);
                juntos.arrive_and_wait(); // every desk types the round's number at once
                // A refusal arrives as an exception. It is caught inside the round so that the
                // desk still reaches the second wait; otherwise the other seven would block there.
                try {
                    // Any result other than Gravada is not counted here, but it still fails the
                    // test: the round's winner and refusals would no longer add up to 8.
                    if (GuiaAlteracao::aplica(alvo,
                                              GuiaEdicao::calculoPrompt(alvo, GuiaEdicao::promptPrestador(), numero))
                        == GuiaAlteracao::Resultado::Gravada)
                        ++gravadas[rodada];
                } catch (const AppError &e) {
                    if (e.message() == GuiaEdicao::mensagemNumeroEmUso()) {
                        ++recusadas[rodada];
                    } else {
                        // QStringList is not safe for writes from several threads, so the append
                        // is locked.
                        std::lock_guard<std::mutex> g(m);
                        outrosErros << e.message();
                    }
                }
                // Closes the round: no desk starts on the next number until all eight have their
                // answer to this one.
                juntos.arrive_and_wait();
            }
        }));
    for (auto &t : ts)
        t->start();
    // Waiting comes before the counters are read, and also before the QThread objects go, since
    // destroying one that is still running aborts the program.
    for (auto &t : ts)
        t->wait();
    int vencedores = 0, perdedores = 0;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        EXPECT_EQ(gravadas[rodada].load(), 1) << rodada;
        EXPECT_EQ(recusadas[rodada].load(), 7) << rodada; // every loser read the message
        // Over 20 rounds a passing run adds up to 20 winners and 140 refusals.
        vencedores += gravadas[rodada].load();
        perdedores += recusadas[rodada].load();
    }
    EXPECT_TRUE(outrosErros.isEmpty()) << outrosErros.join("\n").toStdString();
    std::printf("[ figures ] 8 desks x %d rounds on one number: %d winners, %d refused with the message, %d other "
                "errors\n",
                kRodadas, vencedores, perdedores, int(outrosErros.size()));
    // Checks the stored rows independently of the counters: a number held by two guides would come
    // back as a group, so the result must be empty.
    QSqlQuery q = conn->exec("SELECT NumGuiaPrestador, COUNT(*) FROM vestrel35_guias.guia_tuss_novopadrao WHERE "
                             "Cli_ID=1 AND NumGuiaPrestador LIKE 'R-%' GROUP BY NumGuiaPrestador HAVING COUNT(*)>1");
    EXPECT_FALSE(q.next());
}

TEST_F(EdicaoTest, EmptyCodesGiveEmptyTextsThroughTheGuideRoutine)
{
    abre(ConSaudeVida, true);
    // Closed before the direct update so that the next editor loads the changed row.
    fecha();
    // Mixes empty strings with a NULL, since validation has to treat both as missing.
    conn->execute(QStringLiteral("UPDATE vestrel35_guias.guia_tuss_novopadrao SET IndicacaoAcidente='', "
                                 "TipoConsulta=NULL, AtendimentoRN='' WHERE GuID=%1")
                      .arg(guId));
    abre(ConSaudeVida, false);
    dialogs.acceptMessage("A indicação de acidente é obrigatória.");
    FormDriver(f.get()).click("btnSave");
    // Fixes the order of the messages as well: accident, newborn, then consultation type, in one
    // entry under one heading.
    EXPECT_TRUE(guia().value("GuiLog").toString().contains(
        "Erro ao validar.: Erros: \r\nA indicação de acidente é obrigatória.\r\nO atendimento ao recem nato deve ser "
        "informado.\r\nO tipo de consulta deve ser informado.\r\n"));
    EXPECT_TRUE(f->marcado("Indicação de acidente (acidente ou doença relacionada):"));
    EXPECT_TRUE(f->marcado("Atendimento a Recém Nato:"));
    EXPECT_TRUE(f->marcado("Tipo de Consulta:"));
    EXPECT_EQ(guia().value("GuValida").toString(), "A");
}

TEST_F(EdicaoTest, EndToEndTheOperatorsCardFromPaintToPrint)
{
    // Created before the print click, so the job is captured for the checks at the end.
    CapturedPrinter printer;
    abre(ConExigeCarteira, true);
    EXPECT_TRUE(f->marcado("Número da carteira:"));
    dialogs.acceptMessage("O número da carteirinha do paciente é obrigatório.");
    FormDriver(f.get()).click("btnSave");
    EXPECT_TRUE(dialogs.sawText("O número da carteirinha do paciente é obrigatório."));

    // card and validity through the patient registry
    dialogs.onModal("CadastroPacientes", [this](QWidget *w) {
        // Fills the patient's first operator slot. The validity is counted from the current date,
        // so the card does not expire as the test ages.
        conn->execute("UPDATE vestrel35_clientes.cad_paciente SET Op_CodOP=55001, Pac_Matricula='5500100012345', "
                      "Pac_Validade=DATE_ADD(CURDATE(), INTERVAL 1 YEAR) WHERE Pac_Codigo=60001");
        static_cast<QDialog *>(w)->reject();
    });
    clica(f.get(), "txtNumCarteira");
    EXPECT_EQ(guia().value("NumCarteira").toString(), "5500100012345");
    // the operator's number, then the type of consultation by its picker
    dialogs.answerInput("778899", "código da operadora");
    clica(f.get(), "DBText7");
    dialogs.onModal("TTipodeConsulta", escolhe("item1"));
    clica(f.get(), "lblTipoConsultaD");
    EXPECT_TRUE(primeiraLinhaLog().contains("Alterou o tipo de consulta de: "));

    // No message is scripted this time: with card, validity and operator number in place,
    // validation must finish without one.
    FormDriver(f.get()).click("btnSave");
    EXPECT_EQ(guia().value("GuValida").toString(), "V");
    EXPECT_FALSE(f->marcado("Número da carteira:"));
    // Fatal, because a click on a disabled button prints nothing and the later failure would hide
    // the cause.
    ASSERT_TRUE(f->btnImprime->isEnabled());
    FormDriver(f.get()).click("btnImprime");
    // Must hold before job 0 is read. The card number in the printed text then closes the path
    // from the patient's row through the guide to the paper.
    ASSERT_EQ(printer.jobs().size(), 1);
    EXPECT_TRUE(printer.simplifiedText(0).contains("5500100012345"));
}

} // namespace guia_edicao_test
