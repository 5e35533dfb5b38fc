/*
 * Keeps the import receipts as a JSON array in one file, with an index by digest beside the text.
 * Opening the history takes the lock, then loads the text and fills the index. Lookups are
 * answered from the index alone, while a new receipt goes into both index and text, and the whole
 * text is then written out again.
 */
#include "ingest/import_history.h"

#include "ingest/history_file.h"
#include "ingest/prefs.h"
#include "ingest/project_error.h"
#include "platform/file_operations.h"
#include "platform/json.h"

#include <algorithm>

namespace velmora {
namespace {

std::vector<ImportReceipt> receiptsIn(std::string_view text) {
    return decode<std::vector<ImportReceipt>>(parseJson(text));
}

FileLock lockHistoryFolder(const Path& folder) {
    return lockHistory(folder / "import.lock", "Cannot open the import lock. Check Application Support permissions.",
                       "Another import is running. Let it finish first.");
}

} // namespace

Path defaultLedgerURL() {
    return supportURL() / "imports.json";
}

std::vector<ImportReceipt> readImportHistory(const Path& ledger) {
    return receiptsIn(historyText(ledger));
}

// The lock path comes from the member, because the parameter has been moved from by then. This
// relies on `ledger_` being declared before `lock_`.
ImportHistory::ImportHistory(Path ledger)
    : ledger_(std::move(ledger)), lock_(lockHistoryFolder(ledger_.parent_path())) {
    try {
        text_ = historyText(ledger_);
        for (const ImportReceipt& receipt : receiptsIn(text_))
            byDigest_[receipt.digest].push_back(receipt);
    } catch (const std::runtime_error&) {
        // A refused lock throws before this `try` begins and so keeps its own message.
        throw fail(
            "Import history could not be read. Nothing was copied. Keep imports.json and contact support; do not reset it to bypass this check.");
    }
}

std::vector<Path> ImportHistory::placesOf(const QString& digest, std::int64_t bytes) const {
    std::vector<Path> places;
    if (const auto known = byDigest_.find(digest); known != byDigest_.end())
        for (const ImportReceipt& receipt : known->second)
            if (receipt.bytes == bytes)
                places.push_back(standardized(toPath(receipt.destination)));
    return places;
}

void ImportHistory::record(const ImportReceipt& receipt) {
    const auto known = byDigest_.find(receipt.digest);
    if (known != byDigest_.end() &&
        std::ranges::count(known->second, receipt.destination, &ImportReceipt::destination) > 0)
        return;

    // The first receipt takes no comma: "[]" becomes "[a]", then "[a,b]".
    const std::string entry = (byDigest_.empty() ? "" : ",") + jsonText(encode(receipt));
    // The last bracket closes the outer array. One inside a receipt's text stands earlier.
    text_.insert(text_.rfind(']'), entry);
    byDigest_[receipt.digest].push_back(receipt);
    writeAtomically(ledger_, text_);
}

} // namespace velmora
