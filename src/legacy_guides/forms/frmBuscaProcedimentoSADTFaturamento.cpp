/*
 * Edits one procedure line in a modal dialog and passes the confirmed line to the guide's change
 * routine. Control enters through the three actions registered with frmAgendar: inclui and altera
 * set the namespace variables, preset the boxes and run the dialog, while the third opens another
 * form. A click on the grid goes through escolhe to recalcula, which refreshes the total. grava
 * marks SSitua and accepts, and linha collects the boxes while the accepted signal fires. The
 * variables and presets must be set before the dialog is shown, because showEvent reads SProCodigo
 * to tell a new line from an altered one.
 */
#include "frmBuscaProcedimentoSADTFaturamento.h"

#include "Dataset.h"
#include "DatasetTableModel.h"
#include "DinheiroBanco.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "GuiaAntigaAlteracao.h"
#include "GuiaCodigos.h"
#include "LinhasGuiaAntigaConsultas.h"
#include "ProcedimentosSADTTela.h"
#include "RegistryKit.h"
#include "Session.h"
#include "frmAgendar.h"
#include "frmIncluiProcedimentosSADT.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

using namespace frmBuscaProcedimentoSADTFaturamento;

namespace {

QDoubleSpinBox *caixaNumero(QWidget *parent, const char *nome, int casas, double minimo, double maximo)
{
    auto *c = new QDoubleSpinBox(parent);
    c->setObjectName(QLatin1String(nome));
    c->setDecimals(casas);
    c->setRange(minimo, maximo);
    c->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return c;
}

QLineEdit *caixaHora(QWidget *parent, const char *nome)
{
    auto *c = new QLineEdit(parent);
    c->setObjectName(QLatin1String(nome));
    // The mask asks for digits but does not check that they form a time, so 25:00 can be typed;
    // grava deals with such text.
    c->setInputMask(QStringLiteral("90:00;_"));
    c->setText(QStringLiteral("00:00"));
    return c;
}

QString horaTexto(const QVariant &hora)
{
    // A null hour shows as 00:00, the same text grava puts in place of an unusable one, so
    // midnight and no hour look alike.
    return hora.isNull() ? QStringLiteral("00:00") : hora.toTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

TBuscaProcedimentoSADTFaturamento::TBuscaProcedimentoSADTFaturamento(QWidget *parent)
    : TLinhaProcedimentoDialogo(parent)
{
    setObjectName(QStringLiteral("TBuscaProcedimentoSADTFaturamento"));
    setWindowTitle(QStringLiteral("Busca Procedimentos SADT Faturamento"));
    // Has to come first: connectHandlers dereferences the widgets created here.
    buildLayout();
    ligaBase();
    connectHandlers();
}

qint64 TBuscaProcedimentoSADTFaturamento::cliIdBusca() const
{
    return Session.cliId();
}

void TBuscaProcedimentoSADTFaturamento::buildLayout()
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    namespace P = ProcedimentosSADTPecas;
    auto *titulo = P::titulo(this, QStringLiteral("LOCALIZA PROCEDIMENTOS"));
    btnHelp = named(new QPushButton(QStringLiteral("?"), this), "btnHelp");
    const P::Busca pecas = P::busca(this);
    editBusca = pecas.editBusca;
    editBusca->setPlaceholderText(QStringLiteral("Localizar por código ou nome"));
    btnBusca = pecas.btnBusca;
    lbMaxRegistros = pecas.lbMaxRegistros;
    DBGrid1 = pecas.DBGrid1;
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbNomeProcedimentoSelecionado = pecas.lbNomeProcedimentoSelecionado;

    editQtde = named(new QSpinBox(this), "editQtde");
    editQtde->setRange(1, 99);
    editQtde->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editValorUnit = caixaNumero(this, "editValorUnit", 2, 0, 99999999.99);
    editValorTotal = caixaNumero(this, "editValorTotal", 2, 0, 99999999.99);
    // Read-only because it holds a result: the product from recalcula, or the stored total put
    // there by preenche.
    editValorTotal->setReadOnly(true);
    editVrFilme = caixaNumero(this, "editVrFilme", 2, 0, 99999999.99);
    editVrUCO = caixaNumero(this, "editVrUCO", 2, 0, 99999999.99);
    lbReducao = named(new QLabel(QStringLiteral("Redução/Acrescimo"), this), "lbReducao");
    editredAcres = caixaNumero(this, "editredAcres", 1, 1.0, 99.9);
    editredAcres->setValue(1);
    QStringList textosVia = P::textosVia();
    // Position 0 is renamed in this local copy of the texts. preenche selects it for a line with
    // no stored route and linha returns the position, so the order of the texts carries meaning.
    textosVia[0] = QStringLiteral("Nenhuma");
    rbVia = P::opcoes(this, "rbVia", QStringLiteral("Via"), textosVia);
    rbTecnica = P::opcoes(this, "rbTecnica", QStringLiteral("Técnica"), P::textosTecnica());
    lbHora = named(new QLabel(QStringLiteral("Hora Inicio/Fim  (Opcional)"), this), "lbHora");
    editHoraInicio = caixaHora(this, "editHoraInicio");
    editHoraFim = caixaHora(this, "editHoraFim");

    PanProfissional = named(new QWidget(this), "PanProfissional");
    const P::Profissional prof =
        P::profissional(PanProfissional, this, GuiaCodigos::itens(GuiaCodigos::Conjunto::GrauParticipacao));
    lkpProfissional = prof.lkpProfissional;
    lkpProfissional->setMinimumWidth(280);
    lkpGrauPart = prof.lkpGrauPart;
    editCPFCodigoOP = prof.editCPFCodigoOP;
    editCPFCodigoOP->setPlaceholderText(QStringLiteral("CPF OU COD. OP."));
    auto *painel = new QFormLayout(PanProfissional);
    painel->addRow(QStringLiteral("Profissional"), lkpProfissional);
    painel->addRow(QStringLiteral("Grau de participação"), lkpGrauPart);
    painel->addRow(QStringLiteral("CPF OU COD. OP."), editCPFCodigoOP);

    Button2 = named(new QPushButton(QStringLiteral("Salvar"), this), "Button2");
    btnFecha = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFecha");
    // Push buttons in a QDialog are auto-default, so Enter in a text box would click one of them.
    for (QPushButton *b : {btnBusca, Button2, btnFecha, btnHelp})
        b->setAutoDefault(false);

    auto *topo = new QHBoxLayout;
    topo->addWidget(titulo, 1);
    topo->addWidget(btnHelp);
    auto *busca = new QHBoxLayout;
    busca->addWidget(editBusca, 1);
    busca->addWidget(btnBusca);
    auto *valores = new QFormLayout;
    valores->addRow(QStringLiteral("Quantidade:"), editQtde);
    valores->addRow(QStringLiteral("Valor unitário:"), editValorUnit);
    valores->addRow(QStringLiteral("Valor total:"), editValorTotal);
    valores->addRow(QStringLiteral("Filme:"), editVrFilme);
    valores->addRow(QStringLiteral("UCO:"), editVrUCO);
    valores->addRow(lbReducao, editredAcres);
    auto *horas = new QHBoxLayout;
    horas->addWidget(editHoraInicio);
    horas->addWidget(editHoraFim);
    valores->addRow(lbHora, horas);
    auto *meio = new QHBoxLayout;
    meio->addLayout(valores);
    meio->addWidget(rbVia);
    meio->addWidget(rbTecnica);
    meio->addWidget(PanProfissional, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(Button2);
    botoes->addWidget(btnFecha);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(busca);
    principal->addWidget(lbMaxRegistros);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(new QLabel(QStringLiteral("Procedimento selecionado:"), this));
    principal->addWidget(lbNomeProcedimentoSelecionado);
    principal->addLayout(meio);
    principal->addLayout(botoes);
}

void TBuscaProcedimentoSADTFaturamento::connectHandlers()
{
    Forms::connectHandler(DBGrid1, &QTableView::clicked, this, &TBuscaProcedimentoSADTFaturamento::escolhe);
    Forms::connectHandler(editQtde, &QSpinBox::valueChanged, this, &TBuscaProcedimentoSADTFaturamento::recalcula);
    for (QDoubleSpinBox *c : {editVrFilme, editVrUCO})
        Forms::connectHandler(c, &QDoubleSpinBox::valueChanged, this, &TBuscaProcedimentoSADTFaturamento::recalcula);
    // editingFinished waits until the user leaves the box or presses Enter, so the total does not
    // change at each typed digit. It does not fire on setValue: code that changes the unit value
    // or the factor has to call recalcula itself, as escolhe does.
    for (QDoubleSpinBox *c : {editValorUnit, editredAcres})
        Forms::connectHandler(c, &QDoubleSpinBox::editingFinished, this,
                              &TBuscaProcedimentoSADTFaturamento::recalcula);
    Forms::connectHandler(rbVia->grupo(), &QButtonGroup::idClicked, this,
                          &TBuscaProcedimentoSADTFaturamento::recalcula);
    // Rejecting does not emit accepted, so editaLinha returns no line and nothing is written.
    Forms::connectHandler(btnFecha, &QPushButton::clicked, this, [this] {
        SSitua.clear();
        reject();
    });
    Forms::connectHandler(btnHelp, &QPushButton::clicked, this, [] {
        RegistryKit::openHelp(QStringLiteral("Localiza Procedimentos SADT Faturamento.pdf"));
    });
}

// With a code in SProCodigo, the search is run for it and the values set by preenche are kept.
// Without one, quantity, unit value and total are reset, while factor, route, technique, hours and
// professional keep what preenche took from the guide's first line.
void TBuscaProcedimentoSADTFaturamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] {
        // The dataset is shared, so rows left by an earlier search must not be offered as the
        // current procedure.
        DmClinica->dsProcedimento->close();
        if (!SProCodigo.trimmed().isEmpty()) {
            // altering: the line's own code is the current row, the presets stay
            editBusca->setText(SProCodigo.trimmed());
            btnBuscaClick();
            DmClinica->dsProcedimento->locate(QStringLiteral("Pro_Codigo"), SProCodigo.trimmed());
            return;
        }
        editBusca->clear();
        editQtde->setValue(1);
        editValorUnit->setValue(0);
        // Set last: a changed quantity runs recalcula while the old unit value is still in its
        // box, and clearing the unit value does not recalculate.
        editValorTotal->setValue(0);
    });
}

