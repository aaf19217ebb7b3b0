/*
 * Runs the supplier registry over one dataset, DmClinica->dsFornecedor, with a filtered list on
 * the left and an editable card on the right. buildLayout creates the controls, and bindFields
 * then ties them to columns, row states and handlers. The first show loads the list, a search
 * queries it again through m_base, and the buttons take a row into insert or edit until it is
 * saved or cancelled. Saving checks the row in a fixed order and stops at the first failure, with
 * the focus on the control concerned. Removal sets For_Status to "I" and keeps the row.
 */
#include "frmCadastroFornecedor.h"

#include "Clock.h"
#include "CadastroBase.h"
#include "CepPreenchimento.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FornecedorRegras.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "TelefoneTeclas.h"
#include "RegistryKit.h"
#include "RtfTextBinding.h"
#include "myProcs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace frmCadastroFornecedor;

namespace {

// This text and kNenhum are handed to m_base for the search; kExibindo is the standing notice that
// applyState writes under the list.
const QString kLimite = QStringLiteral("Foram encontrados mais de 20 fornecedores com este nome, exibindo os 20 "
                                       "primeiros, refine a busca para maiores detalhes.");
const QString kNenhum = QStringLiteral("Nenhum fornecedor encontrado com este nome, refine a busca para maiores "
                                       "detalhes.");
const QString kExibindo = QStringLiteral("Exibindo os 20 primeiros registros, utilize o campo localizar para buscar "
                                         "mais fornecedores.");
const QStringList kTipos = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("F")};

// Adds a small colour square and its caption to the row. The colours given by the callers repeat
// those of the row colouring in bindFields, so a change in one place needs the same change in the
// other.
QLabel *legenda(QWidget *parent, QHBoxLayout *row, const char *name, const QColor &cor, const QString &texto)
{
    auto *shape = new QLabel(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setFixedSize(14, 14);
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(cor.name()));
    row->addWidget(shape);
    auto *label = new QLabel(texto, parent);
    row->addWidget(label);
    return label;
}

} // namespace

// bindFields uses the widgets that buildLayout creates, so the order of the two calls is fixed.
// The global pointer is set last, when the form is complete.
TCadastroFornecedor::TCadastroFornecedor(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CadastroFornecedor"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
    buildLayout();
    bindFields();
    CadastroFornecedor = this;
}

// Pending work is dropped here, before QWidget's destructor deletes the child controls.
TCadastroFornecedor::~TCadastroFornecedor()
{
    m_base->descartaPendente();
}

