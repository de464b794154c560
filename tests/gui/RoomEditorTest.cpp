/*
 * Tests the world room editor (frmWorld) through RoomEditorFixture, which writes a zone's world
 * file and opens the editor on it. Each test drives the widgets by object name and checks two
 * things: the lines of the working copy, and the messages, questions and information the
 * ScriptedPrompter recorded. Edits are committed when focus leaves a field, when another window is
 * activated, on commitPendingEdit, on a terrain pick or on OK in a dialog. Scripted dialogs and
 * answers must be queued before the click that opens them.
 */
#include "gui/GuiTestSupport.h"
#include "gui/RoomEditorFixture.h"
#include "store/TextFile.h"
#include "ui/AppContext.h"
#include "ui/QtFatal.h"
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
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace quarven;

namespace {

using Lines = std::vector<std::string>;

// Zone 30 with rooms 3000, 3001 and 3003.
Lines threeRooms() {
    // In the vector, index 4 holds room 3000's flags and terrain, index 16 room 3001's and index
    // 26 room 3003's. Room 3002 is left out, so adding or cloning fills that gap. "#9999" and "$~"
    // close the file.
    return {"#3000",
            "The Gate~",
            "   A tall gate of iron.",
            "~",
            "30 0 1",
            "D0",
            "A road leads north.",
            "~",
            "gate~",
            "1 3010 3001",
            "S",
            "#3001",
            "The Temple Square~",
            "   You stand in a wide square.",
            "  Pigeons everywhere.",
            "~",
            "30 8 1",
            "E",
            "fountain~",
            "The water is clear.",
            "~",
            "S",
            "#3003",
            "The Avenue~",
            "   A long avenue.",
            "~",
            "30 0 2",
            "S",
            "#9999",
            "$~"};
}

using WorldFixture = quarven::test::RoomEditorFixture;
using quarven::test::roomLines;

QString typedOver(QLineEdit* box, const QString& text) {
    // Focus, select all and real key clicks replace the whole field as typing would. The field is
    // not committed until focus moves on.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    return box->text();
}

} // namespace

class RoomEditorTest : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTheFirstRoomAndTheZoneInTheCaption();
    void typedNameIsCommittedWhenFocusLeaves();
    void typedNameIsCommittedWhenAnotherWindowIsActivated();
    void renamingKeepsFlagBitsTheDefinitionFileLacks();
    void typedDescriptionIsReflowedWithIndentWhenFocusLeaves();
    void untouchedDescriptionKeepsItsLinesWhenFocusPasses();
    void terrainPickCommits();
    void flagPickerOkCommitsAndCancelDoesNot();
    void renumberOutcomes_data();
    void renumberOutcomes();
    void storedNumbersRaiseNothingWhenLeft_data();
    void storedNumbersRaiseNothingWhenLeft();
    void zoneZeroAddsRoomsInTheSkeletonsForm();
    void addRoomFillsTheFirstGap();
    void addRoomInAFullZoneSaysSoAndWritesNothing();
    void removeRoomAsksOnlyWhenConfirmIsOn_data();
    void removeRoomAsksOnlyWhenConfirmIsOn();
    void deleteKeyInTheListRemovesTheRoom();
    void removingTheLastRoomLeavesANewOne();
    void cloneRoomCopiesTheBodyUnderTheNextFreeNumber();
    void commitPendingEditKeepsTheLastTypedText();
    void commitPendingEditRenumbersATypedNumber();
    void removingAnExtraDescriptionAlwaysAsks();
    void anUnreadableRoomLeavesTheFormEmpty();
    void closingAfterAnEditAsksToSave();
    void missingWorldFileIsReportedAndTheWindowStaysEmpty();
    void missingTerrainFileEndsTheProgram();
    void unknownTerrainValueEndsTheProgram();
    void textTheReaderCannotNameIsShownAndKept();
    void unreadableLinesAreToldOnceWhenTheFileOpens();
    void editAfterTypingEditsTheSelectedExtraDescription();
};

