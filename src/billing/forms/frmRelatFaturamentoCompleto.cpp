/*
 * Lets the user pick a cooperative and a date interval, runs the clinic's query for that pair and
 * previews the rows as a report. The first show fills the combo from the data module's cooperative
 * list; the button handler then validates the choice, turns the cooperative's CNPJ into a search
 * pattern, opens the report dataset and hands it to a short-lived print form. Both datasets belong
 * to DmClinica rather than to this window, so their parameters and current row are set again
 * before they are relied on.
 */
#include "frmRelatFaturamentoCompleto.h"

#include "Clock.h"
#include "Dataset.h"
#include "DatasetReportRows.h"
#include "DmClinicaDados.h"
#include "FaturamentoLayouts.h"
#include "FormLayout.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "RelatoriosFaturamentoSql.h"
#include "Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TImpAgendaCooperativas::TImpAgendaCooperativas(QWidget *parent) : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TImpAgendaCooperativas"));
    setWindowTitle(QStringLiteral("Impressão de Agenda de Cooperativas"));
}

void TImpAgendaCooperativas::Prepara(Dataset *linhas, const QString &qrTitulo, const QString &lbIntervalo)
{
    // The raw pointer has to be taken while `rows` still owns the adapter: the move into
    // defineRelatorio leaves `rows` null, though the adapter itself stays at the same address.
    // `linhas` is passed on as it is, so the caller opens it beforehand.
    auto rows = std::make_unique<DatasetReportRows>(linhas);
    auto report = FaturamentoLayouts::agendaCooperativas(rows.get(), cabecalhoClinica(), qrTitulo, lbIntervalo);
    defineRelatorio(std::move(rows), std::move(report));
}

namespace F = frmRelatFaturamentoCompleto;

TRelatFaturamentoCompleto::TRelatFaturamentoCompleto(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRelatFaturamentoCompleto"));
    setWindowTitle(QStringLiteral("Relatório Faturamento"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("RELATÓRIOS "));
    lkpCooperativa = new QComboBox(this);
    lkpCooperativa->setObjectName(QStringLiteral("lkpCooperativa"));
    lkpCooperativa->setToolTip(QStringLiteral("Selecione a Cooperativa"));
    lkpCooperativa->setMinimumWidth(320);
    root->addWidget(Forms::labelled(this, QStringLiteral("Selecione a cooperativa"), lkpCooperativa));
    dtpDe = new QDateEdit(this);
    dtpDe->setObjectName(QStringLiteral("dtpDe"));
    dtpAte = new QDateEdit(this);
    dtpAte->setObjectName(QStringLiteral("dtpAte"));
    for (QDateEdit *d : {dtpDe, dtpAte}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Informe o intervalo do relatório:"), this));
    linha->addWidget(dtpDe);
    linha->addWidget(new QLabel(QStringLiteral("até:"), this));
    linha->addWidget(dtpAte);
    linha->addStretch();
    root->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    Button1 = Forms::barButton(this, botoes, "Button1", QStringLiteral("Relatório de Guias da Cooperativa"),
                               Forms::BarButtonNoAutoDefault);
    botoes->addStretch();
    root->addLayout(botoes);
    root->addStretch();

    Forms::connectHandler(Button1, &QPushButton::clicked, this, &TRelatFaturamentoCompleto::Button1Click);
    // the cooperative chosen becomes the list's current row
    Forms::connectHandler(lkpCooperativa, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Index -1 means no choice and has no item data, so the dataset's current row is left
        // where it was.
        if (i >= 0)
            DmClinica->dsCooperativa->locate(QStringLiteral("cop_ID"), lkpCooperativa->itemData(i));
    });
}

void TRelatFaturamentoCompleto::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The defaults and the list are loaded on the first show alone, so hiding and reopening the
    // window keeps the user's dates and cooperative. The flag is set before FormShow runs, so a
    // load that fails is not repeated on the next show.
    if (!m_mostrado) {
        m_mostrado = true;
        Forms::guarded([this] { FormShow(); });
    }
}

void TRelatFaturamentoCompleto::FormShow()
{
    const QDate hoje = Clock::today();
    // The interval starts as the current month up to today: opened on the 17th, it runs from the
    // 1st to the 17th.
    dtpDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpAte->setDate(hoje);
    Dataset *coop = DmClinica->dsCooperativa;
    coop->setParam(QStringLiteral("pCliID"), Session.cliId());
    coop->setParam(QStringLiteral("pcop_Status"), QStringLiteral("A"));
    coop->refreshOrOpen();
    // Adding the first item to an empty combo makes it current. With signals on, that would call
    // the locate handler and move the dataset's row while the list is still being filled.
    lkpCooperativa->blockSignals(true);
    lkpCooperativa->clear();
    for (int i = 0; i < coop->recordCount(); ++i)
        lkpCooperativa->addItem(coop->valueAt(i, coop->field(QStringLiteral("cop_Nome")).index()).toString(),
                                coop->valueAt(i, coop->field(QStringLiteral("cop_ID")).index()));
    // Undoes the automatic selection of the first item, so the user must choose explicitly;
    // Button1Click tests for this -1.
    lkpCooperativa->setCurrentIndex(-1);
    lkpCooperativa->blockSignals(false);
}

void TRelatFaturamentoCompleto::Button1Click()
{
    if (lkpCooperativa->currentIndex() < 0) {
        RegistryKit::info(F::kMsgSemCooperativa);
        lkpCooperativa->setFocus();
        return;
    }
    // Equal dates pass, which gives a report of a single day.
    if (dtpDe->date() > dtpAte->date()) {
        RegistryKit::info(F::kMsgIntervalo);
        dtpDe->setFocus();
        return;
    }
    Dataset *coop = DmClinica->dsCooperativa;
    // The row is located again because dsCooperativa is the data module's and its current row may
    // have moved since the combo changed; the CNPJ read next comes from that row.
    coop->locate(QStringLiteral("cop_ID"), lkpCooperativa->currentData());
    // A cooperative without CNPJ matches no appointment (never every one).
    const QString padrao = RelatoriosFaturamento::padraoCooperativa(coop->value(QStringLiteral("cop_CNPJ")).toString());
    Dataset *ds = DmClinica->dsRelatCooperativaFatura;
    // Closed before the pattern is tested, so the early return below does not leave an earlier
    // run's rows open, and the new parameters are set on a closed dataset.
    ds->close();
    if (padrao.isEmpty()) {
        RegistryKit::info(F::kMsgVazio);
        return;
    }
    ds->setParam(QStringLiteral("pCliID"), Session.cliId());
    ds->setParam(QStringLiteral("pConDataDe"), dtpDe->date());
    ds->setParam(QStringLiteral("pConDataAte"), dtpAte->date());
    ds->setParam(QStringLiteral("pCooperativaCNPJ"), padrao);
    ds->open();
    if (ds->isEmpty()) {
        RegistryKit::info(F::kMsgVazio);
        return;
    }
    // The unique_ptr destroys the print form when this handler returns, on top of the parent link
    // to this window; Qt removes a deleted child from its parent, so it is not deleted twice.
    std::unique_ptr<TImpAgendaCooperativas> imp(new TImpAgendaCooperativas(this));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    imp->Prepara(ds, QStringLiteral("Relatório: ") + lkpCooperativa->currentText(),
                 QStringLiteral(" no intervalo de: ") + dtpDe->date().toString(formato) + QStringLiteral(" até ")
                     + dtpAte->date().toString(formato));
    imp->Rep1()->preview(this);
}
