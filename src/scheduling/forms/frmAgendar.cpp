/*
 * Runs the dialog that books or alters one appointment: it shows the patient, the slot, the
 * patient's last appointments and the lines of an exam guide. Edits go through bindings into
 * datasets owned by the shared DmClinica module, and btnSalvarClick gathers them into one
 * Agendar::Pedido that Agendar::grava writes. The operators must be loaded through
 * carregaOperadoras before the dialog is shown, because FormShow derives defaults and the operator
 * of reference from that list. Choosing an operator or loading a patient drives two rules, one for
 * the origin and one for the kind of appointment. The exam lines are edited through callbacks
 * registered with defineAcoesLinhasSADT.
 */
#include "frmAgendar.h"

#include "AgendaConexao.h"
#include "AgendarConsultas.h"
#include "AgendarGravacao.h"
#include "Clock.h"
#include "ColorCodes.h"
#include "DataBindings.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "RtfTextBinding.h"
#include "Session.h"
#include "frmCadastroPacientes.h"
#include "frmLocalizarPaciente.h"
#include "meusProcedimentos.h"

#include <QAction>
#include <QCheckBox>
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
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace frmAgendar;

namespace {

const QString kIdCliente = QStringLiteral("pCliID");

QLineEdit *somenteLeitura(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// Under this mask an untouched box does not read as empty: QLineEdit drops the blanks but keeps
// the separators, so text() gives "::". Whatever checks the time has to expect that and
// half-filled values.
QLineEdit *caixaHora(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setInputMask(QStringLiteral("99:99:99;_"));
    e->setMaximumWidth(90);
    return e;
}

// Starts hidden; FormShow decides on each opening whether the notice applies.
QLabel *avisoVermelho(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->setVisible(false);
    return l;
}

// The rows' colours of the last appointments (Windows colour values), the form's legend too.
QHash<QString, RowColors> coresUltimas()
{
    // A Windows colour value keeps red in the low byte and blue in the high one, the reverse of
    // the usual RGB order. For example 12320767 is 0xBBFFFF, which means red 255, green 255 and
    // blue 187, a light yellow. Hence the conversion through ColorCodes instead of giving the
    // number to QColor.
    const std::pair<const char *, qint64> cores[] = {
        {"A", 16643299}, {"F", 12171775}, {"R", 12320767}, {"C", 16766463},
        {"J", 12446916}, {"T", 7709439},  {"P", 16101020}, {"E", 12632256},
    };
    QHash<QString, RowColors> h;
    for (const auto &[letra, cor] : cores)
        h.insert(QString::fromLatin1(letra), RowColors{ColorCodes::fromWindows(cor), QColor(Qt::black)});
    return h;
}

// Reduces a date or a date with time to the day, so that the kind rule compares whole days. A null
// value gives an invalid QDate.
QDate comoData(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

// The order matters: the datasets exist before bindControls links widgets to them, buildLayout
// creates those widgets first, and connectHandlers needs m_operadora, which bindControls creates.
// Nothing is queried for the slot here; that waits for FormShow.
TAgendar::TAgendar(const frmAgendar::Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("Agendar"));
    setWindowTitle(QStringLiteral("Agendar"));
    DbConnection *conn = DmClinica->UniConnectionCliente;
    dsOpMed = new Dataset(conn, this);
    dsOpMed->setObjectName(QStringLiteral("dsOpMed"));
    dsDesistencia = Agendar::novaDesistencia(conn, this);
    UniQueryFalta = Agendar::novaContagemFaltas(conn, this);
    buildLayout();
    bindControls();
    connectHandlers();
}

TAgendar::~TAgendar() = default;

// The appointment under edit lives in the data module, not in this dialog, so pending changes
// outlast the form unless they are cancelled. That is why btnSalvarClick cancels the edit before
// it closes the dialog.
CatalogDataset *TAgendar::consulta() const
{
    return DmClinica->dsEditaConsulta;
}
CatalogDataset *TAgendar::paciente() const
{
    return DmClinica->dsVestrelPaciente;
}

// Tests for an open dataset before asking for rows, and requires a current row as well, since the
// callers go on to read Pac_ fields from it.
bool TAgendar::temPaciente() const
{
    return paciente()->isOpen() && !paciente()->isEmpty() && paciente()->recNo() >= 0;
}

void TAgendar::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *cabecalho = new QHBoxLayout;
    lbTitulo = Forms::addTitle(root, this, QStringLiteral("AGENDAMENTO"));
    btnAjuda = Forms::barButton(this, cabecalho, "btnAjuda", QStringLiteral("Ajuda"), Forms::BarButtonNoAutoDefault);
    cabecalho->addStretch(1);
    root->addLayout(cabecalho);

    // The patient.
    auto *gbPaciente = new QGroupBox(QStringLiteral("Paciente"), this);
    auto *gp = new QGridLayout(gbPaciente);
    editPac_Codigo = somenteLeitura(gbPaciente, "editPac_Codigo");
    editPac_Nome = somenteLeitura(gbPaciente, "editPac_Nome");
    editPac_Fone1 = somenteLeitura(gbPaciente, "editPac_Fone1");
    editPac_Fone2 = somenteLeitura(gbPaciente, "editPac_Fone2");
    lbIdade = new QLabel(gbPaciente);
    lbIdade->setObjectName(QStringLiteral("lbIdade"));
    gp->addWidget(new QLabel(QStringLiteral("Prontuário"), gbPaciente), 0, 0);
    gp->addWidget(editPac_Codigo, 0, 1);
    gp->addWidget(new QLabel(QStringLiteral("Nome"), gbPaciente), 0, 2);
    gp->addWidget(editPac_Nome, 0, 3, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Fone 1"), gbPaciente), 1, 0);
    gp->addWidget(editPac_Fone1, 1, 1);
    gp->addWidget(new QLabel(QStringLiteral("Fone 2"), gbPaciente), 1, 2);
    gp->addWidget(editPac_Fone2, 1, 3);
    gp->addWidget(new QLabel(QStringLiteral("Idade:"), gbPaciente), 1, 4);
    gp->addWidget(lbIdade, 1, 5);
    memPendencias = new QTextEdit(gbPaciente);
    memPendencias->setObjectName(QStringLiteral("memPendencias"));
    memPendencias->setReadOnly(true);
    memPendencias->setMaximumHeight(60);
    gp->addWidget(new QLabel(QStringLiteral("Pendencias:"), gbPaciente), 2, 0);
    gp->addWidget(memPendencias, 2, 1, 1, 5);
    MemObservacao = new QPlainTextEdit(gbPaciente);
    MemObservacao->setObjectName(QStringLiteral("MemObservacao"));
    MemObservacao->setReadOnly(true);
    MemObservacao->setMaximumHeight(70);
    gp->addWidget(new QLabel(QStringLiteral("Observações:"), gbPaciente), 3, 0);
    gp->addWidget(MemObservacao, 3, 1, 1, 5);
    btnAlterarPaciente = new QPushButton(QStringLiteral("Alterar dados do cadastro do paciente"), gbPaciente);
    btnAlterarPaciente->setObjectName(QStringLiteral("btnAlterarPaciente"));
    btnAlterarPaciente->setAutoDefault(false);
    gp->addWidget(btnAlterarPaciente, 4, 1, 1, 3);
    root->addWidget(gbPaciente);

    // The slot.
    auto *gbHorario = new QGroupBox(QStringLiteral("Agendamento"), this);
    auto *gh = new QGridLayout(gbHorario);
    editData = somenteLeitura(gbHorario, "editData");
    editHora = somenteLeitura(gbHorario, "editHora");
    editMedico = somenteLeitura(gbHorario, "editMedico");
    editCodigoConsulta = somenteLeitura(gbHorario, "editCodigoConsulta");
    gh->addWidget(new QLabel(QStringLiteral("Data"), gbHorario), 0, 0);
    gh->addWidget(editData, 0, 1);
    gh->addWidget(new QLabel(QStringLiteral("Hora"), gbHorario), 0, 2);
    gh->addWidget(editHora, 0, 3);
    gh->addWidget(new QLabel(QStringLiteral("Código"), gbHorario), 0, 4);
    gh->addWidget(editCodigoConsulta, 0, 5);
    gh->addWidget(new QLabel(QStringLiteral("Médico"), gbHorario), 1, 0);
    gh->addWidget(editMedico, 1, 1, 1, 5);
    lkpOperadora = new QComboBox(gbHorario);
    lkpOperadora->setObjectName(QStringLiteral("lkpOperadora"));
    lkpCBO = new QComboBox(gbHorario);
    lkpCBO->setObjectName(QStringLiteral("lkpCBO"));
    gh->addWidget(new QLabel(QStringLiteral("Convênio"), gbHorario), 2, 0);
    gh->addWidget(lkpOperadora, 2, 1, 1, 5);
    gh->addWidget(new QLabel(QStringLiteral("Especialidade"), gbHorario), 3, 0);
    gh->addWidget(lkpCBO, 3, 1, 1, 5);

    // Gives each pair its own group box as parent. Qt makes radio buttons exclusive among
    // siblings, so three pairs under one parent would act as a single group of six. The buttons
    // are handed back through the two reference parameters.
    auto radios = [](QGroupBox *box, const char *n1, const QString &t1, const char *n2, const QString &t2,
                     QRadioButton *&r1, QRadioButton *&r2) {
        auto *l = new QHBoxLayout(box);
        r1 = new QRadioButton(t1, box);
        r1->setObjectName(QLatin1String(n1));
        r2 = new QRadioButton(t2, box);
        r2->setObjectName(QLatin1String(n2));
        l->addWidget(r1);
        l->addWidget(r2);
    };
    rgTipoConsulta = new QGroupBox(QStringLiteral("Tipo de Consulta"), gbHorario);
    rgTipoConsulta->setObjectName(QStringLiteral("rgTipoConsulta"));
    radios(rgTipoConsulta, "rbNormal", QStringLiteral("Normal"), "rbRetorno", QStringLiteral("Retorno"), rbNormal,
           rbRetorno);
    rgOrigem = new QGroupBox(QStringLiteral("Origem"), gbHorario);
    rgOrigem->setObjectName(QStringLiteral("rgOrigem"));
    radios(rgOrigem, "rbConsulta", QStringLiteral("Consulta"), "rbExame", QStringLiteral("Exame"), rbConsulta, rbExame);
    rgAguardaDesistencia = new QGroupBox(QStringLiteral("Aguardar desistência?"), gbHorario);
    rgAguardaDesistencia->setObjectName(QStringLiteral("rgAguardaDesistencia"));
    radios(rgAguardaDesistencia, "rbEsperaNao", QStringLiteral("Não"), "rbEsperaSim", QStringLiteral("Sim"),
           rbEsperaNao, rbEsperaSim);
    gh->addWidget(rgTipoConsulta, 4, 0, 1, 2);
    gh->addWidget(rgOrigem, 4, 2, 1, 2);
    gh->addWidget(rgAguardaDesistencia, 4, 4, 1, 2);
    ckbCirurgia = new QCheckBox(QStringLiteral("É uma cirurgia"), gbHorario);
    ckbCirurgia->setObjectName(QStringLiteral("ckbCirurgia"));
    gh->addWidget(ckbCirurgia, 5, 0, 1, 2);
    editObservacao = new QLineEdit(gbHorario);
    editObservacao->setObjectName(QStringLiteral("editObservacao"));
    editObservacao->setMaxLength(Agendar::kObservacaoMax);
    gh->addWidget(new QLabel(QStringLiteral("Observação da Agenda (Visível para o médico)"), gbHorario), 6, 0, 1, 6);
    gh->addWidget(editObservacao, 7, 0, 1, 6);

    auto *horas = new QHBoxLayout;
    // Creates one tick box with its time box and stores both in the members passed by reference;
    // the call order below is the order on screen.
    auto hora = [&](QCheckBox *&ck, QLineEdit *&ed, const char *nck, const char *ned, const QString &t) {
        ck = new QCheckBox(t, gbHorario);
        ck->setObjectName(QLatin1String(nck));
        ed = caixaHora(gbHorario, ned);
        horas->addWidget(ck);
        horas->addWidget(ed);
    };
    hora(ckbPresenca, editHoraPresenca, "ckbPresenca", "editHoraPresenca", QStringLiteral("Presença:"));
    hora(ckbInicioAtendimento, editHoraInicio, "ckbInicioAtendimento", "editHoraInicio",
         QStringLiteral("Inicio Atendimento:"));
    hora(ckbFimAtendimento, editHoraFim, "ckbFimAtendimento", "editHoraFim", QStringLiteral("Fim Atendimento:"));
    horas->addStretch(1);
    gh->addLayout(horas, 8, 0, 1, 6);
    root->addWidget(gbHorario);

    // The last appointments and the notices.
    auto *gbUltimas = new QGroupBox(QStringLiteral("Últimos 12 atendimentos"), this);
    auto *gu = new QVBoxLayout(gbUltimas);
    GrUltimasConsultas = new QTableView(gbUltimas);
    GrUltimasConsultas->setObjectName(QStringLiteral("GrUltimasConsultas"));
    GrUltimasConsultas->setMinimumHeight(120);
    gu->addWidget(GrUltimasConsultas);
    auto *legenda = new QHBoxLayout;
    // Each letter here needs an entry in coresUltimas(), because the legend takes its background
    // from there; an unknown letter would get a default RowColors instead of the colour of the
    // rows.
    const std::pair<const char *, const char *> itens[] = {
        {"A", "Agendado"},   {"F", "Falta"},       {"R", "Realizado"}, {"C", "Cancelado"},
        {"J", "Confirmado"}, {"T", "Transferido"}, {"P", "Presente"},  {"E", "Espera"},
    };
    const QHash<QString, RowColors> cores = coresUltimas();
    for (const auto &[letra, texto] : itens) {
        auto *l = new QLabel(QString::fromUtf8(texto), gbUltimas);
        l->setStyleSheet(QStringLiteral("background: %1; color: black; padding: 1px 4px;")
                             .arg(cores.value(QString::fromLatin1(letra)).background.name()));
        legenda->addWidget(l);
    }
    legenda->addStretch(1);
    gu->addLayout(legenda);
    root->addWidget(gbUltimas);
    lbListaEspera = avisoVermelho(this, "lbListaEspera", Agendar::kMsgListaEspera);
    lbAltoIndice = avisoVermelho(this, "lbAltoIndice", Agendar::kMsgAltoIndiceFaltas);
    root->addWidget(lbListaEspera);
    root->addWidget(lbAltoIndice);

    // The SP/SADT lines of an exam appointment.
    gbProcedimentosSADT = new QGroupBox(QStringLiteral("Procedimentos da guia SP/SADT"), this);
    gbProcedimentosSADT->setObjectName(QStringLiteral("gbProcedimentosSADT"));
    auto *gLinhas = new QGridLayout(gbProcedimentosSADT);
    GrProcedimentosSADT = new QTableView(gbProcedimentosSADT);
    GrProcedimentosSADT->setObjectName(QStringLiteral("GrProcedimentosSADT"));
    GrProcedimentosSADT->setMinimumHeight(90);
    GrProcedimentosSADT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy Qt builds the context menu from the widget's own actions, so adding the
    // action to the table is enough and no menu object is needed.
    GrProcedimentosSADT->setContextMenuPolicy(Qt::ActionsContextMenu);
    Incluirprocedimento1 = new QAction(QStringLiteral("Incluir procedimento"), GrProcedimentosSADT);
    Incluirprocedimento1->setObjectName(QStringLiteral("Incluirprocedimento1"));
    GrProcedimentosSADT->addAction(Incluirprocedimento1);
    gLinhas->addWidget(GrProcedimentosSADT, 0, 0, 3, 1);
    btnIncluiProcedimento = new QPushButton(QStringLiteral("Incluir"), gbProcedimentosSADT);
    btnIncluiProcedimento->setObjectName(QStringLiteral("btnIncluiProcedimento"));
    btnAlteraProcedimento = new QPushButton(QStringLiteral("Alterar"), gbProcedimentosSADT);
    btnAlteraProcedimento->setObjectName(QStringLiteral("btnAlteraProcedimento"));
    // Inside a QDialog push buttons are auto-default, and Enter in a text field would click one of
    // them. Switching that off keeps Enter from opening the line editor.
    for (QPushButton *b : {btnIncluiProcedimento, btnAlteraProcedimento})
        b->setAutoDefault(false);
    gLinhas->addWidget(btnIncluiProcedimento, 0, 1);
    gLinhas->addWidget(btnAlteraProcedimento, 1, 1);
    root->addWidget(gbProcedimentosSADT);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    btnSalvar = Forms::barButton(this, barra, "btnSalvar", QStringLiteral("Salvar"), Forms::BarButtonNoAutoDefault);
    btnFechar = Forms::barButton(this, barra, "btnFechar", QStringLiteral("Fechar"), Forms::BarButtonNoAutoDefault);
    root->addLayout(barra);
}

// Connects the widgets to three separate records: the patient (read-only here), the appointment
// and the slot's waiting answer. Because the last has its own link, the commit of m_link in
// btnSalvarClick does not cover it, and its state is examined separately there.
void TAgendar::bindControls()
{
    m_linkPaciente = new DataLink(paciente(), this);
    m_linkPaciente->setAutoEdit(false);
    for (const auto &[edit, campo] : {std::pair<QLineEdit *, const char *>{editPac_Codigo, "Pac_Codigo"},
                                      {editPac_Nome, "Pac_Nome"},
                                      {editPac_Fone1, "Pac_Fone1"},
                                      {editPac_Fone2, "Pac_Fone2"}})
        m_linkPaciente->bind(edit, QLatin1String(campo))->setReadOnly(true);
    RtfTextBinding::bind(m_linkPaciente, memPendencias, QStringLiteral("pac_Pendencias"))->setReadOnly(true);

    m_link = new DataLink(consulta(), this);
    m_link->setAutoEdit(false);
    // The combo stores Op_ID in the appointment and shows Op_Fantasia from dsOpMed. An appointment
    // whose operator is not in that list has nothing to show, the case operadoraMostrada() reports
    // as 0.
    m_operadora = m_link->bindLookup(lkpOperadora, QStringLiteral("Op_ID"), dsOpMed, QStringLiteral("Op_ID"),
                                     QStringLiteral("Op_Fantasia"));
    m_cbo = m_link->bindLookup(lkpCBO, QStringLiteral("Cbo_Codigo"), DmClinica->dsCBOMedico,
                               QStringLiteral("Cbo_Codigo"), QStringLiteral("Cbo_Descricao"));
    // Buttons and stored letters are paired by position, so both lists must keep the same order:
    // rbNormal writes N and rbRetorno writes R.
    m_link->bindRadio({rbNormal, rbRetorno}, QStringLiteral("Con_Tipo"), {QStringLiteral("N"), QStringLiteral("R")});
    m_link->bindRadio({rbConsulta, rbExame}, QStringLiteral("Con_Origem"), {QStringLiteral("C"), QStringLiteral("E")});
    m_link->bindCheck(ckbCirurgia, QStringLiteral("Con_Cirurgia"), QStringLiteral("S"), QStringLiteral("N"));
    m_link->bind(editObservacao, QStringLiteral("Con_Observ"));
    // Set after the binding, so that this limit is the one left in force on the field.
    editObservacao->setMaxLength(Agendar::kObservacaoMax);

    m_linkDesistencia = new DataLink(dsDesistencia, this);
    m_linkDesistencia->bindRadio({rbEsperaNao, rbEsperaSim}, QStringLiteral("ada_Espera"),
                                 {QStringLiteral("N"), QStringLiteral("S")});

    m_ultimas = new DatasetGrid(GrUltimasConsultas, DmClinica->dsUltimasConsultasPac, this);
    m_ultimas->setColumns({{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 80},
                           {QStringLiteral("Con_Data"), QStringLiteral("Data"), 90},
                           {QStringLiteral("Con_Hora"), QStringLiteral("Hora"), 60}});
    // The colour follows Con_Status, which is not among the visible columns; the legend below the
    // grid explains it.
    m_ultimas->model()->setRowColors(rowColorsByLetter(QStringLiteral("Con_Status"), coresUltimas()));
    GrUltimasConsultas->setEditTriggers(QAbstractItemView::NoEditTriggers);

    dsExibeProcedSADT = Agendar::novasLinhasSADT(DmClinica->UniConnectionCliente, this);
    auto *linhas = new DatasetGrid(GrProcedimentosSADT, dsExibeProcedSADT, this);
    linhas->setColumns({{QStringLiteral("Pro_Codigo"), QStringLiteral("Código"), 80},
                        {QStringLiteral("Pro_Nome"), QStringLiteral("Nome"), 240},
                        {QStringLiteral("Pro_Qtde"), QStringLiteral("Qtde"), 50},
                        {QStringLiteral("Pro_ValorUnit"), QStringLiteral("Vr. Unit"), 80},
                        {QStringLiteral("Pro_ValorTotal"), QStringLiteral("Vr. Total"), 80}});
}

void TAgendar::connectHandlers()
{
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this,
                          [] { RegistryKit::openHelp(QStringLiteral("Agendar.pdf")); });
    Forms::connectHandler(btnAlterarPaciente, &QPushButton::clicked, this, [this] { alterarPaciente(); });
    Forms::connectHandler(m_operadora, &LookupComboBinding::keyChosen, this, [this] { operadoraEscolhida(); });
    // Uses clicked, which Qt does not emit for setChecked, so a binding that refreshes the buttons
    // does not come back here. The handler is needed beside the binding because the kind occupies
    // two fields, and the binding covers only Con_Tipo.
    for (QRadioButton *rb : {rbNormal, rbRetorno})
        Forms::connectHandler(rb, &QRadioButton::clicked, this, [this, rb] {
            defineTipo(rb == rbNormal ? Agendar::Tipo::Normal : Agendar::Tipo::Retorno);
        });
    // Answering the waiting question writes the current kind back through defineTipo, which brings
    // Con_TipoConsulta in line with the letter held in Con_Tipo.
    for (QRadioButton *rb : {rbEsperaNao, rbEsperaSim})
        Forms::connectHandler(rb, &QRadioButton::clicked, this, [this] {
            defineTipo(Agendar::tipoDaLetra(consulta()->value(QStringLiteral("Con_Tipo")).toString()));
        });
    // Uses toggled, unlike the pairs above, so that the lines also follow an origin set by code,
    // such as aplicaRegraOrigem writing E. One change toggles both buttons, so mostraLinhasSADT
    // may run twice; it closes and reopens its query each time.
    for (QRadioButton *rb : {rbConsulta, rbExame})
        Forms::connectHandler(rb, &QRadioButton::toggled, this, [this] { mostraLinhasSADT(); });
    Forms::connectHandler(btnIncluiProcedimento, &QPushButton::clicked, this,
                          [this] { btnIncluiProcedimentoClick(); });
    Forms::connectHandler(btnAlteraProcedimento, &QPushButton::clicked, this,
                          [this] { btnAlteraProcedimentoClick(); });
    Forms::connectHandler(Incluirprocedimento1, &QAction::triggered, this, [this] { Incluirprocedimento1Click(); });
    // The age is computed, not bound to a field, so it has to be redrawn whenever the patient
    // dataset moves to another row or is loaded again.
    connect(paciente(), &Dataset::currentRowChanged, this, [this] { mostraIdade(); });
    connect(paciente(), &Dataset::rowsReset, this, [this] { mostraIdade(); });
}

// Must run before the dialog is shown. While dsOpMed is closed operadoraMostrada() returns 0, so
// FormShow would record no operator of reference and saving would not ask about active guides.
void TAgendar::carregaOperadoras(qint64 medId)
{
    Agendar::carregaOperadoras(*dsOpMed, Session.cliId(), medId);
}

// Loads what depends on the patient already in dsVestrelPaciente, and does nothing when there is
// none. The origin rule is left out here because FormShow applies it as its last step.
void TAgendar::preparaAgendamento()
{
    carregaPaciente(false);
}

// Qt sends a show event each time the dialog becomes visible, while the opening steps must run
// once: repeated, they would reset the operator of reference. The flag is set before FormShow, so
// a show event arriving during it, for example around the nested patient search, does not start it
// again.
void TAgendar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_aberto)
        return;
    m_aberto = true;
    Forms::guarded([this] { FormShow(); });
    Forms::guarded([this] { mostraLinhasSADT(); });
}

