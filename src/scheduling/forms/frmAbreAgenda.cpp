/*
 * Dialog in which a doctor's agenda is generated, removed, blocked and unblocked for the day
 * picked in the calendar. Choosing a doctor or clicking a day runs SelecionaDia, which reloads the
 * day's slots, the bold days of the month and the day's block. The action buttons work on that
 * doctor and day and reload afterwards, so the screen shows what the database holds. The datasets
 * belong to DmClinica and are shared; the block dataset stays open between actions because the
 * buttons read it to learn whether the day is blocked.
 */
#include "frmAbreAgenda.h"

#include "AbreAgendaRegras.h"
#include "AgendaConsultas.h"
#include "AgendaIcones.h"
#include "AppError.h"
#include "Clock.h"
#include "ColorCodes.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmAgendaConsultaAcoes.h"
#include "meusProcedimentos.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

using namespace AbreAgenda;
using AgendaAcoesUi::ConexaoDaAcao;

namespace {

// Both colours are Windows colour numbers and pass through ColorCodes::fromWindows. The legend and
// the grid rows use the same constants, so they cannot drift apart.
constexpr qint64 kCorLivre = 11598313;
constexpr qint64 kCorOcupado = 12171775;
constexpr int kDuplicado = 1062; // the server's duplicate-key error

// Returns the pointer it was given, with its concrete type, so a widget can be created, named and
// assigned in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

void mensagem(const QString &texto, const QString &caption, Dialogs::Icon icon = Dialogs::Icon::Information)
{
    Dialogs::messageBox(texto, caption, icon, Dialogs::Ok);
}

// A box that takes digits only, at most two.
void doisDigitos(QLineEdit *edit)
{
    edit->setMaxLength(2);
    // The pattern also accepts an empty text, so the box can be cleared; code that reads it has to
    // cope with "".
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), edit));
}

} // namespace

TAbreAgenda::TAbreAgenda(const frmAbreAgenda::Abertura &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TAbreAgenda"));
    setWindowTitle(QStringLiteral("Abrir agenda"));
    buildLayout();
    // The handlers attach to widgets and to the medicos binding, so they can only be connected
    // once buildLayout has made them.
    connectHandlers();
}

TAbreAgenda::~TAbreAgenda() = default;

