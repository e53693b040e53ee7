/*
 * Collects the paragraphs that carry a string of one kind, steps among them and writes them back.
 * CollectAll fills the list that Find, FindNext and ApplyToText read, and records the kind that
 * ApplyToText clears and sets. Both walks over the text go from one numbered paragraph to the
 * next, and stop when the look-up answers a negative offset or the position no longer grows.
 */
#include "OVParDataFinder.h"

#include "OVParDataInfo.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVTextDisplay.h"
#include "OVTextInterface.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <stdexcept>

OVParDataFinder::~OVParDataFinder() = default;

void OVParDataFinder::CollectAll(std::int32_t kind, OVTextDisplay* display)
{
    // Clearing before the checks means that a null display or a non-script text leaves an empty
    // list, not the one of an earlier call.
    mItems.clear();
    mKind = kind;
    if (!display)
        return;
    auto* text = dynamic_cast<OVSPText*>(display->GetTextInterface());
    if (!text)
        return;
    const OVSceneNumberMgr& numbers = text->GetTextData().mSceneNumberMgr;
    const std::int32_t length = text->GetTextLength();
    std::int32_t position = 0;
    // A position equal to the length is still looked up, since an empty last paragraph starts
    // there.
    while (position <= length) {
        const OVParDataInfo found =
            numbers.FindNumberedParagraph(kind, OVTextPosition(position), true, nullptr);
        if (found.mOffset < 0)
            break;
        mItems.emplace_back(found.mString, found.mOffset);
        // The range leaves out the return, hence the 1 added below: a paragraph covering 10 to 25
        // has its return at 25, and the next look-up starts at 26.
        const OVGenericRange<int> paragraph = text->GetRange(OVParagraphRangeSpec(
            OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(found.mOffset, found.mOffset)));
        // The next look-up starts with the paragraph after this one; a
        // manager that answers behind the position would loop for ever.
        const std::int32_t next = paragraph.mEnd + 1;
        if (next <= position)
            break;
        position = next;
    }
}

OVParDataObject* OVParDataFinder::GetItem(std::size_t index)
{
    if (index >= mItems.size())
        throw std::out_of_range("OVParDataFinder::GetItem");
    // The pointer leads into the vector, so it must not be kept across RemoveItem or another
    // CollectAll.
    return &mItems[index];
}

void OVParDataFinder::RemoveItem(std::size_t index)
{
    if (index >= mItems.size())
        throw std::out_of_range("OVParDataFinder::RemoveItem");
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(index));
}

void OVParDataFinder::SelectItem(const OVParDataObject& item, OVTextDisplay* display)
{
    if (!display)
        return;
    OVTextInterface* text = display->GetTextInterface();
    if (!text)
        return;
    const OVGenericRange<int> paragraph = text->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn,
                             OVRangeSpec(item.mParagraphStart, item.mParagraphStart)));
    display->Activate();
    const OVRangeSpec range(paragraph);
    display->SetSelection(range, true);
    display->ScrollToShow(1, range);
}

void OVParDataFinder::Find(const std::string& name, OVTextDisplay* display)
{
    // The comparison takes two name objects, so the name is wrapped in one; its offset 0 is a
    // filler.
    const OVParDataObject wanted(name, 0);
    const auto found =
        std::find_if(mItems.begin(), mItems.end(), [&wanted](const OVParDataObject& item) {
            return OVNameObject::IsSameName(item, wanted);
        });
    if (found != mItems.end())
        SelectItem(*found, display);
}

void OVParDataFinder::FindNext(int direction, OVTextDisplay* display, const std::string& /*name*/)
{
    if (mItems.empty() || !display)
        return;
    const std::int32_t caret = display->GetSelection().mStart;
    const OVParDataObject* chosen = nullptr;
    if (direction == kPrevious) {
        // Relies on the items being in ascending order. With items at 10, 40 and 90, a caret at 40
        // stops at 40 and chooses 10; a caret at 95 reaches the end and chooses 90; a caret at 5
        // or 10 has nothing before it and takes the front item.
        const auto atOrAfter =
            std::find_if(mItems.begin(), mItems.end(), [caret](const OVParDataObject& item) {
                return item.mParagraphStart >= caret;
            });
        chosen = atOrAfter == mItems.begin() ? &mItems.front() : &*(atOrAfter - 1);
    } else {
        // An item at the caret itself is skipped, so repeated steps move on: with items at 10, 40
        // and 90, a caret at 40 chooses 90 and a caret at 90 wraps to 10.
        const auto after =
            std::find_if(mItems.begin(), mItems.end(), [caret](const OVParDataObject& item) {
                return item.mParagraphStart > caret;
            });
        chosen = after == mItems.end() ? &mItems.front() : &*after;
    }
    SelectItem(*chosen, display);
}

void OVParDataFinder::ApplyToText(OVSPText* text) const
{
    if (!text)
        return;
    OVSceneNumberMgr& numbers = text->GetTextData().mSceneNumberMgr;
    std::int32_t position = 0;
    // The text itself is walked rather than the list, because a removed item is no longer in the
    // list and its string would otherwise stay in the script.
    while (position <= text->GetTextLength()) {
        const OVParDataInfo found =
            numbers.FindNumberedParagraph(mKind, OVTextPosition(position), true, nullptr);
        if (found.mOffset < 0)
            break;
        numbers.SetNumberString(mKind, "", OVTextPosition(found.mOffset));
        const OVGenericRange<int> paragraph = text->GetRange(OVParagraphRangeSpec(
            OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(found.mOffset, found.mOffset)));
        const std::int32_t next = paragraph.mEnd + 1;
        if (next <= position)
            break;
        position = next;
    }
    // Names are set once the clearing walk is over; set any earlier, they could be found and
    // erased by it.
    for (const OVParDataObject& item : mItems)
        numbers.SetNumberString(mKind, item.GetName(), OVTextPosition(item.mParagraphStart));
}
