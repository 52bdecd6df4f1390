#!/usr/bin/python3
"""Runs generated command lines through two builds of the three programs and
compares what they print: standard output, standard error and the exit code.

    tests/tools/compare_programs.py OLD_BIN_DIR NEW_BIN_DIR [--cases N] [--seed S]
                              [--jobs J] [--show K] [--explain]
                              [--reference REF_BIN_DIR] [--no-color-share F]

The command lines are pseudo-random but repeatable for a seed: instants over
the whole range (many near its ends and near the epochs' hand-overs, written
as seconds, @seconds, decimals and ISO 8601), longitudes weighted toward the
date line, the programs' options in any order, and lines that must fail
(numbers that are none, places off the Earth, instants out of range), and
the calendar's own units that the old builds refuse (lunisol dates and
months, a date and a time, steps after an instant) and lunigrid's --months
and --3. No line reads the clock, so that both builds see the same input.
lunical's DTSTAMP, the moment of the export, is left out of the comparison.

Prints how many lines of each program were compared and every difference
(the first K in full); the exit status is 1 when any differ.

With --explain, each difference is put down to the change in the programs'
rules that explains it, or to none: the new run with the unit hint of an
instant in milliseconds, microseconds or nanoseconds, its reason line, its
lines on unknown options and lunical's new labels taken out, lunical's
instants, calendar name and refresh lines written as they were, and with
NO_COLOR its escapes put back, must equal the old run, or the old build
given the same instant in words it reads (a date and a time as one
argument, a date alone as the instant it now stands for, decimal seconds
as whole ones). A line the new build refuses with its usage (an argument
too many, an option refused) is explained by that, and so is a range
that lunical refuses for holding no event where the old build wrote a
calendar without one. With lunigrid's --precise, the Moon's rows may differ
by a crossing of the day added or left out, or one moved by a second or
named for another UT date, the other rows the same. The counts of each
explanation are printed, and the exit status is 1 only when a difference
is left unexplained. With --reference REF_BIN_DIR, a difference none of
these explains against OLD may be explained against REF instead, or by
the REF and NEW runs being the same once every rule's addition is taken
out of both: the changes between OLD and REF are then taken as known.

A share of the lines (--place-share) names a place of the time-zone
database where the coordinates stand, or gives --tz: with --explain such
a line must print what the old build prints for the place's coordinates
as the table gives them and without --tz, once the clock times that the
zone adds (beside lunigrid's box, after lunisol's line, the JSON
instants' local fields) are taken out. Their instants are never a date and
a time without an offset, which a zone reads on its clock. A word where
the first number stands that names no place fails as before, with the
place's reason in place of the number's.

The lines on standard error on how a bare number near 1970 was read and
on --precise without --ephem are taken out first. A lunisol date or month
that the old build refused must read as the instant `lunisol --instant`
gives it (or fail where that fails), steps as an argument are new where the
old build refused them, and --months and --3 where the old build named
them as options it does not know.
"""
import argparse
import collections
import concurrent.futures
import datetime
import json
import math
import os
import random
import re
import subprocess
import sys

FIRST = -10950422400  # 1622-12-30T00:00:00Z
LAST = 32535215999    # 3000-12-31T23:59:59Z
# The instants where one reference epoch hands over to the next, roughly.
HANDOVERS = [-10950249600, -8551872000, -2208988800, -1009843200, -410227200, 0]


def instant(rng):
    pick = rng.random()
    if pick < 0.08:
        return rng.choice([FIRST, LAST, LAST + 1]) + rng.randint(-200000, 200000)
    if pick < 0.2:
        return rng.choice(HANDOVERS) + rng.randint(-4000000, 4000000)
    if pick < 0.25:
        return rng.choice([-2**63, 2**63 - 1, -20000000000, 10**12])
    if pick < 0.27:
        # An instant in milliseconds, microseconds or nanoseconds.
        return rng.randint(-9 * 10**8, 2 * 10**9) * rng.choice([1000, 10**6, 10**9])
    return rng.randint(FIRST, LAST)


def civil(seconds):
    days, rest = divmod(seconds, 86400)
    z = days + 719468
    era = z // 146097
    doe = z - era * 146097
    yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
    doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
    mp = (5 * doy + 2) // 153
    day = doy - (153 * mp + 2) // 5 + 1
    month = mp + 3 if mp < 10 else mp - 9
    year = yoe + era * 400 + (1 if month <= 2 else 0)
    return year, month, day, rest // 3600, rest // 60 % 60, rest % 60


