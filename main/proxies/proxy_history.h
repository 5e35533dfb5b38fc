#pragma once

#include "ingest/proxy_preset.h"
#include "platform/dates.h"
#include "platform/file.h"
#include "platform/json_fwd.h"
#include "platform/path.h"
#include "proxies/proxy_recipe.h"

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

/// The proof that a proxy was made here, and from which original.
struct ProxyReceipt {
    /// With every link resolved.
    QString source;
    QString sourceDigest;
    ProxyPreset preset = ProxyPreset::off;
    QString destination;
    QString outputDigest;
    Time generated;
    std::int64_t recipe = currentProxyRecipe;
};

void to_json(Json& json, const ProxyReceipt& receipt);
void from_json(const Json& json, ProxyReceipt& receipt);

/// The receipts in proxies.json. While it exists it holds proxy.lock, which keeps every other run out.
class ProxyHistory {
public:
    /// Throws `ProjectError` if the lock is not to be had, or if the file cannot be read; it is then left as it is.
    explicit ProxyHistory(Path file);

    /// The digest of the newest proxy that was made as `wanted` says: from the same original with the same content, by
    /// the same preset and recipe, for the same destination.
    std::optional<QString> outputDigest(const ProxyReceipt& wanted) const;

    /// Takes the place of all receipts for the same destination. Durable on return.
    void record(ProxyReceipt receipt);

private:
    Path file_;
    FileLock lock_;
    std::vector<ProxyReceipt> receipts_;
};

} // namespace velmora
