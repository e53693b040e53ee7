#pragma once

#include "OVColor.h"
#include "OVRevisionMgr.h"

#include <cstdint>
#include <string>
#include <vector>

class OVRevisionObject;
class OVSPText;

// What the revisions dialog does, on a working copy of the script text's
// revision sets and settings: nothing reaches the text until AcceptChanges,
// so dropping the dialog cancels everything done in it.
class OVRevisionsDialog
{
public:
    // Sets made here take ids from 1 to this.
    static constexpr std::int32_t kHighestRevisionID = 200;
    // The page-colour choices: 0 white, 1 to 9 the revision page colours.
    static constexpr int kPageColorCount = 10;

    // Copies the text's revision manager; reports the usage event
    // "Revisions".
    explicit OVRevisionsDialog(OVSPText& text);
    virtual ~OVRevisionsDialog();

    OVRevisionsDialog(const OVRevisionsDialog&) = delete;
    OVRevisionsDialog& operator=(const OVRevisionsDialog&) = delete;

    virtual OVSPText& GetText() const { return mText; }

    std::vector<OVRevisionObject>& GetRevisions() { return mRevisions.GetRevisions(); }
    int GetRevisionCount() const { return static_cast<int>(mRevisions.GetRevisions().size()); }
    // Of the working copy, whose active index is repaired first.
    std::string GetActiveRevisionName();
    std::int32_t GetActiveRevisionIndex() { return mRevisions.GetActiveRevisionIndex(); }
    // The working copy, as OK would hand it to the text.
    const OVRevisionMgr& GetWorkingCopy() const { return mRevisions; }

    // The page colour of choice 1 to 9; white for any other.
    static OVColor GetPageColorForIndex(int index);
    // 1 to 9 for the revision page colours, else 0.
    static int GetPageColorIndex(const OVColor& color);

    std::int32_t GetRevisionPosition() const { return mRevisions.GetRevisionPosition(); }
    void SetRevisionPosition(std::int32_t points) { mRevisions.SetRevisionPosition(points); }
    bool GetRevisionMode() const { return mRevisions.GetRevisionMode(); }
    void SetRevisionMode(bool on) { mRevisions.SetRevisionMode(on); }
    bool GetShowRevisionPageColor() const { return mRevisions.GetShowRevisionPageColor(); }
    void SetShowRevisionPageColor(bool show) { mRevisions.SetShowRevisionPageColor(show); }
    bool GetShowAllRevisions() const { return mRevisions.GetShowAllRevisions(); }
    void SetShowAllRevisions(bool show) { mRevisions.SetShowAllRevisions(show); }
    bool GetShowAllRevisionMarks() const { return mRevisions.GetShowAllRevisionMarks(); }
    void SetShowAllRevisionMarks(bool show) { mRevisions.SetShowAllRevisionMarks(show); }
    std::int32_t GetRevisionShown() const { return mRevisions.GetRevisionShown(); }
    void SetRevisionShown(std::int32_t shown) { mRevisions.SetRevisionShown(shown); }

    // Appends a set (mark "*", black text, white page) named with the base
    // name, made free by a number after it, and answers its id: the
    // smallest from 1 to kHighestRevisionID that no set has and that no set
    // deleted in this dialog had. When there is none, says so and adds
    // nothing: -1.
    std::int32_t AddRevision();
    // Deletes the set at the index unless it is the active set (refused
    // with a message) or its id marks text and the user keeps it. Answers
    // whether the set was deleted.
    bool DeleteRevision(int index);
    // After asking, makes the next set active; false when there is no later
    // set or the user cancelled.
    bool GoToNextRevisionSet();
    // The working copy becomes the text's; marks of sets that are gone
    // leave the text (the places of deleted text stay).
    void AcceptChanges();

private:
    OVRevisionMgr mRevisions;
    OVSPText& mText;
    // Ids of sets deleted in this dialog, never given to a new set here.
    std::vector<std::int32_t> mDeletedIDs;
};
