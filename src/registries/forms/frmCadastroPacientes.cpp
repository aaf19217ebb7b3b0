/*
 * Edits the patients of the session's clinic through one shared dataset,
 * DmClinica->dsVestrelPaciente, which feeds both the search list and the bound boxes. The
 * constructor builds the widgets and then binds them; the first show runs abreTela() for the data
 * that must be read by then. A search leaves rows to browse, incluir() or alterar() puts a row in
 * its insert or edit state, and salvar() commits the boxes, checks the row, posts it and searches
 * again so that the saved patient becomes current. Buttons and panels follow that row state
 * through m_buttons. Closing the dialog cancels what was not posted.
 */
#include "frmCadastroPacientes.h"

#include "AppError.h"
#include "ArquivamentoAcesso.h"
#include "Clock.h"
#include "CadastroBase.h"
#include "CepPreenchimento.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "CadastrosConsultas.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "PacienteRegras.h"
#include "TelefoneTeclas.h"
#include "RegisteredForms.h"
#include "RegistryKit.h"
#include "RtfTextBinding.h"
#include "Session.h"
#include "frmFinanceiroPaciente.h"
#include "myProcs.h"
#include "ScrollHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace frmCadastroPacientes;

// Opens the form with the default options of Abertura; the constructor below does the work.
TCadastroPacientes::TCadastroPacientes(QWidget *parent) : TCadastroPacientes(Abertura{}, parent) {}

// The order matters: bindFields() needs the widgets made by buildLayout(), and m_base, used for
// the CPF handler below, exists only after bindFields(). DmClinica must exist by then, since the
// bindings read its datasets.
TCadastroPacientes::TCadastroPacientes(const Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("CadastroPacientes"));
    setWindowTitle(QStringLiteral("Cadastro de Pacientes"));
    buildLayout();
    bindFields();

    // The CPF box's incomplete entry: box and column emptied.
    m_base->aoErroDeMascara(editPac_CPF, [this] {
        // The column is written only while the row is in its insert or edit state. The box is
        // refreshed in both cases, so that it shows the column again instead of the half-typed
        // entry.
        Forms::guarded([this] {
            if (m_base->editando())
                ds()->setValue(QStringLiteral("Pac_CPF"), QVariant());
            m_cpf->refresh(true);
        });
        RegistryKit::error(QStringLiteral("Campo preenchido de forma incorreta."));
    });
}

TCadastroPacientes::~TCadastroPacientes()
{
    // The dataset is shared and outlives the form, so a row left in insert or edit must not stay
    // behind. done() handles a normal close; this handles a form destroyed without passing through
    // it.
    m_base->descartaPendente();
}

// Null when there is no DmClinica. done(), applyState(), ValidaCamposObrigPacientes() and
// mostraInadimplentes() test for it; the handlers behind the buttons count on the dataset being
// there.
Dataset *TCadastroPacientes::ds() const
{
    return DmClinica ? DmClinica->dsVestrelPaciente : nullptr;
}

// --- layout -----------------------------------------------------------------------------------

