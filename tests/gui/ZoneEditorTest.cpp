/*
 * Tests the zone editor window itself. The tests cover loading and the warnings raised for a
 * missing or mismatched file, committing header fields and list edits to the working zone file,
 * and moving, adding and removing entries. They also cover renumbering the zone across the room,
 * mob and object editors, and saving on close. Most tests build a ZoneFixture and drive its window
 * directly. The last three start a whole TestProgram, so the main window, the start window and the
 * editors work together. Results are read from the prompter's recorded errors, informations and
 * questions, and from the list texts, runUpdateCount and the working or saved files.
 */
#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "mob/frmMob.h"
#include "object/frmObject.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtFatal.h"
#include "world/frmWorld.h"
#include "zone/ZoneEntry.h"
#include "zone/ZoneTestLists.h"
#include "zone/frmZone.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

using namespace quarven;
using namespace quarven::test;

namespace {

// Asked on close when there are unsaved changes. In these tests Cancel keeps the window open, No
// closes it without saving and Yes saves.
const QString kZoneQuestion = QStringLiteral("Do you want to save the changes to your zone file?");

// The keep of zone 30 with its four area files, and the zone editor on it (loaded unless load is false).
struct ZoneFixture {
    // An empty zoneLines writes no zone file and passes only its path. Setting load to false
    // leaves Load to the test, so it can change the context or register other editors first.
    explicit ZoneFixture(const Lines& zoneLines = keepZoneFile(), const std::string& zoneFile = "30.zon",
                         bool load = true)
        : context(dir.path()) {
        dir.installDefaultDefs();
        context.zone.zoneNumber = 30;
        context.zone.zoneName = "The Old Keep";
        context.zone.areaPaths = {
            dir.writeLines("zone/30.wld", keepWorldFile()), dir.writeLines("zone/30.mob", keepMobFile()),
            dir.writeLines("zone/30.obj", keepObjectFile()),
            zoneLines.empty() ? dir.file("zone/" + zoneFile) : dir.writeLines("zone/" + zoneFile, zoneLines)};
        window = std::make_unique<frmZone>(context);
        if (load) {
            window->Load();
        }
    }
    // Same teardown order as the dialog fixture: the window is destroyed before the program-ending
    // flag is cleared.
    ~ZoneFixture() {
        window.reset();
        resetProgramEnding();
    }
    ZoneFixture(const ZoneFixture&) = delete;
    ZoneFixture& operator=(const ZoneFixture&) = delete;

    // Finds a child of the window at any depth by object name, or returns null if there is none.
    template <typename T> T* child(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    Lines workingLines() const {
        return readLines(context.zone.workingPath(AreaKind::Zone)).value_or(Lines());
    }

    QStringList listTexts() const {
        QStringList texts;
        auto* list = child<QListWidget>("ZoneText");
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }

    // Focus changes, including the focus-out that commits a field, need an active window. Tests
    // that use typeAndLeave call this first.
    void showActive() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Types into a field and leaves it, as the builder does.
    void typeAndLeave(const char* fieldName, const QString& text) {
        auto* field = child<QLineEdit>(fieldName);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        // Moving focus to the list ends editing in the field, and that is what commits it.
        child<QListWidget>("ZoneText")->setFocus();
    }

    // Declared first, so it is destroyed last and outlives the window.
    ScriptedPrompter prompter;
    TempDir dir;
    AppContext context;
    std::unique_ptr<frmZone> window;
};

QString entry(const char* text) {
    return QString::fromLatin1(text);
}

} // namespace

class ZoneEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Clears the program-ending flag before each slot; anotherNameInTheFileEndsTheProgram sets it.
    void init() { resetProgramEnding(); }

    void opensWithTheHeaderAndTheListOfCommands();
    void aMissingZoneFileIsToldAndNeverWritten();
    void anotherNumberInTheFileIsToldAndTaken();
    void anotherNameInTheFileEndsTheProgram();
    void aFileNamedAgainstTheRuleIsToldAndStillEdited();
    void linesTheCommitWouldChangeAreToldOnceWhenTheFileOpens();
    void leavingTheNameFieldCommitsIt();
    void choosingAResetModeCommitsIt();
    void moveDownMovesTheBlockAndCommits();
    void moveUpOfTheFirstEntryDoesNothing();
    void addSpacerInsertsASpacerBarAndCommits();
    void removeAsksWhenConfirmOnDeleteIsOn();
    void removeWithTheDeleteKeyAsksNothingWhenConfirmIsOff();
    void incertBlankInsertsAPlaceholderThatWritesNothing();
    void changingTheZoneNumberRenumbersTheZoneAndTheOtherEditors();
    void changingTheZoneNumberNeedsTheOtherEditorsOpen();
    void typingTheSameZoneNumberChangesNothing();
    void closingAfterAChangeAsksToSave();
    void closingCommitsTheFieldBeingEdited();
    void renumberingInTheMainWindowReachesEveryEditor();
    void reloadZoneAfterARenameTurnedDownOpensTheFile();
    void aRecentZoneRenamedAndSavedOpensUnderItsNewName();
};

