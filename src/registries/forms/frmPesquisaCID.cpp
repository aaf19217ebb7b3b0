/*
 * Searches the CID 10 catalogue by description or by code and hands back the chosen code. Both
 * searches, localizar() and localizarCodigo(), reopen the shared DmClinica->dsCID with one
 * parameter filled and the other null, and the grid shows the outcome. The code box is driven by
 * eventFilter() instead of its own signals. Salvar copies the code of the current row into
 * m_escolha and accepts, so the choice depends on the dataset's position at that moment.
 */
#include "frmPesquisaCID.h"

#include "CatalogDataset.h"
#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "ProcedimentosRegras.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using ProcedimentosTela::named;

// Builds the dialog and ties the grid to the shared dataset, so selecting a row there is what
// Salvar later reads.
TPesquisaCID::TPesquisaCID(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPesquisaCID"));
    setWindowTitle(QStringLiteral("Pesquisa CID 10"));

    editDescricao = named(new QLineEdit(this), "editDescricao");
    btnLocalizar = named(new QPushButton(QStringLiteral("Localizar"), this), "btnLocalizar");
    editCodigo = named(new QLineEdit(this), "editCodigo");
    // A letter, two digits, the point and an optional digit (A01 or A01.0), in upper case.
    editCodigo->setInputMask(QStringLiteral(">A99.0;_"));
    GrCID = named(new QTableView(this), "GrCID");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");
    btnFechar->setToolTip(QStringLiteral("Fecha o formulário"));

    auto *busca = new QGridLayout;
    busca->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 0);
    busca->addWidget(editDescricao, 1, 0);
    busca->addWidget(btnLocalizar, 1, 1);
    busca->addWidget(new QLabel(QStringLiteral("CID 10 (Ex. A01.0)"), this), 0, 2);
    busca->addWidget(editCodigo, 1, 2);
    busca->setColumnStretch(0, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);

    auto *principal = new QVBoxLayout(this);
    principal->addWidget(ProcedimentosTela::titulo(QStringLiteral("PESQUISA CID 10"), this));
    principal->addLayout(busca);
    principal->addWidget(GrCID, 1);
    principal->addLayout(botoes);
    resize(720, 480);

    m_grid = new DatasetGrid(GrCID, DmClinica->dsCID, this);
    m_grid->setColumns({{QStringLiteral("CID_Codigo"), QStringLiteral("CID"), 80},
                        {QStringLiteral("CID_Descricao"), QStringLiteral("Descrição")}});
    GrCID->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // Enter and leaving the code box look the code up, whatever part of the mask is filled
    // (the box's own signals wait for a complete entry).
    editCodigo->installEventFilter(this);

    ProcedimentosTela::semBotaoPadrao(this);
    Forms::connectHandler(btnLocalizar, &QPushButton::clicked, this, &TPesquisaCID::localizar);
    Forms::connectHandler(editDescricao, &QLineEdit::returnPressed, this, &TPesquisaCID::localizar);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, [this] {
        CatalogDataset *cid = DmClinica->dsCID;
        // Cleared first so that an earlier choice cannot survive. The dialog accepts even when no
        // row is current, which leaves m_escolha empty; a caller must check for that besides the
        // accepted result.
        m_escolha.reset();
        if (cid->isOpen() && cid->recNo() >= 0)
            m_escolha = cid->value(QStringLiteral("CID_Codigo")).toString();
        accept();
    });
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
}

// Starts each use with empty boxes and no choice. Spontaneous shows, such as restoring the window,
// are skipped so that they do not erase what the user typed.
void TPesquisaCID::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    editDescricao->clear();
    editCodigo->clear();
    m_escolha.reset();
    editDescricao->setFocus();
}

// Watches the code box. Apart from Enter, events go on to the box after the work done here, so
// typing and focus behave as usual.
bool TPesquisaCID::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editCodigo) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Forms::guarded([this] { localizarCodigo(); });
                // Consuming the key stops it from reaching the dialog, where Enter could trigger a
                // button.
                return true;
            }
            break;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Switching windows or opening a context menu also takes the focus but does not mean
            // the user is done with the code. The notice shown by a failed lookup is a window too,
            // and its appearance must not start another lookup. The visibility check prevents one
            // while the dialog is closing.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
                Forms::guarded([this] { localizarCodigo(); });
            break;
        }
        case QEvent::MouseButtonPress:
            // A click selects the whole code.
            QTimer::singleShot(0, editCodigo, [this] { editCodigo->selectAll(); });
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Looks up by description. Text of blanks alone is refused, but other text is used as typed, with
// its spaces.
void TPesquisaCID::localizar()
{
    const QString texto = editDescricao->text();
    if (texto.trimmed().isEmpty()) {
        ProcedimentosTela::aviso(QStringLiteral("Utilize o campo para pesquisar."));
        editDescricao->setFocus();
        return;
    }
    CatalogDataset *cid = DmClinica->dsCID;
    cid->close();
    // The null clears a code left by an earlier localizarCodigo(), which would otherwise still
    // apply to this query.
    cid->setParam(QStringLiteral("pCidCodigo"), QVariant());
    // The percent sign is added after escaping, so it stays a wildcard while one typed by the user
    // is taken literally. Typing "dor" gives the pattern "dor%".
    cid->setParam(QStringLiteral("pCidDescricao"), QString(Dataset::escapeLike(texto) + QLatin1Char('%')));
    cid->open();
    if (cid->isEmpty()) {
        ProcedimentosTela::aviso(QStringLiteral("CID Não encontrado"));
        editDescricao->setFocus();
    }
}

// Looks up by code, from Enter or on leaving the box. A failed lookup clears the box, whereas
// localizar() keeps its text for correction.
void TPesquisaCID::localizarCodigo()
{
    // With an input mask, text() drops the blanks but keeps the point: "A01" arrives as "A01." and
    // an empty box as ".". The raw text is therefore converted before it goes into the query.
    const QString codigo = ProcedimentosRegras::CodigoCIDDigitado(editCodigo->text());
    CatalogDataset *cid = DmClinica->dsCID;
    cid->close();
    cid->setParam(QStringLiteral("pCidCodigo"), codigo);
    cid->setParam(QStringLiteral("pCidDescricao"), QVariant());
    cid->open();
    if (cid->isEmpty()) {
        ProcedimentosTela::aviso(QStringLiteral("CID Não encontrado"));
        editCodigo->clear();
    }
}
