/*
 * Sets up the shared TDadosPessoais form with the Fun_ columns of dscadFuncionario, both phones
 * included; DmClinica must exist before the form is constructed.
 */
#include "frmAlteradadospessoais.h"

#include "DmClinicaDados.h"

TAlteradadospessoais::TAlteradadospessoais(QWidget *parent)
    : TDadosPessoais({"TAlteradadospessoais", QStringLiteral("Alterar dados pessoais"),
                      QStringLiteral("DADOS PESSOAIS"), DmClinica->dscadFuncionario, "Fun_ID", "Fun_Data", "Fun_Nome",
                      "Fun_Fone1", "Fun_Fone2", "Fun_EMail", "Fun_Senha", false, false, false,
                      QStringLiteral("Dados pessoais funcionario.pdf")},
                     parent)
{}
