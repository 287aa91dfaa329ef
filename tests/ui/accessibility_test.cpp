// SPDX-License-Identifier: MIT
// The main window as a screen reader meets it, through Qt's accessibility interfaces on the
// offscreen platform: the window, the names, descriptions and roles of the controls, the exit
// sign's press action, and the announcement of every verdict when it is shown.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

const QString kCorrect = QString::fromUtf16(u"\u03a3\u03a9\u03a3\u03a4\u039f");     // ΣΩΣΤΟ
const QString kWrong = QString::fromUtf16(u"\u039b\u0391\u0398\u039f\u03a3");       // ΛΑΘΟΣ
const QString kExit = QString::fromUtf16(u"\u0395\u039e\u039f\u0394\u039f\u03a3");  // ΕΞΟΔΟΣ

// An event on Label1 as a screen reader receives it, with what it would read off the label then.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

std::vector<Heard>* heard = nullptr;

void Listen(QAccessibleEvent* event) {
    if (heard == nullptr || event->object() != NativeOf(Form1->Label1)) {
        return;
    }
    QAccessibleInterface* label = event->accessibleInterface();
    heard->push_back({event->type(), label->role(), label->text(QAccessible::Name)});
}

// Whether the verdict `word` was announced: Label1 came into view as a notification of `word`.
bool Announced(const std::vector<Heard>& events, const QString& word) {
    for (const Heard& event : events) {
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification &&
            event.name == word) {
            return true;
        }
    }
    return false;
}

QAccessibleInterface* Accessible(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control);
}

// Types `text` into the edit box, which gets the focus, in place of what it holds.
void Type(const QString& text) {
    NativeOf(Form1->Edit)->setFocus();
    NativeOf(Form1->Edit)->clear();
    QTest::keyClicks(NativeOf(Form1->Edit), text);
    QCOMPARE(NativeOf(Form1->Edit)->text(), text);
}

