#pragma once
// "Informe se é Consulta ou Exames": the kind of an appointment's new TISS 4.00 guide. Each
// choice opens its 4.00 editor for a new guide of the appointment (through the form registry)
// and then closes the dialog; "Sair" closes it without an editor. The title bar has no close
// button. The opener sets the globals and may disable btnGuiaConsulta before showing it.
#include <QDialog>
#include <QPointer>

class QPushButton;

class TGuiaTISSEConsulteExames : public QDialog
{
    Q_OBJECT

public:
    explicit TGuiaTISSEConsulteExames(QWidget *parent = nullptr);

    QPushButton *btnGuiaConsulta;
    QPushButton *btnGuiaExames;
    QPushButton *btnSair;

private:
    void btnGuiaConsultaClick();
    void btnGuiaExamesClick();
};

namespace frmGuiaTISSECooperativa {
// The appointment (Con_Codigo, whole) and the guide id handed to the editor (-1: a new guide).
inline qint64 CstNumeroAGE = 0;
inline qint64 IDDaGuiaCS = -1;
inline QPointer<TGuiaTISSEConsulteExames> GuiaTISSEConsulteExames;
} // namespace frmGuiaTISSECooperativa
