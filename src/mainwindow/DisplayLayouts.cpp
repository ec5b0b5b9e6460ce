/*
 * Turns a display type 0..5 into an entry of a fixed table and applies it to the main window's
 * client area, finding every control by object name. ApplyDisplayLayout creates the layout's form,
 * shows or hides the three groups, copies places from the form, fixes the client area to the
 * form's size and then sets the square buttons. A control that cannot be found is not an error:
 * its name goes into Missing and the step goes on.
 */
#include "mainwindow/DisplayLayouts.h"

#include "resources/layouts/LayoutForms.h"

#include <QAction>
#include <QWidget>

#include <array>

namespace {

using enum LayoutCopy;

// GroupNames and GroupBits are parallel: entry i of one belongs with entry i of the other, so both
// must be reordered together.
constexpr std::array<const char *, 3> GroupNames{"gpTuner", "gpPresets", "gpVolume"};
constexpr std::array<unsigned, 3> GroupBits{lgTuner, lgPresets, lgVolume};

constexpr std::array<const char *, 8> ButtonNames{"btMute", "btAlarm", "btSleep", "btProg",
                                                  "btClr",  "btMem",   "btStr",   "OnOff"};

// Each name is looked up in both the layout form and the client area; the LayoutCopy says how much
// of the form control's rectangle is taken.
constexpr std::array<LayoutPlace, 13> CompletePlaces{{{"gpVolume", Geometry},
                                                      {"sVolume", PositionAndWidth},
                                                      {"btMixer", Position},
                                                      {"gpPresets", Position},
                                                      {"gpTuner", Position},
                                                      {"btMute", Position},
                                                      {"btAlarm", Position},
                                                      {"btSleep", Position},
                                                      {"btProg", Position},
                                                      {"btClr", Position},
                                                      {"btMem", Position},
                                                      {"btStr", Position},
                                                      {"OnOff", Position}}};

// Layouts 4 and 5 place the same controls, each from its own form; the presets group of
// layout 5 keeps the place it has.
constexpr std::array<LayoutPlace, 11> VolumeButtonPlaces{{{"gpVolume", Geometry},
                                                          {"sVolume", PositionAndWidth},
                                                          {"btMixer", Position},
                                                          {"btMute", Position},
                                                          {"btAlarm", Position},
                                                          {"btSleep", Position},
                                                          {"btProg", Position},
                                                          {"btClr", Position},
                                                          {"btMem", Position},
                                                          {"btStr", Position},
                                                          {"OnOff", Position}}};

constexpr std::array<LayoutPlace, 1> TunerPlaces{{{"gpTuner", Position}}};
constexpr std::array<LayoutPlace, 1> PresetsPlaces{{{"gpPresets", Position}}};

// Indexed by display type, while Form numbers the form, which differs: type 1 uses form 5, type 2
// form 1. Type 1 has no places, so nothing is copied for it.
const std::array<DisplayLayout, DisplayTypeCount> &Layouts()
{
    static const std::array<DisplayLayout, DisplayTypeCount> layouts{{
        {0, lgTuner | lgPresets | lgVolume, true, "msComplete", "tsmComplete", CompletePlaces},
        {5, 0, false, "msMinimal", "tsmMinimal", {}},
        {1, lgTuner, false, "msMinTuner", "tsmMinTuner", TunerPlaces},
        {2, lgPresets, false, "msMinPresets", "tsmMinPresets", PresetsPlaces},
        {3, lgVolume, true, "msMinVolBtn", "tsmMinVolBtn", VolumeButtonPlaces},
        {4, lgVolume | lgPresets, true, "msMinVolBtnPre", "tsmMinVolBtnPre", VolumeButtonPlaces},
    }};
    return layouts;
}

QWidget *Find(QWidget *root, const char *name)
{
    // findChild searches all descendants by default, so a control nested inside a group box is
    // found; the first match wins and nullptr means missing.
    return root->findChild<QWidget *>(QString::fromLatin1(name));
}

void Switch(QWidget *widget, bool on)
{
    widget->setVisible(on);
    widget->setEnabled(on);
}

void CopyPlace(const QWidget &from, QWidget &to, LayoutCopy what)
{
    switch (what) {
    case Position: to.move(from.pos()); break;
    // PositionAndWidth keeps the target's own height: a form control at (10, 20) and 150 wide
    // gives a target 30 high the rectangle (10, 20, 150, 30).
    case PositionAndWidth: to.setGeometry(from.x(), from.y(), from.width(), to.height()); break;
    case Geometry: to.setGeometry(from.geometry()); break;
    }
}

void ShowGroups(const DisplayLayout &layout, QWidget *client, QStringList &missing)
{
    for (std::size_t i = 0; i < GroupNames.size(); ++i) {
        // Example: layout 2 has Groups 1 (lgTuner), so the tuner group is shown while 1 & 2 and 1
        // & 4 are 0 and presets and volume are hidden.
        if (QWidget *group = Find(client, GroupNames[i]))
            Switch(group, (layout.Groups & GroupBits[i]) != 0);
        else
            missing << QString::fromLatin1(GroupNames[i]);
    }
}

void CopyPlaces(const DisplayLayout &layout, QWidget &form, QWidget *client, QStringList &missing)
{
    for (const LayoutPlace &place : layout.Places) {
        QWidget *from = Find(&form, place.Control);
        QWidget *to = Find(client, place.Control);
        // A control absent from either the form or the client area is listed once and left where
        // it is.
        if (from && to)
            CopyPlace(*from, *to, place.What);
        else
            missing << QString::fromLatin1(place.Control);
    }
}

// All eight square buttons follow the layout: a hidden group box does not cover its siblings
// here, so CLR, MEM and STR must be hidden as well where the layout has no buttons. They keep
// their enabled state; the other five are switched whole, and programming mode keeps the
// sleep and alarm buttons disabled.
void ShowButtons(const DisplayLayout &layout, QWidget *client, bool programming,
                 QStringList &missing)
{
    for (const char *name : ButtonNames) {
        QWidget *button = Find(client, name);
        if (!button) {
            missing << QString::fromLatin1(name);
            continue;
        }
        const QLatin1StringView id(name);
        button->setVisible(layout.Buttons);
        if (id == "btClr" || id == "btMem" || id == "btStr")
            continue;
        // Example: with layout 0 and programming on, btSleep and btAlarm are shown but disabled,
        // while btMute stays enabled.
        const bool locked = programming && (id == "btSleep" || id == "btAlarm");
        button->setEnabled(layout.Buttons && !locked);
    }
}

} // namespace

