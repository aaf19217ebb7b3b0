/*
 * Searches, registers, changes and removes requesting doctors in a modal dialog that works on
 * dsMedicos2, a dataset it shares with the doctor registry. AbreCadastroMedicoSolicitante is the
 * way in: it refuses while that dataset has a pending row, otherwise re-opens it, runs the dialog
 * and refreshes the list that callers choose from. Inside, Incluir and Alterar start a pending
 * row, and Salvar copies the controls into it, checks it, fills in the columns the user does not
 * type and posts it. Excluir posts by itself, changing the status instead of deleting the row.
 * Searches and new rows use status "S", which keeps the dialog to requesting doctors.
 */
#include "frmCadastroMedicoSolicitante.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
#include "Hashes.h"
#include "MedicosCadastro.h"
#include "MedicosComum.h"
#include "RegistryKit.h"
#include "Session.h"
#include "myProcsTexto.h"

using MedicosComum::criar;

// m_ds is a QPointer, so it becomes null if the shared dataset is destroyed first. The reference
// lists are opened before ligaDados binds the council and specialty combos to them.
TCadastroMedicoSolicitante::TCadastroMedicoSolicitante(QWidget *parent)
    : QDialog(parent), m_ds(DmClinica->dsMedicos2)
{
    setObjectName(QStringLiteral("TCadastroMedicoSolicitante"));
    setWindowTitle(QStringLiteral("Cadastro de Médico Solicitante"));
    MedicosComum::abreListasReferencia();
    montaTela();
    ligaDados();
}

TCadastroMedicoSolicitante::~TCadastroMedicoSolicitante()
{
    // dsMedicos2 outlives the dialog, so a row left in insert or edit would stay pending there and
    // make the next call of the opener refuse.
    m_base->descartaPendente();
}

