/*
 * Exercises a paged text from choosing its paper to drawing its page decoration. The fixture
 * installs a print factory whose paper the test sets, because a text built without a paper takes
 * the printer's. Layout tests read the engine's flag bits, the page labels and the reserves kept
 * above and below the body. Storage tests write page data or a whole text into a memory object,
 * rewind it and read it into a fresh object. Drawing tests paint into an image or an attached
 * surface and look at pixels, or record what the header fields answered.
 */
#include "OVMultiPageText.h"

#include "HeaderFields.h"
#include "OMColorConversion.h"
#include "OMGraphicsImp.h"
#include "OVDocumentRangeSpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVGraphics.h"
#include "OVHeaderDisplayObject.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVNotification.h"
#include "OVODataStream.h"
#include "OVPrintAreaImp.h"
#include "OVTextNotifications.h"
#include "OVWatermarkChangedMessage.h"
#include "QuireDocuments.h"
#include "QuireGeometry.h"
#include "QuireImageSurface.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Print jobs whose paper is the printer's paper the test chose.
class PaperPrintSpecImp : public OVFakePrintSpecImp
{
public:
    // The log goes to the base and is also kept here, because CreatePrintContext needs it again
    // for the contexts it makes. It is held by reference, so it has to outlive the print job.
    PaperPrintSpecImp(OVFakePrintLog& log, const OVGenericRect<int>& paper)
        : OVFakePrintSpecImp(log), mLog(log), mPaper(paper)
    {}
    std::unique_ptr<OVPrintContextImp> CreatePrintContext() override
    {
        // Built as the concrete fake type so that its paper can be set before it goes out as a
        // pointer to the base.
        auto context = std::make_unique<OVFakePrintContextImp>(mLog);
        context->mPaper = mPaper;
        return context;
    }

private:
    OVFakePrintLog& mLog;
    OVGenericRect<int> mPaper;
};

class PaperPrintFactory : public OVFakePrintFactory
{
public:
    // Makes a new spec on each call and copies the current paper into it. A later change of
    // mPrinterPaper therefore reaches the specs made after it, not those already handed out.
    OVPrintSpec GetCurrentPrintSpec() override
    {
        return OVPrintSpec(new PaperPrintSpecImp(mLog, mPrinterPaper));
    }
    // Left, top, width and height in points. At 72 points to the inch, 612 x 792 is 8.5 x 11
    // inches, so a test that never calls Set prints on US Letter.
    OVGenericRect<int> mPrinterPaper = OVGenericRect<int>(0, 0, 612, 792);
};

// Installs the factory for the test's lifetime.
class StPrinterPaper
{
public:
    StPrinterPaper() : mFactory(new PaperPrintFactory)
    {
        // The factory is installed before the defaults are invalidated, so that defaults worked
        // out afterwards come from this factory.
        OVPrintFactory::SetInstance(mFactory);
        OVPrintAreaImp::InvalidateDefaults();
    }
    // Takes the factory out through OVPrintFactory rather than deleting mFactory here, which would
    // delete it twice. The defaults are invalidated once more so that nothing derived from the
    // test's paper reaches the next test.
    ~StPrinterPaper()
    {
        OVPrintFactory::DeleteInstance();
        OVPrintAreaImp::InvalidateDefaults();
    }
    // A copy would run the destructor a second time and delete whatever factory was installed by
    // then.
    StPrinterPaper(const StPrinterPaper&) = delete;
    StPrinterPaper& operator=(const StPrinterPaper&) = delete;

    // Reaches the specs asked for from now on, so a test sets the paper before it builds the text
    // that is to start on it.
    void Set(int width, int height)
    {
        mFactory->mPrinterPaper = OVGenericRect<int>(0, 0, width, height);
    }

private:
    // Not owned once installed: the pointer stays here just so that Set can reach mPrinterPaper,
    // and it is good until DeleteInstance runs.
    PaperPrintFactory* mFactory;
};

class OVMultiPageTextTest : public QuireTextTest
{
protected:
    // Reads the flags from the engine rather than from the text's own getters, so a test can see
    // the single bits: 1 and 4 for pagination and 0x40 for the growing last area.
    static std::int32_t DocInfoFlags(const OVQuireText& text)
    {
        quire_doc_info info{};
        quire_get_doc_info(text.GetQuireRef(), &info);
        return info.flags;
    }

    // As a fixture member it is built before the test body and destroyed after it, so the texts
    // local to a test live entirely while this factory is installed.
    StPrinterPaper mPrinter;
};

