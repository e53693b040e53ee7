/*
 * Checks the wording of the file warnings against the string resources that ship with the program.
 * The fixture points the main bundle at those resources and installs the real string classes,
 * while a fake dialog factory collects the messages instead of showing them. Bundle path and
 * factories are shared by the process, so TearDown resets them.
 */
#include "OMCBundle.h"
#include "OMStringResourceFactory.h"
#include "OMXMLStringMgr.h"
#include "OVFileWarnings.h"
#include "OVStringResource.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringMgr.h"
#include "StFakeDialogFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using ::testing::ElementsAre;

// The file warnings with the texts the program ships.
class OVFileWarningsShippedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    }
    void TearDown() override
    {
        OVStringResourceFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
    }

    StFakeDialogFactory mDialogs;
};

TEST_F(OVFileWarningsShippedTest, WarningsReadAsSentencesAroundTheName)
{
    // The messages are compared in the order of these three calls. The error code -43 does not
    // appear in the text.
    WarnFileInUse("Draft.ovx");
    WarnFileLocked("Draft.ovx");
    ReportFileOpenError("Draft.ovx", -43);

    EXPECT_THAT(
        mDialogs.Factory().mMessages,
        ElementsAre(
            "The file \"Draft.ovx\" is in use by another program. Close it there, then try again.",
            "Draft.ovx is locked or open in another program. Close it there or unlock it, then "
            "try again.",
            "Draft.ovx could not be opened. It may be damaged, or you may not have permission to "
            "read it."));
}

TEST_F(OVFileWarningsShippedTest, DiskFullHasATextOfItsOwn)
{
    const std::string diskFull = OVStringResource(65040).GetString();
    // Has to stop the test, because back() on an empty string is undefined.
    ASSERT_FALSE(diskFull.empty());
    EXPECT_NE(diskFull, OVStringResource(65010).GetString());
    // The file name follows it.
    EXPECT_EQ(diskFull.back(), ' ');
    EXPECT_NE(diskFull.find("disk is full"), std::string::npos);
}
