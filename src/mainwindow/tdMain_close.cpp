#include "mainwindow/tdMain.h"

#include "ui_tdMain.h"

#include <QCloseEvent>
#include <QCoreApplication>

void tdMain::File_Exit()
{
    StopRequest = true;
    close();
}

void tdMain::amExitClick()
{
    close();
}

void tdMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    QCoreApplication::exit(0);
}
