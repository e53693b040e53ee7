/*
 * Tests the manager that counts seconds, asks about changed documents when its interval is up, and
 * saves them through their own Save command. Time, user events, preferences, dialogs and documents
 * are faked: a test sets the clock and the last event, queues answers in an AskScript, calls
 * DoPeriodicAction for a tick or AutosaveNow for a direct try, and reads the outcome from the
 * count, the lines shown and the document log. Several fakes are process-wide instances, so SetUp
 * installs them before a manager is built and TearDown removes them.
 */
#include "OVAutoSaveMgr.h"

#include "OVAskBeforeAutosaveDlgImp.h"
#include "OVAutoSaveActivity.h"
#include "OVCoreStrings.h"
#include "OVEvent.h"
#include "OVFakeDocument.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVMemoryPrefsDataStore.h"
#include "OVOStream.h"
#include "OVPrefsDataStore.h"
#include "OVStringResourceFactory.h"
#include "OVStringResourceImp.h"
#include "OVStringResourceMgr.h"
#include "OVTestApp.h"
#include "StFakeDialogFactory.h"
#include "StFakeTickClock.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr OVTicks kSecond = OVTickClock::kTicksPerSecond;

// Numbered texts that show where each piece lands.
class AutoSaveStringResourceFactory : public OVStringResourceFactory
{
public:
    class Text : public OVStringResourceImp
    {
    public:
        Text(int id, std::string text) : OVStringResourceImp(id), mText(std::move(text)) {}
        std::string GetString() const override { return mText; }

    private:
        std::string mText;
    };

    std::unique_ptr<OVStringResourceImp> CreateStringResource(int id) override
    {
        // An id that is not in the table gives an empty text instead of a failure.
        const auto found = mTexts.find(id);
        return std::make_unique<Text>(id, found == mTexts.end() ? "" : found->second);
    }

    // The last text holds a number and a doubled percent sign, so it comes out right only if it is
    // really formatted: with three documents it must read "<3 documents> 100%".
    std::map<int, std::string> mTexts = {{65022, "<ask>"},
                                         {65023, "<message>"},
                                         {65026, "<turned off>"},
                                         {65031, "<save all>"},
                                         {65032, "<%d documents> 100%%"}};
};

// How the next question is answered, and what each question showed.
struct AskScript
{
    struct Answer
    {
        // The defaults make an empty answer, pushed as {}, a plain Save with both boxes clear.
        int mCode = OVAskBeforeAutosaveDlgImp::kSave;
        bool mDontAskAgain = false;
        bool mTurnOff = false;
    };
    std::deque<Answer> mAnswers;
    std::vector<std::string> mShown;
    // Runs while the question is on screen.
    std::function<void()> mWhileShown;
};

class ScriptedAskDialog : public OVAskBeforeAutosaveDlgImp
{
public:
    ScriptedAskDialog(const std::string& title, const std::string& message,
                      const std::string& saveButtonTitle, AskScript& script)
        : OVAskBeforeAutosaveDlgImp(title, message, saveButtonTitle), mScript(script)
    {}

    int DoModal() override
    {
        // The texts are logged first, then the callback runs, and only then is the answer taken.
        // The callback therefore sees the manager in the middle of its question, and may still
        // queue the answer to it.
        Setup();
        if (mScript.mWhileShown)
            mScript.mWhileShown();
        AskScript::Answer answer;
        // With no answer left the question is answered with the default, Save, so a test that must
        // not save has to queue kDontSave.
        if (!mScript.mAnswers.empty()) {
            answer = mScript.mAnswers.front();
            mScript.mAnswers.pop_front();
        }
        mDontAskAgain = answer.mDontAskAgain;
        mTurnOffAutosave = answer.mTurnOff;
        return answer.mCode;
    }

protected:
    void SetWindowTitle(const std::string& title) override { Show("title " + title); }
    void SetMessage(const std::string& message) override { Show("message " + message); }
    void SetSaveButtonTitle(const std::string& title) override { Show("save " + title); }

private:
    void Show(const std::string& line) { mScript.mShown.push_back(line); }