def instant_words(rng):
    """An instant as one argument, or now and then a date and a time as two."""
    t = instant(rng)
    pick = rng.random()
    if pick < 0.5:
        return [str(t)]
    if pick < 0.6:
        return ["@" + str(t)]
    if pick < 0.87 and FIRST <= t <= LAST + 86400:
        y, mo, d, h, mi, s = civil(t)
        if rng.random() < 0.4:
            return [f"{y:04d}-{mo:02d}-{d:02d}"]
        zone = rng.choice(["", "Z", "+01:00", "-0530", "+14", "-12:00"])
        time = f"{h:02d}:{mi:02d}:{s:02d}{zone}"
        if rng.random() < 0.15:
            return [f"{y:04d}-{mo:02d}-{d:02d}", time]
        sep = rng.choice(["T", "T", " ", "t"])
        return [f"{y:04d}-{mo:02d}-{d:02d}{sep}{time}"]
    if pick < 0.93:
        return [rng.choice([f"{t}.75", f"{t / 1e9:.9g}e9", "-1.9", "1.7e9", "nan", "inf", "-inf", "1.5"])]
    if pick < 0.95:
        return [rng.choice(["3001-01-01", "1622-12-31", "3001-01-01T00:00Z", "1622-12-31T23:30Z", "3500-06-01"])]
    if pick < 0.975:
        return calendar_words(rng)
    return [rng.choice(["abc", "", " ", "+", "2027-13-01", "12:00", "0x10", "-"])]


def lunisol_date(rng, days=True):
    """A date as the calendar writes it, of a year it may or may not reach."""
    year = rng.choice([rng.randint(-280, 1102), rng.randint(100, 140)])
    text = f"{'-' if year < 0 else ''}{abs(year):04d}-{rng.randint(0, 13):02d}"
    return text + f"-{rng.randint(0, 31):02d}" if days else text


def steps(rng):
    return "".join(f"{rng.choice('+-')}{rng.randint(0, 40)}{rng.choice(['d', 'm', 'y', 'days', 'month', 'years'])}"
                   for _ in range(rng.randint(1, 2)))


def calendar_words(rng):
    """The calendar's own units, which the old builds refuse: lunisol dates
    and months, a date and a time, and steps after an instant. None reads
    the clock."""
    pick = rng.random()
    if pick < 0.35:
        return [lunisol_date(rng)]
    if pick < 0.5:
        return [lunisol_date(rng, days=False)]
    if pick < 0.65:
        date, time = lunisol_date(rng), f"{rng.randint(0, 99):02d}:{rng.randint(0, 99):02d}"
        return [date + " " + time] if rng.random() < 0.5 else [date, time]
    base = rng.choice([lunisol_date(rng), lunisol_date(rng, days=False), str(instant(rng)), "2027-01-07",
                       "2027-01-07T12:00Z"])
    return [base + steps(rng)]


def longitude(rng):
    pick = rng.random()
    if pick < 0.35:
        return repr(rng.choice([-1, 1]) * rng.uniform(175, 180))
    if pick < 0.45:
        return rng.choice(["0", "13.4", "-74.01", "180", "-180", "150", "+12.5", "1e1"])
    if pick < 0.5:
        return rng.choice(["181", "-180.5", "nan", "inf", "abc", "", "1e3"])
    return repr(round(rng.uniform(-180, 180), rng.randint(0, 6)))


def latitude(rng):
    pick = rng.random()
    if pick < 0.1:
        return rng.choice(["90", "-90", "85", "-85", "91", "nan", "x"])
    return repr(round(rng.uniform(-89, 89), rng.randint(0, 4)))


def with_options(rng, positional, options):
    words = list(positional)
    for option in options:
        if rng.random() < 0.35:
            words.insert(rng.randint(0, len(words)), option)
    if rng.random() < 0.05:
        words.insert(rng.randint(0, len(words)), rng.choice(
            ["--bogus", "--", "--color=nevr", "--color", "--solar=1", "--format", "--format=", "--jsno"]))
    if rng.random() < 0.02:
        words.append(rng.choice(["junk", "12:00", "x"]))
    return words


def lunisol_line(rng):
    if rng.random() < 0.15:
        year = rng.randint(-280, 1102)
        date = f"{'-' if year < 0 else ''}{abs(year):04d}-{rng.randint(0, 13):02d}-{rng.randint(0, 31):02d}"
        words = [longitude(rng), date]
        if rng.random() < 0.4:
            words.append(f"{rng.randint(0, 99):02d}:{rng.randint(0, 99):02d}")
        return with_options(rng, ["--instant"] + words, ["--solar", "--json"])
    positional = [longitude(rng)] + instant_words(rng)
    options = ["--solar", "--json", rng.choice(["--format=%h%y-%m-%d %c:%b", "--format=%x %u %s %d",
                                                "--format=%%y %q", "--format=%c:%b"])]
    return with_options(rng, positional, options)


