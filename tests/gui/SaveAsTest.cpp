/*
 * Drives the main window's Save As dialog end to end against a real zone written to a temporary
 * directory, using Qt Test. Each test builds a CastleProgram whose files are named castle.*
 * although the zone is 30, so opening raises the naming-rule error once. The test then opens the
 * zone through the start window, presses dialog buttons with QTest, and checks the files on disk,
 * the zone's paths and working copies, the recent list, the recovery marker and what the prompter
 * recorded. ScriptedPrompter records errors, questions and file filters, and hands out scripted
 * answers and file names in the order the code asks for them, so those lists must follow the order
 * of the clicks.
 */
#include "app/QtApplication.h"
#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "reports/frmSaveAs.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtFatal.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <filesystem>

using namespace quarven;
using namespace quarven::test;

namespace {

// The one error expected from opening castle.* for zone 30; tests compare errors to exactly this
// list to show that nothing else was reported.
const QString kNamingRule = QStringLiteral(
    "Zone number does not match file name.  You must rename the files using Save As before they can be "
    "loaded into the mud!");
const QString kMobQuestion = QStringLiteral("Do you want to save the changes to your mob file?");

// The order matches index() for AreaPaths and the dialog's four fields and file buttons:
// OpenFilecmd[0] asks for world files, [1] for mob files, [2] for object files and [3] for zone
// files.
constexpr std::array<AreaKind, 4> kKinds{AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone};

// Zone 30, "The Town", in files named castle.* under dir/areas, opened through the start window.
struct CastleProgram : TestProgram {
    AreaPaths castle;

    // Renames each written file to castle with its own extension, for example areas/<name>.wld
    // becomes areas/castle.wld, and records the new path at that kind's index.
    CastleProgram() {
        const AreaPaths written = writeSmallZone(dir.path(), "areas", 30, "The Town");
        for (AreaKind kind : kKinds) {
            const std::filesystem::path from(written[index(kind)]);
            const std::filesystem::path to = from.parent_path() / ("castle" + from.extension().string());
            std::filesystem::rename(from, to);
            castle[index(kind)] = to.string();
        }
    }

    // The order matters: startUp must run before startWindow() is used, and the files must be set
    // before FilesOpenClick; the deferred deletes let windows closed during opening go before the
    // checks.
    void open() {
        main->startUp();
        main->startWindow()->setZoneFiles(castle);
        main->startWindow()->FilesOpenClick();
        processDeferredDeletes();
    }

    // Builds the four paths in castle's directory from base plus each kind's extension, so
    // named("30") gives dir/areas/30.wld, 30.mob, 30.obj and 30.zon.
    AreaPaths named(const std::string& base) const {
        AreaPaths paths;
        for (AreaKind kind : kKinds) {
            paths[index(kind)] =
                (std::filesystem::path(castle[0]).parent_path() / (base + AreaExtension(kind))).string();
        }
        return paths;
    }

    // Triggers the menu action and returns the dialog the main window holds; a second trigger
    // returns the same object.
    frmSaveAs* openSaveAs() {
        main->action(QStringLiteral("mnuSaveAs"))->trigger();
        return main->saveAsWindow();
    }

    // What an edit committed in the editor of kind leaves in its working copy.
    void editWorkingCopy(AreaKind kind, const std::string& bytes) const {
        // Writes straight to the zone's working copy. A failed write marks the test failed, but
        // QVERIFY only returns from this helper, so the caller goes on.
        QVERIFY(writeFileAtomic(context->zone.workingPath(kind), bytes).ok);
    }
};

// Reads the four path fields in kind order, for comparison with qtPaths.
QStringList fieldTexts(const frmSaveAs& dialog) {
    QStringList texts;
    for (const QLineEdit* field : dialog.Openfile) {
        texts << field->text();
    }
    return texts;
}

// Converts each path with qtPath so it compares equal to the text the dialog's fields show.
QStringList qtPaths(const AreaPaths& paths) {
    QStringList texts;
    for (const std::string& path : paths) {
        texts << qtPath(path);
    }
    return texts;
}

} // namespace

class SaveAsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test slot, so settings and the ending state do not carry from one test to
    // the next.
    void init() {
        clearUserSettings();
        resetProgramEnding();
    }

    void opensWithTheZonesFilesAndIsNotModal();
    void command2NamesTheFilesAfterTheZoneNumberAndOkMovesTheZoneThere();
    void command1TakesTheWorldTargetsNameAndTheFileButtonsFillOneField();
    void okWritesWhatTheOpenEditorsHoldAndAClosedEditorsAreaFile();
    void okWithoutChangesSavesInPlace();
    void aTargetThatCannotBeWrittenChangesNothing();
    void twoKindsNamedToOneFileAreRefused();
    void cancelChangesNothing();
    void leavingTheZoneClosesTheDialog();
};

void SaveAsTest::opensWithTheZonesFilesAndIsNotModal() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    frmSaveAs* dialog = program.openSaveAs();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Save As..."));
    QVERIFY(!dialog->isModal());
    QCOMPARE(fieldTexts(*dialog), qtPaths(program.castle));
    // Only the world field is checked for being read-only.
    QVERIFY(dialog->Openfile[0]->isReadOnly());
    // A second use while it is open brings the same dialog forward.
    QCOMPARE(program.openSaveAs(), dialog);
}

void SaveAsTest::command2NamesTheFilesAfterTheZoneNumberAndOkMovesTheZoneThere() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    // The naming error appears at open, because the files are called castle while the zone number
    // is 30.
    QCOMPARE(prompter.errors, QStringList{kNamingRule});
    const AreaPaths numbered = program.named("30");
    const std::string mobBytes = readBytes(program.castle[index(AreaKind::Mob)]);

    frmSaveAs* dialog = program.openSaveAs();
    // Command2 fills every field with the zone number as its base name: 30.wld, 30.mob, 30.obj,
    // 30.zon.
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    QCOMPARE(fieldTexts(*dialog), qtPaths(numbered));
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    // OK closes the dialog, so the deferred deletes must run before saveAsWindow() can read as
    // null.
    processDeferredDeletes();

    // No question on closing, and the zone editor opened on 30.zon no longer warns.
    QCOMPARE(prompter.errors, QStringList{kNamingRule});
    QVERIFY(prompter.questions.isEmpty());
    QVERIFY(!program.main->saveAsWindow());
    QCOMPARE(program.context->zone.areaPaths, numbered);
    // The mob file moved with its bytes unchanged.
    QCOMPARE(readBytes(numbered[index(AreaKind::Mob)]), mobBytes);
    QCOMPARE(program.main->openEditors().size(), 4);
    for (AreaKind kind : kKinds) {
        QVERIFY(fileExists(numbered[index(kind)]));
        // The old working copies went; the new ones lie beside the new files.
        QVERIFY(!fileExists(*WorkingCopyPath(program.castle[index(kind)], kind)));
        QCOMPARE(program.context->zone.workingPath(kind), *WorkingCopyPath(numbered[index(kind)], kind));
        QVERIFY(fileExists(program.context->zone.workingPath(kind)));
    }
    // The recovery marker and the recent entry, keyed "30 - The Town" from the number and name,
    // both follow the move to the new paths.
    QCOMPARE(ReadRecoveryMarker(program.dir.path()), std::optional<AreaPaths>(numbered));
    const SettingsFile settings(program.dir.path());
    QCOMPARE(settings.ReadRecentList(), std::vector<std::string>{"30 - The Town"});
    QCOMPARE(settings.FindRecentPaths("30 - The Town"), std::optional<AreaPaths>(numbered));
    QCOMPARE(program.context->zone.zoneNumber, 30LL);
    QCOMPARE(program.context->zone.zoneName, std::string("The Town"));
    QVERIFY(!program.context->zone.abort);
}

