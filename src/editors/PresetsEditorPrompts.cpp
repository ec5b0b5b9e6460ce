#include "editors/PresetsEditorPrompts.h"

#include <QFileDialog>

namespace {

const QString PresetFilters = QStringLiteral("Korvalo presets (*.kvp);;Plain text (*.txt);;All files (*)");

std::optional<QString> RunFileDialog(QFileDialog &Dialog)
{
    Dialog.setNameFilter(PresetFilters);
    Dialog.setDefaultSuffix(QStringLiteral("kvp"));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> PresetsEditorPrompts::ChooseOpen()
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog);
}

std::optional<QString> PresetsEditorPrompts::ChooseSave(const QString &Suggested)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!Suggested.isEmpty())
        dialog.selectFile(Suggested);
    return RunFileDialog(dialog);
}
