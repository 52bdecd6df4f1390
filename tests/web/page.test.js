// The page in a real browser: Chromium headless, driven by Playwright's
// library. What the page shows for a URL must be what lunigrid prints for
// the same instant and place, as its box and as its JSON document.
//
// Environment (set by page_tests.cmake): LUNISOL_PAGE the page's index.html,
// LUNISOL_BIN the folder of the built programs, LUNISOL_ARTIFACTS a folder
// for the screenshots; NODE_PATH finds playwright-core and axe-core.
//
// Unless a test says otherwise the browser is in Berlin's time zone with
// British English, so that the viewer's clock differs from UTC.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const PAGE = pathToFileURL(process.env.LUNISOL_PAGE).href;
const BIN = process.env.LUNISOL_BIN;
const ARTIFACTS = process.env.LUNISOL_ARTIFACTS;

let browser;
let launch;

before(async () => {
  const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  // Nothing in the background reaches for the network; Chromium's sandbox
  // refuses to start as root.
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  launch = { executablePath, args, headless: true };
  browser = await chromium.launch(launch);
  fs.mkdirSync(ARTIFACTS, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
});

const DESKTOP = { width: 1200, height: 900 };
const PHONE = { width: 360, height: 740 };

async function open(query, viewport = DESKTOP, options = {}, base = PAGE) {
  const context = await browser.newContext({ viewport, timezoneId: 'Europe/Berlin', locale: 'en-GB', ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${base}${query}`);
  await page.waitForSelector('body[data-ready="true"]');
  return { page, context, problems };
}

function run(program, args) {
  return execFileSync(path.join(BIN, program), args, { encoding: 'utf8' });
}

// lunigrid's box read back: the date, the time, the rows of day cells (null
// for a blank cell), the highlighted day and the listed events, each as its
// label and value; with --sky the day's twilight lines and the sky's.
function readBox(text) {
  const lines = text.split('\n');
  const strip = (line) => line.replace(/\x1b\[[0-9;]*m/g, '');
  const value = (label) => {
    const line = lines.map(strip).find((l) => l.startsWith(`  | ${label} `));
    return line.split(/\s+/).filter(Boolean).slice(-2, -1)[0];
  };
  const header = lines.findIndex((l) => l.startsWith('  | So Me'));
  const rows = [];
  let today = null;
  for (let i = header + 1; !lines[i].startsWith('  +'); ++i) {
    const marked = lines[i].match(/\x1b\[91m(\d\d)\x1b\[0m/);
    if (marked) today = marked[1];
    const cells = strip(lines[i]).slice(4, -1);
    const row = [];
    for (let at = 0; at + 3 <= cells.length; at += 3) {
      const cell = cells.slice(at, at + 2);
      row.push(cell === '  ' ? null : cell);
    }
    rows.push(row);
  }
  const borders = lines.map((l, i) => (l.startsWith('  +') ? i : -1)).filter((i) => i >= 0);
  const block = (from, to) => {
    const pairs = [];
    for (let i = from + 1; i < to; ++i) {
      const fields = strip(lines[i]).slice(4).trim().replace(/\|$/, '').trim().split(/\s{2,}|\s(?=\d\d:\d\d$)/);
      pairs.push([fields[0], fields[fields.length - 1]]);
    }
    return pairs;
  };
  const events = block(borders[3], borders[4]);
  const twilight = borders.length > 6 ? block(borders[4], borders[5]) : null;
  const sky = borders.length > 6 ? Object.fromEntries(block(borders[5], borders[6])) : null;
  return { date: value('Date'), time: value('Time'), rows, today, events, twilight, sky };
}

async function readPage(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#days tr')].map((tr) =>
      [...tr.children].map((td) => (td.classList.contains('blank') ? null : td.querySelector('.number').textContent)));
    const current = document.querySelector('#days button.current .number');
    const events = [...document.querySelectorAll('#event-rows tr')].map((tr) =>
      [tr.dataset.kind, tr.children[0].textContent, tr.children[1].textContent]);
    const utc = [...document.querySelectorAll('#event-rows time')].map((time) => time.dateTime);
    const weekdays = [...document.querySelectorAll('#weekdays th')].map((th) => th.textContent).join(' ');
    const gregorian = [...document.querySelectorAll('#days button.day')].map((b) => b.dataset.date);
    // The twilight's rows: kind, time of day (or what stands for it) and
    // UTC instant; the sky's cells as written.
    const twilight = [...document.querySelectorAll('#twilight-rows tr')].map((tr) => {
      const time = tr.querySelector('time');
      return [tr.dataset.kind, tr.children[1].textContent, time ? time.dateTime : null];
    });
    const sky = Object.fromEntries([...document.querySelectorAll('#sky-rows tr')].map((tr) =>
      [tr.dataset.kind, [...tr.children].slice(1).map((td) => td.textContent)]));
    const text = (id) => document.getElementById(id).textContent;
    return {
      date: text('date'), time: text('time'),
      rows, today: current ? current.textContent : null, events, utc, weekdays, gregorian, twilight, sky,
      moon: [text('moon-phase'), text('moon-lit-text'), text('moon-angle')],
    };
  });
}

const PHASE_LABELS = ['New Moon', 'First Quarter', 'Full Moon', 'Last Quarter'];

// The box's number of a page's text: "-55.1" of "\u221255.1\u00b0 NNW".
const boxNumber = (text) => text.replace('\u2212', '-').replace(/\u00b0.*$/, '');

// Instants and places with a reason each: the README's examples, a solstice
// day, a negative year, the date line, a polar day without sunrise, a polar
// night with twilight at noon, the far south, solar months of different
// lengths; some with the rises and sets iterated to the second.
const VIEWS = [
  { lat: '52.5', lon: '13.4', t: '1700000000', solar: false },
  { lat: '52.52', lon: '13.40', t: '1766358000', solar: false, precise: true },
  { lat: '52.5', lon: '13.4', t: '1700000000', solar: true },
  { lat: '0', lon: '0', t: '-2208988800', solar: false },
  { lat: '-33.87', lon: '151.21', t: '1800000000', solar: false, precise: true },
  { lat: '10', lon: '-179.9', t: '1735000000', solar: true },
  { lat: '78.2', lon: '15.6', t: '1750000000', solar: false },
  { lat: '78.2', lon: '15.6', t: '1734000000', solar: false, precise: true },
  { lat: '-77.8', lon: '166.7', t: '1400000000', solar: true },
  { lat: '40.7', lon: '-74', t: '-10000000000', solar: false },
  { lat: '35.7', lon: '139.7', t: '32000000000', solar: false },
  // Where the counts of two epochs meet, and the last month placed: the grid
  // has cells for days the month's count never reaches.
  { lat: '8.9', lon: '-19.293103127002873', t: '-8552801209', solar: true },
  { lat: '-31.8', lon: '141.00682184390843', t: '32534956800', solar: false },
  // The last placed instant, on a day whose middle lies past it, and an
  // hour before it where the day ends earlier: the page shows the month.
  { lat: '0', lon: '180', t: '32535215999', solar: false },
  { lat: '0', lon: '13.4', t: '32535212399', solar: false },
];

// The addresses that the README and docs/page.md show, of a place, an
// instant and the kind of month, are views too: what they promise is checked.
const DOCUMENTED = ['README.md', 'docs/page.md'].flatMap((page) =>
  [...fs.readFileSync(path.join(__dirname, '../..', page), 'utf8').matchAll(/index\.html\?([^`\s)]+)/g)]
    .map((match) => new URLSearchParams(match[1]))
    .filter((query) => [...query.keys()].every((key) => ['lat', 'lon', 't', 'solar', 'precise'].includes(key)) &&
      query.has('lat') && query.has('lon') && query.has('t'))
    .map((query) => ({ lat: query.get('lat'), lon: query.get('lon'), t: query.get('t'), solar: query.has('solar'),
      precise: query.has('precise') })));
