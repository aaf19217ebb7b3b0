/*
 * Lets the user list, add, alter and logically delete one patient's implants. The dialog edits the
 * shared dataset DmClinica->dsImplantesPaciente, which prepararDados() points at a patient, and
 * uses two queries of its own for the patient's heading and the list of doctors. A DataLink
 * carries values between the dataset and the controls, and ButtonStates enables buttons, grid and
 * panel according to the dataset's state. An edit runs from novo() or alterar() to salvar() or
 * cancelar(); salvar() posts only when ImplantesRegras refuses no field. Since the dataset
 * outlives the dialog, both closing and destroying the dialog drop a pending edit.
 */
#include "frmImplantesPaciente.h"

#include "Clock.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "CadastrosConsultas.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ImplantesRegras.h"
#include "RegistryKit.h"
#include "ScrollHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmImplantesPaciente;

namespace {

// Background of a refused control in salvar(). It has the same RGB as the legend's "Entrar em
// Contato", but the two are set independently.
const QColor kRecusado(240, 79, 83);

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

// The legend of the implants' colours, under both lists.
QWidget *legendaImplantes(QWidget *parent);

// Kept outside the unnamed namespace, with external linkage, so that it can be called from another
// source file. The returned box belongs to the given parent.
QWidget *legendaImplantes(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("pnlLegenda"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The legend holds its own copy of the colours, while the rows take theirs from
    // ImplantesRegras::corLinha(). A colour changed in the rules must be changed here as well.
    const struct
    {
        QColor cor;
        const char *texto;
    } itens[] = {{QColor(255, 251, 240), "Não teve contato"}, {QColor(227, 244, 253), "Contato Feito"},
                 {QColor(196, 236, 189), "Renovada"},         {QColor(255, 185, 185), "Não Renovar"},
                 {QColor(156, 174, 245), "Agendado"},         {QColor(255, 255, 187), "Aguardando retorno"},
                 {QColor(240, 79, 83), "Entrar em Contato"}};
    for (const auto &i : itens) {
        auto *shape = new QLabel(box);
        shape->setFixedSize(14, 14);
        shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(i.cor.name()));
        row->addWidget(shape);
        row->addWidget(new QLabel(QString::fromUtf8(i.texto), box));
    }
    row->addStretch();
    return box;
}

// Points the shared dataset at a patient. An open dataset is refreshed with the new clinic and
// patient and keeps the pStatus it already had; only a closed one gets pStatus "A" before it is
// opened. A caller that needs a particular status on an open dataset therefore has to set it
// itself.
void frmImplantesPaciente::prepararDados(qint64 pacCodigo)
{
    CatalogDataset *d = DmClinica->dsImplantesPaciente;
    d->setParam(QStringLiteral("pCliID"), Session.cliId());
    d->setParam(QStringLiteral("ppaccodigo"), pacCodigo);
    if (d->isOpen()) {
        d->refresh();
    } else {
        d->setParam(QStringLiteral("pStatus"), QStringLiteral("A"));
        d->open();
    }
}

// The two queries are created first because bindFields() links controls to them, and buildLayout()
// must precede bindFields() because the latter uses the widgets. Both queries are opened later, by
// showEvent().
TImplantesPaciente::TImplantesPaciente(const Aberturas::ImplantesPaciente &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("ImplantesPaciente"));
    setWindowTitle(QStringLiteral("Implantes Paciente"));
    dsPaciente = CadastrosConsultas::criaPacienteImplante(DmClinica->UniConnectionCliente, this);
    dsMedicoImp = CadastrosConsultas::criaMedicosImplante(DmClinica->UniConnectionCliente, this);
    buildLayout();
    bindFields();
    ImplantesPaciente = this;
}

// Covers a dialog destroyed without passing through reject(). Without the cancel, the shared
// dataset would stay in Insert or Edit state for its next user. DmClinica may already be gone at
// this point, hence the null check on ds().
TImplantesPaciente::~TImplantesPaciente()
{
    Dataset *d = ds();
    if (d && (d->state() == Dataset::State::Insert || d->state() == Dataset::State::Edit))
        d->cancel();
}

