/*
 * Supplies the standard, selection, note, revision and pale colours, and converts colours to and
 * from floats and streams. The standard colours come from one shared table that starts with
 * built-in constants. SelectionColor and RefreshStandardColors renew its selection entry from the
 * function given to SetSelectionColorSource, or from the built-in colour when there is none. The
 * other lookups use constants and keep no state.
 */
#include "OVColor.h"

#include "OVIStream.h"
#include "OVOStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The selection colour until the platform says otherwise: a light blue
// behind selected text.
constexpr OVColor kBuiltInSelectionColor{46003, 55255, 65535};

// kStandardColorValues fills this by position, so reordering the members without its values would
// still compile and swap colours.
struct StandardColors
{
    OVColor mLightGray;
    OVColor mMediumGray;
    OVColor mPaleGray;
    OVColor mPalestGray;
    OVColor mBlack;
    OVColor mWhite;
    OVColor mSelection;
};

constexpr StandardColors kStandardColorValues{{52428, 52428, 52428},
                                              {34952, 34952, 34952},
                                              {56797, 56797, 56797},
                                              {61166, 61166, 61166},
                                              {0, 0, 0},
                                              {65535, 65535, 65535},
                                              kBuiltInSelectionColor};

// Constant-initialised, so the colours are right even for code that runs
// before main.
StandardColors gStandardColors = kStandardColorValues;

// The local static is built on first use, so static initialisers elsewhere can install or read a
// source in whatever order they run.
std::function<OVColor()>& SelectionColorSource()
{
    static std::function<OVColor()> source;
    return source;
}

OVColor ReadSelectionColor()
{
    const std::function<OVColor()>& source = SelectionColorSource();
    return source ? source() : kBuiltInSelectionColor;
}

int ScaleFloatComponent(float component)
{
    // Written as a negation so that NaN also gives 0; converting NaN to int would be undefined.
    if (!(component > 0.0f))
        return 0;
    if (component >= 1.0f)
        return 65535;
    // The fraction is cut off, not rounded: 0.5 gives 32767 from 32767.5.
    return static_cast<int>(component * 65535.0f);
}

const char* const kComponentKeys[] = {"Red", "Green", "Blue"};

} // namespace

OVColor OVColor::FromFloatComponents(float red, float green, float blue)
{
    return OVColor(ScaleFloatComponent(red), ScaleFloatComponent(green), ScaleFloatComponent(blue));
}

float OVColor::ToFloatComponent(int component)
{
    // Nothing is clamped here: 65535 gives 1.0, while -1 falls just below 0 and would come back
    // from FromFloatComponents as 0.
    return static_cast<float>(component) / 65535.0f;
}

OVColor OVColor::LightGray()
{
    return gStandardColors.mLightGray;
}

OVColor OVColor::MediumGray()
{
    return gStandardColors.mMediumGray;
}

OVColor OVColor::PaleGray()
{
    return gStandardColors.mPaleGray;
}

OVColor OVColor::PalestGray()
{
    return gStandardColors.mPalestGray;
}

OVColor OVColor::Black()
{
    return gStandardColors.mBlack;
}

OVColor OVColor::White()
{
    return gStandardColors.mWhite;
}

OVColor OVColor::SelectionColor()
{
    // The source is asked on each call, so a changed platform setting shows without a refresh.
    gStandardColors.mSelection = ReadSelectionColor();
    return gStandardColors.mSelection;
}

void OVColor::RefreshStandardColors()
{
    // The copy also resets the selection to the built-in colour, so the source must be read after
    // it.
    gStandardColors = kStandardColorValues;
    gStandardColors.mSelection = ReadSelectionColor();
}

void OVColor::SetSelectionColorSource(std::function<OVColor()> source)
{
    SelectionColorSource() = std::move(source);
}

OVOStream& WriteColor(OVOStream& stream, const OVColor& color)
{
    const int components[] = {color.GetRed(), color.GetGreen(), color.GetBlue()};
    for (int i = 0; i < 3; ++i) {
        stream.BeginElement(kComponentKeys[i]);
        stream.WriteLong(components[i]);
        stream.EndElement();
    }
    return stream;
}

OVIStream& ReadColor(OVIStream& stream, OVColor& color)
{
    // A component whose element is absent stays 0, so a stream with none of the keys yields 0, 0,
    // 0 and not the caller's earlier colour.
    std::int32_t components[] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        if (stream.EnterElement(kComponentKeys[i])) {
            stream.ReadLong(components[i]);
            stream.LeaveElement();
        }
    }
    // Sixteen-bit components, or -1 for "no colour" (a scene never given
    // one): anything else would overflow where a colour is converted.
    for (std::int32_t& component : components)
        component = std::clamp(component, -1, 65535);
    // After the clamp, a stored 70000 arrives as 65535 and -5 as -1.
    color = OVColor(components[0], components[1], components[2]);
    return stream;
}

OVColor GetNoteColor(int index)
{
    switch (index) {
    case 1:
        return kColorRed;
    case 2:
        return kColorOrange;
    case 3:
        return kColorYellow;
    case 4:
        return kColorGreen;
    case 5:
        return kColorBlue;
    case 6:
        return kColorPurple;
    case 7:
        return kColorGranite;
    default:
        return kColorBlack;
    }
}

namespace {

// The order is the meaning: GetRevisionPageColor finds index 1 at the first entry. Its upper limit
// of 9 must change with the number of entries.
constexpr OVColor kRevisionPageColors[] = {kRevisionBlue,   kRevisionPink,      kRevisionYellow,
                                           kRevisionGreen,  kRevisionGoldenrod, kRevisionBuff,
                                           kRevisionSalmon, kRevisionCherry,    kRevisionTan};

// Pairs of a base colour and its tint, searched from the front. The last pair turns a missing
// colour into white.
constexpr std::pair<OVColor, OVColor> kPaleTints[] = {
    {kColorRed, kColorPaleRed},         {kColorGreen, kColorPaleGreen},
    {kColorBlue, kColorPaleBlue},       {kColorYellow, kColorPaleYellow},
    {kColorOrange, kColorPaleOrange},   {kColorMagenta, kColorPaleMagenta},
    {kColorGranite, kColorPaleGranite}, {kNoColor, kColorWhite}};

} // namespace

OVColor GetRevisionPageColor(int index)
{
    // Indexes such as 0 and 10 give white; index 3 reads entry 2, kRevisionYellow.
    if (index < 1 || index > 9)
        return kColorWhite;
    return kRevisionPageColors[index - 1];
}

bool IsRevisionPageColor(const OVColor& color)
{
    // White counts as well, since GetRevisionPageColor returns it for an index outside the table.
    if (color == kColorWhite)
        return true;
    for (const OVColor& pageColor : kRevisionPageColors) {
        if (color == pageColor)
            return true;
    }
    return false;
}

OVColor GetPaleTint(const OVColor& color)
{
    for (const auto& [base, tint] : kPaleTints) {
        if (color == base)
            return tint;
    }
    // A colour that has no pair comes back unchanged, not as white.
    return color;
}

std::vector<OVColor> GetDefaultNamedColors()
{
    // A new vector on each call, so callers may alter theirs. The sixth colour is magenta, where
    // GetNoteColor has purple, so positions here are not note indexes.
    return {kColorRed,  kColorOrange,  kColorYellow, kColorGreen,
            kColorBlue, kColorMagenta, kColorGranite};
}
