// SPDX-License-Identifier: MIT
// The Qt backend's application: its start on the chosen display, its title's parts, message
// boxes and loop.
#include "platform/qt/QtBackend.h"

#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPixmap>
#include <QProcess>
#include <algorithm>

#include "platform/qt/ApplicationStyle.h"
#include "platform/qt/PlatformChoice.h"
#include "platform/qt/native.h"

namespace {

// Installed fonts with Greek glyphs; Liberation Sans first, as it keeps Arial's metrics.
const QStringList kGreekSansFonts = {QStringLiteral("Liberation Sans"),
                                     QStringLiteral("DejaVu Sans")};

// The desktop entry that the package installs: it links the running window to its menu entry
// and icon.
const QString kDesktopEntry = QStringLiteral("gr.elegxoi.Elegxoi");

// The Greek texts of Qt's own dialogs and menus, compiled in.
const QString kQtTranslation = QStringLiteral(":/i18n/qt_el.qm");

// How long the desktop may take to say which program opens a type, in milliseconds.
constexpr int kQueryPatience = 5000;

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

std::unique_ptr<Backend> MakeNativeBackend(int& argc, char** argv) {
    return std::make_unique<QtBackend>(argc, argv);
}

QtBackend::QtBackend(int& argc, char** argv)
    : programName_(ProgramName(argc, argv)), arguments_(argv + std::min(argc, 1), argv + argc) {
    const PlatformChoice choice = ChoosePlatform(CurrentDisplaySession());
    if (!choice.error.empty()) {
        failure_ = choice.error;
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
    QApplication::setStyle(new ApplicationStyle);
    InstallAccessibleInterfaces();
    // Only the main form's closing ends the loop, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    // The icon's resource name has no suffix; naming its format spares a lookup in the MIME
    // database, which would otherwise be loaded only to tell what the file is.
    if (QFile::exists(QStringLiteral(":/MAINICON"))) {
        QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/MAINICON"), "PNG")));
    }
}

QtBackend::~QtBackend() = default;

std::u16string QtBackend::ProgramPath() const {
    return QFile::decodeName(programName_.c_str()).toStdU16String();
}

std::u16string QtBackend::LowerCase(std::u16string_view text) const {
    return Q(text).toLower().toStdU16String();
}

void QtBackend::ShowMessage(Native* owner, std::u16string_view title, std::u16string_view text) {
    // A dialog of the main form, so that the window manager keeps it above the form.
    QMessageBox box(QMessageBox::Critical, Q(title), Q(text), QMessageBox::Ok,
                    owner != nullptr ? owner->widget.get() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // Last, as QMessageBox::setWindowModality sets the flags anew.
    box.setWindowFlags(kErrorBoxFlags);
    box.exec();
}

int QtBackend::Run() {
    return QApplication::exec();
}

void QtBackend::Quit() {
    QCoreApplication::quit();
}

void QtBackend::Post(std::function<void()> work) {
    // Without a display there is no loop to run it, and nothing to run it for.
    if (application_) {
        QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
    }
}

// The desktop's program for the file's type, as the freedesktop.org tools tell it; never through
// a shell, which would read the file's name.
OpenResult QtBackend::OpenDocument(std::u16string_view path) {
    const QString file = Q(path);
    const QString type =
        QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryPatience)) {
        query.kill();
        query.waitForFinished();
        return OpenResult::kNoProgram;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0 ||
        query.readAllStandardOutput().trimmed().isEmpty()) {
        return OpenResult::kNoProgram;
    }
    return QProcess::startDetached(QStringLiteral("xdg-open"), {file}) ? OpenResult::kOpened
                                                                       : OpenResult::kFailed;
}
