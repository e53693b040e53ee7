#pragma once

#include "OVGenericRange.h"

#include <array>
#include <string>

class OVRangeSpec;

// The search engine behind finding and replacing in one text: forwards with
// Boyer-Moore bad-character skipping, or backwards; straight and curly
// quotation marks count as the same character, and letter case is folded
// unless it must match. It keeps its place between calls, offers to wrap at
// either end and counts replacements. All access to the text goes through
// the pure operations, which the text-object subclass implements.
class OVFindReplace
{
public:
    static constexpr int kForward = 0;
    static constexpr int kBackward = 1;

    OVFindReplace();
    virtual ~OVFindReplace();

    OVFindReplace(const OVFindReplace&) = delete;
    OVFindReplace& operator=(const OVFindReplace&) = delete;

    // Whether the match may be reported; with wholeWord set only when it
    // stands as a whole word.
    virtual bool IsAcceptableMatch(bool wholeWord, const OVGenericRange<int>& match) = 0;
    // The searchable text, {0, number of characters} for a text object.
    virtual OVGenericRange<int> GetTextRange() = 0;
    virtual char GetCharAt(int offset) = 0;
    virtual OVGenericRange<int> GetSelection() = 0;
    // Selects the range and shows it.
    virtual void SelectRange(const OVRangeSpec& range) = 0;
    // Replaces the current selection by the replacement; nothing when the
    // find text is empty. Answers whether the text was replaced, so that a
    // replace-all counts only what it changed.
    virtual bool ReplaceFound(const std::string& replacement, const std::string& findText) = 0;
    // A failed search ended at an end of the text, or of the range it had
    // (after a wrap). A subclass asks whether to go on from the other end
    // and calls SetWrap(true) to accept; the base does nothing.
    virtual void ReachedEndOfText();
    virtual void ReachedStartOfText();
    virtual void ReachedEndOfRange();
    virtual void ReachedStartOfRange();
    // A match, or the caret after a replace-all, has just been selected.
    virtual void DidSelectMatch() = 0;
    // Around a replace-all: the text object locks and unlocks its display.
    virtual void BeginReplaceAll() = 0;
    virtual void EndReplaceAll() = 0;

    // The next search starts at the end of the selection.
    void ResetSearch();
    // Searches forwards (kForward) or backwards (kBackward) and selects the
    // match. With noWrap the wrap hooks are not asked.
    bool FindNext(const std::string& findText, bool matchCase, bool wholeWord, int direction,
                  bool noWrap);
    // Replaces the selection, which should be the current match, and moves
    // the remembered positions by the change of length. False for an empty
    // find text.
    bool ReplaceSelection(const std::string& findText, const std::string& replacement);
    // Replaces every acceptable match in the text; the selection ends up as
    // a caret at the remembered position, moved by the replacements before
    // it. Answers the number of matches actually replaced: one the text
    // object declined is not counted.
    int ReplaceAll(const std::string& findText, const std::string& replacement, bool matchCase,
                   bool wholeWord);

    OVGenericRange<int> GetSearchRange() const { return mSearchRange; }
    int GetCurrSearchPos() const { return mCurrSearchPos; }
    int GetSearchLimit() const { return mSearchLimit; }
    int GetReplaceStrDrift() const { return mReplaceStrDrift; }
    int GetInstanceCount() const { return mInstanceCount; }
    bool GetWrap() const { return mWrap; }

protected:
    void SetWrap(bool wrap) { mWrap = wrap; }

private:
    // The find text as compared: quotation marks straightened and, unless
    // case is matched, letters upper-cased.
    static std::string FoldFindText(const std::string& findText, bool matchCase);
    unsigned char FoldedCharAt(int offset, bool matchCase);
    void BuildSkipTable(const std::string& foldedFindText);
    // The start of the next match, or -1.
    int FindMatch(const std::string& findText, bool matchCase, int direction);
    int FindBackward(const std::string& foldedFindText, bool matchCase);
    void PrepareWrap(int direction);

    OVGenericRange<int> mSearchRange;
    std::array<unsigned char, 256> mSkip;
    int mCurrSearchPos;
    int mSearchLimit;
    int mReplaceStrDrift;
    int mInstanceCount;
    bool mWrap;
};
