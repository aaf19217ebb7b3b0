#pragma once
// What the receivable and the payable entry forms share: the document date, the account type
// with its "Remover", the total, the remark, "Parcelado" with the quantity, "Gerar Parcelas", the
// instalment list and its editor, "Salvar" with its steps and "Fechar". Each form adds its own
// fields, says which amount and date the instalments start from, and writes its document.
//
//   class TPagamentoInclusaoAlteracao : public TContaInclusaoAlteracao { ... };
#include "ContasRegras.h"

#include <QDialog>
#include <QList>

#include <optional>

class Dataset;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TContaInclusaoAlteracao : public QDialog
{
    Q_OBJECT

public:
    // The columns of the instalment list.
    enum ColunaParcela { ColParcela, ColData, ColValor, ColValorSemFormato };

    QLabel *lbTitulo = nullptr;
    QDateTimeEdit *dtpDataNota = nullptr;
    QComboBox *ckbTipoConta = nullptr;
    QPushButton *BitBtn2 = nullptr; // "Remover" beside the account type
    QLineEdit *editTotal = nullptr;
    QLineEdit *editObservPag = nullptr;
    QCheckBox *ckbParcelado = nullptr;
    QLabel *lbQtdeParc = nullptr;
    QLineEdit *editQtdeParc = nullptr;
    QPushButton *btnGerarParcelas = nullptr;
    QLabel *lbParcelas = nullptr;
    QTableWidget *listaParcelas = nullptr;
    QGroupBox *PanParcela = nullptr;
    QLineEdit *editParcNumero = nullptr;
    QLineEdit *editDataParcela = nullptr;
    QLineEdit *editValorParcela = nullptr;
    QPushButton *btnSalvaParcela = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *Button8 = nullptr; // "Fechar"

    // The instalments listed, in list order, with their saved values.
    QList<ContasRegras::Parcela> parcelas() const;

protected:
    // tpOrigem: "R" or "P", the account types the form lists and adds.
    TContaInclusaoAlteracao(const QString &tpOrigem, QWidget *parent);

    // Lays the form out: the heading, the form's own fields, the instalments and the buttons.
    void monta(const QString &titulo, QLayout *campos);
    // Connects the shared handlers (call once the form's own controls exist).
    void conectaComuns();

    // What the checks of "Gerar Parcelas" and "Salvar" read from the form's own fields (the
    // amounts typed; a receivable's form of receipt), and the date of the first instalment.
    virtual ContasRegras::EntradaValores valoresDigitados() const = 0;
    virtual QDate primeiraData() const = 0;

    // "Salvar": the instalments in step with the quantity, the form's own steps
    // (preparaGravacao), the values' check, then the inclusion or the alteration the opening
    // chose (modo()). An inclusion that fails reads the list again (it shows no row that is not
    // stored) and lets the error go on; an alteration that another station won says so and
    // closes the form. Either way the browser's lists are read again on the written row.
    void salvar();
    // The form's own steps before the values' check; false stops "Salvar".
    virtual bool preparaGravacao() = 0;
    // "INCLUIR" or "ALTERAR", as the openings set it.
    virtual QString modo() const = 0;
    // Writes the new document (one row or its instalments); the first row's key.
    virtual qint64 inclui() = 0;
    // Writes the alteration of m_codigo; false when another station changed it first.
    virtual bool altera() = 0;
    // The message of an alteration another station won.
    virtual QString mensagemOutraEstacao() const = 0;
    // The browser's list with its key column, and its months, read again after a write.
    struct Listas
    {
        Dataset *lista = nullptr;
        const char *chave = nullptr;
        Dataset *meses = nullptr;
    };
    virtual Listas listas() const = 0;
    void releListas(qint64 codigo);
    // The focus on a field a check named.
    virtual void foca(ContasRegras::Campo campo);

    // The account types of the clinic for this form, into the combo (keeping the typed text).
    void carregaTipos();
    // Step one of "Salvar": the type typed, normalised, written back and added when new. False
    // (the message shown, the focus on the combo) when it is empty.
    bool garanteTipoConta();
    // Shows a check's message and sends the focus to its field.
    void recusa(const ContasRegras::Falha &falha);
    // "Parcelado" as the user sees it (ticked and shown).
    bool parcelado() const;
    // The quantity changed after the list was generated: the list is generated again. False
    // when the generation was refused.
    bool sincronizaQuantidade();
    void limpaParcelas();
    // Shows or hides the quantity, "Gerar Parcelas" and the list.
    void mostraParcelamento(bool visivel);
    // A money box's cents (nothing when it is not money).
    static std::optional<qint64> dinheiro(const QLineEdit *edit);
    static void mostraDinheiro(QLineEdit *edit, qint64 centavos);

    Dataset *dsTipos = nullptr; // DmClinica->dsTipoContaFinanceiro
    qint64 m_codigo = 0;        // the row altered
    QString m_statusLido;       // its status as read

private:
    bool gerarParcelas();
    void removerTipo();
    void abreParcela(int row);
    void salvaParcela();

    QString m_tpOrigem;
};
