/*
 * Shows a doctor's transfer lines for one release situation or one lot, with the totals billed,
 * received and UCO. The chosen radio button decides which doctors are listed; the chosen doctor
 * then decides which lots are offered, and that only in lot mode. Searching reads the lines
 * through m_servico, keeps them in m_linhas and fills the grid and the labels from that one
 * result. The lot dialog opens only once a search has filled m_linhas, so the order is situation,
 * doctor, lot if needed, search, then lot dialog.
 */
#include "frmConsultaRepasses.h"

#include "DialogMessage.h"
#include "Dialogs.h"
#include "DinheiroTexto.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "RepasseNovoGrade.h"
#include "frmLoteRepassev400.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace RepasseNovo;

namespace {

// Hands back the same pointer with its concrete type, so a widget can be created, named and
// assigned to its member in one expression.
template <class W>
W *nomeadoConsulta(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

void avisoConsulta(const QString &texto)
{
    Dialogs::messageBox(texto, RepasseNovo::kCaption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

TConsultaRepasses::TConsultaRepasses(QWidget *parent) : QWidget(parent), m_servico(RepasseNovoLotes::forSession())
{
    setObjectName(QStringLiteral("TConsultaRepasses"));
    setWindowTitle(QStringLiteral("Consulta Repasses"));
    auto *raiz = new QVBoxLayout(this);

    auto *filtro = new QHBoxLayout;
    auto *rotMedico = new QLabel(QStringLiteral("Selecione o médico:"), this);
    lkpMedico = nomeadoConsulta(new QComboBox(this), "lkpMedico");
    lkpMedico->setMaxVisibleItems(15);
    lkpMedico->setMinimumContentsLength(30);
    lkpMedico->installEventFilter(this);
    rotMedico->setBuddy(lkpMedico);
    filtro->addWidget(rotMedico);
    filtro->addWidget(lkpMedico, 1);
    rbLiberados = nomeadoConsulta(new QRadioButton(QStringLiteral("Liberados"), this), "rbLiberados");
    rbAguardando = nomeadoConsulta(new QRadioButton(QStringLiteral("Aguardando"), this), "rbAguardando");
    rbLiberadosAguardando =
        nomeadoConsulta(new QRadioButton(QStringLiteral("Liberados/Aguardando"), this), "rbLiberadosAguardando");
    rbEmLotes = nomeadoConsulta(new QRadioButton(QStringLiteral("Em Lotes"), this), "rbEmLotes");
    // Checked before the toggled handlers are connected further down, so building the form reads
    // no doctors; the first read waits for showEvent. The four buttons share one parent, which
    // makes them exclusive in Qt.
    rbLiberados->setChecked(true);
    for (QRadioButton *r : {rbLiberados, rbAguardando, rbLiberadosAguardando, rbEmLotes})
        filtro->addWidget(r);
    raiz->addLayout(filtro);

    auto *loteBusca = new QHBoxLayout;
    lbSelecioneLote = nomeadoConsulta(new QLabel(QStringLiteral("Selecione o lote:"), this), "lbSelecioneLote");
    lkpLote = nomeadoConsulta(new QComboBox(this), "lkpLote");
    lkpLote->setMaxVisibleItems(15);
    lkpLote->setMinimumContentsLength(40);
    lbSelecioneLote->setBuddy(lkpLote);
    btnPesquisar = nomeadoConsulta(new QPushButton(QStringLiteral("Pesquisar"), this), "btnPesquisar");
    btnLote = nomeadoConsulta(new QPushButton(QStringLiteral("Lote"), this), "btnLote");
    loteBusca->addWidget(lbSelecioneLote);
    loteBusca->addWidget(lkpLote, 1);
    loteBusca->addStretch();
    loteBusca->addWidget(btnPesquisar);
    loteBusca->addWidget(btnLote);
    raiz->addLayout(loteBusca);
    // Starts hidden to match the initial "L" situation; carregaMedicos shows the pair again when
    // "O" is chosen.
    lbSelecioneLote->hide();
    lkpLote->hide();

    lbNomeMedico = nomeadoConsulta(new QLabel(this), "lbNomeMedico");
    raiz->addWidget(lbNomeMedico);
    gdRepasses = nomeadoConsulta(new QTableView(this), "gdRepasses");
    gdRepasses->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdRepasses->verticalHeader()->hide();
    gdRepasses->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_modelo = new QStandardItemModel(this);
    gdRepasses->setModel(m_modelo);
    // Filled with an empty list, so the grid is set up with the same columns that pesquisar uses
    // later.
    RepasseNovoGrade::preenche(m_modelo, RepasseNovoGrade::colunasConsulta(), {},
                               [](const RepasseNovo::Linha &) { return std::optional<Cor>(); });
    raiz->addWidget(gdRepasses, 1);

    auto *rodape = new QHBoxLayout;
    // Takes the member pointer by reference, so the value label created here is the one pesquisar
    // writes to afterwards. The caption goes through fromUtf8 and may carry accents, while the
    // object name is read as Latin-1.
    auto par = [&](const char *rotulo, QLabel *&valor, const char *nome) {
        valor = nomeadoConsulta(new QLabel(this), nome);
        rodape->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        rodape->addWidget(valor);
    };
    par("Total:", lbTotal, "lbTotal");
    par("Valor Total Faturado:", lbValorFaturado, "lbValorFaturado");
    par("Valor Total Recebido:", lbValorRecebido, "lbValorRecebido");
    par("Valor Total UCO:", lbValorUCO, "lbValorUCO");
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Situação do repasse:"), this));
    rodape->addWidget(RepasseNovoGrade::legenda(this, "lgRecebido", QStringLiteral("Recebido"), Cor::Recebido));
    rodape->addWidget(RepasseNovoGrade::legenda(this, "lgPendente", QStringLiteral("Pendente"), Cor::Pendente));
    raiz->addLayout(rodape);

    for (QRadioButton *r : {rbLiberados, rbAguardando, rbLiberadosAguardando, rbEmLotes})
        Forms::connectHandler(r, &QRadioButton::toggled, this, [this](bool marcado) {
            // Switching from one button to another emits toggled twice, once for the button going
            // off and once for the one going on. Acting only on the checked one gives a single
            // read per switch, done when codigoSituacao already sees the new choice.
            if (marcado)
                carregaMedicos();
        });
    Forms::connectHandler(lkpMedico, &QComboBox::activated, this, &TConsultaRepasses::carregaLotes);
    Forms::connectHandler(btnPesquisar, &QPushButton::clicked, this, &TConsultaRepasses::pesquisar);
    Forms::connectHandler(btnLote, &QPushButton::clicked, this, &TConsultaRepasses::abreLote);
}

// Qt sends a show event each time the widget is shown again, so m_aberto limits the initial load
// to the first. It is set before the load, so a failed load is not repeated by the next show.
void TConsultaRepasses::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_aberto)
        return;
    m_aberto = true;
    Forms::guarded([this] { carregaMedicos(); });
}

bool TConsultaRepasses::eventFilter(QObject *watched, QEvent *event)
{
    // leaving the doctor lookup reads his lots (lot mode)
    if (watched == lkpMedico && event->type() == QEvent::FocusOut)
        Forms::guarded([this] { carregaLotes(); });
    // The base class result is passed on, so the combo still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

// Gives the one-letter code passed to the service: "A", "T" or "O" for the matching button, and
// "L" for the remaining one. "O" is also what the other methods test to know they are in lot mode.
QString TConsultaRepasses::codigoSituacao() const
{
    if (rbAguardando->isChecked())
        return QStringLiteral("A");
    if (rbLiberadosAguardando->isChecked())
        return QStringLiteral("T");
    if (rbEmLotes->isChecked())
        return QStringLiteral("O");
    return QStringLiteral("L");
}

void TConsultaRepasses::carregaMedicos()
{
    ShowWaitMessage(QStringLiteral("Localizando médicos ..."), [this] {
        const bool emLotes = codigoSituacao() == QLatin1String("O");
        lbSelecioneLote->setVisible(emLotes);
        lkpLote->setVisible(emLotes);
        const QList<RepasseNovoLotes::Medico> medicos = m_servico.medicos(codigoSituacao());
        // Clearing and refilling would otherwise emit index changes for a half-built list; the
        // block ends with the lambda.
        const QSignalBlocker bloqueio(lkpMedico);
        lkpMedico->clear();
        for (const RepasseNovoLotes::Medico &m : medicos)
            lkpMedico->addItem(m.nome, m.id);
        lkpMedico->setCurrentIndex(medicos.isEmpty() ? -1 : 0);
    });
}

// Runs both when a doctor is picked and when the lookup loses focus. Outside lot mode it drops the
// lots and resets m_medicoDosLotes to 0, so the next call in lot mode reads again.
void TConsultaRepasses::carregaLotes()
{
    if (codigoSituacao() != QLatin1String("O")) {
        m_lotes.clear();
        m_medicoDosLotes = 0;
        lkpLote->clear();
        return;
    }
    const qint64 med = lkpMedico->currentData().toLongLong();
    // With doctor 7 picked, the first call reads the lots and stores 7; the later focus loss finds
    // 7 again and returns, keeping the lot the user has chosen meanwhile. An empty lookup has no
    // data and yields 0.
    if (med == 0 || med == m_medicoDosLotes)
        return;
    m_lotes = m_servico.lotes(med);
    // Stored only after the read, so if that throws, the same doctor can be tried again.
    m_medicoDosLotes = med;
    lkpLote->clear();
    for (const RepasseNovoLotes::Lote &l : m_lotes)
        lkpLote->addItem(l.lookup, l.id);
    // Qt selects the first item added to an empty combo. Going back to -1 makes the user choose a
    // lot, which pesquisar checks.
    lkpLote->setCurrentIndex(-1);
}

void TConsultaRepasses::pesquisar()
{
    const qint64 med = lkpMedico->currentIndex() >= 0 ? lkpMedico->currentData().toLongLong() : 0;
    if (med == 0) {
        avisoConsulta(QStringLiteral("Selecione o médico para pesquisar."));
        return;
    }
    const QString situacao = codigoSituacao();
    // Stays 0 in the three situations that don't filter by lot.
    qint64 lote = 0;
    if (situacao == QLatin1String("O")) {
        if (lkpLote->currentIndex() < 0) {
            avisoConsulta(QStringLiteral("Selecione um lote para exibir."));
            return;
        }
        lote = lkpLote->currentData().toLongLong();
    }
    ShowWaitMessage(QStringLiteral("Pesquisando ..."), [&] {
        const RepasseNovoLotes::Linhas r = m_servico.linhas(med, situacao, lote);
        lbValorFaturado->setText(Forms::textoMoeda(r.somas.total));
        lbValorRecebido->setText(Forms::textoMoeda(r.somas.recebido));
        lbValorUCO->setText(Forms::textoMoeda(r.somas.uco));
        m_linhas = r.linhas;
        // A placeholder line keeps the list from being empty, which first() below requires.
        if (m_linhas.isEmpty()) {
            RepasseNovo::Linha vazia;
            vazia.nomeProfissional = QStringLiteral("Nenhum registro encontrado.");
            m_linhas << vazia;
        }
        // Reached only after the service has answered, so a failed first search does not open the
        // way to abreLote.
        m_pesquisou = true;
        RepasseNovoGrade::preenche(m_modelo, RepasseNovoGrade::colunasConsulta(), m_linhas,
                                   [](const RepasseNovo::Linha &l) {
                                       // Only lines with a guiProcedID are coloured; the "not
                                       // found" placeholder sets only a name.
                                       return l.guiProcedID ? std::optional(corOfertada(l)) : std::optional<Cor>();
                                   });
        gdRepasses->setCurrentIndex(m_modelo->index(0, 0));
        lbTotal->setText(QString::number(m_linhas.size()));
        lbNomeMedico->setText(QStringLiteral("Listando: ") + m_linhas.first().nomeProfissional);
    });
}

void TConsultaRepasses::abreLote()
{
    if (!m_pesquisou || m_linhas.isEmpty()) {
        avisoConsulta(QStringLiteral("Selecione o profissional para poder acessar o lote."));
        return;
    }
    const qint64 med = lkpMedico->currentData().toLongLong();
    ShowWaitMessage(QStringLiteral("Carregando ..."),
                    [&] { Forms::execModal(new TLoteRepassev400({.pMedID = med, .pLoteID = -1}, this)); });
}
