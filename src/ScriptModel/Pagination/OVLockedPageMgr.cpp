/*
 * Keeps page numbers fixed once pages are locked: each run in the list is the start of a locked
 * page, with a lock level and an index from which its label is worked out. The first lock puts the
 * pages at level 0; later locks put pages added between them at deeper levels, labelled with
 * letters. ShiftPositions moves the starts for an edit and merges pages that collapsed, and
 * FillPageLabels stores labels so that later numbering leaves them alone. Several searches stop
 * early, so the list must stay in ascending order of position.
 */
#include "OVLockedPageMgr.h"

#include "OVDeletionMgr.h"
#include "OVDialogFactory.h"
#include "OVKey.h"
#include "OVMultiPageText.h"
#include "OVNamedValue.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVPageRangeSpec.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVRelockPageDialog.h"
#include "OVSPText.h"
#include "OVStreamObjectVector.h"
#include "OVStringResourceMgr.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"

#include <algorithm>
#include <climits>

namespace {

// 'A' and the letters after it, for the index of a page in a row of added
// pages; the byte wraps for damaged indices instead of overflowing.
char PageLetter(std::int64_t index)
{
    return static_cast<char>(static_cast<unsigned char>(('A' + index) & 0xFF));
}

// The part of a label before its "-", or the whole label.
std::string RangeFirst(const std::string& label)
{
    return label.substr(0, label.find('-'));
}

// The part of a label after its "-", or the whole label.
std::string RangeLast(const std::string& label)
{
    const std::size_t dash = label.find('-');
    return dash == std::string::npos ? label : label.substr(dash + 1);
}

} // namespace

OVLockedPageMgr::OVLockedPageMgr() : mSPText(nullptr) {}

OVLockedPageMgr::~OVLockedPageMgr()
{
    mSPText = nullptr;
}

void OVLockedPageMgr::Read(OVIStream& stream)
{
    std::vector<OVPageRun> runs;
    OVStreamObjectVector<OVPageRun> list(&runs);
    ReadNamedObject(stream, "LockedPages", list);
    // Write ends a list that isn't empty with this marker. It is taken off here, since as a run it
    // would count as one more locked page.
    const OVPageRun marker(kEndMarkerPosition, -1, -1, "");
    if (!runs.empty() && runs.back().IsSamePage(marker))
        runs.pop_back();
    mLockedPagesList = std::move(runs);
    FillPageLabels();
}

void OVLockedPageMgr::Write(OVOStream& stream)
{
    std::vector<OVPageRun> runs = mLockedPagesList;
    if (!runs.empty())
        runs.emplace_back(kEndMarkerPosition, -1, -1, "");
    OVStreamObjectVector<OVPageRun> list(&runs);
    WriteNamedObject(stream, "LockedPages", list);
}

std::int32_t OVLockedPageMgr::GetLockedPageCount() const
{
    return static_cast<std::int32_t>(mLockedPagesList.size());
}

OVPageRun OVLockedPageMgr::GetRunAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mLockedPagesList.size())
        return OVPageRun();
    return mLockedPagesList[static_cast<std::size_t>(index)];
}

void OVLockedPageMgr::SetLockedPagesList(const std::vector<OVPageRun>& runs)
{
    mLockedPagesList = runs;
    FillPageLabels();
}

std::int64_t OVLockedPageMgr::GetFirstPageNumber() const
{
    if (const auto* paged = dynamic_cast<const OVMultiPageText*>(mSPText))
        return static_cast<std::int64_t>(paged->GetHeaderMgr().GetFirstPageNumber()) + 1;
    return 1;
}

std::int64_t OVLockedPageMgr::GetPageIndex(std::int32_t offset, bool layOut) const
{
    if (mSPText)
        return mSPText->GetPageOfOffset(OVTextPosition(offset), layOut);
    // Without a text the runs stand in for the pages: with starts 0, 100 and 200, offset 150 has
    // two starts at or before it and so page index 1. An offset ahead of them all gives 0, not -1.
    std::int64_t starts = 0;
    for (const OVPageRun& run : mLockedPagesList) {
        if (run.GetPosition() != -1 && run.GetPosition() <= offset)
            ++starts;
    }
    return std::max<std::int64_t>(starts - 1, 0);
}

