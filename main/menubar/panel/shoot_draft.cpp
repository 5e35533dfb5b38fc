/*
 * Turns one shoot of the import model into the texts and plan rows of the form, and writes the
 * form's choices back to the model. `turnTo` picks the shoot and `appear` settles its defaults and
 * tries a booking; after that each text is worked out afresh from the model whenever it is asked
 * for. Besides the shoot's id the draft keeps three flags: `typed_` and `matched_` steer the hint,
 * the suggestions and the automatic match, and `hasResolveTemplate_` holds the result of a disk
 * check. `turnTo` clears them all, so `appear` must follow it before the project file row can
 * show.
 */
#include "menubar/panel/shoot_draft.h"

#include "ingest/projects.h"
#include "platform/file_info.h"
#include "platform/labels.h"
#include "platform/text_search.h"

#include <QLocale>

#include <algorithm>

namespace velmora {
namespace {

QString trail(const QStringList& steps) {
    return steps.join(" › ");
}

QStringList lastComponents(const Path& path, qsizetype count) {
    QStringList components;
    for (const Path& component : path)
        components << pathText(component);
    // `last` must not be asked for more than the list holds, so a path with two components gives
    // both when three are wanted.
    return components.last(std::min(count, components.size()));
}

} // namespace

// Compares calendar days, not elapsed hours: a shoot at 23:50 already reads "Yesterday" at 00:10.
QString dayLabel(Time time) {
    const QDate day = localDay(time);
    const QDate today = localDay(currentTime());
    if (day == today)
        return "Today";
    return day == today.addDays(-1) ? "Yesterday" : QLocale().toString(day, "ddd d MMM yyyy");
}

QString timeRange(Time start, Time end) {
    return timeLabel(start) + "–" + timeLabel(end);
}

void nameShoot(ImportModel& model, const Uuid& id, const QString& name) {
    model.editShoot(id, [&](ShootGroup& group) {
        group.name = name;
        // The name is stored as typed but looked up trimmed, so a trailing space does not turn an
        // existing project into a new one.
        group.existing = model.existingProjects->contains(name.trimmed());
        group.bookingID.reset();
    });
}

void ShootDraft::turnTo(const Uuid& id) {
    id_ = id;
    typed_ = matched_ = hasResolveTemplate_ = false;
}

const ShootGroup& ShootDraft::group() const {
    // Static, so that the reference returned for a missing shoot stays valid after the call.
    static const ShootGroup gone;
    const ShootGroup* group = model_.shoot(id_);
    return group ? *group : gone;
}

void ShootDraft::appear() {
    // Asked once per appearance and kept, so `projectFileRow` does not go to the disk. Both the
    // template file and the preference are needed.
    hasResolveTemplate_ =
        pathExists(templateURL(*model_.root) / "Project Files/Project Template.drp") && Prefs::resolveProject();
    // The default becomes the shoot's own choice, so that the switch shows what approval will do.
    if (!group().autoHDR && model_.photosToEditors(group()))
        setPhotosToEditors(true);
    autoMatch(*model_.calendar.bookings);
}

QString ShootDraft::subtitle() const {
    const auto [from, to] = span();
    const auto open = model_.openGroups();
    QString text = timeRange(from, to) + " · " + counted(std::ssize(group().clips), "file");
    // A lone open shoot gets no position. The index counts from zero, so index 2 among five reads
    // "shoot 3 of 5".
    if (open.size() >= 2)
        text += " · shoot " + QString::number(index(open).value_or(0) + 1) + " of " + QString::number(open.size());
    return text;
}

// Does not wrap round: from index 2 of three open shoots, one step later is 3, which equals the
// size and gives none. A shoot that is not open itself has no neighbours.
std::optional<Uuid> ShootDraft::neighbour(int steps) const {
    const auto open = model_.openGroups();
    const auto place = index(open);
    if (!place || *place + steps < 0 || *place + steps >= std::ssize(open))
        return std::nullopt;
    return open[*place + steps]->id;
}

std::vector<Booking> ShootDraft::bookings() const {
    auto nearest = model_.nearestBookings(group(), *model_.calendar.bookings);
    // The minimum keeps `resize` from padding a short list with empty bookings: eight become five,
    // three stay three.
    nearest.resize(std::min(nearest.size(), mostBookings));
    return nearest;
}

QStringList ShootDraft::projects() const {
    const QString name = trimmedName();
    // Suggestions help only with a name in progress. Once it equals an existing project, or came
    // from a choice or a match, there is nothing left to suggest.
    if (!typed_ || name.isEmpty() || model_.existingProjects->contains(name))
        return {};
    const TextSearch search(name);
    QStringList found;
    // Keeps the order of `existingProjects`: the first four hits are shown, not the four closest.
    for (const QString& project : *model_.existingProjects)
        if (found.size() < mostProjects && search.foundIn(project))
            found << project;
    return found;
}

// The first case that fits wins, so the order matters: a missing name comes before everything, and
// a matched booking is explained before what will become of the project.
QString ShootDraft::hint() const {
    const QString name = trimmedName();
    if (name.isEmpty()) {
        if (*model_.calendar.busy)
            return "Reading your calendar…";
        if (!model_.calendar.bookings->empty())
            return "Pick the booking, or type the address.";
        return "No bookings on " + day().toLower() + ". Type the address.";
    }
    if (matched_)
        return "Matched from your calendar by the time you shot. Change it if it's wrong.";
    if (photosOnly())
        return "Photos only, so no video project is made.";
    return group().existing ? "Adds to the " + name + " project you already have."
                            : "Makes a new " + name + " project.";
}

// Offers a name only where nothing has been decided: a typed, present or booked name is left
// alone.
void ShootDraft::autoMatch(const std::vector<Booking>& bookings) {
    // The model books the selected shoot, and the selection may have moved on before the form has followed it.
    if (*model_.selectedID != id_ || !Prefs::autoMatch() || typed_ || !trimmedName().isEmpty() || group().bookingID)
        return;
    const auto [from, to] = span();
    const auto ranked = rankedBookings(bookings, from, to);
    // Only the front of the ranking is considered; if it lasts all day, no later booking is tried.
    // The distance is in seconds and the preference in minutes, so a setting of 30 accepts
    // distances up to and including 1800.
    if (ranked.empty() || ranked.front().allDay ||
        bookingDistance(ranked.front(), from, to) > Prefs::matchMinutes() * 60)
        return;
    model_.applyBooking(ranked.front());
    matched_ = true;
}

void ShootDraft::type(const QString& text) {
    // Text that equals the stored name is no edit. Without this check, echoing a matched name back
    // would mark it as typed and detach its booking.
    if (text == group().name)
        return;
    typed_ = true;
    matched_ = false;
    nameShoot(model_, id_, text);
}

void ShootDraft::chooseBooking(const Booking& booking) {
    model_.applyBooking(booking);
    // A deliberate choice is neither typing nor an automatic match, so the suggestions and the
    // "Matched" hint both go.
    typed_ = matched_ = false;
}

void ShootDraft::chooseProject(const QString& name) {
    nameShoot(model_, id_, name);
    typed_ = matched_ = false;
}

std::optional<PlanRow> ShootDraft::copyRow() const {
    const ShootSummary summary = model_.summary(group());
    const int videos = summary.includedOf(MediaKind::video);
    const int photos = summary.includedOf(MediaKind::photo);
    // Whatever is neither video nor photo: of 44 included files with 12 videos and 30 photos, 2
    // remain.
    const int others = summary.included - videos - photos;
    QStringList parts;
    if (videos > 0)
        parts << counted(videos, "clip");
    // Photos bound for the editors are left out here because `photosRow` accounts for them.
    if (photos > 0 && !photosToEditors())
        parts << counted(photos, "photo");
    if (others > 0)
        parts << counted(others, "audio or proxy file");
    if (parts.isEmpty())
        return std::nullopt;
    return PlanRow{parts.join(", ") + (group().existing ? " added to the existing project" : " into a new project"),
        trail({model_.driveName(), shown(), "Footage"})};
}

std::optional<PlanRow> ShootDraft::projectFileRow() const {
    if (photosOnly() || group().existing || !hasResolveTemplate_)
        return std::nullopt;
    return PlanRow{"DaVinci project ready to open", shown() + ".drp, with your template bins and timelines"};
}

std::optional<PlanRow> ShootDraft::photosRow() const {
    if (photoCount() == 0)
        return std::nullopt;
    // The row stays when sending is off, since its detail then says where the photos go instead.
    return PlanRow{counted(photoCount(), "photo") + " to the editors",
        photosToEditors()
            ? trail(lastComponents(model_.photoRoot(), 3) << shown() << autoHDRRawFolder())
            : "Off. Photos stay in the project's Photos folder."};
}

void ShootDraft::setCamera(const QString& camera) {
    model_.editShoot(id_, [&](ShootGroup& group) { group.camera = camera; });
}

void ShootDraft::setPhotosToEditors(bool on) {
    // Stores an explicit false as well as true. `appear` fills in the default only where no choice
    // is stored, so a switch turned off stays off.
    model_.editShoot(id_, [on](ShootGroup& group) { group.autoHDR = on; });
}

TimeSpan ShootDraft::span() const {
    const ShootSummary summary = model_.summary(group());
    return {model_.onCalendar(summary.first), model_.onCalendar(summary.last)};
}

std::optional<int> ShootDraft::index(const std::vector<const ShootGroup*>& open) const {
    const auto found = std::ranges::find(open, id_, &ShootGroup::id);
    return found == open.end() ? std::nullopt : std::optional(static_cast<int>(found - open.begin()));
}

bool ShootDraft::photosOnly() const {
    // Compares everything included with the photos that leave for the editors. With 30 photos
    // sent, 30 included files leave nothing for a project, while 31 do. With sending off the
    // photos need the project themselves, so the right side is 0.
    return model_.summary(group()).included <= (photosToEditors() ? photoCount() : 0);
}

} // namespace velmora