void RoomEditorTest::loadShowsTheFirstRoomAndTheZoneInTheCaption() {
    WorldFixture f(threeRooms());
    QCOMPARE(f.window->windowTitle(),
             QStringLiteral("World - ") + QString::fromStdString(f.context.zone.areaPath(AreaKind::World)));
    QCOMPARE(f.listTexts(),
             QStringList({QStringLiteral("3000 - The Gate"), QStringLiteral("3001 - The Temple Square"),
                          QStringLiteral("3003 - The Avenue")}));
    QCOMPARE(f.child<QListWidget>("RoomList")->currentRow(), 0);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3000"));
    QCOMPARE(f.child<QLineEdit>("RoomName")->text(), QStringLiteral("The Gate"));
    QCOMPARE(f.child<QPlainTextEdit>("RoomDesc")->toPlainText(), QStringLiteral("   A tall gate of iron."));
    // Terrain 1 in "30 0 1" is shown as City, and flags 0 as no flags.
    QCOMPARE(f.child<QComboBox>("WldTerrain")->currentText(), QStringLiteral("City"));
    QCOMPARE(f.child<QLabel>("ExitTo0")->text(), QStringLiteral("3001"));
    QCOMPARE(f.child<QLabel>("ExitTo1")->text(), QString());
    QCOMPARE(f.child<QListWidget>("EDList")->count(), 0);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->maxLength(), 10);
    QCOMPARE(f.child<QLineEdit>("RoomName")->maxLength(), 75);
    QVERIFY(!f.child<QComboBox>("WldTerrain")->isEditable());

    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    // Flag value 8 in room 3001's "30 8 1" is shown as Indoors.
    QCOMPARE(f.child<QLabel>("RoomFlags")->text(), QStringLiteral("Indoors"));
    QCOMPARE(f.child<QListWidget>("EDList")->item(0)->text(), QStringLiteral("fountain"));
    // Only loading has happened, so no update has run and the working copy is still byte-for-byte
    // the input.
    QCOMPARE(f.window->runUpdateCount(), 0); // loading commits nothing
    QCOMPARE(f.workingLines(), threeRooms());
}

void RoomEditorTest::typedNameIsCommittedWhenFocusLeaves() {
    WorldFixture f(threeRooms());
    f.showActive();
    auto* name = f.child<QLineEdit>("RoomName");
    typedOver(name, QStringLiteral("The Great Gate"));
    // Moving focus to the description leaves the name field, and leaving it writes the name with
    // its trailing "~".
    f.child<QPlainTextEdit>("RoomDesc")->setFocus();

    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Great Gate~"));
    QCOMPARE(f.listTexts().first(), QStringLiteral("3000 - The Great Gate"));
    QCOMPARE(name->text(), QStringLiteral("The Great Gate"));
    // Only the edited room changes; room 3001 is left as it was.
    QCOMPARE(roomLines(f.workingLines(), "3001"), roomLines(threeRooms(), "3001"));
}

void RoomEditorTest::typedNameIsCommittedWhenAnotherWindowIsActivated() {
    WorldFixture f(threeRooms());
    f.showActive();
    auto* name = f.child<QLineEdit>("RoomName");
    typedOver(name, QStringLiteral("The Far Gate"));
    // Typing alone writes nothing; the old name is still in the working copy.
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Gate~")); // not left yet

    QWidget other;
    other.resize(200, 100);
    other.show();
    // Activating another window deactivates the editor, which commits the typed name without any
    // focus change inside the editor.
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Far Gate~"));
    QCOMPARE(f.listTexts().first(), QStringLiteral("3000 - The Far Gate"));
    QCOMPARE(name->text(), QStringLiteral("The Far Gate"));
    QVERIFY(f.prompter.errors.isEmpty());
}

void RoomEditorTest::renamingKeepsFlagBitsTheDefinitionFileLacks() {
    Lines world = threeRooms();
    // 1048584 is 8 (Indoors) plus 1048576, a bit the definition file does not name. Only Indoors
    // is shown, but a rename must write the full value back.
    world[4] = "30 1048584 1"; // Indoors and a bit RoomFlags.def does not name
    WorldFixture f(world);
    f.showActive();
    QCOMPARE(f.child<QLabel>("RoomFlags")->text(), QStringLiteral("Indoors"));
    typedOver(f.child<QLineEdit>("RoomName"), QStringLiteral("The Old Gate"));
    f.child<QPlainTextEdit>("RoomDesc")->setFocus();
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Old Gate~"));
    QCOMPARE(roomLines(f.workingLines(), "3000")[4], std::string("30 1048584 1"));
}

