// The clinic context: the session clinic's row and its head office.
#include "CatalogGroups.h"

namespace {

const char *const kEmpresaColumns =
    "Cli_ID, Cli_Nome, Cli_Fantasia, Cli_CNPJ_CPF, Cli_RegANS, Cli_RegANS AS Cli_RegANS_1, "
    "Cli_NomeContato, Cli_FoneContato, Cli_Status, Cli_Data, Cli_PartConv, Cli_Logomarca, "
    "Cli_Logomarca_Tipo, Cli_EmailAssinatura, Cli_InscEst, Cli_InscMun, Cli_Email, Cli_MailUsuario, "
    "Cli_MailSenha, Cli_Endereco, Cli_Num, Cli_Comp, Cli_Bairro, Cli_Cidade, Cli_Estado, Cli_CEP, "
    "Cli_Fone1, Cli_Fone2, Cli_Beta, Cli_IDMatriz, Cli_Cabecalho, CliGeraGNova, CliProntuario";

QString empresaSelect()
{
    return QStringLiteral("SELECT ") + QLatin1String(kEmpresaColumns)
           + QStringLiteral(" FROM vestrel35_administradores.cad_clientes ");
}

} // namespace

void CatalogGroups::clinica(Definitions &defs)
{
    // The session's clinic; the login first lists the clinics a person may enter (pCLIID a list).
    defs << Define(Ds::dsEmpresa, empresaSelect() + QStringLiteral("WHERE Cli_ID IN (:pCLIID) ORDER BY Cli_Nome"))
                .param("pCLIID", 1)
                .postsTo(QStringLiteral("vestrel35_administradores.cad_clientes"), {QStringLiteral("Cli_ID")});
    defs << Define(Ds::dsMatriz, "CALL sp_retornadadosmatriz(:pCLIID, 'VM')").readsOnly().param("pCLIID", 1);
}
