/*
 * Tests how a rich text document is written as a binary image, read back, and refused when the
 * bytes are foreign or damaged. The fixture's helpers turn a document into bytes and bytes into a
 * document, so a test can cut or change the image between the two steps. Reads mostly go into a
 * second, fresh document, which keeps the source for comparison, while failure tests read into a
 * document that already holds text and check that it is unchanged. The remaining tests cover page
 * setup, save formats, the PDF and print handoffs, and a text object built before its document.
 */
#include "OVRTDocument.h"

#include "DocumentTestSupport.h"
#include "OVDocumentHeader.h"
#include "OVException.h"
#include "OVIDataStream.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVNotAOrvaneFileException.h"
#include "OVODataStream.h"
#include "OVPrintMgr.h"
#include "OVRTDocumentHeader.h"
#include "OVSPDocumentHeader.h"
#include "OVWindowState.h"
#include "QuireDocuments.h"
#include "QuireImageSurface.h"
#include "StreamTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class OVRTDocumentTest : public DocumentTest
{
protected:
    // The document's binary image.
    static Bytes ImageOf(OVRTDocument& document)
    {
        OVMemObject memory(4096, 4096);
        OVODataStream stream(memory);
        document.Write(stream);
        return BytesOf(memory);
    }

    // An exception from Read passes straight through to the caller, which the failure tests depend
    // on.
    static void ReadImage(OVRTDocument& document, const Bytes& image)
    {
        OVMemObject memory(0, 1024);
        Load(memory, image);
        OVIDataStream stream(memory);
        document.Read(stream);
    }

    static bool CanRead(const Bytes& image)
    {
        OVMemObject memory(0, 1024);
        Load(memory, image);
        OVIDataStream stream(memory);
        return OVRTDocument::CanRead(stream);
    }

    // A stream image of one object behind the signature.
    static Bytes ImageWith(OVStreamObject& object)
    {
        OVMemObject memory(0, 1024);
        {
            // The inner scope destroys the stream before the bytes are copied out, so anything it
            // does on destruction is already in the memory object.
            OVODataStream stream(memory);
            stream.WriteObject(object);
        }
        return BytesOf(memory);
    }

    // The top of the page as drawn in page view: the band that holds the
    // header.
    static QImage HeaderBandOfPage(OVRTText& text, int page)
    {
        // The surface pointer is used only while the handle is in scope, and the text is detached
        // from the surface before both go away.
        QuireImageSurface* surface = nullptr;
        const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 612, 120}, &surface);
        text.SetPaintSurface(handle, 0);
        quire_doc_info info{};
        quire_get_doc_info(text.GetQuireRef(), &info);
        // Pages count from 0 and their tops lie 792 plus info.f10 apart, so page 1 starts one such
        // step below the top of the wrap rectangle. Leaving out f10 would shift the band further
        // with each page.
        const int pageTop = text.GetWrapRect().mY + page * (792 + info.f10);
        text.ScrollTo({0, pageTop});
        text.Refresh();
        // The surface is 120 rows high and the band is its rows 20 to 69. QImage::copy makes a
        // deep copy, so the result outlives the surface.
        const QImage band = surface->Image().copy(0, 20, 612, 50);
        text.DetachPaintSurface();
        return band;
    }

    // This overload hides a base class member of the same name, so the call inside has to be
    // qualified.
    std::string Text(const OVRTDocument& document) const
    {
        return QuireTextTest::Text(*document.GetRTText());
    }

    // Members are built in this order and destroyed in reverse: the road exists before the
    // document pair and outlasts it, and mDocument can bind only once mPair is built.
    StXMLRoad mRoad;
    RTDocumentPair mPair{mLog};
    OVRTDocument& mDocument = *mPair.mDocument;
};