const viewKey = (view) => JSON.stringify([view.lat, view.lon, view.t, !!view.solar, !!view.precise]);
for (const view of DOCUMENTED) {
  if (!VIEWS.some((known) => viewKey(known) === viewKey(view))) VIEWS.push(view);
}

test('the page shows what lunigrid prints for the same instant and place', async () => {
  assert.ok(DOCUMENTED.length >= 2, 'the addresses of the README and docs/page.md were not found');
  const drawn = [];
  for (const view of VIEWS) {
    const query = `?lat=${view.lat}&lon=${view.lon}&t=${view.t}${view.solar ? '&solar' : ''}${view.precise ? '&precise' : ''}`;
    const { page, context, problems } = await open(query);
    drawn.push(await page.evaluate(() => window.lunisolReady.drawnAt));
    const shown = await readPage(page);
    const args = [...(view.solar ? ['--solar'] : []), '--ephem', ...(view.precise ? ['--precise'] : []), '--sky',
      view.lat, view.lon, view.t];
    const box = readBox(run('lunigrid', args));
    const message = `${query} against lunigrid ${args.join(' ')}`;
    assert.equal(shown.date, box.date, message);
    assert.equal(shown.time, box.time, message);
    assert.equal(shown.weekdays, view.solar ? 'So Me Ve Te Ma Ju Sa Ur Ne Lu' : 'So Me Ve Te Ma Ju Sa Lu', message);
    assert.deepEqual(shown.rows, box.rows, message);
    assert.equal(shown.today, box.today, message);
    assert.deepEqual(shown.events.map(([, label, time]) => [label, time]), box.events, message);
    // The middles of consecutive days are a day apart, so are their dates.
    const days = shown.gregorian.map((date) => Date.parse(`${date}T00:00:00Z`) / 86400000);
    assert.deepEqual(days.slice(1).map((day, i) => day - days[i]), days.slice(1).map(() => 1), message);
    // lunigrid's document for the same line: the date, the time, today, the
    // Gregorian date of each day, and each event's kind, label, time of day
    // and UTC instant (that of the viewer's clock time).
    const json = JSON.parse(run('lunigrid', ['--json', ...args]));
    assert.equal(shown.date, json.date.text, message);
    assert.equal(shown.time, json.time.text, message);
    assert.equal(shown.today, String(json.date.day).padStart(2, '0'), message);
    const written = json.month.days.slice(0, shown.gregorian.length);
    assert.deepEqual(shown.gregorian, written.map((day) => day.gregorian_date), message);
    const listed = json.events.filter((event) => event.kind !== 'current');
    const events = shown.events.filter(([kind]) => kind !== 'sun');
    assert.deepEqual(events, listed.map((event) => [event.kind, event.label, event.time.text]), message);
    assert.deepEqual(shown.utc, listed.map((event) => event.instant.utc), message);
    // A day without sunrise and sunset says why, in the box's words.
    const sunrise = json.sky.sun_altitudes[0];
    const noSun = sunrise.path !== 'crosses' && !listed.some((event) => ['sunrise', 'sunset'].includes(event.kind));
    assert.deepEqual(shown.events.filter(([kind]) => kind === 'sun'), noSun ? [['sun', 'Sun', sunrise.note]] : [], message);

    // The twilight: the box's times of day or words in its order, each
    // passage the document's, at its instant.
    assert.deepEqual(shown.twilight.map(([, value]) => value), box.twilight.map(([, value]) => value), message);
    const twilights = json.sky.sun_altitudes.slice(1);
    const passages = [...twilights.map((altitude) => altitude.morning).reverse(), json.sky.solar_noon,
      ...twilights.map((altitude) => altitude.evening)].filter((passage) => passage.instant === null || passage.time);
    assert.deepEqual(shown.twilight.map(([kind, , utc]) => [kind, utc]),
      passages.map((passage) => [passage.kind, passage.instant && passage.instant.utc]), message);
    // The sky at the instant, as the box rounds it.
    for (const [kind, name] of [['sun', 'Sun'], ['moon', 'Moon']]) {
      assert.deepEqual(shown.sky[kind].map(boxNumber), [box.sky[`${name} altitude`], box.sky[`${name} azimuth`]], message);
    }
    const [lit, waxing] = box.sky['Moon lit'].split('% ');
    assert.ok(shown.moon[0].startsWith(waxing === 'waxing' ? 'Waxing' : 'Waning')
      || PHASE_LABELS.some((label) => shown.moon[0].startsWith(label)), message);
    assert.equal(boxNumber(shown.moon[1]), `${lit}% lit, ${box.sky['Moon age']} since the new moon`, message);
    assert.equal(boxNumber(shown.moon[2]), `Phase angle ${box.sky['Phase angle']}`, message);
    assert.equal(await page.locator('#message').isVisible(), false, message);
    assert.deepEqual(problems, [], message);
    await context.close();
  }
  // From the start of the navigation to the first month drawn, each view in
  // a new browser context.
  drawn.sort((a, b) => a - b);
  console.log(`month drawn after ${drawn[Math.floor(drawn.length / 2)].toFixed(0)} ms (median), ` +
    `${drawn[0].toFixed(0)} to ${drawn[drawn.length - 1].toFixed(0)} ms over ${drawn.length} views`);
});

// The page's module answers with lunigrid's document for the same view, byte
// for byte: the place as the page holds it (the typed text read with the
// programs' number syntax), the instant and the options. The sky's positions
// and the Moon's face too, which are written at full precision: both builds
// compute them with the same trigonometric functions.

