/*
 * Shows a payout lot's attachments in a grid and lets the user add, remove and open them. The
 * service does the storing; the panel keeps the last list read in m_lista and mirrors it row for
 * row in the model, so the grid's current row finds the record. Adding and removing end by reading
 * the list again. The constructor leaves the grid empty, so carrega has to be called before there
 * is anything to select.
 */
#include "RepasseAnexos.h"

#include "AppError.h"
#include "Desktop.h"
#include "Dialogs.h"
#include "Guarded.h"
#include "RepasseNovoPagamento.h"
#include "Session.h"
#include "WriteFailure.h"
#include "myProcsSistema.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <vector>

using namespace RepasseNovoPagamento;

namespace {

void aviso(const QString &texto, const QString &caption)
{
    Dialogs::messageBox(texto, caption, Dialogs::Icon::Information, Dialogs::Ok);
}

} // namespace

RepasseAnexos::RepasseAnexos(qint64 lote, RepasseNovoLotes::Remocao quem, const QString &captionRemover,
                             QWidget *parent)
    : QWidget(parent), m_lote(lote), m_quem(quem), m_captionRemover(captionRemover),
      m_servico(RepasseNovoLotes::forSession())
{
    setObjectName(QStringLiteral("pnlAnexos"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Anexos:"), this));
    topo->addStretch();
    topo->addWidget(new QLabel(QStringLiteral("Tamanho máximo de 250 Kb"), this));
    raiz->addLayout(topo);
    gdAnexos = new QTableView(this);
    gdAnexos->setObjectName(QStringLiteral("gdAnexos"));
    gdAnexos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdAnexos->setSelectionMode(QAbstractItemView::SingleSelection);
    gdAnexos->verticalHeader()->hide();
    gdAnexos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_modelo = new QStandardItemModel(this);
    gdAnexos->setModel(m_modelo);
    raiz->addWidget(gdAnexos, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto botao = [&](const char *texto, const char *nome) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        // Inside a dialog, push buttons become auto-default, and Enter could then press one of
        // these by accident.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btnIncluir = botao("Incluir", "btnIncluir");
    btnRemover = botao("Remover", "btnRemover");
    btnAbrir = botao("Abrir", "btnAbrir");
    raiz->addLayout(botoes);
    Forms::connectHandler(btnIncluir, &QPushButton::clicked, this, &RepasseAnexos::incluir);
    Forms::connectHandler(btnRemover, &QPushButton::clicked, this, &RepasseAnexos::remover);
    Forms::connectHandler(btnAbrir, &QPushButton::clicked, this, &RepasseAnexos::abrir);
}

void RepasseAnexos::carrega()
{
    // List and model are refilled together and in the same order; sorting or filtering only one of
    // them would make atual return the wrong attachment.
    m_lista = m_servico.comprovantes(m_lote);
    m_modelo->clear();
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Anexado por:")});
    for (const RepasseNovoLotes::Comprovante &c : m_lista) {
        QList<QStandardItem *> linha;
        for (const QString &t : {c.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), c.nome, c.funcionario}) {
            auto *item = new QStandardItem(t);
            item->setEditable(false);
            linha << item;
        }
        m_modelo->appendRow(linha);
    }
}

const RepasseNovoLotes::Comprovante *RepasseAnexos::atual() const
{
    const QModelIndex i = gdAnexos->currentIndex();
    // The pointer refers to an element of m_lista and is good only until the next carrega replaces
    // the list. No current row, or one past the end, gives null.
    return i.isValid() && i.row() < m_lista.size() ? &m_lista[i.row()] : nullptr;
}

void RepasseAnexos::incluir()
{
    const QStringList arquivos = Dialogs::openFiles(QStringLiteral("Selecione os comprovantes"), kFiltro);
    if (arquivos.isEmpty()) {
        // Cancelling the file dialog still refreshes the list from the service.
        carrega();
        return;
    }
    // every chosen file must be readable before any is stored
    std::vector<std::unique_ptr<QFile>> abertos;
    for (const QString &a : arquivos) {
        auto f = std::make_unique<QFile>(a);
        if (!f->open(QIODevice::ReadOnly)) {
            Dialogs::showMessage(kMsgEmUso);
            // Leaving here stores nothing, and the files already opened are closed as their owners
            // are destroyed.
            return;
        }
        abertos.push_back(std::move(f));
    }
    // Files are stored one by one, and a refusal stops the loop without undoing earlier ones. With
    // three files and the second too large, the first stays attached, the second is reported and
    // the third is not tried.
    for (const auto &f : abertos) {
        // The size is checked before reading, so an oversized file is never loaded into memory.
        if (!tamanhoAceito(f->size())) {
            aviso(kMsgTamanho, QStringLiteral("VESTREL DIZEZURI"));
            break;
        }
        const QByteArray bytes = f->readAll();
        // readAll has no failure result of its own and may return only part of the data, so the
        // error state is checked before the bytes are stored; otherwise a truncated attachment
        // could be saved.
        if (f->error() != QFile::NoError) {
            qWarning("Leitura de %s: %s", qPrintable(f->fileName()), qPrintable(f->errorString()));
            throw AppError(QStringLiteral("Não foi possível ler o arquivo %1: o disco recusou a leitura.")
                               .arg(WriteFailure::shownPath(f->fileName())));
        }
        // A returned value is the refusal's text; an empty result means the file was accepted and
        // the loop goes on.
        if (const auto r = m_servico.anexa(m_lote, f->fileName(), bytes)) {
            aviso(*r, QStringLiteral("VESTREL DIZEZURI"));
            break;
        }
    }
    carrega();
}

void RepasseAnexos::remover()
{
    const RepasseNovoLotes::Comprovante *c = atual();
    if (!c)
        return;
    // "No" is the preselected button, and anything but an explicit "Yes" leaves the attachment in
    // place.
    if (Dialogs::messageBox(kMsgRemover, m_captionRemover, Dialogs::Icon::Question, Dialogs::Yes | Dialogs::No,
                            Dialogs::No)
        != Dialogs::Yes)
        return;
    // The record's id is used here, before carrega below replaces the list that c points into. The
    // reload happens after a refusal too, so the grid shows what is really stored.
    if (const auto r = m_servico.removeComprovante(m_lote, c->id, m_quem))
        aviso(*r, QStringLiteral("VESTREL DIZEZURI"));
    carrega();
}

void RepasseAnexos::abrir()
{
    const RepasseNovoLotes::Comprovante *c = atual();
    if (!c)
        return;
    // The content is fetched by id only now, when it is needed; an empty result ends the action
    // without a message.
    const auto arquivo = m_servico.comprovante(c->id);
    if (!arquivo)
        return;
    const myProcs::PastaXML pasta = myProcs::AbreDirXML(Session.LoginPor);
    if (!pasta.isOpen()) {
        // A folder that can't be opened is told as information with its reason, and nothing is
        // written.
        aviso(msgSemPasta(pasta.motivo, Session.LoginPor), QStringLiteral("VESTREL DIZEZURI"));
        return;
    }
    // a file the program writes on its own, through the folder just checked: its user's alone,
    // replacing whatever is at the name (a link there is replaced, never written through); the
    // reader is handed its path only while that path leads to the file written
    myProcs::ArquivoParaAbrir aberto;
    QString mensagem;
    if (!aberto.grava(pasta.pasta, nomeParaAbrir(arquivo->nome), arquivo->bytes, &mensagem))
        throw AppError(mensagem);
    // Writing and handing over are separate checks: grava must succeed first, then a non-empty
    // recusa still stops the file from being opened. Either failure is thrown as an AppError with
    // its text.
    if (const QString recusa = aberto.recusa(); !recusa.isEmpty())
        throw AppError(recusa);
    Desktop::openFile(aberto.caminho());
}