// Opening steps, in an order that later ones rely on: the waiting record, the absence count,
// automatic defaults, then the operator of reference, and only after that the patient search. The
// origin rule comes last, so it sees the operator whichever step supplied it.
void TAgendar::FormShow()
{
    bool semPaciente = false;
    ShowWaitMessage(Agendar::kEsperaRecebendo, [&] {
        // 1.
        MemObservacao->clear();
        lbAltoIndice->setVisible(false);
        lbListaEspera->setVisible(m_abertura.pCodigoEsperaAgendar > 0);
        // Lasts until the end of this lambda, so it is given up before the patient search opens;
        // step 6 takes its own for the loading that follows.
        Agenda::ConexaoAberta lease(DmClinica->UniConnectionCliente);
        // 2.
        preencheInadimplentes();
        // 3. The slot's waiting flag exists from now on, also when nothing is saved.
        const qint64 conCodigo = consulta()->value(QStringLiteral("Con_Codigo")).toLongLong();
        dsDesistencia->close();
        dsDesistencia->setParam(kIdCliente, Session.cliId());
        dsDesistencia->setParam(QStringLiteral("pConCodigo"), conCodigo);
        dsDesistencia->open();
        if (dsDesistencia->isEmpty()) {
            // Two desks opening the same slot at once leave one row (its key is the slot).
            Agendar::garanteDesistencia(*DmClinica->UniConnectionCliente, Session.cliId(), conCodigo);
            // Reads back the row just created, so that the waiting radios have a record to edit.
            dsDesistencia->refresh();
        }
        // 4.
        if (temPaciente()) {
            UniQueryFalta->close();
            UniQueryFalta->setParam(kIdCliente, Session.cliId());
            UniQueryFalta->setParam(QStringLiteral("pPacCodigo"), paciente()->value(QStringLiteral("Pac_Codigo")));
            UniQueryFalta->open();
            lbAltoIndice->setVisible(Agendar::altoIndiceFaltas(
                UniQueryFalta->isEmpty() ? QVariant()
                                         : UniQueryFalta->value(QStringLiteral("Total_Geral_Contabilizado"))));
        }
        // 5.
        if (consulta()->value(QStringLiteral("Cbo_Codigo")).toString().trimmed().isEmpty()
            && DmClinica->dsCBOMedico->isOpen() && DmClinica->dsCBOMedico->recordCount() == 1) {
            // Only a blank specialty is filled, and only when the doctor has exactly one; with two
            // or more the field stays blank for the user to choose.
            DmClinica->dsCBOMedico->first();
            consulta()->setValue(QStringLiteral("Cbo_Codigo"),
                                 DmClinica->dsCBOMedico->value(QStringLiteral("Cbo_Codigo")));
        }
        // Testing operadoraMostrada() instead of Op_ID also catches an operator the doctor does
        // not offer. With 7 as the only operator listed and 3 stored in the appointment, the
        // result is 0 and Op_ID becomes 7.
        if (dsOpMed->isOpen() && dsOpMed->recordCount() == 1 && operadoraMostrada() == 0) {
            dsOpMed->first();
            consulta()->setValue(QStringLiteral("Op_ID"), dsOpMed->value(QStringLiteral("Op_ID")));
        }
        semPaciente = !temPaciente();
        // The operator that btnSalvarClick compares with to detect a change. It is taken after the
        // automatic choice above, so that choice does not count as a change by the user; without a
        // patient it is 0, which switches the guide question off.
        pCvnCodigoAG = semPaciente ? 0 : operadoraMostrada();
    });
    mostraIdade();
    // 6. Without a patient the patient search opens; its choice is then loaded.
    if (semPaciente) {
        // The search may be closed without a choice, so the patient is tested again afterwards
        // instead of relying on the dialog's result.
        Forms::execModal(new TLocalizarPaciente(this));
        if (temPaciente()) {
            Agenda::ConexaoAberta lease(DmClinica->UniConnectionCliente);
            carregaPaciente(true);
        }
    }
    // 7.
    aplicaRegraOrigem();
}

