#pragma once
// The agenda's right-click actions built outside the form's own unit: the plain status
// actions ("Agendado", "Confirmado", "Colocar paciente em espera", "Falta", "Cancelar"), the
// transfer ("Copiar", "Colar"), the slots ("Criar um horário", "Adicionar um horário",
// "Remover o horário selecionado") and the openers of other windows. Every write goes through
// Agenda::AgendamentoGravacao; the refresh timer waits while an action runs.
//
// The program body wires them once (app/FormRegistrations.cpp), tests likewise:
//   frmAgendaConsulta::registraAcoesStatus();
//   frmAgendaConsulta::registraAbridores();
#include "AgendaConexao.h"

#include <QString>

class TAgendaConsulta;

namespace frmAgendaConsulta {

// The status the copied appointment (CCodigoTransfere) had when it was copied: the paste
// happens only while the appointment still has it.
inline QString StatusTransfere;

// Wires the status actions, the transfer and the slot actions into the agenda's menu.
void registraAcoesStatus();
// Wires the openers: waiting list, receiving, search, prints, guides, exam request, record,
// anamnesis, documents, contracts, implants, the icons' switch and the appointment's information.
void registraAbridores();

} // namespace frmAgendaConsulta

namespace AgendaAcoesUi {

// Connects for the length of an action and disconnects at its end, unless the connection was
// held already.
using ConexaoDaAcao = Agenda::ConexaoDaAcao;

} // namespace AgendaAcoesUi
