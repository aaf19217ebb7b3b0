#pragma once
// "Comprovantes": the stored receipts of a payout lot in any state, added and opened; removed
// only while the lot is neither released nor paid. Opened modally by the payout lot.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class RepasseAnexos;

class TRepasseComprovantesv400 : public QDialog
{
public:
    explicit TRepasseComprovantesv400(const Aberturas::RepasseComprovantes &abertura, QWidget *parent = nullptr);

    qint64 pLoteIDPagComp = 0;
    QLabel *lbNomeMedico = nullptr;
    RepasseAnexos *anexos = nullptr;
    QPushButton *btnFechar = nullptr;
};

namespace frmRepasseComprovantesv400 {
inline QPointer<TRepasseComprovantesv400> RepasseComprovantesv400;
} // namespace frmRepasseComprovantesv400
