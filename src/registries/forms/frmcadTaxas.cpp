#include "frmcadTaxas.h"

#include "AppError.h"
#include "CadastroBase.h"
#include "DataBindings.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "RegistryKit.h"
#include "TaxasRegras.h"
#include "Session.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <map>

using ProcedimentosTela::named;

namespace {

// The column whose control takes the focus after a failed check.
const std::map<TaxasRegras::Campo, QString> kColunas = {
    {TaxasRegras::Campo::Codigo, QStringLiteral("tax_codigo")},
    {TaxasRegras::Campo::Descricao, QStringLiteral("tax_descricao")},
    {TaxasRegras::Campo::Unidade, QStringLiteral("undCodigo")},
    {TaxasRegras::Campo::Tipo, QStringLiteral("tax_tipo")},
    {TaxasRegras::Campo::TabelaTISS, QStringLiteral("Pro_TabelaTISS")},
};

// The kinds of item, in the order of the "Tipo de Cadastro" buttons.
const QStringList kTipos = {QStringLiteral("T"), QStringLiteral("G"), QStringLiteral("A"), QStringLiteral("D")};

QLabel *legendaTaxas(const QString &text, const QString &tipo, const char *name, QWidget *parent)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, TaxasRegras::CorDoTipo(tipo));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setContentsMargins(6, 2, 6, 2);
    return l;
}

} // namespace

// A number box of the card ("Porte", "Valor") keeps what was typed until "Salvar" reads it:
// leaving the box writes a text that reads into the row and says nothing of one that does not
// (it stays in the box, pending); "Salvar" refuses that text, naming the field, once. Only
// "Salvar" posts the card, and it confirms both boxes first.
class CaixaNumeroTaxas : public LineEditBinding
{
public:
    using LineEditBinding::LineEditBinding;
    void commit() override
    {
        try {
            LineEditBinding::commit();
        } catch (const AppError &) {
            // still pending: "Salvar" tells
        }
    }
    // The text written into the row, or AppError naming the field.
    void confirma() { LineEditBinding::commit(); }
};

TcadTaxas::TcadTaxas(QWidget *parent) : QDialog(parent), ds(DmClinica->dsCadTaxas)
{
    setObjectName(QStringLiteral("TcadTaxas"));
    setWindowTitle(QStringLiteral("Cadastro de Taxas/Gases e Aluguéis"));
    buildLayout();
    bindControls();
    connectHandlers();
    ProcedimentosTela::semBotaoPadrao(this);
}

// A pending insert or edit of the shared list is dropped: nothing else may post it later.
TcadTaxas::~TcadTaxas() { m_base->descartaPendente(); }

