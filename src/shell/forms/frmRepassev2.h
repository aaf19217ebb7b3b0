#pragma once
// "Repasse v.2": the layout of a payout screen whose controls do nothing yet (opened from
// "Faturamento" > "Repasse" > "Repasse e relatórios de pagamento").
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TRepassev2 : public QWidget
{
    Q_OBJECT

public:
    explicit TRepassev2(QWidget *parent = nullptr);

    QLabel *lbTitulo = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QPushButton *btnSalvar = nullptr, *btnFechar = nullptr, *btnIncluir = nullptr, *btnAlterar = nullptr,
                *btnExcluir = nullptr, *btnCancelar = nullptr, *btnPesquisar = nullptr;
    QComboBox *cbProfissional = nullptr;
    QDateEdit *dtInicio = nullptr, *dtFim = nullptr;
    QLabel *lbValorTotal = nullptr, *lbQuantidade = nullptr;
    QTableWidget *DBGrid1 = nullptr;
};

namespace frmRepassev2 {
inline QPointer<TRepassev2> Repassev2;
}
using frmRepassev2::Repassev2;
