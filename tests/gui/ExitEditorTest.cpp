/*
 * Tests the exit dialog opened from the room editor. Each test builds a zone from text lines in a
 * RoomEditorFixture, clicks one RoomExitN button, acts in the dialog through a callback and, once
 * the dialog is closed, compares the room lines written back. In those lines an exit is a "D" line
 * with the direction number, then description lines up to "~", the keyword with "~", and a numbers
 * line of door flags, key and destination, where -1 means no key. The tests cover how the room and
 * key lists are filled, deleting and cancelling, reflowing the description, door flags from the
 * picker and refusing text that is not a number.
 */
#include "gui/GuiTestSupport.h"
#include "gui/RoomEditorFixture.h"
#include "store/TextFile.h"
#include "ui/AppContext.h"
#include "world/frmExit.h"
#include "world/frmWorld.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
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

// Zone 30: room 3000 has a north door to 3001 (door flags 1, key 3010) and a south exit to 4512
// in another zone with key 0; room 3001 has no exits.
Lines worldLines() {
    // In room 3000 index 5 is "D0", index 8 is the keyword and index 9 is the numbers line "1 3010
    // 3001"; the tests read these through roomLines.
    return {"#3000",
            "The Gate~",
            "   A tall gate.",
            "~",
            "30 0 1",
            "D0",
            "A road leads north.",
            "~",
            "gate~",
            "1 3010 3001",
            "D2",
            "~",
            "~",
            "0 0 4512",
            "S",
            "#3001",
            "The Temple Square~",
            "   A square.",
            "~",
            "30 0 1",
            "S",
            "#3003",
            "The Avenue~",
            "   An avenue.",
            "~",
            "30 0 1",
            "S",
            "#9999",
            "$~"};
}

// Zone 0 with rooms 5 and 50; room 50 leads north to room 5.
Lines zoneZeroLines() {
    // Room 50's numbers line "0 -1 5" leads north to room 5; room 5 has no exits.
    return {"#5", "Five~", "",   "~", "0 0 0", "S",      "#50", "Fifty~", "",
            "~",  "0 0 0", "D0", "~", "~",     "0 -1 5", "S",   "#9999",  "$~"};
}

using quarven::test::field;
using quarven::test::press;
using quarven::test::roomLines;

// Inherits the fixture's constructors; editExit finds the button whose objectName is "RoomExit"
// followed by the direction number.
struct WorldFixture : quarven::test::RoomEditorFixture {
    using RoomEditorFixture::RoomEditorFixture;

    // Clicks the exit button of a direction; play acts the builder in the exit editor.
    void editExit(int direction, std::function<void(QDialog&)> play) {
        clickThroughDialog(
            child<QPushButton>(QStringLiteral("RoomExit%1").arg(direction).toLatin1().constData()),
            std::move(play));
    }
};

void choose(QComboBox* list, const QString& text) {
    // findText needs the exact entry text; QVERIFY2 reports the text when it is absent, and
    // activated is emitted by hand because setCurrentIndex does not send it.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

class ExitEditorTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheExitOfItsDirection();
    void captionFollowsTheDirection_data();
    void captionFollowsTheDirection();
    void keyFromTheObjectListIsChosenByNumber();
    void exitToAnotherZoneKeepsItsNumberAndKeyZeroBecomesNone();
    void newExitIsWrittenWithNoFlagsAndNoKey();
    void removeDeletesTheExit();
    void okWithNoneDeletesTheExit();
    void notListedWithEmptyTextLeavesNoExit();
    void cancelChangesNothing();
    void longDescriptionIsReflowed();
    void doorFlagsComeFromThePicker();
    void roomFiveIsNotMistakenForRoomFifty();
    void notListedKeyLeftEmptyIsWrittenAsNoKey();
    void textThatIsNotANumberIsRefused_data();
    void textThatIsNotANumberIsRefused();
};

