#!/usr/bin/env python3
"""Checks that the property library's layers depend only downward.

The library's sources live in one folder per layer. A file may include the
public header, the internal header of its own layer and the internal header of
any lower layer; with --objects, no compiled object may use a symbol that only a
higher layer defines. Layers of one rank are independent of each other.

    check_layers.py STEAMLIB_DIR [--objects OBJECT...]
    check_layers.py --self-test
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

# Bottom to top. Equal ranks are siblings and may not use each other.
LAYER_RANK = {
    "units": 0,
    "numerics": 1,
    "formulation": 2,
    "saturation": 2,
    "transport": 3,
    "derivatives": 4,
    "solvers": 5,
    "entry": 6,
}
PUBLIC_HEADERS = ("h2olib.h", "h2o.h")
SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def may_use(user, used):
    return user == used or LAYER_RANK[used] < LAYER_RANK[user]


def check_tree(root):
    problems = []
    for entry in sorted(os.listdir(root)):
        path = os.path.join(root, entry)
        if os.path.isfile(path) and entry.endswith(SOURCE_SUFFIXES) and entry not in PUBLIC_HEADERS:
            problems.append(f"{entry}: a source outside every layer folder")
        if os.path.isdir(path) and entry not in LAYER_RANK:
            problems.append(f"{entry}/: a folder that is no layer")
    for layer in LAYER_RANK:
        folder = os.path.join(root, layer)
        if not os.path.isdir(folder):
            problems.append(f"{layer}/: layer folder missing")
            continue
        headers = sorted(f for f in os.listdir(folder) if f.endswith(".h"))
        if headers != [layer + ".h"]:
            problems.append(f"{layer}/: holds {headers}, one internal header {layer}.h expected")
        for name in sorted(os.listdir(folder)):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                where = f"{layer}/{name}: includes \"{included}\""
                if included in PUBLIC_HEADERS:
                    continue
                parts = included.split("/")
                if len(parts) != 2 or parts[0] not in LAYER_RANK or parts[1] != parts[0] + ".h":
                    problems.append(f"{where}, which is no layer's internal header")
                elif not may_use(layer, parts[0]):
                    problems.append(f"{where}, which is not below {layer}")
    return problems


def layer_of_object(path):
    parts = os.path.normpath(path).split(os.sep)
    for i, part in enumerate(parts[:-1]):
        if part.endswith(".dir") and parts[i + 1] in LAYER_RANK:
            return parts[i + 1]
    return None


def nm_symbols(path, flag):
    out = subprocess.run(["nm", "-P", flag, path], capture_output=True, text=True, check=True)
    symbols = set()
    for line in out.stdout.splitlines():
        fields = line.split()
        if len(fields) >= 2 and (flag == "-u" or fields[1] not in "Uwv"):
            symbols.add(fields[0])
    return symbols


def check_objects(objects):
    problems = []
    layers = {}
    for obj in objects:
        layer = layer_of_object(obj)
        if layer is None:
            problems.append(f"{obj}: object of no layer")
        else:
            layers[obj] = layer
    defined_in = {}
    for obj, layer in layers.items():
        for symbol in nm_symbols(obj, "--defined-only"):
            defined_in.setdefault(symbol, set()).add(layer)
    for obj, layer in layers.items():
        for symbol in sorted(nm_symbols(obj, "-u")):
            owners = defined_in.get(symbol)
            if owners and not any(may_use(layer, o) for o in owners):
                problems.append(f"{os.path.basename(obj)} ({layer}) uses {symbol} of {sorted(owners)}")
    return problems


def self_test():
    """The check must notice an upward include, a stray header and a stray file."""
    here = os.path.dirname(os.path.abspath(__file__))
    real = os.path.join(here, "..", "..", "steamlib")
    failures = 0
    cases = {
        "upward include": ("formulation/boundary_lines.cpp", '#include "solvers/solvers.h"\n'),
        "sideways include": ("saturation/line_inversions.cpp", '#include "formulation/formulation.h"\n'),
        "second header": ("units/extra.h", "\n"),
        "file outside the layers": ("stray.cpp", "\n"),
    }
    for label, (relative, line) in cases.items():
        with tempfile.TemporaryDirectory() as tmp:
            copy = os.path.join(tmp, "steamlib")
            shutil.copytree(real, copy)
            target = os.path.join(copy, relative)
            old = open(target, encoding="utf-8").read() if os.path.exists(target) else ""
            with open(target, "w", encoding="utf-8") as f:
                f.write(line + old)
            if not check_tree(copy):
                print(f"self-test: {label} went unnoticed")
                failures += 1
    return failures


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 1 if self_test() else 0
    if len(argv) < 2:
        print(__doc__)
        return 2
    problems = check_tree(argv[1])
    if len(argv) > 2 and argv[2] == "--objects":
        problems += check_objects(argv[3:])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
