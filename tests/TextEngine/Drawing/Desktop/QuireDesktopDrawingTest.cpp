// Before any Qt header, whose "slots" macro the fixture's names would meet.
#include "QuireEngineTestSupport.h"

#include "QuireDesktopDrawing.h"

#include "OMDrawnAreaDevice.h"
#include "OMScreenplayFont.h"
#include "QuireAttributes.h"
#include "QuireDesktopDevices.h"
#include "QuireDesktopMeasuring.h"
#include "QuireDevices.h"
#include "QuireDrawing.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuirePositions.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleSheets.h"
#include "QuireTextBlock.h"
#include "QuireTransform.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

bool KeepDrawingLine(quire_document_ref, quire_line_builder*)
{
    return true;
}

void LeaveDrawingLine(quire_document_ref, quire_line_builder*, quire_line_piece*, std::int32_t,
                      quire_rect*, par_info*)
{}

std::int32_t BuiltNothing(quire_document_ref, quire_text_block*, void*, std::int32_t, std::int32_t,
                          std::int32_t)
{
    return 0;
}

constexpr int kDrawingWidth = 612;
constexpr int kDrawingHeight = 300;
const quire_rect kDrawingPage{36, 72, 5000, 540};
constexpr QRgb kDrawingWhite = 0xFFFFFFFF;

// The engine drawing with the screenplay font into an image through Qt.
class QuireDesktopDrawingTest : public QuireEngineFixture
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }

    QuireDesktopDrawingTest() : mImage(kDrawingWidth, kDrawingHeight, QImage::Format_ARGB32)
    {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        quire_install_platform_measuring(&mGlobals);
        quire_install_platform_drawing(&mGlobals);
        quire_install_platform_text_drawing(&mGlobals);
        mGlobals.default_hooks.place_line = KeepDrawingLine;
        mGlobals.default_hooks.adjust_line = LeaveDrawingLine;
        mGlobals.default_hooks.block_built = BuiltNothing;
        quire_flush_font_cache();
        const quire_rect vis{0, 0, kDrawingHeight, kDrawingWidth};
        quire_shape vis_shape = quire_new_shape(&mMemory, &vis);
        quire_shape page_shape = quire_new_shape(&mMemory, &kDrawingPage);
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
    ~QuireDesktopDrawingTest() override
    {
        quire_release_font_entry();
        quire_flush_font_cache();
        quire_dispose_document(mDocument);
        mPainter.end();
    }

    quire_style_info& Style()
    {
        StLockedDocument d(mDocument);
        return *reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    }

    void Text(const std::string& text)
    {
        SetText(mDocument, text, {static_cast<std::int32_t>(text.size())});
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }

    void DrawAll(std::int16_t mode = 5)
    {
        StLockedDocument d(mDocument);
        quire_draw_text_range(d.Get(), nullptr, 0, -1, nullptr, nullptr, mode, 0);
    }

    // Pixels in the rectangle that are not white.
    int Inked(const QRect& area) const
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += mImage.pixel(x, y) != kDrawingWhite;
        return count;
    }

    // Opens a drawing bracket on the document's device for direct calls.
    struct Bracket
    {
        explicit Bracket(quire_document_ref document) : mDocument(document)
        {
            StLockedDocument d(document);
            quire_default_device_proc(document, 0, &d->device);
        }
        ~Bracket()
        {
            StLockedDocument d(mDocument);
            quire_default_device_proc(mDocument, 1, &d->device);
        }
        quire_document_ref mDocument;
    };

    QImage mImage;
    QPainter mPainter;
    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireDesktopDrawingTest, TextIsDrawnInItsLinesAtTheEnginePositions)
{
    Text("FADE IN:\rINT. HOUSE - DAY");
    DrawAll();
    // Two lines 12 high from the page top; 7.2 units a character.
    EXPECT_GT(Inked(QRect(72, 36, 58, 12)), 20);  // "FADE IN:"
    EXPECT_GT(Inked(QRect(72, 48, 122, 12)), 40); // "INT. HOUSE - DAY"
    EXPECT_EQ(Inked(QRect(72 + 58, 36, 60, 12)), 0);
    EXPECT_EQ(Inked(QRect(0, 62, kDrawingWidth, 40)), 0);
}

