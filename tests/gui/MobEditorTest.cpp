/*
 * Exercises the frmMob mob editor through Qt Test. Each slot builds a MobEditorFixture on a zone
 * 30 mob file, usually threeMobs, then acts as a user would: moving focus, clicking, picking in
 * combo boxes, or answering dialogs queued in the ScriptedPrompter. It then checks the widgets,
 * the prompter's records and the working copy of the mob file, cut into single mobs by mobLines.
 * Commits happen when focus leaves a field, so most edit tests show the window active first. The
 * last two tests start the whole program through TestProgram and reach the editor from the main
 * window.
 */
#include "app/frmMain.h"
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "gui/MobEditorFixture.h"
#include "mob/frmMob.h"
#include "store/TextFile.h"
#include "ui/QtFatal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

using namespace quarven;
using quarven::test::mobLines;

namespace {

using Lines = std::vector<std::string>;
using MobFixture = quarven::test::MobEditorFixture;

// Zone 30 with a normal mob 3000, the E-Spec city guard 3001 and a normal mob 3003.
Lines threeMobs() {
    // Tests patch this vector by index: [1] holds 3000's keywords, [7], [8] and [10] its flag,
    // number and position lines, and [12] holds 3001's keywords. Inside one mob cut by mobLines,
    // [1] is the keywords, [2] the short description and [7] the flag line of a one-line long
    // description. Mob 3001's long description takes two lines, so its flag line is [8].
    // Reordering lines here breaks those indices. The closing "#9999" makes mobLines stop after
    // 3003.
    return {"#3000",
            "guard gate~",
            "the gate guard~",
            "A gate guard leans on his spear here.",
            "~",
            "He looks bored.",
            "~",
            "2 0 500 S",
            "5 18 5 2d8+30 1d6+1",
            "20 800",
            "8 8 1",
            "#3001",
            "guard city E~",
            "the city guard~",
            "A city guard stands here, watching the crowd.",
            "~",
            "The guard is tall and broad, and his armour is polished to a",
            "shine.",
            "~",
            "64 0 500 E",
            "12 15 -3 3d8+40 1d8+2",
            "150 2000",
            "8 8 1",
            "ATT: 50 2d6 5 3 -1 1026",
            "FAME: 25",
            "SPELL: 28 100",
            "E",
            "#3003",
            "baker~",
            "the baker~",
            "The baker is here.",
            "~",
            "~",
            "0 0 0 S",
            "3 20 0 1d1+10 1d2+0",
            "5 50",
            "8 8 2",
            "#9999",
            "$~"};
}

// Replaces the box's whole text with keystrokes, so maxLength and any validator act as for a user.
// Focus stays in the box, so the next focus change commits it. The returned text is what the box
// accepted.
QString typedOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    return box->text();
}

// setCurrentIndex alone does not emit activated, which only user picks send, so the signal is
// emitted by hand to reach the editor's handler. The mode text must exist: findText gives -1
// otherwise, and that index is passed on as it stands.
void chooseMode(MobFixture& f, const QString& mode) {
    auto* box = f.child<QComboBox>("MobMode");
    const int index = box->findText(mode);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

// Qt Test runs each private slot as a test in declaration order, and a slot ending in _data
// supplies the rows its twin runs once each.
class MobEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. A test that ends the program, such as
    // missingPositionFileEndsTheProgram, leaves the ending flag set, and it must not carry into
    // the next test.
    void init() { resetProgramEnding(); }

    void loadShowsTheFirstMobAndTheZoneInTheCaption();
    void especMobShowsItsFieldsAndEntries();
    void typedShortDescriptionIsCommittedWhenFocusLeaves();
    void typedLongDescriptionIsReflowedWithoutIndent();
    void passingThroughEveryFieldChangesNoLine();
    void positionAndSexPicksCommit();
    void flagPickerOkCommits();
    void modeNormalEmptiesTheListAndWritesS();
    void modeEspecAppliesTheKeywordRule_data();
    void modeEspecAppliesTheKeywordRule();
    void especMobWithoutTheKeywordShowsItAndWritesItAtTheNextCommit();
    void addingInModeNormalIsRefused_data();
    void addingInModeNormalIsRefused();
    void armourClassOrHitrollTheFileCannotHoldIsRefused_data();
    void armourClassOrHitrollTheFileCannotHoldIsRefused();
    void hitrollAndArmourClassAreWrittenInTheFilesForm();
    void renumberOutcomes_data();
    void renumberOutcomes();
    void addMobFillsTheFirstGap();
    void addMobInAFullZoneSaysSo();
    void removeMobAsksOnlyWhenConfirmIsOn_data();
    void removeMobAsksOnlyWhenConfirmIsOn();
    void deleteKeyInTheListRemovesTheMob();
    void removingTheOnlyMobLeavesANewOne();
    void commitPendingEditKeepsTheLastTypedText();
    void closingAfterAnEditAsksToSave();
    void missingMobFileIsReportedAndTheWindowStaysEmpty();
    void missingPositionFileEndsTheProgram();
    void unknownSexCodeEndsTheProgram();
    void unreadableLinesAreToldOnceWhenTheFileOpens();
    void mainWindowOpensTheMobEditorAndClonesTheShownMob();
    void saveAndReloadCommitTheFieldBeingEdited_data();
    void saveAndReloadCommitTheFieldBeingEdited();
};

