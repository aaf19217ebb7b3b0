/*
 * Describes four printouts (an attendance report, two agendas and a receipt) as bands of items
 * placed in millimetres on a Report handed to the caller. Each builder sets the page first,
 * because the widths used afterwards come from contentWidth(), and then fills the bands. Nothing
 * is painted here: the lambdas run later, when the engine lays the bands out, and read rows and
 * variables through ReportContext. Those variables are the shared state: the Cli_ ones feed the
 * title band, and TotalPRFat carries a group's sum from its detail lines to its footer.
 */
#include "ReportLayouts.h"

#include "DinheiroBanco.h"
#include "ReportFonts.h"

namespace ReportLayouts {

namespace {

// Money as "R$ 1.234,56"; an empty value prints nothing.
QString money(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return DinheiroBanco::le(v).textoMoeda();
}

QFont arial(double points, bool bold = false)
{
    return ReportFonts::font(QStringLiteral("Arial"), points, bold);
}

// Splits the band into logo, clinic texts and issue date; at a width of 277 the middle part runs
// from 45 to 232. The height sizes only the logo, 20 for a height of 22. The heading lines are
// looked up at print time, so a layout that calls this has to set Cli_Fantasia and Cli_Cabecalho.
void clinicTitle(ReportBand &band, double width, const QString &title, double height)
{
    band.image({0, 0, 40, height - 2}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    band.text({45, 0, width - 90, 7}, title).setFont(arial(14, true)).alignCenter().setName(QStringLiteral("qrTitulo"));
    band.expr({45, 8, width - 90, 5}, [](const ReportContext &c) { return c.variable(QStringLiteral("Cli_Fantasia")).toString(); })
        .setFont(arial(10, true)).alignCenter();
    band.expr({45, 13, width - 90, 4}, [](const ReportContext &c) { return c.variable(QStringLiteral("Cli_Cabecalho")).toString(); })
        .setFont(arial(8)).alignCenter();
    band.text({width - 45, 0, 45, 5}, QStringLiteral("Emissão: [Date] [Time]")).setFont(arial(7)).alignRight();
}

QString dia(const QVariant &v)
{
    if (v.isNull())
        return {};
    // A date held as ISO text converts too, "2024-03-05" giving "05/03/2024". Text that toDate()
    // can't read is cut to its first ten characters, so "05/03/2024 08:00" loses its time and
    // still prints the day.
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : v.toString().left(10);
}

// The agendas' title band: the clinic's, "Médico:" with the doctor and the column captions.
void agendaTitle(Report &r, double w, const QString &title, const QString &medNome, double height)
{
    ReportBand &t = r.band(ReportBand::Title, height);
    // The clinic block is given 22 rather than the band's height, which keeps the logo from
    // growing into the caption strip the agendas draw from 24 down.
    clinicTitle(t, w, title, 22);
    t.label({45, 17, 16, 5}, QStringLiteral("Médico:")).setFont(arial(9, true));
    t.label({61, 17, w - 106, 5}, medNome).setFont(arial(9)).setName(QStringLiteral("MedNome"));
}

} // namespace

// Letters match exactly, case and blanks included, so the agendas trim them first. An unlisted
// letter comes back unchanged: "F" gives "Falta", "X" gives "X". "T" stays out of the table
// because its text depends on the caller.
QString statusText(const QString &letter, bool dailyAgenda)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("H"), QStringLiteral("Livre")},     {QStringLiteral("A"), QStringLiteral("Agendado")},
        {QStringLiteral("F"), QStringLiteral("Falta")},     {QStringLiteral("P"), QStringLiteral("Presente")},
        {QStringLiteral("R"), QStringLiteral("Realizado")}, {QStringLiteral("C"), QStringLiteral("Cancelado")},
        {QStringLiteral("J"), QStringLiteral("Confirmado")}, {QStringLiteral("E"), QStringLiteral("Em espera")},
    };
    if (letter == QLatin1String("T"))
        return dailyAgenda ? QStringLiteral("Transferida") : letter;
    return texts.value(letter, letter);
}

