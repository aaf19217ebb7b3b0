#pragma once
// The text filter of a dataset, read once and evaluated for each row (Dataset::setFilter).
//
//   auto f = DatasetFilter::parse("Pro_Codigo = '10101012' AND Pro_Nome LIKE 'CON%'");
//   bool keep = f->matches([&](const QString &field) { return row.value(field); }, false);
//
// Grammar: comparisons (=, <>, !=, <, <=, >, >=) of a field with a quoted text ('' is one
// quote), a number, another field or NULL; "field IS [NOT] NULL"; "field [NOT] LIKE 'pat'"
// ("%" any run, "_" one character, "\" escapes); "field [NOT] IN (v1, v2, ...)"; AND, OR
// (AND binds tighter), NOT and parentheses. Field names may be written [with blanks] or
// "quoted"; keywords match without regard to case. A text ending in "*" compared with = or <>
// compares the beginning of the field's text.
// Evaluation: a null value passes no comparison, LIKE or IN (only IS NULL and "= NULL");
// numbers compare as numbers, dates as dates, texts as texts (case-sensitively unless asked).
// An empty text lets every row through.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class DatasetFilter
{
public:
    // The value of a field of the row being tested (may throw for a field the row lacks).
    using ValueOf = std::function<QVariant(const QString &field)>;
    struct Node;

    // Throws EDatabaseError ("Filtro inválido...") for a text it cannot read.
    static std::shared_ptr<const DatasetFilter> parse(const QString &text);

    bool matches(const ValueOf &valueOf, bool caseInsensitive) const;
    // The fields the expression names, in the order written.
    QStringList fields() const;

private:
    std::shared_ptr<const Node> m_root;
};
