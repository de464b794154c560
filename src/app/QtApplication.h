#pragma once

#include <QApplication>

namespace quarven {

// The application object. An exception that escapes an event handler (a missing definition file
// found while a window loads, or any other failure) ends the program through endProgram with its
// message instead of tearing it down unannounced.
class QtApplication : public QApplication {
    Q_OBJECT
public:
    QtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quarven