// Counts the runs behind this one, up to the first of a lower level, that share its level and
// index, or with nextLevel those one level deeper with index 0. They would otherwise carry the
// same letter, so the labels put an 'a' in front for each.
std::int64_t OVLockedPageMgr::CountFollowing(std::size_t run, bool nextLevel) const
{
    const std::int64_t level =
        static_cast<std::int64_t>(mLockedPagesList[run].GetLockLevel()) + (nextLevel ? 1 : 0);
    const std::int32_t index = nextLevel ? 0 : mLockedPagesList[run].GetLevelIndex();
    std::int64_t count = 0;
    for (std::size_t i = run + 1; i < mLockedPagesList.size(); ++i) {
        const OVPageRun& other = mLockedPagesList[i];
        if (other.GetLockLevel() < level)
            break;
        if (other.GetLockLevel() == level && other.GetLevelIndex() == index)
            ++count;
    }
    return count;
}

// Walks back from the run, taking a letter for each level and the number from the nearest run of
// level 0. With first 1, a run of level 1 and index 0 behind one of level 0 and index 4 gives
// "5A"; when another run of level 1 and index 0 follows, CountFollowing finds 1 and the label is
// "5aA". A stored label wins, and level -1 gives an empty one.
std::string OVLockedPageMgr::GetRunLabel(std::size_t run, std::int64_t first) const
{
    if (!mLockedPagesList[run].GetPageLabel().empty())
        return mLockedPagesList[run].GetPageLabel();
    std::string label;
    std::int64_t wanted = mLockedPagesList[run].GetLockLevel();
    for (std::size_t i = run + 1; i-- > 0 && wanted >= 0;) {
        const OVPageRun& page = mLockedPagesList[i];
        if (page.GetLockLevel() != wanted)
            continue;
        if (wanted == 0) {
            label.insert(0, std::to_string(page.GetLevelIndex() + first));
            break;
        }
        label.insert(0, 1, PageLetter(page.GetLevelIndex()));
        label.insert(0, static_cast<std::size_t>(CountFollowing(i, false)), 'a');
        --wanted;
    }
    return label;
}

bool OVLockedPageMgr::IsLockedPageStart(std::int32_t offset) const
{
    return std::any_of(mLockedPagesList.begin(), mLockedPagesList.end(),
                       [offset](const OVPageRun& run) { return run.GetPosition() == offset; });
}

bool OVLockedPageMgr::IsLockedPageStartAt(const OVTextPosition& position) const
{
    if (!mSPText)
        return false;
    const std::int32_t offset = mSPText->GetOffset(position);
    for (const OVPageRun& run : mLockedPagesList) {
        if (run.GetPosition() == offset)
            return true;
        if (run.GetPosition() > offset)
            return false;
    }
    return false;
}

// Searches from the second run on, so the first run is never the answer. The first start past
// after and not ahead of the range decides: with starts 0, 100 and 200, after 100 and a range of
// 50 to 180 it is 200, which lies past the range, so the answer is -1.
std::int32_t OVLockedPageMgr::FindNextLockedStart(std::int32_t after,
                                                  const OVRangeSpec& range) const
{
    if (mLockedPagesList.size() < 2 || !mSPText)
        return -1;
    const OVGenericRange<int> resolved = mSPText->GetRange(range);
    for (std::size_t i = 1; i < mLockedPagesList.size(); ++i) {
        const std::int32_t position = mLockedPagesList[i].GetPosition();
        if (position == -1 || position <= after || position < resolved.mStart)
            continue;
        return position < resolved.mEnd ? position : -1;
    }
    return -1;
}

std::int32_t OVLockedPageMgr::GetPageRevisionIndex(std::int32_t offset) const
{
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    if (!script)
        return -1;
    for (const OVPageRun& run : mLockedPagesList)
        if (run.GetPosition() == offset)
            return script->GetTextData().mRevisionMgr.FindRevisionIndex(
                run.GetRevisionIDAtPageCreation());
    return -1;
}

