/*
 * Carries out Tab in a script pane. Scribefill sees the key first; if it declines, a caret at the
 * end of a paragraph or in a blank one moves on to another element inside one undo group.
 */
#include "OVScriptPaneTabKeyHandler.h"

#include "OVCaretHider.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVTextDisplay.h"
#include "OVTextKeyEvent.h"
#include "StUndoGroup.h"

OVScriptPaneTabKeyHandler::OVScriptPaneTabKeyHandler(OVTextDisplay* display, OVSPText& text,
                                                     const OVKeyEvent& event)
    : mDisplay(display), mText(text), mEvent(event)
{}

bool OVScriptPaneTabKeyHandler::HandleKey()
{
    const OVTextKeyEvent textEvent(mEvent, mText, mText.GetElementAt(kSelectionStartPosition));
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    if (scribefill && scribefill->PreviewKey(textEvent))
        return true;
    // With Command down the key is used up and changes nothing.
    if (mEvent.IsCommandDown())
        return true;
    if (mText.IsParagraphBlank() || IsCaretAtParagraphEnd(mText)) {
        StUndoGroup group(&mText, OVSPText::kUndoChangeElement);
        ApplyTab();
    }
    return true;
}

// In a Parenthetical "(beat)" at 10 to 16, a caret at 15 counts as the end too, because 16 is 15 +
// 1 and the character there is the closing parenthesis.
bool OVScriptPaneTabKeyHandler::IsCaretAtParagraphEnd(const OVSPText& text)
{
    const std::int32_t caret = text.GetSelection().mStart;
    const std::int32_t end = text.GetParagraphTextRange(caret).mEnd;
    if (caret == end)
        return true;
    return text.GetElementTypeAt(caret) == OVElement::kParentheticalType && end == caret + 1 &&
           text.GetCharAt(caret) == ')';
}

void OVScriptPaneTabKeyHandler::ApplyTab()
{
    // Both values are read before the return is inserted, because afterwards the caret stands in
    // the new, blank paragraph.
    const bool empty = mText.IsParagraphBlank();
    const int target = mText.GetElementCopyAt(kSelectionStartPosition)
                           .GetNextTypeCode(mEvent.IsShiftDown(), empty);
    if (!empty) {
        // The new paragraph after this one takes the element.
        const std::int32_t end = mText.GetParagraphTextRange(mText.GetSelection().mStart).mEnd;
        // Moving to the real end first keeps a closing parenthesis after the caret in the old
        // paragraph.
        if (mDisplay)
            mDisplay->SetSelection(OVRangeSpec(end), false);
        else
            mText.SetSelection(OVRangeSpec(end), false);
        mText.InsertText("\r");
        mText.ScrollToCaret();
    }
    OVElementList* elements = mText.GetElementList();
    OVElement* element = elements ? elements->FindByType(target) : nullptr;
    if (!element)
        return;
    // Lives until the method returns, so it spans both the element change and the start of the
    // session.
    OVCaretHider hider(mText);
    mText.ApplyElement(*element, kSelectionRangeSpec, false);
    // A blank Character paragraph starts a Scribefill session at once, without waiting for a key.
    if (element->GetTypeCode() == OVElement::kCharacterType && mText.IsParagraphBlank())
        if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
            scribefill->BeginSessionAtCaret(mText);
}
