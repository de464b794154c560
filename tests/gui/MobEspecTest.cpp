/*
 * Qt tests for the mob E-Spec editor's attack and spell dialogs, fame prompt and remove button.
 * Each test builds a MobEditorFixture from a fixed mob record that carries chosen E-Spec lines. It
 * drives a button, and for the two dialogs works inside the callback that clickThroughDialog runs
 * against the opened dialog. It then checks the dialog state, the list widget texts and the lines
 * written to the working copy. The fixture's prompter collects warnings, messages and questions
 * and hands out queued inputs and answers, so no real message box blocks a test.
 */
#include "gui/GuiTestSupport.h"
#include "gui/MobEditorFixture.h"
#include "mob/frmEATT.h"
#include "mob/frmESPELL.h"
#include "mob/frmMob.h"
#include "ui/QtFatal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

using namespace quarven;
using quarven::test::field;
using quarven::test::mobLines;
using quarven::test::press;
using quarven::test::typeInto;

namespace {

using Lines = std::vector<std::string>;
using MobFixture = quarven::test::MobEditorFixture;

// Zone 30 with one E-Spec mob holding an attack, a fame value and a spell.
Lines especGuard(const Lines& entries = {"ATT: 50 2d6 5 3 -1 1026", "FAME: 25", "SPELL: 28 100"}) {
    // The 11 fixed lines come first so the entries always start at index 11, which is where
    // writtenEntries slices them back out.
    Lines mob = {"#3005",
                 "guard city E~",
                 "the city guard~",
                 "A city guard stands here.",
                 "~",
                 "He is tall.",
                 "~",
                 "64 0 500 E",
                 "12 15 -3 3d8+40 1d8+2",
                 "150 2000",
                 "8 8 1"};
    // The entries go in exactly as given, unsorted, so tests can start from any order, including
    // lines written for another server.
    mob.insert(mob.end(), entries.begin(), entries.end());
    // The "E" closes the E-Spec block. writtenEntries depends on it being the last line of mob
    // 3005.
    mob.insert(mob.end(), {"E", "#9999", "$~"});
    return mob;
}

// The E-Spec lines of mob 3005 as the working copy holds them.
Lines writtenEntries(const MobFixture& f) {
    // With the default three entries the mob has 15 lines (11 fixed, 3 entries, "E"), and the
    // slice below yields indices 11 to 13.
    const Lines mob = mobLines(f.workingLines(), "3005");
    // A mob with no entries still has 12 lines and yields an empty list. Anything shorter, or
    // anything not ending in "E", returns a sentinel line so QCOMPARE shows a readable mismatch
    // instead of slicing out of range.
    if (mob.size() < 12 || mob.back() != "E") {
        return {"(not an E-Spec mob)"};
    }
    return Lines(mob.begin() + 11, mob.end() - 1);
}

// Converts to a QStringList so the written lines can be compared directly with listTexts.
QStringList qtList(const Lines& lines) {
    QStringList out;
    for (const std::string& line : lines) {
        out << QString::fromStdString(line);
    }
    return out;
}

// The three target options are the checkboxes Targetflag0 to Targetflag2. The temporary QByteArray
// lives until the end of the full expression, so the char pointer stays valid for the field call.
QCheckBox* option(QDialog& dialog, int i) {
    return field<QCheckBox>(dialog, QStringLiteral("Targetflag%1").arg(i).toLatin1().constData());
}

// Selects by visible text. If the text is missing, findText gives -1 and the combo ends up with no
// selection rather than failing here.
void choose(QDialog& dialog, const char* list, const QString& text) {
    auto* box = field<QComboBox>(dialog, list);
    box->setCurrentIndex(box->findText(text));
}

} // namespace

