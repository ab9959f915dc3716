#!/usr/bin/python3
"""Cuts the program's three faces down to what it draws, from Debian's font
packages, and gives them the project's own family names.

Needs Debian's python3, fonttools, python3-brotli, fonts-morisawa-bizud-gothic
and fonts-noto-cjk-extra. The results in fonts/ are committed; run this only to
change them:

    resources/make-fonts.py [FILE...]

FILE names a face to make, as in fonts/ without its suffix; without one,
all three are made.

For the desktop program it writes TrueType and OpenType files. Besides the
characters drawn they hold the reference characters from which FreeType's
auto-hinter measures the Latin and Han scripts (its blue zones and standard
widths): with Debian's default slight hinting, a face without them is sized
differently, and its text would no longer match the full face pixel for
pixel. For the web edition it writes WOFF2 files with only what is drawn.
"""

import io
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = Path(__file__).resolve().parent
OUT = HERE / "fonts"

BIZUD = Path("/usr/share/fonts/truetype/bizud-gothic")
NOTO = Path("/usr/share/fonts/opentype/noto")

# What the window draws in each face.
FACES = [
    {   # "ＭＳ Ｐゴシック": the captions of the five figure buttons
        "source": BIZUD / "BIZUDPGothic-Regular.ttf", "number": 0,
        "family": "Quelmora P Gothic", "style": "Regular",
        "file": "quelmora-p-gothic", "drawn": "？正三角形正方形正五角形正六角形",
    },
    {   # "ＤＦ特太ゴシック体": the two turn buttons, in a heavy face
        "source": NOTO / "NotoSansCJK-Black.ttc", "number": 0,  # the Japanese one
        "family": "Quelmora Heavy Gothic", "style": "Black",
        "file": "quelmora-heavy-gothic", "drawn": "↓●↑",
    },
    {   # "ＭＳ ゴシック", bold: the angle label; on the lesson page also the
        # axis's angle, the task's number and the own figure's corners,
        # 「軸 45°」, 「問 1」 and 「頂点 5」
        "source": BIZUD / "BIZUDGothic-Bold.ttf", "number": 0,
        "family": "Quelmora Gothic", "style": "Bold",
        "file": "quelmora-gothic-bold", "drawn": "-0123456789°", "web_only": "軸問頂点 .",
    },
]

# FreeType's auto-hinter: the blue-zone and standard-width characters of the
# Latin script and of the Han ideographs (afblue.dat and afscript.h).
LATIN_REFERENCE = "THEZOCQS" "HEZLOCUS" "fijkdbh" "xzroesc" "pqgjy" "o0"
HAN_REFERENCE = (
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊"
    "军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
    "个为人他以们你來個們到和大对對就我时時有来為要說说"
    "主些因它想意理生當看着置者自著裡过还进進過道還里面"
    "些们你來們到和地她将將就年得情最样樣理能說说这這通"
    "即吗吧听呢品响嗎师師收断斷明眼間间际陈限除陳随際隨"
    "事前學将將情想或政斯新样樣民沒没然特现現球第經谁起"
    "例別别制动動吗嗎增指明朝期构物确种調调費费那都間间"
    "田囗"
)

# Names that say which face this is; the rest (copyright, licence, version)
# stays as the face states it.
RENAMED = {1, 2, 3, 4, 6, 7, 16, 17, 18, 21, 22}


def subset_font(face, text, flavor=None, hinting=True, every_feature=True):
    options = subset.Options()
    options.font_number = face["number"]
    if every_feature:
        options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.glyph_names = True
    options.notdef_outline = True
    options.prune_unicode_ranges = False
    options.hinting = hinting
    options.drop_tables = ["DSIG"]
    options.flavor = flavor
    font = subset.load_font(str(face["source"]), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(set(text))))
    subsetter.subset(font)
    rename(font, face["family"], face["style"])
    out = io.BytesIO()
    subset.save_font(font, out, options)
    return out.getvalue()


def rename(font, family, style):
    """The project's own family, so that it never clashes with an installed
    face, and no reserved font name of the original is kept."""
    postscript = f"{family.replace(' ', '')}-{style}"
    full = f"{family} {style}" if style != "Regular" else family
    name = font["name"]
    name.names = [r for r in name.names if r.nameID not in RENAMED]
    for name_id, value in ((1, family), (2, style), (3, f"Quelmora: {full}"),
                           (4, full), (6, postscript)):
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FullName = full
        top.FamilyName = family
        top.Weight = style


def main():
    OUT.mkdir(exist_ok=True)
    wanted = set(sys.argv[1:])
    unknown = wanted - {face["file"] for face in FACES}
    if unknown:
        sys.exit(f"no such face: {', '.join(sorted(unknown))}")
    for face in FACES:
        if wanted and face["file"] not in wanted:
            continue
        desktop = subset_font(face, face["drawn"] + LATIN_REFERENCE + HAN_REFERENCE)
        suffix = ".otf" if b"CFF " in desktop[:512] else ".ttf"
        (OUT / (face["file"] + suffix)).write_bytes(desktop)
        # A browser applies only the default features to this text; the
        # glyphs that others reach (fractions, circled and vertical forms)
        # would be downloaded for nothing.
        web = subset_font(face, face["drawn"] + face.get("web_only", ""), flavor="woff2", hinting=False,
                          every_feature=False)
        (OUT / (face["file"] + ".woff2")).write_bytes(web)
        print(f"{face['family']}: {len(desktop)} bytes{suffix}, {len(web)} bytes .woff2")


if __name__ == "__main__":
    main()