// After load, the title holds the zone file path, and the header shows 30, the name and 15. The
// mode combo shows Always, the third of Never, Empty and Always. The list holds nine entries with
// the first selected, and neither an error nor an information was raised.
void ZoneEditorTest::opensWithTheHeaderAndTheListOfCommands() {
    ZoneFixture f;
    QCOMPARE(f.window->windowTitle(),
             QStringLiteral("Zone - ") + qtPath(f.context.zone.areaPath(AreaKind::Zone)));
    QCOMPARE(f.child<QLineEdit>("ZoneNum")->text(), QStringLiteral("30"));
    QCOMPARE(f.child<QLineEdit>("ZoneNom")->text(), QStringLiteral("The Old Keep"));
    QCOMPARE(f.child<QLineEdit>("TTL")->text(), QStringLiteral("15"));
    auto* mode = f.child<QComboBox>("ZoneMode");
    QCOMPARE(mode->currentText(), QStringLiteral("Always"));
    QCOMPARE(mode->count(), 3);
    QCOMPARE(mode->itemText(0), QStringLiteral("Never"));
    QCOMPARE(mode->itemText(1), QStringLiteral("Empty"));
    const QStringList texts = f.listTexts();
    QCOMPARE(texts.size(), 9);
    QCOMPARE(texts[0],
             entry("Load Mob [3001 - the keep guard] in room [3005 - The Gatehouse]  Max Existing:[1]"));
    QCOMPARE(texts[6], entry("Set exit [3005 - The Gatehouse] [North] to [Closed]"));
    QCOMPARE(f.child<QListWidget>("ZoneText")->currentRow(), 0);
    QCOMPARE(f.window->selectedIndex(), 0);
    QVERIFY(f.prompter.errors.isEmpty());
    QVERIFY(f.prompter.informations.isEmpty());
    for (const char* name : {"AddMob", "AddGive", "AddEquip", "AddObj", "AddPut", "AddDoor", "AddRemove",
                             "AddSpacer", "EditEntry", "DelEntry"}) {
        QVERIFY2(f.child<QPushButton>(name), name);
    }
    QCOMPARE(f.child<QPushButton>("AddRemove")->text(), QStringLiteral("Remove item(s) from a Room"));
    QVERIFY(f.child<QToolButton>("MoveUp"));
    QVERIFY(f.child<QToolButton>("MoveDown"));
}

// With no zone file, Load raises one error, sets abort, and leaves the title bare and the list
// empty. Neither a commit nor an add may then create the .ztp file.
void ZoneEditorTest::aMissingZoneFileIsToldAndNeverWritten() {
    ZoneFixture f(Lines{});
    QCOMPARE(f.prompter.errors, QStringList{qtPath(f.context.zone.areaPath(AreaKind::Zone)) +
                                            QStringLiteral(" is missing or has moved.")});
    QVERIFY(f.context.zone.abort);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Zone"));
    QCOMPARE(f.listTexts(), QStringList());
    f.window->RunUpdate();
    f.child<QPushButton>("AddSpacer")->click();
    QVERIFY(!std::filesystem::exists(f.dir.file("zone/30.ztp")));
}

// The file says #31 although the context says 30; it is named 31.zon. One error is raised, and the
// editor takes 31.
void ZoneEditorTest::anotherNumberInTheFileIsToldAndTaken() {
    Lines lines = keepZoneFile();
    lines[0] = "#31";
    ZoneFixture f(lines, "31.zon");
    QCOMPARE(f.prompter.errors,
             QStringList{QStringLiteral(
                 "Zone number dose not mach file!\nThere may be critical errors with the zone!")});
    QCOMPARE(f.context.zone.zoneNumber, 31LL);
    QCOMPARE(f.child<QLineEdit>("ZoneNum")->text(), QStringLiteral("31"));
}

