// Before any Qt header, whose "slots" macro the fixture's names would meet.
#include "QuireEngineTestSupport.h"

#include "OMScreenplayFont.h"
#include "QuireCaret.h"
#include "QuireDesktopDevices.h"
#include "QuireDesktopDrawing.h"
#include "QuireDesktopMeasuring.h"
#include "QuireDevices.h"
#include "QuireDrawing.h"
#include "QuirePositions.h"
#include "QuireQueries.h"
#include "QuireSelection.h"

#include <QImage>
#include <QPainter>

#include <string>

namespace {

constexpr int kSelectionWidth = 400;
constexpr int kSelectionHeight = 120;
const quire_rect kSelectionPage{36, 72, 5000, 340};
constexpr QRgb kSelectionWhite = 0xFFFFFFFF;

// The selection drawn with the screenplay font into an image through Qt:
// lines 12 high from y 36, characters 7.2 wide from x 72.
class QuireDesktopSelectionTest : public QuireEngineFixture
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }

    QuireDesktopSelectionTest() : mImage(kSelectionWidth, kSelectionHeight, QImage::Format_ARGB32)
    {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        quire_install_platform_measuring(&mGlobals);
        quire_install_platform_drawing(&mGlobals);
        quire_install_platform_text_drawing(&mGlobals);
        quire_flush_font_cache();
        const quire_rect vis{0, 0, kSelectionHeight, kSelectionWidth};
        quire_shape vis_shape = quire_new_shape(&mMemory, &vis);
        quire_shape page_shape = quire_new_shape(&mMemory, &kSelectionPage);
        mDocument = quire_new_document(&mGlobals, reinterpret_cast<std::intptr_t>(&mPainter),
                                       vis_shape, page_shape, nullptr, 0);
        quire_dispose_shape(vis_shape);
        quire_dispose_shape(page_shape);
        StLockedDocument d(mDocument);
        auto* font = reinterpret_cast<quire_font_info*>(quire_memory_data(d->font_table));
        const std::string name = "Courier Orvane";
        font->name[0] = static_cast<std::uint8_t>(name.size());
        std::memcpy(font->name + 1, name.data(), name.size());
        auto* style = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        style->procs.init_style(mDocument, style, font);
    }
    ~QuireDesktopSelectionTest() override
    {
        quire_set_hilite_colors(nullptr, nullptr, 0);
        quire_release_font_entry();
        quire_flush_font_cache();
        quire_dispose_document(mDocument);
        mPainter.end();
        quire_set_caret_drawing(nullptr);
    }

    void Text(const std::string& text)
    {
        SetText(mDocument, text, {static_cast<std::int32_t>(text.size())});
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
        quire_draw_text_range(d.Get(), nullptr, 0, -1, nullptr, nullptr, kQuireDrawErase, 0);
    }

    QImage mImage;
    QPainter mPainter;
    quire_document_ref mDocument = nullptr;
};

// Drawing the whole text over a blank surface shows a range's highlight again
// with the lines, and an insertion point's caret.
TEST_F(QuireDesktopSelectionTest, AFullRedrawShowsTheRangeHighlightAgain)
{
    Text("abcd");
    const std::uint16_t fill[4] = {0x9999, 0xCCCC, 0xFFFF, 0xFFFF};
    quire_set_hilite_colors(fill, nullptr, 0);
    const QColor fill_colour = QColor::fromRgba64(fill[0], fill[1], fill[2]);
    quire_set_selection(mDocument, 0, 3, 0, true);

    mImage.fill(Qt::white);
    quire_display_area(mDocument, nullptr, nullptr, nullptr, nullptr, kQuireDrawErase);
    EXPECT_EQ(QColor(mImage.pixel(75, 37)), fill_colour);
    EXPECT_NE(QColor(mImage.pixel(72 + 26, 37)), fill_colour);

    quire_set_selection(mDocument, 2, 2, 0, true);
    mImage.fill(Qt::white);
    quire_display_area(mDocument, nullptr, nullptr, nullptr, nullptr, kQuireDrawErase);
    EXPECT_NE(QColor(mImage.pixel(75, 37)), fill_colour);
    EXPECT_EQ(mImage.pixel(72 + 14, 40), 0xFF000000);
}

TEST_F(QuireDesktopSelectionTest, TheCaretAndTheHighlightFollowTheSelection)
{
    Text("abcd");
    const std::uint16_t fill[4] = {0x9999, 0xCCCC, 0xFFFF, 0xFFFF};
    quire_set_hilite_colors(fill, nullptr, 0);
    const QColor fill_colour = QColor::fromRgba64(fill[0], fill[1], fill[2]);

    // An insertion point after two characters: a black column there.
    quire_set_selection(mDocument, 2, 2, 0, true);
    const int caret_x = 72 + 14;
    EXPECT_EQ(mImage.pixel(caret_x, 40), 0xFF000000);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));

    // A range: the caret goes and the first character's cell takes the fill.
    quire_set_selection(mDocument, 0, 3, 0, true);
    EXPECT_FALSE(quire_is_caret_shown(mDocument));
    EXPECT_EQ(QColor(mImage.pixel(75, 37)), fill_colour);
    EXPECT_NE(QColor(mImage.pixel(72 + 26, 37)), fill_colour); // the fourth cell

    // Back to an insertion point: the highlight is drawn away and the caret
    // is the one column that hiding it changes.
    quire_set_selection(mDocument, 4, 4, 0, true);
    EXPECT_EQ(mImage.pixel(75, 37), kSelectionWhite);
    EXPECT_TRUE(quire_is_caret_shown(mDocument));
    const QImage shown = mImage.copy();
    quire_set_cursor_state(mDocument, kQuireCaretHide);
    EXPECT_FALSE(quire_is_caret_shown(mDocument));
    int changed = 0;
    for (int y = 0; y < kSelectionHeight; ++y)
        for (int x = 0; x < kSelectionWidth; ++x)
            if (shown.pixel(x, y) != mImage.pixel(x, y)) {
                ++changed;
                EXPECT_EQ(x, 100) << y; // the end of "abcd": only the page holds it in
            }
    EXPECT_GT(changed, 0);
}

TEST_F(QuireDesktopSelectionTest, CharRectsFollowTheFontsAdvances)
{
    Text("abcd");
    quire_rect rect{};
    quire_get_char_rect(mDocument, 1, true, false, &rect);
    EXPECT_EQ(rect.top, kSelectionPage.top);
    EXPECT_EQ(rect.bottom, kSelectionPage.top + 12);
    EXPECT_EQ(rect.left, kSelectionPage.left + 7);
    EXPECT_EQ(rect.right, kSelectionPage.left + 14);
}

} // namespace
