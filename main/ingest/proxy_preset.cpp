/*
 * Keeps everything that depends on a preset in one table, from which the getters read. JSON holds
 * the raw text and not the enum's number, so changing a raw text makes saved data unreadable.
 */
#include "ingest/proxy_preset.h"

#include "platform/json.h"

namespace velmora {
namespace {

struct Facts {
    const char* raw;
    const char* label;
    QSize maximumSize;
    const char* folder;
};

// The enum's value is the row number, so rows must stand in the order of the enumerators. "Off"
// carries the 720p size and folder too; compare the preset itself to learn whether proxies are
// wanted.
const Facts& factsOf(ProxyPreset preset) {
    static constexpr std::array<Facts, allProxyPresets.size()> facts{{
        {"off", "Off", {1280, 720}, "720p"},
        {"proResProxy720", "ProRes Proxy · 720p", {1280, 720}, "720p"},
        {"proResProxy1080", "ProRes Proxy · 1080p", {1920, 1080}, "1080p"},
    }};
    return facts.at(static_cast<size_t>(preset));
}

} // namespace

QString label(ProxyPreset preset) {
    return factsOf(preset).label;
}

QString rawValue(ProxyPreset preset) {
    return factsOf(preset).raw;
}

std::optional<ProxyPreset> proxyPresetFromRawValue(const QString& text) {
    for (const ProxyPreset preset : allProxyPresets)
        if (rawValue(preset) == text)
            return preset;
    return std::nullopt;
}

QSize maximumSize(ProxyPreset preset) {
    return factsOf(preset).maximumSize;
}

QString folder(ProxyPreset preset) {
    return factsOf(preset).folder;
}

void to_json(Json& json, ProxyPreset preset) {
    json = encode(rawValue(preset));
}

void from_json(const Json& json, ProxyPreset& preset) {
    const auto known = proxyPresetFromRawValue(decode<QString>(json));
    if (!known)
        throw JsonError("a proxy preset is unknown");
    // Assigned only once the text is known, so a refused value leaves `preset` as it was.
    preset = *known;
}

} // namespace velmora
