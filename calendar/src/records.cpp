// What the records and codes of the public header are beyond their fields:
// their names and labels, their equality, and the library's version.
#include "lunisol/lunisol.hpp"

namespace lunisol {

// Since v0 is inline, callers write lunisol::version() without naming it, while the linked symbols
// still carry v0 and so stay apart from those of a namespace numbered otherwise.
inline namespace v0 {

// The macro is expanded when this source is compiled, so the text is that of the built library,
// even if a caller compiles against a header with another value.
std::string_view version() { return LUNISOL_VERSION_TEXT; }

// The views returned here and by the name functions below point at string literals, so they stay
// valid for the whole run and nobody frees them. The switch has no default, which lets a compiler
// that checks enum switches warn when a new enumerator has no case.
std::string_view error_code_name(ErrorCode code) {
    switch (code) {
        case ErrorCode::InstantBeforeRange: return "instant_before_range";
        case ErrorCode::InstantAfterRange: return "instant_after_range";
        case ErrorCode::InvalidLongitude: return "invalid_longitude";
        case ErrorCode::InvalidLatitude: return "invalid_latitude";
        case ErrorCode::UnreadableDate: return "unreadable_date";
        case ErrorCode::NoSuchDate: return "no_such_date";
        case ErrorCode::ReversedRange: return "reversed_range";
    }
    // Reached only by a value without a case, such as an integer cast to ErrorCode; an enum class
    // can hold one without any error.
    return "unknown";
}

std::string_view month_kind_name(MonthKind kind) {
    switch (kind) {
        case MonthKind::Lunar: return "lunar";
        case MonthKind::Solar: return "solar";
    }
    return "unknown";
}

std::string_view rise_set_name(RiseSet method) {
    switch (method) {
        case RiseSet::OneStep: return "one_step";
        case RiseSet::Precise: return "precise";
    }
    return "unknown";
}

std::string_view sun_altitude_name(SunAltitude altitude) {
    switch (altitude) {
        case SunAltitude::SunriseSunset: return "sunrise_sunset";
        case SunAltitude::CivilTwilight: return "civil_twilight";
        case SunAltitude::NauticalTwilight: return "nautical_twilight";
        case SunAltitude::AstronomicalTwilight: return "astronomical_twilight";
    }
    return "unknown";
}

std::string_view sun_path_name(SunPath path) {
    switch (path) {
        case SunPath::Crosses: return "crosses";
        case SunPath::AboveAllDay: return "above_all_day";
        case SunPath::BelowAllDay: return "below_all_day";
    }
    return "unknown";
}

std::string_view body_name(Body body) {
    switch (body) {
        case Body::Sun: return "sun";
        case Body::Moon: return "moon";
    }
    return "unknown";
}

// Each kind has a name of its own, so the name alone tells the kinds apart: Equinox gives
// "equinox" and MarchEquinox "march_equinox". A new kind needs a case here and another in
// event_kind_label, as the two switches are kept separately.
std::string_view event_kind_name(EventKind kind) {
    switch (kind) {
        case EventKind::Current: return "current";
        case EventKind::Equinox: return "equinox";
        case EventKind::Solstice: return "solstice";
        case EventKind::NewMoon: return "new_moon";
        case EventKind::FirstQuarter: return "first_quarter";
        case EventKind::FullMoon: return "full_moon";
        case EventKind::LastQuarter: return "last_quarter";
        case EventKind::Moonrise: return "moonrise";
        // The name drops the enumerator's "From", here and in the next case, so it can't be had by
        // merely respelling the enumerator.
        case EventKind::MoonriseFromNextDay: return "moonrise_next_day";
        case EventKind::MoonriseFromPreviousDay: return "moonrise_previous_day";
        case EventKind::Moonset: return "moonset";
        case EventKind::Sunrise: return "sunrise";
        case EventKind::Sunset: return "sunset";
        case EventKind::MarchEquinox: return "march_equinox";
        case EventKind::JuneSolstice: return "june_solstice";
        case EventKind::SeptemberEquinox: return "september_equinox";
        case EventKind::DecemberSolstice: return "december_solstice";
        case EventKind::SolarNoon: return "solar_noon";
        case EventKind::CivilDawn: return "civil_dawn";
        case EventKind::CivilDusk: return "civil_dusk";
        case EventKind::NauticalDawn: return "nautical_dawn";
        case EventKind::NauticalDusk: return "nautical_dusk";
        case EventKind::AstronomicalDawn: return "astronomical_dawn";
        case EventKind::AstronomicalDusk: return "astronomical_dusk";
    }
    return "unknown";
}

// The counterpart of event_kind_name, with capitals and spaces. The wording is not derived from
// the name: AstronomicalDawn is "astronomical_dawn" there and "Astro dawn" here.
std::string_view event_kind_label(EventKind kind) {
    switch (kind) {
        case EventKind::Current: return "Current";
        case EventKind::Equinox: return "Equinox";
        case EventKind::Solstice: return "Solstice";
        case EventKind::NewMoon: return "New Moon";
        case EventKind::FirstQuarter: return "First Quarter";
        case EventKind::FullMoon: return "Full Moon";
        case EventKind::LastQuarter: return "Last Quarter";
        case EventKind::Moonrise: return "Moonrise";
        // The suffix gives the day the moonrise is taken from, relative to the day at hand: +1 for
        // the next, -1 for the previous.
        case EventKind::MoonriseFromNextDay: return "Moonrise+1";
        case EventKind::MoonriseFromPreviousDay: return "Moonrise-1";
        case EventKind::Moonset: return "Moonset";
        case EventKind::Sunrise: return "Sunrise";
        case EventKind::Sunset: return "Sunset";
        case EventKind::MarchEquinox: return "March Equinox";
        case EventKind::JuneSolstice: return "June Solstice";
        case EventKind::SeptemberEquinox: return "September Equinox";
        case EventKind::DecemberSolstice: return "December Solstice";
        case EventKind::SolarNoon: return "Solar noon";
        case EventKind::CivilDawn: return "Civil dawn";
        case EventKind::CivilDusk: return "Civil dusk";
        case EventKind::NauticalDawn: return "Nautical dawn";
        case EventKind::NauticalDusk: return "Nautical dusk";
        case EventKind::AstronomicalDawn: return "Astro dawn";
        case EventKind::AstronomicalDusk: return "Astro dusk";
    }
    // Unlike the name functions, a kind without a case gives an empty label rather than "unknown",
    // so a caller can test for it with empty().
    return "";
}

// Equality covers the place and the bounds of day, month and year as well as the date itself: one
// instant at longitudes 105 and 105.001 gives unequal records, even where the day reads the same.
// The longitude is compared exactly, with no tolerance. A field added to the record must be added
// here too, or records that differ in it alone compare equal.
bool operator==(const CalendarDate& a, const CalendarDate& b) {
    return a.instant == b.instant && a.longitude_deg == b.longitude_deg && a.kind == b.kind && a.year == b.year &&
           a.year_since_1970 == b.year_since_1970 && a.month == b.month && a.day == b.day &&
           a.ten_thousandths == b.ten_thousandths && a.seconds_into_day == b.seconds_into_day &&
           a.day_start == b.day_start && a.next_day_start == b.next_day_start && a.month_start == b.month_start &&
           a.days_in_month == b.days_in_month && a.year_start == b.year_start;
}

// The fraction of the day counts as part of the name: with the same year, month and day,
// ten_thousandths of 2500 and 2501 still make two different names.
bool operator==(const DateName& a, const DateName& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.ten_thousandths == b.ten_thousandths;
}

// The fields are compared as they stand, without normalising: 30 February is not equal to 1 or 2
// March.
bool operator==(const GregorianDate& a, const GregorianDate& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Nothing is carried over between the fields, so second 86400 of one date is not equal to second 0
// of the next.
bool operator==(const UtcTime& a, const UtcTime& b) { return a.date == b.date && a.seconds_of_day == b.seconds_of_day; }

// The instant alone does not identify an event, since two kinds may fall at the same one.
bool operator==(const DayEvent& a, const DayEvent& b) { return a.instant == b.instant && a.kind == b.kind; }

bool operator==(const MonthStart& a, const MonthStart& b) {
    return a.instant == b.instant && a.year == b.year && a.month == b.month && a.days_in_month == b.days_in_month &&
           a.gregorian_date == b.gregorian_date && a.epoch_year == b.epoch_year;
}

bool operator==(const PhaseInstant& a, const PhaseInstant& b) {
    return a.instant == b.instant && a.kind == b.kind && a.lunation == b.lunation;
}

bool operator==(const SeasonInstant& a, const SeasonInstant& b) {
    return a.instant == b.instant && a.kind == b.kind;
}

bool operator==(const GridRow& a, const GridRow& b) { return a.first_day == b.first_day && a.days == b.days; }

// The && chain stops at the first difference, so the rows are compared only once the other four
// fields agree.
bool operator==(const MonthGrid& a, const MonthGrid& b) {
    return a.kind == b.kind && a.columns == b.columns && a.weekdays == b.weekdays && a.last_day == b.last_day &&
           a.rows == b.rows;
}

bool operator==(const MonthDay& a, const MonthDay& b) {
    return a.day == b.day && a.first_instant == b.first_instant && a.gregorian_date == b.gregorian_date;
}

// Two errors with the same code but different reasons are unequal; to ask only what sort of
// failure occurred, compare the codes.
bool operator==(const Error& a, const Error& b) { return a.code == b.code && a.reason == b.reason; }

}  // namespace v0

}  // namespace lunisol