void TBuscaProcedimentoSADTFaturamento::escolhe()
{
    // A change in these boxes leads to recalcula. Holding their signals avoids totals made from
    // half-replaced values; the explicit call at the end computes the total once.
    const QSignalBlocker q1(editQtde), q2(editVrFilme), q3(editVrUCO);
    editQtde->setValue(1);
    editredAcres->setValue(1);
    if (!temProcedimento()) {
        editValorUnit->setValue(0);
        editVrFilme->setValue(0);
        editVrUCO->setValue(0);
        lbNomeProcedimentoSelecionado->setText(QStringLiteral("Nenhum"));
        recalcula();
        return;
    }
    const CatalogDataset *ds = DmClinica->dsProcedimento;
    // the amounts to the cent; the UCO is a rate of the price table, shown as stored
    editVrFilme->setValue(DinheiroBanco::le(ds->value("Pro_VrFilme")).emReais());
    editVrUCO->setValue(ds->value("pro_UcoValor").toDouble());
    editValorUnit->setValue(DinheiroBanco::le(ds->value("Pro_VrTotal")).emReais());
    lbNomeProcedimentoSelecionado->setText(ds->value("Pro_Nome").toString());
    recalcula();
}

// Rewrites the total from unit value, quantity and factor; the film and UCO values are not inputs.
// For example, 50.00 x 2 x 1.5 gives 150.00.
void TBuscaProcedimentoSADTFaturamento::recalcula()
{
    editValorTotal->setValue(
        GuiaAntigaPreco::totalAgendamento(Dinheiro::deReais(editValorUnit->value()), editQtde->value(), editredAcres->value())
            .emReais());
}

