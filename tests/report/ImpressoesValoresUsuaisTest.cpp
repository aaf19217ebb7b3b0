// The list prints with the longest values of the usual kinds — phones, CPFs, card numbers, dates
// and amounts up to 999.999,99 — read back from the PDF: every value stays whole on one line (a
// value broken over two lines reads "(11)96543-210 9" in the text). Each field a print shows
// gets the value of its kind by its name, and the fields of a kind get distinct values of the
// same width, so a value found once is the one of its own column.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include "CapaLoteFormato.h"
#include "FaturamentoLayouts.h"
#include "PdfProbe.h"
#include "ReportLayouts.h"
#include "ReportRows.h"
#include "TestSession.h"
#include "frmImpImplantes.h"
#include "frmImprimeFluxodeCaixa.h"
#include "frmRelatorioRepasseMedico.h"

namespace {

struct Usual
{
    QVariant value;
    QString text; // as the print must show it, whole
};

using Formato = std::function<QString(const QVariant &)>;

// The usual kind of a column by its name, with the widest value of that kind; `i` makes the
// values of one print distinct without changing their width (digits are equally wide). An
// amount is shown as `moeda` writes it ("999.999,99" when not given).
std::optional<Usual> usualValue(const QString &column, int i, const Formato &moeda)
{
    const QString c = column.toLower();
    const QString d = QString::number(i % 10);
    auto has = [&c](const char *part) { return c.contains(QLatin1String(part)); };
    auto texto = [&d](const char *usual) {
        const QString t = QString::fromLatin1(usual) + d;
        return Usual{t, t};
    };
    if (has("qtde") || c == QLatin1String("totalparcela")) // counts, not amounts
        return std::nullopt;
    if (has("fone") || has("celular") || has("telefone"))
        return texto("(11)96543-210");
    if (has("cpf"))
        return texto("123.456.789-0");
    if (has("carteira") || has("cartao") || has("matricula"))
        return texto("1234567890123456789");
    if ((has("data") || c.startsWith(QLatin1String("dt"))) && !has("hora")) {
        const QDate day(2026, 12, 20 + i % 10);
        return Usual{day, day.toString(QStringLiteral("dd/MM/yyyy"))};
    }
    if (has("valor") || has("vr") || has("total") || has("glosa") || has("recebido") || has("faturado")) {
        const double amount = 999990.99 + i % 10;
        return Usual{amount, moeda ? moeda(amount) : QStringLiteral("999.99") + d + QStringLiteral(",99")};
    }
    return std::nullopt;
}

using Layout = std::function<std::unique_ptr<Report>(ReportRowSource *)>;
using Build = std::function<std::shared_ptr<Report>(const QList<QVariantMap> &)>;

// A layout over a list of rows, the rows kept alive with the report.
Build sobre(Layout layout)
{
    return [layout](const QList<QVariantMap> &list) {
        struct Held
        {
            ReportListRows rows;
            std::unique_ptr<Report> report;
        };
        auto held = std::make_shared<Held>();
        held->rows = ReportListRows(list);
        held->report = layout(&held->rows);
        return std::shared_ptr<Report>(held, held->report.get());
    };
}

struct Print
{
    const char *name;
    Build build;
    // The columns the print reads through computed texts rather than fields.
    QStringList computed = {};
    // Texts the print is given whole (a cover's phone and total) and must show whole.
    QStringList given = {};
    // How the print writes an amount, when not "999.999,99".
    Formato moeda = {};
    // The print reads the session clinic's heading.
    bool sessao = false;
};

void PrintTo(const Print &print, std::ostream *os)
{
    *os << print.name;
}

const ReportLayouts::ClinicHeading kClinica{QStringLiteral("Clínica São Lucas"), QStringLiteral("Rua da Conceição, 12"),
                                            QImage()};

FaturamentoLayouts::CapaLote capa()
{
    FaturamentoLayouts::CapaLote c;
    c.descricao = QStringLiteral("Lote de consultas");
    c.operadora = QStringLiteral("Vale Saúde");
    c.lote = QStringLiteral("98001");
    c.protocolo = QStringLiteral("123456789012");
    c.totalLote = QStringLiteral("R$ 999.999,99");
    c.qtdeGuias = QStringLiteral("100");
    c.numeroFiscal = QStringLiteral("12.345.678/0001-95");
    c.endereco = QStringLiteral("Rua da Conceição, 12");
    c.telefone = QStringLiteral("(11)96543-2109");
    return c;
}

const Print kPrints[] = {
    {"implantes", sobre([](ReportRowSource *rows) {
         return frmImpImplantes::TImpImplantes(rows, {kClinica.fantasia, kClinica.cabecalho, QImage()});
     })},
    {"atendimento do dia",
     sobre([](ReportRowSource *rows) { return ReportLayouts::relatorioAtendimentoDia(rows, kClinica); })},
    {"agenda diária", sobre([](ReportRowSource *rows) {
         return ReportLayouts::agendaDiaria(rows, kClinica, QStringLiteral("Agenda"), QStringLiteral("Dra. Ana"));
     })},
    {"agenda completa", sobre([](ReportRowSource *rows) {
         return ReportLayouts::agendaCompleta(rows, kClinica, QStringLiteral("Agenda"), QStringLiteral("Dra. Ana"));
     })},
    {"faturamento", sobre([](ReportRowSource *rows) {
         return FaturamentoLayouts::imprimeFaturamento(rows, kClinica, QStringLiteral("Faturamento"), QString());
     })},
    {"agenda das cooperativas", sobre([](ReportRowSource *rows) {
         return FaturamentoLayouts::agendaCooperativas(rows, kClinica, QStringLiteral("Cooperativas"), QString());
     })},
    {"capa de lote simples",
     sobre([](ReportRowSource *rows) { return FaturamentoLayouts::capaLoteSimples(rows, kClinica, capa()); }),
     {},
     {QStringLiteral("(11)96543-2109"), QStringLiteral("R$ 999.999,99")},
     &CapaLoteFormato::QRDBText9Print},
    {"capa de lote completa",
     sobre([](ReportRowSource *rows) { return FaturamentoLayouts::capaLoteCompleta(rows, kClinica, capa()); }),
     {},
     {QStringLiteral("R$ 999.999,99")}},
    {"relatório de repasse",
     [](const QList<QVariantMap> &linhas) {
         auto holder = std::make_shared<TRelatRepasseImpressao>(linhas);
         return std::shared_ptr<Report>(holder, holder->Rep1());
     },
     {QStringLiteral("DataAtendimento"), QStringLiteral("PValorRec")},
     {},
     {},
     true},
    {"fluxo de caixa",
     [](const QList<QVariantMap> &linhas) {
         FluxoCaixa::Resultado fluxo;
         for (const QVariantMap &m : linhas) {
             FluxoCaixa::Linha l;
             l.tipo = QStringLiteral("R");
             l.data = QDateTime(m.value(QStringLiteral("Data")).toDate(), QTime(8, 0));
             l.descricao = QStringLiteral("Mensalidade");
             l.parcela = l.totalParcela = 1;
             l.valor = Dinheiro::deReais(m.value(QStringLiteral("Valor")).toDouble());
             l.final = Dinheiro::deReais(m.value(QStringLiteral("ValorFinal")).toDouble());
             fluxo.linhas << l;
         }
         auto holder = std::make_shared<TImprimeFluxodeCaixa>(fluxo, QImage());
         return std::shared_ptr<Report>(holder, holder->Rep1());
     },
     {QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("ValorFinal")},
     {},
     {},
     true},
};

class ImpressoesValoresUsuais : public ::testing::TestWithParam<Print>
{
protected:
    void SetUp() override
    {
        if (GetParam().sessao)
            TestSession::loginAs(TestSession::User::FuncionarioTodos);
    }
    void TearDown() override { TestSession::logout(); }

