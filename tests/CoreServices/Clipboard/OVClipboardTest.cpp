/*
 * Checks the platform-independent clipboard calls against a fake that keeps each pasteboard as a
 * map from type code to bytes. Data goes in through OVClipboard or OVScrapMgr, and the tests look
 * both at the maps and at what comes back. Stream objects are also followed down to their framed
 * bytes, with damaged frames expected to throw. A clipboard must be installed before OVClipboard
 * is used; one test removes it to check that the call then throws.
 */
#include "OVClipboard.h"
#include "OVAssert.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVScrapMgr.h"
#include "OVStreamObject.h"
#include "OVTextScrapType.h"
#include "StFakeClipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ScrapBytesOf(const OVMemObject& block)
{
    return std::string(block.GetData(), static_cast<std::size_t>(block.GetLength()));
}

std::unique_ptr<OVMemObject> BlockOf(const std::string& bytes)
{
    auto block = std::make_unique<OVMemObject>(16, 16);
    block->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    return block;
}

// A scene-like record: a number and a name.
class Record : public OVStreamObject
{
public:
    Record() = default;
    Record(std::int32_t number, const std::string& name) : mNumber(number), mName(name) {}
    // The order, number and then name, must match Write, since the bytes carry no field names.
    void Read(OVIStream& stream) override
    {
        stream.ReadLong(mNumber);
        stream.ReadStdString(mName);
    }
    void Write(OVOStream& stream) override
    {
        stream.WriteLong(mNumber);
        stream.WriteStdString(mName);
    }

    std::int32_t mNumber = 0;
    std::string mName;
};

const OVFourCharCode kSceneType("SCNE");

class OVClipboardTest : public ::testing::Test
{
protected:
    OVFakeClipboard& Boards() { return mInstalled.Get(); }

    // GoogleTest builds a new fixture for each test, so the fake and its two maps start afresh
    // every time.
    StFakeClipboard mInstalled;
};

TEST_F(OVClipboardTest, TextTravelsAsItsBytesUnderTEXT)
{
    // High bytes and the CR must arrive in the map unchanged: at this level text is plain bytes,
    // and any conversion is left to the platform's clipboard.
    const std::string text = "Caf\x8E \xD2x\xD3\r";
    OVClipboard::PutText(text);
    EXPECT_EQ(Boards().mGeneral.at(OVFourCharCode("TEXT").GetCode()), text);
    EXPECT_TRUE(Boards().mDrag.empty());

    const std::unique_ptr<OVMemObject> back = OVClipboard::GetData(kTextScrapType);
    EXPECT_EQ(ScrapBytesOf(*back), text);
    EXPECT_EQ(back->GetPosition(), 0);
    EXPECT_TRUE(OVClipboard::HasData(kTextScrapType));
}

TEST_F(OVClipboardTest, PutDataTakesEveryByteWhateverThePosition)
{
    const auto block = BlockOf(std::string("ab\0cd", 5));
    // The position is set into the middle of the five bytes. A put that copied from the position
    // onward would lose "ab" and the zero byte.
    block->SetPosition(3);
    OVClipboard::PutData(kSceneType, *block, OVClipboard::kDragPasteboard);
    EXPECT_EQ(ScrapBytesOf(*OVClipboard::GetData(kSceneType, OVClipboard::kDragPasteboard)),
              std::string("ab\0cd", 5));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType));
}

TEST_F(OVClipboardTest, EmptyOrMissingDataIsNoData)
{
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
    EXPECT_EQ(OVClipboard::GetData(kSceneType)->GetLength(), 0);

    OVClipboard::PutText("");
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
    OVClipboard::PutData(kSceneType, *BlockOf(""));
    EXPECT_FALSE(OVClipboard::HasData(kSceneType));

    OVClipboard::PutText("x");
    ASSERT_TRUE(OVClipboard::HasData(kTextScrapType));
    OVClipboard::Clear();
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType));
}

TEST_F(OVClipboardTest, StreamObjectOnTheDragBoardReadsBackAsOneFramedObject)
{
    Record original(42, "INT. HOUSE - DAY");
    OVClipboard::PutStreamObject(kSceneType, original, OVClipboard::kDragPasteboard);
    EXPECT_TRUE(Boards().mGeneral.empty());

    const std::unique_ptr<OVMemObject> block =
        OVClipboard::GetData(kSceneType, OVClipboard::kDragPasteboard);
    // The frame: the length of what follows, then the record's fields.
    const std::string bytes = ScrapBytesOf(*block);
    // 0x2A is the number 42 and 0x10 the 16 characters of the name. The frame length is therefore
    // 4 + 4 + 16 = 24, or 0x18, and does not count its own four bytes.
    const std::string payload = std::string("\0\0\0\x2A\0\0\0\x10", 8) + "INT. HOUSE - DAY";
    EXPECT_EQ(bytes, std::string("\0\0\0\x18", 4) + payload);

    Record copy;
    OVIStream stream(*block);
    stream.ReadObject(copy);
    EXPECT_EQ(copy.mNumber, 42);
    EXPECT_EQ(copy.mName, "INT. HOUSE - DAY");
    EXPECT_TRUE(stream.IsAtEnd());
}

