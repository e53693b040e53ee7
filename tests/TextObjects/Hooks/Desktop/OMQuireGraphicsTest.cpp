/*
 * Draws engine text into a picture in memory and judges the result by counting pixels inside and
 * outside a rectangle. A Page ties a painter on its image to the document of a page text; graphics
 * made from that document then paint on the image, and counting ends the painter first. Two pieces
 * of state outlive a test unless put back: the origin held by OMGraphicsImp and the engine's
 * switch to its default device.
 */
#include "OMQuireGraphics.h"

#include "OMGraphicsImp.h"
#include "OMQuireDevice.h"
#include "OVGraphics.h"
#include "QuireDesktopDevices.h"
#include "QuireDocuments.h"
#include "QuireInsertion.h"
#include "QuireTextDrawing.h"
#include "QuireTextTestSupport.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <string>

namespace {

// The image and the graphics' rectangle share this side, so text coordinates can be compared with
// pixels directly.
constexpr int kSide = 200;

// Goes straight to the engine document with an explicit byte count, so the text needs no
// terminating null.
void InsertForGraphics(OVQuireText& text, const std::string& bytes)
{
    quire_insert_text(text.GetQuireRef(), bytes.data(), static_cast<std::int32_t>(bytes.size()), 0,
                      2, 0, 0);
}

// All three channels must be below the middle, so faint grey edges of letters do not count, nor
// does pure blue with its channel at 255.
bool IsDark(const QColor& color)
{
    return color.red() < 128 && color.green() < 128 && color.blue() < 128;
}

// A page picture in some colour, drawn into through a page text bound to
// it, as a page of a paged text is.
class Page
{
public:
    explicit Page(const QColor& fill = Qt::white) : mImage(kSide, kSide, QImage::Format_ARGB32)
    {
        // A new QImage has undefined pixels, so it is filled before the painter starts.
        mImage.fill(fill);
        mPainter.begin(&mImage);
        OVGraphics graphics(new OMGraphicsImp(&mPainter, QRectF(0, 0, kSide, kSide)));
        SetDrawingSurface(mText.GetQuireRef(), graphics);
    }
    ~Page() { Finished(); }
    const QImage& Finished()
    {
        // Checked because Count may be called several times and the destructor comes here too.
        // Once ended, the page can take no more drawing.
        if (mPainter.isActive())
            mPainter.end();
        return mImage;
    }
    // Counts the pixels inside and outside the rect that pass the test.
    std::pair<int, int> Count(const OVGenericRect<int>& rect,
                              const std::function<bool(const QColor&)>& test)
    {
        const QImage& image = Finished();
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (!test(image.pixelColor(x, y)))
                    continue;
                // The right and bottom edges are outside: {100, 20, 90, 30} covers x from 100 to
                // 189 and y from 20 to 49.
                const bool in = x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY &&
                                y < rect.mY + rect.mHeight;
                ++(in ? inside : outside);
            }
        }
        return {inside, outside};
    }

    // Declared before the painter so that it is destroyed after it; a painter must not outlive the
    // image it paints on.
    QImage mImage;
    QPainter mPainter;
    OVQuireText mText{nullptr, nullptr};
};

class OMQuireGraphicsTest : public QuireTextTest
{
};

