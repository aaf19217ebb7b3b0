/*
 * Searches the billed lots of one operator, shows the guides and totals of the chosen lot, and
 * records receipt for a whole lot or for one guide. The constructor builds and wires the widgets,
 * and the operators are read on the first show. A search keeps its kind, operator and state in
 * m_tipo, m_opId and m_estado, and later reloads and actions read those instead of the filter
 * widgets. Grid rows index straight into m_lotes and m_guias, so a list and its model have to be
 * refilled together and in the same order. After an action, atualiza lists the lots again and
 * returns to the same one.
 */
#include "frmInformarRecebimento.h"

#include "Aberturas.h"
#include "AppError.h"
#include "Dialogs.h"
#include "DinheiroBanco.h"
#include "DinheiroTexto.h"
#include "FormLayout.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RecebimentoAntigoGravacao.h"
#include "RecebimentoAntigoTela.h"
#include "RegisteredForms.h"
#include "Session.h"
#include "frmGuiaSADTRecebimentoGlosa.h"
#include "myProcs.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace RecebimentoAntigo;
using namespace RecebimentoAntigoTela;

namespace {

// The row colours of corLote and corGuia and the legends under the grids share these constants, so
// a change here keeps both in step.
const QColor kVerde(0xC4, 0xEC, 0xBD);
const QColor kAmarelo(0xFF, 0xFF, 0x80);
const QColor kVermelho(0xFF, 0xB9, 0xB9);

const QList<Coluna> kColunasLotes{
    {"Lot_Cod", "Lote"}, {"Lot_Data", "Data"}, {"Lot_QtdeGuias", "Qtde"}, {"Lot_ValorTotal", "Vr Tot.", true}};

const QList<Coluna> kColunasGuias{
    {"Con_Codigo", "Cód. Consulta"},   {"Con_NumGuia", "Guia Número"},        {"Con_Data", "Data Emissão"},
    {"Pac_Nome", "Paciente"},          {"Med_Nome", "Contratado"},            {"Con_TotalGeral", "Total da Fatura", true},
    {"Pac_Matricula", "Numero Cartão"}, {"Rec_ValorGlosa", "Glosa", true},     {"Rec_ValorFinal", "Recebido", true},
};

// A QLabel does not paint its palette's Window colour unless autoFillBackground is on. The text is
// fixed to black because the backgrounds are pale and a dark theme would otherwise put light text
// on them.
QLabel *legenda(QWidget *parent, const QString &t, const QColor &cor)
{
    auto *l = new QLabel(t, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    l->setMargin(2);
    return l;
}

// Adds a caption and a value label to h and returns the value label, which starts empty and is
// filled by SomaTotal. The object name goes on the value, not on the caption.
QLabel *total(QWidget *parent, QHBoxLayout *h, const char *nome, const QString &rotulo, const QColor &cor)
{
    auto *r = new QLabel(rotulo, parent);
    auto *v = new QLabel(parent);
    v->setObjectName(QString::fromLatin1(nome));
    for (QLabel *l : {r, v}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    h->addWidget(r);
    h->addWidget(v);
    return v;
}

// Gives the position of the checked button, or -1 when none is checked. Callers map that position
// to a kind or state, so the order of the captions given to radioGroup matters.
int marcado(const QList<QRadioButton *> &botoes)
{
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked())
            return i;
    return -1;
}

} // namespace

// Builds the form without reading data. The signals are connected last, once the grids, menus and
// actions they refer to exist.
TInformarRecebimento::TInformarRecebimento(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TInformarRecebimento"));
    setWindowTitle(QStringLiteral("Informar Recebimento"));
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QLabel(QStringLiteral("INFORMAR RECEBIMENTO/GLOSA"), this);
    QFont f = cab->font();
    f.setBold(true);
    cab->setFont(f);
    raiz->addWidget(cab);

    auto *filtros = new QHBoxLayout;
    lkpConvenio = new QComboBox(this);
    lkpConvenio->setObjectName(QStringLiteral("lkpConvenio"));
    lkpConvenio->setMaxVisibleItems(15);
    lkpConvenio->setMinimumContentsLength(25);
    filtros->addWidget(Forms::labelled(this, QStringLiteral("Convenio:"), lkpConvenio));
    rgTipoConta = Forms::radioGroup(this, "rgTipoConta", QStringLiteral("Origem"),
                                    {QStringLiteral("SADT"), QStringLiteral("CONSULTA"), QStringLiteral("HONORÁRIO")}, 3,
                                    &botoesTipoConta);
    // A starting choice in both groups means a first search has a kind and a state without the
    // user touching the radios.
    botoesTipoConta.first()->setChecked(true);
    filtros->addWidget(rgTipoConta);
    rgTipoRecebimento = Forms::radioGroup(
        this, "rgTipoRecebimento", QStringLiteral("Tipo de Recebimento"),
        {QStringLiteral("A RECEBER"), QStringLiteral("PARCIALMENTE"), QStringLiteral("RECEBIDA")}, 3,
        &botoesTipoRecebimento);
    botoesTipoRecebimento.first()->setChecked(true);
    filtros->addWidget(rgTipoRecebimento);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // Inside a dialog, an auto-default button would be pressed by Enter typed in another field.
    btnPesquisar->setAutoDefault(false);
    filtros->addWidget(btnPesquisar);
    filtros->addStretch();
    raiz->addLayout(filtros);

    PopupLotes = new QMenu(this);
    PopupLotes->setObjectName(QStringLiteral("PopupLotes"));
    Informarpagamentoparaolote1 = PopupLotes->addAction(QStringLiteral("Marcar lote como recebido"));
    Informarpagamentoparaolote1->setObjectName(QStringLiteral("Informarpagamentoparaolote1"));
    ReabrirLoteRecebido1 = PopupLotes->addAction(QStringLiteral("Reabrir Lote Recebido"));
    ReabrirLoteRecebido1->setObjectName(QStringLiteral("ReabrirLoteRecebido1"));
    PopupGuias = new QMenu(this);
    PopupGuias->setObjectName(QStringLiteral("PopupGuias"));
    Informarpagamentoglosaparaumaguia1 = PopupGuias->addAction(QStringLiteral("Informar pagamento/glosa para uma guia"));
    Informarpagamentoglosaparaumaguia1->setObjectName(QStringLiteral("Informarpagamentoglosaparaumaguia1"));

    auto *corpo = new QHBoxLayout;
    {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(QStringLiteral("Lotes Existentes (Botão direito para mais opções)"), this));
        m_modeloLotes = new QStandardItemModel(this);
        dbLotes = grade(this, "dbLotes", m_modeloLotes, PopupLotes);
        v->addWidget(dbLotes, 1);
        auto *l = new QHBoxLayout;
        l->addWidget(legenda(this, QStringLiteral("Recebido"), kVerde));
        l->addWidget(legenda(this, QStringLiteral("Recebido Parcialmente"), kAmarelo));
        l->addStretch();
        v->addLayout(l);
        corpo->addLayout(v, 1);
    }
    {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(
            QStringLiteral("GUIAS DO LOTE SELECIONADO (Clique com o botão direito na lista para mais opções)"), this));
        m_modeloGuias = new QStandardItemModel(this);
        dbGuiaPEsq = grade(this, "dbGuiaPEsq", m_modeloGuias, PopupGuias);
        v->addWidget(dbGuiaPEsq, 1);
        auto *l = new QHBoxLayout;
        l->addWidget(legenda(this, QStringLiteral("Recebido"), kVerde));
        l->addWidget(legenda(this, QStringLiteral("Recebido com Glosa"), kVermelho));
        l->addStretch();
        v->addLayout(l);
        auto *t = new QHBoxLayout;
        lbTotalFaturado = total(this, t, "lbTotalFaturado", QStringLiteral("Total Faturado:"), Qt::blue);
        lbTotalGlosa = total(this, t, "lbTotalGlosa", QStringLiteral("Total Glosa:"), Qt::red);
        lbTotalRecebido = total(this, t, "lbTotalRecebido", QStringLiteral("Total Recebido:"), QColor(0, 128, 0));
        t->addStretch();
        v->addLayout(t);
        corpo->addLayout(v, 3);
    }
    raiz->addLayout(corpo, 1);

    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    Forms::connectHandler(dbLotes, &QAbstractItemView::clicked, this, [this] { dbLotesCellClick(); });
    Forms::connectHandler(Informarpagamentoparaolote1, &QAction::triggered, this,
                          [this] { Informarpagamentoparaolote1Click(); });
    Forms::connectHandler(ReabrirLoteRecebido1, &QAction::triggered, this, [this] { ReabrirLoteRecebido1Click(); });
    Forms::connectHandler(Informarpagamentoglosaparaumaguia1, &QAction::triggered, this,
                          [this] { Informarpagamentoglosaparaumaguia1Click(); });
}

