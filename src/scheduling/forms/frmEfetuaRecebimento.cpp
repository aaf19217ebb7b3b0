/*
 * Settles, marks as unpaid or reopens one receivable from a modal dialog. The opener puts the
 * list's current row in edit; the constructor copies its key and status and fills the boxes, and
 * each action hands both copies to RecebimentoGravacao. A Won outcome accepts the dialog; any
 * other outcome tells the user and rejects it. The row's pending edit is never posted here: done,
 * the destructor and the opener each cancel it if it is still open. The date and the two amounts
 * are plain text, parsed only when the user confirms.
 */
#include "frmEfetuaRecebimento.h"

#include "AppError.h"
#include "DataBindings.h"
#include "Dataset.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RecebimentoGravacao.h"
#include "Recebimentos.h"
#include "RegistryKit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Recebimentos;

namespace {

void caixa(const QString &texto, Dialogs::Icon icone)
{
    Dialogs::messageBox(texto, RegistryKit::Caption, icone, Dialogs::Ok);
}

// "dd/mm/yyyy" typed in the date box; an invalid date for a blank box.
QDate dataDigitada(const QLineEdit *edit)
{
    // A half-filled box or an impossible day such as 31/02/2024 also gives an invalid date, so
    // callers that must tell these from a blank box ask dataEmBranco first.
    return QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool dataEmBranco(const QLineEdit *edit)
{
    // The input mask leaves its separators in the text of an empty box, so they are taken out
    // before the test: "//" counts as blank, while "12//" becomes "12" and does not.
    QString t = edit->text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

} // namespace

void frmEfetuaRecebimento::AbreEfetuaRecebimento(QWidget *parent, bool ofereceValor)
{
    Dataset *lista = DmClinica->dsRecebimentos;
    if (!lista->isOpen() || lista->isEmpty())
        return;
    lista->edit();
    auto *form = new TEfetuaRecebimento(lista, parent);
    // A QPointer, so it goes back to null by itself once the dialog is destroyed.
    EfetuaRecebimento = form;
    if (ofereceValor) {
        const qint64 recebido = centavos(lista->value(QStringLiteral("rec_ValorRecebido")));
        // Worked in cents: 0 received on an instalment of 15000 offers 15000, while 5000 already
        // received offers 5000. This runs after the constructor, so it replaces the text put there
        // from rec_ValorRecebido.
        const qint64 valor = recebido > 0 ? recebido : centavos(lista->value(QStringLiteral("rec_ValorParcela")));
        // without a thousands point, so that the box reads back what it shows
        form->editTotalR->setText(Forms::textoValor(Dinheiro::deCentavos(valor)).remove(QLatin1Char('.')));
    }
    Forms::execModal(form);
    // Normally done has cancelled by now and the state is Browse; this covers a dialog that went
    // away with the edit still open. A list closed in the meantime is left alone.
    if (lista->isOpen() && lista->state() != Dataset::State::Browse)
        lista->cancel();
}

TEfetuaRecebimento::TEfetuaRecebimento(Dataset *lista, QWidget *parent) : QDialog(parent), ds(lista)
{
    setObjectName(QStringLiteral("TEfetuaRecebimento"));
    setWindowTitle(QStringLiteral("Efetuar Recebimento"));
    // Copied once at opening, so that a save refers to the row and status the user was shown,
    // whatever happens to the shared list's current row while the dialog is up.
    m_codigo = ds->value(QStringLiteral("rec_Codigo")).toLongLong();
    m_statusLido = ds->value(QStringLiteral("rec_Status")).toString().trimmed();
    buildLayout();
    bindControls();

    // A negative index means the stored letter matches no form of receipt, and then no button is
    // checked.
    const int forma = formaDaLetra(ds->value(QStringLiteral("rec_TipoRecebimento")).toString());
    if (forma >= 0)
        rbForma[forma]->setChecked(true);
    editOutroMeio->setText(ds->value(QStringLiteral("rec_ObservacaoOutroMeio")).toString());
    const qint64 adicional = centavos(ds->value(QStringLiteral("rec_Adicional")));
    // An additional of zero is shown as an empty box. The value received below is treated
    // differently: only null leaves it empty, and a stored 0 is shown.
    editMultaR->setText(adicional == 0 ? QString() : textoValor(adicional));
    const QVariant recebido = ds->value(QStringLiteral("rec_ValorRecebido"));
    editTotalR->setText(recebido.isNull() ? QString() : textoValor(centavos(recebido)));
    const QVariant data = ds->value(QStringLiteral("rec_DataRecebido"));
    // The field may arrive as a date or as a date with time; the time is dropped, and a null of
    // either kind ends up as an invalid date and an empty box.
    const QDate d = data.typeId() == QMetaType::QDateTime ? data.toDateTime().date() : data.toDate();
    editDataRecebimento->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());

    Forms::connectHandler(btnEfetuar, &QPushButton::clicked, this, &TEfetuaRecebimento::efetuar);
    Forms::connectHandler(btnNaoRecebido, &QPushButton::clicked, this, &TEfetuaRecebimento::naoRecebido);
    Forms::connectHandler(btnReabrir, &QPushButton::clicked, this, &TEfetuaRecebimento::reabrir);
    // reject ends in done, which is where the pending edit is cancelled.
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    editDataRecebimento->installEventFilter(this);
}

TEfetuaRecebimento::~TEfetuaRecebimento()
{
    // For a dialog destroyed without passing through done, for example along with its parent.
    // After a normal close the state is already Browse and nothing happens. ds is a plain pointer,
    // so the list must outlive the dialog.
    if (ds && ds->isOpen() && ds->state() != Dataset::State::Browse)
        ds->cancel();
}

void TEfetuaRecebimento::buildLayout()
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = new QLabel(QStringLiteral("RECEBIMENTOS"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);

    rgFormaRecebimento = named(new QGroupBox(QStringLiteral("Forma de Recebimento"), this), "rgFormaRecebimento");
    grupoForma = new QButtonGroup(this);
    auto *formasLayout = new QGridLayout(rgFormaRecebimento);
    // The button id equals the index in rbForma and in formas(), which must supply six texts. They
    // fill the grid three to a row: button 4 goes to row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        rbForma[i] = new QRadioButton(formas().at(i), rgFormaRecebimento);
        grupoForma->addButton(rbForma[i], i);
        formasLayout->addWidget(rbForma[i], i / 3, i % 3);
    }
    // The form of receipt is display only: the group and the other-means box stay disabled, and
    // efetuar passes neither of them to the save.
    rgFormaRecebimento->setEnabled(false);
    editOutroMeio = named(new QLineEdit(this), "editOutroMeio");
    editOutroMeio->setEnabled(false);