TEST_F(OVRTDocumentTest, ANewDocumentHasOneInchSideIndentsOnItsPage)
{
    OVRTText& text = mPair.Text();
    const OVGenericRect<int> wrap = text.GetWrapRect();
    EXPECT_EQ(wrap.mWidth, 612);
    EXPECT_EQ(wrap.mHeight, 792);
    const OVParagraphDesc first = text.GetParagraphSpec(OVRangeSpec(0, 0));
    EXPECT_EQ(first.GetLeftIndent(), 72);
    // The right indent is measured from the left edge of the page, not from the right: 612 - 72 =
    // 540.
    EXPECT_EQ(first.GetRightIndent(), wrap.mWidth - 72);
    EXPECT_TRUE(text.IsPageView());
    EXPECT_EQ(text.GetDocumentInfoValue(), 14);
    // Setting up the page and its indents must not count as an edit.
    EXPECT_FALSE(mDocument.IsDirty());
    EXPECT_EQ(text.GetTextListener(), &mDocument);
    EXPECT_EQ(text.GetUndoMgr(), &mDocument);

    // A document built in memory stands on its page too.
    OVRTDocument headless(nullptr);
    EXPECT_EQ(headless.GetRTText()->GetParagraphSpec(OVRangeSpec(0, 0)).GetLeftIndent(), 72);
}

// A two-page document comes back from its image, and its second page shows
// "2." in the header.
TEST_F(OVRTDocumentTest, ATwoPageImageReadsBackAndItsSecondPageHeaderShowsTwo)
{
    FillPages(mPair.Text(), 2);
    const Bytes image = ImageOf(mDocument);
    // The recorded size covers the whole image, including the signature.
    EXPECT_EQ(mDocument.GetLastImageSize(), static_cast<std::int32_t>(image.size()));

    // The signature, the head link, then the header's record: link and tag
    // -1, its length, maker, application, template flag, type and versions.
    ASSERT_GT(image.size(), 64u);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), Hex("A7A7A7A7"));
    EXPECT_EQ(BigEndian32(image, 8), -1);
    EXPECT_EQ(BigEndian32(image, 12), -1);
    Bytes expected;
    const auto append = [&](const Bytes& bytes) {
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    };
    // A string is stored as a 32-bit length and then its characters with no terminator, so
    // "Orvane" takes 4 + 6 = 10 bytes.
    const auto appendString = [&](const std::string& text) {
        append(Int32(static_cast<std::int32_t>(text.size())));
        append(Bytes(text.begin(), text.end()));
    };
    appendString(OVDocumentHeader::kMakerName);
    appendString("Orvane");
    append(Hex("0000"));
    append(Int32(2));
    append(Int32(500));
    append(Int32(500));
    // The record's body starts at byte 20, after five 4-byte fields: signature, head link, link,
    // tag and length.
    const Bytes header(image.begin() + 20,
                       image.begin() + 20 + static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(header, expected);
    // The length field counts the body alone, not itself or the fields before it.
    EXPECT_EQ(BigEndian32(image, 16), static_cast<std::int32_t>(expected.size()));

    RTDocumentPair read(mLog);
    ReadImage(*read.mDocument, image);
    EXPECT_EQ(Text(*read.mDocument), Text(mDocument));
    ASSERT_GE(read.mDocument->GetPageCount(), 2);

    // The same page with "2." typed into its header in place of the page
    // field draws the same header; "3." does not.
    const QImage drawn = HeaderBandOfPage(read.Text(), 1);
    // Two blank bands would also compare equal, so the header must be shown to have drawn
    // something first.
    EXPECT_GT(QuireImageSurface::DarkPixels(drawn, {0, 0, 612, 50}), 10);
    // Each number is typed into a newly read document, so one replacement can't affect the next
    // comparison.
    const auto typed = [&](const std::string& number) {
        RTDocumentPair literal(mLog);
        ReadImage(*literal.mDocument, image);
        literal.Text().GetHeaderMgr().GetHeader().ReplaceText(number, OVRangeSpec(0, 2), false,
                                                              false);
        return HeaderBandOfPage(literal.Text(), 1);
    };
    EXPECT_EQ(drawn, typed("2"));
    EXPECT_NE(drawn, typed("3"));
}