void TAbreAgenda::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lbTitulo = Forms::addTitle(topo, this, QStringLiteral("EDITAR AGENDA"));
    topo->setStretchFactor(lbTitulo, 1);
    btnAjuda = named(new QPushButton(this), "btnAjuda");
    btnAjuda->setIcon(DmClinica->ImageList1.icon(AgendaIcones::Ajuda));
    btnAjuda->setToolTip(QStringLiteral("Ajuda"));
    topo->addWidget(btnAjuda);
    root->addLayout(topo);

    auto *corpo = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    lkpMedico = named(new QComboBox(this), "lkpMedico");
    lkpMedico->setToolTip(QStringLiteral("Selecione o médico e a data e clique em pesquisar."));
    esquerda->addWidget(new QLabel(QStringLiteral("Médico:"), this));
    esquerda->addWidget(lkpMedico);
    Calendario = named(new QCalendarWidget(this), "Calendario");
    esquerda->addWidget(Calendario);
    lbBloqueada = named(new QLabel(QStringLiteral("BLOQUEADA"), this), "lbBloqueada");
    lbBloqueada->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    esquerda->addWidget(lbBloqueada);

    auto *tipo = named(new QGroupBox(QStringLiteral("Tipo de Agenda"), this), "rgTipoAgenda");
    auto *tipoL = new QHBoxLayout(tipo);
    rbConsulta = named(new QRadioButton(QStringLiteral("Consulta"), tipo), "rbConsulta");
    rbExame = named(new QRadioButton(QStringLiteral("Exame"), tipo), "rbExame");
    rbConsulta->setChecked(true);
    tipoL->addWidget(rbConsulta);
    tipoL->addWidget(rbExame);
    esquerda->addWidget(tipo);

    auto *horas = new QFormLayout;
    editHoraInicial = named(new QLineEdit(this), "editHoraInicial");
    // The mask keeps its colon in the text: an unfilled box reads ":" and not an empty string.
    editHoraInicial->setInputMask(QStringLiteral("99:99"));
    editIntervalo = named(new QLineEdit(this), "editIntervalo");
    doisDigitos(editIntervalo);
    cbHoraDe = named(new QComboBox(this), "cbHoraDe");
    cbHoraAte = named(new QComboBox(this), "cbHoraAte");
    horas->addRow(QStringLiteral("a partir de qual hora:"), editHoraInicial);
    horas->addRow(QStringLiteral("Quantos minutos?"), editIntervalo);
    horas->addRow(QStringLiteral("De:"), cbHoraDe);
    horas->addRow(QStringLiteral("até:"), cbHoraAte);
    esquerda->addLayout(horas);

    ckbSomenteDia = named(new QCheckBox(QStringLiteral("Somente o dia selecionado"), this), "ckbSomenteDia");
    esquerda->addWidget(ckbSomenteDia);
    auto *repetir = named(new QGroupBox(QStringLiteral("Repetir:"), this), "gbRepetir");
    auto *repetirL = new QGridLayout(repetir);
    const char *nomes[] = {"ckbSegunda", "ckbTerca", "ckbQuarta", "ckbQuinta", "ckbSexta", "ckbSabado", "ckbDomingo"};
    const QString textos[] = {QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
                              QStringLiteral("Quinta"),  QStringLiteral("Sexta"), QStringLiteral("Sábado"),
                              QStringLiteral("Domingo")};
    // The order runs from Monday (0) to Sunday (6), and GerarAgenda copies the boxes by the same
    // index. Four go on a row: Sexta, index 4, lands on row 1, column 0.
    for (int i = 0; i < 7; ++i) {
        ckbDias[i] = named(new QCheckBox(textos[i], repetir), nomes[i]);
        repetirL->addWidget(ckbDias[i], i / 4, i % 4);
    }
    esquerda->addWidget(repetir);
    auto *semanas = new QFormLayout;
    editSemanas = named(new QLineEdit(this), "editSemanas");
    doisDigitos(editSemanas);
    semanas->addRow(QStringLiteral("Por quantas semanas?"), editSemanas);
    esquerda->addLayout(semanas);

    auto *feriados =
        named(new QGroupBox(QStringLiteral("Não gerar horários para os feriados e recessos."), this), "rgFeriados");
    auto *feriadosL = new QGridLayout(feriados); // two columns: the dialog fits a short screen
    rbFeriadoTodos = named(new QRadioButton(QStringLiteral("Todos"), feriados), "rbFeriadoTodos");
    rbFeriadoNacionais = named(new QRadioButton(QStringLiteral("Nacionais"), feriados), "rbFeriadoNacionais");
    rbFeriadoClinica =
        named(new QRadioButton(QStringLiteral("Cadastrados pela Clínica"), feriados), "rbFeriadoClinica");
    rbFeriadoGerar =
        named(new QRadioButton(QStringLiteral("Gerar nos feriados e recessos"), feriados), "rbFeriadoGerar");
    rbFeriadoTodos->setChecked(true);
    int posicao = 0;
    for (QRadioButton *rb : {rbFeriadoTodos, rbFeriadoNacionais, rbFeriadoClinica, rbFeriadoGerar}) {
        // Two buttons per row: the third one, posicao 2, goes to row 1, column 0.
        feriadosL->addWidget(rb, posicao / 2, posicao % 2);
        ++posicao;
    }
    esquerda->addWidget(feriados);
    corpo->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    GrAgenda = named(new QTableView(this), "GrAgenda");
    direita->addWidget(GrAgenda, 1);
    auto *legenda = new QHBoxLayout;
    for (const auto &[cor, texto] :
         {std::pair{kCorLivre, QStringLiteral("Horário Livre")}, std::pair{kCorOcupado, QStringLiteral("Ocupado")}}) {
        auto *l = new QLabel(texto, this);
        // A label does not paint its own background by default; without this the colour set in the
        // palette would not show.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ColorCodes::fromWindows(cor));
        l->setPalette(p);
        legenda->addWidget(l);
    }
    direita->addLayout(legenda);
    memoInfo = named(new QPlainTextEdit(this), "memoInfo");
    memoInfo->setReadOnly(true);
    memoInfo->setMaximumHeight(60);
    direita->addWidget(memoInfo);
    auto *botoes = new QHBoxLayout;
    btnGerar =
        Forms::barButton(this, botoes, "btnGerar", QStringLiteral("Gerar Agenda"), Forms::BarButtonNoAutoDefault);
    btnExcluir =
        Forms::barButton(this, botoes, "btnExcluir", QStringLiteral("Excluir Agenda"), Forms::BarButtonNoAutoDefault);
    btnBloquear =
        Forms::barButton(this, botoes, "btnBloquear", QStringLiteral("Bloquear Agenda"), Forms::BarButtonNoAutoDefault);
    btnDesbloquear = Forms::barButton(this, botoes, "btnDesbloquear", QStringLiteral("Desbloquear Agenda"),
                                      Forms::BarButtonNoAutoDefault);
    direita->addLayout(botoes);
    corpo->addLayout(direita, 1);
    root->addLayout(corpo, 1);

    // The binding fills the box from dsMedicos, showing Med_Nome and keeping Med_ID as the key
    // that medicoEscolhido returns.
    medicos = ProcedimentosTela::escolha(lkpMedico, DmClinica->dsMedicos, QStringLiteral("Med_ID"),
                                         QStringLiteral("Med_Nome"));
    grid = new DatasetGrid(GrAgenda, DmClinica->dsGeraAgenda, this);
    QList<GridColumn> cols;
    cols << GridColumn::iconColumn(QStringLiteral("Con_Origem"), QStringLiteral("Tipo"), [](const GridRow &r) {
        return AgendaIcones::tipoColumn(r.text(QStringLiteral("Con_Status")), QString(),
                                        r.text(QStringLiteral("Con_Origem")));
    });
    cols << GridColumn(QStringLiteral("Con_Hora"), QStringLiteral("Hora"))
         << GridColumn(QStringLiteral("COn_Data"), QStringLiteral("Data"))
         << GridColumn(QStringLiteral("Con_Status"), QStringLiteral("Status"));
    grid->setColumns(cols);
    grid->model()->setImageList(&DmClinica->ImageList1);
    grid->model()->setRowColors([](const GridRow &r) {
        // Only the status "H" is painted as free; every other value, a blank one included, gets
        // the occupied colour.
        const bool livre = r.text(QStringLiteral("Con_Status")) == QLatin1String("H");
        return RowColors{ColorCodes::fromWindows(livre ? kCorLivre : kCorOcupado), Qt::black};
    });
}

