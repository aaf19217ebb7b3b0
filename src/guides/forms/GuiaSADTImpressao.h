#pragma once
// "Imprimir" of the SP/SADT guide editors (clinic and billing side): the shown guide goes
// straight to the printer on the 4.00 SP/SADT layout and then, when it has other expenses and
// the user wants it, the other-expenses guide opens in a preview. Printing writes nothing.
//
//   GuiaSADTImpressao::imprime(dsGuia, dsGuiaEdit, this);
//
// The guide row is the editor's guide view (sp_guiaexame); the edit row is read again at the
// click and its charge kind decides the hiding: a cooperative guide ("O") prints without the
// requesting and executing contracted providers' codes, names and CNES. The executed lines and
// the other expenses (kinds "01", "05", "07") are read at the click. Each print works on fresh
// holders, dropped when it ends, so nothing hidden carries over to the next print.
#include <QList>
#include <QString>
#include <QVariantMap>

class Dataset;
class DbConnection;
class QWidget;

namespace GuiaSADTImpressao {

inline const QString kPerguntaOutrasDespesas = QStringLiteral("Deseja imprimir a guia de outras despesas?");

// The other-expense rows ("01" gases, "05" daily rates, "07" taxes and rentals) of the clinic's
// guide, in the statement's order.
QList<QVariantMap> taxasDaGuia(DbConnection &conn, qint64 cliId, qint64 guId);

// The print of the guide shown by `guia` (sp_guiaexame, its current row) whose edit row is
// `guiaEdit`: nothing happens when either has no row after the edit row is read again.
void imprime(Dataset *guia, Dataset *guiaEdit, QWidget *parent);

} // namespace GuiaSADTImpressao
