// The local archive server keeps the rules a real archive server must keep: the sender and the
// day for deletion and summaries, the clinic of the token's user, search, thumbnails.
#include "ArquivoCenario.h"

#include "archive/ArquivoLeitura.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using namespace ArquivoCenario;
using Ficheiro = ArquivoServidorLocal::Ficheiro;

namespace {

// Gives each test a fresh server with the scenario's users and a fixed clock. Files are seeded
// straight into the server, while the actions under test go through a logged-in client.
class ArquivoServidorLocalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        servidor.carregaUsuarios(usuarios());
        // The rules for deletion and summaries depend on the day, so the server's clock is fixed;
        // with the real date the files of hoje would stop being today's.
        servidor.setAgora(hoje);
    }

    // Puts a file in the store without an upload, since enviar() has no argument for the sender or
    // the date and these tests need to choose both. Returns the id the server gave it.
    qint64 semeia(qint64 usuario, const QString &tipo, const QDateTime &quando, const QString &nome = QStringLiteral("a.pdf"),
                  const QString &resumo = {}, qint64 clinica = 1)
    {
        Ficheiro f;
        f.clinica = clinica;
        f.paciente = 42;
        f.nome = nome;
        // Eight bytes; the space test counts on this size.
        f.conteudo = "conteudo";
        f.resumo = resumo;
        f.idUsuario = usuario;
        f.tipoUsuario = tipo;
        f.enviado = quando;
        return servidor.semeia(f);
    }

    // Names in the order of the listing, which the callers compare too. An empty optional leaves
    // that filter out of the request.
    QStringList nomesListados(ArquivoRestCliente &c, std::optional<QString> texto, std::optional<QDate> data)
    {
        QStringList nomes;
        for (const auto &e : ArquivoLeitura::listagem(c.listar({1, 42, 7, QStringLiteral("F"), texto, data}).corpo).entradas)
            nomes.append(e.nome);
        return nomes;
    }

    // Members are initialised in the order they are declared, so hoje must stay above ontem, which
    // is computed from it.
    const QDateTime hoje = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
    const QDateTime ontem = hoje.addDays(-1);
    ArquivoServidorLocal servidor;
};

} // namespace

// The sender is the pair of id and kind: user 7 of kind F has no right over a file sent by 7 of
// kind M. The administrator's extra right covers deletion only, so another's file of yesterday
// gives 403 for the summary and 200 for the deletion.
TEST_F(ArquivoServidorLocalTest, OnlyTheSenderOnTheDayDeletesOrEditsAndAdministratorsDeleteAny)
{
    auto funcionario = logado(servidor, 7, QStringLiteral("F"));
    auto administrador = logado(servidor, 9, QStringLiteral("A"));
    const struct
    {
        const char *caso;
        ArquivoRestCliente *quem;
        qint64 remetente;
        QString tipo;
        QDateTime quando;
        int resumo; // status of Resumo
        int apagar; // status of DeleteFile
    } casos[] = {
        {"own file today", funcionario.get(), 7, QStringLiteral("F"), hoje, 200, 200},
        {"own file yesterday", funcionario.get(), 7, QStringLiteral("F"), ontem, 403, 403},
        {"another user's file today", funcionario.get(), 8, QStringLiteral("F"), hoje, 403, 403},
        {"same id, other kind", funcionario.get(), 7, QStringLiteral("M"), hoje, 403, 403},
        {"administrator, another's file of yesterday", administrador.get(), 8, QStringLiteral("F"), ontem, 403, 200},
        {"administrator, own file today", administrador.get(), 9, QStringLiteral("A"), hoje, 200, 200},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each row has its own file with a known summary, so what one row changed cannot affect
        // the next.
        const qint64 id = semeia(c.remetente, c.tipo, c.quando, QStringLiteral("a.pdf"), QStringLiteral("antes"));
        // The edit has to come before the deletion: once the file is gone the summary's status
        // would say nothing about the right to edit.
        const ArquivoResposta resumo = c.quem->resumo(id, QStringLiteral("depois"));
        EXPECT_EQ(resumo.status, c.resumo);
        const ArquivoResposta apagar = c.quem->apagar(id);
        EXPECT_EQ(apagar.status, c.apagar);
        if (c.apagar == 200) {
            EXPECT_EQ(ArquivoLeitura::apagar(apagar.corpo).caso, ArquivoLeitura::Apagar::Caso::Apagado);
        } else {
            EXPECT_TRUE(apagar.corpo.contains("\"error\"")) << apagar.corpo.toStdString();
        }
        // Looks into the server's store and not only at the answers, so a call that was refused
        // but still changed or deleted the file would be caught.
        bool existe = false;
        for (const Ficheiro &f : servidor.ficheiros())
            if (f.id == id) {
                existe = true;
                EXPECT_EQ(f.resumo, c.resumo == 200 ? QStringLiteral("depois") : QStringLiteral("antes"));
            }
        EXPECT_EQ(existe, c.apagar != 200);
    }
}

