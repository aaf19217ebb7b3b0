/*
 * Shows a lot's change log in a read-only dialog: the constructor keeps a copy of the opening data
 * and builds the widgets, and each show event refills the memo from that copy.
 */
#include "frmLogAlteracoeslote.h"

#include "Guarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLogAlteracoeslote::TLogAlteracoeslote(const Aberturas::LogAlteracoesLote &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TLogAlteracoeslote"));
    setWindowTitle(QStringLiteral("Log de Alterações do lote"));
    // With CustomizeWindowHint only the hints listed here apply, so the title bar has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto *root = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("Log contendo as alterações do lote selecionado."), this);
    texto->setObjectName(QStringLiteral("lbTexto"));
    root->addWidget(texto);
    MemJustificativa = new QPlainTextEdit(this);
    MemJustificativa->setObjectName(QStringLiteral("MemJustificativa"));
    MemJustificativa->setReadOnly(true);
    MemJustificativa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(MemJustificativa, 1);
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    barra->addWidget(btnFechar);
    root->addLayout(barra);
    resize(640, 420);

    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, &TLogAlteracoeslote::btnFecharClick);
}

void TLogAlteracoeslote::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Clears before filling, so showing the dialog again never doubles the text.
void TLogAlteracoeslote::FormShow()
{
    // One memo line per line of the text (CR LF or LF; a last line break adds no empty line).
    MemJustificativa->clear();
    QString texto = m_abertura.MemLogLoteRep;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only one final break is cut: "a\r\nb\r\n" becomes "a\nb" and shows two lines, while a text
    // ending in two breaks keeps one empty line.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    MemJustificativa->setPlainText(texto);
}

void TLogAlteracoeslote::btnFecharClick()
{
    accept();
}
