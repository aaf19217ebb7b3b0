#pragma once
// The reads of a 4.00 guide's lines that the line dialogs and their editors show. No widgets.
#include <QString>

class Dataset;
class DbConnection;
class QObject;

namespace LinhasGuiaConsultas {

// The statement of an editor's lines dataset: the guide's executed-procedure lines with a
// quantity (parameter pGuiID).
QString sqlExecutados();

// The guide's other-expense rows of kinds "01", "05", "07" in their numbering's order
// (GuiasDados::preparaDespesas): a read-only dataset "dsTaxasGuia" owned by `dono`, opened by
// abreDespesas; the expense dialog's list and the lines page's.
Dataset *criaDespesas(DbConnection *conn, QObject *dono);
// (Re)opens the rows of the clinic's guide in a dataset given that statement.
void abreDespesas(Dataset &despesas, qint64 cliId, qint64 guId);

} // namespace LinhasGuiaConsultas
