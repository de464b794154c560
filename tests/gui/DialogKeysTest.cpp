// Keyboard and looks shared by the windows: Enter presses OK in the dialogs and the group's button
// in the start window, read-only fields keep one line, boxes stand over a window on the screen.

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "gui/RoomEditorFixture.h"
#include "ui/QtFieldLabel.h"
#include "ui/QtPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace quarven;
using namespace quarven::test;

namespace {

using Lines = std::vector<std::string>;

// Room 3000 has a north exit (D0) to 3001 with no description, keyword "gate" and key -1;
// secondFlags becomes the middle number of room 3001's numbers line, which the flag-list test uses
// as its room flags. Index 7 of room 3000 is the keyword line.
Lines twoRooms(const std::string& secondFlags = "0") {
    return {"#3000",
            "The Gate~",
            "   A tall gate.",
            "~",
            "30 0 1",
            "D0",
            "~",
            "gate~",
            "0 -1 3001",
            "S",
            "#3001",
            "The Temple Square~",
            "   A square.",
            "~",
            "30 " + secondFlags + " 1",
            "S",
            "#9999",
            "$~"};
}

// Shows the dialog (a default button works only in a shown dialog), gives the focus to target
// and presses Enter there.
void enterIn(QDialog& dialog, QWidget* target) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    target->setFocus();
    // The key goes to target first; a line edit passes Return on to the dialog, while a text edit
    // keeps it, and the tests below tell the two apart.
    QTest::keyClick(target, Qt::Key_Return);
}

} // namespace

// QTest::qExec runs each private slot as one test; a slot ending in _data feeds rows to the test
// of the same name.
class DialogKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test, so settings written by one test do not reach the next.
    void init() { clearUserSettings(); }

    void enterInAnExitFieldPressesOk_data();
    void enterInAnExitFieldPressesOk();
    void enterOnAFocusedCancelCancels();
    void enterInTheKeywordsOfAnExtraDescriptionPressesOk();
    void enterInADescriptionStartsANewLine();
    void enterInAStartWindowGroupPressesItsButton();
    void enterInTheRecentListOpensTheZone();
    void longFlagListKeepsOneLineAndTheControlsStill();
    void boxesStandOverAWindowOnTheScreen();
    void startUpQuestionsStandOverTheSplash();
};

// Each row names the object that has the focus when Enter is pressed: the keyword line, the
// destination combo box or the typed destination field.
void DialogKeysTest::enterInAnExitFieldPressesOk_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("keywords") << QStringLiteral("Keyword");
    QTest::newRow("destination list") << QStringLiteral("Roomlist");
    QTest::newRow("typed destination") << QStringLiteral("RoomTxt");
}