// QTest runs each private slot as a test. A slot with the suffix _data supplies the rows for the
// slot of the same name.
class MobEspecTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function, so a state left behind by one test cannot leak into the
    // next.
    void init() { resetProgramEnding(); }

    void attackDialogOpensWithItsControlsAndDefaults();
    void targetRuleEnablesTheOptionsTheTargetAllows_data();
    void targetRuleEnablesTheOptionsTheTargetAllows();
    void hitStringsTickEnablesAndEmptiesTheBoxes();
    void addHitInsertsTheAttackInOrderAndCommits();
    void attackValuesThatWontWorkKeepTheDialogOpen_data();
    void attackValuesThatWontWorkKeepTheDialogOpen();
    void hitStringWithAQuotationMarkIsRefused();
    void editShowsHitStringsWithoutQuotationMarksAndOkWritesTheSameEntry();
    void editOfTarget1029ShowsRoomWithoutOptionsAndWrites5();
    void spellDialogOpensWithItsControlsAndDefaults();
    void addSpellBuildsTheEntry();
    void spellChanceOutOfRangeKeepsTheDialogOpen_data();
    void spellChanceOutOfRangeKeepsTheDialogOpen();
    void editSpellReplacesTheEntryInPlace();
    void setFameAnswers_data();
    void setFameAnswers();
    void editOfTheFameEntrySetsFame();
    void removeItemAlwaysAsks_data();
    void removeItemAlwaysAsks();
    void editOfAnEntryOfAnotherServerDoesNothing();
    void cancelChangesNothing();
};

// In add mode editFlag is 0. All three target options start unticked and disabled because the
// default target allows none of them.
void MobEspecTest::attackDialogOpensWithItsControlsAndDefaults() {
    MobFixture f(especGuard());
    f.clickThroughDialog(f.child<QPushButton>("AddHit"), [](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Mob Espec Attack"));
        QCOMPARE(field<QLineEdit>(dialog, "PCall")->text(), QStringLiteral("1"));
        QCOMPARE(field<QLineEdit>(dialog, "PCall")->toolTip(), QStringLiteral("Must be between 1 and 100"));
        QCOMPARE(field<QLineEdit>(dialog, "DD0")->text(), QStringLiteral("1"));
        QCOMPARE(field<QLineEdit>(dialog, "DD1")->text(), QStringLiteral("1"));
        QCOMPARE(field<QLineEdit>(dialog, "HR")->text(), QStringLiteral("0"));
        QCOMPARE(field<QLineEdit>(dialog, "HR")->toolTip(), QStringLiteral("Must be between 1 and 100"));
        QCOMPARE(field<QLineEdit>(dialog, "DR")->text(), QStringLiteral("0"));
        QCOMPARE(field<QLineEdit>(dialog, "DR")->toolTip(), QStringLiteral("Must be between 1 and 100"));
        auto* attack = field<QComboBox>(dialog, "Attack");
        QCOMPARE(attack->currentText(), QStringLiteral("Weapon"));
        QCOMPARE(attack->count(), 10);
        QCOMPARE(attack->itemText(9), QStringLiteral("Crush"));
        QVERIFY(!attack->isEditable());
        auto* target = field<QComboBox>(dialog, "Target");
        QCOMPARE(target->currentText(), QStringLiteral("Default"));
        QCOMPARE(target->count(), 7);
        QCOMPARE(target->itemText(6), QStringLiteral("All Room"));
        QCOMPARE(option(dialog, 0)->text(), QStringLiteral("NPCs"));
        QCOMPARE(option(dialog, 1)->text(), QStringLiteral("Can't See"));
        QCOMPARE(option(dialog, 2)->text(), QStringLiteral("Switch"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!option(dialog, i)->isChecked());
            QVERIFY(!option(dialog, i)->isEnabled());
        }
        auto* modString = field<QCheckBox>(dialog, "ModString");
        QCOMPARE(modString->text(), QStringLiteral("Define Strings for hit description."));
        QVERIFY(!modString->isChecked());
        for (const char* name : {"CString0", "CString1"}) {
            QVERIFY(!field<QLineEdit>(dialog, name)->isEnabled());
            QCOMPARE(field<QLineEdit>(dialog, name)->maxLength(), 75);
        }
        QVERIFY(field<QLineEdit>(dialog, "CString0")->toolTip().contains(QStringLiteral("acid spit")));
        QVERIFY(field<QLineEdit>(dialog, "CString0")->toolTip().contains(QStringLiteral("breath of fire")));
        QVERIFY(field<QLineEdit>(dialog, "CString1")->toolTip().contains(QStringLiteral("spits acid on")));
        QVERIFY(field<QLineEdit>(dialog, "CString1")->toolTip().contains(QStringLiteral("breathes fire on")));
        // Casting is valid because the AddHit button opens an frmEATT.
        QCOMPARE(static_cast<frmEATT&>(dialog).editFlag(), 0);
        press(dialog, "CancelButton");
    });
}

