// SPDX-License-Identifier: MIT
// What the window draws, read off a grab of it on the offscreen platform: the buttons' captions
// wrapped onto two lines, the labels' texts, the exit sign, and the tick or the cross with the
// red verdict word once a check has run. Glyphs vary with the installed fonts and their hinting,
// so each check looks for ink or colour in a region rather than at exact pixels.
#include <QApplication>
#include <QtTest>
#include <functional>

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

using ColourTest = std::function<bool(QColor)>;

bool Dark(QColor colour) {
    return qGray(colour.rgb()) < 110;
}

bool Red(QColor colour) {
    return colour.red() > 170 && colour.green() < 90 && colour.blue() < 90;
}

bool White(QColor colour) {
    return qGray(colour.rgb()) > 230;
}

bool Green(QColor colour) {
    return colour.green() > 90 && colour.green() > colour.red() + 50 &&
           colour.green() > colour.blue() + 50;
}

bool PaleBlue(QColor colour) {
    return colour.blue() > 150 && colour.blue() > colour.red() + 25;
}

// The part of `region` that `test` picks out, as a count and the bounding rectangle.
struct Ink {
    int count = 0;
    QRect bounds;
};

Ink Find(const QImage& image, const QRect& region, const ColourTest& test) {
    Ink ink;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (test(image.pixelColor(x, y))) {
                ++ink.count;
                ink.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

QImage Grab() {
    return NativeOf(Form1)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where `image`'s picture is drawn, in the window's coordinates.
QRect Drawn(const ImageWidget* image) {
    return image->PictureRect().translated(image->pos());
}

// Replaces the edit box's text by typing it, then presses `button` with the mouse.
void Check(const QString& text, ButtonWidget* button) {
    NativeOf(Form1->Edit)->setFocus();
    QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Delete);
    QTest::keyClicks(NativeOf(Form1->Edit), text);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

}  // namespace

class PaintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(ShowForm1());
        QCOMPARE(NativeOf(Form1)->devicePixelRatio(), 1.0);
    }

    // No caption fits on one line within its button's face, so wrapped it takes two lines, both
    // within the face and centred in it; one line would be clipped at the sides.
    void wrapsEachButtonsCaptionOnTwoLines_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("afmBut") << "afmBut";
        QTest::newRow("amkaBut") << "amkaBut";
        QTest::newRow("ibanBut") << "ibanBut";
    }

    void wrapsEachButtonsCaptionOnTwoLines() {
        QFETCH(QString, name);
        auto* button = NativeOf(Form1)->findChild<ButtonWidget*>(name);
        const QFontMetrics metrics(button->font());
        // Inside the bevel.
        const QRect face = button->geometry().adjusted(4, 4, -4, -4);
        QVERIFY(metrics.horizontalAdvance(button->text()) > face.width());
        const Ink caption = Find(Grab(), face, Dark);
        QVERIFY(caption.count > 20);
        QVERIFY2(caption.bounds.height() > metrics.height(),
                 qPrintable(QStringLiteral("ink %1 px high").arg(caption.bounds.height())));
        QVERIFY(caption.bounds.height() <= 2 * metrics.lineSpacing());
        QVERIFY(caption.bounds.left() > face.left());
        QVERIFY(caption.bounds.right() < face.right());
        QVERIFY(qAbs(caption.bounds.center().x() - face.center().x()) <= 3);
        QVERIFY(qAbs(caption.bounds.center().y() - face.center().y()) <= 3);
    }

    void drawsTheLabelsTexts() {
        const QImage window = Grab();
        // Label2 on one line, in the window's text colour.
        const Ink title = Find(window, NativeOf(Form1->Label2)->geometry(), Dark);
        QVERIFY(title.count > 100);
        QVERIFY(title.bounds.width() > NativeOf(Form1->Label2)->width() * 9 / 10);
        QVERIFY(title.bounds.height() <= QFontMetrics(NativeOf(Form1->Label2)->font()).height());
        // Label3 wrapped onto two lines.
        const Ink instructions = Find(window, NativeOf(Form1->Label3)->geometry(), Dark);
        QVERIFY(instructions.count > 100);
        QVERIFY(instructions.bounds.height() >
                QFontMetrics(NativeOf(Form1->Label3)->font()).height());
        // Label4 in the highlight colour, not the window's text colour.
        const QColor highlight = NativeOf(Form1->Label4)->palette().color(QPalette::Highlight);
        const auto nearHighlight = [&highlight](QColor colour) {
            return qAbs(colour.red() - highlight.red()) < 40 &&
                   qAbs(colour.green() - highlight.green()) < 40 &&
                   qAbs(colour.blue() - highlight.blue()) < 40;
        };
        QVERIFY(Find(window, NativeOf(Form1->Label4)->geometry(), nearHighlight).count > 10);
        QCOMPARE(Find(window, NativeOf(Form1->Label4)->geometry(), Dark).count, 0);
    }

    // The exit sign fills its scaled size from the box's top-left corner, and no more.
    void drawsTheExitSign() {
        const QImage window = Grab();
        const QRect sign = Drawn(NativeOf(Form1->Image4));
        QCOMPARE(sign.size(), QSize(55, 33));
        QVERIFY(Find(window, sign, Green).count > sign.width() * sign.height() / 3);
        const QRect beside(sign.right() + 1, sign.top(),
                           NativeOf(Form1->Image4)->width() - sign.width(), sign.height());
        QCOMPARE(Find(window, beside, Green).count, 0);
    }

    // Neither verdict picture nor word is drawn before a check.
    void drawsNoVerdictAtStart() {
        const QImage window = Grab();
        const QRect verdict =
            NativeOf(Form1->Image1)->geometry() | NativeOf(Form1->Label1)->geometry();
        QCOMPARE(Find(window, verdict, Red).count, 0);
        QCOMPARE(Find(window, verdict, PaleBlue).count, 0);
    }

    // After a check, its picture in its own colours with its mark in the middle, none of the
    // other picture's colour, and the red word centred below.
    void drawsTheVerdictOfACheck() {
        const struct {
            QString text;
            const ImageWidget* picture;
            QSize size;
            ColourTest face;
            ColourTest mark;
            ColourTest other;
        } verdicts[] = {
            // the tick: a pale blue button with a dark check mark
            {QStringLiteral("123456783"), NativeOf(Form1->Image1), {65, 65}, PaleBlue, Dark, Red},
            // the cross: a red disc with a white X
            {QStringLiteral("123456784"), NativeOf(Form1->Image2), {70, 50}, Red, White, PaleBlue},
        };
        for (const auto& verdict : verdicts) {
            Check(verdict.text, NativeOf(Form1->afmBut));
            QVERIFY(verdict.picture->isVisible());
            const QImage window = Grab();
            const QRect drawn = Drawn(verdict.picture);
            QCOMPARE(drawn.size(), verdict.size);
            const QRect middle(drawn.topLeft() + QPoint(drawn.width() / 3, drawn.height() / 3),
                               drawn.size() / 3);
            QVERIFY2(Find(window, drawn, verdict.face).count > drawn.width() * drawn.height() / 6,
                     qPrintable(verdict.text));
            QVERIFY2(
                Find(window, middle, verdict.mark).count > middle.width() * middle.height() / 4,
                qPrintable(verdict.text));
            QVERIFY2(Find(window, verdict.picture->geometry(), verdict.other).count == 0,
                     qPrintable(verdict.text));
            const QRect label = NativeOf(Form1->Label1)->geometry();
            const Ink word = Find(window, label, Red);
            QVERIFY2(word.count > 30, qPrintable(verdict.text));
            QVERIFY2(qAbs(word.bounds.center().x() - label.center().x()) <= 3,
                     qPrintable(verdict.text));
        }
    }
};

ELEGXOI_WINDOW_TEST_MAIN(PaintingTest)

#include "painting_test.moc"
