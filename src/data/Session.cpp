/*
 * Holds the session's login state and reads the clinic's id from the current row of dsEmpresa,
 * throwing AppError when there is no such row instead of returning a made-up id.
 */
#include "Session.h"

#include "AppError.h"
#include "DmClinicaDados.h"

qint64 SessionState::cliId() const
{
    // The order matters: each test relies on the one before it.
    if (!DmClinica || !DmClinica->dsEmpresa || !DmClinica->dsEmpresa->isOpen() || DmClinica->dsEmpresa->isEmpty())
        throw AppError(QStringLiteral("Nenhuma clínica está selecionada na sessão."));
    return DmClinica->dsEmpresa->value(QStringLiteral("Cli_ID")).toLongLong();
}

void SessionState::beginAttempt()
{
    usuIDLogin = 0;
    usuSistemaLogin.clear();
    TipoAcessoLiberado.clear();
    ArquivoTipoLibera = false;
}

void SessionState::logout()
{
    usuIDLogin = 0;
    usuSistemaLogin.clear();
    LoginPor.clear();
}