std::unique_ptr<Report> relatorioAtendimentoDia(ReportRowSource *rows, const ClinicHeading &clinic, const QString &title)
{
    auto report = std::make_unique<Report>();
    Report &r = *report;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Relatório de atendimentos por dia"));
    r.setRows(rows);
    r.setLogo(clinic.logo);
    r.setVariable(QStringLiteral("Cli_Fantasia"), clinic.fantasia);
    r.setVariable(QStringLiteral("Cli_Cabecalho"), clinic.cabecalho);
    r.setVariable(QStringLiteral("TotalPRFat"), QVariant::fromValue(Dinheiro()));
    const double w = r.contentWidth();

    clinicTitle(r.band(ReportBand::Title, 22), w, title, 22);

    // Appointment columns on the first line, procedure columns on the second.
    struct Col { double x, w; const char *caption; const char *field; };
    // A null field marks a column that the group header's loop skips: Telefone holds two numbers
    // and Status goes through statusText(). The columns touch, each x being the previous x plus
    // its width, and end at 251 + 26 = 277, the A4 landscape width less two 10 mm margins.
    static const Col appt[] = {
        {0, 34, "Médico", "MEDICO"},     {34, 17, "Data", "DATAC"},        {51, 10, "Hora", "HORA"},
        {61, 18, "Tipo", "Tipo"},        {79, 12, "Pront.", "Pac_Codigo"}, {91, 52, "Paciente", "Pac_Nome"},
        {143, 8, "Tipo", "Con_Tipo"},    {151, 46, "Telefone", nullptr},   {197, 10, "1ª Vez", "Con_PriVez"},
        {207, 44, "Convênio", "Op_Fantasia"}, {251, 26, "Status", nullptr},
    };
    struct Money { double x, w; const char *caption; const char *field; };
    static const Col proc[] = {
        {20, 26, "Cód. do Proced.", "Pro_Codigo"}, {46, 104, "Descrição do Procedimento", "Pro_Nome"},
        {150, 12, "Qtde", "Qtde"},
    };
    static const Money values[] = {
        {162, 28, "Vr. Unit", "VRUNIT"}, {190, 28, "Vr. Filme", "VRFILME"}, {218, 28, "Vr. UCO", "VRUCO"},
        {246, 29.5, "Vr. Total", "VRTOTAL"}, // 1.5 mm short of the header box's right border
    };

    ReportBand &cols = r.band(ReportBand::ColumnHeader, 10);
    cols.box({0, 0, w, 10}).setFill(QColor(0xEE, 0xEE, 0xEE));
    for (const Col &c : appt)
        cols.label({c.x + 0.5, 0.5, c.w - 1, 4.5}, QString::fromUtf8(c.caption)).setFont(arial(7, true));
    for (const Col &c : proc)
        cols.label({c.x + 0.5, 5, c.w - 1, 4.5}, QString::fromUtf8(c.caption)).setFont(arial(7, true));
    for (const Money &m : values)
        cols.label({m.x + 0.5, 5, m.w - 1, 4.5}, QString::fromUtf8(m.caption)).setFont(arial(7, true)).alignRight();

    // The hour is not a key, so visits of one patient to the same doctor on the same day under one
    // operator share a header and a total.
    ReportGroup &g = r.addGroup(QStringLiteral("Atendimento"),
                                QStringList{QStringLiteral("MEDICO"), QStringLiteral("DATAC"), QStringLiteral("Pac_Nome"),
                                            QStringLiteral("Op_Fantasia")});
    ReportBand &head = r.groupHeader(g, 5.5);
    // Zeroes the total as each group opens; without this a group's footer would also contain the
    // amounts of the groups printed before it.
    head.setBeforePrint([](ReportContext &c) { c.setVariable(QStringLiteral("TotalPRFat"), QVariant::fromValue(Dinheiro())); });
    head.hLine(0, 0.3, w, 0.1);
    for (const Col &c : appt) {
        const QRectF rect(c.x + 0.5, 1, c.w - 1, 4.5);
        if (c.field)
            head.field(rect, QString::fromUtf8(c.field)).setFont(arial(7));
    }
    // The phone column from 151 to 197 is shared: the first number takes 151.5 to 173.5, the
    // second 174 to 196.5 and is left out when it has no value.
    head.field({151.5, 1, 22, 4.5}, QStringLiteral("Pac_Fone1")).setFont(arial(7));
    head.field({174, 1, 22.5, 4.5}, QStringLiteral("Pac_Fone2")).setFont(arial(7))
        .printWhenHasValue(QStringLiteral("Pac_Fone2")).setName(QStringLiteral("QrFone2"));
    head.expr({251.5, 1, 25, 4.5}, [](const ReportContext &c) {
        return statusText(c.text(QStringLiteral("Con_Status")), false);
    }).setFont(arial(7));

    ReportBand &det = r.band(ReportBand::Detail, 4.5);
    // Adds this line's VRTOTAL to the running sum. Both operands go through DinheiroBanco::le(),
    // so the addition works on money values, and a line without a value is skipped. Lines of
    // 100,00, empty and 50,50 leave 150,50 for the footer.
    det.setBeforePrint([](ReportContext &c) {
        if (c.hasValue(QStringLiteral("VRTOTAL")))
            c.setVariable(QStringLiteral("TotalPRFat"),
                          QVariant::fromValue(DinheiroBanco::le(c.variable(QStringLiteral("TotalPRFat")))
                                              + DinheiroBanco::le(c.value(QStringLiteral("VRTOTAL")))));
    });
    for (const Col &c : proc)
        det.field({c.x + 0.5, 0, c.w - 1, 4.5}, QString::fromUtf8(c.field)).setFont(arial(7));
    for (const Money &m : values)
        det.field({m.x + 0.5, 0, m.w - 1, 4.5}, QString::fromUtf8(m.field)).setFont(arial(7)).alignRight().setFormat(money);

    ReportBand &foot = r.groupFooter(g, 6);
    // Con_TotalGeral only decides whether the footer appears; the amount shown is the TotalPRFat
    // summed from the detail lines.
    foot.setPrintWhen([](const ReportContext &c) { return c.hasValue(QStringLiteral("Con_TotalGeral")); });
    foot.label({200, 0.5, 45, 4.5}, QStringLiteral("Valor Total:")).setFont(arial(7, true)).alignRight();
    // Ends at 246.5 + 28.5 = 275, the right edge of the Vr. Total cells, so the sum lines up under
    // its column.
    foot.expr({246.5, 0.5, 28.5, 4.5}, [](const ReportContext &c) {
        return DinheiroBanco::le(c.variable(QStringLiteral("TotalPRFat"))).textoMoeda();
    }).setFont(arial(7, true)).alignRight();
    foot.hLine(200, 5.2, w - 200, 0.1);

    r.band(ReportBand::PageFooter, 6).text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page] de [TotalPages]"))
        .setFont(arial(7)).alignRight();
    return report;
}