void RoomEditorTest::typedDescriptionIsReflowedWithIndentWhenFocusLeaves() {
    WorldFixture f(threeRooms());
    f.showActive();
    auto* desc = f.child<QPlainTextEdit>("RoomDesc");
    desc->setFocus();
    desc->selectAll();
    // The text is longer than one line, so it must be wrapped when committed.
    const QString words = QStringLiteral("The old gate stands open and its hinges are red with rust while "
                                         "the wind whistles through the bars and carries the smell of rain");
    QTest::keyClicks(desc, words);
    // Two Returns make a blank line between the paragraphs, and the second paragraph is typed with
    // two leading spaces.
    QTest::keyClick(desc, Qt::Key_Return);
    QTest::keyClick(desc, Qt::Key_Return);
    QTest::keyClicks(desc, QStringLiteral("  A sign hangs here."));
    f.child<QLineEdit>("RoomName")->setFocus();

    const Lines room = roomLines(f.workingLines(), "3000");
    const Lines expected = {"   The old gate stands open and its hinges are red with rust while",
                            "the wind whistles through the bars and carries the smell of rain",
                            "A sign hangs here."};
    QCOMPARE(Lines(room.begin() + 2, room.begin() + 5), expected);
    QCOMPARE(room[5], std::string("~"));
    QCOMPARE(desc->toPlainText(),
             QString::fromStdString(expected[0] + "\n" + expected[1] + "\n" + expected[2]));
}

void RoomEditorTest::untouchedDescriptionKeepsItsLinesWhenFocusPasses() {
    WorldFixture f(threeRooms());
    f.showActive();
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    f.child<QPlainTextEdit>("RoomDesc")->setFocus();
    f.child<QLineEdit>("RoomName")->setFocus();
    // An update did run on the focus change, but room 3001's two-line description with its own
    // indent was written back unchanged, because it was not typed over.
    QVERIFY(f.window->runUpdateCount() > 0);
    QCOMPARE(f.workingLines(), threeRooms());
}

void RoomEditorTest::terrainPickCommits() {
    WorldFixture f(threeRooms());
    auto* terrain = f.child<QComboBox>("WldTerrain");
    const int forest = terrain->findText(QStringLiteral("Forest"));
    QVERIFY(forest >= 0);
    terrain->setCurrentIndex(forest);
    // Setting the index alone does not commit; the activated signal does, as a user's pick would.
    // Forest is written as terrain 3.
    emit terrain->activated(forest);
    QCOMPARE(roomLines(f.workingLines(), "3000")[4], std::string("30 0 3"));
    QCOMPARE(terrain->currentText(), QStringLiteral("Forest"));
}

void RoomEditorTest::flagPickerOkCommitsAndCancelDoesNot() {
    WorldFixture f(threeRooms());
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    auto* flags = f.child<QLabel>("RoomFlags");

    f.prompter.dialogs.push_back([&](QDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (box->text() == QStringLiteral("Dark")) {
                box->setChecked(true);
            }
        }
        // Cancel throws away the ticked Dark box: neither the label nor the file changes.
        dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return dialog.result();
    });
    QTest::mouseClick(flags, Qt::LeftButton);
    QCOMPARE(flags->text(), QStringLiteral("Indoors"));
    QCOMPARE(f.workingLines(), threeRooms());

    f.prompter.dialogs.push_back([&](QDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (box->text() == QStringLiteral("Dark") || box->text() == QStringLiteral("No Magic")) {
                box->setChecked(true);
            }
        }
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    });
    QTest::mouseClick(flags, Qt::LeftButton);
    QCOMPARE(flags->text(), QStringLiteral("Dark, Indoors, No Magic"));
    // 137 is the old 8 (Indoors) plus the bits of Dark and No Magic, written at index 5 of room
    // 3001 (its flags line).
    QCOMPARE(roomLines(f.workingLines(), "3001")[5], std::string("30 137 1"));
    QVERIFY(f.prompter.dialogs.empty());
}

void RoomEditorTest::renumberOutcomes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("shown");

    // Zone 30 holds rooms 3000 to 3099, so 3100 is refused and the field falls back to 3000.
    QTest::newRow("above the zone") << QStringLiteral("3100")
                                    << QStringLiteral("Room number invalid for zone!")
                                    << QStringList({QStringLiteral("3000"), QStringLiteral("3001"),
                                                    QStringLiteral("3003")})
                                    << QStringLiteral("3000");
    QTest::newRow("taken") << QStringLiteral("3003") << QStringLiteral("This room number already exists!")
                           << QStringList(
                                  {QStringLiteral("3000"), QStringLiteral("3001"), QStringLiteral("3003")})
                           << QStringLiteral("3000");
    // A valid new number moves the room: 3000 disappears and the list stays sorted with 3002
    // between 3001 and 3003.
    QTest::newRow("moved between") << QStringLiteral("3002") << QString()
                                   << QStringList({QStringLiteral("3001"), QStringLiteral("3002"),
                                                   QStringLiteral("3003")})
                                   << QStringLiteral("3002");
    QTest::newRow("last of the zone")
        << QStringLiteral("3099") << QString()
        << QStringList({QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("3099")})
        << QStringLiteral("3099");
    // Leading zeros give the same number, so nothing moves and the field shows the plain form
    // again.
    QTest::newRow("same number with leading zeros")
        << QStringLiteral("003000") << QString()
        << QStringList({QStringLiteral("3000"), QStringLiteral("3001"), QStringLiteral("3003")})
        << QStringLiteral("3000");
    QTest::newRow("unchanged") << QStringLiteral("3000") << QString()
                               << QStringList({QStringLiteral("3000"), QStringLiteral("3001"),
                                               QStringLiteral("3003")})
                               << QStringLiteral("3000");
}