void MobEditorTest::loadShowsTheFirstMobAndTheZoneInTheCaption() {
    // Loaded by the fixture constructor, so the list and fields already show the first mob.
    MobFixture f(threeMobs());
    QCOMPARE(f.window->windowTitle(),
             QStringLiteral("Mob - ") + QString::fromStdString(f.context.zone.areaPath(AreaKind::Mob)));
    QCOMPARE(f.listTexts(),
             QStringList({QStringLiteral("3000 - the gate guard"), QStringLiteral("3001 - the city guard"),
                          QStringLiteral("3003 - the baker")}));
    QCOMPARE(f.child<QListWidget>("MobList")->currentRow(), 0);
    QCOMPARE(f.child<QLineEdit>("MobNum")->text(), QStringLiteral("3000"));
    QCOMPARE(f.child<QLineEdit>("MobKey")->text(), QStringLiteral("guard gate"));
    QCOMPARE(f.child<QLineEdit>("MobShort")->text(), QStringLiteral("the gate guard"));
    QCOMPARE(f.child<QPlainTextEdit>("MobTitle")->toPlainText(),
             QStringLiteral("A gate guard leans on his spear here."));
    QCOMPARE(f.child<QPlainTextEdit>("MobLong")->toPlainText(), QStringLiteral("He looks bored."));
    QCOMPARE(f.child<QLabel>("MobAct")->text(), QStringLiteral("Sentinel"));
    QCOMPARE(f.child<QLabel>("MobAffect")->text(), QString());
    QCOMPARE(f.child<QLineEdit>("MobAlign")->text(), QStringLiteral("500"));
    QCOMPARE(f.child<QComboBox>("MobMode")->currentText(), QStringLiteral("Normal"));
    QCOMPARE(f.child<QLineEdit>("Moblv")->text(), QStringLiteral("5"));
    // Hitroll is shown as 20 minus the file's value (20 − 18 = 2), and armour class as ten times
    // the file's value (5 → 50).
    QCOMPARE(f.child<QLineEdit>("MobHR")->text(), QStringLiteral("2"));
    QCOMPARE(f.child<QLineEdit>("MobAC")->text(), QStringLiteral("50"));
    // The hit dice "2d8+30" are split over three boxes, 2, 8 and 30. MobDR2 takes the bonus of the
    // damage dice "1d6+1".
    QCOMPARE(f.child<QLineEdit>("MobHP0")->text(), QStringLiteral("2"));
    QCOMPARE(f.child<QLineEdit>("MobHP1")->text(), QStringLiteral("8"));
    QCOMPARE(f.child<QLineEdit>("MobHP2")->text(), QStringLiteral("30"));
    QCOMPARE(f.child<QLineEdit>("MobDR2")->text(), QStringLiteral("1"));
    QCOMPARE(f.child<QLineEdit>("MobGold")->text(), QStringLiteral("20"));
    QCOMPARE(f.child<QLineEdit>("MobExp")->text(), QStringLiteral("800"));
    // The file's "8 8 1" shows as Standing, Standing and Male, so sex code 1 is Male.
    QCOMPARE(f.child<QComboBox>("MobPos0")->currentText(), QStringLiteral("Standing"));
    QCOMPARE(f.child<QComboBox>("MobPos1")->currentText(), QStringLiteral("Standing"));
    QCOMPARE(f.child<QComboBox>("MobSex")->currentText(), QStringLiteral("Male"));
    QCOMPARE(f.child<QListWidget>("EspecList")->count(), 0);

    // Limits, tool tips, fixed lists.
    const std::pair<const char*, int> limits[] = {
        {"MobNum", 10}, {"MobKey", 80}, {"MobShort", 80}, {"MobAlign", 10}, {"Moblv", 2},  {"MobHR", 5},
        {"MobAC", 5},   {"MobHP0", 10}, {"MobDR2", 10},   {"MobGold", 75},  {"MobExp", 75}};
    for (const auto& [name, limit] : limits) {
        QCOMPARE(f.child<QLineEdit>(name)->maxLength(), limit);
    }
    const QString tip = QStringLiteral("The description used when the Mob does an action.");
    QCOMPARE(f.child<QLineEdit>("MobShort")->toolTip(), tip);
    QCOMPARE(f.child<QPlainTextEdit>("MobTitle")->toolTip(), tip);
    auto* sex = f.child<QComboBox>("MobSex");
    QCOMPARE(sex->count(), 3);
    QCOMPARE(sex->itemText(0), QStringLiteral("Neutral"));
    QCOMPARE(sex->itemText(2), QStringLiteral("Female"));
    QCOMPARE(f.child<QComboBox>("MobPos0")->count(), 9);
    for (const char* name : {"MobMode", "MobPos0", "MobPos1", "MobSex"}) {
        QVERIFY(!f.child<QComboBox>(name)->isEditable());
    }
    for (const auto& [name, caption] :
         std::vector<std::pair<const char*, QString>>{{"MobAdd", QStringLiteral("Add Mob")},
                                                      {"MobRemove", QStringLiteral("Remove Mob")},
                                                      {"AddHit", QStringLiteral("Add Hit")},
                                                      {"AddSpell", QStringLiteral("Add Spell")},
                                                      {"EditEspec", QStringLiteral("Edit")},
                                                      {"Fame", QStringLiteral("Set Fame")},
                                                      {"RemoveEspec", QStringLiteral("Remove Item")}}) {
        QCOMPARE(f.child<QPushButton>(name)->text(), caption);
    }
    // runUpdateCount counts commits. Zero commits, plus a working file equal line for line to the
    // input, shows that filling the fields writes nothing.
    QCOMPARE(f.window->runUpdateCount(), 0); // loading commits nothing
    QCOMPARE(f.workingLines(), threeMobs());
}

