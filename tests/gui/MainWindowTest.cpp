/*
 * Qt Test suite for the main window, run on the offscreen platform with user settings redirected
 * to a temporary store. Each test declares a ScriptedPrompter before its Program, so the prompter
 * is registered before any window prompts and is unregistered only after the Program destructor
 * has flushed deferred deletes. Queued answers must match the order in which the questions are
 * asked. Program adds startWithZone, which opens a generated zone 30 through the start window.
 * Tests drive menu actions, then check the options line in Quarven.ini, the Temp.dat marker, the
 * working copies or the placement store; init clears the settings store and the program-ending
 * state before each test.
 */
#include "app/QtApplication.h"
#include "app/QtUpdateView.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "store/FatalError.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtFatal.h"
#include "world/frmWorld.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace quarven;
using namespace quarven::test;

namespace {

// Compared literally against the recorded question texts, so any change of wording in the window
// must be made here too.
const QString kRestrictQuestion = QStringLiteral("Do you want to enable the use of restricted flags?");
const QString kWorldQuestion = QStringLiteral("Do you want to save the changes to your world file?");

// With withSettings false no Quarven.ini is written; the first-run tests use this to make startUp
// ask the restrict question.
struct Program : TestProgram {
    explicit Program(bool withSettings = true)
        : TestProgram(withSettings ? std::vector<std::string>{"False|On|Off"} : std::vector<std::string>{}) {}
    // Starts up and opens a small zone 30 through the start window's Open.
    AreaPaths startWithZone() {
        const AreaPaths paths = writeSmallZone(dir.path(), "areas", 30, "The Town");
        main->startUp();
        main->startWindow()->setZoneFiles(paths);
        main->startWindow()->FilesOpenClick();
        // Flushing deferred deletes lets windows closed during Open be gone before the caller
        // inspects the main window.
        processDeferredDeletes();
        return paths;
    }
};

// Uses the same names as clearUserSettings, so init empties exactly the store these tests read and
// write.
QSettings placementStore() {
    return QSettings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
}

// Exact comparison on both axes; the placement tests skip otherwise, since their twip figures
// assume 15 twips per pixel.
bool at96Dpi(const QWidget& widget) {
    return widget.screen()->logicalDotsPerInchX() == 96.0 && widget.screen()->logicalDotsPerInchY() == 96.0;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Runs before every test, so placement or update-server values and an ended-program state
        // do not carry over from the test before.
        clearUserSettings();
        resetProgramEnding();
    }

    void firstRunYesWritesFalseOnOn();
    void firstRunNoWritesTrueOnOn();
    void firstRunQuestionComesAfterTheRecoveryQuestion();
    void optionsLineWithoutBarIsAskedAgainAndRewritten();
    void optionsLineSetsTheCheckMarks();
    void malformedOptionsLineIsRewrittenOnceInTheWrittenForm();
    void menuEntriesHaveTheirTextsInOrder();
    void newOpenHasCtrlN();
    void areaSimulatorHasNoVisibleEntry();
    void statusBarShowsStatusAndTime();
    void splashWaitsForTwoSecondTicksAndWorksMeanwhile();
    void twipsConvertAtTheScreensResolution_data();
    void twipsConvertAtTheScreensResolution();
    void pixelsConvertToTwips();
    void placementDefaultsAreConvertedFromTwips();
    void placementSavedOnCloseInTwips();
    void unreadablePlacementStoreGivesTheDefaults();
    void minimisedWindowSavesNoPlacement();
    void newOpenWithoutChangesShowsTheStartWindow();
    void newOpenCancelledKeepsTheEditorAndTheMarker();
    void exitCancelledInAnEditorKeepsTheProgramRunning();
    void exitWithoutChangesSavesPlacementAndAllowsCleanUp();
    void reloadOfAnOpenEditorKeepsItsWorkingCopy();
    void reloadCommitsTheFieldBeingEdited();
    void newOpenDeletesTheWorkingCopiesOfTheZoneItLeaves();
    void cloneRoomEntryClonesTheShownRoom();
    void reloadOfAClosedEditorOpensItAgain();
    void saveWritesTheWorkingCopiesOverTheAreaFiles();
    void saveReportsEachFileThatCouldNotBeWritten();
    void saveLeavesTheFileOfAnEditorClosedWithoutSavingAlone();
    void confirmOnDeleteToggleRewritesTheOptionsLine();
    void windowMenuListsTheChildrenWithTheActiveChecked();
    void tileHorizontalStacksAndTileVerticalSetsSideBySide();
    void aboutShowsTitleAndVersionModally();
    void aboutShowsTheStartWindowsUpdatePage();
    void commandLineZoneOpensWithoutStartWindow();
    void commandLineZoneFailingTheCheckFallsBackToTheStartWindow();
    void commandLineZoneOnAFirstRunOpensAfterTheOptionsAreSettled();
    // Last: ending the program leaves the application quitting.
    void fatalErrorInAnEventHandlerEndsTheProgramWithItsMessage();
};

