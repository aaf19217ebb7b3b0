#pragma once
// "Consulta Agendamento Médico Diário": the day's agenda of one doctor as the agenda lists it
// (dsAgendaConsulta, with its current status filter), one line per slot. The agenda opens it by
// class name ("Imprimir Agenda Simples") with the title and the doctor's name; printing reads
// the listing by index, so the agenda's current row stays where it was.
#include "Aberturas.h"
#include "FormImpressao.h"

#include <QPointer>

class TImpAgenConR : public TFormImpressao
{
    Q_OBJECT

public:
    // Lays the report out over dsAgendaConsulta with the title (qrTitulo) and the doctor's name (MedNome).
    explicit TImpAgenConR(const Aberturas::ImpressaoAgenda &abertura, QWidget *parent = nullptr);
};

namespace frmimpAgenConR {
inline QPointer<TImpAgenConR> ImpAgenConR;
}
