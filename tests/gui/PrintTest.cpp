/*
 * Checks printing of text and area files. One part drives the text printer directly into
 * Letter-sized PDF files and checks page counts, margins and the font against the PDF bytes. The
 * other part drives the print dialog on a program with a small zone open. Because no printer is
 * found, each print goes through the ScriptedPrompter: first the question whether to save as PDF,
 * then the file name. Each test then inspects the documents the dialog reports as printed.
 */
#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "reports/PrintPlan.h"
#include "reports/QtPrintText.h"
#include "reports/frmPrint.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "ui/QtText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <string>

using namespace quarven;
using namespace quarven::test;

namespace {

// The pages of a PDF file: its page objects, "/Type /Page" (the page tree is "/Type /Pages").
int pdfPageCount(const std::string& path) {
    const std::string bytes = readBytes(path);
    int pages = 0;
    const std::string key = "/Type /Page";
    // The search resumes past the whole key, so a single occurrence is counted once and the scan
    // ends when find returns npos.
    for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + key.size())) {
        const std::size_t next = at + key.size();
        // A following 's' marks the page tree ("/Type /Pages"), which is skipped. A match that
        // ends exactly at the end of the bytes is not counted.
        if (next < bytes.size() && bytes[next] != 's') {
            ++pages;
        }
    }
    return pages;
}

std::unique_ptr<QPrinter> pdfPrinter(const std::string& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The margin checks in the first test rely on Letter: 8.5 by 11 inches less two one-inch
    // margins leaves 6.5 by 9 inches.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setOutputFileName(qtPath(path));
    return printer;
}

struct Program : TestProgram {
    AreaPaths startWithZone() {
        // Zone 30 named "The Town" is written under the program directory. Its file paths are
        // handed to the startup window, and the open click makes it the program's zone before any
        // print dialog is built.
        const AreaPaths paths = writeSmallZone(dir.path(), "areas", 30, "The Town");
        main->startUp();
        main->startWindow()->setZoneFiles(paths);
        main->startWindow()->FilesOpenClick();
        processDeferredDeletes();
        return paths;
    }
};

// A print dialog on the program's open editors, with no printer installed.
std::unique_ptr<frmPrint> printDialog(Program& program) {
    // The editor lister captures program by reference, so the dialog must not outlive the Program
    // it was made from.
    auto dialog = std::make_unique<frmPrint>(
        *program.context, [&program] { return program.main->openEditors(); }, program.main.get());
    // A null QPrinterInfo stands for "no printer installed", so every Print click takes the
    // save-as-PDF path.
    dialog->setPrinterFinder([] { return QPrinterInfo(); });
    return dialog;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void init() { clearUserSettings(); }

    void aThreePageTextIsLaidOutWithOneInchMarginsInATenPointMonospacedFont();
    void documentsOfOneJobEachStartOnANewPage();
    void anUnreadableFileIsNotPrinted();
    void dialogStartsWithPrintAllAndRawCode();
    void printSelectedEnablesTheBoxesAndPrintAllClearsThem();
    void rawCodeWithOnlyZoneTickedPrintsOnlyTheZoneWorkingCopy();
    void formViewWithOnlyZoneTickedPrintsOnlyTheZoneDocumentAndLeavesNoScratchFile();
    void formViewPrintAllPrintsTheFourDocumentsWorldFirst();
    void noPrinterAndNoPdfPrintsNothingAndCloses();
    void aPdfFileThatCannotBeWrittenIsNamed();
    void closePrintsNothing();
    void printEntryOpensTheDialogModally();
};

