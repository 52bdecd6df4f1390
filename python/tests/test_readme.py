"""The README's Python sessions, run one after another as a reader types them."""
import doctest
import pathlib
import re

import pytest

README = pathlib.Path(__file__).parents[2] / "README.md"


def python_sessions():
    """(heading, text) of each part of the README's "## Python" that holds a session."""
    text = README.read_text()
    python = text[text.index("\n## Python\n") + 1:]
    python = python[:python.index("\n## ")]
    parts = re.split(r"\n### ", python)[1:]
    return [(part.splitlines()[0], part) for part in parts if ">>>" in part]


SESSIONS = python_sessions()


@pytest.fixture(scope="module")
def namespace():
    return {}


def test_the_readme_has_its_sessions():
    assert [heading for heading, _ in SESSIONS] == ["A session", "Instants as data holds them", "pandas",
                                                    "Past one machine: Dask"]


@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
@pytest.mark.parametrize("heading, text", SESSIONS, ids=[heading for heading, _ in SESSIONS])
def test_a_session_of_the_readme_gives_what_it_shows(heading, text, namespace):
    test = doctest.DocTestParser().get_doctest(text, namespace, heading, str(README), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test, clear_globs=False)
    # What one session defines, the next uses.
    namespace.update(test.globs)
    assert runner.summarize(verbose=False).failed == 0