// Clears the box before the patient test, so that no notes of a previous patient remain when there
// is none. The rows are read by index, which leaves the dataset's current row alone.
void TAgendar::preencheInadimplentes()
{
    MemObservacao->clear();
    if (!temPaciente())
        return;
    CatalogDataset *ds = DmClinica->dsInadimplentes;
    ds->close();
    // This query spells its client parameter differently from kIdCliente, so the constant cannot
    // replace it.
    ds->setParam(QStringLiteral("pCLi_ID"), Session.cliId());
    ds->setParam(QStringLiteral("pPacCodigo"), paciente()->value(QStringLiteral("Pac_Codigo")));
    ds->open();
    QList<Agendar::Inadimplencia> pendentes;
    for (int i = 0; i < ds->recordCount(); ++i)
        pendentes << Agendar::Inadimplencia{ds->valueAt(i, ds->fieldIndex(QStringLiteral("rec_DataDocumento"))),
                                            ds->valueAt(i, ds->fieldIndex(QStringLiteral("rec_Descricao"))).toString()};
    MemObservacao->setPlainText(Agendar::linhasInadimplencia(pendentes).join(QLatin1Char('\n')));
}

// Brings the appointment in line with the current patient. The history is opened first because
// aplicaRegraTipo, called in step 3, reads its first row. aplicaOrigem tells whether the origin
// rule runs when step 3 fills in the operator; callers passing false leave the origin untouched
// here.
void TAgendar::carregaPaciente(bool aplicaOrigem)
{
    if (!temPaciente())
        return;
    const QVariant pac = paciente()->value(QStringLiteral("Pac_Codigo"));
    // 1.
    CatalogDataset *ultimas = DmClinica->dsUltimasConsultasPac;
    ultimas->close();
    ultimas->setParam(kIdCliente, Session.cliId());
    ultimas->setParam(QStringLiteral("pPacCodigo"), pac);
    ultimas->setParam(QStringLiteral("pMedID"), m_abertura.MedID);
    ultimas->open();
    // 2.
    preencheInadimplentes();
    // 3. An operator already shown stays, and so does the kind.
    if (operadoraMostrada() == 0) {
        const QVariant opPaciente = paciente()->value(QStringLiteral("Op_CodOP"));
        const bool naLista = !opPaciente.isNull() && dsOpMed->isOpen()
                             && dsOpMed->locate(QStringLiteral("Op_ID"), opPaciente.toLongLong());
        // The patient's operator is accepted only if the doctor's list has it. With 3 and 7
        // listed, a patient of operator 7 gets 7, while a patient of operator 12 gets a null Op_ID
        // and the user has to choose.
        consulta()->setValue(QStringLiteral("Op_ID"), naLista ? opPaciente : QVariant());
        if (aplicaOrigem)
            aplicaRegraOrigem();
        if (operadoraMostrada() != 0)
            aplicaRegraTipo();
    }
    // 4. The card number of the patient's own operator.
    const QVariant opPaciente = paciente()->value(QStringLiteral("Op_CodOP"));
    // The card belongs to the patient's own operator, so it is copied only when that is the
    // operator shown; otherwise both fields keep what they had. btnSalvarClick repeats this test
    // and takes the card from the patient record, not from these two fields.
    if (!opPaciente.isNull() && opPaciente.toLongLong() != 0 && opPaciente.toLongLong() == operadoraMostrada()) {
        consulta()->setValue(QStringLiteral("Pac_Matricula"), paciente()->value(QStringLiteral("Pac_Matricula")));
        consulta()->setValue(QStringLiteral("Pac_Validade"), paciente()->value(QStringLiteral("Pac_Validade")));
    }
    // 5.
    if (consulta()->value(QStringLiteral("Cbo_Codigo")).toString().trimmed().isEmpty()
        && DmClinica->dsCBOMedico->isOpen() && DmClinica->dsCBOMedico->recordCount() == 1) {
        // Needed here as well as in FormShow, because a patient can be loaded before the dialog is
        // shown or after its opening steps.
        DmClinica->dsCBOMedico->first();
        consulta()->setValue(QStringLiteral("Cbo_Codigo"), DmClinica->dsCBOMedico->value(QStringLiteral("Cbo_Codigo")));
    }
}

