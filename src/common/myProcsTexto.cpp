/*
 * Checks, cleans and formats the short texts of Brazilian forms (document numbers, state codes,
 * phones, names) and also draws random passwords. The functions keep nothing between calls apart
 * from constant tables built on first use, so the order of calls does not matter. They build on
 * one another: the integer checks share readInteger, CaixaMista first runs RetirarEspacosExtras
 * and Alltrim, and RemoveCaracteresInvalidos ends in TrocaCaracterEspecial. Bad input is reported
 * through the result alone: false from a check, and from the text functions an empty text, the
 * input or its bare digits, or, in FormataNumeroDefinido, a message.
 */
#include "myProcsTexto.h"

#include "myProcsNumeros.h"

#include <QHash>
#include <QRandomGenerator>

#include <limits>

namespace myProcs {

namespace {

// Narrower than QChar::isDigit, which also accepts the digits of other scripts; for those,
// subtracting '0' would not give the digit's value.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The caller must have checked the character with isAsciiDigit and the index against the size;
// neither is tested here.
int digitAt(const QString &s, qsizetype i)
{
    return s.at(i).unicode() - u'0';
}

// Reads optional sign and decimal digits only (no blanks, no hexadecimal) into 64 bits.
bool readInteger(const QString &text, bool allowNegative, quint64 limitPositive, quint64 limitNegative)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // An empty text or a lone sign holds no number.
    if (i >= text.size())
        return false;
    const quint64 limit = negative ? limitNegative : limitPositive;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i)))
            return false;
        const quint64 d = quint64(digitAt(text, i));
        // Tested before the multiplication, since a wrapped value would look small again. With the
        // limit 9223372036854775807 and 922337203685477580 read so far, a final 7 still fits,
        // while for 8 the quotient drops to 922337203685477579 and the text is refused.
        if (value > (limit - d) / 10)
            return false;
        value = value * 10 + d;
    }
    // "-0" passes even where negatives are not allowed, because its value is zero.
    return !negative || allowNegative || value == 0;
}

} // namespace

// ---- validation -------------------------------------------------------------------------

bool CpfOK(const QString &cpf)
{
    // Exactly 11 bare digits are wanted; a CPF with its dots and dash is refused, so strip them
    // first.
    if (cpf.size() != 11)
        return false;
    for (QChar c : cpf)
        if (!isAsciiDigit(c))
            return false;
    // One digit repeated would pass the arithmetic below: for eleven 1s the sums are 54 and 65,
    // both leave 10, and both check digits come out as 1.
    if (cpf == QString(11, cpf.at(0)))
        return false;

    // Weights fall from count + 1 to 2, and a result of 10 or 11 becomes 0. For 111444777 the sum
    // is 162, the remainder 8 and the digit 3; with that 3 included the sum is 204, the remainder
    // 6 and the digit 5, so 11144477735 is valid. The second call reads the typed first digit,
    // which is sound because && has already proved it equal to the computed one.
    auto checkDigit = [&](int count) {
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += digitAt(cpf, i) * (count + 1 - i);
        const int d = 11 - sum % 11;
        return d >= 10 ? 0 : d;
    };
    return checkDigit(9) == digitAt(cpf, 9) && checkDigit(10) == digitAt(cpf, 10);
}

bool CnpjOK(const QString &cnpj)
{
    if (cnpj.size() <= 12)
        return false;
    QList<int> digits;
    // The last two characters are left out: they are the check digits, compared as text at the
    // end. Dots, slash and dash are skipped, so the number may come formatted or bare.
    for (qsizetype i = 0; i < cnpj.size() - 2; ++i) {
        const QChar c = cnpj.at(i);
        if (c == u'/' || c == u'-' || c == u'.')
            continue;
        if (!isAsciiDigit(c))
            return false;
        digits.append(c.unicode() - u'0');
    }
    int sum = 0;
    // The weights run 5 4 3 2 and then 9 down to 2. For 112223330001 the sum is 102, the remainder
    // 3 and the first check digit 8.
    for (int i = 1; i <= digits.size(); ++i)
        sum += digits.at(i - 1) * (i <= 4 ? 6 - i : 14 - i);
    const int d1 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    sum = 0;
    // Same scheme moved by one place, 6 5 4 3 2 and then 9 down to 3, leaving weight 2 for the
    // first check digit. For 112223330001 this gives 104, plus 2 * 8 makes 120, the remainder is
    // 10 and the second digit 1, so the number must end in "81".
    for (int i = 1; i <= digits.size(); ++i)
        sum += digits.at(i - 1) * (i <= 5 ? 7 - i : 15 - i);
    sum += 2 * d1;
    const int d2 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    return cnpj.right(2) == QString::number(d1) + QString::number(d2);
}

