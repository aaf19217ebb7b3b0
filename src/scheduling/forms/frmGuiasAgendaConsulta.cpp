/*
 * Lists the guides of one appointment and lets the user edit, cancel or add one. AbreGuias is the
 * centre: it runs the query for the appointment and the session's clinic, and each action that
 * gets past its early checks ends by calling it again, so the grid and the buttons follow what was
 * written. The button states come from the current row through atualizaBotoes, which the dataset's
 * open and scroll events also call. A new guide goes either straight to the SP/SADT editor or
 * through the TGuiaTISSEConsulteExames choice, depending on the guides already listed.
 */
#include "frmGuiasAgendaConsulta.h"

#include "AgendaGuias.h"
#include "AgendaIcones.h"
#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "RegisteredForms.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmGuiaTISSECooperativa.h"
#include "meusProcedimentosGuias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace frmGuiasAgendaConsulta;

namespace {

// The label paints its own background because a QLabel is transparent by default; without
// autoFillBackground the Window colour set in the palette would not show.
QLabel *legendaGuiasAgenda(const QString &texto, const QColor &cor, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

} // namespace

TGuiasAgendaConsulta::TGuiasAgendaConsulta(const Aberturas::GuiasAgenda &abertura, QWidget *parent)
    : QDialog(parent), m_abertura(abertura)
{
    setObjectName(QStringLiteral("TGuiasAgendaConsulta"));
    setWindowTitle(QStringLiteral("Guias para Agenda de Consulta"));
    DbConnection *conn = DmClinica->UniConnectionCliente;
    // Both datasets are created before buildLayout, since the grid is bound to dsGuias there, and
    // both share the clinic connection.
    dsGuias = AgendaGuias::novaListaGuias(conn, this);
    dsConsulta = AgendaGuias::novaConsulta(conn, this);
    buildLayout();
    Forms::connectHandler(btnAlterarGuia, &QPushButton::clicked, this, &TGuiasAgendaConsulta::btnAlterarGuiaClick);
    Forms::connectHandler(btnCancelarGuia, &QPushButton::clicked, this, &TGuiasAgendaConsulta::btnCancelarGuiaClick);
    Forms::connectHandler(btnNovaGuia, &QPushButton::clicked, this, &TGuiasAgendaConsulta::btnNovaGuiaClick);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // The events are hooked up before AbreGuias, so the first opening already passes through them.
    // Scrolling matters because two guides in the same list can differ in GuiFaturada and so in
    // what may be done with them.
    dsGuias->on(Dataset::Event::AfterScroll, this, [this](Dataset &) { atualizaBotoes(); });
    dsGuias->on(Dataset::Event::AfterOpen, this, [this](Dataset &) { atualizaBotoes(); });
    AbreGuias();
}

void TGuiasAgendaConsulta::buildLayout()
{
    auto *titulo = new QLabel(QStringLiteral("LISTAGEM DE GUIAS"), this);
    titulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 4);
    titulo->setFont(f);

