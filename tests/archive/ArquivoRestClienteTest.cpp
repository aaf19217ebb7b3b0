// The archive client against the local server: what each operation puts on the wire, and the
// one outcome each call ends in.
#include "ArquivoCenario.h"

#include "archive/ArquivoConfiguracao.h"
#include "archive/ArquivoLeitura.h"

#include "platform/LocalSettings.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace ArquivoCenario;

namespace {

// One row of the request table: a call on the client and the exact request the server must have
// recorded for it. The loop at the end runs the rows in order on a single logged-in client, so a
// call that spoiled the client's state would show in the rows after it.
struct CasoPedido
{
    const char *nome;
    // Kept as a function so that the request goes out inside the loop, after the server's record
    // is cleared and under the row's own trace.
    std::function<ArquivoResposta(ArquivoRestCliente &)> chamada;
    QByteArray metodo;
    QString caminho;
    QByteArray corpo; // exact; empty for GET and DELETE
    // False for the Login rows alone: a login goes out without the token even when the client
    // already holds one.
    bool comToken;
};

} // namespace

TEST(ArquivoRestCliente, EachOperationSendsItsMethodPathBodyAndToken)
{
    ArquivoServidorLocal servidor;
    servidor.carregaUsuarios(usuarios());
    auto cliente = logado(servidor);
    // Read before the table runs. The rows after the two logins are still compared with this
    // value, so the client must go on sending it.
    const QByteArray token = cliente->token().toUtf8();
    ASSERT_FALSE(token.isEmpty());
    const QString senha = digest(QStringLiteral("segredo"));
    // 2^40 = 1099511627776 does not fit in 32 bits, so an id cut short on the way would show in
    // the Resumo body and in the DownloadFile path.
    const qint64 arquivo = Q_INT64_C(1) << 40;
    const QString raiz = QStringLiteral("/datasnap/rest/TServerMethods1/");

    // The bodies are compared byte for byte, so the order of the keys and the lack of blanks
    // count. Ids such as 3000000000 must come out as plain integers, with no exponent or decimals.
    const QList<CasoPedido> casos = {
        {"Login", [&](ArquivoRestCliente &c) { return c.login(7, senha, QStringLiteral("F")); }, "POST",
         raiz + "Login", R"({"id_usuario":7,"senha":")" + senha.toLatin1() + R"(","tp_usuario":"F"})", false},
        {"Login de id grande",
         [&](ArquivoRestCliente &c) { return c.login(Q_INT64_C(3000000000), senha, QStringLiteral("M")); }, "POST",
         raiz + "Login", R"({"id_usuario":3000000000,"senha":")" + senha.toLatin1() + R"(","tp_usuario":"M"})", false},
        {"ListFiles",
         [](ArquivoRestCliente &c) { return c.listar({1, 42, Q_INT64_C(3000000000), QStringLiteral("F"), {}, {}}); },
         "POST", raiz + "ListFiles", R"({"id_clinica":1,"id_paciente":42,"id_usuario":3000000000,"tp_usuario":"F"})",
         true},
        {"ListFiles com pesquisa",
         [](ArquivoRestCliente &c) {
             // searchText and searchDate appear in the body only when they have a value; the row
             // above, with both empty, has neither key. The quotes must be escaped and the date
             // written as yyyy-MM-dd.
             return c.listar({1, 42, 7, QStringLiteral("F"), QStringLiteral("Raio \"X\""), QDate(2026, 3, 4)});
         },
         "POST", raiz + "ListFiles",
         R"({"id_clinica":1,"id_paciente":42,"id_usuario":7,"tp_usuario":"F","searchText":"Raio \"X\"","searchDate":"2026-03-04"})",
         true},
        {"UploadFile",
         [](ArquivoRestCliente &c) { return c.enviar(1, 42, QStringLiteral("Laudo São José's.pdf"), "abc"); }, "POST",
         raiz + "UploadFile",
         QStringLiteral(R"({"id_clinica":1,"id_paciente":42,"filename":"Laudo São José's.pdf","content_base64":"YWJj"})")
             .toUtf8(),
         true},
        {"Resumo", [&](ArquivoRestCliente &c) { return c.resumo(arquivo, QStringLiteral("linha 1\r\nlinha 2")); },
         "POST", raiz + "Resumo", R"({"id_arquivo":1099511627776,"novo_resumo":"linha 1\r\nlinha 2"})", true},
        {"GetSpaceUsageByClinica", [](ArquivoRestCliente &c) { return c.espaco(Q_INT64_C(5000000000)); }, "GET",
         raiz + "GetSpaceUsageByClinica/5000000000", {}, true},
        {"DownloadFile", [&](ArquivoRestCliente &c) { return c.baixar(arquivo); }, "GET",
         raiz + "DownloadFile/1099511627776", {}, true},
        {"DeleteFile sem id", [](ArquivoRestCliente &c) { return c.apagar(-1); }, "DELETE", raiz + "DeleteFile/-1", {},
         true},
    };
    for (const CasoPedido &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Without this the requests of the earlier rows would still be counted in the size check
        // below.
        servidor.limpaPedidos();
        const ArquivoResposta r = caso.chamada(*cliente);
        // An answer of any status below a transport failure will do, a refusal included: the rows
        // name file ids that were never stored, and only the request matters here.
        EXPECT_NE(r.tipo, ArquivoResposta::Tipo::Falha) << r.falha.toStdString();
        const auto pedidos = servidor.pedidos();
        // Exactly one request also rules out a repeated or extra call. It is an ASSERT because
        // first() on an empty list is not allowed.
        ASSERT_EQ(pedidos.size(), 1);
        const auto &p = pedidos.first();
        EXPECT_EQ(p.metodo, caso.metodo);
        EXPECT_EQ(p.caminho, caso.caminho);
        EXPECT_EQ(p.corpo, caso.corpo);
        EXPECT_EQ(p.temToken, caso.comToken);
        if (caso.comToken) {
            EXPECT_EQ(p.token, token);
        }
        if (caso.metodo == "POST") {
            EXPECT_EQ(p.contentType, "application/json");
        }
    }
}

