// The page module's call for lunigrid's document of a month with the day's
// events and the sky, through the npm package under node, over the same
// places as bench/document_speed_main.cpp (drawn here with the same
// generator's words): the call, the text out of the module's memory and
// JSON.parse, as the page pays for them.
//
//   node bench/web_document_speed.mjs PACKAGE_DIR COUNT ROUNDS
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [folder, countText, roundsText] = process.argv.slice(2);
const { load } = await import(pathToFileURL(path.join(path.resolve(folder), 'lunisol.mjs')).href);
const calendar = await load();

// std::mt19937_64, seeded as the C++ program seeds it.
function mt19937_64(seed) {
  const n = 312;
  const mask = (1n << 64n) - 1n;
  const state = new Array(n);
  state[0] = BigInt(seed) & mask;
  for (let i = 1; i < n; ++i) {
    state[i] = (6364136223846793005n * (state[i - 1] ^ (state[i - 1] >> 62n)) + BigInt(i)) & mask;
  }
  let index = n;
  return () => {
    if (index >= n) {
      for (let i = 0; i < n; ++i) {
        const x = (state[i] & 0xffffffff80000000n) | (state[(i + 1) % n] & 0x7fffffffn);
        let next = state[(i + 156) % n] ^ (x >> 1n);
        if (x & 1n) next ^= 0xb5026f5aa96619e9n;
        state[i] = next;
      }
      index = 0;
    }
    let y = state[index++];
    y ^= (y >> 29n) & 0x5555555555555555n;
    y ^= (y << 17n) & 0x71d67fffeda60000n;
    y ^= (y << 37n) & 0xfff7eee000000000n;
    y ^= y >> 43n;
    return y & mask;
  };
}

const random = mt19937_64(5);
const places = [];
for (let i = 0; i < Number(countText); ++i) {
  const instant = -631152000n + random() % 4733510400n;
  const latitude = Number(random() % 1300001n) / 10000 - 65;
  const longitude = Number(random() % 3600001n) / 10000 - 180;
  places.push([instant, latitude, longitude]);
}
const rounds = Math.max(1, Number(roundsText));
const times = [];
for (let round = 0; round < rounds; ++round) {
  const start = process.hrtime.bigint();
  for (const [instant, latitude, longitude] of places) {
    calendar.document(instant, longitude, latitude, { events: true, sky: true });
  }
  times.push(Number(process.hrtime.bigint() - start) / 1000 / places.length);
}
times.sort((a, b) => a - b);
console.log(`${places.length} documents x ${rounds} rounds through the package: median ` +
  `${times[Math.floor(times.length / 2)].toFixed(2)} us, fastest ${times[0].toFixed(2)} us a document`);
