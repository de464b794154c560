/*
 * Tests frmED, the extra-description editor, as opened by the room editor's EDAdd and EDEdit
 * buttons and as used directly by another host. WorldFixture opens a room editor on a two-room
 * zone 30 and selects room 3001, whose three entries fill the EDList list. run clicks a button and
 * hands the opened dialog to a callback that acts as the builder. Afterwards the tests compare the
 * list's keywords and room 3001's lines in the working file. There each entry is an E line, its
 * keywords ending in ~, its description lines, then ~.
 */
#include "gui/GuiTestSupport.h"
#include "gui/RoomEditorFixture.h"
#include "store/TextFile.h"
#include "ui/AppContext.h"
#include "ui/frmED.h"
#include "world/frmWorld.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quarven;

namespace {

using Lines = std::vector<std::string>;

// Zone 30: room 3001 has three extra descriptions.
Lines worldLines() {
    return {"#3000",
            "The Gate~",
            "   A tall gate.",
            "~",
            "30 0 1",
            "S",
            "#3001",
            "The Temple Square~",
            "   A square.",
            "~",
            "30 0 1",
            "E",
            "fountain~",
            "The water is clear.",
            "~",
            "E",
            "statue~",
            "A marble statue.",
            "Its eyes follow you.",
            "~",
            "E",
            "bench~",
            "A stone bench.",
            "~",
            "S",
            "#9999",
            "$~"};
}

using quarven::test::field;
using quarven::test::press;
using quarven::test::roomLines;

// The room editor showing room 3001.
struct WorldFixture : quarven::test::RoomEditorFixture {
    WorldFixture() : RoomEditorFixture(worldLines()) {
        // Row 1 is room 3001, the second room in worldLines.
        window->findChild<QListWidget*>(QStringLiteral("RoomList"))->setCurrentRow(1);
    }

    QListWidget* extras() const { return window->findChild<QListWidget*>(QStringLiteral("EDList")); }

    QStringList keywords() const {
        QStringList texts;
        for (int i = 0; i < extras()->count(); ++i) {
            texts << extras()->item(i)->text();
        }
        return texts;
    }

    // Only room 3001's lines from the working file, so the other room cannot affect any
    // comparison.
    Lines room() const { return roomLines(workingLines(), "3001"); }

    // Clicks a button of the window; play acts the builder in the extra-description editor.
    void run(const char* button, std::function<void(QDialog&)> play) {
        clickThroughDialog(window->findChild<QPushButton*>(QString::fromLatin1(button)), std::move(play));
    }
};

// Types text with real key presses. Selecting all first makes the typing replace the old text, and
// each newline in text becomes a Return key. No Return is pressed while the cursor is at the very
// start of the box.
void type(QPlainTextEdit* box, const QString& text) {
    box->selectAll();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (box->textCursor().position() > 0) {
            QTest::keyClick(box, Qt::Key_Return);
        }
        QTest::keyClicks(box, line);
    }
}

// A host other than the room editor, as the object editor is.
class ObjectHost : public ExtraDescriptionHost {
public:
    QString requestingWindow() const override { return QStringLiteral("frmObject"); }
    int extraDescriptionCount() const override { return static_cast<int>(entries.size()); }
    ExtraDescription extraDescription(int index) const override {
        return entries.at(static_cast<std::size_t>(index));
    }
    void setExtraDescription(int index, const ExtraDescription& entry) override {
        if (index < 0 || index >= extraDescriptionCount()) {
            entries.push_back(entry);
        } else {
            entries[static_cast<std::size_t>(index)] = entry;
        }
    }
    void RunUpdate() override { ++commits; }

    std::vector<ExtraDescription> entries;
    int commits = 0;
};

} // namespace

class ExtraDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void addAppendsAReflowedEntry();
    void editChangesOnlyThatEntry();
    void editWithoutTouchingTheTextKeepsItsLines();
    void blankLinesBetweenParagraphsDisappear();
    void cancelChangesNothing();
    void editWithNothingSelectedOpensNothing();
    void moreThanSixteenEntriesAreKept();
    void anotherHostGetsTheEntryAndTheRoomDoesNot();
};

void ExtraDescriptionTest::addAppendsAReflowedEntry() {
    WorldFixture f;
    f.run("EDAdd", [](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Extra Description"));
        QCOMPARE(field<QLineEdit>(dialog, "EDK")->text(), QString());
        QCOMPARE(field<QLineEdit>(dialog, "EDK")->maxLength(), 80);
        QCOMPARE(field<QPlainTextEdit>(dialog, "Desc")->toPlainText(), QString());
        QTest::keyClicks(field<QLineEdit>(dialog, "EDK"), QStringLiteral("fountain water"));
        type(field<QPlainTextEdit>(dialog, "Desc"),
             QStringLiteral(
                 "The water rises from a carved fish and falls back into a round basin where copper "
                 "coins glint"));
        press(dialog, "OKButton");
    });
    // The new entry goes last, after the three entries read from the file.
    QCOMPARE(f.keywords(), QStringList({QStringLiteral("fountain"), QStringLiteral("statue"),
                                        QStringLiteral("bench"), QStringLiteral("fountain water")}));
    const Lines room = f.room();
    // The description was typed as a single line and is written back reflowed into two lines at a
    // word boundary.
    QCOMPARE(
        Lines(room.end() - 6, room.end()),
        Lines({"E", "fountain water~", "The water rises from a carved fish and falls back into a round basin",
               "where copper coins glint", "~", "S"}));
}

