/*
 * Checks the bytes a quire data object writes and how it reads them back. WrittenData turns an
 * object into its bare body; ReadFramed wraps such a body in a stream header and an object frame
 * and reads it into another object. The tests compare the body with fixed bytes, or pass it on
 * whole, shortened or damaged, so their offsets depend on the stored order that the first test
 * pins down.
 */
#include "OVQuireData.h"

#include "OVException.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVTestApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

class OVQuireDataTest : public testing::Test
{
protected:
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

std::vector<unsigned char> WrittenData(OVQuireData& data)
{
    OVMemObject memory(256, 256);
    {
        OVODataStream stream(memory);
        data.Write(stream);
    }
    // Past the stream's signature and head link.
    const auto* bytes = reinterpret_cast<const unsigned char*>(memory.GetData());
    // Copied out, because the memory object ends with this function.
    return {bytes + 8, bytes + memory.GetLength()};
}

void ReadFramed(OVQuireData& data, const std::vector<unsigned char>& body)
{
    // Signature, head link, then the object's link, id, frame length and body.
    std::vector<unsigned char> bytes = {0xA7, 0xA7, 0xA7, 0xA7, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Taken from the body as passed, so a shortened body still gets a frame that fits. The highest
    // byte goes first: 300 gives 0, 0, 1, 44.
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int shift : {24, 16, 8, 0})
        bytes.push_back(static_cast<unsigned char>(n >> shift));
    bytes.insert(bytes.end(), body.begin(), body.end());
    OVMemObject memory(256, 256);
    memory.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory.SetPosition(0);
    OVIDataStream stream(memory);
    stream.ReadObject(data);
}

TEST_F(OVQuireDataTest, WritesItsDefaultsInStoredOrder)
{
    OVQuireData data;
    const std::vector<unsigned char> bytes = WrittenData(data);
    const std::vector<unsigned char> colours = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88, 0, 0, 0x88, 0x88};
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 24), colours);
    // Two bools as int16, then the leading 1.
    const std::vector<unsigned char> flags = {0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 24, bytes.begin() + 32), flags);
    // The last field is scale-to-fit, false.
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
}

TEST_F(OVQuireDataTest, ReadsBackWhatItWroteAndReplacesTheIgnoredWords)
{
    OVQuireData source;
    source.mTextColor = OVColor(1, 2, 3);
    source.mWrapTextInVisRect = true;
    source.mDocumentLeading = 7;
    source.mScaleToFit = true;
    source.mSpellCheckData.GetIgnoreWords().insert("Zed");
    OVQuireData target;
    // A word only the target has: if reading merged the sets, it would survive beside "Zed".
    target.mSpellCheckData.GetIgnoreWords().insert("Old");
    ReadFramed(target, WrittenData(source));
    EXPECT_EQ(target.mTextColor, OVColor(1, 2, 3));
    EXPECT_TRUE(target.mWrapTextInVisRect);
    EXPECT_FALSE(target.mCenterWrapInVisRect);
    EXPECT_EQ(target.mDocumentLeading, 7);
    EXPECT_TRUE(target.mScaleToFit);
    EXPECT_EQ(target.mSpellCheckData.GetIgnoreWords(), std::set<std::string>{"Zed"});
}

TEST_F(OVQuireDataTest, OlderDataWithoutScaleToFitKeepsItFalse)
{
    OVQuireData source;
    source.mScaleToFit = true;
    std::vector<unsigned char> body = WrittenData(source);
    // Cuts off the int16 of scale-to-fit, the last field. The source holds true, so false in the
    // target shows that nothing was read for it.
    body.resize(body.size() - 2);
    OVQuireData target;
    ReadFramed(target, body);
    EXPECT_FALSE(target.mScaleToFit);
}

TEST_F(OVQuireDataTest, AFrameLongerThanTheDataIsACorruptedFile)
{
    OVQuireData source;
    std::vector<unsigned char> body = WrittenData(source);
    // The spelling frame's length (after its link and id) claims more than
    // there is.
    const std::size_t lengthAt = 32 + 8;
    // The highest length byte, at 40: 24 bytes of colours, 8 of flags and leading, 8 of link and
    // id come before it. The outer frame still fits the body.
    body[lengthAt] = 0x7F;
    OVQuireData target;
    EXPECT_THROW(ReadFramed(target, body), OVException);
}

} // namespace