void ExitEditorTest::opensWithTheExitOfItsDirection() {
    WorldFixture f(worldLines());
    f.editExit(0, [&](QDialog& dialog) {
        auto* rooms = field<QComboBox>(dialog, "Roomlist");
        QCOMPARE(rooms->itemText(0), QStringLiteral("None"));
        QCOMPARE(rooms->itemText(1), QStringLiteral("Not Listed"));
        // The destination list holds "None", "Not Listed" and the zone's three rooms, five
        // entries; a listed destination fills RoomTxt with its text and disables it.
        QCOMPARE(rooms->count(), 5);
        QCOMPARE(rooms->currentText(), QStringLiteral("3001 - The Temple Square"));
        QCOMPARE(field<QLineEdit>(dialog, "RoomTxt")->text(), QStringLiteral("3001 - The Temple Square"));
        QVERIFY(!field<QLineEdit>(dialog, "RoomTxt")->isEnabled());
        // No object editor: the key list has only its two fixed entries, and the key is kept as typed.
        auto* keys = field<QComboBox>(dialog, "KeyVal");
        QCOMPARE(keys->count(), 2);
        QCOMPARE(keys->currentText(), QStringLiteral("Not Listed"));
        // 3010 is not in the key list, so "Not Listed" is chosen and the number stays editable in
        // KeyValText.
        QCOMPARE(field<QLineEdit>(dialog, "KeyValText")->text(), QStringLiteral("3010"));
        QVERIFY(field<QLineEdit>(dialog, "KeyValText")->isEnabled());
        QCOMPARE(field<QPlainTextEdit>(dialog, "Desc")->toPlainText(), QStringLiteral("A road leads north."));
        QCOMPARE(field<QLineEdit>(dialog, "Keyword")->text(), QStringLiteral("gate"));
        QCOMPARE(field<QLineEdit>(dialog, "Keyword")->maxLength(), 80);
        // Door flags 1 show as "Door".
        QCOMPARE(field<QLabel>(dialog, "ExitFlags")->text(), QStringLiteral("Door"));
        press(dialog, "OKButton");
    });
    // OK without changes writes the exit back as it was.
    QCOMPARE(f.workingLines(), worldLines());
}

void ExitEditorTest::captionFollowsTheDirection_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("caption");
    // Rows 0 to 5 name the six directions, and each row name is also the expected caption.
    const char* const names[] = {"North", "East", "South", "West", "Up", "Down"};
    for (int d = 0; d < 6; ++d) {
        QTest::newRow(names[d]) << d << QString::fromLatin1(names[d]);
    }
}

void ExitEditorTest::captionFollowsTheDirection() {
    QFETCH(int, direction);
    QFETCH(QString, caption);
    WorldFixture f(worldLines());
    f.editExit(direction, [&](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), caption);
        // While the dialog is open, the window reports the clicked direction through
        // exitDirection.
        QCOMPARE(f.window->exitDirection(), direction);
        press(dialog, "CancelButton");
    });
}

void ExitEditorTest::keyFromTheObjectListIsChosenByNumber() {
    WorldFixture f(worldLines());
    // With an object list, the key list has its two fixed entries plus the two objects, four in
    // all.
    f.context.objectList = [] { return std::vector<std::string>{"301 - a pebble", "3010 - a brass key"}; };
    f.editExit(0, [&](QDialog& dialog) {
        auto* keys = field<QComboBox>(dialog, "KeyVal");
        QCOMPARE(keys->count(), 4);
        // Key 3010 must select "3010 - a brass key" by its number, although "301 - a pebble"
        // begins with the same digits.
        QCOMPARE(keys->currentText(), QStringLiteral("3010 - a brass key"));
        QCOMPARE(field<QLineEdit>(dialog, "KeyValText")->text(), QStringLiteral("3010 - a brass key"));
        choose(keys, QStringLiteral("301 - a pebble"));
        press(dialog, "OKButton");
    });
    // Choosing the pebble writes 301 as the key and keeps flags 1 and destination 3001.
    QCOMPARE(roomLines(f.workingLines(), "3000")[9], std::string("1 301 3001"));
}