void RoomEditorTest::renumberOutcomes() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QStringList, numbers);
    QFETCH(QString, shown);

    WorldFixture f(threeRooms());
    f.showActive();
    typedOver(f.child<QLineEdit>("RoomNum"), typed);
    f.child<QLineEdit>("RoomName")->setFocus();

    QCOMPARE(f.prompter.errors, error.isEmpty() ? QStringList() : QStringList({error}));
    QStringList listed;
    for (const QString& entry : f.listTexts()) {
        // Only the number before the first space of each "number - name" entry is compared.
        listed << entry.section(QLatin1Char(' '), 0, 0);
    }
    QCOMPARE(listed, numbers);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), shown);
    QCOMPARE(f.child<QLineEdit>("RoomName")->text(), QStringLiteral("The Gate"));
    QCOMPARE(f.child<QListWidget>("RoomList")->currentItem()->text(), shown + QStringLiteral(" - The Gate"));
    if (error.isEmpty()) {
        const Lines room = roomLines(f.workingLines(), shown.toStdString());
        const Lines original = roomLines(threeRooms(), "3000");
        // A renumbered room keeps its whole body; only its header line differs.
        QCOMPARE(Lines(room.begin() + 1, room.end()), Lines(original.begin() + 1, original.end()));
    } else {
        // A refused number writes nothing at all.
        QCOMPARE(f.workingLines(), threeRooms());
    }
}

void RoomEditorTest::storedNumbersRaiseNothingWhenLeft_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<qlonglong>("zone");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The headers are stored in odd but readable forms: padded, with a trailing blank, or above
    // the zone's range. The shown column is the form the field must keep after it is left.
    QTest::newRow("zone 0 skeleton") << QStringLiteral("#000") << 0LL << QString() << QStringLiteral("000");
    QTest::newRow("zone 0 plain") << QStringLiteral("#0") << 0LL << QString() << QStringLiteral("0");
    QTest::newRow("zone 0 typed plain")
        << QStringLiteral("#001") << 0LL << QStringLiteral("1") << QStringLiteral("001");
    QTest::newRow("padded") << QStringLiteral("#03001") << 30LL << QString() << QStringLiteral("03001");
    QTest::newRow("short padded") << QStringLiteral("#05") << 30LL << QString() << QStringLiteral("05");
    QTest::newRow("padded typed plain")
        << QStringLiteral("#03001") << 30LL << QStringLiteral("3001") << QStringLiteral("03001");
    QTest::newRow("trailing blank") << QStringLiteral("#3001 ") << 30LL << QString()
                                    << QStringLiteral("3001");
    // 4711 is outside zone 30, yet it is not flagged because it was loaded, not typed.
    QTest::newRow("above the zone") << QStringLiteral("#4711") << 30LL << QString() << QStringLiteral("4711");
}

// A number field left as loaded (or holding the same number written another way) never raises a
// message and writes nothing; the room shows and commits under its header as read.
void RoomEditorTest::storedNumbersRaiseNothingWhenLeft() {
    QFETCH(QString, header);
    QFETCH(qlonglong, zone);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    const Lines world = {header.toStdString(),          "Odd Room~", "Odd.",  "~",
                         std::to_string(zone) + " 0 0", "S",         "#9999", "$~"};
    WorldFixture f(world, zone);
    f.showActive();
    auto* number = f.child<QLineEdit>("RoomNum");
    QCOMPARE(f.child<QLineEdit>("RoomName")->text(), QStringLiteral("Odd Room"));
    number->setFocus();
    if (!typed.isEmpty()) {
        typedOver(number, typed);
    }
    // Focus leaves the number field twice, and neither pass may raise a message or rewrite the
    // header.
    f.child<QLineEdit>("RoomName")->setFocus();
    number->setFocus();
    f.child<QLineEdit>("RoomName")->setFocus();
    QCOMPARE(f.prompter.errors, QStringList());
    QCOMPARE(number->text(), shown);
    QCOMPARE(f.workingLines(), world);

    typedOver(f.child<QLineEdit>("RoomName"), QStringLiteral("Renamed"));
    number->setFocus();
    QCOMPARE(f.prompter.errors, QStringList());
    Lines renamed = world;
    renamed[1] = "Renamed~";
    // A later rename rewrites the room under its header exactly as read; only the name line
    // changes.
    QCOMPARE(f.workingLines(), renamed);
}

