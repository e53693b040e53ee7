#pragma once

#include <QFont>
#include <QTextOption>

class OVFontSpec;
class OVParagraphSpec;

// The crossing from the program's font and paragraph specifications to Qt's.

// The Qt font of a specification, its size multiplied by the scale and cut
// to whole points. The family goes through the font-mapping table; the bold
// and italic style bits are kept, the others are not font properties. The
// default GUI font specification gives the application's font at its own
// size. A size that comes to less than one point keeps the default size.
QFont QFontFromFontSpec(const OVFontSpec& spec, double scale);

// The horizontal alignment of a paragraph alignment code: centre, right and
// full keep their meaning, every other code aligns left.
Qt::Alignment AlignmentToQtAlignment(int alignment);

// Text options whose only setting is the paragraph's alignment.
QTextOption QTextOptionFromParagraphSpec(const OVParagraphSpec& spec);
