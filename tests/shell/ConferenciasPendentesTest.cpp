// The lot exports whose outcome was not known are settled and told by the program itself, right
// after the login and when the clinic connection opens again after the server was lost, without
// the lot or the "Lotes" screen being opened: one box for them all, and none when there is nothing
// to tell or the open was an ordinary one. The doubts are made by the real export, its answer to
// COMMIT lost and the server out of reach until the export gave up.
#include "ConferenciasPendentes.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DbConnection.h"
#include "FormDriver.h"
#include "FormRegistrations.h"
#include "FormRegistry.h"
#include "LogCapture.h"
#include "LoteGravacao.h"
#include "LoteRegistro.h"
#include "LoteNovoExportacao.h"
#include "ProxyBanco.h"
#include "ScriptedDialogs.h"
#include "ShellWindow.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "platform/AppError.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kClinica = 1;
// Demo lots of clinic 1 that export valid 4.01.00 files, zipped (the head office's operator).
constexpr qint64 kLoteGravado = 54101;
constexpr qint64 kLoteNaoGravado = 54103;

struct Exportacao
{
    QString xml, zip;
};

class ConferenciasPendentesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestDatabase::reset(
            {QStringLiteral("vestrel35_guias.sequencial_guia"), QStringLiteral("vestrel35_guias.lotenovopadrao"),
             QStringLiteral("vestrel35_guias.guia_tuss_novopadrao"),
             QStringLiteral("vestrel35_guias.guia_tuss_novopadraoprocedimentos"), QStringLiteral("cad_operadoras"),
             QStringLiteral("consulta"), QStringLiteral("cad_funcionario"),
             QStringLiteral("vestrel35_administradores.cad_clientes"),
             QStringLiteral("vestrel35_administradores.versao_ativa"),
             QStringLiteral("vestrel35_administradores.sistema_versao")});
        QDir(Folders::xmlDir()).removeRecursively();
        QDir(LoteRegistro::pastaDuvidas()).removeRecursively();
        TestSession::logout();
        m_registrados = FormRegistry::items();
        registerForms();
        window = makeMainWindow();
    }
    void TearDown() override
    {
        window.reset();
        TestSession::logout();
        for (const QString &item : FormRegistry::items())
            if (!m_registrados.contains(item))
                FormRegistry::remove(item);
        ConferenciasPendentes::remove(QStringLiteral("Lotes"));
        QDir(LoteRegistro::pastaDuvidas()).removeRecursively();
    }

    // The export of a lot through a relay that handles its COMMIT as `commit` asks and then lets
    // no connection through: the export cannot tell whether it was saved and keeps the doubt.
    static Exportacao exportaEmDuvida(qint64 lote, ProxyBanco::Commit commit)
    {
        ProxyBanco proxy;
        DbConnection conn;
        DbConnectionSettings ajustes = DmClinica->UniConnectionCliente->settings();
        ajustes.socket = proxy.socket();
        conn.setSettings(ajustes);
        proxy.proximoCommit(commit, true);
        LoteNovoExportacao::Pedido p;
        p.idLote = lote;
        p.cliId = kClinica;
        p.usuario = QStringLiteral("Carla Faturamento");
        const LoteNovoExportacao::Resultado r = LoteNovoExportacao::exporta(conn, p);
        EXPECT_TRUE(proxy.commitInterceptado());
        EXPECT_EQ(r.tipo, LoteNovoExportacao::Resultado::Tipo::Incerto) << r.mensagem.toStdString();
        const Exportacao e{r.caminho, r.caminho.left(r.caminho.size() - 4) + QStringLiteral(".zip")};
        EXPECT_TRUE(QFileInfo::exists(e.xml) && QFileInfo::exists(e.zip)) << "the files are kept while in doubt";
        return e;
    }

    // The clinic's employee logs in through the login panel.
    void entra()
    {
        FormDriver drive(window.get());
        drive.click(QStringLiteral("rbClinica"));
        drive.replace(QStringLiteral("editlogin"), QStringLiteral("1"));
        drive.replace(QStringLiteral("editSenha"), QStringLiteral("Func2026"));
        drive.key(QStringLiteral("editSenha"), Qt::Key_Return);
        ASSERT_TRUE(Session.isLoggedIn());
        ASSERT_EQ(Session.cliId(), kClinica);
    }

    // The boxes of the lots' checks shown so far.
    static QList<ScriptedDialogs::Shown> caixasDeLotes(const ScriptedDialogs &dialogs)
    {
        QList<ScriptedDialogs::Shown> l;
        for (const ScriptedDialogs::Shown &s : dialogs.shown())
            if (s.caption == QLatin1String("Lotes"))
                l << s;
        return l;
    }

    static qint64 sessaoDaClinica()
    {
        Dataset id(DmClinica->UniConnectionCliente);
        DatasetSql::setSql(id, QStringLiteral("select connection_id() as id"));
        id.open();
        return id.field(QStringLiteral("id")).toLongLong();
    }

    static bool semDuvidas()
    {
        DbConnection &conn = *DmClinica->UniConnectionCliente;
        return LoteRegistro::conferidas(conn, LoteRegistro::Prova::Tipo::ArquivoNovo, kClinica).isEmpty()
               && LoteRegistro::conferidas(conn, LoteRegistro::Prova::Tipo::LoteAntigo, kClinica).isEmpty();
    }

    std::unique_ptr<TVestrelClinicaMenu> window;
    QStringList m_registrados;
};

} // namespace

