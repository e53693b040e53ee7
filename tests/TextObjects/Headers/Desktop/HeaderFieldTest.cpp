/*
 * Follows a header field through its life: its label and font, its stored bytes, its drawing, its
 * place in a text and the text it shows on a page. FieldRecord serializes a field into an engine
 * item, and the handler and the field's constructors work from that item as they would for a real
 * text. Drawing is checked by looking at pixels of an image, with limits instead of exact counts
 * for lines and letters. OVHeaderDisplayObject is checked apart, since it turns a field kind and a
 * page index into the final string.
 */
#include "HeaderFields.h"
#include "OMGraphicsImp.h"
#include "OVEmbeddedHeaderMsgHandler.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVGraphics.h"
#include "OVHeaderDisplayObject.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVMultiPageText.h"
#include "OVODataStream.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "QuireSelectionRecord.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

class HeaderFieldTest : public QuireTextTest
{
protected:
    ~HeaderFieldTest() override
    {
        // The items are freed here while the members of the fixture still exist.
        for (quire_memory_ref record : mRecords)
            quire_dispose_memory(record);
    }

    // An engine item whose data block holds the field as a text stores it.
    quire_memory_ref FieldRecord(OVEmbeddedHeaderObject field)
    {
        quire_memory_ref block = SerializeToEngineMemory(field);
        // Copied under the lock, since the block is freed before the item is made from the bytes.
        const std::string bytes(static_cast<const char*>(quire_lock_memory(block)),
                                static_cast<std::size_t>(quire_get_memory_byte_size(block)));
        quire_unlock_memory(block);
        quire_dispose_memory(block);
        quire_memory_ref record =
            quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, bytes.data(),
                                static_cast<std::int32_t>(bytes.size()), 0, 0, 0, false);
        mRecords.push_back(record);
        return record;
    }

    static quire_embed_record* Record(quire_memory_ref record)
    {
        // Gives a pointer that can be written through; tests use it to set a height and a descent
        // by hand.
        return reinterpret_cast<quire_embed_record*>(quire_memory_data(record));
    }

    StFakePrintFactory mPrinting;
    std::vector<quire_memory_ref> mRecords;
};

// Counts pixels with a gray value below 128. The gray background is lighter than that and does not
// count. QRect's bottom and right belong to the rectangle, hence the comparison with <= in both
// loops.
int HeaderDarkPixels(const QImage& image, const QRect& rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
        }
    }
    return dark;
}

TEST_F(HeaderFieldTest, KindsHaveTheirLabelsAndFieldsOneFont)
{
    // Kinds 1 to 7 have labels. The numbers just outside, 0, 8 and -1, must give an empty label
    // and not fail.
    const std::vector<std::pair<int, std::string>> labels = {{0, ""},
                                                             {1, "Page #"},
                                                             {2, "Date"},
                                                             {3, "Scene #"},
                                                             {4, "Label"},
                                                             {5, "Active Revision"},
                                                             {6, "Collated Revisions"},
                                                             {7, "File Name"},
                                                             {8, ""},
                                                             {-1, ""}};
    for (const auto& [kind, label] : labels)
        EXPECT_EQ(GetHeaderFieldLabel(kind), label) << kind;

    const OVFontSpec& font = GetHeaderFieldFont();
    // Comparing addresses shows that both calls return the same font object, not equal copies.
    EXPECT_EQ(&font, &GetHeaderFieldFont());
    EXPECT_EQ(font, OVFontSpec("Courier Orvane", 12, 0, kColorBlack, kColorWhite, 0, 0));
}

