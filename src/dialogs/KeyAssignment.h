#pragma once

#include "data/KeyTable.h"

#include <QString>

// The rules of the Keys page of the setup dialog, apart from its lists.

/// The 69 characters a key can be, in code order: codes 32..96 and 123..126, that is every
/// printable 7-bit character but the small letters (a typed letter is upper-cased first).
QString KeyAlphabet();

/// The list item of a command's key in Keys: its place in KeyAlphabet, -1 when the key is not
/// there (a small letter or another character a damaged settings file brought in).
int KeyItemOf(const QString &Keys, tKeyCommand Cmd);

/// Gives a command a new key unless another position of Keys (the unused position 33
/// included) holds it. Returns whether Keys now gives Key to Cmd; a refused key leaves Keys
/// as it was.
bool AssignKey(QString &Keys, tKeyCommand Cmd, QChar Key);
