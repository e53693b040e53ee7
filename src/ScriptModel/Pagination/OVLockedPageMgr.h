#pragma once

#include "OVPageRun.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // The label of the page holding the offset; empty when nothing is
    // locked.
    std::string GetPageLabelAt(std::int32_t offset) const;
    // Gives every run without a label the label of its page, then drops the
    // runs that have no position.
    void FillPageLabels();

private:
    // The label the run's level and index give, counting pages from first.
    std::string GetRunLabel(std::size_t run, std::int64_t first) const;
    // Runs after the run, up to one of a lower level, of the run's level
    // (or the next level) and the run's index (or 0 for the next level).
    std::int64_t CountFollowing(std::size_t run, bool nextLevel) const;
    // The 0-based page of the offset: the text's page when a text is bound,
    // else each locked start opens a page.
    std::int64_t GetPageIndex(std::int32_t offset) const;
    // The number of the first page as the user sees it.
    std::int64_t GetFirstPageNumber() const;

    std::vector<OVPageRun> mLockedPagesList;
    OVQuireText* mSPText;
};
