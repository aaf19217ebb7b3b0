#pragma once
// TModeloPadrao: the picker of the standard example models (evolucao_modelo rows with Med_ID
// 0) of one kind (A, R, J, C, D, E), from which the model registry copies a text:
//   Forms::execModal(new TModeloPadrao(QStringLiteral("R"), this), [&](TModeloPadrao &d, int) {
//       if (d.ModSalvar()) texto = DmClinica->dsModeloPadrao->value("Mod_Texto").toString(); });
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
    explicit TModeloPadrao(const QString &ModPadraoTipo, QWidget *parent = nullptr);
    // True when the user chose "Copiar".
    bool ModSalvar() const { return m_salvar; }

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
    QString m_tipo; // the kind whose standard models are listed
    bool m_salvar = false;
    DatasetGrid *m_grid = nullptr;
    bool m_shown = false;
};

namespace frmModeloPadrao {
inline QPointer<TModeloPadrao> ModeloPadrao;
} // namespace frmModeloPadrao
