/*
 * Takes one line of clinical indication and carries it in IndicaJustficaMST, which fills the box
 * when the dialog shows and holds the answer when it closes. aplicar() refuses blank text, and
 * reject() empties the string, so an empty string afterwards means no answer.
 */
#include "frmIndicacaoClinicaF.h"

#include "GuiaDialogo.h"
#include "Dialogs.h"
#include "Guarded.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace frmIndicacaoClinicaF;

TIndicacaoClinicaF::TIndicacaoClinicaF(QWidget *parent) : QDialog(parent)
{
    const auto q = GuiaDialogo::monta(this, QStringLiteral("TIndicacaoClinicaF"), QStringLiteral("Indicação Clínica"),
                                      QStringLiteral("Aplicar"));
    auto *rotulo = new QLabel(QStringLiteral("Informe a Indicação clínica:"), this);
    editIndicacao = new QLineEdit(this);
    editIndicacao->setObjectName(QStringLiteral("editIndicacao"));
    editIndicacao->setMaxLength(kLimite);
    editIndicacao->setMinimumWidth(420);
    rotulo->setBuddy(editIndicacao);
    q.controles->addWidget(rotulo);
    q.controles->addWidget(editIndicacao);
    Forms::connectHandler(q.confirmar, &QPushButton::clicked, this, [this] { aplicar(); });
    Forms::connectHandler(q.fechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TIndicacaoClinicaF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    editIndicacao->setText(IndicaJustficaMST);
}

void TIndicacaoClinicaF::aplicar()
{
    // The trimmed text serves the blank test: "   " becomes empty and is refused, while " dor "
    // passes and is stored again below with its blanks.
    IndicaJustficaMST = editIndicacao->text().trimmed();
    if (IndicaJustficaMST.isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Descreva a indicação clínica."), QStringLiteral("DORIMAN"),
                            Dialogs::Icon::Information, Dialogs::Ok);
        editIndicacao->setFocus();
        return;
    }
    IndicaJustficaMST = editIndicacao->text();
    QDialog::accept();
}

void TIndicacaoClinicaF::reject()
{
    // Escape and the window's close button also arrive here through QDialog, so they discard the
    // text just as the close button does.
    IndicaJustficaMST.clear();
    QDialog::reject();
}
