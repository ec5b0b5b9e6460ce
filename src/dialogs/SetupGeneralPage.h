#pragma once

#include "dialogs/tSetupSettings.h"

#include <QObject>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class QWidget;

/// The setup dialog's "General" page: the start-up options, the shutdown choice, hiding the
/// main window behind dialogs and the tray icon's double-click time. It builds its controls
/// into the page it is given and writes every user change into the working copy.
class SetupGeneralPage : public QObject
{
    Q_OBJECT

public:
    SetupGeneralPage(QWidget *page, tSetupSettings &work);

    /// The double-click slider moves in steps of this many milliseconds.
    static constexpr int DoubleClickStep = 50;

private:
    QWidget *buildStartOptions(QWidget *page);
    QWidget *buildShutDown(QWidget *page);
    QWidget *buildHideAndDoubleClick(QWidget *page);
    void load();
    void connectControls();
    void DblClkChange(int value);

    tSetupSettings &m_work;
    QCheckBox *oLastStation = nullptr;
    QCheckBox *oMinimized = nullptr;
    QCheckBox *oStartMuted = nullptr;
    QCheckBox *oStartAlarm = nullptr;
    QCheckBox *oShowTOD = nullptr;
    QCheckBox *oStereoOff = nullptr;
    QRadioButton *oMute = nullptr;
    QRadioButton *oLeave = nullptr;
    QRadioButton *oAsk = nullptr;
    QCheckBox *oGenHide = nullptr;
    QSlider *DblClk = nullptr;
    QLabel *ms = nullptr;
};
