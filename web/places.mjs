// Writes the page's table of places (places.js) from tzdata's zone1970.tab:
// each time zone with the coordinates of its principal city.
//
//   node places.mjs ZONE1970_TAB PLACES_JS
//
// A row of the table is "countries TAB coordinates TAB zone [TAB comment]",
// the coordinates in ISO 6709 as degrees and minutes, or degrees, minutes
// and seconds ("+404251-0740023"). They become degrees north and east as
// sign * (degrees + minutes / 60 + seconds / 3600), written as the shortest
// decimal that reads back as the same double.
import { readFileSync, writeFileSync } from 'node:fs';

const [table, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node places.mjs ZONE1970_TAB PLACES_JS');
  process.exit(2);
}
const COORDINATES = /^([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$/;
const angle = (sign, degrees, minutes, seconds) =>
  (sign === '-' ? -1 : 1) * (Number(degrees) + Number(minutes) / 60 + Number(seconds || 0) / 3600);
const places = [];
for (const line of readFileSync(table, 'utf8').split('\n')) {
  if (line === '' || line.startsWith('#')) continue;
  const [countries, coordinates, zone] = line.split('\t');
  const match = COORDINATES.exec(coordinates || '');
  if (!zone || !match) throw new Error(`${table}: cannot read the line "${line}"`);
  const [, latSign, latD, latM, latS, lonSign, lonD, lonM, lonS] = match;
  places.push([zone, angle(latSign, latD, latM, latS), angle(lonSign, lonD, lonM, lonS), countries]);
}
if (places.length < 100) throw new Error(`${table}: only ${places.length} zones`);
places.sort((a, b) => (a[0] < b[0] ? -1 : 1));
writeFileSync(out, `// The time zones of tzdata's zone1970.tab, each with the latitude and
// longitude (degrees north and east) of its principal city and the codes of
// its countries; written by places.mjs when the page was built.
globalThis.LUNISOL_PLACES = ${JSON.stringify(places)};
`);
