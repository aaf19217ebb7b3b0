#include "frmExemploMedicos.h"

#include "AppError.h"
#include "CadastroBase.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QColor>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace {
// The registry's list shows at most this many doctors (the LIMIT of dsMedicos2).
constexpr int kLimite = 20;
} // namespace

TExemploMedicos::TExemploMedicos(QWidget *parent) : QWidget(parent), ds(DmClinica->dsMedicos2)
{
    setObjectName(QStringLiteral("TExemploMedicos"));
    buildLayout();
    bindControls();
    connectHandlers();
}

// Closing the form drops a pending insert or edit of the shared dataset, without asking.
TExemploMedicos::~TExemploMedicos()
{
    base->descartaPendente();
}

// Layout: every control is created here, named, and placed in Qt layouts (no fixed positions).
void TExemploMedicos::buildLayout()
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    editLocalizar = named(new QLineEdit(this), "editLocalizar");
    btnLocalizar = named(new QPushButton(QStringLiteral("Localizar"), this), "btnLocalizar");
    GrListaMedico = named(new QTableView(this), "GrListaMedico");
    btnIncluir = named(new QPushButton(QStringLiteral("Incluir"), this), "btnIncluir");
    btnAlterar = named(new QPushButton(QStringLiteral("Alterar"), this), "btnAlterar");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    btnInativarListados = named(new QPushButton(QStringLiteral("Inativar listados"), this), "btnInativarListados");
    pnlDados = named(new QWidget(this), "pnlDados");
    editNome = Forms::lineEdit(pnlDados, "editNome");
    editMail = Forms::lineEdit(pnlDados, "editMail");
    rbAtivo = named(new QRadioButton(QStringLiteral("Ativo"), pnlDados), "rbAtivo");
    rbInativo = named(new QRadioButton(QStringLiteral("Inativo"), pnlDados), "rbInativo");

    auto *busca = new QHBoxLayout;
    busca->addWidget(editLocalizar, 1);
    busca->addWidget(btnLocalizar);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnIncluir, btnAlterar, btnCancelar, btnSalvar, btnInativarListados})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *status = new QHBoxLayout;
    status->addWidget(rbAtivo);
    status->addWidget(rbInativo);
    auto *dados = new QFormLayout(pnlDados);
    dados->addRow(QStringLiteral("Nome"), editNome);
    dados->addRow(QStringLiteral("E-mail"), editMail);
    dados->addRow(QStringLiteral("Situação"), status);

    // The list takes the free height of the window; the panel keeps the height it asks for.
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(busca);
    Forms::addList(principal, GrListaMedico);
    principal->addLayout(botoes);
    Forms::addPanel(principal, pnlDados);
}

// Bindings: one DataLink on the dataset binds the controls to its fields (and so gives the
// registry base its column-to-control map); the base's list shows the rows, at most kLimite,
// with the notices of its search; the base's button states follow the row's state.
void TExemploMedicos::bindControls()
{
    link = new DataLink(ds, this);
    base = new CadastroBase(this, link);
    link->bind(editNome, "Med_Nome");
    link->bind(editMail, "Med_Mail")->setCharCase(LineEditBinding::CharCase::Lower);
    link->bindRadio({rbAtivo, rbInativo}, "Med_Status", {"A", "I"});

    DatasetGrid *grid =
        base->lista(GrListaMedico, {{"Med_CRM", "Código"}, {"Med_Nome", "Nome"}, {"Med_Mail", "E-mail"}}, kLimite);
    grid->model()->setRowColors(rowColorsByLetter("Med_Status", {{"I", {QColor(66, 219, 219), Qt::black}}}));
    base->avisosBusca(QStringLiteral("Foram encontrados mais de 20 médicos com este nome, exibindo os 20 "
                                     "primeiros, refine a busca para maiores detalhes."),
                      QStringLiteral("Nenhum médico encontrado com este nome, refine a busca para maiores detalhes."));

    ButtonStates *buttons = base->estados();
    buttons->enableIn({btnIncluir, editLocalizar, btnLocalizar, GrListaMedico, btnInativarListados},
                      RowState::NoRow | RowState::Browsing);
    buttons->enableIn(btnAlterar, RowState::Browsing);
    buttons->enableIn({btnCancelar, btnSalvar, pnlDados}, RowState::Inserting | RowState::Editing);
}

