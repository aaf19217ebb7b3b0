// The 4.00 guide print layouts from fixture rows shaped as the guide routines return them, read
// back from the PDF: values, boxes, barcodes, hiding, pages and the outputs.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include "CapturedPrinter.h"
#include "GuiaLarguras.h"
#include "ImpressaoGuiaConsultaFastReports.h"
#include "LogoTeste.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"

// Named so that the unity build never mixes this file's helpers with another file's.
namespace impressao_guias_test {

namespace {

// Gives a PNG filled from a single colour for the Op_Logomarca field, so the consultation has
// exactly one picture to count.
QByteArray logoPngImpressao()
{
    return LogoTeste::png(QColor(20, 90, 160));
}

// The row of sp_guiaconsulta for a convênio guide.
QVariantMap guiaConsulta()
{
    // GuID and GuRegOrigem hold different numbers on purpose of the checks: the consultation
    // prints 5512, the GuRegOrigem, as its ID Referência. The two dates differ in year, 2027 for
    // the card and 2026 for the visit, which lets a test look for either one by its year alone.
    // The accented names also exercise the text encoding of the PDF.
    return {
        {"GuID", 77},
        {"GuRegOrigem", 5512},
        {"NumGuiaPrestador", "0000000042"},
        {"Op_Logomarca", logoPngImpressao()},
        {"RegANS", "123456"},
        {"NumGuiaOperadora", "OP-998877"},
        {"NumCarteira", "CART0001"},
        {"ValidadeCarteira", QDate(2027, 1, 31)},
        {"RecemNascido", "Não"},
        {"NomeSocial", "Joana Social"},
        {"NomePaciente", "João da Silva Araújo"},
        {"CodigoOperadora", "CODOPE77"},
        {"NomeContratadoExecutante", "Clínica São Lucas"},
        {"CnesExecutante", "7654321"},
        {"NomeProfExecutante", "Dra. Inês Lima"},
        {"ConselhoProfExecutante", "06"},
        {"NumeroConsProfExecutante", "CRM12345"},
        {"UFProfExecutante", "35"},
        {"CBOProfExecutante", "225125"},
        {"IndicacaoAcidente", "Não acidente"},
        {"CoberturaEspecial", "Nenhuma cobertura"},
        {"RegimeAtendimento", "Ambulatorial"},
        {"SaudeOcupacional", "Admissional"},
        {"GuData", QDate(2026, 12, 10)},
        {"TipoConsulta", "Primeira consulta"},
        {"ObservacaoJustificativa", "Paciente em retorno"},
    };
}

// The amount has four integer digits so that the number format shows: the consultation prints it
// as 1234,56, with no thousands separator and no currency sign, while the SP/SADT guide prints the
// same number as R$ 1.234,56.
QVariantMap linhaConsulta()
{
    return {{"Tabela", "22"}, {"CodigoProcedimento", "10101012"}, {"VrTotal", 1234.56}};
}

// The full ASCII reading of Code 39 symbols, which zbar leaves to the application.
QString leFullAscii(const QString &simbolos)
{
    // Walks the raw symbols and folds each pair of shift character and letter into one character.
    // For example, A+B/O12 reads as Ab/12: A is copied, +B gives b, /O gives the slash and the
    // digits are copied.
    QString out;
    for (qsizetype i = 0; i < simbolos.size(); ++i) {
        const QChar c = simbolos.at(i);
        // Digits, capitals, the hyphen and other symbols outside the four shift characters stand
        // for themselves. A shift character in the last position has no partner to combine with,
        // so it is copied too, and the read of the next symbol below stays within the string.
        if (!QStringLiteral("$%/+").contains(c) || i + 1 >= simbolos.size()) {
            out += c;
            continue;
        }
        // The pre-increment consumes the partner letter, so the loop goes on after the pair and
        // does not copy the letter a second time.
        const char n = simbolos.at(++i).toLatin1();
        switch (c.toLatin1()) {
        case '$':
            out += QChar(n - 'A' + 1);
            break;
        case '+':
            // Plus pairs are the lower-case letters: +C gives 'C' - 'A' + 'a', which is c. This is
            // what lets a provider number with small letters be compared exactly.
            out += QChar(n - 'A' + 'a');
            break;
        case '/':
            // Slash pairs count up from the exclamation mark: /C is two places after it and gives
            // the hash sign.
            out += n == 'O' ? QChar('/') : n == 'Z' ? QChar(':') : QChar(n - 'A' + '!');
            break;
        default:
            // Only percent pairs get here, because the test above lets in just the four shift
            // characters. They become a question mark instead of being decoded, so a number that
            // needs them cannot be checked through this helper.
            out += QChar('?');
            break;
        }
    }
    return out;
}

// GoogleTest builds a new fixture for each test, so each one gets its own temporary directory.
// That is why two tests can both write a coop.pdf without meeting, and why a file written by one
// test cannot satisfy another.
class ImpressaoGuiasTest : public ::testing::Test
{
protected:
    ImpressaoGuiasTest()
    {
        // VESTREL_KEEP_REPORTS=1 keeps the PDF files for a look.
        if (qEnvironmentVariableIsSet("VESTREL_KEEP_REPORTS")) {
            // Being set is enough, whatever the value, even an empty one. Without automatic
            // removal the directory outlives the fixture, and the path is logged because its name
            // is generated.
            m_dir.setAutoRemove(false);
            qInfo("report files in %s", qPrintable(m_dir.path()));
        }
    }
    // Only joins the directory and the name; it creates nothing. The test for a print without a
    // guide row depends on this when it checks that the file does not exist.
    QString pdf(const QString &name) const { return m_dir.filePath(name); }