TEST_F(HeaderFieldTest, AFieldStoresTheReferenceThenItsLabelThenTheReservedBytes)
{
    OVEmbeddedHeaderObject field("Page #", kHeaderFieldPage);
    EXPECT_EQ(field.GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(field.GetKind(), 1);
    EXPECT_EQ(field.GetValue2(), 0);
    OVMemObject memory(256, 256);
    {
        OVODataStream out(memory);
        field.Write(out);
    }
    // Type 2, kind 1, then the label's length 6 ahead of its characters. The second value is
    // missing, as type 2 does not store one.
    Bytes expected = Hex("00000002 00000001 00000006");
    for (char c : std::string("Page #"))
        expected.push_back(static_cast<unsigned char>(c));
    expected.insert(expected.end(), OVEmbeddedRef::kReservedBytes, 0);
    const Bytes bytes = BytesOf(memory);
    // The first eight bytes belong to the stream, so the field's own bytes start at 8.
    ASSERT_EQ(bytes.size(), 8 + expected.size());
    EXPECT_EQ(Bytes(bytes.begin() + 8, bytes.end()), expected);

    // Back from an engine item's data block, through each constructor.
    quire_memory_ref record = FieldRecord(OVEmbeddedHeaderObject("Date", kHeaderFieldDate));
    const OVEmbeddedHeaderObject fromRecord(Record(record));
    EXPECT_EQ(fromRecord.GetKind(), kHeaderFieldDate);
    EXPECT_EQ(fromRecord.GetText(), "Date");
    // Built from the handle, the field also remembers it, so the item can be found again from the
    // field.
    const OVEmbeddedHeaderObject fromHandle(record);
    EXPECT_EQ(fromHandle.GetText(), "Date");
    EXPECT_EQ(fromHandle.GetHandle(), record);
}

TEST_F(HeaderFieldTest, AFieldDrawsAsAFramedLabel)
{
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        // The painter must be finished before the image is read, and the graphics goes before the
        // painter it draws with.
        QPainter painter(&image);
        OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 120, 40)));
        OVEmbeddedHeaderObject("Page #", kHeaderFieldPage)
            .Draw(graphics, OVGenericRect<int>(10, 10, 80, 20));
    }
    // Outside untouched; the frame dark; white between frame and label; the
    // label dark in the middle.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(95, 20), QColor(Qt::gray));
    // The rectangle's own left column stays white, so the frame lies inside it; its top line is
    // looked for in row 11, not 10.
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::white));
    EXPECT_GT(HeaderDarkPixels(image, QRect(11, 11, 78, 1)), 60);
    // Two rows are searched, as the bottom line may fall in either; 60 dark pixels still need most
    // of one row's 78.
    EXPECT_GT(HeaderDarkPixels(image, QRect(11, 28, 78, 2)), 60);
    EXPECT_EQ(image.pixelColor(14, 20), QColor(Qt::white));
    EXPECT_GT(HeaderDarkPixels(image, QRect(25, 14, 50, 12)), 20);
}

TEST_F(HeaderFieldTest, TheHandlerClaimsFieldsMeasuresTheLabelAndFreesTheBlock)
{
    OVEmbeddedHeaderMsgHandler handler;
    // Type 1 and 3 are the neighbours of the header field's type 2 and must be left to others.
    for (int type : {0, 1, 3, 4, 7, 8})
        EXPECT_FALSE(handler.HandlesType(type)) << type;
    EXPECT_TRUE(handler.HandlesType(OVEmbeddedRef::kHeaderField));

    OVQuireText text(nullptr, nullptr);
    quire_memory_ref record = FieldRecord(OVEmbeddedHeaderObject("Page #", kHeaderFieldPage));
    // Set by hand to show that the handler passes on the height and descent already in the record
    // and works out just the width.
    Record(record)->height = 17;
    Record(record)->descent = 3;
    // "Page #" is six characters of 7.2 points: 43, and an eighth of an inch.
    const OVGenericDimension<int> size =
        handler.Measure(OVEmbeddedRef::kHeaderField, &text, Record(record), nullptr);
    EXPECT_EQ(size.mWidth, 43 + 9);
    EXPECT_EQ(size.mHeight, 17);
    EXPECT_EQ(handler.GetDescent(&text, Record(record), nullptr), 3);

    // Makes sure there is a block to free, otherwise the zero after Dispose would prove nothing.
    ASSERT_NE(Record(record)->data, 0);
    handler.Dispose(OVEmbeddedRef::kHeaderField, &text, Record(record));
    EXPECT_EQ(Record(record)->data, 0);
    // The engine's own disposal finds nothing left to free twice.
    handler.Dispose(OVEmbeddedRef::kHeaderField, &text, Record(record));
}