    // Refers to the fixture's script, so what is shown can still be read after the manager has
    // deleted the dialog.
    AskScript& mScript;
};

class AskingDialogFactory : public OVFakeDialogFactory
{
public:
    AskingDialogFactory(OVFakeProgressLog& log, AskScript& script)
        : OVFakeDialogFactory(log), mScript(script)
    {}

    std::unique_ptr<OVAskBeforeAutosaveDlgImp>
    CreateAskBeforeAutosaveDialog(const std::string& message, const std::string& title,
                                  const std::string& saveButtonTitle) override
    {
        // The factory receives the message first, but the dialog's constructor takes the window
        // title first, so the two change places here.
        return std::make_unique<ScriptedAskDialog>(title, message, saveButtonTitle, mScript);
    }

private:
    AskScript& mScript;
};

// The Core backup-name format with the file name in it.
std::string BackupName(const std::string& fileName)
{
    // Reads the format from the same resource table instead of repeating its wording, so the tests
    // hold when the text changes. Only the first %s is replaced; a format without one comes back
    // unchanged.
    std::string format = GetResourceString(kCoreAutosaveBackupNameStr);
    const std::string::size_type at = format.find("%s");
    if (at != std::string::npos)
        format.replace(at, 2, fileName);
    return format;
}

class OVAutoSaveMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store and the dialog factory are handed over to their classes, and DeleteInstance in
        // TearDown ends them. The raw pointers kept here are only for looking inside while a test
        // runs.
        mStore = new OVMemoryPrefsDataStore;
        OVPrefsDataStore::SetInstance(mStore);
        OVStringResourceFactory::SetInstance(new AutoSaveStringResourceFactory);
        mDialogs = new AskingDialogFactory(mProgressLog, mScript);
        OVDialogFactory::SetInstance(mDialogs);
        // A minute without events is well over the six quiet seconds the question waits for, so a
        // test that says nothing else may be asked at once.
        Quiet(60 * kSecond);
    }
    void TearDown() override
    {
        // The source is static and may hold a lambda that refers to a local of the finished test,
        // so it must not reach the next one.
        OVAutoSaveMgr::SetUserBusySource({});
        OVDialogFactory::DeleteInstance();
        OVStringResourceFactory::DeleteInstance();
        OVPrefsDataStore::DeleteInstance();
    }

    // The last user event lies this long ago.
    void Quiet(OVTicks ticks) { OVEvent::SetLastEventTicks(mClock.Now() - ticks); }

    // Stores a settings body under the manager's key, framed as the store
    // frames it.
    void StoreBody(const std::vector<unsigned char>& body)
    {
        // The frame is a four-byte length, high byte first, and then the body. Only the lowest
        // byte is filled in, so a body must stay below 256 bytes; one of 8 bytes is preceded by 0,
        // 0, 0, 8.
        std::vector<unsigned char> value = {0, 0, 0, static_cast<unsigned char>(body.size())};
        value.insert(value.end(), body.begin(), body.end());
        mStore->mValues[OVAutoSaveMgr::kPreferenceKey] = value;
    }

    // Ticks until the interval is up, so that the next tick is due.
    static void TickUntilDue(OVAutoSaveMgr& manager)
    {
        // Each call counts one second without the clock moving. The loop stops with the count full
        // but the due tick not yet run, so the caller's next DoPeriodicAction is the one that
        // asks. The manager must be enabled, since a disabled one does not count.
        while (!manager.IsDue())
            manager.DoPeriodicAction();
    }

    // Adds a document with a platform half; dirty or not.
    OVFakeDocumentPair& AddDocument(const std::string& name, bool dirty)
    {
        // Held by pointer, so the returned reference stays good when later documents make the
        // vector grow.
        mDocuments.push_back(std::make_unique<OVFakeDocumentPair>(mLog, name));
        mDocuments.back()->mPlatform->mDirty = dirty;
        return *mDocuments.back();
    }

    const std::vector<OVFakeMessageBox>& MessageBoxes() const { return mDialogs->mMessageBoxes; }

    StFakeTickClock mClock;
    StTestNotificationCenter mNotifications;
    OVMemoryPrefsDataStore* mStore = nullptr;
    OVFakeProgressLog mProgressLog;
    AskScript mScript;
    AskingDialogFactory* mDialogs = nullptr;
    OVFakeDocumentLog mLog;
    // Declared after mLog, which the pairs write to, so they are destroyed before it.
    std::vector<std::unique_ptr<OVFakeDocumentPair>> mDocuments;
};

