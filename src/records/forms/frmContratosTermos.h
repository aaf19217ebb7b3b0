#pragma once
// TContratosTermos: prints one of the clinic's contracts or terms (contrato_modelo) for the
// patient of an appointment, its placeholders filled with the appointment's patient, doctor and
// appointment data. Nothing is stored: the form lists, searches and prints.
//
// Opener (the agenda, for the appointment under its cursor), through the form registry:
//   RegisteredForms::openModal(Aberturas::kContratosTermos, {.Pac_Codigo = pac, .CodConsultaContrato = con});
// The form keeps that appointment from its opening on and reads its patient and doctor by
// code in the session clinic when it prints.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QTextDocument>

class Dataset;
class DatasetGrid;
class QLineEdit;
class QPushButton;
class QTableView;

class TContratosTermos : public QDialog
{
    Q_OBJECT
public:
    explicit TContratosTermos(const Aberturas::ContratosTermos &abertura, QWidget *parent = nullptr);

    // What the form was opened with.
    const Aberturas::ContratosTermos &abertura() const { return m_abertura; }

    void FormShow();
    void btnlocalizaClick();
    void btnImprimeClick();

    Dataset *dscontratomodelo() const { return m_contratos; }
    // The working text of the last print (no widget): the contract's lines, placeholders filled.
    const QTextDocument &textoDeTrabalho() const { return m_trabalho; }

    QLineEdit *edtLocaliza = nullptr;
    QPushButton *btnlocaliza = nullptr;
    QPushButton *btnImprime = nullptr;
    QTableView *gridContratos = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Dataset *m_contratos = nullptr;
    DatasetGrid *m_grid = nullptr;
    QTextDocument m_trabalho;
    qint64 m_conCodigo = 0;
    bool m_shown = false;
    Aberturas::ContratosTermos m_abertura;
};

namespace frmContratosTermos {
inline QPointer<TContratosTermos> ContratosTermos;
} // namespace frmContratosTermos
