// Line building and pagination of a screenplay-shaped document: scene
// headings, action, character cues and dialogue with their indents, in a
// monospaced 12-point font measured by fixed metrics (no platform fonts, so
// that figures are stable), on 648-high pages of 54 lines.

#include "QuireDeletion.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireLineBuilding.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePageBreaks.h"
#include "QuirePagination.h"
#include "QuirePositions.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireTextBlocks.h"

#include "BenchScript.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Paragraph = BenchParagraph;

constexpr std::int32_t kPageHeight = 648;
constexpr std::int32_t kPageWidth = 432;
// A block is closed at the first paragraph end past this many bytes, so every block but the last
// is somewhat longer than 3,000 bytes.
constexpr std::int32_t kBlockBytes = 3000;

std::int32_t InitStyle(quire_document_ref, quire_style_info* style, quire_font_info*)
{
    // The size is 16.16 fixed point, and a size of zero stands for 12. The shift drops any
    // fraction. For 12 points the ascent is 9 and the descent 3, which with no leading gives a
    // 12-point line, and 648 / 12 = 54 lines to a page.
    const std::int32_t points = (style->point_size ? style->point_size : 12 << 16) >> 16;
    style->ascent = static_cast<std::int16_t>(points * 3 / 4);
    style->descent = static_cast<std::int16_t>(points / 4);
    style->leading = 0;
    return 0;
}

void Measure(quire_document_ref document, quire_style_walker* walker, const std::uint8_t* bytes,
             std::int32_t count, std::int32_t, std::int32_t* positions, std::uint16_t* types,
             std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    const std::int32_t advance = quire_monospaced_advance(quire_style_whole_points(walker->style));
    // Each position is the one before it plus the advance, so positions[0] must be set on entry
    // and the array must have room for count + 1 entries. Starting at 0 with an advance of a,
    // three characters give 0, a, 2a, 3a.
    for (std::int32_t i = 0; i < count; ++i)
        positions[i + 1] = positions[i] + advance;
    // The character types come last, because the call is handed the positions just filled in. The
    // document is locked only to reach its globals.
    StLockedDocument d(document);
    quire_char_types(d->globals, bytes, count, positions, types);
}

// The paragraph settings for one kind of paragraph. SetUp picks an entry of kFormats by the
// paragraph's kind, so the order of that table must match the kind values 0 to 3.
struct Format
{
    std::int32_t left;
    // Measured inwards from the right edge: dialogue, with 72 and 108, is left 432 - 72 - 108 =
    // 252 points of the page's width.
    std::int32_t right;
    std::int16_t class_info;
    std::int32_t top_extra;
};

// Indents as a screenplay page sets them, in points from the text's left.
constexpr Format kFormats[] = {
    {0, 0, 0, 12},                    // scene heading, a blank line above
    {0, 0, 0, 12},                    // action
    {158, 0, kQuireKeepTogether, 12}, // character cue, kept with its speech
    {72, 108, kQuireKeepTogether, 0}, // dialogue
};

// Owns the memory globals, the engine globals and one document filled with a script. The
// constructor loads the text without laying it out. LayOut must run before MiddleOfPage, which
// reads the built lines. The benchmarks edit the document through Document() and call LayOut again
// after each edit.
class Engine
{
public:
    explicit Engine(std::int32_t pages)
    {
        quire_init_memory_globals(&mMemory, 0);
        quire_init_globals(&mGlobals, &mMemory);
        // The callbacks are in place before the document is made from these globals, so its text
        // is measured by fixed metrics from the start.
        mGlobals.default_style.procs.init_style = InitStyle;
        mGlobals.default_style.procs.measure = Measure;
        mGlobals.default_style.procs.char_info = quire_default_char_info;
        mDocument = quire_new_default_document(&mGlobals);
        const std::string text = BenchScript(pages, &mParagraphs);
        SetUp(text);
    }
    ~Engine()
    {
        // Torn down in the reverse order of the constructor, since the document depends on the
        // globals and both on the memory.
        quire_dispose_document(mDocument);
        quire_shutdown_globals(&mGlobals);
        quire_shutdown_memory(&mMemory);
    }

