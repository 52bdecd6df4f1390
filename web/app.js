// The page: the month (or the year) of an instant for a place, computed by the
// lunisol package (lunisol.js, the package's calls with the WebAssembly inside,
// loaded before this script; places.js, tzdata's zone tables; and
// place_search.js, which searches them as the programs do). The view lives
// in the URL: ?lat=52.5&lon=13.4&t=1700000000&solar&precise&view=year
// &day=05, t also as an ISO 8601 date or instant; without t the page shows
// now and keeps its time of day running. A place found by name stands as
// place=America/New_York in place of lat and lon, and gives the clock its
// zone; tz=Europe/Berlin names a zone for typed coordinates.
//
// What is drawn comes from lunigrid's JSON document for the same view (the
// package's document() answers `lunigrid --json [--solar] [--year] [--ephem]
// [--precise] [--sky] LAT LON T` with the same code); the weekday columns
// come from the library's grid, and the few things a document does not hold
// (the first instant of a day, now's date, the Moon's phases around the day)
// from its other calls. Clock times are those of the place's zone, or the
// viewer's own, as the browser's Intl writes them.
(function () {
  'use strict';

  const DEFAULT_LATITUDE = '51.4779';  // Greenwich
  const DEFAULT_LONGITUDE = '0';
  // Where the last place shown is kept, so that the page opened without one
  // (from the home screen) shows it again.
  const PLACE_KEY = 'lunisol.place';
  const GREGORIAN_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
  const GREGORIAN_MONTH_NAMES = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
    'September', 'October', 'November', 'December'];
  // Days after an instant in which the next principal phase lies: a quarter
  // of a lunation lasts at most some 8 days.
  const PHASE_SEARCH_DAYS = 10;
  // 1622-12-30T00:00:00Z: the earliest instant the phases are listed from.
  const FIRST_LISTED_INSTANT = -10950422400;

  const $ = (id) => document.getElementById(id);

  // The Moon's principal phases within `days` days of the instant, within
  // the range phases_between lists.
  function phasesAround(t, days) {
    const bound = (at) => Math.min(Math.max(at, FIRST_LISTED_INSTANT), lib.END_OF_PLACED_RANGE);
    return lib.phasesBetween(bound(t - days * 86400), bound(t + days * 86400));
  }

  // A decimal comma, as many languages write it, read as the point the
  // number syntax takes: "52,5" is 52.5. A text with a point or with more
  // than one comma is left as it is (and refused by the reading).
  const decimalPoint = (text) => (/^[^.,]*,[^.,]*$/.test(text) ? text.replace(',', '.') : text);

  // Clock times in a time zone (the viewer's own when none is named), as
  // the browser's Intl writes them in the viewer's language. Throws a
  // RangeError for a zone the browser does not know.
  function makeClock(timeZone) {
    const options = (more) => ({ hour: '2-digit', minute: '2-digit', timeZoneName: 'short', timeZone, ...more });
    const minutes = new Intl.DateTimeFormat(undefined, options({}));
    const seconds = new Intl.DateTimeFormat(undefined, options({ second: '2-digit' }));
    const day = new Intl.DateTimeFormat(undefined,
      { weekday: 'short', day: 'numeric', month: 'short', year: 'numeric', timeZone });
    const shortDay = new Intl.DateTimeFormat(undefined, { weekday: 'short', day: 'numeric', month: 'short', timeZone });
    const numeric = new Intl.DateTimeFormat('en-US', { year: 'numeric', month: 'numeric', day: 'numeric', timeZone });
    // A zone named is shown by that name (the browser may know Asia/Kolkata
    // by an older one); the viewer's own by the browser's name for it.
    const zone = timeZone || minutes.resolvedOptions().timeZone || 'UTC';
    const at = (t) => new Date(t * 1000);
    // The time and the zone's short name ("CET", "GMT+5:30"), apart.
    const split = (format, t) => {
      const parts = format.formatToParts(at(t));
      const name = parts.find((part) => part.type === 'timeZoneName');
      const time = parts.filter((part) => part.type !== 'timeZoneName').map((part) => part.value).join('').trim();
      return { time, zone: name ? name.value : '' };
    };
    return {
      zone,
      time: (t) => split(minutes, t),
      timeWithSeconds: (t) => split(seconds, t),
      day: (t) => day.format(at(t)),
      shortDay: (t) => shortDay.format(at(t)),
      // "2023-11-14": the date of the instant in the zone.
      date: (t) => {
        const parts = Object.fromEntries(numeric.formatToParts(at(t)).map((part) => [part.type, part.value]));
        return `${parts.year.padStart(4, '0')}-${parts.month.padStart(2, '0')}-${parts.day.padStart(2, '0')}`;
      },
    };
  }
  let clock = makeClock(undefined);
  // The coordinates as the place fields show them.
  const shownFields = { lat: '', lon: '' };
  const fourDecimals = (text) => String(Math.round(Number(text) * 1e4) / 1e4);

  // The places of tzdata's zone1970.tab and zone.tab (places.js): a time
  // zone's name, the latitude and longitude of its principal city, its
  // countries. A name is looked for as the programs look for it
  // (place_search.js), without the blanks typed around it.
  const PLACES = (typeof LUNISOL_PLACES === 'object' && LUNISOL_PLACES) || [];
  const { cityOf } = LUNISOL_PLACE_SEARCH;
  const findPlace = (name) => LUNISOL_PLACE_SEARCH.findPlace(PLACES, name.trim());

  let lib = null;
  // What is shown: the place as typed and as read, the place's name when it
  // was found by name (a zone of the tables), the time zone of the clock
  // (null: the viewer's own), the instant as given and
  // as read (null: now), the kind of month, how rises and sets are found
  // (the package's names of both), month or year view, and the day whose
  // events are listed (null: the instant's day).
  const state = {
    latText: '', lonText: '', lat: 0, lon: 0, tText: null, t: null, kind: 'lunar', riseSet: 'one_step',
    view: 'month', day: null, tz: null, place: null,
  };
  // The document drawn last: of the month with the day's events and sky, or
  // of the year; and the time of day shown, which runs on when showing now.
  let shown = null;
  let shownTime = '';
  let ticking = null;
  // The instant of the sky drawn last, which moves on with now.
  let skyDrawnAt = null;

  const nowSeconds = () => Math.floor(Date.now() / 1000);
  const instant = () => (state.t === null ? nowSeconds() : state.t);
  const pad2 = (n) => String(n).padStart(2, '0');
  // A date as the calendar writes it in the kind of month shown.
  const solar = () => state.kind === 'solar';
  const dateFormat = () => (solar() ? '%h%y-%s-%d' : '%h%y-%m-%d');
  // "0123" of "0123-11-01", "-0201" of "-0201-01-00".
  const yearText = (date) => date.text.slice(0, -6);

  function savedPlace() {
    try {
      const place = JSON.parse(window.localStorage.getItem(PLACE_KEY));
      if (place && typeof place.lat === 'string' && typeof place.lon === 'string') {
        const text = (value) => (typeof value === 'string' ? value : null);
        return { lat: place.lat, lon: place.lon, tz: text(place.tz), place: text(place.place) };
      }
    } catch (error) {
      // No storage (or nothing usable in it): the default place.
    }
    return null;
  }

  function savePlace() {
    try {
      window.localStorage.setItem(PLACE_KEY, JSON.stringify({ lat: state.latText, lon: state.lonText, tz: state.tz, place: state.place }));
    } catch (error) {
      // A browser that keeps nothing opens at the default place next time.
    }
  }

  function readUrl() {
    const query = new URLSearchParams(window.location.search);
    const saved = query.has('lat') || query.has('lon') || query.has('place') ? null : savedPlace();
    state.latText = query.has('lat') ? query.get('lat') : saved ? saved.lat : DEFAULT_LATITUDE;
    state.lonText = query.has('lon') ? query.get('lon') : saved ? saved.lon : DEFAULT_LONGITUDE;
    state.tz = query.has('tz') ? query.get('tz') || null : saved ? saved.tz : null;
    state.place = query.has('place') ? query.get('place') : saved ? saved.place : null;
    state.tText = query.get('t');
    const flag = (name) => query.has(name) && query.get(name) !== '0';
    state.kind = flag('solar') ? 'solar' : 'lunar';
    state.riseSet = flag('precise') ? 'precise' : 'one_step';
    state.view = query.get('view') === 'year' ? 'year' : 'month';
    const day = query.get('day');
    state.day = day !== null && /^\d{1,2}$/.test(day) ? Number(day) : null;
  }

  function writeUrl(push) {
    const query = new URLSearchParams();
    // A place found by name is kept as its name, which gives its
    // coordinates and its zone.
    if (state.place !== null) {
      query.set('place', state.place);
    } else {
      query.set('lat', state.latText);
      query.set('lon', state.lonText);
      if (state.tz !== null) query.set('tz', state.tz);
    }
    if (state.tText !== null) query.set('t', state.tText);
    if (state.view === 'year') query.set('view', 'year');
    if (state.day !== null && state.view === 'month') query.set('day', pad2(state.day));
    // "solar" and "precise" stand alone, as the flags of the programs.
    const text = query.toString() + (solar() ? '&solar' : '') + (state.riseSet === 'precise' ? '&precise' : '');
    const url = window.location.pathname + '?' + text;
    if (push) window.history.pushState(null, '', url);
    else window.history.replaceState(null, '', url);
  }

  // Shows the instant t from now on, written in the URL as its seconds.
  function moveTo(t) {
    state.t = t;
    state.tText = t === null ? null : String(t);
  }

  function showMessage(text) {
    const message = $('message');
    message.textContent = text;
    message.hidden = false;
    for (const id of ['now', 'controls', 'month', 'year', 'events']) $(id).hidden = true;
    stopTicking();
  }

  // The place and the instant from their texts; a message and false for one
  // that cannot be read.
  function readInputs() {
    if (state.place !== null) {
      const found = findPlace(state.place);
      if (!found.place) {
        const names = (found.several || found.nearest).join(', ');
        showMessage(`This place cannot be shown: no place is named "${state.place}" (perhaps ${names}).`);
        return false;
      }
      const [zone, lat, lon] = found.place;
      state.place = zone;
      state.latText = String(lat);
      state.lonText = String(lon);
      state.tz = zone;
    }
    // A place's coordinates to four decimals for the eye (some ten
    // metres); the fields count as changed only when they differ from it.
    shownFields.lat = state.place === null ? state.latText : fourDecimals(state.latText);
    shownFields.lon = state.place === null ? state.lonText : fourDecimals(state.lonText);
    $('latitude').value = shownFields.lat;
    $('longitude').value = shownFields.lon;
    try {
      state.lat = lib.readLatitude(decimalPoint(state.latText));
      state.lon = lib.readLongitude(decimalPoint(state.lonText));
    } catch (error) {
      showMessage(`This place cannot be shown: ${error.message} (north and east positive).`);
      return false;
    }
    try {
      clock = makeClock(state.tz === null ? undefined : state.tz);
    } catch (error) {
      showMessage(`The time zone "${state.tz}" cannot be shown: this browser does not know it.`);
      return false;
    }
    $('place-name').value = state.place === null ? '' : state.place;
    // "now", as the programs take it, is what the page shows without t.
    if (state.tText === null || state.tText === 'now') {
      state.t = null;
      return true;
    }
    try {
      state.t = lib.readInstant(state.tText, state.lon);
    } catch (error) {
      showMessage(`This instant cannot be shown: ${error.message}.`);
      return false;
    }
    return true;
  }

  function utcText(seconds) {
    const iso = new Date(seconds * 1000).toISOString();
    return { date: iso.slice(0, 10), time: iso.slice(11, 19) };
  }

  // "14 Nov" and "2023" of "2023-11-14", and the parts of it.
  function gregorianLabel(text) {
    const [year, month, day] = text.split('-');
    return {
      short: `${Number(day)} ${GREGORIAN_MONTHS[Number(month) - 1]}`,
      long: `${Number(day)} ${GREGORIAN_MONTH_NAMES[Number(month) - 1]} ${year}`,
      day: String(Number(day)),
      month: GREGORIAN_MONTHS[Number(month) - 1],
      year,
    };
  }

  function degrees(value, positive, negative) {
    return `${Math.abs(value)}\u00b0\u00a0${value < 0 ? negative : positive}`;
  }

  function drawReading(t, time) {
    shownTime = time;
    $('date').textContent = shown.date.text;
    $('time').textContent = time;
    const local = clock.timeWithSeconds(t);
    const utc = utcText(t);
    $('local-instant').textContent = `${state.t === null ? 'Now, ' : ''}${clock.day(t)}, ${local.time} ` +
      `${local.zone} (${clock.zone}),`;
    $('utc-instant').textContent = `${utc.date} ${utc.time} UTC,`;
    const named = state.place === null ? '' : `${cityOf(state.place)}, `;
    const lat = state.place === null ? state.lat : Number(shownFields.lat);
    const lon = state.place === null ? state.lon : Number(shownFields.lon);
    $('place-shown').textContent = `at ${named}${degrees(lat, 'N', 'S')}, ${degrees(lon, 'E', 'W')}`;
  }

  // Rows of day numbers (null for a blank cell) in lunigrid's layout, for
  // days 0 to days - 1.
  function gridRows(days) {
    const layout = lib.gridLayout(days, { kind: state.kind });
    return layout.rows.map((row) =>
      layout.weekdays.map((_, column) => (column < row.days ? row.firstDay + column : null)));
  }

  // The day of now in the month shown, or null when now lies in another
  // month: now's date as the calendar writes it.
  function todayInMonth() {
    const now = nowSeconds();
    if (now < shown.month.first_instant.unix || now >= shown.next_month.first_instant.unix) return null;
    let today;
    try {
      today = lib.formatDate(dateFormat(), now, state.lon);
    } catch (error) {
      return null;
    }
    return today.slice(0, -3) === shown.date.text.slice(0, -3) ? Number(today.slice(-2)) : null;
  }

  // The last day of the month shown that the calendar writes: the days after
  // it (past 3000, or where the next epoch's count takes over) have none.
  function lastWrittenDay() {
    const days = shown.month.days;
    let last = days.length - 1;
    while (last > 0 && days[last].gregorian_date === null) --last;
    return last;
  }

  function span(className, text) {
    const element = document.createElement('span');
    element.className = className;
    element.textContent = text;
    return element;
  }

  // A day's cell: its number and its Gregorian day and month for the eye
  // (on a narrow screen the day alone, the month on the first), and for
  // everyone the number, the whole date and what the day is.
  function dayButton(day, gregorian, notes) {
    const label = gregorianLabel(gregorian);
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'day';
    if (label.day === '1') button.classList.add('first-of-month');
    button.dataset.day = pad2(day);
    button.dataset.date = gregorian;
    button.tabIndex = -1;
    const civil = span('gregorian', '');
    civil.setAttribute('aria-hidden', 'true');
    civil.append(span('civil-day', label.day), ' ', span('civil-month', label.month));
    button.append(span('number', pad2(day)), civil,
      span('visually-hidden', `, ${label.long}${notes.length ? ', ' + notes.join(', ') : ''}`));
    return button;
  }

  function drawMonth() {
    const month = shown.month;
    const header = $('weekdays');
    header.replaceChildren(...lib.gridLayout(month.days.length, { kind: state.kind }).weekdays.map((name) => {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      return th;
    }));
    const first = gregorianLabel(month.gregorian_date);
    $('month-title').textContent = `${solar() ? 'Solar month' : 'Month'} ${pad2(month.month)} of year ` +
      `${yearText(shown.date)}, from ${first.short} ${first.year}, ${month.length} days`;
    $('grid').classList.toggle('solar', solar());

    const today = state.t === null ? null : todayInMonth();
    const body = $('days');
    body.replaceChildren();
    for (const row of gridRows(month.days.length)) {
      const tr = document.createElement('tr');
      for (const day of row) {
        const td = document.createElement('td');
        if (day === null) {
          td.className = 'blank';
          td.setAttribute('aria-hidden', 'true');
        } else if (month.days[day].gregorian_date === null) {
          // A cell of lunigrid's grid for a day this month's count never
          // reaches: past 3000, or where the next epoch's count takes over.
          td.className = 'unwritten';
          td.title = 'Not a day of this month';
          td.append(span('number', pad2(day)), span('visually-hidden', ', not a day of this month'));
        } else {
          const notes = [];
          if (day === shown.date.day) notes.push(state.t === null ? 'today' : 'the day shown');
          if (day === today) notes.push('today');
          const button = dayButton(day, month.days[day].gregorian_date, notes);
          if (day === shown.date.day) button.classList.add('current');
          if (day === today) button.classList.add('today');
          if (notes.length) button.setAttribute('aria-current', 'date');
          button.addEventListener('click', () => selectDay(day, true));
          td.append(button);
        }
        tr.append(td);
      }
      body.append(tr);
    }
    markSelected(false);
  }

  function selectedDay() {
    const days = shown.month.days;
    return state.day !== null && state.day < days.length && days[state.day].gregorian_date !== null
      ? state.day : shown.date.day;
  }

  function markSelected(focus) {
    const selected = selectedDay();
    for (const button of document.querySelectorAll('#days button.day')) {
      const isSelected = Number(button.dataset.day) === selected;
      button.classList.toggle('selected', isSelected);
      button.parentElement.setAttribute('aria-selected', String(isSelected));
      button.tabIndex = isSelected ? 0 : -1;
      if (isSelected && focus) button.focus();
    }
  }

  // An instant of another day of the month shown: the first one the
  // calendar writes with that date and the time of day shown, or the day's
  // first instant where it never writes that time on it.
  function instantOfDay(day) {
    const date = shown.date.text.slice(0, -2) + pad2(day);
    try {
      return lib.instantOf(`${date} ${shownTime}`, state.lon, { kind: state.kind });
    } catch (error) {
      return lib.instantOf(date, state.lon, { kind: state.kind });
    }
  }

  // "07:25 CET": a clock time in the viewer's zone.
  function zoned(t) {
    const local = clock.time(t);
    return `${local.time} ${local.zone}`;
  }

  // The clock time, with the viewer's date when it is not the day's
  // Gregorian date.
  function yourTime(t, gregorian) {
    return `${zoned(t)}${clock.date(t) === gregorian ? '' : `, ${clock.shortDay(t)}`}`;
  }

  // The outline of the Moon's lit part on a disk of radius 1 centred on 0:
  // the lit limb is a half circle, the terminator half an ellipse whose
  // half-width is |2k - 1| for the illuminated fraction k, bowing toward the
  // lit limb in a crescent and away from it in a gibbous Moon. Waxing, the
  // lit limb is on the right as seen from the north; from the south the
  // drawing is mirrored.
  function litOutline(fraction, waxing, mirrored) {
    const width = Math.abs(2 * fraction - 1);
    const right = waxing !== mirrored;
    const crescent = fraction < 0.5;
    const limbSweep = right ? 1 : 0;
    const terminatorSweep = crescent === right ? 0 : 1;
    return `M 0 -1 A 1 1 0 0 ${limbSweep} 0 1 A ${width.toFixed(4)} 1 0 0 ${terminatorSweep} 0 -1 Z`;
  }

  // A count of tenths as lunigrid's box writes it ("-55.1" of -551), with a
  // minus sign for the eye; and a double rounded to a whole count of its
  // unit as the box rounds it, halves away from zero.
  function tenthsText(count) {
    const size = Math.abs(count);
    return `${count < 0 ? '\u2212' : ''}${Math.floor(size / 10)}.${size % 10}`;
  }
  const rounded = (value) => (value < 0 ? -Math.round(-value) : Math.round(value));
  const degreesText = (value) => `${tenthsText(rounded(value * 10))}\u00b0`;

  // The sixteen points of the compass from north through east, and their
  // letters ("NNE").
  const COMPASS = ['north', 'north-northeast', 'northeast', 'east-northeast', 'east', 'east-southeast',
    'southeast', 'south-southeast', 'south', 'south-southwest', 'southwest', 'west-southwest', 'west',
    'west-northwest', 'northwest', 'north-northwest'];
  const compassLetters = (name) => name.replace(/north|south|east|west/g, (word) => word.charAt(0).toUpperCase())
    .replace(/-/g, '');

  // An azimuth in tenths of a degree as the box writes it, 360.0 as 0.0,
  // and the point of the compass nearest it.
  function azimuthCell(azimuthDeg) {
    let count = rounded(azimuthDeg * 10);
    if (count >= 3600) count -= 3600;
    const point = COMPASS[Math.round(count / 225) % COMPASS.length];
    const cell = document.createElement('td');
    const letters = document.createElement('abbr');
    letters.title = point;
    letters.textContent = compassLetters(point);
    cell.append(`${tenthsText(count)}\u00b0 `, letters);
    return cell;
  }

  // The Moon on the day shown, drawn and told as lit at the instant (the
  // sky of the day's document): named by the day's own principal phase when
  // it has one, else as waxing or waning, crescent or gibbous; how much of
  // it is lit, its age and its phase angle; and the next principal phase.
  function drawMoon(t, events, face, gregorian) {
    const today = events.find((event) => lib.PHASE_KINDS.includes(event.kind)) || null;
    const look = `${face.waxing ? 'Waxing' : 'Waning'} ${face.illuminated_fraction < 0.5 ? 'crescent' : 'gibbous'}`;
    $('moon-phase').textContent = today ? `${today.label} at ${yourTime(today.instant.unix, gregorian)}` : look;
    $('moon-lit-text').textContent = `${tenthsText(rounded(face.illuminated_fraction * 1000))}% lit, ` +
      `${tenthsText(rounded(face.age_days * 10))} days since the new moon`;
    $('moon-angle').textContent = `Phase angle ${degreesText(face.phase_angle_deg)}`;
    const next = phasesAround(t, PHASE_SEARCH_DAYS).find((phase) => phase.instant > t
      && (!today || phase.instant > today.instant.unix));
    $('moon-next').textContent = next
      ? `Next: ${next.label}, ${clock.shortDay(next.instant)}, ${zoned(next.instant)}` : '';
    $('moon-next').hidden = !next;
    $('moon-next').dataset.kind = next ? next.kind : '';
    $('moon-next').dataset.instant = next ? String(next.instant) : '';
    $('moon-lit').setAttribute('d', litOutline(face.illuminated_fraction, face.waxing, state.lat < 0));
    $('moon').dataset.fraction = String(face.illuminated_fraction);
  }

  // A table row of the kind, headed by its label.
  function labelledRow(kind, label) {
    const tr = document.createElement('tr');
    tr.dataset.kind = kind;
    const name = document.createElement('th');
    name.scope = 'row';
    name.textContent = label;
    tr.append(name);
    return tr;
  }

  // A row of a listing: what it is, its time of day, and the viewer's clock
  // time with the UTC time beneath; or, for what does not happen, the words
  // that stand for its time and why.
  function listingRow(kind, label, time, at, gregorian) {
    const tr = labelledRow(kind, label);
    if (FOUND_FROM[kind]) tr.children[0].title = FOUND_FROM[kind];
    const timeOfDay = document.createElement('td');
    const local = document.createElement('td');
    if (at) {
      timeOfDay.textContent = time;
      const [date, utc] = at.utc.slice(0, -1).split('T');
      const clockTime = document.createElement('time');
      clockTime.className = 'local';
      clockTime.dateTime = at.utc;
      clockTime.textContent = yourTime(at.unix, gregorian);
      const inUtc = span('utc', `${utc} UTC`);
      // The UTC date where it is another, kept whole on a narrow screen.
      if (date !== gregorian) inUtc.append(' ', span('utc-date', `(${date})`));
      local.append(clockTime, inUtc);
    } else {
      timeOfDay.textContent = time.words;
      local.className = 'reason';
      local.textContent = time.reason;
    }
    tr.append(timeOfDay, local);
    return tr;
  }

  // "Astronomical dawn" of "astronomical_dawn".
  const spelledOut = (kind) => kind.charAt(0).toUpperCase() + kind.slice(1).replace(/_/g, ' ');

  // What stands for a passage the Sun does not make, as lunigrid's box
  // writes it ("no night", or "none" on a day it makes the other), and why.
  function absentPassage(altitude) {
    const depth = `${Math.abs(altitude.altitude_deg)}\u00b0 below the horizon`;
    const reasons = altitude.kind === 'sunrise_sunset'
      ? { above_all_day: 'The Sun never sets', below_all_day: 'The Sun never rises' }
      : { above_all_day: `The Sun never sinks ${depth}`, below_all_day: `The Sun stays more than ${depth}` };
    return { words: altitude.note === null ? 'none' : altitude.note,
      reason: reasons[altitude.path] || 'Not on this day' };
  }

  // The day's twilights around solar noon, as lunigrid --sky lists them:
  // the dawns from the darkest, solar noon, the dusks to the darkest; a
  // passage past the last instant the calendar places is left out, as the
  // box leaves it out.
  function drawTwilight(sky, gregorian) {
    const twilights = sky.sun_altitudes.filter((altitude) => altitude.kind !== 'sunrise_sunset');
    const passages = [...twilights.map((altitude) => [altitude, altitude.morning]).reverse(),
      [null, sky.solar_noon], ...twilights.map((altitude) => [altitude, altitude.evening])];
    $('twilight-rows').replaceChildren(...passages.flatMap(([altitude, passage]) => {
      const label = spelledOut(passage.kind);
      if (passage.instant === null) {
        return [listingRow(passage.kind, label, absentPassage(altitude), null, gregorian)];
      }
      if (passage.time === null) return [];
      return [listingRow(passage.kind, label, passage.time.text, passage.instant, gregorian)];
    }));
  }

  // Where the Sun and the Moon stand at the instant: altitude as the air
  // lifts it and azimuth, in degrees, as the box gives them.
  function drawSkyAt(sky, at, gregorian) {
    $('sky-title').textContent = `In the sky at ${yourTime(at, gregorian)}`;
    $('sky-rows').replaceChildren(...[['sun', 'Sun', sky.sun], ['moon', 'Moon', sky.moon]].map(([kind, label, body]) => {
      const tr = labelledRow(kind, label);
      const altitude = document.createElement('td');
      altitude.textContent = degreesText(body.refracted_altitude_deg);
      tr.append(altitude, azimuthCell(body.azimuth_deg));
      return tr;
    }));
  }

  // What a moonrise found from another day means, and why a day has no
  // moonrise or no moonset: said beneath the listing, which lists what
  // lunigrid lists.
  const FOUND_FROM = {
    moonrise_next_day: 'Moonrise+1 is this day\'s moonrise as found from the same time one day later: ' +
      'the rise found for this date itself fell before the day began at solar midnight.',
    moonrise_previous_day: 'Moonrise-1 is this day\'s moonrise as found from the same time one day earlier: ' +
      'the rise found for this date itself fell after the day ended.',
  };
  function drawMoonNotes(events, at) {
    const kinds = new Set(events.map((event) => event.kind));
    const notes = Object.keys(FOUND_FROM).filter((kind) => kinds.has(kind)).map((kind) => FOUND_FROM[kind]);
    const rises = kinds.has('moonrise') || kinds.has('moonrise_next_day') || kinds.has('moonrise_previous_day');
    const sets = kinds.has('moonset');
    if (!rises && !sets) {
      // Far from the equator the Moon can stay up, or down, a whole day.
      const up = lib.skyPosition(at, state.lon, state.lat, 'moon').refractedAltitudeDeg > 0;
      notes.push(`No moonrise and no moonset on this day: the Moon stays ${up ? 'above' : 'below'} the horizon ` +
        'all day, as it can this far from the equator.');
    } else if (!rises || !sets) {
      const what = rises ? 'set' : 'rise';
      notes.push(`No moon${what} on this day: the Moon ${what}s some 50 minutes later each day, so about once a ` +
        `month one ${what} falls just before the day begins and the next just after it ends.`);
    }
    $('moonrise-note').replaceChildren(...notes.map((note) => {
      const line = document.createElement('span');
      line.className = 'note-line';
      line.textContent = note;
      return line;
    }));
    $('moonrise-note').hidden = notes.length === 0;
  }

  // The options of the month view's documents.
  const monthOptions = () => ({ kind: state.kind, events: true, riseSet: state.riseSet, sky: true });

  // The selected day: its events, as lunigrid --ephem lists them with each
  // label from the document, its twilights and the sky at the instant. On
  // the instant's own day they are those of the document shown, on any
  // other those of the document of an instant of that day. Throws the
  // library's error.
  function drawEvents() {
    const day = selectedDay();
    let drawn = shown;
    let gregorian = shown.gregorian_date;
    if (day !== shown.date.day) {
      gregorian = shown.month.days[day].gregorian_date;
      drawn = lib.document(instantOfDay(day), state.lon, state.lat, monthOptions());
    }
    const at = drawn.instant.unix;
    $('events-title').textContent = `Events of day ${pad2(day)} (${gregorian})`;
    for (const zone of document.querySelectorAll('.zone')) zone.textContent = `(${clock.zone})`;
    for (const label of document.querySelectorAll('.clock-label')) {
      label.textContent = state.tz === null ? 'Your time' : 'Time there';
    }
    const events = drawn.events;
    const rows = events.map((event) => listingRow(event.kind, event.label, event.time.text, event.instant, gregorian));
    // A day without sunrise and sunset says why, first, as the box does.
    const sunrise = drawn.sky.sun_altitudes[0];
    if (sunrise.path !== 'crosses' && !events.some((event) => event.kind === 'sunrise' || event.kind === 'sunset')) {
      rows.unshift(listingRow('sun', 'Sun', absentPassage(sunrise), null, gregorian));
    }
    $('event-rows').replaceChildren(...rows);
    $('no-events').hidden = rows.length > 0;
    drawMoonNotes(events, drawn.instant.unix);
    $('precise').setAttribute('aria-pressed', String(state.riseSet === 'precise'));
    drawMoon(at, events, drawn.sky.moon, gregorian);
    drawTwilight(drawn.sky, gregorian);
    drawSkyAt(drawn.sky, at, gregorian);
    skyDrawnAt = at;
    $('events').hidden = false;
  }

  // A month's days in the month grid's layout, small and for the eye only:
  // the card's button above it names the month for everyone.
  function miniGrid(month, currentDay) {
    const grid = document.createElement('div');
    grid.className = `mini${solar() ? ' solar' : ''}`;
    grid.setAttribute('aria-hidden', 'true');
    for (const row of gridRows(month.days.length)) {
      for (const day of row) {
        const cell = document.createElement('span');
        cell.textContent = day === null ? '' : pad2(day);
        if (day !== null && day === currentDay) cell.className = 'current';
        grid.append(cell);
      }
    }
    return grid;
  }

  function drawYear() {
    $('year-title').textContent = `Year ${yearText(shown.date)}${solar() ? ', solar months' : ''}`;
    const months = shown.year.months;
    // The instant's month: the last to begin at or before it.
    let current = 0;
    months.forEach((month, i) => {
      if (month.first_instant.unix <= shown.instant.unix) current = i;
    });
    $('months').replaceChildren(...months.map((month, i) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'month-card';
      if (i === current) button.classList.add('current');
      const first = gregorianLabel(month.gregorian_date);
      button.append(span('number', `${solar() ? 'Solar month' : 'Month'} ${pad2(month.month)}`),
        span('gregorian', `from ${first.short} ${first.year}, ${month.length} days`));
      button.addEventListener('click', () => {
        moveTo(month.first_instant.unix);
        state.view = 'month';
        state.day = null;
        update(true);
      });
      item.append(button, miniGrid(month, i === current ? shown.date.day : null));
      return item;
    }));
  }

  function draw() {
    const t = instant();
    const month = state.view === 'month';
    try {
      shown = lib.document(t, state.lon, state.lat, month ? monthOptions() : { kind: state.kind, year: true });
    } catch (error) {
      showMessage(`This instant cannot be shown: ${error.message}.`);
      return;
    }
    // Whatever fails below still leaves a message, never a blank page.
    try {
      $('message').hidden = true;
      drawReading(t, shown.time.text);
      $('now').hidden = false;
      $('controls').hidden = false;
      for (const [id, pressed] of [['lunar', !solar()], ['solar', solar()],
        ['month-view', month], ['year-view', !month]]) {
        $(id).setAttribute('aria-pressed', String(pressed));
      }
      $('today').disabled = state.t === null && state.day === null;
      if (month) {
        drawMonth();
        drawEvents();
      } else {
        drawYear();
        $('events').hidden = true;
      }
      $('month').hidden = !month;
      $('year').hidden = month;
    } catch (error) {
      showMessage(`This view cannot be drawn: ${error.message}.`);
      return;
    }
    savePlace();
    if (state.t === null) startTicking();
    else stopTicking();
  }

  function update(push) {
    writeUrl(push);
    draw();
  }

  function selectDay(day, focus) {
    state.day = day === shown.date.day ? null : day;
    writeUrl(false);
    markSelected(focus);
    $('today').disabled = state.t === null && state.day === null;
    $('message').hidden = true;
    try {
      drawEvents();
    } catch (error) {
      $('events').hidden = true;
      showNote(`The events of day ${pad2(day)} cannot be computed: ${error.message}.`);
    }
  }

  // Now moves on: the time of day each second, the whole view once the
  // calendar writes another date.
  function tick() {
    const t = nowSeconds();
    let now;
    try {
      now = lib.formatDate(`${dateFormat()} %c:%b`, t, state.lon);
    } catch (error) {
      showMessage(`This instant cannot be shown: ${error.message}.`);
      return;
    }
    const [date, time] = now.split(' ');
    if (date !== shown.date.text) {
      draw();
      return;
    }
    drawReading(t, time);
    // The Sun and the Moon move on: each new minute, the sky of now, when
    // the day listed is today.
    const minute = (at) => Math.floor(at / 60);
    if (state.view === 'month' && selectedDay() === shown.date.day && minute(t) !== minute(skyDrawnAt)) {
      try {
        shown = lib.document(t, state.lon, state.lat, monthOptions());
        drawEvents();
      } catch (error) {
        // The sky of the minute before stays; the next tick tries again.
      }
    }
  }

  function startTicking() {
    if (ticking === null) ticking = window.setInterval(tick, 1000);
  }

  function stopTicking() {
    if (ticking !== null) window.clearInterval(ticking);
    ticking = null;
  }

  // A note above the view that leaves the view in place.
  function showNote(text) {
    $('message').textContent = text;
    $('message').hidden = false;
  }

  // The first instant of the next month or year, from the document's
  // next_month or next_year.
  function upcoming(start, what) {
    if (start.date === null) {
      throw new Error(`the next ${what} begins on ${start.gregorian_date}, after the last day the calendar places`);
    }
    return start.first_instant.unix;
  }

  function go(step) {
    const options = { kind: state.kind, year: state.view === 'year' };
    let t;
    try {
      if (state.view === 'year') {
        t = step > 0 ? upcoming(shown.next_year, 'year')
          : lib.document(shown.year.first_instant.unix - 1, state.lon, state.lat, options).year.first_instant.unix;
      } else {
        t = step > 0 ? upcoming(shown.next_month, 'month')
          : lib.document(shown.month.first_instant.unix - 1, state.lon, state.lat, options).month.first_instant.unix;
      }
    } catch (error) {
      showNote(`There is nothing to show ${step < 0 ? 'before' : 'after'} this: ${error.message}.`);
      return;
    }
    moveTo(t);
    state.day = null;
    update(true);
  }

  // What the "Go" field takes: a lunisol date (in the kind of month shown),
  // or else a Gregorian date, an ISO 8601 instant or seconds, as t= takes
  // them. The URL keeps the seconds of a lunisol date and the text of the
  // others, which name the same instant at any kind of month.
  function goToDate(event) {
    event.preventDefault();
    const text = $('goto-date').value.trim();
    let lunisol;
    try {
      moveTo(lib.instantOf(text, state.lon, { kind: state.kind }));
    } catch (error) {
      lunisol = error;
    }
    if (lunisol) {
      let t;
      try {
        t = lib.readInstant(text, state.lon);
      } catch (error) {
        // The reason of the reading that read the text; when both did, the
        // Gregorian one for a year past the calendar's last (1101), which no
        // lunisol date has; when neither did, what the field takes.
        const unread = (e) => e.code === 'unreadable_date';
        const gregorian = Number((text.match(/^[+-]?\d+/) || ['0'])[0]) > 1101;
        const reason = unread(lunisol) && unread(error)
          ? `${lunisol.message}, nor an instant such as 2027-01-07, 2027-01-07T12:00Z or 1700000000`
          : unread(lunisol) || (!unread(error) && gregorian) ? error.message : lunisol.message;
        showNote(`Cannot go there: ${reason}.`);
        return;
      }
      state.t = t;
      state.tText = text;
    }
    state.day = null;
    update(true);
  }

  function onGridKey(event) {
    const target = event.target.closest('button.day');
    if (!target) return;
    const day = Number(target.dataset.day);
    const columns = lib.gridLayout(shown.month.days.length, { kind: state.kind }).weekdays.length;
    const last = lastWrittenDay();
    const moves = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -columns, ArrowDown: columns };
    let to = null;
    if (event.key in moves) to = Math.min(last, Math.max(0, day + moves[event.key]));
    else if (event.key === 'Home') to = 0;
    else if (event.key === 'End') to = last;
    if (to === null) return;
    event.preventDefault();
    selectDay(to, true);
  }

  function onPageKey(event) {
    if (event.target.closest('input') || $('controls').hidden) return;
    if (event.key === 'PageUp' || event.key === 'PageDown') {
      event.preventDefault();
      go(event.key === 'PageUp' ? -1 : 1);
    }
  }

  // A new place keeps the instant as it was given: a date alone then names
  // the local day at the new longitude.
  function placeFromForm(event) {
    event.preventDefault();
    const latText = $('latitude').value.trim();
    const lonText = $('longitude').value.trim();
    // Other coordinates are another place, whose zone is not known: the
    // viewer's own clock again.
    if (latText !== shownFields.lat || lonText !== shownFields.lon) {
      state.place = null;
      state.tz = null;
      state.latText = latText;
      state.lonText = lonText;
    }
    if (readInputs()) update(true);
    else writeUrl(true);
  }

  // A place found by name: its coordinates, and its zone for the clock.
  function placeFromName(event) {
    event.preventDefault();
    const name = $('place-name').value;
    if (name.trim() === '') return;
    const found = findPlace(name);
    if (!found.place) {
      const names = (found.several || found.nearest).map((zone) => `${cityOf(zone)} (${zone})`).join(', ');
      showNote(found.several ? `"${name.trim()}" names several places: ${names}.`
        : `No place is named "${name.trim()}": perhaps ${names}.`);
      return;
    }
    state.place = found.place[0];
    if (readInputs()) update(true);
    else writeUrl(true);
  }

  function locate() {
    if (!navigator.geolocation) {
      showMessage('This browser cannot tell its location: type the latitude and longitude.');
      return;
    }
    $('locate').disabled = true;
    navigator.geolocation.getCurrentPosition((position) => {
      $('locate').disabled = false;
      // Four decimals are some ten metres, closer than the calendar needs.
      state.latText = String(Math.round(position.coords.latitude * 1e4) / 1e4);
      state.lonText = String(Math.round(position.coords.longitude * 1e4) / 1e4);
      state.tz = null;
      state.place = null;
      if (readInputs()) update(true);
    }, (error) => {
      $('locate').disabled = false;
      showMessage(`The browser gave no location (${error.message || 'refused'}): type the latitude and longitude.`);
    }, { timeout: 15000 });
  }

  function fromUrl() {
    readUrl();
    if (readInputs()) draw();
  }

  function wire() {
    $('place').addEventListener('submit', placeFromForm);
    $('find-place').addEventListener('submit', placeFromName);
    $('place-names').replaceChildren(...PLACES.map(([zone]) => {
      const option = document.createElement('option');
      option.value = zone;
      option.label = cityOf(zone);
      return option;
    }));
    $('locate').addEventListener('click', locate);
    $('goto').addEventListener('submit', goToDate);
    $('lunar').addEventListener('click', () => { state.kind = 'lunar'; state.day = null; update(true); });
    $('solar').addEventListener('click', () => { state.kind = 'solar'; state.day = null; update(true); });
    $('precise').addEventListener('click', () => {
      state.riseSet = state.riseSet === 'precise' ? 'one_step' : 'precise';
      update(true);
    });
    $('month-view').addEventListener('click', () => { state.view = 'month'; update(true); });
    $('year-view').addEventListener('click', () => { state.view = 'year'; state.day = null; update(true); });
    $('previous').addEventListener('click', () => go(-1));
    $('next').addEventListener('click', () => go(1));
    $('today').addEventListener('click', () => { moveTo(null); state.day = null; update(true); });
    $('days').addEventListener('keydown', onGridKey);
    document.addEventListener('keydown', onPageKey);
    window.addEventListener('popstate', fromUrl);
  }

  // Served over http(s), the page keeps itself for use without a network
  // (sw.js); opened from a file it has nothing to keep.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(window.location.protocol)) return;
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without the worker the page still works, online.
    });
  }

  function start() {
    if (typeof lunisol !== 'object' || typeof lunisol.load !== 'function') {
      showMessage('The calendar module (lunisol.js) did not load: keep it beside this page.');
      return;
    }
    lunisol.load().then((calendar) => {
      lib = calendar;
      wire();
      fromUrl();
      // For the tests and the curious: how long the page took to its first view.
      window.lunisolReady = { drawnAt: performance.now() };
      document.body.dataset.ready = 'true';
      keepForOffline();
    }, (error) => {
      showMessage(`The calendar module could not start: ${error && error.message ? error.message : error}.`);
    });
  }

  start();
})();
