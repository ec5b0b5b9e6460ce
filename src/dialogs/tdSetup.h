#pragma once

#include "dialogs/SetupModel.h"

#include <QDialog>

#include <memory>

namespace Ui {
class tdSetup;
}
class SetupButtonsPage;
class SetupColorsPage;
class SetupGeneralPage;
class SetupKeysPage;

/// The setup dialog ("Settings"): card model and port, volume source, tuning
/// options, and the General, Colors, Buttons and Keys pages. It edits a working
/// copy of the main window's settings and never applies anything itself.
///
/// Use: hand it the main window's tSetupSettings and a tSetupEnvironment
/// from the card, the mixer and the start-up checks, run exec(); when it
/// returns QDialog::Accepted take settings() back whole.
class tdSetup : public QDialog
{
    Q_OBJECT

public:
    tdSetup(const tSetupSettings &main, const tSetupEnvironment &env, QWidget *parent = nullptr);
    ~tdSetup() override;

    /// The working values; read them after exec() returned Accepted.
    const tSetupSettings &settings() const { return m_model.settings(); }
    /// The working copy for the pages that edit their own fields.
    tSetupSettings &workingSettings() { return m_model.settings(); }
    const SetupModel &model() const { return m_model; }

private:
    void connectRadioPage();
    void loadRadioPage();
    void showModel();
    void showPortArea();
    void showTuningOptions();
    void showVolumeSources();
    void enableStrength(bool on);

    void HwListChange(int row);
    void Port_SerialChange(int index);
    void ScListClick(int row);
    void xCheckIfTunedClick(bool on);
    void btHelpClick();

    std::unique_ptr<Ui::tdSetup> ui;
    SetupModel m_model;
    // Owned by their pages.
    SetupGeneralPage *m_general = nullptr;
    SetupColorsPage *m_colors = nullptr;
    SetupButtonsPage *m_buttons = nullptr;
    SetupKeysPage *m_keys = nullptr;
};
