#!/usr/bin/env python3
"""The run's state belongs to the run: app/ and drawing/ keep none of their own.

A buffer at file scope or in a function's static is state that outlives a run and is shared
by every caller: the page runs the program many times in one module, and a test many times in
one process. So every variable of these folders lives in a frame, in the room the run's
caller holds (RunRoom), or in a record handed down. Constants are not state. The one
exception is the dialogue's own station table and results record, at file scope in app/run.cpp
as the dialogue's plain procedural form has them.
"""
import pathlib
import re
import sys

FOLDERS = ("app", "drawing")
ALLOWED = {("app/run.cpp", "station_table"), ("app/run.cpp", "results_record")}

# A declaration of a variable, not a function: a type, a name, perhaps extents and an
# initializer, and no parenthesis before them.
_DECLARED = r"[\w:<>*&, ]+?[\s*&](?P<name>\w+)\s*(\[[^\]]*\])*\s*(\{[^}]*\}|=[^;]*)?;\s*(//.*)?$"
FUNCTION_STATIC = re.compile(r"^\s+static\s+(?!constexpr\b|const\b)" + _DECLARED)
# At namespace scope the code is not indented: a line at its left that is none of the
# constants, aliases and declarations that begin so.
NAMESPACE_SCOPE = re.compile(
    r"^(?=[A-Za-z_])(?!constexpr\b|inline\s+constexpr\b|const\b|using\b|typedef\b|static_assert\b|return\b|"
    r"namespace\b|template\b|struct\b|class\b|enum\b|extern\b|#)(static\s+)?" + _DECLARED
)


def faults(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).glob("*.[ch]pp")):
            relative = str(path.relative_to(root))
            for number, line in enumerate(path.read_text().splitlines(), 1):
                match = FUNCTION_STATIC.match(line) or NAMESPACE_SCOPE.match(line)
                if match and (relative, match.group("name")) not in ALLOWED:
                    yield f"{relative}:{number}: {match.group('name')} outlives the run: {line.strip()}"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(faults(root))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
