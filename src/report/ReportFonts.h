#pragma once
#include <QFont>
#include <QString>

// The fonts the layouts name (Windows families) and what prints in their place here. One
// table: Arial keeps its metrics through Liberation Sans, so texts wrap where they used to.
namespace ReportFonts {

// The family that prints for a layout's family (the family itself when it is not in the table).
QString substitute(const QString &family);
// A font for a layout: the substituted family, size in points, bold and italic.
QFont font(const QString &family, double points, bool bold = false, bool italic = false);
// Applies the table to Qt's own font substitutions, so rich text naming those families
// (documents read from RTF) prints with the same fonts. Idempotent.
void install();

} // namespace ReportFonts