// Both setters compare exactly. A width of 8.27 is 0.01 inch off A4 and counts as unknown, and so
// does the name "a4"; the text then takes the printer's paper instead of keeping the one it had.
TEST_F(OVMultiPageTextTest, PapersAreLookedUpExactlyAndFallBackToThePrinterPaper)
{
    const std::vector<OVPaperType> papers = OVMultiPageText::GetPaperList();
    ASSERT_EQ(papers.size(), 2u);
    EXPECT_EQ(papers[0].type, "US Letter");
    EXPECT_EQ(papers[0].dimensions.mWidth, 8.5);
    EXPECT_EQ(papers[0].dimensions.mHeight, 11.0);
    EXPECT_EQ(papers[1].type, "A4");
    EXPECT_EQ(papers[1].dimensions.mWidth, 8.26);
    EXPECT_EQ(papers[1].dimensions.mHeight, 11.69);

    // Each text starts on the other paper than the printer's, so that a
    // failed lookup shows as the printer's paper.
    struct Case
    {
        const char* mName;
        std::function<void(OVMultiPageText&)> mSet;
        int mPrinterWidth;
        int mPrinterHeight;
        const char* mPaper;
    };
    // A printer of 612 x 792 stands for US Letter and one of 595 x 842 for A4. The size 8.27 x
    // 11.69 comes twice with different printers, which shows that the result follows the printer
    // and not the nearest paper.
    const std::vector<Case> cases = {
        {"exact A4 size", [](OVMultiPageText& t) { t.SetPaperSize(8.26, 11.69); }, 612, 792, "A4"},
        {"exact letter size", [](OVMultiPageText& t) { t.SetPaperSize(8.5, 11.0); }, 595, 842,
         "US Letter"},
        {"near A4 size, letter printer", [](OVMultiPageText& t) { t.SetPaperSize(8.27, 11.69); },
         612, 792, "US Letter"},
        {"near A4 size, A4 printer", [](OVMultiPageText& t) { t.SetPaperSize(8.27, 11.69); }, 595,
         842, "A4"},
        {"listed name", [](OVMultiPageText& t) { t.SetPaperName("A4"); }, 612, 792, "A4"},
        {"unknown name", [](OVMultiPageText& t) { t.SetPaperName("Legal"); }, 595, 842, "A4"},
        {"name in other case", [](OVMultiPageText& t) { t.SetPaperName("a4"); }, 612, 792,
         "US Letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mPrinter.Set(c.mPrinterWidth, c.mPrinterHeight);
        // Picks the paper the case does not expect, so a setter that did nothing would fail. For
        // an expected A4 the text starts on US Letter, papers[0].
        const OVPaperType start = std::string(c.mPaper) == "A4" ? papers[0] : papers[1];
        OVMultiPageText text(nullptr, nullptr, &start);
        ASSERT_EQ(text.GetPaperName(), start.type);
        c.mSet(text);
        EXPECT_EQ(text.GetPaperName(), c.mPaper);
        const OVPaperType& expected = std::string(c.mPaper) == "A4" ? papers[1] : papers[0];
        // The list holds 8.26 and 11.69 in double precision while the getters are compared as
        // float, so the expected value is narrowed first; neither number is exact in binary.
        EXPECT_FLOAT_EQ(text.GetPaperWidth(), static_cast<float>(expected.dimensions.mWidth));
        EXPECT_FLOAT_EQ(text.GetPaperHeight(), static_cast<float>(expected.dimensions.mHeight));
    }
}

TEST_F(OVMultiPageTextTest, ThePrinterPaperMatchesWithinSevenPoints)
{
    struct Case
    {
        int mWidth;
        int mHeight;
        const char* mPaper;
    };
    // A4 is 595 x 842 points, and 602 x 835 is seven off in both directions and still matches. At
    // 603 the width is eight off and the match is lost. In the same way 619 x 799 is still within
    // seven of US Letter. A size that fits neither paper, such as 620 x 792 or 0 x 0, ends as US
    // Letter too.
    const std::vector<Case> cases = {
        {595, 842, "A4"},        {612, 792, "US Letter"}, {603, 842, "US Letter"}, {602, 835, "A4"},
        {619, 799, "US Letter"}, {620, 792, "US Letter"}, {0, 0, "US Letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mWidth) + " x " + std::to_string(c.mHeight));
        mPrinter.Set(c.mWidth, c.mHeight);
        // Asks for the paper in two ways, directly and through a text built without one, and both
        // have to agree.
        EXPECT_EQ(OVMultiPageText::GetPrintSettingsPaper().type, c.mPaper);
        OVMultiPageText text(nullptr, nullptr, nullptr);
        EXPECT_EQ(text.GetPaperName(), c.mPaper);
    }
}

TEST_F(OVMultiPageTextTest, PaginationSetsAndClearsTheLayoutBitsAndAsksForTheScrollMaximum)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    EXPECT_TRUE(text.IsPageView());
    EXPECT_TRUE(text.DrawsPageFrames());
    // The mask 0x45 takes in both pagination bits and 0x40. The result 0x5 means that 1 and 4 are
    // set and that the last area does not grow.
    EXPECT_EQ(DocInfoFlags(text) & 0x45, 0x5);

    // The recorder compares a plain address without a type. The cast picks the base part the
    // notification is posted with, whose address can differ from that of the whole object.
    const void* sender = static_cast<OVTextInterface*>(&text);
    NotificationRecorder recorder({kCheckMaxScrollNotification}, sender);

    text.SetPaginated(false);
    // Without bit 4 the engine lets the last area grow (0x40) by itself.
    EXPECT_EQ(DocInfoFlags(text) & 0x5, 0);
    EXPECT_FALSE(text.IsPageView());

    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    // Sets 0x40 behind the text's back, along with 0x100, which pagination has no business with.
    // Going back to pages must clear the first and leave the second: flags of 0x140 would become
    // 0x105.
    info.flags |= 0x40 | 0x100;
    quire_set_doc_info(text.GetQuireRef(), &info, false, 0);
    text.SetPaginated(true);
    EXPECT_EQ(DocInfoFlags(text), ((info.flags | 5) & ~0x40));
    EXPECT_TRUE(text.IsPageView());
    // One notice for each of the two SetPaginated calls; the direct change of the engine's flags
    // between them adds none.
    EXPECT_EQ(recorder.Count(kCheckMaxScrollNotification), 2u);
}

// Two separate states make three views: continuous has neither pages nor frames, normal has pages
// without frames, and page view has both.
TEST_F(OVMultiPageTextTest, ViewModesCombineTheLayoutBitsWithTheFrameFlag)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.SetContinuousView();
    EXPECT_FALSE(text.IsPageView());
    EXPECT_FALSE(text.DrawsPageFrames());
    text.SetNormalView();
    EXPECT_TRUE(text.IsPageView());
    EXPECT_FALSE(text.DrawsPageFrames());
    text.SetPageView();
    EXPECT_TRUE(text.IsPageView());
    EXPECT_TRUE(text.DrawsPageFrames());
}

