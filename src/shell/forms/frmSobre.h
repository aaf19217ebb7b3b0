#pragma once
// The about box. Showing it writes the program's version into lbVersao; no menu item shows it.
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

class TSobre : public QDialog
{
    Q_OBJECT

public:
    explicit TSobre(QWidget *parent = nullptr);

    QLabel *lbProduto = nullptr;
    QLabel *lbVersao = nullptr;
    QPushButton *btnOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

namespace frmSobre {
inline QPointer<TSobre> Sobre;
}
using frmSobre::Sobre;
