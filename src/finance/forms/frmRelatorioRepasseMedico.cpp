/*
 * Lets the user choose a doctor and a period and previews the payout report for them.
 * TRelatorioRepasseMedico fills the doctor list when it is built; gerar checks the choice, fetches
 * the rows and stops with a message if either step fails. Only then does it create
 * TRelatRepasseImpressao, which works out the released percentage and the total from those rows,
 * lays out the bands and hands report and rows to its base. The rules, the queries and the message
 * texts are RelatorioRepasse's, so this code holds only screen and layout.
 */
#include "frmRelatorioRepasseMedico.h"

#include "Clock.h"
#include "Dialogs.h"
#include "DmClinicaDados.h"
#include "FinanceiroImpressao.h"
#include "Guarded.h"
#include "RegistryKit.h"
#include "RelatorioRepasse.h"
#include "Report.h"
#include "ReportRows.h"
#include "Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace FinanceiroImpressao;

TRelatRepasseImpressao::TRelatRepasseImpressao(const QList<QVariantMap> &linhas, QWidget *parent)
    : TFormImpressao(parent)
{
    setObjectName(QStringLiteral("TRelatRepasseImpressao"));
    auto rows = std::make_unique<ReportListRows>();
    Dinheiro aReceber;
    // Each row is copied on purpose: "Liberada" is added to the copy before it is appended, and
    // the caller's list stays as it was. The same pass sums VrPgMedico, so rows of 150.00 and
    // 80.50 give a total of 230.50.
    for (QVariantMap l : linhas) {
        l.insert(QStringLiteral("Liberada"),
                 RelatorioRepasse::percentualLiberado(l.value(QStringLiteral("PRepasseLote")),
                                                      l.value(QStringLiteral("VrPgMedico")),
                                                      l.value(QStringLiteral("VrTotal"))));
        aReceber += DinheiroBanco::le(l.value(QStringLiteral("VrPgMedico")));
        rows->append(l);
    }
    // The first row is enough for the name because gerar fetches the rows of one doctor only. An
    // empty list gives an empty name.
    const QString medico = linhas.isEmpty() ? QString() : linhas.first().value(QStringLiteral("Med_Nome")).toString();

    auto rep = std::make_unique<Report>();
    Report &r = *rep;
    // Page and margin have to be set before contentWidth is read below, as the bands are measured
    // from it.
    r.setPage(QPageLayout::Landscape, 10);
    r.setTitle(QStringLiteral("Relatório de repasse médico"));
    r.setArchivalPdf(true); // saved as PDF/A and opened once saved
    r.setLogo(cabecalhoClinica().logo);
    const double w = r.contentWidth();

    ReportBand &t = r.band(ReportBand::Title, 24);
    t.image({0, 0, 30, 20}, QStringLiteral("Logo"));
    t.label({35, 2, w - 110, 8}, QStringLiteral("RELATÓRIO DE REPASSES")).setFont(arial(14, true));
    t.label({w - 70, 2, 30, 5}, QStringLiteral("ID Referência:")).setFont(arial(8, true));
    t.label({w - 40, 2, 40, 5}, QString()).setFont(arial(8));
    t.label({35, 16, w - 35, 4}, QStringLiteral("Sistema DormIAN - gestão de clínicas")).setFont(arial(5));

    ReportBand &c = r.band(ReportBand::PageHeader, 26);
    c.label({0, 0, 30, 4.5}, QStringLiteral("N° Repasse")).setFont(arial(7, true));
    c.label({0, 4.5, 30, 4.5}, QString()).setFont(arial(8));
    c.label({35, 0, 120, 4.5}, QStringLiteral("Profissional:")).setFont(arial(7, true));
    c.label({35, 4.5, 120, 4.5}, medico).setFont(arial(8));
    c.label({160, 0, w - 160, 4.5}, QStringLiteral("Convênio:")).setFont(arial(7, true));
    c.label({160, 4.5, w - 160, 4.5}, QString()).setFont(arial(8));
    c.label({0, 11, w, 5}, QStringLiteral("Procedimentos Realizados")).setFont(arial(9, true)).alignCenter();
    // Positions are fixed numbers, not derived from w: each column starts where the one before
    // ends (82 + 80 = 162) and the last ends at 242 + 35 = 277, equal to landscape A4's 297 mm
    // less 10 on each side. Another page or margin means new numbers here.
    const struct
    {
        const char *titulo;
        double x, largura;
    } colunas[] = {{"Código", 0, 22},          {"Paciente", 22, 60},   {"Procedimento", 82, 80},
                   {"Data", 162, 20},          {"Status", 182, 15},    {"Qtde:", 197, 12},
                   {"Valor total R$ :", 209, 33}, {"% Liberada:", 242, 35}};
    // The titles are plain char strings with accents, so they are decoded as UTF-8.
    for (const auto &col : colunas)
        c.label({col.x, 20, col.largura, 4.5}, QString::fromUtf8(col.titulo)).setFont(arial(7, true));
    c.hLine(0, 25, w);

    // The x and width of each cell repeat those of the heading table by hand; a column moved there
    // must be moved here too. Date and value go through expr because they need formatting, while
    // the other cells print the field as it is.
    ReportBand &d = r.band(ReportBand::Detail, 5);
    d.field({0, 0.3, 22, 4.5}, QStringLiteral("CodigoProcedimento")).setFont(arial(7));
    d.field({22, 0.3, 60, 4.5}, QStringLiteral("NomePaciente")).setFont(arial(7));
    d.field({82, 0.3, 80, 4.5}, QStringLiteral("Descricao")).setFont(arial(7));
    d.expr({162, 0.3, 20, 4.5}, [](const ReportContext &x) { return dia(x.value(QStringLiteral("DataAtendimento"))); })
        .setFont(arial(7));
    d.field({182, 0.3, 15, 4.5}, QStringLiteral("PTipoRec")).setFont(arial(7));
    d.field({197, 0.3, 12, 4.5}, QStringLiteral("Qtde")).setFont(arial(7));
    d.expr({209, 0.3, 33, 4.5}, [](const ReportContext &x) { return dinheiro(x.value(QStringLiteral("PValorRec"))); })
        .setFont(arial(7));
    d.field({242, 0.3, 35, 4.5}, QStringLiteral("Liberada")).setFont(arial(7));

    ReportBand &f = r.band(ReportBand::PageFooter, 24);
    f.label({0, 1, 60, 5}, QStringLiteral("Total a receber - impostos:")).setFont(arial(8, true));
    // The sum was finished before the layout began and is printed as fixed text, so every page's
    // footer shows the total of the whole report and not of that page.
    f.label({60, 1, 40, 5}, Forms::textoMoeda(aReceber)).setFont(arial(8, true));
    f.label({0, 9, 50, 4.5}, QStringLiteral("Data de emissão")).setFont(arial(7));
    f.text({0, 13.5, 50, 4.5}, QStringLiteral("[Date] AS [Time]")).setFont(arial(7));
    // Centred on the page width: with w = 277 the box runs from 88.5 to 188.5, and the caption
    // below uses the same x and width.
    f.box({w / 2 - 50, 2, 100, 12});
    f.label({w / 2 - 50, 14.5, 100, 4.5}, QStringLiteral("Assinatura do Profissional Executante"))
        .setFont(arial(7))
        .alignCenter();
    f.text({w - 50, 18, 50, 4.5}, QStringLiteral("Página: [Page] de [TotalPages#]")).setFont(arial(7)).alignRight();

    // setRows takes a plain pointer, so it must come before the move that empties rows. The rows
    // have to live as long as the report that reads them, which is why both are handed over
    // together.
    r.setRows(rows.get());
    defineRelatorio(std::move(rows), std::move(rep));
}