// Looks the dataset up on each call instead of storing it, so a DmClinica that has gone gives
// null. The destructor and reject() test for that; the editing methods expect the dataset to
// exist.
Dataset *TImplantesPaciente::ds() const
{
    return DmClinica ? DmClinica->dsImplantesPaciente : nullptr;
}

// Creates the widgets only; bindFields() gives them their fields. The data controls are children
// of pnlDados, so enabling or disabling that panel switches them all at once.
void TImplantesPaciente::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("IMPLANTES DO PACIENTE"));

    auto *cab = new QHBoxLayout;
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lbPac_Codigo = label("lbPac_Codigo");
    lbPac_Nome = label("lbPac_Nome");
    lbPac_Fone1 = label("lbPac_Fone1");
    lbPac_Fone2 = label("lbPac_Fone2");
    cab->addWidget(Forms::labelled(this, QStringLiteral("Prontuário"), lbPac_Codigo, Forms::Caption::Plain));
    cab->addWidget(Forms::labelled(this, QStringLiteral("Paciente"), lbPac_Nome, Forms::Caption::Plain), 1);
    cab->addWidget(Forms::labelled(this, QStringLiteral("Fone 1"), lbPac_Fone1, Forms::Caption::Plain));
    cab->addWidget(Forms::labelled(this, QStringLiteral("Fone 2"), lbPac_Fone2, Forms::Caption::Plain));
    root->addLayout(cab);

    GrListaImplantes = new QTableView(this);
    GrListaImplantes->setObjectName(QStringLiteral("GrListaImplantes"));
    root->addWidget(GrListaImplantes, 1);
    Forms::keepRows(GrListaImplantes, 3);
    root->addWidget(legendaImplantes(this));

    pnlDados = new QWidget(this);
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    root->addWidget(pnlDados);
    auto *g = new QGridLayout(pnlDados);
    editImp_Numero = new QLineEdit(pnlDados);
    editImp_Numero->setObjectName(QStringLiteral("editImp_Numero"));
    editImp_TipoIH = new QLineEdit(pnlDados);
    editImp_TipoIH->setObjectName(QStringLiteral("editImp_TipoIH"));
    dtImp_DataProxContato = dateEdit(pnlDados, "dtImp_DataProxContato");
    dtImp_DataContato = dateEdit(pnlDados, "dtImp_DataContato");
    dtImp_DataRenovacao = dateEdit(pnlDados, "dtImp_DataRenovacao");
    dtImpData = dateEdit(pnlDados, "dtImpData");
    // The order of these options is tied to the letters passed to bindRadio() in bindFields(). An
    // option inserted or moved here needs the same change there, or the wrong letter is stored.
    rgImp_Solucao = Forms::radioGroup(pnlDados, "rgImp_Solucao", QStringLiteral("Solução tomada:"),
                               {QStringLiteral("Nenhuma"), QStringLiteral("Renovada"), QStringLiteral("Não renovar"),
                                QStringLiteral("Agendado"), QStringLiteral("Aguardando retorno"),
                                QStringLiteral("Entrar em contato")},
                               3, nullptr, Forms::Fill::ByRow);
    memoImp_Justificativa = new QPlainTextEdit(pnlDados);
    memoImp_Justificativa->setObjectName(QStringLiteral("memoImp_Justificativa"));
    memoImp_Justificativa->setMaximumHeight(70);
    // Both sides share these options, matched by position with the letters L, C, R and E in
    // bindFields(). The "." entry stands first and so corresponds to "L".
    const QStringList lados = {QStringLiteral("."), QStringLiteral("Colocado"), QStringLiteral("Retirado"),
                               QStringLiteral("Retirado e Colocado")};
    rgImpEsqColocaRetira = Forms::radioGroup(pnlDados, "rgImpEsqColocaRetira", QStringLiteral("Lado Esquerdo"), lados, 2, nullptr, Forms::Fill::ByRow);
    rgImpDirColocaRetira = Forms::radioGroup(pnlDados, "rgImpDirColocaRetira", QStringLiteral("Lado Direito"), lados, 2, nullptr, Forms::Fill::ByRow);
    cbMedico = new QComboBox(pnlDados);
    cbMedico->setObjectName(QStringLiteral("cbMedico"));
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Número do implante"), editImp_Numero, Forms::Caption::Plain), 0, 0);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Tipo do IH"), editImp_TipoIH, Forms::Caption::Plain), 0, 1);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Data de Atendimento"), dtImpData, Forms::Caption::Plain), 0, 2);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Data do próx. controle"), dtImp_DataProxContato, Forms::Caption::Plain), 0, 3);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Data do contato:"), dtImp_DataContato, Forms::Caption::Plain), 1, 0);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Data de renovação"), dtImp_DataRenovacao, Forms::Caption::Plain), 1, 1);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Médico:"), cbMedico, Forms::Caption::Plain), 1, 2, 1, 2);
    g->addWidget(rgImp_Solucao, 2, 0, 1, 2);
    g->addWidget(rgImpEsqColocaRetira, 2, 2);
    g->addWidget(rgImpDirColocaRetira, 2, 3);
    g->addWidget(Forms::labelled(pnlDados, QStringLiteral("Observações ou Justificativas:"), memoImp_Justificativa, Forms::Caption::Plain), 3, 0, 1, 4);

    auto *bar = new QHBoxLayout;
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter in a line edit
    // could then press one of them. The flag is passed for every button of this bar.
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoAutoDefault);
    };
    btnNovo = button("btnNovo", QStringLiteral("Novo"));
    btnAlterar = button("btnAlterar", QStringLiteral("Alterar"));
    btnExcluir = button("btnExcluir", QStringLiteral("Excluir"));
    btnCancelar = button("btnCancelar", QStringLiteral("Cancelar"));
    btnSalvar = button("btnSalvar", QStringLiteral("Salvar"));
    bar->addStretch();
    // Added after the stretch, so "Fechar" sits at the far end, apart from the editing buttons.
    btnFechar = button("btnFechar", QStringLiteral("Fechar"));
    root->addLayout(bar);
}

