/*
 * Edits one price row through widgets that are bound column by column to a shared dataset, and
 * keeps Pro_VrTotal equal to the total worked out from its parts. A change to the row comes back
 * as fieldChanged, and recalculaTotal writes the new total. Saving checks the texts on screen,
 * commits the link, sets total and date, posts, then closes. Leaving by another way cancels the
 * row. The dialog never calls edit() or append(), so the row must be in Edit or Insert before it
 * opens.
 */
#include "frmEditarValoresTabelas.h"

#include "DataBindings.h"
#include "CatalogDataset.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "ProcedimentosTela.h"
#include "ProcedimentosRegras.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ProcedimentosTela::named;

// The widgets come first because both the grid and the DataLink take pointers to them. The
// handlers are connected last, when the bindings are in place.
TEditaValoresTabelas::TEditaValoresTabelas(QWidget *parent) : QDialog(parent), ds(DmClinica->dsProcedimentosLista)
{
    setObjectName(QStringLiteral("TEditaValoresTabelas"));
    setWindowTitle(QStringLiteral("Editar Valores de Tabelas"));

    editCodigo = named(new QLineEdit(this), "editCodigo");
    editData = named(new QLineEdit(this), "editData");
    editDescricao = named(new QLineEdit(this), "editDescricao");
    editPorteSala = named(new QLineEdit(this), "editPorteSala");
    editPorteAnest = named(new QLineEdit(this), "editPorteAnest");
    editAux = named(new QLineEdit(this), "editAux");
    editVrMedico = named(new QLineEdit(this), "editVrMedico");
    editVrFilme = named(new QLineEdit(this), "editVrFilme");
    editVrTotal = named(new QLineEdit(this), "editVrTotal");
    editUco = named(new QLineEdit(this), "editUco");
    editUcoPorc = named(new QLineEdit(this), "editUcoPorc");
    editUcoValor = named(new QLineEdit(this), "editUcoValor");
    lkpTabela = named(new QComboBox(this), "lkpTabela");
    btnSalvar = named(new QPushButton(QStringLiteral("Salvar"), this), "btnSalvar");
    btnCancelar = named(new QPushButton(QStringLiteral("Cancelar"), this), "btnCancelar");

    auto *dados = new QGridLayout;
    // Each logical row takes two grid rows, the caption above its box. For example, campo(3, 1,
    // ...) puts the label in grid row 6 and the box in grid row 7, both in column 1.
    auto campo = [&](int row, int col, const QString &caption, QWidget *w, int span = 1) {
        dados->addWidget(new QLabel(caption, this), row * 2, col, 1, span);
        dados->addWidget(w, row * 2 + 1, col, 1, span);
    };
    campo(0, 0, QStringLiteral("Código"), editCodigo);
    campo(0, 1, QStringLiteral("Data"), editData);
    campo(0, 2, QStringLiteral("Tabela TISS"), lkpTabela, 2);
    campo(1, 0, QStringLiteral("Descrição"), editDescricao, 4);
    campo(2, 0, QStringLiteral("Porte Sala"), editPorteSala);
    campo(2, 1, QStringLiteral("Porte Anest"), editPorteAnest);
    campo(2, 2, QStringLiteral("Aux"), editAux);
    campo(3, 0, QStringLiteral("Valor Médico"), editVrMedico);
    campo(3, 1, QStringLiteral("Valor Filme"), editVrFilme);
    campo(3, 2, QStringLiteral("Valor Total"), editVrTotal);
    campo(4, 0, QStringLiteral("Qtde UCO"), editUco);
    campo(4, 1, QStringLiteral("% UCO"), editUcoPorc);
    campo(4, 2, QStringLiteral("Valor UCO R$"), editUcoValor);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(dados);
    principal->addLayout(botoes);

    link = new DataLink(ds, this);
    link->setAutoEdit(false);
    link->bind(editCodigo, QStringLiteral("Pro_Codigo"));
    // The date is shown but not typed: salvar() sets it.
    link->bind(editData, QStringLiteral("Pro_Data"))->setReadOnly(true);
    link->bind(editDescricao, QStringLiteral("Pro_Nome"));
    link->bind(editPorteSala, QStringLiteral("Pro_PorteSala"));
    link->bind(editPorteAnest, QStringLiteral("Pro_PorteAnest"));
    link->bind(editAux, QStringLiteral("Pro_Aux"));
    link->bind(editVrMedico, QStringLiteral("Pro_VrMedico"));
    link->bind(editVrFilme, QStringLiteral("Pro_VrFilme"));
    link->bind(editVrTotal, QStringLiteral("Pro_VrTotal"));
    link->bind(editUco, QStringLiteral("pro_Uco"));
    link->bind(editUcoPorc, QStringLiteral("pro_UcoPorc"));
    link->bind(editUcoValor, QStringLiteral("pro_UcoValor"));
    link->bindLookup(lkpTabela, QStringLiteral("Pro_TabelaTISS"), DmClinica->dsTerminologias,
                     QStringLiteral("term_Codigo"), QStringLiteral("term_Descricao"));

    // Push buttons in a QDialog are auto-default, which lets Enter in a line edit press one of
    // them. This call comes after both buttons exist.
    ProcedimentosTela::semBotaoPadrao(this);
    Forms::connectHandler(btnSalvar, &QPushButton::clicked, this, &TEditaValoresTabelas::salvar);
    Forms::connectHandler(btnCancelar, &QPushButton::clicked, this, &TEditaValoresTabelas::cancelar);
    // The signal reports changes to any field of the shared dataset, and the handler writes to
    // that same dataset, so recalculaTotal filters by state and by field name.
    Forms::connectHandler(ds, &Dataset::fieldChanged, this, &TEditaValoresTabelas::recalculaTotal);
}