void MobEditorTest::especMobShowsItsFieldsAndEntries() {
    MobFixture f(threeMobs());
    // Changing the list row loads mob 3001 into every field.
    f.child<QListWidget>("MobList")->setCurrentRow(1);
    QCOMPARE(f.child<QComboBox>("MobMode")->currentText(), QStringLiteral("E-Spec"));
    // From "12 15 -3": hitroll 20 − 15 = 5, and armour class −3 × 10 = −30.
    QCOMPARE(f.child<QLineEdit>("MobHR")->text(), QStringLiteral("5"));
    QCOMPARE(f.child<QLineEdit>("MobAC")->text(), QStringLiteral("-30"));
    QCOMPARE(f.child<QLabel>("MobAct")->text(), QStringLiteral("Stay Zone"));
    // The long description keeps its line break as a newline in the text box.
    QCOMPARE(f.child<QPlainTextEdit>("MobLong")->toPlainText(),
             QStringLiteral("The guard is tall and broad, and his armour is polished to a\nshine."));
    // The E-Spec entries are listed as written in the file. The closing "E" line is not listed.
    QCOMPARE(f.listTexts("EspecList"),
             QStringList({QStringLiteral("ATT: 50 2d6 5 3 -1 1026"), QStringLiteral("FAME: 25"),
                          QStringLiteral("SPELL: 28 100")}));
}

void MobEditorTest::typedShortDescriptionIsCommittedWhenFocusLeaves() {
    MobFixture f(threeMobs());
    // Focus-out commits need real focus changes, and those only happen in an active window.
    f.showActive();
    typedOver(f.child<QLineEdit>("MobShort"), QStringLiteral("the old gate guard"));
    // Moving focus away from MobShort commits it. The caption in MobList follows, and mob 3001 is
    // left exactly as it was.
    f.child<QLineEdit>("MobAlign")->setFocus();
    QCOMPARE(mobLines(f.workingLines(), "3000")[2], std::string("the old gate guard~"));
    QCOMPARE(f.listTexts().first(), QStringLiteral("3000 - the old gate guard"));
    QCOMPARE(mobLines(f.workingLines(), "3001"), mobLines(threeMobs(), "3001"));
}

void MobEditorTest::typedLongDescriptionIsReflowedWithoutIndent() {
    MobFixture f(threeMobs());
    f.showActive();
    auto* text = f.child<QPlainTextEdit>("MobTitle");
    text->setFocus();
    text->selectAll();
    // The typed text is one line of about a hundred characters, too long for a single line of the
    // file.
    QTest::keyClicks(text,
                     QStringLiteral("A gate guard of the town leans on his spear here and watches the road "
                                    "for anyone who looks like trouble"));
    f.child<QLineEdit>("MobKey")->setFocus();
    const Lines mob = mobLines(f.workingLines(), "3000");
    QCOMPARE(Lines(mob.begin() + 3, mob.begin() + 6),
             (Lines{"A gate guard of the town leans on his spear here and watches the",
                    "road for anyone who looks like trouble", "~"}));
}

void MobEditorTest::passingThroughEveryFieldChangesNoLine() {
    Lines odd = threeMobs();
    // Letter flags stand where a number usually does.
    odd[7] = "cg 0 500 S";            // letter flags
    odd[8] = "5 18 5  2d8+30 1d6+1 "; // a double blank and a trailing one
    MobFixture f(odd);
    f.showActive();
    // Each setFocus leaves the previous box, so every field is committed once.
    for (const char* name : {"MobNum", "MobKey", "MobShort", "MobAlign", "Moblv", "MobHR", "MobAC", "MobHP0",
                             "MobHP1", "MobHP2", "MobDR0", "MobDR1", "MobDR2", "MobGold", "MobExp"}) {
        f.child<QLineEdit>(name)->setFocus();
    }
    f.child<QPlainTextEdit>("MobTitle")->setFocus();
    f.child<QPlainTextEdit>("MobLong")->setFocus();
    f.child<QLineEdit>("MobKey")->setFocus();
    // More than ten commits ran, yet the file must match the odd input exactly. Committing values
    // that did not change rewrites no line, not even the spacing.
    QVERIFY(f.window->runUpdateCount() > 10);
    QCOMPARE(f.workingLines(), odd);
    QVERIFY(f.prompter.errors.isEmpty());
}

