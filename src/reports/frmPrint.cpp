/*
 * Lets the builder print the open zone's documents, either as the raw text of their files or
 * rendered as readable reports. Print first gathers the wanted documents through wantedDocuments,
 * then asks m_findPrinter for a printer. A null answer leads to printToPdf, which puts every
 * document into one PDF; otherwise printOnPrinter sends each document as its own printer job. Both
 * paths record what they sent in m_printed, which Print empties at the start of each call. The
 * hidden RichTextBox1 holds each document's text while its job runs, and its font is the font the
 * jobs print in.
 */
#include "reports/frmPrint.h"

#include "reports/PrintPlan.h"
#include "reports/QtReportSources.h"
#include "reports/ZoneReports.h"
#include "store/TextFile.h"
#include "ui/QtDialogKeys.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quarven {

namespace {

// Captions in the order of the Check array, which is also AreaKind's order (world 0, mob 1, object
// 2, zone 3); box i gets the object name Check(i+1).
const char* const kCheckCaptions[4] = {"World", "Mobs", "Objects", "Zone"};

} // namespace

frmPrint::frmPrint(AppContext& context, EditorsProvider openEditors, QWidget* parent)
    : QDialog(parent), m_context(context), m_openEditors(std::move(openEditors)),
      m_findPrinter([] { return QPrinterInfo::defaultPrinter(); }) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Option1 = new QRadioButton(QStringLiteral("Print All"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Print Selected"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // The radio buttons share one parent and would all exclude each other; the two groups make
    // "which" and "how" separate choices.
    auto* which = new QButtonGroup(this);
    which->addButton(Option1);
    which->addButton(Option2);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* checks = new QVBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        Check[static_cast<std::size_t>(i)] = new QCheckBox(QLatin1String(kCheckCaptions[i]), Frame1);
        Check[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        checks->addWidget(Check[static_cast<std::size_t>(i)]);
    }

    Option3 = new QRadioButton(QStringLiteral("Raw Code"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Form view"), this);
    Option4->setObjectName(QStringLiteral("Option4"));
    auto* how = new QButtonGroup(this);
    how->addButton(Option3);
    how->addButton(Option4);

    Command1 = new QPushButton(QStringLiteral("Print"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    makeOkDefault(*this, Command1);

    RichTextBox1 = new QPlainTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // The print buffer: it holds the text of the document being printed and lends its font to each
    // TextPrintJob.
    RichTextBox1->setVisible(false);
    RichTextBox1->setFont(PrintFont());

    auto* whichBox = new QVBoxLayout;
    whichBox->addWidget(Option1);
    whichBox->addWidget(Option2);
    whichBox->addWidget(Frame1);
    auto* howBox = new QVBoxLayout;
    howBox->addWidget(Option3);
    howBox->addWidget(Option4);
    howBox->addStretch();
    auto* options = new QHBoxLayout;
    options->addLayout(whichBox);
    options->addLayout(howBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Option1->setChecked(true);
    Option3->setChecked(true);
    // Called directly because the toggled signal is not connected yet when Option1 is checked, and
    // the frame must still start disabled.
    onPrintAll(true);

    connect(Option1, &QRadioButton::toggled, this, &frmPrint::onPrintAll);
    connect(Option2, &QRadioButton::toggled, this, &frmPrint::onPrintSelected);
    connect(Command1, &QPushButton::clicked, this, &frmPrint::Print);
    connect(Command2, &QPushButton::clicked, this, &frmPrint::reject);
}

// Acts only on the button being turned on. It also unticks every box, so in "Print All" mode the
// ticked array that wantedDocuments builds is all false.
void frmPrint::onPrintAll(bool selected) {
    if (!selected) {
        return;
    }
    Frame1->setEnabled(false);
    for (QCheckBox* check : Check) {
        check->setChecked(false);
        check->setEnabled(false);
    }
}

// Only enables the boxes; they stay unticked after "Print All" cleared them.
void frmPrint::onPrintSelected(bool selected) {
    if (!selected) {
        return;
    }
    Frame1->setEnabled(true);
    for (QCheckBox* check : Check) {
        check->setEnabled(true);
    }
}

// Builds the text of each wanted kind in the order WantedDocuments gives. A kind whose text cannot
// be had is reported and left out, so the result may be shorter than the wanted list, or empty.
std::vector<frmPrint::Document> frmPrint::wantedDocuments() {
    std::array<bool, 4> ticked{};
    for (std::size_t i = 0; i < Check.size(); ++i) {
        ticked[i] = Check[i]->isChecked();
    }
    const std::vector<AreaKind> wanted = WantedDocuments(Option1->isChecked(), ticked);
    // Without a provider no editor counts as open, and none is committed.
    const QList<EditorWindow*> openEditors = m_openEditors ? m_openEditors() : QList<EditorWindow*>{};

    Prompter& prompter = Prompter::instance();
    std::vector<Document> documents;
    if (Option3->isChecked()) {
        // The working copies hold what the windows show once the field being typed in is committed.
        std::array<bool, 4> editorOpen{};
        for (EditorWindow* open : openEditors) {
            open->commitPendingEdit();
            editorOpen[index(open->kind())] = true;
        }
        for (AreaKind kind : wanted) {
            // RawCodeFile is told whether an editor of this kind is open, so it can choose which
            // file of that kind to read.
            const std::string path = RawCodeFile(m_context.zone, kind, editorOpen[index(kind)]);
            const std::optional<std::string> bytes = readFileBytes(path);
            // An unreadable file costs only its own document; the other kinds are still printed.
            if (!bytes) {
                prompter.error(this, toQt(path + " cannot be read."));
                continue;
            }
            documents.push_back({kind, toQt(PrintBufferText(*bytes))});
        }
        return documents;
    }
    // Form view: the documents are rendered in memory, so no scratch file is left anywhere.
    std::array<bool, 4> wantedKinds{};
    for (AreaKind kind : wanted) {
        wantedKinds[index(kind)] = true;
    }
    const ReportSources sources = reportSourcesOfWindows(m_context, openEditors, wantedKinds);
    for (AreaKind kind : wanted) {
        const RenderedReport rendered = RenderReport(kind, sources, m_context.defs);
        // One message per counted target error, e.g. a count of 2 shows two messages; the document
        // itself is still printed unless error is set.
        for (int i = 0; i < rendered.especTargetErrors; ++i) {
            prompter.error(this, QStringLiteral("Error in target data for E-Spec!"));
        }
        if (!rendered.error.empty()) {
            prompter.error(this, toQt(rendered.error));
            continue;
        }
        if (rendered.bytes) { // an empty record list has no document
            documents.push_back({kind, toQt(PrintBufferText(*rendered.bytes))});
        }
    }
    return documents;
}

// Gives each document a fresh QPrinter and job, so every document is a separate print job. Stops
// at the first document that fails; the documents already printed stay in m_printed.
void frmPrint::printOnPrinter(const QPrinterInfo& info, const std::vector<Document>& documents) {
    for (const Document& document : documents) {
        QPrinter printer(info, QPrinter::HighResolution);
        TextPrintJob job(printer, RichTextBox1->font());
        RichTextBox1->setPlainText(document.buffer);
        const bool added = job.add(document.buffer);
        // finish is evaluated first, so the job is always ended, even when add failed.
        if (!job.finish() || !added) {
            Prompter::instance().error(this, QStringLiteral("The printer ") + info.printerName() +
                                                 QStringLiteral(" could not print the document."));
            return;
        }
        // pages is this job's whole page count, since each job holds one document.
        m_printed.push_back({document.kind, document.buffer, job.pages(), job.layout()});
    }
}

// Asks the builder first; a "no" or a cancelled file choice prints nothing and leaves m_printed
// empty.
void frmPrint::printToPdf(const std::vector<Document>& documents) {
    Prompter& prompter = Prompter::instance();
    if (prompter.question(this, QStringLiteral("No printer is installed. Do you want to save the print as a "
                                               "PDF file instead?")) != Prompter::Answer::Yes) {
        return;
    }
    QString file = prompter.saveFileName(this, QStringLiteral("PDF Files (*.pdf)"));
    if (file.isEmpty()) {
        return;
    }
    // A name without a suffix gets ".pdf": "zone" becomes "zone.pdf", while "zone.txt" is kept as
    // typed.
    if (QFileInfo(file).suffix().isEmpty()) {
        file += QStringLiteral(".pdf");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // One file holds the documents one after the other, each from a new page.
    TextPrintJob job(printer, RichTextBox1->font());
    std::vector<PrintedDocument> printed;
    bool ok = true;
    for (const Document& document : documents) {
        // The job runs on across documents, so each one's pages are the difference: 3 pages before
        // and 5 after gives 2.
        const int before = job.pages();
        RichTextBox1->setPlainText(document.buffer);
        if (!job.add(document.buffer)) {
            ok = false;
            // After a failed add the job is still finished below, and the failure is reported
            // there.
            break;
        }
        printed.push_back({document.kind, document.buffer, job.pages() - before, job.layout()});
    }
    if (!job.finish() || !ok) {
        prompter.error(this, file + QStringLiteral(" cannot be written."));
        return;
    }
    // Set only when the whole file was written; on any failure printed() stays empty.
    m_printed = std::move(printed);
}

// Empties m_printed first, so printed() shows only this call. With no documents no printer is
// looked up, and the dialog is accepted whether or not anything printed.
void frmPrint::Print() {
    m_printed.clear();
    const std::vector<Document> documents = wantedDocuments();
    if (!documents.empty()) {
        const QPrinterInfo printer = m_findPrinter();
        if (printer.isNull()) {
            printToPdf(documents);
        } else {
            printOnPrinter(printer, documents);
        }
    }
    // Leaves no document text behind in the hidden buffer.
    RichTextBox1->clear();
    accept();
}

} // namespace quarven
