/*
 * Finds who is logged in from the session's login kind and prepares the chat query for that
 * person. The id and the kind letter travel together in Usuario, and the query filters on both,
 * because ids come from three different datasets: an employee 7 and a doctor 7 would otherwise
 * share messages.
 */
#include "MensagensUsuario.h"

#include "AppError.h"
#include "Dataset.h"
#include "DatasetSql.h"
#include "DmClinicaDados.h"
#include "Session.h"

namespace MensagensUsuario {

Usuario daSessao()
{
    struct Origem
    {
        CatalogDataset *ds;
        const char *id, *nome, *letra;
    };
    // The null dataset stands for "nobody"; LoginKind::None leaves it so and ends in the exception
    // below.
    Origem o{nullptr, "", "", ""};
    switch (Session.loginKind) {
    case LoginKind::Clinica:
        o = {DmClinica->dscadFuncionario, "Fun_ID", "Fun_Nome", "F"};
        break;
    case LoginKind::Administrativo:
        o = {DmClinica->dsUsuarioMestre, "Usu_ID", "Usu_Nome", "A"};
        break;
    case LoginKind::Medico:
        o = {DmClinica->dsMedicoLogin, "Med_ID", "Med_Nome", "M"};
        break;
    case LoginKind::None:
        break;
    }
    // The order matters: the pointer is tested before it is used, and the dataset must be open
    // before its rows are asked about.
    if (!o.ds || !o.ds->isOpen() || o.ds->isEmpty())
        throw AppError(QStringLiteral("Nenhum usuário está conectado."));
    return {o.ds->value(QLatin1String(o.id)).toLongLong(), QLatin1String(o.letra),
            o.ds->value(QLatin1String(o.nome)).toString()};
}

void preparaLista(Dataset &mensagens, bool recebidas, qint64 cliId, const Usuario &usuario)
{
    mensagens.close();
    // Both statements use the same parameter names, so the three setParam calls serve either one.
    // Received messages match the user against the paraFun_ID columns, sent ones against Fun_ID.
    // The dataset is left closed for the caller to open.
    DatasetSql::setSql(
        mensagens, recebidas ? QStringLiteral("select * from vestrel35_clientes.chat Where Cli_Id=:pCliId AND "
                                              "paraFun_ID=:pParaFunID AND paraChat_FunOrigem=:pparaFunOrigem ORDER BY "
                                              "chat_DataEnvio DESC LIMIT 60 ")
                             : QStringLiteral("select * from vestrel35_clientes.chat Where Cli_Id=:pCliId AND "
                                              "Fun_ID=:pParaFunID AND Chat_FunOrigem=:pparaFunOrigem ORDER BY "
                                              "chat_DataEnvio DESC LIMIT 60 "));
    mensagens.setParam(QStringLiteral("pCliId"), cliId);
    mensagens.setParam(QStringLiteral("pParaFunID"), usuario.FunIDM);
    mensagens.setParam(QStringLiteral("pparaFunOrigem"), usuario.FunOrigemM);
}

} // namespace MensagensUsuario
