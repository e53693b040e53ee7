/*
 * Drives an application object through its life: registration, start, idle pass, opening files,
 * stop and destruction. OVTestApp stands in for a real application; its counters record how often
 * a step was entered and its flags make a step throw or choose an open result. Small recorders log
 * handler runs and preference keys, so the tests can compare order as well as counts. Application
 * and preference store are reached through static accessors, so each test has to leave them
 * cleared for the next.
 */
#include "OVApp.h"

#include "OVAssert.h"
#include "OVFileSpec.h"
#include "OVFileSpecImp.h"
#include "OVIdleHandler.h"
#include "OVPrefsDataStore.h"
#include "OVTestApp.h"
#include "OVTimeHandler.h"
#include "StFakeTickClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AppTestFileSpecImp : public OVFileSpecImp
{
public:
    explicit AppTestFileSpecImp(bool exists) : mExists(exists) {}

    std::string GetName() const override { return "Draft.ovx"; }
    std::string GetPath() const override { return "/scripts/Draft.ovx"; }
    bool Exists() const override { return mExists; }
    bool IsEqual(const OVFileSpecImp&) const override { return false; }

private:
    bool mExists;
};

TEST(OVAppTest, RegistersWhileItLives)
{
    EXPECT_EQ(OVApp::GetApp(), nullptr);
    {
        OVTestApp app;
        EXPECT_EQ(OVApp::GetApp(), &app);
        EXPECT_EQ(app.GetStreamSignature(), 0xA7A7A7A7u);
        EXPECT_EQ(app.GetSecureStreamSignature(), 0xA7999999u);
        EXPECT_TRUE(app.GetDocumentExtensions().empty());
    }
    EXPECT_EQ(OVApp::GetApp(), nullptr);
}

// A Stop before any Start does nothing, and a repeated Start or Stop is ignored. Only a real
// change of state runs the step, so start, start, stop, stop, start gives two startups and one
// shutdown.
TEST(OVAppTest, StartAndStopRunEachStepOncePerTransition)
{
    OVTestApp app;
    app.Stop();
    EXPECT_EQ(app.mShutdownCount, 0);
    EXPECT_FALSE(app.IsStarted());

    app.Start();
    app.Start();
    EXPECT_EQ(app.mStartupCount, 1);
    EXPECT_TRUE(app.IsStarted());

    app.Stop();
    app.Stop();
    EXPECT_EQ(app.mShutdownCount, 1);
    EXPECT_FALSE(app.IsStarted());

    app.Start();
    EXPECT_EQ(app.mStartupCount, 2);
}

TEST(OVAppTest, FailedStartupLeavesItStoppedAndALaterStartRetries)
{
    OVTestApp app;
    app.mThrowFromStartup = true;
    EXPECT_THROW(app.Start(), OVException);
    EXPECT_FALSE(app.IsStarted());
    app.Stop();
    EXPECT_EQ(app.mShutdownCount, 0);

    app.mThrowFromStartup = false;
    app.Start();
    // The count covers attempts, not successes: the startup that threw was the first, this one the
    // second.
    EXPECT_EQ(app.mStartupCount, 2);
    EXPECT_TRUE(app.IsStarted());
}

TEST(OVAppTest, FailedShutdownLeavesItStarted)
{
    OVTestApp app;
    app.Start();
    app.mThrowFromShutdown = true;
    EXPECT_THROW(app.Stop(), OVException);
    EXPECT_TRUE(app.IsStarted());

    app.mThrowFromShutdown = false;
    app.Stop();
    // The shutdown that threw counts too. It left the application started, which is why the second
    // Stop ran the step again.
    EXPECT_EQ(app.mShutdownCount, 2);
    EXPECT_FALSE(app.IsStarted());
}

TEST(OVAppTest, HasNoAutoSaveManagerOutsideARun)
{
    OVTestApp app;
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    app.Start();
    app.Stop();
    EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
}

TEST(OVAppTest, OpensOnlyFilesThatExist)
{
    OVTestApp app;
    // With the opener set to succeed, a false result below can only come from the file check, and
    // the count of zero shows the opener was not reached.
    app.mOpenDocumentResult = true;

    EXPECT_FALSE(app.OpenFileSpec(OVFileSpec()));
    EXPECT_FALSE(app.OpenFileSpec(OVFileSpec(new AppTestFileSpecImp(false))));
    EXPECT_EQ(app.mOpenDocumentCount, 0);

    EXPECT_TRUE(app.OpenFileSpec(OVFileSpec(new AppTestFileSpecImp(true))));
    EXPECT_EQ(app.mOpenDocumentCount, 1);

    // For a file that exists, the opener's own answer is handed back, so a refusal still counts as
    // a call.
    app.mOpenDocumentResult = false;
    EXPECT_FALSE(app.OpenFileSpec(OVFileSpec(new AppTestFileSpecImp(true))));
    EXPECT_EQ(app.mOpenDocumentCount, 2);
}

