// Forms built from their descriptions: binding, the errors of broken descriptions, the one
// dispatch point and the exception display, driven through the real widgets and message loop.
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
#include <functional>
#include <memory>

#include "fixture_forms.h"
#include "platform/EFormError.h"
#include "platform/TApplication.h"
#include "platform/graphics.h"

namespace {

using MakeForm = std::function<std::unique_ptr<TForm>()>;

template <class T>
MakeForm Make() {
    return [] { return std::make_unique<T>(); };
}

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

// The messages that reach the handler installed by the test, passed on to Qt's default one.
QStringList recorded;
QtMessageHandler qtHandler = nullptr;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    recorded.append(message);
    qtHandler(type, context, message);
}

// Installs Record while it lives.
class Recording {
public:
    Recording() {
        recorded.clear();
        qtHandler = qInstallMessageHandler(Record);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording() { qInstallMessageHandler(qtHandler); }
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

Q_DECLARE_METATYPE(MakeForm)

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

    void bindsControlsAndSettings() {
        TThrowingForm form;
        form.LoadDescription();
        QVERIFY(form.Button != nullptr);
        QCOMPARE(form.Button->parentWidget(), &form);
        QCOMPARE(form.Button->objectName(), QStringLiteral("Button"));
        QCOMPARE(form.Button->text(), QStringLiteral("Press"));
        QCOMPARE(form.Button->geometry(), QRect(10, 10, 80, 30));
        QCOMPARE(form.windowTitle(), QStringLiteral("Fixture"));
        QCOMPARE(form.pos(), QPoint(10, 20));
        QCOMPARE(form.size(), QSize(200, 100));
        QCOMPARE(form.DescriptionName(), QStringLiteral(":/TTHROWINGFORM"));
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
        QWidget widget;
        Graphics::SetFontName(widget, named);
        QCOMPARE(widget.font().family(), family);
        if (family != "No Such Family") {
            QCOMPARE(QFontInfo(widget.font()).family().toLower(), family.toLower());
        }
    }

    void showsABmpStoredAsItIs() {
        TUncompressedBmpForm form;
        form.LoadDescription();
        QCOMPARE(form.Picture->PictureSize(), QSize(2, 2));
        QCOMPARE(form.Picture->grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));
    }

    void rejectsBrokenDescriptions_data() {
        QTest::addColumn<MakeForm>("make");
        QTest::addColumn<QString>("message");
        const QString prefix = QStringLiteral("form description :/");
        QTest::newRow("missing") << Make<TNoDescriptionForm>()
                                 << prefix +
                                        "TNODESCRIPTIONFORM: not found among the "
                                        "program's resources";
        QTest::newRow("malformed") << Make<TMalformedForm>() << prefix + "TMALFORMEDFORM: ";
        QTest::newRow("not a form") << Make<TNotAFormForm>()
                                    << prefix +
                                           "TNOTAFORMFORM: the top-level widget 'Form' "
                                           "is a QWidget, not a TForm";
        QTest::newRow("unknown class")
            << Make<TUnknownClassForm>()
            << prefix + "TUNKNOWNCLASSFORM: control 'Slider' has the unknown class QSlider";
        QTest::newRow("control without member")
            << Make<TExtraControlForm>()
            << prefix +
                   "TEXTRACONTROLFORM: the form TExtraControlForm has no member for "
                   "control 'Extra'";
        QTest::newRow("member without control")
            << Make<TMissingControlForm>()
            << prefix +
                   "TMISSINGCONTROLFORM: no control for the member "
                   "TMissingControlForm::Button";
        QTest::newRow("control of another kind")
            << Make<TWrongKindForm>()
            << prefix +
                   "TWRONGKINDFORM: control 'Edit' is a TButton, which the member "
                   "TWrongKindForm::Edit cannot hold";
        QTest::newRow("missing handler")
            << Make<TMissingHandlerForm>()
            << prefix +
                   "TMISSINGHANDLERFORM: the form TMissingHandlerForm has no handler "
                   "noSuchClick for Button.OnClick";
        QTest::newRow("Qt's slot is no handler")
            << Make<TQtSlotForm>()
            << prefix +
                   "TQTSLOTFORM: the form TQtSlotForm has no handler close for "
                   "Button.OnClick";
        QTest::newRow("a slot with a result is no handler")
            << Make<TValueHandlerForm>()
            << prefix +
                   "TVALUEHANDLERFORM: the form TValueHandlerForm has no handler "
                   "countClick for Button.OnClick";
        QTest::newRow("unknown event")
            << Make<TUnknownEventForm>()
            << prefix + "TUNKNOWNEVENTFORM: Button has no event OnDblClick";
        QTest::newRow("the form builder's warning")
            << Make<TBadEnumForm>() << prefix + "TBADENUMFORM: Designer: ";
        QTest::newRow("unknown colour")
            << Make<TBadColorForm>()
            << prefix + "TBADCOLORFORM: Form.FontColor is not a colour of TColor";
        QTest::newRow("truncated JPEG")
            << Make<TTruncatedPictureForm>()
            << prefix +
                   "TTRUNCATEDPICTUREFORM: picture :/fixtures/tick-truncated.jpg: "
                   "Premature end of JPEG file";
        QTest::newRow("compressed BMP broken after its headers")
            << Make<TTruncatedBmpForm>()
            << prefix +
                   "TTRUNCATEDBMPFORM: picture :/truncated/exit.bmp: compressed picture "
                   "damaged";
    }

