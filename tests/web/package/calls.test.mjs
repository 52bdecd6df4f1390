// The npm package as installed from its tarball into a project of its own:
// the ES module and the CommonJS entry, their answers against the native
// programs' and the library's published examples, the errors, and the
// arguments refused at the edge. Run by package_tests.cmake with node --test
// in the scratch project; LUNISOL_BIN names the folder of the programs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { load, LunisolError, LAST_PLACED_INSTANT, EVENT_KINDS, PHASE_KINDS, SEASON_KINDS, MONTH_KINDS } from 'lunisol';

const require = createRequire(import.meta.url);
const calendar = await load();
function assertSame(actual, expected, where = '') {
  if (actual !== null && expected !== null && typeof actual === 'object' && typeof expected === 'object') {
    assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort(), where);
    for (const key of Object.keys(expected)) {
      const at = `${where}.${key}`;
      assertSame(actual[key], expected[key], at);
    }
    return;
  }
  assert.equal(actual, expected, where);
}
const run = (program, args) => execFileSync(path.join(process.env.LUNISOL_BIN, program), args, { encoding: 'utf8' });

test('the library\'s worked examples', () => {
  assert.equal(calendar.formatDate('%h%y-%m-%d %c:%b', 1700000000, 13.4), '0123-11-01 97:39');
  assert.equal(calendar.dateAt(1700000000, 13.4).text, '0123-11-01 97:39');
  // A date alone is the local mean noon at the longitude: New York's.
  assert.equal(calendar.readInstant('2027-01-07', -74.01), Date.UTC(2027, 0, 7, 16, 56, 2) / 1000);
  assert.equal(LAST_PLACED_INSTANT, Date.UTC(3000, 11, 31, 23, 59, 59) / 1000);
});

// What the lunisol program prints for an instant, and what --instant gives
// back for the date, against the package.
test('dates and instants agree with the lunisol program', () => {
  const cases = [
    [1700000000, 13.4], [-10000000000, -74], [32535215999, 180], [0, -179.9], [1766358000, 151.21],
  ];
  for (const [t, lon] of cases) {
    const printed = run('lunisol', [String(lon), String(t)]).trim();
    const date = calendar.dateAt(t, lon);
    assert.equal(date.text, printed, `lunisol ${lon} ${t}`);
    const [day] = date.text.split(' ');
    const [seconds] = run('lunisol', ['--instant', String(lon), day]).split(' ');
    assert.equal(calendar.instantOf(day, lon), Number(seconds), day);
    // The same date by its fields, and the record's own bounds.
    assert.equal(calendar.instantOf({ year: date.year, month: date.month, day: date.day }, lon),
      calendar.instantOf(day, lon));
    assert.ok(date.dayStart <= t && t < date.nextDayStart);
  }
});

test('the calls answer what lunigrid --json prints', () => {
  const doc = JSON.parse(run('lunigrid', ['--json', '--ephem', '--precise', '--sky', '52.5', '13.4', '1700000000']));
  assertSame(calendar.document(1700000000, 13.4, 52.5, { events: true, riseSet: 'precise', sky: true }), doc);
  const events = calendar.dayEvents(1700000000, 13.4, 52.5, { riseSet: 'precise' });
  assert.deepEqual(events.filter((e) => e.kind !== 'current').map((e) => [e.kind, e.label, e.instant]),
    doc.events.map((e) => [e.kind, e.label, e.instant.unix]));
  assert.equal(calendar.solarNoon(1700000000, 13.4), doc.sky.solar_noon.instant.unix);
  const civil = doc.sky.sun_altitudes.find((a) => a.kind === 'civil_twilight');
  const crossings = calendar.sunCrossings(1700000000, 13.4, 52.5, { altitude: 'civil_twilight' });
  assert.deepEqual([crossings.morning, crossings.evening, crossings.path],
    [civil.morning.instant.unix, civil.evening.instant.unix, civil.path]);
  assertSame(calendar.skyPosition(1700000000, 13.4, 52.5, 'moon'), {
    altitudeDeg: doc.sky.moon.altitude_deg, refractedAltitudeDeg: doc.sky.moon.refracted_altitude_deg,
    azimuthDeg: doc.sky.moon.azimuth_deg });
  assertSame({ illuminatedFraction: calendar.moonIllumination(1700000000).illuminatedFraction },
    { illuminatedFraction: doc.sky.moon.illuminated_fraction });

  const grid = calendar.monthGrid(1700000000, 13.4);
  assert.deepEqual(grid.days.map((d) => d.gregorian), doc.month.days.map((d) => d.gregorian_date));
  assert.equal(grid.days[0].firstInstant, doc.month.first_instant.unix);
  assert.deepEqual(grid.weekdays, ['So', 'Me', 'Ve', 'Te', 'Ma', 'Ju', 'Sa', 'Lu']);
  const months = calendar.monthStarts(doc.month.first_instant.unix, doc.next_year.first_instant.unix + 1, 13.4);
  assert.equal(months[0].instant, doc.month.first_instant.unix);
  assert.equal(months[1].instant, doc.next_month.first_instant.unix);
  assert.equal(months.at(-1).instant, doc.next_year.first_instant.unix);
  assert.deepEqual(calendar.yearStarts(doc.month.first_instant.unix, doc.next_year.first_instant.unix + 1, 13.4)
    .map((m) => m.instant), [doc.next_year.first_instant.unix]);
});

