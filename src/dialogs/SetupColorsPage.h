#pragma once

#include "dialogs/tSetupSettings.h"

#include <QList>
#include <QObject>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QTimer;
class QWidget;
class TColorGrid;
class TDisplay;

/// The setup dialog's "Colors" page: the digit style, the digits' and the panel's colours, the
/// label colour and the indicator set, with a live preview of the main window's display panel
/// that a one-second timer blinks between the "on" and the "off" look. Every user change goes
/// into the working copy and shows on the preview at once (the blinking parts at the next tick).
class SetupColorsPage : public QObject
{
    Q_OBJECT

public:
    SetupColorsPage(QWidget *page, tSetupSettings &work);

    /// The blink period of the preview, in milliseconds.
    static constexpr int BlinkInterval = 1000;

private:
    QWidget *buildStyles(QWidget *page);
    QWidget *buildGrids(QWidget *page);
    QWidget *buildChoiceRow(QWidget *page, const char *prefix, const QString &caption,
                            QButtonGroup *&group);
    QWidget *buildPreview(QWidget *page);
    QLabel *previewLabel(QWidget *panel, const char *name, const QString &text, const QRect &at);
    QLabel *previewIcon(QWidget *panel, const char *name, const QRect &at);
    void load();
    void connectControls();

    void applyStyle(int choice);
    void colourDigits();
    void colourLabels();
    void oDigitColorChange();
    void oPanelColorChange();
    void ColorTimerTimer();

    tSetupSettings &m_work;
    bool BlinkOn = true;
    QList<QRadioButton *> m_styleButtons; // by Style
    TColorGrid *oDigit = nullptr;
    TColorGrid *oPanel = nullptr;
    QButtonGroup *m_textButtons = nullptr;
    QButtonGroup *m_flagButtons = nullptr;
    QWidget *Panel = nullptr;
    QWidget *Point = nullptr;
    QList<TDisplay *> m_digits;
    QList<QLabel *> m_labels;             // StationNum, Station, HHMMSS, AM_FM, HZ
    QLabel *Tuned = nullptr;
    QList<QLabel *> m_icons;              // by PanelIcon
    QTimer *Timer = nullptr;
};