TEST_F(OVAutoSaveMgrTest, StartsEnabledEveryFifteenMinutesAskingWithAOncePerSecondTimer)
{
    OVAutoSaveMgr manager;
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(manager.GetInterval(), 15);
    EXPECT_TRUE(manager.IsAskingFirst());
    EXPECT_EQ(manager.GetElapsed(), 0);
    EXPECT_FALSE(manager.IsSuspended());
    EXPECT_FALSE(manager.RunsWhileTyping());
    EXPECT_FALSE(manager.HasPendingWork());
    EXPECT_EQ(mNotifications.Factory().mLastAction, &manager);
    // The period is in milliseconds: one tick a second, which is what lets the manager count ticks
    // as seconds.
    EXPECT_EQ(mNotifications.Factory().mLastPeriod, 1000);
    EXPECT_TRUE(mNotifications.Factory().mLastRepeats);
}

TEST_F(OVAutoSaveMgrTest, TheSettingsAreStoredAsAnEightByteBodyInATwelveByteValue)
{
    {
        OVAutoSaveMgr manager;
        manager.SetInterval(30);
    }
    // After the length 0, 0, 0, 8 come the enabled flag in two bytes (0, 1), the interval in four
    // (0, 0, 0, 30) and the ask flag in two (0, 1), each with its high byte first.
    EXPECT_THAT(mStore->mValues[OVAutoSaveMgr::kPreferenceKey],
                ElementsAre(0, 0, 0, 8, 0, 1, 0, 0, 0, 30, 0, 1));
}

TEST_F(OVAutoSaveMgrTest, StoredSettingsAreReadBackAndAnInvalidIntervalIsIgnored)
{
    struct Case
    {
        std::vector<unsigned char> mBody;
        bool mEnabled;
        int mInterval;
        bool mAsk;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0, 60, 0, 0}, false, 60, false},
        {{0, 1, 0, 0, 0, 3, 0, 1}, true, 3, true},
        // 7 minutes is no choice the program offers: the default stays.
        {{0, 0, 0, 0, 0, 7, 0, 0}, false, 15, false},
        // Bytes beyond the three values (a later version's) are skipped.
        {{0, 0, 0, 0, 0, 5, 0, 0, 9, 9}, false, 5, false},
    };
    for (const Case& c : cases) {
        // The settings are read when the manager is built, so the body has to be in the store
        // before that.
        StoreBody(c.mBody);
        OVAutoSaveMgr manager;
        EXPECT_EQ(manager.IsEnabled(), c.mEnabled);
        EXPECT_EQ(manager.GetInterval(), c.mInterval);
        EXPECT_EQ(manager.IsAskingFirst(), c.mAsk);
    }
}

