// Writes the page's table of places (places.js) from tzdata's zone1970.tab
// and zone.tab: each time zone with the coordinates of its principal city,
// read as the programs read them (src/cli/places.cpp), so that a name finds
// the same place with the same coordinates on the page and on the command
// line.
//
//   node places.mjs ZONE1970_TAB ZONE_TAB PLACES_JS
//
// A row of a table is "countries TAB coordinates TAB zone [TAB comment]",
// the coordinates in ISO 6709 as degrees and minutes, or degrees, minutes
// and seconds in both ("+404251-0740023"). They become degrees north and
// east as degrees + minutes / 60 + seconds / 3600, negated for "-", in that
// order, and are written as the shortest decimal that reads back as the
// same double. A row whose coordinates cannot be read is passed over, as the
// programs pass it over. zone.tab adds the zones that zone1970.tab does not
// list (those it merged into another since 1970), marked as such: the page
// searches them only when no zone of zone1970.tab matches.
import { readFileSync, writeFileSync } from 'node:fs';

const [mainTable, olderTable, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node places.mjs ZONE1970_TAB ZONE_TAB PLACES_JS');
  process.exit(2);
}

// "+DDMM" or "+DDMMSS" with `degreeDigits` digits of degrees, at most `most`.
function readAngle(text, degreeDigits, most) {
  if (text.length !== degreeDigits + 3 && text.length !== degreeDigits + 5) return null;
  if (!/^[+-][0-9]+$/.test(text)) return null;
  const degrees = Number(text.slice(1, 1 + degreeDigits));
  const minutes = Number(text.slice(1 + degreeDigits, 3 + degreeDigits));
  const seconds = text.length > degreeDigits + 3 ? Number(text.slice(3 + degreeDigits, 5 + degreeDigits)) : 0;
  if (minutes > 59 || seconds > 59) return null;
  const angle = degrees + minutes / 60 + seconds / 3600;
  if (angle > most) return null;
  return text[0] === '-' ? -angle : angle;
}

// Latitude and longitude, or null; the longitude's sign is the first one
// after the latitude's, and both have seconds or neither.
function readCoordinates(text) {
  const split = text.slice(1).search(/[+-]/) + 1;
  if (split === 0) return null;
  const latitude = readAngle(text.slice(0, split), 2, 90);
  const longitude = readAngle(text.slice(split), 3, 180);
  if (latitude === null || longitude === null) return null;
  if ((split === 7) !== (text.length - split === 8)) return null;
  return [latitude, longitude];
}

function readTable(path) {
  const rows = [];
  for (const line of readFileSync(path, 'utf8').split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const [countries = '', coordinates = '', zone = ''] = line.split('\t');
    const at = readCoordinates(coordinates);
    if (zone !== '' && at) rows.push([zone, at[0], at[1], countries]);
  }
  return rows;
}

const places = readTable(mainTable);
if (places.length === 0) throw new Error(`${mainTable}: no zones`);
const listed = new Set(places.map(([zone]) => zone));
for (const row of readTable(olderTable)) {
  if (!listed.has(row[0])) {
    listed.add(row[0]);
    places.push([...row, 1]);
  }
}
places.sort((a, b) => (a[0] < b[0] ? -1 : 1));
// JSON has no negative zero: a coordinate of -0 keeps its sign as -0.0 in
// the text, which JavaScript reads back as -0.
const text = JSON.stringify(places, (key, value) => (Object.is(value, -0) ? '@NEGATIVE_ZERO@' : value))
  .replace(/"@NEGATIVE_ZERO@"/g, '-0.0');
writeFileSync(out, `// The time zones of tzdata's zone1970.tab, and those of zone.tab that it
// does not list (marked 1 in their fifth field), each with the latitude and
// longitude (degrees north and east) of its principal city and the codes of
// its countries; written by places.mjs when the page was built.
globalThis.LUNISOL_PLACES = ${text};
`);
