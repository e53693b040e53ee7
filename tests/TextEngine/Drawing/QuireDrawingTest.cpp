/*
 * Checks which lines, erasures, caret changes, page decorations and notices the drawing functions
 * produce for a given text, mode and vis area. The fixture replaces the document's hooks and the
 * first style's text procedure with recorders that append to one static log. A test usually sets
 * the text, builds its lines, adjusts flags or areas under a lock, draws, and then reads the log.
 * Lines must be built before flags are set on their pieces, and the log must be cleared between
 * drawings that are judged separately.
 */
#include "QuireDrawing.h"

#include "QuireDevices.h"
#include "QuireDrawRecord.h"
#include "QuireLineBuildingTestSupport.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuireNumbering.h"
#include "QuirePageAreas.h"
#include "QuireParInfo.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlock.h"

#include <string>
#include <vector>

namespace {

// Everything the drawing asks of its procedures and hooks, in order.
struct DrawLog
{
    // The offset is that of the line being drawn, taken from its draw record, so it tells which
    // line was drawn whatever the piece's own position.
    struct Text
    {
        std::int32_t offset;
        std::int32_t count;
        std::int16_t mode;
        bool operator==(const Text&) const = default;
    };
    std::vector<Text> texts;
    std::vector<quire_rect> erased; // hook 23, verb 2
    std::vector<std::int16_t> caret_verbs;
    std::vector<std::int32_t> decoration_counters;
    std::vector<std::int32_t> invisibles;
    std::vector<std::int16_t> notices;
    std::vector<std::int16_t> device_verbs;
    std::vector<std::int32_t> extras; // draw_text's justification extra
    std::vector<std::int32_t> pages;  // hook 18's page numbers
    // Keeps whether a previous line was passed rather than the pointer itself, so that expected
    // values can be written out and compared.
    struct Glitter
    {
        std::int32_t line;
        std::int32_t paragraph;
        std::int16_t stage;
        bool has_previous;
        bool operator==(const Glitter&) const = default;
    };
    std::vector<Glitter> glitters;
};

// One log for the whole run, because the recorders get no pointer to the fixture. The fixture's
// constructor clears it, or entries of an earlier test would show up in the next.
DrawLog& DrawingLog()
{
    static DrawLog log;
    return log;
}

void RecordDrawnText(quire_document_ref, quire_style_walker*, const std::uint8_t*, std::int32_t,
                     std::int32_t count, quire_draw_record* line, std::int32_t extra,
                     std::int16_t mode)
{
    DrawingLog().texts.push_back({line->text_offset, count, mode});
    DrawingLog().extras.push_back(extra);
}

// Other verbs of the hook are ignored, so the erased list holds filled rectangles and nothing
// else. The rectangle is copied, since the pointer belongs to the caller.
void RecordDrawingErase(quire_document_ref, std::int32_t, const quire_rect* rect,
                        const quire_scaling*, const quire_point*, std::int16_t verb, void*)
{
    if (verb == 2)
        DrawingLog().erased.push_back(*rect);
}

void RecordDrawingCaret(quire_document_ref, std::int16_t verb)
{
    DrawingLog().caret_verbs.push_back(verb);
}

// Pushes to both lists on each call, so the entries at one index of pages and decoration_counters
// belong to the same page.
void RecordDecoration(quire_document_ref, const quire_rect*, std::int32_t, std::int32_t page,
                      const quire_point*, std::int16_t, std::int32_t counter)
{
    DrawingLog().decoration_counters.push_back(counter);
    DrawingLog().pages.push_back(page);
}

void RecordInvisibles(quire_document_ref, quire_style_walker*, const std::uint8_t*, std::int32_t,
                      std::int32_t, quire_draw_record* line, std::int32_t, std::int16_t)
{
    DrawingLog().invisibles.push_back(line->text_offset);
}

void RecordDrawingNotice(quire_document_ref, std::int16_t verb, void*)
{
    DrawingLog().notices.push_back(verb);
}

// The default procedure still runs after the verb is noted, so recording does not take the place
// of opening and closing the device.
void RecordDrawingDevice(quire_document_ref document, std::int16_t verb, quire_device* device)
{
    DrawingLog().device_verbs.push_back(verb);
    quire_default_device_proc(document, verb, device);
}

// Lines 12 high in a page area 432 wide; recording procedures in place of
// the platform's drawing.
class QuireDrawingTest : public QuireLineBuildingFixture
{
protected:
    QuireDrawingTest()
    {
        DrawingLog() = {};
        StLockedDocument d(mDocument);
        // Only the first record of the style table gets the recorder, so text in another style
        // would not reach the log.
        auto* style = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        style->procs.draw_text = RecordDrawnText;
        d->hooks.erase = RecordDrawingErase;
        d->hooks.caret = RecordDrawingCaret;
        d->hooks.draw_page_decoration = RecordDecoration;
        d->hooks.draw_invisibles = RecordInvisibles;
        d->hooks.draw_notice = RecordDrawingNotice;
        d->hooks.device_proc = RecordDrawingDevice;
        // Rectangles are given as top, left, bottom, right: the vis area is 600 high and 432 wide.
        const quire_rect vis{0, 0, 600, 432};
        quire_set_shape_rect(d->vis_area, &vis);
    }