def lunigrid_line(rng):
    positional = [latitude(rng), longitude(rng)] + instant_words(rng)
    options = ["--solar", "--ephem", "--year", "--next", "--json",
               rng.choice(["--color=never", "--color=always", "--color=auto"]),
               rng.choice(["--precise", "--3", "--months=" + str(rng.choice([1, 2, 3, 5, 13, 0, 101]))])]
    return with_options(rng, positional, options)


def lunical_line(rng):
    start = instant(rng) if rng.random() < 0.9 else rng.randint(FIRST, LAST)
    span = rng.choice([0, 1, 86400, 2592000, 31557600, 3 * 31557600]) + rng.randint(0, 86400)
    end = start + span if rng.random() < 0.95 else start - 1
    texts = [str(start), str(end)]
    for i, t in enumerate((start, end)):
        if rng.random() < 0.25 and FIRST <= t <= LAST + 2 * 86400:
            y, mo, d, *_ = civil(t)
            texts[i] = f"{y:04d}-{mo:02d}-{d:02d}"
        elif rng.random() < 0.03:
            # Steps alone in <to> count from <from>; in <from> they would read the clock.
            texts[i] = rng.choice([lunisol_date(rng), lunisol_date(rng, days=False)] + ([steps(rng)] if i else []))
        elif rng.random() < 0.05:
            texts[i] = rng.choice([f"{t}.5", f"{t / 1e9:.10g}e9", f"@{t}.9"])
    return with_options(rng, [longitude(rng)] + texts, ["--solar", "--phases", "--seasons"])


# Places of the time-zone database's tables, as they write their coordinates.
PLACES = {"Berlin": "+5230+01322", "Tokyo": "+353916+1394441", "new york": "+404251-0740023",
          "Australia/Sydney": "-3352+15113", "Reykjavik": "+6409-02151", "kathmandu": "+2743+08519",
          "sao_paulo": "-2332-04637"}
ZONES = ["Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kathmandu", "Pacific/Apia", "UTC",
         "local", "tokyo"]


def iso6709(text):
    """The latitude and longitude of ISO 6709 text, as the programs read it,
    written back as the shortest decimals of the same doubles."""
    split = max(text.rfind("+"), text.rfind("-"))
    values = []
    for part, width in ((text[:split], 2), (text[split:], 3)):
        digits = part[1:]
        seconds = int(digits[width + 2:]) if len(digits) > width + 2 else 0
        angle = int(digits[:width]) + int(digits[width:width + 2]) / 60.0 + seconds / 3600.0
        values.append(repr(-angle if part[0] == "-" else angle))
    return values


def not_on_a_clock(rng):
    """An instant's words that no zone reads on its clock."""
    while True:
        words = instant_words(rng)
        if not (len(words) == 2 or re.fullmatch(r"\d{4}-\d\d-\d\d[Tt ]\d\d:\d\d:\d\d", words[0])):
            return words


def place_line(rng, program):
    """A line with a place where the coordinates stand, or --tz, or both."""
    pick = rng.random()
    place = rng.choice(list(PLACES)) if pick < 0.7 else None
    if program == "lunical":
        start = rng.randint(FIRST, LAST - 40000000)
        positional = [str(start), str(start + rng.choice([86400, 2592000, 31557600]))]
    else:
        # Always an instant: a line without one reads the clock, which two
        # runs never read alike.
        positional = not_on_a_clock(rng)
    if place is None:
        coordinates = [latitude(rng), longitude(rng)] if program == "lunigrid" else [longitude(rng)]
    elif rng.random() < 0.3:
        coordinates = [rng.choice(["--place=" + place, "--place"])]
        if coordinates[0] == "--place":
            coordinates.append(place)
    else:
        coordinates = [place]
    zone = []
    if program != "lunical" and (place is None or rng.random() < 0.4):
        zone = rng.choice([["--tz", rng.choice(ZONES)], ["--tz=" + rng.choice(ZONES)]])
    options = {"lunisol": ["--solar", "--json", "--instant"], "lunigrid": ["--solar", "--ephem", "--sky", "--next",
               "--year", "--json", "--color=never"], "lunical": ["--solar", "--phases", "--seasons"]}[program]
    if program == "lunisol" and rng.random() < 0.15:
        positional = [f"{rng.randint(100, 140):04d}-{rng.randint(0, 12):02d}-00"]
        options = ["--instant"] + [o for o in options if rng.random() < 0.3 and o != "--instant"]
    else:
        options = [o for o in options if rng.random() < 0.3 and o != "--instant"]
    words = options + coordinates + positional
    return zone + words


