#!/usr/bin/env python3
"""Reads a drawing the program wrote with a real XML parser and checks it as a reader sees it.

svg_check.py layout FILE
    Every text is horizontal, and its box, estimated from its font size and its number of
    characters (ending at its x where it is anchored at its end), lies inside the page,
    overlaps no other text's box, and is crossed by no line, polyline, circle or rect of the
    drawing, nor covered by a polygon's extent (the tail's and the other half's among them);
    but a panel's sweep (class panel-sweep) stands on the wing's fill (id wing), inside its
    extent. Prints what is wrong; status 1 if anything is.

svg_check.py ink FILE
    Renders the drawing's texts alone with rsvg-convert, at one pixel a unit, and checks
    that every pixel they ink lies inside the estimated box of a text: that the estimate is
    generous for the font the renderer picks. Status 1, and what lies outside, if not.

svg_check.py answers FILE Y1 Y2
    Prints what the drawing answers, one line each: "cg-range TOP BOTTOM" for the band's
    page heights, "balance-point Y", "neutral-point Y" and "margin-balance Y" for the heights
    of the marks' middles, "wing-top Y" and "scale S" for the height of the wing's first
    leading edge and the pixels per unit typed (from the wing's outline and the Y1 and Y2 of
    its first two stations), and "label ID: WORDS" for each label beside the wing (its lines joined),
    "(red)" after it where it is drawn in red; "cg-range-root LEFT RIGHT TOP BOTTOM" for the
    band across the root chord, and the same for the red parts of both bands
    ("cg-range-unstable", "cg-range-root-unstable"); "wing-root X" for where the wing's
    outline begins across the page, its first station.

svg_check.py texts FILE
    Prints every text the drawing shows, as a reader reads it (its parts joined), one a line.

svg_check.py marks FILE
    Prints what the drawing marks as typed wrong, one line each: "station-2 line" or
    "panel-1 polygon url(#mistake-hatch)" for each element of class mistake, "note: ..." for
    each note, and "hatch pattern" if the hatch is defined.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"

# A generous estimate for a sans-serif font: no character we write is wider on average.
CHAR_WIDTH_EM = 0.64
ASCENT_EM = 0.8
DESCENT_EM = 0.25
# Strokes touching a box's very edge are not through it.
TOLERANCE = 0.01


def numbers(text):
    return [float(v) for v in re.findall(r"-?[0-9]+(?:\.[0-9]+)?(?:e[-+]?[0-9]+)?", text)]


def drawn_elements(root):
    """Every element outside <defs>, whose contents are only referenced."""
    stack = [root]
    while stack:
        element = stack.pop()
        if element.tag == SVG + "defs":
            continue
        yield element
        stack.extend(reversed(list(element)))


# A panel's sweep, which must fit inside its panel, is measured letter by letter, each the
# wider of the letter in DejaVu Sans and in Verdana; the ink check holds it to the renderer.
SWEEP_LETTER_EM = {"c": 0.56, "s": 0.53, "w": 0.82, "e": 0.62, "p": 0.64, "/": 0.46, " ": 0.36,
                   ".": 0.37, "-": 0.44, "\u00b0": 0.55, **{digit: 0.64 for digit in "0123456789"}}


def text_box(element):
    x, y = float(element.get("x")), float(element.get("y"))
    size = float(element.get("font-size"))
    words = element.text or ""
    if "panel-sweep" in (element.get("class") or "").split():
        length = sum(SWEEP_LETTER_EM.get(letter, 1) for letter in words) * size
    else:
        length = len(words) * size * CHAR_WIDTH_EM
    if element.get("text-anchor") == "end":
        x -= length
    transform = element.get("transform")
    if transform is None:
        return (x, y - size * ASCENT_EM, x + length, y + size * DESCENT_EM)
    angle, cx, cy = numbers(transform)
    assert angle == 90 and cx == x and cy == y, transform
    # A quarter turn clockwise about its anchor: read downward, letters' tops to the right.
    return (x - size * DESCENT_EM, y, x + size * ASCENT_EM, y + length)


def overlap(a, b):
    return (
        a[0] < b[2] - TOLERANCE
        and b[0] < a[2] - TOLERANCE
        and a[1] < b[3] - TOLERANCE
        and b[1] < a[3] - TOLERANCE
    )


def segment_crosses(box, p, q):
    """Liang-Barsky: does the segment from p to q enter the box's inside?"""
    left, top, right, bottom = (
        box[0] + TOLERANCE,
        box[1] + TOLERANCE,
        box[2] - TOLERANCE,
        box[3] - TOLERANCE,
    )
    t0, t1 = 0.0, 1.0
    dx, dy = q[0] - p[0], q[1] - p[1]
    for step, room in ((-dx, p[0] - left), (dx, right - p[0]), (-dy, p[1] - top), (dy, bottom - p[1])):
        if step == 0:
            if room < 0:
                return False
            continue
        t = room / step
        if step < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return False
    return True