    // Locks the document for the length of one drawing and returns the offset at which the drawing
    // stopped. An end of -1 means the end of the text, and the null shape leaves the document's
    // own vis area in force.
    std::int32_t Draw(std::int16_t mode, std::int32_t start = 0, std::int32_t end = -1,
                      std::int16_t show_caret = 0)
    {
        StLockedDocument d(mDocument);
        return quire_draw_text_range(d.Get(), nullptr, start, end, nullptr, nullptr, mode,
                                     show_caret);
    }

    std::vector<std::int32_t> DrawnOffsets() const
    {
        std::vector<std::int32_t> offsets;
        for (const auto& text : DrawingLog().texts)
            offsets.push_back(text.offset);
        return offsets;
    }

    // Adds bits and never clears any, so an attribute set halfway through a test stays on for the
    // drawings after it.
    void Attributes(std::uint32_t bits) { StLockedDocument(mDocument)->attributes |= bits; }
};

TEST_F(QuireDrawingTest, EmptyTextErasesThePageAreaOnlyInTheErasingModes)
{
    struct Case
    {
        std::int16_t mode;
        bool erases;
    };
    for (const Case c : {Case{5, true}, Case{8, true}, Case{2, false}, Case{6, false},
                         Case{7, false}, Case{9, false}, Case{10, false}}) {
        DrawingLog() = {};
        Draw(c.mode);
        EXPECT_TRUE(DrawingLog().texts.empty()) << c.mode;
        EXPECT_EQ(DrawingLog().erased.size(), c.erases ? 1u : 0u) << c.mode;
        if (c.erases) {
            // The whole page area is erased, 100000 high, not just the 600 that the vis area
            // shows.
            EXPECT_EQ(DrawingLog().erased[0], (quire_rect{0, 0, 100000, 432}));
        }
    }
    // The caret is shown afterwards when asked.
    DrawingLog() = {};
    Draw(5, 0, -1, 1);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(DrawingLog().caret_verbs.empty());
    EXPECT_EQ(DrawingLog().caret_verbs.back(), 7);
}

TEST_F(QuireDrawingTest, EmptyTextUnderAttributeBit21ErasesNothing)
{
    Attributes(kQuireDrawingUntouched);
    Draw(5);
    EXPECT_TRUE(DrawingLog().erased.empty());
}

TEST_F(QuireDrawingTest, DrawsFromTheLineHoldingStartToTheEndOffset)
{
    Text("aaaa\rbbbb\rcccc\rdddd");
    BuildAll();
    // The lines start at 0, 5, 10 and 15. Offset 7 lies in the second line, so drawing starts at
    // 5; offset 12 lies in the third, which is drawn whole, so drawing stops at 15.
    const std::int32_t stopped = Draw(3, 7, 12);
    EXPECT_EQ(DrawnOffsets(), (std::vector<std::int32_t>{5, 10}));
    EXPECT_EQ(stopped, 15);
    // A line-ending character is not drawn.
    EXPECT_EQ(DrawingLog().texts[0].count, 4);

    DrawingLog() = {};
    // Three lines of five characters and a last one of four make 19. The last line has no line
    // ending, so its count of 4 is its full length.
    EXPECT_EQ(Draw(3), 19);
    EXPECT_EQ(DrawnOffsets(), (std::vector<std::int32_t>{0, 5, 10, 15}));
    EXPECT_EQ(DrawingLog().texts[3].count, 4);
}

TEST_F(QuireDrawingTest, ModeTwoRedrawsLinesWithErasingPiecesAsModeFive)
{
    Text("aaaa\rbbbb\rcccc");
    BuildAll();
    {
        StLockedDocument d(mDocument);
        auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(Block(d)->lines));
        pieces[1].flags |= kQuirePieceEraseLine;
    }
    Draw(2);
    // The erasing line is filled with the page colour and drawn with mode 3.
    ASSERT_EQ(DrawingLog().texts.size(), 3u);
    EXPECT_EQ(DrawingLog().texts[0].mode, 2);
    EXPECT_EQ(DrawingLog().texts[1].mode, 3);
    EXPECT_EQ(DrawingLog().texts[2].mode, 2);

