// The program body: the main window first, the other start-up objects in their order after its
// first paint, and a start-up without a database server, which tells the user in one box and still
// opens the main window.
#include "ArquivoPrivado.h"
#include "DmDataArquivo.h"
#include "FormRegistry.h"
#include "LocalSettings.h"
#include "LogCapture.h"
#include "ProgramaCorpo.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestClock.h"
#include "frmAguardePanel.h"
#include "frmLoading.h"
#include "frmSobre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

// The test program's data modules are put back when a test made its own.
class KeepTestModules
{
public:
    KeepTestModules() : m_archive(DmDataArquivo::DataArquivo) { TestSession::dataModule(); }
    ~KeepTestModules()
    {
        DmDataArquivo::DataArquivo = m_archive;
        TestSession::dataModule();
        FormRegistry::removeStartupObject(FormRegistry::StartupSlot::DadosFaturamento);
        FormRegistry::removeStartupObject(FormRegistry::StartupSlot::ConfiguracoesAdicionais);
        LocalSettings::remove(QStringLiteral("Banco"), QStringLiteral("Host"));
        LocalSettings::remove(QStringLiteral("Banco"), QStringLiteral("Porta"));
        LocalSettings::remove(QStringLiteral("Banco"), QStringLiteral("Socket"));
    }

private:
    QPointer<TDataArquivo> m_archive;
};

// A loopback port where nothing listens (a port no test program takes: a free port found now
// could be taken by another program before it is used).
quint16 closedPort()
{
    return 1;
}

// Calls `onPaint` at each paint of the watched widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<void()> onPaint) : m_onPaint(std::move(onPaint)) {}
    void watch(QWidget *w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

} // namespace

