#include "gui/GuiTestSupport.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Set in the environment of the test program started as a child: it only isolates the settings,
// writes one, prints the settings file and ends.
const char* const kChildVariable = "QUARVEN_USER_SETTINGS_CHILD";

int runAsChild(int argc, char** argv) {
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    QSettings settings(QStringLiteral("Quarven"), QStringLiteral("Quarven"));
    settings.setValue(QStringLiteral("probe"), 1);
    settings.sync();
    const QString file = settings.fileName();
    std::printf("%s\n", QFileInfo::exists(file) ? qPrintable(file) : "");
    return 0;
}

} // namespace

class UserSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void settingsDirectoryGoesAwayWithTheTestProgram();
};

void UserSettingsTest::settingsDirectoryGoesAwayWithTheTestProgram() {
    quarven::test::TempDir tmp;
    // A test program killed before it could clean up left its directory (named as earlier runs
    // named it); the next one clears it.
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(ended, &status, 0);
    tmp.write("quarven-gui-settings-" + std::to_string(ended) + "/QtProject.conf", "[General]\n");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(tmp.path()));
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // The child wrote its settings under the temporary directory, and took them with it.
    const QString written = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    QVERIFY2(
        written.startsWith(QString::fromStdString(tmp.path()) + QStringLiteral("/quarven-gui-settings-")),
        qPrintable(written));
    // (Qt may leave its own runtime directory there; it is not the tests'.)
    std::string left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("quarven-gui-settings-", 0) == 0) {
            left += name + " ";
        }
    }
    QVERIFY2(left.empty(), left.c_str());
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsEmpty(kChildVariable)) {
        return runAsChild(argc, argv);
    }
    quarven::test::isolateUserSettings();
    QApplication app(argc, argv);
    UserSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UserSettingsTest.moc"
