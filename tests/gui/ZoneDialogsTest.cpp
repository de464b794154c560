/*
 * Drives the zone editor's add and edit dialogs through a scripted prompter, and checks both the
 * list the editor shows and the working zone file it commits. Each test builds a DialogFixture on
 * zone 30, selects an entry and clicks a button. The fixture queues a handler on the prompter;
 * when the dialog runs, the handler checks and fills its controls and then presses OK or Cancel.
 * Free helpers find controls by object name and imitate a user's choices. Outcomes are read
 * through listTexts, selectedIndex, runUpdateCount and workingLines. In those lines, indexes 0 to
 * 3 are the header, and entries 0 to 8 sit at indexes 4 to 12.
 */
#include "gui/GuiTestSupport.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtFatal.h"
#include "zone/DialogTestZone.h"
#include "zone/EquipSlots.h"
#include "zone/frmZone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace quarven;
using namespace quarven::test;

namespace {

using Handler = std::function<void(QDialog&)>;

// The keep of zone 30 with its four area files (a few more rooms and objects than the keep's
// listing), and the zone editor on it.
struct DialogFixture {
    // The initialiser uses dir.path(). This works only because dir is declared before context, so
    // that member order must stay.
    explicit DialogFixture(const Lines& zoneLines = keepZoneFile()) : context(dir.path()) {
        dir.installDefaultDefs();
        context.zone.zoneNumber = 30;
        context.zone.zoneName = "The Old Keep";
        // Only the zone file varies from test to test. The world and object files are the dialog
        // variants, and the mob file is the keep's own.
        context.zone.areaPaths = {
            dir.writeLines("zone/30.wld", dialogWorldFile()), dir.writeLines("zone/30.mob", keepMobFile()),
            dir.writeLines("zone/30.obj", dialogObjectFile()), dir.writeLines("zone/30.zon", zoneLines)};
        window = std::make_unique<frmZone>(context);
        window->Load();
    }
    // The window is destroyed before the program-ending flag is cleared. The other members then go
    // in reverse declaration order, so the prompter goes last.
    ~DialogFixture() {
        window.reset();
        resetProgramEnding();
    }
    // Copying is deleted because the window is built on this fixture's own context and directory.
    DialogFixture(const DialogFixture&) = delete;
    DialogFixture& operator=(const DialogFixture&) = delete;

    // Returns null when the window has no push button with that object name.
    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Reads the working zone file that commits write. A missing or unreadable file gives an empty
    // Lines rather than a failure.
    Lines workingLines() const {
        return readLines(context.zone.workingPath(AreaKind::Zone)).value_or(Lines());
    }

    // Collects every row of ZoneText in order. A placeholder row reads as an empty string.
    QStringList listTexts() const {
        QStringList texts;
        auto* list = window->findChild<QListWidget*>(QStringLiteral("ZoneText"));
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }

    // Clicks the window's button; the dialog it opens is handed to handler, which answers it by
    // pressing a button or closing it. The dialog's name is checked.
    void open(const char* buttonName, const char* dialogName, Handler handler) {
        // Lets the check after the click tell a dialog that never appeared from one that did.
        bool opened = false;
        // The handler is queued before the click. What it returns is the dialog's result after the
        // handler has run, and the prompter hands that back to the editor.
        prompter.dialogs.push_back([&](QDialog& dialog) {
            opened = true;
            dialog.show();
            // On failure QCOMPARE does a plain return from the function it is in. Calling it
            // inside a lambda keeps that return out of this handler, which has to return a result.
            [&] { QCOMPARE(dialog.objectName(), QString::fromLatin1(dialogName)); }();
            handler(dialog);
            return dialog.result();
        });
        button(buttonName)->click();
        QVERIFY2(opened, dialogName);
    }

    // Declared first, so it is built before the window and outlives it.
    ScriptedPrompter prompter;
    TempDir dir;
    AppContext context;
    std::unique_ptr<frmZone> window;
};

// Finds a control by object name anywhere under the dialog. If none has that name, it logs a
// warning naming the control and returns null.
template <typename T> T* field(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        qWarning("no control %s", name);
    }
    return found;
}

