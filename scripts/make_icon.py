#!/usr/bin/env python3
"""Writes src/app/resources/lintaro.xpm, the 16 x 16 icon of the window: a
sheet with a polyline whose points are marked, in fewer than 16 colours."""
import pathlib

SIZE = 16
COLOURS = {
    " ": "None",
    "#": "#202040",  # sheet border
    ".": "#FFFFF0",  # sheet
    "-": "#C8D8F0",  # grid lines
    "r": "#D02020",  # segments
    "o": "#0030C0",  # points
}


def line(grid, a, b, mark):
    (x0, y0), (x1, y1) = a, b
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    while True:
        grid[y0][x0] = mark
        if (x0, y0) == (x1, y1):
            return
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def main():
    grid = [[" "] * SIZE for _ in range(SIZE)]
    for y in range(1, 15):
        for x in range(1, 15):
            edge = x in (1, 14) or y in (1, 14)
            grid[y][x] = "#" if edge else ("-" if x % 4 == 1 or y % 4 == 1 else ".")
    points = [(3, 12), (6, 5), (9, 10), (12, 3)]
    for a, b in zip(points, points[1:]):
        line(grid, a, b, "r")
    for x, y in points:
        grid[y][x] = "o"
    rows = ["".join(row) for row in grid]
    out = ["/* XPM */", "static const char *lintaro[] = {", f'"{SIZE} {SIZE} {len(COLOURS)} 1",']
    out += [f'"{key} c {value}",' for key, value in COLOURS.items()]
    out += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};", ""]
    target = pathlib.Path(__file__).resolve().parent.parent / "src/app/resources/lintaro.xpm"
    target.write_text("\n".join(out))


if __name__ == "__main__":
    main()
