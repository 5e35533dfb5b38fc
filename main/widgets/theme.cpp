/*
 * Puts the application's look on top of Fusion. A report from the desktop watcher is stored and
 * the application palette reset, whereupon Qt hands the desktop's palette to `polish`, which
 * replaces it with a designed one. The drawing code takes its colours from the palette in each
 * style option, so it follows such a change without keeping colours of its own. Sizes, scroll bar
 * geometry and painting are overridden case by case, and the rest goes on to Fusion.
 */
#include "widgets/theme.h"

#include "platform/desktop_appearance.h"
#include "widgets/drawing.h"
#include "widgets/symbol.h"
#include "widgets/typography.h"

#include <QApplication>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolTip>

namespace velmora {
namespace {

constexpr int scrollBarWidth = 12;
constexpr int menuEntryHeight = 26;
constexpr int menuEntryInset = 10;

/// What the palette holds on a desktop that has no accent colour.
constexpr QColor toolkitHighlight(48, 140, 198);

void drawMenuEntry(const QStyleOptionMenuItem& entry, QPainter& painter) {
    const QRect room = entry.rect.adjusted(menuEntryInset, 0, -menuEntryInset, 0);
    if (entry.menuItemType == QStyleOptionMenuItem::Separator) {
        // In a separator 9 high the line falls on the fifth row, with four rows free on either
        // side.
        painter.fillRect(room.left(), room.center().y(), room.width(), 1, UIStyle::separator.in(entry.palette));
        return;
    }
    const bool enabled = entry.state.testFlag(QStyle::State_Enabled);
    // A disabled entry gets no highlight even while the pointer or keyboard is on it.
    const bool selected = enabled && entry.state.testFlag(QStyle::State_Selected);
    if (selected)
        fillRounded(painter, entry.rect, 5, UIStyle::accent.in(entry.palette));

    // On the accent fill, label, shortcut and mark all take the one colour meant for it; elsewhere
    // each keeps its usual colour, faded to 0.4 when disabled.
    const auto ink = [&](const Color& usual) {
        return (selected ? UIStyle::onAccent : usual.opacity(enabled ? 1 : 0.4F)).in(entry.palette);
    };
    constexpr int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setFont(entry.font);
    painter.setPen(ink(UIStyle::primary));
    // Qt joins label and shortcut with a tab: `Open\tCtrl+O` gives `Open` here and `Ctrl+O` at the
    // right edge. Without a tab the second part is empty.
    painter.drawText(room, flags | Qt::TextHideMnemonic, entry.text.section(u'\t', 0, 0));
    painter.setPen(ink(UIStyle::secondary));
    painter.drawText(room, flags | Qt::AlignRight, entry.text.section(u'\t', 1));
    const QRectF end(room.right() - 14, room.top(), 16, room.height());
    // The arrow takes precedence, as both marks would stand in the same place.
    if (entry.menuItemType == QStyleOptionMenuItem::SubMenu)
        Symbol("chevron.right").draw(painter, end, ink(UIStyle::secondary));
    else if (entry.checked)
        Symbol("checkmark").draw(painter, end, ink(UIStyle::primary));
}

void drawMenuTitle(const QStyleOptionMenuItem& title, QPainter& painter) {
    // The highlight is translucent, so the surface has to be laid down afresh beneath it.
    painter.fillRect(title.rect, UIStyle::surface.in(title.palette));
    if (title.state.testFlag(QStyle::State_Selected))
        fillRounded(painter, title.rect.adjusted(0, 2, 0, -2), 5, UIStyle::primary.opacity(0.1F).in(title.palette));
    painter.setPen(UIStyle::primary.in(title.palette));
    painter.drawText(title.rect, Qt::AlignCenter | Qt::TextHideMnemonic, title.text);
}

// False for an option that is not a button's, since the cast then yields null. A disabled default
// button counts as an ordinary one and loses its accent.
bool isDefaultButton(const QStyleOption& option) {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return button && button->features.testFlag(QStyleOptionButton::DefaultButton) &&
           button->state.testFlag(QStyle::State_Enabled);
}

void drawBezel(const QStyleOption& option, QPainter& painter) {
    const Color face = isDefaultButton(option) ? UIStyle::accent : UIStyle::control;
    fillRounded(painter, option.rect, controlRadius, face.in(option.palette));
    // A thin wash of the text colour darkens a light face and lightens a dark one, so hovering and
    // pressing need no colours of their own. The outline comes last to stay on top of it.
    if (option.state & (QStyle::State_Sunken | QStyle::State_MouseOver))
        fillRounded(painter, option.rect, controlRadius, UIStyle::primary.opacity(0.08F).in(option.palette));
    outlineRounded(painter, option.rect, controlRadius, UIStyle::controlBorder.in(option.palette));
}

/// Dresses what the kit does not draw itself: menus, tooltips, scroll bars and the toolkit's dialogs.
class Theme final : public QProxyStyle {
public:
    Theme() : QProxyStyle("Fusion") {}

