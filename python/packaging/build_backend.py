"""setuptools' build backend, found without a package index.

pip builds a package in an isolated environment, into which it installs the
build's requirements from a package index; a machine without network has
none. This project asks for none (pyproject.toml: requires = []) and takes
setuptools, and the wheel package it needs for wheels, from the
interpreter's own site directories instead, where Debian's
python3-setuptools and python3-wheel install them. Outside isolation
(python3 -m build --no-isolation, pip install --no-build-isolation) they are
found as usual and nothing is added.
"""
import importlib.util
import site
import sys

try:
    import setuptools.build_meta as _setuptools
except ImportError:
    sys.path.extend(directory for directory in site.getsitepackages() if directory not in sys.path)
    import setuptools.build_meta as _setuptools

from setuptools.build_meta import (  # noqa: E402,F401  the hooks as setuptools defines them
    build_sdist,
    build_wheel,
    prepare_metadata_for_build_wheel,
)


def _missing(requirements):
    """The requirements not importable here: those pip must still install."""
    return [name for name in requirements if importlib.util.find_spec(name.split("[")[0].split(">")[0]) is None]


def get_requires_for_build_wheel(config_settings=None):
    return _missing(_setuptools.get_requires_for_build_wheel(config_settings))


def get_requires_for_build_sdist(config_settings=None):
    return _missing(_setuptools.get_requires_for_build_sdist(config_settings))