// Load is skipped at first so the context's name can be made to differ from the file's. Loading
// then raises one error and ends the program.
void ZoneEditorTest::anotherNameInTheFileEndsTheProgram() {
    ZoneFixture f(keepZoneFile(), "30.zon", false);
    f.context.zone.zoneName = "Another Zone";
    f.window->Load();
    QCOMPARE(f.prompter.errors, QStringList{QStringLiteral("Zone file is Invalid!")});
    QVERIFY(programEnding());
}

// A zone file not named after its number is reported once but is still edited: an add commits to
// the working file as usual.
void ZoneEditorTest::aFileNamedAgainstTheRuleIsToldAndStillEdited() {
    ZoneFixture f(keepZoneFile(), "keep.zon");
    QCOMPARE(f.prompter.errors,
             QStringList{QStringLiteral("Zone number does not match file name.  You must rename "
                                        "the files using Save As before they can be loaded into "
                                        "the mud!")});
    f.child<QPushButton>("AddSpacer")->click();
    QCOMPARE(f.workingLines()[5], std::string("*"));
}

void ZoneEditorTest::linesTheCommitWouldChangeAreToldOnceWhenTheFileOpens() {
    Lines lines = keepZoneFile();
    lines[3] = "* Created by a builder";
    lines[8] = "O 1 3011 1 3006";
    ZoneFixture f(lines);
    QCOMPARE(f.prompter.informations.size(), 1);
    const QString told = f.prompter.informations.first();
    QVERIFY2(told.contains(qtPath(f.context.zone.areaPath(AreaKind::Zone))), qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral(
                 "Line 4: the text of the comment \"* Created by a builder\" will be dropped")),
             qPrintable(told));
    QVERIFY2(
        told.contains(QStringLiteral("Line 9: \"O 1 3011 1 3006\" will be written as \"O 0 3011 1 3006\"")),
        qPrintable(told));
    // Telling is all: the working copy is as read until the builder changes something.
    QCOMPARE(f.workingLines(), lines);
}

void ZoneEditorTest::leavingTheNameFieldCommitsIt() {
    ZoneFixture f;
    f.showActive();
    f.typeAndLeave("ZoneNom", QStringLiteral("The New Keep"));
    QCOMPARE(f.workingLines()[1], std::string("The New Keep~"));
    QCOMPARE(f.context.zone.zoneName, std::string("The New Keep"));
    f.typeAndLeave("TTL", QStringLiteral("25"));
    QCOMPARE(f.workingLines()[2], std::string("3099 25 2"));
}

void ZoneEditorTest::choosingAResetModeCommitsIt() {
    ZoneFixture f;
    auto* mode = f.child<QComboBox>("ZoneMode");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    QCOMPARE(f.workingLines()[2], std::string("3099 15 1"));
    QCOMPARE(f.window->runUpdateCount(), 1);
}

// The selection follows the moved block: the Load Mob lands at index 2, after the two entries of
// the load object block. MoveUp from there restores both the file and index 0.
void ZoneEditorTest::moveDownMovesTheBlockAndCommits() {
    ZoneFixture f;
    f.child<QToolButton>("MoveDown")->click();
    // Load Mob with its give, equip and the spacer bar below it changes places with the load object block.
    QCOMPARE(f.window->selectedIndex(), 2);
    QCOMPARE(f.child<QListWidget>("ZoneText")->currentRow(), 2);
    QCOMPARE(f.workingLines(), (Lines{"#30", "The Old Keep~", "3099 15 2", "*", "O 0 3011 1 3006",
                                      "P 1 3012 1 3011", "M 0 3001 1 3005", "G 1 3010 5", "E 1 3020 1 16",
                                      "*", "D 0 3005 0 1", "R 0 3006 3013", "*", "S", "#999", "$~"}));
    f.child<QToolButton>("MoveUp")->click();
    QCOMPARE(f.workingLines(), keepZoneFile());
    QCOMPARE(f.window->selectedIndex(), 0);
}

// Entry 0 has nothing above it, so no commit runs and the selection stays.
void ZoneEditorTest::moveUpOfTheFirstEntryDoesNothing() {
    ZoneFixture f;
    f.child<QToolButton>("MoveUp")->click();
    QCOMPARE(f.window->runUpdateCount(), 0);
    QCOMPARE(f.window->selectedIndex(), 0);
}

void ZoneEditorTest::addSpacerInsertsASpacerBarAndCommits() {
    ZoneFixture f;
    f.child<QPushButton>("AddSpacer")->click();
    QCOMPARE(f.listTexts()[1], QString(93, QLatin1Char('-')));
    QCOMPARE(f.window->selectedIndex(), 1);
    QCOMPARE(f.workingLines()[5], std::string("*"));
    QCOMPARE(f.workingLines()[6], std::string("G 1 3010 5"));
}