void MainWindowTest::firstRunYesWritesFalseOnOn() {
    ScriptedPrompter prompter;
    Program program(false);
    // Yes enables restricted flags, which is stored as False in the first field; the other two
    // fields default to On.
    prompter.answers = {Prompter::Answer::Yes};
    program.main->startUp();
    QCOMPARE(prompter.questions, QStringList{kRestrictQuestion});
    QCOMPARE(program.dir.read("Quarven.ini"), std::string("False|On|On\r\n"));
    QVERIFY(!program.context->settings.restrictFlags);
    QVERIFY(program.context->settings.confirmDelete);
    QVERIFY(program.context->settings.updateCheck);
    QVERIFY(program.main->isVisible());
}

void MainWindowTest::firstRunNoWritesTrueOnOn() {
    ScriptedPrompter prompter;
    Program program(false);
    // No gives restrictFlags true and True as the first field.
    prompter.answers = {Prompter::Answer::No};
    program.main->startUp();
    QCOMPARE(program.dir.read("Quarven.ini"), std::string("True|On|On\r\n"));
    QVERIFY(program.context->settings.restrictFlags);
}

void MainWindowTest::firstRunQuestionComesAfterTheRecoveryQuestion() {
    ScriptedPrompter prompter;
    Program program(false);
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    // A Temp.dat holding four area paths makes startUp ask about recovery before the options
    // question, so the answers are queued in that order, No then Yes.
    program.dir.writeLines("Temp.dat", {paths[0], paths[1], paths[2], paths[3]});
    prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    program.main->startUp();
    QCOMPARE(
        prompter.questions,
        (QStringList{QStringLiteral(
                         "Program did not close properly last time do you wish to try to recover your data?"),
                     kRestrictQuestion}));
    QCOMPARE(program.dir.read("Quarven.ini"), std::string("False|On|On\r\n"));
}

void MainWindowTest::optionsLineWithoutBarIsAskedAgainAndRewritten() {
    ScriptedPrompter prompter;
    Program program(false);
    // A first line without bars counts as no options. The question is asked again, and the
    // rewritten file keeps only the options line, dropping the five lines after it.
    program.dir.writeLines("Quarven.ini", {"True", "30 - The Town", "/a.wld", "/a.mob", "/a.obj", "/a.zon"});
    prompter.answers = {Prompter::Answer::Yes};
    program.main->startUp();
    QCOMPARE(prompter.questions, QStringList{kRestrictQuestion});
    QCOMPARE(program.dir.read("Quarven.ini"), std::string("False|On|On\r\n"));
}

void MainWindowTest::optionsLineSetsTheCheckMarks() {
    ScriptedPrompter prompter;
    Program program;
    // A complete line asks nothing and sets the two check marks and restrictFlags from its fields.
    program.dir.writeLines("Quarven.ini", {"True|Off|Off"});
    program.main->startUp();
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(!program.main->action(QStringLiteral("mnuConfirmDelete"))->isChecked());
    QVERIFY(!program.main->action(QStringLiteral("mnuUpdateCheck"))->isChecked());
    QVERIFY(program.context->settings.restrictFlags);
}

// "True|" once grew by "|On" fields at every start.
void MainWindowTest::malformedOptionsLineIsRewrittenOnceInTheWrittenForm() {
    ScriptedPrompter prompter;
    // Each pass makes a new Program with a new temporary directory. The first pass starts from
    // "True|" and the later two from the form written back; the file must come out identical every
    // time. One prompter spans all passes, so no pass may ask a question.
    for (int start = 0; start < 3; ++start) {
        Program program;
        if (start == 0) {
            program.dir.writeLines("Quarven.ini",
                                   {"True|", "30 - The Town", "/a.wld", "/a.mob", "/a.obj", "/a.zon"});
        } else {
            program.dir.write("Quarven.ini",
                              "True|On|On\r\n30 - The Town\r\n/a.wld\r\n/a.mob\r\n/a.obj\r\n/a.zon\r\n");
        }
        program.main->startUp();
        QVERIFY(prompter.questions.isEmpty());
        QCOMPARE(program.dir.read("Quarven.ini"),
                 std::string("True|On|On\r\n30 - The Town\r\n/a.wld\r\n/a.mob\r\n/a.obj\r\n/a.zon\r\n"));
        QVERIFY(program.context->settings.restrictFlags);
        QVERIFY(program.main->action(QStringLiteral("mnuConfirmDelete"))->isChecked());
    }
}

