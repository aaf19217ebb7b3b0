/*
 * Runs the payable dialog, either blank for a new payable or filled from the current row of
 * dsPagamentos. Each opening function creates the form, fills it through a prepara method, sets
 * the shared IncluiAltera string and only then runs it modally. The base class
 * TContaInclusaoAlteracao brings the common widgets, and the overrides here hand it the typed
 * amounts, the first due date, the steps before a save and the write itself. Amounts travel as
 * whole centavos, and m_instalmentoDeGrupo decides which of the amount fields count. Suppliers
 * live in an editable combo that is reloaded from dsFornecedores after a supplier is added or
 * removed.
 */
#include "frmPagamentoInclusaoAlteracao.h"

#include "Clock.h"
#include "ContasCodigos.h"
#include "ContasGravacao.h"
#include "ContasListas.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ContasRegras;
namespace Codigos = ContasCodigos;

namespace {
// addItem already keeps the supplier's code under Qt::UserRole, so the type needs a role of its
// own.
constexpr int kRoleTipo = Qt::UserRole + 1; // For_Tipo of a supplier of the list
}

// --- the openings --------------------------------------------------------------------------------

void frmPagamentoInclusaoAlteracao::AbreInclusao(QWidget *parent)
{
    auto *form = new TPagamentoInclusaoAlteracao(parent);
    // A QPointer, so it turns null by itself when the form is destroyed.
    PagamentoInclusaoAlteracao = form;
    form->preparaInclusao();
    // modo() returns this string, so it must be set before the modal run lets the user press a
    // button.
    IncluiAltera = QStringLiteral("INCLUIR");
    Forms::execModal(form);
    // The result of execModal is not looked at: the lists are read again after a cancel as well as
    // after a save.
    ContasListas::releSoma(DmClinica->dsPagamentosSoma);
    ContasListas::reabreMeses(DmClinica->dsListaPagVencimento);
}

void frmPagamentoInclusaoAlteracao::AbreAlteracao(QWidget *parent)
{
    Dataset *lista = DmClinica->dsPagamentos;
    // With the list closed or empty there is no current row to alter, so no form is opened.
    if (!lista->isOpen() || lista->isEmpty())
        return;
    // Altering a paid payable would open it again and lose its payment: reopen it first.
    if (lista->value(QStringLiteral("pag_Status")).toString().trimmed() == Codigos::kPago) {
        RegistryKit::info(kMsgPagamentoAposReabrir);
        return;
    }
    auto *form = new TPagamentoInclusaoAlteracao(parent);
    PagamentoInclusaoAlteracao = form;
    form->preparaAlteracao(*lista);
    IncluiAltera = QStringLiteral("ALTERAR");
    Forms::execModal(form);
    ContasListas::releSoma(DmClinica->dsPagamentosSoma);
}

// --- the form ------------------------------------------------------------------------------------

TPagamentoInclusaoAlteracao::TPagamentoInclusaoAlteracao(QWidget *parent)
    : TContaInclusaoAlteracao(Codigos::kTipoPagar, parent), dsFornecedores(DmClinica->dsFornecedorFinanceiro)
{
    setObjectName(QStringLiteral("TPagamentoInclusaoAlteracao"));
    setWindowTitle(QStringLiteral("Pagamento Inclusão/Alteração"));
    // Returns the widget with its own type, so it can be created, named and stored in one
    // statement.
    auto nomeado = [](auto *w, const char *nome) {
        w->setObjectName(QLatin1String(nome));
        return w;
    };
    dtpVencimento = nomeado(new QDateTimeEdit(this), "dtpVencimento");
    dtpVencimento->setCalendarPopup(true);
    dtpVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editNumNota = nomeado(new QLineEdit(this), "editNumNota");
    editNumNota->setMaxLength(kMaxNotaNumero);
    ckbFornecedor = nomeado(new QComboBox(this), "ckbFornecedor");
    ckbFornecedor->setEditable(true);
    // Keeps Enter from adding the typed text to the list. A new supplier gets there through
    // garanteFornecedor, which writes it and reloads the combo.
    ckbFornecedor->setInsertPolicy(QComboBox::NoInsert);
    ckbFornecedor->lineEdit()->setMaxLength(kMaxFornecedor);
    BitBtn1 = nomeado(new QPushButton(QStringLiteral("Remover"), this), "BitBtn1");
    editAdicional = nomeado(new QLineEdit(this), "editAdicional");
    editDescontoPag = nomeado(new QLineEdit(this), "editDescontoPag");
    editResult = nomeado(new QLineEdit(this), "editResult");
    editResult->setReadOnly(true);

    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(ckbFornecedor, 1);
    fornecedor->addWidget(BitBtn1);
    auto *tipo = new QHBoxLayout;
    // ckbTipoConta and BitBtn2, like dtpDataNota, editTotal and editObservPag below, are
    // inherited; this constructor only places them in the layout.
    tipo->addWidget(ckbTipoConta, 1);
    tipo->addWidget(BitBtn2);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data de Vencimento"), dtpVencimento);
    campos->addRow(QStringLiteral("Data da Nota/Doc"), dtpDataNota);
    campos->addRow(QStringLiteral("Nº Nota ou Documento:"), editNumNota);
    campos->addRow(QStringLiteral("Fornecedor/Empresa"), fornecedor);
    campos->addRow(QStringLiteral("Tipo de Conta"), tipo);
    campos->addRow(QStringLiteral("Valor Total do documento:"), editTotal);
    campos->addRow(QStringLiteral("Adicional Nota"), editAdicional);
    campos->addRow(QStringLiteral("Desconto Nota"), editDescontoPag);
    campos->addRow(QStringLiteral("Calculado:"), editResult);
    campos->addRow(QStringLiteral("Observações:"), editObservPag);
    monta(QStringLiteral("PAGAMENTOS INCLUSÃO/ALTERAÇÃO"), campos);

    conectaComuns();
    Forms::connectHandler(BitBtn1, &QPushButton::clicked, this, &TPagamentoInclusaoAlteracao::removerFornecedor);
    // textChanged also fires when code sets the text, so mostraCalculado can run while a prepara
    // method is still filling the fields and has to cope with blank ones.
    for (QLineEdit *e : {editTotal, editAdicional, editDescontoPag})
        Forms::connectHandler(e, &QLineEdit::textChanged, this, &TPagamentoInclusaoAlteracao::mostraCalculado);
}

