/*
 * Builds the surroundings of one test out of process-wide singletons and environment variables,
 * and takes them down again in reverse order. SetUp redirects the home before it installs the
 * factories, then makes the manager while the server's address stands in the environment. A test
 * signs in, lets requests run through SettleRequests and looks at what the server, the recorder
 * and the store log have seen. TearDown first closes the sockets and drops waiting commands, then
 * removes the objects those could still reach.
 */
#pragma once

// The online project client on Qt for one test: the preferences, folders
// and shipped texts of a home of the test's own, a fresh notification
// centre, and the client's real workers, notifiers and manager pointed at a
// TLS server of the test's own on 127.0.0.1.

#include "CorlanFakes.h"
#include "CorlanTestServer.h"
#include "OMCBundle.h"
#include "OMNotifyMainThreadFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMXMLStringMgr.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanSendCommand.h"
#include "OVDirectoryFactory.h"
#include "PreferenceTestSupport.h"
#include "StTestNotificationCenter.h"
#include "UpdateTestCertificates.h"

#include <QTest>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A secret store that keeps passwords in memory and logs its calls.
class CorlanMemoryPasswordStore : public OVCorlanPasswordStore
{
public:
    // The log is held by reference and has to outlive the store.
    explicit CorlanMemoryPasswordStore(std::vector<std::string>& log) : mLog(log) {}
    bool Store(const std::string& userName, const std::string& password) override
    {
        mLog.push_back("Store " + userName + " " + password);
        mPasswords[userName] = password;
        return true;
    }
    // Leaves no entry in the log, unlike Store and Remove. An unknown user and a stored empty
    // password both give an empty string.
    std::string Find(const std::string& userName) override
    {
        const auto found = mPasswords.find(userName);
        return found == mPasswords.end() ? std::string() : found->second;
    }
    void Remove(const std::string& userName) override
    {
        mLog.push_back("Remove " + userName);
        mPasswords.erase(userName);
    }

    std::map<std::string, std::string> mPasswords;

private:
    std::vector<std::string>& mLog;
};

class CorlanDesktopTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        // Comes before the singletons below, so that none of them is made while HOME still names
        // the real one.
        mHome = std::make_unique<StHomeVariables>(mFolder / "home", mFolder / "data");
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        mCenter = std::make_unique<StTestNotificationCenter>();
        // The pointer is kept beside the installed instance because TearDown calls Close on this
        // class before DeleteInstance.
        auto* sockets = new OVCorlanBoostSocketFactory;
        sockets->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        mSockets = sockets;
        OVCorlanSocketFactory::SetInstance(sockets);
        OVNotifyMainThreadFactory::SetInstance(new OMNotifyMainThreadFactory);
        // The address is in the environment just while the manager is constructed. A manager made
        // later in a test would not find it there.
        setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        setenv(OVCorlanMgr::kPortVariable, mServer.Port().c_str(), 1);
        OVCorlanMgr::SetInstance(new OVCorlanMgr);
        unsetenv(OVCorlanMgr::kHostVariable);
        unsetenv(OVCorlanMgr::kPortVariable);
        OVCorlanPasswordStore::Install(std::make_unique<CorlanMemoryPasswordStore>(mStoreLog));
        mRecorder = std::make_unique<CorlanNotificationRecorder>();
    }
    void TearDown() override
    {
        // Closing comes first, while the manager, the notifiers and the centre still exist for
        // anything that is ending.
        mSockets->Close();
        OVCorlanSendCommand::DiscardWaiting();
        mRecorder.reset();
        OVCorlanPasswordStore::Install(nullptr);
        OVCorlanMgr::DeleteInstance();
        OVNotifyMainThreadFactory::DeleteInstance();
        OVCorlanSocketFactory::DeleteInstance();
        mCenter.reset();
        OVDirectoryFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
        mHome.reset();
        mServer.Stop();
        DesktopPreferenceTest::TearDown();
    }

    // Runs the loop until no request is under way (five seconds at most).
    static bool SettleRequests()
    {
        // qWaitFor keeps handling events while it waits, which a plain sleep would not. False
        // means a request was still under way after the five seconds.
        return QTest::qWaitFor([] { return !OVCorlanSendCommand::IsBusy(); }, 5000);
    }

    CorlanMemoryPasswordStore& Passwords()
    {
        // The cast is unchecked: it holds as long as the store that SetUp installed is still the
        // current one.
        return static_cast<CorlanMemoryPasswordStore&>(*OVCorlanPasswordStore::Get());
    }

    // HOME and XDG_DATA_HOME set for the scope.
    class StHomeVariables
    {
    public:
        // The initialisers read the old values before the body overwrites them.
        StHomeVariables(const std::string& home, const std::string& data)
            : mHome(Old("HOME")), mData(Old("XDG_DATA_HOME"))
        {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", data.c_str(), 1);
        }
        ~StHomeVariables()
        {
            Restore("HOME", mHome);
            Restore("XDG_DATA_HOME", mData);
        }

    private:
        static std::optional<std::string> Old(const char* name)
        {
            // Copied into a string at once, since a later setenv may invalidate what getenv
            // returned. An unset variable gives nullopt, which keeps it apart from one set to an
            // empty value.
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
        }
        static void Restore(const char* name, const std::optional<std::string>& value)
        {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        std::optional<std::string> mHome;
        std::optional<std::string> mData;
    };

    // Constructed with the fixture, so its port is known when SetUp runs.
    CorlanTestServer mServer;
    OVCorlanBoostSocketFactory* mSockets = nullptr;
    std::unique_ptr<StHomeVariables> mHome;
    std::unique_ptr<StTestNotificationCenter> mCenter;
    std::unique_ptr<CorlanNotificationRecorder> mRecorder;
    std::vector<std::string> mStoreLog;
};
