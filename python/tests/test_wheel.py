"""The package as pip and python3 -m build make it from a clean copy of the
checkout, with no package index and without build isolation (as Debian
builds Python packages), installed into fresh virtual environments: its
files and metadata, the sdist's own tests run there, an editable install,
the sessions of the README and the guide, and every answer equal to the CMake
build's. Run as the python_wheel test."""
import email
import os
import pathlib
import shutil
import subprocess
import sys
import tarfile
import zipfile

import pytest
from readme import commands, python_parts

pytestmark = pytest.mark.skipif(os.environ.get("LUNISOL_WHEEL_TEST") != "1", reason="the python_wheel test runs these")

SOURCE = pathlib.Path(__file__).parents[2]
TESTS = pathlib.Path(__file__).parent


def environment(**extra):
    """The caller's environment without the build tree on the path, the sanitizers' preloads, the
    user's site directory or what starts the packaging tests again."""
    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("PYTHON", "LD_PRELOAD", "ASAN_", "UBSAN_"))
           and key not in ("LUNISOL_WHEEL_TEST", "LUNISOL_BUILD_DIR")}
    env.update(PYTHONNOUSERSITE="1", **extra)
    return env


def run(*command, **options):
    done = subprocess.run([str(part) for part in command], capture_output=True, text=True, check=False, **options)
    assert done.returncode == 0, f"{command}:\n{done.stdout}\n{done.stderr}"
    return done.stdout


@pytest.fixture(scope="module")
def checkout(tmp_path_factory):
    """The checkout's files as git has them, modified and new ones included, and nothing built."""
    if not (SOURCE / ".git").exists():
        pytest.skip("not a git checkout")
    copy = tmp_path_factory.mktemp("checkout")
    listed = run("git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others", "--exclude-standard")
    for name in filter(None, listed.split("\0")):
        if (SOURCE / name).is_file():
            (copy / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(SOURCE / name, copy / name)
    return copy


@pytest.fixture(scope="module")
def built_here():
    """The digest of the module this suite tests, the CMake build's."""
    return run(sys.executable, TESTS / "digest.py").splitlines()


def check_installed(python, directory, built_here):
    """The package imports from the environment, answers as the CMake build does, and runs the sessions
    of the README and the guide."""
    digest, file = run(python, TESTS / "digest.py", cwd=directory, env=environment()).splitlines()
    assert pathlib.Path(file).is_relative_to(pathlib.Path(python).parents[1]) and file != built_here[1]
    assert digest == built_here[0]
    run(python, "-m", "pytest", "-q", "-p", "no:cacheprovider", TESTS / "test_readme.py", cwd=directory,
        env=environment())


def test_build_makes_an_sdist_and_a_wheel_that_installs(checkout, built_here, tmp_path):
    dist = tmp_path / "dist"
    run(sys.executable, "-m", "build", "--no-isolation", "--outdir", dist, checkout, env=environment())
    (sdist,) = dist.glob("lunisol-*.tar.gz")
    (wheel,) = dist.glob("lunisol-*.whl")
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        (metadata,) = [name for name in names if name.endswith(".dist-info/METADATA")]
        metadata = email.message_from_bytes(archive.read(metadata))
    assert {"lunisol/__init__.py", "lunisol/__init__.pyi", "lunisol/py.typed"} <= names
    assert len([name for name in names if name.startswith("lunisol/_lunisol.") and name.endswith(".so")]) == 1
    # The metadata: the licence, the authors, where to read more, and the module's own README.
    assert metadata["License"].startswith("MIT License") and "License :: OSI Approved :: MIT License" in \
        metadata.get_all("Classifier")
    assert metadata["Author-email"] and metadata.get_all("Project-URL")
    assert metadata["Description-Content-Type"] == "text/markdown"
    assert metadata.get_payload().strip() == (SOURCE / "python/README.md").read_text().strip()

    # The sdist carries the tests, which test the wheel once it is installed.
    unpacked = tmp_path / "sdist"
    with tarfile.open(sdist) as archive:
        archive.extractall(unpacked)
    (root,) = unpacked.iterdir()
    assert {path.name for path in TESTS.glob("*.py")} == {path.name for path in (root / "python/tests").glob("*.py")}
    run(sys.executable, "-m", "venv", "--system-site-packages", tmp_path / "env")
    run(tmp_path / "env/bin/pip", "install", "--no-index", "--no-deps", wheel, env=environment())
    check_installed(tmp_path / "env/bin/python", tmp_path, built_here)
    suite = run(tmp_path / "env/bin/python", "-m", "pytest", "-q", "-p", "no:cacheprovider", root / "python/tests",
                cwd=tmp_path, env=environment())
    assert " passed" in suite.splitlines()[-1] and "failed" not in suite.splitlines()[-1]


def test_an_editable_install_imports_the_checkout_as_it_is_edited(checkout, built_here, tmp_path):
    source = tmp_path / "source"
    shutil.copytree(checkout, source)
    run(sys.executable, "-m", "venv", "--system-site-packages", tmp_path / "env")
    run(tmp_path / "env/bin/pip", "install", "--no-index", "--no-build-isolation", "-e", source, env=environment())
    python = tmp_path / "env/bin/python"
    digest, file = run(python, TESTS / "digest.py", cwd=tmp_path, env=environment()).splitlines()
    assert pathlib.Path(file) == source / "python/lunisol/__init__.py" and digest == built_here[0]
    with open(source / "python/lunisol/__init__.py", "a") as package:
        package.write("\nEDITED = 'in place'\n")
    assert run(python, "-c", "import lunisol; print(lunisol.EDITED)", cwd=tmp_path, env=environment()) == "in place\n"


def test_pip_install_as_the_guide_says(checkout, built_here, tmp_path):
    (install,) = [commands(text) for heading, text, _ in python_parts() if heading == "pip install"]
    assert any(line.endswith("pip install --no-build-isolation .") for line in install)
    # The guide's python3 is the interpreter under test (Debian's), whatever else is on the path.
    (tmp_path / "bin").mkdir()
    (tmp_path / "bin/python3").symlink_to(sys.executable)
    path = f"{tmp_path / 'bin'}{os.pathsep}{os.environ.get('PATH', '')}"
    run("bash", "-euc", "\n".join(install), cwd=checkout, env=environment(HOME=str(tmp_path), PATH=path))
    check_installed(tmp_path / ".venvs/lunisol/bin/python", tmp_path, built_here)
