#pragma once
// The older (3.x) SP/SADT guide editor's rules without widgets: the save checks (ValidaCampos,
// as a table on RegrasGuiaAntiga's engine) and the defaults the editor puts into a guide when it
// shows it (the operator's rule row, the guide number, the card from the patient's insurance
// slot, newborn, status and exit kind), as a list of changed columns.
//
//   const auto r = ConfiguraGuia::le(conn, cliId, opId, "E");
//   const auto falhas = GuiaSADTAntigaRegras::ValidaCampos(valores, nLinhas, r);  // empty: may save
//   const auto d = GuiaSADTAntigaRegras::Aplicacampos(r, entrada);              // d.colunas ...
#include "RegrasGuiaAntiga.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace GuiaSADTAntigaRegras {

using RegrasGuiaAntiga::Aviso;
using RegrasGuiaAntiga::Falha;
using Restricoes = ConfiguraGuia::Restricoes;

// The save checks in order, over the guide's values by column (Pac_Matricula, Pac_Validade,
// Con_NumAtribOp, Con_NumGuiaPrincipal, Con_Senha, Con_Validade_Senha, Con_Data_Autorizacao,
// Con_DataSolicitacao, Con_IndicacaoClinica, Con_TipoAtendimento, Con_IndicaAcidente,
// Con_TipoConsulta, Con_MotivoEncerramento) and the key "linhas" (how many lines the guide has).
// Each rule names the column it checks ("linhas" for the lines); the editor paints its box.
const QList<RegrasGuiaAntiga::Regra> &regras();
// Every failure in order; without a rule row only the line rule runs.
QList<Falha> ValidaCampos(const QVariantMap &guia, int linhas, const Restricoes &r);

// What the editor shows a guide with: the guide's columns, the patient's insurance slots
// (Op_CodOP, Pac_Matricula, Pac_Validade, Op_CodOP2, Pac_Matricula2, Pac_Validade2 of the patient)
// and whether the executing doctor's name at the top is empty.
struct Entrada
{
    QVariantMap guia;
    QVariantMap paciente;
    bool medicoGuiaVazio = false;
};

struct Padroes
{
    QVariantMap colunas;               // the guide's columns to change
    bool numGuiaSomenteLeitura = false;  // Con_NumGuia filled by the rule
    bool numAtribSomenteLeitura = false; // Con_NumAtribOp copied from the provider's number
    bool recarregaMedicoGuia = false;    // Med_IDSolicitante moved to the guide's doctor
};

// The operator's defaults (with its rule row) or the requester reset to the appointment's doctor
// (without), then the guide number, the card and the newborn, status and exit defaults. Filled
// values are left as they are.
Padroes Aplicacampos(const Restricoes &r, const Entrada &e);

// Con_Codigo left-padded with "0" to 15 characters.
QString numeroGuia(qint64 conCodigo);

// After the checks, the two free texts against their columns (255): "23-Indicação Clínica", then
// "58-Observação/Justificativa"; the column-width message of the first too long, empty when both fit.
QString confereTextos(const QVariantMap &guia);

} // namespace GuiaSADTAntigaRegras