void MobEditorTest::positionAndSexPicksCommit() {
    MobFixture f(threeMobs());
    for (const auto& [name, choice] :
         std::vector<std::pair<const char*, QString>>{{"MobPos0", QStringLiteral("Sleeping")},
                                                      {"MobPos1", QStringLiteral("Resting")},
                                                      {"MobSex", QStringLiteral("Female")}}) {
        // Picks the choice as a user would: the index changes and activated fires, which is the
        // signal the editor commits on.
        auto* box = f.child<QComboBox>(name);
        const int index = box->findText(choice);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    QCOMPARE(mobLines(f.workingLines(), "3000")[10], std::string("4 5 2"));
    QCOMPARE(f.child<QComboBox>("MobSex")->currentText(), QStringLiteral("Female"));
}

void MobEditorTest::flagPickerOkCommits() {
    MobFixture f(threeMobs());
    // The queued handler plays the flag picker. It ticks the box labelled Aggressive, presses
    // cmdOK, and returns the dialog's result to the prompter.
    f.prompter.dialogs.push_back([](QDialog& dialog) {
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (box->text() == QStringLiteral("Aggressive")) {
                box->setChecked(true);
            }
        }
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    });
    // Clicking the flags label opens the picker, which takes the queued handler.
    QTest::mouseClick(f.child<QLabel>("MobAct"), Qt::LeftButton);
    // The flag number goes from 2 to 42. Besides Aggressive, the label now also names Is NPC.
    QCOMPARE(f.child<QLabel>("MobAct")->text(), QStringLiteral("Sentinel, Is NPC, Aggressive"));
    QCOMPARE(mobLines(f.workingLines(), "3000")[7], std::string("42 0 500 S"));
    // An empty queue shows that exactly one dialog opened and used the handler.
    QVERIFY(f.prompter.dialogs.empty());
}

void MobEditorTest::modeNormalEmptiesTheListAndWritesS() {
    MobFixture f(threeMobs());
    // Row 1 is the E-Spec mob 3001.
    f.child<QListWidget>("MobList")->setCurrentRow(1);
    chooseMode(f, QStringLiteral("Normal"));
    QCOMPARE(f.child<QListWidget>("EspecList")->count(), 0);
    const Lines mob = mobLines(f.workingLines(), "3001");
    // Normal drops the three E-Spec entries and the closing "E", leaving header, keywords, short,
    // title, "~", two long lines, "~", flags, numbers, gold and positions, which is 12 lines.
    QCOMPARE(mob.size(), std::size_t{12});
    // The mode letter at the end of the flag line changes from E to S.
    QCOMPARE(mob[8], std::string("64 0 500 S"));
    QCOMPARE(mob.back(), std::string("8 8 1"));
    QCOMPARE(mob[1], std::string("guard city E~")); // Normal leaves the keywords alone
    // Back to E-Spec: the entries do not come back.
    chooseMode(f, QStringLiteral("E-Spec"));
    // Switching back only restores the mode letter and the closing "E". The entries dropped by
    // Normal are gone for good.
    QCOMPARE(f.child<QListWidget>("EspecList")->count(), 0);
    QCOMPARE(mobLines(f.workingLines(), "3001").back(), std::string("E"));
    QCOMPARE(mobLines(f.workingLines(), "3001")[8], std::string("64 0 500 E"));
}

void MobEditorTest::modeEspecAppliesTheKeywordRule_data() {
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("written");
    // The E keyword is appended only when E is not already a separate keyword, whether at the end
    // or in the middle.
    QTest::newRow("appended") << QStringLiteral("guard gate") << QStringLiteral("guard gate E~");
    QTest::newRow("already at the end") << QStringLiteral("guard E") << QStringLiteral("guard E~");
    QTest::newRow("already inside") << QStringLiteral("guard E gate") << QStringLiteral("guard E gate~");
}

void MobEditorTest::modeEspecAppliesTheKeywordRule() {
    QFETCH(QString, keywords);
    QFETCH(QString, written);
    Lines mobs = threeMobs();
    // Row 1 is mob 3000's keyword line, which needs its closing "~".
    mobs[1] = keywords.toStdString() + "~";
    MobFixture f(mobs);
    // Mob 3000 starts in Normal mode, so this switch is what applies the rule.
    chooseMode(f, QStringLiteral("E-Spec"));
    // The file and the MobKey box must agree, and the flag line's letter becomes E with a closing
    // "E" line added.
    QCOMPARE(QString::fromStdString(mobLines(f.workingLines(), "3000")[1]), written);
    QCOMPARE(f.child<QLineEdit>("MobKey")->text() + QStringLiteral("~"), written);
    QCOMPARE(mobLines(f.workingLines(), "3000")[7], std::string("2 0 500 E"));
    QCOMPARE(mobLines(f.workingLines(), "3000").back(), std::string("E"));
}

