#include "platform/FormLoader.h"

#include <QMetaProperty>
#include <QWidget>

#include "platform/TControl.h"

namespace {

// Every warning of the form builder, and only its, begins so.
const QString kFormBuilderWarning = QStringLiteral("Designer: ");

// The form builder reports a malformed property or a value it cannot convert only as a
// warning; a description must hold nothing the platform cannot honour, so while a description
// loads, those warnings are collected as errors. Every other message, a fatal one included,
// goes on to the handler installed before, which is put back however the load ends.
class WarningCapture {
public:
    explicit WarningCapture(QStringList& into) : into_(into), outer_(active) {
        active = this;
        previous_ = qInstallMessageHandler(Capture);
    }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    ~WarningCapture() {
        qInstallMessageHandler(previous_);
        active = outer_;
    }

private:
    static void Capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if ((type == QtWarningMsg || type == QtCriticalMsg) &&
            message.startsWith(kFormBuilderWarning)) {
            active->into_.append(message);
            return;
        }
        active->previous_(type, context, message);
    }

    static inline WarningCapture* active = nullptr;
    QStringList& into_;
    WarningCapture* const outer_;
    QtMessageHandler previous_ = nullptr;
};

// The class among those of `form`'s published members that the description names, if it is a
// control class.
const QMetaObject* ControlClass(const QWidget& form, const QString& className) {
    const QMetaObject& type = *form.metaObject();
    for (int i = 0; i < type.propertyCount(); ++i) {
        const QMetaType member = type.property(i).metaType();
        if ((member.flags() & QMetaType::PointerToQObject) && member.metaObject() != nullptr &&
            className == QLatin1String(member.metaObject()->className())) {
            return member.metaObject();
        }
    }
    return nullptr;
}

}  // namespace

FormLoader::FormLoader(QWidget& form) : form_(form) {
    setTranslationEnabled(false);
}

QStringList FormLoader::Load(QIODevice& description) {
    QStringList warnings;
    const QWidget* root = nullptr;
    {
        const WarningCapture capture(warnings);
        root = load(&description);
    }
    // The loader's warnings only echo an error of ours, when there is one.
    QStringList errors = errors_.isEmpty() ? warnings : errors_;
    if (root == nullptr && errors.isEmpty()) {
        errors.append(errorString().isEmpty() ? QStringLiteral("no form in the description")
                                              : errorString());
    }
    return errors;
}

QWidget* FormLoader::createWidget(const QString& className, QWidget* parent, const QString& name) {
    if (parent == nullptr) {
        // The description's top-level widget is the form itself.
        if (className != QLatin1String("TForm")) {
            errors_.append(QStringLiteral("the top-level widget '%1' is a %2, not a TForm")
                               .arg(name, className));
            return nullptr;
        }
        form_.setObjectName(name);
        return &form_;
    }
    const QMetaObject* type = ControlClass(form_, className);
    QObject* made = type != nullptr ? type->newInstance(Q_ARG(QWidget*, parent)) : nullptr;
    auto* control = qobject_cast<QWidget*>(made);
    if (control == nullptr || dynamic_cast<TControl*>(control) == nullptr) {
        delete made;
        errors_.append(
            QStringLiteral("control '%1' has the unknown class %2").arg(name, className));
        return nullptr;
    }
    control->setObjectName(name);
    controls_.append(control);
    return control;
}
