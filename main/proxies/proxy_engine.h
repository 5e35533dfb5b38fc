#pragma once

#include "ingest/cancellation.h"
#include "ingest/proxy_preset.h"
#include "ingest/tools.h"
#include "platform/path.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace velmora {

struct ProxyResult {
    /// Encoded, verified and published in this run.
    int generated = 0;
    /// Already there, and verified against their receipts.
    int skipped = 0;
    /// The paths of both kinds, in the order the originals were taken.
    QStringList destinations;

    bool operator==(const ProxyResult&) const = default;
};

/// Makes ProRes Proxy editing copies of a project's footage, below Footage/Proxies/Generated. It writes nowhere else in
/// the project, and never replaces a file.
class ProxyEngine {
public:
    /// The share of the run that is done, from 0 to 1, and a line for the user.
    using Progress = std::function<void(double fraction, const QString& text)>;

    /// `historyURL` is proxies.json; proxy.lock lies beside it. FFmpeg and FFprobe are looked for in `toolFolders`.
    explicit ProxyEngine(Path historyURL, std::vector<Path> toolFolders = mediaToolFolders)
        : historyURL_(std::move(historyURL)), toolFolders_(std::move(toolFolders)) {}

    const Path& historyURL() const { return historyURL_; }

    /// Makes or reuses a proxy for each video original among `sources`, which must lie in `project`; other media are
    /// passed over. Blocks, and calls `progress` on the calling thread. The first failure ends the run with a
    /// `ProjectError` or the platform's error; the proxies published until then are kept, and the next run reuses them.
    ProxyResult run(const std::vector<Path>& sources, const Path& project, const QString& camera, ProxyPreset preset,
                    const Cancellation& cancel, const Progress& progress) const;

private:
    Path historyURL_;
    std::vector<Path> toolFolders_;
};

} // namespace velmora
