/*
 * Runs the real `Volumes` against a fake disk service on a private bus and, where exFAT can be
 * mounted, against real kernel mounts. The `Watcher` turns announcements and eject results into
 * short texts in one list, and the tests take them out with `next` and compare them. What matters
 * is how the two sources combine: the kernel tells what is mounted, the service tells which of it
 * is a card, and neither may cause a second announcement of the same event.
 */
#include "platform/system_volumes.h"
#include "support/exfat_volume.h"
#include "support/fake_udisks.h"
#include "support/testing.h"

namespace velmora {
namespace {

using namespace test;

/// Writes down what the real `Volumes` announce.
class Watcher {
public:
    Watcher() {
        // "new" or "old" tells whether the volume was just mounted or was already there; "card"
        // stands for a detachable volume.
        mounts_ = volumes->onMount([this](const MountedVolume& volume, Volumes::Arrival arrival) {
            note(volume.point, QString(arrival == Volumes::Arrival::justMounted ? "new" : "old") +
                                   (volume.detachable() ? " card " : " volume "));
        });
        unmounts_ = volumes->onUnmount([this](const Path& point) { note(point, "gone "); });
    }

    void eject(const Path& point) {
        // The result joins the same list, so its order relative to the unmounts can be checked.
        volumes->eject(point, [this](const std::optional<QString>& refusal) {
            news_ << (refusal ? "refused: " + *refusal : "ejected");
        });
    }

    /// Waits for at least `count` announcements and hands over all there are.
    QString next(int count = 1) {
        // Everything gathered so far is handed over, so a surplus announcement spoils this
        // comparison or the next one.
        EXPECT_TRUE(waitUntil([&] { return news_.size() >= count; }));
        return std::exchange(news_, {}).join(", ");
    }

    const std::unique_ptr<Volumes> volumes = systemVolumes();

private:
    /// The machine's own mounts may come and go meanwhile; a test's have short names that begin with "CARD".
    void note(const Path& point, const QString& what) {
        if (fileName(point).startsWith("CARD"))
            news_ << what + fileName(point);
    }

    QStringList news_;
    // Declared last and so destroyed first, before the list and the volumes that their callbacks
    // depend on.
    Subscription mounts_;
    Subscription unmounts_;
};

class SystemVolumes : public testing::Test {
protected:
    /// Returns once the service has been asked for its objects.
    Watcher& watch() {
        // Without the wait, a card inserted right afterwards could still be part of the first
        // listing and be announced as "old".
        watcher.emplace();
        EXPECT_TRUE(waitUntil([this] { return udisks->wasListed(); }));
        return *watcher;
    }

