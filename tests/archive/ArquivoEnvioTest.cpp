// The background upload: only a 200 answer counts as sent, every other outcome is a failure
// notice naming its own file; notices reach the owner on its thread, in order, and never an
// owner that is gone; cancel() ends the thread at once.
#include "ArquivoCenario.h"

#include "archive/ArquivoEnvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ArquivoCenario;
using Tipo = ArquivoEnvio::Aviso::Tipo;

namespace {

// What the owner received, and on which thread.
struct RegistroEnvio
{
    QList<ArquivoEnvio::Aviso> avisos;
    // Once set it stays set, so a single notice on the wrong thread is still seen when the upload
    // has ended.
    bool foraDaThreadPrincipal = false;

    // The function keeps a pointer to this record, so the record must outlive the upload and stay
    // where it is. Assigning a fresh value to it between runs is fine, as the address doesn't
    // change.
    ArquivoEnvio::Receptor receptor()
    {
        return [this](const ArquivoEnvio::Aviso &a) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                foraDaThreadPrincipal = true;
            avisos.append(a);
        };
    }
    QList<Tipo> tipos() const
    {
        QList<Tipo> t;
        for (const auto &a : avisos)
            t.append(a.tipo);
        return t;
    }
    QStringList nomes() const
    {
        QStringList n;
        for (const auto &a : avisos)
            n.append(a.ficheiro);
        return n;
    }
    // Looks only at the last notice, because Fim closes a run. A record left over from an earlier
    // run already satisfies this and must be cleared first.
    bool terminou() const { return !avisos.isEmpty() && avisos.last().tipo == Tipo::Fim; }
};

// Gives each test its own folder, server, owner object and record of notices. A test makes files,
// turns them into parameters with a fresh token, and lets envia() run the upload while the main
// thread's event loop delivers the notices; then it compares the record with what the server
// stored.
class ArquivoEnvioTest : public ::testing::Test
{
protected:
    // The accounts have to be there before parametros() logs in as user 7.
    void SetUp() override { servidor.carregaUsuarios(usuarios()); }

    // Sets the size without writing content, which keeps the large files cheap to make. The full
    // path is returned, whereas the notices carry the bare name.
    QString ficheiro(const QString &nome, qint64 tamanho)
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(tamanho));
        return caminho;
    }

    // Makes a real login, so the server's list of requests grows by one; tests that count uploads
    // clear the list afterwards. Only the token is kept, and the client that fetched it is gone on
    // return.
    ArquivoEnvio::Parametros parametros(const QStringList &ficheiros)
    {
        return {ficheiros, 1, 42, 7, QStringLiteral("F"), logado(servidor)->token()};
    }

    // Runs the upload to its end and lets the queued notices arrive.
    void envia(const ArquivoEnvio::Parametros &p, ArquivoRestCliente::Opcoes o = {})
    {
        // Default options have no valid address, which here stands for the fixture's own server.
        if (!o.servidor.isValid())
            o = opcoes(servidor);
        ArquivoEnvio envio(&dono, registro.receptor(), p, o);
        envio.start();
        // a deadline, not a wait: it ends with the upload; each request may take its own read
        // limit, so the whole run is given a few of them (a 50 MB file on a busy machine)
        ASSERT_TRUE(QTest::qWaitFor([&] { return registro.terminou(); }, std::max(60000, 3 * o.lerMs)));
        // An ASSERT in this helper leaves only the helper, not the test that called it, so the
        // tests check the notices again before they index them.
        EXPECT_FALSE(registro.foraDaThreadPrincipal);
    }

    QTemporaryDir pasta;
    ArquivoServidorLocal servidor;
    QObject dono;
    RegistroEnvio registro;
};

} // namespace

