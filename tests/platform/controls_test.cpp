// SPDX-License-Identifier: MIT
// The Qt backend's newer controls and services on the offscreen platform, through the real
// widgets, message loop and accessibility interfaces: the progress bar, the Default and Cancel
// buttons' keys, captions in UTF-8, a notification's new text, work queued from other threads,
// the arguments as given and opening a document through the desktop's tools.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "platform/TApplication.h"
#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TLabel.h"
#include "platform/TProgressBar.h"
#include "platform/qt/native.h"
#include "tests/keys_form.h"

namespace {

// The arguments that the test gives the application: a file's name outside any 8-bit code page,
// Qt's own option, which Qt must not take, and bytes that are no UTF-8.
const char* const kArguments[] = {"/tmp/\xCE\x91 \xE4\xB8\xAD\xF0\x9F\x98\x80.xlsx", "-platform",
                                  "x\xFFy"};

std::vector<std::pair<QObject*, QAccessible::Event>> heardEvents;

void Listen(QAccessibleEvent* event) {
    heardEvents.emplace_back(event->object(), event->type());
}

// Writes an executable shell script `name` into `folder`.
bool WriteScript(const QString& folder, const QString& name, const QByteArray& body) {
    QFile script(folder + u'/' + name);
    return script.open(QIODevice::WriteOnly) && script.write("#!/bin/sh\n" + body) > 0 &&
           script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Application->CreateForm(form_);
        QVERIFY(form_ != nullptr);
        QPlatformAccessibility* bridge =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(bridge != nullptr);
        bridge->setActive(true);
        QAccessible::installUpdateHandler(Listen);
        NativeOf(form_)->show();
        QVERIFY(QTest::qWaitForWindowActive(NativeOf(form_)));
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // A screen reader reads a progress bar and its value, as AT-SPI passes them on.
    void theProgressBarIsAProgressBarWithItsValue() {
        form_->Bar->SetMax(1000);
        form_->Bar->SetPosition(250);
        QProgressBar* bar = NativeOf(form_->Bar);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 1000);
        QCOMPARE(bar->value(), 250);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::ProgressBar);
        QVERIFY(accessible->valueInterface() != nullptr);
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), 250);
        QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), 1000);
        form_->Bar->SetPosition(2000);
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), 1000);
    }

    void keysPressTheButtons_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Enter in the edit box: the default")
            << "Edit" << int(Qt::Key_Return) << 0 << "O";
        QTest::newRow("keypad Enter in the edit box")
            << "Edit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "O";
        QTest::newRow("Enter on a button: that button")
            << "Plain" << int(Qt::Key_Return) << 0 << "P";
        QTest::newRow("Enter on the cancel button: that button")
            << "Close" << int(Qt::Key_Return) << 0 << "C";
        QTest::newRow("Shift+Enter: nothing")
            << "Edit" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "";
        QTest::newRow("Escape in the edit box: the cancel")
            << "Edit" << int(Qt::Key_Escape) << 0 << "C";
        QTest::newRow("Escape on the default button: the cancel")
            << "Open" << int(Qt::Key_Escape) << 0 << "C";
        QTest::newRow("Ctrl+Escape: nothing")
            << "Edit" << int(Qt::Key_Escape) << int(Qt::ControlModifier) << "";
    }

    void keysPressTheButtons() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        QWidget* target = focused == "Edit"    ? NativeOf(form_->Edit)
                          : focused == "Plain" ? static_cast<QWidget*>(NativeOf(form_->Plain))
                          : focused == "Open"  ? NativeOf(form_->Open)
                                               : NativeOf(form_->Close);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        form_->pressed.clear();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QString::fromStdString(form_->pressed), pressed);
    }

    void captionsInUtf8ShowEveryCharacter() {
        form_->Summary->SetCaptionUtf8(kArguments[0]);
        form_->SetCaptionUtf8(kArguments[0]);
        const QString shown = QString::fromUtf16(u"/tmp/\u0391 \u4E2D\U0001F600.xlsx");
        QCOMPARE(NativeOf(form_->Summary)->text(), shown);
        QCOMPARE(NativeOf(form_)->windowTitle(), shown);
    }

    // Orca speaks a notification only as it shows: a new text in view is told as a showing again,
    // once; out of view, only its coming into view is.
    void aNotificationsNewTextInViewIsToldAsAShowing() {
        const auto showings = [this] {
            return std::count(heardEvents.begin(), heardEvents.end(),
                              std::make_pair(static_cast<QObject*>(NativeOf(form_->Summary)),
                                             QAccessible::ObjectShow));
        };
        form_->Summary->Hide();
        heardEvents.clear();
        form_->Summary->SetCaption("hidden");
        QCOMPARE(showings(), 0);
        form_->Summary->Show();
        QCOMPARE(showings(), 1);
        form_->Summary->SetCaption("1.204");
        QCOMPARE(showings(), 2);
        QAccessibleInterface* summary =
            QAccessible::queryAccessibleInterface(NativeOf(form_->Summary));
        QCOMPARE(summary->role(), QAccessible::Notification);
        QCOMPARE(summary->text(QAccessible::Name), QStringLiteral("1.204"));
    }

    // Work from threads runs on the main thread, inside the loop, in the order queued, also
    // while a message box's loop runs.
    void queuedWorkRunsInOrderOnTheMainThread() {
        constexpr int kItems = 2000;
        std::vector<int> ran;
        bool elsewhere = false;
        const auto main = std::this_thread::get_id();
        std::vector<std::thread> threads;
        threads.emplace_back([&] {
            for (int i = 0; i < kItems; ++i) {
                Application->Queue([&, i] {
                    ran.push_back(i);
                    elsewhere |= std::this_thread::get_id() != main;
                    if (i + 1 == kItems) {
                        Application->Terminate();
                    }
                });
            }
        });
        QCOMPARE(Application->Run(), 0);
        threads.front().join();
        QVERIFY(!elsewhere);
        QCOMPARE(ran.size(), std::size_t{kItems});
        QVERIFY(std::is_sorted(ran.begin(), ran.end()));
    }

    void queuedWorkRunsInsideAMessageBox() {
        bool ran = false;
        // The box that the thrown message opens stays up until the queued work closes it.
        std::thread([&] {
            Application->Queue([] { throw std::runtime_error("queued"); });
            Application->Queue([&] {
                ran = QApplication::activeModalWidget() != nullptr;
                QApplication::activeModalWidget()->close();
                Application->Terminate();
            });
        }).join();
        QCOMPARE(Application->Run(), 0);
        QVERIFY(ran);
    }

    void theArgumentsAreKeptAsGiven() {
        QCOMPARE(Application->ParamCount(), 3);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(Application->ParamStr(i), std::string(kArguments[i - 1]));
        }
    }

    void aDocumentIsOpenedByTheDesktopsProgramForItsType_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("query");  // what xdg-mime does
        QTest::addColumn<bool>("opener");       // whether there is an xdg-open
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("asked");  // the type that xdg-mime was asked of
        const QString report =
            QString::fromUtf16(u"\u0391 - \u03ad\u03bb\u03b5\u03b3\u03c7\u03bf\u03c2; $(x).xlsx");
        const QByteArray answers = "echo libreoffice-calc.desktop\n";
        QTest::newRow("a workbook") << report << answers << true << int(OpenResult::kOpened)
                                    << "application/vnd.openxmlformats-officedocument."
                                       "spreadsheetml.sheet";
        QTest::newRow("an OpenDocument spreadsheet")
            << "table.ods" << answers << true << int(OpenResult::kOpened)
            << "application/vnd.oasis.opendocument.spreadsheet";
        QTest::newRow("a CSV table")
            << "table.csv" << answers << true << int(OpenResult::kOpened) << "text/csv";
        QTest::newRow("no program for the type")
            << report << QByteArray("echo\n") << true << int(OpenResult::kNoProgram) << "";
        QTest::newRow("xdg-mime fails") << report << QByteArray("echo calc.desktop; exit 3\n")
                                        << true << int(OpenResult::kNoProgram) << "";
        QTest::newRow("no xdg-open")
            << report << answers << false << int(OpenResult::kFailed) << "";
    }

    void aDocumentIsOpenedByTheDesktopsProgramForItsType() {
        QFETCH(QString, file);
        QFETCH(QByteArray, query);
        QFETCH(bool, opener);
        QFETCH(int, result);
        QFETCH(QString, asked);
        QTemporaryDir tools;
        QVERIFY(tools.isValid());
        const QString record = tools.filePath(QStringLiteral("record"));
        QVERIFY(WriteScript(
            tools.path(), QStringLiteral("xdg-mime"),
            "printf '%s\\n' \"$@\" > '" + QFile::encodeName(record) + ".mime'\n" + query));
        if (opener) {
            QVERIFY(WriteScript(tools.path(), QStringLiteral("xdg-open"),
                                "printf '%s' \"$1\" > '" + QFile::encodeName(record) + "'\n"));
        }
        // Only the test's tools, which need nothing but the shell's own commands.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools.path()));
        const QString document = tools.filePath(file);
        const OpenResult opened = Application->OpenDocument(document.toStdString());
        qputenv("PATH", path);
        QCOMPARE(int(opened), result);
        if (!asked.isEmpty()) {
            QFile mime(record + ".mime");
            QVERIFY(mime.open(QIODevice::ReadOnly));
            QCOMPARE(mime.readAll(), "query\ndefault\n" + asked.toUtf8() + '\n');
        }
        if (opened == OpenResult::kOpened) {
            // The detached program writes the path it was given, whole.
            const auto given = [&record] {
                QFile written(record);
                return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll())
                                                         : QString();
            };
            QTRY_COMPARE_WITH_TIMEOUT(given(), document, 30000);
        }
    }

private:
    TKeysForm* form_ = nullptr;
};

int main(int argc, char* argv[]) {
    std::vector<char*> arguments{argv[0]};
    for (const char* argument : kArguments) {
        arguments.push_back(const_cast<char*>(argument));
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    const auto held = std::make_shared<int>(0);
    int status = 0;
    {
        TApplication application(count, arguments.data());
        ControlsTest test;
        status = QTest::qExec(&test, argc, argv);
        Application->Queue([held] { ++*held; });
    }
    // Work still queued when the application ended has been destroyed, and never run.
    if (held.use_count() != 1 || *held != 0) {
        std::fprintf(stderr, "FAIL: work queued at the end was %s\n", *held != 0 ? "run" : "kept");
        return 1;
    }
    return status;
}

#include "controls_test.moc"
