// The page's places against the programs': every name of tzdata's two zone
// tables (each zone's whole name and each of its last parts), and a few
// spellings, looked up by the page's search over the page's built table and
// by lunigrid, must find the same zone at the same coordinates, bit for bit,
// or fail alike (no place, or the same zones for an ambiguous name); and so
// must the names of a small pair of tables that hold what tzdata's do not
// (an ambiguous name, rows the readers pass over, a latitude of -0).
//
//   LUNISOL_PLACES_JS=.../places.js LUNISOL_PLACE_SEARCH=web/place_search.js
//   LUNISOL_PLACES_MJS=web/places.mjs LUNISOL_BIN=.../bin
//   ZONE_DIR=/usr/share/zoneinfo node --test places.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import path from 'node:path';
import vm from 'node:vm';

const ZONE_DIR = process.env.ZONE_DIR || '/usr/share/zoneinfo';

// The page's table (a places.js) and its search, as the page loads them.
function pageSearch(placesScript) {
  const context = vm.createContext({});
  vm.runInContext(readFileSync(placesScript, 'utf8'), context);
  vm.runInContext(readFileSync(process.env.LUNISOL_PLACE_SEARCH, 'utf8'), context);
  const places = Array.from(context.LUNISOL_PLACES, (row) => Array.from(row));
  // What the page finds for a name: {zone, latitude, longitude}, {several}
  // or {none}.
  const lookup = (name) => {
    const found = context.LUNISOL_PLACE_SEARCH.findPlace(context.LUNISOL_PLACES, name);
    if (found.place) return { zone: found.place[0], latitude: found.place[1], longitude: found.place[2] };
    if (found.several) return { several: Array.from(found.several) };
    return { none: true };
  };
  return { places, lookup };
}
const { places: PLACES, lookup: pageLookup } = pageSearch(process.env.LUNISOL_PLACES_JS);

const zonesOf = (table, dir = ZONE_DIR) => readFileSync(`${dir}/${table}`, 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t')[2]);

// What lunigrid finds for a name in the tables of a zone directory:
// {zone, latitude, longitude}, {several} or {none}.
function programLookup(name, dir = ZONE_DIR) {
  return new Promise((resolve, reject) => {
    execFile(`${process.env.LUNISOL_BIN}/lunigrid`, ['--json', name, '1700000000'],
      { env: { ...process.env, TZDIR: dir, NO_COLOR: '1' } }, (error, stdout, stderr) => {
        if (!error) {
          const json = JSON.parse(stdout);
          resolve({ zone: json.instant.zone, latitude: json.latitude, longitude: json.longitude });
          return;
        }
        const ambiguous = /is ambiguous: (.*)$/m.exec(stderr);
        if (error.code === 130 && ambiguous) resolve({ several: ambiguous[1].split(', ') });
        else if (error.code === 130 && /is not in /.test(stderr)) resolve({ none: true });
        else reject(new Error(`lunigrid ${name}: exit ${error.code}: ${stderr}`));
      });
  });
}

// Where the page and the programs differ for the names: [] when nowhere.
function mismatches(names, programs, lookup) {
  const found = [];
  names.forEach((name, i) => {
    const page = lookup(name);
    const program = programs[i];
    const same = page.zone !== undefined
      ? page.zone === program.zone && Object.is(page.latitude, program.latitude) &&
        Object.is(page.longitude, program.longitude)
      : JSON.stringify(page) === JSON.stringify(program);
    if (!same) found.push({ name, page, program });
  });
  return found;
}

async function inParallel(items, work) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i]);
    }
  };
  await Promise.all(Array.from({ length: Math.min(6, availableParallelism()) }, worker));
  return results;
}

test('the page holds every zone of both tables, zone.tab\'s own marked', () => {
  const main = zonesOf('zone1970.tab');
  const older = zonesOf('zone.tab').filter((zone) => !main.includes(zone));
  assert.deepEqual(PLACES.map((row) => row[0]).sort(), [...new Set([...main, ...older])].sort());
  assert.deepEqual(PLACES.filter((row) => row[4]).map((row) => row[0]).sort(), [...new Set(older)].sort());
  for (const city of ['Europe/Amsterdam', 'Europe/Oslo', 'Europe/Stockholm', 'Atlantic/Reykjavik']) {
    assert.ok(older.includes(city), city);
  }
});

