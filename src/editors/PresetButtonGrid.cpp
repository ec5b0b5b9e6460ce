/*
 * Shows a 10x10 grid of preset buttons bound to a PresetButtonBank. Until the buttons exist,
 * paintEvent draws their faces itself and posts a single deferred MakeButtons, and Button creates
 * them on first use. Attach stores the bank and the setup callbacks; when the buttons are already
 * made, it places them and refreshes every face. A drag onto a button is checked against the
 * setup's drag source and the bank's CanDrop, and a drop goes through the bank before icons and
 * hints change. Clear, Clear all and the context menu also go through the bank. IsBusy blocks all
 * of them when no bank is attached or the setup reports busy.
 */
#include "editors/PresetButtonGrid.h"

#include "controls/FocusOrder.h"
#include "controls/MessageService.h"
#include "controls/PlainText.h"
#include "data/NumberText.h"
#include "radio/RadioUnits.h"
#include "radio/TRadioCard.h"
#include "resources/Glyphs.h"

#include <QDialog>
#include <QDropEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {

// ButtonRect puts preset N at row (N-1)/Columns and column (N-1)%Columns, so Columns times Rows
// has to cover MaxPreset.
constexpr int Columns = 10;
constexpr int Rows = 10;

} // namespace

PresetButtonGrid::PresetButtonGrid(QWidget *parent) : QWidget(parent)
{
    BtMenu = new QMenu(this);
    BtMenu->setObjectName(QStringLiteral("BtMenu"));
    // Both actions act on fMenuPreset, which OpenMenu sets before exec, so one menu serves every
    // button.
    iClear = BtMenu->addAction(QStringLiteral("Clear"), this, [this] { ClearClick(fMenuPreset); });
    iClear->setObjectName(QStringLiteral("iClear"));
    iClearAll = BtMenu->addAction(QStringLiteral("Clear all"), this, [this] { ClearAllClick(); });
    iClearAll->setObjectName(QStringLiteral("iClearAll"));
}

void PresetButtonGrid::MakeButtons()
{
    // Runs once. Later calls return at once, including the one paintEvent posts after Button has
    // already made the buttons.
    if (fMade)
        return;
    fMade = true;
    MakeInFocusOrder(*this, [this] {
        for (int n = 1; n <= MaxPreset; ++n) {
            auto *button = new QPushButton(TwoDigits(n), this);
            button->setObjectName(QStringLiteral("btRadio") + TwoDigits(n));
            button->setAcceptDrops(true);
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            // Drag events on each button reach eventFilter, which finds the preset from the
            // button's object name.
            button->installEventFilter(this);
            connect(button, &QPushButton::clicked, this, [this] {
                if (fSetup.Clicked)
                    fSetup.Clicked();
            });
            connect(button, &QWidget::customContextMenuRequested, this,
                    [this, n](const QPoint &pos) { OpenMenu(n, pos); });
            button->setGeometry(ButtonRect(n));
            // fButtons is indexed by preset number; slot 0 is never written.
            fButtons[static_cast<std::size_t>(n)] = button;
        }
    });
    // Buttons made before Attach keep their plain face until ShowAttached runs, here or in Attach.
    if (fBank) {
        for (int n = 1; n <= MaxPreset; ++n)
            ShowAttached(n);
    }
    // Children created after their parent is shown stay hidden until shown explicitly.
    if (isVisible()) {
        for (int n = 1; n <= MaxPreset; ++n)
            Button(n)->show();
    }
}

void PresetButtonGrid::Attach(PresetButtonBank &Bank, tPresetButtonsSetup Setup)
{
    fBank = &Bank;
    fSetup = std::move(Setup);
    if (!fMade) {
        update(); // the faces show the bank
        return;
    }
    PlaceButtons(); // the layout's geometry is set by now; a hidden widget gets its resize event late
    for (int n = 1; n <= MaxPreset; ++n)
        ShowAttached(n);
}

void PresetButtonGrid::ShowAttached(int N)
{
    // AutoDefault is only ever switched off here; otherwise the button keeps Qt's own default.
    if (!fSetup.AutoDefault)
        Button(N)->setAutoDefault(false);
    const tFavorite &preset = fBank->Preset(N);
    if (preset.Used)
        ShowPreset(N, false, PresetButtonBank::ButtonHint(preset));
    else
        ShowEmpty(N);
}

QPushButton *PresetButtonGrid::Button(int N)
{
    if (N < 1 || N > MaxPreset)
        return nullptr;
    // Asking for any button creates all of them; an N outside 1..MaxPreset returns null without
    // creating anything.
    MakeButtons();
    return fButtons[static_cast<std::size_t>(N)];
}

bool PresetButtonGrid::IsBusy() const
{
    return !fBank || (fSetup.Busy && fSetup.Busy());
}

