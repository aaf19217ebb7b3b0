// The client-side filter expression read and evaluated on its own; no server needed.
#include "DatasetFilter.h"
#include "platform/AppError.h"

#include <QDate>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// One row as the filter sees it; an unknown field throws as a dataset row does.
const QHash<QString, QVariant> &sampleRow()
{
    static const QHash<QString, QVariant> row = {
        {QStringLiteral("pro_codigo"), QStringLiteral("10101012")},
        {QStringLiteral("pro_nome"), QStringLiteral("Consulta em consultório")},
        {QStringLiteral("outro_nome"), QStringLiteral("consulta em consultório")},
        {QStringLiteral("valor"), 12.5},
        {QStringLiteral("qtd"), qint64(3)},
        {QStringLiteral("limite"), qint64(10)},
        {QStringLiteral("data"), QDate(2024, 1, 5)},
        {QStringLiteral("obs"), QVariant()},
        {QStringLiteral("status"), QStringLiteral("A")},
        {QStringLiteral("com espaco"), QStringLiteral("x")},
        {QStringLiteral("texto"), QStringLiteral("100%_ok")},
    };
    return row;
}

QVariant valueOf(const QString &field)
{
    const auto &row = sampleRow();
    const auto it = row.find(field.toLower());
    if (it == row.end())
        throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(field));
    return it.value();
}

bool passes(const QString &filter, bool caseInsensitive = false)
{
    return DatasetFilter::parse(filter)->matches(valueOf, caseInsensitive);
}

TEST(DatasetFilterExpression, EvaluatesEachKindOfCondition)
{
    struct Case
    {
        const char *filter;
        bool expected;
        bool caseInsensitive = false;
    };
    const Case cases[] = {
        {"", true},
        {"   ", true},
        // comparisons of text, numbers (also a number written as text), dates and fields
        {"Pro_Codigo = '10101012'", true},
        {"pro_codigo <> '10101012'", false},
        {"Pro_Codigo != '10101013'", true},
        {"Valor > 12", true},
        {"Valor >= 12.5", true},
        {"Valor < 12.5", false},
        {"Qtd <= 3", true},
        {"Qtd = '3'", true},
        {"Qtd < Limite", true},                   // numbers, not texts ("3" > "10")
        {"Limite > -1", true},
        {"Data = '05/01/2024'", true},
        {"Data < '10/01/2024'", true},
        {"Data > '2024-01-06'", false},
        {"Pro_Nome = Outro_Nome", false},         // case-sensitive by default
        {"Pro_Nome = Outro_Nome", true, true},
        {"Pro_Nome = 'CONSULTA EM CONSULTÓRIO'", true, true},
        // a text ending in "*" compares the beginning
        {"Pro_Nome = 'Cons*'", true},
        {"Pro_Nome <> 'Cons*'", false},
        {"Pro_Nome = 'cons*'", false},
        {"Pro_Nome = 'cons*'", true, true},
        // null: only IS NULL and "= NULL" match it; no comparison, LIKE or IN does
        {"Obs IS NULL", true},
        {"obs is not null", false},
        {"Obs = NULL", true},
        {"Pro_Nome <> NULL", true},
        {"Obs = ''", false},
        {"Obs <> 'x'", false},
        {"Obs LIKE '%'", false},
        {"Obs NOT LIKE 'x'", false},
        {"Obs IN ('x')", false},
        // LIKE, with escapes
        {"Pro_Nome LIKE 'Cons%'", true},
        {"Pro_Nome LIKE 'cons%'", false},
        {"Pro_Nome LIKE 'cons%'", true, true},
        {"Pro_Nome LIKE '%consult_rio'", true},
        {"Pro_Nome NOT LIKE '%exame%'", true},
        {"Texto LIKE '100\\%\\_ok'", true},
        {"Texto LIKE '100\\%\\_o'", false},
        // IN
        {"Status IN ('A', 'B')", true},
        {"Status NOT IN ('A', 'B')", false},
        {"Qtd IN (1, 2, 3)", true},
        // AND binds tighter than OR; NOT; parentheses; keywords in any case
        {"Status = 'X' OR Status = 'A' AND Qtd = 3", true},
        {"(Status = 'X' OR Status = 'A') AND Qtd = 4", false},
        {"NOT Status = 'A'", false},
        {"not (Status = 'X') and qtd = 3", true},
        {"Status = 'X' OR Status = 'Y' OR Status = 'A'", true},
        // quoted field names and a doubled quote in text
        {"[com espaco] = 'x'", true},
        {"\"Status\" = 'A'", true},
        {"Pro_Nome = 'd''agua'", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(passes(QString::fromUtf8(c.filter), c.caseInsensitive), c.expected)
            << c.filter << (c.caseInsensitive ? " (case-insensitive)" : "");
}

TEST(DatasetFilterExpression, RefusesTextItCannotRead)
{
    const char *const cases[] = {
        "Status = 'A",          // unclosed text
        "[Status = 'A'",        // unclosed name
        "Status = 'A' AND",     // missing operand
        "Status 'A'",           // missing operator
        "Status ! 'A'",
        "(Status = 'A'",        // unclosed parenthesis
        "Status = 'A')",        // stray parenthesis
        "Status IS 'A'",
        "Status NOT = 'A'",
        "Status IN ('A' 'B')",
        "Status IN 'A'",
        "Status = 'A' ; DROP",
        "= 'A'",
    };
    for (const char *text : cases)
        EXPECT_THROW(DatasetFilter::parse(QString::fromUtf8(text)), EDatabaseError) << text;
}

TEST(DatasetFilterExpression, NamesItsFieldsAndReportsUnknownOnesWhenEvaluated)
{
    EXPECT_EQ(DatasetFilter::parse("Status = 'A' AND (Qtd < Limite OR Obs IS NULL)")->fields(),
              (QStringList{"Status", "Qtd", "Limite", "Obs"}));
    const auto filter = DatasetFilter::parse("Status = 'A' AND Nada = 1");
    EXPECT_THROW(filter->matches(valueOf, false), EDatabaseError) << "a field the row lacks is an error";
    EXPECT_FALSE(DatasetFilter::parse("Status = 'B' AND Nada = 1")->matches(valueOf, false))
        << "AND stops at the first false operand";
}

} // namespace