TEST_F(OVRTDocumentTest, TheImageGoesToAFileAndComesBack)
{
    SetText(mPair.Text(), "On disk\rTwo");
    const std::string path = mFolder / "Draft.ovr";
    // The file starts out with 20000 bytes of other content. If writing left the tail of a longer
    // old file in place, the size check below would fail.
    WriteWholeFile(path, std::string(20000, 'x'));
    mDocument.WriteToFile(OVFile(OVFileSpec(path)));
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.substr(0, 4), "\xA7\xA7\xA7\xA7");
    EXPECT_EQ(static_cast<std::int32_t>(bytes.size()), mDocument.GetLastImageSize());

    RTDocumentPair read(mLog);
    read.mDocument->ReadFromFile(OVFile(OVFileSpec(path)));
    EXPECT_EQ(Text(*read.mDocument), "On disk\rTwo");
    // A failed open must leave the text from the earlier read in place.
    EXPECT_THROW(read.mDocument->ReadFromFile(OVFile(OVFileSpec(mFolder / "Missing.ovr"))),
                 OVException);
    EXPECT_EQ(Text(*read.mDocument), "On disk\rTwo");
}

TEST_F(OVRTDocumentTest, ASecureDocumentIsReadOnlyAndWrittenAsAnOrdinaryOne)
{
    SetText(mPair.Text(), "Locked");
    mDocument.SetSecure(true);
    EXPECT_TRUE(mDocument.IsSecure());
    EXPECT_TRUE(mPair.Text().IsReadOnly());
    const Bytes image = ImageOf(mDocument);
    // The secure state changes neither the signature nor what a reader gets: the copy read below
    // is open for editing.
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), Hex("A7A7A7A7"));

    RTDocumentPair read(mLog);
    ReadImage(*read.mDocument, image);
    EXPECT_EQ(Text(*read.mDocument), "Locked");
    EXPECT_FALSE(read.mDocument->IsSecure());
    EXPECT_FALSE(read.Text().IsReadOnly());

    mDocument.SetSecure(false);
    EXPECT_FALSE(mPair.Text().IsReadOnly());
}

TEST_F(OVRTDocumentTest, OnlyARichTextHeaderThatTakesInVersion500CanBeRead)
{
    OVRTDocumentHeader richText(false);
    OVSPDocumentHeader script(false);
    // The two numbers bound the versions a header accepts, and 500 must lie between them, ends
    // included. 600 and 400 pass; 600 and 600 fail because the lower bound is above 500; 400 and
    // 300 fail because the upper bound is below it.
    VersionedHeader newer(kDocumentTypeRichText, 600, 600);
    VersionedHeader wide(kDocumentTypeRichText, 600, 400);
    VersionedHeader older(kDocumentTypeRichText, 400, 300);
    EXPECT_TRUE(CanRead(ImageWith(richText)));
    EXPECT_TRUE(CanRead(ImageOf(mDocument)));
    EXPECT_TRUE(CanRead(ImageWith(wide)));
    EXPECT_FALSE(CanRead(ImageWith(script)));
    EXPECT_FALSE(CanRead(ImageWith(newer)));
    EXPECT_FALSE(CanRead(ImageWith(older)));
}

TEST_F(OVRTDocumentTest, DamagedBytesAreNoImageToReadAndNeverThrow)
{
    // The temporary header lives until the end of the full expression, which is long enough for
    // ImageWith to write it.
    const Bytes valid = ImageWith(*std::make_unique<OVRTDocumentHeader>(false));
    // A maker name whose length runs far past the end.
    Bytes hugeString = valid;
    // Byte 20 is the high byte of the big-endian maker length. 0x7F there gives a length of over
    // two billion that is still positive, so a check for negative lengths alone would not catch
    // it.
    hugeString[20] = 0x7F;
    Bytes hugeFrame = valid;
    // Byte 16 is the high byte of the record's length field.
    hugeFrame[16] = 0x7F;
    const std::pair<const char*, Bytes> cases[] = {
        {"nothing", Bytes()},
        {"no signature", Hex("0102030405060708")},
        {"the signature alone", Hex("A7A7A7A7 FFFFFFFF")},
        {"a huge string length", hugeString},
        {"a huge frame length", hugeFrame},
        {"a cut header", Bytes(valid.begin(), valid.begin() + 30)},
    };
    for (const auto& [name, bytes] : cases) {
        // Starting from true means that a call that throws also fails the second check.
        bool readable = true;
        EXPECT_NO_THROW(readable = CanRead(bytes)) << name;
        EXPECT_FALSE(readable) << name;
    }
}

