/*
 * Plays the launch options through timers on the event loop: a scan, a recording of the panel as
 * numbered PNG files, and a form that is filled in and, if asked, copied. Each delayed step reads
 * the model when it fires. `openForm` therefore needs a delay long enough for a shoot to be there,
 * and does nothing without one.
 */
#include "menubar/scripted_run.h"

#include "menubar/panel/animation.h"

#include <QBuffer>
#include <QTimer>

#include <cstdio>
#include <fstream>

namespace velmora {
namespace {

using namespace std::chrono_literals;

constexpr int recordingScale = 2;
constexpr double framesPerSecond = 60;

/// Empty if the picture cannot be made.
QByteArray pngOf(QWidget& view) {
    QImage picture(view.size() * recordingScale, QImage::Format_RGB32);
    // Set before rendering, so that the view is drawn in its own units on twice the pixels: 400 by
    // 300 becomes 800 by 600.
    picture.setDevicePixelRatio(recordingScale);
    view.render(&picture);
    QBuffer png;
    return picture.save(&png, "PNG") ? png.data() : QByteArray();
}

QString word(bool value) {
    return value ? "true" : "false";
}

} // namespace

void ScriptedRun::start(const LaunchOptions& options) {
    if (options.source)
        model_.scan(*options.source);
    if (options.record)
        record(*options.record);
    if (options.form)
        after(options.delay, [this, options] { openForm(*options.form, options.calendar, options.create); });
}

void ScriptedRun::after(Seconds delay, std::function<void()> step) {
    // With `this` as context, a step still waiting is dropped when the run is destroyed.
    QTimer::singleShot(std::chrono::round<std::chrono::milliseconds>(delay), Qt::PreciseTimer, this,
        [step = std::move(step)] { runGuarded(step); });
}

void ScriptedRun::record(const std::string& prefix) {
    // The preview globals are set before the panel is built, so that it starts out under the
    // preview clock.
    offscreenPreview = true;
    previewClock = 0;
    recorded_ = std::make_unique<PopoverRoot>(model_, state_, prompts_);
    recorded_->setAttribute(Qt::WA_DontShowOnScreen);
    recorded_->bringUpToDate();
    recorded_->show();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, prefix] { recordFrame(prefix); });
    timer->start(5ms);
}

void ScriptedRun::recordFrame(const std::string& prefix) {
    // Time follows the frame number, not the wall clock: frame 90 is drawn as second 1.5 however
    // long the earlier ones took.
    previewClock = frame_ / framesPerSecond;
    model_.announceChange();
    recorded_->bringUpToDate();
    const QByteArray png = pngOf(*recorded_);
    // A failed picture leaves `frame_` as it was, so the next tick tries the same moment again and
    // the numbering has no gaps.
    if (png.isEmpty())
        return;
    std::ofstream(prefix + QString::asprintf("-%05d.png", frame_).toStdString(), std::ios::binary)
        .write(png.data(), png.size());
    ++frame_;
}

void ScriptedRun::openForm(const QString& name, bool reportCalendar, bool create) {
    const ShootGroup* shoot = model_.defaultShoot();
    if (!shoot)
        return;
    // Copied, because the approval runs seconds later and must not lean on a pointer into the
    // model.
    const Uuid id = shoot->id;
    model_.select(id);
    model_.editShoot(id, [&](ShootGroup& group) {
        group.name = name;
        group.existing = model_.existingProjects->contains(name);
    });
    state_.showForm = true;
    // Both delays count from here, so the calendar line is due two seconds before the copy.
    if (reportCalendar)
        after(3s, [this] { printCalendarLine(); });
    if (create)
        after(5s, [this, id] { copyShoot(id); });
}

void ScriptedRun::printCalendarLine() const {
    const CalendarReader& calendar = model_.calendar;
    const ShootGroup* shoot = model_.current();
    const QString line =
        "calendar allowed=" + word(*calendar.allowed) + " calendars=" + QString::number(calendar.selected->size()) +
        " day=" + toDateTime(*calendar.day).toUTC().toString("yyyy-MM-dd HH:mm:ss +0000") +
        " bookings=" + QString::number(calendar.bookings->size()) + " matched=" + word(shoot && shoot->bookingID) +
        " name=" + (shoot ? shoot->name : "");
    std::puts(line.toUtf8().constData());
    // Flushed at once, so that a program reading the output through a pipe gets the line while the
    // application still runs.
    std::fflush(stdout);
}

void ScriptedRun::copyShoot(const Uuid& id) {
    // A refused approval leaves the form open and the queue unstarted.
    if (!model_.approveGroups({id}))
        return;
    state_.showForm = false;
    model_.startQueue();
}

} // namespace velmora