    const TempFolder media;
    const Path card = media / "CARD";
    const Path other = media / "CARD2";
    // The bus comes before the service and the watcher, which both need it, and outlives them.
    const PrivateBus bus{PrivateBus::Kind::system};
    std::optional<FakeUDisks> udisks{bus};
    std::optional<Watcher> watcher;
};

TEST_F(SystemVolumes, TellsCardsPresentAtTheStartFromNewOnes) {
    udisks->insert(card);
    Watcher& seen = watch();
    EXPECT_EQ(seen.next(), "old card CARD");
    udisks->insert(other);
    EXPECT_EQ(seen.next(), "new card CARD2");
    udisks->unmount(card);
    // Mounted again, the card counts as new, although it was there at the start.
    udisks->mount(card);
    EXPECT_EQ(seen.next(2), "gone CARD, new card CARD");
}

TEST_F(SystemVolumes, DescribesTheDriveThatHoldsALocation) {
    // Either of the first two drive flags makes a volume removable, the third makes it ejectable.
    // The medium joins the known words and skips empty ones; "flash_sd" becomes "Secure Digital".
    const struct {
        FakeDrive drive;
        bool removable, ejectable;
        const char* medium;
    } cases[] = {
        {{true, false, false, "", "SN128", "sdio", "flash_sd"}, true, false, "SN128 sdio Secure Digital"},
        {{false, true, false, "Lexar", "CFexpress", "usb", ""}, true, false, "Lexar CFexpress usb"},
        {{false, false, true, "Sony", "DSC", "usb", "thumb"}, false, true, "Sony DSC usb thumb"},
        {{false, false, false, "", "Internal", "", ""}, false, false, "Internal"},
    };
    Watcher& seen = watch();
    for (const auto& [drive, removable, ejectable, medium] : cases) {
        const Path point = media / (std::string("CARD \xff ") + medium);
        // The link lies outside the card and leads to a clip on it, so the location must be
        // resolved before its volume is looked up.
        const Path link = media / medium;
        std::filesystem::create_symlink(writeFile(point / "DCIM/clip.mp4"), link);
        udisks->insert(point, drive);
        seen.next();
        EXPECT_EQ(seen.volumes->holding(link), (MountedVolume{point, removable, ejectable, medium})) << medium;
    }
    // The folder that contains the mount points is itself on no card.
    EXPECT_FALSE(seen.volumes->holding(media.path()).value().detachable());
}

TEST_F(SystemVolumes, EjectAwaitsEachAnswerInTurn) {
    Watcher& seen = watch();
    udisks->insert(card);
    // A second partition on the same drive has to be unmounted as well, whereas the card in the
    // next slot must not be touched.
    udisks->addPartition(other, card);
    udisks->insert(media / "CARD in the next slot");
    seen.next(3);
    udisks->holdsAnswers = true;

    seen.eject(card);
    QStringList requests;
    // An answer is given only before the second and third request, so each request is seen to wait
    // for the answer to the one before. The eject itself is still unanswered after the loop.
    for (const char* request : {"Unmount CARD2", "Unmount CARD", "Eject"}) {
        if (!requests.isEmpty())
            udisks->answerNext();
        requests << request;
        ASSERT_TRUE(waitUntil([&] { return udisks->requests == requests; })) << request;
    }
    EXPECT_EQ(seen.next(2), "gone CARD2, gone CARD");
    udisks->answerNext();
    EXPECT_EQ(seen.next(), "ejected");
    EXPECT_EQ(udisks->requests, requests);
}

TEST_F(SystemVolumes, EjectReportsWhatHappened) {
    const struct {
        bool ejectable;
        const char* refused;
        const char* requests;
        QString news;
    } cases[] = {
        {false, "", "Unmount CARD", "gone CARD, ejected"},
        {true, "Eject", "Unmount CARD, Eject", "gone CARD, refused: It is busy"},
        {true, "Unmount CARD", "Unmount CARD", "refused: It is busy"},
    };
    Watcher& seen = watch();
    seen.eject(card);
    EXPECT_EQ(seen.next(), "refused: The card is no longer mounted");
    for (const auto& [ejectable, refused, requests, news] : cases) {
        udisks->insert(card, {.ejectable = ejectable});
        EXPECT_EQ(seen.next(), "new card CARD");
        udisks->requests.clear();
        // The full stop and line break at the end are missing from the reported text.
        udisks->refusals = {{refused, "It is busy.\n"}};
        seen.eject(card);
        // The number of announcements is taken from the commas: "gone CARD, ejected" has one, so
        // two are awaited.
        EXPECT_EQ(seen.next(static_cast<int>(news.count(',')) + 1), news);
        EXPECT_EQ(udisks->requests.join(", "), requests);
    }
}

TEST_F(SystemVolumes, ARestartOfTheServiceUnmountsNothing) {
    udisks->insert(card);
    Watcher& seen = watch();
    seen.next();

    // The service vanishes with the card still known. That is no unmount, but an eject must now be
    // refused.
    udisks.reset();
    seen.eject(card);
    EXPECT_THAT(seen.next().toStdString(), testing::StartsWith("refused: "));

    udisks.emplace(bus);
    // The returning service lists both cards. The known one causes no news, and the other counts
    // as "old" because it came with the listing.
    udisks->insert(card);
    udisks->insert(other);
    EXPECT_EQ(seen.next(), "old card CARD2");
}

TEST_F(SystemVolumes, ARealMountBecomesACardWhenTheServiceStartsLate) {
    SKIP_WITHOUT_EXFAT();
    udisks.reset();
    ExfatVolume volume;
    // Without the service the mount is no card yet, and nothing is announced until the service
    // describes it.
    Watcher seen;
    udisks.emplace(bus);
    udisks->insert(volume.path());
    EXPECT_EQ(seen.next(), "old card CARD");

    // The kernel is first, and the service's stale listing does not bring the card back.
    volume.unmount();
    EXPECT_EQ(seen.next(), "gone CARD");
    udisks->insert(other);
    // The service reports this unmount after the kernel did, so it must not be announced again.
    udisks->unmount(volume.path());
    udisks->unmount(other);
    EXPECT_EQ(seen.next(2), "new card CARD2, gone CARD2");

    // The kernel's news comes first and can only tell of a volume; the same mount is announced
    // once more when the service makes it a card.
    volume.mount();
    EXPECT_EQ(seen.next(), "new volume CARD");
    udisks->mount(volume.path());
    EXPECT_EQ(seen.next(), "new card CARD");
}

TEST_F(SystemVolumes, ACardPulledWhileMountedIsUnmountedOnce) {
    SKIP_WITHOUT_EXFAT();
    // Both ways take the card from the service while the kernel still has it mounted.
    for (const auto takeAway : {&FakeUDisks::pullCard, &FakeUDisks::unplug}) {
        ExfatVolume volume;
        udisks.emplace(bus);
        udisks->insert(volume.path());
        Watcher& seen = watch();
        seen.next();

        ((*udisks).*takeAway)(volume.path());
        EXPECT_EQ(seen.next(), "gone CARD");
        udisks->insert(other);
        EXPECT_EQ(seen.next(), "new card CARD2");
        // The path is still mounted, but it no longer counts as the volume that holds the
        // location.
        EXPECT_NE(seen.volumes->holding(volume.path()).value().point, volume.path());

        // The kernel's unmount comes last and must add nothing: only CARD2 is in the news below.
        volume.unmount();
        udisks->unmount(other);
        EXPECT_EQ(seen.next(), "gone CARD2");
    }
}

// Uses no fixture and so has no private bus. Mounts are still followed, but as plain volumes
// without flags or a medium.
TEST(SystemVolumesWithoutABus, StillFollowTheKernel) {
    SKIP_WITHOUT_EXFAT();
    ExfatVolume volume;
    Watcher seen;
    EXPECT_EQ(seen.volumes->holding(volume.path()), MountedVolume{.point = volume.path()});
    volume.unmount();
    EXPECT_EQ(seen.next(), "gone CARD");
    volume.mount();
    EXPECT_EQ(seen.next(), "new volume CARD");
}

} // namespace
} // namespace velmora
