/*
 * Checks that a Cast List paragraph is kept in step with the character cues of its scene. A test
 * fills a script with paragraphs, then either hands a range straight to ProcessRange, or queues
 * ranges through AddRange, an edit or a notification, and in one case lets DoPeriodicAction work
 * them off. Two queues are told apart: edits land in the priority region, while sort order, scene
 * property and element changes land in the pending one. Offsets come from StartOf and hold only
 * until a rewrite changes the length of a paragraph before them.
 */
#include "OVCastList.h"
#include "OVNotificationCenter.h"
#include "OVRangeRegion.h"
#include "OVScriptNotifications.h"
#include "OVTextNotifications.h"
#include "ScriptDocumentNotifications.h"
#include "ScriptUpkeepSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSceneHeading = OVElement::kSceneHeadingType;
constexpr int kCastList = OVElement::kCastListType;
constexpr int kSpeaker = OVElement::kCharacterType;
constexpr int kSpeech = OVElement::kDialogueType;
constexpr int kBusiness = OVElement::kActionType;

std::vector<OVGenericRange<int>> RangesOf(const OVRangeRegion& region)
{
    return std::vector<OVGenericRange<int>>(region.begin(), region.end());
}

class ScriptUpkeepCastListTest : public ScriptUpkeepTest
{
protected:
    // Three scenes: the first and the third with a Cast List paragraph.
    void SetThreeScenes()
    {
        // Tests address these by index: headings at 1, 9 and 11, Cast List paragraphs at 2 and 12.
        // One list starts empty and the other holds a wrong name, so both filling and replacing
        // are covered. The scene at 9 has no list, so an edit inside it alone must queue nothing.
        Set({{kBusiness, "Before."},
             {kSceneHeading, "INT. HALL"},
             {kCastList, ""},
             {kSpeaker, "BEN"},
             {kSpeech, "One."},
             {kSpeaker, "CARL"},
             {kSpeech, "Two."},
             {kSpeaker, "ANNA"},
             {kSpeech, "Three."},
             {kSceneHeading, "EXT. YARD"},
             {kBusiness, "Rain."},
             {kSceneHeading, "INT. CAVE"},
             {kCastList, "(NOBODY)"},
             {kSpeaker, "DORA"},
             {kSpeech, "Four."}});
    }

    std::string ParagraphText(std::size_t index) const { return Paragraphs()[index].second; }

    // Spans every possible offset, so that nothing queued by Set or an earlier case is left. The
    // priority region has to empty as well, since the checks compare it as a whole.
    void ClearQueues() { CastLists().RemovePendingRange(OVGenericRange<int>(0, INT32_MAX)); }

    void RewriteAll()
    {
        std::vector<OVGenericRange<int>> unused;
        CastLists().ProcessRange(OVGenericRange<int>(0, Text().GetTextLength()), unused);
    }
};

TEST_F(ScriptUpkeepCastListTest, ACastListParagraphListsItsScenesCharactersInTheSortOrder)
{
    struct SortCase
    {
        int mKind;
        const char* mFirst;
    };
    // The first scene's cues come as BEN, CARL, ANNA. Each order gives a different list, so a sort
    // kind mistaken for another fails.
    const std::vector<SortCase> cases{
        {OVCastList::kSortByName, "(ANNA, BEN, CARL)"},
        {OVCastList::kSortByAppearance, "(BEN, CARL, ANNA)"},
        {OVCastList::kSortCustom, "(CARL, ANNA, BEN)"},
    };
    mScript->SetCustomCastOrder({"CARL", "ANNA", "BEN"});
    for (const SortCase& sort : cases) {
        SCOPED_TRACE(sort.mKind);
        SetThreeScenes();
        mScript->SetCastListSortOrder(sort.mKind);
        RewriteAll();
        EXPECT_EQ(ParagraphText(2), sort.mFirst);
        EXPECT_EQ(ParagraphText(12), "(DORA)");
        EXPECT_EQ(ParagraphText(1), "INT. HALL");
        EXPECT_EQ(ParagraphText(3), "BEN");
    }
}