    // Attribute bit 21 never raises the mode.
    DrawingLog() = {};
    // The second piece still carries the erasing flag from above, so the attribute alone keeps its
    // mode at 2.
    Attributes(kQuireDrawingUntouched);
    Draw(2);
    EXPECT_EQ(DrawingLog().texts[1].mode, 2);
}

TEST_F(QuireDrawingTest, AnOverflowBlockAndWhatFollowsIsNotDrawn)
{
    // The lengths split the text into three blocks of one line each, so that the middle one can be
    // flagged by itself.
    SetText(mDocument, "aaaa\rbbbb\rcccc\r", {5, 5, 5});
    BuildAll();
    {
        StLockedDocument d(mDocument);
        Block(d, 1)->flags |= 0x0100;
    }
    // Drawing stops at offset 5, where the flagged block starts. The third block is not flagged
    // itself but is left out as well.
    EXPECT_EQ(Draw(3), 5);
    EXPECT_EQ(DrawnOffsets(), (std::vector<std::int32_t>{0}));
}

TEST_F(QuireDrawingTest, ABlockWithNoWidthAtTheLargestCoordinateIsPassedOver)
{
    SetText(mDocument, "aaaa\rbbbb\r", {5, 5});
    BuildAll();
    {
        // The first block has no width, and the inverse of a zero ratio
        // scales every coordinate to the largest one.
        StLockedDocument d(mDocument);
        Block(d, 0)->bounds.right = Block(d, 0)->bounds.left;
        d->scaling = {0, 0, -1};
    }
    Draw(3);
    EXPECT_TRUE(DrawingLog().texts.empty());
}

TEST_F(QuireDrawingTest, LinesOutsideTheVisAreaAreNotDrawn)
{
    Text("aaaa\rbbbb\rcccc\rdddd");
    BuildAll();
    // The lines lie at 0 to 12, 12 to 24, 24 to 36 and 36 to 48. The first ends 2 above this area
    // and the third starts 2 below it, so both are near enough to be drawn. The fourth starts 14
    // below it and is left out.
    const quire_rect vis{14, 0, 22, 432}; // inside the second line's margin
    // The test owns this shape and passes it in place of the document's vis area, so it must
    // outlive the drawing and be disposed of afterwards.
    quire_shape shape = quire_new_shape(&mMemory, &vis);
    {
        StLockedDocument d(mDocument);
        quire_draw_text_range(d.Get(), nullptr, 0, -1, shape, nullptr, 3, 0);
    }
    // The line above the vis area ends 8 or more above it, the third line
    // starts within the margin.
    EXPECT_EQ(DrawnOffsets(), (std::vector<std::int32_t>{0, 5, 10}));
    quire_dispose_shape(shape);
}

