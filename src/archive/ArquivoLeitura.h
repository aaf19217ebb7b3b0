#pragma once
// Readers of the archive server's 200 answers: each turns a body into the cases the window
// tells apart (it only words them). A body that is not JSON, or JSON of another shape, is a
// case of its own, never an exception.
#include <QByteArray>
#include <QList>
#include <QString>

namespace ArquivoLeitura {

struct Login
{
    enum class Caso {
        Token,      // `token` held; an empty one counts as Silencioso
        SemToken,   // first element an object without a string `token`
        Inesperado, // not JSON, not an object, "result" missing, not an array or empty
        Silencioso, // first element not an object, or an empty token: no token, no message
    };
    Caso caso = Caso::Inesperado;
    QString token;
};
Login login(const QByteArray &corpo);

struct Entrada
{
    QString nome;      // nome_arquivo
    QString tamanho;   // tamanho_formatado
    QString dataHora;  // data_hora
    QString resumo;
    QString miniatura; // thumbnail_base64
    qint64 id = -1;
    qint64 idUsuario = -1;
    QString tipoUsuario;
};

struct Lista
{
    enum class Caso {
        Lista,      // the entries (an element that is not an object is skipped)
        NaoJson,    // nothing changes
        Inesperado, // no array "result" (or not an object)
    };
    Caso caso = Caso::Inesperado;
    QList<Entrada> entradas;
};
Lista listagem(const QByteArray &corpo);

struct Espaco
{
    enum class Caso { Espaco, NaoJson, SemResultado, Vazio, Formato };
    Caso caso = Caso::NaoJson;
    qint64 usado = 0;      // bytes
    qint64 contratado = 0; // bytes: the allotted gibibytes x 1,073,741,824
};
Espaco espaco(const QByteArray &corpo);

struct Download
{
    enum class Caso {
        Ficheiro,          // nome and conteudo
        ErroServidor,      // the first element lacks them and the top level has a string "error"
        SemMembros,        // the first element lacks them, no "error"
        PrimeiroNaoObjeto, // the first element is not an object
        Inesperado,        // "result" missing, not an array or empty
        NaoJson,
    };
    Caso caso = Caso::NaoJson;
    QString nome;
    QByteArray conteudo;
    QString erro;
};
Download download(const QByteArray &corpo);

// The message of a server error's body {"error":{"message":"..."}}; empty when it has none.
QString mensagemErro(const QByteArray &corpo);

struct Apagar
{
    enum class Caso {
        Apagado,      // true
        NaoApagado,   // false
        Inesperado,   // an empty array or a first element that is not a boolean
        SemResultado, // "result" missing or not an array
        NaoJson,
    };
    Caso caso = Caso::NaoJson;
};
Apagar apagar(const QByteArray &corpo);

} // namespace ArquivoLeitura