void MainWindowTest::menuEntriesHaveTheirTextsInOrder() {
    ScriptedPrompter prompter;
    Program program;
    // Separators become "-", so their positions are part of the comparison.
    auto texts = [](const QList<QAction*>& actions) {
        QStringList list;
        for (const QAction* action : actions) {
            list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return list;
    };
    const QList<QAction*> menus = program.main->menuBar()->actions();
    QCOMPARE(texts(menus), (QStringList{QStringLiteral("&File"), QStringLiteral("&Tools"),
                                        QStringLiteral("&Window"), QStringLiteral("&Help")}));
    QCOMPARE(texts(menus[0]->menu()->actions()),
             (QStringList{QStringLiteral("&New/Open..."), QStringLiteral("-"), QStringLiteral("&Save"),
                          QStringLiteral("Save &As..."), QStringLiteral("-"), QStringLiteral("Reload World"),
                          QStringLiteral("Reload Mob"), QStringLiteral("Reload Object"),
                          QStringLiteral("Reload Zone"), QStringLiteral("-"), QStringLiteral("&Options"),
                          QStringLiteral("-"), QStringLiteral("&Print..."), QStringLiteral("Expo&rt..."),
                          QStringLiteral("-"), QStringLiteral("E&xit")}));
    QCOMPARE(texts(program.main->action(QStringLiteral("mnuOptions"))->menu()->actions()),
             (QStringList{QStringLiteral("Confirm on delete"),
                          QStringLiteral("Show version update check on startup.")}));
    QVERIFY(program.main->action(QStringLiteral("mnuConfirmDelete"))->isChecked());
    QVERIFY(program.main->action(QStringLiteral("mnuUpdateCheck"))->isChecked());
    QStringList tools;
    // Only visible entries are compared, which leaves out the hidden simulator entry.
    for (QAction* action : menus[1]->menu()->actions()) {
        if (action->isVisible()) {
            tools << action->text();
        }
    }
    QCOMPARE(tools, (QStringList{QStringLiteral("Clone &Room"), QStringLiteral("Clone &Mob"),
                                 QStringLiteral("Clone &Object")}));
    // The window menu fills itself on aboutToShow; with no child windows it holds only the three
    // arrangement entries.
    emit menus[2]->menu()->aboutToShow();
    QCOMPARE(texts(menus[2]->menu()->actions()),
             (QStringList{QStringLiteral("&Cascade"), QStringLiteral("Tile &Horizontal"),
                          QStringLiteral("Tile &Vertical")}));
    // The trailing space in the About text is compared literally.
    QCOMPARE(texts(menus[3]->menu()->actions()), QStringList{QStringLiteral("&About ")});
}

void MainWindowTest::newOpenHasCtrlN() {
    ScriptedPrompter prompter;
    Program program;
    QCOMPARE(program.main->action(QStringLiteral("mnuNewOpen"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_N));
}

void MainWindowTest::areaSimulatorHasNoVisibleEntry() {
    ScriptedPrompter prompter;
    Program program;
    // The action exists under its name but is hidden and disabled, so neither a menu nor a
    // shortcut can trigger it.
    QAction* simulator = program.main->action(QStringLiteral("mnuSimulator"));
    QVERIFY(simulator);
    QVERIFY(!simulator->isVisible());
    QVERIFY(!simulator->isEnabled());
}

void MainWindowTest::statusBarShowsStatusAndTime() {
    ScriptedPrompter prompter;
    Program program;
    QCOMPARE(program.main->statusPanel()->text(), QStringLiteral("Status"));
    // The clock text changes over time, so only its presence is checked.
    QVERIFY(!program.main->clockPanel()->text().isEmpty());
}

// Twips are 1/1440 inch: at 96 dots per inch a pixel is 15 twips.
void MainWindowTest::twipsConvertAtTheScreensResolution_data() {
    QTest::addColumn<int>("twips");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");
    // Rows follow twips * dpi / 1440 rounded to the nearest pixel: 1000 * 96 / 1440 = 66.67 gives
    // 67, 6500 * 96 / 1440 = 433.33 gives 433, and 6500 * 144 / 1440 = 650 exactly.
    QTest::newRow("1500 at 96") << 1500 << 96.0 << 100;
    QTest::newRow("1000 at 96 rounds up") << 1000 << 96.0 << 67;
    QTest::newRow("6500 at 96 rounds down") << 6500 << 96.0 << 433;
    QTest::newRow("1440 at 120") << 1440 << 120.0 << 120;
    QTest::newRow("6500 at 144") << 6500 << 144.0 << 650;
    QTest::newRow("zero") << 0 << 96.0 << 0;
}

void MainWindowTest::twipsConvertAtTheScreensResolution() {
    QFETCH(int, twips);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(frmMain::twipsToPixels(twips, dpi), pixels);
}

void MainWindowTest::pixelsConvertToTwips() {
    // The reverse is pixels * 1440 / dpi: 96 px at 96 dpi gives 1440, 7 px gives 7 * 15 = 105, and
    // 100 px at 120 dpi gives 1200.
    QCOMPARE(frmMain::pixelsToTwips(96, 96.0), 1440);
    QCOMPARE(frmMain::pixelsToTwips(720, 96.0), 10800);
    QCOMPARE(frmMain::pixelsToTwips(100, 120.0), 1200);
    QCOMPARE(frmMain::pixelsToTwips(7, 96.0), 105);
}

void MainWindowTest::splashWaitsForTwoSecondTicksAndWorksMeanwhile() {
    frmSplash splash;
    splash.showCentred();
    QVERIFY(splash.isVisible());
    const qint64 startSecond = QDateTime::currentSecsSinceEpoch();
    int calls = 0;
    qint64 workedAt = 0;
    // The callback must run exactly once and before the second clock second. The wait lasts until
    // the epoch second is at least two past the start; whole seconds are compared, so the real
    // time elapsed may be slightly under two seconds.
    splash.waitTwoSecondTicks([&] {
        ++calls;
        workedAt = QDateTime::currentSecsSinceEpoch();
    });
    const qint64 endSecond = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(calls, 1);
    QVERIFY(workedAt < startSecond + 2);
    QVERIFY2(endSecond >= startSecond + 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(startSecond).arg(endSecond)));
    // Waiting does not hide the splash.
    QVERIFY(splash.isVisible());
}

void MainWindowTest::placementDefaultsAreConvertedFromTwips() {
    ScriptedPrompter prompter;
    Program program;
    if (!at96Dpi(*program.main)) {
        QSKIP("the figures are for a screen of 96 dots per inch, as the offscreen platform has");
    }
    {
        // The block ends the QSettings object before Load, so its values are written out first.
        QSettings settings = placementStore();
        settings.setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("1500"));
        settings.setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("not a number"));
        settings.setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("9000"));
    }
    // MainLeft 1500 gives 100 px and MainWidth 9000 gives 600 px. The non-numeric MainTop and the
    // absent MainHeight fall back to 67 and 433 px, the values of the 1000 and 6500 twip rows
    // above.
    program.main->Load();
    QCOMPARE(program.main->pos(), QPoint(100, 67));
    QCOMPARE(program.main->size(), QSize(600, 433));
}

