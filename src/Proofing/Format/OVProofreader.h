#pragma once

#include "OVProofreaderAdapter.h"

#include <memory>
#include <string>

class OVQuireText;

// The Format Assistant's rules and walk. A walk visits the paragraphs after
// (or before) the selected one, wrapping at the ends, until one breaks a
// rule or the walk comes back to its first paragraph. Problems are named by
// their texts in the main string table.
class OVProofreader : public OVProofreaderAdapter
{
public:
    // holdWalk: the destructor ends a walk on the pane (the scan before
    // printing leaves the text to its last step).
    explicit OVProofreader(bool holdWalk);
    // On the pane given, whatever window is in front.
    OVProofreader(bool holdWalk, OVTextDisplay* pinned);
    ~OVProofreader() override;

    // Forgets the current paragraph and problem.
    void ResetCurrent();
    // Checks the selection's paragraph: true when it passes every rule on.
    bool CheckCurrentParagraph();
    // The next problem's text, its paragraph selected; the text "the walk
    // came back" when there is none, the caret then back where the writer
    // left it (or where the last fix left it), nothing selected. The frame is the asking window's:
    // when it is not empty the script scrolls to the selection.
    std::string FindNextProblem(bool backward, const OVGenericRect<int>& frame);
    // The correction offered for the current problem; empty for none.
    std::string GetCorrection();
    // Applies the current problem's correction, if it has one, then forgets
    // the problem.
    void Fix();
    // The current problem is not reported again inside its paragraph.
    void Ignore();
    // A problem is held whose rule is on.
    bool HasError() const;
    bool IsCurrentRuleDisabled() const;

    bool GetNoEmptyElement() const { return mNoEmptyElement; }
    void SetNoEmptyElement(bool on) { mNoEmptyElement = on; }
    bool GetNoInitialSpace() const { return mNoInitialSpace; }
    void SetNoInitialSpace(bool on) { mNoInitialSpace = on; }
    bool GetCharHaveDlg() const { return mCharHaveDlg; }
    void SetCharHaveDlg(bool on) { mCharHaveDlg = on; }
    bool GetNoConsecDlg() const { return mNoConsecDlg; }
    void SetNoConsecDlg(bool on) { mNoConsecDlg = on; }
    bool GetCharPrecedeDlg() const { return mCharPrecedeDlg; }
    void SetCharPrecedeDlg(bool on) { mCharPrecedeDlg = on; }

    const std::string& GetProblem() const { return mProblem; }
    const Range& GetCurrentRange() const { return mCurrentRange; }
    // Set when the last walk found nothing; the paragraph it ended on.
    bool IsDone() const { return mDone; }
    const Range& GetSavedRange() const { return mSavedRange; }

private:
    // The start of a range that is not set.
    static constexpr int kUnset = 2147483647;

    bool FailsNoEmptyElement();
    bool FailsNoInitialSpace();
    bool FailsCharPrecedeDlg();
    bool FailsCharHaveDlg();
    bool FailsNoConsecDlg();
    // The rule is off or its problem was ignored here.
    bool IsExempt(bool on, const std::string& problem) const;
    // Removes the blanks that begin the current paragraph.
    void FixInitialSpace();
    // The selection still stands on the paragraph the problem was found in.
    bool IsCurrentParagraphSelected();

    std::string mProblem;
    std::unique_ptr<OVQuireText> mCopy;
    Range mCurrentRange{kUnset, 0};
    int mElementType = -1;
    bool mHoldWalk;
    bool mNoEmptyElement = true;
    bool mNoInitialSpace = true;
    bool mCharHaveDlg = true;
    bool mNoConsecDlg = true;
    bool mCharPrecedeDlg = true;
    bool mDone = true;
    Range mSavedRange{kUnset, 0};
    // Where the caret goes back to when a walk finds nothing, and what the
    // last walk or fix left selected (a selection that differs was the
    // writer's).
    int mHome = kUnset;
    Range mLeftSelected{kUnset, 0};
};
