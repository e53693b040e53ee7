// The script's scene list on a long script in the screenplay font: the list
// rebuilt from the text (after every pause in typing and before every save),
// a scene found from an offset (the navigator and every scene command), and
// every scene's length and page (the scene information a save writes).

#include "BenchApplication.h"
#include "BenchScript.h"
#include "BenchScriptElements.h"
#include "OVElement.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ScriptUtilities.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A script of the pages in the default elements, laid out.
std::unique_ptr<OVScript> MakeScript(std::int32_t pages)
{
    auto script = std::make_unique<OVScript>();
    BuildDefaultElements(script->GetElementList());
    script->ApplyElementStyles(false);
    FillScript(*script, pages);
    return script;
}

void RebuildTheSceneList(benchmark::State& state)
{
    const auto script = MakeScript(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        script->RebuildScenes();
    state.counters["scenes"] = script->GetSceneCount();
}
BENCHMARK(RebuildTheSceneList)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// One lookup per scene, at the middle of each.
void FindTheSceneAtAnOffset(benchmark::State& state)
{
    const auto script = MakeScript(static_cast<std::int32_t>(state.range(0)));
    std::vector<int> offsets;
    for (int i = 0; i < script->GetSceneCount(); ++i) {
        const OVGenericRange<int> range = script->GetScene(i).GetRange();
        offsets.push_back((range.mStart + range.mEnd) / 2);
    }
    for (auto _ : state)
        for (const int offset : offsets)
            benchmark::DoNotOptimize(script->GetSceneIndexAt(offset));
    state.counters["lookups"] = static_cast<double>(offsets.size());
}
BENCHMARK(FindTheSceneAtAnOffset)->Arg(200)->Unit(benchmark::kMillisecond);

void WriteTheSceneInformation(benchmark::State& state)
{
    const auto script = MakeScript(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        OVMemObject memory(4096, 4096);
        OVODataStream stream(memory);
        script->WriteSceneInfo(stream);
    }
}
BENCHMARK(WriteTheSceneInformation)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunApplicationBenchmarks(argc, argv);
}
