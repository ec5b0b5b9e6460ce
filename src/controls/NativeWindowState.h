#pragma once

class QWindow;

/// The window manager's states of a top-level window that Qt's window flags do not reach. On
/// X11 they are atoms of the window's _NET_WM_STATE: before the window is mapped they go into
/// the property itself, which Qt keeps (it merges its own atoms into it at the map) and the
/// window manager reads when it maps the window; on a mapped window a client message to the
/// root window asks the window manager for the change. On other platforms the wish is only
/// remembered. The main window uses it to leave its taskbar button out while the tray icon
/// stands for it.
class NativeWindowState
{
public:
    /// Asks for the window's taskbar button to be left out (Skip) or shown again.
    static void SetSkipTaskbar(QWindow &Window, bool Skip);
    /// What SetSkipTaskbar last asked for the window (false when never asked).
    static bool SkipTaskbarAsked(const QWindow &Window);
};
