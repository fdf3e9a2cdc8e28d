#!/usr/bin/env python3
"""Writes the 16 x 16 icon of the window, a sheet with a polyline whose points
are marked, in fewer than 16 colours: src/qt/resources/lintaro.xpm for the Qt
window and the same image as src/win32/resources/lintaro.ico, a 4-bit icon,
for the Win32 window."""
import pathlib
import struct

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


def icon_grid():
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
    return ["".join(row) for row in grid]


def xpm(rows):
    out = ["/* XPM */", "static const char *lintaro[] = {", f'"{SIZE} {SIZE} {len(COLOURS)} 1",']
    out += [f'"{key} c {value}",' for key, value in COLOURS.items()]
    out += [f'"{row}",' for row in rows[:-1]] + [f'"{rows[-1]}"', "};", ""]
    return "\n".join(out)


def ico(rows):
    """A one-image icon file: the 4-bit colour image bottom-up, then the
    1-bit mask that makes the transparent pixels (black in the image)."""
    keys = [key for key in COLOURS if COLOURS[key] != "None"]
    palette = [(0, 0, 0)] + [tuple(int(COLOURS[k][i : i + 2], 16) for i in (1, 3, 5)) for k in keys]
    palette += [(0, 0, 0)] * (16 - len(palette))
    index = {key: i + 1 for i, key in enumerate(keys)}
    colour_rows, mask_rows = b"", b""
    for row in reversed(rows):
        nibbles = [index.get(c, 0) for c in row]
        colour_rows += bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, SIZE, 2))
        bits = 0
        for c in row:
            bits = bits << 1 | (1 if c == " " else 0)
        mask_rows += struct.pack(">H", bits) + b"\0\0"  # rows padded to 32 bits
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0, len(colour_rows) + len(mask_rows), 0, 0, 16, 0)
    image = header + colours + colour_rows + mask_rows
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


def main():
    rows = icon_grid()
    root = pathlib.Path(__file__).resolve().parent.parent
    (root / "src/qt/resources/lintaro.xpm").write_text(xpm(rows))
    (root / "src/win32/resources/lintaro.ico").write_bytes(ico(rows))


if __name__ == "__main__":
    main()