// Returns the appointment's operator only if it is in the loaded list, and 0 for a closed dataset,
// a null or zero Op_ID, or an operator not listed. With 3 and 7 listed, Op_ID 7 returns 7 and
// Op_ID 12 returns 0. It scans by index instead of calling locate, so asking does not move the
// current row of dsOpMed.
qint64 TAgendar::operadoraMostrada() const
{
    const QVariant op = consulta()->isOpen() ? consulta()->value(QStringLiteral("Op_ID")) : QVariant();
    if (op.isNull() || op.toLongLong() == 0 || !dsOpMed->isOpen())
        return 0;
    for (int i = 0; i < dsOpMed->recordCount(); ++i)
        if (dsOpMed->valueAt(i, dsOpMed->fieldIndex(QStringLiteral("Op_ID"))).toLongLong() == op.toLongLong())
            return op.toLongLong();
    return 0;
}

// An operator limited to exams forces the origin to E and locks the choice. Any other result,
// including no operator, unlocks it but leaves Con_Origem as it stands, so moving away from such
// an operator keeps E until the user changes it.
void TAgendar::aplicaRegraOrigem()
{
    const qint64 op = operadoraMostrada();
    if (op != 0 && dsOpMed->locate(QStringLiteral("Op_ID"), op)
        && Agendar::somenteExame(dsOpMed->value(QStringLiteral("Op_SomenteGuiaSADT")).toString())) {
        consulta()->setValue(QStringLiteral("Con_Origem"), QStringLiteral("E"));
        // Locked after the value is written; the early return keeps the line at the end from
        // unlocking it again.
        rgOrigem->setEnabled(false);
        return;
    }
    rgOrigem->setEnabled(true);
}

