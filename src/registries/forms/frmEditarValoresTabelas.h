#pragma once
// The values of one procedure of an operator's price table, edited on the current row of the
// shared DmClinica->dsProcedimentosLista, which its opener (the valuation) puts in edit first.
// "Salvar" posts and closes; "Cancelar" (and the window's close button) drops the edit.
#include <QDialog>
#include <QPointer>

class DataLink;
class Dataset;
class QComboBox;
class QLineEdit;
class QPushButton;

class TEditaValoresTabelas : public QDialog
{
    Q_OBJECT

public:
    explicit TEditaValoresTabelas(QWidget *parent = nullptr);

    QLineEdit *editCodigo = nullptr;
    QLineEdit *editData = nullptr;
    QLineEdit *editDescricao = nullptr;
    QLineEdit *editPorteSala = nullptr;
    QLineEdit *editPorteAnest = nullptr;
    QLineEdit *editAux = nullptr;
    QLineEdit *editVrMedico = nullptr;
    QLineEdit *editVrFilme = nullptr;
    QLineEdit *editVrTotal = nullptr;
    QLineEdit *editUco = nullptr;
    QLineEdit *editUcoPorc = nullptr;
    QLineEdit *editUcoValor = nullptr;
    QComboBox *lkpTabela = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;

public Q_SLOTS:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void salvar();
    void cancelar();
    void recalculaTotal(const QString &field);

    Dataset *ds = nullptr; // DmClinica->dsProcedimentosLista
    DataLink *link = nullptr;
};

namespace frmEditarValoresTabelas {
inline QPointer<TEditaValoresTabelas> EditaValoresTabelas;
} // namespace frmEditarValoresTabelas