void TCadastroMedicoSolicitante::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    Forms::addTitle(raiz, this, QStringLiteral("CADASTRO DE MÉDICOS SOLICITANTES"));

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    editLocalizar = criar<QLineEdit>(this, "editLocalizar");
    busca->addWidget(editLocalizar, 1);
    btnLocalizar = criar<QPushButton>(this, "btnLocalizar", QStringLiteral("Localizar"));
    busca->addWidget(btnLocalizar);
    raiz->addLayout(busca);

    GrListaMedico = criar<QTableView>(this, "GrListaMedico");
    GrListaMedico->verticalHeader()->hide();
    GrListaMedico->horizontalHeader()->setStretchLastSection(true);
    Forms::addList(raiz, GrListaMedico);

    pnlDados = criar<QWidget>(this, "pnlDados");
    auto *g = new QGridLayout(pnlDados);
    auto rotulo = [this](const QString &texto) { return new QLabel(texto, pnlDados); };
    lbCodigo = criar<QLabel>(pnlDados, "lbCodigo");
    lbData = criar<QLabel>(pnlDados, "lbData");
    g->addWidget(rotulo(QStringLiteral("Código")), 0, 0);
    g->addWidget(lbCodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data")), 0, 2);
    g->addWidget(lbData, 0, 3);
    editNome = criar<QLineEdit>(pnlDados, "editNome");
    g->addWidget(rotulo(QStringLiteral("Nome")), 1, 0);
    g->addWidget(editNome, 1, 1, 1, 5);
    lkpConselho = criar<QComboBox>(pnlDados, "lkpConselho");
    editCRMNum = criar<QLineEdit>(pnlDados, "editCRMNum");
    editUF = criar<QLineEdit>(pnlDados, "editUF");
    g->addWidget(rotulo(QStringLiteral("Conselho")), 2, 0);
    g->addWidget(lkpConselho, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Número")), 2, 2);
    g->addWidget(editCRMNum, 2, 3);
    g->addWidget(rotulo(QStringLiteral("UF")), 2, 4);
    g->addWidget(editUF, 2, 5);
    editCRM = criar<QLineEdit>(pnlDados, "editCRM");
    // The user does not type this value: the save composes it from the council fields. NoFocus is
    // needed as well as read-only, because a read-only box would still be a stop for the Tab key.
    editCRM->setReadOnly(true);
    editCRM->setFocusPolicy(Qt::NoFocus);
    QPalette cinza = editCRM->palette();
    cinza.setColor(QPalette::Base, QColor(224, 224, 224));
    cinza.setColor(QPalette::Text, QColor(96, 96, 96));
    editCRM->setPalette(cinza);
    lkpEspecialidade = criar<QComboBox>(pnlDados, "lkpEspecialidade");
    g->addWidget(rotulo(QStringLiteral("CRM")), 3, 0);
    g->addWidget(editCRM, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Especialidade")), 3, 2);
    g->addWidget(lkpEspecialidade, 3, 3, 1, 3);
    Forms::addPanel(raiz, pnlDados);

    auto *botoes = new QHBoxLayout;
    btnIncluir = criar<QPushButton>(this, "btnIncluir", QStringLiteral("Incluir"));
    btnAlterar = criar<QPushButton>(this, "btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = criar<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = criar<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = criar<QPushButton>(this, "btnSalvar", QStringLiteral("Salvar"));
    btnAjuda = criar<QPushButton>(this, "btnAjuda", QStringLiteral("Ajuda"));
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnCancelar, btnSalvar}) {
        // In a QDialog push buttons are auto-default, so Enter in a text box would click one of
        // them. Turning this off keeps Enter from starting an action such as Incluir.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // The two buttons outside the loop need the same setting; a single auto-default button left in
    // the dialog would still react to Enter.
    btnLocalizar->setAutoDefault(false);
    btnAjuda->setAutoDefault(false);
    botoes->addStretch(1);
    botoes->addWidget(btnAjuda);
    raiz->addLayout(botoes);
}

void TCadastroMedicoSolicitante::ligaDados()
{
    m_link = new DataLink(m_ds, this);
    m_link->bind(lbCodigo, QStringLiteral("Med_ID"));
    m_link->bind(lbData, QStringLiteral("Med_Data"));
    m_link->bind(editNome, QStringLiteral("Med_Nome"));
    m_link->bind(editCRMNum, QStringLiteral("Med_CRMNum"));
    // Letters are turned to capitals, so "sp" becomes "SP" before Salvar checks the column.
    m_link->bind(editUF, QStringLiteral("Med_CRMUF"))->setCharCase(LineEditBinding::CharCase::Upper);
    m_link->bind(editCRM, QStringLiteral("Med_CRM"))->setReadOnly(true);
    // The combo shows con_descricao while Med_CRMTabTISS holds con_codigo. Salvar passes the shown
    // text to its check, so what is tested there is the description.
    m_link->bindLookup(lkpConselho, QStringLiteral("Med_CRMTabTISS"), DmClinica->dsConselho,
                       QStringLiteral("con_codigo"), QStringLiteral("con_descricao"));
    m_link->bindLookup(lkpEspecialidade, QStringLiteral("Cbo_Codigo"), DmClinica->dsCBO, QStringLiteral("Cbo_Codigo"),
                       QStringLiteral("Cbo_Descricao"));

    m_base = new CadastroBase(this, m_link);
    m_grid = m_base->lista(GrListaMedico,
                           {{QStringLiteral("Med_CRM"), QStringLiteral("Código"), 120},
                            {QStringLiteral("Med_Nome"), QStringLiteral("Nome")}},
                           20);
    MedicosComum::avisosBusca(m_base);
    // Searches here ask for "S", so a row coloured as removed is mainly one that Excluir has just
    // set to "E" and that is still in the loaded list.
    m_grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("Med_Status"), {{QStringLiteral("E"), {MedicosComum::corRemovido(), Qt::black}},
                                                         {QStringLiteral("I"), {MedicosComum::corInativo(), Qt::black}}}));

    m_estados = m_base->estados();
    // The search and the list are locked during an insert or edit, because a new search would
    // re-open the dataset under the pending row.
    m_estados->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaMedico}, RowState::NoRow | RowState::Browsing);
    m_estados->enableIn({btnAlterar, btnExcluir}, RowState::Browsing);
    m_estados->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);

    m_base->painelBusca({.caixa = editLocalizar, .botao = btnLocalizar, .enter = false}, [this] { Localizar(); });
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TCadastroMedicoSolicitante::Incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, &TCadastroMedicoSolicitante::Alterar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TCadastroMedicoSolicitante::Cancelar);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TCadastroMedicoSolicitante::Excluir);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TCadastroMedicoSolicitante::Salvar);
    m_estados->apply();
}

void TCadastroMedicoSolicitante::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    editLocalizar->clear();
}

void TCadastroMedicoSolicitante::Localizar()
{
    // The lambda just sets the parameters of the dataset it is given; busca runs the search around
    // it. Typing "silva" gives the pattern "silva%", and an empty box gives "%". The status is
    // fixed at "S", so other doctors in the table do not appear.
    m_base->busca([this](Dataset &d) {
        d.setParam(QStringLiteral("pCliID"), Session.cliId());
        d.setParam(QStringLiteral("pMedNome"), QString(Dataset::escapeLike(editLocalizar->text()) + QLatin1Char('%')));
        d.setParam(QStringLiteral("pMedStatus"), QStringLiteral("S"));
    });
}

