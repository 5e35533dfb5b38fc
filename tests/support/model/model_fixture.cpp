/*
 * Sets up an import model on temporary folders and drives it through scans, reviews and batches.
 * Shoots come from makers that either write their clips to the card or only describe them, and a
 * review puts them into the model directly, in place of a scan. Work that ends later is awaited
 * through one helper, which throws when its condition does not come true.
 */
#include "support/model/model_fixture.h"

#include "ingest/projects.h"
#include "platform/folders.h"
#include "support/waiting.h"

#include <stdexcept>

namespace velmora::test {
namespace {

void await(const char* what, const std::function<bool()>& condition) {
    if (!waitUntil(condition))
        throw std::runtime_error(std::string("Waited in vain for ") + what);
}

// Only describes a clip, without touching the disk.
MediaClip clipOn(const Path& card, const std::string& name, Time recorded, std::int64_t bytes) {
    return {.url = card / "DCIM" / name,
            .relativePath = pathText("DCIM/" + name),
            .recorded = recorded,
            .dateSource = "Recorded metadata",
            .duration = 10,
            .bytes = bytes};
}

} // namespace

ModelFixture::ModelFixture() {
    relaunch();
}

void ModelFixture::relaunch() {
    model.reset();
    createFolders(card / "DCIM");
    createFolders(templateURL(projects) / "Footage");
    model = std::make_unique<ImportModel>(
        projects, ledger, ModelServices{.volumes = &volumes, .prompts = &prompts, .notifications = &notifications});
    model->startWatcher();
}

MediaClip ModelFixture::addClip(const std::string& name, Time recorded) const {
    const std::string content = uniqueName("footage ");
    MediaClip clip = clipOn(card, name, recorded, std::ssize(content));
    // The file gets the same time as its description, so that the two agree.
    setModificationTime(writeFile(clip.url, content), recorded);
    return clip;
}

ShootGroup ModelFixture::makeShoot(const QString& name, const std::vector<std::string>& clips, Time start) const {
    ShootGroup shoot{.name = name};
    // The number of clips so far is the offset in minutes: the first is at `start`, the third two
    // minutes later.
    for (const std::string& clip : clips)
        shoot.clips.push_back(addClip(clip, start + std::chrono::minutes(shoot.clips.size())));
    return shoot;
}

ShootGroup ModelFixture::makeLargeShoot(const QString& name, int clips) const {
    ShootGroup shoot{.name = name};
    for (int number = 0; number < clips; ++number)
        shoot.clips.push_back(clipOn(card, "C" + std::to_string(10000 + number) + ".MP4",
                                     shootMorning + std::chrono::seconds(number), 1'000'000));
    return shoot;
}

void ModelFixture::review(std::vector<ShootGroup> shoots) {
    model->source = card;
    model->cardID = volumeIdentity(card);
    model->files.clear();
    // The list comes from the disk, not from the shoots, so clips that exist in memory only are
    // missing from it.
    const bool listed = walkFolder(card, [this](const FolderEntry& entry) {
        if (entry.type == FileType::regular)
            model->files.push_back(entry.path);
    });
    if (!listed)
        throw std::runtime_error("The card cannot be listed");
    model->groups = std::move(shoots);
    // The id is read from the model because `shoots` has been moved from by now.
    model->select(model->groups->empty() ? std::nullopt : std::optional(shootAt(0).id));
}

void ModelFixture::scanCard() {
    model->scan(card);
    waitUntilIdle();
}

bool ModelFixture::approveAll() {
    std::vector<Uuid> ids;
    for (const ShootGroup& shoot : *model->groups)
        ids.push_back(shoot.id);
    return model->approveGroups(ids);
}

void ModelFixture::runBatch() {
    model->startQueue();
    waitUntilIdle();
}

void ModelFixture::waitUntilIdle() {
    // An idle model meets this from the start, so work must already count as busy when the wait
    // begins.
    await("the model to be idle", [this] { return !model->busy(); });
}

CardCheck ModelFixture::checkedCard() {
    // Read before the check starts, so that a change marks a new answer and not the one already
    // there.
    const auto before = model->cardCheck.revision();
    model->refreshCardCheck();
    await("a card check", [&] { return model->cardCheck.revision() != before; });
    return model->cardCheck->value();
}

} // namespace velmora::test
