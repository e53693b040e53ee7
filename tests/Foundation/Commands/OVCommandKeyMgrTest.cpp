#include "OVCommandKeyMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(OVCommandKeyMgrTest, InstanceIsMadeOnce)
{
    EXPECT_EQ(&OVCommandKeyMgr::Instance(), &OVCommandKeyMgr::Instance());
}

TEST(OVCommandKeyMgrTest, SecondManagerThrowsPlainText)
{
    OVCommandKeyMgr::Instance();
    try {
        OVCommandKeyMgr second;
        FAIL() << "a second manager was made";
    } catch (const std::string& message) {
        EXPECT_EQ(message, "More than one OVCommandKeyMgr cannot be created.");
    }
    // The failed attempt leaves the count alone: the next one fails too.
    EXPECT_THROW(OVCommandKeyMgr{}, std::string);
}

} // namespace
