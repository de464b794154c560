#pragma once

#include "app/QtPrompter.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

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

    QStringList errors;       // texts of error boxes, in order
    QStringList informations; // texts of information boxes
    QStringList questions;    // texts of questions

    void error(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    Answer question(QWidget* parent, const QString& text, bool withCancel) override;
    QString openFileName(QWidget* parent, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& filter) override;
    std::optional<QString> inputText(QWidget* parent, const QString& prompt, const QString& defaultText) override;
    int runModal(QDialog& dialog) override;
};

// Points the per-user settings store at a temporary directory, so that no test reads or writes
// the real one. Call before creating the QApplication.
void isolateUserSettings();

} // namespace quarven::test