void RoomEditorTest::zoneZeroAddsRoomsInTheSkeletonsForm() {
    WorldFixture f(
        {"#000", "New Room~", "Guess what?", "This is a new room!", "~", "0 0 0", "S", "#9999", "$~"}, 0);
    f.child<QPushButton>("RoomAdd")->click();
    // The add takes 001 and the clone of it takes 002, the next free number.
    f.window->CloneRoom();
    QCOMPARE(f.listTexts(), (QStringList{QStringLiteral("000 - New Room"), QStringLiteral("001 - New Room"),
                                         QStringLiteral("002 - New Room")}));
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("002"));
    QVERIFY(f.prompter.errors.isEmpty());
}

void RoomEditorTest::addRoomFillsTheFirstGap() {
    WorldFixture f(threeRooms());
    f.child<QPushButton>("RoomAdd")->click();
    QCOMPARE(f.listTexts(),
             QStringList({QStringLiteral("3000 - The Gate"), QStringLiteral("3001 - The Temple Square"),
                          QStringLiteral("3002 - New Room"), QStringLiteral("3003 - The Avenue")}));
    QCOMPARE(f.child<QListWidget>("RoomList")->currentRow(), 2);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3002"));
    QCOMPARE(roomLines(f.workingLines(), "3002"),
             Lines({"#3002", "New Room~", "Guess what?", "This is a new room!", "~", "30 0 0", "S"}));
}

void RoomEditorTest::addRoomInAFullZoneSaysSoAndWritesNothing() {
    Lines full;
    // One hundred five-line rooms, 3000 to 3099, fill every number of zone 30.
    for (int i = 0; i < 100; ++i) {
        const std::string number = std::to_string(3000 + i);
        for (const std::string& line : {"#" + number, std::string("Room ") + number + "~", std::string("~"),
                                        std::string("30 0 0"), std::string("S")}) {
            full.push_back(line);
        }
    }
    full.push_back("#9999");
    full.push_back("$~");
    WorldFixture f(full);
    f.child<QPushButton>("RoomAdd")->click();
    QCOMPARE(f.prompter.errors, QStringList({QStringLiteral("Zone is at max rooms!")}));
    QCOMPARE(f.workingLines(), full);
    QCOMPARE(f.listTexts().size(), 100);
}

void RoomEditorTest::removeRoomAsksOnlyWhenConfirmIsOn_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("removed");
    QTest::newRow("confirm off") << false << true << true;
    QTest::newRow("confirm on, yes") << true << true << true;
    QTest::newRow("confirm on, no") << true << false << false;
}

void RoomEditorTest::removeRoomAsksOnlyWhenConfirmIsOn() {
    QFETCH(bool, confirm);
    QFETCH(bool, answerYes);
    QFETCH(bool, removed);

    WorldFixture f(threeRooms());
    f.context.settings.confirmDelete = confirm;
    if (confirm) {
        // An answer is queued only when a question is expected. Without confirmation the removal
        // must not ask at all.
        f.prompter.answers.push_back(answerYes ? Prompter::Answer::Yes : Prompter::Answer::No);
    }
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    f.child<QPushButton>("RoomRemove")->click();

    QCOMPARE(f.prompter.questions,
             confirm ? QStringList({QStringLiteral("Are you really sure you want to delete this room?")})
                     : QStringList());
    if (removed) {
        QCOMPARE(f.listTexts(),
                 QStringList({QStringLiteral("3000 - The Gate"), QStringLiteral("3003 - The Avenue")}));
        // After row 1 is removed the selection moves to row 0, so room 3000 is shown.
        QCOMPARE(f.child<QListWidget>("RoomList")->currentRow(), 0);
        QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3000"));
        QVERIFY(roomLines(f.workingLines(), "3001").empty());
    } else {
        QCOMPARE(f.workingLines(), threeRooms());
        QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3001"));
    }
}

void RoomEditorTest::deleteKeyInTheListRemovesTheRoom() {
    WorldFixture f(threeRooms());
    auto* list = f.child<QListWidget>("RoomList");
    list->setCurrentRow(0);
    // Delete is sent to the list widget itself. Removing row 0 leaves row 0 selected, which is now
    // room 3001.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(f.listTexts(),
             QStringList({QStringLiteral("3001 - The Temple Square"), QStringLiteral("3003 - The Avenue")}));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3001"));
}

