#include "platform/TApplication.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>

#include "platform/ApplicationTitle.h"
#include "platform/EFormError.h"
#include "platform/ExceptionMessage.h"
#include "platform/HintStyle.h"
#include "platform/Windows1253.h"

TApplication* Application = nullptr;

namespace {

// Installed fonts with Greek glyphs; Liberation Sans first, as it keeps Arial's metrics.
const QStringList kGreekSansFonts = {QStringLiteral("Liberation Sans"),
                                     QStringLiteral("DejaVu Sans")};

QString ProgramPath(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        return QFile::decodeName(argv[0]);
    }
    return QCoreApplication::applicationFilePath();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : application_(argc, argv), title_(ApplicationTitle(ProgramPath(argc, argv))) {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), kGreekSansFonts);
    QFont::insertSubstitutions(QStringLiteral("Arial"), kGreekSansFonts);
    QApplication::setStyle(new HintStyle);
    // Only the main form's closing ends the loop, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    }
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

bool TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (failed_) {
        return false;
    }
    try {
        form->LoadDescription();
    } catch (const EFormError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title_), error.what());
        failed_ = true;
        return false;
    }
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
    return true;
}

int TApplication::Run() {
    if (failed_ || mainForm_ == nullptr) {
        return 1;
    }
    mainForm_->show();
    return QApplication::exec();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}

void TApplication::ShowException(std::string_view message) {
    QMessageBox box(QMessageBox::Critical, title_, DecodeWindows1253(ExceptionMessage(message)),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
