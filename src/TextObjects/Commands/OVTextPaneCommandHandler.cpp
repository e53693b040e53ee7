/*
 * Adds style tags and a pane's display to the general formatting handler. Tags are mapped to style
 * bits through a few fixed cases and a table, and a toggle goes through SetStyle before the
 * display is brought up to date.
 */
#include "OVTextPaneCommandHandler.h"

#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextDisplay.h"

#include <array>

namespace {

constexpr int kPlainStyleTag = 401;
constexpr int kFirstExtraStyleTag = 1900;
// The position is the tag's distance from 1900, so the order matters: tag 1903 gives element 3,
// which is 2048.
constexpr std::array<std::int32_t, 9> kExtraStyleBits{128,  256,    512,     2048,   4096,
                                                      8192, 0x8000, 0x10000, 0x20000};

} // namespace

OVTextPaneCommandHandler::OVTextPaneCommandHandler(OVTextDisplay* display, OVQuireWrapper* text)
    : OVQuireCmdHandler(text), mDisplay(display)
{}

OVTextPaneCommandHandler::~OVTextPaneCommandHandler() = default;

void OVTextPaneCommandHandler::ToggleStyle(std::int32_t bits)
{
    SetStyle(bits);
    if (!mDisplay)
        return;
    // With a bare insertion point in the display's own selection, the display is handed the text's
    // current font description. This must follow SetStyle, or it would receive the styles from
    // before the toggle.
    const OVGenericRange<int>& cached = mDisplay->GetSelection();
    if (cached.mStart == cached.mEnd)
        mDisplay->SetFontDesc(GetText().GetFontDesc(OVSelectionRangeSpec()));
}

std::int32_t OVTextPaneCommandHandler::StyleBitsOfTag(int tag)
{
    switch (tag) {
    case kBoldTag:
        return kBold;
    case kBoldTag + 1:
        return kItalic;
    case kBoldTag + 2:
        return kUnderline;
    default:
        break;
    }
    if (tag >= kFirstExtraStyleTag &&
        tag < kFirstExtraStyleTag + static_cast<int>(kExtraStyleBits.size()))
        return kExtraStyleBits[static_cast<std::size_t>(tag - kFirstExtraStyleTag)];
    // The plain tag and an unknown tag both end here with 0, so IsStyleTag has to be asked first
    // to tell them apart.
    return kPlain;
}

bool OVTextPaneCommandHandler::IsStyleTag(int tag)
{
    // Accepts 401 to 404 and 1900 to 1908; the upper end of the second range follows the size of
    // the table.
    return (tag >= kPlainStyleTag && tag <= kBoldTag + 2) ||
           (tag >= kFirstExtraStyleTag &&
            tag < kFirstExtraStyleTag + static_cast<int>(kExtraStyleBits.size()));
}
