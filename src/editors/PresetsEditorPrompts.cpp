#include "editors/PresetsEditorPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

const QString PresetFilters = QStringLiteral("Korvalo presets (*.kvp);;Plain text (*.txt);;All files (*)");

QString Lines(QString Text) { return Text.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

std::optional<QString> RunFileDialog(QFileDialog &Dialog)
{
    Dialog.setNameFilter(PresetFilters);
    Dialog.setDefaultSuffix(QStringLiteral("kvp"));
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Dialog.selectedFiles().constFirst();
}

} // namespace

bool PresetsEditorPrompts::AskYesNo(const QString &Text, const QString &Caption, Icon Kind, bool BeepFirst)
{
    if (BeepFirst)
        QApplication::beep();
    QMessageBox box(Kind == Icon::Stop ? QMessageBox::Critical : QMessageBox::Information, Caption,
                    Lines(Text), QMessageBox::Yes | QMessageBox::No, Owner);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void PresetsEditorPrompts::Error(const QString &Text, const QString &Caption)
{
    QApplication::beep();
    QMessageBox box(QMessageBox::Critical, Caption, Lines(Text), QMessageBox::Ok, Owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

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