std::unique_ptr<Report> agendaDiaria(ReportRowSource *rows, const ClinicHeading &clinic, const QString &title,
                                     const QString &medNome)
{
    auto report = std::make_unique<Report>();
    Report &r = *report;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Consulta Agendamento Médico Diário"));
    r.setRows(rows);
    r.setLogo(clinic.logo);
    r.setVariable(QStringLiteral("Cli_Fantasia"), clinic.fantasia);
    r.setVariable(QStringLiteral("Cli_Cabecalho"), clinic.cabecalho);
    const double w = r.contentWidth();

    struct Col { double x, w; const char *caption; };
    // Built on each call, not static, since the last column takes the width left over: with 277 it
    // gets 277 - 234 = 43. The detail fields below address these entries by index, so a column
    // inserted here shifts the later ones.
    const Col cols[] = {
        {0, 12, "Hora"},     {12, 60, "Paciente"}, {72, 16, "Pront."}, {88, 48, "Telefone"},
        {136, 8, "Tipo"},    {144, 40, "Convênio"}, {184, 10, "1ª Vez"}, {194, 18, "Tipo"},
        {212, 22, "Status"}, {234, w - 234, "Descrição"},
    };
    agendaTitle(r, w, title, medNome, 30);
    // Asks for the title band again, with the height agendaTitle() used, to add the captions
    // beneath the doctor's line. The strip runs from 24 to 29.5 and so fits the 30.
    ReportBand &t = r.band(ReportBand::Title, 30);
    t.box({0, 24, w, 5.5}).setFill(QColor(0xEE, 0xEE, 0xEE));
    for (const Col &c : cols)
        t.label({c.x + 0.5, 24.5, c.w - 1, 4.5}, QString::fromUtf8(c.caption)).setFont(arial(7, true));

    // Keys on the first ten characters so that a time after the date doesn't split a day:
    // "2024-03-05T08:00" and "2024-03-05T09:00" both give "2024-03-05".
    ReportGroup &g = r.addGroup(QStringLiteral("Dia"), [](const ReportContext &c) {
        return c.text(QStringLiteral("COn_Data")).left(10);
    });
    r.groupHeader(g, 6).expr({0.5, 0.5, 60, 5}, [](const ReportContext &c) { return dia(c.value(QStringLiteral("COn_Data"))); })
        .setFont(arial(8, true));

    ReportBand &det = r.band(ReportBand::Detail, 4.5);
    auto at = [](const Col &c) { return QRectF(c.x + 0.5, 0, c.w - 1, 4.5); };
    det.field(at(cols[0]), QStringLiteral("Con_Hora")).setFont(arial(7));
    det.field(at(cols[1]), QStringLiteral("Pac_Nome")).setFont(arial(7));
    det.field(at(cols[2]), QStringLiteral("Pac_Codigo")).setFont(arial(7));
    det.field({88.5, 0, 23, 4.5}, QStringLiteral("Pac_Fone1")).setFont(arial(7));
    det.field({112, 0, 23.5, 4.5}, QStringLiteral("Pac_Fone2")).setFont(arial(7))
        .printWhenHasValue(QStringLiteral("Pac_Fone2")).setName(QStringLiteral("QrFone2"));
    det.field(at(cols[4]), QStringLiteral("Con_Tipo")).setFont(arial(7));
    det.field(at(cols[5]), QStringLiteral("Op_Fantasia")).setFont(arial(7));
    det.field(at(cols[6]), QStringLiteral("Con_PriVez")).setFont(arial(7));
    det.field(at(cols[7]), QStringLiteral("Tipo")).setFont(arial(7));
    // Trimming lets a blank-padded letter find its text, and true makes "T" print as
    // "Transferida".
    det.expr(at(cols[8]), [](const ReportContext &c) {
        return statusText(c.text(QStringLiteral("Con_Status")).trimmed(), true);
    }).setFont(arial(7));
    det.field(at(cols[9]), QStringLiteral("Con_Observ")).setFont(arial(7));
    det.hLine(0, 4.4, w, 0.05);

    r.band(ReportBand::PageFooter, 6).text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(7)).alignRight();
    return report;
}