// Follows one upload all the way round: the base64 text in the request body, the name in the
// listing, then name and bytes from the download.
TEST(ArquivoRestCliente, ContentGoesInBase64LinesOf76AndNamesWithAccentsRoundTrip)
{
    ArquivoServidorLocal servidor;
    servidor.carregaUsuarios(usuarios());
    auto cliente = logado(servidor);
    QByteArray conteudo;
    // 7 shares no factor with 256, so the low byte of i * 7 goes through all 256 values within the
    // first 256 steps. Zeros, CR and LF are therefore part of the content.
    for (int i = 0; i < 1000; ++i)
        conteudo.append(char(i * 7));
    const QString nome = QStringLiteral("Laudo São José's.pdf");
    servidor.limpaPedidos();
    ASSERT_TRUE(cliente->enviar(1, 42, nome, conteudo).sucesso());

    // The body is parsed as JSON first, which turns the escaped \r\n into real line breaks;
    // splitting the raw body would find none.
    const QString b64 = QJsonDocument::fromJson(servidor.pedidos().first().corpo)
                            .object()
                            .value(QStringLiteral("content_base64"))
                            .toString();
    const QStringList linhas = b64.split(QStringLiteral("\r\n"));
    // Division rounded up: 1000 bytes make 1336 base64 characters, and (1336 + 75) / 76 = 18
    // lines, 17 full ones and a last one of 44.
    ASSERT_EQ(linhas.size(), (conteudo.toBase64().size() + 75) / 76);
    // The bound i + 1 leaves out the last line, which may be shorter than 76.
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), 76) << i;
    // Once the CRLF pairs are taken out, a remaining LF would mean a line broken in some other
    // way.
    EXPECT_FALSE(linhas.join(QString()).contains(QLatin1Char('\n')));
    EXPECT_EQ(ArquivoBase64::decodifica(b64), conteudo);

    const auto lista = ArquivoLeitura::listagem(cliente->listar({1, 42, 7, QStringLiteral("F"), {}, {}}).corpo);
    ASSERT_EQ(lista.entradas.size(), 1);
    EXPECT_EQ(lista.entradas.first().nome, nome);
    const auto baixado = ArquivoLeitura::download(cliente->baixar(lista.entradas.first().id).corpo);
    ASSERT_EQ(baixado.caso, ArquivoLeitura::Download::Caso::Ficheiro);
    EXPECT_EQ(baixado.nome, nome);
    EXPECT_EQ(baixado.conteudo, conteudo);
}

