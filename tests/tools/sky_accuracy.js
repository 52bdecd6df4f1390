// How far the library's sky is from a high-precision ephemeris: reads what
// lunisol_sky_values prints, computes the same quantities with the npm
// package astronomy-engine (pinned in tests/tools/sky/package-lock.json), and
// prints the differences per quantity. Run through tests/tools/sky_accuracy.sh.
//
// Both sides mean the same thing:
//   - phases and seasons in TT compare the series alone; in UT each side
//     applies its own delta T (the reference's is Espenak and Meeus' fit to
//     the observations, a forecast after them);
//   - everything else runs with the library's delta T on both sides, so the
//     series are compared, not the models of the Earth's rotation;
//   - rise and set: the geocentric apparent altitude of the centre, without
//     refraction, at -0.83 degrees for the Sun and at 0.7275 times the
//     parallax less 34' for the Moon (the library's standard altitudes);
//     twilight at -6, -12 and -18 degrees; noon where the Sun's apparent
//     hour angle is zero and solar midnight where it is 180 degrees;
//   - positions apparent (true equator and equinox of date, light time and
//     aberration), the sky topocentric from sea level.
'use strict';

const Astronomy = require('astronomy-engine');
const { execFileSync } = require('child_process');
const fs = require('fs');

const DAY = 86400;
const J2000_UNIX = 946728000;  // 2000-01-01T12:00:00Z
const KM_PER_AU = Astronomy.KM_PER_AU;

function option(name, fallback) {
    const at = process.argv.indexOf('--' + name);
    return at > 0 ? process.argv[at + 1] : fallback;
}

const valuesProgram = option('values');
const fromYear = Number(option('from-year', '1900'));
const toYear = Number(option('to-year', '2100'));
const daysFrom = Number(option('days-from', '2023'));
const daysTo = Number(option('days-to', '2026'));
const latitudeStep = Number(option('latitude-step', '4'));
const latitudeLimit = Number(option('latitude-limit', '72'));
// With a number of days, the days from --days-from to --days-to are
// sampled, one every so many, instead of taken one after the other.
const every = Number(option('every', '0'));
// Also compares the rises and sets with the package's SearchRiseSet, its
// own definition: the upper limb from the surface of an oblate Earth, with
// its refraction.
const withSearchRiseSet = process.argv.includes('--search-rise-set');
// Writes every crossing the reference finds on each day at 60 to 72
// degrees into this file, for tests/data.
const crossingsPath = option('crossings', '');
const longitudes = option('longitudes', '-150,-75.5,0,13.4,100,179.5').split(',').map(Number);
const instantCount = Number(option('instants', '2000'));
const tablePath = option('table', '');
// Prints each event one side has and the other has not, for quantities whose
// name holds this text.
const listMisses = option('misses', '');

function run(args) {
    return execFileSync(valuesProgram, args, { maxBuffer: 1 << 30, encoding: 'latin1' }).split('\n').filter(Boolean);
}

const utDaysOf = (unix) => (unix - J2000_UNIX) / DAY;
const unixOfUt = (ut) => ut * DAY + J2000_UNIX;
const timeOfUnix = (unix) => Astronomy.MakeTime(utDaysOf(unix));
const utcText = (unix) => new Date(Math.round(unix) * 1000).toISOString().replace('.000Z', 'Z');
const wrap180 = (x) => ((x % 360) + 540) % 360 - 180;

// ---------------------------------------------------------------------------
// Statistics.

const quantities = new Map();

// A difference of the library from the reference, with where it was seen.
function record(name, unit, difference, where) {
    if (!quantities.has(name)) quantities.set(name, { unit, values: [], worst: null, counts: {} });
    const q = quantities.get(name);
    const size = Math.abs(difference);
    q.values.push(size);
    if (!q.worst || size > q.worst.size) q.worst = { size, difference, where };
}

// Counts a case that has no difference, under `what`; with no `what`, only
// makes the row.
function count(name, unit, what) {
    if (!quantities.has(name)) quantities.set(name, { unit, values: [], worst: null, counts: {} });
    const q = quantities.get(name);
    if (what) q.counts[what] = (q.counts[what] || 0) + 1;
}

function rank(sorted, fraction) {
    if (sorted.length === 0) return NaN;
    return sorted[Math.max(0, Math.ceil(fraction * sorted.length) - 1)];
}

function shown(value, unit) {
    if (!Number.isFinite(value)) return '-';
    if (unit === 's') return value < 10 ? value.toFixed(1) + ' s' : Math.round(value) + ' s';
    if (unit === '"') return value.toFixed(value < 10 ? 2 : 1) + '"';
    if (unit === 'km') return value.toFixed(1) + ' km';
    if (unit === 'deg') return value.toFixed(4) + '°';
    if (unit === 'fraction') return value.toExponential(1);
    return String(value);
}

const summaries = {};

function report() {
    const lines = ['| quantity | cases | median | 95 % | 99 % | largest | worst case | not matched |',
        '|---|---|---|---|---|---|---|---|'];
    for (const [name, q] of quantities) {
        const sorted = Float64Array.from(q.values).sort();
        const summary = {
            cases: sorted.length,
            median: rank(sorted, 0.5),
            p95: rank(sorted, 0.95),
            p99: rank(sorted, 0.99),
            max: sorted.length ? sorted[sorted.length - 1] : NaN,
        };
        summaries[name] = summary;
        const counts = Object.entries(q.counts).map(([k, v]) => `${v} ${k}`).join(', ');
        lines.push(`| ${name} | ${summary.cases} | ${shown(summary.median, q.unit)} | ${shown(summary.p95, q.unit)} | ` +
            `${shown(summary.p99, q.unit)} | ${shown(summary.max, q.unit)} | ` +
            `${q.worst ? q.worst.where + ' (' + shown(q.worst.difference, q.unit) + ')' : ''} | ${counts} |`);
    }
    console.log(lines.join('\n'));
}

