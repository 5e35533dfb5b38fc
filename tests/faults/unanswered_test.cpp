/*
 * Checks that copying and the state files cope with a file system that omits attributes or fails a
 * look-up once. The wrappers for statx and lstat obey two thread-local switches, which a test sets
 * just before the call it examines and must clear afterwards.
 */
#include "ingest/import_history.h"
#include "ingest/verified_copy.h"
#include "platform/settings_store.h"
#include "proxies/proxy_history.h"
#include "support/testing.h"

#include <sys/stat.h>

// A volume that answers in part, or for a moment not at all.

namespace velmora::test {
namespace {

using testing::IsEmpty;
using testing::StartsWith;

thread_local unsigned withheldAttributes = 0;
thread_local int lookUpError = 0;

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates these names.
extern "C" {

int __real_statx(int, const char*, int, unsigned, struct statx*);
int __real_lstat(const char*, struct stat*);

int __wrap_statx(int folder, const char* path, int flags, unsigned wanted, struct statx* status) {
    const int result = __real_statx(folder, path, flags, wanted, status);
    // The call still succeeds and the values stay in place; only the mask says that a field was
    // not supplied.
    status->stx_mask &= ~withheldAttributes;
    return result;
}

int __wrap_lstat(const char* path, struct stat* status) {
    if (lookUpError == 0)
        return __real_lstat(path, status);
    // Disarms itself, so one look-up fails and the next reaches the real lstat.
    errno = std::exchange(lookUpError, 0);
    return -1;
}
}
// NOLINTEND(bugprone-reserved-identifier)

TEST(Unanswered, ASourceWhoseChangesCouldNotBeSeenIsNotCopied) {
    const TempFolder card;
    const TempFolder drive;
    const Path source = writeFile(card / "A.MP4", "footage");
    for (const unsigned attribute : {STATX_TYPE, STATX_SIZE, STATX_MTIME, STATX_INO}) {
        withheldAttributes = attribute;
        EXPECT_THAT(thrownBy([&] { verifiedCopy(source, drive / "A.MP4", sha256(source)); }),
                    StartsWith("Cannot inspect A.MP4."));
    }
    // Cleared before the listing, so that the check itself sees complete answers.
    withheldAttributes = 0;
    EXPECT_THAT(listTree(drive.path()), IsEmpty());
}

TEST(Unanswered, AStateFileDoesNotPassForMissingAndGetReplaced) {
    const TempFolder folder;
    const std::function<void(const Path&, const QString&)> writers[] = {
        [](const Path& file, const QString& entry) { ImportHistory(file).record({.destination = entry}); },
        [](const Path& file, const QString& entry) { ProxyHistory(file).record({.destination = entry}); },
        [](const Path& file, const QString& entry) { SettingsStore(file).set(entry, true); },
    };
    for (const auto& add : writers) {
        const ScopedRemoval file(folder / "state.json");
        add(file.path(), "earlier");
        lookUpError = EIO;
        add(file.path(), "later");
        // Zero proves that the writer did make a look-up and met the error; otherwise the test
        // would pass without having tested anything. The exchange also disarms the switch for the
        // next writer.
        EXPECT_EQ(std::exchange(lookUpError, 0), 0);
        EXPECT_THAT(readFile(file.path()), testing::HasSubstr("earlier"));
    }
}

} // namespace
} // namespace velmora::test