// Null when there is no DmClinica. The action methods use the result directly, so they may run
// only while the data module exists.
Dataset *TCadastroFornecedor::ds() const
{
    return DmClinica ? DmClinica->dsFornecedor : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

void TCadastroFornecedor::buildLayout()
{
    // Only creates and places controls; columns, states and handlers are left to bindFields.
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CADASTRO DE FORNECEDORES"));

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoFocus);
    };
    btnIncluir = button("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Esta opção remove o fornecedor da lista de agendamento, mas não remove em "
                                          "definitivo, operadoras removidas aparecem em vermelho na lista de busca."));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    bar->addStretch();
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    auto *left = new QVBoxLayout;
    // Stretch 2 here against 5 for the card: of 700 spare pixels, about 200 go to the list and 500
    // to the card.
    body->addLayout(left, 2);
    auto *search = new QHBoxLayout;
    editLocalizar = Forms::lineEdit(this, "editLocalizar");
    btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    search->addWidget(editLocalizar, 1);
    search->addWidget(btnLocalizar);
    left->addLayout(search);
    // Groups of choices in one row.
    rgStatusPEsquisa = Forms::radioGroup(this, "rgStatusPEsquisa", QString(),
                                         {QStringLiteral("Ativos"), QStringLiteral("Removidos")}, 2, &m_statusPesquisa);
    // localizar reads this group by position: index 1 is "Removidos", and anything else searches
    // the active ones.
    m_statusPesquisa.at(0)->setChecked(true);
    left->addWidget(rgStatusPEsquisa);
    rgTipoFor = Forms::radioGroup(this, "rgTipoFor", QString(),
                           {QStringLiteral("Todos"), QStringLiteral("Serviço"), QStringLiteral("Manutenção"),
                            QStringLiteral("Distribuidor"), QStringLiteral("Fabricante")},
                           5, &m_tipoPesquisa);
    m_tipoPesquisa.at(0)->setChecked(true);
    left->addWidget(rgTipoFor);
    GrListaFornecedor = new QTableView(this);
    GrListaFornecedor->setObjectName(QStringLiteral("GrListaFornecedor"));
    left->addWidget(GrListaFornecedor, 1);
    auto *cores = new QHBoxLayout;
    legenda(this, cores, "shpRemovido", QColor(255, 0, 0), QStringLiteral("Removido"));
    legenda(this, cores, "shpServico", QColor(128, 128, 0), QStringLiteral("Serviço"));
    legenda(this, cores, "shpManutencao", QColor(0, 0, 128), QStringLiteral("Manutenção"));
    legenda(this, cores, "shpDistribuidor", QColor(0, 128, 0), QStringLiteral("Distribuidor"));
    legenda(this, cores, "shpFabricante", QColor(128, 0, 128), QStringLiteral("Fabricante"));
    cores->addStretch();
    left->addLayout(cores);
    lbInformacao = new QLabel(this);
    lbInformacao->setObjectName(QStringLiteral("lbInformacao"));
    lbInformacao->setWordWrap(true);
    left->addWidget(lbInformacao);

    // All the card's controls live inside this panel, so bindFields can lock or open them together
    // by enabling it alone.
    pnlCadastro = new QWidget(this);
    pnlCadastro->setObjectName(QStringLiteral("pnlCadastro"));
    body->addWidget(pnlCadastro, 5);
    auto *g = new QGridLayout(pnlCadastro);
    editFor_Codigo = Forms::lineEdit(pnlCadastro, "editFor_Codigo");
    editFor_Data = Forms::lineEdit(pnlCadastro, "editFor_Data");
    editForPagNome = Forms::lineEdit(pnlCadastro, "editForPagNome");
    editFor_CNPJCPF = Forms::lineEdit(pnlCadastro, "editFor_CNPJCPF");
    editFor_Fone1 = Forms::lineEdit(pnlCadastro, "editFor_Fone1");
    editFor_Fone2 = Forms::lineEdit(pnlCadastro, "editFor_Fone2");
    editFor_Mail = Forms::lineEdit(pnlCadastro, "editFor_Mail");
    editFor_CEP = Forms::lineEdit(pnlCadastro, "editFor_CEP");
    editFor_Endereco = Forms::lineEdit(pnlCadastro, "editFor_Endereco");
    editFor_Num = Forms::lineEdit(pnlCadastro, "editFor_Num");
    editFor_Comp = Forms::lineEdit(pnlCadastro, "editFor_Comp");
    editFor_Bairro = Forms::lineEdit(pnlCadastro, "editFor_Bairro");
    editFor_Cidade = Forms::lineEdit(pnlCadastro, "editFor_Cidade");
    editFor_Estado = Forms::lineEdit(pnlCadastro, "editFor_Estado");
    // The grid row advances through r++ on the last cell of each line. "Código" takes row 0,
    // column 0 and "Data" takes row 0, column 1 and moves r to 1, where "Nome" then spans both
    // columns. A new cell must keep this pattern or it lands on top of another.
    int r = 0;
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Código"), editFor_Codigo, Forms::Caption::Plain), r, 0);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Data"), editFor_Data, Forms::Caption::Plain), r++, 1);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Nome"), editForPagNome, Forms::Caption::Plain), r++, 0, 1, 2);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("CNPJ/CPF"), editFor_CNPJCPF, Forms::Caption::Plain), r, 0);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("E-mail"), editFor_Mail, Forms::Caption::Plain), r++, 1);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Telefone 1"), editFor_Fone1, Forms::Caption::Plain), r, 0);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Telefone 2 (0800 aqui)"), editFor_Fone2, Forms::Caption::Plain), r++, 1);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("CEP (ENTER p/ pesquisa)"), editFor_CEP, Forms::Caption::Plain), r, 0);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Endereço"), editFor_Endereco, Forms::Caption::Plain), r++, 1);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Número"), editFor_Num, Forms::Caption::Plain), r, 0);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Complemento"), editFor_Comp, Forms::Caption::Plain), r++, 1);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Bairro"), editFor_Bairro, Forms::Caption::Plain), r, 0);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Cidade"), editFor_Cidade, Forms::Caption::Plain), r++, 1);
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Estado"), editFor_Estado, Forms::Caption::Plain), r++, 0);
    rgStatus = Forms::radioGroup(pnlCadastro, "rgStatus", QStringLiteral("Status"),
                          {QStringLiteral("Ativo"), QStringLiteral("Removido")}, 2);
    g->addWidget(rgStatus, r, 0);
    rgTipoFornecedor = Forms::radioGroup(pnlCadastro, "rgTipoFornecedor", QStringLiteral("Tipo"),
                                  {QStringLiteral("Serviço"), QStringLiteral("Manutenção"),
                                   QStringLiteral("Distribuidor"), QStringLiteral("Fabricante")}, 4);
    g->addWidget(rgTipoFornecedor, r++, 1);
    memoFor_Observacao = new QTextEdit(pnlCadastro);
    memoFor_Observacao->setObjectName(QStringLiteral("memoFor_Observacao"));
    g->addWidget(Forms::labelled(pnlCadastro, QStringLiteral("Observações:"), memoFor_Observacao, Forms::Caption::Plain), r++, 0, 1, 2);
}