// The limit is inclusive: a file of exactly Limite bytes is sent, one byte more gives a Grande
// notice and nothing stored, and the next file still goes.
TEST_F(ArquivoEnvioTest, FilesOverTheLimitAreSkippedAndTheRestSentInOrder)
{
    auto o = opcoes(servidor);
    // This also stretches the deadline in envia(): 3 x 120000 is 360000 ms, while the usual 5000
    // ms limit leaves it at the minimum of 60000.
    o.lerMs = 120000; // the local server takes its time over 70 MB of JSON on a busy machine
    envia(parametros({ficheiro(QStringLiteral("exato.bin"), ArquivoEnvio::Limite),
                      ficheiro(QStringLiteral("grande.bin"), ArquivoEnvio::Limite + 1),
                      ficheiro(QStringLiteral("Laudo São José's.pdf"), 10)}),
          o);
    // The next check's message reads the first notice, which must exist.
    ASSERT_FALSE(registro.avisos.isEmpty());
    EXPECT_EQ(registro.tipos(), (QList<Tipo>{Tipo::Progresso, Tipo::Grande, Tipo::Progresso, Tipo::Fim}))
        << registro.avisos[0].resposta.status << " " << registro.avisos[0].resposta.falha.toStdString();
    // The closing Fim belongs to no file, hence the empty name at the end.
    EXPECT_EQ(registro.nomes(), (QStringList{QStringLiteral("exato.bin"), QStringLiteral("grande.bin"),
                                             QStringLiteral("Laudo São José's.pdf"), QString()}));
    const auto guardados = servidor.ficheiros();
    ASSERT_EQ(guardados.size(), 2);
    EXPECT_EQ(guardados[0].conteudo.size(), ArquivoEnvio::Limite);
    EXPECT_EQ(guardados[1].nome, QStringLiteral("Laudo São José's.pdf"));
    EXPECT_EQ(guardados[1].idUsuario, 7);
}

TEST_F(ArquivoEnvioTest, AnEmptyFileGoesWithEmptyContentAndAGoneFileFailsAlone)
{
    // Created and then removed, so the path is well formed and only the file itself is missing
    // when the upload reaches it.
    const QString sumido = ficheiro(QStringLiteral("sumido.pdf"), 5);
    QFile::remove(sumido);
    envia(parametros({sumido, ficheiro(QStringLiteral("vazio.txt"), 0)}));
    ASSERT_EQ(registro.tipos(), (QList<Tipo>{Tipo::Falha, Tipo::Progresso, Tipo::Fim}));
    EXPECT_EQ(registro.avisos[0].ficheiro, QStringLiteral("sumido.pdf"));
    // The file could not be read, so there is no server answer to show; the reason is in the text.
    EXPECT_FALSE(registro.avisos[0].resposta.falha.isEmpty());
    // The last request is the one for vazio.txt. Its content member must be present and empty, not
    // left out, and it must close the body in this order.
    const QByteArray corpo = servidor.pedidos().last().corpo;
    EXPECT_TRUE(corpo.endsWith(R"("filename":"vazio.txt","content_base64":""})")) << corpo.toStdString();
    ASSERT_EQ(servidor.ficheiros().size(), 1);
    EXPECT_TRUE(servidor.ficheiros().first().conteudo.isEmpty());
}

TEST_F(ArquivoEnvioTest, AnswersOtherThan200AreFailuresWithTheirStatusAndBody)
{
    // 413 from the server's own limit, then 401 for a token it does not know, then a dropped
    // connection; each failure names its own file and carries its own answer.
    ArquivoServidorLocal::Opcoes pequeno;
    // Four bytes at most, so a.txt with 5 is refused and b.txt with 3 passes.
    pequeno.limite = 4;
    ArquivoServidorLocal limitado(pequeno);
    limitado.carregaUsuarios(usuarios());
    auto p = parametros({ficheiro(QStringLiteral("a.txt"), 5), ficheiro(QStringLiteral("b.txt"), 3)});
    // parametros() logged in to the fixture's server; this upload goes to the other one and needs
    // a token from there.
    p.token = logado(limitado)->token();
    envia(p, opcoes(limitado));
    ASSERT_EQ(registro.tipos(), (QList<Tipo>{Tipo::Falha, Tipo::Progresso, Tipo::Fim}));
    EXPECT_EQ(registro.avisos[0].ficheiro, QStringLiteral("a.txt"));
    EXPECT_EQ(registro.avisos[0].resposta.status, 413);
    EXPECT_FALSE(registro.avisos[0].resposta.corpo.isEmpty());

    // Without this the Fim of the previous run would make terminou() true at once, and the checks
    // would read old notices.
    registro = {};
    p = parametros({ficheiro(QStringLiteral("c.txt"), 3)});
    p.token = QStringLiteral("desconhecido");
    envia(p);
    ASSERT_EQ(registro.tipos(), (QList<Tipo>{Tipo::Falha, Tipo::Fim}));
    EXPECT_EQ(registro.avisos[0].resposta.status, 401);
    // The server's body is handed on unchanged, so the owner can read the error out of it.
    EXPECT_EQ(registro.avisos[0].resposta.corpo, R"({"error":"Token inválido."})");

    registro = {};
    ArquivoServidorLocal::Desvio cortar;
    cortar.cortar = true;
    // Only the first upload is cut off: d.txt loses its connection and e.txt gets a normal answer.
    cortar.vezes = 1;
    servidor.desvia(QStringLiteral("UploadFile"), cortar);
    envia(parametros({ficheiro(QStringLiteral("d.txt"), 3), ficheiro(QStringLiteral("e.txt"), 3)}));
    ASSERT_EQ(registro.tipos(), (QList<Tipo>{Tipo::Falha, Tipo::Progresso, Tipo::Fim}));
    EXPECT_EQ(registro.avisos[0].ficheiro, QStringLiteral("d.txt"));
    EXPECT_EQ(registro.avisos[0].resposta.tipo, ArquivoResposta::Tipo::Falha);
    EXPECT_FALSE(registro.avisos[0].resposta.falha.isEmpty());
    // This server saw c.txt, d.txt and e.txt; the first two failed, so one file is stored.
    ASSERT_EQ(servidor.ficheiros().size(), 1);
    EXPECT_EQ(servidor.ficheiros().first().nome, QStringLiteral("e.txt"));
}

