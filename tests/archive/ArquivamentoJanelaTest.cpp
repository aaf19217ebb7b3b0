// The archive window driven offscreen against the local archive server over TLS: what the
// user sees after each action and what reached the server.
#include "ArquivoCenario.h"
#include "ArquivoPrivado.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "RecordedDesktop.h"
#include "ScriptedDialogs.h"
#include "TestSession.h"

#include "archive/forms/frmArquivamento.h"
#include "Session.h"
#include "platform/Folders.h"
#include "platform/LocalSettings.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ArquivoCenario;
using Ficheiro = ArquivoServidorLocal::Ficheiro;

namespace {

// Opens the window, works its widgets by object name, and compares what it shows with what the
// local server, the scripted dialogs and the recorded desktop noted. The usual path is to seed the
// server, call abre(), which logs in and lists before it returns, select a row and click. The
// answer to a dialog must be queued before the click that raises it, and a forced server failure
// set before the request it is to spoil. Window and server share one fixed instant, on which the
// same-day rules depend. Pictures come from a helper that encodes a plain dark green PNG in
// memory.
QByteArray png(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

// GoogleTest builds a fresh fixture for each test, so seeded files, forced failures, queued
// answers and recorded openings do not pass from one test to the next. The temporary folder and
// the local settings live outside it, which is why some tests clear or restore them by hand.
class ArquivamentoJanelaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        const auto senha = [](TestSession::User u) { return digest(TestSession::passwordOf(u)); };
        // The three accounts share id 1 and differ by type and password digest, so the id alone
        // cannot tell who is logging in; the type has to go with it.
        servidor.setUsuarios({{1, senha(TestSession::User::FuncionarioTodos), QStringLiteral("F"), 1},
                              {1, senha(TestSession::User::Medico), QStringLiteral("M"), 1},
                              {1, senha(TestSession::User::Administrador), QStringLiteral("A"), 1}});
        // The server judges "today" by its own clock. It must start on the window's day, or the
        // two sides would disagree on which files can still be changed.
        servidor.setAgora(agora);
    }

    // Seeds a file for clinic 1 and patient 35001, the patient that abre() opens, and returns the
    // server's id so that a test can find the file again. The thumbnail is derived from the
    // content, so a test that needs a broken one fills a Ficheiro itself.
    qint64 semeia(const QString &nome, const QByteArray &conteudo, qint64 usuario = 1,
                  const QString &tipo = QStringLiteral("F"), const QDateTime &quando = {}, const QString &resumo = {})
    {
        Ficheiro f;
        f.clinica = 1;
        f.paciente = 35001;
        f.nome = nome;
        f.conteudo = conteudo;
        f.miniatura = ArquivoServidorLocal::miniaturaDe(conteudo);
        f.idUsuario = usuario;
        f.tipoUsuario = tipo;
        // The default argument is an invalid date, which stands for the fixed "now"; a file seeded
        // without a date therefore counts as sent today.
        f.enviado = quando.isValid() ? quando : agora;
        f.resumo = resumo;
        return servidor.semeia(f);
    }

    // Tests read the list and the labels right after this returns, without waiting. lerMs is the
    // read time-out in milliseconds: 5000 leaves the local server ample time, and the time-out
    // test passes 200 against a delay of 3000.
    std::unique_ptr<TArquivamento> abre(const QString &modo = QStringLiteral("C"), int lerMs = 5000)
    {
        auto o = opcoes(servidor);
        o.lerMs = lerMs;
        auto f = std::make_unique<TArquivamento>(
            Aberturas::Arquivamento{35001, QStringLiteral("[35001] Maria Aparecida dos Santos"), modo}, nullptr, o);
        f->show();
        return f;
    }

    QTreeWidget *lista(TArquivamento &f) { return f.findChild<QTreeWidget *>(QStringLiteral("ListView1")); }
    QString texto(TArquivamento &f, const char *nome) { return FormDriver(&f).text(QLatin1String(nome)); }
    // Makes the row both current and selected, as Qt keeps the two states apart. The row must
    // exist: topLevelItem gives null past the end, and the result is used at once.
    void seleciona(TArquivamento &f, int linha)
    {
        QTreeWidget *l = lista(f);
        l->setCurrentItem(l->topLevelItem(linha));
        l->topLevelItem(linha)->setSelected(true);
    }
    // Gives the JSON bodies of the requests whose path ends in operacao, in the order the server
    // holds them. A body that is not a JSON object becomes an empty object but still counts, so
    // the size of the list is the number of calls.
    QList<QJsonObject> corposDe(const QString &operacao)
    {
        QList<QJsonObject> c;
        for (const auto &p : servidor.pedidos())
            if (p.caminho.endsWith(operacao))
                c.append(QJsonDocument::fromJson(p.corpo).object());
        return c;
    }

    // Declared before relogio because members are initialised in declaration order and the clock
    // is built from this value. The dates expected further down are counted from it: two days
    // earlier is 11/12/2026 10:30:00.
    const QDateTime agora = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    FixedClock relogio{agora};
    static ArquivoServidorLocal::Opcoes comEspaco()
    {
        ArquivoServidorLocal::Opcoes o;
        // 5368709120 is 5 x 1024 x 1024 x 1024, exactly half of the total, which gives both the
        // "5,00 GB de 10,00 GB" of the label and the half-full bar.
        o.usadoBytes = Q_INT64_C(5368709120); // of 10 GiB
        return o;
    }
    // The windows are locals of the test bodies, so they are destroyed before the server, dialogs
    // and desktop they talk to.
    ArquivoServidorLocal servidor{comEspaco()};
    ScriptedDialogs dialogs;
    RecordedDesktop desktop;
};

} // namespace

