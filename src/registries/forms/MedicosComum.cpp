/*
 * Gives the doctor registries their row colours and legends, search notices, reference lists and
 * two cursor helpers. The functions keep no state of their own: they work on the dataset or form
 * passed in, or on the shared lists of DmClinica. Those lists can be opened on demand or forced to
 * reread.
 */
#include "MedicosComum.h"

#include "CadastroBase.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ColorCodes.h"
#include "DmClinicaDados.h"
#include "RegistryKit.h"

namespace MedicosComum {

QColor corRemovido()
{
    return QColor(255, 0, 0);
}

QColor corInativo()
{
    return ColorCodes::fromWindows(14408514);
}

QWidget *legenda(QWidget *parent, const char *objectName, const QString &text, const QColor &cor)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    // A label does not paint its palette's Window colour unless it fills its background.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, cor);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setContentsMargins(6, 2, 6, 2);
    return l;
}

void avisosBusca(CadastroBase *base)
{
    base->avisosBusca(QStringLiteral("Foram encontrados mais de 20 médicos com este nome, exibindo os 20 "
                                     "primeiros, refine a busca para maiores detalhes."),
                      QStringLiteral("Nenhum médico encontrado com este nome, refine a busca para maiores "
                                     "detalhes."));
}

void abreListasReferencia()
{
    for (Dataset *ds : {static_cast<Dataset *>(DmClinica->dsCBO), static_cast<Dataset *>(DmClinica->dsConselho)})
        if (!ds->isOpen())
            ds->open();
}

void atualizaListasReferencia()
{
    DmClinica->dsCBO->refreshOrOpen();
    DmClinica->dsConselho->refreshOrOpen();
}

void reabreEPosiciona(Dataset *lista, const QString &campo, const QVariant &valor)
{
    lista->close();
    lista->open();
    // A null value skips the lookup, and a failed lookup falls back to the first row.
    if (valor.isNull() || !lista->locate(campo, valor))
        lista->first();
}

QVariant valorDoSeguinte(Dataset *lista, const QString &campo)
{
    const int atual = lista->recNo();
    // With 5 rows, current row 3 yields row 4's value, while row 4 or a negative position yields
    // null. The cursor does not move.
    if (atual < 0 || atual + 1 >= lista->recordCount())
        return QVariant();
    return lista->valueAt(atual + 1, lista->fieldIndex(campo));
}

} // namespace MedicosComum
