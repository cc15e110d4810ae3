// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

// The yardstick for start-up and memory: about the least a Qt Widgets program with a window
// like the table's costs. One green window filling the work area, two buttons.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(new QPushButton(QStringLiteral("eins"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("zwei"), &window));
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    return application.exec();
}
