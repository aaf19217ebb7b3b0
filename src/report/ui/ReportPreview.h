#pragma once
#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class Report;

// The preview of a report: maximised, fitted to the page width, with page navigation, zoom,
// "Imprimir" (through the printer chooser) and "Exportar" (through the save chooser: PDF, HTML,
// spreadsheet or RTF by the file's extension; a report that asks for it saves its PDF as PDF/A
// and opens it in the desktop's reader). "Exportar PDF" (actExportarPdf, Ctrl+Shift+P) saves
// the PDF without the choice of format.
// Report::preview() runs it modally; a test finds it by its objectName "ReportPreview".
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(const Report &report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    int pageCount() const;
    // The actions of the tool bar, also reachable by objectName for tests.
    void printReport();
    void exportReport();
    void exportPdf();

private:
    void updatePageLabel();
    void exportAs(const QString &title, const QString &filter);
    const Report &m_report;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_preview;
    QLabel *m_pageLabel;
};
