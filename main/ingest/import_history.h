#pragma once

#include "ingest/import_records.h"
#include "platform/file.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

/// "imports.json" in the support folder.
Path defaultLedgerURL();

/// Every receipt, oldest first; none if there is no file. Any thread, at any time: the file is only ever replaced
/// whole. Throws `SystemError` or `JsonError` if any part of it cannot be read.
std::vector<ImportReceipt> readImportHistory(const Path& ledger);

/// The history as its one writer holds it: locked against every other import for as long as this object lives.
class ImportHistory {
public:
    /// Refuses while another import holds the lock, and when the file cannot be read, which is then left as it is.
    explicit ImportHistory(Path ledger);

    /// The places where this content was once verified, oldest first.
    std::vector<Path> placesOf(const QString& digest, std::int64_t bytes) const;

    /// Appends the receipt, unless there is one for that digest and destination. Durable on return. After a failure
    /// this object may be ahead of the file, and must not be used again.
    void record(const ImportReceipt& receipt);

private:
    const Path ledger_;
    const FileLock lock_;
    /// The file's content. Receipts are spliced in, so that old ones are never encoded again.
    std::string text_;
    std::unordered_map<QString, std::vector<ImportReceipt>> byDigest_;
};

} // namespace velmora
