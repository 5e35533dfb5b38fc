#include "ingest/verified_copy.h"
#include "model/import_model.h"
#include "platform/child_process.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "proxies/proxy_history.h"
#include "proxies/proxy_media.h"
#include "support/media_files.h"
#include "support/testing.h"

#include <QDeadlineTimer>
#include <QtEndian>

#include <cmath>
#include <iostream>
#include <random>
#include <thread>

// The finished program is killed in the middle of a batch, launched again and resumed from its queue window.
//
// A seed fixes the step after which the kill is sent, and its delay. Where it really landed is read from what it left
// on the disk. For a long run, with 100 seeds for each phase:
//
//     VELMORA_KILL_SEEDS=100 build/tests/program/program_tests --gtest_filter='During/Killed.*'

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using testing::UnorderedElementsAreArray;
namespace fs = std::filesystem;

constexpr int clipCount = 3;
constexpr int cardFileCount = clipCount + 1;
constexpr int clipFrames = 5;

/// The files in and below a folder that may be changing.
struct Contents {
    explicit Contents(const Path& folder) {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
            if (entry->path().filename().native().starts_with('.'))
                working = true;
            else if (std::error_code gone; entry->is_regular_file(gone))
                published.push_back(entry->path());
    }

    /// Rises by one when a file is begun, and by one when it gets its final name.
    int step() const { return 2 * static_cast<int>(published.size()) + (working ? 1 : 0); }

    std::vector<Path> published;
    bool working = false;
};

std::map<Path, ImportFileState> statesOf(const std::vector<Path>& files) {
    std::map<Path, ImportFileState> states;
    for (const Path& file : files)
        states.emplace(file, file);
    return states;
}

/// Each file's name and digest.
std::vector<QString> fingerprints(const std::vector<Path>& files) {
    std::vector<QString> prints;
    prints.reserve(files.size());
    for (const Path& file : files)
        prints.push_back(fileName(file) + " " + sha256(file));
    return prints;
}

/// Three clips of two shoots, and a sidecar.
class Card {
public:
    Card() {
        recordClip("C0001.MP4", "09:00");
        recordClip("C0002.MP4", "09:01");
        recordClip("C0003.MP4", "15:00");
        writeFile(path() / "DCIM/C0001M01.XML", "<clip/>");
        tree_ = listTree(path());
        states_ = statesOf(Contents(path()).published);
        prints_ = fingerprints(Contents(path()).published);
    }

    const Path& path() const { return folder_.path(); }
    const std::vector<QString>& prints() const { return prints_; }

    void expectUnchanged() const {
        EXPECT_EQ(listTree(path()), tree_);
        EXPECT_TRUE(statesOf(Contents(path()).published) == states_);
        EXPECT_THAT(fingerprints(Contents(path()).published), UnorderedElementsAreArray(prints_));
    }

private:
    /// An empty box at its end makes the clip slow to copy while it stays quick to encode.
    void recordClip(const std::string& name, const std::string& time) const {
        const Path clip = writeMovie(path() / "DCIM" / name,
                                     {.created = "2024-05-01T" + time + ":00Z", .seconds = clipFrames / 25.0});
        std::string box = "sizefree" + std::string(6 << 20, '\0');
        qToBigEndian(static_cast<quint32>(box.size()), box.data());
        writeFile(clip, readFile(clip) + box);
    }

    TempFolder folder_;
    std::vector<std::string> tree_;
    std::map<Path, ImportFileState> states_;
    std::vector<QString> prints_;
};

/// Both shoots of the card, approved for one new project with a backup and proxies, and waiting in the saved queue.
class Batch {
public:
    explicit Batch(const Card& card) : card_(card) {
        createFolders(backup_);
        for (int number = 0; number < 30; ++number)
            writeFile(template_ / "Assets" / std::to_string(number), std::string(1 << 16, static_cast<char>(number)));
        approve();
    }

    /// Destroying the result sends SIGKILL to the program, and not to the tools that it runs.
    ChildProcess launch() const {
        return {"/usr/bin/env",
                {"QT_PLUGIN_PATH=" + (programPath().parent_path() / "tests/plugins").native(),
                 "QT_QPA_GENERIC_PLUGINS=start-batch", programPath(), "--qa-window", "--qa-projects", projects_,
                 "--qa-ledger", ledger_},
                {}};
    }