TInformarRecebimento::~TInformarRecebimento() = default;

// Qt sends a show event each time the widget is shown again, so m_mostrado limits FormShow to the
// first one. Refilling the combo later would throw away the operator the user had chosen.
void TInformarRecebimento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

void TInformarRecebimento::FormShow()
{
    lkpConvenio->clear();
    for (const QVariantMap &o : RecebimentoAntigoGravacao::forSession().operadoras())
        lkpConvenio->addItem(o.value(QStringLiteral("Op_Fantasia")).toString(), o.value(QStringLiteral("Op_ID")));
    // Adding the first item to an empty combo makes it current. Going back to -1 forces the user
    // to pick an operator, which btnPesquisarClick tests for.
    lkpConvenio->setCurrentIndex(-1);
}

QString TInformarRecebimento::TipoPEsquisado() const
{
    return m_tipo ? nomeLote(*m_tipo) : QString();
}

// "F" gives green and "P" yellow. Another state, or a row beyond the list (value() then yields an
// empty map), gives an invalid QVariant and so no colour of its own.
QVariant TInformarRecebimento::corLote(int linha) const
{
    const QString e = m_lotes.value(linha).value(QStringLiteral("Con_FatFinaliz")).toString();
    if (e == QLatin1String("F"))
        return kVerde;
    if (e == QLatin1String("P"))
        return kAmarelo;
    return {};
}