test('the module\'s document of a view is what lunigrid --json prints for it', async () => {
  // The page's script is the package's calls with the WebAssembly inside.
  const { load } = require(path.join(path.dirname(process.env.LUNISOL_PAGE), 'lunisol.js'));
  const calendar = await load();
  const flags = (options) => ({ kind: options.includes('--solar') ? 'solar' : 'lunar', year: options.includes('--year'),
    events: options.includes('--ephem'), riseSet: options.includes('--precise') ? 'precise' : 'one_step',
    sky: options.includes('--sky') });
  const documentAt = (lat, lon, t, options) => {
    try {
      return `${JSON.stringify(calendar.document(Number(t), lon, lat, flags(options)), null, 2)}\n`;
    } catch (error) {
      return JSON.stringify({ error: { code: error.code, reason: error.reason } });
    }
  };
  const documentOf = (lat, lon, t, options) =>
    documentAt(calendar.readLatitude(lat), calendar.readLongitude(lon), t, options);
  const views = [
    ['52.5', '13.4', '1700000000', []],
    ['52.5', '13.4', '1700000000', ['--ephem']],
    ['52.5', '13.4', '1700000000', ['--solar', '--ephem']],
    ['52.5', '13.4', '1700000000', ['--year']],
    ['52.5', '13.4', '1700000000', ['--year', '--solar', '--ephem']],
    ['-3.39e1', '+151.21', '1800000000', ['--ephem']],  // written as the doubles read: -33.9, 151.21
    ['0', '-0', '0', ['--ephem']],
    ['78.2', '15.6', '1750000000', ['--ephem']],         // the midnight sun: no sunrise, no sunset
    ['52.5', '13.4', '-10950252550', ['--ephem']],       // the first instant placed there
    ['8.9', '-19.293103127002873', '-8552801209', ['--solar', '--ephem']],  // two epochs' counts meet
    ['-31.8', '141.00682184390843', '32534956800', []],  // grid cells for days never written
    ['40.7', '-74', '-10000000000', ['--year']],
    // The end of the range: days whose middle lies past it, events past it
    // left out, the next month and year past it.
    ['0', '180', '32535215999', ['--ephem']],
    ['0', '180', '32535215999', ['--year', '--solar', '--ephem']],
    ['0', '13.4', '32535212399', ['--ephem']],
    // The sky, and the rises and sets to the second: a day with every
    // twilight, the midnight sun, a polar night with twilight at noon, a
    // precise moonrise that one step puts minutes off, the end of the range
    // (an evening past it has no time of day), and the year's document.
    ['52.5', '13.4', '1700000000', ['--ephem', '--sky']],
    ['78.2', '15.6', '1750000000', ['--ephem', '--precise', '--sky']],
    ['78.2', '15.6', '1734000000', ['--ephem', '--sky']],
    ['52.5', '13.4', '1700000000', ['--solar', '--ephem', '--precise']],
    ['0', '180', '32535215999', ['--ephem', '--precise', '--sky']],
    ['52.5', '13.4', '1700000000', ['--year', '--sky']],
  ];
  for (const [lat, lon, t, options] of views) {
    const args = [...options, '--json', lat, lon, t];
    const module = documentOf(lat, lon, t, options);
    // Both as JSON.stringify lays them out: the package answers objects.
    const native = `${JSON.stringify(JSON.parse(run('lunigrid', args)), null, 2)}\n`;
    assert.equal(module, native, `lunigrid ${args.join(' ')}`);
  }

  // What is answered in place of a document, with the calendar's reason; a
  // double in a reason is written as the programs write it.
  const errorOf = (answer) => JSON.parse(answer).error;
  assert.deepEqual(errorOf(documentOf('52.5', '13.4', '99999999999', [])), {
    code: 'instant_after_range',
    reason: 'instant 99999999999 lies after the last instant placed (3000-12-31T23:59:59Z)',
  });
  assert.deepEqual(errorOf(documentAt(95.5, 13.4, '1700000000', [])), {
    code: 'invalid_latitude', reason: 'latitude 95.5 is not a number of degrees in [-90, 90]',
  });
  assert.throws(() => calendar.formatDate('%c', 0, 190.25), {
    name: 'LunisolError', code: 'invalid_longitude', reason: 'longitude 190.25 is not a number of degrees in [-180, 180]',
  });
});

test('next, previous and today move the month and keep the URL', async () => {
  const { page, context } = await open('?lat=52.5&lon=13.4&t=1700000000');
  await page.screenshot({ path: path.join(ARTIFACTS, 'month.png'), fullPage: true });

  const dateAfter = async (button) => {
    await page.click(button);
    return { date: await page.textContent('#date'), url: new URL(page.url()) };
  };
  let at = await dateAfter('#next');
  assert.equal(at.date, '0123-12-00');
  assert.equal(readBox(run('lunigrid', ['52.5', '13.4', at.url.searchParams.get('t')])).date, '0123-12-00');
  at = await dateAfter('#previous');
  assert.equal(at.date, '0123-11-00');
  at = await dateAfter('#previous');
  assert.equal(at.date, '0123-10-00');
  assert.equal(readBox(run('lunigrid', ['52.5', '13.4', at.url.searchParams.get('t')])).date, '0123-10-00');

  // The browser's back button returns to the month before.
  await page.goBack();
  assert.equal(await page.textContent('#date'), '0123-11-00');

  at = await dateAfter('#today');
  assert.equal(at.url.searchParams.has('t'), false);
  // Now, as the date program gives it; read twice in case a day began between.
  const now = () => run('lunisol', ['13.4']).split(' ')[0];
  const before = now();
  const shown = await page.textContent('#date');
  assert.ok([before, now()].includes(shown), `${shown} is not today (${before})`);
  assert.ok(await page.isDisabled('#today'));
  // Showing now, the clock runs on.
  const clock = await page.textContent('#instant');
  await page.waitForFunction((text) => document.getElementById('instant').textContent !== text, clock,
    { timeout: 5000 });
  await context.close();
});

test('keys move the day and the month; a link shows the same view', async () => {
  const { page, context } = await open('?lat=52.5&lon=13.4&t=1700000000');
  await page.focus('#days button.selected');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.textContent('#days button.selected .number'), '02');
  assert.match(await page.textContent('#events-title'), /^Events of day 02 /);
  // Another day's events are lunigrid's at the first instant of that day
  // with the time of day shown.
  const other = run('lunisol', ['--instant', '13.4', '0123-11-02', '97:39']).split(' ')[0];
  const listed = JSON.parse(run('lunigrid', ['--json', '--ephem', '52.5', '13.4', other])).events;
  assert.deepEqual((await readPage(page)).events, listed.map((event) => [event.kind, event.label, event.time.text]));
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.textContent('#days button.selected .number'), '10');
  const link = page.url();
  assert.match(link, /[?&]day=10(&|$)/);
  const second = await open(new URL(link).search);
  assert.deepEqual(await readPage(second.page), await readPage(page));
  await second.context.close();

  await page.keyboard.press('PageDown');
  assert.equal(await page.textContent('#date'), '0123-12-00');
  await context.close();
});

// The rises and sets to the second are a view setting, as the kind of month
// is: kept in the link, on every day of the month.
test('the precise rise and set lists what lunigrid --ephem --precise lists, and the link keeps it', async () => {
  const { page, context, problems } = await open('?lat=52.5&lon=13.4&t=1700000000');
  const listed = async (p) => (await readPage(p)).events.map(([kind, , time]) => [kind, time]);
  const lunigrid = (t, precise) => JSON.parse(run('lunigrid', ['--json', '--ephem', ...(precise ? ['--precise'] : []),
    '52.5', '13.4', t])).events.map((event) => [event.kind, event.time.text]);
  const oneStep = lunigrid('1700000000', false);
  assert.deepEqual(await listed(page), oneStep);
  await page.click('#precise');
  assert.equal(await page.getAttribute('#precise', 'aria-pressed'), 'true');
  assert.equal(new URL(page.url()).search, '?lat=52.5&lon=13.4&t=1700000000&precise');
  const precise = await listed(page);
  assert.deepEqual(precise, lunigrid('1700000000', true));
  // This day's moonrise is one that a single step puts minutes off.
  assert.notDeepEqual(precise, oneStep);

  await page.focus('#days button.selected');
  await page.keyboard.press('ArrowRight');
  const other = run('lunisol', ['--instant', '13.4', '0123-11-02', '97:39']).split(' ')[0];
  assert.deepEqual(await listed(page), lunigrid(other, true));
  const second = await open(new URL(page.url()).search);
  assert.equal(await second.page.getAttribute('#precise', 'aria-pressed'), 'true');
  assert.deepEqual(await listed(second.page), lunigrid(other, true));
  await second.context.close();

  await page.click('#precise');
  assert.equal(new URL(page.url()).searchParams.has('precise'), false);
  assert.deepEqual(await listed(page), lunigrid(other, false));
  assert.deepEqual(problems, []);
  await context.close();
});

