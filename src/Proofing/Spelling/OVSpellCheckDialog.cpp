/*
 * Walks the front text for spelling problems. StartWalk turns the selection or caret into
 * mWalkRange and makes a spell manager, and FindNextProblem searches that range and moves its
 * start to the problem found. The answers work on the text's current selection, so ShowProblem has
 * to select the problem first; they then move the start on, and those that edit also shift the end
 * by the change in length. Notifications restart the walk or clear the window as the front text
 * changes.
 */
#include "OVSpellCheckDialog.h"

#include "OVDialogFactory.h"
#include "OVDisplayMgr.h"
#include "OVDocumentRangeSpec.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVQuireTextSpellMgr.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVSPText.h"
#include "OVSpellCheckedTextPane.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVTextNotifications.h"
#include "OVUsageEvent.h"
#include "OVUserLiason.h"
#include "OVWaitCursor.h"
#include "OVWordRangeSpec.h"
#include "PaneNotifications.h"
#include "ScribefillSpelling.h"

#include <climits>

namespace {

constexpr const char* kSpellWalkActiveDocumentChanged = "Active Document Changed";
constexpr const char* kSpellWalkActivePanelChanged = "Active Panel Changed";

std::string SpellWalkText(const OVStringResourceID& id)
{
    return OVString(id).mString;
}

} // namespace

OVSpellCheckDialog::OVSpellCheckDialog()
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    // No sender is named, so selection changes from other texts arrive too, and Notify has to pick
    // out those of the front one.
    centre->AddObserver(this, kSelectionChangedNotification);
    centre->AddObserver(this, kPaneActivatedNotification);
    centre->AddObserver(this, kSpellWalkActivePanelChanged);
    centre->AddObserver(this, kSpellWalkActiveDocumentChanged);
}

OVSpellCheckDialog::~OVSpellCheckDialog()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, "");
    mSpellMgr.reset();
}

void OVSpellCheckDialog::Beep()
{
    if (OVUserLiason* liaison = OVUserLiason::Instance())
        liaison->Beep(0);
}

void OVSpellCheckDialog::StartWalk()
{
    // mWrapped is not cleared along with these: AskToContinue sets it to request a second pass,
    // and it is read further down.
    mSecondPass = false;
    mSelectionWalk = false;
    mFinished = false;
    mSpellMgr.reset();

    OVQuireText* text = GetQuireText();
    auto* pane = dynamic_cast<OVSpellCheckedTextPane*>(GetTextDisplay());
    if (!text || !pane) {
        mOrigin = -1;
        mWrapped = false;
        return;
    }
    const OVGenericRange<int> selection = GetSelection();
    mLastRange = selection;
    mWalkRange = selection;
    // The manager takes over the policy, hence the release.
    mSpellMgr =
        std::make_shared<OVQuireTextSpellMgr>(text, pane->CreateIgnoreUncapPolicy().release());

    // A selection that cuts into words is widened to whole ones: for 4 to 10, with words at 2 to 7
    // and 8 to 12, the walk covers 2 to 12.
    if (selection.mStart != selection.mEnd) {
        mWalkRange.mStart =
            text->GetRange(OVWordRangeSpec(OVRangeSpec(selection.mStart), false)).mStart;
        mWalkRange.mEnd = text->GetRange(OVWordRangeSpec(OVRangeSpec(selection.mEnd), false)).mEnd;
        mSelectionWalk = true;
    } else {
        mWalkRange.mStart =
            text->GetRange(OVWordRangeSpec(OVRangeSpec(selection.mStart), false)).mStart;
        // The second pass stops where the first began: a first pass from 120 to the end is
        // followed by one from 0 to 120.
        if (mWrapped) {
            mSecondPass = true;
            mWalkRange.mEnd = mOrigin;
        } else {
            mWalkRange.mEnd =
                text->GetRange(OVRangeSpecStartOrEnd(1, OVDocumentRangeSpec())).mStart;
        }
    }
    // Overwritten this late because the second pass has just used the old origin as its end.
    mOrigin = mWalkRange.mStart;
    mWrapped = false;
    mSpellMgr->ResetContext(OVSpellCheck::kInteractiveContext);
}

