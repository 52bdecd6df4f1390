// The package's types as a TypeScript program sees them through the ES
// module: checked by tsc (package_tests.cmake), never run. Each line marked
// as an expected error must be one, so types that let anything through
// fail the check.
import {
  load, LunisolError, LAST_PLACED_INSTANT, PHASE_KINDS, MONTH_KINDS, type CalendarDate, type DayEvent, type Lunisol,
  type MonthKind, type PhaseKind,
} from 'lunisol';

const calendar: Lunisol = await load({ wasm: new Uint8Array(0) });
const date: CalendarDate = calendar.dateAt(new Date(), 13.4, { kind: 'solar' });
const monthKind: MonthKind = date.kind;
const phase: PhaseKind = calendar.phasesBetween(0, 1)[0].kind;
const named: boolean = PHASE_KINDS.includes(phase) && MONTH_KINDS[1] === 'solar' && calendar.EVENT_KINDS[0] === 'current';
const year: number = date.year + date.tenThousandths + LAST_PLACED_INSTANT;
const text: string = date.text;
const events: DayEvent[] = calendar.dayEvents(1700000000n, 13.4, 52.5, { riseSet: 'precise' });
const kind: 'moonrise' | 'sunset' | string = events[0].kind;
const morning: number | null = calendar.sunCrossings(0, 0, 0, { altitude: 'civil_twilight' }).morning;
const lit: number = calendar.moonIllumination(0).illuminatedFraction + calendar.skyPosition(0, 0, 0, 'moon').azimuthDeg;
const first: number = calendar.instantOf({ year: 127, month: 3, day: 0 }, 13.4) + calendar.instantOf('0127-03-00', 0);
const grid: number = calendar.monthGrid(0, 0).rows[0].firstDay + calendar.monthStarts(0, 1, 0)[0].daysInMonth;
try {
  calendar.dateAt(0, 540);
} catch (error) {
  if (error instanceof LunisolError) {
    const code: 'invalid_longitude' | LunisolError['code'] = error.code;
    console.log(code, error.reason);
  }
}
// @ts-expect-error an instant is not a string
calendar.dateAt('1700000000', 13.4);
// @ts-expect-error no such body
calendar.skyPosition(0, 0, 0, 'mars');
// @ts-expect-error no such altitude
calendar.sunCrossings(0, 0, 0, { altitude: 'dusk' });
// @ts-expect-error the record has no such field
console.log(date.seconds);
// @ts-expect-error no such kind of month
calendar.dateAt(0, 0, { kind: 'Solar' });
// @ts-expect-error the kind of month is named, not a flag
calendar.monthGrid(0, 0, { solar: true });
// @ts-expect-error no such method
calendar.document(0, 0, 0, { riseSet: 'iterated' });
// @ts-expect-error the phases are no seasons
const season: PhaseKind = calendar.seasonsBetween(0, 1)[0].kind;
console.log(year, text, kind, morning, lit, first, grid, monthKind, named, season);
