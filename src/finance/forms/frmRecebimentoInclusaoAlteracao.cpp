/*
 * Opens and runs the entry form for one receivable or a document in instalments. Each opening
 * creates the form, presets its fields, records the mode in IncluiAltera and runs it modally, then
 * rereads the datasets the browser shows. The base class TContaInclusaoAlteracao holds the common
 * fields and reaches this class through the overrides, which supply typed values, focus, mode and
 * the two writes. What preparaAlteracao reads from the row (code, status, letter) is kept until
 * altera passes it to ContasGravacao. The index of the form of receipt, 0 to 5 with 0 for cash and
 * -1 for none, ties buttons, letters and visibility together.
 */
#include "frmRecebimentoInclusaoAlteracao.h"

#include "Clock.h"
#include "ContasCodigos.h"
#include "ContasGravacao.h"
#include "ContasListas.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RegistryKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ContasRegras;
namespace Codigos = ContasCodigos;

// --- the openings --------------------------------------------------------------------------------

void frmRecebimentoInclusaoAlteracao::AbreInclusao(QWidget *parent)
{
    auto *form = new TRecebimentoInclusaoAlteracao(parent);
    RecebimentoInclusaoAlteracao = form;
    form->preparaInclusao();
    // modo() reads this global while the dialog runs, so it has to be set before execModal.
    IncluiAltera = QStringLiteral("INCLUIR");
    Forms::execModal(form);
    // Done however the dialog was closed. The months are reread as well, since a new receivable
    // may fall in a month that was not listed.
    ContasListas::releSoma(DmClinica->dsRecebimentosSoma);
    ContasListas::reabreMeses(DmClinica->dsListaRecebe);
}

void frmRecebimentoInclusaoAlteracao::AbreAlteracao(QWidget *parent)
{
    Dataset *lista = DmClinica->dsRecebimentos;
    // With no current row there is nothing to alter, and the opening ends without a message.
    if (!lista->isOpen() || lista->isEmpty())
        return;
    // A settled row is altered only after it was reopened: the alteration would erase the value
    // and date received, or the debt mark.
    if (const auto recusa = Recebimentos::recusaAlteracao(lista->value(QStringLiteral("rec_TipoRecebimento")).toString(),
                                                          lista->value(QStringLiteral("rec_Status")).toString())) {
        RegistryKit::info(*recusa);
        return;
    }
    auto *form = new TRecebimentoInclusaoAlteracao(parent);
    RecebimentoInclusaoAlteracao = form;
    // Copies the row into the form before the dialog starts, so the fields and the remembered code
    // belong to the row that was checked above.
    form->preparaAlteracao(*lista);
    IncluiAltera = QStringLiteral("ALTERAR");
    Forms::execModal(form);
    ContasListas::releSoma(DmClinica->dsRecebimentosSoma);
}

// --- the form ------------------------------------------------------------------------------------

