#pragma once
// "Informe se é Consulta ou Exames": the kind of an appointment's new TISS 4.00 guide. Each
// choice opens its 4.00 editor for a new guide of the appointment (through the form registry)
// and then closes the dialog; "Sair" closes it without an editor. The title bar has no close
// button. Opened with its struct; the opener may disable btnGuiaConsulta before showing it.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

class QPushButton;

class TGuiaTISSEConsulteExames : public QDialog
{
    Q_OBJECT

public:
    explicit TGuiaTISSEConsulteExames(const Aberturas::ConsulteExames &abertura, QWidget *parent = nullptr);

    const Aberturas::ConsulteExames &abertura() const { return m_abertura; }

    QPushButton *btnGuiaConsulta;
    QPushButton *btnGuiaExames;
    QPushButton *btnSair;

private:
    void btnGuiaConsultaClick();
    void btnGuiaExamesClick();

    Aberturas::ConsulteExames m_abertura;
};

namespace frmGuiaTISSECooperativa {
inline QPointer<TGuiaTISSEConsulteExames> GuiaTISSEConsulteExames;
} // namespace frmGuiaTISSECooperativa