// Connects the widgets to the data, the states and the handlers. It has to run once, after
// buildLayout(), and it needs DmClinica because the link and the grid are built directly on ds().
void TImplantesPaciente::bindFields()
{
    m_paciente = new DataLink(dsPaciente, this);
    m_paciente->bind(lbPac_Codigo, QStringLiteral("Pac_Codigo"));
    m_paciente->bind(lbPac_Nome, QStringLiteral("Pac_Nome"));
    m_paciente->bind(lbPac_Fone1, QStringLiteral("Pac_Fone1"));
    m_paciente->bind(lbPac_Fone2, QStringLiteral("Pac_Fone2"));

    Dataset *d = ds();
    m_link = new DataLink(d, this);
    // Without auto-edit, changing a control does not put the dataset into Edit state. An
    // alteration has to start in alterar(), which also records who made it and when.
    m_link->setAutoEdit(false);
    m_link->bind(editImp_Numero, QStringLiteral("Imp_Numero"));
    m_link->bind(editImp_TipoIH, QStringLiteral("Imp_TipoIH"));
    m_link->bind(dtImp_DataProxContato, QStringLiteral("Imp_DataProxContato"));
    m_link->bind(dtImp_DataContato, QStringLiteral("Imp_DataContato"));
    m_link->bind(dtImp_DataRenovacao, QStringLiteral("Imp_DataRenovacao"));
    m_link->bind(dtImpData, QStringLiteral("ImpData"));
    // Letters pair with the radio buttons by position. For example, the fourth option, "Agendado",
    // is stored as "A", and the fifth, "Aguardando retorno", as "G".
    m_link->bindRadio(rgImp_Solucao, QStringLiteral("Imp_Solucao"),
                      {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("N"), QStringLiteral("A"),
                       QStringLiteral("G"), QStringLiteral("E")});
    const QStringList lados = {QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("E")};
    m_link->bindRadio(rgImpEsqColocaRetira, QStringLiteral("ImpEsqColocaRetira"), lados);
    m_link->bindRadio(rgImpDirColocaRetira, QStringLiteral("ImpDirColocaRetira"), lados);
    m_link->bind(memoImp_Justificativa, QStringLiteral("Imp_Justificativa"));
    // The combo shows Med_Nome but stores Med_ID in the implant. Its entries come from
    // dsMedicoImp, which is opened only at the first show.
    m_link->bindLookup(cbMedico, QStringLiteral("Med_ID"), dsMedicoImp, QStringLiteral("Med_ID"),
                       QStringLiteral("Med_Nome"));

    m_grid = new DatasetGrid(GrListaImplantes, d, this);
    m_grid->setColumns({{QStringLiteral("ImpData"), QStringLiteral("Data Atendimento")},
                        {QStringLiteral("Imp_DataProxContato"), QStringLiteral("Data Próx Controle")},
                        {QStringLiteral("Imp_DataRenovacao"), QStringLiteral("Data Renovação")},
                        {QStringLiteral("Imp_Numero"), QStringLiteral("Nº Implante")},
                        {QStringLiteral("Imp_TipoIH"), QStringLiteral("Tipo IH")},
                        {QStringLiteral("Lado Esquerdo"), QStringLiteral("Esquerdo")},
                        {QStringLiteral("Lado Direito"), QStringLiteral("Direito")},
                        {QStringLiteral("Imp_DataContato"), QStringLiteral("Data do Contato")},
                        {QStringLiteral("Solucao Tomada"), QStringLiteral("Solução")},
                        {QStringLiteral("Imp_Justificativa"), QStringLiteral("Observações ou Justficativas")},
                        {QStringLiteral("usu_idincluiu"), QStringLiteral("ID Usuario Incluiu o Registro")},
                        {QStringLiteral("UsuIncluiu"), QStringLiteral("Origem Inclusão")},
                        {QStringLiteral("Imp_DataIncluiu"), QStringLiteral("Data Inclusão")},
                        {QStringLiteral("usu_idalterou"), QStringLiteral("ID Usuario Alterou o Registro")},
                        {QStringLiteral("UsuAlterou"), QStringLiteral("Origem Alteração")},
                        {QStringLiteral("Imp_DataAlterou"), QStringLiteral("Data alteração do registro")}});
    // The colour depends on both the contact field and the solution letter. When the rules give no
    // valid colour, an empty RowColors is returned; otherwise the text is forced to black over the
    // coloured background.
    m_grid->model()->setRowColors([](const GridRow &row) -> RowColors {
        const QColor cor = ImplantesRegras::corLinha(row.text(QStringLiteral("Imp_Contato")),
                                                     row.text(QStringLiteral("Imp_Solucao")));
        if (!cor.isValid())
            return {};
        return {cor, Qt::black};
    });

    // With no row only "Novo" is enabled; while browsing, "Alterar", "Excluir" and the grid join
    // it; while inserting or editing, only "Cancelar", "Salvar" and the panel are. Disabling the
    // grid during an edit keeps the user from picking another row halfway. "Fechar" has no rule
    // here, so it can be used in any state.
    m_buttons = new ButtonStates(m_link, this);
    const RowStates semLinha = RowState::NoRow;
    const RowStates navegando = RowState::Browsing;
    const RowStates editando = RowState::Inserting | RowState::Editing;
    m_buttons->enableIn(btnNovo, semLinha | navegando);
    m_buttons->enableIn({btnAlterar, btnExcluir, GrListaImplantes}, navegando);
    m_buttons->enableIn({btnCancelar, btnSalvar, pnlDados}, editando);

    Forms::connectHandler(btnNovo, &QPushButton::clicked, this, [this] { novo(); });
    Forms::connectHandler(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
}

// On the first show only, loads the patient's heading and the doctors for the session's clinic.
// The implants themselves are not opened here: that is done by prepararDados(), called beforehand
// or, failing that, by novo(). The property is set before loading, so showing the same dialog
// again does not reload.
void TImplantesPaciente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    setProperty("vestrelShown", true);
    Forms::guarded([this] {
        dsPaciente->close();
        dsPaciente->setParam(QStringLiteral("pCLIID"), Session.cliId());
        dsPaciente->setParam(QStringLiteral("pPacCodigo"), m_abertura.ImplantePacCodigo);
        dsPaciente->open();
        dsMedicoImp->close();
        dsMedicoImp->setParam(QStringLiteral("pCliID"), Session.cliId());
        dsMedicoImp->open();
    });
}

