#!/usr/bin/env python3
"""Makes the title banner, the credit strip and the icons in this folder.

Needs Debian's python3, imagemagick and fonts-noto-cjk-extra. The results are
committed; run this only to change them:

    resources/make-pictures.py             everything
    resources/make-pictures.py --icons     the icons only (plain Python)
"""

import struct
import subprocess
import sys
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent

FACE = (255, 0, 51)
TITLE_INK = (51, 0, 0)
# (colour, inset): highlights along the top and left, then shade along the
# bottom and right, darkest at the very edge.
HIGHLIGHT = [((255, 214, 224), 0), ((255, 214, 224), 1), ((255, 140, 163), 2)]
SHADE = [((170, 0, 34), 2), ((96, 0, 19), 1), ((0, 0, 0), 0)]


def rgb(c):
    return "rgb({},{},{})".format(*c)


def raised_bar(width, height):
    """ImageMagick drawing of a red bar lit from the top left."""
    right, bottom = width - 1, height - 1
    args = ["-size", f"{width}x{height}", f"xc:{rgb(FACE)}"]
    for colour, i in HIGHLIGHT:
        args += ["-fill", rgb(colour),
                 "-draw", f"line {i},{i} {right - i},{i}",
                 "-draw", f"line {i},{i} {i},{bottom - i}"]
    for colour, i in SHADE:
        args += ["-fill", rgb(colour), "-stroke", "none",
                 "-draw", f"line {i},{bottom - i} {right - i},{bottom - i}",
                 "-draw", f"line {right - i},{i} {right - i},{bottom - i}"]
    return args


def lettered_bar(path, width, height, text, ink, pointsize):
    """One line of bold, slanted lettering, smoothed into the bar; stored as a
    GIF89a with a 128-entry colour table, not interlaced, no transparency."""
    slant = 0.25  # sideways per row, to the right going up
    rendered = subprocess.run(
        ["convert", *raised_bar(width, height),
         "(", "-size", f"{width}x{height}", "xc:none",
         "-font", "Noto-Sans-CJK-JP-Black", "-pointsize", str(pointsize),
         "-fill", rgb(ink), "-gravity", "center", "-annotate", "+0+0", text,
         "-virtual-pixel", "transparent",
         "-distort", "AffineProjection", f"1,0,{-slant},1,{slant * height / 2},0",
         ")", "-composite",
         "-alpha", "off", "-dither", "None", "-colors", "128", "-depth", "8", "ppm:-"],
        check=True, capture_output=True).stdout
    width, height, rows = read_ppm(rendered)
    keys = [FACE, ink, *(c for c, _ in HIGHLIGHT + SHADE)]
    write_gif(path, width, height, keep_key_colours(rows, keys))


def keep_key_colours(rows, keys):
    """Quantising nudges colours by a step or two; put the ones that are
    meant exactly back where they were."""
    def nearest(c):
        for k in keys:
            if sum(abs(a - b) for a, b in zip(c, k)) <= 6:
                return k
        return c
    return [[nearest(c) for c in row] for row in rows]


def read_ppm(data):
    """Width, height and rows of (r, g, b) of a binary PPM with maxval 255."""
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6" and fields[3] == b"255"
    width, height, raw = int(fields[1]), int(fields[2]), fields[4]
    pixels = [tuple(raw[i:i + 3]) for i in range(0, width * height * 3, 3)]
    return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def lzw(indices, min_size):
    """GIF's variable-length LZW, packed into bytes."""
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_size + 1

    table, next_code, size = fresh()
    emit(clear, size)
    word = b""
    for k in indices:
        longer = word + bytes([k])
        if longer in table:
            word = longer
            continue
        emit(table[word], size)
        # The decoder adds each entry one code later, hence the - 1.
        table[longer] = next_code
        next_code += 1
        if next_code - 1 == 1 << size and size < 12:
            size += 1
        if next_code >= 4094:
            emit(clear, size)
            table, next_code, size = fresh()
        word = bytes([k])
    emit(table[word], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, width, height, rows):
    """GIF89a: a global table of exactly 128 colours, one image, not
    interlaced, and no extension blocks, so nothing is transparent."""
    colours = sorted({c for row in rows for c in row})
    assert len(colours) <= 128, len(colours)
    index = {c: i for i, c in enumerate(colours)}
    table = b"".join(bytes(c) for c in colours) + bytes(3 * (128 - len(colours)))
    data = lzw([index[c] for row in rows for c in row], 7)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255]
                      for i in range(0, len(data), 255))
    path.write_bytes(
        b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF6, 0, 0) + table
        + b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        + bytes([7]) + blocks + b"\x00" + b"\x3b")