void MainWindowTest::placementSavedOnCloseInTwips() {
    ScriptedPrompter prompter;
    Program program;
    if (!at96Dpi(*program.main)) {
        QSKIP("the figures are for a screen of 96 dots per inch, as the offscreen platform has");
    }
    program.startWithZone();
    // At 15 twips per pixel, 30, 40, 720 and 480 px are stored as the texts 450, 600, 10800 and
    // 7200.
    program.main->move(30, 40);
    program.main->resize(720, 480);
    QCOMPARE(program.main->pos(), QPoint(30, 40));
    QVERIFY(program.main->close());
    QSettings settings = placementStore();
    QCOMPARE(settings.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("450"));
    QCOMPARE(settings.value(QStringLiteral("Settings/MainTop")).toString(), QStringLiteral("600"));
    QCOMPARE(settings.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("10800"));
    QCOMPARE(settings.value(QStringLiteral("Settings/MainHeight")).toString(), QStringLiteral("7200"));
}

void MainWindowTest::unreadablePlacementStoreGivesTheDefaults() {
    ScriptedPrompter prompter;
    Program program;
    if (!at96Dpi(*program.main)) {
        QSKIP("the figures are for a screen of 96 dots per inch, as the offscreen platform has");
    }
    // The file of the native store lies inside the temporary directory set up by
    // isolateUserSettings.
    const QString store = placementStore().fileName();
    {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes do not form a readable settings file; the explicit length keeps the embedded
        // zero byte from cutting the data short.
        file.write(QByteArray("\x00\xff\xfe[Settings\nMainLeft=\x01\x02\n\xff", 24));
    }
    // Every field falls back: both coordinates to 67 px and both sizes to 433 px.
    program.main->Load();
    QCOMPARE(program.main->pos(), QPoint(67, 67));
    QCOMPARE(program.main->size(), QSize(433, 433));
    // The damaged file is removed so it does not stay in the shared store directory.
    QFile::remove(store);
}

void MainWindowTest::minimisedWindowSavesNoPlacement() {
    ScriptedPrompter prompter;
    Program program;
    {
        QSettings settings = placementStore();
        // This earlier width must survive: a minimised window writes no placement at all, so
        // MainHeight never appears either.
        settings.setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("7777"));
    }
    program.startWithZone();
    program.main->resize(500, 400);
    program.main->showMinimized();
    // Minimising may take effect only after event processing, so QTRY_VERIFY polls until it has.
    QTRY_VERIFY(program.main->isMinimized());
    QVERIFY(program.main->close());
    QSettings settings = placementStore();
    QCOMPARE(settings.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("7777"));
    QVERIFY(!settings.contains(QStringLiteral("Settings/MainHeight")));
}

void MainWindowTest::newOpenWithoutChangesShowsTheStartWindow() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    QVERIFY(program.main->editor(AreaKind::World));
    // With no edits NewOpen asks nothing. It closes the editors, shows the start window, removes
    // the Temp.dat marker and disables Save.
    program.main->action(QStringLiteral("mnuNewOpen"))->trigger();
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(!program.main->editor(AreaKind::World));
    QVERIFY(program.main->startWindow());
    QVERIFY(!std::filesystem::exists(program.dir.file("Temp.dat")));
    QVERIFY(!program.main->action(QStringLiteral("mnuSave"))->isEnabled());
}

void MainWindowTest::newOpenCancelledKeepsTheEditorAndTheMarker() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    EditorWindow* rooms = program.main->editor(AreaKind::World);
    QVERIFY(rooms);
    const std::string workingCopy = program.context->zone.workingPath(AreaKind::World);
    // Here the world working copy is areas/30.wtp; appending a line makes it differ, so leaving
    // the zone asks the world question.
    program.dir.write("areas/30.wtp", readBytes(workingCopy) + "changed\r\n");
    const std::string marker = program.dir.read("Temp.dat");
    QVERIFY(!marker.empty());
    // Cancel must leave everything as it was: the same editor pointer, no start window,
    // zone.cancel set, the marker bytes unchanged and Save still enabled.
    prompter.answers = {Prompter::Answer::Cancel};
    program.main->NewOpen();
    QCOMPARE(prompter.questions, QStringList{kWorldQuestion});
    QCOMPARE(program.main->editor(AreaKind::World), rooms);
    QVERIFY(!program.main->startWindow());
    QVERIFY(program.context->zone.cancel);
    QCOMPARE(program.dir.read("Temp.dat"), marker);
    QVERIFY(program.main->action(QStringLiteral("mnuSave"))->isEnabled());
}