void TAbreAgenda::connectHandlers()
{
    Forms::connectHandler(btnAjuda, &QPushButton::clicked, this, [] { RegistryKit::openHelp(kAjuda); });
    Forms::connectHandler(medicos, &LookupComboBinding::keyChosen, this,
                          [this](const QVariant &key) { escolheMedico(key.toLongLong()); });
    // The calendar emits clicked for the user's clicks and not for setSelectedDate, so code that
    // moves the date must run SelecionaDia itself, as FormShow does through escolheMedico.
    Forms::connectHandler(Calendario, &QCalendarWidget::clicked, this, [this] { SelecionaDia(); });
    // textChanged also fires for setText, so filling this box or the interval from code rebuilds
    // the hour lists too.
    Forms::connectHandler(editHoraInicial, &QLineEdit::textChanged, this, [this] { MontaHorarios(); });
    Forms::connectHandler(editIntervalo, &QLineEdit::textChanged, this, [this] { MontaHorarios(); });
    // Moves the end hour to the entry after the chosen start: picking index 3 selects index 4. The
    // last entry has no successor and leaves the end hour alone. activated fires only for the
    // user's choice, so MontaHorarios can set both boxes without passing through here.
    Forms::connectHandler(cbHoraDe, &QComboBox::activated, this, [this](int i) {
        if (i + 1 < cbHoraAte->count())
            cbHoraAte->setCurrentIndex(i + 1);
    });
    // This box and the weekday boxes exclude each other. Unticking from code emits toggled(false),
    // which both handlers ignore, so they do not call each other in a loop. Nothing forces one to
    // stay ticked.
    Forms::connectHandler(ckbSomenteDia, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            for (QCheckBox *d : ckbDias)
                d->setChecked(false);
    });
    for (QCheckBox *d : ckbDias)
        Forms::connectHandler(d, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                ckbSomenteDia->setChecked(false);
        });
    Forms::connectHandler(btnGerar, &QPushButton::clicked, this, &TAbreAgenda::GerarAgenda);
    Forms::connectHandler(btnExcluir, &QPushButton::clicked, this, &TAbreAgenda::ExcluirAgenda);
    Forms::connectHandler(btnBloquear, &QPushButton::clicked, this, &TAbreAgenda::BloquearAgenda);
    Forms::connectHandler(btnDesbloquear, &QPushButton::clicked, this, &TAbreAgenda::DesbloquearAgenda);
}

