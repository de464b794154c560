/*
 * Tests the frmMFlag flag dialog against definition files that init writes into a fresh temporary
 * directory before each test. Each line of those files has the form name,value,third field. One
 * file is short, one has entries the tests expect to show in different tick and enable states, and
 * one has 45 entries with values 1 << i. All three are loaded into a DefTable, and cleanup
 * destroys the table before the directory. Each test calls setDefinitionFile and then setNameList,
 * and checks the boxes, their layout or the name list after OK or Cancel.
 */
#include "gui/GuiTestSupport.h"
#include "support/TempDir.h"
#include "ui/frmMFlag.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

using namespace quarven;

class FlagPickerTest : public QObject {
    Q_OBJECT

private:
    // Recreated in init; m_defs reads its files from here.
    std::unique_ptr<test::TempDir> m_dir;
    std::unique_ptr<DefTable> m_defs;

    // Walks Flag(0), Flag(1) and so on until one returns null, and collects the captions of the
    // boxes that are not hidden, in order.
    static QStringList visibleCaptions(const frmMFlag& dialog) {
        QStringList captions;
        for (int i = 0; dialog.Flag(i) != nullptr; ++i) {
            if (!dialog.Flag(i)->isHidden()) {
                captions << dialog.Flag(i)->text();
            }
        }
        return captions;
    }

private slots:
    void init() {
        m_dir = std::make_unique<test::TempDir>();
        m_dir->installDefaultDefs();
        // FIRST, SECOND and THIRD. With only three entries, most of the boxes stay hidden.
        m_dir->writeLines("def/Flags.def", {"FIRST,1,0", "SECOND,2,-1", "THIRD,4,0"});
        // The tests expect PLAIN, KEPT and LAST to show, KEPT to be ticked and disabled even when
        // not named, and NEVER not to show at all.
        m_dir->writeLines("def/Always.def", {"PLAIN,1,0", "KEPT,2,-3", "NEVER,4,-2", "LAST,8,0"});
        std::vector<std::string> many;
        for (int i = 0; i < 45; ++i) {
            // The values run from 1 up to 1 << 44. The shift is done on long long because an int
            // shift past bit 31 would overflow.
            many.push_back("Flag number " + std::to_string(i) + "," + std::to_string(1LL << i) + ",0");
        }
        m_dir->writeLines("def/Many.def", many);
        // Loaded only after all three files are written.
        m_defs = std::make_unique<DefTable>(m_dir->file("def"));
    }

    // The table goes first, then the directory it reads from.
    void cleanup() {
        m_defs.reset();
        m_dir.reset();
    }

