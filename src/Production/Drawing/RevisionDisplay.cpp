/*
 * Decides which revision a run, a line and a page show, and draws the mark beside a line. The
 * steps are linked through the text object: while runs are drawn, ApplyRevisionDisplay may leave a
 * line revision there, which GetLineRevision takes, ShouldDrawLineMark tests and DrawRevisionMark
 * draws. The runs of a line must therefore be drawn before its mark is chosen.
 */
#include "RevisionDisplay.h"

#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVLockedPageMgr.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "TextRevisionStyleHandler.h"

#include <algorithm>
#include <utility>

namespace {

// Room left between the mark and the mark position's box edge.
constexpr int kRevisionMarkPadding = 5;
constexpr int kRevisionMarkFontSize = 12;
constexpr int kRightAligned = 2;

} // namespace

void ApplyRevisionDisplay(OVSPText& text, ScriptRunDrawInfo& info, std::int32_t shownID,
                          std::int32_t runID, std::int32_t offset,
                          TextRevisionStyleHandler& handler)
{
    const OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    if (revisions.GetRevisionShown() == OVRevisionMgr::kShowPageRevision)
        shownID = handler.GetShownRevision(text, offset);
    if (runID == shownID || revisions.GetShowAllRevisions())
        handler.ApplyRevisionStyle(info, runID);
    else if (revisions.GetShowAllRevisionMarks())
        handler.SetLineRevision(text, runID);
}

std::int32_t GetLineRevision(OVSPText& text, std::int32_t start, std::int32_t end)
{
    const std::int32_t drawn = text.GetRevisionStyle();
    // Cleared before any return, so that the next line cannot inherit this line's revision.
    text.SetRevisionStyle(-1);
    if (drawn != -1)
        return drawn;
    const OVDeletionMgr* deletions = text.GetDeletionMgr();
    if (!deletions)
        return -1;
    if (const OVDeletionRun* run = deletions->FindDeletionRunInRange(-1, {start, end}))
        return run->GetRevisionID();
    // Text deleted at the very end, or a place past it, marks the last line.
    const std::int32_t length = text.GetTextLength();
    // The half-open range cannot hold a deletion at its own end: with a text of 120 characters, a
    // run at offset 120 lies outside [100, 120) and is found only here.
    if (end >= length)
        for (const OVDeletionRun& run : deletions->GetDeletionRuns())
            if (run.GetOffset() >= length)
                return run.GetRevisionID();
    return -1;
}

bool ShouldDrawLineMark(std::int32_t g, std::int32_t f, OVSPText& text,
                        const OVGenericRange<int>& line)
{
    if (f == g || text.GetTextData().mRevisionMgr.GetShowAllRevisionMarks())
        return true;
    // An empty line has no characters to test and can earn its mark only through a deletion.
    if (line.mEnd > line.mStart && text.RangeHasParagraphRevision(OVRangeSpec(line), g))
        return true;
    const OVDeletionMgr* deletions = text.GetDeletionMgr();
    return deletions && deletions->FindDeletionRunInRange(g, line) != nullptr;
}

void DrawRevisionMark(OVSPText& text, OVGraphics& graphics, const OVGenericPoint<int>& offset,
                      std::int32_t baseline, std::int32_t styleDescent, std::int32_t pointSize,
                      std::int32_t revisionID, const std::string& mark)
{
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    OVRevisionObject* revision = revisions.FindRevision(revisionID);
    OVFontSpec font(OVFontSpec::GetDefaultFontName(), kRevisionMarkFontSize, 0, kColorBlack,
                    kColorWhite, 0, 0);
    font.SetSize(pointSize);
    // Printed marks keep the black given above.
    if (!text.IsPrinting())
        font.SetTextColor(text.GetTextColor());
    // Each set keeps the measures of its own mark, so that a longer mark of
    // another set is not cut to the active set's size; a mark that names
    // no set (a compare's) is measured as it is drawn.
    OVGenericDimension<int> size;
    OVFontMetrics metrics;
    if (revision && !revision->IsMarkCacheStale()) {
        size = revision->GetMarkSize();
        metrics = revision->GetMarkMetrics();
    } else {
        size = graphics.MeasureText(mark, font);
        metrics = graphics.GetFontMetrics(font);
        if (revision) {
            revision->SetMarkSize(size.mWidth, size.mHeight);
            revision->SetMarkMetrics(metrics);
        }
    }
    const int height = metrics.GetHeight();
    const int descent = std::max(metrics.mDescent - styleDescent, 0);
    const int width = size.mWidth + kRevisionMarkPadding;
    const int left = text.GetWrapRect().mX + revisions.GetRevisionPosition() + offset.mX - width;
    // The box bottom lies below the baseline by the larger of the two descents. With a style
    // descent of 3 and a mark descent of 4, the extra is 1 and the bottom is baseline + 4.
    const int top = offset.mY + baseline + styleDescent + descent - height;
    graphics.DrawTextInRect(mark, {left, top, width, height}, kRightAligned, font);
}

std::int32_t GetPageRevisionIndex(OVSPText& text, std::int32_t page)
{
    OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(page));
    // The ends are put in order because the range searches and the lock lookup below take mStart
    // as the page's first offset.
    if (range.mStart > range.mEnd)
        std::swap(range.mStart, range.mEnd);
    const OVSPTextData& data = text.GetTextData();
    const OVRevisionMgr& revisions = data.mRevisionMgr;
    const OVLockedPageMgr& lockedPages = data.mLockedPageMgr;
    std::int32_t index = -1;
    // Without locks, or where a locked page starts, the text and its deletions are searched and
    // the highest index wins: text 2, deletions 3 and a lock's own 1 give 3. Other pages of a
    // locked script take the index the lock manager holds for the page number.
    if (!lockedPages.HasLockedPages() || lockedPages.IsLockedPageStart(range.mStart)) {
        index = revisions.GetHighestRevisionIndex(text, range);
        if (const OVDeletionMgr* deletions = text.GetDeletionMgr())
            index = std::max(index, deletions->GetHighestDeletionRevisionIndex(revisions, range));
        if (lockedPages.HasLockedPages())
            index = std::max(index, lockedPages.GetPageRevisionIndex(range.mStart));
    } else {
        index = lockedPages.GetPageHighestRevision(page);
    }
    // The last full revision is a floor: a page whose own index is 1 shows 2 once set 2 was a full
    // revision.
    return std::max(index, revisions.GetLastFullRevisionIndex());
}