test('phases and seasons lie in their range, in order', () => {
  const year = [Date.UTC(2027, 0, 1) / 1000, Date.UTC(2028, 0, 1) / 1000];
  const seasons = calendar.seasonsBetween(...year);
  assert.deepEqual(seasons.map((s) => s.kind),
    ['march_equinox', 'june_solstice', 'september_equinox', 'december_solstice']);
  assert.deepEqual(seasons.map((s) => s.label), ['March Equinox', 'June Solstice', 'September Equinox',
    'December Solstice']);
  const phases = calendar.phasesBetween(...year);
  assert.ok(phases.length >= 48 && phases.length <= 50, `${phases.length} phases`);
  const order = ['new_moon', 'first_quarter', 'full_moon', 'last_quarter'];
  for (let i = 1; i < phases.length; ++i) {
    assert.ok(phases[i - 1].instant < phases[i].instant);
    assert.equal(phases[i].kind, order[(order.indexOf(phases[i - 1].kind) + 1) % 4]);
  }
  assert.ok(phases.every((p) => p.instant >= year[0] && p.instant < year[1]));
});

// The names the package exports are those its calls answer with and the
// programs' documents write.
test('the exported names are the names the calls and the documents use', () => {
  for (const kind of MONTH_KINDS) {
    const printed = JSON.parse(run('lunisol', ['--json', ...(kind === 'solar' ? ['--solar'] : []), '13.4', '1700000000']));
    const date = calendar.dateAt(1700000000, 13.4, { kind });
    assert.deepEqual([printed.month_kind, printed.text], [kind, date.text]);
    assert.equal(date.kind, kind);
    assert.equal(calendar.monthsOfYear(1700000000, 13.4, { kind })[0].kind, kind);
    assert.equal(calendar.monthGrid(1700000000, 13.4, { kind }).date.kind, kind);
    assert.equal(calendar.document(1700000000, 13.4, 52.5, { kind }).month_kind, kind);
  }
  assert.equal(calendar.dateAt(1700000000, 13.4).kind, 'lunar');
  assert.equal(calendar.gridLayout(90, { kind: 'solar' }).weekdays.length, 10);
  // Every day of a year at places where the Moon rises late, early and not
  // at all: each event's kind is among EVENT_KINDS, and the phases among
  // them are PHASE_KINDS.
  const seen = new Set();
  for (const [lon, lat] of [[13.4, 52.5], [15.6, 78.2], [-147.7, 64.8]]) {
    for (let day = 0; day < 365; ++day) {
      for (const event of calendar.dayEvents(1767225600 + day * 86400, lon, lat)) seen.add(event.kind);
    }
  }
  assert.deepEqual([...seen].filter((kind) => !EVENT_KINDS.includes(kind)), []);
  assert.deepEqual(EVENT_KINDS.filter((kind) => PHASE_KINDS.includes(kind)), [...PHASE_KINDS]);
  assert.ok(PHASE_KINDS.every((kind) => seen.has(kind)) && seen.has('moonrise_next_day'), [...seen].join(' '));
  assert.deepEqual(calendar.seasonsBetween(1767225600, 1798761600).map((s) => s.kind), [...SEASON_KINDS]);
  assert.deepEqual(calendar.phasesBetween(1767225600, 1767225600 + 30 * 86400).map((p) => p.kind).sort(),
    [...PHASE_KINDS].sort());
  assert.deepEqual(EVENT_KINDS.filter((kind) => SEASON_KINDS.includes(kind)), [...SEASON_KINDS]);
  // The kinds of a document's sky are events too.
  const { sky } = calendar.document(1700000000, 13.4, 52.5, { sky: true });
  const skyKinds = [sky.solar_noon.kind, ...sky.sun_altitudes.flatMap((a) => [a.morning.kind, a.evening.kind])];
  assert.deepEqual(skyKinds.filter((kind) => !EVENT_KINDS.includes(kind)), []);
  assert.ok(Object.isFrozen(EVENT_KINDS) && calendar.MONTH_KINDS === MONTH_KINDS);
});

