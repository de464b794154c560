/*
 * Only the first endProgram call shows a message, tracked by g_ending; every call still exits the
 * event loop with code 1.
 */
#include "ui/QtFatal.h"

#include "ui/QtPrompter.h"

#include <QCoreApplication>

namespace quarven {

namespace {
bool g_ending = false;
}

void endProgram(QWidget* parent, const QString& message) {
    if (!g_ending) {
        g_ending = true;
        Prompter::instance().error(parent, message);
    }
    QCoreApplication::exit(1);
}

bool programEnding() {
    return g_ending;
}

void resetProgramEnding() {
    g_ending = false;
}

} // namespace quarven
