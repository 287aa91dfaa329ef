// SPDX-License-Identifier: MIT
// The program takes no options: Qt's own (-reverse, -geometry, -style, ...) typed on the command
// line change nothing, and the title still comes from the file name the program was started
// under. The application is made here with such a command line, as main() would make it.
#include <QApplication>
#include <QProxyStyle>
#include <QtTest>
#include <array>

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

char kProgram[] = "/opt/Checks.d/ELEGXOI.BIN";
char kReverse[] = "-reverse";
char kGeometry[] = "-geometry";
char kGeometryValue[] = "200x100+7+9";
char kWindowGeometry[] = "-qwindowgeometry";
char kWindowTitle[] = "-qwindowtitle";
char kTitleValue[] = "Other";
char kStyle[] = "-style";
char kStyleValue[] = "windows";
char kPlatform[] = "-platform";
char kPlatformValue[] = "minimal";

std::array<char*, 12> commandLine = {kProgram,        kReverse,       kGeometry,    kGeometryValue,
                                     kWindowGeometry, kGeometryValue, kWindowTitle, kTitleValue,
                                     kStyle,          kStyleValue,    kPlatform,    kPlatformValue};
int commandLineCount = static_cast<int>(commandLine.size());

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ShowForm1()); }

    void leavesTheCommandLineAsItIs() {
        QCOMPARE(commandLineCount, 12);
        QCOMPARE(QByteArray(commandLine[1]), QByteArray("-reverse"));
        QCOMPARE(QCoreApplication::arguments(), QStringList{QString::fromLatin1(kProgram)});
    }

    void takesTheTitleFromTheProgramName() {
        QCOMPARE(QString::fromStdString(Application->Title()), QStringLiteral("Elegxoi"));
    }

    void ignoresQtsOptions() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(NativeOf(Form1)->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(NativeOf(Form1)->frameGeometry().topLeft(), QPoint(511, 191));
        QCOMPARE(NativeOf(Form1)->size(), QSize(480, 271));
        QCOMPARE(NativeOf(Form1)->windowTitle(),
                 QString::fromUtf16(u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03b9 "
                                    u"\u03c3\u03c4\u03bf\u03b9\u03c7\u03b5\u03af\u03c9\u03bd"));
        const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(style != nullptr);
        QVERIFY(style->baseStyle()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive));
    }
};

int main(int argc, char* argv[]) {
    TApplication application(commandLineCount, commandLine.data());
    Application->CreateForm(Form1);
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"
