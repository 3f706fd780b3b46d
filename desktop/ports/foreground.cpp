#include "desktop/ports/foreground.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#ifdef QUILLORY_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quillory {

namespace {

// The monitors in the window system's pixels: a screen keeps its origin there and its size is scaled.
std::vector<ScreenRect> monitorRects() {
    std::vector<ScreenRect> monitors;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const qreal ratio = s->devicePixelRatio();
        monitors.push_back({g.x(), g.y(), g.x() + static_cast<int>(std::lround(g.width() * ratio)),
                            g.y() + static_cast<int>(std::lround(g.height() * ratio))});
    }
    return monitors;
}

#ifdef QUILLORY_HAVE_XCB

template <typename T>
struct Freed {
    T* p;
    ~Freed() { std::free(p); }
};

// A connection of its own, so that the program's requests and replies are never mixed with Qt's.
class Display {
public:
    Display() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_) == 0) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    }
    ~Display() { xcb_disconnect(c_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ready() const { return root_ != nullptr; }

    xcb_atom_t atom(const char* name) {
        Freed<xcb_intern_atom_reply_t> reply{
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 1, std::strlen(name), name), nullptr)};
        if (reply.p == nullptr) return XCB_ATOM_NONE;
        return reply.p->atom;
    }

    // The first 32-bit value of a property of window; nothing when it is not there.
    std::optional<std::uint32_t> cardinal(xcb_window_t window, const char* name, xcb_atom_t type) {
        const xcb_atom_t property = atom(name);
        if (property == XCB_ATOM_NONE) return std::nullopt;
        Freed<xcb_get_property_reply_t> reply{
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, type, 0, 1), nullptr)};
        if (reply.p == nullptr || xcb_get_property_value_length(reply.p) < 4) return std::nullopt;
        return *static_cast<std::uint32_t*>(xcb_get_property_value(reply.p));
    }

    xcb_window_t activeWindow() {
        const auto window = cardinal(root_->root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        if (!window) return XCB_WINDOW_NONE;
        return *window;
    }

    // The window's rectangle on the root window; nothing for a window that is gone.
    std::optional<ScreenRect> rect(xcb_window_t window) {
        Freed<xcb_get_geometry_reply_t> geometry{
            xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr)};
        if (geometry.p == nullptr) return std::nullopt;
        Freed<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, window, root_->root, 0, 0), nullptr)};
        if (origin.p == nullptr) return std::nullopt;
        const int left = origin.p->dst_x, top = origin.p->dst_y;
        return ScreenRect{left, top, left + geometry.p->width, top + geometry.p->height};
    }

    // Whether the window's class (the second word of WM_CLASS) is Quillory's, as Qt names its windows.
    bool quillorys(xcb_window_t window) {
        Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr)};
        if (reply.p == nullptr) return false;
        const std::string_view value(static_cast<const char*>(xcb_get_property_value(reply.p)),
                                     static_cast<std::size_t>(xcb_get_property_value_length(reply.p)));
        const std::size_t split = value.find('\0');
        if (split == std::string_view::npos) return false;
        std::string_view className = value.substr(split + 1);
        if (className.ends_with('\0')) className.remove_suffix(1);
        return className == QGuiApplication::applicationName().toStdString();
    }

    // Asks the window manager, as a pager would (the user's own choice, which no focus-stealing rule
    // holds back), to move window to the desktop the user is on, out of its minimized state and in front.
    void bringHere(xcb_window_t window) {
        if (const auto current = cardinal(root_->root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL))
            sendToManager(window, atom("_NET_WM_DESKTOP"), {*current, pagerSource});
        xcb_map_window(c_, window);  // a minimized window asks for its normal state by being mapped
        sendToManager(window, atom("_NET_ACTIVE_WINDOW"), {pagerSource, XCB_CURRENT_TIME, 0});
        xcb_flush(c_);
    }

private:
    static constexpr std::uint32_t pagerSource = 2;

    void sendToManager(xcb_window_t window, xcb_atom_t type, std::initializer_list<std::uint32_t> data) {
        if (type == XCB_ATOM_NONE) return;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = type;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(c_, 0, root_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
    }

    xcb_connection_t* c_;
    xcb_screen_t* root_ = nullptr;
};

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#endif

}  // namespace

std::optional<ScreenRect> foregroundwindowrect() {
#ifdef QUILLORY_HAVE_XCB
    if (!onX11()) return std::nullopt;
    Display display;
    if (!display.ready()) return std::nullopt;
    const xcb_window_t window = display.activeWindow();
    if (window == XCB_WINDOW_NONE) return std::nullopt;
    return display.rect(window);
#else
    return std::nullopt;
#endif
}

bool fullScreenInFront() {
    const auto rect = foregroundwindowrect();
    return rect && coversItsMonitor(*rect, monitorRects());
}

bool FullScreenWatch::operator()() {
#ifdef QUILLORY_HAVE_XCB
    if (!onX11()) return false;
    Display display;
    if (!display.ready()) return false;
    xcb_window_t window = display.activeWindow();
    if (window == XCB_WINDOW_NONE) return false;
    if (seen_ != 0 && window != seen_ && display.quillorys(window)) window = seen_;
    const auto rect = display.rect(window);
    const bool covers = rect && coversItsMonitor(*rect, monitorRects());
    seen_ = covers ? window : 0;
    return covers;
#else
    return false;
#endif
}

void bringToFront(QWidget* window) {
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
#ifdef QUILLORY_HAVE_XCB
    if (onX11()) {
        Display display;
        if (display.ready()) display.bringHere(static_cast<xcb_window_t>(window->winId()));
    }
#endif
    window->raise();
    window->activateWindow();
}

}  // namespace quillory