TEST_F(ArquivoEnvioTest, ACertificateBoxFromTheWorkerIsShownOnTheOwnersThread)
{
    auto o = opcoes(servidor);
    // The chain is good but the subject text isn't in "CN=localhost", which is the case that
    // raises a box.
    o.esperados = {QStringLiteral("CN=outro"), QStringLiteral("CN=Vestrel Test CA")};
    envia(parametros({ficheiro(QStringLiteral("a.txt"), 3)}), o);
    // The box comes before the failure it explains, and the refused file still gets its own
    // notice.
    ASSERT_EQ(registro.tipos(), (QList<Tipo>{Tipo::Certificado, Tipo::Falha, Tipo::Fim}));
    EXPECT_TRUE(registro.avisos[0].aviso.text.startsWith(QStringLiteral("ALERTA DE SEGURANÇA!")));
    EXPECT_EQ(registro.avisos[1].ficheiro, QStringLiteral("a.txt"));
    EXPECT_TRUE(servidor.ficheiros().isEmpty());
}

TEST_F(ArquivoEnvioTest, CancelDuringADelayedAnswerEndsAtOnceWithoutEndNotice)
{
    ArquivoServidorLocal::Desvio lento;
    // Far longer than the waits below, so the answer itself can't be what ends the upload.
    lento.atrasoMs = 60000;
    servidor.desvia(QStringLiteral("UploadFile"), lento);
    const auto p = parametros({ficheiro(QStringLiteral("a.txt"), 3), ficheiro(QStringLiteral("b.txt"), 3)});
    // Drops the login made by parametros(), so that one request means the first file is under way.
    servidor.limpaPedidos();
    ArquivoEnvio envio(&dono, registro.receptor(), p, opcoes(servidor));
    envio.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.pedidos().size() == 1; }, 10000));
    QElapsedTimer relogio;
    relogio.start();
    envio.cancel();
    ASSERT_TRUE(envio.wait(10000));
    EXPECT_LT(relogio.elapsed(), 10000);
    // wait() runs no event loop, so a notice posted by the thread would still be queued; deliver
    // it now, or the empty record would prove nothing.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(registro.avisos.isEmpty());
    // b.txt was never started: cancelling ends the whole run, not just the current file.
    EXPECT_EQ(servidor.pedidos().size(), 1);
}

TEST_F(ArquivoEnvioTest, AnOwnerDeletedMidUploadReceivesNothing)
{
    ArquivoServidorLocal::Desvio lento;
    // Long enough for the owner to be deleted while the first answer is pending, short enough for
    // both files to finish.
    lento.atrasoMs = 200;
    servidor.desvia(QStringLiteral("UploadFile"), lento);
    const auto p = parametros({ficheiro(QStringLiteral("a.txt"), 3), ficheiro(QStringLiteral("b.txt"), 3)});
    servidor.limpaPedidos();
    // Separate from the record, which lives on: a notice that wrongly got through would be
    // recorded and fail the test instead of writing to a dead object.
    auto *janela = new QObject;
    ArquivoEnvio envio(janela, registro.receptor(), p, opcoes(servidor));
    envio.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servidor.pedidos().size() == 1; }, 10000));
    delete janela;
    ASSERT_TRUE(envio.wait(30000));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(registro.avisos.isEmpty());
    EXPECT_EQ(servidor.ficheiros().size(), 2); // the thread went on to the end
}
