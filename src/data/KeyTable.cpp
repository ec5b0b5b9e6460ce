/*
 * Maps the main window's one-key commands to and from their names and their positions in the key
 * string, and checks key strings for length and repeats. Command n owns position n + 1, and every
 * lookup goes through IsCommand, which skips index 32, so the unused position never yields a
 * command or a name.
 */
#include "data/KeyTable.h"

#include <array>

namespace {

// Indexed by command number; 32 has no name.
constexpr std::array<const char *, KeyStringLength> CommandNames = {
    "cmVolumeUp",   "cmVolumeDown",   "cmVolumeTo0",     "cmMixer",         "cmMuteOnOff",
    "cmDecFreq",    "cmIncFreq",      "cmDecStep",       "cmIncStep",       "cmSleepOnOff",
    "cmAlarmOnOff", "cmScanLeft",     "cmScanRight",     "cmStopScan",      "cmEditFavs",
    "cmSetup",      "cmOrganize",     "cmProgr",         "cmExit",          "cmJump",
    "cmOnTop",      "cmMinimal",      "cmMinimalTuner",  "cmMinimalFavs",   "cmStereo",
    "cmComplete",   "cmClear",        "cmClearAll",      "cmMemory",        "cmRename",
    "cmHelp",       "cmAbout",        "",                "cmLoadScript",    "cmLoadPresets",
    "cmMinimalVolBtn", "cmMinimalVolBtnPre", "cmScanner", "cmSignalStrenght"};

// True for 0..38 except 32, the index of the position that has no command (UnusedKeyPos 33 minus
// 1).
constexpr bool IsCommand(int n) { return n >= 0 && n < KeyStringLength && n != UnusedKeyPos - 1; }

} // namespace

QString DefaultKeys() { return QString::fromLatin1(DefaultKeyString); }

void GetDefaultKeys(QString &Keys) { Keys = DefaultKeys(); }

QString CommandName(tKeyCommand Cmd)
{
    if (!IsCommand(Cmd))
        return {};
    return QString::fromLatin1(CommandNames[static_cast<std::size_t>(Cmd)]);
}

tKeyCommand CommandIndex(QStringView Name)
{
    for (int n = 0; n < KeyStringLength; ++n) {
        // Index 32 is skipped, so its empty name can never match an empty Name.
        if (IsCommand(n) && Name.compare(QLatin1String(CommandNames[static_cast<std::size_t>(n)]), Qt::CaseInsensitive) == 0)
            return static_cast<tKeyCommand>(n);
    }
    return cmNone;
}

int CommandToKeyPos(tKeyCommand Cmd) { return Cmd + 1; }

tKeyCommand KeyPosToCommand(int Pos)
{
    return IsCommand(Pos - 1) ? static_cast<tKeyCommand>(Pos - 1) : cmNone;
}

int KeyUsedByOther(QChar Key, const QString &Keys, int Pos)
{
    for (int i = 0; i < Keys.size(); ++i) {
        // Positions are counted from 1, so index i is position i + 1: with Keys "UD0" and Key 'D',
        // Pos 2 gives 0 and Pos 1 gives 2.
        if (i + 1 != Pos && Keys.at(i) == Key)
            return i + 1;
    }
    return 0;
}

bool HasRepeatedKey(const QString &Keys)
{
    for (int i = 0; i < Keys.size(); ++i) {
        if (Keys.indexOf(Keys.at(i), i + 1) >= 0)
            return true;
    }
    return false;
}

bool IsValidKeyString(const QString &Keys)
{
    return Keys.size() == KeyStringLength && !HasRepeatedKey(Keys);
}

tKeyCommand CommandOfTypedKey(QChar Key, const QString &Keys)
{
    // A key not in the string makes indexOf give -1, so position 0 and cmNone; the key at position
    // 33 gives index 32, also cmNone.
    return KeyPosToCommand(static_cast<int>(Keys.indexOf(Key.toUpper())) + 1);
}
