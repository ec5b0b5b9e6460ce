/*
 * Keeps a script's actions in ascending minutes, one per minute within 00:01..23:59, and carries
 * out the edit commands on them. Helper functions convert between QTime and minutes of the day and
 * give captions. Each command first works out a free minute from its neighbours with DropMinute,
 * NextFreeTime or CalcTimeRange, and it returns Refused or Ignored before changing anything when
 * there is none. NewAction and Normalise keep values inside the editor's limits. The preset
 * queries read the copy of the bank passed to SetPresets.
 */
#include "editors/ScriptTimetable.h"

#include "data/NumberText.h"
#include "radio/RadioUnits.h"

#include <algorithm>

// An invalid time counts as minute 0 and seconds are dropped, so 09:05:30 gives 545.
int MinuteOfDay(const QTime &T) { return T.isValid() ? T.hour() * 60 + T.minute() : 0; }

// Minute is expected in 0..1439; 545 gives 09:05:00.
QTime TimeOfMinute(int Minute) { return QTime(Minute / 60, Minute % 60, 0); }

QString ActionCaption(tActionKind Kind)
{
    switch (Kind) {
    case akMuteOn: return QStringLiteral("Mute on");
    case akMuteOff: return QStringLiteral("Mute off");
    case akBeep: return QStringLiteral("Beep");
    case akVolume: return QStringLiteral("Volume");
    case akJumpTo: return QStringLiteral("Jump to");
    case akPreset: return QStringLiteral("Preset");
    case akOff: return QStringLiteral("Off");
    case akNone: break;
    }
    return {};
}

QString ActionTimeText(const QTime &T)
{
    const int M = MinuteOfDay(T);
    // 545 gives "09:05", and an invalid time gives "00:00".
    return TwoDigits(M / 60) + QLatin1Char(':') + TwoDigits(M % 60);
}

std::vector<tActionKind> PaletteKinds(bool AnyPresetUsed)
{
    std::vector<tActionKind> Kinds;
    if (AnyPresetUsed)
        Kinds.push_back(akPreset);
    for (tActionKind K : {akMuteOn, akMuteOff, akBeep, akVolume, akJumpTo, akOff})
        Kinds.push_back(K);
    return Kinds;
}

std::pair<int, int> ClampTypedTime(int Hour, int Minute, const tFreeRange &Range)
{
    // Example for range 09:05..10:10: typed 10:30 is at the end hour, so the minute becomes
    // min(30, 10), giving 10:10. Typed 08:02 is clamped to hour 9, the start hour, and becomes
    // 09:05.
    Hour = std::clamp(Hour, Range.StartHour(), Range.EndHour());
    if (Range.StartHour() == Range.EndHour())
        Minute = std::clamp(Minute, Range.StartMinute(), Range.EndMinute());
    else if (Hour == Range.StartHour())
        Minute = std::max(Minute, Range.StartMinute());
    else if (Hour == Range.EndHour())
        Minute = std::min(Minute, Range.EndMinute());
    // Between the end hours any minute is allowed, limited only to 0..59.
    return {Hour, std::clamp(Minute, 0, 59)};
}

namespace {

bool SameValues(const zAction &A, const zAction &B)
{
    // Only minutes are compared, so differing seconds do not make two scripts differ.
    if (A.Kind() != B.Kind() || MinuteOfDay(A.Time) != MinuteOfDay(B.Time))
        return false;
    if (const auto *J = A.As<zJumpTo>()) {
        // B has the same kind as A, so it is a jump as well. Its frequency, a double, is compared
        // with SameFrequency.
        const auto *K = B.As<zJumpTo>();
        return SameFrequency(J->Frequency, K->Frequency) && J->Band == K->Band && J->Stereo == K->Stereo;
    }
    // The other kinds hold only integers and flags.
    return A.Details == B.Details;
}

} // namespace

bool SameScript(const QString &Title, const std::vector<zAction> &Actions, const tScript &Other)
{
    // The four-iterator std::equal also requires both lists to have the same length.
    return Title.trimmed() == Other.Title.trimmed()
           && std::equal(Actions.begin(), Actions.end(), Other.Actions.begin(), Other.Actions.end(), SameValues);
}

ScriptTimetable::ScriptTimetable(tClock Clock)
    : fClock(std::move(Clock))
{
}

void ScriptTimetable::SetActions(std::vector<zAction> NewActions)
{
    fActions = std::move(NewActions);
    fSelected = fActions.empty() ? -1 : 0;
}

void ScriptTimetable::Select(int Row) { fSelected = (Row >= 0 && Row < Count()) ? Row : -1; }

const zAction *ScriptTimetable::SelectedAction() const { return fSelected < 0 ? nullptr : &fActions[fSelected]; }

