#pragma once
// The dialog that links one owner, an operator or a doctor, to the clinic's cooperatives: the
// active cooperatives on the left (dsCooperativa), the owner's active links on the right
// (dsRelatCoopOp or dsRelatCoopMed), an arrow to add and one to remove. A link is one row per
// owner and cooperative, never deleted: adding makes it active (a new row, or the same row
// again with its inclusion date kept), removing marks it removed.
#include "CooperativaRelacao.h"

#include <QDialog>
#include <QVariant>

class CatalogDataset;
class DatasetGrid;
class QLabel;
class QPushButton;
class QTableView;

class CooperativaVinculos : public QDialog
{
    Q_OBJECT

public:
    // Whose links: an operator's (rel_coopoperadora1) or a doctor's (rel_coopmedico).
    using Dono = CooperativaRelacao::Dono;
    struct Kind
    {
        Dono dono;
        QString ownerColumn;   // the owner column of the right list
        QString ownerParam;    // the right list's owner parameter
        CatalogDataset *links; // the right list
    };

    QLabel *lbTitulo;
    QTableView *GrCooperativas;   // "Cooperativas disponíveis:"
    QTableView *GrCoopRelacionadas;
    QPushButton *btnInclui;
    QPushButton *btnremove;
    QPushButton *btnFechar;

    // The owner whose links are shown (read when the dialog is shown).
    virtual QVariant ownerId() const = 0;

protected:
    CooperativaVinculos(const Kind &kind, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    // The label that names the owner; the subclass places it.
    void addOwnerLabel(QLabel *label);

private:
    void abreListas();
    void carregaRelacao();
    void adiciona();
    void remove();

    Kind m_kind;
    DatasetGrid *m_left = nullptr;
    DatasetGrid *m_right = nullptr;
    bool m_opened = false;
};
