#include "platform/json.h"
#include "support/model/model_fixture.h"
#include "support/yardstick.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>

namespace velmora {
namespace {

constexpr int receiptsPerClip = 10;

void require(bool holds, const char* otherwise) {
    if (!holds)
        throw std::runtime_error(otherwise);
}

/// A card of many small clips, reviewed as one shoot.
class FullCard : public test::ModelFixture {
public:
    explicit FullCard(int clips) : shoot_(makeLargeShoot("Harbour", clips)) {
        for (const MediaClip& clip : shoot_.clips)
            setModificationTime(test::writeFile(clip.url, "footage"), clip.recorded);
        writeHistory();
    }

    double approve() {
        std::filesystem::remove(model->queueStore().url);
        relaunch();
        review({shoot_});
        return bench::secondsOf([this] { require(approveAll(), "The approval was refused."); });
    }

    double check() {
        relaunch();
        review({shoot_});
        return bench::secondsOf([this] { require(checkedCard().missing == 0, "The check missed a copy."); });
    }

    /// A file is looked at twice, at its snapshot and at the job's check, for its size and time, its number and its
    /// volume; and the check resolves both its path and the card's.
    double resolveAndInspect() const {
        return bench::secondsOf([this] {
            char resolved[PATH_MAX];
            struct statx status {};
            for (const MediaClip& clip : shoot_.clips) {
                for (int look = 0; look < 2 * 3; ++look)
                    require(::statx(AT_FDCWD, clip.url.c_str(), 0, STATX_BASIC_STATS, &status) == 0, "A clip is gone.");
                require(::realpath(clip.url.c_str(), resolved) && ::realpath(card.c_str(), resolved),
                        "A clip is gone.");
            }
        });
    }

private:
    /// Each clip has a copy, and the rest of the receipts are of other cards that used the same names.
    void writeHistory() const {
        std::vector<ImportReceipt> receipts;
        for (const MediaClip& clip : shoot_.clips) {
            const Path copy = test::writeFile(projects / "Earlier" / clip.url.filename(), "footage");
            setModificationTime(copy, clip.recorded);
            for (int other = 0; other < receiptsPerClip; ++other)
                receipts.push_back({.digest = QString(64, 'a'),
                                    .bytes = fileInfo(copy).bytes + other,
                                    .destination = pathText(copy),
                                    .sourceName = fileName(clip.url)});
        }
        test::writeFile(ledger, jsonText(encode(receipts)));
    }

    const ShootGroup shoot_;
};

} // namespace
} // namespace velmora

int main(int argc, char** argv) {
    using namespace velmora;
    const test::Sandbox sandbox;
    const QCoreApplication application(argc, argv);
    FullCard large(5000);
    FullCard small(500);

    bench::Report report("The application model");
    report.ratio(
        "card check, 5,000 clips and 50,000 receipts / a tenth", [&] { return large.check(); },
        [&] { return small.check(); }, 15);
    report.ratio(
        "approval of 5,000 files / of 500", [&] { return large.approve(); }, [&] { return small.approve(); }, 15);
    report.ratio(
        "approval of 5,000 files / resolving and inspecting them", [&] { return large.approve(); },
        [&] { return large.resolveAndInspect(); }, 3);
    return report.status();
}
