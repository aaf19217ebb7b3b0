/*
 * Turns MySQL/MariaDB error codes and texts into Portuguese sentences for the user. For a refused
 * value, columnNamed() and tableNamed() pull the names out of the server's text, ColumnCaptions
 * finds the caption a screen gives that column, and userMessage() writes the sentence around it.
 * The caption scopes form a stack per thread, linked through m_outer, so they must end in the
 * reverse order of their creation. Failed connections take another path: Servidor::de() sorts the
 * endpoint into local or remote, and connectFailureMessage() words the advice to suit.
 */
#include "ServerErrors.h"

#include "DbEndpoint.h"
#include "LegendaColuna.h"

#include <QHostAddress>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace ServerErrors {

namespace {

// Head of this thread's stack of caption scopes, null when none is open. It returns a reference to
// the pointer itself, so that the constructor and destructor of ColumnCaptions can assign to it.
ColumnCaptions *&innermost()
{
    thread_local ColumnCaptions *scope = nullptr;
    return scope;
}

// "schema.table" and "table" name the same table.
bool sameTable(const QString &a, const QString &b)
{
    // Only the part after the last dot counts, so equal table names in two schemas also compare as
    // the same.
    return a.section(u'.', -1).compare(b.section(u'.', -1), Qt::CaseInsensitive) == 0;
}

// "column 'X'" or "column `schema`.`table`.`X`" (MariaDB writes the latter for a value it
// cannot convert); the last one the text holds, as a value quoted before it may look alike.
QStringList lastColumnReference(const QString &serverText)
{
    // The first alternative takes a backticked name with any number of qualifiers, the second a
    // name in single quotes. A doubled quote inside a name belongs to the name and does not end
    // it.
    static const QRegularExpression re(
        QStringLiteral(R"(column\s+((?:`(?:[^`]|``)*`\.)*`(?:[^`]|``)*`|'(?:[^']|'')*'))"),
        QRegularExpression::CaseInsensitiveOption);
    QString found;
    for (auto it = re.globalMatch(serverText); it.hasNext();)
        found = it.next().captured(1);
    if (found.isEmpty())
        return {};
    // The quoted form has no qualifier: the list holds the column alone, and tableNamed() then
    // finds no table.
    if (found.startsWith(u'\''))
        return {found.mid(1, found.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"))};
    QStringList parts;
    // Matches whole backticked parts instead of splitting at dots, so a dot inside a name does not
    // cut it. `s`.`t`.`X` gives s, t, X.
    static const QRegularExpression part(QStringLiteral("`((?:[^`]|``)*)`"));
    for (auto it = part.globalMatch(found); it.hasNext();)
        parts << it.next().captured(1).replace(QStringLiteral("``"), QStringLiteral("`"));
    return parts;
}

// The one column of a refused child row: "FOREIGN KEY (`X`) REFERENCES".
QString foreignKeyColumn(const QString &serverText)
{
    static const QRegularExpression re(QStringLiteral(R"(FOREIGN KEY \(([^)]*)\))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(serverText);
    if (!m.hasMatch())
        return {};
    const QStringList cols = m.captured(1).split(u',', Qt::SkipEmptyParts);
    // With a key of several columns the text does not tell which value was refused, so none is
    // named.
    if (cols.size() != 1)
        return {};
    QString c = cols.first().trimmed();
    if (c.startsWith(u'`') && c.endsWith(u'`') && c.size() >= 2)
        c = c.mid(1, c.size() - 2);
    return c;
}

// Gate for reading a column out of the server's text. For a code outside this list the text is not
// searched, so quoted data in it cannot pass for a column name. A code added here also needs a
// look at columnNamed() and tableNamed(), which treat 1452, 1216 and 1364 apart.
bool namesAColumn(int code)
{
    switch (code) {
    case 1048: case 1364: case 1264: case 1265: case 1292: case 1366: case 1367: case 1406: case 1411:
    case 1452: case 1216:
        return true;
    default:
        return false;
    }
}

QString quoted(const QString &caption) { return u'"' + caption + u'"'; }

} // namespace

// m_outer takes the current head before the body replaces it, which links the scopes. The head
// points at this very object and the connection is held by address, so the object must stay where
// it is and the connection must outlive it.
ColumnCaptions::ColumnCaptions(const DbConnection &connection, const QString &table,
                               std::function<QString(const QString &)> caption)
    : m_connection(&connection), m_outer(innermost()), m_table(table), m_caption(std::move(caption))
{
    innermost() = this;
}

// Puts back the head found at construction. That holds only if inner scopes are already gone and
// this runs on the thread that built the object.
ColumnCaptions::~ColumnCaptions() { innermost() = m_outer; }

// Searches from the innermost scope outwards, and the first non-empty caption wins. An inner scope
// that returns an empty caption for a column therefore lets an outer one answer.
QString ColumnCaptions::captionOf(const DbConnection &connection, const QString &table, const QString &column)
{
    for (const ColumnCaptions *c = innermost(); c; c = c->m_outer) {
        // An empty table, as tableNamed() gives for an unqualified column, fits any scope of this
        // connection.
        if (c->m_connection != &connection || !c->m_caption || (!table.isEmpty() && !sameTable(c->m_table, table)))
            continue;
        const QString caption = c->m_caption(column);
        if (!caption.isEmpty())
            return caption;
    }
    return {};
}

QString columnNamed(int nativeCode, const QString &serverText)
{
    if (!namesAColumn(nativeCode))
        return {};
    // Foreign key errors name the column inside the constraint's definition and not after the word
    // "column", so they need their own parser.
    if (nativeCode == 1452 || nativeCode == 1216)
        return foreignKeyColumn(serverText);
    if (nativeCode == 1364) {
        // "Field 'X' doesn't have a default value"
        static const QRegularExpression field(QStringLiteral(R"(Field\s+'((?:[^']|'')*)')"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = field.match(serverText);
        return m.hasMatch() ? m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")) : QString();
    }
    // The column is the last part of a qualified name: for `s`.`t`.`X` this returns X, and
    // tableNamed() returns s.t.
    const QStringList parts = lastColumnReference(serverText);
    return parts.isEmpty() ? QString() : parts.last();
}

// Empty when the text gives no qualifier, and for the codes whose column is not read by
// lastColumnReference().
QString tableNamed(int nativeCode, const QString &serverText)
{
    if (!namesAColumn(nativeCode) || nativeCode == 1452 || nativeCode == 1216 || nativeCode == 1364)
        return {};
    const QStringList parts = lastColumnReference(serverText);
    if (parts.size() < 2)
        return {};
    return parts.mid(0, parts.size() - 1).join(u'.');
}

QString readableColumnName(const QString &column)
{
    return LegendaColuna::deColuna(column);
}

bool isLostConnection(int nativeCode)
{
    // gone away, lost during a query, lost while reading; 1927: the server ended the connection (KILL)
    return nativeCode == 2006 || nativeCode == 2013 || nativeCode == 2055 || nativeCode == 1927;
}

QString lostConnectionMessage()
{
    return QStringLiteral("A conexão com o servidor foi perdida. Nada foi gravado; tente novamente.");
}

QString lostConnectionReadMessage()
{
    return QStringLiteral("A conexão com o servidor foi perdida. Os dados não foram lidos; tente novamente.");
}

namespace {

// A loopback address, which only this computer answers: 127.0.0.0/8, ::1 (or an IPv4 loopback
// mapped into IPv6), or the name "localhost". A name that merely begins like one
// ("127.evil.example") is any other host's.
bool enderecoDesteComputador(const QString &host)
{
    // An endpoint without a host counts as this computer.
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // An IPv6 address may come in brackets, which are taken off before it is parsed: [::1] becomes
    // ::1.
    const QString semColchetes = host.startsWith(u'[') && host.endsWith(u']') ? host.mid(1, host.size() - 2) : host;
    // Parses without a name lookup: a host name gives a null address and so counts as another
    // computer.
    const QHostAddress endereco(semColchetes);
    return !endereco.isNull() && endereco.isLoopback();
}

// The server's name as a message shows it: one line of plain words. Control and format
// characters (a line break, an escape, a direction override) and runs of blanks become one
// space, and a name past what a message holds is cut (the log has it whole). The box shows
// text as it is written, never as markup (Dialogs), so "<b>" reads as written.
QString nomeLegivel(const QString &host)
{
    constexpr qsizetype kNomeMaximo = 60; // characters, as a reader counts them
    // Holds whole code points, so that the cut below cannot split a surrogate pair and the limit
    // counts characters outside the BMP once.
    QList<char32_t> letras;
    bool espaco = false;
    for (const uint c : host.toUcs4()) {
        switch (QChar::category(char32_t(c))) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            // A blank is only noted here and written before the next visible character. Leading
            // and trailing blanks thus vanish and a run becomes one: " a \n b" gives "a b". The
            // continue goes on with the loop, not the switch.
            espaco = !letras.isEmpty();
            continue;
        default:
            break;
        }
        if (espaco)
            letras << U' ';
        espaco = false;
        letras << char32_t(c);
    }
    if (letras.size() > kNomeMaximo) {
        // Leaves room for the ellipsis: 59 characters plus one make the 60 allowed. A space left
        // at the cut is dropped, so the ellipsis follows a word.
        letras.resize(kNomeMaximo - 1);
        while (!letras.isEmpty() && letras.last() == U' ')
            letras.removeLast();
        letras << U'\u2026';
    }
    return QString::fromUcs4(letras.constData(), letras.size());
}

} // namespace

// A socket endpoint returns at once with the defaults of Servidor, its host unread. The host is
// kept only when it is not this computer, as the messages name just a remote server.
Servidor Servidor::de(const DbEndpoint &endpoint)
{
    Servidor s;
    if (endpoint.viaSocket)
        return s;
    const QString host = endpoint.host.trimmed();
    s.local = enderecoDesteComputador(host);
    if (!s.local)
        s.host = host;
    return s;
}

// Gives the words that follow "servidor de dados" in a sentence. A remote host "db01" reads "da
// clínica (db01)"; one with no visible character left after cleaning reads just "da clínica".
QString nomeDoServidor(const Servidor &servidor)
{
    const QString nome = nomeLegivel(servidor.host);
    return servidor.local   ? QStringLiteral("deste computador")
           : nome.isEmpty() ? QStringLiteral("da clínica")
                            : QStringLiteral("da clínica (%1)").arg(nome);
}

QString connectFailureMessage(Acesso acesso, const Servidor &servidor, int nativeCode)
{
    // Stays empty for an access that is neither a write nor a read, and the sentences below then
    // leave that part out.
    QString naoFeito;
    if (acesso == Acesso::Gravacao)
        naoFeito = QStringLiteral("Nada foi gravado");
    else if (acesso == Acesso::Leitura)
        naoFeito = QStringLiteral("Os dados não foram lidos");
    switch (nativeCode) {
    case 1044:
    case 1045:
    case 1698:
    case 1049:
        // the server answered: what it refused, and what was not done
        return connectFailureReason(nativeCode) + (naoFeito.isEmpty() ? QString() : u' ' + naoFeito + u'.');
    default:
        break;
    }
    const QString nome = nomeLegivel(servidor.host);
    // A local server falls through to the general message, whose advice is to start it.
    if (nativeCode == 2005 && !servidor.local) {
        // the name in the settings is not known on the network: no server to start or to turn on
        const QString qual = nome.isEmpty() ? QStringLiteral("O nome do servidor de dados da clínica")
                                            : QStringLiteral("O nome do servidor de dados da clínica (%1)").arg(nome);
        return qual + QStringLiteral(" não foi encontrado na rede.")
               + (naoFeito.isEmpty() ? QString() : u' ' + naoFeito + u'.')
               + QStringLiteral(" Confira se este computador está na rede; se estiver, avise quem mantém o sistema "
                                "de que esse nome não foi encontrado.");
    }
    const QString qual = nomeDoServidor(servidor);
    QString conselho = servidor.local
                           ? QStringLiteral("verifique se ele foi iniciado (./run.sh) e tente novamente.")
                           : QStringLiteral("verifique se ele está ligado e ao alcance da rede e tente novamente.");
    // The advice opens its own sentence when nothing stands before it, hence the capital.
    // Otherwise it follows a semicolon: "Os dados não foram lidos; verifique se ele está
    // ligado...".
    if (naoFeito.isEmpty())
        conselho[0] = conselho.at(0).toUpper();
    else
        conselho = naoFeito + QStringLiteral("; ") + conselho;
    // Both values go into one arg() call, which replaces in a single pass. With two chained calls,
    // a "%2" in the host name would be taken for the place of the advice.
    return QStringLiteral("Não foi possível conectar ao servidor de dados %1. %2").arg(qual, conselho);
}

// The bare cause, without server name, advice or what was not done; connectFailureMessage() adds
// the last of these for the refusals.
QString connectFailureReason(int nativeCode)
{
    switch (nativeCode) {
    case 1044:
    case 1045:
    case 1698:
        return QStringLiteral("O servidor de dados recusou o acesso deste terminal.");
    case 1049:
        return QStringLiteral("O banco de dados não foi encontrado no servidor.");
    case 2005:
        return QStringLiteral("O nome do servidor de dados não foi encontrado na rede.");
    default:
        return QStringLiteral("Não foi possível conectar ao servidor de dados.");
    }
}

QString lostConnectionReason()
{
    return QStringLiteral("A conexão com o servidor foi perdida.");
}

QString genericWriteMessage() { return QStringLiteral("Não foi possível gravar. Detalhes no registro do programa."); }

QString genericReadMessage() { return QStringLiteral("Não foi possível ler os dados. Detalhes no registro do programa."); }

// A lost connection is settled first, whatever the text says. The rest goes by code, and each case
// that can name a field has a second wording for an empty caption. Codes without a case end in the
// generic message, which points to the log.
QString userMessage(int nativeCode, const QString &serverText, const Column &column, bool reading)
{
    if (isLostConnection(nativeCode))
        return reading ? lostConnectionReadMessage() : lostConnectionMessage();
    // a read wrote nothing and does not say so
    const QString nada = reading ? QString() : QStringLiteral(" Nada foi gravado.");
    const QString campo = column.caption.isEmpty() ? QString() : quoted(column.caption);
    switch (nativeCode) {
    case 1644: {
        // SIGNAL of one of the program's routines (or triggers): its text is written for the user
        const QString own = serverText.trimmed();
        // Returned as it stands, without "Nada foi gravado" added. A blank text leaves the switch
        // for the generic message.
        if (!own.isEmpty())
            return own;
        break;
    }
    case 1062:
        return QStringLiteral("Já existe um registro com estes dados.") + nada;
    case 1406:
        if (campo.isEmpty())
            return QStringLiteral("Um texto é mais longo do que o campo aceita.") + nada;
        // One character needs the singular. A length of zero or less counts as unknown and gives
        // the sentence without a limit.
        if (column.length == 1)
            return QStringLiteral("O campo %1 aceita no máximo 1 caractere.").arg(campo) + nada;
        if (column.length > 0)
            return QStringLiteral("O campo %1 aceita no máximo %2 caracteres.").arg(campo).arg(column.length) + nada;
        return QStringLiteral("O texto de %1 é mais longo do que o campo aceita.").arg(campo) + nada;
    // The refused row is the parent here, so no single field is at fault and the caption is not
    // used.
    case 1451: case 1217:
        return QStringLiteral("Este registro não pode ser excluído nem alterado: há outros dados ligados a ele.")
               + nada;
    case 1452: case 1216:
        if (campo.isEmpty())
            return QStringLiteral("Um dos dados informados não existe mais no cadastro (pode ter sido excluído por "
                                  "outro usuário).")
                   + nada;
        return QStringLiteral("O valor informado em %1 não existe no cadastro (pode ter sido excluído por outro "
                              "usuário).")
                   .arg(campo)
               + nada;
    case 1264: case 1690:
        if (campo.isEmpty())
            return QStringLiteral("Um valor está fora dos limites aceitos pelo campo.") + nada;
        return QStringLiteral("O valor de %1 está fora dos limites aceitos pelo campo.").arg(campo) + nada;
    case 1265: case 1292: case 1366: case 1367: case 1411:
        if (campo.isEmpty())
            return QStringLiteral("Um valor informado não é válido para o seu campo.") + nada;
        return QStringLiteral("O valor de %1 não é válido para o campo.").arg(campo) + nada;
    case 1048: case 1364:
        if (campo.isEmpty())
            return QStringLiteral("Um campo obrigatório não foi preenchido.") + nada;
        return QStringLiteral("O campo %1 deve ser preenchido.").arg(campo) + nada;
    default:
        break;
    }
    return reading ? genericReadMessage() : genericWriteMessage();
}

} // namespace ServerErrors