TPagamentoInclusaoAlteracao::~TPagamentoInclusaoAlteracao() = default;

void TPagamentoInclusaoAlteracao::preparaInclusao()
{
    const QDateTime agora = Clock::now();
    dtpVencimento->setDateTime(agora);
    dtpDataNota->setDateTime(agora);
    editNumNota->clear();
    editNumNota->setEnabled(true);
    editTotal->clear();
    // Zero rather than blank, so that typing the total alone is enough for valorCalculado to give
    // a value.
    mostraDinheiro(editAdicional, 0);
    mostraDinheiro(editDescontoPag, 0);
    editObservPag->clear();
    ckbParcelado->setChecked(false);
    ckbParcelado->show();
    editQtdeParc->setText(QStringLiteral("2"));
    mostraParcelamento(false);
    limpaParcelas();
    carregaFornecedores();
    carregaTipos();
    // Cleared after the lists are loaded, because carregaFornecedores puts back whatever text it
    // found in the combo.
    ckbFornecedor->setEditText(QString());
    ckbTipoConta->setEditText(QString());
    mostraCalculado();
}

void TPagamentoInclusaoAlteracao::preparaAlteracao(Dataset &lista)
{
    // The code and the status are kept as they were at opening; altera() passes both to the write
    // together with the typed values.
    m_codigo = lista.value(QStringLiteral("pag_Codigo")).toLongLong();
    m_statusLido = lista.value(QStringLiteral("pag_Status")).toString().trimmed();
    auto cents = [&](const char *campo) { return Recebimentos::centavos(lista.value(QLatin1String(campo))); };
    PagamentoLido lido;
    lido.total = cents("pag_ValorTotal");
    lido.parcela = cents("pag_ValorParcela");
    lido.adicional = cents("pag_ValorAdicional");
    lido.desconto = cents("pag_ValorDesconto");
    lido.parcelaTotal = lista.value(QStringLiteral("pag_parcelaTotal")).toInt();
    // Set before the amounts are filled, since a change in those fields runs mostraCalculado,
    // which depends on this flag.
    m_instalmentoDeGrupo = lido.grupo();
    // Decides what the three amount fields show and whether the addition and the discount are
    // locked.
    const TelaPagamento tela = telaAlteracao(lido);

    dtpVencimento->setDateTime(lista.value(QStringLiteral("pag_DataVencimento")).toDateTime());
    dtpDataNota->setDateTime(lista.value(QStringLiteral("pag_DataDocumento")).toDateTime());
    editNumNota->setText(lista.value(QStringLiteral("pag_NotaNumero")).toString());
    // A disabled number also makes preparaGravacao skip its empty-number step, and altera() does
    // not pass the number on.
    editNumNota->setEnabled(false);
    mostraDinheiro(editTotal, tela.total);
    mostraDinheiro(editAdicional, tela.adicional);
    mostraDinheiro(editDescontoPag, tela.desconto);
    editAdicional->setReadOnly(tela.documentoSomenteLeitura);
    editDescontoPag->setReadOnly(tela.documentoSomenteLeitura);
    editObservPag->setText(lista.value(QStringLiteral("pag_Observacao")).toString());
    // the quantity is shown with its label, for information
    ckbParcelado->setChecked(false);
    ckbParcelado->hide();
    mostraParcelamento(false);
    limpaParcelas();
    // Comes after mostraParcelamento(false), so that these lines have the last word on whether the
    // quantity is visible.
    lbQtdeParc->show();
    editQtdeParc->show();
    editQtdeParc->setReadOnly(true);
    editQtdeParc->setText(QString::number(lido.parcelaTotal));
    carregaFornecedores();
    carregaTipos();
    // The row's own supplier is set as text, not looked up, so a name that is no longer in the
    // list still shows.
    ckbFornecedor->setEditText(lista.value(QStringLiteral("pag_Fornecedor")).toString());
    ckbTipoConta->setEditText(lista.value(QStringLiteral("pag_DescreveOrigem")).toString());
    mostraCalculado();
}

