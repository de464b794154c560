#pragma once

#include "reports/QtPrintText.h"
#include "store/OpenZone.h"
#include "ui/AppContext.h"

#include <QDialog>
#include <QList>
#include <QPrinterInfo>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace quarven {

class EditorWindow;

// "Print...": prints the open zone on the default printer, as the raw text of its files ("Raw
// Code") or as its readable documents ("Form view"), all four or the ticked ones, in the order
// world, mobs, objects, zone. Each document is one print job. With no printer installed the
// builder may save the print as one PDF file instead.
class frmPrint : public QDialog {
    Q_OBJECT
public:
    using EditorsProvider = std::function<QList<EditorWindow*>()>;
    using PrinterFinder = std::function<QPrinterInfo()>;

    frmPrint(AppContext& context, EditorsProvider openEditors, QWidget* parent = nullptr);

    // The printer jobs go to: the system's default printer unless a test names another (a null
    // QPrinterInfo means no printer is installed).
    void setPrinterFinder(PrinterFinder finder) { m_findPrinter = std::move(finder); }

    // "Print": prints the wanted documents, then closes the dialog.
    void Print();

    // What the last Print sent to the printer, one entry per document.
    struct PrintedDocument {
        AreaKind kind = AreaKind::World;
        QString buffer; // the print buffer's text
        int pages = 0;
        PrintLayout layout;
    };
    const std::vector<PrintedDocument>& printed() const { return m_printed; }

    QRadioButton* Option1 = nullptr; // "Print All"
    QRadioButton* Option2 = nullptr; // "Print Selected"
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 4> Check{};      // Check1 to Check4: "World", "Mobs", "Objects", "Zone"
    QRadioButton* Option3 = nullptr;        // "Raw Code"
    QRadioButton* Option4 = nullptr;        // "Form view"
    QPushButton* Command1 = nullptr;        // "Print"
    QPushButton* Command2 = nullptr;        // "Close"
    QPlainTextEdit* RichTextBox1 = nullptr; // the print buffer, never shown

private:
    struct Document {
        AreaKind kind;
        QString buffer;
    };
    void onPrintAll(bool selected);
    void onPrintSelected(bool selected);
    std::vector<Document> wantedDocuments();
    void printOnPrinter(const QPrinterInfo& info, const std::vector<Document>& documents);
    void printToPdf(const std::vector<Document>& documents);

    AppContext& m_context;
    EditorsProvider m_openEditors;
    PrinterFinder m_findPrinter;
    std::vector<PrintedDocument> m_printed;
};

} // namespace quarven