    // Lays out every block that needs it, as a reader of the whole document
    // would, and answers the page count.
    std::int32_t LayOut()
    {
        {
            // The inner scope ends the lock before the pages are counted through the document
            // reference.
            StLockedDocument d(mDocument);
            const std::int32_t count = quire_get_memory_count(d->text_blocks);
            // The address is taken once, so the block array must not move while the loop builds
            // lines.
            auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
            for (std::int32_t i = 0; i < count; ++i)
                quire_build_block_lines(d.Get(), blocks + i, nullptr, false);
        }
        return quire_count_pages(mDocument, nullptr);
    }

    // Drops the finished layout and the remembered positions. Without this, every pass of
    // FullLayout after the first would find its lines already built.
    void FromScratch()
    {
        quire_invalidate_layout(mDocument, false, true);
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }

    std::int64_t HeapBytes() const { return mMemory.bytes_in_use; }
    quire_document_ref Document() const { return mDocument; }
    const std::vector<Paragraph>& Paragraphs() const { return mParagraphs; }

    // The offset of the middle of a page, from the laid-out lines.
    std::int32_t MiddleOfPage(std::int32_t page)
    {
        StLockedDocument d(mDocument);
        // Pages count from 1 and lie one below the other. For page 100 this is 99 * 648 + 324 =
        // 64,476.
        const std::int32_t v = (page - 1) * kPageHeight + kPageHeight / 2;
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        const auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        for (std::int32_t i = 0; i < count; ++i) {
            const auto* piece =
                reinterpret_cast<quire_line_piece*>(quire_memory_data(blocks[i].lines));
            // A block's pieces end with a terminator, not a count. The first piece at or below v
            // wins. Its start is relative to the block, hence the sum, and the 5 moves the offset
            // from the line's start into its text.
            for (; piece->flags != kQuirePieceTerminator; ++piece)
                if (piece->rect.top >= v)
                    return blocks[i].start + piece->start + 5;
        }
        // Reached when no line lies that far down, as in a script with fewer pages than asked for.
        return d->text_size / 2;
    }

private:
    // Fills the document's records directly instead of inserting text, so everything an insertion
    // would keep in step is set here by hand: blocks, text size, runs and their terminators.
    void SetUp(const std::string& text)
    {
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->page_area, 1);
        *reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area)) = {};
        // The height comes before the width: the third value is the bottom edge and the fourth the
        // right edge.
        const quire_rect page{0, 0, kPageHeight, kPageWidth};
        quire_add_rect_to_shape(d->page_area, &page);
        d->doc_info.flags = kQuireRepeatDown | kQuireLastAreaKeepsSize;
        d->doc_info.f8 = 2;
        d->doc_info.f9 = 2;
        quire_bounds_from_page_area(d.Get());

        // Blocks end at paragraph ends.
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        // What the new document's first block holds must be released before the array is emptied,
        // since setting the count to 0 only drops the record.
        quire_dispose_text_block(&blocks[0]);
        quire_set_memory_count(d->text_blocks, 0);
        std::int32_t at = 0;
        std::int32_t size = 0;
        // Copies the text from at up to end into a new block and moves at to end, so that blocks
        // follow one another without gap or overlap.
        auto flush = [&](std::int32_t end) {
            quire_memory_ref bytes = quire_new_memory_with_id(
                &mMemory, 1, end - at, kQuireBlockTextReserve, d->memory_id, false);
            std::memcpy(quire_memory_data(bytes), text.data() + at, end - at);
            quire_text_block block{};
            quire_init_text_block(d.Get(), at, bytes, &block, false);
            *static_cast<quire_text_block*>(quire_append_records(d->text_blocks, 1, false)) = block;
            // The array is unlocked after each append, once the record has been copied into it.
            quire_unlock_memory(d->text_blocks);
            at = end;
        };
        // With paragraph ends at 2,900 and 3,050, the first leaves the block open and the second
        // closes it at 3,050 bytes, where the next block starts.
        for (const Paragraph& p : mParagraphs) {
            size = p.end - at;
            if (size > kBlockBytes)
                flush(p.end);
        }
        // The rest after the last full block. Nothing is added if the last paragraph has just
        // closed one, so no empty block arises.
        if (at < static_cast<std::int32_t>(text.size()))
            flush(static_cast<std::int32_t>(text.size()));
        d->text_size = static_cast<std::int32_t>(text.size());
        for (quire_memory_ref runs : {d->style_runs, d->par_runs}) {
            // The last run is a terminator and must lie beyond the new text, or the run before it
            // would end too early.
            auto* run = reinterpret_cast<quire_run*>(quire_memory_data(runs));
            run[quire_get_memory_count(runs) - 1].offset = d->text_size + kQuireTerminatorPad;
        }
        // One paragraph record per kind, and a run per paragraph.
        par_info base{};
        quire_get_record(d->par_table, 0, &base);
        std::uint16_t index[4];
        for (int k = 0; k < 4; ++k) {
            par_info par = base;
            par.indents.left_indent = kFormats[k].left;
            par.indents.right_indent = kFormats[k].right;
            par.class_info = kFormats[k].class_info;
            par.top_extra = kFormats[k].top_extra;
            // These values are copied from record 0 and do not belong to a new record, so they are
            // cleared.
            par.used_ctr = 0;
            par.maintenance = 0;
            // The runs refer to paragraph records by the index returned here, which need not equal
            // k.
            index[k] = quire_add_par(d.Get(), nullptr, 0, &par);
        }
        // One more than the paragraphs, for the terminator written after the loop.
        quire_set_memory_count(d->par_runs, static_cast<std::int32_t>(mParagraphs.size()) + 1);
        auto* runs = reinterpret_cast<quire_run*>(quire_memory_data(d->par_runs));
        for (std::size_t i = 0; i < mParagraphs.size(); ++i)
            runs[i] = {mParagraphs[i].start, index[mParagraphs[i].kind]};
        runs[mParagraphs.size()] = {d->text_size + kQuireTerminatorPad, 0};
    }

    quire_memory_globals mMemory{};
    quire_globals mGlobals{};
    quire_document_ref mDocument = nullptr;
    // Offsets into the script as first loaded. They stay right only while each edit is undone
    // before the next.
    std::vector<Paragraph> mParagraphs;
};

