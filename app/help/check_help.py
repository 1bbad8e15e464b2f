#!/usr/bin/env python3
"""Check the help files that the text-window layer shows on F1.

Usage: check_help.py [FILE ...]
Without arguments the four language files beside this script are checked.

A file passes when it is strict UTF-8, every character exists in code page
437, no line is longer than 76 characters (the help window is 78 wide
inside its border), and it holds exactly one page for each help category
of the program.  Every problem is printed as FILE:LINE: message; the exit
status is 0 when all files pass and 1 otherwise.
"""

import re
import sys
from pathlib import Path

LANGUAGE_FILES = ("IFCHELP.ENG", "IFCHELP.GER", "IFCHELP.ESP", "IFCHELP.FRE")

# The categories that own a page; 0 (entry fields) and -1 (nothing
# highlighted) deliberately have none.
PAGE_CATEGORIES = frozenset({1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 15, 16})

MAX_LINE_CHARS = 76

# The pages of the input forms name every editing key of a field, as the
# keyboard of that language calls it.
FORM_PAGES = (2, 3)
EDITING_KEYS = {
    "ENG": ("Left", "Right", "Home", "End", "Backspace", "Del", "Ctrl+Y"),
    "GER": ("Pfeil links", "Pfeil rechts", "Pos1", "Ende", "Rück", "Entf",
            "Strg+Y"),
    "ESP": ("izquierda", "derecha", "Inicio", "Fin", "Retroceso", "Supr",
            "Ctrl+Y"),
    "FRE": ("gauche", "droite", "Début", "Fin", "Retour arrière", "Suppr",
            "Ctrl+Y"),
}

PAGE_START = re.compile(r"^@@ (-?\d+) (\S.*)$")


def _char_problem(ch):
    """Why a character may not stand in a help text, or None."""
    if ch == "\t":
        return "tab character (use blanks)"
    if ch == "\r":
        return "carriage return (use LF line ends)"
    if ord(ch) < 0x20 or ord(ch) == 0x7F:
        return "control character U+%04X" % ord(ch)
    try:
        ch.encode("cp437")
    except UnicodeEncodeError:
        return "character %r (U+%04X) is not in code page 437" % (ch, ord(ch))
    return None


def check_file(path):
    """Return the list of problems found in one help file."""
    problems = []

    def report(line_no, message):
        problems.append("%s:%d: %s" % (path, line_no, message))

    try:
        raw = Path(path).read_bytes()
    except OSError as err:
        return ["%s:0: cannot read: %s" % (path, err.strerror)]
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as err:
        line_no = raw[: err.start].count(b"\n") + 1
        return ["%s:%d: not valid UTF-8" % (path, line_no)]

    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()  # the newline that ends the last line
    if not lines or not lines[0].startswith("##"):
        report(1, "the file must start with a '##' header comment")

    seen = {}            # category -> line number of its page start
    page_texts = {}      # category -> the lines of its page
    current_text = []    # where the lines of the current page go
    page_line = None     # line number of the current page's "@@" line
    page_has_text = False

    def close_page():
        if page_line is not None and not page_has_text:
            report(page_line, "page has no text")

    for line_no, line in enumerate(lines, start=1):
        if len(line) > MAX_LINE_CHARS:
            report(line_no, "line has %d characters, at most %d allowed"
                   % (len(line), MAX_LINE_CHARS))
        for column, ch in enumerate(line, start=1):
            problem = _char_problem(ch)
            if problem:
                report(line_no, "column %d: %s" % (column, problem))
        if line != line.rstrip():
            report(line_no, "trailing blanks")

        if line.startswith("##"):
            continue
        if line.startswith("@@"):
            close_page()
            match = PAGE_START.match(line)
            if not match:
                report(line_no, "page start must read '@@ <category> "
                       "<heading>'")
                page_line, page_has_text = line_no, True
                continue
            category = int(match.group(1))
            if category not in PAGE_CATEGORIES:
                report(line_no, "category %d has no page in this program"
                       % category)
            elif category in seen:
                report(line_no, "category %d already has a page at line %d"
                       % (category, seen[category]))
            else:
                seen[category] = line_no
                page_texts[category] = []
            page_line, page_has_text = line_no, False
            current_text = page_texts.get(category, [])
            continue
        if page_line is not None:
            current_text.append(line)
        if page_line is None:
            if line.strip():
                report(line_no, "text before the first page")
        elif line.strip():
            page_has_text = True
    close_page()

    for category in sorted(PAGE_CATEGORIES - seen.keys()):
        report(len(lines), "no page for category %d" % category)
    keys = EDITING_KEYS.get(Path(path).suffix.lstrip(".").upper(), ())
    for category in FORM_PAGES:
        if category not in page_texts:
            continue
        text = "\n".join(page_texts[category])
        for key in keys:
            if key not in text:
                report(seen[category], "form page %d does not name the "
                       "editing key %r" % (category, key))
    return problems


def main(argv):
    if len(argv) > 1:
        paths = argv[1:]
    else:
        here = Path(__file__).resolve().parent
        paths = [str(here / name) for name in LANGUAGE_FILES]
    problems = []
    for path in paths:
        problems.extend(check_file(path))
    for problem in problems:
        print(problem)
    if problems:
        print("%d problem(s) in %d file(s)" % (len(problems), len(paths)))
        return 1
    print("%d help file(s) OK" % len(paths))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
