/*
 * Qt Test cases that drive the start window of frmMain through a ScriptedPrompter, which stands in
 * for dialogs and records every error, question and file filter shown. Each case builds a Program
 * around a temporary directory, calls startUp, works the start window's widgets, then checks the
 * prompter's record, the files Quarven.ini and Temp.dat on disk, and the open zone held in the
 * program context. The cases cover opening four area files, creating a zone, crash recovery from
 * the Temp.dat marker, the recent-zones list, the directory chooser and the update page's web
 * view. init resets user settings and the program-ending flag before each case, and main prepares
 * the platform and web engine before QApplication exists.
 */
#include "app/QtUpdateView.h"
#include "app/frmDirSel.h"
#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtFatal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <filesystem>
#include <functional>
#include <memory>

#include <unistd.h>

using namespace quarven;
using namespace quarven::test;

namespace {

// The ten menu actions the tests expect disabled while no zone is open and enabled once one is;
// both zoneEntries helpers walk this list, so an action added here is checked in both directions.
const char* const kZoneEntries[] = {"mnuNewOpen",   "mnuSave",         "mnuSaveAs",     "mnuReloadWorld",
                                    "mnuReloadMob", "mnuReloadObject", "mnuReloadZone", "mnuPrint",
                                    "mnuExport",    "mnuTools"};

// Error expected when the four files do not belong to one zone; it is compared verbatim in both
// the Open path and the recovery path.
const QString kInvalidZone = QStringLiteral("1 or more files selected are invalid or the wrong zone!");
// Question expected at start-up whenever a readable Temp.dat marker is found; the answer queued on
// the prompter decides what follows.
const QString kRecoveryQuestion =
    QStringLiteral("Program did not close properly last time do you wish to try to recover your data?");

// Test program whose settings file starts with the single options line "False|On|Off"; the tests
// show that a first field of "True" turns on the restrict option and that the third field switches
// the update check.
struct Program : TestProgram {
    // liveWebView is passed to TestProgram; cases that pass true expect a real QWebEngineView in
    // the start window's WebBrowser1.
    explicit Program(bool liveWebView = false) : TestProgram({"False|On|Off"}, liveWebView) {}
    // Writes the recovery marker as four lines in world, mob, object, zone order, the same order
    // the open path writes it in.
    void writeMarker(const AreaPaths& paths) {
        dir.writeLines("Temp.dat", {paths[0], paths[1], paths[2], paths[3]});
    }
};

// True only if every listed action is enabled; a mixed state fails both this and
// zoneEntriesDisabled, so neither is the negation of the other.
bool zoneEntriesEnabled(const frmMain& main) {
    for (const char* name : kZoneEntries) {
        if (!main.action(QLatin1String(name))->isEnabled()) {
            return false;
        }
    }
    return true;
}

// True only if every listed action is disabled, so one entry left enabled by mistake fails the
// check.
bool zoneEntriesDisabled(const frmMain& main) {
    for (const char* name : kZoneEntries) {
        if (main.action(QLatin1String(name))->isEnabled()) {
            return false;
        }
    }
    return true;
}

// Chooses the four files through the "..." buttons, as a builder would.
void chooseFiles(ScriptedPrompter& prompter, frmStartup& start, const AreaPaths& paths) {
    // All names are queued before any click, so each "..." button's dialog takes the next name and
    // the four fields fill in world, mob, object, zone order.
    for (const std::string& path : paths) {
        prompter.fileNames.push_back(qtPath(path));
    }
    // The buttons in OpenFilecmd are in the same order as the paths, which
    // openFileDialogsUseTheFilterOfTheirFile checks through the filters.
    for (QPushButton* button : start.OpenFilecmd) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

// Each private slot is one case, run in declaration order; a slot ending in _data supplies the
// rows for the slot of the same name.
class StartWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every case, so placement or UpdateServer values stored by one case and a program
    // end requested by another cannot reach the next.
    void init() {
        clearUserSettings();
        resetProgramEnding();
    }

    void startWindowShowsItsGroupsWithTheirCaptions();
    void zoneEntriesDisabledWhileStartWindowIsOpenAndEnabledAfterOpen();
    void openFileDialogsUseTheFilterOfTheirFile();
    void openWithAnEmptyFieldAsksForAllFourFiles();
    void openOfFilesFromTwoZonesIsRefused();
    void openPutsTheZoneFirstInTheRecentList();
    void createRefusesInvalidInput_data();
    void createRefusesInvalidInput();
    void createNamesTheFilesAfterTheZoneNumber();
    void createInADirectoryHoldingTheWorldFileOpensItUnchanged();
    void zoneNameTakesAtMost45Characters();
    void directoryChooserOkAppendsSlashAndFillsNewPath();
    void recoveryAcceptedReusesTheWorkingCopies();
    void recoveredEditorsFollowTheRestrictOption();
    void recoveryDeclinedDeletesTheMarker();
    void recoveryOfFilesFromTwoZonesIsRefusedAndKeepsTheMarker();
    void recoveryOfUnreadableFilesStartsNormallyWithoutMessage();
    void binaryMarkerIsIgnored();
    void recentEntryWithMissingFileIsRemoved();
    void recentEntryWithMissingFileIsToldBeforeItGoes_data();
    void recentEntryWithMissingFileIsToldBeforeItGoes();
    void recentOpenWithNothingSelectedDoesNothing();
    void closingStartWindowAtStartUpEndsWithoutSavingPlacement();
    void updatePageFollowsTheOptionsLine_data();
    void updatePageFollowsTheOptionsLine();
    void webViewIsSentToTheUpdatePage();
    void preparedWebViewIsTakenOverAndStartUpFinishesWhenItsPageHasLoaded();
    void startUpFinishesAtOnceWithoutALiveWebView();
    void unreadableDriveIsReportedAndTheDriveListReset();
    // Last: ending the program leaves the application quitting.
    void missingDefinitionFileEndsTheProgramAndKeepsTheMarker();
};

// Finds each group box by object name and compares the four captions in order, then the three
// button texts.
void StartWindowTest::startWindowShowsItsGroupsWithTheirCaptions() {
    ScriptedPrompter prompter;
    Program program;
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    QVERIFY(start);
    QCOMPARE(start->windowTitle(), QStringLiteral("Start"));
    QStringList captions;
    for (const char* name : {"fraOpenExisting", "fraNewZone", "fraRecentZones", "fraUpdates"}) {
        auto* group = start->findChild<QGroupBox*>(QLatin1String(name));
        QVERIFY(group);
        captions << group->title();
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("Open Existing"), QStringLiteral("New Zone"),
                                    QStringLiteral("Recent Zones"), QStringLiteral("Checking for updates")}));
    QCOMPARE(start->FilesOpen->text(), QStringLiteral("Open"));
    QCOMPARE(start->MakeNew->text(), QStringLiteral("Create"));
    QCOMPARE(start->RescentOpen->text(), QStringLiteral("Open"));
    // Both path fields are read-only, so the tests fill them with setText or through their
    // choosers.
    QVERIFY(start->Openfile[0]->isReadOnly());
    QVERIFY(start->NewPath->isReadOnly());
    QVERIFY(prompter.errors.isEmpty());
}

