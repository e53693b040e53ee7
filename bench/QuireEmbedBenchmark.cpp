// Saving and reading a document's embedded items: 500 type-12 items, as a
// script holds its note anchors and dual-dialogue markers, written as key-20
// records into memory after the document and read back into a new document.

#include "QuireDocuments.h"
#include "QuireEmbedKeys.h"
#include "QuireEmbeds.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireTransfer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times the save and the read of one document of 500 short lines of text, each followed by an
// embedded item. The Engine builds that document once, before the timed loop, and both benchmarks
// work through it: one saves again and again and frees each stream, the other saves once and reads
// that stream again and again.
constexpr int kItems = 500;

// Answers the save message by setting the memory ref in parameter1 to a count of 16, the same for
// "note 7" as for "note 499"; every other message goes on to the default procedure unchanged.
std::int32_t SaveOwnBytes(quire_document_ref document, quire_memory_ref record, std::int32_t type,
                          std::int32_t message, std::int32_t reference, std::intptr_t parameter1,
                          std::intptr_t parameter2)
{
    if (message == kQuireEmbedMsgSave) {
        auto ref = reinterpret_cast<quire_memory_ref>(parameter1);
        quire_set_memory_count(ref, 16);
        return 0;
    }
    return quire_default_embed_proc(document, record, type, message, reference, parameter1,
                                    parameter2);
}

class Engine
{
public:
    // The order matters: the general globals are set up on the memory globals, and the embed
    // support is in place before the first item is made.
    Engine()
    {
        quire_init_memory_globals(&mMemory, 0);
        quire_init_globals(&mGlobals, &mMemory);
        quire_init_embed_support(&mGlobals, SaveOwnBytes, nullptr);
        mDocument = quire_new_default_document(&mGlobals);
        const std::string line = "A line of action before the item. ";
        for (int i = 0; i < kItems; ++i) {
            quire_insert_text(mDocument, line.data(), static_cast<std::int32_t>(line.size()), -1,
                              kQuireDataInsert, 0, 0);
            const std::string data = "note " + std::to_string(i);
            quire_memory_ref record =
                quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, data.data(),
                                    static_cast<std::int32_t>(data.size()), 0, 0, i, false);
            quire_insert_embed(mDocument, record, -1, 0, SaveOwnBytes, 0, 0);
        }
    }
    // The reverse of the constructor: the document goes while its globals still stand, the memory
    // globals last.
    ~Engine()
    {
        quire_dispose_document(mDocument);
        quire_shutdown_globals(&mGlobals);
        quire_shutdown_memory(&mMemory);
    }

    quire_memory_ref Save()
    {
        quire_memory_ref stream = quire_new_memory(&mMemory, 1, 0, 0, true);
        // The three calls share this position, so the items follow the document in the stream and
        // the terminator follows both. The caller disposes the returned stream.
        std::int32_t position = 0;
        quire_save_document(mDocument, &position, nullptr, 0, quire_memory_output, stream, 0);
        quire_enumerate_embeds(mDocument, quire_memory_output, quire_memory_output, &position,
                               stream);
        quire_terminate_save(mDocument, &position, quire_memory_output, stream);
        return stream;
    }

    void Read(quire_memory_ref stream)
    {
        // A new document and a position of 0 let one stream be read any number of times; making
        // and disposing the document count in the time.
        quire_document_ref document = quire_new_default_document(&mGlobals);
        std::int32_t position = 0;
        quire_read_document(document, &position, nullptr, 0, quire_memory_input, stream);
        quire_dispose_document(document);
    }

private:
    quire_memory_globals mMemory{};
    quire_globals mGlobals{};
    quire_document_ref mDocument = nullptr;
};

void BM_SaveEmbeddedItems(benchmark::State& state)
{
    Engine engine;
    for (auto _ : state)
        quire_dispose_memory(engine.Save());
    // Counts items, not saves: 10 iterations give 5000.
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_SaveEmbeddedItems)->Unit(benchmark::kMillisecond);

void BM_ReadEmbeddedItems(benchmark::State& state)
{
    Engine engine;
    quire_memory_ref stream = engine.Save();
    for (auto _ : state)
        engine.Read(stream);
    quire_dispose_memory(stream);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ReadEmbeddedItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