TRecebimentoInclusaoAlteracao::TRecebimentoInclusaoAlteracao(QWidget *parent)
    : TContaInclusaoAlteracao(Codigos::kTipoReceber, parent)
{
    setObjectName(QStringLiteral("TRecebimentoInclusaoAlteracao"));
    setWindowTitle(QStringLiteral("Recebimento Inclusão/Alteração"));

    rgFormaRecebimento = new QGroupBox(QStringLiteral("Forma de Recebimento"), this);
    rgFormaRecebimento->setObjectName(QStringLiteral("rgFormaRecebimento"));
    grupoForma = new QButtonGroup(this);
    auto *formas = new QGridLayout(rgFormaRecebimento);
    const char *nomes[6] = {"rbDinheiro", "rbCartaoDebito", "rbCartaoCredito", "rbCheque", "rbTransferencia", "rbOutro"};
    // The loop index is at once the button id, the position in itensForma() and the position in
    // nomes, so all three must keep the same order. It also gives the cell: item 3, rbCheque,
    // lands in row 3 / 2 = 1, column 3 % 2 = 1.
    for (int i = 0; i < 6; ++i) {
        rbForma[i] = new QRadioButton(Codigos::itensForma().at(i), rgFormaRecebimento);
        rbForma[i]->setObjectName(QLatin1String(nomes[i]));
        grupoForma->addButton(rbForma[i], i);
        formas->addWidget(rbForma[i], i / 2, i % 2); // two columns
    }

    // Both fields sit in one panel so that a single show or hide handles them and their captions
    // together.
    PanOutrasOpcoes = new QWidget(this);
    PanOutrasOpcoes->setObjectName(QStringLiteral("PanOutrasOpcoes"));
    dtpRecebimento = new QDateEdit(PanOutrasOpcoes);
    dtpRecebimento->setObjectName(QStringLiteral("dtpRecebimento"));
    dtpRecebimento->setCalendarPopup(true);
    dtpRecebimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editOutroMeio = new QLineEdit(PanOutrasOpcoes);
    editOutroMeio->setObjectName(QStringLiteral("editOutroMeio"));
    auto *outras = new QFormLayout(PanOutrasOpcoes);
    outras->setContentsMargins(0, 0, 0, 0);
    outras->addRow(QStringLiteral("Data Provável do Recebimento:"), dtpRecebimento);
    outras->addRow(QStringLiteral("Qual o outro meio recebido?"), editOutroMeio);

    rgNotaFiscal = new QGroupBox(QStringLiteral("Nota Fiscal"), this);
    rgNotaFiscal->setObjectName(QStringLiteral("rgNotaFiscal"));
    grupoNF = new QButtonGroup(this);
    rbNFSim = new QRadioButton(QStringLiteral("SIM"), rgNotaFiscal);
    rbNFSim->setObjectName(QStringLiteral("rbNFSim"));
    rbNFNao = new QRadioButton(QStringLiteral("NÃO"), rgNotaFiscal);
    rbNFNao->setObjectName(QStringLiteral("rbNFNao"));
    grupoNF->addButton(rbNFSim, 0);
    grupoNF->addButton(rbNFNao, 1);
    auto *nf = new QHBoxLayout(rgNotaFiscal);
    nf->addWidget(rbNFSim);
    nf->addWidget(rbNFNao);

    // The fields not created above come from the base class; here they are only placed among this
    // form's own.
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(ckbTipoConta, 1);
    tipo->addWidget(BitBtn2);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data do Documento"), dtpDataNota);
    campos->addRow(QStringLiteral("Tipo de Conta"), tipo);
    campos->addRow(rgFormaRecebimento);
    campos->addRow(PanOutrasOpcoes);
    campos->addRow(QStringLiteral("Valor Total do documento:"), editTotal);
    campos->addRow(rgNotaFiscal);
    campos->addRow(QStringLiteral("Observações:"), editObservPag);
    monta(QStringLiteral("RECEBIMENTOS INCLUSÃO/ALTERAÇÃO"), campos);

    conectaComuns();
    // idClicked follows a click of the user and not setChecked, so marcaForma can preset a button
    // without escolheForma wiping the date and the other means.
    Forms::connectHandler(grupoForma, &QButtonGroup::idClicked, this, &TRecebimentoInclusaoAlteracao::escolheForma);
}

TRecebimentoInclusaoAlteracao::~TRecebimentoInclusaoAlteracao() = default;

void TRecebimentoInclusaoAlteracao::marcaForma(int item)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // six are cleared. With item -1, or any other index outside 0 to 5, none is left marked.
    grupoForma->setExclusive(false);
    for (QRadioButton *rb : rbForma)
        rb->setChecked(false);
    grupoForma->setExclusive(true);
    if (item >= 0 && item < 6)
        rbForma[item]->setChecked(true);
}