def old_words(program, words):
    """The line as the old build takes it: the place's coordinates for the
    place, no --tz; None for a line without either."""
    changed = []
    given = False
    i = 0
    while i < len(words):
        word = words[i]
        if word in ("--tz", "--place") and i + 1 < len(words):
            given = True
            if word == "--place":
                coordinates = iso6709(PLACES[words[i + 1]])
                changed.extend(coordinates if program == "lunigrid" else coordinates[1:])
            i += 2
            continue
        if word.startswith("--tz="):
            given = True
        elif word.startswith("--place="):
            given = True
            coordinates = iso6709(PLACES[word[len("--place="):]])
            changed.extend(coordinates if program == "lunigrid" else coordinates[1:])
        elif word in PLACES:
            given = True
            coordinates = iso6709(PLACES[word])
            changed.extend(coordinates if program == "lunigrid" else coordinates[1:])
        else:
            changed.append(word)
        i += 1
    return changed if given else None


# What a zone adds: a clock beside a line of lunigrid's box, the clock after
# lunisol's line, the local fields of a JSON instant.
BESIDE_THE_BOX = re.compile(rb"(\n  \|[^\n]*\| )[^\n|]+(?=\n)")
AFTER_THE_LINE = re.compile(rb" -?\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [^ \n]+\n$")
LOCAL_FIELDS = re.compile(rb', "local": "[^"]*", "zone": "[^"]*", "abbreviation": "[^"]*"')


def without_clocks(program, run_result):
    out, err, code = run_result
    if program == "lunigrid":
        out = LOCAL_FIELDS.sub(b"", BESIDE_THE_BOX.sub(rb"\1", out))
    elif program == "lunisol":
        out = LOCAL_FIELDS.sub(b"", AFTER_THE_LINE.sub(b"\n", out))
    return out, err, code


GENERATORS = {"lunisol": lunisol_line, "lunigrid": lunigrid_line, "lunical": lunical_line}
STAMP = re.compile(rb"DTSTAMP:[0-9TZ]+\r\n")


def run(binary, words, no_color=False):
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    if no_color:
        env["NO_COLOR"] = "1"
    done = subprocess.run([binary] + words, capture_output=True, env=env, timeout=120)
    return STAMP.sub(b"DTSTAMP:\r\n", done.stdout), done.stderr, done.returncode


def compare(task):
    old_dir, new_dir, program, words, no_color, explain, reference_dir = task
    old = run(os.path.join(old_dir, program), words)
    new = run(os.path.join(new_dir, program), words, no_color)
    why = None
    if explain and old != new:
        why = explanation(old_dir, new_dir, program, words, no_color, old, new)
        if why is None and reference_dir:
            # What the reference build already prints differently from the
            # old one, the new one prints as the reference does.
            reference = run(os.path.join(reference_dir, program), words)
            why = explanation(reference_dir, new_dir, program, words, no_color, reference, new)
            if why is None:
                # Both with every rule's addition taken out: what is left
                # differs between the old build and the reference alike.
                why = set()
                if normalized(program, words, reference, False, set()) != normalized(program, words, new, no_color, why):
                    why = None
            if why is not None:
                why.add("0: as the reference build prints it")
    return program, words, no_color, old, new, why


# --- What explains a difference -----------------------------------------

FATAL = b"\x1b[91mError:\x1b[m An exception occured\n"
PLAIN_FATAL = b"Error: An exception occured\n"
ALLOCATION = b"\x1b[91mError:\x1b[m Could not allocate\n"
PLAIN_ALLOCATION = b"Error: Could not allocate\n"
DATE = re.compile(r"\d{4}-\d\d-\d\d")
TIME = re.compile(r"\d\d:\d\d")
NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?|[+-]?(inf|infinity|nan)", re.IGNORECASE)
# lunical's summaries of phases and seasons, new and old.
LABELS = [(b"SUMMARY:" + new, b"SUMMARY:" + old) for new, old in [
    (b"New Moon", b"New moon"), (b"First Quarter", b"First quarter"), (b"Full Moon", b"Full moon"),
    (b"Last Quarter", b"Last quarter"), (b"March Equinox", b"March equinox"), (b"June Solstice", b"June solstice"),
    (b"September Equinox", b"September equinox"), (b"December Solstice", b"December solstice")]]


