/*
 * Builds the port-access warning from its form, shows the style's 48-pixel warning icon, makes
 * Continue accept, and fixes the frame.
 */
#include "dialogs/tdGiveIO.h"

#include "dialogs/DialogFrame.h"
#include "ui_tdGiveIO.h"

#include <QStyle>

tdGiveIO::tdGiveIO(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdGiveIO>())
{
    ui->setupUi(this);
    ui->Picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    connect(ui->btContinue, &QPushButton::clicked, this, &QDialog::accept);
    SetFixedDialogFrame(*this);
}

tdGiveIO::~tdGiveIO() = default;
