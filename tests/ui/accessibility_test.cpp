// The main window as a screen reader meets it, through Qt's accessibility interfaces on the
// offscreen platform: the names and roles of the controls, the exit sign's press action, and the
// announcement of the verdict when it is shown.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"

namespace {

const QString kCorrect = QString::fromUtf16(u"\u03a3\u03a9\u03a3\u03a4\u039f");     // ΣΩΣΤΟ
const QString kWrong = QString::fromUtf16(u"\u039b\u0391\u0398\u039f\u03a3");       // ΛΑΘΟΣ
const QString kExit = QString::fromUtf16(u"\u0395\u039e\u039f\u0394\u039f\u03a3");  // ΕΞΟΔΟΣ

// An event as a screen reader receives it, with what it would read off the label at that moment.
struct Heard {
    QAccessible::Event type;
    bool visible;
    QString name;
};

std::vector<Heard>* heard = nullptr;

void Listen(QAccessibleEvent* event) {
    if (heard == nullptr || event->object() != Form1->Label1) {
        return;
    }
    heard->push_back({event->type(), Form1->Label1->isVisible(),
                      event->accessibleInterface()->text(QAccessible::Name)});
}

// Whether the verdict `word` was announced: a name change on Label1 while it shows `word`.
bool Announced(const std::vector<Heard>& events, const QString& word) {
    for (const Heard& event : events) {
        if (event.type == QAccessible::NameChanged && event.visible && event.name == word) {
            return true;
        }
    }
    return false;
}

QAccessibleInterface* Accessible(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control);
}

void Type(const QString& text) {
    Form1->Edit->clear();
    QTest::keyClicks(Form1->Edit, text);
    QCOMPARE(Form1->Edit->text(), text);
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
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void namesTheEditBoxWithWhatToType() {
        QAccessibleInterface* edit = Accessible(Form1->Edit);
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
    }

    void showsTheExitSignAsAButtonNamedExit() {
        QAccessibleInterface* exit = Accessible(Form1->Image4);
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
        QAccessibleInterface* picture = Accessible(Form1->findChild<QWidget*>(name));
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), word);
        QVERIFY(picture->actionInterface()->actionNames().isEmpty());
    }

    void announcesTheVerdictWhenShown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("well formed") << "123456783" << kCorrect;
        QTest::newRow("wrong") << "123456784" << kWrong;
        // The same verdict again: the word does not change, yet it is shown anew.
        QTest::newRow("wrong again") << "123456784" << kWrong;
        QTest::newRow("well formed after wrong") << "123456783" << kCorrect;
    }

    void announcesTheVerdictWhenShown() {
        QFETCH(QString, text);
        QFETCH(QString, word);
        Type(text);
        std::vector<Heard> events;
        heard = &events;
        QTest::mouseClick(Form1->afmBut, Qt::LeftButton);
        heard = nullptr;
        QVERIFY(Form1->Label1->isVisible());
        QCOMPARE(Form1->Label1->text(), word);
        QVERIFY(Announced(events, word));
    }

    void pressingTheExitSignEndsTheMessageLoop() {
        bool timedOut = false;
        QTimer::singleShot(0, [] {
            Accessible(Form1->Image4)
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
