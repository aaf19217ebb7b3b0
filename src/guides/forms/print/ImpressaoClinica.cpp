/*
 * Draws and fills the clinic's shared title block in two steps that meet through names. titulo
 * places items that look up the variables Cli_Fantasia, Endereco and Documentos and the image
 * Logo, and vincula sets those four from the first clinic row, so it has to run before the report
 * is produced. mascara, dia and dinheiro turn values into text, which is empty when there is
 * nothing to print.
 */
#include "ImpressaoClinica.h"

#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "Report.h"
#include "ReportFonts.h"
#include "ReportRows.h"
#include "myProcsNumeros.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QStringList>

namespace ImpressaoClinica {

namespace {

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

QString variavel(const ReportContext &c, const char *nome)
{
    return c.variable(QString::fromLatin1(nome)).toString();
}

} // namespace

QString mascara(const QVariant &valor, const QString &mask)
{
    QString digitos;
    for (const QChar c : valor.toString())
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return {};
    // Comparing the counts keeps digitos.at(i++) in range below. The eight digits 01310100 become
    // 01.310-100 under 00.000-000, while an 11-digit number under the 14-place CNPJ mask comes
    // back as bare digits.
    if (digitos.size() != mask.count(QLatin1Char('0')))
        return digitos;
    QString out;
    int i = 0;
    for (const QChar m : mask)
        out += m == u'0' ? digitos.at(i++) : m;
    return out;
}

QString dia(const QVariant &v)
{
    // A date-time is cut to its date part; other types go through toDate, and what cannot be read
    // as a date gives empty text.
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString dinheiro(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : Forms::textoMoeda(DinheiroBanco::le(v));
}

void titulo(ReportBand &t, double w, const QString &texto)
{
    t.image({0, 0, 35, 22}, QStringLiteral("Logo")).setName(QStringLiteral("Logo"));
    t.expr({40, 0, w - 40, 6}, [](const ReportContext &c) { return variavel(c, "Cli_Fantasia"); })
        .setFont(arial(11, true))
        .setName(QStringLiteral("memFantasia"));
    t.expr({40, 6, w - 40, 5}, [](const ReportContext &c) { return variavel(c, "Endereco"); }).setFont(arial(8));
    t.expr({40, 11, w - 40, 5}, [](const ReportContext &c) { return variavel(c, "Documentos"); }).setFont(arial(8));
    t.text({40, 16, w - 40, 5}, QStringLiteral("Emitida em: [Date] - [Time]")).setFont(arial(8));
    t.label({0, 25, w, 8}, texto).setFont(arial(14, true)).alignCenter();
    t.label({0, 33, w, 5}, QStringLiteral("Sistema DormIAN")).setFont(arial(7)).alignCenter();
    t.hLine(0, 39, w, 0.3);
}

void vincula(Report &r, ReportRowSource *empresa)
{
    QString fantasia, endereco, documentos;
    QImage logo;
    if (empresa) {
        empresa->first();
        if (!empresa->eof()) {
            auto v = [&](const char *campo) { return empresa->value(QString::fromLatin1(campo)); };
            fantasia = v("Cli_Fantasia").toString();
            // Blank address parts are skipped so that the join leaves no stray commas.
            QStringList partes;
            for (const char *campo : {"Cli_Endereco", "Cli_Bairro", "Cli_Cidade", "Cli_Estado"})
                if (!v(campo).toString().trimmed().isEmpty())
                    partes << v(campo).toString().trimmed();
            endereco = partes.join(QStringLiteral(", ")) + QStringLiteral(" CEP: ")
                       + mascara(v("Cli_CEP"), QStringLiteral("00.000-000"));
            documentos = QStringLiteral("CNPJ/CPF: ") + mascara(v("Cli_CNPJ_CPF"), QStringLiteral("00.000.000/0000-00"))
                         + QStringLiteral("   Fone: ") + mascara(v("Cli_Fone1"), QStringLiteral("(00) 0000-0000"));
            // The logo column is optional; without it, or with bytes that are not an image, logo
            // stays a null QImage.
            if (empresa->hasField(QStringLiteral("Cli_Logomarca")))
                logo = QImage::fromData(empresa->blob(QStringLiteral("Cli_Logomarca")));
        }
    }
    // Set even without a clinic row, so empty values replace those of an earlier binding of the
    // same report.
    r.setVariable(QStringLiteral("Cli_Fantasia"), fantasia);
    r.setVariable(QStringLiteral("Endereco"), endereco);
    r.setVariable(QStringLiteral("Documentos"), documentos);
    r.setImage(QStringLiteral("Logo"), logo);
}

} // namespace ImpressaoClinica
