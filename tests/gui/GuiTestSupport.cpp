#include "gui/GuiTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <string>

namespace quarven::test {

ScriptedPrompter::ScriptedPrompter() { Prompter::setInstance(this); }

ScriptedPrompter::~ScriptedPrompter() { Prompter::setInstance(nullptr); }

void ScriptedPrompter::error(QWidget*, const QString& text) { errors << text; }

void ScriptedPrompter::information(QWidget*, const QString& text) { informations << text; }

Prompter::Answer ScriptedPrompter::question(QWidget*, const QString& text, bool) {
    questions << text;
    if (answers.empty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + text), __FILE__, __LINE__);
        return Answer::Cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedPrompter::openFileName(QWidget*, const QString&) {
    if (fileNames.empty()) {
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString ScriptedPrompter::saveFileName(QWidget* parent, const QString& filter) {
    return openFileName(parent, filter);
}

std::optional<QString> ScriptedPrompter::inputText(QWidget*, const QString&, const QString&) {
    if (inputs.empty()) {
        return std::nullopt;
    }
    auto value = inputs.front();
    inputs.pop_front();
    return value;
}

int ScriptedPrompter::runModal(QDialog& dialog) {
    if (dialogs.empty()) {
        QTest::qFail("unexpected modal dialog", __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    auto handler = std::move(dialogs.front());
    dialogs.pop_front();
    return handler(dialog);
}

void isolateUserSettings() {
    static QString dir;
    if (dir.isEmpty()) {
        dir = QDir::tempPath() + QStringLiteral("/quarven-gui-settings-") +
              QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(dir);
        qputenv("XDG_CONFIG_HOME", dir.toLocal8Bit());
        qputenv("XDG_DATA_HOME", (dir + QStringLiteral("/data")).toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
    }
}

} // namespace quarven::test
