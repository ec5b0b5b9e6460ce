#include "editors/PresetButtonGrid.h"

#include "controls/MessageService.h"
#include "controls/PlainText.h"
#include "data/NumberText.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "resources/Glyphs.h"

#include <QDropEvent>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int Columns = 10;
constexpr int Rows = 10;

} // namespace

PresetButtonGrid::PresetButtonGrid(QWidget *parent) : QWidget(parent)
{
    for (int n = 1; n <= MaxPreset; ++n) {
        auto *button = new QPushButton(TwoDigits(n), this);
        button->setObjectName(QStringLiteral("btRadio") + TwoDigits(n));
        button->setAcceptDrops(true);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this] {
            if (fSetup.Clicked)
                fSetup.Clicked();
        });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, n](const QPoint &pos) { OpenMenu(n, pos); });
        fButtons[static_cast<std::size_t>(n)] = button;
    }
    BtMenu = new QMenu(this);
    BtMenu->setObjectName(QStringLiteral("BtMenu"));
    iClear = BtMenu->addAction(QStringLiteral("Clear"), this, [this] { ClearClick(fMenuPreset); });
    iClear->setObjectName(QStringLiteral("iClear"));
    iClearAll = BtMenu->addAction(QStringLiteral("Clear all"), this, [this] { ClearAllClick(); });
    iClearAll->setObjectName(QStringLiteral("iClearAll"));
    PlaceButtons();
}

void PresetButtonGrid::Attach(PresetButtonBank &Bank, tPresetButtonsSetup Setup)
{
    fBank = &Bank;
    fSetup = std::move(Setup);
    PlaceButtons(); // the layout's geometry is set by now; a hidden widget gets its resize event late
    for (int n = 1; n <= MaxPreset; ++n) {
        if (!fSetup.AutoDefault)
            Button(n)->setAutoDefault(false);
        const tFavorite &preset = fBank->Preset(n);
        if (preset.Used)
            ShowPreset(n, false, PresetButtonBank::ButtonHint(preset));
        else
            ShowEmpty(n);
    }
}

QPushButton *PresetButtonGrid::Button(int N) const
{
    return N >= 1 && N <= MaxPreset ? fButtons[static_cast<std::size_t>(N)] : nullptr;
}

bool PresetButtonGrid::IsBusy() const
{
    return !fBank || (fSetup.Busy && fSetup.Busy());
}

std::optional<tPresetStation> PresetButtonGrid::Acceptable(const QObject *Source) const
{
    if (IsBusy() || !Source || Source != fSetup.DragSource || !fSetup.Offered)
        return std::nullopt;
    std::optional<tPresetStation> offered = fSetup.Offered();
    if (!offered || !fBank->CanDrop(*offered))
        return std::nullopt;
    return offered;
}

bool PresetButtonGrid::DropOn(int N)
{
    if (IsBusy() || !fSetup.Offered)
        return false;
    const std::optional<tPresetStation> offered = fSetup.Offered();
    if (!offered)
        return false;
    const int previous = fBank->Drop(N, *offered);
    if (previous < 0)
        return false;
    // The old current preset goes out; its hint stays.
    if (previous > 0 && previous != N)
        ShowGlyph(previous, false);
    ShowPreset(N, true, PresetButtonBank::DropHint(fBank->Preset(N)));
    return true;
}

bool PresetButtonGrid::ClearClick(int N)
{
    if (IsBusy() || !fBank->Clear(N))
        return false;
    ShowEmpty(N);
    return true;
}

void PresetButtonGrid::ClearAllClick()
{
    if (IsBusy())
        return;
    if (!MessageService::Ask(window(), {.Caption = QStringLiteral("Clear all favorites"),
                                        .Text = QStringLiteral("Are you sure ?"),
                                        .Icon = MessageIcon::Stop, .Beep = true}))
        return;
    ClearAll();
}

bool PresetButtonGrid::ClearAll()
{
    if (IsBusy())
        return false;
    const bool hasFM = !fSetup.Card || fSetup.Card->HasFM();
    const bool hasJapanFM = fSetup.Card && fSetup.Card->HasJapanFM();
    fBank->ClearAll(hasFM, hasJapanFM);
    for (int n = 1; n <= MaxPreset; ++n)
        ShowEmpty(n);
    return true;
}

QIcon PresetButtonGrid::GlyphIcon(int Set, bool Lit)
{
    // A glyph set without bitmaps (a damaged colour setting) shows no glyph.
    if (Set < 0 || Set >= GlyphSetCount)
        return {};
    // Drawn once per grid: a hundred buttons share the two or three glyphs in use.
    QIcon &icon = fGlyphIcons[static_cast<std::size_t>(Set * 2 + (Lit ? 1 : 0))];
    if (icon.isNull()) {
        const QImage glyph = Glyph(ButtonGlyphName(Set, Lit));
        if (!glyph.isNull())
            icon = QIcon(QPixmap::fromImage(glyph));
    }
    return icon;
}

void PresetButtonGrid::ShowGlyph(int N, bool Lit)
{
    Button(N)->setIcon(GlyphIcon(PresetGlyphSet(fBank->Preset(N), fSetup.Glyphs), Lit));
}

void PresetButtonGrid::ShowPreset(int N, bool Lit, const QString &Hint)
{
    ShowGlyph(N, Lit);
    // Names come from files: never let the tool tip read them as rich text.
    Button(N)->setToolTip(PlainTextForDisplay(Hint));
}

void PresetButtonGrid::ShowEmpty(int N)
{
    ShowPreset(N, false, QString());
}

void PresetButtonGrid::OpenMenu(int N, const QPoint &Pos)
{
    if (!fBank)
        return;
    fMenuPreset = N;
    iClear->setEnabled(!fSetup.ClearOnlyWhenUsed || fBank->Preset(N).Used);
    BtMenu->exec(Button(N)->mapToGlobal(Pos));
}

bool PresetButtonGrid::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *button = qobject_cast<QPushButton *>(Watched);
    const int n = button && button->parent() == this ? PresetOfButtonName(button->objectName()) : 0;
    if (n == 0)
        return QWidget::eventFilter(Watched, Event);
    const QEvent::Type type = Event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(Watched, Event);
    auto *drag = static_cast<QDropEvent *>(Event);
    // Copy only: a move would make the drag's source remove what was dragged.
    if (Acceptable(drag->source()) && (type != QEvent::Drop || DropOn(n))) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
    } else {
        drag->ignore();
    }
    return true;
}

QSize PresetButtonGrid::sizeHint() const
{
    return {Columns * ButtonWidth, Rows * ButtonHeight};
}

void PresetButtonGrid::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    PlaceButtons();
}

void PresetButtonGrid::PlaceButtons()
{
    // The first button at the top left, the last at the bottom right, the rest evenly between.
    const double columnPitch = double(std::max(0, width() - ButtonWidth)) / (Columns - 1);
    const double rowPitch = double(std::max(0, height() - ButtonHeight)) / (Rows - 1);
    for (int n = 1; n <= MaxPreset; ++n) {
        const int row = (n - 1) / Columns;
        const int column = (n - 1) % Columns;
        Button(n)->setGeometry(RoundHalfToEven(column * columnPitch),
                               RoundHalfToEven(row * rowPitch), ButtonWidth, ButtonHeight);
    }
}
