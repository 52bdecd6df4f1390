"""lunical's exports read by real calendar clients: Python's icalendar
package parses every export, libical (the C library behind many calendar
apps, strict about RFC 5545) reads them without an error, and khal and
calcurse import a year's export and list every event of it on its day, at
its time. The days on which months begin, and the phases and seasons, are
checked against what lunigrid shows for those days.

Run by ctest with LUNISOL_BIN_DIR naming the directory of the built programs:

    LUNISOL_BIN_DIR=build/bin /usr/bin/python3 tests/programs/lunical_clients_test.py
"""

import collections
import datetime
import functools
import os
import re
import subprocess
import tempfile
import unittest

import gi
import icalendar

gi.require_version("ICalGLib", "3.0")
from gi.repository import ICalGLib  # noqa: E402

UTC = ICalGLib.Timezone.get_utc_timezone()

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
                # Named for the list of calendars, and fetched again daily by
                # an app subscribed to it.
                self.assertRegex(str(calendar["NAME"]), r"^Lunisol calendar \((lunar|solar) months\) at ")
                self.assertEqual(calendar["X-WR-CALNAME"], calendar["NAME"])
                for name in ("REFRESH-INTERVAL", "X-PUBLISHED-TTL"):
                    self.assertEqual(icalendar.vDuration.from_ical(str(calendar[name])), DAY)
                uids = set()
                for event in events(calendar):
                    for name in ("UID", "DTSTAMP", "DTSTART", "SUMMARY"):
                        self.assertIn(name, event)
                    uids.add(str(event["UID"]))
                    start = event.decoded("DTSTART")
                    if str(event["SUMMARY"]) in PHASES + SEASONS:
                        # An instant, a DTSTART alone: no duration.
                        self.assertEqual(start.utcoffset(), datetime.timedelta(0))
                        self.assertNotIn("DTEND", event)
                        self.assertNotIn("DURATION", event)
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


class StrictReader(unittest.TestCase):
    """libical parses each export without an error and finds every event
    valid, each at the instant the export gives: an instant lasts no time,
    a day one day."""

    COMMANDS = EveryExportParses.COMMANDS[:5]

    def test_libical_reads_every_event_at_its_instant(self):
        for command in self.COMMANDS:
            with self.subTest(command=command):
                text = run("lunical", *command).decode()
                calendar = ICalGLib.Component.new_from_string(text)
                self.assertEqual(calendar.isa(), ICalGLib.ComponentKind.VCALENDAR_COMPONENT)
                self.assertEqual(calendar.check_restrictions(), 1)
                expected = events(export(*command))
                read = []
                errors = []
                event = calendar.get_first_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
                while event:
                    error = event.get_first_property(ICalGLib.PropertyKind.XLICERROR_PROPERTY)
                    if error:
                        errors.append(error.as_ical_string())
                    start = ICalGLib.Time.as_timet_with_zone(event.get_dtstart(), UTC)
                    end = ICalGLib.Time.as_timet_with_zone(event.get_dtend(), UTC)
                    read.append((event.get_uid(), start, end - start))
                    event = calendar.get_next_component(ICalGLib.ComponentKind.VEVENT_COMPONENT)
                self.assertEqual(errors, [])
                self.assertIsNone(calendar.get_first_property(ICalGLib.PropertyKind.XLICERROR_PROPERTY))
                wanted = []
                for event in expected:
                    start = event.decoded("DTSTART")
                    if isinstance(start, datetime.datetime):
                        wanted.append((str(event["UID"]), int(start.timestamp()), 0))
                    else:
                        # A date, read here at its midnight in UTC: one day.
                        midnight = datetime.datetime.combine(start, datetime.time(), datetime.timezone.utc)
                        wanted.append((str(event["UID"]), int(midnight.timestamp()), 86400))
                self.assertEqual(read, wanted)


