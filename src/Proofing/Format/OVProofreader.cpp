/*
 * Walks a script paragraph by paragraph and tests each against five layout rules, stopping at the
 * first that is broken. CheckCurrentParagraph records the paragraph's range, copy and element
 * type, then runs the rules, which may step to neighbouring paragraphs and back. FindNextProblem
 * repeats that check around the text and leaves the offending paragraph selected. GetCorrection,
 * Fix and Ignore then work on the problem and range that were recorded, so they depend on a check
 * having run and on the same display still being in front.
 */
#include "OVProofreader.h"

#include "CharacterCue.h"
#include "OVElement.h"
#include "OVOrvaneStrings.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVStringUtilities.h"

#include <algorithm>

namespace {

// These texts serve as keys as well as messages: corrections, switches and ignored ranges are
// found by comparing them, so two problems must not share one text.
std::string FormatAssistantText(const OVStringResourceID& id)
{
    return OVString(id).mString;
}

// A paragraph's cue reduced to the bare name.
std::string ProofreaderCueName(const OVQuireText& text, const OVGenericRange<int>& paragraph)
{
    return StripCharacterExtension(text.GetText(OVRangeSpec(paragraph), false, false));
}

} // namespace

OVProofreader::OVProofreader(bool holdWalk) : mHoldWalk(holdWalk) {}

OVProofreader::OVProofreader(bool holdWalk, OVTextDisplay* pinned)
    : OVProofreaderAdapter(pinned), mHoldWalk(holdWalk)
{}

OVProofreader::~OVProofreader()
{
    ResetCurrent();
    // The pane held may have gone since; the front one is ended instead,
    // which leaves an unlocked text as it is.
    RefreshDisplay();
    if (HasDisplay() && mHoldWalk)
        EndWalk({});
}

void OVProofreader::ResetCurrent()
{
    mCopy.reset();
    mProblem.clear();
    // A start beyond its end matches no real paragraph, so Fix finds nothing to correct until
    // another check records a range.
    mCurrentRange = Range(kUnset, 0);
    mElementType = -1;
}

// Looks at mCurrentRange, not at the selection, so the answer stays the same while a rule has
// stepped to a neighbour. Ignoring one problem leaves the paragraph open to the others.
bool OVProofreader::IsExempt(bool on, const std::string& problem) const
{
    return !on || IsIgnored(problem, mCurrentRange);
}

bool OVProofreader::FailsNoEmptyElement()
{
    // The copy is null for an empty range at the very end of the text; such a place passes this
    // rule and the next.
    if (IsExempt(mNoEmptyElement, FormatAssistantText(kOrvaneFAEmptyParagraphStr)) || !mCopy)
        return false;
    OVString content(mCopy->GetText(OVRangeSpec(0, mCopy->GetTextLength()), false, false));
    content.TrimLeft();
    return content.mString.empty();
}

bool OVProofreader::FailsNoInitialSpace()
{
    if (IsExempt(mNoInitialSpace, FormatAssistantText(kOrvaneFAInitialBlankStr)) || !mCopy)
        return false;
    // Only an ordinary space as the first character counts; a tab passes.
    return mCopy->GetText(OVRangeSpec(0, 1), false, false) == " ";
}

bool OVProofreader::FailsCharPrecedeDlg()
{
    if (IsExempt(mCharPrecedeDlg, FormatAssistantText(kOrvaneFADialogueWithoutCharacterStr)))
        return false;
    // The type is read at the selection, so the rule selects the paragraph before and then steps
    // forward again, letting the walk go on from where it was.
    MoveToParagraph(false);
    const int before = GetCurrentElementType();
    MoveToParagraph(true);
    return before != OVElement::kCharacterType && before != OVElement::kParentheticalType;
}

// Looks past one Parenthetical at most: Character, Parenthetical, Dialogue passes, while Character
// followed by two Parentheticals fails. Steps taken forward are matched by steps back.
bool OVProofreader::FailsCharHaveDlg()
{
    if (IsExempt(mCharHaveDlg, FormatAssistantText(kOrvaneFACharacterWithoutDialogueStr)))
        return false;
    MoveToParagraph(true);
    int after = GetCurrentElementType();
    if (after == OVElement::kParentheticalType) {
        MoveToParagraph(true);
        after = GetCurrentElementType();
        MoveToParagraph(false);
    }
    MoveToParagraph(false);
    return after != OVElement::kDialogueType;
}

