/*
 * Qt tests for the object editor window frmObject, driven through its widgets looked up by object
 * name. Each case builds an ObjectFixture: a temporary program directory with the default
 * definition files, a zone 7 whose object file is written from line lists, and the editor on that
 * context. Cases act on controls, answer any prompts from lists queued on the scripted prompter
 * beforehand, and then check the controls and the editor's working copy of the object file, read
 * back and cut into per-object line lists. The last case starts a whole program so the object
 * editor and the room editor's exit dialog are exercised together.
 */
#include "app/frmStartup.h"
#include "gui/GuiTestSupport.h"
#include "object/frmObject.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtFatal.h"
#include "ui/frmMFlag.h"
#include "world/frmExit.h"
#include "world/frmWorld.h"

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
#include <QStackedWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quarven;
using namespace quarven::test;

namespace {

using Lines = std::vector<std::string>;

// Builds one object's text as lines. Index 0 is the "#number" header, 1 the keywords, 2 the short
// text, 3 the long text, 4 the action line, 5 the type line, 6 the values, 7 "1 2 3" and 8 "100".
// Any extra blocks follow. The cases rely on these indexes: for example, shownLines("702")[6] is
// the lamp's values, "5 3 24 7".
Lines object(const std::string& number, const std::string& name, const std::string& typeLine,
             const std::string& values, const std::string& action = "~", const Lines& blocks = {}) {
    // The loader shows "1 2 3" as weight 1 and rent 3 and shows "100" in ObjLoad. Many cases read
    // the last line of an object as "100" to prove that no block was appended after it.
    Lines lines = {
        "#" + number, name + "~", "a " + name + "~", "A " + name + " lies here.~", action, typeLine, values,
        "1 2 3",      "100"};
    // Blocks such as {"E", "blade~", "Sharp.", "~"} or {"T", "24"} are appended verbatim after the
    // fixed lines.
    lines.insert(lines.end(), blocks.begin(), blocks.end());
    return lines;
}

// Joins the objects in the order given and closes the file with "#9999" and "$~". Because "#9999"
// starts with '#', objectLines also treats it as the end of the last object.
Lines file(const std::vector<Lines>& objects) {
    Lines out;
    for (const Lines& o : objects) {
        out.insert(out.end(), o.begin(), o.end());
    }
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

// Zone 7: one object of each kind the tests need, in list order.
Lines sampleObjects() {
    // The numbers run 700 to 708 without a gap, so each object's list row is its number minus 700.
    // The first field of each type line is what decides which type panel is shown;
    // eachTypeShowsItsOwnPanel checks this for every code.
    return file(
        {object("700", "chest", "15 0 1 +0", "50 13 705 7"),
         object("701", "sword", "5 0 8193 +0", "3 2 5 11", "You slash.~", {"E", "blade~", "Sharp.", "~"}),
         object("702", "lamp", "1 0 16385 +0", "5 3 24 7"),
         object("703", "wand", "3 0 16385 +0", "12 3 2 32"), object("704", "keg", "17 0 1 +0", "10 5 2 0"),
         object("705", "key", "18 0 16385 +0", "5 3 24 7"),
         object("706", "potion", "10 0 16385 +0", "30 1 16 28"),
         object("707", "shade", "25 4096 0 +1", "0 0 0 0", "A shadow follows you.~"),
         object("708", "oddity", "26 0 1 +0", "5 3 24 7")});
}

// Maps an object number to its row, for example "706" to 6. This holds only while the list is 700
// upward with no gaps, as in sampleObjects.
int rowOf(const std::string& number) {
    return std::stoi(number) - 700;
}

// The lines of one object of a file: its header up to the next header.
Lines objectLines(const Lines& lines, const std::string& number) {
    // Returns nothing when the header is absent, which lets the cases prove that an object was
    // removed or renumbered away.
    Lines out;
    bool inside = false;
    for (const std::string& line : lines) {
        // The header must match exactly, so "#70" does not match "#700". Every later line is then
        // copied until another line starting with '#' appears.
        if (line == "#" + number) {
            inside = true;
        } else if (inside && !line.empty() && line[0] == '#') {
            break;
        }
        if (inside) {
            out.push_back(line);
        }
    }
    return out;
}

// A program directory with the default definition files, a zone 7 whose object file holds objects,
// and the object editor on it (loaded unless load is false).
struct ObjectFixture {
    // context is built from dir.path(), which is only valid because dir is declared before
    // context; members are constructed in declaration order. Passing load as false lets a case
    // delete files before calling Load itself.
    explicit ObjectFixture(const Lines& objects = sampleObjects(), bool load = true) : context(dir.path()) {
        dir.installDefaultDefs();
        context.zone.zoneNumber = 7;
        context.zone.zoneName = "Test Zone";
        // Only the object file is written; the world, mobile and zone paths are only named. The
        // four paths are given in the order world, mob, obj, zon.
        context.zone.areaPaths = {dir.file("zone/7.wld"), dir.file("zone/7.mob"),
                                  dir.writeLines("zone/7.obj", objects), dir.file("zone/7.zon")};
        window = std::make_unique<frmObject>(context);
        if (load) {
            window->Load();
        }
    }
    // The window is destroyed before the program-ending state is reset. That state is what
    // missingItemTypeFileEndsTheProgram checks with programEnding(), and it must not carry over
    // into the next case.
    ~ObjectFixture() {
        window.reset();
        resetProgramEnding();
    }
    ObjectFixture(const ObjectFixture&) = delete;
    ObjectFixture& operator=(const ObjectFixture&) = delete;

    // findChild returns null when no child has that name or type, so a misspelt name fails at the
    // first use of the pointer.
    template <typename T> T* child(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Reads the working copy named by workingPath, not the area file itself. What the editor has
    // committed shows up here, and a read failure yields an empty list.
    Lines workingLines() const {
        return readLines(context.zone.workingPath(AreaKind::Object)).value_or(Lines());
    }
    Lines shownLines(const std::string& number) const { return objectLines(workingLines(), number); }

    // Selecting a row is what makes the editor show that object. The row comes from rowOf, so this
    // only suits files numbered like sampleObjects.
    void show(const std::string& number) { child<QListWidget>("ObjList")->setCurrentRow(rowOf(number)); }

    // Cases that type or move focus call this first. QVERIFY inside this helper only returns from
    // the helper; the failure is still recorded for the case.
    void showActive() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Types text over a box's text and leaves it for another field.
    void typeInto(const char* name, const QString& text, const char* next = "ObjShort") {
        auto* box = child<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        child<QWidget>(next)->setFocus();
    }

    // setCurrentIndex alone does not emit activated, which Qt only sends on a user choice. The
    // signal is therefore emitted by hand so that the editor's choice handler runs, as it would
    // for a click.
    void choose(const char* name, const QString& text) {
        auto* list = child<QComboBox>(name);
        const int index = list->findText(text);
        // A missing entry fails the case with the text as its message, before any index is set.
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // Answers the next flag picker by ticking exactly the named boxes and pressing OK.
    void tickInNextPicker(const QStringList& names) {
        // The handler is queued on the prompter and used by the next dialog it runs. Disabled
        // boxes keep their state, and enabled ones are ticked exactly when their caption is in
        // names, so an empty list clears every enabled box. The dialog's result after OK is
        // returned as the outcome.
        prompter.dialogs.push_back([names](QDialog& dialog) {
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
                if (box->isEnabled()) {
                    box->setChecked(names.contains(box->text()));
                }
            }
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return dialog.result();
        });
    }

    // Declared first, so it is built before the directory, context and window, and destroyed after
    // them. The cases read its errors, questions and informations and queue answers and dialog
    // handlers on it.
    ScriptedPrompter prompter;
    TempDir dir;
    AppContext context;
    std::unique_ptr<frmObject> window;
};

} // namespace

class ObjectEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every case, so a case that ends the program early still leaves the next one able
    // to start.
    void cleanup() { resetProgramEnding(); }

    void loadShowsTheFirstObjectAndTheZoneInTheCaption();
    void controlsHaveTheirLimitsAndToolTips();
    void typedKeywordsAreCommittedWhenFocusLeaves();
    void eachTypeShowsItsOwnPanel_data();
    void eachTypeShowsItsOwnPanel();
    void lightHoursShowAndTheOtherValuesAreWrittenAsZeroAtTheNextCommit();
    void weaponTypeChoiceStoresItsCode();
    void wandLevelTypedIsWrittenAsValueZero();
    void potionSpellChoiceStoresItsNumber();
    void containerKeyOfTheZoneIsChosenAndClearingLockableWritesMinusOne();
    void containerKeyOutsideTheZoneIsNotInList();
    void containerFlagsPickerLeavesTheWindowUsable();
    void poisonBoxWritesOneAndZero();
    void shadowAffectTickAndClearFollowTheirRules();
    void removedAntiMortalIsPutBackWithItsMessage();
    void typeChangeFromWeaponToLightClearsTheActionText();
    void decaySwitchEnablesTheTimerAndClearingWritesNoTimer();
    void itemAffectsPickerShowsBothFilesAndCommits();
    void setCharBitsCommitOnlyWhenTheyChange();
    void applyChoiceCommits();
    void renumberOutcomes_data();
    void renumberOutcomes();
    void addObjectFillsTheGapAndAFullZoneSaysSo();
    void removeObjectAsksOnlyWhenConfirmIsOn_data();
    void removeObjectAsksOnlyWhenConfirmIsOn();
    void deleteKeyInTheListRemovesTheObject();
    void cloneObjCopiesTheBody();
    void extraDescriptionIsAddedThroughTheExtraDescriptionEditor();
    void removingAnExtraDescriptionAlwaysAsks();
    void commitPendingEditKeepsTheLastTypedPanelText();
    void closingAfterAnEditAsksToSave();
    void missingObjectFileIsReportedAndTheWindowStaysEmpty();
    void missingItemTypeFileEndsTheProgram();
    void unreadableLinesAreToldOnceWhenTheFileOpens();
    void mainWindowClonesObjectsAndTheExitEditorOffersThemAsKeys();
};

void ObjectEditorTest::loadShowsTheFirstObjectAndTheZoneInTheCaption() {
    ObjectFixture f;
    QCOMPARE(f.window->windowTitle(),
             QStringLiteral("Object - ") + QString::fromStdString(f.context.zone.areaPath(AreaKind::Object)));
    auto* list = f.child<QListWidget>("ObjList");
    // Nine objects, 700 to 708; row 1 is shown as "number - short text".
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->item(1)->text(), QStringLiteral("701 - a sword"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(f.child<QLineEdit>("ObjNum")->text(), QStringLiteral("700"));
    QCOMPARE(f.child<QLineEdit>("ObjKey")->text(), QStringLiteral("chest"));
    QCOMPARE(f.child<QLineEdit>("ObjShort")->text(), QStringLiteral("a chest"));
    QCOMPARE(f.child<QPlainTextEdit>("ObjLong")->toPlainText(), QStringLiteral("A chest lies here."));
    QCOMPARE(f.child<QComboBox>("ObjType")->currentText(), QStringLiteral("Container"));
    // The first object's type line is "15 0 1 +0", and its wear field 1 is shown as "Take". For
    // comparison, the sword's 8193 below is shown as "Take, Wield".
    QCOMPARE(f.child<QLabel>("ObjWear")->text(), QStringLiteral("Take"));
    QCOMPARE(f.child<QLineEdit>("ObjWeight")->text(), QStringLiteral("1"));
    QCOMPARE(f.child<QLineEdit>("ObjRent")->text(), QStringLiteral("3"));
    QCOMPARE(f.child<QLineEdit>("ObjLoad")->text(), QStringLiteral("100"));
    QCOMPARE(f.child<QComboBox>("ObjAff1")->currentText(), QStringLiteral("None"));
    QVERIFY(!f.child<QCheckBox>("ObjDecay")->isChecked());
    QVERIFY(!f.child<QLineEdit>("ObjDecayTime")->isEnabled());
    // Type code 15 selects Panel15.
    QCOMPARE(f.window->shownPanel()->objectName(), QStringLiteral("Panel15"));

    f.show("701");
    // The sword's E block gives one extra description, listed by its keyword without the trailing
    // "~".
    QCOMPARE(f.child<QListWidget>("EDList")->item(0)->text(), QStringLiteral("blade"));
    QCOMPARE(f.child<QLineEdit>("WeaponAction")->text(), QStringLiteral("You slash."));
    QCOMPARE(f.child<QLabel>("ObjWear")->text(), QStringLiteral("Take, Wield"));
    // Neither loading nor changing the selection commits anything. The working copy is therefore
    // still identical to the lines written.
    QCOMPARE(f.window->runUpdateCount(), 0); // loading commits nothing
    QCOMPARE(f.workingLines(), sampleObjects());
}

void ObjectEditorTest::controlsHaveTheirLimitsAndToolTips() {
    ObjectFixture f;
    // These values are each box's maxLength. Typing past them is cut off by QLineEdit itself.
    QCOMPARE(f.child<QLineEdit>("ObjNum")->maxLength(), 10);
    QCOMPARE(f.child<QLineEdit>("ObjKey")->maxLength(), 80);
    QCOMPARE(f.child<QLineEdit>("ObjShort")->maxLength(), 80);
    QCOMPARE(f.child<QLineEdit>("ObjWeight")->maxLength(), 75);
    QCOMPARE(f.child<QLineEdit>("ObjLoad")->maxLength(), 3);
    QCOMPARE(f.child<QLineEdit>("LightHours")->maxLength(), 6);
    QCOMPARE(f.child<QLineEdit>("StaffMax")->maxLength(), 10);
    QCOMPARE(f.child<QLineEdit>("WeaponAction")->maxLength(), 75);
    QCOMPARE(f.child<QLineEdit>("ObjShort")->toolTip(),
             QStringLiteral("The description used when the item is in inventory or equiped."));
    QCOMPARE(f.child<QPlainTextEdit>("ObjLong")->toolTip(),
             QStringLiteral("The description used when the object is on thr ground."));
    QCOMPARE(f.child<QLineEdit>("LightHours")->toolTip(),
             QStringLiteral("Hours of light remaining. (-1 for unlimited)"));
    QCOMPARE(f.child<QLineEdit>("ArmorAC")->toolTip(), QStringLiteral(">0 for better <0 for worse"));
    QCOMPARE(f.child<QCheckBox>("ConKeyToggle")->text(), QStringLiteral("Lockable"));
    QCOMPARE(f.child<QCheckBox>("ShadowAff")->text(), QStringLiteral("Show this object in affects list."));
    QVERIFY(!f.child<QComboBox>("ObjType")->isEditable());
    QCOMPARE(f.child<QComboBox>("WeaponType")->count(), 8);

    // The long description's limit holds for typing.
    f.showActive();
    // A QPlainTextEdit has no maxLength, so this checks that the editor keeps the long text to 80
    // characters while keys are typed. Ninety keystrokes leave 80.
    auto* text = f.child<QPlainTextEdit>("ObjLong");
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, QString(90, QLatin1Char('x')));
    QCOMPARE(text->toPlainText().size(), 80);
}

void ObjectEditorTest::typedKeywordsAreCommittedWhenFocusLeaves() {
    ObjectFixture f;
    f.showActive();
    f.typeInto("ObjKey", QStringLiteral("chest oak"), "ObjShort");
    // The new keywords are stored with the "~" terminator. The box shows them without it.
    QCOMPARE(f.shownLines("700")[1], std::string("chest oak~"));
    QCOMPARE(f.child<QLineEdit>("ObjKey")->text(), QStringLiteral("chest oak"));
    // Only the shown object is rewritten; its neighbour stays as loaded.
    QCOMPARE(f.shownLines("701"), objectLines(sampleObjects(), "701"));
}

void ObjectEditorTest::eachTypeShowsItsOwnPanel_data() {
    QTest::addColumn<QString>("typeLine");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("firstControl");
    // Type codes 0 to 25 each expect their own "Panel<code>". The first control ControlsOfPanel
    // lists for that code is expected inside the panel; an empty name means the panel has none to
    // check.
    for (int type = 0; type <= 25; ++type) {
        const QString name = QStringLiteral("Panel%1").arg(type);
        const std::vector<const PanelControl*> controls = ControlsOfPanel(type);
        QTest::newRow(qPrintable(name))
            << QStringLiteral("%1 0 1 +0").arg(type) << name
            << (controls.empty() ? QString() : QLatin1String(controls.front()->name));
    }
    // A code outside 0 to 25, here 40, falls back to the generic PanelValues panel, whose first
    // control is Value0.
    QTest::newRow("type 40") << QStringLiteral("40 0 1 +0") << QStringLiteral("PanelValues")
                             << QStringLiteral("Value0");
}

void ObjectEditorTest::eachTypeShowsItsOwnPanel() {
    QFETCH(QString, typeLine);
    QFETCH(QString, panel);
    QFETCH(QString, firstControl);
    // The values "5 3 24 7" are the same for every code; only the type line's first field varies.
    ObjectFixture f(file({object("700", "thing", typeLine.toStdString(), "5 3 24 7")}));
    f.showActive();
    QWidget* shown = f.window->shownPanel();
    QCOMPARE(shown->objectName(), panel);
    QVERIFY(shown->isVisible());
    int visiblePanels = 0;
    // Counts only the stack's direct QFrame children, which are the type panels themselves, and
    // expects exactly one to be visible.
    for (QWidget* frame : f.child<QStackedWidget>("TypePanels")
                              ->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        visiblePanels += frame->isVisible() ? 1 : 0;
    }
    QCOMPARE(visiblePanels, 1);
    if (!firstControl.isEmpty()) {
        QWidget* control = shown->findChild<QWidget*>(firstControl);
        QVERIFY(control);
        QVERIFY(control->isVisible());
    }
}

void ObjectEditorTest::lightHoursShowAndTheOtherValuesAreWrittenAsZeroAtTheNextCommit() {
    ObjectFixture f;
    f.showActive();
    f.show("702");
    // The lamp's values "5 3 24 7" show their third field, 24, as the light's hours.
    QCOMPARE(f.child<QLineEdit>("LightHours")->text(), QStringLiteral("24"));
    // Showing an object writes nothing, so the file still has all four original values.
    QCOMPARE(f.shownLines("702")[6], std::string("5 3 24 7")); // shown, not yet written
    f.typeInto("ObjKey", QStringLiteral("lamp brass"));
    // Any commit, here a keyword edit, rewrites the light's values from the panel. Only the hours
    // survive: "5 3 24 7" becomes "0 0 24 0".
    QCOMPARE(f.shownLines("702")[6], std::string("0 0 24 0"));
    f.typeInto("LightHours", QStringLiteral("-1"));
    // The -1 that the tooltip describes as unlimited is stored as typed in the third field.
    QCOMPARE(f.shownLines("702")[6], std::string("0 0 -1 0"));
}

void ObjectEditorTest::weaponTypeChoiceStoresItsCode() {
    ObjectFixture f;
    f.show("701");
    // The fourth value, 11, is shown as the Pierce entry. Choosing Bludgeon then stores 7 in that
    // field.
    QCOMPARE(f.child<QComboBox>("WeaponType")->currentText(), QStringLiteral("Pierce \"pierce/pierces\""));
    QCOMPARE(f.child<QLabel>("WeaponMagic")->text(), QStringLiteral("Lance, Casts Magic Missile"));
    f.choose("WeaponType", QStringLiteral("Bludgeon \"pound/pounds\""));
    // Only the fourth field changes: "3 2 5 11" becomes "3 2 5 7".
    QCOMPARE(f.shownLines("701")[6], std::string("3 2 5 7"));
    QCOMPARE(f.child<QComboBox>("WeaponType")->currentText(), QStringLiteral("Bludgeon \"pound/pounds\""));
}

void ObjectEditorTest::wandLevelTypedIsWrittenAsValueZero() {
    ObjectFixture f;
    f.showActive();
    f.show("703");
    QCOMPARE(f.child<QComboBox>("WandSpell")->currentText(), QStringLiteral("Magic Missile"));
    f.typeInto("WandLevel", QStringLiteral("20"));
    // Unlike the light panel, the wand panel keeps its other values. Only the first field goes
    // from 12 to 20 in "12 3 2 32".
    QCOMPARE(f.shownLines("703")[6], std::string("20 3 2 32"));
}

void ObjectEditorTest::potionSpellChoiceStoresItsNumber() {
    ObjectFixture f;
    f.show("706");
    // The three spell boxes map to value fields 1, 2 and 3 of "30 1 16 28". Choosing Sleep for the
    // second box replaces 16 with 38, giving "30 1 38 28".
    QCOMPARE(f.child<QComboBox>("PotionSpell1")->currentText(), QStringLiteral("Armor"));
    QCOMPARE(f.child<QComboBox>("PotionSpell2")->currentText(), QStringLiteral("Cure Light"));
    QCOMPARE(f.child<QComboBox>("PotionSpell3")->currentText(), QStringLiteral("Heal"));
    f.choose("PotionSpell2", QStringLiteral("Sleep"));
    QCOMPARE(f.shownLines("706")[6], std::string("30 1 38 28"));
}

void ObjectEditorTest::containerKeyOfTheZoneIsChosenAndClearingLockableWritesMinusOne() {
    ObjectFixture f;
    // The chest's values are "50 13 705 7". Key 705 is an object of this zone, so it is found by
    // number in the ConKey list and the toggle starts ticked. The flags 13 are shown as
    // "Closeable, Closed, Locked".
    QVERIFY(f.child<QCheckBox>("ConKeyToggle")->isChecked());
    QCOMPARE(f.child<QComboBox>("ConKey")->currentText(), QStringLiteral("705 - a key"));
    QCOMPARE(f.child<QLineEdit>("ConKeyTxt")->text(), QStringLiteral("705"));
    QCOMPARE(f.child<QLabel>("ConFlags")->text(), QStringLiteral("Closeable, Closed, Locked"));
    f.child<QCheckBox>("ConKeyToggle")->click();
    // Clearing Lockable writes -1 as the key, disables the list, and also rewrites the fourth
    // field from 7 to 0.
    QCOMPARE(f.shownLines("700")[6], std::string("50 13 -1 0"));
    QVERIFY(!f.child<QCheckBox>("ConKeyToggle")->isChecked());
    QVERIFY(!f.child<QComboBox>("ConKey")->isEnabled());
    QCOMPARE(f.child<QComboBox>("ConKey")->currentText(), QStringLiteral("None"));

    // Ticking again only enables the list. The key stays -1 until one is chosen, and choosing 702
    // writes "50 13 702 0".
    f.child<QCheckBox>("ConKeyToggle")->click();
    QVERIFY(f.child<QComboBox>("ConKey")->isEnabled());
    QCOMPARE(f.shownLines("700")[6], std::string("50 13 -1 0")); // ticking alone stores nothing
    f.choose("ConKey", QStringLiteral("702 - a lamp"));
    QCOMPARE(f.shownLines("700")[6], std::string("50 13 702 0"));
    QCOMPARE(f.child<QComboBox>("ConKey")->currentText(), QStringLiteral("702 - a lamp"));
}

void ObjectEditorTest::containerKeyOutsideTheZoneIsNotInList() {
    // The key 899 is outside the 700 to 799 zone and is not among its objects.
    ObjectFixture f(file(
        {object("700", "chest", "15 0 1 +0", "50 0 899 0"), object("701", "box", "12 0 1 +0", "0 0 0 0")}));
    f.showActive();
    // A key not found in the list shows "Not in list" and leaves the number box enabled, so such a
    // key can only be edited as typed text.
    QCOMPARE(f.child<QComboBox>("ConKey")->currentText(), QStringLiteral("Not in list"));
    QCOMPARE(f.child<QLineEdit>("ConKeyTxt")->text(), QStringLiteral("899"));
    QVERIFY(f.child<QLineEdit>("ConKeyTxt")->isEnabled());
    f.typeInto("ConKeyTxt", QStringLiteral("898"));
    // The typed number is stored directly: 899 becomes 898.
    QCOMPARE(f.shownLines("700")[6], std::string("50 0 898 0"));
}

void ObjectEditorTest::containerFlagsPickerLeavesTheWindowUsable() {
    ObjectFixture f;
    f.showActive();
    // Clicking the flags label opens the picker as a visible, non-modal child of the window. It
    // does not go through the prompter's dialog queue.
    QTest::mouseClick(f.child<QLabel>("ConFlags"), Qt::LeftButton);
    QVERIFY(f.prompter.dialogs.empty()); // not run as a modal dialog
    auto* picker = f.window->findChild<frmMFlag*>();
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QVERIFY(!picker->isModal());
    // The window goes on meanwhile.
    f.typeInto("ObjKey", QStringLiteral("chest iron"), "ObjShort");
    QCOMPARE(f.shownLines("700")[1], std::string("chest iron~"));
    for (QCheckBox* box : picker->findChildren<QCheckBox*>()) {
        box->setChecked(box->text() == QStringLiteral("Closeable"));
    }
    picker->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    // Runs any deferred deletions before the label and the line are checked.
    processDeferredDeletes();
    QCOMPARE(f.child<QLabel>("ConFlags")->text(), QStringLiteral("Closeable"));
    // With only Closeable ticked, the flags field becomes 1. The fourth field is again written as
    // 0: "50 1 705 0".
    QCOMPARE(f.shownLines("700")[6], std::string("50 1 705 0"));
}

void ObjectEditorTest::poisonBoxWritesOneAndZero() {
    ObjectFixture f;
    // The keg's values are "10 5 2 0". Liquid 2 is shown as Wine, and the fourth field is the
    // poison flag.
    f.show("704");
    QCOMPARE(f.child<QComboBox>("Liquid")->currentText(), QStringLiteral("Wine"));
    auto* poison = f.child<QCheckBox>("DrinkPoison");
    QVERIFY(!poison->isChecked());
    poison->click();
    // Each click flips the fourth field between 1 and 0, leaving the other values as they are.
    QCOMPARE(f.shownLines("704")[6], std::string("10 5 2 1"));
    poison = f.child<QCheckBox>("DrinkPoison");
    QVERIFY(poison->isChecked());
    poison->click();
    QCOMPARE(f.shownLines("704")[6], std::string("10 5 2 0"));
    f.choose("Liquid", QStringLiteral("Milk"));
    // Choosing Milk stores 10 as the liquid in the third field.
    QCOMPARE(f.shownLines("704")[6], std::string("10 5 10 0"));
}

void ObjectEditorTest::shadowAffectTickAndClearFollowTheirRules() {
    // A lone object with type code 25 whose second type field is 0, so the shadow-affect box
    // starts unticked.
    ObjectFixture f(file({object("700", "shade", "25 0 0 +1", "0 0 0 0")}));
    auto* box = f.child<QCheckBox>("ShadowAff");
    QVERIFY(!box->isChecked());
    // Ticking first shows an information, then sets 4096 in the type line's second field and puts
    // placeholder text on the action line.
    box->click();
    QCOMPARE(
        f.prompter.informations,
        QStringList{QStringLiteral("This will set the object as Anti-Mortal\nThis MUST not be removed")});
    Lines shade = f.shownLines("700");
    QCOMPARE(shade[4], std::string("Place Affect Description here~"));
    QCOMPARE(shade[5], std::string("25 4096 0 +1"));
    QCOMPARE(f.child<QLabel>("ObjAff")->text(), QStringLiteral("Anti-Mortal, No Rent"));
    QVERIFY(f.child<QCheckBox>("ShadowAff")->isChecked());

    // The answer is queued before the click that asks. Answering No keeps the 4096 but still
    // resets the action line to "~".
    f.prompter.answers.push_back(Prompter::Answer::No);
    f.child<QCheckBox>("ShadowAff")->click();
    QCOMPARE(f.prompter.questions, QStringList{QStringLiteral("Would you like Anti-Mortal removed?")});
    shade = f.shownLines("700");
    QCOMPARE(shade[4], std::string("~"));
    QCOMPARE(shade[5], std::string("25 4096 0 +1"));

    // Ticking again asks nothing, so the Yes queued next is used by the following untick. That
    // untick removes 4096, leaving "25 0 0 +1".
    f.child<QCheckBox>("ShadowAff")->click();
    f.prompter.answers.push_back(Prompter::Answer::Yes);
    f.child<QCheckBox>("ShadowAff")->click();
    QCOMPARE(f.shownLines("700")[5], std::string("25 0 0 +1"));
    QVERIFY(f.prompter.errors.isEmpty());
}

void ObjectEditorTest::removedAntiMortalIsPutBackWithItsMessage() {
    ObjectFixture f;
    f.show("707");
    // Object 707 already carries 4096 and an action line, so the box starts ticked and the action
    // text appears in ShadowAffDesc.
    QVERIFY(f.child<QCheckBox>("ShadowAff")->isChecked());
    QCOMPARE(f.child<QLineEdit>("ShadowAffDesc")->text(), QStringLiteral("A shadow follows you."));
    // The picker keeps only No Rent, dropping Anti-Mortal. The editor reports this as an error and
    // restores 4096 in the type line.
    f.tickInNextPicker({QStringLiteral("No Rent")});
    QTest::mouseClick(f.child<QLabel>("ObjAff"), Qt::LeftButton);
    QCOMPARE(f.prompter.errors,
             QStringList{QStringLiteral(
                 "You removed Anti-Mortal!\nIt will now be added back so Shadow Affect will work")});
    QCOMPARE(f.shownLines("707")[5], std::string("25 4096 0 +1"));
    QCOMPARE(f.child<QLabel>("ObjAff")->text(), QStringLiteral("Anti-Mortal, No Rent"));
}

void ObjectEditorTest::typeChangeFromWeaponToLightClearsTheActionText() {
    ObjectFixture f;
    f.show("701");
    // Switching the sword to Light clears its action line and sets the type code to 1 at once. The
    // values line stays "3 2 5 11" until something else commits.
    f.choose("ObjType", QStringLiteral("Light"));
    Lines sword = f.shownLines("701");
    QCOMPARE(sword[4], std::string("~"));
    QCOMPARE(sword[5], std::string("1 0 8193 +0"));
    QCOMPARE(sword[6], std::string("3 2 5 11")); // the values wait for the next commit
    QCOMPARE(f.window->shownPanel()->objectName(), QStringLiteral("Panel1"));
    // The light panel reads its hours from the third field of the unchanged values, so it shows 5.
    QCOMPARE(f.child<QLineEdit>("LightHours")->text(), QStringLiteral("5"));
    // Choosing "None" for the first apply slot is enough to commit. The light panel then writes "0
    // 0 5 0".
    f.child<QComboBox>("ObjAff1")->setCurrentIndex(0);
    emit f.child<QComboBox>("ObjAff1")->activated(0);
    QCOMPARE(f.shownLines("701")[6], std::string("0 0 5 0"));
}

void ObjectEditorTest::decaySwitchEnablesTheTimerAndClearingWritesNoTimer() {
    ObjectFixture f;
    f.showActive();
    f.show("702");
    // Ticking decay enables the timer box, and the object's last line becomes "0", which is no
    // longer its "100".
    f.child<QCheckBox>("ObjDecay")->click();
    QVERIFY(f.child<QLineEdit>("ObjDecayTime")->isEnabled());
    QCOMPARE(f.shownLines("702").back(), std::string("0"));
    f.typeInto("ObjDecayTime", QStringLiteral("48"));
    Lines lamp = f.shownLines("702");
    // The typed time is stored as a "T" line followed by the number.
    QCOMPARE(Lines(lamp.end() - 2, lamp.end()), Lines({"T", "48"}));
    f.child<QCheckBox>("ObjDecay")->click();
    // Clearing decay removes that block, so the lamp ends with "100" again. The box is reset to 0
    // and disabled.
    QCOMPARE(f.shownLines("702").back(), std::string("100"));
    QCOMPARE(f.child<QLineEdit>("ObjDecayTime")->text(), QStringLiteral("0"));
    QVERIFY(!f.child<QLineEdit>("ObjDecayTime")->isEnabled());
}

void ObjectEditorTest::itemAffectsPickerShowsBothFilesAndCommits() {
    ObjectFixture f;
    // The handler gathers the captions of every box not hidden and ticks only Magic and Unique. It
    // rejects the dialog unless both Anti-Mortal and No Rent were among the captions, so a picker
    // missing either flag leaves the label unchanged and the next check fails.
    f.prompter.dialogs.push_back([](QDialog& dialog) {
        QStringList captions;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            if (box->isVisible() || !box->isHidden()) {
                captions << box->text();
            }
            box->setChecked(box->text() == QStringLiteral("Magic") ||
                            box->text() == QStringLiteral("Unique"));
        }
        if (!captions.contains(QStringLiteral("Anti-Mortal")) ||
            !captions.contains(QStringLiteral("No Rent"))) {
            return int(QDialog::Rejected);
        }
        dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return dialog.result();
    });
    QTest::mouseClick(f.child<QLabel>("ObjAff"), Qt::LeftButton);
    QCOMPARE(f.child<QLabel>("ObjAff")->text(), QStringLiteral("Magic, Unique"));
    // Magic and Unique are written as 64 in the second field and +32 in the fourth: "15 64 1 +32".
    QCOMPARE(f.shownLines("700")[5], std::string("15 64 1 +32"));
    f.tickInNextPicker({QStringLiteral("Take"), QStringLiteral("Hold")});
    QTest::mouseClick(f.child<QLabel>("ObjWear"), Qt::LeftButton);
    // Take and Hold give a wear field of 16385, while the other fields of the type line keep their
    // values.
    QCOMPARE(f.shownLines("700")[5], std::string("15 64 16385 +32"));
}

