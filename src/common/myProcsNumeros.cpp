#include "myProcsNumeros.h"

#include "Dinheiro.h"
#include "myProcsTexto.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace myProcs {

namespace {

// `bruto` (the value already scaled to the last place kept) rounded to a whole number, halves
// away from zero, straight from its binary value, when that gives what the decimal reading
// (inteiroDecimal) gives: under 10^9 the binary product and the 15-digit reading differ by less
// than 10^-5, so a value whose fraction lies farther than that from a half rounds the same way
// (the common case, and much the cheaper). Nothing otherwise.
std::optional<double> inteiroDoBinario(double bruto)
{
    if (!(std::fabs(bruto) < 1e9) || std::fabs(std::fabs(bruto - std::trunc(bruto)) - 0.5) <= 1e-5)
        return std::nullopt;
    double r = std::trunc(bruto);
    const double f = bruto - r;
    if (f >= 0.5)
        r += 1;
    else if (f <= -0.5)
        r -= 1;
    return r;
}

// The decimal times 10^casas rounded to a whole number, halves away from zero, in integer
// arithmetic: its digits without sign, "0" for zero.
std::string inteiroArredondado(const DecimalMaisCurto &d, int casas)
{
    const int ultima = d.expoente + casas; // the power of ten of the last digit, moved
    if (ultima >= 0)
        return d.digitos == "0" ? d.digitos : d.digitos + std::string(size_t(ultima), '0');
    const int inteiros = int(d.digitos.size()) + ultima; // digits before the point
    std::string r = inteiros > 0 ? d.digitos.substr(0, size_t(inteiros)) : std::string("0");
    const bool sobe = inteiros >= 0 && d.digitos[size_t(inteiros)] >= '5';
    if (sobe) {
        int i = int(r.size()) - 1;
        for (; i >= 0 && r[size_t(i)] == '9'; --i)
            r[size_t(i)] = '0';
        if (i < 0)
            r.insert(r.begin(), '1');
        else
            ++r[size_t(i)];
    }
    const size_t primeiro = r.find_first_not_of('0');
    return primeiro == std::string::npos ? std::string("0") : r.substr(primeiro);
}

// The value times 10^casas rounded to a whole number on its decimal value, halves away from zero,
// as its digits without sign ("0" for zero). The decimal value is the shortest text of the value,
// moved by `casas` places, read to 15 significant digits (to 15 decimals when it is under 1)
// while they reach below the units; from 10^14 on it is that text as it is. SqlDinheiro::aoCentavo
// reads a DOUBLE the same way, step by step, so the server and the program round alike.
std::string inteiroDecimal(const DecimalMaisCurto &valor, int casas)
{
    DecimalMaisCurto d = valor;
    d.expoente += casas;
    if (d.digitos != "0") {
        const int primeira = d.expoente + int(d.digitos.size()) - 1; // the power of ten of the first digit
        const int ultimaLida = std::max(primeira - 14, -15);
        if (ultimaLida < 0 && ultimaLida > d.expoente) {
            d.digitos = inteiroArredondado(d, -ultimaLida);
            d.expoente = ultimaLida;
        }
    }
    return inteiroArredondado(d, 0);
}

} // namespace

DecimalMaisCurto decimalMaisCurto(double valor)
{
    char texto[64];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::scientific).ptr;
    const std::string_view s(texto, size_t(fim - texto)); // "-1.0000000000000001e+13"
    DecimalMaisCurto d;
    size_t i = 0;
    if (s[i] == '-') {
        d.negativo = true;
        ++i;
    }
    const size_t e = s.find('e');
    for (; i < e; ++i)
        if (s[i] != '.')
            d.digitos += s[i];
    size_t inicioExpoente = e + 1;
    if (s[inicioExpoente] == '+')
        ++inicioExpoente;
    int potencia = 0;
    std::from_chars(s.data() + inicioExpoente, s.data() + s.size(), potencia);
    d.expoente = potencia - int(d.digitos.size() - 1);
    return d;
}

double TBRound(double valor, int casas)
{
    if (!std::isfinite(valor))
        return valor;
    const double p = std::pow(10.0, casas);
    if (!std::isfinite(valor * p) || p == 0)
        return valor; // beyond what a double can scale: nothing to round
    if (const std::optional<double> r = inteiroDoBinario(valor * p)) {
        const double out = *r / p;
        return out == 0 ? 0.0 : out; // no "-0"
    }
    const DecimalMaisCurto d = decimalMaisCurto(valor);
    // appended in steps: GCC 12's -Wrestrict misreads a chain of + on a literal in Release
    std::string r = d.negativo ? "-" : "";
    r += inteiroDecimal(d, casas);
    r += "e";
    r += std::to_string(-casas);
    double out = 0;
    std::from_chars(r.data(), r.data() + r.size(), out); // the nearest double
    return out == 0 ? 0.0 : out;
}