void ExtraDescriptionTest::editChangesOnlyThatEntry() {
    WorldFixture f;
    // Row 1 is the statue entry. Its two description lines show in the box as one text joined by a
    // newline.
    f.extras()->setCurrentRow(1);
    f.run("EDEdit", [](QDialog& dialog) {
        auto* keywords = field<QLineEdit>(dialog, "EDK");
        QCOMPARE(keywords->text(), QStringLiteral("statue"));
        QCOMPARE(field<QPlainTextEdit>(dialog, "Desc")->toPlainText(),
                 QStringLiteral("A marble statue.\nIts eyes follow you."));
        keywords->selectAll();
        QTest::keyClicks(keywords, QStringLiteral("statue marble"));
        type(field<QPlainTextEdit>(dialog, "Desc"), QStringLiteral("A statue of a knight."));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.keywords(), QStringList({QStringLiteral("fountain"), QStringLiteral("statue marble"),
                                        QStringLiteral("bench")}));
    const Lines room = f.room();
    // From index 5 on, the room lines are the three entries and the closing S; only the statue
    // entry has changed.
    QCOMPARE(Lines(room.begin() + 5, room.end()),
             Lines({"E", "fountain~", "The water is clear.", "~", "E", "statue marble~",
                    "A statue of a knight.", "~", "E", "bench~", "A stone bench.", "~", "S"}));
}

void ExtraDescriptionTest::editWithoutTouchingTheTextKeepsItsLines() {
    WorldFixture f;
    f.extras()->setCurrentRow(1);
    f.run("EDEdit", [](QDialog& dialog) { press(dialog, "OKButton"); });
    // Pressing OK without touching the text writes the entry back line for line, so the room
    // matches its original lines.
    QCOMPARE(f.room(), roomLines(worldLines(), "3001"));
}

void ExtraDescriptionTest::blankLinesBetweenParagraphsDisappear() {
    WorldFixture f;
    f.run("EDAdd", [](QDialog& dialog) {
        QTest::keyClicks(field<QLineEdit>(dialog, "EDK"), QStringLiteral("sign"));
        // The two blank lines between the paragraphs are dropped on OK rather than kept as empty
        // description lines.
        type(field<QPlainTextEdit>(dialog, "Desc"), QStringLiteral("First line.\n\n\nSecond line."));
        press(dialog, "OKButton");
    });
    const Lines room = f.room();
    QCOMPARE(Lines(room.end() - 6, room.end()),
             Lines({"E", "sign~", "First line.", "Second line.", "~", "S"}));
}

void ExtraDescriptionTest::cancelChangesNothing() {
    WorldFixture f;
    // The room editor's commit count before the dialog opens; Cancel must leave it unchanged.
    const int commits = f.window->runUpdateCount();
    f.extras()->setCurrentRow(0);
    f.run("EDEdit", [](QDialog& dialog) {
        field<QLineEdit>(dialog, "EDK")->setText(QStringLiteral("changed"));
        type(field<QPlainTextEdit>(dialog, "Desc"), QStringLiteral("Changed."));
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.window->runUpdateCount(), commits);
    QCOMPARE(f.keywords(),
             QStringList({QStringLiteral("fountain"), QStringLiteral("statue"), QStringLiteral("bench")}));
    QCOMPARE(f.room(), roomLines(worldLines(), "3001"));
}

void ExtraDescriptionTest::editWithNothingSelectedOpensNothing() {
    WorldFixture f;
    // Clicked directly with no dialog callback queued, because no dialog is expected to open.
    f.window->findChild<QPushButton*>(QStringLiteral("EDEdit"))->click();
    QCOMPARE(f.room(), roomLines(worldLines(), "3001"));
}

void ExtraDescriptionTest::moreThanSixteenEntriesAreKept() {
    WorldFixture f;
    // Fifteen adds on top of the three existing entries give 18, which is more than sixteen.
    for (int i = 0; i < 15; ++i) {
        f.run("EDAdd", [i](QDialog& dialog) {
            QTest::keyClicks(field<QLineEdit>(dialog, "EDK"), QStringLiteral("word%1").arg(i));
            type(field<QPlainTextEdit>(dialog, "Desc"), QStringLiteral("Text %1.").arg(i));
            press(dialog, "OKButton");
        });
    }
    QCOMPARE(f.extras()->count(), 18);
    // Item 17 is the last entry added, word14.
    QCOMPARE(f.extras()->item(17)->text(), QStringLiteral("word14"));
    const Lines room = f.room();
    QCOMPARE(Lines(room.end() - 5, room.end()), Lines({"E", "word14~", "Text 14.", "~", "S"}));
}

void ExtraDescriptionTest::anotherHostGetsTheEntryAndTheRoomDoesNot() {
    WorldFixture f;
    ObjectHost host;
    host.entries.push_back({"ring", {"A gold ring."}});
    // frmED is built directly on the ObjectHost and edits its entry 0; f.window only serves as the
    // parent.
    frmED dialog(host, 0, f.window.get());
    QCOMPARE(dialog.requestingWindowName(), QStringLiteral("frmObject"));
    QCOMPARE(field<QLineEdit>(dialog, "EDK")->text(), QStringLiteral("ring"));
    field<QLineEdit>(dialog, "EDK")->setText(QStringLiteral("ring gold"));
    press(dialog, "OKButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(host.commits, 1);
    QCOMPARE(host.entries.size(), std::size_t(1));
    QCOMPARE(host.entries[0].keywords, std::string("ring gold"));
    QCOMPARE(host.entries[0].description, Lines({"A gold ring."}));
    // The room editor got no commit and its list is unchanged, so the entry went only to the host.
    QCOMPARE(f.window->runUpdateCount(), 0);
    QCOMPARE(f.keywords(),
             QStringList({QStringLiteral("fountain"), QStringLiteral("statue"), QStringLiteral("bench")}));
}

int main(int argc, char** argv) {
    // Called before the QApplication exists, as in the other test programs.
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    ExtraDescriptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExtraDescriptionTest.moc"