void ObjectEditorTest::setCharBitsCommitOnlyWhenTheyChange() {
    ObjectFixture f;
    const int before = f.window->runUpdateCount();
    // The chest has no char bits, so a picker that ticks nothing changes nothing and must not
    // commit. The commit count is checked to stay the same.
    f.tickInNextPicker({});
    QTest::mouseClick(f.child<QLabel>("ObjSetBit"), Qt::LeftButton);
    QCOMPARE(f.window->runUpdateCount(), before);
    f.tickInNextPicker({QStringLiteral("Sneak")});
    QTest::mouseClick(f.child<QLabel>("ObjSetBit"), Qt::LeftButton);
    const Lines chest = f.shownLines("700");
    // Sneak is written as a "B" line followed by " 4096 ". The spaces around the number are part
    // of the expected text.
    QCOMPARE(Lines(chest.end() - 2, chest.end()), Lines({"B", " 4096 "}));
    QCOMPARE(f.child<QLabel>("ObjSetBit")->text(), QStringLiteral("Sneak"));
}

void ObjectEditorTest::applyChoiceCommits() {
    ObjectFixture f;
    f.showActive();
    // Slot 1's apply is None, so a typed modifier writes no "A" block and the box falls back to 0.
    f.typeInto("ObjAffBy1", QStringLiteral("2"));
    QCOMPARE(f.shownLines("700").back(), std::string("100")); // a slot of "None" writes no apply
    QCOMPARE(f.child<QLineEdit>("ObjAffBy1")->text(), QStringLiteral("0"));
    f.choose("ObjAff1", QStringLiteral("Hitroll"));
    f.typeInto("ObjAffBy1", QStringLiteral("2"));
    const Lines chest = f.shownLines("700");
    // Once Hitroll is chosen, the same 2 is written as "A" followed by "18 2".
    QCOMPARE(Lines(chest.end() - 2, chest.end()), Lines({"A", "18 2"}));
}

