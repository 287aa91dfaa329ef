// SPDX-License-Identifier: MIT
// The floor of the startup benchmark: the main window's widgets, texts, fonts and pictures
// written by hand in Qt Widgets, with each picture stored at the size it is shown at. No form
// description is read and no picture is decoded or scaled beyond what any Qt window that shows
// these pictures must do, so the program cannot start faster than this with the same content.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

QFont SansFont(int pixels) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    return font;
}

QLabel* AddLabel(QWidget& window, const QString& text, int left, int top) {
    auto* label = new QLabel(text, &window);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* AddPicture(QWidget& window, const QString& file, QRect box) {
    auto* picture = new QLabel(&window);
    picture->setGeometry(box);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap(file));
    return picture;
}

void AddButton(QWidget& window, const QString& caption, int left) {
    auto* button = new QPushButton(caption, &window);
    button->setGeometry(left, 150, 70, 50);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mainicon.png")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Έλεγχοι στοιχείων"));
    window.setFont(SansFont(11));
    window.move(511, 191);
    window.resize(480, 271);

    AddLabel(window,
             QStringLiteral("Το πρόγραμμα αυτό ελέγχει την ορθότητα του ΑΦΜ του ΑΜΚΑ και του "
                            "ΙΒΑΝ Τραπεζών"),
             16, 32);
    auto* instructions = new QLabel(
        QStringLiteral("Δώστε το ΑΦΜ ή το ΑΜΚΑ ή το ΙΒΑΝ (χωρίς κενά-παύλες-κάθετες και χωρίς "
                       "το GR) και πατήστε το αντίστοιχο πλήκτρο"),
        &window);
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    instructions->setGeometry(56, 60, 330, instructions->heightForWidth(330));
    QLabel* author = AddLabel(window, QStringLiteral("Σκιρταλόπης"), 400, 250);
    QPalette highlight = author->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    author->setPalette(highlight);

    AddPicture(window, QStringLiteral(":/tick-65x65.png"), {400, 96, 70, 65})->hide();
    AddPicture(window, QStringLiteral(":/cross-70x50.png"), {400, 96, 70, 65})->hide();
    AddPicture(window, QStringLiteral(":/exit-55x33.png"), {208, 224, 57, 33})
        ->setToolTip(QStringLiteral("ΕΞΟΔΟΣ"));
    QLabel* verdict = AddLabel(window, QStringLiteral("Label1"), 400, 165);
    verdict->setFont(SansFont(16));
    verdict->setStyleSheet(QStringLiteral("color: red"));
    verdict->setGeometry(400, 165, 70, 20);
    verdict->hide();

    auto* edit = new QLineEdit(&window);
    edit->setFont(SansFont(14));
    edit->setGeometry(100, 96, 265, 24);
    AddButton(window, QStringLiteral("΄΄Ελεγχος\nΑΦΜ"), 100);
    AddButton(window, QStringLiteral("Έλεγχος\nΑΜΚΑ"), 200);
    AddButton(window, QStringLiteral("Έλεγχος\nIBAN"), 300);
    edit->setFocus();

    window.show();
    return QApplication::exec();
}