# lunical's instants, once followed by DURATION:PT0S, and its calendar's
# name and refresh lines.
INSTANT = re.compile(rb"(\r\nDTSTART:\d{8}T\d{6}Z\r\n)")
CALENDAR_NAME = re.compile(
    rb"NAME:Lunisol calendar \((lunar|solar) months\) at ([^\r]*)\r\nX-WR-CALNAME:[^\r]*\r\n"
    rb"REFRESH-INTERVAL;VALUE=DURATION:P1D\r\nX-PUBLISHED-TTL:P1D\r\n")
NO_EVENT = b"\nlunical: no event lies from "
UNIT_HINT = re.compile(rb"; it looks like (milli|micro|nano)seconds \([0-9TZ:-]+\): divide it by [0-9*]+(?=\n)")
PRECISE_IDLE = (b"lunigrid: --precise changes nothing without --ephem: it iterates the rises and sets of the events "
                b"listing to the second")
# The calendar's own units as the new builds read them.
LUNISOL_DATE = re.compile(r"-?\d{4}-\d\d(-\d\d( \d\d:\d\d)?)?")
STEPS = re.compile(r".*([+-]\d{1,7}(d|days?|m|months?|y|years?))+")


def folded(line):
    """A content line as lunical folds it: 75 octets, then 74 after a blank."""
    parts = [line[:75]]
    line = line[75:]
    while line:
        parts.append(b" " + line[:74])
        line = line[74:]
    return b"".join(part + b"\r\n" for part in parts)


def is_option(word):
    return word.startswith("--")


def positional(words):
    return [w for w in words if not is_option(w)]


def prefix_of(program):
    return program.encode() + b": "


def without_warnings(program, words, new, why):
    """The new run without its warnings on standard error: how a bare number
    near 1970 was read, and --precise without --ephem."""
    out, err, code = new
    prefix = program.encode() + b": "
    texts = [w.encode() for w in positional(words)]
    kept = []
    for line in err.split(b"\n"):
        if line.startswith(prefix) and line.endswith(b" means these seconds") \
                and line[len(prefix):].split(b" is read as ")[0] in texts:
            why.add("12: how a bare number near 1970 was read, on standard error")
        elif line == PRECISE_IDLE and "--precise" in words and "--ephem" not in words:
            why.add("13: --precise without --ephem, on standard error")
        else:
            kept.append(line)
    return out, b"\n".join(kept), code


def normalized(program, words, new, no_color, why):
    """The new run with what the rules added to it taken out, naming each."""
    out, err, code = new
    prefix = program.encode() + b": "
    lines = err.split(b"\n")
    while lines and lines[0].startswith(prefix + b"unknown option ") and lines[0].endswith(b" ignored"):
        lines.pop(0)
        why.add("3: an unknown option named on standard error")
    err = b"\n".join(lines)
    if no_color:
        if err.startswith(PLAIN_FATAL) or err.startswith(PLAIN_ALLOCATION):
            err = err.replace(PLAIN_FATAL, FATAL, 1).replace(PLAIN_ALLOCATION, ALLOCATION, 1)
            why.add("4: NO_COLOR, a report without escapes")
    err, hints = UNIT_HINT.subn(b"", err)
    if hints:
        why.add("17: the unit of a number of seconds that reads as milliseconds, microseconds or nanoseconds")
    if code == 130 and err.startswith(FATAL) and err[len(FATAL):].startswith(prefix):
        err = FATAL
        why.add("2: the reason line after the fatal report")
    if program == "lunical":
        for new_label, old_label in LABELS:
            if new_label in out:
                out = out.replace(new_label, old_label)
                why.add("8: lunical's summaries in lunigrid's words")
        if out and b"\r\nDURATION:" not in out:
            out, count = INSTANT.subn(rb"\1DURATION:PT0S\r\n", out)
            if count:
                why.add("9: lunical's instants a DTSTART alone")
        end = out.find(b"\r\nBEGIN:VEVENT\r\n")
        head = CALENDAR_NAME.search(out[:end].replace(b"\r\n ", b"") + b"\r\n") if end >= 0 else None
        if head:
            kind, place = head[1], head[2]
            longitude = b"0" if place == b"longitude 0" else \
                (b"-" if place.endswith(b" west") else b"") + place.split(b" ")[0]
            name = b"Lunisol calendar " + (b"(solar months) " if kind == b"solar" else b"") + b"at longitude " + longitude
            start = out.find(b"\r\nNAME:") + 2
            out = out[:start] + folded(b"NAME:" + name) + folded(b"X-WR-CALNAME:" + name) + out[end + 2:]
            why.add("10: lunical's calendar named for its months and place, fetched again daily")
    return out, err, code