def point_list(element):
    values = numbers(element.get("points"))
    return list(zip(values[0::2], values[1::2]))


def check_layout(root):
    view = numbers(root.get("viewBox"))
    page = (view[0], view[1], view[0] + view[2], view[1] + view[3])
    texts, segments, areas, turned = [], [], [], []
    wing = None  # the wing's fill, on which a panel's sweep is written
    for element in drawn_elements(root):
        tag = element.tag[len(SVG):]
        if tag == "text":
            classes = (element.get("class") or "").split()
            on_wing = "panel-sweep" in classes
            if element.get("transform") is not None:
                turned.append(element.text)
            texts.append((element.text, text_box(element), on_wing))
        elif tag == "line":
            ends = [float(element.get(k)) for k in ("x1", "y1", "x2", "y2")]
            segments.append(((ends[0], ends[1]), (ends[2], ends[3])))
        elif tag == "polyline":
            points = point_list(element)
            segments.extend(zip(points, points[1:]))
        elif tag == "polygon":
            points = point_list(element)
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            if element.get("id") == "wing":
                wing = (min(xs), min(ys), max(xs), max(ys))
            else:
                areas.append((min(xs), min(ys), max(xs), max(ys)))
        elif tag == "circle":
            cx, cy, r = (float(element.get(k)) for k in ("cx", "cy", "r"))
            areas.append((cx - r, cy - r, cx + r, cy + r))
        elif tag == "rect" and element.get("width") != "100%":
            x, y, w, h = (float(element.get(k)) for k in ("x", "y", "width", "height"))
            areas.append((x, y, x + w, y + h))
    faults = ["a turned text: %r" % words for words in turned]
    for i, (words, box, on_wing) in enumerate(texts):
        inside = box[0] >= page[0] and box[1] >= page[1] and box[2] <= page[2] and box[3] <= page[3]
        if not inside:
            faults.append("outside the page: %r %s" % (words, box))
        if on_wing and not (wing and box[0] >= wing[0] and box[1] >= wing[1]
                            and box[2] <= wing[2] and box[3] <= wing[3]):
            faults.append("a panel's sweep off the wing: %r %s" % (words, box))
        if not on_wing and wing and overlap(box, wing):
            faults.append("the wing at %s covers %r" % (wing, words))
        for other_words, other, _ in texts[i + 1:]:
            if overlap(box, other):
                faults.append("overlap: %r and %r" % (words, other_words))
        for p, q in segments:
            if segment_crosses(box, p, q):
                faults.append("a line from %s to %s crosses %r" % (p, q, words))
        for area in areas:
            if overlap(box, area):
                faults.append("a shape at %s covers %r" % (area, words))
    if not texts:
        faults.append("no text at all")
    return faults


