/*
 * Checks that the shared null manager is one object and, even after a text change, answers with
 * index 0, null or an empty list.
 */
#include "OVNullParagraphDataMgr.h"

#include <gtest/gtest.h>

namespace {

TEST(OVNullParagraphDataMgrTest, KeepsNothingAndFindsNothing)
{
    OVNullParagraphDataMgr* manager = OVNullParagraphDataMgr::Instance();
    EXPECT_EQ(manager, OVNullParagraphDataMgr::Instance());
    manager->TextChanged(5, 0);
    EXPECT_EQ(manager->GetRunIndex(100000, true), 0);
    EXPECT_EQ(manager->InsertRunAt(3), nullptr);
    EXPECT_EQ(manager->FindRunAt(3), nullptr);
    EXPECT_TRUE(manager->GetRunsInRange({0, 10}).empty());
    // GetRunIndex gives 0, yet no run stands there.
    EXPECT_EQ(manager->GetRun(0), nullptr);
    EXPECT_EQ(manager->GetText(), nullptr);
}

} // namespace