// What stands in place of a sunrise, a sunset or a twilight the Sun does not
// make, and why, beside the box's words.
test('a day without a sunrise, a sunset or a twilight says so, and why', async () => {
  const cases = [
    { query: '?lat=78.2&lon=15.6&t=1750000000', rows: [  // the midnight sun
      ['sun', 'midnight sun', 'The Sun never sets'],
      ['civil_dawn', 'no night', 'The Sun never sinks 6\u00b0 below the horizon'],
      ['astronomical_dusk', 'no night', 'The Sun never sinks 18\u00b0 below the horizon']] },
    { query: '?lat=78.2&lon=15.6&t=1734000000', rows: [  // the polar night, nautical twilight at noon
      ['sun', 'polar night', 'The Sun never rises'],
      ['civil_dusk', 'no day', 'The Sun stays more than 6\u00b0 below the horizon']] },
    { query: '?lat=60&lon=13.4&t=1713657600', rows: [  // astronomical dawn tonight, its dusk past the day's end
      ['astronomical_dusk', 'none', 'Not on this day']] },
  ];
  for (const { query, rows } of cases) {
    const { page, context } = await open(query);
    const shown = await page.$$eval('#event-rows tr, #twilight-rows tr', (trs) =>
      Object.fromEntries(trs.map((tr) => [tr.dataset.kind, [...tr.children].slice(1).map((td) => td.textContent)])));
    for (const [kind, words, reason] of rows) assert.deepEqual(shown[kind], [words, reason], `${query}: ${kind}`);
    assert.equal(await page.locator('#no-events').isVisible(), false, query);
    await context.close();
  }
});

// Showing now, the Sun and the Moon are where they stand this minute.
test('showing now, the sky moves on with the minutes', async () => {
  const context = await browser.newContext({ viewport: DESKTOP, timezoneId: 'Europe/Berlin', locale: 'en-GB' });
  const page = await context.newPage();
  await page.clock.install({ time: 1700000000000 });
  await page.goto(`${PAGE}?lat=52.5&lon=13.4`);
  await page.waitForSelector('body[data-ready="true"]');
  const sky = async () => [await page.textContent('#sky-title'), (await readPage(page)).sky];
  const box = (t) => {
    const lines = readBox(run('lunigrid', ['--ephem', '--sky', '52.5', '13.4', String(t)])).sky;
    return { sun: [lines['Sun altitude'], lines['Sun azimuth']], moon: [lines['Moon altitude'], lines['Moon azimuth']] };
  };
  const numbers = (cells) => Object.fromEntries(Object.entries(cells).map(([kind, values]) => [kind, values.map(boxNumber)]));
  let [title, cells] = await sky();
  assert.equal(title, 'In the sky at 23:13 CET');
  assert.deepEqual(numbers(cells), box(1700000000));
  // The clock stops half a second before the minute and runs a second on.
  await page.clock.pauseAt(1700000059500);
  await page.clock.runFor(1000);
  [title, cells] = await sky();
  assert.equal(title, 'In the sky at 23:14 CET');
  assert.deepEqual(numbers(cells), box(1700000060));
  await context.close();
});

test('solar months and the year view', async () => {
  const { page, context } = await open('?lat=52.5&lon=13.4&t=1700000000');
  await page.click('#solar');
  assert.match(page.url(), /&solar$/);
  assert.equal(await page.textContent('#date'), readBox(run('lunigrid', ['--solar', '52.5', '13.4', '1700000000'])).date);
  assert.equal(await page.locator('#weekdays th').count(), 10);

  await page.click('#lunar');
  await page.click('#year-view');
  assert.match(page.url(), /view=year/);
  const cards = page.locator('#months button');
  assert.ok([12, 13].includes(await cards.count()));
  assert.equal(await page.textContent('#year-title'), 'Year 0123');
  assert.equal(await page.locator('#months button.current').textContent().then((t) => t.slice(0, 8)), 'Month 11');
  await cards.nth(0).click();
  assert.equal(await page.textContent('#date'), '0123-00-00');
  assert.equal(readBox(run('lunigrid', ['52.5', '13.4', new URL(page.url()).searchParams.get('t')])).date,
    '0123-00-00');
  await context.close();
});

test('a place or instant that cannot be shown gives a message, never a blank page', async () => {
  const cases = [
    // The library's reasons, the text as given.
    ['?lat=abc&lon=13.4', /^This place cannot be shown: latitude "abc" is not a number of degrees in \[-90, 90\]/],
    ['?lat=52.5&lon=', /longitude "" is not a number of degrees in \[-180, 180\]/],
    ['?lat=95&lon=13.4', /latitude 95 is not a number of degrees in \[-90, 90\]/],
    ['?lat=52.5&lon=540', /longitude 540 is not a number of degrees in \[-180, 180\]/],
    ['?lat=52.5&lon=nan', /longitude nan is not a number of degrees/],
    ['?lat=5%000&lon=13.4', /latitude "5\\x000" is not a number/],
    ['?lat=52.5&lon=13.4&t=99999999999', /cannot be shown/],
    ['?lat=52.5&lon=13.4&t=-20000000000', /cannot be shown/],
  ];
  for (const [query, expected] of cases) {
    const { page, context, problems } = await open(query);
    const message = page.locator('#message');
    assert.ok(await message.isVisible(), query);
    assert.match(await message.textContent(), expected, query);
    assert.equal(await page.locator('#month').isVisible(), false, query);
    // The form keeps the text, so the place can be corrected in place.
    assert.ok(await page.locator('#latitude').isVisible(), query);
    assert.deepEqual(problems, [], query);
    await context.close();
  }
});

test('at the ends of the range the page shows the month and says there is nothing further', async () => {
  const cases = [
    ['?lat=0&lon=180&t=32535215999', '#next', '1100-12-14', /nothing to show after this: the next month begins on 3001-01-17, after the last day the calendar places/],
    ['?lat=0&lon=180&t=32535215999&view=year', '#next', '1100-12-14', /nothing to show after this: the next year begins/],
    ['?lat=52.5&lon=13.4&t=-10950252550', '#previous', '-0277-00-00', /nothing to show before this: instant -10950252551 /],
  ];
  for (const [query, button, date, note] of cases) {
    const { page, context, problems } = await open(query);
    assert.equal(await page.textContent('#date'), date, query);
    await page.click(button);
    assert.match(await page.textContent('#message'), note, query);
    assert.equal(await page.textContent('#date'), date, query);
    assert.ok(await page.locator(query.includes('year') ? '#year' : '#month').isVisible(), query);
    assert.deepEqual(problems, [], query);
    await context.close();
  }
});

test('the Go field takes a lunisol date, or a Gregorian date or instant; one that does not exist says so', async () => {
  const { page, context, problems } = await open('?lat=52.5&lon=13.4&t=1700000000');
  const go = async (text) => {
    await page.fill('#goto-date', text);
    await page.click('#goto button');
  };
  await go('0127-03-00');
  assert.equal(await page.textContent('#date'), '0127-03-00');
  assert.equal(await page.textContent('#time'), '00:00');
  const t = new URL(page.url()).searchParams.get('t');
  // The second before belongs to the day before.
  assert.equal(run('lunisol', ['13.4', t]), '0127-03-00 00:00\n');
  assert.equal(run('lunisol', ['13.4', String(Number(t) - 1)]).slice(0, 10), '0127-02-29');

  // A Gregorian date or instant is read as lunigrid reads it, and the link
  // keeps it as it was written.
  for (const text of ['2027-04-07', '2027-04-07T18:30+02:00']) {
    await go(text);
    const json = JSON.parse(run('lunigrid', ['--json', '52.5', '13.4', text]));
    assert.equal(await page.textContent('#date'), json.date.text, text);
    assert.equal(await page.textContent('#time'), json.time.text, text);
    assert.equal(new URL(page.url()).searchParams.get('t'), text);
  }
  const shown = await page.textContent('#date');

  // Refused, each with the library's reason, and the view stays.
  const refused = [
    ['0127-03-31', /^Cannot go there: the calendar never writes 0127-03-31 /],  // a 30th day in a 30-day month
    ['next week', /^Cannot go there: "next week" is not a date such as 0127-03-00.*, nor an instant such as 2027-01-07/],
    ['0127-03-00\u0000', /\\x00/],  // a zero byte is part of the text, not its end
  ];
  for (const [text, expected] of refused) {
    await go(text);
    assert.match(await page.textContent('#message'), expected, JSON.stringify(text));
    assert.equal(await page.textContent('#date'), shown, JSON.stringify(text));
  }
  assert.deepEqual(problems, []);
  await context.close();
});

