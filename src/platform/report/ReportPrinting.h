#pragma once
#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QWidget;

// The report's one way to a printer: asks which printer (and copies, pages) and renders on it.
// Kept behind this function so the platform's printer service can take its place unchanged.
namespace ReportPrinting {

// render paints every page on the device it is given and returns false when painting failed.
// Returns false when the user cancelled or the printing failed.
bool print(const QPageLayout &layout, const QString &documentName,
           const std::function<bool(QPagedPaintDevice *)> &render, QWidget *parent = nullptr);

} // namespace ReportPrinting