// ---------------------------------------------------------------------------
// The table of reference values for tests/data/.

const table = [];
function tableRow(text) { table.push(text); }
// Every n-th case of a kind goes into the table.
const tableCounters = {};
function everyNth(kind, n) {
    tableCounters[kind] = (tableCounters[kind] || 0) + 1;
    return tablePath && tableCounters[kind] % n === 0;
}

// ---------------------------------------------------------------------------
// Phases, equinoxes and solstices: the reference's own delta T.

// The excess of the Moon's apparent geocentric ecliptic longitude over the
// Sun's (true ecliptic and equinox of date, aberration included), less the
// phase's angle, in (-180, 180]: the almanacs' and Meeus' definition of the
// phases. (The package's own SearchMoonPhase takes the Sun without
// aberration, which puts the phases some 40 s later.)
function elongation(time) {
    const rotation = Astronomy.Rotation_EQJ_ECT(time);
    const longitude = (body) => Astronomy.SphereFromVector(Astronomy.RotateVector(rotation, Astronomy.GeoVector(body, time, true))).lon;
    return longitude(Astronomy.Body.Moon) - longitude(Astronomy.Body.Sun);
}

// The instant (AstroTime) of the phase of `angle` degrees nearest to the
// Julian day TT jde, within a quarter of a day.
function phaseNear(angle, jde) {
    const f = (tt) => wrap180(elongation(Astronomy.AstroTime.FromTerrestrialTime(tt)) - angle);
    const tt = root(f, jde - 2451545 - 0.25, jde - 2451545 + 0.25);
    return Astronomy.AstroTime.FromTerrestrialTime(tt);
}

function series() {
    const phaseNames = ['new moon', 'first quarter', 'full moon', 'last quarter'];
    const seasonNames = ['March equinox', 'June solstice', 'September equinox', 'December solstice'];
    const deltaT = [];
    for (const line of run(['series', String(fromYear), String(toYear)])) {
        const f = line.split(' ');
        if (f[0] === 'phase') {
            const k = Number(f[1]), phase = Number(f[2]), jde = Number(f[3]), ut = Number(f[4]);
            const year = 2000 + k / 12.3685;
            if (year < fromYear || year >= toYear + 1) continue;
            const found = phaseNear(phase * 90, jde);
            const where = `${phaseNames[phase]} ${utcText(ut)}`;
            const tt = (jde - 2451545 - found.tt) * DAY;
            record('moon phases, TT', 's', tt, where);
            record('moon phases, UT', 's', ut - unixOfUt(found.ut), where);
            if (year < 2024) record('moon phases 1900-2023, UT', 's', ut - unixOfUt(found.ut), where);
            if (everyNth('phase', 251)) tableRow(`phase_tt ${f[1]} ${phase} ${(found.tt + 2451545).toFixed(7)}`);
        } else if (f[0] === 'season') {
            const year = Number(f[1]), event = Number(f[2]), jde = Number(f[3]), ut = Number(f[4]);
            const s = Astronomy.Seasons(year);
            const found = [s.mar_equinox, s.jun_solstice, s.sep_equinox, s.dec_solstice][event];
            const where = `${seasonNames[event]} ${utcText(ut)}`;
            record('equinoxes and solstices, TT', 's', (jde - 2451545 - found.tt) * DAY, where);
            record('equinoxes and solstices, UT', 's', ut - unixOfUt(found.ut), where);
            if (year < 2024) record('equinoxes and solstices 1900-2023, UT', 's', ut - unixOfUt(found.ut), where);
            if (everyNth('season', 45)) tableRow(`season_tt ${year} ${event} ${(found.tt + 2451545).toFixed(7)}`);
        } else if (f[0] === 'deltat') {
            deltaT.push([Number(f[1]), Number(f[2])]);
        }
    }
    for (const [year, seconds] of deltaT) {
        if (year < fromYear || year > toYear || Math.abs(year * 4 - Math.round(year * 4)) > 1e-9) continue;
        const ut = (year - 2000) * 365.25 - 0.5;  // the library counts Julian years from 1970.0
        record('delta T, the two models', 's', seconds - Astronomy.DeltaT_EspenakMeeus(ut), `${year}`);
    }
    return deltaT;
}

// From here on the reference takes the library's delta T, read from its table
// every 0.01 year and interpolated linearly.
function useDeltaT(deltaT) {
    const first = deltaT[0][0];
    Astronomy.SetDeltaTFunction((ut) => {
        const year = (ut + 10957.5) / 365.25 + 1970;
        const at = (year - first) * 100;
        const i = Math.max(0, Math.min(deltaT.length - 2, Math.floor(at)));
        const fraction = at - i;
        return deltaT[i][1] + (deltaT[i + 1][1] - deltaT[i][1]) * fraction;
    });
}

// ---------------------------------------------------------------------------
// The Sun and the Moon on a grid of instants, geocentric apparent, and
// Lagrange's four-point interpolation between the points: its error, checked
// below, stays far under a millisecond of time.

const GRID_STEP = 1 / 144;  // ten minutes, in days

function apparent(body, time) {
    const vector = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(time), Astronomy.GeoVector(body, time, true));
    return Astronomy.EquatorFromVector(vector);
}

