// One key typed in the middle of every page of a 200-, 600- and 1,000-page
// script in page view with the page-break rules installed as the program
// installs them: each key laid out to the end of the script (every page the
// key moved placed again), then taken back. Reports the median, the 99th
// percentile and the worst key in microseconds, and in instructions where
// the processor's counter can be read (perf events, user space only). The
// same figures split what the writer waits for, the key with the layout
// through its own line (key_…), from the steps that lay out the pages after
// it while nothing reads there (chunk_… for one step, chunks_… for all of a
// key's steps); the unprefixed figures stay those of the key laid out to
// the end. Also the first key, and the one after it, in a script just
// opened.
#include "BenchApplication.h"
#include "BenchKeyFigures.h"
#include "BenchScriptElements.h"
#include "OMProgressDialog.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ScriptUtilities.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORVANE_BENCH_CALLGRIND 1
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lines one step of the layout after a key places, at least (a block is
// built whole): about two pages.
constexpr std::int64_t kChunkLines = 100;

// One key typed at the offset and laid out through it. Under callgrind
// (--collect-atstart=no --toggle-collect='*::TypeOneKey(*', which names it alone:
// TypeOneKeyToTheEnd calls it) each key is written out as a profile of its own
// ('*::LayOutOneChunk(*' for the steps after it).
[[gnu::noinline]] void TypeOneKey(OVSPText& text, std::int32_t offset)
{
    text.InsertTextAt("x", offset);
    text.LayOutTo(offset);
#if ORVANE_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("key");
#endif
}

// One step of the layout the key left behind it; true once all is laid out.
[[gnu::noinline]] bool LayOutOneChunk(OVSPText& text)
{
    const bool done = text.ContinueLayout(kChunkLines);
#if ORVANE_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("chunk");
#endif
    return done;
}

// The key, then its steps to the end: the key alone, each step, and the key
// with all its steps (the key laid out to the end) go into the figures.
void TypeOneKeyToTheEnd(OVSPText& text, std::int32_t offset, const InstructionCounter& counter,
                        KeyFigures& whole, KeyFigures& key, KeyFigures& chunk, KeyFigures& chunks)
{
    key.Time(counter, [&] { TypeOneKey(text, offset); });
    double micros = 0;
    double instructions = 0;
    for (bool done = false; !done;) {
        chunk.Time(counter, [&] { done = LayOutOneChunk(text); });
        micros += chunk.micros.back();
        instructions += chunk.instructions.back();
    }
    chunks.micros.push_back(micros);
    chunks.instructions.push_back(instructions);
    whole.micros.push_back(key.micros.back() + micros);
    whole.instructions.push_back(key.instructions.back() + instructions);
}

void TypeOnEveryPage(benchmark::State& state, bool moreAndContinued)
{
    auto script = MakeFilledScript(static_cast<std::int32_t>(state.range(0)), moreAndContinued);
    OVSPText& text = *script->GetText();
    const std::int32_t pages = text.GetPageCount(true);
    InstructionCounter counter;
    KeyFigures figures;
    KeyFigures keys;
    KeyFigures chunk;
    KeyFigures chunks;
    const std::vector<double>& micros = figures.micros;
    std::int32_t worstPage = -1;
    std::int32_t worstKeyPage = -1;
    for (auto _ : state) {
        figures.Clear();
        keys.Clear();
        chunk.Clear();
        chunks.Clear();
        for (std::int32_t page = 0; page < pages; ++page) {
            const OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(page));
            const std::int32_t offset = (range.mStart + range.mEnd) / 2;
            TypeOneKeyToTheEnd(text, offset, counter, figures, keys, chunk, chunks);
            if (micros.back() >= *std::max_element(micros.begin(), micros.end()))
                worstPage = page + 1;
            if (keys.micros.back() >= *std::max_element(keys.micros.begin(), keys.micros.end()))
                worstKeyPage = page + 1;
            text.RemoveText(OVRangeSpec(offset, offset + 1));
            text.LayOutTo(offset);
            text.LayOutTo(text.GetLength());
        }
        state.SetIterationTime(Percentile(micros, 0.5) / 1e6);
    }
    figures.Report(state, counter, pages, worstPage, "page");
    keys.ReportAs(state, counter, "key_", worstKeyPage);
    chunk.ReportAs(state, counter, "chunk_", -1);
    chunks.ReportAs(state, counter, "chunks_", -1);
    state.counters["chunk_count"] = static_cast<double>(chunk.micros.size());
    state.counters["over_500us"] = static_cast<double>(
        std::count_if(micros.begin(), micros.end(), [](double us) { return us > 500; }));
    script.reset();
}

void KeyOnEveryPage(benchmark::State& state)
{
    TypeOnEveryPage(state, false);
}

// With MORE and CONT'D kept as a new script keeps them, in a script whose
// speeches run over page breaks: the page-break rules keep the markers'
// lines around each.
void KeyOnEveryPageWithMoreAndContinued(benchmark::State& state)
{
    TypeOnEveryPage(state, true);
}

// The first key typed into a script just opened from its XML file, in the
// middle of its middle page, and the key after it: what the first key does
// that later keys do not (one key each per iteration, on a new opening).
void FirstKeyAfterOpen(benchmark::State& state)
{
    const std::int32_t pages = static_cast<std::int32_t>(state.range(0));
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("orvane-bench-first-key-" + std::to_string(pages) + ".ovx");
    {
        OVSPDocument written(nullptr);
        FillScript(*written.GetScript(), pages);
        // The file streams open only files that exist.
        std::ofstream(path, std::ios::binary | std::ios::trunc);
        written.SaveToFile(OVFile(OVFileSpec(path.string())), OVQuireDocument::SaveTarget::kCopy);
    }
    InstructionCounter counter;
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> firstInstructions;
    std::vector<double> secondInstructions;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        OVSPDocument opened(nullptr);
        if (!opened.OpenXMLFile(OVFile(OVFileSpec(path.string())))) {
            state.SkipWithError("the XML file did not open");
            break;
        }
        OVSPText& text = *opened.GetSPText();
        const OVGenericRange<int> range =
            text.GetRange(OVPageRangeSpec(text.GetPageCount(true) / 2));
        std::int32_t offset = (range.mStart + range.mEnd) / 2;
        for (std::vector<double>* micros : {&first, &second}) {
            const auto start = Clock::now();
            counter.Start();
            TypeOneKey(text, offset);
            text.LayOutTo(text.GetLength());
            const std::uint64_t count = counter.Stop();
            micros->push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            (micros == &first ? firstInstructions : secondInstructions)
                .push_back(static_cast<double>(count));
            ++offset;
        }
        state.SetIterationTime(first.back() / 1e6);
    }
    std::filesystem::remove(path);
    state.counters["first_us"] = Percentile(first, 0.5);
    state.counters["second_us"] = Percentile(second, 0.5);
    if (counter.Works()) {
        state.counters["first_Minstr"] = Percentile(firstInstructions, 0.5) / 1e6;
        state.counters["second_Minstr"] = Percentile(secondInstructions, 0.5) / 1e6;
    }
}
BENCHMARK(FirstKeyAfterOpen)
    ->Arg(200)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

// Argument: pages. One iteration types a key on every page; the iteration
// time is the median key.
BENCHMARK(KeyOnEveryPage)
    ->Arg(200)
    ->Arg(600)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyOnEveryPageWithMoreAndContinued)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The stream's progress window stays up a second after it finishes; the
    // figures are of the work.
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    });
}
