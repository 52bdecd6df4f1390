"""The README's Python section, as the tests read it."""
import pathlib
import re

README = pathlib.Path(__file__).parents[2] / "README.md"


def python_parts():
    """(heading, text) of each "###" part of the README's "## Python"."""
    text = README.read_text()
    python = text[text.index("\n## Python\n") + 1:]
    python = python[:python.index("\n## ")]
    return [(part.splitlines()[0], part) for part in re.split(r"\n### ", python)[1:]]


def commands(text):
    """The lines of the indented blocks of a part that are no session."""
    return [line[4:] for line in text.splitlines() if line.startswith("    ") and not line.startswith("    >>>")]