function makeGrid(fromUnix, toUnix) {
    const first = utDaysOf(fromUnix);
    const n = Math.ceil((utDaysOf(toUnix) - first) / GRID_STEP) + 1;
    const grid = {
        first, n,
        sunRa: new Float64Array(n), sunDec: new Float64Array(n),
        moonRa: new Float64Array(n), moonDec: new Float64Array(n), moonKm: new Float64Array(n),
        // Apparent sidereal time less its mean rate, so that it varies slowly.
        sidereal: new Float64Array(n),
    };
    let sunRaLast = null, moonRaLast = null, siderealLast = null;
    const unwrap = (value, last) => (last === null ? value : last + wrap180(value - last));
    for (let i = 0; i < n; ++i) {
        const ut = first + i * GRID_STEP;
        const time = Astronomy.MakeTime(ut);
        const sun = apparent(Astronomy.Body.Sun, time);
        const moon = apparent(Astronomy.Body.Moon, time);
        grid.sunRa[i] = sunRaLast = unwrap(sun.ra * 15, sunRaLast);
        grid.sunDec[i] = sun.dec;
        grid.moonRa[i] = moonRaLast = unwrap(moon.ra * 15, moonRaLast);
        grid.moonDec[i] = moon.dec;
        grid.moonKm[i] = moon.dist * KM_PER_AU;
        grid.sidereal[i] = siderealLast = unwrap(Astronomy.SiderealTime(time) * 15 - 360.98564736629 * ut, siderealLast);
    }
    return grid;
}

function interpolate(values, grid, ut) {
    const x = (ut - grid.first) / GRID_STEP;
    const i = Math.min(Math.max(Math.floor(x), 1), grid.n - 3);
    const p = x - i;
    const y0 = values[i - 1], y1 = values[i], y2 = values[i + 1], y3 = values[i + 2];
    return -p * (p - 1) * (p - 2) / 6 * y0 + (p + 1) * (p - 1) * (p - 2) / 2 * y1
        - (p + 1) * p * (p - 2) / 2 * y2 + (p + 1) * p * (p - 1) / 6 * y3;
}

function hourAngle(grid, ut, longitude, ra) {
    return interpolate(grid.sidereal, grid, ut) + 360.98564736629 * ut + longitude - ra;
}

function altitude(latitude, dec, h) {
    const r = Math.PI / 180;
    return Math.asin(Math.sin(latitude * r) * Math.sin(dec * r) + Math.cos(latitude * r) * Math.cos(dec * r) * Math.cos(h * r)) / r;
}

// The altitude of the body's centre less its altitude of rise and set.
function sunAbove(grid, ut, longitude, latitude, h0) {
    const ra = interpolate(grid.sunRa, grid, ut);
    return altitude(latitude, interpolate(grid.sunDec, grid, ut), hourAngle(grid, ut, longitude, ra)) - h0;
}

function moonAbove(grid, ut, longitude, latitude) {
    const ra = interpolate(grid.moonRa, grid, ut);
    const km = interpolate(grid.moonKm, grid, ut);
    const h0 = 0.7275 * Math.asin(6378.14 / km) * 180 / Math.PI - 34 / 60;
    return altitude(latitude, interpolate(grid.moonDec, grid, ut), hourAngle(grid, ut, longitude, ra)) - h0;
}

// The root of f in [a, b], f(a) and f(b) of opposite signs, to 1 ms.
function root(f, a, b) {
    let fa = f(a);
    for (let i = 0; i < 60 && (b - a) * DAY > 0.001; ++i) {
        const m = (a + b) / 2;
        const fm = f(m);
        if ((fm < 0) === (fa < 0)) { a = m; fa = fm; } else { b = m; }
    }
    return (a + b) / 2;
}

// Every crossing of f through zero over the grid, as [unix, rising].
function crossings(grid, f) {
    const found = [];
    let last = f(grid.first + GRID_STEP);
    for (let i = 2; i < grid.n - 2; ++i) {
        const ut = grid.first + i * GRID_STEP;
        const value = f(ut);
        if ((value < 0) !== (last < 0)) found.push([unixOfUt(root(f, ut - GRID_STEP, ut)), value >= 0]);
        last = value;
    }
    return found;
}

function checkInterpolation(grid) {
    let worst = 0;
    for (let j = 0; j < 200; ++j) {
        const ut = grid.first + (2 + (grid.n - 5) * (j + 0.5) / 200) * GRID_STEP;
        const time = Astronomy.MakeTime(ut);
        const moon = apparent(Astronomy.Body.Moon, time);
        worst = Math.max(worst, Math.abs(wrap180(interpolate(grid.moonRa, grid, ut) - moon.ra * 15)) * 3600,
            Math.abs(interpolate(grid.moonDec, grid, ut) - moon.dec) * 3600);
    }
    console.log(`(interpolation between the ten-minute grid points: at most ${worst.toExponential(1)}" on the Moon)`);
}

// ---------------------------------------------------------------------------
// Solar midnight and noon, rise and set, twilight.

const SUN_ALTITUDES = [-0.83, -6, -12, -18];
const SUN_NAMES = ['sunrise and sunset', 'civil twilight', 'nautical twilight', 'astronomical twilight'];

function band(latitude) { return Math.abs(latitude) <= 60 ? 'latitudes to 60' : 'latitudes 60 to 72'; }

function nearest(list, unix) {
    let lo = 0, hi = list.length;
    while (lo < hi) { const mid = (lo + hi) >> 1; if (list[mid] < unix) lo = mid + 1; else hi = mid; }
    let best = null;
    for (const i of [lo - 1, lo]) {
        if (i >= 0 && i < list.length && (best === null || Math.abs(list[i] - unix) < Math.abs(best - unix))) best = list[i];
    }
    return best;
}

