/*
 * Runs the sleep dialog. Minutes is written into the spin box each time the dialog is shown, and
 * it is read back only on OK, so Cancel leaves it unchanged. The picture is the panel's sleep
 * glyph, drawn in black at three times its size. Help sends a fixed topic to the hook.
 */
#include "dialogs/tdSnooze.h"

#include "dialogs/DialogFrame.h"
#include "resources/Glyphs.h"
#include "ui_tdSnooze.h"

#include <QPixmap>

tdSnooze::tdSnooze(tHelpHook ShowHelp, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdSnooze>()), fShowHelp(std::move(ShowHelp))
{
    ui->setupUi(this);
    ui->sMinutes->setRange(MinMinutes, MaxMinutes);
    const QImage glyph = PanelGlyph(PanelIconName(PanelIcon::Sleep, 4, true), Qt::black);
    ui->Picture->setPixmap(QPixmap::fromImage(glyph.scaled(glyph.size() * 3)));
    connect(ui->btOk, &QPushButton::clicked, this, &tdSnooze::btOkClick);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btHelp, &QPushButton::clicked, this, &tdSnooze::btHelpClick);
    SetFixedDialogFrame(*this);
}

tdSnooze::~tdSnooze() = default;

void tdSnooze::showEvent(QShowEvent *event)
{
    // The spin box's range bounds this value, so a Minutes of 300 shows as 120 and a Minutes of 0
    // shows as 1.
    ui->sMinutes->setValue(Minutes);
    ui->sMinutes->selectAll();
    QDialog::showEvent(event);
}

void tdSnooze::btOkClick()
{
    // Commits text that was typed but not yet confirmed, so OK takes the number the user sees.
    ui->sMinutes->interpretText();
    Minutes = ui->sMinutes->value();
    accept();
}

void tdSnooze::btHelpClick()
{
    if (fShowHelp)
        fShowHelp(QStringLiteral("Sleep_function"));
}