void ObjectEditorTest::renumberOutcomes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("row");
    // Each row gives the number typed for the lamp, the error expected (empty for none), the
    // number then shown, and the lamp's list row afterwards.
    QTest::newRow("wrong length") << QStringLiteral("7000") << QStringLiteral("Invalid object number!")
                                  << QStringLiteral("702") << 2;
    QTest::newRow("taken") << QStringLiteral("705") << QStringLiteral("This object number already exists!")
                           << QStringLiteral("702") << 2;
    // 799 is free and within the zone, so the lamp moves to the end of the list and to row 8.
    QTest::newRow("last of the zone") << QStringLiteral("799") << QString() << QStringLiteral("799") << 8;
    // "0702" is taken as the same number, so nothing happens and no error is shown.
    QTest::newRow("unchanged") << QStringLiteral("0702") << QString() << QStringLiteral("702") << 2;
}

void ObjectEditorTest::renumberOutcomes() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QFETCH(int, row);
    ObjectFixture f;
    f.showActive();
    f.show("702");
    f.typeInto("ObjNum", typed);
    QCOMPARE(f.prompter.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(f.child<QLineEdit>("ObjNum")->text(), shown);
    QCOMPARE(f.child<QListWidget>("ObjList")->currentRow(), row);
    QCOMPARE(f.child<QListWidget>("ObjList")->currentItem()->text(), shown + QStringLiteral(" - a lamp"));
    if (shown == QStringLiteral("799")) {
        const Lines lines = f.workingLines();
        // After renumbering to 799, the lamp is the last object in the file. The third line from
        // the end is its "100", just before "#9999" and "$~", and no "#702" header is left.
        QCOMPARE(lines[lines.size() - 3], std::string("100"));
        QVERIFY(objectLines(lines, "702").empty());
    }
}

