/*
 * Converts between menu positions, command ids and the values a text view works with, by way of
 * small constant tables and without keeping state. Positions in the spacing and zoom menus count
 * from 1, those in the style menu from 0. Input outside a table gives a fixed fallback rather than
 * an error.
 */
#include "OMTextViewLookups.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>

namespace {

constexpr std::int32_t kBold = 1;
constexpr std::int32_t kItalic = 2;
constexpr std::int32_t kUnderline = 4;

constexpr int kFirstStyleCommand = 402;
constexpr int kFirstOtherStyleCommand = 1900;
constexpr std::array<std::int32_t, 9> kOtherStyles = {128,  256,    512,     2048,   4096,
                                                      8192, 0x8000, 0x10000, 0x20000};

// Positions 0 and 4 carry no style bit; from 5 on the entries repeat kOtherStyles in order, so the
// two tables change together.
constexpr std::array<std::int32_t, 14> kStyleMenu = {
    0, kBold, kItalic, kUnderline, 0, 128, 256, 512, 2048, 4096, 8192, 0x8000, 0x10000, 0x20000};

constexpr int kFirstPositionCommand = 412;
constexpr int kLastPositionCommand = 415;

// Items 1 to 4 of the spacing menu.
constexpr std::array<std::int32_t, 4> kSpacings = {0, 0x18000, 0x20000, 0x30000};

// Items 1 to 5 of the zoom menu.
constexpr std::array<std::int32_t, 5> kZoomScales = {714, 857, 1000, 1285, 1571};
// The largest value of each zoom class but the last.
constexpr std::array<int, 4> kZoomClassLimits = {820, 950, 1120, 1370};

} // namespace

std::int32_t OMTextViewLookups::StyleBitForCommand(int commandId)
{
    switch (commandId) {
    case kFirstStyleCommand:
        return kBold;
    case kFirstStyleCommand + 1:
        return kItalic;
    case kFirstStyleCommand + 2:
        return kUnderline;
    default:
        break;
    }
    // Command 1905 gives index 5 and so 8192. The sign is tested before the cast, which would turn
    // a negative index into a huge one.
    const int index = commandId - kFirstOtherStyleCommand;
    if (index >= 0 && static_cast<std::size_t>(index) < kOtherStyles.size())
        return kOtherStyles[static_cast<std::size_t>(index)];
    return 0;
}

std::int32_t OMTextViewLookups::StyleBitForMenuPosition(int position)
{
    if (position >= 0 && static_cast<std::size_t>(position) < kStyleMenu.size())
        return kStyleMenu[static_cast<std::size_t>(position)];
    return 0;
}

int OMTextViewLookups::PositionForCommand(int commandId)
{
    if (commandId >= kFirstPositionCommand && commandId <= kLastPositionCommand)
        return commandId - kFirstPositionCommand;
    return 0;
}

int OMTextViewLookups::MenuPositionForSpacing(std::int32_t spacing)
{
    for (std::size_t i = 0; i < kSpacings.size(); ++i)
        if (kSpacings[i] == spacing)
            return static_cast<int>(i) + 1;
    return -1;
}

std::int32_t OMTextViewLookups::SpacingForMenuPosition(int position)
{
    if (position >= 1 && static_cast<std::size_t>(position) <= kSpacings.size())
        return kSpacings[static_cast<std::size_t>(position) - 1];
    // The fallback is -1 because 0 is a real spacing, that of position 1.
    return -1;
}

std::int32_t OMTextViewLookups::ScaleForZoomPosition(int position)
{
    if (position >= 1 && static_cast<std::size_t>(position) <= kZoomScales.size())
        return kZoomScales[static_cast<std::size_t>(position) - 1];
    return 0;
}

int OMTextViewLookups::ZoomClassForText(const std::string& text)
{
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        start = text.size();
    if (start < text.size() && text[start] == '+')
        ++start;
    int value = 0;
    const char* first = text.data() + start;
    // from_chars takes no leading blanks or plus sign, hence the skipping above. It stops at the
    // first character that is not a digit, so trailing text is ignored.
    const std::errc error = std::from_chars(first, text.data() + text.size(), value).ec;
    // On failure from_chars leaves value unchanged, so a number too large for an int is clamped by
    // its sign here, and text without a number becomes 0, which is class 0.
    if (error == std::errc::result_out_of_range)
        value = *first == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    else if (error != std::errc())
        value = 0;
    int zoomClass = 0;
    // 1000 passes 820 and 950 and stops at 1120, class 2; a value above 1370 passes all four
    // limits and gets class 4.
    for (const int limit : kZoomClassLimits) {
        if (value <= limit)
            return zoomClass;
        ++zoomClass;
    }
    return zoomClass;
}