TEST_F(ArquivamentoJanelaTest, OpeningLogsInListsInServerOrderAndShowsTheSpace)
{
    // The summary has 60 characters, ten more than the list shows, so the cut text and the full
    // one can be told apart below.
    semeia(QStringLiteral("Raio-X.png"), png(128, 64), 1, QStringLiteral("M"), agora.addDays(-2),
           QString(60, QLatin1Char('r')));
    semeia(QStringLiteral("Laudo com um nome muito comprido que não cabe na coluna do ficheiro.pdf"), "%PDF-1.4");
    auto f = abre();

    const auto login = corposDe(QStringLiteral("/Login"));
    ASSERT_EQ(login.size(), 1);
    // Compared as bytes and as the first request of all: login precedes any listing, the JSON is
    // compact with its keys in alphabetical order, and senha is the session's UserIDID exactly as
    // held.
    EXPECT_EQ(servidor.pedidos().first().corpo,
              R"({"id_usuario":1,"senha":")" + Session.UserIDID.toLatin1() + R"(","tp_usuario":"F"})");
    QTreeWidget *l = lista(*f);
    ASSERT_EQ(l->topLevelItemCount(), 2);
    EXPECT_EQ(l->columnCount(), 8);
    const QTreeWidgetItem *raio = l->topLevelItem(0);
    EXPECT_EQ(raio->text(0), QStringLiteral("Raio-X.png"));
    EXPECT_EQ(raio->text(2), QStringLiteral("11/12/2026 10:30:00"));
    // Of the 60 characters the visible column keeps 50 and adds "...", while column 5, hidden,
    // holds the whole summary.
    EXPECT_EQ(raio->text(3), QString(50, QLatin1Char('r')) + QStringLiteral("..."));
    EXPECT_EQ(raio->text(5), QString(60, QLatin1Char('r')));
    EXPECT_FALSE(raio->text(4).isEmpty());
    EXPECT_EQ(raio->text(6), QStringLiteral("1"));
    EXPECT_EQ(raio->text(7), QStringLiteral("M"));
    EXPECT_TRUE(l->isColumnHidden(4) && l->isColumnHidden(5));
    // QIcon does not enlarge a pixmap beyond what it holds, so a size of 64 x 64 shows that both
    // rows carry a full square, the wide picture and the PDF alike.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(l->topLevelItem(i)->icon(0).pixmap(64, 64).size(), QSize(64, 64)) << i;
    // the thumbnail row: 128 x 64 drawn as 64 x 32 in the middle of a white square
    const QImage miniatura = raio->icon(0).pixmap(64, 64).toImage();
    // The scaled picture is 32 rows high, which leaves 16 white rows above and below it. Row 5
    // falls in the white margin; row 32 falls in the dark green, whose grey value is about 64.
    EXPECT_GT(qGray(miniatura.pixel(32, 5)), 240);
    EXPECT_LT(qGray(miniatura.pixel(32, 32)), 160);

    EXPECT_EQ(texto(*f, "lblPaciente"), QStringLiteral("Paciente: [35001] Maria Aparecida dos Santos"));
    EXPECT_EQ(texto(*f, "lblSpaceUsage"), QStringLiteral("Espaço Usado: 5,00 GB de 10,00 GB"));
    const auto *bar = f->findChild<QProgressBar *>(QStringLiteral("barEspaco"));
    // Taken as a fraction of the bar's range, so the check holds whatever minimum and maximum the
    // bar uses.
    EXPECT_EQ(double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum()), 0.5);
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("btnListar"))->isVisible());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("pnlWait"))->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A failed login leaves the space label at "Não autenticado", whereas a failed listing still shows
// the space used, because that figure comes from a request of its own. In both cases exactly one
// box appears and the window stays usable for reading.
TEST_F(ArquivamentoJanelaTest, FailuresOfLoginAndListing)
{
    using D = ArquivoServidorLocal::Desvio;
    // Starts from a default Desvio and lets the row change a single field, so a case forces one
    // failure and nothing else.
    const auto desvio = [](auto ajusta) {
        D d;
        ajusta(d);
        return d;
    };
    const struct
    {
        const char *caso;
        QString operacao;
        D desvio;
        // The kind of box is part of what is expected: an HTTP refusal and an unusable listing
        // come as a message box, while a login answer that arrives but cannot be used comes as a
        // plain message.
        ScriptedDialogs::Kind tipo;
        QString texto; // the start of what the box shows
        int linhas;
        QString espaco;
    } casos[] = {
        {"login 401", "Login", desvio([](D &d) { d.status = 401; }), ScriptedDialogs::Kind::MessageBox,
         "Falha no login. (HTTP 401)\r\n{\"error\":\"Resposta forçada.\"}", 0, "Espaço: Não autenticado"},
        {"login not JSON", "Login", desvio([](D &d) { d.naoJson = true; }), ScriptedDialogs::Kind::Message,
         "Erro: Formato de resposta de login inesperado.", 0, "Espaço: Não autenticado"},
        {"login without token", "Login", desvio([](D &d) { d.loginSemToken = true; }), ScriptedDialogs::Kind::Message,
         "Erro: A resposta do login não contém um token válido.", 0, "Espaço: Não autenticado"},
        {"listing 500", "ListFiles", desvio([](D &d) { d.status = 500; }), ScriptedDialogs::Kind::MessageBox,
         "Erro HTTP ao listar ficheiros. (HTTP 500)", 0, "Espaço Usado: 5,00 GB de 10,00 GB"},
        {"listing not an array", "ListFiles", desvio([](D &d) { d.corpo = R"({"result":{"a":1}})"; }),
         ScriptedDialogs::Kind::MessageBox, "Resposta inesperada do servidor. (HTTP 200)", 0,
         "Espaço Usado: 5,00 GB de 10,00 GB"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Has to be in place before abre(), since the login and the listing go out while the
        // window opens.
        servidor.desvia(c.operacao, c.desvio);
        // Forgets the previous row's box, so that the count of one below concerns this case alone.
        dialogs.clearShown();
        // The two kinds of box are answered through different calls, so the script must follow the
        // kind the row expects.
        if (c.tipo == ScriptedDialogs::Kind::MessageBox)
            dialogs.answerMessageBox(Dialogs::Ok, c.texto);
        else
            dialogs.acceptMessage(c.texto);
        auto f = abre();
        ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.shown().first().kind, c.tipo);
        EXPECT_TRUE(dialogs.shown().first().text.startsWith(c.texto)) << dialogs.shown().first().text.toStdString();
        EXPECT_EQ(lista(*f)->topLevelItemCount(), c.linhas);
        EXPECT_EQ(texto(*f, "lblSpaceUsage"), c.espaco);
        // A default Desvio forces nothing, which gives the next row a server that behaves normally
        // again.
        servidor.desvia(c.operacao, {});
        f.reset();
    }
}

