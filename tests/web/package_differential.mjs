// The package's half of the differential run over the public calls
// (tests/web/differential.cpp, mode api): the same cases answered through
// the npm package under node, each line written as the native build writes
// it.
//
//   node tests/web/package_differential.mjs PACKAGE_DIR CASES [FIRST COUNT]
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [folder, casesFile, firstText, countText] = process.argv.slice(2);
const { load } = await import(pathToFileURL(path.join(path.resolve(folder), 'lunisol.mjs')).href);
const calendar = await load();

const DAY = 86400;
const FIRST_LISTED_INSTANT = -10950422400;
const failure = (error) => {
  if (error.code === undefined) throw error;
  return `${error.code}:${error.reason}`;
};
// As std::llround: halves away from zero.
const millionths = (value) => {
  const scaled = value * 1000000;
  return String(scaled < 0 ? -Math.round(-scaled) : Math.round(scaled));
};
const listed = (t) => Math.min(Math.max(t, FIRST_LISTED_INSTANT), calendar.END_OF_PLACED_RANGE);
const bits = (value) => {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  return view.getBigUint64(0).toString(16).padStart(16, '0');
};
// The call's answer, or its failure as a field.
const attempt = (call, use) => {
  let answer;
  try {
    answer = call();
  } catch (error) {
    return [failure(error)];
  }
  return use(answer);
};

function answer([t, lon, lat]) {
  const fields = [];
  const raw = [];
  let lunar = null;
  for (const kind of calendar.MONTH_KINDS) {
    fields.push(...attempt(() => calendar.dateAt(t, lon, { kind }), (date) => {
      if (kind === 'lunar') lunar = date;
      return [date.year, date.yearSince1970, date.month, date.day, date.tenThousandths, date.secondsIntoDay,
        date.dayStart, date.nextDayStart, date.monthStart, date.daysInMonth, date.yearStart, date.gregorian].map(String);
    }));
  }
  let written = '';
  try {
    written = calendar.formatDate('%h%y-%m-%d', t, lon);
  } catch {
    // As the native half, the way back from nothing written.
  }
  fields.push(...attempt(() => calendar.instantOf(written, lon), (first) => [String(first)]));
  for (const riseSet of calendar.RISE_SET_METHODS) {
    fields.push(...attempt(() => calendar.dayEvents(t, lon, lat, { riseSet }),
      (events) => ['events', ...events.map((event) => `${event.kind}@${event.instant}`)]));
  }
  fields.push(...attempt(() => calendar.solarNoon(t, lon), (noon) => [String(noon)]));
  for (const altitude of calendar.SUN_ALTITUDES) {
    fields.push(...attempt(() => calendar.sunCrossings(t, lon, lat, { altitude }), (crossings) => [crossings.path,
      crossings.morning === null ? '-' : String(crossings.morning),
      crossings.evening === null ? '-' : String(crossings.evening)]));
  }
  if (lunar) {
    const to = Math.min(lunar.monthStart + 70 * DAY, calendar.END_OF_PLACED_RANGE);
    fields.push(...attempt(() => calendar.monthStarts(lunar.monthStart, to, lon), (months) => ['months',
      ...months.map((m) => `${m.instant}/${m.year}/${m.month}/${m.daysInMonth}/${m.gregorian}/${m.epochYear}`)]));
  }
  fields.push(...attempt(() => calendar.phasesBetween(listed(t - 20 * DAY), listed(t + 20 * DAY)), (phases) =>
    ['phases', ...phases.map((p) => `${p.instant}/${calendar.PHASE_KINDS.indexOf(p.kind)}/${p.lunation}`)]));
  fields.push(...attempt(() => calendar.seasonsBetween(listed(t - 100 * DAY), listed(t + 100 * DAY)), (seasons) =>
    ['seasons', ...seasons.map((s) => `${s.instant}/${calendar.SEASON_KINDS.indexOf(s.kind)}`)]));
  fields.push(...attempt(() => calendar.moonIllumination(t), (face) => {
    raw.push(face.illuminatedFraction, face.phaseAngleDeg, face.ageDays);
    return [`${millionths(face.illuminatedFraction)}/${millionths(face.phaseAngleDeg)}/${millionths(face.ageDays)}` +
      (face.waxing ? '/waxing' : '/waning')];
  }));
  for (const body of ['sun', 'moon']) {
    fields.push(...attempt(() => calendar.skyPosition(t, lon, lat, body), (place) => {
      raw.push(place.altitudeDeg, place.refractedAltitudeDeg, place.azimuthDeg);
      return [`${millionths(place.altitudeDeg)}/${millionths(place.refractedAltitudeDeg)}/${millionths(place.azimuthDeg)}`];
    }));
  }
  return `${fields.join(' ')}\t${raw.map(bits).join(' ')}`;
}

// The cases file: "instant longitude latitude" a line, the doubles as %.17g,
// which reads back as the same double.
const cases = readFileSync(casesFile, 'utf8').split('\n').filter(Boolean)
  .map((line) => line.split(' ')).map(([t, lon, lat]) => [Number(t), Number(lon), Number(lat)]);
const first = firstText === undefined ? 0 : Number(firstText);
const end = countText === undefined ? cases.length : Math.min(cases.length, first + Number(countText));
const lines = [];
for (let i = first; i < end; ++i) lines.push(answer(cases[i]));
process.stdout.write(lines.length ? `${lines.join('\n')}\n` : '');