void TAbreAgenda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown; the setup below belongs to the first
    // one only.
    if (m_shown)
        return;
    m_shown = true;
    frmAbreAgenda::AbreAgenda = this;
    // m_lido is already set when FormShow was run before the window was shown; reading again would
    // discard the choices made since then.
    if (m_lido)
        lkpMedico->setFocus(); // read before the show: the focus it set on a hidden window
    else
        Forms::guarded([this] { FormShow(); });
}

// --- opening ----------------------------------------------------------------------------------

void TAbreAgenda::FormShow()
{
    // 1
    lbBloqueada->setVisible(false);
    editSemanas->setText(QStringLiteral("4"));
    // Ticking this also clears the weekday boxes through its toggled handler, provided it was not
    // ticked before.
    ckbSomenteDia->setChecked(true);
    {
        // The connection object lasts for this block only; SelecionaDia creates its own when a
        // doctor is chosen further down.
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        // 2: a doctor sees himself and his group of care; the others every active doctor and
        // group, without the doctors of a group.
        meusProcedimentos::CarregaTabelaMedicoLkp();
        // The box must be refilled after the doctor table was loaded, otherwise it would offer the
        // old list.
        medicos->reloadItems();
        // 3
        DmClinica->dsGeraAgenda->close();
    }
    // 4
    lbTitulo->setText(m_abertura.TipoChamado == QLatin1String("E") ? QStringLiteral("EDITAR AGENDA DE EXAMES")
                                                        : QStringLiteral("EDITAR AGENDA"));
    editIntervalo->clear();
    cbHoraDe->clear();
    cbHoraAte->clear();
    lkpMedico->setFocus();
    // Today is set before any doctor is chosen, because escolheMedico reads the day the calendar
    // shows at that moment.
    Calendario->setSelectedDate(Clock::today());
    editHoraInicial->setText(QStringLiteral("08:00"));
    if (Session.TipoAcessoLiberado == QLatin1String("M")) {
        CatalogDataset *login = DmClinica->dsMedicoLogin;
        // A doctor who logs in starts with himself chosen; if dsMedicoLogin is closed or empty, no
        // choice is made here.
        if (login->isOpen() && !login->isEmpty())
            escolheMedico(login->value(QStringLiteral("Med_ID")).toLongLong());
    }
    // 5
    if (m_abertura.OrigemChamado == QLatin1String("AGENDA")) {
        // The caller's date has to be in the calendar before escolheMedico runs, or the slots of
        // today would be loaded instead. An invalid date keeps today. This step comes last, so the
        // caller's doctor replaces the one chosen from the login.
        if (m_abertura.DataChamado.isValid())
            Calendario->setSelectedDate(m_abertura.DataChamado);
        escolheMedico(m_abertura.MedicoChamado);
    }
    m_lido = true;
}

qint64 TAbreAgenda::medicoEscolhido() const
{
    // Zero stands for "no doctor" throughout this class. The null test covers calls made before
    // buildLayout has created the binding.
    if (!medicos || lkpMedico->currentIndex() < 0)
        return 0;
    return medicos->keyValue().toLongLong();
}