bool ValidarEMail(const QString &text)
{
    const QString s = Alltrim(text);
    if (s.isEmpty())
        return false;
    // Both positions are those of the first occurrence; later ones are dealt with by the tests
    // further down.
    const qsizetype at = s.indexOf(u'@');
    const qsizetype dot = s.indexOf(u'.');
    if (at < 0 || dot < 0)
        return false;
    const qsizetype last = s.size() - 1;
    if (at == 0 || at == last || dot == 0 || dot == last || s.contains(u' '))
        return false;
    // Refuses a first dot directly before or after the first at sign, as in "a.@b" or "a@.b".
    if (at - dot == 1 || dot - at == 1)
        return false;
    static const QString forbidden = QStringLiteral("!#$%¨&*()+=§¬¢¹²³£´`çÇ,;:<>~^?/\\|[]{}ºª°");
    for (QChar c : s)
        if (forbidden.contains(c))
            return false;
    if (s.contains(QLatin1String("..")))
        return false;
    if (s.count(u'@') != 1 || s.endsWith(u'.'))
        return false;
    return s.at(0) != u'-' && s.at(0) != u'_';
}

// The comparison is exact: "sp" or "SP " is refused, so callers trim and upper-case first. The
// list holds the same codes as the table in UFNumerica; a change to one belongs in the other.
bool UFValida(const QString &uf)
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO"), QStringLiteral("EX"),
    };
    return ufs.contains(uf);
}

bool ValidaHora(const QString &text)
{
    // "HH:MM" or "HH:MM:SS"; the two-digit hour is required (character 3 must be the colon).
    if (text.size() != 5 && text.size() != 8)
        return false;
    // Indexes without a bounds check; the test of the length above is what keeps positions up to
    // 4, or up to 7 in the long form, inside the text.
    auto twoDigits = [&](qsizetype i, int max) {
        if (!isAsciiDigit(text.at(i)) || !isAsciiDigit(text.at(i + 1)))
            return false;
        return digitAt(text, i) * 10 + digitAt(text, i + 1) <= max;
    };
    if (text.at(2) != u':' || !twoDigits(0, 23) || !twoDigits(3, 59))
        return false;
    if (text.size() == 8)
        return text.at(5) == u':' && twoDigits(6, 59);
    return true;
}

// Accepts whole numbers up to the unsigned 64-bit maximum, with an optional plus sign; blanks,
// separators and the empty text are refused.
bool IsNumeric(const QString &text)
{
    return readInteger(text, false, std::numeric_limits<quint64>::max(), 0);
}

bool ValidaNumeros(const QString &text)
{
    // The negative limit is one larger because a signed 64-bit number reaches -9223372036854775808
    // but only +9223372036854775807.
    return readInteger(text, true, quint64(std::numeric_limits<qint64>::max()),
                       quint64(std::numeric_limits<qint64>::max()) + 1);
}

bool ValidaValorMoeda(const QString &text)
{
    return LeValorMoeda(text).has_value();
}

// Both bounds are included, and the size counts UTF-16 units, so a character outside the basic
// plane counts as two. Blanks count as well.
bool ValidaTamanhoCampo(const QString &text, int minimo, int maximo)
{
    return minimo <= text.size() && text.size() <= maximo;
}

bool ValidaTamanhoCampoMaximo(const QString &text, int maximo)
{
    return text.size() <= maximo;
}

bool ValidaTamanhoCampoMinimo(const QString &text, int minimo)
{
    return text.size() >= minimo;
}

bool validaNomeSobrenome(const QString &nome)
{
    // Empty parts are skipped so that doubled or trailing blanks do not pass for a surname: "Ana
    // " gives one part, "Ana Lima" two.
    return nome.split(u' ', Qt::SkipEmptyParts).size() >= 2;
}

