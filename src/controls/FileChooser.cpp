#include "controls/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

void SetFileTypes(QFileDialog &Dialog, const FileChooser::Kind &Files)
{
    Dialog.setNameFilter(Files.Filter);
    Dialog.setDefaultSuffix(Files.DefaultSuffix);
}

/// The first of the dialog's file types whose patterns take the file's name ("Plain text
/// (*.txt)" for "m.txt"); empty when none does.
QString FileTypeOf(const QFileDialog &Dialog, const QString &FileName)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QString name = QFileInfo(FileName).fileName();
    for (const QString &filter : Dialog.nameFilters()) {
        const QRegularExpressionMatch match = patterns.match(filter);
        const QString list = match.hasMatch() ? match.captured(1) : filter;
        if (QDir::match(list.split(u' ', Qt::SkipEmptyParts), name))
            return filter;
    }
    return {};
}

std::optional<QString> Run(QFileDialog &Dialog)
{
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
    SetFileTypes(dialog, Files);
    return Run(dialog);
}

std::optional<QString> FileChooser::ChooseSave(QWidget *Owner, const Kind &Files, const QString &Suggested)
{
    QFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    SetFileTypes(dialog, Files);
    if (!Suggested.isEmpty()) {
        // The name offered is the file's own. A file type chosen after it would swap its
        // extension for the type's, so the type that shows it is chosen first.
        if (const QString type = FileTypeOf(dialog, Suggested); !type.isEmpty())
            dialog.selectNameFilter(type);
        dialog.selectFile(Suggested);
    }
    return Run(dialog);
}
