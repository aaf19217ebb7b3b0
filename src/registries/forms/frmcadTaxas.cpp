#include "frmcadTaxas.h"

#include "CadastroBase.h"
#include "DataBindings.h"
#include "DatasetCatalog.h"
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

QLabel *legenda(const QString &text, const QString &tipo, const char *name, QWidget *parent)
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

TcadTaxas::TcadTaxas(QWidget *parent) : QDialog(parent), ds(DmClinica->dsCadTaxas)
{
    setObjectName(QStringLiteral("TcadTaxas"));
    setWindowTitle(QStringLiteral("Cadastro de Taxas/Gases e Aluguéis"));
    buildLayout();
    bindControls();
    connectHandlers();
    ProcedimentosTela::semBotaoPadrao(this);
}

TcadTaxas::~TcadTaxas() = default;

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

    editLocalizar = named(new QLineEdit(this), "editLocalizar");
    btnLocalizar = named(new QPushButton(QStringLiteral("Localizar"), this), "btnLocalizar");
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Informe Nome para pesquisar uma taxa"), this));
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnLocalizar);

    GrListaOperadora = named(new QTableView(this), "GrListaOperadora");
    lbLegendaTaxa = legenda(QStringLiteral("Taxa/Aluguel"), QStringLiteral("T"), "lbLegendaTaxa", this);
    lbLegendaGas = legenda(QStringLiteral("Gás"), QStringLiteral("G"), "lbLegendaGas", this);
    lbLegendaDiaria = legenda(QStringLiteral("Diária"), QStringLiteral("D"), "lbLegendaDiaria", this);
    auto *legendas = new QHBoxLayout;
    legendas->addWidget(lbLegendaTaxa);
    legendas->addWidget(lbLegendaGas);
    legendas->addWidget(lbLegendaDiaria);
    legendas->addStretch(1);

    pnlDados = named(new QWidget(this), "pnlDados");
    editCodigo = named(new QLineEdit(pnlDados), "editCodigo");
    editDescricao = named(new QLineEdit(pnlDados), "editDescricao");
    editDataCadastro = named(new QLineEdit(pnlDados), "editDataCadastro");
    editDataAlteracao = named(new QLineEdit(pnlDados), "editDataAlteracao");
    lkpUnidade = named(new QComboBox(pnlDados), "lkpUnidade");
    editPorte = named(new QLineEdit(pnlDados), "editPorte");
    editValor = named(new QLineEdit(pnlDados), "editValor");
    editObservacao = named(new QLineEdit(pnlDados), "editObservacao");
    rgTaxaTipo = named(new QGroupBox(QStringLiteral("Tipo de Cadastro"), pnlDados), "rgTaxaTipo");
    rbTaxa = named(new QRadioButton(QStringLiteral("Taxa"), rgTaxaTipo), "rbTaxa");
    rbGas = named(new QRadioButton(QStringLiteral("Gás"), rgTaxaTipo), "rbGas");
    rbAluguel = named(new QRadioButton(QStringLiteral("Aluguel"), rgTaxaTipo), "rbAluguel");
    rbDiaria = named(new QRadioButton(QStringLiteral("Diária"), rgTaxaTipo), "rbDiaria");
    auto *tipos = new QGridLayout(rgTaxaTipo);
    int coluna = 0;
    for (QRadioButton *rb : {rbTaxa, rbGas, rbAluguel, rbDiaria})
        tipos->addWidget(rb, 0, coluna++);
    lkpTabela = named(new QComboBox(pnlDados), "lkpTabela");

    auto *dados = new QGridLayout(pnlDados);
    auto campo = [&](int row, int col, const QString &caption, QWidget *w, int span = 1) {
        dados->addWidget(new QLabel(caption, pnlDados), row * 2, col, 1, span);
        dados->addWidget(w, row * 2 + 1, col, 1, span);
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
    dados->addWidget(rgTaxaTipo, 8, 0, 1, 4);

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
    link->bind(editPorte, QStringLiteral("tax_porte"));
    link->bind(editValor, QStringLiteral("tax_VrUnit"));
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
    aplicaEstado();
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
    Forms::connectHandler(link, &DataLink::stateChanged, this, &TcadTaxas::aplicaEstado);
    Forms::connectHandler(link, &DataLink::dataChanged, this, &TcadTaxas::aplicaEstado);
    Forms::connectHandler(operadora, &LookupComboBinding::keyChosen, this, &TcadTaxas::aplicaEstado);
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
        aplicaEstado();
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

void TcadTaxas::done(int result)
{
    // A pending insert or edit of the shared list is dropped: nothing else may post it later.
    Forms::guarded([this] {
        if (ds && (ds->state() == Dataset::State::Insert || ds->state() == Dataset::State::Edit))
            ds->cancel();
    });
    QDialog::done(result);
}

void TcadTaxas::abreLista(const QString &nome)
{
    ds->close();
    // The description contains the text; "%" and "_" typed match themselves. No text: every one.
    ds->setParam(QStringLiteral("ptaxDescricao"),
                 nome.trimmed().isEmpty() ? QVariant()
                                          : QVariant(QLatin1Char('%') + Dataset::escapeLike(nome) + QLatin1Char('%')));
    ds->setParam(QStringLiteral("pOPID"), m_opListado);
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("ptaxstatus"), QStringLiteral("A"));
    ds->setParam(QStringLiteral("ptaxtipo1"), kTipos.at(0));
    ds->setParam(QStringLiteral("ptaxtipo2"), kTipos.at(1));
    ds->setParam(QStringLiteral("ptaxtipo3"), kTipos.at(2));
    ds->setParam(QStringLiteral("ptaxtipo4"), kTipos.at(3));
    ds->open();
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
    // The value is read strictly (decimal comma, no thousands point) and kept in cents.
    const std::optional<QVariant> valor = TaxasRegras::LeValor(editValor->text());
    if (!valor) {
        ProcedimentosTela::aviso(QStringLiteral("'%1' não é um valor válido.").arg(editValor->text().trimmed()));
        editValor->setFocus();
        return;
    }
    link->commit();
    ds->setValue(QStringLiteral("tax_VrUnit"), *valor);
    ds->post();
}

void TcadTaxas::aplicaEstado()
{
    const bool operadoraEscolhida = !operadora->keyValue().isNull();
    const RowState estado = rowStateOf(ds);
    const bool editando = estado == RowState::Inserting || estado == RowState::Editing;
    const bool linha = estado == RowState::Browsing;

    for (QWidget *w : {static_cast<QWidget *>(editLocalizar), static_cast<QWidget *>(btnLocalizar),
                       static_cast<QWidget *>(GrListaOperadora), pnlOperadora})
        w->setEnabled(!editando);
    btnIncluir->setEnabled(!editando && operadoraEscolhida);
    btnAlterar->setEnabled(!editando && operadoraEscolhida && linha);
    btnExcluir->setEnabled(!editando && operadoraEscolhida && linha);
    btnCancelar->setEnabled(editando);
    btnSalvar->setEnabled(editando);
    pnlDados->setEnabled(editando);
}
