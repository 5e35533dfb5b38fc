#include "model/card_check.h"

#include "ingest/import_history.h"
#include "ingest/locations.h"
#include "ingest/scan.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace velmora {
namespace {

/// A FAT volume rounds modification times to two seconds.
constexpr std::chrono::milliseconds copyTimeTolerance(2500);

std::optional<FileInfo> facts(const Path& file) {
    const auto info = tryFileInfo(file);
    return info && info->type == FileType::regular ? info : std::nullopt;
}

std::string receiptKey(const std::string& name, std::int64_t bytes) {
    return name + "|" + std::to_string(bytes);
}

/// A history that cannot be read vouches for nothing.
std::vector<ImportReceipt> receiptsIn(const Path& ledger) {
    try {
        return readImportHistory(ledger);
    } catch (const std::exception&) {
        return {};
    }
}

/// Everything that is known of copies, indexed so that a clip costs a look at its own candidates only.
class Evidence {
public:
    Evidence(const Path& source, const std::vector<ApprovedCopy>& approved, const Path& ledger)
        : source_(containmentPath(source).value_or(source)) {
        for (const ApprovedCopy& copy : approved)
            approved_[standardized(copy.source.url).native()].push_back(&copy);
        for (ImportReceipt& receipt : receiptsIn(ledger))
            receipts_[receiptKey(receipt.sourceName.toStdString(), receipt.bytes)].push_back(
                std::move(receipt.destination));
    }

    bool vouchesFor(const Path& clip) {
        const auto file = facts(clip);
        return file && (copiedByJob(clip, *file) || copiedByHistory(clip, *file));
    }

private:
    bool copiedByJob(const Path& clip, const FileInfo& file) {
        return std::ranges::any_of(approved_[standardized(clip).native()], [&](const ApprovedCopy* copy) {
            return copy->source.matches(file) && intactCopy(copy->destination, file);
        });
    }

    bool copiedByHistory(const Path& clip, const FileInfo& file) {
        return std::ranges::any_of(receipts_[receiptKey(clip.filename(), file.bytes)], [&](const QString& destination) {
            const auto copy = intactCopy(toPath(destination), file);
            return copy && std::chrono::abs(copy->modified - file.modified) < copyTimeTolerance;
        });
    }

    std::optional<FileInfo> intactCopy(const Path& destination, const FileInfo& file) {
        const auto copy = facts(destination);
        return copy && copy->bytes == file.bytes && outlastsSource(destination.parent_path()) ? copy : std::nullopt;
    }

    /// What lies in the source goes with it. On a drive that holds earlier imports, each would vouch for itself.
    bool outlastsSource(const Path& folder) {
        const auto [known, isNew] = outside_.try_emplace(folder.native());
        if (isNew) {
            const auto resolved = resolvedPath(folder);
            known->second = resolved && !liesWithin(*resolved, source_);
        }
        return known->second;
    }

    const Path source_;
    std::unordered_map<std::string, std::vector<const ApprovedCopy*>> approved_;
    std::unordered_map<std::string, std::vector<QString>> receipts_;
    std::unordered_map<std::string, bool> outside_;
};

/// What the card holds, or may hold, besides the clips of the review.
std::vector<Path> unreviewed(const Path& source, const std::vector<Path>& clips, const Cancellation& cancel) {
    MediaListing listing;
    try {
        listing = listMedia(source, cancel);
    } catch (const std::exception&) {
        cancel.check();
        return {source};
    }
    std::unordered_set<std::string> reviewed;
    for (const Path& clip : clips)
        reviewed.insert(standardized(clip).native());
    std::vector<Path> others = std::move(listing.unreadable);
    std::ranges::copy_if(listing.media, std::back_inserter(others),
                         [&](const Path& file) { return !reviewed.contains(file.native()); });
    return others;
}

} // namespace

std::vector<ApprovedCopy> approvedCopies(const std::vector<ImportJob>& jobs) {
    std::vector<ApprovedCopy> approved;
    for (const ImportJob& job : jobs) {
        if (job.status != JobStatus::done)
            continue;
        std::unordered_map<std::string, const Path*> destinations;
        for (const ImportedFile& copy : job.importedFiles)
            destinations[standardized(copy.source).native()] = &copy.destination;
        for (const ApprovedSource& file : job.files)
            if (const auto copy = destinations.find(standardized(file.url).native()); copy != destinations.end())
                approved.push_back({.source = file, .destination = *copy->second});
    }
    return approved;
}

CardCheck checkCard(const Path& source, const std::vector<Path>& clips, const std::vector<ApprovedCopy>& approved,
                    const Path& ledger, const Cancellation& cancel) {
    Evidence evidence(source, approved, ledger);
    CardCheck check;
    for (const Path& clip : clips) {
        cancel.check();
        if (!evidence.vouchesFor(clip))
            check.missingIDs.insert(pathText(clip));
    }
    const std::vector<Path> others = unreviewed(source, clips, cancel);
    for (const Path& other : others)
        check.missingIDs.insert(pathText(other));
    check.total = static_cast<int>(clips.size() + others.size());
    check.missing = static_cast<int>(check.missingIDs.size());
    return check;
}

} // namespace velmora
