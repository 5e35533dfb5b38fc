#include "support/testing.h"

#include "ingest/prefs.h"

namespace velmora::test {
namespace {

class FreshHome : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::filesystem::remove_all(supportURL());
        std::filesystem::remove_all(homeFolder() / ".config/Velmora");
        Prefs::store().reload();
    }
};

} // namespace

int runTests(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshHome);
    return RUN_ALL_TESTS();
}

} // namespace velmora::test