// Presses afmBut as a user does: a click, or Space or Return once Tab has given it the focus.
void PressAfm(const QString& how) {
    if (how == "click") {
        QTest::mouseClick(NativeOf(Form1->afmBut), Qt::LeftButton);
        return;
    }
    NativeOf(Form1->afmBut)->setFocus();
    QTest::keyClick(NativeOf(Form1->afmBut), how == "Space" ? Qt::Key_Space : Qt::Key_Return);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Form1 != nullptr);
        // What a screen reader's bridge does when it attaches; the offscreen platform has the
        // bridge but no screen reader to turn it on.
        QPlatformAccessibility* bridge =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(bridge != nullptr);
        bridge->setActive(true);
        QAccessible::installUpdateHandler(Listen);
        NativeOf(Form1)->show();
        QVERIFY(QTest::qWaitForWindowActive(NativeOf(Form1)));
    }

    void showsTheWindowAsAFrameNamedByItsCaption() {
        QAccessibleInterface* window = Accessible(NativeOf(Form1));
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), NativeOf(Form1)->windowTitle());
    }

    void namesTheEditBoxWithWhatToTypeAndDescribesItWithTheInstructions() {
        QAccessibleInterface* edit = Accessible(NativeOf(Form1->Edit));
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->role(), QAccessible::EditableText);
        // Αριθμός ΑΦΜ, ΑΜΚΑ ή ΙΒΑΝ (χωρίς κενά-παύλες-κάθετες και χωρίς το GR), with Greek
        // capitals throughout, as the window's instructions write them.
        QCOMPARE(edit->text(QAccessible::Name),
                 QString::fromUtf16(
                     u"\u0391\u03c1\u03b9\u03b8\u03bc\u03cc\u03c2 \u0391\u03a6\u039c, "
                     u"\u0391\u039c\u039a\u0391 \u03ae \u0399\u0392\u0391\u039d "
                     u"(\u03c7\u03c9\u03c1\u03af\u03c2 \u03ba\u03b5\u03bd\u03ac-"
                     u"\u03c0\u03b1\u03cd\u03bb\u03b5\u03c2-\u03ba\u03ac\u03b8\u03b5\u03c4"
                     u"\u03b5\u03c2 \u03ba\u03b1\u03b9 \u03c7\u03c9\u03c1\u03af\u03c2 "
                     u"\u03c4\u03bf GR)"));
        QCOMPARE(edit->text(QAccessible::Description), NativeOf(Form1->Label3)->text());
    }

    void namesTheButtonsWithoutTheCaptionsTonosMarks_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        // The caption begins with two tonos marks (U+0384), which speech and braille would give
        // as they are; the name is the word spelt as Greek spells it.
        QTest::newRow("afmBut") << "afmBut"
                                << QString::fromUtf16(
                                       u"\u0384\u0384\u0395\u03bb\u03b5\u03b3"
                                       u"\u03c7\u03bf\u03c2 \u0391\u03a6\u039c")
                                << QString::fromUtf16(
                                       u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf"
                                       u"\u03c2 \u0391\u03a6\u039c");
        const QString amka = QString::fromUtf16(
            u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 \u0391\u039c\u039a\u0391");
        QTest::newRow("amkaBut") << "amkaBut" << amka << amka;
        const QString iban = QString::fromUtf16(u"\u0388\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2 IBAN");
        QTest::newRow("ibanBut") << "ibanBut" << iban << iban;
    }

    void namesTheButtonsWithoutTheCaptionsTonosMarks() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, name);
        auto* control = NativeOf(Form1)->findChild<ButtonWidget*>(button);
        QVERIFY(control != nullptr);
        QCOMPARE(control->text(), caption);
        QAccessibleInterface* accessible = Accessible(control);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void showsTheExitSignAsAButtonNamedExit() {
        QAccessibleInterface* exit = Accessible(NativeOf(Form1->Image4));
        QVERIFY(exit != nullptr);
        QCOMPARE(exit->role(), QAccessible::Button);
        QCOMPARE(exit->text(QAccessible::Name), kExit);
        QVERIFY(exit->actionInterface() != nullptr);
        QCOMPARE(exit->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }

    void showsTheVerdictPicturesAsGraphicsWithoutActions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("word");
        QTest::newRow("tick") << "Image1" << kCorrect;
        QTest::newRow("cross") << "Image2" << kWrong;
    }

    void showsTheVerdictPicturesAsGraphicsWithoutActions() {
        QFETCH(QString, name);
        QFETCH(QString, word);
        QAccessibleInterface* picture = Accessible(NativeOf(Form1)->findChild<QWidget*>(name));
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), word);
        QVERIFY(picture->actionInterface()->actionNames().isEmpty());
    }

    void showsTheLabelsAsTextAndTheVerdictAsANotification_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("role");
        QTest::newRow("Label2") << "Label2" << int(QAccessible::StaticText);
        QTest::newRow("Label3") << "Label3" << int(QAccessible::StaticText);
        QTest::newRow("Label4") << "Label4" << int(QAccessible::StaticText);
        QTest::newRow("Label1") << "Label1" << int(QAccessible::Notification);
    }

    void showsTheLabelsAsTextAndTheVerdictAsANotification() {
        QFETCH(QString, label);
        QFETCH(int, role);
        auto* control = NativeOf(Form1)->findChild<LabelWidget*>(label);
        QVERIFY(control != nullptr);
        QAccessibleInterface* accessible = Accessible(control);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), control->text());
    }

    void announcesEveryVerdictWhenShown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("word");
        QTest::newRow("well formed, clicked") << "123456783"
                                              << "click" << kCorrect;
        // The same verdict again: the word does not change, yet it is shown anew.
        QTest::newRow("well formed again, Space") << "123456783"
                                                  << "Space" << kCorrect;
        QTest::newRow("wrong, Return") << "123456784"
                                       << "Return" << kWrong;
        QTest::newRow("wrong again, clicked") << "123456784"
                                              << "click" << kWrong;
        QTest::newRow("well formed after wrong, Space") << "123456783"
                                                        << "Space" << kCorrect;
    }

    void announcesEveryVerdictWhenShown() {
        QFETCH(QString, text);
        QFETCH(QString, how);
        QFETCH(QString, word);
        Type(text);
        std::vector<Heard> events;
        heard = &events;
        PressAfm(how);
        heard = nullptr;
        QVERIFY(NativeOf(Form1->Label1)->isVisible());
        QCOMPARE(NativeOf(Form1->Label1)->text(), word);
        QVERIFY(Announced(events, word));
        // Once: the caption is set while the label is out of view.
        QCOMPARE(
            std::count_if(events.begin(), events.end(),
                          [](const Heard& event) { return event.type == QAccessible::ObjectShow; }),
            1);
    }

    void pressingTheExitSignEndsTheMessageLoop() {
        bool timedOut = false;
        QTimer::singleShot(0, [] {
            Accessible(NativeOf(Form1->Image4))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        });
        QTimer::singleShot(20000, [&timedOut] {
            timedOut = true;
            Application->Terminate();
        });
        QCOMPARE(Application->Run(), 0);
        QVERIFY(!timedOut);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }
};

ELEGXOI_WINDOW_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
