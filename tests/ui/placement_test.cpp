// SPDX-License-Identifier: MIT
// Where the main window opens, on the screen it is given: at its designed place 511, 191 where
// its frame fits there, else moved just enough to lie wholly on the screen's available area.
// WINDOW_PLACE says which the screen calls for: "designed" or "moved".
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

const QPoint kDesigned(511, 191);

// Whether a span of the frame, [start, start + size), stands where it should within the
// available [low, low + room): at `designed` if it fits there, else against the edge it went
// past, or at `low` when it is larger than the room.
bool JustInside(int start, int size, int designed, int low, int room) {
    if (size >= room) {
        return start == low;
    }
    if (designed >= low && designed + size <= low + room) {
        return start == designed;
    }
    return designed < low ? start == low : start + size == low + room;
}

QString Describe(const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ShowForm1()); }

    void opensWhollyOnScreen() {
        const QString expected = qEnvironmentVariable("WINDOW_PLACE");
        QVERIFY2(expected == "designed" || expected == "moved", "WINDOW_PLACE is not set");
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // The window manager's frame, not only the client area, is what must fit.
            QTRY_VERIFY_WITH_TIMEOUT(
                NativeOf(Form1)->frameGeometry().height() > NativeOf(Form1)->height(), 10000);
        }
        const QRect available = NativeOf(Form1)->screen()->availableGeometry();
        // The window manager may place the frame after a round trip or two.
        QTRY_VERIFY2_WITH_TIMEOUT(
            JustInside(NativeOf(Form1)->frameGeometry().x(),
                       NativeOf(Form1)->frameGeometry().width(), kDesigned.x(), available.x(),
                       available.width()) &&
                JustInside(NativeOf(Form1)->frameGeometry().y(),
                           NativeOf(Form1)->frameGeometry().height(), kDesigned.y(), available.y(),
                           available.height()),
            qPrintable(Describe(NativeOf(Form1)->frameGeometry()) + " on " + Describe(available)),
            10000);
        const QRect frame = NativeOf(Form1)->frameGeometry();
        const bool fitsAtDesigned = available.contains(QRect(kDesigned, frame.size()));
        if (expected == "designed") {
            QVERIFY(fitsAtDesigned);
            QCOMPARE(frame.topLeft(), kDesigned);
        } else {
            QVERIFY2(!fitsAtDesigned, qPrintable(Describe(available)));
            QVERIFY(frame.topLeft() != kDesigned);
        }
        if (frame.width() <= available.width() && frame.height() <= available.height()) {
            QVERIFY2(available.contains(frame),
                     qPrintable(Describe(frame) + " on " + Describe(available)));
        }
        // Only moved: the window keeps its designed client size.
        QCOMPARE(NativeOf(Form1)->size(), QSize(480, 271));
    }
};

ELEGXOI_WINDOW_TEST_MAIN(PlacementTest)

#include "placement_test.moc"