void TRecebimentoInclusaoAlteracao::preparaInclusao()
{
    // The clock is read once for both fields, so the two dates agree even when the form opens
    // around midnight.
    const QDateTime agora = Clock::now();
    dtpRecebimento->setDate(agora.date());
    dtpDataNota->setDateTime(agora);
    ckbParcelado->setChecked(false);
    ckbParcelado->show();
    editTotal->clear();
    ckbTipoConta->setEditText(QString());
    editObservPag->clear();
    editOutroMeio->clear();
    editQtdeParc->setText(QStringLiteral("2"));
    mostraParcelamento(false);
    limpaParcelas();
    marcaForma(-1);
    rgFormaRecebimento->setEnabled(true);
    PanOutrasOpcoes->hide();
    carregaTipos();
    // Emptied again after carregaTipos, because a combo box that was empty selects its first item
    // when it is filled.
    ckbTipoConta->setEditText(QString());
}

void TRecebimentoInclusaoAlteracao::preparaAlteracao(Dataset &lista)
{
    // These three values are not shown for editing; altera sends them back with the changes, to
    // identify the row and the state in which it was read.
    m_codigo = lista.value(QStringLiteral("rec_Codigo")).toLongLong();
    m_statusLido = lista.value(QStringLiteral("rec_Status")).toString().trimmed();
    m_letraLida = lista.value(QStringLiteral("rec_TipoRecebimento")).toString().trimmed();
    dtpDataNota->setDateTime(lista.value(QStringLiteral("rec_DataDocumento")).toDateTime());
    const int item = Codigos::itemDaForma(m_letraLida);
    marcaForma(item);
    const QString nf = lista.value(QStringLiteral("rec_NotaFiscal")).toString().trimmed();
    // Any value other than "S" or "N" leaves both buttons as they are.
    if (nf == QLatin1String("S"))
        rbNFSim->setChecked(true);
    else if (nf == QLatin1String("N"))
        rbNFNao->setChecked(true);
    // Hidden for cash (0) and for no matching form (-1). The fields are still filled below,
    // because altera writes them whether the panel is visible or not.
    PanOutrasOpcoes->setVisible(item > 0);
    dtpRecebimento->setDate(lista.value(QStringLiteral("rec_DataAReceber")).toDate());
    editOutroMeio->setText(lista.value(QStringLiteral("rec_ObservacaoOutroMeio")).toString());
    ckbParcelado->setChecked(false);
    ckbParcelado->hide();
    // The total field holds this row's own instalment here, not the whole document: one row of a
    // 300.00 document in three equal parts shows 100.00, and altera writes back that single value.
    mostraDinheiro(editTotal, Recebimentos::centavos(lista.value(QStringLiteral("rec_ValorParcela"))));
    editObservPag->setText(lista.value(QStringLiteral("rec_Observacao")).toString());
    mostraParcelamento(false);
    limpaParcelas();
    rgFormaRecebimento->setEnabled(false); // the form of receipt cannot be changed
    carregaTipos();
    // Set after the types are loaded, since filling the combo could replace the text.
    ckbTipoConta->setEditText(lista.value(QStringLiteral("rec_DescreveOrigem")).toString());
}

// Algorithm of the form of receipt: cash is one row received at once (no instalments, no other
// means); every choice starts again from today's probable date and no other means.
void TRecebimentoInclusaoAlteracao::escolheForma()
{
    const int item = grupoForma->checkedId();
    if (item < 0)
        return;
    dtpRecebimento->setDate(Clock::today());
    editOutroMeio->clear();
    const bool dinheiro = item == 0;
    PanOutrasOpcoes->setVisible(!dinheiro);
    if (dinheiro) {
        // Hiding a check box does not clear its mark, so it is unchecked here and the instalments
        // already listed are dropped; otherwise a switch to cash would keep them behind the hidden
        // box.
        ckbParcelado->setChecked(false);
        limpaParcelas();
    }
    ckbParcelado->setVisible(!dinheiro);
}

