#pragma once

#include <QString>

#include <optional>

class QWidget;

/// The program's open and save file dialogs. Each is modal to its owner's window alone, as every
/// other dialog of the program is, so that the tray icon (whose "Exit" ends the program) and the
/// help window stay usable while it is open; without an owner it is modal to the application.
namespace FileChooser {

/// Filter: the file types, ";;" between two ("Korvalo presets (*.kvp);;All files (*)");
/// DefaultSuffix: added to a name typed without one.
struct Kind {
    QString Filter;
    QString DefaultSuffix;
};

/// An existing file to read; none when the dialog is cancelled.
std::optional<QString> ChooseOpen(QWidget *Owner, const Kind &Files);
/// A file to write, Suggested chosen at first (when not empty); the dialog asks before
/// an existing file is replaced. None when it is cancelled.
std::optional<QString> ChooseSave(QWidget *Owner, const Kind &Files, const QString &Suggested = {});

} // namespace FileChooser