void MainWindowTest::exitCancelledInAnEditorKeepsTheProgramRunning() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    const std::string workingCopy = program.context->zone.workingPath(AreaKind::World);
    program.dir.write("areas/30.wtp", readBytes(workingCopy) + "changed\r\n");
    // Cancelling the world question stops the exit: the window stays, no clean-up is due and no
    // placement is written.
    prompter.answers = {Prompter::Answer::Cancel};
    program.main->action(QStringLiteral("mnuExit"))->trigger();
    QVERIFY(program.main->isVisible());
    QVERIFY(program.main->editor(AreaKind::World));
    QVERIFY(!program.main->cleanUpDue());
    QVERIFY(!placementStore().contains(QStringLiteral("Settings/MainLeft")));
}

void MainWindowTest::exitWithoutChangesSavesPlacementAndAllowsCleanUp() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    // A clean exit hides the window, marks clean-up as due, does not count as ending without a
    // zone, and writes the placement.
    program.main->action(QStringLiteral("mnuExit"))->trigger();
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(!program.main->isVisible());
    QVERIFY(program.main->cleanUpDue());
    QVERIFY(!program.main->endedWithoutZone());
    QVERIFY(placementStore().contains(QStringLiteral("Settings/MainLeft")));
}

void MainWindowTest::reloadOfAnOpenEditorKeepsItsWorkingCopy() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = program.startWithZone();
    EditorWindow* rooms = program.main->editor(AreaKind::World);
    const std::string workingCopy = readBytes(program.context->zone.workingPath(AreaKind::World));
    // The area file on disk is replaced by a different room. Reloading an open editor must not
    // read it, so the editor and the bytes of its working copy stay as they were.
    program.dir.write("areas/30.wld", "#3000\r\nOther~\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n");
    program.main->action(QStringLiteral("mnuReloadWorld"))->trigger();
    QCOMPARE(program.main->editor(AreaKind::World), rooms);
    QCOMPARE(readBytes(program.context->zone.workingPath(AreaKind::World)), workingCopy);
    Q_UNUSED(paths);
}

// The menu takes the focus for a moment only, so the typed name has not been left yet.
void MainWindowTest::reloadCommitsTheFieldBeingEdited() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    auto* rooms = qobject_cast<frmWorld*>(program.main->editor(AreaKind::World));
    QVERIFY(rooms);
    auto* name = rooms->findChild<QLineEdit*>(QStringLiteral("RoomName"));
    name->setFocus();
    name->selectAll();
    // keyClicks replaces the selected name without moving focus, so the edit is still uncommitted
    // when the reload runs. The second line of the working copy, after the #3000 header, must then
    // hold the typed name with its ~ terminator.
    QTest::keyClicks(name, QStringLiteral("Typed Before Reload"));
    program.main->action(QStringLiteral("mnuReloadWorld"))->trigger();
    QCOMPARE(program.main->editor(AreaKind::World), rooms);
    const std::vector<std::string> lines =
        readLines(program.context->zone.workingPath(AreaKind::World)).value_or(std::vector<std::string>());
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines[1], std::string("Typed Before Reload~"));
    QVERIFY(prompter.errors.isEmpty());
}

void MainWindowTest::newOpenDeletesTheWorkingCopiesOfTheZoneItLeaves() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = program.startWithZone();
    const std::string workingCopy = program.context->zone.workingPath(AreaKind::World);
    QVERIFY(std::filesystem::exists(workingCopy));
    // A working copy the builder turned down when its editor closed stays until the zone is left.
    program.dir.write("areas/30.wtp", readBytes(workingCopy) + "changed\r\n");
    // No discards the changes. Leaving the zone deletes the working copy, keeps the area file and
    // leaves workingPath empty.
    prompter.answers = {Prompter::Answer::No};
    program.main->NewOpen();
    processDeferredDeletes();
    QCOMPARE(prompter.questions, QStringList{kWorldQuestion});
    QVERIFY(program.main->startWindow());
    QVERIFY(!std::filesystem::exists(workingCopy));
    QVERIFY(std::filesystem::exists(paths[0]));
    QVERIFY(program.context->zone.workingPath(AreaKind::World).empty());
}