void ScriptTimetable::SetPresets(const tFavorites &Presets) { fPresets = Presets; }

std::uint8_t ScriptTimetable::FirstPreset() const
{
    // Presets are numbered 1..MaxPreset.
    for (int N = 1; N <= MaxPreset; ++N)
        if (fPresets[N].Used)
            return static_cast<std::uint8_t>(N);
    return 0;
}

QStringList ScriptTimetable::PresetLines() const
{
    QStringList Lines;
    for (int N = 1; N <= MaxPreset; ++N)
        if (fPresets[N].Used)
            Lines << TwoDigits(N) + QStringLiteral(" - ") + fPresets[N].Name;
    return Lines;
}

int ScriptTimetable::PresetIndex(int N) const
{
    const QStringList Lines = PresetLines();
    const QString Key = TwoDigits(N);
    for (int I = 0; I < Lines.size(); ++I)
        if (Lines[I].startsWith(Key))
            return I;
    return 0;
}

std::optional<int> ScriptTimetable::PresetOrdinal(int N) const
{
    if (N < 1 || N > MaxPreset || !fPresets[N].Used)
        return std::nullopt;
    int Line = 0;
    for (int K = 1; K < N; ++K)
        Line += fPresets[K].Used ? 1 : 0;
    return Line;
}

std::optional<int> ScriptTimetable::PresetNumberOfLine(int Line) const
{
    int Seen = 0;
    for (int N = 1; N <= MaxPreset; ++N)
        if (fPresets[N].Used && Seen++ == Line)
            return N;
    return std::nullopt;
}

bool ScriptTimetable::PresetOnAM(int N) const
{
    return N >= 1 && N <= MaxPreset && fPresets[N].Used && fPresets[N].Band == bAM;
}

bool ScriptTimetable::IsScriptFull() const
{
    // The list is ascending, so the last action is the latest one.
    return !fActions.empty() && MinuteOfDay(fActions.back().Time) >= LastScriptMinute;
}

QTime ScriptTimetable::NextFreeTime() const
{
    if (!fActions.empty())
        return TimeOfMinute(MinuteOfDay(fActions.back().Time) + 1);
    // Without a clock the time is 00:00, which moves to 00:01. The clock's time is otherwise
    // returned with its seconds.
    const QTime Now = fClock ? fClock() : QTime(0, 0);
    return MinuteOfDay(Now) < FirstScriptMinute ? TimeOfMinute(FirstScriptMinute) : Now;
}

zAction ScriptTimetable::NewAction(tActionKind Kind, const QTime &Time) const
{
    zAction Action = zAction::Create(Kind, Time, Card);
    // A new preset action takes the lowest used preset, and Normalise drops its stereo wish when
    // that preset is on AM.
    if (auto *P = Action.As<zPreset>()) {
        P->Preset = FirstPreset();
        Normalise(Action);
    }
    return Action;
}

tEditResult ScriptTimetable::Append(tActionKind Kind)
{
    // Kinds outside akMuteOn..akOff in the enum's order are refused.
    if (IsScriptFull() || Kind < akMuteOn || Kind > akOff || (Kind == akPreset && FirstPreset() == 0))
        return tEditResult::Refused;
    fActions.push_back(NewAction(Kind, NextFreeTime()));
    fSelected = Count() - 1;
    return tEditResult::Done;
}

std::optional<int> ScriptTimetable::DropMinute(int Row) const
{
    if (Row < 0 || Row >= Count()) {
        if (IsScriptFull())
            return std::nullopt;
        // A row outside the list stands for the end of the list.
        return fActions.empty() ? MinuteOfDay(NextFreeTime()) : MinuteOfDay(fActions.back().Time) + 1;
    }
    if (Row == 0) {
        // Dropping before the first action takes the minute before it, but never earlier than
        // 00:01. A first action at 00:01 leaves no room.
        const int M = MinuteOfDay(fActions[0].Time) - 1;
        return M >= FirstScriptMinute ? std::optional<int>(M) : std::nullopt;
    }
    const int M = MinuteOfDay(fActions[Row - 1].Time) + 1;
    // The minute must fall strictly before row Row. With neighbours at 09:05 and 09:06 it would be
    // 09:06, so the drop is refused.
    return M < MinuteOfDay(fActions[Row].Time) ? std::optional<int>(M) : std::nullopt;
}

tEditResult ScriptTimetable::Drop(tActionKind Kind, int Row)
{
    if (Row < 0 || Row >= Count())
        return Append(Kind);
    if (Kind < akMuteOn || Kind > akOff || (Kind == akPreset && FirstPreset() == 0))
        return tEditResult::Refused;
    const std::optional<int> M = DropMinute(Row);
    if (!M)
        return tEditResult::Refused;
    fActions.insert(fActions.begin() + Row, NewAction(Kind, TimeOfMinute(*M)));
    fSelected = Row;
    return tEditResult::Done;
}

