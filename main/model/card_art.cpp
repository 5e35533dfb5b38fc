/*
 * Chooses how a card is drawn and labelled from its size, camera and description.
 * `marketedCapacity` and `mediumKind` produce capacity and kind strings in the form that `style`
 * compares exactly, so the wording on both sides must stay in step.
 */
#include "model/card_art.h"

#include "platform/labels.h"

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// Must stay ascending, since the search takes the first size that is large enough.
constexpr std::array nominalGigabytes{4,   8,   16,  32,  64,  80,   128,  160,  256,
                                      320, 400, 512, 640, 960, 1000, 1920, 2000, 4000};

/// What `percent` of a nominal size comes to in bytes.
constexpr std::int64_t share(int gigabytes, int percent) {
    // One percent of a gigabyte is 10,000,000 bytes. Starting with a 64-bit factor keeps the
    // product from overflowing `int`.
    return std::int64_t{10'000'000} * gigabytes * percent;
}

} // namespace

CardArt::Style CardArt::style() const {
    if (kind == "FOLDER")
        return Style::generic;
    if (camera == "Drone" && dronePicture())
        return Style::drone;
    if (kind == "CFexpress")
        return Style::generic;
    if (brand.contains("lexar") || capacity == "256 GB")
        return Style::lexarSilver;
    if (capacity == "1 TB")
        return Style::sandiskGold;
    // The first test that holds wins: "128 GB" gives V90 even where the brand test below would
    // give gold.
    if (capacity == "128 GB")
        return Style::sandiskV90;
    return brand.contains("sandisk") ? Style::sandiskGold : Style::generic;
}

CardArt::CapacityParts CardArt::capacityParts() const {
    const QStringList words = capacity.split(' ', Qt::SkipEmptyParts);
    return words.size() == 2 ? CapacityParts{words[0], words[1]} : CapacityParts{capacity, {}};
}

const QImage* CardArt::dronePicture() {
    static const QImage picture(":/Drone.png");
    return picture.isNull() ? nullptr : &picture;
}

QString marketedCapacity(std::int64_t bytes) {
    const auto nominal = std::ranges::find_if(nominalGigabytes, [&](int size) { return bytes <= share(size, 101); });
    // 127,900,000,000 bytes exceed 101% of 80 GB but fit 128 GB, and lie above 80% of that,
    // 102,400,000,000: "128 GB". With 100,000,000,000 bytes the second test applies and the plain
    // size is shown.
    if (nominal == nominalGigabytes.end() || bytes < share(*nominal, 80))
        return byteLabel(bytes);
    return *nominal < 1000 ? QString::number(*nominal) + " GB" : QString::number(*nominal / 1000.0) + " TB";
}

QString mediumKind(const QString& brand) {
    const auto mentions = [&](std::initializer_list<const char*> words) {
        return std::ranges::any_of(words, [&](const char* word) { return brand.contains(word); });
    };
    if (mentions({"cfexpress", "cfe"}))
        return "CFexpress";
    if (mentions({"secure digital", "sd card", "sdxc", "sd/"}))
        return "SD";
    return mentions({"microsd"}) ? "microSD" : CardArt().kind;
}

} // namespace velmora
