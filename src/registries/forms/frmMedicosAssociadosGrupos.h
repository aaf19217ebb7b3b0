#pragma once
// The members of one group of care ("Médicos associados a grupos de atendimentos"): a modal
// dialog with the clinic's active doctors that belong to no group on the left and the group's
// members on the right. The registry of groups opens it with the group:
//
//   Forms::execModal(new TMedicosAssociadosGrupos({.GrupoIDAssociado = grupoId, .GrupoIDNomeAssociado = nome}, this));
//
// A move is one conditional statement: a doctor joins only while he is in no group, and leaves
// only while he is in this one. When another user moved him first, nothing changes, both lists
// are read again and the user is told.
#include <QDialog>
#include <QString>

class Dataset;
class DatasetGrid;
class QLabel;
class QPushButton;
class QTableView;

namespace frmMedicosAssociadosGrupos {
// The group whose members the dialog shows: its Med_ID and its name.
struct Abertura
{
    qint64 GrupoIDAssociado = 0;
    QString GrupoIDNomeAssociado;
};
} // namespace frmMedicosAssociadosGrupos

class TMedicosAssociadosGrupos : public QDialog
{
    Q_OBJECT

public:
    explicit TMedicosAssociadosGrupos(const frmMedicosAssociadosGrupos::Abertura &abertura, QWidget *parent = nullptr);
    const frmMedicosAssociadosGrupos::Abertura &abertura() const { return m_abertura; }

    QLabel *lbNomeGrupo;
    QLabel *lbAviso;
    QTableView *GrOpLista, *GrOpMed;
    QPushButton *btnIncluir, *btnRemover;

    Dataset *dsOpLista; // the doctors of no group (GruposAtendimento::criaMedicosSemGrupo)
    Dataset *dsOpMed;   // the doctors of this group (GruposAtendimento::criaMedicosDoGrupo)

    void Incluir();
    void Remover();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abreListas();
    // Runs the move of the current doctor of `origem`; false when another user got there first.
    bool move(Dataset *origem);

    frmMedicosAssociadosGrupos::Abertura m_abertura;
    DatasetGrid *m_gridLista;
    DatasetGrid *m_gridMed;
};

namespace frmMedicosAssociadosGrupos {

// The notice when a move found the doctor already moved by another user.
QString avisoMovidoPorOutro();

} // namespace frmMedicosAssociadosGrupos