    QTemporaryDir dir;
};

TEST_P(ImpressoesValoresUsuais, KeepEveryUsualValueWholeOnOneLine)
{
    const Print &print = GetParam();
    // The fields the print shows, read from the print built over no rows.
    QStringList columns = print.computed;
    const std::shared_ptr<Report> layout = print.build({});
    for (const auto &band : layout->bands())
        for (const auto &item : band->items())
            if (!item->fieldName().isEmpty() && !columns.contains(item->fieldName(), Qt::CaseInsensitive))
                columns << item->fieldName();
    QVariantMap row;
    QStringList expected = print.given;
    int i = 0;
    for (const QString &column : columns) {
        if (const std::optional<Usual> u = usualValue(column, i, print.moeda)) {
            row.insert(column, u->value);
            expected << u->text;
            ++i;
        }
    }
    ASSERT_GT(i, 0) << print.name << " shows no value of a usual kind";
    const std::shared_ptr<Report> report = print.build({row, row});
    const QString file = dir.filePath(QStringLiteral("impressao.pdf"));
    ASSERT_EQ(report->exportPdf(file), ReportResult::Done);
    const QString text = PdfProbe::flatText(file);
    for (const QString &value : expected)
        EXPECT_TRUE(text.contains(value)) << print.name << ": \"" << value.toStdString() << "\" is not whole in\n"
                                          << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Impressoes, ImpressoesValoresUsuais, ::testing::ValuesIn(kPrints),
                         [](const ::testing::TestParamInfo<Print> &info) { return std::to_string(info.index); });

} // namespace