// A valid open must close the start window, enable the zone entries, open the world editor and
// read zone 30 "The Town" from the files.
void StartWindowTest::zoneEntriesDisabledWhileStartWindowIsOpenAndEnabledAfterOpen() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    QVERIFY(zoneEntriesDisabled(*program.main));
    // These five actions stay usable with no zone open, so the builder can still set options,
    // leave or get help.
    for (const char* name : {"mnuOptions", "mnuExit", "mnuWindow", "mnuHelp", "mnuAbout"}) {
        QVERIFY2(program.main->action(QLatin1String(name))->isEnabled(), name);
    }

    chooseFiles(prompter, *program.main->startWindow(), paths);
    QTest::mouseClick(program.main->startWindow()->FilesOpen, Qt::LeftButton);

    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(!program.main->startWindow());
    QVERIFY(zoneEntriesEnabled(*program.main));
    QVERIFY(program.main->editor(AreaKind::World));
    // The number is compared as long long, the type the create tests rely on to reject a 30-digit
    // number.
    QCOMPARE(program.context->zone.zoneNumber, 30LL);
    QCOMPARE(program.context->zone.zoneName, std::string("The Town"));
    // The marker holds the chosen area paths, not working copies, each followed by "\r\n".
    QCOMPARE(program.dir.read("Temp.dat"),
             paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n" + paths[3] + "\r\n");
}

// No file names are queued, so every chooser is cancelled; the prompter still records each
// dialog's filter, which must match its button.
void StartWindowTest::openFileDialogsUseTheFilterOfTheirFile() {
    ScriptedPrompter prompter;
    Program program;
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    // A pre-filled object field shows that a cancelled dialog keeps what was there.
    start->Openfile[2]->setText(QStringLiteral("/kept.obj"));
    for (QPushButton* button : start->OpenFilecmd) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Four filters in button order: world, mob, object, zone.
    QCOMPARE(prompter.fileFilters,
             (QStringList{QStringLiteral("World Files (*.wld)"), QStringLiteral("Mob Files (*.mob)"),
                          QStringLiteral("Object Files (*.obj)"), QStringLiteral("Zone Files (*.zon)")}));
    // Cancelled dialogs leave the fields as they were.
    QCOMPARE(start->Openfile[2]->text(), QStringLiteral("/kept.obj"));
}

// Only fields 0 to 2 are filled and the zone field stays empty, so Open must refuse with one
// error, keep the start window and write no marker.
void StartWindowTest::openWithAnEmptyFieldAsksForAllFourFiles() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    // i runs 0, 1, 2, filling the world, mob and object fields.
    for (int i = 0; i < 3; ++i) {
        start->Openfile[i]->setText(qtPath(paths[i]));
    }
    QTest::mouseClick(start->FilesOpen, Qt::LeftButton);
    QCOMPARE(prompter.errors, QStringList{QStringLiteral("Please select all 4 files")});
    QVERIFY(program.main->startWindow());
    QVERIFY(!program.dir.read("Temp.dat").size());
}