// Null columns fall back to neutral choices: factor 1, position 0 for route and technique, 00:00
// for the hours. With comValores false, the unit value, quantity and total are left untouched.
void TBuscaProcedimentoSADTFaturamento::preenche(const QVariantMap &l, bool comValores)
{
    editredAcres->setValue(l.value("Pro_Red").isNull() ? 1 : l.value("Pro_Red").toDouble());
    rbVia->setItemIndex(l.value("Pro_Via").isNull() ? 0 : l.value("Pro_Via").toInt());
    rbTecnica->setItemIndex(l.value("Pro_Tec").isNull() ? 0 : l.value("Pro_Tec").toInt());
    editHoraInicio->setText(horaTexto(l.value("Pro_HrIni")));
    editHoraFim->setText(horaTexto(l.value("Pro_HrFim")));
    const qint64 medId = l.value("Med_ID").toLongLong();
    // Id 0 means no professional and clears the choice; an id that is not in the list gives -1
    // from findData, with the same effect.
    lkpProfissional->setCurrentIndex(medId == 0 ? -1 : lkpProfissional->findData(medId));
    editCPFCodigoOP->setText(l.value("Con_CodOpCPF").toString());
    // An unknown degree keeps the current choice, unlike the professional above, which is cleared.
    const int grau = lkpGrauPart->findData(l.value("Grau_ID").toString());
    if (grau >= 0)
        lkpGrauPart->setCurrentIndex(grau);
    if (comValores) {
        // Keeps the quantity from running recalcula. The stored total is written last, so the box
        // shows what was saved and not a fresh product. A null or zero quantity becomes 1.
        const QSignalBlocker quieto(editQtde);
        editValorUnit->setValue(DinheiroBanco::le(l.value("Pro_ValorUnit")).emReais());
        editQtde->setValue(std::max(1, l.value("Pro_Qtde").toInt()));
        editValorTotal->setValue(DinheiroBanco::le(l.value("Pro_ValorTotal")).emReais());
    }
}

