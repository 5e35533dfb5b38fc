#include "platform/window_blur.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

/// A compositor that blurs sets this property on the root window, and reads it from the others.
constexpr std::string_view blurProperty = "_KDE_NET_WM_BLUR_BEHIND_REGION";

template <class Reply>
auto owned(Reply* reply) {
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

/// `XCB_ATOM_NONE` unless a compositor offers to blur.
xcb_atom_t offeredBlurProperty(xcb_connection_t* server) {
    const auto name = owned(
        xcb_intern_atom_reply(server, xcb_intern_atom(server, 1, blurProperty.size(), blurProperty.data()), nullptr));
    if (!name || name->atom == XCB_ATOM_NONE)
        return XCB_ATOM_NONE;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(server)).data->root;
    const auto offer = owned(
        xcb_get_property_reply(server, xcb_get_property(server, 0, root, name->atom, XCB_ATOM_ANY, 0, 0), nullptr));
    return offer && offer->type != XCB_ATOM_NONE ? name->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace

bool blurBehind(QWindow& window, const QRegion& region) {
    // The off-screen platform offers this interface too, without a connection behind it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const xcb_atom_t property =
        x11 && x11->connection() ? offeredBlurProperty(x11->connection()) : xcb_atom_t{XCB_ATOM_NONE};
    if (property == XCB_ATOM_NONE)
        return false;

    std::vector<std::int32_t> rectangles;
    for (const QRect& rect : region)
        for (const int points : {rect.x(), rect.y(), rect.width(), rect.height()})
            rectangles.push_back(qRound(points * window.devicePixelRatio()));
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), property,
                        XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
    xcb_flush(x11->connection());
    return true;
}

} // namespace velmora