TRelatorioRepasseMedico::TRelatorioRepasseMedico(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TRelatorioRepasseMedico"));
    setWindowTitle(QStringLiteral("Relatórios de repasse médico"));
    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("RELATÓRIO DE REPASSES"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo->setFont(fonte);
    raiz->addWidget(titulo);
    auto *abas = new QTabWidget(this);
    auto *pagina = new QWidget(abas);
    abas->addTab(pagina, QStringLiteral("Relatórios"));
    raiz->addWidget(abas, 1);

    auto *lp = new QVBoxLayout(pagina);
    lp->addWidget(new QLabel(QStringLiteral("Informe o intervalo a ser pesquisado. (O intervalo máximo deverá ser de 1 "
                                            "mês entre a data inicial e final)"),
                             pagina));
    auto *datas = new QHBoxLayout;
    // Builds both date fields alike, starting from today, so an untouched form asks for a period
    // of one day.
    auto data = [&](const char *nome) {
        auto *e = new QDateEdit(Clock::today(), pagina);
        e->setObjectName(QLatin1String(nome));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return e;
    };
    dtIni = data("dtIni");
    dtFim = data("dtFim");
    datas->addWidget(new QLabel(QStringLiteral("De:"), pagina));
    datas->addWidget(dtIni);
    datas->addWidget(new QLabel(QStringLiteral("até:"), pagina));
    datas->addWidget(dtFim);
    datas->addStretch();
    lp->addLayout(datas);
    auto *medico = new QHBoxLayout;
    lkpMedico = new QComboBox(pagina);
    lkpMedico->setObjectName(QStringLiteral("lkpMedico"));
    lkpMedico->setMaxVisibleItems(10);
    lkpMedico->setMinimumContentsLength(40);
    lkpMedico->setToolTip(QStringLiteral("Selecione o médico e a data e clique em pesquisar."));
    auto *rotulo = new QLabel(QStringLiteral("Profissional:"), pagina);
    rotulo->setBuddy(lkpMedico);
    medico->addWidget(rotulo);
    medico->addWidget(lkpMedico);
    medico->addStretch();
    lp->addLayout(medico);
    rgRelatDiversos = new QGroupBox(QStringLiteral("Relatórios"), pagina);
    rgRelatDiversos->setObjectName(QStringLiteral("rgRelatDiversos"));
    auto *lr = new QVBoxLayout(rgRelatDiversos);
    auto *item = new QRadioButton(QStringLiteral("00 - Repasse médico."), rgRelatDiversos);
    item->setObjectName(QStringLiteral("rgRelatDiversos_0"));
    item->setChecked(true);
    lr->addWidget(item);
    lp->addWidget(rgRelatDiversos);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGerarRelatorio = new QPushButton(QStringLiteral("Gerar Relatório"), pagina);
    btnGerarRelatorio->setObjectName(QStringLiteral("btnGerarRelatorio"));
    botoes->addWidget(btnGerarRelatorio);
    lp->addLayout(botoes);
    lp->addStretch();

    Forms::connectHandler(btnGerarRelatorio, &QPushButton::clicked, this, &TRelatorioRepasseMedico::gerar);
    // Loaded last, when the widgets exist. The doctor's id travels as item data, which gerar reads
    // back, so two doctors of the same name remain distinct.
    Forms::guarded([this] {
        for (const RelatorioRepasse::Medico &m :
             RelatorioRepasse::medicos(*DmClinica->UniConnectionCliente, Session.cliId()))
            lkpMedico->addItem(m.nome, m.id);
        // Adding items selects the first one; -1 undoes that, so the text stays empty until the
        // user picks a doctor and none is taken by default.
        lkpMedico->setCurrentIndex(-1);
    });
}

void TRelatorioRepasseMedico::gerar()
{
    // The check returns one flag for the doctor and one for the dates. Both are painted before the
    // method can return, so two mistakes show at once, and a field corrected since the last try
    // loses its red. A wrong period is marked on the end date only.
    const auto c = RelatorioRepasse::checa(lkpMedico->currentText(), dtIni->date(), dtFim->date());
    if (c.medico)
        RegistryKit::unpaint(lkpMedico);
    else
        RegistryKit::paint(lkpMedico, Qt::red);
    if (c.datas)
        RegistryKit::unpaint(dtFim);
    else
        RegistryKit::paint(dtFim, Qt::red);
    if (!c.ok()) {
        Dialogs::messageBox(RelatorioRepasse::kMsgInvalido, RelatorioRepasse::kCaption, Dialogs::Icon::Error,
                            Dialogs::Ok);
        return;
    }
    // Reached only with a valid choice. Without a selected doctor currentData() would be empty and
    // toLongLong() would turn it into id 0.
    const QList<QVariantMap> linhas =
        RelatorioRepasse::linhas(*DmClinica->UniConnectionCliente, Session.cliId(), dtIni->date(), dtFim->date(),
                                 lkpMedico->currentData().toLongLong());
    // No rows means a message and no preview, so the print form is never opened from here with an
    // empty list.
    if (linhas.isEmpty()) {
        Dialogs::messageBox(RelatorioRepasse::kMsgNenhum, RelatorioRepasse::kCaption, Dialogs::Icon::Information,
                            Dialogs::Ok);
        return;
    }
    // Lives on the stack: exec() blocks until the preview is closed, and the form is destroyed
    // when gerar returns.
    TRelatRepasseImpressao impressao(linhas, this);
    impressao.exec();
}