// For each target, npcs tells whether options 0 and 1 are enabled and switchAllowed whether option
// 2 is. The "All" targets allow the first pair, Fight, Group and Room allow Switch, and Default
// allows nothing.
void MobEspecTest::targetRuleEnablesTheOptionsTheTargetAllows_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("npcs");
    QTest::addColumn<bool>("switchAllowed");
    QTest::newRow("Default") << QStringLiteral("Default") << false << false;
    QTest::newRow("Fight") << QStringLiteral("Fight") << false << true;
    QTest::newRow("All Fight") << QStringLiteral("All Fight") << true << false;
    QTest::newRow("Group") << QStringLiteral("Group") << false << true;
    QTest::newRow("All Group") << QStringLiteral("All Group") << true << false;
    QTest::newRow("Room") << QStringLiteral("Room") << false << true;
    QTest::newRow("All Room") << QStringLiteral("All Room") << true << false;
}

void MobEspecTest::targetRuleEnablesTheOptionsTheTargetAllows() {
    QFETCH(QString, target);
    QFETCH(bool, npcs);
    QFETCH(bool, switchAllowed);
    MobFixture f(especGuard());
    f.clickThroughDialog(f.child<QPushButton>("AddHit"), [&](QDialog& dialog) {
        // Ticked options the next target does not allow are cleared.
        choose(dialog, "Target", QStringLiteral("All Room"));
        option(dialog, 0)->setChecked(true);
        option(dialog, 1)->setChecked(true);
        choose(dialog, "Target", QStringLiteral("Room"));
        option(dialog, 2)->setChecked(true);
        choose(dialog, "Target", target);
        QCOMPARE(option(dialog, 0)->isEnabled(), npcs);
        QCOMPARE(option(dialog, 1)->isEnabled(), npcs);
        QCOMPARE(option(dialog, 2)->isEnabled(), switchAllowed);
        QVERIFY(!option(dialog, 0)->isChecked() && !option(dialog, 1)->isChecked());
        QCOMPARE(option(dialog, 2)->isChecked(), switchAllowed);
        press(dialog, "CancelButton");
    });
}

// Unticking ModString both disables and empties the hit-string boxes, and ticking it again does
// not bring the typed text back.
void MobEspecTest::hitStringsTickEnablesAndEmptiesTheBoxes() {
    MobFixture f(especGuard());
    f.clickThroughDialog(f.child<QPushButton>("AddHit"), [](QDialog& dialog) {
        auto* modString = field<QCheckBox>(dialog, "ModString");
        QTest::mouseClick(modString, Qt::LeftButton);
        QVERIFY(field<QLineEdit>(dialog, "CString0")->isEnabled());
        typeInto(dialog, "CString0", QStringLiteral("acid spit"));
        QTest::mouseClick(modString, Qt::LeftButton);
        QVERIFY(!field<QLineEdit>(dialog, "CString0")->isEnabled());
        QCOMPARE(field<QLineEdit>(dialog, "CString0")->text(), QString());
        QTest::mouseClick(modString, Qt::LeftButton);
        QCOMPARE(field<QLineEdit>(dialog, "CString0")->text(), QString());
        press(dialog, "CancelButton");
    });
}

