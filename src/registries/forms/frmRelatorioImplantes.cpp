/*
 * Searches implants by optional filters, lists them in a grid and prints or edits them from there.
 * The constructor creates the widgets and then wires them; pesquisar() turns the ticked filters
 * into query parameters and reopens the shared dataset. The grid, the printing and both popup
 * actions work on that same dataset, so its current row is the implant being acted on. Listing a
 * patient refills the filters and searches again, while altering an implant runs another modal
 * form and then refreshes the list.
 */
#include "frmRelatorioImplantes.h"

#include "Clock.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "ImplantesRegras.h"
#include "RegistryKit.h"
#include "ReportRows.h"
#include "frmImpImplantes.h"
#include "frmImplantesPaciente.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmRelatorioImplantes;

QWidget *legendaImplantes(QWidget *parent); // frmImplantesPaciente.cpp

namespace {

const QString kCaptionFiltro = QStringLiteral("VESHREL DIZEZURI");
// Indexed by the position of the chosen button in rgSolucao, so this list and the captions in
// buildLayout() must keep the same order: button 2, "Renovada", gives "R" and button 5,
// "Aguardando retorno", gives "G".
const QStringList kSolucoes = {QString(),          QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("N"),
                               QStringLiteral("A"), QStringLiteral("G"), QStringLiteral("E")};

void avisoFiltro(const QString &texto)
{
    Dialogs::messageBox(texto, kCaptionFiltro, Dialogs::Icon::Information, Dialogs::Ok);
}

QDateEdit *dateEditImplantes(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Starts disabled to match its unticked check box; the toggled handler in bindFields() enables
    // it.
    d->setEnabled(false);
    return d;
}

// Each button carries its index at the end of its object name, which escolhido() later reads back,
// so the naming pattern must not change on one side only. Buttons fill the grid row by row: with 4
// columns, item 5 lands in row 1, column 1. The first item starts checked.
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &items, int columns)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < items.size(); ++i) {
        auto *rb = new QRadioButton(items.at(i), group);
        rb->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        grid->addWidget(rb, i / columns, i % columns);
        if (i == 0)
            rb->setChecked(true);
    }
    return group;
}

} // namespace

TRelatorioImplantes::TRelatorioImplantes(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RelatorioImplantes"));
    setWindowTitle(QStringLiteral("Relatorio de Implantes"));
    // The widgets must exist before bindFields() connects them, because the widget pointers have
    // no value until buildLayout() assigns them.
    buildLayout();
    bindFields();
    // The global is a QPointer, so it becomes null by itself when the form is destroyed; creating
    // a second form makes it point to the newer one.
    RelatorioImplantes = this;
}

TRelatorioImplantes::~TRelatorioImplantes() = default;

Dataset *TRelatorioImplantes::ds() const
{
    return DmClinica ? DmClinica->dsRelatorioImplantes : nullptr;
}