test('a typed place is read with the programs\' number syntax and kept in the URL', async () => {
  const { page, context } = await open('?lat=52.5&lon=13.4&t=1700000000');
  await page.fill('#latitude', '-3.39e1');
  await page.fill('#longitude', '+151.21');
  await page.click('#place button[type="submit"]');
  const url = new URL(page.url());
  assert.equal(url.searchParams.get('lat'), '-3.39e1');
  assert.equal(url.searchParams.get('lon'), '+151.21');
  assert.equal(url.searchParams.get('t'), '1700000000');
  assert.equal(await page.textContent('#date'), readBox(run('lunigrid', ['-33.9', '151.21', '1700000000'])).date);
  await context.close();
});

test('the browser\'s location, given on request, becomes the place', async () => {
  const { page, context } = await open('?lat=0&lon=0&t=1700000000', undefined,
    { geolocation: { latitude: -33.86781, longitude: 151.20732 }, permissions: ['geolocation'] });
  await page.click('#locate');
  await page.waitForFunction(() => new URL(window.location.href).searchParams.get('lat') === '-33.8678');
  assert.equal(new URL(page.url()).searchParams.get('lon'), '151.2073');
  assert.equal(await page.inputValue('#longitude'), '151.2073');
  assert.equal(await page.textContent('#date'), readBox(run('lunigrid', ['-33.8678', '151.2073', '1700000000'])).date);
  await context.close();
});

test('on a phone the month fits the screen', async () => {
  const { page, context } = await open('?lat=52.5&lon=13.4&t=1700000000&solar', PHONE);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, `the page is ${overflow} px wider than the screen`);
  await page.screenshot({ path: path.join(ARTIFACTS, 'phone.png'), fullPage: true });
  await context.close();
});

// Each event's time on the viewer's clock, in the zone the browser is in,
// with the zone named; the offsets are those of the zones on those dates.
test('event times are shown on the viewer\'s clock, with the zone named, and in UTC', async () => {
  const cases = [
    // Berlin in November: UTC+1.
    { zone: 'Europe/Berlin', locale: 'en-GB', query: '?lat=52.5&lon=13.4&t=1700000000', named: 'Europe/Berlin',
      reading: 'Tue, 14 Nov 2023, 23:13:20 CET (Europe/Berlin),',
      times: { Sunrise: '07:25 CET', Sunset: '16:16 CET' } },
    // Half an hour off the hour: UTC+5:30 (the browser gives the zone its older name).
    { zone: 'Asia/Kolkata', locale: 'en-GB', query: '?lat=52.5&lon=13.4&t=1700000000', named: 'Asia/Calcutta',
      times: { Sunrise: '11:55 GMT+5:30', Sunset: '20:46 GMT+5:30' } },
    // Berlin's evening is the next morning in Auckland (UTC+13): the date follows.
    { zone: 'Pacific/Auckland', locale: 'en-GB', query: '?lat=52.5&lon=13.4&t=1700000000', named: 'Pacific/Auckland',
      times: { Sunrise: '19:25 GMT+13', Sunset: '04:16 GMT+13, Wed 15 Nov' } },
    // New York the day before summer time ends, then the day it ends (at
    // 06:00 UTC): UTC-4, then UTC-5, each event in its own offset; a 12-hour
    // clock in American English.
    { zone: 'America/New_York', locale: 'en-US', query: '?lat=40.7&lon=-74&t=1699099200', named: 'America/New_York',
      times: { Sunrise: '07:29 AM EDT', 'Moonrise+1': '11:32 PM EDT' } },
    { zone: 'America/New_York', locale: 'en-US', query: '?lat=40.7&lon=-74&t=1699185600', named: 'America/New_York',
      times: { 'Last Quarter': '03:36 AM EST', Sunrise: '06:30 AM EST' } },
  ];
  for (const { zone, locale, query, named, reading, times } of cases) {
    const { page, context } = await open(query, DESKTOP, { timezoneId: zone, locale });
    const trace = `${zone} ${query}`;
    assert.equal(await page.textContent('#zone'), `(${named})`, trace);
    assert.match(await page.textContent('#local-instant'), new RegExp(`\\(${named}\\),$`), trace);
    if (reading) assert.equal(await page.textContent('#local-instant'), reading, trace);
    const rows = await page.$$eval('#event-rows tr', (trs) => trs.map((tr) => ({
      label: tr.children[0].textContent,
      local: tr.querySelector('.local').textContent,
      utc: tr.querySelector('.utc').textContent,
      instant: tr.querySelector('time').dateTime,
    })));
    for (const [label, local] of Object.entries(times)) {
      const row = rows.find((r) => r.label === label);
      assert.ok(row, `${trace}: no ${label}`);
      assert.equal(row.local, local, `${trace}: ${label}`);
    }
    // The UTC time stays beside it, with its date where it is another.
    for (const row of rows) {
      const [date, time] = row.instant.slice(0, -1).split('T');
      const day = (await page.textContent('#events-title')).match(/\((.*)\)/)[1];
      assert.equal(row.utc, `${time} UTC${date === day ? '' : ` (${date})`}`, `${trace}: ${row.label}`);
    }
    await context.close();
  }
});

// t= takes the instants the programs take, and shows what lunigrid shows
// for the same text.
test('t= takes seconds and ISO 8601 dates and instants, as lunigrid reads them', async () => {
  const texts = ['1700000000', '@1700000000', '1.7e9', '-86400.5', '2027-01-07', '2027-01-07T12:00+01:00', '2027-01-07t11:00z',
    '2027-01-07 12:00', '1623-06-01', '3000-12-31'];
  for (const text of texts) {
    const { page, context, problems } = await open(`?lat=-33.87&lon=151.21&t=${encodeURIComponent(text)}`);
    const json = JSON.parse(run('lunigrid', ['--json', '--ephem', '-33.87', '151.21', text]));
    assert.equal(await page.textContent('#date'), json.date.text, text);
    assert.equal(await page.textContent('#time'), json.time.text, text);
    assert.deepEqual((await readPage(page)).utc, json.events.map((event) => event.instant.utc), text);
    // The link keeps the text as given.
    assert.equal(new URL(page.url()).searchParams.get('t'), text);
    assert.deepEqual(problems, [], text);
    await context.close();
  }
  const refused = [
    ['abc', /^This instant cannot be shown: "abc" is not /],
    ['2027-02-30', /^This instant cannot be shown: "2027-02-30" is not /],  // no such day
    ['5%000', /^This instant cannot be shown: "5\\x000" is not /],            // a zero byte inside
    ['99999999999', /^This instant cannot be shown: 99999999999 lies after the last instant placed /],
    ['1600-01-01', /^This instant cannot be shown: 1600-01-01 lies before the first instant placed /],
  ];
  for (const [text, expected] of refused) {
    const { page, context, problems } = await open(`?lat=52.5&lon=13.4&t=${text}`);
    assert.match(await page.textContent('#message'), expected, text);
    assert.equal(await page.locator('#month').isVisible(), false, text);
    assert.deepEqual(problems, [], text);
    await context.close();
  }
});

