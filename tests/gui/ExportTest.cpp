/*
 * Drives the plain-text export dialog end to end through the main window. Each test builds an
 * ExportProgram, which writes a small zone 30 into a temporary directory, opens it, and keeps a
 * separate empty output directory. exportWith queues a callback on the ScriptedPrompter and then
 * triggers the export menu action. When the modal dialog runs, the callback fills it in and
 * presses its buttons. The prompter records every question and error the program raises and hands
 * back the prepared answers. The tests then check which documents were written, the order of the
 * overwrite questions and what the documents hold.
 */
#include "app/QtApplication.h"
#include "app/frmDirSel.h"
#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "reports/frmExport.h"
#include "store/TextFile.h"
#include "ui/QtEditorWindow.h"
#include "ui/QtFatal.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <functional>

using namespace quarven;
using namespace quarven::test;

namespace {

// Each overwrite question is the full file path followed by this text; the leading space separates
// the two. Tests therefore build each expected question as path plus kOverwrite.
const QString kOverwrite = QStringLiteral(" Exists!  Do you wish to overwrite this file?");
// This is the question raised when the room editor is closed with unsaved changes.
// documentsShowWhatTheEditorsHold answers it No.
const QString kWorldQuestion = QStringLiteral("Do you want to save the changes to your world file?");

// These are indices into frmExport::exportBoxes. Their order matches the captions that
// opensEmptyWithItsControls checks: Mobs, Objects, World, Zone.
enum Box { Mobs = 0, Objects = 1, World = 2, Zone = 3 };

// A test program with zone 30, The Town, already open. out is a separate directory that starts
// empty, so std::filesystem::is_empty on it proves the export wrote nothing.
struct ExportProgram : TestProgram {
    TempDir out;

    ExportProgram() {
        // The zone is written under the program's own dir and not under out, so the output
        // directory stays empty until the export runs.
        const AreaPaths paths = writeSmallZone(dir.path(), "areas", 30, "The Town");
        main->startUp();
        main->startWindow()->setZoneFiles(paths);
        main->startWindow()->FilesOpenClick();
        // Runs the pending deleteLater deletions left by opening the files before any test touches
        // the main window.
        processDeferredDeletes();
    }

    // The directory chooser test expects fpath to equal this exact string, trailing slash
    // included.
    QString outDir() const { return qtPath(out.path()) + QLatin1Char('/'); }

