#pragma once

#include <QString>

// Text from files or the user (preset and station names, tips, paths) shown
// as typed, never taken for markup or for a menu's mnemonic and shortcut
// marks. Every place that puts such text into a hint, message, label or menu
// goes through one of these.

/// Text for a widget that guesses whether its text is rich (tool tips, tray
/// hints, message boxes, labels left on auto format): Text itself when Qt
/// would take it as plain text anyway, otherwise escaped rich text that shows
/// it as typed, blanks included.
QString PlainTextForDisplay(const QString &Text);

/// Text for a menu item's caption: each '&' doubled, so that it shows instead
/// of marking a mnemonic, and each tab shown as a blank, since a tab would
/// start the item's shortcut column.
QString PlainTextForMenu(const QString &Text);
