#!/usr/bin/env python3
"""Makes the page one self-contained file: page.html with each `<!-- inline NAME -->` line
replaced by the file NAME given on the command line (a style sheet or a script), and
`<!-- inline module -->` by the WebAssembly module, gzip-compressed by zopfli (a
deflate stream any inflater reads, some 6 % shorter than gzip -9's) and written seven bits to
a character (see seven_bit_text), where base64 took six.

The page inflates the module with the browser's own DecompressionStream. Zopfli's gzip header
carries no time, so the same module always gives the same page.

The scripts and the style sheet go in without the lines that hold nothing but comments, a
third of the scripts, and without the blanks that indent their lines (some 5 KB): neither does
anything in the browser, and the commented sources are in web/. Nothing else of them changes
(a comment after code stays, and so does a blank inside a string or a template), so what the
browser's tools show of the page's scripts reads as their source does, lines and all; their
own "pretty print" indents it again.
"""

import argparse
import base64
import pathlib
import re
import subprocess
import sys


# What each character of a script or style sheet is: part of a comment, white space between
# tokens, or anything else (a token, or a string's or a template's text, white space included).
COMMENT, BLANK, TEXT = "c", " ", "x"

# After one of these, a slash starts a regular expression rather than a division.
REGEX_AFTER_KEYWORDS = {"return", "typeof", "case", "do", "else", "in", "of", "new", "delete",
                        "void", "throw", "instanceof", "yield", "await"}


WORD = re.compile(r"[A-Za-z_$0-9.]+")


class Unreadable(Exception):
    """The text ends inside a string, a comment, a template or a regular expression."""


def character_kinds(text: str, javascript: bool) -> str:
    """The kind of each character of text, a script's (javascript) or a style sheet's.

    Only as much of the language is read as tells a comment from a string: strings, comments,
    and in a script templates (with ${...} inside, to any depth) and regular expressions,
    told from a division by the token before the slash."""
    kinds = []
    i, n = 0, len(text)
    # In a script: the braces open in each ${...} of the templates we are inside.
    template_braces = []
    last_token = ""  # the last token in code, as far as a slash's meaning needs it

    def take(count: int, kind: str) -> None:
        nonlocal i
        kinds.extend(kind * count)
        i += count

    def take_quoted(close: str, stop_at_template: bool = False) -> bool:
        """Takes up to and with close; a backslash escapes the next character. True if a
        template's ${ ended it instead."""
        while i < n:
            if text[i] == "\\":
                take(min(2, n - i), TEXT)
            elif text[i] == close:
                take(1, TEXT)
                return False
            elif stop_at_template and text.startswith("${", i):
                take(2, TEXT)
                return True
            elif text[i] == "\n" and close in "'\"":
                raise Unreadable("a string runs past its line")
            else:
                take(1, TEXT)
        raise Unreadable("a string or template is not closed")

    while i < n:
        c = text[i]
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            if end < 0:
                raise Unreadable("a comment is not closed")
            take(end + 2 - i, COMMENT)
        elif javascript and text.startswith("//", i):
            end = text.find("\n", i)
            take((n if end < 0 else end) - i, COMMENT)
        elif c.isspace():
            take(1, BLANK)
        elif c in "'\"":
            take(1, TEXT)
            take_quoted(c)
            last_token = "string"
        elif javascript and (c == "`" or c == "}" and template_braces[-1:] == [0]):
            # A template, or the rest of one after the } that closes a ${...}.
            if c == "}":
                template_braces.pop()
            take(1, TEXT)
            if take_quoted("`", stop_at_template=True):
                template_braces.append(0)
                last_token = "("
            else:
                last_token = "string"
        elif javascript and c == "/" and (last_token == "" or last_token in REGEX_AFTER_KEYWORDS
                                          or last_token in "(,=:[!&|?{};+-*%<>~^"):
            take(1, TEXT)
            in_class = False
            while True:
                if i >= n or text[i] == "\n":
                    raise Unreadable("a regular expression is not closed")
                if text[i] == "\\":
                    take(2, TEXT)
                    continue
                closing = text[i] == "/" and not in_class
                in_class = (in_class or text[i] == "[") and text[i] != "]"
                take(1, TEXT)
                if closing:
                    break
            last_token = "regex"
        else:
            word = WORD.match(text, i)
            if word:
                take(len(word.group(0)), TEXT)
                last_token = word.group(0)
                continue
            if javascript and template_braces:
                template_braces[-1] += {"{": 1, "}": -1}.get(c, 0)
            take(1, TEXT)
            last_token = ")" if c in ")]" else c
    if template_braces:
        raise Unreadable("a template is not closed")
    return "".join(kinds)


