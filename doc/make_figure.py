#!/usr/bin/env python3
"""Draws doc/planform.svg: an example wing to scale, with the numbers one types for each
station and the mean aerodynamic chord and center as the program itself reports them.

Usage: doc/make_figure.py PLANFORM_BINARY OUTPUT.svg
The figure is made from the program's own output, so it cannot drift from what it says.
"""
import subprocess
import sys

# (Y, X leading edge, X trailing edge), as typed.
STATIONS = [("0", "0", "4"), ("2", "1", "3.5"), ("4", "2", "3")]

SCALE = 90          # pixels per unit length
LEFT, TOP = 70, 110  # where Y = 0, X = 0 is drawn


def report(binary):
    typed = f"{len(STATIONS) - 1}\n" + "".join(" ".join(s) + "\n" for s in STATIONS)
    out = subprocess.run([binary], input=typed.encode(), capture_output=True,
                         check=True).stdout.decode()
    values = [line.rsplit(": ", 1)[1] for line in out.splitlines()[-4:]]
    return dict(zip(("area", "center", "aero_chord", "mean_chord"), values))


def spanwise_position_of_chord(chord):
    """Y where the local chord equals the given chord, on the first panel that has it."""
    for (y0, le0, te0), (y1, le1, te1) in zip(STATIONS, STATIONS[1:]):
        y0, y1 = float(y0), float(y1)
        c0, c1 = float(te0) - float(le0), float(te1) - float(le1)
        if min(c0, c1) <= chord <= max(c0, c1) and c0 != c1:
            return y0 + (chord - c0) / (c1 - c0) * (y1 - y0)
    sys.exit("no station chord brackets the mean aerodynamic chord")


def px(y, x):
    return LEFT + SCALE * y, TOP + SCALE * x


def main():
    binary, output = sys.argv[1], sys.argv[2]
    r = report(binary)
    mac, center = float(r["aero_chord"]), float(r["center"]) + float(STATIONS[0][1])
    y_mac = spanwise_position_of_chord(mac)
    span = float(STATIONS[-1][0]) - float(STATIONS[0][0])
    deepest = max(float(te) for _, _, te in STATIONS)
    width, height = int(LEFT + SCALE * span + 300), int(TOP + SCALE * deepest + 170)

    out = []
    add = out.append
    add(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="13">')
    add('<defs><marker id="arrow" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" '
        'markerHeight="7" orient="auto"><path d="M0,0 L10,5 L0,10 z" fill="#333"/></marker></defs>')
    add(f'<rect width="{width}" height="{height}" fill="white"/>')
    add(f'<text x="{LEFT}" y="28" font-size="16" font-weight="bold">'
        f'Example wing: {len(STATIONS) - 1} panels, drawn to scale</text>')
    add(f'<text x="{LEFT}" y="48">Typed as: {len(STATIONS) - 1}, then Y, X leading edge, '
        f'X trailing edge for each station: '
        + ", ".join(f"({', '.join(s)})" for s in STATIONS) + "</text>")

    # Axes from the leading edge of station 0: Y along the span, X aft along the chord.
    x0, y0 = px(0, 0)
    add(f'<line x1="{x0 - 30}" y1="{y0}" x2="{x0 + SCALE * span + 60}" y2="{y0}" stroke="#333" '
        f'marker-end="url(#arrow)"/>')
    add(f'<text x="{x0 + SCALE * span + 66}" y="{y0 + 4}">Y (span)</text>')
    add(f'<line x1="{x0}" y1="{y0 - 30}" x2="{x0}" y2="{y0 + SCALE * deepest + 40}" '
        f'stroke="#333" marker-end="url(#arrow)"/>')
    add(f'<text x="{x0 + 8}" y="{y0 + SCALE * deepest + 40}">X (chord, aft)</text>')

    outline = [px(float(y), float(le)) for y, le, _ in STATIONS] + \
              [px(float(y), float(te)) for y, _, te in reversed(STATIONS)]
    add('<polygon points="' + " ".join(f"{a:.1f},{b:.1f}" for a, b in outline) +
        '" fill="#dbe9f6" stroke="#1f4e79" stroke-width="2"/>')

    for i, (y, le, te) in enumerate(STATIONS):
        (a, b), (_, d) = px(float(y), float(le)), px(float(y), float(te))
        add(f'<line x1="{a}" y1="{b}" x2="{a}" y2="{d}" stroke="#1f4e79" stroke-dasharray="4 3"/>')
        add(f'<circle cx="{a}" cy="{b}" r="4" fill="#1f4e79"/>')
        add(f'<circle cx="{a}" cy="{d}" r="4" fill="#1f4e79"/>')
        add(f'<text x="{a + 6}" y="{b - 22}">station {i}: Y {y}</text>')
        add(f'<text x="{a + 6}" y="{b - 7}">X leading edge {le}</text>')
        add(f'<text x="{a + 6}" y="{d + 18}">X trailing edge {te}</text>')

    # The mean aerodynamic chord, where the local chord equals it, its quarter point marked.
    (a, b), (_, d) = px(y_mac, center - mac / 4), px(y_mac, center + 3 * mac / 4)
    add(f'<line x1="{a:.1f}" y1="{b:.1f}" x2="{a:.1f}" y2="{d:.1f}" stroke="#c0392b" '
        f'stroke-width="5" stroke-linecap="butt"/>')
    _, c = px(y_mac, center)
    add(f'<circle cx="{a:.1f}" cy="{c:.1f}" r="7" fill="white" stroke="#c0392b" stroke-width="3"/>')
    add(f'<text x="{a + 12:.1f}" y="{c + 4:.1f}" fill="#c0392b">mean aerodynamic center '
        f'{r["center"]}</text>')
    add(f'<text x="{a + 12:.1f}" y="{(c + d) / 2 + 10:.1f}" fill="#c0392b">mean aerodynamic '
        f'chord {r["aero_chord"]}</text>')

    lines = [f"The area of the wing is: {r['area']}",
             f"The mean aerodynamic center is: {r['center']}",
             f"The mean aerodynamic chord is: {r['aero_chord']}",
             f"The mean chord is: {r['mean_chord']}"]
    for k, line in enumerate(lines):
        add(f'<text x="{LEFT}" y="{height - 80 + 17 * k}" font-family="monospace">{line}</text>')
    add(f'<text x="{LEFT + 360}" y="{height - 80}" fill="#555">The center is measured in X from '
        f'the</text>')
    add(f'<text x="{LEFT + 360}" y="{height - 63}" fill="#555">leading edge of station 0; the '
        f'bar runs</text>')
    add(f'<text x="{LEFT + 360}" y="{height - 46}" fill="#555">from center − chord/4 to center '
        f'+ 3·chord/4.</text>')
    add("</svg>")
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
