#pragma once

#include "data/KeyTable.h"

#include <QChar>
#include <QString>

class KeyCommandTarget;

/// Turns a character typed on the main window into the command its key
/// string assigns to it (tdMain.KeyboardCommands) and runs that command's
/// handler. Whether the command's menu item is enabled plays no part: the
/// handlers refuse what cannot be done. The key string is read on every key,
/// so a new assignment from the setup dialog holds at once.
class KeyDispatcher
{
public:
    KeyDispatcher(const QString &KeyboardCommands, KeyCommandTarget &Target);

    /// KeyPress: runs the command of Key and answers it (cmNone when the key
    /// selects nothing). The key itself is left to the focused control.
    tKeyCommand KeyPress(QChar Key);

    /// The command Key selects in Keys: a..z count as A..Z (no other
    /// character changes case); cmNone for a character not in Keys or at the
    /// position that belongs to no command.
    static tKeyCommand CommandOfKey(QChar Key, const QString &Keys);

    /// Runs the handler of Cmd on Target; nothing for cmNone.
    static void Run(tKeyCommand Cmd, KeyCommandTarget &Target);

    /// The character a key event's text gives (its first), or a null QChar.
    static QChar TypedCharacter(const QString &EventText);

private:
    const QString &m_keys;
    KeyCommandTarget &m_target;
};
