#pragma once
// "Efetuar Pagamento": pays or reopens the current payable of the shared dsPagamentos. Paying
// records the date, the value paid, the document discount and the fine (a paid row is refused:
// reopen it first); reopening makes it open again keeping what was paid. Each applies only while
// the row keeps the status it was read with; the browser reads its list again afterwards.
//
//   frmEfetuaPagamento::AbreEfetuaPagamento(this);
#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TEfetuaPagamento;

namespace frmEfetuaPagamento {
inline QPointer<TEfetuaPagamento> EfetuaPagamento;
// Modal, on the current row of DmClinica->dsPagamentos (nothing when the list has no row).
void AbreEfetuaPagamento(QWidget *parent = nullptr);
} // namespace frmEfetuaPagamento

class TEfetuaPagamento : public QDialog
{
    Q_OBJECT

public:
    explicit TEfetuaPagamento(QWidget *parent = nullptr);

    QLabel *lbDataVencimento = nullptr;
    QLabel *lbDescreveOrigem = nullptr;
    QLabel *lbDataDocumento = nullptr;
    QLabel *lbNotaNumero = nullptr;
    QLabel *lbFornecedor = nullptr;
    QLabel *lbParcela = nullptr;
    QLabel *lbValorAdicional = nullptr;
    QLabel *lbValorParcela = nullptr;
    QLabel *lbValorDesconto = nullptr;
    QLabel *lbValorAPagar = nullptr;
    QLineEdit *editObservacao = nullptr;
    QLineEdit *editDataPagamento = nullptr;
    QLineEdit *editDescontoR = nullptr;
    QLineEdit *editMultaR = nullptr;
    QLineEdit *editTotalR = nullptr;
    QPushButton *Button9 = nullptr; // "Reabrir pagamento"
    QPushButton *Button3 = nullptr; // "Efetuar Pagamento"
    QPushButton *btnFechar = nullptr;

private:
    void efetuar();
    void reabrir();
    void perdeu();

    qint64 m_codigo = 0;
    QString m_statusLido;
};
