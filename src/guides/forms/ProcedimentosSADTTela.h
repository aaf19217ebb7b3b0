#pragma once
// The widgets and layout shared by the SP/SADT procedure-line dialogs ("Procedimentos de Guias
// SADT") of the 4.00 and the older guides. A dialog derives from QDialog and this struct and
// builds its screen with montaTela(); the lower grid (DBGrid2) is wired by each dialog to its
// own lines.
#include "GuiaCodigos.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TGrupoOpcoes;

struct ProcedimentosSADTTela
{
    QLineEdit *editBusca = nullptr;
    QPushButton *btnBusca = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *lbNomeProcedimentoSelecionado = nullptr;
    QLabel *lbMaxRegistros = nullptr;
    QComboBox *lkpProfissional = nullptr;
    QComboBox *lkpGrauPart = nullptr;
    QLineEdit *editCPFCodigoOP = nullptr;
    QCheckBox *ckbMedicoNao = nullptr;
    QDoubleSpinBox *editVrMedico = nullptr;
    QDoubleSpinBox *editredAcres = nullptr;
    QDoubleSpinBox *editVrFilme = nullptr;
    QDoubleSpinBox *editVrUCO = nullptr;
    TGrupoOpcoes *rbVia = nullptr;
    TGrupoOpcoes *rbTecnica = nullptr;
    QSpinBox *editQtde = nullptr;
    QLabel *lbPorcMedico = nullptr;
    QLineEdit *editTotalProced = nullptr;
    QLabel *lbPorcVia = nullptr;
    QLabel *lbPorcUco = nullptr;
    QLineEdit *editVrUCOCalc = nullptr;
    QLineEdit *editValorUnit = nullptr;
    QLineEdit *editValorTotal = nullptr;
    QTableView *DBGrid2 = nullptr;
    QPushButton *Button2 = nullptr; // "Salvar"
    QPushButton *Button1 = nullptr; // "Remover"
    QPushButton *btnFecha = nullptr;

protected:
    // Creates the widgets on the dialog and lays them out; lkpGrauPart offers `graus` (text
    // "code text", data the code), lkpProfissional reports its events to the dialog's filter
    // and the upper grid shows the procedure catalogue (DmClinica->dsProcedimento).
    void montaTela(QDialog *dialogo, const QList<GuiaCodigos::Item> &graus);
};