// The library's events of one kind on a day against the reference's
// crossings of the same direction: each library event with the nearest
// crossing within six hours that no other event of the day took, the rest
// counted apart. A crossing of the day that no event took is "seen, not
// listed", and how long the body stays up (or down) beside it, to the
// nearest crossing the other way, is recorded under the name with ": time
// up or down beside a crossing not listed".
function compare(name, libraryEvents, referenceList, start, end, where, tableKind, dayEvents = [], opposite = [],
    libraryOpposite = []) {
    const paired = new Set();
    for (const event of libraryEvents) {
        let match = null;
        for (const unix of between(referenceList, event.instant - 6 * 3600, event.instant + 6 * 3600)) {
            if (!paired.has(unix) && (match === null || Math.abs(unix - event.instant) < Math.abs(match - event.instant))) match = unix;
        }
        if (match === null) {
            count(name, 's', 'listed, not seen');
            record(`${name}: time up or down beside a crossing listed, not seen`, 's',
                besideTime(event.instant, libraryOpposite), `${utcText(event.instant)} ${where}`);
            if (listMisses && name.includes(listMisses)) console.log(`${name}: listed, not seen: ${utcText(event.instant)} ${where}, day ${utcText(start)} to ${utcText(end)}`);
            continue;
        }
        paired.add(match);
        record(name, 's', event.instant - match, `${utcText(event.instant)} ${where}`);
        if (/^(sun|moon)(rise|set), precise, latitudes 60 to 72$/.test(name)) {
            pairedHigh.push({ difference: Math.abs(event.instant - match), beside: besideTime(match, opposite) });
        }
        if (tableKind && everyNth(tableKind, 12000)) tableRow(`${tableKind} ${event.row} ${match.toFixed(1)}`);
    }
    for (const unix of between(referenceList, start, end)) {
        if (paired.has(unix)) continue;
        if (dayEvents.some((e) => Math.abs(e.instant - unix) <= 2)) {
            count(name, 's', 'seen on the second of another event');
            continue;
        }
        // Within seconds of midnight the library may put it on the
        // neighbouring day, which lists it.
        if (unix - start < EDGE_S || end - unix < EDGE_S) {
            count(name, 's', `seen within ${EDGE_S} s of the day's end`);
            continue;
        }
        count(name, 's', 'seen, not listed');
        record(`${name}: time up or down beside a crossing not listed`, 's', besideTime(unix, opposite), `${utcText(unix)} ${where}`);
        if (listMisses && name.includes(listMisses)) {
            console.log(`${name}: seen, not listed: ${utcText(unix)} ${where}, day ${utcText(start)} to ${utcText(end)}, listed ${libraryEvents.map((e) => utcText(e.instant)).join(' ')}`);
        }
    }
}

// The precise rises and sets at 60 to 72 degrees that matched the
// reference's: how far apart, and how long the body stays up or down
// beside the crossing.
const pairedHigh = [];

const EDGE_S = 30;

// How long the body stays on one side of the horizon next to a crossing:
// to the nearest crossing the other way, before or after it.
function besideTime(unix, opposite) {
    const near = nearest(opposite, unix);
    return near === null ? Infinity : Math.abs(near - unix);
}

function between(list, from, to) {
    let lo = 0, hi = list.length;
    while (lo < hi) { const mid = (lo + hi) >> 1; if (list[mid] < from) lo = mid + 1; else hi = mid; }
    const out = [];
    for (let i = lo; i < list.length && list[i] <= to; ++i) out.push(list[i]);
    return out;
}

// Every rise (up) and set (down) of the body that the package's
// SearchRiseSet finds from `from` to `to` (Unix s) at the place, from sea
// level.
function searchRiseSet(body, longitude, latitude, from, to) {
    const observer = new Astronomy.Observer(latitude, longitude, 0);
    const out = { up: [], down: [] };
    for (const [direction, list] of [[+1, out.up], [-1, out.down]]) {
        let time = timeOfUnix(from);
        for (;;) {
            const found = Astronomy.SearchRiseSet(body, observer, direction, time, (to - unixOfUt(time.ut)) / DAY);
            if (!found) break;
            const unix = unixOfUt(found.ut);
            if (unix > to) break;
            list.push(unix);
            time = found.AddDays(60 / DAY);
        }
    }
    return out;
}

function days() {
    const from = Date.UTC(daysFrom, 0, 1) / 1000;
    const to = Date.UTC(daysTo, 0, 1) / 1000;
    const place = [String(latitudeStep), String(latitudeLimit), ...longitudes.map(String)];
    if (every > 0) {
        // One batch of lines per sampled day, each with a grid of its own.
        const lines = run(['sampled', String(from), String(to), String(every), ...place]);
        let batch = [];
        let checked = false;
        const finish = () => {
            if (batch.length === 0) return;
            const instant = Number(batch[0].split(' ')[1]);
            const grid = makeGrid(instant - 3 * DAY, instant + 3 * DAY);
            if (!checked) checkInterpolation(grid);
            checked = true;
            judgeDays(batch.slice(1), grid);
            batch = [];
        };
        for (const line of lines) {
            if (line.startsWith('sample ')) finish();
            batch.push(line);
        }
        finish();
    } else {
        const grid = makeGrid(from - 3 * DAY, to + 3 * DAY);
        checkInterpolation(grid);
        judgeDays(run(['days', String(from), String(to), ...place]), grid);
    }
}