def png_alpha(path):
    """The alpha of every pixel of an 8-bit RGBA PNG, as rsvg-convert writes it, by rows."""
    with open(path, "rb") as file:
        data = file.read()
    at, chunks, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, "not 8-bit RGBA"
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(chunks), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + nearest[2]) & 255
        rows.append(line[3::4])
        previous = line
    return rows


def check_ink(root):
    boxes = []
    for element in list(drawn_elements(root)):
        for child in list(element):
            if child.tag != SVG + "text" and child.tag != SVG + "g":
                element.remove(child)
    for element in drawn_elements(root):
        if element.tag == SVG + "text":
            boxes.append(text_box(element))
    with tempfile.TemporaryDirectory() as folder:
        svg, png = os.path.join(folder, "texts.svg"), os.path.join(folder, "texts.png")
        ElementTree.ElementTree(root).write(svg)
        subprocess.run(["rsvg-convert", svg, "-o", png], check=True)
        rows = png_alpha(png)
    outside = []
    for y, row in enumerate(rows):
        for x, alpha in enumerate(row):
            # Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1).
            if alpha > 0 and not any(b[0] - 1 <= x and x + 1 <= b[2] + 1 and b[1] - 1 <= y and y + 1 <= b[3] + 1 for b in boxes):
                outside.append((x, y))
    return ["ink outside every text's box at %s (%d pixels)" % (outside[0], len(outside))] if outside else []


def answers(root, wing_ys):
    lines, label = [], None
    for element in drawn_elements(root):
        tag, ident = element.tag[len(SVG):], element.get("id")
        if tag == "rect" and ident == "cg-range":
            top = float(element.get("y"))
            lines.append("cg-range %s %s" % (top, top + float(element.get("height"))))
        elif tag == "rect" and ident in ("cg-range-unstable", "cg-range-root",
                                         "cg-range-root-unstable"):
            left, top = float(element.get("x")), float(element.get("y"))
            lines.append("%s %s %s %s %s" % (ident, left, left + float(element.get("width")),
                                             top, top + float(element.get("height"))))
        elif tag == "polygon" and ident in ("balance-point", "neutral-point", "margin-balance"):
            ys = [p[1] for p in point_list(element)]
            lines.append("%s %s" % (ident, (min(ys) + max(ys)) / 2))
        elif tag == "polygon" and ident == "wing":
            points = point_list(element)
            lines.append("wing-top %s" % points[0][1])
            lines.append("wing-root %s" % points[0][0])
            lines.append("scale %s" % ((points[1][0] - points[0][0]) / (wing_ys[1] - wing_ys[0])))
        elif tag == "text" and "answer-label" in (element.get("class") or "").split():
            red = " (red)" if element.get("fill") != "#000000" else ""
            if ident is not None:
                label = len(lines)
                lines.append("label %s: %s%s" % (ident, element.text, red))
            else:
                head, _, tail = lines[label].partition(" (red)")
                lines[label] = head + " " + element.text + (" (red)" if tail or red else "")
    return lines


def marks(root):
    lines = []
    for element in drawn_elements(root):
        tag = element.tag[len(SVG):]
        classes = (element.get("class") or "").split()
        if "mistake" in classes:
            fill = element.get("fill")
            lines.append(" ".join(x for x in (element.get("id"), tag, fill) if x))
        if "mistake-note" in classes:
            lines.append("note: " + element.text)
    for pattern in root.iter(SVG + "pattern"):
        if pattern.get("id") == "mistake-hatch":
            lines.append("hatch pattern")
    return lines


def texts(root):
    return ["".join(element.itertext()) for element in drawn_elements(root)
            if element.tag == SVG + "text"]


def main():
    mode, path = sys.argv[1], sys.argv[2]
    root = ElementTree.parse(path).getroot()
    if mode in ("layout", "ink"):
        faults = check_layout(root) if mode == "layout" else check_ink(root)
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    if mode == "answers":
        for line in answers(root, [float(v) for v in sys.argv[3:5]]):
            print(line)
        return 0
    for line in texts(root) if mode == "texts" else marks(root):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
