#pragma once

#include <QSize>
#include <QStringList>

#include <optional>
#include <span>

class QObject;
class QWidget;

// The six layouts of the main window (DisplayType 0..5). Each takes the places of some
// controls from its stored layout form (TStyle0..TStyle5, never shown), shows some of the
// three groups and the square buttons, sizes the client area like the form and marks its two
// menu items. The tables here say which; the forms say where.

/// What a control takes over from the layout form.
enum class LayoutCopy { Position, PositionAndWidth, Geometry };

/// One control whose place a layout copies.
struct LayoutPlace
{
    const char *Control;
    LayoutCopy What;
};

/// The groups a layout can show, as bits.
enum LayoutGroup : unsigned { lgTuner = 1, lgPresets = 2, lgVolume = 4 };

/// One layout: its form, what it shows and which menu items mark it.
struct DisplayLayout
{
    int Form;                            ///< number of the layout form TStyle<Form>
    unsigned Groups;                     ///< LayoutGroup bits of the groups shown
    bool Buttons;                        ///< the square buttons are shown
    const char *MainItem;                ///< its item under Options, Display
    const char *TrayItem;                ///< its item under the tray menu's Display
    std::span<const LayoutPlace> Places; ///< the controls placed from the form
};

inline constexpr int DisplayTypeCount = 6;

/// Layout 0..5 (0 Complete, 1 Display, 2 + tuner, 3 + presets, 4 + volume + buttons,
/// 5 + volume + buttons + presets); nothing for any other number.
std::optional<DisplayLayout> DisplayLayoutOf(int displayType);

/// The names of the three groups and of the eight square buttons, in a fixed order.
std::span<const char *const> LayoutGroupNames();
std::span<const char *const> SquareButtonNames();
/// The twelve menu items of the six layouts, main menu's first.
QStringList LayoutMenuItemNames();

/// The client area of a layout, as its form is sized; nothing for an unknown layout.
std::optional<QSize> LayoutClientSize(int displayType);

/// What applying a layout did.
struct LayoutResult
{
    QSize ClientSize;    ///< the size given to the client area
    QStringList Missing; ///< controls the layout needs that the client area lacks (a defect)
};

/// ApplyDisplayType on the main window's client area (the widget holding Panel, gpTuner,
/// gpPresets, gpVolume and the square buttons, found anywhere below it by name): the
/// layout's groups shown and enabled, the others hidden and disabled; the places of its form
/// copied by control name; the square buttons shown in layouts 0, 4 and 5 and hidden in the
/// others; the client area fixed to the form's size, which the caller fits the window to.
/// btMute, btAlarm, btSleep, btProg and OnOff are enabled with their showing, except btSleep
/// and btAlarm, which stay disabled while programming is on. Nothing is done for an
/// unknown layout.
std::optional<LayoutResult> ApplyDisplayLayout(int displayType, QWidget *client,
                                               bool programming);

/// Checks the layout's two menu items (QActions found below owner by name) and unchecks the
/// other ten; returns the names it did not find. Nothing is changed for an unknown layout.
QStringList MarkLayoutItems(int displayType, QObject *owner);
