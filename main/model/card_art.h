#pragma once

#include <QString>

#include <cstdint>

class QImage;

// A card's identity, as far as drawing it needs. Any thread.

namespace velmora {

struct CardArt {
    enum class Style { generic, lexarSilver, sandiskGold, sandiskV90, drone };

    struct CapacityParts {
        QString number;
        QString unit;

        bool operator==(const CapacityParts&) const = default;
    };

    QString name = "Card";
    /// As printed on the card: "128 GB".
    QString capacity;
    /// "CFexpress", "SD", "microSD", "FOLDER", or the default for a medium that is not recognised.
    QString kind = "CAMERA CARD";
    /// The camera that shot most of the clips.
    QString camera;
    /// The medium's description of itself, in lower case.
    QString brand;

    Style style() const;

    /// `capacity` in its two words; if it has any other number of them, all of it is the number.
    CapacityParts capacityParts() const;

    /// Loaded on first use. Null if the resource is missing or no image.
    static const QImage* dronePicture();

    bool operator==(const CardArt&) const = default;
};

/// The capacity that a card of this size is sold as, or its plain size if no card is sold as anything near it.
QString marketedCapacity(std::int64_t bytes);

/// The `CardArt::kind` that a `CardArt::brand` speaks of.
QString mediumKind(const QString& brand);

} // namespace velmora