// The inked rows of a rectangle, top to bottom; {0, -1} when none is.
std::pair<int, int> InkedRows(const QImage& image, const QRect& area)
{
    int top = 0;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kDrawingWhite) {
                if (bottom < top)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST_F(QuireDesktopDrawingTest, ARunKeepsItsSizeWhenItsBlockIsMeasuredWhileDrawing)
{
    // A large first line over a small last one, as a title page has them.
    Text("HHHH\rHHHH");
    quire_style_info style{};
    quire_style_info mask{};
    style.point_size = 24 << 16;
    mask.point_size = -1;
    const std::int32_t range[2] = {0, 5};
    quire_set_style_info(mDocument, range, &style, &mask, 0);
    DrawAll(); // lays the lines out and measures the block
    const QImage measured = mImage.copy();

    // Drawn again with the block's positions forgotten, they are measured
    // while the first line's run draws, through both sizes.
    mImage.fill(Qt::white);
    {
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }
    DrawAll();
    EXPECT_TRUE(mImage == measured) << "the drawing depends on what was cached";

    // Capitals 24 points high stand about 13 units; at 12 points, 7.
    const QRect first_line(72, 36, 80, 22); // above the second line
    for (const QImage& image : {measured, mImage}) {
        const auto [top, bottom] = InkedRows(image, first_line);
        EXPECT_GE(bottom - top + 1, 12);
    }
}

// A view paints again only the area the engine's drawing marked on a device
// that keeps no picture: every pixel the glyphs ink must lie inside it, the
// accents over capitals and the descenders too, at any size.
TEST_F(QuireDesktopDrawingTest, TheAreaGlyphsMarkHoldsEveryPixelTheyInk)
{
    // Mac Roman: E acute, C cedilla, A circumflex, O dieresis.
    Text("\x83\x82\xE5\x85 gjpqy|_ WIDE\rsmall \x83\x82 gjpq");
    for (const std::int32_t points : {12, 24, 48}) {
        SCOPED_TRACE(points);
        quire_style_info style{};
        quire_style_info mask{};
        style.point_size = points << 16;
        mask.point_size = -1;
        const std::int32_t range[2] = {0, 17};
        quire_set_style_info(mDocument, range, &style, &mask, 0);
        mImage.fill(Qt::white);
        DrawAll();
        ASSERT_GT(Inked(QRect(0, 0, kDrawingWidth, kDrawingHeight)), 100);

        OMDrawnAreaDevice device(mImage.size(), mImage.logicalDpiX(), mImage.logicalDpiY());
        mPainter.end();
        mPainter.begin(&device);
        DrawAll();
        mPainter.end();
        mPainter.begin(&mImage);
        const QRect marked = device.TakeDrawnArea();
        int outside = 0;
        for (int y = 0; y < mImage.height(); ++y)
            for (int x = 0; x < mImage.width(); ++x)
                outside += mImage.pixel(x, y) != kDrawingWhite && !marked.contains(x, y);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(QuireDesktopDrawingTest, InvisibleStyleDrawsNothingNotEvenItsBackground)
{
    Text("HIDDEN");
    Style().style_flags |= 0x20;
    Style().bg_color[0] = 0;
    DrawAll(3);
    EXPECT_EQ(Inked(QRect(0, 0, kDrawingWidth, kDrawingHeight)), 0);
    Style().style_flags &= ~0x120u;
    Text("HIDDEN"); // laid out again as visible text
    DrawAll(3);
    EXPECT_GT(Inked(QRect(72, 36, 60, 12)), 100); // background and glyphs
}

TEST_F(QuireDesktopDrawingTest, CaretColumnIsBlackAndVerbNineStoresItsPosition)
{
    Text("abcd");
    DrawAll();
    StLockedDocument d(mDocument);
    quire_selection_record record{};
    record.offset = 2;
    record.flags = kQuireSelectionStale;
    const QImage before = mImage.copy();
    {
        Bracket bracket(mDocument);
        quire_draw_caret(&record, d.Get(), 3);
    }
    // One column from the line's top to its bottom, nothing else.
    const int x = 72 + 14; // two characters of 7.2, whole units
    for (int y = 0; y < kDrawingHeight; ++y) {
        for (int column = 0; column < kDrawingWidth; ++column) {
            if (column == x && y >= 36 && y < 48)
                EXPECT_EQ(mImage.pixel(column, y), 0xFF000000) << y;
            else if (mImage.pixel(column, y) != before.pixel(column, y))
                ADD_FAILURE() << column << ", " << y;
        }
    }

    // Erasing paints the background colour over the same column.
    {
        Bracket bracket(mDocument);
        quire_draw_caret(&record, d.Get(), 4);
    }
    EXPECT_EQ(mImage.pixel(x, 40), kDrawingWhite);

    // Verb 9 keeps the position; at the very left it is 1, never 0.
    {
        StLockedDocument held(mDocument);
        held->device.origin = {0, -72};
    }
    record.offset = 0;
    quire_draw_caret(&record, d.Get(), 9);
    EXPECT_EQ(d->caret_window_position.h, 1);
    EXPECT_EQ(d->caret_window_position.v, 48);
}

TEST_F(QuireDesktopDrawingTest, CaretColoursFollowTheVerb)
{
    Text("abcd");
    StLockedDocument d(mDocument);
    d->bg_color[0] = 0xFFFF;
    d->bg_color[1] = 0;
    d->bg_color[2] = 0;
    struct Case
    {
        std::int16_t verb;
        bool shown;
        QRgb expected;
    };
    const QRgb black = 0xFF000000;
    const QRgb red = 0xFFFF0000;
    for (const Case c : {Case{1, false, black}, Case{1, true, red}, Case{3, true, black},
                         Case{6, false, black}, Case{8, true, black}, Case{7, true, black},
                         Case{7, false, red}, Case{4, true, red}, Case{5, true, red}}) {
        mImage.fill(Qt::white);
        d->attributes = c.shown ? kQuireCaretShown : 0;
        quire_selection_record record{};
        record.offset = 1;
        record.flags = kQuireSelectionStale;
        Bracket bracket(mDocument);
        quire_draw_caret(&record, d.Get(), c.verb);
        EXPECT_EQ(mImage.pixel(72 + 7, 42), c.expected) << c.verb << " " << c.shown;
    }
    // Verb 5 draws nothing while the caret is not shown.
    mImage.fill(Qt::white);
    d->attributes = 0;
    quire_selection_record record{};
    record.flags = kQuireSelectionStale;
    Bracket bracket(mDocument);
    quire_draw_caret(&record, d.Get(), 5);
    EXPECT_EQ(Inked(QRect(0, 0, kDrawingWidth, kDrawingHeight)), 0);
}

TEST_F(QuireDesktopDrawingTest, HighlightDarkensWithTheFillColourAndRemovalRedrawsText)
{
    Text("abcd");
    DrawAll();
    const std::uint16_t fill[4] = {0x9999, 0xCCCC, 0xFFFF, 0xFFFF};
    const std::uint16_t grey[4] = {0xE0E0, 0xE0E0, 0xE0E0, 0xFFFF};
    quire_set_hilite_colors(fill, nullptr, 0);
    const quire_rect rect{36, 72, 48, 72 + 29};
    {
        StLockedDocument d(mDocument);
        quire_set_shape_rect(d->highlight, &rect);
        std::memcpy(d->bg_color, grey, sizeof grey);
    }
    mPainter.fillRect(QRect(100, 100, 50, 10), QColor::fromRgba64(grey[0], grey[1], grey[2]));
    {
        StLockedDocument d(mDocument);
        const quire_rect blank{100, 100, 110, 150};
        quire_shape added = quire_new_shape(&mMemory, &blank);
        quire_union_rect_into_shape(d->highlight, &blank);
        Bracket bracket(mDocument);
        quire_default_draw_hilite(mDocument, d->highlight, 0);
        quire_dispose_shape(added);
    }
    // Blank page under the highlight: the per-channel minimum.
    EXPECT_EQ(QColor(mImage.pixel(120, 105)), QColor::fromRgba64(0x9999, 0xCCCC, 0xE0E0));
    EXPECT_EQ(QColor(mImage.pixel(80, 46)).blue(), 0xFF); // white under "a": the fill colour
    const QColor fill_colour = QColor::fromRgba64(fill[0], fill[1], fill[2]);
    EXPECT_EQ(QColor(mImage.pixel(75, 37)), fill_colour);

    // Taking it away (a shape sharing nothing with the current highlight)
    // clears it to the page colour and draws the text again.
    quire_set_hilite_colors(nullptr, nullptr, 0);
    {
        StLockedDocument d(mDocument);
        quire_shape gone = quire_new_shape(&mMemory, &rect);
        const quire_rect elsewhere{200, 300, 210, 310};
        quire_set_shape_rect(d->highlight, &elsewhere);
        Bracket bracket(mDocument);
        quire_default_draw_hilite(mDocument, gone, 0);
        quire_dispose_shape(gone);
    }
    EXPECT_EQ(QColor(mImage.pixel(75, 37)), QColor::fromRgba64(grey[0], grey[1], grey[2]));
    EXPECT_GT(Inked(QRect(72, 36, 29, 12)), 20);
}

TEST_F(QuireDesktopDrawingTest, UnderlinesAndStrikeLineSitWhereTheMetricsPutThem)
{
    StLockedDocument d(mDocument);
    quire_style_info style{};
    style.ascent = 9;
    Bracket bracket(mDocument);
    quire_draw_underline(d.Get(), 10, 50, 20, &style, 0);
    EXPECT_EQ(Inked(QRect(10, 52, 20, 1)), 20); // 50 + 9 / 3 - 1
    EXPECT_EQ(Inked(QRect(10, 53, 20, 3)), 0);

    quire_draw_underline(d.Get(), 10, 100, 20, &style, 1);
    EXPECT_EQ(Inked(QRect(10, 102, 20, 1)), 20);
    EXPECT_EQ(Inked(QRect(10, 105, 20, 1)), 20); // 3 units lower

    quire_draw_underline(d.Get(), 10, 150, 20, &style, 2);
    for (int x = 10; x < 30; ++x)
        EXPECT_EQ(mImage.pixel(x, 152) != kDrawingWhite, (x - 10) % 4 < 2) << x;

    quire_draw_underline(d.Get(), 10, 200, 20, &style, 0x10);
    EXPECT_EQ(Inked(QRect(10, 192, 20, 1)), 20); // 202 less (9 + 1)
}

// Given its line's last row, an underline that would fall below it is
// raised onto it, never above the baseline; two strokes close up to fit.
TEST_F(QuireDesktopDrawingTest, AnUnderlineStaysInsideItsLine)
{
    const struct
    {
        const char* mWhat;
        std::uint32_t mKinds;
        std::int32_t mLastRow;
        std::vector<int> mRows;
    } cases[] = {
        {"room below", 0, 60, {52}},
        {"one row short", 0, 51, {51}},
        {"no row below the baseline", 0, 49, {50}},
        {"double with room", 1, 60, {52, 55}},
        {"double, short", 1, 52, {50, 52}},
        {"an overline is not moved", 0x10, 40, {42}},
    };
    StLockedDocument d(mDocument);
    quire_style_info style{};
    style.ascent = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        mImage.fill(Qt::white);
        {
            Bracket bracket(mDocument);
            quire_draw_underline(d.Get(), 10, 50, 20, &style, c.mKinds, c.mLastRow);
        }
        for (int y = 30; y < 70; ++y) {
            const bool wanted = std::find(c.mRows.begin(), c.mRows.end(), y) != c.mRows.end();
            EXPECT_EQ(Inked(QRect(10, y, 20, 1)), wanted ? 20 : 0) << y;
        }
    }
}

TEST_F(QuireDesktopDrawingTest, StrikeLineIsAThirdOfTheAscentAboveTheBaseline)
{
    Text("abcd");
    Style().styles[10] = 0;
    Style().styles[11] = 1;
    DrawAll();
    StLockedDocument d(mDocument);
    const std::int32_t baseline = 48 - Style().descent - Style().leading;
    const int y = baseline - Style().ascent / 3;
    // From the pen to the piece's right edge (four characters of 7.2).
    EXPECT_EQ(Inked(QRect(72, y, 28, 1)), 28);
    EXPECT_EQ(Inked(QRect(102, y, 100, 1)), 0);
}

TEST_F(QuireDesktopDrawingTest, WordUnderlineLeavesTheGapsBetweenWords)
{
    Text("ab cd  ef");
    Style().styles[8] = 1; // words only
    DrawAll();
    const std::int32_t baseline = 48 - Style().descent - Style().leading;
    // No lower than the line's last row, 47.
    const int y = std::min(baseline + Style().ascent / 3 - 1, 47);
    EXPECT_EQ(Inked(QRect(72, y, 14, 1)), 14);      // under "ab"
    EXPECT_EQ(Inked(QRect(72 + 45, y, 4, 1)), 0);   // the second blank after "cd"
    EXPECT_EQ(Inked(QRect(72 + 52, y, 10, 1)), 10); // under "ef"

    // A plain underline runs under the blanks too.
    Style().styles[8] = 0;
    Style().styles[kQuireUnderline] = 1;
    DrawAll();
    EXPECT_EQ(Inked(QRect(72 + 45, y, 4, 1)), 4);
}

std::int32_t ThreeEach(void*, std::int32_t count)
{
    return 3 * count;
}

TEST_F(QuireDesktopDrawingTest, TabLeaderFillsTheGapEndingAtTheTab)
{
    // Four leader characters measuring 12 in a 30-unit gap: ten fit.
    EXPECT_EQ(quire_leader_count(12, 30, ThreeEach, nullptr), 10);
    EXPECT_EQ(quire_leader_count(12, 0, ThreeEach, nullptr), 0);

    // 5 points of the screenplay font: a character is 3 units.
    Style().point_size = 5 << 16;
    StLockedDocument d(mDocument);
    {
        auto* font = reinterpret_cast<quire_font_info*>(quire_memory_data(d->font_table));
        quire_install_font(d.Get(), &Style(), font);
    }
    tab_stop tab{};
    tab.leader = '_';
    quire_draw_record record{};
    record.tab_left = 100;
    record.rect = {40, 130, 52, 200};
    record.base = {50, 130};
    record.text_offset = -1;
    quire_style_walker walker{};
    walker.style = &Style();
    Bracket bracket(mDocument);
    quire_default_tab_draw(mDocument, &walker, &tab, &record, 0, 0);
    EXPECT_GT(Inked(QRect(100, 40, 30, 14)), 10);
    EXPECT_EQ(Inked(QRect(60, 40, 39, 14)), 0);
    EXPECT_EQ(Inked(QRect(131, 40, 40, 14)), 0);
}

TEST_F(QuireDesktopDrawingTest, WithoutACurrentDeviceNothingIsDrawn)
{
    Text("abcd");
    StLockedDocument d(mDocument);
    quire_selection_record record{};
    record.offset = 1;
    record.flags = kQuireSelectionStale;
    quire_style_info style{};
    style.ascent = 9;
    quire_draw_caret(&record, d.Get(), 3);
    quire_draw_underline(d.Get(), 10, 50, 20, &style, 0);
    const std::uint8_t bytes[] = {'a', 'b'};
    quire_draw_glyphs(bytes, d.Get(), 2, 10, 50, -1);
    const quire_rect rect{0, 0, 50, 50};
    quire_fill_with_page_color(d.Get(), &rect);
    EXPECT_EQ(Inked(QRect(0, 0, kDrawingWidth, kDrawingHeight)), 0);

    // Coordinates far outside are clamped, not wrapped.
    Bracket bracket(mDocument);
    quire_draw_underline(d.Get(), -100000, 20, 200000, &style, 0);
    EXPECT_EQ(Inked(QRect(0, 22, kDrawingWidth, 1)), kDrawingWidth);
}

TEST_F(QuireDesktopDrawingTest, ErasedAreasTakeThePageColour)
{
    mImage.fill(Qt::red);
    StLockedDocument d(mDocument);
    const std::uint16_t grey[4] = {0x8080, 0x8080, 0x8080, 0xFFFF};
    std::memcpy(d->bg_color, grey, sizeof grey);
    d->attributes |= kQuireDrawingErases;
    Bracket bracket(mDocument);
    const quire_rect rect{10, 10, 20, 30};
    d->hooks.erase(mDocument, 0, &rect, nullptr, nullptr, 2, nullptr);
    EXPECT_EQ(QColor(mImage.pixel(15, 15)), QColor::fromRgba64(0x8080, 0x8080, 0x8080));
    EXPECT_EQ(QColor(mImage.pixel(35, 15)), QColor(Qt::red));
}

} // namespace

namespace {

TEST_F(QuireDesktopDrawingTest, UnderlineTakesItsColourFromStyleSheetOne)
{
    Text("abcd");
    quire_style_info sheet{};
    sheet.fg_color[0] = 65535; // red, and nothing else
    ASSERT_EQ(quire_new_style_sheet(mDocument, &sheet, nullptr), 1);
    Style().styles[kQuireUnderline] = 1;
    DrawAll();
    const std::int32_t baseline = 48 - Style().descent - Style().leading;
    const int y = std::min(baseline + Style().ascent / 3 - 1, 47); // inside the line
    EXPECT_EQ(mImage.pixel(80, y), 0xFFFF0000u);
    // The glyphs keep the style's own colour.
    bool black = false;
    for (int row = 36; row < baseline; ++row)
        for (int x = 72; x < 100; ++x)
            black = black || mImage.pixel(x, row) == 0xFF000000u;
    EXPECT_TRUE(black);
}

TEST_F(QuireDesktopDrawingTest, CaretAtALinesEndStaysThereInsideThePage)
{
    Text("abcd");
    DrawAll();
    StLockedDocument d(mDocument);
    quire_selection_record record{};
    record.offset = 4;
    record.flags = kQuireSelectionStale;
    quire_draw_caret(&record, d.Get(), 9);
    const auto* pieces = quire_records_of<quire_line_piece>(
        quire_records_of<quire_text_block>(d->text_blocks)->lines);
    // Only the page rectangle holds the caret in, not the line's own right.
    EXPECT_EQ(d->caret_window_position.h, 72 + record.caret_distance);
    EXPECT_GE(d->caret_window_position.h, pieces[0].rect.right);
}

} // namespace
