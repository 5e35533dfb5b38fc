/*
 * Drives the model through `volumes`, on which the tests mount, unmount and eject cards by hand,
 * and checks what reaches the source, the waiting list, the status and the error line. The fixture
 * puts one photo on the card and one in a second folder before a test begins. Scans finish in the
 * background, so a test lets the model become idle before it reads their outcome, while mounts and
 * unmounts are judged at once.
 */
#include "model_test.h"
#include "support/media_files.h"

namespace velmora::test {
namespace {

using namespace testing;

// Expected when the source is unmounted without a successful eject by the application.
constexpr auto disconnected =
    "The source card was disconnected. Reconnect it and scan again; verified copies are retained.";

class Watcher : public ModelTest {
protected:
    Watcher() {
        writePhoto(photo);
        writePhoto(second / "PRIVATE/B.JPG");
    }

    // Either a success or a refusal ends the wait, because the revisions of status and error are
    // added up. The second eject comes while the first is under way and must cause no further
    // request, which the test of a successful eject verifies. The wait ends at the first change,
    // so a caller that needs one particular text waits for that itself.
    void ejectAndWait() {
        const auto reports = [this] { return model->status.revision() + model->error.revision(); };
        const auto before = reports();
        model->ejectSource();
        model->ejectSource();
        ASSERT_TRUE(waitUntil([&] { return reports() != before; }));
    }

