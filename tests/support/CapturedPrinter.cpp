/*
 * Stands in as the print service while it lives: print() and preview() both end in capture(),
 * which paints the job into a PDF in a temporary directory and records it. The text functions read
 * those files back through pdftotext; a failure there, or a bad job number, fails the running test
 * and gives empty text.
 */
#include "CapturedPrinter.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>

CapturedPrinter::CapturedPrinter()
{
    Printing::setService(this);
}

CapturedPrinter::~CapturedPrinter()
{
    Printing::setService(nullptr);
}

bool CapturedPrinter::capture(const QString &jobName, const Printing::PaintJob &paint, bool preview)
{
    // Numbered from the jobs already recorded: the first file is job-1.pdf, though its index in
    // jobs() is 0.
    const QString path = m_dir.filePath(QStringLiteral("job-%1.pdf").arg(m_jobs.size() + 1));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setDocName(jobName);
        paint(printer);
    } // the PDF is complete once the printer is gone
    m_jobs.append({jobName, path, preview});
    return true;
}

bool CapturedPrinter::print(const QString &jobName, const Printing::PaintJob &paint, bool askPrinter)
{
    // Counted before the cancel check, so a cancelled choice shows in printerChoices() but leaves
    // no job.
    if (askPrinter) {
        ++m_choices;
        if (cancelPrinterChoice)
            return false;
    }
    return capture(jobName, paint, false);
}

void CapturedPrinter::preview(const QString &jobName, const Printing::PaintJob &paint)
{
    capture(jobName, paint, true);
}

QString CapturedPrinter::pdfText(const QString &pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdfPath.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString CapturedPrinter::text(int job) const
{
    if (job < 0 || job >= m_jobs.size()) {
        ADD_FAILURE() << "No print job " << job << " (jobs: " << m_jobs.size() << ")";
        return {};
    }
    return pdfText(m_jobs.at(job).pdfPath);
}

QString CapturedPrinter::simplifiedText(int job) const
{
    return text(job).simplified();
}

int CapturedPrinter::pageCount(int job) const
{
    // pdftotext ends each page with a form feed, so two pages give 2; unreadable text gives 0.
    return int(text(job).count(QLatin1Char('\f')));
}