// The Moon of the day shown: named by the day's phase when it has one, else
// as waxing or waning, crescent or gibbous; drawn as lit at the instant, the
// lit limb on the right when waxing as seen from the north, on the left from
// the south; the next phase is one lunigrid lists on its day.
test('the Moon\'s phase of the day shown is named and drawn; the panel explains the calendar', async () => {
  const cases = [
    // The day of the full moon of 27 November 2023, 80 minutes after it.
    { query: '?lat=52.5&lon=13.4&t=1701080000', phase: 'Full Moon at 10:16 CET',
      lit: '99.9% lit, 14.0 days since the new moon', angle: 'Phase angle 3.4\u00b0', next: 'last_quarter' },
    // A day and a half after the new moon of 13 November: a thin crescent.
    { query: '?lat=52.5&lon=13.4&t=1700000000', phase: 'Waxing crescent',
      lit: '2.8% lit, 1.5 days since the new moon', angle: 'Phase angle 160.8\u00b0', next: 'first_quarter' },
    { query: '?lat=-33.87&lon=151.21&t=1700000000', phase: 'Waxing crescent',
      lit: '2.8% lit, 1.5 days since the new moon', angle: 'Phase angle 160.8\u00b0', next: 'first_quarter' },
    // Between the full moon and the last quarter.
    { query: '?lat=52.5&lon=13.4&t=1701500000&solar', phase: 'Waning gibbous',
      lit: '76.7% lit, 18.9 days since the new moon', angle: 'Phase angle 57.8\u00b0', next: 'last_quarter' },
    { query: '?lat=-33.87&lon=151.21&t=1701500000', phase: 'Waning gibbous',
      lit: '76.7% lit, 18.9 days since the new moon', angle: 'Phase angle 57.8\u00b0', next: 'last_quarter' },
  ];
  for (const { query, phase, lit, angle, next } of cases) {
    const { page, context } = await open(query);
    const params = new URLSearchParams(query);
    assert.equal(await page.textContent('#moon-phase'), phase, query);
    assert.equal(await page.textContent('#moon-lit-text'), lit, query);
    assert.equal(await page.textContent('#moon-angle'), angle, query);
    // Across the middle of the disk the lit part runs from the lit limb to
    // the terminator, 1 - 2k from the centre for the fraction k; a point just
    // on either side of the terminator tells the drawing.
    const k = Number(await page.getAttribute('#moon', 'data-fraction'));
    const right = phase.startsWith('Waning') === (Number(params.get('lat')) < 0);
    const terminator = right ? 1 - 2 * k : 2 * k - 1;
    const toward = right ? 1 : -1;
    const inside = await page.$eval('#moon-lit', (outline, xs) => xs.map((x) => outline.isPointInFill(new DOMPoint(x, 0))),
      [terminator + 0.02 * toward, terminator - 0.02 * toward, 0.98 * toward, -0.98 * toward]);
    assert.deepEqual(inside, [true, false, true, k > 0.99], `${query}: k = ${k}`);
    // The next phase is an event of lunigrid's on its own day.
    const at = Number(await page.getAttribute('#moon-next', 'data-instant'));
    assert.equal(await page.getAttribute('#moon-next', 'data-kind'), next, query);
    const events = JSON.parse(run('lunigrid', ['--json', '--ephem', params.get('lat'), params.get('lon'), String(at)])).events;
    assert.ok(events.some((event) => event.kind === next && event.instant.unix === at), `${query}: ${next} at ${at}`);
    await context.close();
  }

  const { page, context } = await open('?lat=52.5&lon=13.4&t=1700000000');
  assert.equal(await page.locator('#about .about-text').isVisible(), false);
  await page.click('#about summary');
  const text = await page.textContent('#about');
  for (const words of ['solar midnight', 'new moon', 'December solstice', '50:00', 'So Me Ve Te Ma Ju Sa Lu', 'weeks of 7, 8']) {
    assert.ok(text.includes(words), words);
  }
  await page.screenshot({ path: path.join(ARTIFACTS, 'panel.png'), fullPage: true });
  await context.close();
});

// axe-core's rules, the experimental ones too, on every view, in both colour
// schemes, on a desktop and a phone; and no text smaller than 12 px.
test('every view passes axe-core, light and dark, desktop and phone, with no text under 12 px', async () => {
  const axe = require.resolve('axe-core/axe.min.js');
  const views = [
    '?lat=52.5&lon=13.4&t=1700000000',
    '?lat=52.5&lon=13.4&t=1700000000&solar&day=60',
    '?lat=52.5&lon=13.4&t=1700000000&view=year',
    '?lat=52.5&lon=13.4&t=1700000000&view=year&solar',
    '?lat=-31.8&lon=141.00682184390843&t=32534956800',  // cells of days never written
    '?lat=78.2&lon=15.6&t=1750000000',                  // no sunrise, no sunset
    '?lat=78.2&lon=15.6&t=1734000000&precise',          // the polar night, rises and sets to the second
    '?lat=abc&lon=13.4',                                // a message in place of the view
  ];
  // What axe-core finds, and every drawn element with text of its own
  // smaller than 12 px.
  const check = () => window.axe.run(document, { runOnly: { type: 'tag',
    values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice', 'experimental'] } })
    .then((result) => {
      const violations = result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      const small = [];
      for (const element of document.querySelectorAll('body *')) {
        const own = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
        if (!own || !element.checkVisibility() || element.closest('.visually-hidden')) continue;
        const size = parseFloat(getComputedStyle(element).fontSize);
        if (size < 12) small.push(`${element.className || element.tagName} ${size}px`);
      }
      return { violations, small };
    });
  const combinations = [];
  for (const colorScheme of ['light', 'dark']) {
    for (const [device, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) combinations.push([colorScheme, device, viewport]);
  }
  // The four at once, each in a page of its own going through the views.
  await Promise.all(combinations.map(async ([colorScheme, device, viewport]) => {
    const { page, context } = await open(views[0], viewport, { colorScheme });
    try {
      for (const query of views) {
        await page.goto(`${PAGE}${query}`);
        await page.waitForSelector('body[data-ready="true"]');
        await page.click('#about summary');
        await page.addScriptTag({ path: axe });
        const found = await page.evaluate(check);
        const trace = `${colorScheme} ${device} ${query}`;
        assert.deepEqual(found.violations, [], trace);
        assert.deepEqual(found.small, [], trace);
        if (query === views[1]) await page.screenshot({ path: path.join(ARTIFACTS, `${device}-${colorScheme}.png`), fullPage: true });
      }
    } finally {
      await context.close();
    }
  }));
});

// The installed page served by a small HTTP server on localhost, as a user
// would host it: installable, and once opened, it opens without the server.
test('over http://localhost the page installs and then opens offline', async () => {
  const folder = path.dirname(process.env.LUNISOL_PAGE);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.svg': 'image/svg+xml',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, 'localhost', resolve));
  const base = `http://localhost:${server.address().port}/index.html`;
  const stop = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
  });

  // A browser profile of its own: Chromium judges no page installable in
  // the incognito profiles of the other tests.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lunisol-profile-'));
  const context = await chromium.launchPersistentContext(profile,
    { ...launch, viewport: PHONE, timezoneId: 'Europe/Berlin', locale: 'en-GB' });
  try {
    const page = context.pages()[0] || await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    const show = async (query) => {
      await page.goto(`${base}${query}`);
      await page.waitForSelector('body[data-ready="true"]');
    };
    await show('?lat=-33.87&lon=151.21&t=1700000000');
    // The worker has kept the files, and controls the page after a reload.
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready,
      new Promise((resolve, reject) => setTimeout(() => reject(new Error('no service worker')), 10000))]));
    await show('?lat=-33.87&lon=151.21&t=1700000000');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);

    // The server goes away: another view, and the page opened from the
    // home screen (the manifest's start, without a place) at the last place
    // shown.
    await stop();
    for (const [query, date] of [['?lat=52.5&lon=13.4&t=1700000000&solar', '0123-03-52'], ['', null]]) {
      await show(query);
      assert.equal(await page.inputValue('#latitude'), '52.5', query);
      if (date) assert.equal(await page.textContent('#date'), date, query);
      assert.ok(await page.locator('#month').isVisible(), query);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // From a file there is no worker to register, and no complaint about it.
  const local = await open('', DESKTOP);
  const complaints = [];
  local.page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') complaints.push(message.text());
  });
  await local.page.goto(`${PAGE}?lat=52.5&lon=13.4&t=1700000000`);
  await local.page.waitForSelector('body[data-ready="true"]');
  assert.equal(await local.page.evaluate(() => navigator.serviceWorker.controller), null);
  assert.deepEqual(complaints, []);
  assert.deepEqual(local.problems, []);
  await local.context.close();
});

