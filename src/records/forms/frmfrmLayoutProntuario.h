#pragma once
// The record entry's layout choice: "Padrão" or "Oftalmológico"; the dialog's result tells the
// caller whether the user confirmed (TipoConfirma: Accepted after "Confirmar").
#include <QDialog>
#include <QPointer>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TfrmLayoutProntuario : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLayoutProntuario(QWidget *parent = nullptr);

    QGroupBox *rgTipoLayout = nullptr;
    QRadioButton *rbPadrao = nullptr;        // item 0
    QRadioButton *rbOftalmologico = nullptr; // item 1
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;

    int itemIndex() const;
    void setItemIndex(int index);
};

namespace frmfrmLayoutProntuario {
inline QPointer<TfrmLayoutProntuario> frmLayoutProntuario;
} // namespace frmfrmLayoutProntuario