void TRelatorioImplantes::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("RELATORIO DE IMPLANTES"));

    auto *filtros = new QGridLayout;
    root->addLayout(filtros);
    auto check = [this](const char *name, const QString &text) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    ckbNomePaciente = check("ckbNomePaciente", QStringLiteral("Nome do Paciente:"));
    editNomePaciente = edit("editNomePaciente");
    ckbNumeroImplante = check("ckbNumeroImplante", QStringLiteral("Nº do Implante:"));
    editNumeroImplante = edit("editNumeroImplante");
    ckbTipoIH = check("ckbTipoIH", QStringLiteral("Tipo do IH:"));
    editTipoIH = edit("editTipoIH");
    ckbProntuario = check("ckbProntuario", QStringLiteral("Prontuário Nº"));
    editProntuario = edit("editProntuario");
    // The pattern also accepts an empty text, so pesquisar() still has to check that something was
    // typed.
    editProntuario->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editProntuario));
    // The row counter runs on through both loops: the four text filters take rows 0 to 3 and the
    // four date intervals rows 4 to 7.
    int r = 0;
    for (auto [c, e] : {std::pair<QCheckBox *, QLineEdit *>{ckbNomePaciente, editNomePaciente},
                        {ckbNumeroImplante, editNumeroImplante},
                        {ckbTipoIH, editTipoIH},
                        {ckbProntuario, editProntuario}}) {
        filtros->addWidget(c, r, 0);
        filtros->addWidget(e, r, 1, 1, 2);
        ++r;
    }
    ckbDataAtendimento = check("ckbDataAtendimento", QStringLiteral("Intervalo da data de atendimento:"));
    dtAtendimentoDe = dateEditImplantes(this, "dtAtendimentoDe");
    dtAtendimentoAte = dateEditImplantes(this, "dtAtendimentoAte");
    ckbDataProxControle = check("ckbDataProxControle", QStringLiteral("Intervalo da data do próximo controle:"));
    dtProxControleDe = dateEditImplantes(this, "dtProxControleDe");
    dtProxControleAte = dateEditImplantes(this, "dtProxControleAte");
    ckbDataRenovacao = check("ckbDataRenovacao", QStringLiteral("Intervalo da data de renovação:"));
    dtRenovacaoDe = dateEditImplantes(this, "dtRenovacaoDe");
    dtRenovacaoAte = dateEditImplantes(this, "dtRenovacaoAte");
    ckbDataContato = check("ckbDataContato", QStringLiteral("Intervalo da data de contato:"));
    dtContatoDe = dateEditImplantes(this, "dtContatoDe");
    dtContatoAte = dateEditImplantes(this, "dtContatoAte");
    for (auto [c, de, ate] : {std::tuple<QCheckBox *, QDateEdit *, QDateEdit *>{ckbDataAtendimento, dtAtendimentoDe,
                                                                                dtAtendimentoAte},
                              {ckbDataProxControle, dtProxControleDe, dtProxControleAte},
                              {ckbDataRenovacao, dtRenovacaoDe, dtRenovacaoAte},
                              {ckbDataContato, dtContatoDe, dtContatoAte}}) {
        filtros->addWidget(c, r, 0);
        filtros->addWidget(de, r, 1);
        filtros->addWidget(ate, r, 2);
        ++r;
    }
    rgSolucao = radioGroup(this, "rgSolucao", QStringLiteral("Solução Tomada:"),
                           {QStringLiteral("Qualquer"), QStringLiteral("Nenhuma"), QStringLiteral("Renovada"),
                            QStringLiteral("Não renovar"), QStringLiteral("Agendado"),
                            QStringLiteral("Aguardando retorno"), QStringLiteral("Entrar em contato")},
                           4);
    // Spans rows 0 to 3, beside the text filters; the status group below takes rows 4 and 5,
    // beside the first two intervals.
    filtros->addWidget(rgSolucao, 0, 3, 4, 1);
    rgStatus = radioGroup(this, "rgStatus", QStringLiteral("Status do Implante"),
                          {QStringLiteral("Ativo"), QStringLiteral("Excluído")}, 2);
    filtros->addWidget(rgStatus, 4, 3, 2, 1);

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &text) {
        return Forms::barButton(this, bar, name, text, Forms::BarButtonNoAutoDefault);
    };
    btnPesquisar = button("btnPesquisar", QStringLiteral("Pesquisar"));
    btnImprimir = button("btnImprimir", QStringLiteral("Imprimir"));
    bar->addStretch();
    btnFechar = button("btnFechar", QStringLiteral("Fechar"));
    root->addLayout(bar);

    GrRelatorio = new QTableView(this);
    GrRelatorio->setObjectName(QStringLiteral("GrRelatorio"));
    // With this policy Qt builds the popup menu from the actions added to the view, so the
    // addAction() calls below are all the menu needs.
    GrRelatorio->setContextMenuPolicy(Qt::ActionsContextMenu);
    root->addWidget(GrRelatorio, 1);
    root->addWidget(legendaImplantes(this));
    actListarPaciente = new QAction(QStringLiteral("Listar Implantes deste paciente"), this);
    actListarPaciente->setObjectName(QStringLiteral("actListarPaciente"));
    actAlterarImplante = new QAction(QStringLiteral("Alterar dados deste implante"), this);
    actAlterarImplante->setObjectName(QStringLiteral("actAlterarImplante"));
    GrRelatorio->addAction(actListarPaciente);
    GrRelatorio->addAction(actAlterarImplante);
}

