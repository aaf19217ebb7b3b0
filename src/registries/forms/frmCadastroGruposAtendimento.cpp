/*
 * Runs the tab where care groups are searched, added, changed, removed and restored. The
 * constructor creates the list dataset, then the widgets, then the bindings, because each stage
 * uses what the one before it made. From then on dsGrupo is the shared state: the button handlers
 * move it between browsing, inserting and editing, and the rules set in ligaDados enable the
 * controls to match. A typed change reaches the table through Salvar, which copies the controls
 * into the row, checks it and posts it. Removal takes another route, a GruposAtendimento routine
 * run on the connection, so the list is refreshed afterwards.
 */
#include "frmCadastroGruposAtendimento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "CadastroBase.h"
#include "Clock.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "GruposAtendimento.h"
#include "Guarded.h"
#include "Hashes.h"
#include "MedicosComum.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmMedicosAssociadosGrupos.h"
#include "myProcsTexto.h"

using MedicosComum::criar;

namespace {

// montaTela decodes this text with QString::fromUtf8, so the source must stay in UTF-8 or the
// accents will show wrong. The recovery steps quote the captions of the search radio, the button
// and the status radio; if those captions change, this text has to change with them.
const char kDicas[] =
    "Um grupo de atendimento reúne vários médicos que compartilham uma mesma agenda.\n"
    "O grupo é agendado como se fosse um médico; os médicos do grupo são atendidos por meio dele.\n"
    "Use o botão \"Médicos\" para associar médicos ao grupo ou retirá-los. Cada médico pertence a no máximo um "
    "grupo.\n"
    "Ao excluir um grupo, os médicos associados deixam de pertencer a ele.\n"
    "Um grupo excluído pode ser recuperado: pesquise em \"Excluídos\", clique em \"Alterar\", escolha \"Ativo\" e "
    "salve.";

} // namespace

// dsGrupo is created here but not opened: abreTela opens it on the first show. It must exist
// before ligaDados, which hands it to the DataLink, and the reference lists are opened before the
// specialty combos are bound to dsCBO.
TCadastroGruposAtendimento::TCadastroGruposAtendimento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TCadastroGruposAtendimento"));
    setWindowTitle(QStringLiteral("Cadastro de Grupos de Atendimento"));
    dsGrupo = GruposAtendimento::criaListaGrupos(DmClinica->UniConnectionCliente, this);
    MedicosComum::abreListasReferencia();
    montaTela();
    ligaDados();
}

TCadastroGruposAtendimento::~TCadastroGruposAtendimento()
{
    // A destructor body runs before QWidget deletes the child objects, so the controls and the
    // link are still alive when m_base deals with a pending row.
    m_base->descartaPendente();
}