# The icon: a tiny window, drawn as rectangles of a palette, 32 x 32.
ICON_SIZE = 32
CREAM = (255, 246, 214)
PALETTE = {
    ".": CREAM,
    "f": (64, 64, 64),        # frame
    "b": (0, 40, 160),        # caption strip
    "B": (80, 130, 230),      # its lit top row
    "w": (255, 255, 255),     # close box
    "r": (220, 0, 40),        # red band
    "d": (90, 0, 10),         # dark marks on it
    "p": (240, 150, 180),     # pink rules
    "g": (170, 240, 170),     # light green band
    "c": (0, 220, 230),       # cyan band
    "o": (255, 150, 0),       # orange block
    "R": (255, 0, 0),         # red dots
    "k": (0, 0, 0),           # black dots
}


def icon_pixels():
    px = [["." for _ in range(ICON_SIZE)] for _ in range(ICON_SIZE)]

    def rect(ch, x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = ch

    rect("f", 0, 0, 31, 31)
    rect(".", 1, 1, 30, 30)
    rect("b", 1, 1, 30, 5)
    rect("B", 1, 1, 30, 1)
    rect("w", 26, 2, 29, 4)
    rect("r", 1, 6, 30, 9)
    for x in (3, 7, 11, 15):
        rect("d", x, 7, x + 1, 8)
    for y in (12, 15, 18, 21, 24, 27):
        rect("p", 2, y, 22, y)
    rect("g", 2, 13, 22, 14)
    rect("c", 2, 22, 22, 23)
    rect("o", 24, 12, 29, 28)
    for x, y in ((5, 17), (12, 19), (18, 16), (8, 25), (16, 26), (20, 20)):
        rect("R", x, y, x, y)
    for x, y in ((4, 20), (10, 16), (15, 20), (19, 25), (6, 28), (13, 28)):
        rect("k", x, y, x, y)
    return [[PALETTE[ch] for ch in row] for row in px]


def write_ico(path, pixels):
    """An icon of one 32 x 32 image at 8 bits per pixel with a full 256-entry
    palette, and an all-clear AND mask: no transparent pixels."""
    colours = sorted({c for row in pixels for c in row})
    index = {c: i for i, c in enumerate(colours)}
    palette = colours + [(0, 0, 0)] * (256 - len(colours))

    size = ICON_SIZE
    xor = b"".join(bytes(index[c] for c in row) for row in reversed(pixels))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytes(mask_stride * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0,
                         len(xor) + len(mask), 0, 0, 256, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    image = header + table + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), 6 + 16)
    path.write_bytes(directory + entry + image)


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for c in row for v in c) for row in pixels)
    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    path.write_bytes(png)


def scaled(pixels, factor):
    """Nearest neighbour: every pixel becomes a block, nothing is blurred."""
    return [[c for c in row for _ in range(factor)] for row in pixels for _ in range(factor)]


# Behind a maskable icon, which a phone crops to a circle or a rounded
# square: the page's own green.
MASK_BACKGROUND = (192, 255, 192)


def maskable(pixels, side):
    """The icon at the largest whole scale whose corners stay inside the
    safe zone, the centred circle of 80 % of the side, on MASK_BACKGROUND."""
    factor = int(0.8 * side / 2 ** 0.5 / ICON_SIZE)
    picture = scaled(pixels, factor)
    inset = (side - len(picture)) // 2
    canvas = [[MASK_BACKGROUND] * side for _ in range(side)]
    for y, row in enumerate(picture):
        canvas[inset + y][inset:inset + len(row)] = row
    return canvas


def main():
    if sys.argv[1:] != ["--icons"]:
        lettered_bar(HERE / "banner.gif", 401, 65, "点対称な図形", TITLE_INK, 44)
        lettered_bar(HERE / "credit.gif", 277, 26, "Quelmora プロジェクト", (255, 255, 255), 17)

    pixels = icon_pixels()
    write_ico(HERE / "quelmora.ico", pixels)
    icons = HERE / "icons"
    icons.mkdir(exist_ok=True)
    # 192 and 512 for the web edition's manifest.
    for factor in (1, 2, 4, 6, 8, 16):
        side = ICON_SIZE * factor
        write_png(icons / f"{side}.png", scaled(pixels, factor))
    # For the web edition's manifest, to be cropped by the device.
    for side in (192, 512):
        write_png(icons / f"maskable-{side}.png", maskable(pixels, side))


if __name__ == "__main__":
    main()