void ExitEditorTest::exitToAnotherZoneKeepsItsNumberAndKeyZeroBecomesNone() {
    WorldFixture f(worldLines());
    f.editExit(2, [&](QDialog& dialog) {
        // 4512 is not a room of this zone, so the destination is "Not Listed" with its number
        // editable; key 0 shows as "None" and flags 0 as an empty label.
        QCOMPARE(field<QComboBox>(dialog, "Roomlist")->currentText(), QStringLiteral("Not Listed"));
        QCOMPARE(field<QLineEdit>(dialog, "RoomTxt")->text(), QStringLiteral("4512"));
        QVERIFY(field<QLineEdit>(dialog, "RoomTxt")->isEnabled());
        QCOMPARE(field<QComboBox>(dialog, "KeyVal")->currentText(), QStringLiteral("None"));
        QCOMPARE(field<QLabel>(dialog, "ExitFlags")->text(), QString());
        press(dialog, "OKButton");
    });
    const Lines room = roomLines(f.workingLines(), "3000");
    // Written back, key 0 becomes -1 while the destination keeps 4512.
    QCOMPARE(Lines(room.begin() + 10, room.begin() + 14), Lines({"D2", "~", "~", "0 -1 4512"}));
}

void ExitEditorTest::newExitIsWrittenWithNoFlagsAndNoKey() {
    WorldFixture f(worldLines());
    // Row 1 is room 3001, which has no exits, so its east dialog starts at "None".
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    f.editExit(1, [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "Roomlist")->currentText(), QStringLiteral("None"));
        QCOMPARE(field<QLineEdit>(dialog, "RoomTxt")->text(), QStringLiteral("None"));
        choose(field<QComboBox>(dialog, "Roomlist"), QStringLiteral("3003 - The Avenue"));
        press(dialog, "OKButton");
    });
    // The new exit gets an empty description, an empty keyword, flags 0 and key -1 before
    // destination 3003; the ExitTo1 label shows the new destination and the room number is
    // unchanged.
    QCOMPARE(roomLines(f.workingLines(), "3001"), Lines({"#3001", "The Temple Square~", "   A square.", "~",
                                                         "30 0 1", "D1", "~", "~", "0 -1 3003", "S"}));
    QCOMPARE(f.child<QLabel>("ExitTo1")->text(), QStringLiteral("3003"));
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3001"));
}

void ExitEditorTest::removeDeletesTheExit() {
    WorldFixture f(worldLines());
    // runUpdateCount counts commits; Clear must make exactly one, which removes the whole D0 block
    // so that D2 moves up to index 5.
    const int commits = f.window->runUpdateCount();
    f.editExit(0, [&](QDialog& dialog) { press(dialog, "ClearButton"); });
    QCOMPARE(f.window->runUpdateCount(), commits + 1);
    QCOMPARE(roomLines(f.workingLines(), "3000"), Lines({"#3000", "The Gate~", "   A tall gate.", "~",
                                                         "30 0 1", "D2", "~", "~", "0 0 4512", "S"}));
    QCOMPARE(f.child<QLabel>("ExitTo0")->text(), QString());
}

void ExitEditorTest::okWithNoneDeletesTheExit() {
    WorldFixture f(worldLines());
    f.editExit(0, [&](QDialog& dialog) {
        // OK with "None" removes the north exit as Clear does, so D2 again moves up to index 5.
        choose(field<QComboBox>(dialog, "Roomlist"), QStringLiteral("None"));
        press(dialog, "OKButton");
    });
    QCOMPARE(roomLines(f.workingLines(), "3000")[5], std::string("D2"));
}

void ExitEditorTest::notListedWithEmptyTextLeavesNoExit() {
    WorldFixture f(worldLines());
    f.editExit(0, [&](QDialog& dialog) {
        choose(field<QComboBox>(dialog, "Roomlist"), QStringLiteral("Not Listed"));
        // "Not Listed" enables RoomTxt and empties it; OK with it still empty writes no north exit
        // and clears the ExitTo0 label.
        QVERIFY(field<QLineEdit>(dialog, "RoomTxt")->isEnabled());
        QCOMPARE(field<QLineEdit>(dialog, "RoomTxt")->text(), QString());
        press(dialog, "OKButton");
    });
    QCOMPARE(roomLines(f.workingLines(), "3000")[5], std::string("D2"));
    QCOMPARE(f.child<QLabel>("ExitTo0")->text(), QString());
}

