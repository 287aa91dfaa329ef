// SPDX-License-Identifier: MIT
// Forms and their controls: font names, pictures and the errors of damaged ones, the exception
// display of event handlers, driven through the real widgets and message loop.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QResource>
#include <QTimer>
#include <QtEndian>
#include <QtTest>
#include <stdexcept>

#include "fixture_forms.h"
#include "platform/EFormError.h"
#include "platform/TApplication.h"
#include "platform/qt/graphics.h"
#include "platform/qt/native.h"

namespace {

// What a message box showed before the watcher closed it with OK.
struct SeenBox {
    int count = 0;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QList<QAbstractButton*> buttons;
    bool modal = false;
};

// Watches for the application's modal message box, records it and clicks its OK button.
class BoxWatcher {
public:
    explicit BoxWatcher(SeenBox& seen) {
        QObject::connect(&timer_, &QTimer::timeout, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            ++seen.count;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.format = box->textFormat();
            seen.buttons = box->buttons();
            seen.modal = box->isModal();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

// The exit sign as the resource compiler stores it, zlib-compressed, in a resource file of its
// own, with the stored length of its data halved: the stream breaks after the picture's headers.
QByteArray TruncatedExitSign() {
    QFile file(QStringLiteral(TRUNCATED_EXIT_RCC));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray rcc = file.readAll();
    // The file's header: "qres", its version, the offsets of its tree and of its data. The data
    // of its one resource begins with the stored length, 32 bits big-endian.
    const auto data = qFromBigEndian<quint32>(rcc.constData() + 12);
    const auto length = qFromBigEndian<quint32>(rcc.constData() + data);
    qToBigEndian<quint32>(length / 2, rcc.data() + data);
    return rcc;
}

}  // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Application->CreateForm(mainForm_);
        QVERIFY(mainForm_ != nullptr);
        truncatedExit_ = TruncatedExitSign();
        QVERIFY(QResource::registerResource(
            reinterpret_cast<const uchar*>(truncatedExit_.constData())));
    }

    void cleanupTestCase() {
        QResource::unregisterResource(reinterpret_cast<const uchar*>(truncatedExit_.constData()));
    }

    // The family a description names becomes an installed one by name, so that Qt draws it
    // without searching its fallbacks. The test machines have the Liberation fonts.
    void fontNamesBecomeInstalledFamilies_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("family");
        // Missing families with substitutes: the first installed substitute
        QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        // Installed families, in any case, and a family with no substitute: kept
        QTest::newRow("installed") << "Liberation Mono"
                                   << "Liberation Mono";
        QTest::newRow("installed, lower case") << "liberation mono"
                                               << "liberation mono";
        QTest::newRow("no substitute") << "No Such Family"
                                       << "No Such Family";
    }

    void fontNamesBecomeInstalledFamilies() {
        QFETCH(QString, named);
        QFETCH(QString, family);
        const QFont font = qt_graphics::QtFont({named.toStdU16String()});
        QCOMPARE(font.family(), family);
        if (family != "No Such Family") {
            QCOMPARE(QFontInfo(font).family().toLower(), family.toLower());
        }
    }

