#pragma once

#include "OVGenericRange.h"
#include "OVGenericRect.h"
#include "OVSmartRanges.h"

#include <map>
#include <memory>
#include <string>

class OVQuireText;
class OVTextDisplay;

// The Format Assistant's hold on the front script: it walks the paragraphs
// of the front pane's text through the text's selection, reads their
// elements, deletes or replaces the selected paragraph, and keeps the places
// where the writer ignored a problem.
class OVProofreaderAdapter
{
public:
    using Range = OVGenericRange<int>;

    // Takes the display manager's front pane.
    OVProofreaderAdapter();
    // Keeps to the pane given whatever window is in front.
    explicit OVProofreaderAdapter(OVTextDisplay* pinned);
    virtual ~OVProofreaderAdapter();

    OVProofreaderAdapter(const OVProofreaderAdapter&) = delete;
    OVProofreaderAdapter& operator=(const OVProofreaderAdapter&) = delete;

    bool HasDisplay() const { return mDisplay != nullptr; }
    // Takes the front pane again; true when there is one and it is not the
    // one held before. A pinned pane stays.
    bool RefreshDisplay();

    // The problem was ignored at a stored range holding the whole range.
    bool IsIgnored(const std::string& problem, const Range& range) const;
    void AddIgnoredRange(const std::string& problem, const Range& range);

    // A walk activates the pane and keeps the text from drawing until it
    // ends; the end shows the selection when the frame is not empty.
    void BeginWalk();
    void EndWalk(const OVGenericRect<int>& frame);

    void SelectRange(const Range& range);
    // The paragraph of the selection with its return, selected.
    Range SelectCurrentParagraph();
    // Selects the next (or previous) paragraph, wrapping at the ends.
    Range MoveToParagraph(bool forward);
    // A copy of the selection's paragraph with its return; null for the
    // empty paragraph at the end of the text.
    std::unique_ptr<OVQuireText> CopyCurrentParagraph();
    // The element type at the selection; 0 in a text that is no script.
    int GetCurrentElementType();
    // Deletes the selection's paragraph with its return as one undo step,
    // leaving the caret one character before.
    void DeleteCurrentParagraph();
    // Puts the copy in place of the selection's paragraph as one undo step,
    // leaving the caret before its return.
    void ReplaceCurrentParagraph(const OVQuireText& copy);
    int GetTextLength();

protected:
    OVTextDisplay* GetDisplay() const { return mDisplay; }
    // The pane's text; null without one.
    OVQuireText* GetText() const;

private:
    OVTextDisplay* mDisplay = nullptr;
    bool mPinned = false;
    std::map<std::string, OVSmartRanges<Range>> mIgnoreRanges;
};
