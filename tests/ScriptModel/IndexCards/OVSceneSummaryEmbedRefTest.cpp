/*
 * Tests an embedded item that carries a scene summary but takes no room and draws nothing. Its
 * stored form is a type of 7, two zeros, the summary with its length, and 44 reserve bytes. The
 * tests send it through data streams and through the text engine's own items, whose data block
 * holds the same serialized object. They also cover frames that end before the summary or inside
 * it.
 */
#include "OVSceneSummaryEmbedRef.h"

#include "OVGraphics.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVTestApp.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireEngine.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "StFakeGraphicsFactory.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The 44 zero bytes that follow the summary in the stored form, at two hex digits a byte.
const std::string kNoReserve(44 * 2, '0');

class OVSceneSummaryEmbedRefTest : public testing::Test
{
protected:
    // The engine is started once for the whole suite, before the first test makes an engine item.
    static void SetUpTestSuite() { StartQuireEngine(); }

    // The record of a data stream holding the object: the data stream's
    // signature and head link, then the object's link, tag and frame.
    static Bytes Written(OVStreamObject& object)
    {
        OVMemObject memory(0, 256);
        {
            OVODataStream writer(memory);
            writer.WriteObject(object);
        }
        const Bytes bytes = BytesOf(memory);
        // Drops the first 8 bytes, so the expected hex can begin with the object's own link and
        // tag.
        return Bytes(bytes.begin() + 8, bytes.end());
    }

    // An engine item of the program's type whose data block holds the object.
    static quire_memory_ref ItemHolding(OVStreamObject& object)
    {
        // The bytes are copied out while the block is locked, because the pointer holds only until
        // the unlock, and the block is then disposed of. The string is built with an explicit size
        // since the data contains zero bytes. The caller must dispose of the returned item.
        quire_memory_ref block = SerializeToEngineMemory(object);
        const std::string data(static_cast<const char*>(quire_lock_memory(block)),
                               static_cast<std::size_t>(quire_get_memory_byte_size(block)));
        quire_unlock_memory(block);
        quire_dispose_memory(block);
        return quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, data.data(),
                                   static_cast<std::int32_t>(data.size()), 0, 0, 0, false);
    }

    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

TEST_F(OVSceneSummaryEmbedRefTest, StoredAsTypeSevenTwoZerosTheSummaryAndTheReserve)
{
    OVSceneSummaryEmbedRef summary("He runs.");
    EXPECT_EQ(summary.GetType(), OVEmbeddedRef::kSceneSummary);
    EXPECT_EQ(summary.GetValue1(), 0);
    EXPECT_EQ(summary.GetValue2(), 0);
    EXPECT_EQ(summary.GetHandle(), nullptr);
    // The frame length 44 is hexadecimal for 68: four longs make 16, the text "He runs." 8 and the
    // reserve 44. The empty summary below gives 60, or 3C.
    EXPECT_EQ(Written(summary), Hex("FFFFFFFF FFFFFFFF 00000044"
                                    "00000007 00000000 00000000 00000008 48652072756E732E" +
                                    kNoReserve));

    OVSceneSummaryEmbedRef empty("");
    EXPECT_EQ(Written(empty),
              Hex("FFFFFFFF FFFFFFFF 0000003C 00000007 00000000 00000000 00000000" + kNoReserve));
}

TEST_F(OVSceneSummaryEmbedRefTest, TheSummaryComesBackAndTheFrameSkipsTheReserve)
{
    // The empty text must replace the previous summary, not leave it standing. The other one has a
    // byte above 7F and a carriage return, which must both come back unchanged.
    for (const std::string text : {"", "Caf\x8E at dawn.\rThey meet."}) {
        SCOPED_TRACE(text);
        OVSceneSummaryEmbedRef source(text);
        OVMemObject memory(0, 256);
        {
            OVODataStream writer(memory);
            writer.WriteObject(source);
            // A marker behind the object. It reads back correctly only if the reader jumps to the
            // end of the frame, past the reserve.
            writer.WriteLong(0x5A5A5A5A);
        }
        OVSceneSummaryEmbedRef read("previous summary");
        OVIDataStream reader(memory);
        ASSERT_TRUE(reader.HasSignature());
        reader.Rewind();
        reader.ReadObject(read);
        EXPECT_EQ(read.GetSummary(), text);
        EXPECT_EQ(read.GetType(), 7);
        std::int32_t after = 0;
        reader.ReadLong(after);
        EXPECT_EQ(after, 0x5A5A5A5A);
    }
}

