#pragma once

#include "bookings/booking.h"
#include "widgets/view.h"

#include <vector>

namespace velmora {

class CalendarReader;
class ImportModel;

/// The sheet for linking the selected shoot to one of a day's bookings.
class BookingPicker : public View {
public:
    BookingPicker(ImportModel& model, CalendarReader& calendar);

private:
    Element header();
    Element dayRow();
    Element bookingList();
    Element bookingRow(size_t position);
    Element footer();

    /// The bookings that the search keeps, those nearest to the shoot first.
    std::vector<Booking> candidates() const;
    void followDay();
    void enterNameManually();

    ImportModel& model_;
    CalendarReader& calendar_;
    QString search_;
    Time loadedDay_;
    std::vector<Booking> candidates_;
};

} // namespace velmora
