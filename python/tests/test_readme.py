"""The README's Python sessions, run one after another as a reader types them."""
import doctest

import pytest
from readme import README, python_parts

SESSIONS = [(heading, text) for heading, text in python_parts() if ">>>" in text]


@pytest.fixture(scope="module")
def namespace():
    return {}


def test_the_readme_has_its_sessions():
    assert [heading for heading, _ in SESSIONS] == ["A session", "The sky", "Instants as data holds them", "pandas",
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


@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
@pytest.mark.parametrize("name", ["python/README.md", "docs/python.md"])
def test_the_package_readme_and_the_guide_give_what_they_show(name):
    path = README.parent / name
    test = doctest.DocTestParser().get_doctest(path.read_text(), {}, name, str(path), 0)
    assert test.examples
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.summarize(verbose=False).failed == 0
