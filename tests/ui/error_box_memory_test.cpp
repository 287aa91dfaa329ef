// SPDX-License-Identifier: MIT
// The error box gives back what it takes: the program's live heap after a thousand boxes is
// where it was after the first few, on the real window with the box opened and answered as the
// user does it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ELEGXOI_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ELEGXOI_ASAN 1
#endif

#ifdef ELEGXOI_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

// Bytes handed out by the allocator and not yet freed.
std::size_t LiveHeap() {
#ifdef ELEGXOI_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Presses amkaBut on the empty edit box `count` times, answering each error box with OK.
void ShowErrorBoxes(int count) {
    int shown = 0;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&shown] {
        auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (open != nullptr && open->isVisible()) {
            ++shown;
            // Painted as on screen, where the box's icons are drawn and Qt caches their pixmaps.
            (void)open->grab();
            QTest::mouseClick(open->button(QMessageBox::Ok), Qt::LeftButton);
        }
    });
    watcher.start();
    for (int press = 0; press < count; ++press) {
        QTest::mouseClick(NativeOf(Form1->amkaBut), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    QCOMPARE(shown, count);
}

}  // namespace

class ErrorBoxMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(ShowForm1());
        QVERIFY(NativeOf(Form1->Edit)->text().isEmpty());
    }

    void aThousandBoxesKeepNothing() {
        // The first boxes fill Qt's caches of fonts, icons and style data.
        ShowErrorBoxes(10);
        const std::size_t before = LiveHeap();
        ShowErrorBoxes(1000);
        const std::size_t after = LiveHeap();
        qInfo("live heap %zu bytes after 10 boxes, %zu after 1010", before, after);
        // A box's worth of memory kept per box adds megabytes. Qt and Xlib keep a record of
        // some hundred bytes for each window made, which is not ours to give back.
        const std::size_t kSlack = 256 * 1024;
        QVERIFY2(after <= before + kSlack,
                 qPrintable(QStringLiteral("live heap %1 bytes after 10 boxes, %2 after 1010")
                                .arg(before)
                                .arg(after)));
    }
};

ELEGXOI_WINDOW_TEST_MAIN(ErrorBoxMemoryTest)

#include "error_box_memory_test.moc"
