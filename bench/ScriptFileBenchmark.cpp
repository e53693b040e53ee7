// Making a new script document, and saving and opening one as its binary
// file and as the program's XML file: a long script in the default elements
// of a new script, written with its title page and records into a file and
// read into a new document, which lays the text out and rebuilds its scene
// list.

#include "BenchApplication.h"
#include "BenchPageSizes.h"
#include "BenchScriptElements.h"
#include "OMProgressDialog.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVOVRFormat.h"
#include "OVSPDocument.h"
#include "OVSPText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class ScriptFixture
{
public:
    ScriptFixture(std::int32_t pages, const std::string& extension)
        : mDocument(nullptr), mPath((std::filesystem::temp_directory_path() /
                                     ("orvane-bench-script-" + std::to_string(pages) + extension))
                                        .string())
    {
        FillScript(*mDocument.GetScript(), pages);
        // The file streams open only files that exist.
        std::ofstream(mPath, std::ios::binary | std::ios::trunc);
    }
    ~ScriptFixture() { std::filesystem::remove(mPath); }

    OVFile File() const { return OVFile(OVFileSpec(mPath)); }

    OVSPDocument mDocument;
    std::string mPath;
};

// File > New: the new script with its default elements, title page,
// headers, lists and first Scene Heading; every open reads into one too.
void MakeANewScript(benchmark::State& state)
{
    for (auto _ : state) {
        OVSPDocument document(nullptr);
        benchmark::DoNotOptimize(document.GetSPText()->GetTextLength());
    }
}
BENCHMARK(MakeANewScript)->Unit(benchmark::kMicrosecond);

void SaveTheScriptFile(benchmark::State& state)
{
    ScriptFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovr");
    const OVFile file = fixture.File();
    for (auto _ : state)
        fixture.mDocument.WriteToFile(file);
    state.counters["file_KiB"] =
        static_cast<double>(std::filesystem::file_size(fixture.mPath)) / 1024;
}
BENCHMARK(SaveTheScriptFile)->Apply(ScriptPageSizes)->Unit(benchmark::kMillisecond);

// The binary save that follows an XML save of the same script, as a writer
// saves one script in both formats: it costs what it costs alone.
void SaveTheScriptFileAfterAnXMLSave(benchmark::State& state)
{
    ScriptFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovr");
    ScriptFixture xml(1, ".ovx");
    const OVFile file = fixture.File();
    const OVFile xmlFile = xml.File();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.mDocument.SaveToFile(xmlFile, OVQuireDocument::SaveTarget::kCopy);
        state.ResumeTiming();
        fixture.mDocument.WriteToFile(file);
    }
}
BENCHMARK(SaveTheScriptFileAfterAnXMLSave)->Arg(200)->Unit(benchmark::kMillisecond);

// Save As in the versions 5 to 7 format: the same image, written beside the
// file and renamed over it.
void SaveTheScriptAsVersions5To7(benchmark::State& state)
{
    ScriptFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovr");
    OVOVRFormat format;
    for (auto _ : state)
        format.Save(&fixture.mDocument, OVFileSpec(fixture.mPath), false);
    state.counters["file_KiB"] =
        static_cast<double>(std::filesystem::file_size(fixture.mPath)) / 1024;
}
BENCHMARK(SaveTheScriptAsVersions5To7)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

// Opening includes making the document, as the document factory does.
void OpenTheScriptFile(benchmark::State& state)
{
    ScriptFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovr");
    const OVFile file = fixture.File();
    fixture.mDocument.WriteToFile(file);
    for (auto _ : state) {
        OVSPDocument opened(nullptr);
        opened.ReadFromFile(file);
        benchmark::DoNotOptimize(opened.GetSPText()->GetTextLength());
    }
}
BENCHMARK(OpenTheScriptFile)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

void SaveTheScriptXMLFile(benchmark::State& state)
{
    ScriptFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovx");
    const OVFile file = fixture.File();
    for (auto _ : state)
        fixture.mDocument.SaveToFile(file, OVQuireDocument::SaveTarget::kCopy);
    state.counters["file_KiB"] =
        static_cast<double>(std::filesystem::file_size(fixture.mPath)) / 1024;
}
BENCHMARK(SaveTheScriptXMLFile)->Apply(ScriptPageSizes)->Unit(benchmark::kMillisecond);

void OpenTheScriptXMLFile(benchmark::State& state)
{
    ScriptFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovx");
    const OVFile file = fixture.File();
    fixture.mDocument.SaveToFile(file, OVQuireDocument::SaveTarget::kCopy);
    for (auto _ : state) {
        OVSPDocument opened(nullptr);
        if (!opened.OpenXMLFile(file))
            state.SkipWithError("the XML file did not open");
        benchmark::DoNotOptimize(opened.GetSPText()->GetTextLength());
    }
}
BENCHMARK(OpenTheScriptXMLFile)->Apply(ScriptPageSizes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The stream's progress window stays up a second after it finishes; the
    // figures are of the work.
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    });
}
