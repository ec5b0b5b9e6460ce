#include "controls/FileChooser.h"

#include <QFileDialog>

namespace {

std::optional<QString> Run(QFileDialog &Dialog, const FileChooser::Kind &Files)
{
    Dialog.setNameFilter(Files.Filter);
    Dialog.setDefaultSuffix(Files.DefaultSuffix);
    // exec() alone would block every window of the program.
    Dialog.setWindowModality(Dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> FileChooser::ChooseOpen(QWidget *Owner, const Kind &Files)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog, Files);
}

std::optional<QString> FileChooser::ChooseSave(QWidget *Owner, const Kind &Files, const QString &Suggested)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!Suggested.isEmpty())
        dialog.selectFile(Suggested);
    return Run(dialog, Files);
}