TEST_F(OVMultiPageTextTest, LabelsCountFromTheFirstPageNumber)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    EXPECT_EQ(text.GetPageLabelForIndex(0, false), "1");
    EXPECT_EQ(text.GetPageFromLabel("1"), 0);
    // The first page number is an offset on top of counting from one, so a label is index + offset
    // + 1. With 4, index 0 reads "5", and "12" goes back to index 12 - 5 = 7.
    text.GetHeaderMgr().SetFirstPageNumber(4);
    EXPECT_EQ(text.GetPageLabelForIndex(0, true), "5");
    EXPECT_EQ(text.GetPageFromLabel("5"), 0);
    EXPECT_EQ(text.GetPageFromLabel("12"), 7);
    // A label without a number parses as -1.
    EXPECT_EQ(text.GetPageFromLabel("x"), -6);

    // The callbacks replace just the spelling of the number, and the offset still applies. Index 1
    // becomes 1 + 4 + 1 = 6, spelt as six letters, and six letters go back to 6 - 5 = 1.
    text.SetPageLabelCallbacks(
        [](int* n) { return std::string(static_cast<std::size_t>(*n), 'i'); },
        [](const std::string& s) { return static_cast<int>(s.size()); });
    EXPECT_EQ(text.GetPageLabelForIndex(1, false), "iiiiii");
    EXPECT_EQ(text.GetPageFromLabel("iiiiii"), 1);
}

