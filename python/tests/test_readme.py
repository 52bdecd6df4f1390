"""The Python sessions of the README and of the guide, run one after another as a reader types them."""
import doctest
import pathlib

import pytest
from readme import python_parts

SESSIONS = [(heading, text, path) for heading, text, path in python_parts() if ">>>" in text]


@pytest.fixture(scope="module")
def namespace():
    return {}


def test_the_readme_and_the_guide_have_their_sessions():
    assert [heading for heading, _, _ in SESSIONS] == ["README: Python", "The calls", "The sky",
                                                       "Instants as data holds them", "pandas", "Dask"]


@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
@pytest.mark.parametrize("heading, text, path", SESSIONS, ids=[heading for heading, _, _ in SESSIONS])
def test_a_session_gives_what_it_shows(heading, text, path, namespace):
    test = doctest.DocTestParser().get_doctest(text, namespace, heading, str(path), 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test, clear_globs=False)
    # What one session defines, the next uses.
    namespace.update(test.globs)
    assert runner.summarize(verbose=False).failed == 0


@pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
def test_the_package_readme_gives_what_it_shows():
    path = pathlib.Path(__file__).parents[2] / "python/README.md"
    test = doctest.DocTestParser().get_doctest(path.read_text(), {}, path.name, str(path), 0)
    assert test.examples
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.summarize(verbose=False).failed == 0