def local_noon(date, longitude):
    """@seconds of the date's local mean noon at the longitude, as the new
    builds read a date alone to place."""
    y, mo, d = (int(part) for part in date.split("-"))
    days = (datetime.date(y, mo, d) - datetime.date(1970, 1, 1)).days
    return "@" + str(days * 86400 + 43200 - round_half_away(float(longitude) * 240))


def round_half_away(x):
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


def range_start(new_dir, date, longitude):
    """@seconds where a range that a date alone ends begins at the longitude:
    where the new lunisol stops writing the date before it, or where the
    date's own day begins when the date before is not placed."""
    y, mo, d = (int(part) for part in date.split("-"))
    before = (datetime.date(y, mo, d) - datetime.timedelta(days=1)).isoformat()
    lunisol = os.path.join(new_dir, "lunisol")
    out, _, code = run(lunisol, ["--json", longitude, before])
    if code == 0:
        return "@" + str(min(json.loads(out)["next_day_start"]["unix"], LAST + 1))
    out, _, code = run(lunisol, ["--json", longitude, date])
    return "@" + str(json.loads(out)["day_start"]["unix"]) if code == 0 else None


def substituted(new_dir, program, words, why):
    """The words with each instant written as the old build reads what the
    new one reads; None when none is written otherwise."""
    if program == "lunisol" and "--instant" in words:
        return None
    slots = [i for i, w in enumerate(words) if not is_option(w)]
    first = {"lunisol": 1, "lunigrid": 2, "lunical": 1}[program]
    if len(slots) <= first or not NUMBER.fullmatch(words[slots[first - 1]]):
        return None
    longitude = words[slots[first - 1]]
    changed = list(words)
    rewritten = False
    instants = slots[first:]
    if program != "lunical" and len(slots) > first + 1 and DATE.fullmatch(words[slots[first]]) \
            and TIME.match(words[slots[first + 1]]):
        # One argument of both, which the old build reads as the new one
        # reads the two.
        changed[slots[first]] += " " + words[slots[first + 1]]
        changed[slots[first + 1]] = None
        why.add("1: a date and a time as two arguments, one instant")
        rewritten = True
        instants = []
    for i in instants:
        text = changed[i]
        if DATE.fullmatch(text):
            try:
                changed[i] = local_noon(text, longitude) if program != "lunical" else range_start(new_dir, text, longitude)
            except (ValueError, OverflowError):
                continue
            if changed[i] is None:
                return None
            why.add("5: a date alone is the local date")
            rewritten = True
        elif program != "lunisol" and NUMBER.fullmatch(text.lstrip("@")) and not re.fullmatch(r"@?[+-]?\d+", text):
            value = float(text.lstrip("@"))
            if math.isnan(value):
                changed[i] = "0"
            elif math.isinf(value):
                changed[i] = str(2**63 - 1 if value > 0 else -2**63)
            else:
                changed[i] = str(max(-2**63, min(2**63 - 1, int(value))))
            why.add("7: one number syntax for instants")
            rewritten = True
    return [w for w in changed if w is not None] if rewritten else None


# lunigrid's rows of a moonrise or moonset, in the box and in JSON.
MOON_ROW = re.compile(rb"  \| (Moonrise(?:[+-]1)?|Moonset) +(\d\d):(\d\d) \| \n")


def precise_moon(program, words, old, new):
    """With --precise, a moonrise or moonset the new build lists that the
    old one left out, or one the old build listed that the new one does not
    (a crossing outside the day, or one the Moon does not make), or one
    that moved by at most a second (the old iteration's last step left the
    instant within a few milliseconds of a half second) or is named for
    another UT date: with the Moon's rows taken out, both runs are the
    same, and every row both runs list moved by at most that."""
    if program != "lunigrid" or "--precise" not in words or old[1:] != new[1:]:
        return None
    if "--json" in words:
        try:
            before, after = json.loads(old[0]), json.loads(new[0])
        except ValueError:
            return None
        moon = lambda d: [e for e in d.get("events", []) if e["kind"].startswith("moon")]
        rest = lambda d: {**d, "events": [e for e in d.get("events", []) if not e["kind"].startswith("moon")]}
        if rest(before) != rest(after):
            return None
        old_moon = [(e["kind"][:8], e["instant"]["unix"]) for e in moon(before)]
        new_moon = [(e["kind"][:8], e["instant"]["unix"]) for e in moon(after)]
        slack = 1
    else:
        if MOON_ROW.sub(b"", old[0]) != MOON_ROW.sub(b"", new[0]):
            return None
        rows = lambda out: [(m[1][:8], int(m[2]) * 100 + int(m[3])) for m in MOON_ROW.finditer(out)]
        old_moon, new_moon = rows(old[0]), rows(new[0])
        slack = 1  # one ten-thousandth of the day, 8.64 s
    why = set()
    for kind, at in old_moon:
        near = [b for k, b in new_moon if k == kind and abs(b - at) <= slack]
        if not near:
            why.add("20: --precise, a moonrise or moonset the Moon does not make in the day left out")
        elif near[0] != at:
            why.add("20: --precise, a moonrise or moonset a second nearer the Moon's own")
    for kind, at in new_moon:
        if not [b for k, b in old_moon if k == kind and abs(b - at) <= slack]:
            why.add("20: --precise, a moonrise or moonset of the day the old build missed")
    if not why:
        why.add("20: --precise, a moonrise named for another UT date")
    return why


