/*
 * Checks the settings for continuation markers at page breaks: their defaults, the exact bytes
 * they are stored as, the reading of shortened and damaged data, and the trip through XML.
 * MakeSettings gives a set whose font, texts and scene flags differ from the defaults, so a value
 * that was not read back shows up as a default.
 */
#include "OVMoreContinued.h"

#include "OVFontMappingMgr.h"
#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

namespace {

OVMoreContinued MakeSettings()
{
    OVMoreContinued settings;
    settings.GetFontSpec() =
        OVFontSpec(OVFontMappingMgr::kFallbackFontName, 10, 1, kColorBlack, kColorWhite, 0, 0);
    settings.SetDialogueBottom("M");
    settings.SetDialogueTop("C");
    settings.SetSceneBottom("B");
    settings.SetSceneTop("T");
    settings.SetSceneBottomOfPage(false);
    settings.SetSceneTopOfNext(false);
    settings.SetDrawContinuedNums(false);
    settings.mAutoCharacterContinued = true;
    return settings;
}

TEST(OVMoreContinuedTest, NewSettingsDrawEveryMarkerWithoutTextAndBothSwitchesOn)
{
    const OVMoreContinued settings;
    EXPECT_EQ(settings.GetFontSpec().GetSize(), 12);
    EXPECT_EQ(settings.GetFontSpec().GetStyle(), 0);
    EXPECT_EQ(settings.GetFontSpec().GetFont(), OVFontSpec::GetDefaultFontName());
    for (int i = 0; i < OVMoreContinued::kMarkerCount; ++i) {
        EXPECT_TRUE(settings.GetFlag(i));
        EXPECT_EQ(settings.GetString(i), "");
    }
    EXPECT_TRUE(settings.mAutoCharacterContinued);
    EXPECT_TRUE(settings.GetDrawContinuedNums());
    // An index outside the markers answers false or an empty text.
    EXPECT_FALSE(settings.GetFlag(4));
    EXPECT_EQ(settings.GetString(-1), "");
}

TEST(OVMoreContinuedTest, StoredAsFontFlagsTextsThenTheCountAndTheAutomaticSwitch)
{
    OVMoreContinued settings = MakeSettings();
    // The length below has its upper two bytes fixed at zero, which holds while the font's image
    // stays under 65536 bytes.
    const Bytes font = BinaryImage(settings.GetFontSpec());
    // The font's frame length, then the font.
    Bytes expected = {0, 0, static_cast<unsigned char>(font.size() >> 8),
                      static_cast<unsigned char>(font.size() & 0xFF)};
    expected.insert(expected.end(), font.begin(), font.end());
    // Two-byte flags, the dialogue pair on and the scene pair off, then each text behind its
    // four-byte length: 00000001 4D is "M". The last two values are the switches.
    const Bytes rest = Hex("0001 0001 0000 0000"
                           "00000001 4D  00000001 43  00000001 42  00000001 54"
                           "0000 0001");
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(BinaryImage(settings), expected);

    OVMoreContinued read;
    ReadBinary(read, BinaryImage(settings));
    EXPECT_EQ(read.GetFontSpec(), settings.GetFontSpec());
    EXPECT_TRUE(read.GetDialogueBottomOfPage());
    EXPECT_FALSE(read.GetSceneTopOfNext());
    EXPECT_EQ(read.GetDialogueBottom(), "M");
    EXPECT_EQ(read.GetSceneTop(), "T");
    EXPECT_FALSE(read.GetDrawContinuedNums());
    EXPECT_TRUE(read.mAutoCharacterContinued);
}

TEST(OVMoreContinuedTest, DataThatEndsAfterTheTextsKeepsBothSwitchesOn)
{
    OVMoreContinued settings = MakeSettings();
    Bytes image = BinaryImage(settings);
    // The two switches take the last four bytes. The written count switch is off, so finding it on
    // shows that the default was kept.
    image.resize(image.size() - 4);
    OVMoreContinued read;
    ReadBinary(read, image);
    EXPECT_EQ(read.GetSceneTop(), "T");
    EXPECT_TRUE(read.GetDrawContinuedNums());
    EXPECT_TRUE(read.mAutoCharacterContinued);

    Bytes damaged = BinaryImage(settings);
    // Taking nine more bytes leaves a single zero of the third text's length, so the reader meets
    // 007FFFFF, a length of 8388607 with two bytes behind it.
    damaged.resize(damaged.size() - 4 - 9);
    const Bytes huge = Hex("7FFFFFFF 54");
    damaged.insert(damaged.end(), huge.begin(), huge.end());
    OVMoreContinued refused;
    ExpectCorrupted([&] { ReadBinary(refused, damaged); });
}

TEST(OVMoreContinuedTest, TravelsThroughXMLUnderItsAttributeNames)
{
    OVMoreContinued settings = MakeSettings();
    OVMoreContinued read;
    // Opposite to the written value, so the false below has to come from the XML.
    read.SetDrawContinuedNums(true);
    XMLRoundTrip(settings, read);
    EXPECT_EQ(read.GetFontSpec(), settings.GetFontSpec());
    EXPECT_FALSE(read.GetSceneBottomOfPage());
    EXPECT_TRUE(read.GetDialogueTopOfNext());
    EXPECT_EQ(read.GetDialogueTop(), "C");
    EXPECT_EQ(read.GetSceneBottom(), "B");
    EXPECT_FALSE(read.GetDrawContinuedNums());
}

} // namespace