TEST_F(OVMultiPageTextTest, ReservesAreTheMarginsWhileHeaderAndFooterAreOff)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.GetHeaderMgr().SetDrawHeader(false);
    EXPECT_EQ(text.GetTopReserve(), 72);
    EXPECT_EQ(text.GetBottomReserve(), 72);
    text.SetHeaderMargin(80);
    EXPECT_EQ(text.GetTopReserve(), 80);
    // Written straight into the page data. The footer margin of 90 exceeds the bottom margin of 72
    // and so decides the reserve, although no footer is shown.
    text.GetPageData().mFooterMargin = 90;
    EXPECT_EQ(text.GetBottomReserve(), 90);
}

// A reserve is the larger of the page margin, 72, and the header or footer margin, 36, plus the
// height of the header or footer itself. The body has to start below a header that outgrows the
// margin, or the two would overlap.
TEST_F(OVMultiPageTextTest, ATallHeaderOrFooterReservesMoreThanTheMargin)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.SetPageView();
    OVHeaderMgr& headers = text.GetHeaderMgr();
    const OVGenericRect<int> page = text.GetPageBounds();
    // One line of header fits the margin: 36 + a line is less than 72.
    EXPECT_LT(36 + headers.GetHeaderHeight(page), 72);
    EXPECT_EQ(text.GetTopReserve(), 72);
    // Inserted at offset 0, so the four new lines stand above what the header already holds and
    // its height grows by four lines.
    headers.GetHeader().ReplaceText("One\rTwo\rThree\rFour\r", OVRangeSpec(0, 0), false, false);
    EXPECT_GT(36 + headers.GetHeaderHeight(page), 72);
    EXPECT_EQ(text.GetTopReserve(), 36 + headers.GetHeaderHeight(page));
    // A footer counts only while it is shown.
    headers.GetFooter().ReplaceText("A\rB\rC\rD\rE", OVDocumentRangeSpec(), false, false);
    EXPECT_EQ(text.GetBottomReserve(), 72);
    headers.SetDrawFooter(true);
    EXPECT_EQ(text.GetBottomReserve(), 36 + headers.GetFooterHeight(page));
}

// A header margin changed on a text already laid out moves the top of every
// page's body: the pages break where a text laid out afresh with that
// margin breaks them, whichever way the margin went.
TEST_F(OVMultiPageTextTest, AChangedHeaderMarginBreaksThePagesAsAFreshLayout)
{
    std::string lines;
    for (int i = 0; i < 120; ++i)
        lines += "Line " + std::to_string(i) + "\r";
    // Collects the offset at which each page begins. Equal lists mean the same number of pages and
    // the same breaks, which is stricter than comparing page counts.
    const auto pageStarts = [](OVMultiPageText& text) {
        std::vector<std::int32_t> starts;
        for (std::int32_t page = 0; page < text.GetPageCount(true); ++page)
            starts.push_back(text.GetPageRange(page).mStart);
        return starts;
    };
    // From 100 the margin goes up once, to 150, and down twice. Going down matters on its own,
    // because lines then have to move back from a later page to an earlier one.
    for (const std::int32_t margin : {150, 60, 20}) {
        SCOPED_TRACE("margin " + std::to_string(margin));
        OVMultiPageText fresh(nullptr, nullptr, nullptr);
        fresh.SetPageView();
        fresh.SetHeaderMargin(margin);
        SetText(fresh, lines);

        OVMultiPageText changed(nullptr, nullptr, nullptr);
        changed.SetPageView();
        changed.SetHeaderMargin(100);
        SetText(changed, lines);
        // Also forces the layout. Without it the new margin would meet a text not yet laid out,
        // and the test would compare two fresh layouts.
        ASSERT_GE(changed.GetPageCount(true), 2);
        changed.SetHeaderMargin(margin);
        EXPECT_EQ(pageStarts(changed), pageStarts(fresh));
    }
}