// Two exports in doubt, one the server had committed and one it had not: the login alone settles
// both and tells them in one box, the committed one's files kept and the other's removed.
TEST_F(ConferenciasPendentesTest, TheLoginTellsTheSettledDoubtsInOneBox)
{
    ManualTimers timers; // the queued check runs as the test moves the time on
    const Exportacao gravada = exportaEmDuvida(kLoteGravado, ProxyBanco::Commit::RespostaPerdida);
    const Exportacao naoGravada = exportaEmDuvida(kLoteNaoGravado, ProxyBanco::Commit::NaoEnviado);

    ScriptedDialogs dialogs;
    timers.advance(0);
    EXPECT_TRUE(caixasDeLotes(dialogs).isEmpty()) << "nobody logged in, nothing is checked";
    EXPECT_TRUE(QFileInfo::exists(naoGravada.xml));

    dialogs.answerMessageBox(Dialogs::Ok, QString::number(kLoteGravado));
    entra();
    EXPECT_TRUE(caixasDeLotes(dialogs).isEmpty()) << "not inside the login's wait";
    timers.advance(0);

    const QList<ScriptedDialogs::Shown> caixas = caixasDeLotes(dialogs);
    ASSERT_EQ(caixas.size(), 1) << dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    const ScriptedDialogs::Shown &caixa = caixas.first();
    EXPECT_EQ(caixa.icon, Dialogs::Icon::Information);
    EXPECT_EQ(caixa.buttons, Dialogs::Buttons(Dialogs::Ok));
    // one text per doubt, in the order they were kept, apart by a blank line
    const qsizetype primeiro = caixa.text.indexOf(QString::number(kLoteGravado));
    const qsizetype segundo = caixa.text.indexOf(QString::number(kLoteNaoGravado));
    const qsizetype linhaEmBranco = caixa.text.indexOf(QStringLiteral("\n\n"), primeiro);
    EXPECT_TRUE(primeiro >= 0 && primeiro < linhaEmBranco && linhaEmBranco < segundo) << caixa.text.toStdString();
    for (const QString &nome : {QFileInfo(gravada.xml).fileName(), QFileInfo(naoGravada.xml).fileName()})
        EXPECT_TRUE(caixa.text.contains(nome)) << nome.toStdString();

    EXPECT_TRUE(QFileInfo::exists(gravada.xml) && QFileInfo::exists(gravada.zip)) << "exported: its files stay";
    EXPECT_FALSE(QFileInfo::exists(naoGravada.xml) || QFileInfo::exists(naoGravada.zip))
        << "not exported: its files went";
    EXPECT_TRUE(semDuvidas()) << "both doubts settled";
}