void TCadastroPacientes::buildLayout()
{
    // Only creates and places the widgets. None of the form's own handlers is connected yet, so
    // adding tabs and checking the default radio buttons here triggers no search and no reading of
    // data.
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("CADASTRO DE PACIENTES"));

    // The bar of buttons takes no focus: a click leaves the box being typed in where it is.
    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        // In a QDialog, Enter can press an auto-default button. Enter has its own use in the CEP
        // box, so the buttons of the bar must not answer to it.
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoFocus | Forms::BarButtonNoAutoDefault);
    };
    btnIncluir = button("btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnInativar = button("btnInativar", QStringLiteral("Inativar"));
    btnInativar->setToolTip(QStringLiteral("Esta opção remove o paciente da lista de agendamento, mas não remove em "
                                           "definitivo, pacientes removidos aparecem em vermelho na lista de busca."));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    btnImplantes = button("btnImplantes", QStringLiteral("Implantes"));
    btnArquivo = button("btnArquivo", QStringLiteral("Arquivo"));
    btnFinanceiro = button("btnFinanceiro", QStringLiteral("Financeiro"));
    btnExames = button("btnExames", QStringLiteral("Exames"));
    bar->addStretch();
    btnAjuda = new QToolButton(this);
    btnAjuda->setObjectName(QStringLiteral("btnAjuda"));
    btnAjuda->setToolTip(QStringLiteral("Ajuda"));
    bar->addWidget(btnAjuda);
    root->addLayout(bar);

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Search and list.
    auto *left = new QVBoxLayout;
    body->addLayout(left, 2);
    Panel7 = new QWidget(this);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto *p7 = new QVBoxLayout(Panel7);
    p7->setContentsMargins(0, 0, 0, 0);
    auto *search = new QHBoxLayout;
    editLocalizar = Forms::lineEdit(Panel7, "editLocalizar");
    btnLocalizar = new QPushButton(QStringLiteral("Localizar"), Panel7);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnLocalizar->setAutoDefault(false);
    search->addWidget(editLocalizar, 1);
    search->addWidget(btnLocalizar);
    p7->addLayout(search);
    QList<QRadioButton *> tipos;
    rgTipoBusca = Forms::radioGroup(Panel7, "rgTipoBusca", QString(),
                             {QStringLiteral("Nome"), QStringLiteral("Prontuário"), QStringLiteral("CPF")}, 3, &tipos);
    // The indexes follow the order of the captions above. Moving a caption means moving its index
    // here too, because localizar() tells the kinds of search apart by these three pointers.
    rbNome = tipos.at(0);
    rbProntuario = tipos.at(1);
    rbCPF = tipos.at(2);
    rbNome->setChecked(true);
    p7->addWidget(rgTipoBusca);
    QList<QRadioButton *> status;
    rgStatusPEsquisa =
        Forms::radioGroup(Panel7, "rgStatusPEsquisa", QString(), {QStringLiteral("Ativos"), QStringLiteral("Inativos")}, 2, &status);
    rbAtivos = status.at(0);
    rbInativos = status.at(1);
    rbAtivos->setChecked(true);
    p7->addWidget(rgStatusPEsquisa);
    left->addWidget(Panel7);
    GrListaPaciente = new QTableView(this);
    GrListaPaciente->setObjectName(QStringLiteral("GrListaPaciente"));
    GrListaPaciente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(GrListaPaciente, 1);
    auto *legenda = new QHBoxLayout;
    auto *cor = new QLabel(this);
    cor->setObjectName(QStringLiteral("shpRemovido"));
    cor->setFixedSize(14, 14);
    cor->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); border: 1px solid black;"));
    legenda->addWidget(cor);
    legenda->addWidget(new QLabel(QStringLiteral("Paciente removido"), this));
    legenda->addStretch();
    left->addLayout(legenda);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(PageControl1, 5);

    // "Informações Gerais"
    tsInformacoesGerais = new QWidget;
    tsInformacoesGerais->setObjectName(QStringLiteral("tsInformacoesGerais"));
    // The page was created without a parent; addTab() hands it to the tab widget, which owns it
    // from then on. The second page below is handled the same way.
    PageControl1->addTab(tsInformacoesGerais, QStringLiteral("Informações Gerais"));
    auto *geraisLayout = new QVBoxLayout(tsInformacoesGerais);
    // This panel is enabled and disabled as a whole from bindFields(), which reaches each box in
    // it. A box placed directly on the page instead would stay usable while the form only browses.
    pnlGerais = new QWidget(tsInformacoesGerais);
    pnlGerais->setObjectName(QStringLiteral("pnlGerais"));
    geraisLayout->addWidget(pnlGerais);
    auto *g = new QGridLayout(pnlGerais);
    editPac_Codigo = Forms::lineEdit(pnlGerais, "editPac_Codigo");
    editPac_Data = Forms::lineEdit(pnlGerais, "editPac_Data");
    editPac_Nome = Forms::lineEdit(pnlGerais, "editPac_Nome");
    editPac_Fone1 = Forms::lineEdit(pnlGerais, "editPac_Fone1");
    editPac_Fone2 = Forms::lineEdit(pnlGerais, "editPac_Fone2");
    editPac_Email = Forms::lineEdit(pnlGerais, "editPac_Email");
    editPac_CEP = Forms::lineEdit(pnlGerais, "editPac_CEP");
    editPac_Endereco = Forms::lineEdit(pnlGerais, "editPac_Endereco");
    editPac_Num = Forms::lineEdit(pnlGerais, "editPac_Num");
    editPac_Comp = Forms::lineEdit(pnlGerais, "editPac_Comp");
    editPac_Bairro = Forms::lineEdit(pnlGerais, "editPac_Bairro");
    editPac_Cidade = Forms::lineEdit(pnlGerais, "editPac_Cidade");
    editPac_Estado = Forms::lineEdit(pnlGerais, "editPac_Estado");
    editPac_CPF = Forms::lineEdit(pnlGerais, "editPac_CPF");
    editPac_RG = Forms::lineEdit(pnlGerais, "editPac_RG");
    editPac_Pai = Forms::lineEdit(pnlGerais, "editPac_Pai");
    editPac_Mae = Forms::lineEdit(pnlGerais, "editPac_Mae");
    editPac_Nascimento = Forms::lineEdit(pnlGerais, "editPac_Nascimento");
    editPac_SUS = Forms::lineEdit(pnlGerais, "editPac_SUS");
    editpac_nacionalidade = Forms::lineEdit(pnlGerais, "editpac_nacionalidade");
    editpac_profissao = Forms::lineEdit(pnlGerais, "editpac_profissao");
    editPac_DataAlteracao = Forms::lineEdit(pnlGerais, "editPac_DataAlteracao");
    editFunNomeIncluiu = Forms::lineEdit(pnlGerais, "editFunNomeIncluiu");
    editFunNomeAlterou = Forms::lineEdit(pnlGerais, "editFunNomeAlterou");
    ckbEstrangeiro = new QCheckBox(QStringLiteral("Paciente estrangeiro ou sem CPF"), pnlGerais);
    ckbEstrangeiro->setObjectName(QStringLiteral("ckbEstrangeiro"));
    rgSexo = Forms::radioGroup(pnlGerais, "rgSexo", QStringLiteral("Sexo"), {QStringLiteral("Masculino"), QStringLiteral("Feminino")}, 2);
    rgStatus = Forms::radioGroup(pnlGerais, "rgStatus", QStringLiteral("Status"), {QStringLiteral("Ativo"), QStringLiteral("Inativo")}, 2);
    rgEstadoCivil = Forms::radioGroup(pnlGerais, "rgEstadoCivil", QStringLiteral("Estado Civil"),
                               {QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"), QStringLiteral("Divorciado(a)"),
                                QStringLiteral("Viúvo(a)")},
                               4);

    // The grid has four columns and r is the current row. Because r advances step by step, a new
    // row can be inserted without renumbering those after it; wide fields such as the name take
    // all four columns.
    int r = 0;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Código do Prontuário"), editPac_Codigo), r, 0);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Data do Cadastro"), editPac_Data), r, 1);
    g->addWidget(rgStatus, r, 2, 1, 2);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Nome"), editPac_Nome), r, 0, 1, 4);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Telefone 1"), editPac_Fone1), r, 0);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Telefone 2"), editPac_Fone2), r, 1);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("E-mail"), editPac_Email), r, 2, 1, 2);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("CEP (ENTER p/ pesquisa)"), editPac_CEP), r, 0);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Endereço"), editPac_Endereco), r, 1, 1, 2);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Número"), editPac_Num), r, 3);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Complemento"), editPac_Comp), r, 0);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Bairro"), editPac_Bairro), r, 1);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Cidade"), editPac_Cidade), r, 2);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("UF"), editPac_Estado), r, 3);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("CPF"), editPac_CPF), r, 0);
    g->addWidget(ckbEstrangeiro, r, 1);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("RG"), editPac_RG), r, 2);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Data de Nascimento"), editPac_Nascimento), r, 3);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Nome do Pai"), editPac_Pai), r, 0, 1, 2);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Nome da Mãe"), editPac_Mae), r, 2, 1, 2);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Cartão Nacional de Saúde"), editPac_SUS), r, 0);
    g->addWidget(rgSexo, r, 1);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Nacionalidade"), editpac_nacionalidade), r, 2);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Profissão"), editpac_profissao), r, 3);
    ++r;
    g->addWidget(rgEstadoCivil, r, 0, 1, 4);
    ++r;
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Data da Alteração"), editPac_DataAlteracao), r, 0);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Incluído por"), editFunNomeIncluiu), r, 1);
    g->addWidget(Forms::labelled(pnlGerais, QStringLiteral("Alterado por"), editFunNomeAlterou), r, 2);
    // The WhatsApp label and button stay outside the panel that follows the row's state.
    auto *whats = new QHBoxLayout;
    lbWhatsApp = new QLabel(tsInformacoesGerais);
    lbWhatsApp->setObjectName(QStringLiteral("lbWhatsApp"));
    btnVoltarMensagens = new QPushButton(QStringLiteral("Quero voltar a receber mensagens"), tsInformacoesGerais);
    btnVoltarMensagens->setObjectName(QStringLiteral("btnVoltarMensagens"));
    btnVoltarMensagens->setAutoDefault(false);
    whats->addWidget(lbWhatsApp, 1);
    whats->addWidget(btnVoltarMensagens);
    geraisLayout->addLayout(whats);
    geraisLayout->addStretch();

    // "Outras Informações"
    tsOutrasInformacoes = new QWidget;
    tsOutrasInformacoes->setObjectName(QStringLiteral("tsOutrasInformacoes"));
    PageControl1->addTab(tsOutrasInformacoes, QStringLiteral("Outras Informações"));
    auto *outrasLayout = new QVBoxLayout(tsOutrasInformacoes);
    pnlOutras = new QWidget(tsOutrasInformacoes);
    pnlOutras->setObjectName(QStringLiteral("pnlOutras"));
    outrasLayout->addWidget(pnlOutras);
    auto *o = new QGridLayout(pnlOutras);
    // Builds the box of one insurance card and hands its widgets back through references to the
    // member pointers. The suffix ends each object name: with "2" the boxes become cbOperadora2,
    // editPac_Plano2 and so on, matching the columns of the second card; the main card uses no
    // suffix.
    const auto carteira = [this, o](int linha, const QString &titulo, const char *sufixo, QComboBox *&op, QLineEdit *&plano,
                                     QLineEdit *&matricula, QLineEdit *&via, QLineEdit *&validade) {
        auto *box = new QGroupBox(titulo, pnlOutras);
        auto *l = new QGridLayout(box);
        op = new QComboBox(box);
        op->setObjectName(QStringLiteral("cbOperadora") + QLatin1String(sufixo));
        // The joined name lives only until the end of this statement, so lineEdit() may read the
        // pointer during the call but must not keep it. The same holds for the three boxes below.
        plano = Forms::lineEdit(box, QByteArray(QByteArray("editPac_Plano") + sufixo).constData());
        matricula = Forms::lineEdit(box, QByteArray(QByteArray("editPac_Matricula") + sufixo).constData());
        via = Forms::lineEdit(box, QByteArray(QByteArray("editPac_Via") + sufixo).constData());
        validade = Forms::lineEdit(box, QByteArray(QByteArray("editPac_Validade") + sufixo).constData());
        l->addWidget(Forms::labelled(box, QStringLiteral("Operadora"), op), 0, 0);
        l->addWidget(Forms::labelled(box, QStringLiteral("Plano"), plano), 0, 1);
        l->addWidget(Forms::labelled(box, QStringLiteral("Carteira"), matricula), 1, 0);
        l->addWidget(Forms::labelled(box, QStringLiteral("Via"), via), 1, 1);
        l->addWidget(Forms::labelled(box, QStringLiteral("Validade"), validade), 1, 2);
        o->addWidget(box, linha, 0, 1, 2);
    };
    carteira(0, QStringLiteral("Carteira do convênio (Principal):"), "", cbOperadora, editPac_Plano, editPac_Matricula,
             editPac_Via, editPac_Validade);
    carteira(1, QStringLiteral("Carteira do convênio (Secundária):"), "2", cbOperadora2, editPac_Plano2, editPac_Matricula2,
             editPac_Via2, editPac_Validade2);
    memoObservacao = new QTextEdit(pnlOutras);
    memoObservacao->setObjectName(QStringLiteral("memoObservacao"));
    memoPendencias = new QTextEdit(pnlOutras);
    memoPendencias->setObjectName(QStringLiteral("memoPendencias"));
    o->addWidget(Forms::labelled(pnlOutras, QStringLiteral("Observações:"), memoObservacao), 2, 0);
    o->addWidget(Forms::labelled(pnlOutras, QStringLiteral("Pendências"), memoPendencias), 2, 1);
    // Its parent is the page and not pnlOutras, so it stays enabled while the form browses and its
    // text can be scrolled and copied. It is bound to no column: mostraInadimplentes() fills it.
    memoInadimplentes = new QPlainTextEdit(tsOutrasInformacoes);
    memoInadimplentes->setObjectName(QStringLiteral("memoInadimplentes"));
    memoInadimplentes->setReadOnly(true);
    outrasLayout->addWidget(Forms::labelled(tsOutrasInformacoes, QStringLiteral("Outras observações:"), memoInadimplentes));
    Forms::resizeWithin(this, 1100, 700);
}

