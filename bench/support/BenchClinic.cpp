// In a file of its own: a bench that never opens the data module does not link the session.
#include "BenchSupport.h"

#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "TestSession.h"

namespace BenchSupport {

void openClinic()
{
    TestSession::dataModule();
    DmClinica->UniConnectionCliente->connectToServer();
}

} // namespace BenchSupport