TEST_F(OVMultiPageTextTest, PageDataWritesTheViewFlagFirstThenHeadersThenMargins)
{
    OVMultiPageData data;
    OVMemObject memory(1024, 1024);
    {
        // The block ends the stream's life before the bytes are looked at, so that nothing it may
        // still hold back is missed.
        OVODataStream out(memory);
        data.Write(out);
    }
    const Bytes bytes = BytesOf(memory);
    // Signature and head link, then the body.
    std::size_t at = 8;
    // Two bytes of flag and three four-byte numbers make the 14 bytes read before the length of
    // the header frame is known.
    ASSERT_GT(bytes.size(), at + 14);
    EXPECT_EQ(bytes[at], 0);
    EXPECT_EQ(bytes[at + 1], 1);
    at += 2;
    EXPECT_EQ(BigEndian32(bytes, at), -1);
    EXPECT_EQ(BigEndian32(bytes, at + 4), -1);
    const std::int32_t frame = BigEndian32(bytes, at + 8);
    ASSERT_GT(frame, 0);
    // Steps over the two -1 values and the length, 12 bytes, and then over the frame itself.
    // Exactly 16 bytes must remain, the four margins, so any field added to the format fails here.
    at += 12 + static_cast<std::size_t>(frame);
    ASSERT_EQ(bytes.size(), at + 16);
    EXPECT_EQ(BigEndian32(bytes, at), 72);
    EXPECT_EQ(BigEndian32(bytes, at + 4), 72);
    EXPECT_EQ(BigEndian32(bytes, at + 8), 36);
    EXPECT_EQ(BigEndian32(bytes, at + 12), 36);

    OVMultiPageData changed;
    changed.mPageView = false;
    changed.mTopMargin = 100;
    changed.mFooterMargin = 20;
    changed.mHeaderMgr.SetFirstPageNumber(9);
    // Empties the memory object before it is used again, so that no bytes of the first image are
    // left behind the second.
    memory.SetLength(0);
    {
        OVODataStream out(memory);
        changed.Write(out);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVMultiPageData read;
    read.Read(in);
    // The bottom and header margins were not changed and must come back as their defaults, 72 and
    // 36. A swapped pair of margins in Read or Write would show here.
    EXPECT_FALSE(read.mPageView);
    EXPECT_EQ(read.mTopMargin, 100);
    EXPECT_EQ(read.mBottomMargin, 72);
    EXPECT_EQ(read.mHeaderMargin, 36);
    EXPECT_EQ(read.mFooterMargin, 20);
    EXPECT_EQ(read.mHeaderMgr.GetFirstPageNumber(), 9);
}

TEST_F(OVMultiPageTextTest, StoredMarginsBeyondTheEnginesRangeAreClampedWhenRead)
{
    constexpr std::int32_t kLimit = kQuireStoredCoordinateLimit;
    OVMultiPageData stored;
    // The damaged image's numbers, and the ends of the range.
    stored.mTopMargin = 1914720913;
    stored.mBottomMargin = -1986095150;
    stored.mHeaderMargin = std::numeric_limits<std::int32_t>::min();
    stored.mFooterMargin = 50;
    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        stored.Write(out);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVMultiPageData read;
    read.Read(in);
    EXPECT_EQ(read.mTopMargin, kLimit);
    EXPECT_EQ(read.mBottomMargin, -kLimit);
    EXPECT_EQ(read.mHeaderMargin, -kLimit);
    EXPECT_EQ(read.mFooterMargin, 50);
}

// The leading belongs to the text's settings, the bottom margin and the footer flag to the page
// data behind them. If reading the first part stopped at the wrong byte, the second part would
// come back as different numbers.
TEST_F(OVMultiPageTextTest, PageDataTravelsAfterTheTextSettings)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    SetText(text, "Page text");
    text.GetQuireData().mDocumentLeading = 2;
    text.GetPageData().mBottomMargin = 50;
    text.GetHeaderMgr().SetDrawFooter(true);
    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        out.WriteObject(text);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVMultiPageText read(nullptr, nullptr, nullptr);
    in.ReadObject(read);
    EXPECT_EQ(Text(read), "Page text");
    EXPECT_EQ(read.GetQuireData().mDocumentLeading, 2);
    EXPECT_EQ(read.GetPageData().mBottomMargin, 50);
    EXPECT_TRUE(read.GetHeaderMgr().DrawsFooter());
}

// Keeps the watermark texts it hears of.
class WatermarkObserver : public OVObserver
{
public:
    WatermarkObserver()
    {
        OVNotificationCenter::Instance()->AddObserver(this, OVWatermarkChangedMessage::kName);
    }
    // Without the removal the notification centre would keep a pointer to a destroyed observer and
    // call it on the next notice.
    ~WatermarkObserver() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        const auto* message = dynamic_cast<const OVWatermarkChangedMessage*>(notification.mMessage);
        // Ends Notify when the cast fails, before the pointer is used below.
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(notification.mSender, nullptr);
        EXPECT_EQ(message->GetArgument(), "");
        mTexts.push_back(message->GetWatermarkText());
    }
    std::vector<std::string> mTexts;
};