test('every name finds the same place, at the same coordinates, on the page and in the programs', async () => {
  const names = new Set(['new york', 'New_York', 'America/New_York', 'NEW-YORK', 'reykjavik', 'stockholm',
    'indiana/indianapolis', 'America', 'York', 'Berln', 'Buenos Aires']);
  for (const zone of [...zonesOf('zone1970.tab'), ...zonesOf('zone.tab')]) {
    const parts = zone.split('/');
    for (let i = 0; i < parts.length; ++i) names.add(parts.slice(i).join('/'));
  }
  const list = [...names];
  const programs = await inParallel(list, (name) => programLookup(name));
  assert.deepEqual(mismatches(list, programs, pageLookup), []);
  const found = (name) => programs[list.indexOf(name)];
  assert.equal(found('reykjavik').zone, 'Atlantic/Reykjavik');
  assert.equal(found('New_York').zone, 'America/New_York');
  assert.ok(found('America').none && found('Berln').none);
});

// Tables of a few rows beside links to real zones: an ambiguous name in
// each table; a zone of both tables, at other coordinates in zone.tab; a
// name of zone1970.tab that zone.tab gives another zone too; rows whose
// coordinates are out of range or mix seconds with none; a latitude of -0.
test('the tables\' rules, on a fixture: which table wins, ambiguity, rows passed over, -0', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'lunisol-places-'));
  try {
    writeFileSync(path.join(dir, 'zone1970.tab'), [
      '# a comment', 'FR\t+4852+00220\tEurope/Paris', 'XA\t+0100+01000\tTest/North/Twin',
      'XB\t-0100-01000\tTest/South/Twin', 'XC\t-0000+00000\tTest/Zero', 'XD\t+9100+00000\tTest/Beyond',
      'XE\t+123456-01234\tTest/Mixed', 'XF\t+1000+01060\tTest/Minutes', '',
    ].join('\n'));
    writeFileSync(path.join(dir, 'zone.tab'), [
      'FR\t+4900+00200\tEurope/Paris', 'XG\t+5000+01000\tTest/Older/Paris', 'XH\t+1000+01000\tTest/Again/Solo',
      'XI\t+1100+01100\tTest/Other/Solo', 'XJ\t-332800-0703800\tTest/Seconds', '',
    ].join('\n'));
    const zones = [...zonesOf('zone1970.tab', dir), ...zonesOf('zone.tab', dir)];
    for (const zone of new Set(zones)) {
      mkdirSync(path.dirname(path.join(dir, zone)), { recursive: true });
      symlinkSync(path.join(ZONE_DIR, zone === 'Europe/Paris' ? zone : 'UTC'), path.join(dir, zone));
    }
    const script = path.join(dir, 'places.js');
    execFileSync(process.execPath, [process.env.LUNISOL_PLACES_MJS, `${dir}/zone1970.tab`, `${dir}/zone.tab`, script]);
    const { lookup } = pageSearch(script);
    const names = ['paris', 'Europe/Paris', 'older/paris', 'twin', 'north/twin', 'solo', 'again/solo', 'zero',
      'beyond', 'mixed', 'minutes', 'seconds', 'Test'];
    const programs = await inParallel(names, (name) => programLookup(name, dir));
    assert.deepEqual(mismatches(names, programs, lookup), []);
    const found = (name) => programs[names.indexOf(name)];
    assert.deepEqual(found('paris'), { zone: 'Europe/Paris', latitude: 48 + 52 / 60, longitude: 2 + 20 / 60 });
    assert.equal(found('older/paris').zone, 'Test/Older/Paris');
    assert.deepEqual(found('twin'), { several: ['Test/North/Twin', 'Test/South/Twin'] });
    assert.deepEqual(found('solo'), { several: ['Test/Again/Solo', 'Test/Other/Solo'] });
    assert.ok(Object.is(found('zero').latitude, -0));
    assert.deepEqual(found('seconds'),
      { zone: 'Test/Seconds', latitude: -(33 + 28 / 60 + 0 / 3600), longitude: -(70 + 38 / 60 + 0 / 3600) });
    for (const name of ['beyond', 'mixed', 'minutes', 'Test']) assert.ok(found(name).none, name);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
