#include "OVQuirePrinter.h"
#include "OMQuirePrinter.h"
#include "OMQuirePrinterFactory.h"
#include "OVColor.h"
#include "OVFontSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVPrintContext.h"
#include "OVPrintPreviewContext.h"
#include "OVRevisionMgr.h"
#include "PrintScriptTestSupport.h"
#include "PrintingFlag.h"
#include "QuireImageSurface.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

// What the watermark drawing asked of its graphics.
struct WatermarkDrawing
{
    std::string mText;
    int mSize = 0;
    int mStyle = 0;
    std::string mFont;
    OVColor mColor;
    double mDegrees = 0;
    OVGenericRect<int> mRect;
    std::vector<OVColor> mFills;
};

namespace {

// Graphics on the page's image that measure text as Arial bold sets it
// (X two thirds of the size wide, W 0.944, anything else 0.6; as high as
// the size) and record the rotated text and the fills.
class WatermarkRecordingGraphics : public OMGraphicsImp
{
public:
    WatermarkRecordingGraphics(QPainter* painter, const QRectF& bounds, WatermarkDrawing& drawing)
        : OMGraphicsImp(painter, bounds), mDrawing(drawing)
    {}
    OVGenericDimension<int> MeasureText(const std::string& text, const OVFontSpec& spec) override
    {
        double width = 0;
        for (const char c : text)
            width += c == 'X' ? 0.667 : c == 'W' ? 0.944 : 0.6;
        return OVGenericDimension<int>(static_cast<int>(width * spec.GetSize()), spec.GetSize());
    }
    void DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect, int alignment,
                         const OVFontSpec& spec, double degrees) override
    {
        mDrawing.mText = text;
        mDrawing.mSize = spec.GetSize();
        mDrawing.mStyle = spec.GetStyle();
        mDrawing.mFont = spec.GetFont();
        mDrawing.mColor = spec.GetTextColor();
        mDrawing.mDegrees = degrees;
        mDrawing.mRect = rect;
        OMGraphicsImp::DrawRotatedText(text, rect, alignment, spec, degrees);
    }
    void FillRect(const OVGenericRect<int>& rect, const OVColor& color) override
    {
        mDrawing.mFills.push_back(color);
        OMGraphicsImp::FillRect(rect, color);
    }

private:
    WatermarkDrawing& mDrawing;
};

class WatermarkRecordingContext : public ImagePrintContext
{
public:
    WatermarkRecordingContext(std::vector<std::string>& log, WatermarkDrawing& drawing, bool toFile)
        : ImagePrintContext(log, toFile), mDrawing(drawing)
    {}
    OVGraphics GetGraphics() override
    {
        OVGraphics graphics = ImagePrintContext::GetGraphics();
        auto* painted = static_cast<OMGraphicsImp*>(graphics.GetImp());
        return OVGraphics(new WatermarkRecordingGraphics(
            painted->GetContext(), QRectF(0, 0, mPaper.mWidth, mPaper.mHeight), mDrawing));
    }

private:
    WatermarkDrawing& mDrawing;
};

// Set index 0 for every page.
class PrintQuirePrinterIndexer : public OVPageRevisionIndexer
{
public:
    PrintQuirePrinterIndexer() { Install(this); }
    ~PrintQuirePrinterIndexer() override { Install(nullptr); }
    std::int32_t GetPageRevisionIndex(OVSPText&, std::int32_t) override { return 0; }
};

// How many pixels of the image are darker than mid grey.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace

class PrintQuirePrinterTest : public PrintScriptTest
{
protected:
    PrintQuirePrinterTest()
    {
        OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory());
        mDocument = ScriptOfPages(2);
        mText = mDocument->GetSPText();
    }
    ~PrintQuirePrinterTest() override { OVQuirePrinterFactory::DeleteInstance(); }

    // One page of the script drawn into a job of its own.
    QImage DrawPage(int page, bool toFile = false)
    {
        auto* job = new WatermarkRecordingContext(mLog, mDrawing, toFile);
        OVPrintContext context(job);
        mDrawing = WatermarkDrawing();
        job->BeginPage();
        OVQuirePrinter printer;
        printer.DrawPage(mText, context, mText->GetRange(OVPageRangeSpec(page)).mStart);
        job->EndPage();
        return job->mPages.back();
    }

    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText* mText = nullptr;
    std::vector<std::string> mLog;
    WatermarkDrawing mDrawing;
};