// Zone 30's files with the mob file swapped for zone 31's: Open must refuse with kInvalidZone,
// open no editor and keep the zone entries disabled.
void StartWindowTest::openOfFilesFromTwoZonesIsRefused() {
    ScriptedPrompter prompter;
    Program program;
    AreaPaths paths = writeSmallZone(program.dir.path(), "a", 30, "The Town");
    const AreaPaths other = writeSmallZone(program.dir.path(), "b", 31, "Elsewhere");
    // Only index 1, the mob file, comes from the other zone, so one stray file is enough to refuse
    // the set.
    paths[1] = other[1];
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    QTest::mouseClick(program.main->startWindow()->FilesOpen, Qt::LeftButton);
    QCOMPARE(prompter.errors, QStringList{kInvalidZone});
    QVERIFY(program.main->startWindow());
    QVERIFY(!program.main->editor(AreaKind::World));
    QVERIFY(zoneEntriesDisabled(*program.main));
}

// After a successful open, the zone's entry moves to the front of the recent list with the new
// paths in place of the /old ones, and the other entry follows it.
void StartWindowTest::openPutsTheZoneFirstInTheRecentList() {
    ScriptedPrompter prompter;
    Program program;
    // A folder with a space and a non-ASCII name checks that the paths reach Quarven.ini
    // unchanged.
    const AreaPaths paths = writeSmallZone(program.dir.path(), "my areas/ä", 30, "The Town");
    // After the options line, each recent entry takes five lines: the label "number - name", then
    // the four paths.
    program.dir.writeLines("Quarven.ini",
                           {"False|On|Off", "12 - Other", "/o.wld", "/o.mob", "/o.obj", "/o.zon",
                            "30 - The Town", "/old.wld", "/old.mob", "/old.obj", "/old.zon"});
    program.main->startUp();
    // Ten lines after the options line make two entries of five lines each, so two list items.
    QCOMPARE(program.main->startWindow()->ExistingList->count(), 2);
    program.main->startWindow()->setZoneFiles(paths);
    QTest::mouseClick(program.main->startWindow()->FilesOpen, Qt::LeftButton);
    QVERIFY(prompter.errors.isEmpty());
    // The options line stays first, the old "30 - The Town" block is gone rather than duplicated,
    // and "12 - Other" moves to second place.
    QCOMPARE(program.dir.read("Quarven.ini"),
             "False|On|Off\r\n30 - The Town\r\n" + paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n" +
                 paths[3] + "\r\n12 - Other\r\n/o.wld\r\n/o.mob\r\n/o.obj\r\n/o.zon\r\n");
}

// Each row breaks one field of the create form and leaves the rest valid.
void StartWindowTest::createRefusesInvalidInput_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withPath");
    QTest::newRow("no number") << QString() << QStringLiteral("Town") << true;
    QTest::newRow("no name") << QStringLiteral("30") << QString() << true;
    QTest::newRow("no path") << QStringLiteral("30") << QStringLiteral("Town") << false;
    QTest::newRow("letter") << QStringLiteral("3a") << QStringLiteral("Town") << true;
    QTest::newRow("sign") << QStringLiteral("-3") << QStringLiteral("Town") << true;
    QTest::newRow("space") << QStringLiteral(" 30") << QStringLiteral("Town") << true;
    // Arabic-Indic digits, which some digit tests accept; the number field must take only ASCII
    // digits.
    QTest::newRow("other digits") << QStringLiteral("\u0663\u0660") << QStringLiteral("Town") << true;
    // Thirty digits cannot fit the 64-bit zone number, so this row tests refusal on overflow.
    QTest::newRow("too many digits") << QStringLiteral("123456789012345678901234567890")
                                     << QStringLiteral("Town") << true;
}

// Every row must give the same single error, leave newZone false, keep the start window and write
// no marker.
void StartWindowTest::createRefusesInvalidInput() {
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(bool, withPath);
    ScriptedPrompter prompter;
    Program program;
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    start->ZoneNum->setText(number);
    start->ZoneNametxt->setText(name);
    // With withPath false, NewPath keeps whatever the start window put there.
    if (withPath) {
        // The path ends in '/', the form the directory chooser fills in.
        start->NewPath->setText(qtPath(program.dir.path()) + QLatin1Char('/'));
    }
    QTest::mouseClick(start->MakeNew, Qt::LeftButton);
    QCOMPARE(prompter.errors, QStringList{QStringLiteral("Please select valid input for all fields!")});
    QVERIFY(!program.context->zone.newZone);
    QVERIFY(program.main->startWindow());
    QVERIFY(program.dir.read("Temp.dat").empty());
}

