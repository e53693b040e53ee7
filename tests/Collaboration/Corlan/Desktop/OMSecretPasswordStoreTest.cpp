#include "OMSecretPasswordStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// An environment variable unset for the test's life, then put back.
class StUnsetEnvironment
{
public:
    explicit StUnsetEnvironment(const char* name) : mName(name)
    {
        if (const char* value = std::getenv(name))
            mOld = value;
        ::unsetenv(name);
    }
    ~StUnsetEnvironment()
    {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
    }
    StUnsetEnvironment(const StUnsetEnvironment&) = delete;
    StUnsetEnvironment& operator=(const StUnsetEnvironment&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// Where no secret store answers (no session bus, as on a machine without a
// desktop session), nothing is kept and nothing found, at once: the dialog
// asks for the password again rather than the program waiting.
TEST(SecretPasswordStoreTest, WithoutAStoreNothingIsKeptAndNobodyWaits)
{
    const StUnsetEnvironment bus("DBUS_SESSION_BUS_ADDRESS");
    const StUnsetEnvironment display("DISPLAY");
    OMSecretPasswordStore store;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.Store("writer", "pa\x8Es"));
    EXPECT_EQ(store.Find("writer"), "");
    store.Remove("writer");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

} // namespace
