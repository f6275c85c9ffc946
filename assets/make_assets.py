#!/usr/bin/env python3
"""Draws the program's own pictures, with nothing but Python's standard library.

    python3 assets/make_assets.py

rewrites, next to this script:
  fon.bmp        the window's background: squared paper with the axes and a faint
                 parabola through its two roots, 537 x 234, 24 bits per pixel;
  quadratic.png  the program's icon, 32 x 32 in a 16-colour palette;
  quadratic.svg  the same icon for larger renderings.
The output is the same byte for byte on every run; the build uses the committed files.
"""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def blend(base, colour, alpha):
    return tuple(b + (c - b) * alpha for b, c in zip(base, colour))


def coverage(distance, width):
    """Share of a pixel covered by a stroke `width` wide whose centre line lies
    `distance` from the pixel's centre (a one-pixel ramp keeps the edges smooth)."""
    return min(1.0, max(0.0, width / 2 + 0.5 - distance))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = min(1.0, max(0.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


class Layer:
    """Coverage of one colour; strokes that overlap take the larger coverage, so the
    joints of a polyline are not painted twice."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.alpha = [[0.0] * width for _ in range(height)]

    def stroke(self, ax, ay, bx, by, width):
        reach = width / 2 + 1
        for y in range(max(0, int(min(ay, by) - reach)), min(self.height, int(max(ay, by) + reach) + 1)):
            row = self.alpha[y]
            for x in range(max(0, int(min(ax, bx) - reach)), min(self.width, int(max(ax, bx) + reach) + 1)):
                a = coverage(segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by), width)
                if a > row[x]:
                    row[x] = a

    def polyline(self, points, width):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            self.stroke(ax, ay, bx, by, width)

    def disc(self, cx, cy, radius):
        for y in range(int(cy - radius - 1), int(cy + radius + 2)):
            for x in range(int(cx - radius - 1), int(cx + radius + 2)):
                a = coverage(math.hypot(x + 0.5 - cx, y + 0.5 - cy), 2 * radius)
                self.alpha[y][x] = max(self.alpha[y][x], a)


# The background. The controls of the window cover most of its top and left; the
# axes cross in the free space at the lower right, and the parabola stays below the
# precision box and to the right of the result lines (which reach about x = 360).
BG_WIDTH, BG_HEIGHT = 537, 234
CELL = 12  # the squares of the paper; the axes lie on grid lines
AXIS_X, AXIS_Y = 444.5, 180.5  # centre lines of pixel column 444 and row 180
PAPER = (251, 252, 254)
GRID = (221, 230, 240)
AXIS = (140, 158, 182)
CURVE = (214, 104, 94)
CURVE_OPACITY = 0.6
FADE_TOP, FADE_BOTTOM = 106, 128  # the parabola's arms fade out below the precision box


def parabola(x):
    """y = x^2 - 9 with 36 pixels to the unit across and 1.2 down: roots at x = +-3."""
    return AXIS_Y + 43.2 - (x - AXIS_X) ** 2 / 30


def glyph(layer, strokes, left, top):
    for ax, ay, bx, by in strokes:
        layer.stroke(left + ax, top + ay, left + bx, top + by, 1.0)


def draw_background():
    grid = Layer(BG_WIDTH, BG_HEIGHT)
    for x in range(0, BG_WIDTH, CELL):
        grid.stroke(x + 0.5, 0, x + 0.5, BG_HEIGHT, 1.0)
    for y in range(0, BG_HEIGHT, CELL):
        grid.stroke(0, y + 0.5, BG_WIDTH, y + 0.5, 1.0)

    axes = Layer(BG_WIDTH, BG_HEIGHT)
    axes.stroke(0, AXIS_Y, 532, AXIS_Y, 1.0)
    axes.polyline([(526, AXIS_Y - 3.5), (533, AXIS_Y), (526, AXIS_Y + 3.5)], 1.0)
    axes.stroke(AXIS_X, BG_HEIGHT, AXIS_X, 3, 1.0)
    axes.polyline([(AXIS_X - 3.5, 9), (AXIS_X, 2), (AXIS_X + 3.5, 9)], 1.0)
    for x in range(int(AXIS_X) % CELL, 520, CELL):
        axes.stroke(x + 0.5, AXIS_Y - 2, x + 0.5, AXIS_Y + 2, 1.0)
    for y in range(int(AXIS_Y) % CELL + CELL, BG_HEIGHT, CELL):
        axes.stroke(AXIS_X - 2, y + 0.5, AXIS_X + 2, y + 0.5, 1.0)
    glyph(axes, [(0, 0, 5, 5), (0, 5, 5, 0)], 525.5, 186.5)
    glyph(axes, [(0, 0, 2.5, 4), (5, 0, 1, 7)], AXIS_X + 6, 3.5)

    curve = Layer(BG_WIDTH, BG_HEIGHT)
    points = [(x / 4, parabola(x / 4)) for x in range(4 * 370, 4 * 520)]
    curve.polyline([(x, y) for x, y in points if FADE_TOP - 2 <= y <= BG_HEIGHT], 1.6)
    for root in (AXIS_X - 36, AXIS_X + 36):
        curve.disc(root, AXIS_Y, 2.5)

    rows = []
    for y in range(BG_HEIGHT):
        fade = min(1.0, max(0.0, (y + 0.5 - FADE_TOP) / (FADE_BOTTOM - FADE_TOP)))
        row = []
        for x in range(BG_WIDTH):
            colour = blend(PAPER, GRID, grid.alpha[y][x])
            colour = blend(colour, CURVE, curve.alpha[y][x] * CURVE_OPACITY * fade)
            colour = blend(colour, AXIS, axes.alpha[y][x])
            row.append(tuple(round(c) for c in colour))
        rows.append(row)
    return rows


def bmp_24(rows):
    """An uncompressed bottom-up Windows bitmap with the 40-byte info header."""
    width, height = len(rows[0]), len(rows)
    stride = (3 * width + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    # 2835 pixels per metre = 72 dots per inch
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixels)


def relative_luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


# The icon: the same drawing on a small tile, in 32 units to the side.
ICON_SIZE = 32
SUPERSAMPLE = 8
TILE = (252, 252, 246)
ICON_GRID = (206, 219, 232)
ICON_AXIS = (84, 101, 122)
BORDER = (44, 62, 80)
RED = (200, 48, 36)
ICON_PALETTE = [
    TILE, ICON_GRID, ICON_AXIS, BORDER, RED,
    blend(TILE, RED, 0.25), blend(TILE, RED, 0.5), blend(TILE, RED, 0.75),
    blend(TILE, ICON_AXIS, 0.25), blend(TILE, ICON_AXIS, 0.5), blend(TILE, ICON_AXIS, 0.75),
    blend(TILE, BORDER, 0.5), blend(TILE, ICON_GRID, 0.5), blend(ICON_GRID, RED, 0.5),
    blend(ICON_AXIS, RED, 0.5),
]  # index 0 of the file is the transparent corner, so these are 1..15
ICON_RADIUS = 4.5


def icon_parabola(x):
    return 27.5 - (x - 16.5) ** 2 / 6


def inside_rounded_square(x, y, low, high, radius):
    cx = min(max(x, low + radius), high - radius)
    cy = min(max(y, low + radius), high - radius)
    return math.hypot(x - cx, y - cy) <= radius


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def icon_sample(x, y):
    """Colour at a point of the icon, or None outside the tile."""
    if not inside_rounded_square(x, y, 0, 32, ICON_RADIUS):
        return None
    if not inside_rounded_square(x, y, 1, 31, ICON_RADIUS - 1):
        return BORDER
    slope = -(x - 16.5) / 3
    if y >= 4 and abs(y - icon_parabola(x)) / math.hypot(1, slope) <= 1.0:
        return RED
    on_x_axis = 20 <= y < 21 and 2 <= x < 27
    on_y_axis = 16 <= x < 17 and 5 <= y < 30
    if on_x_axis or on_y_axis:
        return ICON_AXIS
    if inside_triangle(x, y, (30, 20.5), (26, 17.5), (26, 23.5)):
        return ICON_AXIS
    if inside_triangle(x, y, (16.5, 2), (13.5, 6), (19.5, 6)):
        return ICON_AXIS
    if int(x) % 4 == 0 or int(y) % 4 == 0:
        return ICON_GRID
    return TILE


def draw_icon():
    """Palette indices, 0 for the transparent corners."""
    rows = []
    for py in range(ICON_SIZE):
        row = []
        for px in range(ICON_SIZE):
            samples = []
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    colour = icon_sample(px + (sx + 0.5) / SUPERSAMPLE, py + (sy + 0.5) / SUPERSAMPLE)
                    if colour is not None:
                        samples.append(colour)
            if 2 * len(samples) < SUPERSAMPLE * SUPERSAMPLE:
                row.append(0)
                continue
            mean = [sum(c[i] for c in samples) / len(samples) for i in range(3)]
            nearest = min(range(len(ICON_PALETTE)),
                          key=lambda i: sum((a - b) ** 2 for a, b in zip(ICON_PALETTE[i], mean)))
            row.append(nearest + 1)
        rows.append(row)
    return rows


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_16_colours(rows, palette):
    """A PNG with a 4-bit palette whose entry 0 is fully transparent."""
    width, height = len(rows[0]), len(rows)
    scanlines = bytearray()
    for row in rows:
        scanlines.append(0)  # filter type None
        padded = row + [0] * (len(row) % 2)
        scanlines += bytes(hi << 4 | lo for hi, lo in zip(padded[0::2], padded[1::2]))
    plte = bytes(round(c) for colour in [(0, 0, 0)] + palette for c in colour)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
            + png_chunk(b"PLTE", plte)
            + png_chunk(b"tRNS", b"\x00")
            + png_chunk(b"IDAT", zlib.compress(bytes(scanlines), 9))
            + png_chunk(b"IEND", b""))


def hex_colour(rgb):
    return "#" + "".join(f"{round(c):02x}" for c in rgb)


def icon_svg():
    columns = " ".join(f"M{v}.5 1V31" for v in range(4, 32, 4) if v != 16)
    rows = " ".join(f"M1 {v}.5H31" for v in range(4, 32, 4) if v != 20)
    # The parabola y = 27.5 - (x - 16.5)^2 / 6 from x = 4.5 to 28.5 is exactly the quadratic
    # Bezier curve whose control point is where the tangents at its ends meet.
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="0.5" y="0.5" width="31" height="31" rx="4" fill="{hex_colour(TILE)}"/>
  <path d="{columns} {rows}" stroke="{hex_colour(ICON_GRID)}"/>
  <path d="M2 20.5H27M16.5 30V5" stroke="{hex_colour(ICON_AXIS)}"/>
  <path d="M30 20.5L26 17.5V23.5ZM16.5 2L13.5 6H19.5Z" fill="{hex_colour(ICON_AXIS)}"/>
  <path d="M4.5 3.5Q16.5 51.5 28.5 3.5" fill="none" stroke="{hex_colour(RED)}" stroke-width="2"/>
  <rect x="0.5" y="0.5" width="31" height="31" rx="4" fill="none" stroke="{hex_colour(BORDER)}"/>
</svg>
"""


def main():
    background = draw_background()
    darkest = min(relative_luminance(c) for row in background for c in row)
    # Black text needs a contrast of at least 7:1 anywhere on the picture.
    assert (darkest + 0.05) / 0.05 >= 7, darkest
    (HERE / "fon.bmp").write_bytes(bmp_24(background))
    (HERE / "quadratic.png").write_bytes(png_16_colours(draw_icon(), ICON_PALETTE))
    (HERE / "quadratic.svg").write_text(icon_svg())


if __name__ == "__main__":
    main()
