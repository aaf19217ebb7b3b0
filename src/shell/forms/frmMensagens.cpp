/*
 * Lists messages in a grid and shows the text of the current one below it, both reading the data
 * module's dsMensagem. The first showing runs abre, which loads the list through carregaLista and
 * passes the first row to marcaLida; switching the radio buttons reloads the same dataset with the
 * other selection. escrever appends its new row to that dataset too, so list and writer share one
 * cursor and one edit state.
 */
#include "frmMensagens.h"

#include "AppError.h"
#include "Clock.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "Session.h"
#include "MensagensUsuario.h"
#include "frmEscrevermensagem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The same blue as in the style sheet of lbNaoLida, the legend for the rows drawn in this colour;
// change both together.
const QColor kAzul(0, 0, 255);

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class W>
W *namedMensagens(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

TMensagens::TMensagens(QWidget *parent) : QDialog(parent), ds(DmClinica->dsMensagem)
{
    setObjectName(QStringLiteral("TMensagens"));
    setWindowTitle(QStringLiteral("Mensagens"));
    resize(720, 520);

    lbTitulo = namedMensagens(new QLabel(QStringLiteral("CENTRO DE MENSAGENS"), this), "lbTitulo");
    lbTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    btnEscrever = namedMensagens(new QPushButton(QStringLiteral("Escrever"), this), "btnEscrever");
    btnFechar = namedMensagens(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    rgMensagens = namedMensagens(new QGroupBox(QStringLiteral("Mensagens"), this), "rgMensagens");
    rbRecebidas = namedMensagens(new QRadioButton(QStringLiteral("Recebidas"), rgMensagens), "rbRecebidas");
    rbEnviadas = namedMensagens(new QRadioButton(QStringLiteral("Enviadas"), rgMensagens), "rbEnviadas");
    GridMensagens = namedMensagens(new QTableView(this), "GridMensagens");
    lbNaoLida = namedMensagens(new QLabel(QStringLiteral("Não lida"), this), "lbNaoLida");
    lbNaoLida->setStyleSheet(QStringLiteral("background-color: rgb(0,0,255); color: white; padding: 2px 6px;"));
    lbMensagem = namedMensagens(
        new QLabel(QStringLiteral("Mensagem (Clique duas vezes na mensagem para responder)"), this), "lbMensagem");
    memoMensagem = namedMensagens(new QPlainTextEdit(this), "memoMensagem");
    memoMensagem->setReadOnly(true);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lbTitulo, 1);
    topo->addWidget(btnEscrever);
    topo->addWidget(btnFechar);
    auto *escolha = new QHBoxLayout(rgMensagens);
    escolha->addWidget(rbRecebidas);
    escolha->addWidget(rbEnviadas);
    auto *legenda = new QHBoxLayout;
    legenda->addWidget(rgMensagens);
    legenda->addStretch(1);
    legenda->addWidget(lbNaoLida);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(legenda);
    v->addWidget(GridMensagens, 2);
    v->addWidget(lbMensagem);
    v->addWidget(memoMensagem, 1);

    link = new DataLink(ds, this);
    link->bind(memoMensagem, QStringLiteral("chat_mensagem"))->setReadOnly(true);
    grid = new DatasetGrid(GridMensagens, ds, this);
    grid->model()->setRowColors(
        rowColorsByLetter(QStringLiteral("chat_Lida"), {{QStringLiteral("N"), {kAzul, Qt::white}}}));
    GridMensagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMensagens->horizontalHeader()->setStretchLastSection(true);

    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    Forms::connectHandler(btnEscrever, &QPushButton::clicked, this, &TMensagens::escrever);
    // A switch makes both buttons emit toggled; testing on leaves the reload to the one being
    // turned on. Before the first showing m_aberto is false and no list is loaded.
    Forms::connectHandler(rbRecebidas, &QRadioButton::toggled, this, [this](bool on) {
        if (on && m_aberto)
            carregaLista();
    });
    Forms::connectHandler(rbEnviadas, &QRadioButton::toggled, this, [this](bool on) {
        if (on && m_aberto)
            carregaLista();
    });
    // Restricted to the received list, because in the sent list the read mark belongs to the
    // person the message went to.
    Forms::connectHandler(GridMensagens, &QTableView::clicked, this, [this] {
        if (rbRecebidas->isChecked())
            marcaLida();
    });
}

void TMensagens::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_aberto)
        Forms::guarded([this] { abre(); });
}

void TMensagens::abre()
{
    // Set before the load, so a load that fails is not repeated at the next showing; the radio
    // buttons can still reload the list.
    m_aberto = true;
    rbRecebidas->setChecked(true);
    carregaLista();
    if (!ds->isEmpty()) {
        ds->first();
        marcaLida();
    }
}

void TMensagens::carregaLista()
{
    // Read once, so that the query and the name column below follow the same choice. The dataset
    // stays closed while both are changed.
    const bool recebidas = rbRecebidas->isChecked();
    ds->close();
    MensagensUsuario::preparaLista(*ds, recebidas, Session.cliId(), MensagensUsuario::daSessao());
    // Received: who sent it; sent: to whom it went.
    grid->setColumns(
        {{QStringLiteral("chat_DataEnvio"), QStringLiteral("Enviada em:"), 110},
         {QStringLiteral("chat_DataLida"), QStringLiteral("Lida em:"), 110},
         {recebidas ? QStringLiteral("Fun_Nome") : QStringLiteral("paraFun_Nome"), QStringLiteral("Nome")}});
    ds->open();
    ds->setDisplayFormat(QStringLiteral("chat_DataEnvio"), QStringLiteral("dd/MM/yyyy"));
    ds->setDisplayFormat(QStringLiteral("chat_DataLida"), QStringLiteral("dd/MM/yyyy"));
}

void TMensagens::marcaLida()
{
    // There must be a current row to read and edit; a recNo below 0 means there is none.
    if (!ds->isOpen() || ds->isEmpty() || ds->recNo() < 0)
        return;
    // Only "N" goes on, with padding such as "N " accepted. A message already read keeps the date
    // of its first reading.
    if (ds->value(QStringLiteral("chat_Lida")).toString().trimmed() != QLatin1String("N"))
        return;
    // A mark that cannot be written is not worth a message: the row stays unread.
    try {
        ds->edit();
        ds->setValue(QStringLiteral("chat_Lida"), QStringLiteral("S"));
        // Midnight of the current day: the mark records the day and not the hour, in line with the
        // dd/MM/yyyy format of the column.
        ds->setValue(QStringLiteral("chat_DataLida"), QDateTime(Clock::today(), QTime(0, 0)));
        ds->post();
    } catch (const std::exception &) {
        // If edit itself failed there may be nothing to undo. If a later step failed, the pending
        // change is dropped so that the shared dataset does not stay in edit state.
        if (ds->state() == Dataset::State::Edit)
            ds->cancel();
    }
}

void TMensagens::escrever()
{
    auto *writer = new TEscrevermensagem(this);
    frmEscrevermensagem::Escrevermensagem = writer;
    CatalogDataset *contatos = DmClinica->dsListaContatosMen;
    // Closed and opened again so that the contacts are read afresh for the clinic of the current
    // session.
    contatos->close();
    contatos->setParam(QStringLiteral("pCliID"), Session.cliId());
    contatos->open();
    // append needs an open dataset, and carregaLista is what opens it.
    if (!ds->isOpen())
        carregaLista();
    // The row has to exist before the writer runs, since the writer fills the current row instead
    // of inserting one.
    ds->append();
    Forms::execModal(writer);
}
