/*
 * Builds the receipts dialog of one payout lot: the doctor's name on top, the attachment list in
 * the middle and the close button below. The constructor does all the work: it lays out the
 * widgets first, then asks for the lot's state and loads the list inside the guard.
 */
#include "frmRepasseComprovantesv400.h"

#include "Guarded.h"
#include "RepasseAnexos.h"
#include "RepasseNovoPagamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRepasseComprovantesv400::TRepasseComprovantesv400(const Aberturas::RepasseComprovantes &abertura, QWidget *parent)
    : QDialog(parent), pLoteIDPagComp(abertura.pLoteIDPagComp)
{
    setObjectName(QStringLiteral("TRepasseComprovantesv400"));
    setWindowTitle(QStringLiteral("Comprovantes"));
    auto *raiz = new QVBoxLayout(this);
    lbNomeMedico = new QLabel(abertura.lbNomeMedico, this);
    lbNomeMedico->setObjectName(QStringLiteral("lbNomeMedico"));
    raiz->addWidget(lbNomeMedico);
    anexos = new RepasseAnexos(pLoteIDPagComp, RepasseNovoLotes::Remocao::Comprovantes,
                               RepasseNovoPagamento::kCaptionComprovantes, this);
    raiz->addWidget(anexos, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // QDialog would otherwise let Enter press this button and close the dialog.
    btnFechar->setAutoDefault(false);
    rodape->addWidget(btnFechar);
    raiz->addLayout(rodape);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 360);
    Forms::guarded([this] {
        // The state is read before the list loads, so the remove button is already set when
        // carrega runs.
        const QString s = RepasseNovoLotes::forSession().situacaoLote(pLoteIDPagComp).value_or(QString());
        anexos->btnRemover->setEnabled(s != QLatin1String("F") && s != QLatin1String("P"));
        anexos->carrega();
    });
}