void StartWindowTest::createNamesTheFilesAfterTheZoneNumber() {
    ScriptedPrompter prompter;
    Program program;
    const std::string folder = program.dir.path() + "/new zones/é";
    std::filesystem::create_directories(folder);
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    start->NewPath->setText(qtPath(folder) + QLatin1Char('/'));
    // The leading zero must be dropped from the file names, so names come from the parsed number
    // and not the typed text.
    start->ZoneNum->setText(QStringLiteral("030"));
    start->ZoneNametxt->setText(QStringLiteral("The New Town"));
    QTest::mouseClick(start->MakeNew, Qt::LeftButton);

    QVERIFY(prompter.errors.isEmpty());
    const OpenZone& zone = program.context->zone;
    QCOMPARE(zone.areaPaths,
             (AreaPaths{folder + "/30.wld", folder + "/30.mob", folder + "/30.obj", folder + "/30.zon"}));
    QCOMPARE(zone.zoneNumber, 30LL);
    QVERIFY(zone.newZone);
    QVERIFY(!program.main->startWindow());
    QVERIFY(program.main->editor(AreaKind::World));
    // rfind with position 0 is a starts-with test: only the options line and the head of the new
    // entry are fixed, and the rest of the file is not compared.
    QVERIFY(program.dir.read("Quarven.ini")
                .rfind("False|On|Off\r\n30 - The New Town\r\n" + folder + "/30.wld\r\n", 0) == 0);
    QCOMPARE(program.dir.read("Temp.dat"), folder + "/30.wld\r\n" + folder + "/30.mob\r\n" + folder +
                                               "/30.obj\r\n" + folder + "/30.zon\r\n");
    // The area files are written only when the builder saves.
    QVERIFY(!std::filesystem::exists(folder + "/30.wld"));
    // The world working copy 30.wtp exists at once, even though 30.wld does not.
    QVERIFY(std::filesystem::exists(folder + "/30.wtp"));
}

// Creating zone 30 in a folder that already holds 30.wld must ask nothing, report nothing and
// leave that file byte for byte as it was.
void StartWindowTest::createInADirectoryHoldingTheWorldFileOpensItUnchanged() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    const std::string before = readBytes(paths[0]);
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    start->NewPath->setText(qtPath(program.dir.path() + "/areas/"));
    start->ZoneNum->setText(QStringLiteral("30"));
    start->ZoneNametxt->setText(QStringLiteral("The Town"));
    QTest::mouseClick(start->MakeNew, Qt::LeftButton);
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(prompter.questions.isEmpty());
    QCOMPARE(readBytes(paths[0]), before);
    // The world working copy must also equal the old file, so the existing rooms are what the
    // builder edits.
    QCOMPARE(readBytes(program.context->zone.workingPath(AreaKind::World)), before);
}

// keyClicks types 50 characters one at a time; the field must stop at 45, so the limit applies
// while typing.
void StartWindowTest::zoneNameTakesAtMost45Characters() {
    ScriptedPrompter prompter;
    Program program;
    program.main->startUp();
    QLineEdit* name = program.main->startWindow()->ZoneNametxt;
    // 50 is five more than the limit, so any truncation shows in the compare.
    QTest::keyClicks(name, QString(50, QLatin1Char('x')));
    QCOMPARE(name->text(), QString(45, QLatin1Char('x')));
}

// The handlers queued on prompter.dialogs get the directory chooser in place of a real modal run,
// and their return value is the dialog's result.
void StartWindowTest::directoryChooserOkAppendsSlashAndFillsNewPath() {
    ScriptedPrompter prompter;
    Program program;
    const std::string folder = program.dir.path() + "/with space";
    std::filesystem::create_directories(folder);
    program.main->startUp();
    QString tag;
    // First run: sets the folder and presses OK, recording the caller tag the chooser was given.
    prompter.dialogs.push_back([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<frmDirSel&>(dialog);
        tag = chooser.callerTag();
        if (chooser.windowTitle() != QStringLiteral("Directory Select")) {
            // A wrong title returns Rejected without touching the folder, so the later NewPath
            // compare fails rather than passing by chance.
            return int(QDialog::Rejected);
        }
        chooser.setDirectory(qtPath(folder));
        // Pressing OK ends the dialog, so result() then holds the accepted code that is returned.
        QTest::mouseClick(chooser.OKButton, Qt::LeftButton);
        return chooser.result();
    });
    // Expected outcome: "<folder>" chosen becomes "<folder>/" in NewPath.
    QTest::mouseClick(program.main->startWindow()->NewPathcmd, Qt::LeftButton);
    QCOMPARE(tag, QStringLiteral("frmStartup"));
    QCOMPARE(program.main->startWindow()->NewPath->text(), qtPath(folder) + QLatin1Char('/'));

    // Cancel changes nothing; the chooser starts where NewPath points.
    QString startedAt;
    // Second run: records where the chooser starts, moves elsewhere, then presses Cancel.
    prompter.dialogs.push_back([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<frmDirSel&>(dialog);
        startedAt = chooser.directory();
        chooser.setDirectory(qtPath(program.dir.path()));
        QTest::mouseClick(chooser.CancelButton, Qt::LeftButton);
        return chooser.result();
    });
    QTest::mouseClick(program.main->startWindow()->NewPathcmd, Qt::LeftButton);
    // NewPath "<folder>/" opens the chooser at "<folder>" without the trailing slash, and the
    // cancelled move leaves NewPath unchanged.
    QCOMPARE(startedAt, qtPath(folder));
    QCOMPARE(program.main->startWindow()->NewPath->text(), qtPath(folder) + QLatin1Char('/'));
}

