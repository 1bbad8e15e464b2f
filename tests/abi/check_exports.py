#!/usr/bin/env python3
"""Compare the symbols a shared library exports with its public header.

Usage: check_exports.py C_COMPILER NM LIBRARY DYNAMIC_LIST HEADER [INCLUDE_DIR ...]
       check_exports.py --self-test

The header is preprocessed as C by C_COMPILER; every function and object it
declares at file scope must be exported by LIBRARY (as NM -D shows it), and
the library must export nothing else.  DYNAMIC_LIST, the linker's list of the
names the library does not bind to itself, must name exactly the header's
writable objects.  Differences are printed one a line; the exit status is 0
when the lists agree and 1 otherwise.
"""

import re
import subprocess
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {"const", "volatile", "restrict", "extern", "static", "inline", "signed", "unsigned",
            "short", "long", "int", "char", "float", "double", "void", "struct", "union", "enum",
            "_Bool", "_Noreturn"}


def statements(text):
    """Top-level statements of preprocessed C, each without its final ';'."""
    out, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
        elif ch == ";" and depth == 0:
            out.append(text[start:i].strip())
            start = i + 1
    if text[start:].strip():
        raise ValueError(f"text after the last declaration: {text[start:].strip()[:60]!r}")
    return out


def without_groups(text, opening, closing):
    out, depth = [], 0
    for ch in text:
        if ch == opening:
            depth += 1
        elif ch == closing:
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def split_top(text, sep=","):
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == sep and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


TOKEN = re.compile(r"[A-Za-z_]\w*|\S")


def declarator_name(declarator, type_names=frozenset()):
    """The name a declarator declares: f in 'int f(void)', t in 'double t[4][4]', p in 'void (*p)(int)'.

    It is the last identifier outside parameter lists: a '(' after a name or a ')' opens
    a parameter list, any other '(' only groups.  type_names are the typedef names so far."""
    words = KEYWORDS | type_names
    tokens = TOKEN.findall(without_groups(declarator.split("=")[0], "[", "]"))
    names, previous, i = [], "", 0
    while i < len(tokens):
        token = tokens[i]
        if token == "(" and (previous == ")" or (IDENT.fullmatch(previous or "-") and previous not in words)):
            depth = 1
            while depth and i + 1 < len(tokens):
                i += 1
                depth += {"(": 1, ")": -1}.get(tokens[i], 0)
            token = ")"
        elif IDENT.fullmatch(token) and token not in words:
            names.append(token)
        previous = token
        i += 1
    if not names:
        raise ValueError(f"no name in declaration {declarator!r}")
    return names[-1]


def is_writable_object(declarator, leading_const):
    """Whether a declarator names an object that may be written: no function, and no
    const on the object itself (on the last pointer, or on the type when there is none)."""
    text = without_groups(declarator.split("=")[0], "[", "]")
    if "(" in text:
        return False  # a function (function pointers do not occur in the header)
    tokens = TOKEN.findall(text)
    name = declarator_name(declarator)
    before = tokens[:len(tokens) - 1 - tokens[::-1].index(name)]
    if "*" in before:
        after_star = before[len(before) - 1 - before[::-1].index("*") + 1:]
        return "const" not in after_star
    return not leading_const


def declared_names(source, writable=None):
    """The names declared at file scope; the writable objects among them go into writable."""
    names, type_names = set(), set()
    for statement in statements(source):
        if not statement or statement.startswith("_Static_assert"):
            continue
        flat = without_groups(statement, "{", "}").strip()
        if flat.startswith("typedef"):
            for declarator in split_top(flat[len("typedef"):]):
                type_names.add(declarator_name(declarator, frozenset(type_names)))
            continue
        if re.fullmatch(r"(struct|union|enum)(\s+\w+)?", flat):
            continue  # a tag or an enumeration of constants, no object
        declarators = split_top(flat)
        first = TOKEN.findall(without_groups(declarators[0], "[", "]"))
        specifiers = first[:first.index("*")] if "*" in first else first
        for declarator in declarators:
            name = declarator_name(declarator, frozenset(type_names))
            names.add(name)
            if writable is not None and is_writable_object(declarator, "const" in specifiers):
                writable.add(name)
    return names


def header_names(compiler, header, include_dirs, writable):
    args = [compiler, "-E", "-P", "-x", "c", "-std=c99"] + [f"-I{d}" for d in include_dirs] + [header]
    text = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return declared_names("\n".join(l for l in text.splitlines() if not l.lstrip().startswith("#")), writable)


# Marks the linker puts into every shared library.
LINKER_MARKS = {"_init", "_fini", "_edata", "_end", "__bss_start"}


def exported_names(nm, library):
    out = subprocess.run([nm, "-D", "--defined-only", "--format=posix", library],
                         check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[1] not in ("A",):  # absolute symbols are version tags
            names.add(fields[0].split("@")[0])
    return names - LINKER_MARKS


def self_test():
    sample = """
    enum { A = 1, B };
    typedef struct rec { double v[3]; } rec;
    struct exception;
    extern const double table[4][4], other[2];
    extern rec record;
    int f(void);
    const char *text(short i, short *status);
    double (*pick(int which))(double);
    void (*hook)(int);
    typedef double (*fn)(const rec *r);
    rec (*current)(fn f);
    extern const char *const names[3], *labels[2];
    extern double powers[9], *cursor, factor;
    extern short flag;
    """
    want = {"table", "other", "record", "f", "text", "pick", "hook", "current", "names", "labels",
            "powers", "cursor", "factor", "flag"}
    want_writable = {"record", "labels", "powers", "cursor", "factor", "flag"}
    writable = set()
    got = declared_names(sample, writable)
    if got != want or writable != want_writable:
        print(f"self-test: found {sorted(got)}, writable {sorted(writable)}; "
              f"want {sorted(want)}, writable {sorted(want_writable)}")
        return 1
    return 0


def dynamic_list_names(path):
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"/\*.*?\*/", "", f.read(), flags=re.S)
    return set(re.findall(r"([A-Za-z_]\w*)\s*;", text))


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) < 6:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    compiler, nm, library, dynamic_list, header = argv[1:6]
    writable = set()
    declared = header_names(compiler, header, argv[6:], writable)
    exported = exported_names(nm, library)
    listed = dynamic_list_names(dynamic_list)
    problems = [f"declared in the header but not exported: {n}" for n in sorted(declared - exported)]
    problems += [f"exported but not declared in the header: {n}" for n in sorted(exported - declared)]
    problems += [f"writable but not in {dynamic_list}: {n}" for n in sorted(writable - listed)]
    problems += [f"in {dynamic_list} but no writable object of the header: {n}" for n in sorted(listed - writable)]
    for problem in problems:
        print(problem)
    print(f"{len(declared)} names declared, {len(exported)} exported")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