std::unique_ptr<Report> agendaCompleta(ReportRowSource *rows, const ClinicHeading &clinic, const QString &title,
                                       const QString &medNome)
{
    auto report = std::make_unique<Report>();
    Report &r = *report;
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Agenda completa"));
    r.setLogo(clinic.logo);
    r.setVariable(QStringLiteral("Cli_Fantasia"), clinic.fantasia);
    r.setVariable(QStringLiteral("Cli_Cabecalho"), clinic.cabecalho);
    // The day is the first row's; an empty day prints its title band alone (no row source: the
    // engine lays the bands out once, and every band but the title's is kept quiet).
    rows->first();
    // The rows are read before the engine gets them, which is why the pointer can't be null. The
    // flag then settles the day's text, the row source and whether the group header and detail
    // print.
    const bool vazia = rows->eof();
    r.setVariable(QStringLiteral("Dia"), vazia ? QString() : dia(rows->value(QStringLiteral("COn_Data"))));
    r.setRows(vazia ? nullptr : rows);
    // Captures the flag by value because the bands keep the lambda after this function has
    // returned.
    const auto comLinhas = [vazia](const ReportContext &) { return !vazia; };
    const double w = r.contentWidth();

    agendaTitle(r, w, title, medNome, 30);
    ReportBand &t = r.band(ReportBand::Title, 30);
    // The spelled-out return type forces a QString: with Qt's string builder enabled, + yields a
    // temporary expression object instead.
    t.expr({w - 60, 17, 60, 5}, [](const ReportContext &c) -> QString { return QStringLiteral("Dia: ") + c.variable(QStringLiteral("Dia")).toString(); })
        .setFont(arial(9, true)).alignRight();
    struct Col { double x, w; const char *caption; };
    const Col cols[] = {
        {0, 12, "Hora"},      {12, 18, "Tipo"},   {30, 16, "Pront."}, {46, 60, "Paciente"},
        {106, 8, "Tipo"},     {114, 48, "Telefone"}, {162, 10, "1ª Vez"}, {172, 40, "Convênio"},
        {212, 22, "Status"},  {234, w - 234, "Descrição"},
    };
    t.box({0, 24, w, 5.5}).setFill(QColor(0xEE, 0xEE, 0xEE));
    for (const Col &c : cols)
        t.label({c.x + 0.5, 24.5, c.w - 1, 4.5}, QString::fromUtf8(c.caption)).setFont(arial(7, true));

    // One header per appointment: a patient's two appointments stay two, two patients at one
    // hour stay apart.
    ReportGroup &g = r.addGroup(QStringLiteral("Atendimento"), QStringList{QStringLiteral("Con_Codigo")});
    ReportBand &head = r.groupHeader(g, 5.5);
    // Without this, the single pass made with no row source would print an empty appointment
    // header under the captions.
    head.setPrintWhen(comLinhas);
    auto at = [](const Col &c) { return QRectF(c.x + 0.5, 0.8, c.w - 1, 4.5); };
    head.hLine(0, 0.3, w, 0.1);
    head.field(at(cols[0]), QStringLiteral("HORA")).setFont(arial(7, true));
    head.field(at(cols[1]), QStringLiteral("Tipo")).setFont(arial(7));
    head.field(at(cols[2]), QStringLiteral("Pac_Codigo")).setFont(arial(7));
    head.field(at(cols[3]), QStringLiteral("Pac_Nome")).setFont(arial(7, true));
    head.field(at(cols[4]), QStringLiteral("Con_Tipo")).setFont(arial(7));
    head.field({114.5, 0.8, 23, 4.5}, QStringLiteral("Pac_Fone1")).setFont(arial(7));
    head.field({138, 0.8, 23.5, 4.5}, QStringLiteral("Pac_Fone2")).setFont(arial(7))
        .printWhenHasValue(QStringLiteral("Pac_Fone2")).setName(QStringLiteral("QrFone2"));
    head.field(at(cols[6]), QStringLiteral("Con_PriVez")).setFont(arial(7));
    head.field(at(cols[7]), QStringLiteral("Op_Fantasia")).setFont(arial(7));
    head.expr(at(cols[8]), [](const ReportContext &c) {
        return statusText(c.text(QStringLiteral("Con_Status")).trimmed(), false);
    }).setFont(arial(7));
    head.field(at(cols[9]), QStringLiteral("Con_Observ")).setFont(arial(7));

    ReportBand &det = r.band(ReportBand::Detail, 4.5);
    det.setPrintWhen(comLinhas);
    // These positions don't follow cols: the procedure starts at 30.5, indented past the hour and
    // kind, so its lines read as belonging to the appointment above.
    det.field({30.5, 0, 130, 4.5}, QStringLiteral("Pro_Nome")).setFont(arial(7));
    det.field({162.5, 0, 30, 4.5}, QStringLiteral("Pro_Codigo")).setFont(arial(7));
    det.field({194, 0, 16, 4.5}, QStringLiteral("Qtde")).setFont(arial(7)).alignRight();

    r.band(ReportBand::PageFooter, 6).text({w - 60, 1, 60, 4.5}, QStringLiteral("Página [Page]")).setFont(arial(7)).alignRight();
    return report;
}