// With a marker and an edited working copy on disk, answering Yes must reuse that working copy
// unchanged, set recovery, keep the marker and enable the zone entries.
void StartWindowTest::recoveryAcceptedReusesTheWorkingCopies() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.writeMarker(paths);
    const std::string marker = program.dir.read("Temp.dat");
    const std::string workingCopy = program.dir.path() + "/areas/30.wtp";
    // A distinct room text, so any rewrite of the working copy shows in the byte compare below.
    const std::string edited =
        "#3000\r\nRecovered Room~\r\nGuess what?\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n";
    program.dir.write("areas/30.wtp", edited);
    // One Yes answer for the single recovery question.
    prompter.answers = {Prompter::Answer::Yes};

    program.main->startUp();

    QCOMPARE(prompter.questions, QStringList{kRecoveryQuestion});
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(!program.main->startWindow());
    QVERIFY(program.context->zone.recovery);
    QVERIFY(program.main->editor(AreaKind::World));
    QCOMPARE(readBytes(workingCopy), edited);
    // The marker must be identical after recovery, so a later crash can still be recovered.
    QCOMPARE(program.dir.read("Temp.dat"), marker);
    QVERIFY(zoneEntriesEnabled(*program.main));
}

// With the restrict option on, the recovered room editor's terrain list must leave out the entry
// whose third field is -1.
void StartWindowTest::recoveredEditorsFollowTheRestrictOption() {
    ScriptedPrompter prompter;
    Program program;
    // The first options field "True" is the only difference from the default options line.
    program.dir.writeLines("Quarven.ini", {"True|On|Off"});
    // Three terrain lines of the form "name",value,flag; only "Secret Cave" has a flag of -1.
    program.dir.writeLines("def/WorldTerrain.def",
                           {"\"Inside\",0,0", "\"Secret Cave\",1,-1", "\"Field\",2,0"});
    program.writeMarker(writeSmallZone(program.dir.path(), "areas", 30, "The Town"));
    prompter.answers = {Prompter::Answer::Yes};

    program.main->startUp();

    EditorWindow* rooms = program.main->editor(AreaKind::World);
    QVERIFY(rooms);
    auto* terrain = rooms->findChild<QComboBox*>(QStringLiteral("WldTerrain"));
    QVERIFY(terrain);
    // findText returns -1 when no item matches, so "Secret Cave" must be absent while "Field" is
    // listed.
    QCOMPARE(terrain->findText(QStringLiteral("Secret Cave")), -1);
    QVERIFY(terrain->findText(QStringLiteral("Field")) >= 0);
}

// Answering No must delete Temp.dat and fall back to the start window with no recovery and no
// editor.
void StartWindowTest::recoveryDeclinedDeletesTheMarker() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.writeMarker(paths);
    prompter.answers = {Prompter::Answer::No};
    program.main->startUp();
    QCOMPARE(prompter.questions, QStringList{kRecoveryQuestion});
    // The marker file itself must be gone, not merely emptied.
    QVERIFY(!std::filesystem::exists(program.dir.file("Temp.dat")));
    QVERIFY(program.main->startWindow());
    QVERIFY(!program.context->zone.recovery);
    QVERIFY(!program.main->editor(AreaKind::World));
}

// A marker naming files of two zones: Yes must show kInvalidZone, keep the marker byte for byte,
// keep the start window and leave recovery false.
void StartWindowTest::recoveryOfFilesFromTwoZonesIsRefusedAndKeepsTheMarker() {
    ScriptedPrompter prompter;
    Program program;
    AreaPaths paths = writeSmallZone(program.dir.path(), "a", 30, "The Town");
    // Only the object path, index 2, comes from zone 31.
    paths[2] = writeSmallZone(program.dir.path(), "b", 31, "Elsewhere")[2];
    program.writeMarker(paths);
    const std::string marker = program.dir.read("Temp.dat");
    prompter.answers = {Prompter::Answer::Yes};
    program.main->startUp();
    QCOMPARE(prompter.errors, QStringList{kInvalidZone});
    // Unlike a declined recovery, a refused one keeps the marker.
    QCOMPARE(program.dir.read("Temp.dat"), marker);
    QVERIFY(program.main->startWindow());
    QVERIFY(!program.context->zone.recovery);
}

// A marker naming files that do not exist: Yes must bring no error, keep the marker and show the
// start window as usual.
void StartWindowTest::recoveryOfUnreadableFilesStartsNormallyWithoutMessage() {
    ScriptedPrompter prompter;
    Program program;
    // Four paths in the usual order under the test directory, none of which is created.
    program.writeMarker({program.dir.path() + "/gone.wld", program.dir.path() + "/gone.mob",
                         program.dir.path() + "/gone.obj", program.dir.path() + "/gone.zon"});
    const std::string marker = program.dir.read("Temp.dat");
    prompter.answers = {Prompter::Answer::Yes};
    program.main->startUp();
    QVERIFY(prompter.errors.isEmpty());
    QCOMPARE(program.dir.read("Temp.dat"), marker);
    QVERIFY(program.main->startWindow());
}

// A marker of raw binary bytes must be passed over: no recovery question, no error, start window
// shown.
void StartWindowTest::binaryMarkerIsIgnored() {
    ScriptedPrompter prompter;
    Program program;
    // The explicit length 10 is needed because a std::string built from a char pointer alone stops
    // at the first '\0'.
    program.dir.write("Temp.dat", std::string("\x00\x01\x02\xff\r\n\x00zz\r\n", 10));
    program.main->startUp();
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(program.main->startWindow());
}

