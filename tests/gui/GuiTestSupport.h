#pragma once

#include "app/frmMain.h"
#include "store/OpenZone.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/QtPrompter.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarven::test {

// A prompter that answers by script and records what it was shown. Questions take the next
// queued answer (a question with none queued fails the test); modal dialogs are handed to the
// next queued handler, which fills them in and accepts or rejects them.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    std::deque<Answer> answers;
    std::deque<QString> fileNames;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::function<int(QDialog&)>> dialogs;

    QStringList errors;         // texts of error boxes, in order
    QStringList informations;   // texts of information boxes
    QStringList warnings;       // texts of warning boxes
    QStringList messages;       // texts of boxes without an icon
    QStringList questions;      // texts of questions
    QStringList questionTitles; // titles of the questions asked under a title of their own
    QStringList fileFilters;    // filters of the open-file and save-file dialogs, in order
    // The window each message box and question stood over (Prompter::ownerFor of the
    // parent it was given), in order.
    QList<QPointer<QWidget>> owners;

    void error(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    void message(QWidget* parent, const QString& text) override;
    Answer question(QWidget* parent, const QString& text, bool withCancel) override;
    Answer titledQuestion(QWidget* parent, const QString& title, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    std::optional<QString> inputText(QWidget* parent, const QString& prompt,
                                     const QString& defaultText) override;
    int runModal(QDialog& dialog) override;
};

// Points the per-user settings store at a temporary directory, so that no test reads or writes
// the real one. Call before creating the QApplication.
void isolateUserSettings();

// Empties the per-user settings store (window placement, update server) between tests.
void clearUserSettings();

// Writes the four area files of a small zone (one record each, as a new zone starts) into
// dir/subdir and returns their paths in world, mob, object, zone order.
AreaPaths writeSmallZone(const std::string& dir, const std::string& subdir, long long zoneNumber,
                         const std::string& zoneName);

// The bytes of a file, or empty text when it cannot be read.
std::string readBytes(const std::string& path);

// Runs the deferred deletions of closed windows.
void processDeferredDeletes();

// A path as the windows show it.
QString qtPath(const std::string& path);

// One program directory holding the default definition files and, unless settingsLines is
// empty, a Quarven.ini of those lines; its context, and a main window not yet started.
struct TestProgram {
    explicit TestProgram(const std::vector<std::string>& settingsLines = {"False|On|Off"},
                         bool liveWebView = false);
    ~TestProgram();
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    TempDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<frmMain> main;
};

} // namespace quarven::test
