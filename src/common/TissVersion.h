#pragma once
#include <QList>
#include <QString>

// The TISS versions an operator may use. The operator registry stores the version's text
// (Op_versaoTiss); the guides and lots turn it into a number 1 to 9 with TissVersionCode.

struct TissVersion
{
    QString text; // as Op_versaoTiss stores it ("Nenhuma", "3.03.01", ...)
    int code;     // 0 for "Nenhuma", 1 to 9 for the versions, oldest first
};

// Every choice of the operator's version, "Nenhuma" first, then the nine versions oldest first:
// the items (and stored values) of the operator registry's version choice.
const QList<TissVersion> &TissVersions();

// The number of a version text: 1 for "3.03.01" up to 9 for "4.01.00"; 0 for "Nenhuma" and for
// any other text ("4.01", an empty text). Blanks around the text are ignored (a fixed-width
// column may pad it).
int TissVersionCode(const QString &versaoTiss);
