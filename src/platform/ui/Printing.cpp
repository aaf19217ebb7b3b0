/*
 * Runs print and preview jobs through a replaceable service. The real one prepares a QPrinter,
 * lets the caller's callback paint on it, and opens its windows through Dialogs::execModal, so the
 * before-modal hooks and an installed dialog service apply to them too.
 */
#include "Printing.h"

#include "Dialogs.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace Printing {

namespace {

class RealPrintService final : public PrintService
{
public:
    bool print(const QString &jobName, const PaintJob &paint, bool askPrinter) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        if (askPrinter) {
            // The dialog writes the user's choices into this same printer, which the job then
            // paints on.
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setObjectName(QStringLiteral("PrintDialog"));
            if (Dialogs::execModal(&dialog) != QDialog::Accepted)
                return false;
        }
        paint(printer);
        // Read after painting, since an error or abort can arise while the pages are produced.
        return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
    }

    void preview(const QString &jobName, const PaintJob &paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
        dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
        dialog.setWindowTitle(jobName);
        // Qt emits this again when the preview's settings change, so the job may run several times
        // and must paint the complete document each time. Capturing by reference holds because the
        // dialog ends within this call.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paint](QPrinter *p) { paint(*p); });
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        Dialogs::execModal(&dialog);
    }
};

PrintService *g_installed = nullptr;

} // namespace

PrintService &service()
{
    static RealPrintService real;
    return g_installed ? *g_installed : static_cast<PrintService &>(real);
}

void setService(PrintService *s)
{
    g_installed = s;
}

bool print(const QString &jobName, const PaintJob &paint, bool askPrinter)
{
    return service().print(jobName, paint, askPrinter);
}

void preview(const QString &jobName, const PaintJob &paint)
{
    service().preview(jobName, paint);
}

bool printDocument(const QString &jobName, const QTextDocument &document, bool askPrinter)
{
    return print(jobName, [&document](QPrinter &printer) { document.print(&printer); }, askPrinter);
}

} // namespace Printing
