#pragma once
// TModeloPadrao: the picker of the standard example models (evolucao_modelo rows with Med_ID
// 0) of one kind, from which the model registry copies a text:
//   frmModeloPadrao::ModPadraoTipo = QStringLiteral("R");
//   Forms::execModal(new TModeloPadrao(this), [](TModeloPadrao &, int) { ... });
//   if (frmModeloPadrao::ModSalvar) texto = DmClinica->dsModeloPadrao->value("Mod_Texto");
#include <QDialog>
#include <QPointer>
#include <QString>

class Dataset;
class DatasetGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;

class TModeloPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TModeloPadrao(QWidget *parent = nullptr);

    void FormShow();
    void btnLocalizarClick();
    void btnCopiarClick();
    void btnFecharClick();

    QLabel *lbTipo = nullptr;
    QTableView *GrLista = nullptr;
    QTextEdit *memoTexto = nullptr;
    QLineEdit *edtLocalizar = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QPushButton *btnCopiar = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraTexto();
    Dataset *m_ds;
    DatasetGrid *m_grid = nullptr;
    bool m_shown = false;
};

namespace frmModeloPadrao {
inline QString ModPadraoTipo;  // the kind whose standard models are listed (A, R, J, C, D, E)
inline bool ModSalvar = false; // true when the user chose "Copiar"
inline QPointer<TModeloPadrao> ModeloPadrao;
} // namespace frmModeloPadrao
