"""Prints where a package installed under a prefix is found by this Python.

The first site directory of the interpreter's search path (the user's
site-packages included, even before it exists) in the prefix's lib/;
else the prefix's lib/pythonX.Y/site-packages, where a virtual environment
made at the prefix, or PYTHONPATH, finds it.
"""
import os
import site
import sys
import sysconfig


def site_directory(prefix: str) -> str:
    prefix = os.path.realpath(prefix)
    candidates = list(sys.path)
    if site.ENABLE_USER_SITE is not False:
        candidates.append(site.getusersitepackages())
    for directory in candidates:
        if not directory or not directory.endswith(("site-packages", "dist-packages")):
            continue
        real = os.path.realpath(directory)
        if real.startswith(os.path.join(prefix, "lib") + os.sep):
            return real
    return sysconfig.get_path("platlib", "posix_prefix", vars={"base": prefix, "platbase": prefix})


if __name__ == "__main__":
    print(site_directory(sys.argv[1]))
