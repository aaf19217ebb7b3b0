#pragma once
// The shared lists the entry forms leave up to date: the browser's list (dsRecebimentos or
// dsPagamentos, read again where it stands, the cursor back on a row), its sums and its months.
#include <QtGlobal>

class Dataset;

namespace ContasListas {

// Reads `lista` again when it is open (a pending edit cancelled), the cursor on `codigo`.
void releLista(Dataset *lista, const char *campoCodigo, qint64 codigo);
// Reads the sums again when open.
void releSoma(Dataset *soma);
// Opens the month list of the session clinic again.
void reabreMeses(Dataset *meses);

} // namespace ContasListas
