/*
 * Turns a typed character into a command by its position in the key string and calls that
 * command's KeyCommandTarget member through a table of member pointers. KeyPress chains
 * CommandOfKey and Run on the stored string and target; both helpers are static and usable alone.
 */
#include "mainwindow/KeyDispatcher.h"

#include "mainwindow/KeyCommandTarget.h"

#include <array>

namespace {

using tHandler = void (KeyCommandTarget::*)();

// Indexed by command number; 32 belongs to no command.
constexpr std::array<tHandler, KeyStringLength> Handlers = {
    &KeyCommandTarget::Volume_Up,
    &KeyCommandTarget::Volume_Down,
    &KeyCommandTarget::Volume_0,
    &KeyCommandTarget::Volume_Mixer,
    &KeyCommandTarget::Volume_Mute,
    &KeyCommandTarget::Actions_TunePrev,
    &KeyCommandTarget::Actions_TuneNext,
    &KeyCommandTarget::Actions_StepDec,
    &KeyCommandTarget::Actions_StepInc,
    &KeyCommandTarget::Actions_Sleep,
    &KeyCommandTarget::Actions_Alarm,
    &KeyCommandTarget::Actions_ScanPrev,
    &KeyCommandTarget::Actions_ScanNext,
    &KeyCommandTarget::Actions_StopScan,
    &KeyCommandTarget::Stations_EditPresets,
    &KeyCommandTarget::Options_Settings,
    &KeyCommandTarget::Stations_Organize,
    &KeyCommandTarget::Actions_Prog,
    &KeyCommandTarget::File_Exit,
    &KeyCommandTarget::Actions_Jump,
    &KeyCommandTarget::Display_AlwaysOnTop,
    &KeyCommandTarget::Display_Minimal,
    &KeyCommandTarget::Display_MinTuner,
    &KeyCommandTarget::Display_MinPresets,
    &KeyCommandTarget::Actions_Stereo,
    &KeyCommandTarget::Display_Complete,
    &KeyCommandTarget::Stations_Clear,
    &KeyCommandTarget::Stations_ClearAll,
    &KeyCommandTarget::Stations_Memory,
    &KeyCommandTarget::Stations_Rename,
    &KeyCommandTarget::Help_Topics,
    &KeyCommandTarget::Help_About,
    nullptr,
    &KeyCommandTarget::File_LoadScript,
    &KeyCommandTarget::File_LoadPresets,
    &KeyCommandTarget::Display_MinVolBtn,
    &KeyCommandTarget::Display_MinVolBtnPre,
    &KeyCommandTarget::Stations_Scanner,
    &KeyCommandTarget::Options_SetSignalStrenght,
};

} // namespace

// Both are kept as references, so the key string and the target must outlive the dispatcher, and
// later edits to the string take effect on the next key.
KeyDispatcher::KeyDispatcher(const QString &KeyboardCommands, KeyCommandTarget &Target)
    : m_keys(KeyboardCommands), m_target(Target)
{
}

tKeyCommand KeyDispatcher::KeyPress(QChar Key)
{
    const tKeyCommand cmd = CommandOfKey(Key, m_keys);
    Run(cmd, m_target);
    return cmd;
}

tKeyCommand KeyDispatcher::CommandOfKey(QChar Key, const QString &Keys)
{
    // Only a..z change case: QChar::toUpper would also turn a typed 'ä'
    // into an 'Ä' the user may have given to another command.
    const char16_t c = Key.unicode();
    // Example: 'q' becomes 'Q', while 'ä' and 'Q' pass unchanged.
    const QChar k = (c >= u'a' && c <= u'z') ? QChar(char16_t(c - u'a' + u'A')) : Key;
    if (k.isNull())
        return cmNone;
    // indexOf is 0-based and gives -1 when absent, so 'B' in "ABC" gives position 2 and an absent
    // key position 0.
    return KeyPosToCommand(static_cast<int>(Keys.indexOf(k)) + 1);
}

void KeyDispatcher::Run(tKeyCommand Cmd, KeyCommandTarget &Target)
{
    if (Cmd < 0 || Cmd >= KeyStringLength)
        return;
    // Command 32 has a null entry and runs nothing, as does any number outside the table.
    if (const tHandler handler = Handlers[static_cast<std::size_t>(Cmd)])
        (Target.*handler)();
}

QChar KeyDispatcher::TypedCharacter(const QString &EventText)
{
    // Only the first UTF-16 unit counts; empty text gives a null QChar, which CommandOfKey answers
    // with cmNone.
    return EventText.isEmpty() ? QChar() : EventText.front();
}
