/*
 * Runs the same two checks on both binary formats: a save replaces the old file completely, and
 * saving an unchanged script again gives identical bytes. Each test is parameterised by extension
 * and by a function that makes the format, and saves through OVSaveAsFormat. Files are compared as
 * raw bytes and also reopened, so that a stable but unreadable file would not pass.
 */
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
    // Without the dot; it also serves as the name of the test case.
    const char* mExtension;
    // Makes a new format for each save.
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
    // 1 << 20 is 1048576 bytes, while the result must stay under 65536, so a file that was written
    // over but not cut short fails on size alone.
    WriteWholeFile(target, std::string(1 << 20, 'x'));
    OVSaveAsFormat(GetParam().mMake()).Save(&*mScript, Spec(target), false);

    const std::string bytes = ReadWholeFile(target);
    EXPECT_LT(bytes.size(), 64u * 1024u);
    EXPECT_EQ(bytes.find("xxxxxxxx"), std::string::npos);
    EXPECT_EQ(Text(Reopen(target)->Text()), Text(mScript.Text()));
}

// An unchanged script saved again gives the same bytes, opened or not: a
// save that added to the image would grow the file at every save.
TEST_P(BinaryFormatReplacementTest, SavingAnUnchangedScriptAgainGivesTheSameBytes)
{
    const auto save = [](OVSPDocument& document, const std::string& path) {
        OVSaveAsFormat(GetParam().mMake()).Save(&document, Spec(path), false);
    };
    const std::string extension = std::string(".") + GetParam().mExtension;
    save(*mScript, Path("First" + extension));
    save(*mScript, Path("Second" + extension));
    // The second file is saved twice and the first once, so equal bytes rule out both growth on a
    // repeated save and anything that varies from save to save.
    save(*mScript, Path("Second" + extension));
    EXPECT_EQ(ReadWholeFile(Path("Second" + extension)), ReadWholeFile(Path("First" + extension)));

    for (const char* name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        const auto reopened = Reopen(Path(name + extension));
        EXPECT_EQ(Text(reopened->Text()), Text(mScript.Text()));
        EXPECT_EQ(Types(reopened->Script()), Types(mScript.Script()));
        save(**reopened, Path(std::string("Again") + extension));
        const std::string again = ReadWholeFile(Path(std::string("Again") + extension));
        // The reopened script is compared with its own earlier save, not with the file it was read
        // from.
        save(**reopened, Path(std::string("Again") + extension));
        EXPECT_EQ(ReadWholeFile(Path(std::string("Again") + extension)), again);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothFormats, BinaryFormatReplacementTest,
    ::testing::Values(BinaryFormat{"ovr", [] { return new OVOVRFormat; }},
                      BinaryFormat{"ovs", [] { return new OVOrvaneSecureDocumentFormat; }}),
    [](const ::testing::TestParamInfo<BinaryFormat>& info) {
        return std::string(info.param.mExtension);
    });

} // namespace