// Choosing a doctor moves dsMedicos onto him (the opener of this form puts it back), then the
// day selection runs.
void TAbreAgenda::escolheMedico(qint64 medId)
{
    medicos->setKeyValue(medId);
    // If the key leaves the box without a doctor, the method stops here and neither the slots nor
    // the hours are reread.
    if (medicoEscolhido() == 0)
        return;
    CatalogDataset *lista = DmClinica->dsMedicos;
    if (lista->isOpen())
        lista->locate(QStringLiteral("Med_ID"), medId);
    SelecionaDia();
    // The hours are rebuilt as well, because listaHorarios is told whether a doctor is chosen and
    // its answer may change with that.
    MontaHorarios();
}

// --- the day ----------------------------------------------------------------------------------

void TAbreAgenda::SelecionaDia()
{
    // 1
    if (medicoEscolhido() == 0) {
        RegistryKit::info(kMsgSelecioneMedico);
        return;
    }
    // Created after the doctor check, so a refused call needs no connection. It stays alive to the
    // end of the method and also serves marcaMes and carregaBloqueio, which create none of their
    // own.
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    // 2
    CatalogDataset *dia = DmClinica->dsGeraAgenda;
    // Closed before the parameters change and opened again after, so that the query runs for the
    // new doctor and day.
    dia->close();
    dia->setParam(QStringLiteral("pCliID"), Session.cliId());
    dia->setParam(QStringLiteral("pMedID"), medicoEscolhido());
    dia->setParam(QStringLiteral("pConData"), Calendario->selectedDate());
    dia->open();
    // 3
    marcaMes();
    // 4
    carregaBloqueio();
}

void TAbreAgenda::marcaMes()
{
    const QDate d = Calendario->selectedDate();
    CatalogDataset *dias = DmClinica->dsListaDiasAgendaConsulta;
    dias->close();
    dias->setParam(QStringLiteral("pCli_ID"), Session.cliId());
    dias->setParam(QStringLiteral("pMed_ID"), medicoEscolhido());
    // Year and month are passed as text, the month with two digits: 5 March 2026 gives "2026" and
    // "03".
    dias->setParam(QStringLiteral("pAno"), d.toString(QStringLiteral("yyyy")));
    dias->setParam(QStringLiteral("pMes"), d.toString(QStringLiteral("MM")));
    dias->open();
    QList<int> lista;
    // The day numbers are collected first, so the dataset can be closed before the calendar is
    // touched.
    for (dias->first(); !dias->eof(); dias->next())
        lista << dias->value(QStringLiteral("Dia")).toInt();
    dias->close();
    // The old marks are removed while m_negrito still lists them. If it were overwritten first,
    // the bold days of the month shown before could no longer be found and would stay bold.
    for (const QDate &antigo : diasDoTexto(m_negrito))
        Calendario->setDateTextFormat(antigo, QTextCharFormat());
    // The marked days are remembered as text and read back with diasDoTexto, both to set the marks
    // now and to clear them on the next call.
    m_negrito = textoDiasNegrito(d.year(), d.month(), lista);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    for (const QDate &dia : diasDoTexto(m_negrito))
        Calendario->setDateTextFormat(dia, negrito);
}

void TAbreAgenda::carregaBloqueio()
{
    // Callers must hold a ConexaoDaAcao. The dataset is left open on purpose: a row in it means
    // the day is blocked, and the generate, block and unblock buttons test exactly that.
    CatalogDataset *bloqueio = DmClinica->dsAgendaBloqueio;
    bloqueio->close();
    bloqueio->setParam(QStringLiteral("pCliID"), Session.cliId());
    bloqueio->setParam(QStringLiteral("pMedID"), medicoEscolhido());
    bloqueio->setParam(QStringLiteral("pData"), Calendario->selectedDate());
    bloqueio->open();
    lbBloqueada->setVisible(!bloqueio->isEmpty());
}

