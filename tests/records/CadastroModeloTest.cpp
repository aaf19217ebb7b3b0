// The document model registry (TCadastroModelo), its standard-model picker and the contract
// registry (TModelosContratosInformativos), driven offscreen: what reaches evolucao_modelo and
// contrato_modelo, and what the lists show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentForms.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "ModelosRegras.h"
#include "PdfProbe.h"
#include "RecordedDesktop.h"
#include "RichEditorFrame.h"
#include "Rtf.h"
#include "TestSession.h"
#include "frmCadastroModelo.h"
#include "frmModeloPadrao.h"
#include "frmModelosContratosInformativos.h"

namespace CadastroModeloCasos {

using DocumentForms::scalar;

namespace {

// Reads the titles by row number, so the result keeps the dataset's own order and an exact
// comparison checks order as well as content. A closed dataset gives an empty list, the same as an
// open one without rows; a test that must tell them apart checks isOpen() itself.
QStringList titlesOf(const Dataset *ds)
{
    QStringList out;
    if (!ds->isOpen())
        return out;
    for (int i = 0; i < ds->recordCount(); ++i)
        out << ds->valueAt(i, ds->fieldIndex(QStringLiteral("Mod_Titulo"))).toString();
    return out;
}

// Focus comes first so that the keystrokes land in the editor. The caret then goes to the end, so
// the text is appended to whatever the editor already holds.
void typeInEditor(RichEdit::TRichEditorFrame *editor, const QString &text)
{
    editor->Editor->setFocus();
    editor->Editor->moveCursor(QTextCursor::End);
    FormDriver::typeText(editor->Editor, text);
}

// The actions are looked up by object name; for a placeholder item that name is the placeholder
// itself, such as $%NOMEPACIENTE. ASSERT_NE needs a void function and leaves only this helper when
// the action is missing, so the calling test carries on after the recorded failure.
void trigger(QMenu *menu, const QString &name)
{
    auto *a = menu->findChild<QAction *>(name);
    ASSERT_NE(a, nullptr) << name.toStdString();
    a->trigger();
}

// Fixture for the model registry. Its members are destroyed in reverse order of declaration, so
// the form goes first, while the scripted dialogs and the fixed clock it may still use exist. Keep
// form declared last.
class CadastroModelo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset({"evolucao_modelo"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    // Left out of SetUp so that a test can log in as somebody else before the form is built. The
    // result is null when the opened widget is not a TCadastroModelo, because f() goes through
    // qobject_cast.
    TCadastroModelo *open()
    {
        form = DocumentForms::open(QStringLiteral("CadastrarModelos1"));
        return f();
    }
    TCadastroModelo *f() const { return qobject_cast<TCadastroModelo *>(form.get()); }
    FormDriver drive() const { return FormDriver(form.get()); }
    Dataset *ds() const { return f()->dsModelo(); }
    QStringList doctorsListed() const
    {
        QStringList out;
        for (int i = 0; i < f()->lkpMedico->count(); ++i)
            out << f()->lkpMedico->itemText(i);
        return out;
    }
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // raised by hand to imitate the pick. The doctor must be in the box: findData gives -1
    // otherwise, and the helper stops before emitting anything.
    void chooseDoctor(qint64 medId) const
    {
        QComboBox *box = f()->lkpMedico;
        const int i = box->findData(medId);
        ASSERT_GE(i, 0) << medId;
        box->setCurrentIndex(i);
        Q_EMIT box->activated(i);
    }
    // The radio buttons are named by prefix plus letter: 'R' clicks rbTipoR.
    void chooseKind(char letter) const { drive().click(QStringLiteral("rbTipo") + QLatin1Char(letter)); }
    // The title must be the full one, since the record reached is compared with it exactly.
    // Searches by a fragment, or ones expected to find nothing, drive edtLocalizar and
    // btnLocalizar directly.
    void locate(const QString &title) const
    {
        drive().replace(QStringLiteral("edtLocalizar"), title);
        drive().click(QStringLiteral("btnLocalizar"));
        ASSERT_EQ(ds()->value(QStringLiteral("Mod_Titulo")).toString(), title);
    }
    int rowOf(const QString &title) const { return titlesOf(ds()).indexOf(title); }
    // Goes through the grid's model, so it sees the colours the list shows and not just the data.
    // The title has to be listed, because rowOf returns -1 for an absent one.
    QColor color(const QString &title, int role) const
    {
        const DatasetTableModel *m = f()->grid()->model();
        return m->data(m->index(rowOf(title), 1), role).value<QColor>();
    }
    // Queries the table itself, so it shows what was really saved and not what the form holds.
    // Positions are 0 Med_ID, 1 Cli_ID, 2 Mod_Tipo, 3 Mod_Texto. An absent title gives an empty
    // list, so size 4 means that the row exists; with duplicate titles only the first row would be
    // seen.
    static QVariantList stored(const QString &title)
    {
        QSqlQuery q(TestDatabase::connection());
        q.prepare(QStringLiteral("SELECT Med_ID, Cli_ID, Mod_Tipo, Mod_Texto FROM evolucao_modelo WHERE Mod_Titulo=?"));
        q.addBindValue(title);
        EXPECT_TRUE(q.exec());
        if (!q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2), q.value(3)};
    }
    static int models() { return scalar(QStringLiteral("SELECT COUNT(*) FROM evolucao_modelo")).toInt(); }

    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

// The expected list for doctor 1, in display order: his own models mixed by title with the three
// marked "(clínica)". It is compared whole, so an extra, missing or misplaced title fails the
// test.
const QStringList kDoMedico1 = {
    QStringLiteral("Anamnese cardiológica"),         QStringLiteral("Anamnese geral (clínica)"),
    QStringLiteral("Atestado de repouso (clínica)"), QStringLiteral("Comparecimento padrão"),
    QStringLiteral("Exame físico (clínica)"),        QStringLiteral("Justificativa de ecocardiograma"),
    QStringLiteral("Propedêutica cardiológica"),     QStringLiteral("Receita de analgésico")};

TEST_F(CadastroModelo, EmptyUntilADoctorIsChosenThenHisAndTheClinicsModelsInTheirColours)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(drive().text(QStringLiteral("lbTitulo")), QStringLiteral("CADASTRO DE MODELOS"));
    EXPECT_FALSE(ds()->isOpen());
    EXPECT_EQ(f()->GrLista->model()->rowCount(), 0);
    EXPECT_EQ(f()->lkpMedico->currentIndex(), -1);
    EXPECT_TRUE(doctorsListed().contains(QStringLiteral("Dra. Marina Lopes")));
    EXPECT_TRUE(f()->btnIncluir->isEnabled());
    EXPECT_FALSE(f()->btnAlterar->isEnabled());
    // Holds as soon as one of the two is disabled; it does not require both to be.
    EXPECT_FALSE(f()->editor->isEnabled() && f()->edtTitulo->isEnabled());

    // Enter in the doctor box chooses him.
    f()->lkpMedico->setCurrentIndex(f()->lkpMedico->findData(1));
    // This exercises the key press, whereas chooseDoctor goes through the activated signal.
    drive().key(QStringLiteral("lkpMedico"), Qt::Key_Return);
    // His and the head office's, never the branch doctor's nor the standard examples.
    EXPECT_EQ(titlesOf(ds()), kDoMedico1);
    EXPECT_TRUE(f()->btnAlterar->isEnabled());
    EXPECT_FALSE(f()->btnSalvar->isEnabled());
    // The text colour tells the owner: dark red for a clinic's model, black for the doctor's own.
    // The background is independent of that and differs between the anamnesis, the prescription
    // and the physical exam checked below.
    EXPECT_EQ(color(QStringLiteral("Anamnese geral (clínica)"), Qt::ForegroundRole), QColor(0x80, 0x00, 0x00));
    EXPECT_EQ(color(QStringLiteral("Anamnese cardiológica"), Qt::ForegroundRole), QColor(Qt::black));
    EXPECT_EQ(color(QStringLiteral("Anamnese cardiológica"), Qt::BackgroundRole), QColor(0xFF, 0xA8, 0x7D));
    EXPECT_EQ(color(QStringLiteral("Receita de analgésico"), Qt::BackgroundRole), QColor(0xFF, 0xA6, 0xA6));
    EXPECT_EQ(color(QStringLiteral("Exame físico (clínica)"), Qt::BackgroundRole), QColor(0xC6, 0xC6, 0xFF));

    // Another doctor: only the clinic's.
    chooseDoctor(32001);
    EXPECT_EQ(titlesOf(ds()),
              (QStringList{QStringLiteral("Anamnese geral (clínica)"), QStringLiteral("Atestado de repouso (clínica)"),
                           QStringLiteral("Exame físico (clínica)")}));
}

TEST_F(CadastroModelo, ADoctorsLoginOffersHimselfOnlyAndTheBranchSeesItsOwn)
{
    // Replaces the login made in SetUp, and has to come before open() so that the form is built
    // for this user.
    TestSession::loginAs(TestSession::User::Medico);
    open();
    EXPECT_TRUE(doctorsListed().contains(QStringLiteral("Dr. José Araújo")));
    EXPECT_FALSE(doctorsListed().contains(QStringLiteral("Dra. Marina Lopes")));
    // Closes the first form before the session changes, so it never lives on under the second
    // login.
    form.reset();

    TestSession::loginAs(TestSession::User::Administrador, TestSession::Filial);
    open();
    chooseDoctor(32020);
    // The whole list is compared, so this also proves that none of the head office's models reach
    // the branch.
    EXPECT_EQ(titlesOf(ds()), QStringList{QStringLiteral("Anamnese da filial")});
}

// Walks one new model from the refused include, through each save check, to the stored row.
TEST_F(CadastroModelo, IncluirAndTheSaveChecks)
{
    open();
    // Answers are queued before the click, because the click itself opens the message box and does
    // not return until it is answered. The same order applies to every scripted answer here.
    dialogs.answerMessageBox(Dialogs::Ok, ModelosRegras::MsgSemDono);
    drive().click(QStringLiteral("btnIncluir"));
    EXPECT_NE(ds()->state(), Dataset::State::Insert);

    chooseDoctor(1);
    drive().click(QStringLiteral("btnIncluir"));
    ASSERT_EQ(ds()->state(), Dataset::State::Insert);
    EXPECT_FALSE(f()->GrLista->isEnabled());
    EXPECT_FALSE(f()->btnIncluir->isEnabled());
    EXPECT_TRUE(f()->btnSalvar->isEnabled());
    EXPECT_EQ(f()->edtTitulo->maxLength(), 100);
    // The steps build on one another: each supplies what the previous message asked for, so the
    // next check is the one that stops the save. Nothing filled in gives the title message, a
    // title alone gives the kind message, title and kind give the text message. Reordering the
    // entries breaks the sequence.
    const struct
    {
        std::function<void()> step;
        const char *message;
    } checks[] = {
        {[] {}, "Informe o título."},
        {[this] { drive().type(QStringLiteral("edtTitulo"), QStringLiteral("Receita nova")); }, "Informe o modelo."},
        {[this] { chooseKind('R'); }, "Descreva o modelo."},
    };
    for (const auto &c : checks) {
        c.step();
        dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(c.message));
        drive().click(QStringLiteral("btnSalvar"));
        // A refused save must leave the record in Insert, otherwise the values entered so far
        // would be lost to the next step.
        EXPECT_EQ(ds()->state(), Dataset::State::Insert) << c.message;
    }
    typeInEditor(f()->editor, QStringLiteral("Tomar 1 comprimido."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo gravado."));
    drive().click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    const QVariantList row = stored(QStringLiteral("Receita nova"));
    ASSERT_EQ(row.size(), 4);
    // A model has one owner column filled: a doctor's has Med_ID and a null Cli_ID, a clinic's the
    // reverse.
    EXPECT_EQ(row[0].toLongLong(), 1);
    EXPECT_TRUE(row[1].isNull());
    EXPECT_EQ(row[2].toString(), QStringLiteral("R"));
    // Mod_Texto is stored as RTF, so it is reduced to plain text before comparing.
    EXPECT_EQ(Rtf::plainText(row[3].toString()), QStringLiteral("Tomar 1 comprimido."));
    EXPECT_TRUE(titlesOf(ds()).contains(QStringLiteral("Receita nova")));
}

// Covers the clinic as owner in both ways: a model included with the mark on, and a doctor's model
// handed over through "Alterar".
TEST_F(CadastroModelo, ClinicModelsForEveryDoctorAndADoctorsModelMadeTheClinics)
{
    open();
    // The mark alone is enough to include: the clinic's model.
    FormDriver::click(f()->ckbTodosMedicos);
    drive().click(QStringLiteral("btnIncluir"));
    drive().type(QStringLiteral("edtTitulo"), QStringLiteral("Atestado geral"));
    chooseKind('A');
    typeInEditor(f()->editor, QStringLiteral("Atesto que $%NOMEPACIENTE"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo gravado."));
    drive().click(QStringLiteral("btnSalvar"));
    QVariantList row = stored(QStringLiteral("Atestado geral"));
    ASSERT_EQ(row.size(), 4);
    EXPECT_TRUE(row[0].isNull());
    EXPECT_EQ(row[1].toLongLong(), 1);
    // A click toggles the box, so this one takes off the mark set before the include.
    FormDriver::click(f()->ckbTodosMedicos);

    // Listed for another doctor, in dark red.
    chooseDoctor(32001);
    ASSERT_GE(rowOf(QStringLiteral("Atestado geral")), 0);
    EXPECT_EQ(color(QStringLiteral("Atestado geral"), Qt::ForegroundRole), QColor(0x80, 0x00, 0x00));

    // Dr. José Araújo's prescription becomes the clinic's.
    chooseDoctor(1);
    locate(QStringLiteral("Receita de analgésico"));
    drive().click(QStringLiteral("btnAlterar"));
    // "Alterar" sets the mark from the record being edited, and this one still belongs to a
    // doctor.
    EXPECT_FALSE(f()->ckbTodosMedicos->isChecked());
    FormDriver::click(f()->ckbTodosMedicos);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo gravado."));
    drive().click(QStringLiteral("btnSalvar"));
    row = stored(QStringLiteral("Receita de analgésico"));
    // Med_ID has to be emptied as well as Cli_ID filled; with both set the model would have two
    // owners.
    EXPECT_TRUE(row[0].isNull());
    EXPECT_EQ(row[1].toLongLong(), 1);
    // "Alterar" on a clinic's model shows the mark.
    FormDriver::click(f()->ckbTodosMedicos);
    locate(QStringLiteral("Atestado de repouso (clínica)"));
    drive().click(QStringLiteral("btnAlterar"));
    EXPECT_TRUE(f()->ckbTodosMedicos->isChecked());
}

// The owner is decided when saving, from the mark and the doctor box as they stand then, and not
// when the record was included or opened.
TEST_F(CadastroModelo, AModelOwnedByNobodyIsRefusedAndAnotherDoctorChosenMeanwhileOwnsIt)
{
    open();
    const int before = models();
    // Included with the mark, then unmarked: nobody would own it.
    FormDriver::click(f()->ckbTodosMedicos);
    drive().click(QStringLiteral("btnIncluir"));
    FormDriver::click(f()->ckbTodosMedicos);
    drive().type(QStringLiteral("edtTitulo"), QStringLiteral("Sem dono"));
    chooseKind('J');
    typeInEditor(f()->editor, QStringLiteral("texto"));
    dialogs.answerMessageBox(Dialogs::Ok, ModelosRegras::MsgSemDono);
    drive().click(QStringLiteral("btnSalvar"));
    // The row count shows that the refusal came before anything was written, and the state below
    // that the typed model is still there to be completed.
    EXPECT_EQ(models(), before);
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    // A doctor chosen now re-reads nothing and owns the model at "Salvar".
    chooseDoctor(32001);
    EXPECT_EQ(ds()->state(), Dataset::State::Insert);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo gravado."));
    drive().click(QStringLiteral("btnSalvar"));
    // value(0) on an empty list gives an invalid variant, which converts to 0, so a missing row
    // fails this comparison without a separate size check.
    EXPECT_EQ(stored(QStringLiteral("Sem dono")).value(0).toLongLong(), 32001);

    // "Alterar" with the doctor box cleared.
    chooseDoctor(1);
    locate(QStringLiteral("Anamnese cardiológica"));
    drive().click(QStringLiteral("btnAlterar"));
    // Emptied without raising activated. The record already belongs to doctor 1, yet the save must
    // still be refused, as no owner is chosen in the form.
    f()->lkpMedico->setCurrentIndex(-1);
    drive().replace(QStringLiteral("edtTitulo"), QStringLiteral("Anamnese perdida"));
    dialogs.answerMessageBox(Dialogs::Ok, ModelosRegras::MsgSemDono);
    drive().click(QStringLiteral("btnSalvar"));
    // Both halves matter: the old title still has its owner, and the new title never reached the
    // table.
    EXPECT_EQ(stored(QStringLiteral("Anamnese cardiológica")).value(0).toLongLong(), 1);
    EXPECT_TRUE(stored(QStringLiteral("Anamnese perdida")).isEmpty());
}

TEST_F(CadastroModelo, CancelAndDeleteAskFirst)
{
    open();
    chooseDoctor(1);
    locate(QStringLiteral("Anamnese cardiológica"));
    drive().click(QStringLiteral("btnAlterar"));
    drive().replace(QStringLiteral("edtTitulo"), QStringLiteral("Outro título"));
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    drive().click(QStringLiteral("btnCancelar"));
    // Answering No must keep the edit open, so that the second "Cancelar" has something to cancel.
    EXPECT_EQ(ds()->state(), Dataset::State::Edit);
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja cancelar as alterações/inclusões?"));
    drive().click(QStringLiteral("btnCancelar"));
    EXPECT_EQ(ds()->state(), Dataset::State::Browse);
    // After the cancel the edit box shows the stored title again, not the typed one.
    EXPECT_EQ(drive().text(QStringLiteral("edtTitulo")), QStringLiteral("Anamnese cardiológica"));

    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Deseja excluir este modelo?"));
    drive().click(QStringLiteral("btnExcluir"));
    EXPECT_EQ(stored(QStringLiteral("Anamnese cardiológica")).size(), 4);
    // Two boxes follow one click, so the answers are queued in the order they appear: the
    // question, then the notice.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir este modelo?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo removido."));
    drive().click(QStringLiteral("btnExcluir"));
    EXPECT_TRUE(stored(QStringLiteral("Anamnese cardiológica")).isEmpty());
    EXPECT_FALSE(titlesOf(ds()).contains(QStringLiteral("Anamnese cardiológica")));
}

TEST_F(CadastroModelo, LocalizarCountsTheCaseAndIgnoresBlanks)
{
    open();
    chooseDoctor(1);
    // Starts from a record that none of the searches below match, so a cursor that moved by
    // mistake would show.
    locate(QStringLiteral("Propedêutica cardiológica"));
    // Blanks only, the wrong case and an unknown title: each must leave the current record where
    // it was.
    for (const char *typed : {"   ", "anamnese", "Zzz"}) {
        drive().replace(QStringLiteral("edtLocalizar"), QString::fromUtf8(typed));
        drive().click(QStringLiteral("btnLocalizar"));
        EXPECT_EQ(ds()->value(QStringLiteral("Mod_Titulo")).toString(), QStringLiteral("Propedêutica cardiológica"))
            << typed;
    }
    // Part of a title is enough, and the first match in list order wins: "Anamnese cardiológica"
    // precedes "Anamnese geral (clínica)". The match also lies above the current row, so the
    // search is not limited to the rows after it.
    drive().replace(QStringLiteral("edtLocalizar"), QStringLiteral("Anamnese"));
    drive().click(QStringLiteral("btnLocalizar"));
    EXPECT_EQ(ds()->value(QStringLiteral("Mod_Titulo")).toString(), QStringLiteral("Anamnese cardiológica"));
}

TEST_F(CadastroModelo, EveryMenuItemInsertsItsPlaceholderAtTheCaret)
{
    open();
    chooseDoctor(1);
    drive().click(QStringLiteral("btnIncluir"));
    QTextEdit *editor = f()->editor->Editor;
    // Iterates over the rules' own table, so a placeholder added there is tested without changing
    // this test. Each pass resets the text and the caret, giving "abc", the placeholder, then
    // "def".
    for (const ModelosRegras::ItemVariavel &v : ModelosRegras::menuVariaveis()) {
        editor->setPlainText(QStringLiteral("abcdef"));
        QTextCursor c = editor->textCursor();
        c.setPosition(3); // inside the word
        editor->setTextCursor(c);
        trigger(f()->PopupMenu1, v.variavel);
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("abc") + v.variavel + QStringLiteral("def"))
            << v.variavel.toStdString();
    }
    EXPECT_NE(f()->PopupMenu1->findChild<QAction *>(QStringLiteral("CopiarModelo")), nullptr);
}

// The draft typed here acts as a marker: while it is still in the editor, nothing has been copied.
TEST_F(CadastroModelo, CopyingFromAStandardModel)
{
    open();
    chooseDoctor(1);
    drive().click(QStringLiteral("btnIncluir"));
    typeInEditor(f()->editor, QStringLiteral("rascunho"));
    // No kind: nothing opens.
    trigger(f()->PopupMenu1, QStringLiteral("CopiarModelo"));
    EXPECT_EQ(f()->editor->Editor->toPlainText(), QStringLiteral("rascunho"));

    chooseKind('R');
    QStringList offered;
    QString label;
    // Starts as true so that the false expected later proves that the handler ran and asked the
    // dialog.
    bool copiou = true;
    // The handler runs while the picker is open, inside the trigger call below, and writes to this
    // test's locals by reference. The list is read there, with the dataset in the state the picker
    // gave it.
    dialogs.onModal(QStringLiteral("TModeloPadrao"), [&](QWidget *w) {
        offered = titlesOf(DmClinica->dsModeloPadrao);
        label = FormDriver(w).text(QStringLiteral("lbTipo"));
        FormDriver(w).click(QStringLiteral("btnFechar"));
        // ModSalvar tells the caller whether a model was chosen. It is read after "Fechar", which
        // must leave it false.
        copiou = static_cast<TModeloPadrao *>(w)->ModSalvar();
    });
    trigger(f()->PopupMenu1, QStringLiteral("CopiarModelo"));
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("Receita B - uso contínuo"), QStringLiteral("Receita C - uso oral")}));
    EXPECT_EQ(label, QStringLiteral("RECEITUÁRIO"));
    EXPECT_FALSE(copiou);
    EXPECT_EQ(f()->editor->Editor->toPlainText(), QStringLiteral("rascunho"));