// Gathers the input as typed for the base's checks. The form may still be -1 and the total may be
// missing, so neither can be relied on yet.
EntradaValores TRecebimentoInclusaoAlteracao::valoresDigitados() const
{
    EntradaValores e;
    e.receber = true;
    e.forma = grupoForma->checkedId();
    e.outroMeio = editOutroMeio->text();
    e.total = dinheiro(editTotal);
    return e;
}

QDate TRecebimentoInclusaoAlteracao::primeiraData() const
{
    // The probable date of receipt is the first instalment's date. For cash the field is hidden
    // but holds today, set by escolheForma.
    return dtpRecebimento->date();
}

void TRecebimentoInclusaoAlteracao::foca(Campo campo)
{
    switch (campo) {
    case Campo::Forma: {
        const int item = grupoForma->checkedId();
        // With no form chosen the focus goes to the first button, as -1 is no valid index into
        // rbForma.
        rbForma[item >= 0 ? item : 0]->setFocus();
        break;
    }
    case Campo::OutroMeio:
        editOutroMeio->setFocus();
        break;
    default:
        TContaInclusaoAlteracao::foca(campo);
    }
}

bool TRecebimentoInclusaoAlteracao::preparaGravacao()
{
    // Makes sure of the account type before the write; its answer is returned as it is.
    return garanteTipoConta();
}

QString TRecebimentoInclusaoAlteracao::modo() const
{
    return frmRecebimentoInclusaoAlteracao::IncluiAltera;
}

QString TRecebimentoInclusaoAlteracao::mensagemOutraEstacao() const
{
    return kMsgRecebimentoOutraEstacao;
}

TContaInclusaoAlteracao::Listas TRecebimentoInclusaoAlteracao::listas() const
{
    // Gives the base the list, its key field and the months dataset it has to work with for
    // receivables.
    return {DmClinica->dsRecebimentos, "rec_Codigo", DmClinica->dsListaRecebe};
}

// One receivable or the document's instalments.
qint64 TRecebimentoInclusaoAlteracao::inclui()
{
    NovoRecebimentoFinanceiro novo;
    novo.dataDocumento = dtpDataNota->dateTime();
    novo.tipoConta = ckbTipoConta->currentText();
    novo.observacao = editObservPag->text();
    novo.letra = Codigos::letraDoItem(grupoForma->checkedId());
    novo.notaFiscal = rbNFSim->isChecked();
    novo.outroMeio = editOutroMeio->text();
    // Dereferenced without a test: the total must have been accepted before inclui is called. The
    // same holds in altera.
    novo.totalCentavos = *dinheiro(editTotal);
    novo.dataAReceber = dtpRecebimento->date();
    ContasGravacao w = ContasGravacao::forSession();
    // An instalment document creates several rows and the first one's code is returned; value(0)
    // gives 0 if the list came back empty.
    return parcelado() ? w.incluiRecebimentos(novo, parcelas()).value(0) : w.incluiRecebimento(novo);
}

bool TRecebimentoInclusaoAlteracao::altera()
{
    AlteracaoRecebimentoFinanceiro a;
    // The letter as read from the row, not the button's, because the form of receipt is locked
    // during an alteration.
    a.letra = m_letraLida;
    a.dataDocumento = dtpDataNota->dateTime();
    a.dataAReceber = dtpRecebimento->date();
    a.tipoConta = ckbTipoConta->currentText();
    a.valorCentavos = *dinheiro(editTotal);
    a.observacao = editObservPag->text();
    a.outroMeio = editOutroMeio->text();
    a.notaFiscal = rbNFSim->isChecked();
    // True only for Won. Every other outcome is false, and the code and status passed are those
    // read when the form opened.
    return ContasGravacao::forSession().alteraRecebimento(m_codigo, m_statusLido, a) == ContasGravacao::WriteOutcome::Won;
}
