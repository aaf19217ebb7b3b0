/*
 * Builds a small modal-style choice between two record layouts and turns the checked radio button
 * into an index and back. A caller presets the choice with setItemIndex, runs the dialog, and
 * reads itemIndex once the result is Accepted.
 */
#include "frmfrmLayoutProntuario.h"

#include "FormLayout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmLayoutProntuario::TfrmLayoutProntuario(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmLayoutProntuario"));
    setWindowTitle(QStringLiteral("Layout do Prontuário"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("LAYOUT DE PRONTUÁRIO"));

    rgTipoLayout = new QGroupBox(this);
    rgTipoLayout->setObjectName(QStringLiteral("rgTipoLayout"));
    rbPadrao = new QRadioButton(QStringLiteral("Padrão"), rgTipoLayout);
    rbPadrao->setObjectName(QStringLiteral("rbPadrao"));
    rbOftalmologico = new QRadioButton(QStringLiteral("Oftalmológico"), rgTipoLayout);
    rbOftalmologico->setObjectName(QStringLiteral("rbOftalmologico"));
    // The group makes the buttons exclusive. itemIndex reads the buttons and not these ids, so
    // both numberings must change together.
    auto *grupo = new QButtonGroup(rgTipoLayout);
    grupo->addButton(rbPadrao, 0);
    grupo->addButton(rbOftalmologico, 1);
    auto *itens = new QVBoxLayout(rgTipoLayout);
    itens->addWidget(rbPadrao);
    itens->addWidget(rbOftalmologico);
    root->addWidget(rgTipoLayout);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    btnConfirmar = Forms::barButton(this, bar, "btnConfirmar", QStringLiteral("Confirmar"), Forms::BarButtonPlain);
    btnCancelar = Forms::barButton(this, bar, "btnCancelar", QStringLiteral("Cancelar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(bar);

    connect(btnConfirmar, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

// Gives -1 while neither button is checked, which is the state after construction until
// setItemIndex or a click.
int TfrmLayoutProntuario::itemIndex() const
{
    return rbOftalmologico->isChecked() ? 1 : (rbPadrao->isChecked() ? 0 : -1);
}

// Every index other than 1 selects rbPadrao, so passing back a -1 from itemIndex gives 0 on the
// next read.
void TfrmLayoutProntuario::setItemIndex(int index)
{
    (index == 1 ? rbOftalmologico : rbPadrao)->setChecked(true);
}
