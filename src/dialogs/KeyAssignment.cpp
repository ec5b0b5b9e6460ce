/*
 * Keeps a command's key in the Keys string and its place in the key list in step, and refuses
 * duplicate keys.
 */
#include "dialogs/KeyAssignment.h"

QString KeyAlphabet()
{
    QString alphabet;
    for (char16_t c = 32; c <= 126; ++c)
        if (c < u'a' || c > u'z')
            alphabet.append(QChar(c));
    return alphabet;
}

int KeyItemOf(const QString &Keys, tKeyCommand Cmd)
{
    const int pos = CommandToKeyPos(Cmd);
    if (pos < 1 || pos > Keys.size())
        return -1;
    // Key positions count from 1, so position pos is character pos - 1 of Keys.
    return static_cast<int>(KeyAlphabet().indexOf(Keys[pos - 1]));
}

bool AssignKey(QString &Keys, tKeyCommand Cmd, QChar Key)
{
    const int pos = CommandToKeyPos(Cmd);
    if (pos < 1 || pos > Keys.size() || KeyUsedByOther(Key, Keys, pos) != 0)
        return false;
    Keys[pos - 1] = Key;
    return true;
}