void RoomEditorTest::removingTheLastRoomLeavesANewOne() {
    WorldFixture f({"#3005", "Alone~", "~", "30 0 0", "S", "#9999", "$~"});
    f.child<QPushButton>("RoomRemove")->click();
    // The file always keeps a room: removing the only one creates "New Room" at the zone's first
    // number, 3000.
    QCOMPARE(f.listTexts(), QStringList({QStringLiteral("3000 - New Room")}));
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3000"));
}

void RoomEditorTest::cloneRoomCopiesTheBodyUnderTheNextFreeNumber() {
    WorldFixture f(threeRooms());
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    f.window->CloneRoom();
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QStringLiteral("3002"));
    QCOMPARE(f.child<QListWidget>("RoomList")->currentItem()->text(),
             QStringLiteral("3002 - The Temple Square"));
    const Lines original = roomLines(threeRooms(), "3001");
    const Lines copy = roomLines(f.workingLines(), "3002");
    QCOMPARE(Lines(copy.begin() + 1, copy.end()), Lines(original.begin() + 1, original.end()));
    QCOMPARE(roomLines(f.workingLines(), "3001"), original);
    // Cloning leaves clone.tmp in the program directory.
    QVERIFY(std::filesystem::exists(f.dir.file("clone.tmp")));
}

void RoomEditorTest::commitPendingEditKeepsTheLastTypedText() {
    WorldFixture f(threeRooms());
    f.showActive();
    auto* name = f.child<QLineEdit>("RoomName");
    typedOver(name, QStringLiteral("Still Typing"));
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Gate~")); // not left yet
    // commitPendingEdit writes the typed text without moving focus away from the field.
    f.window->commitPendingEdit();
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("Still Typing~"));
    QCOMPARE(name->text(), QStringLiteral("Still Typing"));
    QCOMPARE(name->hasFocus(), true);

    const int commits = f.window->runUpdateCount();
    // With nothing left pending, a second call runs no update; the update counter proves it.
    f.window->commitPendingEdit(); // nothing pending any more
    QCOMPARE(f.window->runUpdateCount(), commits);
}

void RoomEditorTest::commitPendingEditRenumbersATypedNumber() {
    WorldFixture f(threeRooms());
    f.showActive();
    typedOver(f.child<QLineEdit>("RoomNum"), QStringLiteral("3050"));
    f.window->commitPendingEdit();
    // The room moves from 3000 to 3050 and is listed last, after 3003.
    QCOMPARE(f.listTexts().last(), QStringLiteral("3050 - The Gate"));
    QVERIFY(roomLines(f.workingLines(), "3000").empty());
}

void RoomEditorTest::removingAnExtraDescriptionAlwaysAsks() {
    Lines world = threeRooms();
    // Give room 3001 three extra descriptions.
    const auto at = std::find(world.begin(), world.end(), "#3003") - 1;
    world.insert(
        at, {"E", "statue~", "A marble statue.", "~", "E", "bench~", "A stone bench.", "Worn smooth.", "~"});
    WorldFixture f(world);
    // Confirmation is turned off to show that removing an extra description asks anyway.
    f.context.settings.confirmDelete = false;
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    auto* extras = f.child<QListWidget>("EDList");
    QCOMPARE(extras->count(), 3);

    f.child<QPushButton>("EDRemove")->click(); // nothing selected: nothing asked
    QVERIFY(f.prompter.questions.isEmpty());

    extras->setCurrentRow(0);
    f.prompter.answers.push_back(Prompter::Answer::No);
    f.child<QPushButton>("EDRemove")->click();
    QCOMPARE(f.prompter.questions,
             QStringList({QStringLiteral("Are you sure you want to delete this extra description?")}));
    // No keeps the file unchanged.
    QCOMPARE(f.workingLines(), world);

    extras->setCurrentRow(0);
    f.prompter.answers.push_back(Prompter::Answer::Yes);
    f.child<QPushButton>("EDRemove")->click();
    QCOMPARE(extras->count(), 2);
    // Row 0, fountain, is removed, and statue and bench remain in order.
    QCOMPARE(extras->item(0)->text(), QStringLiteral("statue"));
    QCOMPARE(extras->item(1)->text(), QStringLiteral("bench"));
    const Lines room = roomLines(f.workingLines(), "3001");
    // The last 10 lines of room 3001 are the two remaining entries (4 and 5 lines) followed by
    // "S".
    const Lines tail(room.end() - 10, room.end());
    QCOMPARE(tail, Lines({"E", "statue~", "A marble statue.", "~", "E", "bench~", "A stone bench.",
                          "Worn smooth.", "~", "S"}));
}