TEST_F(OVRTDocumentTest, ATemplateImageLeavesTheWindowAloneAndMarksTheDocumentAsFromATemplate)
{
    // The two states differ in their rectangles, so the final check can tell whether the saved
    // window was applied or the current one kept.
    const OVWindowState saved(OVWindowState::kNormalMode, {10, 20, 600, 500}, true);
    const OVWindowState current(OVWindowState::kNormalMode, {300, 300, 400, 400}, true);
    SetText(mPair.Text(), "Template text");
    mPair.mPlatform->mWindowState = saved;

    for (const bool asTemplate : {true, false}) {
        SCOPED_TRACE(asTemplate);
        mDocument.SetSaveAsTemplate(asTemplate);
        const Bytes image = ImageOf(mDocument);
        RTDocumentPair read(mLog);
        // The current state is set before the read, because reading is what may replace it.
        read.mPlatform->mWindowState = current;
        ReadImage(*read.mDocument, image);
        EXPECT_EQ(Text(*read.mDocument), "Template text");
        EXPECT_EQ(read.mDocument->IsNewDocument(), asTemplate);
        EXPECT_EQ(read.mPlatform->mWindowState, asTemplate ? current : saved);
    }
}

TEST_F(OVRTDocumentTest, AStreamWithoutTheSignatureIsRefusedBeforeAnythingIsRead)
{
    SetText(mPair.Text(), "Kept");
    // A try block is used instead of EXPECT_THROW because the message and code are checked too.
    try {
        ReadImage(mDocument, Hex("0102030405060708090A0B0C"));
        FAIL() << "read a stream without a signature";
    } catch (const OVNotAOrvaneFileException& error) {
        EXPECT_EQ(error.GetMessage(), "File header indicates that this is not a Orvane file.");
        EXPECT_EQ(error.GetCode(), 0);
    }
    EXPECT_EQ(Text(mDocument), "Kept");

    OVMemObject memory(0, 1024);
    Load(memory, ImageOf(mDocument));
    // The bytes are a valid image, but Read needs a data stream. A plain stream ends in
    // std::bad_cast, the exception of a failed reference cast, and the text stays as it was.
    OVIStream plain(memory);
    EXPECT_THROW(mDocument.Read(plain), std::bad_cast);
    EXPECT_EQ(Text(mDocument), "Kept");
}

TEST_F(OVRTDocumentTest, ACutImageThrowsAndOpensNothing)
{
    RTDocumentPair written(mLog);
    SetText(written.Text(), Lines(60));
    written.mPlatform->mWindowState =
        OVWindowState(OVWindowState::kNormalMode, {10, 20, 600, 500}, true);
    const Bytes image = ImageOf(*written.mDocument);
    // The header record ends at 20 plus its body length, so the cuts can be placed exactly at its
    // edge and just beyond it.
    const std::int32_t headerEnd = 20 + BigEndian32(image, 16);

    SetText(mPair.Text(), "Kept");
    mPair.mPlatform->mWindowState = OVWindowState();
    const std::int32_t sizeBefore = mDocument.GetLastImageSize();
    // The cuts fall after the head link, inside the header's body, right at its end, 40 bytes
    // further on, halfway through the image, and 3 bytes short of the end.
    const std::size_t cuts[] = {8,
                                24,
                                static_cast<std::size_t>(headerEnd),
                                static_cast<std::size_t>(headerEnd) + 40,
                                image.size() / 2,
                                image.size() - 3};
    // The same document takes every cut image in turn, so a partial change left by one attempt
    // would show up in the checks.
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(ReadImage(mDocument, Bytes(image.begin(), image.begin() + cut)), OVException);
        EXPECT_EQ(Text(mDocument), "Kept");
        EXPECT_EQ(mPair.mPlatform->mWindowState, OVWindowState());
        EXPECT_EQ(mDocument.GetLastImageSize(), sizeBefore);
    }
    // The whole image still reads.
    ReadImage(mDocument, image);
    EXPECT_EQ(Text(mDocument), Lines(60));
}

