#include "dialogs/tdGiveIO.h"

#include "ui_tdGiveIO.h"

#include <QStyle>

tdGiveIO::tdGiveIO(QWidget *parent)
    : QDialog(parent), ui(new Ui::tdGiveIO)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    ui->Picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    connect(ui->btContinue, &QPushButton::clicked, this, &QDialog::accept);
    adjustSize();
    setFixedSize(size());
}

tdGiveIO::~tdGiveIO()
{
    delete ui;
}
