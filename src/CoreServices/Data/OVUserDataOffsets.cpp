#include "OVUserDataOffsets.h"

#include "OVXML.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string kOffsetAttribute = "Offset";

} // namespace

void AdjustOffsetAttribute(OVXML& cursor, int delta, int position, int limit)
{
    if (cursor.GetAttribute(kOffsetAttribute).empty())
        return;

    // Wide arithmetic: a change near the ends of the int range must not wrap.
    const std::int64_t offset = cursor.GetIntAttribute(kOffsetAttribute);
    const std::int64_t start = position;
    if (delta < 0 && start <= offset && offset <= start - delta) {
        cursor.RemoveAttribute(kOffsetAttribute);
        return;
    }

    std::int64_t adjusted = offset;
    if (offset > start)
        adjusted = std::max(start, offset + delta);
    if (adjusted > limit)
        cursor.RemoveAttribute(kOffsetAttribute);
    else if (adjusted != offset)
        cursor.SetIntAttribute(kOffsetAttribute, static_cast<int>(adjusted));
}

void AdjustOffsetAttributes(OVXML& cursor, int delta, int position, int limit)
{
    const OVXMLNode start = cursor.GetCurrentNode();
    do {
        AdjustOffsetAttribute(cursor, delta, position, limit);
    } while (cursor.GoToNextSibling());
    cursor.SetCurrentNode(start);
}

void AdjustUserDataOffsets(OVXML& item, int delta, int position, int limit)
{
    // Iterative, so that deeply nested data cannot exhaust the stack; the
    // cursor's own GoToNext climbs one level only and would miss an element
    // that follows a nested one.
    const OVXMLNode start = item.GetCurrentNode();
    for (;;) {
        AdjustOffsetAttribute(item, delta, position, limit);
        if (item.GoToFirstChild())
            continue;
        bool more = false;
        while (item.GetCurrentNode() != start) {
            if (item.GoToNextSibling()) {
                more = true;
                break;
            }
            item.GoToParent();
        }
        if (!more)
            break;
    }
    item.SetCurrentNode(start);
}

void VisitElements(OVXML& cursor, const std::function<void(OVXML&)>& visitor)
{
    const OVXMLNode parent = cursor.GetCurrentNode();
    if (!cursor.GoToFirstChild())
        return;
    for (;;) {
        const OVXMLNode child = cursor.GetCurrentNode();
        visitor(cursor);
        cursor.SetCurrentNode(child);
        if (!cursor.GoToNextSibling())
            break;
    }
    cursor.SetCurrentNode(parent);
}
