/*
 * Builds the dialog that lists a group of appointments and runs the actions of its right-click
 * menu. The list is the shared dataset DmClinica->dsAgendaGrupo: AbreLista opens it for a main
 * appointment, and the main code is later read back from the dataset's own parameter. Opening the
 * menu takes a snapshot of the current row, turns it into item states and captions, and then shows
 * the menu. Each action takes its own snapshot, and those that write go through
 * Agenda::GroupWrites and then reload the list. Cancel, reopen and ungroup also hand over the
 * status as listed, and a write that does not win reloads the list and tells the user.
 */
#include "frmAgendamentoAgrupado.h"

#include "AgendaAcoesRegras.h"
#include "AgendaIcones.h"
#include "AppointmentStatus.h"
#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DialogMessage.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "AgendamentoAgrupadoGravacao.h"
#include "RegisteredForms.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

using namespace AgrupadoMenu;

namespace AgrupadoMenu {

// Computes the menu from the row snapshot alone, touching no widget or dataset. The order matters:
// the guide flag and both captions are settled before the payout mark can cut the rest short. With
// no row the default Estado comes back, so each item is disabled and the captions keep their
// defaults.
Estado estado(const std::optional<Linha> &linha)
{
    Estado e;
    if (!linha)
        return e;
    const Linha &l = *linha;
    // Set before the early return below, so a row with a payout mark can still open its guide.
    // Only Con_Tipo "R" turns it off.
    e.guia = l.tipo != QLatin1String("R");
    if (l.origem == QLatin1String("C"))
        e.textoGuia = QStringLiteral("Guia de Consulta");
    else if (l.origem == QLatin1String("E"))
        e.textoGuia = QStringLiteral("Guia de SP/SADT");
    // The caption explains why ungrouping is disabled on the main row, so it must follow the same
    // test as e.desagrupar further down.
    if (!l.principal) {
        e.textoDesagrupar = QStringLiteral("Desagrupar esta guia");
    } else {
        e.textoDesagrupar = kTextoPrincipal;
    }
    if (l.marcaRepasse)
        return e; // finalized: only "Guia"
    // Copies are made from the main row only. A main row whose operator mark is "X" gets
    // novaConsulta false but novaExames true; a grouped row gets both false.
    e.novaConsulta = l.principal && l.opSomenteGuiaSADT != QLatin1String("X");
    e.novaExames = l.principal;
    // Cancel and reopen exclude each other: status "C" offers only reopening, any other status
    // only cancelling. The main row is not filtered out here; cancelar() answers it with a message
    // instead.
    e.cancelar = l.status != QLatin1String("C");
    e.reabrir = l.status == QLatin1String("C");
    e.receber = true;
    e.desagrupar = !l.principal;
    return e;
}

} // namespace AgrupadoMenu

namespace {

// The dataset belongs to the data module, not to the dialog. Its cursor is therefore shared state:
// moving it changes the row that the helpers and actions below work on.
CatalogDataset *lista()
{
    return DmClinica->dsAgendaGrupo;
}

// Reads the row the cursor is on at the moment of the call, unlike a Linha, which keeps its
// values. Trimming lets padded column values match the one-letter codes they are compared with.
QString texto(const char *campo)
{
    return lista()->value(QLatin1String(campo)).toString().trimmed();
}

} // namespace

TAgendamentoAgrupado::TAgendamentoAgrupado(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAgendamentoAgrupado"));
    setWindowTitle(QStringLiteral("Agendamento agrupado"));
    buildLayout();
}

// Closes the dataset before changing parameters so that the reopened query uses the new ones. Both
// code parameters receive the same main appointment; pConCodigo is also where principal() later
// finds it, so the two must stay in step. The cursor ends on the first row, which is why relista()
// has to restore the selection itself.
void TAgendamentoAgrupado::AbreLista(qint64 conCodigoPrincipal)
{
    CatalogDataset *d = lista();
    d->close();
    d->setParam(QStringLiteral("pCliID"), Session.cliId());
    d->setParam(QStringLiteral("pconcodigoref"), conCodigoPrincipal);
    d->setParam(QStringLiteral("pConCodigo"), conCodigoPrincipal);
    d->open();
    d->first();
}

