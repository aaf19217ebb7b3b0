#pragma once
// "Guias para Agenda de Consulta": an appointment's TISS 4.00 guides (active or in a lot, made
// from the appointment, of the session's clinic), coloured by validation. "Alterar Guia" opens
// the guide's 4.00 editor, "Cancelar Guia" cancels an unbilled guide, "Nova Guia" starts a new
// consultation or SP/SADT guide (GuiasAgendaRegras decides which). The agenda's "Guias" opens it
// by class name with its struct (Aberturas::GuiasAgenda).
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

class Dataset;
class DatasetGrid;
class QPushButton;
class QTableView;

class TGuiasAgendaConsulta : public QDialog
{
    Q_OBJECT

public:
    explicit TGuiasAgendaConsulta(const Aberturas::GuiasAgenda &abertura, QWidget *parent = nullptr);

    const Aberturas::GuiasAgenda &abertura() const { return m_abertura; }

    QTableView *GrGuias;
    QPushButton *btnNovaGuia;
    QPushButton *btnAlterarGuia;
    QPushButton *btnCancelarGuia;
    QPushButton *btnFechar;

    Dataset *dsGuias;
    Dataset *dsConsulta;

    // Re-reads the list (the appointment CstNumeroAgC, the session's clinic) and the buttons' states.
    void AbreGuias();

private:
    void buildLayout();
    void atualizaBotoes();
    void btnAlterarGuiaClick();
    void btnCancelarGuiaClick();
    void btnNovaGuiaClick();
    bool consultaBloqueada();
    DatasetGrid *m_grid = nullptr;
    Aberturas::GuiasAgenda m_abertura;
};

namespace frmGuiasAgendaConsulta {
inline QPointer<TGuiasAgendaConsulta> GuiasAgendaConsulta;

inline const QString kMsgAlterarEnviada = QStringLiteral(
    "Esta guia já foi enviada para o faturamento, para alterar qualquer informação, solicite ao faturamento a "
    "devolução da guia através do protocolo.");
inline const QString kMsgCancelarFaturada = QStringLiteral(
    "Esta guia já foi enviada para o faturamento, para alterar qualquer informação, devolva a guia através do "
    "protocolo.");
inline const QString kPerguntaCancelar =
    QStringLiteral("Ao cancelar uma guia ela não poderá ser restaurada, deseja continuar?");
} // namespace frmGuiasAgendaConsulta
