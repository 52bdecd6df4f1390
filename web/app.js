// The page: the month (or the year) of an instant for a place, computed by the
// lunisol library compiled to WebAssembly (lunisol.js, loaded before this
// script). The view lives in the URL: ?lat=52.5&lon=13.4&t=1700000000&solar
// &view=year&day=05; without t the page shows now and keeps its time of day
// running.
(function () {
  'use strict';

  const DEFAULT_LATITUDE = '51.4779';  // Greenwich
  const DEFAULT_LONGITUDE = '0';
  const LUNAR_WEEKDAYS = ['So', 'Me', 'Ve', 'Te', 'Ma', 'Ju', 'Sa', 'Lu'];
  const SOLAR_WEEKDAYS = ['So', 'Me', 'Ve', 'Te', 'Ma', 'Ju', 'Sa', 'Ur', 'Ne', 'Lu'];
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
    return {
      month: (t, lon, solar) => call('lunisol_month', ['number', 'number', 'number'], [t, lon, solar ? 1 : 0]),
      year: (t, lon, solar) => call('lunisol_year', ['number', 'number', 'number'], [t, lon, solar ? 1 : 0]),
      events: (t, lon, lat) => call('lunisol_day_events', ['number', 'number', 'number'], [t, lon, lat]),
      instantOf: (text, lon, solar) => call('lunisol_instant_of', ['string', 'number', 'number'], [text, lon, solar ? 1 : 0]).instant,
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
  let shown = null;  // the month drawn last, from lib.month
  let ticking = null;

  const nowSeconds = () => Math.floor(Date.now() / 1000);
  const instant = () => (state.t === null ? nowSeconds() : state.t);
  const pad2 = (n) => String(n).padStart(2, '0');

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

  function drawReading(month, t) {
    $('date').textContent = month.date;
    $('time').textContent = month.time;
    const utc = utcText(t);
    $('instant').textContent = `${state.t === null ? 'Now, ' : ''}${utc.date} ${utc.time} UTC, ` +
      `at ${degrees(state.lat, 'N', 'S')}, ${degrees(state.lon, 'E', 'W')}`;
  }

  // Rows of day numbers (null for a blank cell), in the programs' layout:
  // lunar weeks of 7, 8, 7 and 8 days under eight columns, the rows of seven
  // leaving their last column blank; solar rows of ten.
  function gridRows(cells, solar) {
    const rows = [];
    if (solar) {
      for (let first = 0; first < cells; first += 10) {
        const row = [];
        for (let day = first; day < first + 10; ++day) row.push(day < cells ? day : null);
        rows.push(row);
      }
      return rows;
    }
    for (const [first, length] of [[0, 7], [7, 8], [15, 7], [22, 8]]) {
      const row = [];
      for (let day = first; day < first + 8; ++day) row.push(day < first + length && day < cells ? day : null);
      rows.push(row);
    }
    return rows;
  }

  function drawMonth(month) {
    const weekdays = state.solar ? SOLAR_WEEKDAYS : LUNAR_WEEKDAYS;
    const header = $('weekdays');
    header.replaceChildren(...weekdays.map((name) => {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      return th;
    }));
    const first = gregorianLabel(month.days[0].gregorian);
    $('month-title').textContent = `${state.solar ? 'Solar month' : 'Month'} ${pad2(month.month)} of year ` +
      `${month.date.slice(0, month.date.length - 6)}, from ${first.short} ${first.year}, ${month.days_in_month} days`;

    const now = nowSeconds();
    const body = $('days');
    body.replaceChildren();
    for (const row of gridRows(month.grid_last_day + 1, state.solar)) {
      const tr = document.createElement('tr');
      for (const day of row) {
        const td = document.createElement('td');
        if (day === null) {
          td.className = 'blank';
          td.setAttribute('aria-hidden', 'true');
        } else if (day >= month.days.length) {
          // A cell of lunigrid's grid for a day this month's count never
          // reaches: past 3000, or where the next epoch's count takes over.
          const number = document.createElement('span');
          number.className = 'number';
          number.textContent = pad2(day);
          td.className = 'unwritten';
          td.title = 'Not a day of this month';
          td.append(number);
        } else {
          const info = month.days[day];
          const next = day + 1 < month.days.length ? month.days[day + 1].start : month.next_month_start;
          const gregorian = gregorianLabel(info.gregorian);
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
          civil.textContent = gregorian.short;
          button.append(number, civil);
          const notes = [];
          if (day === month.day) {
            button.classList.add('current');
            notes.push(state.t === null ? 'today' : 'the day shown');
          }
          if (state.t !== null && info.start <= now && now < next) {
            button.classList.add('today');
            notes.push('today');
          }
          if (day === month.day || (state.t !== null && info.start <= now && now < next)) {
            button.setAttribute('aria-current', 'date');
          }
          button.setAttribute('aria-label', `Day ${pad2(day)}, ${info.gregorian}${notes.length ? ', ' + notes.join(', ') : ''}`);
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
    return state.day !== null && shown && state.day < shown.days.length ? state.day : shown.day;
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

  // The events of the selected day, computed at the instant itself on its own
  // day and at the same time of day on any other.
  function drawEvents() {
    const day = selectedDay();
    const info = shown.days[day];
    const next = day + 1 < shown.days.length ? shown.days[day + 1].start : shown.next_month_start;
    const t = day === shown.day ? shown.instant
      : Math.min(info.start + (shown.instant - shown.day_start), next - 1);
    let events;
    try {
      events = lib.events(t, state.lon, state.lat);
    } catch (error) {
      showMessage(`The events of this day cannot be computed: ${error.message}.`);
      return;
    }
    $('events-title').textContent = `Events of day ${pad2(day)} (${info.gregorian})`;
    const rows = $('event-rows');
    rows.replaceChildren();
    for (const event of events) {
      if (event.kind === 'current') continue;
      const tr = document.createElement('tr');
      tr.dataset.kind = event.kind;
      const utc = utcText(event.instant);
      const cells = [EVENT_NAMES[event.kind] || event.kind, event.time,
        utc.date === info.gregorian ? utc.time : `${utc.time} (${utc.date})`];
      cells.forEach((text, i) => {
        const cell = document.createElement(i === 0 ? 'th' : 'td');
        if (i === 0) cell.scope = 'row';
        cell.textContent = text;
        tr.append(cell);
      });
      tr.children[2].title = new Date(event.instant * 1000).toISOString();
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
    for (const row of gridRows(month.days_in_month, state.solar)) {
      for (const day of row) {
        const cell = document.createElement('span');
        cell.textContent = day === null ? '' : pad2(day);
        if (day !== null && day === currentDay) cell.className = 'current';
        grid.append(cell);
      }
    }
    return grid;
  }

  function drawYear(t) {
    const year = lib.year(t, state.lon, state.solar);
    $('year-title').textContent = `Year ${year.text}${state.solar ? ', solar months' : ''}`;
    const list = $('months');
    list.replaceChildren(...year.months.map((month) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'month-card';
      if (shown && month.start === shown.month_start) button.classList.add('current');
      const first = gregorianLabel(month.gregorian);
      const number = document.createElement('span');
      number.className = 'number';
      number.textContent = `${state.solar ? 'Solar month' : 'Month'} ${pad2(month.month)}`;
      const detail = document.createElement('span');
      detail.className = 'gregorian';
      detail.textContent = `from ${first.short} ${first.year}, ${month.days_in_month} days`;
      button.append(number, detail);
      button.addEventListener('click', () => {
        state.t = month.start;
        state.view = 'month';
        state.day = null;
        update(true);
      });
      item.append(button, miniGrid(month, button.classList.contains('current') ? shown.day : null));
      return item;
    }));
    return year;
  }

  let shownYear = null;

  function draw() {
    const t = instant();
    try {
      shown = lib.month(t, state.lon, state.solar);
      shownYear = state.view === 'year' ? drawYear(t) : null;
    } catch (error) {
      showMessage(`This instant cannot be shown: ${error.message}.`);
      return;
    }
    $('message').hidden = true;
    drawReading(shown, t);
    $('now').hidden = false;
    $('controls').hidden = false;
    for (const [id, pressed] of [['lunar', !state.solar], ['solar', state.solar],
      ['month-view', state.view === 'month'], ['year-view', state.view === 'year']]) {
      $(id).setAttribute('aria-pressed', String(pressed));
    }
    $('today').disabled = state.t === null && state.day === null;
    if (state.view === 'month') {
      drawMonth(shown);
      drawEvents();
    } else {
      $('events').hidden = true;
    }
    $('month').hidden = state.view !== 'month';
    $('year').hidden = state.view !== 'year';
    if (state.t === null) startTicking();
    else stopTicking();
  }

  function update(push) {
    writeUrl(push);
    draw();
  }

  function selectDay(day, focus) {
    state.day = day === shown.day ? null : day;
    writeUrl(false);
    markSelected(focus);
    drawEvents();
    $('today').disabled = state.t === null && state.day === null;
  }

  // Now moves on: the time of day each second, the whole view at the next
  // day's start.
  function tick() {
    const t = nowSeconds();
    if (t >= shown.next_day_start) {
      draw();
      return;
    }
    try {
      shown.time = lib.format('%c:%b', t, state.lon);
    } catch (error) {
      showMessage(`This instant cannot be shown: ${error.message}.`);
      return;
    }
    drawReading(shown, t);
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

  function go(step) {
    let t;
    try {
      if (state.view === 'year') {
        if (step > 0 && shownYear.next_start === undefined) throw new Error('the next year begins after 3000');
        t = step < 0 ? lib.month(shownYear.start - 1, state.lon, state.solar).year_start : shownYear.next_start;
      } else {
        t = step < 0 ? lib.month(shown.month_start - 1, state.lon, state.solar).month_start : shown.next_month_start;
      }
      lib.month(t, state.lon, state.solar);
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
    const columns = state.solar ? 10 : 8;
    const last = shown.days.length - 1;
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