class SubscriptionExample(unittest.TestCase):
    """The manual page's script for cron, run as it stands but for its
    folder: it leaves one calendar from a year ago to two years ahead, and
    no file of its own when lunical fails."""

    @staticmethod
    def script():
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "man", "lunical.1")
        with open(path) as page:
            lines = page.read().split("\n")
        start = lines.index("#!/bin/sh")
        text = "\n".join(lines[start:lines.index(".EE", start)]) + "\n"
        for escape, character in (("\\-", "-"), ("\\(aq", "'"), ("\\e", "\\")):
            text = text.replace(escape, character)
        return text

    def run_script(self, folder, text):
        environment = client_environment(folder)
        environment["PATH"] = os.path.abspath(BIN_DIR) + ":" + environment["PATH"]
        return subprocess.run(["/bin/sh", "-c", text], env=environment, capture_output=True)

    def test_the_script_writes_the_rolling_window(self):
        text = self.script()
        self.assertIn("cd /var/www/html ", text)
        with tempfile.TemporaryDirectory() as folder:
            done = self.run_script(folder, text.replace("/var/www/html", folder))
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(os.listdir(folder), ["lunisol.ics"])
            with open(os.path.join(folder, "lunisol.ics"), "rb") as file:
                calendar = icalendar.Calendar.from_ical(file.read())
        today = datetime.datetime.now(datetime.timezone.utc).date()
        starts = [event.decoded("DTSTART") for event in events(calendar)]
        days = sorted(day.date() if isinstance(day, datetime.datetime) else day for day in starts)
        # With the phases, an event at least every eight days; a year is
        # 365 or 366 days.
        self.assertLessEqual(abs(days[0] - (today - datetime.timedelta(days=365))), datetime.timedelta(days=9))
        self.assertLessEqual(abs(today + datetime.timedelta(days=730) - days[-1]), datetime.timedelta(days=9))

    def test_a_failure_leaves_the_old_file(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "lunisol.ics"), "w") as file:
                file.write("old\n")
            # A longitude off the Earth: lunical fails before writing.
            done = self.run_script(folder, self.script().replace("/var/www/html", folder).replace(" 13.4 ", " 200 "))
            self.assertNotEqual(done.returncode, 0)
            with open(os.path.join(folder, "lunisol.ics")) as file:
                self.assertEqual(file.read(), "old\n")


def client_environment(home):
    """A client's environment of the test's own: its home, its files, UTC."""
    return {
        "HOME": home,
        "XDG_CONFIG_HOME": home,
        "XDG_DATA_HOME": home,
        "XDG_CACHE_HOME": home,
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "TZ": "UTC",
        "LANG": "C.UTF-8",
    }


