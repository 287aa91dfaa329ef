// SPDX-License-Identifier: MIT
// The yardstick of the startup benchmark: a Qt window of the main window's outer size with
// nothing in it, started the same way.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(496, 309);
    window.show();
    return QApplication::exec();
}