void ObjectEditorTest::addObjectFillsTheGapAndAFullZoneSaysSo() {
    // The numbers 700, 701 and 703 leave a gap, which Add fills with 702 before anything higher.
    ObjectFixture f(
        file({object("700", "a", "13 0 1 +0", "0 0 0 0"), object("701", "b", "13 0 1 +0", "0 0 0 0"),
              object("703", "d", "13 0 1 +0", "0 0 0 0")}));
    f.child<QPushButton>("ObjAdd")->click();
    QCOMPARE(f.child<QListWidget>("ObjList")->currentItem()->text(), QStringLiteral("702 - a new object"));
    QCOMPARE(f.child<QLineEdit>("ObjNum")->text(), QStringLiteral("702"));

    std::vector<Lines> full;
    // 100 objects, 700 to 799, fill the zone. Add then reports the error and leaves the working
    // copy exactly as written.
    for (int i = 0; i < 100; ++i) {
        full.push_back(object(std::to_string(700 + i), "o", "13 0 1 +0", "0 0 0 0"));
    }
    ObjectFixture g(file(full));
    g.child<QPushButton>("ObjAdd")->click();
    QCOMPARE(g.prompter.errors, QStringList{QStringLiteral("Zone is at max Objects!")});
    QCOMPARE(g.workingLines(), file(full));
}

