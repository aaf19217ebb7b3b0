// The other-expenses guide from a plain structure, read back from the PDF: the header, the
// lines, the partial totals, "Total Geral R$" as the expenses without the procedures, and the
// logo rule.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CapturedPrinter.h"
#include "ImpOutrasDespv300.h"
#include "LogoTeste.h"
#include "PdfProbe.h"

// Named so that the unity build never mixes this file's helpers with another file's.
namespace imp_outras_desp_test {

namespace {

// The tests count images on the page and do not look at their content, so the colour is arbitrary.
QByteArray logoPng()
{
    return LogoTeste::png(QColor(160, 40, 20));
}

// A 4.00 SP/SADT guide row as the editor's guide view gives it.
QVariantMap guia(double gases, double diarias, double taxas, double procedimentos, bool comLogo)
{
    // The totals come from the arguments and are not summed from the lines, so a caller has to
    // pass amounts that fit its despesa() rows. VrTotalGerarl includes the procedures, so guia(10,
    // 20, 0, 100, false) holds 130 there while its expenses come to 30.
    QVariantMap g{{"Op_Fantasia", "Saúde Vida"},
                  {"RegANS", "345678"},
                  {"NumGuiaPrestador", "0000000077"},
                  {"CodigoOperadora", "CODEXEC9"},
                  {"NomeContratadoExecutante", "Clínica São Lucas"},
                  {"CnesExecutante", "7654321"},
                  {"VrTotalProced", procedimentos},
                  {"VrTotalGases", gases},
                  {"VrTotalDiarias", diarias},
                  {"VrTotalTaxasAlugueis", taxas},
                  {"VrTotalMedicamento", 0.0},
                  {"VrTotalMateriais", 0.0},
                  {"VrTotalOPME", 0.0},
                  {"VrTotalGerarl", procedimentos + gases + diarias + taxas}};
    // Without a logo the key is left out altogether; it is not present with an empty value.
    if (comLogo)
        g.insert(QStringLiteral("Op_Logomarca"), logoPng());
    return g;
}

// Builds one expense line whose total is quantity times unit price, for example 3 x 10 = 30. The
// reduction factor stays at 1, so it does not alter that product.
QVariantMap despesa(int seq, const char *tipo, const char *codigo, double qtde, double unit, const char *descricao)
{
    return {{"Out_sequencialItem", seq},
            {"Out_dm_outrasDespesas", tipo},
            {"Out_dataExecucao", QDate(2026, 11, 20)},
            {"term_Codigo", "18"},
            {"pro_codigo", codigo},
            {"Out_quantidadeExecutada", qtde},
            {"Out_unidadeMedida", "036"},
            {"Out_reducaoAcrescimo", 1.0},
            {"Out_valorUnitario", unit},
            {"Out_valorTotal", qtde * unit},
            {"Out_descricaoProcedimento", descricao}};
}

class ImpOutrasDespTest : public ::testing::Test
{
protected:
    // Exports one guide and returns the PDF's path. It uses EXPECT because the ASSERT macros
    // cannot be used in a function that returns a value. A failed export is therefore reported
    // here, and the path is returned all the same.
    QString imprime(const QString &nome, const GuiaOutrasDespesas &g)
    {
        TTISSImpOutrasDespv300 imp(g);
        EXPECT_EQ(imp.exportPdf(m_dir.filePath(nome)), ReportResult::Done);
        return m_dir.filePath(nome);
    }
    // The folder is deleted together with the fixture, so a PDF has to be read within its test.
    // Two exports in one test need different names.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ImpOutrasDespTest, GasesAndDailyRatesPrintTheirLinesAndTotalWithoutTheProcedures)
{
    // The lines match the totals passed: 2 x 5 = 10 for the gases and 1 x 20 = 20 for the daily
    // rate. The 100 of procedures is there to show up if it were wrongly added.
    const auto g = GuiaOutrasDespesas::daGuia(guia(10, 20, 0, 100, false),
                                              {despesa(1, "01", "60000015", 2, 5, "Oxigênio medicinal"),
                                               despesa(2, "05", "60023112", 1, 20, "Diária de apartamento")});
    EXPECT_DOUBLE_EQ(g.totalDespesas().emReais(), 30.0);
    const QString f = imprime(QStringLiteral("gases.pdf"), g);
    const QSizeF page = PdfProbe::pageSize(f);
    // Page sizes are in points, 72 to the inch: 297 mm gives 841.9 and 210 mm gives 595.3.
    EXPECT_NEAR(page.width(), 841.9, 1.0); // A4 landscape
    EXPECT_NEAR(page.height(), 595.3, 1.0);
    const QString text = PdfProbe::flatText(f);
    for (const char *esperado : {"GUIA DE OUTRAS DESPESAS",
                                 "Saúde Vida",
                                 "Registro ANS:",
                                 "345678",
                                 "Nº Guia Referênciada",
                                 "0000000077",
                                 "Dados do Contratado Executante",
                                 "Código na Operadora",
                                 "CODEXEC9",
                                 "Nome do Contratado",
                                 "Clínica São Lucas",
                                 "Código CNES",
                                 "7654321",
                                 "Despesas Realizadas",
                                 "Código do Ítem",
                                 "Registro na Anvisa",
                                 "Oxigênio medicinal",
                                 "60000015",
                                 "Diária de apartamento",
                                 "60023112",
                                 "20/11/2026",
                                 "Total de Gases Medicinais R$",
                                 "Total de Diárias R$",
                                 "Total Taxas e Alugueis R$",
                                 "Total Geral R$",
                                 "R$ 30,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(esperado))) << esperado << "\n" << text.toStdString();
    // The guide's general total (with the procedures) is not the expense guide's.
    EXPECT_FALSE(text.contains(QStringLiteral("130,00")));
    // The amount of the procedures must not appear by itself either. None of the line values or
    // expense totals of this guide contains these digits.
    EXPECT_FALSE(text.contains(QStringLiteral("100,00")));
    // The row was built without a logo, so the sheet carries no image.
    EXPECT_EQ(PdfProbe::images(f), 0);
}

TEST_F(ImpOutrasDespTest, TheGeneralTotalHasThousandsAndDecimalSeparators)
{
    // 3 x 10 of gases and 1 x 1200 of rates make 1230, large enough to need the thousands point as
    // well as the decimal comma.
    const auto g = GuiaOutrasDespesas::daGuia(
        guia(30, 0, 1200, 0, false),
        {despesa(1, "01", "60000015", 3, 10, "Oxigênio"), despesa(2, "07", "60033010", 1, 1200, "Taxa de sala")});
    // Has to exist before print() is called so that it can take the job. This test goes through
    // the printing path, where the others export to a PDF.
    CapturedPrinter printer;
    TTISSImpOutrasDespv300 imp(g);
    EXPECT_EQ(imp.print(), ReportResult::Done);
    // Stops the test when no job arrived, since job 0 is read next.
    ASSERT_EQ(printer.jobs().size(), 1);
    const QString text = printer.simplifiedText(0);
    EXPECT_TRUE(text.contains(QStringLiteral("R$ 1.230,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1.200,00"))) << text.toStdString();
    EXPECT_DOUBLE_EQ(g.totalDespesas().emReais(), 1230.0);
}

TEST_F(ImpOutrasDespTest, TheLogoReplacesTheTradeName)
{
    // Both guides share this line and the same totals, so the logo is the single difference
    // between the two PDFs.
    const QList<QVariantMap> linhas = {despesa(1, "01", "60000015", 1, 10, "Oxigênio")};
    const QString sem =
        imprime(QStringLiteral("sem.pdf"), GuiaOutrasDespesas::daGuia(guia(10, 0, 0, 0, false), linhas));
    const QString com = imprime(QStringLiteral("com.pdf"), GuiaOutrasDespesas::daGuia(guia(10, 0, 0, 0, true), linhas));
    EXPECT_EQ(PdfProbe::images(sem), 0);
    EXPECT_TRUE(PdfProbe::flatText(sem).contains(QStringLiteral("Saúde Vida")));
    // Exactly one image, the logo, and the operator's trade name gives way to it. The title below
    // confirms that the text was still printed and read, so the missing name is not just an empty
    // page.
    EXPECT_EQ(PdfProbe::images(com), 1);
    EXPECT_FALSE(PdfProbe::flatText(com).contains(QStringLiteral("Saúde Vida")));
    EXPECT_TRUE(PdfProbe::flatText(com).contains(QStringLiteral("GUIA DE OUTRAS DESPESAS")));
}

} // namespace imp_outras_desp_test
