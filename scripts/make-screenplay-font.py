#!/usr/bin/env python3
"""Builds the screenplay font "Courier Orvane" from Debian's Courier Prime.

Courier Prime (SIL Open Font License 1.1) reserves its name, so a modified
copy must be renamed. Besides the name, five things change:

* Units: the fonts are rescaled from 2048 to 1000 units per em, and every
  character advances exactly 600 units, 0.6 em: 7.2 points at 12 points, ten
  characters to the inch. Courier Prime's 1228 of 2048 is 0.5996 em, which
  makes a sixty-character line at 12 points 0.28 points short of six inches.
* Line metrics: the typographic metrics (ascender, descender, line gap) are
  copied into hhea and into the Windows metrics, and the use-typographic-
  metrics bit is set, so every platform lays out 12-point lines of 10 points
  above and 2 below the baseline with no extra gap.
* Style metadata: the packaged files all call themselves "Regular" with weight
  300, bold and italic included, so the four faces would collapse into one
  style. Each face gets the style its outlines are (Regular, Bold, Italic,
  Bold Italic) in the name table, the OS/2 weight and selection bits, the head
  style bits and the CFF names.
* Mac OS Roman in cells: text inside the program is Mac OS Roman, so each of
  its printable characters gets a one-cell glyph. The "fi" and "fl"
  ligatures, two cells wide in the source, are condensed into one; the micro
  sign gets a copy of the Greek mu, the increment one of the Greek Delta (a
  triangle here), and the Apple logo of the private use area becomes a
  hollow box.
* One character to a glyph: a PDF's text is read back through the glyphs, so
  a glyph two characters share reads as one of them. The tab gets a blank
  glyph of its own: without one, Qt draws it with the space's glyph, and its
  PDF writer, taking the lowest character of each glyph, maps every space of
  the page to a tab.
* Timestamps are kept so that the output is the same on every run.

The fonts keep their CFF outlines, hence the .otf extension.

Usage: make-screenplay-font.py OUTPUT_DIR [--source-dir DIR]
Writes CourierOrvane-Regular.otf, -Bold, -Italic, -BoldItalic and OFL.txt.
Without --source-dir the source files are found with `dpkg -L`.
"""

import argparse
import collections
import math
import os
import subprocess
import sys
import tempfile

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.scaleUpem import scale_upem

PACKAGE = "fonts-courier-prime"
FAMILY = "Courier Orvane"
POSTSCRIPT_FAMILY = FAMILY.replace(" ", "")
LICENSE_FILE = "/usr/share/doc/fonts-courier-prime/copyright"

# Source file name, style name, bold, italic.
FACES = [
    ("Courier Prime.otf", "Regular", False, False),
    ("Courier Prime Bold.otf", "Bold", True, False),
    ("Courier Prime Italic.otf", "Italic", False, True),
    ("Courier Prime Bold Italic.otf", "Bold Italic", True, True),
]

FS_SELECTION_ITALIC = 1 << 0
FS_SELECTION_BOLD = 1 << 5
FS_SELECTION_REGULAR = 1 << 6
FS_SELECTION_USE_TYPO_METRICS = 1 << 7
MAC_STYLE_BOLD = 1 << 0
MAC_STYLE_ITALIC = 1 << 1

UNITS_PER_EM = 1000
CELL_ADVANCE = 600

# The bytes of Mac OS Roman that are characters; 0x7F is DEL, a control
# character like those below 0x20, and has no glyph.
MAC_ROMAN_PRINTABLE = bytes(range(0x20, 0x7F)) + bytes(range(0x80, 0x100))
# Ligatures that the source draws over two cells.
LIGATURES = ["fi", "fl"]
# Characters the source lacks, the glyph name each gets and the glyph whose
# outline it copies: the micro sign is a mu; the increment is Courier Prime's
# Delta, a plain triangle.
COPIED_GLYPHS = {0x00B5: ("uni00B5", "mu"), 0x2206: ("uni2206", "Delta")}
# The tab: a blank cell.
TAB_CODE = 0x0009
TAB_GLYPH = "uni0009"
# The Apple logo, in the private use area: a plain hollow box stands in for it.
BOX_CODE = 0xF8FF
BOX_GLYPH = "uniF8FF"
# The box's width in the cell; it stands on the baseline as tall as a capital.
BOX_WIDTH = 420


