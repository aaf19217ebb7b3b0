/*
 * Builds the work-area form that lists a clinic's employees and includes, alters, inactivates and
 * saves them, with their password, rights and login hours. The widgets are created first and then
 * tied to columns of the shared dsFuncionario through a DataLink, so typed values travel from box
 * to binding to dataset row, and a post writes the row. The password boxes stand outside that
 * path: Salvar has them checked and puts just the resulting hash in the row. The state of the
 * dataset row decides which buttons and boxes are enabled, and Fun_LimiteAcesso in that row
 * decides whether the hour boxes take input.
 */
#include "frmCadastroFuncionarios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "CadastroBase.h"
#include "Clock.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FuncionarioRegras.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "MedicosCadastro.h"
#include "MedicosComum.h"
#include "TelefoneTeclas.h"
#include "RegistryKit.h"
#include "Session.h"
#include "ValidarSenha.h"
#include "myProcsTexto.h"

using MedicosComum::criar;

namespace {

// Both hour boxes are bound with this one pattern, so Salvar judges the start and the end complete
// by the same rule.
const QString kHoraMascara = QStringLiteral("!90:00;1;_");

// Takes the box out of the tab order and of mouse focus as well as blocking typing. The same
// pointer comes back so that the call can wrap criar() in an assignment.
QLineEdit *somenteLeitura(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

} // namespace

// m_ds is borrowed from the shared data module, which must therefore exist before the form is
// constructed. The form neither creates nor deletes the dataset.
TCadastroFuncionarios::TCadastroFuncionarios(QWidget *parent) : QWidget(parent), m_ds(DmClinica->dsFuncionario)
{
    setObjectName(QStringLiteral("TCadastroFuncionarios"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionarios"));
    // The widgets have to exist before ligaDados hands their pointers to the bindings, the state
    // rules and the signal connections.
    montaTela();
    ligaDados();
}

TCadastroFuncionarios::~TCadastroFuncionarios()
{
    // The dataset is shared and outlives the form, so unfinished work on it is dealt with here.
    // The destructor body is the right moment, because Qt deletes a widget's child objects only
    // after it has run.
    m_base->descartaPendente();
}

void TCadastroFuncionarios::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("CADASTRO DE FUNCIONÁRIOS"));

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    editLocalizar = criar<QLineEdit>(this, "editLocalizar");
    busca->addWidget(editLocalizar, 1);
    btnLocalizar = criar<QPushButton>(this, "btnLocalizar", QStringLiteral("Localizar"));
    busca->addWidget(btnLocalizar);
    raiz->addLayout(busca);

    GrListaFuncionario = criar<QTableView>(this, "GrListaFuncionario");
    GrListaFuncionario->verticalHeader()->hide();
    GrListaFuncionario->horizontalHeader()->setStretchLastSection(true);
    Forms::addList(raiz, GrListaFuncionario);
    auto *legendas = new QHBoxLayout;
    // The legend takes its colour from corRemovido(), the same source as the list's row colouring
    // in ligaDados, so the two stay in step.
    legendas->addWidget(MedicosComum::legenda(this, "lbLegendaRemovido", QStringLiteral("Funcionário Removido"),
                                              MedicosComum::corRemovido()));
    legendas->addStretch(1);
    raiz->addLayout(legendas);

    pnlDados = criar<QWidget>(this, "pnlDados");
    auto *g = new QGridLayout(pnlDados);
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, pnlDados); };
    // Running row of a grid six columns wide, laid out as three pairs of caption and box. A box
    // that fills the rest of its row, such as the name, starts at column 1 and spans 5.
    int linha = 0;
    editLogin = somenteLeitura(criar<QLineEdit>(pnlDados, "editLogin"));
    editDataCadastro = somenteLeitura(criar<QLineEdit>(pnlDados, "editDataCadastro"));
    editDataAlteracao = somenteLeitura(criar<QLineEdit>(pnlDados, "editDataAlteracao"));
    g->addWidget(rotulo(QStringLiteral("Login")), linha, 0);
    g->addWidget(editLogin, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Data do Cadastro")), linha, 2);
    g->addWidget(editDataCadastro, linha, 3);
    g->addWidget(rotulo(QStringLiteral("Data da alteração")), linha, 4);
    g->addWidget(editDataAlteracao, linha, 5);
    ++linha;
    lbNomeAlterou = criar<QLabel>(pnlDados, "lbNomeAlterou");
    g->addWidget(rotulo(QStringLiteral("Registro alterado por:")), linha, 0);
    g->addWidget(lbNomeAlterou, linha, 1, 1, 5);
    ++linha;
    editNome = criar<QLineEdit>(pnlDados, "editNome");
    g->addWidget(rotulo(QStringLiteral("Nome")), linha, 0);
    g->addWidget(editNome, linha, 1, 1, 5);
    ++linha;
    editFone1 = criar<QLineEdit>(pnlDados, "editFone1");
    editFone2 = criar<QLineEdit>(pnlDados, "editFone2");
    editEmail = criar<QLineEdit>(pnlDados, "editEmail");
    g->addWidget(rotulo(QStringLiteral("Fone 1")), linha, 0);
    g->addWidget(editFone1, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Fone 2")), linha, 2);
    g->addWidget(editFone2, linha, 3);
    g->addWidget(rotulo(QStringLiteral("E-mail")), linha, 4);
    g->addWidget(editEmail, linha, 5);
    ++linha;
    editSenha = criar<QLineEdit>(pnlDados, "editSenha");
    editSenha->setEchoMode(QLineEdit::Password);
    editRepeteSenha = criar<QLineEdit>(pnlDados, "editRepeteSenha");
    editRepeteSenha->setEchoMode(QLineEdit::Password);
    rgStatus = criar<QGroupBox>(pnlDados, "rgStatus", QStringLiteral("Status"));
    auto *status = new QHBoxLayout(rgStatus);
    // The order of the two radio buttons matters: ligaDados binds the group to the letters "A" and
    // "R" in this same order, so swapping the buttons here alone would store the opposite status.
    status->addWidget(criar<QRadioButton>(rgStatus, "rbAtivo", QStringLiteral("Ativo")));
    status->addWidget(criar<QRadioButton>(rgStatus, "rbInativo", QStringLiteral("Inativo")));
    g->addWidget(rotulo(QStringLiteral("Senha")), linha, 0);
    g->addWidget(editSenha, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Repita a senha")), linha, 2);
    g->addWidget(editRepeteSenha, linha, 3);
    g->addWidget(rgStatus, linha, 4, 1, 2);
    ++linha;

    // The rights, under their two group captions.
    gbFormularios = criar<QGroupBox>(pnlDados, "gbFormularios",
                                     FuncionarioRegras::legendaGrupo(FuncionarioRegras::Grupo::Formularios));
    gbRelatorios = criar<QGroupBox>(pnlDados, "gbRelatorios",
                                    FuncionarioRegras::legendaGrupo(FuncionarioRegras::Grupo::Relatorios));
    // The rights in columns of three, so that the panel leaves the window's height to the list.
    auto *lf = new QGridLayout(gbFormularios);
    auto *lr = new QGridLayout(gbRelatorios);
    int nf = 0, nr = 0;
    // The boxes come from the table of rights, so a right added there gets its box here and its
    // binding in ligaDados without another change in this form.
    for (const FuncionarioRegras::Direito &d : FuncionarioRegras::direitos()) {
        const bool formularios = d.grupo == FuncionarioRegras::Grupo::Formularios;
        auto *caixa = new QCheckBox(d.legenda, formularios ? gbFormularios : gbRelatorios);
        caixa->setObjectName(QStringLiteral("ckb") + d.coluna);
        // A reference to the counter of the right's own group, so the increment below advances
        // that group alone. Boxes fill each column downwards: the fifth box of a group has n = 4
        // and lands in row 4 % 3 = 1, column 4 / 3 = 1.
        int &n = formularios ? nf : nr;
        (formularios ? lf : lr)->addWidget(caixa, n % 3, n / 3);
        ++n;
        // Keyed by column name, which is how ligaDados finds the box again when it binds the
        // right.
        ckbDireitos.insert(d.coluna, caixa);
    }
    g->addWidget(gbFormularios, linha, 0, 1, 3);
    g->addWidget(gbRelatorios, linha, 3, 1, 3);
    ++linha;

    ckbPermiteAcessoAplicativo = criar<QCheckBox>(pnlDados, "ckbPermiteAcessoAplicativo",
                                                  QStringLiteral("Permitir acesso pelo site ou aplicativo"));
    ckbPermiteAcessoLimitado =
        criar<QCheckBox>(pnlDados, "ckbPermiteAcessoLimitado", QStringLiteral("Limitar o horário de login"));
    editHoraIni = criar<QLineEdit>(pnlDados, "editHoraIni");
    editHoraFim = criar<QLineEdit>(pnlDados, "editHoraFim");
    g->addWidget(ckbPermiteAcessoAplicativo, linha, 0, 1, 2);
    auto *horas = new QHBoxLayout;
    horas->addWidget(ckbPermiteAcessoLimitado);
    horas->addWidget(new QLabel(QStringLiteral("De:"), pnlDados));
    horas->addWidget(editHoraIni);
    horas->addWidget(new QLabel(QStringLiteral("até:"), pnlDados));
    horas->addWidget(editHoraFim);
    horas->addStretch(1);
    g->addLayout(horas, linha, 2, 1, 4);
    Forms::addPanel(raiz, pnlDados);

    auto *botoes = new QHBoxLayout;
    btnIncluir = criar<QPushButton>(this, "btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = criar<QPushButton>(this, "btnAlterar", QStringLiteral("Alterar"));
    btnInativar = criar<QPushButton>(this, "btnInativar", QStringLiteral("Inativar"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = criar<QPushButton>(this, "btnSalvar", QStringLiteral("Salvar"));
    btnAjuda = criar<QPushButton>(this, "btnAjuda", QStringLiteral("Ajuda"));
    // The help button is left out of this loop because it goes in after the stretch, which pushes
    // it to the right end of the bar.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnInativar, btnCancelar, btnSalvar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnAjuda);
    raiz->addLayout(botoes);
}

void TCadastroFuncionarios::ligaDados()
{
    m_link = new DataLink(m_ds, this);
    // Only "Incluir" and "Alterar" start a change, with their stamps.
    m_link->setAutoEdit(false);
    // Nobody types in these three boxes. The registration date is stamped by Incluir and the
    // alteration date by Alterar, while this form never writes Fun_ID.
    m_link->bind(editLogin, QStringLiteral("Fun_ID"))->setReadOnly(true);
    m_link->bind(editDataCadastro, QStringLiteral("Fun_Data"))->setReadOnly(true);
    m_link->bind(editDataAlteracao, QStringLiteral("Fun_DataAltera"))->setReadOnly(true);
    m_link->bind(lbNomeAlterou, QStringLiteral("Fun_NomeAlterou"));
    m_link->bind(editNome, QStringLiteral("Fun_Nome"));
    m_link->bind(editFone1, QStringLiteral("Fun_Fone1"));
    m_link->bind(editFone2, QStringLiteral("Fun_Fone2"));
    TelefoneTeclas::install(editFone1);
    TelefoneTeclas::install(editFone2);
    m_link->bind(editEmail, QStringLiteral("Fun_EMail"))->setCharCase(LineEditBinding::CharCase::Lower);
    // The letters follow the order in which montaTela created the radio buttons: first "Ativo",
    // then "Inativo".
    m_link->bindRadio(rgStatus, QStringLiteral("Fun_Status"), {QStringLiteral("A"), QStringLiteral("R")});
    // QHash::value would give a null pointer for an unknown column. That does not arise here,
    // since montaTela filled the hash from the same direitos() list.
    for (const FuncionarioRegras::Direito &d : FuncionarioRegras::direitos())
        m_link->bindCheck(ckbDireitos.value(d.coluna), d.coluna, FuncionarioRegras::Concedido,
                          FuncionarioRegras::Negado);
    m_link->bindCheck(ckbPermiteAcessoAplicativo, QStringLiteral("Fun_AcessoSite"), QStringLiteral("S"),
                      QStringLiteral("N"));
    m_link->bindCheck(ckbPermiteAcessoLimitado, QStringLiteral("Fun_LimiteAcesso"), QStringLiteral("S"),
                      QStringLiteral("N"));
    // The two hour bindings are kept in members because travaHoras locks them and Salvar has to
    // recognise them among all the bindings of the link.
    m_horaIni = m_link->bindMasked(editHoraIni, QStringLiteral("Fun_LimitIni"), kHoraMascara);
    m_horaFim = m_link->bindMasked(editHoraFim, QStringLiteral("Fun_LimitFim"), kHoraMascara);

    m_base = new CadastroBase(this, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    m_grid = m_base->lista(GrListaFuncionario, {{QStringLiteral("Fun_ID"), QStringLiteral("Login"), 70},
                                                {QStringLiteral("Fun_Nome"), QStringLiteral("Nome"), 260},
                                                {QStringLiteral("Fun_Fone1"), QStringLiteral("Fone 1"), 120},
                                                {QStringLiteral("Fun_Fone2"), QStringLiteral("Fone 2"), 120},
                                                {QStringLiteral("Fun_EMail"), QStringLiteral("E-mail")}});
    // Rows whose status is "R" stay in the list and are set apart by colour, with black text.
    m_grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("Fun_Status"),
                                                    {{QStringLiteral("R"), {MedicosComum::corRemovido(), Qt::black}}}));

    // The boxes open to typing during an insertion or an edit. Login, the two dates and the name
    // of who altered the row are absent because the user does not enter them.
    QList<QWidget *> dados = {editNome,
                              editEmail,
                              editFone1,
                              editFone2,
                              editSenha,
                              editRepeteSenha,
                              rgStatus,
                              gbFormularios,
                              gbRelatorios,
                              ckbPermiteAcessoAplicativo,
                              ckbPermiteAcessoLimitado,
                              editHoraIni,
                              editHoraFim};
    m_estados = m_base->estados();
    // Including must also be possible with no row at all, otherwise the first employee of a clinic
    // could not be entered. Altering and inactivating need an existing row that is not already
    // being changed.
    m_estados->enableIn(btnIncluir, RowState::NoRow | RowState::Browsing);
    m_estados->enableIn({btnAlterar, btnInativar}, RowState::Browsing);
    m_estados->enableIn({btnCancelar, btnSalvar}, RowState::Inserting | RowState::Editing);
    for (QWidget *w : dados)
        m_estados->enableIn(w, RowState::Inserting | RowState::Editing);
    // Completes the enabling rules above with what depends on the row's content and not just on
    // its state.
    m_estados->onApply([this](RowState estado) {
        // The password boxes hold nothing while a row is only browsed.
        if (estado == RowState::NoRow || estado == RowState::Browsing)
            limpaSenhas();
        // With no row there is no limit flag to consult, so both hours are simply locked. In the
        // other states travaHoras decides from the row.
        if (estado == RowState::NoRow) {
            m_horaIni->setReadOnly(true);
            m_horaFim->setReadOnly(true);
        } else {
            travaHoras();
        }
    });

    m_base->painelBusca({editLocalizar, btnLocalizar}, [this] { Localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TCadastroFuncionarios::Incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TCadastroFuncionarios::Alterar);
    Forms::connectHandler(btnInativar, &QPushButton::clicked, this, &TCadastroFuncionarios::Inativar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TCadastroFuncionarios::Cancelar);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TCadastroFuncionarios::Salvar);
    // The signal is clicked and not toggled on purpose: Qt does not emit clicked when code calls
    // setChecked. Showing another employee's row in the box therefore cannot run LimitarClicado
    // and overwrite that row's hours.
    Forms::connectHandler(ckbPermiteAcessoLimitado, &QCheckBox::clicked, this, &TCadastroFuncionarios::LimitarClicado);
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Cadastro Funcionario.pdf")); });
    // Comes last because the callback registered above uses m_horaIni, m_horaFim and the password
    // boxes, and it needs the complete set of rules to give the form its starting state.
    m_estados->apply();
}

// The first show: what the form reads only when the user sees it.
void TCadastroFuncionarios::abreTela()
{
    limpaSenhas();
    editLocalizar->clear();
}

// These two boxes are bound to no column, so moving to another row would not empty them. Without
// this call, a password typed for one employee could still be there when another is altered.
void TCadastroFuncionarios::limpaSenhas()
{
    editSenha->clear();
    editRepeteSenha->clear();
}

// The hour boxes take input only while the row is limited to its window.
void TCadastroFuncionarios::travaHoras()
{
    // The open and empty tests come first so that short-circuiting keeps value() from being called
    // without a current row. The flag is read from the row and not from the check box, so code
    // that changes the limit must write the row before calling this.
    const bool limitado = m_ds->isOpen() && !m_ds->isEmpty()
                          && m_ds->value(QStringLiteral("Fun_LimiteAcesso")).toString() == QLatin1String("S");
    m_horaIni->setReadOnly(!limitado);
    m_horaFim->setReadOnly(!limitado);
}

// Opens the list for the session's clinic when nothing has opened it yet. An open dataset keeps
// its rows and its parameter, in contrast to PreparaMenu, which closes and reloads it.
void TCadastroFuncionarios::abreSeFechado()
{
    if (m_ds->isOpen())
        return;
    // The parameter must be set before open(), which runs the search with it.
    m_ds->setParam(QStringLiteral("pCli_ID"), Session.cliId());
    m_ds->open();
}

void TCadastroFuncionarios::Localizar()
{
    // A case-sensitive prefix of the name, over the rows already listed; nothing is said when
    // no name matches, and the cursor stays.
    const QString texto = myProcs::Alltrim(editLocalizar->text());
    // An empty text is a prefix of every name and would throw the cursor to the first row. During
    // an insertion or edit the search does nothing, because moveTo would leave the row being
    // typed.
    if (texto.isEmpty() || !m_ds->isOpen() || m_base->editando())
        return;
    const int coluna = m_ds->fieldIndex(QStringLiteral("Fun_Nome"));
    // The scan starts at the first row and not at the cursor, so repeating a search stops at the
    // same place. With the names "Carlos", "Ana Lima" and "Ana Souza", the text "Ana" stops at
    // index 1, while "ana" or "Lima" finds nothing.
    for (int i = 0; i < m_ds->recordCount(); ++i) {
        if (m_ds->valueAt(i, coluna).toString().startsWith(texto, Qt::CaseSensitive)) {
            m_ds->moveTo(i);
            return;
        }
    }
}

void TCadastroFuncionarios::Incluir()
{
    abreSeFechado();
    m_ds->append();
    // Ties the new row to the session's clinic, the same value that selects the list through
    // pCli_ID.
    m_ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    m_ds->setValue(QStringLiteral("Fun_Data"), Clock::today());
    // Starting values the user may still change before saving: active, access through the site or
    // application granted, and no limit on login hours.
    m_ds->setValue(QStringLiteral("Fun_Status"), QStringLiteral("A"));
    m_ds->setValue(QStringLiteral("Fun_AcessoSite"), QStringLiteral("S"));
    m_ds->setValue(QStringLiteral("Fun_LimiteAcesso"), QStringLiteral("N"));
    m_ds->setValue(QStringLiteral("Fun_NomeAlterou"), Session.LoginPor);
    // Has to follow the assignment of Fun_LimiteAcesso, whose value it reads. With "N" in the row,
    // both hour boxes are locked.
    travaHoras();
    limpaSenhas();
    editNome->setFocus();
}

void TCadastroFuncionarios::Alterar()
{
    // Repeats the condition of the button's state rule, since the method is public and can be
    // called without the button.
    if (!m_ds->isOpen() || m_ds->isEmpty() || m_base->editando())
        return;
    m_ds->edit();
    // The stamps go into the pending row as soon as the edit begins, so they are stored by the
    // same post as the changes, and Cancelar drops them together with the rest.
    m_ds->setValue(QStringLiteral("Fun_NomeAlterou"), Session.LoginPor);
    m_ds->setValue(QStringLiteral("Fun_DataAltera"), Clock::today());
    limpaSenhas();
    editNome->setFocus();
}

// Removal keeps the row and changes its status to "R". It posts at once, without Salvar's checks,
// so an employee whose name or e-mail would be refused there can still be inactivated.
void TCadastroFuncionarios::Inativar()
{
    if (!m_ds->isOpen() || m_ds->isEmpty() || m_base->editando())
        return;
    // The question comes before edit(), so a refusal leaves the dataset untouched and still
    // browsing.
    if (!RegistryKit::ask(QStringLiteral("Deseja remover este funcionário?")))
        return;
    m_ds->edit();
    m_ds->setValue(QStringLiteral("Fun_Status"), QStringLiteral("R"));
    try {
        m_ds->post();
    } catch (...) {
        m_ds->cancel(); // the shared dataset is not left in edit
        // The error carries on to the caller once the edit has been undone, so the failure is not
        // swallowed here.
        throw;
    }
}

void TCadastroFuncionarios::Cancelar()
{
    if (!m_base->editando())
        return;
    // Answering no leaves the row in its insertion or edit, with the typed passwords still in
    // their boxes.
    if (!RegistryKit::ask(QStringLiteral("Deseja cancelar as alterações?")))
        return;
    m_ds->cancel();
    limpaSenhas();
}

// Writes the flag into the row itself, because travaHoras reads the row. Ticking fills in the
// proposed hours and unlocks the boxes; unticking sets both hours to null and locks them.
void TCadastroFuncionarios::LimitarClicado()
{
    if (!m_base->editando())
        return;
    if (ckbPermiteAcessoLimitado->isChecked()) {
        m_ds->setValue(QStringLiteral("Fun_LimiteAcesso"), QStringLiteral("S"));
        m_ds->setValue(QStringLiteral("Fun_LimitIni"), FuncionarioRegras::inicioProposto());
        m_ds->setValue(QStringLiteral("Fun_LimitFim"), FuncionarioRegras::fimProposto());
    } else {
        m_ds->setValue(QStringLiteral("Fun_LimiteAcesso"), QStringLiteral("N"));
        m_ds->setValue(QStringLiteral("Fun_LimitIni"), QVariant());
        m_ds->setValue(QStringLiteral("Fun_LimitFim"), QVariant());
    }
    travaHoras();
}

// Runs in a fixed order: boxes into the row, name, password, e-mail, hours, post. The first
// refusal ends it with the row still being edited, so the user can correct the value and save
// again.
void TCadastroFuncionarios::Salvar()
{
    if (!m_base->editando())
        return;
    // Takes away the marks of an earlier refused save, so that what ends up painted belongs to
    // this attempt.
    RegistryKit::unpaint({editNome, editSenha, editRepeteSenha, editEmail, editHoraIni, editHoraFim});

    // What the boxes still hold goes into the row. An hour box of a limited window left empty
    // or incomplete is the window's check to refuse, in its turn (its text is not written: an
    // empty time box would read as midnight); any other value that does not read ends the
    // save here.
    const bool limitado = m_ds->value(QStringLiteral("Fun_LimiteAcesso")).toString() == QLatin1String("S");
    // Remembers that an hour box was skipped, because the row then still holds the earlier value.
    // If the row has 08:00 to 18:00 and the user empties the end box, the row alone would still be
    // judged as 08:00 to 18:00. The flag makes the window check refuse it.
    bool horaIncompleta = false;
    for (FieldBinding *b : m_link->bindings()) {
        if (b == m_horaIni || b == m_horaFim) {
            // The cast is sound because the condition above lets in just the two pointers that
            // bindMasked returned.
            auto *hora = static_cast<MaskedEditBinding *>(b);
            if (limitado && hora->mask().check(hora->edit()->displayText()) != EditMask::Entry::Complete) {
                horaIncompleta = true;
                continue;
            }
        }
        b->commit();
    }

    // Shows a refusal from the rules on the control bound to the column it names. The rule also
    // chooses, through erro, between an error box and a plain notice.
    auto recusa = [this](const FuncionarioRegras::Recusa &r) {
        if (r.erro)
            m_base->recusa(m_base->controleDe(r.coluna), r.mensagem, RegistryKit::error);
        else
            m_base->recusa(m_base->controleDe(r.coluna), r.mensagem, RegistryKit::info);
    };
    if (const auto r = FuncionarioRegras::verificaNome(m_ds->value(QStringLiteral("Fun_Nome")).toString())) {
        recusa(*r);
        return;
    }
    // On success the row may already carry the new hash while a later check still refuses the
    // save. The password boxes keep their text in that case, so the next attempt checks them
    // again.
    if (!validaSenha())
        return;
    if (const auto r = FuncionarioRegras::verificaEmail(m_ds->value(QStringLiteral("Fun_EMail")).toString())) {
        recusa(*r);
        return;
    }
    // This check queries the database, so it comes after the rule that needs nothing but the text.
    if (!validaEmail())
        return;
    if (!limitado) {
        // Without a window no times are kept.
        m_ds->setValue(QStringLiteral("Fun_LimitIni"), QVariant());
        m_ds->setValue(QStringLiteral("Fun_LimitFim"), QVariant());
    } else if (horaIncompleta
               || !FuncionarioRegras::janelaCorreta(true, m_ds->field(QStringLiteral("Fun_LimitIni")).toTime(),
                                                    m_ds->field(QStringLiteral("Fun_LimitFim")).toTime())) {
        // Both boxes are marked because the fault may lie in either hour or in how the two relate.
        RegistryKit::paint(editHoraIni);
        RegistryKit::paint(editHoraFim);
        RegistryKit::error(QStringLiteral("O intervalo de horas de acesso está incorreto."));
        editHoraIni->setFocus();
        return;
    }

    // An AppError from the post is shown and the method ends without cancelling, unlike Inativar,
    // so what was typed is not thrown away. Other exceptions pass through to the caller.
    try {
        m_ds->post();
    } catch (const AppError &e) {
        RegistryKit::error(QStringLiteral("Erro ao gravar registro: ") + e.message());
        return;
    }
    // Reached only after a successful post; a failed one keeps the passwords for another try.
    limpaSenhas();
    RegistryKit::recordSaved();
}

// Hands both boxes to the shared password rules, together with whether the row is new, and turns
// the verdict into a message and a focused box. True lets the save go on.
bool TCadastroFuncionarios::validaSenha()
{
    const Senha::Resultado r =
        Senha::ValidarSenha(editSenha->text(), editRepeteSenha->text(), m_ds->state() == Dataset::State::Insert);
    switch (r.veredito) {
    case Senha::Veredito::Nova:
        // Just the hash enters the row. On Manter the column is not touched, so the stored
        // password stays valid.
        m_ds->setValue(QStringLiteral("Fun_Senha"), r.hash);
        return true;
    case Senha::Veredito::Manter:
        return true;
    case Senha::Veredito::Informar:
        RegistryKit::paint(editSenha);
        RegistryKit::info(QStringLiteral("Informe uma senha para o funcionário."));
        editSenha->setFocus();
        return false;
    case Senha::Veredito::Curta:
        RegistryKit::paint(editSenha);
        RegistryKit::warning(QStringLiteral("A senha deve ter pelo menos 10 caracteres."));
        editSenha->setFocus();
        return false;
    case Senha::Veredito::SemClasse:
        RegistryKit::paint(editSenha);
        RegistryKit::warning(QStringList{QStringLiteral("A senha deve conter pelo menos:"),
                                         QStringLiteral("- 1 letra maiúscula"), QStringLiteral("- 1 letra minúscula"),
                                         QStringLiteral("- 1 número"),
                                         QStringLiteral("- 1 caractere especial (!@#$%^&* etc.)")}
                                 .join(QStringLiteral("\r\n")));
        editSenha->setFocus();
        return false;
    case Senha::Veredito::Diferente:
        // The repetition is compared as in the doctors' registry, so both registries behave alike.
        RegistryKit::paint(editSenha);
        RegistryKit::paint(editRepeteSenha);
        RegistryKit::warning(QStringLiteral("As senhas não coincidem. Digite novamente."));
        editRepeteSenha->setFocus();
        return false;
    }
    // Reached when the verdict matches none of the cases above, which counts as a refusal.
    return false;
}

// The address is not another employee's of the clinic. A failure of the check itself is
// shown and does not hold the save back.
bool TCadastroFuncionarios::validaEmail()
{
    QString dono;
    try {
        // A row being inserted has no Fun_ID yet, so a null of the ID's type goes in its place.
        // For an existing employee the row's own ID is passed.
        dono = MedicosCadastro::donoEmailFuncionario(*m_ds->connection(), Session.cliId(),
                                                     m_ds->state() == Dataset::State::Insert
                                                         ? QVariant(QMetaType::fromType<qlonglong>())
                                                         : m_ds->value(QStringLiteral("Fun_ID")),
                                                     m_ds->value(QStringLiteral("Fun_EMail")).toString());
    } catch (const AppError &e) {
        RegistryKit::error(QStringLiteral("Erro: ") + e.message());
        return true;
    }
    // The answer is text in both cases: the word "False" means the address is free, and anything
    // else is shown to the user as its holder.
    if (dono == QLatin1String("False"))
        return true;
    RegistryKit::paint(editEmail);
    RegistryKit::info(QStringLiteral("O e-mail já está sendo utilizado por: ") + dono);
    editEmail->setFocus();
    return false;
}

namespace frmCadastroFuncionarios {

// Reloads the list even if it is already open, so rows read for another clinic or at an earlier
// time do not remain. It works on the shared dataset alone and does not touch the form pointer.
void PreparaMenu()
{
    Dataset *ds = DmClinica->dsFuncionario;
    // Closing first is what makes the new parameter count, since the rows are fetched again by the
    // open() below.
    ds->close();
    ds->setParam(QStringLiteral("pCli_ID"), Session.cliId());
    ds->open();
}

} // namespace frmCadastroFuncionarios
