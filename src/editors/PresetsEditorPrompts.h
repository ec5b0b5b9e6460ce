#pragma once

#include <QString>

#include <optional>

class QWidget;

/// The presets editor's questions, messages and file choosers, apart from the dialog so that
/// tests can answer them. The default form uses message boxes and file dialogs.
class PresetsEditorPrompts
{
public:
    enum class Icon { Stop, Information };

    virtual ~PresetsEditorPrompts() = default;
    /// A Yes/No question; true for Yes. Lines are separated by '\r' as in the texts.
    virtual bool AskYesNo(const QString &Text, const QString &Caption, Icon Kind, bool BeepFirst);
    /// A failure: beep, then the text with the error icon and OK.
    virtual void Error(const QString &Text, const QString &Caption);
    /// The preset list to open; nothing when cancelled.
    virtual std::optional<QString> ChooseOpen();
    /// The preset list to write; nothing when cancelled.
    virtual std::optional<QString> ChooseSave(const QString &Suggested);

    /// The parent of the boxes and dialogs.
    QWidget *Owner = nullptr;
};
