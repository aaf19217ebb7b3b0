#include "TissFormato.h"
#include "DinheiroBanco.h"

#include "myProcsNumeros.h"
#include "myProcsTexto.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace TissFormato {

namespace {

bool controle(char32_t c)
{
    return (c < 0x20 && c != U'\t' && c != U'\n') || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

// The ASCII text standing for a character outside ISO-8859-1, or nothing.
QString equivalente(char32_t c)
{
    switch (c) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
        return QStringLiteral("-");
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
        return QStringLiteral("'");
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
        return QStringLiteral("\"");
    case 0x2026:
        return QStringLiteral("...");
    default:
        break;
    }
    // a letter with marks: its base letter, when that one is plain ASCII
    const QString decomposta = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    if (!decomposta.isEmpty() && decomposta.at(0).unicode() < 0x80 && decomposta.at(0).isLetter())
        return decomposta.at(0);
    return {};
}

} // namespace

QString reduz(const QString &texto)
{
    // text of printable Latin-1 characters, tabs and line feeds stays as it is: such text is its
    // own composed form and holds nothing to replace (the common case, taken without a copy)
    bool comoEsta = true;
    for (const QChar ch : texto) {
        const char16_t c = ch.unicode();
        if (!((c >= 0x20 && c < 0x7F) || c == u'\n' || c == u'\t' || (c >= 0xA0 && c <= 0xFF))) {
            comoEsta = false;
            break;
        }
    }
    if (comoEsta)
        return texto;
    const QList<uint> pontos = texto.normalized(QString::NormalizationForm_C).toUcs4();
    QString saida;
    saida.reserve(pontos.size());
    for (qsizetype i = 0; i < pontos.size(); ++i) {
        const char32_t c = pontos.at(i);
        if (c == U'\r') {
            saida += QLatin1Char('\n');
            if (i + 1 < pontos.size() && pontos.at(i + 1) == U'\n')
                ++i;
        } else if (controle(c)) {
            saida += QLatin1Char('?');
        } else if (c <= 0xFF) {
            saida += QChar(char16_t(c));
        } else {
            const QString eq = equivalente(c);
            saida += eq.isEmpty() ? QStringLiteral("?") : eq;
        }
    }
    return saida;
}

QString aparado(const QVariant &valor)
{
    return valor.isNull() ? QString() : myProcs::Alltrim(valor.toString());
}

QString data(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    QDate dia;
    if (valor.typeId() == QMetaType::QDate)
        dia = valor.toDate();
    else if (valor.typeId() == QMetaType::QDateTime)
        dia = valor.toDateTime().date();
    else {
        static const QRegularExpression forma(
            QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})(\\s+\\d{1,2}:\\d{2}(:\\d{2})?)?$"));
        const QRegularExpressionMatch m = forma.match(aparado(valor));
        if (!m.hasMatch())
            return {};
        dia = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    if (!dia.isValid())
        return {};
    const int ano = dia.year();
    if (ano < 1000 || ano > 9999) // beyond four plain digits: as the calendar writes it
        return dia.toString(QStringLiteral("yyyy-MM-dd"));
    // yyyy-MM-dd, digit by digit: a lot writes thousands of dates
    const int mes = dia.month(), d = dia.day();
    const int digitos[] = {ano / 1000, ano / 100 % 10, ano / 10 % 10, ano % 10, -1, mes / 10, mes % 10,
                           -1,         d / 10,         d % 10};
    QString texto(10, Qt::Uninitialized);
    QChar *c = texto.data();
    for (const int digito : digitos)
        *c++ = digito < 0 ? QChar(u'-') : QChar(char16_t(u'0' + digito));
    return texto;
}

QString dinheiro(const QVariant &valor)
{
    return dinheiro(DinheiroBanco::le(valor));
}

QString dinheiro(Dinheiro valor)
{
    // DinheiroBanco::literal's text ("-" only below zero, the cents' two digits), written from
    // the right into one buffer: a lot writes thousands of amounts
    const qint64 c = valor.centavos();
    quint64 a = c < 0 ? quint64(0) - quint64(c) : quint64(c);
    char16_t texto[24];
    char16_t *p = texto + 24;
    *--p = char16_t(u'0' + a % 10);
    a /= 10;
    *--p = char16_t(u'0' + a % 10);
    a /= 10;
    *--p = u'.';
    do {
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a > 0);
    if (c < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), texto + 24 - p);
}

QString uf(const QVariant &valor)
{
    const QString texto = aparado(valor);
    return texto.isEmpty() ? QString() : myProcs::Alltrim(myProcs::UFNumerica(texto));
}

Identidade identidade(const QVariant &valor)
{
    const QString texto = aparado(valor);
    QString digitos;
    for (const QChar ch : texto) {
        if (ch.isDigit())
            digitos += ch;
    }
    if (myProcs::CnpjOK(texto))
        return {Identidade::Tipo::Cnpj, digitos};
    // a CPF bare or written "123.456.789-09": only digits, dots and the dash
    static const QRegularExpression cpf(QStringLiteral("^[0-9.\\-]+$"));
    if (cpf.match(texto).hasMatch() && myProcs::CpfOK(digitos))
        return {Identidade::Tipo::Cpf, digitos};
    return {Identidade::Tipo::Codigo, texto};
}

} // namespace TissFormato