TEST_F(ScriptUpkeepCastListTest, AnEqualListIsLeftAndAnEmptySceneGivesAnEmptyParagraph)
{
    // The list built for this scene would be (ANNA, BEN), which differs from the typed one in case
    // alone and so counts as equal. The pass must then neither edit the text nor cause a rebuild.
    Set({{kSceneHeading, "INT. HALL"},
         {kCastList, "(anna, ben)"},
         {kSpeaker, "ANNA"},
         {kSpeech, "One."},
         {kSpeaker, "BEN"},
         {kSpeech, "Two."}});
    RetypeHeading(0, "INT. BARN");
    NotificationRecorder rebuilt({kScriptChangedNotification}, mScript->GetSender());
    RewriteAll();
    EXPECT_EQ(ParagraphText(1), "(anna, ben)");
    EXPECT_TRUE(rebuilt.mNames.empty());
    EXPECT_FALSE(CastLists().HasChangedText());

    // A scene of no characters: the paragraph empties, as one undo step
    // joined to the most recent one, and the scene list is rebuilt.
    Set({{kSceneHeading, "INT. HALL"}, {kCastList, "(ANNA)"}, {kBusiness, "Nobody here."}});
    // Makes a step for the rewrite to join; the Undo below therefore takes back the heading and
    // the list together.
    RetypeHeading(0, "INT. BARN");
    const int before = mUndo.GetUndoCount();
    rebuilt.mNames.clear();
    RewriteAll();
    EXPECT_EQ(ParagraphText(1), "");
    EXPECT_EQ(mUndo.GetUndoCount(), before);
    EXPECT_EQ(rebuilt.Count(kScriptChangedNotification), 1u);
    mUndo.Undo();
    EXPECT_EQ(ParagraphText(1), "(ANNA)");
    EXPECT_EQ(ParagraphText(0), "INT. HALL");
}

// Edits queue whole scenes, and only scenes with a Cast List paragraph.
TEST_F(ScriptUpkeepCastListTest, EditsQueueTheirWholeScenesWhereACastListParagraphLies)
{
    SetThreeScenes();
    const std::int32_t hall = StartOf(1);
    const std::int32_t yard = StartOf(9);
    const std::int32_t cave = StartOf(11);
    const std::int32_t end = Text().GetTextLength();
    struct QueueCase
    {
        const char* mWhat;
        OVGenericRange<int> mEdit;
        std::vector<OVGenericRange<int>> mQueued;
    };
    // The edit across scenes runs from BEN's speech to the start of DORA's cue. It comes back as
    // one range, the yard scene between included although it has no list. The edit from 1 to 3
    // lies in "Before.", which has no heading above it.
    const std::vector<QueueCase> cases{
        {"inside a scene", {StartOf(3), StartOf(3) + 2}, {{hall, yard}}},
        {"across scenes", {StartOf(4), StartOf(13)}, {{hall, end}}},
        {"before the first heading", {1, 3}, {}},
        {"in a scene without one", {yard + 2, yard + 4}, {}},
    };
    for (const QueueCase& edit : cases) {
        SCOPED_TRACE(edit.mWhat);
        ClearQueues();
        CastLists().AddRange(edit.mEdit, true);
        EXPECT_EQ(RangesOf(CastLists().GetPriorityRegion()), edit.mQueued);
        EXPECT_TRUE(CastLists().GetPendingRegion().empty());
    }

    // A real edit reaches it through the text's processors.
    ClearQueues();
    // One character goes in, so the last scene, and with it the queued range, now ends at end + 1.
    Text().ReplaceText("X", OVRangeSpec(cave + 4, cave + 4), true, false);
    EXPECT_EQ(RangesOf(CastLists().GetPriorityRegion()),
              (std::vector<OVGenericRange<int>>{{cave, end + 1}}));
}

TEST_F(ScriptUpkeepCastListTest, NothingIsPendingWithoutACastListParagraph)
{
    Set({{kSceneHeading, "INT. HALL"}, {kSpeaker, "ANNA"}, {kSpeech, "One."}});
    // The qualified name calls the base class's version, past any override. The missing Cast List
    // paragraph must therefore be noticed by HasPendingWork too, not just when a range is queued.
    CastLists().OVTextProcessor::AddRange(OVGenericRange<int>(0, 5), false);
    EXPECT_FALSE(CastLists().HasPendingWork());
    CastLists().AddRange(OVGenericRange<int>(0, 5), true);
    EXPECT_TRUE(CastLists().GetPriorityRegion().empty());

    SetThreeScenes();
    ClearQueues();
    CastLists().AddRange(OVGenericRange<int>(StartOf(3), StartOf(3) + 1), false);
    EXPECT_TRUE(CastLists().HasPendingWork());
}