TEST_F(QuireDrawingTest, InvisibleMarksAreAskedForEveryDrawnPiece)
{
    Text("aaaa\rbbbb");
    BuildAll();
    Draw(3);
    EXPECT_TRUE(DrawingLog().invisibles.empty());
    Attributes(kQuireDrawInvisibles);
    // The log is not cleared before this second drawing. That does no harm to the result, because
    // the first one left the list of invisibles empty.
    Draw(3);
    EXPECT_EQ(DrawingLog().invisibles, (std::vector<std::int32_t>{0, 5}));
}

TEST_F(QuireDrawingTest, ADocumentLaidOutForAnotherPlatformIsLaidOutAgain)
{
    Text("aaaa");
    BuildAll();
    {
        StLockedDocument d(mDocument);
        d->platform_word = 7;
        // The flags are cleared first, so a stale bit found afterwards must have been set by the
        // drawing.
        reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections))[0].flags = 0;
    }
    Draw(3);
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->platform_word, 1);
    EXPECT_NE(reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections))[0].flags &
                  kQuireSelectionStale,
              0);
    EXPECT_EQ(DrawingLog().texts.size(), 1u);
}

TEST_F(QuireDrawingTest, NotifyingModesBracketTheDrawingWithHook19)
{
    Text("aaaa");
    BuildAll();
    Draw(9);
    EXPECT_EQ(DrawingLog().notices, (std::vector<std::int16_t>{0, 1}));
    // The notifying mode does not reach the text procedure, which gets 3 just as in the
    // line-erasing mode.
    ASSERT_EQ(DrawingLog().texts.size(), 1u);
    EXPECT_EQ(DrawingLog().texts[0].mode, 3);
    // Every drawing opens and closes one bracket on the device.
    EXPECT_EQ(DrawingLog().device_verbs, (std::vector<std::int16_t>{0, 1}));
}

