/*
 * Routes every event through a try block, so a FatalError thrown by a handler ends the program
 * with its own message and any other std::exception ends it with a prefixed one.
 */
#include "app/QtApplication.h"

#include "store/FatalError.h"
#include "ui/QtFatal.h"
#include "ui/QtText.h"

#include <exception>

namespace quarven {

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const FatalError& error) {
        endProgram(nullptr, toQt(error.what()));
    } catch (const std::exception& error) {
        endProgram(nullptr, QStringLiteral("An unexpected error ended Quarven: ") + toQt(error.what()));
    }
    // Reached only after a caught exception, and the event is reported as not handled.
    return false;
}

} // namespace quarven