void DialogKeysTest::enterInAnExitFieldPressesOk() {
    QFETCH(QString, target);
    RoomEditorFixture f(twoRooms());
    f.clickThroughDialog(f.child<QPushButton>("RoomExit0"), [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Keyword"))->setText(QStringLiteral("portcullis"));
        // The typed destination is enabled only with "Not Listed" chosen, so that entry is picked
        // first; setCurrentIndex does not emit activated, so the signal is sent by hand to run the
        // dialog's reaction.
        if (target == QStringLiteral("RoomTxt")) {
            auto* rooms = dialog.findChild<QComboBox*>(QStringLiteral("Roomlist"));
            rooms->setCurrentIndex(1); // Not Listed
            emit rooms->activated(1);
            dialog.findChild<QLineEdit*>(QStringLiteral("RoomTxt"))->setText(QStringLiteral("3001"));
        }
        enterIn(dialog, dialog.findChild<QWidget*>(target));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    QCOMPARE(roomLines(f.workingLines(), "3000")[7], std::string("portcullis~"));
}

void DialogKeysTest::enterOnAFocusedCancelCancels() {
    RoomEditorFixture f(twoRooms());
    f.clickThroughDialog(f.child<QPushButton>("RoomExit0"), [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("Keyword"))->setText(QStringLiteral("portcullis"));
        // With the focus on Cancel, Enter must press Cancel rather than the default OK; the lines
        // then match the original, so the typed keyword was dropped.
        enterIn(dialog, dialog.findChild<QPushButton*>(QStringLiteral("CancelButton")));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    });
    QCOMPARE(f.workingLines(), twoRooms());
}

void DialogKeysTest::enterInTheKeywordsOfAnExtraDescriptionPressesOk() {
    RoomEditorFixture f(twoRooms());
    f.clickThroughDialog(f.child<QPushButton>("EDAdd"), [&](QDialog& dialog) {
        auto* keywords = dialog.findChild<QLineEdit*>(QStringLiteral("EDK"));
        keywords->setText(QStringLiteral("gate iron"));
        enterIn(dialog, keywords);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    const Lines room = roomLines(f.workingLines(), "3000");
    // The extra description is added at the end of room 3000, before "S": "E", its keywords with
    // "~", an empty description line and the closing "~".
    QCOMPARE(Lines(room.end() - 5, room.end()), Lines({"E", "gate iron~", "", "~", "S"}));
}

void DialogKeysTest::enterInADescriptionStartsANewLine() {
    RoomEditorFixture f(twoRooms());
    f.clickThroughDialog(f.child<QPushButton>("EDAdd"), [&](QDialog& dialog) {
        auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Desc"));
        enterIn(dialog, text);
        // Enter in the description only inserts a newline and leaves the dialog open; Cancel then
        // closes it with no change.
        QCOMPARE(text->toPlainText(), QStringLiteral("\n"));
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    QCOMPARE(f.workingLines(), twoRooms());
}

void DialogKeysTest::enterInAStartWindowGroupPressesItsButton() {
    ScriptedPrompter prompter;
    TestProgram program;
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    QVERIFY(start);
    // In the zone-name field Enter presses that group's button, which reports the missing inputs.
    QTest::keyClick(start->ZoneNametxt, Qt::Key_Return);
    QCOMPARE(prompter.errors, QStringList{QStringLiteral("Please select valid input for all fields!")});
    // Keypad Enter arrives with KeypadModifier; in a file field it presses the file group's
    // button, giving a second and different error.
    QTest::keyClick(start->Openfile[2], Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(prompter.errors, (QStringList{QStringLiteral("Please select valid input for all fields!"),
                                           QStringLiteral("Please select all 4 files")}));
    // Other keys reach the field as typed.
    QTest::keyClicks(start->ZoneNum, QStringLiteral("42"));
    QCOMPARE(start->ZoneNum->text(), QStringLiteral("42"));
    // The typed digits raise no error, so the count stays at two.
    QCOMPARE(prompter.errors.size(), 2);
}

void DialogKeysTest::enterInTheRecentListOpensTheZone() {
    ScriptedPrompter prompter;
    TestProgram program;
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    // Quarven.ini names the written zone as the single recent entry, followed by its four area
    // paths.
    program.dir.writeLines("Quarven.ini",
                           {"False|On|Off", "30 - The Town", paths[0], paths[1], paths[2], paths[3]});
    program.main->startUp();
    frmStartup* start = program.main->startWindow();
    start->ExistingList->setCurrentRow(0);
    QTest::keyClick(start->ExistingList, Qt::Key_Return);
    // Pending deferred deletions are run before checking that startWindow() no longer returns a
    // window and the world editor is open.
    processDeferredDeletes();
    QVERIFY(prompter.errors.isEmpty());
    QVERIFY(!program.main->startWindow());
    QVERIFY(program.main->editor(AreaKind::World));
}

// Room 3001 sets every flag: its list is far longer than the field.
void DialogKeysTest::longFlagListKeepsOneLineAndTheControlsStill() {
    // 2147483647 is the largest 32-bit int, so every bit below the sign bit is set.
    RoomEditorFixture f(twoRooms("2147483647"));
    // A fixed size and a shown window give the label a real width to elide within.
    f.window->resize(760, 560);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* flags = qobject_cast<FieldLabel*>(f.child<QLabel>("RoomFlags"));
    QVERIFY(flags);
    auto* terrain = f.child<QComboBox>("WldTerrain");
    auto* exits = f.child<QPushButton>("RoomExit0");
    // Room 3000 has flags 0, so the label starts empty; the positions taken here are compared
    // after the switch to room 3001.
    QVERIFY(flags->text().isEmpty());
    const QRect flagsBefore = flags->geometry();
    const QPoint terrainBefore = terrain->mapTo(f.window.get(), QPoint());
    const QPoint exitsBefore = exits->mapTo(f.window.get(), QPoint());
    const QSize windowBefore = f.window->size();

    f.child<QListWidget>("RoomList")->setCurrentRow(1);
    QCoreApplication::processEvents();
    // More than ten ", " separators means the full list is far wider than the label.
    QVERIFY(flags->text().count(QStringLiteral(", ")) > 10);
    QCOMPARE(flags->geometry(), flagsBefore);
    QCOMPARE(terrain->mapTo(f.window.get(), QPoint()), terrainBefore);
    QCOMPARE(exits->mapTo(f.window.get(), QPoint()), exitsBefore);
    QCOMPARE(f.window->size(), windowBefore);
    // The label shows a shortened text with one extra final character; without it that text is a
    // prefix of the full list, the tooltip carries the full list and the height stays that of one
    // line.
    QVERIFY(flags->isElided());
    QVERIFY(flags->shownText().endsWith(QChar(0x2026)));
    QVERIFY(flags->text().startsWith(flags->shownText().chopped(1)));
    QCOMPARE(flags->toolTipText(), flags->text());
    QCOMPARE(flags->height(), flags->sizeHint().height());

    // Back on room 3000 nothing is elided and the tooltip returns to the field's hint.
    f.child<QListWidget>("RoomList")->setCurrentRow(0);
    QVERIFY(!flags->isElided());
    QCOMPARE(flags->toolTipText(), QStringLiteral("Click to choose the room flags"));
}

void DialogKeysTest::boxesStandOverAWindowOnTheScreen() {
    QWidget shown;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    // inside is owned by shown and is deleted with it.
    auto* inside = new QWidget(&shown);
    // ownerFor gives back a widget whose window is shown, and nullptr for a hidden widget or for
    // null.
    QCOMPARE(Prompter::ownerFor(inside), inside);
    QWidget hidden;
    QCOMPARE(Prompter::ownerFor(&hidden), static_cast<QWidget*>(nullptr));
    QCOMPARE(Prompter::ownerFor(nullptr), static_cast<QWidget*>(nullptr));
    frmSplash splash;
    splash.showCentred();
    // While the splash is shown it takes the place of a hidden owner, but a widget in a shown
    // window still owns its own box; once the splash closes, a hidden owner gives nullptr again.
    QCOMPARE(Prompter::ownerFor(&hidden), static_cast<QWidget*>(&splash));
    QCOMPARE(Prompter::ownerFor(inside), inside);
    splash.close();
    QCOMPARE(Prompter::ownerFor(&hidden), static_cast<QWidget*>(nullptr));
}

// The recovery question comes while the splash is up, the first-run question after it closed and
// before the main window shows: neither may be placed by a window that is not on the screen.
void DialogKeysTest::startUpQuestionsStandOverTheSplash() {
    ScriptedPrompter prompter;
    TestProgram program(std::vector<std::string>{});
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    // Temp.dat holding the four paths of a written zone makes start-up ask its recovery question;
    // the scripted answers are No to it and Yes to the question after it.
    program.dir.writeLines("Temp.dat", {paths[0], paths[1], paths[2], paths[3]});
    prompter.answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    frmSplash splash;
    splash.showCentred();
    program.main->startUp(&splash);
    QCOMPARE(prompter.questions.size(), 2);
    QCOMPARE(prompter.owners.size(), 2);
    // The prompter keeps each owner as a guarded pointer; the first is the splash and the second
    // is null, because the splash is gone and the main window is not yet shown.
    QCOMPARE(prompter.owners[0].data(), static_cast<QWidget*>(&splash));
    QCOMPARE(prompter.owners[1].data(), static_cast<QWidget*>(nullptr));
    QVERIFY(program.main->isVisible());
}

int main(int argc, char** argv) {
    // Defaults to the offscreen platform unless the caller chose one, so the windows can be shown
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // User settings are isolated before the QApplication is created.
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    DialogKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DialogKeysTest.moc"