void TCadastroFornecedor::bindFields()
{
    // m_link must exist before m_base, which receives it, and the grid and button states are in
    // turn obtained from m_base.
    Dataset *d = ds();
    m_link = new DataLink(d, this);
    m_base = new CadastroBase(this, d, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    using CharCase = LineEditBinding::CharCase;

    // The code and the date are shown only; incluir fills the date, and salvar fills it if it is
    // still null.
    m_link->bind(editFor_Codigo, QStringLiteral("For_Codigo"))->setReadOnly(true);
    m_link->bind(editFor_Data, QStringLiteral("For_Data"))->setReadOnly(true);
    m_link->bind(editForPagNome, QStringLiteral("ForPagNome"));
    m_link->bind(editFor_CNPJCPF, QStringLiteral("For_CNPJCPF"));
    m_link->bind(editFor_Fone1, QStringLiteral("For_Fone1"));
    // Installed on the first phone only. The second box, whose caption asks for 0800 numbers, is
    // bound without it.
    TelefoneTeclas::install(editFor_Fone1);
    m_link->bind(editFor_Fone2, QStringLiteral("For_Fone2"));
    m_link->bind(editFor_Mail, QStringLiteral("For_Mail"))->setCharCase(CharCase::Lower);
    m_link->bindMasked(editFor_CEP, QStringLiteral("For_CEP"), QStringLiteral("99.999-999;0; "));
    m_link->bind(editFor_Endereco, QStringLiteral("For_Endereco"));
    m_link->bind(editFor_Num, QStringLiteral("For_Num"));
    m_link->bind(editFor_Comp, QStringLiteral("For_Comp"));
    m_link->bind(editFor_Bairro, QStringLiteral("For_Bairro"));
    m_link->bind(editFor_Cidade, QStringLiteral("For_Cidade"));
    m_link->bind(editFor_Estado, QStringLiteral("For_Estado"))->setCharCase(CharCase::Upper);
    // The values pair with the buttons by position. Suppliers use "I" for a removed row, where the
    // cooperatives registry uses "R".
    m_link->bindRadio(rgStatus, QStringLiteral("For_Status"), {QStringLiteral("A"), QStringLiteral("I")});
    m_link->bindRadio(rgTipoFornecedor, QStringLiteral("For_Tipo"), kTipos);
    // The notes are held in a QTextEdit and have their own binding, which is attached to the same
    // m_link as the other fields.
    RtfTextBinding::bind(m_link, memoFor_Observacao, QStringLiteral("For_Observacao"));

    // The figure 20 also stands in applyState and in the message texts, so change them together.
    m_grid = m_base->lista(GrListaFornecedor,
                           {{QStringLiteral("For_Codigo"), QStringLiteral("Código"), 70},
                            {QStringLiteral("ForPagNome"), QStringLiteral("Nome"), 260}},
                           20);
    m_base->avisosBusca(kLimite, kNenhum);
    // Removed suppliers red, the others by kind; white text on every coloured row.
    m_grid->model()->setRowColors([](const GridRow &row) -> RowColors {
        // The status is tested before the kind, so a removed distributor is red and not green.
        if (row.text(QStringLiteral("For_Status")) == QLatin1String("I"))
            return {QColor(255, 0, 0), Qt::white};
        // Static because this function runs per row: the table is built on the first call and then
        // reused.
        static const QHash<QString, QColor> porTipo = {{QStringLiteral("S"), QColor(128, 128, 0)},
                                                       {QStringLiteral("M"), QColor(0, 0, 128)},
                                                       {QStringLiteral("D"), QColor(0, 128, 0)},
                                                       {QStringLiteral("F"), QColor(128, 0, 128)}};
        const auto it = porTipo.constFind(row.text(QStringLiteral("For_Tipo")));
        // A kind that is empty or not in the table gives the row no colours of its own.
        if (it == porTipo.constEnd())
            return {};
        return {it.value(), Qt::white};
    });

    m_buttons = m_base->estados();
    const RowStates semLinha = RowState::NoRow;
    const RowStates navegando = RowState::Browsing;
    const RowStates editando = RowState::Inserting | RowState::Editing;
    // Searching and adding stay possible with an empty list, but not during an insert or edit,
    // when a new query would pull the row away from what is being typed.
    m_buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaFornecedor, rgStatusPEsquisa, rgTipoFor},
                        semLinha | navegando);
    m_buttons->enableIn({btnAlterar, btnExcluir}, navegando);
    m_buttons->enableIn({btnCancelar, btnSalvar, pnlCadastro}, editando);
    m_buttons->onApply([this](RowState state) { applyState(int(state)); });
    // A new query can change the number of rows while the row state stays the same, so the notice
    // is worked out again on data changes as well.
    connect(m_link, &DataLink::dataChanged, this, [this] { applyState(int(m_buttons->state())); });

    m_base->painelBusca({.caixa = editLocalizar, .botao = btnLocalizar, .enter = false}, [this] { localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { RegistryKit::askCancel(ds()); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    // "For_" is the common start of this table's address columns, such as For_Endereco, For_Bairro
    // and For_Cidade.
    CepPreenchimento::instala(m_base, {editFor_CEP, editFor_Num, QStringLiteral("For_")});
}

// The first show: what the form reads only when the user sees it.
void TCadastroFornecedor::abreTela()
{
    editLocalizar->clear();
    abrirLista();
}

// Sets the notice under the list from the row state and the row count. No row clears it; otherwise
// 19 rows give an empty text and 20 or more give kExibindo, even if exactly 20 exist.
void TCadastroFornecedor::applyState(int state)
{
    const auto st = RowState(state);
    Dataset *d = ds();
    if (st == RowState::NoRow)
        lbInformacao->clear();
    else
        lbInformacao->setText(d && d->isOpen() && d->recordCount() >= 20 ? kExibindo : QString());
}

// --- list and search --------------------------------------------------------------------------

void TCadastroFornecedor::abrirLista()
{
    // Closed first so that the open at the end runs the query with the new parameters. The name
    // "%" matches any name, and a null kind means any kind, as in localizar. The status is null
    // too, whatever the filter buttons show.
    Dataset *d = ds();
    d->close();
    d->setParam(QStringLiteral("pCliID"), Session.cliId());
    d->setParam(QStringLiteral("pForNome"), QStringLiteral("%"));
    d->setParam(QStringLiteral("pStatus"), QVariant());
    d->setParam(QStringLiteral("pForTipo"), QVariant());
    d->open();
}

void TCadastroFornecedor::localizar()
{
    int tipo = 0;
    for (int i = 0; i < m_tipoPesquisa.size(); ++i)
        if (m_tipoPesquisa.at(i)->isChecked())
            tipo = i;
    m_base->busca([&](Dataset &d) {
        // "Todos" any kind; otherwise the kind chosen
        d.setParam(QStringLiteral("pForTipo"), tipo == 0 ? QVariant() : QVariant(kTipos.at(tipo - 1)));
        d.setParam(QStringLiteral("pCliID"), Session.cliId());
        // The typed text goes through escapeLike before the closing "%" is added, so that this
        // last sign stays a wildcard. Typing Ana gives Ana%, that is, names that begin with Ana.
        d.setParam(QStringLiteral("pForNome"), QString(Dataset::escapeLike(editLocalizar->text()) + QLatin1Char('%')));
        d.setParam(QStringLiteral("pStatus"),
                   m_statusPesquisa.at(1)->isChecked() ? QStringLiteral("I") : QStringLiteral("A"));
    });
}

// --- include, alter, remove, cancel -----------------------------------------------------------

void TCadastroFornecedor::incluir()
{
    // The list must be open before a row can be appended. Date, status and clinic are set by code
    // because the user cannot enter them: the date box is read-only, the status group is disabled
    // and the clinic has no box.
    Dataset *d = ds();
    if (!d->isOpen())
        abrirLista();
    d->append();
    d->setValue(QStringLiteral("For_Data"), Clock::today());
    d->setValue(QStringLiteral("For_Status"), QStringLiteral("A"));
    d->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    editForPagNome->setFocus();
    rgStatus->setEnabled(false); // a new supplier is always active
}

void TCadastroFornecedor::alterar()
{
    // The status group is opened again here, since incluir leaves it disabled. This is how a
    // removed supplier is set back to "Ativo".
    ds()->edit();
    editForPagNome->setFocus();
    rgStatus->setEnabled(true);
}

// Edits, marks and posts in one go after the confirmation, without passing through the checks of
// salvar.
void TCadastroFornecedor::excluir()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este fornecedor?, fornecedores excluídos podem ser "
                                         "recuperados novamente pesquisando pelo nome.")))
        return;
    Dataset *d = ds();
    d->edit();
    d->setValue(QStringLiteral("For_Status"), QStringLiteral("I"));
    try {
        d->post();
    } catch (...) {
        // Leaves the edit before the error goes on to the caller; otherwise the form would stay in
        // editing with a status the user never chose. The rethrow also skips the message of
        // success below.
        Forms::guardedCleanup([d] { d->cancel(); });
        throw;
    }
    RegistryKit::info(QStringLiteral("Status alterado para removido."));
}

