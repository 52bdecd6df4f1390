#!/usr/bin/python3
"""Runs generated command lines through two builds of the three programs and
compares what they print: standard output, standard error and the exit code.

    bench/compare_programs.py OLD_BIN_DIR NEW_BIN_DIR [--cases N] [--seed S]
                              [--jobs J] [--show K]

The command lines are pseudo-random but repeatable for a seed: instants over
the whole range (many near its ends and near the epochs' hand-overs, written
as seconds, @seconds, decimals and ISO 8601), longitudes weighted toward the
date line, the programs' options in any order, and lines that must fail
(numbers that are none, places off the Earth, instants out of range). No line
reads the clock, so that both builds see the same input.
lunical's DTSTAMP, the moment of the export, is left out of the comparison.

Prints how many lines of each program were compared and every difference
(the first K in full); the exit status is 1 when any differ.
"""
import argparse
import concurrent.futures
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


def instant_text(rng, integer_only):
    t = instant(rng)
    pick = rng.random()
    if pick < 0.55:
        return str(t)
    if pick < 0.65:
        return "@" + str(t)
    if pick < 0.9 and FIRST <= t <= LAST + 86400:
        y, mo, d, h, mi, s = civil(t)
        if rng.random() < 0.4:
            return f"{y:04d}-{mo:02d}-{d:02d}"
        zone = rng.choice(["", "Z", "+01:00", "-0530", "+14", "-12:00"])
        sep = rng.choice(["T", "T", " ", "t"])
        return f"{y:04d}-{mo:02d}-{d:02d}{sep}{h:02d}:{mi:02d}:{s:02d}{zone}"
    if not integer_only and pick < 0.95:
        return rng.choice([f"{t}.75", f"{t / 1e9:.9g}e9", "-1.9", "1.7e9", "nan", "inf", "-inf"])
    return rng.choice(["abc", "", " ", "+", "1.5", "2027-13-01", "12:00", "0x10", "-"])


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
    if rng.random() < 0.03:
        words.insert(rng.randint(0, len(words)), rng.choice(["--bogus", "--", "--color=nevr"]))
    return words


def lunisol_line(rng):
    if rng.random() < 0.15:
        year = rng.randint(-280, 1102)
        date = f"{'-' if year < 0 else ''}{abs(year):04d}-{rng.randint(0, 13):02d}-{rng.randint(0, 31):02d}"
        words = [longitude(rng), date]
        if rng.random() < 0.4:
            words.append(f"{rng.randint(0, 99):02d}:{rng.randint(0, 99):02d}")
        return with_options(rng, ["--instant"] + words, ["--solar", "--json"])
    positional = [longitude(rng), instant_text(rng, False)]
    options = ["--solar", "--json", rng.choice(["--format=%h%y-%m-%d %c:%b", "--format=%x %u %s %d",
                                                "--format=%%y %q", "--format=%c:%b"])]
    return with_options(rng, positional, options)


def lunigrid_line(rng):
    positional = [latitude(rng), longitude(rng), instant_text(rng, True)]
    options = ["--solar", "--ephem", "--year", "--next", "--json",
               rng.choice(["--color=never", "--color=always", "--color=auto"])]
    return with_options(rng, positional, options)


def lunical_line(rng):
    start = instant(rng) if rng.random() < 0.9 else rng.randint(FIRST, LAST)
    span = rng.choice([0, 1, 86400, 2592000, 31557600, 3 * 31557600]) + rng.randint(0, 86400)
    end = start + span if rng.random() < 0.95 else start - 1
    texts = [str(start), str(end)]
    if rng.random() < 0.2 and FIRST <= start <= LAST:
        y, mo, d, *_ = civil(start)
        texts[0] = f"{y:04d}-{mo:02d}-{d:02d}"
    return with_options(rng, [longitude(rng)] + texts, ["--solar", "--phases", "--seasons"])


GENERATORS = {"lunisol": lunisol_line, "lunigrid": lunigrid_line, "lunical": lunical_line}
STAMP = re.compile(rb"DTSTAMP:[0-9TZ]+\r\n")


def run(binary, words):
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C"}
    done = subprocess.run([binary] + words, capture_output=True, env=env, timeout=120)
    return STAMP.sub(b"DTSTAMP:\r\n", done.stdout), done.stderr, done.returncode


def compare(task):
    old_dir, new_dir, program, words = task
    old = run(os.path.join(old_dir, program), words)
    new = run(os.path.join(new_dir, program), words)
    return program, words, old, new


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--cases", type=int, default=30000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--show", type=int, default=10)
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)
    tasks = []
    for i in range(arguments.cases):
        program = ("lunisol", "lunigrid", "lunigrid", "lunical")[i % 4]
        tasks.append((arguments.old, arguments.new, program, GENERATORS[program](rng)))
    counts = {name: 0 for name in GENERATORS}
    differences = []
    # Processes, not threads: starting the programs keeps a Python thread busy.
    with concurrent.futures.ProcessPoolExecutor(arguments.jobs) as pool:
        for program, words, old, new in pool.map(compare, tasks, chunksize=256):
            counts[program] += 1
            if old != new:
                differences.append((program, words, old, new))
    for name, count in counts.items():
        print(f"{name}: {count} command lines")
    print(f"{len(differences)} differ")
    for program, words, old, new in differences[: arguments.show]:
        print(f"--- {program} {' '.join(repr(w) for w in words)}")
        for label, o, n in zip(("stdout", "stderr", "exit"), old, new):
            if o != n:
                if isinstance(o, bytes):
                    o, n = o[-300:], n[-300:]
                print(f"  {label}: old {o!r}\n  {' ' * len(label)}  new {n!r}")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
