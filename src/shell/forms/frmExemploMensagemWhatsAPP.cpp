/*
 * Fills a small dialog with a bold heading, a read-only text box and a close button; the caller
 * passes the lines through setLinhas before running it modally.
 */
#include "frmExemploMensagemWhatsAPP.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TExemploMensagemWhatsAPP::TExemploMensagemWhatsAPP(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TExemploMensagemWhatsAPP"));
    setWindowTitle(QStringLiteral("Exemplo de mensagem"));
    resize(520, 420);
    auto *titulo = new QLabel(QStringLiteral("Modelo de mensagem a ser enviada"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    memoExemplo = new QPlainTextEdit(this);
    memoExemplo->setObjectName(QStringLiteral("memoExemplo"));
    memoExemplo->setReadOnly(true);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(memoExemplo, 1);
    v->addWidget(fechar, 0, Qt::AlignRight);
}

void TExemploMensagemWhatsAPP::setLinhas(const QStringList &linhas)
{
    // Each call replaces the whole text rather than adding to it: {"A", "", "B"} shows as three
    // lines with a blank one between, and an empty list clears the box.
    memoExemplo->setPlainText(linhas.join(QLatin1Char('\n')));
}
