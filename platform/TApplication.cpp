// SPDX-License-Identifier: MIT
#include "platform/TApplication.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <cstdio>

#include "checks/exception_message.h"
#include "checks/primitives.h"
#include "platform/EFormError.h"
#include "platform/HintStyle.h"
#include "platform/PlatformChoice.h"
#include "platform/TControl.h"
#include "platform/application_title.h"
#include "platform/qt_windows1253.h"

TApplication* Application = nullptr;

namespace {

// Installed fonts with Greek glyphs; Liberation Sans first, as it keeps Arial's metrics.
const QStringList kGreekSansFonts = {QStringLiteral("Liberation Sans"),
                                     QStringLiteral("DejaVu Sans")};

// The desktop entry that the package installs: it links the running window to its menu entry
// and icon.
const QString kDesktopEntry = QStringLiteral("gr.elegxoi.Elegxoi");

// The Greek texts of Qt's own dialogs and menus, compiled in.
const QString kQtTranslation = QStringLiteral(":/i18n/qt_el.qm");

// A dialog with a title, a system menu and a close box, but no minimise or maximise box.
constexpr Qt::WindowFlags kErrorBoxFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                           Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

std::string ProgramName(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        return argv[0];
    }
    // QCoreApplication::applicationFilePath() reads the same link, but needs the application.
    return QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).toStdString();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : programName_(ProgramName(argc, argv)),
      title_(ApplicationTitle(QFile::decodeName(programName_.c_str()))) {
    Application = this;
    TControl::SetExceptionDisplay([this](const std::exception& error) { ShowException(error); });
    const PlatformChoice choice = ChoosePlatform(CurrentDisplaySession());
    if (!choice.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title_), choice.error.c_str());
        failed_ = true;
        return;
    }
    // Qt would take its own options (-reverse, -geometry, -style, ...) from the command line,
    // but the program has none.
    qtArguments_.push_back(programName_);
    if (!choice.platform.empty()) {
        qtArguments_.insert(qtArguments_.end(), {"-platform", choice.platform});
    }
    for (std::string& argument : qtArguments_) {
        qtArgv_.push_back(argument.data());
    }
    qtArgc_ = static_cast<int>(qtArgv_.size());
    qtArgv_.push_back(nullptr);
    application_.emplace(qtArgc_, qtArgv_.data());

    QGuiApplication::setDesktopFileName(kDesktopEntry);
    if (translator_.load(kQtTranslation)) {
        QCoreApplication::installTranslator(&translator_);
    }
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), kGreekSansFonts);
    QFont::insertSubstitutions(QStringLiteral("Arial"), kGreekSansFonts);
    QApplication::setStyle(new HintStyle);
    // Only the main form's closing ends the loop, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The icon's resource name has no suffix; naming its format spares a lookup in the MIME
    // database, which would otherwise be loaded only to tell what the file is.
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "PNG")));
    }
}

TApplication::~TApplication() {
    forms_.clear();
    TControl::SetExceptionDisplay({});
    Application = nullptr;
}

bool TApplication::Adopt(std::unique_ptr<TForm> form) {
    try {
        form->Loaded();
    } catch (const EFormError& error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title_), error.what());
        failed_ = true;
        return false;
    }
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
        // Closing the main form terminates the application.
        QObject::connect(mainForm_, &TForm::Closed, mainForm_, [this] { Terminate(); });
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
    // A dialog of the main form, so that the window manager keeps it above the form.
    QMessageBox box(QMessageBox::Critical, title_,
                    DecodeWindows1253(checks::ExceptionMessage(message)), QMessageBox::Ok,
                    mainForm_);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Last, as QMessageBox::setWindowModality sets the flags anew.
    box.setWindowFlags(kErrorBoxFlags);
    box.exec();
}

void TApplication::ShowException(const std::exception& error) {
    // what() ends at the first NUL, which the user may have typed.
    if (const auto* conversion = dynamic_cast<const checks::EConvertError*>(&error)) {
        ShowException(conversion->Message());
    } else {
        ShowException(std::string_view(error.what()));
    }
}