// A guide gets a colour only when its state is "F": with Rec_ValorGlosa at zero it is green, and
// with a value above zero it is red. A guide in another state keeps the grid's background, even if
// it has a glosa.
QVariant TInformarRecebimento::corGuia(int linha) const
{
    const QVariantMap &g = m_guias.value(linha);
    if (g.value(QStringLiteral("Con_FatFinaliz")).toString() != QLatin1String("F"))
        return {};
    return centavos(g.value(QStringLiteral("Rec_ValorGlosa"))) > 0 ? kVermelho : kVerde;
}

void TInformarRecebimento::mostraLotes()
{
    preenche(m_modeloLotes, kColunasLotes, m_lotes, [this](int r) { return corLote(r); });
}

// Selecting the first row gives the guide action a current guide straight after a load.
void TInformarRecebimento::mostraGuias()
{
    preenche(m_modeloGuias, kColunasGuias, m_guias, [this](int r) { return corGuia(r); });
    if (!m_guias.isEmpty())
        dbGuiaPEsq->selectRow(0);
}

// Without a usable current row the first lot counts as current, so -1 comes back only for an empty
// list. The row is checked against m_lotes because it is used as an index into it.
int TInformarRecebimento::loteAtual() const
{
    const QModelIndex i = dbLotes->currentIndex();
    if (i.isValid() && i.row() < m_lotes.size())
        return i.row();
    return m_lotes.isEmpty() ? -1 : 0;
}

// Zero stands for no lot, and FiltraDadosLote and SomaTotal test for it before they ask the
// service.
qint64 TInformarRecebimento::codigoLoteAtual() const
{
    const int i = loteAtual();
    return i < 0 ? 0 : m_lotes[i].value(QStringLiteral("Lot_Cod")).toLongLong();
}

// The kind is dropped first and set again only after lots were found. A search without an
// operator, with no result, or ended by an exception therefore leaves the lot and guide actions
// doing nothing.
void TInformarRecebimento::btnPesquisarClick()
{
    m_tipo.reset();
    if (lkpConvenio->currentIndex() < 0 || lkpConvenio->currentText().isEmpty())
        return;
    // The button's position is cast to the enum, so the captions SADT, CONSULTA, HONORÁRIO must
    // keep the order of TipoLote. With no button checked, -1 is raised to 0, the first kind.
    const TipoLote tipo = static_cast<TipoLote>(std::max(0, marcado(botoesTipoConta)));
    m_opId = lkpConvenio->currentData().toLongLong();
    m_estado = estadoDoFiltro(marcado(botoesTipoRecebimento));
    m_lotes = RecebimentoAntigoGravacao::forSession().lotes(m_opId, tipo, m_estado);
    mostraLotes();
    if (m_lotes.isEmpty()) {
        m_guias.clear();
        mostraGuias();
        return;
    }
    // Has to be set before FiltraDadosLote and SomaTotal, which both stop at an empty m_tipo.
    m_tipo = tipo;
    // selectRow moves the current index that loteAtual reads but does not emit clicked, so the
    // guides and totals are loaded by the two calls below.
    dbLotes->selectRow(0);
    FiltraDadosLote();
    SomaTotal();
}

// With no lot or no kind the guide list is emptied rather than left showing the guides of an
// earlier lot.
void TInformarRecebimento::FiltraDadosLote()
{
    const qint64 lote = codigoLoteAtual();
    m_guias = (lote == 0 || !m_tipo) ? QList<QVariantMap>()
                                     : RecebimentoAntigoGravacao::forSession().guiasDoLote(*m_tipo, lote);
    mostraGuias();
}