// Opening a recent entry whose world file is gone must report the missing path and remove that
// entry from the list and from Quarven.ini, keeping the other entry.
void StartWindowTest::recentEntryWithMissingFileIsRemoved() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    // Only the world file is removed, so the error names paths[0].
    std::filesystem::remove(paths[0]);
    program.dir.writeLines("Quarven.ini", {"False|On|Off", "30 - The Town", paths[0], paths[1], paths[2],
                                           paths[3], "12 - Other", "/o.wld", "/o.mob", "/o.obj", "/o.zon"});
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    QCOMPARE(start->ExistingList->count(), 2);
    // Row 0 is "30 - The Town", the first block in the file.
    start->ExistingList->setCurrentRow(0);
    QTest::mouseClick(start->RescentOpen, Qt::LeftButton);

    QCOMPARE(prompter.errors,
             QStringList{qtPath(paths[0]) + QStringLiteral(" is missing or has been moved.")});
    // Deferred deletions are run first, so the check that the very same start window is still
    // shown is made after any pending deletion has happened.
    processDeferredDeletes();
    QCOMPARE(program.main->startWindow(), start);
    QCOMPARE(start->ExistingList->count(), 1);
    QCOMPARE(start->ExistingList->item(0)->text(), QStringLiteral("12 - Other"));
    QCOMPARE(program.dir.read("Quarven.ini"),
             std::string("False|On|Off\r\n12 - Other\r\n/o.wld\r\n/o.mob\r\n/o.obj\r\n"
                         "/o.zon\r\n"));
    // No marker may remain, no editor may be open and the zone entries stay disabled after the
    // failed open.
    QVERIFY(!std::filesystem::exists(program.dir.file("Temp.dat")));
    QVERIFY(program.main->openEditors().isEmpty());
    QVERIFY(zoneEntriesDisabled(*program.main));
}

// Rows cover the placeholder page, a live web view, and a run where a zone was created and closed
// before the recent entry is opened.
void StartWindowTest::recentEntryWithMissingFileIsToldBeforeItGoes_data() {
    QTest::addColumn<bool>("liveWebView");
    QTest::addColumn<bool>("afterCreate");
    QTest::newRow("placeholder page") << false << false;
    QTest::newRow("live web view") << true << false;
    QTest::newRow("after a zone was created") << false << true;
}

// The editor's message comes while the entry is still listed and stored; a new zone created
// earlier in the run does not turn the missing file into a skeleton.
void StartWindowTest::recentEntryWithMissingFileIsToldBeforeItGoes() {
    QFETCH(bool, liveWebView);
    QFETCH(bool, afterCreate);
    // Prompter that calls onError after recording each error, so the test can read the list and
    // the settings file at the moment the message is shown.
    struct Watching : ScriptedPrompter {
        std::function<void()> onError;
        // The base call comes first so the error is in prompter.errors before onError runs.
        void error(QWidget* parent, const QString& text) override {
            ScriptedPrompter::error(parent, text);
            if (onError) {
                onError();
            }
        }
    } prompter;
    // Quarven.ini holds one entry, zone 30, whose world file is deleted below.
    Program program(liveWebView);
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    std::filesystem::remove(paths[0]);
    program.dir.writeLines("Quarven.ini",
                           {"False|On|Off", "30 - The Town", paths[0], paths[1], paths[2], paths[3]});
    program.main->startUp();
    if (afterCreate) {
        frmStartup* start = program.main->startWindow();
        start->NewPath->setText(qtPath(program.dir.file("new")));
        std::filesystem::create_directories(program.dir.file("new"));
        start->ZoneNum->setText(QStringLiteral("31"));
        start->ZoneNametxt->setText(QStringLiteral("Fresh"));
        QTest::mouseClick(start->MakeNew, Qt::LeftButton);
        // The create must have succeeded before the zone is closed again.
        QVERIFY(program.context->zone.newZone);
        // The new zone's files are not saved: one question per open editor.
        prompter.answers.assign(program.main->openEditors().size(), Prompter::Answer::No);
        // NewOpen closes the new zone and must bring back a start window, which the next lines
        // fetch afresh.
        program.main->NewOpen();
        processDeferredDeletes();
    }
    frmStartup* start = program.main->startWindow();
    QVERIFY(start);
    // Zone 30 is the last row in every case: alone it is row 0, and after a create the new zone
    // "31 - Fresh" comes first, pushing it to row 1.
    const int row = start->ExistingList->count() - 1;
    QCOMPARE(start->ExistingList->item(row)->text(), QStringLiteral("30 - The Town"));
    int listedWhenTold = -1;
    bool storedWhenTold = false;
    // Snapshot of the list size and the stored entry taken while the error is shown, before any
    // removal.
    prompter.onError = [&] {
        listedWhenTold = start->ExistingList->count();
        storedWhenTold = program.dir.read("Quarven.ini").find("30 - The Town") != std::string::npos;
    };
    start->ExistingList->setCurrentRow(row);
    QTest::mouseClick(start->RescentOpen, Qt::LeftButton);
    processDeferredDeletes();

    QCOMPARE(prompter.errors,
             QStringList{qtPath(paths[0]) + QStringLiteral(" is missing or has been moved.")});
    // row + 1 items when told and row items afterwards show that the entry is removed only after
    // the message.
    QCOMPARE(listedWhenTold, row + 1);
    QVERIFY(storedWhenTold);
    QCOMPARE(start->ExistingList->count(), row);
    QVERIFY(program.dir.read("Quarven.ini").find("30 - The Town") == std::string::npos);
    // The missing world file must not be recreated by the attempted open.
    QVERIFY(!std::filesystem::exists(paths[0]));
    QVERIFY(program.main->openEditors().isEmpty());
}