void MobEditorTest::especMobWithoutTheKeywordShowsItAndWritesItAtTheNextCommit() {
    Lines mobs = threeMobs();
    // Index 12 is mob 3001's keyword line, now without the E keyword its E-Spec mode calls for.
    mobs[12] = "guard city~";
    MobFixture f(mobs);
    f.showActive();
    f.child<QListWidget>("MobList")->setCurrentRow(1);
    // The box shows the keyword added at once, while the file keeps the line as loaded.
    QCOMPARE(f.child<QLineEdit>("MobKey")->text(), QStringLiteral("guard city E"));
    QCOMPARE(f.workingLines(), mobs); // loading writes nothing
    // Focus passes through MobAlign and back to MobKey, so MobKey is committed and the added E
    // reaches the file.
    f.child<QLineEdit>("MobAlign")->setFocus();
    f.child<QLineEdit>("MobKey")->setFocus();
    QCOMPARE(mobLines(f.workingLines(), "3001")[1], std::string("guard city E~"));
}

void MobEditorTest::addingInModeNormalIsRefused_data() {
    QTest::addColumn<QString>("button");
    // Each row names a button that adds an E-Spec entry, and each must refuse on the Normal mob
    // 3000.
    QTest::newRow("Add Hit") << QStringLiteral("AddHit");
    QTest::newRow("Add Spell") << QStringLiteral("AddSpell");
    QTest::newRow("Set Fame") << QStringLiteral("Fame");
}

void MobEditorTest::addingInModeNormalIsRefused() {
    QFETCH(QString, button);
    MobFixture f(threeMobs());
    f.window->findChild<QPushButton*>(button)->click(); // no dialog or prompt is queued: none may open
    // The refusal is a plain message, not an error. The file is untouched.
    QCOMPARE(f.prompter.messages,
             QStringList({QStringLiteral("If you want to add E-Specs change mob mode to E-Spec first.")}));
    QCOMPARE(f.workingLines(), threeMobs());
}

void MobEditorTest::armourClassOrHitrollTheFileCannotHoldIsRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("restored");
    // "5" is refused for its length, because armour class is typed as ten times its value. "-" has
    // no digits at all.
    QTest::newRow("one-character AC")
        << QStringLiteral("MobAC") << QStringLiteral("5")
        << QStringLiteral("AC invalid! Type ten times the armour class, for example 00, "
                          "50 or -30.")
        << QStringLiteral("50");
    QTest::newRow("AC without digits")
        << QStringLiteral("MobAC") << QStringLiteral("-")
        << QStringLiteral("AC invalid! Type ten times the armour class, for example "
                          "00, 50 or -30.")
        << QStringLiteral("50");
    // Hitroll must be a whole number, so "5a" is refused.
    QTest::newRow("hitroll not a number")
        << QStringLiteral("MobHR") << QStringLiteral("5a")
        << QStringLiteral("Hitroll invalid! Type a number, for example 5 or -2.") << QStringLiteral("2");
}

void MobEditorTest::armourClassOrHitrollTheFileCannotHoldIsRefused() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, restored);
    MobFixture f(threeMobs());
    f.showActive();
    auto* edit = f.window->findChild<QLineEdit*>(box);
    // Gold is typed first. The move into the tested box commits it, so it reaches the file before
    // the refusal happens.
    typedOver(f.child<QLineEdit>("MobGold"), QStringLiteral("25"));
    typedOver(edit, typed);
    // Leaving the bad box triggers the check. The error is recorded, and the box falls back to the
    // shown form of the stored value.
    f.child<QLineEdit>("MobExp")->setFocus();
    QCOMPARE(f.prompter.errors, QStringList({message}));
    QCOMPARE(edit->text(), restored);
    // The other field typed before still reaches the file; the refused one keeps its stored value.
    const Lines mob = mobLines(f.workingLines(), "3000");
    QCOMPARE(mob[8], std::string("5 18 5 2d8+30 1d6+1"));
    QCOMPARE(mob[9], std::string("25 800"));
}

void MobEditorTest::hitrollAndArmourClassAreWrittenInTheFilesForm() {
    MobFixture f(threeMobs());
    f.showActive();
    // Hitroll −2 is stored as 20 − (−2) = 22.
    typedOver(f.child<QLineEdit>("MobHR"), QStringLiteral("-2"));
    // Armour class −35 is stored as −3, with its last digit dropped, and the box is then redrawn
    // as −30.
    typedOver(f.child<QLineEdit>("MobAC"), QStringLiteral("-35"));
    f.child<QLineEdit>("MobGold")->setFocus();
    QCOMPARE(mobLines(f.workingLines(), "3000")[8], std::string("5 22 -3 2d8+30 1d6+1"));
    QCOMPARE(f.child<QLineEdit>("MobAC")->text(), QStringLiteral("-30"));
    QVERIFY(f.prompter.errors.isEmpty());
}