void MainWindowTest::cloneRoomEntryClonesTheShownRoom() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    auto* rooms = qobject_cast<frmWorld*>(program.main->editor(AreaKind::World));
    QVERIFY(rooms);
    // A new zone has the single room 3000; cloning appends 3001 and shows it.
    QCOMPARE(rooms->roomList(), QStringList{QStringLiteral("3000 - New Room")});
    program.main->action(QStringLiteral("mnuCloneRoom"))->trigger();
    QCOMPARE(rooms->roomList(),
             (QStringList{QStringLiteral("3000 - New Room"), QStringLiteral("3001 - New Room")}));
    QCOMPARE(rooms->findChild<QLineEdit*>(QStringLiteral("RoomNum"))->text(), QStringLiteral("3001"));
    const std::vector<std::string> lines =
        readLines(program.context->zone.workingPath(AreaKind::World)).value_or(std::vector<std::string>());
    const std::vector<std::string> original = {
        "#3000", "New Room~", "Guess what?", "This is a new room!", "~", "30 0 0", "S"};
    // The expected working copy is room 3000, then #3001 with the same body, then the end lines
    // #9999 and $~.
    std::vector<std::string> expected = original;
    expected.push_back("#3001");
    expected.insert(expected.end(), original.begin() + 1, original.end());
    expected.insert(expected.end(), {"#9999", "$~"});
    QCOMPARE(lines, expected);
    QVERIFY(prompter.errors.isEmpty());
}

void MainWindowTest::reloadOfAClosedEditorOpensItAgain() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    // The first child in the MDI list is the world editor here; once its deferred deletion has
    // run, editor(World) is null.
    program.main->mdiArea()->subWindowList().first()->close();
    processDeferredDeletes();
    QVERIFY(!program.main->editor(AreaKind::World));
    // Reload opens the editor again and makes its working copy again.
    program.main->action(QStringLiteral("mnuReloadWorld"))->trigger();
    QVERIFY(program.main->editor(AreaKind::World));
    QVERIFY(std::filesystem::exists(program.context->zone.workingPath(AreaKind::World)));
    // An editor that is open is only brought to the front.
    const qsizetype open = program.main->openEditors().size();
    program.main->action(QStringLiteral("mnuReloadMob"))->trigger();
    QCOMPARE(program.main->openEditors().size(), open);
}

void MainWindowTest::saveWritesTheWorkingCopiesOverTheAreaFiles() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = program.startWithZone();
    const std::string edited = readBytes(program.context->zone.workingPath(AreaKind::World));
    // Everything before #9999 is kept, and a second room is inserted ahead of the end lines.
    const std::string changed =
        edited.substr(0, edited.find("#9999")) + "#3001\r\nSecond~\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n";
    program.dir.write("areas/30.wtp", changed);
    program.main->action(QStringLiteral("mnuSave"))->trigger();
    QVERIFY(prompter.errors.isEmpty());
    // Save copies the working copy over the area file byte for byte and keeps the working copy.
    QCOMPARE(readBytes(paths[0]), changed);
    QVERIFY(std::filesystem::exists(program.context->zone.workingPath(AreaKind::World)));
}

void MainWindowTest::saveReportsEachFileThatCouldNotBeWritten() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = program.startWithZone();
    // A directory (not empty) where the world file was: it cannot be replaced by a file.
    std::filesystem::remove(paths[0]);
    std::filesystem::create_directories(paths[0] + "/inside");
    program.main->Save();
    // There must be exactly one error, for the world file, beginning with its path as the windows
    // show it; the directory in its place is left untouched.
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors.first().startsWith(qtPath(paths[0])), qPrintable(prompter.errors.first()));
    QVERIFY(std::filesystem::is_directory(paths[0] + "/inside"));
}

void MainWindowTest::saveLeavesTheFileOfAnEditorClosedWithoutSavingAlone() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = program.startWithZone();
    const std::string area = readBytes(paths[0]);
    const std::string workingCopy = program.context->zone.workingPath(AreaKind::World);
    program.dir.write("areas/30.wtp", readBytes(workingCopy) + "changed\r\n");
    // No closes the editor without saving; its working copy is kept until the zone is left.
    prompter.answers = {Prompter::Answer::No};
    QVERIFY(program.main->editor(AreaKind::World)->parentWidget()->close());
    processDeferredDeletes();
    QCOMPARE(prompter.questions, QStringList{kWorldQuestion});
    QVERIFY(std::filesystem::exists(workingCopy));
    program.main->Save();
    QVERIFY(prompter.errors.isEmpty());
    // The builder said No: the changes of that closed editor must not reach the area file.
    QCOMPARE(readBytes(paths[0]), area);
}

void MainWindowTest::confirmOnDeleteToggleRewritesTheOptionsLine() {
    ScriptedPrompter prompter;
    Program program;
    program.dir.writeLines("Quarven.ini",
                           {"False|On|On", "30 - The Town", "/a.wld", "/a.mob", "/a.obj", "/a.zon"});
    program.main->startUp();
    QAction* confirm = program.main->action(QStringLiteral("mnuConfirmDelete"));
    // Unchecking rewrites only the second field of the first line and keeps the zone lines after
    // it.
    confirm->trigger();
    QVERIFY(!confirm->isChecked());
    QVERIFY(!program.context->settings.confirmDelete);
    QCOMPARE(program.dir.read("Quarven.ini"),
             std::string("False|Off|On\r\n30 - The Town\r\n/a.wld\r\n/a.mob\r\n/a.obj\r\n/a.zon\r\n"));
    // Unchecking the update check and checking confirm again gives On|Off, since each toggle
    // writes the line from the current state.
    program.main->action(QStringLiteral("mnuUpdateCheck"))->trigger();
    confirm->trigger();
    QCOMPARE(program.dir.read("Quarven.ini"),
             std::string("False|On|Off\r\n30 - The Town\r\n/a.wld\r\n/a.mob\r\n/a.obj\r\n/a.zon\r\n"));
}