void SaveAsTest::command1TakesTheWorldTargetsNameAndTheFileButtonsFillOneField() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    frmSaveAs* dialog = program.openSaveAs();
    // Used in click order: the world button gets keep.wld, the mob button gets an empty name that
    // stands for a cancelled dialog, and the zone button gets /x/o.zon.
    prompter.fileNames = {QStringLiteral("/elsewhere/keep.wld"), QString(), QStringLiteral("/x/o.zon")};
    QTest::mouseClick(dialog->OpenFilecmd[0], Qt::LeftButton);
    QTest::mouseClick(dialog->OpenFilecmd[1], Qt::LeftButton);
    QTest::mouseClick(dialog->OpenFilecmd[3], Qt::LeftButton);
    QCOMPARE(prompter.fileFilters,
             (QStringList{QStringLiteral("World Files (*.wld)"), QStringLiteral("Mob Files (*.mob)"),
                          QStringLiteral("Zone Files (*.zon)")}));
    // A cancelled dialog keeps the field's text.
    QCOMPARE(fieldTexts(*dialog),
             (QStringList{QStringLiteral("/elsewhere/keep.wld"), qtPath(program.castle[index(AreaKind::Mob)]),
                          qtPath(program.castle[index(AreaKind::Object)]), QStringLiteral("/x/o.zon")}));
    // Command1 takes the world field's directory and base name, so /elsewhere/keep.wld gives
    // keep.mob, keep.obj and keep.zon, replacing /x/o.zon as well.
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QCOMPARE(fieldTexts(*dialog),
             (QStringList{QStringLiteral("/elsewhere/keep.wld"), QStringLiteral("/elsewhere/keep.mob"),
                          QStringLiteral("/elsewhere/keep.obj"), QStringLiteral("/elsewhere/keep.zon")}));
    // One empty name cancels the object button's dialog; the click is only there to check its
    // filter.
    prompter.fileNames = {QString()};
    QTest::mouseClick(dialog->OpenFilecmd[2], Qt::LeftButton);
    QCOMPARE(prompter.fileFilters.last(), QStringLiteral("Object Files (*.obj)"));
}

void SaveAsTest::okWritesWhatTheOpenEditorsHoldAndAClosedEditorsAreaFile() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    const std::string castleMob = readBytes(program.castle[index(AreaKind::Mob)]);
    const std::string editedWorld =
        "#3000\r\nThe Edited Room~\r\nNew.\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n";
    // Stands for an edit committed in the world editor, which stays open.
    program.editWorkingCopy(AreaKind::World, editedWorld);
    // The builder changes a mob, then closes its editor and turns the change down.
    program.editWorkingCopy(AreaKind::Mob, "#3000\r\nturned~\r\ndown~\r\n");
    // Scripted reply to the save question that closing the changed mob editor asks.
    prompter.answers = {Prompter::Answer::No};
    program.main->editor(AreaKind::Mob)->parentWidget()->close();
    processDeferredDeletes();
    QCOMPARE(prompter.questions, QStringList{kMobQuestion});
    QVERIFY(!program.main->editor(AreaKind::Mob));
    // The object editor was closed before, with nothing changed.
    program.main->editor(AreaKind::Object)->parentWidget()->close();
    processDeferredDeletes();

    const AreaPaths keep = program.named("keep30");
    frmSaveAs* dialog = program.openSaveAs();
    // A world target of keep30.wld, with Command1 deriving keep30.mob, keep30.obj and keep30.zon
    // from it.
    dialog->setTarget(AreaKind::World, keep[index(AreaKind::World)]);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    processDeferredDeletes();

    QCOMPARE(readBytes(keep[index(AreaKind::World)]), editedWorld);
    // The four files travel together: the closed editors' files are copied as they were.
    QCOMPARE(readBytes(keep[index(AreaKind::Mob)]), castleMob);
    QCOMPARE(readBytes(keep[index(AreaKind::Object)]), readBytes(program.castle[index(AreaKind::Object)]));
    QVERIFY(fileExists(keep[index(AreaKind::Zone)]));
    // The old files are left as they were; the editors open on the new ones, all four.
    QVERIFY(readBytes(program.castle[index(AreaKind::World)]) != editedWorld);
    QCOMPARE(program.context->zone.areaPaths, keep);
    QCOMPARE(program.main->openEditors().size(), 4);
    // The save added no error beyond the one raised when the zone was opened.
    QCOMPARE(prompter.errors, QStringList{kNamingRule});
}

