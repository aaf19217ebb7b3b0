#pragma once
// "Pagamento Inclusão/Alteração": a payable typed by the finance staff (origin "PGF"), one row or
// a document in monthly instalments, or the alteration of the browser's current row; the
// suppliers typed here are kept in fornecedor_financeiro. The writes are ContasGravacao's.
//
//   frmPagamentoInclusaoAlteracao::AbreInclusao(this);   // "Incluir Pagamento"
//   frmPagamentoInclusaoAlteracao::AbreAlteracao(this);  // "Alterar Pagamento" of dsPagamentos
#include "ContaInclusaoAlteracao.h"

#include <QPointer>
#include <QString>

class TPagamentoInclusaoAlteracao;

namespace frmPagamentoInclusaoAlteracao {
// "INCLUIR" or "ALTERAR"; set by the openings.
inline QString IncluiAltera;
inline QPointer<TPagamentoInclusaoAlteracao> PagamentoInclusaoAlteracao;

// A new payable; afterwards dsPagamentosSoma and dsListaPagVencimento are read again.
void AbreInclusao(QWidget *parent = nullptr);
// The current row of dsPagamentos altered; a paid row is refused (reopen it first). Afterwards
// dsPagamentosSoma is read again.
void AbreAlteracao(QWidget *parent = nullptr);
} // namespace frmPagamentoInclusaoAlteracao

class TPagamentoInclusaoAlteracao : public TContaInclusaoAlteracao
{
    Q_OBJECT

public:
    explicit TPagamentoInclusaoAlteracao(QWidget *parent = nullptr);
    ~TPagamentoInclusaoAlteracao() override;

    QDateTimeEdit *dtpVencimento = nullptr;
    QLineEdit *editNumNota = nullptr;
    QComboBox *ckbFornecedor = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Remover" beside the supplier
    QLineEdit *editAdicional = nullptr;
    QLineEdit *editDescontoPag = nullptr;
    QLineEdit *editResult = nullptr; // "Calculado:"

    void preparaInclusao();
    void preparaAlteracao(Dataset &lista);

protected:
    ContasRegras::EntradaValores valoresDigitados() const override;
    QDate primeiraData() const override;
    void foca(ContasRegras::Campo campo) override;
    bool preparaGravacao() override;
    QString modo() const override;
    qint64 inclui() override;
    bool altera() override;
    QString mensagemOutraEstacao() const override;
    Listas listas() const override;

private:
    void carregaFornecedores();
    void removerFornecedor();
    bool garanteFornecedor();
    void mostraCalculado();
    std::optional<qint64> valorCalculado() const;

    Dataset *dsFornecedores = nullptr; // DmClinica->dsFornecedorFinanceiro
    bool m_instalmentoDeGrupo = false; // altering one instalment of a document
};
