#include "mainwindow/tdMain.h"

#include "data/eStationFile.h"
#include "editors/PresetsEditorModel.h"
#include "editors/tdEditFavorites.h"
#include "editors/tdOrganizer.h"
#include "editors/tdScanner.h"
#include "mainwindow/DialogScope.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QDir>
#include <QSlider>

// The three editors of the presets bank: the organizer, the presets editor
// and the band scanner. Each runs under the dialog protocol with alarm and
// sleep disarmed, and the window rebuilds its menus and retunes afterwards.

void tdMain::BindEditorCommands()
{
    Bind(ui->msOrganize, &tdMain::Stations_Organize);
    Bind(ui->tmOrganize, &tdMain::Stations_Organize);
    Bind(ui->msEditPresets, &tdMain::Stations_EditPresets);
    Bind(ui->tmEditPresets, &tdMain::Stations_EditPresets);
    Bind(ui->msScanner, &tdMain::Stations_Scanner);
    Bind(ui->tmScanner, &tdMain::Stations_Scanner);
}

void tdMain::RunBankEditor(const std::function<bool()> &run, bool refreshGlyphs)
{
    DialogScope scope(*this);
    const bool alarm = AlarmArmed;
    const bool sleep = SleepArmed;
    AlarmArmed = false;
    SleepArmed = false;
    // Alarm and sleep come back between the window and the tray, also when the
    // dialog fails to open (a station file that does not read).
    struct ArmedBack {
        tdMain &Window;
        DialogScope &Scope;
        bool Alarm, Sleep, Done = false;
        void Restore()
        {
            if (Done)
                return;
            Done = true;
            Scope.RestoreWindow();
            Window.AlarmArmed = Alarm;
            Window.SleepArmed = Sleep;
        }
        ~ArmedBack() { Restore(); }
    } armed{*this, scope, alarm, sleep};

    const bool ok = run(); // makes, shows and frees the dialog; menus rebuilt as it says
    armed.Restore();
    scope.RestoreTray();
    if (refreshGlyphs || ok)
        UpdateAllGlyphs(true);
    SetCurrentPreset(CurrentPreset);
    if (CurrentPreset != 0 && Presets[CurrentPreset].Used) {
        VisibleRow = static_cast<std::uint8_t>((CurrentPreset - 1) / 10 + 1);
        ShowPresetRow(VisibleRow);
        SelectPreset(CurrentPreset, true);
    } else if (CurrentPreset != 0) {
        // Emptied while the editor was open: the card keeps its frequency.
        Tune(RadioCard->Band(), false, 0.0);
        SetCurrentPreset(0);
    } else if (RadioCard->HasFM()) {
        Tune(bFM, false, FMLowLimit);
    } else {
        Tune(bAM, false, AMLowLimit);
    }
    // The editors may leave the card muted.
    if (!Muted)
        RadioCard->Unmute();
    scope.ResumeTimers();
}

void tdMain::Stations_Organize()
{
    if (Scanning)
        return;
    try {
        OrganizeStations();
    } catch (const eStationFile &error) {
        // The organizer would write its tree over the file: it does not open,
        // and the file stays as it is.
        ShowError(QString::fromStdString(error.what()) + QStringLiteral("\rKorvalo.db is kept as it is."));
    }
}

void tdMain::OrganizeStations()
{
    RunBankEditor(
        [this] {
            tOrganizerSetup setup;
            setup.StationFile = Services.ProgramFolder.userFile(QStringLiteral("Korvalo.db"));
            setup.TuneStep = TuneStep;
            setup.CheckIfTunedST = CheckIfTunedST;
            setup.JapaneseFM = JapaneseFM;
            setup.StepSliderMin = ui->sStep->minimum();
            setup.StepSliderMax = ui->sStep->maximum();
            setup.Colours = {ColorFavAssButtonAM, ColorFavAssButtonFM, ColorFavNotAssButton};
            setup.Help = HelpHook();
            {
                // The organizer changes the bank and the current preset in place.
                tdOrganizer dialog(*RadioCard, Presets, CurrentPreset, std::move(setup), this);
                Services.RunDialog(dialog);
                BuildPresetMenus();
            }
            return false;
        },
        true);
}

void tdMain::Stations_EditPresets()
{
    if (Scanning)
        return;
    bool anyUsed = false;
    for (int n = 1; n <= MaxPreset; ++n)
        anyUsed = anyUsed || Presets[n].Used;
    if (!anyUsed)
        return;
    RunBankEditor(
        [this] {
            PresetsEditorModel::Normalise(Presets);
            tdEditFavoritesSetup setup;
            setup.TuneStep = TuneStep;
            setup.CheckIfTunedST = CheckIfTunedST;
            setup.StepMin = ui->sStep->minimum();
            setup.StepMax = ui->sStep->maximum();
            setup.ShowHelp = HelpHook();
            {
                tdEditFavorites dialog(*RadioCard, Presets, CurrentPreset, PresetsFile, setup, {}, this);
                if (Services.RunDialog(dialog) == QDialog::Accepted) {
                    Presets = dialog.Presets;
                    CurrentPreset = dialog.CurrentPreset;
                    PresetsFile = dialog.PresetsFile;
                }
                BuildPresetMenus();
            }
            return false;
        },
        true);
}

void tdMain::Stations_Scanner()
{
    if (RadioCard->Band() != bFM)
        return;
    RunBankEditor(
        [this] {
            tScannerSetup setup;
            setup.TuneStep = TuneStep;
            setup.CheckIfTunedST = CheckIfTunedST;
            setup.StepSliderMin = ui->sStep->minimum();
            setup.StepSliderMax = ui->sStep->maximum();
            setup.Colours = {ColorFavAssButtonAM, ColorFavAssButtonFM, ColorFavNotAssButton};
            setup.Help = HelpHook();
            bool ok = false;
            {
                tdScanner dialog(*RadioCard, Presets, CurrentPreset, setup, this);
                ok = Services.RunDialog(dialog) == QDialog::Accepted;
                if (ok) {
                    Presets = dialog.Favorites;
                    CurrentPreset = dialog.Current;
                    BuildPresetMenus();
                }
            }
            // The glyphs follow the bank the scanner handed back.
            return ok;
        },
        false);
}