const crossingRows = [];

// The library's days (the lines lunisol_sky_values prints for them) against
// the reference over the grid that covers them.
function judgeDays(lines, grid) {
    // The reference's crossings for each place, found once over the grid.
    const referenceOf = new Map();
    const reference = (longitude, latitude, from, to) => {
        const key = `${longitude} ${latitude}`;
        if (!referenceOf.has(key)) {
            const split = (list) => ({ up: list.filter((c) => c[1]).map((c) => c[0]), down: list.filter((c) => !c[1]).map((c) => c[0]) });
            referenceOf.clear();  // one place at a time: the days come place by place within a longitude
            referenceOf.set(key, {
                moon: split(crossings(grid, (ut) => moonAbove(grid, ut, longitude, latitude))),
                sun: SUN_ALTITUDES.map((h0) => split(crossings(grid, (ut) => sunAbove(grid, ut, longitude, latitude, h0)))),
                searched: withSearchRiseSet ? {
                    moon: searchRiseSet(Astronomy.Body.Moon, longitude, latitude, from - 3600, to + 3600),
                    sun: searchRiseSet(Astronomy.Body.Sun, longitude, latitude, from - 3600, to + 3600),
                } : null,
            });
        }
        return referenceOf.get(key);
    };

    // The library prints day by day, latitude by latitude; gather them per
    // place first.
    const places = new Map();
    let day = null, place = null;
    for (const line of lines) {
        const f = line.split(' ');
        if (f[0] === 'day') {
            day = { longitude: Number(f[1]), start: Number(f[2]), end: Number(f[3]), noonSeries: Number(f[4]), noonPrecise: Number(f[5]) };
            const ha = (unix) => wrap180(hourAngle(grid, utDaysOf(unix), day.longitude, interpolate(grid.sunRa, grid, utDaysOf(unix))));
            // The transit, or with 180 degrees the lower transit, nearest to an instant.
            const transitAt = (unix, angle) => unixOfUt(root((ut) => wrap180(ha(unixOfUt(ut)) - angle), utDaysOf(unix - 3600), utDaysOf(unix + 3600)));
            const noon = transitAt(day.noonPrecise, 0);
            const where = `at ${day.longitude}`;
            record('solar midnight (the day\'s start)', 's', day.start - transitAt(day.start, 180), `${utcText(day.start)} ${where}`);
            record('solar noon, one step', 's', day.noonSeries - transitAt(day.noonSeries, 0), `${utcText(day.noonSeries)} ${where}`);
            record('solar noon, precise', 's', day.noonPrecise - noon, `${utcText(day.noonPrecise)} ${where}`);
            if (everyNth('noon', 200)) tableRow(`noon ${day.start + DAY / 2} ${day.longitude} ${noon.toFixed(1)}`);
        } else if (f[0] === 'place') {
            const latitude = Number(f[1]);
            const key = `${day.longitude} ${latitude}`;
            if (!places.has(key)) places.set(key, []);
            place = { day, latitude, events: [[], []], sun: [] };
            places.get(key).push(place);
        } else if (f[0] === 'event') {
            place.events[Number(f[1])].push({ kind: f[2], instant: Number(f[3]) });
        } else if (f[0] === 'sun') {
            place.sun[Number(f[1])] = { morning: f[2] === '-' ? null : Number(f[2]), evening: f[3] === '-' ? null : Number(f[3]), path: f[4] };
        }
    }

    const methods = ['one step', 'precise'];
    const definitions = withSearchRiseSet ? ['', ', SearchRiseSet'] : [''];
    // The rows in this order, the lower latitudes first.
    for (const b of ['latitudes to 60', 'latitudes 60 to 72']) {
        for (const d of definitions) {
            for (const m of methods) {
                for (const kind of ['sunrise', 'sunset', 'moonrise', 'moonset']) count(`${kind}, ${m}, ${b}${d}`, 's', null);
            }
        }
        for (let a = 1; a < 4; ++a) {
            for (const side of ['dawn', 'dusk']) count(`${SUN_NAMES[a]}, ${b}, ${side}`, 's', null);
        }
    }
    for (const [key, list] of places) {
        const [longitude, latitude] = key.split(' ').map(Number);
        const ref = reference(longitude, latitude, list[0].day.start, list[list.length - 1].day.end);
        const where = `${latitude} ${longitude}`;
        const b = band(latitude);
        for (const p of list) {
            const { start, end } = p.day;
            const mid = start + DAY / 2;
            for (let m = 0; m < 2; ++m) {
                const of = (kinds) => p.events[m].filter((e) => kinds.includes(e.kind))
                    .map((e) => ({ ...e, row: `${e.kind} ${mid} ${longitude} ${latitude}` }));
                const tableKind = m === 1 ? 'rise_set' : '';
                const all = p.events[m];
                const rises = of(['moonrise', 'moonrise_next_day', 'moonrise_previous_day']);
                for (const d of definitions) {
                    const sun = d ? ref.searched.sun : ref.sun[0];
                    const moon = d ? ref.searched.moon : ref.moon;
                    const kindOfTable = d ? '' : tableKind;
                    const at = (list) => list.map((e) => e.instant);
                    compare(`sunrise, ${methods[m]}, ${b}${d}`, of(['sunrise']), sun.up, start, end, where, kindOfTable, all, sun.down, at(of(['sunset'])));
                    compare(`sunset, ${methods[m]}, ${b}${d}`, of(['sunset']), sun.down, start, end, where, kindOfTable, all, sun.up, at(of(['sunrise'])));
                    compare(`moonrise, ${methods[m]}, ${b}${d}`, rises, moon.up, start, end, where, kindOfTable, all, moon.down, at(of(['moonset'])));
                    compare(`moonset, ${methods[m]}, ${b}${d}`, of(['moonset']), moon.down, start, end, where, kindOfTable, all, moon.up, at(rises));
                }
            }
            if (crossingsPath && Math.abs(latitude) >= 60) {
                const tokens = [];
                const add = (kind, list, opposite) => {
                    for (const unix of between(list, start, end)) {
                        const beside = besideTime(unix, opposite);
                        tokens.push([unix, `${kind}@${unix.toFixed(1)}/${Number.isFinite(beside) ? Math.round(beside) : '-'}`]);
                    }
                };
                add('sunrise', ref.sun[0].up, ref.sun[0].down);
                add('sunset', ref.sun[0].down, ref.sun[0].up);
                add('moonrise', ref.moon.up, ref.moon.down);
                add('moonset', ref.moon.down, ref.moon.up);
                tokens.sort((x, y) => x[0] - y[0]);
                crossingRows.push(`day ${mid} ${longitude} ${latitude} ${start} ${end}${tokens.map((t) => ' ' + t[1]).join('')}`);
            }
            for (let a = 1; a < 4; ++a) {
                const s = p.sun[a];
                const name = `${SUN_NAMES[a]}, ${b}`;
                const events = [];
                if (s.morning !== null) events.push({ instant: s.morning });
                compare(name + ', dawn', events, ref.sun[a].up, start, end, where, '', [], ref.sun[a].down);
                const evening = s.evening === null ? [] : [{ instant: s.evening }];
                compare(name + ', dusk', evening, ref.sun[a].down, start, end, where, '', [], ref.sun[a].up);
                // The reason given for a missing time against the reference.
                if (s.path !== 'crosses') {
                    const seen = between(ref.sun[a].up, start, end).length + between(ref.sun[a].down, start, end).length;
                    if (seen > 0) count(name + ', dawn', 's', `"${s.path}" on a day with a crossing`);
                }
                if (everyNth('twilight', 10000)) {
                    tableRow(`twilight ${a} ${mid} ${longitude} ${latitude} ${nearestText(ref.sun[a].up, s.morning)} ${nearestText(ref.sun[a].down, s.evening)}`);
                }
            }
        }
    }
}