void TAbreAgenda::MontaHorarios()
{
    // Both lists are emptied first, so when one of the checks below gives a message they stay
    // empty and GerarAgenda gets blank hours.
    cbHoraDe->clear();
    cbHoraAte->clear();
    const AjusteIntervalo ajuste = ajustaIntervalo(editIntervalo->text());
    if (!ajuste.mensagem.isEmpty()) {
        RegistryKit::info(ajuste.mensagem);
        editIntervalo->setText(ajuste.texto); // runs this again
        // setText has already started a nested run that works with the adjusted interval. Going on
        // here would append the same hours to the boxes a second time.
        return;
    }
    const ListaHorarios l = listaHorarios(editHoraInicial->text(), editIntervalo->text(), medicoEscolhido() != 0);
    if (!l.mensagem.isEmpty()) {
        RegistryKit::info(l.mensagem);
        return;
    }
    cbHoraDe->addItems(l.horas);
    cbHoraAte->addItems(l.horas);
    // Start and end both index the same list of hours; listaHorarios' result says which entries to
    // preselect.
    cbHoraAte->setCurrentIndex(l.indiceAte());
    cbHoraDe->setCurrentIndex(l.indiceDe());
}

// --- generation and removal -------------------------------------------------------------------

void TAbreAgenda::GerarAgenda()
{
    // Collects the screen into a Geracao, has it checked, and only then writes. The plain struct
    // keeps the rules in verificaGeracao and parametros free of widgets.
    ShowWaitMessage(kMsgGerando, [this] {
        Geracao g;
        g.cliId = Session.cliId();
        g.medId = medicoEscolhido();
        g.dia = Calendario->selectedDate();
        const CatalogDataset *bloqueio = DmClinica->dsAgendaBloqueio;
        // The block is taken from what SelecionaDia last loaded and is not queried again; a
        // dataset that is not open counts as not blocked.
        g.diaBloqueado = bloqueio->isOpen() && !bloqueio->isEmpty();
        // With nothing selected the hour is passed as an empty string, which leaves the decision
        // to verificaGeracao.
        g.de = cbHoraDe->currentIndex() < 0 ? QString() : cbHoraDe->currentText();
        g.ate = cbHoraAte->currentIndex() < 0 ? QString() : cbHoraAte->currentText();
        g.intervalo = editIntervalo->text();
        g.exame = rbExame->isChecked();
        // The last option is the fallback: it applies whenever none of the three buttons tested
        // here is checked.
        g.feriados = rbFeriadoTodos->isChecked()       ? OpcaoFeriados::Todos
                     : rbFeriadoNacionais->isChecked() ? OpcaoFeriados::Nacionais
                     : rbFeriadoClinica->isChecked()   ? OpcaoFeriados::DaClinica
                                                       : OpcaoFeriados::GerarNosFeriados;
        g.somenteDia = ckbSomenteDia->isChecked();
        for (int i = 0; i < 7; ++i)
            g.diasSemana[i] = ckbDias[i]->isChecked();
        g.semanas = editSemanas->text();
        // A result means refusal. Its message is shown, the focus goes to the control at fault if
        // it is one of the three below, and nothing has been written yet.
        if (const auto r = verificaGeracao(g)) {
            mensagem(r->mensagem, r->caption);
            if (r->foco == Foco::Medico)
                lkpMedico->setFocus();
            else if (r->foco == Foco::De)
                cbHoraDe->setFocus();
            else if (r->foco == Foco::Ate)
                cbHoraAte->setFocus();
            return;
        }
        ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
        CatalogDataset *grava = DmClinica->dsGravaAgenda;
        grava->close();
        for (const auto &[nome, valor] : parametros(g))
            grava->setParam(nome, valor);
        // The dataset is opened rather than executed because it returns a row, whose TOTALHORARIOS
        // is shown in the memo.
        grava->open();
        const QString total = grava->value(QStringLiteral("TOTALHORARIOS")).toString();
        grava->close();
        memoInfo->setPlainText(kMsgTotalGerados + QLatin1Char('\n') + total);
        // Rereads the day so the new slots and the month's bold days appear. It creates its own
        // read connection object while the writing one is still in scope.
        SelecionaDia();
    });
}

void TAbreAgenda::ExcluirAgenda()
{
    if (medicoEscolhido() == 0)
        return;
    const Dialogs::Button b = Dialogs::messageBox(kPerguntaRemover, RegistryKit::Caption, Dialogs::Icon::Question,
                                                  Dialogs::Yes | Dialogs::No | Dialogs::Cancel, Dialogs::Cancel);
    // No is an answer here and not a refusal: Yes removes with "D" and No with "T". Cancel, the
    // default button, and closing the box both leave without a change.
    if (b != Dialogs::Yes && b != Dialogs::No)
        return;
    ShowWaitMessage(kMsgRemovendo, [&] {
        ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
        AgendaConsultas::removeAgenda(*DmClinica->UniConnectionCliente, Session.cliId(), medicoEscolhido(),
                                      Calendario->selectedDate(),
                                      b == Dialogs::Yes ? QStringLiteral("D") : QStringLiteral("T"));
    });
    // Runs after the block above has ended, so the writing connection object is already gone when
    // the day is read again.
    SelecionaDia();
}

