#include "OVXMLSpellCheckIgnoreListRangeReader.h"

#include "OVXML.h"

#include <string>

namespace {

const std::string kReadRangeStart = "Start";
const std::string kReadRangeEnd = "End";

} // namespace

OVXMLSpellCheckIgnoreListRangeReader::~OVXMLSpellCheckIgnoreListRangeReader() = default;

void OVXMLSpellCheckIgnoreListRangeReader::ReadElement()
{
    // A missing or unreadable "Start" reads as -1 and drops the range.
    const int start = GetXML().GetIntAttribute(kReadRangeStart);
    const int end = GetXML().GetIntAttribute(kReadRangeEnd);
    if (start >= 0 && start < end)
        mRanges.emplace_back(start, end);
}
