/*
 * Keeps one mark per page and walks the pages whose mark is 0, forwards or backwards. The
 * constructor starts with every page selected, lets ParseRange replace that with the typed range,
 * then puts the walk on its first page. Selecting and deselecting go through Mark, which leaves
 * mCurrent alone, so after narrowing the selection a caller needs GoToFirst again, or the current
 * page may be one left out.
 */
#include "OVPageNavigator.h"

#include "OVQuireText.h"

#include <algorithm>
#include <cctype>

namespace {

// What the reader has behind it: nothing open, a '-' waiting for its end page, or a page held back
// because a '-' may still follow.
enum class PageRangeReadState
{
    kSeparatorSeen,
    kRangeOpen,
    kPagePending
};

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiLetterOrDigit(char c)
{
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

OVPageNavigator::OVPageNavigator(std::int32_t pageCount, bool backwards, const std::string& range,
                                 OVQuireText* text)
    : mMarks(static_cast<std::size_t>(std::max(pageCount, 0)), 0), mCurrent(0),
      mBackwards(backwards)
{
    ParseRange(range, text);
    GoToFirst();
}

OVPageNavigator::~OVPageNavigator() = default;

void OVPageNavigator::GoToFirst()
{
    if (mBackwards) {
        // With no pages this passes -1, which GoTo turns into no current page.
        GoTo(GetPageCount() - 1, true);
        return;
    }
    if (GetPageCount() == 0) {
        mCurrent = -1;
        return;
    }
    mCurrent = 0;
    if (!IsSelected(0))
        Next();
}

void OVPageNavigator::GoTo(std::int32_t index, bool skip)
{
    if (index < 0 || index >= GetPageCount()) {
        mCurrent = -1;
        return;
    }
    mCurrent = index;
    if (skip && !IsSelected(index))
        Next();
}

void OVPageNavigator::Next()
{
    // A finished walk stays finished; GoTo or GoToFirst starts it again.
    if (mCurrent == -1)
        return;
    const std::int32_t step = mBackwards ? -1 : 1;
    do {
        mCurrent += step;
        if (mCurrent < 0 || mCurrent >= GetPageCount()) {
            mCurrent = -1;
            return;
        }
    } while (!IsSelected(mCurrent));
}

bool OVPageNavigator::IsSelected(std::int32_t index) const
{
    return index >= 0 && index < GetPageCount() && mMarks[static_cast<std::size_t>(index)] == 0;
}

void OVPageNavigator::Select(std::int32_t index)
{
    Mark(index, index, 0);
}

void OVPageNavigator::Deselect(std::int32_t index)
{
    Mark(index, index, 1);
}

void OVPageNavigator::SelectRange(std::int32_t a, std::int32_t b)
{
    Mark(a, b, 0);
}

void OVPageNavigator::DeselectRange(std::int32_t a, std::int32_t b)
{
    Mark(a, b, 1);
}

std::int32_t OVPageNavigator::GetSelectedCount() const
{
    return static_cast<std::int32_t>(std::count(mMarks.begin(), mMarks.end(), 0));
}

void OVPageNavigator::Mark(std::int32_t a, std::int32_t b, int value)
{
    // The ends are sorted, then clipped. With 5 pages, 9 and 3 give 3 to 4, while 7 and 9 give 7
    // to 4, so the loop does not run.
    const std::int32_t first = std::max(std::min(a, b), 0);
    const std::int32_t last = std::min(std::max(a, b), GetPageCount() - 1);
    for (std::int32_t i = first; i <= last; ++i)
        mMarks[static_cast<std::size_t>(i)] = value;
}

// If labels are plain page numbers, "2-4,7" holds index 1, selects 1 to 3 at the "4", then holds 6
// and selects it at the end.
void OVPageNavigator::ParseRange(const std::string& range, OVQuireText* text)
{
    if (range.empty())
        return;
    DeselectRange(0, GetPageCount() - 1);
    // Starting at 0 makes a leading '-' count from the first page: "-3" selects indexes 0 to 2.
    std::int32_t pending = 0;
    PageRangeReadState state = PageRangeReadState::kSeparatorSeen;
    std::size_t at = 0;
    while (at < range.size()) {
        const char c = range[at];
        if (c == '-') {
            state = PageRangeReadState::kRangeOpen;
            ++at;
        } else if (IsAsciiDigit(c)) {
            // A label starts with a digit but may go on with letters, as in "12A".
            std::size_t end = at;
            while (end < range.size() && IsAsciiLetterOrDigit(range[end]))
                ++end;
            const std::string label = range.substr(at, end - at);
            at = end;
            const std::int32_t page = text ? text->GetPageFromLabel(label) : -1;
            // A label the text does not know, or one it maps past its pages,
            // ends the reading; what was selected so far stays.
            if (page < 0 || page >= GetPageCount())
                return;
            if (state == PageRangeReadState::kRangeOpen) {
                SelectRange(pending, page);
                state = PageRangeReadState::kSeparatorSeen;
            } else {
                pending = page;
                state = PageRangeReadState::kPagePending;
            }
        } else if (c == ',' || c == ' ') {
            if (state == PageRangeReadState::kPagePending)
                Select(pending);
            state = PageRangeReadState::kSeparatorSeen;
            ++at;
        } else {
            return;
        }
    }
    if (state == PageRangeReadState::kPagePending)
        Select(pending);
    else if (state == PageRangeReadState::kRangeOpen)
        SelectRange(pending, GetPageCount() - 1);
}