    void showsCaptionButtonsAndHiddenBoxes() {
        frmMFlag dialog(*m_defs, false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Flags"));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        QVERIFY(ok != nullptr);
        QVERIFY(cancel != nullptr);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Boxes Flag0 to Flag38 exist and are hidden before any definition file is set.
        for (int i = 0; i < 39; ++i) {
            auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("Flag%1").arg(i));
            QVERIFY(box != nullptr);
            QVERIFY(box->isHidden());
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // OK and Cancel side by side at the top left.
        QCOMPARE(ok->y(), cancel->y());
        QVERIFY(ok->x() < cancel->x());
        QVERIFY(ok->x() < dialog.width() / 2);
    }

    // The boxes show the model (its rules are tested with FlagPicker): caption, tick, whether the
    // builder may change it, and the value beside it.
    void boxesShowTheModel() {
        frmMFlag dialog(*m_defs, false);
        dialog.setDefinitionFile(QStringLiteral("Always.def"));
        // setNameList comes after setDefinitionFile, and the names tick boxes of the file already
        // loaded.
        dialog.setNameList(QStringLiteral("LAST"));
        QCOMPARE(visibleCaptions(dialog),
                 (QStringList{QStringLiteral("PLAIN"), QStringLiteral("KEPT"), QStringLiteral("LAST")}));
        QCOMPARE(dialog.count(), 3);
        QVERIFY(!dialog.Flag(0)->isChecked());
        QVERIFY(dialog.Flag(0)->isEnabled());
        QVERIFY(dialog.Flag(1)->isChecked());
        // KEPT is ticked although only LAST was named, and the builder cannot change it.
        QVERIFY(!dialog.Flag(1)->isEnabled());
        QVERIFY(dialog.Flag(2)->isChecked());
        // FlagVal gives a box's value as text, the second field of its line.
        QCOMPARE(dialog.FlagVal(0), QStringLiteral("1"));
        QCOMPARE(dialog.FlagVal(2), QStringLiteral("8"));
    }

    void okWritesTheTickedNames() {
        test::ScriptedPrompter prompter;
        prompter.dialogs.push_back([](QDialog& d) {
            auto& dialog = static_cast<frmMFlag&>(d);
            dialog.Flag(0)->click(); // untick PLAIN
            dialog.Flag(2)->click(); // tick LAST
            dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return d.result();
        });
        QWidget owner;
        frmMFlag dialog(*m_defs, false, &owner);
        dialog.setDefinitionFile(QStringLiteral("Always.def"));
        dialog.setNameList(QStringLiteral("PLAIN"));
        dialog.setTarget(QStringLiteral("frmWorld.RoomFlags.Caption"));
        QCOMPARE(Prompter::instance().runModal(dialog), int(QDialog::Accepted));
        // PLAIN is unticked, LAST ticked and KEPT stays. The names are joined with ", " in file
        // order.
        QCOMPARE(dialog.nameList(), QStringLiteral("KEPT, LAST"));
        // The target is kept exactly as set, so whoever handles the result can read it back.
        QCOMPARE(dialog.target(), QStringLiteral("frmWorld.RoomFlags.Caption"));
        QVERIFY(prompter.errors.isEmpty());
    }

    void enterPressesOk() {
        frmMFlag dialog(*m_defs, false);
        dialog.setDefinitionFile(QStringLiteral("Flags.def"));
        dialog.setNameList(QStringLiteral("FIRST"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Flag(2)->setFocus();
        // Return on a checkbox presses OK instead of toggling the box, so THIRD stays unticked and
        // FIRST is the only name.
        QTest::keyClick(dialog.Flag(2), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.nameList(), QStringLiteral("FIRST"));
    }

    void cancelAfterTickingGivesNothing() {
        test::ScriptedPrompter prompter;
        prompter.dialogs.push_back([](QDialog& d) {
            auto& dialog = static_cast<frmMFlag&>(d);
            dialog.Flag(2)->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return d.result();
        });
        frmMFlag dialog(*m_defs, false);
        dialog.setDefinitionFile(QStringLiteral("Flags.def"));
        dialog.setNameList(QStringLiteral("FIRST"));
        QCOMPARE(Prompter::instance().runModal(dialog), int(QDialog::Rejected));
        // After Cancel the name list is empty rather than the names passed in.
        QVERIFY(dialog.nameList().isEmpty());
    }

    void moreThanThirtyNineEntriesAreAllVisible() {
        QWidget owner;
        // The owner is small, yet all 45 boxes must fit inside the dialog's own rect without
        // overlapping.
        owner.resize(400, 300);
        owner.show();
        frmMFlag dialog(*m_defs, false, &owner);
        dialog.setDefinitionFile(QStringLiteral("Many.def"));
        dialog.setNameList(QStringLiteral("Flag number 0, Flag number 44"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.count(), 45);
        const QRect inside = dialog.rect();
        for (int i = 0; i < 45; ++i) {
            QCheckBox* box = dialog.Flag(i);
            QVERIFY(box != nullptr);
            QVERIFY2(box->isVisible(), qPrintable(box->objectName()));
            QVERIFY2(inside.contains(box->geometry()), qPrintable(box->objectName()));
            for (int j = 0; j < i; ++j) {
                QVERIFY(!box->geometry().intersects(dialog.Flag(j)->geometry()));
            }
        }
        // Columns of 13 from the top: box 13 starts the second column, box 39 a fourth.
        QCOMPARE(dialog.Flag(13)->y(), dialog.Flag(0)->y());
        QVERIFY(dialog.Flag(13)->x() > dialog.Flag(12)->x());
        QCOMPARE(dialog.Flag(39)->y(), dialog.Flag(0)->y());
        QVERIFY(dialog.Flag(39)->x() > dialog.Flag(26)->x());
    }

    void fewerEntriesHideTheRest() {
        frmMFlag dialog(*m_defs, false);
        dialog.setDefinitionFile(QStringLiteral("Many.def"));
        // Many.def is loaded first and Flags.def second, so the 42 boxes shown only for the first
        // file must be hidden again.
        dialog.setNameList(QString());
        dialog.setDefinitionFile(QStringLiteral("Flags.def"));
        dialog.setNameList(QString());
        QCOMPARE(visibleCaptions(dialog).size(), 3);
    }

    void missingFileIsReportedAndOkDisabled() {
        test::ScriptedPrompter prompter;
        frmMFlag dialog(*m_defs, false);
        // Gone.def is never written by init, so loading it fails. The error names the file, OK is
        // disabled and the count is 0.
        dialog.setDefinitionFile(QStringLiteral("Gone.def"));
        dialog.setNameList(QStringLiteral("FIRST"));
        QCOMPARE(prompter.errors,
                 QStringList{QStringLiteral("Def file Gone.def is missing! Please reinstall")});
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isEnabled());
        QCOMPARE(dialog.count(), 0);
    }

    void opensCentredOnItsOwner() {
        QWidget owner;
        owner.setGeometry(100, 100, 800, 600);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        frmMFlag dialog(*m_defs, false, &owner);
        dialog.setDefinitionFile(QStringLiteral("Flags.def"));
        dialog.setNameList(QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint delta = dialog.frameGeometry().center() - owner.frameGeometry().center();
        // The dialog's centre may differ from its owner's by at most 4 pixels of x plus y.
        QVERIFY2(delta.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("off by %1").arg(delta.manhattanLength())));
    }
};

int main(int argc, char** argv) {
    // Called before the QApplication exists, as in the other test programs.
    test::isolateUserSettings();
    QApplication app(argc, argv);
    FlagPickerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FlagPickerTest.moc"