// First both the listing and the space query outlast the read time-out; then a thumbnail that is
// no picture sits between two good ones and must spoil neither its neighbours nor the opening.
TEST_F(ArquivamentoJanelaTest, ATimeOutAndABadThumbnail)
{
    ArquivoServidorLocal::Desvio lento;
    // 3000 ms against the 200 ms the window is given below. The login is not delayed, so the
    // window gets past it and the time-out hits the two later calls.
    lento.atrasoMs = 3000;
    servidor.desvia(QStringLiteral("ListFiles"), lento);
    servidor.desvia(QStringLiteral("GetSpaceUsageByClinica"), lento);
    // One answer is enough for two time-outs: the listing raises a box, while the space query
    // reports its failure in the label.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro HTTP ao listar ficheiros."));
    auto f = abre(QStringLiteral("C"), 200);
    EXPECT_EQ(texto(*f, "lblSpaceUsage"), QStringLiteral("Espaço: Erro de comunicação."));
    f.reset();

    servidor.desvia(QStringLiteral("ListFiles"), {});
    servidor.desvia(QStringLiteral("GetSpaceUsageByClinica"), {});
    semeia(QStringLiteral("a.png"), png(20, 20));
    // Built by hand because semeia() would derive a thumbnail from the content, and here the
    // stored bytes must not decode as an image.
    Ficheiro ruim;
    ruim.clinica = 1;
    ruim.paciente = 35001;
    ruim.nome = QStringLiteral("b.jpg");
    ruim.miniatura = "isto nao e um JPEG";
    ruim.idUsuario = 1;
    ruim.tipoUsuario = QStringLiteral("F");
    servidor.semeia(ruim);
    semeia(QStringLiteral("c.png"), png(20, 20));
    f = abre();
    // Three rows show that loading went on past the bad thumbnail, which is the middle one.
    ASSERT_EQ(lista(*f)->topLevelItemCount(), 3);
    QTreeWidget *l = lista(*f);
    seleciona(*f, 1);
    EXPECT_FALSE(f->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull()); // the extension's icon
    EXPECT_EQ(l->topLevelItem(1)->icon(0).pixmap(64, 64).size(), QSize(64, 64));
    EXPECT_EQ(dialogs.shown().size(), 1); // only the time-out's box
}

// A search field left out of the request means no filter on it, so the test looks for absent keys
// and not for empty values.
TEST_F(ArquivamentoJanelaTest, SearchSendsOnlyWhatWasGiven)
{
    auto f = abre();
    FormDriver drive(f.get());
    // Reads the newest listing request. Opening the window already sent one, so taking the last
    // picks the one the click just caused.
    const auto ultimaListagem = [&] { return corposDe(QStringLiteral("/ListFiles")).last(); };

    f->findChild<QCheckBox *>(QStringLiteral("chkDtpSearch"))->setChecked(true);
    f->findChild<QDateEdit *>(QStringLiteral("dtpSearch"))->setDate(QDate(2026, 12, 1));
    // Text made of blanks alone counts as no text, so searchText must be missing while the ticked
    // date still goes, as 2026-12-01.
    drive.replace(QStringLiteral("edtSearch"), QStringLiteral("   "));
    drive.click(QStringLiteral("btnSearch"));
    QJsonObject corpo = ultimaListagem();
    EXPECT_FALSE(corpo.contains(QStringLiteral("searchText")));
    EXPECT_EQ(corpo.value(QStringLiteral("searchDate")).toString(), QStringLiteral("2026-12-01"));

    // Blanks around a real word are not trimmed: " raio " reaches the server with both of its
    // spaces.
    drive.replace(QStringLiteral("edtSearch"), QStringLiteral(" raio "));
    f->findChild<QCheckBox *>(QStringLiteral("chkDtpSearch"))->setChecked(false);
    drive.click(QStringLiteral("btnSearch"));
    corpo = ultimaListagem();
    EXPECT_EQ(corpo.value(QStringLiteral("searchText")).toString(), QStringLiteral(" raio "));
    EXPECT_FALSE(corpo.contains(QStringLiteral("searchDate")));

    // Ticked again so that clearing has something to undo; with the box already off, the checks
    // below would prove nothing about it.
    f->findChild<QCheckBox *>(QStringLiteral("chkDtpSearch"))->setChecked(true);
    drive.click(QStringLiteral("btnClearSearch"));
    corpo = ultimaListagem();
    EXPECT_FALSE(corpo.contains(QStringLiteral("searchText")));
    EXPECT_FALSE(corpo.contains(QStringLiteral("searchDate")));
    EXPECT_EQ(drive.text(QStringLiteral("edtSearch")), QString());
    EXPECT_FALSE(f->findChild<QCheckBox *>(QStringLiteral("chkDtpSearch"))->isChecked());
    // Clearing puts the date back to the fixed clock's day, 13/12/2026, in place of the 01/12/2026
    // chosen earlier.
    EXPECT_EQ(f->findChild<QDateEdit *>(QStringLiteral("dtpSearch"))->date(), agora.date());
}