bool OVLockedPageMgr::RefusesKey(const OVKey& key) const
{
    constexpr int kBackspaceKey = 0x20005;
    constexpr int kForwardDeleteKey = 0x20006;
    const int id = key.GetId();
    if (mSPText == nullptr || (id != kBackspaceKey && id != kForwardDeleteKey))
        return false;
    const OVGenericRange<int> selection = mSPText->GetSelection();
    if (selection.mStart != selection.mEnd)
        return false;
    // Both keys would remove the character just ahead of a locked start. For a start at 120,
    // backspace is refused with the caret at 120 and forward delete with it at 119.
    return IsLockedPageStart(id == kForwardDeleteKey ? selection.mStart + 1 : selection.mStart);
}

std::string OVLockedPageMgr::GetPageLabelAt(std::int32_t offset, bool layOut) const
{
    if (mLockedPagesList.empty())
        return "";
    const std::int64_t first = GetFirstPageNumber();
    const std::size_t count = mLockedPagesList.size();
    // r becomes the last placed run at or before the offset, or 0 without one; n becomes the first
    // run past it, or count when there is none.
    std::size_t r = 0;
    std::size_t n = count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t position = mLockedPagesList[i].GetPosition();
        if (position > offset) {
            n = i;
            break;
        }
        if (position != -1)
            r = i;
    }
    const std::int64_t pr = GetPageIndex(mLockedPagesList[r].GetPosition(), layOut);
    const std::int64_t po = GetPageIndex(offset, layOut);
    if (pr == po) {
        if (po == 0 && r != 0)
            return std::to_string(first) + "-" +
                   std::to_string(static_cast<std::int64_t>(r) + first - 1);
        std::string label = GetRunLabel(r, first);
        // A page that holds several locked starts shows their range.
        std::size_t last = r;
        for (std::size_t i = r + 1; i < count; ++i) {
            const std::int32_t position = mLockedPagesList[i].GetPosition();
            if (position == -1)
                continue;
            // The first run on a later page ends the range: locked pages 3, 4 and 5 starting on
            // one page give "3-5".
            if (GetPageIndex(position, layOut) != po)
                break;
            last = i;
        }
        if (last != r)
            label += "-" + GetRunLabel(last, first);
        return label;
    }
    // Behind the last locked start the pages go on counting from its index: with index 9 on page
    // index 9, an offset on page index 11 and first 1, this is 9 + 1 - 9 + 11 + 1 - 1 = 12.
    if (n == count)
        // A level index read from a file may be as large as an int holds.
        return std::to_string(static_cast<std::int64_t>(mLockedPagesList[r].GetLevelIndex()) + 1 -
                              pr + po + first - 1);
    std::size_t q = n;
    if (n != 0 && mLockedPagesList[n].GetPosition() != -1)
        q = n - 1;
    // A page between two locked starts takes the label of the run before it plus a letter. Two
    // pages past locked page 5 that is letter index 1 and "5B"; where a locked 5A already follows,
    // CountFollowing adds an 'a' and the first added page is "5aA".
    std::string label = GetRunLabel(q, first);
    label.append(static_cast<std::size_t>(CountFollowing(q, true)), 'a');
    label += PageLetter(po - pr - 1);
    return label;
}

// Labels already stored stay, which keeps a locked page's number through later locks. Runs without
// a position go only after the loop, because CountFollowing still counts them for the labels of
// runs ahead of them.
void OVLockedPageMgr::FillPageLabels()
{
    for (OVPageRun& run : mLockedPagesList) {
        // Runs without a position are being merged away and are dropped below.
        if (run.GetPageLabel().empty() && run.GetPosition() >= 0)
            run.SetPageLabel(GetPageLabelAt(run.GetPosition()));
    }
    std::erase_if(mLockedPagesList, [](const OVPageRun& run) { return run.GetPosition() < 0; });
}