TEST_F(OMQuireGraphicsTest, ATextDrawsIntoARectangleOfAPageGraphics)
{
    Page page;
    OVQuireText header(nullptr, nullptr);
    InsertForGraphics(header, "HEADER");
    OVGraphics graphics = page.mText.GetGraphics();
    // DrawQuireText needs this kind of graphics; with a plain one, as the next test shows, nothing
    // is drawn.
    ASSERT_NE(dynamic_cast<OVQuireGraphicsImp*>(graphics.GetImp()), nullptr);

    const OVGenericRect<int> rect{100, 20, 90, 30};
    DrawQuireText(graphics, header, rect);
    const auto [inside, outside] = page.Count(rect, IsDark);
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(OMQuireGraphicsTest, AGraphicsNotMadeForEngineDocumentsDrawsNoText)
{
    Page page;
    OVQuireText header(nullptr, nullptr);
    InsertForGraphics(header, "HEADER");
    // Uses the page's own painter over the whole page, so any text drawn would show up in the
    // count.
    OVGraphics plain(new OMGraphicsImp(&page.mPainter, QRectF(0, 0, kSide, kSide)));
    DrawQuireText(plain, header, {100, 20, 90, 30});
    EXPECT_EQ(page.Count({0, 0, kSide, kSide}, IsDark).first, 0);
}

// While printing code holds the origin, the text goes over what the page
// has; on screen its line is erased to the page colour first.
TEST_F(OMQuireGraphicsTest, APrintedTextDrawsOverThePageAndAShownTextErasesItsLine)
{
    // Matches the exact fill colour, so it counts pixels that nothing has drawn on.
    const auto blue = [](const QColor& color) { return color == QColor(Qt::blue); };
    const OVGenericRect<int> rect{20, 20, 150, 30};
    // Inside the one line of "FADE IN:" (eight characters of 7.2 points).
    const OVGenericRect<int> line{20, 20, 50, 10};
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "on screen");
        Page page(Qt::blue);
        OVQuireText text(nullptr, nullptr);
        InsertForGraphics(text, "FADE IN:");
        OMQuireGraphics graphics(page.mText.GetQuireRef());
        if (printing)
            graphics.ForceOrigin({0, 0});
        graphics.DrawQuire(text.GetQuireRef(), rect);
        // Called on both turns, so the origin forced for printing does not stay held for the
        // screen turn or later tests.
        OMGraphicsImp::UnlockOrigin();
        // The line has 500 pixels. In print more than 125 must still be blue between the strokes,
        // while on screen the erasing leaves none.
        const auto [inLine, outside] = page.Count(line, blue);
        if (printing)
            EXPECT_GT(inLine, line.mWidth * line.mHeight / 4);
        else
            EXPECT_EQ(inLine, 0);
        // Nothing outside the rectangle is touched.
        EXPECT_EQ(page.Count(rect, blue).second, kSide * kSide - rect.mWidth * rect.mHeight);
    }
}

TEST_F(OMQuireGraphicsTest, TheGraphicsTakesTheDocumentsScaleAndFlipHeight)
{
    Page page;
    const quire_document_ref document = page.mText.GetQuireRef();
    {
        OMQuireGraphics graphics(document);
        EXPECT_EQ(graphics.GetContext(), &page.mPainter);
        EXPECT_EQ(graphics.GetScale(), 1000);
        // The height is the page's 200; the width is the fixed value -1.
        EXPECT_EQ(graphics.GetBounds(), QRectF(0, 0, -1.0, kSide));
    }
    // The upper half of the long is the numerator and the lower half the denominator: 3/2 of 1000
    // gives the 1500 expected below.
    const quire_scaling scaling{0, 0, (3 << 16) | 2};
    quire_set_scaling(document, &scaling, 0);
    EXPECT_EQ(OMQuireGraphics(document).GetScale(), 1500);
}

TEST_F(OMQuireGraphicsTest, WhileTheEngineDrawsOnItsDefaultDeviceTheGraphicsDrawsThere)
{
    Page page;
    quire_globals* globals = GetQuireGlobals();
    const std::uint16_t saved = globals->use_default_device;
    // The switch is global, so it is on just while the graphics is made, which is when the painter
    // is chosen. Putting it back before the checks keeps other tests unaffected.
    globals->use_default_device = 1;
    const OMQuireGraphics graphics(page.mText.GetQuireRef());
    globals->use_default_device = saved;
    EXPECT_EQ(graphics.GetContext(), quire_context_painter(globals->default_context));
    EXPECT_NE(graphics.GetContext(), &page.mPainter);
}

} // namespace
