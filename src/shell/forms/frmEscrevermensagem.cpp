/*
 * Lets the logged user pick one contact, write a text and store it as a new row of dsMensagem. The
 * contact list and the message dataset both come from DmClinica, which must exist before the
 * dialog. Sending checks the input, fills and posts the row, reopens the dataset and accepts;
 * leaving in another way cancels a row still being inserted. That cleanup matters because the
 * dataset is shared and outlives the dialog.
 */
#include "frmEscrevermensagem.h"

#include "Clock.h"
#include "DataBindings.h"
#include "DatasetTableModel.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "Session.h"
#include "MensagensUsuario.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Returns the pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The kind letter of a contact's "Tipo".
QString origemDoTipo(const QString &tipo)
{
    // The accented text needs a QStringLiteral: QLatin1String would read each byte of the UTF-8
    // "é" as a separate character and the comparison would fail.
    if (tipo == QStringLiteral("Médico"))
        return QStringLiteral("M");
    if (tipo == QLatin1String("Administrador"))
        return QStringLiteral("A");
    // Whatever is neither of the two texts above, an empty one included, counts as "F".
    return QStringLiteral("F");
}
} // namespace

TEscrevermensagem::TEscrevermensagem(QWidget *parent)
    : QDialog(parent), ds(DmClinica->dsMensagem), contatos(DmClinica->dsListaContatosMen)
{
    setObjectName(QStringLiteral("TEscrevermensagem"));
    setWindowTitle(QStringLiteral("Escrever mensagem"));
    resize(640, 480);

    lbTitulo = named(new QLabel(QStringLiteral("ESCREVER MENSAGEM"), this), "lbTitulo");
    lbTitulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    btnEnviar = named(new QPushButton(QStringLiteral("Enviar"), this), "btnEnviar");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    auto *lbContatos =
        named(new QLabel(QStringLiteral("Selecione para quem a mensagem será enviada"), this), "lbContatos");
    GridContatos = named(new QTableView(this), "GridContatos");
    auto *lbMensagem = named(new QLabel(QStringLiteral("Mensagem"), this), "lbMensagem");
    memoMensagem = named(new QPlainTextEdit(this), "memoMensagem");

    auto *topo = new QHBoxLayout;
    topo->addWidget(lbTitulo, 1);
    topo->addWidget(btnEnviar);
    topo->addWidget(btnFechar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(lbContatos);
    v->addWidget(GridContatos, 2);
    v->addWidget(lbMensagem);
    v->addWidget(memoMensagem, 1);

    grid = new DatasetGrid(GridContatos, contatos, this);
    grid->setColumns(
        {{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 110}, {QStringLiteral("Nome"), QStringLiteral("Nome")}});
    GridContatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridContatos->horizontalHeader()->setStretchLastSection(true);
    link = new DataLink(ds, this);
    link->bind(memoMensagem, QStringLiteral("chat_mensagem"));

    Forms::connectHandler(btnEnviar, &QPushButton::clicked, this, &TEscrevermensagem::enviar);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { close(); });
}

// Covers a dialog deleted without passing through done(). After a normal close the row is no
// longer in Insert, so this second call does nothing.
TEscrevermensagem::~TEscrevermensagem()
{
    Forms::guarded([this] { cancelaNaoEnviada(); });
}

// Accepting, rejecting, Esc and closing the visible dialog all end here, so one place cancels the
// unsent row. After a successful send the dataset has been reopened and nothing is cancelled.
void TEscrevermensagem::done(int result)
{
    Forms::guarded([this] { cancelaNaoEnviada(); });
    QDialog::done(result);
}

void TEscrevermensagem::cancelaNaoEnviada()
{
    if (ds && ds->state() == Dataset::State::Insert)
        ds->cancel();
}

void TEscrevermensagem::enviar()
{
    // The recipient is read from the current contact row, so a closed or empty list has to stop
    // the send before a message row is begun.
    if (!contatos->isOpen() || contatos->isEmpty()) {
        RegistryKit::info(QStringLiteral("Nenhum contato existente."));
        return;
    }
    if (memoMensagem->toPlainText().trimmed().isEmpty()) {
        RegistryKit::info(QStringLiteral("Escreva uma mensagem."));
        return;
    }
    try {
        // A row may already be in Insert, for example after a failed post; it is then filled again
        // instead of a second one being appended.
        if (ds->state() != Dataset::State::Insert)
            ds->append();
        // The text as the memo holds it (CR LF line ends, at most the column's length).
        QString texto = memoMensagem->toPlainText();
        // Existing pairs are reduced to LF first; otherwise the next line would turn CR LF into CR
        // CR LF.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        ds->setValue(QStringLiteral("chat_mensagem"), texto);
        ds->setValue(QStringLiteral("Cli_ID"), Session.cliId());
        const MensagensUsuario::Usuario remetente = MensagensUsuario::daSessao();
        ds->setValue(QStringLiteral("Fun_ID"), remetente.FunIDM);
        ds->setValue(QStringLiteral("Chat_FunOrigem"), remetente.FunOrigemM);
        ds->setValue(QStringLiteral("Fun_Nome"), remetente.FunNomeM);
        // The recipient is the current record of the dataset shown in the grid; its Tipo is stored
        // as a letter through origemDoTipo.
        ds->setValue(QStringLiteral("paraFun_ID"), contatos->value(QStringLiteral("ID")));
        ds->setValue(QStringLiteral("paraFun_Nome"), contatos->value(QStringLiteral("Nome")));
        ds->setValue(QStringLiteral("paraChat_FunOrigem"),
                     origemDoTipo(contatos->value(QStringLiteral("Tipo")).toString()));
        // Stores the day only, with the time at midnight.
        ds->setValue(QStringLiteral("chat_DataEnvio"), QDateTime(Clock::today(), QTime(0, 0)));
        ds->setValue(QStringLiteral("chat_Lida"), QStringLiteral("N"));
        ds->post();
    } catch (const std::exception &) {
        Dialogs::messageBox(QStringLiteral("Não foi possível enviar a mensagem."), RegistryKit::Caption,
                            Dialogs::Icon::Error, Dialogs::Ok, Dialogs::Ok);
        // Returning without accept() keeps the dialog open, so the user can try again.
        return;
    }
    // The list the centre shows, read again (with the new message when it belongs to it).
    ds->close();
    ds->open();
    accept();
}
