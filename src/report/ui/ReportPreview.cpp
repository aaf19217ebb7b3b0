/*
 * Shows a report in a modal window and sends it on to a printer or a file. Report::preview()
 * builds the dialog around itself; the dialog keeps only a reference, so screen, printing and
 * export work from that same Report, which has to outlive the window. On screen the drawing runs
 * through paintRequested, raised by the preview widget when it needs its pages. Report::print()
 * skips the window and goes straight to ReportPrinting.
 */
#include "ReportPreview.h"
#include "Clock.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolBar>
#include <QVBoxLayout>

#include "Desktop.h"
#include "Dialogs.h"
#include "Report.h"
#include "ReportPrinting.h"

ReportPreview::ReportPreview(const Report &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_printer(new QPrinter(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title().isEmpty() ? QStringLiteral("Visualização de impressão") : report.title());
    // Set before the preview widget receives the printer, so its first pages already have the
    // report's size and orientation.
    m_printer->setPageLayout(report.pageLayout());
    m_printer->setDocName(report.title());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPreview"));
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("previewWidget"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));

    auto add = [&](const char *name, const QString &text, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actImprimir", QStringLiteral("Imprimir"), [this] { printReport(); });
    add("actExportar", QStringLiteral("Exportar"), [this] { exportReport(); });
    // The PDF alone, without the choice of format: for the keyboard and for scripts.
    auto *pdf = new QAction(QStringLiteral("Exportar PDF"), this);
    pdf->setObjectName(QStringLiteral("actExportarPdf"));
    pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connect(pdf, &QAction::triggered, this, [this] { exportPdf(); });
    // Attached to the dialog and not to the bar, so the shortcut works while no button shows.
    addAction(pdf);
    bar->addSeparator();
    add("actPrimeira", QStringLiteral("Primeira"), [this] { m_preview->setCurrentPage(1); });
    // Pages count from 1, so the clamp makes this button stay put on the first page; Próxima is
    // held at pageCount() likewise.
    add("actAnterior", QStringLiteral("Anterior"),
        [this] { m_preview->setCurrentPage(std::max(1, m_preview->currentPage() - 1)); });
    bar->addWidget(m_pageLabel);
    add("actProxima", QStringLiteral("Próxima"),
        [this] { m_preview->setCurrentPage(std::min(m_preview->pageCount(), m_preview->currentPage() + 1)); });
    add("actUltima", QStringLiteral("Última"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    bar->addSeparator();
    add("actLargura", QStringLiteral("Largura da página"), [this] { m_preview->fitToWidth(); });
    add("actPagina", QStringLiteral("Página inteira"), [this] { m_preview->fitInView(); });
    add("actZoomMais", QStringLiteral("Ampliar"), [this] { m_preview->zoomIn(); });
    add("actZoomMenos", QStringLiteral("Reduzir"), [this] { m_preview->zoomOut(); });
    bar->addSeparator();
    add("actFechar", QStringLiteral("Fechar"), [this] { accept(); });

    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);

    // Connected before updatePreview() below, since a paint request with no receiver would leave
    // the preview without pages.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { m_report.render(printer); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { updatePageLabel(); });
    m_preview->fitToWidth();
    m_preview->updatePreview();
    setWindowState(windowState() | Qt::WindowMaximized);
}

ReportPreview::~ReportPreview()
{
    // The preview works on the printer, so it goes first. Left to Qt's parent-child cleanup it
    // would be destroyed after this body, with the printer already gone. QPrinter is no QObject,
    // so it has no parent to free it.
    delete m_preview;
    delete m_printer;
}

int ReportPreview::pageCount() const
{
    return m_preview->pageCount();
}

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" Página %1 de %2 ").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreview::printReport()
{
    ReportPrinting::print(m_report.pageLayout(), m_report.title(),
                          [this](QPagedPaintDevice *device) { return m_report.render(device) > 0; });
}

void ReportPreview::exportPdf()
{
    exportAs(QStringLiteral("Exportar PDF"), QStringLiteral("Arquivo PDF (*.pdf)|*.pdf"));
}

void ReportPreview::exportReport()
{
    exportAs(QStringLiteral("Exportar"), Report::exportFilter());
}

void ReportPreview::exportAs(const QString &title, const QString &filter)
{
    const QString base = m_report.title().isEmpty() ? QStringLiteral("relatorio") : m_report.title();
    QString path = Dialogs::saveFile(title, filter, {}, base + QStringLiteral(".pdf"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return;
    // The extension names the format; a name without one is a PDF.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Read only after a missing suffix has been added: "recibo" has become "recibo.pdf" by now,
    // and the format follows from that.
    const ReportFormat format = Report::formatOfPath(path);
    QString error;
    if (m_report.exportTo(format, path, &error) != ReportResult::Done) {
        Dialogs::showError(QStringLiteral("Não foi possível exportar o arquivo: ") + error);
        return;
    }
    if (format == ReportFormat::Pdf && m_report.archivalPdf())
        Desktop::openFile(path);
}

// Report's window outputs live here, beside the preview they open.
ReportResult Report::preview(QWidget *parent) const
{
    if (isEmpty())
        return ReportResult::Empty;
    // Pins m_now while the dialog is open, so repaints, printing and export share one moment; a
    // moment already set is kept. The guard holds the earlier value and puts it back on return,
    // also when an exception leaves the function.
    const auto solta = qScopeGuard([this, fixado = m_now] { m_now = fixado; });
    if (!m_now.isValid())
        m_now = Clock::now();
    ReportPreview dialog(*this, parent);
    Dialogs::execModal(&dialog);
    return ReportResult::Done;
}

ReportResult Report::print(bool askPrinter) const
{
    if (isEmpty())
        return ReportResult::Empty;
    // Starts true to tell a cancel from a failure: if the chooser is cancelled the callback never
    // runs and the result is Cancelled. If render() gives 0 this turns false and the result is
    // Failed, tested first because done is false then too.
    bool painted = true;
    const bool done = ReportPrinting::print(m_pageLayout, m_title, [&](QPagedPaintDevice *device) {
        painted = render(device) > 0;
        return painted;
    }, askPrinter);
    if (!painted)
        return ReportResult::Failed;
    return done ? ReportResult::Done : ReportResult::Cancelled;
}