TEST_F(OVAutoSaveMgrTest, AStoredValueThatDoesNotReadCleanlyKeepsTheDefaults)
{
    // A value is taken whole or not at all. The first one holds a readable "off" and a valid 30
    // minutes, yet the manager must stay enabled at 15, because the ask flag after them is
    // missing.
    const std::vector<std::vector<unsigned char>> values = {
        // The body stops after the interval: no ask flag.
        {0, 0, 0, 6, 0, 0, 0, 0, 0, 30},
        // The frame claims more than the value holds.
        {0, 0, 0, 8, 0, 0, 0, 0},
        // The interval breaks off inside its word.
        {0, 0, 0, 4, 0, 0, 0, 0},
        // A length no frame can have.
        {0xFF, 0xFF, 0xFF, 0xF0, 0, 0},
    };
    for (const std::vector<unsigned char>& value : values) {
        mStore->mValues[OVAutoSaveMgr::kPreferenceKey] = value;
        OVAutoSaveMgr manager;
        EXPECT_TRUE(manager.IsEnabled());
        EXPECT_EQ(manager.GetInterval(), 15);
        EXPECT_TRUE(manager.IsAskingFirst());
    }
}

TEST_F(OVAutoSaveMgrTest, OnlyTheOfferedIntervalsAreValid)
{
    // The range takes in a negative number, zero and one past the longest choice.
    for (int minutes = -1; minutes <= 61; ++minutes) {
        const bool offered = minutes == 3 || minutes == 5 || minutes == 10 || minutes == 15 ||
                             minutes == 30 || minutes == 60;
        EXPECT_EQ(OVAutoSaveMgr::IsValidInterval(minutes), offered) << minutes;
    }
    OVAutoSaveMgr manager;
    manager.SetInterval(7);
    EXPECT_EQ(manager.GetInterval(), 15);
}

TEST_F(OVAutoSaveMgrTest, AShorterIntervalAlreadyExceededMakesTheNextTickDue)
{
    OVAutoSaveMgr manager;
    manager.SetInterval(30);
    // 20 minutes pass while the user types.
    Quiet(0);
    for (int second = 0; second < 20 * 60; ++second)
        manager.DoPeriodicAction();
    ASSERT_EQ(manager.GetElapsed(), 20 * 60);

    // The count stands at 1200 seconds and the new limit is 600, so it is pulled back to exactly
    // 600. A count equal to the interval is already due.
    manager.SetInterval(10);
    EXPECT_EQ(manager.GetElapsed(), 10 * 60);
    EXPECT_TRUE(manager.IsDue());
}

TEST_F(OVAutoSaveMgrTest, AShorterIntervalNotYetReachedKeepsTheCount)
{
    OVAutoSaveMgr manager;
    manager.SetInterval(30);
    Quiet(0);
    for (int second = 0; second < 5 * 60; ++second)
        manager.DoPeriodicAction();
    // 300 seconds are below the new limit of 900, so there is nothing to cut.
    manager.SetInterval(15);
    EXPECT_EQ(manager.GetElapsed(), 5 * 60);
    EXPECT_FALSE(manager.IsDue());
    // A longer interval never moves the count either.
    manager.SetInterval(60);
    EXPECT_EQ(manager.GetElapsed(), 5 * 60);
}

TEST_F(OVAutoSaveMgrTest, SwitchingOnOrOffRestartsTheCountOnlyOnAChange)
{
    OVAutoSaveMgr manager;
    Quiet(0);
    manager.DoPeriodicAction();
    manager.DoPeriodicAction();
    // The manager is enabled from the start, so this changes nothing and the two seconds stay.
    manager.SetEnabled(true);
    EXPECT_EQ(manager.GetElapsed(), 2);
    manager.SetEnabled(false);
    EXPECT_EQ(manager.GetElapsed(), 0);
    // A disabled manager does not count.
    manager.DoPeriodicAction();
    EXPECT_EQ(manager.GetElapsed(), 0);
}

TEST_F(OVAutoSaveMgrTest, ADueTickWithNothingDirtyStartsAgainWithoutAsking)
{
    AddDocument("Clean.ovx", false);
    OVAutoSaveMgr manager;
    TickUntilDue(manager);
    manager.DoPeriodicAction();
    // The due tick starts the count again and also counts its own second, which leaves 1 and not
    // 0.
    EXPECT_EQ(manager.GetElapsed(), 1);
    EXPECT_THAT(mScript.mShown, IsEmpty());
    EXPECT_THAT(mLog.mCalls, IsEmpty());
}

