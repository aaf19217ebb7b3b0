/*
 * Tests the program's dialogs from two sides. With ScriptedDialogs in place, calls to Dialogs are
 * answered by scripts and recorded, and a dialog without a script, or a script left unused,
 * becomes a test failure that failuresOf captures for inspection. With the real service put back,
 * actual Qt boxes open and the same scripts drive their widgets by object name. The error tests
 * let exceptions escape from handlers and timers, or pass a message on from a worker thread, and
 * expect the default error box to show the text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

#include "AppError.h"
#include "Dialogs.h"
#include "FailureCapture.h"
#include "ScriptedDialogs.h"
#include "VestrelApplication.h"

namespace {

// An empty list gives false, so a block that was meant to fail and did not makes the caller's
// expectation fail.
bool anyContains(const std::vector<std::string> &failures, const std::string &part)
{
    for (const auto &f : failures)
        if (f.find(part) != std::string::npos)
            return true;
    return false;
}

// A small dialog of the program's own kind: a line edit and OK/Cancel.
class NameDialog : public QDialog
{
public:
    NameDialog()
    {
        // The object name is the key by which onModal finds this dialog, and the text expected in
        // the failure when no script handles it.
        setObjectName(QStringLiteral("TNomeDialog"));
        setWindowTitle(QStringLiteral("Nome"));
        auto *layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtNome"));
        layout->addWidget(edit);
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        // Named so that a script can press it without depending on its label, which may be
        // translated.
        box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(box);
    }
    // Owned by the dialog as its child, so it stays readable after exec() returns and for as long
    // as the dialog lives.
    QLineEdit *edit;
};

} // namespace

// The input alternates captions and patterns separated by "|". Patterns split by ";" become
// space-separated inside parentheses, and pairs are joined with ";;". A caption that already
// carries its pattern in parentheses does not get a second copy, as "PDF (*.pdf)|*.pdf" shows, and
// an empty filter stays empty.
TEST(DialogFilters, ConvertsTheProgramsFiltersToQtFilters)
{
    const struct {
        const char *program;
        const char *qt;
    } cases[] = {
        {"Arquivos XML|*.xml", "Arquivos XML (*.xml)"},
        {"Imagens|*.jpg;*.jpeg;*.bmp|Todos|*.*", "Imagens (*.jpg *.jpeg *.bmp);;Todos (*.*)"},
        {"Adobe reader DC (AcroRd32.exe)|AcroRd32.exe", "Adobe reader DC (AcroRd32.exe)"},
        {"PDF (*.pdf)|*.pdf", "PDF (*.pdf)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dialogs::toQtFilter(QString::fromUtf8(c.program)), QString::fromUtf8(c.qt)) << c.program;
}

TEST(ScriptedDialogsTest, AnswersMessageBoxesByTextAndRecordsWhatWasShown)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::No, QStringLiteral("excluir"));
    dialogs.answerMessageBox(Dialogs::Yes);

    QPushButton button;
    QList<Dialogs::Button> answers;
    // Both boxes open inside the click handler, as they would in a form. The scripted answers come
    // back at once, so the list is complete when mouseClick returns.
    QObject::connect(&button, &QPushButton::clicked, [&] {
        answers << Dialogs::messageBox(QStringLiteral("Deseja gravar?"), QStringLiteral("VESTREL DIZEZURI"),
                                       Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No);
        answers << Dialogs::messageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("VESTREL DIZEZURI"),
                                       Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No);
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);

    // The first box does not mention "excluir", so the catch-all answers it; the second is
    // answered by the script that matches its text, even though it was written first.
    EXPECT_EQ(answers, (QList<Dialogs::Button>{Dialogs::Yes, Dialogs::No}));
    // Asserted before last() is dereferenced, so a box that was not recorded ends the test here.
    ASSERT_EQ(dialogs.count(ScriptedDialogs::Kind::MessageBox), 2);
    const auto *last = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    EXPECT_EQ(last->caption, QStringLiteral("VESTREL DIZEZURI"));
    EXPECT_EQ(last->icon, Dialogs::Icon::Question);
    EXPECT_EQ(last->defaultButton, Dialogs::No);
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("Deseja gravar?")));
}

TEST(ScriptedDialogsTest, AnswersInputsFileChoosersAndPlainMessages)
{
    ScriptedDialogs dialogs;
    // The second argument ties this answer to the query whose prompt is "Nome:". The cancel below
    // has no text to match and is left for the other query.
    dialogs.answerInput(QStringLiteral("José"), QStringLiteral("Nome"));
    dialogs.cancelInput();
    dialogs.answerSaveFile(QStringLiteral("/tmp/lote.xml"));
    dialogs.answerOpenFile(QString()); // cancelled
    dialogs.acceptMessage(QStringLiteral("gravado"));

    QString value = QStringLiteral("padrão");
    EXPECT_TRUE(Dialogs::inputQuery(QStringLiteral("Paciente"), QStringLiteral("Nome:"), value));
    EXPECT_EQ(value, QStringLiteral("José"));
    QString other = QStringLiteral("fica");
    EXPECT_FALSE(Dialogs::inputQuery(QStringLiteral("Senha"), QStringLiteral("Senha:"), other));
    // A cancelled query must leave the caller's variable untouched, because callers pass their
    // current value in and go on using it.
    EXPECT_EQ(other, QStringLiteral("fica"));
    EXPECT_EQ(Dialogs::saveFile(QStringLiteral("Salvar lote"), QStringLiteral("XML|*.xml"), {}, QStringLiteral("x.xml")),
              QStringLiteral("/tmp/lote.xml"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::SaveFile)->defaultName, QStringLiteral("x.xml"));
    EXPECT_TRUE(Dialogs::openFile(QStringLiteral("Abrir"), QStringLiteral("Todos|*.*")).isEmpty());
    Dialogs::showMessage(QStringLiteral("Registro gravado."));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::Message)->caption, QStringLiteral("Vestrel"));
}

TEST(ScriptedDialogsTest, UnscriptedDialogsFailTheTestAndAreDismissed)
{
    // Each case shows one dialog no script expects; it must fail the test with its text and
    // come back as if the user had closed it.
    std::vector<std::string> failures = failuresOf([] {
        const Dialogs::Button answer =
            Dialogs::messageBox(QStringLiteral("Confirma a exclusão?"), QStringLiteral("VESTREL DIZEZURI"),
                                Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::Yes);
        // The default button here is Yes, yet the answer is No: dismissal acts as closing the box,
        // so an unexpected question is not confirmed by accident.
        EXPECT_EQ(answer, Dialogs::No);
    });
    EXPECT_TRUE(anyContains(failures, "Confirma a exclusão?")) << failures.size();

    failures = failuresOf([] { Dialogs::showError(QStringLiteral("Erro ao gravar registro: falhou")); });
    EXPECT_TRUE(anyContains(failures, "error box")) << failures.size();
    EXPECT_TRUE(anyContains(failures, "Erro ao gravar registro: falhou"));

    // A program dialog run through the service, and one that calls exec() itself.
    failures = failuresOf([] {
        NameDialog dlg;
        EXPECT_EQ(Dialogs::execModal(&dlg), QDialog::Rejected);
    });
    EXPECT_TRUE(anyContains(failures, "TNomeDialog"));

    // This box bypasses the service and has no object name of its own, so the failure has to
    // identify it by its text.
    failures = failuresOf([] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"), QStringLiteral("Mostrado por fora"));
        box.exec();
    });
    EXPECT_TRUE(anyContains(failures, "Mostrado por fora"));
}

// Covers two mistakes in a script: an answer the box does not offer, and an answer that nothing
// asked for.
TEST(ScriptedDialogsTest, ScriptsThatAreWrongOrUnusedFailTheTest)
{
    std::vector<std::string> failures = failuresOf([] {
        ScriptedDialogs dialogs;
        dialogs.answerMessageBox(Dialogs::Yes);
        // The script says Yes but the box offers only Ok, so the mistake is reported and the call
        // still returns a button the box really has.
        EXPECT_EQ(Dialogs::messageBox(QStringLiteral("Aviso"), QStringLiteral("X"), Dialogs::Icon::Information,
                                      Dialogs::Ok),
                  Dialogs::Ok);
    });
    EXPECT_TRUE(anyContains(failures, "is not a button of the message box"));

    failures = failuresOf([] {
        ScriptedDialogs dialogs;
        dialogs.acceptMessage(QStringLiteral("Registro gravado."));
        // Neither script is used before `dialogs` goes out of scope. The one marked optional may
        // stay unused, which is why exactly one failure is expected, naming the message.
        dialogs.answerInput(QStringLiteral("1")).optional();
    });
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(anyContains(failures, "Registro gravado."));
}

TEST(ScriptedDialogsTest, DrivesModalDialogsByObjectName)
{
    ScriptedDialogs dialogs;
    // The script runs while the dialog is open and acts through its widgets, so the dialog's own
    // signal connections are exercised too. It is allowed twice, once for each of the two dialogs
    // below.
    dialogs.onModal(QStringLiteral("TNomeDialog"), [](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("edtNome"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("Maria"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    }).times(2);

    NameDialog viaService;
    EXPECT_EQ(Dialogs::execModal(&viaService), QDialog::Accepted);
    EXPECT_EQ(viaService.edit->text(), QStringLiteral("Maria"));

    NameDialog ownExec; // shown without the service: the watcher still finds it
    EXPECT_EQ(ownExec.exec(), QDialog::Accepted);
    EXPECT_EQ(ownExec.edit->text(), QStringLiteral("Maria"));
}

TEST(ScriptedDialogsTest, AModalScriptThatLeavesTheDialogOpenFails)
{
    const std::vector<std::string> failures = failuresOf([] {
        ScriptedDialogs dialogs;
        // A script that does nothing would leave exec() waiting for ever. The dialog is closed as
        // rejected instead, and the failure says that the script left it open.
        dialogs.onModal(QStringLiteral("TNomeDialog"), [](QWidget *) {});
        NameDialog dlg;
        EXPECT_EQ(Dialogs::execModal(&dlg), QDialog::Rejected);
    });
    EXPECT_TRUE(anyContains(failures, "left it open"));
}

// The exception is thrown inside the delivery of a mouse event, and Qt does not turn such
// exceptions into messages by itself. The cases go from the program's own error types to a thrown
// int, which carries no text and therefore gets the fixed unknown-error text.
TEST(ApplicationErrors, AnExceptionLeavingAClickHandlerReachesTheDefaultErrorBox)
{
    const struct {
        const char *name;
        std::function<void()> thrower;
        QString shown;
    } cases[] = {
        {"database error", [] { throw EDatabaseError(QStringLiteral("Lost connection to server"), 2013, QStringLiteral("HY000")); },
         QStringLiteral("Lost connection to server")},
        {"program error", [] { throw AppError(QStringLiteral("Falha ao gerar o lote")); }, QStringLiteral("Falha ao gerar o lote")},
        {"standard exception", [] { throw std::runtime_error("arquivo inválido"); }, QStringLiteral("arquivo inválido")},
        {"anything else", [] { throw 42; }, VestrelApplication::unknownErrorText()},
    };
    for (const auto &c : cases) {
        ScriptedDialogs dialogs;
        dialogs.acceptError();
        // Set after the throwing call, so it stays false only if the exception really left the
        // handler.
        bool after = false;
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            c.thrower();
            after = true;
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);

        EXPECT_FALSE(after) << c.name; // the action ended at the exception
        const auto *box = dialogs.last(ScriptedDialogs::Kind::Error);
        ASSERT_NE(box, nullptr) << c.name;
        // The match is exact, so for the database error the box shows the message alone, without
        // the number 2013 or the state HY000.
        EXPECT_EQ(box->text, c.shown) << c.name;
        EXPECT_EQ(box->caption, QStringLiteral("Vestrel")) << c.name;
        EXPECT_EQ(box->icon, Dialogs::Icon::Error) << c.name;
    }
}

TEST(ApplicationErrors, AnExceptionFromATimerIsReportedAndTheLoopGoesOn)
{
    ScriptedDialogs dialogs;
    dialogs.acceptError(QStringLiteral("temporizador"));
    bool later = false;
    QTimer::singleShot(0, [] { throw AppError(QStringLiteral("Erro no temporizador")); });
    // Falls due after the timer that throws, so it can only fire if the event loop survived the
    // exception.
    QTimer::singleShot(5, [&] { later = true; });
    // Waits by running the event loop and returns as soon as the flag is set; the 10000 ms are
    // only an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 10000));
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("Erro no temporizador")));
}

namespace {

// Runs `body` with the real dialog service while `scripts` still drives the modal widgets.
template <typename F>
void withRealService(ScriptedDialogs &scripts, F &&body)
{
    Dialogs::setService(nullptr);
    body();
    // The caller's scripts answer the service again from here on, as they did before the call.
    Dialogs::setService(&scripts);
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList out;
    for (QAbstractButton *b : box->buttons())
        out << b->text();
    // Button order depends on the platform's style, so the texts are sorted to compare the same
    // everywhere. "&" sorts before letters, which puts "&Não" and "&Sim" ahead of "Cancelar" in
    // the expected lists.
    out.sort();
    return out;
}

} // namespace

TEST(RealDialogs, MessageBoxesShowCaptionIconPortugueseButtonsAndReturnThePressedOne)
{
    // The rows with an empty `press` pin down what Escape means: No for a Yes/No box, and Cancel
    // for Ok/Cancel even though Ok is the default there. The last row presses a button that is
    // neither the default nor the escape choice.
    const struct {
        Dialogs::Buttons buttons;
        Dialogs::Button defaultButton;
        QString press; // text of the button to click; empty closes the box with Escape
        Dialogs::Button expected;
        QStringList texts;
        QString defaultText;
    } cases[] = {
        {Dialogs::Yes | Dialogs::No, Dialogs::No, QStringLiteral("&Sim"), Dialogs::Yes,
         {QStringLiteral("&Não"), QStringLiteral("&Sim")}, QStringLiteral("&Não")},
        {Dialogs::Yes | Dialogs::No, Dialogs::No, QString(), Dialogs::No,
         {QStringLiteral("&Não"), QStringLiteral("&Sim")}, QStringLiteral("&Não")},
        {Dialogs::Ok | Dialogs::Cancel, Dialogs::Ok, QString(), Dialogs::Cancel,
         {QStringLiteral("Cancelar"), QStringLiteral("OK")}, QStringLiteral("OK")},
        {Dialogs::Yes | Dialogs::No | Dialogs::Cancel, Dialogs::Yes, QStringLiteral("&Não"), Dialogs::No,
         {QStringLiteral("&Não"), QStringLiteral("&Sim"), QStringLiteral("Cancelar")}, QStringLiteral("&Sim")},
    };
    for (const auto &c : cases) {
        ScriptedDialogs scripts;
        QStringList seenTexts;
        QString seenDefault, seenCaption;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        // Runs while messageBox is still waiting, the only time the box can be looked at. What it
        // sees is copied into the locals above and checked after the call has returned.
        scripts.onModal(QStringLiteral("MessageBox"), [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            seenTexts = buttonTexts(box);
            seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            seenCaption = box->windowTitle();
            seenIcon = box->icon();
            // Returns after the key press, since the box is then on its way to closing and no
            // button is left to click.
            if (c.press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *b : box->buttons())
                if (b->text() == c.press)
                    b->click();
        });
        // Not among the expected values, so an answer that was never assigned cannot pass.
        Dialogs::Button answer = Dialogs::NoButton;
        withRealService(scripts, [&] {
            answer = Dialogs::messageBox(QStringLiteral("Deseja excluir?"), QStringLiteral("VESTREL DIZEZURI"),
                                         Dialogs::Icon::Question, c.buttons, c.defaultButton);
        });
        EXPECT_EQ(answer, c.expected) << c.press.toStdString();
        EXPECT_EQ(seenTexts, c.texts);
        EXPECT_EQ(seenDefault, c.defaultText);
        EXPECT_EQ(seenCaption, QStringLiteral("VESTREL DIZEZURI"));
        EXPECT_EQ(seenIcon, QMessageBox::Question);
    }
}

TEST(RealDialogs, TheErrorBoxAndTheInputQuery)
{
    ScriptedDialogs scripts;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    scripts.onModal(QStringLiteral("MessageBox"), [&](QWidget *w) {
        auto *box = static_cast<QMessageBox *>(w);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // Takes whichever button comes first, so the script does not depend on its label.
        box->buttons().first()->click();
    });
    QString prompt, initial;
    scripts.onModal(QStringLiteral("InputQuery"), [&](QWidget *w) {
        auto *dlg = static_cast<QInputDialog *>(w);
        prompt = dlg->labelText();
        // Read before setTextValue replaces it; this is how the test knows that the caller's value
        // was offered as the starting text.
        initial = dlg->textValue();
        dlg->setTextValue(QStringLiteral("Conceição"));
        dlg->accept();
    });
    // Serves both ways: it must appear in the field when the query opens and be replaced once the
    // query is accepted.
    QString value = QStringLiteral("valor antigo");
    bool ok = false;
    withRealService(scripts, [&] {
        Dialogs::showError(QStringLiteral("Erro ao conectar."));
        ok = Dialogs::inputQuery(QStringLiteral("Paciente"), QStringLiteral("Nome da mãe:"), value);
    });
    EXPECT_EQ(caption, QStringLiteral("Vestrel"));
    EXPECT_EQ(text, QStringLiteral("Erro ao conectar."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(ok);
    EXPECT_EQ(prompt, QStringLiteral("Nome da mãe:"));
    EXPECT_EQ(initial, QStringLiteral("valor antigo"));
    EXPECT_EQ(value, QStringLiteral("Conceição"));
}

// A message is shown as written: words that come from the settings, a server or the user (a
// server's name with markup) are never taken for markup, whatever they look like.
TEST(RealDialogs, AMessageIsShownAsWrittenNeverAsMarkup)
{
    // The samples have markup in the middle of a sentence, around the whole text and as a link,
    // because Qt's automatic format detection judges a text by its content.
    const QStringList textos = {
        QStringLiteral("Não foi possível conectar ao servidor de dados da clínica (<b>srv</b><img src=x>). Os dados "
                       "não foram lidos; verifique se ele está ligado e ao alcance da rede e tente novamente."),
        QStringLiteral("<h1>Gravado</h1>"),
        QStringLiteral("<a href=\"https://exemplo.invalid\">clique</a>"),
    };
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        ScriptedDialogs scripts;
        // Starts as the wrong format, so the check below passes only if a label with exactly this
        // text was found and set to plain text.
        Qt::TextFormat formato = Qt::RichText;
        QString mostrado;
        ScriptedDialogs::Script &caixas = scripts.onModal(QStringLiteral("MessageBox"), [&](QWidget *w) {
            auto *box = static_cast<QMessageBox *>(w);
            // the label that shows the text
            for (QLabel *label : box->findChildren<QLabel *>())
                if (label->text() == texto) {
                    formato = label->textFormat();
                    mostrado = label->text();
                }
            box->buttons().first()->click();
        });
        // The script is used twice for each text, once by messageBox and once by showError, as
        // both open a box with the same object name.
        caixas.times(2);
        withRealService(scripts, [&] {
            Dialogs::messageBox(texto, QStringLiteral("Erro"), Dialogs::Icon::Error, Dialogs::Ok);
            Dialogs::showError(texto);
        });
        EXPECT_EQ(mostrado, texto);
        EXPECT_EQ(formato, Qt::PlainText);
    }
}

// Widgets may be used only on the main thread, so the worker hands its text over and the box
// appears when the main event loop next runs.
TEST(ApplicationErrors, AWorkerThreadsMessageIsShownOnTheUserInterfaceThread)
{
    ScriptedDialogs dialogs;
    dialogs.acceptError(QStringLiteral("Falha no envio"));
    std::thread worker([] {
        try {
            throw std::runtime_error("Falha no envio do arquivo");
        } catch (const std::exception &e) {
            // Caught inside the worker because an exception that leaves a std::thread function
            // ends the whole program.
            VestrelApplication::showErrorLater(QString::fromUtf8(e.what()));
        }
    });
    // join() blocks without processing events, so the message is already handed over but cannot
    // have been shown yet. That makes the count of 0 below certain and not a matter of timing.
    worker.join();
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Kind::Error), 0); // not shown from the worker
    // Running the event loop here is what lets the waiting message reach the error box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.count(ScriptedDialogs::Kind::Error) > 0; }, 10000));
    EXPECT_TRUE(dialogs.sawText(QStringLiteral("Falha no envio do arquivo")));
}
