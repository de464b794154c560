/*
 * Runs the compare-on-close for every editor window: it asks through Prompter whether to save a
 * changed working copy, and sets the zone's cancel flag when the close is refused.
 */
#include "ui/QtEditorWindow.h"

#include "ui/QtPrompter.h"
#include "ui/QtText.h"

#include <QCloseEvent>

namespace quarven {

EditorWindow::EditorWindow(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // An empty path means Load never made a working copy, so there is nothing to compare.
    if (m_context.zone.abort || workingCopy().path().empty()) {
        event->accept();
        return;
    }
    // Committed first so the comparison includes the field being typed in.
    commitPendingEdit();
    if (workingCopy().SameAsAreaFile()) {
        event->accept();
        return;
    }
    switch (Prompter::instance().question(this, saveQuestion(), true)) {
    case Prompter::Answer::Yes: {
        const WriteResult written = workingCopy().SaveAndDiscard();
        if (!written.ok) {
            Prompter::instance().error(this, toQt(written.error));
            m_context.zone.cancel = true;
            event->ignore();
            return;
        }
        event->accept();
        return;
    }
    case Prompter::Answer::No:
        event->accept();
        return;
    case Prompter::Answer::Cancel:
        m_context.zone.cancel = true;
        event->ignore();
        return;
    }
}

} // namespace quarven
