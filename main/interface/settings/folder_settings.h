#pragma once

#include "widgets/view.h"

namespace velmora {

class ImportModel;

/// The settings that the ingest engine works by: folders, cameras, and how shoots meet bookings. Every control stores
/// its value the moment it changes, and merely showing them stores nothing.
class FolderSettings : public View {
public:
    explicit FolderSettings(ImportModel& model);

private:
    Element videoProjects();
    Element photosForEditing();
    Element projectsRow();
    Element templateRow();
    Element starterOffer();
    Element photosRow();
    Element errorLine();
    void createStarter();

    ImportModel& model_;
    /// How making a starter template went.
    QString note_;
};

} // namespace velmora