// --- save -------------------------------------------------------------------------------------

QWidget *TCadastroFornecedor::campo(const QString &coluna) const
{
    // Finds the control for the column named by a failed rule. A column that is not listed falls
    // back to the name box, so the caller gets a control to focus in every case.
    const QHash<QString, QWidget *> campos = {
        {QStringLiteral("For_CNPJCPF"), editFor_CNPJCPF}, {QStringLiteral("For_Fone1"), editFor_Fone1},
        {QStringLiteral("For_Mail"), editFor_Mail},       {QStringLiteral("For_CEP"), editFor_CEP},
        {QStringLiteral("For_Endereco"), editFor_Endereco}, {QStringLiteral("For_Bairro"), editFor_Bairro},
        {QStringLiteral("For_Cidade"), editFor_Cidade},   {QStringLiteral("For_Estado"), editFor_Estado}};
    return campos.value(coluna, editForPagNome);
}

// Works in the order name, e-mail, kind, then the fields required by the clinic's configuration. A
// refusal at any step leaves the row in its insert or edit, so the user can correct it and save
// again.
void TCadastroFornecedor::salvar()
{
    if (!m_base->editando())
        return;
    Dataset *d = ds();
    // Every check below reads the dataset, so the typed values must be moved into it first.
    m_link->commit();
    // Shows the message before moving the focus, so the user comes back to the right control. It
    // returns void, which lets each check report and leave salvar in one statement.
    auto falha = [](QWidget *box, const QString &texto) {
        RegistryKit::info(texto);
        box->setFocus();
    };
    // A name made only of spaces counts as missing; the trimming serves the test and does not
    // change the stored value.
    if (d->value(QStringLiteral("ForPagNome")).toString().trimmed().isEmpty())
        return falha(editForPagNome, QStringLiteral("Informe o nome."));
    // An empty address passes here, and only a filled one is checked for its form. The configured
    // rules further down may still ask for it.
    const QString mail = d->value(QStringLiteral("For_Mail")).toString().trimmed();
    if (!mail.isEmpty() && !myProcs::ValidarEMail(mail))
        return falha(editFor_Mail, QStringLiteral("O E-mail informado não é válido."));
    // incluir sets no kind, so a new supplier is stopped here until one is chosen.
    if (d->value(QStringLiteral("For_Tipo")).toString().trimmed().isEmpty())
        return falha(rgTipoFornecedor, QStringLiteral("Informe o tipo de fornecedor."));
    // The rules take a map of column names to values, so the row is copied after the commit and
    // holds what was just typed.
    QVariantMap valores;
    for (const QString &n : d->fieldNames())
        valores.insert(n, d->value(n));
    // The required fields depend on the clinic, so its configuration row is looked up at each
    // save. A result from the check means something is missing, and its column leads through campo
    // to the control to focus.
    const auto linhaF = FornecedorRegras::linhaConfiguracaoF(*DmClinica->dsConfiguracoes, Session.cliId());
    if (const auto falta = FornecedorRegras::ValidaCamposObrigFornecedor(valores, linhaF))
        return falha(campo(falta->campo), falta->mensagem);
    // incluir already dates new rows, so this serves an edited row whose date is null.
    if (d->value(QStringLiteral("For_Data")).isNull())
        d->setValue(QStringLiteral("For_Data"), Clock::today());
    // Unlike excluir, which cancels and passes the error on, a failed post ends here with a
    // message. Cancelling would lose the user's typing.
    try {
        d->post();
    } catch (const std::exception &) {
        // The row stays in its insert or edit, with what was typed.
        RegistryKit::info(QStringLiteral("Erro ao gravar registro."));
        return;
    }
    RegistryKit::recordSaved();
}