// Both calls store the text, and the flag decides only about the notice. The observer's list must
// hold exactly the second text, so a late notice for the first would fail as well.
TEST_F(OVMultiPageTextTest, TheWatermarkIsPostedOnlyWhenNoticeIsAskedFor)
{
    WatermarkObserver observer;
    OVMultiPageText text(nullptr, nullptr, nullptr);
    EXPECT_EQ(text.GetWatermark(), "");
    text.SetWatermark("DRAFT", false);
    EXPECT_EQ(text.GetWatermark(), "DRAFT");
    EXPECT_TRUE(observer.mTexts.empty());
    text.SetWatermark("COPY 3", true);
    EXPECT_EQ(text.GetWatermark(), "COPY 3");
    EXPECT_EQ(observer.mTexts, std::vector<std::string>{"COPY 3"});
}

TEST_F(OVMultiPageTextTest, PageBoundsFollowThePaperFromTheSavedOrigin)
{
    const OVPaperType a4 = OVMultiPageText::GetPaperList()[1];
    OVMultiPageText text(nullptr, nullptr, &a4);
    // A4 in points is 8.26 x 72 = 594.72 and 11.69 x 72 = 841.68, rounded to 595 x 842.
    EXPECT_EQ(text.GetPageBounds(), OVGenericRect<int>(0, 0, 595, 842));
    text.SetPageView();
    EXPECT_EQ(text.GetWrapRect(), OVGenericRect<int>(0, 0, 595, 842));
    text.SetWrapRect(OVGenericRect<int>(30, 40, 595, 842));
    // Returns the left edge of the wrap rectangle, 30. The page bounds asked for afterwards start
    // at 30, 40 and keep the paper's width and height.
    EXPECT_EQ(text.SaveWrapOrigin(), 30);
    EXPECT_EQ(text.GetPageBounds(), OVGenericRect<int>(30, 40, 595, 842));
}

// Dark pixels inside the rectangle of the image.
int PageDarkPixels(const QImage& image, const QRect& rect)
{
    int dark = 0;
    // QRect's bottom and right are the last row and column inside it, so the loops include them. A
    // rectangle of 100 x 100 at 0, 0 runs from 0 to 99 and stays within an image of that size.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
        }
    }
    return dark;
}

TEST_F(OVMultiPageTextTest, PageTwoShowsItsLabelInTheHeaderAtTheTopRight)
{
    OVMultiPageText written(nullptr, nullptr, nullptr);
    written.SetPageView();
    std::string lines;
    for (int i = 0; i < 80; ++i)
        lines += "Line " + std::to_string(i) + "\r";
    SetText(written, lines);
    // The page comes from the text's stored form, header field included.
    OVMemObject memory(4096, 4096);
    {
        OVODataStream out(memory);
        out.WriteObject(written);
    }
    memory.SetPosition(0);
    OVIDataStream in(memory);
    OVMultiPageText text(nullptr, nullptr, nullptr);
    in.ReadObject(text);
    text.SetPageView();
    ASSERT_GE(text.GetPageCount(true), 2);

    // A view one page high: the first page has no header.
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 612, 792}, &surface);
    text.SetPaintSurface(handle, 0);
    text.SetWrapRect(text.GetPageBounds());
    text.Refresh();
    // The rows 30 to 55 would hold the header line, which starts at 36. They are blank here while
    // the body below the 72-point margin is not, so the page was drawn and just the header is
    // absent.
    EXPECT_EQ(surface->DarkPixels({0, 30, 612, 26}), 0);
    EXPECT_GT(surface->DarkPixels({0, 72, 200, 20}), 10);

    // Scrolled to the top of the second page: its header sits 36 points
    // down, one line high, and ends at the right indent (522 points).
    quire_doc_info info{};
    quire_get_doc_info(text.GetQuireRef(), &info);
    // The second page begins one page height and the engine's f10 below the first.
    const int pageTop = 792 + info.f10;
    text.ScrollTo({0, pageTop});
    // A scroll can stop short when there is too little text below. The bands checked next are
    // measured from the page top, so they mean nothing unless this position was reached.
    ASSERT_EQ(text.GetScrollPosition().mY, pageTop);
    text.Refresh();
    EXPECT_GT(surface->DarkPixels({480, 36, 50, 16}), 10);
    EXPECT_EQ(surface->DarkPixels({0, 30, 470, 26}), 0);
    EXPECT_GT(surface->DarkPixels({0, 72, 200, 20}), 10);
    // The handle was declared after the text and is destroyed before it, so the text has to let go
    // of the surface first.
    text.DetachPaintSurface();
}