// Handlers: every one that can throw is connected guarded, so an error is shown in the default
// error box inside the handler and never crosses Qt's code.
void TExemploMedicos::connectHandlers()
{
    base->painelBusca({editLocalizar, btnLocalizar}, [this] { localizar(); }); // the button, and Enter in the box
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &TExemploMedicos::incluir);
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { ds->edit(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { RegistryKit::askCancel(ds); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TExemploMedicos::salvar);
    Forms::connectHandler(btnInativarListados, &QPushButton::clicked, this, &TExemploMedicos::inativarListados);
}

// The search panel runs it only with a name typed; the base opens the dataset and shows the
// notice of a full or an empty list.
void TExemploMedicos::localizar()
{
    base->busca([this](Dataset &d) {
        d.setParam("pCliID", Session.cliId());
        d.setParam("pMedNome", QString(Dataset::escapeLike(editLocalizar->text()) + "%"));
        d.setParam("pMedStatus", "A");
    });
}

void TExemploMedicos::incluir()
{
    ds->append();
    ds->setValue("Cli_ID", Session.cliId());
    ds->setValue("Med_Data", QDate::currentDate());
    ds->setValue("Med_Status", "A");
    ds->setValue("Med_Senha", QString(40, QLatin1Char('0')));
    for (const char *f :
         {"Med_CRMNum", "Med_CRMUF", "Med_CRMTabTISS", "Med_Conselho", "Med_CRM", "Med_Adm", "Cbo_Codigo"})
        ds->setValue(QString::fromLatin1(f), QStringLiteral("1"));
    editNome->setFocus();
}

// A failed check paints the control of its column, says why and takes the focus; the next
// save starts with every control back to its colours.
void TExemploMedicos::salvar()
{
    base->limpaDestaques();
    if (ds->value("Med_Nome").toString().trimmed().isEmpty())
        return void(base->recusa(base->controleDe("Med_Nome"), QStringLiteral("Informe o nome do médico.")));
    if (ds->value("Med_Mail").toString().trimmed().isEmpty())
        return void(base->recusa(base->controleDe("Med_Mail"), QStringLiteral("Informe um E-mail.")));
    ds->post();
    RegistryKit::recordSaved();
}

// A series: every listed doctor inactivated, all or none. The writes go through the statement
// builder inside one transaction guard, each checked to have found its row; the list is read
// again only after the commit, so a failure leaves the list and the table as they were (the
// guard rolls back, the error box says why).
void TExemploMedicos::inativarListados()
{
    if (ds->isEmpty() || !RegistryKit::ask(QStringLiteral("Inativar os médicos listados?")))
        return;
    QList<qint64> ids;
    for (ds->first(); !ds->eof(); ds->next())
        ids << ds->value("Med_ID").toLongLong();

    DbConnection &conn = *ds->connection();
    TransactionGuard tx(conn);
    for (qint64 id : std::as_const(ids)) {
        const int achadas = SqlComando::altera(conn, "vestrel35_clientes.cad_medicos")
                                .valor("Med_Status", "I")
                                .onde("Cli_ID=:pCliID AND Med_ID=:pMedID")
                                .param("pCliID", Session.cliId())
                                .param("pMedID", id)
                                .executa();
        if (achadas != 1) // removed by another user since the search: nothing is written
            throw AppError(QStringLiteral("A lista mudou desde a pesquisa; localize os médicos novamente."));
    }
    tx.commit();
    ds->refresh();
}
