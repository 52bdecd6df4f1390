"""lunical's exports read by real calendar clients: Python's icalendar
package parses every export, khal imports one and lists its month starts.
The days on which months begin, and the phases and seasons, are checked
against what lunigrid shows for those days.

Run by ctest with LUNISOL_BIN_DIR naming the directory of the built programs:

    LUNISOL_BIN_DIR=build/bin /usr/bin/python3 tests/programs/lunical_clients_test.py
"""

import datetime
import functools
import os
import re
import subprocess
import tempfile
import unittest

import icalendar

BIN_DIR = os.environ.get("LUNISOL_BIN_DIR", "build/bin")
DAY = datetime.timedelta(days=1)

PHASES = ["New Moon", "First Quarter", "Full Moon", "Last Quarter"]
SEASONS = ["March Equinox", "June Solstice", "September Equinox", "December Solstice"]
# lunigrid's label for each timed event: the same words, without the season's month.
LUNIGRID_LABELS = {
    **{phase: phase for phase in PHASES},
    "March Equinox": "Equinox",
    "September Equinox": "Equinox",
    "June Solstice": "Solstice",
    "December Solstice": "Solstice",
}


def run(program, *arguments):
    return subprocess.run(
        [os.path.join(BIN_DIR, program), *arguments], capture_output=True, check=True
    ).stdout


@functools.lru_cache(maxsize=None)
def export(*arguments):
    return icalendar.Calendar.from_ical(run("lunical", *arguments))


def events(calendar):
    return list(calendar.walk("VEVENT"))


def lunigrid_box(*arguments):
    """The labelled lines of lunigrid's box, as (label, value) pairs."""
    text = run("lunigrid", "--color=never", *arguments).decode()
    return [tuple(match) for match in re.findall(r"\| ([A-Za-z+ -]+?) +(\S+) \|", text)]


@functools.lru_cache(maxsize=None)
def month_starts_by_lunigrid(longitude, first_day, last_day, solar):
    """The Gregorian days from first_day to last_day on which lunigrid shows
    day 00 of a month for the date alone, with the date it shows."""
    starts = {}
    day = first_day
    while day <= last_day:
        # A date alone is its local mean noon, which lies inside the lunisol
        # day whose middle is on that Gregorian day, whatever the equation
        # of time.
        options = ["--solar"] if solar else []
        fields = dict(lunigrid_box(*options, "0", str(longitude), day.isoformat()))
        if fields["Date"].endswith("-00"):
            starts[day] = fields["Date"]
        day += DAY
    return starts


def start_summary(date_text, solar):
    """The SUMMARY of the month start of a date "0127-03-00"."""
    year, month = int(date_text[:-6]), date_text[-5:-3]
    return f"{'Solar month' if solar else 'Month'} {month} of {year}"


class EveryExportParses(unittest.TestCase):
    # Lunar and solar months, both ends of the range, both ends of the
    # longitudes, and the seam at 52 degrees east where two counts begin
    # month 00 of year 70.
    COMMANDS = [
        ("13.4", "2020-01-01", "2030-01-01", "--phases", "--seasons"),
        ("--solar", "-74", "2020-01-01", "2030-01-01", "--seasons"),
        ("180", "1623-01-01", "1640-01-01", "--phases"),
        ("-180", "2980-01-01", "32535216000", "--phases", "--seasons"),
        ("52", "1969-06-01", "1970-06-01", "--phases", "--seasons"),
        ("0", "1623-01-01", "32535216000", "--solar"),
    ]

    def test_calendar_and_events_have_what_clients_need(self):
        for command in self.COMMANDS:
            with self.subTest(command=command):
                calendar = export(*command)
                self.assertEqual(calendar["VERSION"], "2.0")
                self.assertTrue(calendar["PRODID"].startswith("-//lunisol//lunical "))
                uids = set()
                for event in events(calendar):
                    for name in ("UID", "DTSTAMP", "DTSTART", "SUMMARY"):
                        self.assertIn(name, event)
                    uids.add(str(event["UID"]))
                    start = event.decoded("DTSTART")
                    if str(event["SUMMARY"]) in PHASES + SEASONS:
                        self.assertEqual(start.utcoffset(), datetime.timedelta(0))
                        self.assertEqual(event.decoded("DURATION"), datetime.timedelta(0))
                    else:
                        self.assertIsInstance(start, datetime.date)
                        self.assertNotIsInstance(start, datetime.datetime)
                        self.assertEqual(event.decoded("DTEND") - start, DAY)
                self.assertEqual(len(uids), len(events(calendar)), "every UID once")

    def test_no_event_is_missing(self):
        """Phases follow each other in their order about a week apart, seasons
        a quarter of a year apart; each month start is the next month of the
        year or month 00 of the next year, as many days after the one before
        as that month has (29 or 30 in lunar months), except where a count
        hands over and begins month 00 again; each year begins on the day of
        its month 00."""
        for command in self.COMMANDS:
            with self.subTest(command=command):
                timed = {"phases": [], "seasons": []}
                months = []
                years = []
                for event in events(export(*command)):
                    summary = str(event["SUMMARY"])
                    start = event.decoded("DTSTART")
                    for name, kind in (("phases", PHASES), ("seasons", SEASONS)):
                        if summary in kind:
                            timed[name].append((start, kind.index(summary)))
                    if month := re.fullmatch(r"(?:Solar month|Month) (\d\d) of (-?\d+)", summary):
                        length = int(re.search(r"The month has (\d+) days", str(event["DESCRIPTION"]))[1])
                        months.append((start, int(month[2]), int(month[1]), length))
                    if year := re.fullmatch(r"(?:Solar year|Year) (-?\d+) begins", summary):
                        years.append((start, int(year[1])))
                for series in timed.values():
                    for (earlier, index), (later, next_index) in zip(series, series[1:]):
                        self.assertEqual(next_index, (index + 1) % 4, later)
                        self.assertLess(later - earlier, datetime.timedelta(days=95), later)
                        self.assertGreater(later - earlier, datetime.timedelta(days=5), later)
                self.assertEqual(years, [(start, year) for start, year, month, _ in months if month == 0])
                for (earlier, year, month, length), (later, next_year, next_month, _) in zip(months, months[1:]):
                    if (next_year, next_month) == (year, month):
                        self.assertEqual(month, 0, later)
                        continue
                    self.assertIn((next_year, next_month), [(year, month + 1), (year + 1, 0)], later)
                    # Where a later count takes over at the year's start,
                    # the older one has written the last day of its month
                    # for a few seconds only.
                    self.assertIn((later - earlier).days, (length - 1, length) if next_month == 0 else (length,), later)
                    if "--solar" not in command:
                        self.assertIn(length, (29, 30), later)


