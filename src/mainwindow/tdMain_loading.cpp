/*
 * Loads a preset list or a script that the user picks, and replaces the current one. When the
 * current one holds anything, the user confirms first. Both commands do nothing while Scanning.
 * The file name comes from Services.OpenFile when it is set, otherwise from a file chooser, and an
 * empty name means the user cancelled. A failed load shows one message, which LoadFailure picks.
 */
#include "mainwindow/tdMain.h"

#include "controls/FileChooser.h"
#include "controls/MessageService.h"
#include "controls/PlainText.h"
#include "data/PresetFile.h"
#include "data/ScriptFile.h"
#include "mainwindow/TimedBehaviour.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QGroupBox>

#include <algorithm>
#include <optional>

// The File menu's loads: a preset list into the presets bank, a script into
// the running script. The file dialogs and the boxes here are shown without
// the dialog protocol: the timers and the tray go on meanwhile.

namespace {

const FileChooser::Kind PresetLists{QStringLiteral("Korvalo presets (*.kvp);;Plain text (*.txt);;All files (*)"),
                                    QStringLiteral("kvp")};
const FileChooser::Kind Scripts{QStringLiteral("Korvalo scripts (*.kvs);;Plain text (*.txt);;All files (*)"),
                                QStringLiteral("kvs")};

/// The file to load, from the test's chooser when it has one; empty when cancelled.
QString ChooseFileToLoad(const tdMainServices &Services, QWidget *Owner, const FileChooser::Kind &Files)
{
    // When OpenFile is set it replaces the dialog, so tests get a name without a window. The
    // chooser's empty optional becomes an empty string, which callers treat as cancelled.
    if (Services.OpenFile)
        return Services.OpenFile(Files.Filter, Files.DefaultSuffix);
    return FileChooser::ChooseOpen(Owner, Files).value_or(QString());
}

// Only lrCorrupt gets the caller's own message; every other failed result reads as a read error.
QString LoadFailure(tLoadResult Result, const QString &Corrupt)
{
    return Result == lrCorrupt ? Corrupt : QStringLiteral("Read error or disk not ready");
}

} // namespace

void tdMain::BindLoadingCommands()
{
    Bind(ui->msLoadPresets, &tdMain::File_LoadPresets);
    Bind(ui->msLoadScript, &tdMain::File_LoadScript);
}

bool tdMain::AskLoadQuestion(const QString &Text)
{
    return MessageService::Ask(MessageOwner(), {.Caption = QStringLiteral("Warning"), .Text = Text,
                                                .Icon = MessageIcon::Information, .Beep = true});
}

void tdMain::File_LoadPresets()
{
    if (Scanning)
        return;
    // Slot 0 is skipped, so only presets from index 1 on count as used and ask for confirmation.
    const bool anyUsed = std::any_of(Presets.begin() + 1, Presets.end(), [](const tFavorite &f) { return f.Used; });
    if (anyUsed && !AskLoadQuestion(QStringLiteral("If you load a new presets set, the\r"
                                                   "current presets will be erased.\r"
                                                   "Are you sure ?")))
        return;
    const QString file = ChooseFileToLoad(Services, this, PresetLists);
    if (file.isEmpty())
        return;
    const tLoadResult result = LoadPresetFile(file, Presets);
    if (result == lrOk) {
        // Success resets the selection to preset 0 before the menus and glyphs are rebuilt from
        // the new bank.
        SetCurrentPreset(0);
        PresetsFile = file;
        BuildPresetMenus();
        UpdateAllGlyphs(true);
        // The visible row's captions and hints too: the buttons must not go
        // on naming presets that are gone.
        ShowPresetRow(VisibleRow);
        // Retunes to the low limit of a band the card has, preferring FM.
        if (RadioCard->HasFM())
            Tune(bFM, false, FMLowLimit);
        else
            Tune(bAM, false, AMLowLimit);
        // Unmutes only when the window's Muted is false, so a mute chosen by the user holds across
        // the load.
        if (!Muted)
            RadioCard->Unmute();
    } else {
        ShowError(LoadFailure(result, QStringLiteral("The presets files is corrupt")));
    }
    // Also runs on failure, and then still names the previous PresetsFile.
    ui->gpPresets->setToolTip(PlainTextForDisplay(QStringLiteral("Presets loaded from ") + PresetsFile));
}

void tdMain::File_LoadScript()
{
    if (Scanning)
        return;
    if (!Script.Actions.empty() && !AskLoadQuestion(QStringLiteral("If you load a new script, the\r"
                                                                   "current script will be erased.\r"
                                                                   "Are you sure ?")))
        return;
    const QString file = ChooseFileToLoad(Services, this, Scripts);
    if (file.isEmpty())
        return;
    // Cleared before the read, so a failed load leaves programming mode off.
    Programming = false;
    std::optional<tScript> loaded;
    const tLoadResult result = LoadScriptFile(file, loaded);
    if (result == lrOk && loaded) {
        ScriptFile = file;
        Script.Title = loaded->Title;
        Script.Actions = std::move(loaded->Actions);
        ui->btProg->setToolTip(
            PlainTextForDisplay(QStringLiteral("Programming mode on/off (") + ScriptFile + QLatin1Char(')')));
        Programming = true;
    } else {
        ShowError(LoadFailure(result, QStringLiteral("The script files is corrupt")));
    }
    // Runs on both paths, so the indicator shows the Programming value just set.
    UpdateProgIndicator();
}