// Logged in with nothing in doubt, a doubt is kept: the clinic connection's ordinary opens (the
// first after the idle close) tell nothing; its first open after a loss settles and tells it, once.
TEST_F(ConferenciasPendentesTest, AReturnOfTheServerTellsTheDoubtOnceAndAnOrdinaryOpenNothing)
{
    ManualTimers timers;
    ScriptedDialogs dialogs;
    entra();
    timers.advance(0);
    ASSERT_TRUE(caixasDeLotes(dialogs).isEmpty()) << "nothing in doubt at the login";

    const Exportacao gravada = exportaEmDuvida(kLoteGravado, ProxyBanco::Commit::RespostaPerdida);
    DbConnection &clinica = *DmClinica->UniConnectionCliente;
    sessaoDaClinica();
    timers.advance(clinica.poolLifetime()); // closed when idle
    ASSERT_FALSE(clinica.isConnected());
    sessaoDaClinica(); // opened again: an ordinary open
    timers.advance(0);
    EXPECT_TRUE(caixasDeLotes(dialogs).isEmpty()) << "an ordinary open checks nothing";

    dialogs.answerMessageBox(Dialogs::Ok, QString::number(kLoteGravado));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "the first return" : "a second return, nothing left in doubt");
        // the server drops the clinic's session; the next read meets the loss and opens a new one
        TestDatabase::execAsRoot(QStringLiteral("KILL %1").arg(sessaoDaClinica()));
        sessaoDaClinica();
        EXPECT_EQ(caixasDeLotes(dialogs).size(), vez) << "not inside the statement that met the server again";
        timers.advance(0);
        EXPECT_EQ(caixasDeLotes(dialogs).size(), 1) << "one box, at the first return";
    }
    const QList<ScriptedDialogs::Shown> caixas = caixasDeLotes(dialogs);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas.first().text.contains(QFileInfo(gravada.xml).fileName())) << caixas.first().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(gravada.xml) && QFileInfo::exists(gravada.zip));
    EXPECT_TRUE(semDuvidas());
}

// A check that fails (the server gone again) shows nothing and goes to the log. Requests made while
// a run is on (the server answering again meanwhile, twice) bring exactly one more run, after it:
// never two at once, never one inside another. A check's texts show in one box of its caption,
// apart by a blank line.
TEST_F(ConferenciasPendentesTest, AFailingCheckSaysNothingAndRequestsWhileOneRunsBringOneRunAfterIt)
{
    ManualTimers timers;
    ScriptedDialogs dialogs;
    TestSession::loginAs(TestSession::User::FuncionarioTodos, kClinica);
    int vezes = 0;
    bool rodando = false;
    ConferenciasPendentes::registra(QStringLiteral("Conferência de teste"), [&vezes, &rodando] {
        EXPECT_FALSE(rodando) << "a run inside another";
        const QScopedValueRollback<bool> emCurso(rodando, true);
        ++vezes;
        if (vezes == 1) {
            ConferenciasPendentes::agenda(); // the server answers again while it runs, twice
            ConferenciasPendentes::agenda();
            throw EDatabaseError(QStringLiteral("A conexão com o servidor foi perdida."), 2013,
                                 QStringLiteral("08S01"));
        }
        return QStringList{QStringLiteral("Primeiro texto."), QStringLiteral("Segundo texto.")};
    });
    const auto semEla = qScopeGuard([] { ConferenciasPendentes::remove(QStringLiteral("Conferência de teste")); });

    LogCapture log;
    dialogs.answerMessageBox(Dialogs::Ok, QStringLiteral("Primeiro texto."));
    ConferenciasPendentes::agenda();
    EXPECT_EQ(vezes, 0) << "queued, not run inside the request";
    timers.advance(0);
    EXPECT_EQ(vezes, 2) << "the requests made while it ran: one more run after it";
    EXPECT_TRUE(log.contains(QStringLiteral("A conexão com o servidor foi perdida.")))
        << log.lines().join(u'\n').toStdString();
    ASSERT_EQ(dialogs.shown().size(), 1) << "the failed run said nothing; the run after it told its texts";
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Conferência de teste"));
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Primeiro texto.\n\nSegundo texto."));
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Information);

    timers.advance(0);
    EXPECT_EQ(vezes, 2) << "one more run, not one per request";
    EXPECT_EQ(dialogs.shown().size(), 1);
}