OVSpellingError OVSpellCheckDialog::FindNextProblem()
{
    // Done on each call, not once per walk, as the vocabulary may change between two problems.
    if (auto* script = dynamic_cast<OVSPText*>(GetQuireText()))
        IgnoreScribefillWords(script);
    OVSpellingError result;
    if (!mSpellMgr)
        return result;
    const OVWaitCursor waiting;
    // A turn either returns or begins another walk, so a user who agrees to go on gets the next
    // problem from the same call.
    for (;;) {
        OVSpellingError found = mSpellMgr->FindNextError(
            OVRangeSpec(mWalkRange.mStart, mWalkRange.mEnd), OVSpellCheck::kInteractiveContext);
        if (found.mKind != OVSpellingError::kNoError) {
            mLastRange = found.mRange;
            // The start stops at the problem, not after it; moving past it is left to the answer.
            // A second call without an answer searches from the same word.
            mWalkRange.mStart = found.mRange.mStart;
            return found;
        }
        OVQuireText* text = GetQuireText();
        if (!AskToContinue() || !text) {
            if (text) {
                const OVGenericRange<int> selection = GetSelection();
                SelectRange(OVRangeSpec(selection.mEnd, selection.mEnd));
            }
            StartWalk();
            // StartWalk clears this flag, so it has to be set afterwards.
            mFinished = true;
            return result;
        }
        // With the caret at the selection's end, StartWalk begins an ordinary walk from there to
        // the end of the text.
        if (mSelectionWalk) {
            const OVGenericRange<int> selection = GetSelection();
            SelectRange(OVRangeSpec(selection.mEnd, selection.mEnd));
        } else {
            SelectRange(OVRangeSpec(0, 0));
        }
        StartWalk();
        if (!mSpellMgr)
            return result;
    }
}

bool OVSpellCheckDialog::AskToContinue()
{
    const OVDialogType type = kNoteDialogType;
    if (mSelectionWalk)
        return OVDialogFactory::ShowMessageBox(SpellWalkText(kOrvaneSpellCheckSelectionDoneStr),
                                               SpellWalkText(kOrvaneSpellCheckSelectionDoneInfoStr),
                                               OVDialogFactory::kYesNoButtons,
                                               type) == OVDialogFactory::kYesAnswer;
    // An origin of 0 means the whole text was covered in one pass, and a second pass has closed
    // the circle; nothing is left to offer.
    if (mOrigin == 0 || mSecondPass) {
        OVDialogFactory::ShowMessageBox(SpellWalkText(kOrvaneSpellCheckDoneStr), std::string(),
                                        OVDialogFactory::kOKButtons, type);
        return false;
    }
    if (OVDialogFactory::ShowMessageBox(SpellWalkText(kOrvaneSpellCheckEndOfTextStr),
                                        SpellWalkText(kOrvaneSpellCheckEndOfTextInfoStr),
                                        OVDialogFactory::kYesNoButtons,
                                        type) != OVDialogFactory::kYesAnswer)
        return false;
    // Tells the next StartWalk to end at mOrigin instead of the end of the text.
    mWrapped = true;
    return true;
}

std::string OVSpellCheckDialog::GetSelectedText()
{
    OVQuireText* text = GetQuireText();
    if (!text)
        return std::string();
    return text->GetText(OVRangeSpec(GetSelection()), false, true);
}

void OVSpellCheckDialog::Replace(const std::string& replacement)
{
    if (!mSpellMgr)
        return;
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mStart == selection.mEnd) {
        Beep();
        return;
    }
    ReplaceSelection(GetSelectedText(), replacement);
    const int length = static_cast<int>(replacement.size());
    // For a word at 10 to 13 replaced by five bytes, the start becomes 15 and an end of 50 becomes
    // 52.
    mWalkRange.mStart = selection.mStart + length;
    mWalkRange.mEnd += selection.mStart + length - selection.mEnd;
}

void OVSpellCheckDialog::ReplaceAll(const std::string& replacement)
{
    // Reset before the run, since the search position and drift are read back below to move the
    // walk.
    ResetSearch();
    if (!mSpellMgr)
        return;
    const OVGenericRange<int> selection = GetSelection();
    OVQuireText* text = GetQuireText();
    if (selection.mStart == selection.mEnd || !text || text->IsSecure()) {
        Beep();
        return;
    }
    OVFindReplace::ReplaceAll(GetSelectedText(), replacement, false, true);
    mWalkRange.mStart = GetCurrSearchPos();
    mWalkRange.mEnd += GetReplaceStrDrift();
}

