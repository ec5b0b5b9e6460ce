/*
 * Builds the about box from its form, with the icon taken from AppIconImage(false) and a single
 * line joining version and release date. The Continue button accepts the dialog.
 */
#include "dialogs/tdAbout.h"

#include "dialogs/DialogFrame.h"
#include "resources/Glyphs.h"
#include "ui_tdAbout.h"

#include <QPixmap>

tdAbout::tdAbout(const QString &Version, const QString &ReleaseDate, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdAbout>())
{
    ui->setupUi(this);
    ui->Icon->setPixmap(QPixmap::fromImage(AppIconImage(false)));
    ui->LVersion->setText(QStringLiteral("Ver. ") + Version + QStringLiteral(" - ") + ReleaseDate);
    connect(ui->btContinue, &QPushButton::clicked, this, &QDialog::accept);
    SetFixedDialogFrame(*this);
}

tdAbout::~tdAbout() = default;