// Names come from the server and may hold path parts, so opening and saving must reduce them to a
// plain file name inside the chosen folder.
TEST_F(ArquivamentoJanelaTest, OpenAndDownloadKeepServerNamesInsideTheirFolder)
{
    // Taken literally, this name would climb two folders above the temporary one. Just its last
    // part, x.sh, may remain.
    semeia(QStringLiteral("../../x.sh"), "#!/bin/sh\necho perigo\n");
    semeia(QStringLiteral("a.pdf"), "%PDF-1.4 conteudo");
    auto f = abre();
    FormDriver drive(f.get());

    seleciona(*f, 0);
    drive.click(QStringLiteral("btnAbrir"));
    const QString aberto = QDir(Folders::tempDir()).filePath(QStringLiteral("x.sh"));
    ASSERT_TRUE(QFile::exists(aberto));
    // The file is a shell script handed to the desktop, so it must not carry the execute
    // permission.
    EXPECT_FALSE(QFileInfo(aberto).isExecutable());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first(), QUrl::fromLocalFile(aberto));

    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("salvo.pdf"));
    seleciona(*f, 1);
    // An empty path is how the script plays a cancelled save dialog: the server's name is still
    // offered, but nothing is written and nothing further is opened.
    dialogs.answerSaveFile(QString());
    drive.click(QStringLiteral("btnDownload"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::SaveFile)->defaultName, QStringLiteral("a.pdf"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 0);
    EXPECT_EQ(desktop.opened.size(), 1);

    dialogs.answerSaveFile(destino);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Download de \"a.pdf\" concluído!"));
    drive.click(QStringLiteral("btnDownload"));
    QFile salvo(destino);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), "%PDF-1.4 conteudo");
    ASSERT_EQ(desktop.opened.size(), 2);
    // After a save the desktop is given the folder and not the file, unlike "Abrir", which opens
    // the file itself.
    EXPECT_EQ(desktop.opened.last(), QUrl::fromLocalFile(pasta.path()));

    ArquivoServidorLocal::Desvio d;
    // The server fails while reading the file; its own explanation has to reach the user, not
    // merely a status number. The row chosen before is still selected.
    d.erro500 = true;
    servidor.desvia(QStringLiteral("DownloadFile"), d);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Erro do Servidor: Falha ao ler o ficheiro."));
    drive.click(QStringLiteral("btnDownload"));
}

