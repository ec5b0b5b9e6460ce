#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>

/// The keyboard command table: the main window's commands that can be given
/// with one key, and the key string that assigns the keys. The character at
/// position p (counted from 1) of the 39-character key string is the key of
/// command p - 1. Position 33 belongs to no command: it holds a character all
/// the same (7 by default), which counts in the duplicate tests and selects
/// nothing when typed.
enum tKeyCommand : std::int8_t {
    cmNone = -1, ///< no command
    cmVolumeUp = 0,
    cmVolumeDown = 1,
    cmVolumeTo0 = 2,
    cmMixer = 3,
    cmMuteOnOff = 4,
    cmDecFreq = 5,
    cmIncFreq = 6,
    cmDecStep = 7, ///< makes the fine-tuning step larger
    cmIncStep = 8, ///< makes the fine-tuning step smaller
    cmSleepOnOff = 9,
    cmAlarmOnOff = 10,
    cmScanLeft = 11,
    cmScanRight = 12,
    cmStopScan = 13,
    cmEditFavs = 14,
    cmSetup = 15,
    cmOrganize = 16,
    cmProgr = 17,
    cmExit = 18,
    cmJump = 19,
    cmOnTop = 20,
    cmMinimal = 21,
    cmMinimalTuner = 22,
    cmMinimalFavs = 23,
    cmStereo = 24,
    cmComplete = 25,
    cmClear = 26,
    cmClearAll = 27,
    cmMemory = 28,
    cmRename = 29,
    cmHelp = 30,
    cmAbout = 31,
    // 32 is no command
    cmLoadScript = 33,
    cmLoadPresets = 34,
    cmMinimalVolBtn = 35,
    cmMinimalVolBtnPre = 36,
    cmScanner = 37,
    cmSignalStrenght = 38
};

/// Length of a key string.
inline constexpr int KeyStringLength = 39;
/// The position of the key string that belongs to no command.
inline constexpr int UnusedKeyPos = 33;
/// The key string the program starts with.
inline constexpr char DefaultKeyString[] = "UD0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945BF";

/// The default key string.
QString DefaultKeys();
/// Keys := the default key string.
void GetDefaultKeys(QString &Keys);

/// The name of a command ("cmVolumeUp"), also the name of its list on the
/// Keys page; empty for cmNone and for 32.
QString CommandName(tKeyCommand Cmd);
/// The command whose name equals Name without regard to case; cmNone otherwise.
tKeyCommand CommandIndex(QStringView Name);

/// Cmd + 1: the position of a command's key in the key string.
int CommandToKeyPos(tKeyCommand Cmd);
/// Pos - 1 for positions 1..39 but 33; cmNone for 33, for 0 and any other position.
tKeyCommand KeyPosToCommand(int Pos);

/// The lowest position other than Pos whose character is Key; 0 when none.
int KeyUsedByOther(QChar Key, const QString &Keys, int Pos);
/// True when some character stands at two positions of Keys.
bool HasRepeatedKey(const QString &Keys);
/// A key string is valid when it has 39 characters and none of them twice.
bool IsValidKeyString(const QString &Keys);

/// The command a typed key gives with the key string Keys: the key is
/// upper-cased and looked up; cmNone when it is not in the string or stands at
/// position 33.
tKeyCommand CommandOfTypedKey(QChar Key, const QString &Keys);
