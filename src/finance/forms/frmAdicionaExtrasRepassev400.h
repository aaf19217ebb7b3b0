#pragma once
// "Adicionar extras a um repasse": the extras of an open 4.00 payout lot (taxes, discounts, fees,
// rent, additions, others), added and removed through the lot service, with the lot's value and
// its additions and deductions. Opened modally by the payout lot for a lot in state "A".
#include "Aberturas.h"
#include "RepasseNovoLotes.h"

#include <QDialog>
#include <QPointer>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

class TAdicionaExtrasRepassev400 : public QDialog
{
public:
    explicit TAdicionaExtrasRepassev400(const Aberturas::AdicionaExtrasRepasse &abertura, QWidget *parent = nullptr);

    // The unit's values.
    qint64 pIDLoteAd = 0;
    Dinheiro pValorTotalRep;
    Dinheiro pTotAcres, pAcres, pDedu, PVrFinal, pValorCalculo;

    QLabel *lbNomeMedico = nullptr, *lbValorTotalRep = nullptr;
    QGroupBox *rgTipoCObranca = nullptr;
    QList<QRadioButton *> tipos;
    QGroupBox *pnlEntrada = nullptr;
    QDateEdit *Dateedit = nullptr;
    QLineEdit *editDescricao = nullptr, *editPerc = nullptr, *editVrUnit = nullptr, *editVrTotal = nullptr;
    QSpinBox *editQtde = nullptr;
    QLabel *lbPerc = nullptr, *lbSobre = nullptr, *lbBase = nullptr;
    QList<QRadioButton *> bases;
    QLabel *lbTotAcres = nullptr, *lbAcres = nullptr, *lbDedu = nullptr, *lbVrFinal = nullptr;
    QTableView *gdExtras = nullptr;
    QLabel *lbTotalItens = nullptr, *lbValorTotalExtras = nullptr;
    QPushButton *btnIncluir = nullptr, *btnRemover = nullptr, *btnFechar = nullptr;

private:
    QString tipo() const;
    void carrega();
    void base();
    void percentual();
    void total();
    void incluir();
    void remover();

    RepasseNovoLotes m_servico;
    QList<RepasseNovoLotes::ExtraLido> m_extras;
    QStandardItemModel *m_modelo = nullptr;
    // The basis the unit value box was last worked out on from the percentage.
    Dinheiro m_baseDoUnitario;
};

namespace frmAdicionaExtrasRepassev400 {
inline QPointer<TAdicionaExtrasRepassev400> AdicionaExtrasRepassev400;
} // namespace frmAdicionaExtrasRepassev400
