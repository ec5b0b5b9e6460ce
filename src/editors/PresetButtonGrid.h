#pragma once

#include "data/PresetButtonBank.h"

#include "resources/Glyphs.h"

#include <QIcon>
#include <QStyleOptionButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPushButton;
class TRadioCard;

/// What differs between the windows that carry the hundred preset buttons
/// (the organizer and the scanner); the bank itself, live or a working copy,
/// is the other difference.
struct tPresetButtonsSetup {
    tPresetGlyphSets Glyphs;
    /// The card: Clear all starts every preset on the lowest band start it has.
    const TRadioCard *Card = nullptr;
    /// Drags are taken from this widget only (the organizer's tree, the scanner's found list).
    const QObject *DragSource = nullptr;
    /// The station a drop from DragSource stores: the selection there; none without one.
    std::function<std::optional<tPresetStation>()> Offered;
    /// While true (a scan runs) drops, Clear and Clear all do nothing.
    std::function<bool()> Busy;
    /// Runs after a click on a button; without it a click does nothing.
    std::function<void()> Clicked;
    /// The popup's "Clear" is enabled only on a used preset's button; else on every button.
    bool ClearOnlyWhenUsed = false;
    /// A focused button takes Enter as a dialog's push buttons do; false leaves Enter to
    /// the dialog's default button.
    bool AutoDefault = true;
};

/// The hundred preset buttons btRadio01..btRadio99, btRadio00 (preset 100) in ten rows
/// of ten, each 25 x 22, spread evenly over the widget's size, with their popup menu
/// BtMenu ("Clear" iClear, "Clear all" iClearAll). A station dragged from the window's
/// drag source onto a button becomes that preset and the current one; the glyphs show
/// each preset's band colour, lit for a dropped one. The organizer and the scanner
/// promote it in their layouts and attach it to their bank.
///
/// A hundred push buttons cost more to make and show than the rest of either window: the
/// grid paints their faces itself, as the style draws a push button, the first time it is
/// shown, and makes the buttons right after that paint, so that the window appears first.
/// Button(n) makes them at once when they are not there yet.
class PresetButtonGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int ButtonWidth = 25;
    static constexpr int ButtonHeight = 22;

    explicit PresetButtonGrid(QWidget *parent = nullptr);

    /// Binds the buttons to Bank, which outlives the grid, and paints every button for
    /// it, none lit: a used preset's hint and band glyph, an empty one's unassigned glyph.
    void Attach(PresetButtonBank &Bank, tPresetButtonsSetup Setup);

    /// Preset n's button (1..100), the buttons made first if they are not there yet; nullptr
    /// for any other n.
    QPushButton *Button(int N);
    /// Whether the buttons are there (they come after the first paint, or with Button).
    bool ButtonsMade() const { return fMade; }
    /// A drop of the offered station on preset n; false when refused (busy, nothing
    /// offered, or that station is a preset already).
    bool DropOn(int N);
    /// The popup's "Clear" for preset n; false while busy.
    bool ClearClick(int N);
    /// The popup's "Clear all": the "Clear all favorites" question (beep, stop icon, Yes and
    /// No), then ClearAll on Yes.
    void ClearAllClick();
    /// Empties every preset without the question; false while busy.
    bool ClearAll();

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    /// Makes the hundred buttons once, with their glyphs and hints, in the focus chain where
    /// the grid stands, and shows them when the grid is shown.
    void MakeButtons();
    /// Where preset n's button stands in the grid.
    QRect ButtonRect(int N) const;
    /// What the style is given to paint preset n's button before the buttons are there: the
    /// button as it is made, neither pressed, hovered nor focused.
    QStyleOptionButton FaceOption(int N);
    /// Preset n's button as the attached bank gives it: its glyph and hint, none lit.
    void ShowAttached(int N);
    bool IsBusy() const;
    /// The station a drag from Source would drop; none when refused.
    std::optional<tPresetStation> Acceptable(const QObject *Source) const;
    /// The button glyph of that set, lit or not; a null icon for a set that has none.
    QIcon GlyphIcon(int Set, bool Lit);
    void ShowGlyph(int N, bool Lit);
    void ShowPreset(int N, bool Lit, const QString &Hint);
    void ShowEmpty(int N);
    void OpenMenu(int N, const QPoint &Pos);
    void PlaceButtons();

    std::array<QPushButton *, FavoriteCount> fButtons{};
    bool fMade = false;
    bool fMakePosted = false;
    std::array<QIcon, 2 * GlyphSetCount> fGlyphIcons;
    PresetButtonBank *fBank = nullptr;
    tPresetButtonsSetup fSetup;
    QMenu *BtMenu = nullptr;
    QAction *iClear = nullptr;
    QAction *iClearAll = nullptr;
    int fMenuPreset = 0;
};
