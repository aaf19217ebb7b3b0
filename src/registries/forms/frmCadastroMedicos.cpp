/*
 * Runs the doctor registry tab: searching, adding, changing and removing doctors, setting
 * passwords and choosing the convênios a doctor accepts. The form edits the shared dsMedicos2
 * through m_link, while two datasets of its own hold the convênios outside and inside the current
 * doctor's list. Incluir and Alterar start a pending row, which Salvar takes through the field
 * checks, the e-mail lookup and the password rules before posting. Whenever the row state is
 * applied, a hook refreshes the e-mail notice and, if their tab is showing, the convênio lists.
 * Changes to those lists are written at once through the connection, so they are allowed only
 * while no doctor row is pending.
 */
#include "frmCadastroMedicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "CadastroBase.h"
#include "Clock.h"
#include "ConselhoProfissional.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "MedicosComum.h"
#include "TelefoneTeclas.h"
#include "RegistryKit.h"
#include "Session.h"
#include "MedicosCadastro.h"
#include "ValidarSenha.h"
#include "frmRelacaoCooperativaMedico.h"
#include "myProcsTexto.h"

using MedicosComum::criar;

namespace {

// Indexed by the position of the search radios: Ativos, Inativos, Removidos, Solicitante.
// Reordering either list without the other would search for the wrong status.
const QString kStatusPesquisa[] = {QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("S")};

// A box the save fills (the council identity): read only, on a grey background.
void caixaCinza(QLineEdit *edit)
{
    edit->setReadOnly(true);
    // A read-only box would still be a stop for the Tab key; this takes it out of the tab order
    // and ignores clicks.
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, QColor(224, 224, 224));
    pal.setColor(QPalette::Text, QColor(96, 96, 96));
    edit->setPalette(pal);
}

// Adds the radios in the order given, and that order carries meaning: letraStatusPesquisa turns a
// button's position into a letter, and the letters given to bindRadio are listed in the same
// order. The buttons are children of their own box, so the search and record groups are exclusive
// separately.
QGroupBox *grupoDeOpcoes(QWidget *parent, const char *objectName, const QString &titulo,
                         std::initializer_list<std::pair<const char *, QString>> opcoes)
{
    auto *g = criar<QGroupBox>(parent, objectName, titulo);
    auto *l = new QHBoxLayout(g);
    for (const auto &[nome, texto] : opcoes)
        l->addWidget(criar<QRadioButton>(g, nome, texto));
    return g;
}

QTableView *grade(QWidget *parent, const char *objectName)
{
    auto *v = criar<QTableView>(parent, objectName);
    v->verticalHeader()->hide();
    // The last column takes the width left over, which is why the last entry of the column lists
    // in ligaDados gives no width.
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

} // namespace

// The two convênio datasets belong to this form, while m_ds points at the shared dsMedicos2. The
// datasets are created before ligaDados because the grids there are built on them.
TCadastroMedicos::TCadastroMedicos(QWidget *parent) : QWidget(parent), m_ds(DmClinica->dsMedicos2)
{
    setObjectName(QStringLiteral("TCadastroMedicos"));
    setWindowTitle(QStringLiteral("Cadastro de Médicos"));
    dsOpLista = MedicosCadastro::criaOperadorasForaDoMedico(DmClinica->UniConnectionCliente, this);
    dsOpMed = MedicosCadastro::criaOperadorasDoMedico(DmClinica->UniConnectionCliente, this);
    MedicosComum::abreListasReferencia();
    montaTela();
    ligaDados();
}

TCadastroMedicos::~TCadastroMedicos()
{
    // dsMedicos2 is shared and outlives the form. A row left in insert or edit would remain
    // pending there, and the requesting-doctor dialog refuses to open while that is so.
    m_base->descartaPendente();
}