TEST_F(PrintQuirePrinterTest, APageIsItsWhiteSheetWithTheTextOfThatPageOnly)
{
    const QImage first = DrawPage(0);
    // White everywhere the background reached: no corner is left unpainted.
    for (const QPoint corner : {QPoint(0, 0), QPoint(611, 0), QPoint(0, 791), QPoint(611, 791)})
        EXPECT_EQ(first.pixel(corner), qRgb(255, 255, 255));
    EXPECT_THAT(mDrawing.mFills, ::testing::ElementsAre(kColorWhite));
    // Text within the margins, none in the left inch.
    EXPECT_GT(DarkPixels(first, QRect(72, 72, 468, 648)), 1000);
    EXPECT_EQ(DarkPixels(first, QRect(0, 100, 60, 600)), 0);
    // The second page shows other lines than the first.
    const QImage second = DrawPage(1);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mDrawing.mText.empty());
}

TEST_F(PrintQuirePrinterTest, ARevisedPageTakesItsSetsColourOnlyInAFile)
{
    OVRevisionMgr& revisions = mText->GetTextData().mRevisionMgr;
    OVRevisionObject blue;
    blue.SetName("Blue");
    blue.SetID(1);
    blue.SetPageColor(kRevisionGoldenrod);
    revisions.GetRevisions() = {blue};
    revisions.SetShowRevisionPageColor(true);
    PrintQuirePrinterIndexer indexer;
    EXPECT_EQ(DrawPage(0, false).pixel(5, 5), qRgb(255, 255, 255));
    const QImage filed = DrawPage(0, true);
    ASSERT_EQ(mDrawing.mFills.size(), 1U);
    EXPECT_EQ(mDrawing.mFills.front(), kRevisionGoldenrod);
    const QColor corner(filed.pixel(5, 5));
    EXPECT_EQ(corner.red(), 64250 / 257);
    EXPECT_EQ(corner.blue(), 14649 / 257);
    // Colours switched off: the text's background.
    revisions.SetShowRevisionPageColor(false);
    EXPECT_EQ(DrawPage(0, true).pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(PrintQuirePrinterTest, TheWatermarkRunsAlongTheDiagonalAtTheLargestSizeThatFits)
{
    struct Case
    {
        std::string mText;
        int mSize;
    };
    for (const Case& c : std::vector<Case>{{"X", 287}, {std::string(57, 'W'), 19}}) {
        SCOPED_TRACE(c.mText);
        mText->SetWatermark(c.mText, false);
        const QImage page = DrawPage(0);
        EXPECT_EQ(mDrawing.mText, c.mText);
        EXPECT_EQ(mDrawing.mSize, c.mSize);
        EXPECT_EQ(mDrawing.mFont, "Arial");
        EXPECT_EQ(mDrawing.mStyle, 1);
        EXPECT_EQ(mDrawing.mColor, OVColor(61000, 61000, 61000));
        // atan(792 / 612) is 52.3 degrees.
        EXPECT_EQ(mDrawing.mDegrees, 52);
        // Turned about its bottom-left corner, in a rectangle the text's
        // whole length wide (nothing wraps), its middle the page's.
        const OVGenericDimension<int> measured =
            WatermarkRecordingGraphics(nullptr, QRectF(), mDrawing)
                .MeasureText(c.mText,
                             OVFontSpec("Arial", c.mSize + 1, 1, kColorBlack, kColorWhite, 0, 0));
        EXPECT_GE(mDrawing.mRect.mWidth, measured.mWidth);
        const double turn = 52 * 3.141592653589793 / 180;
        const double pivotX = mDrawing.mRect.mX;
        const double pivotY = mDrawing.mRect.mY + mDrawing.mRect.mHeight;
        EXPECT_NEAR(pivotX + measured.mWidth / 2.0 * std::cos(turn) -
                        measured.mHeight / 2.0 * std::sin(turn),
                    306, 4);
        EXPECT_NEAR(pivotY - measured.mWidth / 2.0 * std::sin(turn) -
                        measured.mHeight / 2.0 * std::cos(turn),
                    396, 4);
    }
    // A size in between: the text is drawn one point under the size whose
    // measurement fitted.
    mText->SetWatermark("DRAFT", false);
    DrawPage(0);
    EXPECT_GT(mDrawing.mSize, 19);
    EXPECT_LT(mDrawing.mSize, 287);
}

TEST_F(PrintQuirePrinterTest, TheWatermarkIsLightGreyOnThePage)
{
    // Antialiased text has some pixels of the watermark's grey too; the
    // watermark has far more.
    auto watermarkGrey = [](const QImage& page) {
        int grey = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) == qRgb(237, 237, 237))
                    ++grey;
        return grey;
    };
    mText->SetWatermark("DRAFT", false);
    const int marked = watermarkGrey(DrawPage(0));
    mText->SetWatermark("", false);
    const int plain = watermarkGrey(DrawPage(0));
    EXPECT_TRUE(mDrawing.mText.empty());
    EXPECT_GT(marked, plain + 5000);
}

