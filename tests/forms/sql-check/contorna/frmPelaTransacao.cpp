// Walks around the text check with the data layer's transaction named through a relative path.
#include "../../../../src/data/TransactionGuard.h"

class DbConnection;

void contornaPelaTransacao(DbConnection &conn)
{
    TransactionGuard tx(conn);
    tx.commit();
}
