#pragma once

// The room editor on a zone of its own, shared by the tests of frmWorld, frmExit and frmED.

#include "gui/GuiTestSupport.h"
#include "store/TextFile.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtFatal.h"
#include "world/frmExit.h"
#include "world/frmWorld.h"

#include <QDialog>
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

// The lines of one room of a world file: its header up to the next header.
inline std::vector<std::string> roomLines(const std::vector<std::string>& file, const std::string& number) {
    std::vector<std::string> room;
    bool inside = false;
    for (const std::string& line : file) {
        if (line == "#" + number) {
            inside = true;
        } else if (inside && !line.empty() && line[0] == '#') {
            break;
        }
        if (inside) {
            room.push_back(line);
        }
    }
    return room;
}

// A program directory with the default definition files and a zone whose world file holds world,
// and the room editor on it (loaded unless load is false).
struct RoomEditorFixture {
    explicit RoomEditorFixture(const std::vector<std::string>& world, long long zoneNumber = 30,
                               bool load = true)
        : context(dir.path()) {
        dir.installDefaultDefs();
        context.zone.zoneNumber = zoneNumber;
        context.zone.zoneName = "Test Zone";
        context.zone.areaPaths = {dir.writeLines("zone/30.wld", world), dir.file("zone/30.mob"),
                                  dir.file("zone/30.obj"), dir.file("zone/30.zon")};
        window = std::make_unique<frmWorld>(context);
        if (load) {
            window->Load();
        }
    }
    ~RoomEditorFixture() {
        window.reset();
        resetProgramEnding();
    }
    RoomEditorFixture(const RoomEditorFixture&) = delete;
    RoomEditorFixture& operator=(const RoomEditorFixture&) = delete;

    template <typename T> T* child(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    std::vector<std::string> workingLines() const {
        return readLines(context.zone.workingPath(AreaKind::World)).value_or(std::vector<std::string>());
    }

    QStringList listTexts() const {
        QStringList texts;
        auto* list = child<QListWidget>("RoomList");
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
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

    ScriptedPrompter prompter;
    TempDir dir;
    AppContext context;
    std::unique_ptr<frmWorld> window;
};

template <typename T> T* field(QDialog& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

inline void press(QDialog& dialog, const char* button) {
    field<QPushButton>(dialog, button)->click();
}

} // namespace quarven::test
