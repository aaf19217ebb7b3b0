#pragma once
// What the user reads when the database server refuses a statement: the one place that words
// the server's errors. The server's own text (English, with table and column names) never
// reaches a message box; DbConnection logs it with its code and throws EDatabaseError carrying
// the message below, the server's native code and the SQLSTATE.
//
//   server not reached (a connect in the middle of the work)  connectFailureMessage(), naming the server
//   lost connection (2006, 2013, 2055, 1927) "A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."
//   conflict (1213, 1205)               DbConnection::conflictMessage()
//   duplicate key (1062)                the message its area registered (setDuplicateKeyMessage)
//   text too long (1406)                the field's caption and the column's limit
//   foreign key (1451, 1452, 1216, 1217), value out of range or not valid (1264, 1690, 1265,
//   1366, 1292, 1367, 1411), a required value missing (1048, 1364): naming the field where the
//   server names its column
//   a routine's own refusal (SIGNAL, 1644) its text, which the program's routines write for the user
//   anything else                        "Não foi possível gravar. Detalhes no registro do programa."
//                                        (a statement that only reads: "Não foi possível ler os dados. ...")
// "Nada foi gravado" is said only where a write was tried: the messages of a read say what they
// say without it.
#include <QString>

#include <functional>

class DbConnection;
struct DbEndpoint;

namespace ServerErrors {

// While it lives, a server error about a column of `table` met on `connection` (a text too
// long, a value out of range, a missing reference) names that column by `caption(column)`
// when it gives a text, as the dataset that writes the row calls its field. Scopes nest (on
// the connection's thread, the thread of the work); the innermost one of the connection speaks.
class ColumnCaptions
{
public:
    ColumnCaptions(const DbConnection &connection, const QString &table,
                   std::function<QString(const QString &column)> caption);
    ~ColumnCaptions();
    ColumnCaptions(const ColumnCaptions &) = delete;
    ColumnCaptions &operator=(const ColumnCaptions &) = delete;

    // The caption the scopes in force give `column` on `connection`; `table` (empty: any)
    // must be the scope's. Empty when none gives one.
    static QString captionOf(const DbConnection &connection, const QString &table, const QString &column);

private:
    const DbConnection *m_connection;
    ColumnCaptions *m_outer;
    QString m_table;
    std::function<QString(const QString &)> m_caption;
};

// The column a server error names, as the server spells it ("Data too long for column 'X' at
// row 1", "... for column `schema`.`table`.`X` at row 1", "Column 'X' cannot be null", the
// FOREIGN KEY (`X`) of a refused child row); empty when it names none or several.
QString columnNamed(int nativeCode, const QString &serverText);
// The table the error names along with its column ("`schema`.`table`.`X`"), as
// "schema.table"; empty when it names none.
QString tableNamed(int nativeCode, const QString &serverText);

// A column's name as a reader writes it (LegendaColuna::deColuna): "Pac_NomeSocial" gives "Nome
// social", "Con_TipoAtendimento" "Tipo de atendimento", "Pac_Endereco" "Endereço", "nome" "Nome".
QString readableColumnName(const QString &column);

// What the message says of the column the error names: its caption (a dataset's field
// caption, or else readableColumnName) and, for a text column, the characters it holds (0
// when unknown).
struct Column
{
    QString caption;
    int length = 0;
};

// The message for the error of code `nativeCode`; never empty, never the server's text (but
// for a routine's own refusal). `reading`: the work only reads (opening a list, a search), so
// the message does not say "Nada foi gravado".
QString userMessage(int nativeCode, const QString &serverText, const Column &column = {}, bool reading = false);

// What the work that failed was doing, as the data layer knows it (DbConnection::Proposito, the
// statement itself): reading (a window opened, a search), writing (a post, an apply, a write
// statement, a transaction), or not known (a bare lease, a routine called outside both).
enum class Acesso { Indefinido, Leitura, Gravacao };

// The server a connection's settings point to, as the messages name it: this computer's (its
// socket, or a loopback address: 127.0.0.0/8, ::1, "localhost"; the one ./run.sh starts) or the
// clinic's, by its host name (any other name, "127.evil.example" too).
struct Servidor
{
    bool local = true;
    QString host; // the clinic's server, when not local

    static Servidor de(const DbEndpoint &endpoint);
};
// The server as the messages name it after "servidor de dados": "deste computador", "da clínica
// (srv01)" (the host as one line of plain words, cut past 60 characters), "da clínica".
QString nomeDoServidor(const Servidor &servidor);

// Whether the error is the loss of the server (the connection is gone; the transaction, if
// any, was undone by the server).
bool isLostConnection(int nativeCode);

// A connect that failed in the middle of the work (the start-up has messages of its own,
// classifyConnectError), naming the server and saying what was not done:
//   "Não foi possível conectar ao servidor de dados deste computador. Nada foi gravado; verifique
//   se ele foi iniciado (./run.sh) e tente novamente."   (a write, this computer's server)
//   "Não foi possível conectar ao servidor de dados da clínica (srv01). Os dados não foram lidos;
//   verifique se ele está ligado e ao alcance da rede e tente novamente."   (a read, the clinic's)
// and without either sentence's first clause where the work is not known. The host comes from
// the settings: it is shown as one line of plain words (control and format characters become a
// space) and cut past 60 characters. An account or schema the server refuses (1044, 1045, 1698,
// 1049) says so (connectFailureReason) instead, and so does a name of the clinic's server that the
// network does not know (2005): "O nome do servidor de dados da clínica (srv01) não foi encontrado
// na rede. Nada foi gravado. Confira se este computador está na rede; se estiver, avise quem
// mantém o sistema de que esse nome não foi encontrado."
QString connectFailureMessage(Acesso acesso, const Servidor &servidor, int nativeCode = 0);
// Why the last attempt to reach the server failed, as the status line's tool tip says it (the
// server's own text goes to the log): a connect refused for the account (1044, 1045, 1698) "O
// servidor de dados recusou o acesso deste terminal.", a schema the server lacks (1049) "O banco
// de dados não foi encontrado no servidor.", a server name not found (2005) "O nome do servidor
// de dados não foi encontrado na rede.", any other "Não foi possível conectar ao servidor de
// dados."; a connection lost under a statement "A conexão com o servidor foi perdida.".
QString connectFailureReason(int nativeCode);
QString lostConnectionReason();
QString lostConnectionMessage(); // "A conexão com o servidor foi perdida. Nada foi gravado; tente novamente."
// "A conexão com o servidor foi perdida. Os dados não foram lidos; tente novamente."
QString lostConnectionReadMessage();
QString genericWriteMessage();   // "Não foi possível gravar. Detalhes no registro do programa."
QString genericReadMessage();    // "Não foi possível ler os dados. Detalhes no registro do programa."

} // namespace ServerErrors