void TAgendamentoAgrupado::buildLayout()
{
    auto *titulo = new QLabel(QStringLiteral("AGENDAMENTOS AGRUPADOS"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 4);
    titulo->setFont(f);
    auto *dica =
        new QLabel(QStringLiteral("Para abrir as opções clique com o botão direito do mouse na lista abaixo"), this);
    dica->setObjectName(QStringLiteral("lbDica"));

    GrAgrupados = new QTableView(this);
    GrAgrupados->setObjectName(QStringLiteral("GrAgrupados"));
    // Makes the view emit customContextMenuRequested instead of handling the menu itself; the
    // handler connected below depends on it.
    GrAgrupados->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid = new DatasetGrid(GrAgrupados, lista(), this);
    // The column lambdas copy this helper because they run when cells are drawn, long after
    // buildLayout has returned. A capture by reference would dangle.
    auto txt = [](const GridRow &r, const char *f) { return r.text(QString::fromLatin1(f)); };
    QList<GridColumn> cols;
    cols << GridColumn::iconColumn(
        QStringLiteral("Tipo"), QStringLiteral("Tipo"),
        [txt](const GridRow &r) {
            return AgendaIcones::tipoColumn(txt(r, "Con_Status"), txt(r, "Con_Cirurgia"), txt(r, "Con_Origem"));
        },
        24);
    cols << GridColumn::iconColumn(
        QStringLiteral("con_ref"), QStringLiteral("GRP"),
        [txt](const GridRow &r) { return AgendaIcones::grupoColumn(txt(r, "con_ref")); }, 24);
    cols << GridColumn(QStringLiteral("Con_Hora"), QStringLiteral("Hora Marcada"));
    cols << GridColumn(QStringLiteral("ConHoraPresente"), QStringLiteral("Hora Chegada"));
    cols << GridColumn(QStringLiteral("Pac_Nome"), QStringLiteral("Paciente"), 222);
    cols << GridColumn(QStringLiteral("Pac_Fone1"), QStringLiteral("Fone 1"));
    cols << GridColumn(QStringLiteral("Pac_Fone2"), QStringLiteral("Fone 2"));
    cols << GridColumn(QStringLiteral("Op_Fantasia"), QStringLiteral("Convênio/Operadora"), 140);
    cols << GridColumn::iconColumn(
        QStringLiteral("Tipo de Atendimento"), QStringLiteral("Retorno"),
        [txt](const GridRow &r) { return AgendaIcones::tipoAtendimentoColumn(txt(r, "Con_Tipo")); }, 24);
    cols << GridColumn::iconColumn(
        QStringLiteral("Primeira Vez"), QStringLiteral("1ª Vez"),
        [txt](const GridRow &r) { return AgendaIcones::primeiraVezColumn(txt(r, "Con_PriVez")); }, 24);
    cols << GridColumn(QStringLiteral("Con_Observ"), QStringLiteral("Observações"), 300);
    cols << GridColumn(QStringLiteral("ConHoraInicioAtendimento"), QStringLiteral("Hora Inicio Atend."));
    cols << GridColumn(QStringLiteral("ConHoraFimAtendimento"), QStringLiteral("Hora Fim Atend."));
    cols << GridColumn(QStringLiteral("Pac_Codigo"), QStringLiteral("Prontuário"), 73);
    cols << GridColumn(QStringLiteral("Con_Codigo"), QStringLiteral("Código Consulta"), 73);
    cols << GridColumn(QStringLiteral("Con_Encaixe"), QStringLiteral("Encaixe"));
    cols << GridColumn(QStringLiteral("Cbo_Descricao"), QStringLiteral("Especdialidade"), 200);
    cols << GridColumn(QStringLiteral("FunNomeIncluiu"), QStringLiteral("Agendado por:"), 150);
    cols << GridColumn(QStringLiteral("FunNomeAlterou"), QStringLiteral("Alterado por último:"), 150);
    m_grid->setColumns(cols);
    m_grid->model()->setImageList(&DmClinica->ImageList1);
    m_grid->model()->setRowColors(rowColorsByLetter(QStringLiteral("Con_Status"), appointmentStatusColors()));

    auto *legendas = new QGridLayout;
    auto icone = [this](int index) {
        auto *l = new QLabel(this);
        l->setPixmap(DmClinica->ImageList1.icon(index).pixmap(24, 24));
        return l;
    };
    legendas->addWidget(icone(AgendaIcones::Grupo), 0, 0);
    legendas->addWidget(new QLabel(QStringLiteral("Marcação principal (a principal é exibida na agenda)"), this), 0, 1);
    legendas->addWidget(new QLabel(QStringLiteral("Agrupadas a principal"), this), 1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Creates a menu action, names it and ties it to its handler in one step. The returned pointer
    // is kept in a member so that atualizaMenu() can change its state and text later.
    auto item = [this](const char *nome, const QString &caption, auto fn) {
        QAction *a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(nome));
        Forms::connectHandler(a, &QAction::triggered, this, fn);
        return a;
    };
    mnNovaConsulta =
        item("mnNovaConsulta", QStringLiteral("Gerar nova guia de consulta"), [this] { novaGuia(QLatin1Char('C')); });
    mnNovaExames =
        item("mnNovaExames", QStringLiteral("Gerar nova guia de Exames"), [this] { novaGuia(QLatin1Char('E')); });
    PopupMenu1->addSeparator();
    mnCancelar = item("mnCancelar", QStringLiteral("Cancelar esta guia"), [this] { cancelar(); });
    mnReabrir = item("mnReabrir", QStringLiteral("Reabrir esta guia"), [this] { reabrir(); });
    PopupMenu1->addSeparator();
    mnReceber = item("mnReceber", QStringLiteral("Receber"), [this] { receber(); });
    mnGuia = item("mnGuia", QStringLiteral("Guia"), [this] { guia(); });
    PopupMenu1->addSeparator();
    mnDesagrupar = item("mnDesagrupar", QStringLiteral("Desagrupar esta guia"), [this] { desagrupar(); });
    // States are refreshed before the popup, so the menu matches the row selected now and not the
    // one from the previous opening. The point arrives in viewport coordinates for a scrolling
    // view, hence the mapping through viewport() rather than through the table.
    Forms::connectHandler(GrAgrupados, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        atualizaMenu();
        PopupMenu1->popup(GrAgrupados->viewport()->mapToGlobal(p));
    });

    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(dica);
    l->addWidget(GrAgrupados, 1);
    l->addLayout(legendas);
    resize(900, 420);
}