    GrGuias = new QTableView(this);
    GrGuias->setObjectName(QStringLiteral("GrGuias"));
    m_grid = new DatasetGrid(GrGuias, dsGuias, this);
    QList<GridColumn> cols;
    cols << GridColumn(QStringLiteral("GuID"), QStringLiteral("Código da Guia"), 90);
    // The icon depends on a single test: "C" gives the consultation icon and whatever else the
    // column holds gives the exam icon.
    cols << GridColumn::iconColumn(
        QStringLiteral("GuTipoGuia"), QStringLiteral("Guia"),
        [](const GridRow &r) {
            return r.text(QStringLiteral("GuTipoGuia")) == QLatin1String("C") ? AgendaIcones::TipoConsulta
                                                                              : AgendaIcones::TipoExame;
        },
        40);
    cols << GridColumn(QStringLiteral("VersaoDescGuia"), QStringLiteral("Versão"), 70);
    cols << GridColumn(QStringLiteral("NumGuiaPrestador"), QStringLiteral("Número Guia Prestador"), 150);
    cols << GridColumn(QStringLiteral("NumGuiaOperadora"), QStringLiteral("Número da Guia da operadora"), 170);
    m_grid->setColumns(cols);
    m_grid->model()->setImageList(&DmClinica->ImageList1);
    // The colours are repeated by hand in the legend labels below: F is the green of "Guia
    // Faturada", A the red of "Guia Pendente" and V the yellow of "Guia Validada". Change a colour
    // in both places or the legend stops matching the rows.
    m_grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("GuValida"), {{QStringLiteral("F"), {QColor(0xC0, 0xDC, 0xC0), Qt::black}},
                                                       {QStringLiteral("A"), {QColor(0xFF, 0x80, 0x80), Qt::black}},
                                                       {QStringLiteral("V"), {QColor(0xFF, 0xFF, 0x80), Qt::black}}}));

    auto *legendas = new QGridLayout;
    auto icone = [this](int index) {
        auto *l = new QLabel(this);
        l->setPixmap(DmClinica->ImageList1.icon(index).pixmap(24, 24));
        return l;
    };
    legendas->addWidget(icone(AgendaIcones::TipoConsulta), 0, 0);
    legendas->addWidget(new QLabel(QStringLiteral("Guia de Consulta"), this), 0, 1);
    legendas->addWidget(new QLabel(QStringLiteral("1 Guia por atendimento."), this), 0, 2);
    legendas->addWidget(icone(AgendaIcones::TipoExame), 1, 0);
    legendas->addWidget(new QLabel(QStringLiteral("Guia de Exames"), this), 1, 1);
    legendas->addWidget(new QLabel(QStringLiteral("Sem limite por atendimento."), this), 1, 2);
    legendas->addWidget(legendaGuiasAgenda(QStringLiteral("Guia Faturada"), QColor(0xC0, 0xDC, 0xC0), this), 0, 3);
    legendas->addWidget(legendaGuiasAgenda(QStringLiteral("Guia Pendente"), QColor(0xFF, 0x80, 0x80), this), 1, 3);
    legendas->addWidget(legendaGuiasAgenda(QStringLiteral("Guia Validada"), QColor(0xFF, 0xFF, 0x80), this), 2, 3);

    auto botao = [this](const char *nome, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnNovaGuia = botao("btnNovaGuia", QStringLiteral("Nova Guia"));
    btnAlterarGuia = botao("btnAlterarGuia", QStringLiteral("Alterar Guia"));
    btnCancelarGuia = botao("btnCancelarGuia", QStringLiteral("Cancelar Guia"));
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnNovaGuia);
    botoes->addWidget(btnAlterarGuia);
    botoes->addWidget(btnCancelarGuia);
    botoes->addStretch();
    botoes->addWidget(btnFechar);

    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(GrGuias, 1);
    l->addLayout(legendas);
    l->addLayout(botoes);
    resize(760, 420);
}

// The dataset is closed first so that the new parameter values take effect on a fresh open. The
// list ends on its first row, so the row selected before an action is not kept after it.
void TGuiasAgendaConsulta::AbreGuias()
{
    dsGuias->close();
    dsGuias->setParam(QStringLiteral("pConNumero"), m_abertura.CstNumeroAgC);
    dsGuias->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsGuias->open();
    dsGuias->first();
    atualizaBotoes();
}

void TGuiasAgendaConsulta::atualizaBotoes()
{
    // The order of the tests matters: the field is read only once the dataset is known to be open
    // with a current row. The value is trimmed before the comparison, so a padded "S " still
    // counts as billed, while an empty or null GuiFaturada counts as not billed and enables both
    // buttons.
    const bool comGuia = dsGuias->isOpen() && !dsGuias->isEmpty() && dsGuias->recNo() >= 0
                         && dsGuias->value(QStringLiteral("GuiFaturada")).toString().trimmed() != QLatin1String("S");
    btnNovaGuia->setEnabled(true);
    btnAlterarGuia->setEnabled(comGuia);
    btnCancelarGuia->setEnabled(comGuia);
}

// The button is enabled from GuiFaturada but the refusal here looks at GuValida, so a guide marked
// "F" whose GuiFaturada is not "S" can be clicked and gets the message instead of an editor. A
// type other than "C" or "S" opens nothing; the list is read again all the same.
void TGuiasAgendaConsulta::btnAlterarGuiaClick()
{
    if (!dsGuias->isOpen() || dsGuias->isEmpty())
        return;
    // The id and the type are copied out before an editor opens, so the call does not depend on
    // the dataset staying on this row.
    const qint64 guid = dsGuias->value(QStringLiteral("GuID")).toLongLong();
    const QString tipo = dsGuias->value(QStringLiteral("GuTipoGuia")).toString().trimmed();
    if (dsGuias->value(QStringLiteral("GuValida")).toString().trimmed() == QLatin1String("F")) {
        RegistryKit::info(kMsgAlterarEnviada);
    } else if (tipo == QLatin1String("C")) {
        RegisteredForms::openModal(Aberturas::kConsultaV400, {.CstNumeroAGUIAConsultaA = m_abertura.CstNumeroAgC,
                                                              .IDDaGuiaC = guid,
                                                              .NovaGuiaConsulta = false});
    } else if (tipo == QLatin1String("S")) {
        RegisteredForms::openModal(Aberturas::kSADTV400, {.CstNumeroAGUIASPExamesA = m_abertura.CstNumeroAgC,
                                                          .IDDaGuiaSPE = guid,
                                                          .NovaGuiaSPExame = false});
    }
    // Read again after the editor closes, because it may have changed the number, version or
    // validation shown in the grid.
    AbreGuias();
}

