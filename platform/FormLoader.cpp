#include "platform/FormLoader.h"

#include "platform/TButton.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"
#include "platform/TImage.h"
#include "platform/TLabel.h"

namespace {

// The loader reports a malformed property or a value it cannot convert only as a warning; a
// description must hold nothing the platform cannot honour, so the warnings become errors.
QStringList* capturedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void CaptureWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        previousHandler(type, context, message);
        return;
    }
    capturedWarnings->append(message);
}

}  // namespace

FormLoader::FormLoader(TForm& form) : form_(form) {
    setTranslationEnabled(false);
}

QStringList FormLoader::Load(QIODevice& description) {
    QStringList warnings;
    capturedWarnings = &warnings;
    previousHandler = qInstallMessageHandler(CaptureWarning);
    const QWidget* root = load(&description);
    qInstallMessageHandler(previousHandler);
    capturedWarnings = nullptr;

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
    QWidget* control = nullptr;
    if (className == QLatin1String("TLabel")) {
        control = new TLabel(parent);
    } else if (className == QLatin1String("TEdit")) {
        control = new TEdit(parent);
    } else if (className == QLatin1String("TButton")) {
        control = new TButton(parent);
    } else if (className == QLatin1String("TImage")) {
        control = new TImage(parent);
    } else {
        errors_.append(
            QStringLiteral("control '%1' has the unknown class %2").arg(name, className));
        return nullptr;
    }
    control->setObjectName(name);
    controls_.append(control);
    return control;
}