void TRelatorioImplantes::bindFields()
{
    m_grid = new DatasetGrid(GrRelatorio, ds(), this);
    m_grid->setColumns({{QStringLiteral("ImpData"), QStringLiteral("Data Atendimento")},
                        {QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 200},
                        {QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1")},
                        {QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2")},
                        {QStringLiteral("Imp_DataProxContato"), QStringLiteral("Data Próx Controle")},
                        {QStringLiteral("Imp_DataRenovacao"), QStringLiteral("Data Renovação")},
                        {QStringLiteral("Imp_Numero"), QStringLiteral("Nº Implante")},
                        {QStringLiteral("Imp_TipoIH"), QStringLiteral("Tipo IH")},
                        {QStringLiteral("Lado Esquerdo"), QStringLiteral("Esquerdo")},
                        {QStringLiteral("Lado Direito"), QStringLiteral("Direito")},
                        {QStringLiteral("Imp_DataContato"), QStringLiteral("Data do Contato")},
                        {QStringLiteral("Solucao Tomada"), QStringLiteral("Solução")},
                        {QStringLiteral("Med_Nome"), QStringLiteral("Médico")},
                        {QStringLiteral("Imp_Justificativa"), QStringLiteral("Observações ou Justficativas")},
                        {QStringLiteral("usu_idincluiu"), QStringLiteral("ID Usuario Incluiu o Registro")},
                        {QStringLiteral("Imp_DataIncluiu"), QStringLiteral("Data Inclusão")},
                        {QStringLiteral("usu_idalterou"), QStringLiteral("ID Usuario Alterou o Registro")},
                        {QStringLiteral("Imp_DataAlterou"), QStringLiteral("Data alteração do registro")}});
    // The colour depends on the contact and solution fields together. When the rule returns an
    // invalid colour, the empty RowColors leaves the row without colours of its own; otherwise
    // black text goes with the background.
    m_grid->model()->setRowColors([](const GridRow &row) -> RowColors {
        const QColor cor = ImplantesRegras::corLinha(row.text(QStringLiteral("Imp_Contato")),
                                                     row.text(QStringLiteral("Imp_Solucao")));
        if (!cor.isValid())
            return {};
        return {cor, Qt::black};
    });

    // A ticked filter enables and focuses its input (an interval starts at today on both
    // dates); an unticked text filter is emptied and disabled.
    for (auto [c, e] : {std::pair<QCheckBox *, QLineEdit *>{ckbNomePaciente, editNomePaciente},
                        {ckbNumeroImplante, editNumeroImplante},
                        {ckbTipoIH, editTipoIH},
                        {ckbProntuario, editProntuario}}) {
        // The initial state is set by hand because toggled fires only on a change, and the boxes
        // start unticked.
        e->setEnabled(false);
        // The widget pointers are captured by value, since the loop variables are gone by the time
        // the signal fires.
        connect(c, &QCheckBox::toggled, this, [e](bool on) {
            if (!on)
                e->clear();
            // Enabling comes before setFocus(), as a disabled widget cannot take the focus.
            e->setEnabled(on);
            if (on)
                e->setFocus();
        });
    }
    for (auto [c, de, ate] : {std::tuple<QCheckBox *, QDateEdit *, QDateEdit *>{ckbDataAtendimento, dtAtendimentoDe,
                                                                                dtAtendimentoAte},
                              {ckbDataProxControle, dtProxControleDe, dtProxControleAte},
                              {ckbDataRenovacao, dtRenovacaoDe, dtRenovacaoAte},
                              {ckbDataContato, dtContatoDe, dtContatoAte}}) {
        connect(c, &QCheckBox::toggled, this, [de, ate](bool on) {
            de->setEnabled(on);
            ate->setEnabled(on);
            // Unticking keeps the dates on screen, but ticking again puts both back to today, so
            // an interval typed earlier does not return.
            if (on) {
                de->setDate(Clock::today());
                ate->setDate(Clock::today());
                de->setFocus();
            }
        });
    }

    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, [this] { pesquisar(); });
    Forms::connectHandler(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    Forms::connectHandler(actListarPaciente, &QAction::triggered, this, [this] { listarPaciente(); });
    Forms::connectHandler(actAlterarImplante, &QAction::triggered, this, [this] { alterarImplante(); });
}

void TRelatorioImplantes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Together with the property this limits the code below to the first show, so
    // results already on screen are not closed later.
    if (event->spontaneous() || property("vestrelShown").toBool())
        return;
    // Marked before the guarded call, so a failure there is not tried again at the next show.
    setProperty("vestrelShown", true);
    Forms::guarded([this] { ds()->close(); });
}

// The index comes from the object name, not from the order of the children: "rgSolucao_5" gives 5.
// With no button checked the result is 0, the same as the first option.
int TRelatorioImplantes::escolhido(QGroupBox *group) const
{
    const auto botoes = group->findChildren<QRadioButton *>();
    for (QRadioButton *b : botoes)
        if (b->isChecked())
            return b->objectName().section(QLatin1Char('_'), -1).toInt();
    return 0;
}

// All filters are checked before the dataset is touched. The first one that fails shows its
// message, takes the focus and ends the search, so the previous results stay listed.
void TRelatorioImplantes::pesquisar()
{
    ImplantesRegras::Filtros f;
    struct Texto
    {
        QCheckBox *check;
        QLineEdit *edit;
        std::optional<QString> *alvo;
        const char *mensagem;
    };
    const Texto textos[] = {
        {ckbNomePaciente, editNomePaciente, &f.nomePaciente, "Informe o nome completo ou parcial do paciente."},
        {ckbNumeroImplante, editNumeroImplante, &f.numeroImplante, "Informe o número do implante."},
        {ckbTipoIH, editTipoIH, &f.tipoIH, "Informe o IH parcial ou completo."},
    };
    for (const Texto &t : textos) {
        // An unticked filter leaves its optional in f without a value, which is how it differs
        // from a filter that was filled in.
        if (!t.check->isChecked())
            continue;
        // Blanks alone count as empty, but trimming serves this test only: a typed " Ana" is
        // passed on with its leading space.
        if (t.edit->text().trimmed().isEmpty()) {
            avisoFiltro(QString::fromUtf8(t.mensagem));
            t.edit->setFocus();
            return;
        }
        *t.alvo = t.edit->text();
    }
    if (ckbProntuario->isChecked()) {
        if (editProntuario->text().trimmed().isEmpty()) {
            avisoFiltro(QStringLiteral("Informe o número do prontuário."));
            editProntuario->setFocus();
            return;
        }
        // A number too large for a code matches no patient.
        f.prontuario = ImplantesRegras::prontuarioDigitado(editProntuario->text()).value_or(-1);
    }
    struct Periodo
    {
        QCheckBox *check;
        QDateEdit *de;
        QDateEdit *ate;
        std::optional<ImplantesRegras::Intervalo> *alvo;
        const char *mensagem;
    };
    const Periodo periodos[] = {
        {ckbDataAtendimento, dtAtendimentoDe, dtAtendimentoAte, &f.atendimento,
         "O intervalo das datas de colocação estão com data inicial maior que final."},
        {ckbDataProxControle, dtProxControleDe, dtProxControleAte, &f.proximoControle,
         "O intervalo das datas de próximo contato estão com data inicial maior que final."},
        {ckbDataRenovacao, dtRenovacaoDe, dtRenovacaoAte, &f.renovacao,
         "O intervalo das datas de renovação estão com data inicial maior que final."},
        {ckbDataContato, dtContatoDe, dtContatoAte, &f.contato,
         "O intervalo das datas de contato estão com data inicial maior que final."},
    };
    for (const Periodo &p : periodos) {
        if (!p.check->isChecked())
            continue;
        // Equal dates pass, so a one-day interval works: 10/03 to 10/03 is accepted, 11/03 to
        // 10/03 is refused.
        if (p.de->date() > p.ate->date()) {
            avisoFiltro(QString::fromUtf8(p.mensagem));
            p.de->setFocus();
            return;
        }
        *p.alvo = ImplantesRegras::Intervalo{p.de->date(), p.ate->date()};
    }
    // The button index picks the letter; value() returns an empty string for an index outside the
    // list, where at() would assert.
    f.solucao = kSolucoes.value(escolhido(rgSolucao));
    f.status = escolhido(rgStatus) == 1 ? QStringLiteral("E") : QStringLiteral("A");

    const QVariantMap params = ImplantesRegras::parametrosRelatorio(f, Session.cliId());
    Dataset *d = ds();
    // The new parameters count only when the query runs again, hence the order of closing, setting
    // and opening.
    d->close();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        d->setParam(it.key(), it.value());
    d->open();
    // The count alone cannot tell a list cut at the limit from one with exactly 100 matches, so
    // both show this notice. The number has to follow the row limit of the query.
    if (d->recordCount() == 100)
        RegistryKit::info(QStringLiteral("Exibindo o máximo de 100 registros, refine a busca."));
    else if (d->isEmpty())
        RegistryKit::info(QStringLiteral("Nenhum registro encontrado para os parametros pesquisados."));
}

// Unticking a box runs its toggled handler, which empties or disables its inputs. The status group
// is left as it was, so listArPaciente() keeps searching among active or excluded implants as the
// user had chosen.
void TRelatorioImplantes::limparFiltros()
{
    for (QCheckBox *c : {ckbNomePaciente, ckbNumeroImplante, ckbTipoIH, ckbProntuario, ckbDataAtendimento,
                         ckbDataProxControle, ckbDataRenovacao, ckbDataContato})
        c->setChecked(false);
    // Done directly as well, because setChecked(false) on a box that is already unticked emits no
    // signal.
    for (QLineEdit *e : {editNomePaciente, editNumeroImplante, editTipoIH, editProntuario}) {
        e->clear();
        e->setEnabled(false);
    }
    // Checking the first button unchecks the others, as radio buttons with the same parent exclude
    // each other.
    rgSolucao->findChild<QRadioButton *>(QStringLiteral("rgSolucao_0"))->setChecked(true);
}

void TRelatorioImplantes::listarPaciente()
{
    Dataset *d = ds();
    if (!d->isOpen() || d->isEmpty())
        return;
    // Copied before the search, because pesquisar() closes the dataset this row belongs to.
    const QString nome = d->value(QStringLiteral("Pac_Nome")).toString();
    limparFiltros();
    // Ticking enables the field through the toggled handler and makes pesquisar() read it; without
    // the tick the name would be ignored.
    ckbNomePaciente->setChecked(true);
    editNomePaciente->setText(nome);
    pesquisar();
}

void TRelatorioImplantes::alterarImplante()
{
    Dataset *d = ds();
    if (!d->isOpen() || d->isEmpty())
        return;
    // Both values are read before the other form opens; the id is what finds the same implant
    // again after the refresh.
    const QVariant id = d->value(QStringLiteral("IDModelo"));
    const qint64 paciente = d->value(QStringLiteral("pac_codigo")).toLongLong();
    // The patient's implants have to be prepared before locate() can place that dataset on the
    // chosen one, and both steps precede the form so that it opens on that implant.
    frmImplantesPaciente::prepararDados(paciente);
    DmClinica->dsImplantesPaciente->locate(QStringLiteral("IDModelo"), id);
    Forms::execModal(frmImplantesPaciente::ImplantesPaciente = new TImplantesPaciente({.ImplantePacCodigo = paciente}, this));
    d->refresh();
    // Puts the list back on the edited implant, since its position may have changed with the
    // refreshed rows.
    d->locate(QStringLiteral("IDModelo"), id);
}

// Prints the rows already listed, not a new search: filters changed since the last "Pesquisar"
// have no effect on the paper. A closed dataset leaves linhas empty.
void TRelatorioImplantes::imprimir()
{
    Dataset *d = ds();
    ReportListRows linhas;
    if (d->isOpen()) {
        // The loop moves the cursor of the shared dataset, so the current row is remembered here
        // and restored afterwards; otherwise the popup actions would act on another implant.
        const int atual = d->recNo();
        for (d->first(); !d->eof(); d->next()) {
            QVariantMap linha;
            // Each row is copied whole, keyed by field name, so the report does not depend on the
            // grid's columns or their order.
            for (const QString &n : d->fieldNames())
                linha.insert(n, d->value(n));
            linhas.append(linha);
        }
        // A negative number means there was no current row to go back to.
        if (atual >= 0)
            d->moveTo(atual);
    }
    frmImpImplantes::Clinica clinica;
    Dataset *empresa = DmClinica->dsEmpresa;
    // Without an open clinic row the heading fields keep their default values and the report is
    // still produced.
    if (empresa->isOpen() && !empresa->isEmpty()) {
        clinica.fantasia = empresa->value(QStringLiteral("Cli_Fantasia")).toString();
        clinica.cabecalho = empresa->value(QStringLiteral("Cli_Cabecalho")).toString();
        // The logo is read only when the dataset has that column; bytes that are no readable image
        // give a null QImage.
        if (empresa->hasField(QStringLiteral("Cli_Logomarca")))
            clinica.logo = QImage::fromData(empresa->value(QStringLiteral("Cli_Logomarca")).toByteArray());
    }
    // The report receives the address of linhas, which therefore has to outlive it; being declared
    // earlier in this function, it is destroyed later.
    const auto report = frmImpImplantes::TImpImplantes(&linhas, clinica);
    if (report->preview(this) == ReportResult::Empty)
        RegistryKit::info(QStringLiteral("Nenhum registro encontrado para os parametros pesquisados."));
}