// Naming the other clinic in the request gives 403, while naming one of its files by id gives 404,
// as if the file were not there.
TEST_F(ArquivoServidorLocalTest, AnotherClinicsFilesAndSpaceStayOut)
{
    const qint64 daOutra = semeia(20, QStringLiteral("F"), hoje, QStringLiteral("outra.pdf"), {}, 2);
    semeia(7, QStringLiteral("F"), hoje, QStringLiteral("nossa.pdf"));
    auto c = logado(servidor, 7, QStringLiteral("F"));
    EXPECT_EQ(c->listar({2, 42, 7, QStringLiteral("F"), {}, {}}).status, 403);
    EXPECT_EQ(c->espaco(2).status, 403);
    EXPECT_EQ(c->enviar(2, 42, QStringLiteral("x.txt"), "x").status, 403);
    EXPECT_EQ(c->baixar(daOutra).status, 404);
    EXPECT_EQ(c->apagar(daOutra).status, 404);
    EXPECT_EQ(c->resumo(daOutra, QStringLiteral("x")).status, 404);
    EXPECT_EQ(nomesListados(*c, {}, {}), QStringList{QStringLiteral("nossa.pdf")});
    const auto espaco = ArquivoLeitura::espaco(c->espaco(1).corpo);
    // The eight bytes of nossa.pdf alone; with the other clinic's file counted it would be 16.
    EXPECT_EQ(espaco.usado, 8);
    // 10 GiB in bytes. The 64-bit factor is needed because the product, 10737418240, does not fit
    // in an int.
    EXPECT_EQ(espaco.contratado, Q_INT64_C(10) * 1073741824);
}

// The three files are chosen so that one matches by its name, one by its summary in another mix of
// capitals, and one not at all.
TEST_F(ArquivoServidorLocalTest, SearchByTextInNameOrSummaryAndByDay)
{
    semeia(7, QStringLiteral("F"), hoje, QStringLiteral("Raio-X torax.jpg"));
    semeia(7, QStringLiteral("F"), ontem, QStringLiteral("laudo.pdf"), QStringLiteral("Resultado do RAIO-x"));
    semeia(7, QStringLiteral("F"), ontem, QStringLiteral("receita.pdf"));
    auto c = logado(servidor);
    EXPECT_EQ(nomesListados(*c, QStringLiteral("raio-x"), {}),
              (QStringList{QStringLiteral("Raio-X torax.jpg"), QStringLiteral("laudo.pdf")}));
    EXPECT_EQ(nomesListados(*c, {}, ontem.date()), (QStringList{QStringLiteral("laudo.pdf"), QStringLiteral("receita.pdf")}));
    // Both filters must hold: the image of today has the text but not the day, and receita.pdf has
    // the day but not the text.
    EXPECT_EQ(nomesListados(*c, QStringLiteral("raio"), ontem.date()), QStringList{QStringLiteral("laudo.pdf")});
    const auto lista = ArquivoLeitura::listagem(c->listar({1, 42, 7, QStringLiteral("F"), {}, {}}).corpo);
    ASSERT_EQ(lista.entradas.size(), 3);
    EXPECT_EQ(lista.entradas[0].dataHora, QStringLiteral("13/12/2026 10:30:00"));
}