TEST_F(HeaderFieldTest, TheHandlerDrawsTheFieldFromItsRecord)
{
    OVEmbeddedHeaderMsgHandler handler;
    quire_memory_ref record = FieldRecord(OVEmbeddedHeaderObject("Date", kHeaderFieldDate));
    QImage image(100, 30, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 100, 30)));
        // The text is null here, so the label has to come from the record's data block alone.
        handler.Draw(OVEmbeddedRef::kHeaderField, 0, nullptr, Record(record), graphics,
                     OVGenericRect<int>(0, 0, 60, 20));
    }
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::white));
    // Dark pixels in the middle show that the label was drawn, not merely the white ground.
    EXPECT_GT(HeaderDarkPixels(image, QRect(10, 3, 40, 14)), 10);
    EXPECT_EQ(image.pixelColor(80, 10), QColor(Qt::gray));
}

TEST_F(HeaderFieldTest, AClickOnAFieldSelectsItsTwoCharacters)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab");
    OVEmbeddedHeaderObject field("Page #", kHeaderFieldPage);
    text.SetSelectionRange(OVRangeSpec(1, 1), false);
    // The item goes between "a" and "b" and takes the offsets 1 and 2, which makes the length 4.
    text.InsertEmbeddedRef(field, OVTextPosition(1), false);
    ASSERT_EQ(text.GetTextLength(), 4);
    OVEmbeddedHeaderMsgHandler handler;
    // A click on either character must select both, 1 to 3, so that the item cannot be split.
    for (std::int32_t at : {1, 2}) {
        // Moves the selection away, or the second round could pass with what the first one left.
        text.SetSelectionRange(OVRangeSpec(0, 0), false);
        quire_selection_record hit{};
        // The handler gets no item record, so the offset in the hit is what tells it where the
        // field is.
        hit.offset = at;
        handler.OnMouse(OVEmbeddedRef::kHeaderField, &text, nullptr, &hit, false);
        EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(1, 3)) << at;
    }
}

TEST_F(HeaderFieldTest, DisplayObjectsGiveThePageLabelAndTheDateOnly)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    // The label is this number plus the page index plus one: index 0 gives 3 and index 4 gives 7.
    text.GetHeaderMgr().SetFirstPageNumber(2);
    EXPECT_EQ(OVHeaderDisplayObject(kHeaderFieldPage, &text).GetText(0), "3");
    EXPECT_EQ(OVHeaderDisplayObject(kHeaderFieldPage, &text).GetText(4), "7");

    // Today's date, with no time in it.
    const std::string date = OVHeaderDisplayObject(kHeaderFieldDate, &text).GetText(0);
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(date.find(':'), std::string::npos);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Searching for the day of the month alone leaves the order and style of the date open.
    const std::string day = std::to_string(local.tm_mday);
    EXPECT_NE(date.find(day), std::string::npos) << date;

    // Kinds 3 to 7 have labels but give no text here, the same as 0 and 8, which are no kinds at
    // all. The object still keeps the number it was given.
    for (int kind : {0, 3, 4, 5, 6, 7, 8}) {
        OVHeaderDisplayObject object(kind, &text);
        EXPECT_EQ(object.GetText(0), "") << kind;
        EXPECT_EQ(object.GetFieldKind(), kind);
    }
    EXPECT_FALSE(OVHeaderDisplayObject(kHeaderFieldPage, &text).IsOwnerDocument(nullptr));
}

} // namespace
