#pragma once

#include "ingest/import_engine.h"
#include "selfcheck/suite.h"

#include <vector>

namespace velmora::selfcheck {

/// What the checks of the core suite share. They run in one order, and each builds on what the earlier ones left.
struct CoreSuite : Suite {
    CoreSuite();

    Path newProject(const QString& name) const;

    /// Files of the card, unsorted, for the camera "FX3".
    ImportPlan plan(std::vector<Path> files, const Path& project) const;

    const Path projects = root() / "Projects";
    const Path firstProject = projects / "24 Ke’Tamsel Street";
    const Path secondProject = projects / "Other property";
    const Path backup = root() / "Backup";

    const Path card = root() / "Card";
    const Path clipA = card / "DCIM/A/C0001.MP4";
    const Path clipB = card / "DCIM/B/C0001.MP4";
    const Path renamedClipA = card / "DCIM/C/renamed.MP4";
    const Path sidecarA = card / "DCIM/A/C0001M01.XML";
    /// Footage that the second project holds without a receipt.
    const Path unindexedCopy = secondProject / "Footage/Drone/old-name.mov";

    const ImportEngine engine{root() / "Support/imports.json"};
    const ImportPlan firstPlan = plan({clipA, clipB, renamedClipA, sidecarA}, firstProject);
    ImportResult firstResult;
};

inline bool hasCounts(const ImportResult& result, int copied, int skipped) {
    return result.copied == copied && result.skipped == skipped;
}

// import_checks.cpp
void checkProjectCreation(const CoreSuite& suite);
void checkFirstImport(CoreSuite& suite);
void checkLaterImports(const CoreSuite& suite);
void checkRefusedImports(const CoreSuite& suite);

// copy_checks.cpp
void checkVerifiedCopy(const CoreSuite& suite);
void checkChangedSources(const CoreSuite& suite);
void checkChangedCopy(const CoreSuite& suite);

// sorting_checks.cpp
void checkGroupingAndRanking(const CoreSuite& suite);
void checkSortingByKind(const CoreSuite& suite);

} // namespace velmora::selfcheck