void MainWindowTest::windowMenuListsTheChildrenWithTheActiveChecked() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    auto* extra = new QWidget;
    // An & in a title is doubled in the menu entry so it is not taken as a mnemonic.
    extra->setWindowTitle(QStringLiteral("Other & Co"));
    QMdiSubWindow* second = program.main->mdiArea()->addSubWindow(extra);
    second->show();
    program.main->mdiArea()->setActiveSubWindow(second);
    QMenu* menu = program.main->windowMenu();
    emit menu->aboutToShow();
    QStringList entries;
    QStringList checked;
    for (QAction* action : menu->actions()) {
        // Only entries named mnuWindowList are collected, which leaves out the arrangement
        // entries.
        if (action->objectName() == QStringLiteral("mnuWindowList")) {
            entries << action->text();
            if (action->isChecked()) {
                checked << action->text();
            }
        }
    }
    // The editors in the order they opened, then the other child.
    const qsizetype editors = program.main->openEditors().size();
    QCOMPARE(entries.size(), editors + 1);
    QVERIFY(entries[0].startsWith(QStringLiteral("&1 World - ")));
    // Entries are numbered from &1; the extra child comes last and, being active, is the only one
    // checked.
    QCOMPARE(entries.last(), QStringLiteral("&%1 Other && Co").arg(editors + 1));
    QCOMPARE(checked, QStringList{entries.last()});
}

void MainWindowTest::tileHorizontalStacksAndTileVerticalSetsSideBySide() {
    ScriptedPrompter prompter;
    Program program;
    program.startWithZone();
    program.main->resize(900, 700);
    for (int i = 0; i < 2; ++i) {
        program.main->mdiArea()->addSubWindow(new QWidget)->show();
    }
    // The editors of the zone and the two children, in the order they were made.
    const QList<QMdiSubWindow*> children = program.main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    const int count = static_cast<int>(children.size());
    const QRect area = program.main->mdiArea()->viewport()->rect();

    // Tile Horizontal gives each child the full width and a top of top + height * i / count, with
    // integer division: for a 600 px viewport and 7 children the tops are 0, 85, 171 and so on.
    program.main->action(QStringLiteral("mnuTileHorizontal"))->trigger();
    for (int i = 0; i < count; ++i) {
        const QRect r = children[i]->geometry();
        QCOMPARE(r.left(), area.left());
        QCOMPARE(r.width(), area.width());
        QCOMPARE(r.top(), area.top() + area.height() * i / count);
    }

    // Tile Vertical does the same across: full height, and a left edge of left + width * i /
    // count.
    program.main->action(QStringLiteral("mnuTileVertical"))->trigger();
    for (int i = 0; i < count; ++i) {
        const QRect r = children[i]->geometry();
        QCOMPARE(r.top(), area.top());
        QCOMPARE(r.height(), area.height());
        QCOMPARE(r.left(), area.left() + area.width() * i / count);
    }
}

void MainWindowTest::aboutShowsTitleAndVersionModally() {
    ScriptedPrompter prompter;
    Program program;
    QString title;
    QString version;
    bool modal = false;
    bool sysInfoMatchesTool = false;
    // The handler reads the dialog while it is run modally, clicks OK and returns the resulting
    // code as the modal run's result.
    prompter.dialogs.push_back([&](QDialog& dialog) {
        auto& about = dynamic_cast<frmAbout&>(dialog);
        title = about.windowTitle();
        version = about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
        modal = about.isModal();
        // SysInfo must be enabled exactly when systemInfoTool finds a tool, whatever the machine
        // has.
        sysInfoMatchesTool = about.SysInfoButton->isEnabled() == !frmAbout::systemInfoTool().isEmpty();
        QTest::mouseClick(about.OKButton, Qt::LeftButton);
        return about.result();
    });
    program.main->action(QStringLiteral("mnuAbout"))->trigger();
    // The emptied queue shows that About ran exactly one modal dialog.
    QVERIFY(prompter.dialogs.empty());
    QCOMPARE(title, QStringLiteral("About Quarven"));
    QCOMPARE(version, QStringLiteral("Version 1.1.1"));
    QVERIFY(modal);
    QVERIFY(sysInfoMatchesTool);
}