    QString shown;
    // A second handler is needed for the second opening; this time a model is found, its preview
    // is read and it is copied.
    dialogs.onModal(QStringLiteral("TModeloPadrao"), [&](QWidget *w) {
        FormDriver d(w);
        d.replace(QStringLiteral("edtLocalizar"), QStringLiteral("Receita C"));
        d.click(QStringLiteral("btnLocalizar"));
        shown = d.text(QStringLiteral("memoTexto"));
        d.click(QStringLiteral("btnCopiar"));
    });
    trigger(f()->PopupMenu1, QStringLiteral("CopiarModelo"));
    const QString text = f()->editor->Editor->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("de 8 em 8 horas"))) << text.toStdString();
    // The copied model replaces the editor's content, so the draft must be gone and not merely
    // followed by the new text.
    EXPECT_FALSE(text.contains(QStringLiteral("rascunho")));
    EXPECT_TRUE(shown.contains(QStringLiteral("de 8 em 8 horas"))) << shown.toStdString();

    // A kind without standard models: "Copiar" copies nothing.
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.evolucao_modelo WHERE Med_ID=0 AND Mod_Tipo='C'");
    chooseKind('C');
    dialogs.onModal(QStringLiteral("TModeloPadrao"),
                    [](QWidget *w) { FormDriver(w).click(QStringLiteral("btnCopiar")); });
    trigger(f()->PopupMenu1, QStringLiteral("CopiarModelo"));
    // The text is still the one copied from "Receita C": neither the change of kind nor the empty
    // copy may touch it.
    EXPECT_EQ(f()->editor->Editor->toPlainText(), text);
}