TEST_F(OVClipboardTest, ForeignBytesUnderAProgramTypeAreReadWithinBounds)
{
    // A frame that claims more bytes than there are, and one whose string
    // runs past its frame.
    const std::string claimsTooMuch("\x7F\xFF\xFF\xF0\0\0\0\x01", 8);
    // The frame length 10 is right here: four bytes of number, four of string length and two
    // characters. The string claims 0x1000, or 4096, characters with two left, so the check must
    // happen inside the frame as well. In the first case the frame itself claims 0x7FFFFFF0 bytes
    // and four follow.
    const std::string stringTooLong("\0\0\0\x0A\0\0\0\x01\0\0\x10\0ab", 14);
    for (const std::string& foreign : {claimsTooMuch, stringTooLong}) {
        OVClipboard::PutData(kSceneType, *BlockOf(foreign));
        const std::unique_ptr<OVMemObject> block = OVClipboard::GetData(kSceneType);
        Record record;
        OVIStream stream(*block);
        try {
            stream.ReadObject(record);
            ADD_FAILURE() << "foreign data was taken as a record";
        } catch (const OVException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
        }
    }
}

TEST_F(OVClipboardTest, PasteboardsOtherThanTheTwoNameNothing)
{
    // An unknown pasteboard number is ignored without an exception, and nothing lands on either
    // board.
    OVClipboard::PutText("lost", 2);
    OVClipboard::Clear(-1);
    EXPECT_TRUE(Boards().mGeneral.empty());
    EXPECT_TRUE(Boards().mDrag.empty());
    EXPECT_FALSE(OVClipboard::HasData(kTextScrapType, 2));
}

TEST_F(OVClipboardTest, TextByteLengthCountsBytes)
{
    // The zero byte counts like the others and does not end the text.
    EXPECT_EQ(Boards().GetTextByteLength(std::string("a\0\xD2", 3)), 3);
    EXPECT_EQ(Boards().GetTextByteLength(""), 0);
}

TEST(OVClipboardWithoutPlatformTest, IsAProgrammingError)
{
    // The test has no fixture, and it removes a clipboard that may still be installed, so the call
    // surely meets none.
    OVClipboardImp::DeleteInstance();
    EXPECT_THROW(OVClipboard::HasData(kTextScrapType), OVAssert);
}

TEST(OVTextScrapTypeTest, IsTEXT)
{
    EXPECT_EQ(kTextScrapType.ToString(), "TEXT");
    // The code holds the characters with the first in the highest byte: 54 45 58 54 is T, E, X, T.
    EXPECT_EQ(kTextScrapType.GetCode(), 0x54455854);
}

TEST_F(OVClipboardTest, ScrapManagerWorksOnTheGeneralPasteboard)
{
    OVScrapMgr scrap;
    scrap.PutScrap(kSceneType, *BlockOf("scene"));
    EXPECT_TRUE(scrap.HasScrap(kSceneType));
    EXPECT_EQ(ScrapBytesOf(*scrap.GetScrap(kSceneType)), "scene");
    EXPECT_EQ(Boards().mGeneral.count(kSceneType.GetCode()), 1u);
    EXPECT_TRUE(Boards().mDrag.empty());
    scrap.ClearScrap();
    EXPECT_FALSE(scrap.HasScrap(kSceneType));
}

// A newer manager takes over the registration, and its end clears it without giving it back to the
// older one, which is still alive here. GetScrapMgr can therefore return null while a manager
// exists. The first check also needs no other manager to be alive in the process.
TEST(OVScrapMgrTest, TheLastConstructedIsRegisteredUntilItGoes)
{
    EXPECT_EQ(OVScrapMgr::GetScrapMgr(), nullptr);
    {
        OVScrapMgr first;
        EXPECT_EQ(OVScrapMgr::GetScrapMgr(), &first);
        {
            OVScrapMgr second;
            EXPECT_EQ(OVScrapMgr::GetScrapMgr(), &second);
        }
        // The registration never points at a manager that is gone.
        EXPECT_EQ(OVScrapMgr::GetScrapMgr(), nullptr);
    }
    EXPECT_EQ(OVScrapMgr::GetScrapMgr(), nullptr);
}

} // namespace
