/*
 * Turns booleans, style bits, colours, points and decimals into the document's text and back.
 * Styles and points share one splitter that drops empty pieces, and colours are checked as a whole
 * before any digit is decoded. Decoding falls back to a default where the text has the wrong form.
 */
#include "XMLValueCodecs.h"

#include "OVNumberText.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <vector>

namespace {

struct StyleToken
{
    const char* mToken;
    // One bit of the style word: StyleToString tests it, StringToStyle sets it.
    int mBit;
};

// Writing order.
constexpr std::array<StyleToken, 12> kStyleTokens{{
    {"Bold", 0x1},
    {"Italic", 0x2},
    {"Underline", 0x4},
    {"AllCaps", 0x8000},
    {"Strikeout", 0x800},
    {"DottedUnderline", 0x200},
    {"DoubleUnderline", 0x80},
    {"WordUnderline", 0x100},
    {"SuperScript", 0x1000},
    {"SubScript", 0x2000},
    {"AllLower", 0x10000},
    {"SmallCaps", 0x20000},
}};

// Splits at the separator and drops empty pieces, so "Bold++Italic" gives "Bold" and "Italic".
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text) {
        if (c == separator) {
            if (!piece.empty())
                pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no separator after it and is added here.
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

// Decodes four hex digits from the offset, so "00FF" gives 255. The offset must lie within the
// text, since substr throws beyond its end.
int HexComponent(const std::string& text, std::size_t at)
{
    return static_cast<int>(std::strtol(text.substr(at, 4).c_str(), nullptr, 16));
}

} // namespace

std::string BoolToString(bool value)
{
    return value ? "Yes" : "No";
}

bool IsBoolString(const std::string& text)
{
    return text == "Yes" || text == "No";
}

bool StringToBool(const std::string& text, bool defaultValue)
{
    if (text == "Yes")
        return true;
    if (text == "No")
        return false;
    return defaultValue;
}

std::string StyleToString(int style)
{
    std::string text;
    // Follows the table's order, not the bits' size: 0x8001 gives "Bold+AllCaps".
    for (const StyleToken& token : kStyleTokens)
        if (style & token.mBit)
            AppendStyleToken(token.mToken, text);
    return text;
}

int StringToStyle(const std::string& text)
{
    int style = 0;
    for (const std::string& piece : SplitNonEmpty(text, '+'))
        for (const StyleToken& token : kStyleTokens)
            if (piece == token.mToken)
                style |= token.mBit;
    return style;
}

void AppendStyleToken(const std::string& token, std::string& text)
{
    if (!text.empty())
        text += '+';
    text += token;
}

std::string ColorToString(const OVColor& color)
{
    // Room to spare: even eight digits for each component would need 25 characters and the
    // terminator.
    char text[32];
    std::snprintf(text, sizeof text, "#%.4X%.4X%.4X", static_cast<unsigned>(color.GetRed()),
                  static_cast<unsigned>(color.GetGreen()), static_cast<unsigned>(color.GetBlue()));
    return text;
}

bool IsColorString(const std::string& text)
{
    static const std::string kAllowed("#0123456789ABCDEF");
    if (text.size() != 13)
        return false;
    for (const char c : text)
        if (kAllowed.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) ==
            std::string::npos)
            return false;
    return true;
}

OVColor StringToColor(const std::string& text)
{
    if (!IsColorString(text))
        return OVColor(0, 0, 0);
    // The "#" takes position 0, so the components start at 1, 5 and 9: "#FFFF00008000" gives
    // 65535, 0 and 32768.
    return OVColor(HexComponent(text, 1), HexComponent(text, 5), HexComponent(text, 9));
}

std::string PointToString(const std::pair<int, int>& point)
{
    return IntToString(point.first) + "," + IntToString(point.second);
}

std::pair<int, int> StringToPoint(const std::string& text)
{
    // Blanks go first, inside numbers too: "1 2, 3" becomes "12,3".
    std::string packed;
    for (const char c : text)
        if (c != ' ')
            packed += c;
    for (const char c : packed) {
        const auto u = static_cast<unsigned char>(c);
        // Letters and punctuation but the comma, the minus sign and the
        // full stop among them: negative and fractional numbers are refused.
        if (u < 0x80 && (std::isalpha(u) || (std::ispunct(u) && c != ',')))
            return {0, 0};
    }
    const std::vector<std::string> pieces = SplitNonEmpty(packed, ',');
    // Empty pieces are already gone, so "3,,4" still makes a point, while "5" and "1,2,3" do not.
    if (pieces.size() != 2)
        return {0, 0};
    return {StringToInt(pieces[0]), StringToInt(pieces[1])};
}

std::string DoubleToString(double value, int decimals)
{
    std::ostringstream stream;
    // The classic locale keeps the decimal point and leaves out digit grouping whatever locale the
    // program runs in; 1.5 with two decimals gives "1.50".
    stream.imbue(std::locale::classic());
    stream.setf(std::ios::fixed, std::ios::floatfield);
    stream.precision(decimals);
    stream << value;
    return stream.str();
}
