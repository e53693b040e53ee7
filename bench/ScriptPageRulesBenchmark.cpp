// A keystroke on page 100 of the benchmark script in a script text, in page
// view with the screenplay font, laid out to the end after the key and after
// taking it back: with the script's page-break rules (keep-together, locked
// pages, sentence splits) and with the engine's own breaks only.

#include "BenchScript.h"
#include "BenchScriptElements.h"
#include "OMCorePlatform.h"
#include "OMQuireEnginePlatform.h"
#include "OVDocumentRangeSpec.h"
#include "OVOrvaneApp.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "QuireEngine.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptUtilities.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The Qt layer, the application object and the engine, started once for the
// script benchmarks and kept until the process ends.
void StartScriptBenchPlatform()
{
    static const bool started = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 0);
        static int argc = 1;
        static char name[] = "orvane_bench_layout";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        OVApp::SetApp(new OVOrvaneApp);
        OMCorePlatform::Install();
        OMQuireEnginePlatform::Register();
        StartQuireEngine();
        return true;
    }();
    (void)started;
}

void ScriptKeystroke(benchmark::State& state)
{
    StartScriptBenchPlatform();
    const bool rules = state.range(1) != 0;
    if (rules)
        InstallScriptPageBreakHooks();
    else
        RemoveScriptPageBreakHooks();
    auto script = MakeFilledScript(static_cast<std::int32_t>(state.range(0)), state.range(1) == 2);
    OVSPText& text = *script->GetText();
    const std::int32_t pages = text.GetPageCount(true);
    const OVGenericRange<int> page = text.GetRange(OVPageRangeSpec(99));
    const std::int32_t offset = (page.mStart + page.mEnd) / 2;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        text.InsertTextAt("x", offset);
        // The edited block, then every block its change moved.
        text.LayOutTo(offset);
        text.LayOutTo(text.GetLength());
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        text.RemoveText(OVRangeSpec(offset, offset + 1));
        text.LayOutTo(offset);
        text.LayOutTo(text.GetLength());
    }
    state.counters["pages"] = pages;
    // Where page 100 starts tells the two layouts apart.
    state.counters["page100_start"] = page.mStart;
    state.counters["page_view"] = text.IsPageView();
    script.reset();
    RemoveScriptPageBreakHooks();
}

} // namespace

// Every line of the script built and placed on its page again, as after a
// change of the margins, with the screenplay rules or the engine's breaks.
void ScriptLayOut(benchmark::State& state)
{
    StartScriptBenchPlatform();
    const bool rules = state.range(1) != 0;
    if (rules)
        InstallScriptPageBreakHooks();
    else
        RemoveScriptPageBreakHooks();
    auto script = MakeFilledScript(static_cast<std::int32_t>(state.range(0)), state.range(1) == 2);
    OVSPText& text = *script->GetText();
    for (auto _ : state) {
        text.InvalidateRange(OVDocumentRangeSpec());
        benchmark::DoNotOptimize(text.GetPageCount(true));
    }
    state.counters["pages"] = text.GetPageCount(true);
    script.reset();
    RemoveScriptPageBreakHooks();
}

// Arguments: pages, rules (1; 2 with MORE and CONT'D kept as a new script
// keeps them, and speeches that run over page breaks) or the engine's
// breaks only (0).
BENCHMARK(ScriptLayOut)
    ->Args({120, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({200, 2})
    ->Unit(benchmark::kMillisecond);

// Arguments: pages, rules (1; 2 with MORE and CONT'D kept as a new script
// keeps them, and speeches that run over page breaks) or the engine's
// breaks only (0).
BENCHMARK(ScriptKeystroke)
    ->Args({120, 0})
    ->Args({120, 1})
    ->Args({200, 1})
    ->Args({200, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
