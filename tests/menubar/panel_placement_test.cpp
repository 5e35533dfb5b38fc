/*
 * Checks where a 400 × 300 panel opens for tray icons on each side of a screen.
 */
#include "menubar/panel/panel_placement.h"
#include "support/testing.h"

namespace velmora {
namespace {

TEST(PanelPlacement, FacesTheDesktopAndStaysOnTheScreen) {
    // The panel keeps 8 pixels from the usable edge and centres on the icon along the bar. For the
    // top bar, x is 1000 + 12 − 200 = 812 and y is 30 + 8 = 38. In the corner, x is held at 1920 −
    // 400 − 8 = 1512. If it cannot fit, the top left wins.
    const struct {
        const char* name;
        QRect icon;
        QRect usable;
        QPoint expected;
    } cases[] = {
        {"no tray", {}, {0, 30, 1920, 1050}, {1512, 38}},
        {"top bar", {1000, 3, 25, 25}, {0, 30, 1920, 1050}, {812, 38}},
        {"top bar, in the corner", {1895, 3, 25, 25}, {0, 30, 1920, 1050}, {1512, 38}},
        {"bottom bar", {1000, 1052, 25, 25}, {0, 0, 1920, 1050}, {812, 742}},
        {"bottom bar that reserves no room", {1000, 1052, 25, 25}, {0, 0, 1920, 1080}, {812, 744}},
        {"left bar", {3, 500, 25, 25}, {30, 0, 1890, 1080}, {38, 362}},
        {"right bar, on a second screen", {3812, 900, 25, 25}, {1920, 0, 1890, 1080}, {3402, 762}},
        {"screen too small", {100, 203, 25, 25}, {0, 0, 320, 200}, {8, 8}},
    };
    for (const auto& [name, icon, usable, expected] : cases) {
        const QPoint position = panelPosition({400, 300}, icon, usable);
        EXPECT_EQ(position, expected) << name << ": " << position.x() << ", " << position.y();
    }
}

} // namespace
} // namespace velmora