    int creationStep() const { return pathExists(project_) ? 2 : isStagingProject() ? 1 : 0; }
    int copyStep() const { return Contents(footage_).step(); }
    int backupStep() const { return Contents(backup_).step(); }
    int proxyStep() const { return Contents(proxies_).step(); }

    /// What the program was doing when it died.
    std::string interruptedPhase() const {
        const Json queue = savedJobs();
        const size_t receipts = readImportHistory(ledger_).size();
        const Contents copies(footage_);
        if (isStagingProject() || (pathExists(project_) && queue.at(0).at("projectPrepared") == false))
            return "creation";
        if (copies.working || copies.published.size() > receipts)
            return "copy";
        if (Contents(backup_).published.size() < receipts)
            return "backup";
        return countJobs("makingProxies") > 0 ? "proxy" : "between";
    }

    /// What must hold at any moment.
    void expectSound() const {
        card_.expectUnchanged();
        if (pathExists(project_)) {
            EXPECT_THAT(fingerprints(Contents(project_ / "Assets").published),
                        UnorderedElementsAreArray(fingerprints(Contents(template_).published)));
        }
        for (const Path& folder : {footage_, backup_})
            EXPECT_THAT(fingerprints(Contents(folder).published), testing::IsSubsetOf(card_.prints()));
        for (const Path& proxy : unprovenProxies())
            EXPECT_EQ(probeProxyMedia(proxy, {}).frames, clipFrames);

        const ImportModel relaunched(projects_, ledger_);
        EXPECT_EQ(relaunched.queueIssue, std::nullopt);
        EXPECT_EQ(relaunched.checklistIssue, std::nullopt);
        EXPECT_EQ(relaunched.jobs->size(), 2U);
        for (const ImportReceipt& receipt : readImportHistory(ledger_))
            EXPECT_EQ(sha256(toPath(receipt.destination)), receipt.digest);
        for (const ProxyReceipt& receipt : proxyReceipts())
            EXPECT_EQ(sha256(toPath(receipt.destination)), receipt.outputDigest);
    }

    /// A proxy is published before its receipt is written. One caught in between is refused like any file of unknown
    /// origin, and the user does as the refusal says. Returns whether that was needed.
    bool moveUnprovenProxyAside() const {
        const std::vector<Path> unproven = unprovenProxies();
        if (unproven.empty())
            return false;
        const ChildProcess program = launch();
        EXPECT_TRUE(waitUntil([&] { return countJobs("failed") == 1; }));
        EXPECT_THAT(savedJobs().dump(),
                    testing::HasSubstr("An existing proxy cannot be verified: " + unproven[0].native()));
        fs::rename(unproven[0], folder_ / "aside.mov");
        return true;
    }

    void expectResumingFinishes() const {
        std::vector<Path> survivors;
        for (const Path& folder : {footage_, backup_, proxies_})
            std::ranges::copy(Contents(folder).published, std::back_inserter(survivors));
        const auto before = statesOf(survivors);
        {
            const ChildProcess program = launch();
            ASSERT_TRUE(waitUntil([&] { return countJobs("done") == 2; })) << savedJobs().dump(1);
        }
        expectSound();
        EXPECT_TRUE(statesOf(survivors) == before) << "a finished file was written again";
        for (const Path& folder : {footage_, backup_})
            EXPECT_THAT(fingerprints(Contents(folder).published), UnorderedElementsAreArray(card_.prints()));
        EXPECT_EQ(std::ssize(readImportHistory(ledger_)), cardFileCount);
        EXPECT_EQ(std::ssize(Contents(proxies_).published), clipCount);
        EXPECT_EQ(std::ssize(proxyReceipts()), clipCount);
        EXPECT_EQ(listFolder(projects_).size(), 2U);
    }

private:
    void approve() const {
        ImportModel model(projects_, ledger_);
        model.backupPath = pathText(backup_);
        model.backupEnabled = true;
        model.scan(card_.path());
        ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
        model.groups.modify([](std::vector<ShootGroup>& groups) {
            for (ShootGroup& group : groups) {
                group.name = "Villa";
                group.camera = "FX3";
                group.proxyPreset = ProxyPreset::proResProxy720;
            }
        });
        model.enqueueAllReviewed();
        ASSERT_EQ(model.jobs->size(), 2U) << model.error->value_or("").toStdString();
    }

