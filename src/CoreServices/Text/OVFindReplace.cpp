#include "OVFindReplace.h"

#include "OVMacRoman.h"
#include "OVRangeSpec.h"

#include <algorithm>

namespace {

// Curly quotation marks of Mac OS Roman, found as their straight forms.
constexpr unsigned char kFindLeftDoubleQuote = 0xD2;
constexpr unsigned char kFindRightDoubleQuote = 0xD3;
constexpr unsigned char kFindLeftSingleQuote = 0xD4;
constexpr unsigned char kFindRightSingleQuote = 0xD5;

unsigned char Fold(unsigned char c, bool matchCase)
{
    if (c == kFindLeftSingleQuote || c == kFindRightSingleQuote)
        c = '\'';
    else if (c == kFindLeftDoubleQuote || c == kFindRightDoubleQuote)
        c = '"';
    // Letter case follows the Mac OS Roman table, so accented letters fold
    // too, whatever the process locale.
    return matchCase ? c : OVMacRoman::ToUpper(c);
}

} // namespace

OVFindReplace::OVFindReplace()
    : mSearchRange(-1, -1), mSkip{}, mCurrSearchPos(-1), mSearchLimit(-1), mReplaceStrDrift(0),
      mInstanceCount(0), mWrap(false)
{}

OVFindReplace::~OVFindReplace() = default;

void OVFindReplace::ReachedEndOfText() {}

void OVFindReplace::ReachedStartOfText() {}

void OVFindReplace::ReachedEndOfRange() {}

void OVFindReplace::ReachedStartOfRange() {}

void OVFindReplace::ResetSearch()
{
    mCurrSearchPos = GetSelection().mEnd;
    mSearchLimit = GetTextRange().mEnd;
    mReplaceStrDrift = 0;
    mInstanceCount = 0;
    mWrap = false;
    mSkip.fill(0);
}

std::string OVFindReplace::FoldFindText(const std::string& findText, bool matchCase)
{
    std::string folded(findText);
    for (char& c : folded)
        c = static_cast<char>(Fold(static_cast<unsigned char>(c), matchCase));
    return folded;
}

unsigned char OVFindReplace::FoldedCharAt(int offset, bool matchCase)
{
    return Fold(static_cast<unsigned char>(GetCharAt(offset)), matchCase);
}

void OVFindReplace::BuildSkipTable(const std::string& foldedFindText)
{
    const auto length = static_cast<int>(foldedFindText.size());
    // Entries are single bytes: a long find text gets shorter shifts, which
    // only makes the search slower, never miss a match.
    mSkip.fill(static_cast<unsigned char>(length));
    for (int i = 0; i < length; ++i)
        mSkip[static_cast<unsigned char>(foldedFindText[static_cast<std::size_t>(i)])] =
            static_cast<unsigned char>(length - 1 - i);
}

int OVFindReplace::FindMatch(const std::string& findText, bool matchCase, int direction)
{
    const std::string pattern = FoldFindText(findText, matchCase);
    BuildSkipTable(pattern);
    if (direction == kBackward)
        return FindBackward(pattern, matchCase);

    const OVGenericRange<int> text = GetTextRange();
    int pos = mCurrSearchPos;
    // The match already selected is not found again.
    const OVGenericRange<int> selection = GetSelection();
    if (pos == selection.mStart)
        pos = selection.mEnd;
    // A search that was never placed starts at the start of the text rather
    // than before it.
    pos = std::max(pos, text.mStart);
    mCurrSearchPos = pos;
    mSearchRange = {pos, mSearchLimit};

    const auto length = static_cast<int>(pattern.size());
    const int textEnd = text.mEnd;
    // No room for the pattern (or no text at all, whose range starts at the
    // largest offset): nothing to find, and no window to compute.
    if (pos > textEnd - length)
        return -1;
    int windowEnd = pos + length - 1;
    int e = length - 1;
    int i = windowEnd;
    for (;;) {
        if (i >= textEnd)
            return -1;
        const unsigned char t = FoldedCharAt(i, matchCase);
        if (t == static_cast<unsigned char>(pattern[static_cast<std::size_t>(e)])) {
            if (e == 0)
                return windowEnd - length + 1;
            --e;
            --i;
            continue;
        }
        windowEnd += std::max(1, e + 1 - length + mSkip[t]);
        if (windowEnd >= textEnd)
            return -1;
        e = length - 1;
        i = windowEnd;
    }
}