void TcadTaxas::buildLayout()
{
    pnlOperadora = named(new QWidget(this), "pnlOperadora");
    lkpOperadora = named(new QComboBox(pnlOperadora), "lkpOperadora");
    btnPesquisar = named(new QPushButton(QStringLiteral("Pesquisar"), pnlOperadora), "btnPesquisar");
    auto *operadoraLayout = new QHBoxLayout(pnlOperadora);
    operadoraLayout->setContentsMargins(0, 0, 0, 0);
    operadoraLayout->addWidget(new QLabel(QStringLiteral("Selecione a operadora:"), pnlOperadora));
    operadoraLayout->addWidget(lkpOperadora, 1);
    operadoraLayout->addWidget(btnPesquisar);

    editLocalizar = Forms::lineEdit(this, "editLocalizar");
    btnLocalizar = named(new QPushButton(QStringLiteral("Localizar"), this), "btnLocalizar");
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Informe Nome para pesquisar uma taxa"), this));
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnLocalizar);

    GrListaOperadora = named(new QTableView(this), "GrListaOperadora");
    lbLegendaTaxa = legendaTaxas(QStringLiteral("Taxa/Aluguel"), QStringLiteral("T"), "lbLegendaTaxa", this);
    lbLegendaGas = legendaTaxas(QStringLiteral("Gás"), QStringLiteral("G"), "lbLegendaGas", this);
    lbLegendaDiaria = legendaTaxas(QStringLiteral("Diária"), QStringLiteral("D"), "lbLegendaDiaria", this);
    auto *legendas = new QHBoxLayout;
    legendas->addWidget(lbLegendaTaxa);
    legendas->addWidget(lbLegendaGas);
    legendas->addWidget(lbLegendaDiaria);
    legendas->addStretch(1);

    pnlDados = named(new QWidget(this), "pnlDados");
    editCodigo = Forms::lineEdit(pnlDados, "editCodigo");
    editDescricao = Forms::lineEdit(pnlDados, "editDescricao");
    editDataCadastro = Forms::lineEdit(pnlDados, "editDataCadastro");
    editDataAlteracao = Forms::lineEdit(pnlDados, "editDataAlteracao");
    lkpUnidade = named(new QComboBox(pnlDados), "lkpUnidade");
    editPorte = Forms::lineEdit(pnlDados, "editPorte");
    editValor = Forms::lineEdit(pnlDados, "editValor");
    editObservacao = Forms::lineEdit(pnlDados, "editObservacao");
    rgTaxaTipo = named(new QGroupBox(QStringLiteral("Tipo de Cadastro"), pnlDados), "rgTaxaTipo");
    rbTaxa = named(new QRadioButton(QStringLiteral("Taxa"), rgTaxaTipo), "rbTaxa");
    rbGas = named(new QRadioButton(QStringLiteral("Gás"), rgTaxaTipo), "rbGas");
    rbAluguel = named(new QRadioButton(QStringLiteral("Aluguel"), rgTaxaTipo), "rbAluguel");
    rbDiaria = named(new QRadioButton(QStringLiteral("Diária"), rgTaxaTipo), "rbDiaria");
    auto *tipos = new QHBoxLayout(rgTaxaTipo);
    for (QRadioButton *rb : {rbTaxa, rbGas, rbAluguel, rbDiaria})
        tipos->addWidget(rb);
    lkpTabela = named(new QComboBox(pnlDados), "lkpTabela");

    auto *dados = new QGridLayout(pnlDados);
    auto campo = [&](int row, int col, const QString &caption, QWidget *w, int span = 1) {
        dados->addWidget(Forms::labelled(pnlDados, caption, w), row, col, 1, span);
    };
    campo(0, 0, QStringLiteral("Código"), editCodigo);
    campo(0, 1, QStringLiteral("Descrição"), editDescricao, 3);
    campo(1, 0, QStringLiteral("Data do cadastro"), editDataCadastro);
    campo(1, 1, QStringLiteral("Data da alteração"), editDataAlteracao);
    campo(1, 2, QStringLiteral("Unidade"), lkpUnidade, 2);
    campo(2, 0, QStringLiteral("Porte"), editPorte);
    campo(2, 1, QStringLiteral("Valor"), editValor);
    campo(2, 2, QStringLiteral("Tabela TISS"), lkpTabela, 2);
    campo(3, 0, QStringLiteral("Observações"), editObservacao, 4);
    dados->addWidget(rgTaxaTipo, 4, 0, 1, 4);

    btnIncluir = named(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = named(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnExcluir = named(new QPushButton(QStringLiteral("Excluir"), this), "btnExcluir");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnCancelar, btnSalvar})
        barra->addWidget(b);
    barra->addStretch(1);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(ProcedimentosTela::titulo(QStringLiteral("CADASTRO DE TAXAS/GASES E ALUGUÉIS"), this));
    Forms::addPanel(principal, pnlOperadora);
    principal->addLayout(busca);
    Forms::addList(principal, GrListaOperadora);
    principal->addLayout(legendas);
    Forms::addPanel(principal, pnlDados);
    principal->addLayout(barra);
    resize(900, 680);
}