TEST_F(CadastroModelo, HelpOpensTheManualOrSaysItIsMissing)
{
    open();
    RecordedDesktop desktop;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Cadastro Modelos.pdf"));
    // Clears a leftover from an earlier run, so that the first click really meets a missing
    // manual.
    QFile::remove(path);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O arquivo de ajuda não foi encontrado."));
    drive().click(QStringLiteral("btnAjuda"));
    EXPECT_TRUE(desktop.opened.isEmpty());
    {
        // The inner scope closes the file, and so flushes it, before the button looks for it.
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
    }
    drive().click(QStringLiteral("btnAjuda"));
    // Removed before the ASSERT, which would leave the test on failure and the file behind.
    QFile::remove(path);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), path);
}

// --- the contracts ------------------------------------------------------------------------------

class ContratosInformativos : public ::testing::Test
{
protected:
    // Unlike the model registry's fixture, this one opens the form itself, as its tests share the
    // same login. The login must still come first.
    void SetUp() override
    {
        TestDatabase::reset({"contrato_modelo"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        form = DocumentForms::open(QStringLiteral("ContratoseInformativos1"));
    }
    TModelosContratosInformativos *f() const { return qobject_cast<TModelosContratosInformativos *>(form.get()); }
    FormDriver drive() const { return FormDriver(form.get()); }

    // Declared before the form for the same reason as in the other fixture: the form is destroyed
    // first.
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

// Follows one contract from include to delete. There is no kind to choose here, so the save checks
// are only the title and then the text.
TEST_F(ContratosInformativos, IncluirStampsClinicAndTodayAndTheChecks)
{
    ASSERT_NE(f(), nullptr);
    EXPECT_EQ(drive().text(QStringLiteral("lbTitulo")), QStringLiteral("CADASTRO DE CONTRATOS E TERMOS"));
    // The head office's, never the branch's.
    EXPECT_EQ(titlesOf(f()->dscontratomodelo()), (QStringList{QStringLiteral("Contrato de prestação de serviços"),
                                                              QStringLiteral("Termo de consentimento para exames")}));
    EXPECT_TRUE(f()->btnPreVisualizar->isEnabled());
    EXPECT_EQ(f()->PopupMenu1->findChild<QAction *>(QStringLiteral("CopiarModelo")), nullptr);
    EXPECT_NE(f()->PopupMenu1->findChild<QAction *>(QStringLiteral("$%NOMEPACIENTE")), nullptr);

    drive().click(QStringLiteral("btnIncluir"));
    Dataset *ds = f()->dscontratomodelo();
    // Clinic and date are already on the record right after "Incluir", before any save. The date
    // is the fixed clock's, not the machine's.
    EXPECT_EQ(ds->value(QStringLiteral("Cli_ID")).toLongLong(), TestSession::Matriz);
    EXPECT_EQ(ds->value(QStringLiteral("ModData")).toDate(), QDate(2026, 12, 12));
    EXPECT_FALSE(f()->btnPreVisualizar->isEnabled());
    EXPECT_FALSE(f()->GrLista->isEnabled());
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Informe o título."));
    drive().click(QStringLiteral("btnSalvar"));
    drive().type(QStringLiteral("edtTitulo"), QStringLiteral("Autorização de procedimento"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Descreva o modelo."));
    drive().click(QStringLiteral("btnSalvar"));
    EXPECT_EQ(ds->state(), Dataset::State::Insert);
    typeInEditor(f()->editor, QStringLiteral("Eu, "));
    // Typing left the caret at the end, so the placeholder lands after "Eu, " and the stored text
    // reads "Eu, $%NOMEPACIENTE".
    trigger(f()->PopupMenu1, QStringLiteral("$%NOMEPACIENTE"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo gravado."));
    drive().click(QStringLiteral("btnSalvar"));
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT Cli_ID, ModData, Mod_Texto FROM contrato_modelo WHERE Mod_Titulo='Autorização de procedimento'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), 1);
    EXPECT_EQ(q.value(1).toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(Rtf::plainText(q.value(2).toString()), QStringLiteral("Eu, $%NOMEPACIENTE"));

    // Cancel and delete ask as in the model registry.
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("Deseja excluir este modelo?"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Modelo removido."));
    drive().click(QStringLiteral("btnExcluir"));
    // The contract just saved is the current record and the one deleted, which brings the clinic
    // back from three rows to the two listed at the start.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contrato_modelo WHERE Cli_ID=1")).toInt(), 2);
}

TEST_F(ContratosInformativos, PreviewShowsTheTitleAndThePlaceholdersUnfilled)
{
    // A fragment is enough to reach "Termo de consentimento para exames", the title expected in
    // the PDF.
    drive().replace(QStringLiteral("edtLocalizar"), QStringLiteral("Termo"));
    drive().click(QStringLiteral("btnLocalizar"));
    QTemporaryDir dir;
    // Has to be arranged before the click, since the preview opens during it. The temporary
    // directory must outlive the reading of the PDF, as its destructor deletes the contents.
    const QString pdf = DocumentForms::exportNextPreview(dialogs, dir, QStringLiteral("contrato"));
    drive().click(QStringLiteral("btnPreVisualizar"));
    const QString text = PdfProbe::flatText(pdf);
    // The registry has no patient to fill in, so the placeholder must be printed exactly as it was
    // written.
    for (const char *part : {"Termo de consentimento para exames", "Eu, $%NOMEPACIENTE", "Página 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

} // namespace

} // namespace CadastroModeloCasos
