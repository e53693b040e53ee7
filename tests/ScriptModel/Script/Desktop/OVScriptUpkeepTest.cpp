/*
 * Checks the work a script puts off until the user is idle. A notification from the text records
 * where the change began and queues a rebuild of the scene list; the notification centre's tick
 * runs that rebuild, which records where the change ended; the script's own tick then rebuilds the
 * cast lists of the scenes in that range. Tests that follow a change all the way therefore tick
 * the centre before the script. They read each scene's built flag, cleared beforehand, to see
 * which lists were rebuilt.
 */
#include "OVScript.h"

#include "OVElement.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVTextInterface.h"
#include "ScriptTestSupport.h"
#include "SenderRecorder.h"
#include "StCastListsBuiltOnce.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class OVScriptUpkeepTest : public ScriptTest
{
protected:
    // With their returns the paragraphs start at 0, 17, 29, 49, 55 and 73, so the scenes start at
    // 0, 29 and 55. Offsets 33, 35, 40 and 42 used below thus lie in the second scene, 60 in the
    // third and 2 in the first.
    void SetUp() override
    {
        mScript = std::make_unique<OVScript>();
        AddStandardElements(*mScript);
        SetParagraphs(*mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                 {OVElement::kActionType, "Mary waits."},
                                 {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                                 {OVElement::kActionType, "Rain."},
                                 {OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                                 {OVElement::kActionType, "Hay."}});
        mScript->RebuildScenes();
        // What typing the text above queued is not what the tests look at.
        Centre().DoPeriodicAction();
        // A script's first tick rebuilds every scene. Spending it here leaves the range at -2 to
        // -2, and the flags it sets are cleared afterwards.
        mScript->DoPeriodicAction();
        ClearBuiltFlags();
    }

    static OVNotificationCenter& Centre() { return *OVNotificationCenter::Instance(); }
    // Senders are matched by address, so the text is cast to its interface before becoming a plain
    // pointer. The address of the whole object could differ and would then match nothing.
    const void* TextSender() const
    {
        return static_cast<const void*>(static_cast<OVTextInterface*>(mScript->GetText()));
    }

    // Resets only the flags. A flag found set later must come from a rebuild made since this call.
    void ClearBuiltFlags()
    {
        for (auto scene = mScript->GetScenesBegin(); scene != mScript->GetScenesEnd(); ++scene)
            scene->GetParagraphRun()->SetCastListBuilt(false);
    }
    std::vector<bool> BuiltFlags() const
    {
        std::vector<bool> flags;
        for (auto scene = mScript->GetScenesBegin(); scene != mScript->GetScenesEnd(); ++scene)
            flags.push_back(scene->GetParagraphRun()->IsCastListBuilt());
        return flags;
    }

    // Held by pointer so that SetUp can replace the script, which one test uses to start each of
    // its cases afresh.
    std::unique_ptr<OVScript> mScript;
};

using Range = OVGenericRange<int>;

TEST_F(OVScriptUpkeepTest, TheScriptsIdleWorkRunsTwiceASecondOnlyWhileTheUserIsIdle)
{
    OVFakePeriodicActionFactory& factory = mCentre.Factory();
    // Built after the fixture's script, so the last action the factory recorded belongs to this
    // one.
    OVScript script;
    EXPECT_EQ(factory.mLastAction, static_cast<OVPeriodicAction*>(&script));
    EXPECT_EQ(factory.mLastPeriod, 500);
    EXPECT_TRUE(factory.mLastRepeats);
    EXPECT_FALSE(script.RunsWhileTyping());
}

TEST_F(OVScriptUpkeepTest, TenTextChangesBeforeATickRebuildTheSceneListOnce)
{
    SenderRecorder recorder({"build scene list at idle", "Script Changed"});
    for (int i = 0; i < 10; ++i)
        Centre().Post("Text Changed", TextSender());
    // Posting only queues the rebuild; nothing is sent before the tick.
    EXPECT_EQ(recorder.Count("build scene list at idle"), 0);
    // Changes of another text queue nothing.
    int otherText = 0;
    Centre().Post("Text Changed", &otherText);

    Centre().DoPeriodicAction();
    EXPECT_EQ(recorder.Count("build scene list at idle"), 1);
    ASSERT_EQ(recorder.Count("Script Changed"), 1);
    EXPECT_EQ(recorder.mPosts.back().second, mScript->GetSender());

    // A second tick finds the queue empty, so the count stays at one.
    Centre().DoPeriodicAction();
    EXPECT_EQ(recorder.Count("Script Changed"), 1);
}

TEST_F(OVScriptUpkeepTest, EachTextNotificationTheScriptFollowsMarksTheSceneList)
{
    for (const char* name :
         {"Text Changed", "Scene Numbers Changed", "character continued changed"}) {
        // A new recorder for each name starts the count at zero, and the tick in each pass empties
        // the queue before the next name is posted.
        SenderRecorder recorder({"Script Changed"});
        Centre().Post(name, TextSender());
        Centre().DoPeriodicAction();
        EXPECT_EQ(recorder.Count("Script Changed"), 1) << name;
    }
}

TEST_F(OVScriptUpkeepTest, CastListsOfChangedScenesAreRebuiltAtTheNextIdleTick)
{
    OVScript fresh;
    // The two values differ in meaning: -1 stands for a script that has not had its first tick,
    // which will rebuild everything, and -2 for no change waiting.
    EXPECT_EQ(fresh.GetDirtySceneRange(), Range(-1, -1));
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(-2, -2));

    // A change in the second scene records where the selection started...
    mScript->GetText()->SetSelection(OVRangeSpec(35, 35), false);
    Centre().Post("Text Changed", TextSender());
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(35, -2));
    // ...and further changes do not move it.
    mScript->GetText()->SetSelection(OVRangeSpec(40, 42), false);
    Centre().Post("Text Changed", TextSender());
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(35, -2));
    // With one end unknown, a tick rebuilds nothing and keeps the range.
    mScript->DoPeriodicAction();
    EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(35, -2));

    // The queued rebuild of the scene list records the end.
    Centre().DoPeriodicAction();
    // The start is still the 35 of the first change, while the end is that of the selection when
    // the scene list was rebuilt, 40 to 42.
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(35, 42));
    EXPECT_TRUE(mScript->HasPendingWork());
    mScript->DoPeriodicAction();
    // The range 35 to 42 lies wholly inside the second scene, which covers 29 to 54, so only that
    // flag is set.
    EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(-2, -2));
}