void MainWindowTest::aboutShowsTheStartWindowsUpdatePage() {
    ScriptedPrompter prompter;
    Program program;
    {
        QSettings settings = placementStore();
        // The update server comes from the settings store; the start page adds a cgi path and a
        // version query to it.
        settings.setValue(QStringLiteral("Settings/UpdateServer"), QStringLiteral("https://updates.example"));
    }
    program.dir.writeLines("Quarven.ini", {"False|On|On"});
    program.main->startUp();
    const QUrl startPage = program.main->startWindow()->pageUrl();
    QCOMPARE(startPage.toString(),
             QStringLiteral("https://updates.example/cgi-bin/quarven.cgi?version=1.1.1"));
    QUrl aboutPage;
    QString shown;
    // Returns Accepted without clicking anything, since only the page is read.
    prompter.dialogs.push_back([&](QDialog& dialog) {
        auto& about = dynamic_cast<frmAbout&>(dialog);
        aboutPage = about.updateView()->pageUrl();
        shown = about.findChild<QLabel*>(QStringLiteral("WebBrowser1"))->text();
        return int(QDialog::Accepted);
    });
    program.main->action(QStringLiteral("mnuAbout"))->trigger();
    // About must show the same URL as the start window, and its label shows the display form of
    // that URL.
    QCOMPARE(aboutPage, startPage);
    QCOMPARE(shown, startPage.toDisplayString());
}

void MainWindowTest::commandLineZoneOpensWithoutStartWindow() {
    ScriptedPrompter prompter;
    Program program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    // startUp itself opens a command-line zone and skips the start window.
    program.main->setCommandLineZone(paths);
    program.main->startUp();
    processDeferredDeletes();
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(!program.main->startWindow());
    QVERIFY(program.main->editor(AreaKind::World));
    QVERIFY(program.main->action(QStringLiteral("mnuSave"))->isEnabled());
    // Temp.dat lists the four paths ending in CRLF, and the options line stays ahead of the zone
    // title.
    QCOMPARE(program.dir.read("Temp.dat"),
             paths[0] + "\r\n" + paths[1] + "\r\n" + paths[2] + "\r\n" + paths[3] + "\r\n");
    // rfind from position 0 works as a starts-with test.
    QVERIFY(program.dir.read("Quarven.ini").rfind("False|On|Off\r\n30 - The Town\r\n", 0) == 0);
}

void MainWindowTest::commandLineZoneFailingTheCheckFallsBackToTheStartWindow() {
    ScriptedPrompter prompter;
    Program program;
    AreaPaths paths = writeSmallZone(program.dir.path(), "a", 30, "The Town");
    // The zone file comes from zone 31 while the others belong to zone 30, so the check fails.
    paths[3] = writeSmallZone(program.dir.path(), "b", 31, "Elsewhere")[3];
    program.main->setCommandLineZone(paths);
    program.main->startUp();
    QCOMPARE(prompter.errors,
             QStringList{QStringLiteral("1 or more files selected are invalid or the wrong zone!")});
    QVERIFY(program.main->startWindow());
    // The start window opens with the given paths filled in, with the zone file in the fourth
    // field.
    QCOMPARE(program.main->startWindow()->Openfile[3]->text(), qtPath(paths[3]));
    QVERIFY(!program.main->editor(AreaKind::World));
}

void MainWindowTest::commandLineZoneOnAFirstRunOpensAfterTheOptionsAreSettled() {
    ScriptedPrompter prompter;
    // The answer is queued before Program exists; the restrict question comes first, and the zone
    // opens only after it.
    prompter.answers.push_back(Prompter::Answer::No);
    Program program(false);
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->setCommandLineZone(paths);
    program.main->startUp();
    processDeferredDeletes();
    QVERIFY(prompter.errors.isEmpty());
    QCOMPARE(prompter.questions, QStringList{kRestrictQuestion});
    QVERIFY(!program.main->startWindow());
    QVERIFY(program.main->editor(AreaKind::World));
    QVERIFY(program.context->settings.restrictFlags);
    // The file holds the answered options line, then the zone title and the four paths.
    QCOMPARE(program.dir.read("Quarven.ini"), "True|On|On\r\n30 - The Town\r\n" + paths[0] + "\r\n" +
                                                  paths[1] + "\r\n" + paths[2] + "\r\n" + paths[3] + "\r\n");
}

void MainWindowTest::fatalErrorInAnEventHandlerEndsTheProgramWithItsMessage() {
    ScriptedPrompter prompter;
    class Thrower : public QObject {
    public:
        // Throws FatalError only for User events and leaves every other event to QObject.
        bool event(QEvent* event) override {
            if (event->type() == QEvent::User) {
                throw FatalError("Def file WorldTerrain.def is missing! Please reinstall");
            }
            return QObject::event(event);
        }
    };
    Thrower thrower;
    QEvent event(QEvent::User);
    // sendEvent delivers synchronously. Afterwards the program must be ending and one error box
    // must carry the exception's message.
    QCoreApplication::sendEvent(&thrower, &event);
    QVERIFY(programEnding());
    QCOMPARE(prompter.errors,
             QStringList{QStringLiteral("Def file WorldTerrain.def is missing! Please reinstall")});
}

int main(int argc, char** argv) {
    // The offscreen platform is used unless one is already set; it also gives the 96 dpi that the
    // placement tests expect.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings must be redirected before QtApplication is created.
    quarven::test::isolateUserSettings();
    QtApplication app(argc, argv);
    MainWindowTest test;
    // qExec runs the private slots in the order they are declared, which is what keeps the
    // fatal-error test at the end.
    return QTest::qExec(&test, argc, argv);
}

#include "MainWindowTest.moc"
