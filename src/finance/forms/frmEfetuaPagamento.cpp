/*
 * Shows the current row of the shared payables list in a modal dialog and sends the typed values
 * to ContasGravacao, either to pay the payable or to reopen it. The dataset is read only while the
 * dialog is being built; after that the work rests on the row's code and the status seen at that
 * moment. Both writes hand that pair back, so the outcome tells whether this station still had the
 * right to change the row. A write that is won closes the dialog with accept, and one that is not
 * goes through perdeu and closes with reject.
 */
#include "frmEfetuaPagamento.h"

#include "ContasGravacao.h"
#include "ContasRegras.h"
#include "Dataset.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RegistryKit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ContasRegras;

namespace {
// Text for the labels, in currency form; the edit boxes use caixa instead, whose text is plain
// enough to be typed over and read back.
QString texto(const QVariant &v)
{
    return Forms::textoMoeda(DinheiroBanco::le(v));
}
// A money box: blank at zero, no thousands point.
QString caixa(Dinheiro v, bool brancoEmZero)
{
    // Discount and fine pass true and open blank at zero, while the total passes false, so a zero
    // there stays visible.
    if (v.ehZero() && brancoEmZero)
        return QString();
    // The point only separates thousands here, so dropping it turns "1.500,00" into "1500,00" and
    // leaves the decimal comma alone.
    return Forms::textoValor(v).remove(QLatin1Char('.'));
}
} // namespace

void frmEfetuaPagamento::AbreEfetuaPagamento(QWidget *parent)
{
    Dataset *lista = DmClinica->dsPagamentos;
    // The constructor reads the current row without testing for one, so this guard has to come
    // before it.
    if (!lista->isOpen() || lista->isEmpty())
        return;
    auto *form = new TEfetuaPagamento(parent);
    // The global is a QPointer and turns null by itself when the dialog is destroyed, so whoever
    // reads it must test it first.
    EfetuaPagamento = form;
    Forms::execModal(form);
}

