/*
 * Sets up the shared TDadosPessoais form with the Usu_ columns of dsUsuarioMestre, one phone
 * column only; DmClinica must exist first, as the base initialiser dereferences it.
 */
#include "frmAlteraDadosAdministrativo.h"

#include "DmClinicaDados.h"

TAlteraDadosAdministrativo::TAlteraDadosAdministrativo(QWidget *parent)
    : TDadosPessoais({"TAlteraDadosAdministrativo", QStringLiteral("Alterar Dados Acesso Administrativo"),
                      QStringLiteral("DADOS PESSOAIS ADMINISTRATIVOS"), DmClinica->dsUsuarioMestre, "Usu_ID",
                      "Usu_Data", "Usu_Nome", "Usu_Fone", nullptr, "Usu_Email", "Usu_Senha", true, true, true,
                      QStringLiteral("Dados pessoais administrativos.pdf")},
                     parent)
{}