using Clock = std::chrono::steady_clock;

void FullLayout(benchmark::State& state)
{
    Engine engine(static_cast<std::int32_t>(state.range(0)));
    std::int32_t pages = 0;
    for (auto _ : state) {
        // Dropping the old layout is kept out of the time.
        state.PauseTiming();
        engine.FromScratch();
        state.ResumeTiming();
        pages = engine.LayOut();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["heap_MiB"] = static_cast<double>(engine.HeapBytes()) / (1024.0 * 1024.0);
}

void Keystroke(benchmark::State& state)
{
    Engine engine(static_cast<std::int32_t>(state.range(0)));
    // The full layout is done beforehand, so the loop times only the layout that follows an edit.
    engine.LayOut();
    const std::int32_t offset = engine.MiddleOfPage(100);
    for (auto _ : state) {
        const auto start = Clock::now();
        quire_insert_text(engine.Document(), "x", 1, offset, 2, 0, 0);
        engine.LayOut();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The character is taken out again and the text laid out outside the measured time, so
        // each key meets the same text at the same offset.
        const std::int32_t range[2] = {offset, offset + 1};
        quire_delete_text(engine.Document(), range, 0);
        engine.LayOut();
    }
}

void DeleteParagraph(benchmark::State& state)
{
    Engine engine(static_cast<std::int32_t>(state.range(0)));
    engine.LayOut();
    const Paragraph paragraph = engine.Paragraphs()[1]; // action on page 1
    std::string bytes;
    {
        StLockedDocument d(engine.Document());
        std::int32_t index = 0;
        quire_text_block* block = quire_find_text_block(d.Get(), paragraph.start, &index, true);
        const auto* text = reinterpret_cast<const char*>(quire_memory_data(block->text));
        // The block's text starts at block->start, so the paragraph's offset is made relative to
        // it. One copy is enough because SetUp ends blocks only at paragraph ends.
        bytes.assign(text + (paragraph.start - block->start), paragraph.end - paragraph.start);
        quire_unlock_memory(d->text_blocks);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::int32_t range[2] = {paragraph.start, paragraph.end};
        quire_delete_text(engine.Document(), range, 0);
        engine.LayOut();
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Puts the same bytes back at the same place, untimed, so that the paragraph's range holds
        // for the next pass.
        quire_insert_text(engine.Document(), bytes.data(), static_cast<std::int32_t>(bytes.size()),
                          paragraph.start, 2, 0, 0);
        engine.LayOut();
    }
}

} // namespace

BENCHMARK(FullLayout)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);
// Manual time takes the figures given to SetIterationTime, which leaves the restoring edit out.
BENCHMARK(Keystroke)->Arg(120)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(DeleteParagraph)->Arg(120)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