// Ties the widgets to the dataset, once and in a fixed order: m_link first, then m_base on top of
// it, then the bindings, and only then the list, the row states and the handlers, which use both.
// The operator choices are bound here although abreTela() is what makes sure their dataset is open
// for the right clinic.
void TCadastroPacientes::bindFields()
{
    Dataset *d = ds();
    m_link = new DataLink(d, this);
    m_base = new CadastroBase(this, d, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    // Fields take input only after "Incluir" or "Alterar".
    m_link->setAutoEdit(false);
    using CharCase = LineEditBinding::CharCase;

    // The read-only boxes show what is written elsewhere: incluir() sets Pac_Data, and salvar()
    // sets Pac_DataAlteracao and the two employee names. This form writes no value to Pac_Codigo;
    // it only reads it.
    m_link->bind(editPac_Codigo, QStringLiteral("Pac_Codigo"))->setReadOnly(true);
    m_link->bind(editPac_Data, QStringLiteral("Pac_Data"))->setReadOnly(true);
    m_link->bind(editPac_Nome, QStringLiteral("Pac_Nome"));
    m_link->bind(editPac_Fone1, QStringLiteral("Pac_Fone1"));
    m_link->bind(editPac_Fone2, QStringLiteral("Pac_Fone2"));
    TelefoneTeclas::install(editPac_Fone1);
    TelefoneTeclas::install(editPac_Fone2);
    m_link->bind(editPac_Email, QStringLiteral("Pac_Email"))->setCharCase(CharCase::Lower);
    m_link->bindMasked(editPac_CEP, QStringLiteral("Pac_CEP"), QStringLiteral("99.999-999;0; "));
    m_link->bind(editPac_Endereco, QStringLiteral("Pac_Endereco"));
    m_link->bind(editPac_Num, QStringLiteral("Pac_Num"));
    m_link->bind(editPac_Comp, QStringLiteral("Pac_Comp"));
    m_link->bind(editPac_Bairro, QStringLiteral("Pac_Bairro"));
    m_link->bind(editPac_Cidade, QStringLiteral("Pac_Cidade"));
    m_link->bind(editPac_Estado, QStringLiteral("Pac_Estado"))->setCharCase(CharCase::Upper);
    // The binding is kept because two places drive it by hand: the handler of an incomplete CPF
    // refreshes it, and verificaDuplicado() commits it before it compares.
    m_cpf = m_link->bindMasked(editPac_CPF, QStringLiteral("Pac_CPF"), QStringLiteral("999.999.999-99;0; "));
    m_link->bindCheck(ckbEstrangeiro, QStringLiteral("pac_estrangeiro"), QStringLiteral("S"), QStringLiteral("N"));
    m_link->bind(editPac_RG, QStringLiteral("Pac_RG"));
    m_link->bind(editPac_Pai, QStringLiteral("Pac_Pai"));
    m_link->bind(editPac_Mae, QStringLiteral("Pac_Mae"));
    m_link->bindMasked(editPac_Nascimento, QStringLiteral("Pac_Nascimento"), QStringLiteral("99/99/9999;1;_"));
    m_link->bind(editPac_SUS, QStringLiteral("Pac_SUS"));
    m_link->bindRadio(rgSexo, QStringLiteral("Pac_Sexo"), {QStringLiteral("M"), QStringLiteral("F")});
    // The letters pair with the captions by position: "Ativo" is A and "Inativo" is R. Both lists
    // must keep the same order, here and in the groups for sex and marital status. R is also the
    // letter that inativar() writes and that the search for inactive patients asks for.
    m_link->bindRadio(rgStatus, QStringLiteral("Pac_Status"), {QStringLiteral("A"), QStringLiteral("R")});
    m_link->bind(editpac_nacionalidade, QStringLiteral("pac_nacionalidade"));
    m_link->bind(editpac_profissao, QStringLiteral("pac_profissao"));
    m_link->bindRadio(rgEstadoCivil, QStringLiteral("pac_estadocivil"),
                      {QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("V")});
    m_link->bind(editPac_DataAlteracao, QStringLiteral("Pac_DataAlteracao"))->setReadOnly(true);
    m_link->bind(editFunNomeIncluiu, QStringLiteral("FunNomeIncluiu"))->setReadOnly(true);
    m_link->bind(editFunNomeAlterou, QStringLiteral("FunNomeAlterou"))->setReadOnly(true);

    // Both cards choose from this one dataset. The patient's row stores the operator's Op_ID, in
    // Op_CodOP for the main card and Op_CodOP2 for the second, while the user sees Op_Fantasia.
    Dataset *operadoras = DmClinica->dsOperadora;
    // the two cards' boxes are labelled alike: the messages say which card
    m_link
        ->bindLookup(cbOperadora, QStringLiteral("Op_CodOP"), operadoras, QStringLiteral("Op_ID"),
                     QStringLiteral("Op_Fantasia"))
        ->setName(QStringLiteral("Operadora do convênio principal"));
    m_link->bind(editPac_Plano, QStringLiteral("Pac_Plano"))->setName(QStringLiteral("Plano do convênio principal"));
    m_link->bind(editPac_Matricula, QStringLiteral("Pac_Matricula"))
        ->setName(QStringLiteral("Carteira do convênio principal"));
    m_link->bind(editPac_Via, QStringLiteral("Pac_Via"))
        ->setName(QStringLiteral("Via da carteira do convênio principal"));
    m_link->bindMasked(editPac_Validade, QStringLiteral("Pac_Validade"), QStringLiteral("99/99/9999;1;_"))
        ->setName(QStringLiteral("Validade da carteira do convênio principal"));
    m_link
        ->bindLookup(cbOperadora2, QStringLiteral("Op_CodOP2"), operadoras, QStringLiteral("Op_ID"),
                     QStringLiteral("Op_Fantasia"))
        ->setName(QStringLiteral("Operadora do convênio secundário"));
    m_link->bind(editPac_Plano2, QStringLiteral("Pac_Plano2"))->setName(QStringLiteral("Plano do convênio secundário"));
    m_link->bind(editPac_Matricula2, QStringLiteral("Pac_Matricula2"))
        ->setName(QStringLiteral("Carteira do convênio secundário"));
    m_link->bind(editPac_Via2, QStringLiteral("Pac_Via2"))
        ->setName(QStringLiteral("Via da carteira do convênio secundário"));
    m_link->bindMasked(editPac_Validade2, QStringLiteral("Pac_Validade2"), QStringLiteral("99/99/9999;1;_"))
        ->setName(QStringLiteral("Validade da carteira do convênio secundário"));
    RtfTextBinding::bind(m_link, memoObservacao, QStringLiteral("pac_Observacao"));
    RtfTextBinding::bind(m_link, memoPendencias, QStringLiteral("pac_Pendencias"));

    m_grid = m_base->lista(GrListaPaciente,
                           {{QStringLiteral("Pac_Codigo"), QStringLiteral("Código"), 70},
                            {QStringLiteral("Pac_Nome"), QStringLiteral("Nome"), 260}},
                           PacienteRegras::kLimiteBusca);
    m_base->avisosBusca(PacienteRegras::mensagemLimite(), PacienteRegras::mensagemNenhum());
    // The red is the one of the legend square in buildLayout(); the two must be changed together
    // or the legend no longer explains the list.
    m_grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Pac_Status"), {{QStringLiteral("R"), {QColor(255, 0, 0), Qt::black}}}));

    m_buttons = m_base->estados();
    // The three sets divide the form's work. Searching and including are off during an insert or
    // edit because both act on the dataset that holds the unsaved row. The buttons that need a
    // patient work only while browsing, so not on an empty list.
    const RowStates semLinha = RowState::NoRow;
    const RowStates navegando = RowState::Browsing;
    const RowStates editandoRow = RowState::Inserting | RowState::Editing;
    m_buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaPaciente, rgTipoBusca, rgStatusPEsquisa},
                        semLinha | navegando);
    m_buttons->enableIn({btnAlterar, btnInativar, btnImplantes, btnFinanceiro, btnArquivo, btnExames}, navegando);
    m_buttons->enableIn({btnCancelar, btnSalvar, pnlGerais, pnlOutras}, editandoRow);
    m_buttons->onApply([this](RowState state) { applyState(int(state)); });
    // Moving from one patient to another leaves the state at Browsing, so the states alone would
    // not bring the WhatsApp label up to date. Following the data as well makes it match the
    // current row.
    connect(m_link, &DataLink::dataChanged, this, [this] { applyState(int(m_buttons->state())); });

    m_base->painelBusca({.caixa = editLocalizar, .botao = btnLocalizar, .vazia = true}, [this] { localizar(); });
    // The signal is clicked and not toggled: clicked comes only from the user, so the setChecked()
    // in salvar() does not run tipoBuscaMudou(), which would empty the search box.
    for (QRadioButton *rb : {rbNome, rbProntuario, rbCPF})
        Forms::connectHandler(rb, &QRadioButton::clicked, this, [this] { tipoBuscaMudou(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnInativar, &QPushButton::clicked, this, [this] { inativar(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { RegistryKit::askCancel(ds()); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnImplantes, &QPushButton::clicked, this, [this] { abrirImplantes(); });
    Forms::connectHandler(btnFinanceiro, &QPushButton::clicked, this, [this] { abrirFinanceiro(); });
    Forms::connectHandler(btnExames, &QPushButton::clicked, this, [this] { abrirExames(); });
    Forms::connectHandler(btnArquivo, &QPushButton::clicked, this, [this] { abrirArquivo(); });
    Forms::connectHandler(btnVoltarMensagens, &QPushButton::clicked, this, [this] { voltarMensagens(); });
    Forms::connectHandler(btnAjuda, &QToolButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Cadastro Pacientes.pdf")); });
    // The unpaid entries are read only while their page is in front, so both events are needed:
    // one for a page opened on the current patient, the other for a new patient under an open
    // page.
    Forms::connectHandler(PageControl1, &QTabWidget::currentChanged, this, [this] { mostraInadimplentes(); });
    Forms::connectHandler(d, &Dataset::currentRowChanged, this, [this] { mostraInadimplentes(); });

    // Leaving CPF or RG checks for a duplicate; Backspace in an operator choice empties its
    // card; Enter in CEP looks the address up.
    CepPreenchimento::instala(m_base, {editPac_CEP, editPac_Num, QStringLiteral("Pac_")});
    // eventFilter() tells these four apart by pointer: the first two matter when they lose focus,
    // the two operator choices when Backspace is pressed.
    for (QWidget *w : std::initializer_list<QWidget *>{editPac_CPF, editPac_RG, cbOperadora, cbOperadora2})
        w->installEventFilter(this);

    // The clinic's WhatsApp settings (Cli_ID, MenAtiva, MenPergMotCancelamento).
    dsConfiguraMensagens = CadastrosConsultas::criaConfiguraMensagens(DmClinica->UniConnectionCliente, this);
}

// The first show: what the form reads only when the user sees it.
void TCadastroPacientes::abreTela()
{
    if (DmClinica)
        btnAjuda->setIcon(DmClinica->ImageList1.icon(15));
    // 1. The clinic's operators for the two choices.
    Dataset *op = DmClinica->dsOperadora;
    const qint64 cli = Session.cliId();
    // The dataset is shared and may already be open, possibly for another clinic. It is read again
    // only when closed or when pCliID differs: open for clinic 3 with a session on clinic 3 it is
    // left alone, with a session on clinic 5 it is closed, given 5 and opened.
    if (!op->isOpen() || op->param(QStringLiteral("pCliID")).toLongLong() != cli) {
        op->close();
        op->setParam(QStringLiteral("pCliID"), cli);
        op->open();
    }
    // 3. "Financeiro" by the kind of user.
    bool financeiro = true;
    // For a login of kind "F" the button depends on the current row of dscadFuncionario: it shows
    // only if that dataset is open, has a row and holds "X" in Fun_FinanceiroCadastroPac. A closed
    // or empty dataset therefore hides it. Other kinds of user see it without this test.
    if (Session.usuSistemaLogin == QLatin1String("F")) {
        Dataset *fun = DmClinica->dscadFuncionario;
        financeiro =
            fun->isOpen() && !fun->isEmpty()
            && fun->value(QStringLiteral("Fun_FinanceiroCadastroPac")).toString().trimmed() == QLatin1String("X");
    }
    btnFinanceiro->setVisible(financeiro);
    btnImplantes->setVisible(true);
    // 4. The search box starts empty and keeps a name its opener put into it.
    // 5. and 6.
    if (m_abertura.OrigemChamadaCADPAC == Origem::Validar)
        ValidaCamposObrigPacientes();
    // Disabling the whole panel prevails over m_buttons, which enables the search controls one by
    // one: in Qt a child of a disabled widget stays disabled. The list lies outside the panel and
    // keeps following the row state.
    Panel7->setEnabled(m_abertura.OrigemChamadaCADPAC != Origem::AlterarAgenda);
    m_buttons->apply();
}

// accept(), reject() and the window's close button all end in done(), so the cleanup sits here
// once. The pending row is cancelled before the list is read again. The early return leaves only
// the lambda, so the dialog still closes when there is no dataset.
void TCadastroPacientes::done(int result)
{
    // Closing drops a pending inclusion or alteration and reads the list again.
    Forms::guarded([this] {
        Dataset *d = ds();
        if (!d)
            return;
        if (m_base->editando())
            d->cancel();
        if (d->isOpen() && !d->isEmpty())
            d->refresh();
    });
    QDialog::done(result);
}

// Runs on each change of state and, through dataChanged, of data. The WhatsApp notice and its
// button appear only for a browsed row whose pacNaoEnviaMensagem is "X"; an insert, an edit or a
// closed dataset clears them. The status choice is only ever disabled here: alterar() enables it,
// and it stays so until the row leaves the edit state, since Editing is the one state that leaves
// it untouched.
void TCadastroPacientes::applyState(int state)
{
    const auto st = RowState(state);
    Dataset *d = ds();
    const bool recusou = st == RowState::Browsing && d && d->isOpen()
                         && d->value(QStringLiteral("pacNaoEnviaMensagem")).toString().trimmed() == QLatin1String("X");
    lbWhatsApp->setText(recusou ? QStringLiteral("Paciente optou por não receber mensagens por WhatsAPP.") : QString());
    btnVoltarMensagens->setEnabled(recusou);
    // A new patient is always active; "Alterar" enables the choice.
    if (st != RowState::Editing)
        rgStatus->setEnabled(false);
}

// Adds behaviour to the boxes registered in bindFields(). A loss of focus is passed on after the
// check, so the box still finishes its own work, whereas Backspace on an operator choice is
// consumed.
bool TCadastroPacientes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && m_base->editando()) {
        if (watched == editPac_CPF)
            Forms::guarded([this] { verificaDuplicado(QStringLiteral("Pac_CPF")); });
        else if (watched == editPac_RG)
            Forms::guarded([this] { verificaDuplicado(QStringLiteral("Pac_RG")); });
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The key is taken in every state, also while browsing; limpaOperadora() itself decides
        // whether there is a row to change.
        if ((watched == cbOperadora || watched == cbOperadora2) && key->key() == Qt::Key_Backspace) {
            const bool segunda = watched == cbOperadora2;
            Forms::guarded([this, segunda] { limpaOperadora(segunda); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- search -----------------------------------------------------------------------------------

void TCadastroPacientes::tipoBuscaMudou()
{
    // Text typed for one kind of search has no meaning for another, so the box is emptied first. A
    // search by record number or CPF then accepts digits only: "123" can be typed, the dots and
    // dash of a CPF cannot. A search by name takes the restriction off again.
    editLocalizar->clear();
    if (rbNome->isChecked())
        editLocalizar->setValidator(nullptr);
    else
        editLocalizar->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editLocalizar));
    editLocalizar->setFocus();
}

// Runs the search described by the radio buttons and the box, for the user and also for salvar().
// With neither name nor record number checked the kind is CPF, and the status is "A" unless the
// inactive patients are chosen.
void TCadastroPacientes::localizar()
{
    using namespace PacienteRegras;
    const TipoBusca tipo = rbNome->isChecked() ? TipoBusca::Nome : rbProntuario->isChecked() ? TipoBusca::Prontuario : TipoBusca::CPF;
    const QString status = rbInativos->isChecked() ? QStringLiteral("R") : QStringLiteral("A");
    // The search works on the form's own dataset. Only Aberto goes on to buscou(); Nada ends
    // without a word, and the two CPF outcomes end with their message.
    const ResultadoBusca r = buscar(*ds(), Session.cliId(), tipo, editLocalizar->text(), status);
    switch (r) {
    case ResultadoBusca::Nada:
        return;
    case ResultadoBusca::CpfNaoEncontrado:
        RegistryKit::info(mensagemCpfNaoEncontrado());
        return;
    case ResultadoBusca::CpfRemovido:
        RegistryKit::info(mensagemCpfRemovido());
        return;
    case ResultadoBusca::Aberto:
        break;
    }
    m_base->buscou();
}

// --- include, alter, inactivate, cancel -----------------------------------------------------------

void TCadastroPacientes::incluir()
{
    Dataset *d = ds();
    if (!d->isOpen()) {
        // An empty list of the clinic to append to.
        d->setParam(QStringLiteral("pCLIID"), Session.cliId());
        d->setParam(QStringLiteral("pPacNome"), QString());
        // abrirImplantes() counts only codes above 0 as patients, so -1 stands for none and the
        // dataset opens without rows.
        d->setParam(QStringLiteral("pPacCodigo"), -1);
        d->setParam(QStringLiteral("pPacStatus"), QStringLiteral("A"));
        d->open();
    }
    // The text of the search box becomes the name in the new row, so a name looked for in vain
    // need not be typed twice. With an empty box Pac_Nome is left unset.
    const QString nome = editLocalizar->text();
    // append() must come before the values: they belong to the new row, and without it they would
    // be aimed at the patient who was current.
    d->append();
    d->setValue(QStringLiteral("Pac_Data"), Clock::today());
    d->setValue(QStringLiteral("Pac_Status"), QStringLiteral("A"));
    d->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    d->setValue(QStringLiteral("pac_nacionalidade"), QStringLiteral("Brasileiro(a)"));
    if (!nome.isEmpty())
        d->setValue(QStringLiteral("Pac_Nome"), nome);
    PageControl1->setCurrentWidget(tsInformacoesGerais);
    editPac_Nome->setFocus();
    rgStatus->setEnabled(false);
}

void TCadastroPacientes::alterar()
{
    // The edit state comes first because it is what enables pnlGerais; Qt gives no focus to a box
    // inside a disabled panel, so the setFocus() below would do nothing.
    ds()->edit();
    PageControl1->setCurrentWidget(tsInformacoesGerais);
    editPac_Nome->setFocus();
    rgStatus->setEnabled(true);
}

// Keeps the patient's row and only marks it with status "R". It then belongs to the search for
// inactive patients, and "Alterar" can bring it back by choosing "Ativo". The button works only
// while browsing, so this short edit and post meets no unsaved input.
void TCadastroPacientes::inativar()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este paciente, pacientes excluídos podem ser recuperados novamente "
                                         "pesquisando pelo nome.")))
        return;
    Dataset *d = ds();
    d->edit();
    d->setValue(QStringLiteral("Pac_Status"), QStringLiteral("R"));
    d->post();
    RegistryKit::info(QStringLiteral("Status alterado para removido."));
}

// --- save ---------------------------------------------------------------------------------------

bool TCadastroPacientes::ValidaCamposObrigPacientes()
{
    // Called on opening, where it only paints the fields still to be filled, and again by
    // validaSalvar(), where the answer counts. With no dataset or no row there is nothing to
    // require, so the answer is true.
    Dataset *d = ds();
    if (!d || !d->isOpen() || d->isEmpty())
        return true;
    const auto linha = PacienteRegras::linhaConfiguracaoP(*DmClinica->dsConfiguracoes, Session.cliId());
    const QVariantMap valores = PacienteRegras::valoresAtuais(*d);
    // Every field the save will refuse is painted, the phone among them, so that what the user
    // completes is all the save asks for; the clinic's required fields alone decide the answer.
    for (const QString &coluna : PacienteRegras::camposQueOSalvarRecusa(valores, linha))
        m_base->destaca(coluna, RegistryKit::strongHighlightColor());
    // The leading :: reaches the free function with this name; without it the name would resolve
    // to this method, which takes no arguments. An empty list of missing fields means the row is
    // complete.
    return ::ValidaCamposObrigPacientes(valores, linha).isEmpty();
}

// Checks the row, not the boxes, so salvar() has to commit them beforehand. It stops at the first
// failure, in this order: name, surname, required fields, CPF, phone, e-mail. Old highlights are
// removed first, so that only what this run finds is marked.
bool TCadastroPacientes::validaSalvar()
{
    Dataset *d = ds();
    // The four boxes that falha() can mark are all on this page, so it is brought to the front
    // before any of them is pointed out.
    PageControl1->setCurrentWidget(tsInformacoesGerais);
    m_base->limpaDestaques();
    const auto falha = [this](QWidget *box, const QString &texto) {
        return m_base->recusa(box, texto, RegistryKit::info, RegistryKit::strongHighlightColor());
    };
    const QString nome = d->value(QStringLiteral("Pac_Nome")).toString().trimmed();
    if (nome.isEmpty())
        return falha(editPac_Nome, QStringLiteral("Informe o nome do paciente."));
    if (!myProcs::validaNomeSobrenome(nome))
        return falha(editPac_Nome, QStringLiteral("O nome do paciente está incompleto."));
    // The name is written back before the remaining checks, so it keeps its new capitals even when
    // one of them refuses the save.
    d->setValue(QStringLiteral("Pac_Nome"), myProcs::CaixaMista(nome));
    // The clinic's required fields hold back the save only when the form was opened to validate a
    // patient. Several fields may be missing at once, so they are painted inside the call and the
    // message names none of them.
    if (m_abertura.OrigemChamadaCADPAC == Origem::Validar && !ValidaCamposObrigPacientes()) {
        RegistryKit::info(QStringLiteral("Campos destacados devem ser preenchidos obrigatóriamente."));
        return false;
    }
    // An empty CPF passes this check; only one that was filled in has to be valid. The e-mail
    // below follows the same rule.
    const QString cpf = d->value(QStringLiteral("Pac_CPF")).toString().trimmed();
    if (!cpf.isEmpty() && !myProcs::CpfOK(cpf))
        return falha(editPac_CPF, QStringLiteral("O CPF informado não é válido."));
    // One phone is enough: an empty Pac_Fone1 with a filled Pac_Fone2 passes. Blanks alone count
    // as empty, and when both are missing the first box is the one marked.
    if (d->value(QStringLiteral("Pac_Fone1")).toString().trimmed().isEmpty()
        && d->value(QStringLiteral("Pac_Fone2")).toString().trimmed().isEmpty())
        return falha(editPac_Fone1, QStringLiteral("Informe ao menos um telefone."));
    const QString email = d->value(QStringLiteral("Pac_Email")).toString().trimmed();
    if (!email.isEmpty() && !myProcs::ValidarEMail(email))
        return falha(editPac_Email, QStringLiteral("O E-mail informado não é válido."));
    return true;
}

void TCadastroPacientes::salvar()
{
    Dataset *d = ds();
    if (!m_base->editando())
        return;
    // What the boxes still hold goes into the row first; an incomplete CPF is answered as
    // when its box is left.
    try {
        // The buttons of the bar take no focus, so clicking "Salvar" does not leave the box being
        // typed in, and its text may not have reached the row. Without this commit the checks and
        // the post would use the older value.
        m_link->commit();
    } catch (const EMaskInputError &e) {
        BindingErrors::report(e);
        return;
    }
    if (!validaSalvar())
        return;
    const bool inserindo = d->state() == Dataset::State::Insert;
    // An inclusion records only its author, since incluir() has already set Pac_Data. An
    // alteration records its date and author and leaves FunNomeIncluiu as it was.
    if (inserindo) {
        d->setValue(QStringLiteral("FunNomeIncluiu"), Session.LoginPor);
    } else {
        d->setValue(QStringLiteral("Pac_DataAlteracao"), Clock::today());
        d->setValue(QStringLiteral("FunNomeAlterou"), Session.LoginPor);
    }
    d->post(); // a failure reaches the error box; the row stays as typed
    // The form gives a new patient no code, so it is read only after the post. It must also be
    // taken before localizar(), which loads other rows into the same dataset.
    const QVariant codigo = d->value(QStringLiteral("Pac_Codigo"));
    // Puts the search back to names by hand: setChecked() emits no clicked signal, so
    // tipoBuscaMudou() does not run. If the digits-only validator stayed, the user could no longer
    // type a name in the box.
    editLocalizar->setValidator(nullptr);
    rbNome->setChecked(true);
    editLocalizar->setText(d->value(QStringLiteral("Pac_Nome")).toString());
    localizar();
    // Several patients may share a name. If the search lists codes 12 and 40 for the same name and
    // 40 was saved, locating by code makes 40 the current row and not simply the first.
    if (d->isOpen() && codigo.isValid())
        d->locate(QStringLiteral("Pac_Codigo"), codigo);
    RegistryKit::recordSaved();
}

// --- the fields' own rules ------------------------------------------------------------------

void TCadastroPacientes::verificaDuplicado(const QString &coluna)
{
    Dataset *d = ds();
    const bool cpf = coluna == QLatin1String("Pac_CPF");
    if (cpf) {
        // The masked box writes its entry when left: do it now, an incomplete one is answered
        // by the input-error handler.
        try {
            m_cpf->commit();
        } catch (const EMaskInputError &e) {
            BindingErrors::report(e);
            return;
        }
    }
    // Read only after the CPF has been committed, so the comparison uses what was just typed. An
    // empty document is no duplicate of anything and ends the check.
    const QString valor = d->value(coluna).toString().trimmed();
    if (valor.isEmpty())
        return;
    using namespace PacienteRegras;
    // The search stays within the session's clinic. The row's own Pac_Codigo goes along because a
    // patient being altered would otherwise match the CPF or RG already stored for that same
    // patient.
    const std::optional<Duplicado> outro =
        duplicado(*d->connection(), Session.cliId(), cpf ? Documento::CPF : Documento::RG, valor,
                  d->value(QStringLiteral("Pac_Codigo")));
    if (!outro)
        return;
    const QString texto = (cpf ? QStringLiteral("Paciente com este CPF já se encontra cadastrado. Prontuário: ")
                               : QStringLiteral("Paciente com este RG já se encontra cadastrado. Prontuário: "))
                          + QString::number(outro->codigo) + QStringLiteral(" de nome: ") + outro->nome;
    // The refused document leaves the row before the message opens. The row stays in its insert or
    // edit state with the rest of the input, so the user can type another number.
    d->setValue(coluna, QVariant());
    Dialogs::showMessage(texto);
}

void TCadastroPacientes::limpaOperadora(bool segunda)
{
    // eventFilter() calls this in any state, so the test for a row being edited has to be made
    // here.
    if (!m_base->editando())
        return;
    Dataset *d = ds();
    // The suffix chooses the card: "2" gives Op_CodOP2, Pac_Matricula2 and so on, an empty one
    // gives the main card's columns. All five are emptied together because number, issue, plan and
    // validity mean nothing without their operator.
    const QString s = segunda ? QStringLiteral("2") : QString();
    d->setValue(QStringLiteral("Op_CodOP") + s, QVariant());
    d->setValue(QStringLiteral("Pac_Matricula") + s, QVariant());
    d->setValue(QStringLiteral("Pac_Via") + s, QVariant());
    d->setValue(QStringLiteral("Pac_Plano") + s, QVariant());
    d->setValue(QStringLiteral("Pac_Validade") + s, QVariant());
}

// Fills the read-only memo with the current patient's unpaid entries. It runs on each change of
// row or page and returns at once when its page is not in front, which spares a query for each
// patient passed while browsing elsewhere.
void TCadastroPacientes::mostraInadimplentes()
{
    if (PageControl1->currentWidget() != tsOutrasInformacoes)
        return;
    // Cleared before the returns below, so that a new patient, or one without unpaid entries, does
    // not show the text of the patient before.
    memoInadimplentes->clear();
    Dataset *d = ds();
    if (!d || !d->isOpen() || d->isEmpty() || d->state() == Dataset::State::Insert)
        return;
    Dataset *inad = DmClinica->dsInadimplentes;
    // The dataset still holds the previous patient's entries; it is closed so that the new clinic
    // and patient codes take effect when it opens.
    inad->close();
    inad->setParam(QStringLiteral("pCLi_ID"), Session.cliId());
    inad->setParam(QStringLiteral("pPacCodigo"), d->value(QStringLiteral("Pac_Codigo")));
    inad->open();
    if (inad->isEmpty())
        return;
    QStringList linhas{QStringLiteral("Paciente possui observações em seu pagamento, abaixo pagamentos não efetuados: ")};
    for (inad->first(); !inad->eof(); inad->next()) {
        // Each entry becomes one line made of the date, a space, the description and the closing
        // words: a rec_Descricao of "Consulta" ends the line with "Consulta não foi pago.". An
        // entry without a valid date leaves the place after "Data:" blank.
        const QDateTime quando = inad->value(QStringLiteral("rec_DataDocumento")).toDateTime();
        linhas << QStringLiteral(" - Data: ") + quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1Char(' ')
                      + inad->value(QStringLiteral("rec_Descricao")).toString() + QStringLiteral(" não foi pago.");
    }
    memoInadimplentes->setPlainText(linhas.join(QLatin1Char('\n')));
}

// --- WhatsApp opt-back ----------------------------------------------------------------------------

void TCadastroPacientes::voltarMensagens()
{
    Dataset *d = ds();
    if (!d->isOpen() || d->isEmpty()) {
        Dialogs::messageBox(QStringLiteral("Nenhum paciente na lista, faça uma pesquisa antes."), QStringLiteral("VESTREL CLÍNICA"),
                            Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    const qint64 cli = Session.cliId();
    // The settings are read afresh on each click, so a change made in the messages registry since
    // the last one is noticed. The answer goes into ativa before the dataset is closed again; a
    // clinic with no settings row counts as not active.
    dsConfiguraMensagens->close();
    dsConfiguraMensagens->setParam(QStringLiteral("pCliID"), cli);
    dsConfiguraMensagens->open();
    const bool ativa = !dsConfiguraMensagens->isEmpty()
                       && dsConfiguraMensagens->value(QStringLiteral("MenAtiva")).toString().trimmed() == QLatin1String("A");
    dsConfiguraMensagens->close();
    if (!ativa) {
        RegistryKit::info(QStringLiteral("Para utilizar esta opção, habilite o controle envio de mensagens de WhatsApp no Menu "
                                         "inicial, cadastros e Mensagens WhatsApp."));
        return;
    }
    // False means that no patient was found for the request. It is raised as an error so that
    // neither the refresh nor the confirmation below is reached.
    if (!PacienteRegras::pedeVoltarWhats(*d->connection(), cli, d->value(QStringLiteral("Pac_Codigo")).toLongLong(), Clock::now()))
        throw AppError(QStringLiteral("O paciente não foi encontrado para registrar a solicitação."));
    // The request is made through the connection and not through the row, so the row has to be
    // read again to show its effect.
    d->refresh();
    RegistryKit::info(QStringLiteral("Uma solicitação foi enviada para o paciente, ela pode levar até 30 minutos para chegar, "
                                     "informe ao paciente que ele recebrá uma mensagem no WhatsApp do número cadastrado "
                                     "pedindo a confirmação."));
}

// --- other forms ----------------------------------------------------------------------------------

void TCadastroPacientes::abrirImplantes()
{
    Dataset *d = ds();
    // The code stays 0 when the list is closed or empty, and 0 leads to the error message at the
    // end instead of the form.
    const qint64 codigo = d->isOpen() && !d->isEmpty() ? d->value(QStringLiteral("Pac_Codigo")).toLongLong() : 0;
    CatalogDataset *implantes = DmClinica->dsImplantesPaciente;
    if (codigo > 0 && implantes->isDefined()) {
        implantes->setParam(QStringLiteral("pCliID"), Session.cliId());
        // If the dataset is already open only the patient changes and its status filter stays as
        // it was; if it is closed, the filter starts at "A". Either way the rows are ready before
        // the form opens.
        if (implantes->isOpen()) {
            implantes->setParam(QStringLiteral("pPacCodigo"), codigo);
            implantes->refresh();
        } else {
            implantes->setParam(QStringLiteral("pPacCodigo"), codigo);
            implantes->setParam(QStringLiteral("pStatus"), QStringLiteral("A"));
            implantes->open();
        }
    }
    // The form receives the code itself, so it opens even when the implants dataset is not defined
    // and the preparation above was skipped.
    if (codigo > 0)
        RegisteredForms::openModal(Aberturas::kImplantesPaciente, {.ImplantePacCodigo = codigo});
    else
        RegistryKit::error(QStringLiteral("Código do paciente não encontrado, informe ao suporte."));
}

void TCadastroPacientes::abrirFinanceiro()
{
    // The new form is stored in its namespace's pointer before it runs, so code that reaches it
    // through that pointer finds it from the start.
    Forms::execModal(frmFinanceiroPaciente::FinanceiroPaciente = new TFinanceiroPaciente(this));
}

void TCadastroPacientes::abrirExames()
{
    RegisteredForms::openModal(QStringLiteral("TListaGuiasDeSolicitacaoExames"));
}

void TCadastroPacientes::abrirArquivo()
{
    // The call returns the text of a refusal, or nothing when the user may enter, so a value here
    // means stop and show it.
    if (const auto recusa = ArquivamentoAcesso::recusa(Session)) {
        Dialogs::showNotice(*recusa);
        return;
    }
    Dataset *d = ds();
    // Kept as text because it is used twice: as the number of the patient and inside the title.
    // Code 12 with the name Maria Silva gives 12 and "[12] Maria Silva".
    const QString codigo = d->value(QStringLiteral("Pac_Codigo")).toString();
    RegisteredForms::openModal(
        Aberturas::kArquivamento,
        {.IDCurrentPacienteID = codigo.toLongLong(),
         .IDCurrentPacienteNome = QStringLiteral("[") + codigo + QStringLiteral("] ") +
                                  d->value(QStringLiteral("Pac_Nome")).toString(),
         .IDTrataBotoes = QStringLiteral("C")});
}
