// The exam-request forms driven offscreen: the guide from the agenda (exams by code and by name,
// the delayed name search, "Salvar", "Cancelar", nothing written before "Salvar" or after "Fechar",
// a second desk refused), quantities, models loaded and saved from the guide, the print read back
// from its PDF; the model editor (its messages, the all-operators model in dark red, a line
// without code, another clinic's models out of the list); the patient's list (buttons by state,
// "Incluir" without operator, "Excluir" answered "Não" and "Sim", a guide deleted meanwhile).
#include "ConjuntoReabre.h"
#include "Dataset.h"
#include "DatasetCatalog.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "EntradaExame.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"
#include "SolicitacaoExames.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmCadastroModelosGuiaExames.h"
#include "frmGuiaSADTSolicitacaoExames.h"
#include "frmListaGuiasDeSolicitacaoExames.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SolicitacaoExamesFormsCasos {

namespace {

constexpr qint64 kConsulta = 40850; // today's appointment of Maria (35001, Saúde Vida 30001, doctor 1)
constexpr qint64 kPaciente = 35002; // João, with a guide made from his list
// The day the clock stands at in every test here, so it is also the date expected on a model saved
// from a guide.
const QDate kHoje(2026, 3, 5);

// Each test begins with the reset tables, a logged-in employee, a stopped clock and its own script
// of dialog answers.
class SolicitacaoExamesFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(
            {"vestrel35_clientes.guia_solicita_exames", "vestrel35_clientes.guia_solicita_exames_procedimentos",
             "vestrel35_clientes.guia_exame_modelo", "vestrel35_clientes.guia_exame_modelo_procedimento",
             "vestrel35_clientes.cad_medicos", "vestrel35_clientes.cad_operadoras", "vestrel35_clientes.cad_paciente"});
        // Lines go first, then the header. Afterwards the appointment has no guide and 74002 is
        // the one guide whose lines remain, which the counts below rely on.
        TestDatabase::execAsRoot(
            "DELETE FROM vestrel35_clientes.guia_solicita_exames_procedimentos WHERE gui_id = 74001;"
            "DELETE FROM vestrel35_clientes.guia_solicita_exames WHERE gui_ID = 74001");
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }

    // Meant for COUNT queries, which return one row even when nothing matches; that is why the
    // result of next() is not looked at.
    static int conta(const QString &sql, const QVariantList &v = {})
    {
        QSqlQuery q = TestDatabase::exec(sql, v);
        q.next();
        return q.value(0).toInt();
    }
    // Stays 0 until "Salvar" and must stay 1 when two desks save the same appointment.
    static int guiasDaConsulta()
    {
        return conta(
            QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames WHERE Con_Codigo = ?"),
            {kConsulta});
    }
    // Code, name and quantity of a guide's lines, by key.
    static QStringList linhas(const QString &tabela, const QString &pai, qint64 id)
    {
        QStringList l;
        // Table and parent column names cannot be bound, so they go into the text, while the id is
        // bound. Sorting by code and then name makes the result independent of the order of entry.
        // A line without code starts with the bar, as in "|name|2".
        QSqlQuery q =
            TestDatabase::exec(QStringLiteral("SELECT Pro_Codigo, Pro_Nome, Pro_Qtde FROM vestrel35_clientes.%1 "
                                              "WHERE %2 = ? ORDER BY 1, 2")
                                   .arg(tabela, pai),
                               {id});
        while (q.next())
            l << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                     + q.value(2).toString();
        return l;
    }
    static QStringList linhasDaGuia(qint64 g)
    {
        return linhas(QStringLiteral("guia_solicita_exames_procedimentos"), QStringLiteral("gui_id"), g);
    }
    static qint64 guiaDaConsulta()
    {
        QSqlQuery q = TestDatabase::exec(
            QStringLiteral("SELECT gui_ID FROM vestrel35_clientes.guia_solicita_exames WHERE Con_Codigo = ?"),
            {kConsulta});
        // 0 stands for no guide, which is why callers check for a value above 0 before using it as
        // a key.
        return q.next() ? q.value(0).toLongLong() : 0;
    }

    // Fixture members exist before SetUp runs and outlive the forms made in the test body, so the
    // clock and the answers are in force for a form's whole life.
    FixedClock clock{kHoje};
    ScriptedDialogs dialogs;
};

using Abertura = frmGuiaSADTSolicitacaoExames::Abertura;