void ZoneEditorTest::removeAsksWhenConfirmOnDeleteIsOn() {
    ZoneFixture f;
    f.context.settings.confirmDelete = true;
    f.window->selectEntry(4);
    f.prompter.answers = {Prompter::Answer::No};
    f.child<QPushButton>("DelEntry")->click();
    QCOMPARE(f.prompter.questions,
             QStringList{QStringLiteral(
                 "Do you want to delete Load Object [3011 - a chest] in room [3006 - The Well]  "
                 "Max Existing:[1]")});
    QCOMPARE(f.listTexts().size(), 9);
    QCOMPARE(f.window->runUpdateCount(), 0);
    QCOMPARE(f.workingLines(), keepZoneFile());
    f.prompter.answers = {Prompter::Answer::Yes};
    f.child<QPushButton>("DelEntry")->click();
    QCOMPARE(f.listTexts().size(), 8);
    QCOMPARE(f.window->selectedIndex(), 3);
    Lines expected = keepZoneFile();
    expected.erase(expected.begin() + 8);
    QCOMPARE(f.workingLines(), expected);
}

void ZoneEditorTest::removeWithTheDeleteKeyAsksNothingWhenConfirmIsOff() {
    ZoneFixture f;
    f.context.settings.confirmDelete = false;
    auto* list = f.child<QListWidget>("ZoneText");
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(f.prompter.questions.isEmpty());
    // The first entry removed, nothing is selected; the commit then selects the new first entry.
    QCOMPARE(f.window->selectedIndex(), 0);
    QCOMPARE(f.listTexts()[0], entry("---Give [3010 - a loaf of bread] to above mob.  Max Existing:[5]"));
    QCOMPARE(f.workingLines()[4], std::string("G 1 3010 5"));
}

void ZoneEditorTest::incertBlankInsertsAPlaceholderThatWritesNothing() {
    ZoneFixture f;
    f.window->selectEntry(1);
    f.window->IncertBlank();
    QCOMPARE(f.listTexts()[2], QString());
    QCOMPARE(f.window->selectedIndex(), 1);
    f.window->RunUpdate();
    QCOMPARE(f.workingLines(), keepZoneFile());
    f.window->setEntry(2, GiveEntry("3013 - a bucket", "2"));
    f.window->RunUpdate();
    QCOMPARE(f.workingLines()[6], std::string("G 1 3013 2"));
    f.window->removeEntry(2);
    f.window->RunUpdate();
    QCOMPARE(f.workingLines(), keepZoneFile());
}

// Load is held back so the room, mob and object editors can be built and registered through
// setOpenEditors before the zone loads. Renumbering to 31 moves each checked number up by 100:
// 3001 to 3101, 3099 to 3199 and 3010 to 3110. Each editor then shows its first record under the
// new number, and the zone list goes back to entry 0.
void ZoneEditorTest::changingTheZoneNumberRenumbersTheZoneAndTheOtherEditors() {
    ZoneFixture f(keepZoneFile(), "30.zon", false);
    frmWorld rooms(f.context);
    rooms.Load();
    frmMob mobs(f.context);
    mobs.Load();
    frmObject objects(f.context);
    objects.Load();
    // Returns the editors that count as open, including this window.
    f.window->setOpenEditors([&] { return QList<EditorWindow*>{&rooms, &mobs, &objects, f.window.get()}; });
    f.window->Load();
    f.showActive();
    f.window->selectEntry(3);
    f.typeAndLeave("ZoneNum", QStringLiteral("31"));
    QVERIFY2(f.prompter.errors.isEmpty(), qPrintable(f.prompter.errors.join(QLatin1Char('\n'))));
    QCOMPARE(f.context.zone.zoneNumber, 31LL);
    QCOMPARE(f.child<QLineEdit>("ZoneNum")->text(), QStringLiteral("31"));
    QCOMPARE(f.listTexts()[0],
             entry("Load Mob [3101 - the keep guard] in room [3105 - The Gatehouse]  Max Existing:[1]"));
    QCOMPARE(f.window->selectedIndex(), 0);
    QCOMPARE(f.workingLines()[0], std::string("#31"));
    QCOMPARE(f.workingLines()[2], std::string("3199 15 2"));
    QCOMPARE(mobs.mobList().first(), QStringLiteral("3101 - the keep guard"));
    QCOMPARE(mobs.findChild<QLineEdit*>(QStringLiteral("MobNum"))->text(), QStringLiteral("3101"));
    QCOMPARE(objects.objectList().front(), std::string("3110 - a loaf of bread"));
    QCOMPARE(objects.findChild<QLineEdit*>(QStringLiteral("ObjNum"))->text(), QStringLiteral("3110"));
    // The room editor shows the first room under its new number.
    QCOMPARE(rooms.roomList().first(), QStringLiteral("3101 - The Hall"));
    QCOMPARE(rooms.findChild<QLineEdit*>(QStringLiteral("RoomNum"))->text(), QStringLiteral("3101"));
    QCOMPARE(readLines(f.context.zone.workingPath(AreaKind::Object)).value()[15], std::string("50 1 3110 0"));
}

