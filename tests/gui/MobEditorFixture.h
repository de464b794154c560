#pragma once

// The mob editor on a zone of its own, shared by the tests of frmMob, frmEATT and frmESPELL.

#include "gui/GuiTestSupport.h"
#include "mob/frmMob.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtFatal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarven::test {

// The lines of one mob of a mob file: its header up to the next header.
inline std::vector<std::string> mobLines(const std::vector<std::string>& file, const std::string& number) {
    std::vector<std::string> mob;
    bool inside = false;
    for (const std::string& line : file) {
        if (line == "#" + number) {
            inside = true;
        } else if (inside && !line.empty() && line[0] == '#') {
            break;
        }
        if (inside) {
            mob.push_back(line);
        }
    }
    return mob;
}

// A program directory with the default definition files and a zone whose mob file holds mobs, and
// the mob editor on it (loaded unless load is false).
struct MobEditorFixture {
    explicit MobEditorFixture(const std::vector<std::string>& mobs, long long zoneNumber = 30,
                              bool load = true)
        : context(dir.path()) {
        dir.installDefaultDefs();
        context.zone.zoneNumber = zoneNumber;
        context.zone.zoneName = "Test Zone";
        context.zone.areaPaths = {dir.file("zone/30.wld"), dir.writeLines("zone/30.mob", mobs),
                                  dir.file("zone/30.obj"), dir.file("zone/30.zon")};
        window = std::make_unique<frmMob>(context);
        if (load) {
            window->Load();
        }
    }
    ~MobEditorFixture() {
        window.reset();
        resetProgramEnding();
    }
    MobEditorFixture(const MobEditorFixture&) = delete;
    MobEditorFixture& operator=(const MobEditorFixture&) = delete;

    template <typename T> T* child(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    std::vector<std::string> workingLines() const {
        return readLines(context.zone.workingPath(AreaKind::Mob)).value_or(std::vector<std::string>());
    }

    QStringList listTexts(const char* list = "MobList") const {
        QStringList texts;
        auto* widget = child<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i) {
            texts << widget->item(i)->text();
        }
        return texts;
    }

    void showActive() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Clicks a button of the window that opens a modal dialog; play acts the builder in it and ends
    // by pressing one of its buttons (a failed check leaves it unanswered, which is a Cancel).
    void clickThroughDialog(QPushButton* button, std::function<void(QDialog&)> play) {
        prompter.dialogs.push_back([play](QDialog& dialog) {
            play(dialog);
            return dialog.result();
        });
        button->click();
        QVERIFY(prompter.dialogs.empty());
    }

    // Selects the E-Spec entry at row, as a click does.
    void selectEspec(int row) const {
        auto* list = child<QListWidget>("EspecList");
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }

    ScriptedPrompter prompter;
    TempDir dir;
    AppContext context;
    std::unique_ptr<frmMob> window;
};

template <typename T> T* field(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

inline void press(QDialog& dialog, const char* button) {
    field<QPushButton>(dialog, button)->click();
}

inline void typeInto(QDialog& dialog, const char* name, const QString& text) {
    field<QLineEdit>(dialog, name)->setText(text);
}

} // namespace quarven::test
