// Saving and opening a rich-text document in a file, as its binary image (the
// document's WriteToFile and ReadFromFile) and as the program's XML file (its
// SaveToFile and OpenXMLFile): a long text in the screenplay font, written
// and read into a new document, which lays the text out and sets up its page
// display.

#include "BenchApplication.h"
#include "BenchScript.h"
#include "OMProgressDialog.h"
#include "OVDocumentRangeSpec.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVRTDocument.h"
#include "OVRTText.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A document built in memory holding the script's text in "Courier Orvane"
// 12, and a file of its own for the image.
class DocumentFixture
{
public:
    DocumentFixture(std::int32_t pages, const std::string& extension)
        : mDocument(nullptr), mPath((std::filesystem::temp_directory_path() /
                                     ("orvane-bench-" + std::to_string(pages) + extension))
                                        .string())
    {
        OVRTText& text = *mDocument.GetRTText();
        text.InsertTextAt(BenchScript(pages), 0);
        OVFontDesc font;
        font.SetFont("Courier Orvane");
        font.SetSize(12);
        text.ApplyFontDesc(font, OVDocumentRangeSpec(), 0);
        text.LayOutTo(text.GetLength());
        // The file streams open only files that exist.
        std::ofstream(mPath, std::ios::binary | std::ios::trunc);
    }
    ~DocumentFixture() { std::filesystem::remove(mPath); }

    OVFile File() const { return OVFile(OVFileSpec(mPath)); }

    OVRTDocument mDocument;
    std::string mPath;
};

void SaveTheImage(benchmark::State& state)
{
    DocumentFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovr");
    const OVFile file = fixture.File();
    for (auto _ : state)
        fixture.mDocument.WriteToFile(file);
    state.counters["image_KiB"] =
        static_cast<double>(std::filesystem::file_size(fixture.mPath)) / 1024;
}
BENCHMARK(SaveTheImage)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Opening includes making the document, as the document factory does.
void OpenTheImage(benchmark::State& state)
{
    DocumentFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovr");
    const OVFile file = fixture.File();
    fixture.mDocument.WriteToFile(file);
    for (auto _ : state) {
        OVRTDocument opened(nullptr);
        opened.ReadFromFile(file);
        benchmark::DoNotOptimize(opened.GetRTText()->GetTextLength());
    }
}
BENCHMARK(OpenTheImage)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void SaveTheXMLFile(benchmark::State& state)
{
    DocumentFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovx");
    const OVFile file = fixture.File();
    for (auto _ : state)
        fixture.mDocument.SaveToFile(file, OVQuireDocument::SaveTarget::kCopy);
    state.counters["file_KiB"] =
        static_cast<double>(std::filesystem::file_size(fixture.mPath)) / 1024;
}
BENCHMARK(SaveTheXMLFile)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void OpenTheXMLFile(benchmark::State& state)
{
    DocumentFixture fixture(static_cast<std::int32_t>(state.range(0)), ".ovx");
    const OVFile file = fixture.File();
    fixture.mDocument.SaveToFile(file, OVQuireDocument::SaveTarget::kCopy);
    for (auto _ : state) {
        OVRTDocument opened(nullptr);
        if (!opened.OpenXMLFile(file))
            state.SkipWithError("the XML file did not open");
        benchmark::DoNotOptimize(opened.GetRTText()->GetTextLength());
    }
}
BENCHMARK(OpenTheXMLFile)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The stream's progress window stays up a second after it finishes; the
    // figures are of the work.
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    });
}
