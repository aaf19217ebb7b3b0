/*
 * Sets up the shared TDadosPessoais form on dsMedicoLogin, keyed by Med_CRM and with an empty last
 * text; DmClinica must already exist.
 */
#include "frmAlteradadospessoaisMedico.h"

#include "DmClinicaDados.h"

TAlteradadospessoaismedico::TAlteradadospessoaismedico(QWidget *parent)
    : TDadosPessoais({"TAlteradadospessoaismedico", QStringLiteral("Alterar dados pessoais"),
                      QStringLiteral("DADOS PESSOAIS"), DmClinica->dsMedicoLogin, "Med_CRM", "Med_Data", "Med_Nome",
                      "Med_Fone1", "Med_Fone2", "Med_Mail", "Med_Senha", false, false, false, QString()},
                     parent)
{}
