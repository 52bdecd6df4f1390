// The page's search of its places (places.js) by name, by the programs'
// rules: a name matches a zone's whole name or the part after any of its
// "/", with ASCII letters in either case and blanks, hyphens and
// underscores alike ("new york", "New_York", "America/New_York",
// "indiana/indianapolis"). The zones of zone1970.tab are searched first;
// only when none of them matches are those that only zone.tab still lists
// (Amsterdam, Oslo, Reykjavik, whose zones the former merged). More than
// one match in the table searched makes the name ambiguous.
//
// A classic script, so that the page loads it beside places.js; under node
// (the tests) it is read into a context of its own, and defines the same
// global.
'use strict';

globalThis.LUNISOL_PLACE_SEARCH = (() => {
  const folded = (text) => text.replace(/[A-Z]/g, (c) => c.toLowerCase()).replace(/[ -]/g, '_');
  const cityOf = (zone) => zone.slice(zone.lastIndexOf('/') + 1).replace(/_/g, ' ');

  // The zone's whole name and each of its last parts, folded.
  function forms(zone) {
    const name = folded(zone);
    const all = [name];
    for (let slash = name.indexOf('/'); slash >= 0; slash = name.indexOf('/', slash + 1)) {
      all.push(name.slice(slash + 1));
    }
    return all;
  }

  // Edits between two texts (insertions, deletions, replacements).
  function editDistance(a, b) {
    let row = Array.from({ length: b.length + 1 }, (_, i) => i);
    for (let i = 1; i <= a.length; ++i) {
      const next = [i];
      for (let j = 1; j <= b.length; ++j) {
        next[j] = Math.min(row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
      }
      row = next;
    }
    return row[b.length];
  }

  // The place a name names in the table (rows [zone, latitude, longitude,
  // countries, only in zone.tab]): {place}; {several} zones of the name; or
  // the {nearest} names to offer, those the name begins first.
  function findPlace(places, name) {
    const wanted = folded(name);
    const named = (older) => places.filter((row) => Boolean(row[4]) === older && forms(row[0]).includes(wanted));
    let matches = named(false);
    if (matches.length === 0) matches = named(true);
    if (matches.length === 1) return { place: matches[0] };
    if (matches.length > 1) return { several: matches.map(([zone]) => zone) };
    const scored = places.map(([zone]) => {
      const all = forms(zone);
      const prefix = wanted !== '' && all.some((form) => form.startsWith(wanted));
      return [prefix ? -1 : Math.min(...all.map((form) => editDistance(wanted, form))), zone];
    });
    scored.sort((x, y) => x[0] - y[0] || (x[1] < y[1] ? -1 : 1));
    return { nearest: scored.slice(0, 3).map(([, zone]) => zone) };
  }

  return { findPlace, cityOf };
})();