// The main code lives only in the query parameter set by AbreLista, so it cannot drift from the
// list shown. It stays readable during a reload because AbreLista receives it by value.
qint64 TAgendamentoAgrupado::principal() const
{
    return lista()->param(QStringLiteral("pConCodigo")).toLongLong();
}

// Copies the current row into a plain value, so an action can go on using it after the dataset has
// been reloaded or its cursor moved. A closed list, an empty one or one without a current row
// gives nullopt, and callers must check for that.
std::optional<Linha> TAgendamentoAgrupado::linha() const
{
    CatalogDataset *d = lista();
    if (!d->isOpen() || d->isEmpty() || d->recNo() < 0)
        return std::nullopt;
    Linha l;
    l.conCodigo = d->value(QStringLiteral("Con_Codigo")).toLongLong();
    // The main row is recognised by its code alone: in a list opened for 100, row 100 is the main
    // one and row 120 a grouped one.
    l.principal = l.conCodigo == principal();
    l.status = texto("Con_Status");
    l.tipo = texto("Con_Tipo");
    l.origem = texto("Con_Origem");
    l.opSomenteGuiaSADT = texto("Op_SomenteGuiaSADT");
    // The lookup hands an invalid QVariant to the rules for a field the query does not have,
    // instead of asking the dataset for an unknown column.
    l.marcaRepasse = Agenda::hasPayoutMark(
        Agenda::FinalizationMarks::from([d](const QString &f) { return d->hasField(f) ? d->value(f) : QVariant(); }));
    return l;
}

