#pragma once
// What the registries over cad_medicos share (doctors, requesting doctors, groups of care):
// building named controls, the list colours, the search notices and the reference lists.
#include <QColor>
#include <QString>
#include <QWidget>

class CadastroBase;
class Dataset;

namespace MedicosComum {

// A control of class W with its objectName (and text, for the kinds that have one).
template <class W>
W *criar(QWidget *parent, const char *objectName)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
}
template <class W>
W *criar(QWidget *parent, const char *objectName, const QString &text)
{
    auto *w = new W(text, parent);
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
}

// List colours: a removed row (black on red) and an inactive doctor (black on TColor 14408514).
QColor corRemovido();
QColor corInativo();

// A legend: the text on the colour of the rows it names.
QWidget *legenda(QWidget *parent, const char *objectName, const QString &text, const QColor &cor);

// The doctors' searches: the notices of a full list (20 rows) and of an empty one.
void avisosBusca(CadastroBase *base);

// Opens each of dsCBO and dsConselho that is closed.
void abreListasReferencia();
// Refreshes dsCBO and dsConselho when open, opens them otherwise (the menu handlers).
void atualizaListasReferencia();

// Re-runs a list (a stored routine's rows, which cannot refresh by key) and puts it on the row
// whose `campo` holds `valor` (the first row when it is null or gone).
void reabreEPosiciona(Dataset *lista, const QString &campo, const QVariant &valor);

// The `campo` of the row after the current one of a list, null when the current row is the last.
QVariant valorDoSeguinte(Dataset *lista, const QString &campo);

} // namespace MedicosComum