// A double-click below the last item selects no row, so Open on the recent list must do nothing:
// no error, start window kept, no marker.
void StartWindowTest::recentOpenWithNothingSelectedDoesNothing() {
    ScriptedPrompter prompter;
    Program program;
    program.dir.writeLines("Quarven.ini",
                           {"False|On|Off", "12 - Other", "/o.wld", "/o.mob", "/o.obj", "/o.zon"});
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    // Five pixels in and three above the viewport's bottom edge, below the single entry's row.
    QTest::mouseDClick(start->ExistingList->viewport(), Qt::LeftButton, {},
                       QPoint(5, start->ExistingList->viewport()->height() - 3));
    QTest::mouseClick(start->RescentOpen, Qt::LeftButton);
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(program.main->startWindow());
    QVERIFY(program.dir.read("Temp.dat").empty());
}

// Closing the start window before any zone is open must end the program: programEndRequested once,
// endedWithoutZone, main window hidden, no clean-up due, and no window placement stored.
void StartWindowTest::closingStartWindowAtStartUpEndsWithoutSavingPlacement() {
    ScriptedPrompter prompter;
    Program program;
    program.main->startUp();
    // The spy is attached after startUp, so only the end caused by the close below is counted.
    QSignalSpy ended(program.main.get(), &frmMain::programEndRequested);
    // The resize gives the main window a placement that would be saved if saving happened.
    program.main->resize(700, 500);
    // The start window is taken to be the first MDI subwindow, the only one open at this point.
    program.main->mdiArea()->subWindowList().first()->close();
    QCOMPARE(ended.count(), 1);
    QVERIFY(program.main->endedWithoutZone());
    QVERIFY(!program.main->isVisible());
    QVERIFY(!program.main->cleanUpDue());
    // The same organisation and application names as the update test uses, so these keys are where
    // placement would be stored.
    QSettings settings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
    QVERIFY(!settings.contains(QStringLiteral("Settings/MainWidth")));
    QVERIFY(!settings.contains(QStringLiteral("Settings/MainLeft")));
}

// Rows give an options line, an UpdateServer setting and the page expected, or "local" for the
// bundled no-update page.
void StartWindowTest::updatePageFollowsTheOptionsLine_data() {
    QTest::addColumn<QString>("optionsLine");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected"); // "local" for the local page
    // A server ending in '/' gets "cgi-bin/quarven.cgi?version=1.1.1" appended with no doubled
    // slash.
    QTest::newRow("update check on") << QStringLiteral("False|On|On")
                                     << QStringLiteral("https://updates.example/")
                                     << QStringLiteral(
                                            "https://updates.example/cgi-bin/quarven.cgi?version=1.1.1");
    QTest::newRow("update check off")
        << QStringLiteral("False|On|Off") << QString() << QStringLiteral("local");
    // A server with no trailing slash gets one added before "cgi-bin", and this row starts without
    // any settings file.
    QTest::newRow("no settings file") << QString() << QStringLiteral("http://host:8080")
                                      << QStringLiteral("http://host:8080/cgi-bin/quarven.cgi?version=1.1.1");
}

void StartWindowTest::updatePageFollowsTheOptionsLine() {
    QFETCH(QString, optionsLine);
    QFETCH(QString, server);
    QFETCH(QString, expected);
    ScriptedPrompter prompter;
    Program program;
    // Without Quarven.ini, startUp asks a question; one Yes is queued, and this row expects the
    // remote page afterwards.
    if (optionsLine.isEmpty()) {
        std::filesystem::remove(program.dir.file("Quarven.ini"));
        // Exactly one answer, so a second question at start-up would find none queued.
        prompter.answers = {Prompter::Answer::Yes};
    } else {
        program.dir.writeLines("Quarven.ini", {optionsLine.toStdString()});
    }
    if (!server.isEmpty()) {
        // The server is stored in user settings before startUp, which reads it to build the page
        // URL.
        QSettings settings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
        settings.setValue(QStringLiteral("Settings/UpdateServer"), server);
    }
    program.main->startUp();
    const QUrl url = program.main->startWindow()->pageUrl();
    if (expected == QStringLiteral("local")) {
        // The local page is def/noupdate.htm under the program directory, compared as a file URL.
        QCOMPARE(url, QUrl::fromLocalFile(qtPath(program.dir.path()) + QStringLiteral("/def/noupdate.htm")));
    } else {
        QCOMPARE(url.toString(), expected);
    }
}

// With a live web view, WebBrowser1 must exist, carry its object name and be loaded with pageUrl,
// which under the default options is the local file.
void StartWindowTest::webViewIsSentToTheUpdatePage() {
    ScriptedPrompter prompter;
    Program program(true);
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    QVERIFY(start->WebBrowser1);
    QCOMPARE(start->WebBrowser1->objectName(), QStringLiteral("WebBrowser1"));
    QCOMPARE(start->WebBrowser1->url(), start->pageUrl());
    // The default options line ends in "Off", so the page is the local one.
    QVERIFY(start->pageUrl().isLocalFile());
}

