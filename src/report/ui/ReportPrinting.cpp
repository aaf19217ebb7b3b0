/*
 * Runs a report's paint callback on the printer that Printing::print() supplies, after giving it
 * the page layout.
 */
#include "ReportPrinting.h"

#include <QPageLayout>
#include <QPrinter>

#include "Printing.h"

namespace ReportPrinting {

bool print(const QPageLayout &layout, const QString &documentName,
           const std::function<bool(QPagedPaintDevice *)> &render, bool askPrinter)
{
    // Stays false when the callback never runs.
    bool painted = false;
    const bool done = Printing::print(documentName, [&](QPrinter &printer) {
        printer.setPageLayout(layout);
        painted = render(&printer);
    }, askPrinter);
    return done && painted;
}

} // namespace ReportPrinting
