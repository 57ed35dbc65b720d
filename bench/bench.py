#!/usr/bin/env python3
"""Start-up cost and streaming speed of build/planform against a plain C stdio rendering
of the same dialogue (bench/baseline.c, built here with the same compiler at -O2).

Prints a table of ratios, ours / baseline (lower is better), and the raw figures.
Usage: bench/bench.py [--build DIR] [--runs N] [--repeat N]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WING = b"1\n0\n0\n2\n5\n1\n2\n"
# Every value with nine significant digits: none is an exact short decimal, so each one is
# converted the long way.
NINE_DIGIT_WING = b"9\n" + b"".join(
    f"{i * 1.23456789:.8f} {i * 0.123456789:.9f} {3.14159265 - i * 0.0123456789:.9f}\n"
    .encode() for i in range(10))


def compiler_of(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_CXX_COMPILER:"):
                return line.split("=", 1)[1].strip()
    sys.exit("no CMAKE_CXX_COMPILER in the build's cache")


def run_once(program, input_path):
    """Wall seconds of one run, output to /dev/null."""
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        start = time.perf_counter()
        status = subprocess.run([program], stdin=stdin, stdout=stdout, stderr=stdout).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} failed on {input_path}")
    return elapsed


def peak_memory(launcher, program, input_path):
    """Peak resident KiB of one run, measured by a small launcher: a child forked from this
    Python process would count Python's own memory in its peak."""
    with tempfile.NamedTemporaryFile() as report:
        with open(input_path, "rb") as stdin:
            subprocess.run([launcher, report.name, program], stdin=stdin,
                           stdout=subprocess.DEVNULL, check=True)
        return int(open(report.name).read())


def instructions(program, input_path, arguments=()):
    with open(input_path, "rb") as stdin:
        done = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program,
             *arguments],
            stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(re.search(rb"Collected : (\d+)", done.stderr).group(1))


def timed(programs, input_path, runs):
    """Median wall time of each program, runs interleaved so that the machine's noise falls
    on both alike."""
    times = {p: [] for p in programs}
    for _ in range(runs):
        for p in programs:
            times[p].append(run_once(p, input_path))
    return {p: statistics.median(times[p]) for p in programs}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=300, help="runs of the one-panel wing")
    parser.add_argument("--repeat", type=int, default=7, help="runs of each large input")
    args = parser.parse_args()

    ours = os.path.join(args.build, "planform")
    launcher = os.path.join(args.build, "peak_rss")
    work = tempfile.mkdtemp(prefix="planform-bench-")
    try:
        baseline = os.path.join(work, "baseline")
        subprocess.run([compiler_of(args.build), "-x", "c", "-O2", "-ffp-contract=off",
                        os.path.join(os.path.dirname(__file__), "baseline.c"), "-o", baseline],
                       check=True)
        inputs = {
            "one-panel run": WING,
            "nine panels of nine-digit values": NINE_DIGIT_WING,
            "a million rejected panel counts": b"0\n" * 1_000_000 + WING,
            "256 MiB of white space": None,
        }
        paths = {}
        for name, data in inputs.items():
            paths[name] = os.path.join(work, re.sub(r"\W+", "-", name))
            with open(paths[name], "wb") as f:
                if data is None:
                    block = b" \n\t " * (1 << 18)
                    for _ in range(256):
                        f.write(block)
                    f.write(WING)
                else:
                    f.write(data)

        rows = []
        ins = {p: instructions(p, paths["one-panel run"]) for p in (ours, baseline)}
        rows.append(("instructions, one-panel run", ins[ours], ins[baseline], "<= 0.5"))
        # Quiet with the details: the same wing, the five more lines, and no prompts (the
        # baseline has no options and runs its plain dialogue).
        rows.append(("instructions, one-panel run, ours -q --details",
                     instructions(ours, paths["one-panel run"], ("-q", "--details")),
                     ins[baseline], None))
        ins = {p: instructions(p, paths["nine panels of nine-digit values"])
               for p in (ours, baseline)}
        rows.append(("instructions, nine panels of nine-digit values", ins[ours], ins[baseline],
                     None))
        for name, runs, target in (("one-panel run", args.runs, None),
                                   ("a million rejected panel counts", args.repeat, "<= 0.5"),
                                   ("256 MiB of white space", args.repeat, "<= 0.34")):
            times = timed((ours, baseline), paths[name], runs)
            memory = {p: peak_memory(launcher, p, paths[name]) for p in (ours, baseline)}
            rows.append((f"wall time, {name} (s)", times[ours], times[baseline], target))
            rows.append((f"peak memory, {name} (KiB)", memory[ours], memory[baseline], "<= 1"))

        print(f"{'measure':48} {'ours':>12} {'baseline':>12} {'ratio':>7}  target")
        for name, a, b, target in rows:
            fa = f"{a:.6f}" if isinstance(a, float) else str(a)
            fb = f"{b:.6f}" if isinstance(b, float) else str(b)
            print(f"{name:48} {fa:>12} {fb:>12} {a / b:7.3f}  {target or ''}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
