#include "model/card_check.h"

#include "ingest/import_history.h"
#include "ingest/locations.h"
#include "ingest/scan.h"
#include "platform/mount_table.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace velmora {
namespace {

/// A FAT volume rounds modification times to two seconds.
constexpr std::chrono::milliseconds copyTimeTolerance(2500);

constexpr std::array cardFolders{"DCIM", "PRIVATE", "M4ROOT", "CONTENTS", "XDROOT"};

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
    Evidence(CheckScope resolved, const std::vector<ApprovedCopy>& approved, const Path& ledger)
        : scope_(std::move(resolved)) {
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
            return copy->source.matches(file) && intactCopy(copy->destination, clip, file);
        });
    }

    bool copiedByHistory(const Path& clip, const FileInfo& file) {
        return std::ranges::any_of(receipts_[receiptKey(clip.filename(), file.bytes)], [&](const QString& destination) {
            const auto copy = intactCopy(toPath(destination), clip, file);
            return copy && std::chrono::abs(copy->modified - file.modified) < copyTimeTolerance;
        });
    }

    std::optional<FileInfo> intactCopy(const Path& destination, const Path& clip, const FileInfo& file) {
        const auto copy = facts(destination);
        if (!copy || copy->bytes != file.bytes || !outlastsSource(destination.parent_path()))
            return std::nullopt;
        // A second mount of the drive shows the clip itself under a path that lies outside the source.
        return copy->number == file.number && sameFile(destination, clip) ? std::nullopt : copy;
    }

    /// What lies in the source goes with it. On a drive that holds earlier imports, each would vouch for itself.
    bool outlastsSource(const Path& folder) {
        const auto [known, isNew] = outside_.try_emplace(folder.native());
        if (isNew) {
            const auto resolved = resolvedPath(folder);
            known->second = resolved && !liesWithin(*resolved, scope_.source) && !onMedium(*resolved);
        }
        return known->second;
    }

    /// Other drives may be mounted below it: a system that runs from a card has all of them there.
    bool onMedium(const Path& folder) const {
        if (!scope_.medium || !liesWithin(folder, *scope_.medium))
            return false;
        const MountRef own = mountHolding(folder);
        const MountRef medium = mountHolding(*scope_.medium);
        return !own || !medium || own->source == medium->source;
    }

    const CheckScope scope_;
    std::unordered_map<std::string, std::vector<const ApprovedCopy*>> approved_;
    std::unordered_map<std::string, std::vector<QString>> receipts_;
    std::unordered_map<std::string, bool> outside_;
};

/// A folder that cannot be walked may hold anything.
MediaListing listingOf(const Path& folder, const Cancellation& cancel) {
    try {
        return listMedia(folder, cancel);
    } catch (const std::exception&) {
        cancel.check();
        return {.unreadable = {folder}};
    }
}

/// What the source holds, or may hold, besides the clips of the review.
MediaListing unreviewed(const Path& source, const std::vector<Path>& clips, const Cancellation& cancel) {
    std::unordered_set<std::string> reviewed;
    for (const Path& clip : clips)
        reviewed.insert(standardized(clip).native());
    MediaListing listing = listingOf(source, cancel);
    std::erase_if(listing.media, [&](const Path& file) { return reviewed.contains(file.native()); });
    return listing;
}

/// What a camera's card holds outside the source. Many cameras keep photos in one folder and video in another.
MediaListing restOfCard(const CheckScope& resolved, const Cancellation& cancel) {
    if (!resolved.medium || resolved.medium == resolved.source || !hasCardFolder(*resolved.medium))
        return {};
    const auto inSource = [&](const Path& item) { return liesWithin(item, resolved.source); };
    MediaListing listing = listingOf(*resolved.medium, cancel);
    std::erase_if(listing.media, inSource);
    std::erase_if(listing.unreadable, inSource);
    return listing;
}

} // namespace

bool hasCardFolder(const Path& volume) {
    return std::ranges::any_of(cardFolders, [&](const char* name) { return pathExists(volume / name); });
}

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

CardCheck checkCard(const CheckScope& scope, const std::vector<Path>& clips, const std::vector<ApprovedCopy>& approved,
                    const Path& ledger, const Cancellation& cancel) {
    const CheckScope resolved{.source = containmentPath(scope.source).value_or(scope.source), .medium = scope.medium};
    Evidence evidence(resolved, approved, ledger);
    CardCheck check;
    const auto count = [&](const Path& item, bool copied) {
        cancel.check();
        ++check.total;
        if (!copied)
            check.missingIDs.insert(pathText(item));
    };

    const MediaListing rest = restOfCard(resolved, cancel);
    for (const auto* judged : {&clips, &rest.media})
        for (const Path& file : *judged)
            count(file, evidence.vouchesFor(file));
    const MediaListing others = unreviewed(scope.source, clips, cancel);
    for (const auto* unknown : {&others.media, &others.unreadable, &rest.unreadable})
        for (const Path& item : *unknown)
            count(item, false);
    check.missing = static_cast<int>(check.missingIDs.size());
    return check;
}

} // namespace velmora