void MobEditorTest::renumberOutcomes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("shown");
    const QStringList unchanged = {QStringLiteral("3000"), QStringLiteral("3001"), QStringLiteral("3003")};
    // Zone 30 holds numbers 3000 to 3099 here: 3100 is refused and 3099 is accepted as the zone's
    // last.
    QTest::newRow("above the zone") << QStringLiteral("3100")
                                    << QStringLiteral("Mob number invalid for zone!") << unchanged
                                    << QStringLiteral("3000");
    // 3003 already belongs to the baker, so it is refused.
    QTest::newRow("taken") << QStringLiteral("3003") << QStringLiteral("This mob number already exists!")
                           << unchanged << QStringLiteral("3000");
    // Renumbering 3000 to 3002 re-sorts the list, putting the gate guard between 3001 and 3003.
    QTest::newRow("moved between") << QStringLiteral("3002") << QString()
                                   << QStringList({QStringLiteral("3001"), QStringLiteral("3002"),
                                                   QStringLiteral("3003")})
                                   << QStringLiteral("3002");
    QTest::newRow("last of the zone")
        << QStringLiteral("3099") << QString()
        << QStringList({QStringLiteral("3001"), QStringLiteral("3003"), QStringLiteral("3099")})
        << QStringLiteral("3099");
}

void MobEditorTest::renumberOutcomes() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QStringList, numbers);
    QFETCH(QString, shown);
    MobFixture f(threeMobs());
    f.showActive();
    // Only MobNum is typed. Moving to MobKey commits it.
    typedOver(f.child<QLineEdit>("MobNum"), typed);
    f.child<QLineEdit>("MobKey")->setFocus();
    QCOMPARE(f.prompter.errors, error.isEmpty() ? QStringList() : QStringList({error}));
    QStringList listed;
    // The number is the first word of each caption.
    for (const QString& entry : f.listTexts()) {
        listed << entry.section(QLatin1Char(' '), 0, 0);
    }
    QCOMPARE(listed, numbers);
    QCOMPARE(f.child<QLineEdit>("MobNum")->text(), shown);
    // The selection follows the gate guard whether or not the renumbering was accepted.
    QCOMPARE(f.child<QListWidget>("MobList")->currentItem()->text(),
             shown + QStringLiteral(" - the gate guard"));
    if (error.isEmpty()) {
        const Lines mob = mobLines(f.workingLines(), shown.toStdString());
        const Lines original = mobLines(threeMobs(), "3000");
        // After a renumbering, every line of the mob but its header matches the original 3000. On
        // an error the whole file stays as it was.
        QCOMPARE(Lines(mob.begin() + 1, mob.end()), Lines(original.begin() + 1, original.end()));
    } else {
        QCOMPARE(f.workingLines(), threeMobs());
    }
}

void MobEditorTest::addMobFillsTheFirstGap() {
    MobFixture f(threeMobs());
    // 3002 is the first free number between 3000 and 3003, so the new mob takes it and is placed
    // at row 2.
    f.child<QPushButton>("MobAdd")->click();
    QCOMPARE(f.listTexts(),
             QStringList({QStringLiteral("3000 - the gate guard"), QStringLiteral("3001 - the city guard"),
                          QStringLiteral("3002 - a new mob"), QStringLiteral("3003 - the baker")}));
    QCOMPARE(f.child<QListWidget>("MobList")->currentRow(), 2);
    QCOMPARE(f.child<QLineEdit>("MobNum")->text(), QStringLiteral("3002"));
    // The new mob's positions "6 6 0" show as Sitting.
    QCOMPARE(f.child<QComboBox>("MobPos0")->currentText(), QStringLiteral("Sitting"));
    QCOMPARE(mobLines(f.workingLines(), "3002"),
             (Lines{"#3002", "mob new~", "a new mob~", "A new mob is looking at you.", "~",
                    "This is a new mob.", "It is waiting to be changed.", "~", "0 0 0 S",
                    "10 20 0 1d1+19 1d1+1", "1000 1000", "6 6 0"}));
}

void MobEditorTest::addMobInAFullZoneSaysSo() {
    Lines full;
    // A hundred mobs of nine lines each, 3000 to 3099, fill every number of zone 30.
    for (int i = 0; i < 100; ++i) {
        for (const std::string& line :
             {"#" + std::to_string(3000 + i), std::string("m~"), std::string("a mob~"), std::string("~"),
              std::string("~"), std::string("0 0 0 S"), std::string("1 20 0 1d1+1 1d1+1"), std::string("0 0"),
              std::string("8 8 0")}) {
            full.push_back(line);
        }
    }
    full.push_back("#9999");
    full.push_back("$~");
    MobFixture f(full);
    // No number is free, so an error is recorded and the file stays as it was.
    f.child<QPushButton>("MobAdd")->click();
    QCOMPARE(f.prompter.errors, QStringList({QStringLiteral("Zone is at max mobs!")}));
    QCOMPARE(f.workingLines(), full);
}

void MobEditorTest::removeMobAsksOnlyWhenConfirmIsOn_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("removed");
    // When confirm is off, removal goes ahead without a question, and no answer is queued.
    QTest::newRow("confirm off") << false << true << true;
    QTest::newRow("confirm on, yes") << true << true << true;
    QTest::newRow("confirm on, no") << true << false << false;
}