int OVFindReplace::FindBackward(const std::string& foldedFindText, bool matchCase)
{
    int pos = mCurrSearchPos;
    const OVGenericRange<int> selection = GetSelection();
    if (pos == selection.mEnd) {
        pos = selection.mStart;
        mCurrSearchPos = pos;
    }
    mSearchRange = {0, pos};

    // Only windows that lie wholly before pos.
    const auto length = static_cast<int>(foldedFindText.size());
    for (int i = pos - 1; i >= length - 1; --i) {
        int k = 0;
        while (k < length && FoldedCharAt(i - k, matchCase) ==
                                 static_cast<unsigned char>(
                                     foldedFindText[static_cast<std::size_t>(length - 1 - k)]))
            ++k;
        if (k == length)
            return i - length + 1;
    }
    return -1;
}

void OVFindReplace::PrepareWrap(int direction)
{
    mWrap = false;
    const OVGenericRange<int> text = GetTextRange();
    if (direction == kForward) {
        if (mSearchRange.mEnd == text.mEnd) {
            mSearchRange = text;
            mCurrSearchPos = text.mStart;
        } else {
            mSearchRange = {mSearchRange.mEnd, text.mEnd};
            mCurrSearchPos = mSearchRange.mStart;
        }
    } else {
        mSearchRange.mEnd = mSearchRange.mStart == text.mStart ? text.mEnd : mSearchRange.mStart;
        mSearchRange.mStart = text.mStart;
        mCurrSearchPos = mSearchRange.mEnd;
    }
}

bool OVFindReplace::FindNext(const std::string& findText, bool matchCase, bool wholeWord,
                             int direction, bool noWrap)
{
    if (findText.empty())
        return false;
    const bool wrapped = mWrap;
    if (wrapped)
        PrepareWrap(direction);

    const auto length = static_cast<int>(findText.size());
    for (;;) {
        const int p = FindMatch(findText, matchCase, direction);
        mCurrSearchPos = p;
        if (p == -1)
            break;
        const OVGenericRange<int> match(p, p + length);
        if (direction == kForward)
            mCurrSearchPos = p + length;
        // A rejected match is skipped; matches never overlap.
        if (IsAcceptableMatch(wholeWord, match)) {
            SelectRange(OVRangeSpec(match));
            DidSelectMatch();
            return true;
        }
    }

    if (noWrap || wrapped || mWrap)
        return false;
    const OVGenericRange<int> text = GetTextRange();
    if (direction == kForward) {
        if (mSearchRange.mEnd == text.mEnd)
            ReachedEndOfText();
        else
            ReachedEndOfRange();
    } else {
        if (mSearchRange.mStart == text.mStart)
            ReachedStartOfText();
        else
            ReachedStartOfRange();
    }
    // The second search starts by wrapping and does not ask again.
    if (mWrap)
        return FindNext(findText, matchCase, wholeWord, direction, noWrap);
    return false;
}

bool OVFindReplace::ReplaceSelection(const std::string& findText, const std::string& replacement)
{
    if (findText.empty())
        return false;
    const int endBefore = GetTextRange().mEnd;
    ReplaceFound(replacement, findText);
    const int change = GetTextRange().mEnd - endBefore;
    mCurrSearchPos += change;
    mSearchLimit += change;
    mInstanceCount = 1;
    return true;
}

int OVFindReplace::ReplaceAll(const std::string& findText, const std::string& replacement,
                              bool matchCase, bool wholeWord)
{
    if (findText.empty())
        return 0;
    BeginReplaceAll();

    const OVGenericRange<int> searchRange = mSearchRange;
    const int remembered = mCurrSearchPos;
    mCurrSearchPos = 0;
    mInstanceCount = 0;
    mSearchRange = GetTextRange();
    SelectRange(OVRangeSpec(0, 0));

    while (FindNext(findText, matchCase, wholeWord, kForward, true)) {
        // The change is measured, not assumed: a text that refuses the edit
        // must not be searched at the same place for ever.
        const int endBefore = GetTextRange().mEnd;
        const bool replaced = ReplaceFound(replacement, findText);
        const int change = GetTextRange().mEnd - endBefore;
        // Replacements before the remembered position move it; one that
        // ends right at it counts as before it, or the caret would end up
        // inside the new text.
        if (mCurrSearchPos <= remembered + mReplaceStrDrift)
            mReplaceStrDrift += change;
        mCurrSearchPos += change;
        if (replaced)
            ++mInstanceCount;
    }

    mCurrSearchPos = remembered + mReplaceStrDrift;
    mSearchRange = searchRange;
    EndReplaceAll();
    SelectRange(OVRangeSpec(mCurrSearchPos, mCurrSearchPos));
    DidSelectMatch();
    return mInstanceCount;
}