// The guide editor as its opener makes it.
struct Guia
{
    // carrega's result is dereferenced unchecked, so the opening must point to a record that
    // exists. form is declared before drive because drive takes its address; the members are built
    // in that order.
    explicit Guia(const Abertura &a) : form(a, *TGuiaSADTSolicitacaoExames::carrega(a)), drive(&form) { form.show(); }
    // The actions are looked up under the grid that owns the pop-up, and work on its current row.
    void acao(const char *nome) { form.GrProcedimentos->findChild<QAction *>(QLatin1String(nome))->trigger(); }
    void escolheLinha(const QString &nome)
    {
        // Exact match on the exam's whole name. A name that is missing fails here rather than
        // leaving another row current.
        const auto achados = form.GrProcedimentos->findItems(nome, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << nome.toStdString();
        form.GrProcedimentos->setCurrentCell(achados.first()->row(), 0);
    }
    TGuiaSADTSolicitacaoExames form;
    FormDriver drive;
};

// The meaning of the key follows the origin: an appointment here, a patient with PACIENTEINCLUIR
// and a guide with PACIENTEALTERAR.
Abertura agenda()
{
    return {QStringLiteral("AGENDA"), kConsulta};
}

} // namespace

TEST_F(SolicitacaoExamesFormsTest, AgendaGuideTakesExamsByCodeAndNameAndIsWrittenOnSave)
{
    // Made before the form, so that the form's search delay is driven by advance() and not by real
    // time.
    ManualTimers timers;
    Guia g(agenda());
    // the appointment's doctor and CBO, the patient's card
    EXPECT_EQ(g.form.lkpSolicitante->currentData().toLongLong(), 1);
    EXPECT_EQ(g.form.lkpCBO->currentData().toString(), QStringLiteral("225125"));
    EXPECT_EQ(g.drive.text("editSADTCat"), QStringLiteral("0012345678"));
    EXPECT_EQ(g.form.entrada->editQtde->value(), 1);

    // by code: Enter fills the name
    g.drive.type("editCodigo", "40101010");
    // The name is looked up on Enter, not while typing, so the key press is part of the entry.
    g.drive.key("editCodigo", Qt::Key_Return);
    EXPECT_EQ(g.drive.text("ediProNome"), QStringLiteral("ECG convencional de até 12 derivações"));
    g.form.entrada->editQtde->setValue(2);
    g.drive.click("btnSalvaProced");

    // by name: three characters never search; four do, once the wait is over
    g.drive.type("ediProNome", "Cre");
    timers.advance(1500);
    EXPECT_EQ(g.form.entrada->lkpProced->count(), 0);
    // type adds to what is in the box, so it now holds "Crea", four characters. The wait is 1500
    // ms: at 1499 the list is still empty, and one more fills it.
    g.drive.type("ediProNome", "a");
    timers.advance(1499);
    EXPECT_EQ(g.form.entrada->lkpProced->count(), 0);
    timers.advance(1);
    ASSERT_GT(g.form.entrada->lkpProced->count(), 0);
    // The search result arrives with its list dropped down, and it is closed before the choice is
    // made by code.
    g.form.entrada->lkpProced->hidePopup();
    g.form.entrada->lkpProced->setCurrentIndex(0);
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so it is sent by
    // hand. It is what copies code and name into the boxes.
    Q_EMIT g.form.entrada->lkpProced->activated(0);
    EXPECT_EQ(g.drive.text("editCodigo"), QStringLiteral("40301630"));
    g.drive.click("btnSalvaProced");
    // "%" typed is a letter, not a wildcard
    g.drive.replace("ediProNome", "Cre%nina");
    timers.advance(1500);
    EXPECT_EQ(g.form.entrada->lkpProced->count(), 0);
    // Empties the entry boxes; with the text above left in them, the next click would have a name
    // to store.
    g.form.entrada->limpa();
    // a line without a name is refused
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe um procedimento."));
    g.drive.click("btnSalvaProced");

    EXPECT_EQ(guiasDaConsulta(), 0); // nothing before "Salvar"
    // Replaced rather than typed, so the text stored does not depend on what the box was filled
    // with.
    g.drive.replace("editSADTContratSolic", "Clínica Vestrel");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    g.drive.click("Button1");
    const qint64 guia = guiaDaConsulta();
    ASSERT_GT(guia, 0);
    // In order of code, which here is also the order of entry. The quantity is 2 for the first
    // line and the default 1 for the second.
    EXPECT_EQ(linhasDaGuia(guia), (QStringList{"40101010|ECG convencional de até 12 derivações|2",
                                               "40301630|Creatinina - pesquisa e/ou dosagem|1"}));
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT Med_IDSolicitante, Cbo_CodigoSolicitante, Pac_Matricula, "
                                                    "Con_ContratadoSol, pac_codigo FROM "
                                                    "vestrel35_clientes.guia_solicita_exames WHERE gui_ID = ?"),
                                     {guia});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("225125"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("0012345678"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Clínica Vestrel"));
    // A guide from the agenda reaches its patient through the appointment, so the patient column
    // stays empty. Guides from the patient's list do the reverse.
    EXPECT_TRUE(q.value(4).isNull());

    // after the first save an exam is stored as it is made
    g.drive.type("editCodigo", "40301583");
    g.drive.key("editCodigo", Qt::Key_Return);
    g.drive.click("btnSalvaProced");
    EXPECT_EQ(linhasDaGuia(guia).size(), 3);

    // "Cancelar" puts the header back as stored
    g.drive.replace("editSADTCat", "999");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Alterações descartadas."));
    g.drive.click("Button2");
    EXPECT_EQ(g.drive.text("editSADTCat"), QStringLiteral("0012345678"));
}

// Covers the two ways a desk can end without a guide of its own: closing unsaved, and saving after
// somebody else did.
TEST_F(SolicitacaoExamesFormsTest, ClosingBeforeSavingWritesNothingAndASecondDeskIsRefused)
{
    {
        // The inner block destroys the form before the counts, so a write made on closing or
        // destruction would be caught too.
        Guia g(agenda());
        g.drive.type("editCodigo", "40101010");
        g.drive.key("editCodigo", Qt::Key_Return);
        g.drive.click("btnSalvaProced");
        g.drive.click("Button3"); // "Fechar"
    }
    EXPECT_EQ(guiasDaConsulta(), 0);
    // Looks for lines of any guide, not just the appointment's, so a line stored without its
    // header would be found as well.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_solicita_exames_procedimentos "
                                   "WHERE gui_id <> 74002")),
              0); // only the demo guide of the patient's list keeps its line

    // two desks open the appointment's first guide; the second to save writes nothing
    Guia a(agenda());
    // Both are opened before either saves, so both believe that the appointment has no guide yet.
    Guia b(agenda());
    b.drive.type("editCodigo", "40101010");
    b.drive.key("editCodigo", Qt::Key_Return);
    b.drive.click("btnSalvaProced");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    // The first desk saves a guide without exams, which is allowed. A line found in it later could
    // have come only from the second desk.
    a.drive.click("Button1");
    dialogs.answerMessageBox(Dialogs::Ok, SolicitacaoExames::mensagemOutraEstacao());
    b.drive.click("Button1");
    EXPECT_EQ(guiasDaConsulta(), 1);
    // The refused desk had one exam waiting, so an empty guide shows that the refusal stopped the
    // line as well as the header.
    EXPECT_TRUE(linhasDaGuia(guiaDaConsulta()).isEmpty());
}