void ObjectEditorTest::removeObjectAsksOnlyWhenConfirmIsOn_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirm on") << true;
    QTest::newRow("confirm off") << false;
}

void ObjectEditorTest::removeObjectAsksOnlyWhenConfirmIsOn() {
    QFETCH(bool, confirm);
    ObjectFixture f;
    // The setting is changed after loading, before the Remove button is pressed.
    f.context.settings.confirmDelete = confirm;
    f.show("702");
    if (confirm) {
        // Answering No keeps every object. The Yes queued next is used by the second Remove below.
        f.prompter.answers.push_back(Prompter::Answer::No);
        f.child<QPushButton>("ObjRemove")->click();
        QCOMPARE(f.prompter.questions,
                 QStringList{QStringLiteral("Are you sure you want to remove this object?")});
        QCOMPARE(f.workingLines(), sampleObjects());
        f.prompter.answers.push_back(Prompter::Answer::Yes);
    }
    f.child<QPushButton>("ObjRemove")->click();
    QVERIFY(objectLines(f.workingLines(), "702").empty());
    // After removing row 2, the selection moves to the previous object, 701.
    QCOMPARE(f.child<QListWidget>("ObjList")->currentItem()->text(), QStringLiteral("701 - a sword"));
    // With confirm on, one question is asked for each Remove press; with it off, none are asked.
    QCOMPARE(f.prompter.questions.size(), confirm ? 2 : 0);
}

