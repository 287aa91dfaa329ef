// SPDX-License-Identifier: MIT
// The three check commands end to end, as the user meets them on the offscreen platform: text
// typed with key events, buttons pressed with the mouse or the keyboard, and what the window then
// shows: the tick and "ΣΩΣΤΟ", the cross and "ΛΑΘΟΣ", or an error box over a cleared display.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "platform/TApplication.h"
#include "platform/qt/qt_windows1253.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

const QString kCorrect = QString::fromUtf16(u"\u03a3\u03a9\u03a3\u03a4\u039f");  // ΣΩΣΤΟ
const QString kWrong = QString::fromUtf16(u"\u039b\u0391\u0398\u039f\u03a3");    // ΛΑΘΟΣ

enum class State { Cleared, ShowsTick, ShowsCross, Inconsistent };

// The verdict display's state, read off the three controls that hold it.
State Shown() {
    const bool tick = NativeOf(Form1->Image1)->isVisible();
    const bool cross = NativeOf(Form1->Image2)->isVisible();
    const bool word = NativeOf(Form1->Label1)->isVisible();
    if (!tick && !cross && !word) {
        return State::Cleared;
    }
    if (tick && !cross && word && NativeOf(Form1->Label1)->text() == kCorrect) {
        return State::ShowsTick;
    }
    if (!tick && cross && word && NativeOf(Form1->Label1)->text() == kWrong) {
        return State::ShowsCross;
    }
    return State::Inconsistent;
}

// What the error box showed, and the display behind it at that moment.
struct ErrorBox {
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    State behind = State::Inconsistent;
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    QString button;
};

// Runs `press` and answers the modal error box, if one opens, with a click on its OK button.
ErrorBox Press(const std::function<void()>& press) {
    ErrorBox box;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&box, &watcher] {
        auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (open == nullptr || !open->isVisible()) {
            return;
        }
        watcher.stop();
        box = {true,
               open->text(),
               open->windowTitle(),
               open->icon(),
               open->textFormat(),
               Shown(),
               open->parentWidget(),
               open->windowHandle()->transientParent(),
               open->windowFlags(),
               open->windowModality(),
               open->button(QMessageBox::Ok)->text()};
        QTest::mouseClick(open->button(QMessageBox::Ok), Qt::LeftButton);
    });
    watcher.start();
    press();
    QCoreApplication::processEvents();
    return box;
}