function nearestText(list, unix) {
    if (unix === null) return '-';
    const match = nearest(list, unix);
    return match === null || Math.abs(match - unix) > 6 * 3600 ? '-' : match.toFixed(1);
}

// ---------------------------------------------------------------------------
// Positions at instants.

function separation(ra1, dec1, ra2, dec2) {
    const r = Math.PI / 180;
    const c = Math.sin(dec1 * r) * Math.sin(dec2 * r) + Math.cos(dec1 * r) * Math.cos(dec2 * r) * Math.cos((ra1 - ra2) * r);
    // Haversine form, for the small angles here.
    const s = Math.sin((dec1 - dec2) * r / 2) ** 2 + Math.cos(dec1 * r) * Math.cos(dec2 * r) * Math.sin((ra1 - ra2) * r / 2) ** 2;
    return (c > 0.5 ? 2 * Math.asin(Math.sqrt(s)) : Math.acos(c)) / r * 3600;
}

function instants() {
    for (const line of run(['instants', String(instantCount), '1'])) {
        const f = line.split(' ');
        const unix = Number(f[1 + (f[0] === 'sky' ? 1 : 0)]);
        const where = utcText(unix);
        if (f[0] === 'moon' || f[0] === 'sunpos') {
            const time = Astronomy.AstroTime.FromTerrestrialTime(Number(f[2]) - 2451545);
            const body = f[0] === 'moon' ? Astronomy.Body.Moon : Astronomy.Body.Sun;
            const ref = apparent(body, time);
            const name = f[0] === 'moon' ? 'the Moon\'s apparent place' : 'the Sun\'s apparent place';
            record(name, '"', separation(Number(f[3]), Number(f[4]), ref.ra * 15, ref.dec), where);
            if (f[0] === 'moon') {
                record('the Moon\'s distance', 'km', Number(f[5]) - ref.dist * KM_PER_AU, where);
                if (everyNth('moon', 50)) tableRow(`moon_position ${f[2]} ${(ref.ra * 15).toFixed(7)} ${ref.dec.toFixed(7)} ${(ref.dist * KM_PER_AU).toFixed(2)}`);
            } else if (everyNth('sunpos', 50)) {
                tableRow(`sun_position ${f[2]} ${(ref.ra * 15).toFixed(7)} ${ref.dec.toFixed(7)}`);
            }
        } else if (f[0] === 'lit') {
            const time = timeOfUnix(unix);
            const ill = Astronomy.Illumination(Astronomy.Body.Moon, time);
            record('the Moon\'s illuminated fraction', 'fraction', Number(f[2]) - ill.phase_fraction, where);
            record('the Moon\'s phase angle', 'deg', Number(f[3]) - ill.phase_angle, where);
            // The new moon before, found by the package and refined to the
            // apparent definition above.
            let newMoon = phaseNear(0, Astronomy.SearchMoonPhase(0, time.AddDays(1), -31).tt + 2451545);
            if (newMoon.ut > time.ut) newMoon = phaseNear(0, Astronomy.SearchMoonPhase(0, newMoon.AddDays(-1), -31).tt + 2451545);
            const age = time.ut - newMoon.ut;
            record('the Moon\'s age', 's', (Number(f[4]) - age) * DAY, where);
            const waxing = ((elongation(time) % 360) + 360) % 360 < 180;
            if ((Number(f[5]) === 1) !== waxing) count('the Moon\'s age', 's', 'waxing differs');
            if (everyNth('lit', 50)) tableRow(`illumination ${unix} ${ill.phase_fraction.toFixed(7)} ${ill.phase_angle.toFixed(5)} ${age.toFixed(6)}`);
        } else if (f[0] === 'sky') {
            const body = f[1] === '1' ? Astronomy.Body.Moon : Astronomy.Body.Sun;
            const longitude = Number(f[3]), latitude = Number(f[4]);
            const observer = new Astronomy.Observer(latitude, longitude, 0);
            const time = timeOfUnix(unix);
            const eq = Astronomy.Equator(body, time, observer, true, true);
            const plain = Astronomy.Horizon(time, observer, eq.ra, eq.dec);
            const bent = Astronomy.Horizon(time, observer, eq.ra, eq.dec, 'normal');
            const name = body === Astronomy.Body.Moon ? 'the Moon' : 'the Sun';
            const at = `${where} at ${latitude.toFixed(2)} ${longitude.toFixed(2)}`;
            const alt = Number(f[5]), refracted = Number(f[6]), az = Number(f[7]);
            record(`${name}'s altitude`, '"', (alt - plain.altitude) * 3600, at);
            // The azimuth as an angle on the sky; it has no meaning at the zenith.
            record(`${name}'s azimuth, times cos(altitude)`, '"', wrap180(az - plain.azimuth) * Math.cos(plain.altitude * Math.PI / 180) * 3600, at);
            if (plain.altitude >= -1) record(`${name}'s refracted altitude, above -1 degree`, '"', (refracted - bent.altitude) * 3600, at);
            if (everyNth('sky' + f[1], 50)) {
                const lifted = plain.altitude >= -1 ? bent.altitude.toFixed(6) : '-';
                tableRow(`sky ${f[1]} ${unix} ${longitude} ${latitude} ${plain.altitude.toFixed(6)} ${plain.azimuth.toFixed(6)} ${lifted}`);
            }
        }
    }
}