void ExitEditorTest::cancelChangesNothing() {
    WorldFixture f(worldLines());
    const int commits = f.window->runUpdateCount();
    f.editExit(0, [&](QDialog& dialog) {
        choose(field<QComboBox>(dialog, "Roomlist"), QStringLiteral("3003 - The Avenue"));
        field<QPlainTextEdit>(dialog, "Desc")->setPlainText(QStringLiteral("Changed."));
        field<QLineEdit>(dialog, "Keyword")->setText(QStringLiteral("portal"));
        choose(field<QComboBox>(dialog, "KeyVal"), QStringLiteral("None"));
        press(dialog, "CancelButton");
    });
    // Several edits followed by Cancel make no commit: the lines match and the window's own slot
    // for direction 0 still leads to 3001.
    QCOMPARE(f.window->runUpdateCount(), commits);
    QCOMPARE(f.workingLines(), worldLines());
    QCOMPARE(f.window->exitSlot(0).destination, std::string("3001"));
}

void ExitEditorTest::longDescriptionIsReflowed() {
    WorldFixture f(worldLines());
    f.editExit(0, [&](QDialog& dialog) {
        auto* desc = field<QPlainTextEdit>(dialog, "Desc");
        // selectAll makes the typed text replace the old description.
        desc->selectAll();
        QTest::keyClicks(desc,
                         QStringLiteral("A broad avenue paved with white stones leads north towards the "
                                        "great temple whose golden dome shines in the sun"));
        press(dialog, "OKButton");
    });
    const Lines room = roomLines(f.workingLines(), "3000");
    // The first line is 68 characters long; adding " temple" would reach 75, so the wrap width
    // lies between those two and the rest goes on a second line before "~".
    QCOMPARE(Lines(room.begin() + 5, room.begin() + 10),
             Lines({"D0", "A broad avenue paved with white stones leads north towards the great",
                    "temple whose golden dome shines in the sun", "~", "gate~"}));
}

void ExitEditorTest::doorFlagsComeFromThePicker() {
    WorldFixture f(worldLines());
    f.editExit(0, [&](QDialog& dialog) {
        // The next dialog the prompter runs is the flag picker; this handler, queued before the
        // label is clicked, ticks "Secret" and presses the picker's OK.
        f.prompter.dialogs.push_back([](QDialog& picker) {
            for (QCheckBox* box : picker.findChildren<QCheckBox*>()) {
                if (box->text() == QStringLiteral("Secret")) {
                    box->setChecked(true);
                }
            }
            press(picker, "cmdOK");
            return picker.result();
        });
        const int commits = f.window->runUpdateCount();
        // Clicking the ExitFlags label opens the picker; the label changes at once, but nothing is
        // committed or written until the exit dialog's own OK.
        QTest::mouseClick(field<QLabel>(dialog, "ExitFlags"), Qt::LeftButton);
        QCOMPARE(field<QLabel>(dialog, "ExitFlags")->text(), QStringLiteral("Door, Secret"));
        QCOMPARE(f.window->runUpdateCount(), commits); // the picker commits nothing
        QCOMPARE(f.workingLines(), worldLines());
        press(dialog, "OKButton");
    });
    // Door (1) plus Secret gives flags 5, so Secret's value is 4 here; key and destination are
    // unchanged.
    QCOMPARE(roomLines(f.workingLines(), "3000")[9], std::string("5 3010 3001"));
}