void TGuiasAgendaConsulta::btnCancelarGuiaClick()
{
    if (!dsGuias->isOpen() || dsGuias->isEmpty())
        return;
    // This test sees the row as it was listed; the row count returned by cancelaGuia below covers
    // a change made since then.
    if (dsGuias->value(QStringLiteral("GuiFaturada")).toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(kMsgCancelarFaturada);
        return;
    }
    if (!RegistryKit::ask(kPerguntaCancelar))
        return;
    const qint64 guid = dsGuias->value(QStringLiteral("GuID")).toLongLong();
    const int linhas = AgendaGuias::cancelaGuia(*DmClinica->UniConnectionCliente, Session.cliId(), guid);
    if (linhas == 0) {
        // Put in a lot (or cancelled) by another desk since it was listed: nothing written.
        RegistryKit::info(kMsgCancelarFaturada);
    }
    AbreGuias();
}

// The consultation choice is blocked when the operator has consultation procedures of its
// coding standard and one of them is on the appointment's SP/SADT guide already.
bool TGuiasAgendaConsulta::consultaBloqueada()
{
    dsConsulta->close();
    dsConsulta->setParam(QStringLiteral("pCliID"), Session.cliId());
    dsConsulta->setParam(QStringLiteral("pConCodigo"), m_abertura.CstNumeroAgC);
    dsConsulta->open();
    // Without a row for the appointment there is no operator to check against, so the consultation
    // choice stays available.
    if (dsConsulta->isEmpty())
        return false;
    // the operator's coding standard (ProCodificaTabelaPTL)
    const QString ProCodificaTabelaPTL = dsConsulta->value(QStringLiteral("Op_Padrao")).toString().trimmed();
    const qint64 opId = dsConsulta->value(QStringLiteral("Op_ID")).toLongLong();
    // The && keeps the order: the appointment's guide is searched only when the operator has a
    // CONSULTA code in its standard. A result of 0 from the first call means there is none, and
    // the choice is not blocked.
    return meusProcedimentos::RetornaCodificacaoPadrao(ProCodificaTabelaPTL, QStringLiteral("CONSULTA"), opId) != 0
           && meusProcedimentos::VerificaSeTemConsulta(dsConsulta->value(QStringLiteral("Con_Codigo")).toLongLong());
}

void TGuiasAgendaConsulta::btnNovaGuiaClick()
{
    // Both flags stay false for an empty list, so the first guide of an appointment may be of
    // either kind unless ConsultaSoEmSADT says otherwise.
    bool bloqueada = false;
    bool temConsulta = false;
    if (dsGuias->isOpen() && !dsGuias->isEmpty()) {
        bloqueada = consultaBloqueada();
        // The rows are read by index rather than by scrolling, so the scan does not go through the
        // current row or its button updates.
        const int col = dsGuias->fieldIndex(QStringLiteral("GuTipoGuia"));
        for (int i = 0; i < dsGuias->recordCount(); ++i)
            if (dsGuias->valueAt(i, col).toString().trimmed() == QLatin1String("C"))
                temConsulta = true;
    }
    // One consultation guide is the limit per appointment. With a "C" guide listed the choice is
    // skipped and the SP/SADT editor opens at once; with just an "S" guide and ConsultaSoEmSADT
    // false the choice appears, its consultation button disabled if consultaBloqueada returned
    // true.
    if (m_abertura.ConsultaSoEmSADT || temConsulta) {
        RegisteredForms::openModal(Aberturas::kSADTV400, {.CstNumeroAGUIASPExamesA = m_abertura.CstNumeroAgC,
                                                          .IDDaGuiaSPE = -1,
                                                          .NovaGuiaSPExame = true});
    } else {
        // The id -1 stands for a guide that does not exist yet; the choice passes it on unchanged
        // to the editor it opens. The button has to be disabled before execModal, which blocks
        // until the user has chosen.
        auto *escolha = new TGuiaTISSEConsulteExames({.CstNumeroAGE = m_abertura.CstNumeroAgC, .IDDaGuiaCS = -1}, this);
        frmGuiaTISSECooperativa::GuiaTISSEConsulteExames = escolha;
        escolha->btnGuiaConsulta->setEnabled(!bloqueada);
        Forms::execModal(escolha);
    }
    AbreGuias();
}
