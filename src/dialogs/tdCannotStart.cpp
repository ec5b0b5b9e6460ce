/*
 * Builds the start-up warning from its form: a 48-pixel standard warning icon, Continue wired to
 * accept, then the fixed dialog frame.
 */
#include "dialogs/tdCannotStart.h"

#include "dialogs/DialogFrame.h"
#include "ui_tdCannotStart.h"

#include <QStyle>

tdCannotStart::tdCannotStart(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdCannotStart>())
{
    ui->setupUi(this);
    ui->Picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    connect(ui->btContinue, &QPushButton::clicked, this, &QDialog::accept);
    SetFixedDialogFrame(*this);
}

tdCannotStart::~tdCannotStart() = default;