void TcadTaxas::bindControls()
{
    operadora = ProcedimentosTela::escolha(lkpOperadora, DmClinica->dsOperadora, QStringLiteral("Op_ID"),
                                           QStringLiteral("Op_Fantasia"));

    link = new DataLink(ds, this);
    m_base = new CadastroBase(this, link);
    link->setAutoEdit(false);
    link->bind(editCodigo, QStringLiteral("tax_codigo"));
    link->bind(editDescricao, QStringLiteral("tax_descricao"));
    link->bind(editDataCadastro, QStringLiteral("tax_dataCadastro"))->setReadOnly(true);
    link->bind(editDataAlteracao, QStringLiteral("tax_dataAlteracao"))->setReadOnly(true);
    link->bindLookup(lkpUnidade, QStringLiteral("undCodigo"), DmClinica->dsUnidadeTUSS, QStringLiteral("UndNumero"),
                     QStringLiteral("UndNome"));
    porte = new CaixaNumeroTaxas(editPorte, QStringLiteral("tax_porte"));
    link->add(porte);
    valor = new CaixaNumeroTaxas(editValor, QStringLiteral("tax_VrUnit"));
    link->add(valor);
    link->bind(editObservacao, QStringLiteral("tax_Observacao"));
    tipo = link->bindRadio({rbTaxa, rbGas, rbAluguel, rbDiaria}, QStringLiteral("tax_tipo"), kTipos);
    link->bindLookup(lkpTabela, QStringLiteral("Pro_TabelaTISS"), DmClinica->dsTerminologias,
                     QStringLiteral("term_Codigo"), QStringLiteral("term_Descricao"));

    GridColumn valor(QStringLiteral("tax_VrUnit"), QStringLiteral("Valor"), 120);
    valor.displayFormat = ProcedimentosTela::FormatoMoeda;
    valor.alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid = m_base->lista(GrListaOperadora,
                         {GridColumn(QStringLiteral("tax_codigo"), QStringLiteral("Código"), 110),
                          GridColumn(QStringLiteral("tax_descricao"), QStringLiteral("Descrição"), 560), valor});
    QHash<QString, RowColors> cores;
    for (const QString &t : kTipos)
        cores.insert(t, {TaxasRegras::CorDoTipo(t), Qt::black});
    grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("tax_tipo"), cores));
    GrListaOperadora->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The list and its search while no row is edited; the card and its two buttons while one
    // is. Including, altering and removing need the chosen operator as well.
    ButtonStates *estados = m_base->estados();
    estados->enableIn({editLocalizar, btnLocalizar, GrListaOperadora, pnlOperadora},
                      RowState::NoRow | RowState::Browsing);
    estados->enableIn(btnIncluir, RowState::NoRow | RowState::Browsing);
    estados->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
    estados->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
    estados->onApply([this](RowState) {
        if (operadora->keyValue().isNull())
            for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir})
                b->setEnabled(false);
    });
    estados->apply();
}

void TcadTaxas::connectHandlers()
{
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &TcadTaxas::pesquisar);
    m_base->painelBusca({.botao = btnLocalizar, .vazia = true}, [this] { localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TcadTaxas::incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TcadTaxas::alterar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TcadTaxas::excluir);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { ds->cancel(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TcadTaxas::salvar);
    Forms::connectHandler(operadora, &LookupComboBinding::keyChosen, this, [this] { m_base->estados()->apply(); });
}

void TcadTaxas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    Forms::guarded([this] {
        editLocalizar->clear();
        // Always the session clinic's operators, whatever another form left in the list.
        CatalogDataset *operadoras = DmClinica->dsOperadora;
        operadoras->close();
        operadoras->setParam(QStringLiteral("pCliID"), Session.cliId());
        operadoras->open();
        if (!DmClinica->dsUnidadeTUSS->isOpen())
            DmClinica->dsUnidadeTUSS->open();
        if (!DmClinica->dsTerminologias->isOpen())
            DmClinica->dsTerminologias->open();
        ds->close();
        m_opListado = QVariant();
        m_base->estados()->apply();
    });
}

