// The two lists' prints read back from their PDF: the title, the clinic, one group per due day,
// each row's two lines, the count of listed rows and the sums of the list's totals; another
// clinic's rows stay out.
#include "DmClinicaDados.h"
#include "FixedClock.h"
#include "FormDriver.h"
#include "PdfProbe.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestSession.h"
#include "frmRecebimento.h"
#include "frmpagamentos.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace ContasImpressaoCasos {

namespace {

// One printed list under test. The form is made by a function, not held here, because the table of
// cases is built during static initialisation, before a widget or a session can exist. The name
// also serves as the PDF's file name and the test's suffix, so it must be unique and made of ASCII
// letters, digits or underscores.
struct Caso
{
    const char *nome;
    std::function<std::unique_ptr<TContasLista>()> cria;
    QStringList esperados;
};

// The parameter is an index into kCasos, so one body of checks runs over both lists.
class ContasImpressaoTest : public ::testing::TestWithParam<int>
{
protected:
    // The clinic table is reset too, since a test below rewrites the clinic's name and heading.
    // The login follows the reset, so the session opens its datasets on the fresh rows.
    void SetUp() override
    {
        TestDatabase::reset({"recebimentos", "pagamentos", "vestrel35_administradores.cad_clientes"});
        TestSession::loginAs(TestSession::User::FuncionarioTodos);
        db = TestDatabase::connection();
    }
    void executa(const QString &sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // Searches the list for "ImpressoX" and saves its print as the PDF `pdf` from the preview.
    void imprime(const Caso &caso, const QString &pdf)
    {
        // The form is created here, after the login and after the rows are inserted, and it is
        // destroyed when this helper returns.
        auto form = caso.cria();
        form->show();
        FormDriver d(form.get());
        form->ckbPesquisa->setChecked(true);
        d.type("editPesquisa", QStringLiteral("ImpressoX"));
        d.click("btnPesquisar");
        // The menu state is recomputed by hand after the search, because the print action is read
        // and triggered directly instead of through an opened menu.
        form->atualizaMenu();
        ASSERT_TRUE(form->acImprimir->isEnabled());
        // Both answers are queued before the trigger: the preview is modal, so control comes back
        // here once it has closed. Inside it, the export must precede the close, and the export is
        // what asks for the file name.
        dialogs.answerSaveFile(pdf);
        dialogs.onModal(QStringLiteral("ReportPreview"), [](QWidget *w) {
            w->findChild<QAction *>(QStringLiteral("actExportarPdf"))->trigger();
            w->findChild<QAction *>(QStringLiteral("actFechar"))->trigger();
        });
        form->acImprimir->trigger();
        // A fatal assertion leaves just this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE before reading the PDF.
        ASSERT_TRUE(QFile::exists(pdf));
    }

    // Fixed between the two due days of the rows below, 05/03 and 05/04/2025, so the print doesn't
    // depend on the day the test runs.
    FixedClock clock{QDateTime(QDate(2025, 3, 10), QTime(10, 0))};
    ScriptedDialogs dialogs;
    QSqlDatabase db;
    QTemporaryDir pasta;
};

// Four rows match the search text, and the last belongs to clinic 2, so the clinic filter alone
// can keep it out. The first is received and carries a time in its due date, yet must print under
// the plain day 05/03/2025; the next two share 05/04/2025. The two instalments point to 90001 as
// their group, while the single row has 0.
const QString kRecebimentos = QStringLiteral(
    "INSERT INTO recebimentos (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, rec_Descricao, "
    "rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, "
    "rec_DataAReceber, rec_ValorRecebido, rec_TipoRecebimento, rec_Observacao) VALUES "
    "(90001, 1, 0, 'RGF', 'Aluguel sala', 'ImpressoX um', 1, 2, 90001, 300, 150, '2025-03-01', 'R', '2025-03-05 09:00', "
    "150, 'E', 'primeira nota'),"
    "(90002, 1, 0, 'RGF', 'Aluguel sala', 'ImpressoX dois', 2, 2, 90001, 300, 150, '2025-03-01', 'A', '2025-04-05', "
    "0, 'E', NULL),"
    "(90003, 1, 0, 'RGF', 'Consultoria', 'ImpressoX tres', 1, 1, 0, 70.5, 70.5, '2025-03-02', 'A', '2025-04-05', 0, "
    "'D', NULL),"
    "(90004, 2, 0, 'RGF', 'Filial', 'ImpressoX outra', 1, 1, 0, 999, 999, '2025-03-02', 'A', '2025-04-05', 0, 'D', "
    "NULL)");

// The same layout as the receivables: one paid row, two open ones sharing a due day, and one of
// clinic 2. The supplier, origin and note are distinct texts, so the print can be checked for
// joining them in that order.
const QString kPagamentos = QStringLiteral(
    "INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, "
    "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, pag_Status, "
    "pag_DataVencimento, pag_ValorPago, pag_Fornecedor, pag_NotaNumero, pag_Observacao) VALUES "
    "(90001, 1, 0, 'PGF', 'Energia', 'ImpressoX um', 1, 2, 90001, 400, 200, '2025-03-01', 'P', '2025-03-05', 200, "
    "'Luz Forte Ltda', 'NF-77', 'pago no banco'),"
    "(90002, 1, 0, 'PGF', 'Energia', 'ImpressoX dois', 2, 2, 90001, 400, 200, '2025-03-01', 'A', '2025-04-05', 0, "
    "'Luz Forte Ltda', 'NF-77', NULL),"
    "(90003, 1, 0, 'PGF', 'Limpeza', 'ImpressoX tres', 1, 1, 0, 80.25, 80.25, '2025-03-02', 'A', '2025-04-05', 0, "
    "'Limpa Bem', 'NF-9', NULL),"
    "(90004, 2, 0, 'PGF', 'Filial', 'ImpressoX outra', 1, 1, 0, 999, 999, '2025-03-02', 'A', '2025-04-05', 0, "
    "'Outra', 'NF-1', NULL)");

// The amount due adds the instalment value of each listed row, settled or not: 150 + 150 + 70,50 =
// 370,50 to receive and 200 + 200 + 80,25 = 480,25 to pay. The settled sums come from the first
// row alone, 150 and 200. A leaked row of clinic 2 would make the count 4 and raise the sum by
// 999.
const Caso kCasos[] = {
    {"Recebimentos",
     [] {
         frmRecebimento::PreparaMenu();
         return std::unique_ptr<TContasLista>(new TRecebimento);
     },
     {"RECEBIMENTOS", "05/03/2025", "05/04/2025", "1 de 2", "2 de 2", "Aluguel sala primeira nota", "Consultoria",
      "Cartão Credito", "Total de contas listadas: 3", "Valor total a receber: R$ 370,50",
      "Valor Total Recebido: R$ 150,00"}},
    {"Pagamentos",
     [] {
         frmpagamentos::PreparaMenu();
         return std::unique_ptr<TContasLista>(new Tpagamentos);
     },
     {"PAGAMENTOS", "05/03/2025", "05/04/2025", "NF-77", "1 de 2", "Luz Forte Ltda Energia pago no banco", "Limpa Bem",
      "Total de contas listadas: 3", "Valor total a pagar: R$ 480,25", "Valor Total Pago: R$ 200,00"}},
};

// Both tables are filled whichever list is printed.
TEST_P(ContasImpressaoTest, PrintsTheListedRowsByDueDayWithTheirCountAndSums)
{
    const Caso &caso = kCasos[GetParam()];
    executa(kRecebimentos);
    executa(kPagamentos);
    executa(QStringLiteral("UPDATE vestrel35_administradores.cad_clientes SET Cli_Fantasia='Clinica Impressa', "
                           "Cli_Cabecalho='Rua das Provas, 10' WHERE Cli_ID=1"));
    ASSERT_TRUE(DmClinica->dsEmpresa->isOpen()) << "the session opens its clinic";
    // The session opened this dataset before the UPDATE, so without the refresh the print would
    // still carry the old name and heading.
    DmClinica->dsEmpresa->refresh();

    const QString pdf = pasta.filePath(QString::fromLatin1(caso.nome) + QStringLiteral(".pdf"));
    ASSERT_NO_FATAL_FAILURE(imprime(caso, pdf));
    const QString texto = PdfProbe::flatText(pdf);
    for (const QString &e : caso.esperados)
        EXPECT_TRUE(texto.contains(e)) << caso.nome << ": " << e.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Clinica Impressa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua das Provas, 10")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Filial"))) << "another clinic's row";
    // This works because no value, code or date of clinic 1 contains 999; new sample rows must
    // keep to that.
    EXPECT_FALSE(texto.contains(QStringLiteral("999"))) << "another clinic's value";
    EXPECT_GT(PdfProbe::pageSize(pdf).width(), PdfProbe::pageSize(pdf).height()) << "landscape";
}