    // Opens the export dialog from the menu; fill fills it in and presses its buttons. Returns
    // whether the dialog closed by OK.
    bool exportWith(ScriptedPrompter& prompter, const std::function<void(frmExport&)>& fill) {
        // The queued callback sets this while trigger() runs the modal dialog, so the captured
        // local is still alive when it is written.
        bool accepted = false;
        prompter.dialogs.push_back([&](QDialog& dialog) {
            // The first dialog run must be the export form. Any other dialog fails the test and is
            // rejected so that the program can continue.
            auto* form = qobject_cast<frmExport*>(&dialog);
            if (!form) {
                QTest::qFail("the export dialog was not shown", __FILE__, __LINE__);
                return int(QDialog::Rejected);
            }
            // Counts accepted signals only while fill runs. A count of one means OK passed the
            // checks and closed the dialog; a refused OK leaves the count at zero.
            QSignalSpy done(form, &QDialog::accepted);
            fill(*form);
            accepted = done.count() == 1;
            // Becomes the modal result the program sees, as if the builder had closed the dialog.
            return form->result();
        });
        main->action(QStringLiteral("mnuExport"))->trigger();
        return accepted;
    }
};

// Ticks boxes, sets the path and the name, and presses OK.
void fillAndOk(frmExport& form, const QString& path, const QString& name, std::initializer_list<Box> ticked) {
    // Only ticks boxes. Boxes that are not listed keep their state, which starts unticked.
    for (Box box : ticked) {
        form.exportBoxes[box]->setChecked(true);
    }
    form.fpath->setText(path);
    form.fname->setText(name);
    // A real mouse click, so the dialog's own checks and the export run just as they do for the
    // builder.
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so no test sees settings or a program-ending state left
    // behind by another test.
    void init() {
        clearUserSettings();
        resetProgramEnding();
    }

    void opensEmptyWithItsControls();
    void theNameTakesTenCharacters();
    void fieldsAreCheckedBeforeAnythingIsWritten_data();
    void fieldsAreCheckedBeforeAnythingIsWritten();
    void theDirectoryChooserFillsThePath();
    void writesTheTickedDocumentsMobsObjectsWorldZone();
    void mobsAndZoneWriteTwoDocumentsMobsFirst();
    void anExistingFileAnsweredNoIsLeftAndTheOthersAreWritten();
    void aDocumentThatCannotBeWrittenIsNamedAndTheOthersAreWritten();
    void documentsShowWhatTheEditorsHold();
    void cancelWritesNothing();
};

void ExportTest::opensEmptyWithItsControls() {
    ScriptedPrompter prompter;
    ExportProgram program;
    program.exportWith(prompter, [](frmExport& form) {
        QCOMPARE(form.windowTitle(), QStringLiteral("Export Plain Text"));
        QStringList captions;
        for (const QCheckBox* box : form.exportBoxes) {
            captions << box->text();
            QVERIFY(!box->isChecked());
        }
        // This caption order is what fixes the Box values the other tests use.
        QCOMPARE(captions, (QStringList{QStringLiteral("Mobs"), QStringLiteral("Objects"),
                                        QStringLiteral("World"), QStringLiteral("Zone")}));
        QCOMPARE(form.fpath->text(), QString());
        QCOMPARE(form.fname->text(), QString());
        QCOMPARE(form.Label3->text(),
                 QStringLiteral(
                     "File will be named from the name box followed by the type and are all .txt files.  "
                     "If the name box was My_Zone  the world file would be named My_Zone_wld.txt"));
    });
}

void ExportTest::theNameTakesTenCharacters() {
    ScriptedPrompter prompter;
    ExportProgram program;
    program.exportWith(prompter, [](frmExport& form) {
        // Twelve characters are typed but only the first ten are kept, because the name field
        // limits its length.
        QTest::keyClicks(form.fname, QStringLiteral("abcdefghijkl"));
        QCOMPARE(form.fname->text(), QStringLiteral("abcdefghij"));
    });
}

void ExportTest::fieldsAreCheckedBeforeAnythingIsWritten_data() {
    // In each row exactly one rule is broken and the others hold. withPath false leaves fpath
    // empty, and ticked false leaves every box unticked.
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("message");
    QTest::newRow("no path") << false << QStringLiteral("abc") << true
                             << QStringLiteral("You mush select a path!");
    QTest::newRow("no name") << true << QString() << true << QStringLiteral("You must select a name!");
    QTest::newRow("nothing ticked") << true << QStringLiteral("abc") << false
                                    << QStringLiteral("No files selected for export.");
    // "../abc" contains a slash, and the name field must not hold one.
    QTest::newRow("name into another directory")
        << true << QStringLiteral("../abc") << true
        << QStringLiteral("The name cannot hold \"/\": choose the directory with the \"...\" button.");
}

void ExportTest::fieldsAreCheckedBeforeAnythingIsWritten() {
    QFETCH(bool, withPath);
    QFETCH(QString, name);
    QFETCH(bool, ticked);
    QFETCH(QString, message);
    ScriptedPrompter prompter;
    ExportProgram program;
    const bool accepted = program.exportWith(prompter, [&](frmExport& form) {
        // Ticks Mobs and Zone only when the row asks for ticked boxes; the empty list ticks
        // nothing.
        fillAndOk(form, withPath ? program.outDir() : QString(), name,
                  ticked ? std::initializer_list<Box>{Mobs, Zone} : std::initializer_list<Box>{});
        // The dialog stays for the builder to put it right.
        QCOMPARE(prompter.errors, QStringList{message});
        // The ticks survive a refused OK, so the builder does not have to set them again.
        QVERIFY(form.exportBoxes[Mobs]->isChecked() == ticked);
    });
    QVERIFY(!accepted);
    // The callback returns the form's result after a refused OK, which closes the dialog with the
    // output directory still empty.
    QVERIFY(std::filesystem::is_empty(program.out.path()));
}

void ExportTest::theDirectoryChooserFillsThePath() {
    ScriptedPrompter prompter;
    ExportProgram program;
    QString startedIn;
    program.exportWith(prompter, [&](frmExport& form) {
        // Queued while the export dialog is open, so it answers the nested chooser that the ...
        // button opens.
        prompter.dialogs.push_back([&](QDialog& dialog) {
            auto* chooser = qobject_cast<frmDirSel*>(&dialog);
            if (!chooser) {
                return int(QDialog::Rejected);
            }
            // The chooser knows which form asked for it. Any other caller is rejected, which
            // leaves fpath empty so the comparison below fails.
            if (chooser->callerTag() != QStringLiteral("frmExport")) {
                return int(QDialog::Rejected);
            }
            chooser->setDirectory(qtPath(program.out.path()));
            chooser->accept();
            return chooser->result();
        });
        QTest::mouseClick(form.fpathcmd, Qt::LeftButton);
        QCOMPARE(form.fpath->text(), program.outDir());
        // The chooser starts in the chosen directory; cancelling it keeps the path.
        prompter.dialogs.push_back([&](QDialog& dialog) {
            if (auto* chooser = qobject_cast<frmDirSel*>(&dialog)) {
                // Records where the second chooser starts before rejecting it. The value is
                // compared after the export dialog closes.
                startedIn = chooser->chosenDirectory();
            }
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(form.fpathcmd, Qt::LeftButton);
        QCOMPARE(form.fpath->text(), program.outDir());
    });
    QCOMPARE(startedIn, program.outDir());
}

void ExportTest::writesTheTickedDocumentsMobsObjectsWorldZone() {
    ScriptedPrompter prompter;
    ExportProgram program;
    // Files that exist already show the order of the writes through the questions.
    for (const char* name : {"abc_Zon.txt", "abc_Wld.txt", "abc_Obj.txt", "abc_Mob.txt"}) {
        // Every target file already exists, so each write asks one question, and four Yes answers
        // let all four be replaced.
        program.out.write(name, "old");
    }
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes, Prompter::Answer::Yes,
                        Prompter::Answer::Yes};
    const bool accepted = program.exportWith(prompter, [&](frmExport& form) {
        // The boxes are ticked in reverse order to show that the order of writes does not follow
        // the order of ticking.
        fillAndOk(form, program.outDir(), QStringLiteral("abc"), {Zone, World, Objects, Mobs});
    });
    QVERIFY(accepted);
    QStringList expected;
    // The questions are expected in Mob, Obj, Wld, Zon order whatever order the boxes were ticked
    // in.
    for (const char* name : {"abc_Mob.txt", "abc_Obj.txt", "abc_Wld.txt", "abc_Zon.txt"}) {
        expected << qtPath(program.out.file(name)) + kOverwrite;
    }
    QCOMPARE(prompter.questions, expected);
    QCOMPARE(prompter.questionTitles, QStringList(4, QStringLiteral("Overwrite?")));
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(program.out.read("abc_Mob.txt").find("a new mob") != std::string::npos);
    QVERIFY(program.out.read("abc_Obj.txt").find("a new object") != std::string::npos);
    QVERIFY(program.out.read("abc_Wld.txt").find("New Room") != std::string::npos);
    // The 38 characters are exactly the two header lines with their CR LF endings. "Zone Number:
    // 30" is 15 characters plus 2, and "Zone Name: The Town" is 19 plus 2.
    QCOMPARE(program.out.read("abc_Zon.txt").substr(0, 38),
             std::string("Zone Number: 30\r\nZone Name: The Town\r\n"));
}

void ExportTest::mobsAndZoneWriteTwoDocumentsMobsFirst() {
    ScriptedPrompter prompter;
    ExportProgram program;
    // Only the Mob and Zon files exist beforehand, so exactly two questions come, and their order
    // shows the mobs document written first.
    program.out.write("abc_Zon.txt", "old");
    program.out.write("abc_Mob.txt", "old");
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    QVERIFY(program.exportWith(prompter, [&](frmExport& form) {
        fillAndOk(form, program.outDir(), QStringLiteral("abc"), {Mobs, Zone});
    }));
    QCOMPARE(prompter.questions, (QStringList{qtPath(program.out.file("abc_Mob.txt")) + kOverwrite,
                                              qtPath(program.out.file("abc_Zon.txt")) + kOverwrite}));
    QVERIFY(program.out.read("abc_Mob.txt") != "old");
    QVERIFY(program.out.read("abc_Zon.txt") != "old");
    // Unticked documents are not written at all.
    QVERIFY(!fileExists(program.out.file("abc_Wld.txt")));
    QVERIFY(!fileExists(program.out.file("abc_Obj.txt")));
}

void ExportTest::anExistingFileAnsweredNoIsLeftAndTheOthersAreWritten() {
    ScriptedPrompter prompter;
    ExportProgram program;
    program.out.write("abc_Obj.txt", "keep me");
    // abc_Obj.txt is the only existing file, so one answer is enough. No leaves that file as it
    // was without stopping the writes of Mob and Wld.
    prompter.answers = {Prompter::Answer::No};
    QVERIFY(program.exportWith(prompter, [&](frmExport& form) {
        fillAndOk(form, program.outDir(), QStringLiteral("abc"), {Mobs, Objects, World});
    }));
    QCOMPARE(prompter.questions, QStringList{qtPath(program.out.file("abc_Obj.txt")) + kOverwrite});
    QCOMPARE(program.out.read("abc_Obj.txt"), std::string("keep me"));
    QVERIFY(fileExists(program.out.file("abc_Mob.txt")));
    QVERIFY(fileExists(program.out.file("abc_Wld.txt")));
    // Zone was not ticked.
    QVERIFY(!fileExists(program.out.file("abc_Zon.txt")));
}

void ExportTest::aDocumentThatCannotBeWrittenIsNamedAndTheOthersAreWritten() {
    ScriptedPrompter prompter;
    ExportProgram program;
    // A directory where the mob document should go cannot be replaced by a file.
    std::filesystem::create_directory(program.out.file("abc_Mob.txt"));
    // A Yes is queued so the export goes past any overwrite question and reaches the write that
    // fails.
    prompter.answers = {Prompter::Answer::Yes};
    QVERIFY(program.exportWith(prompter, [&](frmExport& form) {
        fillAndOk(form, program.outDir(), QStringLiteral("abc"), {Mobs, World, Zone});
    }));
    // Exactly one error, naming the failed path. Only its start is compared because the text after
    // the colon is not fixed here.
    QCOMPARE(prompter.errors.size(), 1);
    QVERIFY2(prompter.errors[0].startsWith(qtPath(program.out.file("abc_Mob.txt")) +
                                           QStringLiteral(" could not be written: ")),
             qPrintable(prompter.errors[0]));
    // A failed document does not stop the documents after it from being written.
    QVERIFY(fileExists(program.out.file("abc_Wld.txt")));
    QVERIFY(fileExists(program.out.file("abc_Zon.txt")));
}

void ExportTest::documentsShowWhatTheEditorsHold() {
    ScriptedPrompter prompter;
    ExportProgram program;
    // A committed change of the room editor, and one the builder turned down when he closed it.
    OpenZone& zone = program.context->zone;
    // A world file whose room 3000 is named The Edited Room. Writing it to the zone's working
    // world file is what the first export is expected to show.
    const std::string edited = "#3000\r\nThe Edited Room~\r\nNew.\r\n~\r\n30 0 0\r\nS\r\n#9999\r\n$~\r\n";
    QVERIFY(writeFileAtomic(zone.workingPath(AreaKind::World), edited).ok);
    QVERIFY(program.exportWith(prompter, [&](frmExport& form) {
        fillAndOk(form, program.outDir(), QStringLiteral("open"), {World});
    }));
    QVERIFY(program.out.read("open_Wld.txt").find("The Edited Room") != std::string::npos);

    // Closing the room editor raises the save question. Answering No turns the change down, so the
    // second export shows the zone's New Room again.
    prompter.answers = {Prompter::Answer::No};
    program.main->editor(AreaKind::World)->parentWidget()->close();
    processDeferredDeletes();
    QCOMPARE(prompter.questions, QStringList{kWorldQuestion});
    QVERIFY(program.exportWith(prompter, [&](frmExport& form) {
        fillAndOk(form, program.outDir(), QStringLiteral("closed"), {World});
    }));
    const std::string closed = program.out.read("closed_Wld.txt");
    QVERIFY(closed.find("The Edited Room") == std::string::npos);
    QVERIFY(closed.find("New Room") != std::string::npos);
}

void ExportTest::cancelWritesNothing() {
    ScriptedPrompter prompter;
    ExportProgram program;
    const bool accepted = program.exportWith(prompter, [&](frmExport& form) {
        form.exportBoxes[Zone]->setChecked(true);
        form.fpath->setText(program.outDir());
        form.fname->setText(QStringLiteral("abc"));
        // Cancel writes nothing even when every field would pass the checks.
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    });
    QVERIFY(!accepted);
    QVERIFY(std::filesystem::is_empty(program.out.path()));
}

int main(int argc, char** argv) {
    // Without a chosen platform the tests run offscreen. This must be set before the application
    // object is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Called before the application exists, so the tests use their own user settings.
    quarven::test::isolateUserSettings();
    QtApplication app(argc, argv);
    ExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExportTest.moc"
