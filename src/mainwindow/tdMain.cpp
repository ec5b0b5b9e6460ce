#include "mainwindow/tdMain.h"

#include "ui_tdMain.h"

tdMain::tdMain(QWidget *parent) : QMainWindow(parent), ui(new Ui::tdMain)
{
    ui->setupUi(this);
}

tdMain::~tdMain()
{
    delete ui;
}
