#pragma once
#include <QString>

#include <functional>

class QPrinter;
class QTextDocument;

// Printing: the user chooses a printer, then the job paints its pages on it. Replaceable, so
// tests capture each job as a PDF file (tests/support/CapturedPrinter.h).
//
// The paint callback receives the printer set up for the job: it may change the page layout,
// then opens its own QPainter on it and calls printer.newPage() between pages.
namespace Printing {

using PaintJob = std::function<void(QPrinter &printer)>;

class PrintService
{
public:
    virtual ~PrintService() = default;
    // Asks for a printer when askPrinter is true; false when the user cancelled (nothing is
    // printed) or the printer reported an error.
    virtual bool print(const QString &jobName, const PaintJob &paint, bool askPrinter) = 0;
    // A print preview window whose pages the job paints; it can print from there.
    virtual void preview(const QString &jobName, const PaintJob &paint) = 0;
};

bool print(const QString &jobName, const PaintJob &paint, bool askPrinter = true);
void preview(const QString &jobName, const PaintJob &paint);
// A whole text document, paginated by Qt.
bool printDocument(const QString &jobName, const QTextDocument &document, bool askPrinter = true);

PrintService &service();
void setService(PrintService *service); // nullptr restores the real one

} // namespace Printing
