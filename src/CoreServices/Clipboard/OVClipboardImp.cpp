#include "OVClipboardImp.h"

#include "OVMemObject.h"
#include "OVTextScrapType.h"

#include <limits>

OVClipboardImp::~OVClipboardImp() = default;

void OVClipboardImp::PutText(const std::string& text, int pasteboard)
{
    OVMemObject block(kBlockGrowthStep, kBlockGrowthStep);
    block.Write(text.data(), GetTextByteLength(text));
    block.SetPosition(0);
    PutData(kTextScrapType, block, pasteboard);
}

int OVClipboardImp::GetTextByteLength(const std::string& text)
{
    // A block holds at most int32 bytes; a longer text is cut, not wrapped.
    constexpr std::size_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(text.size() < kMax ? text.size() : kMax);
}
