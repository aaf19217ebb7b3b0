/*
 * Asks how a payout lot was paid and hands the payment to RepasseNovoLotes. The constructor fills
 * the dialog from the opening values, proposing today's date and the amount due, and embeds a
 * RepasseAnexos panel for the same lot. pagar() then checks the payment form and the description,
 * asks about a zero amount and calls the service, showing the message if one comes back. One
 * particular message keeps the dialog open; otherwise the call ends in accept().
 */
#include "frmPagamentoRepassev400.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "Guarded.h"
#include "RepasseAnexos.h"
#include "RepasseNovoPagamento.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace RepasseNovoPagamento;

namespace {

void avisoPagamento(const QString &texto)
{
    Dialogs::messageBox(texto, kCaptionPagamento, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

TPagamentoRepassev400::TPagamentoRepassev400(const Aberturas::PagamentoRepasse &abertura, QWidget *parent)
    : QDialog(parent), pLoteIDPagRep(abertura.pLoteIDPagRep), pTotalAPagarRP(abertura.pTotalAPagarRP)
{
    setObjectName(QStringLiteral("TPagamentoRepassev400"));
    setWindowTitle(QStringLiteral("Efetuar pagamento de repasse"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(
        QStringLiteral("Informe como foi feito o pagamento e adicione o comprovante antes de clicar em PAGAR"), this));
    lbNomeMedico = new QLabel(abertura.lbNomeMedico, this);
    lbNomeMedico->setObjectName(QStringLiteral("lbNomeMedico"));
    raiz->addWidget(lbNomeMedico);

    rgTipoCObranca = new QGroupBox(QStringLiteral("Como será feito o pagamento:"), this);
    rgTipoCObranca->setObjectName(QStringLiteral("rgTipoCObranca"));
    auto *lf = new QGridLayout(rgTipoCObranca);
    for (int i = 0; i < 5; ++i) {
        auto *r = new QRadioButton(textoEscolha(i), rgTipoCObranca);
        r->setObjectName(QStringLiteral("rgTipoCObranca_%1").arg(i));
        // The position in formas is the choice number: forma() turns it back into a value with
        // formaDaEscolha, so the order must match textoEscolha. No button starts checked.
        formas << r;
        // Filled downwards: choices 0, 1 and 2 take rows 0 to 2 of the first column, 3 and 4 take
        // rows 0 and 1 of the second.
        lf->addWidget(r, i % 3, i / 3); // two columns
    }
    raiz->addWidget(rgTipoCObranca);

    auto *campos = new QGridLayout;
    Dateedit = new QDateEdit(Clock::today(), this);
    Dateedit->setObjectName(QStringLiteral("Dateedit"));
    Dateedit->setCalendarPopup(true);
    Dateedit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editDescricao = new QLineEdit(this);
    editDescricao->setObjectName(QStringLiteral("editDescricao"));
    editDescricao->setMaxLength(kMaxDescricao);
    lbValorDevido = new QLabel(Forms::textoMoeda(pTotalAPagarRP), this);
    lbValorDevido->setObjectName(QStringLiteral("lbValorDevido"));
    // The thousands dots are removed because the validator below accepts only digits, a comma and
    // a leading minus.
    editVrTotal = new QLineEdit(Forms::textoValor(pTotalAPagarRP).remove(QLatin1Char('.')), this); // "1234,50"
    editVrTotal->setObjectName(QStringLiteral("editVrTotal"));
    // Up to 12 digits and two decimals. Every part is optional, so a blank field is valid too and
    // pagar() has to deal with it.
    editVrTotal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,12}(,\\d{0,2})?")), this));
    auto rotulo = [&](const char *t, QWidget *w, int linha) {
        auto *l = new QLabel(QString::fromUtf8(t), this);
        l->setBuddy(w);
        campos->addWidget(l, linha, 0);
        campos->addWidget(w, linha, 1);
    };
    rotulo("Informe a data:", Dateedit, 0);
    rotulo("Descrição adicional:", editDescricao, 1);
    campos->addWidget(new QLabel(QStringLiteral("Valor total devido:"), this), 2, 0);
    campos->addWidget(lbValorDevido, 2, 1);
    rotulo("Vr. Total Pago:", editVrTotal, 3);
    raiz->addLayout(campos);

    anexos = new RepasseAnexos(pLoteIDPagRep, RepasseNovoLotes::Remocao::Pagamento, kCaptionPagamento, this);
    raiz->addWidget(anexos, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnPagar = new QPushButton(QStringLiteral("Pagar"), this);
    btnPagar->setObjectName(QStringLiteral("btnPagar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnPagar, btnFechar}) {
        // Buttons in a QDialog are auto-default, so without this Enter in a text field could
        // trigger the payment.
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    raiz->addLayout(rodape);
    Forms::connectHandler(btnPagar, &QPushButton::clicked, this, &TPagamentoRepassev400::pagar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 520);
    // Loaded last, when the panel and the rest of the dialog are already built.
    Forms::guarded([this] { anexos->carrega(); });
}

QString TPagamentoRepassev400::forma() const
{
    for (int i = 0; i < formas.size(); ++i)
        if (formas[i]->isChecked())
            return formaDaEscolha(i);
    // No choice made: the empty form goes to recusa() in pagar().
    return {};
}

void TPagamentoRepassev400::pagar()
{
    const QString f = forma();
    if (const auto r = recusa(f, editDescricao->text())) {
        avisoPagamento(*r);
        return;
    }
    // Blank or unreadable text becomes zero and so leads to the question below instead of a
    // separate error.
    const Dinheiro valor = Forms::leDinheiro(editVrTotal->text()).value_or(Dinheiro());
    if (valor.ehZero()
        && Dialogs::messageBox(kMsgValorZerado, kCaptionPagamento, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                               Dialogs::Yes)
               != Dialogs::Yes)
        return;
    // An empty result means there is nothing to tell the user; otherwise it holds the message to
    // show.
    const auto r = RepasseNovoLotes::forSession().paga(
        {.lote = pLoteIDPagRep, .forma = f, .descricao = editDescricao->text(), .data = Dateedit->date(), .valor = valor});
    if (r) {
        avisoPagamento(*r);
        // The dialog stays open so that a receipt can be added in the panel and "Pagar" pressed
        // again.
        if (*r == kMsgSemComprovante)
            return;
    }
    // Also reached after any other message, so an accepted dialog does not by itself tell the
    // caller that paga() returned none.
    accept();
}