// A file the window opens on its own lands in the temporary folder readable by its user only
// (the folder 0700, the file 0600, under the usual umask 022), under the server's name with a NUL
// made "_" (the whole name, not the part before the NUL); a name the system cannot take (10,004
// characters) says so in Portuguese and opens nothing; a file saved through the dialog keeps the
// user's own setting.
TEST_F(ArquivamentoJanelaTest, OpenedFilesAreTheUsersAloneAndNamesTheSystemRefusesSaySo)
{
    // The modes checked below depend on the umask. Under 022 an ordinary new file is 0666 less
    // 022, that is 0644, so finding 0600 shows that the window narrowed it on purpose.
    const ArquivoPrivado::Umask022 umask;
    // The folder has to be made by the window during this test; one left by an earlier test would
    // say nothing about the mode it is created with.
    ASSERT_TRUE(QDir(Folders::baseDir() + QStringLiteral("/VestrelTemp")).removeRecursively());
    semeia(QStringLiteral("laudo") + QChar(u'\0') + QStringLiteral("x.pdf"), "%PDF-1.4 nul");
    // 10,000 letters and the 4 characters of ".pdf" make the 10004 bytes named in the message, far
    // above the limit of 255.
    semeia(QString(10000, QLatin1Char('n')) + QStringLiteral(".pdf"), "%PDF-1.4 longo");
    semeia(QStringLiteral("c.pdf"), "%PDF-1.4 salvo");
    auto f = abre();
    FormDriver drive(f.get());

    seleciona(*f, 0);
    drive.click(QStringLiteral("btnAbrir"));
    const QString pasta = Folders::tempDir();
    const QString aberto = QDir(pasta).filePath(QStringLiteral("laudo_x.pdf"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first(), QUrl::fromLocalFile(aberto));
    EXPECT_EQ(ArquivoPrivado::modo(aberto), 0600);
    EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700);
    QFile lido(aberto);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), "%PDF-1.4 nul");
    // Hidden files are listed too, so a leftover of the writing under a dotted name would also
    // fail this check.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("laudo_x.pdf")});

    // the same name offered to the save dialog
    dialogs.answerSaveFile(QString());
    drive.click(QStringLiteral("btnDownload"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::SaveFile)->defaultName, QStringLiteral("laudo_x.pdf"));

    seleciona(*f, 1);
    // The queued text is just the beginning of the box, because the path that follows it is very
    // long and appears shortened.
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não foi possível gravar o arquivo "));
    drive.click(QStringLiteral("btnAbrir"));
    const auto *caixa = dialogs.last(ScriptedDialogs::Kind::MessageBox);
    ASSERT_NE(caixa, nullptr);
    EXPECT_TRUE(caixa->text.endsWith(QStringLiteral(": o nome do arquivo é longo demais: tem 10004 bytes, e o sistema "
                                                    "aceita até 255 (cada letra sem acento ocupa 1 byte; cada letra "
                                                    "acentuada ou outro sinal, 2 bytes ou mais); use um nome mais "
                                                    "curto.")))
        << caixa->text.left(200).toStdString();
    // Guards against the system's English error text slipping into the Portuguese message.
    EXPECT_FALSE(caixa->text.contains(QStringLiteral("too long"), Qt::CaseInsensitive));
    EXPECT_LT(caixa->text.size(), 400) << "the box shows the path cut";
    EXPECT_EQ(desktop.opened.size(), 1);

    QTemporaryDir escolhida;
    const QString destino = escolhida.filePath(QStringLiteral("salvo.pdf"));
    seleciona(*f, 2);
    dialogs.answerSaveFile(destino);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Download de \"c.pdf\" concluído!"));
    drive.click(QStringLiteral("btnDownload"));
    // Here the user chose the place, so the file gets the ordinary mode that the umask allows,
    // 0644, and not the private 0600.
    EXPECT_EQ(ArquivoPrivado::modo(destino), 0644);
}

// "Abrir" never writes through a link it did not make: a link planted at the opened file's name
// in a temporary folder an earlier version left open to others (0755) is replaced by the
// server's file, the link's target keeps its bytes and mode, and the folder is tightened to
// 0700; a link in the temporary folder's own place is no folder of the program's: the window
// says it could not make the folder and writes nothing where the link points.
TEST_F(ArquivamentoJanelaTest, OpenNeverWritesThroughALinkPlantedInTheTemporaryFolder)
{
    const ArquivoPrivado::Umask022 umask;
    const QString pasta = Folders::baseDir() + QStringLiteral("/VestrelTemp");
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    ASSERT_TRUE(QDir().mkdir(pasta));
    // A check of the starting point: mkdir under umask 022 gives 0777 less 022, which is the open
    // folder the test needs. Were it 0700 already, the later check for tightening would pass by
    // itself.
    ASSERT_EQ(ArquivoPrivado::modo(pasta), 0755);
    QTemporaryDir fora;
    // QTemporaryDir creates its folder as 0700, the very mode the window gives its own. Widening
    // it to 0755 makes any tightening through the link visible at the end.
    ASSERT_EQ(::chmod(QFile::encodeName(fora.path()).constData(), 0755), 0);
    const QString alvo = fora.filePath(QStringLiteral("alvo.txt"));
    {
        // The inner block closes the file, and so writes out its bytes, before the link to it is
        // used.
        QFile a(alvo);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("do usuário");
    }
    const QString aberto = pasta + QStringLiteral("/a.pdf");
    ASSERT_TRUE(ArquivoPrivado::planta(alvo, aberto));
    semeia(QStringLiteral("a.pdf"), "%PDF-1.4 do servidor");
    auto f = abre();
    FormDriver drive(f.get());

    seleciona(*f, 0);
    drive.click(QStringLiteral("btnAbrir"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first(), QUrl::fromLocalFile(aberto));
    // The target's content alone would not show this: the name must now be a regular file, meaning
    // the link was replaced and not followed.
    EXPECT_FALSE(QFileInfo(aberto).isSymLink());
    QFile lido(aberto);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), "%PDF-1.4 do servidor");
    EXPECT_EQ(ArquivoPrivado::modo(aberto), 0600);
    EXPECT_EQ(ArquivoPrivado::modo(pasta), 0700);
    // The other half of the proof: the file the link pointed to keeps its words and its 0644.
    QFile intacto(alvo);
    ASSERT_TRUE(intacto.open(QIODevice::ReadOnly));
    EXPECT_EQ(intacto.readAll(), "do usuário");
    EXPECT_EQ(ArquivoPrivado::modo(alvo), 0644);

    // a link where the temporary folder goes
    ASSERT_TRUE(QDir(pasta).removeRecursively());
    ASSERT_TRUE(ArquivoPrivado::planta(fora.path(), pasta));
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("Não foi possível criar a pasta temporária \"VestrelTemp\": %1 é um link "
                                            "simbólico, e o programa não grava através de links.")
                                 .arg(pasta));
    // The row selected earlier still stands, so this click repeats the same opening with the
    // temporary folder's place now taken by a link.
    drive.click(QStringLiteral("btnAbrir"));
    // Lists folders and hidden entries as well, so not even a partial or temporary file may have
    // been written through the link.
    EXPECT_EQ(QDir(fora.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("alvo.txt")});
    EXPECT_EQ(ArquivoPrivado::modo(fora.path()), 0755) << "the link's target keeps its own mode";
    EXPECT_EQ(desktop.opened.size(), 1);
    // Removing a link deletes the link and not the folder behind it. Left in place, it would make
    // later tests in the same run fail to create their temporary folder.
    ASSERT_TRUE(QFile::remove(pasta));
}

