#include "dialogs/tdAlarm.h"

#include "controls/MessageService.h"
#include "data/NumberText.h"
#include "dialogs/DialogFrame.h"
#include "ui_tdAlarm.h"

#include <QSignalBlocker>

namespace {

const QColor ClockLit(0, 255, 0);
const QColor ClockUnlit(0, 128, 0);

void SetClockLook(TDisplay &Digit)
{
    Digit.setDigitStyle(TDigitStyle::ds7Seg);
    Digit.setOnColor(ClockLit);
    Digit.setOffColor(ClockUnlit);
    Digit.setBackColor(Qt::black);
    Digit.setPenOnColor(Qt::black);
    Digit.setPenOffColor(Qt::black);
    Digit.setSegWidth(3);
    Digit.setMargin(3);
    Digit.setDigit(u'0');
}

} // namespace

tdAlarm::tdAlarm(const tFavorites &Presets, int CurrentPreset, const tCardBands &Card,
                 tHelpHook ShowHelp, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::tdAlarm>()), fShowHelp(std::move(ShowHelp))
{
    ui->setupUi(this);
    for (TDisplay *digit : {ui->H1, ui->H2, ui->M1, ui->M2})
        SetClockLook(*digit);
    ui->Clock->setStyleSheet(QStringLiteral("#Clock { background-color: black; }"));
    for (QFrame *dot : {ui->Dot1, ui->Dot2})
        dot->setStyleSheet(QStringLiteral("background-color: #00FF00;"));
    FillFavorites(Presets, CurrentPreset, Card);
    UpdateOkButton();
    connect(ui->HH, &QSpinBox::valueChanged, this, &tdAlarm::HHChange);
    connect(ui->MM, &QSpinBox::valueChanged, this, &tdAlarm::MMChange);
    // A typed hour or minute out of range stands as typed until it is taken
    // (Enter, Tab): the clock shows it and OK stays off meanwhile.
    for (TSpinEdit *edit : {ui->HH, ui->MM})
        connect(edit, &TSpinEdit::editTextChanged, this, &tdAlarm::TypedTextChange);
    connect(ui->Favorites, &QComboBox::currentIndexChanged, this, &tdAlarm::FavoritesChange);
    connect(ui->btOk, &QPushButton::clicked, this, &tdAlarm::btOkClick);
    connect(ui->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btHelp, &QPushButton::clicked, this, &tdAlarm::btHelpClick);
    SetFixedDialogFrame(*this);
}

tdAlarm::~tdAlarm() = default;

bool tdAlarm::Playable(const tFavorite &Preset, const tCardBands &Card)
{
    if (Preset.Band == bAM)
        return Card.HasAM;
    // Fixed-width texts, so comparing them as text compares the frequencies.
    const QString text = FormatFrequency(Preset.Freq);
    return Card.HasFM && text >= FormatFrequency(Card.FMMin) && text <= FormatFrequency(Card.FMMax);
}

void tdAlarm::FillFavorites(const tFavorites &Presets, int CurrentPreset, const tCardBands &Card)
{
    int selected = -1;
    for (int n = 1; n <= MaxPreset; ++n) {
        const tFavorite &preset = Presets[n];
        if (!preset.Used || !Playable(preset, Card))
            continue;
        if (n == CurrentPreset)
            selected = ui->Favorites->count();
        ui->Favorites->addItem(TwoDigits(n) + QStringLiteral(" - ") + preset.Name);
    }
    ui->Favorites->setCurrentIndex(selected);
}

void tdAlarm::showEvent(QShowEvent *event)
{
    ui->HH->setValue(Hour);
    ui->MM->setValue(Minute);
    // The hour has the focus when the dialog opens: typing replaces it, as in the sleep dialog.
    ui->HH->selectAll();
    // A spin box keeps quiet when it already holds the value, so the clock is drawn here too.
    ShowClock();
    UpdateOkButton();
    QDialog::showEvent(event);
}

void tdAlarm::ShowClock()
{
    const auto hour = ParseInteger(ui->HH->text());
    const auto minute = ParseInteger(ui->MM->text());
    if (!hour || !minute)
        return;
    const QString hh = TwoDigits(int(*hour));
    const QString mm = TwoDigits(int(*minute));
    ui->H1->setDigit(hh.at(0));
    ui->H2->setDigit(hh.at(1));
    ui->M1->setDigit(mm.at(0));
    ui->M2->setDigit(mm.at(1));
}

void tdAlarm::HHChange()
{
    ShowClock();
    UpdateOkButton();
}

void tdAlarm::TypedTextChange()
{
    // A text that is no number (emptied) leaves the clock and OK as they are.
    if (!ParseInteger(ui->HH->text()) || !ParseInteger(ui->MM->text())) {
        MessageService::Beep();
        return;
    }
    ShowClock();
    UpdateOkButton();
}

void tdAlarm::MMChange()
{
    if (ui->MM->value() == 60) {
        // The minute carries into the hour; a step down from 0 borrows nothing.
        ui->MM->setValue(0);
        ui->HH->setValue(ui->HH->value() == 23 ? 0 : ui->HH->value() + 1);
    }
    ShowClock();
    UpdateOkButton();
}

void tdAlarm::FavoritesChange()
{
    ui->btOk->setEnabled(ui->Favorites->currentIndex() >= 0);
}

void tdAlarm::UpdateOkButton()
{
    const auto hour = ParseInteger(ui->HH->text());
    const auto minute = ParseInteger(ui->MM->text());
    ui->btOk->setEnabled(ui->Favorites->count() > 0 && hour && *hour <= 23 && minute
                         && *minute < 60 && ui->Favorites->currentIndex() >= 0);
}

void tdAlarm::btOkClick()
{
    if (ui->Favorites->currentIndex() < 0)
        return;
    ui->HH->interpretText();
    ui->MM->interpretText();
    Hour = std::uint8_t(ui->HH->value());
    Minute = std::uint8_t(ui->MM->value());
    const int number = ui->Favorites->currentText().left(2).toInt();
    Station = std::uint8_t(number == 0 ? MaxPreset : number);
    accept();
}

void tdAlarm::btHelpClick()
{
    if (fShowHelp)
        fShowHelp(QStringLiteral("The_Alarm_function"));
}