    lbDataAReceber = named(new QLabel(this), "lbDataAReceber");
    lbDataDocumento = named(new QLabel(this), "lbDataDocumento");
    lbParcela = named(new QLabel(this), "lbParcela");
    lbParcelaTotal = named(new QLabel(this), "lbParcelaTotal");
    lbValorParcela = named(new QLabel(this), "lbValorParcela");
    lbValorTotal = named(new QLabel(this), "lbValorTotal");
    lbDescreveOrigem = named(new QLabel(this), "lbDescreveOrigem");
    lbValorAReceber = named(new QLabel(this), "lbValorAReceber");
    editObservacao = named(new QLineEdit(this), "editObservacao");
    editObservacao->setMaxLength(kMaxObservacao);
    editDataRecebimento = named(new QLineEdit(this), "editDataRecebimento");
    editDataRecebimento->setInputMask(QStringLiteral("99/99/9999;_"));
    editTotalR = named(new QLineEdit(this), "editTotalR");
    editMultaR = named(new QLineEdit(this), "editMultaR");

    auto *parcela = new QHBoxLayout;
    parcela->addWidget(lbParcela);
    parcela->addWidget(new QLabel(QStringLiteral("de"), this));
    parcela->addWidget(lbParcelaTotal);
    parcela->addStretch(1);
    auto *valor = new QHBoxLayout;
    valor->addWidget(lbValorParcela);
    valor->addWidget(new QLabel(QStringLiteral("do total"), this));
    valor->addWidget(lbValorTotal);
    valor->addStretch(1);

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Qual o outro meio recebido?"), editOutroMeio);
    dados->addRow(QStringLiteral("Data a Receber"), lbDataAReceber);
    dados->addRow(QStringLiteral("Data do Documento"), lbDataDocumento);
    dados->addRow(QStringLiteral("Parcela"), parcela);
    dados->addRow(QStringLiteral("Valor da Parcela"), valor);
    dados->addRow(QStringLiteral("Origem da Nota"), lbDescreveOrigem);
    dados->addRow(QStringLiteral("Valor a Receber:"), lbValorAReceber);
    dados->addRow(QStringLiteral("Observação:"), editObservacao);
    dados->addRow(QStringLiteral("Data do Recebimento:"), editDataRecebimento);
    dados->addRow(QStringLiteral("Valor Recebido"), editTotalR);
    dados->addRow(QStringLiteral("Adicional"), editMultaR);

