// The readers of the archive server's answers: a table of bodies per operation.
#include "archive/ArquivoLeitura.h"

#include <gtest/gtest.h>

using namespace ArquivoLeitura;

// Tells apart how a login body can fail. A result that isn't a non-empty array is Inesperado, as
// is a body that isn't JSON. Then the first element counts: an object without a text token is
// SemToken, while an empty token or an element that is no object is Silencioso.
TEST(ArquivoLeitura, Login)
{
    const struct
    {
        QByteArray corpo;
        Login::Caso caso;
        QString token;
    } casos[] = {
        {R"({"result":[{"token":"abc"}]})", Login::Caso::Token, QStringLiteral("abc")},
        {R"({"result":[{"token":""}]})", Login::Caso::Silencioso, {}},
        {R"({"result":[{"outro":1}]})", Login::Caso::SemToken, {}},
        {R"({"result":[{"token":12}]})", Login::Caso::SemToken, {}},
        {R"({"result":["abc"]})", Login::Caso::Silencioso, {}},
        {R"({"result":[]})", Login::Caso::Inesperado, {}},
        {R"({"result":{"token":"abc"}})", Login::Caso::Inesperado, {}},
        {R"({"token":"abc"})", Login::Caso::Inesperado, {}},
        {R"([{"token":"abc"}])", Login::Caso::Inesperado, {}},
        {"<html>erro</html>", Login::Caso::Inesperado, {}},
        {"", Login::Caso::Inesperado, {}},
    };
    for (const auto &c : casos) {
        const Login l = login(c.corpo);
        EXPECT_EQ(l.caso, c.caso) << c.corpo.toStdString();
        // The token stays empty in each case but Token, so nothing from a refused body leaks into
        // it.
        EXPECT_EQ(l.token, c.token) << c.corpo.toStdString();
    }
}

TEST(ArquivoLeitura, ListingTakesDefaultsTheNestedFormAndSkipsNonObjects)
{
    // Both ids are beyond 32 bits (1099511627776 is 2 to the 40th), so a narrower integer on the
    // way would change them. The 7 and the "x" after the first entry are there to be skipped.
    const QByteArray completo =
        R"({"result":[{"nome_arquivo":"a.pdf","tamanho_formatado":"1,00 KB","data_hora":"13/12/2026 10:00:00",)"
        R"("resumo":"r","thumbnail_base64":"QUJD","id":1099511627776,"id_usuario":3000000000,"tp_usuario":"M"},)"
        R"(7,"x",{}]})";
    // The second body is the first with its array wrapped in another one, made by replacing text;
    // both forms must give the same entries.
    for (const QByteArray &corpo : {completo, QByteArray(completo).replace("\"result\":[", "\"result\":[[").replace("]}", "]]}")}) {
        const Lista l = listagem(corpo);
        ASSERT_EQ(l.caso, Lista::Caso::Lista) << corpo.toStdString();
        // Four elements, two of them objects: the number and the text leave no gap, so the empty
        // object moves up to index 1.
        ASSERT_EQ(l.entradas.size(), 2);
        const Entrada &a = l.entradas[0];
        EXPECT_EQ(a.nome, QStringLiteral("a.pdf"));
        EXPECT_EQ(a.tamanho, QStringLiteral("1,00 KB"));
        EXPECT_EQ(a.dataHora, QStringLiteral("13/12/2026 10:00:00"));
        EXPECT_EQ(a.resumo, QStringLiteral("r"));
        EXPECT_EQ(a.miniatura, QStringLiteral("QUJD"));
        EXPECT_EQ(a.id, Q_INT64_C(1099511627776));
        EXPECT_EQ(a.idUsuario, Q_INT64_C(3000000000));
        EXPECT_EQ(a.tipoUsuario, QStringLiteral("M"));
        const Entrada &vazia = l.entradas[1];
        // A missing id is -1, not 0, so it can't be taken for an id that the server sent as 0.
        EXPECT_EQ(vazia.id, -1);
        EXPECT_EQ(vazia.idUsuario, -1);
        EXPECT_TRUE(vazia.nome.isEmpty() && vazia.miniatura.isEmpty() && vazia.tipoUsuario.isEmpty());
    }
    // An empty array is a valid, empty listing; a missing result or a bare array is Inesperado,
    // and text that doesn't parse is NaoJson.
    EXPECT_EQ(listagem(R"({"result":[]})").caso, Lista::Caso::Lista);
    EXPECT_EQ(listagem("nada").caso, Lista::Caso::NaoJson);
    EXPECT_EQ(listagem(R"({"files":[]})").caso, Lista::Caso::Inesperado);
    EXPECT_EQ(listagem(R"([1,2])").caso, Lista::Caso::Inesperado);
}