// The places come from tzdata's zone1970.tab and zone.tab as built into the
// page: every zone of the tables (places.test.mjs compares them with the
// programs' name by name).
test('a place found by name sets its coordinates and its zone, and the clock shows that zone', async () => {
  const zones = (name) => fs.readFileSync(`/usr/share/zoneinfo/${name}`, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t')[2]);
  const { page, context, problems } = await open('?lat=52.5&lon=13.4&t=1799971200');
  const places = await page.evaluate(() => window.LUNISOL_PLACES);
  assert.deepEqual(places.map((p) => p[0]).sort(), [...new Set([...zones('zone1970.tab'), ...zones('zone.tab')])].sort());
  // +404251-0740023: 40 deg 42' 51" N, 74 deg 0' 23" W.
  const [, lat, lon] = places.find((p) => p[0] === 'America/New_York');
  assert.equal(lat, 40 + 42 / 60 + 51 / 3600);
  assert.equal(lon, -(74 + 0 / 60 + 23 / 3600));

  // The clock's offset from UTC, in hours, read off every listed event:
  // its clock time against its UTC instant.
  const offsets = () => page.$$eval('#event-rows tr', (trs) => trs.filter((tr) => tr.querySelector('time')).map((tr) => {
    const utc = new Date(tr.querySelector('time').dateTime);
    const [hours, minutes] = tr.querySelector('.local').textContent.match(/(\d\d):(\d\d)/).slice(1).map(Number);
    const local = hours * 60 + minutes;
    const there = utc.getUTCHours() * 60 + utc.getUTCMinutes();
    return ((local - there + 36 * 60) % (24 * 60) - 12 * 60) / 60;
  }));
  // Each spelling finds the same zone; winter and summer in both hemispheres.
  const cases = [
    { name: 'new york', zone: 'America/New_York', t: 1799971200, offset: -5 },
    { name: 'New_York', zone: 'America/New_York', t: 1815000000, offset: -4 },
    { name: '  AMERICA/new_YORK ', zone: 'America/New_York', t: 1799971200, offset: -5 },
    { name: 'sydney', zone: 'Australia/Sydney', t: 1799971200, offset: 11 },
    { name: 'Australia/Sydney', zone: 'Australia/Sydney', t: 1815000000, offset: 10 },
    { name: 'kolkata', zone: 'Asia/Kolkata', t: 1799971200, offset: 5.5 },
    { name: 'reykjavik', zone: 'Atlantic/Reykjavik', t: 1815000000, offset: 0 },
  ];
  for (const { name, zone, t, offset } of cases) {
    await page.goto(`${PAGE}?lat=52.5&lon=13.4&t=${t}`);
    await page.waitForSelector('body[data-ready="true"]');
    await page.fill('#place-name', name);
    await page.click('#find-place button[type="submit"]');
    await page.waitForFunction((z) => new URL(window.location.href).searchParams.get('place') === z, zone);
    assert.equal(await page.textContent('#zone'), `(${zone})`, name);
    const [, placeLat, placeLon] = places.find((p) => p[0] === zone);
    assert.equal(await page.inputValue('#latitude'), String(Math.round(placeLat * 1e4) / 1e4), name);
    // The calendar at the table's coordinates, as lunigrid reads them.
    assert.equal(await page.textContent('#date'),
      readBox(run('lunigrid', [String(placeLat), String(placeLon), String(t)])).date, name);
    const seen = await offsets();
    assert.ok(seen.length > 0, name);
    assert.deepEqual([...new Set(seen)], [offset], `${name} at ${t}`);
  }
  // The link keeps the place; typed coordinates leave it, and its zone.
  await page.goto(`${PAGE}?place=Asia/Tokyo&t=1799971200`);
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.textContent('#zone'), '(Asia/Tokyo)');
  await page.fill('#latitude', '35');
  await page.click('#place button[type="submit"]');
  const url = new URL(page.url());
  assert.equal(url.searchParams.get('place'), null);
  assert.equal(url.searchParams.get('lat'), '35');
  assert.equal(await page.textContent('#zone'), '(Europe/Berlin)');

  // A name that is no place's offers the nearest ones.
  await page.fill('#place-name', 'Tokio');
  await page.click('#find-place button[type="submit"]');
  assert.match(await page.textContent('#message'), /^No place is named "Tokio": perhaps .*Tokyo \(Asia\/Tokyo\)/);
  await page.goto(`${PAGE}?place=Atlantis`);
  await page.waitForSelector('body[data-ready="true"]');
  assert.match(await page.textContent('#message'), /^This place cannot be shown: no place is named "Atlantis"/);
  // A zone for typed coordinates, and one the browser does not know.
  await page.goto(`${PAGE}?lat=52.5&lon=13.4&tz=Asia/Tokyo&t=1799971200`);
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.textContent('#zone'), '(Asia/Tokyo)');
  assert.deepEqual([...new Set(await offsets())], [9]);
  await page.goto(`${PAGE}?lat=52.5&lon=13.4&tz=Mars/Olympus`);
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.textContent('#message'),
    'The time zone "Mars/Olympus" cannot be shown: this browser does not know it.');
  assert.deepEqual(problems, []);
  await context.close();
});

test('a decimal comma in the place fields reads as a point', async () => {
  const { page, context } = await open('?lat=0&lon=0&t=1700000000');
  await page.fill('#latitude', '52,5');
  await page.fill('#longitude', '-13,4');
  await page.click('#place button[type="submit"]');
  assert.equal(await page.textContent('#date'), readBox(run('lunigrid', ['52.5', '-13.4', '1700000000'])).date);
  assert.match(await page.textContent('#place-shown'), /52\.5\u00b0\u00a0N, 13\.4\u00b0\u00a0W/);
  // Two commas, or a comma beside a point, are no number.
  for (const text of ['52,5,1', '5.2,5']) {
    await page.fill('#latitude', text);
    await page.click('#place button[type="submit"]');
    assert.match(await page.textContent('#message'), /^This place cannot be shown: latitude/, text);
  }
  await context.close();
});