void TAgendamentoAgrupado::atualizaMenu()
{
    const Estado e = estado(linha());
    mnNovaConsulta->setEnabled(e.novaConsulta);
    mnNovaExames->setEnabled(e.novaExames);
    mnCancelar->setEnabled(e.cancelar);
    mnReabrir->setEnabled(e.reabrir);
    mnReceber->setEnabled(e.receber);
    mnGuia->setEnabled(e.guia);
    mnGuia->setText(e.textoGuia);
    mnDesagrupar->setEnabled(e.desagrupar);
    mnDesagrupar->setText(e.textoDesagrupar);
}

// Reopens the same group and goes back to the row the user was on. With main 100 and row 120
// selected, 120 is remembered, AbreLista(100) lands on the first row, and locate moves to 120
// again. The code must be read before the reopening, which resets the cursor.
void TAgendamentoAgrupado::relista()
{
    CatalogDataset *d = lista();
    // Stays invalid when there is no current row, and the locate below is then skipped.
    const QVariant atual = d->isOpen() && d->recNo() >= 0 ? d->value(QStringLiteral("Con_Codigo")) : QVariant();
    AbreLista(principal());
    if (atual.isValid())
        d->locate(QStringLiteral("Con_Codigo"), atual);
}

// Common ending for a cancel, reopen or ungroup that did not win. The reload comes first, so the
// list behind the message already shows the current data.
void TAgendamentoAgrupado::perdeu()
{
    relista();
    RegistryKit::info(kMsgAlteradoOutraEstacao);
}

namespace {

// Tests the live current row, so it must be called before anything reloads the list or moves the
// cursor.
bool finalizada()
{
    CatalogDataset *d = lista();
    return Agenda::isFinalized(
        Agenda::FinalizationMarks::from([d](const QString &f) { return d->hasField(f) ? d->value(f) : QVariant(); }));
}

} // namespace

// Takes 'C' for a consultation guide or 'E' for an exams guide. The main-row test repeats the
// menu's rule, so a call that did not come through a freshly updated menu does nothing on a
// grouped row.
void TAgendamentoAgrupado::novaGuia(QChar origem)
{
    const auto l = linha();
    if (!l || !l->principal)
        return;
    const QString espera = origem == QLatin1Char('C') ? QStringLiteral("Gerando nova guia de consulta ...")
                                                      : QStringLiteral("Gerando nova guia de exames ...");
    // The lambda holds locals by reference and therefore has to finish before this method returns.
    // The same holds for the other actions that use the wait message.
    ShowWaitMessage(espera, [&] {
        Agenda::GroupWrites::forSession(principal()).addCopy(origem);
        relista();
    });
}

// The refusals run in a fixed order and the first match decides the message: no patient, main
// appointment, finalized. Only a row that passes all three is written. The listed status goes
// along with the code, and a write that does not win is reported as a change made at another
// station.
void TAgendamentoAgrupado::cancelar()
{
    const auto l = linha();
    if (!l)
        return;
    ShowWaitMessage(QStringLiteral("Cancelando guia ..."), [&] {
        if (texto("Pac_Nome").isEmpty()) {
            RegistryKit::info(AgendaAcoes::kMsgHorarioLivre);
        } else if (l->principal) {
            RegistryKit::info(kMsgPrincipalCancelar);
        } else if (finalizada()) {
            RegistryKit::info(kMsgFinalizadaFaturamento);
        } else if (Agenda::GroupWrites::forSession(principal()).cancel(l->conCodigo, l->status).won()) {
            relista();
        } else {
            perdeu();
        }
    });
}

