// The typed calls over the WebAssembly module: arguments checked and turned
// into what the module takes, answers parsed from its JSON into plain
// objects, and the library's failures thrown as LunisolError. The build
// (assemble.mjs) puts Emscripten's factory `createModule` and the constants
// (constants.js) before this and a tail for each format after it (ESM,
// CommonJS, the page's script), which says where the WebAssembly comes from
// by default (`defaultWasm`).

// 1622-12-30T00:00:00Z: the earliest instant any longitude places, where the
// calls over ranges may start.
const FIRST_LISTED_INSTANT = -10950422400;

const INT64_MAX = 9223372036854775807n;
const INT64_MIN = -9223372036854775808n;

class LunisolError extends Error {
  constructor(code, reason) {
    super(reason);
    this.name = 'LunisolError';
    this.code = code;
    this.reason = reason;
  }
}

// "year_since_1970" as "yearSince1970", in every object of a value.
function camel(value) {
  if (Array.isArray(value)) return value.map(camel);
  if (value === null || typeof value !== 'object') return value;
  const out = {};
  for (const key of Object.keys(value)) {
    out[key.replace(/_([a-z0-9])/g, (_, letter) => letter.toUpperCase())] = camel(value[key]);
  }
  return out;
}

// An instant as the module takes it: a 64-bit count of Unix seconds. A
// number is cut toward zero, a Date toward the past (its milliseconds
// dropped); beyond the 64-bit range, its nearest limit.
function instantArgument(value, name) {
  let seconds;
  if (typeof value === 'bigint') {
    seconds = value;
  } else if (typeof value === 'number') {
    if (!Number.isFinite(value)) throw new TypeError(`${name} must be a finite number of Unix seconds, not ${value}`);
    seconds = BigInt(Math.trunc(value));
  } else if (value instanceof Date) {
    const ms = value.getTime();
    if (!Number.isFinite(ms)) throw new TypeError(`${name} is an invalid Date`);
    seconds = BigInt(Math.floor(ms / 1000));
  } else {
    throw new TypeError(`${name} must be Unix seconds (a number or a bigint) or a Date`);
  }
  return seconds > INT64_MAX ? INT64_MAX : seconds < INT64_MIN ? INT64_MIN : seconds;
}

function degreesArgument(value, name) {
  if (typeof value !== 'number') throw new TypeError(`${name} must be a number of degrees`);
  return value;
}

function textArgument(value, name) {
  if (typeof value !== 'string') throw new TypeError(`${name} must be a string`);
  return value;
}

// The place among the names of the option's value, as the module takes a
// choice; absent, the first name.
function choiceOption(options, name, names) {
  const value = options && options[name] !== undefined ? options[name] : names[0];
  const index = names.indexOf(value);
  if (index < 0) {
    const listed = names.map((n) => `'${n}'`);
    const given = typeof value === 'string' ? `'${value}'`
      : value === null ? 'null' : typeof value === 'object' ? 'an object' : `a ${typeof value}`;
    throw new TypeError(`${name} must be ${listed.slice(0, -1).join(', ')} or ${listed.at(-1)}, not ${given}`);
  }
  return index;
}
const monthKind = (options) => choiceOption(options, 'kind', MONTH_KINDS);
const riseSet = (options) => choiceOption(options, 'riseSet', RISE_SET_METHODS);

// A date record as the module writes it, in camelCase and with its kind of
// month by name in place of the flag "solar".
function dateRecord(record) {
  const out = {};
  for (const [key, value] of Object.entries(camel(record))) {
    if (key === 'solar') out.kind = MONTH_KINDS[value ? 1 : 0];
    else out[key] = value;
  }
  return out;
}

// Of two instants, the one farther from 1970: the one a unit hint is for.
const farther = (a, b) => ((a < 0n ? -a : a) >= (b < 0n ? -b : b) ? a : b);

function utcOf(seconds) {
  return new Date(seconds * 1000).toISOString().replace('.000Z', 'Z');
}

// Seconds this far from 1970 lie centuries past the calendar's end: such a
// count that lands in the calendar when read in a smaller unit (Date.now()
// gives milliseconds) was meant in that unit, and the reason says so.
function withUnitHint(error, seconds) {
  if (error.code !== 'instant_before_range' && error.code !== 'instant_after_range') return error;
  // A library that gives the hint itself is not repeated.
  if (error.reason.includes('; it looks like ')) return error;
  const FAR = 100000000000n;
  if (seconds < FAR && seconds > -FAR) return error;
  const units = [['milliseconds', 1000n], ['microseconds', 1000000n], ['nanoseconds', 1000000000n]];
  for (const [unit, per] of units) {
    // Toward the past, as a Date drops its milliseconds.
    let whole = seconds / per;
    if (whole * per > seconds) whole -= 1n;
    if (whole >= BigInt(FIRST_LISTED_INSTANT) && whole <= BigInt(LAST_PLACED_INSTANT)) {
      const reason = `${error.reason}; it looks like ${unit} (${utcOf(Number(whole))}): divide it by ${per}`;
      return new LunisolError(error.code, reason);
    }
  }
  return error;
}