void TcadTaxas::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the form (a pending insert or edit is ended by its buttons).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TcadTaxas::abreLista(const QString &nome)
{
    m_base->busca([&](Dataset &d) {
        // The description contains the text; "%" and "_" typed match themselves. No text: every one.
        d.setParam(QStringLiteral("ptaxDescricao"),
                   nome.trimmed().isEmpty() ? QVariant()
                                            : QVariant(QLatin1Char('%') + Dataset::escapeLike(nome) + QLatin1Char('%')));
        d.setParam(QStringLiteral("pOPID"), m_opListado);
        d.setParam(QStringLiteral("pCliID"), Session.cliId());
        d.setParam(QStringLiteral("ptaxstatus"), QStringLiteral("A"));
        for (int i = 0; i < kTipos.size(); ++i)
            d.setParam(QStringLiteral("ptaxtipo") + QString::number(i + 1), kTipos.at(i));
    });
}

void TcadTaxas::pesquisar()
{
    const QVariant op = operadora->keyValue();
    if (op.isNull())
        return;
    m_opListado = op;
    abreLista(QString());
}

void TcadTaxas::localizar()
{
    // A name search inside the listed operator; nothing before the first "Pesquisar".
    if (m_opListado.isNull() || !ds->isOpen())
        return;
    abreLista(editLocalizar->text());
}

void TcadTaxas::incluir()
{
    if (!ds->isOpen())
        pesquisar();
    if (!ds->isOpen())
        return;
    const QVariant tabela = ds->recNo() >= 0 ? ds->value(QStringLiteral("Pro_TabelaTISS")) : QVariant();
    ds->insert();
    ds->setValue(QStringLiteral("tax_dataCadastro"), QDate::currentDate());
    ds->setValue(QStringLiteral("tax_status"), QStringLiteral("A"));
    ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    // The operator whose list is shown (the choice may have changed since "Pesquisar").
    ds->setValue(QStringLiteral("op_ID"), m_opListado);
    ds->setValue(QStringLiteral("Pro_TabelaTISS"), tabela.toString().trimmed().isEmpty() ? QVariant() : tabela);
    editCodigo->setFocus();
}

void TcadTaxas::alterar()
{
    if (ds->recNo() < 0)
        return;
    ds->edit();
    ds->setValue(QStringLiteral("tax_dataAlteracao"), QDate::currentDate());
    editCodigo->setFocus();
}

void TcadTaxas::excluir()
{
    if (ds->recNo() < 0)
        return;
    if (!ProcedimentosTela::pergunta(QStringLiteral("Deseja excluir esta taxa?"), Dialogs::No))
        return;
    ds->edit();
    ds->setValue(QStringLiteral("tax_status"), QStringLiteral("E"));
    ds->setValue(QStringLiteral("tax_dataAlteracao"), QDate::currentDate());
    ds->post();
    // The row stays listed until the next "Pesquisar".
    ProcedimentosTela::aviso(QStringLiteral("Status alterado para removido."));
}

void TcadTaxas::salvar()
{
    using TaxasRegras::Campo;
    const int marcado = tipo->checkedIndex();
    const TaxasRegras::Textos textos{editCodigo->text(), editDescricao->text(), lkpUnidade->currentText(),
                                     marcado >= 0 ? kTipos.at(marcado) : QString(), lkpTabela->currentText()};
    if (const auto falha = TaxasRegras::VerificaCadastro(textos)) {
        m_base->recusa(m_base->controleDe(kColunas.at(falha->campo)), falha->mensagem, ProcedimentosTela::aviso,
                       QColor());
        return;
    }
    // The size as the box reads it; a text that does not read is refused here, once (leaving the
    // box said nothing).
    try {
        porte->confirma();
    } catch (const AppError &e) {
        m_base->recusa(editPorte, e.message(), ProcedimentosTela::aviso, QColor());
        return;
    }
    // The value is read as the box reads it, and kept in cents: the box shows the amount as the
    // list does ("R$ 1.500,00"), so it takes a thousands point back in groups of three whatever
    // it holds now ("1.500" is 1500, "1.5" is refused); a negative rate is refused.
    const std::optional<QVariant> lido = TaxasRegras::LeValor(editValor->text(), valor->milhares());
    if (const auto recusa = TaxasRegras::RecusaValor(editValor->text(), lido)) {
        m_base->recusa(editValor, *recusa, ProcedimentosTela::aviso, QColor());
        return;
    }
    link->commit();
    ds->setValue(QStringLiteral("tax_VrUnit"), *lido);
    ds->post();
}