void ObjectEditorTest::deleteKeyInTheListRemovesTheObject() {
    ObjectFixture f;
    auto* list = f.child<QListWidget>("ObjList");
    list->setCurrentRow(0);
    // Deleting row 0 leaves eight objects, with the selection on the new first row, 701.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->count(), 8);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("701 - a sword"));
}

void ObjectEditorTest::cloneObjCopiesTheBody() {
    ObjectFixture f(file({object("700", "a", "13 0 1 +0", "0 0 0 0"),
                          object("701", "sword", "5 0 8193 +0", "3 2 5 11", "You slash.~",
                                 {"T", "24", "E", "blade~", "Sharp.", "~", "E", "hilt~", "Leather.", "~"})}));
    f.show("701");
    // The first free number after the two objects is 702. The copy's lines after its header match
    // the original, including the timer and both extra descriptions.
    f.window->CloneObj();
    QCOMPARE(f.child<QLineEdit>("ObjNum")->text(), QStringLiteral("702"));
    const Lines original = f.shownLines("701");
    const Lines copy = f.shownLines("702");
    QCOMPARE(Lines(copy.begin() + 1, copy.end()), Lines(original.begin() + 1, original.end()));
    // CloneObj also leaves a clone.tmp file in the program directory.
    QVERIFY(std::filesystem::exists(f.dir.file("clone.tmp")));
}

