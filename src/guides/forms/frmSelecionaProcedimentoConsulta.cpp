/*
 * Lists an operator's consultation procedures and returns the code of the one selected. The list
 * mirrors DmClinica->dsLocalizarProced, a dataset shared beyond this dialog, with one item per row
 * in the same order. selecionar() relies on that order to move the dataset to the chosen row
 * before accepting, so nothing may refill the dataset while the dialog is open.
 */
#include "frmSelecionaProcedimentoConsulta.h"

#include "GuiaDialogo.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "meusProcedimentosGuias.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace frmSelecionaProcedimentoConsulta;

namespace {
const QString kCaption = QStringLiteral("VESTREL DIZEZURI");
}

TSelecionaProcedimentoConsulta::TSelecionaProcedimentoConsulta(
    const frmSelecionaProcedimentoConsulta::Abertura &abertura, QWidget *parent)
    : TSeletorTexto(abertura.ProCodigoSelecCST, parent), m_abertura(abertura)
{
    const auto q =
        GuiaDialogo::monta(this, QStringLiteral("TSelecionaProcedimentoConsulta"),
                           QStringLiteral("Selecione o procedimento para a consulta"), QStringLiteral("Selecionar"));
    q.controles->addWidget(new QLabel(QStringLiteral("Este formulário só exibe os procedimentos de consultas:"), this));
    auto *rotulo = new QLabel(QStringLiteral("Consultas:"), this);
    lkpConsultas = new QListWidget(this);
    lkpConsultas->setObjectName(QStringLiteral("lkpConsultas"));
    lkpConsultas->setMinimumSize(420, 160);
    rotulo->setBuddy(lkpConsultas);
    q.controles->addWidget(rotulo);
    q.controles->addWidget(lkpConsultas);
    Forms::connectHandler(q.confirmar, &QPushButton::clicked, this, [this] { selecionar(); });
    Forms::connectHandler(q.fechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TSelecionaProcedimentoConsulta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Forms::guarded([this] { carrega(); });
}

void TSelecionaProcedimentoConsulta::carrega()
{
    lkpConsultas->clear();
    const int quantos =
        meusProcedimentos::RetornaCodificacaoPadrao(m_abertura.ProCodificaTabela, QStringLiteral("CONSULTA"),
                                                                    m_abertura.ProOpID);
    // The list was cleared above, so it stays empty here and selecionar() can only ask for a
    // choice; the user has to close the dialog.
    if (quantos == 0) {
        Dialogs::messageBox(QStringLiteral("Nenhum procedimento foi filtrado, verifique se a consulta esta codificada "
                                           "corretamente ou se o tipo de codificação da tabela do convênio foi "
                                           "selecionado."),
                            kCaption, Dialogs::Icon::Information, Dialogs::Ok);
        return;
    }
    CatalogDataset &ds = *DmClinica->dsLocalizarProced;
    // Each row must add exactly one item, in this order: item 4 of the list has to be row 4 of the
    // dataset when selecionar() moves to it.
    for (ds.first(); !ds.eof(); ds.next()) {
        auto *item = new QListWidgetItem(ds.field("Pro_Nome").toString(), lkpConsultas);
        item->setData(Qt::UserRole, ds.field("Pro_Codigo").toString());
        // A guide without a code preselects nothing. If several rows carry the guide's code, the
        // last of them ends up current.
        if (!atual().isEmpty() && item->data(Qt::UserRole).toString() == atual())
            lkpConsultas->setCurrentItem(item);
    }
}

void TSelecionaProcedimentoConsulta::selecionar()
{
    QListWidgetItem *item = lkpConsultas->currentItem();
    // A list item can be current without being selected, for instance when the list merely
    // received the keyboard focus, so having a current item does not prove a choice.
    if (!item || !item->isSelected()) {
        Dialogs::messageBox(QStringLiteral("Selecione uma consulta."), kCaption, Dialogs::Icon::Information,
                            Dialogs::Ok);
        return;
    }
    // the chosen procedure is left as the list's current row, which the editor reads
    DmClinica->dsLocalizarProced->moveTo(lkpConsultas->row(item));
    // Read after the move, so the returned code and the row left for the editor are the same
    // procedure. Moving later would return the code of whatever row was current before.
    aceita(DmClinica->dsLocalizarProced->field("Pro_Codigo").toString());
}