// The viewer opens the file by its path, later than the program writes it: with a base folder
// that every user may write into (no sticky bit), another user could swap the temporary folder
// for a link to one of theirs before the viewer opens it. "Abrir" then says why and hands the
// viewer nothing; with the sticky bit (others rename only what is theirs) it opens.
TEST_F(ArquivamentoJanelaTest, OpenHandsTheViewerNoPathAnotherUserCouldRedirect)
{
    semeia(QStringLiteral("a.pdf"), "%PDF-1.4 do servidor");
    const QString base = Folders::baseDir();
    const int antes = ArquivoPrivado::modo(base);
    // The base folder is shared by the whole run, so its mode must return even when an ASSERT
    // leaves the test early; the guard does it on any exit from the scope.
    const auto volta = qScopeGuard([&] { ::chmod(QFile::encodeName(base).constData(), mode_t(antes)); });
    // 0777 has no sticky bit: whoever may write to the folder may also rename entries belonging to
    // others, including the temporary folder.
    ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0777), 0);
    auto f = abre();
    FormDriver drive(f.get());
    seleciona(*f, 0);
    const QString aberto = base + QStringLiteral("/VestrelTemp/a.pdf");
    dialogs.answerMessageBox(Dialogs::Ok,
                             QStringLiteral("O arquivo %1 não foi aberto: outros usuários do computador podem alterar "
                                            "a pasta %2 e trocar o arquivo antes que ele seja aberto. Use uma pasta "
                                            "base que só o seu usuário possa alterar.")
                                 .arg(aberto, base));
    drive.click(QStringLiteral("btnAbrir"));
    EXPECT_TRUE(desktop.opened.isEmpty());

    // The leading 1 is the sticky bit. Nothing else changes, neither the window nor the selected
    // row, so the different outcome of the second click comes from that bit.
    ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 01777), 0);
    drive.click(QStringLiteral("btnAbrir"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first(), QUrl::fromLocalFile(aberto));
    EXPECT_EQ(ArquivoPrivado::conteudo(aberto), "%PDF-1.4 do servidor");
}