// Saves early on, because from then on quantity changes, loaded models and deletions can be
// checked directly in the database.
TEST_F(SolicitacaoExamesFormsTest, QuantitiesModelsAndTheWidthsOfTheTypedBoxes)
{
    Guia g(agenda());
    g.drive.type("editCodigo", "40101010");
    g.drive.key("editCodigo", Qt::Key_Return);
    g.drive.click("btnSalvaProced");
    // the boxes take what their columns hold
    g.drive.type("editSADTContratSolic", QString(60, QLatin1Char('c')));
    // Set in one go instead of key by key, so the limit must also hold for text that arrives
    // whole.
    g.form.editSADTIndClinica->setPlainText(QString(300, QLatin1Char('i')));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    g.drive.click("Button1");
    const qint64 guia = guiaDaConsulta();
    QSqlQuery q =
        TestDatabase::exec(QStringLiteral("SELECT CHAR_LENGTH(Con_ContratadoSol), CHAR_LENGTH(Con_IndicacaoClinica) "
                                          "FROM vestrel35_clientes.guia_solicita_exames WHERE gui_ID = ?"),
                           {guia});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), SolicitacaoExames::kLarguraContratado);
    EXPECT_EQ(q.value(1).toInt(), SolicitacaoExames::kLarguraIndicacao);

    // "Alterar quantidade": only a whole number of at least 1
    struct Caso
    {
        // What is typed into the question, and the quantity that must be stored afterwards.
        const char *resposta;
        const char *guardada;
    } casos[] = {{"abc", "1"}, {"0", "1"}, {"-2", "1"}, {"1,5", "1"}, {"7", "7"}};
    // The valid answer comes last, so each refused one is compared with the untouched quantity 1.
    for (const Caso &c : casos) {
        g.escolheLinha(QStringLiteral("ECG convencional de até 12 derivações"));
        dialogs.answerInput(QString::fromLatin1(c.resposta), QStringLiteral("Informe a quantidade."));
        // The message is scripted for the refused answers alone. QByteArray compares the text;
        // comparing the two char pointers would not.
        if (QByteArray(c.resposta) != "7")
            dialogs.answerMessageBox(Dialogs::Ok, SolicitacaoExames::mensagemQuantidade());
        g.acao("Alterarquantidade1");
        // Part 2 of "code|name|quantity" is the quantity. value(0) gives an empty string if the
        // guide had no line, so the check would fail instead of crashing.
        EXPECT_EQ(linhasDaGuia(guia).value(0).section(QLatin1Char('|'), 2), QLatin1String(c.guardada)) << c.resposta;
    }

    // the demo model loaded after the guide's exam ("Não": appended), saved back as a model
    g.form.lkpModelo->setCurrentIndex(g.form.lkpModelo->findText(QStringLiteral("ROTINA LABORATORIAL")));
    // "Não" keeps the exams already there: one from the guide plus three from the model make four.
    dialogs.answerMessageBox(Dialogs::No, SolicitacaoExames::perguntaCarga());
    g.drive.click("btnCarregarModelo");
    EXPECT_EQ(linhasDaGuia(guia).size(), 4);
    // Cancelling ends quietly, while a title of blanks is answered with a message. Neither may add
    // to the two models there are at the start.
    dialogs.cancelInput(QStringLiteral("Informe um título para este modelo."));
    g.drive.click("Button7");
    dialogs.answerInput(QStringLiteral("  "), QStringLiteral("Informe um título para este modelo."));
    dialogs.answerMessageBox(Dialogs::Ok, SolicitacaoExames::mensagemSemTitulo());
    g.drive.click("Button7");
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_exame_modelo")), 2);
    dialogs.answerInput(QStringLiteral("Rotina e ECG"), QStringLiteral("Informe um título para este modelo."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo foi gravado com sucesso."));
    g.drive.click("Button7");
    QSqlQuery m = TestDatabase::exec(
        QStringLiteral("SELECT idguia, Op_ID, CLi_ID, guiaData FROM vestrel35_clientes.guia_exame_modelo "
                       "WHERE guiaTitulo = 'Rotina e ECG'"));
    ASSERT_TRUE(m.next());
    // The model takes the operator of the guide it was saved from, the clinic of the session and
    // the day of the fixed clock.
    EXPECT_EQ(m.value(1).toLongLong(), 30001);
    EXPECT_EQ(m.value(2).toLongLong(), 1);
    EXPECT_EQ(m.value(3).toDate(), kHoje);
    // The two tables name their parent column differently but give lines of the same form, so the
    // lists can be compared whole, including the quantity 7.
    EXPECT_EQ(
        linhas(QStringLiteral("guia_exame_modelo_procedimento"), QStringLiteral("idguia"), m.value(0).toLongLong()),
        linhasDaGuia(guia));
    EXPECT_GE(g.form.lkpModelo->findText(QStringLiteral("Rotina e ECG")), 0); // the list read again

    // "Alterar Modelo": the editor, then the guide's model list read again
    dialogs.onModal(QStringLiteral("TCadastroModelosGuiaExames"), [](QWidget *w) {
        // The cast is unchecked and relies on the class name given to onModal. The handler runs
        // while the editor is modal and must close it, or the click below would not return.
        auto *editor = static_cast<TCadastroModelosGuiaExames *>(w);
        FormDriver::typeInto(editor->editModeloNome, QStringLiteral("Novo do editor"));
        editor->Button7Click();
        editor->accept();
    });
    g.drive.click("Button5");
    // The new model was stored by the editor, not by this form, so finding it shows that the list
    // was read again on return.
    EXPECT_GE(g.form.lkpModelo->findText(QStringLiteral("Novo do editor")), 0);

    // "Excluir procedimento": at once
    g.escolheLinha(QStringLiteral("Sódio - pesquisa e/ou dosagem"));
    g.acao("Excluirprocedimento1");
    EXPECT_EQ(linhasDaGuia(guia).size(), 3);
}

// The guide is filled in but not saved, so what is printed has to come from the controls.
TEST_F(SolicitacaoExamesFormsTest, ThePrintShowsTheScreensValues)
{
    // The state feeds the code expected in the council line, and the missing logo is what makes
    // the count of 0 images below hold.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_medicos SET Med_CRMUF = 'DF' WHERE Med_ID = 1;"
                             "UPDATE vestrel35_clientes.cad_operadoras SET Op_Logomarca = NULL WHERE Op_ID = 30001");
    Guia g(agenda());
    g.form.lkpModelo->setCurrentIndex(g.form.lkpModelo->findText(QStringLiteral("ROTINA LABORATORIAL")));
    // No question is scripted: the guide has no exams yet, so there is nothing to keep or replace.
    g.drive.click("btnCarregarModelo");
    g.form.entrada->editCodigo->setText(QStringLiteral("40101010"));
    g.drive.key("editCodigo", Qt::Key_Return);
    g.form.entrada->editQtde->setValue(3);
    g.drive.click("btnSalvaProced");
    g.form.editSADTIndClinica->setPlainText(QStringLiteral("Controle de função renal"));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
    // The file name is queued before the preview opens, because exporting asks for it from inside
    // the modal handler.
    dialogs.answerSaveFile(pdf);
    dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
        // Export first, then close: closing ends the modal preview, and the PDF must be written by
        // then.
        w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
        w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
    });
    g.drive.click("btnConImprime");
    // The text is flattened, so values from neighbouring cells can be looked for as one run, such
    // as code, name and quantity of an exam.
    const QString texto = PdfProbe::flatText(pdf);
    for (const char *esperado :
         {"GUIA DE SOLICITAÇÃO E DE REALIZAÇÃO DE SERVIÇO PROFISSIONAL", "Consulta Nº 40850", "0012345678",
          "Maria Aparecida dos Santos", "Saúde Vida", "40301630 Creatinina - pesquisa e/ou dosagem 1",
          "40302318 Potássio - pesquisa e/ou dosagem 1", "40101010 ECG convencional de até 12 derivações 3",
          "Controle de função renal", "225125"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // council number, the UF "DF" as its state code, the CBO
    EXPECT_TRUE(texto.contains(QStringLiteral("CRM123456 123456 53 225125"))) << texto.toStdString();
    EXPECT_EQ(PdfProbe::images(pdf), 0);
    // Also shows that the print did not save the guide first in order to have something to read.
    EXPECT_EQ(guiasDaConsulta(), 0); // printing writes nothing
}

TEST_F(SolicitacaoExamesFormsTest, ModelEditorMessagesAllOperatorsModelAndLinesWithoutCode)
{
    // This model has no operator, so nothing but its clinic, 2, keeps it out of the list below.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.guia_exame_modelo (CLi_ID, guiaData, guiaTitulo, Op_ID) "
                             "VALUES (2, '2026-01-01', 'DA FILIAL', NULL)");
    TCadastroModelosGuiaExames form;
    form.show();
    FormDriver drive(&form);
    // The form shows its models from this shared dataset, so the walk below reads what the grid
    // has, and leaves the cursor at the end.
    CatalogDataset *modelos = DmClinica->dsGuiaModelo;
    QStringList titulos;
    for (modelos->first(); !modelos->eof(); modelos->next())
        titulos << modelos->value(QStringLiteral("guiaTitulo")).toString();
    EXPECT_EQ(titulos, (QStringList{"PRÉ-OPERATÓRIO", "ROTINA LABORATORIAL"})); // the clinic's, every operator

    // The name is checked before the operator: with the name missing, that message comes first.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o nome para o modelo a ser criado."));
    drive.click("Button7");
    // No operator chosen, so the next click passes the name check and stops at the second one.
    form.lkpOperadora->setCurrentIndex(-1);
    drive.type("editModeloNome", "Check-up");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Selecione a operadora."));
    drive.click("Button7");

    // for all operators: no operator, dark red, a line without code
    FormDriver::click(form.ckbTodosOsModelos);
    drive.click("Button7");
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT idguia, Op_ID FROM vestrel35_clientes.guia_exame_modelo "
                                                    "WHERE guiaTitulo = 'Check-up' AND CLi_ID = 1"));
    ASSERT_TRUE(q.next());
    // Kept for the later checks on its lines and its removal, when the title can no longer be
    // looked up.
    const qint64 novo = q.value(0).toLongLong();
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(form.modeloAtual(), novo);
    // The new model is the current one, so the grid's current row leads to it without a search.
    const QModelIndex linha = form.GrModelos->model()->index(form.GrModelos->currentIndex().row(), 0);
    EXPECT_EQ(linha.data(Qt::ForegroundRole).value<QBrush>().color(), frmCadastroModelosGuiaExames::kTodasOperadoras);
    // The list is sorted by title, so "Check-up" pushed this model from row 1 to row 2. It serves
    // as the contrast: not every row may be in the dark red.
    const QModelIndex rotina = form.GrModelos->model()->index(2, 0); // "Check-up", "PRÉ-OPERATÓRIO", "ROTINA ..."
    ASSERT_EQ(rotina.data().toString(), QStringLiteral("ROTINA LABORATORIAL"));
    EXPECT_NE(rotina.data(Qt::ForegroundRole).value<QBrush>().color(), frmCadastroModelosGuiaExames::kTodasOperadoras);

    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe um procedimento."));
    drive.click("Button4");
    // A name without a code is enough for a line; without a name the entry is refused, as just
    // seen.
    drive.type("ediProNome", "Avaliação clínica pré-operatória");
    form.entrada->editQtde->setValue(2);
    drive.click("Button4");
    EXPECT_EQ(linhas(QStringLiteral("guia_exame_modelo_procedimento"), QStringLiteral("idguia"), novo),
              QStringList{"|Avaliação clínica pré-operatória|2"});
    // The quantity action works on the current row, so one has to be set first.
    form.GrExames->setCurrentCell(0, 0);
    dialogs.answerInput(QStringLiteral("0"), QStringLiteral("Informe a quantidade."));
    dialogs.answerMessageBox(Dialogs::Ok, SolicitacaoExames::mensagemQuantidade());
    form.GrExames->findChild<QAction *>(QStringLiteral("Alterarquantidade1"))->trigger();
    // 0 was refused, so the line keeps the quantity 2 it was entered with.
    EXPECT_EQ(linhas(QStringLiteral("guia_exame_modelo_procedimento"), QStringLiteral("idguia"), novo),
              QStringList{"|Avaliação clínica pré-operatória|2"});

    // "Excluir Modelo": "Não" keeps it, "Sim" takes model and lines
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Remover este modelo?"));
    drive.click("Button6");
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_exame_modelo WHERE idguia = ?"), {novo}), 1);
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Remover este modelo?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O Modelo foi removido."));
    drive.click("Button6");
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_exame_modelo WHERE idguia = ?"), {novo}), 0);
    // The lines are in a table of their own, so they are checked apart from the model.
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM vestrel35_clientes.guia_exame_modelo_procedimento WHERE idguia = ?"),
              {novo}),
        0);
}