void TInformarRecebimento::SomaTotal()
{
    const qint64 lote = codigoLoteAtual();
    if (lote == 0 || !m_tipo)
        return;
    const QVariantMap s = RecebimentoAntigoGravacao::forSession().somaLote(*m_tipo, lote);
    const auto mostra = [&s](QLabel *l, const char *campo) {
        const QVariant v = s.value(QString::fromLatin1(campo));
        // A null sum, or a field absent from the result, leaves the label blank, while a stored
        // zero goes through textoMoeda and is shown as an amount.
        l->setText(v.isNull() ? QString() : Forms::textoMoeda(DinheiroBanco::le(v)));
    };
    mostra(lbTotalFaturado, "Total Faturado");
    mostra(lbTotalGlosa, "Total Glosa");
    mostra(lbTotalRecebido, "Total Recebido");
}

void TInformarRecebimento::dbLotesCellClick()
{
    // The guides of the last search's kind, as the lot actions take them.
    FiltraDadosLote();
    SomaTotal();
}

// Uses *m_tipo unchecked, so callers must have tested it. They also pass the lot code rather than
// a row, because rows can shift when the list is read again.
void TInformarRecebimento::atualiza(qint64 lote)
{
    m_lotes = RecebimentoAntigoGravacao::forSession().lotes(m_opId, *m_tipo, m_estado);
    mostraLotes();
    // Falls back to the first row when the lot is no longer listed under the searched state. With
    // lots 10, 12 and 15, lote 12 selects row 1 and lote 11 selects row 0.
    int i = m_lotes.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_lotes.size(); ++r)
        if (m_lotes[r].value(QStringLiteral("Lot_Cod")).toLongLong() == lote)
            i = r;
    if (i >= 0)
        dbLotes->selectRow(i);
    FiltraDadosLote();
    SomaTotal();
}

// The lambda can use *m_tipo because acaoNoLote returns on an empty m_tipo before it calls the
// action. The same holds for the reopening below.
void TInformarRecebimento::Informarpagamentoparaolote1Click()
{
    acaoNoLote(kPerguntaMarcarLote, [this](qint64 lote) {
        return RecebimentoAntigoGravacao::forSession().marcaLote(*m_tipo, lote);
    });
}

void TInformarRecebimento::ReabrirLoteRecebido1Click()
{
    acaoNoLote(kPerguntaReabrirLote, [this](qint64 lote) {
        return RecebimentoAntigoGravacao::forSession().reabreLote(*m_tipo, lote);
    });
}

void TInformarRecebimento::acaoNoLote(const QString &pergunta_,
                                      const std::function<RecebimentoAntigoGravacao::Resultado(qint64)> &acao)
{
    if (!m_tipo || m_lotes.isEmpty())
        return;
    // Reads the guides again before asking, so the user answers with the lot's present guides on
    // screen.
    FiltraDadosLote();
    if (!pergunta(pergunta_))
        return;
    const qint64 lote = codigoLoteAtual();
    RecebimentoAntigoGravacao::Resultado r;
    try {
        r = acao(lote);
    } catch (const EDatabaseError &) {
        // A failed command still ends in atualiza, so the grids show what the database holds.
        // Exceptions of other types pass on to the caller.
        Dialogs::messageBox(kMsgErroComando, kCaption, Dialogs::Icon::Error, Dialogs::Ok);
        atualiza(lote);
        return;
    }
    if (!r.recusa.isEmpty())
        info(r.recusa);
    else if (r.linhasMantidas)
        info(kMsgLinhasMantidas);
    atualiza(lote);
}

// Opens the receipt form that fits the kind of the last search, then reads the lots again whether
// or not something was saved.
void TInformarRecebimento::Informarpagamentoglosaparaumaguia1Click()
{
    if (!m_tipo || m_guias.isEmpty())
        return;
    const QModelIndex i = dbGuiaPEsq->currentIndex();
    // With no current row the first guide is taken; the list was tested for emptiness above.
    const QVariantMap guia = m_guias.value(i.isValid() ? i.row() : 0);
    const qint64 lote = codigoLoteAtual();
    Aberturas::RecebimentoGuia3x a{Session.cliId(), guia.value(QStringLiteral("Con_Codigo")).toLongLong(), lote, true};
    switch (*m_tipo) {
    case TipoLote::Consulta:
        // A consultation whose Con_FinalizOrigem is "L" still opens, but with mostraSalvar off and
        // after a notice to the user.
        if (guia.value(QStringLiteral("Con_FinalizOrigem")).toString() == QLatin1String("L")) {
            a.mostraSalvar = false;
            info(kMsgConsultaFechadaPeloLote);
        }
        RegisteredForms::openModal(Aberturas::kRecebimentoConsulta3x, a);
        break;
    case TipoLote::SADT:
        Forms::execModal(new TGuiaSADTRecebimentoGlosa(a, this));
        break;
    case TipoLote::Honorario:
        RegisteredForms::openModal(Aberturas::kRecebimentoHonorario3x, a);
        break;
    }
    // The receipt form's save may have moved the lot's state.
    atualiza(lote);
}