// --- suppliers -----------------------------------------------------------------------------------

void TPagamentoInclusaoAlteracao::carregaFornecedores()
{
    // Kept and restored at the end, because clearing the combo and adding its first item both
    // change the edit field.
    const QString texto = ckbFornecedor->currentText();
    // Closed and opened again so that the parameter takes effect and rows written since the last
    // load appear.
    dsFornecedores->close();
    dsFornecedores->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsFornecedores->open();
    ckbFornecedor->clear();
    for (dsFornecedores->first(); !dsFornecedores->eof(); dsFornecedores->next()) {
        ckbFornecedor->addItem(dsFornecedores->value(QStringLiteral("ForPagNome")).toString(),
                               dsFornecedores->value(QStringLiteral("For_Codigo")));
        ckbFornecedor->setItemData(ckbFornecedor->count() - 1,
                                   dsFornecedores->value(QStringLiteral("For_Tipo")).toString().trimmed(), kRoleTipo);
    }
    // Deselect first, restore the text second: changing the index rewrites the edit field and
    // would wipe the restored text.
    ckbFornecedor->setCurrentIndex(-1);
    ckbFornecedor->setEditText(texto);
}

void TPagamentoInclusaoAlteracao::removerFornecedor()
{
    const QString texto = ckbFornecedor->currentText().trimmed();
    if (texto.isEmpty())
        return;
    // Only an exact, case-sensitive match counts. A name that was merely typed has no code to
    // remove, so the method ends silently.
    const int i = ckbFornecedor->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return;
    // a supplier of the supplier registry is removed there, never from here
    if (!ckbFornecedor->itemData(i, kRoleTipo).toString().isEmpty()
        || ContasGravacao::forSession().removeFornecedor(ckbFornecedor->itemData(i).toLongLong()) == 0) {
        // Reached in two cases: the supplier has a For_Tipo, and then the removal is not even
        // tried, or the removal was tried and returned 0.
        RegistryKit::info(kMsgFornecedorRegistro);
        return;
    }
    // Must precede the reload, which would otherwise put the removed name back into the field.
    ckbFornecedor->setEditText(QString());
    carregaFornecedores();
    RegistryKit::info(kMsgFornecedorRemovido);
}

bool TPagamentoInclusaoAlteracao::garanteFornecedor()
{
    // A value here is the refusal to show; an empty result means the name passed.
    if (const auto f = checaFornecedor(ckbFornecedor->currentText())) {
        recusa(*f);
        return false;
    }
    const QString nome = normaliza(ckbFornecedor->currentText());
    // The normalised name goes back into the field because inclui() and altera() read the supplier
    // from there, and it must be the same text that is searched for and written below.
    ckbFornecedor->setEditText(nome);
    if (ckbFornecedor->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        // The reload brings the new name into the list, so a second "Salvar" finds it and does not
        // include it again.
        ContasGravacao::forSession().incluiFornecedor(nome);
        carregaFornecedores();
    }
    return true;
}

// --- amounts -------------------------------------------------------------------------------------

std::optional<qint64> TPagamentoInclusaoAlteracao::valorCalculado() const
{
    // An empty result means that a field which counts could not be read as an amount. For an
    // instalment only this field counts: 150,00 gives 15000 whatever the addition and the discount
    // hold.
    const auto total = dinheiro(editTotal);
    if (!total)
        return std::nullopt;
    // an instalment of a document is altered by its own value
    if (m_instalmentoDeGrupo)
        return total;
    const auto adicional = dinheiro(editAdicional);
    const auto desconto = dinheiro(editDescontoPag);
    if (!adicional || !desconto)
        return std::nullopt;
    return calculado(*total, *adicional, *desconto);
}

