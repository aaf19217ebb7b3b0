#pragma once
// The clinic chooser of the login: the rows of a clinic dataset (dsEmpresa) as a scrolling list
// of four rows at a time, each with the clinic's logo and fantasy name. A click on a row, its
// name or its logo makes that row current in the dataset and closes the dialog; whatever row
// is current when the dialog closes is the chosen clinic.
//
//   Forms::execModal(new TSelecioneClinica(DmClinica->dsEmpresa)); // tests answer it by objectName
//                                                                  // "TSelecioneClinica"
//   ... DmClinica->dsEmpresa's current row is the choice ...
//
// The list is the table widget "gridClinicas" (column 0 the logo, column 1 the name); a test
// picks a row with FormDriver::pickRow.
#include <QDialog>

class Dataset;
class QTableWidget;

class TSelecioneClinica : public QDialog
{
    Q_OBJECT

public:
    explicit TSelecioneClinica(Dataset *clinicas, QWidget *parent = nullptr);

    QTableWidget *gridClinicas = nullptr;

    // Makes row `index` of the list current in the dataset and closes the dialog.
    void choose(int index);

private:
    Dataset *m_clinicas;
};
