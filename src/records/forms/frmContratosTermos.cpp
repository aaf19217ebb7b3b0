/*
 * Lists the clinic's contract and term models, finds one by title and previews it with its
 * placeholders filled for one appointment. The first show loads the list for the session clinic
 * and keeps the appointment code; printing then takes the current row, reduces its rich text to
 * plain lines in a working document, fills them there and hands them to the print form. The stored
 * model is only read.
 */
#include "frmContratosTermos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "Dataset.h"
#include "ProntuarioConsultas.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "DocumentoFormularioPartes.h"
#include "DocumentoVariaveis.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ModelosRegistroTela.h"
#include "Rtf.h"
#include "Session.h"
#include "frmImprimeContratosTermos.h"

TContratosTermos::TContratosTermos(const Aberturas::ContratosTermos &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TContratosTermos"));
    setWindowTitle(QStringLiteral("Contratos e Termos"));
    auto *root = new QVBoxLayout(this);
    QLabel *titulo = Forms::addTitle(root, this, QStringLiteral("CONTRATOS E TERMOS"));
    titulo->setAlignment(Qt::AlignCenter);

    auto *bar = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Informe o título"), this);
    bar->addWidget(label);
    edtLocaliza = new QLineEdit(this);
    edtLocaliza->setObjectName(QStringLiteral("edtLocaliza"));
    edtLocaliza->setToolTip(QStringLiteral("Informe uma parte ou todo o nome do modelo"));
    label->setBuddy(edtLocaliza);
    bar->addWidget(edtLocaliza, 1);
    btnlocaliza =
        Forms::barButton(this, bar, "btnlocaliza", QStringLiteral("Localizar"), Forms::BarButtonNoAutoDefault);
    btnlocaliza->setToolTip(QStringLiteral("Clique para localizar"));
    btnImprime = Forms::barButton(this, bar, "btnImprime", QStringLiteral("Imprimir"), Forms::BarButtonNoAutoDefault);
    root->addLayout(bar);

    // The dataset belongs to this dialog, so its position and parameters are not shared with other
    // forms.
    m_contratos = ProntuarioConsultas::novaListaContratos(DmClinica->UniConnectionCliente, this);

    gridContratos = new QTableView(this);
    gridContratos->setObjectName(QStringLiteral("gridContratos"));
    gridContratos->setToolTip(QStringLiteral("Lista de modelos"));
    m_grid = new DatasetGrid(gridContratos, m_contratos, this);
    m_grid->setColumns({GridColumn(QStringLiteral("ModData"), QStringLiteral("Data"), 90),
                        GridColumn(QStringLiteral("Mod_Titulo"), QStringLiteral("Título"), 400)});
    root->addWidget(gridContratos, 1);
    resize(640, 480);

    Forms::connectHandler(btnlocaliza, &QPushButton::clicked, this, &TContratosTermos::btnlocalizaClick);
    Forms::connectHandler(btnImprime, &QPushButton::clicked, this, &TContratosTermos::btnImprimeClick);
}

void TContratosTermos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events must not reload the list, which would lose the selected contract and the
    // search text.
    if (m_shown)
        return;
    m_shown = true;
    Forms::guarded([this] { FormShow(); });
}

void TContratosTermos::FormShow()
{
    m_conCodigo = m_abertura.CodConsultaContrato;
    m_contratos->close();
    m_contratos->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_contratos->open();
    edtLocaliza->clear();
}

void TContratosTermos::btnlocalizaClick()
{
    // The first title that begins with the text as typed, letter case counting; no match
    // leaves the list where it was.
    ModelosRegistroTela::localizar(m_contratos, edtLocaliza->text());
}

void TContratosTermos::btnImprimeClick()
{
    TImprimeContratosTermos impressao(DocumentModels::cabecalhoClinica());
    // The working document is a member that outlives the print. Clearing it first means that a
    // print without a contract leaves it empty and not with the previous contract's text.
    m_trabalho.clear();
    const bool temContrato = m_contratos->isOpen() && !m_contratos->isEmpty();
    impressao.setTitulo(temContrato ? m_contratos->value(QStringLiteral("Mod_Titulo")).toString() : QString());
    if (temContrato) {
        // The lines of the text without their formatting, then the placeholders.
        m_trabalho.setPlainText(Rtf::plainText(m_contratos->value(QStringLiteral("Mod_Texto")).toString()));
        // Substitution runs on the plain text, after the formatting is gone, and changes only the
        // working copy.
        DocumentoVariaveis::SubstituiVariaveis(&m_trabalho,
                                               DocumentoVariaveis::daConsulta(Session.cliId(), m_conCodigo));
    }
    // toPlainText separates paragraphs with a newline, so "A\nB" gives the two lines A and B.
    // Without a contract the preview still opens, with an empty title and no lines.
    impressao.setLinhas(temContrato ? m_trabalho.toPlainText().split(QLatin1Char('\n')) : QStringList());
    impressao.preview();
}
