/*
 * Turns font and paragraph specifications into Qt fonts and text options. The font path first
 * sorts out the user-interface marker, then maps the family name, then sets style and size.
 */
#include "OMTextStyleConversion.h"

#include "OMStringConversion.h"
#include "OVFontMappingMgr.h"
#include "OVFontSpec.h"
#include "OVParagraphSpec.h"

#include <QGuiApplication>

#include <cmath>

QFont QFontFromFontSpec(const OVFontSpec& spec, double scale)
{
    if (spec == kDefaultGuiFont)
        return QGuiApplication::font();

    std::string family = spec.GetFont();
    // Without a mapping manager the name goes to Qt unmapped.
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance())
        family = mapping->MapFontName(family);
    QFont font(StdStringToQString(family));
    font.setBold(spec.HasStyle(kBoldStyle));
    font.setItalic(spec.HasStyle(kItalicStyle));
    // Size 12 at scale 1.3 gives 15.6, cut to 15; at scale 0.05 it gives 0, which the range test
    // turns away.
    const double size = std::trunc(static_cast<double>(spec.GetSize()) * scale);
    // Qt refuses sizes below one point with a warning; keep its default then.
    if (size >= 1.0 && size <= 16384.0)
        font.setPointSize(static_cast<int>(size));
    return font;
}

Qt::Alignment AlignmentToQtAlignment(int alignment)
{
    switch (alignment) {
    case kAlignCenter:
        return Qt::AlignHCenter;
    case kAlignRight:
        return Qt::AlignRight;
    case kAlignFull:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

QTextOption QTextOptionFromParagraphSpec(const OVParagraphSpec& spec)
{
    return QTextOption(AlignmentToQtAlignment(spec.GetAlignment()));
}
