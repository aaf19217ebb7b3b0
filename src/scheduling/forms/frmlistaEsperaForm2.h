#pragma once
// The patients who hold an appointment with the slot's doctor and wait for an earlier vacancy
// ("Lista de espera Form 2"), opened by the booking of a free slot when such patients exist.
// "Agendar" (right-click) moves the chosen appointment into the free slot with the status
// model's paste write: one transaction that fills the slot only while it is still free and
// moves the appointment only while it is still the booking listed.
//
//   // the free slot's doctor, day and Con_Codigo
//   RegisteredForms::openModal(Aberturas::kListaEsperaForm2,
//                              {.IDMedicoForm2 = medId, .IDDataForm2 = dia, .IDConsultaForm2 = conCodigo});
#include "Aberturas.h"

#include <QDate>
#include <QDialog>
#include <QPointer>

class Dataset;
class DatasetGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class TlistaEsperaForm2;

namespace frmlistaEsperaForm2 {
inline QPointer<TlistaEsperaForm2> listaEsperaForm2;

inline const QString kMsgNaoTransferiu =
    QStringLiteral("Não foi possível transferir, confira se o horário selecionado está livre.");
inline const QString kMsgTransferida = QStringLiteral("A consulta foi transferida.");
} // namespace frmlistaEsperaForm2

class TlistaEsperaForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TlistaEsperaForm2(const Aberturas::ListaEsperaForm2 &abertura, QWidget *parent = nullptr);

    // What the form was opened with.
    const Aberturas::ListaEsperaForm2 &abertura() const { return m_abertura; }

    QPushButton *btnAjuda;
    QLabel *lbData;
    QLabel *lbTotal;
    QTableView *GrListaEspera;
    QMenu *PopupMenu1;
    QAction *Localizar1;
    QAction *Agendar1;

    Dataset *dsListaEspera;

    void localizar();
    void agendar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abre(const QString &nome);

    DatasetGrid *m_grid = nullptr;
    Aberturas::ListaEsperaForm2 m_abertura;
};