def find_sources(source_dir):
    """Maps each face's file name to its path."""
    if source_dir is not None:
        paths = [os.path.join(source_dir, name) for name, _, _, _ in FACES]
    else:
        listing = subprocess.run(["dpkg", "-L", PACKAGE], check=True, capture_output=True,
                                 text=True).stdout.splitlines()
        paths = listing
    found = {}
    for path in paths:
        name = os.path.basename(path)
        if any(name == face[0] for face in FACES) and os.path.isfile(path):
            found[name] = path
    missing = [face[0] for face in FACES if face[0] not in found]
    if missing:
        sys.exit("make-screenplay-font: missing %s (install %s)" % (", ".join(missing), PACKAGE))
    return found


def postscript_name(style):
    return "%s-%s" % (POSTSCRIPT_FAMILY, style.replace(" ", ""))


def rename(font, style):
    """Names the face FAMILY in every place an application reads a name from."""
    name_table = font["name"]
    full_name = "%s %s" % (FAMILY, style)
    ps_name = postscript_name(style)
    version = font["head"].fontRevision
    names = {
        1: FAMILY,
        2: style,
        3: "%s : %.2f" % (full_name, version),
        4: full_name,
        6: ps_name,
    }
    present = {record.nameID for record in name_table.names}
    # The typographic names restate a four-style family; keep them in step.
    if 16 in present:
        names[16] = FAMILY
    if 17 in present:
        names[17] = style
    for record in name_table.names:
        if record.nameID in names:
            record.string = names[record.nameID]

    if "CFF " in font:
        cff = font["CFF "].cff
        top = cff.topDictIndex[0]
        top.FamilyName = FAMILY
        top.FullName = full_name
        top.Weight = "Bold" if "Bold" in style else "Regular"
        cff.fontNames[0] = ps_name


def set_style(font, bold, italic):
    os2 = font["OS/2"]
    os2.usWeightClass = 700 if bold else 400
    selection = os2.fsSelection & ~(FS_SELECTION_ITALIC | FS_SELECTION_BOLD | FS_SELECTION_REGULAR)
    if bold:
        selection |= FS_SELECTION_BOLD
    if italic:
        selection |= FS_SELECTION_ITALIC
    if not bold and not italic:
        selection |= FS_SELECTION_REGULAR
    os2.fsSelection = selection

    head = font["head"]
    mac_style = head.macStyle & ~(MAC_STYLE_BOLD | MAC_STYLE_ITALIC)
    if bold:
        mac_style |= MAC_STYLE_BOLD
    if italic:
        mac_style |= MAC_STYLE_ITALIC
    head.macStyle = mac_style


