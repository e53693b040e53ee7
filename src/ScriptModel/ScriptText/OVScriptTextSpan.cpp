/*
 * Describes a stretch of script text by the elements of its paragraphs and narrows it before
 * typing replaces it, so that cues, dialogue and parentheticals keep their structure.
 * AdjustForReplace chooses by the type at the end of the span and hands over to TrimToDialogue or
 * TrimParenthetical, which can call each other. Trimming moves the span's range and may also
 * delete text from the script.
 */
#include "OVScriptTextSpan.h"

#include "OVElement.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVSelectionRangeSpec.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVTextPosition.h"

// The script must not be null, as its text is fetched before anything else is set up.
OVScriptTextSpan::OVScriptTextSpan(OVScript* script, const OVRangeSpec& spec)
    : OVTextSpan(script->GetText(), spec), mScript(script)
{}

OVScriptTextSpan::OVScriptTextSpan(OVScript* script)
    : OVTextSpan(script->GetText(), OVSelectionRangeSpec()), mScript(script)
{}

OVElement* OVScriptTextSpan::GetStartElement() const
{
    return mScript->GetElementAt(OVTextPosition(GetStart()));
}

OVElement* OVScriptTextSpan::GetEndElement() const
{
    // A span that takes in a paragraph's return ends at the start of the next paragraph. With the
    // return at 29 and the end at 30, looking at 29 keeps the answer in the selected paragraph.
    const int at = EndsWithReturn() ? GetEnd() - 1 : GetEnd();
    return mScript->GetElementAt(OVTextPosition(at));
}

OVElement* OVScriptTextSpan::GetFollowingElement() const
{
    if (InLastParagraph())
        return nullptr;
    return mScript->GetElementAt(OVTextPosition(GetLastParagraph().mEnd + 1));
}

bool OVScriptTextSpan::ContainsSceneHeading() const
{
    int at = GetStart();
    while (at < GetEnd()) {
        if (TypeAt(at) == OVElement::kSceneHeadingType)
            return true;
        const OVGenericRange<int> paragraph = ParagraphAt(at);
        // A paragraph range that doesn't move forward would keep the loop running forever.
        if (paragraph.mEnd <= at)
            break;
        at = paragraph.mEnd;
    }
    return TypeAt(at) == OVElement::kSceneHeadingType;
}

int OVScriptTextSpan::TypeAt(int offset) const
{
    return OVElement::GetTypeCode(mScript->GetElementAt(OVTextPosition(offset)));
}

int OVScriptTextSpan::GetStartType() const
{
    return OVElement::GetTypeCode(GetStartElement());
}

int OVScriptTextSpan::GetEndType() const
{
    return OVElement::GetTypeCode(GetEndElement());
}

bool OVScriptTextSpan::StartsInCue() const
{
    return GetStartType() == OVElement::kCharacterType && !BeginsWithReturn();
}

OVGenericRange<int> OVScriptTextSpan::ParagraphAt(int offset) const
{
    const OVTextPosition position(offset);
    return GetText()->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(&position)));
}

char OVScriptTextSpan::CharAt(int offset) const
{
    // Offsets outside the text give 0, so callers can probe next to a paragraph's edge without
    // checking first.
    if (offset < 0 || offset >= GetText()->GetTextLength())
        return 0;
    return mScript->GetText()->GetCharAt(offset);
}

void OVScriptTextSpan::AdjustForReplace()
{
    if (EndsWithReturn())
        return;
    const int endType = GetEndType();
    if (endType == OVElement::kDialogueType) {
        if (StartsInCue() || GetStartType() == OVElement::kParentheticalType)
            TrimToDialogue();
    } else if (endType == OVElement::kParentheticalType) {
        TrimParenthetical();
    }
}

void OVScriptTextSpan::TrimToDialogue()
{
    const OVGenericRange<int> first = GetFirstParagraph();
    const OVGenericRange<int> last = GetLastParagraph();
    const bool parentheticalEnd = GetEndType() == OVElement::kParentheticalType;
    // Example: a cue spans 10 to 16 with its return at 15, and its dialogue 16 to 40. A selection
    // from 10 to 25 shrinks to 16 to 25, which leaves the cue whole.
    if (GetStart() == first.mStart || GetStart() == first.mEnd - 1) {
        if (GetEnd() < last.mEnd - 1)
            SetRange(last.mStart, GetEnd());
        else if (parentheticalEnd)
            SetRange(first.mEnd - 1, GetEnd());
        return;
    }
    // The start lies inside its paragraph: what is selected after that
    // paragraph goes now, and typing replaces the rest of it.
    const int extendedEnd =
        GetText()->GetRange(OVSmartExtendRangeSpec(OVRangeSpec(first.mEnd, GetEnd()), false)).mEnd;
    // An opening parenthesis right after the first paragraph is kept when the span ends in a
    // parenthetical.
    int removeFrom = first.mEnd;
    if (parentheticalEnd && CharAt(removeFrom) == '(')
        ++removeFrom;
    if (extendedEnd > removeFrom)
        mScript->GetText()->DeleteText(OVRangeSpec(removeFrom, extendedEnd));
    // The deletion lay after the start, so that offset still holds. The new end stops short of the
    // paragraph's return, which keeps the paragraph separate from the next one.
    SetRange(GetStart(), ParagraphAt(GetStart()).mEnd - 1);
    if (GetEndType() == OVElement::kParentheticalType)
        TrimParenthetical();
}

void OVScriptTextSpan::TrimParenthetical()
{
    {
        const OVGenericRange<int> last = GetLastParagraph();
        if (StartsInCue() &&
            (GetEnd() < last.mEnd - 1 ||
             OVElement::GetTypeCode(GetFollowingElement()) == OVElement::kDialogueType))
            TrimToDialogue();
    }
    // Both paragraphs are fetched again, since TrimToDialogue may have moved the span or deleted
    // text.
    const OVGenericRange<int> first = GetFirstParagraph();
    const OVGenericRange<int> last = GetLastParagraph();
    if (GetStartType() != OVElement::kParentheticalType)
        return;
    if (GetStart() <= first.mStart && GetEnd() >= last.mEnd - 1)
        return; // the whole paragraph goes, parentheses and all
    int start = GetStart();
    int end = GetEnd();
    // For "(beat)" at 50 with its return at 56, a selection from 53 to 56 becomes 53 to 55 and one
    // from 50 to 53 becomes 51 to 53, so the typed text stays inside the parentheses.
    if (end == last.mEnd - 1 && CharAt(first.mEnd - 2) == ')')
        --end;
    if (start == first.mStart && CharAt(start) == '(')
        ++start;
    SetRange(start, end);
}
