/*
 * Lets the user adjust a prepared printer in a dialog, then hands it to the caller's painting
 * function.
 */
#include "ReportPrinting.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "Dialogs.h"

namespace ReportPrinting {

bool print(const QPageLayout &layout, const QString &documentName,
           const std::function<bool(QPagedPaintDevice *)> &render, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    if (Dialogs::execModal(&dialog) != QDialog::Accepted)
        return false;
    // The dialog stored its choices in this same printer; a cancel never reaches render.
    return render(&printer);
}

} // namespace ReportPrinting