// Only the room editor is open besides this one, so the change is refused with one error, and the
// number, the field and the file stay at 30.
void ZoneEditorTest::changingTheZoneNumberNeedsTheOtherEditorsOpen() {
    ZoneFixture f;
    frmWorld rooms(f.context);
    rooms.Load();
    f.window->setOpenEditors([&] { return QList<EditorWindow*>{&rooms, f.window.get()}; });
    f.showActive();
    f.typeAndLeave("ZoneNum", QStringLiteral("31"));
    QCOMPARE(f.prompter.errors.size(), 1);
    QVERIFY(f.prompter.errors.first().startsWith(QStringLiteral("Changing the zone number renumbers")));
    QCOMPARE(f.context.zone.zoneNumber, 30LL);
    QCOMPARE(f.child<QLineEdit>("ZoneNum")->text(), QStringLiteral("30"));
    QCOMPARE(f.workingLines(), keepZoneFile());
}

// 030 is the same number, so the field shows 30 again and neither a commit nor an error follows.
void ZoneEditorTest::typingTheSameZoneNumberChangesNothing() {
    ZoneFixture f;
    f.showActive();
    f.typeAndLeave("ZoneNum", QStringLiteral("030"));
    QCOMPARE(f.child<QLineEdit>("ZoneNum")->text(), QStringLiteral("30"));
    QCOMPARE(f.window->runUpdateCount(), 0);
    QVERIFY(f.prompter.errors.isEmpty());
}

// An unchanged editor closes without asking. After an add, Cancel keeps the window open and sets
// the zone's cancel flag. No then closes it, and the saved zone file stays equal to the keep file.
void ZoneEditorTest::closingAfterAChangeAsksToSave() {
    ZoneFixture f;
    QVERIFY(f.window->close());
    QVERIFY(f.prompter.questions.isEmpty());

    ZoneFixture g;
    g.child<QPushButton>("AddSpacer")->click();
    g.prompter.answers = {Prompter::Answer::Cancel};
    QVERIFY(!g.window->close());
    QCOMPARE(g.prompter.questions, QStringList{kZoneQuestion});
    QVERIFY(g.context.zone.cancel);
    g.prompter.answers = {Prompter::Answer::No};
    QVERIFY(g.window->close());
    QVERIFY(readLines(g.context.zone.areaPath(AreaKind::Zone)) == keepZoneFile());
}

// The name is typed but the field never loses focus before close. Answering Yes still puts the new
// name in the saved file, so closing commits the field first.
void ZoneEditorTest::closingCommitsTheFieldBeingEdited() {
    ZoneFixture f;
    f.showActive();
    auto* name = f.child<QLineEdit>("ZoneNom");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Renamed Keep"));
    f.prompter.answers = {Prompter::Answer::Yes};
    QVERIFY(f.window->close());
    QCOMPARE(f.prompter.questions, QStringList{kZoneQuestion});
    QCOMPARE(readLines(f.context.zone.areaPath(AreaKind::Zone)).value()[1], std::string("Renamed Keep~"));
}

