#include "support/testing.h"

#include "ingest/prefs.h"
#include "platform/file_operations.h"

namespace velmora::test {
namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::filesystem::remove_all(supportURL());
        std::filesystem::remove_all(homeFolder() / ".config/Velmora");
        Prefs::store().reload();
    }
};

/// Fails a test if a sanitizer found something in a program that it started. Such a program is often killed, or meant
/// to fail, and nobody reads its standard error; so its reports are sent to files.
class ChildReports : public testing::EmptyTestEventListener {
public:
    ChildReports() {
        createFolders(folder_);
        for (const char* options : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
            qputenv(options, qgetenv(options) + ":log_path='" + (folder_ / "report").c_str() + "'");
    }

private:
    void OnTestEnd(const testing::TestInfo&) override {
        for (const std::string& name : listTree(folder_)) {
            ADD_FAILURE() << "A child process reported:\n" << readFile(folder_ / name);
            std::filesystem::remove(folder_ / name);
        }
    }

    const Path folder_ = homeFolder() / ".sanitizer-reports";
};

} // namespace

int runTests(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    testing::UnitTest::GetInstance()->listeners().Append(new ChildReports);
    return RUN_ALL_TESTS();
}

} // namespace velmora::test
