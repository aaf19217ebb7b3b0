/*
 * Asks for one date, starting from the proposal given at construction. showEvent() puts the
 * proposal in the box, selecionar() copies the box into m_escolha and accepts, and reject() leaves
 * m_escolha without a value.
 */
#include "frmInformarData.h"

#include "Clock.h"
#include "GuiaDialogo.h"
#include "Guarded.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace frmInformarData;

QString frmInformarData::formatoCurto()
{
    return QStringLiteral("dd/MM/yyyy");
}

TInformarData::TInformarData(const QDate &proposta, QWidget *parent) : QDialog(parent), m_proposta(proposta)
{
    const auto q = GuiaDialogo::monta(this, QStringLiteral("TInformarData"), QStringLiteral("Informe a Data"),
                                      QStringLiteral("Selecionar"));
    auto *rotulo = new QLabel(QStringLiteral("Informe a data:"), this);
    Dateedit = new QDateEdit(this);
    Dateedit->setObjectName(QStringLiteral("Dateedit"));
    Dateedit->setDisplayFormat(formatoCurto());
    Dateedit->setCalendarPopup(true);
    rotulo->setBuddy(Dateedit);
    q.controles->addWidget(rotulo);
    q.controles->addWidget(Dateedit);
    Forms::connectHandler(q.confirmar, &QPushButton::clicked, this, [this] { selecionar(); });
    Forms::connectHandler(q.fechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TInformarData::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QDate data = m_proposta;
    // QDateEdit ignores an invalid date, so without this fallback the box would keep whatever date
    // it already held.
    if (!data.isValid())
        data = Clock::today();
    // held within the range the caller set (QDateEdit clamps)
    Dateedit->setDate(data);
}

void TInformarData::selecionar()
{
    m_escolha = Dateedit->date();
    QDialog::accept();
}

void TInformarData::reject()
{
    // A dialog shown again may still hold the date accepted the time before; the reset keeps it
    // from passing as this answer.
    m_escolha.reset();
    QDialog::reject();
}