void TCadastroGruposAtendimento::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("CADASTRO DE GRUPOS DE ATENDIMENTO"));

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    editLocalizar = criar<QLineEdit>(this, "editLocalizar");
    busca->addWidget(editLocalizar, 1);
    btnLocalizar = criar<QPushButton>(this, "btnLocalizar", QStringLiteral("Localizar"));
    busca->addWidget(btnLocalizar);
    rgStatusPEsquisa = criar<QGroupBox>(this, "rgStatusPEsquisa", QStringLiteral("Status"));
    auto *pesq = new QHBoxLayout(rgStatusPEsquisa);
    auto *rbAtivos = criar<QRadioButton>(rgStatusPEsquisa, "rbPesqAtivos", QStringLiteral("Ativos"));
    // The two radios share one parent box, so Qt keeps them exclusive, and one is checked from the
    // start. A search therefore has a definite status without the user choosing one.
    rbAtivos->setChecked(true);
    pesq->addWidget(rbAtivos);
    // The object name is a lookup key: Localizar finds this button by "rbPesqExcluidos" and reads
    // its state without testing for null, so the two must be renamed together.
    pesq->addWidget(criar<QRadioButton>(rgStatusPEsquisa, "rbPesqExcluidos", QStringLiteral("Excluídos")));
    busca->addWidget(rgStatusPEsquisa);
    raiz->addLayout(busca);

    auto *meio = new QHBoxLayout;
    GrListaGrupo = criar<QTableView>(this, "GrListaGrupo");
    GrListaGrupo->verticalHeader()->hide();
    GrListaGrupo->horizontalHeader()->setStretchLastSection(true);
    meio->addWidget(GrListaGrupo, 2);
    memoDicas = criar<QPlainTextEdit>(this, "memoDicas");
    memoDicas->setReadOnly(true);
    memoDicas->setPlainText(QString::fromUtf8(kDicas));
    meio->addWidget(memoDicas, 1);
    raiz->addLayout(meio, 1);
    auto *legendas = new QHBoxLayout;
    legendas->addWidget(MedicosComum::legenda(this, "lbLegendaExcluido", QStringLiteral("Grupo Excluído"),
                                              MedicosComum::corRemovido()));
    legendas->addStretch(1);
    raiz->addLayout(legendas);

    // The record's fields and their labels are children of this panel, so ligaDados can lock or
    // unlock the entire edit area by enabling this one widget.
    pnlDados = criar<QWidget>(this, "pnlDados");
    auto *g = new QGridLayout(pnlDados);
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, pnlDados); };
    lbCodigo = criar<QLabel>(pnlDados, "lbCodigo");
    lbData = criar<QLabel>(pnlDados, "lbData");
    lbDataAlteracao = criar<QLabel>(pnlDados, "lbDataAlteracao");
    lbDataExclusao = criar<QLabel>(pnlDados, "lbDataExclusao");
    g->addWidget(rotulo(QStringLiteral("Código")), 0, 0);
    g->addWidget(lbCodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Cadastro")), 0, 2);
    g->addWidget(lbData, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Alteração")), 0, 4);
    g->addWidget(lbDataAlteracao, 0, 5);
    g->addWidget(rotulo(QStringLiteral("Exclusão")), 0, 6);
    g->addWidget(lbDataExclusao, 0, 7);
    editNome = criar<QLineEdit>(pnlDados, "editNome");
    g->addWidget(rotulo(QStringLiteral("Nome")), 1, 0);
    // The grid has eight columns, 0 to 7. The name takes columns 1 to 5 on this row, which leaves
    // 6 and 7 for the status box.
    g->addWidget(editNome, 1, 1, 1, 5);
    rgStatus = criar<QGroupBox>(pnlDados, "rgStatus", QStringLiteral("Status"));
    auto *st = new QHBoxLayout(rgStatus);
    // "Ativo" is the one choice because removal does not go through this box. A removed group
    // holds "R", which has no button here; picking "Ativo" while editing is what brings it back.
    st->addWidget(criar<QRadioButton>(rgStatus, "rbAtivo", QStringLiteral("Ativo")));
    g->addWidget(rgStatus, 1, 6, 1, 2);
    lkpEspecialidade = criar<QComboBox>(pnlDados, "lkpEspecialidade");
    lkpEspecialidade2 = criar<QComboBox>(pnlDados, "lkpEspecialidade2");
    g->addWidget(rotulo(QStringLiteral("Especialidade")), 2, 0);
    g->addWidget(lkpEspecialidade, 2, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Especialidade 2")), 2, 4);
    g->addWidget(lkpEspecialidade2, 2, 5, 1, 3);
    Forms::addPanel(raiz, pnlDados);

    auto *botoes = new QHBoxLayout;
    btnIncluir = criar<QPushButton>(this, "btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = criar<QPushButton>(this, "btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = criar<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = criar<QPushButton>(this, "btnSalvar", QStringLiteral("Salvar"));
    btnMedicos = criar<QPushButton>(this, "btnMedicos", QStringLiteral("Médicos"));
    btnAjuda = criar<QPushButton>(this, "btnAjuda", QStringLiteral("Ajuda"));
    // btnAjuda is left out of this list so that it can be added after the stretch, at the far
    // right.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnCancelar, btnSalvar, btnMedicos})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(btnAjuda);
    raiz->addLayout(botoes);
}

// Wires the finished widgets to dsGrupo. The order matters: CadastroBase is built on m_link,
// m_estados comes from m_base, and the final apply needs the rules and the hook to be registered
// already.
void TCadastroGruposAtendimento::ligaDados()
{
    m_link = new DataLink(dsGrupo, this);
    m_link->bind(lbCodigo, QStringLiteral("Med_ID"));
    m_link->bind(lbData, QStringLiteral("Med_Data"));
    m_link->bind(lbDataAlteracao, QStringLiteral("Med_DataAlteracao"));
    m_link->bind(lbDataExclusao, QStringLiteral("Med_DataExclusao"));
    m_link->bind(editNome, QStringLiteral("Med_Nome"));
    m_link->bindRadio(rgStatus, QStringLiteral("Med_Status"), {QStringLiteral("G")});
    // Both specialty combos take their choices from the same dsCBO and show Cbo_Descricao. They
    // differ in the column of the group row they serve, Cbo_Codigo here and Cbo_Codigo2 below.
    m_link->bindLookup(lkpEspecialidade, QStringLiteral("Cbo_Codigo"), DmClinica->dsCBO, QStringLiteral("Cbo_Codigo"),
                       QStringLiteral("Cbo_Descricao"));
    m_link->bindLookup(lkpEspecialidade2, QStringLiteral("Cbo_Codigo2"), DmClinica->dsCBO,
                       QStringLiteral("Cbo_Codigo"), QStringLiteral("Cbo_Descricao"));

    m_base = new CadastroBase(this, m_link);
    m_base->aoMostrar([this] { abreTela(); });
    m_grid = m_base->lista(GrListaGrupo, {{QStringLiteral("Med_ID"), QStringLiteral("Código"), 80},
                                          {QStringLiteral("Med_Nome"), QStringLiteral("Nome")}});
    // Just the letter "R" has an entry, so active groups keep the normal colours. The background
    // comes from the same corRemovido() as the legend under the list, which keeps the two in step.
    m_grid->model()->setRowColors(rowColorsByLetter(
        QStringLiteral("Med_Status"), {{QStringLiteral("R"), {MedicosComum::corRemovido(), Qt::black}}}));

    m_estados = m_base->estados();
    // Searching and moving in the list are locked while a row is being inserted or edited, since
    // re-opening dsGrupo or leaving the row would disturb the pending change.
    m_estados->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaGrupo}, RowState::NoRow | RowState::Browsing);
    // These act on the current group, so NoRow is left out: with an empty or closed list they stay
    // disabled.
    m_estados->enableIn({btnAlterar, btnExcluir, btnMedicos}, RowState::Browsing);
    m_estados->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
    // Narrows the rule above for btnMedicos: Browsing enables it, and this hook turns it off again
    // when the row's status is "R". The state is tested first so that the status is read only when
    // there is a current row.
    m_estados->onApply([this](RowState estado) {
        // A removed group has no members to manage.
        if (estado == RowState::Browsing)
            btnMedicos->setEnabled(dsGrupo->value(QStringLiteral("Med_Status")).toString() != QLatin1String("R"));
    });

    m_base->painelBusca({.caixa = editLocalizar, .botao = btnLocalizar, .enter = false}, [this] { Localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TCadastroGruposAtendimento::Incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TCadastroGruposAtendimento::Alterar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TCadastroGruposAtendimento::Cancelar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TCadastroGruposAtendimento::Excluir);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TCadastroGruposAtendimento::Salvar);
    Forms::connectHandler(btnMedicos, &QPushButton::clicked, this, &TCadastroGruposAtendimento::Medicos);
    // Comes last so that the starting state already follows the rules and the hook above, before
    // the user can click anything.
    m_estados->apply();
}

// The first show: what the form reads only when the user sees it.
void TCadastroGruposAtendimento::abreTela()
{
    editLocalizar->clear();
    // Every active group of the clinic.
    abreGrupos(QStringLiteral("%"), QStringLiteral("G"));
}

// The one place that loads dsGrupo. The parameters are set between close and open so that the
// query runs with the new values. padrao is used as a LIKE pattern as it stands, so callers escape
// typed text and add the wildcard themselves; status is "G" or "R". Closing would lose a pending
// row, so call it only when none is being edited.
void TCadastroGruposAtendimento::abreGrupos(const QString &padrao, const QString &status)
{
    dsGrupo->close();
    dsGrupo->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGrupo->setParam(QStringLiteral("pGrpNome"), padrao);
    dsGrupo->setParam(QStringLiteral("pGrpStatus"), status);
    dsGrupo->open();
}

void TCadastroGruposAtendimento::Localizar()
{
    const QString texto = editLocalizar->text();
    const bool excluidos = rgStatusPEsquisa->findChild<QRadioButton *>(QStringLiteral("rbPesqExcluidos"))->isChecked();
    // The typed text is escaped first and the wildcard added after, since the other order would
    // escape the wildcard too. "Card" with "Excluídos" checked gives the pattern "Card%" and
    // status "R"; an empty box gives "%", which lists the groups of the chosen status whatever
    // their name.
    abreGrupos(Dataset::escapeLike(texto) + QLatin1Char('%'), excluidos ? QStringLiteral("R") : QStringLiteral("G"));
    // The list has no limit: the notice stands for exactly twenty groups.
    const int linhas = dsGrupo->recordCount();
    if (linhas == 20)
        RegistryKit::limitNotice(QStringLiteral("Foram encontrados mais de 20 grupos com este nome, exibindo os 20 "
                                                "primeiros, refine a busca para maiores detalhes."));
    else if (linhas == 0)
        RegistryKit::info(QStringLiteral("Nenhum grupo encontrado com este nome, refine a busca para maiores "
                                         "detalhes."));
}

void TCadastroGruposAtendimento::Incluir()
{
    // A row can be appended only to an open dataset. The list is loaded with the same values that
    // abreTela uses.
    if (!dsGrupo->isOpen())
        abreGrupos(QStringLiteral("%"), QStringLiteral("G"));
    dsGrupo->append();
    const QDate hoje = Clock::today();
    // A group is stored in the doctors' table, so columns that describe a doctor get fixed fillers
    // here instead of being asked of the user. The password column receives the hash of a random
    // text that is not kept anywhere in this method.
    const std::pair<const char *, QVariant> valores[] = {
        {"Med_Status", QStringLiteral("G")},
        {"Med_Data", hoje},
        {"Cli_ID", Session.cliId()},
        {"Med_Senha", Hashes::SHA1FromString(myProcs::GetRandomPassword(15, 1))},
        {"Med_EnviaEmail", QStringLiteral("N")},
        {"Med_Mail", QStringLiteral("NAO DISPONIVEL")},
        {"Med_CRMNum", QStringLiteral("00000000")},
        {"Med_CRMUF", QStringLiteral("OO")},
        {"Med_CRMTabTISS", QStringLiteral("00")},
        {"Med_CRM", QStringLiteral("CGPGRUPOTIPO2")},
        {"Med_Conselho", QStringLiteral("CGC")},
        {"Med_Adm", QStringLiteral(" ")},
    };
    // The values go into the pending row; nothing is stored until Salvar posts it.
    for (const auto &[campo, valor] : valores)
        dsGrupo->setValue(QString::fromLatin1(campo), valor);
    // A new group starts as "G", so its status is not open to choice. Qt keeps a widget that was
    // disabled explicitly disabled even when its parent is enabled, so this holds after pnlDados
    // is unlocked, and until Alterar enables the box again.
    rgStatus->setEnabled(false);
    // Focus is set after append because pnlDados is disabled outside inserting and editing, and Qt
    // gives no focus to a disabled widget.
    editNome->setFocus();
}

void TCadastroGruposAtendimento::Alterar()
{
    if (!dsGrupo->isOpen() || dsGrupo->isEmpty())
        return;
    dsGrupo->edit();
    // The date is taken when editing starts, not at the save: a group opened before midnight and
    // saved after it keeps the earlier day. Cancelling drops the date with the rest of the pending
    // row.
    dsGrupo->setValue(QStringLiteral("Med_DataAlteracao"), Clock::today());
    // Undoes the lock that Incluir may have left on the box. Without this a removed group could
    // not be set back to "Ativo".
    rgStatus->setEnabled(true);
    editNome->setFocus();
}

void TCadastroGruposAtendimento::Cancelar()
{
    RegistryKit::askCancel(dsGrupo);
}

void TCadastroGruposAtendimento::Salvar()
{
    // Leaves at once when no row is pending, since there would be nothing to post.
    if (dsGrupo->state() != Dataset::State::Insert && dsGrupo->state() != Dataset::State::Edit)
        return;
    // Moves what is still in the controls into the row. It must precede the check, which reads
    // Med_Nome from dsGrupo and not from editNome.
    m_link->commit();
    // A refusal carries a message and the name of the column at fault; controleDe turns that
    // column into its bound control, or null when there is none. The row stays pending, so the
    // user can correct it and save again. The specialty is judged by the text shown, not by its
    // code.
    if (const auto recusa = GruposAtendimento::verificaGrupo(dsGrupo->value(QStringLiteral("Med_Nome")).toString(),
                                                             lkpEspecialidade->currentText())) {
        RegistryKit::info(recusa->mensagem);
        if (QWidget *controle = m_base->controleDe(recusa->coluna))
            controle->setFocus();
        return;
    }
    // Done after the check and before the post, so a refused save leaves the name as it was typed.
    dsGrupo->setValue(QStringLiteral("Med_Nome"),
                      myProcs::CaixaMista(dsGrupo->value(QStringLiteral("Med_Nome")).toString()));
    dsGrupo->post();
    RegistryKit::recordSaved();
}

void TCadastroGruposAtendimento::Excluir()
{
    if (!dsGrupo->isOpen() || dsGrupo->isEmpty())
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este grupo, grupos excluídos podem ser recuperados novamente "
                                         "pesquisando pelo nome.")))
        return;
    // The removal runs on the connection and not as an edit of dsGrupo. It returns a text that is
    // shown whatever the outcome, so success is not told apart from failure here.
    const QString retorno = GruposAtendimento::removeGrupo(*dsGrupo->connection(), Session.cliId(),
                                                           dsGrupo->value(QStringLiteral("Med_ID")));
    Dialogs::showMessage(retorno);
    // The dataset did not make the change itself, so it has to be read again for the list to show
    // it.
    dsGrupo->refresh();
}

void TCadastroGruposAtendimento::Medicos()
{
    if (!dsGrupo->isOpen() || dsGrupo->isEmpty())
        return;
    // The dialog gets copies of the group's ID and name, not the dataset, so it does not depend on
    // the current row of dsGrupo. execModal frees it when it closes.
    Forms::execModal(new TMedicosAssociadosGrupos(
        {.GrupoIDAssociado = dsGrupo->value(QStringLiteral("Med_ID")).toLongLong(),
         .GrupoIDNomeAssociado = dsGrupo->value(QStringLiteral("Med_Nome")).toString()},
        this));
}

namespace frmCadastroGruposAtendimento {

void PreparaMenu()
{
    // Just the reference lists are refreshed here. The groups themselves are loaded by abreTela
    // when the form is first shown.
    MedicosComum::atualizaListasReferencia();
}

} // namespace frmCadastroGruposAtendimento