// ---- text -------------------------------------------------------------------------------

QString Alltrim(const QString &text)
{
    // Cuts every character up to code 32 at both ends, tabs and line breaks included; a no-break
    // space (160) stays. A text of blanks alone makes b meet e and gives an empty text.
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= u' ')
        ++b;
    while (e > b && text.at(e - 1).unicode() <= u' ')
        --e;
    return text.mid(b, e - b);
}

QString RetirarEspacosExtras(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Compares with the last character written, so a run of blanks leaves one, also at the
        // start of the text. Tabs and line breaks are not collapsed.
        if (text.at(i) == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out.append(text.at(i));
    }
    return out;
}

// Knows only the lower-case numerals from one to ten; CaixaMista lower-cases each word before
// asking.
bool EhNumeroRomano(const QString &palavra)
{
    static const QStringList romanos = {
        QStringLiteral("i"),   QStringLiteral("ii"), QStringLiteral("iii"), QStringLiteral("iv"),
        QStringLiteral("v"),   QStringLiteral("vi"), QStringLiteral("vii"), QStringLiteral("viii"),
        QStringLiteral("ix"),  QStringLiteral("x"),
    };
    return romanos.contains(palavra);
}

QString CaixaMista(const QString &text)
{
    const QString s = Alltrim(RetirarEspacosExtras(text));
    if (s.isEmpty())
        return QString();

    // Searched as one string, so parts of the entries match too: "da", "do" and "e" stay lower
    // case through "das", "dos" and "de".
    static const QString minusculas = QStringLiteral("ás|às|das|é|de|dos|dó|aos");
    auto capitalised = [](const QString &w) {
        return w.isEmpty() ? w : w.left(1).toUpper() + w.mid(1);
    };
    // A word ends at a blank; anything else (tabs, punctuation) belongs to the word.
    const QStringList words = s.split(u' ', Qt::SkipEmptyParts);
    QString out;
    for (qsizetype n = 0; n < words.size(); ++n) {
        QString w = words.at(n).toLower();
        // The first word is capitalised without the tests for particles and numerals: "DE SOUZA
        // II" becomes "De Souza II".
        if (n == 0) {
            out = capitalised(w);
            continue;
        }
        QString tail;
        const char16_t last = w.back().unicode();
        // Decides whether the last character belongs to the word: a digit, a plain letter or an
        // accented Latin-1 letter. The gap at 247 and 248 leaves out the division sign and "ø".
        const bool keeps = (last >= u'0' && last <= u'9') || (last >= u'a' && last <= u'z')
                           || (last >= 224 && last <= 246) || (last >= 249 && last <= 255);
        if (!keeps) {
            // One closing mark is set aside so that the word is looked up without it, then put
            // back: "ii," is found as a numeral and becomes "II,". A word that is only a mark
            // leaves w empty, which capitalised accepts.
            tail = w.right(1);
            w.chop(1);
        }
        const bool particula = !w.isEmpty() && minusculas.contains(w); // stays lower case
        if (!particula)
            w = EhNumeroRomano(w) ? w.toUpper() : capitalised(w);
        out += u' ' + w + tail;
    }
    return out;
}

QString RemoveAcentos(const QString &text)
{
    static const QString de = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    // Character k here replaces character k of the string above, so both must keep the same length
    // and order. Letters outside the table, such as "ñ", are left as they are.
    static const QString para = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = de.indexOf(out.at(i));
        if (k >= 0)
            out[i] = para.at(k);
    }
    return out;
}

