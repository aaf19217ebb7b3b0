#pragma once
#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;

// The report's one way to a printer: the platform's printer service asks which printer, then the
// report renders on it (tests capture the job with their own printer service).
namespace ReportPrinting {

// render paints every page on the device it is given and returns false when painting failed.
// Returns false when the user cancelled or the printing failed.
bool print(const QPageLayout &layout, const QString &documentName,
           const std::function<bool(QPagedPaintDevice *)> &render, bool askPrinter = true);

} // namespace ReportPrinting
