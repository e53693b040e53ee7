/*
 * Walks a script one paragraph at a time, applying an element to the current paragraph or deleting
 * it. The only position kept is mParagraph, a character range that includes the return; moving
 * looks ranges up in the text again, since edits shift offsets. Previous and Next settle the
 * range, and ShowCurrent then turns it into the pane's selection. Without a script in the pane,
 * edits are skipped.
 */
#include "OVReformatDialog.h"

#include "OVDialogFactory.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextLocker.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

namespace {

constexpr int kReformatApplyElementUndo = 1008;
constexpr int kReformatDeleteUndo = 2;

} // namespace

OVReformatDialog::~OVReformatDialog() = default;

OVSPText* OVReformatDialog::GetScriptText()
{
    OVTextDisplay* display = GetTextDisplay();
    return display ? dynamic_cast<OVSPText*>(display->GetTextInterface()) : nullptr;
}

OVGenericRange<int> OVReformatDialog::ParagraphAt(int offset)
{
    OVSPText* text = GetScriptText();
    if (!text)
        return {offset, offset};
    return text->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(offset, offset)));
}

void OVReformatDialog::Start(int offset)
{
    PostUsageEvent("Reformat");
    mParagraph = ParagraphAt(offset);
    ShowCurrent();
}

void OVReformatDialog::ShowCurrent()
{
    OVTextDisplay* display = GetTextDisplay();
    OVSPText* text = GetScriptText();
    if (!display || !text)
        return;
    OVGenericRange<int> shown = text->GetRange(OVParagraphRangeSpec(
        OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(mParagraph.mStart, mParagraph.mStart)));
    // An empty paragraph shows as its return; the one at the very end has
    // none.
    if (shown.mStart == shown.mEnd && shown.mEnd < text->GetTextLength())
        ++shown.mEnd;
    display->SetSelection(OVRangeSpec(shown), false);
    display->ScrollToSelection();
    display->UpdateAll();
}

void OVReformatDialog::Previous()
{
    mParagraph = ParagraphAt(mParagraph.mStart);
    // At the start of the text 0 becomes 1, so the lookup at start - 1 uses offset 0 and finds the
    // first paragraph again. Elsewhere a start of 14 looks up 13, the return that closes the
    // paragraph before.
    const int start = mParagraph.mStart == 0 ? 1 : mParagraph.mStart;
    mParagraph = ParagraphAt(start - 1);
}

void OVReformatDialog::GoPrevious()
{
    Previous();
    ShowCurrent();
}

void OVReformatDialog::Next(bool afterDelete)
{
    OVSPText* text = GetScriptText();
    if (!text)
        return;
    if (!afterDelete && mParagraph.mEnd >= text->GetTextLength()) {
        OVDialogFactory::ShowMessageBox(OVString(kOrvaneReformatEndOfScriptStr).mString,
                                        std::string(), OVDialogFactory::kOKButtons,
                                        kNoteDialogType);
        Start(0);
        return;
    }
    // Looked up afresh, so that the end used to reach the following paragraph matches the text as
    // it now stands.
    const OVGenericRange<int> current = ParagraphAt(mParagraph.mStart);
    mParagraph = afterDelete ? current : ParagraphAt(current.mEnd);
}

void OVReformatDialog::GoNext()
{
    Next(false);
    ShowCurrent();
}

void OVReformatDialog::ApplyElement(int index)
{
    OVTextDisplay* display = GetTextDisplay();
    OVSPText* text = GetScriptText();
    OVElementList* elements = text ? text->GetElementList() : nullptr;
    if (!display || !elements || index < 0 ||
        index >= static_cast<int>(elements->GetElements().size()))
        return;
    // Declared before the locker, so the locker is released first and the undo step closes last.
    const StUndoGroup step(display->GetUndoable(), kReformatApplyElementUndo);
    OVElement element = elements->GetElements()[static_cast<std::size_t>(index)];
    const OVTextLocker locker(text, true);
    text->ApplyElement(element, OVRangeSpec(mParagraph.mStart, mParagraph.mStart), false);
}

void OVReformatDialog::ApplyElementAndAdvance(int index)
{
    ApplyElement(index);
    Next(false);
    ShowCurrent();
}

void OVReformatDialog::DeleteCurrent()
{
    OVTextDisplay* display = GetTextDisplay();
    OVSPText* text = GetScriptText();
    if (!display || !text)
        return;
    {
        const StUndoGroup step(display->GetUndoable(), kReformatDeleteUndo);
        text->DeleteText(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn,
                                              OVRangeSpec(mParagraph.mStart, mParagraph.mStart)));
    }
    // The range is emptied because its text is gone, and the text after it has moved up to mStart.
    // With paragraphs at 10-14 and 14-30, deleting the first leaves the second at 10-26, which
    // Next(true) finds by looking up 10.
    mParagraph.mEnd = mParagraph.mStart;
    Next(true);
    ShowCurrent();
}

std::string OVReformatDialog::GetButtonTitle(const OVElement& element)
{
    return "[" + element.GetShortcut() + "]" + element.GetDisplayName();
}