// Proposes normal or return from the operator's OpTempoRetorno, the latest appointment and the day
// being booked. Needs dsUltimasConsultasPac already open for the current patient; with no history
// the rule receives an empty maisRecente.
void TAgendar::aplicaRegraTipo()
{
    const qint64 op = operadoraMostrada();
    if (op == 0 || !dsOpMed->locate(QStringLiteral("Op_ID"), op))
        return;
    const int tempo = dsOpMed->value(QStringLiteral("OpTempoRetorno")).toInt();
    CatalogDataset *ultimas = DmClinica->dsUltimasConsultasPac;
    std::optional<Agendar::UltimaConsulta> maisRecente;
    // Row 0 is taken as the latest appointment, so the rule depends on the query delivering the
    // newest first.
    if (ultimas->isOpen() && !ultimas->isEmpty())
        maisRecente =
            Agendar::UltimaConsulta{ultimas->valueAt(0, ultimas->fieldIndex(QStringLiteral("Con_Status"))).toString(),
                                    comoData(ultimas->valueAt(0, ultimas->fieldIndex(QStringLiteral("Con_Data"))))};
    // The day of the slot counts, not today: an appointment booked weeks ahead is measured from
    // its own date.
    const QDate dia = comoData(consulta()->value(QStringLiteral("Con_Data")));
    // When the rule gives no answer, the kind already set stays.
    if (const auto tipo = Agendar::regraTipo(tempo, maisRecente, dia))
        defineTipo(*tipo);
}

