#pragma once
// TListagemExames: the exam and procedure lines of a patient's appointments, read only: the
// lines of the exam appointments and those of the appointments' TISS 4.00 guides, newest
// first, at most 100, with "Total de: " and the count. Opened modally with its patient:
//   RegisteredForms::openModal(Aberturas::kListagemExames, {.PPacCodigoExameProced = pac});
#include <QDialog>
#include <QPointer>

#include "Aberturas.h"

class Dataset;
class DatasetGrid;
class QLabel;
class QTableView;
class TPatientStrip;

class TListagemExames : public QDialog
{
    Q_OBJECT
public:
    explicit TListagemExames(const Aberturas::ListagemExames &abertura, QWidget *parent = nullptr);

    // Gives `ds` the exams list's statement and its status texts; the opener sets pCliID and
    // pPacCodigo.
    static void preparaProcedimentos(Dataset &ds);

    TPatientStrip *faixaPaciente = nullptr;
    QTableView *GrListaExames = nullptr;
    QLabel *StatusBar1 = nullptr;
    Dataset *dsProcedimentos() const { return m_procedimentos; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abrir();

    Dataset *m_paciente;
    Dataset *m_procedimentos;
    Aberturas::ListagemExames m_abertura;
    DatasetGrid *m_grid = nullptr;
    bool m_shown = false;
};

namespace frmListagemExames {
inline QPointer<TListagemExames> ListagemExames;
} // namespace frmListagemExames