// The list form reads its guides through a shared dataset, so the row counts are taken from there
// after each step.
TEST_F(SolicitacaoExamesFormsTest, PatientsListButtonsIncludeAndDelete)
{
    TListaGuiasDeSolicitacaoExames form(kPaciente);
    form.show();
    FormDriver drive(&form);
    ASSERT_EQ(DmClinica->dsListaGuiaExamePAc->recordCount(), 1); // 74002, made from his list
    EXPECT_TRUE(form.btnAlterar->isEnabled());
    EXPECT_TRUE(form.btnExcluir->isEnabled());

    // "Incluir": a new guide of the patient, written by its "Salvar"
    dialogs.onModal(QStringLiteral("TGuiaSADTSolicitacaoExames"), [this](QWidget *w) {
        auto *guia = static_cast<TGuiaSADTSolicitacaoExames *>(w);
        // A guide from the patient's list has no appointment to take a doctor from, so none is
        // chosen yet.
        EXPECT_EQ(guia->lkpSolicitante->currentIndex(), -1);
        guia->entrada->ediProNome->setText(QStringLiteral("Hemograma completo"));
        // The handlers are called directly and not through clicks. A name is enough for the line,
        // as in the model editor.
        guia->btnSalvaProcedClick();
        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
        guia->Button1Click();
        // Ends the modal editor; the list is read again once it has returned.
        guia->accept();
    });
    drive.click("btnIncluir");
    EXPECT_EQ(DmClinica->dsListaGuiaExamePAc->recordCount(), 2);

    // "Excluir": "Não" keeps, "Sim" takes the guide with its lines
    const qint64 nova = DmClinica->dsListaGuiaExamePAc->value(QStringLiteral("gui_ID")).toLongLong();
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja excluir esta guia?"));
    drive.click("btnExcluir");
    EXPECT_EQ(DmClinica->dsListaGuiaExamePAc->recordCount(), 2);
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->caption, QStringLiteral("VSTREL DIZEZURI"));
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir esta guia?"));
    drive.click("btnExcluir");
    EXPECT_EQ(DmClinica->dsListaGuiaExamePAc->recordCount(), 1);
    EXPECT_TRUE(linhasDaGuia(nova).isEmpty());

    // a guide deleted by another desk meanwhile
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.guia_solicita_exames WHERE gui_ID = 74002");
    dialogs.answerMessageBox(Dialogs::Ok, SolicitacaoExames::mensagemGuiaSumiu());
    drive.click("btnAlterar");
    // The list is read again after the message. With no guide left, changing and deleting are
    // disabled but including stays possible.
    EXPECT_EQ(DmClinica->dsListaGuiaExamePAc->recordCount(), 0);
    EXPECT_FALSE(form.btnAlterar->isEnabled());
    EXPECT_FALSE(form.btnExcluir->isEnabled());
    EXPECT_TRUE(form.btnIncluir->isEnabled());

    // a patient without operator cannot have a guide
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_paciente SET Op_CodOP = NULL WHERE Pac_Codigo = 35002");
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O paciente não possui um convênio cadastrado."));
    drive.click("btnIncluir");
}

