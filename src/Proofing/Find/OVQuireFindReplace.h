#pragma once

#include "OVFindReplace.h"

#include <memory>
#include <string>

class OVQuireText;
class OVTextDisplay;
class StUndoGroup;

// Find and replace over the text of the front document window's active text
// display. It holds no text: every operation looks the display up again, so
// one object always searches whatever window is in front. Without a display
// nothing is found, replaced or shown.
class OVQuireFindReplace : public OVFindReplace
{
public:
    OVQuireFindReplace();
    ~OVQuireFindReplace() override;

    // With wholeWord, the match must stand between boundary characters (or
    // at an end of the text), as GetCharAt reads them.
    bool IsAcceptableMatch(bool wholeWord, const OVGenericRange<int>& match) override;
    // {0, length}; {0x7FFFFFFF, 0} without a text.
    OVGenericRange<int> GetTextRange() override;
    // A blank without a text.
    char GetCharAt(int offset) override;
    // {0x7FFFFFFF, 0} without a display.
    OVGenericRange<int> GetSelection() override;
    void SelectRange(const OVRangeSpec& range) override;
    // Replaces the selection only when it is the find text, ignoring case and
    // straight or curly quotes; the replacement takes the found text's case.
    // One undo step.
    bool ReplaceFound(const std::string& replacement, const std::string& findText) override;
    // Scrolls the match into view, except while a replace-all has the text
    // locked.
    void DidSelectMatch() override;
    // A replace-all locks the text and is one undo step.
    void BeginReplaceAll() override;
    void EndReplaceAll() override;

    // The display manager's active text display, or null.
    virtual OVTextDisplay* GetTextDisplay();
    // The text behind that display, or null.
    OVQuireText* GetQuireText();

    // Whether the Mac OS Roman byte ends a whole word: white space,
    // punctuation other than the apostrophe and the curly single quotes, and
    // the curly double quotes. Bytes of 128 and above are classed by the Mac
    // OS Roman table.
    static bool IsBoundaryCharacter(unsigned char c);
    // Whether found text is the find text, ignoring case and straight or
    // curly quotes.
    static bool IsFindText(const std::string& found, const std::string& findText);

private:
    // Open from the start of a replace-all to its end.
    std::unique_ptr<StUndoGroup> mReplaceAllStep;
};
