#pragma once

#include "reports/PageLayout.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <string>

class QPrinter;

namespace quarven {

// The print buffer's font: Courier New 10 pt, or the closest monospaced font installed.
QFont PrintFont();

// How a job laid its text out, for the window and the tests.
struct PrintLayout {
    QString fontFamily;
    qreal pointSize = 0;
    double dpi = 0;
    MonoMetrics metrics;
    TextBox box;
};

// One print job on a printer: each document added is laid out page after page in the font, with
// the margins of PageLayout; a later document starts on a new page. The job starts with the first
// document and ends with finish() (or when the job is destroyed).
class TextPrintJob {
public:
    TextPrintJob(QPrinter& printer, const QFont& font);
    ~TextPrintJob();
    TextPrintJob(const TextPrintJob&) = delete;
    TextPrintJob& operator=(const TextPrintJob&) = delete;

    // Lays the buffer (lines joined by LF) out; false when the printer cannot take the job.
    bool add(const QString& buffer);
    // Ends the job; false when the printer reports a failure.
    bool finish();

    // Pages printed so far.
    int pages() const { return m_pages; }
    const PrintLayout& layout() const { return m_layout; }

private:
    bool begin();

    QPrinter& m_printer;
    QFont m_font;
    QPainter m_painter;
    PrintLayout m_layout;
    bool m_begun = false;
    bool m_failed = false;
    int m_pages = 0;
};

// What PrintTextFile did.
struct PrintFileResult {
    enum class Outcome { Printed, Unreadable, PrinterFailed };
    Outcome outcome = Outcome::Printed;
    int pages = 0;
    PrintLayout layout;
};

// Prints the file's lines, joined by LF, as one job on the printer in the font.
PrintFileResult PrintTextFile(const std::string& path, QPrinter& printer, const QFont& font);

} // namespace quarven