// The two figures come in different units. Space used is in bytes, space contracted in GB, and the
// reader converts the latter: 5 x 1073741824 = 5368709120. A missing member, a number sent as text
// or a fraction such as 1.5 is Formato; none of them is rounded or guessed.
TEST(ArquivoLeitura, Space)
{
    const struct
    {
        QByteArray corpo;
        Espaco::Caso caso;
        qint64 usado;
        qint64 contratado;
    } casos[] = {
        {R"({"result":[{"espaco_usado_bytes":5368709120,"espaco_contratado_bytes":5}]})", Espaco::Caso::Espaco,
         Q_INT64_C(5368709120), Q_INT64_C(5368709120)},
        {R"({"result":[{"espaco_usado_bytes":0,"espaco_contratado_bytes":0}]})", Espaco::Caso::Espaco, 0, 0},
        {"nao json", Espaco::Caso::NaoJson, 0, 0},
        {R"({"result":{}})", Espaco::Caso::SemResultado, 0, 0},
        {R"([])", Espaco::Caso::SemResultado, 0, 0},
        {R"({"result":[]})", Espaco::Caso::Vazio, 0, 0},
        {R"({"result":[3]})", Espaco::Caso::Vazio, 0, 0},
        {R"({"result":[{"espaco_usado_bytes":1}]})", Espaco::Caso::Formato, 0, 0},
        {R"({"result":[{"espaco_usado_bytes":"1","espaco_contratado_bytes":5}]})", Espaco::Caso::Formato, 0, 0},
        {R"({"result":[{"espaco_usado_bytes":1.5,"espaco_contratado_bytes":5}]})", Espaco::Caso::Formato, 0, 0},
    };
    for (const auto &c : casos) {
        const Espaco e = espaco(c.corpo);
        EXPECT_EQ(e.caso, c.caso) << c.corpo.toStdString();
        // Every failure leaves both figures at 0, which a real answer can also hold, so a caller
        // must look at caso before using them.
        EXPECT_EQ(e.usado, c.usado) << c.corpo.toStdString();
        EXPECT_EQ(e.contratado, c.contratado) << c.corpo.toStdString();
    }
}

// A first element with both members is a file, even when its content is empty. Without them, a
// text in the outer "error" makes it ErroServidor, and with no such text it is SemMembros. An
// error without a result array is only Inesperado and its text isn't passed on.
TEST(ArquivoLeitura, Download)
{
    const struct
    {
        QByteArray corpo;
        Download::Caso caso;
        QString nome;
        // The line break inside the first row's base64 is skipped: "YWJj" gives abc and "ZGVm"
        // gives def.
        QByteArray conteudo;
        QString erro;
    } casos[] = {
        {R"({"result":[{"filename":"a.txt","content_base64":"YWJj\r\nZGVm"}]})", Download::Caso::Ficheiro,
         QStringLiteral("a.txt"), "abcdef", {}},
        {R"({"result":[{"filename":"vazio.txt","content_base64":""}]})", Download::Caso::Ficheiro,
         QStringLiteral("vazio.txt"), {}, {}},
        {R"({"result":[{}],"error":"Ficheiro apagado"})", Download::Caso::ErroServidor, {}, {},
         QStringLiteral("Ficheiro apagado")},
        {R"({"result":[{"filename":"a.txt"}]})", Download::Caso::SemMembros, {}, {}, {}},
        {R"({"result":[false]})", Download::Caso::PrimeiroNaoObjeto, {}, {}, {}},
        {R"({"result":[]})", Download::Caso::Inesperado, {}, {}, {}},
        {R"({"error":"x"})", Download::Caso::Inesperado, {}, {}, {}},
        {"<html>", Download::Caso::NaoJson, {}, {}, {}},
    };
    for (const auto &c : casos) {
        const Download d = download(c.corpo);
        EXPECT_EQ(d.caso, c.caso) << c.corpo.toStdString();
        EXPECT_EQ(d.nome, c.nome) << c.corpo.toStdString();
        EXPECT_EQ(d.conteudo, c.conteudo) << c.corpo.toStdString();
        EXPECT_EQ(d.erro, c.erro) << c.corpo.toStdString();
    }
    // This reader wants an object with a message inside "error"; a plain text there gives an empty
    // string, the opposite of what download() accepts in the same place.
    EXPECT_EQ(mensagemErro(R"({"error":{"message":"Disco cheio"}})"), QStringLiteral("Disco cheio"));
    EXPECT_EQ(mensagemErro(R"({"error":"Disco cheio"})"), QString());
    EXPECT_EQ(mensagemErro("<html>"), QString());
}

// Only a JSON true or false as the first element is an answer; the text "true" isn't converted and
// counts as Inesperado, like an empty array. A result that is missing or no array is SemResultado,
// a case that login() doesn't separate from Inesperado.
TEST(ArquivoLeitura, Deletion)
{
    const struct
    {
        QByteArray corpo;
        Apagar::Caso caso;
    } casos[] = {
        {R"({"result":[true]})", Apagar::Caso::Apagado},
        {R"({"result":[false]})", Apagar::Caso::NaoApagado},
        {R"({"result":[]})", Apagar::Caso::Inesperado},
        {R"({"result":["true"]})", Apagar::Caso::Inesperado},
        {R"({"result":true})", Apagar::Caso::SemResultado},
        {R"({})", Apagar::Caso::SemResultado},
        {"ok", Apagar::Caso::NaoJson},
    };
    for (const auto &c : casos)
        EXPECT_EQ(apagar(c.corpo).caso, c.caso) << c.corpo.toStdString();
}