// Lists the combo box items in order, so whole lists can be compared.
QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts << box->itemText(i);
    }
    return texts;
}

// Picks the item with exactly this text, as a user would. Qt sends activated only for user
// choices, not for setCurrentIndex, so the signal is emitted by hand to run the dialog's handlers.
// The test fails if the box or the text is missing.
void choose(QDialog& dialog, const char* name, const QString& text) {
    auto* box = field<QComboBox>(dialog, name);
    QVERIFY(box);
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void press(QDialog& dialog, const char* name) {
    field<QPushButton>(dialog, name)->click();
}

// Selecting everything first makes the typed keys replace the text rather than add to it. Typing
// through QTest also keeps the field's length limit, which setText would bypass.
void typeInto(QDialog& dialog, const char* name, const QString& text) {
    auto* box = field<QLineEdit>(dialog, name);
    box->selectAll();
    QTest::keyClicks(box, text);
}

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The list text of the keep's first entry; note the two spaces before Max Existing.
const QString kMobEntry =
    text("Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]");

} // namespace

// Each slot builds its own fixture, so the only state that carries between slots is the
// program-ending flag, which init clears.
class ZoneDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the program-ending flag before every slot, so a test that ended the program does not
    // affect the next.
    void init() { resetProgramEnding(); }

    void addMobPutsTheEntryInPlaceAndCommits();
    void aMobNotFromThisZoneIsTypedByNumber();
    void choosingAListEntryAfterTypingReplacesTheNumber();
    void eachDialogHasItsCaptionAndControls_data();
    void eachDialogHasItsCaptionAndControls();
    void cancelTakesThePlaceholderOut_data();
    void cancelTakesThePlaceholderOut();
    void okWithAnEmptyFieldLeavesTheDialogOpen();
    void editThenOkGivesTheSameEntry_data();
    void editThenOkGivesTheSameEntry();
    void editChangesTheEntryAndCommits();
    void editThenCancelOrCloseKeepsTheEntry();
    void editOfASpacerBarOpensNothing();
    void editModeShowsARoomTheListLacks();
    void theSlotListFollowsTheObject();
    void theDoorDialogListsExitsAndStatesAndTheWayBack();
    void anExitWithoutDoorIsTold();
    void notListedOffersNoExitsAndSaysWhy();
    void putIsPresetFromALoadObjectEntry();
    void putOnlyFromALoadObjectOrGiveEntry();
};