test('on a phone the first day of a Gregorian month reads "1 Jan"', async () => {
  for (const query of ['?lat=52.5&lon=13.4&t=1799971200', '?lat=52.5&lon=13.4&t=1700000000&solar']) {
    const { page, context } = await open(query, PHONE);
    const firsts = await page.$$eval('#days button.first-of-month .gregorian',
      (spans) => spans.map((span) => span.innerText.replace(/\s+/g, ' ').trim()));
    const months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
    assert.ok(firsts.length > 0, query);
    for (const text of firsts) assert.match(text, new RegExp(`^1 (${months.join('|')})$`), query);
    // Other days show the day of the month alone.
    const other = await page.$eval('#days button.day:not(.first-of-month) .gregorian', (span) => span.innerText.trim());
    assert.match(other, /^\d{1,2}$/, query);
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${query}: ${overflow} px too wide`);
    await context.close();
  }
});

// Days found with the package: Berlin's day with a moonrise found from the
// day before, New York's with one found from the day after, days without
// moonrise or without moonset, and a polar day with neither.
test('Moonrise-1 and Moonrise+1 are explained, and a day without moonrise or moonset says why', async () => {
  const cases = [
    { query: '?lat=52.5&lon=13.4&t=1808697600', row: 'Moonrise-1', note: /^Moonrise-1 is this day's moonrise as found from the same time one day earlier/ },
    { query: '?lat=40.7&lon=-74&t=1699099200', row: 'Moonrise+1', note: /^Moonrise\+1 is this day's moonrise as found from the same time one day later/ },
    { query: '?lat=52.5&lon=13.4&t=1801094400', note: /^No moonrise on this day: the Moon rises some 50 minutes later each day/ },
    { query: '?lat=52.5&lon=13.4&t=1799971200', note: /^No moonset on this day: the Moon sets some 50 minutes later each day/ },
    { query: '?lat=78.2&lon=15.6&t=1750000000', note: /^No moonrise and no moonset on this day: the Moon stays (above|below) the horizon all day/ },
    { query: '?lat=52.5&lon=13.4&t=1700000000', note: null },
  ];
  for (const { query, row, note } of cases) {
    const { page, context } = await open(query);
    const labels = await page.$$eval('#event-rows th', (ths) => ths.map((th) => [th.textContent, th.title]));
    const lines = await page.$$eval('#moonrise-note .note-line', (spans) => spans.map((span) => span.textContent));
    const hidden = await page.$eval('#moonrise-note', (p) => p.hidden);
    if (note === null) {
      assert.ok(hidden, query);
    } else {
      assert.ok(!hidden, query);
      assert.ok(lines.some((line) => note.test(line)), `${query}: ${lines.join(' | ')}`);
    }
    if (row) {
      const [, title] = labels.find(([label]) => label === row) || [];
      assert.match(title || '', note, query);
    } else {
      assert.ok(!labels.some(([label]) => /^Moonrise[+-]1$/.test(label)), query);
    }
    // Up or down all day: the Moon's altitude in the sky table agrees.
    const polar = lines.find((line) => line.startsWith('No moonrise and no moonset'));
    if (polar) {
      const altitude = Number((await page.textContent('#sky-rows tr[data-kind="moon"] td')).replace('\u2212', '-').replace('\u00b0', ''));
      assert.equal(polar.includes('above'), altitude > 0, `${query}: ${altitude}`);
    }
    await context.close();
  }
});

// The clock time the page shows for a place's instant is the one lunigrid
// gives in --json for the same place and instant ("local", with its offset,
// and "zone"), on both sides of daylight-saving changes in both hemispheres,
// for a place of zone.tab and across the day Samoa skipped. The zone's
// abbreviation is the browser's short name in the viewer's language, and may
// differ from the database's (docs/places-and-zones.md): it is not compared.
test('the page\'s clock agrees with lunigrid --tz for a place across offset changes', async () => {
  const at = (year, month, day, hours) => Date.UTC(year, month - 1, day, hours) / 1000;
  const changes = [
    ['Berlin', 'Europe/Berlin', at(2027, 3, 28, 1)], ['Berlin', 'Europe/Berlin', at(2027, 10, 31, 1)],
    ['Sydney', 'Australia/Sydney', at(2027, 4, 3, 16)], ['Sydney', 'Australia/Sydney', at(2027, 10, 2, 16)],
    ['new york', 'America/New_York', at(2027, 3, 14, 7)], ['new york', 'America/New_York', at(2027, 11, 7, 6)],
    ['reykjavik', 'Atlantic/Reykjavik', at(2027, 3, 28, 1)],
    // 29 December 2011, 23:59:59 at -10:00, then 31 December, 00:00 at +14:00.
    ['Apia', 'Pacific/Apia', at(2011, 12, 30, 10)],
  ];
  const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
  const two = (n) => String(n).padStart(2, '0');
  const { page, context, problems } = await open('?lat=52.5&lon=13.4&t=1700000000');
  const offsetsSeen = new Map();
  for (const [name, zone, change] of changes) {
    for (const t of [change - 3600, change - 1, change, change + 3600]) {
      await page.goto(`${PAGE}?place=${encodeURIComponent(name)}&t=${t}`);
      await page.waitForSelector('body[data-ready="true"]');
      // "Sun 28 Mar 2027, 03:00:00 CEST (Europe/Berlin),"
      const shown = await page.textContent('#local-instant');
      const parts = /(\d{1,2}) (\w+) (\d{4}), (\d\d):(\d\d):(\d\d) .* \(([^)]+)\),$/.exec(shown);
      assert.ok(parts, shown);
      const [day, monthName, year, hours, minutes, seconds] = parts.slice(1, 7);
      const month = MONTHS.indexOf(monthName.slice(0, 3)) + 1;
      const local = `${year}-${two(month)}-${two(day)}T${hours}:${minutes}:${seconds}`;
      const offset = (Date.UTC(Number(year), month - 1, Number(day), Number(hours), Number(minutes), Number(seconds)) / 1000 - t) / 60;
      const json = JSON.parse(run('lunigrid', ['--json', name, String(t)])).instant;
      assert.equal(json.zone, zone, name);
      assert.equal(parts[7], zone, shown);
      const [, programLocal, sign, offsetHours, offsetMinutes] = /^(.{19})([+-])(\d\d):(\d\d)$/.exec(json.local);
      assert.equal(local, programLocal, `${name} at ${t}: ${shown}`);
      assert.equal(offset, (sign === '-' ? -1 : 1) * (Number(offsetHours) * 60 + Number(offsetMinutes)), `${name} at ${t}`);
      offsetsSeen.set(zone, new Set([...(offsetsSeen.get(zone) || []), offset]));
    }
  }
  // Each change was crossed: two offsets a zone, one for Reykjavik.
  assert.deepEqual(Object.fromEntries([...offsetsSeen].map(([zone, seen]) => [zone, [...seen].sort((a, b) => a - b)])), {
    'Europe/Berlin': [60, 120], 'Australia/Sydney': [600, 660], 'America/New_York': [-300, -240],
    'Atlantic/Reykjavik': [0], 'Pacific/Apia': [-600, 840],
  });
  // A name lunigrid reads as the zone's own: --tz gives the same clock.
  const tz = JSON.parse(run('lunigrid', ['--json', '--tz', 'Pacific/Apia', '-13.83', '-171.75', String(at(2011, 12, 30, 10))]));
  assert.equal(tz.instant.local, '2011-12-31T00:00:00+14:00');
  assert.deepEqual(problems, []);
  await context.close();
});
