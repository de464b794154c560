/*
 * Test doubles and helpers for the GUI tests. ScriptedPrompter installs itself as the process-wide
 * Prompter for its lifetime. It answers questions, file dialogs, text inputs and modal dialogs
 * from queues the test fills, and records every text it is shown. The free functions redirect and
 * clear the per-user settings store, write a minimal four-file zone, read files as raw bytes and
 * flush deferred deletes. TestProgram builds a program directory, an AppContext over it and a main
 * window, and destroys the window first so that deferred deletions run while the context and
 * directory still exist.
 */
#include "gui/GuiTestSupport.h"

#include "store/PrivateDir.h"
#include "store/WorkingCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace quarven::test {

namespace {
// Shared by ClearStale and the PrivateDir constructor, so the sweep looks for directories made
// under the same prefix.
constexpr const char* kSettingsPrefix = "quarven-gui-settings";
} // namespace

// Registration lasts until the destructor, so a prompter declared before the objects that prompt
// outlives them and keeps receiving their boxes.
ScriptedPrompter::ScriptedPrompter() {
    Prompter::setInstance(this);
}

ScriptedPrompter::~ScriptedPrompter() {
    Prompter::setInstance(nullptr);
}

void ScriptedPrompter::error(QWidget* parent, const QString& text) {
    owners << Prompter::ownerFor(parent);
    errors << text;
}

void ScriptedPrompter::information(QWidget* parent, const QString& text) {
    owners << Prompter::ownerFor(parent);
    informations << text;
}

void ScriptedPrompter::warning(QWidget* parent, const QString& text) {
    owners << Prompter::ownerFor(parent);
    warnings << text;
}

void ScriptedPrompter::message(QWidget* parent, const QString& text) {
    owners << Prompter::ownerFor(parent);
    messages << text;
}

// withCancel is ignored: the queued answer decides, even one that a two-button box could not give.
Prompter::Answer ScriptedPrompter::question(QWidget* parent, const QString& text, bool) {
    owners << Prompter::ownerFor(parent);
    questions << text;
    // QTest::qFail records the failure but does not unwind the caller, so Cancel is returned and
    // the code under test carries on.
    if (answers.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

Prompter::Answer ScriptedPrompter::titledQuestion(QWidget* parent, const QString& title,
                                                  const QString& text) {
    // The title is recorded on its own; the text and owner reach questions and owners through
    // question, which also takes the queued answer.
    questionTitles << title;
    return question(parent, text, false);
}

QString ScriptedPrompter::openFileName(QWidget*, const QString& filter) {
    fileFilters << filter;
    // An empty queue gives an empty name, as a dialog the user cancelled would.
    if (fileNames.empty()) {
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedPrompter::saveFileName(QWidget* parent, const QString& filter) {
    // Shares the fileNames and fileFilters queues with openFileName, so names are taken in call
    // order whichever of the two dialogs asks.
    return openFileName(parent, filter);
}

std::optional<QString> ScriptedPrompter::inputText(QWidget*, const QString&, const QString&) {
    // Both an empty queue and a queued nullopt give nullopt, the result of a cancelled input box;
    // the prompt and default text are not used.
    if (inputs.empty()) {
        return std::nullopt;
    }
    const bool answered = inputs.front().has_value();
    const QString text = answered ? *inputs.front() : QString();
    inputs.pop_front();
    if (!answered) {
        return std::nullopt;
    }
    return text;
}

int ScriptedPrompter::runModal(QDialog& dialog) {
    // Each handler is used once; with none left the test fails and the dialog counts as rejected.
    if (dialogs.empty()) {
        QTest::qFail("unexpected modal dialog", __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    auto handler = std::move(dialogs.front());
    dialogs.pop_front();
    return handler(dialog);
}

void isolateUserSettings() {
    // The directory goes away when the test program ends; one left by a test program that was
    // killed is cleared by the next.
    static const auto dir = [] {
        // The function-local static runs this lambda once per process, so later calls do nothing;
        // the unique_ptr keeps the directory alive until static destruction.
        PrivateDir::ClearStale(kSettingsPrefix);
        auto made = std::make_unique<PrivateDir>(kSettingsPrefix);
        if (!made->ok()) {
            // qFatal ends the test program with the directory's error text when the directory
            // could not be made.
            qFatal("%s", made->error().c_str());
        }
        const QString path = QString::fromStdString(made->path());
        // Both XDG variables and the user-scope QSettings paths, for native and INI formats, point
        // inside the directory; QStandardPaths test mode moves the standard locations to test
        // paths as well.
        qputenv("XDG_CONFIG_HOME", path.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (path + QStringLiteral("/data")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
        return made;
    }();
    (void)dir;
}

void clearUserSettings() {
    // Uses the same organisation and application names as the tests' placementStore; sync writes
    // the emptied store at once.
    QSettings settings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
    settings.clear();
    settings.sync();
}

AreaPaths writeSmallZone(const std::string& dir, const std::string& subdir, long long zoneNumber,
                         const std::string& zoneName) {
    // For zone 30 in subdir "areas", each file is dir/areas/30 followed by the extension of its
    // kind; create_directories does nothing when the folder already exists.
    const std::filesystem::path folder = std::filesystem::path(dir) / subdir;
    std::filesystem::create_directories(folder);
    AreaPaths paths;
    for (AreaKind kind : {AreaKind::World, AreaKind::Mob, AreaKind::Object, AreaKind::Zone}) {
        const std::string path = (folder / (std::to_string(zoneNumber) + AreaExtension(kind))).string();
        // Binary mode with an explicit CRLF gives the same bytes on every platform; an existing
        // file is truncated.
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : Skeleton(kind, zoneNumber, zoneName)) {
            out << line << "\r\n";
        }
        // Stored at index(kind), so the order of the returned paths follows index and not the
        // loop.
        paths[index(kind)] = path;
    }
    return paths;
}

std::string readBytes(const std::string& path) {
    // A missing or unreadable file and an empty file both give empty text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void processDeferredDeletes() {
    // Runs pending deleteLater deletions directly, then handles the remaining posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString qtPath(const std::string& path) {
    // decodeName converts the local 8-bit file name to a QString.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

TestProgram::TestProgram(const std::vector<std::string>& settingsLines, bool liveWebView) {
    dir.installDefaultDefs();
    // The options file is written only for a non-empty list, so an empty list leaves no
    // Quarven.ini.
    if (!settingsLines.empty()) {
        dir.writeLines("Quarven.ini", settingsLines);
    }
    // The context is made before the window, which takes it by reference; because it is declared
    // before main, it is destroyed after main.
    context = std::make_unique<AppContext>(dir.path());
    main = std::make_unique<frmMain>(*context, nullptr, liveWebView);
}

TestProgram::~TestProgram() {
    // main is destroyed and deferred deletions are flushed while context and dir still exist;
    // those members go later, in reverse order of declaration.
    main.reset();
    processDeferredDeletes();
}

} // namespace quarven::test
