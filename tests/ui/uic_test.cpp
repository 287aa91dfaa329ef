// The window's description compiled by uic, as Qt Designer's users build a form: the generated
// code compiles against the platform's controls, sets every setting on a property that the
// control declares, and builds the same controls with the same settings as the program's loader.
#include <QMetaProperty>
#include <QtTest>
#include <memory>

#include "platform/TApplication.h"
#include "tests/ui/window_test_main.h"
#include "ui/Unit1.h"
#include "ui_TFORM1.h"

namespace {

// The settings that the platform's own classes add to their Qt base class, by name and value.
QVariantMap OwnSettings(const QObject& component) {
    QVariantMap settings;
    const QMetaObject* type = component.metaObject();
    while (QString::fromLatin1(type->className()).startsWith(u'T')) {
        type = type->superClass();
    }
    const QMetaObject& own = *component.metaObject();
    for (int i = type->propertyCount(); i < own.propertyCount(); ++i) {
        const QMetaProperty setting = own.property(i);
        if (!(setting.metaType().flags() & QMetaType::PointerToQObject)) {
            settings.insert(QString::fromLatin1(setting.name()), setting.read(&component));
        }
    }
    for (const QByteArray& name : component.dynamicPropertyNames()) {
        settings.insert(QString::fromLatin1(name), component.property(name));
    }
    return settings;
}

}  // namespace

class UicTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(Form1 != nullptr);
        compiled_ = std::make_unique<TForm>();
        ui_.setupUi(compiled_.get());
    }

    void createsEveryControlInTheDescriptionsOrder() {
        const QStringList names = {"Label2", "Label3", "Label4", "Image1",  "Image2", "Image4",
                                   "Label1", "Edit",   "afmBut", "amkaBut", "ibanBut"};
        QStringList created;
        for (const QObject* control : compiled_->children()) {
            created.append(control->objectName());
        }
        QCOMPARE(created, names);
        QCOMPARE(ui_.afmBut->parent(), compiled_.get());
        QCOMPARE(compiled_->objectName(), QStringLiteral("Form1"));
    }

    // A setting that reached no declared property would be a dynamic property, silently kept
    // and never honoured; only the events are dynamic.
    void setsEverySettingOnADeclaredProperty() {
        QList<const QObject*> components = {compiled_.get()};
        for (const QObject* control : compiled_->children()) {
            components.append(control);
        }
        for (const QObject* component : components) {
            for (const QByteArray& name : component->dynamicPropertyNames()) {
                QVERIFY2(name == "OnClick",
                         qPrintable(component->objectName() + u'.' + QString::fromLatin1(name)));
            }
        }
    }

    void setsThePlatformsOwnSettings() {
        QCOMPARE(compiled_->Left(), 511);
        QCOMPARE(compiled_->Top(), 191);
        QCOMPARE(compiled_->FontName(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(compiled_->FontHeight(), -11);
        QCOMPARE(ui_.Label1->FontColor(), Graphics::clRed);
        QCOMPARE(ui_.Label4->FontColor(), Graphics::clMenuHighlight);
        QVERIFY(!ui_.Label1->AutoSize());
        QCOMPARE(ui_.Edit->FontName(), QStringLiteral("Arial"));
        QCOMPARE(ui_.Edit->FontHeight(), -14);
        QCOMPARE(ui_.Image4->Picture(), QStringLiteral(":/resources/exit.bmp"));
        for (const TImage* image : {ui_.Image1, ui_.Image2, ui_.Image4}) {
            QVERIFY(image->Proportional());
        }
        for (const TButton* button : {ui_.afmBut, ui_.amkaBut, ui_.ibanBut}) {
            QVERIFY(button->wordWrap());
        }
        QCOMPARE(ui_.Label3->wordWrap(), true);
        QCOMPARE(ui_.ibanBut->property("OnClick").toString(), QStringLiteral("ibanButClick"));
    }

    // uic and the program's loader read the description alike.
    void agreesWithTheProgramsLoader_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Form1") << "Form1";
        for (const QObject* control : compiled_->children()) {
            QTest::newRow(qPrintable(control->objectName())) << control->objectName();
        }
    }

    void agreesWithTheProgramsLoader() {
        QFETCH(QString, name);
        const bool form = name == QLatin1String("Form1");
        const QObject* compiled = form ? compiled_.get() : compiled_->findChild<QObject*>(name);
        const QObject* loaded = form ? Form1 : Form1->findChild<QObject*>(name);
        QVERIFY(loaded != nullptr);
        QCOMPARE(OwnSettings(*compiled), OwnSettings(*loaded));
        if (!form) {
            QCOMPARE(compiled->metaObject()->className(), loaded->metaObject()->className());
            const auto* compiledWidget = static_cast<const QWidget*>(compiled);
            const auto* loadedWidget = static_cast<const QWidget*>(loaded);
            QCOMPARE(compiledWidget->property("text"), loadedWidget->property("text"));
            QCOMPARE(compiledWidget->toolTip(), loadedWidget->toolTip());
            QCOMPARE(compiledWidget->accessibleName(), loadedWidget->accessibleName());
            QCOMPARE(compiledWidget->isHidden(), loadedWidget->isHidden());
        }
    }

    void cleanupTestCase() { compiled_.reset(); }

private:
    Ui::TForm1 ui_;
    std::unique_ptr<TForm> compiled_;
};

ELEGXOI_WINDOW_TEST_MAIN(UicTest)

#include "uic_test.moc"