// Where the WebAssembly comes from: bytes, a compiled module, a fetch
// Response (or a promise of one), or a URL to fetch.
async function instantiate(source, imports) {
  source = await source;
  if (typeof WebAssembly !== 'object') throw new Error('this JavaScript engine has no WebAssembly');
  if (source instanceof WebAssembly.Module) {
    return { instance: await WebAssembly.instantiate(source, imports), module: source };
  }
  if (typeof source === 'string' || (typeof URL === 'function' && source instanceof URL)) {
    source = await fetch(source);
  }
  if (typeof Response === 'function' && source instanceof Response) {
    if (!source.ok) throw new Error(`the WebAssembly could not be fetched (${source.status} ${source.url})`);
    const type = source.headers.get('Content-Type') || '';
    if (typeof WebAssembly.instantiateStreaming === 'function' && type.startsWith('application/wasm')) {
      return WebAssembly.instantiateStreaming(source, imports);
    }
    source = await source.arrayBuffer();
  }
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.instantiate(source, imports);
  throw new TypeError('options.wasm must be bytes, a WebAssembly.Module, a Response or a URL');
}

// The calls of one instance of the module.
function calls(module) {
  let stopped = null;
  const encoder = new TextEncoder();

  // Each call answers JSON. Running out of memory inside the calendar (a
  // std::bad_alloc, caught by the module) answers the error out_of_memory,
  // and the next call is answered as usual. An error that leaves the
  // instance in doubt (the library's internal fatal error, answered as
  // stopped; or a trap of the WebAssembly itself, such as an abort) throws
  // a LunisolError stopped, and so does every later call of the instance.
  const raw = (name, args) => {
    if (stopped) throw stopped;
    try {
      return module.UTF8ToString(module[`_lunisol_${name}`](...args));
    } catch (thrown) {
      const trapped = (typeof WebAssembly.RuntimeError === 'function' && thrown instanceof WebAssembly.RuntimeError) ||
        (typeof WebAssembly.Exception === 'function' && thrown instanceof WebAssembly.Exception);
      if (!trapped) throw thrown;
      stopped = new LunisolError('stopped', `the calendar stopped: ${thrown.message || thrown}`);
      throw stopped;
    }
  };
  // The parsed answer, or the library's error (with the unit hint for the
  // instant that may have been given in another unit).
  const answer = (name, args, instant) => {
    const parsed = JSON.parse(raw(name, args));
    if (parsed && parsed.error) {
      const error = new LunisolError(parsed.error.code, parsed.error.reason);
      if (error.code === 'stopped') stopped = error;
      throw instant === undefined ? error : withUnitHint(error, instant);
    }
    return parsed;
  };
  const value = (name, args, instant) => answer(name, args, instant).value;
  // A text goes in as its UTF-8 bytes and their count, whatever bytes it
  // holds (a zero byte among them).
  const withText = (text, use) => {
    const bytes = encoder.encode(text);
    const at = module._malloc(bytes.length + 1);
    if (!at) throw new LunisolError('out_of_memory', 'the calendar ran out of memory');
    module.HEAPU8.set(bytes, at);
    try {
      return use(at, bytes.length);
    } finally {
      module._free(at);
    }
  };
  const flag = (options, name) => (options && options[name] ? 1 : 0);
  const layouts = new Map();

  const api = {
    LunisolError,
    LAST_PLACED_INSTANT,
    END_OF_PLACED_RANGE,
    EVENT_KINDS,
    PHASE_KINDS,
    SEASON_KINDS,
    MONTH_KINDS,
    RISE_SET_METHODS,
    SUN_ALTITUDES,
    SUN_PATHS,
    version: value('version', []),

    firstPlacedInstant(longitude) {
      return value('first_placed_instant', [degreesArgument(longitude, 'longitude')]);
    },

    dateAt(instant, longitude, options) {
      const t = instantArgument(instant, 'instant');
      return dateRecord(value('date_at', [t, degreesArgument(longitude, 'longitude'), monthKind(options)], t));
    },

    monthsOfYear(instant, longitude, options) {
      const t = instantArgument(instant, 'instant');
      return value('months_of_year', [t, degreesArgument(longitude, 'longitude'), monthKind(options)], t)
        .map(dateRecord);
    },

    instantOf(date, longitude, options) {
      const lon = degreesArgument(longitude, 'longitude');
      const kind = monthKind(options);
      if (typeof date === 'string') {
        return withText(date, (at, size) => value('instant_of', [at, size, lon, kind]));
      }
      if (date === null || typeof date !== 'object') {
        throw new TypeError('date must be a string such as "0127-03-00" or {year, month, day, tenThousandths}');
      }
      const whole = (field, low, high) => {
        const n = date[field];
        if (!Number.isInteger(n) || n < low || n > high) {
          throw new TypeError(`date.${field} must be a whole number from ${low} to ${high}`);
        }
        return n;
      };
      const time = date.tenThousandths === undefined || date.tenThousandths === null
        ? -1 : whole('tenThousandths', 0, 2147483647);
      return value('instant_of_fields', [BigInt(whole('year', -1e12, 1e12)), whole('month', -2147483648, 2147483647),
        whole('day', -2147483648, 2147483647), time, lon, kind]);
    },

    formatDate(format, instant, longitude) {
      const t = instantArgument(instant, 'instant');
      const lon = degreesArgument(longitude, 'longitude');
      return withText(textArgument(format, 'format'), (at, size) => value('format', [at, size, t, lon], t));
    },

    readInstant(text, longitude, options) {
      const lon = degreesArgument(longitude, 'longitude');
      return withText(textArgument(text, 'text'),
        (at, size) => value('read_instant', [at, size, lon, flag(options, 'rangeEnd')]));
    },

    readLatitude(text) {
      return withText(textArgument(text, 'text'), (at, size) => value('read_latitude', [at, size]));
    },

    readLongitude(text) {
      return withText(textArgument(text, 'text'), (at, size) => value('read_longitude', [at, size]));
    },

    monthStarts(from, to, longitude, options) {
      return starts(from, to, longitude, options, 0);
    },

    yearStarts(from, to, longitude, options) {
      return starts(from, to, longitude, options, 1);
    },

    phasesBetween(from, to) {
      const [a, b] = [instantArgument(from, 'from'), instantArgument(to, 'to')];
      return value('phases_between', [a, b], farther(a, b)).map((p) => ({
        instant: p.instant, kind: p.name, label: p.label, lunation: p.lunation,
      }));
    },

    seasonsBetween(from, to) {
      const [a, b] = [instantArgument(from, 'from'), instantArgument(to, 'to')];
      return value('seasons_between', [a, b], farther(a, b)).map((s) => ({
        instant: s.instant, kind: s.name, label: s.label,
      }));
    },

    dayEvents(instant, longitude, latitude, options) {
      const t = instantArgument(instant, 'instant');
      return value('day_events', [t, degreesArgument(longitude, 'longitude'), degreesArgument(latitude, 'latitude'),
        riseSet(options)], t);
    },

    solarNoon(instant, longitude) {
      const t = instantArgument(instant, 'instant');
      return value('solar_noon', [t, degreesArgument(longitude, 'longitude')], t);
    },

    sunCrossings(instant, longitude, latitude, options) {
      const t = instantArgument(instant, 'instant');
      const altitude = choiceOption(options, 'altitude', SUN_ALTITUDES);
      return value('sun_crossings', [t, degreesArgument(longitude, 'longitude'),
        degreesArgument(latitude, 'latitude'), altitude], t);
    },

    moonIllumination(instant) {
      const t = instantArgument(instant, 'instant');
      return camel(value('moon_illumination', [t], t));
    },

    skyPosition(instant, longitude, latitude, body) {
      if (body !== 'sun' && body !== 'moon') throw new TypeError('body must be "sun" or "moon"');
      const t = instantArgument(instant, 'instant');
      return camel(value('sky_position', [body === 'moon' ? 1 : 0, t, degreesArgument(longitude, 'longitude'),
        degreesArgument(latitude, 'latitude')], t));
    },

    monthGrid(instant, longitude, options) {
      const t = instantArgument(instant, 'instant');
      const grid = camel(answer('month_grid', [t, degreesArgument(longitude, 'longitude'), monthKind(options)], t));
      return { ...grid, date: dateRecord(grid.date) };
    },

    // The weekday names and the rows that lay out days 0 to days - 1.
    gridLayout(days, options) {
      if (!Number.isInteger(days)) throw new TypeError('days must be a whole number');
      const kind = monthKind(options);
      const key = `${kind}:${days}`;
      if (!layouts.has(key)) layouts.set(key, camel(answer('grid', [kind, days])));
      return layouts.get(key);
    },

    // lunigrid's JSON document, as `lunigrid --json` prints it (its own
    // snake_case field names).
    document(instant, longitude, latitude, options) {
      const t = instantArgument(instant, 'instant');
      return answer('document', [t, degreesArgument(latitude, 'latitude'), degreesArgument(longitude, 'longitude'),
        monthKind(options), flag(options, 'year'), flag(options, 'events'), riseSet(options), flag(options, 'sky')], t);
    },
  };

  function starts(from, to, longitude, options, years) {
    const [a, b] = [instantArgument(from, 'from'), instantArgument(to, 'to')];
    return camel(value('month_starts', [a, b, degreesArgument(longitude, 'longitude'), monthKind(options), years],
      farther(a, b)));
  }

  return Object.freeze(api);
}

// Compiles and starts the module: a new instance with its own memory each
// time. options.wasm gives the WebAssembly where the default place does not
// serve (a bundler's URL, bytes, a compiled WebAssembly.Module).
function load(options) {
  const wasm = options && options.wasm !== undefined ? options.wasm : defaultWasm();
  return new Promise((resolve, reject) => {
    createModule({
      instantiateWasm(imports, receive) {
        instantiate(wasm, imports).then((made) => receive(made.instance, made.module), reject);
        return {};
      },
      print: options && options.print ? options.print : (text) => console.log(text),
      printErr: options && options.printErr ? options.printErr : (text) => console.warn(text),
    }).then((module) => resolve(calls(module)), reject);
  });
}
