#pragma once

#include <QString>

#include <optional>

class QWidget;

/// The presets editor's file choosers, apart from the dialog so that tests can answer them
/// (its questions and messages go through MessageService). The default form uses file dialogs.
class PresetsEditorPrompts
{
public:
    virtual ~PresetsEditorPrompts() = default;
    /// The preset list to open; nothing when cancelled.
    virtual std::optional<QString> ChooseOpen();
    /// The preset list to write; nothing when cancelled.
    virtual std::optional<QString> ChooseSave(const QString &Suggested);

    /// The parent of the boxes and dialogs.
    QWidget *Owner = nullptr;
};
