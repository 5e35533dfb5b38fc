#pragma once

#include "model/import_model.h"

#include <optional>
#include <vector>

namespace velmora {

/// "Today", "Yesterday", or "Wed 1 May 2024".
QString dayLabel(Time time);

/// "10:20 AM–11:05 AM".
QString timeRange(Time start, Time end);

/// One row of the plan card.
struct PlanRow {
    QString title;
    QString detail;

    bool operator==(const PlanRow&) const = default;
};

/// Everything the new-shoot form says and does for one shoot, without its widgets. The choices go straight into the
/// model; once the shoot has left the review, the draft reads as an empty shoot and its writes do nothing.
class ShootDraft {
public:
    static constexpr size_t mostBookings = 5;
    static constexpr int mostProjects = 4;

    explicit ShootDraft(ImportModel& model) : model_(model) {}

    /// Starts afresh with this shoot.
    void turnTo(const Uuid& id);

    const Uuid& id() const { return id_; }
    const ShootGroup& group() const;

    /// Call each time the form comes on screen.
    void appear();

    // Header

    QString day() const { return dayLabel(span().from); }
    QString subtitle() const;
    /// The open shoot that lies `steps` later (earlier if negative), if there is one.
    std::optional<Uuid> neighbour(int steps) const;

    // Property

    /// The nearest few of the calendar's.
    std::vector<Booking> bookings() const;
    /// Existing projects that hold what has been typed.
    QStringList projects() const;
    QString hint() const;

    /// Takes the nearest of `bookings`, if it is near enough and the user has not begun to name the shoot.
    void autoMatch(const std::vector<Booking>& bookings);
    void type(const QString& text);
    void chooseBooking(const Booking& booking);
    void chooseProject(const QString& name);

    // Plan: a row that does not apply is none

    std::optional<PlanRow> copyRow() const;
    std::optional<PlanRow> projectFileRow() const;
    std::optional<PlanRow> photosRow() const;
    bool photosToEditors() const { return group().autoHDR.value_or(false); }

    void setCamera(const QString& camera);
    void setPhotosToEditors(bool on);

    // Approval

    bool canCopy() const { return !trimmedName().isEmpty() && !*model_.scanning; }
    QString copyButtonTitle() const { return *model_.queueRunning ? "Add to the copy" : "Copy this shoot"; }

private:
    /// The recording, by the corrected clock.
    TimeSpan span() const;
    /// The shoot's place among `open`.
    std::optional<int> index(const std::vector<const ShootGroup*>& open) const;
    QString trimmedName() const { return group().name.trimmed(); }
    /// The name as the plan shows it.
    QString shown() const { return trimmedName().isEmpty() ? "the property" : trimmedName(); }
    int photoCount() const { return model_.summary(group()).includedOf(MediaKind::photo); }
    bool photosOnly() const;

    ImportModel& model_;
    Uuid id_;
    bool typed_ = false;
    /// Whether the name came from `autoMatch`.
    bool matched_ = false;
    bool hasResolveTemplate_ = false;
};

/// Gives a shoot a name of the user's own, which detaches it from any booking.
void nameShoot(ImportModel& model, const Uuid& id, const QString& name);

} // namespace velmora
