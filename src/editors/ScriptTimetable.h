#pragma once

#include "data/tFavorite.h"
#include "data/tScript.h"
#include "data/zAction.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

/// What a timetable command did: the dialog beeps on Refused and does nothing on Ignored.
enum class tEditResult { Done, Refused, Ignored };

/// The times the selected action may take, as minutes of the day (hour * 60 + minute).
struct tFreeRange {
    int Start = 0;
    int End = 0;
    int StartHour() const { return Start / 60; }
    int StartMinute() const { return Start % 60; }
    int EndHour() const { return End / 60; }
    int EndMinute() const { return End % 60; }
    friend bool operator==(const tFreeRange &, const tFreeRange &) = default;
};

/// The earliest minute an action may take. An action at 00:00 would be written as 0000, which the
/// script reader refuses, so the editor never puts one there.
inline constexpr int FirstScriptMinute = 1;
/// 23:59, the latest minute of the day.
inline constexpr int LastScriptMinute = 23 * 60 + 59;

/// Limits of the values the property panel edits; a file written within them reads back.
inline constexpr int MinBeepCount = 1, MaxBeepCount = 50;
inline constexpr int MinBeepFrequency = 1, MaxBeepFrequency = 20000;
inline constexpr int MinBeepDuration = 1, MaxBeepDuration = 1000;
inline constexpr int MinScriptVolume = 0, MaxScriptVolume = 20;

/// Minute of the day of a time (hour and minute only; seconds never count).
int MinuteOfDay(const QTime &T);
/// The time at a minute of the day, seconds 0.
QTime TimeOfMinute(int Minute);

/// The caption of an action kind in the palette and the timetable ("Mute on", "Jump to", ...).
QString ActionCaption(tActionKind Kind);
/// The timetable's time text of an action: "09:05".
QString ActionTimeText(const QTime &T);
/// The palette's kinds in row order: Preset first only when a preset of the bank is used.
std::vector<tActionKind> PaletteKinds(bool AnyPresetUsed);

/// The typed hour and minute kept inside a free range: the hour clamped to the range's hours, the
/// minute to the range's minutes at the end hours.
std::pair<int, int> ClampTypedTime(int Hour, int Minute, const tFreeRange &Range);

/// True when a title and actions equal a script: trimmed titles equal, the same number of actions,
/// and pairwise the same kind, hour and minute, and the same values of that kind.
bool SameScript(const QString &Title, const std::vector<zAction> &Actions, const tScript &Other);

/// The script editor's timetable, apart from the window: the actions in ascending time with at most
/// one per minute, the selected row, and the rules by which actions are appended, dropped in,
/// moved, deleted and edited. Every command keeps the order; a refusal changes nothing. It also
/// answers the questions the property panel asks about the presets bank.
class ScriptTimetable
{
public:
    using tClock = std::function<QTime()>;

    /// Clock gives the time of the first action put into an empty timetable.
    explicit ScriptTimetable(tClock Clock = &QTime::currentTime);

    /// The card's band and stereo setting, the defaults of new jump and preset actions.
    tCardDefaults Card;
    /// The card's own FM step, the grid of stored jump frequencies.
    double FMStep = 0.05;

    /// Replaces the actions (kept in their order; a loaded file is already in ascending time);
    /// selects row 0, or none when empty.
    void SetActions(std::vector<zAction> NewActions);
    const std::vector<zAction> &Actions() const { return fActions; }
    int Count() const { return static_cast<int>(fActions.size()); }

    /// The selected row, -1 when none.
    int Selected() const { return fSelected; }
    /// Selects a row; a row outside the list selects none.
    void Select(int Row);
    const zAction *SelectedAction() const;

    /// The bank the preset actions choose from.
    void SetPresets(const tFavorites &Presets);
    const tFavorites &Presets() const { return fPresets; }
    /// The lowest used preset number, 0 when none is used: the preset of a new preset action.
    std::uint8_t FirstPreset() const;
    /// One line per used preset in ascending order: "05 - Name" ("00" for preset 100).
    QStringList PresetLines() const;
    /// The index of the first line of preset N, 0 when there is none.
    int PresetIndex(int N) const;
    /// The line of preset N counted from 0, std::nullopt when N is not used.
    std::optional<int> PresetOrdinal(int N) const;
    /// The preset number of a line, std::nullopt for a line outside the list.
    std::optional<int> PresetNumberOfLine(int Line) const;
    /// True when preset N is used and on AM, where a preset action has no stereo wish.
    bool PresetOnAM(int N) const;

    /// The list is full when its last action is at 23:59.
    bool IsScriptFull() const;
    /// The time of a new last action: the clock's time for an empty list (never before 00:01),
    /// otherwise one minute after the last action.
    QTime NextFreeTime() const;

    /// Appends a new action of a kind at NextFreeTime and selects it; refused when full, for a
    /// bare kind, or for a preset action while no preset is used.
    tEditResult Append(tActionKind Kind);
    /// Inserts a new action of a kind before Row (a Row outside the list appends), one minute
    /// before the first action or one minute after the row above; refused without a free minute.
    tEditResult Drop(tActionKind Kind, int Row);
    /// Moves the action at From before the action at Row (to the end for a Row outside the list),
    /// its new time computed on the list before the move; ignored while the list holds one action.
    tEditResult Move(int From, int Row);
    /// Removes the selected action; the same row stays selected, or the new last one.
    tEditResult DeleteSelected();

    /// The free range of action I: from one minute after the action above (00:01 for the first)
    /// to one minute before the action below (23:59 for the last); 00:01..23:59 for I < 0 or a
    /// single action.
    tFreeRange CalcTimeRange(int I) const;

    /// Stores edited values into the selected action: the time (seconds 0) kept inside its free
    /// range, the values kept inside the editor's limits, a jump frequency snapped to its band's
    /// grid. Refused when nothing is selected, the kind differs, or a preset action names a preset
    /// that is not used.
    tEditResult StoreSelected(const zAction &Edited);

private:
    std::optional<int> DropMinute(int Row) const;
    zAction NewAction(tActionKind Kind, const QTime &Time) const;
    void Normalise(zAction &Action) const;

    tClock fClock;
    std::vector<zAction> fActions;
    int fSelected = -1;
    tFavorites fPresets = ClearedFavorites();
};
