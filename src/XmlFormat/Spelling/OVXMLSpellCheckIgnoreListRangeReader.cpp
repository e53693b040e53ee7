#include "OVXMLSpellCheckIgnoreListRangeReader.h"

#include "OVXML.h"

#include <string>

namespace {

const std::string kStart = "Start";
const std::string kEnd = "End";

} // namespace

OVXMLSpellCheckIgnoreListRangeReader::~OVXMLSpellCheckIgnoreListRangeReader() = default;

void OVXMLSpellCheckIgnoreListRangeReader::ReadElement()
{
    // A missing or unreadable "Start" reads as -1 and drops the range.
    const int start = GetXML().GetIntAttribute(kStart);
    const int end = GetXML().GetIntAttribute(kEnd);
    if (start >= 0 && start < end)
        mRanges.emplace_back(start, end);
}
