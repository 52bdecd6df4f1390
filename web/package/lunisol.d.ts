// Types of the lunisol package. Every instant is Unix seconds, UT (a number;
// a bigint or a Date is taken too), longitudes are degrees east in
// [-180, 180], latitudes degrees north in [-90, 90].

/** Unix seconds (UT): a number (cut toward zero), a bigint, or a Date (its milliseconds dropped). */
export type Instant = number | bigint | Date;

export type ErrorCode =
  | 'instant_before_range'
  | 'instant_after_range'
  | 'invalid_longitude'
  | 'invalid_latitude'
  | 'unreadable_date'
  | 'no_such_date'
  | 'reversed_range'
  | 'out_of_memory'
  | 'stopped';

/** What every call throws when the library refuses its arguments; wrong types are a TypeError. */
export class LunisolError extends Error {
  readonly name: 'LunisolError';
  /** The library's code, such as "invalid_longitude". */
  readonly code: ErrorCode;
  /** The library's reason for people, also the message. */
  readonly reason: string;
}

/** 3000-12-31T23:59:59Z, the last instant the calendar places. */
export const LAST_PLACED_INSTANT: 32535215999;
/** The second after it, where a range [from, to) may end. */
export const END_OF_PLACED_RANGE: 32535216000;

/**
 * The kinds of the events, in the library's order: a day's (dayEvents), the
 * seasons of seasonsBetween, and the Sun's moments of a document's sky.
 */
export const EVENT_KINDS: readonly [
  'current',
  'equinox',
  'solstice',
  'new_moon',
  'first_quarter',
  'full_moon',
  'last_quarter',
  'moonrise',
  'moonrise_next_day',
  'moonrise_previous_day',
  'moonset',
  'sunrise',
  'sunset',
  'march_equinox',
  'june_solstice',
  'september_equinox',
  'december_solstice',
  'solar_noon',
  'civil_dawn',
  'civil_dusk',
  'nautical_dawn',
  'nautical_dusk',
  'astronomical_dawn',
  'astronomical_dusk',
];
/** The Moon's principal phases, the kinds of phasesBetween's entries (and of dayEvents' phases). */
export const PHASE_KINDS: readonly ['new_moon', 'first_quarter', 'full_moon', 'last_quarter'];
/** The equinoxes and solstices by their months, the kinds of seasonsBetween's entries. */
export const SEASON_KINDS: readonly ['march_equinox', 'june_solstice', 'september_equinox', 'december_solstice'];
/** Months from new moon to new moon, or from one equinox or solstice to the next. */
export const MONTH_KINDS: readonly ['lunar', 'solar'];
/** Rises and sets as the calendar's own one step finds them, or each to the second. */
export const RISE_SET_METHODS: readonly ['one_step', 'precise'];
/** The altitudes sunCrossings takes: the Sun's rise and set, and the depths of the three twilights. */
export const SUN_ALTITUDES: readonly ['sunrise_sunset', 'civil_twilight', 'nautical_twilight', 'astronomical_twilight'];
/** How the Sun's day goes against an altitude. */
export const SUN_PATHS: readonly ['crosses', 'above_all_day', 'below_all_day'];

export type EventKind = (typeof EVENT_KINDS)[number];
export type PhaseKind = (typeof PHASE_KINDS)[number];
export type SeasonKind = (typeof SEASON_KINDS)[number];
export type MonthKind = (typeof MONTH_KINDS)[number];
export type RiseSetMethod = (typeof RISE_SET_METHODS)[number];
export type SunAltitude = (typeof SUN_ALTITUDES)[number];
export type SunPath = (typeof SUN_PATHS)[number];

export interface MonthOptions {
  /** 'lunar' (the default): months from new moon to new moon; 'solar': from one equinox or solstice to the next. */
  kind?: MonthKind;
}

export interface RiseSetOptions {
  /** 'one_step' (the default): the calendar's own, as lunigrid lists them; 'precise': each to the second. */
  riseSet?: RiseSetMethod;
}

/** Where an instant falls in the calendar at a longitude. */
export interface CalendarDate {
  instant: number;
  longitude: number;
  kind: MonthKind;
  /** Years from 1900 (127 begins around the December solstice of 2026), negative before. */
  year: number;
  yearSince1970: number;
  /** From 0: up to 12 lunar, up to 3 solar. */
  month: number;
  /** From 0 to daysInMonth - 1. */
  day: number;
  /** Ten-thousandths of the day since dayStart, 0 to 9999 ("43:09" is 4309). */
  tenThousandths: number;
  secondsIntoDay: number;
  /** The solar midnight that began the day, and the first instant of the next date. */
  dayStart: number;
  nextDayStart: number;
  monthStart: number;
  daysInMonth: number;
  yearStart: number;
  /** The Gregorian date (local mean time) of the middle of the day, "2027-01-07". */
  gregorian: string;
  /** The date as the lunisol program writes it, "0127-03-00 50:00". */
  text: string;
}

/** A date as the calendar writes it: year from 1900, month and day from 0. */
export interface DateName {
  year: number;
  month: number;
  day: number;
  /** 0 to 9999; absent for the date's first instant. */
  tenThousandths?: number | null;
}

export interface MonthStart {
  instant: number;
  year: number;
  month: number;
  daysInMonth: number;
  /** The Gregorian date of its day 0. */
  gregorian: string;
  /** The reference year of the count that writes it (1623, 1699, 1900, 1938, 1957 or 1970). */
  epochYear: number;
}

export interface PhaseInstant {
  instant: number;
  kind: PhaseKind;
  /** "Full Moon" */
  label: string;
  /** Counted from the new moon of 2000-01-06 (lunation 0). */
  lunation: number;
}