// Starts without an attack to show that the new ATT line goes before FAME and SPELL rather than at
// the end.
void MobEspecTest::addHitInsertsTheAttackInOrderAndCommits() {
    MobFixture f(especGuard({"FAME: 25", "SPELL: 28 100"}));
    f.clickThroughDialog(f.child<QPushButton>("AddHit"), [](QDialog& dialog) {
        typeInto(dialog, "PCall", QStringLiteral("50"));
        typeInto(dialog, "DD0", QStringLiteral("2"));
        typeInto(dialog, "DD1", QStringLiteral("6"));
        typeInto(dialog, "HR", QStringLiteral("5"));
        typeInto(dialog, "DR", QStringLiteral("3"));
        // All Fight with the NPCs option ticked, and Attack left at Weapon, gives the last two
        // fields "-1 1026" in the expected line.
        choose(dialog, "Target", QStringLiteral("All Fight"));
        option(dialog, 0)->setChecked(true);
        press(dialog, "OKButton");
    });
    const Lines expected = {"ATT: 50 2d6 5 3 -1 1026", "FAME: 25", "SPELL: 28 100"};
    QCOMPARE(f.listTexts("EspecList"), qtList(expected));
    QCOMPARE(writtenEntries(f), expected);
    // The new entry becomes the selected row.
    QCOMPARE(f.child<QListWidget>("EspecList")->currentRow(), 0);
}

// Each row puts one value into one box that OK must refuse: a call percent of 0 or 102, a dice
// count that is not a number, or an empty to-damage.
void MobEspecTest::attackValuesThatWontWorkKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("percent 0") << QStringLiteral("PCall") << QStringLiteral("0");
    QTest::newRow("percent 102") << QStringLiteral("PCall") << QStringLiteral("102");
    QTest::newRow("dice not a number") << QStringLiteral("DD1") << QStringLiteral("six");
    QTest::newRow("to-damage empty") << QStringLiteral("DR") << QString();
}

void MobEspecTest::attackValuesThatWontWorkKeepTheDialogOpen() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    MobFixture f(especGuard());
    f.clickThroughDialog(f.child<QPushButton>("AddHit"), [&](QDialog& dialog) {
        // findChild is used because the box name arrives as a QString from the data row.
        dialog.findChild<QLineEdit*>(box)->setText(typed);
        press(dialog, "OKButton");
        // The result is still Rejected because OK did not close the dialog, and the callback keeps
        // working on the same open dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.prompter.warnings, QStringList({QStringLiteral("One or more values won't work.")}));
        QCOMPARE(dialog.findChild<QLineEdit*>(box)->text(), typed); // the builder's values stay
        // Mended, OK goes through.
        dialog.findChild<QLineEdit*>(box)->setText(QStringLiteral("101"));
        press(dialog, "OKButton");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    });
    // The accepted attack joins the three starting entries, giving four.
    QCOMPARE(writtenEntries(f).size(), std::size_t{4});
}

