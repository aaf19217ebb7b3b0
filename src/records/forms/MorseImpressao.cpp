/*
 * Lays out the printed Morse sheet once, in the constructor, and leaves the finished Report to be
 * previewed, printed or exported. The clinic's data is turned into fixed label text straight away,
 * with molda punctuating the postal code, tax number and phone. The assessment's values are
 * instead read through expressions and fields when the report runs over its single row. The class
 * shown beside the total comes from the report variable pResultado, so the caller has to set it
 * before producing any output.
 */
#include "MorseImpressao.h"

#include "Clock.h"
#include "MorseRegras.h"
#include "ReportFonts.h"

namespace {

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

} // namespace

// Each '0' in the mask is a slot for one digit and the other characters are copied: "12345678"
// with "00.000-000" gives "12.345-678".
QString MorseImpressao::molda(const QString &texto, const QString &mascara)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    // The counts must be equal, which also keeps the index below within digitos. An 11-digit
    // number does not fit the 14 slots of the CNPJ mask or the 10 of the phone mask, so it is
    // printed as stored, less the outer blanks.
    if (digitos.size() != mascara.count(u'0'))
        return texto.trimmed();
    QString out;
    int i = 0;
    for (const QChar m : mascara)
        out += m == u'0' ? digitos.at(i++) : m;
    return out;
}

// The row list is built before the report and, as the earlier member, destroyed after it, so the
// address given to setRows outlives the report.
MorseImpressao::MorseImpressao(const QVariantMap &morse, const QVariantMap &empresa, const QImage &logo)
    : m_rows(QList<QVariantMap>{morse}), m_report(std::make_unique<Report>())
{
    Report &r = *m_report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Escala de Morse"));
    r.setRows(&m_rows);
    r.setLogo(logo);
    const double w = r.contentWidth();
    // A column missing from the map yields an empty text. The lambda holds empresa by reference,
    // so it must not be kept in an expression that runs after the constructor.
    auto e = [&](const char *campo) { return empresa.value(QString::fromLatin1(campo)).toString().trimmed(); };

    ReportBand &title = r.band(ReportBand::Title, 42);
    title.image({0, 0, 34, 24}, QStringLiteral("Logo"));
    // The heading fills the space between the logo and the name at the right: it starts at 36 and
    // ends at w - 44, where the next label begins.
    title.label({36, 0, w - 80, 7}, QStringLiteral("ESCALA DE MORSE")).setFont(arial(13, true)).alignCenter();
    title.label({w - 44, 0, 44, 5}, QStringLiteral("Sistema DormIAN")).setFont(arial(7)).alignRight();
    title.label({36, 8, w - 36, 6}, e("Cli_Fantasia")).setFont(arial(10, true));
    title
        .label({36, 14, w - 36, 5}, e("Cli_Endereco") + QStringLiteral(", ") + e("Cli_Bairro") + QStringLiteral(", ")
                                        + e("Cli_Cidade") + QStringLiteral(" - ") + e("Cli_Estado")
                                        + QStringLiteral(" CEP: ") + molda(e("Cli_CEP"), QStringLiteral("00.000-000")))
        .setFont(arial(8));
    title
        .label({36, 19, w - 36, 5},
               QStringLiteral("CNPJ/CPF: ") + molda(e("Cli_CNPJ_CPF"), QStringLiteral("00.000.000/0000-00"))
                   + QStringLiteral(", Fone: ") + molda(e("Cli_Fone1"), QStringLiteral("(00) 0000-0000")))
        .setFont(arial(8));
    // Taken once so that date and time belong to the same instant. It is the moment the object was
    // built, and a later preview or print of the same object repeats it.
    const QDateTime agora = Clock::now();
    title
        .label({36, 25, w - 36, 5}, QStringLiteral("Emitida em: ") + agora.toString(QStringLiteral("dd/MM/yyyy"))
                                        + QStringLiteral(" - ") + agora.toString(QStringLiteral("HH:mm:ss")))
        .setFont(arial(8));
    title.hLine(0, 32, w, 0.3);

    const int perguntas = int(MorseRegras::questoes().size());
    // The height grows by 12 for each question, matching the step of y below. Six questions give
    // 26 + 72 + 34 = 132; the signature text then ends at 120, inside the band.
    ReportBand &det = r.band(ReportBand::Detail, 26 + perguntas * 12 + 34);
    // The expressions in this band capture nothing and take their values from the context passed
    // to them, so they hold no reference to the constructor's arguments.
    det.expr({0, 2, 60, 5},
             [](const ReportContext &c) -> QString {
                 return QStringLiteral("Data: ")
                        + c.value(QStringLiteral("Mor_Data")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
             })
        .setFont(arial(9));
    det.expr({62, 2, w - 62, 5},
             [](const ReportContext &c) -> QString {
                 return QStringLiteral("Médico: ") + c.text(QStringLiteral("Med_Nome"));
             })
        .setFont(arial(9));
    det.expr({0, 8, 60, 5},
             [](const ReportContext &c) -> QString {
                 return QStringLiteral("Prontuário: ") + c.text(QStringLiteral("Pac_Codigo"));
             })
        .setFont(arial(9));
    det.expr({62, 8, w - 62, 5},
             [](const ReportContext &c) -> QString {
                 return QStringLiteral("Paciente: ") + c.text(QStringLiteral("Pac_nome"));
             })
        .setFont(arial(9));
    double y = 18;
    // The question's title is fixed text, while the answer is bound by column name, so the row
    // passed in must carry a column for each q.coluna.
    for (const MorseRegras::Questao &q : MorseRegras::questoes()) {
        det.label({0, y, w, 5}, q.titulo).setFont(arial(9, true));
        det.field({6, y + 5, w - 6, 5}, q.coluna).setFont(arial(9));
        y += 12;
    }
    // After six questions y is 18 + 72 = 90, which puts the result at 92 and the signature line at
    // 114.
    det.expr({0, y + 2, w, 6},
             [](const ReportContext &c) -> QString {
                 return QStringLiteral("Resultado: ") + c.text(QStringLiteral("MorTotal")) + QStringLiteral(" - ")
                        + c.variable(QStringLiteral("pResultado")).toString();
             })
        .setFont(arial(10, true));
    det.hLine(w / 2 - 40, y + 24, 80, 0.2);
    det.label({w / 2 - 40, y + 25, 80, 5}, QStringLiteral("Assinatura do responsável")).setFont(arial(8)).alignCenter();

    ReportBand &footer = r.band(ReportBand::PageFooter, 7);
    footer.hLine(0, 0.5, w, 0.1);
    footer.text({w - 50, 1, 50, 4.5}, QStringLiteral("Página: [Page] de [TotalPages]")).setFont(arial(8)).alignRight();
}