// The refraction of the air, formula against formula, for true altitudes
// from -1 degree, where both stop bending the light as the horizon does.
function refraction() {
    for (const line of run(['refraction'])) {
        const f = line.split(' ');
        const altitude = Number(f[1]);
        const reference = Astronomy.Refraction('normal', altitude);
        record('refraction, -1 to 90 degrees', '"', (Number(f[2]) - reference) * 3600, `at ${altitude} degrees`);
        if (everyNth('refraction', 40)) tableRow(`refraction ${f[1]} ${reference.toFixed(8)}`);
    }
}

// ---------------------------------------------------------------------------

const started = Date.now();
const deltaT = series();
useDeltaT(deltaT);
instants();
refraction();
days();
const referencePackage = require('path').join(require('path').dirname(require.resolve('astronomy-engine')), 'package.json');
console.log(`astronomy-engine ${JSON.parse(fs.readFileSync(referencePackage, 'utf8')).version}, ` +
    `run ${new Date().toISOString().slice(0, 10)}, ${((Date.now() - started) / 1000).toFixed(0)} s`);
report();
if (tablePath) writeTable(referencePackage);
if (crossingsPath) writeCrossings(referencePackage);

// Every crossing of the Sun and the Moon that the reference finds in each
// day at 60 to 72 degrees, for tests/unit/sky_accuracy_test.cpp. The
// short-visibility bound: the longest time up or down beside a crossing
// that the precise listing left out, rounded up to a minute; the tolerance:
// 1.5 times the largest difference of a precise rise or set from the
// reference's where the body stays up and down longer than that.
function writeCrossings(referencePackage) {
    const missed = ['sunrise', 'sunset', 'moonrise', 'moonset']
        .map((k) => quantities.get(`${k}, precise, latitudes 60 to 72: time up or down beside a crossing not listed`))
        .filter(Boolean).flatMap((q) => q.values);
    const extra = ['sunrise', 'sunset', 'moonrise', 'moonset']
        .map((k) => quantities.get(`${k}, precise, latitudes 60 to 72`))
        .filter(Boolean).reduce((sum, q) => sum + (q.counts['listed, not seen'] || 0), 0);
    const short = Math.ceil(Math.max(60, ...missed) / 60) * 60;
    const largestBeyond = (beside) => Math.max(...pairedHigh.filter((p) => p.beside >= beside).map((p) => p.difference));
    const largest = largestBeyond(short);
    const largestHour = largestBeyond(3600);
    const lines = [
        `# Every sunrise, sunset, moonrise and moonset of the npm package astronomy-engine`,
        `# ${JSON.parse(fs.readFileSync(referencePackage, 'utf8')).version} in calendar days at 60 to 72 degrees, for`,
        `# tests/unit/sky_accuracy_test.cpp, written by`,
        `#   tests/tools/sky_accuracy.sh build ${process.argv.slice(2).filter((a, i, all) => all[i - 1] !== '--values' && a !== '--values').join(' ')}`,
        `# on ${new Date().toISOString().slice(0, 10)} with the library's definition of rise and set (the centre seen`,
        `# from the centre of the Earth at its standard altitude) and delta T.`,
        `#`,
        `# short SECONDS: the precise listing left out only crossings beside which the`,
        `#   body stays up or down for less than this (${missed.length} of them), rounded up to a minute.`,
        `# tolerance SECONDS BESIDE: 1.5 times the largest difference of a precise rise or`,
        `#   set from the reference's where the body stays up and down BESIDE s or longer`,
        `#   (${largest.toFixed(1)} s beyond the short ones, ${largestHour.toFixed(1)} s beyond an hour), rounded up.`,
        `# extra COUNT: the precise rises and sets listed that no crossing of the`,
        `#   reference matches within six hours (where the body only grazes the horizon).`,
        `# day INSTANT LONGITUDE LATITUDE START END KIND@UNIX/BESIDE...: the calendar`,
        `#   day from START to END that holds INSTANT, with each crossing in it and how`,
        `#   long (s) the body stays on one side beside it ("-" longer than the grid).`,
        `short ${short}`,
        `tolerance ${Math.ceil(1.5 * largest)} ${short}`,
        `tolerance ${Math.ceil(1.5 * largestHour)} 3600`,
        `extra ${extra}`,
    ];
    fs.writeFileSync(crossingsPath, lines.concat(crossingRows).join('\n') + '\n');
}