// Compares this cue with the one that opened the speech directly before it. Only Character,
// Dialogue or Character, Parenthetical, Dialogue counts as such a speech; with another sequence in
// front, an Action paragraph for instance, no earlier cue is found and the rule passes.
bool OVProofreader::FailsNoConsecDlg()
{
    if (IsExempt(mNoConsecDlg, FormatAssistantText(kOrvaneFASameCharacterTwiceStr)))
        return false;
    OVQuireText* text = GetText();
    if (!text)
        return false;
    // The name is read before the moves below, because the paragraph range is resolved from the
    // selection.
    const std::string name = ProofreaderCueName(*text, text->GetRange(kParagraphRangeSpec));
    // The cue of the speech before, when the paragraph before is its
    // Dialogue (perhaps after a Parenthetical).
    std::unique_ptr<OVQuireText> previousCue;
    MoveToParagraph(false);
    if (GetCurrentElementType() == OVElement::kDialogueType) {
        // Up to three steps back are taken in all, and each branch undoes its own, so a new branch
        // must keep the two in balance.
        MoveToParagraph(false);
        const int type = GetCurrentElementType();
        if (type == OVElement::kCharacterType) {
            previousCue = CopyCurrentParagraph();
        } else if (type == OVElement::kParentheticalType) {
            MoveToParagraph(false);
            if (GetCurrentElementType() == OVElement::kCharacterType)
                previousCue = CopyCurrentParagraph();
            MoveToParagraph(true);
        }
        MoveToParagraph(true);
    }
    MoveToParagraph(true);
    if (!previousCue)
        return false;
    const std::string previous =
        ProofreaderCueName(*previousCue, Range(0, previousCue->GetTextLength()));
    // Case is ignored, so "Anna" and "ANNA" are the same speaker.
    return CompareNoCase(name, previous) == 0;
}

bool OVProofreader::CheckCurrentParagraph()
{
    mProblem.clear();
    RefreshDisplay();
    if (HasDisplay()) {
        // Selecting comes first, since the element type is read at the start of the selection.
        mCurrentRange = SelectCurrentParagraph();
        mCopy = CopyCurrentParagraph();
        mElementType = GetCurrentElementType();
    }
    // The first rule broken names the problem.
    if (FailsNoEmptyElement())
        mProblem = FormatAssistantText(kOrvaneFAEmptyParagraphStr);
    else if (FailsNoInitialSpace())
        mProblem = FormatAssistantText(kOrvaneFAInitialBlankStr);
    else if (mElementType == OVElement::kDialogueType) {
        if (FailsCharPrecedeDlg())
            mProblem = FormatAssistantText(kOrvaneFADialogueWithoutCharacterStr);
    } else if (mElementType == OVElement::kCharacterType) {
        if (FailsCharHaveDlg())
            mProblem = FormatAssistantText(kOrvaneFACharacterWithoutDialogueStr);
        else if (FailsNoConsecDlg())
            mProblem = FormatAssistantText(kOrvaneFASameCharacterTwiceStr);
    }
    if (!mProblem.empty())
        return false;
    // A pass is also recorded as a text: FindNextProblem goes on walking while it sees this one,
    // and HasError does not count it as a problem.
    mProblem = FormatAssistantText(kOrvaneFANoProblemHereStr);
    return true;
}

std::string OVProofreader::FindNextProblem(bool backward, const OVGenericRect<int>& frame)
{
    const std::string passed = FormatAssistantText(kOrvaneFANoProblemHereStr);
    std::string result = passed;
    RefreshDisplay();
    if (!HasDisplay()) {
        // No walk took place, so this must not read as a walk that found nothing.
        mDone = false;
        return result;
    }
    // The writer's place: where the caret stood when the walk was asked
    // for, unless it is still what the last walk selected.
    if (OVQuireText* text = GetText()) {
        // With the caret at 120, a walk that selects 300 to 340 keeps 120 as home. If the next
        // call still finds 300 to 340 selected, home stays 120; a caret moved to 500 makes 500 the
        // new home.
        const Range now = text->GetRange(kSelectionRangeSpec);
        if (mHome == kUnset || now != mLeftSelected)
            mHome = now.mStart;
    }
    BeginWalk();
    Range first(kUnset, 0);
    bool cameBack = false;
    // A walk visits each paragraph once and its first twice; the bound only
    // keeps a text that resolves its paragraphs oddly from holding the walk.
    int steps = GetTextLength() + 2;
    // For paragraphs A, B and C with A selected, a forward walk checks B, C, A and then B again,
    // which ends it. The starting paragraph is thus checked too, after the others.
    while (!cameBack && result == passed && steps-- > 0) {
        ResetCurrent();
        MoveToParagraph(!backward);
        CheckCurrentParagraph();
        if (first.mStart == kUnset && first.mEnd == 0)
            first = mCurrentRange;
        else if (mCurrentRange == first)
            cameBack = true;
        result = mProblem;
    }
    const bool found = !cameBack && result != passed;
    if (!found) {
        // Nothing to show: the caret goes back to the writer's place (or
        // where the last fix left it), with nothing selected.
        mSavedRange = GetText() ? GetText()->GetRange(kParagraphRangeSpec) : Range();
        // Home may date from an earlier walk and the text may have become shorter since, so it is
        // held within the present length.
        const int home = std::clamp(mHome, 0, GetTextLength());
        SelectRange(Range(home, home));
    }
    // Comes after the final selection is made, because EndWalk scrolls to whatever is selected
    // then.
    EndWalk(frame);
    mDone = !found;
    if (mDone)
        result = FormatAssistantText(kOrvaneFAWalkCameBackStr);
    if (OVQuireText* text = GetText())
        mLeftSelected = text->GetRange(kSelectionRangeSpec);
    return result;
}

