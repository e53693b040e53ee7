// Writing a script to PDF as Save as PDF does, per step: the script's XML
// file opened into a new document, its pages laid out, and every page (with
// the title page) printed into a PDF file, on the Qt layer with the
// screenplay font and the page-break rules the program installs.
#include "BenchApplication.h"
#include "BenchPageSizes.h"
#include "BenchScriptElements.h"
#include "LPrintSpec.h"
#include "OMCBundle.h"
#include "OMPrintSpec.h"
#include "OMPrinterSession.h"
#include "OMProgressDialog.h"
#include "OVDocumentRangeSpec.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPDFFactory.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"

#include <QPrinterInfo>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class PrintBenchFixture
{
public:
    explicit PrintBenchFixture(std::int32_t pages)
        : mFolder(std::filesystem::temp_directory_path() /
                  ("orvane-bench-print-" + std::to_string(pages))),
          mScriptPath((mFolder / "Script.ovx").string()),
          mPDFPath((mFolder / "Script.pdf").string())
    {
        std::filesystem::create_directories(mFolder);
        mSpec.SetPaperSize(8.5, 11);
        OVSPDocument written(nullptr);
        FillScript(*written.GetScript(), pages);
        std::ofstream(mScriptPath, std::ios::binary | std::ios::trunc);
        written.SaveToFile(File(), OVQuireDocument::SaveTarget::kCopy);
    }
    ~PrintBenchFixture() { std::filesystem::remove_all(mFolder); }

    OVFile File() const { return OVFile(OVFileSpec(mScriptPath)); }

    // Every page, with the title page, into the PDF file.
    bool WritePDF(OVSPDocument& document)
    {
        OVPrintContext context(
            OVPDFFactory::Instance()->NewPDFContext(mSpec, OVFileSpec(mPDFPath)));
        OVSPToPDFExportObject format(true);
        try {
            format.ExportPDF(&document, context);
        } catch (const std::exception& failure) {
            mFailure = failure.what();
            return false;
        }
        return true;
    }

    std::string mFailure;
    std::filesystem::path mFolder;
    std::string mScriptPath;
    std::string mPDFPath;
    LPrintSpec mPrintInfo;
    OVPrintSpec mSpec = OVPrintSpec(new OMPrintSpec(&mPrintInfo));
};

void OpenTheScript(benchmark::State& state)
{
    PrintBenchFixture fixture(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        OVSPDocument opened(nullptr);
        if (!opened.OpenXMLFile(fixture.File()))
            state.SkipWithError("the script did not open");
        benchmark::DoNotOptimize(opened.GetSPText()->GetTextLength());
    }
}
BENCHMARK(OpenTheScript)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

// Every line built and placed on its page again, as after a change of the
// margins.
void LayOutThePages(benchmark::State& state)
{
    PrintBenchFixture fixture(static_cast<std::int32_t>(state.range(0)));
    OVSPDocument opened(nullptr);
    opened.OpenXMLFile(fixture.File());
    OVSPText& text = *opened.GetSPText();
    for (auto _ : state) {
        text.InvalidateRange(OVDocumentRangeSpec());
        benchmark::DoNotOptimize(text.GetPageCount(true));
    }
    state.counters["pages"] = text.GetPageCount(true);
}
BENCHMARK(LayOutThePages)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

void WriteThePDF(benchmark::State& state)
{
    PrintBenchFixture fixture(static_cast<std::int32_t>(state.range(0)));
    OVSPDocument opened(nullptr);
    opened.OpenXMLFile(fixture.File());
    opened.GetSPText()->GetPageCount(true);
    for (auto _ : state)
        if (!fixture.WritePDF(opened))
            state.SkipWithError(("the PDF was not written: " + fixture.mFailure).c_str());
    if (std::filesystem::exists(fixture.mPDFPath))
        state.counters["pdf_KiB"] =
            static_cast<double>(std::filesystem::file_size(fixture.mPDFPath)) / 1024;
}
BENCHMARK(WriteThePDF)->Apply(ScriptPageSizes)->Unit(benchmark::kMillisecond);

// The same through Qt's PDF writer, which Save as PDF used before the
// program wrote its own files: the figure to compare with.
void WriteThePDFWithQtsWriter(benchmark::State& state)
{
    OMPrinterSession::SetOwnPdfWriter(false);
    WriteThePDF(state);
    OMPrinterSession::SetOwnPdfWriter(true);
}
BENCHMARK(WriteThePDFWithQtsWriter)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

// The three steps one after the other, as the user waits for them.
void OpenLayOutAndWriteThePDF(benchmark::State& state)
{
    PrintBenchFixture fixture(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        OVSPDocument opened(nullptr);
        opened.OpenXMLFile(fixture.File());
        opened.GetSPText()->GetPageCount(true);
        if (!fixture.WritePDF(opened))
            state.SkipWithError(("the PDF was not written: " + fixture.mFailure).c_str());
    }
}
BENCHMARK(OpenLayOutAndWriteThePDF)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
        // The print names and the progress caption are the program's texts.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        // No printer of the machine is asked.
        OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
    });
}