// An element change queues the scene list's rebuild with no text change
// before it: the selection's scene is rebuilt and the upkeep then sleeps.
TEST_F(OVScriptUpkeepTest, ARebuildNoTextChangeStartedExaminesTheSelectionsSceneAndEnds)
{
    mScript->GetText()->SetSelection(OVRangeSpec(35, 35), false);
    mScript->ParagraphFormatChanged(0);
    Centre().DoPeriodicAction();
    // No text change recorded a start, so the rebuild takes both ends from the selection. With
    // only the end filled in, the range would stay half known and the script's ticks would keep it
    // waiting.
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(35, 35));
    mScript->DoPeriodicAction();
    EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(-2, -2));
    EXPECT_FALSE(mScript->HasPendingWork());
}

TEST_F(OVScriptUpkeepTest, ASelectionMovedAboveTheRecordedStartRebuildsOnlyThatScene)
{
    mScript->GetText()->SetSelection(OVRangeSpec(60, 60), false);
    Centre().Post("Text Changed", TextSender());
    mScript->GetText()->SetSelection(OVRangeSpec(2, 2), false);
    Centre().DoPeriodicAction();
    // The start now lies behind the end. The tick rebuilds the scene holding the start, the third,
    // and neither the first scene nor the second.
    EXPECT_EQ(mScript->GetDirtySceneRange(), Range(60, 2));
    mScript->DoPeriodicAction();
    EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, false, true}));
}

TEST_F(OVScriptUpkeepTest, TheFirstIdleTickRebuildsEveryScene)
{
    // The fixture's script has already had its first tick, so this check needs a new one.
    OVScript script;
    AddStandardElements(script);
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                           {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"}});
    script.RebuildScenes();
    script.DoPeriodicAction();
    EXPECT_TRUE(script.GetScene(0).GetParagraphRun()->IsCastListBuilt());
    EXPECT_TRUE(script.GetScene(1).GetParagraphRun()->IsCastListBuilt());
    EXPECT_EQ(script.GetDirtySceneRange(), Range(-2, -2));
}

TEST_F(OVScriptUpkeepTest, OpeningADocumentSetsTheFlagWithoutRefreshingTheNavigator)
{
    SenderRecorder recorder({"General Refresh Navigator"});
    int someone = 0;
    // The sender is an unrelated address: the script hears this notification from anyone.
    Centre().Post("document is being opened", &someone);
    EXPECT_TRUE(mScript->IsOpening());
    Centre().Post("document has finished opening", nullptr);
    EXPECT_FALSE(mScript->IsOpening());
    EXPECT_FALSE(mScript->HasPendingWork());
    mScript->DoPeriodicAction();
    EXPECT_EQ(recorder.Count("General Refresh Navigator"), 0);

    // Any other notification the script hears: one refresh at the next tick.
    Centre().Post("castlist sort order changed", mScript->GetSender());
    Centre().Post("Scene Numbers Changed", TextSender());
    // Two notifications and two ticks give one refresh: the first tick sends it for both, and the
    // second has nothing left to send.
    mScript->DoPeriodicAction();
    mScript->DoPeriodicAction();
    ASSERT_EQ(recorder.Count("General Refresh Navigator"), 1);
    EXPECT_EQ(recorder.mPosts.back().second, mScript->GetSender());
}

TEST_F(OVScriptUpkeepTest, ADestroyedScriptSaysSoAndLeavesNothingBehind)
{
    SenderRecorder recorder({"Script Destroyed", "build scene list at idle"});
    for (const bool scratch : {false, true}) {
        auto script = std::make_unique<OVScript>();
        if (!scratch)
            AddStandardElements(*script);
        // Both addresses are taken while the script lives, since they can't be asked for after the
        // reset.
        const void* sender = script->GetSender();
        const void* text =
            static_cast<const void*>(static_cast<OVTextInterface*>(script->GetText()));
        // Queues a rebuild just before the script goes, so that its destructor has something to
        // withdraw.
        Centre().Post("Text Changed", text);
        script.reset();
        ASSERT_FALSE(recorder.mPosts.empty());
        EXPECT_EQ(recorder.mPosts.back(), std::make_pair(std::string("Script Destroyed"), sender));
        // Its queued rebuild is gone, and nothing reaches it any more.
        Centre().DoPeriodicAction();
        EXPECT_EQ(recorder.Count("build scene list at idle"), 0);
        // Would call into the destroyed script if it were still registered for this notification.
        Centre().Post("document is being opened", nullptr);
    }
}

TEST_F(OVScriptUpkeepTest, ARequestFromAConstQueryRebuildsTheSceneAtTheOffset)
{
    // The offset travels as text. The answer is immediate, with no tick: 33 lies in the second
    // scene, and only that one is built.
    Centre().Post("Rebuild Scene Cast List in Const function", "33", mScript->GetSender());
    EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, true, false}));
}

