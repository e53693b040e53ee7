/*
 * Checks the record that describes a saved document by maker, application, template flag, type and
 * version range. Tests write a header through a data stream and compare the bytes, or load a
 * hand-made image and read it into a header object. Writing puts the class's own values back
 * first, so names, type and versions that were read are not passed on, while the template flag is.
 * The last test looks at the initial fields of the file converter header without using a stream.
 */
#include "OVDocumentHeader.h"
#include "OVFileConverterHeader.h"
#include "OVFourCharCode.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVRTDocumentHeader.h"
#include "OVSPDocumentHeader.h"
#include "OVTestApp.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class OVDocumentHeaderTest : public ::testing::Test
{
protected:
    // The header is not const because writing changes it: afterwards its fields hold the class's
    // own values. The result includes the stream's signature and head link and the record's link,
    // tag and length.
    Bytes Written(OVDocumentHeader& header)
    {
        OVMemObject memory(0, 256);
        OVODataStream writer(memory);
        writer.WriteObject(header);
        return BytesOf(memory);
    }

    // A header record with the given fields, in a data stream.
    static Bytes Image(const char* applicationHex, const char* flag, const char* type,
                       const char* highest, const char* lowest)
    {
        // The maker name is fixed here with its length 0x0E, while the application argument must
        // bring its own length word.
        const Bytes body = Hex(std::string("0000000E 4F7276616E652050726F6A656374") +
                               applicationHex + flag + type + highest + lowest);
        // The length word is three zero bytes plus one byte for the size, so the body must stay
        // below 256 bytes. With a six-character application name it is 18 + 10 + 2 + 12 = 42, or
        // 0x2A.
        Bytes image = Hex("A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 000000");
        image.push_back(static_cast<unsigned char>(body.size()));
        image.insert(image.end(), body.begin(), body.end());
        return image;
    }

    // Must exist before a data stream is opened, since the streams get their signature words from
    // it.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

// The constructor argument sets the template flag and the class supplies the rest: type 1 or 2
// with 0x1F4, which is 500, for both versions. The base class writes zeros and an empty
// application name, but still the maker name.
TEST_F(OVDocumentHeaderTest, EachClassWritesItsOwnDefaults)
{
    OVSPDocumentHeader script(false);
    EXPECT_EQ(Written(script), Hex("A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 0000002A"
                                   "0000000E 4F7276616E652050726F6A656374 00000006 4F7276616E65"
                                   "0000 00000001 000001F4 000001F4"));

    OVRTDocumentHeader richText(true);
    EXPECT_EQ(Written(richText),
              Image("00000006 4F7276616E65", "0001", "00000002", "000001F4", "000001F4"));

    OVDocumentHeader plain(false);
    EXPECT_EQ(Written(plain), Image("00000000", "0000", "00000000", "00000000", "00000000"));
}

TEST_F(OVDocumentHeaderTest, WritingReplacesWhatWasReadExceptTheTemplateFlag)
{
    OVMemObject memory(0, 256);
    // Maker "M", application "Other", template, type 7, versions 9 and 3.
    Load(memory, Hex("A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 0000001C"
                     "00000001 4D 00000005 4F74686572 0001 00000007 00000009 00000003"));
    OVSPDocumentHeader header(false);
    OVIDataStream reader(memory);
    reader.ReadObject(header);
    EXPECT_EQ(header.GetMakerName().mString, "M");
    EXPECT_EQ(header.GetApplicationName().mString, "Other");
    EXPECT_TRUE(header.IsTemplate());
    EXPECT_EQ(header.GetDocumentType(), 7);
    EXPECT_EQ(header.GetHighestVersion(), 9);
    EXPECT_EQ(header.GetLowestVersion(), 3);

    // The flag stays 0001 although the header was constructed with false, because it was read from
    // the data. Type 7 is back to 1 and versions 9 and 3 are back to 500.
    EXPECT_EQ(Written(header),
              Image("00000006 4F7276616E65", "0001", "00000001", "000001F4", "000001F4"));
    EXPECT_EQ(header.GetApplicationName().mString, "Orvane");
}

// A zero-length string leaves its OVString target unchanged, so SetDefaults has to run first to
// give the name something to keep. Numbers have no such rule: the stored zeros replace the type
// and version.
TEST_F(OVDocumentHeaderTest, StoredEmptyApplicationNameKeepsTheCurrentOne)
{
    OVMemObject memory(0, 256);
    Load(memory, Image("00000000", "0000", "00000000", "00000000", "00000000"));
    OVSPDocumentHeader header(false);
    header.SetDefaults();
    OVIDataStream reader(memory);
    reader.ReadObject(header);
    EXPECT_EQ(header.GetApplicationName().mString, "Orvane");
    EXPECT_EQ(header.GetMakerName().mString, OVDocumentHeader::kMakerName);
    EXPECT_EQ(header.GetDocumentType(), kDocumentTypeUnspecified);
    EXPECT_EQ(header.GetHighestVersion(), 0);
}

// The type must match exactly and the reader's version must lie between lowest and highest, both
// included. For version 500, the range 400 to 600 is accepted, while 501 to 600 and 400 to 499 are
// not.
TEST_F(OVDocumentHeaderTest, ReadersAcceptOnlyTheirTypeAndVersionRange)
{
    struct Case
    {
        const char* name;
        const char* type;
        const char* highest;
        const char* lowest;
        bool script;
        bool richText;
    };
    const Case cases[] = {
        {"script of this version", "00000001", "000001F4", "000001F4", true, false},
        {"script for 400 to 600", "00000001", "00000258", "00000190", true, false},
        {"script needing 501", "00000001", "00000258", "000001F5", false, false},
        {"script up to 499", "00000001", "000001F3", "00000190", false, false},
        {"rich text", "00000002", "000001F4", "000001F4", false, true},
        {"unspecified", "00000000", "000001F4", "000001F4", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVMemObject memory(0, 256);
        Load(memory, Image("00000006 4F7276616E65", "0000", c.type, c.highest, c.lowest));
        OVIDataStream reader(memory);
        ASSERT_TRUE(reader.HasSignature());
        // A script header object is used in each row, yet the stored type decides once it is read,
        // so the rich text row is not readable as a script.
        OVSPDocumentHeader header(false);
        reader.ReadObject(header);
        EXPECT_EQ(header.IsReadableAs(kDocumentTypeScript, OVDocumentHeader::kCurrentVersion),
                  c.script);
        EXPECT_EQ(header.IsReadableAs(kDocumentTypeRichText, OVDocumentHeader::kCurrentVersion),
                  c.richText);
    }

    OVSPDocumentHeader ours(false);
    OVMemObject memory(0, 256);
    Load(memory, Written(ours));
    OVIDataStream reader(memory);
    // A base class header has type 0 by itself, so it can pass as a script only if the type came
    // from the data.
    OVDocumentHeader read(false);
    reader.ReadObject(read);
    EXPECT_TRUE(read.IsReadableAs(kDocumentTypeScript, OVDocumentHeader::kCurrentVersion));
}

// No data stream is opened, so this test needs no application object. The code is signed and the
// signature unsigned, hence the cast.
TEST(OVFileConverterHeaderTest, OpensWithTheConverterFormatType)
{
    OVFileConverterHeader header;
    EXPECT_EQ(header.GetSignature(), static_cast<std::uint32_t>(OVFourCharCode("OCF2").GetCode()));
    EXPECT_EQ(header.GetFirstWord(), 1);
    EXPECT_EQ(header.GetSecondWord(), 0);
    EXPECT_EQ(header.GetThirdField(), 0);
    EXPECT_EQ(header.GetFourthField(), 0);
}