std::optional<DisplayLayout> DisplayLayoutOf(int displayType)
{
    // The range check guards the table index; the entry comes back as a copy whose Places span
    // still points into the static arrays.
    if (displayType < 0 || displayType >= DisplayTypeCount)
        return std::nullopt;
    return Layouts()[std::size_t(displayType)];
}

std::span<const char *const> LayoutGroupNames()
{
    return GroupNames;
}

std::span<const char *const> SquareButtonNames()
{
    return ButtonNames;
}

QStringList LayoutMenuItemNames()
{
    // Six main-menu names in table order, then the six tray names; MarkLayoutItems walks this
    // whole list to uncheck the other layouts.
    QStringList names;
    for (const DisplayLayout &layout : Layouts())
        names << QString::fromLatin1(layout.MainItem);
    for (const DisplayLayout &layout : Layouts())
        names << QString::fromLatin1(layout.TrayItem);
    return names;
}

std::optional<QSize> LayoutClientSize(int displayType)
{
    const std::optional<DisplayLayout> layout = DisplayLayoutOf(displayType);
    if (!layout)
        return std::nullopt;
    return CreateLayoutForm(layout->Form)->size();
}

std::optional<LayoutResult> ApplyDisplayLayout(int displayType, QWidget *client,
                                               bool programming)
{
    const std::optional<DisplayLayout> layout = DisplayLayoutOf(displayType);
    if (!layout || !client)
        return std::nullopt;
    const std::unique_ptr<QWidget> form = CreateLayoutForm(layout->Form);
    LayoutResult result;
    // Missing collects names from all three steps in order, so a group box absent from the client
    // area can appear twice, once from ShowGroups and once from CopyPlaces.
    ShowGroups(*layout, client, result.Missing);
    CopyPlaces(*layout, *form, client, result.Missing);
    result.ClientSize = form->size();
    client->setFixedSize(result.ClientSize);
    ShowButtons(*layout, client, programming, result.Missing);
    return result;
}

QStringList MarkLayoutItems(int displayType, QObject *owner)
{
    const std::optional<DisplayLayout> layout = DisplayLayoutOf(displayType);
    if (!layout || !owner)
        return {};
    QStringList missing;
    for (const QString &name : LayoutMenuItemNames()) {
        QAction *item = owner->findChild<QAction *>(name);
        if (!item) {
            missing << name;
            continue;
        }
        // Each item is checked only when it is one of this layout's two names, which unchecks the
        // ten belonging to other layouts.
        item->setChecked(name == QLatin1StringView(layout->MainItem)
                         || name == QLatin1StringView(layout->TrayItem));
    }
    return missing;
}