TEST_F(OVRTDocumentTest, TheOnlyNativeFormatIsTheXMLFormat)
{
    std::vector<OVSaveAsFormat> natives = mDocument.GetNativeFormats();
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives[0].GetExtension(), "ovx");
    EXPECT_EQ(mDocument.GetNativeFormat(), natives[0]);
    EXPECT_EQ(mDocument.GetSaveAsFormats(), natives);
    EXPECT_EQ(mDocument.GetFormatByName("Orvane Document"), natives[0]);
    EXPECT_EQ(mDocument.FindSaveAsFormat("Orvane Document"), natives[0]);
    // The lookup by name is case-sensitive, and an unknown name gives the null format instead of
    // an error.
    EXPECT_EQ(mDocument.FindSaveAsFormat("orvane document"), kNullSaveAsFormat);
    EXPECT_EQ(mDocument.FindSaveAsFormat("PDF"), kNullSaveAsFormat);

    // Only the lookup is tested here, so Save has nothing to do.
    class PDFFormat : public OVSaveAsFormatImp
    {
    public:
        std::string GetExtension() const override { return "pdf"; }
        std::string GetDescription() const override { return "PDF"; }
        void Save(OVDocument*, const OVFileSpec&, bool) override {}
    };
    OVRTDocumentHandoffs::InstallSaveAsPDF([](OVRTDocument&, const std::string&) { return true; },
                                           [] { return OVSaveAsFormat(new PDFFormat); });
    EXPECT_EQ(mDocument.FindSaveAsFormat("PDF").GetExtension(), "pdf");
    EXPECT_EQ(mDocument.GetFormatByName("PDF").GetExtension(), "pdf");

    // With no road installed there is no native format: the list is empty and the single getter
    // returns the null format.
    OVXMLDocumentRoad::Install(nullptr);
    EXPECT_THAT(mDocument.GetNativeFormats(), IsEmpty());
    EXPECT_EQ(mDocument.GetNativeFormat(), kNullSaveAsFormat);
}

TEST_F(OVRTDocumentTest, PrintingAndPDFAreHandedToTheSubsystemsThatInstalledThem)
{
    // Before a handler is installed, printing gives a null manager and saving as PDF reports
    // false.
    EXPECT_EQ(mDocument.CreatePrintManager(), nullptr);
    EXPECT_FALSE(mDocument.RunSaveAsPDF());

    std::vector<std::string> names;
    OVRTDocumentHandoffs::InstallSaveAsPDF(
        [&](OVRTDocument& document, const std::string& name) {
            EXPECT_EQ(&document, &mDocument);
            names.push_back(name);
            return true;
        },
        nullptr);
    mPair.mPlatform->mTitle = "Report.v2.ovx";
    EXPECT_TRUE(mDocument.RunSaveAsPDF());
    // Only the last extension is removed from the window title, so "Report.v2.ovx" reaches the
    // handler as "Report.v2".
    EXPECT_THAT(names, ElementsAre("Report.v2"));
}

TEST_F(OVRTDocumentTest, AnAdoptedTextReportsToItsNewDocument)
{
    // The text is built with null for every constructor argument, so the listener and undo manager
    // found below were set when the document took it over.
    auto text = std::make_shared<OVRTText>(nullptr, nullptr, nullptr);
    text->SetPageView();
    TestPlatformDocument platform(mLog);
    auto* document = new OVRTDocument(&platform, text);
    platform.SetDocument(document);

    EXPECT_EQ(document->GetRTText(), text.get());
    // The cast converts to the interface type before comparing, since a base subobject can have a
    // different address from the whole object.
    EXPECT_EQ(document->GetTextObject().get(), static_cast<OVTextInterface*>(text.get()));
    EXPECT_EQ(text->GetTextListener(), document);
    EXPECT_EQ(text->GetUndoMgr(), document);
    EXPECT_EQ(text->GetParagraphSpec(OVRangeSpec(0, 0)).GetLeftIndent(), 72);

    text->SetSelectionRange(OVRangeSpec(0, 0), false);
    // A typed key followed by a posted text event must mark the document dirty, which shows that
    // the adopted text really reports to it.
    OVKeyEvent typed(OVKey('a', 0));
    text->KeyDown(typed);
    text->PostTextEvent(0, 1);
    EXPECT_TRUE(document->IsDirty());
}

} // namespace