// Walks the pages from the first and compares numbers before whole labels. A number no page
// carries gives the last page before the first higher one: for 9 with pages 8 and 10, the start of
// page 8. The answer is -1 when the first page is already higher or the text ends without a match
// or a higher number.
std::int32_t OVLockedPageMgr::FindPageStartByLabel(const std::string& label) const
{
    if (!mSPText)
        return -1;
    const int wanted = StringToInt(label);
    std::int32_t previous = -1;
    for (std::int32_t page = 0; page < INT_MAX; ++page) {
        const std::int32_t start = mSPText->GetRange(OVPageRangeSpec(page)).mStart;
        // Past the last page every page starts at the end of the text.
        if (page > 0 && start == previous)
            return -1;
        const std::string pageLabel = GetPageLabelAt(start, true);
        if (StringToInt(pageLabel) > wanted)
            return previous;
        if (EqualsNoCase(pageLabel, label))
            return start;
        previous = start;
    }
    return -1;
}

// A positive delta is text inserted at the offset, a negative one text deleted behind it. For -10
// at 100, starts at 105 and 110 become 100 and one at 130 becomes 120. A start on the offset
// itself stays, so text inserted there joins that page.
void OVLockedPageMgr::ShiftPositions(std::int32_t delta, std::int32_t offset)
{
    // Runs read from a file may stand anywhere: the arithmetic is kept
    // inside the int range.
    const long long deletedEnd = static_cast<long long>(offset) - std::min<long long>(delta, 0);
    for (OVPageRun& run : mLockedPagesList) {
        const std::int32_t position = run.GetPosition();
        if (position == -1 || position <= offset)
            continue;
        long long moved = static_cast<long long>(position) + delta;
        if (delta < 0 && position < deletedEnd)
            moved = offset;
        run.SetPosition(static_cast<std::int32_t>(std::clamp<long long>(moved, 0, INT_MAX)));
    }
    MergeCollapsedPages();
}

