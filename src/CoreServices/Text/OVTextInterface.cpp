/*
 * Gives text objects neutral fallbacks, such as empty rectangles and handlers that do nothing, and
 * builds paragraph walks on the virtual GetOffset and GetRange. ParagraphAt and ParagraphsEnd each
 * make a new iterator state that points back at this text, so the text must outlive its iterators.
 */
#include "OVTextInterface.h"

#include "OVParagraphDesc.h"
#include "OVParagraphIterator.h"
#include "OVTextPosition.h"

#include <memory>

OVTextInterface::~OVTextInterface() = default;

OVParagraphDesc OVTextInterface::GetParagraphDesc(const OVRangeSpec&) const
{
    return OVParagraphDesc();
}

OVGenericRect<int> OVTextInterface::GetViewBounds() const
{
    return {};
}

OVGenericRect<int> OVTextInterface::GetLineRect(bool, bool, const OVTextPosition&) const
{
    return {};
}

OVGenericRect<int> OVTextInterface::GetCharRect(const OVTextPosition& position) const
{
    // The call is virtual, so a class that overrides the three-argument form also determines this
    // answer.
    return GetCharRect(true, true, position);
}

OVGenericRect<int> OVTextInterface::GetCharRect(bool, bool, const OVTextPosition&) const
{
    return {};
}

void OVTextInterface::SetMouseListener(OVMouseListener*) {}

void OVTextInterface::Idle() {}

void OVTextInterface::KeyDown(const OVKey&) {}

std::int32_t OVTextInterface::MeasureLayoutExtent()
{
    return 0;
}

OVParagraphIterator OVTextInterface::ParagraphAt(const OVTextPosition& position)
{
    auto state = std::make_shared<OVParagraphIteratorImp>(this);
    state->SetOffset(GetOffset(position));
    return OVParagraphIterator(state);
}

OVParagraphIterator OVTextInterface::ParagraphsEnd()
{
    auto state = std::make_shared<OVParagraphIteratorImp>(this);
    // Offset 0 merely gives the state a real range. SetAtEnd has to follow, since SetOffset clears
    // the flag.
    state->SetOffset(0);
    state->SetAtEnd(true);
    return OVParagraphIterator(state);
}

OVGenericRange<int> OVTextInterface::GetParagraphRangeByIndex(std::int32_t n)
{
    // One walk that counts as it goes gives the index a walk from the first
    // paragraph would measure for each paragraph.
    const OVParagraphIterator end = ParagraphsEnd();
    std::int32_t index = 0;
    for (OVParagraphIterator it = ParagraphAt(0); it != end; ++it, ++index) {
        // With paragraphs {0, 4}, {4, 9} and {9, 12}, n = 1 gives {4, 9}; n = 3 or a negative n
        // matches no index, and the walk runs to its end.
        if (index == n)
            return {it->GetStart(), it->GetEnd()};
    }
    return {0x7FFFFFFF, 0};
}