// Unlike carregaPaciente, this applies both rules even when another operator was shown before,
// since the user has just replaced it.
void TAgendar::operadoraEscolhida()
{
    aplicaRegraOrigem();
    aplicaRegraTipo();
}

// The single place that writes the kind, so that Con_Tipo and Con_TipoConsulta stay in agreement.
// Without an open appointment row there is nothing to write and the call is ignored.
void TAgendar::defineTipo(Agendar::Tipo tipo)
{
    if (!consulta()->isOpen() || consulta()->isEmpty())
        return;
    consulta()->setValue(QStringLiteral("Con_Tipo"), Agendar::letraTipo(tipo));
    consulta()->setValue(QStringLiteral("Con_TipoConsulta"), Agendar::conTipoConsulta(tipo));
}

void TAgendar::mostraIdade()
{
    lbIdade->setText(Agendar::textoIdade(
        temPaciente(), temPaciente() ? paciente()->value(QStringLiteral("Pac_Nascimento")) : QVariant(),
        Clock::today()));
}

// Opens the patient register and then reloads everything that depends on the patient. An operator
// already shown survives the reload, because step 3 of carregaPaciente leaves it alone.
void TAgendar::alterarPaciente()
{
    CatalogDataset *operadoras = DmClinica->dsOperadora;
    {
        // Held in a block of its own, so it ends before the modal register opens and is not kept
        // while the user works there.
        Agenda::ConexaoAberta lease(DmClinica->UniConnectionCliente);
        operadoras->close();
        operadoras->setParam(kIdCliente, Session.cliId());
        operadoras->open();
    }
    // The register opens with its search box filled: with the loaded patient's name, or, when that
    // is empty, with the name on the agenda's current row.
    QString nome = temPaciente() ? paciente()->value(QStringLiteral("Pac_Nome")).toString() : QString();
    if (nome.isEmpty() && DmClinica->dsAgendaConsulta->isOpen() && !DmClinica->dsAgendaConsulta->isEmpty())
        nome = DmClinica->dsAgendaConsulta->value(QStringLiteral("Pac_Nome")).toString();
    auto *cadastro = new TCadastroPacientes({.OrigemChamadaCADPAC = frmCadastroPacientes::Origem::AlterarAgenda}, this);
    cadastro->editLocalizar->setText(nome);
    Forms::execModal(cadastro);
    // If the register leaves no patient loaded, this dialog has nobody to book and closes as
    // rejected.
    if (!paciente()->isOpen() || paciente()->isEmpty()) {
        reject();
        return;
    }
    ShowWaitMessage(Agendar::kEsperaCarregando, [this] {
        Agenda::ConexaoAberta lease(DmClinica->UniConnectionCliente);
        carregaPaciente(false);
    });
    mostraIdade();
}

