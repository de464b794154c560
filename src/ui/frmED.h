#pragma once

#include "store/ExtraDescription.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quarven {

// A window that keeps a list of extra descriptions (the room editor, the object editor) and lets
// the extra-description editor write one entry back into it.
class ExtraDescriptionHost {
public:
    virtual ~ExtraDescriptionHost() = default;

    // "frmWorld" or "frmObject".
    virtual QString requestingWindow() const = 0;
    virtual int extraDescriptionCount() const = 0;
    virtual ExtraDescription extraDescription(int index) const = 0;
    // Replaces entry index, or appends the entry when index is -1 (or past the end).
    virtual void setExtraDescription(int index, const ExtraDescription& entry) = 0;
    // The host's change counter: commits the record on display.
    virtual void RunUpdate() = 0;
};

// The extra-description editor: keywords and the text a player sees on looking at them. OK
// reflows the text, writes the entry back into the requesting window's list and commits there.
class frmED : public QDialog {
    Q_OBJECT
public:
    // index -1 edits a new entry; otherwise the host's entry at index is shown.
    frmED(ExtraDescriptionHost& host, int index, QWidget* parent = nullptr);

    int entryIndex() const { return m_index; }
    QString requestingWindowName() const { return m_host.requestingWindow(); }

private:
    void onOk();

    ExtraDescriptionHost& m_host;
    int m_index = -1;
    ExtraDescription m_original;

    QLineEdit* EDK = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

// Shows text in a one-line box whose limit holds for typing only: a longer text read from a file
// is shown whole, so that leaving the box does not cut it.
void setTextWithLimit(QLineEdit* box, const QString& text, int limit);

// Keeps "~" out of a one-line box: in the area files it ends the text.
void refuseTilde(QLineEdit* box);

// Joins a text box's lines with carriage returns, reflows them without or with the indent and
// gives the reflowed lines; unchanged lines keep their bytes.
std::vector<std::string> reflowLines(const QString& text, const std::vector<std::string>& original,
                                     bool indent);

} // namespace quarven