TEST_F(QuireDrawingTest, PageDecorationCallsHook18OnceForTheOnePage)
{
    StLockedDocument d(mDocument);
    // The flag is good for one update: the update below decorates the page and clears it. The
    // counter is -1 because the one page is also the last.
    d->extended_attributes |= kQuireDecorateNextUpdate;
    quire_update_text(d.Get(), nullptr, 0, -1, nullptr, nullptr, 5, 0);
    EXPECT_EQ(DrawingLog().decoration_counters, (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(d->extended_attributes & kQuireDecorateNextUpdate, 0u);

    // Mode 0 draws nothing; mode -32 erases the page instead.
    DrawingLog() = {};
    quire_draw_pages(d.Get(), nullptr, nullptr, nullptr, 0);
    quire_draw_pages(d.Get(), nullptr, nullptr, nullptr, kQuireDrawErasePages);
    EXPECT_TRUE(DrawingLog().decoration_counters.empty());
    EXPECT_EQ(DrawingLog().erased.size(), 1u);
}

TEST_F(QuireDrawingTest, ShrinkingTextErasesTheUncoveredStrip)
{
    Text("aaaa\rbbbb\rcccc");
    BuildAll();
    Draw(5);
    // The first drawing covered three lines of 12, down to 36. The new text has two and ends at
    // 24, so the strip from 24 to 36 still shows the old third line and has to be erased.
    Text("aaaa\rbbbb");
    BuildAll();
    // Keeps the erasures of the first drawing out of the list, so that the last entry comes from
    // the second.
    DrawingLog() = {};
    Draw(5);
    ASSERT_FALSE(DrawingLog().erased.empty());
    EXPECT_EQ(DrawingLog().erased.back(), (quire_rect{24, 0, 36, 432}));
}

TEST_F(QuireDrawingTest, CaretIsHiddenWhileDrawingAndShownAfter)
{
    Text("aaaa");
    BuildAll();
    Attributes(kQuireCaretShown);
    Draw(5, 0, -1, 1);
    // Verb 7 comes last, as it does when the caret is shown after drawing empty text.
    EXPECT_EQ(DrawingLog().caret_verbs, (std::vector<std::int16_t>{4, 8, 7}));
    EXPECT_NE(StLockedDocument(mDocument)->attributes & kQuireCaretShown, 0u);
    // The erasing bit is a state of the running drawing and must not remain set once it returns.
    EXPECT_EQ(StLockedDocument(mDocument)->attributes & kQuireDrawingErases, 0u);
}

} // namespace

namespace {

void RecordGlitter(quire_document_ref, quire_style_walker*, std::int32_t line,
                   std::int32_t paragraph, quire_text_block*, quire_line_piece*, quire_line_piece*,
                   quire_line_piece* previous_first, quire_line_piece*, const quire_rect*,
                   const quire_rect*, std::int16_t stage)
{
    DrawingLog().glitters.push_back({line, paragraph, stage, previous_first != nullptr});
}

TEST_F(QuireDrawingTest, RepeatingPagesAreDecoratedFromTheFirstVisibleToTheLast)
{
    StLockedDocument d(mDocument);
    // Pages of 100 inside bounds of 10000 leave far more pages than the vis area shows, so the vis
    // area sets the last page here and not the bounds.
    const quire_rect page{0, 0, 100, 432};
    quire_set_shape_rect(d->page_area, &page);
    d->doc_info.flags |= kQuireRepeatDown;
    d->page_bounds = {0, 0, 10000, 432};
    quire_draw_pages(d.Get(), nullptr, nullptr, nullptr, 5);
    // The vis area (0..600) shows pages 0 to 5; the one reaching its bottom
    // is the last.
    EXPECT_EQ(DrawingLog().pages, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(DrawingLog().decoration_counters, (std::vector<std::int32_t>{0, 1, 2, 3, 4, -1}));

    DrawingLog() = {};
    // Page 2 covers 200 to 300 and page 4 covers 400 to 500, so the area from 250 to 420 touches
    // pages 2, 3 and 4. The counter starts at 0 with the first page shown, whatever its number,
    // and is -1 for the last.
    const quire_rect lower{250, 0, 420, 432};
    quire_shape vis = quire_new_shape(d->globals->memory_globals, &lower);
    quire_draw_pages(d.Get(), nullptr, nullptr, vis, 5);
    quire_dispose_shape(vis);
    EXPECT_EQ(DrawingLog().pages, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(DrawingLog().decoration_counters, (std::vector<std::int32_t>{0, 1, -1}));

    // A vis area starting above the first page starts with it.
    DrawingLog() = {};
    const quire_rect above{-50, 0, 150, 432};
    vis = quire_new_shape(d->globals->memory_globals, &above);
    quire_draw_pages(d.Get(), nullptr, nullptr, vis, 5);
    quire_dispose_shape(vis);
    EXPECT_EQ(DrawingLog().pages, (std::vector<std::int32_t>{0, 1}));

    // Erasing walks the same pages.
    DrawingLog() = {};
    quire_draw_pages(d.Get(), nullptr, nullptr, nullptr, kQuireDrawErasePages);
    EXPECT_TRUE(DrawingLog().pages.empty());
    // The vis area is the document's own again, so there is one erasure for each of pages 0 to 5.
    EXPECT_EQ(DrawingLog().erased.size(), 6u);
}

// Pages 30 high, 10 apart: two lines of 12 on each. Passing from one page to
// the next erases below the last line of the one and above the first line of
// the other, never the lines drawn on the first page.
TEST_F(QuireDrawingTest, ErasingBetweenRepeatedPagesLeavesTheLinesOfEachPage)
{
    {
        // The page size and gap have to be set before BuildAll, because the lines are placed by
        // them. A third line would end at 36, beyond the page's 30, so it goes to the next page.
        StLockedDocument d(mDocument);
        const quire_rect page{0, 0, 30, 432};
        quire_set_shape_rect(d->page_area, &page);
        d->doc_info.flags |= kQuireRepeatDown;
        d->doc_info.f10 = 10;
    }
    Text("aaaa\rbbbb\rcccc\rdddd\reeee");
    BuildAll();
    Draw(5);
    ASSERT_EQ(DrawnOffsets(), (std::vector<std::int32_t>{0, 5, 10, 15, 20}));
    // Each page starts 30 + 10 = 40 below the one before. The tops are therefore 0 and 12, then 40
    // and 52, then 80.
    const std::vector<quire_rect> lines{
        {0, 0, 12, 432}, {12, 0, 24, 432}, {40, 0, 52, 432}, {52, 0, 64, 432}, {80, 0, 92, 432}};
    // Two rectangles overlap only if each starts before the other ends. Touching edges do not
    // count: an erasure from 24 to 40 is allowed between the lines ending at 24 and starting at
    // 40.
    for (const quire_rect& erased : DrawingLog().erased)
        for (const quire_rect& line : lines)
            EXPECT_FALSE(erased.top < line.bottom && line.top < erased.bottom &&
                         erased.left < line.right && line.left < erased.right)
                << "erased " << erased.top << ".." << erased.bottom << " over the line at "
                << line.top;
}

TEST_F(QuireDrawingTest, DisplayingLinesDrawsFromTheFirstLineToTheEndOfTheLast)
{
    Attributes(kQuireNumbering);
    Text("a\rbb\rc\rd");
    BuildAll();
    quire_display_lines(mDocument, 2, 3, nullptr, nullptr, nullptr, nullptr, 3);
    EXPECT_EQ(DrawnOffsets(), (std::vector<std::int32_t>{2, 5}));
}

TEST_F(QuireDrawingTest, TextIsDrawnWithItsJustificationExtra)
{
    Text("aaaa\rbbbb");
    BuildAll();
    {
        StLockedDocument d(mDocument);
        auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(Block(d)->lines));
        pieces[0].tab_value = 7;
        // Bit 0x4000 acts as the sign and the bits below it hold the amount, so this value reaches
        // the text procedure as -3, while a plain 7 stays 7.
        pieces[1].tab_value = 3 | 0x4000; // negative
    }
    Draw(3);
    EXPECT_EQ(DrawingLog().extras, (std::vector<std::int32_t>{7, -3}));
}

TEST_F(QuireDrawingTest, LineGlitterHearsNumbersAndStages)
{
    Text("aa\rbb\rcc");
    BuildAll();
    {
        StLockedDocument d(mDocument);
        // The procedure goes into the first paragraph record, and the expected calls show that all
        // three lines use it.
        quire_records_of<par_info>(d->par_table)[0].procs.line_glitter = RecordGlitter;
    }
    Draw(3);
    using G = DrawLog::Glitter;
    // Line and paragraph numbers start at 1 and agree here because each line ends its paragraph.
    // Only the first line has no previous one.
    EXPECT_EQ(DrawingLog().glitters,
              (std::vector<G>{{1, 1, 2, false}, {2, 2, 2, true}, {3, 3, 2, true}}));

    // A line-erasing pass announces stage 0 first, then 1. Starting further
    // on still counts the lines passed.
    DrawingLog() = {};
    Draw(5, 4);
    EXPECT_EQ(DrawingLog().glitters,
              (std::vector<G>{{2, 2, 0, true}, {2, 2, 1, true}, {3, 3, 0, true}, {3, 3, 1, true}}));
}

} // namespace