void ObjectEditorTest::extraDescriptionIsAddedThroughTheExtraDescriptionEditor() {
    ObjectFixture f;
    f.show("701");
    QString requesting;
    // The handler fills in the extra-description dialog and presses OK. It also records which
    // window opened the dialog, captured by reference for the check below.
    f.prompter.dialogs.push_back([&](QDialog& dialog) {
        requesting = static_cast<frmED&>(dialog).requestingWindowName();
        dialog.findChild<QLineEdit*>(QStringLiteral("EDK"))->setText(QStringLiteral("hilt"));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("Desc"))
            ->setPlainText(QStringLiteral("Wrapped in leather."));
        dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        return dialog.result();
    });
    f.child<QPushButton>("EDAdd")->click();
    QCOMPARE(requesting, QStringLiteral("frmObject"));
    QCOMPARE(f.child<QListWidget>("EDList")->count(), 2);
    const Lines sword = f.shownLines("701");
    // The new description is appended after the existing blade entry, so the last eight lines are
    // both E blocks in order.
    QCOMPARE(Lines(sword.end() - 8, sword.end()),
             Lines({"E", "blade~", "Sharp.", "~", "E", "hilt~", "Wrapped in leather.", "~"}));
}

void ObjectEditorTest::removingAnExtraDescriptionAlwaysAsks() {
    ObjectFixture f;
    // Turning confirmDelete off does not stop the question for extra descriptions.
    f.context.settings.confirmDelete = false;
    f.show("701");
    // With no row selected, Remove does nothing and asks nothing.
    f.child<QPushButton>("EDRemove")->click(); // nothing selected: nothing asked
    QVERIFY(f.prompter.questions.isEmpty());
    f.child<QListWidget>("EDList")->setCurrentRow(0);
    f.prompter.answers.push_back(Prompter::Answer::Yes);
    f.child<QPushButton>("EDRemove")->click();
    QCOMPARE(f.prompter.questions,
             QStringList{QStringLiteral("Are you sure you want to delete this extra description?")});
    // Once the only extra description is removed, the sword ends with its "100" line again.
    QCOMPARE(f.shownLines("701").back(), std::string("100"));
}

void ObjectEditorTest::commitPendingEditKeepsTheLastTypedPanelText() {
    ObjectFixture f;
    f.showActive();
    f.show("705");
    auto* keyType = f.child<QLineEdit>("KeyType");
    keyType->setFocus();
    keyType->selectAll();
    QTest::keyClicks(keyType, QStringLiteral("9"));
    // Focus has not left KeyType, so the typed 9 is not stored yet.
    QCOMPARE(f.shownLines("705")[6], std::string("5 3 24 7")); // not left yet
    f.window->commitPendingEdit();
    // commitPendingEdit stores the text still being typed. The key panel writes only its first
    // field: "5 3 24 7" becomes "9 0 0 0".
    QCOMPARE(f.shownLines("705")[6], std::string("9 0 0 0"));
    const int commits = f.window->runUpdateCount();
    // A second call has nothing pending, so the commit count stays the same.
    f.window->commitPendingEdit(); // nothing pending any more
    QCOMPARE(f.window->runUpdateCount(), commits);
}