void OVSpellCheckDialog::DeleteSelection(bool withCharacterBefore)
{
    if (!mSpellMgr)
        return;
    const OVGenericRange<int> selection = GetSelection();
    OVQuireText* text = GetQuireText();
    if (selection.mStart == selection.mEnd || !text) {
        Beep();
        return;
    }
    // For a second "the" at 4 to 7, taking the space before it deletes 3 to 7, and the walk's end
    // drops by 4. At offset 0 there is no character before, so the selection goes alone.
    const int from =
        withCharacterBefore && selection.mStart > 0 ? selection.mStart - 1 : selection.mStart;
    text->DeleteText(OVRangeSpec(from, selection.mEnd));
    mWalkRange.mStart = from;
    mWalkRange.mEnd -= selection.mEnd - from;
}

void OVSpellCheckDialog::Learn()
{
    if (!mSpellMgr)
        return;
    PostUsageEvent("Learn Word");
    std::string word = GetSelectedText();
    // "etc." is learned as "etc".
    if (const std::size_t stop = word.rfind('.'); stop != std::string::npos)
        word.erase(stop);
    mSpellMgr->LearnWord(word);
    mWalkRange.mStart = GetSelection().mEnd;
}

void OVSpellCheckDialog::IgnoreAll()
{
    if (!mSpellMgr)
        return;
    PostUsageEvent("Ignore All");
    mSpellMgr->IgnoreAll(GetSelectedText());
    SkipSelection();
    // SkipSelection is virtual and the window half may do more in it, so the manager is tested
    // again. The visible text is then checked anew, as other occurrences of the word may still be
    // marked.
    if (mSpellMgr)
        mSpellMgr->InvalidateRange(kVisibleRangeSpec, true);
}

void OVSpellCheckDialog::Ignore()
{
    if (!mSpellMgr)
        return;
    PostUsageEvent("Ignore Word");
    mSpellMgr->IgnoreRange(GetSelection());
    SkipSelection();
    if (mSpellMgr)
        mSpellMgr->InvalidateRange(kVisibleRangeSpec, true);
}

void OVSpellCheckDialog::ResetSearch()
{
    OVFindReplace::ResetSearch();
}

void OVSpellCheckDialog::SkipSelection()
{
    if (!mSpellMgr)
        return;
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mStart == selection.mEnd) {
        Beep();
        return;
    }
    mWalkRange.mStart = selection.mEnd;
}

void OVSpellCheckDialog::ShowProblem(const OVGenericRange<int>& range)
{
    if (!GetQuireText())
        return;
    SelectRange(OVRangeSpec(range));
    // Selecting alone leaves the word wherever it is; the writer must see it.
    DidSelectMatch();
}

bool OVSpellCheckDialog::HasTextOrSelectionChanged(OVQuireText* text)
{
    // A missing manager counts as a change, so Restart begins a new walk after ClearWindow has
    // dropped the old one.
    if (!text || !mSpellMgr || mSpellMgr->GetQuireText() != text)
        return true;
    const OVGenericRange<int> selection = GetSelection();
    // mLastRange is the selection StartWalk saw or the problem found last; while the selection
    // still equals it, the walk can go on.
    return selection.mStart != mLastRange.mStart || selection.mEnd != mLastRange.mEnd;
}

void OVSpellCheckDialog::Restart()
{
    if (!HasWindow())
        return;
    // Enabled even when the walk is kept, because ClearWindow may have switched these off.
    EnableStartButton(true);
    EnableChangeToField(true);
    EnableGuessTable(true);
    if (HasTextOrSelectionChanged(GetQuireText())) {
        SetSpellingProblem(OVSpellingError::kNoError);
        ClearSuggestions();
        StartWalk();
    }
}

void OVSpellCheckDialog::ClearWindow()
{
    if (!HasWindow())
        return;
    SetChangeTo(std::string());
    ClearSuggestions();
    SetErrorWord(std::string());
    EnableLearnButton(false);
    EnableStartButton(false);
    EnableGuessTable(false);
    EnableChangeToField(false);
    EnableOtherControls(false);
    // Without a manager the answers do nothing until a new walk starts.
    mSpellMgr.reset();
}

void OVSpellCheckDialog::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    if (name == kSelectionChangedNotification) {
        OVTextDisplay* display = GetTextDisplay();
        // The sender may be the pane or its text; both count as the front text's selection.
        if (display && (notification.mSender == display ||
                        notification.mSender == display->GetTextInterface()))
            SelectionChanged();
        return;
    }
    if (name == kSpellWalkActiveDocumentChanged) {
        // This name can clear the window but does not restart the walk; that is left to the pane
        // and panel notifications below.
        if (!manager || !manager->GetFrontDocument())
            ClearWindow();
        return;
    }
    if (manager && manager->GetFrontTextPane())
        Restart();
    else
        ClearWindow();
}