    void rejectsBrokenDescriptions() {
        QFETCH(MakeForm, make);
        QFETCH(QString, message);
        const std::unique_ptr<TForm> form = make();
        try {
            form->LoadDescription();
            QFAIL("the description loaded");
        } catch (const EFormError& error) {
            const QString what = QString::fromStdString(error.what());
            // A row that ends with ": " leaves the rest to the loader's own wording.
            if (message.endsWith(QStringLiteral(": "))) {
                QVERIFY2(what.startsWith(message) && what.size() > message.size() + 3,
                         qPrintable(what));
            } else {
                QCOMPARE(what, message);
            }
        }
    }

    // Only the form builder's warnings refuse a description; Qt's others are printed as usual.
    void passesOnWarningsThatAreNotTheFormBuilders() {
        const Recording recording;
        TNoisyForm form;
        form.LoadDescription();
        QVERIFY(form.Button != nullptr);
        QCOMPARE(recorded, QStringList{QString::fromLatin1(TNoisyForm::kWarning)});
    }

    // A load that throws leaves the message handler and Qt's library paths as they were.
    void aFailedLoadRestoresWhatItChanged() {
        const QStringList libraryPaths = QCoreApplication::libraryPaths();
        const Recording recording;
        TMissingHandlerForm form;
        QVERIFY_THROWS_EXCEPTION(EFormError, form.LoadDescription());
        QCOMPARE(QCoreApplication::libraryPaths(), libraryPaths);
        qWarning("Designer: after the load");
        QCOMPARE(recorded, QStringList{QStringLiteral("Designer: after the load")});
    }

    // A fatal message while a description loads is printed, and ends the program as Qt's own.
    void aFatalMessageWhileLoadingIsPrinted() {
        QProcess program;
        program.start(QStringLiteral(FORM_START), {QStringLiteral("fatal")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        QVERIFY(QString::fromUtf8(program.readAllStandardError())
                    .contains(QString::fromLatin1(TNoisyForm::kFatal)));
    }

    void startupErrorEndsTheProgram_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing"
                                 << "form_start: form description :/TNODESCRIPTIONFORM: not "
                                    "found among the program's resources\n";
        QTest::newRow("missing handler")
            << "missing-handler"
            << "form_start: form description :/TMISSINGHANDLERFORM: the form "
               "TMissingHandlerForm has no handler noSuchClick for Button.OnClick\n";
    }

    void startupErrorEndsTheProgram() {
        QFETCH(QString, form);
        QFETCH(QString, message);
        QProcess program;
        program.start(QStringLiteral(FORM_START), {form});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(program.readAllStandardError())
                                      .split(u'\n', Qt::SkipEmptyParts)
                                      .filter(QStringLiteral("form_start:"));
        QCOMPARE(lines.join(u'\n') + u'\n', message);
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
        form.LoadDescription();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TButtonForm::message = thrown.toStdString();
        SeenBox seen;
        const BoxWatcher watcher(seen);
        QTest::mouseClick(form.Button, Qt::LeftButton);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.title, QStringLiteral("form_test"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.buttons.size(), 1);
        QVERIFY(seen.modal);
    }

    void showsAnExceptionOfUnknownType() {
        TUnknownThrowForm form;
        form.LoadDescription();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        SeenBox seen;
        const BoxWatcher watcher(seen);
        QTest::keyClick(form.Button, Qt::Key_Space);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.text,
                 QStringLiteral("An exception of an unknown type left an event handler."));
    }

    // A handler that throws leaves the message loop running: the next queued event is handled.
    void theMessageLoopGoesOnAfterAnException() {
        TButtonForm::message = "'x' is not a valid integer value";
        SeenBox seen;
        const BoxWatcher watcher(seen);
        int presses = 0;
        QTimer::singleShot(0, [&] {
            QTest::mouseClick(mainForm_->Button, Qt::LeftButton);
            ++presses;
            QTimer::singleShot(0, [&] {
                QTest::mouseClick(mainForm_->Button, Qt::LeftButton);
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
