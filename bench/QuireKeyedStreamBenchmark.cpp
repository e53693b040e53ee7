// Saving and reading a screenplay-shaped document as a keyed stream through
// memory, as the program does for its document streams and the clipboard:
// scene headings, action, character cues and dialogue, each kind with its
// own style and paragraph record, in text blocks of about 3000 bytes.

#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireRun.h"
#include "QuireTextBlocks.h"
#include "QuireTransfer.h"

#include "BenchScript.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a screenplay document straight from engine records, without inserting text or applying
// styles, then times its save to a memory stream and its read back. The Engine owns the globals
// and the documents made from them; Screenplay fills the tables, text blocks and runs, and Save
// turns the result into a stream that its caller disposes. Building the source document stays
// outside both timed loops.
constexpr std::int32_t kBlockBytes = 3000;
// Must equal the number of BenchKind values, since a paragraph's kind is used directly as an index
// into the style and paragraph tables.
constexpr int kKinds = 4;

using Paragraph = BenchParagraph;

class Engine
{
public:
    Engine()
    {
        quire_init_memory_globals(&mMemory, 0);
        quire_init_globals(&mGlobals, &mMemory);
    }
    // Documents go first, while the globals they were made from still stand.
    ~Engine()
    {
        for (quire_document_ref document : mDocuments)
            quire_dispose_document(document);
        quire_shutdown_globals(&mGlobals);
        quire_shutdown_memory(&mMemory);
    }

    // The Engine keeps the document and disposes it at its end, unless DisposeLast does so
    // earlier.
    quire_document_ref NewDocument()
    {
        mDocuments.push_back(quire_new_default_document(&mGlobals));
        return mDocuments.back();
    }

    // Needs at least one document in the list, and takes the newest.
    void DisposeLast()
    {
        quire_dispose_document(mDocuments.back());
        mDocuments.pop_back();
    }

    // The script's text in blocks that end at paragraph ends, a style and a
    // paragraph record per kind, and one run of each per paragraph.
    quire_document_ref Screenplay(std::int32_t pages)
    {
        std::vector<Paragraph> paragraphs;
        const std::string text = BenchScript(pages, &paragraphs);
        quire_document_ref document = NewDocument();
        StLockedDocument d(document);
        // The default document's first records are copied out before the tables are resized, and
        // serve as the pattern for each kind.
        quire_style_info style = quire_records_of<quire_style_info>(d->style_table)[0];
        par_info par = quire_records_of<par_info>(d->par_table)[0];
        quire_set_memory_count(d->style_table, kKinds);
        quire_set_memory_count(d->par_table, kKinds);
        for (int kind = 0; kind < kKinds; ++kind) {
            // Only the heading, kind 0, gets -1 here, which sets its style record apart from the
            // others.
            style.styles[0] = static_cast<std::int16_t>(kind == 0 ? -1 : 0);
            style.used_ctr = 1;
            quire_records_of<quire_style_info>(d->style_table)[kind] = style;
            // Dialogue (3) is indented by 72 and the cue (2) by 158; heading and action stay at 0.
            par.indents.left_indent = kind == 3 ? 72 : kind == 2 ? 158 : 0;
            par.used_ctr = 1;
            quire_records_of<par_info>(d->par_table)[kind] = par;
        }

        // The new document's own text block is disposed before the count drops to 0, so that the
        // blocks below start from an empty list.
        quire_dispose_text_block(&quire_records_of<quire_text_block>(d->text_blocks)[0]);
        quire_set_memory_count(d->text_blocks, 0);
        std::int32_t at = 0;
        // Copies the text from at up to end into a block of its own and moves at to end, so the
        // blocks join without gap or overlap.
        auto flush = [&](std::int32_t end) {
            quire_memory_ref bytes = quire_new_memory_with_id(
                &mMemory, 1, end - at, kQuireBlockTextReserve, d->memory_id, false);
            std::memcpy(quire_memory_data(bytes), text.data() + at, end - at);
            quire_text_block block{};
            quire_init_text_block(d.Get(), at, bytes, &block, false);
            *static_cast<quire_text_block*>(quire_append_records(d->text_blocks, 1, false)) = block;
            quire_unlock_memory(d->text_blocks);
            at = end;
        };
        // A block closes at the first paragraph start 3000 bytes or more past its own start: with
        // starts at 2950 and 3010, the first block holds bytes 0 to 3010.
        for (std::size_t i = 1; i < paragraphs.size(); ++i)
            if (paragraphs[i].start - at >= kBlockBytes)
                flush(paragraphs[i].start);
        const auto size = static_cast<std::int32_t>(text.size());
        // The rest, at least the last paragraph, becomes the final block, which may be shorter
        // than 3000 bytes.
        flush(size);
        d->text_size = size;

        // One list serves both run tables, because style and paragraph records share the kind as
        // their index.
        for (quire_memory_ref runs : {d->style_runs, d->par_runs}) {
            quire_set_memory_count(runs, static_cast<std::int32_t>(paragraphs.size()) + 1);
            auto* run = quire_records_of<quire_run>(runs);
            for (std::size_t i = 0; i < paragraphs.size(); ++i)
                run[i] =
                    quire_run{paragraphs[i].start, static_cast<std::uint16_t>(paragraphs[i].kind)};
            // The closing run lies past the end of the text, so the last paragraph's run has an
            // end too.
            run[paragraphs.size()] = quire_run{size + kQuireTerminatorPad, 0};
        }
        return document;
    }

    // The document's whole stream, into a memory ref of bytes.
    quire_memory_ref Save(quire_document_ref document)
    {
        quire_memory_ref out = quire_new_memory(&mMemory, 1, 0, 0, true);
        std::int32_t position = 0;
        quire_save_document(document, &position, nullptr, 0, quire_memory_output, out, 0);
        quire_terminate_save(document, &position, quire_memory_output, out);
        return out;
    }

    quire_memory_globals mMemory{};
    quire_globals mGlobals{};

private:
    std::vector<quire_document_ref> mDocuments;
};

void SaveToMemory(benchmark::State& state)
{
    Engine engine;
    quire_document_ref document = engine.Screenplay(static_cast<std::int32_t>(state.range(0)));
    std::int32_t bytes = 0;
    for (auto _ : state) {
        quire_memory_ref stream = engine.Save(document);
        // The size is read before the stream is disposed; both counters below use it.
        bytes = quire_get_memory_byte_size(stream);
        quire_dispose_memory(stream);
    }
    state.counters["stream_KiB"] = bytes / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

void ReadFromMemory(benchmark::State& state)
{
    Engine engine;
    quire_memory_ref stream =
        engine.Save(engine.Screenplay(static_cast<std::int32_t>(state.range(0))));
    const std::int32_t bytes = quire_get_memory_byte_size(stream);
    for (auto _ : state) {
        quire_document_ref copy = engine.NewDocument();
        std::int32_t position = 0;
        if (quire_read_document(copy, &position, nullptr, 0, quire_memory_input, stream) != 0)
            state.SkipWithError("the stream did not read back");
        // The source document is first in the list and the copy last, so this removes the copy and
        // documents don't pile up over the iterations.
        engine.DisposeLast();
    }
    quire_dispose_memory(stream);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
}

} // namespace

BENCHMARK(SaveToMemory)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromMemory)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
