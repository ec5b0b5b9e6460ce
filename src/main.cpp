#include "mainwindow/tdMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvalo"));
    QApplication::setQuitOnLastWindowClosed(false);
    tdMain window;
    window.show();
    return QApplication::exec();
}