    // Prints the consultation from the rows; the holder lives for this print only.
    QString consulta(const QString &nome, const QVariantMap &guia, const QList<QVariantMap> &linhas,
                     const std::function<void(TImpressaoGuiaConsultaFastReports &)> &antes = {})
    {
        // The row sources are declared before the holder, which receives their addresses. Locals
        // are destroyed in reverse order, so the holder goes first and does not outlive the rows
        // it points to; keep this order.
        ReportListRows g({guia}), l(linhas);
        TImpressaoGuiaConsultaFastReports h;
        h.frxGuia = &g;
        h.frxProcedimento = &l;
        // The hook runs after the rows are bound and before the export, so a caller can hide items
        // on the very holder that prints. An empty function skips it.
        if (antes)
            antes(h);
        // A fatal ASSERT cannot be used here, since it needs a function returning void. On failure
        // the path is still returned, and the caller's own checks then run against whatever is at
        // that path.
        EXPECT_EQ(h.exportPdf(h.fastGuiaCon, pdf(nome)), ReportResult::Done);
        return pdf(nome);
    }
    // Owns the files of one test; they are deleted with the directory when the fixture is
    // destroyed, unless the constructor turned that off.
    QTemporaryDir m_dir;
};

// A value of n capital letters in words of nine, every word starting with the tag.
QString cheio(const QString &tag, int n, bool quebras = false)
{
    // Builds whole words until the length reaches n and then cuts, so the result is exactly n
    // characters long. The tag comes first in every word, so a width of 2 leaves the bare
    // two-letter tag, which can still be found on the page.
    QString s;
    int palavras = 0;
    while (s.size() < n) {
        // With breaks on, every eighth separator is a newline, so a full line has eight words: 8 x
        // 9 letters and 7 spaces, 79 characters. The counter moves only when breaks are asked for,
        // because the condition stops at the first false part.
        if (!s.isEmpty())
            s += (quebras && ++palavras % 8 == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        s += tag + QStringLiteral("WMWMWMW");
    }
    s = s.left(n);
    // A cut that falls just after a separator would leave a trailing space, and the words read
    // back from the page could not show it. Replacing it keeps the full width: for n = 10 the
    // nine-letter word and its space become a single ten-letter word.
    if (s.endsWith(QLatin1Char(' ')))
        s[s.size() - 1] = QLatin1Char('W');
    return s;
}

} // namespace

TEST_F(ImpressaoGuiasTest, ConsultationPrintsEveryLabelAndValueOnA4Portrait)
{
    const QString f = consulta(QStringLiteral("con.pdf"), guiaConsulta(), {linhaConsulta()});
    const QSizeF page = PdfProbe::pageSize(f);
    // A4 in PDF points: 210 mm x 72 / 25.4 gives 595.3 and 297 mm gives 841.9. The tolerance of
    // one point leaves room for rounding of the page size.
    EXPECT_NEAR(page.width(), 595.3, 1.0);
    EXPECT_NEAR(page.height(), 841.9, 1.0);
    EXPECT_EQ(PdfProbe::pages(f), 1);
    // The logo is the one picture counted. The barcode is not among the images, as the test
    // without a logo confirms by expecting zero.
    EXPECT_EQ(PdfProbe::images(f), 1);
    const QString text = PdfProbe::flatText(f);
    // The strings are searched anywhere in the text, so this checks presence and not order. Labels
    // must match the layout letter for letter, spelling included, so a label changed there has to
    // be changed here as well.
    for (const char *esperado : {"GUIA DE CONSULTA",
                                 "ID Referência: 5512",
                                 "Nº Guia no Prestador:",
                                 "Registro ANS",
                                 "123456",
                                 "Número da Guia Atribuído pela Operadora",
                                 "OP-998877",
                                 "Dados do Beneficiário",
                                 "Número da Carteira",
                                 "CART0001",
                                 "Validade",
                                 "31/01/2027",
                                 "Atendimento a RN (Sim ou Não)",
                                 "Nome Social",
                                 "Joana Social",
                                 "Nome",
                                 "João da Silva Araújo",
                                 "Dados do Contratado",
                                 "Código na Operadora",
                                 "CODOPE77",
                                 "Nome do Contratado",
                                 "Clínica São Lucas",
                                 "Código CNES",
                                 "7654321",
                                 "Nome do Profissional Executante",
                                 "Dra. Inês Lima",
                                 "Conselho",
                                 "Número no Conselho",
                                 "CRM12345",
                                 "UF",
                                 "Código CBO",
                                 "225125",
                                 "Dados do Atendimento / Procedimento Realizado",
                                 "Indicação de Acidente (acidente ou doença relacionada)",
                                 "Não acidente",
                                 "Indicador de Cobertura Especial",
                                 "Nenhuma cobertura",
                                 "Regime de Atendimento",
                                 "Ambulatorial",
                                 "Saúde Ocupacional",
                                 "Admissional",
                                 "Data do Atendimento",
                                 "10/12/2026",
                                 "Tipo de Consulta",
                                 "Primeira consulta",
                                 "Tabela",
                                 "22",
                                 "Código do Procedimento",
                                 "10101012",
                                 "Valor do Procedimento",
                                 "1234,56",
                                 "Observação / Justificativa",
                                 "Paciente em retorno",
                                 "Assinatura do Profisisonal Executante",
                                 "Assinatura do Beneficiário ou Responsável",
                                 "Vestrel"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado;
    // The consultation prints its amount as a plain number, unlike the other two guides, which put
    // the currency sign in front of it.
    EXPECT_FALSE(text.contains(QStringLiteral("R$")));
    EXPECT_FALSE(text.contains(QStringLiteral("http")));
    const QStringList barras = PdfProbe::barcodes(f);
    // Fatal, because first() below needs an element.
    ASSERT_EQ(barras.size(), 1);
    EXPECT_EQ(leFullAscii(barras.first()), QStringLiteral("0000000042"));
}

TEST_F(ImpressaoGuiasTest, HidingRoutinesBlankTheirValuesForOnePrintOnly)
{
    // Memo18 is the item that shows NomeSocial; it does not follow the naming of the other value
    // items, which are called mem plus the field name.
    const QString social =
        consulta(QStringLiteral("social.pdf"), guiaConsulta(), {linhaConsulta()},
                 [](TImpressaoGuiaConsultaFastReports &h) { h.fastGuiaCon.hide(QStringLiteral("Memo18")); });
    // The untouched print is the reference for the whole test: the hidden versions are derived
    // from it by removing text, and the last check compares a new print with it.
    const QString completo =
        PdfProbe::flatText(consulta(QStringLiteral("completo.pdf"), guiaConsulta(), {linhaConsulta()}));
    EXPECT_FALSE(PdfProbe::flatText(social).contains(QStringLiteral("Joana Social")));
    // Comparing the whole text proves both that the value is gone and that nothing else changed.
    // The space before the name is removed with it, since otherwise two spaces would be left where
    // the hidden print has one.
    EXPECT_EQ(PdfProbe::flatText(social), QString(completo).remove(QStringLiteral(" Joana Social")));

    const QString coop =
        PdfProbe::flatText(consulta(QStringLiteral("coop.pdf"), guiaConsulta(), {linhaConsulta()},
                                    [](TImpressaoGuiaConsultaFastReports &h) { h.OcultaFastGuiaConsulta(); }));
    QString semQuatro = completo;
    // The four values that OcultaFastGuiaConsulta() blanks, each removed with the space before it,
    // for the same reason as the social name above.
    for (const char *v : {" Clínica São Lucas", " CODOPE77", " 7654321", " 1234,56"})
        semQuatro.remove(QString::fromUtf8(v));
    EXPECT_EQ(coop, semQuatro);
    // The equality above already covers the labels; looking for them by name makes a failure say
    // which one disappeared with its value.
    for (const char *rotulo : {"Nome do Contratado", "Código na Operadora", "Código CNES", "Valor do Procedimento"})
        EXPECT_TRUE(coop.contains(QString::fromUtf8(rotulo))) << rotulo;

    // A new holder over the same rows prints every value again.
    EXPECT_EQ(PdfProbe::flatText(consulta(QStringLiteral("de-novo.pdf"), guiaConsulta(), {linhaConsulta()})), completo);
}

TEST_F(ImpressaoGuiasTest, ConsultationWithoutLogoBlanksOnlyThePicture)
{
    QVariantMap semLogo = guiaConsulta();
    // The field is missing from the row altogether, not present with an empty value.
    semLogo.remove(QStringLiteral("Op_Logomarca"));
    const QString com = consulta(QStringLiteral("com.pdf"), guiaConsulta(), {linhaConsulta()});
    const QString sem = consulta(QStringLiteral("sem.pdf"), semLogo, {linhaConsulta()});
    EXPECT_EQ(PdfProbe::images(sem), 0);
    // Compares the text with its line structure, not the flattened one, so the absence of the
    // picture may not move text to another line either.
    EXPECT_EQ(PdfProbe::text(sem), PdfProbe::text(com));
}

TEST_F(ImpressaoGuiasTest, PlainTextNullsAndNoGuideRow)
{
    QVariantMap guia = guiaConsulta();
    // Text that looks like markup must come out as typed, tags included, and the line break inside
    // the value must survive.
    guia[QStringLiteral("ObservacaoJustificativa")] = QStringLiteral("<b>urgente</b>\nsegunda linha");
    // Two kinds of null are tried: here a variant that has the date type but holds no valid date,
    // and for the card's validity a variant with no type at all. Both have to print as blank.
    guia[QStringLiteral("GuData")] = QVariant(QMetaType(QMetaType::QDate));
    guia[QStringLiteral("ValidadeCarteira")] = QVariant();
    QVariantMap linha = linhaConsulta();
    linha[QStringLiteral("VrTotal")] = QVariant();
    const QString f = consulta(QStringLiteral("nulos.pdf"), guia, {linha});
    // The unflattened text is kept because the check for the line break needs to see where lines
    // end; the pattern fails if both parts of the note share a line.
    const QString text = PdfProbe::text(f);
    EXPECT_TRUE(text.contains(QStringLiteral("<b>urgente</b>")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("urgente</b>[^\\n]*segunda")))); // the break is kept
    EXPECT_TRUE(PdfProbe::flatText(f).contains(QStringLiteral("segunda linha")));
    // A null amount must leave the box empty and not turn into zero.
    EXPECT_FALSE(text.contains(QStringLiteral("0,00")));
    // The row has just two dates, one in 2027 and one in 2026, and both were made null, so neither
    // year may appear after a slash.
    EXPECT_FALSE(text.contains(QStringLiteral("/2027")));
    EXPECT_FALSE(text.contains(QStringLiteral("/2026")));

    // This holder gets no row sources at all. Export and print must both answer Empty, and the
    // export must not leave a file behind.
    TImpressaoGuiaConsultaFastReports h;
    EXPECT_EQ(h.exportPdf(h.fastGuiaCon, pdf(QStringLiteral("nada.pdf"))), ReportResult::Empty);
    EXPECT_FALSE(QFile::exists(pdf(QStringLiteral("nada.pdf"))));
    EXPECT_EQ(h.print(h.fastGuiaCon), ReportResult::Empty);
}

TEST_F(ImpressaoGuiasTest, ConsultationValuesAtFullWidthStayInsideTheirBoxes)
{
    // Every value at the most its column holds, in wide capitals; each value's words must lie
    // inside the frame of its box and the whole value must be in the text.
    const QStringList campos = {"RegANS",
                                "NumGuiaOperadora",
                                "NumCarteira",
                                "NomeSocial",
                                "NomePaciente",
                                "CodigoOperadora",
                                "NomeContratadoExecutante",
                                "CnesExecutante",
                                "NomeProfExecutante",
                                "ConselhoProfExecutante",
                                "NumeroConsProfExecutante",
                                "UFProfExecutante",
                                "CBOProfExecutante",
                                "ObservacaoJustificativa"};
    QVariantMap guia = guiaConsulta();
    // Maps each field to the two letters that start its words, QA for the first field to QN for
    // the fourteenth, so a word found on the page can be traced back to its field.
    QHash<QString, QString> tags;
    for (int i = 0; i < campos.size(); ++i) {
        const QString tag = QStringLiteral("Q") + QChar('A' + i);
        tags.insert(campos[i], tag);
        const int largura = GuiaLarguras::largura(campos[i]);
        // Without a known column width the value built below would be empty and the field would go
        // unchecked, so the test stops here.
        ASSERT_GT(largura, 0) << qPrintable(campos[i]);
        // Only the notes field gets line breaks inside its value; the others are one run of words
        // separated by spaces.
        guia[campos[i]] = cheio(tag, largura, campos[i] == QStringLiteral("ObservacaoJustificativa"));
    }
    const QString f = consulta(QStringLiteral("cheio.pdf"), guia, {linhaConsulta()});
    EXPECT_EQ(PdfProbe::pages(f), 1);
    // This holder prints nothing; it is here so that the layout's items can be asked for their
    // frames.
    TImpressaoGuiaConsultaFastReports h;
    const double ptPerMm = 72 / 25.4;
    const QList<PdfProbe::Word> words = PdfProbe::words(f);
    for (const QString &c : campos) {
        // The value's words in reading order give the whole value back.
        QList<PdfProbe::Word> dele;
        for (const PdfProbe::Word &w : words)
            if (w.text.startsWith(tags[c]))
                dele << w;
        // The words may not be stored in reading order. Tops within one point of each other count
        // as the same line and are ordered from left to right; otherwise the higher word comes
        // first.
        std::stable_sort(dele.begin(), dele.end(), [](const PdfProbe::Word &a, const PdfProbe::Word &b) {
            return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
        });
        QStringList juntas;
        for (const PdfProbe::Word &w : dele)
            juntas << w.text;
        // simplified() turns the line breaks in the source value into single spaces, which matches
        // the words joined by spaces. A word cut off or lost in the print makes the two differ.
        EXPECT_EQ(juntas.join(QLatin1Char(' ')), guia[c].toString().simplified()) << qPrintable(c);
    }
    for (const QString &c : campos) {
        // The social name sits in Memo18; the other fields are found under mem plus their own
        // name.
        const QString nome = c == QStringLiteral("NomeSocial") ? QStringLiteral("Memo18") : QStringLiteral("mem") + c;
        const ReportItem *item = h.fastGuiaCon.item(nome);
        ASSERT_NE(item, nullptr) << qPrintable(nome);
        // Item frames are in millimetres and start 10 mm in from the page's left and top edges, so
        // they are shifted before the conversion to points. A frame at 0,0 thus lands at about
        // 28.3 points, since 10 x 72 / 25.4 = 28.35.
        const QRectF mm = item->rect().translated(10, 10);
        const QRectF box(mm.left() * ptPerMm, mm.top() * ptPerMm, mm.width() * ptPerMm, mm.height() * ptPerMm);
        int achadas = 0;
        for (const PdfProbe::Word &w : words) {
            if (!w.text.startsWith(tags[c]))
                continue;
            ++achadas;
            // The slack of 0.6 points, about 0.2 mm, on every side absorbs rounding in the word
            // boxes.
            EXPECT_TRUE(box.adjusted(-0.6, -0.6, 0.6, 0.6).contains(w.box))
                << qPrintable(c) << " word at " << w.box.x() << "," << w.box.y() << " " << w.box.width() << "x"
                << w.box.height();
            EXPECT_GE(w.box.height(), 5.0) << qPrintable(c); // never below 6 pt
        }
        // Without this count a field whose words were not found would pass, as the containment
        // check above would not have run once.
        EXPECT_GT(achadas, 0) << qPrintable(c);
    }
}

TEST_F(ImpressaoGuiasTest, ProviderNumberBarcodes)
{
    struct Caso
    {
        QString numero;
        bool barras;
    };
    // Three kinds of number: plain digits, twenty characters with small letters, slashes and
    // hyphens that need shift pairs, and one with a character outside ASCII, for which no barcode
    // is expected.
    const QList<Caso> casos = {{QStringLiteral("0000000042"), true},
                               {QStringLiteral("Ab/12-cd34ef/56-gh7Z"), true},
                               {QStringLiteral("12º"), false}};
    for (const Caso &caso : casos) {
        QVariantMap guia = guiaConsulta();
        guia[QStringLiteral("NumGuiaPrestador")] = caso.numero;
        // Every case overwrites the same file, so all reading of it has to happen before the next
        // turn of the loop.
        const QString f = consulta(QStringLiteral("bar.pdf"), guia, {linhaConsulta()});
        const QStringList barras = PdfProbe::barcodes(f);
        // The number must be readable as text in every case, including the one that has no
        // barcode.
        EXPECT_TRUE(PdfProbe::flatText(f).contains(caso.numero)) << qPrintable(caso.numero);
        if (caso.barras) {
            ASSERT_EQ(barras.size(), 1) << qPrintable(caso.numero);
            EXPECT_EQ(leFullAscii(barras.first()), caso.numero);
        } else {
            EXPECT_TRUE(barras.isEmpty()) << qPrintable(caso.numero);
            // Guards against the character being replaced by a question mark instead of the
            // barcode being left out.
            EXPECT_FALSE(PdfProbe::flatText(f).contains(QStringLiteral("12?")));
        }
    }
}

TEST_F(ImpressaoGuiasTest, PrintPreviewAndExportOfTheConsultation)
{
    // Both blocks below print from these same two sources, so the preview also shows that rows
    // already read by a print can be read again.
    ReportListRows g({guiaConsulta()}), l({linhaConsulta()});
    const QString exportado = consulta(QStringLiteral("saida.pdf"), guiaConsulta(), {linhaConsulta()});
    {
        CapturedPrinter printer;
        TImpressaoGuiaConsultaFastReports h;
        h.frxGuia = &g;
        h.frxProcedimento = &l;
        // The count is taken before printing and compared afterwards; an unchanged count means
        // that nobody was asked to choose a printer.
        const int perguntas = printer.printerChoices();
        ASSERT_EQ(h.print(h.fastGuiaCon), ReportResult::Done);
        // Fatal, because the job list is indexed right after it.
        ASSERT_EQ(printer.jobs().size(), 1);
        EXPECT_FALSE(printer.jobs().first().preview);
        EXPECT_EQ(printer.printerChoices(), perguntas); // straight to the printer
        // The same words as the exported file (the printer's resolution may order a line differently).
        QStringList impressas = printer.simplifiedText(0).split(QLatin1Char(' '));
        QStringList exportadas = PdfProbe::flatText(exportado).split(QLatin1Char(' '));
        // Sorting both lists compares the words and how often each occurs while ignoring their
        // order.
        impressas.sort();
        exportadas.sort();
        EXPECT_EQ(impressas, exportadas);
    }
    {
        ScriptedDialogs dialogs;
        bool aberta = false;
        // The handler has to be registered before preview() is called, since it is what closes the
        // window from inside that call by triggering its close action.
        dialogs.onModal(QStringLiteral("ReportPreview"), [&](QWidget *w) {
            aberta = true;
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        TImpressaoGuiaConsultaFastReports h;
        h.frxGuia = &g;
        h.frxProcedimento = &l;
        EXPECT_EQ(h.preview(h.fastGuiaCon), ReportResult::Done);
        // Shows that the window really opened; Done alone would not tell a shown preview from a
        // skipped one.
        EXPECT_TRUE(aberta);
    }
}

namespace {

// The row of sp_guiaexame.
QVariantMap guiaExame()
{
    // The three dates of authorisation, password validity and request all differ, so the order
    // test can tell them apart. The procedure total and the general total are the same amount,
    // which is why that amount is expected twice on the page. There are no keys for the other
    // totals, whose boxes must stay blank, and no logo.
    return {
        {"GuID", 88},
        {"GuRegOrigem", 6620},
        {"NumGuiaPrestador", "0000000042"},
        {"RegANS", "123456"},
        {"NumGuiaSolIntern", "PRINC-1"},
        {"DataAutoriz", QDate(2026, 12, 1)},
        {"Senha", "SENHA77"},
        {"SenhaValidade", QDate(2026, 12, 31)},
        {"NumGuiaOperadora", "OP-5544"},
        {"NumCarteira", "CART0002"},
        {"ValidadeCarteira", QDate(2027, 6, 30)},
        {"NomeSocial", "Zeca Social"},
        {"RecemNascido", "Não"},
        {"NomePaciente", "Maria das Dores"},
        {"ContratadoSolOperadora", "SOLOP11"},
        {"NomeContratadoSol", "Hospital Solicitante"},
        {"NomeProfSolicitante", "Dr. Pedro Alves"},
        {"ConselhoProfSol", "06"},
        {"NumeroConsSol", "CRMSOL9"},
        {"UFProfSol", "33"},
        {"CBOSol", "225120"},
        {"CaraterAtendimento", "Eletiva"},
        {"DataSolicita", QDate(2026, 11, 30)},
        {"IndicacaoClinica", "Dor lombar"},
        {"CoberturaEspecial", "Nenhuma"},
        {"CodigoOperadora", "EXEOP22"},
        {"NomeContratadoExecutante", "Laboratório Executante"},
        {"CnesExecutante", "1112223"},
        {"TipoAtendimento", "Exame"},
        {"IndicacaoAcidente", "Não acidente"},
        {"TipoConsulta", "Primeira"},
        {"MotivoEncerraAtendD", "Alta"},
        {"SaudeOcupacional", "Periódico"},
        {"ObservacaoJustificativa", "Sem observação"},
        {"VrTotalProced", 1234.56},
        {"VrTotalGerarl", 1234.56},
    };
}

QVariantMap linhaExame(int seq)
{
    return {{"SeqRef", seq},
            {"DataRealizacao", QDate(2026, 12, 2)},
            {"Tabela", "22"},
            {"CodigoProcedimento", QStringLiteral("4030%1").arg(seq, 4, 10, QLatin1Char('0'))},
            {"Descricao", QStringLiteral("Exame número %1").arg(seq)},
            {"QtdeSol", 2},
            {"Qtde", 1},
            {"FatRedAcresc", 1.0},
            {"VrUnit", 100.5},
            {"VrTotal", 100.5},
            {"GrauPart", "12"},
            {"CodigoOpCPF", "12345678901"},
            {"NomeProfissional", QStringLiteral("Profissional %1").arg(seq)},
            {"ConselhoProfissional", "06"},
            {"NumeroConselho", "CRM777"},
            {"UFProfissional", "35"},
            {"CodigoCBO", "225125"}};
}

// Prints the SP/SADT guide: the guide row and its lines each bound twice, as the editors do.
QString imprimeSADT(const QString &arquivo, const QVariantMap &guia, const QList<QVariantMap> &linhas, bool cooperativa)
{
    // The requested and the executed list are separate sources filled from the same lines, so each
    // description is expected once in each list. As in the consultation helper, the sources come
    // before the holder that points to them.
    ReportListRows g({guia}), gb({guia}), sol(linhas), exe(linhas);
    TImpressaoGuiaConsultaFastReports h;
    h.frxSADTExame = &g;
    h.frxSADTExameBand = &gb;
    h.frxProSADTExameSol = &sol;
    h.frxProSADTExameExec = &exe;
    // The blanking is applied to this holder before the export and ends with it.
    if (cooperativa)
        h.OcultaFastGuiaExames();
    EXPECT_EQ(h.exportPdf(h.fastGuiaSADTExameFat, arquivo), ReportResult::Done);
    return arquivo;
}

} // namespace

TEST_F(ImpressaoGuiasTest, SADTPrintsItsBlocksInOrderOnA4Landscape)
{
    const QString f = imprimeSADT(pdf(QStringLiteral("sadt.pdf")), guiaExame(), {linhaExame(1), linhaExame(2)}, false);
    const QSizeF page = PdfProbe::pageSize(f);
    // The same A4 sizes as the consultation with the sides exchanged, which is landscape.
    EXPECT_NEAR(page.width(), 841.9, 1.0);
    EXPECT_NEAR(page.height(), 595.3, 1.0);
    const QString text = PdfProbe::flatText(f);
    const QStringList ordem = {
        "GUIA DE SERVIÇO PROFISSIONAL / SERVIÇO AUXILIAR DE",
        "DIAGNÓSTICO E TERAPIA - SP/SADT",
        "ID Referência: 6620",
        "Número da Guia Principal",
        "PRINC-1",
        "01/12/2026",
        "SENHA77",
        "31/12/2026",
        "OP-5544",
        "Dados do Beneficiário",
        "Zeca Social",
        "Maria das Dores",
        "Dados do Solicitante",
        "SOLOP11",
        "Hospital Solicitante",
        "Dr. Pedro Alves",
        "CRMSOL9",
        "Assinatura do Profissional Solicitante",
        "Dados do SolicitanteDados da Solicitação / Procedimentos ou Ítens Assistenciais Solicitados",
        "Indicação Clínica",
        "Eletiva",
        "30/11/2026",
        "Dor lombar",
        "Código do Procedimento ou Ítem Assistêncial",
        "Qtde. Sol.",
        "Qtde. Aut.",
        "Exame número 1",
        "Exame número 2",
        "Dados do Contratado Executante",
        "EXEOP22",
        "Laboratório Executante",
        "1112223",
        "Dados do Atendimento",
        "Motivo do Encerramento do Atendimento",
        "Alta",
        "Dados da Execução / Procedimentos e Exames Realizados",
        "Fator Red./Acres.",
        "Valor unitário (R$)",
        "Exame número 1",
        "Exame número 2",
        "Identificação do(s) Proficional(is) Executante(s)",
        "Código na Operadora/CPF",
        "Profissional 1",
        "Profissional 2",
        "Página: 1 de 2",
        "Data de Realização de Procedimentos em Série - Assinatura do Beneficiário ou Responsável",
        "1- ____/____/________ ___________________________",
        "8- ____/____/________ ___________________________",
        "Sem observação",
        "Assinatura do responsável pela Autorização",
        "Página: 2 de 2"};
    // Each string is searched from the end of the previous match. This is how Exame número 1 can
    // stand in the list twice: the first entry matches the requested items and the second has to
    // be found later, among the executed ones.
    qsizetype pos = 0;
    for (const QString &esperado : ordem) {
        const qsizetype at = text.indexOf(esperado, pos);
        EXPECT_GE(at, 0) << qPrintable(esperado) << " after " << pos;
        // After a miss the position stays where it was, so one missing string is reported alone
        // and the rest are still checked from the last good match.
        if (at >= 0)
            pos = at + esperado.size();
    }
    // The executed rows: the times by hand, no route or technique, money formatted.
    EXPECT_EQ(text.count(QStringLiteral("__:__ a __:__")), 2);
    // Two executed lines with a unit value and a total each: 2 x 2 = 4. The requested list shows
    // no amounts.
    EXPECT_EQ(text.count(QStringLiteral("R$ 100,50")), 4);
    // The whole row in column order. After the description come the quantity 1 and the factor 1.0,
    // printed as 1, with nothing for route and technique between them.
    EXPECT_TRUE(
        text.contains(QStringLiteral("02/12/2026 __:__ a __:__ 22 40300001 Exame número 1 1 1 R$ 100,50 R$ 100,50")))
        << qPrintable(text);
    // The totals: procedures and general only.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Total de Procedimentos (R$) Total de Taxas e Aluguéis (R$) Total de Materiais (R$) Total de OPME (R$) "
        "Total de Medicamentos (R$) Total de Gases Medicinais (R$) Total Geral (R$) R$ 1.234,56 R$ 1.234,56")))
        << qPrintable(text);
    // The flattened text gives the seven labels first and then the amounts, so the string above
    // would still match if more amounts followed; this count rules out a third one of the same
    // value.
    EXPECT_EQ(text.count(QStringLiteral("R$ 1.234,56")), 2);
    // Totals that are missing from the row must be blank and not zero.
    EXPECT_FALSE(text.contains(QStringLiteral("R$ 0,00")));
    ASSERT_EQ(PdfProbe::barcodes(f).size(), 1);
    EXPECT_EQ(leFullAscii(PdfProbe::barcodes(f).first()), QStringLiteral("0000000042"));
}

TEST_F(ImpressaoGuiasTest, SADTCooperativeBlanksTheContractedProviders)
{
    const QString conv =
        PdfProbe::flatText(imprimeSADT(pdf(QStringLiteral("conv.pdf")), guiaExame(), {linhaExame(1)}, false));
    const QString coop =
        PdfProbe::flatText(imprimeSADT(pdf(QStringLiteral("coop.pdf")), guiaExame(), {linhaExame(1)}, true));
    // Both contracted parties are affected: code and name of the requesting one, and code, name
    // and CNES number of the executing one.
    const QStringList cinco = {"SOLOP11", "Hospital Solicitante", "EXEOP22", "Laboratório Executante", "1112223"};
    QString esperado = conv;
    for (const QString &v : cinco) {
        // Finding the value in the normal print first proves that its absence from the other one
        // comes from the blanking.
        EXPECT_TRUE(conv.contains(v)) << qPrintable(v);
        EXPECT_FALSE(coop.contains(v)) << qPrintable(v);
        esperado.remove(QLatin1Char(' ') + v);
    }
    // With the five values taken out, the texts must be equal, so the blanking may not touch
    // labels, professionals or amounts.
    EXPECT_EQ(coop, esperado);
}

TEST_F(ImpressaoGuiasTest, SADTLongGuideNumbersEveryPageAndEmptyGuidePrintsItsBlocks)
{
    QList<QVariantMap> linhas;
    // Forty lines are enough to push the lists over a page break, which the page count below
    // confirms before the pages are examined.
    for (int i = 1; i <= 40; ++i)
        linhas << linhaExame(i);
    const QString f = imprimeSADT(pdf(QStringLiteral("longa.pdf")), guiaExame(), linhas, false);
    const int paginas = PdfProbe::pages(f);
    ASSERT_GE(paginas, 2);
    for (int p = 1; p <= paginas; ++p) {
        const QString t = PdfProbe::flatText(f, p);
        EXPECT_TRUE(t.contains(QStringLiteral("Página: %1 de %2").arg(p).arg(paginas))) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Assinatura do Contratado"))) << p;
    }
    const QString todo = PdfProbe::flatText(f);
    // Only the executed list prints the blank times, so their number equals the number of lines.
    EXPECT_EQ(todo.count(QStringLiteral("__:__ a __:__")), 40);
    // Each line once in each of the three lists (requested, executed, professionals), none
    // repeated or lost where a page breaks.
    QMap<int, int> descricoes, profissionais;
    for (const auto &m : QRegularExpression(QStringLiteral("Exame número (\\d+)\\b")).globalMatch(todo))
        ++descricoes[m.captured(1).toInt()];
    for (const auto &m : QRegularExpression(QStringLiteral("Profissional (\\d+)\\b")).globalMatch(todo))
        ++profissionais[m.captured(1).toInt()];
    // Forty distinct keys, together with the check of 1 to 40 below, leave no room for a number
    // that was not in the input.
    ASSERT_EQ(descricoes.size(), 40);
    ASSERT_EQ(profissionais.size(), 40);
    for (int i = 1; i <= 40; ++i) {
        // One occurrence in the requested list and one in the executed list; the professional's
        // name appears only in the third list.
        EXPECT_EQ(descricoes.value(i), 2) << i;
        EXPECT_EQ(profissionais.value(i), 1) << i;
    }

    // With no lines the export still answers Done, unlike a holder with no guide row, and the
    // blocks fed by the guide row print in full, totals included.
    const QString vazia = PdfProbe::flatText(imprimeSADT(pdf(QStringLiteral("vazia.pdf")), guiaExame(), {}, false));
    for (const char *bloco : {"Dados do Contratado Executante", "Laboratório Executante",
                              "Identificação do(s) Proficional(is) Executante(s)", "Total Geral (R$)", "R$ 1.234,56",
                              "Assinatura do Contratado", "Página: 1 de 1"})
        EXPECT_TRUE(vazia.contains(QString::fromUtf8(bloco))) << bloco;
    // An empty list must not produce an executed row with nothing but the blank times.
    EXPECT_FALSE(vazia.contains(QStringLiteral("__:__")));
}

namespace {

// The row of sp_guiahonorario.
QVariantMap guiaHonorario()
{
    // Here ID Referência shows GuID, 991, and not GuRegOrigem as in the other two guides; the
    // small value 12 is there to catch a mix-up. The general total is unrelated to the lines,
    // 2469.12 against 100.50 for a line, so the footer can only get it from this row.
    return {{"GuID", 991},
            {"GuRegOrigem", 12},
            {"NumGuiaPrestador", "0000000042"},
            {"RegANS", "123456"},
            {"NumGuiaSolIntern", "INTERN-5"},
            {"Senha", "SENHA88"},
            {"NumGuiaOperadora", "OP-3322"},
            {"NumCarteira", "CART0003"},
            {"NomeSocial", "Lia Social"},
            {"RecemNascido", "Não"},
            {"NomePaciente", "Carlos Souza"},
            {"ContratadoSolOperadora", "HOSP44"},
            {"NomeContratadoSol", "Hospital Local"},
            {"CnesSolicitante", "4445556"},
            {"CodigoOperadora", "EXE55"},
            {"NomeContratadoExecutante", "Equipe Executante"},
            {"CnesExecutante", "7778889"},
            {"DataInicioFat", QDate(2026, 11, 1)},
            {"DatafimFat", QDate(2026, 11, 5)},
            {"ObservacaoJustificativa", "Honorário de cirurgia"},
            {"VrTotalGerarl", 2469.12},
            {"DataAtendimento", QDate(2026, 11, 6)}};
}

QVariantMap linhaHonorario(int seq)
{
    // Starts from the exam line and adds what the fee guide prints in type: start and end time,
    // route and technique. These are the columns that the SP/SADT guide leaves for handwriting or
    // leaves out.
    QVariantMap l = linhaExame(seq);
    l.insert(QStringLiteral("HoraInicial"), QStringLiteral("08:00"));
    l.insert(QStringLiteral("HoraFinal"), QStringLiteral("09:30"));
    l.insert(QStringLiteral("Via"), QStringLiteral("U"));
    l.insert(QStringLiteral("Tecnica"), QStringLiteral("C"));
    return l;
}

QString imprimeHonorario(const QString &arquivo, const QVariantMap &guia, const QList<QVariantMap> &linhas)
{
    // The guide row is bound twice but the lines only once, so the procedure list and the list of
    // professionals both read the same source.
    ReportListRows g({guia}), gb({guia}), l(linhas);
    TImpressaoGuiaConsultaFastReports h;
    h.frxHonorario = &g;
    h.frxHonorarioBand = &gb;
    h.frxProHonorario = &l;
    EXPECT_EQ(h.exportPdf(h.fastHonorario, arquivo), ReportResult::Done);
    return arquivo;
}

} // namespace

TEST_F(ImpressaoGuiasTest, FeeGuidePrintsTimesRouteTechniqueAndItsFooterOnEveryPage)
{
    const QString f = imprimeHonorario(pdf(QStringLiteral("hon.pdf")), guiaHonorario(), {linhaHonorario(1)});
    const QSizeF page = PdfProbe::pageSize(f);
    EXPECT_NEAR(page.width(), 841.9, 1.0);
    const QString text = PdfProbe::flatText(f);
    for (const char *esperado : {"GUIA DE HONORÁRIOS",
                                 "ID Referência: 991",
                                 "Número da Guia de Solicitação de Internação",
                                 "INTERN-5",
                                 "SENHA88",
                                 "OP-3322",
                                 "Lia Social",
                                 "Carlos Souza",
                                 "Dados do Contratado (onde foi executado o procedimento)",
                                 "Nome do Hospital/Local",
                                 "Hospital Local",
                                 "4445556",
                                 "Dados do Contratado Executante",
                                 "Equipe Executante",
                                 "7778889",
                                 "Dados da internação",
                                 "Data do início do Faturamento",
                                 "01/11/2026",
                                 "05/11/2026",
                                 "Procedimentos Realizados",
                                 "Tec/Acresc",
                                 "Valor Unitário - R$",
                                 "1 02/12/2026 08:00 09:30 22 40300001 Exame número 1 1 U C 1 R$ 100,50 R$ 100,50",
                                 "Identificação do(s) Profissional(is) Executante(s)",
                                 "Profissional 1",
                                 "Observação / Justificativa",
                                 "Honorário de cirurgia",
                                 "Valor total dos honorários",
                                 "R$ 2.469,12",
                                 "Data de emissão",
                                 "06/11/2026",
                                 "Assinatura do Profissional Executante",
                                 "Página: 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << "\n" << qPrintable(text);
    // The trailing space makes the match end after 12, so a longer number that begins with 12
    // would not count.
    EXPECT_FALSE(text.contains(QStringLiteral("ID Referência: 12 ")));

    QList<QVariantMap> muitas;
    // Thirty lines force at least a second page, which is needed to see the footer repeat.
    for (int i = 1; i <= 30; ++i)
        muitas << linhaHonorario(i);
    const QString longa = imprimeHonorario(pdf(QStringLiteral("hon-longa.pdf")), guiaHonorario(), muitas);
    const int paginas = PdfProbe::pages(longa);
    ASSERT_GE(paginas, 2);
    for (int p = 1; p <= paginas; ++p) {
        const QString t = PdfProbe::flatText(longa, p);
        EXPECT_TRUE(t.contains(QStringLiteral("Valor total dos honorários"))) << p;
        // Exactly once a page: the footer repeats the total of the whole guide instead of leaving
        // it to the last page or splitting it by page.
        EXPECT_EQ(t.count(QStringLiteral("R$ 2.469,12")), 1) << p;
        EXPECT_TRUE(t.contains(QStringLiteral("Página: %1 de %2").arg(p).arg(paginas))) << p;
    }

    // Without lines every block still prints.
    const QString vazia =
        PdfProbe::flatText(imprimeHonorario(pdf(QStringLiteral("hon-vazia.pdf")), guiaHonorario(), {}));
    for (const char *bloco : {"Procedimentos Realizados", "Identificação do(s) Profissional(is) Executante(s)",
                              "Valor total dos honorários", "Página: 1 de 1"})
        EXPECT_TRUE(vazia.contains(QString::fromUtf8(bloco))) << bloco;
}

namespace {

// Fills the fields with values at their columns' full width, each value's words starting with a
// tag of its own; checks every word of the value lies inside the frame of the named object and
// the words give the whole value back.
void confereCaixas(const QString &arquivo, const Report &layout, const QVariantMap &guia,
                   const QHash<QString, QString> &tags, const QHash<QString, QString> &objetos)
{
    const double ptPerMm = 72 / 25.4;
    const QList<PdfProbe::Word> words = PdfProbe::words(arquivo);
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        const QString &campo = it.key();
        // The optional map names the items that do not follow the mem plus field rule; both
        // callers pass it empty, so in these two layouts NomeSocial is found under memNomeSocial.
        const ReportItem *item = layout.item(objetos.value(campo, QStringLiteral("mem") + campo));
        // A fatal failure here leaves only this helper; the test that called it goes on.
        ASSERT_NE(item, nullptr) << qPrintable(campo);
        // The same shift of 10 mm and conversion to points as in the consultation test.
        const QRectF mm = item->rect().translated(10, 10);
        const QRectF box(mm.left() * ptPerMm, mm.top() * ptPerMm, mm.width() * ptPerMm, mm.height() * ptPerMm);
        QList<PdfProbe::Word> dele;
        // Only words of the first page are taken, because the frame is compared with positions on
        // that page.
        for (const PdfProbe::Word &w : words)
            if (w.page == 1 && w.text.startsWith(it.value()))
                dele << w;
        for (const PdfProbe::Word &w : dele) {
            // The reader's word boxes span the font's whole height: 1.5 pt of slack up and down.
            EXPECT_TRUE(box.adjusted(-0.6, -1.5, 0.6, 1.5).contains(w.box))
                << qPrintable(campo) << " word at " << w.box.x() << "," << w.box.y() << " to " << w.box.right() << ","
                << w.box.bottom() << " box " << box.x() << "," << box.y() << " to " << box.right() << ","
                << box.bottom();
            EXPECT_GE(w.box.height(), 5.0) << qPrintable(campo);
        }
        // Same reading order as in the consultation test: by line, with tops within one point
        // taken as equal, then from left to right.
        std::stable_sort(dele.begin(), dele.end(), [](const PdfProbe::Word &a, const PdfProbe::Word &b) {
            return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
        });
        QStringList juntas;
        for (const PdfProbe::Word &w : dele)
            juntas << w.text;
        // Also catches a value that was not printed at all: no words were collected, so the joined
        // text is empty and differs.
        EXPECT_EQ(juntas.join(QLatin1Char(' ')), guia.value(campo).toString().simplified()) << qPrintable(campo);
    }
}

QHash<QString, QString> encheCampos(QVariantMap &guia, const QStringList &campos, QChar letra)
{
    // Changes the caller's row in place, so it has to run before the export, and the returned tags
    // belong to that row only. The letter sets the guides apart: K gives KA to KO for fifteen
    // fields and J gives JA to JM for thirteen.
    QHash<QString, QString> tags;
    for (int i = 0; i < campos.size(); ++i) {
        // The second letter follows the position in the list, so it remains a capital for up to 26
        // fields.
        const QString tag = QString(letra) + QChar('A' + i);
        tags.insert(campos[i], tag);
        const int largura = GuiaLarguras::largura(campos[i]);
        // A field without a known width gets 40 characters instead of failing, unlike in the
        // consultation test. Line breaks are added only for columns of 500 or more, where the
        // value is long enough to run over several lines.
        guia[campos[i]] = cheio(tag, largura > 0 ? largura : 40, largura >= 500);
    }
    return tags;
}

} // namespace

TEST_F(ImpressaoGuiasTest, SADTAndFeeValuesAtFullWidthStayInsideTheirBoxesAndLongLinesWrap)
{
    // 150 characters make fifteen words of nine letters with their separators. The cut falls after
    // the fifteenth separator, so the last word gets one extra letter and still contains the full
    // nine-letter pattern.
    const QString descricao = cheio(QStringLiteral("XD"), 150);
    {
        QVariantMap guia = guiaExame();
        const auto tags =
            encheCampos(guia,
                        {"RegANS", "NumGuiaSolIntern", "Senha", "NumGuiaOperadora", "NumCarteira", "NomeSocial",
                         "NomePaciente", "ContratadoSolOperadora", "NomeContratadoSol", "NomeProfSolicitante",
                         "ConselhoProfSol", "NumeroConsSol", "UFProfSol", "CBOSol", "IndicacaoClinica"},
                        QLatin1Char('K'));
        // The long line comes first and a normal one second, so the second shows whether the row
        // height grew with the wrapped text.
        QVariantMap longa = linhaExame(1);
        longa[QStringLiteral("Descricao")] = descricao;
        const QString f = imprimeSADT(pdf(QStringLiteral("sadt-cheia.pdf")), guia, {longa, linhaExame(2)}, false);
        TImpressaoGuiaConsultaFastReports h;
        confereCaixas(f, h.fastGuiaSADTExameFat, guia, tags, {});

        // The long description wraps in its column; the next row starts below its last line.
        const QList<PdfProbe::Word> words = PdfProbe::words(f);
        double fimDescricao = 0;
        int linhasDescricao = 0;
        for (const PdfProbe::Word &w : words)
            if (w.text.startsWith(QStringLiteral("XD")) && w.page == PdfProbe::words(f).first().page) {
                fimDescricao = std::max(fimDescricao, w.box.bottom());
                // Adds one for every word of the description on the first page, so the check below
                // asks only that the description is there.
                ++linhasDescricao;
            }
        EXPECT_GT(linhasDescricao, 0);
        EXPECT_TRUE(PdfProbe::flatText(f).contains(QStringLiteral("40300002")));
        // The code occurs once in the requested and once in the executed list, so the checks below
        // run for each place where the second line was printed.
        for (const PdfProbe::Word &w : words)
            if (w.text == QStringLiteral("40300002")) {
                // In each list the second line's code lies below the first line's description.
                bool abaixo = false;
                // Looks on the same page for a description word that ends above this code, with
                // half a point of tolerance. One is enough, since the description stands above the
                // second line in either list.
                for (const PdfProbe::Word &d : words)
                    if (d.page == w.page && d.text.startsWith(QStringLiteral("XD"))
                        && d.box.bottom() <= w.box.top() + 0.5)
                        abaixo = true;
                EXPECT_TRUE(abaixo);
                for (const PdfProbe::Word &d : words)
                    if (d.page == w.page && d.text.startsWith(QStringLiteral("XD"))) {
                        // The stricter half: no description word of that page may overlap the
                        // code, which would happen if the row had kept the height of a single text
                        // line.
                        EXPECT_FALSE(d.box.intersects(w.box));
                    }
            }
        // Fifteen words in two lists make 30. A word cut at the column's edge or lost while
        // wrapping would lower the count.
        EXPECT_EQ(PdfProbe::flatText(f).count(QStringLiteral("XDWMWMWMW")), 2 * 15); // whole, in both lists
    }
    {
        // The fee guide gets the same box check with its own fields, among them the executing
        // contractor, and with a normal line, as wrapping was covered above.
        QVariantMap guia = guiaHonorario();
        const auto tags =
            encheCampos(guia,
                        {"RegANS", "NumGuiaSolIntern", "Senha", "NumGuiaOperadora", "NumCarteira", "NomeSocial",
                         "NomePaciente", "ContratadoSolOperadora", "NomeContratadoSol", "CnesSolicitante",
                         "CodigoOperadora", "NomeContratadoExecutante", "CnesExecutante"},
                        QLatin1Char('J'));
        const QString f = imprimeHonorario(pdf(QStringLiteral("hon-cheia.pdf")), guia, {linhaHonorario(1)});
        TImpressaoGuiaConsultaFastReports h;
        confereCaixas(f, h.fastHonorario, guia, tags, {});
    }
}

} // namespace impressao_guias_test
