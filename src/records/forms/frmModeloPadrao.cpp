/*
 * Lists the example models of one kind beside the formatted text of the current row, and lets the
 * user search the list and accept one. The first show closes the dataset, sets the kind as its
 * parameter and reopens it; from then on row changes refresh the text pane. The dialog hands no
 * text back: the choice is the row left current in the shared DmClinica dataset, and ModSalvar()
 * tells whether that row was accepted.
 */
#include "frmModeloPadrao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ModelosRegras.h"
#include "ProcedimentosTela.h"
#include "ModelosRegistroTela.h"
#include "Rtf.h"

using ProcedimentosTela::named;

// Builds widgets and connections only; the query waits for the first show. m_ds points to a
// dataset held by DmClinica, so closing or moving it here is felt by whoever else uses it.
TModeloPadrao::TModeloPadrao(const QString &ModPadraoTipo, QWidget *parent)
    : QDialog(parent), m_ds(DmClinica->dsModeloPadrao), m_tipo(ModPadraoTipo)
{
    setObjectName(QStringLiteral("TModeloPadrao"));
    setWindowTitle(QStringLiteral("Modelos Padronizados de Exemplo"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("Modelos Padronizados de Exemplo"))->setAlignment(Qt::AlignCenter);
    lbTipo = named(new QLabel(this), "lbTipo");
    lbTipo->setAlignment(Qt::AlignCenter);
    root->addWidget(lbTipo);

    auto *busca = new QHBoxLayout;
    edtLocalizar = named(new QLineEdit(this), "edtLocalizar");
    edtLocalizar->setMaxLength(DocumentModels::TamanhoTitulo);
    busca->addWidget(edtLocalizar, 1);
    btnLocalizar =
        Forms::barButton(this, busca, "btnLocalizar", QStringLiteral("Localizar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(busca);

    auto *corpo = new QHBoxLayout;
    GrLista = named(new QTableView(this), "GrLista");
    corpo->addWidget(GrLista, 1);
    memoTexto = named(new QTextEdit(this), "memoTexto");
    memoTexto->setReadOnly(true);
    corpo->addWidget(memoTexto, 1);
    root->addLayout(corpo, 1);
    root->addWidget(ModelosRegistroTela::legenda(this, false));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnCopiar = Forms::barButton(this, botoes, "btnCopiar", QStringLiteral("Copiar"), Forms::BarButtonNoAutoDefault);
    btnFechar = Forms::barButton(this, botoes, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(botoes);
    resize(900, 560);

    m_grid = new DatasetGrid(GrLista, m_ds, this);
    m_grid->setColumns({GridColumn(QStringLiteral("Mod_Tipo"), QStringLiteral("Tipo"), 40),
                        GridColumn(QStringLiteral("Mod_Titulo"), QStringLiteral("Título"), 300)});
    m_grid->model()->setRowColors(ModelosRegistroTela::coresPorTipo(false));

    // A row move and a reset of the rows both lead to mostraTexto, so the pane follows the grid
    // however the current row changes.
    Forms::connectHandler(m_ds, &Dataset::currentRowChanged, this, &TModeloPadrao::mostraTexto);
    Forms::connectHandler(m_ds, &Dataset::rowsReset, this, &TModeloPadrao::mostraTexto);
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, &TModeloPadrao::btnLocalizarClick);
    // Enter in the search field runs the same search as the button.
    Forms::connectHandler(edtLocalizar, &QLineEdit::returnPressed, this, &TModeloPadrao::btnLocalizarClick);
    Forms::connectHandler(btnCopiar, &QPushButton::clicked, this, &TModeloPadrao::btnCopiarClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, &TModeloPadrao::btnFecharClick);
    ProcedimentosTela::semBotaoPadrao(this);
}

void TModeloPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again after a hide; loading again would clear the search text and lose
    // the current row.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
}

void TModeloPadrao::FormShow()
{
    // An unknown kind gives a null pointer: the label is left empty, but the query still runs with
    // m_tipo.
    const ModelosRegras::TipoModelo *tipo = ModelosRegras::tipo(m_tipo);
    lbTipo->setText(tipo ? tipo->rotulo : QString());
    // The shared dataset may still be open for another kind, so it is closed first, and the
    // parameter is in place before open() uses it.
    m_ds->close();
    m_ds->setParam(QStringLiteral("pModTipo"), m_tipo);
    m_ds->open();
    m_salvar = false;
    edtLocalizar->clear();
    mostraTexto();
}

void TModeloPadrao::mostraTexto()
{
    // Clearing here keeps the text of an earlier row from staying beside an empty list.
    if (!m_ds->isOpen() || m_ds->isEmpty()) {
        memoTexto->clear();
        return;
    }
    Rtf::read(m_ds->value(QStringLiteral("Mod_Texto")).toString(), memoTexto->document());
}

void TModeloPadrao::btnLocalizarClick()
{
    ModelosRegistroTela::localizar(m_ds, edtLocalizar->text());
}

void TModeloPadrao::btnCopiarClick()
{
    // The flag is set before accept() because the caller reads it once the dialog has finished.
    m_salvar = true;
    accept();
}

void TModeloPadrao::btnFecharClick()
{
    m_salvar = false;
    reject();
}
