/*
 * Keeps the receipts of proxies in memory and in one JSON file. The constructor takes the lock and
 * then loads the list; outputDigest searches that list, and record changes it and writes it out
 * whole. The file is read only once, which is enough because the lock lasts as long as the object.
 */
#include "proxies/proxy_history.h"

#include "ingest/history_file.h"
#include "ingest/project_error.h"
#include "platform/file_operations.h"
#include "platform/json.h"

#include <algorithm>
#include <tuple>

namespace velmora {
namespace {

// One list of keys serves both directions, with put for writing and take for reading, so the two
// cannot drift apart.
void fields(auto& json, auto& receipt, auto field) {
    field(json, "source", receipt.source);
    field(json, "sourceDigest", receipt.sourceDigest);
    field(json, "preset", receipt.preset);
    field(json, "destination", receipt.destination);
    field(json, "outputDigest", receipt.outputDigest);
    field(json, "generated", receipt.generated);
    field(json, "recipe", receipt.recipe);
}

FileLock lockFolder(const Path& folder) {
    return lockHistory(folder / "proxy.lock", "Cannot open proxy history. Check Application Support permissions.",
                       "Another proxy job is running. Let it finish first.");
}

std::vector<ProxyReceipt> readReceipts(const Path& file) {
    try {
        return decode<std::vector<ProxyReceipt>>(parseJson(historyText(file)));
    } catch (const std::exception&) {
        throw fail("Proxy history cannot be read. Verified footage is safe; keep proxies.json and retry after "
                   "restoring its history.");
    }
}

// What went into a proxy, without outputDigest and generated, which come out of the making. The
// tuple holds references, so the receipt must outlive it.
auto makingOf(const ProxyReceipt& receipt) {
    return std::tie(receipt.source, receipt.sourceDigest, receipt.preset, receipt.destination, receipt.recipe);
}

} // namespace

void to_json(Json& json, const ProxyReceipt& receipt) {
    fields(json, receipt, put);
}

void from_json(const Json& json, ProxyReceipt& receipt) {
    fields(json, receipt, take);
}

// Members are initialised in the order of their declaration, so the lock is held before the
// receipts are read.
ProxyHistory::ProxyHistory(Path file)
    : file_(std::move(file)), lock_(lockFolder(file_.parent_path())), receipts_(readReceipts(file_)) {}

std::optional<QString> ProxyHistory::outputDigest(const ProxyReceipt& wanted) const {
    // record appends, so a search from the back meets the newest receipt first.
    const auto newest = std::find_if(receipts_.rbegin(), receipts_.rend(), [&](const ProxyReceipt& receipt) {
        return makingOf(receipt) == makingOf(wanted);
    });
    return newest == receipts_.rend() ? std::nullopt : std::optional(newest->outputDigest);
}

void ProxyHistory::record(ProxyReceipt receipt) {
    std::erase_if(receipts_, [&](const ProxyReceipt& old) { return old.destination == receipt.destination; });
    receipts_.push_back(std::move(receipt));
    writeAtomically(file_, jsonText(encode(receipts_)));
}

} // namespace velmora
