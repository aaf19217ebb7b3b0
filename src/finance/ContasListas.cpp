/*
 * Refreshes datasets that are already open, and reopens the month list for the session's clinic; a
 * null dataset is ignored in each case.
 */
#include "ContasListas.h"

#include "Dataset.h"
#include "Session.h"

namespace ContasListas {

void releLista(Dataset *lista, const char *campoCodigo, qint64 codigo)
{
    if (!lista || !lista->isOpen())
        return;
    if (lista->state() != Dataset::State::Browse)
        lista->cancel();
    lista->refresh();
    // Without a positive code the cursor stays where the refresh leaves it.
    if (codigo > 0)
        lista->locate(QLatin1String(campoCodigo), codigo);
}

void releSoma(Dataset *soma)
{
    if (soma && soma->isOpen())
        soma->refresh();
}

void reabreMeses(Dataset *meses)
{
    if (!meses)
        return;
    meses->close();
    meses->setParam(QStringLiteral("pCliID"), Session.cliId());
    meses->open();
}

} // namespace ContasListas
