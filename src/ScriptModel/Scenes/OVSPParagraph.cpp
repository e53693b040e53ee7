/*
 * Gives access to one script paragraph through an offset and walks from it to the next until the
 * scene ends. Everything is read from the text on each call, so the object holds no copy that
 * could go stale. GetNextInScript decides what follows: a plain paragraph, a dual-dialogue one or
 * an end marker.
 */
#include "OVSPParagraph.h"

#include "OVEmbeddedRef.h"
#include "OVRangeSpec.h"
#include "OVSPDualDialogueParagraph.h"
#include "OVSPText.h"
#include "OVSceneRangeSpec.h"
#include "OVTextPosition.h"

#include <climits>

OVSPParagraph::~OVSPParagraph() = default;

OVElement OVSPParagraph::GetElement() const
{
    return mText ? mText->GetElementCopyAt(OVTextPosition(mOffset)) : gEmptyElement;
}

int OVSPParagraph::GetTypeCode() const
{
    // Goes through the virtual GetElement, so a derived paragraph that overrides it gets the
    // matching type code.
    return GetElement().GetTypeCode();
}

OVGenericRange<int> OVSPParagraph::GetRange() const
{
    // Without a text the start lies after the end, so no offset falls inside the range.
    return mText ? mText->GetParagraphRange(mOffset) : OVGenericRange<int>(INT_MAX, 0);
}

std::string OVSPParagraph::GetText() const
{
    if (!mText)
        return std::string();
    return mText->GetText(OVRangeSpec(mText->GetParagraphTextRange(mOffset)), false, false);
}

OVQuireText* OVSPParagraph::GetSPText() const
{
    return mText;
}

std::shared_ptr<OVSPParagraph> OVSPParagraph::GetNext()
{
    return GetNextInScript();
}

bool OVSPParagraph::ContainsSelectionStart() const
{
    if (!mText)
        return false;
    const OVGenericRange<int> paragraph = mText->GetParagraphTextRange(mOffset);
    const int selectionStart = mText->GetSelection().mStart;
    return selectionStart >= paragraph.mStart && selectionStart <= paragraph.mEnd;
}

std::shared_ptr<OVSPParagraph> OVSPParagraph::GetNextInScript() const
{
    auto endMarker = std::make_shared<OVSPParagraph>(mOffset, mText);
    // Needed because the constructor with an offset marks the paragraph as not at the end.
    endMarker->SetAtEnd(true);
    // An end marker stays one, so that stepping past the end cannot wander
    // into the next scene.
    if (mAtEnd || !mText)
        return endMarker;

    // In a scene ending at 40, a paragraph from 12 to 30 leads to offset 30, and one from 30 to 40
    // leads to the end marker.
    const OVGenericRange<int> paragraph = mText->GetParagraphRange(mOffset);
    const int sceneEnd =
        mText->GetRange(OVSceneRangeSpec(OVTextPosition(paragraph.mStart), false)).mEnd;
    // An empty paragraph can only be the text's last one: nothing follows it.
    if (paragraph.mEnd >= sceneEnd || paragraph.mEnd <= paragraph.mStart)
        return endMarker;

    const int next = paragraph.mEnd;
    if (mText->GetEmbeddedRefAt(OVTextPosition(next)).GetType() == OVEmbeddedRef::kDualDialogue)
        return std::make_shared<OVSPDualDialogueParagraph>(next, mText);
    return std::make_shared<OVSPParagraph>(next, mText);
}