// QDialog also routes the Escape key here, so that way out drops a pending edit too. In Browse
// state there is nothing to cancel and the dialog simply closes.
void TImplantesPaciente::reject()
{
    // "Fechar" and the window's button drop a pending inclusion or alteration.
    Forms::guarded([this] {
        Dataset *d = ds();
        if (d && (d->state() == Dataset::State::Insert || d->state() == Dataset::State::Edit))
            d->cancel();
    });
    QDialog::reject();
}

// Starts an inclusion and leaves the dataset in Insert state; nothing is written until salvar().
// If the dataset is closed it is first opened for this dialog's patient. The patient code, the
// author, the dates and the active status are filled in here because the panel offers no control
// for most of them.
void TImplantesPaciente::novo()
{
    Dataset *d = ds();
    if (!d->isOpen())
        prepararDados(m_abertura.ImplantePacCodigo);
    // The number comes first, so a failing routine leaves no half-made row.
    const auto linha = ImplantesRegras::ultimoNumero(*d->connection(), Session.cliId(), m_abertura.ImplantePacCodigo);
    d->append();
    d->setValue(QStringLiteral("usu_idincluiu"), Session.usuIDLogin);
    d->setValue(QStringLiteral("usu_identificacaoincluiu"), Session.usuSistemaLogin);
    d->setValue(QStringLiteral("Imp_DataIncluiu"), Clock::today());
    d->setValue(QStringLiteral("pac_codigo"), m_abertura.ImplantePacCodigo);
    d->setValue(QStringLiteral("ImpData"), Clock::today());
    d->setValue(QStringLiteral("ImpStatus"), QStringLiteral("A"));
    // numeroProposto() may give no number, and then Imp_Numero is left unset for the user to type.
    if (const auto numero = ImplantesRegras::numeroProposto(linha, m_abertura.ImplantePacCodigo))
        d->setValue(QStringLiteral("Imp_Numero"), *numero);
    editImp_Numero->setFocus();
}

