#include "desktop/ports/foreground.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef QUILLORY_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quillory {

#ifdef QUILLORY_HAVE_XCB
namespace {

template <typename T>
struct Freed {
    T* p;
    ~Freed() { std::free(p); }
};

std::optional<ScreenRect> activewindowrect(xcb_connection_t* c) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen == nullptr) return std::nullopt;
    const char name[] = "_NET_ACTIVE_WINDOW";
    Freed<xcb_intern_atom_reply_t> atom{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr)};
    if (atom.p == nullptr || atom.p->atom == XCB_ATOM_NONE) return std::nullopt;
    Freed<xcb_get_property_reply_t> property{xcb_get_property_reply(
        c, xcb_get_property(c, 0, screen->root, atom.p->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)};
    if (property.p == nullptr || xcb_get_property_value_length(property.p) < 4) return std::nullopt;
    const xcb_window_t window = *static_cast<xcb_window_t*>(xcb_get_property_value(property.p));
    if (window == XCB_WINDOW_NONE) return std::nullopt;
    Freed<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)};
    if (geometry.p == nullptr) return std::nullopt;
    Freed<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, screen->root, 0, 0), nullptr)};
    if (origin.p == nullptr) return std::nullopt;
    const int left = origin.p->dst_x, top = origin.p->dst_y;
    return ScreenRect{left, top, left + geometry.p->width, top + geometry.p->height};
}

}  // namespace
#endif

std::optional<ScreenRect> foregroundwindowrect() {
#ifdef QUILLORY_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::optional<ScreenRect> rect;
    if (xcb_connection_has_error(c) == 0) rect = activewindowrect(c);
    xcb_disconnect(c);
    return rect;
#else
    return std::nullopt;
#endif
}

bool fullScreenInFront() {
    const auto rect = foregroundwindowrect();
    if (!rect) return false;
    // The window system's pixels: a screen keeps its origin there and its size is scaled.
    std::vector<ScreenRect> monitors;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const qreal ratio = s->devicePixelRatio();
        monitors.push_back({g.x(), g.y(), g.x() + static_cast<int>(std::lround(g.width() * ratio)),
                            g.y() + static_cast<int>(std::lround(g.height() * ratio))});
    }
    return coversItsMonitor(*rect, monitors);
}

}  // namespace quillory