    bool isStagingProject() const {
        return std::ranges::any_of(fs::directory_iterator(projects_), [](const fs::directory_entry& entry) {
            return entry.path().filename().native().starts_with(".velmora-");
        });
    }

    /// As the file has them; loading the queue would turn a running job into a paused one.
    Json savedJobs() const { return parseJson(readFile(folder_ / "Support/queue.json")).at("jobs"); }

    std::ptrdiff_t countJobs(const char* status) const {
        return std::ranges::count_if(savedJobs(), [&](const Json& job) { return job.at("status") == status; });
    }

    std::vector<ProxyReceipt> proxyReceipts() const {
        const Path history = folder_ / "Support/proxies.json";
        return decode<std::vector<ProxyReceipt>>(parseJson(pathExists(history) ? readFile(history) : "[]"));
    }

    std::vector<Path> unprovenProxies() const {
        std::vector<Path> unproven = Contents(proxies_).published;
        for (const ProxyReceipt& receipt : proxyReceipts())
            std::erase(unproven, toPath(receipt.destination));
        return unproven;
    }

    const Card& card_;
    const TempFolder folder_;
    const Path ledger_ = folder_ / "Support/imports.json";
    const Path backup_ = folder_ / "Backup";
    const Path projects_ = folder_ / "Projects";
    const Path template_ = projects_ / "Template copy";
    const Path project_ = projects_ / "Villa";
    const Path footage_ = project_ / "Footage/FX3";
    const Path proxies_ = project_ / "Footage/Proxies";
};

struct Phase {
    std::string name;
    int (Batch::*step)() const;
    int lastStep;
    /// About as long as one step takes.
    Seconds longestDelay;
};

void PrintTo(const Phase& phase, std::ostream* out) {
    *out << phase.name;
}

struct Moment {
    int step = 1;
    Seconds delay{};
};

Moment seededMoment(const Phase& phase, int seed) {
    std::seed_seq seeds{seed, phase.lastStep, static_cast<int>(phase.name.size())};
    std::mt19937 random(seeds);
    // Short delays are the likelier, because the gap between a rename and its record is short.
    return {.step = std::uniform_int_distribution(1, phase.lastStep)(random),
            .delay = phase.longestDelay * std::pow(std::uniform_real_distribution()(random), 3)};
}

void killAt(const Batch& batch, const Phase& phase, Moment moment) {
    const ChildProcess program = batch.launch();
    for (const QDeadlineTimer deadline(60s); (batch.*phase.step)() < moment.step; std::this_thread::sleep_for(200us))
        ASSERT_FALSE(deadline.hasExpired()) << "the batch did not reach step " << moment.step;
    std::this_thread::sleep_for(moment.delay);
}

using Killed = testing::TestWithParam<Phase>;

TEST_P(Killed, NothingIsLostAndResumingCopiesNothingTwice) {
    const Phase& phase = GetParam();
    const int asked = qEnvironmentVariableIntValue("VELMORA_KILL_SEEDS");
    const int seeds = asked > 0 ? asked : 2;
    const Card card;
    std::map<std::string, int> landings;
    int movedAside = 0;

    // A kill can come too late. If all did, further ones are aimed at the very start of the phase until one hits.
    for (int seed = 0; !HasFailure() && (seed < seeds || (landings[phase.name] == 0 && seed < seeds + 20)); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Batch batch(card);
        ASSERT_NO_FATAL_FAILURE(killAt(batch, phase, seed < seeds ? seededMoment(phase, seed) : Moment()));
        ++landings[batch.interruptedPhase()];
        batch.expectSound();
        movedAside += batch.moveUnprovenProxyAside() ? 1 : 0;
        batch.expectResumingFinishes();
    }
    EXPECT_GT(landings[phase.name], 0);
    std::cout << "Kills landed in " << testing::PrintToString(landings) << "; " << movedAside
              << " left a proxy without its receipt.\n";
}

INSTANTIATE_TEST_SUITE_P(During, Killed,
                         testing::Values(Phase{"creation", &Batch::creationStep, 2, 30ms},
                                         Phase{"copy", &Batch::copyStep, 2 * cardFileCount, 20ms},
                                         Phase{"backup", &Batch::backupStep, 2 * cardFileCount, 20ms},
                                         Phase{"proxy", &Batch::proxyStep, 2 * clipCount, 400ms}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace velmora::test
