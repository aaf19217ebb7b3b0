/*
 * Fills in a receipt from the list of receivables and previews it for printing. The constructor
 * takes the first amount and the patient's name from the list's current row and connects the
 * handlers last. From then on, typing a value rewrites the amount in words, a new date rewrites
 * the place-and-date line, and the checkbox switches between the current receivable and the sum of
 * the list. The texts stay editable and print as they read; only the value is parsed again. The
 * list is read, never changed.
 */
#include "frmEmitirRecibo.h"

#include "Clock.h"
#include "Dataset.h"
#include "DinheiroTexto.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "Recebimentos.h"
#include "RegistryKit.h"
#include "frmReciboImprime.h"
#include "myProcsNumeros.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Recebimentos;

TEmitirRecibo::TEmitirRecibo(Dataset *lista, const QString &pacNome, QWidget *parent)
    : QDialog(parent), ds(lista), m_pacNome(pacNome)
{
    setObjectName(QStringLiteral("TEmitirRecibo"));
    setWindowTitle(QStringLiteral("Recibo"));
    Dataset *empresa = DmClinica->dsEmpresa;
    // Without an open company row the city stays empty, and the place-and-date line is built from
    // an empty city.
    if (empresa->isOpen() && !empresa->isEmpty())
        m_cidade = empresa->value(QStringLiteral("Cli_Cidade")).toString();
    buildLayout();
    doRegistroAtual();
    editCorrespondente->clear();
    dtpData->setDate(Clock::now().date());
    // Called directly because dateChanged is not connected yet, so setting the date above did not
    // fill the line.
    dataMudou();
    Forms::connectHandler(editValor, &QLineEdit::textEdited, this, &TEmitirRecibo::valorMudou);
    Forms::connectHandler(dtpData, &QDateEdit::dateChanged, this, &TEmitirRecibo::dataMudou);
    Forms::connectHandler(ckTodos, &QCheckBox::toggled, this, &TEmitirRecibo::todosMudou);
    Forms::connectHandler(btnImprimir, &QPushButton::clicked, this, &TEmitirRecibo::imprimir);
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
}

void TEmitirRecibo::buildLayout()
{
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    editValor = named(new QLineEdit(this), "editValor");
    editRecebiDe = named(new QLineEdit(this), "editRecebiDe");
    editQuantia = named(new QLineEdit(this), "editQuantia");
    editCorrespondente = named(new QLineEdit(this), "editCorrespondente");
    dtpData = named(new QDateEdit(this), "dtpData");
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    editLocalData = named(new QLineEdit(this), "editLocalData");
    ckTodos = named(new QCheckBox(QStringLiteral("Incluir todos os recebimentos neste recibo"), this), "ckTodos");
    btnImprimir = named(new QPushButton(QStringLiteral("Imprimir"), this), "btnImprimir");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Valor:"), editValor);
    form->addRow(QStringLiteral("Recebi(emos) de"), editRecebiDe);
    form->addRow(QStringLiteral("a quantia de"), editQuantia);
    form->addRow(QStringLiteral("correspondente a"), editCorrespondente);
    form->addRow(QStringLiteral("selecione a data"), dtpData);
    form->addRow(QStringLiteral("e para clareza firmo o presente"), editLocalData);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(ckTodos);
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    auto *principal = new QVBoxLayout(this);
    principal->addLayout(form);
    principal->addLayout(botoes);
    resize(640, 280);
}

// The amount of the selected receivable (for an instalment, its series' total), the patient and
// the words.
void TEmitirRecibo::doRegistroAtual()
{
    // With no current row the receipt opens with zero and the words for zero.
    qint64 valor = 0;
    if (ds->isOpen() && !ds->isEmpty())
        valor = centavos(ds->value(QStringLiteral("rec_ValorTotal")));
    editValor->setText(textoValor(valor));
    editRecebiDe->setText(m_pacNome);
    editQuantia->setText(palavrasRecibo(valor));
}

void TEmitirRecibo::todosMudou()
{
    // Toggling either way overwrites the value, the payer's name and the words, including anything
    // typed by hand; the "correspondente a" text and the date are kept.
    if (!ckTodos->isChecked()) {
        doRegistroAtual();
        return;
    }
    // Every row listed, whatever its status, added in cents.
    qint64 soma = 0;
    if (ds->isOpen()) {
        // The instalment value is added here, not the series total used for a single receivable:
        // three listed instalments of 100,00 from a total of 300,00 give 300,00, while adding
        // totals would give 900,00. Rows are read by index, so the current row stays put for when
        // the box is unticked.
        const int col = ds->fieldIndex(QStringLiteral("rec_ValorParcela"));
        for (int i = 0; i < ds->recordCount(); ++i)
            soma += centavos(ds->valueAt(i, col));
    }
    editValor->setText(textoValor(soma));
    editRecebiDe->setText(m_pacNome);
    editQuantia->setText(palavrasRecibo(soma));
}

void TEmitirRecibo::valorMudou()
{
    const std::optional<qint64> v = leCentavos(editValor->text(), Dinheiro::Milhares::Aceita);
    // An unreadable or negative value empties the words, so they do not keep describing the
    // previous amount. Zero is still written out.
    editQuantia->setText(v && *v >= 0 ? palavrasRecibo(*v) : QString());
}

void TEmitirRecibo::dataMudou()
{
    editLocalData->setText(linhaLocalData(m_cidade, dtpData->date()));
}

void TEmitirRecibo::imprimir()
{
    const std::optional<qint64> v = leCentavos(editValor->text(), Dinheiro::Milhares::Aceita);
    // The box may hold any text at this point, so it is checked again before printing. Zero is
    // allowed.
    if (!v || *v < 0) {
        RegistryKit::info(kMsgValorInvalido);
        editValor->setFocus();
        return;
    }
    ReportLayouts::ReciboDados d;
    // The value is formatted anew from its cents, whereas the words below go out as they stand in
    // their box, so a correction typed there is what prints.
    d.valor = Forms::textoMoeda(Dinheiro::deCentavos(*v));
    d.recebiDe = editRecebiDe->text();
    d.quantia = editQuantia->text();
    d.correspondente = editCorrespondente->text();
    d.localData = editLocalData->text();
    TReciboImprime imp(d, TReciboImprime::cabecalhoDaSessao());
    // The dialog stays open after the preview, so the texts can be changed and printed again.
    imp.preview(this);
}