tEditResult ScriptTimetable::Move(int From, int Row)
{
    if (Count() <= 1 || From < 0 || From >= Count())
        return tEditResult::Ignored;
    // The minute is taken on the list before the move. For 09:00, 10:00 and 11:00, moving row 2
    // before row 1 gives 09:01, and the list becomes 09:00, 09:01, 10:00.
    const bool ToEnd = Row < 0 || Row >= Count();
    const std::optional<int> M = DropMinute(ToEnd ? -1 : Row);
    if (!M)
        return tEditResult::Refused;
    zAction Moved = fActions[From];
    Moved.Time = TimeOfMinute(*M);
    // The row the action goes before, counted on the list without it.
    int Target = ToEnd ? Count() - 1 : (Row > From ? Row - 1 : Row);
    fActions.erase(fActions.begin() + From);
    fActions.insert(fActions.begin() + Target, std::move(Moved));
    fSelected = Target;
    return tEditResult::Done;
}

tEditResult ScriptTimetable::DeleteSelected()
{
    if (fSelected < 0 || fActions.empty())
        return tEditResult::Ignored;
    fActions.erase(fActions.begin() + fSelected);
    // After the erase the same index stays selected, or else the new last row. An emptied list
    // gives -1.
    fSelected = std::min(fSelected, Count() - 1);
    return tEditResult::Done;
}

tFreeRange ScriptTimetable::CalcTimeRange(int I) const
{
    if (I < 0 || I >= Count() || Count() == 1)
        return {FirstScriptMinute, LastScriptMinute};
    // With neighbours at 09:00 and 10:00 the range is 09:01..09:59.
    const int Start = I == 0 ? FirstScriptMinute : MinuteOfDay(fActions[I - 1].Time) + 1;
    const int End = I == Count() - 1 ? LastScriptMinute : MinuteOfDay(fActions[I + 1].Time) - 1;
    return {Start, End};
}

void ScriptTimetable::Normalise(zAction &Action) const
{
    if (auto *B = Action.As<zBeep>()) {
        // The clamp is done in int and then cast back, so the value stays within the stored type's
        // range.
        B->Count = static_cast<std::uint8_t>(std::clamp<int>(B->Count, MinBeepCount, MaxBeepCount));
        B->Frequency = std::clamp(B->Frequency, MinBeepFrequency, MaxBeepFrequency);
        B->Duration = std::clamp(B->Duration, MinBeepDuration, MaxBeepDuration);
    } else if (auto *V = Action.As<zVolume>()) {
        V->Volume = static_cast<std::uint8_t>(std::clamp<int>(V->Volume, MinScriptVolume, MaxScriptVolume));
    } else if (auto *J = Action.As<zJumpTo>()) {
        if (J->Band == bAM) {
            // AM frequencies snap to the AM channel grid and lose stereo. FM frequencies snap to
            // the card's FMStep between the Japan FM low limit and the FM high limit.
            J->Frequency = RoundFrequency(J->Frequency, AMChannelStep, AMLowLimit, AMHighLimit);
            J->Stereo = false;
        } else {
            J->Frequency = RoundFrequency(J->Frequency, FMStep, JapanFMLowLimit, FMHighLimit);
        }
    } else if (auto *P = Action.As<zPreset>()) {
        if (PresetOnAM(P->Preset))
            P->Stereo = false;
    }
}

tEditResult ScriptTimetable::StoreSelected(const zAction &Edited)
{
    if (fSelected < 0 || Edited.Kind() != fActions[fSelected].Kind())
        return tEditResult::Refused;
    // A preset action must name a preset that is used in the current bank.
    if (const auto *P = Edited.As<zPreset>(); P && !PresetOrdinal(P->Preset))
        return tEditResult::Refused;
    zAction Stored = Edited;
    const tFreeRange Range = CalcTimeRange(fSelected);
    // With range 09:01..09:59, a typed 10:30 gets hour 9, the start hour, and keeps minute 30,
    // giving 09:30. The second clamp keeps the whole minute inside Start..End.
    const auto [Hour, Minute] = ClampTypedTime(MinuteOfDay(Edited.Time) / 60, MinuteOfDay(Edited.Time) % 60, Range);
    Stored.Time = TimeOfMinute(std::clamp(Hour * 60 + Minute, Range.Start, Range.End));
    Normalise(Stored);
    fActions[fSelected] = std::move(Stored);
    return tEditResult::Done;
}