// Records what each field of a drawn header was asked and answered; kinds
// in mEmpty answer nothing.
class FieldRecordingText : public OVMultiPageText
{
public:
    FieldRecordingText() : OVMultiPageText(nullptr, nullptr, nullptr) {}

    // Stands in for the field objects that drawing a header creates. It lets the base class work
    // out the real answer and notes it in the owner, so the tests see the order of the fields as
    // well as their values.
    class RecordingObject : public OVHeaderDisplayObject
    {
    public:
        RecordingObject(std::int32_t kind, FieldRecordingText* text)
            : OVHeaderDisplayObject(kind, text), mOwner(text)
        {}
        std::string GetText(std::int32_t page) override
        {
            const bool empty = mOwner->mEmpty.count(GetFieldKind()) > 0;
            const std::string text = empty ? std::string() : OVHeaderDisplayObject::GetText(page);
            // Written as kind@page=text: "1@0=3" is the page number field, kind 1, asked for page
            // index 0 and answering 3.
            mOwner->mAnswers.push_back(std::to_string(GetFieldKind()) + "@" + std::to_string(page) +
                                       "=" + text);
            return text;
        }

    private:
        FieldRecordingText* mOwner;
    };

    // The hook through which the recording objects get into the drawing. The caller owns the
    // object, which holds a bare pointer to this text and must not outlive it.
    std::unique_ptr<OVHeaderDisplayObject> CreateHeaderDisplayObject(std::int32_t kind) override
    {
        return std::make_unique<RecordingObject>(kind, this);
    }

    std::set<std::int32_t> mEmpty;
    std::vector<std::string> mAnswers;
};

// Draws onto a sheet that is thrown away, since the callers look at the recorded answers alone.
// The declaration order counts: the graphics object goes first, then the painter, then the image
// the painter works on.
void DrawDecoration(OVMultiPageText& text, std::int32_t page)
{
    QImage image(612, 792, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 612, 792)));
    text.DrawPageDecoration(graphics, page, OVGenericRect<int>(0, 0, 612, 792), false);
}

TEST_F(OVMultiPageTextTest, TheFirstPageShowsItsLabelWhenTheFlagAsksForIt)
{
    FieldRecordingText text;
    text.SetPageView();
    SetText(text, "One page");
    // With an offset of 2 the first page is labelled 0 + 2 + 1 = 3, so the answer cannot be
    // mistaken for the bare index.
    text.GetHeaderMgr().SetFirstPageNumber(2);
    DrawDecoration(text, 0);
    EXPECT_TRUE(text.mAnswers.empty());
    text.GetHeaderMgr().SetDrawHeaderOnFirstPage(true);
    DrawDecoration(text, 0);
    EXPECT_EQ(text.mAnswers, std::vector<std::string>{"1@0=3"});
    // A page not laid out yet shows nothing.
    text.mAnswers.clear();
    // The text has one page, so index 5 has no layout. The header is switched on by now, which
    // leaves the missing page as the reason for the silence.
    DrawDecoration(text, 5);
    EXPECT_TRUE(text.mAnswers.empty());
}

TEST_F(OVMultiPageTextTest, AnEmptyFieldValueLeavesTheNextFieldToBeFilledInAtItsPlace)
{
    FieldRecordingText text;
    text.SetPageView();
    SetText(text, "One page");
    OVHeaderMgr& headers = text.GetHeaderMgr();
    headers.SetDrawHeaderOnFirstPage(true);
    // Header: [Date][Page #][Page #].
    OVQuireText& header = headers.GetHeader();
    // Each field goes in at offset 0 and pushes the earlier ones back. The page field inserted
    // first therefore ends behind the date, and both stand before the page field the header came
    // with.
    for (std::int32_t kind : {kHeaderFieldPage, kHeaderFieldDate}) {
        header.SetSelectionRange(OVRangeSpec(0, 0), false);
        OVEmbeddedHeaderObject field(GetHeaderFieldLabel(kind), kind);
        header.InsertEmbeddedRef(field, OVTextPosition(0), false);
    }
    text.mEmpty = {kHeaderFieldDate};
    DrawDecoration(text, 0);
    // The date, kind 2, is asked first and gives nothing. Both page fields behind it must still be
    // asked; a position carried on wrongly past the empty value would miss one of them.
    EXPECT_EQ(text.mAnswers, (std::vector<std::string>{"2@0=", "1@0=1", "1@0=1"}));
}