std::optional<tPresetStation> PresetButtonGrid::Acceptable(const QObject *Source) const
{
    // A drag is acceptable only from the configured source, and only while Offered yields a
    // station the bank would take.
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
    // A negative result means the bank refused the drop, and nothing is redrawn.
    const int previous = fBank->Drop(N, *offered);
    if (previous < 0)
        return false;
    // The old current preset goes out; its hint stays.
    if (previous > 0 && previous != N)
        ShowGlyph(previous, false);
    // When N was already current, this lit redraw replaces the earlier state.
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
    // With no card, FM is assumed and Japanese FM is not.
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
    // Example: set 2 lit uses slot 5. A glyph that fails to load leaves the slot null, so a later
    // call tries again.
    if (icon.isNull()) {
        const QImage glyph = Glyph(ButtonGlyphName(Set, Lit));
        if (!glyph.isNull())
            icon = QIcon(QPixmap::fromImage(glyph));
    }
    return icon;
}

void PresetButtonGrid::ShowGlyph(int N, bool Lit)
{
    // Only the icon changes, so the hint already set stays as it is.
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
    // With ClearOnlyWhenUsed, Clear is disabled on an unused preset; Clear all is never disabled
    // here.
    iClear->setEnabled(!fSetup.ClearOnlyWhenUsed || fBank->Preset(N).Used);
    // exec blocks until the menu closes, and the chosen action runs before it returns.
    BtMenu->exec(Button(N)->mapToGlobal(Pos));
}

bool PresetButtonGrid::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *button = qobject_cast<QPushButton *>(Watched);
    // Only this grid's own buttons with a valid name get drag handling; everything else passes on
    // to QWidget.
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
    // Returning true consumes every drag event on a preset button, accepted or not, so the button
    // never handles it itself.
    return true;
}

QSize PresetButtonGrid::sizeHint() const
{
    return {Columns * ButtonWidth, Rows * ButtonHeight};
}

void PresetButtonGrid::paintEvent(QPaintEvent *Event)
{
    // Once the real buttons exist they paint themselves, and this widget draws nothing.
    if (fMade)
        return;
    // As each button's own paint would: its painter set from a push button's palette, clipped
    // to the button.
    QPainter painter(this);
    for (int n = 1; n <= MaxPreset; ++n) {
        const QRect place = ButtonRect(n);
        // Only faces inside the area being repainted are drawn.
        if (!Event->rect().intersects(place))
            continue;
        const QStyleOptionButton face = FaceOption(n);
        painter.save();
        painter.translate(place.topLeft());
        painter.setClipRect(face.rect);
        painter.setPen(face.palette.color(QPalette::ButtonText));
        painter.setBrush(face.palette.brush(QPalette::Button));
        style()->drawControl(QStyle::CE_PushButton, &face, &painter, this);
        painter.restore();
    }
    // fMakePosted ensures only one MakeButtons is queued; it runs once control returns to the
    // event loop.
    if (!fMakePosted) {
        fMakePosted = true;
        QMetaObject::invokeMethod(this, [this] { MakeButtons(); }, Qt::QueuedConnection);
    }
}

QStyleOptionButton PresetButtonGrid::FaceOption(int N)
{
    QStyleOptionButton face;
    face.initFrom(this);
    // The painted face is drawn raised, without focus or hover.
    face.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    face.state |= QStyle::State_Raised;
    face.rect = QRect(QPoint(0, 0), QSize(ButtonWidth, ButtonHeight));
    // A push button in a dialog is an auto default one unless told otherwise.
    bool inDialog = false;
    // Walks up the parents as far as the enclosing window. The face gets the auto-default look
    // only inside a QDialog and only when the setup allows it.
    for (const QWidget *w = this; w && !inDialog; w = w->isWindow() ? nullptr : w->parentWidget())
        inDialog = qobject_cast<const QDialog *>(w) != nullptr;
    face.features = fSetup.AutoDefault && inDialog ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
    face.text = TwoDigits(N);
    if (fBank)
        face.icon = GlyphIcon(PresetGlyphSet(fBank->Preset(N), fSetup.Glyphs), false);
    // The icon size comes from the style, as a real push button's would.
    const int iconSide = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    face.iconSize = QSize(iconSide, iconSide);
    return face;
}

void PresetButtonGrid::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    // Before the buttons exist there is nothing to place; paintEvent reads the current size
    // itself.
    if (fMade)
        PlaceButtons();
}

QRect PresetButtonGrid::ButtonRect(int N) const
{
    // The first button at the top left, the last at the bottom right, the rest evenly between.
    const double columnPitch = double(std::max(0, width() - ButtonWidth)) / (Columns - 1);
    const double rowPitch = double(std::max(0, height() - ButtonHeight)) / (Rows - 1);
    const int row = (N - 1) / Columns;
    const int column = (N - 1) % Columns;
    return {RoundHalfToEven(column * columnPitch), RoundHalfToEven(row * rowPitch), ButtonWidth, ButtonHeight};
}

void PresetButtonGrid::PlaceButtons()
{
    // Goes through Button, so placing also creates the buttons if they are missing.
    for (int n = 1; n <= MaxPreset; ++n)
        Button(n)->setGeometry(ButtonRect(n));
}