std::optional<qint64> TBRoundInteiro(double valor, int casas)
{
    if (!std::isfinite(valor) || casas < 0)
        return std::nullopt;
    const double bruto = valor * std::pow(10.0, casas);
    if (!std::isfinite(bruto))
        return std::nullopt;
    if (const std::optional<double> r = inteiroDoBinario(bruto))
        return qint64(*r);
    const DecimalMaisCurto d = decimalMaisCurto(valor);
    const std::string r = inteiroDecimal(d, casas);
    quint64 v = 0;
    const auto lido = std::from_chars(r.data(), r.data() + r.size(), v);
    const quint64 limite = quint64(std::numeric_limits<qint64>::max());
    if (lido.ec != std::errc() || v > limite)
        return std::nullopt;
    return d.negativo ? -qint64(v) : qint64(v);
}

std::optional<double> LeValorMoeda(const QString &text)
{
    const QString s = Alltrim(text);
    auto digit = [&](qsizetype i) { return i < s.size() && s.at(i) >= u'0' && s.at(i) <= u'9'; };
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    int mantissaDigits = 0;
    for (; digit(i); ++i)
        ++mantissaDigits;
    if (i < s.size() && s.at(i) == u',')
        for (++i; digit(i); ++i)
            ++mantissaDigits;
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        ++i;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
            ++i;
        int expDigits = 0;
        for (; digit(i); ++i)
            ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    QString c = s;
    c.replace(u',', u'.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString FormataMoeda(double valor)
{
    if (!std::isfinite(valor))
        return QString();
    const double r = TBRound(valor, 2);
    const QString plain = QString::number(std::fabs(r), 'f', 2); // "1234.50"
    const qsizetype dot = plain.indexOf(u'.');
    const QString inteiro = plain.left(dot);
    QString agrupado;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado.append(u'.');
        agrupado.append(inteiro.at(i));
    }
    const QString texto = QStringLiteral("R$ ") + agrupado + u',' + plain.mid(dot + 1);
    if (r < 0)
        return QStringLiteral("-") + texto;
    return texto;
}

namespace {

const char16_t *const kUnidades[20] = {
    u"", u"um", u"dois", u"três", u"quatro", u"cinco", u"seis", u"sete", u"oito", u"nove",
    u"dez", u"onze", u"doze", u"treze", u"quatorze", u"quinze", u"dezesseis", u"dezessete",
    u"dezoito", u"dezenove",
};
const char16_t *const kDezenas[10] = {
    u"", u"", u"vinte", u"trinta", u"quarenta", u"cinquenta", u"sessenta", u"setenta",
    u"oitenta", u"noventa",
};
const char16_t *const kCentenas[10] = {
    u"", u"cento", u"duzentos", u"trezentos", u"quatrocentos", u"quinhentos", u"seiscentos",
    u"setecentos", u"oitocentos", u"novecentos",
};
const char16_t *const kEscalaSingular[5] = {u"", u"mil", u"milhão", u"bilhão", u"trilhão"};
const char16_t *const kEscalaPlural[5] = {u"", u"mil", u"milhões", u"bilhões", u"trilhões"};

// 1..99
QString dezenaPorExtenso(int r)
{
    if (r >= 20) {
        QString w = QString::fromUtf16(kDezenas[r / 10]);
        if (r % 10 != 0)
            w += QStringLiteral(" e ") + QString::fromUtf16(kUnidades[r % 10]);
        return w;
    }
    return QString::fromUtf16(kUnidades[r]);
}

// 1..999
QString grupoPorExtenso(int g)
{
    if (g == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (g / 100 > 0)
        parts << QString::fromUtf16(kCentenas[g / 100]);
    if (g % 100 > 0)
        parts << dezenaPorExtenso(g % 100);
    return parts.join(QStringLiteral(" e "));
}

const QString kErroValor = QStringLiteral("Erro: valor superior a 999 trilhões.");

} // namespace

QString valorPorExtenso(double valor)
{
    if (std::isnan(valor))
        return QString();
    if (std::isinf(valor))
        return kErroValor;
    if (valor < 0) {
        // "menos" only before an amount: one that rounds to zero reads as zero does, and one
        // beyond the range gives the error alone
        const QString positivo = valorPorExtenso(-valor);
        return positivo == QLatin1String("zero") || positivo == kErroValor ? positivo
                                                                           : QStringLiteral("menos ") + positivo;
    }
    if (valor == 0)
        return QStringLiteral("zero");

    if (std::trunc(valor) >= 1e15)
        return kErroValor;
    // To the cent by the one rule of every amount (Dinheiro): 0.999 is a whole real more.
    const qint64 emCentavos = Dinheiro::deReais(valor).centavos();
    const qint64 inteiro = emCentavos / 100;
    const int centavos = int(emCentavos % 100);
    if (inteiro >= 1000000000000000LL)
        return kErroValor;

    QString words;
    bool singular = false;
    // "reais" when units or thousands are written, "de reais" for round millions and above.
    const bool reais = inteiro % 1000000 != 0;
    qint64 resto = inteiro;
    for (int grupo = 0; resto > 0 && grupo < 5; ++grupo) {
        const int g = int(resto % 1000);
        resto /= 1000;
        if (g != 0) {
            QString w = grupoPorExtenso(g);
            if (g == 1) {
                if (grupo == 0)
                    singular = true;
                else
                    w += u' ' + QString::fromUtf16(kEscalaSingular[grupo]);
            } else if (grupo > 0) {
                w += u' ' + QString::fromUtf16(kEscalaPlural[grupo]);
            }
            words = words.isEmpty() ? w : w + QStringLiteral(", ") + words;
        }
    }

    if (!words.isEmpty()) {
        if (singular)
            words += QStringLiteral(" real");
        else if (reais)
            words += QStringLiteral(" reais");
        else
            words += QStringLiteral(" de reais");
    }
    if (centavos != 0) {
        if (!words.isEmpty())
            words += QStringLiteral(" e ");
        if (centavos == 1)
            words += QStringLiteral("um centavo");
        else
            words += dezenaPorExtenso(centavos) + QStringLiteral(" centavos");
    }
    return words.isEmpty() ? QStringLiteral("zero") : words;
}

QString DataInglesa(const QString &data)
{
    return data.mid(6, 4) + u'-' + data.mid(3, 2) + u'-' + data.mid(0, 2);
}

QString CalculaIdade(const QDate &nascimento, const QDate &referencia)
{
    if (!nascimento.isValid() || !referencia.isValid())
        return QString();
    const int y1 = nascimento.year(), m1 = nascimento.month(), d1 = nascimento.day();
    const int y2 = referencia.year(), m2 = referencia.month(), d2 = referencia.day();

    int anos = y2 - y1;
    if (anos > 0 && (m2 < m1 || (m2 == m1 && d2 < d1)))
        --anos;
    int meses;
    if (m2 < m1)
        meses = m2 - m1 + 12 - (d2 < d1 ? 1 : 0);
    else if (m2 == m1)
        meses = d2 < d1 ? 11 : 0;
    else
        meses = m2 - m1 - (d2 < d1 ? 1 : 0);

    QString out;
    if (anos >= 1)
        out += QString::number(anos) + u'A';
    if (meses >= 1)
        out += QString::number(meses) + u'M';
    return out;
}

namespace {
QDate leData(const QString &text)
{
    const QStringList p = Alltrim(text).split(u'/');
    if (p.size() != 3 || p.at(2).size() != 4)
        return QDate();
    for (const QString &x : p) {
        if (x.isEmpty() || x.size() > 4)
            return QDate();
        for (QChar c : x)
            if (c < u'0' || c > u'9')
                return QDate();
    }
    if (p.at(0).size() > 2 || p.at(1).size() > 2)
        return QDate();
    return QDate(p.at(2).toInt(), p.at(1).toInt(), p.at(0).toInt());
}
} // namespace

std::optional<int> idade(const QString &nascimento, const QString &referencia)
{
    const QDate n = leData(nascimento);
    const QDate r = leData(referencia);
    if (!n.isValid() || !r.isValid())
        return std::nullopt;
    int anos = r.year() - n.year();
    if (r.month() < n.month() || (r.month() == n.month() && r.day() < n.day()))
        --anos;
    return anos;
}

QString NomeDoMes(int mes, bool abreviado)
{
    static const char16_t *const nomes[12] = {
        u"janeiro", u"fevereiro", u"março", u"abril", u"maio", u"junho",
        u"julho", u"agosto", u"setembro", u"outubro", u"novembro", u"dezembro",
    };
    if (mes < 1 || mes > 12)
        return QString();
    const QString nome = QString::fromUtf16(nomes[mes - 1]);
    return abreviado ? nome.left(3) : nome;
}

QString DiaDaSemana(int dia, bool abreviado)
{
    static const char16_t *const nomes[7] = {
        u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira",
        u"quinta-feira", u"sexta-feira", u"sábado",
    };
    if (dia < 0 || dia > 6)
        return QString();
    const QString nome = QString::fromUtf16(nomes[dia]);
    return abreviado ? nome.left(3) : nome;
}

QString DataPorExtenso(const QString &cidade, const QDate &data)
{
    if (!data.isValid())
        return QString();
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ")
           + NomeDoMes(data.month(), false) + QStringLiteral(" de ")
           + QString::number(data.year()).rightJustified(4, u'0') + QStringLiteral(" (")
           + DiaDaSemana(data.dayOfWeek() % 7, true) + QStringLiteral(").");
}

QString TextoExibicao(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: {
        QString s = QString::number(valor.toDouble(), 'g', 15);
        s.replace(u'.', u',');
        return s;
    }
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return valor.toString();
    }
}

} // namespace myProcs
