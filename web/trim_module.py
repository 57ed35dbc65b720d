#!/usr/bin/env python3
"""Writes the linked module again with the part of fast_float's table of powers of five that
reading a single never looks at set to zeros, which Binaryen's optimiser then leaves out of
the module (memory starts as zeros): some 8.5 KB of the page, as the table's bits are not
compressible.

fast_float keeps one table, of 128-bit powers of five from 5^-342 to 5^308, for double and
float alike; reading a float looks only at its rows for 5^-65 to 5^38 (a smaller power of ten
makes the value zero, a larger one infinity, before the table is read), and the module reads
no double. The table is found by its own bits, read from fast_float's header: the build stops
if it is not in the module exactly once, so a module laid out otherwise, or another version
of fast_float, is never written wrongly.
"""

import argparse
import pathlib
import re
import sys

# binary_format<double>::smallest_power_of_ten() and largest_power_of_ten(): the table's rows.
TABLE_FIRST, TABLE_LAST = -342, 308
# binary_format<float>::smallest_power_of_ten() and largest_power_of_ten(): the rows kept.
FLOAT_FIRST, FLOAT_LAST = -65, 38
ROW_BYTES = 16  # two 64-bit words a row


def table_bytes(header: pathlib.Path) -> bytes:
    """The table's bytes as wasm32 lays them out (little-endian words), from its initializer."""
    text = header.read_text(encoding="utf-8")
    start = text.find("power_of_five_128[number_of_entries] = {")
    if start < 0:
        sys.exit(f"trim_module.py: no table of powers of five in {header}")
    end = text.find("};", start)
    words = [int(word, 16) for word in re.findall(r"0x([0-9a-fA-F]+)", text[start:end])]
    if len(words) != 2 * (TABLE_LAST - TABLE_FIRST + 1):
        sys.exit(f"trim_module.py: {header}'s table has {len(words)} words, not "
                 f"{2 * (TABLE_LAST - TABLE_FIRST + 1)}")
    return b"".join(word.to_bytes(8, "little") for word in words)


def leb128(data: bytes, at: int) -> tuple[int, int]:
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def data_segments(module: bytes) -> list[tuple[int, int, int]]:
    """Each active data segment of memory 0 with a constant offset: (its address in memory,
    where its bytes begin in the file, its size)."""
    if module[:8] != b"\0asm\x01\0\0\0":
        sys.exit("trim_module.py: not a WebAssembly module")
    segments = []
    at = 8
    while at < len(module):
        section = module[at]
        size, at = leb128(module, at + 1)
        if section == 11:  # data
            count, here = leb128(module, at)
            for _ in range(count):
                kind, here = leb128(module, here)
                if kind not in (0, 2):  # passive
                    length, here = leb128(module, here)
                    here += length
                    continue
                if kind == 2:
                    _, here = leb128(module, here)  # the memory's index
                if module[here] != 0x41:  # i32.const
                    sys.exit("trim_module.py: a data segment's offset is not a constant")
                address, here = leb128(module, here + 1)  # offsets are below 2^31 here
                if module[here] != 0x0B:
                    sys.exit("trim_module.py: a data segment's offset is not a constant")
                length, here = leb128(module, here + 1)
                segments.append((address, here, length))
                here += length
        at += size
    return segments


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--header", type=pathlib.Path, required=True,
                        help="fast_float's header that holds the table (fast_table.h)")
    parser.add_argument("--input", type=pathlib.Path, required=True)
    parser.add_argument("--output", type=pathlib.Path, required=True)
    args = parser.parse_args()

    table = table_bytes(args.header)
    module = bytearray(args.input.read_bytes())
    segments = data_segments(module)
    memory = bytearray(max((address + length for address, _, length in segments), default=0))
    for address, offset, length in segments:
        memory[address : address + length] = module[offset : offset + length]
    found = memory.find(table)
    if found < 0 or memory.find(table, found + 1) >= 0:
        sys.exit("trim_module.py: fast_float's table of powers of five is not in the module "
                 "exactly once")
    kept_from = found + ROW_BYTES * (FLOAT_FIRST - TABLE_FIRST)
    kept_to = found + ROW_BYTES * (FLOAT_LAST - TABLE_FIRST + 1)
    for address, offset, length in segments:
        for start, stop in ((found, kept_from), (kept_to, found + len(table))):
            low, high = max(start, address), min(stop, address + length)
            if low < high:
                module[offset + low - address : offset + high - address] = bytes(high - low)
    args.output.write_bytes(module)


if __name__ == "__main__":
    main()
