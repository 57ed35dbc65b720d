#!/usr/bin/env python3
"""The README's examples are what the program prints: each block that shows a command
`$ planform ARGS` on a file of doc/ and its output is run from the source folder and
compared byte for byte.

readme_examples_test.py PROGRAM SOURCE_DIR
"""
import pathlib
import re
import shlex
import subprocess
import sys

# The examples whose files are in the repository; the others name files of the reader's own.
CHECKED = re.compile(r"^\$ planform (.*doc/planform-[a-z]+\.txt)$")


def main():
    program, source = sys.argv[1], pathlib.Path(sys.argv[2])
    lines = (source / "README.md").read_text().splitlines()
    checked = failures = 0
    for i, line in enumerate(lines):
        match = CHECKED.match(line.strip())
        if not match:
            continue
        indent = line[: len(line) - len(line.lstrip())]
        expected = []
        for following in lines[i + 1:]:
            if following.strip() == "```":
                break
            expected.append(following[len(indent):] if following.startswith(indent) else following)
        done = subprocess.run([program, *shlex.split(match.group(1))], cwd=source,
                              capture_output=True, text=True)
        checked += 1
        if done.stdout.splitlines() != expected:
            failures += 1
            print(f"README line {i + 1}: planform {match.group(1)} prints\n{done.stdout}")
    if checked < 2:
        print(f"only {checked} examples found")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
