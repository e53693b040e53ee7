#pragma once

#include <functional>
#include <vector>

class OVIStream;
class OVOStream;

// An opaque RGB colour with 16-bit components (0 to 65535). The components
// are plain ints and are stored as given, so a value out of range can be
// held: {-1, -1, -1} stands for "no colour" where a caller needs one.
class OVColor
{
public:
    // Black.
    constexpr OVColor() : mRed(0), mGreen(0), mBlue(0) {}
    constexpr OVColor(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue) {}

    // Platform colours arrive as components from 0.0 to 1.0. Each is scaled
    // by 65535 in single precision and truncated, so 1.0 gives 65535 and
    // 0.99999 gives 65534; a value outside 0.0 to 1.0 (or NaN) is first
    // brought to the nearest end of that range.
    static OVColor FromFloatComponents(float red, float green, float blue);
    // A component as a platform colour takes it: divided by 65535 in single
    // precision. Going there and back is exact for 0 and 65535 and may come
    // back one lower in between.
    static float ToFloatComponent(int component);

    constexpr int GetRed() const { return mRed; }
    constexpr int GetGreen() const { return mGreen; }
    constexpr int GetBlue() const { return mBlue; }
    void SetRed(int red) { mRed = red; }
    void SetGreen(int green) { mGreen = green; }
    void SetBlue(int blue) { mBlue = blue; }

    // Whether the value lies in 0 to 65535.
    static constexpr bool IsValidComponent(int value)
    {
        return static_cast<unsigned int>(value) < 0x10000u;
    }

    constexpr bool operator==(const OVColor& other) const
    {
        return mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue;
    }
    constexpr bool operator!=(const OVColor& other) const { return !(*this == other); }

    // The standard colours of the views, returned as copies.
    static OVColor LightGray();
    static OVColor MediumGray();
    static OVColor PaleGray();
    static OVColor PalestGray();
    static OVColor Black();
    static OVColor White();
    // Reads the platform's selected-text background colour again, keeps it
    // and returns it.
    static OVColor SelectionColor();
    // Resets the standard colours and reads the selection colour again.
    static void RefreshStandardColors();

    // Where the selection colour comes from. The platform layer installs its
    // own; an empty function restores the built-in light blue.
    static void SetSelectionColorSource(std::function<OVColor()> source);

private:
    int mRed;
    int mGreen;
    int mBlue;
};

// Writes the colour as the integers "Red", "Green", "Blue", in that order.
OVOStream& WriteColor(OVOStream& stream, const OVColor& color);
// Reads "Red", "Green", "Blue"; a component whose key is missing becomes 0.
OVIStream& ReadColor(OVIStream& stream, OVColor& color);

// The named colours of the program. A value written n * 257 has both of its
// bytes equal to n.
inline constexpr OVColor kColorBlack{0, 0, 0};
inline constexpr OVColor kColorWhite{65535, 65535, 65535};
inline constexpr OVColor kColorRed{65535, 0, 0};
inline constexpr OVColor kColorPaleRed{64507, 49601, 49601};
inline constexpr OVColor kColorGreen{0, 65535, 0};
inline constexpr OVColor kColorLightGreen{7969, 46995, 5169};
inline constexpr OVColor kColorPaleGreen{49344, 61423, 48573};
inline constexpr OVColor kColorBlue{0, 0, 65535};
inline constexpr OVColor kColorPaleBlue{183 * 257, 223 * 257, 253 * 257};
inline constexpr OVColor kColorDarkRed{40000, 0, 0};
inline constexpr OVColor kColorDarkBlue{0, 0, 40000};
inline constexpr OVColor kColorGranite{32896, 32896, 32896};
inline constexpr OVColor kColorDarkGray{16448, 16448, 16448};
inline constexpr OVColor kColorLightGray{52000, 52000, 52000};
inline constexpr OVColor kColorPaleGranite{54227, 54227, 54227};
inline constexpr OVColor kColorFaintGray{61000, 61000, 61000};
inline constexpr OVColor kColorCyan{0, 65535, 65535};
inline constexpr OVColor kColorMagenta{65535, 0, 65535};
inline constexpr OVColor kColorOrange{65535, 51400, 0};
inline constexpr OVColor kColorPaleOrange{65535, 55512, 49087};
inline constexpr OVColor kColorPink{65535, 44975, 44975};
inline constexpr OVColor kColorYellow{65535, 65535, 0};
inline constexpr OVColor kColorPaleYellow{65535, 63993, 47288};
inline constexpr OVColor kColorPurple{35209, 22359, 53199};
inline constexpr OVColor kColorViolet{62167, 2134, 34028};
inline constexpr OVColor kColorPaleMagenta{53456, 48316, 60652};
inline constexpr OVColor kColorBrown{22016, 11421, 1316};
inline constexpr OVColor kColorLightBrown{37079, 29024, 14900};
// Character highlighting keeps its own yellow beside the font menu's.
inline constexpr OVColor kHighlightYellow{65535, 65535, 0};
inline constexpr OVColor kHighlightGreen{13107, 65535, 0};
inline constexpr OVColor kHighlightCyan{13107, 65535, 65535};
inline constexpr OVColor kHighlightPink{65535, 13107, 65535};
inline constexpr OVColor kHighlightOrange{65535, 39321, 0};
// Revision page colours 1 to 9.
inline constexpr OVColor kRevisionBlue{50886, 60909, 65278};
inline constexpr OVColor kRevisionPink{253 * 257, 204 * 257, 212 * 257};
inline constexpr OVColor kRevisionYellow{253 * 257, 255 * 257, 171 * 257};
inline constexpr OVColor kRevisionGreen{53713, 65278, 53456};
inline constexpr OVColor kRevisionGoldenrod{64250, 52685, 14649};
inline constexpr OVColor kRevisionBuff{64764, 60909, 40349};
inline constexpr OVColor kRevisionSalmon{63736, 44718, 36494};
inline constexpr OVColor kRevisionCherry{64507, 42148, 46260};
inline constexpr OVColor kRevisionTan{253 * 257, 241 * 257, 199 * 257};
inline constexpr OVColor kColorCharcoal{9766, 9766, 9766};

// "No colour" where a scene has none.
inline constexpr OVColor kNoColor{-1, -1, -1};

// Script-note colours: 1 red, 2 orange, 3 yellow, 4 green, 5 blue,
// 6 purple, 7 granite; black for any other index.
OVColor GetNoteColor(int index);

// Revision page colours 1 to 9 (Blue, Pink, Yellow, Green, Goldenrod, Buff,
// Salmon, Cherry, Tan); white for any other index.
OVColor GetRevisionPageColor(int index);
// White or one of the nine revision page colours.
bool IsRevisionPageColor(const OVColor& color);

// The pale tint behind a scene's colour on index cards and in the outline:
// red, green, blue, yellow, orange, magenta and granite have one; "no
// colour" gives white; any other colour is its own tint.
OVColor GetPaleTint(const OVColor& color);

// The colours a new script names by default: red, orange, yellow, green,
// blue, magenta, granite.
std::vector<OVColor> GetDefaultNamedColors();
