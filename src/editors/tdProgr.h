#pragma once

#include "data/tFavorite.h"
#include "data/tScript.h"
#include "dialogs/tHelpHook.h"
#include "editors/ScriptTimetable.h"

#include <QDialog>

#include <functional>
#include <memory>

class TRadioCard;
class QMenu;
class QTimer;

namespace korvalo {
class ToneOutput;
}

namespace Ui {
class tdProgr;
}

/// The script editor: the user composes a timed script on a timetable of one action per minute,
/// from a palette of action kinds, and edits each action's time and values. It works on a copy of
/// the main window's script; OK hands the edited script back in Script. Every close that goes ahead
/// tunes the card back to what it found and mutes or unmutes it by the main window's mute state;
/// FileName is handed back after any close.
class tdProgr : public QDialog
{
    Q_OBJECT

public:
    tdProgr(TRadioCard &Card, const tFavorites &Presets, const tScript &MainScript, const QString &ScriptFile,
            bool Muted, tHelpHook ShowHelp = {}, QWidget *parent = nullptr,
            ScriptTimetable::tClock Clock = &QTime::currentTime);
    ~tdProgr() override;

    /// Set by OK: the edited title (trimmed) and actions, for the main window to run.
    tScript Script;
    /// The script file of the edited script; read after any close.
    QString FileName;
    /// The next Save asks for a file name first.
    bool AskFileName = false;
    /// The card's tuning at open, tuned back when the dialog closes.
    double SavedFrequency = 0.0;
    tBand SavedBand = bFM;
    bool SavedStereo = false;
    /// The band chosen in the Jump-to panel.
    tBand JumpBand = bFM;

    /// A refused command's beep; tests count them.
    std::function<void()> OnBeep;
    /// The script file dialogs: an existing file to open, or the name to save under (Suggested
    /// preset); an empty answer cancels.
    std::function<QString(bool ForSave, const QString &Suggested)> ChooseFile;

    /// The threshold handed to the card's signal test after a Test tune.
    std::int32_t CheckIfTunedST = 3;
    /// Plays one tone of the beep preview; by default the hardware's tone output.
    std::function<void(int Hz, int Ms)> PlayTone;
    /// The row whose preview runs, -1 when none.
    int PreviewItem = -1;
    /// Tones the beep preview has played so far (counted from 1 at the press).
    int BeepsPlayed = 0;

    const ScriptTimetable &Timetable() const { return fTable; }
    /// The preview timer: 5 s for a Test, 1 s ticks for a beep preview.
    QTimer *PreviewTimer() const { return Preview; }

    void done(int Result) override;

private:
    void BuildPalette();
    void ConnectControls();
    void RefreshScript();
    void Refuse(tEditResult Result);
    void AfterEdit();

    void ScriptClick();
    void RightClick();
    void LeftClick();
    void PaletteDrop(int Row);
    void ScriptMove(int Row);
    void SaveClick();
    void ReloadClick();
    void TimeHHChange();
    void TimeMMChange();
    void KeepTypedTime();
    void VolumeChange(int Value);
    void PresetsClick();
    void btFMClick();
    void btAMClick();
    void btOkClick();
    void btHelpClick();
    void btNewClick();
    void btLoadClick();
    void btSaveClick();
    void iSaveAsClick();
    void WriteScript();
    void btPrFreqClick(bool Down);
    void btPrBeepClick(bool Down);
    void PreviewTick();
    void BeepPreviewTick();
    void StopFreqPreview();
    void StopPreview();
    void BuildMenu();
    void ShowFileCaption();

    void ShowItem();
    void KeepPanelRoom();
    void FixSize();
    /// The time boxes show Time, then take the selected row's free range.
    void ShowActionTime(const QTime &Time);
    void EnableControls();
    void ShowTimeRange();
    void SetFMRange();
    void SetAMRange();
    void ShowPanel(tActionKind Kind);
    void SelectPresetLine(int Line);
    void SetPresetStereo(int Number, bool Stereo);
    zAction PanelAction() const;
    bool SameAsMainScript() const;
    void RestoreCard();

    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool AcceptsDrag(QObject *Target, QObject *Source) const;

    std::unique_ptr<Ui::tdProgr> ui;
    QMenu *ProgMenu = nullptr;
    QAction *iSave = nullptr;
    QTimer *Preview = nullptr;
    enum class tPreviewMode { None, Test, Beep } fPreviewMode = tPreviewMode::None;
    std::unique_ptr<korvalo::ToneOutput> fTone;
    double fSavedLastFM = 0.0, fSavedLastAM = 0.0;
    QAction *iSaveAs = nullptr;
    TRadioCard &fCard;
    tScript fMainScript;
    bool fMuted = false;
    QString fDefaultName; ///< NoName.Kvs in the user's folder; empty with a file of the main window
    tHelpHook fShowHelp;
    ScriptTimetable fTable;
    bool fClosing = false;
};
