#pragma once

#include "ingest/prefs.h"
#include "platform/path.h"
#include "platform/uuid.h"

#include <optional>

// Project folders and their template. Any thread; refusals are `ProjectError`s, failures `SystemError`s.

namespace velmora {

/// In a project that a queued job made: holds that job's identifier and nothing else.
inline constexpr auto ownerMarkerName = ".vlm-created-job";

/// The template that belongs to a projects folder. Does not look at the disk.
Path templateURL(const Path& projects);

/// Makes a project as a copy of the template and returns it. It appears whole or not at all.
Path createProject(const QString& name, const Path& parent = projectsURL(), const std::optional<Uuid>& owner = {});

/// Makes the usual folders of a template at a location that must not exist yet.
void createStarterTemplate(const Path& location);

} // namespace velmora
