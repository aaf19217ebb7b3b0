/*
 * Builds a small dialog with the product name, a version label and an OK button that accepts it.
 * The version label stays empty until the first show.
 */
#include "frmSobre.h"

#include "Session.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSobre::TSobre(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    auto *layout = new QVBoxLayout(this);
    lbProduto = new QLabel(QStringLiteral("Vestrel"), this);
    lbProduto->setObjectName(QStringLiteral("lbProduto"));
    QFont font = lbProduto->font();
    font.setPointSize(18);
    font.setBold(true);
    lbProduto->setFont(font);
    layout->addWidget(lbProduto);
    lbVersao = new QLabel(this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    layout->addWidget(lbVersao);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btnOK, 0, Qt::AlignRight);
}

void TSobre::showEvent(QShowEvent *event)
{
    // Read at each show rather than in the constructor, so a version stored in Session after the
    // dialog was built still appears.
    lbVersao->setText(Session.VersaoControle);
    QDialog::showEvent(event);
}