// A page has collapsed when its start equals the next run's or the end of the text. Its number
// goes into the label of the run before: starts 0, 100 and 100 labelled 1, 2 and 3 become "1-2" at
// 0 and 3 at 100. The last remaining run is never merged away.
void OVLockedPageMgr::MergeCollapsedPages()
{
    const std::int32_t length = mSPText ? mSPText->GetTextLength() : INT_MAX;
    bool filled = false;
    std::size_t i = 0;
    while (mLockedPagesList.size() >= 2 && i < mLockedPagesList.size()) {
        const std::int32_t position = mLockedPagesList[i].GetPosition();
        const bool sameAsNext =
            i + 1 < mLockedPagesList.size() && mLockedPagesList[i + 1].GetPosition() == position;
        if (!sameAsNext && position != length) {
            ++i;
            continue;
        }
        if (!filled) {
            // The merged labels are built from every run's label; filling
            // may drop runs, so the walk looks at this index again.
            filled = true;
            FillPageLabels();
            continue;
        }
        if (i == 0) {
            OVPageRun& next = mLockedPagesList[1];
            next.SetPageLabel(RangeFirst(mLockedPagesList[0].GetPageLabel()) + "-" +
                              RangeLast(next.GetPageLabel()));
        } else {
            OVPageRun& before = mLockedPagesList[i - 1];
            before.SetPageLabel(RangeFirst(before.GetPageLabel()) + "-" +
                                RangeLast(mLockedPagesList[i].GetPageLabel()));
        }
        // The index stays, since the following run has moved into this place and may have
        // collapsed too. A "1-2" ahead of it then grows to "1-3", as RangeFirst drops the old end.
        mLockedPagesList.erase(mLockedPagesList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool OVLockedPageMgr::HasAPages() const
{
    return std::any_of(mLockedPagesList.begin(), mLockedPagesList.end(),
                       [](const OVPageRun& run) { return run.GetLockLevel() > 0; });
}

std::int32_t OVLockedPageMgr::GetMaxLockLevel() const
{
    std::int32_t level = -1;
    for (const OVPageRun& run : mLockedPagesList)
        level = std::max(level, run.GetLockLevel());
    return level;
}

std::int32_t OVLockedPageMgr::GetMaxLevelIndex() const
{
    // Only the first lock's indices count pages; an A-page's index is its
    // place in a row.
    std::int32_t index = -1;
    for (const OVPageRun& run : mLockedPagesList) {
        if (run.GetLockLevel() == 0)
            index = std::max(index, run.GetLevelIndex());
    }
    // Gives -1 without a run of level 0, so that callers adding one begin at index 0.
    return index;
}

bool OVLockedPageMgr::HasPageNumber(const std::string& label) const
{
    return std::any_of(mLockedPagesList.begin(), mLockedPagesList.end(),
                       [&label](const OVPageRun& run) { return run.GetPageLabel() == label; });
}

std::int32_t OVLockedPageMgr::GetPageStart(std::int32_t page) const
{
    return mSPText->GetRange(OVPageRangeSpec(page)).mStart;
}

std::int32_t OVLockedPageMgr::FindRunAtOrBefore(std::int32_t offset, bool withUnplaced) const
{
    std::int32_t found = -1;
    for (std::size_t i = 0; i < mLockedPagesList.size(); ++i) {
        const std::int32_t position = mLockedPagesList[i].GetPosition();
        if (position == -1 && !withUnplaced)
            continue;
        if (position > offset)
            break;
        found = static_cast<std::int32_t>(i);
    }
    return found;
}

std::int32_t OVLockedPageMgr::GetPageHighestRevision(std::int32_t page) const
{
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    if (!script)
        return -1;
    const OVGenericRange<int> pageRange = script->GetRange(OVPageRangeSpec(page));
    // The range begins at the locked start at or before the page, so for a page added behind it
    // the text of that locked page counts too.
    const std::int32_t run = FindRunAtOrBefore(pageRange.mStart, false);
    const std::int32_t start = run < 0 ? pageRange.mStart : mLockedPagesList[run].GetPosition();
    const OVGenericRange<int> range{start, std::max(start, pageRange.mEnd)};
    const OVRevisionMgr& revisions = script->GetTextData().mRevisionMgr;
    std::int32_t highest = revisions.GetHighestRevisionIndex(*script, range);
    if (const OVDeletionMgr* deletions = script->GetDeletionMgr())
        highest = std::max(highest, deletions->GetHighestDeletionRevisionIndex(revisions, range));
    return highest;
}

void OVLockedPageMgr::LockPages()
{
    if (!mSPText)
        return;
    const std::int32_t pages = mSPText->GetPageCount(true);
    // The first lock numbers the pages straight through at level 0. A later one only adds the
    // starts not yet locked, and AssignLevels waits until all are in, because it numbers
    // neighbouring new runs as one row.
    if (mLockedPagesList.empty()) {
        for (std::int32_t page = 0; page < pages; ++page)
            mLockedPagesList.emplace_back(GetPageStart(page), page, 0, "");
    } else {
        for (std::int32_t page = 0; page < pages; ++page)
            LockPageAt(GetPageStart(page));
        AssignLevels();
    }
    FillPageLabels();
}

void OVLockedPageMgr::LockPageAt(std::int32_t start)
{
    if (IsLockedPageStart(start))
        return;
    OVPageRun run(start, -1, -1, "");
    std::int32_t revisionID = -1;
    if (const auto* script = dynamic_cast<const OVSPText*>(mSPText)) {
        const std::int32_t page = mSPText->GetPageOfOffset(OVTextPosition(start), true);
        // Worked out before the run joins the list: GetPageHighestRevision measures from the
        // locked start at or before the page, and the new run would cut that range short.
        revisionID = script->GetTextData().mRevisionMgr.GetRevisionID(GetPageHighestRevision(page));
    }
    run.SetRevisionIDAtPageCreation(revisionID);
    const auto next =
        std::find_if(mLockedPagesList.begin(), mLockedPagesList.end(),
                     [start](const OVPageRun& other) { return other.GetPosition() > start; });
    // A page ahead of a locked one keeps level -1 and waits for AssignLevels. One behind them all
    // carries the plain numbering on at level 0: after index 9 it gets 10.
    if (next != mLockedPagesList.end()) {
        mLockedPagesList.insert(next, run);
        return;
    }
    run.SetLockLevel(0);
    run.SetLevelIndex(GetMaxLevelIndex() + 1);
    mLockedPagesList.push_back(run);
}

// New runs go one level deeper than the last run that already had a level, counted from 0. Levels
// 0, -1, -1, 0 become 0, 1, 1, 0, the new runs with indices 0 and 1: behind page 5 they are 5A and
// 5B. Behind a locked 5A a new run gets level 2, giving 5AA.
void OVLockedPageMgr::AssignLevels()
{
    std::int32_t level = 0;
    std::int32_t counter = 0;
    for (OVPageRun& run : mLockedPagesList) {
        if (run.GetLockLevel() == -1) {
            run.SetLockLevel(level + 1);
            run.SetLevelIndex(counter++);
        } else {
            level = run.GetLockLevel();
            counter = 0;
        }
    }
}

// Starts up to and including the offset keep their locks. The pages behind it are locked afresh at
// level 0, their indices going on from the highest left: with 0 to 3 left, the next page gets 4.
void OVLockedPageMgr::RelockPages(const OVTextPosition& position)
{
    if (!mSPText)
        return;
    const std::int32_t pages = mSPText->GetPageCount(true);
    const std::int32_t offset = mSPText->GetOffset(position);
    std::erase_if(mLockedPagesList,
                  [offset](const OVPageRun& run) { return run.GetPosition() > offset; });
    mSPText->InvalidateRange(kDocumentRangeSpec);
    std::int32_t index = GetMaxLevelIndex();
    const std::int32_t current = mSPText->GetPageOfOffset(OVTextPosition(offset), true);
    for (std::int32_t page = current + 1; page < pages; ++page)
        mLockedPagesList.emplace_back(GetPageStart(page), ++index, 0, "");
    FillPageLabels();
}

void OVLockedPageMgr::AdjustCurrentLockedPage(const OVTextPosition& position)
{
    if (!mSPText || mLockedPagesList.empty())
        return;
    const std::int32_t offset = mSPText->GetOffset(position);
    const std::int32_t first = std::max(FindRunAtOrBefore(offset, false), 0);
    // Offers the run at or before the offset and the ones after it up to the first past it: with
    // starts 0, 100, 200 and 300 and offset 150, the pages at 100 and 200.
    std::int32_t last = first;
    for (std::size_t i = static_cast<std::size_t>(first) + 1; i < mLockedPagesList.size(); ++i) {
        last = static_cast<std::int32_t>(i);
        if (mLockedPagesList[i].GetPosition() > offset)
            break;
    }
    std::vector<std::string> labels;
    const std::int64_t firstNumber = GetFirstPageNumber();
    for (std::int32_t i = first; i <= last; ++i)
        labels.push_back(GetRunLabel(static_cast<std::size_t>(i), firstNumber));
    const OVRelockPageDialog::Choice choice = OVRelockPageDialog::Choose(labels);
    if (choice.mResponse != OVRelockPageDialog::kOK || choice.mIndex < 0 ||
        choice.mIndex > last - first)
        return;
    const std::size_t chosen = static_cast<std::size_t>(first + choice.mIndex);
    OVPageRun& run = mLockedPagesList[chosen];
    const std::int32_t start =
        mSPText
            ->GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(offset)))
            .mStart;
    // Page starts stay in order: a page cannot start before the locked page
    // ahead of it or after the one behind it.
    const bool beforePrevious = chosen > 0 && start <= mLockedPagesList[chosen - 1].GetPosition();
    const bool afterNext = chosen + 1 < mLockedPagesList.size() &&
                           start >= mLockedPagesList[chosen + 1].GetPosition() &&
                           mLockedPagesList[chosen + 1].GetPosition() != -1;
    // The page of level 0 and index 0 cannot be moved. With neighbours at 100 and 300, a start of
    // 100 or 300 is refused as well, since two pages would share it.
    if ((run.GetLockLevel() == 0 && run.GetLevelIndex() == 0) || beforePrevious || afterNext) {
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
    } else {
        run.SetPosition(start);
    }
    mSPText->InvalidateRange(kDocumentRangeSpec);
}

// Only runs of the same level change; deeper ones are passed over, and the first of a lower level
// ends the row. Stored labels are untouched, so the change shows only in labels worked out
// afterwards.
void OVLockedPageMgr::ShiftFollowingIndices(std::size_t run, std::int32_t delta)
{
    const std::int32_t level = mLockedPagesList[run].GetLockLevel();
    for (std::size_t i = run + 1; i < mLockedPagesList.size(); ++i) {
        OVPageRun& other = mLockedPagesList[i];
        if (other.GetLockLevel() < level)
            break;
        if (other.GetLockLevel() == level)
            other.SetLevelIndex(other.GetLevelIndex() + delta);
    }
}

void OVLockedPageMgr::AddLockedPageAt(const OVTextPosition& position)
{
    if (!mSPText)
        return;
    const std::int32_t offset = mSPText->GetOffset(position);
    if (IsLockedPageStart(offset))
        return;
    // Finds the run to insert before and, for a start behind them all, the highest index of level
    // 0, so that the new page goes on counting: after 9 it gets 10, and in an empty list 0.
    std::int32_t before = -1;
    std::int32_t highest = -1;
    std::size_t next = mLockedPagesList.size();
    for (std::size_t i = 0; i < mLockedPagesList.size(); ++i) {
        const OVPageRun& run = mLockedPagesList[i];
        if (run.GetPosition() > offset) {
            next = i;
            break;
        }
        before = static_cast<std::int32_t>(i);
        if (run.GetLockLevel() == 0)
            highest = std::max(highest, run.GetLevelIndex());
    }
    if (next < mLockedPagesList.size()) {
        const std::int32_t level = before < 0 ? 0 : mLockedPagesList[before].GetLockLevel();
        const OVPageRun added(offset, mLockedPagesList[next].GetLevelIndex(), level, "");
        mLockedPagesList.insert(mLockedPagesList.begin() + static_cast<std::ptrdiff_t>(next),
                                added);
        ShiftFollowingIndices(next, 1);
    } else {
        mLockedPagesList.emplace_back(offset, highest + 1, 0, "");
    }
    FillPageLabels();
    mSPText->InvalidateRange(kSelectionRangeSpec);
}

void OVLockedPageMgr::UnlockPageAt(const OVTextPosition& position)
{
    if (!mSPText || mLockedPagesList.empty())
        return;
    const std::int32_t run = FindRunAtOrBefore(mSPText->GetOffset(position), false);
    if (run <= 0) {
        // The first locked page begins the text: the pages cannot lose it.
        OVDialogFactory::ShowMessageBox(GetResourceString(kOrvaneLockedPageChangeStr), "",
                                        OVDialogFactory::kOKButtons, kStopDialogType);
        return;
    }
    // Comes before the erase, because the shift reads the level of the run at this index.
    ShiftFollowingIndices(static_cast<std::size_t>(run), -1);
    mLockedPagesList.erase(mLockedPagesList.begin() + run);
    mSPText->InvalidateRange(kSelectionRangeSpec);
}

// Without all, only the deepest level goes: of levels 0, 1 and 2 the runs of level 2. When level 0
// is the deepest, the whole list is cleared either way.
void OVLockedPageMgr::UnlockPages(bool all)
{
    const std::int32_t level = GetMaxLockLevel();
    if (!all && level > 0) {
        std::erase_if(mLockedPagesList,
                      [level](const OVPageRun& run) { return run.GetLockLevel() == level; });
        return;
    }
    mLockedPagesList.clear();
}

void OVLockedPageMgr::EditLockedPageNumber(const OVTextPosition& position, const std::string& label)
{
    if (!mSPText)
        return;
    const std::int32_t run = FindRunAtOrBefore(mSPText->GetOffset(position), true);
    // GetRunLabel prefers a stored label to the worked-out one. An empty label is filled in again
    // by the next FillPageLabels.
    if (run >= 0)
        mLockedPagesList[static_cast<std::size_t>(run)].SetPageLabel(label);
}
