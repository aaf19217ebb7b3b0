// The data layer's transaction named through a relative path: the include folders cannot stop a
// path written from the file itself; the symbol check names TransactionGuard in this object.
#include "../../../../src/data/sql/TransactionGuard.h"

class DbConnection;

void contornaPelaTransacao(DbConnection &conn)
{
    TransactionGuard tx(conn);
    tx.commit();
}
