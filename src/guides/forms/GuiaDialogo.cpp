/*
 * Builds the common frame of a small dialog and offers text helpers for its memo. `monta` creates
 * the frame and hands back the parts the dialog still has to fill or connect; no click is wired
 * here. The memo helpers are independent of it: one caps the length while the user edits, the
 * other two convert line ends on the way in from storage and back.
 */
#include "GuiaDialogo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

namespace GuiaDialogo {

Quadro monta(QDialog *dialogo, const QString &objectName, const QString &titulo, const QString &textoConfirmar)
{
    dialogo->setObjectName(objectName);
    dialogo->setWindowTitle(titulo);
    auto *principal = new QVBoxLayout(dialogo);
    principal->setSizeConstraint(QLayout::SetFixedSize);
    auto *Panel1 = new QWidget(dialogo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *painel = new QHBoxLayout(Panel1);
    auto *Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(dialogo->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop);
    painel->addWidget(Image1);
    Quadro q;
    q.controles = new QVBoxLayout;
    painel->addLayout(q.controles);
    principal->addWidget(Panel1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    q.confirmar = new QPushButton(textoConfirmar, dialogo);
    // The object name is built from the visible text, "Selecionar" giving btnSelecionar, so
    // changing that text also changes the name.
    q.confirmar->setObjectName(QStringLiteral("btn") + textoConfirmar);
    q.confirmar->setDefault(true);
    q.fechar = new QPushButton(QStringLiteral("Fechar"), dialogo);
    q.fechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(q.confirmar);
    botoes->addWidget(q.fechar);
    principal->addLayout(botoes);
    return q;
}

void limitaTexto(QPlainTextEdit *memo, int limite)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limite] {
        const QString texto = memo->toPlainText();
        if (texto.size() <= limite)
            return;
        QTextCursor cursor = memo->textCursor();
        const int excesso = texto.size() - limite;
        const int fim = cursor.position();
        // drop what was just typed or pasted before the cursor; anything else from the end
        const QSignalBlocker bloqueio(memo);
        // With a limit of 10, reaching 12 characters with the cursor at 7 gives an excess of 2 and
        // removes positions 5 to 7; with the cursor at 1 the last two characters go instead.
        if (fim >= excesso) {
            cursor.setPosition(fim - excesso);
            cursor.setPosition(fim, QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(limite);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        memo->setTextCursor(cursor);
    });
}

QString paraMemo(const QString &guardado)
{
    QString t = guardado;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

QString paraGuardar(const QString &memo)
{
    // Going through LF first keeps a CR LF already there from becoming CR CR LF: "a\r\nb\nc" ends
    // as "a\r\nb\r\nc".
    QString t = paraMemo(memo);
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace GuiaDialogo