// A double quotation mark in a hit string gives a single warning and leaves the working copy
// exactly as it was built.
void MobEspecTest::hitStringWithAQuotationMarkIsRefused() {
    MobFixture f(especGuard());
    f.clickThroughDialog(f.child<QPushButton>("AddHit"), [&](QDialog& dialog) {
        QTest::mouseClick(field<QCheckBox>(dialog, "ModString"), Qt::LeftButton);
        typeInto(dialog, "CString0", QStringLiteral("shout"));
        typeInto(dialog, "CString1", QStringLiteral("yells \"boo\" at"));
        press(dialog, "OKButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.prompter.warnings.size(), 1);
        QVERIFY(f.prompter.warnings.first().contains(QStringLiteral("double quotation mark")));
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.workingLines(), especGuard());
}

void MobEspecTest::editShowsHitStringsWithoutQuotationMarksAndOkWritesTheSameEntry() {
    // The hit strings follow a "#" in quotes. The dialog shows them without quotes, and OK with no
    // changes must write back the identical line.
    const std::string entry = "ATT: 50 2d6 5 3 -1 1026 # \"acid spit\" \"spits acid on\"";
    MobFixture f(especGuard({entry, "FAME: 25"}));
    f.selectEspec(0);
    f.clickThroughDialog(f.child<QPushButton>("EditEspec"), [](QDialog& dialog) {
        // Edit mode reports editFlag 1, in contrast with 0 when adding.
        QCOMPARE(static_cast<frmEATT&>(dialog).editFlag(), 1);
        QCOMPARE(field<QLineEdit>(dialog, "PCall")->text(), QStringLiteral("50"));
        QCOMPARE(field<QComboBox>(dialog, "Target")->currentText(), QStringLiteral("All Fight"));
        QVERIFY(option(dialog, 0)->isChecked());
        QVERIFY(field<QCheckBox>(dialog, "ModString")->isChecked());
        QCOMPARE(field<QLineEdit>(dialog, "CString0")->text(), QStringLiteral("acid spit"));
        QCOMPARE(field<QLineEdit>(dialog, "CString1")->text(), QStringLiteral("spits acid on"));
        press(dialog, "OKButton");
    });
    QCOMPARE(writtenEntries(f), (Lines{entry, "FAME: 25"}));
    QVERIFY(f.prompter.warnings.isEmpty());
}

// Target value 1029 is read as Room with no option ticked, and OK writes it back as 5. The two
// values are not kept the same.
void MobEspecTest::editOfTarget1029ShowsRoomWithoutOptionsAndWrites5() {
    MobFixture f(especGuard({"ATT: 50 2d6 5 3 -1 1029", "FAME: 25"}));
    f.selectEspec(0);
    f.clickThroughDialog(f.child<QPushButton>("EditEspec"), [](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "Target")->currentText(), QStringLiteral("Room"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!option(dialog, i)->isChecked());
        }
        press(dialog, "OKButton");
    });
    QCOMPARE(writtenEntries(f), (Lines{"ATT: 50 2d6 5 3 -1 5", "FAME: 25"}));
}

