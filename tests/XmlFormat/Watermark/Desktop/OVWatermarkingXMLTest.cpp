/*
 * Checks how a watermark is written to and read from its XML element, and which notices a read
 * sends. Written and ReadFrom work on the fixture's one text and also check that the cursor ends
 * on the root, where the next section would start. An observer records notices only while it
 * lives, so its scope decides what is counted.
 */
#include "OVWatermarkingXML.h"

#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVWatermarkChangedMessage.h"
#include "OVXML.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the texts of the watermark notices it hears of, in order.
class WatermarkNotices : public OVObserver
{
public:
    WatermarkNotices()
    {
        OVNotificationCenter::Instance()->AddObserver(this, OVWatermarkChangedMessage::kName);
    }
    // The center was given a pointer to this object, so it has to drop it before the object is
    // gone.
    ~WatermarkNotices() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        const auto* message = dynamic_cast<const OVWatermarkChangedMessage*>(notification.mMessage);
        ASSERT_NE(message, nullptr);
        mTexts.push_back(message->GetWatermarkText());
    }
    std::vector<std::string> mTexts;
};

class OVWatermarkingXMLTest : public QuireTextTest
{
protected:
    // The document written from the text, as bytes.
    std::string Written()
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVWatermarkingXML(xml.get(), &mText).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // Reads a document whose root holds the elements; the cursor must come
    // back to the root.
    void ReadFrom(const std::string& elements)
    {
        const auto xml = Parsed("<Orvane>" + elements + "<After/></Orvane>");
        ASSERT_TRUE(xml) << elements;
        OVWatermarkingXML(xml.get(), &mText).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        EXPECT_TRUE(xml->GoToChild("After"));
    }

    StFakePrintFactory mPrinting;
    OVMultiPageText mText{nullptr, nullptr, nullptr};
};

TEST_F(OVWatermarkingXMLTest, TheTextIsWrittenAlsoWhenThereIsNone)
{
    EXPECT_NE(Written().find("<Watermarking Text=\"\"/>"), std::string::npos) << Written();

    mText.SetWatermark("DRAFT \"3\" & caf\x8E", false);
    const std::string written = Written();
    // The quotes and ampersand are escaped for the attribute, and the Mac Roman byte 8E (é)
    // becomes the UTF-8 pair C3 A9.
    EXPECT_NE(written.find("<Watermarking Text=\"DRAFT &quot;3&quot; &amp; caf\xC3\xA9\"/>"),
              std::string::npos)
        << written;

    // Emptied first, so that the value compared below can only come from the read.
    mText.SetWatermark("", false);
    ReadFrom("<Watermarking Text=\"DRAFT &quot;3&quot; &amp; caf\xC3\xA9\"/>");
    EXPECT_EQ(mText.GetWatermark(), "DRAFT \"3\" & caf\x8E");
}

TEST_F(OVWatermarkingXMLTest, ReadingClearsTheWatermarkFirstWithNotice)
{
    struct Case
    {
        const char* mElements;
        const char* mWatermark;
        std::vector<std::string> mNotices;
    };
    // The clearing gives the first "" in each row. A Watermarking element adds a second notice
    // even if its text is empty or missing, so "COPY" gives {"", "COPY"}. Attribute names are
    // case-sensitive, so the lower-case one counts as missing.
    const Case cases[] = {
        {"", "", {""}},
        {"<Other Text=\"elsewhere\"/>", "", {""}},
        {"<Watermarking Text=\"COPY\"/>", "COPY", {"", "COPY"}},
        {"<Watermarking Text=\"\"/>", "", {"", ""}},
        {"<Watermarking/>", "", {"", ""}},
        {"<Watermarking text=\"lower case\"/>", "", {"", ""}},
    };
    for (const Case& c : cases) {
        // Set before the observer exists, so "OLD" cannot appear among the recorded notices.
        mText.SetWatermark("OLD", false);
        WatermarkNotices notices;
        ReadFrom(c.mElements);
        EXPECT_EQ(mText.GetWatermark(), c.mWatermark) << c.mElements;
        EXPECT_EQ(notices.mTexts, c.mNotices) << c.mElements;
    }
}

} // namespace
