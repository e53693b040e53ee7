/*
 * Pins the defaults of the scene number settings and their two stored forms, binary and XML. The
 * expected bytes are put together by hand, compared with what the manager writes and then read
 * into a new manager, so writing and reading are held to the same layout. A shortened copy and an
 * impossible length show what reading tolerates and what it refuses.
 */
#include "OVSceneNumberMgr.h"

#include "OVFontMappingMgr.h"
#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(OVSceneNumberMgrTest, NewSettingsDrawBothMarginsAtTheirIndents)
{
    const OVSceneNumberMgr manager;
    EXPECT_EQ(manager.GetObjectID(), -1);
    EXPECT_EQ(manager.GetNumberFontSpec().GetSize(), 12);
    EXPECT_EQ(manager.GetNumberFontSpec().GetTextColor(), kColorBlack);
    EXPECT_TRUE(manager.mDrawLeftSceneNum);
    EXPECT_TRUE(manager.mDrawRightSceneNum);
    EXPECT_EQ(manager.mLeftSceneNumIndent, 54);
    EXPECT_EQ(manager.mRightSceneNumIndent, 531);
    EXPECT_EQ(manager.GetSPText(), nullptr);
}

TEST(OVSceneNumberMgrTest, StoredAsFontThenBothSwitchesThenBothIndents)
{
    OVSceneNumberMgr manager;
    manager.mNumberFontSpec =
        OVFontSpec(OVFontMappingMgr::kFallbackFontName, 10, 1, kColorBlack, kColorWhite, 0, 0);
    manager.mDrawLeftSceneNum = false;
    manager.mLeftSceneNumIndent = 40;
    manager.mRightSceneNumIndent = -1;
    const Bytes font = BinaryImage(manager.mNumberFontSpec);
    // The font is preceded by its byte count in four big-endian bytes. The top two are set to
    // zero, which holds while the font image is under 65536 bytes.
    Bytes expected = {0, 0, static_cast<unsigned char>(font.size() >> 8),
                      static_cast<unsigned char>(font.size() & 0xFF)};
    expected.insert(expected.end(), font.begin(), font.end());
    // Two bytes per switch, left off and right on, then four per indent: 0x28 is 40 and FFFFFFFF
    // is -1.
    const Bytes rest = Hex("0000 0001 00000028 FFFFFFFF");
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(BinaryImage(manager), expected);

    OVSceneNumberMgr read;
    ReadBinary(read, expected);
    EXPECT_EQ(read.mNumberFontSpec, manager.mNumberFontSpec);
    EXPECT_FALSE(read.mDrawLeftSceneNum);
    EXPECT_TRUE(read.mDrawRightSceneNum);
    EXPECT_EQ(read.mLeftSceneNumIndent, 40);
    EXPECT_EQ(read.mRightSceneNumIndent, -1);

    // Older data without the indents keeps the defaults.
    Bytes older = expected;
    // The indents are the last 8 bytes, four for each.
    older.resize(older.size() - 8);
    OVSceneNumberMgr partial;
    ReadBinary(partial, older);
    EXPECT_FALSE(partial.mDrawLeftSceneNum);
    EXPECT_EQ(partial.mLeftSceneNumIndent, 54);
    EXPECT_EQ(partial.mRightSceneNumIndent, 531);

    OVSceneNumberMgr refused;
    // The font length claims 0x7FFFFFFF bytes while five follow.
    ExpectCorrupted([&] { ReadBinary(refused, Hex("7FFFFFFF 00000001 46")); });
}

TEST(OVSceneNumberMgrTest, TravelsThroughXML)
{
    OVSceneNumberMgr manager;
    manager.mNumberFontSpec.SetSize(14);
    manager.mDrawRightSceneNum = false;
    manager.mRightSceneNumIndent = 500;
    OVSceneNumberMgr read;
    // The three changed values differ from a new manager's defaults, so one lost on the way would
    // show.
    XMLRoundTrip(manager, read);
    EXPECT_EQ(read.mNumberFontSpec.GetSize(), 14);
    EXPECT_TRUE(read.mDrawLeftSceneNum);
    EXPECT_FALSE(read.mDrawRightSceneNum);
    EXPECT_EQ(read.mRightSceneNumIndent, 500);
}

} // namespace
