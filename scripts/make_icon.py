#!/usr/bin/env python3
"""Writes the program's icon, a sheet with a polyline whose points are
marked, in every size Windows shows: 16, 24, 32, 48 and 256 pixels.

The 16 x 16 image is drawn pixel by pixel in fewer than 16 colours; the
larger ones draw the same sheet, grid, polyline and points as shapes on the
same 16-unit grid, smoothed. Every image is 32-bit colour with alpha.
Written:

  src/win32/resources/lintaro.ico    for both .exe files: 16, 24, 32 and 48
                                     as 32-bit bitmaps, 256 as PNG
  src/qt/resources/lintaro_N.png     the images of 16, 32, 48 and 256 for
                                     the Qt window

Only the standard library: the PNG files are zlib streams in chunks."""
import math
import pathlib
import struct
import zlib

SIZES = (16, 24, 32, 48, 256)
# The sizes the Qt window bundles; it scales the nearest for the others.
QT_SIZES = (16, 32, 48, 256)
SMALL = 16
COLOURS = {
    " ": "None",
    "#": "#202040",  # sheet border
    ".": "#FFFFF0",  # sheet
    "-": "#C8D8F0",  # grid lines
    "r": "#D02020",  # segments
    "o": "#0030C0",  # points
}
# On the 16-unit grid: the sheet covers [1, 15) both ways, a grid line runs
# along every fourth column and row inside it, and the polyline joins the
# points, each in the middle of its pixel of the 16 x 16 image.
SHEET = (1, 15)
GRID = (5, 9, 13)
POINTS = [(3, 12), (6, 5), (9, 10), (12, 3)]


def rgb(key):
    value = COLOURS[key]
    return tuple(int(value[i : i + 2], 16) for i in (1, 3, 5))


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


def small_grid():
    """The 16 x 16 image as rows of colour keys."""
    grid = [[" "] * SMALL for _ in range(SMALL)]
    first, last = SHEET[0], SHEET[1] - 1
    for y in range(first, last + 1):
        for x in range(first, last + 1):
            edge = x in (first, last) or y in (first, last)
            grid[y][x] = "#" if edge else ("-" if x in GRID or y in GRID else ".")
    for a, b in zip(POINTS, POINTS[1:]):
        line(grid, a, b, "r")
    for x, y in POINTS:
        grid[y][x] = "o"
    return ["".join(row) for row in grid]


def small_image(rows):
    """The 16 x 16 image as rows of (r, g, b, a)."""
    return [[(*rgb(c), 255) if COLOURS[c] != "None" else (0, 0, 0, 0) for c in row] for row in rows]


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def large_image(size):
    """The shapes at `size` pixels, each pixel the mean of 4 x 4 samples.
    Widths are in pixels of the image: thin enough to stay lines at 256,
    at least one pixel at 24. The straight lines are whole pixels wide and
    lie on whole pixels, so that they stay sharp."""
    unit = size / SMALL
    border = max(1, round(size / 40))
    grid_width = max(1, round(size / 96))
    segment_width = max(1.5, size / 24)
    point_radius = max(1.5, size / 20)
    points = [((x + 0.5) * unit, (y + 0.5) * unit) for x, y in POINTS]
    # The sheet's edges on whole pixels, as wide on both sides, where a unit
    # is no whole number of pixels (24: 1.5).
    low = math.floor(SHEET[0] * unit + 0.5)
    high = size - low

    def on_pixels(centre, width):
        return math.floor(centre) + 0.5 if width % 2 else round(centre)

    grid_lines = [on_pixels((g + 0.5) * unit, grid_width) for g in GRID]

    def colour_at(x, y):
        if any(math.hypot(x - px, y - py) <= point_radius for px, py in points):
            return "o"
        if any(distance_to_segment(x, y, a, b) <= segment_width / 2 for a, b in zip(points, points[1:])):
            return "r"
        if not (low <= x < high and low <= y < high):
            return " "
        if min(x - low, high - x, y - low, high - y) < border:
            return "#"
        if any(abs(x - g) <= grid_width / 2 or abs(y - g) <= grid_width / 2 for g in grid_lines):
            return "-"
        return "."

    samples = 4
    image = []
    for row in range(size):
        pixels = []
        for column in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    key = colour_at(column + (sx + 0.5) / samples, row + (sy + 0.5) / samples)
                    if COLOURS[key] == "None":
                        continue
                    r, g, b = rgb(key)
                    total[0] += r
                    total[1] += g
                    total[2] += b
                    total[3] += 1
            covered = total[3]
            if covered == 0:
                pixels.append((0, 0, 0, 0))
            else:
                pixels.append(tuple(round(c / covered) for c in total[:3]) + (round(255 * covered / samples**2),))
        image.append(pixels)
    return image


def png(image):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height, width = len(image), len(image[0])
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in image)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8 bits a channel, RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def mask_rows(image):
    """The 1-bit mask, bottom-up: set where the image is transparent, each
    row padded to 32 bits."""
    rows = b""
    for row in reversed(image):
        bits = "".join("1" if pixel[3] == 0 else "0" for pixel in row)
        bits += "0" * (-len(bits) % 32)
        rows += int(bits, 2).to_bytes(len(bits) // 8, "big")
    return rows


def bitmap_header(size, bits, data_size):
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, data_size, 0, 0, 0, 0)


def bitmap(image):
    """A 32-bit bitmap with alpha, bottom-up, then its mask."""
    size = len(image)
    pixels = b"".join(struct.pack("BBBB", b, g, r, a) for row in reversed(image) for r, g, b, a in row)
    mask = mask_rows(image)
    return bitmap_header(size, 32, len(pixels) + len(mask)) + pixels + mask


def ico(entries):
    """An icon file of (size, colour count, bits a pixel, image bytes)."""
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(directory) + 16 * len(entries)
    images = b""
    for size, colour_count, bits, data in entries:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colour_count, 0, 1, bits, len(data), offset)
        offset += len(data)
        images += data
    return directory + images


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    rows = small_grid()
    images = {SMALL: small_image(rows)}
    for size in SIZES:
        if size != SMALL:
            images[size] = large_image(size)
    entries = [(size, 0, 32, bitmap(images[size])) for size in SIZES if size != 256]
    entries += [(256, 0, 32, png(images[256]))]
    (root / "src/win32/resources/lintaro.ico").write_bytes(ico(entries))
    for size in QT_SIZES:
        (root / f"src/qt/resources/lintaro_{size}.png").write_bytes(png(images[size]))


if __name__ == "__main__":
    main()
