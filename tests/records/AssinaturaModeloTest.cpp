// The signature panel of TModelo driven offscreen: signing through a PDF-reader double (a script
// named in LocalAdobeReader), viewing the stored file, the manual, and mailing the signed file
// to the loopback SMTP double. Checks what reached evolucao, cad_paciente, the temporary folder
// and the server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "ArquivoPrivado.h"
#include "DialogMessage.h"
#include "DmClinicaDados.h"
#include "DocumentForms.h"
#include "FixedClock.h"
#include "Folders.h"
#include "FormDriver.h"
#include "LocalSettings.h"
#include "PdfProbe.h"
#include "RecordedDesktop.h"
#include "Session.h"
#include "SmtpDouble.h"
#include "SmtpMail.h"
#include "TestSession.h"
#include "frmModelo.h"

namespace AssinaturaModeloCasos {

using DocumentForms::kConsulta;
using DocumentForms::scalar;

namespace {

const QString kSalvo = QStringLiteral("Dados gravados com sucesso.");
const QString kNaoAlterado = QStringLiteral("O arquivo não foi alterado, ele não será gravado no formulário.");
const QString kNaoEncontrado = QStringLiteral("O arquivo não foi encontrado.");

// A failed send's box: its first paragraph, for whoever sends, and a second one that tells the
// person who maintains the installation what to look at.
QString paraQuemEnvia(const QString &box)
{
    // split() returns at least one element even for an empty text, so first() below is valid when
    // no box was shown. The count is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    const QStringList paragrafos = box.split(QStringLiteral("\n\n"));
    EXPECT_EQ(paragrafos.size(), 2) << box.toStdString();
    // The check above does not stop the function, so this condition keeps at(1) from running past
    // the end of a box with one paragraph.
    if (paragrafos.size() > 1) {
        EXPECT_TRUE(paragrafos.at(1).startsWith(QStringLiteral("Para quem mantém o sistema: "))) << box.toStdString();
    }
    return paragrafos.first();
}

// The test and the reader script talk through files in the reader folder. The script leaves argc,
// arg1, copia.pdf and permissoes there for the test to inspect, and reads modo to learn what to do
// with the PDF.
class AssinaturaModelo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(
            {"evolucao", "consulta", "configura_email", "cad_paciente", "vestrel35_administradores.cad_clientes"});
        DocumentForms::addAppointment();
        // Rows exist for types "R" and "J" alone. Type "C" is left without one on purpose, for the
        // test that needs a document with no text.
        for (const char *tipo : {"R", "J"})
            TestDatabase::execAsRoot(QStringLiteral("INSERT INTO vestrel35_clientes.evolucao (Con_Codigo, Evol_Data, "
                                                    "Evol_Texto, Evol_Tipo) VALUES (51001, CURDATE(), "
                                                    "'{\\\\rtf1 Dipirona 500 mg de 6 em 6 horas.\\\\par}', '%1')")
                                         .arg(QLatin1String(tipo)));
        TestSession::loginAs(TestSession::User::Medico);
        ASSERT_TRUE(reader.isValid());
        Session.LocalAdobeReader = reader.filePath(QStringLiteral("leitor.sh"));
        QFile script(Session.LocalAdobeReader);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script records the PDF as it was handed over before it touches it, so copia.pdf and
        // permissoes show the program's own work. Then modo decides: append changes the file,
        // delete removes it, portao waits on a pipe and then changes it, and any other content, or
        // no modo file, leaves it alone. In printf, %%%% comes out as %%.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "d='%1'\n"
                                    "printf '%s' \"$#\" > \"$d/argc\"\n"
                                    "printf '%s' \"$1\" > \"$d/arg1\"\n"
                                    "cp \"$1\" \"$d/copia.pdf\"\n"
                                    "stat -c %a \"$1\" > \"$d/permissoes\"\n"
                                    "case \"$(cat \"$d/modo\" 2>/dev/null)\" in\n"
                                    "  append) printf '%%%% assinado\\n' >> \"$1\" ;;\n"
                                    "  delete) rm -f \"$1\" ;;\n"
                                    "  portao) cat \"$d/portao\" >/dev/null; printf '%%%% assinado\\n' >> \"$1\" ;;\n"
                                    "esac\n")
                         .arg(reader.path())
                         .toUtf8());
        script.close();
        // A new file has no execute permission, and without it the script could not be started as
        // the reader.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The program has to create this folder itself, which lets the tests check its permissions
        // and rules out files left by an earlier test.
        QDir(Folders::tempDir()).removeRecursively();
        LocalSettings::setValue(QStringLiteral("Web"), QStringLiteral("Site"),
                                QStringLiteral("https://vestrel.example"));
        // Stored with the "mailto:" prefix on purpose: the mail body has to show the bare address.
        LocalSettings::setValue(QStringLiteral("Web"), QStringLiteral("EmailSuporte"),
                                QStringLiteral("mailto:suporte@vestrel.example"));
        // Makes the double's usual certificate acceptable. The certificate named "desconhecido" is
        // still refused with this in place.
        SmtpMail::setExtraCaCertificates(SmtpDouble::fixture(QStringLiteral("ca.pem")));
    }
    // The reader's path, the extra certificates and the time limits belong to the whole process,
    // not to the fixture. They are cleared here so that the next test does not inherit them.
    void TearDown() override
    {
        form.reset();
        Session.LocalAdobeReader.clear();
        SmtpMail::setExtraCaCertificates({});
        SmtpMail::setTimeoutsForTests(0, 0);
    }

    TModelo *open(const QString &tipo)
    {
        form = DocumentForms::open(Aberturas::kModelo, {.TipoChamada = tipo, .CodConsultaModelo = kConsulta});
        return qobject_cast<TModelo *>(form.get());
    }
    TModelo *modelo() const { return qobject_cast<TModelo *>(form.get()); }
    void click(const char *button) const { FormDriver(form.get()).click(QString::fromLatin1(button)); }
    // The script reads this file each time it runs, so a test can change the reader's behaviour
    // between two clicks. Opening for writing truncates it, and so the old mode does not linger.
    void modo(const char *m) const
    {
        QFile f(reader.filePath(QStringLiteral("modo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(m);
    }
    // A file that is missing gives an empty array, the same as an empty one; leitorRodou() is the
    // way to ask whether the reader ran at all.
    QByteArray lido(const char *name) const
    {
        QFile f(reader.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // argc is the first file the script writes, so its presence means the reader started, however
    // it ended. Nothing removes it within a test: once true, it stays true.
    bool leitorRodou() const { return QFile::exists(reader.filePath(QStringLiteral("argc"))); }
    static QString temp(const QString &name) { return QDir(Folders::tempDir()).filePath(name); }
    // The column name is spliced into the text because SQL cannot bind a name as a parameter. An
    // SQL NULL stays a null QVariant, and the tests use isNull() to tell "never signed" or "never
    // mailed" from a stored value.
    static QVariant coluna(const char *col, const char *tipo = "R")
    {
        return scalar(QStringLiteral("SELECT %1 FROM evolucao WHERE Con_Codigo=%2 AND Evol_Tipo='%3'")
                          .arg(QLatin1String(col))
                          .arg(kConsulta)
                          .arg(QLatin1String(tipo)));
    }
    // The prescription carries a signed file already.
    static void assinado(const QByteArray &pdf, const QString &nome = QStringLiteral("RECEITUARIO35001.pdf"),
                         const QString &tipo = QStringLiteral("R"))
    {
        // Writes what a signing would have left: the bytes, their MD5 in hexadecimal, the name and
        // the size. The size is 0 because it counts whole kilobytes and these PDFs are a few dozen
        // bytes long. Call it before open(), so that the form finds the signed file when it loads.
        QSqlQuery q(TestDatabase::connection());
        q.prepare(QStringLiteral("UPDATE evolucao SET ModHash=:h, ModNome=:n, ModArquivo=:a, ModTamanhoArquivoKb=0, "
                                 "ModData=CURDATE() WHERE Con_Codigo=51001 AND Evol_Tipo=:t"));
        q.bindValue(QStringLiteral(":t"), tipo);
        q.bindValue(QStringLiteral(":h"),
                    QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Md5).toHex()));
        q.bindValue(QStringLiteral(":n"), nome);
        q.bindValue(QStringLiteral(":a"), pdf);
        ASSERT_TRUE(q.exec());
    }
    static QString pacEmail()
    {
        // Read from the table and not from the form, to prove that the address was really stored.
        return scalar(QStringLiteral("SELECT Pac_Email FROM cad_paciente WHERE Cli_ID=1 AND Pac_Codigo=35001"))
            .toString();
    }
    static void configuraEmail(quint16 port, const char *modo)
    {
        // The old settings are deleted so that a single row remains. The port is the one the
        // double got at run time, and modo picks the connection: utUseExplicitTLS goes with
        // StartTls, utUseImplicitTLS with Implicit, and utNoTLSSupport sends in clear.
        TestDatabase::execAsRoot(QStringLiteral("DELETE FROM vestrel35_clientes.configura_email; "
                                                "INSERT INTO vestrel35_clientes.configura_email (condfiguraid, "
                                                "servidorentrada, portaentrada, servidorsaida, portasaida, "
                                                "tipoautenticacao) VALUES (1, '127.0.0.1', 143, '127.0.0.1', %1, '%2')")
                                     .arg(port)
                                     .arg(QLatin1String(modo)));
    }
    // The head office's mail account (the demo has none); the session reads it again.
    static void contaClinica(const char *usuario, const char *senha)
    {
        TestDatabase::exec(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_MailUsuario=?, "
                                          "Cli_MailSenha=? WHERE Cli_ID=1"),
                           {QString::fromUtf8(usuario), QString::fromUtf8(senha)});
        TestSession::loginAs(TestSession::User::Medico);
    }
    // The text of the last error box, empty when none was shown.
    QString erroMostrado() const
    {
        // The box is already closed by the time a test wants its text, so the text comes from the
        // record that ScriptedDialogs keeps.
        const ScriptedDialogs::Shown *e = dialogs.last(ScriptedDialogs::Kind::Error);
        return e ? e->text : QString();
    }
    // The address box: typed text confirmed, or cancelled.
    void respondeEmail(const QString &texto, const QString &promptEsperado)
    {
        // The strings are captured by value: the handler runs later, during the click on
        // "btnEnvia", when the caller's temporaries no longer exist.
        dialogs.onModal(QStringLiteral("InputQuery"), [texto, promptEsperado](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("VESTREL DIZEZURI"));
            EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbPrompt"))->text(), promptEsperado);
            auto *edit = w->findChild<QLineEdit *>(QStringLiteral("edtValor"));
            EXPECT_EQ(edit->maxLength(), 50);
            edit->setText(texto);
            static_cast<QDialog *>(w)->accept();
        });
    }
    void cancelaEmail()
    {
        dialogs.onModal(QStringLiteral("InputQuery"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    }

    // Signing and mailing dates must come out as this moment, which differs from the real date
    // used for the appointment, so a mix-up of the two would show.
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
    QTemporaryDir reader;
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> form;
};

TEST_F(AssinaturaModelo, SigningStoresTheChangedFileWithItsDigestNameAndSize)
{
    // Under this umask a new file would normally get 0644 and a new folder 0755, so the 600 and
    // 0700 found below can only come from the program asking for them.
    const ArquivoPrivado::Umask022 umask; // the usual umask of a desktop session
    ASSERT_NE(open(QStringLiteral("R")), nullptr);
    EXPECT_EQ(modelo()->jvLbInformaArquivo->text(), QStringLiteral("NENHUM ARQUIVO ENCONTRADO"));
    EXPECT_EQ(modelo()->jvSituaDoEmail->text(), QStringLiteral("E-Mail não enviado"));
    EXPECT_EQ(modelo()->dbPacEmail->text(), QStringLiteral("maria.santos@exemplo.example"));
    EXPECT_FALSE(modelo()->btnVizualizarArquivo->isEnabled());
    // There is no signed file yet, so there is nothing to view and nothing to send.
    EXPECT_FALSE(modelo()->btnEnvia->isEnabled());
    EXPECT_EQ(modelo()->btnAssinarDigitalmente->toolTip(), QStringLiteral("Leia as instruções ao clicar"));
    // Marks the row as mailed while the form is already open, so the later check shows that
    // signing writes its own columns and leaves this one alone.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.evolucao SET ModEmailEnviado='S' WHERE Con_Codigo=51001");

    modo("append");
    dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
    click("btnAssinarDigitalmente");

    const QByteArray stored = coluna("ModArquivo").toByteArray();
    ASSERT_FALSE(stored.isEmpty());
    // The reader's addition is in the stored bytes, which means that the file was read back after
    // the reader had ended and not when it was written.
    EXPECT_TRUE(stored.endsWith("%% assinado\n"));
    // The digest is taken over the signed bytes, not over the PDF as first generated.
    EXPECT_EQ(coluna("ModHash").toString(),
              QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(coluna("ModNome").toString(), QStringLiteral("RECEITUARIO35001.pdf"));
    EXPECT_EQ(coluna("ModTamanhoArquivoKb").toInt(), stored.size() / 1024);
    EXPECT_EQ(coluna("ModData").toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(coluna("ModEmailEnviado").toString(), QStringLiteral("S")); // signing keeps the mail state
    EXPECT_FALSE(QFile::exists(temp(QStringLiteral("RECEITUARIO35001.pdf"))));
    EXPECT_EQ(modelo()->jvLbInformaArquivo->text(), QStringLiteral("Arquivo assinado."));
    EXPECT_TRUE(modelo()->btnVizualizarArquivo->isEnabled());
    EXPECT_EQ(lido("argc"), QByteArray("1"));
    // The PDF handed to the reader is its user's alone, in a folder of its own.
    EXPECT_EQ(lido("permissoes").trimmed(), QByteArray("600"));
    EXPECT_EQ(ArquivoPrivado::modo(Folders::tempDir()), 0700);
    // The PDF handed to the reader carries the signing notice.
    const QString copia = reader.filePath(QStringLiteral("copia.pdf"));
    // The notice is looked for in the reader's copy because the program has removed its own file
    // by now.
    EXPECT_TRUE(PdfProbe::flatText(copia).contains(QStringLiteral("Este documento foi assinado digitalmente")));

    // Signing again replaces the file and keeps the mail state.
    const QString hash = coluna("ModHash").toString();
    // With the clock fixed, the same text could produce the same PDF and the same digest. A
    // different text makes sure that a replaced file can be told from one that was kept.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.evolucao SET Evol_Texto='{\\\\rtf1 Outro texto.\\\\par}' "
                             "WHERE Con_Codigo=51001 AND Evol_Tipo='R'");
    // The form is closed and reopened so that it loads the text just changed in the table.
    form.reset();
    open(QStringLiteral("R"));
    dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
    click("btnAssinarDigitalmente");
    EXPECT_NE(coluna("ModHash").toString(), hash);
    EXPECT_EQ(coluna("ModEmailEnviado").toString(), QStringLiteral("S"));
}

TEST_F(AssinaturaModelo, AnUnchangedFileIsKeptAndNotStoredAndAGoneOneIsNotFound)
{
    open(QStringLiteral("R"));
    // The script has no branch for this word, so it ends without touching the PDF.
    modo("leave");
    dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
    dialogs.answerMessageBox(Dialogs::Ok, kNaoAlterado);
    click("btnAssinarDigitalmente");
    EXPECT_TRUE(coluna("ModHash").isNull());
    // The unchanged file stays in the folder, unlike a signed one, which is removed once it has
    // been stored.
    EXPECT_TRUE(QFile::exists(temp(QStringLiteral("RECEITUARIO35001.pdf"))));
    EXPECT_EQ(modelo()->jvLbInformaArquivo->text(), QStringLiteral("NENHUM ARQUIVO ENCONTRADO"));

    // The file left behind is replaced by the next signing (the row is stored already, no
    // save), which the reader deletes.
    modo("delete");
    // A single answer is queued: no "saved" box is expected, since the document was stored by the
    // first click.
    dialogs.answerMessageBox(Dialogs::Ok, kNaoEncontrado);
    click("btnAssinarDigitalmente");
    EXPECT_TRUE(coluna("ModHash").isNull());
    EXPECT_TRUE(coluna("ModArquivo").isNull());
    EXPECT_FALSE(QFile::exists(temp(QStringLiteral("RECEITUARIO35001.pdf"))));
}

TEST_F(AssinaturaModelo, TheReaderGetsTheWholePathAsOneArgument)
{
    open(QStringLiteral("J"));
    modo("append");
    dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
    click("btnAssinarDigitalmente");
    EXPECT_EQ(lido("argc"), QByteArray("1"));
    // The name has four spaces and accented letters. A path cut at its spaces would reach the
    // script as at least five arguments, and a wrong encoding would show in this comparison.
    EXPECT_EQ(QString::fromUtf8(lido("arg1")), temp(QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES35001.pdf")));
    EXPECT_EQ(coluna("ModNome", "J").toString(), QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES35001.pdf"));
    EXPECT_FALSE(coluna("ModHash", "J").toString().isEmpty());
}

// A reader that ends by itself could finish before the click is tested, so this one is held at a
// pipe. The timer then works in steps: wait for the band, post one click, let five ticks pass, and
// open the gate.
TEST_F(AssinaturaModelo, TheWaitForTheReaderDoesNotFreezeTheProgramAndDropsClicks)
{
    open(QStringLiteral("R"));
    // The reader ends once the test opens its gate (a named pipe it reads), after the checks.
    const QByteArray portao = QFile::encodeName(reader.filePath(QStringLiteral("portao")));
    // The script's cat on this pipe blocks until someone opens it for writing and closes it again,
    // which gives the test control over when the reader ends.
    ASSERT_EQ(mkfifo(portao.constData(), 0600), 0);
    modo("portao");
    // A test timer ticks while the reader runs, and a click on "Fechar" is given meanwhile.
    int ticks = 0;
    bool aberto = false;
    bool clicked = false;
    QString aviso;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // There is no band before the wait begins, and ticks from that time must not count.
        QWidget *band = TDialogMessage::waitForm();
        if (!band)
            return;
        ++ticks;
        if (clicked) {
            // once it has ticked a few times past the click, the reader may end: the gate opened
            // and closed again gives it the end of its input (the open fails until the reader
            // waits at the gate)
            if (ticks >= 5 && !aberto) {
                // O_NONBLOCK makes the open fail at once when nobody is reading. A blocking open
                // would stop the thread that also has to run the wait, and the test would hang;
                // here the next tick tries again. The leading :: is needed because the fixture has
                // an open() of its own.
                const int fd = ::open(portao.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    aberto = true;
                    ticker.stop();
                }
            }
            return;
        }
        // Set before the click is posted, so that later ticks take the branch above and the click
        // is given once.
        clicked = true;
        aviso = band->findChild<QLabel *>(QStringLiteral("LabelMessage"))->text();
        auto *fechar = form->findChild<QPushButton *>(QStringLiteral("btnFechar"));
        const QPointF at(fechar->rect().center());
        // Posted, not sent: the event goes through the queue and meets the wait loop as a user's
        // click would. The queue takes ownership of the event, so nothing deletes it here.
        QCoreApplication::postEvent(fechar, new QMouseEvent(QEvent::MouseButtonPress, at, fechar->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(fechar, new QMouseEvent(QEvent::MouseButtonRelease, at, fechar->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    ticker.start(10);
    dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
    click("btnAssinarDigitalmente");
    // Delivers whatever is still queued. A click that had been held back instead of dropped would
    // close the form now and fail the visibility check below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(aberto);
    // The timer could tick only because the wait kept processing events; a program blocked on the
    // reader would leave this at 0.
    EXPECT_GE(ticks, 5);
    EXPECT_EQ(aviso, QStringLiteral("Aguardando o fechamento do Adobe Reader..."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(coluna("ModHash").toString().isEmpty());
}

TEST_F(AssinaturaModelo, ReaderUnsetMissingOrNotAProgram)
{
    open(QStringLiteral("R"));
    Session.LocalAdobeReader.clear();
    // The reader's path is checked before the document is saved, so no "saved" box is queued here
    // or for the missing file below.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O Adobe Reader não esta configurado no sistema"));
    click("btnAssinarDigitalmente");
    Session.LocalAdobeReader = reader.filePath(QStringLiteral("nao-existe"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O Adobe Reader não foi encontrado no local configurado"));
    click("btnAssinarDigitalmente");
    // Neither refusal got as far as writing a PDF.
    EXPECT_TRUE(QDir(Folders::tempDir()).entryList(QDir::Files).isEmpty());

    // A file that is not a program: nothing is waited for, the file was not altered.
    Session.LocalAdobeReader = reader.filePath(QStringLiteral("modo"));
    // Creates the file that the path above points to. It has no execute permission, so it exists
    // but cannot be started.
    modo("texto");
    dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
    dialogs.answerMessageBox(Dialogs::Ok, kNaoAlterado);
    click("btnAssinarDigitalmente");
    EXPECT_TRUE(coluna("ModHash").isNull());
}

TEST_F(AssinaturaModelo, AFileInUseStartsNoReader)
{
    open(QStringLiteral("R"));
    // Something that cannot be deleted holds the file's name.
    const QString arquivo = temp(QStringLiteral("RECEITUARIO35001.pdf"));
    // A folder with another folder inside it takes the PDF's name, so deleting it as a file fails,
    // much as it would for a file that another program holds open.
    ASSERT_TRUE(QDir().mkpath(arquivo + QStringLiteral("/preso")));
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Não foi possível gerar o arquivo para assinatura, ele se "
                                            "encontra em uso, feche qualquer arquivo aberto no Adobe Reader."));
    click("btnAssinarDigitalmente");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    // The old file is cleared away before anything else happens: no save is confirmed and no
    // reader starts.
    EXPECT_FALSE(leitorRodou());
    QDir(arquivo).removeRecursively();
}

TEST_F(AssinaturaModelo, AFailedExportSaysSoAndStartsNoReader)
{
    open(QStringLiteral("R"));
    // The folder cannot take the PDF (a user without rights over it; immutable for the superuser).
    {
        // The folder loses its write permission for as long as this object lives, hence the inner
        // block around the click. ok() is false when the current user could write all the same,
        // and then there is nothing to test.
        const ArquivoPrivado::PastaSemEscrita semEscrita(Folders::tempDir());
        if (!semEscrita.ok())
            GTEST_SKIP() << "running with rights that ignore folder permissions";
        // Saving comes before the export, so the document is confirmed as stored even though its
        // PDF then fails.
        dialogs.answerMessageBox(Dialogs::Ok, kSalvo);
        dialogs.answerMessageBox(Dialogs::Ok,
                                 QStringLiteral("Um erro foi encontrado ao gerar o arquivo PDF para assinatura."));
        click("btnAssinarDigitalmente");
    }
    // Gives the owner full access to the folder again, so that the next SetUp can remove it.
    QFile::setPermissions(Folders::tempDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(leitorRodou());
    EXPECT_TRUE(coluna("ModHash").isNull());
}

TEST_F(AssinaturaModelo, AnUnsavedEmptyDocumentGetsBothMessagesAndNoReader)
{
    open(QStringLiteral("C"));
    // The save refuses the empty text and the export then fails as well, so the boxes come in this
    // order, one after the other.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Nenhuma informação no campo de texto."));
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Um erro foi encontrado ao gerar o arquivo PDF para assinatura."));
    click("btnAssinarDigitalmente");
    EXPECT_FALSE(leitorRodou());
    // The refused save must not leave an empty row behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM evolucao WHERE Con_Codigo=51001 AND Evol_Tipo='C'")).toInt(),
              0);
}

TEST_F(AssinaturaModelo, ViewingWritesTheStoredBytesInsideTheTemporaryFolderAndRemovesThem)
{
    const QByteArray pdf("%PDF-1.4\nassinado\n%%EOF\n");
    assinado(pdf);
    open(QStringLiteral("R"));
    EXPECT_TRUE(modelo()->btnVizualizarArquivo->isEnabled());
    click("btnVizualizarArquivo");
    // The reader's copy is byte for byte what the table holds: viewing does not generate the PDF
    // again.
    EXPECT_EQ(lido("copia.pdf"), pdf);
    EXPECT_EQ(QString::fromUtf8(lido("arg1")), temp(QStringLiteral("RECEITUARIO35001.pdf")));
    EXPECT_FALSE(QFile::exists(temp(QStringLiteral("RECEITUARIO35001.pdf"))));

    // A stored name that leaves the folder is written inside it.
    form.reset();
    // Of this stored name just the last part may be used. With "../fora.pdf" the reader gets
    // fora.pdf inside the temporary folder, and nothing may appear one level up, in the base
    // folder.
    assinado(pdf, QStringLiteral("../fora.pdf"));
    open(QStringLiteral("R"));
    click("btnVizualizarArquivo");
    EXPECT_EQ(QString::fromUtf8(lido("arg1")), temp(QStringLiteral("fora.pdf")));
    EXPECT_FALSE(QFile::exists(QDir(Folders::baseDir()).filePath(QStringLiteral("fora.pdf"))));
}

TEST_F(AssinaturaModelo, TheSignatureManualOpensWhenPresent)
{
    open(QStringLiteral("R"));
    const QString manual = QDir(Folders::programDir()).filePath(QStringLiteral("Manual de Assinatura Digital.pdf"));
    // A copy left by an interrupted run would hide the message for the missing manual.
    QFile::remove(manual);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O arquivo de ajuda não foi encontrado."));
    click("btnLerManual");
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    // Records what would be opened, so that no real viewer starts. It is created after the first
    // click, because that one must open nothing.
    RecordedDesktop desktop;
    click("btnLerManual");
    // Removed before the ASSERT, which would leave the test on failure and keep the file in the
    // program's folder.
    QFile::remove(manual);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.at(0).toLocalFile(), manual);
}

// ---- Mail ----

TEST_F(AssinaturaModelo, MailingSendsTheStoredFileWithTheAppointmentsDataAndMarksTheRow)
{
    contaClinica("documentos@saolucas.example", "Mail2026");
    // The double has to exist before the settings are written, since its port is known only then,
    // and it must stay alive until the click has sent the mail.
    SmtpDouble server({.tls = SmtpDouble::Tls::StartTls});
    configuraEmail(server.port(), "utUseExplicitTLS");
    const QByteArray pdf("%PDF-1.4\nassinado J\n%%EOF\n");
    assinado(pdf, QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES35001.pdf"), QStringLiteral("J"));
    // Another form left another doctor current in the shared list.
    ASSERT_TRUE(DocumentForms::moveSharedDoctorListTo(32001));

    open(QStringLiteral("J"));
    EXPECT_TRUE(modelo()->btnEnvia->isEnabled());
    // Differs from the address on file, so the checks can tell that the typed address received the
    // mail and was then stored for the patient.
    respondeEmail(QStringLiteral("novo.endereco@exemplo.com.br"), QStringLiteral("Confirme o e-mail para envio."));
    click("btnEnvia");

    ASSERT_EQ(server.messages().size(), 1);
    const SmtpDouble::Session s = server.messages().at(0);
    EXPECT_TRUE(s.encrypted);
    // The clinic's account is both the sender and the login.
    EXPECT_EQ(s.mailFrom, QStringLiteral("documentos@saolucas.example"));
    EXPECT_EQ(s.rcptTo, QStringList{QStringLiteral("novo.endereco@exemplo.com.br")});
    EXPECT_EQ(s.user, QStringLiteral("documentos@saolucas.example"));
    EXPECT_EQ(s.password, QStringLiteral("Mail2026"));
    const MimeMessage mail = MimeMessage::parse(s.data);
    EXPECT_EQ(mail.decodedHeader("Subject"), QStringLiteral("Este é um e-mail de Clínica São Lucas"));
    EXPECT_EQ(mail.header("X-Priority"), QByteArray("1"));
    const QStringList body = mail.text().split(QStringLiteral("\r\n"));
    // ASSERT, because the lines are read by index up to 25 and a shorter body would run past the
    // end.
    ASSERT_EQ(body.size(), 26);
    // The mail has to name the appointment's doctor, with Med_ID 1, although the shared list was
    // moved to 32001 above.
    const QString crm =
        scalar(QStringLiteral("SELECT Med_CRM FROM cad_medicos WHERE Cli_ID=1 AND Med_ID=1")).toString();
    EXPECT_EQ(body[2], QStringLiteral("Bem vindo: Maria Aparecida dos Santos"));
    EXPECT_EQ(body[4], QStringLiteral("Você consultou recentemente com o Dr(a): Dr. José Araújo, %1.").arg(crm));
    // The appointment lies on the real current day, so this date does not follow the fixed clock's
    // 12/12/2026.
    EXPECT_EQ(body[5], QStringLiteral("Sua consulta foi realizada às: %1 07:10.")
                           .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(body[14], QStringLiteral("Segue anexo o seguinte documento: JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES "));
    EXPECT_EQ(body[24], QStringLiteral("https://vestrel.example"));
    EXPECT_EQ(body[25], QStringLiteral("suporte@vestrel.example"));
    const MimeMessage::Part *anexo = mail.attachment();
    ASSERT_NE(anexo, nullptr);
    // Compared after decoding: the attachment must carry the stored bytes unchanged, or the
    // signature would no longer match its file.
    EXPECT_EQ(anexo->body, pdf);
    EXPECT_EQ(anexo->fileName(), QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES35001.pdf"));

    EXPECT_EQ(coluna("ModEmailEnviado", "J").toString(), QStringLiteral("S"));
    EXPECT_EQ(coluna("ModDataEmailEnviado", "J").toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    EXPECT_EQ(modelo()->jvSituaDoEmail->text(), QStringLiteral("Enviado em: 12/12/2026 10:00:00"));
    EXPECT_FALSE(QFile::exists(temp(QStringLiteral("JUSTIFICATIVA DE SOLICITAÇÃO DE EXAMES35001.pdf"))));
    EXPECT_EQ(pacEmail(), QStringLiteral("novo.endereco@exemplo.com.br"));
    EXPECT_EQ(modelo()->dbPacEmail->text(), QStringLiteral("novo.endereco@exemplo.com.br"));

    // Reopening shows the same.
    form.reset();
    // A form built anew shows the same status, so it comes from the row and not from what the
    // first form remembered.
    open(QStringLiteral("J"));
    EXPECT_EQ(modelo()->jvSituaDoEmail->text(), QStringLiteral("Enviado em: 12/12/2026 10:00:00"));
}

// "utNoTLSSupport" with the clinic's account: nothing is sent, the program does not even connect,
// and the box says what to change. Without an account the same settings send in clear.
TEST_F(AssinaturaModelo, APlainConnectionSendsOnlyWithoutAnAccount)
{
    contaClinica("documentos@saolucas.example", "Mail2026");
    SmtpDouble server({.tls = SmtpDouble::Tls::StartTls});
    configuraEmail(server.port(), "utNoTLSSupport");
    assinado("%PDF-1.4\n%%EOF\n");
    open(QStringLiteral("R"));
    respondeEmail(QStringLiteral("maria.santos@exemplo.example"), QStringLiteral("Confirme o e-mail para envio."));
    dialogs.acceptError();
    click("btnEnvia");
    EXPECT_EQ(paraQuemEnvia(erroMostrado()),
              QStringLiteral("Esta instalação está configurada para mandar a senha do e-mail da clínica sem proteção; "
                             "por segurança, nada foi enviado. Passe esta mensagem a quem mantém o sistema."));
    // No connection at all: the decision is made from the settings alone, before the password
    // could travel.
    EXPECT_EQ(server.connections(), 0);
    EXPECT_TRUE(server.linesReceived().isEmpty());
    EXPECT_TRUE(coluna("ModEmailEnviado").isNull());
    EXPECT_EQ(modelo()->jvSituaDoEmail->text(), QStringLiteral("E-Mail não enviado"));

    form.reset();
    contaClinica("", "");
    open(QStringLiteral("R"));
    respondeEmail(QStringLiteral("maria.santos@exemplo.example"), QStringLiteral("Confirme o e-mail para envio."));
    click("btnEnvia");
    ASSERT_EQ(server.messages().size(), 1);
    // The server offers STARTTLS, as in the test above, yet the session stays in clear because the
    // setting says so.
    EXPECT_FALSE(server.messages().at(0).encrypted);
    EXPECT_TRUE(server.messages().at(0).authMechanism.isEmpty());
    EXPECT_EQ(coluna("ModEmailEnviado").toString(), QStringLiteral("S"));
}

TEST_F(AssinaturaModelo, CancellingOrAnInvalidAddressSendsAndWritesNothing)
{
    // A server that would accept the mail is listening, so the zero connections below come from
    // the form's decision and not from an unreachable host.
    SmtpDouble server;
    configuraEmail(server.port(), "utNoTLSSupport");
    assinado("%PDF-1.4\n%%EOF\n");
    open(QStringLiteral("R"));
    // No message box is queued for this click: cancelling ends the sending silently.
    cancelaEmail();
    click("btnEnvia");
    respondeEmail(QStringLiteral("nao-e-endereco"), QStringLiteral("Confirme o e-mail para envio."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O E-mail informado não é válido."));
    click("btnEnvia");
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::MessageBox)->icon, Dialogs::Icon::Error);
    EXPECT_EQ(server.connections(), 0);
    // A refused address must not replace the one on file.
    EXPECT_EQ(pacEmail(), QStringLiteral("maria.santos@exemplo.example"));
    EXPECT_TRUE(coluna("ModEmailEnviado").isNull());

    // A patient without an address is asked for one.
    TestDatabase::execAsRoot("UPDATE vestrel35_clientes.cad_paciente SET Pac_Email=NULL WHERE Pac_Codigo=35001");
    form.reset();
    open(QStringLiteral("R"));
    // With no address on file the prompt asks the user to inform one instead of confirming it, and
    // confirming the box empty is refused like any other invalid address.
    respondeEmail(QString(), QStringLiteral("Informe o e-mail para envio."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O E-mail informado não é válido."));
    click("btnEnvia");
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(AssinaturaModelo, ACorrectedAddressIsStoredThoughTheSendFails)
{
    const ArquivoPrivado::Umask022 umask; // the usual umask of a desktop session
    quint16 closed = 0;
    {
        // The double gets a free port and is destroyed at the end of this block, which leaves a
        // port where nothing listens, so the connection is refused.
        SmtpDouble gone;
        closed = gone.port();
    }
    configuraEmail(closed, "utNoTLSSupport");
    assinado("%PDF-1.4\n%%EOF\n");
    open(QStringLiteral("R"));
    respondeEmail(QStringLiteral("corrigido@exemplo.com.br"), QStringLiteral("Confirme o e-mail para envio."));
    dialogs.acceptError();
    click("btnEnvia");
    EXPECT_EQ(paraQuemEnvia(erroMostrado()),
              QStringLiteral("O servidor de e-mail recusou a conexão ou não pôde ser alcançado; nada foi enviado. "
                             "Confira se este computador está na rede e tente novamente; se continuar, passe esta "
                             "mensagem a quem mantém o sistema."));
    // The typed address is stored before the sending is tried, so the correction is not lost with
    // the failure.
    EXPECT_EQ(pacEmail(), QStringLiteral("corrigido@exemplo.com.br"));
    EXPECT_TRUE(coluna("ModEmailEnviado").isNull());
    EXPECT_EQ(modelo()->jvSituaDoEmail->text(), QStringLiteral("E-Mail não enviado"));
    // The file stays for the next mailing to replace, its user's alone in a folder of its own.
    EXPECT_TRUE(QFile::exists(temp(QStringLiteral("RECEITUARIO35001.pdf"))));
    // As in the signing test, the umask alone would give 0644, so 0600 shows that the program
    // restricts the file.
    EXPECT_EQ(ArquivoPrivado::modo(temp(QStringLiteral("RECEITUARIO35001.pdf"))), 0600);
    EXPECT_EQ(ArquivoPrivado::modo(Folders::tempDir()), 0700);
}

TEST_F(AssinaturaModelo, RefusedCertificatesAndSilentServersMarkNothing)
{
    assinado("%PDF-1.4\n%%EOF\n");
    {
        // The server is encrypted from the first byte but presents a certificate that the
        // authority installed in SetUp does not vouch for.
        SmtpDouble server({.tls = SmtpDouble::Tls::Implicit, .certificate = QStringLiteral("desconhecido")});
        configuraEmail(server.port(), "utUseImplicitTLS");
        open(QStringLiteral("R"));
        respondeEmail(QStringLiteral("maria.santos@exemplo.example"), QStringLiteral("Confirme o e-mail para envio."));
        dialogs.acceptError();
        click("btnEnvia");
        EXPECT_EQ(paraQuemEnvia(erroMostrado()),
                  QStringLiteral("O servidor de e-mail não provou ser o servidor configurado (o certificado dele não "
                                 "é confiável); por segurança, nada foi enviado. Passe esta mensagem a quem mantém o "
                                 "sistema."));
        EXPECT_TRUE(server.messages().isEmpty());
        EXPECT_TRUE(coluna("ModEmailEnviado").isNull());
        // The form is closed while the server still exists, and the second half can then open one
        // that reads the new settings.
        form.reset();
    }
    // Shortens the limits so that waiting for a server that never answers does not hold up the
    // test run.
    SmtpMail::setTimeoutsForTests(500, 1000);
    // Accepts the connection and then says nothing, which leads to the timeout message and not to
    // the refused-connection one.
    SmtpDouble silent({.silent = true});
    configuraEmail(silent.port(), "utNoTLSSupport");
    open(QStringLiteral("R"));
    QString aviso;
    QTimer ticker;
    // The click does not return until the sending ends, so the band's text is caught from a timer.
    // That the timer fires at all shows that the program keeps processing events while it waits.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (QWidget *band = TDialogMessage::waitForm())
            aviso = band->findChild<QLabel *>(QStringLiteral("LabelMessage"))->text();
    });
    ticker.start(10);
    respondeEmail(QStringLiteral("maria.santos@exemplo.example"), QStringLiteral("Confirme o e-mail para envio."));
    dialogs.acceptError();
    click("btnEnvia");
    EXPECT_EQ(aviso, QStringLiteral("Enviando e-mail..."));
    EXPECT_EQ(paraQuemEnvia(erroMostrado()),
              QStringLiteral("O servidor de e-mail não respondeu a tempo; nada foi enviado. Tente novamente mais "
                             "tarde; se continuar, passe esta mensagem a quem mantém o sistema."));
    // The server was reached once and the program gave up after that, without trying again by
    // itself.
    EXPECT_EQ(silent.connections(), 1);
    EXPECT_TRUE(coluna("ModEmailEnviado").isNull());
}

TEST_F(AssinaturaModelo, WithoutMailSettingsSendingIsDisabled)
{
    TestDatabase::execAsRoot("DELETE FROM vestrel35_clientes.configura_email");
    assinado("%PDF-1.4\n%%EOF\n");
    open(QStringLiteral("R"));
    // The missing settings affect the sending alone: the signed file is there and can still be
    // viewed.
    EXPECT_TRUE(modelo()->btnVizualizarArquivo->isEnabled());
    EXPECT_FALSE(modelo()->btnEnvia->isEnabled());
    EXPECT_EQ(modelo()->jvSituaDoEmail->text(), QStringLiteral("E-mail não configurado."));
    EXPECT_EQ(modelo()->jvLbInformaArquivo->text(), QStringLiteral("Arquivo assinado."));
}

} // namespace

namespace {

// The demo prescription of appointment 50001 is signed and the demo settings mail it.
TEST_F(AssinaturaModelo, TheDemoPrescriptionIsSignedAndReadyToMail)
{
    // Opened directly because the fixture's open(), like coluna(), is tied to the appointment in
    // kConsulta; for the same reason the queries below spell out 50001.
    form = DocumentForms::open(Aberturas::kModelo, {.TipoChamada = QStringLiteral("R"), .CodConsultaModelo = 50001});
    EXPECT_EQ(modelo()->jvLbInformaArquivo->text(), QStringLiteral("Arquivo assinado."));
    EXPECT_TRUE(modelo()->btnVizualizarArquivo->isEnabled());
    EXPECT_TRUE(modelo()->btnEnvia->isEnabled());
    EXPECT_EQ(modelo()->contaEmail().host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(modelo()->contaEmail().port, 8025);
    EXPECT_EQ(modelo()->contaEmail().tls, SmtpMail::TlsMode::None);
    EXPECT_TRUE(modelo()->contaEmail().user.isEmpty()); // so it sends to the sink in clear
    const QByteArray pdf =
        scalar(QStringLiteral("SELECT ModArquivo FROM evolucao WHERE Con_Codigo=50001 AND Evol_Tipo='R'"))
            .toByteArray();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The demo row keeps the rule that signing follows: ModHash is the MD5, in hexadecimal, of the
    // bytes in ModArquivo.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ModHash FROM evolucao WHERE Con_Codigo=50001 AND Evol_Tipo='R'")).toString(),
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ModNome FROM evolucao WHERE Con_Codigo=50001 AND Evol_Tipo='R'")).toString(),
        QStringLiteral("RECEITUARIO50001.pdf"));
}

} // namespace

} // namespace AssinaturaModeloCasos
