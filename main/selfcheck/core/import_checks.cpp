/*
 * Runs the import engine over small text files on a make-believe card and compares the reported
 * counts and destinations with what the files' contents call for. checkProjectCreation makes the
 * project that checkFirstImport then copies into, and that first result is kept in the suite.
 * checkLaterImports imports the same files again and relies on both the stored result and the
 * history that the shared engine has built up. checkRefusedImports feeds in plans that the engine
 * has to reject, and uses a file that the later imports left behind. The functions therefore have
 * to run in the order in which they stand.
 */
#include "ingest/locations.h"
#include "ingest/verified_copy.h"
#include "selfcheck/core/core_suite.h"

#include <QSet>

#include <algorithm>

namespace velmora::selfcheck {
namespace {

void checkResumedSidecar(const CoreSuite& suite) {
    const Path clip = suite.write(suite.card / "Resume/C0099.MP4", "resume footage");
    const Path sidecar = suite.write(suite.card / "Resume/C0099M01.XML", "<resume/>");
    // The first run imports the clip alone, so the second finds it verified and has just the
    // sidecar left: one copied, one skipped. The sidecar must still land in the folder that the
    // earlier run chose.
    const QStringList earlier = suite.engine.run(suite.plan({clip}, suite.firstProject)).destinations;
    const ImportResult retry = suite.engine.run(suite.plan({clip, sidecar}, suite.firstProject));
    suite.check("retry puts missing sidecar beside the already verified clip",
                hasCounts(retry, 1, 1) && !earlier.isEmpty() &&
                    retry.destinations.contains(pathText(toPath(earlier.first()).replace_filename("C0099M01.XML"))));
}

void checkHistoryAcrossProjects(const CoreSuite& suite) {
    // Besides giving the import a new target, newProject creates the folder that
    // suite.secondProject names, which later checks import into. The clip is already in the first
    // project, so that copy is reported and nothing is written here.
    const ImportResult result = suite.engine.run(suite.plan({suite.clipA}, suite.newProject("Other property")));
    suite.check("global verified history reports previous destination",
                hasCounts(result, 0, 1) && result.destinations.value(0).startsWith(pathText(suite.firstProject)));
}

void checkDamagedCopy(const CoreSuite& suite) {
    const QString name = "damaged previous copy is not skipped";
    const QStringList& copies = suite.firstResult.destinations;
    // Two files of the first import are called C0001.MP4, so the suffix includes the card folder
    // to pick the copy of clipA.
    const auto copy = std::ranges::find_if(copies, [](const QString& path) { return path.endsWith("A/C0001.MP4"); });
    if (copy == copies.end())
        throw fail(name);
    // "bad footage" and "first video" are both 11 bytes long, so a comparison of sizes alone would
    // take the damaged copy for a good one.
    const Path damaged = suite.write(toPath(*copy), "bad footage");
    suite.check(name, suite.engine.run(suite.plan({suite.clipA}, suite.firstProject)).copied == 1);
    suite.check("existing file never overwritten", readFile(damaged) == "bad footage");
}

void checkBackup(const CoreSuite& suite) {
    ImportPlan plan = suite.plan({suite.clipA}, suite.firstProject);
    plan.backupRoot = suite.makeFolder(suite.backup);
    // checkDamagedCopy has just put a good copy of clipA back into the project, so the main copy
    // is skipped while the backup still has to be made.
    const ImportResult result = suite.engine.run(plan);
    suite.check("backup completes even when main copy already exists", result.skipped == 1 && result.backedUp == 1);
}

void checkFootageWithoutReceipt(const CoreSuite& suite) {
    // Written directly rather than through the engine, so the history knows nothing of it. The
    // source has the same bytes under another name, which leaves the content as the way to match
    // them.
    const Path existing = suite.write(suite.unindexedCopy, "unindexed");
    ImportPlan plan = suite.plan({suite.write(suite.card / "new-name.mov", "unindexed")}, suite.secondProject);
    plan.camera = "Drone";
    const ImportResult result = suite.engine.run(plan);

    QStringList destinations;
    std::ranges::transform(result.destinations, std::back_inserter(destinations), quoted);
    suite.check("recognises existing footage without a receipt: copied=" + QString::number(result.copied) +
                    ", skipped=" + QString::number(result.skipped) + ", destination=[" + destinations.join(", ") +
                    "], expected=" + pathText(existing),
                result.skipped == 1 && !result.destinations.isEmpty() &&
                    containmentPath(toPath(result.destinations.first())) == containmentPath(existing));
}

} // namespace

void checkProjectCreation(const CoreSuite& suite) {
    const Path project = suite.newProject("  24 Ke’Tamsel Street  ");
    suite.check("trimmed Unicode project name", fileName(project) == "24 Ke’Tamsel Street");
    suite.check("template file preserved", pathExists(project / "Project Files/Project Template.drb"));
    // The last name is the project made above without its outer blanks, and so the duplicate case.
    // The 241 characters test the length limit, and "x\ny" a control character.
    for (const QString& name : QStringList{"", "../outside", ".hidden", "a/b", "a:b", "x\ny", QString(241, 'x'),
                                           "Template copy", "24 Ke’Tamsel Street"})
        suite.checkRefused("invalid or duplicate name " + quoted(name), [&] { suite.newProject(name); });
}

void checkFirstImport(CoreSuite& suite) {
    suite.write(suite.clipA, "first video");
    suite.write(suite.clipB, "second film");
    suite.write(suite.renamedClipA, "first video");
    suite.write(suite.sidecarA, "<metadata/>");
    // Taken before the run, so that the comparison below covers whatever the import did to the
    // card.
    const QString digest = sha256(suite.clipA);
    suite.firstResult = suite.engine.run(suite.firstPlan);

    const QStringList& copies = suite.firstResult.destinations;
    // Four files hold three different contents, as renamedClipA repeats clipA: three copies and
    // one skip. clipA and clipB have equal names and equal lengths, so neither may be used to call
    // them duplicates.
    suite.check("content deduplication including renamed duplicate", hasCounts(suite.firstResult, 3, 1));
    suite.check("same filename with different bytes retained separately",
                QSet<QString>(copies.begin(), copies.end()).size() == 3);
    suite.check("source bytes unchanged", sha256(suite.clipA) == digest);
    suite.check("copies stay inside the chosen project", std::ranges::all_of(copies, [&](const QString& copy) {
                    return contained(toPath(copy), suite.firstProject);
                }));
}

void checkLaterImports(const CoreSuite& suite) {
    suite.check("repeat import copies nothing", hasCounts(suite.engine.run(suite.firstPlan), 0, 4));
    checkResumedSidecar(suite);
    checkHistoryAcrossProjects(suite);
    checkDamagedCopy(suite);
    checkBackup(suite);
    checkFootageWithoutReceipt(suite);

    const Cancellation stopped;
    // The stop is requested before the run starts, so the engine has to notice it without any
    // progress having been made.
    stopped.cancel();
    suite.checkRefused("cancel before copying", [&] { suite.engine.run(suite.firstPlan, stopped); });
}

void checkRefusedImports(const CoreSuite& suite) {
    suite.checkRefused("source and destination overlap",
                       [&] { suite.engine.run(suite.plan({suite.clipA}, suite.card)); });

    // The project is a valid one here, so the refusal has to come from the backup folder lying on
    // the card.
    ImportPlan backupOnCard = suite.plan({suite.clipA}, suite.firstProject);
    backupOnCard.backupRoot = suite.card;
    suite.checkRefused("backup and source overlap", [&] { suite.engine.run(backupOnCard); });

    const Path link = suite.card / "linked.mov";
    // The target was written by checkFootageWithoutReceipt and exists, so the link is refused for
    // being a link and not for leading nowhere.
    std::filesystem::create_symlink(suite.unindexedCopy, link);
    suite.checkRefused("symlink source refused", [&] { suite.engine.run(suite.plan({link}, suite.firstProject)); });

    // A separate engine gets the broken history, which leaves the history of suite.engine usable
    // for the checks that follow.
    const ImportEngine engine(suite.write("Corrupt/history.json", "broken"));
    suite.checkRefused("corrupt history stops instead of silently resetting", [&] { engine.run(suite.firstPlan); });
}

} // namespace velmora::selfcheck
