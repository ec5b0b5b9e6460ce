#include "controls/ReadoutPanelLayout.h"

#include "controls/TDisplay.h"

#include <QWidget>

#include <array>

namespace {

constexpr int DigitTop = 10;
constexpr int DigitWidth = ReadoutPanelLayout::DigitSize.width();
constexpr int DigitHeight = ReadoutPanelLayout::DigitSize.height();

constexpr QRect Digit(int left) { return {left, DigitTop, DigitWidth, DigitHeight}; }

// The digits stand edge to edge with the decimal point in a gap of its own after the third;
// the separator runs right under them and the icons, the signal and the clock under that.
constexpr std::array<ReadoutPanelLayout::Place, 19> PanelPlaces{{
    {"Station", {4, 0, 226, 13}},
    {"StationNum", {246, 0, 50, 13}},
    {"Dig1", Digit(4)},
    {"Dig2", Digit(38)},
    {"Dig3", Digit(72)},
    {"Point", {107, 50, 5, 5}},
    {"Dig4", Digit(113)},
    {"Dig5", Digit(147)},
    {"Dig6", Digit(181)},
    {"AM_FM", {244, 18, 52, 14}},
    {"HZ", {244, 36, 52, 14}},
    {"Sep", {5, DigitTop + DigitHeight, 290, 1}},
    {"icMusicOnOff", {4, 58, 11, 11}},
    {"icAlarmOnOff", {17, 58, 11, 11}},
    {"icSleepOnOff", {30, 58, 11, 11}},
    {"icProgOnOff", {43, 58, 26, 11}},
    {"Tuned", {80, 57, 60, 12}},
    {"icScan", {80, 58, 16, 11}},
    {"HHMMSS", {200, 57, 96, 12}},
}};

} // namespace

std::span<const ReadoutPanelLayout::Place> ReadoutPanelLayout::Places() { return PanelPlaces; }

QRect ReadoutPanelLayout::PlaceOf(const QString &Name)
{
    for (const Place &p : PanelPlaces)
        if (Name == QLatin1String(p.Name))
            return p.At;
    return {};
}

void ReadoutPanelLayout::Apply(QWidget *Panel)
{
    Panel->resize(PanelSize);
    for (const Place &p : PanelPlaces) {
        QWidget *w = Panel->findChild<QWidget *>(QLatin1String(p.Name), Qt::FindDirectChildrenOnly);
        if (!w)
            continue;
        w->setGeometry(p.At);
        if (auto *digit = qobject_cast<TDisplay *>(w))
            digit->setMargin(DigitMargin);
    }
    // The station's name and number reach into the digits' top border, which is drawn empty.
    for (const char *name : {"Station", "StationNum"})
        if (QWidget *w = Panel->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            w->raise();
}
