#pragma once

#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace quarven {

// The one seam through which windows show message boxes, ask questions, pick files and run modal
// dialogs, so that GUI tests can answer them by script. Every box carries the title "Quarven".
class Prompter {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    // Error icon, OK button.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Information icon, OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // Warning icon, OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // No icon, OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Yes and No, or Yes, No and Cancel.
    virtual Answer question(QWidget* parent, const QString& text, bool withCancel = false) = 0;
    // Yes and No under a title of its own instead of the program's ("Overwrite?"). Unless
    // overridden, asked as question() is.
    virtual Answer titledQuestion(QWidget* parent, const QString& title, const QString& text);
    // Open-file and save-file dialogs with an empty file name; empty text when cancelled.
    // The filter is given as "World Files (*.wld)".
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter) = 0;
    // A prompt with one text field; nullopt when cancelled.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& prompt,
                                             const QString& defaultText) = 0;
    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int runModal(QDialog& dialog) = 0;

    // The prompter in use: the interactive one unless a test has installed another.
    static Prompter& instance();
    // Installs a prompter (not owned); nullptr restores the interactive one.
    static void setInstance(Prompter* prompter);

    // The window a box asked for by parent stands over: parent when its window is on the screen;
    // else (at start-up, before the main window shows) the splash while it is up, so that the box
    // is centred on it and above it; else none, and the box is centred on the screen.
    static QWidget* ownerFor(QWidget* parent);
};

// Message boxes and dialogs for a person at the screen.
class InteractivePrompter : public Prompter {
public:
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

} // namespace quarven
