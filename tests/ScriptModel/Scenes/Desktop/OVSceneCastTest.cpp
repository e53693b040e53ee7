/*
 * Checks when a scene's cast list gets built and what the calls that change it leave behind.
 * Asking a scene for a list not yet built sends a notification with the heading's offset; the
 * script answers by building the list, and a later query uses it without sending again. The list
 * is kept on the scene's paragraph run, so tests look there when they must not set off a build.
 * The other tests cover sorting, arc beats, and adding, removing and renaming characters.
 */
#include "OVScene.h"

#include "CastListTestSupport.h"
#include "OVCastList.h"
#include "OVElement.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVSPParagraphRun.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the argument and sender of every rebuild request.
class RebuildRequests : public OVObserver
{
public:
    RebuildRequests()
    {
        // Recording starts here, so create the object after any setup whose requests should not
        // count.
        OVNotificationCenter::Instance()->AddObserver(this, kRebuildSceneCastListNotification);
    }
    ~RebuildRequests() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mRequests.emplace_back(notification.GetArgument(), notification.mSender);
    }
    // In the order received. The sender is kept as a bare address, just to be compared.
    std::vector<std::pair<std::string, const void*>> mRequests;
};

class OVSceneCastTest : public ScriptTest
{
protected:
    OVSceneCastTest()
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ONE - DAY"},
                                {OVElement::kCharacterType, "ZED"},
                                {OVElement::kDialogueType, "First."},
                                {OVElement::kSceneHeadingType, "INT. TWO - DAY"},
                                {OVElement::kCharacterType, "ZED"},
                                {OVElement::kDialogueType, "Second."},
                                {OVElement::kCharacterType, "ANN"},
                                {OVElement::kDialogueType, "Third."},
                                {OVElement::kCharacterType, "bob (V.O.)"},
                                {OVElement::kDialogueType, "Last."}});
        // Makes the scenes that GetScene hands out and leaves their cast lists unbuilt, the state
        // the first test starts from.
        mScript.RebuildScenes();
    }

    // Reads the flag on the run. Going through GetCastList would ask for the very build being
    // tested.
    bool IsBuilt(const OVScene& scene) { return scene.GetParagraphRun()->IsCastListBuilt(); }

    OVScript mScript;
};

TEST_F(OVSceneCastTest, AListNotBuiltAsksTheScriptToBuildItByTheHeadingsOffset)
{
    const OVScene scene = mScript.GetScene(1);
    // The first scene takes 15 + 4 + 7 = 26 characters, returns included; the request carries that
    // number as text.
    ASSERT_EQ(scene.GetOffset(), 26);
    ASSERT_FALSE(IsBuilt(scene));
    RebuildRequests requests;
    const OVCastList first = scene.GetCastList();
    ASSERT_EQ(requests.mRequests.size(), 1U);
    EXPECT_EQ(requests.mRequests[0].first, "26");
    EXPECT_EQ(requests.mRequests[0].second, mScript.GetSender());
    // The script built it on the request: a second query asks nothing.
    EXPECT_TRUE(IsBuilt(scene));
    // "bob (V.O.)" is listed as BOB: upper-cased and without its extension.
    EXPECT_EQ(Members(scene.GetCastList()), (std::vector<std::string>{"ANN", "BOB", "ZED"}));
    EXPECT_EQ(requests.mRequests.size(), 1U);
    // The other scene was left alone.
    EXPECT_FALSE(IsBuilt(mScript.GetScene(0)));
}

TEST_F(OVSceneCastTest, TheEmptySceneHasNoListAndAsksNothing)
{
    RebuildRequests requests;
    EXPECT_EQ(OVScene().GetCastList().Size(), 0U);
    // An index of -1 gives a scene that behaves like the empty one.
    EXPECT_EQ(mScript.GetScene(-1).GetCastList().Size(), 0U);
    EXPECT_EQ(OVScene().GetCharacterArc("ZED"), "");
    OVScene().AddCharacter("ZED", "", false);
    EXPECT_TRUE(requests.mRequests.empty());
}

TEST_F(OVSceneCastTest, RebuildingSortsByTheScriptsSortKind)
{
    struct Case
    {
        int mKind;
        std::vector<std::string> mCustomOrder;
        std::vector<std::string> mMembers;
    };
    // A dash after a name marks a character who was added and does not speak. EVE outlives the
    // rebuilds although no paragraph names her.
    const std::vector<Case> cases{
        {OVCastList::kSortByName, {}, {"ANN", "BOB", "EVE-", "ZED"}},
        {OVCastList::kSortByAppearance, {}, {"ZED", "ANN", "BOB", "EVE-"}},
        // Names the custom order lacks come last, as they were built.
        {OVCastList::kSortCustom, {"BOB", "EVE", "ZED"}, {"BOB", "EVE-", "ZED", "ANN"}},
    };
    OVScene scene = mScript.GetScene(1);
    scene.AddCharacter("EVE", "", false);
    for (const Case& c : cases) {
        mScript.SetCastListSortOrder(c.mKind);
        mScript.SetCustomCastOrder(c.mCustomOrder);
        scene.RebuildCastList();
        // Taken from the run, so this compares what RebuildCastList itself stored.
        EXPECT_EQ(Members(scene.GetParagraphRun()->GetCastList()), c.mMembers) << c.mKind;
    }
    mScript.SetCastListSortOrder(OVCastList::kSortByName);
}

TEST_F(OVSceneCastTest, ArcBeatsAreFoundByTheNameTrimmedAndUpperCased)
{
    OVScene scene = mScript.GetScene(1);
    scene.AddCharacter("mary", "", false);
    scene.SetCharacterArc("Mary", "finds the key");
    EXPECT_EQ(scene.GetCharacterArc(" mary\t"), "finds the key");
    // "mary", "Mary" and the padded form all lead to MARY, but the beginning of a name is not
    // enough.
    EXPECT_EQ(scene.GetCharacterArc("MAR"), "");
    // A rebuild keeps the arc beats of the characters it finds.
    scene.SetCharacterArc("ANN", "waits");
    scene.RebuildCastList();
    EXPECT_EQ(Members(scene.GetCastList()),
              (std::vector<std::string>{"ANN/waits", "BOB", "MARY-/finds the key", "ZED"}));
}

TEST_F(OVSceneCastTest, OnlyCharactersWhoDoNotSpeakCanBeRemoved)
{
    OVScene scene = mScript.GetScene(1);
    scene.RebuildCastList();
    scene.AddCharacter("eve", "", false);
    EXPECT_EQ(Members(scene.GetNonSpeakingCharacters()), (std::vector<std::string>{"EVE-"}));
    // ANN has a speech in this scene, so her removal does nothing; EVE was merely added and goes.
    scene.RemoveCharacter("ann");
    scene.RemoveCharacter("eve");
    EXPECT_EQ(Members(scene.GetCastList()), (std::vector<std::string>{"ANN", "BOB", "ZED"}));
    // The new name is upper-cased, as an added one is.
    scene.RenameCharacter("BOB", "robert");
    EXPECT_EQ(Members(scene.GetCastList()), (std::vector<std::string>{"ANN", "ROBERT", "ZED"}));
}

} // namespace
