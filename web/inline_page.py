#!/usr/bin/env python3
"""Makes the page one self-contained file: page.html with each `<!-- inline NAME -->` line
replaced by the file NAME given on the command line (a style sheet or a script), and
`<!-- inline module -->` by the WebAssembly module, gzip-compressed and in base64.

The module is compressed because its number-formatting tables are most of it and shrink to
a third; the page inflates it with the browser's own DecompressionStream. The gzip header
carries no time, so the same module always gives the same page.
"""

import argparse
import base64
import gzip
import pathlib
import re
import sys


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
    return f"<{tag}>\n{text}</{tag}>"


def module_element(path: pathlib.Path) -> str:
    packed = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
    text = base64.b64encode(packed).decode("ascii")
    lines = "\n".join(text[i : i + 100] for i in range(0, len(text), 100))
    return f'<script type="application/gzip;base64" id="planform-module">\n{lines}\n</script>'


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", type=pathlib.Path, required=True)
    parser.add_argument("--output", type=pathlib.Path, required=True)
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("parts", type=pathlib.Path, nargs="*")
    args = parser.parse_args()

    parts = {part.name: part for part in args.parts}
    used = set()

    def replace(match: re.Match) -> str:
        name = match.group(1)
        if name == "module":
            return module_element(args.module)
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