void PrintTest::aThreePageTextIsLaidOutWithOneInchMarginsInATenPointMonospacedFont() {
    TempDir dir;
    const QFont font = PrintFont();
    // How many lines a page holds, from a one-line job.
    dir.write("one.txt", "x\r\n");
    // A one-line job prints on one page and still reports the page layout, which gives the number
    // of lines per page for this font and resolution.
    auto probe = pdfPrinter(dir.file("one.pdf"));
    const PrintFileResult first = PrintTextFile(dir.file("one.txt"), *probe, font);
    QCOMPARE(first.outcome, PrintFileResult::Outcome::Printed);
    const int perPage = first.layout.box.linesPerPage;
    QVERIFY(perPage > 10);

    std::string text;
    // Two full pages plus three lines must give exactly three pages. For example, with 54 lines
    // per page, 111 lines split as 54, 54 and 3.
    const int lineCount = 2 * perPage + 3;
    for (int i = 1; i <= lineCount; ++i) {
        text += "Line " + std::to_string(i) + "\r\n";
    }
    dir.write("three.txt", text);
    auto printer = pdfPrinter(dir.file("three.pdf"));
    const PrintFileResult result = PrintTextFile(dir.file("three.txt"), *printer, font);
    QCOMPARE(result.outcome, PrintFileResult::Outcome::Printed);
    QCOMPARE(result.pages, 3);
    QCOMPARE(pdfPageCount(dir.file("three.pdf")), 3);

    const PrintLayout& layout = result.layout;
    QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(layout.fontFamily));
    QCOMPARE(layout.pointSize, 10.0);
    // The PDF embeds the font under its PostScript name ("DejaVuSansMono", "CourierNewPSMT").
    QString postScriptName = layout.fontFamily;
    // The family name with its spaces removed is the name looked for among the PDF bytes.
    postScriptName.remove(QLatin1Char(' '));
    QVERIFY2(readBytes(dir.file("three.pdf")).find(postScriptName.toStdString()) != std::string::npos,
             qPrintable(postScriptName));
    // A PDF page can be printed to its edges: the text starts one inch in from the corner and
    // ends one inch before the far edges of US Letter (8.5 by 11 inches).
    const double dpi = layout.dpi;
    QCOMPARE(layout.box.left, dpi);
    QCOMPARE(layout.box.top, dpi);
    QCOMPARE(layout.box.width, 6.5 * dpi);
    QCOMPARE(layout.box.height, 9.0 * dpi);
    QCOMPARE(layout.box.linesPerPage,
             static_cast<int>(std::floor(9.0 * dpi / layout.metrics.lineHeight + 1e-6)));
    QCOMPARE(layout.box.columns, static_cast<int>(std::floor(6.5 * dpi / layout.metrics.charWidth + 1e-6)));
    // Ten points: a line is a little more than ten points high, a character about six wide.
    QVERIFY(layout.metrics.lineHeight >= 10.0 * dpi / 72 && layout.metrics.lineHeight <= 13.0 * dpi / 72);
    QVERIFY(layout.metrics.charWidth >= 5.5 * dpi / 72 && layout.metrics.charWidth <= 6.5 * dpi / 72);
}

void PrintTest::documentsOfOneJobEachStartOnANewPage() {
    TempDir dir;
    auto printer = pdfPrinter(dir.file("two.pdf"));
    {
        TextPrintJob job(*printer, PrintFont());
        QVERIFY(job.add(QStringLiteral("first\nsecond")));
        QVERIFY(job.add(QStringLiteral("third")));
        QVERIFY(job.finish());
        QCOMPARE(job.pages(), 2);
    }
    QCOMPARE(pdfPageCount(dir.file("two.pdf")), 2);
}

void PrintTest::anUnreadableFileIsNotPrinted() {
    TempDir dir;
    auto printer = pdfPrinter(dir.file("none.pdf"));
    const PrintFileResult result = PrintTextFile(dir.file("missing.txt"), *printer, PrintFont());
    QCOMPARE(result.outcome, PrintFileResult::Outcome::Unreadable);
    QCOMPARE(result.pages, 0);
    QVERIFY(!fileExists(dir.file("none.pdf")));
}

