/*
 * Tests how a cast list is built from the text of a scene, merged over a script, queried and
 * sorted. Most tests write paragraphs through Write, take a list from Built or from a helper of
 * their own, and compare the strings that Members makes of it. In those strings a bare name
 * speaks, a "-" after the name marks a member who does not, and "/" introduces an arc beat. A
 * scene has a stored list besides its cues, and several tests set both so that it shows which of
 * the two a result comes from.
 */
#include "OVCastListHelper.h"

#include "CastListTestSupport.h"
#include "DualDialogueTestSupport.h"
#include "OVCastList.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVSPParagraphRun.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVUsageEvent.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Paragraphs = std::vector<std::pair<int, std::string>>;

// One heading and a speech per cue, an action between the speeches.
Paragraphs SceneOfCues(const std::string& heading, const std::vector<std::string>& cues)
{
    // Two cues give seven paragraphs: the heading, then cue, speech and action twice.
    Paragraphs paragraphs{{OVElement::kSceneHeadingType, heading}};
    for (const std::string& cue : cues) {
        paragraphs.emplace_back(OVElement::kCharacterType, cue);
        paragraphs.emplace_back(OVElement::kDialogueType, "Words.");
        paragraphs.emplace_back(OVElement::kActionType, "A pause.");
    }
    return paragraphs;
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
Paragraphs Joined(Paragraphs first, const Paragraphs& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class OVCastListHelperTest : public ScriptTest
{
protected:
    // The elements go in before any text, because speakers are found through the element named
    // Character; the test that renames it gets none.
    OVCastListHelperTest() { AddStandardElements(mScript); }

    // Replaces the whole text, so a test can call it once per case. The scenes have to be rebuilt
    // afterwards, since Built and the tests fetch them by index.
    void Write(const Paragraphs& paragraphs)
    {
        SetParagraphs(mScript, paragraphs);
        mScript.RebuildScenes();
    }

    OVCastList Built(int sceneIndex)
    {
        return OVCastListHelper(&mScript).BuildSceneCastList(mScript.GetScene(sceneIndex));
    }

    OVScript mScript;
};

TEST_F(OVCastListHelperTest, SpeakingCharactersAreTheCuesBareUpperCasedEachOnceInTheirOrder)
{
    struct Case
    {
        std::vector<std::string> mCues;
        std::vector<std::string> mMembers;
    };
    const std::vector<Case> cases{
        // Three speeches, one member, at the place of the first.
        {{"BOB", "ANN", "BOB", "BOB"}, {"BOB", "ANN"}},
        // Case and extension make no other character.
        {{"mary", "MARY (V.O.)"}, {"MARY"}},
        {{" zed (cont'd)\t", "Al (O.S.)", "ZED"}, {"ZED", "AL"}},
        // A cue with nothing but an extension names nobody, and says so.
        {{"(V.O.)", "KIM"}, {"", "KIM"}},
    };
    for (const Case& c : cases) {
        // The second scene shows where the first one ends: OTHER must not turn up in list 0, nor
        // the case's cues in list 1.
        Write(Joined(SceneOfCues("INT. ONE - DAY", c.mCues),
                     SceneOfCues("INT. TWO - DAY", {"OTHER"})));
        EXPECT_EQ(Members(Built(0)), c.mMembers) << c.mCues.front();
        EXPECT_EQ(Members(Built(1)), (std::vector<std::string>{"OTHER"}));
    }
}

TEST_F(OVCastListHelperTest, TheLastSceneRunsToTheEndOfTheText)
{
    // BOB's cue is the very last paragraph, with neither a speech nor another heading after it,
    // and he still counts as speaking.
    Write(Joined(SceneOfCues("INT. ONE - DAY", {"ANN"}),
                 {{OVElement::kSceneHeadingType, "EXT. TWO - NIGHT"},
                  {OVElement::kActionType, "Rain."},
                  {OVElement::kCharacterType, "BOB"}}));
    EXPECT_EQ(Members(Built(1)), (std::vector<std::string>{"BOB"}));
}

TEST_F(OVCastListHelperTest, StoredNonSpeakingCharactersFollowAndOneWhoSpeaksIsListedOnceSpeaking)
{
    Write(SceneOfCues("INT. ONE - DAY", {"BOB", "ANN"}));
    // Edits made through this object are seen by Built, which fetches scene 0 again.
    OVScene scene = mScript.GetScene(0);
    scene.AddCharacter("eve", "watches", false);
    // Stored as not speaking, but the cue BOB wins: he is listed once, at the place of his cue and
    // without "-".
    scene.AddCharacter("Bob", "", false);
    // ANN takes her place from her cue and her beat from what is stored, which gives "ANN/leaves".
    scene.SetCharacterArc("ANN", "leaves");
    EXPECT_EQ(Members(Built(0)), (std::vector<std::string>{"BOB", "ANN/leaves", "EVE-/watches"}));
}

TEST_F(OVCastListHelperTest, WithoutAnElementNamedCharacterNobodySpeaks)
{
    Write(SceneOfCues("INT. ONE - DAY", {"BOB", "ANN"}));
    mScript.GetScene(0).AddCharacter("EVE", "", false);
    // The cues keep their style; only the name that finds it is gone.
    mScript.GetElementList().FindByType(OVElement::kCharacterType)->SetName("Speaker");
    // BOB and ANN drop out although their paragraphs are untouched; the stored EVE does not depend
    // on the element and stays.
    EXPECT_EQ(Members(Built(0)), (std::vector<std::string>{"EVE-"}));
}

TEST_F(OVCastListHelperTest, AnOmittedSceneKeepsTheListStoredForIt)
{
    Write(Joined(SceneOfCues("INT. ONE - DAY", {"BOB", "ANN"}),
                 SceneOfCues("INT. TWO - DAY", {"CAL"})));
    OVScene scene = mScript.GetScene(0);
    // Stores the speakers while the scene can still be read. This has to come before Omit, because
    // afterwards the stored list is what the scene answers with.
    scene.RebuildCastList();
    scene.AddCharacter("EVE", "", false);
    scene.SetCharacterArc("BOB", "hides");
    scene.Omit();
    mScript.RebuildScenes();
    // Stops here if the omission did not survive the rebuild, since the next check would then be
    // about an ordinary scene.
    ASSERT_TRUE(mScript.GetScene(0).IsOmitted());
    // ANN before BOB is the order of the stored list, sorted by name; the cues would have given
    // BOB first.
    EXPECT_EQ(Members(Built(0)), (std::vector<std::string>{"ANN", "BOB/hides", "EVE-"}));
    EXPECT_EQ(Members(Built(1)), (std::vector<std::string>{"CAL"}));
}

TEST_F(OVCastListHelperTest, TheScriptListMergesTheScenesAndSpeakingWinsInEitherOrder)
{
    // Runs the merge both ways. With true, scene 0 gives EVE and scene 1 gives ANN, BOB, EVE-, so
    // EVE leads and stays speaking. With false, scene 0 gives BOB, EVE- and scene 1 gives ANN,
    // EVE, so EVE keeps her second place, becomes speaking, and ANN is appended.
    for (const bool speaksFirst : {true, false}) {
        Write(Joined(SceneOfCues("INT. ONE - DAY", {speaksFirst ? "EVE" : "BOB"}),
                     SceneOfCues("INT. TWO - DAY", {speaksFirst ? "BOB" : "EVE", "ANN"})));
        // Picks the scene in which EVE has no cue, so she speaks in one scene and is a silent
        // member of the other.
        mScript.GetScene(speaksFirst ? 1 : 0).AddCharacter("EVE", "", false);
        const std::vector<std::string> expected =
            speaksFirst ? std::vector<std::string>{"EVE", "ANN", "BOB"}
                        : std::vector<std::string>{"BOB", "EVE", "ANN"};
        // Each scene's list is sorted by name, the script's kind 0.
        EXPECT_EQ(Members(OVCastListHelper(&mScript).GetScriptCastList()), expected) << speaksFirst;
    }
}

TEST_F(OVCastListHelperTest, SceneMembershipQueries)
{
    Write(SceneOfCues("INT. ONE - DAY", {"BOB"}));
    OVScene scene = mScript.GetScene(0);
    // Puts BOB into the stored list as speaking; EVE is then added beside him, in upper case, as
    // not speaking.
    scene.RebuildCastList();
    scene.AddCharacter("eve", "", false);
    const OVCastListHelper helper(&mScript);
    struct Case
    {
        const char* mName;
        bool mInScene;
        bool mContains;
        bool mSpeaking;
        // This is not the opposite of mSpeaking: for "bob" and "Eve" both are false, because
        // neither spelling matches a stored name exactly.
        bool mNonSpeaking;
    };
    for (const Case& c : std::vector<Case>{{"BOB", true, true, true, false},
                                           // Upper-cased before the exact comparison, or
                                           // compared ignoring case; the flags compare exactly.
                                           {"bob", true, true, false, false},
                                           {"EVE", true, true, false, true},
                                           {"Eve", true, true, false, false},
                                           {"ZED", false, false, false, false}}) {
        EXPECT_EQ(helper.IsInScene(c.mName, scene), c.mInScene) << c.mName;
        EXPECT_EQ(helper.SceneCastListContains(c.mName, scene), c.mContains) << c.mName;
        EXPECT_EQ(helper.IsSpeakingInScene(c.mName, scene), c.mSpeaking) << c.mName;
        EXPECT_EQ(helper.IsNonSpeakingInScene(c.mName, scene), c.mNonSpeaking) << c.mName;
    }
}

// Merging changes the target in place and leaves its order alone. ZED keeps the beat "z" and
// becomes speaking, ANN stays speaking and keeps "a" against "other", and BOB is appended. Names
// are compared exactly, so "zed" becomes a fourth member beside ZED.
TEST(OVCastListHelperMergeTest, NewMembersGoLastAndASpeakingFlagIsNeverCleared)
{
    OVCastList target;
    target.AppendMember(OVCastMember("ZED", "z", false));
    target.AppendMember(OVCastMember("ANN", "a", true));
    OVCastList source;
    source.AppendMember(OVCastMember("ANN", "other", false));
    source.AppendMember(OVCastMember("BOB", "b", false));
    source.AppendMember(OVCastMember("ZED", "", true));
    source.AppendMember(OVCastMember("zed", "", false));
    OVCastListHelper::MergeCastList(target, source);
    EXPECT_EQ(Members(target), (std::vector<std::string>{"ZED/z", "ANN/a", "BOB-/b", "zed-"}));
}

// Keeps the arguments of the usage events posted while it lives.
class CastListUsageEvents : public OVObserver
{
public:
    CastListUsageEvents()
    {
        // Registers for this one notification, so mEvents holds only usage events, in the order
        // they were posted.
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    // The centre is given this object's address, so the object has to be removed before it goes.
    ~CastListUsageEvents() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

TEST_F(OVCastListHelperTest, SortByCustomOrderReportsItsUseAndFollowsTheScriptsOrder)
{
    mScript.SetCustomCastOrder({"BOB", "ANN"});
    OVCastList castList;
    // AppendMember does not sort, so the list starts as ZED, ANN, BOB and the result below is the
    // work of SortByCustomOrder alone.
    for (const char* name : {"ZED", "ANN", "BOB"})
        castList.AppendMember(OVCastMember(name, "", true));
    // Made after the list is filled, so that it records just what the sort posts.
    CastListUsageEvents events;
    OVCastListHelper(&mScript).SortByCustomOrder(castList);
    // ZED is not in the custom order and therefore goes last.
    EXPECT_EQ(Members(castList), (std::vector<std::string>{"BOB", "ANN", "ZED"}));
    // Compared before the alphabetical sort runs, so the single event belongs to the custom sort.
    EXPECT_EQ(events.mEvents, (std::vector<std::string>{"Cast List Options"}));
    OVCastListHelper::SortAlphabetically(castList);
    EXPECT_EQ(Members(castList), (std::vector<std::string>{"ANN", "BOB", "ZED"}));
}

TEST_F(OVCastListHelperTest, WithoutAScriptThereIsNoScriptList)
{
    Write(SceneOfCues("INT. ONE - DAY", {"BOB"}));
    // A null script gives an empty list instead of failing.
    EXPECT_EQ(OVCastListHelper(nullptr).GetScriptCastList().Size(), 0U);
    // A scene still answers from its own text.
    EXPECT_EQ(Members(OVCastListHelper(nullptr).BuildSceneCastList(mScript.GetScene(0))),
              (std::vector<std::string>{"BOB"}));
}

// Adds nothing; it gives these tests a suite name of their own over the script, text and speeches
// of DualDialogueTest.
class OVCastListHelperDualDialogueTest : public DualDialogueTest
{
};

TEST_F(OVCastListHelperDualDialogueTest, ABlockGivesItsLeftThenItsRightSpeakerAtItsPlace)
{
    Paragraphs paragraphs{{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                          {OVElement::kCharacterType, "CAL"},
                          {OVElement::kDialogueType, "Listen."}};
    const Paragraphs speeches = Speeches();
    paragraphs.insert(paragraphs.end(), speeches.begin(), speeches.end());
    paragraphs.emplace_back(OVElement::kCharacterType, "DAN (O.S.)");
    paragraphs.emplace_back(OVElement::kDialogueType, "Wait.");
    // The same character as the right speaker of the block, in lower case, so she must not be
    // listed a second time.
    paragraphs.emplace_back(OVElement::kCharacterType, "ann");
    paragraphs.emplace_back(OVElement::kDialogueType, "Again.");
    SetParagraphs(mScript, paragraphs);
    // The block is made at the start of BOB's cue, so his offset is looked up in the finished
    // text. CAL's speech stays in front of the block and DAN's behind it.
    const std::int32_t bob = static_cast<std::int32_t>(Text(mText).find("BOB"));
    ASSERT_GE(mText.InsertDualDialogue(OVTextPosition(bob)), 0);
    // The scenes are rebuilt after the block is inserted, so that the list is read from the text
    // with the block in it.
    mScript.RebuildScenes();
    // There is one heading, so one scene; the block must not split it or hide part of it.
    ASSERT_EQ(mScript.GetSceneCount(), 1);
    EXPECT_EQ(Members(OVCastListHelper(&mScript).BuildSceneCastList(mScript.GetScene(0))),
              (std::vector<std::string>{"CAL", "BOB", "ANN", "DAN"}));
}

// A scene's list keeps its own script's order when the front window shows a
// script of another order: adding, renaming and setting an arc beat.
TEST_F(OVCastListHelperTest, SceneEditsSortByTheOwningScriptNotTheFrontOne)
{
    // The front script keeps its custom order, which never re-sorts.
    OVCastList::SetSortKindSource([] { return OVCastList::kSortCustom; });
    struct Case
    {
        const char* mEdit;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*mRun)(OVScene&);
        std::vector<std::string> mMembers;
    };
    const Case cases[] = {
        {"add", [](OVScene& s) { s.AddCharacter("ABE", "", false); }, {"ABE-", "ZED-"}},
        {"rename",
         [](OVScene& s) {
             s.AddCharacter("BEA", "", false);
             s.RenameCharacter("BEA", "AMY");
         },
         {"AMY-", "ZED-"}},
        {"arc beat", [](OVScene& s) { s.SetCharacterArc("ACE", "waits"); }, {"ACE-/waits", "ZED-"}},
    };
    for (const Case& c : cases) {
        Write(SceneOfCues("INT. ONE - DAY", {"OTHER"}));
        // Set on the owning script, against the custom kind of the front one. Under the custom
        // kind ABE would stay behind ZED, where she was added.
        mScript.SetCastListSortOrder(OVCastList::kSortByName);
        OVScene scene = mScript.GetScene(0);
        // Empties the stored list, so that only ZED and the members made by the edit are in the
        // result.
        scene.SetCastList(OVCastList());
        scene.AddCharacter("ZED", "", false);
        c.mRun(scene);
        // The scene is fetched again to show that the edit reached the script. Setting a beat for
        // the unknown ACE adds her as a member who does not speak.
        EXPECT_EQ(Members(mScript.GetScene(0).GetNonSpeakingCharacters()), c.mMembers) << c.mEdit;
    }
    // The source is static and outlives the test; left in place, it would change the order in
    // tests that run later.
    OVCastList::SetSortKindSource(nullptr);
}

} // namespace