// Resposta covers the answers with 200 and 401, ErroServidor the 500, and Falha the calls that got
// no HTTP answer, with the reason in falha.
TEST(ArquivoRestCliente, EachCallEndsInOneOutcome)
{
    ArquivoServidorLocal servidor;
    servidor.carregaUsuarios(usuarios());
    auto cliente = logado(servidor);

    // 200
    ArquivoResposta r = cliente->espaco(1);
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Resposta);
    EXPECT_TRUE(r.sucesso());

    // 401: an answer, with its body
    ArquivoRestCliente semToken(opcoes(servidor));
    // This client never logged in and was given no token, so the server refuses it. The refusal
    // still counts as an answer; sucesso() is what tells it from a 200.
    r = semToken.espaco(1);
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Resposta);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.corpo, R"({"error":"Token inválido."})");
    EXPECT_FALSE(r.sucesso());

    // 500: a server error, status and body kept
    ArquivoServidorLocal::Desvio d;
    d.erro500 = true;
    servidor.desvia(QStringLiteral("DownloadFile"), d);
    r = cliente->baixar(1);
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::ErroServidor);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(ArquivoLeitura::mensagemErro(r.corpo), QStringLiteral("Falha ao ler o ficheiro."));

    // time-out
    d = {};
    // The server holds its answer for 3000 ms while the hurried client reads for 200 ms at most,
    // so the client's limit runs out first.
    d.atrasoMs = 3000;
    servidor.desvia(QStringLiteral("GetSpaceUsageByClinica"), d);
    auto o = opcoes(servidor);
    o.lerMs = 200;
    ArquivoRestCliente apressado(o);
    // Borrows the token of the logged-in client, so that the missing answer is the only thing that
    // can go wrong with this request.
    apressado.setToken(cliente->token());
    r = apressado.espaco(1);
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Falha);
    // No HTTP answer arrived, so there is no status to report and it stays 0.
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.falha.startsWith(QStringLiteral("Tempo esgotado"))) << r.falha.toStdString();

    // nothing listening
    QTcpServer livre;
    // Port 0 lets the system pick a free port. Once the number is read and the listener closed, a
    // connection to it finds nobody.
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = livre.serverPort();
    livre.close();
    o = opcoes(servidor);
    o.servidor.setPort(porta);
    r = ArquivoRestCliente(o).login(7, digest(QStringLiteral("segredo")), QStringLiteral("F"));
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Falha);
    EXPECT_FALSE(r.falha.isEmpty());

    // plain http outside this machine
    o = opcoes(servidor);
    // The failure must be about the address itself, not a connection that was tried and lost,
    // hence the check on the start of the message.
    o.servidor = QUrl(QStringLiteral("http://arquivo.example:9023"));
    r = ArquivoRestCliente(o).login(7, digest(QStringLiteral("segredo")), QStringLiteral("F"));
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Falha);
    EXPECT_TRUE(r.falha.startsWith(QStringLiteral("Endereço não permitido"))) << r.falha.toStdString();

    // no "Servidor"
    LocalSettings::setValue(QString::fromLatin1(ArquivoConfiguracao::Secao),
                            QString::fromLatin1(ArquivoConfiguracao::Servidor), QString());
    // Cleared so that the empty list at the end proves that this login sent nothing to the local
    // server.
    servidor.limpaPedidos();
    r = ArquivoRestCliente(ArquivoRestCliente::opcoesLocais()).login(7, QStringLiteral("x"), QStringLiteral("F"));
    EXPECT_EQ(r.tipo, ArquivoResposta::Tipo::Falha);
    EXPECT_EQ(r.falha, QStringLiteral("Servidor de arquivamento não configurado."));
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

TEST(ArquivoConfiguracao, ServerUrlTakesPort9023WhenItNamesNone)
{
    // 9023 is filled in only where the address names no port; 8443 in the next line stays as
    // written.
    EXPECT_EQ(ArquivoConfiguracao::servidorDe(QStringLiteral("https://arquivo.example")).port(), 9023);
    EXPECT_EQ(ArquivoConfiguracao::servidorDe(QStringLiteral("https://arquivo.example:8443")).port(), 8443);
    // Blank text must give an invalid URL, not one made of nothing but the default port.
    EXPECT_FALSE(ArquivoConfiguracao::servidorDe(QStringLiteral("  ")).isValid());
}