    btnEfetuar = named(new QPushButton(QStringLiteral("Efetuar Recebimento"), this), "btnEfetuar");
    btnNaoRecebido = named(new QPushButton(QStringLiteral("Marcar como não recebido"), this), "btnNaoRecebido");
    btnReabrir = named(new QPushButton(QStringLiteral("Reabrir recebimento"), this), "btnReabrir");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnEfetuar, btnNaoRecebido, btnReabrir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnFechar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addWidget(rgFormaRecebimento);
    principal->addLayout(dados);
    principal->addLayout(botoes);
}

void TEfetuaRecebimento::bindControls()
{
    link = new DataLink(ds, this);
    const QString moeda = QStringLiteral("R$ #,##0.00");
    // The formats are set on the list handed in, not on the labels, and nothing here puts the
    // earlier ones back when the dialog closes.
    ds->setDisplayFormat(QStringLiteral("rec_DataAReceber"), QStringLiteral("dd/mm/yyyy"));
    ds->setDisplayFormat(QStringLiteral("rec_DataDocumento"), QStringLiteral("dd/mm/yyyy"));
    ds->setDisplayFormat(QStringLiteral("rec_ValorParcela"), moeda);
    ds->setDisplayFormat(QStringLiteral("rec_ValorTotal"), moeda);
    link->bind(lbDataAReceber, QStringLiteral("rec_DataAReceber"));
    link->bind(lbDataDocumento, QStringLiteral("rec_DataDocumento"));
    link->bind(lbParcela, QStringLiteral("rec_parcela"));
    link->bind(lbParcelaTotal, QStringLiteral("rec_parcelaTotal"));
    link->bind(lbValorParcela, QStringLiteral("rec_ValorParcela"));
    link->bind(lbValorTotal, QStringLiteral("rec_ValorTotal"));
    link->bind(lbDescreveOrigem, QStringLiteral("rec_DescreveOrigem"));
    link->bind(lbValorAReceber, QStringLiteral("rec_ValorParcela"));
    // The one input box bound to the row. Since the row's edit is cancelled and not posted,
    // efetuar has to pass this text to the save itself.
    link->bind(editObservacao, QStringLiteral("rec_Observacao"));
}

void TEfetuaRecebimento::done(int result)
{
    // "Fechar" and every other way out: the edit is cancelled, nothing stays pending.
    if (ds && ds->isOpen() && ds->state() != Dataset::State::Browse)
        ds->cancel();
    // Comes after the cancel, so the list has already left edit when the dialog's finished signal
    // is emitted and the modal loop returns to the opener.
    QDialog::done(result);
}

bool TEfetuaRecebimento::eventFilter(QObject *watched, QEvent *event)
{
    // The flag stops a second check from starting while the first one's message is open, because
    // the message box itself can take the focus from the date box.
    if (watched == editDataRecebimento && event->type() == QEvent::FocusOut && !m_checandoData)
        Forms::guarded([this] { checaData(); });
    // The event is passed on even after a refused date, so the line edit still does its own
    // focus-out work.
    return QDialog::eventFilter(watched, event);
}

// Leaving the date box: a text that is not a date is refused and the focus goes back to it.
bool TEfetuaRecebimento::checaData()
{
    // A blank date passes here, so the user can leave the box or close the dialog without one;
    // efetuar is where it becomes mandatory.
    if (dataEmBranco(editDataRecebimento) || dataDigitada(editDataRecebimento).isValid())
        return true;
    m_checandoData = true;
    caixa(QStringLiteral("Data inválida."), Dialogs::Icon::Warning);
    editDataRecebimento->setFocus();
    m_checandoData = false;
    return false;
}