// Deleting and changing the summary are checked on the same file, one after the other, for several
// users, senders and days.
TEST_F(ArquivamentoJanelaTest, DeleteAndSummaryFollowTheSameDayRules)
{
    const QDateTime ontem = agora.addDays(-1);
    // Deleting and summarising have separate columns because they differ in one case: an
    // administrator may delete another's file of yesterday, yet may not change its summary.
    const struct
    {
        const char *caso;
        TestSession::User quem;
        qint64 remetente;
        QString tipo;
        QDateTime quando;
        bool apaga;
        bool resume;
    } casos[] = {
        {"employee's own file of today", TestSession::User::FuncionarioTodos, 1, "F", agora, true, true},
        {"employee's own file of yesterday", TestSession::User::FuncionarioTodos, 1, "F", ontem, false, false},
        {"another employee's of today", TestSession::User::FuncionarioTodos, 2, "F", agora, false, false},
        {"administrator, another's of yesterday", TestSession::User::Administrador, 2, "F", ontem, true, false},
        {"administrator's own of today", TestSession::User::Administrador, 1, "A", agora, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The session must change before the window opens, as the login sent while opening takes
        // its user and type from it.
        TestSession::loginAs(c.quem);
        const qint64 id = semeia(QStringLiteral("f.pdf"), "x", c.remetente, c.tipo, c.quando, QStringLiteral("antes"));
        auto f = abre();
        FormDriver drive(f.get());
        seleciona(*f, 0);
        // Typed with a bare line feed. The server must receive "linha 1\r\nlinha 2", so the window
        // converts the line ends before sending.
        f->findChild<QPlainTextEdit *>(QStringLiteral("memoResumo"))->setPlainText(QStringLiteral("linha 1\nlinha 2"));
        if (c.resume) {
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Resumo atualizado com sucesso!"));
        } else {
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Resumos só podem ser alterados"));
        }
        drive.click(QStringLiteral("btnSaveSummary"));
        for (const Ficheiro &x : servidor.ficheiros())
            if (x.id == id) {
                // When the change is refused, the stored text must still be "antes": the refusal
                // has to stop the edit and not just report it.
                EXPECT_EQ(x.resumo, c.resume ? QStringLiteral("linha 1\r\nlinha 2") : QStringLiteral("antes"));
            }

        // Selecting again keeps this step independent of what saving did to the list, since
        // deleting acts on the selected row.
        seleciona(*f, 0);
        if (c.apaga) {
            // The first attempt answers No, and after the requests are cleared no delete call may
            // leave. The Yes that follows is then the sole cause of the deletion.
            dialogs.answerMessageBox(Dialogs::No, QStringLiteral("Tem certeza que deseja excluir permanentemente o ficheiro \"f.pdf\"?"));
            servidor.limpaPedidos();
            drive.click(QStringLiteral("btnDelete"));
            EXPECT_TRUE(corposDe(QStringLiteral("/DeleteFile/") + QString::number(id)).isEmpty());
            dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("excluir permanentemente"));
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Ficheiro excluído com sucesso."));
        } else {
            // A file that may not be deleted raises this refusal in place of the question, so a
            // single answer is queued.
            dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Ficheiros só podem ser excluídos"));
        }
        drive.click(QStringLiteral("btnDelete"));
        // The server holds one file in each case, so an empty server means that it was deleted.
        EXPECT_EQ(servidor.ficheiros().isEmpty(), c.apaga);
        if (c.apaga) { // the last file went: an empty list, preview and summary cleared
            EXPECT_EQ(lista(*f)->topLevelItemCount(), 0);
            EXPECT_TRUE(f->findChild<QPlainTextEdit *>(QStringLiteral("memoResumo"))->toPlainText().isEmpty());
            EXPECT_TRUE(f->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
        }
        f.reset();
        // Removes the file that a refused case leaves behind; the next row relies on its own file
        // being row 0 and the only one.
        servidor.esvazia();
    }
}

// Uploads go on after the click returns, so the test lets the event loop run and watches the
// status label and the boxes until the end notice.
TEST_F(ArquivamentoJanelaTest, SendingReportsProgressSkipsTheTooLargeAndListsAgain)
{
    QTemporaryDir pasta;
    // Growing the file by resize sets its size without writing data, so one just above 50 MB costs
    // next to no time or disk.
    const auto ficheiro = [&](const QString &nome, qint64 tamanho) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(tamanho)); // sparse
        return f.fileName();
    };
    auto f = abre();
    // Limite + 1 is the smallest size that is refused. The empty file checks the other end: zero
    // bytes are still sent.
    dialogs.answerOpenFiles({ficheiro(QStringLiteral("a.pdf"), 10), ficheiro(QStringLiteral("grande.zip"), ArquivoEnvio::Limite + 1),
                             ficheiro(QStringLiteral("c.txt"), 0)},
                            QStringLiteral("Selecione um ou mais ficheiros"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O ficheiro \"grande.zip\" excede o limite de 50 MB e não será enviado."));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Upload(s) concluído(s)."));
    QString progresso;
    FormDriver(f.get()).click(QStringLiteral("btnUpload"));
    EXPECT_EQ(dialogs.last(ScriptedDialogs::Kind::OpenFile) ? dialogs.last(ScriptedDialogs::Kind::OpenFile)->filter
                                                             : QString(),
              QStringLiteral("Todos os Ficheiros Suportados|*.jpg;*.jpeg;*.png;*.bmp;*.pdf;*.doc;*.docx;*.rtf;*.txt;*.zip;*.rar|"
                             "Imagens (*.jpg, *.png, *.bmp)|*.jpg;*.jpeg;*.png;*.bmp|"
                             "Documentos (*.pdf, *.doc, *.docx, *.rtf, *.txt)|*.pdf;*.doc;*.docx;*.rtf;*.txt|"
                             "Arquivos Compactados (*.zip, *.rar)|*.zip;*.rar"));
    // The progress text lasts only while files are going out, so it is sampled on each turn of the
    // wait and the last one seen is kept. Waiting this way also delivers the events that the
    // uploads post to the window.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (f->findChild<QLabel *>(QStringLiteral("lblProgressStatus"))->text().startsWith(QStringLiteral("Enviando")))
                progresso = f->findChild<QLabel *>(QStringLiteral("lblProgressStatus"))->text();
            return dialogs.sawText(QStringLiteral("Upload(s) concluído(s)."));
        },
        30000));
    // The total counts the three files chosen, although grande.zip was skipped.
    EXPECT_EQ(progresso, QStringLiteral("Enviando ficheiro 2 de 3..."));
    // a.pdf and the empty c.txt arrived; grande.zip did not.
    EXPECT_EQ(lista(*f)->topLevelItemCount(), 2); // listed again after the end
    EXPECT_FALSE(f->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->isVisible());
    // the warning came before the end
    const QStringList textos = dialogs.texts();
    // The user learns of the skipped file while the batch is under way and not after being told
    // that it ended.
    EXPECT_LT(textos.indexOf(QRegularExpression(QStringLiteral("^O ficheiro"))),
              textos.indexOf(QStringLiteral("Upload(s) concluído(s).")));

    // A refused upload is reported with its file name and status, and the batch still closes with
    // the usual end notice.
    ArquivoServidorLocal::Desvio recusa;
    recusa.status = 401;
    servidor.desvia(QStringLiteral("UploadFile"), recusa);
    dialogs.answerOpenFiles({ficheiro(QStringLiteral("a.pdf"), 10)});
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Falha no upload do ficheiro a.pdf (HTTP 401)"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Upload(s) concluído(s)."));
    // The first batch already showed the same end notice. Unless it is forgotten here, the wait
    // below would be met at once, before this batch had finished.
    dialogs.clearShown();
    FormDriver(f.get()).click(QStringLiteral("btnUpload"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.sawText(QStringLiteral("Upload(s) concluído(s).")); }, 30000));
}

