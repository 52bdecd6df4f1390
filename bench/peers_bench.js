// The peer's calls that match lunisol's benchmarks, timed in the same run by
// bench/peer_speed.sh: the new moon of the series (Meeus, chapter 49) for
// each lunation from 1620 to 3100 in turn, as BM_NewMoonSeries steps, and a
// day's sunrise and sunset at 52.5 N 13.4 E from 2026-06-21 on, a day a
// call, as BM_SunCrossings steps. Best of five runs of about a second each,
// after a warm-up run, in nanoseconds per call.
'use strict';

const { moonphase, sunrise, julian } = require('astronomia');

const MEAN_LUNATIONS_A_YEAR = 12.3685;

function time(name, calls, body) {
    body(Math.min(calls, 100000));  // warm-up
    let best = Infinity;
    for (let run = 0; run < 5; ++run) {
        const start = process.hrtime.bigint();
        const sink = body(calls);
        const elapsed = Number(process.hrtime.bigint() - start);
        if (!Number.isFinite(sink)) throw new Error(name + ' gave no number');
        best = Math.min(best, elapsed / calls);
    }
    console.log(`${name.padEnd(28)} ${best.toFixed(0).padStart(8)} ns`);
}

// A decimal year of each lunation k, from the new moon of 2000-01-06 on, as
// the series numbers them: the call takes the year and rounds it to k.
time('astronomia newMoon', 1000000, (calls) => {
    let sum = 0;
    let k = -4800;
    for (let i = 0; i < calls; ++i) {
        sum += moonphase.newMoon(2000 + (k + 0.1) / MEAN_LUNATIONS_A_YEAR);
        k = k < 13500 ? k + 1 : -4800;
    }
    return sum;
});

// Longitude measured westwards; the calendar day from its JD at 0h.
time('astronomia Sunrise rise+set', 200000, (calls) => {
    let sum = 0;
    const first = new julian.CalendarGregorian(2026, 6, 21).toJD();
    for (let i = 0; i < calls; ++i) {
        const day = new julian.CalendarGregorian().fromJD(first + (i % 36500));
        const sun = new sunrise.Sunrise(day, 52.5, -13.4);
        const rise = sun.rise();
        const set = sun.set();
        sum += (rise ? rise.toJD() : 0) + (set ? set.toJD() : 0);
    }
    return sum;
});
