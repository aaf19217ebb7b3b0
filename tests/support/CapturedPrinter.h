#pragma once
// A printer for tests: every job (printed or previewed) is written to a PDF file that the test
// reads back. Installed while it lives.
//   CapturedPrinter printer;
//   ... click "Imprimir" ...
//   ASSERT_EQ(printer.jobs().size(), 1);
//   EXPECT_TRUE(printer.text(0).contains("Recibo"));
#include "Printing.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

class CapturedPrinter : public Printing::PrintService
{
public:
    struct Job {
        QString name;
        QString pdfPath;
        bool preview = false;
    };

    CapturedPrinter();
    ~CapturedPrinter() override;
    CapturedPrinter(const CapturedPrinter &) = delete;
    CapturedPrinter &operator=(const CapturedPrinter &) = delete;

    // Play a user who cancels the choice of printer: print() paints nothing and returns false.
    bool cancelPrinterChoice = false;

    const QList<Job> &jobs() const { return m_jobs; }
    // Text of a job's PDF (pdftotext, UTF-8; pages separated by form feeds).
    QString text(int job) const;
    // Its text with every run of white space made one blank, for comparisons.
    QString simplifiedText(int job) const;
    int pageCount(int job) const;
    // How many times a printer was asked for (also those cancelled).
    int printerChoices() const { return m_choices; }

    bool print(const QString &jobName, const Printing::PaintJob &paint, bool askPrinter) override;
    void preview(const QString &jobName, const Printing::PaintJob &paint) override;

    static QString pdfText(const QString &pdfPath);

private:
    bool capture(const QString &jobName, const Printing::PaintJob &paint, bool preview);

    QTemporaryDir m_dir;
    QList<Job> m_jobs;
    int m_choices = 0;
};