void RoomEditorTest::anUnreadableRoomLeavesTheFormEmpty() {
    WorldFixture f(threeRooms());
    // With the working copy deleted, selecting a room cannot read it.
    std::filesystem::remove(f.context.zone.workingPath(AreaKind::World));
    f.child<QListWidget>("RoomList")->setCurrentRow(2);
    QCOMPARE(f.child<QLineEdit>("RoomNum")->text(), QString());
    QCOMPARE(f.child<QLineEdit>("RoomName")->text(), QString());
    f.window->RunUpdate(); // no room shown: nothing is written
    // RunUpdate with no room shown must not recreate the working copy.
    QVERIFY(!std::filesystem::exists(f.context.zone.workingPath(AreaKind::World)));
    QVERIFY(f.prompter.errors.isEmpty());
}

void RoomEditorTest::closingAfterAnEditAsksToSave() {
    WorldFixture f(threeRooms());
    f.showActive();
    typedOver(f.child<QLineEdit>("RoomName"), QStringLiteral("Changed"));
    f.prompter.answers.push_back(Prompter::Answer::Cancel);
    // Cancel keeps the window open and sets the zone's cancel flag, and the edit stays in the
    // working copy.
    QVERIFY(!f.window->close());
    QCOMPARE(f.prompter.questions,
             QStringList({QStringLiteral("Do you want to save the changes to your world file?")}));
    QVERIFY(f.context.zone.cancel);
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("Changed~"));

    f.prompter.answers.push_back(Prompter::Answer::Yes);
    // Yes saves: the changed name reaches the zone's world file itself, not only the working copy.
    QVERIFY(f.window->close());
    QCOMPARE(roomLines(readLines(f.context.zone.areaPath(AreaKind::World)).value_or(Lines()), "3000")[1],
             std::string("Changed~"));
    QVERIFY(f.prompter.errors.isEmpty());
}

void RoomEditorTest::missingWorldFileIsReportedAndTheWindowStaysEmpty() {
    // The fixture does not load, so the world file can be removed before Load runs.
    WorldFixture f(threeRooms(), 30, false);
    std::filesystem::remove(f.context.zone.areaPath(AreaKind::World));
    f.window->Load();
    QCOMPARE(f.prompter.errors,
             QStringList({QString::fromStdString(f.context.zone.areaPath(AreaKind::World)) +
                          QStringLiteral(" is missing or has been moved.")}));
    // The missing file sets the zone's abort flag, and the caption has no path.
    QVERIFY(f.context.zone.abort);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("World"));
    QCOMPARE(f.listTexts(), QStringList());
    f.child<QPushButton>("RoomAdd")->click(); // nothing to add to
    // With no file loaded, RoomAdd writes nothing into the zone directory.
    QVERIFY(!std::filesystem::exists(f.dir.file("zone/30.wtp")));
    QVERIFY(f.window->close()); // no question while the abort flag is set
}

void RoomEditorTest::missingTerrainFileEndsTheProgram() {
    WorldFixture f(threeRooms(), 30, false);
    std::filesystem::remove(f.dir.file("def/WorldTerrain.def"));
    f.window->Load();
    QCOMPARE(f.prompter.errors,
             QStringList({QStringLiteral("Def file WorldTerrain.def is missing! Please reinstall")}));
    // The fixture's destructor resets the ending state, so the next test starts clean.
    QVERIFY(programEnding());
}

void RoomEditorTest::unknownTerrainValueEndsTheProgram() {
    Lines world = threeRooms();
    // Terrain 99 is not in the terrain list.
    world[26] = "30 0 99"; // room 3003's terrain
    WorldFixture f(world);
    // Loading alone does not trip on terrain 99; only showing room 3003 does, with one error that
    // names the definition file.
    QVERIFY(!programEnding());
    f.child<QListWidget>("RoomList")->setCurrentRow(2);
    QCOMPARE(f.prompter.errors.size(), 1);
    QVERIFY(f.prompter.errors.first().contains(QStringLiteral("WorldTerrain.def")));
    QVERIFY(programEnding());
    f.window->RunUpdate(); // nothing is written once the program is ending
    // Once the program is ending, RunUpdate leaves the working copy untouched.
    QCOMPARE(f.workingLines(), world);
}

