/*
 * Gives the proofreader its hold on the text: which display it works on, how it moves by paragraph
 * and how it edits. The display is either pinned for good or looked up again as the front pane by
 * RefreshDisplay. Position is kept in the text's own selection, so moving, copying, reading a type
 * and deleting all act on the paragraph selected at that moment. BeginWalk and EndWalk bracket a
 * walk with a lock on the text.
 */
#include "OVProofreaderAdapter.h"

#include "OVDisplayMgr.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextDisplay.h"
#include "StSetTextDisplay.h"
#include "StUndoGroup.h"

namespace {

constexpr int kProofreaderDeleteUndo = 2;

OVTextDisplay* ProofreaderFrontDisplay()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    return manager ? dynamic_cast<OVTextDisplay*>(manager->GetFrontDisplayPane()) : nullptr;
}

} // namespace

OVProofreaderAdapter::OVProofreaderAdapter() : mDisplay(ProofreaderFrontDisplay()) {}

OVProofreaderAdapter::OVProofreaderAdapter(OVTextDisplay* pinned) : mDisplay(pinned), mPinned(true)
{}

OVProofreaderAdapter::~OVProofreaderAdapter() = default;

// True only when a different text display has come to the front. Losing the display gives false
// with mDisplay null, so callers need HasDisplay as well.
bool OVProofreaderAdapter::RefreshDisplay()
{
    if (mPinned)
        return false;
    OVTextDisplay* front = ProofreaderFrontDisplay();
    const bool changed = front && front != mDisplay;
    mDisplay = front;
    return changed;
}

OVQuireText* OVProofreaderAdapter::GetText() const
{
    return mDisplay ? dynamic_cast<OVQuireText*>(mDisplay->GetTextInterface()) : nullptr;
}

bool OVProofreaderAdapter::IsIgnored(const std::string& problem, const Range& range) const
{
    const auto found = mIgnoreRanges.find(problem);
    if (found == mIgnoreRanges.end())
        return false;
    // The stored range must enclose the whole range asked about: 40 to 60 covers 45 to 60 but not
    // 45 to 61.
    for (const Range& stored : found->second)
        if (stored.mStart <= range.mStart && range.mEnd <= stored.mEnd)
            return true;
    return false;
}

void OVProofreaderAdapter::AddIgnoredRange(const std::string& problem, const Range& range)
{
    mIgnoreRanges[problem].AddRange(range);
}

void OVProofreaderAdapter::BeginWalk()
{
    OVQuireText* text = GetText();
    if (!text)
        return;
    mDisplay->Activate();
    // Needs a matching EndWalk, which releases this lock.
    text->Lock();
}

void OVProofreaderAdapter::EndWalk(const OVGenericRect<int>& frame)
{
    OVQuireText* text = GetText();
    if (!text)
        return;
    mDisplay->SyncSelection();
    text->Unlock(true);
    // While another lock is still held the scroll is skipped, as it is for a frame without width
    // or height.
    if (!text->IsLocked() && frame.mWidth > 0 && frame.mHeight > 0) {
        const StSetTextDisplay installed(mDisplay, text);
        mDisplay->ScrollToShow(1, OVRangeSpec(mDisplay->GetSelection()));
    }
}

void OVProofreaderAdapter::SelectRange(const Range& range)
{
    if (mDisplay)
        mDisplay->SetSelection(OVRangeSpec(range), false);
}

OVProofreaderAdapter::Range OVProofreaderAdapter::SelectCurrentParagraph()
{
    OVQuireText* text = GetText();
    if (!text)
        return {};
    const Range paragraph = text->GetRange(kParagraphRangeSpec);
    text->SetSelection(OVRangeSpec(paragraph), false);
    return paragraph;
}

OVProofreaderAdapter::Range OVProofreaderAdapter::MoveToParagraph(bool forward)
{
    OVQuireText* text = GetText();
    if (!text)
        return {};
    const Range paragraph = text->GetRange(kParagraphRangeSpec);
    const int length = text->GetTextLength();
    // Take paragraphs 0 to 10 and 10 to 25 in a text of length 25. Forward from the first aims at
    // 10, from the second wraps to 0; backward from the second aims at 9, inside the first, and
    // from the first wraps to 25.
    int target = 0;
    if (forward)
        target = paragraph.mEnd >= length ? 0 : paragraph.mEnd;
    else
        target = paragraph.mStart <= 0 ? length : paragraph.mStart - 1;
    const Range next = text->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(target, target)));
    text->SetSelection(OVRangeSpec(next), false);
    return next;
}

std::unique_ptr<OVQuireText> OVProofreaderAdapter::CopyCurrentParagraph()
{
    OVQuireText* text = GetText();
    if (!text)
        return nullptr;
    const Range paragraph = text->GetRange(kParagraphRangeSpec);
    // An empty range at the end of the text has nothing to copy; callers must expect null.
    if (paragraph.mStart >= paragraph.mEnd && paragraph.mEnd >= text->GetTextLength())
        return nullptr;
    return text->CopyRange(OVRangeSpec(paragraph));
}

int OVProofreaderAdapter::GetCurrentElementType()
{
    // A text that is not a script has no element types and reports 0.
    auto* script = dynamic_cast<OVSPText*>(GetText());
    if (!script)
        return 0;
    return script->GetElementTypeAt(OVTextPosition(script->GetRange(kSelectionRangeSpec).mStart));
}

void OVProofreaderAdapter::DeleteCurrentParagraph()
{
    OVQuireText* text = GetText();
    if (!text)
        return;
    // Groups the deletion under one undo step for as long as this object lives.
    const StUndoGroup step(mDisplay->GetUndoable(), kProofreaderDeleteUndo);
    text->DeleteText(kParagraphRangeSpec);
    int caret = text->GetRange(kSelectionRangeSpec).mStart;
    // Steps back into the paragraph before, so a forward walk next visits what followed the
    // deleted one: a caret at 10 goes to 9, and the move from there lands on 10 again. At 0 there
    // is nothing to step back into.
    if (caret > 0)
        --caret;
    mDisplay->SetSelection(OVRangeSpec(caret, caret), false);
}

void OVProofreaderAdapter::ReplaceCurrentParagraph(const OVQuireText& copy)
{
    OVQuireText* text = GetText();
    if (!text)
        return;
    const StUndoGroup step(mDisplay->GetUndoable(), OVTextDisplay::kUndoReplaceSelection);
    text->InsertQuireText(&copy, kParagraphRangeSpec);
    // If the insertion leaves the selection starting at 30, behind a paragraph at 10 to 30, the
    // caret goes to 29 and so stays in the replaced paragraph.
    const int caret = text->GetRange(kSelectionRangeSpec).mStart - 1;
    mDisplay->SetSelection(OVRangeSpec(caret, caret), false);
}

int OVProofreaderAdapter::GetTextLength()
{
    OVQuireText* text = GetText();
    return text ? text->GetTextLength() : 0;
}