void TCadastroMedicoSolicitante::Incluir()
{
    if (!m_ds->isOpen()) {
        m_ds->setParam(QStringLiteral("pCliID"), Session.cliId());
        // A pattern without "%" matches only a name that is exactly "*", so the dataset opens
        // ready for append without loading the clinic's list.
        m_ds->setParam(QStringLiteral("pMedNome"), QStringLiteral("*"));
        m_ds->setParam(QStringLiteral("pMedStatus"), QStringLiteral("S"));
        m_ds->open();
    }
    m_ds->append();
    // This letter makes the row a requesting doctor. The dialog has no control for it, so it has
    // to be set here.
    m_ds->setValue(QStringLiteral("Med_Status"), QStringLiteral("S"));
    m_ds->setValue(QStringLiteral("Med_Data"), Clock::today());
    m_ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
    editNome->setFocus();
}

void TCadastroMedicoSolicitante::Alterar()
{
    // With a closed or empty list there is no current row to edit.
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    m_ds->edit();
    editNome->setFocus();
}

void TCadastroMedicoSolicitante::Cancelar()
{
    RegistryKit::askCancel(m_ds);
}

void TCadastroMedicoSolicitante::Excluir()
{
    if (!m_ds->isOpen() || m_ds->isEmpty())
        return;
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este médico, médicos excluídos podem ser recuperados "
                                         "novamente pesquisando pelo nome.")))
        return;
    // The row is kept and just its status changes, posted at once without going through Salvar.
    // Searches here ask for "S", so the doctor drops out of later results; the doctor registry
    // lists status "E" under "Removidos".
    m_ds->edit();
    m_ds->setValue(QStringLiteral("Med_Status"), QStringLiteral("E"));
    m_ds->post();
    RegistryKit::info(QStringLiteral("Status alterado para removido."));
}

void TCadastroMedicoSolicitante::Salvar()
{
    if (m_ds->state() != Dataset::State::Insert && m_ds->state() != Dataset::State::Edit)
        return;
    // The checks below read name, UF and number from the dataset, so the text in the controls must
    // be moved there first.
    m_link->commit();
    // The first failing check ends the save; its control takes the focus, unpainted.
    const std::optional<MedicosCadastro::Recusa> recusa = MedicosCadastro::verificaSolicitante(
        m_ds->value(QStringLiteral("Med_Nome")).toString(), m_ds->value(QStringLiteral("Med_CRMUF")).toString(),
        m_ds->value(QStringLiteral("Med_CRMNum")).toString(), lkpConselho->currentText(),
        lkpEspecialidade->currentText());
    // The cast to void discards the value recusa returns, so one statement can report the problem
    // and leave. The invalid QColor() is what asks for no painting. The row stays pending for
    // another try.
    if (recusa)
        return void(m_base->recusa(m_base->controleDe(recusa->coluna), recusa->mensagem, RegistryKit::info, QColor()));

    // Runs once the council, number and UF have passed the check, and writes the composed identity
    // into the pending row before the post.
    Conselho::ComporIdentidade(*m_ds);
    m_ds->setValue(QStringLiteral("Med_Nome"), myProcs::CaixaMista(m_ds->value(QStringLiteral("Med_Nome")).toString()));
    m_ds->setValue(QStringLiteral("Med_Mail"), QStringLiteral("N/P"));
    // A requesting doctor never logs in; the required password column gets the hash of a
    // random text, which nobody can guess should the row ever be made an active doctor.
    m_ds->setValue(QStringLiteral("Med_Senha"), Hashes::SHA1FromString(myProcs::GetRandomPassword(15, 1)));
    // The doctor registry marks an administrator with "X" in this column, so an empty value keeps
    // a requesting doctor from being one.
    m_ds->setValue(QStringLiteral("Med_Adm"), QString());
    m_ds->post();
    RegistryKit::recordSaved();
}

namespace frmCadastroMedicoSolicitante {

QString avisoCadastroEmEdicao()
{
    return QStringLiteral("O cadastro de médicos tem uma inclusão ou alteração em andamento. Salve ou cancele essa "
                          "alteração antes de cadastrar um médico solicitante.");
}

bool AbreCadastroMedicoSolicitante(QWidget *parent)
{
    Dataset *ds = DmClinica->dsMedicos2;
    // This test must come before the close below, since dsMedicos2 is shared and closing it would
    // drop the doctor registry's unsaved change.
    if (ds->state() == Dataset::State::Insert || ds->state() == Dataset::State::Edit) {
        RegistryKit::info(avisoCadastroEmEdicao());
        return false;
    }
    ds->close();
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pMedStatus"), QStringLiteral("S"));
    ds->setParam(QStringLiteral("pMedNome"), QStringLiteral("*"));
    ds->open();
    Forms::execModal(new TCadastroMedicoSolicitante(parent));
    // execModal returns once the dialog is closed, so the refresh picks up a doctor saved in it. A
    // closed dataset is left closed.
    if (DmClinica->dsMedicoSolicitante->isOpen())
        DmClinica->dsMedicoSolicitante->refresh();
    // True means that the dialog was shown, not that a doctor was saved.
    return true;
}

} // namespace frmCadastroMedicoSolicitante