void TEditaValoresTabelas::recalculaTotal(const QString &field)
{
    // A row that is merely being browsed must not be written to, so outside Edit and Insert the
    // change is ignored.
    if (ds->state() != Dataset::State::Edit && ds->state() != Dataset::State::Insert)
        return;
    // Case is ignored because the column names mix the prefixes "Pro_" and "pro_", as in
    // Pro_VrMedico and pro_UcoValor.
    if (!ProcedimentosRegras::CamposDoTotal(false).contains(field, Qt::CaseInsensitive))
        return;
    // The total takes the doctor's value, the film value and the UCO value. The UCO quantity and
    // percentage are not part of it. The values come from the dataset, not from the boxes.
    ds->setValue(QStringLiteral("Pro_VrTotal"),
                 QVariant::fromValue(ProcedimentosRegras::TotalProcedimento(
                     ds->value(QStringLiteral("Pro_VrMedico")), ds->value(QStringLiteral("Pro_VrFilme")),
                     ds->value(QStringLiteral("pro_UcoValor")))));
}

void TEditaValoresTabelas::salvar()
{
    using ProcedimentosRegras::Campo;
    // The check uses the texts as they stand in the boxes, before this method commits anything. A
    // combo with no entry selected (index -1) counts as an empty text.
    const ProcedimentosRegras::Textos textos{editCodigo->text(),
                                             editVrMedico->text(),
                                             QString(),
                                             editUcoValor->text(),
                                             editVrTotal->text(),
                                             editDescricao->text(),
                                             lkpTabela->currentIndex() >= 0 ? lkpTabela->currentText() : QString()};
    // An empty result means the texts passed. Otherwise the message is shown, the focus moves to
    // the field concerned, and the dialog stays open with the row still in edit.
    if (const auto falha = ProcedimentosRegras::VerificaValorizacao(textos)) {
        ProcedimentosTela::aviso(falha->mensagem);
        switch (falha->campo) {
        case Campo::Codigo: editCodigo->setFocus(); break;
        case Campo::VrMedico: editVrMedico->setFocus(); break;
        case Campo::VrTotal: editVrTotal->setFocus(); break;
        case Campo::Descricao: editDescricao->setFocus(); break;
        // A failure on a field without its own case above also lands on the table combo.
        default: lkpTabela->setFocus(); break;
        }
        return;
    }
    // The commit must come before the total, which reads the dataset: a value still pending in a
    // box would otherwise be left out of the sum.
    link->commit();
    // The total box can be typed in, so the total is worked out once more here and replaces
    // whatever was entered by hand.
    ds->setValue(QStringLiteral("Pro_VrTotal"),
                 QVariant::fromValue(ProcedimentosRegras::TotalProcedimento(
                     ds->value(QStringLiteral("Pro_VrMedico")), ds->value(QStringLiteral("Pro_VrFilme")),
                     ds->value(QStringLiteral("pro_UcoValor")))));
    // Each save moves the date to today, for a changed row as well as for a new one.
    ds->setValue(QStringLiteral("Pro_Data"), QDate::currentDate());
    // The post comes before accept(), so a post that raises an error leaves the dialog open.
    ds->post();
    accept();
}

void TEditaValoresTabelas::cancelar()
{
    // Any answer but yes returns to the dialog with the edit untouched.
    if (!ProcedimentosTela::pergunta(QStringLiteral("Deseja cancelar as alterações/inclusões?"), Dialogs::No))
        return;
    // Once the row is cancelled here, done() finds nothing left to drop.
    ds->cancel();
    reject();
}

void TEditaValoresTabelas::done(int result)
{
    // Closed without "Salvar" (the window's button): the edit of the shared list is dropped,
    // so no other form posts it later.
    Forms::guarded([this] {
        // accept() and reject() both pass through here. After a successful post the row is no
        // longer in Edit or Insert, so the saved values are not affected.
        if (ds && (ds->state() == Dataset::State::Edit || ds->state() == Dataset::State::Insert))
            ds->cancel();
    });
    QDialog::done(result);
}

void TEditaValoresTabelas::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the dialog: "Salvar" or "Cancelar" end the edit.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would turn Escape into reject(), which skips the question asked by
        // cancelar().
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
