// SPDX-License-Identifier: MIT
#include "platform/TApplication.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>
#include <optional>

#include "checks/exception_message.h"
#include "platform/application_title.h"
#include "platform/qt/ApplicationStyle.h"
#include "platform/qt/PlatformChoice.h"
#include "platform/qt/native.h"
#include "platform/qt/qt_windows1253.h"

struct TApplication::Native {
    // What Qt is given as its arguments: the program's name and the chosen platform, no more.
    std::vector<std::string> qtArguments;
    std::vector<char*> qtArgv;
    int qtArgc = 0;
    std::optional<QApplication> application;
    QTranslator translator;
    QString title;
};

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

std::u16string QtLowerCase(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdU16String();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : native_(std::make_unique<Native>()) {
    const std::string programName = ProgramName(argc, argv);
    native_->title = QString::fromStdU16String(ApplicationTitle(
        QFile::decodeName(programName.c_str()).toStdU16String(), u"/", QtLowerCase));
    title_ = native_->title.toStdString();
    Application = this;
    TControl::SetExceptionDisplay([this](const std::exception& error) { ShowException(error); });
    const PlatformChoice choice = ChoosePlatform(CurrentDisplaySession());
    if (!choice.error.empty()) {
        Complain(choice.error);
        failed_ = true;
        return;
    }
    // Qt would take its own options (-reverse, -geometry, -style, ...) from the command line,
    // but the program has none.
    Native& qt = *native_;
    qt.qtArguments.push_back(programName);
    if (!choice.platform.empty()) {
        qt.qtArguments.insert(qt.qtArguments.end(), {"-platform", choice.platform});
    }
    for (std::string& argument : qt.qtArguments) {
        qt.qtArgv.push_back(argument.data());
    }
    qt.qtArgc = static_cast<int>(qt.qtArgv.size());
    qt.qtArgv.push_back(nullptr);
    qt.application.emplace(qt.qtArgc, qt.qtArgv.data());

    QGuiApplication::setDesktopFileName(kDesktopEntry);
    if (qt.translator.load(kQtTranslation)) {
        QCoreApplication::installTranslator(&qt.translator);
    }
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), kGreekSansFonts);
    QFont::insertSubstitutions(QStringLiteral("Arial"), kGreekSansFonts);
    QApplication::setStyle(new ApplicationStyle);
    // Only the main form's closing ends the loop, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The icon's resource name has no suffix; naming its format spares a lookup in the MIME
    // database, which would otherwise be loaded only to tell what the file is.
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "PNG")));
    }
}

TApplication::~TApplication() {
    TearDown();
}

int TApplication::DispatchMessages() {
    return QApplication::exec();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}

void TApplication::ShowException(std::string_view message) {
    // A dialog of the main form, so that the window manager keeps it above the form.
    QMessageBox box(QMessageBox::Critical, native_->title,
                    DecodeWindows1253(checks::ExceptionMessage(message)), QMessageBox::Ok,
                    mainForm_ != nullptr ? NativeOf(mainForm_) : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Last, as QMessageBox::setWindowModality sets the flags anew.
    box.setWindowFlags(kErrorBoxFlags);
    box.exec();
}

void TApplication::Complain(std::string_view message) const {
    std::fprintf(stderr, "%s: %.*s\n", title_.c_str(), static_cast<int>(message.size()),
                 message.data());
}