def explanation(old_dir, new_dir, program, words, no_color, old, new):
    why = set()
    if old == new:
        return why
    new = without_warnings(program, words, new, why)
    if old == new:
        return why
    if (new[0], UNIT_HINT.sub(b"", new[1]), new[2]) == old:
        return why | {"17: the unit of a number of seconds that reads as milliseconds, microseconds or nanoseconds"}
    out, err, code = new
    before = old_words(program, words)
    if before is not None:
        if no_color:
            return None
        again = run(os.path.join(old_dir, program), before)
        if without_clocks(program, new) == again:
            return {"18: a place's coordinates and a zone's clock"}
        # Both refuse the line, the new one perhaps earlier for its zone.
        if new[0] == again[0] == b"" and new[2] == again[2] == 130:
            return {"18: a place's coordinates and a zone's clock"}
        return None
    slots = positional(words)
    if len(slots) > 0 and re.match(r"[A-Za-z]", slots[0]) and not NUMBER.fullmatch(slots[0]) \
            and code == 130 and out == b"" and old[2] == 130 and old[0] == b"" \
            and b"\n".join(l for l in err.split(b"\n") if not l.endswith(b" ignored")).startswith(
                FATAL + prefix_of(program) + b"place "):
        return {"19: a word where the first number stands names a place"}
    prefix = program.encode() + b": "
    body = b"\n".join(l for l in err.split(b"\n") if not l.endswith(b" ignored"))
    if code == 130 and out == b"" and body.startswith(prefix) and b"\nUsage: " in body:
        if body.startswith(prefix + b"unexpected argument "):
            return {"1: an argument too many, the usage"}
        return {"3: an option refused, the usage"}
    if program == "lunical" and code == 130 and out == b"" and NO_EVENT in err and old[2] == 0 \
            and old[0].startswith(b"BEGIN:VCALENDAR\r\n") and b"BEGIN:VEVENT" not in old[0]:
        return {"11: lunical refuses a range without an event"}
    if no_color and program == "lunigrid" and "--color=always" not in words:
        old = run(os.path.join(old_dir, program), words + ["--color=never"])
        why.add("4: NO_COLOR, no escapes in the output")
    expected = normalized(program, words, new, no_color, why)
    if expected == old:
        return why
    for seen in (expected, new):
        moon = precise_moon(program, words, old, seen)
        if moon is not None:
            return (why if seen is expected else set()) | moon
    words_now = substituted(new_dir, program, words, why)
    refused = old[2] == 130
    if words_now is not None:
        again = run(os.path.join(old_dir, program), words_now + (["--color=never"] if no_color and program == "lunigrid"
                                                                and "--color=always" not in words else []))
        if expected == again or (expected[2] == again[2] == 130 and expected[:2] == (b"", FATAL) and again[:2] == (b"", FATAL)):
            return why
        refused = refused or again[2] == 130
    units = calendar_units_explained(old_dir, new_dir, program, words, no_color, old, expected, why)
    if units is not None:
        return units
    # A year the old build does not read, which it refused.
    years = [w for w in positional(words) if re.match(r"\d{4}-\d\d-\d\d", w) and not 1623 <= int(w[:4]) <= 3000]
    if years and refused:
        return why | {"6: ISO 8601 years beyond 1623 to 3000 read"}
    return None


def lunisol_date_word(word):
    return LUNISOL_DATE.fullmatch(word) and (word.startswith("-") or int(word[:4]) <= 1101)


