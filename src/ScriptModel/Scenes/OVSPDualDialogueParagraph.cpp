/*
 * Lets a scene walk pass through the two columns of a dual-dialogue block one paragraph at a time.
 * The script offset held by the base class stays on the block, while a column text and an offset
 * within it mark the current place. Each step hands out a copy that shares the loaded block. When
 * no column is current, the methods fall back to the plain paragraph's behaviour.
 */
#include "OVSPDualDialogueParagraph.h"

#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVParagraphRangeSpec.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStyleSheetID.h"
#include "OVTextPosition.h"

namespace {

OVGenericRange<int> ColumnParagraph(const OVQuireText& column, int offset)
{
    return column.GetParagraphRange(offset);
}

} // namespace

OVSPDualDialogueParagraph::OVSPDualDialogueParagraph(int offset, OVSPText* text)
    : OVSPParagraph(offset, text)
{
    if (!text)
        return;
    const OVEmbeddedRef item = text->GetEmbeddedRefAt(OVTextPosition(offset));
    // Anything but a block there leaves a paragraph that walks on as a
    // plain one.
    if (item.GetType() != OVEmbeddedRef::kDualDialogue || !item.GetHandle())
        return;
    mBlock = std::make_shared<OVEmbeddedDualDialogue>(item.GetHandle(), text);
    mColumnText = mBlock->GetLeftText();
    mColumnOffset = 0;
}

// Runs for each copy the walk made, not just the last, so edits are stored whenever one of them
// goes. The handle is looked up again at the script offset, which must therefore still point at
// the block.
OVSPDualDialogueParagraph::~OVSPDualDialogueParagraph()
{
    if (!mBlock)
        return;
    // Only into the item the block was read from: once that item has left
    // the text its data is gone with it.
    OVSPText* text = GetScriptText();
    try {
        if (text &&
            text->GetEmbeddedRefAt(OVTextPosition(GetOffset())).GetHandle() == mBlock->GetHandle())
            mBlock->StoreEmbedData();
    } catch (...) {
        // A destructor must not throw; the block then keeps its last
        // stored state.
    }
}

OVElement OVSPDualDialogueParagraph::GetElement() const
{
    if (!mColumnText)
        return OVSPParagraph::GetElement();
    OVElementList* elements = GetScriptText() ? GetScriptText()->GetElementList() : nullptr;
    if (!elements)
        return gEmptyElement;
    // The column supplies just the style; the element is looked up in the script's list, since a
    // column text is not a script text.
    const OVStyleSheetID style =
        mColumnText->GetStyleSheetID(OVRangeSpec(ColumnParagraph(*mColumnText, mColumnOffset)));
    const OVElement* element = elements->FindByStyleSheetID(style);
    return element ? *element : gEmptyElement;
}

OVGenericRange<int> OVSPDualDialogueParagraph::GetRange() const
{
    if (!mColumnText)
        return OVSPParagraph::GetRange();
    // These offsets count within the column text, so they are to be used with GetSPText and not
    // with the script text.
    return ColumnParagraph(*mColumnText, mColumnOffset);
}

std::string OVSPDualDialogueParagraph::GetText() const
{
    if (!mColumnText)
        return OVSPParagraph::GetText();
    const OVGenericRange<int> paragraph = mColumnText->GetRange(OVParagraphRangeSpec(
        OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(mColumnOffset, mColumnOffset)));
    return mColumnText->GetText(OVRangeSpec(paragraph), false, false);
}

OVQuireText* OVSPDualDialogueParagraph::GetSPText() const
{
    return mColumnText ? mColumnText : OVSPParagraph::GetSPText();
}

// Moves this object itself and then returns a copy, so calling it twice on one object goes two
// steps. With left paragraphs at 0 to 6 and 6 to 14 in a text of length 14, the offset goes from 0
// to 6, then to 0 in the right column.
std::shared_ptr<OVSPParagraph> OVSPDualDialogueParagraph::GetNext()
{
    if (!mColumnText)
        return GetNextInScript();
    const OVGenericRange<int> paragraph = ColumnParagraph(*mColumnText, mColumnOffset);
    const bool last =
        paragraph.mEnd >= mColumnText->GetTextLength() || paragraph.mEnd <= paragraph.mStart;
    if (!last) {
        mColumnOffset = paragraph.mEnd;
    } else if (mColumnText == mBlock->GetLeftText()) {
        mColumnText = mBlock->GetRightText();
        mColumnOffset = 0;
    } else {
        mColumnText = nullptr;
        mColumnOffset = 0;
        return GetNextInScript();
    }
    return std::make_shared<OVSPDualDialogueParagraph>(*this);
}
