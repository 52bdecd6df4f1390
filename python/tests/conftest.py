"""What the tests share: the built programs, and running them."""
import os
import pathlib
import subprocess

import pytest

PROGRAM_DIR = pathlib.Path(os.environ.get("LUNISOL_PROGRAM_DIR", "build/bin"))


def run_program(name, *arguments):
    """The standard output of a built program, which must succeed silently otherwise."""
    done = subprocess.run([PROGRAM_DIR / name, *map(str, arguments)], capture_output=True, check=False)
    assert (done.returncode, done.stderr) == (0, b""), f"{name} {arguments}: {done}"
    return done.stdout.decode("ascii")


@pytest.fixture(scope="session")
def programs():
    for name in ("lunisol", "lunigrid"):
        if not (PROGRAM_DIR / name).is_file():
            pytest.fail(f"{PROGRAM_DIR / name} is not built: set LUNISOL_PROGRAM_DIR")
    return run_program