// --- blocks -----------------------------------------------------------------------------------

void TAbreAgenda::BloquearAgenda()
{
    CatalogDataset *bloqueio = DmClinica->dsAgendaBloqueio;
    // 1
    if (bloqueio->isOpen() && !bloqueio->isEmpty()) {
        // An existing block ends the call before any question is asked or anything is written.
        mensagem(kMsgJaBloqueado, kCaptionZuviviv);
        return;
    }
    // 2
    const CatalogDataset *dia = DmClinica->dsGeraAgenda;
    // The question is asked only when the loaded day has slots; with an empty or closed list the
    // && stops early and the block goes on without asking.
    if (dia->isOpen() && !dia->isEmpty()
        && Dialogs::messageBox(kPerguntaBloquear, RegistryKit::Caption, Dialogs::Icon::Question,
                               Dialogs::Yes | Dialogs::No)
               != Dialogs::Yes)
        return;
    // 3
    if (medicoEscolhido() == 0)
        return;
    // 4
    bool jaBloqueado = false;
    ShowWaitMessage(kMsgBloqueando, [&] {
        ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
        try {
            // carregaBloqueio is handed over as a callback and reopens the very dataset passed as
            // the second argument, so incluiBloqueio must not count on its old rows after calling
            // it.
            AgendaConsultas::incluiBloqueio(*DmClinica->UniConnectionCliente, *bloqueio, Session.cliId(),
                                            medicoEscolhido(), Calendario->selectedDate(), Clock::now(),
                                            [this] { carregaBloqueio(); });
        } catch (const EDatabaseError &e) {
            // Drops the change that could not be saved, so it does not stay pending in the shared
            // dataset.
            bloqueio->cancelUpdates();
            // Another desk blocked the day meanwhile: its block stands.
            jaBloqueado = e.nativeCode() == kDuplicado;
            if (!jaBloqueado)
                mensagem(kMsgErroBloqueio, kCaptionZuviviv, Dialogs::Icon::Error);
        }
    });
    // The flag carries the duplicate case out of the lambda, so this message appears after
    // ShowWaitMessage has returned.
    if (jaBloqueado)
        mensagem(kMsgJaBloqueado, kCaptionZuviviv);
    // 5
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    // The label follows what the table holds, not what was attempted: it shows a block set by
    // another desk and stays hidden if the insert failed.
    carregaBloqueio();
}

void TAbreAgenda::DesbloquearAgenda()
{
    CatalogDataset *bloqueio = DmClinica->dsAgendaBloqueio;
    // 1
    if (!bloqueio->isOpen() || bloqueio->isEmpty()) {
        // With no block loaded there is no row to undo, so the user is told and nothing is
        // written.
        mensagem(kMsgSemBloqueio, kCaptionZuviviv);
        return;
    }
    // 2
    if (medicoEscolhido() == 0)
        return;
    // 3
    ShowWaitMessage(kMsgDesbloqueando, [&] {
        ConexaoDaAcao conexao(Agenda::Acao::Gravacao);
        try {
            // Works on the block row already loaded in bloqueio; doctor and day are not passed, so
            // the dataset must still be the one read for the current selection.
            AgendaConsultas::desfazBloqueio(*DmClinica->UniConnectionCliente, *bloqueio, Clock::now());
        } catch (const EDatabaseError &) {
            bloqueio->cancelUpdates();
            // No error code is told apart here: every database error gives the same message, after
            // the pending change was dropped.
            mensagem(kMsgErroDesbloqueio, kCaptionZuviviv, Dialogs::Icon::Error);
        }
    });
    // 4
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    // Read again in either case, so BLOQUEADA stays visible when the block could not be undone.
    carregaBloqueio();
}