    using QProxyStyle::polish;

    /// Qt passes the desktop's palette through here, at the start and at each change.
    void polish(QPalette& palette) override {
        // Has to be read before `palette` is overwritten below.
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        // The toolkit's stock highlight says nothing about the desktop, so it counts as no accent
        // at all.
        const auto ownAccent = highlight == toolkitHighlight ? std::nullopt : std::optional(highlight);
        // The desktop's explicit choice wins; without one, the lightness of the incoming window
        // colour decides. The accent goes the same way: the chosen one, then the palette's, then
        // the default in `designedPalette`.
        const bool dark = chosen_.dark.value_or(appearanceOf(palette) == Appearance::dark);
        palette =
            designedPalette(dark ? Appearance::dark : Appearance::light, chosen_.accent ? chosen_.accent : ownAccent);
        // Tooltips hold a palette of their own and would keep the old colours.
        QToolTip::setPalette(palette);
    }

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        // A scroll bar declares that it paints its whole area, but only the knob is drawn here.
        // Without this, old pixels would stay around the knob.
        if (qobject_cast<QScrollBar*>(widget))
            widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_ScrollBarExtent:
        // With an overlap as wide as the bar, the bar lies over the content and takes no room from
        // it.
        case PM_ScrollView_ScrollBarOverlap:
            return scrollBarWidth;
        case PM_ScrollBarSliderMin:
            return 36;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_ToolTipLabelFrameWidth:
            return 5;
        case PM_MenuBarHMargin:
            return 18;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
        case SH_ComboBox_Popup:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_UnderlineShortcut:
        case SH_EtchDisabledText:
            return 0;
        // A menu too tall for the screen scrolls instead of breaking into columns.
        case SH_Menu_Scrollable:
            return 1;
        default:
            return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        if (const auto* entry = qstyleoption_cast<const QStyleOptionMenuItem*>(option); entry && type == CT_MenuItem) {
            const bool separator = entry->menuItemType == QStyleOptionMenuItem::Separator;
            return {contents.width() + 2 * menuEntryInset + 24, separator ? 9 : menuEntryHeight};
        }
        if (type == CT_MenuBarItem)
            return {contents.width() + 2 * menuEntryInset, menuEntryHeight};
        // A label 40 wide gets the minimum of 76, one 60 wide gets 84.
        if (type == CT_PushButton)
            return {std::max(contents.width() + 24, 76), controlHeight};
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    // Painting and Qt's hit testing both ask here for the parts of a scroll bar, so the knob that
    // is seen is the knob that is grabbed.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        return control == CC_ScrollBar && bar ? scrollBarPart(*bar, part)
                                              : QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control != CC_ScrollBar)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const bool active = option->state.testAnyFlags(State_MouseOver | State_Sunken);
        // The knob keeps 2 from the outer edge and grows inwards: of a width of 12 it fills 5 at
        // rest and 7 when hovered or pressed.
        const int inset = active ? 3 : 5;
        const QRect knob = subControlRect(control, option, SC_ScrollBarSlider, widget);
        const QRect shape =
            option->state & State_Horizontal ? knob.adjusted(3, inset, -3, -2) : knob.adjusted(inset, 3, -2, -3);
        fillRounded(*painter, shape, scrollBarWidth,
                    UIStyle::primary.opacity(active ? 0.45F : 0.22F).in(option->palette));
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* entry = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuItem && entry) {
            drawMenuEntry(*entry, *painter);
        } else if (element == CE_MenuBarItem && entry) {
            drawMenuTitle(*entry, *painter);
        } else if (element == CE_MenuBarEmptyArea) {
            painter->fillRect(option->rect, UIStyle::surface.in(option->palette));
        } else if (element == CE_PushButtonLabel && isDefaultButton(*option)) {
            // `isDefaultButton` holds only for a button's option, so this cast cannot yield null.
            // The copy is needed because the option is const and the label must contrast with the
            // accent face from `drawBezel`.
            QStyleOptionButton label = *qstyleoption_cast<const QStyleOptionButton*>(option);
            label.palette.setColor(QPalette::ButtonText, UIStyle::onAccent.in(option->palette));
            QProxyStyle::drawControl(element, &label, painter, widget);
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    // `PE_FrameMenu` draws nothing, because the menu's panel has already been given its outline.
    // The bezel is for real push buttons; other widgets that ask for the same panel get Fusion's.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelMenu || element == PE_PanelTipLabel) {
            painter->fillRect(option->rect, UIStyle::secondarySurface.in(option->palette));
            outlineRounded(*painter, option->rect, 0, UIStyle::controlBorder.in(option->palette));
        } else if (element == PE_PanelButtonCommand && qobject_cast<const QPushButton*>(widget)) {
            drawBezel(*option, *painter);
        } else if (element != PE_FrameMenu) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

private:
    /// A bar without arrows: the knob runs its whole length.
    QRect scrollBarPart(const QStyleOptionSlider& bar, SubControl part) const {
        const bool vertical = bar.orientation == Qt::Vertical;
        const int length = vertical ? bar.rect.height() : bar.rect.width();
        // Computed in 64 bits, since the distance between two int limits can exceed an int. The
        // page is added because `maximum` is the last start of a page, not the end of the content.
        const qint64 whole = qint64{bar.maximum} - bar.minimum + bar.pageStep;
        const int share = whole > 0 ? static_cast<int>(qint64{length} * bar.pageStep / whole) : length;
        // A bar 300 long with a range of 0 to 900 and a page of 100 has a share of 30, raised to
        // the minimum of 36. A bar shorter than the minimum is filled by its knob, so `length -
        // knob` does not go negative.
        const int knob = std::min(length, std::max(share, pixelMetric(PM_ScrollBarSliderMin, &bar, nullptr)));
        // The knob travels only the length it does not cover: in that example position 450 puts it
        // at 132 of 264, and position 900 ends it exactly at 300.
        const int start =
            sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - knob, bar.upsideDown);
        // `to` is exclusive, so the parts before, on and after the knob meet without gap or
        // overlap.
        const auto stretch = [&](int from, int to) {
            return vertical ? QRect(0, from, bar.rect.width(), to - from)
                            : QRect(from, 0, to - from, bar.rect.height());
        };
        switch (part) {
        case SC_ScrollBarGroove:
            return stretch(0, length);
        case SC_ScrollBarSubPage:
            return stretch(0, start);
        case SC_ScrollBarSlider:
            return stretch(start, start + knob);
        case SC_ScrollBarAddPage:
            return stretch(start + knob, length);
        default:
            // The arrows get an empty rectangle and thus cannot be hit.
            return {};
        }
    }

    void adopt(const DesktopAppearance& chosen) {
        // Must be stored first: setting the palette below leads to `polish`, which reads it.
        chosen_ = chosen;
        // A palette that sets nothing makes Qt start again from the desktop's.
        QPalette unset;
        unset.setResolveMask(0);
        QApplication::setPalette(unset);
    }

    DesktopAppearance chosen_;
    // Declared after `chosen_`, so it is built later and destroyed earlier, and its callback has a
    // live member to write to.
    AppearanceWatcher watcher_{[this](const DesktopAppearance& chosen) { adopt(chosen); }};
};

} // namespace

void installTheme() {
    // Nearly everything is painted directly, and the cache would wake an idle process to sweep itself.
    QPixmapCache::setCacheLimit(0);
    // The application takes ownership of the style.
    QApplication::setStyle(new Theme);
    QApplication::setFont(interfaceFont(Style::body));
    QToolTip::setFont(interfaceFont(Style::callout));
}

} // namespace velmora
