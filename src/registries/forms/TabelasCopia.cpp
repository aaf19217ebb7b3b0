/*
 * Runs the two-list dialog from which procedures are copied into an operator's price table. A
 * search turns the typed text or the chosen group into patterns, passes them to the destination
 * query and to the derived form's abreOrigem(), and keeps the kind of search as a letter. The
 * derived form's copy buttons later rebuild the patterns from that letter and the controls, so a
 * search comes before a copy. Removals act on the rows the destination list holds at that moment.
 */
#include "TabelasCopia.h"

#include "DataBindings.h"
#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosGravacao.h"
#include "ProcedimentosTela.h"
#include "RegistryKit.h"
#include "Session.h"
#include "ScrollHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using ProcedimentosTela::named;

namespace {

// Null, empty and blank-only keys all count as nothing chosen.
bool vazio(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

// The order matters: bindControls() uses the widgets buildLayout() creates, and semBotaoPadrao()
// reaches only buttons that already exist. A button that a derived constructor adds later keeps
// its default Enter behaviour unless the form calls semBotaoPadrao() again.
TTabelasCopia::TTabelasCopia(const Config &config, QWidget *parent) : QDialog(parent), m_config(config)
{
    setObjectName(m_config.objectName);
    setWindowTitle(m_config.caption);
    buildLayout();
    bindControls();
    ProcedimentosTela::semBotaoPadrao(this);
}

void TTabelasCopia::buildLayout()
{
    editPesquisar = named(new QLineEdit(this), "editPesquisar");
    editPesquisar->setMaxLength(40);
    lkpClassificacao = named(new QComboBox(this), "lkpClassificacao");
    lkpSubClassificacao = named(new QComboBox(this), "lkpSubClassificacao");
    btnLocalizar = named(new QPushButton(m_config.textoLocalizar, this), "btnLocalizar");
    btnFiltrarClassificacao = named(new QPushButton(m_config.textoFiltrarClassificacao, this), "btnFiltrarClassificacao");
    btnFiltrarSubClassificacao =
        named(new QPushButton(m_config.textoFiltrarSubclassificacao, this), "btnFiltrarSubClassificacao");

    auto *busca = new QGridLayout;
    busca->addWidget(new QLabel(QStringLiteral("Pesquisar"), this), 0, 0);
    busca->addWidget(editPesquisar, 1, 0);
    busca->addWidget(btnLocalizar, 1, 1);
    busca->addWidget(new QLabel(QStringLiteral("Classificação"), this), 0, 2);
    busca->addWidget(lkpClassificacao, 1, 2);
    busca->addWidget(btnFiltrarClassificacao, 1, 3);
    busca->addWidget(new QLabel(QStringLiteral("Subclassificação"), this), 0, 4);
    busca->addWidget(lkpSubClassificacao, 1, 4);
    busca->addWidget(btnFiltrarSubClassificacao, 1, 5);
    busca->setColumnStretch(0, 2);
    busca->setColumnStretch(2, 2);
    busca->setColumnStretch(4, 2);

    lbOrigem = named(new QLabel(m_config.textoOrigem, this), "lbOrigem");
    lkpTabelaReferencia = named(new QComboBox(this), "lkpTabelaReferencia");
    GrOrigem = named(new QTableView(this), "GrOrigem");
    // Both side layouts are members because lado() hands them to derived forms, which can add
    // controls below or between these.
    m_ladoOrigem = new QVBoxLayout;
    m_ladoOrigem->addWidget(lbOrigem);
    m_ladoOrigem->addWidget(lkpTabelaReferencia);
    m_ladoOrigem->addWidget(GrOrigem, 1);

    lbDestino = named(new QLabel(QStringLiteral("Selecione para qual operadora será feita a cópia."), this), "lbDestino");
    lkpOperadora = named(new QComboBox(this), "lkpOperadora");
    lbTabelaTuss = named(new QLabel(QStringLiteral("Selecione a tabela TUSS: (Poderá ser trocada em Cadastro de "
                                                   "operadoras/Tabela de Procedimentos) "),
                                    this),
                         "lbTabelaTuss");
    lbTabelaTuss->setWordWrap(true);
    lkpTrocaTabela = named(new QComboBox(this), "lkpTrocaTabela");
    GrDestino = named(new QTableView(this), "GrDestino");
    m_ladoDestino = new QVBoxLayout;
    m_ladoDestino->addWidget(lbDestino);
    m_ladoDestino->addWidget(lkpOperadora);
    m_ladoDestino->addWidget(lbTabelaTuss);
    m_ladoDestino->addWidget(lkpTrocaTabela);
    m_ladoDestino->addWidget(GrDestino, 1);

    btnCopiarSelecionado = named(new QPushButton(m_config.textoCopiarSelecionado, this), "btnCopiarSelecionado");
    btnCopiarPesquisados = named(new QPushButton(m_config.textoCopiarPesquisados, this), "btnCopiarPesquisados");
    btnRemoverSelecao = named(new QPushButton(QStringLiteral("Remover Seleção"), this), "btnRemoverSelecao");
    btnRemoverTudo = named(new QPushButton(QStringLiteral("Remover Tudo"), this), "btnRemoverTudo");
    btnCopiarTabela = named(new QPushButton(m_config.textoCopiarTabela, this), "btnCopiarTabela");
    botoes = new QVBoxLayout;
    // The stretches above and below keep the buttons vertically centred. A control that a derived
    // form appends lands after the lower stretch, at the bottom of the column.
    botoes->addStretch(1);
    for (QPushButton *b : {btnCopiarSelecionado, btnCopiarPesquisados, btnRemoverSelecao, btnRemoverTudo, btnCopiarTabela})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *listas = new QHBoxLayout;
    listas->addLayout(m_ladoOrigem, 1);
    listas->addLayout(botoes);
    listas->addLayout(m_ladoDestino, 1);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(ProcedimentosTela::titulo(m_config.heading, this));
    principal->addLayout(busca);
    principal->addLayout(listas, 1);
    Forms::resizeWithin(this, 1180, 700);
}

// Connects the searches, the removals and the closing of lists. The three copy buttons get no
// handler here, since each form connects its own.
void TTabelasCopia::bindControls()
{
    m_classificacao = ProcedimentosTela::escolha(lkpClassificacao, DmClinica->dsClassificacao,
                                                 QStringLiteral("pro_codigo"), QStringLiteral("pro_nome"));
    m_subclassificacao = ProcedimentosTela::escolha(lkpSubClassificacao, DmClinica->dsSubClassificacao,
                                                    QStringLiteral("pro_codigo"), QStringLiteral("pro_nome"));
    m_origem = ProcedimentosTela::escolha(lkpTabelaReferencia, m_config.escolhaOrigem, m_config.chaveOrigem,
                                          m_config.textoEscolhaOrigem);
    m_operadora = ProcedimentosTela::escolha(lkpOperadora, m_config.operadoras, QStringLiteral("Op_ID"),
                                             QStringLiteral("Op_Fantasia"));
    m_tabelaTiss = ProcedimentosTela::escolha(lkpTrocaTabela, DmClinica->dsTerminologias, QStringLiteral("term_Codigo"),
                                              QStringLiteral("term_Descricao"));

    m_gridOrigem = new DatasetGrid(GrOrigem, m_config.listaOrigem, this);
    m_gridOrigem->setColumns(m_config.colunasOrigem);
    m_gridDestino = new DatasetGrid(GrDestino, m_config.listaDestino, this);
    m_gridDestino->setColumns(m_config.colunasDestino);
    GrOrigem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrDestino->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Forms::connectHandler(m_classificacao, &LookupComboBinding::keyChosen, this, &TTabelasCopia::escolheClassificacao);
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, [this] { pesquisar(Pesquisa::Texto); });
    Forms::connectHandler(btnFiltrarClassificacao, &QPushButton::clicked, this,
                          [this] { pesquisar(Pesquisa::Classificacao); });
    Forms::connectHandler(btnFiltrarSubClassificacao, &QPushButton::clicked, this,
                          [this] { pesquisar(Pesquisa::Subclassificacao); });
    // What the user types is text, never a wildcard.
    connect(editPesquisar, &QLineEdit::textEdited, this, [this] { m_padraoNaCaixa.clear(); });
    Forms::connectHandler(btnRemoverSelecao, &QPushButton::clicked, this, &TTabelasCopia::removerSelecao);
    Forms::connectHandler(btnRemoverTudo, &QPushButton::clicked, this, &TTabelasCopia::removerTudo);
    // Leaving a choice closes the list it feeds.
    ProcedimentosTela::aoSair(lkpOperadora, [this] { m_config.listaDestino->close(); });
    ProcedimentosTela::aoSair(lkpTabelaReferencia, [this] { m_config.listaOrigem->close(); });
}

QVariant TTabelasCopia::origemEscolhida() const
{
    return m_origem->keyValue();
}

QVariant TTabelasCopia::operadoraEscolhida() const
{
    return m_operadora->keyValue();
}

QVariant TTabelasCopia::clinicaDestino() const
{
    return Session.cliId();
}

// A null or blank key comes out as an empty string, which is what tabelaTissInformada() tests for.
QString TTabelasCopia::tabelaTissEscolhida() const
{
    return m_tabelaTiss->keyValue().toString().trimmed();
}

// abreListas() stores this letter and padroesDaPesquisa() compares against it, so the form's
// subclassification letter must differ from "L" and "C" for the kinds to be told apart.
QString TTabelasCopia::letra(Pesquisa kind) const
{
    switch (kind) {
    case Pesquisa::Texto: return QStringLiteral("L");
    case Pesquisa::Classificacao: return QStringLiteral("C");
    case Pesquisa::Subclassificacao: return m_config.letraSubclassificacao;
    }
    return {};
}

void TTabelasCopia::escolheClassificacao()
{
    // A new list of subclassifications: none of it is chosen yet.
    m_subclassificacao->setKeyValue(QVariant());
    CatalogDataset *sub = DmClinica->dsSubClassificacao;
    sub->close();
    const QVariant grupo = m_classificacao->keyValue();
    // Without a classification the subclassification list stays closed, so the combo offers no
    // rows of an earlier group.
    if (vazio(grupo))
        return;
    sub->setParam(QStringLiteral("pProCodigoRef"), grupo.toString());
    sub->open();
}

// The form's own checks run first, so a refused search leaves both lists as they were.
void TTabelasCopia::pesquisar(Pesquisa kind)
{
    if (!escolhasFeitas())
        return;
    QString codigo, nome = QStringLiteral("");
    if (kind == Pesquisa::Texto) {
        // Blank text closes only the destination list; the source list keeps its rows. The trim is
        // for this test alone, as the pattern keeps any spaces typed around the text.
        if (editPesquisar->text().trimmed().isEmpty()) {
            m_config.listaDestino->close();
            return;
        }
        // One pattern serves both code and name: typing 50 gives "50%" for each.
        codigo = nome = padraoDaCaixa();
    } else {
        const QVariant grupo =
            (kind == Pesquisa::Classificacao ? m_classificacao : m_subclassificacao)->keyValue();
        if (vazio(grupo)) {
            m_config.listaDestino->close();
            return;
        }
        // Group code 31 gives the code pattern "31%", and the name pattern stays empty.
        codigo = Dataset::escapeLike(grupo.toString().trimmed()) + QLatin1Char('%');
    }
    abreListas(kind, codigo, nome);
}

// The wildcard is recorded before the checks, so if they refuse the search, a later click on the
// search button still treats the untouched "%" as a wildcard. setText() does not emit textEdited,
// so filling the box does not clear the record.
void TTabelasCopia::pesquisarTudo()
{
    const QString tudo = QStringLiteral("%");
    editPesquisar->setText(tudo);
    m_padraoNaCaixa = tudo;
    if (!escolhasFeitas())
        return;
    abreListas(Pesquisa::Texto, tudo, tudo);
}

void TTabelasCopia::abreListas(Pesquisa kind, const QString &codigo, const QString &nome)
{
    Dataset *destino = m_config.listaDestino;
    // Closed first, so the new parameters take effect together when the query is opened again.
    destino->close();
    destino->setParam(QStringLiteral("pCliID"), clinicaDestino());
    destino->setParam(QStringLiteral("pOpID"), operadoraEscolhida());
    destino->setParam(QStringLiteral("pProCodigo"), codigo);
    destino->setParam(QStringLiteral("pProNome"), nome);
    destino->setParam(QStringLiteral("pLimite"), CatalogSql::kTodasAsLinhas);
    destino->open();
    // The source receives the same patterns, so both lists show the same selection. The
    // destination is already open when the derived form's code runs.
    abreOrigem(codigo, nome);

    CatalogDataset *tabelas = DmClinica->dsTerminologias;
    // Every search that finds a current row in dsTerminologias selects that row's table, replacing
    // whatever the user had chosen in the combo.
    if (tabelas->isOpen() && tabelas->recNo() >= 0)
        m_tabelaTiss->setKeyValue(tabelas->value(QStringLiteral("term_Codigo")));
    // Kept last: if opening either list throws, the letter of the previous search remains.
    m_tipoPesquisa = letra(kind);
}

// Only the kind is remembered, not the patterns. Text or a group changed after the search
// therefore changes what a copy covers, even though the lists still show the earlier result. After
// a classification search with group 31 chosen, the result is "31%" and an empty name.
std::pair<QString, QString> TTabelasCopia::padroesDaPesquisa() const
{
    const QString &tipo = m_tipoPesquisa;
    if (tipo == letra(Pesquisa::Classificacao) || tipo == letra(Pesquisa::Subclassificacao)) {
        const QVariant grupo =
            (tipo == letra(Pesquisa::Classificacao) ? m_classificacao : m_subclassificacao)->keyValue();
        return {Dataset::escapeLike(grupo.toString().trimmed()) + QLatin1Char('%'), QStringLiteral("")};
    }
    const QString texto = padraoDaCaixa();
    return {texto, texto};
}

QString TTabelasCopia::padraoDaCaixa() const
{
    const QString caixa = editPesquisar->text();
    // Comparing the text as well covers a box refilled by the program, which does not clear the
    // record. An untouched "%" becomes "%%", which matches the same as "%"; a "%" the user typed
    // is escaped and matches only itself.
    const bool curinga = !m_padraoNaCaixa.isEmpty() && caixa == m_padraoNaCaixa;
    return (curinga ? caixa : Dataset::escapeLike(caixa)) + QLatin1Char('%');
}

// A negative recNo() means there is no current row, as in an empty list.
bool TTabelasCopia::origemTemLinha() const
{
    return m_config.listaOrigem->isOpen() && m_config.listaOrigem->recNo() >= 0;
}

bool TTabelasCopia::tabelaTissInformada()
{
    if (!tabelaTissEscolhida().isEmpty())
        return true;
    ProcedimentosTela::aviso(QStringLiteral("Informe a tabela TUSS"));
    lkpTrocaTabela->setFocus();
    return false;
}

void TTabelasCopia::releDestino()
{
    // A closed list is left closed, since it has no search to repeat.
    if (m_config.listaDestino->isOpen())
        m_config.listaDestino->refresh();
}

void TTabelasCopia::removerSelecao()
{
    Dataset *destino = m_config.listaDestino;
    if (!destino->isOpen() || destino->recNo() < 0)
        return;
    // No is preselected, so pressing Enter at once keeps the procedure.
    if (!ProcedimentosTela::pergunta(QStringLiteral("Deseja remover este procedimento?"), Dialogs::No))
        return;
    destino->remove();
}

// Every listed procedure of the destination operator is removed in one transaction: a failure
// removes none and leaves the list as it was.
void TTabelasCopia::removerTudo()
{
    Dataset *destino = m_config.listaDestino;
    if (!destino->isOpen() || destino->recNo() < 0)
        return;
    if (!ProcedimentosTela::pergunta(ProcedimentosTela::AvisoDemorado, Dialogs::Yes))
        return;
    // The first question preselects Yes and this one No, so pressing Enter twice removes nothing.
    if (!ProcedimentosTela::pergunta(m_config.perguntaRemoverTudo, Dialogs::No))
        return;
    // The keys are gathered from every row before anything is deleted, without moving the cursor.
    // Only listed rows are included: after a search for "50%", the operator's other procedures
    // stay.
    QList<std::pair<qint64, qint64>> linhas; // Pro_ID, Op_ID
    for (int i = 0; i < destino->recordCount(); ++i)
        linhas << std::pair{destino->valueAt(i, destino->fieldIndex(QStringLiteral("Pro_ID"))).toLongLong(),
                            destino->valueAt(i, destino->fieldIndex(QStringLiteral("Op_ID"))).toLongLong()};

    ProcedimentosGravacao::removeProcedimentos(*DmClinica->UniConnectionCliente, linhas);
    // Reached only when the removal succeeded; an exception above skips the reread.
    destino->refresh();
}