// The counterpart of the agenda guide: the doctor is chosen by hand, and the CBO has to follow
// from that choice.
TEST_F(SolicitacaoExamesFormsTest, ALoneCboIsPreselectedAndStoredOnSave)
{
    // Empties the doctor's second CBO, so that one is left and there is nothing to choose between.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_medicos SET Cbo_Codigo2 = NULL WHERE Med_ID = 1");
    Guia g({QStringLiteral("PACIENTEINCLUIR"), 35001});
    EXPECT_EQ(g.form.lkpSolicitante->currentIndex(), -1);
    // Without a doctor there is no CBO to offer; the list is filled by the doctor's choice.
    EXPECT_EQ(g.form.lkpCBO->count(), 0);
    const int medico = g.form.lkpSolicitante->findData(1);
    ASSERT_GE(medico, 0);
    g.form.lkpSolicitante->setCurrentIndex(medico);
    // Sent by hand because setCurrentIndex does not emit it. Without it the CBO list would stay
    // empty.
    Q_EMIT g.form.lkpSolicitante->activated(medico);
    ASSERT_EQ(g.form.lkpCBO->count(), 1);
    EXPECT_EQ(g.form.lkpCBO->currentData().toString(), QStringLiteral("225125"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
    g.drive.click("Button1");
    // Looked up by the form's own key, since a guide of the patient's list cannot be found through
    // the appointment.
    QSqlQuery q = TestDatabase::exec(QStringLiteral("SELECT Med_IDSolicitante, Cbo_CodigoSolicitante, Con_Codigo FROM "
                                                    "vestrel35_clientes.guia_solicita_exames WHERE gui_ID = ?"),
                                     {g.form.guiId()});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("225125"));
    EXPECT_TRUE(q.value(2).isNull());
}

namespace {

// The data module's shared datasets the exam-request editor must leave alone, as they stand:
// closed, or their row count and the key of their current row.
QStringList compartilhados()
{
    // Each set comes with the column that identifies its current row.
    const std::pair<CatalogDataset *, const char *> sets[] = {
        {DmClinica->dsPacienteGuia, "Pac_Codigo"},  {DmClinica->dsOperadoraGuia, "Op_ID"},
        {DmClinica->dsMedicoSolicitante, "Med_ID"}, {DmClinica->dsGuiaModelo, "idguia"},
        {DmClinica->dsProcedimento, "Pro_Codigo"},
    };
    QStringList l;
    // One text per set, either "name closed" or the name followed by count@key, as in 1@35002 for
    // a patient. Two snapshots are equal when open state, row count and current key are; a change
    // in other columns would not show.
    for (const auto &[ds, chave] : sets)
        l << ds->name() + QLatin1Char(' ')
                 + (ds->isOpen() ? QString::number(ds->recordCount()) + QLatin1Char('@')
                                       + ds->value(QLatin1String(chave)).toString()
                                 : QStringLiteral("closed"));
    return l;
}

} // namespace

// Whatever the shared patient, operator, doctors, models and search hold (another patient and
// operator, the branch's doctors and models, or nothing at all), the editor shows, searches and
// stores its own guide's patient and operator and the clinic's doctors and models, and leaves the
// shared datasets as they were.
TEST_F(SolicitacaoExamesFormsTest, TheEditorShowsAndStoresItsOwnPatientAndOperatorWhateverTheSharedSetsHold)
{
    // A second model without operator, but of clinic 2. It must appear in the shared set filled
    // for that clinic and not in the editor.
    TestDatabase::execAsRoot("INSERT INTO vestrel35_clientes.guia_exame_modelo (CLi_ID, guiaData, guiaTitulo, Op_ID) "
                             "VALUES (2, '2026-01-01', 'DA FILIAL', NULL)");
    struct Caso
    {
        const char *origem;
        qint64 chave;
        // The first two cases point the shared sets at the other one's patient and operator, so a
        // value taken from there would be visibly wrong.
        qint64 outroPaciente, outraOperadora; // where the shared sets point; 0: all closed
        const char *paciente;
        qint64 pacCodigo;
        const char *operadora, *registroANS, *cartao;
        QDate validade;
        // Empty where that operator's table does not have the code, so the name box must stay
        // blank.
        const char *creatinina; // the name the code search finds in the guide's operator's table
    };
    const char *maria = "Maria Aparecida dos Santos", *joao = "João Pedro Oliveira";
    const char *saudeVida = "Saúde Vida Assistência Médica S.A.", *bemEstar = "Bem Estar Planos de Saúde Ltda.";
    const Caso casos[] = {
        {"AGENDA", kConsulta, 35002, 30002, maria, 35001, saudeVida, "412345", "0012345678", QDate(2027, 12, 31),
         "Creatinina - pesquisa e/ou dosagem"},
        {"PACIENTEINCLUIR", kPaciente, 35001, 30001, joao, kPaciente, bemEstar, "398765", "BE-778899",
         QDate(2026, 6, 30), ""},
        {"PACIENTEALTERAR", 74002, 0, 0, joao, kPaciente, bemEstar, "398765", "BE-778899", QDate(2026, 6, 30), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.origem);
        // The sets are left either filled with the wrong records or closed, which covers both a
        // mistaken read and one that needs them open.
        if (c.outroPaciente != 0) {
            ConjuntoProprio::reabre(DmClinica->dsPacienteGuia, {{"pCliID", 1}, {"pPacCodigo", c.outroPaciente}});
            ConjuntoProprio::reabre(DmClinica->dsOperadoraGuia, {{"pCliID", 1}, {"pOPID", c.outraOperadora}});
            // Clinic 2 gives doctors that the editor, working for clinic 1, must not offer.
            ConjuntoProprio::reabre(
                DmClinica->dsMedicoSolicitante,
                {{"pCLIID", 2}, {"pMedStatus1", QStringLiteral("A")}, {"pMedStatus2", QStringLiteral("S")}});
            ConjuntoProprio::reabre(DmClinica->dsGuiaModelo, {{"pCliID", 2}});
            // Filled with the other operator's procedures for codes starting with 1010, which do
            // not include the code searched for below.
            ConjuntoProprio::reabre(DmClinica->dsProcedimento, {{"pCliID", 1},
                                                                {"pOpID", c.outraOperadora},
                                                                {"pProCodigo", QStringLiteral("1010%")},
                                                                {"pProNome", QStringLiteral("1010%")}});
            // An empty set could not mislead the editor, so the case would prove nothing; hence
            // these two checks before going on.
            ASSERT_GT(DmClinica->dsMedicoSolicitante->recordCount(), 0);
            ASSERT_GT(DmClinica->dsProcedimento->recordCount(), 0);
        } else {
            for (CatalogDataset *ds :
                 {DmClinica->dsPacienteGuia, DmClinica->dsOperadoraGuia, DmClinica->dsMedicoSolicitante,
                  DmClinica->dsGuiaModelo, DmClinica->dsProcedimento})
                ds->close();
        }
        // Taken after the sets are arranged and before the editor opens, so opening, searching and
        // saving are all covered by the comparison at the end.
        const QStringList antes = compartilhados();

        Guia g({QString::fromLatin1(c.origem), c.chave});
        EXPECT_EQ(g.form.lblPacNome->text(), QString::fromUtf8(c.paciente));
        EXPECT_EQ(g.form.lblPacCodigo->text(), QString::number(c.pacCodigo));
        EXPECT_EQ(g.form.lblOpNome->text(), QString::fromUtf8(c.operadora));
        EXPECT_EQ(g.form.lblOpRegANS->text(), QLatin1String(c.registroANS));
        EXPECT_EQ(g.drive.text("editSADTCat"), QLatin1String(c.cartao));
        // the clinic's doctors and models, not the branch's
        EXPECT_GE(g.form.lkpSolicitante->findData(1), 0);
        // Doctor 32020 belongs to the branch, so findData has to give -1.
        EXPECT_LT(g.form.lkpSolicitante->findData(32020), 0);
        EXPECT_GE(g.form.lkpModelo->findText(QStringLiteral("ROTINA LABORATORIAL")), 0);
        EXPECT_LT(g.form.lkpModelo->findText(QStringLiteral("DA FILIAL")), 0);
        // the requester's council, read from the form's own list
        const int medico = g.form.lkpSolicitante->findData(1);
        g.form.lkpSolicitante->setCurrentIndex(medico);
        Q_EMIT g.form.lkpSolicitante->activated(medico);
        // The shared set, where it is open at all, holds the branch's doctors, so this number has
        // to come from the form's own list.
        EXPECT_EQ(g.form.lblMedCRMNum->text(), QStringLiteral("123456"));
        // the code search in the guide's operator's table
        g.drive.type("editCodigo", "40301630");
        // The same code is found for the operator of the first case and not for that of the other
        // two, so the result shows whose table was searched.
        g.drive.key("editCodigo", Qt::Key_Return);
        EXPECT_EQ(g.drive.text("ediProNome"), QString::fromUtf8(c.creatinina));

        dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("A guia foi salva."));
        // The exam in the entry boxes was not added to the guide. Just the header is saved, which
        // is all the query below reads.
        g.drive.click("Button1");
        QSqlQuery q =
            TestDatabase::exec(QStringLiteral("SELECT Pac_Matricula, Pac_Validade, Con_Codigo, pac_codigo FROM "
                                              "vestrel35_clientes.guia_solicita_exames WHERE gui_ID = ?"),
                               {g.form.guiId()});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QLatin1String(c.cartao));
        EXPECT_EQ(q.value(1).toDate(), c.validade);
        // A guide refers to its appointment or to its patient, not to both: the agenda case fills
        // Con_Codigo, the other two pac_codigo.
        if (QByteArray(c.origem) == "AGENDA") {
            EXPECT_EQ(q.value(2).toLongLong(), kConsulta);
            EXPECT_TRUE(q.value(3).isNull());
        } else {
            EXPECT_TRUE(q.value(2).isNull());
            EXPECT_EQ(q.value(3).toLongLong(), c.pacCodigo);
        }
        // Compared while the editor is still open, so the shared sets must be untouched during its
        // life and not merely put back when it closes.
        EXPECT_EQ(compartilhados(), antes);
    }
}

} // namespace SolicitacaoExamesFormsCasos