void TAgendar::focaCampo(Agendar::Foco foco)
{
    switch (foco) {
    case Agendar::Foco::Tipo:
        (rbNormal->isChecked() ? rbNormal : rbRetorno)->setFocus();
        // With neither button checked, the line above has put the focus on rbRetorno; this moves
        // it to rbNormal.
        if (!rbNormal->isChecked() && !rbRetorno->isChecked())
            rbNormal->setFocus();
        break;
    case Agendar::Foco::Operadora:
        lkpOperadora->setFocus();
        break;
    case Agendar::Foco::Especialidade:
        lkpCBO->setFocus();
        break;
    case Agendar::Foco::Paciente:
    case Agendar::Foco::Nenhum:
        break;
    }
}

// Checks the data, asks about guides when the operator changed, then writes everything with one
// call to Agendar::grava. Each return before that call leaves the dialog open with the user's
// edits and nothing written.
void TAgendar::btnSalvarClick()
{
    // Forgets the result of an earlier attempt, so that m_resultado holds a value only when this
    // attempt got through grava.
    m_resultado.reset();
    // Must come before the reads below: they take the values from the dataset, and what is still
    // in the controls would otherwise be missed.
    m_link->commit();
    CatalogDataset *c = consulta();
    Agendar::DadosGravacao dados;
    dados.temPaciente = temPaciente();
    dados.tipo = Agendar::tipoDaLetra(c->value(QStringLiteral("Con_Tipo")).toString());
    dados.temOperadora =
        !c->value(QStringLiteral("Op_ID")).isNull() && c->value(QStringLiteral("Op_ID")).toLongLong() != 0;
    dados.temEspecialidade = !c->value(QStringLiteral("Cbo_Codigo")).toString().trimmed().isEmpty();
    // The three arrays run in parallel, as presence, start and end, and v.desmarca is read with
    // the same index; a new time box has to be added in the same position everywhere.
    QCheckBox *caixas[3] = {ckbPresenca, ckbInicioAtendimento, ckbFimAtendimento};
    QLineEdit *textos[3] = {editHoraPresenca, editHoraInicio, editHoraFim};
    Agendar::CaixaHora *horas[3] = {&dados.presenca, &dados.inicio, &dados.fim};
    for (int i = 0; i < 3; ++i)
        *horas[i] = Agendar::CaixaHora{caixas[i]->isChecked(), textos[i]->text()};
    const Agendar::Verificacao v = Agendar::verificaGravacao(dados);
    // Done before the failure test, so a box the check wants cleared is cleared whether or not the
    // save goes on.
    for (int i = 0; i < 3; ++i)
        if (v.desmarca[static_cast<size_t>(i)])
            caixas[i]->setChecked(false);
    if (v.falha) {
        RegistryKit::info(v.falha->mensagem);
        focaCampo(v.falha->foco);
        return;
    }

    const qint64 conCodigo = c->value(QStringLiteral("Con_Codigo")).toLongLong();
    const qint64 opId = c->value(QStringLiteral("Op_ID")).toLongLong();
    DbConnection &conn = *DmClinica->UniConnectionCliente;
    // 9. A change of operator cancels the active guides, when the user agrees; the
    // cancellation itself is written with the appointment, after every check.
    bool cancelaGuias = false;
    // Asks only when an operator was recorded at opening and it differs now. Opening with 7 and
    // saving with 9 looks for active guides; 7 to 7, or 0 to 9, skips the query altogether.
    if (pCvnCodigoAG != 0 && pCvnCodigoAG != opId
        && !meusProcedimentos::guiasAtivasDaConsulta(conn, Session.cliId(), conCodigo).isEmpty()) {
        // Refusing abandons the whole save, not just the cancellation of the guides.
        if (!RegistryKit::ask(Agendar::kPerguntaCancelaGuias))
            return;
        cancelaGuias = true;
    }
    // 10.
    if (!temPaciente()) {
        // The patient is tested again because the dataset is shared and a question may have been
        // on screen since the first check; Pac_Codigo is read right after this.
        RegistryKit::info(Agendar::kMsgPacienteSumiu);
        return;
    }

    // 11.
    Agendar::Pedido p;
    p.conCodigo = conCodigo;
    p.alteracao = m_abertura.OrAltera;
    p.pacCodigo = paciente()->value(QStringLiteral("Pac_Codigo")).toLongLong();
    p.opId = opId;
    p.cboCodigo = c->value(QStringLiteral("Cbo_Codigo")).toString();
    p.tipo = dados.tipo;
    p.origem = c->value(QStringLiteral("Con_Origem")).toString();
    // Only S, after trimming, counts as surgery; null, blank or any other text is sent as N.
    p.cirurgia = c->value(QStringLiteral("Con_Cirurgia")).toString().trimmed() == QLatin1String("S")
                     ? QStringLiteral("S")
                     : QStringLiteral("N");
    p.observacao = c->value(QStringLiteral("Con_Observ"));
    const QVariant opPaciente = paciente()->value(QStringLiteral("Op_CodOP"));
    // Card number and validity are sent only when the appointment uses the patient's own operator.
    // For a patient of operator 7 booked under 9, both stay unset.
    if (!opPaciente.isNull() && opPaciente.toLongLong() != 0 && opPaciente.toLongLong() == opId) {
        p.matricula = paciente()->value(QStringLiteral("Pac_Matricula"));
        p.validade = paciente()->value(QStringLiteral("Pac_Validade"));
    }
    p.presenca = v.presenca;
    p.inicio = v.inicio;
    p.fim = v.fim;
    p.cancelaGuias = cancelaGuias;
    // The waiting answer is sent only if the user changed it, that is, while its record has an
    // unposted modification. The dataset itself is not posted here; grava receives the value in
    // the request.
    if (dsDesistencia->isOpen() && dsDesistencia->state() != Dataset::State::Browse && dsDesistencia->isModified())
        p.esperaDesistencia = dsDesistencia->value(QStringLiteral("ada_Espera")).toString();
    // The waiting-list entry goes only with a new booking; an alteration sends 0.
    p.codigoEspera = m_abertura.OrAltera ? 0 : m_abertura.pCodigoEsperaAgendar;
    p.agora = Clock::now();

    Agendar::Resultado r = Agendar::Resultado::Gravado;
    ShowWaitMessage(Agendar::kEsperaGravando, [&] { r = Agendar::grava(conn, Session.cliId(), Session.LoginPor, p); });
    m_resultado = r;
    // Written, slot taken and not found close the dialog, each after cancelling the edit in the
    // shared dataset. The two remaining results keep it open with the edits in place, so the user
    // can correct them and save again.
    switch (r) {
    case Agendar::Resultado::Gravado:
        // The answer has already gone with the request, so the pending edit is dropped instead of
        // being posted a second time.
        if (dsDesistencia->isOpen() && dsDesistencia->state() != Dataset::State::Browse)
            dsDesistencia->cancel();
        c->cancel();
        accept();
        return;
    case Agendar::Resultado::HorarioOcupado:
        RegistryKit::info(Agendar::kMsgHorarioOcupado);
        c->cancel();
        reject();
        return;
    case Agendar::Resultado::NaoEncontrado:
        RegistryKit::error(QStringLiteral("Um erro foi encontrado, tente novamente."));
        c->cancel();
        reject();
        return;
    case Agendar::Resultado::SemPaciente:
        RegistryKit::error(Agendar::kMsgSelecioneOPaciente);
        return;
    case Agendar::Resultado::FalhaGuias:
        RegistryKit::error(Agendar::kMsgFalhaGuias);
        return;
    }
}

