/*
 * Offers two families of billing reports, one per tab: the month page totals invoiced accounts per
 * operator, and the day page lists attendances of one doctor or of all. The dialog gathers the
 * choices and leaves the queries to FaturamentoDados and the output to the print forms. Month and
 * year are reset when the dialog is shown, while the doctor list and the day are loaded when their
 * tab is selected. Radio positions select the variant, so the order of the captions is part of the
 * logic.
 */
#include "frmRelatoriosFaturamento.h"

#include "Clock.h"
#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FaturamentoDados.h"
#include "FormLayout.h"
#include "RegistryKit.h"
#include "RelatoriosFaturamentoSql.h"
#include "Session.h"
#include "frmImpRelatorioAtendimentoDia.h"
#include "frmImprimeFaturamento.h"
#include "Guarded.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QShowEvent>
#include <QVBoxLayout>

namespace R = RelatoriosFaturamento;

TRelatoriosFaturamento::TRelatoriosFaturamento(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRelatoriosFaturamento"));
    setWindowTitle(QStringLiteral("Relatórios de Faturamento"));
    auto *root = new QVBoxLayout(this);
    Forms::addTitle(root, this, QStringLiteral("RELATÓRIOS DE FATURAMENTO"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1);

    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto *mes = new QVBoxLayout(TabSheet2);
    rgRelatDiversos = Forms::radioGroup(
        TabSheet2, "rgRelatDiversos", QStringLiteral("Relatórios"),
        {QStringLiteral("00 - Faturamento por Convênio (Com base na data em que o lote foi gerado)"),
         QStringLiteral("01 - Faturamento por Convênio (Com base na data do procedimento)")},
        1, &relatDiversos);
    // Button7Click tests only the second button, so this default means the report based on the
    // lot's date. Reordering the captions would swap the two bases.
    relatDiversos[0]->setChecked(true);
    mes->addWidget(rgRelatDiversos);
    editMes = new QSpinBox(TabSheet2);
    editMes->setObjectName(QStringLiteral("editMes"));
    editMes->setRange(1, 12);
    editAno = new QSpinBox(TabSheet2);
    editAno->setObjectName(QStringLiteral("editAno"));
    // The spin box clamps what FormShow assigns, so a clock set to 2018 would show 2019.
    editAno->setRange(2019, 2999);
    auto *linha = new QHBoxLayout;
    linha->addWidget(Forms::labelled(TabSheet2, QStringLiteral("Mês:"), editMes));
    linha->addWidget(Forms::labelled(TabSheet2, QStringLiteral("Ano:"), editAno));
    Button7 = Forms::barButton(TabSheet2, linha, "Button7", QStringLiteral("Gerar"), Forms::BarButtonNoAutoDefault);
    linha->addStretch();
    mes->addLayout(linha);
    mes->addStretch();
    PageControl1->addTab(TabSheet2, QStringLiteral("Relatórios por mês"));

    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto *dia = new QVBoxLayout(TabSheet1);
    rgPorData = Forms::radioGroup(TabSheet1, "rgPorData", QStringLiteral("Relatórios"),
                                  {QStringLiteral("00 - Atendimentos por dia de um médico selecionado."),
                                   QStringLiteral("01 - Atendimentos por dia de todos os médicos da clínica.")},
                                  1, &porData);
    // Index 1 stands for all doctors in Button1Click; this default asks for a single one and
    // therefore needs a selection in lkpMedico.
    porData[0]->setChecked(true);
    dia->addWidget(rgPorData);
    lkpMedico = new QComboBox(TabSheet1);
    lkpMedico->setObjectName(QStringLiteral("lkpMedico"));
    lkpMedico->setMinimumWidth(260);
    dtpRelatorio = new QDateEdit(TabSheet1);
    dtpRelatorio->setObjectName(QStringLiteral("dtpRelatorio"));
    dtpRelatorio->setCalendarPopup(true);
    dtpRelatorio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *linhaDia = new QHBoxLayout;
    linhaDia->addWidget(Forms::labelled(TabSheet1, QStringLiteral("Médico"), lkpMedico));
    linhaDia->addWidget(Forms::labelled(TabSheet1, QStringLiteral("Data do Relatório:"), dtpRelatorio));
    Button1 = Forms::barButton(TabSheet1, linhaDia, "Button1", QStringLiteral("Gerar"), Forms::BarButtonNoAutoDefault);
    linhaDia->addStretch();
    dia->addLayout(linhaDia);
    dia->addStretch();
    PageControl1->addTab(TabSheet1, QStringLiteral("Relatórios por Data"));
    PageControl1->setCurrentIndex(0);

    // A dataset of the dialog's own, so reloading the doctors does not disturb lists that other
    // screens share through DmClinica. The dialog is its parent and frees it.
    m_medicos = new Dataset(QStringLiteral("dsMedicosRelatorio"), DmClinica->UniConnectionCliente, this);
    FaturamentoDados::preparaMedicosAtivos(*m_medicos);

    using T = TRelatoriosFaturamento;
    Forms::connectHandler(Button7, &QPushButton::clicked, this, &T::Button7Click);
    Forms::connectHandler(Button1, &QPushButton::clicked, this, &T::Button1Click);
    // Connected after m_medicos exists, because TabSheet1Show uses it at once, and after the tabs
    // are added, so building the pages does not trigger a load.
    Forms::connectHandler(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == PageControl1->indexOf(TabSheet1))
            TabSheet1Show();
    });
}

void TRelatoriosFaturamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the month and year the user typed; a show requested by the
    // program sets them to the current month again.
    if (!event->spontaneous())
        Forms::guarded([this] { FormShow(); });
}

void TRelatoriosFaturamento::FormShow()
{
    const QDate hoje = Clock::today();
    editMes->setValue(hoje.month());
    editAno->setValue(hoje.year());
}

void TRelatoriosFaturamento::TabSheet1Show()
{
    // Runs at each switch to this tab, so going to the month page and back returns the date to
    // today and the doctor to the first in the list.
    dtpRelatorio->setDate(Clock::today());
    m_medicos->close();
    m_medicos->setParam(QStringLiteral("pCliID"), Session.cliId());
    m_medicos->open();
    lkpMedico->clear();
    // Columns are read by position: column 1 is the text shown and column 0 the key kept as item
    // data, which Button1Click reads back as the doctor's id. A change to the query's column order
    // has to be matched here.
    for (int i = 0; i < m_medicos->recordCount(); ++i)
        lkpMedico->addItem(m_medicos->valueAt(i, 1).toString(), m_medicos->valueAt(i, 0));
    // With no doctors the index is -1, the state Button1Click refuses for the single-doctor
    // report.
    lkpMedico->setCurrentIndex(lkpMedico->count() > 0 ? 0 : -1);
}

void TRelatoriosFaturamento::Button7Click()
{
    // The second radio selects the procedure's date; otherwise the lot's date decides the month. A
    // procedure done in March whose lot was generated in April thus counts in March for one report
    // and in April for the other.
    const auto base = relatDiversos[1]->isChecked() ? R::Base::DataProcedimento : R::Base::DataLote;
    const QVariantMap p = R::parametrosMes(Session.cliId(), editMes->value(), editAno->value());
    // The print form is created before the query because the dataset to fill is reached through
    // it.
    std::unique_ptr<TImprimeFaturamento> imp(new TImprimeFaturamento(this));
    // one statement: the lines per operator, each carrying the totals line
    Dataset *ds = imp->dsRelatFat1;
    FaturamentoDados::abrePorOperadora(*ds, base, p);
    if (ds->isEmpty()) {
        // The print form is dropped before the message appears; `ds` was obtained from it and is
        // not used after this point.
        imp.reset();
        RegistryKit::info(frmRelatoriosFaturamento::kMsgMesVazio);
        return;
    }
    // The spin boxes' own text is used, so the month has no leading zero: month 3 of 2025 gives
    // "Relatório de: 3/2025".
    imp->Prepara(QStringLiteral("Relatórios de Contas Faturadas"),
                 QStringLiteral("Relatório de: %1/%2").arg(editMes->text(), editAno->text()));
    imp->Rep1()->preview(this);
}

void TRelatoriosFaturamento::Button1Click()
{
    const bool todos = porData[1]->isChecked();
    // The report of all doctors skips this test, so it can run even when the list is empty.
    if (!todos && lkpMedico->currentIndex() < 0) {
        RegistryKit::info(frmRelatoriosFaturamento::kMsgSemMedico);
        lkpMedico->setFocus();
        return;
    }
    const qint64 cliId = Session.cliId();
    const QDate dia = dtpRelatorio->date();
    const qint64 medId = lkpMedico->currentData().toLongLong();
    // The lambda holds references to this handler's locals, so it must be called before the
    // handler returns and not be stored for later. It receives the dataset to open, which keeps
    // the query's parameters here and the printing there.
    frmImpRelatorioAtendimentoDia::ImprimeAtendimentos(
        [&](Dataset &ds) { FaturamentoDados::abreAtendimento(ds, cliId, dia, medId, todos); }, this);
}