// The web view made while the splash waits is the one the start window shows: the page is not
// loaded twice, and the start-up ends when it has finished.
void StartWindowTest::preparedWebViewIsTakenOverAndStartUpFinishesWhenItsPageHasLoaded() {
    ScriptedPrompter prompter;
    Program program(true);
    // The view is built before the program has a start window, then handed to the main window,
    // which must give it to the first start window.
    std::unique_ptr<QWebEngineView> prepared = UpdateView::prepare(program.dir.path());
    QWebEngineView* view = prepared.get();
    // The spy is attached before the handover, so every load started on this view is counted.
    QSignalSpy loads(view, &QWebEngineView::loadStarted);
    program.main->setPreparedWebView(std::move(prepared));
    QSignalSpy finished(program.main.get(), &frmMain::startUpFinished);
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    QCOMPARE(start->WebBrowser1, view);
    // The view's parent widget must be the start window's update view.
    QCOMPARE(view->parentWidget(), static_cast<QWidget*>(start->updateView()));
    QVERIFY(start->pageUrl().isLocalFile());
    // startUpFinished may be emitted inside startUp, before wait begins; wait then times out and
    // returns false, so a count of one is also accepted.
    QVERIFY(finished.wait(20000) || finished.count() == 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(start->updateView()->pageLoaded());
    // At most one load shows that the handed-over page is not loaded again.
    QVERIFY(loads.count() <= 1);
    // A later start window starts a web view of its own.
    program.main->NewOpen();
    QVERIFY(program.main->startWindow()->WebBrowser1);
    QVERIFY(program.main->startWindow()->WebBrowser1 != view);
    // Queued events are run so a late second startUpFinished would be counted before the final
    // compare.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
}

// With no live web view, startUpFinished must come without waiting for any page, and the main
// window must be shown.
void StartWindowTest::startUpFinishesAtOnceWithoutALiveWebView() {
    ScriptedPrompter prompter;
    Program program;
    QSignalSpy finished(program.main.get(), &frmMain::startUpFinished);
    program.main->startUp();
    // The same wait-or-count pattern as above, since the signal may already have fired during
    // startUp.
    QVERIFY(finished.wait(5000) || finished.count() == 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(program.main->isVisible());
}

// A directory chooser used alone: selecting a drive whose path does not exist must show "No disk
// in drive!", restore the previous drive and keep the directory.
void StartWindowTest::unreadableDriveIsReportedAndTheDriveListReset() {
    ScriptedPrompter prompter;
    TempDir dir;
    // No Program is built; only the chooser and the prompter take part.
    frmDirSel chooser;
    chooser.setDirectory(qtPath(dir.path()));
    const int before = chooser.Drive1->currentIndex();
    // Item text "gone" with a path that does not exist as its data.
    chooser.Drive1->addItem(QStringLiteral("gone"), QStringLiteral("/no-such-volume-here"));
    // The new entry is the last one, at index count - 1.
    chooser.selectDrive(chooser.Drive1->count() - 1);
    QCOMPARE(prompter.errors, QStringList{QStringLiteral("No disk in drive!")});
    // The drive list returns to the index it held before the bad pick.
    QCOMPARE(chooser.Drive1->currentIndex(), before);
    QCOMPARE(chooser.directory(), qtPath(dir.path()));
}

// With the def folder removed, opening a zone must show one error naming WorldTerrain.def and end
// the program, while keeping the marker and leaving the recent list unchanged.
void StartWindowTest::missingDefinitionFileEndsTheProgramAndKeepsTheMarker() {
    ScriptedPrompter prompter;
    Program program;
    // remove_all deletes every definition file, yet the expected error names WorldTerrain.def
    // only.
    std::filesystem::remove_all(program.dir.file("def"));
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    QTest::mouseClick(program.main->startWindow()->FilesOpen, Qt::LeftButton);
    QVERIFY(programEnding());
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors.first().contains(QStringLiteral("WorldTerrain.def")),
             qPrintable(prompter.errors.first()));
    // The marker written during the open stays for a later recovery.
    QVERIFY(!program.dir.read("Temp.dat").empty());
    // Only the options line remains, so the zone was not added to the recent list.
    QCOMPARE(program.dir.read("Quarven.ini"), std::string("False|On|Off\r\n"));
}

// Sets up the environment before QApplication exists, then runs every case in StartWindowTest.
int main(int argc, char** argv) {
    // Offscreen unless the caller chose a platform, so the cases run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The web view's renderer will not start as root with its sandbox on.
    if (geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox")) {
        // The existing flags are kept and extended; the contains check keeps "--no-sandbox" from
        // being added twice.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --disable-gpu --no-sandbox");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    quarven::test::isolateUserSettings();
    // Qt WebEngine needs shared OpenGL contexts, and this attribute takes effect only if set
    // before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    StartWindowTest test;
    // qExec parses the test command-line options and returns the number of failed cases as the
    // exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "StartWindowTest.moc"
