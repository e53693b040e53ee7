#pragma once

#include "OVPageRun.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

class OVKey;
class OVQuireText;
class OVRangeSpec;
class OVTextPosition;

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
    // The same for a position of the bound text (false without one); the
    // scan stops at the first page starting beyond it.
    bool IsLockedPageStartAt(const OVTextPosition& position) const;
    // The first locked page start above after inside the range [start, end)
    // (resolved on the bound text), or -1, also without a text. The first
    // locked page, which opens the text, never counts, nor do pages being
    // merged away (position -1).
    std::int32_t FindNextLockedStart(std::int32_t after, const OVRangeSpec& range) const;
    // The index in the bound script's revision sets of the set that was
    // current when the locked page starting exactly at the offset was made;
    // -1 when no locked page starts there or the set is gone.
    std::int32_t GetPageRevisionIndex(std::int32_t offset) const;
    // Some page was added after the first lock (lock level above 0).
    bool HasAPages() const;
    // The highest lock level, and the highest level index among the pages
    // of the first lock; -1 when there are none.
    std::int32_t GetMaxLockLevel() const;
    std::int32_t GetMaxLevelIndex() const;
    // Some locked page carries exactly this label.
    bool HasPageNumber(const std::string& label) const;
    // The index of the highest revision set found on the page (0-based
    // engine page), counted from the start of the locked page that holds
    // the page's first character, in marked text and in deletion places;
    // -1 when there is none, or without a bound script text.
    std::int32_t GetPageHighestRevision(std::int32_t page) const;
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

    // ---- Locking and unlocking; each needs a bound text ----

    // Locks the current pagination: with nothing locked, one page of the
    // first lock per page; otherwise pages that start where no locked page
    // does are added after the locked page before them (12A, 12B).
    void LockPages();
    // Keeps the locked pages up to the position and locks every page after
    // the position's page afresh, numbered on from the highest kept one.
    void RelockPages(const OVTextPosition& position);
    // Offers the locked page at the position and the ones after it up to
    // the next locked start; the chosen one then starts at the paragraph of
    // the position. The first page of the script cannot move (the alert
    // sounds), nor can a page move past its neighbours.
    void AdjustCurrentLockedPage(const OVTextPosition& position);
    // A locked page starting at the position, in the row of the locked page
    // before it; the pages after it in that row move up by one.
    void AddLockedPageAt(const OVTextPosition& position);
    // Unlocks the locked page holding the position; the first locked page
    // stays, with a message.
    void UnlockPageAt(const OVTextPosition& position);
    // All pages, or (all false, when there are A-pages) only the A-pages of
    // the latest lock.
    void UnlockPages(bool all);
    // The locked page at or before the position takes the label.
    void EditLockedPageNumber(const OVTextPosition& position, const std::string& label);

private:
    // The start of the 0-based engine page.
    std::int32_t GetPageStart(std::int32_t page) const;
    // The index of the last run at or before the offset (with or without
    // the runs being merged away), -1 when none is.
    std::int32_t FindRunAtOrBefore(std::int32_t offset, bool withUnplaced) const;
    // A run for a page start not locked yet, placed in order; after every
    // run it opens a page of the first lock.
    void LockPageAt(std::int32_t start);
    // Gives the runs without a level the level after the run before them,
    // indexed along their row.
    void AssignLevels();
    // Adds delta to the level index of every run after the run of its
    // level, up to the first run of a lower level.
    void ShiftFollowingIndices(std::size_t run, std::int32_t delta);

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
