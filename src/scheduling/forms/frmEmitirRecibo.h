#pragma once
// "Recibo": the receipt of a receivable of a list of receivables (dsRecebimentos): the amount
// (the receivable's total, or with "Incluir todos os recebimentos neste recibo" the sum of every
// row listed, added in cents), who paid (the appointment's patient, given by the opener), the
// amount in words, what it is for, and the place-and-date line; every text can be edited by
// hand. "Imprimir" previews it (TReciboImprime).
//
//   Forms::execModal(new TEmitirRecibo(DmClinica->dsRecebimentos, pacNome, this));
#include <QDialog>
#include <QString>

class Dataset;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TEmitirRecibo : public QDialog
{
    Q_OBJECT

public:
    TEmitirRecibo(Dataset *lista, const QString &pacNome, QWidget *parent = nullptr);

    QLineEdit *editValor = nullptr;
    QLineEdit *editRecebiDe = nullptr;
    QLineEdit *editQuantia = nullptr;
    QLineEdit *editCorrespondente = nullptr;
    QDateEdit *dtpData = nullptr;
    QLineEdit *editLocalData = nullptr;
    QCheckBox *ckTodos = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    void buildLayout();
    void doRegistroAtual();
    void todosMudou();
    void valorMudou();
    void dataMudou();
    void imprimir();

    Dataset *ds;
    QString m_pacNome;
    QString m_cidade;
};