// Collects the boxes as they stand. The unit value goes without the factor, which travels in its
// own field, and the total box is not passed on.
GuiaAntigaPreco::EntradaAgendamento TBuscaProcedimentoSADTFaturamento::linha(const QDate &data) const
{
    GuiaAntigaPreco::EntradaAgendamento e;
    e.procedimento = procedimento();
    e.quantidade = editQtde->value();
    e.vrUnit = Dinheiro::deReais(editValorUnit->value());
    e.fator = editredAcres->value();
    e.itemVia = rbVia->itemIndex();
    e.itemTecnica = rbTecnica->itemIndex();
    e.data = data;
    e.horaInicio = editHoraInicio->text();
    e.horaFim = editHoraFim->text();
    e.profissional = profissionalDaLinha();
    return e;
}

LinhaProcedimento::RegrasLinha TBuscaProcedimentoSADTFaturamento::regrasLinha() const
{
    LinhaProcedimento::RegrasLinha r;
    r.exigeEscolha = false;
    r.confereProcedimento = GuiaAntigaPreco::confereProcedimento;
    r.confereProfissional = GuiaAntigaPreco::confereProfissional;
    return r;
}

QWidget *TBuscaProcedimentoSADTFaturamento::caixaDe(LinhaProcedimento::CampoLinha campo) const
{
    // a professional this line cannot hold is refused at his CPF or code
    if (campo == LinhaProcedimento::CampoLinha::Profissional)
        return editCPFCodigoOP;
    return TLinhaProcedimentoDialogo::caixaDe(campo);
}

// An hour that is not a valid HH:mm, such as 25:00, becomes 00:00 instead of stopping the save.
void TBuscaProcedimentoSADTFaturamento::grava()
{
    for (QLineEdit *h : {editHoraInicio, editHoraFim})
        if (!QTime::fromString(h->text(), QStringLiteral("HH:mm")).isValid())
            h->setText(QStringLiteral("00:00"));
    // Must be set before accept(), which emits accepted at once: the handler in editaLinha takes
    // the line only when it finds SALVA here.
    SSitua = QStringLiteral("SALVA");
    accept();
}

// --- the booking form's actions ---

