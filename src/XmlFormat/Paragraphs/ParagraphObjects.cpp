/*
 * Finds the embedded objects of a paragraph and uses their ranges to shift offsets between a count
 * with the objects' characters and one without. The ranges are relative to the paragraph's start,
 * and both offset functions rely on their text order, since they stop at the first object that
 * lies beyond the offset. MapUserDataOffsets applies one of the two functions throughout an
 * element's subtree.
 */
#include "ParagraphObjects.h"

#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVXML.h"
#include "XMLTextConversion.h"

#include <algorithm>
#include <string>

namespace {

const std::string kObjectOffset = "Offset";

// Character styles only: an object is a style run of its own.
constexpr std::int32_t kObjectRunWalkStyles = 0;

void MapOffset(OVXML& xml, const std::vector<OVGenericRange<int>>& objects, bool toFile)
{
    int offset = 0;
    if (!ParseXMLInt(xml.GetAttribute(kObjectOffset), offset) || offset < 0)
        return;
    const int mapped =
        toFile ? ObjectFreeOffset(offset, objects) : ObjectInclusiveOffset(offset, objects);
    if (mapped != offset)
        xml.SetIntAttribute(kObjectOffset, mapped);
}

} // namespace

std::vector<OVGenericRange<int>> FindParagraphObjects(const OVQuireText& text,
                                                      const OVGenericRange<int>& range)
{
    std::vector<OVGenericRange<int>> objects;
    if (range.mEnd <= range.mStart)
        return objects;
    OVQuireParagraphIterator runs(text, OVRangeSpec(range), kObjectRunWalkStyles);
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        // A run may reach outside the range, so it is clipped first: in [10, 20) a run [18, 25) is
        // stored as {8, 10}.
        const int start = std::max(run.GetStart(), range.mStart);
        const int end = std::min(run.GetEnd(), range.mEnd);
        if (run.HasEmbed() && start < end)
            objects.push_back({start - range.mStart, end - range.mStart});
    }
    return objects;
}

int ObjectFreeOffset(int offset, const std::vector<OVGenericRange<int>>& objects)
{
    // With objects {2, 3} and {5, 7}, offset 6 loses 1 for the first object and min(6, 7) - 5 = 1
    // for the second, giving 4.
    long long removed = 0;
    for (const OVGenericRange<int>& object : objects) {
        if (offset <= object.mStart)
            break;
        removed += std::min(offset, object.mEnd) - object.mStart;
    }
    return static_cast<int>(offset - removed);
}

int ObjectInclusiveOffset(int offset, const std::vector<OVGenericRange<int>>& objects)
{
    // The reverse for objects {2, 3} and {5, 7}: offset 4 passes the first object and becomes 5,
    // which is not beyond the second one's start, so 5 is the result. Offset 5 becomes 6, then 8.
    long long result = offset;
    for (const OVGenericRange<int>& object : objects) {
        // Objects are in text order: the start is where the object stands
        // in the text once the ones before it are counted.
        if (result <= object.mStart)
            break;
        result += object.mEnd - object.mStart;
    }
    // The sum is kept in long long because a large offset from a file plus the object lengths
    // could overflow an int; the result is capped instead.
    return static_cast<int>(std::min<long long>(result, INT32_MAX));
}

void MapUserDataOffsets(OVXML& xml, const std::vector<OVGenericRange<int>>& objects, bool toFile)
{
    if (objects.empty())
        return;
    // Iterative: nested data cannot exhaust the stack.
    const OVXMLNode start = xml.GetCurrentNode();
    for (;;) {
        MapOffset(xml, objects, toFile);
        if (xml.GoToFirstChild())
            continue;
        bool more = false;
        // Climbs until a node has a next sibling. Testing for the start node before moving
        // sideways keeps the walk off the start element's own siblings.
        while (xml.GetCurrentNode() != start) {
            if (xml.GoToNextSibling()) {
                more = true;
                break;
            }
            xml.GoToParent();
        }
        if (!more)
            break;
    }
    xml.SetCurrentNode(start);
}
