"""The Python sessions of the README and of the module's guide, docs/python.md, as the tests read them."""
import pathlib
import re

ROOT = pathlib.Path(__file__).parents[2]
README = ROOT / "README.md"
GUIDE = ROOT / "docs/python.md"


def python_parts():
    """(heading, text, path) of the README's "## Python", then of each "##" part of the guide, in the order
    a reader meets them."""
    readme = README.read_text()
    python = readme[readme.index("\n## Python\n") + 1:]
    python = python[:python.index("\n## ")]
    parts = [("README: Python", python, README)]
    guide = GUIDE.read_text()
    for part in re.split(r"\n## ", guide)[1:]:
        parts.append((part.splitlines()[0], part, GUIDE))
    return parts


def commands(text):
    """The lines of the indented blocks of a part that are no session."""
    return [line[4:] for line in text.splitlines() if line.startswith("    ") and not line.startswith("    >>>")]
