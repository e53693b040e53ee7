#pragma once

#include "OVGenericRange.h"
#include "OVRevisionObject.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

class OVQuireText;

// A script's revision sets, oldest first, and how revisions are shown:
// the active set that new changes go into, revision mode, the shown sets,
// where the margin marks stand and whether pages take their set's colour.
class OVRevisionMgr : public OVStreamObject
{
public:
    // Which sets are shown.
    static constexpr std::int32_t kShowActive = 0;
    static constexpr std::int32_t kShowPageRevision = 1;
    static constexpr std::int32_t kShowAll = 2;

    OVRevisionMgr();
    OVRevisionMgr(const OVRevisionMgr&) = default;
    OVRevisionMgr& operator=(const OVRevisionMgr&) = default;
    ~OVRevisionMgr() override;

    // The sets as one framed list ("Revisions"), the active index
    // ("ActiveRevision"), the show-all flags ("ShowAllRevisions",
    // "ShowAllRevisionMarks"), revision mode ("RevisionMode") and the mark
    // position ("RevisionPosition"). Reading derives the shown sets from the
    // show-all flags; the page-colour switch is not stored.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    virtual bool GetShowAllRevisions() const { return mShowAllRevisions; }
    virtual void SetShowAllRevisions(bool show) { mShowAllRevisions = show; }
    virtual bool GetShowAllRevisionMarks() const { return mShowAllRevisionMarks; }
    virtual void SetShowAllRevisionMarks(bool show) { mShowAllRevisionMarks = show; }
    virtual bool GetRevisionMode() const { return mRevisionMode; }
    virtual void SetRevisionMode(bool on) { mRevisionMode = on; }

    std::vector<OVRevisionObject>& GetRevisions() { return mRevisionArray; }
    const std::vector<OVRevisionObject>& GetRevisions() const { return mRevisionArray; }

    // The active index, repaired first: an index outside the sets becomes 0,
    // and a manager without sets gets the default set.
    std::int32_t GetActiveRevisionIndex();
    OVRevisionObject& GetActiveRevision();
    // The same set for a manager that may not be repaired: an index outside
    // the sets gives the first set; null without sets.
    const OVRevisionObject* GetActiveRevisionConst() const;
    // Stored as given; GetActiveRevisionIndex repairs it when it is used.
    void SetActiveRevision(std::int32_t index) { mActiveRevision = index; }
    // The default set when there is none, then the first set active.
    void ResetActiveRevision();
    // Appends "Red": mark "*", red text on white pages, plain, id 1.
    void CreateDefaultRevision();

    std::int32_t GetRevisionPosition() const { return mRevisionPosition; }
    void SetRevisionPosition(std::int32_t points) { mRevisionPosition = points; }
    std::int32_t GetRevisionShown() const { return mRevisionShown; }
    void SetRevisionShown(std::int32_t shown) { mRevisionShown = shown; }
    bool GetShowRevisionPageColor() const { return mShowRevisionPageColor; }
    void SetShowRevisionPageColor(bool show) { mShowRevisionPageColor = show; }

    // The first set with the id, or null.
    OVRevisionObject* FindRevision(std::int32_t id);
    const OVRevisionObject* FindRevision(std::int32_t id) const;
    // The first set of exactly that name, or null.
    OVRevisionObject* FindRevisionByName(const std::string& name);
    // The index of the first set with the id, or -1.
    std::int32_t FindRevisionIndex(std::int32_t id) const;
    // The latest set that replaced the whole script; without one the first
    // set, null when there are no sets.
    OVRevisionObject* GetLastFullRevision();
    // The index of that set, -1 when no set is a full revision.
    std::int32_t GetLastFullRevisionIndex() const;
    // The set just before the first full revision: the first set when the
    // first set is one, the last set when none is; null without sets.
    OVRevisionObject* FindRevisionBeforeFullRevision();
    // The id of the set at the index, or -1 outside the sets.
    std::int32_t GetRevisionID(std::int32_t index) const;
    // The highest index among the sets whose ids mark the revised runs that
    // start inside [start, end) of the script text (a run holding the start
    // counts), -1 when none does; a run of a set that is gone counts as -1.
    std::int32_t GetHighestRevisionIndex(const OVQuireText& text,
                                         const OVGenericRange<int>& range) const;

private:
    std::vector<OVRevisionObject> mRevisionArray;
    std::int32_t mActiveRevision;
    std::int32_t mRevisionPosition;
    bool mShowAllRevisions;
    bool mRevisionMode;
    bool mShowAllRevisionMarks;
    std::int32_t mRevisionShown;
    bool mShowRevisionPageColor;
};