void SaveAsTest::okWithoutChangesSavesInPlace() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    const std::string editedWorld = "#3000\r\nSaved in place~\r\nNew.\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n";
    program.editWorkingCopy(AreaKind::World, editedWorld);
    frmSaveAs* dialog = program.openSaveAs();
    // OK with the prefilled fields targets the castle files themselves.
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    processDeferredDeletes();
    // An existing file at a target is replaced without a question.
    QVERIFY(prompter.questions.isEmpty());
    QCOMPARE(readBytes(program.castle[index(AreaKind::World)]), editedWorld);
    QCOMPARE(program.context->zone.areaPaths, program.castle);
    QCOMPARE(program.main->openEditors().size(), 4);
    // The working copy still holds the edit after the save.
    QCOMPARE(readBytes(program.context->zone.workingPath(AreaKind::World)), editedWorld);
}

void SaveAsTest::aTargetThatCannotBeWrittenChangesNothing() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    const std::string editedWorld = "#3000\r\nKept work~\r\nNew.\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n";
    program.editWorkingCopy(AreaKind::World, editedWorld);
    // A file where a directory should be: nothing can be written below it.
    const std::string blocked = program.dir.write("blocked", "a file");
    const AreaPaths targets = program.named("30");
    frmSaveAs* dialog = program.openSaveAs();
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    // Replaces only the mob target that Command2 filled.
    dialog->setTarget(AreaKind::Mob, blocked + "/30.mob");
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    processDeferredDeletes();

    // Two errors: the naming rule from opening and the failed save of the mob target.
    QCOMPARE(prompter.errors.size(), 2);
    QVERIFY2(
        prompter.errors[1].startsWith(qtPath(blocked + "/30.mob") + QStringLiteral(" could not be saved: ")),
        qPrintable(prompter.errors[1]));
    // The zone stays on its files with the builder's work, and the dialog stays open.
    QCOMPARE(program.context->zone.areaPaths, program.castle);
    QCOMPARE(readBytes(program.context->zone.workingPath(AreaKind::World)), editedWorld);
    QCOMPARE(program.main->openEditors().size(), 4);
    QCOMPARE(program.main->saveAsWindow(), dialog);
    // Neither the recent entry nor the recovery marker moved to the targets.
    QCOMPARE(SettingsFile(program.dir.path()).FindRecentPaths("30 - The Town"),
             std::optional<AreaPaths>(program.castle));
    QCOMPARE(ReadRecoveryMarker(program.dir.path()), std::optional<AreaPaths>(program.castle));
}

void SaveAsTest::twoKindsNamedToOneFileAreRefused() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    // Resolves to dir/areas/30.wld, which does not exist beforehand.
    const std::string shared = program.named("30")[index(AreaKind::World)];
    frmSaveAs* dialog = program.openSaveAs();
    dialog->setTarget(AreaKind::World, shared);
    dialog->setTarget(AreaKind::Mob, shared);
    // No deferred deletes are run here, because the dialog is expected to stay open.
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    QCOMPARE(prompter.errors.last(),
             qtPath(shared) + QStringLiteral(" is named for two files: each file needs a name of its own."));
    // The refusal comes before any write, so the shared target was never created.
    QVERIFY(!fileExists(shared));
    QCOMPARE(program.context->zone.areaPaths, program.castle);
    QCOMPARE(program.main->saveAsWindow(), dialog);
}

void SaveAsTest::cancelChangesNothing() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    frmSaveAs* dialog = program.openSaveAs();
    // The targets are renamed and then abandoned; Cancel must not create the 30.* files.
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    processDeferredDeletes();
    QVERIFY(!program.main->saveAsWindow());
    QCOMPARE(program.context->zone.areaPaths, program.castle);
    QVERIFY(!fileExists(program.named("30")[index(AreaKind::World)]));
    QCOMPARE(program.main->openEditors().size(), 4);
}

void SaveAsTest::leavingTheZoneClosesTheDialog() {
    ScriptedPrompter prompter;
    CastleProgram program;
    program.open();
    QVERIFY(program.openSaveAs());
    // Going back to the start window must also close the open Save As dialog.
    program.main->NewOpen();
    processDeferredDeletes();
    QVERIFY(program.main->startWindow());
    QVERIFY(!program.main->saveAsWindow());
}

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is set, so the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings isolation happens before the application object is constructed.
    quarven::test::isolateUserSettings();
    QtApplication app(argc, argv);
    SaveAsTest test;
    // qExec runs every private slot as a test, with init before each one.
    return QTest::qExec(&test, argc, argv);
}

#include "SaveAsTest.moc"