// A script shown in a view is drawn into that view again once a page has
// been printed, without the view giving the text a new surface: the view
// keeps the surface it bound and only binds again when the surface changes.
TEST_F(PrintQuirePrinterTest, AShownTextDrawsIntoItsOwnSurfaceAfterAPagePrints)
{
    QuireImageSurface* view = nullptr;
    const OVPaintSurface surface = QuireImageSurface::Make({0, 0, 700, 500}, &view);
    mText->SetPaintSurface(surface, 0);
    mText->Refresh();
    const OVGenericRect<int> all{0, 0, 700, 500};
    ASSERT_GT(view->DarkPixels(all), 1000);

    DrawPage(0);
    view->Image().fill(Qt::white);
    mText->SetPaintSurface(surface, 0);
    mText->Refresh();
    EXPECT_GT(view->DarkPixels(all), 1000);
}

TEST_F(PrintQuirePrinterTest, NestedPrintersPutThePrintingFlagBack)
{
    EXPECT_FALSE(gPrinting);
    {
        OVQuirePrinter outer;
        EXPECT_TRUE(gPrinting);
        {
            OVQuirePrinter inner;
            EXPECT_TRUE(gPrinting);
        }
        EXPECT_TRUE(gPrinting);
    }
    EXPECT_FALSE(gPrinting);
    gPrinting = true;
    {
        OVQuirePrinter printer;
    }
    EXPECT_TRUE(gPrinting);
    gPrinting = false;
}

TEST_F(PrintQuirePrinterTest, APreviewContextIsItsPictureWithPageAndPaperAlike)
{
    QImage image(612, 792, QImage::Format_RGB32);
    QPainter painter(&image);
    OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(0, 0, 612, 792)));
    graphics.SetOrigin(OVGenericPoint<int>(3, 4));
    OVPrintPreviewContext preview(graphics, OVGenericRect<int>(0, 0, 612, 792));
    EXPECT_TRUE(preview.BeginDocument("any"));
    EXPECT_TRUE(preview.EndDocument());
    EXPECT_EQ(preview.GetPaperSize(), OVGenericRect<int>(0, 0, 612, 792));
    EXPECT_EQ(preview.GetPaperRectangle(), OVGenericRect<int>(0, 0, 612, 792));
    EXPECT_EQ(preview.GetPageOrigin(), OVGenericPoint<int>(3, 4));
    preview.SetPaperRect(OVGenericRect<int>(0, 0, 10, 10));
    EXPECT_EQ(preview.GetPaperRectangle(), OVGenericRect<int>(0, 0, 612, 792));
    EXPECT_FALSE(preview.IsPreviewOrFile());
    EXPECT_EQ(preview.GetGraphics().GetImp(), graphics.GetImp());
}