class ClientImport(unittest.TestCase):
    """khal and calcurse, each with a configuration and data of the test's
    own, import a year's export with phases and seasons and list every
    event of it: the month and year starts as all-day events on the days
    lunigrid shows, the phases and seasons at their minute in UTC (both
    clients keep minutes). calcurse ends an instant where it begins; khal
    gives an event without an end an hour of its own, so only its start is
    compared there."""

    LONGITUDE, FIRST, END = 13.4, datetime.date(2026, 12, 20), datetime.date(2028, 1, 20)

    @classmethod
    def setUpClass(cls):
        arguments = (str(cls.LONGITUDE), cls.FIRST.isoformat(), cls.END.isoformat(), "--phases", "--seasons")
        cls.ics = run("lunical", *arguments)
        days = {}
        cls.expected = collections.Counter()
        for event in events(export(*arguments)):
            summary, start = str(event["SUMMARY"]), event.decoded("DTSTART")
            if isinstance(start, datetime.datetime):
                minute = start.strftime("%Y-%m-%d %H:%M")
                cls.expected[(minute[:10], minute[11:], minute[11:], summary)] += 1
            else:
                days.setdefault(start, []).append(summary)
                cls.expected[(start.isoformat(), "", "", summary)] += 1
        cls.timed = sum(count for (_, time, _, _), count in cls.expected.items() if time)
        cls.all_day = sum(cls.expected.values()) - cls.timed
        # The month starts on lunigrid's days, the year's with its month 00.
        wanted = {}
        for day, date in month_starts_by_lunigrid(cls.LONGITUDE, cls.FIRST, cls.END - DAY, False).items():
            wanted[day] = [start_summary(date, False)]
            if date.endswith("-00-00"):
                wanted[day].append(f"Year {int(date[:-6])} begins")
        assert {day: sorted(summaries) for day, summaries in days.items()} == \
            {day: sorted(summaries) for day, summaries in wanted.items()}, "the export's month starts"

    def assert_lists_every_event(self, listed):
        self.assertEqual(sorted(listed.items()), sorted(self.expected.items()))
        self.assertEqual(self.all_day, 15)  # 13 months, 2 years
        self.assertGreater(self.timed, 50)

    def test_khal_lists_every_event(self):
        with tempfile.TemporaryDirectory() as home:
            path = os.path.join(home, "export.ics")
            with open(path, "wb") as file:
                file.write(self.ics)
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

            def khal(*arguments):
                return subprocess.run(
                    ["khal", "-c", config, *arguments], env=client_environment(home), capture_output=True,
                    check=True, text=True,
                ).stdout

            # Imported again, the events are updated by their UIDs, not
            # doubled.
            khal("import", "--batch", "-a", "lunisol", path)
            khal("import", "--batch", "-a", "lunisol", path)
            listed = khal(
                "list", "--day-format", "", "--format", "{start-date}|{start-time}|{end-date}|{end-time}|{title}",
                self.FIRST.isoformat(), self.END.isoformat(),
            )
            found = collections.Counter()
            for line in listed.splitlines():
                if not line:
                    continue
                start_date, start_time, end_date, end_time, title = line.split("|")
                if start_time:
                    self.assertGreaterEqual(f"{end_date} {end_time}", f"{start_date} {start_time}", line)
                else:
                    # An all-day event ends on the day it begins in khal's words.
                    self.assertEqual((end_date, end_time), (start_date, ""), line)
                found[(start_date, start_time, start_time, title)] = 1
            # An event within its hour of midnight is listed on both days
            # it spans, from the same start: counted once.
            self.assert_lists_every_event(found)

    def test_calcurse_lists_every_event(self):
        with tempfile.TemporaryDirectory() as home:
            path = os.path.join(home, "export.ics")
            with open(path, "wb") as file:
                file.write(self.ics)
            data = os.path.join(home, "calcurse")
            os.mkdir(data)
            with open(os.path.join(data, "conf"), "w") as file:
                file.write("format.outputdate=%Y-%m-%d\n")

            def calcurse(*arguments):
                return subprocess.run(
                    ["calcurse", "-D", data, *arguments], env=client_environment(home), capture_output=True,
                    check=True, text=True,
                ).stdout

            report = calcurse("-i", path)
            self.assertIn(f"{self.timed} apps / {self.all_day} events / 0 todos / 0 skipped", report)
            listed = calcurse(
                "--input-datefmt", "4", "-Q", "--filter-type", "cal",
                "--from", self.FIRST.isoformat(), "--to", self.END.isoformat(),
                "--format-apt", "A|%(start:%Y-%m-%d %H:%M)|%(end:%Y-%m-%d %H:%M)|%m\n", "--format-event", "E|%m\n",
            )
            found = collections.Counter()
            day = None
            for line in listed.splitlines():
                if re.fullmatch(r"\d{4}-\d\d-\d\d:", line):
                    day = line[:-1]
                elif line.startswith("E|"):
                    found[(day, "", "", line[2:])] += 1
                elif line.startswith("A|"):
                    _, start, end, title = line.split("|")
                    self.assertEqual(start[:10], day, line)
                    self.assertEqual(end[:10], day, line)
                    found[(day, start[11:], end[11:], title)] += 1
                else:
                    self.assertEqual(line, "")
            self.assert_lists_every_event(found)


if __name__ == "__main__":
    unittest.main()
