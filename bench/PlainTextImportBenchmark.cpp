// Opening a plain-text screenplay of about 200 pages, laid out as a
// typewriter would from the import tests' listing (repeated to that
// length): imported as a script in three passes, with the Scribefill lists
// taught and asked, and as an unformatted text document through the
// cleaner.

#include "BenchApplication.h"
#include "OMProgressDialog.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "PlainTextImport.h"
#include "TypewriterScreenplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// The listing repeated until its layout has at least that many pages.
const TypewriterScreenplay& ScreenplayOfPages(int pages)
{
    static const TypewriterScreenplay screenplay = [pages] {
        const std::vector<ScreenplayParagraph> listing =
            ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt");
        std::vector<ScreenplayParagraph> paragraphs = listing;
        while (TypewriterScreenplay(paragraphs).GetPageCount() < pages)
            paragraphs.insert(paragraphs.end(), listing.begin(), listing.end());
        return TypewriterScreenplay(paragraphs);
    }();
    return screenplay;
}

void ImportPlainTextAsScript(benchmark::State& state)
{
    const TypewriterScreenplay& screenplay = ScreenplayOfPages(200);
    OVScribefillMgr::Install();
    for (auto _ : state) {
        OVSPDocument script(nullptr);
        if (!ImportPlainTextIntoScript(script, screenplay.GetText(), "Feature.txt"))
            state.SkipWithError("the import did not finish");
        benchmark::DoNotOptimize(script.GetSPText()->GetTextLength());
    }
    OVScribefillMgr::Remove();
    state.counters["pages"] = screenplay.GetPageCount();
    state.counters["file_KiB"] = static_cast<double>(screenplay.GetText().size()) / 1024;
}
BENCHMARK(ImportPlainTextAsScript)->Unit(benchmark::kMillisecond);

void ImportPlainTextAsTextDocument(benchmark::State& state)
{
    const TypewriterScreenplay& screenplay = ScreenplayOfPages(200);
    for (auto _ : state) {
        OVRTDocument text(nullptr);
        if (!ImportPlainTextIntoText(text, screenplay.GetText(), "Feature.txt"))
            state.SkipWithError("the import did not finish");
    }
    state.counters["pages"] = screenplay.GetPageCount();
}
BENCHMARK(ImportPlainTextAsTextDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    });
}