void ObjectEditorTest::closingAfterAnEditAsksToSave() {
    ObjectFixture f;
    f.showActive();
    f.typeInto("ObjKey", QStringLiteral("changed"));
    // Cancel to the save question keeps the window open, makes close() return false and sets the
    // zone's cancel flag.
    f.prompter.answers.push_back(Prompter::Answer::Cancel);
    QVERIFY(!f.window->close());
    QCOMPARE(f.prompter.questions,
             QStringList{QStringLiteral("Do you want to save the changes to your object file?")});
    QVERIFY(f.context.zone.cancel);
}

void ObjectEditorTest::missingObjectFileIsReportedAndTheWindowStaysEmpty() {
    // Load is held back so the object file can be removed before it runs.
    ObjectFixture f(sampleObjects(), false);
    std::filesystem::remove(f.context.zone.areaPath(AreaKind::Object));
    f.window->Load();
    QCOMPARE(f.prompter.errors,
             QStringList{QString::fromStdString(f.context.zone.areaPath(AreaKind::Object)) +
                         QStringLiteral(" is missing or has moved.")});
    // A missing file is reported with its path and sets the zone's abort flag. The caption stays
    // the plain "Objects" rather than "Object - <path>", and the list stays empty.
    QVERIFY(f.context.zone.abort);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Objects"));
    QCOMPARE(f.child<QListWidget>("ObjList")->count(), 0);
}

void ObjectEditorTest::missingItemTypeFileEndsTheProgram() {
    ObjectFixture f(sampleObjects(), false);
    // Removing ItemType.def makes Load report the error and put the program into its ending state.
    // The fixture and cleanup reset that state afterwards.
    std::filesystem::remove(f.dir.file("def/ItemType.def"));
    f.window->Load();
    QVERIFY(programEnding());
    QCOMPARE(f.prompter.errors,
             QStringList{QStringLiteral("Def file ItemType.def is missing! Please reinstall")});
}

void ObjectEditorTest::unreadableLinesAreToldOnceWhenTheFileOpens() {
    // The second field of the type line is not a number and the fourth field is absent.
    ObjectFixture f(file({object("700", "oddity", "18 cdq 16385", "0 0 0 0")}));
    QCOMPARE(f.prompter.informations.size(), 1);
    // The problem is told once, when the file opens. The message names the object and counts the
    // type line as its sixth line, with the header as the first.
    QVERIFY(f.prompter.informations[0].contains(QStringLiteral("Object 700, line 6")));
    f.showActive();
    // A later commit does not repeat the message. It keeps the unreadable field as it was and only
    // adds "+0" as the fourth field.
    f.typeInto("ObjKey", QStringLiteral("odd"), "ObjShort");
    QCOMPARE(f.prompter.informations.size(), 1);
    QCOMPARE(f.shownLines("700")[5], std::string("18 cdq 16385 +0"));
}

void ObjectEditorTest::mainWindowClonesObjectsAndTheExitEditorOffersThemAsKeys() {
    // The prompter is declared before the program, so it outlives it and keeps answering prompts
    // during teardown.
    ScriptedPrompter prompter;
    TestProgram program;
    // A small zone 30 is written under "areas"; its object file gives the editor object 3000.
    const AreaPaths paths = writeSmallZone(program.dir.path(), "areas", 30, "The Town");
    program.main->startUp();
    program.main->startWindow()->setZoneFiles(paths);
    program.main->startWindow()->FilesOpenClick();
    processDeferredDeletes();
    auto* objects = qobject_cast<frmObject*>(program.main->editor(AreaKind::Object));
    QVERIFY(objects);
    // The Clone Object menu action adds 3001 to the open editor.
    program.main->action(QStringLiteral("mnuCloneObject"))->trigger();
    QCOMPARE(objects->objectList(), (std::vector<std::string>{"3000 - a new object", "3001 - a new object"}));

    auto* rooms = qobject_cast<frmWorld*>(program.main->editor(AreaKind::World));
    QVERIFY(rooms);
    QStringList offered;
    // Rejecting the exit dialog after reading its key list leaves the room unchanged. The list
    // offers None and Not Listed, then the objects open in the editor, including the clone not yet
    // saved.
    prompter.dialogs.push_back([&](QDialog& dialog) {
        auto* keys = dialog.findChild<QComboBox*>(QStringLiteral("KeyVal"));
        for (int i = 0; i < keys->count(); ++i) {
            offered << keys->itemText(i);
        }
        return int(QDialog::Rejected);
    });
    rooms->findChild<QPushButton*>(QStringLiteral("RoomExit0"))->click();
    QCOMPARE(offered,
             (QStringList{QStringLiteral("None"), QStringLiteral("Not Listed"),
                          QStringLiteral("3000 - a new object"), QStringLiteral("3001 - a new object")}));

    // With the object editor closed (its clone turned down), the object file's objects are offered.
    prompter.answers.push_back(Prompter::Answer::No);
    // Only the sub-window holding the object editor is closed. Its deletion is deferred, so
    // deferred deletes are processed before checking that the main window no longer has an object
    // editor.
    for (QMdiSubWindow* child : program.main->mdiArea()->subWindowList()) {
        if (child->widget() == objects) {
            child->close();
        }
    }
    processDeferredDeletes();
    QVERIFY(!program.main->editor(AreaKind::Object));
    offered.clear();
    prompter.dialogs.push_back([&](QDialog& dialog) {
        auto* keys = dialog.findChild<QComboBox*>(QStringLiteral("KeyVal"));
        for (int i = 0; i < keys->count(); ++i) {
            offered << keys->itemText(i);
        }
        return int(QDialog::Rejected);
    });
    // Without an open object editor, the keys come from the object file, which holds only 3000.
    rooms->findChild<QPushButton*>(QStringLiteral("RoomExit0"))->click();
    QCOMPARE(offered, (QStringList{QStringLiteral("None"), QStringLiteral("Not Listed"),
                                   QStringLiteral("3000 - a new object")}));
}

QTEST_MAIN(ObjectEditorTest)
#include "ObjectEditorTest.moc"
