#pragma once

#include "ingest/proxy_preset.h"
#include "platform/path.h"

#include <QString>

#include <vector>

namespace velmora {

/// A file that is to get a proxy.
struct ProxyOriginal {
    /// As the caller named it.
    Path url;
    /// With every link resolved.
    Path resolved;
};

/// Which files of a project get proxies, and where those go.
class ProxyLayout {
public:
    ProxyLayout(const Path& project, const QString& camera, ProxyPreset preset);

    /// The project folder with every link resolved.
    const Path& root() const { return root_; }

    /// The video originals among `sources`, each once, ordered by path. Throws `ProjectError` unless every one of them
    /// is a plain file of this project.
    std::vector<ProxyOriginal> originals(const std::vector<Path>& sources) const;

    /// Repeats the original's folders below Footage/Proxies/Generated/<camera>/<size>. Throws `ProjectError` if a link
    /// would lead it astray.
    Path destination(const ProxyOriginal& original) const;

private:
    bool isVideo(const ProxyOriginal& original) const;
    void requireFootage(const ProxyOriginal& original) const;

    Path root_;
    Path generated_;
    Path presetFolder_;
};

} // namespace velmora
