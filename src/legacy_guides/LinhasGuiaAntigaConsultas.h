#pragma once
// The reads of an older (3.x) SP/SADT guide that its line and expense dialogs and the booking
// form's line editor show: the guide's procedure lines and other expenses as read-only datasets,
// one stored line, and the guide's lot. Every read is of the clinic's guide only. No widgets.
//
//   Dataset *linhas = LinhasGuiaAntigaConsultas::criaLinhasSADT(conn, this);
//   LinhasGuiaAntigaConsultas::abreLinhasSADT(*linhas, cliId, conCodigo);
#include <QString>
#include <QVariantMap>

class Dataset;
class DbConnection;
class QObject;

namespace LinhasGuiaAntigaConsultas {

// The guide's procedure lines (consulta_procedimentos) in the list's order (Pro_Seq, the larger
// size first, name, con_ID): a read-only dataset "dsLinhas" owned by `dono`, opened by
// abreLinhasSADT.
Dataset *criaLinhasSADT(DbConnection *conn, QObject *dono);
// (Re)opens the lines of the clinic's guide.
void abreLinhasSADT(Dataset &linhas, qint64 cliId, qint64 conCodigo);

// One line of the clinic's guide as stored: the one given, or the first in the list's order
// (conId 0); empty when there is none.
QVariantMap linhaSADT(DbConnection &conn, qint64 cliId, qint64 conCodigo, qint64 conId);

// The lot the clinic's guide is in (ID_Lote), 0 when none.
qint64 loteSADT(DbConnection &conn, qint64 cliId, qint64 conCodigo);

// The guide's other expenses of kinds "01", "05", "07" (consulta_outrasdespesas) in their
// numbering's order: a read-only dataset "dsTaxasGuia" owned by `dono`, parameters pCliID and
// pConCodigo.
Dataset *criaDespesasSADT(DbConnection *conn, QObject *dono);
// (Re)opens the expenses of the clinic's guide.
void abreDespesasSADT(Dataset &despesas, qint64 cliId, qint64 conCodigo);

} // namespace LinhasGuiaAntigaConsultas