def calendar_units_explained(old_dir, new_dir, program, words, no_color, old, expected, why):
    """A line the old build refused for a text in the calendar's own units,
    or ran without knowing --months or --3, explained: a lunisol date or
    month must read as the instant the new lunisol --instant gives it (and
    fail where that fails); steps the old build refused are new."""
    out, err, code = expected
    slots = [i for i, w in enumerate(words) if not is_option(w)]
    months = [w for w in words if w == "--3" or w.startswith("--months")]
    if program == "lunigrid" and months:
        # The old build named the option as one it does not know.
        if all(b"unknown option " + w.encode() + b" ignored" in old[1] for w in months):
            return why | {"16: --months and --3, new views, an unknown option before"}
    first = {"lunisol": 1, "lunigrid": 2, "lunical": 1}[program]
    if "--instant" in words or len(slots) <= first or old[2] != 130:
        return None
    instants = slots[first:]
    dates = [i for i in instants if lunisol_date_word(words[i])]
    stepped = [i for i in instants if STEPS.fullmatch(words[i]) and not NUMBER.fullmatch(words[i])]
    if not dates and not stepped:
        return None
    if stepped:
        return why | {"15: steps of days, months and years, refused before"}
    longitude = words[slots[first - 1]]
    solar = "--solar" in words or (program == "lunisol" and any(w.startswith("--format=") and "%s" in w
                                                                 for w in words))
    changed = list(words)
    for i in dates:
        text = words[i]
        # A time of day as the argument after the date, which the programs
        # join to it.
        at = instants.index(i)
        if program != "lunical" and at + 1 < len(instants) and TIME.fullmatch(words[instants[at + 1]]) \
                and " " not in text:
            text += " " + words[instants[at + 1]]
            changed[instants[at + 1]] = None
        done = run(os.path.join(new_dir, "lunisol"), ["--instant"] + (["--solar"] if solar else []) + [longitude] +
                   text.split(" "))
        if done[2] != 0:
            return why | {"14: a lunisol date the calendar never writes, refused before"} if code == 130 else None
        changed[i] = "@" + done[0].split(b" ")[0].decode()
    changed = [w for w in changed if w is not None]
    again = run(os.path.join(new_dir, program), changed, no_color)
    again = normalized(program, changed, without_warnings(program, changed, again, set()), no_color, set())
    if again == expected:
        return why | {"14: a lunisol date, read as the instant lunisol --instant gives it"}
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--cases", type=int, default=30000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--show", type=int, default=10)
    parser.add_argument("--explain", action="store_true")
    parser.add_argument("--reference", help="with --explain: a build whose own differences from OLD count as known")
    parser.add_argument("--no-color-share", type=float, default=0.0,
                        help="the share of lines run with NO_COLOR=1 by the new build")
    parser.add_argument("--place-share", type=float, default=0.0,
                        help="the share of lines that name a place or give --tz")
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    tasks = []
    for i in range(arguments.cases):
        program = ("lunisol", "lunigrid", "lunigrid", "lunical")[i % 4]
        words = GENERATORS[program](rng)
        if arguments.place_share > 0 and rng.random() < arguments.place_share:
            words = place_line(rng, program)
        no_color = rng.random() < arguments.no_color_share
        tasks.append((arguments.old, arguments.new, program, words, no_color, arguments.explain, arguments.reference))
    counts = {name: 0 for name in GENERATORS}
    differences = []
    explained = collections.Counter()
    # Processes, not threads: starting the programs keeps a Python thread busy.
    with concurrent.futures.ProcessPoolExecutor(arguments.jobs) as pool:
        for program, words, no_color, old, new, why in pool.map(compare, tasks, chunksize=256):
            counts[program] += 1
            if old != new:
                if why is not None:
                    explained.update(why)
                    explained["(lines explained)"] += 1
                else:
                    differences.append((program, words, no_color, old, new))
    for name, count in counts.items():
        print(f"{name}: {count} command lines")
    print(f"{len(differences) + explained['(lines explained)']} differ")
    if arguments.explain:
        # A line may need more than one explanation.
        print(f"{explained.pop('(lines explained)', 0)} explained, each by one or more of")
        for why, count in sorted(explained.items()):
            print(f"  {count:8d}  {why}")
        print(f"{len(differences)} unexplained")
    for program, words, no_color, old, new in differences[: arguments.show]:
        print(f"--- {'NO_COLOR=1 ' if no_color else ''}{program} {' '.join(repr(w) for w in words)}")
        for label, o, n in zip(("stdout", "stderr", "exit"), old, new):
            if o != n:
                if isinstance(o, bytes):
                    o, n = o[-300:], n[-300:]
                print(f"  {label}: old {o!r}\n  {' ' * len(label)}  new {n!r}")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
