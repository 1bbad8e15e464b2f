#!/usr/bin/env python3
"""Check that scripts/install-deps.sh installs everything a build uses.

Usage: check_packages.py INSTALL_SCRIPT GROUP DEPENDENCIES_FILE [GROUP FILE ...]

Each DEPENDENCIES_FILE lists, one a line, the files (compilers, tools,
libraries) that one build uses; CMake writes it as build-dependencies.txt.
Every file must belong to an installed Debian package that a package of
GROUP in the install script pulls in (itself or through its dependencies,
Recommends not counted, as the script installs without them), or to one of
the essential packages every Debian system has.  Problems are
printed one a line; the exit status is 0 when there are none and 1 otherwise.
"""

import os
import re
import subprocess
import sys


def listed_packages(script, group):
    out = subprocess.run(["sh", script, "--list", group], check=True, capture_output=True, text=True)
    return out.stdout.split()


def installed_packages():
    """Installed packages with their dependencies, the virtual names they provide, and the essential ones."""
    fmt = "${Package}\t${Status}\t${Depends}\t${Pre-Depends}\t${Provides}\t${Essential}\n"
    out = subprocess.run(["dpkg-query", "-W", "-f=" + fmt], check=True, capture_output=True, text=True)
    depends, providers, essential = {}, {}, set()
    for line in out.stdout.splitlines():
        name, status, dep, predep, provides, is_essential = (line.split("\t") + [""] * 6)[:6]
        if not status.endswith("installed") or status.split()[-1] != "installed":
            continue
        if is_essential == "yes":
            essential.add(name)
        depends.setdefault(name, []).append(", ".join(x for x in (dep, predep) if x))
        for virtual in split_names(provides):
            providers.setdefault(virtual, set()).add(name)
    return depends, providers, essential


def split_names(field):
    """The package names of a Depends-like field, every alternative included."""
    names = []
    for clause in field.split(","):
        for alternative in clause.split("|"):
            word = re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", alternative).strip()
            if word:
                names.append(word.split(":")[0])
    return names


def closure(roots, depends, providers):
    """Every installed package that installing the roots brings along."""
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        for real in ({name} if name in depends else set()) | providers.get(name, set()):
            if real in seen:
                continue
            seen.add(real)
            for field in depends[real]:
                todo.extend(split_names(field))
    return seen


def owners(path):
    out = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
    if out.returncode != 0:
        return []
    for line in out.stdout.splitlines():
        if line.startswith("diversion ") or ": " not in line:
            continue
        names, owned = line.split(": ", 1)
        if owned == path:
            return [n.strip().split(":")[0] for n in names.split(",")]
    return []


def owning_packages(path):
    """The packages that own a file, following symbolic links (alternatives) and merged /usr."""
    for _ in range(40):
        for candidate in (path, path[4:] if path.startswith("/usr/") else "/usr" + path):
            found = owners(candidate)
            if found:
                return found
        if not os.path.islink(path):
            break
        path = os.path.normpath(os.path.join(os.path.dirname(path), os.readlink(path)))
    return []


def main(argv):
    if len(argv) < 4 or len(argv) % 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    script = argv[1]
    depends, providers, essential = installed_packages()
    problems = []
    for group, deps_file in zip(argv[2::2], argv[3::2]):
        listed = listed_packages(script, group)
        for name in listed:
            if name not in depends:
                problems.append(f"{group}: {name} is listed but not installed")
        brought = closure(listed + sorted(essential), depends, providers)
        with open(deps_file, encoding="utf-8") as f:
            files = [line.strip() for line in f if line.strip()]
        if not files:
            problems.append(f"{group}: {deps_file} names no files")
        for path in files:
            if not os.path.exists(path):
                problems.append(f"{group}: {path} does not exist")
                continue
            found = owning_packages(path)
            if not found:
                problems.append(f"{group}: {path} comes from no Debian package")
            elif not brought.intersection(found):
                problems.append(f"{group}: {path} comes from {', '.join(found)}, "
                                f"which the group does not install")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