void PrintTest::dialogStartsWithPrintAllAndRawCode() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    auto dialog = printDialog(program);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Print..."));
    QVERIFY(dialog->Option1->isChecked());
    QVERIFY(dialog->Option3->isChecked());
    QVERIFY(!dialog->Frame1->isEnabled());
    const QStringList captions{QStringLiteral("World"), QStringLiteral("Mobs"), QStringLiteral("Objects"),
                               QStringLiteral("Zone")};
    for (int i = 0; i < 4; ++i) {
        // Check is indexed from 0 while the object names count from 1, so Check[3] is "Check4",
        // the Zone box.
        QCheckBox* check = dialog->Check[static_cast<std::size_t>(i)];
        QCOMPARE(check->objectName(), QStringLiteral("Check%1").arg(i + 1));
        QCOMPARE(check->text(), captions[i]);
        QVERIFY(!check->isChecked());
        QVERIFY(!check->isEnabled());
    }
    QCOMPARE(dialog->Command1->text(), QStringLiteral("Print"));
    QCOMPARE(dialog->Command2->text(), QStringLiteral("Close"));
    QVERIFY(QFontInfo(dialog->RichTextBox1->font()).fixedPitch());
    QCOMPARE(dialog->RichTextBox1->font().pointSize(), 10);
}

void PrintTest::printSelectedEnablesTheBoxesAndPrintAllClearsThem() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    auto dialog = printDialog(program);
    // Option2 is "print selected". It enables the frame of boxes, and clicking Option1 afterwards
    // must both disable and untick them.
    dialog->Option2->click();
    QVERIFY(dialog->Frame1->isEnabled());
    for (QCheckBox* check : dialog->Check) {
        QVERIFY(check->isEnabled());
        check->setChecked(true);
    }
    dialog->Option1->click();
    QVERIFY(!dialog->Frame1->isEnabled());
    for (QCheckBox* check : dialog->Check) {
        QVERIFY(!check->isChecked());
        QVERIFY(!check->isEnabled());
    }
}

void PrintTest::rawCodeWithOnlyZoneTickedPrintsOnlyTheZoneWorkingCopy() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = program.startWithZone();
    const std::string pdf = program.dir.file("zone.pdf");
    // One Yes answers the no-printer question, and the single file name answers the save dialog
    // that follows.
    prompter.answers = {Prompter::Answer::Yes};
    prompter.fileNames = {qtPath(pdf)};
    auto dialog = printDialog(program);
    dialog->Option2->click();
    // Index 3 is the Zone box, so only the zone document is printed.
    dialog->Check[3]->setChecked(true);
    dialog->Command1->click();

    QCOMPARE(prompter.questions,
             QStringList{QStringLiteral(
                 "No printer is installed. Do you want to save the print as a PDF file instead?")});
    QCOMPARE(prompter.fileFilters, QStringList{QStringLiteral("PDF Files (*.pdf)")});
    QVERIFY(prompter.errors.isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(dialog->printed().size(), std::size_t(1));
    const frmPrint::PrintedDocument& printed = dialog->printed()[0];
    QCOMPARE(printed.kind, AreaKind::Zone);
    const std::string workingCopy = program.context->zone.workingPath(AreaKind::Zone);
    // The working copy must be a different file from the zone file, otherwise the next comparison
    // could not tell which one was printed.
    QVERIFY(workingCopy != paths[index(AreaKind::Zone)]);
    QCOMPARE(printed.buffer, toQt(PrintBufferText(readBytes(workingCopy))));
    QVERIFY(printed.buffer.startsWith(QStringLiteral("#30\n")));
    QCOMPARE(pdfPageCount(pdf), 1);
}

void PrintTest::formViewWithOnlyZoneTickedPrintsOnlyTheZoneDocumentAndLeavesNoScratchFile() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    const std::string pdf = program.dir.file("form.pdf");
    prompter.answers = {Prompter::Answer::Yes};
    prompter.fileNames = {qtPath(pdf)};
    auto dialog = printDialog(program);
    dialog->Option2->click();
    dialog->Check[3]->setChecked(true);
    // Option4 switches from raw code to the form view, which prints a formatted document such as
    // "Zone Number: 30" instead of the file text.
    dialog->Option4->click();
    dialog->Command1->click();

    QVERIFY(prompter.errors.isEmpty());
    QCOMPARE(dialog->printed().size(), std::size_t(1));
    QCOMPARE(dialog->printed()[0].kind, AreaKind::Zone);
    QVERIFY(dialog->printed()[0].buffer.startsWith(QStringLiteral("Zone Number: 30\nZone Name: The Town\n")));
    QCOMPARE(pdfPageCount(pdf), 1);
    // The form view must leave no temp.txt behind in the program directory.
    QVERIFY(!fileExists(program.dir.file("temp.txt")));
}

