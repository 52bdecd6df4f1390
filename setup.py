"""The extension lunisol._lunisol and the package around it, for setuptools.

The extension holds the library itself, compiled from its sources with the
flags of the CMake build that matter to its results (-O2 -ffp-contract=off,
no fast math, no tuning for the build machine), so that every answer equals
the programs'. Its version is the project's, read from CMakeLists.txt, which
also gives the library's generated header lunisol/version.hpp.
"""
import concurrent.futures
import os
import pathlib
import re

import pybind11
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).parent


def project_version():
    match = re.search(r"project\(lunisol\s+VERSION\s+([0-9]+)\.([0-9]+)\.([0-9]+)", (ROOT / "CMakeLists.txt").read_text())
    if match is None:
        raise RuntimeError("CMakeLists.txt names no project(lunisol VERSION x.y.z)")
    return match.groups()


def sources(*patterns):
    # Relative to the project, as setuptools wants them in an sdist.
    return sorted(str(path.relative_to(ROOT)) for pattern in patterns for path in ROOT.glob(pattern))


# The library as cmake/library.cmake gathers it (no host), and the module's
# own sources.
LIBRARY_SOURCES = sources("calendar/src/*.cpp", "third_party/musl_math/*.c") + [
    "src/api/number.cpp",
    "src/api/thrown/failure.cpp",
    "src/api/utf8.cpp",
]
MODULE_SOURCES = sources("python/*.cpp")
FLAGS = ["-O2", "-g0", "-ffp-contract=off", "-fno-fast-math", "-fvisibility=hidden"]
# By the language of the source: the library's C++ and the trigonometric
# functions' C (third_party/musl_math), which is compiled as it stands.
LANGUAGE_FLAGS = {".cpp": ["-std=c++20"], ".c": ["-std=c11", "-w"]}
# Compilations at once: the library is a few dozen sources.
JOBS = min(8, os.cpu_count() or 1)


def write_version_header(path):
    major, minor, patch = project_version()
    text = (ROOT / "include/lunisol/version.hpp.in").read_text()
    for name, value in (("PROJECT_VERSION_MAJOR", major), ("PROJECT_VERSION_MINOR", minor),
                        ("PROJECT_VERSION_PATCH", patch), ("PROJECT_VERSION", f"{major}.{minor}.{patch}")):
        text = text.replace(f"@{name}@", value)
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


class BuildExtension(build_ext):
    """build_ext with the generated header, compiling the sources in parallel."""

    def build_extension(self, ext):
        generated = pathlib.Path(self.build_temp) / "generated"
        write_version_header(generated / "lunisol" / "version.hpp")
        ext.include_dirs.append(str(generated))
        one_by_one = self.compiler.compile

        def compile_one(source, options):
            flags = options.get("extra_postargs") or []
            return one_by_one([source], **dict(options, extra_postargs=LANGUAGE_FLAGS[pathlib.Path(source).suffix] + flags))

        def compile_in_parallel(sources, **options):
            with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
                groups = list(pool.map(lambda source: compile_one(source, options), sources))
            return [path for group in groups for path in group]

        self.compiler.compile = compile_in_parallel
        super().build_extension(ext)


setup(
    version=".".join(project_version()),
    package_dir={"": "python"},
    packages=["lunisol"],
    package_data={"lunisol": ["__init__.pyi", "py.typed"]},
    ext_modules=[
        Extension(
            "lunisol._lunisol",
            sources=MODULE_SOURCES + LIBRARY_SOURCES,
            include_dirs=["include", "calendar/include", "src", "third_party", pybind11.get_include()],
            depends=sources("include/lunisol/*", "calendar/include/calendar/*.hpp", "calendar/src/*.hpp",
                            "third_party/musl_math/*.h", "third_party/musl_math/musl/*", "src/api/*.hpp", "python/*.hpp"),
            extra_compile_args=FLAGS,
            language="c++",
        )
    ],
    cmdclass={"build_ext": BuildExtension},
    options={"build": {"build_base": "build-python"}},
)