// A change of the sort order rewrites every Cast List paragraph, at most
// 20000 characters a pass; only while the text is active and the scene list
// is current.
TEST_F(ScriptUpkeepCastListTest, ASortOrderChangeRewritesEveryParagraphInPassesOfTheBudget)
{
    // The second Cast List becomes paragraph 264. With one return to a paragraph, the text before
    // it is 16 + 260 * 100 + 10 = 26026 characters, more than one pass of 20000 but less than two.
    UpkeepParagraphs paragraphs{{kSceneHeading, "INT. HALL"}, {kCastList, ""}, {kSpeaker, "ANNA"}};
    const std::string filler(99, 'x');
    for (int i = 0; i < 260; ++i)
        paragraphs.emplace_back(kBusiness, filler);
    paragraphs.insert(paragraphs.end(),
                      {{kSceneHeading, "INT. CAVE"}, {kCastList, ""}, {kSpeaker, "BEN"}});
    Set(paragraphs);
    ClearQueues();
    ASSERT_GT(StartOf(264), OVAutoCastListProcessor::kChunkSize);

    OVNotificationCenter::Instance()->Post(kCastListSortOrderChangedNotification,
                                           mScript->GetSender());
    EXPECT_EQ(RangesOf(CastLists().GetPendingRegion()),
              (std::vector<OVGenericRange<int>>{{0, Text().GetTextLength()}}));

    // Inactive, or with the scene list waiting: nothing happens.
    Text().SetActive(false);
    // A refused pass must keep its work queued: the passes further down fill both lists without
    // the sort order being posted again.
    CastLists().DoPeriodicAction();
    EXPECT_EQ(ParagraphText(1), "");
    Text().SetActive(true);
    OVNotificationCenter::Instance()->Post(kTextChangedNotification,
                                           static_cast<const OVTextInterface*>(&Text()));
    ASSERT_TRUE(mScript->IsSceneListStale());
    CastLists().DoPeriodicAction();
    EXPECT_EQ(ParagraphText(1), "");
    mScript->UpdateScenes();

    CastLists().DoPeriodicAction();
    EXPECT_EQ(ParagraphText(1), "(ANNA)");
    EXPECT_EQ(ParagraphText(264), "");
    CastLists().DoPeriodicAction();
    EXPECT_EQ(ParagraphText(264), "(BEN)");
    EXPECT_FALSE(CastLists().HasPendingWork());
}

// Scene properties and elements re-examine only the selection's scene.
TEST_F(ScriptUpkeepCastListTest, SceneAndElementChangesQueueTheSelectionsSceneOnly)
{
    SetThreeScenes();
    const std::int32_t cave = StartOf(11);
    for (const char* name : {kScenePropertiesChangedNotification, kElementChangedNotification}) {
        SCOPED_TRACE(name);
        ClearQueues();
        Text().SetSelection(OVRangeSpec(StartOf(13) + 1), false);
        OVNotificationCenter::Instance()->Post(name, mScript->GetSender());
        EXPECT_EQ(RangesOf(CastLists().GetPendingRegion()),
                  (std::vector<OVGenericRange<int>>{{cave, Text().GetTextLength()}}));
    }
}

// With no heading at or before the range, the search starts at the range
// itself: a Cast List paragraph before the first scene is left alone.
TEST_F(ScriptUpkeepCastListTest, BeforeTheFirstHeadingTheSearchStartsAtTheRange)
{
    Set({{kCastList, "(SOMEONE)"},
         {kBusiness, "Titles."},
         {kSceneHeading, "INT. HALL"},
         {kCastList, ""},
         {kSpeaker, "ANNA"}});
    EXPECT_EQ(CastLists().FindSceneHeadingEnd(StartOf(1)), -1);
    std::vector<OVGenericRange<int>> unused;
    // The range covers three characters of "Titles.", yet the list that gets filled lies in the
    // scene after it, while the one before the range keeps its text.
    CastLists().ProcessRange(OVGenericRange<int>(StartOf(1), StartOf(1) + 3), unused);
    EXPECT_EQ(ParagraphText(0), "(SOMEONE)");
    EXPECT_EQ(ParagraphText(3), "(ANNA)");
    // A position inside a heading belongs to that heading. The result is the offset of the
    // heading's return, one before the next paragraph.
    EXPECT_EQ(CastLists().FindSceneHeadingEnd(StartOf(2) + 3), StartOf(3) - 1);
    EXPECT_EQ(CastLists().FindSceneHeadingEnd(StartOf(4)), StartOf(3) - 1);
}

// A paragraph starting after the range end is not found.
TEST_F(ScriptUpkeepCastListTest, AParagraphAfterTheRangeIsNotFound)
{
    SetThreeScenes();
    // The range end is included: a paragraph starting exactly there is found, and one character
    // less gives -1. The last range starts after paragraph 2 and ends before 12.
    EXPECT_EQ(CastLists().FindCastListParagraph(OVGenericRange<int>(0, StartOf(2))), StartOf(2));
    EXPECT_EQ(CastLists().FindCastListParagraph(OVGenericRange<int>(0, StartOf(2) - 1)), -1);
    EXPECT_EQ(CastLists().FindCastListParagraph(OVGenericRange<int>(StartOf(3), StartOf(9))), -1);
}

} // namespace
