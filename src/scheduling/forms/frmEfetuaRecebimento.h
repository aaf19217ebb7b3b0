#pragma once
// "Efetuar Recebimento": settles the current receivable of the shared dsRecebimentos: received
// (with the date, the value received and an additional), not received (the patient's debt), or
// reopened. The dialog shows the row through data-aware labels while dsRecebimentos is in edit
// on it; each action writes through Recebimentos::RecebimentoGravacao (only while the row keeps
// the status it was read with) and the edit is always cancelled when the dialog closes, so
// nothing stays pending on the shared list. The receiving window opens it from its popup, and
// any other list of dsRecebimentos the same way:
//
//   frmEfetuaRecebimento::AbreEfetuaRecebimento(this);   // then read the list again
#include <QDialog>
#include <QPointer>
#include <QString>

class DataLink;
class Dataset;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEfetuaRecebimento;

namespace frmEfetuaRecebimento {
inline QPointer<TEfetuaRecebimento> EfetuaRecebimento;
// Opens the dialog modally on the current row of DmClinica->dsRecebimentos (nothing when the
// list has no row) and frees it; dsRecebimentos is back in browse state afterwards. The finance
// browser offers a value to receive: the amount received when above 0, else the instalment's.
void AbreEfetuaRecebimento(QWidget *parent = nullptr, bool ofereceValor = false);
} // namespace frmEfetuaRecebimento

class TEfetuaRecebimento : public QDialog
{
    Q_OBJECT

public:
    // Over the current row of `lista`, which the opener has put in edit.
    explicit TEfetuaRecebimento(Dataset *lista, QWidget *parent = nullptr);
    ~TEfetuaRecebimento() override;

    QGroupBox *rgFormaRecebimento = nullptr;
    QRadioButton *rbForma[6] = {};
    QLineEdit *editOutroMeio = nullptr;
    QLabel *lbDataAReceber = nullptr;
    QLabel *lbDataDocumento = nullptr;
    QLabel *lbParcela = nullptr;
    QLabel *lbParcelaTotal = nullptr;
    QLabel *lbValorParcela = nullptr;
    QLabel *lbValorTotal = nullptr;
    QLabel *lbDescreveOrigem = nullptr;
    QLabel *lbValorAReceber = nullptr;
    QLineEdit *editObservacao = nullptr;
    QLineEdit *editDataRecebimento = nullptr;
    QLineEdit *editTotalR = nullptr;
    QLineEdit *editMultaR = nullptr;
    QPushButton *btnEfetuar = nullptr;
    QPushButton *btnNaoRecebido = nullptr;
    QPushButton *btnReabrir = nullptr;
    QPushButton *btnFechar = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void bindControls();
    void efetuar();
    void naoRecebido();
    void reabrir();
    bool checaData();
    void perdeu();

    Dataset *ds;
    DataLink *link = nullptr;
    QButtonGroup *grupoForma = nullptr;
    qint64 m_codigo = 0;
    QString m_statusLido;
    bool m_checandoData = false;
};