void RoomEditorTest::textTheReaderCannotNameIsShownAndKept() {
    Lines world = threeRooms();
    // The flags are letters, not a number, and there are four terrain fields instead of one. The
    // editor must show and keep both as they are.
    world[4] = "30 cg 0 0 0 0"; // letter flags, four-field terrain
    WorldFixture f(world);
    f.showActive();
    QVERIFY(!programEnding());
    QCOMPARE(f.child<QLabel>("RoomFlags")->text(), QStringLiteral("cg"));
    // The unknown terrain is shown as an extra "(not listed)" entry.
    QCOMPARE(f.child<QComboBox>("WldTerrain")->currentText(), QStringLiteral("0 0 0 0 (not listed)"));
    typedOver(f.child<QLineEdit>("RoomName"), QStringLiteral("The Old Gate"));
    f.child<QPlainTextEdit>("RoomDesc")->setFocus();
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Old Gate~"));
    QCOMPARE(roomLines(f.workingLines(), "3000")[4], std::string("30 cg 0 0 0 0"));

    auto* terrain = f.child<QComboBox>("WldTerrain");
    const int forest = terrain->findText(QStringLiteral("Forest"));
    terrain->setCurrentIndex(forest);
    emit terrain->activated(forest);
    // Picking Forest replaces the four terrain fields with 3 and keeps the letter flags. The extra
    // entry is then removed from the list.
    QCOMPARE(roomLines(f.workingLines(), "3000")[4], std::string("30 cg 3"));
    QCOMPARE(terrain->findText(QStringLiteral("0 0 0 0 (not listed)")), -1);
    QVERIFY(f.prompter.errors.isEmpty());
}

void RoomEditorTest::unreadableLinesAreToldOnceWhenTheFileOpens() {
    {
        WorldFixture plain(threeRooms());
        // A file with nothing odd in it gives no information message.
        QVERIFY(plain.prompter.informations.isEmpty());
    }
    Lines world = threeRooms();
    // Index 10 is room 3000's "S", so "T 24" becomes the room's 11th line (counting from 1). The
    // flags at index 4 are its 5th line.
    world.insert(world.begin() + 10, "T 24"); // inside room 3000, before its "S"
    world[4] = "30 cg 1";
    WorldFixture f(world);
    const QString file = QString::fromStdString(f.context.zone.areaPath(AreaKind::World));
    QCOMPARE(
        f.prompter.informations,
        QStringList{QStringLiteral("Some lines of ") + file +
                    QStringLiteral(" cannot be read by Quarven. What happens to them when the room holding "
                                   "them is changed:\n"
                                   "Room 3000, line 5: flags \"cg\" are not a number; they are kept until "
                                   "the flags are changed\n"
                                   "Room 3000, line 11: \"T 24\" will be dropped")});
    f.showActive();
    typedOver(f.child<QLineEdit>("RoomName"), QStringLiteral("The Old Gate"));
    f.child<QPlainTextEdit>("RoomDesc")->setFocus();
    QCOMPARE(roomLines(f.workingLines(), "3000")[1], std::string("The Old Gate~"));
    // The message is given once, when the file opens; a later edit adds no second one.
    QCOMPARE(f.prompter.informations.size(), 1);
}

void RoomEditorTest::editAfterTypingEditsTheSelectedExtraDescription() {
    Lines world = threeRooms();
    const auto at = std::find(world.begin(), world.end(), "#3003") - 1;
    world.insert(at, {"E", "statue~", "A marble statue.", "~", "E", "bench~", "A stone bench.", "~"});
    WorldFixture f(world);
    f.showActive();
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    auto* extras = f.child<QListWidget>("EDList");
    QCOMPARE(extras->count(), 3);
    // Row 1 is statue; fountain is row 0 and bench row 2.
    extras->setCurrentRow(1);
    typedOver(f.child<QLineEdit>("RoomName"), QStringLiteral("The Quiet Square"));

    QString keywords;
    f.prompter.dialogs.push_back([&keywords](QDialog& dialog) {
        keywords = quarven::test::field<QLineEdit>(dialog, "EDK")->text();
        return int(QDialog::Rejected);
    });
    // The press moves the focus to the button, which commits the name and reads the room again.
    QTest::mouseClick(f.child<QPushButton>("EDEdit"), Qt::LeftButton);
    QCOMPARE(roomLines(f.workingLines(), "3001")[1], std::string("The Quiet Square~"));
    QVERIFY(f.prompter.dialogs.empty());
    // Even though the commit reads the room again, the selected entry is kept, and the edit dialog
    // opens on statue.
    QCOMPARE(keywords, QStringLiteral("statue"));
    QCOMPARE(extras->currentRow(), 1);

    // Another room starts with no entry selected.
    f.child<QListWidget>("RoomList")->setCurrentRow(0);
    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    // Switching rooms and back clears the extra-description selection.
    QVERIFY(extras->selectedItems().isEmpty());
}

int main(int argc, char** argv) {
    // User settings are isolated before the QApplication is created, as in the print test. The
    // platform is left to the environment, which the window activation tests need.
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    RoomEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RoomEditorTest.moc"
