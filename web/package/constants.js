// The package's constants, before the calls in the ES module and the page's
// script, and alone in the CommonJS entry, which has them before load().

// 3000-12-31T23:59:59Z, the last instant the calendar places, and the second
// after it, where a range [from, to) may end.
const LAST_PLACED_INSTANT = 32535215999;
const END_OF_PLACED_RANGE = LAST_PLACED_INSTANT + 1;

// The library's names for its kinds, as its JSON documents and the Python
// module write them: the kinds of the events in the library's order (a
// day's events, the equinoxes and solstices by their months, the Sun's
// moments of the sky); among them the Moon's principal phases and the
// seasons; the kinds of month; the ways of finding rises and sets; the
// altitudes the Sun passes and how its day goes.
const EVENT_KINDS = Object.freeze(['current', 'equinox', 'solstice', 'new_moon', 'first_quarter', 'full_moon',
  'last_quarter', 'moonrise', 'moonrise_next_day', 'moonrise_previous_day', 'moonset', 'sunrise', 'sunset',
  'march_equinox', 'june_solstice', 'september_equinox', 'december_solstice', 'solar_noon', 'civil_dawn',
  'civil_dusk', 'nautical_dawn', 'nautical_dusk', 'astronomical_dawn', 'astronomical_dusk']);
const PHASE_KINDS = Object.freeze(['new_moon', 'first_quarter', 'full_moon', 'last_quarter']);
const SEASON_KINDS = Object.freeze(['march_equinox', 'june_solstice', 'september_equinox', 'december_solstice']);
const MONTH_KINDS = Object.freeze(['lunar', 'solar']);
const RISE_SET_METHODS = Object.freeze(['one_step', 'precise']);
const SUN_ALTITUDES = Object.freeze(['sunrise_sunset', 'civil_twilight', 'nautical_twilight',
  'astronomical_twilight']);
const SUN_PATHS = Object.freeze(['crosses', 'above_all_day', 'below_all_day']);