def scale_to_cells(font):
    """Rescales to UNITS_PER_EM and makes each character cell CELL_ADVANCE wide.

    Plain rescaling would round 1228/2048 to 600 but the two-cell ligatures to
    1199; every advance that is a whole number of cells becomes that many
    cells exactly. The outlines move by less than half a unit.
    """
    advances = {name: advance for name, (advance, _) in font["hmtx"].metrics.items()}
    # A monospaced font: the advance most glyphs have is the cell.
    cell = collections.Counter(advances.values()).most_common(1)[0][0]
    scale_upem(font, UNITS_PER_EM)
    metrics = font["hmtx"].metrics
    for name, advance in advances.items():
        if advance > 0 and advance % cell == 0:
            metrics[name] = (advance // cell * CELL_ADVANCE, metrics[name][1])
    if "CFF " in font:
        # Rescaling multiplies the matrix and leaves 0.000999999488.
        font["CFF "].cff.topDictIndex[0].FontMatrix = [1.0 / UNITS_PER_EM, 0, 0,
                                                       1.0 / UNITS_PER_EM, 0, 0]


def slant(font):
    """How far upright strokes lean: the horizontal shift per unit of height."""
    return math.tan(math.radians(-font["post"].italicAngle))


def set_outline(font, name, draw, advance):
    """Gives glyph name, added when new, the outline draw(pen) makes and the advance."""
    cff = font["CFF "].cff
    top = cff.topDictIndex[0]
    private = top.Private
    # A charstring holds its width as a difference from the nominal width,
    # or none for the default width.
    width = None if advance == private.defaultWidthX else advance - private.nominalWidthX
    pen = T2CharStringPen(width, None)
    draw(pen)
    charstring = pen.getCharString(private=private, globalSubrs=cff.GlobalSubrs)
    char_strings = top.CharStrings
    if name in char_strings:
        char_strings[name] = charstring
    else:
        char_strings.charStringsIndex.append(charstring)
        char_strings.charStrings[name] = len(char_strings.charStringsIndex) - 1
        order = font.getGlyphOrder() + [name]
        top.charset = order
        font.setGlyphOrder(order)
    bounds = charstring.calcBounds(None)
    font["hmtx"].metrics[name] = (advance, round(bounds[0]) if bounds else 0)


def map_character(font, code, name):
    """Maps the character to the glyph in the Unicode and the Mac OS Roman cmaps."""
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[code] = name
        elif (table.platformID, table.platEncID) == (1, 0):
            table.cmap[chr(code).encode("mac_roman")[0]] = name


def distinct_neighbour(points, index, direction):
    """The nearest point before (direction -1) or after (1) points[index] on
    its closed contour that lies elsewhere: curves repeat points."""
    count = len(points)
    for step in range(1, count):
        point = points[(index + direction * step) % count]
        if point != points[index]:
            return point
    return points[index]


def thicken_horizontally(contours, amount):
    """Moves every side of the outline outwards by amount, in x only.

    Works on the control polygon: each point goes where the lines through it
    and its neighbours cross once each line has moved sideways by amount
    towards the outside. Horizontal edges stay, so heights do not change.
    contours is a list of point lists. Ink lies on one side of every
    contour; which one the sign of the total area tells.
    """
    area = sum(x0 * y1 - x1 * y0 for points in contours
               for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    # Counter-clockwise around ink, the outside is on the right of each edge:
    # rightwards while the edge rises.
    if area < 0:
        amount = -amount
    result = []
    for points in contours:
        moved = []
        for index, (x, y) in enumerate(points):
            previous = distinct_neighbour(points, index, -1)
            following = distinct_neighbour(points, index, 1)
            ax, ay = x - previous[0], y - previous[1]
            bx, by = following[0] - x, following[1] - y
            # The shifts of the incoming and the outgoing edge.
            before = amount * ((ay > 0) - (ay < 0))
            after = amount * ((by > 0) - (by < 0))
            cross = ax * by - ay * bx
            dx, dy = before, 0.0
            if before != after and abs(cross) > 1e-9 * (ax * ax + ay * ay + bx * bx + by * by):
                t = (after - before) * by / cross
                dx, dy = before + t * ax, t * ay
            # A corner so sharp that the shifted lines cross far off keeps to
            # the middle of the two shifts.
            if before != after and dx * dx + dy * dy > 4 * amount * amount:
                dx, dy = (before + after) / 2, 0.0
            moved.append((x + dx, y + dy))
        result.append(moved)
    return result


def contours_of(draw):
    """The contours draw(pen) makes, each a list of (operator, points); each closes."""
    pen = RecordingPen()
    draw(pen)
    contours = []
    for operator, arguments in pen.value:
        if operator == "moveTo":
            contours.append([])
        if operator not in ("closePath", "endPath"):
            contours[-1].append((operator, list(arguments)))
    return contours


def condense_into_cell(font, name, stem):
    """Condenses a glyph wider than a cell into one, keeping its stems' weight.

    The squeeze is about the slant through the origin, so that italic stems
    keep their angle and the glyph keeps its place on the baseline; the
    stems, stem units wide, then get back the width the squeeze took.
    """
    advance = font["hmtx"][name][0]
    factor = CELL_ADVANCE / advance
    transform = (factor, 0, slant(font) * (1 - factor), 1, 0, 0)
    glyph = font.getGlyphSet()[name]
    contours = contours_of(lambda pen: glyph.draw(TransformPen(pen, transform)))
    points = [[point for _, arguments in contour for point in arguments]
              for contour in contours]
    thickened = thicken_horizontally(points, stem * (1 - factor) / 2)

    def draw(pen):
        for contour, moved in zip(contours, thickened):
            moved = iter(moved)
            for operator, arguments in contour:
                getattr(pen, operator)(*[next(moved) for _ in arguments])
            pen.closePath()

    set_outline(font, name, draw, CELL_ADVANCE)


def vertical_stem(font):
    """The width of the face's upright strokes: that of the vertical bar."""
    left, bottom, right, top = glyph_bounds(font, "bar")
    return right - left - slant(font) * (top - bottom)


def glyph_bounds(font, name):
    glyph_set = font.getGlyphSet()
    pen = BoundsPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.bounds


def add_box(font):
    """Draws BOX_GLYPH, a hollow box centred in the cell.

    Its strokes are as thick as the underscore, so that the box has the
    weight of its face; in the italics it leans with the capitals.
    """
    _, bottom, _, top = glyph_bounds(font, "underscore")
    stroke = top - bottom
    height = font["OS/2"].sCapHeight
    left = (CELL_ADVANCE - BOX_WIDTH) / 2
    right = left + BOX_WIDTH
    lean = slant(font)

    def point(x, y):
        return (round(x + lean * (y - height / 2)), round(y))

    def draw(pen):
        outer = [(left, 0), (right, 0), (right, height), (left, height)]
        # The counter runs the other way, so that it is left empty.
        inner = [(left + stroke, stroke), (left + stroke, height - stroke),
                 (right - stroke, height - stroke), (right - stroke, stroke)]
        for contour in (outer, inner):
            pen.moveTo(point(*contour[0]))
            for corner in contour[1:]:
                pen.lineTo(point(*corner))
            pen.closePath()

    set_outline(font, BOX_GLYPH, draw, CELL_ADVANCE)


def fill_mac_roman_cells(font):
    """Gives every printable Mac OS Roman character a glyph one cell wide."""
    stem = vertical_stem(font)
    for name in LIGATURES:
        condense_into_cell(font, name, stem)
    for code, (name, source) in COPIED_GLYPHS.items():
        glyph = font.getGlyphSet()[source]
        set_outline(font, name, glyph.draw, font["hmtx"][source][0])
        map_character(font, code, name)
    add_box(font)
    map_character(font, BOX_CODE, BOX_GLYPH)
    set_outline(font, TAB_GLYPH, lambda pen: None, CELL_ADVANCE)
    map_character(font, TAB_CODE, TAB_GLYPH)


def check_mac_roman_cells(font, style):
    """Stops the build when a printable Mac OS Roman character is not one cell."""
    cmap = font.getBestCmap()
    metrics = font["hmtx"].metrics
    wrong = []
    for byte in MAC_ROMAN_PRINTABLE:
        name = cmap.get(ord(bytes([byte]).decode("mac_roman")))
        if name is None or metrics[name][0] != CELL_ADVANCE:
            wrong.append("0x%02X" % byte)
    if wrong:
        sys.exit("make-screenplay-font: %s: not one cell wide: %s" % (style, " ".join(wrong)))


def check_own_characters(font, style):
    """Stops the build when two characters share a glyph, or the tab has none."""
    owners = collections.defaultdict(list)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code, name in table.cmap.items():
                if code not in owners[name]:
                    owners[name].append(code)
    shared = ["%s (%s)" % (name, " ".join("U+%04X" % code for code in sorted(codes)))
              for name, codes in sorted(owners.items()) if len(codes) > 1]
    if shared:
        sys.exit("make-screenplay-font: %s: glyphs of more than one character: %s" %
                 (style, ", ".join(shared)))
    if font.getBestCmap().get(TAB_CODE) != TAB_GLYPH:
        sys.exit("make-screenplay-font: %s: the tab has no glyph of its own" % style)


def use_typographic_metrics(font):
    os2 = font["OS/2"]
    hhea = font["hhea"]
    hhea.ascent = os2.sTypoAscender
    hhea.descent = os2.sTypoDescender
    hhea.lineGap = os2.sTypoLineGap
    os2.usWinAscent = os2.sTypoAscender
    os2.usWinDescent = -os2.sTypoDescender
    # The bit is defined from OS/2 version 4 on; the fields of 3 and 4 are the same.
    if os2.version < 4:
        os2.version = 4
    os2.fsSelection |= FS_SELECTION_USE_TYPO_METRICS


def write_atomically(output_dir, file_name, write):
    """Writes through a temporary file so that a failed run leaves no half file."""
    handle, temporary = tempfile.mkstemp(dir=output_dir, prefix=".tmp-", suffix=file_name)
    os.close(handle)
    try:
        write(temporary)
        # mkstemp makes the file private; installed fonts must be readable by all.
        umask = os.umask(0)
        os.umask(umask)
        os.chmod(temporary, 0o644 & ~umask)
        os.replace(temporary, os.path.join(output_dir, file_name))
    except BaseException:
        os.unlink(temporary)
        raise


def license_text(original_family):
    """The copyright notice with the reserved name, then the OFL from the package."""
    with open(LICENSE_FILE, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    copyright_line = None
    body = []
    in_stanza = False
    in_license = False
    for line in lines:
        if line.startswith("Files:"):
            in_stanza = line.split(":", 1)[1].strip() == "*"
            in_license = False
            continue
        if not in_stanza:
            continue
        if line.startswith("Copyright:"):
            copyright_line = line.split(":", 1)[1].strip()
        elif line.startswith("License:"):
            in_license = line.split(":", 1)[1].strip() == "OFL-1.1"
        elif in_license and line.startswith(" "):
            text = line[1:]
            body.append("" if text == "." else text)
        elif in_license:
            in_license = False
    if copyright_line is None or not body:
        sys.exit("make-screenplay-font: no OFL-1.1 text in %s" % LICENSE_FILE)
    header = [
        "Copyright (c) %s, with Reserved Font Name %s." % (copyright_line, original_family),
        "",
        "%s is a Modified Version of %s, renamed as the license requires." %
        (FAMILY, original_family),
        "",
        "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "",
    ]
    return "\n".join(header + body) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output_dir")
    parser.add_argument("--source-dir", help="folder of the Courier Prime files")
    arguments = parser.parse_args()

    os.makedirs(arguments.output_dir, exist_ok=True)
    sources = find_sources(arguments.source_dir)

    original_family = None
    for file_name, style, bold, italic in FACES:
        font = TTFont(sources[file_name], recalcTimestamp=False)
        if original_family is None:
            original_family = font["name"].getDebugName(1)
        rename(font, style)
        set_style(font, bold, italic)
        scale_to_cells(font)
        fill_mac_roman_cells(font)
        check_mac_roman_cells(font, style)
        check_own_characters(font, style)
        use_typographic_metrics(font)
        write_atomically(arguments.output_dir, postscript_name(style) + ".otf", font.save)

    text = license_text(original_family)

    def write_license(path):
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)

    write_atomically(arguments.output_dir, "OFL.txt", write_license)


if __name__ == "__main__":
    main()