TEST_F(OVScriptUpkeepTest, ASortOrderChangeRebuildsEveryScenesCastList)
{
    Centre().Post("castlist sort order changed", mScript->GetSender());
    EXPECT_EQ(BuiltFlags(), (std::vector<bool>{true, true, true}));
}

TEST_F(OVScriptUpkeepTest, WhileOneOperationLastsAChangedScenesListIsBuiltOnceUntilTheTextChanges)
{
    struct Case
    {
        const char* mName;
        bool mScope;
        bool mTextChangeBetween;
        std::vector<bool> mRebuiltAfterRead;
    };
    const Case cases[] = {
        {"no scope: built again", false, false, {false, true, false}},
        {"scope: the read build stands", true, false, {false, false, false}},
        {"scope, the text changed since: built again", true, true, {false, true, false}},
    };
    for (const Case& c : cases) {
        // Replaces the script, so no range, flag or queued work is carried over from the case
        // before.
        SetUp();
        // The second scene changed, and its list waits for the idle tick.
        mScript->GetText()->SetSelection(OVRangeSpec(35, 35), false);
        Centre().Post("Text Changed", TextSender());
        Centre().DoPeriodicAction();
        ASSERT_EQ(mScript->GetDirtySceneRange(), Range(35, 35)) << c.mName;
        {
            // The scope ends with this block, so the checks after it run without one.
            std::unique_ptr<StCastListsBuiltOnce> scope;
            if (c.mScope)
                scope = std::make_unique<StCastListsBuiltOnce>(*mScript);
            // A reader asks for the list, which builds it...
            mScript->GetScene(1).GetCastList();
            EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, true, false})) << c.mName;
            // Without clearing, the reader's build would look like one made by the pass below.
            ClearBuiltFlags();
            if (c.mTextChangeBetween) {
                // A new text change makes the build noted in the scope out of date, so the scene
                // must be built once more.
                mScript->GetText()->SetSelection(OVRangeSpec(35, 35), false);
                Centre().Post("Text Changed", TextSender());
                Centre().DoPeriodicAction();
            }
            // ...and then the whole script's.
            mScript->RebuildDirtySceneCastLists();
            EXPECT_EQ(BuiltFlags(), c.mRebuiltAfterRead) << c.mName;
            // The range is emptied even when the scope lets the pass skip the scene. Otherwise the
            // scene would stay waiting.
            EXPECT_EQ(mScript->GetDirtySceneRange(), Range(-2, -2)) << c.mName;
        }
        // Past the scope every request builds again.
        ClearBuiltFlags();
        // Builds the second scene just before it changes again. With no scope left, this earlier
        // build must not keep the pass below from building it once more.
        Centre().Post("Rebuild Scene Cast List in Const function", "33", mScript->GetSender());
        ClearBuiltFlags();
        mScript->GetText()->SetSelection(OVRangeSpec(35, 35), false);
        Centre().Post("Text Changed", TextSender());
        Centre().DoPeriodicAction();
        mScript->RebuildDirtySceneCastLists();
        EXPECT_EQ(BuiltFlags(), (std::vector<bool>{false, true, false})) << c.mName;
    }
}

} // namespace
