// What the registry forms share: highlights, messages, the help file, colour values and the
// change-log line.
#include "ChangeLog.h"
#include "ColorCodes.h"
#include "RecordedDesktop.h"
#include "RegistryKit.h"
#include "ScriptedDialogs.h"
#include "Session.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Decimal text holds the colour as blue * 65536 + green * 256 + red, while the # form is written
// red first. So 15793151 = 240 * 65536 + 251 * 256 + 255 and #FFFBF0 both give QColor(255, 251,
// 240).
TEST(ColorValues, WindowsDecimalAndHexAgree)
{
    struct Case
    {
        QString text;
        QColor expected; // invalid: refused
    };
    // The last three cases pin what is refused: a negative number, a three-digit hex form and a
    // word. Each must give an invalid QColor, not black or some near match.
    const Case cases[] = {
        {"15793151", QColor(255, 251, 240)}, // low byte is red
        {"#FFFBF0", QColor(255, 251, 240)},
        {"13421823", QColor(255, 204, 204)},
        {"14408514", QColor(66, 219, 219)},
        {"255", QColor(255, 0, 0)},
        {"#9caef5", QColor(0x9C, 0xAE, 0xF5)},
        {"-16777201", QColor()},  // a system colour
        {"#FFF", QColor()},
        {"verde", QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ColorCodes::parse(c.text), c.expected);
        // The way back is checked for the decimal cases alone, because toWindows gives a number
        // and toLongLong would read a # text as 0. Refused texts have no colour to convert.
        if (c.expected.isValid() && !c.text.startsWith('#')) {
            EXPECT_EQ(ColorCodes::toWindows(c.expected), c.text.toLongLong());
        }
    }
}

TEST(ChangeLogLine, FormatAndNewestFirst)
{
    // A fixed moment with one-digit day, month, hour, minute and second values makes the expected
    // line show the zero padding: 05/01/2024 14:03:07.
    const QDateTime at(QDate(2024, 1, 5), QTime(14, 3, 7));
    EXPECT_EQ(ChangeLog::line(at, QStringLiteral("Ana Faturista"), QStringLiteral("Gerou a guia.")),
              QStringLiteral("05/01/2024 14:03:07 - Ana Faturista - Gerou a guia.\r\n"));
    // Blanks at the ends of the action text belong to it.
    EXPECT_EQ(ChangeLog::line(at, "Ana", " x "), QStringLiteral("05/01/2024 14:03:07 - Ana -  x \r\n"));

    QString log;
    log = ChangeLog::prepend(log, ChangeLog::line(at, "Ana", "Criou o lote."));
    // Sixty seconds later, so the two lines differ in time (14:04:07 against 14:03:07) and the
    // expected text shows that the later call ends up on top.
    log = ChangeLog::prepend(log, ChangeLog::line(at.addSecs(60), "Bruno", "Incluiu a guia."));
    EXPECT_EQ(log, QStringLiteral("05/01/2024 14:04:07 - Bruno - Incluiu a guia.\r\n"
                                  "05/01/2024 14:03:07 - Ana - Criou o lote.\r\n"));

    // The short form takes the logged user.
    const QString saved = Session.LoginPor;
    // Session is shared by the whole program, so the name is put back below for whatever runs
    // after this test.
    Session.LoginPor = QStringLiteral("Helena");
    // The short form stamps the line itself, so only the part after the time can be compared.
    EXPECT_TRUE(ChangeLog::line("Validou.").contains(" - Helena - Validou.\r\n"));
    Session.LoginPor = saved;
}

