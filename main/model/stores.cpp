/*
 * Reads and writes the queue and the checklists as JSON files. Both stores go through
 * `readDocument`, which turns a missing file into an empty document and other failures into one
 * refusal, and `writeDocument`, which replaces the file atomically. Loading the queue also checks
 * its version and identifiers and corrects the status of interrupted jobs.
 */
#include "model/stores.h"

#include "ingest/project_error.h"
#include "platform/error.h"
#include "platform/file_operations.h"
#include "platform/json.h"

#include <set>

namespace velmora {
namespace {

constexpr int queueVersion = 1;

struct QueueDocument {
    int version = queueVersion;
    std::vector<ImportJob> jobs;
};

/// A job is found by its identifier, so the batch would run the first of two namesakes over and over.
void requireDistinctIdentifiers(const std::vector<ImportJob>& jobs) {
    std::set<Uuid> seen;
    for (const ImportJob& job : jobs)
        if (!seen.insert(job.id).second)
            throw JsonError("two jobs have the same identifier");
}

void from_json(const Json& json, QueueDocument& document) {
    take(json, "version", document.version);
    // Checked before the jobs are decoded, so a queue of another version is refused instead of
    // being read by the wrong rules.
    if (document.version != queueVersion)
        throw fail("Unsupported queue version.");
    take(json, "jobs", document.jobs);
    requireDistinctIdentifiers(document.jobs);
}

/// A file that cannot even be looked at is not a missing file: taking it for one would let the next save replace it.
template <class Document>
Document readDocument(const Path& file, const QString& refusal) {
    try {
        return decode<Document>(parseJson(readFile(file)));
    } catch (const SystemError& error) {
        // Both the error and a second look must say that nothing is there. ENOTDIR means that part
        // of the path is not a folder.
        if ((error.code() == ENOENT || error.code() == ENOTDIR) && !entryExists(file))
            return {};
        throw fail(refusal);
    } catch (const std::exception&) {
        // Broken JSON, a wrong version and duplicate identifiers all end here, and the caller's
        // sentence replaces the particular cause.
        throw fail(refusal);
    }
}

void writeDocument(const Path& file, const Json& document) {
    // The folder may not exist before the first save.
    createFolders(file.parent_path());
    writeAtomically(file, jsonText(document));
}

} // namespace

std::vector<ImportJob> QueueStore::load() const {
    const QString refusal = "The saved queue could not be read. It has been preserved at " + pathText(url) +
                            ". Resolve this before approving new imports.";
    std::vector<ImportJob> jobs = readDocument<QueueDocument>(url, refusal).jobs;
    for (ImportJob& job : jobs) {
        // Nothing runs yet at loading, so an active status is left over from an earlier run. Only
        // the returned list is corrected; the file keeps the old status until the next save.
        if (isActive(job.status)) {
            job.status = JobStatus::paused;
            job.message = "Interrupted previously. Resume to recheck completed files and continue.";
        }
    }
    return jobs;
}

void QueueStore::save(const std::vector<ImportJob>& jobs) const {
    Json document;
    put(document, "version", queueVersion);
    put(document, "jobs", jobs);
    writeDocument(url, document);
}

Checklists ChecklistStore::load() const {
    return readDocument<Checklists>(url, "The saved camera checklist could not be read; its file has been preserved.");
}

void ChecklistStore::save(const Checklists& checklists) const {
    writeDocument(url, encode(checklists));
}

} // namespace velmora