// Needs the dataset in Edit state already, so callers run edit() first. The values become part of
// the pending row, and a cancel discards them with the rest.
void TImplantesPaciente::marcarAlteracao()
{
    Dataset *d = ds();
    d->setValue(QStringLiteral("usu_idalterou"), Session.usuIDLogin);
    d->setValue(QStringLiteral("usu_identificacaoalterou"), Session.usuSistemaLogin);
    d->setValue(QStringLiteral("Imp_DataAlterou"), Clock::today());
}

// The author and date are set when the edit begins, so Imp_DataAlterou holds the day the user
// pressed "Alterar", even if the row is saved later.
void TImplantesPaciente::alterar()
{
    ds()->edit();
    marcarAlteracao();
    editImp_Numero->setFocus();
}

// The row is not removed: its ImpStatus becomes "E" and it is posted as an alteration, which also
// records who did it. The final refresh reads the list again after the change.
void TImplantesPaciente::excluir()
{
    if (!RegistryKit::ask(QStringLiteral("Deseja excluir este implante?")))
        return;
    Dataset *d = ds();
    d->edit();
    d->setValue(QStringLiteral("ImpStatus"), QStringLiteral("E"));
    marcarAlteracao();
    try {
        // A failed post would leave the dataset in Edit state with the status already changed to
        // "E". The cancel drops that change, and the rethrow still reports the original error.
        d->post();
    } catch (...) {
        Forms::guardedCleanup([d] { d->cancel(); });
        throw;
    }
    d->refresh();
}