export interface SeasonInstant {
  instant: number;
  kind: SeasonKind;
  /** "March Equinox" */
  label: string;
}

export interface DayEvent {
  instant: number;
  kind: EventKind;
  /** "Moonrise", "Moonrise+1" (the day's moonrise found from one day later), ... */
  label: string;
}

export interface SunCrossings {
  morning: number | null;
  evening: number | null;
  path: SunPath;
}

export interface MoonIllumination {
  /** 0 (new) to 1 (full). */
  illuminatedFraction: number;
  /** Sun-Moon-Earth, 0 (full) to 180 (new) degrees. */
  phaseAngleDeg: number;
  /** Days since the new moon. */
  ageDays: number;
  waxing: boolean;
}

export interface SkyPosition {
  altitudeDeg: number;
  /** As the air lifts it (1010 hPa, 10 degrees C). */
  refractedAltitudeDeg: number;
  /** From north through east, [0, 360). */
  azimuthDeg: number;
}

export interface GridRow {
  firstDay: number;
  days: number;
}

export interface GridLayout {
  /** One name a column: So Me Ve Te Ma Ju Sa Lu (lunar), with Ur Ne before Lu (solar). */
  weekdays: string[];
  rows: GridRow[];
}

export interface MonthDay {
  day: number;
  /** Absent where the calendar never writes the day. */
  firstInstant: number | null;
  gregorian: string | null;
}

export interface MonthGrid extends GridLayout {
  date: CalendarDate;
  columns: number;
  lastDay: number;
  days: MonthDay[];
}

export interface DocumentOptions extends MonthOptions, RiseSetOptions {
  /** Every month of the year in place of the month (lunigrid --year). */
  year?: boolean;
  /** The day's events (lunigrid --ephem; riseSet 'precise' is --precise). */
  events?: boolean;
  /** The sky of the day and of the instant (--sky). */
  sky?: boolean;
}

/** One started instance of the calendar; every call is synchronous. */
export interface Lunisol {
  readonly LunisolError: typeof LunisolError;
  readonly LAST_PLACED_INSTANT: 32535215999;
  readonly END_OF_PLACED_RANGE: 32535216000;
  readonly EVENT_KINDS: typeof EVENT_KINDS;
  readonly PHASE_KINDS: typeof PHASE_KINDS;
  readonly SEASON_KINDS: typeof SEASON_KINDS;
  readonly MONTH_KINDS: typeof MONTH_KINDS;
  readonly RISE_SET_METHODS: typeof RISE_SET_METHODS;
  readonly SUN_ALTITUDES: typeof SUN_ALTITUDES;
  readonly SUN_PATHS: typeof SUN_PATHS;
  /** The library's version, "MAJOR.MINOR.PATCH". */
  readonly version: string;

  firstPlacedInstant(longitude: number): number;
  dateAt(instant: Instant, longitude: number, options?: MonthOptions): CalendarDate;
  /** The records of the first instants of the months of the instant's year. */
  monthsOfYear(instant: Instant, longitude: number, options?: MonthOptions): CalendarDate[];
  /** The first instant written with the date ("0127-03-00", "0127-03-00 50:00", or its fields). */
  instantOf(date: string | DateName, longitude: number, options?: MonthOptions): number;
  /** %h %y %m %d %c %b %u %s %x, as the lunisol program's format. */
  formatDate(format: string, instant: Instant, longitude: number): string;
  /** Seconds, "@seconds", ISO 8601, or a date alone as the local day at the longitude. */
  readInstant(text: string, longitude: number, options?: { rangeEnd?: boolean }): number;
  readLatitude(text: string): number;
  readLongitude(text: string): number;
  /** The months (years) that begin at from <= s < to. */
  monthStarts(from: Instant, to: Instant, longitude: number, options?: MonthOptions): MonthStart[];
  yearStarts(from: Instant, to: Instant, longitude: number, options?: MonthOptions): MonthStart[];
  phasesBetween(from: Instant, to: Instant): PhaseInstant[];
  seasonsBetween(from: Instant, to: Instant): SeasonInstant[];
  /** The events of the instant's day at the place, in time order. */
  dayEvents(instant: Instant, longitude: number, latitude: number, options?: RiseSetOptions): DayEvent[];
  solarNoon(instant: Instant, longitude: number): number;
  sunCrossings(instant: Instant, longitude: number, latitude: number, options?: { altitude?: SunAltitude }): SunCrossings;
  moonIllumination(instant: Instant): MoonIllumination;
  skyPosition(instant: Instant, longitude: number, latitude: number, body: 'sun' | 'moon'): SkyPosition;
  monthGrid(instant: Instant, longitude: number, options?: MonthOptions): MonthGrid;
  gridLayout(days: number, options?: MonthOptions): GridLayout;
  /** lunigrid's JSON document for the place and instant, with its own snake_case fields. */
  document(instant: Instant, longitude: number, latitude: number, options?: DocumentOptions): any;
}

export interface LoadOptions {
  /** The WebAssembly: a URL of lunisol.wasm, its bytes, a compiled module, or a Response (or a promise of one). */
  wasm?: string | URL | ArrayBuffer | ArrayBufferView | WebAssembly.Module | Response | PromiseLike<Response>;
  /** Where the library's own writes to standard output and error go (console.log and console.warn). */
  print?: (text: string) => void;
  printErr?: (text: string) => void;
}

/** Compiles and starts the calendar: a new instance with its own memory each time. */
export function load(options?: LoadOptions): Promise<Lunisol>;