TEfetuaPagamento::TEfetuaPagamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEfetuaPagamento"));
    setWindowTitle(QStringLiteral("Efetuar Pagamento"));
    Dataset *ds = DmClinica->dsPagamentos;
    auto valor = [ds](const char *campo) { return ds->value(QLatin1String(campo)); };
    // Code and status are copied now and not read again from the shared dataset, whose current row
    // may be another one by the time a button is clicked.
    m_codigo = valor("pag_Codigo").toLongLong();
    m_statusLido = valor("pag_Status").toString().trimmed();
    auto rotulo = [this](const char *nome, const QString &t) {
        auto *l = new QLabel(t, this);
        l->setObjectName(QLatin1String(nome));
        return l;
    };
    auto dataTexto = [](const QVariant &v) {
        const QDate d = v.toDate();
        // A null date gives an invalid QDate and so an empty text, both in the labels and in the
        // payment date box of an open payable.
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    lbDataVencimento = rotulo("lbDataVencimento", dataTexto(valor("pag_DataVencimento")));
    lbDescreveOrigem = rotulo("lbDescreveOrigem", valor("pag_DescreveOrigem").toString());
    lbDataDocumento = rotulo("lbDataDocumento", dataTexto(valor("pag_DataDocumento")));
    lbNotaNumero = rotulo("lbNotaNumero", valor("pag_NotaNumero").toString());
    lbFornecedor = rotulo("lbFornecedor", valor("pag_Fornecedor").toString());
    lbParcela = rotulo("lbParcela", QStringLiteral("%1 de %2").arg(valor("pag_parcela").toInt()).arg(valor("pag_parcelaTotal").toInt()));
    lbValorAdicional = rotulo("lbValorAdicional", texto(valor("pag_ValorAdicional")));
    lbValorParcela = rotulo("lbValorParcela", texto(valor("pag_ValorParcela")) + QStringLiteral(" do total ")
                                                  + texto(valor("pag_ValorTotal")));
    lbValorDesconto = rotulo("lbValorDesconto", texto(valor("pag_ValorDesconto")));
    lbValorAPagar = rotulo("lbValorAPagar", texto(valor("pag_ValorParcela")));

    auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    editObservacao = edit("editObservacao");
    editObservacao->setMaxLength(kMaxObservacao);
    editObservacao->setText(valor("pag_Observacao").toString());
    editDataPagamento = edit("editDataPagamento");
    // Ten characters are just enough for dd/MM/yyyy, the form dataTexto writes.
    editDataPagamento->setMaxLength(10);
    editDataPagamento->setText(dataTexto(valor("pag_DataPagamento")));
    editDescontoR = edit("editDescontoR");
    editDescontoR->setText(caixa(DinheiroBanco::le(valor("pag_ValorDesconto")), true));
    editMultaR = edit("editMultaR");
    editMultaR->setText(caixa(DinheiroBanco::le(valor("pag_Multa")), true));
    editTotalR = edit("editTotalR");
    const Dinheiro pago = DinheiroBanco::le(valor("pag_ValorPago"));
    // Proposes what was already paid, or the installment value when nothing was. With 0 paid on an
    // installment of 250,00 the box opens with "250,00"; with 240,00 paid it opens with "240,00".
    editTotalR->setText(caixa(pago > Dinheiro() ? pago : DinheiroBanco::le(valor("pag_ValorParcela")), false));

    Button9 = new QPushButton(QStringLiteral("Reabrir pagamento"), this);
    Button9->setObjectName(QStringLiteral("Button9"));
    Button3 = new QPushButton(QStringLiteral("Efetuar Pagamento"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *titulo = new QLabel(QStringLiteral("PAGAMENTOS"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    auto *dados = new QFormLayout;
    dados->addRow(new QLabel(QStringLiteral("Efetuar Pagamento da Nota Abaixo"), this));
    dados->addRow(QStringLiteral("Data de Vencimento"), lbDataVencimento);
    dados->addRow(QStringLiteral("Origem da Nota"), lbDescreveOrigem);
    dados->addRow(QStringLiteral("Data da Nota"), lbDataDocumento);
    dados->addRow(QStringLiteral("Número da nota"), lbNotaNumero);
    dados->addRow(QStringLiteral("Fornecedor"), lbFornecedor);
    dados->addRow(QStringLiteral("Parcela"), lbParcela);
    dados->addRow(QStringLiteral("Adicional Nota"), lbValorAdicional);
    dados->addRow(QStringLiteral("Valor da Parcela"), lbValorParcela);
    dados->addRow(QStringLiteral("Desconto Nota"), lbValorDesconto);
    dados->addRow(QStringLiteral("Valor a Pagar:"), lbValorAPagar);
    dados->addRow(QStringLiteral("Observação:"), editObservacao);
    dados->addRow(QStringLiteral("Data do Pagamento:"), editDataPagamento);
    dados->addRow(QStringLiteral("Desconto"), editDescontoR);
    dados->addRow(QStringLiteral("Multa/Acrescimo"), editMultaR);
    dados->addRow(QStringLiteral("Valor Pago"), editTotalR);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Button9);
    botoes->addStretch(1);
    botoes->addWidget(Button3);
    botoes->addWidget(btnFechar);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addLayout(dados);
    principal->addLayout(botoes);

    Forms::connectHandler(Button3, &QPushButton::clicked, this, &TEfetuaPagamento::efetuar);
    Forms::connectHandler(Button9, &QPushButton::clicked, this, &TEfetuaPagamento::reabrir);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
}

// Common end of both writes when the outcome is not Won: the user is told, and the dialog closes
// because the status it holds no longer serves for another try.
void TEfetuaPagamento::perdeu()
{
    RegistryKit::info(kMsgPagamentoOutraEstacao);
    reject();
}

// Gathers the boxes, has the rules check them and only then writes; a refusal leaves the dialog
// open with the typed text untouched.
void TEfetuaPagamento::efetuar()
{
    EntradaPagamento e;
    e.status = m_statusLido;
    e.dataTexto = editDataPagamento->text();
    e.pago = Recebimentos::leCentavos(editTotalR->text());
    e.desconto = Recebimentos::leCentavos(editDescontoR->text());
    e.multa = Recebimentos::leCentavos(editMultaR->text());
    // This check must stay ahead of the write: the three amounts are dereferenced below without
    // another test, so an amount that could not be read has to be refused here.
    if (const auto recusa = checaPagamento(e)) {
        RegistryKit::info(*recusa);
        return;
    }
    const auto r = ContasGravacao::forSession().efetuaPagamento(m_codigo, m_statusLido, dataPagamento(e.dataTexto),
                                                                *e.pago, *e.desconto, *e.multa, editObservacao->text());
    // Returning here keeps accept from running after perdeu has already rejected the dialog.
    if (r != ContasGravacao::WriteOutcome::Won)
        return perdeu();
    accept();
}

// Sends only the code, the status read and the note. The date and money boxes are neither checked
// nor passed on, so whatever was typed in them has no effect on a reopening.
void TEfetuaPagamento::reabrir()
{
    const auto r = ContasGravacao::forSession().reabrePagamento(m_codigo, m_statusLido, editObservacao->text());
    if (r != ContasGravacao::WriteOutcome::Won)
        return perdeu();
    accept();
}