// Two timing cases: an upload that ends while the window is busy with another request, and a
// window closed while an upload is held by the server.
TEST_F(ArquivamentoJanelaTest, ANoticeDuringACallWaitsForItAndClosingStopsTheUploads)
{
    QTemporaryDir pasta;
    QFile a(pasta.filePath(QStringLiteral("a.pdf")));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("abc");
    a.close();
    auto f = abre();

    // The end notice arrives while the window waits on a slow listing: it runs afterwards.
    ArquivoServidorLocal::Desvio lento;
    lento.atrasoMs = 800;
    // Meant to slow the search's listing alone, so that the listing after the upload is not held
    // up as well.
    lento.vezes = 1;
    servidor.desvia(QStringLiteral("ListFiles"), lento);
    dialogs.answerOpenFiles({a.fileName()});
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Upload(s) concluído(s)."));
    // The click returns while the file is still on its way, which lets the search below start and
    // overlap with it.
    FormDriver(f.get()).click(QStringLiteral("btnUpload"));
    servidor.limpaPedidos();
    FormDriver(f.get()).click(QStringLiteral("btnSearch")); // waits 800 ms; the upload ends meanwhile
    EXPECT_FALSE(dialogs.sawText(QStringLiteral("Upload(s) concluído(s).")));
    // The file is already on the server although no end notice has appeared: the upload itself
    // went on, and what waited was telling the user.
    EXPECT_EQ(servidor.ficheiros().size(), 1); // sent during the wait: its notices were held back
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.sawText(QStringLiteral("Upload(s) concluído(s).")); }, 10000));

    // Closing while the server holds an upload: at once, the thread ended, nothing shown later.
    ArquivoServidorLocal::Desvio preso;
    // A minute is far longer than the ten seconds allowed for closing, so a window that waited for
    // the server's answer would fail the check.
    preso.atrasoMs = 60000;
    servidor.desvia(QStringLiteral("UploadFile"), preso);
    // Drops the first upload's request; otherwise the wait for an upload to arrive would be
    // satisfied by the old one.
    servidor.limpaPedidos();
    dialogs.answerOpenFiles({a.fileName(), a.fileName()});
    FormDriver(f.get()).click(QStringLiteral("btnUpload"));
    // Closing must catch an upload that the server has already received and not one still to be
    // started, hence the wait for its request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !corposDe(QStringLiteral("/UploadFile")).isEmpty(); }, 10000));
    // This timer hides the fixture's clock of the same name within this test. It measures real
    // time, which the fixed clock could not.
    QElapsedTimer relogio;
    relogio.start();
    dialogs.clearShown();
    f->reject();
    EXPECT_LT(relogio.elapsed(), 10000);
    // When reject() returns, no upload may be left running, since the window can be destroyed
    // right after.
    EXPECT_EQ(f->uploadsEmCurso(), 0);
    // the thread has ended: whatever it posted is delivered now, and none of it may show
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(corposDe(QStringLiteral("/UploadFile")).size(), 1); // the second file was not sent
}

// The address is read at the moment of the click, so changing the setting with the window open
// takes effect at once; an empty one opens nothing. Both pictures lead to the same video.
TEST_F(ArquivamentoJanelaTest, TheHeadingPicturesOpenTheHelpVideo)
{
    auto f = abre();
    LocalSettings::setValue(QStringLiteral("Arquivamento"), QStringLiteral("VideoAjuda"), QString());
    QTest::mouseClick(f->findChild<QLabel *>(QStringLiteral("JvImage1")), Qt::LeftButton);
    EXPECT_TRUE(desktop.opened.isEmpty());
    LocalSettings::setValue(QStringLiteral("Arquivamento"), QStringLiteral("VideoAjuda"),
                            QStringLiteral("https://videos.example/arquivo"));
    QTest::mouseClick(f->findChild<QLabel *>(QStringLiteral("JvImage2")), Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://videos.example/arquivo"))});
    // The setting outlives this fixture, so it is emptied again for the tests that run afterwards.
    LocalSettings::setValue(QStringLiteral("Arquivamento"), QStringLiteral("VideoAjuda"), QString());
}

// The window checks the rules before asking, but the server has the last word. Both refusals here
// come from requests the window itself considered allowed.
TEST_F(ArquivamentoJanelaTest, TheServersOwnRefusalsReachTheUser)
{
    semeia(QStringLiteral("f.pdf"), "x");
    auto f = abre();
    FormDriver drive(f.get());

    // The server's day moved on after the listing: it refuses the summary itself.
    servidor.setAgora(agora.addDays(1));
    seleciona(*f, 0);
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Não foi possível atualizar o resumo. (HTTP 403)\r\n{\"error\":"));
    drive.click(QStringLiteral("btnSaveSummary"));
    // Back to the shared day, so that the delete below fails for its own reason and not because of
    // the date.
    servidor.setAgora(agora);

    ArquivoServidorLocal::Desvio falso;
    // The call succeeds with HTTP 200 but its result is false; the status alone must not be taken
    // as a deletion.
    falso.apagarFalso = true;
    servidor.desvia(QStringLiteral("DeleteFile"), falso);
    seleciona(*f, 0);
    dialogs.answerMessageBox(Dialogs::Yes, QStringLiteral("excluir permanentemente"));
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("O servidor não conseguiu excluir o ficheiro (retornou falso). (HTTP 200)"));
    drive.click(QStringLiteral("btnDelete"));
    // The file remains on the server and its row in the list, so the window did not remove the row
    // merely because the request had been made.
    EXPECT_EQ(servidor.ficheiros().size(), 1);
    EXPECT_EQ(lista(*f)->topLevelItemCount(), 1);
}
