/*
 * Resolves colour roles against a palette and builds the light and dark palettes they are read
 * from. Roles with a counterpart in QPalette are looked up there; the others choose between a
 * light and a dark value by the lightness of the window colour. The palette alone therefore
 * decides how a role looks.
 */
#include "widgets/ui_style.h"

#include <QWidget>

namespace velmora {
namespace {

QColor colorOf(Color::Role role, const QPalette& palette) {
    const auto either = [&](QRgb light, QRgb dark) {
        // `fromRgba` keeps the leading alpha byte, which the translucent separator and border
        // need.
        return QColor::fromRgba(appearanceOf(palette) == Appearance::dark ? dark : light);
    };
    using enum Color::Role;
    switch (role) {
    case surface:
        // Always the active group, so a role does not change when its window loses focus.
        return palette.color(QPalette::Active, QPalette::Window);
    case secondarySurface:
        return palette.color(QPalette::Active, QPalette::Base);
    case accent:
        return palette.color(QPalette::Active, QPalette::Highlight);
    case onAccent:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case primary:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case secondary:
        return either(0xff66666e, 0xffa3a3ad);
    case separator:
        return either(0x17000000, 0x17ffffff);
    case control:
        return palette.color(QPalette::Active, QPalette::Button);
    case controlBorder:
        return either(0x26000000, 0x1cffffff);
    case green:
        return either(0xff178a43, 0xff3ecf72);
    case orange:
        return either(0xffb85c00, 0xffffa63d);
    case red:
        return either(0xffd1302a, 0xffff6b63);
    }
    return {};
}

} // namespace

QColor Color::in(const QPalette& palette) const {
    QColor color = role_ ? colorOf(*role_, palette) : fixed_;
    // Multiplies instead of replacing, so a translucent colour stays so: alpha 0.1 at opacity 0.5
    // becomes 0.05.
    color.setAlphaF(color.alphaF() * opacity_);
    return color;
}

QColor Color::in(const QWidget& widget) const {
    return in(widget.palette());
}

Appearance appearanceOf(const QPalette& palette) {
    // The two designed window colours lie far to either side of 128, so a designed palette is
    // recognised as what it was built for.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
}

QPalette designedPalette(Appearance appearance, std::optional<QColor> accent) {
    // Unlike `fromRgba`, this constructor ignores alpha and gives opaque colours.
    const auto either = [&](QRgb light, QRgb dark) { return QColor(appearance == Appearance::dark ? dark : light); };
    const QColor highlight = accent.value_or(either(0x1668e8, 0x3584f5));
    // Yellow, with a grey value of 215, gets black text; the default light blue, at 95, gets
    // white.
    const bool paleAccent = qGray(highlight.rgb()) > 175;

    // Qt derives a full palette from the button and window colours; the roles set below override
    // parts of it.
    QPalette palette(either(0xffffff, 0x39393e), either(0xf4f4f6, 0x1e1e21));
    const auto set = [&](std::initializer_list<QPalette::ColorRole> roles, const QColor& color) {
        for (const auto role : roles)
            palette.setColor(role, color);
    };
    set({QPalette::Base, QPalette::ToolTipBase}, either(0xffffff, 0x2a2a2e));
    set({QPalette::AlternateBase}, either(0xf8f8fa, 0x252529));
    set({QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText},
        either(0x1c1c20, 0xf1f1f4));
    set({QPalette::PlaceholderText}, either(0x8e8e96, 0x85858e));
    set({QPalette::Highlight, QPalette::Link}, highlight);
    set({QPalette::HighlightedText}, paleAccent ? Qt::black : Qt::white);
    // Has to follow the calls above, which write a role to every group, the disabled one included.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, either(0x909097, 0x83838a));
    return palette;
}

} // namespace velmora
