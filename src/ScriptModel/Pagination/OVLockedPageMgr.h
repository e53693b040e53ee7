#pragma once

#include "OVPageRun.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

class OVKey;
class OVQuireText;

// The locked pages of a script, one run per page in position order; empty
// while the script is not locked. Labels that were never computed are
// filled from the runs and the pages of the bound text.
class OVLockedPageMgr : public OVStreamObject
{
public:
    // The run written after the last one, so that a reader can tell the list
    // ended where the writer meant it to.
    static constexpr std::int32_t kEndMarkerPosition = -555;

    OVLockedPageMgr();
    OVLockedPageMgr(const OVLockedPageMgr&) = default;
    OVLockedPageMgr& operator=(const OVLockedPageMgr&) = default;
    ~OVLockedPageMgr() override;

    // The runs as one framed list ("LockedPages"), followed by the end marker
    // when there are any. Reading drops the marker and fills empty labels.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The script text whose pages the labels count; not owned.
    OVQuireText* GetSPText() const { return mSPText; }
    void SetSPText(OVQuireText* text) { mSPText = text; }

    bool HasLockedPages() const { return !mLockedPagesList.empty(); }
    const std::vector<OVPageRun>& GetLockedPagesList() const { return mLockedPagesList; }
    std::int32_t GetLockedPageCount() const;
    // A copy, or a default run past the end.
    OVPageRun GetRunAt(std::int32_t index) const;
    // Copies the runs in and fills their empty labels.
    void SetLockedPagesList(const std::vector<OVPageRun>& runs);

    // Some locked page starts exactly at the offset.
    bool IsLockedPageStart(std::int32_t offset) const;
    // Delete (Forward Delete) would take the break before a locked page:
    // the bound text's selection is empty and the caret (the position after
    // it) starts a locked page. False without a bound text.
    bool RefusesKey(const OVKey& key) const;
    // The label of the page holding the offset; empty when nothing is
    // locked. layOut lays the text out to the offset first.
    std::string GetPageLabelAt(std::int32_t offset, bool layOut = true) const;
    // The start of the page carrying the label (compared without regard to
    // case); a label that falls between two pages' numbers, as 12C between
    // 12B and 13, finds the earlier page. -1 when the pages run out first,
    // and without a bound text.
    std::int32_t FindPageStartByLabel(const std::string& label) const;
    // Gives every run without a label the label of its page, then drops the
    // runs that have no position.
    void FillPageLabels();
    // Follows an insertion (delta > 0) or a deletion (delta < 0) at the
    // offset: later page starts move with the text, starts inside deleted
    // text move to where it was. Pages left without text then merge their
    // labels into a neighbour's (5 and 6 become 5-6).
    void ShiftPositions(std::int32_t delta, std::int32_t offset);

private:
    // The label the run's level and index give, counting pages from first.
    std::string GetRunLabel(std::size_t run, std::int64_t first) const;
    // Runs after the run, up to one of a lower level, of the run's level
    // (or the next level) and the run's index (or 0 for the next level).
    std::int64_t CountFollowing(std::size_t run, bool nextLevel) const;
    // The 0-based page of the offset: the text's page when a text is bound,
    // else each locked start opens a page.
    std::int64_t GetPageIndex(std::int32_t offset, bool layOut = true) const;
    // Removes runs that start where the next one does, or at the end of the
    // text: their pages are empty, and the neighbour takes the label range.
    void MergeCollapsedPages();
    // The number of the first page as the user sees it.
    std::int64_t GetFirstPageNumber() const;

    std::vector<OVPageRun> mLockedPagesList;
    OVQuireText* mSPText;
};
