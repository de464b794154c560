#pragma once

#include "store/WorkingCopy.h"
#include "ui/AppContext.h"

#include <QString>
#include <QWidget>

class QCloseEvent;

namespace quarven {

// The common part of the four editor windows (rooms, mobs, objects, zone commands). Each lives in
// a sub-window of the main window's MDI area. Closing it runs the compare-on-close: unless the
// abort flag is set, a working copy that differs from its area file makes it ask the editor's
// question; Yes writes the area file (an error keeps the window open), Cancel keeps the window
// open and sets the cancel flag.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(AppContext& context, QWidget* parent = nullptr);

    virtual AreaKind kind() const = 0;

    // The window's Load: fills its pick lists, makes the working copy, lists the records and shows
    // the first. May end the program (missing definition file).
    virtual void Load() = 0;

    // Commits the field being edited, as leaving it would. Save, Save As, Reload, New/Open, Exit
    // and closing call it first so that the last typed text is never lost.
    virtual void commitPendingEdit() = 0;

    // The working copy the window edits (its path is empty until Load made it).
    virtual const WorkingCopy& workingCopy() const = 0;

    // "Do you want to save the changes to your world file?" and its siblings.
    virtual QString saveQuestion() const = 0;

    // Another window rewrote the working copy (a zone renumbering): rebuild the record list and
    // show its first record. Windows without a record list have nothing to do.
    virtual void reloadWorkingCopy() {}

    AppContext& context() const { return m_context; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& m_context;
};

} // namespace quarven