// The widest usual amount, 999.999,99, in every amount column and in the sums, stays whole on
// its line (a wrapped amount reads "999.999, 99" in the text).
TEST_P(ContasImpressaoTest, TheWidestUsualAmountsStayWhole)
{
    const Caso &caso = kCasos[GetParam()];
    executa(QStringLiteral(
        "INSERT INTO recebimentos (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, rec_DescreveOrigem, "
        "rec_Descricao, rec_parcela, rec_parcelaTotal, rec_ParcelaID, rec_ValorTotal, rec_ValorParcela, "
        "rec_DataDocumento, rec_Status, rec_DataAReceber, rec_ValorRecebido, rec_TipoRecebimento) VALUES "
        "(90011, 1, 0, 'RGF', 'Aluguel sala', 'ImpressoX largo', 1, 1, 0, 999999.99, 999999.99, '2025-12-28', 'R', "
        "'2025-12-28', 999999.99, 'E')"));
    executa(QStringLiteral(
        "INSERT INTO pagamentos (pag_Codigo, Cli_ID, pag_OrigemID, pag_OrigemInfo, pag_DescreveOrigem, pag_Descricao, "
        "pag_parcela, pag_parcelaTotal, pag_parcelaID, pag_ValorTotal, pag_ValorParcela, pag_DataDocumento, "
        "pag_Status, pag_DataVencimento, pag_ValorPago, pag_Fornecedor, pag_NotaNumero) VALUES "
        "(90011, 1, 0, 'PGF', 'Energia', 'ImpressoX largo', 1, 1, 0, 999999.99, 999999.99, '2025-12-28', 'P', "
        "'2025-12-28', 999999.99, 'Luz Forte Ltda', 'NF-123456789')"));
    const QString pdf = pasta.filePath(QStringLiteral("largo.pdf"));
    ASSERT_NO_FATAL_FAILURE(imprime(caso, pdf));
    // This reads the plain text, not the flattened one used above, because the breaks inside an
    // amount are what is being looked for.
    const QString texto = PdfProbe::text(pdf);
    // Each amount column of the row and each sum: the amount whole, as many times as printed.
    EXPECT_GE(texto.count(QStringLiteral("999.999,99")), 3) << caso.nome << "\n" << texto.toStdString();
    // The alternatives catch a break after the comma, after the thousands point, and before the
    // last group. A whole 999.999,99 matches none of them, since its second 999 follows a point
    // and not a space.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("999\\.999,\\s|999\\.\\s|\\s999,99"))))
        << caso.nome << "\n"
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("28/12/2025"))) << texto.toStdString();
}

// The range must cover the indexes of kCasos: a third case needs Range(0, 3) to run.
INSTANTIATE_TEST_SUITE_P(Listas, ContasImpressaoTest, ::testing::Range(0, 2),
                         [](const auto &i) { return std::string(kCasos[i.param].nome); });

} // namespace

} // namespace ContasImpressaoCasos
