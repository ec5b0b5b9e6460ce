/*
 * Records the skip-taskbar wish as a property of the QWindow, then, only on the xcb platform with
 * a native window and an X connection, looks up the two atoms and changes the state by one of two
 * routes: it rewrites the property of a hidden window, or sends a request to the root window for a
 * visible one. SkipTaskbarAsked reads back only the recorded property, never the X server.
 */
#include "controls/NativeWindowState.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char *const SkipTaskbarProperty = "korvaloSkipTaskbar";

// xcb hands back replies allocated with malloc, so they are freed with free; Reply owns them, so
// every early return releases them.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Waits for the server's answer; with only_if_exists 0 the atom is created when missing, and a
// failed request gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t *Connection, const char *Name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, 0, std::uint16_t(std::strlen(Name)), Name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

/// A window that is not mapped: its own property, merged with what is there.
void ChangeStateProperty(xcb_connection_t *Connection, xcb_window_t Window, xcb_atom_t State, xcb_atom_t Which,
                         bool On)
{
    std::vector<xcb_atom_t> atoms;
    // The length is counted in 32-bit units, so at most 1024 atoms are read.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Window, State, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        // The value length is in bytes, hence the division by the atom's size.
        atoms.assign(data, data + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    // Removing first keeps Which at most once, so asking twice adds no duplicate.
    atoms.erase(std::remove(atoms.begin(), atoms.end(), Which), atoms.end());
    if (On)
        atoms.push_back(Which);
    xcb_change_property(Connection, XCB_PROP_MODE_REPLACE, Window, State, XCB_ATOM_ATOM, 32,
                        std::uint32_t(atoms.size()), atoms.data());
}

/// A mapped window: the window manager owns the property and takes requests for it.
void RequestState(xcb_connection_t *Connection, xcb_window_t Window, xcb_atom_t State, xcb_atom_t Which, bool On)
{
    // The tree is queried only for the root window; without a reply nothing is sent.
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Window), nullptr));
    if (!tree)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = Window;
    event.type = State;
    event.data.data32[0] = On ? 1 : 0; // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
    event.data.data32[1] = Which;
    event.data.data32[2] = 0;
    event.data.data32[3] = 1; // from an application
    // The substructure masks are what let the window manager receive a message sent to the root
    // window.
    xcb_send_event(Connection, 0, tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

void NativeWindowState::SetSkipTaskbar(QWindow &Window, bool Skip)
{
    // Recorded first, so SkipTaskbarAsked reports the wish even when the native part below returns
    // early.
    Window.setProperty(SkipTaskbarProperty, Skip);
    // Only on the xcb platform: others (offscreen among them) may answer the X11 interface
    // without a connection.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb") || !Window.handle())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const auto window = xcb_window_t(Window.winId());
    // Visibility stands for whether the window is mapped.
    if (Window.isVisible())
        RequestState(connection, window, state, skip, Skip);
    else
        ChangeStateProperty(connection, window, state, skip, Skip);
    // Sends the buffered requests now instead of leaving them queued.
    xcb_flush(connection);
}

bool NativeWindowState::SkipTaskbarAsked(const QWindow &Window)
{
    return Window.property(SkipTaskbarProperty).toBool();
}
