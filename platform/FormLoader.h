// Φορτωτής περιγραφής (form description loader): QUiLoader building a form's controls from its
// description as this platform's control classes, into the form itself.
#pragma once

#include <QList>
#include <QStringList>
#include <QUiLoader>

class FormLoader : public QUiLoader {
public:
    // Builds into `form`, the description's top-level TForm. A control's class is one of the
    // classes of `form`'s published members that is a TControl.
    explicit FormLoader(QWidget& form);

    // Reads `description` into the form. Returns what went wrong, the loader's own warnings
    // included; an empty list means the form was built. Qt's other messages pass on as usual.
    [[nodiscard]] QStringList Load(QIODevice& description);

    // The controls created, in the description's order.
    [[nodiscard]] const QList<QWidget*>& Controls() const { return controls_; }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override;

private:
    QWidget& form_;
    QList<QWidget*> controls_;
    QStringList errors_;
};
