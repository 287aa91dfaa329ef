// SPDX-License-Identifier: MIT
// The main window as the user meets it, on the offscreen platform: its place, texts, fonts,
// pictures, keyboard order, tooltip, and the two ways to end the program.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QResource>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "platform/TApplication.h"
#include "platform/pictures/picture.h"
#include "tests/ui/window_test_main.h"
#include "tests/window_places.h"
#include "ui/Unit1.h"

namespace {

QWidget* Control(const char* name) {
    return NativeOf(Form1)->findChild<QWidget*>(QString::fromLatin1(name));
}

// Qt's coarse timers, which time tooltips, may fire up to 5 % early.
constexpr qint64 Earliest(int milliseconds) {
    return milliseconds - milliseconds / 20;
}

// The tooltips that show and hide, timed from the watch's creation, and the controls that the
// platform asked for one.
class TooltipWatch : public QObject {
public:
    TooltipWatch() {
        clock_.start();
        QCoreApplication::instance()->installEventFilter(this);
    }

    qint64 shownAt = -1;
    QString shownText;
    qint64 hiddenAt = -1;
    int shows = 0;
    QSet<const QObject*> asked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool tip = watched->inherits("QTipLabel");
        if (tip && event->type() == QEvent::Show) {
            ++shows;
            shownAt = clock_.elapsed();
            shownText = QToolTip::text();
        } else if (tip && event->type() == QEvent::Hide && shownAt >= 0 && hiddenAt < 0) {
            hiddenAt = clock_.elapsed();
        } else if (event->type() == QEvent::ToolTip) {
            asked.insert(watched);
        }
        return false;
    }

private:
    QElapsedTimer clock_;
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Form1 != nullptr);
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(Form1));
        NativeOf(Form1)->show();
        QVERIFY(QTest::qWaitForWindowActive(NativeOf(Form1)));
    }

    void opensAtItsPlaceWithItsCaption() {
        QCOMPARE(NativeOf(Form1)->windowTitle(),
                 QString::fromUtf16(u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03b9 "
                                    u"\u03c3\u03c4\u03bf\u03b9\u03c7\u03b5\u03af\u03c9\u03bd"));
        QCOMPARE(NativeOf(Form1)->frameGeometry().topLeft(), QPoint(511, 191));
        // No window manager here: the client area is the outer 496 x 309 less a typical frame.
        QCOMPARE(NativeOf(Form1)->size(), QSize(480, 271));
        QCOMPARE(QString::fromStdString(Application->Title()), QStringLiteral("window_test"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes().value(0), QSize(48, 48));
    }

    void startsEmptyWithTheFocusInTheEditBox() {
        QCOMPARE(NativeOf(Form1->Edit)->text(), QString());
        QCOMPARE(QApplication::focusWidget(), NativeOf(Form1->Edit));
        QVERIFY(!NativeOf(Form1->Image1)->isVisible());
        QVERIFY(!NativeOf(Form1->Image2)->isVisible());
        QVERIFY(!NativeOf(Form1->Label1)->isVisible());
        QCOMPARE(NativeOf(Form1->Label1)->text(), QStringLiteral("Label1"));
        for (QWidget* shown : {static_cast<QWidget*>(NativeOf(Form1->Edit)),
                               static_cast<QWidget*>(NativeOf(Form1->afmBut)),
                               static_cast<QWidget*>(NativeOf(Form1->amkaBut)),
                               static_cast<QWidget*>(NativeOf(Form1->ibanBut)),
                               static_cast<QWidget*>(NativeOf(Form1->Label2)),
                               static_cast<QWidget*>(NativeOf(Form1->Label3)),
                               static_cast<QWidget*>(NativeOf(Form1->Label4)),
                               static_cast<QWidget*>(NativeOf(Form1->Image4))}) {
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        }
    }

    void bindsEveryControl() {
        const QList<QWidget*> members = {
            NativeOf(Form1->Edit),    NativeOf(Form1->afmBut), NativeOf(Form1->amkaBut),
            NativeOf(Form1->ibanBut), NativeOf(Form1->Label2), NativeOf(Form1->Label3),
            NativeOf(Form1->Label4),  NativeOf(Form1->Image1), NativeOf(Form1->Image2),
            NativeOf(Form1->Image4),  NativeOf(Form1->Label1)};
        const QStringList names = {"Edit",   "afmBut", "amkaBut", "ibanBut", "Label2", "Label3",
                                   "Label4", "Image1", "Image2",  "Image4",  "Label1"};
        for (qsizetype i = 0; i < members.size(); ++i) {
            QCOMPARE(members[i], Control(qPrintable(names[i])));
        }
    }

    // A setting of the description that names no property of its control would be kept as a
    // dynamic property, never honoured.
    void setsEverySettingOnADeclaredProperty() {
        QList<const QObject*> components = {NativeOf(Form1)};
        for (const QObject* control : NativeOf(Form1)->children()) {
            components.append(control);
        }
        for (const QObject* component : components) {
            QVERIFY2(component->dynamicPropertyNames().isEmpty(),
                     qPrintable(component->objectName()));
        }
    }

    // The desktop links the running window to its menu entry and icon through this name.
    void namesItsDesktopEntry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("gr.elegxoi.Elegxoi"));
    }

    void placesEachControl_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        for (const WindowPlace& place : kWindowPlaces) {
            QTest::newRow(place.name) << QString::fromLatin1(place.name)
                                      << QRect(place.left, place.top, place.width, place.height);
        }
    }

    void placesEachControl() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(Control(qPrintable(name))->geometry(), geometry);
    }

    // Auto-sized labels keep their left edge and take the size of their text.
    void sizesTheLabelsToTheirText() {
        const QFontMetrics metrics(NativeOf(Form1->Label2)->font());
        QCOMPARE(NativeOf(Form1->Label2)->pos(), QPoint(16, 32));
        QCOMPARE(NativeOf(Form1->Label2)->size(),
                 metrics.size(Qt::TextSingleLine, NativeOf(Form1->Label2)->text()));
        QCOMPARE(NativeOf(Form1->Label4)->pos(), QPoint(400, 250));
        QCOMPARE(NativeOf(Form1->Label4)->size(),
                 metrics.size(Qt::TextSingleLine, NativeOf(Form1->Label4)->text()));
        // Label3 wraps within its designed width into two centred lines.
        QCOMPARE(NativeOf(Form1->Label3)->pos(), QPoint(56, 60));
        QVERIFY(NativeOf(Form1->Label3)->width() <= 330);
        QVERIFY(NativeOf(Form1->Label3)->width() > 250);
        QCOMPARE(NativeOf(Form1->Label3)->height(), 2 * NativeOf(Form1->Label2)->height());
        QVERIFY(NativeOf(Form1->Label3)->wordWrap());
        QCOMPARE(NativeOf(Form1->Label3)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // Label1 keeps its size and centres its word.
        QCOMPARE(NativeOf(Form1->Label1)->size(), QSize(70, 20));
        QCOMPARE(NativeOf(Form1->Label1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

    void showsEveryTextExactly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // Written with escapes: Greek capitals and Latin look-alikes must not be mixed up.
        QTest::newRow("Label2")
            << "Label2"
            << QString::fromUtf16(
                   u"\u03a4\u03bf \u03c0\u03c1\u03cc\u03b3\u03c1\u03b1\u03bc\u03bc\u03b1 "
                   u"\u03b1\u03c5\u03c4\u03cc \u03b5\u03bb\u03ad\u03b3\u03c7\u03b5\u03b9 "
                   u"\u03c4\u03b7\u03bd \u03bf\u03c1\u03b8\u03cc\u03c4\u03b7\u03c4\u03b1 "
                   u"\u03c4\u03bf\u03c5 \u0391\u03a6\u039c \u03c4\u03bf\u03c5 "
                   u"\u0391\u039c\u039a\u0391 \u03ba\u03b1\u03b9 \u03c4\u03bf\u03c5 "
                   u"\u0399\u0392\u0391\u039d "
                   u"\u03a4\u03c1\u03b1\u03c0\u03b5\u03b6\u03ce\u03bd");
        QTest::newRow("Label3")
            << "Label3"
            << QString::fromUtf16(
                   u"\u0394\u03ce\u03c3\u03c4\u03b5 \u03c4\u03bf \u0391\u03a6\u039c "
                   u"\u03ae \u03c4\u03bf \u0391\u039c\u039a\u0391 \u03ae \u03c4\u03bf "
                   u"\u0399\u0392\u0391\u039d (\u03c7\u03c9\u03c1\u03af\u03c2 "
                   u"\u03ba\u03b5\u03bd\u03ac-\u03c0\u03b1\u03cd\u03bb\u03b5\u03c2-"
                   u"\u03ba\u03ac\u03b8\u03b5\u03c4\u03b5\u03c2 \u03ba\u03b1\u03b9 "
                   u"\u03c7\u03c9\u03c1\u03af\u03c2 \u03c4\u03bf GR) \u03ba\u03b1\u03b9 "
                   u"\u03c0\u03b1\u03c4\u03ae\u03c3\u03c4\u03b5 \u03c4\u03bf "
                   u"\u03b1\u03bd\u03c4\u03af\u03c3\u03c4\u03bf\u03b9\u03c7\u03bf "
                   u"\u03c0\u03bb\u03ae\u03ba\u03c4\u03c1\u03bf");
        QTest::newRow("Label4")
            << "Label4"
            << QString::fromUtf16(
                   u"\u03a3\u03ba\u03b9\u03c1\u03c4\u03b1\u03bb\u03cc\u03c0\u03b7\u03c2");
        QTest::newRow("Label1") << "Label1"
                                << "Label1";
        // afmBut begins with two tonos marks U+0384; ibanBut writes IBAN in Latin.
        QTest::newRow("afmBut") << "afmBut"
                                << QString::fromUtf16(
                                       u"\u0384\u0384\u0395\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 "
                                       u"\u0391\u03a6\u039c");
        QTest::newRow("amkaBut")
            << "amkaBut"
            << QString::fromUtf16(
                   u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 \u0391\u039c\u039a\u0391");
        QTest::newRow("ibanBut") << "ibanBut"
                                 << QString::fromUtf16(
                                        u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 IBAN");
    }

    void showsEveryTextExactly() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QWidget* control = Control(qPrintable(name));
        QCOMPARE(control->property("text").toString(), text);
    }

    void usesTheFontsOfTheDescription_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("Form1") << "Form1" << 11;
        QTest::newRow("Label2") << "Label2" << 11;
        QTest::newRow("Label3") << "Label3" << 11;
        QTest::newRow("Label4") << "Label4" << 11;
        QTest::newRow("Label1") << "Label1" << 16;
        QTest::newRow("Edit") << "Edit" << 14;
        QTest::newRow("afmBut") << "afmBut" << 11;
        QTest::newRow("amkaBut") << "amkaBut" << 11;
        QTest::newRow("ibanBut") << "ibanBut" << 11;
    }

    void usesTheFontsOfTheDescription() {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QWidget* widget = name == "Form1" ? NativeOf(Form1) : Control(qPrintable(name));
        QCOMPARE(widget->font().pixelSize(), pixelSize);
        // The font names the installed substitute, which has Greek glyphs and is what is drawn.
        const QFontInfo drawn(widget->font());
        QVERIFY2(drawn.family() == "Liberation Sans" || drawn.family() == "DejaVu Sans",
                 qPrintable(drawn.family()));
        QCOMPARE(widget->font().family(), drawn.family());
        QVERIFY(QFontMetrics(widget->font()).inFontUcs4(0x03A9));
    }

    void colorsTheTexts() {
        QCOMPARE(NativeOf(Form1)->backgroundRole(), QPalette::Window);
        QCOMPARE(NativeOf(Form1->Label2)->foregroundRole(), QPalette::WindowText);
        QCOMPARE(NativeOf(Form1->Label4)->foregroundRole(), QPalette::Highlight);
        QCOMPARE(
            NativeOf(Form1->Label1)->palette().color(NativeOf(Form1->Label1)->foregroundRole()),
            QColor(255, 0, 0));
    }

    void scalesThePicturesInProportion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("tick") << "Image1"
                              << "resources/tick.jpg" << QSize(240, 240) << QRect(0, 0, 65, 65);
        QTest::newRow("cross") << "Image2"
                               << "resources/cross.jpg" << QSize(265, 192) << QRect(0, 0, 70, 50);
        QTest::newRow("exit sign")
            << "Image4"
            << "resources/exit.bmp" << QSize(1280, 768) << QRect(0, 0, 55, 33);
    }

    void scalesThePicturesInProportion() {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        const QResource stored(QStringLiteral(":/") + resource);
        QVERIFY(stored.isValid());
        const Size own = PictureSize(std::string_view(reinterpret_cast<const char*>(stored.data()),
                                                      static_cast<std::size_t>(stored.size())));
        QCOMPARE(QSize(own.width, own.height), picture);
        auto* image = qobject_cast<ImageWidget*>(Control(qPrintable(name)));
        QCOMPARE(image->PictureRect(), shown);
    }

    void namesThePicturesForScreenReaders() {
        QCOMPARE(NativeOf(Form1->Image1)->accessibleName(),
                 QString::fromUtf16(u"\u03a3\u03a9\u03a3\u03a4\u039f"));
        QCOMPARE(NativeOf(Form1->Image2)->accessibleName(),
                 QString::fromUtf16(u"\u039b\u0391\u0398\u039f\u03a3"));
        QCOMPARE(NativeOf(Form1->Image4)->accessibleName(),
                 QString::fromUtf16(u"\u0395\u039e\u039f\u0394\u039f\u03a3"));
    }

    void tabMovesThroughTheEditBoxAndTheButtons() {
        NativeOf(Form1->Edit)->setFocus();
        const QList<QWidget*> order = {NativeOf(Form1->afmBut), NativeOf(Form1->amkaBut),
                                       NativeOf(Form1->ibanBut), NativeOf(Form1->Edit)};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), NativeOf(Form1->ibanBut));
        for (QWidget* passive : {static_cast<QWidget*>(NativeOf(Form1->Label1)),
                                 static_cast<QWidget*>(NativeOf(Form1->Label2)),
                                 static_cast<QWidget*>(NativeOf(Form1->Image1)),
                                 static_cast<QWidget*>(NativeOf(Form1->Image4))}) {
            QCOMPARE(passive->focusPolicy(), Qt::NoFocus);
        }
    }

    void spacePressesTheFocusedButtonAndEnterNone() {
        QSignalSpy afm(NativeOf(Form1->afmBut), &QAbstractButton::clicked);
        QSignalSpy amka(NativeOf(Form1->amkaBut), &QAbstractButton::clicked);
        QSignalSpy iban(NativeOf(Form1->ibanBut), &QAbstractButton::clicked);
        // The AFM button: on the empty edit box its check raises no error box.
        NativeOf(Form1->afmBut)->setFocus();
        QTest::keyClick(NativeOf(Form1->afmBut), Qt::Key_Space);
        QCOMPARE(afm.count(), 1);
        NativeOf(Form1->Edit)->setFocus();
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Return);
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Enter);
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(afm.count() + amka.count() + iban.count(), 1);
        for (ButtonWidget* button :
             {NativeOf(Form1->afmBut), NativeOf(Form1->amkaBut), NativeOf(Form1->ibanBut)}) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("presses");
        // Enter and keypad Enter, as Space
        QTest::newRow("afmBut, Enter")
            << "afmBut" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("afmBut, keypad Enter")
            << "afmBut" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("ibanBut, Enter")
            << "ibanBut" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("ibanBut, keypad Enter")
            << "ibanBut" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        // with Shift, Ctrl or Alt held, Enter is not a press
        QTest::newRow("afmBut, Shift+Enter")
            << "afmBut" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        QTest::newRow("afmBut, Ctrl+Enter")
            << "afmBut" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("afmBut, Alt+keypad Enter")
            << "afmBut" << int(Qt::Key_Enter)
            << Qt::KeyboardModifiers(Qt::AltModifier | Qt::KeypadModifier) << 0;
    }

    // The AFM and IBAN buttons: on the empty edit box their checks raise no error box.
    void enterPressesTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, presses);
        auto* pressed = qobject_cast<ButtonWidget*>(Control(qPrintable(button)));
        QSignalSpy clicks(pressed, &QAbstractButton::clicked);
        pressed->setFocus();
        QTest::keyClick(pressed, Qt::Key(key), modifiers);
        QCOMPARE(clicks.count(), presses);
        QCOMPARE(QApplication::focusWidget(), pressed);
        if (presses > 0) {
            QVERIFY(NativeOf(Form1->Image2)->isVisible());
            QVERIFY(NativeOf(Form1->Label1)->isVisible());
        }
    }

    // Timed by the events themselves rather than by waits, so that a loaded machine, which only
    // makes things late, cannot fail it.
    void showsTheTooltipOverTheExitSignOnly() {
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
        QCOMPARE(NativeOf(Form1->Image4)->toolTipDuration(), TApplication::kHintHidePause);
        TooltipWatch watch;
        QTest::mouseMove(NativeOf(Form1->Image4), QPoint(20, 15));
        QTRY_VERIFY_WITH_TIMEOUT(watch.shownAt >= 0, 30000);
        QCOMPARE(watch.shownText, QString::fromUtf16(u"\u0395\u039e\u039f\u0394\u039f\u03a3"));
        QVERIFY2(watch.shownAt >= Earliest(TApplication::kHintPause),
                 qPrintable(QStringLiteral("shown after %1 ms").arg(watch.shownAt)));
        // It stays up for a while untouched, then hides by itself.
        QTRY_VERIFY_WITH_TIMEOUT(watch.hiddenAt >= 0, 30000);
        QVERIFY2(
            watch.hiddenAt - watch.shownAt >= 1000,
            qPrintable(QStringLiteral("hidden after %1 ms").arg(watch.hiddenAt - watch.shownAt)));

        // Over the buttons and the edit box the platform asks for a tooltip, and none shows.
        for (QWidget* control : {static_cast<QWidget*>(NativeOf(Form1->afmBut)),
                                 static_cast<QWidget*>(NativeOf(Form1->amkaBut)),
                                 static_cast<QWidget*>(NativeOf(Form1->ibanBut)),
                                 static_cast<QWidget*>(NativeOf(Form1->Edit))}) {
            watch.asked.clear();
            QTest::mouseMove(control, control->rect().center());
            QTRY_VERIFY_WITH_TIMEOUT(watch.asked.contains(control), 30000);
            QCoreApplication::processEvents();
            QVERIFY2(!QToolTip::isVisible(), qPrintable(control->objectName()));
        }
        QCOMPARE(watch.shows, 1);
    }

    void keepsEveryControlInPlaceWhenResized() {
        QList<QRect> before;
        for (QWidget* control :
             NativeOf(Form1)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            before.append(control->geometry());
        }
        NativeOf(Form1)->resize(900, 700);
        QTRY_COMPARE(NativeOf(Form1)->size(), QSize(900, 700));
        QList<QRect> after;
        for (QWidget* control :
             NativeOf(Form1)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            after.append(control->geometry());
        }
        QCOMPARE(after, before);
        NativeOf(Form1)->resize(480, 271);
    }

    void clickingTheExitSignEndsTheMessageLoop() {
        bool timedOut = false;
        QTimer::singleShot(0, [] { QTest::mouseClick(NativeOf(Form1->Image4), Qt::LeftButton); });
        QTimer::singleShot(20000, [&timedOut] {
            timedOut = true;
            Application->Terminate();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!timedOut);
    }

    void pressingOnTheExitSignAndReleasingElsewhereDoesNotEnd() {
        bool stillRunning = false;
        QTimer::singleShot(0, [] {
            QTest::mousePress(NativeOf(Form1->Image4), Qt::LeftButton, {}, QPoint(5, 5));
            QTest::mouseRelease(NativeOf(Form1->Image4), Qt::LeftButton, {}, QPoint(100, 5));
        });
        QTimer::singleShot(300, [&stillRunning] {
            stillRunning = true;
            Application->Terminate();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(stillRunning);
    }

    void closingTheWindowEndsTheMessageLoop() {
        bool timedOut = false;
        QTimer::singleShot(0, [] { QVERIFY(NativeOf(Form1)->close()); });
        QTimer::singleShot(20000, [&timedOut] {
            timedOut = true;
            Application->Terminate();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!timedOut);
        QVERIFY(!NativeOf(Form1)->isVisible());
    }
};

ELEGXOI_WINDOW_TEST_MAIN(WindowTest)

#include "window_test.moc"
