#include "mainwindow/tdMain.h"

#include "mainwindow/DisplayLayouts.h"
#include "mainwindow/TightMenuBarStyle.h"
#include "radio/TRadioCard.h"
#include "ui_tdMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QLayout>
#include <QMenuBar>
#include <QResizeEvent>
#include <QWindow>

#include <stdexcept>

// The six layouts of the window, the resize that relayouts, and the
// always-on-top option.

namespace {

/// A layout form or menu that lacks a control the layout names is a defect
/// of the program, not of the user's settings: it must not pass silently.
void RequireAll(const QStringList &missing)
{
    if (!missing.isEmpty())
        throw std::logic_error(("layout controls missing: " + missing.join(u' ')).toStdString());
}

constexpr Qt::WindowFlags MainWindowFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                            | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                                            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

QActionGroup *RadioItems(QObject *owner, std::initializer_list<QAction *> items)
{
    auto *group = new QActionGroup(owner);
    // Optional: the marks are set by the relayout, which may clear them all.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *item : items)
        group->addAction(item);
    return group;
}

} // namespace

void tdMain::BindLayoutCommands()
{
    Bind(ui->msComplete, &tdMain::Display_Complete);
    Bind(ui->tsmComplete, &tdMain::Display_Complete);
    Bind(ui->msMinimal, &tdMain::Display_Minimal);
    Bind(ui->tsmMinimal, &tdMain::Display_Minimal);
    Bind(ui->msMinTuner, &tdMain::Display_MinTuner);
    Bind(ui->tsmMinTuner, &tdMain::Display_MinTuner);
    Bind(ui->msMinPresets, &tdMain::Display_MinPresets);
    Bind(ui->tsmMinPresets, &tdMain::Display_MinPresets);
    Bind(ui->msMinVolBtn, &tdMain::Display_MinVolBtn);
    Bind(ui->tsmMinVolBtn, &tdMain::Display_MinVolBtn);
    Bind(ui->msMinVolBtnPre, &tdMain::Display_MinVolBtnPre);
    Bind(ui->tsmMinVolBtnPre, &tdMain::Display_MinVolBtnPre);
    Bind(ui->msAlwaysOnTop, &tdMain::Display_AlwaysOnTop);
    Bind(ui->tsmAlwaysOnTop, &tdMain::Display_AlwaysOnTop);
    // Radio items; the tray's "... + presets" keeps a plain check mark.
    RadioItems(this, {ui->msComplete, ui->msMinimal, ui->msMinTuner, ui->msMinPresets, ui->msMinVolBtn,
                      ui->msMinVolBtnPre});
    RadioItems(this, {ui->tsmComplete, ui->tsmMinimal, ui->tsmMinTuner, ui->tsmMinPresets, ui->tsmMinVolBtn});
    // All six headings fit the narrow layouts.
    auto *menuStyle = new TightMenuBarStyle;
    menuStyle->setParent(ui->menubar);
    ui->menubar->setStyle(menuStyle);
    // The frame: a title with the system menu, a minimise box and a close box; no maximise box,
    // and no resize border (the layouts' sizes are fixed).
    setWindowFlags(MainWindowFrame | (windowFlags() & Qt::WindowStaysOnTopHint));
}

void tdMain::Display_Complete() { SetDisplayType(0); }
void tdMain::Display_Minimal() { SetDisplayType(1); }
void tdMain::Display_MinTuner() { SetDisplayType(2); }
void tdMain::Display_MinPresets() { SetDisplayType(3); }
void tdMain::Display_MinVolBtn() { SetDisplayType(4); }
void tdMain::Display_MinVolBtnPre() { SetDisplayType(5); }

void tdMain::SetDisplayType(std::int32_t Type)
{
    DisplayType = Type;
    ApplyDisplayType();
}

void tdMain::Display_AlwaysOnTop()
{
    AlwaysOnTop = !AlwaysOnTop;
    ApplyAlwaysOnTop();
}

void tdMain::ApplyAlwaysOnTop()
{
    ui->msAlwaysOnTop->setChecked(AlwaysOnTop);
    ui->tsmAlwaysOnTop->setChecked(AlwaysOnTop);
    Qt::WindowFlags flags = windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == AlwaysOnTop)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, AlwaysOnTop);
    // The widget's own flag change would take the native window down and make
    // it anew: the window would flicker and no control would keep the focus.
    // A native window that is there takes the new state as it stands (on X11
    // the window manager's "above" state).
    if (QWindow *native = windowHandle()) {
        overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void tdMain::ApplyDisplayType()
{
    if (!DisplayLayoutOf(DisplayType))
        return;
    fRelayoutGuard.Run([this] {
        LayOutWindow();
        return size();
    });
    fFormResizeAttached = true;
}

void tdMain::LayOutWindow()
{
    const std::optional<LayoutResult> result = ApplyDisplayLayout(DisplayType, centralWidget(), Programming);
    RequireAll(result->Missing);
    // The client area has the layout's size; the window fits it under its
    // own menu bar and frame, and cannot be resized by hand.
    layout()->invalidate();
    layout()->activate();
    const QSize fixed = sizeHint();
    setFixedSize(fixed);
    // Limits that did not change resize nothing: a size given from outside (the window
    // manager's resize) is undone here.
    if (size() != fixed)
        resize(fixed);
    RequireAll(MarkLayoutItems(DisplayType, this));
    // The relayout enables every button it shows: what the card and the
    // commands allow is derived again.
    if (RadioCard->Opened())
        UpdateCapabilityItems();
    DisableUnboundButtons();
}

void tdMain::DisableUnboundButtons()
{
    // A button whose command is not there yet must not look as if it worked.
    for (QAbstractButton *b : {ui->btMute, ui->btAlarm, ui->btSleep, ui->btProg, ui->OnOff})
        if (!b->property("korvaloBound").toBool())
            b->setEnabled(false);
}

void tdMain::FormResize()
{
    if (fFormResizeAttached && fRelayoutGuard.ShouldRelayout(size()))
        ApplyDisplayType();
}

void tdMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Guarded([this] { FormResize(); });
}