class ExportsShowWhatLunigridShows(unittest.TestCase):
    CASES = [
        # longitude, solar, from, to: a year and more, the ends away from a
        # month start.
        (13.4, False, datetime.date(2026, 12, 20), datetime.date(2028, 1, 20)),
        (-74.0, True, datetime.date(2026, 11, 1), datetime.date(2028, 1, 1)),
        (52.0, False, datetime.date(1969, 12, 20), datetime.date(1970, 3, 1)),  # two month 00 of 70
        # Month 00 of -260 begins 6 s before local mean midnight and the day
        # before comes back for 24 s: the month begins on 24 December.
        (180.0, False, datetime.date(1639, 12, 10), datetime.date(1640, 1, 10)),
    ]

    def test_months_begin_on_the_days_lunigrid_begins_them(self):
        for longitude, solar, first, end in self.CASES:
            with self.subTest(longitude=longitude, solar=solar):
                options = ("--solar",) if solar else ()
                calendar = export(*options, str(longitude), first.isoformat(), end.isoformat())
                exported = {}
                for event in events(calendar):
                    if "onth" in str(event["SUMMARY"]):
                        exported[event.decoded("DTSTART")] = str(event["SUMMARY"])
                expected = {
                    day: start_summary(date, solar)
                    for day, date in month_starts_by_lunigrid(longitude, first, end - DAY, solar).items()
                }
                self.assertEqual(exported, expected)

    def test_phases_and_seasons_are_on_the_days_lunigrid_lists_them(self):
        longitude = "13.4"
        calendar = export(longitude, "2027-01-01", "2028-01-01", "--phases", "--seasons")
        checked = 0
        for event in events(calendar):
            summary = str(event["SUMMARY"])
            if summary not in LUNIGRID_LABELS:
                continue
            instant = str(int(event.decoded("DTSTART").timestamp()))
            with self.subTest(summary=summary, instant=instant):
                box = lunigrid_box("--ephem", "0", longitude, instant)
                # At the event's own second the listing shows it in place of
                # the instant asked for: at the time of day of the box.
                time_of_day = dict(box)["Time"]
                self.assertIn((LUNIGRID_LABELS[summary], time_of_day), box)
                checked += 1
        self.assertGreater(checked, 50)


class KhalImport(unittest.TestCase):
    """khal, with a configuration and data of the test's own, imports a
    year's export and lists the month starts on the days lunigrid shows."""

    def test_khal_lists_the_month_starts(self):
        longitude, first, end = 13.4, datetime.date(2026, 12, 20), datetime.date(2028, 1, 20)
        with tempfile.TemporaryDirectory() as home:
            path = os.path.join(home, "export.ics")
            with open(path, "wb") as file:
                file.write(run("lunical", str(longitude), first.isoformat(), end.isoformat(), "--phases"))
            os.mkdir(os.path.join(home, "calendar"))
            config = os.path.join(home, "config")
            with open(config, "w") as file:
                file.write(
                    f"[calendars]\n[[lunisol]]\npath = {home}/calendar\ntype = calendar\n"
                    "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                    "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                    "local_timezone = UTC\ndefault_timezone = UTC\n"
                    f"[sqlite]\npath = {home}/khal.db\n"
                )
            environment = {
                "HOME": home,
                "XDG_CONFIG_HOME": home,
                "XDG_DATA_HOME": home,
                "XDG_CACHE_HOME": home,
                "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                "TZ": "UTC",
                "LANG": "C.UTF-8",
            }

            def khal(*arguments):
                return subprocess.run(
                    ["khal", "-c", config, *arguments], env=environment, capture_output=True, check=True, text=True
                ).stdout

            khal("import", "--batch", "-a", "lunisol", path)
            listed = khal(
                "list", "--day-format", "", "--format", "{start-date} {title}",
                first.isoformat(), end.isoformat(),
            )
            months = {}
            for line in listed.splitlines():
                day, _, title = line.partition(" ")
                if title.startswith("Month"):
                    months[datetime.date.fromisoformat(day)] = title
            expected = {
                day: start_summary(date, False)
                for day, date in month_starts_by_lunigrid(longitude, first, end - DAY, False).items()
            }
            self.assertEqual(months, expected)
            self.assertEqual(len(months), 13)


if __name__ == "__main__":
    unittest.main()
