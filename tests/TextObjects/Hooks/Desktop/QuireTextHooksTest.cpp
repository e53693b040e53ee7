/*
 * Drives a text document's hooks and compares what they change with what the engine does without
 * them. Some tests call a hook directly; others edit, read, lay out or display a text and let the
 * engine call it. Small recording subclasses of the text, the processor and the drawing managers
 * keep the arguments they receive, and Canvas gives the drawing tests real pixels to look at. The
 * hooks sit in a record on each document, so swapping one means reading the record, changing a
 * field and writing it back. The installed hooks depend on the text: a paged one gets its own set,
 * and one built over a borrowed document gets none.
 */
#include "QuireTextHooks.h"

#include "OMGraphicsImp.h"
#include "OMQuireDevice.h"
#include "OVDrawPrepSource.h"
#include "OVGraphics.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVPageReserves.h"
#include "OVQuireGraphicsImp.h"
#include "OVTextProcessor.h"
#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireInsertion.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlock.h"
#include "QuireTextTestSupport.h"

#include <QImage>
#include <QPainter>

#include <string>
#include <utility>
#include <vector>

namespace {

using HookRange = OVGenericRange<int>;

constexpr std::uint32_t kPrintingAttribute = 0x200000;
constexpr std::uint32_t kShowInvisiblesAttribute = 0x80;

void InsertAtOffset(OVQuireText& text, const std::string& bytes, std::int32_t at = 0)
{
    quire_insert_text(text.GetQuireRef(), bytes.data(), static_cast<std::int32_t>(bytes.size()), at,
                      2, 0, 0);
}

// The height of every line, laid out afresh.
std::vector<std::int32_t> LineHeights(quire_document_ref document)
{
    // Without this the second of two measurements could reuse lines laid out under the earlier
    // hook or paragraph settings.
    quire_invalidate_range(document, 0, quire_get_text_size(document));
    StLockedDocument d(document);
    std::vector<std::int32_t> heights;
    const std::int32_t blocks = quire_get_memory_count(d->text_blocks);
    for (std::int32_t b = 0; b < blocks; ++b) {
        quire_build_block_lines(d.Get(), quire_records_of<quire_text_block>(d->text_blocks) + b,
                                nullptr, true);
        // The block record is copied only after its lines are built, so block.lines is the handle
        // the build left behind. The record itself is not locked separately, as the document stays
        // locked through d.
        const quire_text_block block = quire_records_of<quire_text_block>(d->text_blocks)[b];
        const auto* piece = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
        // The piece array carries no count; it ends at the piece whose flags equal the terminator,
        // which is not measured.
        for (std::int32_t i = 0; piece[i].flags != kQuirePieceTerminator; ++i) {
            // A line may consist of several pieces, and only its first one counts. Piece 0 opens a
            // line whatever its flags say; later pieces need the line start flag, so a line made
            // of three pieces still adds one height.
            if (i == 0 || (piece[i].flags & kQuirePieceLineStart))
                heights.push_back(piece[i].rect.bottom - piece[i].rect.top);
        }
        quire_unlock_memory(block.lines);
    }
    return heights;
}

void SetAdjustLine(quire_document_ref document, decltype(quire_hook_record::adjust_line) proc)
{
    // The whole record is read and written back, so the other hooks of the document stay as they
    // were while one entry changes.
    quire_hook_record hooks{};
    quire_get_hooks(document, &hooks);
    hooks.adjust_line = proc;
    quire_set_hooks(document, &hooks, true);
}

void SetLeadingExtra(OVQuireText& text, std::int32_t extra)
{
    par_info par{};
    // The mask has all bits set for the one field to change and zero elsewhere, so the zeros in
    // par do not overwrite the other paragraph settings.
    par_info mask{};
    par.leading_extra = extra;
    mask.leading_extra = -1;
    const std::int32_t all[2] = {0, text.GetTextLength()};
    quire_set_par_info(text.GetQuireRef(), all, &par, &mask, 0);
}

// A text that keeps what its offsets are told.
class OffsetRecordingText : public OVQuireText
{
public:
    OffsetRecordingText() : OVQuireText(nullptr, nullptr) {}
    // The pair is stored before the base class runs, so mAdjusted keeps the order in which edits
    // arrive. The call must still be passed on, or the text would stop doing its own offset work
    // while it is observed.
    void AdjustOffsets(std::int32_t offset, std::int32_t delta) override
    {
        mAdjusted.emplace_back(offset, delta);
        OVQuireText::AdjustOffsets(offset, delta);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> mAdjusted;
};

// A registered processor of a text that keeps the edited ranges it hears of
// and the whole-text passes it is given.
class RecordingProcessor : public OVTextProcessor
{
public:
    explicit RecordingProcessor(OVQuireText& text)
        : OVTextProcessor(static_cast<OVTextInterface*>(&text), true)
    {}
    void ProcessRange(const HookRange&, std::vector<HookRange>&) override {}
    // Returns the range unchanged, so the processor neither widens nor narrows an edit and mEdited
    // shows exactly what it was told.
    HookRange ExtendRange(const HookRange& range) const override
    {
        mEdited.push_back(range);
        return range;
    }
    // Only additions without priority count as whole-text passes. Every range is forwarded
    // whatever its priority, because the pending region that the edit test reads is kept by the
    // base class.
    void AddRange(const HookRange& range, bool priority) override
    {
        if (!priority)
            mWholePasses.push_back(range);
        OVTextProcessor::AddRange(range, priority);
    }
    // Mutable because ExtendRange is const and still has to record.
    mutable std::vector<HookRange> mEdited;
    std::vector<HookRange> mWholePasses;
};

// A paged text as far as the hooks see one: its reserves and its page
// decoration.
class PagedText : public OVQuireText, public OVPageReserves
{
public:
    PagedText() : OVQuireText(nullptr, nullptr) { InstallMultiPageTextHooks(GetQuireRef()); }
    // The two reserves differ, so a hook that swapped top and bottom would be caught.
    std::int32_t GetTopReserve() override { return 90; }
    std::int32_t GetBottomReserve() override { return 54; }
    // Keeps the arguments of each call and answers mDraws: nonzero says that the decoration was
    // drawn, while zero makes the hook paint the background instead.
    std::int32_t DrawPageDecoration(OVGraphics& graphics, std::int32_t page,
                                    const OVGenericRect<int>& rect, bool last) override
    {
        // The graphics object is only borrowed for the call, so what the tests need from it, the
        // kind of its implementation and its scale, is taken down here as plain values.
        mDecorated.push_back({page, rect, last,
                              dynamic_cast<OVQuireGraphicsImp*>(graphics.GetImp()) != nullptr,
                              graphics.GetScale()});
        return mDraws;
    }
    struct Decoration
    {
        std::int32_t page;
        OVGenericRect<int> rect;
        bool last;
        bool engineGraphics;
        int scale;
    };
    std::vector<Decoration> mDecorated;
    std::int32_t mDraws = 1;
};

// A 200 by 200 white picture that the text's document draws into, seeing
// all of it.
class Canvas
{
public:
    // The painter is begun before it is wrapped as the drawing surface. The visible area covers
    // the whole picture, so drawing outside the 100 by 100 page is not clipped away and can be
    // checked.
    explicit Canvas(OVQuireText& text) : mImage(200, 200, QImage::Format_ARGB32)
    {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        OVGraphics graphics(new OMGraphicsImp(&mPainter, QRectF(0, 0, 200, 200)));
        SetDrawingSurface(text.GetQuireRef(), graphics);
        const quire_rect all{0, 0, 200, 200};
        quire_shape vis =
            quire_new_shape(quire_get_globals(text.GetQuireRef())->memory_globals, &all);
        quire_set_areas(text.GetQuireRef(), vis, nullptr, nullptr);
        quire_dispose_shape(vis);
    }
    // The painter must let go of the picture before the picture dies. The member order helps as
    // well: mPainter is declared after mImage and so is destroyed first.
    ~Canvas() { mPainter.end(); }
    // Ends the painter so that the pixel is read from a finished picture, then begins the same
    // painter again, because the document's surface still refers to it. Beginning resets the
    // painter's settings to their defaults.
    QColor At(int x, int y)
    {
        mPainter.end();
        const QColor color = mImage.pixelColor(x, y);
        mPainter.begin(&mImage);
        return color;
    }
    QImage mImage;
    QPainter mPainter;
};

void SetBackground(OVQuireText& text, std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    // Colour components are 16 bits wide, so 0xFFFF is full strength.
    const std::uint16_t color[4] = {red, green, blue, 0};
    quire_set_background_color(text.GetQuireRef(), color);
}

// The page is the text's own area, {0, 0, 100, 100}.
void DecoratePage(quire_document_ref document, std::int32_t counter = -1)
{
    const quire_rect page{0, 0, 100, 100};
    // The hooks are fetched from the document at each call, so the decoration goes through
    // whichever entry is installed, the plain one or the paged one.
    const auto hooks = [&] {
        quire_hook_record record{};
        quire_get_hooks(document, &record);
        return record;
    }();
    // The counter decides whether the page is reported as the last one: in the paged test 2 gives
    // false and -1, the default, gives true.
    hooks.draw_page_decoration(document, &page, 1, 3, nullptr, 3, counter);
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class QuireTextHooksTest : public QuireTextTest
{
};

// The line adjustment adds a text's leading and a negative paragraph
// leading to every line the engine lays out.
TEST_F(QuireTextHooksTest, LinesFollowTheDocumentLeadingAndNegativeParagraphLeading)
{
    struct Case
    {
        std::int32_t documentLeading;
        std::int32_t leadingExtra;
        std::int32_t added;
    };
    // The rows follow a sum. Document leadings from -1 to 2 add one less than their value, so -1
    // adds -2 and 2 adds 1, while 3 adds nothing. A negative extra is added on top: leading 0 with
    // extra -3 gives -1 - 3 = -4. A positive extra adds nothing beyond what the engine has already
    // put in, as the row {1, 3, 0} shows.
    const Case cases[] = {
        {1, 0, 0},   {-1, 0, -2}, {0, 0, -1},  {2, 0, 1}, {3, 0, 0},
        {0, -3, -4}, {1, -3, -3}, {2, -2, -1}, {1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "leading " << c.documentLeading << ", extra " << c.leadingExtra);
        OVQuireText text(nullptr, nullptr);
        InsertAtOffset(text, "INT. HOUSE - DAY\rJohn walks in and sits down.\rHe waits.");
        // Set before both measurements, so whatever the engine makes of the extra by itself is
        // already in the baseline.
        SetLeadingExtra(text, c.leadingExtra);
        text.GetQuireData().mDocumentLeading = c.documentLeading;
        const quire_document_ref document = text.GetQuireRef();
        // The baseline is laid out with the engine's default line adjustment in place of the one
        // the text installed. Both layouts use the same document, so the adjustment is the only
        // difference between them.
        SetAdjustLine(document, quire_get_globals(document)->default_hooks.adjust_line);
        const std::vector<std::int32_t> engine = LineHeights(document);
        InstallQuireTextHooks(document);
        const std::vector<std::int32_t> adjusted = LineHeights(document);
        // The text has three paragraphs, so more than three lines means that at least one wraps
        // and continuation lines are compared too. It also keeps the loop below from passing on an
        // empty result.
        ASSERT_GT(engine.size(), 3u);
        // Asserted rather than expected, because the loop indexes both vectors with one counter.
        ASSERT_EQ(adjusted.size(), engine.size());
        for (std::size_t i = 0; i < engine.size(); ++i)
            EXPECT_EQ(adjusted[i], engine[i] + c.added) << "line " << i;
    }
}

// Contrasts a text that makes its own document, which installs the hooks, with one placed over an
// existing document, whose record must still equal the engine's defaults.
TEST_F(QuireTextHooksTest, ABorrowedDocumentKeepsTheEngineHooks)
{
    OVQuireText owner(nullptr, nullptr);
    quire_hook_record before{};
    quire_get_hooks(owner.GetQuireRef(), &before);
    EXPECT_EQ(before.adjust_line, &QuireLineAdjustmentHook);
    EXPECT_EQ(before.text_changed, &QuireTextChangedHook);

    // This document belongs to the test. The text over it lives in an inner scope and is gone
    // before the document is disposed of at the end.
    quire_document_ref document = quire_new_default_document(GetQuireGlobals());
    {
        OVQuireText borrowed(document, 1, nullptr, nullptr);
        quire_hook_record hooks{};
        quire_get_hooks(document, &hooks);
        EXPECT_EQ(hooks, quire_get_globals(document)->default_hooks);
    }
    quire_dispose_document(document);
}

// Entry 26: the engine's (offset, delta) of every insertion and deletion.
TEST_F(QuireTextHooksTest, AnEditReachesTheTextsOffsetsAndItsProcessors)
{
    OffsetRecordingText text;
    InsertAtOffset(text, "Hello there.\r");
    // The insertion that set up the text was recorded as well, and is dropped so that only the two
    // edits below remain.
    text.mAdjusted.clear();
    // Made after the set-up insertion, so it hears of the two edits below and nothing earlier.
    RecordingProcessor processor(text);
    // The range lies behind both edits and so should move as a whole: {10, 12} becomes {15, 17}
    // after the insertion and {11, 13} after the deletion.
    processor.AddRange({10, 12}, false);

    InsertAtOffset(text, "abcde", 3);
    // Start and end offsets, the end not included: 2 to 6 removes four characters, which the text
    // hears as offset 2 with delta -4.
    const std::int32_t deleted[2] = {2, 6};
    quire_delete_text(text.GetQuireRef(), deleted, 0);

    using Edit = std::pair<std::int32_t, std::int32_t>;
    // Insertions report their start with a positive length, deletions their start with a negative
    // one, in the order in which they happened.
    EXPECT_EQ(text.mAdjusted, (std::vector<Edit>{{3, 5}, {2, -4}}));
    // The inserted range; the deletion point.
    EXPECT_EQ(processor.mEdited, (std::vector<HookRange>{{3, 8}, {2, 2}}));
    // The pending range followed both edits: +5, then -4.
    const OVRangeRegion& pending = processor.GetPendingRegion();
    EXPECT_EQ(std::vector<HookRange>(pending.begin(), pending.end()),
              (std::vector<HookRange>{{11, 13}}));
}

// Entry 20: a read of 40 000 characters reports its progress many times,
// and re-marks the text's processors once, with the whole text read.
TEST_F(QuireTextHooksTest, ReadingATextRemarksItsProcessorsOnceWhenTheReadCompletes)
{
    OVQuireText source(nullptr, nullptr);
    // 79 letters and a return make 80 bytes, and 500 such paragraphs make exactly 40 000, so the
    // loop below ends on the very length that is asserted later.
    std::string paragraph(79, 'x');
    paragraph += '\r';
    std::string bytes;
    while (bytes.size() < 40000)
        bytes += paragraph;
    InsertAtOffset(source, bytes);
    OVMemObject memory(0, 1024);
    {
        // The writer is confined to this scope, so it is finished before the memory is read back.
        OVODataStream out(memory);
        out.WriteObject(source);
    }

    PagedText target;
    // Registered before the read starts; otherwise it could not hear the completion.
    RecordingProcessor processor(target);
    // Writing left the position behind the data, so it has to go back to 0 before reading.
    memory.SetPosition(0);
    OVIDataStream in(memory);
    in.ReadObject(target);

    ASSERT_EQ(target.GetTextLength(), 40000);
    // Comparing the whole list checks the count and the extent together: a second pass, or one
    // over part of the text, would fail.
    EXPECT_EQ(processor.mWholePasses, (std::vector<HookRange>{{0, 40000}}));
}

TEST_F(QuireTextHooksTest, PageReservesBecomeTheTopAndBottomInsetsOfAPagedText)
{
    PagedText paged;
    quire_rect insets{1, 2, 3, 4};
    QuirePageReservesHook(paged.GetQuireRef(), 1, &insets);
    // The first and third fields, top and bottom, take the reserves 90 and 54; the side insets 2
    // and 4 stay.
    EXPECT_EQ(insets, (quire_rect{90, 2, 54, 4}));

    OVQuireText plain(nullptr, nullptr);
    insets = {1, 2, 3, 4};
    // A plain text offers no page reserves, so the hook must leave all four values as it found
    // them.
    QuirePageReservesHook(plain.GetQuireRef(), 1, &insets);
    EXPECT_EQ(insets, (quire_rect{1, 2, 3, 4}));
}

// Entry 18 of a plain text paints the page colour around the page.
TEST_F(QuireTextHooksTest, APlainTextPaintsItsPageColourAroundThePageUnlessItPrints)
{
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printing" : "on screen");
        OVQuireText text(nullptr, nullptr);
        Canvas canvas(text);
        SetBackground(text, 0xFFFF, 0, 0);
        if (printing)
            quire_set_attributes(text.GetQuireRef(),
                                 quire_get_attributes(text.GetQuireRef()) | kPrintingAttribute);
        DecoratePage(text.GetQuireRef());
        // The page ends at 100, so (150, 150) lies beyond its corner and (150, 20) beside it,
        // while (50, 50) is inside and must never take the page colour.
        EXPECT_EQ(canvas.At(150, 150), printing ? QColor(Qt::white) : QColor(Qt::red));
        EXPECT_EQ(canvas.At(150, 20), printing ? QColor(Qt::white) : QColor(Qt::red));
        EXPECT_EQ(canvas.At(50, 50), QColor(Qt::white));
    }
}

// Entry 18 of a paged text: its decoration, or the background when it
// draws none.
TEST_F(QuireTextHooksTest, APagedTextDecoratesItsPagesAndPaintsTheBackgroundWhenItDrawsNone)
{
    PagedText paged;
    Canvas canvas(paged);
    SetBackground(paged, 0, 0, 0xFFFF);
    DecoratePage(paged.GetQuireRef(), 2);
    ASSERT_EQ(paged.mDecorated.size(), 1u);
    const PagedText::Decoration& first = paged.mDecorated[0];
    EXPECT_EQ(first.page, 3);
    EXPECT_EQ(first.rect, (OVGenericRect<int>{0, 0, 100, 100}));
    EXPECT_FALSE(first.last);
    EXPECT_TRUE(first.engineGraphics);
    // The decoration reported that it drew, so the blue background must not appear even outside
    // the page.
    EXPECT_EQ(canvas.At(150, 150), QColor(Qt::white));

    // From here the decoration reports that nothing was drawn, and the hook has to fall back to
    // the background.
    paged.mDraws = 0;
    DecoratePage(paged.GetQuireRef(), -1);
    ASSERT_EQ(paged.mDecorated.size(), 2u);
    EXPECT_TRUE(paged.mDecorated[1].last);
    EXPECT_EQ(canvas.At(150, 150), QColor(Qt::blue));
    EXPECT_EQ(canvas.At(50, 50), QColor(Qt::white));

    // The decoration draws at the text's scale.
    EXPECT_EQ(paged.mDecorated[1].scale, 1000);
    // The ratio is packed as numerator in the high half and denominator in the low half: 3 over 2
    // turns the unscaled 1000 into 1500.
    const quire_scaling scaling{0, 0, (3 << 16) | 2};
    quire_set_scaling(paged.GetQuireRef(), &scaling, 0);
    paged.mDraws = 1;
    DecoratePage(paged.GetQuireRef());
    EXPECT_EQ(paged.mDecorated.back().scale, 1500);
}

// Entry 14: the marks of invisible characters come in the text's
// invisibles colour.
TEST_F(QuireTextHooksTest, InvisibleMarksAreDrawnInTheInvisiblesColour)
{
    OVQuireText text(nullptr, nullptr);
    // Three returns, one of them an empty paragraph, supply the marks, and the letters A and B
    // supply ordinary text for comparison.
    InsertAtOffset(text, "A\r\rB\r");
    text.GetQuireData().mInvisiblesColor = OVColor(65535, 0, 0);
    quire_set_attributes(text.GetQuireRef(),
                         quire_get_attributes(text.GetQuireRef()) | kShowInvisiblesAttribute);
    Canvas canvas(text);
    const std::int32_t all[2] = {0, text.GetTextLength()};
    quire_display(text.GetQuireRef(), all, nullptr, nullptr, nullptr, nullptr, 3);
    // The colour is ignored; the call is made because it ends the painter, so the drawing is
    // complete in mImage before the loop reads it directly.
    canvas.At(0, 0);
    int red = 0;
    int dark = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QColor pixel = canvas.mImage.pixelColor(x, y);
            // The limits leave room for pixels blended at the edges of glyphs. No pixel can count
            // twice, since red needs a red value above 160 and dark needs one below 100.
            if (pixel.red() > 160 && pixel.green() < 100 && pixel.blue() < 100)
                ++red;
            if (pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100)
                ++dark;
        }
    }
    EXPECT_GT(red, 5);
    // The text itself keeps its own colour.
    EXPECT_GT(dark, 5);
}