// An earlier refused salvar() may have left controls red, so the colours are cleared together with
// the pending values. The list holds the same eight controls that salvar() examines and must grow
// with it.
void TImplantesPaciente::cancelar()
{
    ds()->cancel();
    RegistryKit::unpaint({editImp_Numero, editImp_TipoIH, dtImpData, dtImp_DataProxContato, rgImp_Solucao,
                          dtImp_DataRenovacao, rgImpEsqColocaRetira, rgImpDirColocaRetira});
}

// Maps a column name, as ImplantesRegras::camposRecusados() reports it, to the control that edits
// it. A name missing from the table gives a null pointer, so each column in the loop of salvar()
// needs an entry here.
QWidget *TImplantesPaciente::controleDe(const QString &coluna) const
{
    const QHash<QString, QWidget *> controles = {
        {QStringLiteral("Imp_Numero"), editImp_Numero},
        {QStringLiteral("Imp_TipoIH"), editImp_TipoIH},
        {QStringLiteral("ImpData"), dtImpData},
        {QStringLiteral("Imp_DataProxContato"), dtImp_DataProxContato},
        {QStringLiteral("Imp_Solucao"), rgImp_Solucao},
        {QStringLiteral("Imp_DataRenovacao"), dtImp_DataRenovacao},
        {QStringLiteral("ImpEsqColocaRetira"), rgImpEsqColocaRetira},
        {QStringLiteral("ImpDirColocaRetira"), rgImpDirColocaRetira}};
    return controles.value(coluna);
}

// Validates the pending row, posts it and returns to it in the refreshed list. Outside Insert and
// Edit state it does nothing.
void TImplantesPaciente::salvar()
{
    Dataset *d = ds();
    if (d->state() != Dataset::State::Insert && d->state() != Dataset::State::Edit)
        return;
    // Moves what is still only in the controls into the dataset. It has to come before the values
    // are copied, or the rules would judge outdated contents.
    m_link->commit();
    QVariantMap valores;
    for (const QString &n : d->fieldNames())
        valores.insert(n, d->value(n));
    // The rules receive a copy of every field, including those without a control, and answer with
    // the names of the refused columns. An empty list means the row may be posted.
    const QStringList recusados = ImplantesRegras::camposRecusados(valores);
    // Every control is examined: the failing ones red, the others back to normal.
    for (const QString &c : {QStringLiteral("Imp_Numero"), QStringLiteral("Imp_TipoIH"), QStringLiteral("ImpData"),
                             QStringLiteral("Imp_DataProxContato"), QStringLiteral("Imp_Solucao"),
                             QStringLiteral("Imp_DataRenovacao"), QStringLiteral("ImpEsqColocaRetira"),
                             QStringLiteral("ImpDirColocaRetira")}) {
        if (recusados.contains(c))
            RegistryKit::paint(controleDe(c), kRecusado);
        else
            RegistryKit::unpaint(controleDe(c));
    }
    // Returns before the post, so the dataset stays in Insert or Edit state and the user can
    // correct the red fields and save again or cancel.
    if (!recusados.isEmpty()) {
        RegistryKit::info(QStringLiteral("Preencha os campos em vermelho."));
        return;
    }
    // The key is read before and after the post because a new row may receive it only when it is
    // written. If it is still null afterwards, the earlier value is used; for an altered row
    // either reading identifies the same record.
    const QVariant id = d->value(QStringLiteral("IDModelo"));
    d->post();
    const QVariant novoId = d->value(QStringLiteral("IDModelo"));
    d->refresh();
    // The refresh rereads the rows, so the saved one is looked up again by its key to make it
    // current.
    d->locate(QStringLiteral("IDModelo"), novoId.isNull() ? id : novoId);
    RegistryKit::recordSaved();
}