void MobEditorTest::removeMobAsksOnlyWhenConfirmIsOn() {
    QFETCH(bool, confirm);
    QFETCH(bool, answerYes);
    QFETCH(bool, removed);
    MobFixture f(threeMobs());
    f.context.settings.confirmDelete = confirm;
    if (confirm) {
        // The answer is queued only when a question is expected.
        f.prompter.answers.push_back(answerYes ? Prompter::Answer::Yes : Prompter::Answer::No);
    }
    // Row 1 is mob 3001, the middle one.
    f.child<QListWidget>("MobList")->setCurrentRow(1);
    f.child<QPushButton>("MobRemove")->click();
    QCOMPARE(f.prompter.questions,
             confirm ? QStringList({QStringLiteral("Are you really sure you want to delete this mob?")})
                     : QStringList());
    if (removed) {
        QCOMPARE(f.listTexts(),
                 QStringList({QStringLiteral("3000 - the gate guard"), QStringLiteral("3003 - the baker")}));
        // After a removal, the editor shows 3000.
        QCOMPARE(f.child<QLineEdit>("MobNum")->text(), QStringLiteral("3000"));
    } else {
        QCOMPARE(f.workingLines(), threeMobs());
        QCOMPARE(f.child<QLineEdit>("MobNum")->text(), QStringLiteral("3001"));
    }
}

void MobEditorTest::deleteKeyInTheListRemovesTheMob() {
    MobFixture f(threeMobs());
    auto* list = f.child<QListWidget>("MobList");
    // Delete reaches the list through a key press, not the Remove Mob button. The tested mob is
    // row 0, 3000.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(f.listTexts(),
             QStringList({QStringLiteral("3001 - the city guard"), QStringLiteral("3003 - the baker")}));
    // With 3000 gone, 3001 is shown.
    QCOMPARE(f.child<QLineEdit>("MobNum")->text(), QStringLiteral("3001"));
}

void MobEditorTest::removingTheOnlyMobLeavesANewOne() {
    // The zone's only mob is 3005.
    MobFixture f({"#3005", "alone~", "the lonely one~", "~", "~", "0 0 0 S", "1 20 0 1d1+1 1d1+1", "0 0",
                  "8 8 0", "#9999", "$~"});
    f.child<QPushButton>("MobRemove")->click();
    // Removing it leaves a fresh mob numbered 3000, the zone's first number, not 3005.
    QCOMPARE(f.listTexts(), QStringList({QStringLiteral("3000 - a new mob")}));
    QCOMPARE(f.child<QLineEdit>("MobNum")->text(), QStringLiteral("3000"));
}

void MobEditorTest::commitPendingEditKeepsTheLastTypedText() {
    MobFixture f(threeMobs());
    f.showActive();
    // The focus stays in MobExp, so no focus-out commit has happened yet.
    typedOver(f.child<QLineEdit>("MobExp"), QStringLiteral("900"));
    QCOMPARE(mobLines(f.workingLines(), "3000")[9], std::string("20 800")); // not left yet
    // commitPendingEdit commits the field being edited without any focus change.
    f.window->commitPendingEdit();
    QCOMPARE(mobLines(f.workingLines(), "3000")[9], std::string("20 900"));
}

void MobEditorTest::closingAfterAnEditAsksToSave() {
    MobFixture f(threeMobs());
    // Adding a mob changes the file, so closing must ask to save.
    f.child<QPushButton>("MobAdd")->click();
    // The Cancel answer makes close return false and sets zone.cancel.
    f.prompter.answers.push_back(Prompter::Answer::Cancel);
    QVERIFY(!f.window->close());
    QCOMPARE(f.prompter.questions,
             QStringList({QStringLiteral("Do you want to save the changes to your mob file?")}));
    QVERIFY(f.context.zone.cancel);
}

void MobEditorTest::missingMobFileIsReportedAndTheWindowStaysEmpty() {
    // Built without loading, so the mob file can be removed before Load runs.
    MobFixture f(threeMobs(), 30, false);
    std::filesystem::remove(f.context.zone.areaPath(AreaKind::Mob));
    f.window->Load();
    QCOMPARE(f.prompter.errors, QStringList({QString::fromStdString(f.context.zone.areaPath(AreaKind::Mob)) +
                                             QStringLiteral(" is missing or has moved.")}));
    // Without a file, the caption carries no path.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Mob"));
    QCOMPARE(f.child<QListWidget>("MobList")->count(), 0);
    // The error also sets zone.abort, and the list stays empty.
    QVERIFY(f.context.zone.abort);
}

void MobEditorTest::missingPositionFileEndsTheProgram() {
    MobFixture f(threeMobs(), 30, false);
    // Removing this definition file makes Load end the program instead of showing a window.
    std::filesystem::remove(f.dir.file("def/MobPos.def"));
    f.window->Load();
    QVERIFY(programEnding());
    QCOMPARE(f.prompter.errors,
             QStringList({QStringLiteral("Def file MobPos.def is missing! Please reinstall")}));
}