void ZoneDialogsTest::addMobPutsTheEntryInPlaceAndCommits() {
    DialogFixture f;
    f.window->selectEntry(8); // the last entry, a spacer bar
    f.open("AddMob", "frmZoneM", [&](QDialog& dialog) {
        QCOMPARE(f.listTexts().size(), 10);
        QCOMPARE(f.listTexts()[9], QString());
        QCOMPARE(f.window->selectedIndex(), 9);
        QCOMPARE(field<QLineEdit>(dialog, "MaxExist")->text(), QStringLiteral("1"));
        QVERIFY(!field<QLineEdit>(dialog, "MobNZ")->isEnabled());
        choose(dialog, "MobZ", QStringLiteral("3001 - the keep guard"));
        QCOMPARE(field<QLineEdit>(dialog, "MobNZ")->text(), QStringLiteral("3001 - the keep guard"));
        QVERIFY(!field<QLineEdit>(dialog, "MobNZ")->isEnabled());
        choose(dialog, "RoomZ", QStringLiteral("3005 - The Gatehouse"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[9], kMobEntry);
    QCOMPARE(f.window->selectedIndex(), 9);
    QCOMPARE(f.window->runUpdateCount(), 1);
    const Lines lines = f.workingLines();
    // An M line holds the mob, its max existing and its room, in that order. The 3150 test below
    // confirms this, where 2 is written in the max existing place.
    QCOMPARE(lines[12], std::string("*"));
    QCOMPARE(lines[13], std::string("M 0 3001 1 3005"));
    QCOMPARE(lines[14], std::string("*"));
    QCOMPARE(lines[15], std::string("S"));
}

void ZoneDialogsTest::aMobNotFromThisZoneIsTypedByNumber() {
    DialogFixture f;
    f.open("AddMob", "frmZoneM", [&](QDialog& dialog) {
        choose(dialog, "MobZ", QStringLiteral("Not from this zone."));
        auto* number = field<QLineEdit>(dialog, "MobNZ");
        QVERIFY(number->isEnabled());
        QCOMPARE(number->text(), QString());
        QTest::keyClicks(number, QStringLiteral("3150"));
        choose(dialog, "RoomZ", QStringLiteral("3005 - The Gatehouse"));
        typeInto(dialog, "MaxExist", QStringLiteral("2"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[1], text("Load Mob [3150] in room [3005 - The Gatehouse]  Max Existing:[2]"));
    QCOMPARE(f.workingLines()[5], std::string("M 0 3150 2 3005"));
    QCOMPARE(f.workingLines()[6], std::string("G 1 3010 5"));
}

// After a number has been typed, choosing a zone object again overwrites the number with the list
// text and disables the field again. The committed line uses 3013, not 3150.
void ZoneDialogsTest::choosingAListEntryAfterTypingReplacesTheNumber() {
    DialogFixture f;
    f.open("AddGive", "frmZoneG", [&](QDialog& dialog) {
        choose(dialog, "ObjZ", QStringLiteral("Not from this zone."));
        QTest::keyClicks(field<QLineEdit>(dialog, "ObjNZ"), QStringLiteral("3150"));
        choose(dialog, "ObjZ", QStringLiteral("3013 - a bucket"));
        QCOMPARE(field<QLineEdit>(dialog, "ObjNZ")->text(), QStringLiteral("3013 - a bucket"));
        QVERIFY(!field<QLineEdit>(dialog, "ObjNZ")->isEnabled());
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[1], text("---Give [3013 - a bucket] to above mob.  Max Existing:[1]"));
    QCOMPARE(f.workingLines()[5], std::string("G 1 3013 1"));
}

// One row per add dialog: the button that opens it, the dialog's object name and caption, its
// labels, the controls that must exist, and the maximum length of MaxExist. A maxLimit of 0 skips
// that check.
void ZoneDialogsTest::eachDialogHasItsCaptionAndControls_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<int>("maxLimit");
    // Only the mob dialog has a RoomNZ field and a MaxExist length of 32767; the other dialogs
    // with that field use 6.
    QTest::newRow("mob") << QStringLiteral("AddMob") << QStringLiteral("frmZoneM") << QStringLiteral("Mob")
                         << QStringList{QStringLiteral("Load Mob:"), QStringLiteral("In room:"),
                                        QStringLiteral("Max Existing:")}
                         << QStringList{QStringLiteral("MobZ"), QStringLiteral("MobNZ"),
                                        QStringLiteral("RoomZ"), QStringLiteral("RoomNZ"),
                                        QStringLiteral("MaxExist")}
                         << 32767;
    QTest::newRow("object") << QStringLiteral("AddObj") << QStringLiteral("frmZoneO")
                            << QStringLiteral("Load Object")
                            << QStringList{QStringLiteral("Load Object:"), QStringLiteral("In room:"),
                                           QStringLiteral("Max Existing:")}
                            << QStringList{QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"),
                                           QStringLiteral("RoomZ"), QStringLiteral("MaxExist")}
                            << 6;
    // The second give label includes its run of spaces, and it must match exactly.
    QTest::newRow("give")
        << QStringLiteral("AddGive") << QStringLiteral("frmZoneG") << QStringLiteral("Give")
        << QStringList{QStringLiteral("Give Object:"),
                       QStringLiteral("to current mob.                                      Max Existing:")}
        << QStringList{QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"), QStringLiteral("MaxExist")} << 6;
    QTest::newRow("equip") << QStringLiteral("AddEquip") << QStringLiteral("frmZoneE")
                           << QStringLiteral("Equip")
                           << QStringList{QStringLiteral("Equip Object:"), QStringLiteral("to load slot:"),
                                          QStringLiteral("Max Existing:")}
                           << QStringList{QStringLiteral("ObjZ"), QStringLiteral("ObjNZ"),
                                          QStringLiteral("LoadSlot"), QStringLiteral("MaxExist")}
                           << 6;
    QTest::newRow("door") << QStringLiteral("AddDoor") << QStringLiteral("frmZoneD")
                          << QStringLiteral("Door State")
                          << QStringList{QStringLiteral("Room:"), QStringLiteral("Exit:"),
                                         QStringLiteral("State:")}
                          << QStringList{QStringLiteral("Room"), QStringLiteral("ExitDir"),
                                         QStringLiteral("DoorState"), QStringLiteral("SetReturn")}
                          << 0;
    QTest::newRow("remove")
        << QStringLiteral("AddRemove") << QStringLiteral("frmZoneR") << QStringLiteral("Remove")
        << QStringList{QStringLiteral("Remove from Room:"), QStringLiteral("Remove Object:")}
        << QStringList{QStringLiteral("RoomZ"), QStringLiteral("ObjZ"), QStringLiteral("ObjNZ")} << 0;
    // Put opens from a load object entry.
    QTest::newRow("put") << QStringLiteral("AddPut") << QStringLiteral("frmZoneP")
                         << QStringLiteral("Put Object")
                         << QStringList{QStringLiteral("Put:"), QStringLiteral("In:"),
                                        QStringLiteral("Max Existing:")}
                         << QStringList{QStringLiteral("ObjZ0"), QStringLiteral("ObjNZ0"),
                                        QStringLiteral("ObjZ1"), QStringLiteral("ObjNZ1"),
                                        QStringLiteral("MaxExist")}
                         << 6;
}

// Entry 4 is a Load Object entry, so AddPut also gets a dialog. Every row ends by pressing Cancel.
void ZoneDialogsTest::eachDialogHasItsCaptionAndControls() {
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, controls);
    QFETCH(int, maxLimit);
    DialogFixture f;
    f.window->selectEntry(4);
    f.open(button.toLatin1().constData(), dialog.toLatin1().constData(), [&](QDialog& shown) {
        QCOMPARE(shown.windowTitle(), caption);
        QVERIFY(!(shown.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QStringList shownLabels;
        // Labels are compared in the order findChildren returns them. The Note label is left out
        // because it carries state messages.
        for (QLabel* label : shown.findChildren<QLabel*>()) {
            if (label->objectName() != QStringLiteral("Note")) {
                shownLabels << label->text();
            }
        }
        QCOMPARE(shownLabels, labels);
        for (const QString& name : controls) {
            QVERIFY2(shown.findChild<QWidget*>(name), qPrintable(name));
        }
        if (maxLimit > 0) {
            QCOMPARE(field<QLineEdit>(shown, "MaxExist")->maxLength(), maxLimit);
        }
        QCOMPARE(field<QPushButton>(shown, "OKButton")->text(), QStringLiteral("OK"));
        QCOMPARE(field<QPushButton>(shown, "CancelButton")->text(), QStringLiteral("Cancel"));
        QVERIFY(field<QPushButton>(shown, "OKButton")->isDefault());
        press(shown, "CancelButton");
    });
}

// Rows cover six add dialogs, each dismissed once by Cancel and once by the frame, with entry 2
// selected. The last row starts with nothing selected. Put is not included, since it opens only
// from a Load Object or Give entry.
void ZoneDialogsTest::cancelTakesThePlaceholderOut_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byFrame");
    QTest::addColumn<int>("selected");
    for (const char* button : {"AddMob", "AddGive", "AddEquip", "AddObj", "AddDoor", "AddRemove"}) {
        QTest::addRow("%s cancelled", button) << QString::fromLatin1(button) << false << 2;
        QTest::addRow("%s closed by its frame", button) << QString::fromLatin1(button) << true << 2;
    }
    QTest::addRow("nothing selected") << QStringLiteral("AddMob") << true << -1;
}

// While the dialog is open, the list must hold one extra empty row right after the selection. With
// entry 2 selected that is row 3; with nothing selected (-1) it is row 0. Dismissing the dialog
// must remove that row, restore the selection, skip the commit and leave the file as it was.
void ZoneDialogsTest::cancelTakesThePlaceholderOut() {
    QFETCH(QString, button);
    QFETCH(bool, byFrame);
    QFETCH(int, selected);
    DialogFixture f;
    f.window->selectEntry(selected);
    const QStringList before = f.listTexts();
    const Lines written = f.workingLines();
    bool placeholder = false;
    // Queued directly instead of through open(), so the placeholder can be checked while the
    // dialog is still up.
    f.prompter.dialogs.push_back([&](QDialog& dialog) {
        dialog.show();
        // Evaluated while the dialog is open; the checks after the click only see the restored
        // list.
        placeholder = f.listTexts().size() == before.size() + 1 &&
                      f.listTexts()[selected < 0 ? 0 : selected + 1].isEmpty();
        if (byFrame) {
            dialog.close();
        } else {
            press(dialog, "CancelButton");
        }
        return dialog.result();
    });
    f.button(button.toLatin1().constData())->click();
    QVERIFY(placeholder);
    QCOMPARE(f.listTexts(), before);
    QCOMPARE(f.window->selectedIndex(), selected);
    QCOMPARE(f.window->runUpdateCount(), 0);
    QCOMPARE(f.workingLines(), written);
}

// OK is pressed three times with something missing: first no object, then no room, then an empty
// Max Existing. None of these may accept, close the dialog or report through the prompter. Only
// the fourth press accepts, and the spy counts across all four.
void ZoneDialogsTest::okWithAnEmptyFieldLeavesTheDialogOpen() {
    DialogFixture f;
    f.open("AddObj", "frmZoneO", [&](QDialog& dialog) {
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        press(dialog, "OKButton");
        choose(dialog, "ObjZ", QStringLiteral("3011 - a chest"));
        press(dialog, "OKButton"); // no room yet
        field<QLineEdit>(dialog, "MaxExist")->clear();
        choose(dialog, "RoomZ", QStringLiteral("3006 - The Well"));
        press(dialog, "OKButton"); // no max existing
        QCOMPARE(accepted.count(), 0);
        QVERIFY(dialog.isVisible());
        typeInto(dialog, "MaxExist", QStringLiteral("3"));
        press(dialog, "OKButton");
        QCOMPARE(accepted.count(), 1);
    });
    QCOMPARE(f.listTexts()[1],
             text("Load Object [3011 - a chest] in room [3006 - The Well]  Max Existing:[3]"));
    // An O line holds the object, its max existing and its room, in the same order as an M line.
    QCOMPARE(f.workingLines()[5], std::string("O 0 3011 3 3006"));
    QVERIFY(f.prompter.errors.isEmpty());
    QVERIFY(f.prompter.informations.isEmpty());
}

// Every non-spacer entry of the keep, paired with the dialog its edit opens. Rows 3 and 8 are
// spacers and are not listed.
void ZoneDialogsTest::editThenOkGivesTheSameEntry_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("load mob") << 0 << QStringLiteral("frmZoneM");
    QTest::newRow("give") << 1 << QStringLiteral("frmZoneG");
    QTest::newRow("equip") << 2 << QStringLiteral("frmZoneE");
    QTest::newRow("load object") << 4 << QStringLiteral("frmZoneO");
    QTest::newRow("put") << 5 << QStringLiteral("frmZoneP");
    QTest::newRow("door") << 6 << QStringLiteral("frmZoneD");
    QTest::newRow("remove") << 7 << QStringLiteral("frmZoneR");
}

// Editing an entry and pressing OK unchanged must keep the list and the selection, commit once,
// and write the file back exactly as keepZoneFile. This is the round trip from file line to dialog
// and back.
void ZoneDialogsTest::editThenOkGivesTheSameEntry() {
    QFETCH(int, row);
    QFETCH(QString, dialog);
    DialogFixture f;
    f.window->selectEntry(row);
    const QStringList before = f.listTexts();
    f.open("EditEntry", dialog.toLatin1().constData(), [&](QDialog& shown) {
        // The entry stays in the list while its dialog is open.
        QCOMPARE(f.listTexts(), before);
        press(shown, "OKButton");
    });
    QCOMPARE(f.listTexts(), before);
    QCOMPARE(f.window->selectedIndex(), row);
    QCOMPARE(f.window->runUpdateCount(), 1);
    QCOMPARE(f.workingLines(), keepZoneFile());
}

void ZoneDialogsTest::editChangesTheEntryAndCommits() {
    DialogFixture f;
    f.window->selectEntry(1);
    f.open("EditEntry", "frmZoneG", [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "ObjZ")->currentText(), QStringLiteral("3010 - a loaf of bread"));
        QCOMPARE(field<QLineEdit>(dialog, "ObjNZ")->text(), QStringLiteral("3010 - a loaf of bread"));
        QCOMPARE(field<QLineEdit>(dialog, "MaxExist")->text(), QStringLiteral("5"));
        typeInto(dialog, "MaxExist", QStringLiteral("7"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[1], text("---Give [3010 - a loaf of bread] to above mob.  Max Existing:[7]"));
    QCOMPARE(f.workingLines()[5], std::string("G 1 3010 7"));
    QCOMPARE(f.listTexts().size(), 9);
}

// One fixture runs the edit twice, first closed by Cancel and then by the frame. Max Existing was
// changed to 9, yet neither pass commits.
void ZoneDialogsTest::editThenCancelOrCloseKeepsTheEntry() {
    DialogFixture f;
    f.window->selectEntry(1);
    const QStringList before = f.listTexts();
    for (bool byFrame : {false, true}) {
        f.open("EditEntry", "frmZoneG", [&](QDialog& dialog) {
            typeInto(dialog, "MaxExist", QStringLiteral("9"));
            if (byFrame) {
                dialog.close();
            } else {
                press(dialog, "CancelButton");
            }
        });
        QCOMPARE(f.listTexts(), before);
        QCOMPARE(f.window->selectedIndex(), 1);
        QCOMPARE(f.window->runUpdateCount(), 0);
    }
    QCOMPARE(f.workingLines(), keepZoneFile());
}

// Entry 3 is a spacer. The Edit button opens nothing for it, so the list keeps 9 entries and no
// commit runs.
void ZoneDialogsTest::editOfASpacerBarOpensNothing() {
    DialogFixture f;
    f.window->selectEntry(3);
    f.button("EditEntry")->click();
    // A double-click on the list edits as well; on a spacer bar it opens nothing either.
    auto* list = f.window->findChild<QListWidget*>(QStringLiteral("ZoneText"));
    emit list->itemDoubleClicked(list->item(3));
    QCOMPARE(f.listTexts().size(), 9);
    QCOMPARE(f.window->runUpdateCount(), 0);
}

void ZoneDialogsTest::editModeShowsARoomTheListLacks() {
    Lines lines = keepZoneFile();
    lines[8] = "O 0 3011 1 3150";
    lines[10] = "D 0 3150 1 1";
    DialogFixture f(lines);
    f.window->selectEntry(4);
    f.open("EditEntry", "frmZoneO", [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "RoomZ")->currentText(), QStringLiteral("3150"));
        press(dialog, "OKButton");
    });
    f.window->selectEntry(6);
    f.open("EditEntry", "frmZoneD", [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "Room")->currentText(), QStringLiteral("3150"));
        QCOMPARE(field<QComboBox>(dialog, "ExitDir")->currentText(), QStringLiteral("East"));
        QCOMPARE(field<QComboBox>(dialog, "DoorState")->currentText(), QStringLiteral("Closed"));
        auto* note = field<QLabel>(dialog, "Note");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(),
                 QStringLiteral("Room 3150 is not in the world file: there are no exits to offer."));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[4], text("Load Object [3011 - a chest] in room [3150]  Max Existing:[1]"));
    QCOMPARE(f.listTexts()[6], text("Set exit [3150] [East] to [Closed]"));
    QCOMPARE(f.window->runUpdateCount(), 2);
    QCOMPARE(f.workingLines(), lines);
}

// The slot list stays empty until an object is chosen. It then holds only that object's slots,
// with none selected: three for the ring and two for the lantern. An object from another zone gets
// all 18 slots, from Light to Hold. Neck 2 is written as 4 in the last field of the E line.
void ZoneDialogsTest::theSlotListFollowsTheObject() {
    DialogFixture f;
    f.open("AddEquip", "frmZoneE", [&](QDialog& dialog) {
        auto* slotList = field<QComboBox>(dialog, "LoadSlot");
        QCOMPARE(slotList->count(), 0);
        choose(dialog, "ObjZ", QStringLiteral("3014 - a ring"));
        QCOMPARE(items(slotList), (QStringList{QStringLiteral("Right Finger"), QStringLiteral("Left Finger"),
                                               QStringLiteral("Hold")}));
        QCOMPARE(slotList->currentIndex(), -1);
        choose(dialog, "ObjZ", QStringLiteral("3015 - a lantern"));
        QCOMPARE(items(slotList), (QStringList{QStringLiteral("Light"), QStringLiteral("Hold")}));
        choose(dialog, "ObjZ", QStringLiteral("Not from this zone."));
        QCOMPARE(items(slotList).size(), 18);
        QCOMPARE(items(slotList).first(), QStringLiteral("Light"));
        QCOMPARE(items(slotList).last(), QStringLiteral("Hold"));
        QTest::keyClicks(field<QLineEdit>(dialog, "ObjNZ"), QStringLiteral("3150"));
        choose(dialog, "LoadSlot", QStringLiteral("Neck 2"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[1], text("---Equip [3150] to [Neck 2] on above mob.  Max Existing:[1]"));
    QCOMPARE(f.workingLines()[5], std::string("E 1 3150 1 4"));
}

void ZoneDialogsTest::theDoorDialogListsExitsAndStatesAndTheWayBack() {
    DialogFixture f;
    f.window->selectEntry(7);
    f.open("AddDoor", "frmZoneD", [&](QDialog& dialog) {
        auto* rooms = field<QComboBox>(dialog, "Room");
        QCOMPARE(rooms->itemText(0), QStringLiteral("Not Listed."));
        QCOMPARE(rooms->currentIndex(), -1);
        auto* back = field<QCheckBox>(dialog, "SetReturn");
        QCOMPARE(back->text(),
                 QStringLiteral(
                     "Would you like to automatically set the same door state for the exit returning?"));
        QCOMPARE(back->toolTip(),
                 QStringLiteral(
                     "Only use if the rooms where if you go south then north you are where you started."));
        QVERIFY(!back->isChecked());
        choose(dialog, "Room", QStringLiteral("3005 - The Gatehouse"));
        QCOMPARE(items(field<QComboBox>(dialog, "ExitDir")),
                 (QStringList{QStringLiteral("North"), QStringLiteral("East")}));
        choose(dialog, "ExitDir", QStringLiteral("North"));
        QCOMPARE(items(field<QComboBox>(dialog, "DoorState")),
                 (QStringList{QStringLiteral("Open"), QStringLiteral("Closed"),
                              QStringLiteral("Closed & Locked")}));
        choose(dialog, "DoorState", QStringLiteral("Closed"));
        back->setChecked(true);
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[8], text("Set exit [3005 - The Gatehouse] [North] to [Closed]"));
    QCOMPARE(f.listTexts()[9], text("Set exit [3001 - The Hall] [South] to [Closed]"));
    QCOMPARE(f.window->selectedIndex(), 9);
    const Lines lines = f.workingLines();
    QCOMPARE(lines[11], std::string("R 0 3006 3013"));
    QCOMPARE(lines[12], std::string("D 0 3005 0 1"));
    QCOMPARE(lines[13], std::string("D 0 3001 2 1"));
    QCOMPARE(lines[14], std::string("*"));
    QVERIFY(f.prompter.messages.isEmpty());
}

// An exit with no door raises one message, leaves the state list empty and keeps OK from
// accepting. Choosing a door exit and a state then lets OK accept, and Open is written as 0 in the
// last field.
void ZoneDialogsTest::anExitWithoutDoorIsTold() {
    DialogFixture f;
    f.open("AddDoor", "frmZoneD", [&](QDialog& dialog) {
        choose(dialog, "Room", QStringLiteral("3007 - Dark Alley"));
        QCOMPARE(items(field<QComboBox>(dialog, "ExitDir")),
                 (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
        choose(dialog, "ExitDir", QStringLiteral("South"));
        QCOMPARE(f.prompter.messages, QStringList{QStringLiteral("This Exit has no door!")});
        QVERIFY(f.prompter.informations.isEmpty());
        QCOMPARE(field<QComboBox>(dialog, "DoorState")->count(), 0);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        press(dialog, "OKButton");
        QCOMPARE(accepted.count(), 0);
        choose(dialog, "ExitDir", QStringLiteral("North"));
        choose(dialog, "DoorState", QStringLiteral("Open"));
        press(dialog, "OKButton");
        QCOMPARE(accepted.count(), 1);
    });
    QCOMPARE(f.listTexts()[1], text("Set exit [3007 - Dark Alley] [North] to [Open]"));
    QCOMPARE(f.workingLines()[5], std::string("D 0 3007 0 0"));
}

// "Not Listed." offers no exits and shows a Note saying why, and OK then leaves the dialog open.
// Choosing a real room hides the Note again, and Cancel leaves the 9 entries.
void ZoneDialogsTest::notListedOffersNoExitsAndSaysWhy() {
    DialogFixture f;
    f.open("AddDoor", "frmZoneD", [&](QDialog& dialog) {
        choose(dialog, "Room", QStringLiteral("Not Listed."));
        QCOMPARE(field<QComboBox>(dialog, "ExitDir")->count(), 0);
        QCOMPARE(field<QLabel>(dialog, "Note")->text(),
                 QStringLiteral("\"Not Listed.\" names no room: there are no exits to offer."));
        QVERIFY(field<QLabel>(dialog, "Note")->isVisible());
        press(dialog, "OKButton");
        QVERIFY(dialog.isVisible());
        choose(dialog, "Room", QStringLiteral("3001 - The Hall"));
        QVERIFY(!field<QLabel>(dialog, "Note")->isVisible());
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.listTexts().size(), 9);
}

void ZoneDialogsTest::putIsPresetFromALoadObjectEntry() {
    DialogFixture f;
    f.window->selectEntry(4);
    f.open("AddPut", "frmZoneP", [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "ObjZ1")->currentText(), QStringLiteral("3011 - a chest"));
        QCOMPARE(field<QLineEdit>(dialog, "ObjNZ1")->text(), QStringLiteral("3011 - a chest"));
        QVERIFY(!field<QLineEdit>(dialog, "ObjNZ1")->isEnabled());
        QCOMPARE(field<QComboBox>(dialog, "ObjZ0")->currentIndex(), -1);
        choose(dialog, "ObjZ0", QStringLiteral("3012 - a bag"));
        press(dialog, "OKButton");
    });
    QCOMPARE(f.listTexts()[5], text("---Put Object [3012 - a bag] in [3011 - a chest]  Max Existing:[1]"));
    QCOMPARE(f.workingLines()[9], std::string("P 1 3012 1 3011"));
    QCOMPARE(f.workingLines()[10], std::string("P 1 3012 1 3011"));
}

void ZoneDialogsTest::putOnlyFromALoadObjectOrGiveEntry() {
    Lines lines = keepZoneFile();
    lines[5] = "G 1 3150 1";
    DialogFixture f(lines);
    f.window->selectEntry(0);
    f.button("AddPut")->click(); // a dialog here would fail the test
    QCOMPARE(f.listTexts().size(), 9);
    f.window->selectEntry(1);
    f.open("AddPut", "frmZoneP", [&](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "ObjZ1")->currentText(), QStringLiteral("Not from this zone."));
        QCOMPARE(field<QLineEdit>(dialog, "ObjNZ1")->text(), QStringLiteral("3150"));
        QVERIFY(field<QLineEdit>(dialog, "ObjNZ1")->isEnabled());
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.listTexts().size(), 9);
}

// Settings are isolated before the QApplication is built, the same order the child process in the
// settings test uses.
int main(int argc, char** argv) {
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    ZoneDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZoneDialogsTest.moc"