// Needs no row source: the dialog's texts, already formatted, become fixed labels, and the Detail
// band serves as the body. The clinic's heading is written straight from its struct, so no Cli_
// variables are set.
std::unique_ptr<Report> reciboImprime(const ReciboDados &d, const ClinicHeading &clinic)
{
    auto report = std::make_unique<Report>();
    Report &r = *report;
    r.setPage(QPageLayout::Portrait, 10);
    r.setTitle(QStringLiteral("Recibo"));
    r.setLogo(clinic.logo);
    const double w = r.contentWidth();

    ReportBand &title = r.band(ReportBand::Title, 34);
    title.box({0, 0, 50, 30});
    title.image({1, 1, 48, 28}, QStringLiteral("Logo")).setName(QStringLiteral("QrLogo"));
    title.label({52, 0, w - 52, 10}, QStringLiteral("RECIBO")).setFont(arial(18, true)).alignCenter().setFrame();
    title.label({52, 11, w - 52, 7}, clinic.fantasia).setFont(arial(11, true)).alignCenter().setFrame();
    title.label({52, 19, w - 52, 11}, clinic.cabecalho).setFont(arial(8)).alignCenter().setFrame();

    ReportBand &body = r.band(ReportBand::Detail, 100);
    body.label({w - 90, 2, 90, 8}, QStringLiteral("Valor de: ") + d.valor).setFont(arial(12, true)).alignRight();
    body.label({0, 14, w, 7}, QStringLiteral("Recebi(emos) de ") + d.recebiDe).setFont(arial(11, true));
    body.label({0, 23, w, 7}, QStringLiteral("a quantia de ") + d.quantia).setFont(arial(11)).setName(QStringLiteral("qrQuantia"));
    body.label({0, 32, w, 7}, QStringLiteral("correspondente a: ") + d.correspondente).setFont(arial(11));
    body.label({0, 44, w, 7}, QStringLiteral("e para clareza firmo o presente")).setFont(arial(11));
    body.label({0, 52, w, 7}, d.localData).setFont(arial(11)).alignRight();
    body.label({0, 72, 30, 7}, QStringLiteral("Assinatura:")).setFont(arial(11));
    // The third argument is a length, not an end point: 30 + (w - 30) reaches the right edge.
    body.hLine(30, 78, w - 30, 0.2);
    return report;
}

} // namespace ReportLayouts