// The table's bounds: every row within 1.5 times the largest difference
// measured, and the middle of its rows within 1.5 times the median measured,
// each rounded up to two digits.
function writeTable(referencePackage) {
    const bounds = [
        ['phase_tt', 's', ['moon phases, TT']],
        ['season_tt', 's', ['equinoxes and solstices, TT']],
        ['moon_place', '"', ["the Moon's apparent place"]],
        ['moon_distance', 'km', ["the Moon's distance"]],
        ['sun_place', '"', ["the Sun's apparent place"]],
        ['illuminated_fraction', 'fraction', ["the Moon's illuminated fraction"]],
        ['phase_angle', 'deg', ["the Moon's phase angle"]],
        ['moon_age', 's', ["the Moon's age"]],
        ['sun_altitude', '"', ["the Sun's altitude"]],
        ['sun_azimuth', '"', ["the Sun's azimuth, times cos(altitude)"]],
        ['moon_altitude', '"', ["the Moon's altitude"]],
        ['moon_azimuth', '"', ["the Moon's azimuth, times cos(altitude)"]],
        ['sun_refracted', '"', ["the Sun's refracted altitude, above -1 degree"]],
        ['moon_refracted', '"', ["the Moon's refracted altitude, above -1 degree"]],
        ['refraction', '"', ['refraction, -1 to 90 degrees']],
        ['solar_noon', 's', ['solar noon, precise']],
        ['sunrise', 's', ['sunrise, precise, latitudes to 60', 'sunrise, precise, latitudes 60 to 72']],
        ['sunset', 's', ['sunset, precise, latitudes to 60', 'sunset, precise, latitudes 60 to 72']],
        ['moonrise', 's', ['moonrise, precise, latitudes to 60', 'moonrise, precise, latitudes 60 to 72']],
        ['moonset', 's', ['moonset, precise, latitudes to 60', 'moonset, precise, latitudes 60 to 72']],
        ['twilight', 's', Object.keys(summaries).filter((name) => name.includes('twilight') && !name.includes(': time'))],
    ];
    const up = (x) => { const scale = 10 ** (Math.floor(Math.log10(x)) - 1); return Math.ceil(x / scale) * scale; };
    const text = (x) => String(Number(x.toPrecision(2)));
    const lines = [
        `# The sky of a reference ephemeris, for tests/unit/sky_accuracy_test.cpp: the`,
        `# npm package astronomy-engine ${JSON.parse(fs.readFileSync(referencePackage, 'utf8')).version}, written by`,
        `#   tests/tools/sky_accuracy.sh build ${process.argv.slice(2).filter((a, i, all) => all[i - 1] !== '--values' && a !== '--values').join(' ')}`,
        `# on ${new Date().toISOString().slice(0, 10)}, as that script compares the library with it (its comments say`,
        `# how both sides are made to mean the same). Instants in Unix seconds UT,`,
        `# Julian days TT, degrees; delta T the library's.`,
        `#`,
        `# bound NAME LARGEST MEDIAN UNIT: every row of NAME within LARGEST of the`,
        `# library's answer and the median row within MEDIAN, 1.5 times what the`,
        `# script measured over all its cases (in the comment), rounded up.`,
    ];
    for (const [name, unit, from] of bounds) {
        const measured = from.map((n) => summaries[n]).filter(Boolean);
        const largest = Math.max(...measured.map((m) => m.max));
        const median = Math.max(...measured.map((m) => m.median));
        const cases = measured.reduce((sum, m) => sum + m.cases, 0);
        lines.push(`bound ${name} ${text(up(1.5 * largest))} ${text(up(1.5 * median))} ${unit === '"' ? 'arcsec' : unit}` +
            `  # largest ${text(largest)}, median ${text(median)} over ${cases} cases`);
    }
    lines.push('#', '# phase_tt K PHASE JDE | season_tt YEAR EVENT JDE', '# moon_position JD_TT RA DEC KM | sun_position JD_TT RA DEC',
        '# illumination INSTANT FRACTION PHASE_ANGLE AGE_DAYS',
        '# sky BODY INSTANT LONGITUDE LATITUDE ALTITUDE AZIMUTH REFRACTED ("-" more than 1 degree below the horizon)',
        '# refraction TRUE_ALTITUDE DEGREES | noon INSTANT LONGITUDE NOON | rise_set KIND INSTANT LONGITUDE LATITUDE EVENT (day_events, RiseSet::Precise)',
        '# twilight ALTITUDE INSTANT LONGITUDE LATITUDE DAWN DUSK (sun_crossings; "-" none)');
    fs.writeFileSync(tablePath, lines.concat(table).join('\n') + '\n');
}
