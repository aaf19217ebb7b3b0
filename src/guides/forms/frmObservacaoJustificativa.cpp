/*
 * Edits a multi-line note and hands it back through the TSeletorTexto base. The stored text is
 * converted for the memo on show and converted back when accepted, so both conversions must stay
 * in use together. Blank text is refused with a message and the dialog stays open.
 */
#include "frmObservacaoJustificativa.h"

#include "GuiaDialogo.h"
#include "Dialogs.h"
#include "Guarded.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace frmObservacaoJustificativa;

TObservacaoJustificativa::TObservacaoJustificativa(const QString &atual, QWidget *parent)
    : TSeletorTexto(atual, parent)
{
    const auto q = GuiaDialogo::monta(this, QStringLiteral("TObservacaoJustificativa"),
                                      QStringLiteral("Observação / Justificativa"), QStringLiteral("Aplicar"));
    auto *rotulo = new QLabel(QStringLiteral("Observação ou Justificativa"), this);
    memObservacao = new QPlainTextEdit(this);
    memObservacao->setObjectName(QStringLiteral("memObservacao"));
    memObservacao->setMinimumSize(420, 120);
    rotulo->setBuddy(memObservacao);
    GuiaDialogo::limitaTexto(memObservacao, frmObservacaoJustificativa::kLimite);
    q.controles->addWidget(rotulo);
    q.controles->addWidget(memObservacao);
    Forms::connectHandler(q.confirmar, &QPushButton::clicked, this, [this] { aplicar(); });
    Forms::connectHandler(q.fechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TObservacaoJustificativa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    memObservacao->setPlainText(GuiaDialogo::paraMemo(atual()));
}

void TObservacaoJustificativa::aplicar()
{
    const QString texto = memObservacao->toPlainText();
    // Trimming applies to this test alone: a memo of only spaces and line breaks is refused, but
    // blanks around real text are kept.
    if (texto.trimmed().isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Informe uma observação ou justificativa."), QStringLiteral("DORIMAN"),
                            Dialogs::Icon::Information, Dialogs::Ok);
        memObservacao->setFocus();
        return;
    }
    // The memo gives bare LF line ends while stored texts use CR LF, so "a", LF, "b" must be
    // converted before it is accepted.
    aceita(GuiaDialogo::paraGuardar(texto));
}
