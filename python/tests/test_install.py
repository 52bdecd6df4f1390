"""cmake --install puts the package where the prefix's Python imports it."""
import os
import pathlib
import subprocess
import sys
import sysconfig

import pytest

BUILD_DIR = os.environ.get("LUNISOL_BUILD_DIR")
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")

pytestmark = pytest.mark.skipif(BUILD_DIR is None, reason="LUNISOL_BUILD_DIR names no build tree")

SESSION = "import lunisol; print(lunisol.__file__); print(lunisol.date_at(1700000000, 13.4))"


def install(prefix):
    subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", str(prefix), "--component", "python"],
                   check=True, capture_output=True)


def python_in(directory, **environment):
    """Runs the session in a scratch directory, with none of the build tree on the path."""
    env = {key: value for key, value in os.environ.items() if not key.startswith("PYTHON")}
    env.update(environment)
    return subprocess.run([sys.executable, "-c", SESSION], cwd=directory, env=env, capture_output=True, text=True)


def test_a_scratch_prefix_holds_an_importable_package(tmp_path):
    prefix = tmp_path / "prefix"
    install(prefix)
    site = pathlib.Path(sysconfig.get_path("platlib", "posix_prefix", vars={"base": prefix, "platbase": prefix}))
    package = site / "lunisol"
    assert {p.name for p in package.iterdir()} >= {"__init__.py", "__init__.pyi", "py.typed"}
    assert len(list(package.glob("_lunisol*.so"))) == 1

    done = python_in(tmp_path, PYTHONPATH=str(site))
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == [str(package / "__init__.py"), "0123-11-01 97:39"]


def test_the_user_prefix_needs_no_python_path(tmp_path):
    home = tmp_path / "home"
    install(home / ".local")
    done = python_in(tmp_path, HOME=str(home))
    assert done.returncode == 0, done.stderr
    file, date = done.stdout.splitlines()
    assert file.startswith(str(home / ".local" / "lib")) and date == "0123-11-01 97:39"