// Unlike cancelling, this does not refuse the main row. The write needs the main appointment's
// status as well as the row's own, so that is looked up in the loaded list first.
void TAgendamentoAgrupado::reabrir()
{
    const auto l = linha();
    if (!l)
        return;
    ShowWaitMessage(QStringLiteral("Reabrindo guia cancelada ..."), [&] {
        if (texto("Pac_Nome").isEmpty()) {
            RegistryKit::info(AgendaAcoes::kMsgHorarioLivre);
            return;
        }
        if (finalizada()) {
            RegistryKit::info(kMsgFinalizadaFaturamento);
            return;
        }
        // The main appointment's status as the group's own list holds it.
        CatalogDataset *d = lista();
        const int cCodigo = d->fieldIndex(QStringLiteral("Con_Codigo"));
        const int cStatus = d->fieldIndex(QStringLiteral("Con_Status"));
        QString statusPrincipal;
        // Rows are read by index, not by stepping the cursor, so the selected row stays current.
        // If the main code is not in the list, statusPrincipal stays empty and is passed on like
        // that.
        for (int i = 0; i < d->recordCount(); ++i)
            if (d->valueAt(i, cCodigo).toLongLong() == principal())
                statusPrincipal = d->valueAt(i, cStatus).toString().trimmed();
        if (Agenda::GroupWrites::forSession(principal()).reopen(l->conCodigo, l->status, statusPrincipal).won())
            relista();
        else
            perdeu();
    });
}

// The main row is refused here as well as in the menu, because the grouped rows refer to it and
// must be released first.
void TAgendamentoAgrupado::desagrupar()
{
    const auto l = linha();
    if (!l)
        return;
    ShowWaitMessage(QStringLiteral("Desagrupando Guia ..."), [&] {
        if (l->principal) {
            RegistryKit::info(kMsgPrincipalDesagrupar);
        } else if (Agenda::GroupWrites::forSession(principal()).ungroup(l->conCodigo, l->status).won()) {
            relista();
        } else {
            perdeu();
        }
    });
}

// A finalized row gets only a message. Otherwise the snapshot supplies the code and origin, while
// Med_ID is read from the live row, which nothing has moved in between.
void TAgendamentoAgrupado::guia()
{
    const auto l = linha();
    if (!l)
        return;
    ShowWaitMessage(QStringLiteral("Carregando Dados da Guia ..."), [&] {
        if (finalizada()) {
            RegistryKit::info(Agenda::kMsgFinalizada);
            return;
        }
        // The 3.x editors load the guide themselves (and say when they cannot); the patient's
        // card is copied into a guide that has none.
        const Aberturas::Guia3x valores{.Con_Codigo = l->conCodigo,
                                        .Med_ID = lista()->value(QStringLiteral("Med_ID")).toLongLong(),
                                        .CopiaCarteiraPaciente = true,
                                        .GuiasValorNaoEditavel = Session.GuiasValorNaoEditavel};
        // The origin picks the editor: "C" opens the consultation guide and "E" the SP/SADT guide.
        // These are the same letters estado() uses for the item's caption.
        if (l->origem == QLatin1String("C"))
            RegisteredForms::openModal(Aberturas::kConsulta3x, valores);
        else if (l->origem == QLatin1String("E"))
            RegisteredForms::openModal(Aberturas::kSADT3x, valores);
    });
}

// Converts the whole row to LinhaAgenda up front, so the checks, the question and the window that
// opens all work on the same values.
void TAgendamentoAgrupado::receber()
{
    const auto l = linha();
    if (!l)
        return;
    CatalogDataset *d = lista();
    const AgendaAcoes::LinhaAgenda agenda =
        AgendaAcoes::LinhaAgenda::from([d](const QString &f) { return d->hasField(f) ? d->value(f) : QVariant(); });
    ShowWaitMessage(QStringLiteral("Processando ..."), [&] {
        // A filled result is the reason for refusal, with its own text and caption; an empty one
        // lets the flow continue.
        if (const auto r = AgendaAcoes::checaReceber(agenda)) {
            Dialogs::messageBox(r->texto, r->caption, Dialogs::Icon::Information, Dialogs::Ok);
            return;
        }
        // The question appears only when the rules ask for it, thanks to the short circuit.
        // Answering no leaves without opening the payment window.
        if (AgendaAcoes::perguntaReceber(agenda) && !RegistryKit::ask(AgendaAcoes::kPerguntaReceber))
            return;
        RegisteredForms::openModal(Aberturas::kRecebeConsulta, {.ConsultaCodigoRecebe = agenda.conCodigo});
    });
}