namespace frmBuscaProcedimentoSADTFaturamento {

namespace {

using frmAgendar::GuiaSADT;

GuiaAntigaAlteracao::Alvo alvo(const GuiaSADT &g)
{
    GuiaAntigaAlteracao::Alvo a;
    a.conn = DmClinica->UniConnectionCliente;
    a.cliId = g.cliId;
    a.chave = g.conCodigo;
    a.mensagemLote = frmIncluiProcedimentosSADT::mensagemLote();
    return a;
}

// A batch number above zero means that the guide is already in a batch; the user is told and the
// caller stops. The three actions ask this before opening a dialog, so that nobody types a line
// first and is told afterwards.
bool emLote(const GuiaSADT &g)
{
    if (LinhasGuiaAntigaConsultas::loteSADT(*DmClinica->UniConnectionCliente, g.cliId, g.conCodigo) <= 0)
        return false;
    RegistryKit::info(frmIncluiProcedimentosSADT::mensagemLote());
    return true;
}

// A line of the clinic's guide: the one given, or the first in list order (conId 0).
QVariantMap linhaDaGuia(const GuiaSADT &g, qint64 conId)
{
    // Callers read an empty map as no line: altera stops, and editaLinha opens without presets.
    return LinhasGuiaAntigaConsultas::linhaSADT(*DmClinica->UniConnectionCliente, g.cliId, g.conCodigo, conId);
}

// Runs the editor; the line it describes when the user confirmed.
std::optional<GuiaAntigaPreco::EntradaAgendamento> editaLinha(QWidget *parent, const GuiaSADT &g,
                                                                const QVariantMap &preset, bool alteracao)
{
    auto *d = new TBuscaProcedimentoSADTFaturamento(parent);
    // The dialog reads these variables while it is open, so they are set before execModal.
    // SProCodigo stays empty for a new line even when the preset carries a code, which sends
    // showEvent to its reset branch.
    SCodigoOp = g.opId;
    SProCodigo = alteracao ? preset.value("Pro_Codigo").toString() : QString();
    SSitua.clear();
    SDobra = false;
    if (!preset.isEmpty())
        d->preenche(preset, alteracao);
    else
        d->editCPFCodigoOP->clear();
    std::optional<GuiaAntigaPreco::EntradaAgendamento> r;
    // The line is read while accepted fires, and d is not used after execModal returns. The
    // captured references hold because this function is still waiting in execModal at that moment.
    QObject::connect(d, &QDialog::accepted, d, [&] {
        if (SSitua == QLatin1String("SALVA"))
            r = d->linha(g.conData);
    });
    Forms::execModal(d);
    return r;
}

// muda fills a new Alteracao each time the callback runs, so changes cannot pile up between runs.
// If nothing was written, the user sees the reason.
void escreve(const GuiaSADT &g, const std::function<void(GuiaAntigaAlteracao::Alteracao &)> &muda)
{
    const auto r = GuiaAntigaAlteracao::aplica(alvo(g), [&](const GuiaAntigaAlteracao::GuiaTravada &) {
        GuiaAntigaAlteracao::Alteracao a;
        muda(a);
        return a;
    });
    if (!r.gravada)
        RegistryKit::info(r.recusa);
}

// The guide's first line serves as a pattern for the new one. If the user closes the dialog, e is
// empty and nothing is written.
void inclui(QWidget *parent, const GuiaSADT &g)
{
    if (emLote(g))
        return;
    const auto e = editaLinha(parent, g, linhaDaGuia(g, 0), false);
    if (e)
        escreve(g, [&](GuiaAntigaAlteracao::Alteracao &a) { a.linhasNovas << GuiaAntigaPreco::linhaAgendamento(*e, true); });
}

void altera(QWidget *parent, const GuiaSADT &g, qint64 conId)
{
    // Read before the other checks, because the repasse test needs the line's fields. If there is
    // no such line, the action ends without a message.
    const QVariantMap linha = linhaDaGuia(g, conId);
    if (linha.isEmpty())
        return;
    // Trimming lets a padded value such as "S " match too.
    if (linha.value("Con_repasse").toString().trimmed() == QLatin1String("S")) {
        RegistryKit::info(GuiaAntigaAlteracao::mensagemRepasse());
        return;
    }
    if (emLote(g))
        return;
    const auto e = editaLinha(parent, g, linha, true);
    if (e)
        escreve(g, [&](GuiaAntigaAlteracao::Alteracao &a) {
            // conId names the stored line that the new contents replace.
            a.linhasAlteradas << GuiaAntigaAlteracao::LinhaAlterada{conId, GuiaAntigaPreco::linhaAgendamento(*e, false)};
        });
}

void incluiProcedimento(QWidget *parent, const GuiaSADT &g)
{
    if (emLote(g))
        return;
    frmIncluiProcedimentosSADT::abre(parent, {{g.cliId, g.conCodigo, g.conData, g.opId}, g.medId, 12});
}

} // namespace

void registraAcoesAgendamento()
{
    // The braces fill the structure by position, so the order of the three functions has to match
    // its fields.
    frmAgendar::defineAcoesLinhasSADT({inclui, altera, incluiProcedimento});
}

} // namespace frmBuscaProcedimentoSADTFaturamento
