#include "FormatTestSupport.h"
#include "OVOVRFormat.h"
#include "OVOrvaneSecureDocumentFormat.h"
#include "OVSaveAsFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Both binary formats write their file anew, whatever stood there before.
struct BinaryFormat
{
    const char* mExtension;
    std::function<OVSaveAsFormatImp*()> mMake;
};

class BinaryFormatReplacementTest : public FormatTest,
                                    public ::testing::WithParamInterface<BinaryFormat>
{
};

TEST_P(BinaryFormatReplacementTest, OverALongerFileOnlyTheNewBytesRemain)
{
    // Far longer than any image of this script.
    const std::string target = Path(std::string("Script.") + GetParam().mExtension);
    WriteWholeFile(target, std::string(1 << 20, 'x'));
    OVSaveAsFormat(GetParam().mMake()).Save(&*mScript, Spec(target), false);

    const std::string bytes = ReadWholeFile(target);
    EXPECT_LT(bytes.size(), 64u * 1024u);
    EXPECT_EQ(bytes.find("xxxxxxxx"), std::string::npos);
    EXPECT_EQ(Text(Reopen(target)->Text()), Text(mScript.Text()));
}

INSTANTIATE_TEST_SUITE_P(
    BothFormats, BinaryFormatReplacementTest,
    ::testing::Values(BinaryFormat{"ovr", [] { return new OVOVRFormat; }},
                      BinaryFormat{"ovs", [] { return new OVOrvaneSecureDocumentFormat; }}),
    [](const ::testing::TestParamInfo<BinaryFormat>& info) {
        return std::string(info.param.mExtension);
    });

} // namespace
