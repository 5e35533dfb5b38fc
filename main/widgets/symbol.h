#pragma once

#include <QColor>
#include <QRectF>

#include <stdexcept>
#include <string_view>

class QPainter;

namespace velmora {

/// A small picture, known by name and drawn from the Material Icons font. An unknown name does not compile.
class Symbol {
public:
    consteval Symbol(const char* name) : glyph_(glyphNamed(name)) {}

    /// Fills the largest square in the middle of `box`.
    void draw(QPainter& painter, const QRectF& box, const QColor& color) const;

    /// The side of the square that looks right beside text of that size.
    static constexpr int sideFor(int fontSize) { return fontSize + (fontSize + 2) / 4; }

    bool operator==(const Symbol&) const = default;

private:
    struct Entry {
        std::string_view name;
        char16_t glyph;
    };

    static constexpr Entry table[] = {
        {"arrow.down.circle", 0xf181},             // arrow_circle_down
        {"calendar", 0xe878},                      // event
        {"checkmark", 0xe5ca},                     // check
        {"checkmark.circle", 0xe92d},              // check_circle_outline
        {"checkmark.circle.fill", 0xe86c},         // check_circle
        {"checkmark.seal.fill", 0xef76},           // verified
        {"chevron.down", 0xe5cf},                  // expand_more
        {"chevron.left", 0xe5cb},                  // chevron_left
        {"chevron.right", 0xe5cc},                 // chevron_right
        {"chevron.up.chevron.down", 0xe5d7},       // unfold_more
        {"circle", 0xe836},                        // radio_button_unchecked
        {"circle.inset.filled", 0xe837},           // radio_button_checked
        {"clock", 0xe8b5},                         // schedule
        {"ellipsis", 0xe5d3},                      // more_horiz
        {"exclamationmark.triangle", 0xf083},      // warning_amber
        {"externaldrive", 0xe875},                 // dns
        {"externaldrive.badge.checkmark", 0xe8e8}, // verified_user
        {"film", 0xe8da},                          // theaters
        {"folder.fill", 0xe2c7},                   // folder
        {"gearshape", 0xe8b8},                     // settings
        {"lock", 0xe899},                          // lock_outline
        {"magnifyingglass", 0xe8b6},               // search
        {"minus", 0xe15b},                         // remove
        {"minus.circle", 0xe15d},                  // remove_circle_outline
        {"pause.circle", 0xe036},                  // pause_circle_outline
        {"pause.fill", 0xe034},                    // pause
        {"photo", 0xe410},                         // photo
        {"photo.on.rectangle", 0xe413},            // photo_library
        {"play.fill", 0xe037},                     // play_arrow
        {"plus", 0xe145},                          // add
        {"sdcard", 0xe623},                        // sd_card
        {"square.grid.3x3", 0xe5c3},               // apps
        {"tray", 0xe156},                          // inbox
        {"tray.full", 0xe168},                     // move_to_inbox
        {"video.fill", 0xe04b},                    // videocam
        {"video.slash", 0xe04c},                   // videocam_off
        {"waveform", 0xe1b8},                      // graphic_eq
    };

    static consteval char16_t glyphNamed(std::string_view name) {
        for (const Entry& entry : table)
            if (entry.name == name)
                return entry.glyph;
        throw std::invalid_argument("No symbol has this name.");
    }

    char16_t glyph_;
};

} // namespace velmora
