/*
 * Fixes the stored form of a script's index card preferences: framed font spec, cards across, view
 * mode, a two-byte bool that is written false, framed window state and a two-byte navigator flag.
 * The tests compare written bytes with hex text, read prepared bytes back, and check data that
 * ends early or claims too much. Plain streams carry the bare fields, while ReadObject and
 * WriteObject put them inside an object frame.
 */
#include "OVIndexCardPrefs.h"

#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The font spec of a new script's cards ("Verdana" 9, black on white) and a
// window state that was never set, each as a plain stream frames it.
const char* const kVerdanaNine = "00000033 00000007 56657264616E61 00000009 00000000"
                                 "00000000 00000000 00000000  0000FFFF 0000FFFF 0000FFFF"
                                 "00000000 00000000";
// The frame length 16 is hexadecimal for 22 bytes: five four-byte values and a two-byte bool.
const char* const kUnsetWindow = "00000016 00000000 00000000 00000000 00000000 00000003 0000";

class OVIndexCardPrefsTest : public testing::Test
{
protected:
    // The signature words come from the application.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

// The cards across, view mode, navigator flag and font all differ from those of a new script, so a
// field that reading skips or resets shows up in the comparison.
OVIndexCardPrefs Arranged()
{
    OVIndexCardPrefs prefs;
    prefs.mFontSpec =
        OVFontSpec("Courier Orvane", 12, 1, OVColor(1, 2, 3), OVColor(4, 5, 6), 7, -1);
    prefs.mCardsAcross = 5;
    prefs.mViewMode = 4;
    prefs.mOpenNavigator = true;
    prefs.mWindowState = OVWindowState(0, OVGenericRect<int>(10, 20, 300, 400), true);
    return prefs;
}

TEST_F(OVIndexCardPrefsTest, ANewScriptsPrefsStreamAsFontTwoViewModeFalseWindowFalse)
{
    OVIndexCardPrefs prefs;
    EXPECT_EQ(prefs.GetObjectID(), -1);
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        prefs.Write(writer);
    }
    // Two cards across, view mode 0, then the kept bool, the unset window and the navigator flag,
    // both bools as two zero bytes.
    EXPECT_EQ(BytesOf(memory),
              Hex(std::string(kVerdanaNine) + "00000002 00000000 0000" + kUnsetWindow + "0000"));
}

TEST_F(OVIndexCardPrefsTest, EveryFieldComesBackThroughADataStream)
{
    OVIndexCardPrefs source = Arranged();
    OVMemObject memory(0, 256);
    {
        OVODataStream writer(memory);
        writer.WriteObject(source);
    }
    OVIndexCardPrefs read;
    OVIDataStream reader(memory);
    // Without a signature the rest would mean nothing, so the test stops here; the rewind takes
    // the reader back before the object is read.
    ASSERT_TRUE(reader.HasSignature());
    reader.Rewind();
    reader.ReadObject(read);
    EXPECT_EQ(read.mFontSpec, source.mFontSpec);
    EXPECT_EQ(read.mCardsAcross, 5);
    EXPECT_EQ(read.mViewMode, 4);
    EXPECT_TRUE(read.mOpenNavigator);
    EXPECT_EQ(read.mWindowState, source.mWindowState);
}

TEST_F(OVIndexCardPrefsTest, TheBoolKeptForTheStoredFormIsWrittenFalseAndDroppedOnReading)
{
    // Cards across 3, view mode 5, the kept bool stored true, navigator open.
    const Bytes bytes =
        Hex(std::string(kVerdanaNine) + "00000003 00000005 0001" + kUnsetWindow + "0001");
    OVMemObject memory(0, 256);
    Load(memory, bytes);
    OVIStream reader(memory);
    OVIndexCardPrefs read;
    read.Read(reader);
    EXPECT_EQ(read.mCardsAcross, 3);
    EXPECT_EQ(read.mViewMode, 5);
    EXPECT_TRUE(read.mOpenNavigator);

    OVMemObject rewritten(0, 256);
    {
        OVOStream writer(rewritten);
        read.Write(writer);
    }
    // The output differs from the input in one place: the kept bool went in as 0001 and comes out
    // as 0000.
    EXPECT_EQ(BytesOf(rewritten),
              Hex(std::string(kVerdanaNine) + "00000003 00000005 0000" + kUnsetWindow + "0001"));
}

// The frame length 3B is 59 bytes: 55 for the font spec with its own length, and 4 for the cards
// across.
TEST_F(OVIndexCardPrefsTest, OlderDataThatEndsEarlyKeepsTheRestAsItWas)
{
    // The object's frame holds the font and the cards across only; a value
    // after the frame belongs to whoever wrote the prefs.
    const Bytes bytes = Hex(std::string("0000003B") + kVerdanaNine + "00000004" + "7FFFFFFF");
    OVMemObject memory(0, 256);
    Load(memory, bytes);
    OVIStream reader(memory);
    // Starting from arranged values tells a kept field from one reset to its default: view mode
    // must stay 4, where a new script has 0.
    OVIndexCardPrefs read = Arranged();
    reader.ReadObject(read);
    EXPECT_EQ(read.mFontSpec.GetFont(), "Verdana");
    EXPECT_EQ(read.mCardsAcross, 4);
    EXPECT_EQ(read.mViewMode, 4);
    EXPECT_TRUE(read.mOpenNavigator);
    EXPECT_EQ(read.mWindowState.GetMode(), 0);
    std::int32_t after = 0;
    // Reading must stop at the end of the frame, so the next long is the value after it and not a
    // view mode.
    reader.ReadLong(after);
    EXPECT_EQ(after, 0x7FFFFFFF);
}

TEST_F(OVIndexCardPrefsTest, AFontFrameLongerThanTheDataIsCorrupted)
{
    OVMemObject memory(0, 256);
    // Only 11 bytes follow the frame length. The three lengths claim 256 bytes, the largest signed
    // 32-bit value, and one that is negative when taken as signed.
    for (const char* frame : {"00000100", "7FFFFFFF", "80000000"}) {
        SCOPED_TRACE(frame);
        Load(memory, Hex(std::string(frame) + "00000007 56657264616E61"));
        OVIStream reader(memory);
        OVIndexCardPrefs read;
        ExpectCorrupted([&] { read.Read(reader); });
    }
}

} // namespace
