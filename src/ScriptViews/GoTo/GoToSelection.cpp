/*
 * Finds paragraphs by style and shows them as the selection. GoToNextParagraphOfElement drives the
 * rest: it takes the element's style sheet, asks GoToParagraphOfStyle for an offset, widens that
 * to a paragraph and hands the range to GoToShowRange. A negative offset means nothing was found
 * and leads to a beep, with the selection left alone.
 */
#include "GoToSelection.h"

#include "OVElement.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStyleSheetID.h"
#include "OVTextDisplay.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"

OVSPText* GoToScriptTextOf(OVTextDisplay* display)
{
    return display ? dynamic_cast<OVSPText*>(display->GetTextInterface()) : nullptr;
}

void GoToShowRange(OVTextDisplay& display, const OVGenericRange<int>& range, int scrollMode)
{
    display.Activate();
    const OVRangeSpec spec(range.mStart, range.mEnd);
    display.SetSelection(spec, true);
    display.ScrollToShow(scrollMode, spec);
}

OVGenericRange<int> GoToParagraphWithoutReturn(OVSPText& text, std::int32_t offset)
{
    return text.GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(offset, offset)));
}

std::int32_t GoToParagraphOfStyle(OVSPText& text, const OVStyleSheetID& style, bool forward,
                                  std::int32_t offset)
{
    const std::int32_t length = text.GetTextLength();
    if (!forward) {
        // The engine answers an offset inside the paragraph found.
        const std::int32_t inside =
            text.FindPreviousParagraphOfStyle(style, OVTextPosition(offset));
        return inside < 0 ? -1 : GoToParagraphWithoutReturn(text, inside).mStart;
    }
    // The forward search starts behind this paragraph's return, so the current paragraph cannot be
    // its own answer: if it covers 10 to 20 with its return, offset 12 searches from 20.
    const std::int32_t end = text.GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn,
                                                                OVRangeSpec(offset, offset)))
                                 .mEnd;
    // An end at or beyond the text length counts as having no paragraph after this one.
    if (end <= offset || end >= length)
        return -1;
    const std::int32_t found =
        text.FindNextParagraphOfStyle(style, true, OVStyleSheetID(), nullptr, OVTextPosition(end));
    // An answer at or past the length also counts as none; a negative one passes through, as
    // callers test for below zero.
    return found >= length ? -1 : found;
}

void GoToNextParagraphOfElement(OVTextDisplay& display, OVSPText& text, const OVElement& element,
                                bool forward)
{
    const std::int32_t found = GoToParagraphOfStyle(
        text, element.GetParagraphSpec().GetStyleSheetID(), forward, display.GetSelection().mStart);
    if (found < 0) {
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
        return;
    }
    GoToShowRange(display, GoToParagraphWithoutReturn(text, found), 1);
}