TEST_F(OVMultiPageTextTest, PageViewOutlinesTheSheetAndNormalViewRulesItsBottom)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.GetHeaderMgr().SetDrawHeader(false);
    const OVGenericRect<int> page(20, 20, 100, 200);
    const auto draw = [&](QImage& image) {
        // Green marks what the decoration leaves alone, so a pixel still green was not painted
        // over.
        image.fill(Qt::green);
        QPainter painter(&image);
        OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 140, 240)));
        // The result is 1 where the text drew the decoration itself; a continuous text, tested
        // below, gives 0.
        EXPECT_EQ(text.DrawPageDecoration(graphics, 1, page, false), 1);
    };
    QImage image(140, 240, QImage::Format_ARGB32);

    text.SetPageView();
    draw(image);
    // The sheet's outline one unit outside the page; the top and bottom
    // reserves (72 points each) filled with the page colour.
    EXPECT_LT(qGray(image.pixel(19, 120)), 128);
    EXPECT_LT(qGray(image.pixel(120, 120)), 128);
    // The page covers the rows 20 to 219. With 72 points reserved at each end, row 40 lies in the
    // top reserve, row 200 in the bottom one and row 120 in the body, which the decoration must
    // not fill.
    EXPECT_EQ(image.pixelColor(60, 40), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 200), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(60, 120), QColor(Qt::green));

    text.SetNormalView();
    draw(image);
    // No outline at the sides; a line in the text colour along the bottom.
    EXPECT_EQ(image.pixelColor(19, 120), QColor(Qt::green));
    EXPECT_LT(qGray(image.pixel(60, 220)), 128);
    EXPECT_EQ(image.pixelColor(60, 40), QColor(Qt::white));
}

// The caret scroll hands in where the view stood before it scrolled: the
// view moves on the same way by half its height.
TEST_F(OVMultiPageTextTest, AutoScrollMovesOnHalfAViewPastThePoint)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.SetPageView();
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "Line\r";
    SetText(text, lines);
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 400, 300}, &surface);
    text.SetPaintSurface(handle, 0);
    // Laid out, as drawing would have, so that there is room to scroll.
    text.LayOutTo(text.GetTextLength());
    ASSERT_EQ(text.GetScrollPosition().mY, 0);
    // A negative amount moves the view down the text: the position goes from 0 to 400.
    text.ScrollBy(0, -400);
    ASSERT_EQ(text.GetScrollPosition().mY, 400);
    // Came down from above: on down.
    text.AutoScrollToPoint({10, 0});
    // The old position 0 lies above the present 400, so the view goes on downwards by half its
    // height of 300: 400 + 150 = 550.
    EXPECT_EQ(text.GetScrollPosition().mY, 550);
    text.AutoScrollToPoint({10, 550});
    // The point equals the present position, so there is no direction to go on in and the view
    // stays.
    EXPECT_EQ(text.GetScrollPosition().mY, 550);
    // Came up from below: on up, by half of what a view holds at the scale.
    text.SetScale(2000);
    text.AutoScrollToPoint({10, 1000});
    EXPECT_EQ(text.GetScrollPosition().mY, 550 - 75);
    text.DetachPaintSurface();
}

TEST_F(OVMultiPageTextTest, DrawingAPagedTextPaintsTheViewInTheBackgroundColour)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.SetPageView();
    SetText(text, "Hello");
    text.SetBackgroundColor(kColorPaleBlue);
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 300, 200}, &surface);
    text.SetPaintSurface(handle, 0);
    QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 300, 200)));
        text.Draw(graphics);
    }
    // A corner far from the word, so its colour can come only from the background fill; the image
    // was green before.
    EXPECT_EQ(image.pixelColor(290, 190), ToQColor(kColorPaleBlue));
    EXPECT_GT(QuireImageSurface::DarkPixels(image, {0, 0, 300, 200}), 20);
    text.DetachPaintSurface();
}

TEST_F(OVMultiPageTextTest, AContinuousTextLeavesItsPagesToTheCaller)
{
    OVMultiPageText text(nullptr, nullptr, nullptr);
    text.SetContinuousView();
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 100, 100)));
    EXPECT_EQ(text.DrawPageDecoration(graphics, 0, OVGenericRect<int>(0, 0, 100, 100), true), 0);
    // Ends the painting by hand, because the painter is still alive when the pixels are read.
    painter.end();
    EXPECT_EQ(PageDarkPixels(image, QRect(0, 0, 100, 100)), 0);
}

} // namespace