QString UFNumerica(const QString &uf)
{
    // Text that is already numeric goes back unchanged, without a check that it is a known code.
    // An unknown abbreviation, or one in lower case, gives an empty text.
    if (IsNumeric(uf))
        return uf;
    static const QHash<QString, QString> codigos = [] {
        const char *pares[][2] = {
            {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
            {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
            {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
            {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
            {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"EX", "98"},
        };
        QHash<QString, QString> h;
        for (const auto &p : pares)
            h.insert(QLatin1String(p[0]), QLatin1String(p[1]));
        return h;
    }();
    return codigos.value(uf);
}

QString TrocaCaracterEspecial(const QString &text, bool /*flag*/)
{
    static const QString permitidos = QStringLiteral(" ,.()+-_%*/;:");
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        // Upper-casing first means the tables need only capitals, and the whole result is in upper
        // case: "ação" becomes "ACAO" and "R$ 5" becomes "RS 5".
        const QChar c = ch.toUpper();
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || permitidos.contains(c)) {
            out.append(c);
            continue;
        }
        switch (u) {
        case u'Á': case u'À': case u'Ã': case u'Â': case u'Ä': out.append(u'A'); break;
        case u'É': case u'È': out.append(u'E'); break;
        case u'Í': case u'Ì': out.append(u'I'); break;
        case u'Ó': case u'Ò': case u'Ö': case u'Õ': case u'Ô': out.append(u'O'); break;
        case u'Ú': case u'Ù': case u'Ü': out.append(u'U'); break;
        case u'Ç': out.append(u'C'); break;
        case u'Ñ': out.append(u'N'); break;
        case u'$': out.append(u'S'); break;
        default: break; // anything else is left out
        }
    }
    return out;
}

QString RemoveCaracteresInvalidos(const QString &text)
{
    QString s = text;
    // Removal comes before the blanks are reduced because it can bring two together: "a & b"
    // becomes "a  b", then "a b".
    for (const QString &c : {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("Ø"),
                             QStringLiteral("&"), QStringLiteral("×"), QStringLiteral("\"")})
        s.remove(c, Qt::CaseInsensitive);
    // One left-to-right pass each, as written: four blanks end up as two.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    s.replace(QStringLiteral("   "), QStringLiteral(" "));
    s.replace(QStringLiteral("    "), QStringLiteral(" "));
    return TrocaCaracterEspecial(s);
}

QString ReplaceStr(const QString &text, const QString &antigo, const QString &novo)
{
    // An empty search text would be found at position 0 and put `novo` at the front, so the text
    // goes back unchanged.
    if (antigo.isEmpty())
        return text;
    const qsizetype i = text.indexOf(antigo);
    if (i < 0)
        return text;
    QString out = text;
    // Replaces the first occurrence only, unlike QString::replace with two texts.
    out.replace(i, antigo.size(), novo);
    return out;
}

QString TiraPonto(const QString &text)
{
    QString s = text;
    return s.remove(u'.');
}

QString TiraTraco(const QString &text)
{
    QString s = text;
    return s.remove(u'-');
}

void Split(QChar delimitador, const QString &text, QStringList &lista)
{
    lista.clear();
    const QChar quote = u'"';
    // a NUL character ends the text, as in the delimited-text reading this follows
    qsizetype n = text.indexOf(QChar(u'\0'));
    if (n < 0)
        n = text.size();
    auto isBlank = [&](qsizetype i) { return i < n && text.at(i).unicode() >= 1 && text.at(i).unicode() <= u' '; };
    qsizetype p = 0;
    while (isBlank(p))
        ++p;
    while (p < n) {
        QString item;
        // Inside quotes, blanks and delimiters are plain text and a doubled quote stands for one.
        // A quote that is not closed takes everything up to the end.
        if (text.at(p) == quote) {
            ++p;
            while (p < n) {
                if (text.at(p) == quote) {
                    if (p + 1 < n && text.at(p + 1) == quote) {
                        item.append(quote);
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item.append(text.at(p++));
            }
        } else {
            const qsizetype start = p;
            // A blank ends an unquoted item just as the delimiter does, so "a b;c" split at ';'
            // gives a, b and c. When the delimiter comes at once the item is empty, which is how
            // "a;;b" keeps its middle field.
            while (p < n && text.at(p).unicode() > u' ' && text.at(p) != delimitador)
                ++p;
            item = text.mid(start, p - start);
        }
        lista.append(item);
        while (isBlank(p))
            ++p;
        if (p < n && text.at(p) == delimitador) {
            // A delimiter as the very last character still announces an empty item, which the loop
            // would miss because p reaches n: "a;" gives "a" and "".
            if (p + 1 == n)
                lista.append(QString());
            do
                ++p;
            while (isBlank(p));
        }
    }
}

QString FullFill(const QString &text, int largura, const QString &preenche)
{
    if (text.size() >= largura)
        return text;
    // The filler is repeated once per missing character, so it must be a single character for the
    // result to have the exact width: "7" with width 3 and "0" gives "007".
    return preenche.repeated(largura - text.size()) + text;
}

QString FormataNumeroDefinido(const QString &text, int largura, const QString &alinhamento)
{
    // "D" pads with zeros on the left: "42" with width 5 gives "00042". Errors come back as the
    // text itself, so a caller has to tell a message from a number.
    if (alinhamento == u"D") {
        if (text.size() > largura)
            return QStringLiteral("Quantidade de casas do texto ultrapassa a informada.");
        return QString(largura - text.size(), u'0') + text;
    }
    if (alinhamento == u"E")
        return QString();
    return QStringLiteral("Alinhamento errado");
}

QString FmtCNPJ(const QString &cnpj)
{
    // Cuts by position without filtering, so it needs the 14 bare digits: 11222333000181 gives
    // 11.222.333/0001-81. Shorter input still receives all the punctuation, because mid gives an
    // empty text past the end.
    return cnpj.mid(0, 2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/' + cnpj.mid(8, 4)
           + u'-' + cnpj.mid(12, 2);
}

namespace {
QString onlyDigits(const QString &text)
{
    QString d;
    for (QChar c : text)
        if (isAsciiDigit(c))
            d.append(c);
    return d;
}
} // namespace

QString FmtCPF(const QString &cpf)
{
    // Reduced to digits first, so a CPF already formatted comes out the same. With a count other
    // than 11 the bare digits are returned, not the text given.
    const QString d = onlyDigits(cpf);
    if (d.size() != 11)
        return d;
    return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString FmtFone(const QString &fone)
{
    const QString f = Alltrim(fone);
    // The length alone picks the layout: 8 is a local number, 10 adds the area code, 11 has the
    // extra leading digit, and 12 starts with the country code. So 11900001234 gives (11)9
    // 0000-1234. Other lengths, such as the 13 characters of a formatted (11)3000-1234, return the
    // text as given, untrimmed.
    switch (f.size()) {
    case 8:
        return f.mid(0, 4) + u'-' + f.mid(4, 4);
    case 10:
        return u'(' + f.mid(0, 2) + u')' + f.mid(2, 4) + u'-' + f.mid(6, 4);
    case 11:
        return u'(' + f.mid(0, 2) + u')' + f.mid(2, 1) + u' ' + f.mid(3, 4) + u'-' + f.mid(7, 4);
    case 12:
        return u'+' + f.mid(0, 2) + u'(' + f.mid(2, 2) + u')' + f.mid(4, 4) + u'-' + f.mid(8, 4);
    default:
        return fone;
    }
}

QString FmtCEP(const QString &cep)
{
    const QString d = onlyDigits(cep);
    if (d.size() != 8)
        return d;
    // Eight digits are grouped 2, 3 and 3: 01001000 gives 01.001-000.
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'-' + d.mid(5, 3);
}

// `tipo` picks the alphabet, 1 to 7; another value, or a length of zero or less, gives an empty
// text. Each character is drawn on its own from the whole alphabet, so a password of type 1 may
// happen to hold no digit.
QString GetRandomPassword(int tamanho, int tipo)
{
    static const QString digitos = QStringLiteral("1234567890");
    static const QString maiusculas = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString minusculasAZ = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QString alfabeto;
    switch (tipo) {
    case 1: alfabeto = digitos + maiusculas + minusculasAZ; break;
    case 2: alfabeto = digitos + maiusculas; break;
    case 3: alfabeto = digitos + minusculasAZ; break;
    case 4: alfabeto = maiusculas + minusculasAZ; break;
    case 5: alfabeto = digitos; break;
    case 6: alfabeto = maiusculas; break;
    case 7: alfabeto = minusculasAZ; break;
    default: return QString();
    }
    if (tamanho <= 0)
        return QString();
    QString out;
    out.reserve(tamanho);
    // The operating system's generator, shared by the process and owned by Qt, so it needs no seed
    // and must not be deleted.
    auto *rng = QRandomGenerator::system();
    for (int i = 0; i < tamanho; ++i)
        out.append(alfabeto.at(rng->bounded(int(alfabeto.size()))));
    return out;
}

} // namespace myProcs