void MobEditorTest::unknownSexCodeEndsTheProgram() {
    Lines mobs = threeMobs();
    // Index 10 is mob 3000's position line. Sex code 7 lies past the three entries of the sex
    // list, and the program ends with this message.
    mobs[10] = "8 8 7";
    MobFixture f(mobs);
    QVERIFY(programEnding());
    QCOMPARE(f.prompter.errors, QStringList({QStringLiteral("Def File: MobSex.def is missing")}));
    QVERIFY(std::filesystem::exists(f.context.zone.workingPath(AreaKind::Mob))); // kept for recovery
}

void MobEditorTest::unreadableLinesAreToldOnceWhenTheFileOpens() {
    Lines mobs = threeMobs();
    mobs[7] = "bc 0 500 S";
    MobFixture f(mobs);
    // Unreadable lines are collected into one information when the file opens.
    QCOMPARE(f.prompter.informations.size(), 1);
    QVERIFY(f.prompter.informations.first().contains(
        QStringLiteral("Mob 3000, line 8: act flags \"bc\" are not a number")));
    // Moving to another mob does not repeat the report.
    f.child<QListWidget>("MobList")->setCurrentRow(1);
    QCOMPARE(f.prompter.informations.size(), 1);
}

void MobEditorTest::mainWindowOpensTheMobEditorAndClonesTheShownMob() {
    quarven::test::ScriptedPrompter prompter;
    quarven::test::TestProgram program;
    // Writes a small zone 30 named The Town, whose paths the start window opens in place of the
    // fixture's.
    const AreaPaths paths = quarven::test::writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    program.main->startWindow()->FilesOpenClick();
    // Opening the files deletes objects later. Running those deletes lets the editors settle
    // before the lookup.
    quarven::test::processDeferredDeletes();
    auto* mobs = qobject_cast<frmMob*>(program.main->editor(AreaKind::Mob));
    QVERIFY(mobs);
    QCOMPARE(mobs->mobList(), QStringList({QStringLiteral("3000 - a new mob")}));
    // Clone copies the shown mob 3000 to the next number, 3001.
    program.main->action(QStringLiteral("mnuCloneMob"))->trigger();
    QCOMPARE(mobs->mobList(),
             QStringList({QStringLiteral("3000 - a new mob"), QStringLiteral("3001 - a new mob")}));
    const Lines lines = readLines(program.context->zone.workingPath(AreaKind::Mob)).value_or(Lines{});
    const Lines skeleton = Skeleton(AreaKind::Mob, 30, "The Town");
    // The expected file is the skeleton without its last two lines, then "#3001", then everything
    // after the skeleton's first line. The clone thus repeats the mob's body, and the skeleton's
    // last two lines close the file.
    Lines expected(skeleton.begin(), skeleton.end() - 2);
    expected.push_back("#3001");
    expected.insert(expected.end(), skeleton.begin() + 1, skeleton.end());
    QCOMPARE(lines, expected);
    QVERIFY(prompter.errors.isEmpty());
}

void MobEditorTest::saveAndReloadCommitTheFieldBeingEdited_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Save") << QStringLiteral("mnuSave");
    QTest::newRow("Reload Mob") << QStringLiteral("mnuReloadMob");
}

void MobEditorTest::saveAndReloadCommitTheFieldBeingEdited() {
    QFETCH(QString, entry);
    quarven::test::ScriptedPrompter prompter;
    quarven::test::TestProgram program;
    const AreaPaths paths = quarven::test::writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    program.main->startWindow()->FilesOpenClick();
    quarven::test::processDeferredDeletes();
    auto* mobs = qobject_cast<frmMob*>(program.main->editor(AreaKind::Mob));
    QVERIFY(mobs);
    program.main->show();
    QVERIFY(QTest::qWaitForWindowActive(program.main.get()));
    // The mob editor's subwindow is made active, and the window shown, so typing goes to its gold
    // box.
    program.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(mobs->parentWidget()));
    // Gold is typed but never left, so only the menu action can commit it.
    typedOver(mobs->findChild<QLineEdit*>(QStringLiteral("MobGold")), QStringLiteral("77"));
    program.main->action(entry)->trigger();
    // The menu took the focus without leaving the field; the typed gold reached the working copy.
    const Lines working = readLines(program.context->zone.workingPath(AreaKind::Mob)).value_or(Lines{});
    // The skeleton mob has a two-line long description, so its gold and experience line is index
    // 10. It read "1000 1000" before.
    QCOMPARE(mobLines(working, "3000")[10], std::string("77 1000"));
    if (entry == QStringLiteral("mnuSave")) {
        // paths[1] is the zone's mob file. Save also writes the committed gold there, while reload
        // only commits it to the working copy.
        QCOMPARE(mobLines(readLines(paths[1]).value_or(Lines{}), "3000")[10], std::string("77 1000"));
    }
    QVERIFY(prompter.errors.isEmpty());
}

int main(int argc, char** argv) {
    // User settings are isolated before QApplication exists, so the tests do not touch the real
    // ones.
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    MobEditorTest test;
    // qExec runs every private slot of the test object, with the command line choosing tests and
    // output.
    return QTest::qExec(&test, argc, argv);
}

#include "MobEditorTest.moc"