    void showsABmpStoredAsItIs() {
        TPictureForm form("fixtures/red.bmp");
        form.Loaded();
        QCOMPARE(NativeOf(form.Picture)->PictureRect(), QRect(0, 0, 2, 2));
        QCOMPARE(NativeOf(form.Picture)->grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));
    }

    void rejectsDamagedPictures_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated JPEG") << "fixtures/tick-truncated.jpg"
                                        << "picture fixtures/tick-truncated.jpg: Premature "
                                           "end of JPEG file";
        QTest::newRow("compressed BMP broken after its headers")
            << "truncated/exit.bmp"
            << "picture truncated/exit.bmp: compressed picture damaged";
        QTest::newRow("missing") << "fixtures/none.jpg"
                                 << "picture fixtures/none.jpg: not found among the "
                                    "program's resources";
    }

    void rejectsDamagedPictures() {
        QFETCH(QString, picture);
        QFETCH(QString, message);
        TPictureForm form(picture.toStdString());
        try {
            form.Loaded();
            QFAIL("the picture loaded");
        } catch (const EFormError& error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    // A damaged picture stops the start with the reason, before the window shows.
    void aDamagedPictureEndsTheProgram() {
        QProcess program;
        program.start(QStringLiteral(FORM_START));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(program.readAllStandardError())
                                      .split(u'\n', Qt::SkipEmptyParts)
                                      .filter(QStringLiteral("form_start:"));
        QCOMPARE(lines, QStringList{QStringLiteral("form_start: picture "
                                                   "fixtures/tick-truncated.jpg: Premature "
                                                   "end of JPEG file")});
    }

    void showsAnExceptionFromAHandler_data() {
        QTest::addColumn<QByteArray>("thrown");
        QTest::addColumn<QString>("shown");
        QTest::newRow("conversion error")
            << QByteArray("'' is not a valid integer value") << "'' is not a valid integer value.";
        // The message is Windows-1253: a Greek capital Alpha the user typed is byte 0xC1.
        QTest::newRow("Greek bytes")
            << QByteArray(
                   "'\xC1"
                   "1' is not a valid integer value")
            << QString::fromUtf16(u"'\u03911' is not a valid integer value.");
        QTest::newRow("ends with a period") << QByteArray("Done.") << "Done.";
        // Markup is shown as it is typed, never rendered.
        QTest::newRow("markup") << QByteArray("'<b>1</b>' is not a valid integer value")
                                << "'<b>1</b>' is not a valid integer value.";
        QTest::newRow("empty") << QByteArray("") << "";
    }

    void showsAnExceptionFromAHandler() {
        QFETCH(QByteArray, thrown);
        QFETCH(QString, shown);
        TThrowingForm form;
        NativeOf(&form)->show();
        QVERIFY(QTest::qWaitForWindowExposed(NativeOf(&form)));
        TThrowingForm::thrown = [message = thrown.toStdString()] {
            throw std::runtime_error(message);
        };
        SeenBox seen;
        const BoxWatcher watcher(seen);
        QTest::mouseClick(NativeOf(form.Button), Qt::LeftButton);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.title, QStringLiteral("form_test"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons.size(), 1);
        QVERIFY(seen.modal);
    }

    void showsAnExceptionOfUnknownType() {
        TThrowingForm form;
        NativeOf(&form)->show();
        QVERIFY(QTest::qWaitForWindowExposed(NativeOf(&form)));
        TThrowingForm::thrown = [] { throw 42; };
        SeenBox seen;
        const BoxWatcher watcher(seen);
        QTest::keyClick(NativeOf(form.Button), Qt::Key_Space);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.text,
                 QStringLiteral("An exception of an unknown type left an event handler."));
    }

    // A handler that throws leaves the message loop running: the next queued event is handled.
    void theMessageLoopGoesOnAfterAnException() {
        TThrowingForm::thrown = [] {
            throw std::runtime_error("'x' is not a valid integer value");
        };
        SeenBox seen;
        const BoxWatcher watcher(seen);
        int presses = 0;
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(NativeOf(mainForm_->Button), Qt::LeftButton);
            ++presses;
            QTimer::singleShot(0, [&] {
                QTest::mouseClick(NativeOf(mainForm_->Button), Qt::LeftButton);
                ++presses;
                QTimer::singleShot(0, [] { Application->Terminate(); });
            });
        });
        QCOMPARE(Application->Run(), 0);
        QCOMPARE(presses, 2);
        QCOMPARE(seen.count, 2);
    }

private:
    TThrowingForm* mainForm_ = nullptr;
    QByteArray truncatedExit_;
};

int main(int argc, char* argv[]) {
    TApplication application(argc, argv);
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form_test.moc"
