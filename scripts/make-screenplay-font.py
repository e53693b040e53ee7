#!/usr/bin/env python3
"""Builds the screenplay font "Courier Orvane" from Debian's Courier Prime.

Courier Prime (SIL Open Font License 1.1) reserves its name, so a modified
copy must be renamed. Besides the name, four things change:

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
* Timestamps are kept so that the output is the same on every run.

The fonts keep their CFF outlines, hence the .otf extension.

Usage: make-screenplay-font.py OUTPUT_DIR [--source-dir DIR]
Writes CourierOrvane-Regular.otf, -Bold, -Italic, -BoldItalic and OFL.txt.
Without --source-dir the source files are found with `dpkg -L`.
"""

import argparse
import collections
import os
import subprocess
import sys
import tempfile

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
        use_typographic_metrics(font)
        write_atomically(arguments.output_dir, postscript_name(style) + ".otf", font.save)

    text = license_text(original_family)

    def write_license(path):
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)

    write_atomically(arguments.output_dir, "OFL.txt", write_license)


if __name__ == "__main__":
    main()