namespace frmAgendar {

namespace {
// Holds one set of callbacks for the whole program, created on first use, so registration does not
// depend on the initialisation order of static objects. The callbacks are empty until registered,
// which is why the handlers test theirs before calling.
AcoesLinhasSADT &acoesLinhas()
{
    static AcoesLinhasSADT acoes;
    return acoes;
}
} // namespace

// Replaces the whole set: a callback left empty in the argument also removes the one registered
// before.
void defineAcoesLinhasSADT(AcoesLinhasSADT acoes)
{
    acoesLinhas() = std::move(acoes);
}

QString mensagemAgendamentoNovo()
{
    return QStringLiteral("Antes de incluir um procedimento, preencha todo o cabeçalho da guia e salve.");
}

} // namespace frmAgendar

// Shows the box for the exam origin, but fills it only when an existing appointment is being
// altered; for a new booking it appears with an empty grid. The query is closed before its
// parameters are set and opened again, so each call reads the lines afresh, which the handlers
// below rely on after an action.
void TAgendar::mostraLinhasSADT()
{
    const bool exame = rbExame->isChecked();
    gbProcedimentosSADT->setVisible(exame);
    if (!exame || !m_abertura.OrAltera || !consulta()->isOpen()) {
        dsExibeProcedSADT->close();
        return;
    }
    dsExibeProcedSADT->close();
    dsExibeProcedSADT->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsExibeProcedSADT->setParam(QStringLiteral("pConCodigo"), consulta()->value(QStringLiteral("Con_Codigo")));
    dsExibeProcedSADT->open();
}

// Collects the keys a line callback needs. When it returns nothing, the user has already been told
// why, so callers simply leave. A null operator or doctor is passed as 0.
std::optional<frmAgendar::GuiaSADT> TAgendar::guiaSADT()
{
    // a booking of a free slot has no guide to take lines until it is saved
    if (!m_abertura.OrAltera) {
        RegistryKit::info(frmAgendar::mensagemAgendamentoNovo());
        return std::nullopt;
    }
    CatalogDataset *c = consulta();
    return frmAgendar::GuiaSADT{Session.cliId(), c->value(QStringLiteral("Con_Codigo")).toLongLong(),
                                c->value(QStringLiteral("Con_Data")).toDate(),
                                c->value(QStringLiteral("Op_ID")).toLongLong(),
                                c->value(QStringLiteral("Med_ID")).toLongLong()};
}

void TAgendar::btnIncluiProcedimentoClick()
{
    // Fetched before the callback is tested, so the notice about saving first appears even when no
    // callback is registered.
    const auto guia = guiaSADT();
    if (!guia || !frmAgendar::acoesLinhas().inclui)
        return;
    frmAgendar::acoesLinhas().inclui(this, *guia);
    mostraLinhasSADT();
}

void TAgendar::btnAlteraProcedimentoClick()
{
    // For a new booking the lines are closed, so this returns silently before guiaSADT could show
    // its notice.
    if (!dsExibeProcedSADT->isOpen() || dsExibeProcedSADT->isEmpty())
        return;
    const auto guia = guiaSADT();
    if (!guia || !frmAgendar::acoesLinhas().altera)
        return;
    // Copied before the callback because mostraLinhasSADT reopens the dataset and loses the
    // current row; the locate at the end uses it to select the same line again.
    const qint64 conId = dsExibeProcedSADT->value(QStringLiteral("con_ID")).toLongLong();
    frmAgendar::acoesLinhas().altera(this, *guia, conId);
    mostraLinhasSADT();
    dsExibeProcedSADT->locate(QStringLiteral("con_ID"), conId);
}

// Follows the same path as the Incluir button but calls a different callback, so both must be
// registered for both ways of adding to work.
void TAgendar::Incluirprocedimento1Click()
{
    const auto guia = guiaSADT();
    if (!guia || !frmAgendar::acoesLinhas().incluiProcedimento)
        return;
    frmAgendar::acoesLinhas().incluiProcedimento(this, *guia);
    mostraLinhasSADT();
}
