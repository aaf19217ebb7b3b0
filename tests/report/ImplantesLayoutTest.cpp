// The implants report laid out as it prints (A4, the PDF's 600 dpi): a row grows to hold the
// longest text of its columns, so no text of a row reaches into another row nor below the line
// that closes it, and the column titles break between words or fit their column.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>

#include <map>

#include "Report.h"
#include "ReportEngine.h"
#include "ReportFonts.h"
#include "ReportRows.h"
#include "frmImpImplantes.h"

namespace implantes_layout_test {

// An implant of the list whose justification is `justificativa`.
QVariantMap implante(int n, const QString &justificativa)
{
    return {{QStringLiteral("ImpData"), QDate(2026, 12, 1)},
            {QStringLiteral("Pac_Nome"), QStringLiteral("Maria Aparecida dos Santos Oliveira %1").arg(n)},
            {QStringLiteral("Pac_Fone1"), QStringLiteral("(11)96543-2109")},
            {QStringLiteral("Pac_Fone2"), QStringLiteral("(11)3210-2000")},
            {QStringLiteral("Imp_DataProxContato"), QDate(2027, 6, 1)},
            {QStringLiteral("Imp_DataRenovacao"), QDate(2029, 12, 1)},
            {QStringLiteral("Imp_Numero"), QStringLiteral("IH-%1").arg(n)},
            {QStringLiteral("Imp_TipoIH"), QStringLiteral("Implanon")},
            {QStringLiteral("Lado Esquerdo"), QStringLiteral("X")},
            {QStringLiteral("Lado Direito"), QString()},
            {QStringLiteral("Imp_DataContato"), QDate(2026, 12, 10)},
            {QStringLiteral("Solucao Tomada"), QStringLiteral("Renovar")},
            {QStringLiteral("Med_Nome"), QStringLiteral("Dra. Ana Beatriz Souza")},
            {QStringLiteral("Imp_Justificativa"), justificativa}};
}

struct Texto
{
    QRectF box; // as laid out, device pixels on its page
    QRectF ink; // where its lines are drawn
    int flags = 0;
    QString text;
};

// One printing of a band: its texts, everything it prints, and the line that closes it.
struct Faixa
{
    int page = 0;
    const ReportBand *band = nullptr;
    std::vector<Texto> texts;
    double top = 1e18, bottom = -1e18;
    double line = -1; // -1: none
};

// Every band printing of the report, in order, laid out on a PDF device as its export does.
std::vector<Faixa> layout(const Report &r)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(600);
    writer.setPageLayout(r.pageLayout());
    ReportFonts::install();
    ReportEngine engine(r, &writer);
    std::map<std::pair<int, int>, Faixa> faixas; // by page and printing
    engine.run([&](const ReportEngine::Page &page, int number) {
        for (const ReportEngine::Placed &p : page.items) {
            Faixa &f = faixas[{number, p.bandSerial}];
            f.page = number;
            f.band = p.band;
            f.top = std::min(f.top, p.rect.top());
            f.bottom = std::max(f.bottom, p.rect.bottom());
            if (p.item->kind() == ReportItem::Line && p.rect.height() < 1)
                f.line = std::max(f.line, p.rect.top());
            if (p.item->kind() == ReportItem::Box && (p.item->frameSides() & ReportItem::Bottom))
                f.line = std::max(f.line, p.rect.bottom());
            if (p.item->kind() == ReportItem::Text && !p.text.isEmpty())
                f.texts.push_back({p.rect,
                                   QFontMetricsF(p.item->font(), &writer).boundingRect(p.rect, p.textFlags, p.text),
                                   p.textFlags, p.text});
        }
    });
    std::vector<Faixa> out;
    for (auto &[key, f] : faixas)
        out.push_back(std::move(f));
    return out;
}

std::vector<const Faixa *> printingsOf(const std::vector<Faixa> &faixas, const ReportBand *band)
{
    std::vector<const Faixa *> out;
    for (const Faixa &f : faixas)
        if (f.band == band)
            out.push_back(&f);
    return out;
}

// Justifications of one, three and four lines of their 16 mm column, and a single word longer
// than it: each row holds its own lines above the line that closes it, and the next row starts
// below that line.
TEST(ImplantesLayout, EachRowHoldsItsTextsAndNoTextReachesAnotherRow)
{
    const QString tres = QStringLiteral("Retirada antecipada a pedido da paciente.");
    ReportListRows rows({implante(1, tres), implante(2, QStringLiteral("Sem queixas.")),
                         implante(3, tres + QStringLiteral(" Nova consulta marcada para avaliar a troca.")),
                         implante(4, QStringLiteral("Acompanhamento")),
                         implante(5, QStringLiteral("Contraindicação_hormonal_registrada_no_prontuário"))});
    const auto report = frmImpImplantes::TImpImplantes(&rows, {QStringLiteral("Clínica"), QString(), QImage()});
    const std::vector<Faixa> faixas = layout(*report);
    const std::vector<const Faixa *> linhas = printingsOf(faixas, report->findBand(ReportBand::Detail));
    ASSERT_EQ(linhas.size(), 5u);
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Faixa &f = *linhas[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        ASSERT_GE(f.line, 0) << "the row has no closing line";
        for (const Texto &t : f.texts) {
            SCOPED_TRACE(t.text.toStdString());
            EXPECT_LE(t.ink.bottom(), t.box.bottom() + 0.5) << "the text runs out of its box";
            EXPECT_LE(t.ink.bottom(), f.line + 0.5) << "the text crosses the line under its row";
        }
        if (i + 1 < linhas.size() && linhas[i + 1]->page == f.page) {
            const Faixa &next = *linhas[i + 1];
            EXPECT_GE(next.top, f.bottom - 0.5) << "the next row starts inside this one";
            for (const Texto &t : next.texts)
                EXPECT_GE(t.ink.top(), f.line) << "a text of the next row lies above this row's line";
        }
    }
    EXPECT_GT(linhas[0]->bottom - linhas[0]->top, linhas[1]->bottom - linhas[1]->top) << "the row did not grow";
}

// The column titles break only between words, or fit their box: "Nº Implante" never prints as
// "Nº Impl" over "ante".
TEST(ImplantesLayout, ColumnTitlesBreakBetweenWordsAndFit)
{
    ReportListRows rows({implante(1, QStringLiteral("Sem queixas."))});
    const auto report = frmImpImplantes::TImpImplantes(&rows, {QStringLiteral("Clínica"), QString(), QImage()});
    const std::vector<Faixa> faixas = layout(*report);
    const std::vector<const Faixa *> cabecalhos = printingsOf(faixas, report->findBand(ReportBand::ColumnHeader));
    ASSERT_EQ(cabecalhos.size(), 1u);
    EXPECT_EQ(cabecalhos[0]->texts.size(), 14u);
    for (const Texto &t : cabecalhos[0]->texts) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_FALSE(t.flags & Qt::TextWrapAnywhere) << "a word of the title breaks";
        EXPECT_TRUE(t.flags & Qt::TextWordWrap);
        EXPECT_LE(t.ink.bottom(), t.box.bottom() + 0.5) << "the title runs out of its box";
        EXPECT_LE(t.ink.width(), t.box.width() + 0.5);
    }
}

} // namespace implantes_layout_test
