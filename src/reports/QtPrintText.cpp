/*
 * Prints text on a QPrinter. TextPrintJob starts its painter on the first add; that is where it
 * measures the paper, the unprintable margins and the font and lays out the text box through
 * PageLayout. Each later add starts a new page, then paginates its buffer and draws it line by
 * line. m_failed stays set once any step fails, so later adds return false. finish ends the
 * painter only once, whether it is called directly or from the destructor. PrintTextFile reads a
 * file and runs one job, reporting the outcome, the page count and the layout.
 */
#include "reports/QtPrintText.h"

#include "reports/PrintPlan.h"
#include "store/TextFile.h"
#include "ui/QtText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>

namespace quarven {

QFont PrintFont() {
    QFont font(QLatin1String(kPrintFontFamily), kPrintFontPoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // When the font found is not fixed-pitch, the system's fixed font at the same size is used,
    // since the column sums assume one advance per character.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(kPrintFontPoints);
    }
    return font;
}

TextPrintJob::TextPrintJob(QPrinter& printer, const QFont& font) : m_printer(printer), m_font(font) {}

TextPrintJob::~TextPrintJob() {
    finish();
}

bool TextPrintJob::begin() {
    // Positions are measured from the paper's corner; the printer's unprintable offsets are
    // taken off below, with the margins.
    m_printer.setFullPage(true);
    // When begin fails, m_begun stays false, so finish will not call end on a painter that never
    // started.
    if (!m_painter.begin(&m_printer)) {
        m_failed = true;
        return false;
    }
    m_begun = true;
    m_painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, &m_printer);
    const double dpi = m_printer.resolution();
    const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
    QPageLayout pageLayout = m_printer.pageLayout();
    pageLayout.setUnits(QPageLayout::Point);
    // The minimum margins are read in points and turned into dots by dpi/72; at 600 dpi, 18 pt
    // becomes 150 dots.
    const QMarginsF unprintable = pageLayout.minimumMargins() * (dpi / 72.0);

    PageGeometry page;
    page.paperWidth = paper.width();
    page.paperHeight = paper.height();
    page.unprintableLeft = unprintable.left();
    page.unprintableTop = unprintable.top();
    page.unprintableRight = unprintable.right();
    page.unprintableBottom = unprintable.bottom();
    page.margin = TwipsToDots(kPrintMarginTwips, dpi);
    // The advance of 'M' stands for every character's width in the monospaced font.
    m_layout.metrics = MonoMetrics{metrics.horizontalAdvance(QLatin1Char('M')), metrics.lineSpacing()};
    m_layout.box = LayOutTextBox(page, m_layout.metrics);
    m_layout.dpi = dpi;
    // The family the font resolved to; the size as asked (the printer's resolution may round
    // what it reports by a fraction).
    m_layout.fontFamily = QFontInfo(m_font).family();
    m_layout.pointSize = m_font.pointSizeF();
    return true;
}

bool TextPrintJob::add(const QString& buffer) {
    if (m_failed) {
        return false;
    }
    if (!m_begun) {
        if (!begin()) {
            return false;
        }
    } else if (!m_printer.newPage()) {
        m_failed = true;
        return false;
    }
    const QByteArray utf8 = buffer.toUtf8();
    const auto pages = PaginateText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                    m_layout.box.columns, m_layout.box.linesPerPage);
    const double ascent = QFontMetricsF(m_font, &m_printer).ascent();
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0 && !m_printer.newPage()) {
            m_failed = true;
            return false;
        }
        // drawText places text by its baseline, so the first baseline is the box top plus the
        // ascent, which puts the first line's glyphs inside the box.
        double baseline = m_layout.box.top + ascent;
        for (const std::string& line : pages[p]) {
            m_painter.drawText(QPointF(m_layout.box.left, baseline), QString::fromUtf8(line));
            baseline += m_layout.metrics.lineHeight;
        }
        // m_pages counts the pages of every document in the job, not only this one.
        ++m_pages;
    }
    return true;
}

bool TextPrintJob::finish() {
    if (m_begun) {
        // m_begun is cleared before end, so the destructor's later finish does not end the painter
        // a second time.
        m_begun = false;
        if (!m_painter.end()) {
            m_failed = true;
        }
    }
    // The job also counts as failed when the printer is in its error state, even if the painter
    // ended normally.
    return !m_failed && m_printer.printerState() != QPrinter::Error;
}

PrintFileResult PrintTextFile(const std::string& path, QPrinter& printer, const QFont& font) {
    PrintFileResult result;
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes) {
        result.outcome = PrintFileResult::Outcome::Unreadable;
        return result;
    }
    TextPrintJob job(printer, font);
    // finish is called here to get its result; the destructor's call afterwards does nothing more.
    // The outcome is Printed only when both steps succeed.
    const bool added = job.add(toQt(PrintBufferText(*bytes)));
    const bool finished = job.finish();
    result.outcome =
        added && finished ? PrintFileResult::Outcome::Printed : PrintFileResult::Outcome::PrinterFailed;
    result.pages = job.pages();
    result.layout = job.layout();
    return result;
}

} // namespace quarven