void PrintTest::formViewPrintAllPrintsTheFourDocumentsWorldFirst() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    const std::string pdf = program.dir.file("all.pdf");
    prompter.answers = {Prompter::Answer::Yes};
    // Without an extension the file is a .pdf.
    prompter.fileNames = {qtPath(program.dir.file("all"))};
    auto dialog = printDialog(program);
    // With Option1 still selected, all four documents are printed in the order World, Mobs,
    // Objects, Zone.
    dialog->Option4->click();
    dialog->Command1->click();

    QVERIFY(prompter.errors.isEmpty());
    const auto& printed = dialog->printed();
    QCOMPARE(printed.size(), std::size_t(4));
    QCOMPARE(printed[0].kind, AreaKind::World);
    QCOMPARE(printed[1].kind, AreaKind::Mob);
    QCOMPARE(printed[2].kind, AreaKind::Object);
    QCOMPARE(printed[3].kind, AreaKind::Zone);
    QVERIFY(printed[0].buffer.contains(QStringLiteral("\nRoom Number: 3000\n")));
    QVERIFY(printed[1].buffer.contains(QStringLiteral("\nMob Number: 3000\n")));
    QVERIFY(printed[2].buffer.contains(QStringLiteral("\nObject Number: 3000\n")));
    int pages = 0;
    for (const auto& document : printed) {
        QVERIFY(document.pages >= 1);
        pages += document.pages;
    }
    // Each document starts on a new page, so the PDF holds exactly the sum of the per-document
    // page counts.
    QCOMPARE(pdfPageCount(pdf), pages);
    QVERIFY(!fileExists(program.dir.file("temp.txt")));
}

void PrintTest::noPrinterAndNoPdfPrintsNothingAndCloses() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    // No declines the PDF offer. The save dialog is then never asked for, nothing is printed, and
    // the dialog still closes as accepted.
    prompter.answers = {Prompter::Answer::No};
    auto dialog = printDialog(program);
    dialog->Command1->click();
    QCOMPARE(prompter.questions.size(), 1);
    QVERIFY(prompter.fileFilters.isEmpty());
    QVERIFY(dialog->printed().empty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void PrintTest::aPdfFileThatCannotBeWrittenIsNamed() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    // A path under a plain file cannot be created, whoever runs the test.
    const std::string blocker = program.dir.write("blocker", "x");
    const QString pdf = qtPath(blocker + "/out.pdf");
    prompter.answers = {Prompter::Answer::Yes};
    prompter.fileNames = {pdf};
    auto dialog = printDialog(program);
    dialog->Command1->click();
    QCOMPARE(prompter.errors, QStringList{pdf + QStringLiteral(" cannot be written.")});
    QVERIFY(dialog->printed().empty());
}

void PrintTest::closePrintsNothing() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    auto dialog = printDialog(program);
    dialog->Command2->click();
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(dialog->printed().empty());
}

void PrintTest::printEntryOpensTheDialogModally() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    QString title;
    bool printAll = false;
    // The scripted dialog is consumed when the menu action runs the print dialog modally. It
    // records the title and the selected option, then closes it as rejected.
    prompter.dialogs.push_back([&](QDialog& dialog) {
        title = dialog.windowTitle();
        auto* print = qobject_cast<frmPrint*>(&dialog);
        // The cast guards against a dialog of another type, which leaves printAll false.
        printAll = print != nullptr && print->Option1->isChecked();
        return int(QDialog::Rejected);
    });
    program.main->action(QStringLiteral("mnuPrint"))->trigger();
    QCOMPARE(title, QStringLiteral("Print..."));
    QVERIFY(printAll);
    // An empty queue shows that the scripted dialog was actually run.
    QVERIFY(prompter.dialogs.empty());
}

int main(int argc, char** argv) {
    // The offscreen platform lets the test run without a display, unless the environment already
    // chooses a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // User settings are isolated before the QApplication is created, so no test reads or changes
    // the real settings.
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "PrintTest.moc"
