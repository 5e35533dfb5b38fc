/*
 * Builds the choice of how files are sorted into folders and whether smaller editing copies are
 * made. It knows no shoot: the caller hands in two bindings and a function for the camera's name.
 * The text under the controls is computed from these, so it follows the choices as they change.
 */
#include "interface/review/sections.h"
#include "widgets/kit.h"

namespace velmora {
namespace {

// The camera is a function and the folder a fixed text: with the camera "A", the audio line reads
// "Audio / Location / A", and it changes when the camera does.
Stack& route(const QString& kind, const QString& folder, const std::function<QString()>& camera) {
    return row({.spacing = UIStyle::gap, .align = Align::start},
        {
            text(kind, Style::caption).fixedWidth(90),
            caption([folder, camera] { return folder + camera(); }),
        });
}

// The labels are made in the order of `allProxyPresets`, so a position in the picker is also an
// index into that array. Both directions of the binding depend on this.
Picker& proxyPicker(const Binding<ProxyPreset>& preset) {
    QStringList labels;
    for (const ProxyPreset choice : allProxyPresets)
        labels.append(label(choice));
    const Binding<int> position{
        [preset] {
            return static_cast<int>(std::ranges::find(allProxyPresets, preset.get()) - allProxyPresets.begin());
        },
        [preset](int chosen) { preset.set(allProxyPresets.at(static_cast<size_t>(chosen))); },
    };
    return picker(labels, position).expanding().id("proxy-preset");
}

} // namespace

Stack& importOptionsView(
    const Binding<bool>& sortMedia, const Binding<ProxyPreset>& proxyPreset, const std::function<QString()>& camera) {
    const auto proxyCost = [proxyPreset] {
        return proxyPreset.get() == ProxyPreset::off
                   ? "Optional smaller editing copies. Original footage is always preserved."
                   : "Runs after the verified import. ProRes Proxy uses extra drive space and processing time; output goes in Footage / Proxies / Generated.";
    };
    Stack& routes = column({.spacing = 4, .padding = {20, 0, 0, 0}},
        {
            route("Video", "Footage / ", camera),
            route("Photos", "Footage / Photos / ", camera),
            route("Audio", "Audio / Location / ", camera),
            route("Camera proxies", "Footage / Proxies / Camera / ", camera),
        });
    // The folder list and the single-folder caption are shown on opposite values of `sortMedia`,
    // so one of them is there at a time.
    return column({.spacing = UIStyle::gap},
        {
            text("Files and editing copies", Style::headline),
            checkbox("Sort by media type", sortMedia).id("sort-media"),
            routes.shownIf(sortMedia.get),
            caption([camera] {
                return "All selected media stays together under Footage / " + camera() + ".";
            }).shownIf(std::not_fn(sortMedia.get)),
            labeled("Generate editing proxies", proxyPicker(proxyPreset)).maxWidth(380),
            caption(proxyCost),
        });
}

} // namespace velmora
