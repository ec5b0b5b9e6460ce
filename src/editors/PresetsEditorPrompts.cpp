/*
 * Provides the default file choosers by passing Owner and one shared preset-list filter set, whose
 * default extension is kvp, to FileChooser.
 */
#include "editors/PresetsEditorPrompts.h"

#include "controls/FileChooser.h"

namespace {

const FileChooser::Kind PresetLists{QStringLiteral("Korvalo presets (*.kvp);;Plain text (*.txt);;All files (*)"),
                                    QStringLiteral("kvp")};

} // namespace

std::optional<QString> PresetsEditorPrompts::ChooseOpen()
{
    return FileChooser::ChooseOpen(Owner, PresetLists);
}

std::optional<QString> PresetsEditorPrompts::ChooseSave(const QString &Suggested)
{
    return FileChooser::ChooseSave(Owner, PresetLists, Suggested);
}