ErrorBox Click(QWidget* button) {
    return Press([button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// Replaces the edit box's text by typing it, one key press per character; a character beyond
// Latin-1 arrives as the text of a key press, as a keyboard layout or input method sends it.
void Type(const QString& text) {
    NativeOf(Form1->Edit)->setFocus();
    QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.sliced(i, length);
        if (character[0].unicode() >= 0x20 && character[0].unicode() < 0x7F) {
            QTest::keyClick(NativeOf(Form1->Edit), character[0].toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, NativeOf(Form1->Edit), Qt::Key_unknown, character,
                                Qt::NoModifier);
        }
        i += length - 1;
    }
    QCOMPARE(NativeOf(Form1->Edit)->text(), text);
}

QWidget* Button(const QString& name) {
    return NativeOf(Form1)->findChild<QWidget*>(name);
}

QString Message(const QString& piece) {
    return u'\'' + piece + QStringLiteral("' is not a valid integer value.");
}

}  // namespace

Q_DECLARE_METATYPE(State)

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Form1 != nullptr);
        NativeOf(Form1)->show();
        QVERIFY(QTest::qWaitForWindowActive(NativeOf(Form1)));
    }

    void init() {
        // Each case starts from the display as the window opens, set on the controls directly so
        // that no command under test takes part in it.
        NativeOf(Form1->Image1)->hide();
        NativeOf(Form1->Image2)->hide();
        NativeOf(Form1->Label1)->hide();
        NativeOf(Form1->Label1)->setText(QStringLiteral("Label1"));
        Type(QString());
        QCOMPARE(Shown(), State::Cleared);
    }

    void showsTheVerdictOfEachButton_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<State>("expected");
        // the empty edit box
        QTest::newRow("empty, AFM") << ""
                                    << "afmBut" << State::ShowsCross;
        QTest::newRow("empty, IBAN") << ""
                                     << "ibanBut" << State::ShowsCross;
        // a valid AFM judged by each button: the AMKA's date fields 12, 34, 56 are numbers
        QTest::newRow("AFM, AFM") << "123456783"
                                  << "afmBut" << State::ShowsTick;
        QTest::newRow("AFM, AMKA") << "123456783"
                                   << "amkaBut" << State::ShowsCross;
        QTest::newRow("AFM, IBAN") << "123456783"
                                   << "ibanBut" << State::ShowsCross;
        QTest::newRow("AFM bad digit") << "123456784"
                                       << "afmBut" << State::ShowsCross;
        QTest::newRow("AFM leading blank") << " 123456783"
                                           << "afmBut" << State::ShowsTick;
        QTest::newRow("AFM trailing blank") << "123456783 "
                                            << "afmBut" << State::ShowsCross;
        QTest::newRow("AMKA") << "01018012342"
                              << "amkaBut" << State::ShowsTick;
        QTest::newRow("AMKA leap day") << "29020012349"
                                       << "amkaBut" << State::ShowsTick;
        QTest::newRow("AMKA bad digit") << "01018012343"
                                        << "amkaBut" << State::ShowsCross;
        QTest::newRow("IBAN") << "1601101250000000012300695"
                              << "ibanBut" << State::ShowsTick;
        QTest::newRow("IBAN bad digit") << "1601101250000000012300696"
                                        << "ibanBut" << State::ShowsCross;
        // texts that are not numbers, though a letter is worth 0 and blanks shift positions
        QTest::newRow("letter in an AFM") << "A00000000"
                                          << "afmBut" << State::ShowsCross;
        QTest::newRow("hex AFM") << "$FFFFFFFF"
                                 << "afmBut" << State::ShowsCross;
        QTest::newRow("invalid AFM, blank") << "595748906 "
                                            << "afmBut" << State::ShowsCross;
        QTest::newRow("hex day in an AMKA") << "x1018012342"
                                            << "amkaBut" << State::ShowsCross;
        QTest::newRow("blank, invalid AMKA") << " 20789902817"
                                             << "amkaBut" << State::ShowsCross;
        QTest::newRow("letter in an IBAN") << "82O1234567890123456789012"
                                           << "ibanBut" << State::ShowsCross;
    }

    void showsTheVerdictOfEachButton() {
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(State, expected);
        Type(text);
        for (int press = 0; press < 2; ++press) {
            const ErrorBox box = Click(Button(button));
            QVERIFY(!box.shown);
            QCOMPARE(Shown(), expected);
            QCOMPARE(NativeOf(Form1->Edit)->text(), text);
        }
    }

    void showsAFailedDateFieldInAnErrorBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << Message("");
        QTest::newRow("Latin A") << "A1018012342" << Message("A1");
        QTest::newRow("blank in the day") << "1 018012342" << Message("1 ");
        QTest::newRow("Greek capital Alpha")
            << QString::fromUtf16(u"\u03911018012342") << Message(QString::fromUtf16(u"\u03911"));
        QTest::newRow("Greek month") << QString::fromUtf16(u"01\u03bc\u03b7012342")
                                     << Message(QString::fromUtf16(u"\u03bc\u03b7"));
        QTest::newRow("four characters") << "0101" << Message("");
        QTest::newRow("markup stays text") << "<b>1018012342" << Message("<b");
    }

    void showsAFailedDateFieldInAnErrorBox() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Type(text);
        const ErrorBox box = Click(NativeOf(Form1->amkaBut));
        QVERIFY(box.shown);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QString::fromStdString(Application->Title()));
        QCOMPARE(box.title, QStringLiteral("commands_test"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.behind, State::Cleared);
        QCOMPARE(Shown(), State::Cleared);
        QCOMPARE(NativeOf(Form1->Edit)->text(), text);
    }

    // The box belongs to the main window: the window manager keeps it above the window and
    // offers no way to minimise it, which would leave the window blocked with nothing to answer.
    void theErrorBoxIsADialogOfTheWindow() {
        Type(QString());
        const ErrorBox box = Click(NativeOf(Form1->amkaBut));
        QVERIFY(box.shown);
        QCOMPARE(box.parent, NativeOf(Form1));
        QCOMPARE(box.transientParent, NativeOf(Form1)->windowHandle());
        QCOMPARE(box.flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(box.flags & Qt::CustomizeWindowHint);
        QVERIFY(!(box.flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(box.flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(box.flags & Qt::WindowCloseButtonHint);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(box.button, QString::fromUtf16(u"\u0395\u03bd\u03c4\u03ac\u03be\u03b5\u03b9"));
    }

    // A NUL pasted into the edit box is one more byte of the day field, carried whole to the box.
    void showsANulInTheBoxWhole() {
        const QString text = QChar(u'\0') + QStringLiteral("1018012342");
        QGuiApplication::clipboard()->setText(text);
        Type(QString());
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(NativeOf(Form1->Edit)->text(), text);
        const ErrorBox box = Click(NativeOf(Form1->amkaBut));
        QVERIFY(box.shown);
        QCOMPARE(box.text, Message(QChar(u'\0') + QStringLiteral("1")));
        QCOMPARE(box.behind, State::Cleared);
    }

    // The edit box's own menu speaks Greek, as every text of the window does.
    void theEditBoxMenuIsGreek() {
        Type(QStringLiteral("123"));
        const QPoint inside = NativeOf(Form1->Edit)->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, inside,
                                  NativeOf(Form1->Edit)->mapToGlobal(inside));
        QCoreApplication::sendEvent(NativeOf(Form1->Edit), &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList shown;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                shown.append(action->text().section(u'\t', 0, 0));
            }
        }
        menu->close();
        const QStringList greek = {
            QString::fromUtf16(u"&\u0391\u03bd\u03b1\u03af\u03c1\u03b5\u03c3\u03b7"),
            QString::fromUtf16(u"\u0395&\u03c0\u03b1\u03bd\u03ac\u03bb\u03b7\u03c8\u03b7"),
            QString::fromUtf16(u"\u0391\u03c0\u03bf&\u03ba\u03bf\u03c0\u03ae"),
            QString::fromUtf16(u"\u0391\u03bd\u03c4\u03b9&\u03b3\u03c1\u03b1\u03c6\u03ae"),
            QString::fromUtf16(u"\u0395\u03c0\u03b9&\u03ba\u03cc\u03bb\u03bb\u03b7\u03c3\u03b7"),
            QString::fromUtf16(u"\u0394\u03b9\u03b1\u03b3\u03c1\u03b1\u03c6\u03ae"),
            QString::fromUtf16(u"\u0395\u03c0\u03b9\u03bb\u03bf\u03b3\u03ae "
                               u"\u03cc\u03bb\u03c9\u03bd"),
        };
        QCOMPARE(shown, greek);
    }

    // A failing press hides the previous verdict before its box opens, and the window takes
    // commands again once the box is closed.
    void aFailedPressClearsThePreviousVerdict() {
        Type(QStringLiteral("123456783"));
        QVERIFY(!Click(NativeOf(Form1->afmBut)).shown);
        QCOMPARE(Shown(), State::ShowsTick);
        Type(QStringLiteral("1 018012342"));
        const ErrorBox box = Click(NativeOf(Form1->amkaBut));
        QVERIFY(box.shown);
        QCOMPARE(box.behind, State::Cleared);
        QCOMPARE(Shown(), State::Cleared);
        Type(QStringLiteral("01018012342"));
        QVERIFY(!Click(NativeOf(Form1->amkaBut)).shown);
        QCOMPARE(Shown(), State::ShowsTick);
    }

    // The checks see one Windows-1253 byte per character typed; a character outside the code
    // page is one "?", which is neither a digit nor a blank. The error box echoes the bytes of
    // the day field, so it shows what the checks saw.
    void convertsTheTypedTextToTheCodePage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dayField");
        QTest::newRow("Greek small letters with tonos")
            << QString::fromUtf16(u"\u03ac\u03ce018012342") << QString::fromUtf16(u"\u03ac\u03ce");
        QTest::newRow("euro sign")
            << QString::fromUtf16(u"\u20ac1018012342") << QString::fromUtf16(u"\u20ac1");
        QTest::newRow("Greek tonos mark")
            << QString::fromUtf16(u"\u03841018012342") << QString::fromUtf16(u"\u03841");
        QTest::newRow("emoji") << QString::fromUtf16(u"\U0001F6001018012342") << "?1";
        QTest::newRow("combining acute") << QString::fromUtf16(u"1\u0301018012342") << "1?";
        QTest::newRow("full-width digits") << QString::fromUtf16(u"\uff10\uff11018012342") << "??";
        QTest::newRow("superscript digit") << QString::fromUtf16(u"\u00b91018012342") << "?1";
        QTest::newRow("Arabic-Indic digit") << QString::fromUtf16(u"\u06611018012342") << "?1";
    }

    void convertsTheTypedTextToTheCodePage() {
        QFETCH(QString, text);
        QFETCH(QString, dayField);
        Type(text);
        const ErrorBox box = Click(NativeOf(Form1->amkaBut));
        QVERIFY(box.shown);
        QCOMPARE(box.text, Message(dayField));
    }

    // A character outside the code page must not turn into a blank or a digit, or a number
    // followed by it would pass.
    void aCharacterOutsideTheCodePageIsNeitherBlankNorDigit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::newRow("AMKA, emoji") << QString::fromUtf16(u"01018012342\U0001F600") << "amkaBut";
        QTest::newRow("AFM, emoji") << QString::fromUtf16(u"123456783\U0001F600") << "afmBut";
        QTest::newRow("AFM, full-width") << QString::fromUtf16(
                                                u"\uff11\uff12\uff13\uff14\uff15\uff16\uff17"
                                                u"\uff18\uff13")
                                         << "afmBut";
        QTest::newRow("AFM, superscript three")
            << QString::fromUtf16(u"12345678\u00b3") << "afmBut";
        QTest::newRow("IBAN, combining mark")
            << QString::fromUtf16(u"1601101250000000012300695\u0301") << "ibanBut";
    }

    void aCharacterOutsideTheCodePageIsNeitherBlankNorDigit() {
        QFETCH(QString, text);
        QFETCH(QString, button);
        Type(text);
        QVERIFY(!Click(Button(button)).shown);
        QCOMPARE(Shown(), State::ShowsCross);
    }

    void theKeyboardRunsTheCommands() {
        // The error boxes of the cases before took the activation; the keyboard needs it back.
        NativeOf(Form1)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(NativeOf(Form1)));
        Type(QStringLiteral("123456783"));
        // Enter in the edit box presses no button.
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Return);
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Enter);
        QCOMPARE(Shown(), State::Cleared);
        // Tab to the AFM button, Space presses it.
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), NativeOf(Form1->afmBut));
        QVERIFY(!Press([] { QTest::keyClick(NativeOf(Form1->afmBut), Qt::Key_Space); }).shown);
        QCOMPARE(Shown(), State::ShowsTick);
        // On to the AMKA button: its date fields are numbers, nine characters are not eleven.
        QTest::keyClick(NativeOf(Form1->afmBut), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), NativeOf(Form1->amkaBut));
        QVERIFY(!Press([] { QTest::keyClick(NativeOf(Form1->amkaBut), Qt::Key_Space); }).shown);
        QCOMPARE(Shown(), State::ShowsCross);
        QCOMPARE(NativeOf(Form1->Edit)->text(), QStringLiteral("123456783"));
    }

    // Random texts and buttons, as a careless user might try them: after every press the
    // display is in exactly one of its three states, cleared exactly when an error box was shown,
    // and the verdict or the message is the library's on the text's code-page bytes.
    void survivesRandomTextsAndButtons() {
        struct Symbol {
            QString typed;
            std::string byte;
        };
        const std::vector<Symbol> alphabet = {
            {"0", "0"},
            {"1", "1"},
            {"2", "2"},
            {"3", "3"},
            {"4", "4"},
            {"5", "5"},
            {"6", "6"},
            {"7", "7"},
            {"8", "8"},
            {"9", "9"},
            {" ", " "},
            {"-", "-"},
            {"+", "+"},
            {"$", "$"},
            {"x", "x"},
            {"A", "A"},
            {"f", "f"},
            {"<", "<"},
            {"&", "&"},
            {"%s", "%s"},
            {QString::fromUtf16(u"\u0391"), "\xC1"},   // Α
            {QString::fromUtf16(u"\u03c9"), "\xF9"},   // ω
            {QString::fromUtf16(u"\u0390"), "\xC0"},   // ΐ
            {QString::fromUtf16(u"\u20ac"), "\x80"},   // €
            {QString::fromUtf16(u"\u00a0"), "\xA0"},   // no-break space: not a blank
            {QString::fromUtf16(u"\U0001F600"), "?"},  // emoji
            {QString::fromUtf16(u"\uff15"), "?"},      // full-width 5
            {QString::fromUtf16(u"\u0301"), "?"},      // combining acute
        };
        // Well-formed numbers now and then, so that ticks are met too.
        const std::vector<QString> numbers = {"123456783",
                                              "094012834",
                                              "01018012342",
                                              "29021612345",
                                              "1601101250000000012300695",
                                              "8201234567890123456789012"};
        QWidget* const buttons[] = {NativeOf(Form1->afmBut), NativeOf(Form1->amkaBut),
                                    NativeOf(Form1->ibanBut)};
        checks::Verdict (*const checksOf[])(checks::CheckText) = {
            checks::CheckAfm, checks::CheckAmka, checks::CheckIban};

        QRandomGenerator random(20261216);
        int ticks = 0, crosses = 0, boxes = 0;
        for (int round = 0; round < 3000; ++round) {
            QString text;
            std::string bytes;
            if (random.bounded(4) == 0) {
                const QString& number = numbers[random.bounded(int(numbers.size()))];
                const QString pad = random.bounded(3) == 0 ? QStringLiteral(" ") : QString();
                text = random.bounded(2) ? pad + number : number + pad;
                bytes = text.toStdString();
            } else {
                for (int length = random.bounded(14); length > 0; --length) {
                    const Symbol& symbol = alphabet[random.bounded(int(alphabet.size()))];
                    text += symbol.typed;
                    bytes += symbol.byte;
                }
            }
            Type(text);
            const int which = random.bounded(3);
            const ErrorBox box = Click(buttons[which]);

            QString expectedMessage;
            State expected = State::Cleared;
            try {
                expected = checksOf[which](bytes) ? State::ShowsTick : State::ShowsCross;
            } catch (const checks::EConvertError& error) {
                expectedMessage = DecodeWindows1253(error.Message());
            }
            const QByteArray context =
                text.toUtf8() + " with " + buttons[which]->objectName().toLatin1();
            QVERIFY2(Shown() == expected, context.constData());
            QVERIFY2(box.shown == (expected == State::Cleared), context.constData());
            if (box.shown) {
                QVERIFY2(box.text == expectedMessage + u'.', context.constData());
                QVERIFY2(box.behind == State::Cleared, context.constData());
            }
            QVERIFY2(NativeOf(Form1->Edit)->text() == text, context.constData());
            ticks += expected == State::ShowsTick;
            crosses += expected == State::ShowsCross;
            boxes += box.shown;
        }
        QVERIFY(ticks > 0 && crosses > 0 && boxes > 0);
    }

    // The longest text the edit box takes, pasted in, judged by every button.
    void judgesTheLongestText() {
        const QString digits(NativeOf(Form1->Edit)->maxLength(), u'7');
        QGuiApplication::clipboard()->setText(digits);
        Type(QString());
        QTest::keyClick(NativeOf(Form1->Edit), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(NativeOf(Form1->Edit)->text(), digits);
        for (QWidget* button :
             {NativeOf(Form1->afmBut), NativeOf(Form1->amkaBut), NativeOf(Form1->ibanBut)}) {
            QVERIFY(!Click(button).shown);
            QCOMPARE(Shown(), State::ShowsCross);
        }
    }
};

ELEGXOI_WINDOW_TEST_MAIN(CommandsTest)

#include "commands_test.moc"