// Begin and end are counted apart, so a test can look between the two hook calls and see a pass
// that is open but not yet closed.
class CountingPrepMgr : public OVDrawPrepMgr
{
public:
    OVPaintSurface GetPaintSurface() override { return {}; }
    void PrepareToDraw() override {}
    void FinishDrawing() override {}
    void BeginDrawPass() override { ++mBegun; }
    void EndDrawPass() override { ++mEnded; }
    int mBegun = 0;
    int mEnded = 0;
};

// Hands out a manager it does not own; null stands for having no active view.
class FakeDrawPrepSource : public OVDrawPrepSource
{
public:
    FakeDrawPrepSource(OVDrawPrepMgr* manager, bool twoPanes)
        : mManager(manager), mTwoPanes(twoPanes)
    {}
    OVDrawPrepMgr* GetActiveDrawPrepMgr() override { return mManager; }
    bool ShowsTwoPanes() override { return mTwoPanes; }
    OVDrawPrepMgr* mManager;
    bool mTwoPanes;
};

// Entry 28: the view's drawing pass wraps the engine's device bracket only
// while the text may draw into the one pane shown.
TEST_F(QuireTextHooksTest, TheActiveViewsDrawingPassWrapsTheDeviceBracket)
{
    struct Case
    {
        const char* name;
        bool source;
        bool manager;
        bool twoPanes;
        bool locked;
        int passes;
    };
    // Exactly one row opens a pass: a source, a manager, a single pane and an unlocked text must
    // all come together. Each other row takes away one of these conditions, except the first,
    // which has no source and so no manager either.
    const Case cases[] = {
        {"no display manager", false, false, false, false, 0},
        {"no active view", true, false, false, false, 0},
        {"one pane", true, true, false, false, 1},
        {"two panes", true, true, true, false, 0},
        {"locked text", true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingPrepMgr manager;
        if (c.source)
            OVDrawPrepSource::SetInstance(
                new FakeDrawPrepSource(c.manager ? &manager : nullptr, c.twoPanes));
        PagedText text;
        if (c.locked)
            text.Lock();
        quire_device device{};
        quire_get_device(text.GetQuireRef(), &device);
        quire_globals* globals = quire_get_globals(text.GetQuireRef());
        // Remembered so that the closing call can be checked to put back the device that was
        // current before, rather than merely clear it.
        quire_device* outer = globals->current_device;
        // Selector 0 opens the bracket and 1 closes it. The device must become current in every
        // row, also where no drawing pass is begun.
        QuireDrawingPrepHook(text.GetQuireRef(), 0, &device);
        EXPECT_EQ(globals->current_device, &device);
        EXPECT_EQ(manager.mBegun, c.passes);
        EXPECT_EQ(manager.mEnded, 0);
        QuireDrawingPrepHook(text.GetQuireRef(), 1, &device);
        EXPECT_EQ(globals->current_device, outer);
        EXPECT_EQ(manager.mEnded, c.passes);
        // The source points to a manager local to this round, so it must go before the next round
        // starts. This also runs in the first row, where no source was set.
        OVDrawPrepSource::DeleteInstance();
    }
}

} // namespace
