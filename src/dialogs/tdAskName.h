#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

namespace Ui {
class tdAskName;
}

/// The station-name prompt of the main window's Memory and Rename commands: one edit of at
/// most 40 characters, Cancel and OK. The caller puts the preset's name in before showing it
/// and reads the text back after OK.
class tdAskName : public QDialog
{
    Q_OBJECT

public:
    static constexpr int MaxNameLength = 40;

    explicit tdAskName(QWidget *parent = nullptr);
    ~tdAskName() override;

    /// The name offered for editing (cut to 40 characters, as the edit holds no more).
    void SetStationName(const QString &name);
    /// The edited text, without line breaks or other control characters: a name is stored
    /// on one line of the settings file.
    QString StationName() const;

private:
    std::unique_ptr<Ui::tdAskName> ui;
};

/// Shows tdAskName modally over owner with name to edit: the edited text on OK, nothing on
/// any other result.
std::optional<QString> AskStationName(QWidget *owner, const QString &name);