void ExitEditorTest::roomFiveIsNotMistakenForRoomFifty() {
    // Zone 0 with room 50 selected; its north exit to 5 must select "5 - Five" and not the entry
    // for 50, which starts with the same digit, and OK must then change nothing.
    WorldFixture f(zoneZeroLines(), 0);
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("50"));
    f.editExit(0, [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "Roomlist")->currentText(), QStringLiteral("5 - Five"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.workingLines(), zoneZeroLines());
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("50"));
    // After a commit of room 5 the window still shows room 5, not room 50.
    f.child<QListWidget>("RoomList")->setCurrentRow(0);
    // Room 5 gets a west exit to 50; after the commit the window must stay on room 5 at row 0
    // rather than move to room 50.
    f.editExit(3, [&](QDialog& dialog) {
        choose(field<QComboBox>(dialog, "Roomlist"), QStringLiteral("50 - Fifty"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("5"));
    QCOMPARE(f.child<QListWidget>("RoomList")->currentRow(), 0);
    QCOMPARE(roomLines(f.workingLines(), "5"),
             Lines({"#5", "Five~", "", "~", "0 0 0", "D3", "~", "~", "0 -1 50", "S"}));
}

void ExitEditorTest::notListedKeyLeftEmptyIsWrittenAsNoKey() {
    WorldFixture f(worldLines());
    f.editExit(0, [&](QDialog& dialog) {
        // Choosing "Not Listed" for the key leaves KeyValText empty.
        choose(field<QComboBox>(dialog, "KeyVal"), QStringLiteral("Not Listed"));
        QCOMPARE(field<QLineEdit>(dialog, "KeyValText")->text(), QString());
        press(dialog, "OKButton");
    });
    // An empty key would leave the numbers line one field short.
    QCOMPARE(roomLines(f.workingLines(), "3000")[9], std::string("1 -1 3001"));
}

void ExitEditorTest::textThatIsNotANumberIsRefused_data() {
    // Each row replaces the north exit's numbers line; the first OK must raise error, then typed
    // goes into box and written is the numbers line expected after the second OK.
    QTest::addColumn<QString>("numbers"); // the exit's numbers line in the file
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("box");   // the field the builder then corrects
    QTest::addColumn<QString>("typed"); // what he types there
    QTest::addColumn<QString>("written");
    const QString destination = QStringLiteral("Exit destination must be a room number!");
    // A "~" as or inside the destination and letters in it are refused, and so is a "~" as the
    // key.
    QTest::newRow("tilde destination") << "1 3010 ~" << destination << "RoomTxt"
                                       << "3003"
                                       << "1 3010 3003";
    QTest::newRow("tilde inside the destination") << "1 3010 30~01" << destination << "RoomTxt"
                                                  << "3001"
                                                  << "1 3010 3001";
    QTest::newRow("letters as destination") << "1 3010 abc" << destination << "RoomTxt"
                                            << "4512"
                                            << "1 3010 4512";
    QTest::newRow("tilde key") << "1 ~ 3001" << QStringLiteral("Lock must be an object number!")
                               << "KeyValText"
                               << "3010"
                               << "1 3010 3001";
}

void ExitEditorTest::textThatIsNotANumberIsRefused() {
    QFETCH(QString, numbers);
    QFETCH(QString, error);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Lines world = worldLines();
    world[9] = numbers.toStdString();
    WorldFixture f(world);
    // Errors raised while the fixture loaded the altered lines are cleared, so that only the
    // dialog's refusal is counted.
    f.prompter.errors.clear();
    f.editExit(0, [&](QDialog& dialog) {
        press(dialog, "OKButton");
        // Refused: the dialog stays open and nothing is committed.
        QCOMPARE(f.prompter.errors, QStringList({error}));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.workingLines(), world);
        field<QLineEdit>(dialog, box.toLatin1().constData())->setText(typed);
        press(dialog, "OKButton");
        // After the correction the second OK adds no error, so the count stays at one and the
        // corrected numbers line is written.
        QCOMPARE(f.prompter.errors.size(), 1);
    });
    QCOMPARE(roomLines(f.workingLines(), "3000")[9], written.toStdString());
}

int main(int argc, char** argv) {
    // User settings are isolated before the QApplication is created; QTest::qExec then runs each
    // private slot as a test.
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    ExitEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExitEditorTest.moc"
