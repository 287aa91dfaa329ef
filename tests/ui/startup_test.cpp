// SPDX-License-Identifier: MIT
// The program started where no display can be opened: one clear line on stderr and status 1,
// not Qt's abort. Run as a child process with the session's variables set case by case.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A display number that no X server on this machine holds.
QString FreeDisplay() {
    for (int number = 79;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void reportsAMissingDisplay_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("reason");
        const QString free = FreeDisplay();
        QTest::newRow("no display at all")
            << ""
            << ""
            << "cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        QTest::newRow("no X server") << free << ""
                                     << "cannot open the display \"" + free + '"';
        QTest::newRow("no compositor") << ""
                                       << "wayland-79"
                                       << "cannot open the Wayland display \"wayland-79\"";
        QTest::newRow("neither") << free << "wayland-79"
                                 << "cannot open the display \"" + free +
                                        "\" nor the Wayland display \"wayland-79\"";
    }

    void reportsAMissingDisplay() {
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, reason);
        const QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (!display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), display);
        }
        if (!waylandDisplay.isEmpty()) {
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ELEGXOI_PROGRAM), {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), "elegxoi: " + reason + '\n');
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(StartupTest)

#include "startup_test.moc"