void MobEspecTest::spellDialogOpensWithItsControlsAndDefaults() {
    MobFixture f(especGuard());
    // The Spell combo starts with no selection and holds six fixed, non-editable items.
    f.clickThroughDialog(f.child<QPushButton>("AddSpell"), [](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Mob Espec Spell"));
        QCOMPARE(field<QLineEdit>(dialog, "ChancetoCall")->text(), QStringLiteral("10"));
        // A maximum length of 4 still lets 1001 be typed, which is why the range test can use that
        // value.
        QCOMPARE(field<QLineEdit>(dialog, "ChancetoCall")->maxLength(), 4);
        auto* spell = field<QComboBox>(dialog, "Spell");
        QCOMPARE(spell->currentIndex(), -1);
        QCOMPARE(spell->count(), 6);
        QCOMPARE(spell->itemText(0), QStringLiteral("Fireball"));
        QCOMPARE(spell->itemText(5), QStringLiteral("Meteor Swarm"));
        QVERIFY(!spell->isEditable());
        QCOMPARE(static_cast<frmESPELL&>(dialog).editFlag(), 0);
        // No spell chosen: OK is refused rather than writing an entry without a spell.
        press(dialog, "OKButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.prompter.messages, QStringList({QStringLiteral("Choose a spell first!")}));
    QCOMPARE(f.workingLines(), especGuard());
}

// The spell line is appended after the existing attack.
void MobEspecTest::addSpellBuildsTheEntry() {
    MobFixture f(especGuard({"ATT: 50 2d6 5 3 -1 1026"}));
    f.clickThroughDialog(f.child<QPushButton>("AddSpell"), [](QDialog& dialog) {
        choose(dialog, "Spell", QStringLiteral("Heal"));
        typeInto(dialog, "ChancetoCall", QStringLiteral("100"));
        press(dialog, "OKButton");
    });
    QCOMPARE(writtenEntries(f), (Lines{"ATT: 50 2d6 5 3 -1 1026", "SPELL: 28 100"}));
}

// 0 and 1001 lie outside the accepted chance range, and "lots" is not a number. All three give the
// same "Call is out of range!" message.
void MobEspecTest::spellChanceOutOfRangeKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("chance");
    QTest::newRow("0") << QStringLiteral("0");
    QTest::newRow("1001") << QStringLiteral("1001");
    QTest::newRow("not a number") << QStringLiteral("lots");
}

void MobEspecTest::spellChanceOutOfRangeKeepsTheDialogOpen() {
    QFETCH(QString, chance);
    MobFixture f(especGuard());
    f.clickThroughDialog(f.child<QPushButton>("AddSpell"), [&](QDialog& dialog) {
        choose(dialog, "Spell", QStringLiteral("Fireball"));
        typeInto(dialog, "ChancetoCall", chance);
        press(dialog, "OKButton");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The typed chance stays in the box after the refusal.
        QCOMPARE(field<QLineEdit>(dialog, "ChancetoCall")->text(), chance);
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.prompter.messages, QStringList({QStringLiteral("Call is out of range!")}));
    QCOMPARE(f.workingLines(), especGuard());
}

void MobEspecTest::editSpellReplacesTheEntryInPlace() {
    // The starting entries are out of the usual order (SPELL before FAME) to check that editing
    // does not reorder them.
    MobFixture f(especGuard({"ATT: 50 2d6 5 3 -1 1026", "SPELL: 28 100", "FAME: 3"}));
    f.selectEspec(1);
    f.clickThroughDialog(f.child<QPushButton>("EditEspec"), [](QDialog& dialog) {
        QCOMPARE(field<QComboBox>(dialog, "Spell")->currentText(), QStringLiteral("Heal"));
        QCOMPARE(field<QLineEdit>(dialog, "ChancetoCall")->text(), QStringLiteral("100"));
        choose(dialog, "Spell", QStringLiteral("Thunderball"));
        press(dialog, "OKButton");
    });
    // A replaced entry keeps its place, out of order as it may be.
    QCOMPARE(writtenEntries(f), (Lines{"ATT: 50 2d6 5 3 -1 1026", "SPELL: 109 100", "FAME: 3"}));
}

// An empty optional stands for Cancel on the input prompt. "0" removes the FAME line, "-25" gives
// FAME: 25, "1,000" gives FAME: 1000, and an answer with no digit leaves the list as it was.
void MobEspecTest::setFameAnswers_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QStringList>("after");
    const QStringList withFame = {QStringLiteral("ATT: 50 2d6 5 3 -1 1026"), QStringLiteral("FAME: 25"),
                                  QStringLiteral("SPELL: 28 100")};
    const QStringList without = {QStringLiteral("ATT: 50 2d6 5 3 -1 1026"), QStringLiteral("SPELL: 28 100")};
    // A new FAME line goes between ATT and SPELL, the same place the replaced one held.
    QTest::newRow("0 removes") << withFame << std::optional<QString>(QStringLiteral("0")) << without;
    QTest::newRow("-25 adds 25") << without << std::optional<QString>(QStringLiteral("-25")) << withFame;
    QTest::newRow("1,000 replaces") << withFame << std::optional<QString>(QStringLiteral("1,000"))
                                    << QStringList({QStringLiteral("ATT: 50 2d6 5 3 -1 1026"),
                                                    QStringLiteral("FAME: 1000"),
                                                    QStringLiteral("SPELL: 28 100")});
    QTest::newRow("Cancel") << withFame << std::optional<QString>() << withFame;
    QTest::newRow("no digit") << withFame << std::optional<QString>(QStringLiteral("none")) << withFame;
}

void MobEspecTest::setFameAnswers() {
    QFETCH(QStringList, before);
    QFETCH(std::optional<QString>, answer);
    QFETCH(QStringList, after);
    Lines entries;
    for (const QString& entry : before) {
        entries.push_back(entry.toStdString());
    }
    MobFixture f(especGuard(entries));
    // Exactly one answer is queued, and the check below proves the Fame button asked for it.
    f.prompter.inputs.push_back(answer);
    f.child<QPushButton>("Fame")->click();
    QVERIFY(f.prompter.inputs.empty());
    QCOMPARE(f.listTexts("EspecList"), after);
    QCOMPARE(qtList(writtenEntries(f)), after);
}

// Editing the FAME row goes through the input prompt, not a dialog, so the queued "40" replaces
// the value in place.
void MobEspecTest::editOfTheFameEntrySetsFame() {
    MobFixture f(especGuard());
    f.selectEspec(1);
    f.prompter.inputs.push_back(QStringLiteral("40"));
    f.child<QPushButton>("EditEspec")->click();
    QCOMPARE(writtenEntries(f), (Lines{"ATT: 50 2d6 5 3 -1 1026", "FAME: 40", "SPELL: 28 100"}));
}

// The rows check that the question is asked whether confirmDelete is on or off, and that only Yes
// removes the entry.
void MobEspecTest::removeItemAlwaysAsks_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirm off, yes") << false << true;
    QTest::newRow("confirm on, no") << true << false;
}

void MobEspecTest::removeItemAlwaysAsks() {
    QFETCH(bool, confirm);
    QFETCH(bool, yes);
    MobFixture f(especGuard());
    f.context.settings.confirmDelete = confirm;
    f.selectEspec(2);
    f.prompter.answers.push_back(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
    f.child<QPushButton>("RemoveEspec")->click();
    // The question quotes the selected entry's full text.
    QCOMPARE(f.prompter.questions,
             QStringList({QStringLiteral("Are you sure you want to remove \"SPELL: 28 100\"")}));
    QCOMPARE(writtenEntries(f), yes ? (Lines{"ATT: 50 2d6 5 3 -1 1026", "FAME: 25"})
                                    : (Lines{"ATT: 50 2d6 5 3 -1 1026", "FAME: 25", "SPELL: 28 100"}));
}

void MobEspecTest::editOfAnEntryOfAnotherServerDoesNothing() {
    // Lines the editor does not recognise are listed unchanged.
    MobFixture f(especGuard({"BareHandAttack: 12", "Str: 18"}));
    QCOMPARE(f.listTexts("EspecList"),
             QStringList({QStringLiteral("BareHandAttack: 12"), QStringLiteral("Str: 18")}));
    f.selectEspec(1);
    f.child<QPushButton>("EditEspec")->click(); // nothing is queued: no dialog may open
    QCOMPARE(f.workingLines(), especGuard({"BareHandAttack: 12", "Str: 18"}));
    // A fame value goes in order; the lines of the other server keep theirs.
    f.prompter.inputs.push_back(QStringLiteral("7"));
    f.child<QPushButton>("Fame")->click();
    QCOMPARE(writtenEntries(f), (Lines{"BareHandAttack: 12", "FAME: 7", "Str: 18"}));
}

// Cancel after typing must neither change the working copy nor trigger another update run.
void MobEspecTest::cancelChangesNothing() {
    MobFixture f(especGuard());
    f.selectEspec(0);
    // The update count taken before the dialog opens lets the test see whether Cancel started any
    // update.
    const int before = f.window->runUpdateCount();
    f.clickThroughDialog(f.child<QPushButton>("EditEspec"), [](QDialog& dialog) {
        typeInto(dialog, "PCall", QStringLiteral("99"));
        press(dialog, "CancelButton");
    });
    QCOMPARE(f.window->runUpdateCount(), before);
    QCOMPARE(f.workingLines(), especGuard());
}

// User settings are isolated before QApplication starts, and qExec then runs every private slot
// with its data rows.
int main(int argc, char** argv) {
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    MobEspecTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MobEspecTest.moc"