// A real picture is encoded in memory and sent through the client, and the miniature is then read
// back from the listing.
TEST_F(ArquivoServidorLocalTest, AnImageGetsAJpegThumbnailAndAPdfNone)
{
    QImage imagem(400, 200, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QByteArray png;
    // The buffer writes into png itself, so the encoded file is in the byte array once save()
    // returns.
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&b, "PNG"));
    auto c = logado(servidor);
    ASSERT_TRUE(c->enviar(1, 42, QStringLiteral("foto.png"), png).sucesso());
    ASSERT_TRUE(c->enviar(1, 42, QStringLiteral("laudo.pdf"), "%PDF-1.4\n%%EOF\n").sucesso());
    const auto lista = ArquivoLeitura::listagem(c->listar({1, 42, 7, QStringLiteral("F"), {}, {}}).corpo);
    ASSERT_EQ(lista.entradas.size(), 2);
    const QByteArray jpeg = ArquivoBase64::decodifica(lista.entradas[0].miniatura);
    // FF D8 are the bytes every JPEG starts with. The image sent was a PNG, so this shows that it
    // was encoded anew.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8")) << "not a JPEG";
    const QImage miniatura = QImage::fromData(jpeg, "JPEG");
    // 400 x 200 brought down to a width of 128 keeps its proportion: 200 * 128 / 400 = 64.
    EXPECT_EQ(miniatura.size(), QSize(128, 64));
    EXPECT_TRUE(lista.entradas[1].miniatura.isEmpty());
}

// Each switch is set on a fresh Desvio, so only one is on for each route, and the answer is read
// with the same ArquivoLeitura functions as an ordinary one.
TEST_F(ArquivoServidorLocalTest, SwitchesChangeTheAnswersOfTheirRoute)
{
    const qint64 id = semeia(7, QStringLiteral("F"), hoje);
    // Logs in before the Login route is switched, since from then on its answers carry no token.
    auto c = logado(servidor);
    ArquivoServidorLocal::Desvio d;
    d.loginSemToken = true;
    servidor.desvia(QStringLiteral("Login"), d);
    EXPECT_EQ(ArquivoLeitura::login(c->login(7, digest(QStringLiteral("segredo")), QStringLiteral("F")).corpo).caso,
              ArquivoLeitura::Login::Caso::SemToken);
    d = {};
    d.listaAninhada = true;
    servidor.desvia(QStringLiteral("ListFiles"), d);
    const QByteArray aninhada = c->listar({1, 42, 7, QStringLiteral("F"), {}, {}}).corpo;
    // The list sits one array deeper than usual, and the reader must still find the single entry
    // in it.
    EXPECT_TRUE(aninhada.startsWith("{\"result\":[[")) << aninhada.toStdString();
    EXPECT_EQ(ArquivoLeitura::listagem(aninhada).entradas.size(), 1);
    d = {};
    d.apagarFalso = true;
    servidor.desvia(QStringLiteral("DeleteFile"), d);
    EXPECT_EQ(ArquivoLeitura::apagar(c->apagar(id).corpo).caso, ArquivoLeitura::Apagar::Caso::NaoApagado);
    // The answer said not deleted, and the store agrees: the file is still there.
    EXPECT_EQ(servidor.ficheiros().size(), 1);
    d = {};
    d.naoJson = true;
    servidor.desvia(QStringLiteral("GetSpaceUsageByClinica"), d);
    EXPECT_EQ(ArquivoLeitura::espaco(c->espaco(1).corpo).caso, ArquivoLeitura::Espaco::Caso::NaoJson);
    d = {};
    d.status = 503;
    servidor.desvia(QStringLiteral("DownloadFile"), d);
    // 503 ends in the same outcome as 500.
    EXPECT_EQ(c->baixar(id).tipo, ArquivoResposta::Tipo::ErroServidor);
}