// The program's start: the main window is on the screen, login panel painted, before the data
// module connects; the other objects follow in their order; without a server the user is told
// and the window stays.
TEST(Startup, TheLoginPanelIsPaintedFirstAndWithoutAServerTheUserIsToldAndTheWindowStays)
{
    KeepTestModules keep;
    const quint16 port = closedPort();
    LocalSettings::setValue(QStringLiteral("Banco"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    LocalSettings::setValue(QStringLiteral("Banco"), QStringLiteral("Porta"), port);
    LocalSettings::setValue(QStringLiteral("Banco"), QStringLiteral("Socket"), QString());

    // The fifth and the eighth objects, as their areas register them, see what exists already.
    QStringList seen;
    auto existing = [] {
        QStringList names;
        if (VestrelClinicaMenu)
            names << "menu";
        if (DmClinica)
            names << "dados";
        if (AguardePanel)
            names << "aguarde";
        if (DmDataArquivo::DataArquivo)
            names << "arquivo";
        if (Sobre)
            names << "sobre";
        if (Loading)
            names << "loading";
        return names.join(u',');
    };
    FormRegistry::addStartupObject(FormRegistry::StartupSlot::DadosFaturamento, [&] { seen << existing(); });
    FormRegistry::addStartupObject(FormRegistry::StartupSlot::ConfiguracoesAdicionais, [&] { seen << existing(); });

    // settings an earlier version, or a copy made under another umask, left open to others
    ASSERT_EQ(::chmod(QFile::encodeName(LocalSettings::folder()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(LocalSettings::filePath()).constData(), 0666), 0);
    QFile::remove(LocalSettings::programStorePath());

    QPointer<TVestrelClinicaMenu> previous = VestrelClinicaMenu;
    DmClinicaDados::DmClinica = nullptr;
    DmDataArquivo::DataArquivo = nullptr;
    // one box, in the program's words: this computer's server and what to do
    const QString aviso = QStringLiteral("Não foi possível conectar ao servidor de dados deste computador. Verifique "
                                         "se ele foi iniciado (./run.sh) e tente novamente.");
    ScriptedDialogs dialogs;
    dialogs.answerMessageBox(Dialogs::Ok, aviso);
    LogCapture log;
    std::optional<bool> dataModuleAtFirstPaint;
    PaintWatch watch([&] {
        if (!dataModuleAtFirstPaint)
            dataModuleAtFirstPaint = !DmClinica.isNull();
    });
    ManualTimers timers;
    TVestrelClinicaMenu *window = ProgramaCorpo::start([&](TVestrelClinicaMenu &w) { watch.watch(w.PanLogin); });
    ASSERT_NE(window, nullptr);
    // closed to others by the start itself, before the data module reads the server from them
    EXPECT_TRUE(DmClinica.isNull());
    EXPECT_EQ(ArquivoPrivado::modo(LocalSettings::folder()), 0700);
    EXPECT_EQ(ArquivoPrivado::modo(LocalSettings::filePath()), 0600);
    // the embedded browser's value, written after that check into a folder of the user's alone
    const auto store = LocalSettings::programStore();
    ASSERT_NE(store, nullptr);
    const QString emulacao = QStringLiteral("Software/Microsoft/Internet Explorer/Main/FeatureControl/"
                                            "FEATURE_BROWSER_EMULATION/")
                             + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(store->value(emulacao).toInt(), 11001);
    EXPECT_EQ(ArquivoPrivado::modo(QFileInfo(LocalSettings::programStorePath()).absolutePath()), 0700);
    EXPECT_EQ(VestrelClinicaMenu.data(), window);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dataModuleAtFirstPaint.has_value(); }, 10000));
    EXPECT_FALSE(*dataModuleAtFirstPaint) << "the login panel was painted before the data module connected";
    QCoreApplication::processEvents(); // the paint's follow-up
    timers.advance(0);
    ASSERT_FALSE(Loading.isNull()) << "the other objects follow the paint at once";
    EXPECT_EQ(seen, (QStringList{"menu,dados,aguarde,arquivo", "menu,dados,aguarde,arquivo,sobre,loading"}));
    ASSERT_EQ(dialogs.shown().size(), 1) << "one failure, one box";
    const ScriptedDialogs::Shown &box = dialogs.shown().first();
    EXPECT_EQ(box.kind, ScriptedDialogs::Kind::MessageBox);
    EXPECT_EQ(box.icon, Dialogs::Icon::Error);
    EXPECT_EQ(box.text, aviso) << "neither the endpoint tried nor the server's text";
    // those go to the log
    EXPECT_TRUE(log.contains(QStringLiteral("Não foi possível conectar ao banco de dados em 127.0.0.1:%1.").arg(port)))
        << log.lines().join(u'\n').toStdString();

    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    // the window shown before the data module existed is bound to it afterwards
    EXPECT_EQ(window->lbConected->text(), QStringLiteral("DESCONECTADO"));
    EXPECT_TRUE(window->lbConected->toolTip().startsWith(QStringLiteral("Motivo: ")))
        << "the reason on hover: " << window->lbConected->toolTip().toStdString();
    EXPECT_EQ(window->lbIpdoServidor->text(), QString()) << "no address came from the endpoints";
    EXPECT_TRUE(window->PanLogin->isVisible());
    // The dormant panels stay hidden.
    EXPECT_FALSE(Loading->isVisible());
    EXPECT_FALSE(AguardePanel->isVisible());
    EXPECT_FALSE(Sobre->isVisible());
    // the window's second-later fallback creates nothing twice
    const QPointer<TDmClinica> module = DmClinica;
    timers.advance(1000);
    EXPECT_EQ(DmClinica.data(), module.data());
    EXPECT_EQ(seen.size(), 2);

    ProgramaCorpo::destroyStartupObjects();
    EXPECT_TRUE(VestrelClinicaMenu.isNull());
    EXPECT_TRUE(Loading.isNull());
    EXPECT_TRUE(DmClinica.isNull());
    VestrelClinicaMenu = previous;
}