// Opens a small zone 30 through the start window, as the program would. setText clears the field's
// modified flag, so the flag is set again for commitPendingEdit to take the text. After the change
// to 31, the room, mob and object editors show 3100, and their working files start with #3100.
void ZoneEditorTest::renumberingInTheMainWindowReachesEveryEditor() {
    ScriptedPrompter prompter;
    TestProgram program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    program.main->startWindow()->FilesOpenClick();
    processDeferredDeletes();
    auto* zone = qobject_cast<frmZone*>(program.main->editor(AreaKind::Zone));
    QVERIFY(zone);
    auto* number = zone->findChild<QLineEdit*>(QStringLiteral("ZoneNum"));
    number->setText(QStringLiteral("31"));
    number->setModified(true);
    zone->commitPendingEdit();
    QVERIFY2(prompter.errors.isEmpty(), qPrintable(prompter.errors.join(QLatin1Char('\n'))));
    QCOMPARE(program.context->zone.zoneNumber, 31LL);
    const std::pair<AreaKind, const char*> fields[] = {
        {AreaKind::World, "RoomNum"}, {AreaKind::Mob, "MobNum"}, {AreaKind::Object, "ObjNum"}};
    for (const auto& [kind, field] : fields) {
        EditorWindow* editor = program.main->editor(kind);
        QVERIFY(editor);
        QCOMPARE(editor->findChild<QLineEdit*>(QLatin1String(field))->text(), QStringLiteral("3100"));
        QCOMPARE(readLines(program.context->zone.workingPath(kind)).value().front(), std::string("#3100"));
    }
    QCOMPARE(readLines(program.context->zone.workingPath(AreaKind::Zone)).value().front(),
             std::string("#31"));
}

// A rename committed and then turned down when the editor closed: Reload Zone opens the zone file
// with its own name instead of ending the program.
void ZoneEditorTest::reloadZoneAfterARenameTurnedDownOpensTheFile() {
    ScriptedPrompter prompter;
    TestProgram program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    program.main->startWindow()->FilesOpenClick();
    processDeferredDeletes();
    auto* zone = qobject_cast<frmZone*>(program.main->editor(AreaKind::Zone));
    QVERIFY(zone);
    auto* name = zone->findChild<QLineEdit*>(QStringLiteral("ZoneNom"));
    name->setText(QStringLiteral("The City"));
    name->setModified(true);
    zone->commitPendingEdit();
    QCOMPARE(program.context->zone.zoneName, std::string("The City"));
    // No closes the editor without saving, so the file still holds The Town while the context was
    // given The City.
    prompter.answers = {Prompter::Answer::No};
    QVERIFY(zone->parentWidget()->close());
    processDeferredDeletes();
    // Reload Zone must take the name the file holds and must not end the program, even though the
    // context's name differs.
    program.main->action(QStringLiteral("mnuReloadZone"))->trigger();
    QVERIFY(!programEnding());
    zone = qobject_cast<frmZone*>(program.main->editor(AreaKind::Zone));
    QVERIFY(zone);
    QCOMPARE(zone->findChild<QLineEdit*>(QStringLiteral("ZoneNom"))->text(), QStringLiteral("The Town"));
    QCOMPARE(program.context->zone.zoneName, std::string("The Town"));
}

// The recent list still names the zone as it was when it was opened; the zone file names it now.
void ZoneEditorTest::aRecentZoneRenamedAndSavedOpensUnderItsNewName() {
    ScriptedPrompter prompter;
    TestProgram program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    program.main->startWindow()->FilesOpenClick();
    processDeferredDeletes();
    auto* zone = qobject_cast<frmZone*>(program.main->editor(AreaKind::Zone));
    QVERIFY(zone);
    auto* name = zone->findChild<QLineEdit*>(QStringLiteral("ZoneNom"));
    name->setText(QStringLiteral("The City"));
    name->setModified(true);
    // The name is changed without a commit call, and Save still writes The City, as the later
    // checks show. NewOpen then returns to the start window.
    program.main->Save();
    program.main->NewOpen();
    processDeferredDeletes();
    // As after a restart: the zone editor has not had this zone open in this run.
    program.context->zone.workingPaths = {};
    frmStartup* start = program.main->startWindow();
    QVERIFY(start);
    auto* recent = start->findChild<QListWidget*>(QStringLiteral("ExistingList"));
    // The recent list still shows the old name. Opening it must take the name from the file, end
    // nothing, and rewrite the recent entry as 30 - The City.
    QCOMPARE(recent->item(0)->text(), QStringLiteral("30 - The Town"));
    recent->setCurrentRow(0);
    start->RescentOpenClick();
    processDeferredDeletes();
    QVERIFY(!programEnding());
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(program.main->editor(AreaKind::Zone));
    QCOMPARE(program.context->zone.zoneName, std::string("The City"));
    const std::vector<std::string> listed = SettingsFile(program.dir.path()).ReadRecentList();
    QCOMPARE(listed, std::vector<std::string>{"30 - The City"});
}

QTEST_MAIN(ZoneEditorTest)
#include "ZoneEditorTest.moc"