TEST(OVAppTest, DestroyingAStartedApplicationThrowsAnAssertion)
{
    int line = 0;
    std::string file;
    try {
        OVTestApp app;
        // Keeps the test application from stopping itself, so that it is still started when its
        // scope ends.
        app.mStopOnDestroy = false;
        app.Start();
    } catch (const OVAssert& assertion) {
        line = assertion.GetLine();
        file = assertion.GetFile();
    }
    // This is the line the assertion reports in OVApp.cpp, so adding or removing lines above it
    // there means changing this number.
    EXPECT_EQ(line, 31);
    EXPECT_TRUE(file.ends_with("OVApp.cpp")) << file;
    // The registration is cleared even though destruction threw.
    EXPECT_EQ(OVApp::GetApp(), nullptr);
}

// A second exception leaving a destructor during unwinding would end the program through
// std::terminate, so destruction must not throw here and code 42 has to arrive intact.
TEST(OVAppTest, DestroyingAStartedApplicationWhileUnwindingLetsTheFirstErrorThrough)
{
    int code = 0;
    try {
        OVTestApp app;
        app.mStopOnDestroy = false;
        app.Start();
        throw OVException("Disk gone", 42);
    } catch (const OVException& exception) {
        code = exception.GetCode();
    }
    EXPECT_EQ(code, 42);
}

TEST(OVAppTest, DestroyingAStoppedApplicationIsQuiet)
{
    EXPECT_NO_THROW({
        OVTestApp app;
        app.mStopOnDestroy = false;
        app.Start();
        app.Stop();
    });
}

class RecordingTimeHandler : public OVTimeHandler
{
public:
    explicit RecordingTimeHandler(std::vector<std::string>& log) : mLog(log) {}
    void OnTime() override { mLog.push_back("time"); }

private:
    // Shared by reference with the idle recorder, so one list shows the order across both; the
    // list must outlive the handlers.
    std::vector<std::string>& mLog;
};

class RecordingIdleHandler : public OVIdleHandler
{
public:
    explicit RecordingIdleHandler(std::vector<std::string>& log) : mLog(log) {}
    void DoIdle() override { mLog.push_back("idle"); }

private:
    std::vector<std::string>& mLog;
};

TEST(OVAppTest, IdlePassRunsDueCallbacksBeforeIdleHandlers)
{
    StFakeTickClock clock;
    OVTestApp app;
    std::vector<std::string> log;
    RecordingIdleHandler idle(log);
    RecordingTimeHandler timed(log);
    // Due at the fake clock's present time, so the first idle pass already runs it.
    OVTimeHandler::Schedule(&timed, clock.Now());

    app.ProcessIdle();
    EXPECT_EQ(log, (std::vector<std::string>{"time", "idle"}));
}

} // namespace

namespace {

// Records which keys were read and written; stores nothing.
class RecordingPrefsDataStore : public OVPrefsDataStore
{
public:
    bool Load(OVStreamObject& /*object*/, const std::string& key) override
    {
        mCalls.push_back("Load " + key);
        // Reports that nothing was loaded and leaves the object untouched, so Start has to manage
        // without stored settings.
        return false;
    }
    void Save(OVStreamObject& /*object*/, const std::string& key) override
    {
        mCalls.push_back("Save " + key);
    }

    std::vector<std::string> mCalls;
};

} // namespace

TEST(OVAppTest, StartLoadsAndStopSavesTheFontMappingTableAndTheAutosaveSettings)
{
    auto* store = new RecordingPrefsDataStore;
    OVPrefsDataStore::SetInstance(store);
    {
        OVTestApp app;
        app.Start();
        // The autosave manager is made after the table is loaded, and reads
        // its own settings.
        EXPECT_EQ(store->mCalls, (std::vector<std::string>{"Load FmaP", "Load AutO"}));
        app.Stop();
        // The log is never cleared, so the two loads from Start still come before the saves.
        EXPECT_EQ(store->mCalls,
                  (std::vector<std::string>{"Load FmaP", "Load AutO", "Save FmaP", "Save AutO"}));
    }
    // Runs after the application's scope has closed, so the store is still installed while the
    // application is destroyed.
    OVPrefsDataStore::DeleteInstance();
}
