/*
 * Carries out the single operations on the script's text and selection. They share no state but
 * that selection: each starts from where the user or the previous event left it, so an added
 * paragraph can be filled by the put text event after it. Operations that take a parameter read it
 * before touching the text.
 */
#include "ScriptEventOperations.h"

#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScriptEvent.h"
#include "ScriptEventCodes.h"

#include <cstdint>
#include <string>

namespace {

// The element types "ADDP" codes 1 to 8 name.
int ElementTypeOfScriptEventCode(std::int16_t code)
{
    switch (code) {
    case 1:
        return OVElement::kSceneHeadingType;
    case 2:
        return OVElement::kActionType;
    case 3:
        return OVElement::kCharacterType;
    case 4:
        return OVElement::kParentheticalType;
    case 5:
        return OVElement::kDialogueType;
    case 6:
        return OVElement::kTransitionType;
    case 7:
        return OVElement::kCastListType;
    case 8:
        return OVElement::kActType;
    default:
        return OVElement::kGeneralType;
    }
}

// The end of the paragraph holding the offset, its return included.
std::int32_t ScriptEventParagraphEnd(const OVSPText& text, std::int32_t offset)
{
    return text.GetParagraphRange(offset).mEnd;
}

// Replaces the selection as the events do (the replaced font not kept, no
// scrolling) and leaves the caret after the new text, so that a tool's
// next paragraph or text follows it rather than landing before it.
void ReplaceScriptEventSelection(OVSPText& text, const std::string& bytes)
{
    // The start is taken before the replacement, which may move the selection. Replacing 10 to 14
    // with three bytes puts the caret at 13; this counts one offset for each byte, as Mac OS Roman
    // text has it.
    const std::int32_t start = text.GetSelection().mStart;
    text.ReplaceText(bytes, OVRangeSpec(text.GetSelection()), false, false);
    const auto end = start + static_cast<std::int32_t>(bytes.size());
    text.Select(OVRangeSpec(end, end), false);
}

} // namespace

void GetParagraphText(OVSPText& text, OVScriptEvent& reply)
{
    const OVGenericRange<int> selection = text.GetSelection();
    if (selection.mStart == selection.mEnd) {
        reply.PutNull(kScriptEventDirectKeyword);
        return;
    }
    // Only the start of the selection chooses the paragraph, so a selection across several answers
    // with the first.
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(selection.mStart);
    const std::string bytes = text.GetText(OVRangeSpec(paragraph), true, true);
    if (bytes.empty())
        reply.PutNull(kScriptEventDirectKeyword);
    else
        reply.PutText(kScriptEventDirectKeyword, bytes);
}

void PutText(OVSPText& text, const OVScriptEvent& event)
{
    std::string bytes;
    // Without this return a missing parameter would leave bytes empty and the selection would be
    // deleted.
    if (!event.GetText(kScriptEventDirectKeyword, bytes))
        return;
    ReplaceScriptEventSelection(text, bytes);
}

void AddParagraph(OVSPText& text, const OVScriptEvent& event)
{
    std::int16_t code = 0;
    if (!event.GetShort(kScriptEventDirectKeyword, code))
        return;
    // The return replaces whatever is selected and the caret lands after it, so a caret at 3 moves
    // to 4. An empty script already has its one paragraph to take the element.
    if (text.GetTextLength() > 0)
        ReplaceScriptEventSelection(text, "\r");
    // The selection is asked for again because the return has moved it; the element must go to the
    // new paragraph, not the one before.
    text.SetElementType(ElementTypeOfScriptEventCode(code), OVRangeSpec(text.GetSelection()),
                        false);
}

void AnswerCheck(OVScriptEvent& reply)
{
    reply.PutShort(kScriptEventDirectKeyword, 1);
}

void GoToStart(OVSPText& text, const OVScriptEvent& event)
{
    std::int16_t ignored = 0;
    if (!event.GetShort(kScriptEventDirectKeyword, ignored))
        return;
    text.Select(OVRangeSpec(0, 0), false);
}

void NextSceneHeading(OVSPText& text, const OVScriptEvent& event, OVScriptEvent& reply)
{
    std::int16_t mode = 0;
    if (!event.GetShort(kScriptEventDirectKeyword, mode))
        return;
    const std::int32_t length = text.GetTextLength();
    const OVGenericRange<int> selection = text.GetSelection();
    // A caret starts the walk at its own offset, so the paragraph it stands in is examined too. A
    // selection starts after its paragraph, which lets repeated calls in modes other than 2 move
    // from heading to heading.
    std::int32_t offset = selection.mStart == selection.mEnd
                              ? selection.mStart
                              : ScriptEventParagraphEnd(text, selection.mStart);
    // This answer stands when the walk finds nothing, and the selection is then unchanged. An
    // empty script or a caret at the very end gets it without a step.
    std::int16_t answer = -1;
    // Take a heading at 0 to 10, an action at 10 to 30 and a heading at 30, with 0 to 1 selected.
    // The walk starts at 10; mode 2 stops there and selects 10 to 11, while another mode goes on
    // and selects 30 to 31.
    while (offset < length) {
        const int type = text.GetElementTypeAt(offset);
        if (type == OVElement::kSceneHeadingType) {
            text.Select(mode == 2 ? OVRangeSpec(offset, offset) : OVRangeSpec(offset, offset + 1),
                        false);
            answer = 1;
            break;
        }
        if (type == OVElement::kActionType && mode == 2) {
            text.Select(OVRangeSpec(offset, offset + 1), false);
            answer = 1;
            break;
        }
        const std::int32_t next = ScriptEventParagraphEnd(text, offset);
        // A paragraph that does not move the walk would hold it for ever.
        if (next <= offset)
            break;
        offset = next;
    }
    reply.PutShort(kScriptEventDirectKeyword, answer);
}
