/*
 * Maintains named lists of exams in a dialog centred on the current row of the shared dataset
 * DmClinica->dsGuiaModelo. The first show loads the operators and opens the models; after that the
 * dataset's row signals lead to dExibeModeloDataChange, which clears the exam entry and has
 * mostraLinhas reread the lines. Adding or removing a model writes to the database and reopens the
 * dataset, so the signals refresh the rest. Changes to a model's exams leave the dataset alone and
 * must call mostraLinhas themselves. m_linhas mirrors the rows of GrExames and supplies the line
 * ids.
 */
#include "frmCadastroModelosGuiaExames.h"

#include "Clock.h"
#include "Dataset.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "EntradaExame.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace SolicitacaoExames;

namespace {

template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

DbConnection &conexao()
{
    return *DmClinica->UniConnectionCliente;
}

} // namespace

TCadastroModelosGuiaExames::TCadastroModelosGuiaExames(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TCadastroModelosGuiaExames"));
    setWindowTitle(QStringLiteral("Cadastro de Modelos de Guias de Exames"));
    // The QPointer follows the latest instance and becomes null when that dialog is destroyed.
    frmCadastroModelosGuiaExames::CadastroModelosGuiaExames = this;
    buildLayout();
    connectHandlers();
}

void TCadastroModelosGuiaExames::buildLayout()
{
    auto *titulo = named(new QLabel(QStringLiteral("CADASTRO DE MODELOS DE GUIAS DE EXAMES"), this), "lblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);

    lkpOperadora = named(new QComboBox(this), "lkpOperadora");
    lkpOperadora->setMinimumWidth(320);
    ckbTodosOsModelos =
        named(new QCheckBox(QStringLiteral("Todas as operadoras (Para que o modelo seja utilizado por "
                                           "todas as operadoras, não cadastrar o código do procedimento)"),
                            this),
              "ckbTodosOsModelos");
    Button3 = named(new QPushButton(QStringLiteral("Fechar"), this), "Button3");
    editModeloNome = named(new QLineEdit(this), "editModeloNome");
    editModeloNome->setMaxLength(50);
    Button7 = named(new QPushButton(QStringLiteral("Salvar Modelo"), this), "Button7");
    Button6 = named(new QPushButton(QStringLiteral("Excluir Modelo"), this), "Button6");
    GrModelos = named(new QTableView(this), "GrModelos");
    GrModelos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrModelos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrModelos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrModelos->horizontalHeader()->setStretchLastSection(true);
    auto *legenda = named(new QLabel(QStringLiteral("Padrão para todas as operadoras"), this), "lblLegenda");
    QPalette p = legenda->palette();
    p.setColor(QPalette::WindowText, frmCadastroModelosGuiaExames::kTodasOperadoras);
    legenda->setPalette(p);

    // Callbacks rather than values, because the model and the operator change while the dialog is
    // open. The first gives the current model's operator, 0 when there is no model or its Op_ID is
    // null; the second gives the choice in the combo box.
    entrada = new EntradaExame({[this] {
                                    CatalogDataset *m = DmClinica->dsGuiaModelo;
                                    return modeloAtual() != 0 ? m->value(QStringLiteral("Op_ID")).toLongLong() : 0;
                                },
                                [this] { return operadoraEscolhida(); }},
                               this);
    // As a child of entrada the button is disabled along with it, so it cannot be clicked without
    // a current model. Button4Click relies on this and passes modeloAtual() on without testing for
    // 0.
    Button4 = named(new QPushButton(QStringLiteral("Salvar"), entrada), "Button4");
    entrada->linha->addWidget(Button4);
    GrExames = EntradaExame::grade(this, QStringLiteral("GrExames"),
                                   {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde")});
    for (QPushButton *b : {Button3, Button7, Button6, Button4})
        b->setAutoDefault(false);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    auto *operadora = new QHBoxLayout;
    auto *lblOp = new QLabel(QStringLiteral("Informe a operadora"), this);
    lblOp->setBuddy(lkpOperadora);
    operadora->addWidget(lblOp);
    operadora->addWidget(lkpOperadora, 1);
    operadora->addWidget(Button3);
    principal->addLayout(operadora);
    principal->addWidget(ckbTodosOsModelos);
    auto *novo = new QGroupBox(QStringLiteral("Para incluir um novo modelo informe o título"), this);
    auto *linhaNovo = new QHBoxLayout(novo);
    linhaNovo->addWidget(editModeloNome, 1);
    linhaNovo->addWidget(Button7);
    linhaNovo->addWidget(Button6);
    principal->addWidget(novo);
    auto *listas = new QHBoxLayout;
    auto *caixaModelos = new QGroupBox(QStringLiteral("Lista de Modelos"), this);
    auto *lm = new QVBoxLayout(caixaModelos);
    lm->addWidget(GrModelos, 1);
    lm->addWidget(legenda);
    auto *caixaExames = new QGroupBox(QStringLiteral("Lista de Exames do Modelo"), this);
    (new QVBoxLayout(caixaExames))->addWidget(GrExames);
    listas->addWidget(caixaModelos, 2);
    listas->addWidget(caixaExames, 3);
    principal->addLayout(listas, 1);
    principal->addWidget(new QLabel(
        QStringLiteral("Para incluir um exame no modelo, informe abaixo o código ou o nome do procedimento"), this));
    principal->addWidget(entrada);
    resize(1000, 620);

    m_gridModelos = new DatasetGrid(GrModelos, DmClinica->dsGuiaModelo, this);
    m_gridModelos->setColumns({GridColumn(QStringLiteral("guiaTitulo"),
                                          QStringLiteral("Título do Modelo (Botão direito do Mouse para Opções)"))});
    // A null Op_ID marks a model for all operators, the same null that Button7Click builds when
    // the check box is ticked.
    m_gridModelos->model()->setRowColors([](const GridRow &r) {
        return r.value(QStringLiteral("Op_ID")).isNull()
                   ? RowColors{QColor(), frmCadastroModelosGuiaExames::kTodasOperadoras}
                   : RowColors{QColor(), QColor(Qt::black)};
    });
    entrada->setEnabled(false);
}

void TCadastroModelosGuiaExames::connectHandlers()
{
    Forms::connectHandler(Button3, &QPushButton::clicked, this, [this] { accept(); });
    Forms::connectHandler(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    Forms::connectHandler(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Forms::connectHandler(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // activated reports choices made by the user, not setCurrentIndex, so FormShow has to call the
    // handler itself.
    Forms::connectHandler(lkpOperadora, &QComboBox::activated, this, [this] { dOperadoraListaDataChange(); });
    // The actions are found by object name inside the grid. The names must match exactly, or
    // findChild returns null.
    Forms::connectHandler(GrExames->findChild<QAction *>(QStringLiteral("Excluirprocedimento1")), &QAction::triggered,
                          this, [this] { Excluirprocedimento1Click(); });
    Forms::connectHandler(GrExames->findChild<QAction *>(QStringLiteral("Alterarquantidade1")), &QAction::triggered,
                          this, [this] { Alterarquantidade1Click(); });
    CatalogDataset *modelos = DmClinica->dsGuiaModelo;
    // Both signals are needed: one for a move to another row, the other for a reload, after which
    // the current model may be a different one.
    Forms::connectHandler(modelos, &Dataset::currentRowChanged, this, [this] { dExibeModeloDataChange(); });
    Forms::connectHandler(modelos, &Dataset::rowsReset, this, [this] { dExibeModeloDataChange(); });
}

void TCadastroModelosGuiaExames::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Skipping them and later shows keeps the user's place and typed text.
    if (event->spontaneous() || m_aberta)
        return;
    m_aberta = true;
    Forms::guarded([this] { FormShow(); });
}

// Copies the clinic's operators to the combo box, with the name as text and Op_ID as data, so the
// choice does not depend on the dataset's current row afterwards.
void TCadastroModelosGuiaExames::FormShow()
{
    CatalogDataset *ops = DmClinica->dsOperadora;
    ops->close();
    ops->setParam(QStringLiteral("pCliID"), Session.cliId());
    ops->open();
    editModeloNome->clear();
    lkpOperadora->clear();
    for (ops->first(); !ops->eof(); ops->next())
        lkpOperadora->addItem(ops->value(QStringLiteral("Op_Fantasia")).toString(),
                              ops->value(QStringLiteral("Op_ID")));
    // With no operators the index is -1, operadoraEscolhida gives 0 and the call below closes the
    // model list.
    lkpOperadora->setCurrentIndex(lkpOperadora->count() > 0 ? 0 : -1);
    dOperadoraListaDataChange();
}

qint64 TCadastroModelosGuiaExames::operadoraEscolhida() const
{
    return lkpOperadora->currentIndex() >= 0 ? lkpOperadora->currentData().toLongLong() : 0;
}

// Gives 0 for a closed or empty dataset and for one without a current row, so callers need a
// single test before they use the model's fields.
qint64 TCadastroModelosGuiaExames::modeloAtual() const
{
    CatalogDataset *m = DmClinica->dsGuiaModelo;
    if (!m->isOpen() || m->isEmpty() || m->recNo() < 0)
        return 0;
    return m->value(QStringLiteral("idguia")).toLongLong();
}

void TCadastroModelosGuiaExames::dOperadoraListaDataChange()
{
    CatalogDataset *m = DmClinica->dsGuiaModelo;
    if (operadoraEscolhida() == 0) {
        m->close();
        entrada->limpa(); // its search closed with it
        // Called directly, so the exam grid is emptied without relying on a signal from the close.
        dExibeModeloDataChange();
        return;
    }
    // every model of the clinic, whatever the operator chosen
    const qint64 antes = modeloAtual();
    // The id was taken before the close, which loses the current row; locate then brings the user
    // back to the same model.
    m->close();
    m->setParam(QStringLiteral("pCliID"), Session.cliId());
    m->open();
    if (antes != 0)
        m->locate(QStringLiteral("idguia"), antes);
}

// Clearing the entry matters here: an exam picked under one model would otherwise still be there
// to be saved into the next.
void TCadastroModelosGuiaExames::dExibeModeloDataChange()
{
    const bool temModelo = modeloAtual() != 0;
    entrada->limpa();
    entrada->setEnabled(temModelo);
    mostraLinhas();
}

// Rereads the lines so that m_linhas and the grid hold the same rows in the same order, which the
// row lookups of the two menu actions depend on. Without a model both are emptied.
void TCadastroModelosGuiaExames::mostraLinhas()
{
    const qint64 modelo = modeloAtual();
    m_linhas = modelo != 0 ? linhasModelo(conexao(), Session.cliId(), modelo) : QList<Linha>();
    EntradaExame::mostra(GrExames, m_linhas);
}

void TCadastroModelosGuiaExames::Button7Click()
{
    const bool todas = ckbTodosOsModelos->isChecked();
    if (operadoraEscolhida() == 0 && !todas) {
        RegistryKit::info(QStringLiteral("Selecione a operadora."));
        return;
    }
    const QString titulo = editModeloNome->text();
    if (titulo.trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Informe o nome para o modelo a ser criado."));
        return;
    }
    // For all operators the value is a null of type LongLong: it carries no id but still has a
    // type as a database value.
    const QVariant op = todas ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(operadoraEscolhida());
    const std::optional<qint64> novo = salvaModelo(conexao(), Session.cliId(), op, titulo, {}, Clock::today());
    editModeloNome->clear();
    CatalogDataset *m = DmClinica->dsGuiaModelo;
    // pCliID is set again because this path can run with no operator chosen, when the list was
    // closed and its parameter may not have been given yet. The new model is then made current, if
    // an id came back.
    m->close();
    m->setParam(QStringLiteral("pCliID"), Session.cliId());
    m->open();
    if (novo)
        m->locate(QStringLiteral("idguia"), *novo);
}

void TCadastroModelosGuiaExames::Button6Click()
{
    const qint64 modelo = modeloAtual();
    if (modelo == 0 || !RegistryKit::ask(QStringLiteral("Remover este modelo?")))
        return;
    removeModelo(conexao(), Session.cliId(), modelo);
    CatalogDataset *m = DmClinica->dsGuiaModelo;
    // Reopening drops the removed row from the list; pCliID still holds from the opening that
    // showed the model.
    m->close();
    m->open();
    RegistryKit::info(QStringLiteral("O Modelo foi removido."));
}

void TCadastroModelosGuiaExames::Button4Click()
{
    const std::optional<Linha> l = entrada->exame();
    if (!l) {
        RegistryKit::info(QStringLiteral("Informe um procedimento."));
        return;
    }
    incluiLinhaModelo(conexao(), Session.cliId(), modeloAtual(), *l);
    // The model list did not change, so no dataset signal will redraw the lines; without the
    // reload the new exam would not appear.
    entrada->limpa();
    mostraLinhas();
}

void TCadastroModelosGuiaExames::Excluirprocedimento1Click()
{
    // currentRow is -1 when no cell is current. The row is also the index into m_linhas: with
    // three lines, 0 to 2 pass.
    const int r = GrExames->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return;
    excluiLinhaModelo(conexao(), Session.cliId(), m_linhas[r].id);
    mostraLinhas();
}

void TCadastroModelosGuiaExames::Alterarquantidade1Click()
{
    const int r = GrExames->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return;
    // No answer leaves the stored quantity as it is.
    const std::optional<int> qtde = EntradaExame::perguntaQuantidade(m_linhas[r]);
    if (!qtde)
        return;
    alteraQuantidadeModelo(conexao(), Session.cliId(), m_linhas[r].id, *qtde);
    mostraLinhas();
}
