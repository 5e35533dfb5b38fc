/*
 * Carries one job through its stages: checks, project folder, copies and, if the preset asks for
 * them, proxies. It works from its own copy of the job and reaches the live model through `main_`,
 * waiting for the steps whose result or failure it needs and merely posting progress. Each stage
 * is saved to the queue before the next begins, so a job that stops keeps what it has reached. A
 * throw at any stage ends the run.
 */
#include "model/job_run.h"

#include "ingest/locations.h"
#include "ingest/prefs.h"
#include "model/report.h"
#include "platform/file_operations.h"

#include <unordered_map>

namespace velmora {
namespace {

/// Calls `visit(copy, kind)` for the copies of the job's clips, which leaves out those of the sidecars.
void forEachClipCopy(const ImportJob& job, const ImportResult& copies, const auto& visit) {
    // Keyed by standardized path, so that a clip and the source of its copy match even if spelled
    // differently. If two clips share a path, the first one's kind stands.
    std::unordered_map<std::string, MediaKind> kinds;
    for (const MediaClip& clip : job.clips)
        kinds.try_emplace(standardized(clip.url).native(), clip.kind());
    for (const ImportedFile& copy : copies.files)
        if (const auto clip = kinds.find(standardized(copy.source).native()); clip != kinds.end())
            visit(copy, clip->second);
}

/// What the job adds to its shoot's checklist. A copy that was found in another project does not count.
ShootChecklist::Receipts arrivals(const ImportJob& job, const Path& project, const ImportResult& copies) {
    ShootChecklist::Receipts arrived;
    forEachClipCopy(job, copies, [&](const ImportedFile& copy, MediaKind kind) {
        // Audio is filed under its own source, whatever the camera. Two videos and one sound file
        // from camera "A" give two receipts under "A" and one under `audioSource`; camera proxies
        // give none.
        if (kind != MediaKind::cameraProxy && contained(copy.destination, project))
            arrived[kind == MediaKind::audio ? audioSource : job.camera].push_back(copy);
    });
    return arrived;
}

std::vector<Path> videoOriginals(const ImportJob& job, const Path& project, const ImportResult& copies) {
    // A set, so that two clips whose copies share one destination yield a single original to make
    // a proxy of.
    std::set<Path> originals;
    forEachClipCopy(job, copies, [&](const ImportedFile& copy, MediaKind kind) {
        if (kind != MediaKind::video)
            return;
        if (!contained(copy.destination, project))
            throw fail(
                "A matching original was already imported to another project. Copies are recorded; remove this job and review the existing project before generating proxies.");
        originals.insert(copy.destination);
    });
    return {originals.begin(), originals.end()};
}

void rememberProject(const QString& bookingID, const QString& projectName) {
    // The whole map is read, changed and written back, which keeps the other bookings. A later
    // project for the same booking replaces the earlier one.
    auto projects = Prefs::store().textMap(Prefs::Key::bookingProjects);
    projects[bookingID] = projectName;
    Prefs::store().set(Prefs::Key::bookingProjects, std::move(projects));
}

} // namespace

// Takes what the run needs from the model up front, so that the stages read these members instead
// of the live model. `root_` is worked out from `job_`, so `job_` must be declared before it; by
// then the parameter has been moved from.
ImportModel::JobRun::JobRun(ImportModel& model, ImportJob job)
    : model_(model),
      main_(model.mainQueue_.sender()),
      job_(std::move(job)),
      root_(job_.isPhotoJob() ? model.photoRoot() : *model.root),
      ledger_(model.ledger),
      rawFolder_(autoHDRRawFolder()),
      cancel_(model.cancellation) {}

ProxyResult ImportModel::JobRun::run() const {
    cancel_.check();
    // Both checks come before anything is created or copied.
    job_.validateSources();
    job_.validateDestinations(root_);

    const Path project = prepareProject();
    // The identity is read in the capture, before the call, so only the recording itself runs on
    // the main thread.
    main_.call([this, identity = folderIdentity(project)] { recordPreparedProject(identity); });

    const ImportResult copies = copyFiles(project);
    // `arrivals` is likewise worked out beforehand. `copies` may be captured by reference because
    // the call waits for the lambda. Recording precedes the proxies, so a failure there does not
    // lose the finished copies.
    main_.call([&, arrived = arrivals(job_, project, copies)] { recordCopiedJob(copies, arrived); });

    return job_.proxyPreset == ProxyPreset::off ? ProxyResult() : makeProxies(project, copies);
}

Path ImportModel::JobRun::prepareProject() const {
    // The dependency is looked up in the live queue at this moment, since the earlier job records
    // its folder only when it runs.
    if (!job_.isPhotoJob())
        return prepareQueuedProject(job_, root_, main_.call([this] { return dependencyIdentity(); }));
    Path project = root_ / toPath(cleanName(job_.projectName));
    // A photo job uses no template, marker or dependency: its folder is made if need be, and one
    // that exists is simply added to.
    createFolders(project / toPath(rawFolder_));
    return project;
}

ImportResult ImportModel::JobRun::copyFiles(const Path& project) const {
    ImportPlan plan{.sourceRoot = job_.sourceRoot,
                    .project = project,
                    .camera = job_.camera,
                    .backupRoot = job_.backupRoot,
                    .sortMedia = job_.sortMedia,
                    .flatFolder = job_.isPhotoJob() ? std::optional(rawFolder_) : std::nullopt};
    for (const ApprovedSource& file : job_.files)
        plan.files.push_back(file.url);
    // Copying fills the progress from 0 to copyShare(), which is 1 without proxies and 0.85 with
    // them.
    return ImportEngine(ledger_).run(plan, cancel_, progressOver(0, job_.copyShare()));
}

ProxyResult ImportModel::JobRun::makeProxies(const Path& project, const ImportResult& copies) const {
    cancel_.check();
    // Gathered before the status changes, so an original that lies in another project stops the
    // job before it shows as making proxies.
    const std::vector<Path> originals = videoOriginals(job_, project, copies);
    main_.call([this] { switchToProxies(); });
    return ProxyEngine(ledger_.parent_path() / "proxies.json")
        .run(originals, project, job_.camera, job_.proxyPreset, cancel_,
             progressOver(job_.copyShare(), 1 - job_.copyShare()));
}

// Maps a stage's own fraction onto the whole job. Proxies start at 0.85 with a share of 0.15, so
// halfway through them the job stands at 0.85 + 0.5 × 0.15 = 0.925. The inner lambda copies the id
// and text because it may run after the stage has moved on; the outer one holds `this`, so it must
// not outlive the run.
ImportEngine::Progress ImportModel::JobRun::progressOver(double start, double share) const {
    return [this, start, share](double fraction, const QString& text) {
        main_.post([&model = model_, id = job_.id, reached = start + fraction * share, text] {
            model.showJobProgress(id, reached, text);
        });
    };
}

std::optional<QString> ImportModel::JobRun::dependencyIdentity() const {
    // Empty if there is no dependency, if that job has left the queue or if its project is not
    // prepared. For a job that does depend on another, prepareQueuedProject then refuses.
    const ImportJob* maker = job_.dependsOn ? model_.job(*job_.dependsOn) : nullptr;
    return maker && maker->projectPrepared ? maker->destinationIdentity : std::nullopt;
}

void ImportModel::JobRun::recordPreparedProject(const std::optional<QString>& identity) const {
    if (!model_.job(job_.id))
        throw fail("The queued job is no longer available.");
    model_.editJob(job_.id, [&](ImportJob& live) {
        // With `createNew` cleared, a resumed job requires the folder instead of making it again,
        // and the recorded identity lets validateDestinations notice a replacement. Jobs that
        // depend on this one read the same identity. `job_` itself keeps the values it started
        // with.
        live.createNew = false;
        live.projectPrepared = true;
        live.destinationIdentity = identity;
    });
    model_.saveJobs();
}

void ImportModel::JobRun::recordCopiedJob(const ImportResult& copies, const ShootChecklist::Receipts& arrived) const {
    if (!model_.job(job_.id))
        throw fail("Import job missing.");
    model_.editJob(job_.id, [&](ImportJob& live) {
        live.importedFiles = copies.files;
        live.copySummary = copySummary(live, copies);
    });
    model_.saveJobs();
    // Photo jobs end here, as they have no checklist to file under. For the others the queue is
    // saved first, so the copies stay recorded even if updating the checklist throws.
    if (job_.isPhotoJob())
        return;
    model_.updateChecklist(job_.shootKey, [&](ShootChecklist& checklist) { checklist.record(arrived); });
    if (job_.bookingID)
        rememberProject(*job_.bookingID, job_.projectName);
}

void ImportModel::JobRun::switchToProxies() const {
    if (!model_.job(job_.id))
        return;
    model_.editJob(job_.id, [](ImportJob& live) {
        // The job still counts as active under isActive, so it goes on being the one that
        // activeJob describes.
        live.status = JobStatus::makingProxies;
        live.message = "Original copies verified. Preparing proxies…";
    });
    model_.saveJobs();
}

} // namespace velmora
