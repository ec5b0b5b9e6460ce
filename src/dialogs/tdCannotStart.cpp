#include "dialogs/tdCannotStart.h"

#include "ui_tdCannotStart.h"

#include <QStyle>

tdCannotStart::tdCannotStart(QWidget *parent)
    : QDialog(parent), ui(new Ui::tdCannotStart)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    ui->Picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    connect(ui->btContinue, &QPushButton::clicked, this, &QDialog::accept);
    adjustSize();
    setFixedSize(size());
}

tdCannotStart::~tdCannotStart()
{
    delete ui;
}