// What a highlighted control looks like: its background in the highlight colour, and exactly
// as before once the highlight is taken away.
TEST(Highlight, PaintsTheBackgroundOnScreenAndRestoresIt)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *edit = new QLineEdit(&form);
    auto *memo = new QPlainTextEdit(&form);
    auto *radio = new QRadioButton(QStringLiteral("Ativo"), &form);
    auto *check = new QCheckBox(QStringLiteral("Marcado"), &form);
    for (QWidget *w : std::initializer_list<QWidget *>{edit, memo, radio, check})
        layout->addWidget(w);
    form.resize(300, 240);
    form.show();

    // A spot of the control's background, away from its frame, text and indicator.
    const auto backgroundAt = [](QWidget *w) {
        // grab() renders the widget into a pixmap, so the check is on the pixels drawn and not on
        // a palette or style sheet setting.
        const QImage shot = w->grab().toImage();
        // Ten pixels in from the right edge at half height: the short captions and the indicators
        // sit at the left, and the edit boxes are empty.
        return shot.pixelColor(w->width() - 10, w->height() / 2);
    };
    const struct {
        const char *name;
        std::function<void(QWidget *)> paint;
        QColor shown;
    } highlights[] = {
        {"a field that failed its check", [](QWidget *w) { RegistryKit::paint(w); }, QColor(255, 204, 204)},
        {"the stronger highlight", [](QWidget *w) { RegistryKit::paint(w, RegistryKit::strongHighlightColor()); },
         QColor(240, 79, 83)},
    };
    for (QWidget *w : std::initializer_list<QWidget *>{edit, memo, radio, check}) {
        SCOPED_TRACE(w->metaObject()->className());
        // Taken once per control, before either highlight. The second round compares with the same
        // image, so a trace left by the first highlight would show there too.
        const QImage before = w->grab().toImage();
        for (const auto &h : highlights) {
            SCOPED_TRACE(h.name);
            h.paint(w);
            h.paint(w); // twice: the control's own look is still what comes back
            EXPECT_TRUE(RegistryKit::isPainted(w));
            EXPECT_EQ(backgroundAt(w), h.shown);
            RegistryKit::unpaint({w});
            EXPECT_FALSE(RegistryKit::isPainted(w));
            // The whole image is compared, not just the sampled pixel, so a changed frame, text
            // colour or indicator fails as well.
            EXPECT_EQ(w->grab().toImage(), before) << "the control looks as it did";
        }
    }
}

// Each expected box gets its answer before the call that raises it, since that call only returns
// once the box has been answered.
TEST(RegistryMessages, SavedQuestionAndHelpFile)
{
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
    QTemporaryDir dir;

    dialogs.answerMessageBox(Dialogs::Ok, "Registro gravado.");
    RegistryKit::recordSaved();
    // The box is looked up after the call to check its caption and icon. The null check is an
    // ASSERT because the lines below dereference the pointer.
    const auto *box = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->caption, "VESTREL DIZEZURI");
    EXPECT_EQ(box->icon, Dialogs::Icon::Information);

    dialogs.answerMessageBox(Dialogs::No, "Deseja cancelar");
    // Answering No must come back as false, and No must also be the default button, so that a
    // stray Enter does not throw changes away.
    EXPECT_FALSE(RegistryKit::ask(QStringLiteral("Deseja cancelar as alterações/inclusões?")));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->defaultButton, Dialogs::No);

    // The notices after a registry search.
    struct Search
    {
        int rows;
        const char *expected; // nullptr: no notice
    };
    // With a limit of 20, exactly 20 rows already count as "more than 20", because a list cut at
    // the limit cannot tell the two apart. Zero rows give the other notice and 7 rows give none.
    for (const Search &s : {Search{20, "mais de 20"}, Search{0, "Nenhum"}, Search{7, nullptr}}) {
        SCOPED_TRACE(s.rows);
        // Forgets the boxes of the earlier cases, so the count below belongs to this case alone.
        dialogs.clearShown();
        if (s.expected)
            dialogs.answerMessageBox(Dialogs::Ok, QString::fromUtf8(s.expected));
        RegistryKit::searchNotice(s.rows, 20, QStringLiteral("Foram encontrados mais de 20 médicos"),
                                  QStringLiteral("Nenhum médico encontrado"));
        EXPECT_EQ(dialogs.shown().size(), s.expected ? 1 : 0);
    }

    // A missing help file is reported and nothing is opened.
    dialogs.answerMessageBox(Dialogs::Ok, "O arquivo de ajuda não foi encontrado.");
    // The folder is still empty here, so the call must return false and leave the recorded desktop
    // without an opened address.
    EXPECT_FALSE(RegistryKit::openHelpIn(dir.path(), QStringLiteral("Cadastro Medico.pdf")));
    EXPECT_TRUE(desktop.opened.isEmpty());

    QFile pdf(dir.filePath(QStringLiteral("Cadastro Medico.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    // Closing flushes the bytes and releases the file before the help is opened from the same
    // folder.
    pdf.close();
    EXPECT_TRUE(RegistryKit::openHelpIn(dir.path(), QStringLiteral("Cadastro Medico.pdf")));
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toLocalFile(), pdf.fileName());
}

} // namespace
