/*
 * Exercises the file layer on real temporary folders, except for the URL and digest tests, which
 * need no disk. Failures are judged by the text of the thrown error, and the folder is then listed
 * to show that nothing was lost or left over.
 */
#include "platform/file.h"
#include "platform/file_info.h"
#include "platform/file_operations.h"
#include "platform/folders.h"
#include "platform/sha256.h"
#include "support/testing.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Publish, NeverReplacesAnything) {
    const TempFolder root;
    writeFile(root / "file", "old");
    createFolders(root / "empty");
    // The link leads nowhere, so a check that follows links would take the name for free.
    std::filesystem::create_symlink("nowhere", root / "link");
    writeFile(root / "staged-file", "new");
    writeFile(root / "staged-folder/inside");

    EXPECT_THAT(thrownBy([&] { publish(root / "staged-file", root / "file"); }), HasSubstr("File exists"));
    EXPECT_THAT(thrownBy([&] { publish(root / "staged-file", root / "link"); }), HasSubstr("File exists"));
    // A plain rename would succeed here, as POSIX lets a folder replace an empty one.
    EXPECT_THAT(thrownBy([&] { publish(root / "staged-folder", root / "empty"); }), HasSubstr("File exists"));
    EXPECT_EQ(readFile(root / "file"), "old");

    publish(root / "staged-file", root / "free");
    EXPECT_THAT(listTree(root.path()),
                ElementsAre("empty/", "file", "free", "link", "staged-folder/", "staged-folder/inside"));
}

TEST(WriteAtomically, ReplacesWholeAndLeavesNothingBehindOnFailure) {
    const TempFolder root;
    writeAtomically(root / "state", "a longer first version");
    // The second text is shorter, so remains of the first would show if the file were overwritten
    // in place.
    writeAtomically(root / "state", "second");
    EXPECT_EQ(readFile(root / "state"), "second");

    createFolders(root / "taken");
    // A folder cannot be replaced by a file, so the write fails at its last step; the listing
    // below shows that no temporary file stays behind.
    EXPECT_EQ(thrownBy([&] { writeAtomically(root / "taken", "x"); }),
              "Could not save “" + (root / "taken").native() + "”: Is a directory.");
    EXPECT_THAT(listTree(root.path()), ElementsAre("state", "taken/"));
}

TEST(FileInfo, DescribesALinkItselfAndKeepsMicroseconds) {
    const TempFolder root;
    const Path file = writeFile(root / "file", "12345");
    std::filesystem::create_symlink(file, root / "link");
    // The fraction of 123,456 microseconds would be lost if times were kept in whole seconds or
    // milliseconds.
    const Time stamp(std::chrono::microseconds(1'714'558'830'123'456));
    ASSERT_TRUE(setModificationTime(file, stamp));

    EXPECT_EQ(fileInfo(root / "link").type, FileType::symbolicLink);
    EXPECT_EQ(fileInfo(file).bytes, 5);
    EXPECT_EQ(fileInfo(file).modified, stamp);
    EXPECT_THAT(thrownBy([&] { fileInfo(root / "gone"); }), HasSubstr("No such file"));
}

TEST(FileInfo, NumberSurvivesChangesButNotReCreation) {
    const TempFolder root;
    const Path folder = root / "project";
    createFolders(folder);
    const FileInfo first = fileInfo(folder);
    if (!first.created)
        GTEST_SKIP() << "The temporary folder's volume keeps no birth times.";
    // A new entry changes the folder's modification time, which must not affect its number.
    writeFile(folder / "clip");
    EXPECT_EQ(fileInfo(folder).number, first.number);

    // The kernel stamps files from a coarse clock.
    ASSERT_TRUE(waitUntil([&] { return fileInfo(writeFile(root / "clock")).modified > *first.created; }));
    // The file system may give the new folder the inode number just freed. The wait above ensures
    // that at least the birth times differ.
    std::filesystem::remove_all(folder);
    createFolders(folder);
    EXPECT_NE(fileInfo(folder).number, first.number);
}

TEST(FileLock, ExcludesUntilReleased) {
    const TempFolder root;
    auto first = FileLock::tryAcquire(root / "lock");
    EXPECT_TRUE(first);
    // The second attempt comes from the same process, so a lock that belongs to the process as a
    // whole would wrongly be granted again.
    EXPECT_FALSE(FileLock::tryAcquire(root / "lock"));
    first.reset();
    EXPECT_TRUE(FileLock::tryAcquire(root / "lock"));
}

TEST(WalkFolder, SkipsHiddenEntriesAndNeverFollowsLinks) {
    const TempFolder root;
    // Written out of order to show that entries arrive sorted, a folder before its contents. A
    // hidden folder hides what is in it, so "3" must not appear either.
    for (const char* name : {"b/2", "b/.hidden", ".trash/3", "a"})
        writeFile(root / name);
    // Following this link would lead back to the root without end. It is reported as an entry but
    // not entered.
    std::filesystem::create_symlink(root.path(), root / "loop");

    std::vector<std::string> seen;
    const auto note = [&](const FolderEntry& entry) { seen.push_back(entry.path.lexically_relative(root.path())); };
    EXPECT_TRUE(walkFolder(root.path(), note));
    EXPECT_THAT(seen, ElementsAre("a", "b", "b/2", "loop"));
    EXPECT_FALSE(walkFolder(root / "gone", note));
}

TEST(WalkFolder, ReportsAFolderItCannotListAndGoesOn) {
    const TempFolder root;
    writeFile(root / "a/1");
    writeFile(root / "b");
    std::vector<std::string> events;
    EXPECT_TRUE(walkFolder(
        root.path(),
        [&](const FolderEntry& entry) {
            events.push_back(entry.path.filename());
            // The folder is deleted just after it was announced and before it is listed, so
            // listing it fails. The walk still goes on to "b" and returns true; false is for a
            // root that cannot be listed.
            std::filesystem::remove_all(root / "a");
        },
        [&](const Path& path) { events.push_back("unreadable " + path.filename().native()); }));
    EXPECT_THAT(events, ElementsAre("a", "unreadable a", "b"));
}

TEST(FileURL, CarriesAnyBytesAndRefusesWhatIsNoLocalPath) {
    EXPECT_EQ(toFileURL("/Card 1/é#%.MP4"), "file:///Card%201/%C3%A9%23%25.MP4");
    // The last path contains a literal "%20", which must come back as it is and not as a space.
    for (const Path path : {"/", "/a\nb", "/not \xff text", "/50%20?x"})
        EXPECT_EQ(fromFileURL(toFileURL(path)), path);
    // The trailing slash is dropped, so the path compares equal to one written without it.
    EXPECT_EQ(fromFileURL("file:///folder/"), Path("/folder"));
    // Refused are an empty text, a path without a scheme, another scheme, a foreign host and an
    // encoded null byte, which no path can contain.
    for (const char* url : {"", "/plain", "https://host/a", "file://host/a", "file:///a%00b"})
        EXPECT_FALSE(fromFileURL(url)) << url;
}

TEST(Sha256, MatchesThePublishedVector) {
    Sha256 digest;
    // The message "abc" is added in two pieces, as the division must not affect the digest.
    digest.add("a");
    digest.add("bc");
    EXPECT_EQ(digest.finish(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
} // namespace velmora::test
