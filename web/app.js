// The page: the month (or the year) of an instant for a place, computed by the
// lunisol library compiled to WebAssembly (lunisol.js, loaded before this
// script). The view lives in the URL: ?lat=52.5&lon=13.4&t=1700000000&solar
// &view=year&day=05; without t the page shows now and keeps its time of day
// running.
//
// What is drawn comes from lunigrid's JSON document for the same view (the
// module's lunisol_document answers `lunigrid --json [--solar] [--year]
// [--ephem] LAT LON T` byte for byte); the weekday columns come from the
// library's grid, and the few things a document does not hold (the first
// instant of a day, now's date) from its other calls.
(function () {
  'use strict';

  const DEFAULT_LATITUDE = '51.4779';  // Greenwich
  const DEFAULT_LONGITUDE = '0';
  const GREGORIAN_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
  const EVENT_NAMES = {
    equinox: 'Equinox',
    solstice: 'Solstice',
    new_moon: 'New moon',
    first_quarter: 'First quarter',
    full_moon: 'Full moon',
    last_quarter: 'Last quarter',
    moonrise: 'Moonrise',
    moonrise_next_day: 'Moonrise',
    moonrise_previous_day: 'Moonrise',
    moonset: 'Moonset',
    sunrise: 'Sunrise',
    sunset: 'Sunset',
  };

  const $ = (id) => document.getElementById(id);

  // The library's calls, each answering a parsed JSON value or throwing an
  // Error whose message is the library's reason.
  function calendarCalls(module) {
    // A call that ends the module (exhausted memory is the one way) throws
    // its exit status; every later call throws too.
    const ccall = (name, returns, types, args) => {
      try {
        return module.ccall(name, returns, types, args);
      } catch (stop) {
        if (stop && typeof stop.status === 'number') {
          throw new Error(stop.status === 200 ? 'the calendar ran out of memory'
            : `the calendar stopped with exit code ${stop.status}`);
        }
        throw stop;
      }
    };
    const call = (name, types, args) => {
      const answer = JSON.parse(ccall(name, 'string', types, args));
      if (answer && answer.error) {
        const error = new Error(answer.error.reason);
        error.code = answer.error.code;
        throw error;
      }
      return answer;
    };
    const flag = (on) => (on ? 1 : 0);
    const layouts = new Map();
    return {
      // lunigrid's document: the month of the instant, or with `year` its
      // year, and with `events` the events of its day.
      document: (t, lat, lon, { solar = false, year = false, events = false } = {}) =>
        call('lunisol_document', ['number', 'number', 'number', 'number', 'number', 'number'],
          [t, lat, lon, flag(solar), flag(year), flag(events)]),
      // The weekday names and the rows that lay out days 0 to days - 1.
      grid: (solar, days) => {
        const key = `${flag(solar)}:${days}`;
        if (!layouts.has(key)) layouts.set(key, call('lunisol_grid', ['number', 'number'], [flag(solar), days]));
        return layouts.get(key);
      },
      instantOf: (text, lon, solar) => call('lunisol_instant_of', ['string', 'number', 'number'], [text, lon, flag(solar)]).instant,
      format: (format, t, lon) => call('lunisol_format', ['string', 'number', 'number'], [format, t, lon]).text,
      // The text goes in zero-terminated: one with a zero byte in it is no number.
      readDecimal: (text) => (text.includes('\0') ? NaN : ccall('lunisol_read_decimal', 'number', ['string'], [text])),
    };
  }

  let lib = null;
  // What is shown: the place as typed and as read, the instant (null: now),
  // the kind of month, month or year view, and the day whose events are listed
  // (null: the instant's day).
  const state = { latText: '', lonText: '', lat: 0, lon: 0, t: null, solar: false, view: 'month', day: null };
  // The document drawn last: of the month with the day's events, or of the
  // year; and the time of day shown, which runs on when showing now.
  let shown = null;
  let shownTime = '';
  let ticking = null;

  const nowSeconds = () => Math.floor(Date.now() / 1000);
  const instant = () => (state.t === null ? nowSeconds() : state.t);
  const pad2 = (n) => String(n).padStart(2, '0');
  // A date as the calendar writes it in the kind of month shown.
  const dateFormat = () => (state.solar ? '%h%y-%s-%d' : '%h%y-%m-%d');
  // "0123" of "0123-11-01", "-0201" of "-0201-01-00".
  const yearText = (date) => date.text.slice(0, -6);

  function readUrl() {
    const query = new URLSearchParams(window.location.search);
    state.latText = query.has('lat') ? query.get('lat') : DEFAULT_LATITUDE;
    state.lonText = query.has('lon') ? query.get('lon') : DEFAULT_LONGITUDE;
    state.tText = query.get('t');
    state.solar = query.has('solar') && query.get('solar') !== '0';
    state.view = query.get('view') === 'year' ? 'year' : 'month';
    const day = query.get('day');
    state.day = day !== null && /^\d{1,2}$/.test(day) ? Number(day) : null;
  }

  function writeUrl(push) {
    const query = new URLSearchParams();
    query.set('lat', state.latText);
    query.set('lon', state.lonText);
    if (state.t !== null) query.set('t', String(state.t));
    if (state.view === 'year') query.set('view', 'year');
    if (state.day !== null && state.view === 'month') query.set('day', pad2(state.day));
    // "solar" stands alone, as the flag of the programs.
    const text = query.toString() + (state.solar ? '&solar' : '');
    const url = window.location.pathname + '?' + text;
    if (push) window.history.pushState(null, '', url);
    else window.history.replaceState(null, '', url);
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
    $('latitude').value = state.latText;
    $('longitude').value = state.lonText;
    const lat = lib.readDecimal(state.latText);
    const lon = lib.readDecimal(state.lonText);
    if (!Number.isFinite(lat)) {
      showMessage(`The latitude "${state.latText}" is not a number of degrees: give one from -90 to 90, north positive.`);
      return false;
    }
    if (!Number.isFinite(lon)) {
      showMessage(`The longitude "${state.lonText}" is not a number of degrees: give one from -180 to 180, east positive.`);
      return false;
    }
    if (lat < -90 || lat > 90) {
      showMessage(`The latitude ${state.latText} is outside -90 to 90 degrees.`);
      return false;
    }
    if (lon < -180 || lon > 180) {
      showMessage(`The longitude ${state.lonText} is outside -180 to 180 degrees.`);
      return false;
    }
    state.lat = lat;
    state.lon = lon;
    if (state.tText !== null && state.tText !== undefined) {
      if (!/^[+-]?\d{1,15}$/.test(state.tText)) {
        showMessage(`The instant "${state.tText}" is not a whole number of seconds since 1970-01-01 UTC.`);
        return false;
      }
      state.t = Number(state.tText);
    } else {
      state.t = null;
    }
    return true;
  }

  function utcText(seconds) {
    const iso = new Date(seconds * 1000).toISOString();
    return { date: iso.slice(0, 10), time: iso.slice(11, 19) };
  }

  function gregorianLabel(text) {
    const [year, month, day] = text.split('-');
    return { short: `${Number(day)} ${GREGORIAN_MONTHS[Number(month) - 1]}`, year };
  }

  function degrees(value, positive, negative) {
    return `${Math.abs(value)}\u00b0\u00a0${value < 0 ? negative : positive}`;
  }

  function drawReading(t, time) {
    shownTime = time;
    $('date').textContent = shown.date.text;
    $('time').textContent = time;
    const utc = utcText(t);
    $('instant').textContent = `${state.t === null ? 'Now, ' : ''}${utc.date} ${utc.time} UTC, ` +
      `at ${degrees(state.lat, 'N', 'S')}, ${degrees(state.lon, 'E', 'W')}`;
  }

  // Rows of day numbers (null for a blank cell) in lunigrid's layout, for
  // days 0 to days - 1.
  function gridRows(days) {
    const layout = lib.grid(state.solar, days);
    return layout.rows.map((row) =>
      layout.weekdays.map((_, column) => (column < row.days ? row.first_day + column : null)));
  }

  // The day of now in the month shown, or null when now lies in another
  // month: now's date as the calendar writes it.
  function todayInMonth() {
    const now = nowSeconds();
    if (now < shown.month.first_instant.unix || now >= shown.next_month.first_instant.unix) return null;
    let today;
    try {
      today = lib.format(dateFormat(), now, state.lon);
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

  function drawMonth() {
    const month = shown.month;
    const header = $('weekdays');
    header.replaceChildren(...lib.grid(state.solar, month.days.length).weekdays.map((name) => {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      return th;
    }));
    const first = gregorianLabel(month.gregorian_date);
    $('month-title').textContent = `${state.solar ? 'Solar month' : 'Month'} ${pad2(month.month)} of year ` +
      `${yearText(shown.date)}, from ${first.short} ${first.year}, ${month.length} days`;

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
          const number = document.createElement('span');
          number.className = 'number';
          number.textContent = pad2(day);
          td.className = 'unwritten';
          td.title = 'Not a day of this month';
          td.append(number);
        } else {
          const gregorian = month.days[day].gregorian_date;
          const button = document.createElement('button');
          button.type = 'button';
          button.className = 'day';
          button.dataset.day = pad2(day);
          button.tabIndex = -1;
          const number = document.createElement('span');
          number.className = 'number';
          number.textContent = pad2(day);
          const civil = document.createElement('span');
          civil.className = 'gregorian';
          civil.textContent = gregorianLabel(gregorian).short;
          button.append(number, civil);
          const notes = [];
          if (day === shown.date.day) {
            button.classList.add('current');
            notes.push(state.t === null ? 'today' : 'the day shown');
          }
          if (day === today) {
            button.classList.add('today');
            notes.push('today');
          }
          if (day === shown.date.day || day === today) button.setAttribute('aria-current', 'date');
          button.setAttribute('aria-label', `Day ${pad2(day)}, ${gregorian}${notes.length ? ', ' + notes.join(', ') : ''}`);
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
      return lib.instantOf(`${date} ${shownTime}`, state.lon, state.solar);
    } catch (error) {
      return lib.instantOf(date, state.lon, state.solar);
    }
  }

  // The events of the selected day: those of the document on the instant's
  // own day, and on any other those of the document of an instant of that
  // day, as lunigrid --ephem lists them. Throws the library's error.
  function drawEvents() {
    const day = selectedDay();
    let events = shown.events;
    let gregorian = shown.gregorian_date;
    if (day !== shown.date.day) {
      gregorian = shown.month.days[day].gregorian_date;
      events = lib.document(instantOfDay(day), state.lat, state.lon, { solar: state.solar, events: true }).events;
    }
    $('events-title').textContent = `Events of day ${pad2(day)} (${gregorian})`;
    const rows = $('event-rows');
    rows.replaceChildren();
    for (const event of events) {
      const tr = document.createElement('tr');
      tr.dataset.kind = event.kind;
      const [date, time] = event.instant.utc.slice(0, -1).split('T');
      const cells = [EVENT_NAMES[event.kind] || event.label, event.time.text,
        date === gregorian ? time : `${time} (${date})`];
      cells.forEach((text, i) => {
        const cell = document.createElement(i === 0 ? 'th' : 'td');
        if (i === 0) cell.scope = 'row';
        cell.textContent = text;
        tr.append(cell);
      });
      tr.children[2].title = event.instant.utc;
      rows.append(tr);
    }
    $('no-events').hidden = rows.children.length > 0;
    $('events').hidden = false;
  }

  // A month's days in the month grid's layout, small and for the eye only:
  // the card's button above it names the month for everyone.
  function miniGrid(month, currentDay) {
    const grid = document.createElement('div');
    grid.className = `mini${state.solar ? ' solar' : ''}`;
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
    $('year-title').textContent = `Year ${yearText(shown.date)}${state.solar ? ', solar months' : ''}`;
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
      const number = document.createElement('span');
      number.className = 'number';
      number.textContent = `${state.solar ? 'Solar month' : 'Month'} ${pad2(month.month)}`;
      const detail = document.createElement('span');
      detail.className = 'gregorian';
      detail.textContent = `from ${first.short} ${first.year}, ${month.length} days`;
      button.append(number, detail);
      button.addEventListener('click', () => {
        state.t = month.first_instant.unix;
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
      shown = lib.document(t, state.lat, state.lon, { solar: state.solar, year: !month, events: month });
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
      for (const [id, pressed] of [['lunar', !state.solar], ['solar', state.solar],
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
      now = lib.format(`${dateFormat()} %c:%b`, t, state.lon);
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
    const options = { solar: state.solar, year: state.view === 'year' };
    let t;
    try {
      if (state.view === 'year') {
        t = step > 0 ? upcoming(shown.next_year, 'year')
          : lib.document(shown.year.first_instant.unix - 1, state.lat, state.lon, options).year.first_instant.unix;
      } else {
        t = step > 0 ? upcoming(shown.next_month, 'month')
          : lib.document(shown.month.first_instant.unix - 1, state.lat, state.lon, options).month.first_instant.unix;
      }
    } catch (error) {
      showNote(`There is nothing to show ${step < 0 ? 'before' : 'after'} this: ${error.message}.`);
      return;
    }
    state.t = t;
    state.day = null;
    update(true);
  }

  // A written lunisol date, in the kind of month shown, becomes the instant.
  function goToDate(event) {
    event.preventDefault();
    const text = $('goto-date').value.trim();
    let t;
    try {
      t = lib.instantOf(text, state.lon, state.solar);
    } catch (error) {
      showNote(`"${text}" cannot be shown: ${error.message}.`);
      return;
    }
    state.t = t;
    state.day = null;
    update(true);
  }

  function onGridKey(event) {
    const target = event.target.closest('button.day');
    if (!target) return;
    const day = Number(target.dataset.day);
    const columns = lib.grid(state.solar, shown.month.days.length).weekdays.length;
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

  function placeFromForm(event) {
    event.preventDefault();
    state.latText = $('latitude').value.trim();
    state.lonText = $('longitude').value.trim();
    state.tText = state.t === null ? null : String(state.t);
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
      state.tText = state.t === null ? null : String(state.t);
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
    $('locate').addEventListener('click', locate);
    $('goto').addEventListener('submit', goToDate);
    $('lunar').addEventListener('click', () => { state.solar = false; state.day = null; update(true); });
    $('solar').addEventListener('click', () => { state.solar = true; state.day = null; update(true); });
    $('month-view').addEventListener('click', () => { state.view = 'month'; update(true); });
    $('year-view').addEventListener('click', () => { state.view = 'year'; state.day = null; update(true); });
    $('previous').addEventListener('click', () => go(-1));
    $('next').addEventListener('click', () => go(1));
    $('today').addEventListener('click', () => { state.t = null; state.day = null; update(true); });
    $('days').addEventListener('keydown', onGridKey);
    document.addEventListener('keydown', onPageKey);
    window.addEventListener('popstate', fromUrl);
  }

  function start() {
    if (typeof createLunisol !== 'function') {
      showMessage('The calendar module (lunisol.js) did not load: keep it beside this page.');
      return;
    }
    createLunisol().then((module) => {
      lib = calendarCalls(module);
      wire();
      fromUrl();
      // For the tests and the curious: how long the page took to its first view.
      window.lunisolReady = { drawnAt: performance.now() };
      document.body.dataset.ready = 'true';
    }, (error) => {
      showMessage(`The calendar module could not start: ${error && error.message ? error.message : error}.`);
    });
  }

  start();
})();