void TEfetuaRecebimento::perdeu()
{
    // Closing is the only way on: the status copied at opening no longer matches the stored row,
    // so another try from this dialog would be turned down too.
    caixa(Recebimentos::kMsgAlteradoOutraEstacao, Dialogs::Icon::Information);
    reject();
}

void TEfetuaRecebimento::efetuar()
{
    // Checked again because the button can be triggered by keyboard without the date box having
    // lost the focus.
    if (!checaData())
        return;
    const QDate data = dataDigitada(editDataRecebimento);
    // Only a blank box reaches this point with an invalid date, hence the different message.
    if (!data.isValid()) {
        caixa(QStringLiteral("Informe a data do recebimento."), Dialogs::Icon::Warning);
        editDataRecebimento->setFocus();
        return;
    }
    const std::optional<qint64> valor = leCentavos(editTotalR->text(), Dinheiro::Milhares::Aceita);
    // At least one cent must be received, so a value of 0 is refused like an unreadable one.
    if (!valor || *valor < 1) {
        caixa(QStringLiteral("Informe o valor recebido."), Dialogs::Icon::Warning);
        editTotalR->setFocus();
        return;
    }
    const std::optional<qint64> adicional = leCentavos(editMultaR->text(), Dinheiro::Milhares::Aceita);
    // Unlike the value received, an additional of 0 is accepted. A negative number and an
    // unreadable text get different messages.
    if (!adicional || *adicional < 0) {
        caixa(adicional ? kMsgValorNegativo : kMsgValorInvalido, Dialogs::Icon::Warning);
        editMultaR->setFocus();
        return;
    }
    const QString observacao = editObservacao->text();
    // Starts as Lost, so only an outcome returned by the save can count as success.
    WriteOutcome r = WriteOutcome::Lost;
    try {
        r = RecebimentoGravacao::forSession().efetua(m_codigo, m_statusLido, data, *valor, *adicional, observacao);
    } catch (const AppError &e) {
        Dialogs::messageBox(QStringLiteral("Erro ao salvar o recebimento: ") + e.message(), RegistryKit::Caption,
                            Dialogs::Icon::Error, Dialogs::Ok);
        // A failed save closes the dialog, dropping what was typed; naoRecebido and reabrir stay
        // open after an error.
        reject();
        return;
    }
    if (r != WriteOutcome::Won) {
        perdeu();
        return;
    }
    // The shared list still holds the old values, as its edit is cancelled on closing, so the
    // opener must read it again to show the result.
    accept();
}

void TEfetuaRecebimento::naoRecebido()
{
    // No is the default button, and every answer but Yes leaves the receivable as it is.
    if (Dialogs::messageBox(QStringLiteral("Deseja marcar este recebimento como inadimplência? Se for originário de "
                                           "uma consulta, uma observação aparecerá no cadastro do paciente."),
                            RegistryKit::Caption, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No, Dialogs::No)
        != Dialogs::Yes)
        return;
    WriteOutcome r = WriteOutcome::Lost;
    try {
        // Only the key and the status read go to the save; whatever was typed in the boxes is
        // ignored.
        r = RecebimentoGravacao::forSession().marcaNaoRecebido(m_codigo, m_statusLido);
    } catch (const AppError &e) {
        caixa(QStringLiteral("Erro ao atualizar o status: ") + e.message(), Dialogs::Icon::Error);
        return;
    }
    if (r != WriteOutcome::Won) {
        perdeu();
        return;
    }
    accept();
}

void TEfetuaRecebimento::reabrir()
{
    WriteOutcome r = WriteOutcome::Lost;
    try {
        // Runs without asking first, and like the other actions depends on the status read at
        // opening.
        r = RecebimentoGravacao::forSession().reabre(m_codigo, m_statusLido);
    } catch (const AppError &e) {
        caixa(QStringLiteral("Erro ao cancelar o recebimento: ") + e.message(), Dialogs::Icon::Error);
        return;
    }
    if (r != WriteOutcome::Won) {
        perdeu();
        return;
    }
    accept();
}