TEST(Startup, TheAboutBoxShowsTheVersionAndTheLoadingPanelHidesItselfAfterASecond)
{
    Session.VersaoControle = QStringLiteral("3.5.0.1");
    TSobre about;
    about.show();
    EXPECT_EQ(about.lbVersao->text(), QStringLiteral("3.5.0.1"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Sobre"));
    about.close();

    ManualTimers timers;
    TLoading loading;
    EXPECT_EQ(loading.size(), QSize(165, 137));
    loading.show();
    timers.advance(999);
    EXPECT_TRUE(loading.isVisible());
    timers.advance(1);
    EXPECT_FALSE(loading.isVisible());
    EXPECT_FALSE(loading.Timer1->isActive()) << "for good";
}

// Local settings the program may not use end the start in one box that says why, as ./run.sh
// does: the file holds the database password and names the server to trust. Nothing is read
// through a link (the server named behind it is never taken) and no window is made.
TEST(Startup, LocalSettingsThatMayNotBeUsedEndTheStartInOneBoxThatSaysWhy)
{
    const QString pasta = LocalSettings::folder();
    const QString arquivo = LocalSettings::filePath();
    const QString guardada = pasta + QStringLiteral(".guardada");
    QDir(guardada).removeRecursively();
    const bool havia = QFileInfo::exists(pasta);
    ASSERT_TRUE(!havia || QDir().rename(pasta, guardada));
    const auto limpa = [&] {
        if (QFileInfo(pasta).isSymLink() || QFileInfo(pasta).isFile())
            QFile::remove(pasta);
        else
            QDir(pasta).removeRecursively();
    };
    const QString outroNome = pasta + QStringLiteral(".outro.ini");
    const auto devolve = qScopeGuard([&] {
        limpa();
        QFile::remove(outroNome);
        if (havia)
            QDir().rename(guardada, pasta);
    });
    QTemporaryDir fora;
    {
        QFile ini(fora.filePath(QStringLiteral("VestrelCONF.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Banco]\nHost=servidor.de.outro.example\n");
    }
    const auto link = [](const QString &alvo, const QString &nome) {
        return ::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(nome).constData()) == 0;
    };
    // the settings of another user of the computer (only the superuser can make them)
    const auto deOutro = [&](const QString &nome) {
        QFile ini(arquivo);
        return QDir().mkdir(pasta) && ini.open(QIODevice::WriteOnly)
               && ini.write("[Banco]\nHost=servidor.de.outro.example\n") > 0 && (ini.close(), true)
               && ::chown(QFile::encodeName(nome).constData(), 65534, 65534) == 0;
    };
    struct Caso
    {
        const char *nome;
        std::function<bool()> planta;
        QString caixa;
        bool soSuperusuario = false;
    };
    const Caso casos[] = {
        {"a link at the folder", [&] { return link(fora.path(), pasta); },
         QStringLiteral("A pasta %1 é um link simbólico. O Vestrel guarda ali a senha do banco de dados e não a lê nem "
                        "a grava através de um link. Troque o link por uma pasta comum e abra o programa de novo.")
             .arg(pasta)},
        {"a file at the folder",
         [&] {
             QFile f(pasta);
             return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
         },
         QStringLiteral("%1 não é uma pasta. O Vestrel guarda ali as suas configurações. Apague-o ou mova-o para outro "
                        "lugar e abra o programa de novo.")
             .arg(pasta)},
        {"a link at the file",
         [&] { return QDir().mkdir(pasta) && link(fora.filePath(QStringLiteral("VestrelCONF.INI")), arquivo); },
         QStringLiteral("O arquivo %1 é um link simbólico. O Vestrel guarda ali a senha do banco de dados e não a lê "
                        "nem a grava através de um link. Troque o link por um arquivo comum e abra o programa de novo.")
             .arg(arquivo)},
        // it holds this user's own local database too: given back, never deleted
        {"another user's folder", [&] { return deOutro(pasta); },
         QStringLiteral("A pasta %1 pertence a outro usuário do computador; o Vestrel não a usa. Peça ao administrador "
                        "que devolva a pasta a este usuário (ela foi criada por outro usuário, como acontece ao rodar "
                        "./run.sh com sudo) e abra o programa de novo.")
             .arg(pasta),
         true},
        {"another user's file", [&] { return deOutro(arquivo); },
         QStringLiteral("O arquivo %1 pertence a outro usuário do computador; o Vestrel não o usa. Peça ao "
                        "administrador que devolva o arquivo a este usuário (ele foi criado por outro usuário, como "
                        "acontece ao rodar ./run.sh com sudo) e abra o programa de novo.")
             .arg(arquivo),
         true},
        {"a file with a second name elsewhere",
         [&] {
             QFile outro(outroNome);
             return QDir().mkdir(pasta) && outro.open(QIODevice::WriteOnly)
                    && outro.write("[Banco]\nHost=servidor.de.outro.example\n") > 0 && (outro.close(), true)
                    && ::link(QFile::encodeName(outroNome).constData(), QFile::encodeName(arquivo).constData()) == 0;
         },
         QStringLiteral("O arquivo %1 tem outro nome em outra pasta (um link). O Vestrel guarda ali a senha do banco "
                        "de dados e não o usa assim. Troque-o por uma cópia comum e abra o programa de novo.")
             .arg(arquivo)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.soSuperusuario && ::geteuid() != 0)
            continue; // only the superuser can plant another user's folder or file
        limpa();
        QFile::remove(outroNome);
        QFile::remove(LocalSettings::programStorePath());
        ASSERT_TRUE(c.planta());
        EXPECT_NE(LocalSettings::databaseServer().host, QStringLiteral("servidor.de.outro.example"));
        QPointer<TVestrelClinicaMenu> antes = VestrelClinicaMenu;
        ScriptedDialogs dialogs;
        dialogs.acceptError(c.caixa);
        EXPECT_EQ(ProgramaCorpo::start(), nullptr);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, c.caixa);
        EXPECT_EQ(VestrelClinicaMenu.data(), antes.data()) << "no window was made";
        EXPECT_FALSE(QFileInfo::exists(LocalSettings::programStorePath())) << "nothing written before the check";
    }
}