void TPagamentoInclusaoAlteracao::mostraCalculado()
{
    const auto valor = valorCalculado();
    // An unreadable amount leaves the result blank instead of showing a zero.
    editResult->setText(valor ? Forms::textoMoeda(Dinheiro::deCentavos(*valor)) : QString());
    QPalette p = editResult->palette();
    // Green starts at one centavo; zero, negative and unreadable values get the normal background.
    // That colour is taken from the form's palette, as the field's own may still hold the green of
    // the previous run.
    p.setColor(QPalette::Base, valor && *valor >= 1 ? QColor(Qt::green) : palette().color(QPalette::Base));
    editResult->setPalette(p);
}

EntradaValores TPagamentoInclusaoAlteracao::valoresDigitados() const
{
    EntradaValores e;
    e.receber = false;
    e.total = dinheiro(editTotal);
    // an instalment of a document is altered by its own value
    e.adicional = m_instalmentoDeGrupo ? std::optional<qint64>(0) : dinheiro(editAdicional);
    // A present zero, not an empty optional, which would read as an amount that could not be
    // understood.
    e.desconto = m_instalmentoDeGrupo ? std::optional<qint64>(0) : dinheiro(editDescontoPag);
    return e;
}

QDate TPagamentoInclusaoAlteracao::primeiraData() const
{
    return dtpVencimento->date();
}

void TPagamentoInclusaoAlteracao::foca(Campo campo)
{
    switch (campo) {
    case Campo::Fornecedor:
        ckbFornecedor->setFocus();
        break;
    case Campo::NumNota:
        editNumNota->setFocus();
        break;
    case Campo::Adicional:
        editAdicional->setFocus();
        break;
    case Campo::Desconto:
        editDescontoPag->setFocus();
        break;
    default:
        // The remaining fields are the base class's own, so it sets the focus for them.
        TContaInclusaoAlteracao::foca(campo);
    }
}

// --- "Salvar" ------------------------------------------------------------------------------------

bool TPagamentoInclusaoAlteracao::preparaGravacao()
{
    // an empty number becomes "Não Informado"; the next "Salvar" goes on with it
    if (editNumNota->isEnabled() && editNumNota->text().trimmed().isEmpty()) {
        editNumNota->setText(Codigos::kNotaNaoInformada);
        foca(Campo::NumNota);
        return false;
    }
    // The supplier goes first, and && stops there when it is refused, so the account type is
    // neither checked nor written and the user deals with one refusal at a time.
    return garanteFornecedor() && garanteTipoConta();
}

QString TPagamentoInclusaoAlteracao::modo() const
{
    return frmPagamentoInclusaoAlteracao::IncluiAltera;
}

QString TPagamentoInclusaoAlteracao::mensagemOutraEstacao() const
{
    return kMsgPagamentoOutraEstacao;
}

TContaInclusaoAlteracao::Listas TPagamentoInclusaoAlteracao::listas() const
{
    return {DmClinica->dsPagamentos, "pag_Codigo", DmClinica->dsListaPagVencimento};
}

qint64 TPagamentoInclusaoAlteracao::inclui()
{
    NovoPagamentoFinanceiro novo;
    novo.dataDocumento = dtpDataNota->dateTime();
    novo.vencimento = dtpVencimento->dateTime();
    novo.notaNumero = editNumNota->text().trimmed();
    novo.fornecedor = ckbFornecedor->currentText();
    novo.tipoConta = ckbTipoConta->currentText();
    novo.observacao = editObservPag->text();
    // Precondition: the amounts were checked before this call. This value and the two below are
    // dereferenced without a test, and an empty one would be undefined behaviour.
    novo.calculadoCentavos = *valorCalculado();
    novo.adicionalCentavos = *dinheiro(editAdicional);
    novo.descontoCentavos = *dinheiro(editDescontoPag);
    ContasGravacao w = ContasGravacao::forSession();
    // A document in instalments gives several codes; value(0) takes the first, or 0 when the list
    // is empty.
    return parcelado() ? w.incluiPagamentos(novo, parcelas()).value(0) : w.incluiPagamento(novo);
}

bool TPagamentoInclusaoAlteracao::altera()
{
    AlteracaoPagamentoFinanceiro a;
    a.vencimento = dtpVencimento->dateTime();
    a.dataDocumento = dtpDataNota->dateTime();
    a.fornecedor = ckbFornecedor->currentText();
    a.tipoConta = ckbTipoConta->currentText();
    a.observacao = editObservPag->text();
    // The same precondition as in inclui() holds for these three amounts. For an instalment this
    // is the total field exactly as typed.
    a.valorCentavos = *valorCalculado();
    a.adicionalCentavos = *dinheiro(editAdicional);
    a.descontoCentavos = *dinheiro(editDescontoPag);
    // Only Won counts as success; every other outcome is reported to the base class as false.
    return ContasGravacao::forSession().alteraPagamento(m_codigo, m_statusLido, a) == ContasGravacao::WriteOutcome::Won;
}
