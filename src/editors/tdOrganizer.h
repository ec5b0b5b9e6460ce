#pragma once

#include "data/OrganizerModel.h"
#include "data/PresetButtonBank.h"
#include "data/StationFile.h"
#include "data/tFavorite.h"
#include "dialogs/tHelpHook.h"
#include "editors/OrganizerTuner.h"
#include "radio/RadioTypes.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QPushButton;
class QMenu;
class QTreeWidgetItem;
class TRadioCard;
class OrganizerEditDelegate;

namespace Ui {
class tdOrganizer;
class tdOrganizerTuner;
}

/// What the organizer takes from the main window besides the card and the bank.
struct tOrganizerSetup {
    QString StationFile;            ///< Korvalo.db in the program's folder
    double TuneStep = 0.1;          ///< the main window's fine step, MHz
    std::int32_t CheckIfTunedST = 3; ///< the threshold of the signal query
    bool JapaneseFM = false;
    int StepSliderMin = 1;           ///< bounds of the main window's step slider
    int StepSliderMax = 20;
    tPresetGlyphSets Colours;        ///< glyph sets of the preset buttons
    tHelpHook Help;                  ///< Help is disabled without one
};

/// The station organizer: the user's named stations in a tree of folders kept
/// in the station file, renamed, added, deleted and moved by drag and drop.
/// Selecting a station tunes the card to it, selecting a folder mutes it. OK
/// writes the tree back; Cancel and the close box drop this opening's tree
/// changes. The main window builds it with its card and reads nothing back.
class tdOrganizer : public QDialog {
    Q_OBJECT

public:
    /// Reads the station file; throws eStationFile when it cannot be read or
    /// a row does not convert (no dialog is shown then).
    /// presets and currentPreset are the main window's own, changed at once by
    /// drops and clears.
    tdOrganizer(TRadioCard &card, tFavorites &presets, std::uint8_t &currentPreset, tOrganizerSetup setup,
                QWidget *parent = nullptr);
    ~tdOrganizer() override;

    OrganizerModel &Model() { return fModel; }
    /// The node shown by the tree's current item; nullptr when none.
    OrganizerNode *SelectedNode() const;
    /// Makes node the tree's current item.
    void SelectNode(const OrganizerNode *node);

    // The tree commands, as the popup menu runs them.
    void AddFolderClick();
    void AddStationClick();
    void iDeleteClick();
    void iRenameClick();
    /// A drop of the selected node on target (nullptr: nothing under the point).
    void DropOn(OrganizerNode *target);
    /// Refreshes the commands, the Tuner group, the height and the card for the selection.
    void UpdateSelection();

    std::int32_t NextID() const { return fModel.NextID(); }
    QString OldName;
    bool NotEditing = true;
    /// The tuner panel: its band (Band), signal threshold (SignalLevel), fine
    /// step (FMStep), tuning and scan, and the Busy and StopScan flags.
    OrganizerTuner Tuner;
    int WidthAtCreate = 0;
    int HeightAtCreate = 0;

    QAction *iRename = nullptr;
    QAction *iDelete = nullptr;
    QMenu *iAdd = nullptr;

    /// A drop of the selected station on preset n (1..100); false when refused.
    bool DropOnPreset(int n);
    void iClearClick(int n);
    void iClearAllClick();
    QPushButton *PresetButton(int n) const;


    // The tuner panel's commands, as its controls run them.
    void FrequencyChange(int value);
    void FrequencyEndSliding();
    void btFMClick();
    void btAMClick();
    void btTunePrevClick();
    void btTuneNextClick();
    void btSpinStepClick(int direction);
    void StepSliderChange(int value);
    void btScanClick(int direction);
    void btStopScanClick();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenu();
    void RebuildTree(const OrganizerNode *select);
    /// The node's item, made (with its siblings) when the tree has none for it yet.
    QTreeWidgetItem *ItemOf(const OrganizerNode *node);
    /// Makes the items of the node's children once, the first time they are needed: the root's
    /// at each rebuild, a folder's as it opens, becomes the current item or leads to one.
    /// Below a child whose node is in refill, that child's children are made in turn.
    void FillChildren(QTreeWidgetItem *item, const QSet<const OrganizerNode *> &refill = {});
    /// A new item for the node, not yet in the tree: its flags, and a closed folder's or a
    /// station's image.
    QTreeWidgetItem *MakeItem(const OrganizerNode *node);
    OrganizerNode *NodeOf(const QTreeWidgetItem *item) const;
    void SetFolderImage(QTreeWidgetItem *item, bool open);
    const QIcon &StationIcon();
    const QIcon &FolderIcon(bool open);
    void ExpandBranch(QTreeWidgetItem *item);
    void RadioTreeEditing(const QModelIndex &index);
    void RadioTreeEdited(const QModelIndex &index, const QString &text);
    void btSaveExitClick();
    void SetUpPresetButtons(const tPresetGlyphSets &colours);
    /// The selected station as a preset button would store it; none for a folder.
    std::optional<tPresetStation> OfferedStation() const;
    int ScaleToHeight(int x) const;
    void SetHeight(int height, int buttonTop);
    void SetUpTuner(const tOrganizerSetup &setup);
    /// The tuner panel's controls, made inside the Tuner group the first time they are needed
    /// (a station selected): hidden until then, they need not stand in the way of the window.
    Ui::tdOrganizerTuner &Panel();
    /// Tunes the selected station, as TuneStation does, and paints the panel.
    void TuneSelected(tBand band, bool quiet, double f);
    /// Paints the panel from the tuner's state.
    void ShowPanel();
    void ShowBandScale();
    void ShowStep();
    void SetScanControls(bool running);
    tStation *SelectedStation() const;

    std::unique_ptr<Ui::tdOrganizer> ui;
    std::unique_ptr<Ui::tdOrganizerTuner> fPanel; ///< made when first shown (Panel)
    TRadioCard &fCard;
    StationFile fFile;
    OrganizerModel fModel;
    /// The main window's own bank and current preset: the buttons change them at once.
    PresetButtonBank fPresetBank;
    bool fJapaneseFM = false;
    tHelpHook fHelp;
    tBand fScaleBand = bFM;
    bool fScaleShown = false;
    OrganizerEditDelegate *fDelegate = nullptr;
    QMenu *OrgMenu = nullptr;
    QHash<const OrganizerNode *, QTreeWidgetItem *> fItems;
    /// The nodes whose children have items; the others show their expand mark all the same.
    QSet<const OrganizerNode *> fFilled;
    /// The style's pictures of the tree, each asked for the first time it is shown.
    QIcon fStationIcon;
    QIcon fClosedIcon;
    QIcon fOpenIcon;
};