TEST_F(OVAutoSaveMgrTest, WhileTheUserTypesTheQuestionWaitsForSixQuietSeconds)
{
    AddDocument("Draft.ovx", true);
    OVAutoSaveMgr manager;
    TickUntilDue(manager);
    const int due = manager.GetElapsed();

    // The last event lies 0 to 5 seconds back, one step for each tick, so all six come too soon to
    // ask; exactly 6 seconds, further down, are enough.
    for (int second = 0; second < 6; ++second) {
        Quiet(static_cast<OVTicks>(second) * kSecond);
        manager.DoPeriodicAction();
    }
    EXPECT_THAT(mScript.mShown, IsEmpty());
    // The count went on meanwhile: the next tick tries again.
    EXPECT_EQ(manager.GetElapsed(), due + 6);

    mScript.mAnswers.push_back({});
    Quiet(6 * kSecond);
    manager.DoPeriodicAction();
    EXPECT_THAT(mScript.mShown, ElementsAre("title <ask> \"Draft.ovx\"?", "message <message>"));
    EXPECT_EQ(manager.GetElapsed(), 1);
}

// Between the user's acts the timer sleeps from a tick that only counted to
// the tick that finds the interval up; that tick counts the seconds slept as
// the ticks it slept through would have, so the question comes at the same
// count as with a tick every second. A tick that comes a little early still
// counts its last second; one a whole second early does not.
TEST_F(OVAutoSaveMgrTest, ASleepingTimerWakesForTheDueTickAndCountsTheSecondsItSlept)
{
    struct Case
    {
        const char* mName;
        OVTicks mSlept;
        bool mAsked;
        int mElapsedAfter;
    };
    // The first tick has left the count at 1. After 180 seconds the sleep brings it to the full
    // 180 and the waking tick asks, starting again at 1. After 179 seconds the waking tick is the
    // one that reaches 180, so it only counts, and the question is left for the next.
    const Case cases[] = {
        {"on time", 180 * kSecond, true, 1},
        {"late, as under load", 183 * kSecond, true, 1},
        {"a hair early", 180 * kSecond - kSecond / 25, true, 1},
        {"a second early", 179 * kSecond, false, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mDocuments.clear();
        AddDocument("Draft.ovx", true);
        mScript.mShown.clear();
        OVAutoSaveMgr manager;
        manager.SetInterval(3);
        manager.DoPeriodicAction();
        ASSERT_EQ(manager.GetElapsed(), 1);
        // Nothing to do until the count is up: the timer may sleep until
        // the tick that finds it up, 3 minutes from the first.
        EXPECT_FALSE(manager.HasPendingWork());
        // The tick that finds the count up comes one after the tick that fills it: 180 - 1 + 1
        // seconds.
        EXPECT_EQ(manager.GetMillisecondsUntilDue(), 180 * 1000);

        mClock.Advance(c.mSlept);
        mScript.mAnswers.push_back({OVAskBeforeAutosaveDlgImp::kDontSave, false, false});
        manager.DoPeriodicAction();
        EXPECT_EQ(!mScript.mShown.empty(), c.mAsked);
        EXPECT_EQ(manager.GetElapsed(), c.mElapsedAfter);
        // Due, not yet asked: the timer ticks every second until it may ask.
        EXPECT_EQ(manager.HasPendingWork(), !c.mAsked);
        // In the case that does not ask, the answer is still queued and would otherwise be left
        // for the next one.
        mScript.mAnswers.clear();
    }
}

// Woken before the due time (the user acted, a document was saved), the
// timer has counted the whole seconds it slept; from there it ticks every
// second as the user works, each tick one second, and sleeps again after
// the next tick that runs. Without unsaved changes nothing is due.
TEST_F(OVAutoSaveMgrTest, AWakeBeforeTheDueTimeCountsTheWholeSecondsSleptAndNoMore)
{
    AddDocument("Draft.ovx", true);
    OVAutoSaveMgr manager;
    manager.DoPeriodicAction();
    mClock.Advance(42 * kSecond + kSecond * 7 / 10);
    manager.WokeEarly();
    // The first tick gave 1, and of the 42.7 seconds slept only the 42 whole ones are added.
    EXPECT_EQ(manager.GetElapsed(), 43);
    // A second wake counts nothing more.
    manager.WokeEarly();
    EXPECT_EQ(manager.GetElapsed(), 43);
    // The ticks while the user works count a second each, however late.
    mClock.Advance(3 * kSecond);
    // The wake ended the sleep, so this tick adds one second although three have passed.
    manager.DoPeriodicAction();
    EXPECT_EQ(manager.GetElapsed(), 44);
    // 900 - 44 + 1 gives 857 seconds, so 857000 milliseconds.
    EXPECT_EQ(manager.GetMillisecondsUntilDue(), (15 * 60 - 44 + 1) * 1000);

    mDocuments.front()->mPlatform->mDirty = false;
    // -1 says that there is no due time to wait for, as opposed to 0 or more milliseconds.
    EXPECT_EQ(manager.GetMillisecondsUntilDue(), -1);
    EXPECT_FALSE(manager.HasPendingWork());
}

TEST_F(OVAutoSaveMgrTest, SavingOneDocumentBracketsItsSaveCommand)
{
    AddDocument("Clean.ovx", false);
    AddDocument("Draft.ovx", true);
    OVAutoSaveMgr manager;
    mScript.mAnswers.push_back({});
    TickUntilDue(manager);
    manager.DoPeriodicAction();

    const std::string backup = BackupName("Draft.ovx");
    // The backup name goes to the status line and to BeginAutosave, while the command runs on the
    // document under its own name. The clean document leaves no line at all.
    EXPECT_THAT(mLog.mCalls,
                ElementsAre("ShowStatusMessage " + backup, "BeginAutosave " + backup,
                            "Save command Draft.ovx", "EndAutosave", "ClearStatusMessage"));
    EXPECT_THAT(MessageBoxes(), IsEmpty());
}

TEST_F(OVAutoSaveMgrTest, DecliningSavesNothingAndWaitsAWholeInterval)
{
    AddDocument("Draft.ovx", true);
    OVAutoSaveMgr manager;
    manager.SetInterval(3);
    mScript.mAnswers.push_back({OVAskBeforeAutosaveDlgImp::kDontSave, false, false});
    TickUntilDue(manager);
    manager.DoPeriodicAction();
    EXPECT_EQ(manager.GetElapsed(), 1);
    EXPECT_THAT(mLog.mCalls, IsEmpty());

    mScript.mShown.clear();
    // The declined tick left the count at 1; these 179 ticks fill it to 180 without a question,
    // and the one after them asks again.
    for (int second = 1; second < 3 * 60; ++second)
        manager.DoPeriodicAction();
    EXPECT_THAT(mScript.mShown, IsEmpty());
    mScript.mAnswers.push_back({});
    manager.DoPeriodicAction();
    EXPECT_THAT(mScript.mShown, ElementsAre("title <ask> \"Draft.ovx\"?", "message <message>"));
}

TEST_F(OVAutoSaveMgrTest, SeveralDirtyDocumentsAreAskedAboutTogetherAndSavedInOrder)
{
    AddDocument("One.ovx", true);
    AddDocument("Clean.ovx", false);
    AddDocument("Two.ovx", true);
    AddDocument("Three.ovx", true);
    OVAutoSaveMgr manager;
    mScript.mAnswers.push_back({});
    ASSERT_TRUE(manager.AutosaveNow());

    // The clean document is not in the number. The save button gets its own title only here; with
    // a single document no "save" line is shown.
    EXPECT_THAT(mScript.mShown,
                ElementsAre("title <3 documents> 100%", "message <message>", "save <save all>"));
    std::vector<std::string> saves;
    // Each save has its bracket calls around it, so only the lines that begin with "Save command"
    // are compared.
    for (const std::string& call : mLog.mCalls)
        if (call.rfind("Save command", 0) == 0)
            saves.push_back(call);
    EXPECT_THAT(saves, ElementsAre("Save command One.ovx", "Save command Two.ovx",
                                   "Save command Three.ovx"));
}

TEST_F(OVAutoSaveMgrTest, TurningAutosaveOffExplainsAndIsKeptAfterQuitting)
{
    AddDocument("Draft.ovx", true);
    {
        OVAutoSaveMgr manager;
        mScript.mAnswers.push_back({OVAskBeforeAutosaveDlgImp::kDontSave, false, true});
        // True although nothing was saved: the result tells that the attempt was made, not that a
        // file was written.
        ASSERT_TRUE(manager.AutosaveNow());
        EXPECT_FALSE(manager.IsEnabled());
        ASSERT_EQ(MessageBoxes().size(), 1U);
        const OVFakeMessageBox& box = MessageBoxes().front();
        EXPECT_EQ(box.mMessage, "<turned off>");
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_TRUE(box.mType.IsSameAs(kNoteDialogType));
        EXPECT_EQ(box.mParent, nullptr);
        EXPECT_THAT(mLog.mCalls, IsEmpty());
    }
    // The first manager is gone by now, so this one can know the choice only from the store.
    OVAutoSaveMgr restarted;
    EXPECT_FALSE(restarted.IsEnabled());
}

TEST_F(OVAutoSaveMgrTest, DontAskAgainSavesWithoutAQuestionFromThenOn)
{
    AddDocument("Draft.ovx", true);
    OVAutoSaveMgr manager;
    mScript.mAnswers.push_back({OVAskBeforeAutosaveDlgImp::kSave, true, false});
    ASSERT_TRUE(manager.AutosaveNow());
    EXPECT_FALSE(manager.IsAskingFirst());
    EXPECT_TRUE(manager.IsEnabled());

    mScript.mShown.clear();
    mLog.mCalls.clear();
    // Without the question the six quiet seconds are not needed either.
    Quiet(1 * kSecond);
    ASSERT_TRUE(manager.AutosaveNow());
    EXPECT_THAT(mScript.mShown, IsEmpty());
    // The five calls of one bracketed save, as for a single document above.
    EXPECT_EQ(mLog.mCalls.size(), 5U);
}

TEST_F(OVAutoSaveMgrTest, NoAutosaveStartsWhileSuspendedBusyOrRightAfterAnEvent)
{
    AddDocument("Draft.ovx", true);
    OVAutoSaveMgr manager;
    // Ready to begin with, so each refusal below comes from the one condition just set.
    EXPECT_TRUE(manager.IsReadyToSave());

    manager.SetSuspended(true);
    EXPECT_FALSE(manager.IsReadyToSave());
    EXPECT_FALSE(manager.AutosaveNow());
    manager.SetSuspended(false);

    bool busy = true;
    // The source is asked anew each time: changing busy is enough, without setting it again.
    OVAutoSaveMgr::SetUserBusySource([&busy] { return busy; });
    EXPECT_FALSE(manager.IsReadyToSave());
    busy = false;
    EXPECT_TRUE(manager.IsReadyToSave());

    Quiet(0);
    EXPECT_FALSE(manager.IsReadyToSave());
    EXPECT_THAT(mScript.mShown, IsEmpty());
    EXPECT_THAT(mLog.mCalls, IsEmpty());
}

TEST_F(OVAutoSaveMgrTest, TheQuestionHoldsTheSuspensionSoThatTicksMeanwhileDoNothing)
{
    // The activity count acts on the application's manager, so this test needs that one and not a
    // manager of its own.
    OVTestApp app;
    app.Start();
    OVAutoSaveMgr& manager = *app.GetAutoSaveMgr();
    AddDocument("Draft.ovx", true);
    TickUntilDue(manager);

    bool suspendedWhileShown = false;
    // Stays at -1 if the callback never runs, which the check for a count above zero would then
    // catch.
    int elapsedAfterInnerTick = -1;
    bool innerTickDone = false;
    mScript.mWhileShown = [&] {
        // Should the inner tick put up a question of its own, the callback would run again; this
        // keeps it from going round without end.
        if (innerTickDone)
            return;
        innerTickDone = true;
        suspendedWhileShown = manager.IsSuspended();
        manager.DoPeriodicAction();
        elapsedAfterInnerTick = manager.GetElapsed();
    };
    mScript.mAnswers.push_back({});
    manager.DoPeriodicAction();

    EXPECT_TRUE(suspendedWhileShown);
    EXPECT_GT(elapsedAfterInnerTick, 0);
    EXPECT_FALSE(manager.IsSuspended());
    EXPECT_EQ(GetAutoSaveActivityCount(), 0);
    // One question, one save.
    EXPECT_EQ(
        std::count(mScript.mShown.begin(), mScript.mShown.end(), "title <ask> \"Draft.ovx\"?"), 1);
    EXPECT_EQ(std::count(mLog.mCalls.begin(), mLog.mCalls.end(), "Save command Draft.ovx"), 1);
}

TEST_F(OVAutoSaveMgrTest, TheActivityCountSuspendsTheApplicationsManagerWhileItIsAboveZero)
{
    OVTestApp app;
    app.Start();
    OVAutoSaveMgr& manager = *app.GetAutoSaveMgr();
    BeginAutoSaveActivity();
    EXPECT_TRUE(manager.IsSuspended());
    BeginAutoSaveActivity();
    EndAutoSaveActivity();
    // One of the two begins is still open, so a single end must not lift the suspension.
    EXPECT_TRUE(manager.IsSuspended());
    EndAutoSaveActivity();
    EXPECT_FALSE(manager.IsSuspended());
}

TEST_F(OVAutoSaveMgrTest, ASaveThatThrowsStillClosesItsBracketAndTheSuspension)
{
    OVTestApp app;
    app.Start();
    OVAutoSaveMgr& manager = *app.GetAutoSaveMgr();
    OVFakeDocumentPair& pair = AddDocument("Draft.ovx", true);
    pair.mDocument->mFailSave = true;
    mScript.mAnswers.push_back({});

    // The exception reaches the caller, so the bracket and the count have to be closed on the way
    // out; a count left above zero would keep the manager suspended.
    EXPECT_THROW(manager.AutosaveNow(), std::runtime_error);
    // Must stop the test here, since end() - 2 below needs at least two entries.
    ASSERT_GE(mLog.mCalls.size(), 2U);
    EXPECT_THAT(std::vector<std::string>(mLog.mCalls.end() - 2, mLog.mCalls.end()),
                ElementsAre("EndAutosave", "ClearStatusMessage"));
    EXPECT_FALSE(manager.IsSuspended());
    EXPECT_EQ(GetAutoSaveActivityCount(), 0);
}

TEST_F(OVAutoSaveMgrTest, TheApplicationOwnsTheManagerFromStartUpToShutDown)
{
    OVTestApp app;
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    app.Start();
    ASSERT_NE(app.GetAutoSaveMgr(), nullptr);
    // The manager is fetched from the application each time, because a pointer kept from before
    // Stop would no longer be valid after it.
    app.GetAutoSaveMgr()->SetInterval(60);
    app.Stop();
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    // Shutting down stored the settings.
    EXPECT_THAT(mStore->mValues[OVAutoSaveMgr::kPreferenceKey],
                ElementsAre(0, 0, 0, 8, 0, 1, 0, 0, 0, 60, 0, 1));
}

} // namespace