// Refusals of the library, with its code and reason; a Date, a bigint and
// a number name the same instant.
test('the library\'s errors carry its code and reason', () => {
  const refusals = [
    [() => calendar.dateAt(0, 540), 'invalid_longitude', 'longitude 540 is not a number of degrees in [-180, 180]'],
    [() => calendar.dayEvents(0, 0, NaN), 'invalid_latitude', null],
    [() => calendar.instantOf('0127-03-30', 13.4), 'no_such_date', null],
    [() => calendar.instantOf('127-03-00', 13.4), 'unreadable_date', null],
    [() => calendar.monthStarts(1700000000, 1600000000, 0), 'reversed_range', null],
    [() => calendar.dateAt(-20000000000, 0), 'instant_before_range', null],
    // Milliseconds, as Date.now() gives them: the reason says so.
    [() => calendar.dateAt(1700000000000, 13.4), 'instant_after_range',
      'instant 1700000000000 lies after the last instant placed (3000-12-31T23:59:59Z); it looks like ' +
      'milliseconds (2023-11-14T22:13:20Z): divide it by 1000'],
  ];
  for (const [call, code, reason] of refusals) {
    assert.throws(call, (error) => {
      assert.ok(error instanceof LunisolError && error instanceof Error);
      assert.equal(error.code, code);
      assert.equal(error.message, error.reason);
      if (reason) assert.equal(error.reason, reason);
      return true;
    }, code);
  }
  assert.deepEqual(calendar.dateAt(new Date(1700000000999), 13.4), calendar.dateAt(1700000000n, 13.4));
  assert.deepEqual(calendar.dateAt(1700000000.9, 13.4), calendar.dateAt(1700000000, 13.4));
});

// Memory the engine refuses to grow: the calendar's std::bad_alloc is an
// out_of_memory error, and the instance answers the next calls as before.
test('running out of memory is an out_of_memory error, and the instance goes on', async () => {
  const instance = await load();
  const everyPhase = () => instance.phasesBetween(-10000000000, 32503680000);
  const expected = calendar.phasesBetween(-10000000000, 32503680000);
  const grow = WebAssembly.Memory.prototype.grow;
  WebAssembly.Memory.prototype.grow = () => { throw new RangeError('no more memory'); };
  try {
    assert.throws(everyPhase, (error) => error instanceof LunisolError && error.code === 'out_of_memory');
    assert.equal(instance.dateAt(1700000000, 13.4).text, '0123-11-01 97:39');
  } finally {
    WebAssembly.Memory.prototype.grow = grow;
  }
  assert.deepEqual(everyPhase(), expected);
});

test('arguments of the wrong type are a TypeError, before the library sees them', () => {
  const choices = [
    [() => calendar.dateAt(0, 0, { kind: 'Solar' }), "kind must be 'lunar' or 'solar', not 'Solar'"],
    [() => calendar.monthStarts(0, 1, 0, { kind: true }), "kind must be 'lunar' or 'solar', not a boolean"],
    [() => calendar.dayEvents(0, 0, 0, { riseSet: 'exact' }), "riseSet must be 'one_step' or 'precise', not 'exact'"],
    [() => calendar.document(0, 0, 0, { riseSet: 1 }), "riseSet must be 'one_step' or 'precise', not a number"],
    [() => calendar.gridLayout(30, { kind: null }), "kind must be 'lunar' or 'solar', not null"],
    [() => calendar.sunCrossings(0, 0, 0, { altitude: 'dusk' }), "altitude must be 'sunrise_sunset', " +
      "'civil_twilight', 'nautical_twilight' or 'astronomical_twilight', not 'dusk'"],
  ];
  for (const [call, message] of choices) assert.throws(call, { name: 'TypeError', message });
  for (const call of [
    () => calendar.dateAt('1700000000', 13.4),
    () => calendar.dateAt(Infinity, 13.4),
    () => calendar.dateAt(0, '13.4'),
    () => calendar.skyPosition(0, 0, 0, 'mars'),
    () => calendar.instantOf({ year: 127, month: 1.5, day: 0 }, 0),
    () => calendar.formatDate(5, 0, 0),
  ]) {
    assert.throws(call, TypeError);
  }
});

test('the CommonJS entry loads the same calls', async () => {
  const cjs = require('lunisol');
  const other = await cjs.load();
  assert.equal(other.dateAt(1700000000, 13.4).text, '0123-11-01 97:39');
  assert.throws(() => other.dateAt(0, 999), cjs.LunisolError);
  assert.equal(cjs.LAST_PLACED_INSTANT, LAST_PLACED_INSTANT);
  // The constants before load(), as the ES module has them.
  assert.deepEqual([cjs.EVENT_KINDS, cjs.MONTH_KINDS, cjs.SEASON_KINDS], [EVENT_KINDS, MONTH_KINDS, SEASON_KINDS]);
});

test('load takes the WebAssembly as bytes or as a compiled module', async () => {
  const bytes = await readFile(require.resolve('lunisol/lunisol.wasm'));
  const compiled = await WebAssembly.compile(bytes);
  for (const wasm of [bytes, compiled]) {
    const other = await load({ wasm });
    assert.equal(other.dateAt(1700000000, 13.4).text, '0123-11-01 97:39');
  }
  await assert.rejects(load({ wasm: new Uint8Array([0, 97, 115, 109]) }));
});
