#pragma once
// "Efetuar pagamento de repasse": how, when and how much a released payout lot was paid, with
// its receipts; "Pagar" makes the lot paid with its one "R40" payable through the lot service.
// Opened modally by the payout lot for a lot in state "F".
#include "Aberturas.h"
#include "Dinheiro.h"

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RepasseAnexos;

class TPagamentoRepassev400 : public QDialog
{
public:
    explicit TPagamentoRepassev400(const Aberturas::PagamentoRepasse &abertura, QWidget *parent = nullptr);

    // The unit's values.
    qint64 pLoteIDPagRep = 0;
    Dinheiro pTotalAPagarRP;

    QLabel *lbNomeMedico = nullptr, *lbValorDevido = nullptr;
    QGroupBox *rgTipoCObranca = nullptr;
    QList<QRadioButton *> formas;
    QDateEdit *Dateedit = nullptr;
    QLineEdit *editDescricao = nullptr, *editVrTotal = nullptr;
    RepasseAnexos *anexos = nullptr;
    QPushButton *btnPagar = nullptr, *btnFechar = nullptr;

private:
    QString forma() const;
    void pagar();
};

namespace frmPagamentoRepassev400 {
inline QPointer<TPagamentoRepassev400> PagamentoRepassev400;
} // namespace frmPagamentoRepassev400
