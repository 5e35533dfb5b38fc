/*
 * Lays out the form for filing one shoot and connects its controls to a ShootDraft. Texts,
 * conditions and bindings read the draft, and input is written back to it, so the form holds no
 * answers of its own. Each refresh copies the bookings and projects that the choice rows look up
 * by place. PopoverRoot says through present which shoot to show; copy approves that shoot, closes
 * the form and sees that the queue runs.
 */
#include "menubar/panel/new_shoot_form.h"

#include "ingest/prefs.h"
#include "menubar/panel/controls.h"

namespace velmora {
namespace {

TileButton& choiceRow(
    Symbol icon, const Live<QString>& title, Live<QString> detail, const Condition& selected, Action action) {
    // Captured by value, because the background is worked out long after this function has
    // returned.
    const auto background = [selected] { return selected() ? popBlue : UIStyle::black.opacity(0.3F); };
    Stack& face = row({.spacing = 7, .padding = {8, 6}},
        {
            symbolView(icon, 11),
            text(title, 13).medium().lines(1),
            spacer(4),
            text(std::move(detail), 11).color(white(0.7F)).lines(1).rigid(),
        });
    return tileButton(face.background(background, 6), std::move(action), 6).accessibleLabel(title);
}

/// Shown while `content` gives a row.
Stack& plan(Symbol icon, const std::function<std::optional<PlanRow>()>& content, const Elements& trailing = {}) {
    // The texts may be asked for when `content` gives nothing, so they fall back on a blank row.
    const auto shown = [content] { return content().value_or(PlanRow()); };
    Stack& line = row({.spacing = 10},
        {
            symbolView(icon, 13).color(Color(popBlue)).fixedWidth(20),
            column({.spacing = 2},
                {
                    text([shown] { return shown().title; }, 13).medium(),
                    text([shown] { return shown().detail; }, 11).color(white(0.7F)).lines(2, Qt::ElideMiddle),
                })
                .expanding(),
        });
    for (const Element& control : trailing)
        line.add(control);
    // The condition covers the whole line, so a trailing picker or switch disappears together with
    // its row.
    return line.shownIf([content] { return content().has_value(); });
}

} // namespace

NewShootForm::NewShootForm(ImportModel& model, PopoverState& state) : model_(model), state_(state), draft_(model) {
    // onScreen_ is empty at first, after hiding and after a change of shoot. The next refresh then
    // starts the draft before the lists are read; later refreshes only read the lists again.
    onRefresh([this] {
        if (!onScreen_)
            comeOnScreen();
        bookings_ = draft_.bookings();
        projects_ = draft_.projects();
    });
    setContent(column({.spacing = 14, .padding = 18},
        {
            header(),
            propertyBlock(),
            planCard(),
            errorLine(model_.error),
            buttons(),
        }));
}

// PopoverRoot calls this at every refresh, so the same shoot must return early, or typing would be
// lost. No shoot counts as a default Uuid, which lets one comparison cover both cases.
void NewShootForm::present(const std::optional<Uuid>& shoot) {
    const Uuid id = shoot.value_or(Uuid());
    if (id == draft_.id())
        return;
    draft_.turnTo(id);
    // Besides dropping the subscription, this makes the next refresh call comeOnScreen for the new
    // shoot.
    onScreen_.reset();
}

// Has the draft appear before bookings can reach it through the subscription. The stored
// subscription also serves as the mark that the form is on screen.
void NewShootForm::comeOnScreen() {
    draft_.appear();
    onScreen_ = model_.calendar.bookings.subscribe([this](const auto& bookings) { draft_.autoMatch(bookings); });
}

void NewShootForm::showEvent(QShowEvent*) {
    // Lets the user type the address at once. propertyBlock sets the pointer during construction,
    // so it is not null here.
    addressField_->setFocus();
}

void NewShootForm::hideEvent(QHideEvent*) {
    onScreen_.reset();
}

Element NewShootForm::header() {
    return row({.spacing = 10},
        {
            arrow("chevron.left", -1, "Earlier shoot"),
            column({.spacing = 2, .align = Align::center},
                {
                    text([this] { return draft_.day(); }, 15).semibold().aligned(Qt::AlignHCenter),
                    text([this] { return draft_.subtitle(); }, 12)
                        .color(white(0.75F))
                        .aligned(Qt::AlignHCenter)
                        .id("shoot-line"),
                })
                .expanding(),
            arrow("chevron.right", 1, "Later shoot"),
        });
}

// `steps` is -1 for the earlier shoot and 1 for the later one. The button is disabled where the
// draft has no neighbour in that direction.
Element NewShootForm::arrow(Symbol symbol, int steps, const QString& help) {
    auto* button = new RoundButton(symbol, help, [this, steps] {
        // Looked up again at the click, since the shoots may have changed after the button was
        // built.
        if (const auto target = draft_.neighbour(steps)) {
            // The message concerned the shoot being left, so it must not stay above the next one.
            // The form itself turns when PopoverRoot next passes it the model's current shoot.
            model_.error = std::nullopt;
            model_.select(target);
        }
    });
    return button->enabledIf([this, steps] { return draft_.neighbour(steps).has_value(); });
}

Element NewShootForm::propertyBlock() {
    addressField_ = new Field("Type the address",
        {[this] { return draft_.group().name; }, [this](const QString& text) { draft_.type(text); }});
    Stack& choices = column({.spacing = 2}, {});
    // Rows are created once, as many as the draft's limit, and then shown or hidden; with two
    // bookings, places 0 and 1 show and the others stay hidden. A change in the lists therefore
    // needs no new widgets.
    for (size_t place = 0; place < ShootDraft::mostBookings; ++place)
        choices.add(bookingRow(place));
    for (int place = 0; place < ShootDraft::mostProjects; ++place)
        choices.add(projectRow(place));

    const auto openSettings = [this] {
        // Set before the window opens, so that the request for settings is already there when it
        // does.
        model_.showSettings = true;
        state_.openWindow();
    };
    return column({.spacing = 6},
        {
            text("Which property is this?", 12).semibold(),
            addressField_,
            choices.shownIf([this] { return !bookings_.empty() || !projects_.isEmpty(); }),
            text([this] { return draft_.hint(); }, 11).color(white(0.75F)).id("shoot-hint"),
            textButton("Connect your calendar to get bookings here", 11, openSettings).shownIf([this] {
                // Offered both when calendar access is not allowed and when it is allowed but no
                // calendar is selected.
                return !*model_.calendar.allowed || model_.calendar.selected->empty();
            }),
        });
}

Element NewShootForm::bookingRow(size_t place) {
    // Reads by place at each call, so a row follows the list when it changes. at() requires a
    // booking at that place, which the condition at the end of the row checks.
    const auto booking = [this, place] { return bookings_.at(place); };
    const auto times = [booking] { return booking().allDay ? "All day" : timeRange(booking().start, booking().end); };
    return choiceRow(
        "calendar", [booking] { return booking().title; }, times,
        [this, booking] { return draft_.group().bookingID == booking().id; },
        [this, booking] { draft_.chooseBooking(booking()); })
        .shownIf([this, place] { return place < bookings_.size(); });
}

Element NewShootForm::projectRow(int place) {
    // value() gives an empty string past the end of the list, so a hidden row can still be read.
    const auto name = [this, place] { return projects_.value(place); };
    // A project row is never marked as selected; the click passes on the name that the row holds
    // at that moment.
    return choiceRow(
        "folder.fill", name, "existing project", [] { return false; }, [this, name] { draft_.chooseProject(name()); })
        .shownIf([this, place] { return place < projects_.size(); });
}

Element NewShootForm::planCard() {
    // Both bindings write through the draft's setters, and the plan rows read the draft again, so
    // they can reflect the choice.
    const Binding<QString> camera{
        [this] { return draft_.group().camera; }, [this](const QString& name) { draft_.setCamera(name); }};
    const Binding<bool> toEditors{
        [this] { return draft_.photosToEditors(); }, [this](bool on) { draft_.setPhotosToEditors(on); }};
    return column({.spacing = 10, .padding = 12},
        {
            plan("video.fill", [this] { return draft_.copyRow(); },
                {picker(cameraChoices, camera).accessibleLabel("Camera").maxWidth(150).rigid()}),
            plan("film", [this] { return draft_.projectFileRow(); }),
            plan("photo.on.rectangle", [this] { return draft_.photosRow(); },
                {toggleSwitch("", toEditors).accessibleLabel("Photos to the editors").rigid()}),
        })
        .background(white(0.07F), 8);
}

// Cancel only clears showForm, upon which PopoverRoot goes back to the card panel. Escape and
// Return do the same as the two buttons.
Element NewShootForm::buttons() {
    return row({.spacing = 10},
        {
            spacer(),
            pill("Cancel", [this] { state_.showForm = false; }).shortcut(Qt::Key_Escape),
            pill([this] { return draft_.copyButtonTitle(); }, [this] { copy(); })
                .primary()
                .shortcut(Qt::Key_Return)
                .enabledIf([this] { return draft_.canCopy(); }),
        });
}

// If the approval fails, the form stays open with its entries and nothing is started.
void NewShootForm::copy() {
    if (!model_.approveGroups({draft_.id()}, true))
        return;
    state_.showForm = false;
    // A queue that is already running is left alone instead of being started a second time.
    if (!*model_.queueRunning)
        model_.startQueue();
}

} // namespace velmora
