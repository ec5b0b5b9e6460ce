#pragma once

#include "dialogs/tTipOfTheDayForm.h"

#include <QObject>
#include <QString>

#include <functional>

/// The component that runs the tip-of-the-day window; the main window owns one. It holds the
/// tips file's path and whether the window is to come at the next start, and Execute shows the
/// window modally over its owner (when the owner is a widget).
class TTipOfTheDayDlg : public QObject
{
    Q_OBJECT

public:
    explicit TTipOfTheDayDlg(QObject *Owner = nullptr);

    /// The tips file "Korvalo.txt" where the program's shipped files are.
    static QString ProgramTipFile();

    QString TipFile;
    /// In: the check box's state when the window opens. Out: its state when it closed.
    bool ShowOnStart = true;
    /// Fired when the desktop session ends while the window is open.
    tTipOfTheDayForm::tShutdown OnShutdown;
    /// The form's random generator; empty for the application's.
    tTipOfTheDayForm::tRandom Random;
    /// Shows the form modally and answers its result; empty for exec().
    std::function<int(QDialog &)> Run;

    void Execute();
};
