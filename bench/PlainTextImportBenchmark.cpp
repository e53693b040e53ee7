// Opening a plain-text screenplay of about 50, 120 and 200 pages, laid out
// as a typewriter would from the import tests' listing (repeated to that
// length, or cut to it): imported as a script in three passes, with the
// Scribefill lists taught and asked, and as an unformatted text document
// through the cleaner.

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
#include <map>
#include <string>
#include <vector>

namespace {

const TypewriterScreenplay& ScreenplayOfPages(int pages)
{
    static std::map<int, TypewriterScreenplay> screenplays;
    const auto found = screenplays.find(pages);
    if (found != screenplays.end())
        return found->second;
    const std::vector<ScreenplayParagraph> listing =
        ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt");
    return screenplays.emplace(pages, TypewriterScreenplay::OfPages(listing, pages)).first->second;
}

void ImportPlainTextAsScript(benchmark::State& state)
{
    const TypewriterScreenplay& screenplay = ScreenplayOfPages(static_cast<int>(state.range(0)));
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
BENCHMARK(ImportPlainTextAsScript)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

void ImportPlainTextAsTextDocument(benchmark::State& state)
{
    const TypewriterScreenplay& screenplay = ScreenplayOfPages(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OVRTDocument text(nullptr);
        if (!ImportPlainTextIntoText(text, screenplay.GetText(), "Feature.txt"))
            state.SkipWithError("the import did not finish");
    }
    state.counters["pages"] = screenplay.GetPageCount();
}
BENCHMARK(ImportPlainTextAsTextDocument)
    ->Arg(50)
    ->Arg(120)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    });
}