TEST_F(OVSceneSummaryEmbedRefTest, DataThatEndsBeforeTheSummaryKeepsTheSummary)
{
    OVMemObject memory(0, 64);
    // The frame of 12 bytes holds the type and the two values, and ends where the summary's length
    // would start.
    Load(memory, Hex("0000000C 00000007 00000000 00000000"));
    OVIStream reader(memory);
    OVSceneSummaryEmbedRef read("kept");
    reader.ReadObject(read);
    EXPECT_EQ(read.GetSummary(), "kept");
}

TEST_F(OVSceneSummaryEmbedRefTest, ASummaryLengthPastTheFrameIsCorrupted)
{
    OVMemObject memory(0, 64);
    // The frame of 20 bytes leaves four for the text after the four longs. A length of 5 is thus
    // one too many, although the stream itself has eight bytes there: the frame sets the limit,
    // not the stream.
    for (const char* length : {"00000005", "7FFFFFFF"}) {
        SCOPED_TRACE(length);
        // The frame ends after "abcd", four bytes short of the length.
        Load(memory, Hex(std::string("00000014 00000007 00000000 00000000") + length +
                         "61626364 65666768"));
        OVIStream reader(memory);
        OVSceneSummaryEmbedRef read("");
        ExpectCorrupted([&] { reader.ReadObject(read); });
    }
}

TEST_F(OVSceneSummaryEmbedRefTest, AnEngineItemGivesItsSummaryToBothEngineConstructors)
{
    OVSceneSummaryEmbedRef source("INT. BARN - NIGHT summary");
    quire_memory_ref item = ItemHolding(source);

    const OVSceneSummaryEmbedRef fromHandle(item);
    // The object made from a handle keeps that handle, yet the item is disposed of by the test
    // further down.
    EXPECT_EQ(fromHandle.GetHandle(), item);
    EXPECT_EQ(fromHandle.GetSummary(), "INT. BARN - NIGHT summary");
    EXPECT_EQ(fromHandle.GetType(), 7);

    // The record pointer holds only while the item is locked, so the object is constructed before
    // the unlock. Its summary is checked afterwards and must not depend on the lock.
    const auto* record = static_cast<const quire_embed_record*>(quire_lock_memory(item));
    const OVSceneSummaryEmbedRef fromRecord(record);
    quire_unlock_memory(item);
    EXPECT_EQ(fromRecord.GetSummary(), "INT. BARN - NIGHT summary");
    EXPECT_EQ(fromRecord.GetType(), 7);
    quire_dispose_embed_ref(item);

    // An item without a data block leaves the object empty.
    quire_memory_ref bare = quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType,
                                                nullptr, 0, 0, 0, 0, false);
    const OVSceneSummaryEmbedRef fromBare(bare);
    EXPECT_EQ(fromBare.GetSummary(), "");
    quire_dispose_embed_ref(bare);
}

TEST_F(OVSceneSummaryEmbedRefTest, TakesNoRoomAndDrawsNothing)
{
    OVFakeGraphicsLog log;
    OVGraphics graphics(new OVFakeGraphicsImp(log));
    OVSceneSummaryEmbedRef summary("Unseen.");
    const OVGenericDimension<int> size = summary.GetSize(graphics);
    EXPECT_EQ(size.mWidth, 0);
    EXPECT_EQ(size.mHeight, 0);
    EXPECT_EQ(summary.GetDescent(graphics), 0);
    // The rectangle has a real area, so an empty log means that the object drew nothing, not that
    // there was no room.
    summary.Draw(graphics, OVGenericRect<int>(0, 0, 100, 20));
    EXPECT_TRUE(log.mCalls.empty());

    summary.SetSummary("Seen.");
    EXPECT_EQ(summary.GetSummary(), "Seen.");
}

} // namespace