void TCadastroMedicos::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("CADASTRO DE MÉDICOS"));

    // Search.
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    editLocalizar = criar<QLineEdit>(this, "editLocalizar");
    busca->addWidget(editLocalizar, 1);
    btnLocalizar = criar<QPushButton>(this, "btnLocalizar", QStringLiteral("Localizar"));
    busca->addWidget(btnLocalizar);
    rgStatusPEsquisa = grupoDeOpcoes(this, "rgStatusPEsquisa", QStringLiteral("Status"),
                                     {{"rbPesqAtivos", QStringLiteral("Ativos")},
                                      {"rbPesqInativos", QStringLiteral("Inativos")},
                                      {"rbPesqRemovidos", QStringLiteral("Removidos")},
                                      {"rbPesqSolicitante", QStringLiteral("Solicitante")}});
    // Starts the search on active doctors. The button is fetched by object name, so the name here
    // must match the one in the list above.
    rgStatusPEsquisa->findChild<QRadioButton *>(QStringLiteral("rbPesqAtivos"))->setChecked(true);
    busca->addWidget(rgStatusPEsquisa);
    raiz->addLayout(busca);

    GrListaMedico = grade(this, "GrListaMedico");
    Forms::addList(raiz, GrListaMedico);
    auto *legendas = new QHBoxLayout;
    legendas->addWidget(MedicosComum::legenda(this, "lbLegendaRemovido", QStringLiteral("Médico removido"),
                                              MedicosComum::corRemovido()));
    legendas->addWidget(MedicosComum::legenda(this, "lbLegendaInativo", QStringLiteral("Médico inativo"),
                                              MedicosComum::corInativo()));
    legendas->addStretch(1);
    raiz->addLayout(legendas);

    pgcMedico = criar<QTabWidget>(this, "pgcMedico");
    tsDadosBasicos = criar<QWidget>(pgcMedico, "tsDadosBasicos");
    tsOutrasInformacoes = criar<QWidget>(pgcMedico, "tsOutrasInformacoes");
    pgcMedico->addTab(tsDadosBasicos, QStringLiteral("Dados Básicos"));
    pgcMedico->addTab(tsOutrasInformacoes, QStringLiteral("Outras Informações"));
    raiz->addWidget(pgcMedico, 2);

    // "Dados Básicos".
    auto *paginaDados = new QVBoxLayout(tsDadosBasicos);
    // The record's fields sit on this panel, so one enable rule in ligaDados locks or unlocks them
    // together. The search box, the list and the convênio page lie outside it and have their own
    // rules.
    pnlDados = criar<QWidget>(tsDadosBasicos, "pnlDados");
    paginaDados->addWidget(pnlDados);
    auto *g = new QGridLayout(pnlDados);
    // Counts the grid rows while the panel is filled. A row holds up to three pairs of label and
    // field, in columns 0 to 5.
    int linha = 0;
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, pnlDados); };

    editNome = criar<QLineEdit>(pnlDados, "editNome");
    g->addWidget(rotulo(QStringLiteral("Nome")), linha, 0);
    g->addWidget(editNome, linha, 1, 1, 5);
    ++linha;
    editFone1 = criar<QLineEdit>(pnlDados, "editFone1");
    editFone2 = criar<QLineEdit>(pnlDados, "editFone2");
    editMail = criar<QLineEdit>(pnlDados, "editMail");
    g->addWidget(rotulo(QStringLiteral("Fone 1")), linha, 0);
    g->addWidget(editFone1, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Fone 2")), linha, 2);
    g->addWidget(editFone2, linha, 3);
    g->addWidget(rotulo(QStringLiteral("E-mail")), linha, 4);
    g->addWidget(editMail, linha, 5);
    ++linha;
    editRG = criar<QLineEdit>(pnlDados, "editRG");
    editCPF = criar<QLineEdit>(pnlDados, "editCPF");
    lbConfirmacaoEmail = criar<QLabel>(pnlDados, "lbConfirmacaoEmail");
    g->addWidget(rotulo(QStringLiteral("RG")), linha, 0);
    g->addWidget(editRG, linha, 1);
    g->addWidget(rotulo(QStringLiteral("CPF")), linha, 2);
    g->addWidget(editCPF, linha, 3);
    g->addWidget(lbConfirmacaoEmail, linha, 4, 1, 2);
    ++linha;
    lkpConselho = criar<QComboBox>(pnlDados, "lkpConselho");
    editCRMNum = criar<QLineEdit>(pnlDados, "editCRMNum");
    editUF = criar<QLineEdit>(pnlDados, "editUF");
    g->addWidget(rotulo(QStringLiteral("Conselho")), linha, 0);
    g->addWidget(lkpConselho, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Número")), linha, 2);
    g->addWidget(editCRMNum, linha, 3);
    g->addWidget(rotulo(QStringLiteral("UF")), linha, 4);
    g->addWidget(editUF, linha, 5);
    ++linha;
    editCRM = criar<QLineEdit>(pnlDados, "editCRM");
    caixaCinza(editCRM);
    lkpEspecialidade = criar<QComboBox>(pnlDados, "lkpEspecialidade");
    lkpEspecialidade2 = criar<QComboBox>(pnlDados, "lkpEspecialidade2");
    // Routes the combo's key presses through eventFilter, where Backspace empties the choice. The
    // first specialty has no such shortcut; its text is among the values Salvar checks.
    lkpEspecialidade2->installEventFilter(this);
    // As wide as the column gives, not as the longest specialty: the list opens wide enough.
    for (QComboBox *c : {lkpConselho, lkpEspecialidade, lkpEspecialidade2}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
    }
    g->addWidget(rotulo(QStringLiteral("CRM")), linha, 0);
    g->addWidget(editCRM, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Especialidade")), linha, 2);
    g->addWidget(lkpEspecialidade, linha, 3);
    g->addWidget(rotulo(QStringLiteral("Especialidade 2")), linha, 4);
    g->addWidget(lkpEspecialidade2, linha, 5);
    ++linha;
    rgStatus = grupoDeOpcoes(pnlDados, "rgStatus", QStringLiteral("Status"),
                             {{"rbAtivo", QStringLiteral("Ativo")},
                              {"rbInativo", QStringLiteral("Inativo")},
                              {"rbExcluido", QStringLiteral("Excluido")},
                              {"rbSolicitante", QStringLiteral("Solicitante")}});
    g->addWidget(rgStatus, linha, 0, 1, 4);
    ckbAdministrador = criar<QCheckBox>(pnlDados, "ckbAdministrador", QStringLiteral("Médico é administrador"));
    ckbPreviaAgendaEmail = criar<QCheckBox>(pnlDados, "ckbPreviaAgendaEmail", QStringLiteral("Enviar agenda por E-Mail"));
    g->addWidget(ckbAdministrador, linha, 4);
    g->addWidget(ckbPreviaAgendaEmail, linha, 5);
    ++linha;
    editLogin = criar<QLineEdit>(pnlDados, "editLogin");
    caixaCinza(editLogin);
    // The password boxes are not bound to the dataset. What is typed stays in the widgets until
    // validaSenha turns it into a hash, so the form has to clear them itself between doctors.
    editSenha = criar<QLineEdit>(pnlDados, "editSenha");
    editSenha->setEchoMode(QLineEdit::Password);
    editRepeteSenha = criar<QLineEdit>(pnlDados, "editRepeteSenha");
    editRepeteSenha->setEchoMode(QLineEdit::Password);
    g->addWidget(rotulo(QStringLiteral("Login")), linha, 0);
    g->addWidget(editLogin, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Senha")), linha, 2);
    g->addWidget(editSenha, linha, 3);
    g->addWidget(rotulo(QStringLiteral("Repita a senha")), linha, 4);
    g->addWidget(editRepeteSenha, linha, 5);
    // linha has reached 6 here, the login row, so the empty row 7 takes the spare height and the
    // fields stay together at the top.
    g->setRowStretch(linha + 1, 1);

    // "Outras Informações".
    auto *paginaOp = new QGridLayout(tsOutrasInformacoes);
    auto *regra = criar<QLabel>(tsOutrasInformacoes, "lbRegraConvenios",
                                QStringLiteral("Caso nenhum convênio esteja associado ao médico, o sistema considera que "
                                               "este atende a todos."));
    regra->setWordWrap(true);
    paginaOp->addWidget(regra, 0, 0, 1, 3);
    paginaOp->addWidget(new QLabel(QStringLiteral("Convênios disponíveis:"), tsOutrasInformacoes), 1, 0);
    paginaOp->addWidget(new QLabel(QStringLiteral("Convênios atendidos pelo médico:"), tsOutrasInformacoes), 1, 2);
    GrOpLista = grade(tsOutrasInformacoes, "GrOpLista");
    GrOpMed = grade(tsOutrasInformacoes, "GrOpMed");
    auto *botoesOp = new QVBoxLayout;
    btnIncluirOperadora = criar<QPushButton>(tsOutrasInformacoes, "btnIncluirOperadora", QStringLiteral("Incluir"));
    btnRemoverOperadora = criar<QPushButton>(tsOutrasInformacoes, "btnRemoverOperadora", QStringLiteral("Remover"));
    botoesOp->addStretch(1);
    botoesOp->addWidget(btnIncluirOperadora);
    botoesOp->addWidget(btnRemoverOperadora);
    botoesOp->addStretch(1);
    paginaOp->addWidget(GrOpLista, 2, 0);
    paginaOp->addLayout(botoesOp, 2, 1);
    paginaOp->addWidget(GrOpMed, 2, 2);

    // Buttons.
    auto *botoes = new QHBoxLayout;
    btnIncluir = criar<QPushButton>(this, "btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = criar<QPushButton>(this, "btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = criar<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = criar<QPushButton>(this, "btnSalvar", QStringLiteral("Salvar"));
    btnReenviarEmail = criar<QPushButton>(this, "btnReenviarEmail", QStringLiteral("Reenviar e-mail"));
    btnCooperativas = criar<QPushButton>(this, "btnCooperativas", QStringLiteral("Cooperativas"));
    btnAjuda = criar<QPushButton>(this, "btnAjuda", QStringLiteral("Ajuda"));
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnCancelar, btnSalvar, btnReenviarEmail, btnCooperativas})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnAjuda);
    raiz->addLayout(botoes);
}

// Connects the widgets to the data in dependency order: the link first, CadastroBase on top of it,
// then the lists, the state rules and the button handlers. The closing apply needs the rules and
// the hook to be in place.
void TCadastroMedicos::ligaDados()
{
    m_link = new DataLink(m_ds, this);
    m_link->bind(editNome, QStringLiteral("Med_Nome"));
    m_link->bind(editFone1, QStringLiteral("Med_Fone1"));
    m_link->bind(editFone2, QStringLiteral("Med_Fone2"));
    TelefoneTeclas::install(editFone1);
    TelefoneTeclas::install(editFone2);
    m_link->bind(editMail, QStringLiteral("Med_Mail"))->setCharCase(LineEditBinding::CharCase::Lower);
    m_link->bind(editRG, QStringLiteral("Med_RG"));
    m_link->bind(editCPF, QStringLiteral("Med_CPF"));
    m_link->bind(editCRMNum, QStringLiteral("Med_CRMNum"));
    // Converts to capitals, so "rj" is stored as "RJ"; the e-mail binding above does the opposite
    // and stores small letters.
    m_link->bind(editUF, QStringLiteral("Med_CRMUF"))->setCharCase(LineEditBinding::CharCase::Upper);
    m_link->bind(editCRM, QStringLiteral("Med_CRM"))->setReadOnly(true);
    // The login box shows the same column as the CRM box. A doctor's login is therefore the
    // composed council identity, and it changes when a save composes a new one.
    m_link->bind(editLogin, QStringLiteral("Med_CRM"))->setReadOnly(true);
    m_link->bindLookup(lkpConselho, QStringLiteral("Med_CRMTabTISS"), DmClinica->dsConselho,
                       QStringLiteral("con_codigo"), QStringLiteral("con_descricao"));
    m_link->bindLookup(lkpEspecialidade, QStringLiteral("Cbo_Codigo"), DmClinica->dsCBO, QStringLiteral("Cbo_Codigo"),
                       QStringLiteral("Cbo_Descricao"));
    // Uses the same list of specialties as the combo above but serves Cbo_Codigo2, the column that
    // Backspace sets to null.
    m_link->bindLookup(lkpEspecialidade2, QStringLiteral("Cbo_Codigo2"), DmClinica->dsCBO,
                       QStringLiteral("Cbo_Codigo"), QStringLiteral("Cbo_Descricao"));
    // The letters must follow the order in which montaTela created the radios: Ativo "A", Inativo
    // "I", Excluido "E", Solicitante "S".
    m_link->bindRadio(rgStatus, QStringLiteral("Med_Status"),
                      {QStringLiteral("A"), QStringLiteral("I"), QStringLiteral("E"), QStringLiteral("S")});
    // A checked box stands for "X" and an unchecked one for a single space. Salvar then replaces
    // the unchecked value with an empty string before posting.
    m_link->bindCheck(ckbAdministrador, QStringLiteral("Med_Adm"), QStringLiteral("X"), QStringLiteral(" "));
    m_link->bindCheck(ckbPreviaAgendaEmail, QStringLiteral("Med_EnviaEmail"), QStringLiteral("S"), QStringLiteral("N"));

    m_base = new CadastroBase(this, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    m_grid = m_base->lista(GrListaMedico,
                           {{QStringLiteral("Med_CRM"), QStringLiteral("Código"), 110},
                            {QStringLiteral("Med_Nome"), QStringLiteral("Nome"), 280},
                            {QStringLiteral("Med_Fone1"), QStringLiteral("Fone 1"), 120},
                            {QStringLiteral("Med_Fone2"), QStringLiteral("Fone 2"), 120},
                            {QStringLiteral("Med_Mail"), QStringLiteral("E-mail")}},
                           20);
    MedicosComum::avisosBusca(m_base);
    m_grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Med_Status"), {{QStringLiteral("E"), {MedicosComum::corRemovido(), Qt::black}},
                                                         {QStringLiteral("I"), {MedicosComum::corInativo(), Qt::black}}}));
    // These grids are built directly on the form's own datasets instead of through m_base, which
    // works on the doctor row. Enabling them is left to CarregaOperadoras.
    m_gridOpLista = new DatasetGrid(GrOpLista, dsOpLista, this);
    m_gridOpLista->setColumns({{QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")}});
    m_gridOpMed = new DatasetGrid(GrOpMed, dsOpMed, this);
    m_gridOpMed->setColumns({{QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio")}});

    m_estados = m_base->estados();
    // While a doctor is being added or edited the search and the list are locked, as a search
    // would re-open dsMedicos2 and lose the pending row.
    m_estados->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaMedico}, RowState::NoRow | RowState::Browsing);
    // These need a current doctor, so they stay disabled when the list is closed or empty.
    m_estados->enableIn({btnAlterar, btnExcluir, btnCooperativas, btnReenviarEmail}, RowState::Browsing);
    m_estados->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
    m_estados->showIn(lbConfirmacaoEmail, RowState::Browsing);
    // The convênio lists are loaded from here only when their page is in front, which spares two
    // queries each time the state is applied with the other page showing. The currentChanged
    // handler further down loads them when the user turns to that page.
    m_estados->onApply([this](RowState) {
        ConfigureEmailConfirmation();
        if (pgcMedico->currentWidget() == tsOutrasInformacoes)
            CarregaOperadoras();
    });

    m_base->painelBusca({.caixa = editLocalizar, .botao = btnLocalizar, .enter = false}, [this] { Localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TCadastroMedicos::Incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TCadastroMedicos::Alterar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TCadastroMedicos::Cancelar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TCadastroMedicos::Excluir);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TCadastroMedicos::Salvar);
    Forms::connectHandler(btnCooperativas, &QPushButton::clicked, this, &TCadastroMedicos::Cooperativas);
    Forms::connectHandler(btnReenviarEmail, &QPushButton::clicked, this,
                          [] { RegistryKit::info(QStringLiteral("Esta função estará disponível em breve.")); });
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Cadastro Medico.pdf")); });
    Forms::connectHandler(pgcMedico, &QTabWidget::currentChanged, this, [this] {
        if (pgcMedico->currentWidget() == tsOutrasInformacoes)
            CarregaOperadoras();
    });
    Forms::connectHandler(btnIncluirOperadora, &QPushButton::clicked, this, &TCadastroMedicos::IncluirOperadora);
    Forms::connectHandler(btnRemoverOperadora, &QPushButton::clicked, this, &TCadastroMedicos::RemoverOperadora);
    // Gives the controls their starting state, including what the hook above does.
    m_estados->apply();
}

// The first show: what the form reads only when the user sees it.
void TCadastroMedicos::abreTela()
{
    editLocalizar->clear();
}

bool TCadastroMedicos::eventFilter(QObject *watched, QEvent *event)
{
    // Backspace in the second specialty clears it.
    if (watched == lkpEspecialidade2 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        // The key may arrive when no row is pending, and then no value is written. The write is
        // wrapped in Forms::guarded because this code runs inside Qt's event delivery, which
        // exceptions must not cross.
        if (m_ds->state() == Dataset::State::Insert || m_ds->state() == Dataset::State::Edit)
            Forms::guarded([this] { m_ds->setValue(QStringLiteral("Cbo_Codigo2"), QVariant()); });
        // Returned for Backspace in either case, so the combo does not handle the key itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString TCadastroMedicos::letraStatusPesquisa() const
{
    // The radios come back in the order they were added to the box, so the position of the checked
    // one picks the letter: with "Removidos" checked, i is 2 and the result is "E". The limit of 4
    // keeps the index inside kStatusPesquisa, and with nothing checked the result is "A".
    const QList<QRadioButton *> opcoes = rgStatusPEsquisa->findChildren<QRadioButton *>();
    for (int i = 0; i < opcoes.size() && i < 4; ++i)
        if (opcoes.at(i)->isChecked())
            return kStatusPesquisa[i];
    return kStatusPesquisa[0];
}

void TCadastroMedicos::Localizar()
{
    // The lambda supplies the parameters and busca runs the search around it. "ana" with
    // "Inativos" checked becomes the pattern "ana%" and status "I". The text is escaped before the
    // wildcard is added, so the final "%" keeps its meaning.
    m_base->busca([this](Dataset &d) {
        d.setParam(QStringLiteral("pCliID"), Session.cliId());
        d.setParam(QStringLiteral("pMedNome"), QString(Dataset::escapeLike(editLocalizar->text()) + QLatin1Char('%')));
        d.setParam(QStringLiteral("pMedStatus"), letraStatusPesquisa());
    });
}

void TCadastroMedicos::Incluir()
{
    if (!m_ds->isOpen()) {
        // Nothing listed yet (the tab was opened without the menu): the clinic's active doctors.
        m_ds->setParam(QStringLiteral("pCliID"), Session.cliId());
        m_ds->setParam(QStringLiteral("pMedNome"), QStringLiteral("%"));
        m_ds->setParam(QStringLiteral("pMedStatus"), QStringLiteral("A"));
        m_ds->open();
    }
    // The fields are on the first page, so it is brought to the front before the focus goes to
    // editNome.
    pgcMedico->setCurrentWidget(tsDadosBasicos);
    m_ds->append();
    // These values exist only in the pending row until Salvar posts it. The clinic ID matters for
    // later: searches filter on it, so a row without it would not be found.
    m_ds->setValue(QStringLiteral("Med_Data"), Clock::today());
    m_ds->setValue(QStringLiteral("Med_Status"), QStringLiteral("A"));
    m_ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    // A new doctor starts as "A" and the choice is locked. An explicit disable survives the
    // enabling of the parent panel, so the box stays locked until Alterar opens it.
    rgStatus->setEnabled(false);
    // The boxes may still hold what was typed for another doctor, and the save would take it for
    // this one.
    limpaSenhas();
    editNome->setFocus();
}

void TCadastroMedicos::Alterar()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    pgcMedico->setCurrentWidget(tsDadosBasicos);
    m_ds->edit();
    // Stamped when editing begins; cancelling discards it together with the other changes.
    m_ds->setValue(QStringLiteral("Med_DataAlteracao"), Clock::today());
    // Incluir may have left the box locked. Opening it here is what lets a removed or inactive
    // doctor be made active again.
    rgStatus->setEnabled(true);
    limpaSenhas();
    editNome->setFocus();
}

void TCadastroMedicos::Cancelar()
{
    // The passwords are wiped only if the cancel went through. When the user decides to go on
    // editing, what was typed stays in the boxes.
    if (RegistryKit::askCancel(m_ds))
        limpaSenhas();
}

void TCadastroMedicos::Excluir()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    // Null, empty and blank values all count as having no group.
    const bool emGrupo = !m_ds->field(QStringLiteral("Med_IDGrupo")).toString().trimmed().isEmpty();
    const QString pergunta =
        emGrupo ? QStringLiteral("Este médico pertence a um grupo de atendimento, ao excluí-lo, ele será removido do "
                                 "grupo, deseja continuar?")
                : QStringLiteral("Deseja excluir este médico, médicos excluídos podem ser recuperados novamente "
                                 "pesquisando pelo nome.");
    if (!RegistryKit::ask(pergunta))
        return;
    // Removal is an edit of the row, not a deletion. The status, the release from the group and
    // the date go out in one post, so they are stored together.
    m_ds->edit();
    m_ds->setValue(QStringLiteral("Med_Status"), QStringLiteral("E"));
    // Members are found by the group ID held in this column, so setting it to null takes the
    // doctor out of the group.
    if (emGrupo)
        m_ds->setValue(QStringLiteral("Med_IDGrupo"), QVariant());
    m_ds->setValue(QStringLiteral("Med_DataExclusao"), Clock::today());
    m_ds->post();
    limpaSenhas();
    RegistryKit::info(QStringLiteral("Status alterado para removido."));
}

void TCadastroMedicos::Salvar()
{
    if (m_ds->state() != Dataset::State::Insert && m_ds->state() != Dataset::State::Edit)
        return;
    // The checks read most values from the dataset, so the text still in the controls has to be
    // moved there first.
    m_link->commit();
    // Takes away the marks of an earlier attempt; otherwise a field that has since been corrected
    // would stay painted.
    RegistryKit::unpaint({editNome, editMail, editUF, editCRMNum, lkpConselho, lkpEspecialidade, editSenha,
                          editRepeteSenha});

    // Every check runs; each failing one paints its control, says so and takes the focus.
    bool ok = true;
    // recusa's return value becomes the new ok, so one refusal is enough to stop the save. An
    // empty list leaves ok as it was, which lets the same lambda serve both groups of checks.
    auto falhas = [this, &ok](const QList<MedicosCadastro::Recusa> &recusas) {
        for (const MedicosCadastro::Recusa &r : recusas)
            ok = m_base->recusa(m_base->controleDe(r.coluna), r.mensagem);
    };
    const QString mail = m_ds->value(QStringLiteral("Med_Mail")).toString();
    falhas(MedicosCadastro::verificaIdentidade(m_ds->value(QStringLiteral("Med_Nome")).toString(), mail));
    // The lookup for another owner goes to the database, so it is made only for a well-formed
    // address. A malformed one is left to verificaIdentidade, which also receives it.
    if (MedicosCadastro::emailBemFormado(mail) && !validaEmail())
        ok = false;
    falhas(MedicosCadastro::verificaConselho(m_ds->value(QStringLiteral("Med_CRMUF")).toString(),
                                             m_ds->value(QStringLiteral("Med_CRMNum")).toString(),
                                             lkpConselho->currentText(), lkpEspecialidade->currentText()));
    if (!ok)
        return;

    // The identity is composed from council, number and UF, so this waits until they have passed.
    // If the password is refused below, the row already holds the new identity and name but is
    // still pending, and the next save sets them again.
    Conselho::ComporIdentidade(*m_ds);
    m_ds->setValue(QStringLiteral("Med_Nome"), myProcs::CaixaMista(m_ds->value(QStringLiteral("Med_Nome")).toString()));
    // Comes after the field checks, so the user hears about the password once the rest is right.
    // It also writes the new hash into the row, so it has to run before the post.
    if (!validaSenha())
        return;
    if (!ckbAdministrador->isChecked())
        m_ds->setValue(QStringLiteral("Med_Adm"), QString());
    const QString status = m_ds->value(QStringLiteral("Med_Status")).toString();
    // A doctor brought back to one of these letters must lose the removal date written by Excluir.
    // With "E" the date is kept.
    if (status == QLatin1String("A") || status == QLatin1String("I") || status == QLatin1String("S"))
        m_ds->setValue(QStringLiteral("Med_DataExclusao"), QVariant());
    m_ds->post();
    pgcMedico->setCurrentWidget(tsDadosBasicos);
    // Done after the post, when the hash is already stored; the typed text is no longer needed.
    limpaSenhas();
    RegistryKit::recordSaved();
}

// The address is not another doctor's of the clinic. A failure of the check itself is shown
// and does not hold the save back.
bool TCadastroMedicos::validaEmail()
{
    QString dono;
    try {
        // When editing, the doctor's own ID is passed so that the unchanged address does not count
        // as taken by someone else. A row being inserted has no ID to leave out, so a null of the
        // same integer type goes instead.
        dono = MedicosCadastro::donoEmailMedico(*m_ds->connection(), Session.cliId(),
                                                m_ds->state() == Dataset::State::Insert
                                                    ? QVariant(QMetaType::fromType<qlonglong>())
                                                    : m_ds->value(QStringLiteral("Med_ID")),
                                                m_ds->value(QStringLiteral("Med_Mail")).toString());
    } catch (const AppError &e) {
        RegistryKit::error(QStringLiteral("Erro: ") + e.message());
        return true;
    }
    // The answer is a text, not a bool: "False" means that the address is free, and anything else
    // is shown to the user as the owner.
    if (dono == QLatin1String("False"))
        return true;
    RegistryKit::info(QStringLiteral("O e-mail já está sendo utilizado por: ") + dono);
    return false;
}

// Turns the verdict of ValidarSenha into messages and painted boxes, and tells Salvar whether it
// may go on. The row's password changes only for Nova. The third argument tells a new doctor from
// an edited one, because the rule depends on it.
bool TCadastroMedicos::validaSenha()
{
    const Senha::Resultado r =
        Senha::ValidarSenha(editSenha->text(), editRepeteSenha->text(), m_ds->state() == Dataset::State::Insert);
    auto pintaAmbas = [this] {
        RegistryKit::paint(editSenha);
        RegistryKit::paint(editRepeteSenha);
    };
    switch (r.veredito) {
    case Senha::Veredito::Nova:
        m_ds->setValue(QStringLiteral("Med_Senha"), r.hash);
        return true;
    // Med_Senha is left alone, so the save keeps the password already stored.
    case Senha::Veredito::Manter:
        return true;
    // Just the first box is painted, as nothing has been entered to compare. The verdicts below
    // paint both, since both have to be typed again.
    case Senha::Veredito::Informar:
        RegistryKit::paint(editSenha);
        RegistryKit::info(QStringLiteral("Informe uma senha para o médico."));
        editSenha->setFocus();
        return false;
    case Senha::Veredito::Curta:
        RegistryKit::warning(QStringLiteral("A senha deve ter pelo menos 10 caracteres."));
        pintaAmbas();
        return false;
    case Senha::Veredito::SemClasse:
        RegistryKit::warning(QStringList{QStringLiteral("A senha deve conter pelo menos:"),
                                         QStringLiteral("- 1 letra maiúscula"), QStringLiteral("- 1 letra minúscula"),
                                         QStringLiteral("- 1 número"),
                                         QStringLiteral("- 1 caractere especial (!@#$%^&* etc.)")}
                                 .join(QStringLiteral("\r\n")));
        pintaAmbas();
        return false;
    case Senha::Veredito::Diferente:
        RegistryKit::warning(QStringLiteral("As senhas não coincidem. Digite novamente."));
        pintaAmbas();
        return false;
    }
    // Reached only by a verdict that has no case above; the save is then refused instead of going
    // on without a decision.
    return false;
}

// Called when a row is started, cancelled, removed or saved, because the boxes are not bound and
// do not follow the current doctor.
void TCadastroMedicos::limpaSenhas()
{
    editSenha->clear();
    editRepeteSenha->clear();
}

void TCadastroMedicos::Cooperativas()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    // The dialog works on the current row of dsMedicos2.
    auto *dialogo = new TRelacaoCooperativaMedico(this);
    // The name is set before execModal, which does not return until the dialog is closed.
    dialogo->lbNomeMedico->setText(m_ds->value(QStringLiteral("Med_Nome")).toString());
    Forms::execModal(dialogo);
}

// Chooses the notice for the current doctor. Confirmation comes first: Med_MailConfirmado "S"
// gives the green text even if the sending column holds "E". Otherwise "S" means waiting to be
// sent, "E" means sent and awaiting confirmation, and any other value, null included, gives the
// red text. These letters are separate from those of Med_Status.
void TCadastroMedicos::ConfigureEmailConfirmation()
{
    // Outside browsing there is either no row to read or one still being changed, so the text is
    // cleared; the state rule hides the label as well.
    if (rowStateOf(m_ds) != RowState::Browsing) {
        lbConfirmacaoEmail->clear();
        return;
    }
    QString texto;
    QColor cor;
    if (m_ds->value(QStringLiteral("Med_MailConfirmado")).toString() == QLatin1String("S")) {
        texto = QStringLiteral("E-mail confirmado");
        cor = QColor(0, 128, 0);
    } else {
        const QString situacao = m_ds->value(QStringLiteral("Med_SituacaoEmailEnviado")).toString();
        if (situacao == QLatin1String("S")) {
            texto = QStringLiteral("Aguardando envio pelo sistema");
            cor = QColor(128, 128, 0);
        } else if (situacao == QLatin1String("E")) {
            texto = QStringLiteral("E-mail foi enviado, aguardando confirmação. Verifique em SPAM.");
            cor = QColor(0, 128, 128);
        } else {
            texto = QStringLiteral("E-mail não foi enviado, clique em reenviar.");
            cor = QColor(255, 0, 0);
        }
    }
    lbConfirmacaoEmail->setText(texto);
    // The palette is copied and a single role changed, so the label keeps its other colours.
    QPalette pal = lbConfirmacaoEmail->palette();
    pal.setColor(QPalette::WindowText, cor);
    lbConfirmacaoEmail->setPalette(pal);
}

// Brings both convênio lists in line with the current doctor. It is called when the page comes to
// the front and when the row state is applied with the page showing, so it has to cope with every
// state, not just browsing.
void TCadastroMedicos::CarregaOperadoras()
{
    const RowState estado = rowStateOf(m_ds);
    const bool livre = estado == RowState::Browsing;
    // The casts give the list one element type; mixed pointer types could not be deduced by the
    // loop.
    for (QWidget *w : {static_cast<QWidget *>(GrOpLista), static_cast<QWidget *>(GrOpMed),
                       static_cast<QWidget *>(btnIncluirOperadora), static_cast<QWidget *>(btnRemoverOperadora)})
        w->setEnabled(livre);
    if (!livre) {
        // With no row, or one still pending, there is no settled doctor to attach convênios to.
        // Closing the lists keeps those of the previous doctor from staying on screen.
        dsOpLista->close();
        dsOpMed->close();
        return;
    }
    // Both lists take the same two parameters, and each is closed first so that it is read again
    // for this Med_ID. Between them they show the convênios still available and those already
    // attached.
    for (Dataset *lista : {dsOpLista, dsOpMed}) {
        lista->close();
        lista->setParam(QStringLiteral("pCLIID"), Session.cliId());
        lista->setParam(QStringLiteral("pMedID"), m_ds->value(QStringLiteral("Med_ID")));
        lista->open();
    }
}

void TCadastroMedicos::IncluirOperadora()
{
    // The state is tested again, besides the disabled buttons, because the insert below is written
    // at once under the doctor's stored ID.
    if (!dsOpLista->isOpen() || dsOpLista->isEmpty() || rowStateOf(m_ds) != RowState::Browsing)
        return;
    // Must be read before the change, while the chosen row still has a follower in the list. With
    // 3, 5 and 8 listed and 5 current, this holds 8; after 5 has moved across, the cursor goes to
    // 8, so repeated clicks work down the list.
    const QVariant seguinte = MedicosComum::valorDoSeguinte(dsOpLista, QStringLiteral("Op_ID"));
    MedicosCadastro::incluiOperadora(*m_ds->connection(), Session.cliId(), m_ds->value(QStringLiteral("Med_ID")),
                                     dsOpLista->value(QStringLiteral("Op_ID")));
    MedicosComum::reabreEPosiciona(dsOpLista, QStringLiteral("Op_ID"), seguinte);
    // The other list is read again so that the convênio appears there. The null value means that
    // no particular row is asked for.
    MedicosComum::reabreEPosiciona(dsOpMed, QStringLiteral("Op_ID"), QVariant());
}

// The mirror of IncluirOperadora, with the two lists in swapped roles. Removing the last convênio
// has a wider effect: by the rule shown on the page, a doctor with none attached is taken to
// accept them all.
void TCadastroMedicos::RemoverOperadora()
{
    if (!dsOpMed->isOpen() || dsOpMed->isEmpty() || rowStateOf(m_ds) != RowState::Browsing)
        return;
    const QVariant seguinte = MedicosComum::valorDoSeguinte(dsOpMed, QStringLiteral("Op_ID"));
    MedicosCadastro::removeOperadora(*m_ds->connection(), Session.cliId(), m_ds->value(QStringLiteral("Med_ID")),
                                     dsOpMed->value(QStringLiteral("Op_ID")));
    MedicosComum::reabreEPosiciona(dsOpMed, QStringLiteral("Op_ID"), seguinte);
    MedicosComum::reabreEPosiciona(dsOpLista, QStringLiteral("Op_ID"), QVariant());
}

namespace frmCadastroMedicos {

void PreparaMenu()
{
    MedicosComum::atualizaListasReferencia();
    Dataset *ds = DmClinica->dsMedicos2;
    // Loads the clinic's active doctors, "%" standing for whatever name, so the list is already
    // filled when the tab appears and Incluir finds the dataset open. Closing dsMedicos2 drops a
    // pending row, so this must not run while a doctor is being edited.
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pMedNome"), QStringLiteral("%"));
    ds->setParam(QStringLiteral("pMedStatus"), QStringLiteral("A"));
    ds->open();
}

} // namespace frmCadastroMedicos