std::string OVProofreader::GetCorrection()
{
    // A different display in front means the recorded problem belongs to another text, so nothing
    // is offered.
    if (RefreshDisplay())
        return std::string();
    if (mProblem == FormatAssistantText(kOrvaneFAEmptyParagraphStr))
        return FormatAssistantText(kOrvaneFAEmptyParagraphFixStr);
    if (mProblem == FormatAssistantText(kOrvaneFAInitialBlankStr))
        return FormatAssistantText(kOrvaneFAInitialBlankFixStr);
    if (mProblem == FormatAssistantText(kOrvaneFACharacterWithoutDialogueStr))
        return FormatAssistantText(kOrvaneFACharacterWithoutDialogueFixStr);
    // These two get a text saying there is no correction, unlike an unknown or passed state, which
    // gets an empty string.
    if (mProblem == FormatAssistantText(kOrvaneFASameCharacterTwiceStr) ||
        mProblem == FormatAssistantText(kOrvaneFADialogueWithoutCharacterStr))
        return FormatAssistantText(kOrvaneFANoCorrectionStr);
    return std::string();
}

bool OVProofreader::IsCurrentParagraphSelected()
{
    OVQuireText* text = GetText();
    return text && text->GetRange(kParagraphRangeSpec) == mCurrentRange;
}

void OVProofreader::Fix()
{
    if (RefreshDisplay() || !HasDisplay())
        return;
    // The writer may have moved the caret or edited since the problem was
    // shown: a correction goes only to the paragraph it was found in.
    bool fixed = false;
    if (IsCurrentParagraphSelected()) {
        // Both problems are cured by removing the whole paragraph; for a cue without dialogue that
        // is the cue itself.
        if (mProblem == FormatAssistantText(kOrvaneFAEmptyParagraphStr) ||
            mProblem == FormatAssistantText(kOrvaneFACharacterWithoutDialogueStr)) {
            DeleteCurrentParagraph();
            ResetCurrent();
            fixed = true;
        } else if (mProblem == FormatAssistantText(kOrvaneFAInitialBlankStr)) {
            FixInitialSpace();
            fixed = true;
        }
        // The other problems have no correction: nothing to do.
    }
    // A walk that finds nothing more leaves the caret where this fix did.
    if (OVQuireText* text = GetText(); text && fixed) {
        mLeftSelected = text->GetRange(kSelectionRangeSpec);
        mHome = mLeftSelected.mStart;
    }
    ResetCurrent();
}

void OVProofreader::FixInitialSpace()
{
    OVQuireText* text = GetText();
    if (!mCopy || !text)
        return;
    // The copy stands for the paragraph only while their texts agree.
    const std::string shown = text->GetText(OVRangeSpec(mCurrentRange), false, false);
    if (shown != mCopy->GetText(OVRangeSpec(0, mCopy->GetTextLength()), false, false))
        return;
    const int length = mCopy->GetTextLength();
    int blanks = 0;
    // For "   Hello" the count stops at 3 and characters 0 to 3 are removed, leaving "Hello". The
    // length test ends the count in a copy made of blanks alone.
    while (blanks < length && mCopy->GetCharAt(blanks) == ' ')
        ++blanks;
    mCopy->DeleteText(OVRangeSpec(0, blanks));
    ReplaceCurrentParagraph(*mCopy);
    ResetCurrent();
}

void OVProofreader::Ignore()
{
    // If another display has come to the front, the recorded range would mean a place in the wrong
    // text, so it is not stored.
    if (!RefreshDisplay() && HasDisplay())
        AddIgnoredRange(mProblem, mCurrentRange);
}

// Lets HasError drop a problem whose rule was switched off after it was found. A text that names
// no rule counts as not disabled.
bool OVProofreader::IsCurrentRuleDisabled() const
{
    if (mProblem == FormatAssistantText(kOrvaneFAEmptyParagraphStr))
        return !mNoEmptyElement;
    if (mProblem == FormatAssistantText(kOrvaneFAInitialBlankStr))
        return !mNoInitialSpace;
    if (mProblem == FormatAssistantText(kOrvaneFACharacterWithoutDialogueStr))
        return !mCharHaveDlg;
    if (mProblem == FormatAssistantText(kOrvaneFASameCharacterTwiceStr))
        return !mNoConsecDlg;
    if (mProblem == FormatAssistantText(kOrvaneFADialogueWithoutCharacterStr))
        return !mCharPrecedeDlg;
    return false;
}

bool OVProofreader::HasError() const
{
    if (mProblem.empty() || mProblem == FormatAssistantText(kOrvaneFANoProblemHereStr) ||
        mProblem == FormatAssistantText(kOrvaneFAWalkCameBackStr))
        return false;
    return !IsCurrentRuleDisabled();
}