    const Path photo = card / "DCIM/A.JPG";
    const Path second = folder / "Second";
};

TEST_F(Watcher, AnnouncesAndReviewsOnlyCameraCards) {
    int popUps = 0;
    model->showPopover = [&] { ++popUps; };
    model->showWindow = [] { ADD_FAILURE() << "the panel comes first"; };

    // Three mounts must leave the source empty: a volume with neither flag set, a card mounted on
    // the projects folder, and the camera card while monitoring is off.
    volumes.mount({.point = card});
    volumes.mountCard(projects);
    model->monitor = false;
    volumes.mountCard(card);
    EXPECT_FALSE(*model->source);

    model->monitor = true;
    // Being ejectable is enough here, without the removable flag.
    volumes.mount({.point = card, .ejectable = true});
    waitUntilIdle();
    EXPECT_THAT(notifications.connected, ElementsAre(card));
    EXPECT_EQ(popUps, 1);
    EXPECT_THAT(*model->pendingCards, IsEmpty());
    EXPECT_THAT(model->files, ElementsAre(photo));
    EXPECT_EQ(model->current(), &shootAt(0));
    EXPECT_EQ(*model->status, "Review the clips, choose a project, then confirm the import.");
}

TEST_F(Watcher, ACardThatIsThereAtLaunchIsReviewedWithoutANotification) {
    // The arrival kind makes the difference: the card becomes the source as usual, but nobody is
    // told that it was connected.
    volumes.mount({.point = card, .removable = true}, Volumes::Arrival::alreadyThere);
    relaunch();
    EXPECT_EQ(*model->source, card);
    EXPECT_THAT(notifications.connected, IsEmpty());
}

TEST_F(Watcher, ASecondCardWaitsUntilNothingIsLeftToDecide) {
    scanCard();
    volumes.mountCard(second);
    // A repeated mount of the same card adds neither a second entry to the list nor a second
    // notification.
    volumes.mountCard(second);
    EXPECT_THAT(*model->pendingCards, ElementsAre(second));
    EXPECT_THAT(notifications.connected, ElementsAre(second));
    EXPECT_EQ(*model->source, card);

    // The waiting card is not the source, so its removal clears its entry and is no error.
    volumes.unmount(second);
    EXPECT_THAT(*model->pendingCards, IsEmpty());
    EXPECT_THAT(notifications.removed, ElementsAre(second));
    EXPECT_EQ(errorLine(), "");

    // Once the shoot counts as imported, the review holds nothing that could be lost, and the
    // second card replaces the source without a question.
    model->editShoot(shootAt(0).id, [](ShootGroup& shoot) { shoot.imported = true; });
    volumes.mountCard(second);
    EXPECT_EQ(*model->source, second);
    EXPECT_THAT(prompts.questions, IsEmpty());
}

TEST_F(Watcher, AnUnfinishedReviewIsReplacedOnlyWithConsent) {
    scanCard();
    // Scanning the same card again asks nothing, yet it starts afresh: the clock correction goes
    // from 5 back to 0.
    model->updateClock(5);
    scanCard();
    EXPECT_THAT(prompts.questions, IsEmpty());
    EXPECT_EQ(*model->clockMinutes, 0);

    prompts.folder = second;
    prompts.accepts = false;
    model->chooseSource();
    EXPECT_THAT(prompts.questions, ElementsAre(Field(&Prompts::Question::message, "Review a different card?")));
    EXPECT_EQ(*model->source, card);

    prompts.accepts = true;
    // Consent alone does not suffice. The queue starts while the question is open, so the model
    // has to look at its state again after the answer.
    prompts.meanwhile = [&] { model->queueRunning = true; };
    model->scan(second);
    EXPECT_EQ(*model->source, card) << "a batch began while the question was open";

    model->queueRunning = false;
    prompts.meanwhile = {};
    model->chooseSource();
    EXPECT_EQ(*model->source, second);
}

TEST_F(Watcher, AScanThatFindsNothingOrFailsSaysSo) {
    model->scan(projects);
    waitUntilIdle();
    EXPECT_EQ(*model->status, "No supported video, photo or audio files found. Choose another folder.");
    // The empty result does not make way for a card by itself; the card joins the waiting list.
    volumes.mountCard(card);
    EXPECT_THAT(*model->pendingCards, ElementsAre(card));

    model->scan(folder / "Missing");
    waitUntilIdle();
    EXPECT_EQ(*model->status, "Scan stopped.");
    EXPECT_THAT(errorLine(), StartsWith("Folder unavailable"));
}

TEST_F(Watcher, UnpluggingTheCardStopsItsScan) {
    writePhoto(card / "DCIM/B.JPG");
    // The gate holds the scan at this photo, so the card is certain to vanish in the middle of it.
    // The error appears at once, but the scan can only stop after the gate opens, and it must then
    // leave no groups behind.
    Gate gate(photo);
    volumes.mountCard(card);
    ASSERT_TRUE(gate.reached());
    volumes.unmount(card);
    EXPECT_EQ(errorLine(), disconnected);

    gate.open();
    waitUntilIdle();
    EXPECT_EQ(*model->status, "Scan stopped.");
    EXPECT_THAT(*model->groups, IsEmpty());
}

TEST_F(Watcher, ASuccessfulEjectIsNoDisconnection) {
    volumes.mountCard(card);
    waitUntilIdle();
    // The source is now a folder inside the card, but the eject request must still name the mount
    // point.
    model->scan(card / "DCIM");
    waitUntilIdle();
    ejectAndWait();
    ASSERT_TRUE(waitUntil([&] { return *model->status == "Card ejected. Originals are unchanged."; }));
    EXPECT_THAT(volumes.ejectRequests, ElementsAre(card));
    EXPECT_EQ(errorLine(), "");
    EXPECT_FALSE(model->sourceAvailable());

    // The eject excuses one unmount only. Were the excuse kept, a card pulled out later would go
    // unreported.
    volumes.mountCard(card);
    volumes.unmount(card);
    EXPECT_EQ(errorLine(), disconnected) << "the next unmount is not the application's own";
}

TEST_F(Watcher, AnEjectThatCannotBeDoneSaysWhy) {
    // The card folder is scanned without being mounted, so no volume here can be ejected.
    scanCard();
    ejectAndWait();
    EXPECT_EQ(errorLine(), "This source is not an ejectable card. Eject removable media in Finder.");

    volumes.mountCard(card);
    volumes.refusal = "Target is busy";
    ejectAndWait();
    EXPECT_EQ(errorLine(), "Could not eject: Target is busy. Use Finder after other apps finish using the card.");
    EXPECT_TRUE(waitUntil([&] { return model->cardCheck->has_value(); })) << "the check that gave way is made up for";

    // A refused eject must not excuse the unmount that follows it.
    volumes.unmount(card);
    EXPECT_EQ(errorLine(), disconnected);
}

} // namespace
} // namespace velmora::test