def without_comment_lines(text: str, javascript: bool) -> str:
    """text less its lines that hold only comments and blanks, each comment whole: a comment
    that began or goes on on a line that is kept keeps all its lines."""
    kinds = character_kinds(text, javascript)
    lines = text.splitlines(keepends=True)
    kept = []
    start = 0
    i = 0
    while i < len(lines):
        # The run of lines from this one that are comments only, ending where a comment does.
        j, end = i, start
        while j < len(lines):
            line_kinds = kinds[end : end + len(lines[j])]
            if TEXT in line_kinds:
                break
            end += len(lines[j])
            j += 1
            # A line's end in a comment's middle is a comment's character, its end outside one
            # a blank.
            if kinds[end - 1 : end] != COMMENT:
                break
        line_kinds = kinds[start:end]
        whole = (j > i and COMMENT in line_kinds and kinds[end - 1 : end] != COMMENT
                 and (start == 0 or kinds[start - 1] != COMMENT))
        if whole:
            start, i = end, j
        else:
            kept.append(lines[i])
            start += len(lines[i])
            i += 1
    return "".join(kept)


def without_indentation(text: str, javascript: bool) -> str:
    """text less the blanks between tokens at the start of each line (never a string's or a
    template's text, nor a comment's)."""
    kinds = character_kinds(text, javascript)
    kept = []
    start = 0
    for line in text.splitlines(keepends=True):
        blanks = 0
        while blanks < len(line) and kinds[start + blanks] == BLANK and line[blanks] in " \t":
            blanks += 1
        kept.append(line[blanks:])
        start += len(line)
    return "".join(kept)


def inlined(path: pathlib.Path) -> str:
    text = path.read_text(encoding="utf-8")
    if path.suffix == ".css":
        tag = "style"
    elif path.suffix == ".js":
        tag = "script"
    else:
        sys.exit(f"inline_page.py: cannot inline {path}")
    # The HTML parser would end the element at its end tag, wherever it stood.
    if f"</{tag}" in text.lower():
        sys.exit(f"inline_page.py: {path} holds </{tag}")
    try:
        text = without_comment_lines(text, javascript=tag == "script")
        text = without_indentation(text, javascript=tag == "script")
    except Unreadable as reason:
        sys.exit(f"inline_page.py: {path}: {reason}")
    return f"<{tag}>\n{text}</{tag}>"


# The seven-bit groups that cannot stand in the page as themselves: NUL (which the HTML parser
# turns into U+FFFD), CR (which it turns into a line feed) and "<" (which could begin the
# element's end tag). Each is written together with the group after it as one character of
# two bytes in UTF-8, U+0100 + 128 * (its place here) + the next group, so that these too take
# two bytes for fourteen bits.
KEPT_OUT = (0x00, 0x0D, 0x3C)
PAIR_BASE = 0x100


def seven_bit_text(data: bytes) -> str:
    """data as text for an HTML element, seven bits to a byte of its UTF-8 where base64 takes
    six: the bits, first byte's highest first, in groups of seven (the last padded with zeros),
    each group the character of its value, but for KEPT_OUT's. The page's decoder must be
    told the byte count, as the padding may fill a group of its own."""
    groups = []
    bits = value = 0
    for byte in data:
        value = (value << 8) | byte
        bits += 8
        while bits >= 7:
            bits -= 7
            groups.append((value >> bits) & 0x7F)
        value &= (1 << bits) - 1
    if bits:
        groups.append((value << (7 - bits)) & 0x7F)
    out = []
    i = 0
    while i < len(groups):
        group = groups[i]
        if group in KEPT_OUT:
            following = groups[i + 1] if i + 1 < len(groups) else 0
            out.append(chr(PAIR_BASE + 128 * KEPT_OUT.index(group) + following))
            i += 2
        else:
            out.append(chr(group))
            i += 1
    return "".join(out)


def packed_module(path: pathlib.Path, zopfli: str) -> bytes:
    """The module gzip-compressed by zopfli (its gzip header carries no time nor name when it
    writes to standard output)."""
    return subprocess.run([zopfli, "--gzip", "--i50", "-c", str(path)], check=True,
                          stdout=subprocess.PIPE).stdout


def module_element(path: pathlib.Path, zopfli: str) -> str:
    packed = packed_module(path, zopfli)
    text = seven_bit_text(packed)
    return (f'<script type="application/gzip;x-seven-bit" id="planform-module" '
            f'data-bytes="{len(packed)}">{text}</script>')


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", type=pathlib.Path, required=True)
    parser.add_argument("--output", type=pathlib.Path, required=True)
    parser.add_argument("--zopfli", default="zopfli", help="the zopfli program to compress with")
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("parts", type=pathlib.Path, nargs="*")
    args = parser.parse_args()

    parts = {part.name: part for part in args.parts}
    used = set()

    def replace(match: re.Match) -> str:
        name = match.group(1)
        if name == "module":
            return module_element(args.module, args.zopfli)
        if name not in parts:
            sys.exit(f"inline_page.py: the page asks for {name}, which was not given")
        used.add(name)
        return inlined(parts[name])

    page = re.sub(r"<!-- inline (\S+) -->", replace, args.page.read_text(encoding="utf-8"))
    if used != set(parts):
        sys.exit(f"inline_page.py: not placed in the page: {sorted(set(parts) - used)}")
    args.output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
