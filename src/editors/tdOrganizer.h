#pragma once

#include "dialogs/tHelpHook.h"
#include "data/tFavorite.h"
#include "editors/OrganizerModel.h"
#include "editors/OrganizerPresets.h"
#include "editors/OrganizerTuner.h"
#include "editors/StationFile.h"
#include "radio/RadioTypes.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <cstdint>

class QAction;
class QPushButton;
class QMenu;
class QTreeWidgetItem;
class TRadioCard;
class OrganizerEditDelegate;

namespace Ui {
class tdOrganizer;
}

/// The glyph colour sets of the preset buttons, the main window's ColorFavAssButtonAM,
/// ColorFavAssButtonFM and ColorFavNotAssButton.
struct tOrganizerButtonColours {
    int AM = 5;
    int FM = 4;
    int NotAssigned = 0;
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
    tdOrganizer(TRadioCard &card, tFavorites &presets, std::uint8_t &currentPreset, tOrganizerButtonColours colours,
                const QString &stationFileName, bool japaneseFM, tHelpHook help, QWidget *parent = nullptr);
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
    bool Busy = false;
    bool StopScan = false;
    /// The tuner panel: its band (Band), signal threshold (SignalLevel) and tuning.
    OrganizerTuner Tuner;
    int WidthAtCreate = 0;
    int HeightAtCreate = 0;

    QAction *iRename = nullptr;
    QAction *iDelete = nullptr;
    QMenu *iAdd = nullptr;

    /// A drop of the selected station on preset n (1..100), when allowed.
    void DropOnPreset(int n);
    void iClearClick(int n);
    void iClearAllClick();
    QPushButton *PresetButton(int n) const;

    /// Shows a warning; tests replace it to record the texts.
    std::function<void(const QString &)> Warn;
    /// Asks a Yes/No question (caption, text); tests replace it.
    std::function<bool(const QString &, const QString &)> Ask;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenu();
    void RebuildTree(const OrganizerNode *select);
    QTreeWidgetItem *ItemOf(const OrganizerNode *node) const;
    OrganizerNode *NodeOf(const QTreeWidgetItem *item) const;
    void SetFolderImage(QTreeWidgetItem *item, bool open);
    void ExpandBranch(QTreeWidgetItem *item);
    void RadioTreeEditing(const QModelIndex &index);
    void RadioTreeEdited(const QModelIndex &index, const QString &text);
    void btSaveExitClick();
    void SetUpPresetButtons();
    void SetButtonGlyph(int n, int set, bool on);
    bool PresetEventFilter(QPushButton *button, QEvent *event);
    int ScaleToHeight(int x) const;
    void SetHeight(int height, int buttonTop);

    Ui::tdOrganizer *ui = nullptr;
    TRadioCard &fCard;
    StationFile fFile;
    OrganizerModel fModel;
    tFavorites &fPresets;
    std::uint8_t &fCurrentPreset;
    OrganizerPresets fPresetLogic;
    tOrganizerButtonColours fColours;
    QMenu *BtMenu = nullptr;
    QAction *iClear = nullptr;
    QAction *iClearAll = nullptr;
    int fMenuPreset = 0;
    bool fJapaneseFM = false;
    tHelpHook fHelp;
    OrganizerEditDelegate *fDelegate = nullptr;
    QMenu *OrgMenu = nullptr;
    QHash<const OrganizerNode *, QTreeWidgetItem *> fItems;
};
